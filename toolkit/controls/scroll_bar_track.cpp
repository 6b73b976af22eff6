// The press-tracking loop: a nested modal loop that steps an arrow button or a page area with
// auto-repeat, or drags the thumb, until the press is over.
#include <algorithm>

#include "framework/fwstate.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_bar_parents.h"
#include "toolkit/controls/scroll_bar_rules.h"
#include "toolkit/paint/paint_manager.h"

using ScrollData = CExtPaintManager::PAINTSCROLLBARDATA;

namespace {

// The primary button down, the middle and the secondary buttons up, read from the hardware state
// so that a lost button-up message cannot keep the loop running.
bool ButtonsHeld() {
  // GetAsyncKeyState reports the physical buttons and ignores the swap setting, so the roles are
  // exchanged here.
  const bool swapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
  const int primary = swapped ? VK_RBUTTON : VK_LBUTTON;
  const int secondary = swapped ? VK_LBUTTON : VK_RBUTTON;
  return (::GetAsyncKeyState(primary) & 0x8000) != 0 && (::GetKeyState(VK_MBUTTON) & 0x8000) == 0 &&
         (::GetAsyncKeyState(secondary) & 0x8000) == 0;
}

// The bar lives in a popup menu (the parent chain up to the first window that is not a child).
bool InsidePopupMenu(HWND bar) {
  if (!CExtPopupMenuWnd::AnyMenuTracked()) return false;
  for (HWND w = ::GetParent(bar); w != nullptr; w = ::GetParent(w)) {
    CWnd* wnd = CWnd::FromHandlePermanent(w);
    // Each ancestor is tested before the child-style check ends the walk, so the top-level window
    // itself counts as well.
    if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd))) return true;
    if (!(::GetWindowLongW(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

POINT CursorIn(HWND wnd) {
  POINT pt{};
  ::GetCursorPos(&pt);
  ::ScreenToClient(wnd, &pt);
  return pt;
}

struct Limits {
  int min = 0, maxPos = 0, range = 0;
};

// For 0 to 99 with a page of 10, both the last position and the range are 90. The range is the
// number of positions the thumb can travel, and 0 means there is nothing to scroll.
Limits LimitsOf(const ScrollData& data) {
  const SCROLLINFO& si = data.m_scrollInfo;
  Limits l;
  l.min = si.nMin;
  l.maxPos = si.nMax - static_cast<int>(si.nPage) + 1;
  l.range = si.nMax + 1 - si.nMin - static_cast<int>(si.nPage);
  return l;
}

}  // namespace

// Runs the whole press and returns only when it is over. `press` must carry the point in the bar's
// client coordinates. Since messages are dispatched inside, the bar may be destroyed on the way;
// `self` is therefore kept and tested after calls that can run outside code, before members are
// used again.
void CExtScrollBar::TrackMouse(const MSG& press) {
  HWND self = m_hWnd;
  if (self == nullptr || !::IsWindow(self)) return;
  const POINT pressPoint{GET_X_LPARAM(press.lParam), GET_Y_LPARAM(press.lParam)};
  CExtPopupMenuTipWnd* tip = GetTipWindow();
  ScrollData data(this, false, -1, 0);
  const int part = data.HitTestAndRemember(pressPoint);
  // A press on no part or on a disabled bar starts no loop; the bar is sent WM_CANCELMODE and
  // redrawn.
  if (part == ScrollData::PartNone || !data.m_bEnabled) {
    if (tip) tip->Hide();
    ::SendMessageW(self, WM_CANCELMODE, 0, 0);
    RedrawBar(true);
    return;
  }
  if (!(m_wBarFlags & SBF_POPUP_MODE)) ActivateTopParent();
  if (!::IsWindow(self)) return;
  AnimatedChange(AnimPress, [&] {
    // The hooks are stopped for the length of the loop, which reads the messages itself; the last
    // line starts them again.
    if (IsHookCaptureMode()) StopSpying(kAll);
    m_nCurrentPart = part;
    m_nStateFlags |= STATE_PRESSED | STATE_HOVER;
    m_nStateFlags &= ~STATE_PRESSED_OUTSIDE;
  });
  RedrawBar(true);
  UpdatePartTip(tip, part, true);

  // Stays set until after the final position has been applied; m_nTrackPos is put back to -1
  // together with it.
  m_nStateFlags |= STATE_TRACKING_POS;
  const int startPos = data.m_scrollInfo.nPos;
  int running = startPos;
  m_nTrackPos = startPos;
  RECT partRect = data.GetPartRect(part);
  const bool horizontal = data.m_bHorzBar;
  const bool skipPositions = extcontrols::ParentUsesVirtualRange(*this, horizontal);
  // Turned off only when a parent with a virtual range has already been sent line or page codes
  // for the steps.
  bool applyAtEnd = true;

  // Stays 0 for the thumb, which also keeps the repeat timers from starting.
  int step = 0;
  if (part == ScrollData::PartLineUp || part == ScrollData::PartLineDown) {
    step = extcontrols::ParentLineStep(*this, horizontal, part == ScrollData::PartLineDown ? 1 : -1);
    if (step < 1) step = GetLineStep();
  } else if (part == ScrollData::PartPageUp || part == ScrollData::PartPageDown) {
    // A scrollable parent decides its own page step; otherwise the page size of the scroll
    // information is used. Either one falls back to the line step when below 1.
    step = extcontrols::ParentPlacesThumb(*this)
               ? extcontrols::ParentPageStep(*this, horizontal, part == ScrollData::PartPageDown ? 1 : -1)
               : static_cast<int>(data.m_scrollInfo.nPage);
    if (step < 1) step = GetLineStep();
  }
  const int direction = (part == ScrollData::PartLineUp || part == ScrollData::PartPageUp) ? -1 : 1;
  const bool insideMenu = InsidePopupMenu(self);
  Limits limits = LimitsOf(data);
  // A page of 30 over a range of 20 is cut to 20; an empty range gives 0 and thus no repeats.
  if (step != 0) step = std::min(step, std::max(limits.range, 0));
  // Whether the repeat timers may run: a range that shrinks during the press cuts the step
  // later, but the timers already set must still go at the end.
  const bool repeats = step != 0;
  auto trackLength = [&] {
    const RECT& t = data.m_rcTrack;
    return horizontal ? t.right - t.left : t.bottom - t.top;
  };
  auto thumbLength = [&] {
    const RECT& t = data.m_rcThumb;
    return horizontal ? t.right - t.left : t.bottom - t.top;
  };

  // Re-reads the information after a step or a drag and shows the pressed part as pressed only
  // while the point is on it.
  auto refresh = [&](POINT pt) {
    data = ScrollData(this, false, -1, 0);
    limits = LimitsOf(data);
    // The step is only ever cut during a press, so it does not grow back if the range does.
    if (step != 0) step = std::min(step, std::max(limits.range, 0));
    const bool outside = data.HitTest(pt) != part;
    partRect = data.GetPartRect(part);
    // Animates and redraws only when the state flips, not on each move.
    if (outside != ((m_nStateFlags & STATE_PRESSED_OUTSIDE) != 0)) {
      AnimatedChange(AnimRelease, [&] {
        if (outside) m_nStateFlags |= STATE_PRESSED_OUTSIDE;
        else m_nStateFlags &= ~STATE_PRESSED_OUTSIDE;
      });
      RedrawBar(true);
    }
  };
  auto notifyParent = [&](int code) {
    HWND parent = ::GetParent(self);
    if (parent != nullptr)
      ::SendMessageW(parent, horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(self));
  };

  // One auto-repeat step at the cursor; pauses where the point left the part or the thumb has
  // reached it.
  auto stepOnce = [&] {
    const POINT pt = CursorIn(self);
    bool pause = !::PtInRect(&partRect, pt);
    if (!pause && (part == ScrollData::PartPageUp || part == ScrollData::PartPageDown)) {
      // Measured afresh because the last step may have moved the thumb under the pointer. Paging
      // up stops once the thumb's near edge is at or before the cursor, paging down once its far
      // edge is at or past it.
      ScrollData fresh(this, false, -1, 0);
      const RECT area = fresh.GetPartRect(part);
      const RECT& thumb = fresh.m_rcThumb;
      const int at = horizontal ? pt.x : pt.y;
      const bool reached = part == ScrollData::PartPageUp ? at >= (horizontal ? thumb.left : thumb.top)
                                                          : at <= (horizontal ? thumb.right : thumb.bottom);
      pause = fresh.HitTest(pt) != part || !::PtInRect(&area, pt) || reached;
    }
    if (pause) {
      // Only the first pause invalidates the bar. The repeat timer keeps running, so stepping goes
      // on when the pointer returns to the part.
      if (!(m_nStateFlags & STATE_PRESSED_OUTSIDE)) {
        m_nStateFlags |= STATE_PRESSED_OUTSIDE;
        ::InvalidateRect(self, nullptr, TRUE);
      }
      if (tip) tip->Hide();
      return;
    }
    // From 85 with a step of 10 and a last position of 90 the result is 90. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    running = std::clamp(running + direction * step, limits.min, std::max(limits.min, limits.maxPos));
    if (m_bNotifyUnchanged || running != GetBarPosition(true)) {
      if (::GetParent(self) != nullptr) {
        if (m_wBarFlags & SBF_NOTIFY_LINE_PAGE) {
          const bool line = part == ScrollData::PartLineUp || part == ScrollData::PartLineDown;
          notifyParent(line ? (direction < 0 ? SB_LINEUP : SB_LINEDOWN) : (direction < 0 ? SB_PAGEUP : SB_PAGEDOWN));
          if (!::IsWindow(self)) return;
        }
        // For a virtual range no position is set during the press. If the parent was sent line or
        // page codes, the final position is dropped too, as those codes have already reported the
        // movement.
        if (skipPositions) applyAtEnd = !(m_wBarFlags & SBF_NOTIFY_LINE_PAGE);
        else SetBarPosition(running, true, true, true);
      }
      if (!::IsWindow(self)) return;
      UpdatePartTip(tip, part, true);
    }
    refresh(pt);
  };

  CaptureMouse();
  // The first step is posted as a timer message so that it takes the same path as the repeats: one
  // step at once, the next after 400 ms, then one every 100 ms.
  if (repeats) ::PostMessageW(self, WM_TIMER, TIMER_FIRST_STEP, 0);

  while (::IsWindow(self)) {
    MSG msg{};
    // The message is only looked at and stays queued. Each branch that continues the loop must
    // therefore remove or pump it, or the same message would be found again; one that stops the
    // loop is left for the outer loop.
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!::IsWindow(self)) break;
      ::WaitMessage();
      continue;
    }
    bool stop = false, moved = false, handled = false;
    POINT point{};
    const bool held = ButtonsHeld();
    // A menu that opens during the press ends it, unless the bar itself lives in a menu.
    const bool menuAllows = insideMenu || !CExtPopupMenuWnd::AnyMenuTracked();
    switch (msg.message) {
      case WM_MOUSEMOVE:
        if (part == ScrollData::PartThumb) {
          if (held && menuAllows) {
            ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
            // The current cursor position is used instead of the message's, so the thumb follows
            // the pointer even when moves have queued up.
            point = CursorIn(self);
            moved = true;
          } else {
            stop = true;
          }
          break;
        }
        if (step == 0) break;
        // A move over an arrow or a page area shares the check that the button is still held, then
        // leaves at the id test, since it is no timer message.
        [[fallthrough]];
      case WM_TIMER: {
        if (!held || !menuAllows) {
          stop = true;
          break;
        }
        const UINT id = static_cast<UINT>(msg.wParam);
        if (msg.message != WM_TIMER || msg.hwnd != self || id < TIMER_FIRST_STEP || id > TIMER_REPEAT) break;
        if (id == TIMER_FIRST_STEP) {
          ::SetTimer(self, TIMER_DELAY, 400, nullptr);
        } else if (id == TIMER_DELAY) {
          ::KillTimer(self, TIMER_DELAY);
          // Waiting paint messages are handled before the fast repeats begin. That can run other
          // code, hence the window test after it.
          CExtPaintManager::FlushPaintMessages(true, true, true);
          if (!::IsWindow(self)) break;
          ::SetTimer(self, TIMER_REPEAT, 100, nullptr);
        }
        ::PeekMessageW(&msg, self, WM_TIMER, WM_TIMER, PM_REMOVE);
        stepOnce();
        // The timer message was removed above, so pumping must be skipped for this round.
        handled = true;
        break;
      }
      case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; the bar taking it itself does not end
        // the press.
        if (reinterpret_cast<HWND>(msg.lParam) != self) stop = true;
        break;
      case WM_ACTIVATEAPP:
      case WM_CANCELMODE:
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK: stop = true; break;
      default:
        if (!held || !menuAllows) stop = true;
        break;
    }
    if (!::IsWindow(self) || stop || limits.range == 0) break;
    if (moved) {
      // Measured from the press point and not from the last move, so rounding does not add up and
      // returning to that point restores the starting position.
      const int delta = horizontal ? point.x - pressPoint.x : point.y - pressPoint.y;
      const auto pos = extcontrols::DragPosition(startPos, delta, trackLength() - thumbLength(), limits.range,
                                                 limits.min, limits.maxPos);
      if (!pos) break;
      running = *pos;
      if (!skipPositions) {
        if (m_bNotifyUnchanged || running != GetBarPosition(true)) {
          SetBarPosition(running, true, true, true);
          if (!::IsWindow(self)) break;
          UpdatePartTip(tip, part, true);
        }
        applyAtEnd = true;
      }
      refresh(point);
      partRect = data.m_rcThumb;
      continue;
    }
    if (handled) continue;
    // In popup mode leftover timer and mouse messages are dropped without being dispatched, so no
    // window acts on them during the press.
    if ((m_wBarFlags & SBF_POPUP_MODE) &&
        (msg.message == WM_TIMER || (msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONDBLCLK))) {
      ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
      continue;
    }
    if (!extcontrols::PumpOneMessage()) break;
  }

  if (!::IsWindow(self)) return;
  // Tests `repeats` and not `step`, which may have been cut to 0 after the timers were set.
  if (repeats) {
    ::KillTimer(self, TIMER_DELAY);
    ::KillTimer(self, TIMER_REPEAT);
  }
  // An animation lock held by a caller is left as it is; only a lock taken here is released below.
  const bool wasLocked = IsAnimationLocked();
  if (!wasLocked) {
    AnimationLock();
    if (GetAnimationImage(true).IsBlank()) BeginAnimationOnSite(false, AnimRelease);
  }
  // Applied while the tracking flag is still set, with false where the running steps pass true.
  if (applyAtEnd) SetBarPosition(running, false, true, true);
  if (!::IsWindow(self)) return;
  m_nStateFlags &= ~(STATE_PRESSED | STATE_PRESSED_OUTSIDE | STATE_HOVER);
  m_nCurrentPart = -1;
  int lastHit = -1;
  if (!wasLocked) {
    // Hit-tested after the final position is set, because the thumb may now lie elsewhere under
    // the cursor.
    ScrollData now(this, false, -1, 0);
    lastHit = now.HitTest(CursorIn(self));
    m_nCurrentPart = lastHit;
    BeginAnimationOnSite(true, AnimRelease);
    AnimationUnlock();
  }
  RedrawBar(true);
  m_nStateFlags &= ~STATE_TRACKING_POS;
  m_nTrackPos = -1;
  ReleaseMouse();
  UpdatePartTip(tip, lastHit, false);
  // Sent last, after the state is reset and the mouse released, so the parent finds the bar at
  // rest. The parent may destroy the bar here, so the window is tested before spying resumes.
  notifyParent(SB_ENDSCROLL);
  if (::IsWindow(self) && IsHookCaptureMode()) StartSpying(kHookCaptureSpyMask, true);
}
