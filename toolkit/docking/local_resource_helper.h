// A scope in which toolkit strings load from the program module: it makes the module's instance
// the resource module and puts the previous resource module back when it ends.
#pragma once

#include "framework/afxwin.h"

class CExtLocalResourceHelper {
 public:
  CExtLocalResourceHelper();
  ~CExtLocalResourceHelper();
  CExtLocalResourceHelper(const CExtLocalResourceHelper&) = delete;
  CExtLocalResourceHelper& operator=(const CExtLocalResourceHelper&) = delete;

  // Puts the saved resource module back, once; the end of the scope then does nothing more.
  void Restore();

 private:
  // Keep the current resource module instead (off; nothing sets it).
  static bool g_bUseCurrentResourceHandle;

  HINSTANCE m_hInstSaved = nullptr;
  bool m_bRestored = false;
};
