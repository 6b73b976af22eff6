// The button's messages and its mouse states: hover, press with the part pressed, release
// over the same part, cancel.
#include "framework/identityclasses.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/button_rules.h"

namespace {

// Routes the window's messages and keeps the mouse state in m_nStateFlags and m_nPressedPart.
// WindowProc usually lets CButton handle a message first and then updates the state and repaints.
// A press stores the part under the cursor, moves compare with it, and the release clicks when it
// is still the same part. Losing focus, capture or the active application goes through
// WM_CANCELMODE, which clears the press without a click. Many of these calls can destroy the
// window, so handlers test the saved handle before they go on.
bool IsPopupMenuMessage(UINT message) {
  return message == CExtPopupMenuWnd::g_nMsgPrepareMenu || message == CExtPopupMenuWnd::g_nMsgPrepareOneMenuLevel ||
         message == CExtPopupMenuWnd::g_nMsgPopupNext || message == CExtPopupMenuWnd::g_nMsgPopupPrev ||
         message == CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded ||
         message == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed || message == CExtPopupMenuWnd::g_nMsgPopupDrawItem ||
         message == CExtPopupMenuWnd::g_nMsgPopupDrawLeftArea;
}

// A press on a button of a document window that is not the active one activates it first.
void ActivateDocumentWindow(HWND button) {
  CWnd* wnd = CWnd::FromHandlePermanent(button);
  auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, wnd != nullptr ? wnd->GetParentFrame() : nullptr);
  if (child == nullptr) return;
  CMDIFrameWnd* frame = child->GetMDIFrame();
  // Nothing to do when the document window is active already.
  if (frame != nullptr && frame->MDIGetActive() == child) return;
  child->MDIActivate();
}

}  // namespace

void CExtButton::OnMouseMoveMessage() {
  const HWND self = m_hWnd;
  const int part = PartUnderCursor();
  const bool held = (m_nStateFlags & kHeld) != 0;
  // While the button is held, only the part that was pressed counts as inside: moving from the
  // main part to the arrow of a split button lifts the pressed look.
  const bool inside = part != PartNone && (!held || part == m_nPressedPart) &&
                      CExtPopupMenuWnd::CanHotTrackFor(self, ::GetActiveWindow(), true, true, true);
  if (inside) {
    // With the capture the button also hears moves outside its window, which is how it notices
    // that the mouse has left.
    if (::GetCapture() != self) CExtMouseCaptureSink::SetCapture(self);
    // Already hovered: no new animation, repaint or tip for each further move.
    if (m_nStateFlags & kHover) return;
    // The held flag alone is not enough for the pressed look; the left button must really be down
    // at this moment.
    const bool pushed = held && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    AnimatedChange(AnimHover, pushed ? AnimPress : AnimHover, [&] {
      m_nStateFlags |= kHover;
      m_nStateFlags = static_cast<BYTE>(pushed ? (m_nStateFlags | kPushedLook) : (m_nStateFlags & ~kPushedLook));
    });
  } else {
    // A held button keeps the capture, so that it gets the release even outside. ReleaseCapture
    // sends WM_CAPTURECHANGED at once, which leads to the cancel handling, so the window is tested
    // and the pushed flag read after it.
    if (!held && ::GetCapture() == self) ::ReleaseCapture();
    if (!::IsWindow(self)) return;
    const bool wasPushed = (m_nStateFlags & kPushedLook) != 0;
    AnimatedChange(AnimLeave, wasPushed ? AnimRelease : AnimLeave,
                   [&] { m_nStateFlags &= static_cast<BYTE>(~(kHover | kPushedLook)); });
  }
  if (!::IsWindow(self)) return;
  Repaint();
  if (m_nTooltipStyle != 0 && m_bTooltipActive && !m_strTooltipText.IsEmpty() && !CExtPopupMenuWnd::AnyMenuTracked()) {
    RECT window{};
    ::GetWindowRect(self, &window);
    ShowSharedTip(GetSharedTipWindow(), window);
  }
}

void CExtButton::OnLeftButtonPress() {
  // Remembered for the whole press; the moves and the release are measured against it.
  m_nPressedPart = PartUnderCursor();
  if (m_nPressedPart == PartNone) return;
  AnimatedChange(AnimPress, AnimPress, [&] { m_nStateFlags |= kHover | kPushedLook | kHeld; });
  if (::GetCapture() != m_hWnd) CExtMouseCaptureSink::SetCapture(m_hWnd);
  Repaint();
}

void CExtButton::OnLeftButtonUp() {
  const HWND self = m_hWnd;
  // These values are taken before the change below clears the flags and the part they come from.
  const bool pressed = (m_nStateFlags & (kPushedLook | kHeld)) != 0;
  // A click needs the pressed look, the hold and a release over the part pressed. Pressed on the
  // main part and released on the arrow does nothing.
  const bool counts = (m_nStateFlags & (kPushedLook | kHeld)) == (kPushedLook | kHeld) &&
                      PartUnderCursor() == m_nPressedPart;
  const bool arrowPart = (m_nStateFlags & kSplit) != 0 && m_nPressedPart == PartArrow;
  const int kind = pressed ? AnimRelease : AnimLeave;
  AnimatedChange(kind, kind, [&] {
    m_nStateFlags &= static_cast<BYTE>(~(kHover | kPushedLook | kHeld));
    m_nPressedPart = PartNone;
  });
  // Comes after the flags are cleared, because ReleaseCapture leads to a cancel before it returns,
  // and that must find the press already finished.
  if (::GetCapture() == self) ::ReleaseCapture();
  if (!::IsWindow(self)) return;
  Repaint();
  // The click is last, as its handler may destroy the button.
  if (counts && IsButtonEnabled() && ::IsWindowVisible(self)) OnClick(false, arrowPart);
}

void CExtButton::OnCancelModeMessage() {
  const HWND self = m_hWnd;
  // ReleaseCapture brings on another WM_CANCELMODE before it returns. That nested call finds the
  // capture gone and does not release again, so the chain ends there.
  if (::GetCapture() == self) ::ReleaseCapture();
  if (!::IsWindow(self)) return;
  const int kind = (m_nStateFlags & (kPushedLook | kHeld)) ? AnimRelease : AnimLeave;
  // A Space press is dropped here too; the release of the key then finds no kPressedByKeyboard and
  // does not click.
  AnimatedChange(kind, kind,
                 [&] { m_nStateFlags &= static_cast<BYTE>(~(kHover | kPushedLook | kHeld | kPressedByKeyboard)); });
  Repaint();
}

// Owner-drawn buttons arrive here through the parent's WM_DRAWITEM and are painted the same way as
// the others.
void CExtButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr) return;
  PaintBuffered(CDC::FromHandle(lpDrawItemStruct->hDC), 0, 0);
}

LRESULT CExtButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND self = m_hWnd;
  if (message == CExtToolControlBar::g_nMsgContinueTrackMenu) {
    // A non-zero lParam opens the menu with its first item selected.
    TrackDropDownMenu(lParam != 0);
    return 1;
  }
  if (message == CExtControlBar::g_nMsgPutToPopupMenu)
    return PutToPopupMenu(reinterpret_cast<CExtPopupMenuWnd*>(wParam)) ? 1 : 0;
  // The menu's notifications reach the button as the window it was requested for; they are passed
  // to the parent, whose answer is returned.
  if (IsPopupMenuMessage(message)) {
    HWND parent = ::GetParent(self);
    return parent != nullptr ? ::SendMessageW(parent, message, wParam, lParam) : 0;
  }
  switch (message) {
    // Answered here, so the standard button does not act on it.
    case WM_UPDATEUISTATE: return 0;
    case WM_SETTEXT: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      Repaint();
      return result;
    }
    case WM_ENABLE: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      SetAnimationSite(this);
      if (HDC dc = ::GetDC(self)) {
        // Painted straight away with a window DC, not left to the next WM_PAINT, after CButton has
        // taken over the new enabled state.
        PaintBuffered(CDC::FromHandle(dc), 0, 0);
        ::ReleaseDC(self, dc);
      }
      Repaint();
      return result;
    }
    // The check state lives in m_nCheck and the native control is not told of it, so readers must
    // use this message or the member.
    case BM_GETCHECK: return m_nCheck;
    case BM_SETCHECK:
      m_nCheck = static_cast<int>(wParam);
      Repaint();
      return 0;
    case BM_SETSTYLE:
      // Just the type bits are kept; the other style bits in wParam are dropped and the window's
      // style stays as it was.
      m_nButtonType = extcontrols::ButtonTypeOf(static_cast<DWORD>(wParam));
      Repaint();
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Applies to the button's own tooltip as it appears: it is raised to the top without being
      // moved, resized or activated.
      if (GetSharedTipWindow() == nullptr && header != nullptr && header->code == TTN_SHOW &&
          header->hwndFrom == m_wndToolTip.GetSafeHwnd())
        ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    }
    case WM_GETDLGCODE: return extcontrols::ButtonDialogCode(m_nButtonType);
    case BM_SETSTATE: {
      m_nStateFlags2 = static_cast<BYTE>(wParam ? (m_nStateFlags2 | kPushedState) : (m_nStateFlags2 & ~kPushedState));
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      Repaint();
      return result;
    }
    // The second press of a double click is treated as a press of its own, so two quick clicks
    // both count.
    case WM_LBUTTONDBLCLK: {
      m_nStateFlags2 = static_cast<BYTE>(wParam ? (m_nStateFlags2 | kPushedState) : (m_nStateFlags2 & ~kPushedState));
      LRESULT result = 0;
      if (!(m_nStateFlags & kPressedByKeyboard)) {
        result = CButton::WindowProc(message, wParam, lParam);
        if (::IsWindow(self)) OnLeftButtonPress();
      }
      Repaint();
      return result;
    }
    case WM_SIZE: {
      SetAnimationSite(this);
      // The stored pictures were made for the old size, so they are cleared before the new
      // rectangle is set.
      ClearAnimationImages();
      RECT client{};
      ::GetClientRect(self, &client);
      SetAnimationRect(client);
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      Repaint();
      return result;
    }
    case WM_WINDOWPOSCHANGED:
    case BM_CLICK:
    case BM_SETIMAGE: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      Repaint();
      return result;
    }
    case WM_TIMER:
      if (OnAnimationTimer(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_MOUSEMOVE:
      // While a menu of the tool bar is being tracked, moving onto this button opens its menu
      // instead of making it hot.
      if (CExtToolControlBar::g_bMenuTracking &&
          DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(::GetParent(self))) != nullptr) {
        TrackDropDownMenu(false);
        return 0;
      }
      // While Space holds the button the mouse is ignored altogether, the standard handling too.
      if (m_nStateFlags & kPressedByKeyboard) return 0;
      {
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        if (::IsWindow(self)) OnMouseMoveMessage();
        return result;
      }
    case WM_PRINT:
    case WM_PRINTCLIENT:
      PaintBuffered(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), 0, 0);
      return 1;
    case WM_PAINT:
      // These two types are left to CButton, whose handling leads to the owner-draw path.
      if (extcontrols::ButtonTypeOf(GetStyle()) == BS_OWNERDRAW || extcontrols::ButtonTypeOf(GetStyle()) == BS_USERBUTTON)
        break;
      {
        PAINTSTRUCT ps{};
        // BeginPaint also marks the area as valid; without it and EndPaint, WM_PAINT would keep
        // coming.
        HDC dc = ::BeginPaint(self, &ps);
        if (dc != nullptr) PaintBuffered(CDC::FromHandle(dc), 0, 0);
        ::EndPaint(self, &ps);
      }
      return 0;
    // Reports the background as erased. PaintButton fills it off-screen, and erasing here first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_KILLFOCUS: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      if (!::IsWindow(self)) return result;
      ::SendMessageW(self, WM_CANCELMODE, 0, 0);
      m_nStateFlags2 &= static_cast<BYTE>(~kPushedState);
      return result;
    }
    case WM_CAPTURECHANGED: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      // The message may also come while the button holds the capture itself; only a real loss
      // cancels the press.
      if (::IsWindow(self) && ::GetCapture() != self) ::SendMessageW(self, WM_CANCELMODE, 0, 0);
      return result;
    }
    case WM_CANCELMODE: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) OnCancelModeMessage();
      return result;
    }
    case WM_LBUTTONDOWN: {
      if (m_nStateFlags & kPressedByKeyboard) return 0;
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      // Activating the document window can move the focus, and losing it cancels a press, so this
      // is done before the press is recorded.
      if (::IsWindow(self) && IsButtonEnabled()) ActivateDocumentWindow(self);
      if (::IsWindow(self)) OnLeftButtonPress();
      return result;
    }
    case WM_LBUTTONUP:
      // CButton does not see the release: the click is raised by OnLeftButtonUp through OnClick,
      // and the standard button would add its own.
      if (!(m_nStateFlags & kPressedByKeyboard)) OnLeftButtonUp();
      return 0;
    case WM_SETCURSOR:
      if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
      }
      break;
    case WM_ACTIVATEAPP: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      // wParam is zero when another application becomes active; a press left open would otherwise
      // wait for a release that goes elsewhere.
      if (!wParam && ::IsWindow(self)) ::SendMessageW(self, WM_CANCELMODE, 0, 0);
      return result;
    }
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
