// The scrollable window: construction, the paint-manager bridge, and reading and writing the
// scroll state of the bar that serves each direction (a control or the window's own bar).
#include "toolkit/controls/scroll_wnd.h"

#include <algorithm>

#include "toolkit/controls/scroll_bar.h"

// Scroll calls here work the same whether a direction is served by a child control or by the
// window's own bar: each picks its target first and then talks to that. The readers use the
// SCROLLINFO calls when SWF2_SCROLL_INFO is set, and the older calls when it is not or when those
// fail. The scroll position has no field of its own but is read back from the bars, so a bar that
// clamps a value changes the position. The object is also attached to the paint manager holder for
// its whole life and lays out its bars again when the manager is replaced.
IMPLEMENT_DYNCREATE(CExtScrollWnd, CWnd)

namespace {

// The window and bar number the scroll calls of a direction go to.
struct BarTarget {
  HWND wnd;
  int bar;
};

// `control` is the control serving the bar, or null for the window's own bar.
BarTarget TargetOf(HWND wnd, CScrollBar* control, int bar) {
  // A control keeps the scroll state in its own window and is addressed with SB_CTL, while the
  // window's own bars need the window's handle and SB_HORZ or SB_VERT.
  if (control != nullptr) return {control->m_hWnd, SB_CTL};
  return {wnd, bar};
}

// ShowScrollBar switches these style bits, so they tell whether the window's own bar is up. Any
// bar other than SB_HORZ is taken as the vertical one.
bool HasBarStyle(const CExtScrollWnd& w, int bar) {
  return (w.GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

}  // namespace

bool extcontrols::RegisterToolkitWindowClass(LPCWSTR name) {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSW existing{};
  // A class already known under this name counts as success, so the call may be repeated.
  if (::GetClassInfoW(instance, name, &existing)) return true;
  WNDCLASSW wc{};
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  // MFC puts its own procedure in place when it creates or subclasses a window, so the class needs
  // only the default one. No background brush is set either, which leaves filling the client area
  // to the painting code.
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return AfxRegisterClass(&wc) != FALSE;
}

CExtScrollWnd::CExtScrollWnd() { RegisterBridge(true); }

// Detaching here keeps the holder from being left with a pointer to a destroyed object.
CExtScrollWnd::~CExtScrollWnd() { UnregisterBridge(); }

void CExtScrollWnd::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }

void CExtScrollWnd::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }

CExtPaintManager* CExtScrollWnd::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

void CExtScrollWnd::HandleManagerReplaced(CExtPaintManager* newManager) {
  CExtPmBridge::HandleManagerReplaced(newManager);
  // The bridge is attached from construction on, so a new manager can arrive before the window
  // exists or after it is gone.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
    CRect view;
    LayoutScrollBars(view, true, nullptr);
  }
}

// A control counts only once it has a window. Until then the direction falls back to the window's
// own bar.
CScrollBar* CExtScrollWnd::ServingControl(int bar) const {
  CScrollBar* control = GetScrollBarCtrl(bar);
  return control != nullptr && control->m_hWnd != nullptr ? control : nullptr;
}

// Both pointers are written even when the result is false, so one of them may then be set and the
// other null.
bool CExtScrollWnd::SkinnedBarPair(CExtScrollBar*& horizontal, CExtScrollBar*& vertical) const {
  horizontal = DYNAMIC_DOWNCAST(CExtScrollBar, ServingControl(SB_HORZ));
  vertical = DYNAMIC_DOWNCAST(CExtScrollBar, ServingControl(SB_VERT));
  return horizontal != nullptr && vertical != nullptr;
}

CRect CExtScrollWnd::CornerRect() const {
  CScrollBar* h = ServingControl(SB_HORZ);
  CScrollBar* v = ServingControl(SB_VERT);
  // The bars' own visibility: the corner is laid out also while the parent is hidden.
  if (h == nullptr || v == nullptr || !(h->GetStyle() & WS_VISIBLE) || !(v->GetStyle() & WS_VISIBLE))
    return CRect(0, 0, 0, 0);
  CRect rh, rv;
  h->GetWindowRect(&rh);
  v->GetWindowRect(&rv);
  ScreenToClient(&rh);
  ScreenToClient(&rv);
  // The corner takes its columns from the vertical bar and its rows from the horizontal one. A
  // vertical bar from x 183 to 200 and a horizontal bar from y 83 to 100 give (183, 83, 200, 100).
  return CRect(rv.left, rh.top, rv.right, rh.bottom);
}

// ---- Sizes and policy ----

CSize CExtScrollWnd::GetContentSize() { return CSize(0, 0); }
CSize CExtScrollWnd::GetPageStepSize(int /*direction*/) { return CSize(0, 0); }
CSize CExtScrollWnd::GetLineStepSize(int /*direction*/) { return CSize(0, 0); }
// With true, EnableScrollBars hides a bar that is not wanted; with false the bar stays in place,
// disabled.
bool CExtScrollWnd::HidesDisabledScrollBar(bool /*horizontal*/) { return true; }
bool CExtScrollWnd::ScrollsWhileTracking(bool /*horizontal*/) { return true; }
// Content is shifted by the scroll position, which suits positions in pixels. The item window
// overrides this with 0 because it starts painting at the first visible item.
CPoint CExtScrollWnd::GetPaintOffset() { return GetScrollPosition(); }
void CExtScrollWnd::PaintContent(CDC& /*dc*/) {}

int CExtScrollWnd::GetWheelScrollLines(UINT /*keys*/, short /*delta*/, CPoint /*point*/) {
  return static_cast<int>(g_PaintManagerHolder.WheelScrollLines());
}

// For a control the enabled state decides and not its visibility; for the window's own bar the
// style bit does.
bool CExtScrollWnd::IsScrollBarAvailable(bool horizontal) {
  const int bar = horizontal ? SB_HORZ : SB_VERT;
  if (CScrollBar* control = ServingControl(bar)) return control->IsWindowEnabled() != FALSE;
  return m_hWnd != nullptr && HasBarStyle(*this, bar);
}

// The width belongs to the vertical bar and the height to the horizontal one. A direction served
// by a control gives 0.
CSize CExtScrollWnd::GetScrollBarThickness() {
  const bool border = m_hWnd != nullptr && (GetStyle() & WS_BORDER) != 0;
  CSize t(0, 0);
  if (ServingControl(SB_VERT) == nullptr) t.cx = ::GetSystemMetrics(SM_CXVSCROLL) - (border ? 1 : 0);
  if (ServingControl(SB_HORZ) == nullptr) t.cy = ::GetSystemMetrics(SM_CYHSCROLL) - (border ? 1 : 0);
  return t;
}

bool CExtScrollWnd::GetClientSizeWithBars(CSize& client, CSize& thickness) {
  const CRect view = GetViewRect();
  client = CSize(view.Width(), view.Height());
  thickness = GetScrollBarThickness();
  // The window's own bars lie outside its client area, so their room is added back. A view 300
  // wide beside a vertical bar of 17 gives 317, the width there would be without that bar.
  if (IsScrollBarAvailable(false)) client.cx += thickness.cx;
  if (IsScrollBarAvailable(true)) client.cy += thickness.cy;
  return true;
}

// ---- Scroll state ----

namespace {

// The range and position the bar reports; false when it reports none. A serving control that
// knows only the older range and position calls reports nothing, and the callers fall back on
// those calls.
bool ReadRangeAndPos(HWND wnd, int bar, SCROLLINFO& now) {
  now = SCROLLINFO{};
  now.cbSize = sizeof now;
  now.fMask = SIF_RANGE | SIF_POS;
  return ::GetScrollInfo(wnd, bar, &now) != FALSE;
}

}  // namespace

bool CExtScrollWnd::SetBarScrollInfo(int bar, SCROLLINFO& info, bool redraw) {
  const BarTarget t = TargetOf(m_hWnd, ServingControl(bar), bar);
  if (t.wnd == nullptr) return false;
  info.cbSize = sizeof info;
  ::SetScrollInfo(t.wnd, t.bar, &info, redraw ? TRUE : FALSE);
  // Taken when the bar reports the range that was set (a position it may move into its range).
  SCROLLINFO now{};
  // SetScrollInfo returns the position and not success, so the only way to tell whether the bar
  // took the values is to read them back.
  if (!ReadRangeAndPos(t.wnd, t.bar, now)) return false;
  return (info.fMask & SIF_RANGE) == 0 || (now.nMin == info.nMin && now.nMax == info.nMax);
}

void CExtScrollWnd::SetBarScrollRange(int bar, int minimum, int maximum, bool redraw) {
  const BarTarget t = TargetOf(m_hWnd, ServingControl(bar), bar);
  if (t.wnd != nullptr) ::SetScrollRange(t.wnd, t.bar, minimum, maximum, redraw ? TRUE : FALSE);
}

int CExtScrollWnd::GetBarScrollLimit(int bar) {
  const BarTarget t = TargetOf(m_hWnd, ServingControl(bar), bar);
  if (t.wnd == nullptr) return 0;
  if (m_nSwFlags2 & SWF2_SCROLL_INFO) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (::GetScrollInfo(t.wnd, t.bar, &info)) {
      // A page of 0 still shows the last position (a page counts at least one).
      const long long page = std::max<long long>(info.nPage, 1);
      // A range of 0 to 99 with a page of 10 gives 90, the position at which the last page ends on
      // 99. A page larger than the range gives a negative number, which is cut to 0.
      const long long limit = static_cast<long long>(info.nMax) - page - info.nMin + 1;
      return static_cast<int>(std::clamp<long long>(limit, 0, INT_MAX));
    }
  }
  if (t.bar == SB_CTL) return std::max(0, CWnd::FromHandle(t.wnd)->GetScrollLimit(SB_CTL));
  return std::max(0, GetScrollLimit(bar));
}

void CExtScrollWnd::GetBarScrollState(int bar, int* minimum, int* maximum, int* page, int* pos, int* trackPos) {
  // Callers may pass null for what they do not need, and the rest read 0 when there is no target
  // window.
  for (int* p : {minimum, maximum, page, pos, trackPos})
    if (p != nullptr) *p = 0;
  const BarTarget t = TargetOf(m_hWnd, ServingControl(bar), bar);
  if (t.wnd == nullptr) return;
  if (m_nSwFlags2 & SWF2_SCROLL_INFO) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL | SIF_TRACKPOS;
    if (::GetScrollInfo(t.wnd, t.bar, &info)) {
      if (minimum) *minimum = info.nMin;
      if (maximum) *maximum = info.nMax;
      if (page) *page = static_cast<int>(info.nPage);
      if (pos) *pos = info.nPos;
      if (trackPos) *trackPos = info.nTrackPos;
      return;
    }
  }
  int lo = 0, hi = 0;
  ::GetScrollRange(t.wnd, t.bar, &lo, &hi);
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
  const int p = ::GetScrollPos(t.wnd, t.bar);
  if (pos) *pos = p;
  // The older calls know neither a page nor a tracking position, so the page stays 0 and the plain
  // position stands in for the tracked one.
  if (trackPos) *trackPos = p;
}

int CExtScrollWnd::GetBarScrollPos(int bar, bool trackPosition) {
  const BarTarget t = TargetOf(m_hWnd, ServingControl(bar), bar);
  if (t.wnd == nullptr) return 0;
  // A window bar that is not shown reads as position 0, whatever value the system still holds for
  // it.
  if (t.bar != SB_CTL && !HasBarStyle(*this, bar)) return 0;
  if (m_nSwFlags2 & SWF2_SCROLL_INFO) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // While the user drags the thumb, the tracking position follows it, whereas the plain position
    // changes only when it is set.
    info.fMask = trackPosition ? SIF_TRACKPOS : SIF_POS;
    if (::GetScrollInfo(t.wnd, t.bar, &info)) return trackPosition ? info.nTrackPos : info.nPos;
  }
  return ::GetScrollPos(t.wnd, t.bar);
}

void CExtScrollWnd::SetBarScrollPos(int bar, int pos, bool redraw) {
  const BarTarget t = TargetOf(m_hWnd, ServingControl(bar), bar);
  if (t.wnd == nullptr) return;
  if (m_nSwFlags2 & SWF2_SCROLL_INFO) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    ::SetScrollInfo(t.wnd, t.bar, &info, redraw ? TRUE : FALSE);
    // A position the bar moved into its range gets the older call too, to the same effect.
    SCROLLINFO now{};
    if (ReadRangeAndPos(t.wnd, t.bar, now) && now.nPos == pos) return;
  }
  ::SetScrollPos(t.wnd, t.bar, pos, redraw ? TRUE : FALSE);
}

CPoint CExtScrollWnd::GetScrollPosition() {
  return CPoint(GetBarScrollPos(SB_HORZ, false), GetBarScrollPos(SB_VERT, false));
}

// ---- Enabling the bars ----

void CExtScrollWnd::EnableScrollBars(int which, bool enable) {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  // A disabled window gets no enabled bar, even when the caller asks for one.
  const bool wanted = enable && IsWindowEnabled();
  auto one = [&](int bar) {
    const bool horizontal = bar == SB_HORZ;
    // The position goes back to 0 while the bar is still up. Once the bar is down, GetBarScrollPos
    // may read 0 and the item window's ScrollByOffset leaves that direction alone, so the content
    // would stay shifted.
    if (!wanted) {
      const CPoint pos = GetScrollPosition();
      if (horizontal && pos.x != 0) ScrollToPosition(0, pos.y);
      if (!horizontal && pos.y != 0) ScrollToPosition(pos.x, 0);
    }
    const bool hides = HidesDisabledScrollBar(horizontal);
    if (CScrollBar* control = ServingControl(bar)) {
      // A control serves this direction, so the window's own bar must not show beside it.
      if (HasBarStyle(*this, bar)) ShowScrollBar(bar, FALSE);
      // Acting only on a change spares the control a needless repaint on each update.
      if ((control->IsWindowEnabled() != FALSE) != wanted) {
        control->EnableWindow(wanted ? TRUE : FALSE);
        if (hides) control->ShowWindow(wanted ? SW_SHOW : SW_HIDE);
        else if (wanted && !(control->GetStyle() & WS_VISIBLE)) control->ShowWindow(SW_SHOW);
      }
      return;
    }
    if (hides) ShowScrollBar(bar, wanted ? TRUE : FALSE);
    else EnableScrollBar(bar, wanted ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
  };
  if (which == SB_HORZ || which == SB_BOTH) one(SB_HORZ);
  if (which == SB_VERT || which == SB_BOTH) one(SB_VERT);
  CExtScrollBar *h = nullptr, *v = nullptr;
  // This runs after both directions are settled, so each bar meets its neighbour in its new state.
  // A single skinned bar has no neighbour to adjust to.
  if (SkinnedBarPair(h, v)) {
    h->AdjustCornerWithNeighbour(v);
    v->AdjustCornerWithNeighbour(h);
  }
}
