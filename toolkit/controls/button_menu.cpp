// The button's drop-down menu: tracked below (or beside) the button, aligned from the bar the
// button sits on, optionally making the chosen command the button's own (sticky command); and
// the button's menu put into another menu as a sub-menu.
#include "framework/controlbar.h"
#include "framework/dockbar.h"
#include "framework/frame.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/button.h"
#include "toolkit/foundation/cmd_manager.h"

namespace {

// Builds a popup menu from the button's m_menu and either tracks it at the button or inserts it
// into another menu. Both ways request a fresh menu object and delete it themselves when filling
// or inserting fails. For tracking, PlaceFor picks the alignment and owner window, and the button
// travels as a cookie, from which the paint callback finds it again through ButtonOf. Tracking and
// sending commands can destroy the button, so its handle is kept in a local and tested before
// members are used again.
CExtButton* ButtonOf(UINT cookie) {
  HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(cookie));
  // The window may be gone by the time the menu paints. FromHandlePermanent creates no temporary
  // object, and the cast gives null for a window of another class.
  if (window == nullptr || !::IsWindow(window)) return nullptr;
  return DYNAMIC_DOWNCAST(CExtButton, CWnd::FromHandlePermanent(window));
}

// Draws the button into the area the menu leaves for it.
bool PaintButtonCallback(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude) {
  CExtButton* button = ButtonOf(cookie);
  if (button == nullptr || dc == nullptr || popup == nullptr || ::IsRectEmpty(&exclude)) return false;
  POINT buttonOrigin{0, 0}, popupOrigin{0, 0};
  ::ClientToScreen(button->m_hWnd, &buttonOrigin);
  ::ClientToScreen(popup->GetSafeHwnd(), &popupOrigin);
  // Shifts the drawing so that the button's client origin falls where it lies on the screen
  // relative to the popup: a button at (300, 200) and a popup at (290, 220) give an offset of (10,
  // -20). The old origin is put back after painting, since the DC belongs to the caller.
  const CPoint old = dc->OffsetViewportOrg(buttonOrigin.x - popupOrigin.x, buttonOrigin.y - popupOrigin.y);
  button->PaintButton(*dc, 0, 0);
  dc->SetViewportOrg(old);
  return true;
}

struct MenuPlace {
  int alignment;
  HWND owner;
};

// The first control bar above the button decides where the menu opens when it is docked; the
// menu's owner is the frame the bar docks into (a floating bar's mini frame gives way to the
// frame that owns it). Without a bar the stored alignment holds and the parent owns the menu.
MenuPlace PlaceFor(HWND button, int storedAlignment) {
  MenuPlace place{storedAlignment, ::GetParent(button)};
  for (HWND window = ::GetParent(button); window != nullptr; window = ::GetParent(window)) {
    auto* bar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(window));
    // A window that is no control bar, or has no permanent object, is passed over and the search
    // goes on upwards.
    if (bar == nullptr) continue;
    if (bar->m_pDockBar != nullptr && bar->m_pDockBar->GetSafeHwnd() != nullptr) {
      // The side the bar is docked at gives the alignment code; the default covers the top and any
      // other dock bar. A bar without a dock bar window keeps the stored alignment.
      switch (::GetDlgCtrlID(bar->m_pDockBar->GetSafeHwnd())) {
        case AFX_IDW_DOCKBAR_LEFT: place.alignment = 1; break;
        case AFX_IDW_DOCKBAR_RIGHT: place.alignment = 3; break;
        case AFX_IDW_DOCKBAR_BOTTOM: place.alignment = 6; break;
        default: place.alignment = 4; break;
      }
    }
    CWnd* frame = bar->GetParentFrame();
    if (frame != nullptr && DYNAMIC_DOWNCAST(CMiniFrameWnd, frame) != nullptr) frame = frame->GetParentFrame();
    if (frame != nullptr) place.owner = frame->m_hWnd;
    // The nearest bar ends the search even when it has no parent frame; the button's parent then
    // stays the owner.
    break;
  }
  return place;
}

}  // namespace

// Returns false when no menu could be shown. True says that one was tracked, not that a command
// was chosen.
bool CExtButton::TrackDropDownMenu(bool selectFirst) {
  if (!HasDropDownMenu()) return false;
  const HWND self = m_hWnd;
  // This comes before FillFromMenu, which reads the same m_menu. Without a profile for the window
  // the step is skipped.
  if (LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(self))
    g_CommandManagerHolder->ImportMenuHandle(profile, m_menu.GetSafeHmenu(), false, true, true);
  auto* menu = static_cast<CExtPopupMenuWnd*>(CExtPopupMenuWnd::RequestMenuObject(
      self, RUNTIME_CLASS(CExtPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0));
  if (menu == nullptr) return false;
  menu->SetLeftBandWidth(m_nMenuLeftBandWidth);
  const MenuPlace place = PlaceFor(self, m_nMenuAlignment);
  // Until TrackAt is called the menu object belongs to this method, so a failed fill has to delete
  // it.
  if (!menu->FillFromMenu(place.owner, &m_menu, true, true, m_bMenuSkipCommandImport)) {
    delete menu;
    return false;
  }
  ::SetFocus(self);
  RECT window{};
  ::GetWindowRect(self, &window);
  // The centre of the button: a window from 100 to 180 across and 40 to 64 down gives (140, 52).
  const int x = (window.left + window.right) / 2, y = (window.top + window.bottom) / 2;
  UINT flags = static_cast<UINT>(place.alignment) | kMenuTrackFlagsBase;
  if (selectFirst) flags |= kMenuTrackSelectFirst;
  const UINT cookie = extpopup::CookieOf(self);
  // An ordinary menu needs no answer here. The method returns straight after TrackAt, without
  // touching the button again.
  if (!GetStickyCommand()) {
    menu->TrackAt(flags, x, y, &window, cookie, &PaintButtonCallback, nullptr, true);
    return true;
  }
  UINT chosen = 0;
  menu->TrackAt(flags | kMenuTrackStickyModal, x, y, &window, cookie, &PaintButtonCallback, &chosen, true);
  // Zero means that nothing was chosen. The button may also have been destroyed while the menu was
  // up. Past this line it takes the chosen command as its control identifier, which later lookups
  // by identifier will then find.
  if (chosen == 0 || !::IsWindow(self)) return true;
  ::SetWindowLongPtrW(self, GWLP_ID, static_cast<LONG_PTR>(chosen));
  if (GetTakeCommandAppearance()) {
    LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(self);
    if (CExtCmdItem* item = profile ? g_CommandManagerHolder->FindCommand(profile, chosen) : nullptr) {
      // The menu text is preferred, the tool bar text stands in when it is empty.
      const CString& text = item->m_strMenuText.IsEmpty() ? item->m_strToolBarText : item->m_strMenuText;
      ::SetWindowTextW(self, text.GetString());
    }
    CExtCmdIcon* icon = profile ? g_CommandManagerHolder->FindCommandIcon(profile, chosen) : nullptr;
    if (icon != nullptr && !icon->IsBlank()) {
      // Assigned by value into the button's own icon object, not kept as a pointer to the command
      // manager's.
      m_icon = *icon;
      Repaint();
    } else {
      SetIcon(nullptr, nullptr, nullptr, nullptr);
    }
  }
  // Setting the text sends messages to the window, so it is tested again. The parent then gets the
  // WM_COMMAND a click would send, with the new identifier; SendMessage returns after the parent
  // has handled it, and the handler may destroy the button, hence the last test before Repaint.
  if (!::IsWindow(self)) return true;
  if (HWND parent = ::GetParent(self))
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(chosen, BN_CLICKED), reinterpret_cast<LPARAM>(self));
  if (::IsWindow(self)) Repaint();
  return true;
}

bool CExtButton::PutToPopupMenu(CExtPopupMenuWnd* target) {
  if (!HasDropDownMenu() || target == nullptr) return false;
  const HWND self = m_hWnd;
  auto* menu = static_cast<CExtPopupMenuWnd*>(CExtPopupMenuWnd::RequestMenuObject(
      self, RUNTIME_CLASS(CExtPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0));
  if (menu == nullptr) return false;
  const HWND owner = target->OwnerWindow();
  // The order counts: the menu is prepared with the target's owner window first, and filled only
  // if that worked. Either failure leaves the object to be deleted here.
  if (!menu->PrepareTopLevel(owner) || !menu->FillFromMenu(owner, &m_menu, true, false, false)) {
    delete menu;
    return false;
  }
  CString text;
  LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(self);
  // The sub-menu is labelled with the menu text of the command that has the button's identifier;
  // without such a command, or with an empty text, the window text is used.
  if (CExtCmdItem* item = profile ? g_CommandManagerHolder->FindCommand(profile, static_cast<UINT>(::GetDlgCtrlID(self))) : nullptr)
    text = item->m_strMenuText;
  if (text.IsEmpty()) GetWindowText(text);
  // Once inserted, the menu is no longer deleted here; a refused one still is.
  if (!target->InsertSubmenuObject(menu, -1, text, &m_icon)) {
    delete menu;
    return false;
  }
  return true;
}
