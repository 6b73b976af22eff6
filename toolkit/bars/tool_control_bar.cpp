/*
 * Keeps a bar's array of buttons and the marks that show which of them has its menu open. Lookups
 * go by index through GetButton, which answers null out of range, so the methods built on it do
 * nothing or return a neutral value for a bad index. SetMenuOpenButton moves the open mark within
 * one bar, while CloseAllButtonMenus clears it in every tool bar and cancels the root menu. While
 * a menu is up, PaintOpenButtonCallback finds the bar again from a cookie and draws the marked
 * button into the menu's DC.
 */
#include "toolkit/bars/tool_control_bar.h"

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

IMPLEMENT_DYNCREATE(CExtToolControlBar, CExtControlBar)

bool CExtToolControlBar::g_bMenuTracking = false;

CExtBarButton* CExtToolControlBar::g_pTrackedButton = nullptr;
bool CExtToolControlBar::g_bMenuExpanded = false;
CExtBarButton* CExtToolControlBar::g_pPaintingOpenButton = nullptr;
bool CExtToolControlBar::g_bLargeIcons = false;
bool CExtToolControlBar::g_bShowToolTips = true;
bool CExtToolControlBar::g_bShowShortcutInTips = false;
bool CExtToolControlBar::g_bDblClkToControlBar = false;
// The number is handed out by the system at run time and is the same for every caller that
// registers this string, so it cannot serve as a case label.
const UINT CExtToolControlBar::g_nMsgTrackButtonMenu =
    ::RegisterWindowMessageW(L"CExtToolControlBar::g_nMsgTrackButtonMenu");
const UINT CExtToolControlBar::g_nMsgContinueTrackMenu =
    ::RegisterWindowMessageW(L"CExtToolControlBar::g_nMsgContinueTrackMenu");

CExtToolControlBar::CExtToolControlBar() {
  m_nFixedMode = 1;
  m_cxLeftBorder = 1;
  m_cxRightBorder = 1;
  m_cyTopBorder = 0;
  m_cyBottomBorder = 0;
  // The gripper strips: at the left of a horizontal bar, at the top of a vertical one.
  m_nCaptionWidth = 8;
  m_nCaptionHeight = 10;
  m_nBarFlags &= static_cast<BYTE>(~BarCaptionOnTop);
  // The setting is read once here; changing it later does not touch bars that already exist.
  if (g_bDblClkToControlBar) m_layoutFlags |= kLayoutDblClkToControlBar;
}

CExtToolControlBar::~CExtToolControlBar() {
  // In a destructor a virtual call stops at this class, so an override of RemoveAllButtons in a
  // derived bar does not run here.
  RemoveAllButtons();
  m_buttons.RemoveAll();
}

// ---- buttons ----

CExtBarButton* CExtToolControlBar::GetButton(int index) const {
  if (index < 0 || index >= GetButtonsCount()) return nullptr;
  return m_buttons[index];
}

// Compares pointers without following them, so even a pointer to a deleted button may be looked
// up.
int CExtToolControlBar::FindButtonIndex(const CExtBarButton* button) const {
  if (button == nullptr) return -1;
  for (int i = 0; i < GetButtonsCount(); ++i)
    if (m_buttons[i] == button) return i;
  return -1;
}

bool CExtToolControlBar::IsContentExpandButton(int index) const {
  CExtBarButton* button = GetButton(index);
  // The null test is needed: a bar without a chevron holds a null pointer, and a bad index would
  // otherwise match it.
  return button != nullptr && reinterpret_cast<const void*>(button) == reinterpret_cast<const void*>(m_pContentExpandButton);
}

CRect CExtToolControlBar::GetButtonRect(int index) const {
  CExtBarButton* button = GetButton(index);
  return button != nullptr ? CRect(button->GetRect()) : CRect(0, 0, 0, 0);
}

DWORD CExtToolControlBar::GetButtonStyle(int index) const {
  CExtBarButton* button = GetButton(index);
  return button != nullptr ? button->GetStyle() : 0;
}

void CExtToolControlBar::SetButtonStyle(int index, DWORD style) {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr) return;
  // Repaints only on a real change, so setting the same style again and again costs no redraw.
  if (button->GetStyle() != style) {
    button->SetStyle(style);
    InvalidateButton(index);
  }
}

// Pass relayout as false when setting several menus in a row, then have the frame laid out once at
// the end. False is returned only for a bad index.
bool CExtToolControlBar::SetButtonMenu(int index, HMENU menu, bool takeFirstSubMenu, bool owned, bool relayout) {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr) return false;
  button->SetMenu(menu, takeFirstSubMenu, owned);
  if (relayout && m_hWnd != nullptr) RequestFrameRecalcLayout();
  return true;
}

bool CExtToolControlBar::SetButtonAppendMdiWindowList(int index, bool on) {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr) return false;
  button->SetAppendMdiWindowList(on);
  return true;
}

void CExtToolControlBar::SyncButtonsChildWindows() {
  if (m_hWnd == nullptr) return;
  for (int i = 0; i < GetButtonsCount(); ++i) m_buttons[i]->SyncChildWindow();
}

// ---- redraw ----

void CExtToolControlBar::RedrawBar() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  Invalidate(TRUE);
  // Paints before returning instead of waiting for the next paint message.
  UpdateWindow();
}

void CExtToolControlBar::InvalidateButton(int index) {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr || m_hWnd == nullptr || !::IsWindow(m_hWnd) || button->SkipsInvalidation()) return;
  const RECT& rect = button->GetRect();
  if (::IsRectEmpty(&rect)) return;
  InvalidateRect(&rect, TRUE);
}

// The theme's query takes a horizontal flag, hence the negation. The fallback handle still belongs
// to the paint manager's font object, so callers must not delete it.
HFONT CExtToolControlBar::GetBarFont(bool vertical, bool wanted, CExtBarButton* /*button*/) {
  if (!wanted) return nullptr;
  if (HFONT font = g_PaintManagerHolder->GetToolbarFont(!vertical, this, 0)) return font;
  return static_cast<HFONT>(g_PaintManagerHolder->m_FontNormal.GetSafeHandle());
}

// ---- the open button ----

void CExtToolControlBar::SetMenuOpenButton(int index) {
  // Asking for the button already marked changes nothing, so neither button flickers.
  if (index == m_nMenuOpenIndex) return;
  if (CExtBarButton* old = GetButton(m_nMenuOpenIndex)) {
    // The first argument holds the bits to set and the second those to clear, the reverse of
    // CWnd::ModifyStyle.
    old->ModifyStyle(0, TBBS_CHECKED | TBBS_PRESSED | TBBS_INDETERMINATE);
    old->ClearMenuOpenMark();
    InvalidateButton(m_nMenuOpenIndex);
  }
  // Cleared before the new index is checked, so a bad index leaves the bar with no open button.
  // With button 2 open in a bar of four, a call with 5 takes button 2 down and leaves -1.
  m_nMenuOpenIndex = -1;
  CExtBarButton* button = GetButton(index);
  if (button == nullptr) return;
  m_nMenuOpenIndex = index;
  button->ModifyStyle(TBBS_PRESSED, TBBS_CHECKED | TBBS_INDETERMINATE);
  button->SetMenuOpenMark();
  InvalidateButton(index);
}

CObject* CExtToolControlBar::PaintQueryOpenButton() { return GetButton(m_nMenuOpenIndex); }

void CExtToolControlBar::CloseAllButtonMenus() {
  g_bMenuTracking = false;
  for (INT_PTR i = 0; i < g_arrAllControlBars.GetSize(); ++i) {
    // The list holds control bars of other classes too; the cast turns those into null.
    auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, g_arrAllControlBars[i]);
    if (bar != nullptr) bar->SetMenuOpenButton(-1);
  }
  // The root menu closes when it handles the message; the tracked button stays named until
  // then, so that a press on it can tell that its menu was open.
  CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
  // The message is posted, not sent, so the menu is still up when this method returns. A tree that
  // is already closing is not asked again.
  if (root != nullptr && !g_PopupMenuSite.IsClosing() && root->GetSafeHwnd() != nullptr)
    root->PostMessage(WM_CANCELMODE);
  CWnd::CancelToolTips();
}

// Window handles fit in 32 bits, so the bar travels through the menu's cookie as its handle.
UINT CExtToolControlBar::CookieOf(const CExtToolControlBar* bar) {
  return bar != nullptr ? extpopup::CookieOf(bar->m_hWnd) : 0;
}

CExtToolControlBar* CExtToolControlBar::FromCookie(UINT cookie) {
  HWND hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(cookie));
  // The window may have died since the cookie was made, and its handle may now name another
  // window. The handle must therefore be live, in the permanent map and of this class, or the
  // answer is null.
  if (hWnd == nullptr || !::IsWindow(hWnd)) return nullptr;
  return DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(hWnd));
}

bool CExtToolControlBar::PaintOpenButtonCallback(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude) {
  // Set ahead of the checks, so it holds even when nothing is drawn and false is returned.
  g_bMenuTracking = true;
  CExtToolControlBar* bar = FromCookie(cookie);
  if (bar == nullptr || dc == nullptr || popup == nullptr || ::IsRectEmpty(&exclude)) return false;
  CExtBarButton* button = bar->GetButton(bar->m_nMenuOpenIndex);
  if (button == nullptr) return false;
  if (bar->IsContentExpandButton(bar->m_nMenuOpenIndex)) {
    // A chevron whose theme draws its joined look itself.
    const bool hostedOrMenu = bar->IsMenuBar() || bar->IsHosted();
    // Leaves the chevron undrawn when the theme wants the inherited background and the DC has more
    // than 8 bits per pixel. A menu bar or hosted bar must also have row gradients.
    if (g_PaintManagerHolder->WantsInheritedBackground(reinterpret_cast<CObject*>(button), 0) &&
        dc->GetDeviceCaps(BITSPIXEL) > 8 && (!hostedOrMenu || (bar->m_barFlags & kBarRowGradients)))
      return false;
  }
  const DWORD style = button->GetStyle();
  const bool hover = button->IsHover();
  // The button is made to look plain for this one drawing. The lock covers both the change and the
  // way back, and what is put back is what was saved above.
  button->AnimationLock();
  button->SetHover(false);
  button->SetStyle(style & ~(TBBS_CHECKED | TBBS_PRESSED | TBBS_CHECKBOX));
  POINT barOrigin{0, 0}, popupOrigin{0, 0};
  ::ClientToScreen(bar->m_hWnd, &barOrigin);
  ::ClientToScreen(popup->GetSafeHwnd(), &popupOrigin);
  // The button draws in its bar's coordinates, so the popup's DC is shifted by the distance
  // between the two client corners. With the bar at (200, 100) and the popup at (190, 95) on
  // screen, the shift is (10, 5), and the bar's point (3, 2) lands at (13, 7).
  const CPoint oldOrigin = dc->OffsetViewportOrg(barOrigin.x - popupOrigin.x, barOrigin.y - popupOrigin.y);
  // Names the button only while it is being drawn here, and must be null again before the method
  // returns.
  g_pPaintingOpenButton = button;
  g_PaintManagerHolder->DrawToolbarHighColorShade(*dc, button, 0);
  button->PaintPlain(*dc);
  g_pPaintingOpenButton = nullptr;
  dc->SetViewportOrg(oldOrigin);
  // Hover and style go back before the lock is released.
  button->SetHover(hover);
  button->SetStyle(style);
  button->AnimationUnlock();
  return true;
}
