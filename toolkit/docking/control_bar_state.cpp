// A control bar's visibility, tracking announcements, caption flashing, status texts, non-client
// metrics, frame layouts, focus and its moves between docked and floating places.
#include <algorithm>

#include "resources/toolkit/docking_ids.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_outer_bar.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// Set in m_nIdleFlags, these make the frame recalculate its layout, with notification, at the next
// idle moment. Several requests before then cost one pass.
constexpr UINT kIdleLayoutAndNotify = CFrameWnd::idleLayout | CFrameWnd::idleNotify;  // 0x0C

bool IsMiniDockFrame(CWnd* window) {
  return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd));
}

}  // namespace

// ---- visibility ----

void CExtControlBar::TakeVisibilitySnapshot() {
  // SnapshotValid is set for a hidden bar too, so a recorded hidden state differs from a byte of
  // zero.
  const BYTE snapshot = static_cast<BYTE>(SnapshotValid | (IsVisible() ? SnapshotVisible : 0));
  m_nVisibilitySnapshot = snapshot;
  if (CExtControlBar* container = GetParentContainerBar())
    container->m_nVisibilitySnapshot =
        static_cast<BYTE>(SnapshotValid | (container->IsVisible() ? SnapshotVisible : 0));
}

// The snapshot comes first because it has to hold the state before this change. A hidden,
// floating, resizable bar needs its mini frame handled as well; the other cases go straight to the
// base class.
void CExtControlBar::DelayShow(BOOL bShow) {
  TakeVisibilitySnapshot();
  CFrameWnd* frame = m_hWnd != nullptr ? GetParentFrame() : nullptr;
  if (IsFloating() && !IsVisible() && !IsFixedMode()) {
    if (!IsMiniDockFrame(frame)) {
      CControlBar::DelayShow(bShow);
      return;
    }
    frame->ModifyStyle(0, FWS_SNAPTOBARS);
    if (bShow && m_pDockBar != nullptr && ::IsWindow(m_pDockBar->GetSafeHwnd())) {
      CControlBar::DelayShow(bShow);
      // The cast gives null when the dock bar's parent is not a control bar. If it is one, that
      // bar must be shown too, or this bar would stay invisible inside it.
      auto* holder = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(::GetParent(m_pDockBar->m_hWnd)));
      if (holder != nullptr) holder->DelayShow(bShow);
    } else if (bShow) {
      frame->RecalcLayout(TRUE);
      frame->ShowWindow(SW_SHOWNA);
    } else {
      // Hiding a bar that is already hidden (or about to be) never brings its floating frame up.
      CControlBar::DelayShow(bShow);
    }
    return;
  }
  CControlBar::DelayShow(bShow);
}

void CExtControlBar::ShowBarOnFrame(bool show, bool delay) {
  CFrameWnd* frame = GetDockSiteFrame();
  if (frame != nullptr) frame->ShowControlBar(this, show ? TRUE : FALSE, delay ? TRUE : FALSE);
}

// With toggle false a visible bar is not hidden but brought forward and, if permitted, focused.
// Bars with fixed dragging ignore the argument and flip their state every time.
void CExtControlBar::ToggleBarVisibility(bool toggle) {
  CFrameWnd* site = GetDockSiteFrame();
  if (site == nullptr || m_hWnd == nullptr) return;
  if (UsesFixedDragging()) {
    site->ShowControlBar(this, IsVisible() ? FALSE : TRUE, FALSE);
    return;
  }
  CFrameWnd* frame = GetParentFrame();
  if (IsVisible()) {
    if (toggle) {
      site->ShowControlBar(this, FALSE, FALSE);
      return;
    }
  } else {
    SetSizeLocked(true);
    site->ShowControlBar(this, TRUE, FALSE);
    if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
      SyncVisibilityWithContainer();
      frame->RecalcLayout(TRUE);
    }
  }
  // Showing the bar and recalculating the layout send messages whose handlers may destroy the
  // window, so it is tested again.
  if (frame == nullptr || !::IsWindow(m_hWnd)) return;
  frame->m_nIdleFlags |= kIdleLayoutAndNotify;
  if (frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
    frame->BringWindowToTop();
    if (IsFloating() && !IsFixedMode()) {
      // The dock bar and the bar inside it both get the frame's client rectangle. It starts at 0,
      // 0, so the same numbers fit both parents.
      CRect client;
      frame->GetClientRect(&client);
      if (CWnd* dockBar = frame->GetDlgItem(AFX_IDW_DOCKBAR_FLOAT))
        dockBar->MoveWindow(&client);
      MoveWindow(&client);
    }
  }
  if (IsFocusChangingEnabled(this, m_hWnd)) SetFocus();
}

// True means that the id was found, not that the bar is now visible. For bars of other classes
// toggle has no effect and the WS_VISIBLE style decides the direction.
bool CExtControlBar::ToggleFrameBar(CFrameWnd* frame, UINT id, bool toggle) {
  if (frame == nullptr) return false;
  CControlBar* bar = frame->GetControlBar(id);
  if (bar == nullptr) return false;
  if (auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar)) own->ToggleBarVisibility(toggle);
  else frame->ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) ? FALSE : TRUE, FALSE);
  return true;
}

bool CExtControlBar::MakeBarVisible() {
  if (m_hWnd == nullptr) return false;
  // A hosted bar is not shown from here; only its present style is reported.
  if (IsHosted()) return (GetStyle() & WS_VISIBLE) != 0;
  // IsVisible already counts a pending delayed show, so delayShow is tested apart and such a bar
  // goes on to be shown now.
  if (IsVisible() && !(m_nStateFlags & delayShow)) return true;
  if (m_nStateFlags & tempHide) return false;
  if ((m_dwStyle & CBRS_HIDE_INPLACE) && DockSiteHasInPlaceActiveItem()) return false;
  ToggleFrameBar(m_pDockSite, static_cast<UINT>(GetDlgCtrlID()), false);
  CExtPopupMenuWnd::DrainMessageQueue(false);
  // Handling the queued messages may have destroyed the window, hence IsWindow. IsWindowVisible
  // also fails when a parent window is hidden.
  return ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd);
}

void CExtControlBar::UpdateVisibilityCmdUI(CCmdUI* cmdUI, bool always) {
  if (cmdUI == nullptr) return;
  cmdUI->Enable(CanShowCloseButton(this) ? TRUE : FALSE);
  // Without always, the check mark is set only for bars with fixed dragging; the enabled state is
  // updated in either case.
  if (!always && !UsesFixedDragging()) return;
  cmdUI->SetCheck(m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
}

void CExtControlBar::SyncVisibilityWithContainer() {
  // The stored extent is taken out first, so the exits below leave none behind. It is put back
  // only just before RedistributeRowOnShow, which consumes it or stores a new one.
  const int extent = m_nRowExtent;
  m_nRowExtent = 0;
  if (m_pDockBar == nullptr && !IsHosted()) return;
  if (GetDraggedBar() != nullptr || g_pBarFloatingNow != nullptr || IsFixedMode() || UsesFixedDragging()) return;
  if (m_pDockSite == nullptr || m_pDockBar == nullptr || IsDockSiteInPrintPreview()) return;
  // The ShowControlBar and RecalcLayout calls below can lead back here; the flag turns such a
  // nested call into a no-op until the outer one ends.
  if (m_nTrackingFlags & TrackSyncGuard) return;
  m_nTrackingFlags |= TrackSyncGuard;
  m_nRowExtent = extent;
  RedistributeRowOnShow();
  const bool visible = (GetStyle() & WS_VISIBLE) != 0;
  if (extpaint::IsSourceKindOf(m_pDockBar, "CExtDockDynBar")) {
    auto* container = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(::GetParent(m_pDockBar->m_hWnd)));
    if (container != nullptr) {
      // The container follows its content: one visible bar brings it up, but it is hidden only
      // when its dock bar has no visible bar left.
      const bool containerVisible = (container->GetStyle() & WS_VISIBLE) != 0;
      if (visible && !containerVisible) m_pDockSite->ShowControlBar(container, TRUE, TRUE);
      else if (!visible && containerVisible && m_pDockBar->GetDockedVisibleCount() == 0)
        m_pDockSite->ShowControlBar(container, FALSE, TRUE);
    }
  }
  if (!visible && IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) {
    for (INT_PTR i = 0; i < g_arrAllControlBars.GetSize(); ++i) {
      CExtControlBar* inner = g_arrAllControlBars[i];
      if (inner == this || !inner->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) || inner->m_pDockBar == nullptr)
        continue;
      // Only containers whose dock bar is a direct child of this window are hidden.
      if (::GetParent(inner->m_pDockBar->GetSafeHwnd()) == m_hWnd) inner->DelayShow(FALSE);
    }
  }
  CFrameWnd* frame = GetParentFrame();
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) frame->RecalcLayout(TRUE);
  m_nTrackingFlags &= static_cast<BYTE>(~TrackSyncGuard);
}

// ---- tracking announcements ----

void CExtControlBar::NotifyTrackingState(int kind, bool started, bool ended) {
  // Taken before the announcement, so handlers that read the snapshot find the state at this
  // moment.
  TakeVisibilitySnapshot();
  BarArray bars;
  CollectFrameBars(nullptr, m_pDockSite, bars, 4095, POINT{-1000, -1000});
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) bars[i]->OnTrackingStateChanged(this, kind, started, ended);
}

// The first kind to start is held until that same kind ends. If one kind starts, then another
// starts and ends, the first stays recorded; its own end resets the field to TrackingNone.
void CExtControlBar::OnTrackingStateChanged(CExtControlBar*, int kind, bool started, bool ended) {
  if (started && !ended && m_nFrameTrackingKind == TrackingNone) m_nFrameTrackingKind = kind;
  else if (ended && kind == m_nFrameTrackingKind) m_nFrameTrackingKind = TrackingNone;
}

// ---- caption flashing ----

bool CExtControlBar::FlashCaption(int count, int elapse, COLORREF textColor, COLORREF backColor) {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
  // Clearing the phase makes the next tick a highlighted one, even when a running flash is
  // restarted halfway.
  m_nPhaseBits &= static_cast<BYTE>(~PhaseHighlighted);
  // A count or interval below 1 is a stop request. It is passed on to the timer handler, and the
  // colors and interval stay as they were.
  if (count < 1 || elapse < 1) {
    m_nFlashCount = 0;
    OnFlashCaptionTimer();
    return true;
  }
  m_nFlashElapse = elapse;
  m_clrFlashText = textColor;
  m_clrFlashBack = backColor;
  m_nFlashCount = count;
  ::SetTimer(m_hWnd, static_cast<UINT_PTR>(m_nFlashTimerId), static_cast<UINT>(elapse), nullptr);
  return true;
}

// Ticks alternate between showing and clearing the highlight, and the count drops on the clearing
// one. A count of 3 therefore takes six ticks, after which the timer is killed.
void CExtControlBar::OnFlashCaptionTimer() {
  if (m_nPhaseBits & PhaseHighlighted) {
    m_nPhaseBits &= static_cast<BYTE>(~PhaseHighlighted);
    RedrawNonClient();
    if (--m_nFlashCount <= 0 && m_hWnd != nullptr) ::KillTimer(m_hWnd, static_cast<UINT_PTR>(m_nFlashTimerId));
    return;
  }
  // With no count left (a stop request) the phase is not shown, and the next tick ends it.
  m_nPhaseBits |= PhaseHighlighted;
  RedrawNonClient();
}

// *phase is set to false first, so it is defined on the false results too. A count of zero or less
// reads as inactive even if the highlight bit is still set.
bool CExtControlBar::IsFlashCaptionActive(bool* phase) const {
  if (phase != nullptr) *phase = false;
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || m_nFlashCount <= 0) return false;
  if (phase != nullptr) *phase = (m_nPhaseBits & PhaseHighlighted) != 0;
  return true;
}

// ---- status texts ----

CWnd* CExtControlBar::StatusTextTarget() const { return m_hWnd != nullptr ? GetOwner() : nullptr; }

// Tooltips and tracked menus are closed before the hint is sent, as they can write to the same
// status line. wParam carries the string's resource id, which the receiver loads.
void CExtControlBar::ShowTrackingStatusText() {
  CWnd::CancelToolTips();
  CExtPopupMenuWnd::DismissTrackedMenus();
  if (CWnd* target = StatusTextTarget()) target->SendMessage(WM_SETMESSAGESTRING, IDS_CONTROL_BAR_DRAG_HINT);
}

bool CExtControlBar::RestoreIdleStatusText(const InternalDraggingState_t*, const InternalDraggingState_t*, bool) {
  if (CWnd* target = StatusTextTarget()) target->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  // The result depends only on fixed mode, not on the drag states passed in.
  return IsFixedMode();
}

// ---- non-client metrics and repaint ----

void CExtControlBar::RefreshNcMetrics(NcAreaQuery_t* query) {
  NcAreaQuery_t own(0, this);
  // A caller that passes a query can read the answer from it; otherwise a local record serves for
  // this call.
  NcAreaQuery_t& record = query != nullptr ? *query : own;
  if (IsCustomNcAreaQueryOn()) {
    HWND target = nullptr;
    if (m_pDockSite != nullptr && ::IsWindow(m_pDockSite->GetSafeHwnd())) {
      target = m_pDockSite->m_hWnd;
    } else if (m_hWnd != nullptr) {
      target = m_hWndOwner;
      if (target == nullptr || !::IsWindow(target)) target = ::GetParent(m_hWnd);
    }
    // The message carries the record's address. SendMessage returns only after the handler is
    // done, so a local record lives long enough.
    if (target != nullptr) ::SendMessageW(target, g_nMsgCustomNcAreaQuery, reinterpret_cast<WPARAM>(&record), 0);
    // A handled query settles the metrics, and the paint manager is not asked.
    if (record.m_bHandled) return;
  }
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr) return;
  const int splitterWidth = manager->GetBarNcMetricA(this, 0);
  const int splitterHeight = manager->GetBarNcMetricB(this, 0);
  // A negative metric from the manager means no value. The system frame width then applies, capped
  // at 4: a system value of 8 gives 4, and one of 3 stays 3.
  SetNcSplitterWidth(splitterWidth >= 0 ? splitterWidth : std::min(::GetSystemMetrics(SM_CXFRAME), 4));
  SetNcSplitterHeight(splitterHeight >= 0 ? splitterHeight : std::min(::GetSystemMetrics(SM_CYFRAME), 4));
  // Without a gripper, or in fixed mode, the caption metrics keep their previous values.
  if ((m_dwStyle & CBRS_GRIPPER) && !IsFixedMode()) {
    const int smallCaption = ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
    const int captionWidth = manager->GetBarNcMetricC(this, 0);
    const int captionHeight = manager->GetBarNcMetricD(this, 0);
    SetNcCaptionWidth(captionWidth >= 0 ? captionWidth : smallCaption);
    SetNcCaptionHeight(captionHeight >= 0 ? captionHeight : smallCaption);
  }
}

void CExtControlBar::RedrawNonClient() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  // Sent directly so that the border is painted before this returns, not at some later paint.
  if (::IsWindowVisible(m_hWnd)) SendMessage(WM_NCPAINT);
  CFrameWnd* frame = GetParentFrame();
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) && frame->IsWindowVisible())
    frame->SendMessage(WM_NCPAINT);
}

void CExtControlBar::RecalcNonClientFrame() {
  if (m_hWnd == nullptr || !IsVisible()) return;
  // Position and size stay; SWP_FRAMECHANGED alone makes Windows send WM_NCCALCSIZE, which lets
  // new border metrics take effect.
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void CExtControlBar::RequestFrameRecalcLayout() {
  if (!(m_nBarFlags & BarAnswersSizeParent) || IsHosted() || m_hWnd == nullptr) return;
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr || !::IsWindow(frame->GetSafeHwnd()) || frame->InModalState()) return;
  CWnd* ancestor = GetFirstNonChildAncestor(frame);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  // Nothing is requested while the outermost window is minimized, when its client area has no
  // useful size to lay bars out in.
  if (ancestor != nullptr && SafeGetWindowPlacement(ancestor->m_hWnd, placement) &&
      placement.showCmd == SW_SHOWMINIMIZED)
    return;
  // A floating bar in fixed mode gets its layout at once, provided its frame is visible and not
  // listed in the flag map. All others wait for idle time.
  if (IsFloating() && IsFixedMode() && !FindFrameInFlagMap(frame, nullptr) && frame->IsWindowVisible()) {
    frame->RecalcLayout(TRUE);
    return;
  }
  frame->m_nIdleFlags |= kIdleLayoutAndNotify;
}

void CExtControlBar::FitChildToClient(int cx, int cy, bool redraw) {
  if (!(m_nTrackingFlags & TrackFitChild)) return;
  HWND child = FirstChildWindow();
  if (child == nullptr) return;
  CRect target(0, 0, cx, cy);
  // A negative width or height asks for the current client area instead of the passed size.
  if (cx < 0 || cy < 0) GetClientRect(&target);
  // Leaves a one-pixel edge on each side: 200 by 100 becomes 1, 1, 199, 99.
  if (IsFloating()) target.DeflateRect(1, 1);
  CRect current;
  ::GetWindowRect(child, &current);
  ScreenToClient(&current);
  if (current != target) ::MoveWindow(child, target.left, target.top, target.Width(), target.Height(), redraw);
}

void CExtControlBar::PaintBarBackground(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  if (CExtPaintManager* manager = BridgedManager()) manager->DrawControlBarBackground(dc, client, this, 0);
}

// ---- focus ----

bool CExtControlBar::SendQueryFocusChangingEnabled(HWND target, CObject* bar, HWND newFocus) {
  auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  if (own != nullptr && own->IsFixedMode()) return false;
  // The receiver answers by changing m_bEnabled in this record. If there is no valid target
  // window, the value set by the constructor is returned.
  FocusChangingQuery_t query(bar, newFocus);
  if (target != nullptr && ::IsWindow(target))
    ::SendMessageW(target, g_nMsgQueryFocusChangingEnabled, reinterpret_cast<WPARAM>(&query), 0);
  return query.m_bEnabled;
}

// Asks the dock site's frame, or the bar's parent window when there is no usable dock site.
bool CExtControlBar::IsFocusChangingEnabled(CExtControlBar* bar, HWND newFocus) {
  if (bar == nullptr) return false;
  HWND target = nullptr;
  if (bar->m_pDockSite != nullptr && ::IsWindow(bar->m_pDockSite->GetSafeHwnd())) target = bar->m_pDockSite->m_hWnd;
  else if (bar->m_hWnd != nullptr) target = ::GetParent(bar->m_hWnd);
  return SendQueryFocusChangingEnabled(target, bar, newFocus);
}

void CExtControlBar::ActivateBarFrame() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  CWnd* reference = IsHosted() ? GetParent() : m_pDockSite;
  if (reference == nullptr || reference->m_hWnd == nullptr) return;
  // An MDI child is activated through MDI and not given the focus directly; if it is already the
  // active one, nothing happens.
  if (reference->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
    CMDIFrameWnd* mdi = static_cast<CMDIChildWnd*>(reference)->GetMDIFrame();
    if (mdi != nullptr) {
      if (mdi->MDIGetActive() != reference) static_cast<CMDIChildWnd*>(reference)->MDIActivate();
      return;
    }
  }
  // The focus is left alone if the reference window already has it or the bar lies in the active
  // window.
  if (::GetFocus() == reference->m_hWnd || IsBarInActiveWindow()) return;
  if (IsFocusChangingEnabled(this, reference->m_hWnd)) reference->SetFocus();
}

void CExtControlBar::ReturnFocusToFrame() {
  CFrameWnd* frame = GetDockSiteFrame();
  if (frame == nullptr || frame->m_hWnd == nullptr) return;
  // The active view is preferred, then the active frame, and the dock site's frame only when no
  // frame is active.
  CFrameWnd* active = frame->GetActiveFrame();
  CWnd* target = active != nullptr ? static_cast<CWnd*>(active->GetActiveView()) : nullptr;
  if (target == nullptr) target = active != nullptr ? static_cast<CWnd*>(active) : frame;
  if (target != nullptr && ::IsWindow(target->m_hWnd)) target->SetFocus();
}

// ---- moves between places ----

CMiniDockFrameWnd* CExtControlBar::CreateFloatingFrame(DWORD style) {
  auto* frame = new CExtMiniDockFrameWnd;
  // A failed creation ends in an exception, so callers do not get a null frame back.
  if (!frame->Create(m_pDockSite, style)) {
    delete frame;
    AfxThrowResourceException();
  }
  return frame;
}

void CExtControlBar::ToggleDockedState() {
  if (UsesFixedDragging()) {
    if (m_pDockContext == nullptr) return;
    m_pDockContext->ToggleDocking();
    if (m_pDockSite != nullptr) m_pDockSite->m_nIdleFlags |= kIdleLayoutAndNotify;
    RecalcNonClientFrame();
    return;
  }
  CFrameWnd* frame = GetParentFrame();
  const bool inMiniFrame = frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
  // For bars without fixed dragging only the step from docked to floating happens here, to the
  // position in m_ptFloatPos. A bar already in a mini frame stays where it is.
  if (GetDockBarCtrlId() != AFX_IDW_DOCKBAR_FLOAT && !inMiniFrame) FloatAt(m_ptFloatPos.x, m_ptFloatPos.y, 0x2000);
}

// The framework makes a dock bar for every allowed side; each is then replaced by an outer dock
// bar, in the order top, bottom, left, right. A side the style leaves out ends the replacement.
bool CExtControlBar::InstallFrameDockBars(CFrameWnd* frame, DWORD dockStyle, bool setFloatingFrameClass) {
  if (frame == nullptr || !::IsWindow(frame->GetSafeHwnd())) return false;
  // Runs before InstallFloatingFrameClass because EnableDocking itself sets m_pFloatingFrameClass
  // and would overwrite the class chosen here.
  frame->EnableDocking(dockStyle);
  for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
    if (!CExtDockOuterBar::ReplaceFrameDockBar(id, dockStyle, frame)) return false;
  // Reached only when all four sides were replaced. After a false result the sides already
  // replaced stay so, and the floating frame class is not changed here.
  if (setFloatingFrameClass) InstallFloatingFrameClass(frame);
  return true;
}

bool CExtControlBar::InstallFloatingFrameClass(CFrameWnd* frame) {
  // The framework creates later floating frames from this runtime class. A null frame is ignored
  // and still reported as true.
  if (frame != nullptr) frame->m_pFloatingFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd);
  return true;
}
