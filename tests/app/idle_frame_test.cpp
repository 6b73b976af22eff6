// The application run in this process, left alone with the pointer away from it: an idle frame
// must not wake its thread. Every message its loop takes is counted over a few seconds; only
// the system's caret blink and the balloon tips' animation clock (a 100 ms timer each tip keeps
// for its whole life) may come. Neither is a reason for idle work: the loop's idle calls are
// counted too (a round of idle work is two of them: the command updates, then the clean-up).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "gui_harness.h"
#include "program_runner.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

constexpr UINT kCaretBlink = 0x118;  // WM_SYSTIMER: the system's caret, not the program's
constexpr UINT_PTR kTipAnimationTimer = 260;

bool IsTipAnimationTick(const MSG& msg) {
  if (msg.message != WM_TIMER || msg.wParam != kTipAnimationTimer) return false;
  wchar_t name[32] = L"";
  ::GetClassNameW(msg.hwnd, name, 32);
  return std::wstring(name) == L"CPPToolTip";
}
constexpr UINT kCountingDone = WM_APP + 0x3D7;
constexpr DWORD kSettleMs = 1500, kCountMs = 3000;

struct Count {
  HHOOK hook = nullptr;
  HWND frame = nullptr;
  std::map<UINT, int> messages;
  int tipTicks = 0;
  int idleCalls = 0;
  bool done = false;
};
Count g_count;

LRESULT CALLBACK CountMessages(int code, WPARAM removal, LPARAM data) {
  const HHOOK hook = g_count.hook;
  const auto* msg = reinterpret_cast<const MSG*>(data);
  if (code == HC_ACTION && removal == PM_REMOVE && hook != nullptr) {
    if (msg->message == kCountingDone && msg->hwnd == nullptr) {
      ::UnhookWindowsHookEx(hook);
      g_count.hook = nullptr;
      g_count.done = true;
      ::PostMessageW(g_count.frame, WM_CLOSE, 0, 0);
      return 0;
    }
    if (IsTipAnimationTick(*msg)) ++g_count.tipTicks;
    else if (msg->message != kCaretBlink) ++g_count.messages[msg->message];
  }
  return ::CallNextHookEx(hook, code, removal, data);
}

DWORD WINAPI EndCounting(void* thread) {
  ::Sleep(kCountMs);
  ::PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(thread)), kCountingDone, 0, 0);
  return 0;
}

void Script(apptest::ScriptedApp&, CMainFrame& frame, COmahaVantornDlg&) {
  CRect window;
  frame.GetWindowRect(&window);
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  ::SetCursorPos(window.right + 20 < width ? width - 2 : 1, height - 2);
  gui::Pump(kSettleMs);
  g_count.frame = frame.GetSafeHwnd();
  g_count.hook = ::SetWindowsHookExW(WH_GETMESSAGE, &CountMessages, nullptr, ::GetCurrentThreadId());
  const auto thread = reinterpret_cast<void*>(static_cast<UINT_PTR>(::GetCurrentThreadId()));
  if (HANDLE worker = ::CreateThread(nullptr, 0, &EndCounting, thread, 0, nullptr)) ::CloseHandle(worker);
  // Back to the application's own loop, which now idles.
}

// Counts the idle calls while the messages are counted.
class CountingApp : public apptest::ScriptedApp {
 public:
  using ScriptedApp::ScriptedApp;
  BOOL OnIdle(LONG lCount) override {
    if (g_count.hook != nullptr) ++g_count.idleCalls;
    return ScriptedApp::OnIdle(lCount);
  }
};

CountingApp theApp(&Script);

TEST(IdleFrame, AnIdleFrameWaitsForItsNextMessage) {
  apptest::TempFolder folder(L"ovidlecwd"), appData(L"ovidleappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  const int exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());
  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(g_count.done) << "the count did not end";
  std::ostringstream seen;
  int total = 0;
  for (const auto& entry : g_count.messages) {
    seen << " 0x" << std::hex << entry.first << std::dec << " x" << entry.second;
    total += entry.second;
  }
  // A stray message or two (a late paint) is no wake-up storm: a timer of 100 ms alone gives 30.
  EXPECT_LE(total, 3) << "messages in " << kCountMs << " ms of idling:" << seen.str();
  // Each of those may start one round; a round after every tick of a tip's clock is 60 calls.
  EXPECT_LE(g_count.idleCalls, 6) << "idle calls in " << kCountMs << " ms of idling, with " << g_count.tipTicks
                                  << " ticks of the tips' animation clock and other messages:"
                                  << (total == 0 ? " none" : seen.str());
}

}  // namespace
