// A scope in which toolkit strings load from the program module: it makes the module's instance
// the resource module and puts the previous resource module back when it ends (or when
// restored explicitly).
#pragma once

#include "framework/afxwin.h"

class CExtLocalResourceHelper {
 public:
  // Keep the current resource module instead (off; nothing sets it).
  static bool g_bUseCurrentResourceHandle;

  CExtLocalResourceHelper();
  ~CExtLocalResourceHelper();
  CExtLocalResourceHelper(const CExtLocalResourceHelper&) = delete;
  CExtLocalResourceHelper& operator=(const CExtLocalResourceHelper&) = delete;

  void Restore();

 private:
  HINSTANCE m_hInstSaved = nullptr;
  bool m_bRestored = false;
};
