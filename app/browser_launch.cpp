/*
 * Hands an address to the shell and keeps the returned process handle, so that a timer of the
 * owner window can poll its exit code without blocking. Open starts the attempt and the timer,
 * OnWatchTimer reads the outcome, and StopWatching is the common end that removes the timer and
 * closes the handle.
 */
#include "app/browser_launch.h"

#include <shellapi.h>

#include "app/app_shell.h"
#include "controls/page_handler.h"
#include "string_table.h"

namespace {

constexpr UINT kWatchStepMs = 250;
// A handler still running after this long has handed the page to a browser.
constexpr DWORD kWatchLimitMs = 10000;

}  // namespace

CBrowserLaunch::~CBrowserLaunch() { StopWatching(); }

void CBrowserLaunch::Open(CWnd* owner, const CString& address) {
  StopWatching();
  m_owner = owner;
  m_address = address;
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = address;
  info.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&info)) {
    // Without a process the system handed the page on itself: nothing to watch.
    if (info.hProcess == nullptr) return;
    m_handler = info.hProcess;
    m_startTick = ::GetTickCount();
    if (owner == nullptr || !::SetTimer(owner->GetSafeHwnd(), kWatchTimer, kWatchStepMs, nullptr)) StopWatching();
    return;
  }
  if (StartRegisteredPageHandler(address) > 32) return;
  TellNoBrowser();
}

void CBrowserLaunch::OnWatchTimer() {
  if (m_handler == nullptr) {
    StopWatching();
    return;
  }
  DWORD code = 0;
  if (!::GetExitCodeProcess(m_handler, &code)) {
    StopWatching();
    return;
  }
  if (code == STILL_ACTIVE) {
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
    if (::GetTickCount() - m_startTick >= kWatchLimitMs) StopWatching();
    return;
  }
  // The timer must be gone before the message box opens, whose modal loop would deliver further
  // ticks and repeat the message.
  StopWatching();
  if (code != 0) TellNoBrowser();
}

void CBrowserLaunch::StopWatching() {
  if (m_owner != nullptr && ::IsWindow(m_owner->GetSafeHwnd())) ::KillTimer(m_owner->GetSafeHwnd(), kWatchTimer);
  if (m_handler != nullptr) ::CloseHandle(m_handler);
  m_handler = nullptr;
}

void CBrowserLaunch::TellNoBrowser() {
  CString text;
  text.Format(IDS_NO_BROWSER, m_address.GetString());
  ShowMessageBoxText(m_owner, text, MB_OK | MB_ICONINFORMATION);
}
