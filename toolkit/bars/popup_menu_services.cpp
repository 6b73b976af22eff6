// Class-level services of popup menus: asking the window chain for a menu object, dropping one
// that was not shown, closing and testing the tracked tree, draining the message queue, the
// hot-tracking test, and the item-covering notification of menus and bar buttons.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

CExtPopupBaseWnd* CExtPopupMenuWnd::RequestMenuObject(HWND start, CRuntimeClass* cls, LPARAM cookie, LPARAM extra) {
  for (HWND window = ::IsWindow(start) ? start : nullptr; window != nullptr;) {
    InstantiatePopupMenuRequest_t request;
    request.m_pClass = cls;
    request.m_cookie = cookie;
    request.m_extra = extra;
    ::SendMessageW(window, g_nMsgInstantiatePopupMenu, reinterpret_cast<WPARAM>(&request), 0);
    if (request.m_pResult != nullptr) return request.m_pResult;
    if (::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) {
      window = ::GetParent(window);
      continue;
    }
    CWnd* permanent = CWnd::FromHandlePermanent(window);
    if (permanent == nullptr || !permanent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) break;
    CFrameWnd* parentFrame = permanent->GetParentFrame();
    window = parentFrame != nullptr ? parentFrame->m_hWnd : nullptr;
  }
  if (cls == nullptr) return nullptr;
  CObject* object = cls->CreateObject();
  auto* popup = DYNAMIC_DOWNCAST(CExtPopupBaseWnd, object);
  if (popup == nullptr) delete object;
  return popup;
}

void CExtPopupMenuWnd::DeleteIfAlive(CExtPopupMenuWnd* menu) {
  if (menu == nullptr || g_listMenus.Find(menu) == nullptr) return;
  if (menu->GetSafeHwnd() != nullptr) menu->DestroyWindow();
  if (g_listMenus.Find(menu) != nullptr) delete menu;
}

void CExtPopupMenuWnd::DismissTrackedMenus() {
  CExtPopupMenuSite& site = g_PopupMenuSite;
  if (site.IsEmpty() || site.IsClosing() || TEAROFFNOTIFICATON::g_pTearOff != nullptr) return;
  site.DismissAll();
}

bool CExtPopupMenuWnd::AnyMenuTracked() { return !g_PopupMenuSite.IsEmpty(); }

void CExtPopupMenuWnd::DrainMessageQueue(bool runIdle) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CWinThread* thread = AfxGetThread();
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    const bool more = thread != nullptr ? thread->PumpMessage() != FALSE : [&] {
      if (!::GetMessageW(&msg, nullptr, 0, 0)) return false;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
      return true;
    }();
    if (!more) {
      // The loop that waits for it must still see the quit.
      ::PostQuitMessage(0);
      return;
    }
  }
  if (!runIdle || thread == nullptr) return;
  for (LONG count = 0; thread->OnIdle(count); ++count) {
  }
}

bool CExtPopupMenuWnd::CanHotTrackFor(HWND window, HWND active, bool bothEnabled, bool bothVisible,
                                      bool failWhileTracked) {
  if (failWhileTracked && AnyMenuTracked()) return false;
  if (!::IsWindow(window) || !::IsWindow(active)) return false;
  if (bothEnabled && (!::IsWindowEnabled(window) || !::IsWindowEnabled(active))) return false;
  const auto style = [](HWND w) { return static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_STYLE)); };
  if (bothVisible && ((style(window) & WS_VISIBLE) == 0 || (style(active) & WS_VISIBLE) == 0)) return false;
  // A shown or popup ancestor of the window (a popup's parent is its owner) that the active window
  // is, or lies under, lets the two track together.
  for (HWND ancestor = ::GetParent(window); ancestor != nullptr; ancestor = ::GetParent(ancestor)) {
    if ((style(ancestor) & (WS_POPUP | WS_VISIBLE)) == 0) continue;
    for (HWND other = active; other != nullptr; other = ::GetParent(other))
      if (other == ancestor) return true;
  }
  return false;
}

bool CExtPopupMenuWnd::SendItemCovering(ItemCoveringNotification_t& record) {
  HWND target = nullptr;
  if (CExtPopupMenuWnd* menu = record.m_pPopup) {
    if (menu->IsHelpMode()) return false;
    target = menu->m_hWndCmdReceiver;
  } else if (record.m_pButton != nullptr) {
    // A bar button's hover goes to its bar's dock site, or to the bar's parent without one.
    CExtToolControlBar* bar = record.m_pButton->OwnerBar();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return false;
    if (CFrameWnd* site = bar->m_pDockSite) {
      if (CExtControlBar::FindFrameInFlagMap(site, nullptr)) return false;
      target = site->GetSafeHwnd();
    } else {
      target = ::GetParent(bar->GetSafeHwnd());
    }
  }
  if (target == nullptr || !::IsWindow(target)) return false;
  ::SendMessageW(target, g_nMsgItemCoveringNotification, reinterpret_cast<WPARAM>(&record), 0);
  return true;
}
