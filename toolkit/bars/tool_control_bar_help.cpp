// The tool bar's context-help loop: while a button's menu is open in help mode, the next click
// on a bar, menu command or system command decides which help topic the user asked for.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

bool g_bHelpLoopRunning = false;

// The system commands that have help topics of their own: those with a prompt string.
bool HasOwnHelpTopic(UINT command) { return extpopup::SystemCommandPrompt(command) != 0; }

CExtControlBar* ControlBarOf(HWND hWnd) {
  return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hWnd));
}

void RemoveMessage(const MSG& msg) {
  MSG removed;
  ::PeekMessageW(&removed, msg.hwnd, msg.message, msg.message, PM_REMOVE);
}

}  // namespace

INT_PTR CExtToolControlBar::RunContextHelpMenuLoop(CExtToolControlBar* bar, CWnd* helpFrame) {
  if (g_bHelpLoopRunning || bar == nullptr || helpFrame == nullptr) return -3;
  g_bHelpLoopRunning = true;
  const HWND barWnd = bar->GetSafeHwnd();
  const HWND frameWnd = helpFrame->GetSafeHwnd();
  INT_PTR answer = -3;
  for (;;) {
    MSG msg{};
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!::IsWindow(barWnd) || !::IsWindow(frameWnd) || !IsFrameInContextHelpMode(CWnd::FromHandle(frameWnd)))
        break;
      ::WaitMessage();
      continue;
    }
    if (msg.message == WM_LBUTTONDOWN) {
      if (CExtControlBar* target = ControlBarOf(msg.hwnd)) {
        const LRESULT hit = target->HelpHitTestAt(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)));
        if (hit > 0) {
          RemoveMessage(msg);
          answer = hit;
          break;
        }
      }
    } else if (msg.message == WM_MOUSEMOVE) {
      if (CExtControlBar* target = ControlBarOf(msg.hwnd)) {
        if (target->ProcessMouseMove(static_cast<UINT>(msg.wParam),
                                     CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)))) {
          RemoveMessage(msg);
          continue;
        }
      }
    } else if (msg.message == WM_COMMAND && msg.lParam == 0) {
      // From a menu or an accelerator.
      RemoveMessage(msg);
      answer = LOWORD(msg.wParam);
      break;
    } else if (msg.message == WM_SYSCOMMAND) {
      RemoveMessage(msg);
      const UINT command = static_cast<UINT>(msg.wParam) & 0xFFF0;
      answer = HasOwnHelpTopic(command) ? static_cast<INT_PTR>(((command - 0xF000) >> 4) + 0x1EF00)
                                        : static_cast<INT_PTR>(msg.wParam);
      break;
    }
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  g_bHelpLoopRunning = false;
  return answer;
}
