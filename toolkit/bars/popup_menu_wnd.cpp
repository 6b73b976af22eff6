// The popup menu object: registered messages and statics, construction and destruction, the
// track flags along the menu chain, the item accessors and the small operations (animation,
// shadows, capture, auto-scroll, caption) that the placement, painting and input files build on.
#include "toolkit/bars/popup_menu_wnd.h"

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_holder.h"

IMPLEMENT_DYNCREATE(CExtPopupMenuWnd, CExtPopupBaseWnd)

namespace {

// Windows returns the same id for the same string throughout the session, so separately built
// modules agree on these messages.
UINT Register(LPCWSTR name) { return ::RegisterWindowMessageW(name); }

}  // namespace

// The member's name becomes part of the string: g_nMsgPopupNext registers
// "CExtPopupMenuWnd::g_nMsgPopupNext". Renaming a member therefore changes its message id for
// everyone who registers the old string.
#define EXT_POPUP_MSG(name) const UINT CExtPopupMenuWnd::name = Register(L"CExtPopupMenuWnd::" #name)
EXT_POPUP_MSG(g_nMsgPrepareMenu);
EXT_POPUP_MSG(g_nMsgPrepareOneMenuLevel);
EXT_POPUP_MSG(g_nMsgPrepareDesktopBk);
EXT_POPUP_MSG(g_nMsgPopupNext);
EXT_POPUP_MSG(g_nMsgPopupPrev);
EXT_POPUP_MSG(g_nMsgNotifyMenuExpanded);
EXT_POPUP_MSG(g_nMsgNotifyMenuClosed);
EXT_POPUP_MSG(g_nMsgPopupDrawItem);
EXT_POPUP_MSG(g_nMsgPopupDrawLeftArea);
EXT_POPUP_MSG(g_nMsgPopupDrawBackground);
EXT_POPUP_MSG(g_nMsgItemCoveringNotification);
EXT_POPUP_MSG(g_nMsgCreateInplaceEdit);
EXT_POPUP_MSG(g_nMsgInstantiatePopupMenu);
EXT_POPUP_MSG(g_nMsgRibbonFileMenuButtonInvocation);
EXT_POPUP_MSG(g_nMsgRibbonFileMenuButtonQuery);
EXT_POPUP_MSG(g_nMsgTearOff);
EXT_POPUP_MSG(g_nMsgCustomFloatPos);
#undef EXT_POPUP_MSG

// Holds plain pointers without owning them. The constructor adds each menu and the destructor
// takes it out.
CPtrList CExtPopupMenuWnd::g_listMenus;
int CExtPopupMenuWnd::g_nDefaultFadeSteps = 8;
int CExtPopupMenuWnd::g_nDefaultFadeInterval = 20;
UINT CExtPopupMenuWnd::g_nHoverDelay = 300;
UINT CExtPopupMenuWnd::g_nSubmenuCloseDelay = 300;
UINT CExtPopupMenuWnd::g_nAutoExpandDelay = 4000;
UINT CExtPopupMenuWnd::g_nScrollAccelerationPeriod = 500;
int CExtPopupMenuWnd::g_nScrollAccelerationPercent = 50;
int CExtPopupMenuWnd::g_nScrollStepMax = 400;
bool CExtPopupMenuWnd::g_bScrollAcceleration = false;
bool CExtPopupMenuWnd::g_bMenuExpanding = true;
bool CExtPopupMenuWnd::g_bMenuExpandOnHover = true;
bool CExtPopupMenuWnd::g_bMenuExpandAnimation = true;
bool CExtPopupMenuWnd::g_bMenuHighlightRarely = true;
bool CExtPopupMenuWnd::g_bMenuShowTips = true;
bool CExtPopupMenuWnd::g_bUseWorkArea = true;
int CExtPopupMenuWnd::g_nToolLayoutTipKind = 4;
int CExtPopupMenuWnd::g_nDefaultTipKind = CExtPopupMenuTipWnd::kShapeNone;
bool CExtPopupMenuWnd::g_bDisabledItemsSelectable = false;
bool CExtPopupMenuWnd::g_bLargeIcons = false;
bool CExtPopupMenuWnd::g_bRecentFileFullPath = false;
bool CExtPopupMenuWnd::g_bRecentFileTipFullPath = false;
bool CExtPopupMenuWnd::g_bMdiActiveCheckMark = false;
bool CExtPopupMenuWnd::g_bFirstCharMnemonic = false;
bool CExtPopupMenuWnd::g_bHelpKey = false;
const ACCEL CExtPopupMenuWnd::g_helpKey = {FVIRTKEY, VK_F1, 0xE146};
CExtPopupMenuWnd::TEAROFFNOTIFICATON* CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff = nullptr;

// The fade defaults are copied here, so changing the statics later affects only menus constructed
// afterwards.
CExtPopupMenuWnd::CExtPopupMenuWnd() : m_nFadeSteps(g_nDefaultFadeSteps), m_nFadeInterval(g_nDefaultFadeInterval) {
  ResetTrackingState();
  g_listMenus.AddTail(this);
}

// Virtual calls made here reach this class's versions, because any derived part is already
// destroyed. The menu leaves the list first, so a walk of the list during the teardown does not
// meet it.
CExtPopupMenuWnd::~CExtPopupMenuWnd() {
  if (POSITION pos = g_listMenus.Find(this)) g_listMenus.RemoveAt(pos);
  DismissLevel(true);
  if (IsTopLevel()) BuildItemsFromMenu(nullptr, false, false);
  // Keeps the site's fading list from holding a pointer to a deleted menu.
  MenuSite().RemoveFadingMenu(this);
}

// Returns the tracking state to that of a new menu, while items, owner window, parent link,
// caption and size limits stay. The track flags go completely, including those in kTrackHeldBits,
// so a caller that wants to keep these must save them first.
void CExtPopupMenuWnd::ResetTrackingState() {
  m_nCurIndex = m_nPendingIndex = m_nMouseIndex = -1;
  // 0x3F is the sum of the six kMenu bits, 0x01 to 0x20. The top-level bit goes too, so IsTopLevel
  // is false until it is set again.
  m_stateFlags &= static_cast<BYTE>(~0x3F);
  m_nExpandHover = 0;
  m_dwTrackFlags = 0;
  m_nScrollOffset = 0;
  m_nScrollDirection = 0;
  for (RECT* rc : {&m_rcScrollUp, &m_rcScrollDown, &m_rcExpandButton, &m_rcTearOffStrip, &m_rcBottomButton2,
                   &m_rcBottomButton1})
    ::SetRectEmpty(rc);
  m_cookie = 0;
  m_pfnTrackedArea = nullptr;
  m_cookieValid = 0;
  // Only the joined bit is cleared; the other placement bits keep their values.
  m_placementFlags &= static_cast<BYTE>(~kPlacementJoined);
  ResetAnimation();
}

int CExtPopupMenuWnd::ItemCount() const { return static_cast<int>(m_items.GetSize()); }

CExtPopupMenuSite& CExtPopupMenuWnd::MenuSite() { return g_PopupMenuSite; }

// ---- Closing ----

void CExtPopupMenuWnd::FreeCachedResources() {
  m_rgnWnd.DeleteObject();
  m_shadowBody.Release();
  m_shadowJoined.Release();
  FreeAnimationBitmaps();
  // KillTimer needs a live window, and this cleanup may run when the window is already gone.
  if (::IsWindow(GetSafeHwnd())) KillTimer(kTimerAnimation);
}

bool CExtPopupMenuWnd::IsOwnTipShown() {
  if (IsDisplayOnly() || !::IsWindow(GetSafeHwnd()) || IsFadeRequested() || MenuSite().InputMenu() != this)
    return false;
  return ::IsWindow(m_tipWnd.GetSafeHwnd()) && m_tipWnd.IsWindowVisible();
}

void CExtPopupMenuWnd::HideOwnTip(bool finishAnimation) {
  // The handle is kept in a local so that the check after StartAnimation does not read the object,
  // which may have gone with its window.
  HWND window = GetSafeHwnd();
  if (!::IsWindow(window) || !::IsWindow(m_tipWnd.GetSafeHwnd())) return;
  // The final frame is forced only while no menu is animating, so a running animation is not
  // disturbed.
  if (finishAnimation && MenuSite().AnimatingMenu() == nullptr) {
    m_animationKind = kAnimFinalFrame;
    StartAnimation();
    if (!::IsWindow(window)) return;
  }
  m_tipWnd.Hide();
}

// ---- Flags along the chain ----

CExtPopupMenuWnd* CExtPopupMenuWnd::RootOfChain() {
  // Gives null when the chain has no top-level menu, for instance after OnActivateApp cut the
  // parent link of a sub-menu. Callers must test for it.
  for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu)
    if (menu->IsTopLevel()) return menu;
  return nullptr;
}

namespace {

// A flag set on a menu counts for that menu and everything opened below it, but not for its
// parents.
template <typename Menu>
bool FlagInChain(Menu* menu, UINT flag) {
  for (; menu != nullptr; menu = menu->ParentMenu())
    if (menu->m_dwTrackFlags & flag) return true;
  return false;
}

}  // namespace

bool CExtPopupMenuWnd::IsDisplayOnly() { return FlagInChain(this, kTrackDisplayOnly); }
bool CExtPopupMenuWnd::IsHelpMode() { return FlagInChain(this, kTrackHelpMode); }
bool CExtPopupMenuWnd::IsFadeRequested() { return FlagInChain(this, kTrackFadeOut); }

// True for a flagged root and its direct sub-menus only. With root, child and grandchild, the
// grandchild answers false because its parent is not top-level.
bool CExtPopupMenuWnd::IsFileMenuStyle() {
  if (IsTopLevel() && (m_dwTrackFlags & kTrackFileMenu) != 0) return true;
  return m_pWndParentMenu != nullptr && m_pWndParentMenu->IsTopLevel() &&
         (m_pWndParentMenu->m_dwTrackFlags & kTrackFileMenu) != 0;
}

// A direct sub-menu of a file menu is resizable without a flag of its own, whereas the file menu
// itself needs kTrackResizable.
bool CExtPopupMenuWnd::IsResizable() {
  if (m_dwTrackFlags & kTrackResizable) return true;
  return m_pWndParentMenu != nullptr && m_pWndParentMenu->IsTopLevel() &&
         (m_pWndParentMenu->m_dwTrackFlags & kTrackFileMenu) != 0;
}

// Sub-menus hide the file-menu bit, so the paint rules, which ask through this method, treat only
// the root as a file menu. Code that reads m_dwTrackFlags directly still sees the bit.
UINT CExtPopupMenuWnd::GetTrackFlags() {
  return IsTopLevel() ? m_dwTrackFlags : (m_dwTrackFlags & ~static_cast<UINT>(kTrackFileMenu));
}

bool CExtPopupMenuWnd::IsFadeOutOn() {
  if (IsItemFocusTracked()) return false;
  if (!g_PaintManagerHolder.m_layeredWindowsUsable) return false;
  // WithoutFade sets the step count to -1 for the length of a close, and this test is what then
  // stops the fade.
  if (m_nFadeSteps <= 0 || m_nFadeInterval <= 0) return false;
  CExtPopupMenuWnd* root = RootOfChain();
  if (root == nullptr) return false;
  // This bit is kTrackNoFade. It is tested before kTrackFadeOut, so it wins when the root carries
  // both.
  if (root->m_dwTrackFlags & 0x1000000) return false;
  if (root->m_dwTrackFlags & kTrackFadeOut) return true;
  // Matters for a top-level menu that also has a parent: the parent then consults its own root,
  // which may allow the fade.
  return m_pWndParentMenu != nullptr && m_pWndParentMenu->IsFadeOutOn();
}

// The topmost menu decides for the whole chain, so a sub-menu never runs in another direction than
// its opener.
bool CExtPopupMenuWnd::LayoutIsRtl() {
  if (m_pWndParentMenu != nullptr) return m_pWndParentMenu->LayoutIsRtl();
  return g_ResourceManagerHolder->IsRightToLeft();
}

// A chain that is to fade out skips the show animation and goes straight to the final frame;
// otherwise the caller's kind stays.
void CExtPopupMenuWnd::QueryAnimationKind(int& kind) {
  if (IsFadeRequested()) kind = kAnimFinalFrame;
}

// The shadow window is made with the paint manager's depth: ShadowSize answers 0 for a popup
// with a shadow window (its depth is the painted margin's).
void CExtPopupMenuWnd::OnAnimationFinished() {
  CExtPopupBaseWnd::OnAnimationFinished();
  if (!::IsWindow(GetSafeHwnd())) return;
  Invalidate(FALSE);
  TakeSiteCapture();
  if (UsesShadowWindow()) {
    CExtPaintManager* pm = extpopup::CurrentManager();
    // An existing shadow window is kept, so the end of a second animation does not create another
    // one.
    if (!::IsWindow(m_shadowWindow.GetSafeHwnd()) && pm != nullptr)
      m_shadowWindow.Create(m_hWnd, pm->GetPopupShadowDepth());
  }
}

// The flag can only take the shadow away; without it the base class decides. UsesShadowWindow
// works alike. The display-only mask 0x2001700 contains both bits, 0x1000 and 0x2000000.
bool CExtPopupMenuWnd::HasShadow() {
  if (m_dwTrackFlags & kTrackNoShadow) return false;
  return CExtPopupBaseWnd::HasShadow();
}

bool CExtPopupMenuWnd::UsesShadowWindow() {
  if (m_dwTrackFlags & kTrackNoShadowWindow) return false;
  return CExtPopupBaseWnd::UsesShadowWindow();
}

void CExtPopupMenuWnd::GetMenuAreaRect(RECT* rect) { *rect = m_rcMenuArea; }

// Null tells the caller that no help key is active. Otherwise the pointer is to static data and
// must not be freed.
const ACCEL* CExtPopupMenuWnd::HelpKeyInfo() { return g_bHelpKey ? &g_helpKey : nullptr; }

int CExtPopupMenuWnd::TipShape() { return IsToolLayout() ? g_nToolLayoutTipKind : g_nDefaultTipKind; }

// ---- Site relations ----

void CExtPopupMenuWnd::TakeSiteCapture() {
  // Independent menus stay out of the site's input routing, which is why KeyboardTargetMenu
  // answers with the menu itself for them.
  if (m_dwTrackFlags & kTrackIndependent) return;
  // A menu whose window is gone passes null, so the site does not go on routing input to it.
  MenuSite().SetInputMenu(::IsWindow(GetSafeHwnd()) ? this : nullptr);
}

CExtPopupMenuWnd* CExtPopupMenuWnd::KeyboardTargetMenu() {
  if (m_dwTrackFlags & kTrackIndependent) return this;
  return MenuSite().InputMenu();
}

void CExtPopupMenuWnd::ReleaseSiteCapture() {
  CExtPopupMenuSite& site = MenuSite();
  // Only the present holder lets go: if a sub-menu has taken the input meanwhile, it keeps it.
  if (!site.IsClosing() && site.InputMenu() == this) site.SetInputMenu(nullptr);
}

bool CExtPopupMenuWnd::IsPointInWindow(POINT client) {
  if (!::IsWindow(GetSafeHwnd())) return false;
  ::ClientToScreen(m_hWnd, &client);
  // Being inside the rectangle is not enough. Where another window covers the point, or a child
  // such as an in-place edit lies there, the answer is false.
  return ::WindowFromPoint(client) == m_hWnd;
}

// The rectangle is in screen coordinates. Menus without a window are skipped but their parents are
// still tried. Edges that merely touch do not count: spans 0 to 10 and 10 to 20 have an empty
// intersection.
bool CExtPopupMenuWnd::IsRectOverChain(const RECT& rect, bool parents) {
  for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = parents ? menu->m_pWndParentMenu : nullptr) {
    if (!::IsWindow(menu->GetSafeHwnd())) continue;
    RECT window{}, overlap{};
    ::GetWindowRect(menu->m_hWnd, &window);
    if (::IntersectRect(&overlap, &window, &rect)) return true;
  }
  return false;
}

bool CExtPopupMenuWnd::StartAutoScroll(int area) {
  HWND window = GetSafeHwnd();
  if ((area != kAreaScrollUp && area != kAreaScrollDown) || !::IsWindow(window)) return false;
  m_nPendingIndex = -1;
  // Deselecting may end in the window's destruction, so the saved handle is checked again before
  // any member is written.
  DeselectCurrentItem(false, true, false);
  if (!::IsWindow(window)) return false;
  // The current index now holds a negative area code (-2 or -3), not an item index. Code that uses
  // it to reach an item must check the range first.
  m_nCurIndex = area;
  Invalidate();
  // Step and clock start afresh, so speed gained in an earlier scroll does not carry over.
  m_nScrollStep = 5;
  m_nScrollClock = 0;
  // 668 is kTimerAutoScroll; at 50 ms it ticks at most about 20 times a second.
  SetTimer(668, 50, nullptr);
  if (!IsDisplayOnly()) TakeSiteCapture();
  return true;
}

// ---- Caption and records ----

void CExtPopupMenuWnd::SetCaptionText(LPCTSTR text) {
  m_sCaption = text != nullptr ? text : L"";
  // The stored size belonged to the old text and must not outlive it.
  m_nCaptionWidth = m_nCaptionHeight = 0;
}

// The copy constructor also goes through here, so a new field must be added to this list or every
// copy loses it.
CExtPopupMenuWnd::VisibleItemDefinition_t& CExtPopupMenuWnd::VisibleItemDefinition_t::operator=(
    const VisibleItemDefinition_t& other) {
  m_index = other.m_index;
  m_rarelyUsed = other.m_rarelyUsed;
  m_prevRarelyUsed = other.m_prevRarelyUsed;
  m_nextRarelyUsed = other.m_nextRarelyUsed;
  m_separator = other.m_separator;
  m_submenu = other.m_submenu;
  m_commandId = other.m_commandId;
  m_rcItem = other.m_rcItem;
  m_rcText = other.m_rcText;
  return *this;
}

bool CExtPopupMenuWnd::SendRibbonButtonInvocation(RibbonButtonInvocation_t& record) {
  // Clears an answer left from an earlier send, so a reused record cannot look handled before
  // anyone was asked.
  record.m_flags &= static_cast<BYTE>(~RibbonButtonInvocation_t::kHandled);
  for (HWND window : {record.m_hWndOwner, record.m_hWndSecond}) {
    if (window == nullptr || !::IsWindow(window)) continue;
    ::SendMessageW(window, g_nMsgRibbonFileMenuButtonInvocation, reinterpret_cast<WPARAM>(&record), 0);
    // The second window is asked only if the first one left the press unhandled.
    if (record.m_flags & RibbonButtonInvocation_t::kHandled) return true;
  }
  return (record.m_flags & RibbonButtonInvocation_t::kHandled) != 0;
}

// CombineRgn writes into an existing region and does not create one, so dst must already hold a
// handle.
void CExtPopupMenuWnd::CopyRegion(CRgn& dst, const CRgn* src) {
  ::CombineRgn(static_cast<HRGN>(dst.GetSafeHandle()), src != nullptr ? static_cast<HRGN>(src->GetSafeHandle()) : nullptr,
               nullptr, RGN_COPY);
}

void CExtPopupMenuWnd::ApplyWindowRegion() {
  if (m_rgnWnd.GetSafeHandle() == nullptr) return;
  // The window gets a copy because the system takes over the region it is given, while m_rgnWnd
  // stays with the menu until FreeCachedResources. Without the Detach below, the local's
  // destructor would delete the region the window is using.
  CRgn copy;
  copy.CreateRectRgn(0, 0, 0, 0);
  CopyRegion(copy, &m_rgnWnd);
  // The window owns the region once it takes it; a refused one is still ours to delete.
  HRGN region = static_cast<HRGN>(copy.Detach());
  if (SetWindowRgn(region, FALSE) == 0) ::DeleteObject(region);
}

// ---- Message handlers ----

void CExtPopupMenuWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CExtPopupBaseWnd::OnShowWindow(bShow, nStatus);
  // A display-only menu is painted directly as it is shown, without waiting for a paint message.
  if (bShow && IsDisplayOnly() && ::IsWindow(GetSafeHwnd())) {
    CClientDC dc(this);
    DoPaint(dc, true);
  }
}

// Both parameters are ignored, so the menu closes when the application gains activation as well as
// when it loses it.
void CExtPopupMenuWnd::OnActivateApp(BOOL, DWORD) {
  if (!IsWindowVisible()) {
    // The flag and the parent link are dropped before the dismissal. IsDisplayOnly searches the
    // whole chain, so clearing this menu's bit alone would still leave a parent's in force.
    m_dwTrackFlags &= ~static_cast<UINT>(kTrackDisplayOnly);
    m_pWndParentMenu = nullptr;
  }
  MarkDone();
  DismissLevel(false);
}
