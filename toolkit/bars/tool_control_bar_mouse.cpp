// The tool bar's mouse: which button lies under a point, hover with its polling timer and the
// shared tip window, presses that capture the mouse until the release runs the command,
// double and right clicks, and giving everything up on cancel mode or a lost capture.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

// Tracks three button indexes, hovered, captured and menu-open, and moves them in step with the
// mouse. Moves go to UpdateHover, which sets the hover flags, notifies the buttons and starts a
// timer that notices a pointer leaving without a message. A press captures the mouse and its
// release clicks the button, if the pointer is still on it. Button callbacks can destroy the bar
// or change its buttons, so handlers copy the window handle first and afterwards check the handle
// and look the button up again. While one of these tracking bits is set, presses and moves belong
// to the base class.
constexpr BYTE kTrackingBits = CExtControlBar::TrackRowResizing | CExtControlBar::TrackInRowResizing |
                               CExtControlBar::TrackDragging;

// Takes a handle rather than the bar, so it can be asked after a callback that may have destroyed
// the bar object.
bool Alive(HWND hWnd) { return hWnd != nullptr && ::IsWindow(hWnd); }

POINT CenterOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

bool IsMdiRightButton(const CExtBarButton* button) { return extpaint::IsSourceKindOf(button, "CExtBarMdiRightButton"); }

}  // namespace

// ---- hit tests ----

int CExtToolControlBar::HitTestButtonEx(POINT client, DWORD required, DWORD excluded, bool nearest) {
  // Returns the button under the point, or with nearest set the closest one when none is hit.
  // Styles must contain all required bits and none of the excluded ones; -1 means that no button
  // qualifies.
  if (!Alive(m_hWnd)) return -1;
  // Under capture the bar also gets points that lie over other windows. Such a point hits nothing,
  // even if a window in front covers a button there.
  if (!nearest && ::GetCapture() == m_hWnd) {
    POINT screen = client;
    ::ClientToScreen(m_hWnd, &screen);
    if (::WindowFromPoint(screen) != m_hWnd) return -1;
  }
  const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || IsFloating();
  int nearestPreferred = -1, nearestAny = -1;
  double bestPreferred = 0, bestAny = 0;
  for (int i = 0; i < GetButtonsCount(); ++i) {
    CExtBarButton* button = m_buttons[i];
    const DWORD style = button->GetStyle();
    if (!button->IsVisible() || !IsButtonInLayout(i) || (style & required) != required || (style & excluded) != 0)
      continue;
    const RECT& rect = button->GetRect();
    if (::PtInRect(&rect, client)) return i;
    if (!nearest) continue;
    const POINT centre = CenterOf(rect);
    const double dx = client.x - centre.x, dy = client.y - centre.y;
    const double distance = std::floor(std::sqrt(dx * dx + dy * dy));
    const bool across = horizontal ? (client.y >= rect.top && client.y <= rect.bottom)
                                   : (client.x >= rect.left && client.x <= rect.right);
    // Buttons in the pointer's own row, or column on a vertical bar, beat closer ones elsewhere.
    // At (60, 10) a button in that row centred at (100, 10), 40 away, wins over one in the next
    // row centred at (60, 33), 23 away. Equal distances keep the earlier button.
    if (across && (nearestPreferred < 0 || distance < bestPreferred)) {
      nearestPreferred = i;
      bestPreferred = distance;
    }
    if (nearestAny < 0 || distance < bestAny) {
      nearestAny = i;
      bestAny = distance;
    }
  }
  return nearestPreferred >= 0 ? nearestPreferred : nearestAny;
}

bool CExtToolControlBar::IsOverMenuOpenButton(POINT screen) const {
  CExtBarButton* button = GetButton(m_nMenuOpenIndex);
  if (button == nullptr || !Alive(m_hWnd)) return false;
  POINT client = screen;
  ::ScreenToClient(m_hWnd, &client);
  const RECT& rect = button->GetRect();
  return ::PtInRect(&rect, client) != FALSE;
}

bool CExtToolControlBar::ResolveBarPoint(POINT& point) {
  // A negative coordinate asks for the live cursor position, which is why callers pass (-1, -1). A
  // captured point left of or above the bar is replaced in the same way. If the cursor cannot be
  // read, the point is moved far outside the buttons.
  if (point.x >= 0 && point.y >= 0) return true;
  POINT cursor{};
  if (!Alive(m_hWnd) || !::GetCursorPos(&cursor)) {
    point = POINT{32767, 32767};
    return false;
  }
  ::ScreenToClient(m_hWnd, &cursor);
  point = cursor;
  return true;
}

// ---- hover ----

bool CExtToolControlBar::EnterHover(CExtBarButton* button, POINT point) {
  // While a button menu is open, the MDI right button and disabled buttons are not entered.
  if (g_bMenuTracking && (IsMdiRightButton(button) || button->IsDisabled())) return true;
  // A false result means that the bar's window died in OnHover, and callers must return without
  // touching members. The hover button is fetched afresh below, because the callback may have
  // changed the buttons.
  HWND self = m_hWnd;
  m_ptLastHover = point;
  bool handled = false;
  button->OnHover(point, true, &handled);
  if (!Alive(self)) return false;
  if (CExtBarButton* still = GetButton(m_nHoverIndex)) still->Redraw(false);
  return true;
}

bool CExtToolControlBar::UpdateHover(POINT point, bool updateNow) {
  HWND self = m_hWnd;
  if (!Alive(self)) return false;
  ResolveBarPoint(point);
  int candidate = -1;
  for (int i = 0; i < GetButtonsCount(); ++i) {
    CExtBarButton* button = m_buttons[i];
    if (!button->IsVisible() || (button->GetStyle() & TBBS_HIDDEN)) continue;
    const RECT& rect = button->GetRect();
    const bool out = (button->IsDisabled() && !button->IsShownByBar()) || button->IsSeparator() ||
                     !::PtInRect(&rect, point);
    if (out) {
      if (button->IsHover()) {
        button->SetHover(false);
        InvalidateButton(i);
      }
      continue;
    }
    // Several rectangles can contain the point when a button has children. A childless button
    // replaces an earlier candidate, while one with children counts only if nothing was found
    // before it, so the inner button gets the hover.
    if (button->ChildCount() == 0 || candidate < 0) candidate = i;
    if (!button->IsHover()) {
      button->SetHover(true);
      InvalidateButton(i);
    }
  }
  CExtBarButton* previous = GetButton(m_nHoverIndex);
  // The drop-down part is tested on the button hovered so far, so moving between the two parts of
  // one button also counts as a change.
  const bool dropHot = previous != nullptr && previous->IsSeparatedDropDown() &&
                       previous->GetDropDownRect().PtInRect(point);
  const bool wasDropHot = (m_barFlags & kBarDropDownHot) != 0;
  bool changed = false, skipMove = false;
  if (candidate != m_nHoverIndex || dropHot != wasDropHot) {
    changed = true;
    const bool hoverMoved = candidate != m_nHoverIndex;
    PutBarFlag(kBarDropDownHot, dropHot);
    bool handled = false;
    if (previous != nullptr && hoverMoved) {
      previous->OnHover(point, false, &handled);
      // Leaving the old button runs its code, so the window is checked before any member is
      // written.
      if (!Alive(self)) return true;
    }
    m_nHoverIndex = candidate;
    if (CExtBarButton* button = GetButton(candidate)) {
      // Only a fresh hover at the last entered point skips the move; a drop-down-hot change there
      // still reaches the button.
      if (point.x == m_ptLastHover.x && point.y == m_ptLastHover.y) skipMove = hoverMoved;
      else if (!EnterHover(button, point)) return true;
    }
  } else if (CExtBarButton* button = GetButton(m_nHoverIndex); button != nullptr && IsMdiRightButton(button)) {
    // Its parts share one button: moving between them is an enter of the next part.
    if (!EnterHover(button, point)) return true;
  }
  if (!skipMove) {
    if (CExtBarButton* button = GetButton(m_nHoverIndex)) {
      bool handled = false;
      button->OnHoverMove(point, &handled);
      m_ptLastHover = point;
    }
  }
  if (changed && updateNow) UpdateWindow();
  POINT screen = point;
  ::ClientToScreen(self, &screen);
  // Once the pointer is over another window, the bar lets go of a capture it still holds, so that
  // window can receive the mouse.
  if (::WindowFromPoint(screen) != self && ::GetCapture() == self) CExtMouseCaptureSink::ReleaseCapture();
  // The callbacks may have removed buttons, so the candidate is kept only if it still names one.
  // The timer runs only while something is hovered.
  m_nHoverIndex = GetButton(candidate) != nullptr ? candidate : -1;
  if (m_nHoverIndex >= 0) SetTimer(kHoverTimerId, kHoverTimerPeriod, nullptr);
  return changed;
}

void CExtToolControlBar::OnHoverTimer() {
  CExtBarButton* hovered = GetButton(m_nHoverIndex);
  // A hover left behind on another button.
  for (int i = 0; i < GetButtonsCount(); ++i) {
    CExtBarButton* button = m_buttons[i];
    if (!button->IsVisible() || (button->GetStyle() & TBBS_HIDDEN) || !button->IsHover()) continue;
    // An ancestor of the hovered button is rightly flagged too, since UpdateHover marks every
    // button under the pointer.
    if (i == m_nHoverIndex || (hovered != nullptr && button->IsAncestorOf(hovered, false))) continue;
    button->SetHover(false);
    InvalidateButton(i);
    KillTimer(kHoverTimerId);
    return;
  }
  // Keep polling while the pointer stays on the hovered button.
  POINT cursor{};
  const bool cursorKnown = ::GetCursorPos(&cursor) != FALSE;
  if (hovered != nullptr && cursorKnown &&
      CExtPopupMenuWnd::CanHotTrackFor(m_hWnd, ::GetActiveWindow(), true, true, true) &&
      ::WindowFromPoint(cursor) == m_hWnd && (m_pDockSite == nullptr || m_pDockSite->IsWindowEnabled())) {
    POINT client = cursor;
    ScreenToClient(&client);
    // The timer keeps running while the same button stays under the pointer. Otherwise it is
    // stopped before UpdateHover, which starts it again if another button is found; stopping it
    // afterwards would end that new polling.
    if (HitTestButton(client) == m_nHoverIndex) return;
    KillTimer(kHoverTimerId);
    if (!CExtPopupMenuWnd::AnyMenuTracked()) UpdateHover(client, false);
    return;
  }
  // The pointer left without a mouse message.
  UpdateHover(POINT{32767, 32767}, false);
  KillTimer(kHoverTimerId);
  CExtPopupMenuTipWnd* tip = GetTipWindow();
  // The tip window is shared, so it is hidden only if this bar is its owner.
  if (tip != nullptr && tip->GetOwnerWnd() == m_hWnd) tip->Hide();
  CWnd::CancelToolTips();
}

bool CExtToolControlBar::ShowHoverTip() {
  CExtPopupMenuTipWnd* tip = GetTipWindow();
  CExtBarButton* button = GetButton(m_nHoverIndex);
  if (tip == nullptr || button == nullptr || (m_barFlags & kBarDropDownHot)) return false;
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) return false;
  ScreenToClient(&cursor);
  TOOLINFO info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hinst = AfxGetInstanceHandle();
  const INT_PTR hit = button->OnToolHitTest(cursor, &info);
  // The text-callback marker is a constant and not an allocated string, so it must be neither
  // shown nor freed. Any other text is freed below, once the tip has been shown.
  const bool ownText = info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW;
  bool changed = false;
  if (hit > 0 && ownText && info.lpszText[0] != L'\0') {
    CRect rect(info.rect);
    ClientToScreen(&rect);
    // Whoever showed the tip last (a caption button of this bar, another bar), it now moves here.
    const bool shown = tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible();
    // True only when a visible tip moves to another target; showing it for the first time does not
    // count as a change.
    changed = shown && !::EqualRect(&rect, &tip->GetTarget());
    ShowBarTip(tip, rect, info.lpszText, 0, 0);
  }
  if (ownText) std::free(info.lpszText);
  return changed;
}

bool CExtToolControlBar::ProcessMouseMove(UINT flags, CPoint client) {
  // While a menu is tracked that is not a button menu of a bar, the move is reported as handled
  // and the hover stays as it is.
  if (CExtPopupMenuWnd::AnyMenuTracked() && !g_bMenuTracking) return true;
  if (m_nTrackingFlags & kTrackingBits) return CExtControlBar::ProcessMouseMove(flags, client);
  HWND self = m_hWnd;
  // A pressed button shows pressed while the pointer is over it.
  if (CExtBarButton* button = GetButton(m_nCapturedIndex)) {
    DWORD style = button->GetStyle();
    const bool over = HitTestButton(client) == m_nCapturedIndex;
    const int index = m_nCapturedIndex;
    if (::GetCapture() == self) {
      if (over) style |= TBBS_PRESSED;
    } else {
      if (!over) style &= ~static_cast<DWORD>(TBBS_PRESSED);
      m_nCapturedIndex = -1;
    }
    SetButtonStyle(index, style);
    UpdateWindow();
    return true;
  }
  // The live cursor position is used instead of the message's point, which may be out of date by
  // now.
  bool changed = UpdateHover(POINT{-1, -1}, true);
  if (!Alive(self)) return true;
  POINT cursor{};
  // Capture is dropped when nothing hovered, pressed or opened needs it and the pointer is over
  // the bar itself.
  if (::GetCapture() == self && m_nHoverIndex < 0 && m_nCapturedIndex < 0 && m_nMenuOpenIndex < 0 &&
      ::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == self)
    CExtMouseCaptureSink::ReleaseCapture();
  if (!CExtPopupMenuWnd::AnyMenuTracked() && ShowHoverTip()) changed = true;
  if (changed) return true;
  return CExtControlBar::ProcessMouseMove(flags, client);
}

// ---- presses ----

void CExtToolControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_nTrackingFlags & kTrackingBits) {
    CExtControlBar::OnLButtonDown(nFlags, point);
    return;
  }
  HWND self = m_hWnd;
  ActivateBarFrame();
  if (!Alive(self)) return;
  m_nCapturedIndex = HitTestButton(point);
  if (m_nCapturedIndex >= 0) {
    const int index = m_nCapturedIndex;
    // The command state is refreshed first, so the disabled test below judges the present state
    // and not that of the last idle update.
    UpdateButtonCmdUI(index);
    if (!Alive(self)) return;
    CExtBarButton* button = GetButton(index);
    if (button != nullptr && index != m_nMenuOpenIndex &&
        (!button->IsDisabled() || button->CanTrackMenuWhileDisabled())) {
      button->ModifyStyle(TBBS_PRESSED, 0);
      button->SetMenuOpenMark();
      InvalidateButton(index);
      // The child window is fetched before the click, because the button may no longer exist
      // afterwards.
      CWnd* child = button->GetChildWindow();
      button->OnClick(point, true);
      if (!Alive(self)) return;
      const bool childHidden = child == nullptr || (child->GetSafeHwnd() != nullptr && !child->IsWindowVisible());
      // FindButtonIndex looks for the pointer in the bar, which confirms that the button is still
      // in place before the press goes on. Capture is skipped if the click opened a menu or the
      // button's child window is visible.
      if (!g_bMenuTracking && childHidden && FindButtonIndex(button) == index) {
        CExtMouseCaptureSink::SetCapture(self);
        // Written again because the click may have led through OnCancelMode, which resets the
        // index to -1.
        m_nCapturedIndex = index;
        return;
      }
    }
    m_nCapturedIndex = -1;
    return;
  }
  POINT screen = point;
  ::ClientToScreen(self, &screen);
  // The press hit no button and lies over another window, so it only ends the bar's current mode.
  // A press on the bar's bare area goes to the base class.
  if (::WindowFromPoint(screen) != self) {
    SendMessage(WM_CANCELMODE);
    return;
  }
  CExtControlBar::OnLButtonDown(nFlags, point);
}

void CExtToolControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if ((m_nCapturedIndex < 0 && m_nHoverIndex < 0) || (m_nTrackingFlags & kTrackingBits)) {
    CExtControlBar::OnLButtonUp(nFlags, point);
    return;
  }
  HWND self = m_hWnd;
  POINT resolved = point;
  ResolveBarPoint(resolved);
  const int index = m_nCapturedIndex;
  CExtBarButton* button = GetButton(index);
  if (button != nullptr) {
    if (button->HasMenuOpenMark()) {
      button->ClearMenuOpenMark();
      InvalidateButton(index);
    }
    // Cleared before the capture is released: the capture change can send WM_CANCELMODE, and
    // OnCancelMode must not find this button still captured.
    m_nCapturedIndex = -1;
    const bool over = HitTestButton(resolved) == index;
    DWORD newStyle = button->GetStyle() & ~static_cast<DWORD>(TBBS_PRESSED);
    if (over) {
      UpdateButtonCmdUI(index);
      if (!Alive(self)) return;
      // The update may have removed or moved the button: it is not touched again then.
      if (FindButtonIndex(button) == index && !button->IsDisabled() && (newStyle & TBBS_CHECKBOX)) {
        // A click settles a check box: the indeterminate bit goes and the checked bit flips, so an
        // indeterminate, unchecked box becomes checked. The result is held in newStyle and written
        // after the command has run.
        newStyle &= ~static_cast<DWORD>(TBBS_INDETERMINATE);
        newStyle ^= TBBS_CHECKED;
      }
    }
    // Capture ends before the click runs, so a window or menu opened by the command does not start
    // with the mouse held by the bar.
    if (::GetCapture() == self) CExtMouseCaptureSink::ReleaseCapture();
    if (over) {
      if (FindButtonIndex(button) != index) {
        UpdateHover(POINT{-1, -1}, false);
        return;
      }
      // This call runs the command, which may close the bar or rebuild its buttons; the button is
      // touched again only if it is still at the same index.
      button->OnClick(resolved, false);
      if (!Alive(self) || FindButtonIndex(button) != index) return;
    }
    InvalidateButton(index);
    if (!g_bMenuTracking) {
      SetButtonStyle(index, newStyle);
      // The command may have changed its own state, so the update handler has the last word over
      // the style just written.
      UpdateButtonCmdUI(index);
      if (!Alive(self)) return;
    }
  }
  UpdateHover(POINT{-1, -1}, false);
}

void CExtToolControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_nTrackingFlags & kTrackingBits) {
    CExtControlBar::OnLButtonDblClk(nFlags, point);
    return;
  }
  const bool docked = m_pDockBar != nullptr && !IsFloating();
  const int index = HitTestButtonEx(point, 0, 0, false);
  if (CExtBarButton* button = GetButton(index)) {
    // The button is asked first and can use up the double click. After that, a double click on a
    // separator of a docked bar toggles docking where that is allowed.
    if (button->OnDblClick(point)) return;
    if (button->IsSeparator() && docked) {
      if (CanToggleDocking()) ToggleDockedState();
      return;
    }
    // A double click acts as a second click.
    const LPARAM at = MAKELPARAM(point.x, point.y);
    HWND self = m_hWnd;
    SendMessage(WM_LBUTTONUP, nFlags, at);
    // Windows sends the double click in place of the second button-down, so that press is supplied
    // here. The real button-up that follows completes it and runs the command again.
    if (Alive(self)) SendMessage(WM_LBUTTONDOWN, nFlags, at);
    return;
  }
  if (docked && !(m_layoutFlags & kLayoutDblClkToControlBar)) return;
  CExtControlBar::OnLButtonDblClk(nFlags, point);
}

void CExtToolControlBar::OnRButtonUp(UINT nFlags, CPoint point) {
  const int index = HitTestButton(point);
  CExtBarButton* button = GetButton(index);
  // The MDI buttons stand for the document's caption: a right click there is the bar's own.
  if (button != nullptr && !button->IsSeparator() && !IsContentExpandButton(index) &&
      !extpaint::IsSourceKindOf(button, "CExtBarMdiDocButton")) {
    // The hover is cleared before the button's right-click action, with a point that no button
    // contains, so the button does not stay hot meanwhile.
    if (m_nHoverIndex >= 0) UpdateHover(POINT{INT_MAX, INT_MAX}, true);
    if (button->OnRClick(point, 0)) return;
  }
  CExtControlBar::OnRButtonUp(nFlags, point);
}

// ---- giving up ----

void CExtToolControlBar::OnCancelMode() {
  CExtControlBar::OnCancelMode();
  const bool captured = m_nCapturedIndex >= 0;
  if (CExtBarButton* button = GetButton(m_nCapturedIndex)) {
    // A button whose menu is open keeps its pressed look; other captured buttons lose it.
    if (m_nCapturedIndex != m_nMenuOpenIndex) button->ModifyStyle(0, TBBS_PRESSED);
    button->ClearMenuOpenMark();
  }
  // Reset before the capture is released below: if the capture change brings another
  // WM_CANCELMODE, that nested call finds nothing captured and does not release again.
  m_nCapturedIndex = -1;
  if (m_nHoverIndex >= 0) UpdateHover(POINT{-1, -1}, false);
  if (captured && Alive(m_hWnd)) {
    if (::GetCapture() == m_hWnd) CExtMouseCaptureSink::ReleaseCapture();
    Invalidate();
  }
}

void CExtToolControlBar::OnCaptureChanged(CWnd* pWnd) {
  // Nothing is cancelled when the bar itself is the new capture owner, so taking the capture in
  // OnLButtonDown does not undo the press.
  if ((pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd) && (m_nCapturedIndex >= 0 || m_nHoverIndex >= 0)) {
    SendMessage(WM_CANCELMODE);
    // The cancel may have found a hover again under the cursor, so both indexes are cleared here.
    // A hover flag left on a button is removed by the next tick of a running hover timer.
    m_nCapturedIndex = m_nHoverIndex = -1;
  }
  CExtControlBar::OnCaptureChanged(pWnd);
}

// ---- cursor, tips and help ----

void CExtToolControlBar::SetBarCursor(const POINT& client) {
  // The button under the pointer may set its own cursor; otherwise the base class chooses one.
  if (CExtBarButton* button = GetButton(HitTestButtonEx(client, 0, 0, false)))
    if (button->OnSetCursor(client)) return;
  CExtControlBar::SetBarCursor(client);
}

INT_PTR CExtToolControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* self = const_cast<CExtToolControlBar*>(this);
  // With the shared tip window present, ShowHoverTip shows the tips, so the framework is told that
  // there is no tool here. Otherwise two tips could appear for one button.
  if (!ShowsToolTips() || g_bMenuTracking || CExtPopupMenuWnd::AnyMenuTracked() || GetTipWindow() != nullptr ||
      (m_barFlags & kBarDropDownHot))
    return -1;
  if (CExtBarButton* button = GetButton(self->HitTestButton(point))) {
    const INT_PTR hit = button->OnToolHitTest(point, pTI);
    if (hit != -1) return hit;
  }
  return CExtControlBar::OnToolHitTest(point, pTI);
}

LRESULT CExtToolControlBar::HelpHitTestAt(CPoint client) {
  CExtBarButton* button = GetButton(HitTestButton(client));
  // No button gives -1, and a button without a topic gives -2. The help loop accepts only positive
  // values, so in both cases it lets the click through as an ordinary one.
  if (button == nullptr) return -1;
  const INT_PTR hit = button->OnHelpHitTest(client);
  return (hit == -1 || hit == -2) ? -2 : hit;
}
