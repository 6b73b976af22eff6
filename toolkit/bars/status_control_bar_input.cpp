// The status bar's mouse side: pane hit tests, the size grip's hit test, pane tips through the
// tool-tip path or the shared tip window, and the right-click menu of the frame's bars.
#include "framework/miniframe.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/status_control_bar.h"
#include "toolkit/bars/tool_control_bar.h"

#include <cstdlib>
#include <cwchar>

// Gives the index of the pane under a client point, or -1. The window test comes first, so a point
// where another window covers the bar hits no pane, while one over a control placed in a pane
// still counts.
int CExtStatusControlBar::HitTestPane(int x, int y) {
  if (m_hWnd == nullptr || PaneCount() == 0) return -1;
  POINT screen{x, y};
  ClientToScreen(&screen);
  HWND under = ::WindowFromPoint(screen);
  if (under != m_hWnd && !::IsChild(m_hWnd, under)) return -1;
  for (int i = 0; i < PaneCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    // PtInRect leaves out the right and bottom edges, so two panes that share an edge never both
    // claim it.
    if (rc.PtInRect(CPoint(x, y))) return i;
  }
  return -1;
}

// Answers the bar's own grip square first and only then asks the native control, whose answer is
// filtered below. With a 400 by 22 client area and 17-pixel scroll bar metrics, the square runs
// from (383, 5) to (400, 22).
LRESULT CExtStatusControlBar::OnNcHitTestBar(POINT screen) {
  if (IsSizeGripVisible() && ParentAllowsSizing()) {
    CRect client;
    GetClientRect(&client);
    const CRect grip(client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
                     client.right, client.bottom);
    POINT point = screen;
    ScreenToClient(&point);
    // A mirrored bar has its grip at the left on screen, so the code names the other corner.
    if (grip.PtInRect(point)) return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
  }
  const LRESULT hit = CStatusBar::WindowProc(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  // Without a visible grip, every answer is turned into HTCLIENT, borders included.
  if (hit != HTCLIENT && !IsSizeGripVisible()) return HTCLIENT;
  // The control's own grip would offer sizing a parent that cannot be sized now.
  if (hit == HTBOTTOMRIGHT || hit == HTBOTTOMLEFT) return HTCLIENT;
  return hit;
}

// ---- tips ----

CExtPopupMenuTipWnd* CExtStatusControlBar::GetTipWindow() {
  // Style 0 leaves tips to OnToolHitTest, which in turn refuses any other style, so a pane never
  // gets both kinds of tip.
  return m_nTipStyle == 0 ? nullptr : g_PopupMenuSite.TipWindow();
}

void CExtStatusControlBar::ShowPaneTip(CExtPopupMenuTipWnd* tip, const RECT* screenRect, LPCWSTR text) {
  if (tip == nullptr || screenRect == nullptr || text == nullptr || *text == 0) return;
  tip->SetText(text);
  tip->SetShape(m_nTipStyle);
  tip->ShowAt(this, screenRect, false);
}

// Serves the framework's tool tips: -1 means no tool here, otherwise the pane's command id is the
// tool's id. A null pTI asks for the id alone.
INT_PTR CExtStatusControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::AnyMenuTracked() || m_hWnd == nullptr ||
      m_nTipStyle != 0)
    return -1;
  auto* self = const_cast<CExtStatusControlBar*>(this);
  const int index = self->HitTestPane(point.x, point.y);
  if (index < 0) return -1;
  const UINT id = GetPaneId(index);
  if (pTI != nullptr) {
    GetItemRect(index, &pTI->rect);
    pTI->uId = id;
    pTI->hwnd = m_hWnd;
    const CString tip = GetPaneTipText(index);
    if (tip.IsEmpty()) {
      // With no text of its own, the pane lets the tip control ask for it by notification when the
      // tip is due.
      pTI->lpszText = LPSTR_TEXTCALLBACKW;
    } else {
      // The framework releases lpszText with free(), so the copy must come from malloc and not
      // from new. The size includes the terminator: a four-letter tip takes (4 + 1) * 2 = 10
      // bytes.
      const size_t bytes = (static_cast<size_t>(tip.GetLength()) + 1) * sizeof(wchar_t);
      auto* copy = static_cast<wchar_t*>(std::malloc(bytes));
      if (copy == nullptr) AfxThrowMemoryException();
      std::wmemcpy(copy, tip, static_cast<size_t>(tip.GetLength()) + 1);
      pTI->lpszText = copy;
    }
  }
  return static_cast<INT_PTR>(id);
}

// The shared tip window's counterpart of OnToolHitTest, at work only when the tip style is not 0.
// The pane rectangle goes over in screen coordinates, since the tip is a window of its own.
void CExtStatusControlBar::OnMouseMoveBar(POINT client) {
  if (CExtPopupMenuWnd::AnyMenuTracked() || m_hWnd == nullptr) return;
  CExtPopupMenuTipWnd* tip = GetTipWindow();
  if (tip == nullptr) return;
  const int index = HitTestPane(client.x, client.y);
  if (index < 0) return;
  const CString text = GetPaneTipText(index);
  if (text.IsEmpty()) return;
  CRect rc;
  GetItemRect(index, &rc);
  ClientToScreen(&rc);
  ShowPaneTip(tip, &rc, text);
}

// ---- the bars menu ----

void CExtStatusControlBar::OnContextMenuBar(POINT screen) {
  if (CExtControlBar::IsFrameInContextHelpMode(this)) return;
  CFrameWnd* frame = GetParentFrame();
  // A bar in a floating mini frame belongs to the main frame behind it, and the menu must list
  // that frame's bars.
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) frame = frame->GetParentFrame();
  if (frame == nullptr) {
    Default();
    return;
  }
  CWnd* owner = GetOwner();
  if (owner == nullptr) owner = GetParent();
  if (owner == nullptr) return;
  // A keyboard-made menu request carries no point: the menu goes to the cursor.
  if (screen.x == -1 && screen.y == -1) ::GetCursorPos(&screen);
  auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CExtPopupMenuWnd::RequestMenuObject(
                                                      m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0));
  if (menu == nullptr) return;
  // The order matters: the menu is prepared, then filled, then counted. Until TrackAt accepts it
  // the menu belongs to this method, so each early exit has to delete it.
  if (!menu->PrepareTopLevel(owner->m_hWnd) ||
      !CExtControlBar::FillBarsVisibilityMenu(frame, menu, CExtControlBar::POPUP_MENU_EVENT_DATA::StatusBarContextMenu,
                                              this, WM_CONTEXTMENU, nullptr) ||
      menu->ItemCount() == 0) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    return;
  }
  // SetFocus runs other windows' handlers, which may destroy this bar. From here on only locals
  // are used, because members may be gone with the object.
  HWND self = m_hWnd;
  owner->SetFocus();
  if (!::IsWindow(self)) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    return;
  }
  // A menu the owner refused is gone with the closed tree already.
  const UINT cookie = extpopup::CookieOf(self);
  if (!menu->TrackAt(CExtPopupMenuWnd::kTrackOwnerDraw, screen.x, screen.y, nullptr, cookie, nullptr, nullptr, true))
    CExtPopupMenuWnd::DeleteIfAlive(menu);
}
