// Part tips of the scroll bar (through the tip window the popup-menu site shares) and
// hook-capture mode, where thread hooks stand in for the mouse capture of a bar living in a
// popup window that must keep the capture itself.
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/paint_manager.h"

using ScrollData = CExtPaintManager::PAINTSCROLLBARDATA;

namespace {

// Tips during a press need a second flag on top of the general one.
bool TipsAllowed(WORD flags, bool tracking) {
  if (!(flags & CExtScrollBar::SBF_TIPS)) return false;
  return !tracking || (flags & CExtScrollBar::SBF_TIPS_WHILE_TRACKING);
}

}  // namespace

// Gives the part's rectangle on the screen and its text. True does not promise a text: an unset
// tip comes back empty, and UpdatePartTip tests for that.
bool CExtScrollBar::GetPartTip(CExtPopupMenuTipWnd* /*tip*/, int part, bool tracking, RECT& screenRect,
                               CString& text) {
  text.Empty();
  if (!TipsAllowed(m_wBarFlags, tracking) || m_hWnd == nullptr) return false;
  ScrollData data(this, tracking, part, 0);
  // The order must follow the part numbers, since the text is picked with `part - 1`. The range
  // check below has to stay ahead of that index.
  const CString* texts[] = {&m_strTipLineUp, &m_strTipLineDown, &m_strTipThumb, &m_strTipPageUp, &m_strTipPageDown};
  if (part < ScrollData::PartLineUp || part > ScrollData::PartPageDown) return false;
  screenRect = data.GetPartRect(part);
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&screenRect), 2);
  text = *texts[part - 1];
  return true;
}

void CExtScrollBar::ShowPartTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect, const CString& text,
                                bool tracking) {
  if (tip == nullptr) return;
  if (!TipsAllowed(m_wBarFlags, tracking)) {
    tip->Hide();
    return;
  }
  // A visible tip with the same target and text is left alone, so repeated steps on one part do
  // not show it anew each time.
  if (tip->GetSafeHwnd() != nullptr && ::IsWindowVisible(tip->GetSafeHwnd()) &&
      ::EqualRect(&tip->GetTarget(), &screenRect) && tip->GetText() == text)
    return;
  // The bar at the bottom edge gets its tip above; the other orientations get it below.
  tip->SetShape(m_nOrientation == 1 ? CExtPopupMenuTipWnd::kShapeAbove : CExtPopupMenuTipWnd::kShapeBelow);
  tip->SetText(text);
  tip->ShowAt(this, &screenRect, tracking, nullptr);
  if (tracking) CExtPaintManager::FlushPaintMessages(true, true, true);
}

// Hides the tip whenever there is nothing to show, including a part outside the tipped ones.
// TrackMouse relies on this when it passes -1 after a press that ended off the bar.
void CExtScrollBar::UpdatePartTip(CExtPopupMenuTipWnd* tip, int part, bool tracking) {
  if (tip == nullptr) return;
  if (!TipsAllowed(m_wBarFlags, tracking)) {
    tip->Hide();
    return;
  }
  RECT screenRect{};
  CString text;
  if (GetPartTip(tip, part, tracking, screenRect, text) && !text.IsEmpty()) ShowPartTip(tip, screenRect, text, tracking);
  else tip->Hide();
}

// ---- hook-capture mode ----

namespace {

// Both flags must be set, hence the comparison with the whole mask. A hidden or disabled bar takes
// no part in hook capture.
bool SpyActive(CExtScrollBar& bar, HWND eventWindow) {
  HWND self = bar.GetSafeHwnd();
  const WORD needed = CExtScrollBar::SBF_HOOK_CAPTURE | CExtScrollBar::SBF_SKINNED;
  return (bar.m_wBarFlags & needed) == needed && self != nullptr && ::IsWindowVisible(self) &&
         ::IsWindowEnabled(self) && eventWindow != nullptr;
}

// Fetches the current window procedure on each call, so a subclass put on the bar sees the message
// too. CallWindowProc is needed because the value returned may be a handle rather than a plain
// function address. `pt` must be in the bar's client coordinates.
LRESULT CallBar(HWND bar, UINT message, WPARAM wParam, POINT pt) {
  auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(bar, GWLP_WNDPROC));
  return ::CallWindowProcW(proc, bar, message, wParam, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

// Takes only timer messages of the bar's own window; the answer tells whether the animation used
// the timer.
bool CExtScrollBar::FilterMessageSecond(MSG& msg) {
  if (!SpyActive(*this, msg.hwnd)) return false;
  if (msg.message != WM_TIMER || msg.hwnd != m_hWnd) return false;
  return OnAnimationTimer(static_cast<UINT>(msg.wParam));
}

// The event's point, which the spy's records carry in the receiving window's client coordinates
// (on the screen for non-client messages), on the screen and in the bar's client coordinates.
static POINT EventInBar(HWND bar, const MSG& msg, POINT& screen) {
  screen = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // Client messages carry a point relative to their receiver and are converted; the non-client
  // range already holds screen coordinates.
  if (msg.message < WM_NCMOUSEMOVE || msg.message > WM_NCMBUTTONDBLCLK) ::ClientToScreen(msg.hwnd, &screen);
  POINT client = screen;
  ::ScreenToClient(bar, &client);
  return client;
}

bool CExtScrollBar::OnMouseMoveMessage(MSG& msg) {
  if (!SpyActive(*this, msg.hwnd)) return false;
  if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) return false;
  HWND self = m_hWnd;
  POINT screen{};
  const POINT client = EventInBar(self, msg, screen);
  // Capture starts as soon as the pointer is over the bar, before the test below reads the
  // captured flag.
  if (::WindowFromPoint(screen) == self) CaptureMouse();
  // A move received by another window is passed on only while the bar holds the hook capture, so
  // that it can notice the pointer leaving.
  if (msg.hwnd != self && !(m_wBarFlags & SBF_HOOK_CAPTURED)) return false;
  // For a non-client move wParam is a hit-test code and not the key state, so 0 is passed in its
  // place.
  CallBar(self, WM_MOUSEMOVE, msg.message == WM_NCMOUSEMOVE ? 0 : msg.wParam, client);
  return true;
}

bool CExtScrollBar::OnMouseClickMessage(MSG& msg) {
  if (!SpyActive(*this, msg.hwnd)) return false;
  UINT message = msg.message;
  WPARAM wParam = msg.wParam;
  if (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) {
    // The non-client and client button messages run in the same order, so one offset maps them:
    // WM_NCRBUTTONUP (0xA5) becomes WM_RBUTTONUP (0x205).
    message = message - WM_NCLBUTTONDOWN + WM_LBUTTONDOWN;
    wParam = 0;
  } else if (message < WM_LBUTTONDOWN || message > WM_MBUTTONDBLCLK) {
    return false;
  }
  HWND self = m_hWnd;
  POINT screen{};
  const POINT client = EventInBar(self, msg, screen);
  // Unlike moves, clicks outside the bar are left to their window even while the bar is captured.
  if (::WindowFromPoint(screen) != self) return false;
  // Set before the call, because the bar's handling of the click may run long or destroy the bar;
  // no member is touched after it.
  m_wBarFlags |= SBF_HOOK_CAPTURED;
  CallBar(self, message, wParam, client);
  return true;
}
