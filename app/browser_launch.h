// Opening a web address for the user, who is told when no browser could show it: when nothing
// starts, or when the handler that did start gives up at once with a failure code (Wine's
// bridge to the desktop's browser does so where there is none). The started handler is watched
// through a timer of the owner window for a few seconds only; an idle program stays idle.
#pragma once

#include "framework/afxwin.h"

class CBrowserLaunch {
 public:
  static constexpr UINT_PTR kWatchTimer = 0x4257;

  CBrowserLaunch() = default;
  ~CBrowserLaunch();
  CBrowserLaunch(const CBrowserLaunch&) = delete;
  CBrowserLaunch& operator=(const CBrowserLaunch&) = delete;

  // Opens the address; owner carries the watch timer and the message box.
  void Open(CWnd* owner, const CString& address);
  // The owner's tick of kWatchTimer.
  void OnWatchTimer();

 private:
  void StopWatching();
  void TellNoBrowser();

  CWnd* m_owner = nullptr;
  HANDLE m_handler = nullptr;
  DWORD m_startTick = 0;
  CString m_address;
};
