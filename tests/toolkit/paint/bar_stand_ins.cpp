/*
 * Hand-builds CRuntimeClass records and gives StandIn its window behaviour, so that one window
 * class can pass for several kinds of bar. A test picks a record for the constructor, calls Make
 * to get a real window, then sets the answer fields directly or through DockIn. WindowProc serves
 * inherited-background requests and the border, and leaves other messages to CWnd.
 */
#include "bar_stand_ins.h"

namespace bartest {

namespace {

CRuntimeClass* WndClass() { return CWnd::GetThisClass(); }
CRuntimeClass* ObjectClass() { return CObject::GetThisClass(); }

}  // namespace

// The static record gives a kind one fixed address, which IsDerivedFrom compares while it walks
// the chain of bases. A base must be defined above the kinds that name it.
#define BARTEST_KIND(function, name, base)                                                 \
  CRuntimeClass* function() {                                                              \
    static CRuntimeClass rc = {name, static_cast<int>(sizeof(StandIn)), 0xFFFF, nullptr, &base, nullptr}; \
    return &rc;                                                                            \
  }

BARTEST_KIND(FrameClass, "CFrameWnd", WndClass)
BARTEST_KIND(MiniFrameClass, "CExtMiniDockFrameWnd", FrameClass)
BARTEST_KIND(ControlBarClass, "CExtControlBar", WndClass)
BARTEST_KIND(ToolBarClass, "CExtToolControlBar", ControlBarClass)
BARTEST_KIND(MenuBarClass, "CExtMenuControlBar", ToolBarClass)
BARTEST_KIND(PanelBarClass, "CExtPanelControlBar", ToolBarClass)
BARTEST_KIND(StatusBarClass, "CExtStatusControlBar", ControlBarClass)
BARTEST_KIND(DockOuterBarClass, "CExtDockOuterBar", WndClass)
BARTEST_KIND(BarButtonClass, "CExtBarButton", ObjectClass)

#undef BARTEST_KIND

StandIn::~StandIn() {
  // Destroyed here because the WindowProc override no longer answers once the CWnd destructor
  // runs.
  if (GetSafeHwnd()) DestroyWindow();
}

bool StandIn::Make(CWnd* parent, const RECT& rc, UINT id, RECT insets, HWND owner) {
  m_insets = insets;
  const DWORD style = parent ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP;
  HWND parentHwnd = parent ? parent->GetSafeHwnd() : owner;
  if (!CreateEx(0, AfxRegisterWndClass(0), L"", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                parentHwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return false;
  // The border takes effect once the window is ours to answer WM_NCCALCSIZE.
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void StandIn::DockIn(CWnd* bar, bool horizontal) {
  dockSite = docked = true;
  dockBar = bar;
  dockedH = horizontal;
  dockedV = !horizontal;
  barStyle = horizontal ? 0x2000 : 0x1000;  // CBRS_ALIGN_TOP or CBRS_ALIGN_LEFT
}

LRESULT StandIn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CExtPaintManager::g_nMsgPaintInheritedBackground) {
    ++inheritedRequests;
    if (onInherited) onInherited(*reinterpret_cast<CExtPaintManager::InheritedBackgroundRequest*>(wParam));
    return 0;
  }
  if (message == WM_NCCALCSIZE) {
    // For either value of wParam the data begins with the proposed window rectangle, so one cast
    // serves both. A left inset of 3 moves the client area 3 pixels in.
    RECT& rc = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
    rc.left += m_insets.left;
    rc.top += m_insets.top;
    rc.right -= m_insets.right;
    rc.bottom -= m_insets.bottom;
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void FillWith(CDC& dc, const RECT& rc, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc.GetSafeHdc(), &rc, brush);
  ::DeleteObject(brush);
}

}  // namespace bartest
