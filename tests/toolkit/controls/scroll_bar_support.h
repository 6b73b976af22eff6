// A parent that records its scroll bars' notifications, and bars made over it with given
// scroll information, for the scroll-bar tests.
#pragma once

#include <functional>
#include <vector>

#include "framework/afxwin.h"
#include "toolkit/controls/scroll_bar.h"

namespace sbtest {

struct Notification {
  UINT message;  // WM_HSCROLL or WM_VSCROLL
  int code;
  int pos;        // the high word of wParam
  int trackPos;   // SIF_TRACKPOS read back while handling the notification
  DWORD tick;
};

class NotifyParent : public CWnd {
 public:
  // A top-level window (popup unless `overlapped`) with a client area of the given size.
  bool Make(int width, int height, bool visible, bool overlapped = false) {
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    const DWORD style = (overlapped ? WS_OVERLAPPED | WS_CAPTION : WS_POPUP) | WS_CLIPCHILDREN |
                        (visible ? WS_VISIBLE : 0);
    RECT rc{0, 0, width, height};
    ::AdjustWindowRectEx(&rc, style, FALSE, 0);
    return CreateEx(0, cls, L"scroll bar test", style, 40, 40, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                    nullptr) != FALSE;
  }
  int Count(int code) const {
    int n = 0;
    for (const Notification& x : seen) n += x.code == code;
    return n;
  }
  const Notification* Last(int code) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
      HWND bar = reinterpret_cast<HWND>(lParam);
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(bar, SB_CTL, &info);
      seen.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam)), info.nTrackPos, ::GetTickCount()});
      if (onNotify) onNotify(seen.back());
      return 0;
    }
    if (message == WM_APP) {
      if (onProbe) onProbe(static_cast<int>(wParam));
      return 0;
    }
    if (message == WM_APP + 1) return reached && reached() ? 1 : 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Notification> seen;
  std::function<void(const Notification&)> onNotify;
  // Runs on this window's thread when another thread sends WM_APP (a probe of the state while
  // the bar's tracking loop runs), with the probe's number.
  std::function<void(int)> onProbe;
  // Answers another thread's until step: whether the state it waits for is reached.
  std::function<bool()> reached;
};

inline void SetInfo(HWND bar, int min, int max, unsigned page, int pos) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = min;
  info.nMax = max;
  info.nPage = page;
  info.nPos = pos;
  ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
}

inline SCROLLINFO GetInfo(HWND bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(bar, SB_CTL, &info);
  return info;
}

// Creates the bar as a child of the parent; the metrics are fixed so that the expected
// rectangles do not hang on the system's.
inline bool MakeBar(CExtScrollBar& bar, CWnd& parent, DWORD style, const RECT& rect, UINT id = 1) {
  if (!bar.Create(WS_CHILD | WS_VISIBLE | style, rect, &parent, id)) return false;
  return true;
}

}  // namespace sbtest
