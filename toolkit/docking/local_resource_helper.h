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

 private:
  friend struct CExtLocalResourceHelperProbe;  // local_resource_helper_probe.h

  // Keep the current resource module instead (off; nothing sets it).
  static bool g_bUseCurrentResourceHandle;

  // Puts the saved resource module back, once.
  void Restore();

  HINSTANCE m_hInstSaved = nullptr;
  bool m_bRestored = false;
};
