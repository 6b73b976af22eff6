// The control bar's message map: mouse input, focus, command UI, tooltips and system changes,
// and the keys that hosted OLE controls translate.
#include <ole2.h>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// While one of the three lowest tracking flags is set, OnUpdateCmdUI leaves the hot and active
// state alone.
constexpr BYTE kTrackingBits = 0x07;

bool IsExtMiniDockFrame(CWnd* window) {
  return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd));
}

}  // namespace

BEGIN_MESSAGE_MAP(CExtControlBar, CControlBar)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_CANCELMODE()
  ON_WM_CAPTURECHANGED()
  ON_WM_MOUSEMOVE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCLBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_MBUTTONDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_WM_SIZE()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_NCRBUTTONUP()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCMBUTTONDOWN()
  ON_WM_NCRBUTTONDOWN()
  ON_WM_SHOWWINDOW()
  ON_WM_SETFOCUS()
  ON_WM_CONTEXTMENU()
  ON_WM_TIMER()
  ON_MESSAGE(WM_SETTEXT, &CExtControlBar::OnSetText)
  ON_MESSAGE(WM_SIZEPARENT, &CExtControlBar::OnSizeParent)
  ON_MESSAGE(WM_HELPHITTEST, &CExtControlBar::OnHelpHitTest)
  ON_WM_SYSCOLORCHANGE()
  ON_WM_SETTINGCHANGE()
  ON_WM_DISPLAYCHANGE()
  ON_WM_THEMECHANGED()
  ON_WM_NCHITTEST()
  ON_MESSAGE(WM_INITIALUPDATE, &CExtControlBar::OnInitialUpdate)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CExtControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// ---- left button ----

void CExtControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // A press is left to the default handling when the bar has no dock bar or while a popup menu is
  // open, so neither case can start a drag.
  if (m_pDockBar == nullptr || CExtPopupMenuWnd::AnyMenuTracked()) {
    CWnd::OnLButtonDown(nFlags, point);
    return;
  }
  ActivateBarFrame();
  // Activating the frame runs foreign message handlers, which may destroy this bar. The same check
  // follows each activation and focus change in the mouse handlers.
  if (!::IsWindow(m_hWnd)) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  // Fixed bars outside immediate docking mode use MFC's own drag context. The handler ends here
  // even if there is none.
  if (IsFixedMode() && !IsImmediateDockingMode()) {
    if (m_pDockContext != nullptr) m_pDockContext->StartDrag(screen);
    return;
  }
  CFrameWnd* frame = GetDockingFrame();
  if (IsFloating() && IsExtMiniDockFrame(frame)) {
    // The press is passed on as one on the frame's caption, so Windows moves the whole floating
    // frame. This message takes screen coordinates, hence the conversion above.
    frame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return;
  }
  // Only a resizable bar takes the focus on a press. A fixed bar leaves it where the user was
  // working.
  if (!IsFixedMode()) {
    HWND self = m_hWnd;
    if (IsFocusChangingEnabled(this, self)) SetFocus();
    if (!::IsWindow(self)) return;
  }
  CRect window;
  GetWindowRect(&window);
  // The second point is where the bar was gripped, relative to its window. With the window at
  // (100, 50) and a press at (130, 58) it is (30, 8).
  DraggingBegin(screen, POINT{screen.x - window.left, screen.y - window.top}, 1, 1);
}

// Shared by the client and non-client button-up handlers. It ends at most one resize, with false
// where OnCancelMode and OnCaptureChanged pass true, and returns true when the release has been
// used up.
bool CExtControlBar::EndResizingOnButtonUp() {
  if (IsRowResizing()) {
    EndRowResizing(false);
    return true;
  }
  if (IsInRowResizing()) {
    EndInRowResizing(false);
    return true;
  }
  return false;
}

// The order decides what a release means: first the end of a resize, then the end of a drag, then
// a click on a caption button, and otherwise the default handling.
void CExtControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (EndResizingOnButtonUp()) return;
  if (m_nTrackingFlags & TrackDragging) {
    DraggingEnd(false);
    return;
  }
  if (!(m_nStateBits & StateNcButtonHot)) {
    CWnd::OnLButtonUp(nFlags, point);
    return;
  }
  // If another window took the capture after the press, the release is no click.
  if (::GetCapture() != m_hWnd) return;
  ::ReleaseCapture();
  CPoint screen = point;
  ClientToScreen(&screen);
  CRect window;
  GetWindowRect(&window);
  // Caption buttons lie outside the client area, so the click is given in window coordinates.
  ClickNcButtonAt(POINT{screen.x - window.left, screen.y - window.top});
}

void CExtControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pDockBar == nullptr) {
    CWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (CanToggleDocking()) ToggleDockedState();
}

// A press on the non-client area may move the focus, start a resize or arm a caption button, tried
// in that order. Fixed and floating bars get no further than activating the frame.
void CExtControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  ActivateBarFrame();
  if (!::IsWindow(m_hWnd) || IsFixedMode() || IsFloating()) return;
  CExtBarNcAreaButton* button = nullptr;
  const bool overButton = NcButtonsHitTest(point, &button) != HTCLIENT;
  // The focus stays where it is for presses on a left or bottom edge, on a bar at its minimum size
  // or on a caption button.
  if (!(nHitTest == HTLEFT || nHitTest == HTBOTTOM || IsBarAtMinimumSize()) && !overButton) {
    if (IsFocusChangingEnabled(this, m_hWnd)) SetFocus();
    if (!::IsWindow(m_hWnd)) return;
  }
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  // Equal sizes mean there is no non-client area and so nothing left to hit.
  if (window.Width() == client.Width() && window.Height() == client.Height()) return;
  const POINT inWindow{point.x - window.left, point.y - window.top};
  if (GetNcRowSplitterRect().PtInRect(inWindow)) {
    BeginRowResizing();
    return;
  }
  if (GetNcTrailingSplitterRect().PtInRect(inWindow)) {
    // The leading bit tells which edge is being dragged, so it is set or cleared before
    // BeginInRowResizing starts. A value left over from an earlier resize must not survive.
    m_nStateBits &= static_cast<BYTE>(~StateLeadingResize);
    if (CanResizeTrailing()) BeginInRowResizing();
    return;
  }
  if (GetNcLeadingSplitterRect().PtInRect(inWindow)) {
    if (CanResizeLeading()) {
      m_nStateBits |= StateLeadingResize;
      BeginInRowResizing();
    }
    return;
  }
  const BYTE before = m_nStateBits;
  if (overButton) {
    m_nStateBits |= StateNcButtonHot;
    // With the capture held, the release arrives as a client message in OnLButtonUp even if the
    // mouse has left the button. That method clicks only while the bar still has the capture.
    CExtMouseCaptureSink::SetCapture(m_hWnd);
  } else {
    m_nStateBits &= static_cast<BYTE>(~StateNcButtonHot);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  // The exclusive or is nonzero only if the hot bit changed, so repeated presses in the same state
  // don't repaint.
  if ((before ^ m_nStateBits) & StateNcButtonHot) SendNcPaintToBarAndParent(false);
}

void CExtControlBar::OnNcLButtonUp(UINT nHitTest, CPoint point) {
  if (EndResizingOnButtonUp()) return;
  // A release during a drag is swallowed here. OnLButtonUp is the one that ends the drag.
  if (!(m_nTrackingFlags & TrackDragging)) CWnd::OnNcLButtonUp(nHitTest, point);
}

void CExtControlBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  if (nHitTest == HTCAPTION && m_pDockBar != nullptr) {
    if (CanToggleDocking()) ToggleDockedState();
    return;
  }
  CWnd::OnNcLButtonDblClk(nHitTest, point);
}

// ---- other buttons ----

void CExtControlBar::OnRButtonDown(UINT nFlags, CPoint point) {
  // Activation comes first and may destroy the bar, so the default handling depends on the window
  // still being there. The three handlers that follow keep the same order.
  ActivateBarFrame();
  if (::IsWindow(m_hWnd)) CWnd::OnRButtonDown(nFlags, point);
}

void CExtControlBar::OnMButtonDown(UINT nFlags, CPoint point) {
  ActivateBarFrame();
  if (::IsWindow(m_hWnd)) CWnd::OnMButtonDown(nFlags, point);
}

void CExtControlBar::OnNcRButtonDown(UINT nHitTest, CPoint point) {
  ActivateBarFrame();
  if (::IsWindow(m_hWnd)) CWnd::OnNcRButtonDown(nHitTest, point);
}

void CExtControlBar::OnNcMButtonDown(UINT nHitTest, CPoint point) {
  ActivateBarFrame();
  if (::IsWindow(m_hWnd)) CWnd::OnNcMButtonDown(nHitTest, point);
}

void CExtControlBar::OnRButtonUp(UINT, CPoint) {
  ShowBarsContextMenu(POPUP_MENU_EVENT_DATA::ClientContextMenu, WM_RBUTTONUP);
}

void CExtControlBar::OnNcRButtonUp(UINT, CPoint) {
  // Passing the non-client message makes ShowBarsContextMenu skip its client-area test, so a
  // resizable bar gets its menu from the caption.
  ShowBarsContextMenu(POPUP_MENU_EVENT_DATA::NcContextMenu, WM_NCRBUTTONUP);
}

void CExtControlBar::OnContextMenu(CWnd*, CPoint pos) {
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  // Right clicks inside the client area are the business of OnRButtonUp. For the rest, the
  // position only decides this test, because the menu itself opens at the cursor.
  if (client.PtInRect(pos)) return;
  ShowBarsContextMenu(POPUP_MENU_EVENT_DATA::ClientContextMenu, WM_RBUTTONUP);
}

// ---- moves and tracking ----

void CExtControlBar::OnMouseMove(UINT nFlags, CPoint point) {
  // Switches MFC to this module's state, so resources and maps are looked up here and not in the
  // calling program.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  bool consumed = false;
  // A bar in an inactive window doesn't react to moves unless a popup menu is being tracked.
  if (CExtPopupMenuWnd::AnyMenuTracked() || IsBarInActiveWindow()) consumed = ProcessMouseMove(nFlags, point);
  if (!consumed) CWnd::OnMouseMove(nFlags, point);
}

// Returns true when the move belongs to an armed button, a resize or a drag, and the caller then
// skips the default handling. The cursor is set in every case.
bool CExtControlBar::ProcessMouseMove(UINT, CPoint client) {
  SetBarCursor(client);
  // An armed caption button blocks resizing and dragging until it is released or cancelled.
  if (m_nStateBits & StateNcButtonHot) return true;
  if (IsRowResizing()) {
    OnRowResizingMouseMove(client);
    return true;
  }
  if (IsInRowResizing()) {
    OnInRowResizingMouseMove(client);
    return true;
  }
  if (m_nTrackingFlags & TrackDragging) {
    CPoint screen = client;
    ClientToScreen(&screen);
    // The high bit of the key state means Ctrl is down now. It is read on each move, so the user
    // can press or release it in mid-drag.
    DraggingUpdate(screen, (::GetKeyState(VK_CONTROL) & 0x8000) != 0);
    return true;
  }
  if (IsFloating() && CExtMiniDockFrameWnd::g_bBringToTopOnHover && !CExtPopupMenuWnd::AnyMenuTracked()) {
    // The floating frame is raised without being activated, so hovering doesn't take the focus.
    // The move still goes on to the default handling.
    if (CFrameWnd* frame = GetParentFrame())
      ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return false;
}

// Rolls back whatever mouse operation is running. Each end method is called without asking which
// one is active, and true marks the end as a cancel.
void CExtControlBar::OnCancelMode() {
  EndRowResizing(true);
  EndInRowResizing(true);
  DraggingEnd(true);
  CWnd::CancelToolTips();
  ClearNcButtonHot();
  CWnd::OnCancelMode();
}

void CExtControlBar::ClearNcButtonHot() {
  if (!(m_nStateBits & StateNcButtonHot)) return;
  // The bit is cleared before the capture is released, because ReleaseCapture sends
  // WM_CAPTURECHANGED straight back to this bar.
  m_nStateBits &= static_cast<BYTE>(~StateNcButtonHot);
  PostMessage(WM_NCPAINT);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// This also runs when the bar itself calls ReleaseCapture, for instance in OnLButtonUp. A drag is
// not ended here, unlike in OnCancelMode.
void CExtControlBar::OnCaptureChanged(CWnd* pWnd) {
  EndRowResizing(true);
  EndInRowResizing(true);
  CWnd::OnCaptureChanged(pWnd);
}

void CExtControlBar::SendNcPaintToBarAndParent(bool floatingFrameToo) {
  SendMessage(WM_NCPAINT);
  HWND parent = ::GetParent(m_hWnd);
  if (parent != nullptr) ::SendMessageW(parent, WM_NCPAINT, 0, 0);
  // A hidden bar doesn't make its floating frame repaint.
  if (!floatingFrameToo || !IsVisible()) return;
  CFrameWnd* frame = GetParentFrame();
  if (IsExtMiniDockFrame(frame)) frame->SendMessage(WM_NCPAINT);
}

// ---- size, show, focus, timers, text ----

void CExtControlBar::OnSize(UINT /*nType*/, int cx, int cy) {
  // Size changes made while the guard flag is set cause no new layout, so the child isn't fitted
  // again in the middle of one.
  if (m_nTrackingFlags & TrackSyncGuard) return;
  FitChildToClient(cx, cy, true);
  CFrameWnd* frame = GetParentFrame();
  // In a mini frame the caption belongs to the frame, so a new size has to repaint the frame as
  // well.
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
    LayoutNcButtons();
    frame->SendMessage(WM_NCPAINT);
  }
}

void CExtControlBar::OnSetFocus(CWnd* pOldWnd) {
  CControlBar::OnSetFocus(pOldWnd);
  if (IsFixedMode()) return;
  // A resizable bar is only a container, so it hands the focus on to its first child. With no
  // child, or when focus changes are switched off, it keeps the focus.
  HWND child = FirstChildWindow();
  if (child != nullptr && IsFocusChangingEnabled(this, child)) ::SetFocus(child);
}

void CExtControlBar::OnShowWindow(BOOL bShow, UINT nStatus) {
  CControlBar::OnShowWindow(bShow, nStatus);
  if (CExtPopupMenuTipWnd* tip = GetTipWindow()) tip->Hide();
  // A status of zero means a direct call to show or hide this window. Changes that come from a
  // parent being minimized or restored must not alter the container's visibility.
  if (nStatus == 0) SyncVisibilityWithContainer();
}

void CExtControlBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == static_cast<UINT_PTR>(m_nFlashTimerId)) {
    OnFlashCaptionTimer();
    return;
  }
  CControlBar::OnTimer(nIDEvent);
}

LRESULT CExtControlBar::OnSetText(WPARAM wParam, LPARAM lParam) {
  // The window takes its new text first, so the repaints below already show it. This is also the
  // result handed back to the sender.
  const LRESULT result = Default();
  CFrameWnd* frame = GetParentFrame();
  if (IsFloating() && frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
    auto text = reinterpret_cast<LPCTSTR>(lParam);
    // A floating bar is named in three places: its own window, its dock bar and the mini frame.
    // All must change together.
    if (m_pDockBar != nullptr && ::IsWindow(m_pDockBar->m_hWnd)) m_pDockBar->SetWindowText(text);
    frame->SetWindowText(text);
    // MFC picks up these flags at its next idle pass and recalculates the frame's layout there.
    frame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
    frame->SendMessage(WM_NCPAINT);
  }
  (void)wParam;
  bool onTop = false, withText = false;
  if (HasCaption(&onTop, &withText) && withText) SendMessage(WM_NCPAINT);
  return result;
}

LRESULT CExtControlBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  // Without the flag the bar takes no part in the parent's layout and claims no space from it.
  if (!(m_nBarFlags & BarAnswersSizeParent)) return 0;
  return CControlBar::OnSizeParent(wParam, lParam);
}

LRESULT CExtControlBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam) {
  // A help click must not leave a resize or drag half done, so the running one is cancelled first.
  if (::GetCapture() == m_hWnd) SendMessage(WM_CANCELMODE);
  const LRESULT hit = HelpHitTestAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
  // Negative results are special answers, with -1 leaving the decision to the base class. Other
  // values are moved up by 0x10000, so 5 becomes 65541.
  switch (hit) {
    case -3: return 0;
    case -2: return -1;
    case -1: return CControlBar::OnHelpHitTest(wParam, lParam);
    default: return 0x10000 + hit;
  }
}

// ---- system changes ----

void CExtControlBar::OnSysColorChange() {
  CControlBar::OnSysColorChange();
  RequestFrameRecalcLayout();
}

void CExtControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
  CControlBar::OnSettingChange(uFlags, lpszSection);
  g_PaintManagerHolder.DispatchSettingChange(this, uFlags, lpszSection);
  g_CommandManagerHolder.RelaySettingChange(BridgedManager(), this, uFlags, lpszSection);
  // The new layout is requested last, after both managers have been told of the changed settings.
  RequestFrameRecalcLayout();
}

void CExtControlBar::OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen) {
  CControlBar::OnDisplayChange(nImageDepth, cxScreen, cyScreen);
}

LRESULT CExtControlBar::OnThemeChanged() { return Default(); }

// ---- command UI ----

LRESULT CExtControlBar::OnInitialUpdate(WPARAM, LPARAM) { return OnIdleUpdateCmdUI(TRUE, 0); }

LRESULT CExtControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // During a drag the method leaves before touching the delay flags, so a postponed show or hide
  // stays pending for a later idle pass.
  if (GetDraggedBar() != nullptr || FindFrameInFlagMap(m_pDockSite, nullptr)) return 0;
  const bool visible = (GetStyle() & WS_VISIBLE) != 0;
  if ((m_nStateFlags & delayHide) && visible)
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  else if ((m_nStateFlags & delayShow) && !visible)
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Both flags go, even if the bar was already in the wanted state and nothing had to be done.
  m_nStateFlags &= ~(delayHide | delayShow);
  if (!::IsWindow(m_hWnd)) return 0;
  bool shown = (GetStyle() & WS_VISIBLE) != 0;
  // A visible bar inside a hidden dock bar counts as hidden, because the user can't see it.
  if (shown && m_pDockBar != nullptr && ::IsWindow(m_pDockBar->m_hWnd))
    shown = (m_pDockBar->GetStyle() & WS_VISIBLE) != 0;
  if (!shown && !(m_nPhaseBits & PhaseUpdateWhileHidden)) return 0;
  CWnd* owner = GetOwner();
  // Commands are routed through the owner if it is a frame. Otherwise the nearest parent frame is
  // used.
  CFrameWnd* target = owner != nullptr && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : GetParentFrame();
  OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

// Brings the hot and active bits in line with the real cursor and focus at idle time. This catches
// changes for which the bar got no message, such as the mouse leaving a caption button quickly.
void CExtControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
  if (IsHosted() || (m_nTrackingFlags & kTrackingBits) || GetDraggedBar() != nullptr) return;
  if (!(GetStyle() & WS_VISIBLE) && !(m_nPhaseBits & PhaseUpdateWhileHidden)) return;
  const BYTE before = m_nStateBits;
  POINT cursor{};
  CExtBarNcAreaButton* button = nullptr;
  const bool overButton = ::GetCursorPos(&cursor) && NcButtonsHitTest(cursor, &button) != HTCLIENT;
  if (overButton) {
    m_nStateBits |= StateNcButtonHot;
  } else {
    m_nStateBits &= static_cast<BYTE>(~StateNcButtonHot);
    // Only the capture a hot caption button took: a tool bar holds the capture while one of its
    // buttons is hot, and losing it here ended the hover at the first idle after it began.
    if ((before & StateNcButtonHot) && ::GetKeyState(VK_LBUTTON) >= 0 && ::GetCapture() == m_hWnd)
      ::ReleaseCapture();
  }
  HWND focus = ::GetFocus();
  // The bar is active when the focus is on it or on a window at any depth inside it.
  const bool active = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
  if (active) m_nStateBits |= StateActive;
  else m_nStateBits &= static_cast<BYTE>(~StateActive);
  // Only a real change repaints. Idle updates come often, and an unconditional repaint would
  // flicker.
  if ((before ^ m_nStateBits) & (StateActive | StateNcButtonHot)) SendNcPaintToBarAndParent(true);
}

// ---- tips and keyboard ----

CExtPopupMenuTipWnd* CExtControlBar::GetTipWindow() const {
  if (!g_bUseBarTips || m_nTipSuppression != 0 || !(m_dwStyle & CBRS_TOOLTIPS)) return nullptr;
  return g_PopupMenuSite.TipWindow();
}

// These are MFC's standard tips, used only when the bar has no tip window of its own. Suppression
// has to be tested separately, because it makes GetTipWindow return null just as if own tips were
// switched off.
INT_PTR CExtControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // No caption-button tip while the menu bar tracks its menus or any popup menu is up.
  if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::AnyMenuTracked() || GetTipWindow() != nullptr ||
      m_nTipSuppression != 0)
    return -1;
  auto* self = const_cast<CExtControlBar*>(this);
  CPoint screen = point;
  ClientToScreen(&screen);
  CExtBarNcAreaButton* button = nullptr;
  if (self->NcButtonsHitTest(screen, &button) == HTCLIENT || button == nullptr) return -1;
  CRect window;
  GetWindowRect(&window);
  return button->OnToolHitTest(POINT{screen.x - window.left, screen.y - window.top}, pTI);
}

void CExtControlBar::ShowBarTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect, LPCTSTR text, LPARAM, LPARAM) {
  if (tip == nullptr) return;
  const bool bottom = IsFixedMode() && UsesFixedDragging() &&
                      (GetDockBarCtrlId() == AFX_IDW_DOCKBAR_BOTTOM || (m_dwStyle & CBRS_ALIGN_BOTTOM) != 0);
  tip->SetShape(bottom ? 6 : 4);
  tip->SetText(text);
  HDWP deferred = nullptr;
  tip->ShowAt(const_cast<CExtControlBar*>(this), &screenRect, false, &deferred);
}

namespace {

// A key for an OLE control that has the focus inside the bar: from the focus up to the bar, each
// window hosting a control offers it to its own pre-translation and then to the control's
// accelerators. True when one took it.
bool TranslateForHostedControls(HWND bar, MSG* msg) {
  HWND focus = ::GetFocus();
  if (focus == nullptr || (focus != bar && !::IsChild(bar, focus))) return false;
  // Stops before the bar itself, so nothing is tried when the bar has the focus. For an edit field
  // inside a control's host, first the field is looked at, then the host.
  for (HWND w = focus; w != nullptr && w != bar; w = ::GetParent(w)) {
    // The permanent lookup creates no temporary wrapper. A window without an MFC object is passed
    // over and the climb goes on.
    CWnd* host = CWnd::FromHandlePermanent(w);
    IUnknown* control = host != nullptr ? host->GetControlUnknown() : nullptr;
    if (control == nullptr) continue;
    if (host->PreTranslateMessage(msg)) return true;
    void* active = nullptr;
    if (SUCCEEDED(control->QueryInterface(IID_IOleInPlaceActiveObject, &active)) && active != nullptr) {
      const HRESULT hr = static_cast<IOleInPlaceActiveObject*>(active)->TranslateAccelerator(msg);
      // The reference from QueryInterface is given back before the result is looked at, so both
      // outcomes release it.
      static_cast<IOleInPlaceActiveObject*>(active)->Release();
      // S_FALSE is a success code too, but it means the key was not used. Only S_OK ends the
      // search.
      if (hr == S_OK) return true;
    }
  }
  return false;
}

}  // namespace

BOOL CExtControlBar::PreTranslateMessage(MSG* pMsg) {
  if (CControlBar::PreTranslateMessage(pMsg)) return TRUE;
  // Goes before the owner chain, so a control with the focus gets its keys ahead of the frame's
  // accelerators.
  if ((m_nFlags & CWnd::WF_OLECTLCONTAINER) != 0 && pMsg->message >= WM_KEYFIRST && pMsg->message <= 0x0108 &&
      TranslateForHostedControls(m_hWnd, pMsg))
    return TRUE;
  CFrameWnd* top = GetTopLevelFrame();
  // A frame in modal state must not act on accelerators, and a hosted bar leaves them to its host.
  if ((top != nullptr && top->InModalState()) || IsHosted()) return FALSE;
  CWnd* owner = GetOwner();
  if (owner == nullptr) owner = GetParent();
  // Climbs from frame to frame, for example from a floating mini frame to the main window, until
  // one takes the message or no parent frame is left.
  for (CWnd* window = owner; window != nullptr && window->m_hWnd != nullptr;
       window = window->GetParentFrame()) {
    if (window->PreTranslateMessage(pMsg)) return TRUE;
  }
  return FALSE;
}
