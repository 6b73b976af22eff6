// The window-state layer's system menu (tracked by the toolkit's popup menu), its Alt+Space
// key, and the lookup of a derived class's own message-map entries.
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/ext_ws_support.h"
#include "toolkit/docking/control_bar.h"

namespace extws {

namespace {

// The menu's alignment codes beside the point: below it, or to its left for right-to-left windows.
constexpr UINT kAlignBelow = 4;
constexpr UINT kAlignLeft = 3;

bool IsRightToLeft(CWnd* window) { return (window->GetExStyle() & WS_EX_LAYOUTRTL) != 0; }

// Where the menu opens without a point: under the caption, at the frame's inner edge.
POINT DefaultMenuPoint(CWnd* window) {
  CRect outer, client;
  window->GetWindowRect(&outer);
  window->GetClientRect(&client);
  // Brings the client rectangle into screen coordinates, the same as the outer one, so that the
  // two can be compared.
  window->ClientToScreen(&client);
  WINDOWPLACEMENT placement{};
  const bool maximised =
      CExtControlBar::SafeGetWindowPlacement(window->m_hWnd, placement) && placement.showCmd == SW_SHOWMAXIMIZED;
  // With the window's left edge at 100 and a frame of 4 the menu opens at x = 104; a maximised
  // window uses its outer edge as it is.
  const int frame = maximised ? 0 : ::GetSystemMetrics(SM_CXFRAME);
  POINT at;
  at.x = IsRightToLeft(window) ? outer.right - frame : outer.left + frame;
  at.y = outer.top + (client.top - outer.top);
  return at;
}

}  // namespace

bool TrackSystemMenu(CWnd* window, const POINT* at, bool selectFirst, UINT timerId, BYTE& flags) {
  // Only windows with the popup style get this menu; for others the call answers false and changes
  // nothing.
  if (window->GetSafeHwnd() == nullptr || (window->GetStyle() & WS_POPUP) == 0) return false;
  if (CExtPopupMenuWnd::AnyMenuTracked()) CExtPopupMenuWnd::DismissTrackedMenus();
  // Cleared before any later exit, so a failed attempt cannot leave the bit set for the menu just
  // dismissed.
  flags &= ~kSystemMenuShown;
  HMENU systemMenu = ::GetSystemMenu(window->m_hWnd, FALSE);
  if (systemMenu == nullptr) return false;
  auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd,
                                CExtPopupMenuWnd::RequestMenuObject(window->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd),
                                                                    reinterpret_cast<LPARAM>(window), 0));
  if (menu == nullptr) return false;
  bool filled = menu->PrepareTopLevel(window->m_hWnd);
  if (filled) {
    CMenu wrapper;
    wrapper.Attach(systemMenu);
    filled = menu->FillFromMenu(window->m_hWnd, &wrapper, false, true, false);
    // The system menu belongs to the window. Without the detach, the wrapper's destructor would
    // destroy it.
    wrapper.Detach();
  }
  // The menu object belongs to this function until TrackAt is called, so a failed fill deletes it
  // here.
  if (!filled) {
    delete menu;
    return false;
  }
  POINT point = at != nullptr ? *at : DefaultMenuPoint(window);
  const bool rtl = IsRightToLeft(window);
  UINT trackFlags = (rtl ? kAlignLeft : kAlignBelow) | CExtPopupMenuWnd::kTrackPassClicks;
  if (selectFirst) trackFlags |= CExtPopupMenuWnd::kTrackSelectFirst;
  HWND focus = ::GetFocus();
  // Focus already in the window or one of its children stays where it is; focus in another window
  // of this thread moves here first.
  if (focus != nullptr && focus != window->m_hWnd && !::IsChild(window->m_hWnd, focus)) window->SetFocus();
  if (rtl) point.x += menu->ShadowSize();
  // An empty rectangle at the point itself, so no area around it is kept free of the menu.
  const RECT exclude{point.x, point.y, point.x, point.y};
  // Without the modal flag the call returns while the menu stays open and owns itself.
  const bool tracked = menu->TrackAt(trackFlags, point.x, point.y, &exclude, 0, nullptr, nullptr, false);
  if (!tracked) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
  } else {
    flags |= kSystemMenuShown;
    // The layer's WM_TIMER case polls with this timer for the menu's end, because TrackAt has
    // already returned while the menu is open.
    window->SetTimer(timerId, 20);
  }
  return tracked;
}

// Answers -1 for a key that is not Alt+Space, 1 when the key is taken, and 0 when a window without
// the popup style ends the translation without taking it. openMenu asks the caller to open the
// menu.
int PreTranslateAltSpace(CWnd* window, const MSG* msg, bool& openMenu) {
  openMenu = false;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_SYSKEYUP) return -1;
  // The high word of lParam carries the Alt state: 0x20390001 gives 0x2039, which contains
  // KF_ALTDOWN (0x2000), while a plain space with 0x00390001 does not.
  if (msg->wParam != VK_SPACE || (HIWORD(msg->lParam) & KF_ALTDOWN) == 0) return -1;
  const bool popup = (window->GetStyle() & WS_POPUP) != 0;
  // The release gets the same answer as the press but never asks for the menu, so one keystroke
  // opens it once.
  if (msg->message == WM_SYSKEYUP) return popup ? 1 : 0;
  HWND active = ::GetActiveWindow();
  // Another active popup window holds the menu back, though the key is still taken.
  const bool activeFits = active != nullptr && (active == window->m_hWnd ||
                                                (::GetWindowLongPtrW(active, GWL_STYLE) & WS_POPUP) == 0);
  openMenu = activeFits && popup && ::GetSystemMenu(window->m_hWnd, FALSE) != nullptr;
  return popup ? 1 : 0;
}

const AFX_MSGMAP_ENTRY* FindOwnEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  if (map == nullptr || map->lpEntries == nullptr) return nullptr;
  // The map ends at the entry with a null function. The id range includes both ends and the first
  // match wins; base maps are not followed.
  for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
    if (entry->nMessage == message && entry->nCode == code && entry->nID <= id && id <= entry->nLastID) return entry;
  }
  return nullptr;
}

LRESULT RunEntry(CCmdTarget* target, const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam) {
  AfxMsgCall call = {message, wParam, lParam, 0, 0, nullptr, 0};
  // Calls the handler directly, without the framework's own walk through the maps.
  entry->pfn(target, call);
  return call.lResult;
}

}  // namespace extws
