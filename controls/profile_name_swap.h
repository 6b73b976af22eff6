// Undo record of the profile redirect: while the program runs the framework's profile name is
// the buffer of m_iniPath; Restore gives the framework its own name back, so that it frees
// its own string at the end.
#pragma once

#include "framework/afxwin.h"

struct ProfileNameSwap {
  LPCTSTR m_previousName = nullptr;
  CString m_iniPath;

  void Restore(CWinApp* app);
};
