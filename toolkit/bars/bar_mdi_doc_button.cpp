// The MDI document button: the child it stands for, the child's icon, the child's system menu
// as its drop-down and as a sub-menu of the chevron's menu, and the double click that closes
// the child.
#include "toolkit/bars/bar_mdi_doc_button.h"

#include "toolkit/bars/bar_mdi_right_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/resource_manager.h"

// Ties a bar button to an MDI child window and hands that child's icon and system menu to the bar.
// Painting, drop-down, double click and the chevron's menu all go through GetMdiChild, which
// prefers the stored handle and falls back on the menu bar's active child. The icon is loaded on
// demand and cached beside the handle, so SetMdiChild clears it whenever the handle changes. The
// system menu is fetched afresh for each use and stays the child's property.
IMPLEMENT_DYNCREATE(CExtBarMdiDocButton, CExtBarButton)

namespace {
// The alignment of the system menu by the bar's dock side.
constexpr UINT kAlignLeftDock = 1, kAlignRightDock = 3, kAlignBottomDock = 6, kAlignTopDock = 4;

bool IsLive(HWND window) { return window != nullptr && ::IsWindow(window); }
}  // namespace

// TBBS_DISABLED is stripped here as well as in the style setters, so the button cannot start out
// disabled. The classic option starts on; the menu bar may overwrite it afterwards.
CExtBarMdiDocButton::CExtBarMdiDocButton(CExtToolControlBar* bar, UINT cmdId, DWORD style)
    : CExtBarButton(bar, cmdId, style & ~static_cast<DWORD>(TBBS_DISABLED)), m_classicBehaviour(1) {}

CExtMenuControlBar* CExtBarMdiDocButton::MenuBar() const {
  // The cast is unchecked, so the IsMenuBar test has to come first.
  return m_ownerBar != nullptr && m_ownerBar->IsMenuBar() ? static_cast<CExtMenuControlBar*>(m_ownerBar) : nullptr;
}

// ---- the child ----

bool CExtBarMdiDocButton::IsDocumentButton(const CExtBarButton* button) {
  // IsKindOf also accepts derived classes, so the right button has to be ruled out by a second
  // test.
  return button != nullptr && button->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)) &&
         !button->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton));
}

HWND CExtBarMdiDocButton::SetMdiChild(HWND child) {
  const HWND old = m_mdiChild;
  // Setting the same child again keeps the cached icon; a new one empties it, and GetIcon loads
  // the next on demand.
  if (child != old) {
    m_mdiChild = child;
    m_childIcon.Empty();
  }
  return old;
}

HWND CExtBarMdiDocButton::GetMdiChild() const {
  // A stored handle whose window has been destroyed is passed over, not returned.
  if (IsLive(m_mdiChild)) return m_mdiChild;
  CExtMenuControlBar* bar = MenuBar();
  return bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetActiveMdiChild(nullptr) : nullptr;
}

CWnd* CExtBarMdiDocButton::GetCmdTargetWindow() const {
  const HWND child = GetMdiChild();
  if (child == nullptr) return nullptr;
  // A permanent MFC object is preferred because it is the application's own. FromHandle may make a
  // temporary one that MFC deletes at idle time, so callers must not keep the pointer.
  if (CWnd* permanent = CWnd::FromHandlePermanent(child)) return permanent;
  return CWnd::FromHandle(child);
}

HMENU CExtBarMdiDocButton::ChildSystemMenu() const {
  const HWND child = GetMdiChild();
  if (child == nullptr) return nullptr;
  // FALSE asks for the window's current menu; TRUE would reset it to the default. The handle
  // belongs to the child, so callers must not destroy it.
  HMENU menu = ::GetSystemMenu(child, FALSE);
  return menu != nullptr && ::IsMenu(menu) ? menu : nullptr;
}

// ---- the icon ----

void CExtBarMdiDocButton::LoadChildIcon(HWND child, CExtCmdIcon& icon) {
  icon.Empty();
  if (!IsLive(child)) return;
  // The queries run from the most specific to the most general: the toolkit's own message, the
  // window's small and big icons, then the class icons. The first non-null handle wins, and with
  // none the icon stays empty.
  HICON handle = reinterpret_cast<HICON>(::SendMessageW(child, CExtControlBar::g_nMsgQueryIcon, 0, 0));
  if (handle == nullptr) handle = reinterpret_cast<HICON>(::SendMessageW(child, WM_GETICON, ICON_SMALL, 0));
  if (handle == nullptr) handle = reinterpret_cast<HICON>(::SendMessageW(child, WM_GETICON, ICON_BIG, 0));
  if (handle == nullptr) handle = reinterpret_cast<HICON>(::GetClassLongPtrW(child, GCLP_HICONSM));
  if (handle == nullptr) handle = reinterpret_cast<HICON>(::GetClassLongPtrW(child, GCLP_HICON));
  if (handle == nullptr) return;
  // The handle stays the window's: the button works on a copy.
  CExtCmdIcon imported;
  imported.ImportHICON(handle, true, false);
  if (imported.IsBlank()) return;
  if (!icon.AssignScaled(imported, CSize(kIconSize, kIconSize))) icon.Empty();
}

CExtCmdIcon* CExtBarMdiDocButton::GetIcon() const {
  // The cache counts only while the stored child is live; an icon loaded for the fallback child is
  // loaded again on the next call.
  if (IsLive(m_mdiChild) && !m_childIcon.IsBlank()) return &m_childIcon;
  const HWND child = GetMdiChild();
  if (child == nullptr) return nullptr;
  // The fallback answered, so the stored handle is dead or null and is dropped. This is why the
  // field is mutable.
  if (child != m_mdiChild) m_mdiChild = nullptr;
  LoadChildIcon(child, m_childIcon);
  return m_childIcon.IsBlank() ? nullptr : &m_childIcon;
}

SIZE CExtBarMdiDocButton::CalculateLayout(CDC& /*dc*/, SIZE /*proposed*/, bool /*horizontal*/) {
  // The size starts at the icon's nominal one, so a child without an icon still gets a cell: 16 +
  // 3 gives 19 x 19.
  CSize size(kIconSize, kIconSize);
  if (CExtCmdIcon* icon = GetIcon(); icon != nullptr && !icon->IsBlank()) size = icon->GetPixelSize();
  size += CSize(kIconFrame, kIconFrame);
  m_layoutSize = size;
  return m_layoutSize;
}

// ---- the system menu ----

int CExtBarMdiDocButton::OnTrackPopup(CPoint point, bool selectAny, bool keyboard) {
  CExtToolControlBar* bar = m_ownerBar;
  if (bar == nullptr || bar->IsInCustomizationMode()) return -1;
  CExtMenuControlBar* menuBar = MenuBar();
  if (menuBar == nullptr) return CExtBarButton::OnTrackPopup(point, selectAny, keyboard);
  const int index = bar->FindButtonIndex(this);
  // The menu is already open for this very button, so it is not closed and opened again. A
  // negative index never counts as a match.
  if (CExtToolControlBar::g_bMenuTracking && bar->GetMenuOpenIndex() == index && index >= 0) return -1;
  // Saved before the other menus are closed and put back before the new menu is tracked, whatever
  // closing did to the flag.
  const bool trackingOnEntry = CExtToolControlBar::g_bMenuTracking;
  CExtToolControlBar::CloseAllButtonMenus();
  if (bar->IsFloating()) {
    if (CWnd* top = bar->GetTopLevelParent()) top->SetActiveWindow();
    if (CFrameWnd* frame = bar->GetDockingFrame()) frame->BringWindowToTop();
  }
  const HWND child = GetMdiChild();
  if (child == nullptr) return -1;
  // A mirrored child swaps the two side alignments: on the left dock bar it gets 3 instead of 1.
  // Top and bottom are not affected.
  const bool childRtl = (::GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  UINT align = kAlignTopDock;
  switch (bar->GetDockBarCtrlId()) {
    case AFX_IDW_DOCKBAR_LEFT: align = childRtl ? kAlignRightDock : kAlignLeftDock; break;
    case AFX_IDW_DOCKBAR_RIGHT: align = childRtl ? kAlignLeftDock : kAlignRightDock; break;
    case AFX_IDW_DOCKBAR_BOTTOM: align = kAlignBottomDock; break;
    default: break;
  }
  // The whole button in screen coordinates is passed as the exclusion rectangle, and its centre as
  // the anchor point.
  CRect exclude(m_rect);
  bar->ClientToScreen(&exclude);
  POINT at = exclude.CenterPoint();
  CExtToolControlBar::g_bMenuTracking = trackingOnEntry;
  bar->SetMenuOpenButton(index);
  CExtToolControlBar::g_pTrackedButton = this;
  // Opened from the keyboard, the menu shows at once.
  const UINT track = align | (keyboard ? CExtPopupMenuWnd::kTrackNoAnimation : 0u);
  const bool opened = menuBar->TrackSystemMenu(CWnd::FromHandle(child), &at, true, &exclude, static_cast<int>(track),
                                               m_classicBehaviour == 0);
  menuBar->m_barMenuOpen = opened ? 1 : 0;
  CExtToolControlBar::g_bMenuTracking = true;
  return -1;
}

bool CExtBarMdiDocButton::OnDblClick(CPoint point) {
  if (m_ownerBar != nullptr) m_ownerBar->OnButtonDblClickHook(this, point);
  if (IsDisabled() || !m_classicBehaviour) return false;
  const HWND child = GetMdiChild();
  HMENU menu = ChildSystemMenu();
  if (child == nullptr || menu == nullptr) return true;
  // GetMenuState gives -1 when the menu has no close item. In that case, or with the item greyed,
  // nothing is posted, yet the double click still counts as handled.
  const UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  if (state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED))) {
    // WM_SYSCOMMAND carries the cursor in screen coordinates. It is posted, so this handler
    // returns before the child handles the close.
    POINT screen = point;
    if (m_ownerBar != nullptr) m_ownerBar->ClientToScreen(&screen);
    ::PostMessageW(child, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(screen.x, screen.y));
  }
  return true;
}

bool CExtBarMdiDocButton::PutToPopupMenu(CExtPopupMenuWnd* menu) {
  HMENU systemMenu = ChildSystemMenu();
  const HWND child = GetMdiChild();
  if (menu == nullptr || systemMenu == nullptr || child == nullptr) return false;
  CString caption;
  if (!g_ResourceManagerHolder->LoadStringById(caption, kActiveDocumentStringId, nullptr, nullptr)) caption = L"Active document";
  if (!menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId, -1, caption, &GetIconOrEmpty(), nullptr))
    return false;
  // The entry went in at position -1, the end, so it is now the last one.
  const int at = menu->ItemCount() - 1;
  CExtPopupMenuWnd* sub = menu->ItemSubmenu(at);
  if (sub == nullptr) return false;
  CMenu wrapper;
  // The wrapper only lends the handle to FillFromMenu. It must be detached before any return,
  // since the CMenu destructor would destroy the child's system menu.
  wrapper.Attach(systemMenu);
  const bool filled = sub->FillFromMenu(m_ownerBar != nullptr ? m_ownerBar->GetSafeHwnd() : nullptr, &wrapper, false,
                                        false, false);
  wrapper.Detach();
  if (!filled) return false;
  sub->SetCommandTargetWindow(child, false);
  if (menu->GetTrackFlags() & CExtPopupMenuWnd::kTrackToolLayout)
    menu->ItemRecordAt(at)->PutDisplayBit(CExtPopupMenuWnd::MENUITEMDATA::kDisplayAttachedSubmenu, true);
  // The right button looks for this closing separator before it adds one of its own.
  return menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSeparatorId, -1, nullptr, nullptr, nullptr);
}
