// System menus shown by the menu bar as themed popup menus: the frame's (Alt+Space, its icon, a
// right click on its caption, Right past the last title) and the active MDI child's.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_wnd.h"

namespace {
// Fills a popup menu from a window's real system menu and shows it in the toolkit's style.
// TrackFrameSystemMenu and TrackMdiChildSystemMenu choose the window, set the shared tracking
// state and call TrackSystemMenu, which builds, places and tracks the popup. Afterwards they
// record the outcome in m_barMenuOpen. A child that has a document button takes another way: the
// menu of title 0 opens instead.
constexpr UINT kAlignBelow = 4;
constexpr UINT kAlignBelowRtl = 3;
// A system menu passes clicks outside it on and paints its opener.
constexpr UINT kSystemMenuTrack = CExtPopupMenuWnd::kTrackPassClicks | CExtPopupMenuWnd::kTrackOwnerDraw;
}  // namespace

// Returns true only once the popup is shown; later failures delete the popup object first. A null
// point means a place at the top of the client area, and flags of -1 mean none.
bool CExtMenuControlBar::TrackSystemMenu(CWnd* window, POINT* point, bool selectAny, RECT* exclude, int flags,
                                         bool owned) {
  if (window == nullptr || !::IsWindow(window->GetSafeHwnd()) || m_hWnd == nullptr) return false;
  LeaveKeyboardMode(true);
  // Both values are read before CloseAllButtonMenus, which may reset them, and are used again
  // further down.
  const bool wasTracking = g_bMenuTracking;
  const int openIndex = GetMenuOpenIndex();
  CloseAllButtonMenus();
  HMENU system = ::GetSystemMenu(window->m_hWnd, FALSE);
  if (system == nullptr) return false;
  auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CExtPopupMenuWnd::RequestMenuObject(
                                                     m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), CookieOf(this), 0));
  if (menu == nullptr) return false;
  CMenu wrapper;
  wrapper.Attach(system);
  const bool filled = menu->PrepareTopLevel(window->m_hWnd) && menu->FillFromMenu(window->m_hWnd, &wrapper, false, true, true);
  // The menu handle belongs to the window. A CMenu destroys what it still holds when it goes out
  // of scope, so it is detached before either way out.
  wrapper.Detach();
  if (!filled) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    return false;
  }
  const bool rtl = (window->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  POINT at{};
  if (point != nullptr) {
    at = *point;
  } else {
    CRect frameRect, client;
    window->GetWindowRect(&frameRect);
    window->GetClientRect(&client);
    window->ClientToScreen(&client);
    const int frameWidth = ::GetSystemMetrics(SM_CXFRAME);
    // With a frame starting at 100 and a border of 4, the menu opens at 104. A right-to-left
    // window measures from its right edge instead.
    at.x = rtl ? frameRect.right - frameWidth : frameRect.left + frameWidth;
    at.y = client.top;
  }
  // Cast directly, -1 would turn on every track bit.
  UINT track = flags == -1 ? 0u : static_cast<UINT>(flags);
  if ((track & CExtPopupMenuWnd::kTrackAlignMask) == 0) track |= rtl ? kAlignBelowRtl : kAlignBelow;
  if (selectAny) track |= CExtPopupMenuWnd::kTrackSelectFirst;
  if (wasTracking) track |= CExtPopupMenuWnd::kTrackShowAll;
  window->SetFocus();
  g_bMenuTracking = selectAny ? wasTracking : false;
  if (openIndex >= 0) SetMenuOpenButton(openIndex);
  CWnd* receiver = m_pDockSite != nullptr ? static_cast<CWnd*>(m_pDockSite) : GetParent();
  // The message below runs the receiver's code, which may destroy the bar. The handle is copied
  // beforehand so that it can be tested without reading a member.
  HWND menuWnd = m_hWnd;
  if (receiver != nullptr)
    receiver->SendMessage(g_nMsgPrepareSystemMenu, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(window));
  if (!::IsWindow(menuWnd)) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    return false;
  }
  if (rtl && !owned) at.x += menu->ShadowSize();
  RECT empty{at.x, at.y, at.x, at.y};
  const RECT* area = exclude != nullptr ? exclude : &empty;
  menu->m_hWndNotifyMenuClosed = m_hWnd;
  const bool shown =
      owned ? menu->TrackAt(track | kSystemMenuTrack | CExtPopupMenuWnd::kTrackCombineByTheme, at.x, at.y, area,
                            CookieOf(this), &CExtToolControlBar::PaintOpenButtonCallback, nullptr, true)
            : menu->TrackAt(track | kSystemMenuTrack, at.x, at.y, area, 0, nullptr, nullptr, false);
  if (shown) {
    g_bMenuTracking = true;
    return true;
  }
  CExtPopupMenuWnd::DeleteIfAlive(menu);
  CloseAllButtonMenus();
  return false;
}

// Clears the open button first, because this menu belongs to no title.
bool CExtMenuControlBar::TrackFrameSystemMenu(POINT* point, bool selectAny) {
  if (!m_systemMenuTracking || m_pDockSite == nullptr) return false;
  CWnd* window = CWnd::FromHandle(TopLevelFrameWindow());
  if (window == nullptr) return false;
  g_bMenuTracking = true;
  SetMenuOpenButton(-1);
  const bool opened = TrackSystemMenu(window, point, selectAny, nullptr, -1, false);
  m_barMenuOpen = opened ? 1 : 0;
  return opened;
}

bool CExtMenuControlBar::TrackMdiChildSystemMenu(POINT* point, bool selectAny) {
  if (!m_childSystemMenuTracking || !m_mdiMode) return false;
  if (HasMdiDocButton()) {
    CancelModeOfFocus();
    return TrackTitleMenu(0, false, false);
  }
  HWND child = GetActiveMdiChild(nullptr);
  // Unlike the frame's window, a child without a permanent MFC object is refused.
  CWnd* object = child != nullptr ? CWnd::FromHandlePermanent(child) : nullptr;
  if (object == nullptr) return false;
  g_bMenuTracking = true;
  SetMenuOpenButton(-1);
  const bool opened = TrackSystemMenu(object, point, selectAny, nullptr, -1, false);
  m_barMenuOpen = opened ? 1 : 0;
  return opened;
}
