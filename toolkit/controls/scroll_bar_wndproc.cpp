// The scroll bar's messages: skinned, the toolkit paints and takes the mouse; not skinned, the
// system control does everything (its painting optionally buffered off-screen).
#include "framework/wndlayout.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/control_drawing.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/paint_manager.h"

using ScrollData = CExtPaintManager::PAINTSCROLLBARDATA;

namespace {

void HideTip(CExtPopupMenuTipWnd* tip) {
  if (tip != nullptr) tip->Hide();
}

// The macros sign-extend each half, so points left of or above the origin stay negative: a low
// word of 0xFFF6 gives x = -10. That matters while the bar holds the capture and on monitors with
// negative screen coordinates.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

void CExtScrollBar::OnCancelMode() {
  // Releasing the capture can send messages back to this window, and one of them may be another
  // WM_CANCELMODE. The flag makes such a nested call return at once, and it is cleared only after
  // the last step.
  if (m_nStateFlags & STATE_CANCELLING) return;
  m_nStateFlags |= STATE_CANCELLING;
  m_nStateFlags &= ~(STATE_PRESSED | STATE_PRESSED_OUTSIDE | STATE_HOVER);
  m_nCurrentPart = -1;
  ReleaseMouse();
  HideTip(GetTipWindow());
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  m_nStateFlags &= ~STATE_CANCELLING;
}

// Runs the hover state from plain mouse moves: entering sets STATE_HOVER and takes the capture,
// moving within updates the current part, and leaving undoes both. A pressed bar is left alone,
// since the press has its own tracking.
void CExtScrollBar::OnHoverMouseMove(const MSG& move) {
  if (m_nStateFlags & STATE_PRESSED) return;
  HWND self = m_hWnd;
  CExtPopupMenuTipWnd* tip = GetTipWindow();
  if (!::IsWindow(self)) return;
  const POINT client = PointOf(move.lParam);
  POINT screen = client;
  ::ClientToScreen(self, &screen);
  // While the bar has the capture it receives moves from anywhere on the screen, so only asking
  // which window lies under the cursor tells whether the mouse is still over it. A window covering
  // the bar counts as having left.
  const bool over = ::WindowFromPoint(screen) == self;
  if ((m_nStateFlags & STATE_HOVER) && !over) {
    // Read before the state changes, because only a bar that really holds the capture has to
    // cancel it. The cancel then goes through the window's own WM_CANCELMODE and reaches
    // OnCancelMode.
    const bool captured = GetCaptureWindow() == self;
    AnimatedChange(AnimLeave, [&] {
      m_nStateFlags &= ~STATE_HOVER;
      m_nCurrentPart = -1;
      if (captured) ::SendMessageW(self, WM_CANCELMODE, 0, 0);
    });
    // The cancel message runs handlers that may destroy the window, so the saved handle is tested
    // before anything more is drawn.
    if (!::IsWindow(self)) return;
    HideTip(tip);
    RedrawBar(true);
    return;
  }
  if (m_nStateFlags & STATE_HOVER) {
    ScrollData data(this, false, -1, 0);
    const int part = data.HitTest(client);
    if (part != m_nCurrentPart) {
      AnimatedChange(AnimHover, [&] { m_nCurrentPart = part; });
      RedrawBar(true);
    }
  } else {
    ScrollData data(this, false, -1, 0);
    const int part = data.HitTest(client);
    const bool changed = part != m_nCurrentPart;
    AnimatedChange(AnimHover, [&] {
      m_nStateFlags |= STATE_HOVER;
      m_nCurrentPart = part;
    });
    if (changed) RedrawBar(true);
  }
  // Without the capture, the first move outside the bar would go to another window and the leave
  // branch above would not run.
  if (GetCaptureWindow() != self) CaptureMouse();
  if (tip != nullptr) UpdatePartTip(tip, m_nCurrentPart, false);
}

// Works in two stages. The first switch holds messages handled in both modes, though some cases
// test the mode themselves. The second runs only for a skinned bar. Whatever neither stage returns
// from reaches the base class at the end.
LRESULT CExtScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool skinned = IsSkinned();
  switch (message) {
    case WM_PAINT: {
      if (!skinned && !(m_wBarFlags & SBF_BUFFERED_SYSTEM_PAINT)) break;
      extcontrols::PaintBuffered(m_hWnd, [this, skinned](CDC& surface, const RECT&) {
        if (skinned) {
          // A running animation supplies its own frame; the bar is painted directly only when
          // there is none to draw.
          if (!DrawAnimationFrame(surface)) PaintBar(surface);
        } else {
          // The system control takes the buffer's device context in wParam and paints there
          // instead of on the screen.
          CScrollBar::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(surface.GetSafeHdc()), 0);
        }
      });
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, because the buffered paint covers it; erasing on screen
      // first would flicker.
      if (skinned || (m_wBarFlags & SBF_BUFFERED_SYSTEM_PAINT)) return 1;
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
      HDC hdc = reinterpret_cast<HDC>(wParam);
      if (skinned) {
        CDC dc;
        dc.Attach(hdc);
        PaintBar(dc);
        // The device context belongs to the sender. Without the detach, the CDC destructor would
        // delete it.
        dc.Detach();
      } else {
        CScrollBar::DefWindowProc(WM_PAINT, wParam, 0);
      }
      return 1;
    }
    case WM_TIMER:
      if (OnAnimationTimer(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_SETTINGCHANGE: {
      const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
      MeasureBarMetrics();
      return result;
    }
    case WM_SIZEPARENT:
      OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
      return 0;
    case WM_SHOWWINDOW: {
      // The shared tip would otherwise stay up over a bar that is gone.
      const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
      if (!wParam) HideTip(GetTipWindow());
      return result;
    }
    case WM_COMMAND:
      // The menu's commands, or the same ids sent by a program, in either mode.
      if (OnContextCommand(LOWORD(wParam))) return 0;
      break;
    default: break;
  }

  if (skinned) {
    switch (message) {
      // Leaving the size proposal unchanged makes the whole window client area, so there is no
      // system-drawn frame around the skinned bar.
      case WM_NCCALCSIZE:
      case WM_WINDOWPOSCHANGING: return 0;
      case WM_NCHITTEST: return HTCLIENT;
      case WM_SETCURSOR: ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); return TRUE;
      case WM_MOUSEACTIVATE: return m_nMouseActivateResult;
      // Because this case does not pass WM_WINDOWPOSCHANGED on, the default procedure does not
      // derive WM_SIZE from it. Both messages therefore do the same work: drop the animation made
      // for the old size, then set the new rectangle.
      case WM_WINDOWPOSCHANGED:
      case WM_SIZE: {
        DropAnimation();
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        SetAnimationRect(client);
        if (message == WM_SIZE) HideTip(GetTipWindow());
        if (::IsWindowVisible(m_hWnd)) RedrawBar(GetCaptureWindow() == m_hWnd);
        return 0;
      }
      case WM_ENABLE: {
        const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
        if (::IsWindowVisible(m_hWnd)) {
          if (!wParam) HideTip(GetTipWindow());
          RedrawBar(GetCaptureWindow() == m_hWnd);
        }
        return result;
      }
      case WM_CANCELMODE: OnCancelMode(); return 0;
      // Three outcomes: this window gaining the capture sets the flag, another window gaining it
      // clears the flag and cancels the hover or press, and a plain release (null) only clears the
      // flag.
      case WM_CAPTURECHANGED: {
        HWND gaining = reinterpret_cast<HWND>(lParam);
        if (gaining == m_hWnd) {
          m_wBarFlags |= SBF_HOOK_CAPTURED;
        } else {
          m_wBarFlags &= ~SBF_HOOK_CAPTURED;
          if (gaining != nullptr) ::SendMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
        }
        return 0;
      }
      case WM_MOUSEMOVE: {
        MSG move{m_hWnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
        ::GetCursorPos(&move.pt);
        OnHoverMouseMove(move);
        return 0;
      }
      case WM_LBUTTONDOWN:
      // A double click is passed on as an ordinary press, so the second of two quick clicks on a
      // part acts like the first.
      case WM_LBUTTONDBLCLK: {
        MSG press{m_hWnd, WM_LBUTTONDOWN, wParam, lParam, 0, {}};
        ::GetCursorPos(&press.pt);
        TrackMouse(press);
        return 0;
      }
      case WM_LBUTTONUP:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK: HideTip(GetTipWindow()); return 0;
      // The menu opens on the press. The release is swallowed above, so the default procedure
      // cannot turn it into a second WM_CONTEXTMENU.
      case WM_RBUTTONDOWN:
        HideTip(GetTipWindow());
        if (m_nExtraFlags & SBX_CONTEXT_MENU) {
          m_ptContextMenu = PointOf(lParam);
          POINT screen = m_ptContextMenu;
          ::ClientToScreen(m_hWnd, &screen);
          ::SendMessageW(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(screen.x, screen.y));
        }
        return 0;
      case WM_CONTEXTMENU:
        if (m_nExtraFlags & SBX_CONTEXT_MENU) OnContextMenu(PointOf(lParam));
        return 0;
      case SBM_GETSCROLLINFO: {
        const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        // During a tracked drag the position kept by the toolkit replaces the system's, but only
        // if the caller asked for SIF_TRACKPOS. Other fields stay as the system control filled
        // them.
        if (result && info != nullptr && info->cbSize == sizeof(SCROLLINFO) && (info->fMask & SIF_TRACKPOS) &&
            (m_nStateFlags & STATE_TRACKING_POS))
          info->nTrackPos = m_nTrackPos;
        return result;
      }
      default: break;
    }
    // These messages make the system control draw itself, so drawing is switched off around the
    // base call and the skinned bar is painted afterwards. The visibility test is needed because
    // WM_SETREDRAW with TRUE also makes a hidden window visible.
    if (IsRedrawSuppressedMessage(message) && ::IsWindowVisible(m_hWnd)) {
      HWND self = m_hWnd;
      ::SendMessageW(self, WM_SETREDRAW, FALSE, 0);
      const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
      // The base call may have destroyed the window or this object. The map lookup only compares
      // the pointer, so it works even when the object is gone.
      if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this) {
        ::SendMessageW(self, WM_SETREDRAW, TRUE, 0);
        RedrawBar(GetCaptureWindow() == self);
      }
      return result;
    }
  }
  return CScrollBar::WindowProc(message, wParam, lParam);
}
