// The scrollable window's input: scroll codes from its bars, scrolling by an offset, and the
// mouse wheel (also caught before dispatch when the pointer is over the window).
#include <windowsx.h>

#include <algorithm>
#include <climits>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/scroll_wnd.h"

namespace {

// Sums reach this in 64 bits, so a position plus a step near INT_MAX cannot wrap. A negative limit
// counts as 0, because std::clamp needs its lower bound not above its upper one.
int Clamp64(long long value, int limit) { return static_cast<int>(std::clamp<long long>(value, 0, std::max(limit, 0))); }

}  // namespace

// Turns each byte of the code into a target position and passes the difference to ScrollByOffset,
// which does the cutting to the bar's limit. An action of 0xFF falls to the default case, so that
// direction gets a difference of 0. With doScroll false nothing moves and the result only tells
// whether the code would scroll.
bool CExtScrollWnd::HandleScrollCode(UINT code, int pos, bool doScroll) {
  const CPoint old = GetScrollPosition();
  auto target = [&](BYTE action, bool horizontal, int current) -> int {
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    auto part = [&](const CSize& s) { return horizontal ? s.cx : s.cy; };
    switch (action) {
      case SB_LINEUP: return static_cast<int>(std::max<long long>(0, 0LL + current - part(GetLineStepSize(-1))));
      case SB_LINEDOWN: return static_cast<int>(std::min<long long>(INT_MAX, 0LL + current + part(GetLineStepSize(1))));
      case SB_PAGEUP: return static_cast<int>(std::max<long long>(0, 0LL + current - part(GetPageStepSize(-1))));
      case SB_PAGEDOWN: return static_cast<int>(std::min<long long>(INT_MAX, 0LL + current + part(GetPageStepSize(1))));
      case SB_THUMBTRACK:
        // The content then stays put during the drag and moves on the SB_THUMBPOSITION sent at
        // release.
        if (!ScrollsWhileTracking(horizontal)) return current;
        [[fallthrough]];
      case SB_THUMBPOSITION:
        // The pos that comes with a scroll message has only 16 bits: 70000 would arrive as 4464.
        // Asking the bar for its track position avoids that limit.
        return (m_nSwFlags2 & SWF2_SCROLL_INFO) ? GetBarScrollPos(bar, true) : pos;
      case SB_TOP: return 0;
      // INT_MAX stands for the end: from 30 with a limit of 200 the offset is INT_MAX - 30, and
      // ScrollByOffset cuts the sum to 200.
      case SB_BOTTOM: return INT_MAX;
      default: return current;
    }
  };
  const int x = target(LOBYTE(code), true, old.x);
  const int y = target(HIBYTE(code), false, old.y);
  const bool scrolled =
      ScrollByOffset(static_cast<int>(std::clamp<long long>(0LL + x - old.x, INT_MIN, INT_MAX)),
                     static_cast<int>(std::clamp<long long>(0LL + y - old.y, INT_MIN, INT_MAX)), doScroll);
  if (scrolled && doScroll && (m_nSwFlags & SWF_UPDATE_ON_SCROLL)) UpdateContent();
  return scrolled;
}

// Positive offsets move the position forwards, so the content shifts the other way: from 0 with dx
// 5 and a limit of 3 the position becomes 3 and the content moves by -3. A direction without an
// available bar is ignored. False means the position is already at the edge asked for.
bool CExtScrollWnd::ScrollByOffset(int dx, int dy, bool doScroll) {
  if (!IsScrollBarAvailable(false)) dy = 0;
  if (!IsScrollBarAvailable(true)) dx = 0;
  const CPoint old = GetScrollPosition();
  const int x = Clamp64(0LL + old.x + dx, GetBarScrollLimit(SB_HORZ));
  const int y = Clamp64(0LL + old.y + dy, GetBarScrollLimit(SB_VERT));
  if (x == old.x && y == old.y) return false;
  if (!doScroll) return true;
  ScrollContent(old.x - x, old.y - y, nullptr, nullptr);
  if (x != old.x) SetBarScrollPos(SB_HORZ, x, true);
  if (y != old.y) SetBarScrollPos(SB_VERT, y, true);
  return true;
}

bool CExtScrollWnd::HandleMouseWheel(UINT keys, short delta, CPoint point) {
  if (CExtPopupMenuWnd::AnyMenuTracked()) {
    // Only a window inside the tracked menu scrolls while a menu is tracked.
    CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
    HWND rootWnd = root != nullptr ? root->GetSafeHwnd() : nullptr;
    bool inside = false;
    // The walk starts at this window itself, so a tracked menu that is this window also passes.
    // Without a root window nothing counts as inside.
    for (HWND w = m_hWnd; w != nullptr && !inside; w = ::GetParent(w)) inside = rootWnd != nullptr && w == rootWnd;
    if (!inside) return false;
  } else if ((keys & MK_CONTROL) || CExtToolControlBar::g_bMenuTracking) {
    return false;
  }
  const bool horizontalAvailable = IsScrollBarAvailable(true), verticalAvailable = IsScrollBarAvailable(false);
  if (!horizontalAvailable && !verticalAvailable) return false;
  const int lines = GetWheelScrollLines(keys, delta, point);
  // The step along one direction: n lines, but never more than a page forwards; a line count of
  // -1 (or the page setting) pages backwards.
  auto step = [&](bool horizontal) {
    auto part = [&](const CSize& s) { return horizontal ? s.cx : s.cy; };
    const int n = ::MulDiv(-delta, lines, 120);
    // WHEEL_PAGESCROLL, the system's setting for a page per notch, reads as -1 in an int; the
    // direction then comes from the sign of delta alone.
    if (n == -1 || lines == -1) {
      const int page = part(GetPageStepSize(-1));
      return delta > 0 ? -page : page;
    }
    const long long s = static_cast<long long>(n) * part(GetLineStepSize(1));
    // With 3 lines of 10 pixels, a page of 25 and a delta of -120, n is 3 and s is 30, which is
    // cut to 25.
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, part(GetPageStepSize(1))));
  };
  bool scrolled = false;
  // Shift picks the horizontal direction. There is no fallback to the other one: a plain wheel
  // over a window with only a horizontal bar scrolls nothing and returns false.
  if (!(keys & MK_SHIFT) && verticalAvailable) scrolled = ScrollByOffset(0, step(false), true);
  else if ((keys & MK_SHIFT) && horizontalAvailable) scrolled = ScrollByOffset(step(true), 0, true);
  if (!scrolled) return false;
  InvalidateContent((m_nSwFlags & SWF_ERASE_ON_SCROLL) != 0);
  if (m_nSwFlags & SWF_UPDATE_ON_SCROLL) UpdateContent();
  return true;
}

BOOL CExtScrollWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEWHEEL && m_hWnd != nullptr &&
      CExtPopupMenuWnd::CanHotTrackFor(m_hWnd, ::GetActiveWindow(), true, true, true)) {
    // Wheel messages carry screen coordinates, which are negative on a monitor left of or above
    // the primary one, hence the signed macros.
    const CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    // A child window under the pointer is a different handle, so its wheel messages are not taken
    // here. A wheel that scrolled nothing also goes on to the base class.
    if (::WindowFromPoint(point) == m_hWnd &&
        HandleMouseWheel(GET_KEYSTATE_WPARAM(pMsg->wParam), GET_WHEEL_DELTA_WPARAM(pMsg->wParam), point))
      return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CExtScrollWnd::OnScrollMessage(bool horizontal, WPARAM wParam, LPARAM lParam) {
  HWND sender = reinterpret_cast<HWND>(lParam);
  if (sender != nullptr) {
    // A control that handles its own notification (reflection) keeps it.
    if (CWnd* control = CWnd::FromHandlePermanent(sender)) {
      LRESULT result = 0;
      if (control->OnChildNotify(horizontal ? WM_HSCROLL : WM_VSCROLL, wParam, lParam, &result)) return;
    }
  }
  CScrollBar* serving = ServingControl(horizontal ? SB_HORZ : SB_VERT);
  // Each direction has one valid source: the serving control, or the window's own bar, which sends
  // a null handle. A notification from anything else is dropped.
  if (sender != (serving != nullptr ? serving->m_hWnd : nullptr)) return;
  const BYTE action = LOBYTE(LOWORD(wParam));
  if (action == SB_ENDSCROLL) return;
  const UINT code = horizontal ? MAKEWORD(action, 0xFF) : MAKEWORD(0xFF, action);
  HandleScrollCode(code, HIWORD(wParam), true);
}
