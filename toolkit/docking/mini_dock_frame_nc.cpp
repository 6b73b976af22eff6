// The floating frame's window: its non-client area measured, hit-tested and drawn through the
// paint manager, client painting, caption and border presses, the caption's bars menu,
// activation, coming to the top under the mouse, and staying on the monitor.
#include <algorithm>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_bar_paint.h"

namespace {

// The eight border codes are contiguous, from HTLEFT (10) to HTBOTTOMRIGHT (17), so one range test
// covers edges and corners. HTCAPTION (2) and HTCLIENT (1) fall outside it.
bool IsBorderCode(UINT hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

}  // namespace

// The measures come from the paint manager for the bar held at the moment, so they can change with
// either. Without a manager each is 0 and the frame has no non-client area. A caller may pass null
// for a measure it does not need, as CorrectPosition does.
void CExtMiniDockFrameWnd::GetNcMetrics(int* borderX, int* borderY, int* captionHeight) {
  int bx = 0, by = 0, ch = 0;
  if (CExtPaintManager* manager = BridgedManager())
    manager->FloatFrameGetNcMetrics(bx, by, ch, this, FindControlBar(false), 0);
  if (borderX != nullptr) *borderX = bx;
  if (borderY != nullptr) *borderY = by;
  if (captionHeight != nullptr) *captionHeight = ch;
}

// The reverse of the fallback in WM_NCCALCSIZE; the two must agree or a frame sized from its
// client area comes out wrong. With borders of 4 and a caption of 16, a client rectangle (0,
// 0)-(100, 50) becomes (-4, -20)-(104, 54). The adjust type is ignored and the base class is not
// asked, because it would add the system's border and caption.
void CExtMiniDockFrameWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
  int bx = 0, by = 0, ch = 0;
  GetNcMetrics(&bx, &by, &ch);
  ::InflateRect(lpClientRect, bx, by);
  lpClientRect->top -= ch;
}

void CExtMiniDockFrameWnd::RecalcLayout(BOOL bNotify) {
  if (m_hWnd == nullptr || m_bInRecalcLayout || m_bNoLayout) return;
  CMiniDockFrameWnd::RecalcLayout(bNotify);
  // Sent, not posted: the borders and caption are redrawn before the caller goes on.
  SendMessage(WM_NCPAINT);
}

UINT CExtMiniDockFrameWnd::HitTestAt(POINT screen) {
  // With MFS_MOVEFRAME the framework lets a press on any edge move the frame. The style is removed
  // here, before a press can follow, so that the border codes below keep meaning a resize.
  if (GetStyle() & MFS_MOVEFRAME) ModifyStyle(MFS_MOVEFRAME, 0);
  if (CExtControlBar::GetDraggedBar() != nullptr) return HTNOWHERE;
  CExtControlBar* bar = FindControlBar(false);
  if (bar != nullptr && !bar->CanToggleDocking()) return HTNOWHERE;
  CRect window;
  GetWindowRect(&window);
  if (!window.PtInRect(screen)) return HTNOWHERE;
  int bx = 0, by = 0, ch = 0;
  GetNcMetrics(&bx, &by, &ch);
  const int x = screen.x, y = screen.y;
  // Along the top and bottom strips the left corners reach as far as the caption is high, the
  // right ones only as far as the strip is thick.
  UINT hit = HTCLIENT;
  // The strips are tested from the outside in, so a later branch can rely on the earlier ones
  // having failed. Take a window of 200 x 100 at the origin, with borders of 4 and a caption of
  // 16: (10, 2) is HTTOPLEFT because 10 < 16, while (190, 2) is still HTTOP, the right corner
  // starting at 196.
  if (y < window.top + by) {
    hit = x < window.left + ch ? HTTOPLEFT : x >= window.right - by ? HTTOPRIGHT : HTTOP;
  } else if (y >= window.bottom - by) {
    hit = x < window.left + ch ? HTBOTTOMLEFT : x >= window.right - by ? HTBOTTOMRIGHT : HTBOTTOM;
  } else if (x < window.left + bx) {
    // On the side strips both corners are as long as the caption is high. In the same 200 x 100
    // window (2, 10) gives HTTOPLEFT, (2, 50) gives HTLEFT and (2, 90) gives HTBOTTOMLEFT, since
    // 90 >= 100 - 16.
    hit = y < window.top + ch ? HTTOPLEFT : y >= window.bottom - ch ? HTBOTTOMLEFT : HTLEFT;
  } else if (x >= window.right - bx) {
    hit = y < window.top + ch ? HTTOPRIGHT : y >= window.bottom - ch ? HTBOTTOMRIGHT : HTRIGHT;
  } else if (y < window.top + by + ch) {
    // The caption starts below the top border: with a border of 4 and a caption of 16 it takes the
    // rows 4 to 19, and the client area begins at row 20.
    hit = HTCAPTION;
  }
  if (bar != nullptr) {
    // The buttons are asked last and win over the border or caption code found above. The call
    // also sets or clears the bar's tracking mark, which ReleaseOverCaptionButton needs to turn a
    // later release into a click, so it must run on each hit test and not only over the caption.
    const UINT buttonHit = HitTestCaptionButtons(bar, screen);
    if (buttonHit != HTCLIENT) {
      RepaintOnHitChange(buttonHit);
      return buttonHit;
    }
  }
  // A bar in fixed mode is not sized in both directions at once, so a corner acts as the
  // horizontal edge next to it. This runs before the panel-mode test, which then turns whatever
  // border code is left into the caption.
  if (bar != nullptr && bar->IsFixedMode()) {
    if (hit == HTTOPLEFT || hit == HTTOPRIGHT) hit = HTTOP;
    else if (hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) hit = HTBOTTOM;
    // A tool bar in panel mode keeps its size: every border moves it.
    const auto* tool = dynamic_cast<const CExtToolControlBar*>(bar);
    if (IsBorderCode(hit) && tool != nullptr && (tool->GetBarFlags() & CExtToolControlBar::kBarPanelMode))
      hit = HTCAPTION;
  }
  if (bar != nullptr) RepaintOnHitChange(hit);
  return hit;
}

// A repaint posted on every hit test would starve the mouse input where the system asks the
// hit test again before delivering each mouse message (as Wine does when a message was posted
// meanwhile): the posted repaint goes first, and the same mouse message is hit-tested again.
void CExtMiniDockFrameWnd::RepaintOnHitChange(UINT hit) {
  if (hit == m_nLastHitTest) return;
  m_nLastHitTest = hit;
  PostMessage(WM_NCPAINT);
}

// With several monitors the result spans all of them, taskbars included, and its left or top can
// be negative: a second 1920 x 1080 monitor to the left of an equal primary one gives (-1920,
// 0)-(1920, 1080). Callers treat an empty result as "no limit".
CRect CExtMiniDockFrameWnd::WorkArea() const {
  CExtPaintManager::MonitorRects monitor;
  CRect window;
  GetWindowRect(&window);
  CExtPaintManager::GetMonitorRectsFromRect(monitor, window);
  if (::GetSystemMetrics(SM_CMONITORS) > 1) {
    return CRect(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                 CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
  }
  return CRect(monitor.m_rcWorkArea);
}

// Both rectangles are cached in window coordinates and read by the drawing, the presses and the
// button layout, so this has to run after each change of size or theme and before the buttons are
// laid out. For a caption (4, 4)-(200, 20) and a small caption button 20 wide, the close rectangle
// is (180, 6)-(197, 18).
void CExtMiniDockFrameWnd::RefreshCaptionRects() {
  RECT caption{};
  if (CExtPaintManager* manager = BridgedManager())
    manager->FloatFrameGetCaptionRect(caption, this, FindControlBar(false), 0);
  m_rcCaption = caption;
  m_rcCloseButton.SetRect(m_rcCaption.right - ::GetSystemMetrics(SM_CXSMSIZE), m_rcCaption.top + 2,
                          m_rcCaption.right - 3, m_rcCaption.bottom - 2);
}

// Draws from back to front: the frame, the caption with its text, then the bar's buttons, which
// would be covered if they came earlier. WM_NCPAINT passes a buffered device context and WM_PRINT
// the caller's; both expect window coordinates.
void CExtMiniDockFrameWnd::DrawNcArea(CDC* dc) {
  if (dc == nullptr || m_hWnd == nullptr) return;
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr) return;
  CRect window, client;
  extdock::WindowRelativeRects(this, window, client);
  CExtControlBar* bar = FindControlBar(false);
  HWND focus = ::GetFocus();
  // The active look follows the keyboard focus, in the frame or in any window below it, and not
  // the WM_NCACTIVATE state kept in m_bNcActive.
  const bool focused = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
  const bool resizable = bar != nullptr && !bar->IsFixedMode();
  CExtPaintManager::DockingFramePaintRequest frame(this, window, client, focused, true, resizable, false);
  manager->DrawDockingFrame(*dc, frame);

  CString text;
  if (bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) {
    GetCaptionText(text);
  } else if (bar != nullptr) {
    bar->GetBarCaptionText(text);
    if (text.IsEmpty()) bar->GetBarCaptionText(text);
  } else {
    GetWindowText(text);
  }
  CRect textRect = m_rcCaption;
  // The text must end before the buttons: a toolkit bar cuts the rectangle itself, and without one
  // the text stops at the frame's close rectangle.
  if (bar != nullptr) bar->CalcCaptionTextRect(textRect);
  else textRect.right = m_rcCloseButton.left;
  textRect.DeflateRect(2, 0);
  CExtControlBar* shown = FindSingleVisibleBar();
  CWnd* owner = shown != nullptr ? static_cast<CWnd*>(shown) : static_cast<CWnd*>(this);
  // Right to left as the docked caption when the resources are.
  CExtPaintManager::BarCaptionPaintRequest caption(owner, m_rcCaption, textRect, focused, true, false, resizable,
                                                   text, g_ResourceManagerHolder->IsRightToLeft());
  bool phase = false;
  // A flashing caption takes the bar's own colours only in the phase that is on, and only when the
  // bar supplies them. In the other phase the request keeps its defaults, and the alternation
  // makes the flash.
  if (shown != nullptr && shown->IsFlashCaptionActive(&phase)) {
    COLORREF textColour = 0, backColour = 0;
    if (phase && shown->GetCaptionColors(textColour, backColour)) {
      caption.m_customColors = true;
      caption.m_clrText = textColour;
      caption.m_clrBack = backColour;
    }
  }
  manager->DrawBarCaption(*dc, caption);
  if (bar != nullptr) bar->PaintNcButtons(*dc);
}

void CExtMiniDockFrameWnd::PaintClient() {
  // Constructed before the early return on purpose: CPaintDC validates the update region, and
  // without that Windows would keep sending WM_PAINT.
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || !paint.RectVisible(&client)) return;
  // The children paint themselves; leaving them out of the clip region keeps the background from
  // being copied over them.
  CExtPaintManager::ExcludeChildWindowsFromClip(paint.m_hDC, m_hWnd, nullptr, 0);
  CExtMemoryDC memory(&paint, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  // When the memory bitmap could not be made, drawing goes straight to the window: it may flicker
  // but is not lost.
  CDC& target = memory.GetSafeHdc() != nullptr ? static_cast<CDC&>(memory) : static_cast<CDC&>(paint);
  if (CExtPaintManager* manager = BridgedManager()) {
    // The solid fill runs in two cases: the manager wants no inherited background, or it wants one
    // but failed to draw it. The client area is thus filled either way, which WM_ERASEBKGND relies
    // on.
    if (!(manager->WantsInheritedBackground(this, 0) && manager->DrawWindowBackground(true, target, this, 1)))
      target.FillSolidRect(&client, manager->LookupColor(1000, this, 0));
  }
  memory.CopyBackAndDetach(true);
}

namespace {

// The frame that owns the floating frame becomes the active window (when it is shown).
void ActivateRootOwner(HWND frame) {
  HWND root = ::GetAncestor(frame, GA_ROOTOWNER);
  // GA_ROOTOWNER answers the window itself when it has no owner, hence the comparison with the
  // frame.
  if (root != nullptr && root != frame && ::IsWindowVisible(root) && ::GetActiveWindow() != root)
    ::SetActiveWindow(root);
}

}  // namespace

// Sorts a left press by its hit-test code. A caption press starts a drag, through the system, the
// framework's dock context or the toolkit bar; a border press starts a resize, through the
// framework or TrackResize; other codes go to the default procedure, except those of the caption
// buttons.
void CExtMiniDockFrameWnd::OnNcLeftPress(UINT hitTest, POINT screen) {
  if (m_rcCloseButton.PtInRect(WindowPointOf(screen))) return;
  if (hitTest == HTCAPTION) {
    CExtControlBar* outer = FindControlBar(true);
    ActivateRootOwner(m_hWnd);
    if (outer != nullptr && !outer->QueryKeepPlacement()) BringWindowToTop();
    // A floating dock bar that can hold several bars has no single bar to drag, so the system
    // moves the whole frame.
    if (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) {
      Default();
      return;
    }
    CControlBar* first = GetFirstBar();
    // Framework bars, and fixed toolkit bars without immediate docking, are dragged by the
    // framework's dock context. The remaining toolkit bars run their own drag below.
    if (outer == nullptr || (outer->IsFixedMode() && !outer->IsImmediateDockingMode())) {
      if (first != nullptr && first->m_pDockContext != nullptr) first->m_pDockContext->StartDrag(CPoint(screen));
      return;
    }
    CRect window;
    GetWindowRect(&window);
    const CRect caption = outer->GetNcCaptionRect();
    // The smaller side is the caption's thickness whether it lies or stands. A press 150 right and
    // 20 down from the window's corner, with a thickness of 18, gives the offset (132, 11).
    const int m = std::min(caption.Width(), caption.Height());
    outer->DraggingBegin(screen, POINT{screen.x - window.left - m, screen.y - window.top - m / 2}, 1, 1);
    return;
  }
  // HitTestAt yields these codes only for the bar's caption buttons. The press does nothing,
  // because the click is carried out on the release, in WM_NCLBUTTONUP.
  if (hitTest == HTMENU || hitTest == HTMINBUTTON || hitTest == HTMAXBUTTON) return;
  if (IsBorderCode(hitTest)) {
    ActivateRootOwner(m_hWnd);
    CControlBar* first = GetFirstBar();
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, first);
    if (own == nullptr) {
      CMiniDockFrameWnd::OnNcLButtonDown(hitTest, CPoint(screen));
    } else if (own->IsImmediateDockingMode() || !own->IsFixedMode()) {
      TrackResize(hitTest, screen);
    } else if (own->m_pDockContext != nullptr) {
      own->m_pDockContext->StartResize(static_cast<int>(hitTest), CPoint(screen));
    }
    return;
  }
  Default();
}

void CExtMiniDockFrameWnd::OnNcRightPress(UINT hitTest, POINT screen) {
  // The right button cancels a running resize before anything else, so no menu opens in the middle
  // of it.
  if (IsResizing()) {
    EndResize();
    return;
  }
  CExtControlBar* bar = FindControlBar(false);
  if (hitTest != HTCAPTION || bar == nullptr || CExtControlBar::IsFrameInContextHelpMode(this)) {
    Default();
    return;
  }
  CFrameWnd* site = bar->GetDockSiteFrame();
  if (site == nullptr) return;
  const UINT cookie = extpopup::CookieOf(m_hWnd);
  CExtPopupMenuWnd* menu = extdock::FilledBarsMenu(site->m_hWnd, cookie, site->m_hWnd, site,
                                                   CExtControlBar::POPUP_MENU_EVENT_DATA::FloatingFrameCaption, bar,
                                                   WM_NCRBUTTONDOWN);
  if (menu == nullptr) return;
  // A menu that did not start tracking is still this method's to delete.
  if (!menu->TrackAt(CExtPopupMenuWnd::kTrackOwnerDraw, screen.x, screen.y, nullptr, cookie, nullptr, nullptr, true))
    CExtPopupMenuWnd::DeleteIfAlive(menu);
}

void CExtMiniDockFrameWnd::OnSizeChanged(WPARAM wParam, LPARAM lParam) {
  const CRect area = WorkArea();
  CRect window;
  GetWindowRect(&window);
  CRect touching;
  // An empty work area means that no limit is known; the frame then counts as fitting and is laid
  // out normally.
  const bool fits = area.IsRectEmpty() || (window.Width() <= area.Width() && window.Height() <= area.Height());
  if (fits && (area.IsRectEmpty() || touching.IntersectRect(&window, &area))) {
    // An oversized or off-screen frame is laid out once it is back on the monitor.
    CMiniDockFrameWnd::WindowProc(WM_SIZE, wParam, lParam);
    // Order matters: the caption rectangle is refreshed first because the buttons are laid out in
    // it.
    RefreshCaptionRects();
    if (CExtControlBar* bar = FindControlBar(false)) {
      bar->CreateNcButtons();
      bar->LayoutNcButtons();
    }
    if (CExtMouseCaptureSink::GetCapture() == m_hWnd) SendMessage(WM_NCPAINT);
    CExtPaintManager::FlushPaintMessages(true, true, true);
    return;
  }
  // The correction waits for a timer so that the window is not resized again from within its own
  // WM_SIZE. While KeepOnScreen is moving the frame no new timer is set, or a frame that still
  // does not fit would be corrected over and over.
  if (!m_bKeepingOnScreen) SetTimer(KeepOnScreenTimerId, 1, nullptr);
}

void CExtMiniDockFrameWnd::KeepOnScreen() {
  const CRect area = WorkArea();
  if (area.IsRectEmpty()) return;
  CRect window;
  GetWindowRect(&window);
  CRect target = window;
  // Shrinking comes before the overlap test, so that the test and the shifts below work with the
  // final size.
  if (target.Width() > area.Width()) target.right = target.left + area.Width();
  if (target.Height() > area.Height()) target.bottom = target.top + area.Height();
  CRect touching;
  if (!touching.IntersectRect(&target, &area)) {
    // Entirely outside: moved so that it touches the work area.
    if (target.right <= area.left) target.OffsetRect(area.left - target.right + 1, 0);
    // IntersectRect does not count rectangles that merely share an edge, so the shift goes one
    // pixel further. With an area ending at 1920 and a frame starting at 2000, the shift is 1920 -
    // 2000 - 1 = -81 and the frame starts at 1919.
    if (target.left >= area.right) target.OffsetRect(area.right - target.left - 1, 0);
    if (target.bottom <= area.top) target.OffsetRect(0, area.top - target.bottom + 1);
    if (target.top >= area.bottom) target.OffsetRect(0, area.bottom - target.top - 1);
  }
  if (target != window) {
    // SetWindowPos sends WM_SIZE before it returns; the flag tells OnSizeChanged that this change
    // is the correction itself.
    m_bKeepingOnScreen = 1;
    SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bKeepingOnScreen = 0;
  }
  // The frame is back on the work area. Brought back by a move alone (this one or an earlier
  // correction of its position) it has had no WM_SIZE since the one that skipped its layout while
  // it was off; a shrink brought its own.
  if (target.Size() == window.Size()) {
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  }
  PostMessage(WM_NCPAINT);
}

void CExtMiniDockFrameWnd::CorrectPosition() {
  // Moving the window sends WM_WINDOWPOSCHANGED, which calls this method again. The flag breaks
  // that recursion; being static, it holds for all floating frames at once.
  static bool s_correcting = false;
  CExtControlBar* bar = FindControlBar(false);
  if (s_correcting || IsResizing() || bar == nullptr || !bar->IsFloating()) return;
  const CRect area = WorkArea();
  if (area.IsRectEmpty()) return;
  CRect window;
  GetWindowRect(&window);
  int ch = 0;
  GetNcMetrics(nullptr, nullptr, &ch);
  // Only the caption is brought back within reach; the sides are the user's to place.
  CPoint at = window.TopLeft();
  // With a work area from 0 to 1040 and a caption of 18, a frame whose top is at 1030 moves up to
  // 1022. The maximum keeps it from going above the area's top when the area is lower than the
  // caption.
  if (window.bottom <= area.top) at.y = area.top;
  else if (window.top + ch > area.bottom) at.y = std::max(area.bottom - ch, area.top);
  if (at == window.TopLeft()) return;
  s_correcting = true;
  SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  s_correcting = false;
  bar->LayoutNcButtons();
  PostMessage(WM_NCPAINT);
  CExtPaintManager::FlushPaintMessages(true, true, true);
}

void CExtMiniDockFrameWnd::OnFrameTimer(UINT_PTR id) {
  switch (id) {
    // Runs once, shortly after a theme or settings change. For a fixed bar it also stores the
    // current window size as the bar's floating size, since new metrics may have changed it.
    case LayoutButtonsTimerId: {
      KillTimer(id);
      CExtControlBar* bar = FindControlBar(false);
      if (bar != nullptr && bar->IsFixedMode()) {
        CRect window;
        GetWindowRect(&window);
        bar->m_sizeFloated = window.Size();
      }
      if (bar != nullptr) bar->LayoutNcButtons();
      if (IsWindowVisible()) SendMessage(WM_NCPAINT);
      break;
    }
    case KeepOnScreenTimerId:
      KillTimer(id);
      KeepOnScreen();
      break;
    // Repeats until UpdateCaptionHover finds the cursor off the close rectangle and kills the
    // timer.
    case CaptionHoverTimerId: {
      POINT cursor{};
      ::GetCursorPos(&cursor);
      UpdateCaptionHover(cursor, false);
      break;
    }
    case ButtonTrackingTimerId:
      TrackCaptionButtons();
      break;
    // The bar's control id serves as a timer id too, and the ids handled above take precedence
    // over it. An unknown timer goes to the default procedure.
    default: {
      CExtControlBar* bar = FindControlBar(false);
      if (bar != nullptr && bar->m_hWnd != nullptr && id == static_cast<UINT_PTR>(bar->GetDlgCtrlID())) {
        BringToTopUnderCursor();
        break;
      }
      Default();
      break;
    }
  }
}

void CExtMiniDockFrameWnd::RaiseFrame() {
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CExtMiniDockFrameWnd::BringToTopOnHover() {
  if (!g_bBringToTopOnHover || !::IsWindow(m_hWnd)) return;
  if (CExtPopupMenuWnd::AnyMenuTracked() || CExtControlBar::GetDraggedBar() != nullptr) return;
  RaiseFrame();
}

void CExtMiniDockFrameWnd::BringToTopUnderCursor() {
  if (IsResizing()) return;
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) return;
  const HWND under = ::WindowFromPoint(cursor);
  // WindowFromPoint reports the topmost window, so a frame covered at the cursor by another window
  // is not raised.
  if (under == nullptr || (under != m_hWnd && !::IsChild(m_hWnd, under))) return;
  // GetFocus knows only the calling thread's windows; null usually means that the user is working
  // in another application, where raising the frame would disturb.
  if (CExtPopupMenuWnd::AnyMenuTracked() || !IsWindowEnabled() || ::GetFocus() == nullptr) return;
  RaiseFrame();
}

// A case that returns at once replaces the framework's handling, one that breaks lets it follow,
// and one that calls the base first needs the framework's state updated before its own work.
LRESULT CExtMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
      CExtPaintManager* manager = BridgedManager();
      if (manager != nullptr && manager->FloatFrameCalcNcSize(params, this, FindControlBar(false), 0)) return 0;
      int bx = 0, by = 0, ch = 0;
      GetNcMetrics(&bx, &by, &ch);
      // The first rectangle lies at the start of the structure, so this access also holds when
      // wParam is FALSE and lParam points to a plain RECT.
      RECT& rc = params->rgrc[0];
      rc.left += bx;
      rc.right -= bx;
      rc.top += by + ch;
      rc.bottom -= by;
      // A window smaller than its borders would yield an inverted client area. With a height of
      // 18, a border of 4 and a caption of 16, top is 20 and bottom 14; bottom becomes 20 and the
      // height 0.
      if (rc.bottom < rc.top) rc.bottom = rc.top;
      if (rc.right < rc.left) rc.right = rc.left;
      return 0;
    }
    case WM_NCHITTEST:
      return HitTestAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: {
      CWindowDC dc(this);
      CRect window, client;
      extdock::WindowRelativeRects(this, window, client);
      // Without this the buffer, which covers the whole window, would be copied over the client
      // area and the bars in it.
      dc.ExcludeClipRect(&client);
      CExtMemoryDC memory(&dc, &window, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
      DrawNcArea(memory.GetSafeHdc() != nullptr ? static_cast<CDC*>(&memory) : static_cast<CDC*>(&dc));
      if (CExtPaintManager* manager = BridgedManager()) manager->ReleasePaintCacheFor(this, 0);
      memory.CopyBackAndDetach(true);
      return 0;
    }
    case WM_NCACTIVATE: {
      m_bNcActive = wParam ? 1 : 0;
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      CExtControlBar* bar = FindControlBar(false);
      if (bar != nullptr) bar->OnFrameNcActivate(wParam != 0);
      if (IsWindowVisible()) {
        PostMessage(WM_NCPAINT);
        if (wParam && bar != nullptr) bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      }
      return result;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased: PaintClient fills it from a buffer, and an erase before
      // that would flicker.
      return TRUE;
    case WM_PAINT:
      PaintClient();
      return 0;
    case WM_NCLBUTTONDOWN:
      OnNcLeftPress(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCLBUTTONUP:
      // A running resize takes the release first, then a bar drag swallows it, and only then can
      // it be a button click.
      if (IsResizing()) {
        EndResize();
        return 0;
      }
      if (CExtControlBar::GetDraggedBar() != nullptr) return 0;
      if (ReleaseOverCaptionButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) return 0;
      break;
    case WM_NCMOUSEMOVE: {
      if (IsResizing()) break;
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      UpdateCaptionHover(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true);
      BringToTopOnHover();
      return result;
    }
    case WM_NCLBUTTONDBLCLK: {
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (wParam != HTCAPTION) break;
      if (m_rcCloseButton.PtInRect(WindowPointOf(screen))) return 0;
      CExtControlBar* bar = FindControlBar(true);
      if (bar == nullptr) break;
      // The message is consumed even when the bar may not change its docking, so the framework's
      // own double-click handling does not run.
      if (bar->CanToggleDocking()) bar->ToggleDockedState();
      return 0;
    }
    case WM_NCRBUTTONDOWN:
      OnNcRightPress(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      if (IsResizing()) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Client mouse messages carry client coordinates, while ResizeStep works with screen
        // points, which stay fixed while the frame's edges move.
        ClientToScreen(&point);
        ResizeStep(point);
        return 0;
      }
      BringToTopOnHover();
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
      if (IsResizing()) {
        EndResize();
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // lParam is the window that gains the capture; the resize ends only when that is another
      // one.
      if (IsResizing() && reinterpret_cast<HWND>(lParam) != m_hWnd) EndResize();
      break;
    case WM_CANCELMODE: {
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      CExtPopupMenuWnd::DismissTrackedMenus();
      CWnd::CancelToolTips();
      EndResize();
      return result;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      DWORD style = GetStyle(), exStyle = GetExStyle();
      const DWORD oldStyle = style, oldExStyle = exStyle;
      StripSystemFrame(style, exStyle);
      if (style != oldStyle) ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
      if (exStyle != oldExStyle) ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
      // Windows caches the frame's measures, and a style written directly takes effect only with
      // SWP_FRAMECHANGED. Adding the flag to the change under way avoids a second SetWindowPos.
      if (style != oldStyle || exStyle != oldExStyle) pos->flags |= SWP_FRAMECHANGED;
      break;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!(pos->flags & SWP_NOMOVE)) CorrectPosition();
      return result;
    }
    case WM_SIZE:
      OnSizeChanged(wParam, lParam);
      return 0;
    case WM_GETMINMAXINFO: {
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const CRect area = WorkArea();
      // Limits dragging to the same size that OnSizeChanged accepts.
      if (!area.IsRectEmpty()) info->ptMaxTrackSize = POINT{area.Width(), area.Height()};
      return result;
    }
    case WM_TIMER:
      OnFrameTimer(static_cast<UINT_PTR>(wParam));
      return 0;
    case WM_DESTROY:
      m_bNcActive = 0;
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      if (lParam & PRF_NONCLIENT) DrawNcArea(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      if (lParam & PRF_CHILDREN)
        CExtPaintManager::ForwardPrintToChildren(m_hWnd, message, reinterpret_cast<HDC>(wParam), lParam, true);
      return 1;
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE: {
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      Invalidate(TRUE);
      return result;
    }
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED: {
      const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
      if (message == WM_THEMECHANGED) {
        // The paint manager hears of the theme first, because the measures taken below come from
        // it.
        g_PaintManagerHolder.DispatchThemeChange(this, wParam, lParam);
        g_CommandManagerHolder.RelayThemeChanged(BridgedManager(), this, wParam, lParam);
      }
      // Nothing moves; the flag only makes Windows send WM_NCCALCSIZE again, so that the layout
      // after it sees the new client area.
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      RecalcLayout();
      if (FindControlBar(false) != nullptr) {
        RefreshCaptionRects();
        // The buttons are laid out by the timer, after this message has been handled.
        SetTimer(LayoutButtonsTimerId, 1, nullptr);
      }
      if (message == WM_SETTINGCHANGE) Invalidate(TRUE);
      return result;
    }
    default:
      break;
  }
  return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}
