// The spin's messages: painting, the non-client fit to the buddy, and the hover and press looks
// it follows after the system up-down has handled each mouse message.
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/control_drawing.h"
#include "toolkit/controls/spin_wnd.h"
#include "toolkit/paint/paint_manager.h"

namespace {

constexpr BYTE kHoverBits = CExtSpinWnd::SPIN_HOVER_UP | CExtSpinWnd::SPIN_HOVER_DOWN;
constexpr BYTE kPressBits = CExtSpinWnd::SPIN_PRESSED_UP | CExtSpinWnd::SPIN_PRESSED_DOWN;
// A hover bit shifted by this gives the press bit of the same button.
constexpr int kHoverToPress = 2;

}  // namespace

// Both rectangles start empty and PtInRect is false for an empty one, so if GetSpinButtonRects
// fills nothing the answer is 0. PtInRect also leaves out the right and bottom edges, so where the
// two rectangles share an edge a point on it belongs to one button.
BYTE CExtSpinWnd::HoverBitsAt(int x, int y) const {
  RECT first{}, second{};
  GetSpinButtonRects(first, second, nullptr);
  const POINT pt{x, y};
  if (::PtInRect(&first, pt)) return SPIN_HOVER_UP;
  if (::PtInRect(&second, pt)) return SPIN_HOVER_DOWN;
  return 0;
}

bool CExtSpinWnd::ActivationWatch::FilterMessage(LRESULT& /*result*/, HWND /*hWnd*/, UINT message, WPARAM& wParam,
                                                 LPARAM& lParam) {
  // A zero wParam means the application is losing activation. The copy sent to the spin ends in
  // its WM_ACTIVATEAPP case, which cancels the hover and press looks.
  if (message == WM_ACTIVATEAPP && !wParam && m_spin.m_hWnd != nullptr && ::IsWindow(m_spin.m_hWnd))
    ::SendMessageW(m_spin.m_hWnd, WM_ACTIVATEAPP, wParam, lParam);
  return false;
}

void CExtSpinWnd::KeepCapture(bool want) {
  if (want) {
    // A mere hover needs the capture too: without it no mouse move would arrive once the pointer
    // is outside, and the hover look would stay.
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
    // A spin that is itself top-level gets WM_ACTIVATEAPP directly and needs no watch. When the
    // root has changed, the old one is let go first, so a single window is watched at a time.
    if (root != nullptr && root != m_hWnd && !m_activationWatch.IsAttachedTo(root)) {
      m_activationWatch.DetachFromAllWindows();
      m_activationWatch.SetWindowAttachment(root, false, false);
    }
  } else {
    m_activationWatch.DetachFromAllWindows();
    // ReleaseCapture sends WM_CAPTURECHANGED with a null gaining window at once; WindowProc
    // ignores that case, so letting go here starts no cancel.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
}

bool CExtSpinWnd::OnSpinMouseMove(int x, int y) {
  if (CExtPopupMenuWnd::AnyMenuTracked() ||
      !CExtPopupMenuWnd::CanHotTrackFor(m_hWnd, ::GetActiveWindow(), true, true, true))
    return false;
  const BYTE hover = HoverBitsAt(x, y);
  // Off both buttons the capture is kept while a press bit is set, so the button-up still arrives
  // after a drag outside the spin.
  if (hover != 0) KeepCapture(true);
  else if (!(m_nSpinState & kPressBits)) KeepCapture(false);
  if ((m_nSpinState & kHoverBits) == hover) return true;
  // Press bits are left alone: with the up button pressed (0x0A), dragging off it clears the hover
  // bit and leaves 0x08 until the button goes up.
  AnimatedChange(hover != 0 ? AnimHover : AnimLeave,
                 [&] { m_nSpinState = static_cast<BYTE>((m_nSpinState & ~kHoverBits) | hover); });
  RedrawSpin();
  return true;
}

bool CExtSpinWnd::OnSpinMouseButton(int x, int y, bool down, int button) {
  if (button != 1) return false;
  const BYTE hover = HoverBitsAt(x, y);
  // A press on the up button gives hover 0x02 and pressed 0x02 << 2 = 0x08, together 0x0A; on the
  // down button it is 0x04 and 0x10, together 0x14. A button-up keeps just the hover bit.
  const BYTE pressed = down ? static_cast<BYTE>(hover << kHoverToPress) : 0;
  const BYTE bits = hover | pressed;
  // This comes before the early return below, so the capture is put right even when the look stays
  // the same.
  KeepCapture(bits != 0);
  const BYTE old = m_nSpinState & (kHoverBits | kPressBits);
  if (old == bits) return true;
  // A press fade needs a press bit that was not set before: going from 0x02 to 0x0A is AnimPress.
  // Unchanged press bits, or none, as from 0x0A to 0x02, give AnimRelease.
  const bool release = (old & kPressBits) == pressed || pressed == 0;
  AnimatedChange(release ? AnimRelease : AnimPress,
                 [&] { m_nSpinState = static_cast<BYTE>((m_nSpinState & ~(kHoverBits | kPressBits)) | bits); });
  RedrawSpin();
  return true;
}

void CExtSpinWnd::OnSpinCancelMode() {
  if (m_nSpinState & SPIN_CANCELLING) return;
  // While this bit is set, a nested cancel returns at once and WM_CAPTURECHANGED sends no further
  // WM_CANCELMODE. The masks below leave it alone, so it must be cleared at the end, or later
  // cancels would do nothing.
  m_nSpinState |= SPIN_CANCELLING;
  KeepCapture(false);
  if (m_nSpinState & (kHoverBits | kPressBits)) {
    AnimatedChange((m_nSpinState & kPressBits) ? AnimRelease : AnimLeave,
                   [&] { m_nSpinState &= static_cast<BYTE>(~(kHoverBits | kPressBits)); });
    RedrawSpin();
  }
  m_nSpinState &= static_cast<BYTE>(~SPIN_CANCELLING);
}

LRESULT CExtSpinWnd::OnSpinNcCalcSize(WPARAM wParam, LPARAM lParam) {
  // Marked before the early returns, so that OnSpinPaint does not ask for another calculation when
  // there is no buddy or manager to fit to.
  m_bNcCalculated = true;
  // Returning 0 with the rectangle untouched makes the client area fill the whole window.
  if (!HasEditBuddy() || lParam == 0) return 0;
  // With a nonzero wParam the proposed window rectangle is the first of the three in
  // NCCALCSIZE_PARAMS; otherwise lParam points to a lone RECT. Either is changed in place to
  // become the client area.
  RECT* proposed = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr) return 0;
  const DWORD style = GetStyle();
  HWND previous = PreviousWindow();
  const bool buddyScrolls =
      previous != nullptr && (::GetWindowLongW(previous, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
  RECT insets{};
  manager->MeasureUpDownInsets(insets, (style & UDS_ALIGNRIGHT) != 0, (style & UDS_ALIGNLEFT) != 0, buddyScrolls);
  proposed->left += insets.left;
  proposed->top += insets.top;
  proposed->right -= insets.right;
  proposed->bottom -= insets.bottom;
  if (GetExStyle() & WS_EX_LAYOUTRTL) ::OffsetRect(proposed, 3, 0);
  return 0;
}

void CExtSpinWnd::OnSpinPaint() {
  // A window subclassed after its creation may have had its frame computed before this class saw
  // WM_NCCALCSIZE, so the first paint makes up for it.
  if (!m_bNcCalculated) RecalcNonClient();
  extcontrols::PaintBuffered(m_hWnd, [this](CDC& dc, const RECT& client) { PaintSpin(dc, client); }, true);
}

LRESULT CExtSpinWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handler may destroy the window, and a self-deleting spin goes with it. The cases
  // below therefore test this local handle after the base call, before they touch any member.
  HWND self = m_hWnd;
  switch (message) {
    case WM_PAINT: OnSpinPaint(); return 0;
    // PaintSpin draws the background as part of the buffered paint, so a separate erase would just
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      extcontrols::PrintClient(m_hWnd, wParam, [this](CDC& dc, const RECT& client) { PaintSpin(dc, client); });
      return 1;
    case WM_ENABLE:
    case WM_SETTEXT: {
      const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) ::RedrawWindow(self, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      return result;
    }
    case WM_TIMER:
      // Timers that are not the animation's go on to the system up-down, which repeats the value
      // change of a held button by timer.
      if (OnAnimationTimer(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_UPDATEUISTATE: return 0;
    case UDM_SETBUDDY: {
      // Right after the buddy in z-order, so the window before the spin is its buddy.
      HWND buddy = reinterpret_cast<HWND>(wParam);
      if (buddy != nullptr && ::IsWindow(buddy))
        ::SetWindowPos(m_hWnd, buddy, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
      break;
    }
    case WM_NCCALCSIZE: return OnSpinNcCalcSize(wParam, lParam);
    case WM_NCPAINT:
      // The buddy paints the frame the two share.
      if (HasEditBuddy()) {
        // A wParam of 1 stands for the whole frame rather than an update region.
        if (HWND previous = PreviousWindow()) ::SendMessageW(previous, WM_NCPAINT, 1, 0);
      }
      return 0;
    case WM_SIZE:
      // The captured looks have the old size and would be stretched over the new one.
      DropAnimation();
      break;
    case WM_DESTROY:
      // The hook must leave the top-level window before the spin it refers to is gone.
      m_activationWatch.DetachFromAllWindows();
      break;
    case WM_MOUSEMOVE: {
      const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
      // The macros keep the sign, which matters under capture: 5 pixels left of the client area is
      // x = -5, which LOWORD would read as 65531.
      if (::IsWindow(self)) OnSpinMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) OnSpinMouseButton(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDOWN, 1);
      return result;
    }
    case WM_CANCELMODE: {
      const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) OnSpinCancelMode();
      return result;
    }
    case WM_CAPTURECHANGED: {
      const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
      HWND gaining = reinterpret_cast<HWND>(lParam);
      // Another window taking the capture means the button-up may never come, so the looks are
      // dropped. A null gaining window is a plain release, such as the one in KeepCapture, and is
      // ignored.
      if (::IsWindow(self) && !(m_nSpinState & SPIN_CANCELLING) && gaining != nullptr && gaining != self)
        ::SendMessageW(self, WM_CANCELMODE, 0, 0);
      return result;
    }
    case WM_ACTIVATEAPP: {
      const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
      if (!wParam && ::IsWindow(self)) ::SendMessageW(self, WM_CANCELMODE, 0, 0);
      return result;
    }
    default: break;
  }
  return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
}
