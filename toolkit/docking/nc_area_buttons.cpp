// The caption buttons of a control bar: placement in the caption area, hit testing, drawing
// through the paint manager, tooltips, and the clicks (close hides the bar, the menu button opens
// the bars menu).
#include <cstdlib>
#include <cwchar>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dynamic_control_bar.h"
#include "toolkit/docking/local_resource_helper.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_manager.h"

// Repositioning fills m_rc from the caption area, and hit testing, drawing, tips and clicks then
// read that rectangle, so it has to come first. Hit testing records hover and pressed in m_nState,
// which glyph painting turns into a look. The close and menu classes narrow the base visibility
// and add a glyph, a tip and a click action. Opening a menu also stores the button in a file-wide
// pointer, through which the menu's paint callback finds it.
IMPLEMENT_DYNCREATE(CExtBarNcAreaButton, CObject)
IMPLEMENT_DYNCREATE(CExtBarNcAreaButtonClose, CExtBarNcAreaButton)
IMPLEMENT_DYNCREATE(CExtBarNcAreaButtonMenu, CExtBarNcAreaButton)

namespace {

constexpr UINT kCloseTipString = 30048;
constexpr UINT kMenuTipString = 30049;
constexpr UINT kBarsSubmenuString = 30009;
constexpr UINT kMenuButtonTrackFlags = 0x824;
// Handed to TrackAt and compared in PaintIntoMenuArea, which ignores a draw with another cookie.
constexpr UINT kMenuButtonCookie = 1;

// The menu button whose menu is open: it paints itself pressed into the menu's area. The cookie
// of a tracked menu is too narrow for a pointer.
CExtBarNcAreaButton* g_pMenuButtonOpen = nullptr;

// The high bit of GetKeyState means down; the low bit is a toggle and is masked out.
bool IsMouseButtonDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// Hover follows the point; pressed also needs the left button alone. Returns whether the point
// lies inside.
bool TrackHover(BYTE& state, const RECT& rc, POINT point) {
  // PtInRect leaves out the right and bottom edges and finds nothing in an empty rectangle, so a
  // button without a place is not hit.
  if (!::PtInRect(&rc, point)) {
    state &= static_cast<BYTE>(~(CExtBarNcAreaButton::Hover | CExtBarNcAreaButton::Pressed));
    return false;
  }
  state |= CExtBarNcAreaButton::Hover;
  // A second mouse button held with the left one drops pressed but keeps hover.
  if (IsMouseButtonDown(VK_LBUTTON) && !IsMouseButtonDown(VK_MBUTTON) && !IsMouseButtonDown(VK_RBUTTON))
    state |= CExtBarNcAreaButton::Pressed;
  else
    state &= static_cast<BYTE>(~CExtBarNcAreaButton::Pressed);
  return true;
}

// The hit test the close and menu buttons share: HTMINBUTTON over the button.
UINT CaptionButtonHitTest(CExtBarNcAreaButton* button, POINT point) {
  UINT hit = HTCLIENT;
  // A hook that answers also takes over the state: m_nState is not updated here then.
  if (button->m_pBar->OnNcAreaButtonHitTest(hit, button, point)) return hit;
  return TrackHover(button->m_nState, button->m_rc, point) ? HTMINBUTTON : HTCLIENT;
}

}  // namespace

CExtBarNcAreaButton::~CExtBarNcAreaButton() {
  // A shown menu can outlive this button, and its paint callback would otherwise reach a deleted
  // object.
  if (g_pMenuButtonOpen == this) g_pMenuButtonOpen = nullptr;
}

bool CExtBarNcAreaButton::PaintQueryButtonRect(RECT& rc) {
  rc = m_rc;
  return true;
}

// ---- the caption area ----

CExtMiniDockFrameWnd* CExtBarNcAreaButton::GetOwnerFloatingFrame() const {
  if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr) return nullptr;
  if (!m_pBar->IsFloating() && !m_pBar->IsAloneInFloatingFrame()) return nullptr;
  // The cast gives null for a frame of another class, so a bar floating in such a frame counts as
  // having no frame to paint its buttons.
  return DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, m_pBar->GetParentFrame());
}

CWnd* CExtBarNcAreaButton::GetPaintingWindow() const {
  CExtMiniDockFrameWnd* frame = GetOwnerFloatingFrame();
  return frame != nullptr ? static_cast<CWnd*>(frame) : static_cast<CWnd*>(m_pBar);
}

// Each output pointer may be null. The two flags are reset before any failure, while the area is
// written only on success. A docked bar without a caption still gets its window rectangle filled
// although the result is false.
bool CExtBarNcAreaButton::GetCaptionArea(RECT* area, RECT* window, bool* onTop, bool* withText) const {
  if (onTop != nullptr) *onTop = false;
  if (withText != nullptr) *withText = false;
  if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr) return false;
  if (m_pBar->IsFloating() || m_pBar->IsAloneInFloatingFrame()) {
    // The caption then belongs to the floating frame (the framework's own floating frame has
    // none the buttons could live in).
    CExtMiniDockFrameWnd* frame = GetOwnerFloatingFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr) return false;
    RECT own{};
    frame->GetWindowRect(&own);
    if (window != nullptr) *window = own;
    if (onTop != nullptr) *onTop = true;
    if (withText != nullptr) *withText = true;
    if (area != nullptr) {
      *area = frame->m_rcCaption;
      // The frame's caption is widened for the buttons: (5, 5, 105, 20) becomes (3, 3, 106, 22).
      area->left -= 2;
      area->top -= 2;
      area->bottom += 2;
      area->right += 1;
    }
    return true;
  }
  RECT own{};
  m_pBar->GetWindowRect(&own);
  if (window != nullptr) *window = own;
  bool top = false, text = false;
  if (!m_pBar->HasCaption(&top, &text)) return false;
  if (onTop != nullptr) *onTop = top;
  if (withText != nullptr) *withText = text;
  if (area != nullptr) *area = m_pBar->GetNcCaptionRect();
  return true;
}

// ---- the base button ----

bool CExtBarNcAreaButton::OnQueryVisibility() {
  bool visible = false;
  // The hook's answer replaces the checks below, but the close and menu buttons still apply their
  // own conditions after a true.
  if (m_pBar->OnNcAreaButtonQueryVisibility(visible, this)) return visible;
  if (!m_pBar->IsVisible()) return false;
  RECT area{};
  return GetCaptionArea(&area, nullptr, nullptr, nullptr) && !::IsRectEmpty(&area);
}

void CExtBarNcAreaButton::OnNcAreaReposition(CExtBarNcAreaButton* previous) {
  if (m_pBar->OnNcAreaButtonReposition(this, previous)) return;
  RECT area{};
  bool onTop = false;
  // Without a caption the rectangle is emptied, which makes later hit tests miss and drawing
  // return early.
  if (!GetCaptionArea(&area, nullptr, &onTop, nullptr)) {
    ::SetRectEmpty(&m_rc);
    return;
  }
  CRect rc(area);
  if (onTop) {
    CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
    // A paint manager that returns true has placed the button in m_rc itself; the fixed layout
    // below is the fallback.
    if (manager != nullptr && manager->MeasureBarNcButtonRect(m_rc, area, this, previous, m_pBar, 0)) return;
    rc.DeflateRect(2, 4, 2, 3);
    // A square as high as the deflated caption, at its right end. An area of (0, 0, 100, 20) gives
    // (84, 4, 97, 17), and the next button goes to (68, 4, 81, 17), three pixels further left.
    rc.left = rc.right - rc.Height();
    rc.OffsetRect(-1, 0);
    if (previous != nullptr) rc.OffsetRect(previous->m_rc.left - 3 - rc.right, 0);
  } else {
    rc.DeflateRect(3, 2);
    // On a left caption the square takes the deflated width and the buttons run downwards. An area
    // of (0, 0, 20, 100) gives (3, 3, 17, 17), then (3, 20, 17, 34).
    rc.bottom = rc.top + rc.Width();
    rc.OffsetRect(0, 1);
    if (previous != nullptr) rc.OffsetRect(0, previous->m_rc.bottom + 3 - rc.top);
  }
  m_rc = rc;
}

// The base button has no glyph of its own, so only the owner's hook can draw it.
void CExtBarNcAreaButton::OnNcAreaDraw(CDC& dc) {
  if (::IsRectEmpty(&m_rc)) return;
  m_pBar->OnNcAreaButtonDraw(dc, this);
}

UINT CExtBarNcAreaButton::OnNcAreaHitTest(POINT point) {
  UINT hit = HTCLIENT;
  if (m_pBar->OnNcAreaButtonHitTest(hit, this, point)) return hit;
  return TrackHover(m_nState, m_rc, point) ? HTNOWHERE : HTCLIENT;
}

HCURSOR CExtBarNcAreaButton::OnNcAreaQueryCursor(POINT point) {
  HCURSOR cursor = nullptr;
  if (m_pBar->OnNcAreaButtonQueryCursor(cursor, this, point)) return cursor;
  return ContainsPoint(point) ? CExtControlBar::g_hCursorArrow : nullptr;
}

// The click's action may have destroyed the bar's window, so the hook runs only while the handle
// is live. The bar object itself must still exist.
void CExtBarNcAreaButton::NotifyClickDone() {
  if (m_pBar->m_hWnd != nullptr && ::IsWindow(m_pBar->m_hWnd)) m_pBar->OnNcAreaButtonClickDone(this);
}

CExtPopupMenuWnd* CExtBarNcAreaButton::NewTopLevelMenu(HWND owner) {
  auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd,
                                CExtPopupMenuWnd::RequestMenuObject(owner, RUNTIME_CLASS(CExtPopupMenuWnd), 0, 0));
  // An object that is missing or of another class has become null in the cast and is not prepared.
  if (menu != nullptr) menu->PrepareTopLevel(owner);
  return menu;
}

CRect CExtBarNcAreaButton::MenuExcludeRect() const {
  RECT window{};
  GetCaptionArea(nullptr, &window, nullptr, nullptr);
  CRect screen(m_rc);
  // With the window at (200, 100), a button at (84, 4, 97, 17) becomes (283, 103, 298, 118) on the
  // screen, the extra pixel included.
  screen.OffsetRect(window.left, window.top);
  screen.InflateRect(1, 1);
  return screen;
}

bool CExtBarNcAreaButton::OnNcAreaClicked(POINT point) {
  // The done notification is sent from here only for a miss that the hook did not take.
  if (m_pBar->OnNcAreaButtonClick(this) || ContainsPoint(point)) return true;
  NotifyClickDone();
  return false;
}

INT_PTR CExtBarNcAreaButton::OnToolHitTest(POINT point, TOOLINFO* info) {
  INT_PTR hit = -1;
  if (m_pBar->OnNcAreaButtonToolHitTest(hit, this, point, info)) return hit;
  return -1;
}

// A floating bar counts as active when the focus is on its frame or on a window inside it.
// GetFocus gives null when another thread has the focus, which reads as inactive.
bool CExtBarNcAreaButton::IsOwnerActive() const {
  if (!m_pBar->IsFloating()) return m_pBar->IsBarActive();
  CExtMiniDockFrameWnd* frame = GetOwnerFloatingFrame();
  HWND focus = ::GetFocus();
  return frame != nullptr && focus != nullptr && (focus == frame->m_hWnd || ::IsChild(frame->m_hWnd, focus));
}

void CExtBarNcAreaButton::PaintButtonGlyph(CDC& dc, int glyphKind) {
  if (::IsRectEmpty(&m_rc)) return;
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr) return;
  const bool enabled = (m_nState & Disabled) == 0;
  const bool intoMenu = (m_nState & PaintedIntoMenu) != 0;
  // Hover and pressed reach the paint manager only from an enabled button while no menu is
  // tracked, and not for the copy drawn into a menu. With both bits set and a menu open, both are
  // passed as false.
  const bool live = enabled && !intoMenu && !CExtPopupMenuWnd::AnyMenuTracked();
  const bool pressed = live && (m_nState & Pressed) != 0;
  // The copy drawn into a menu takes the resizable look even when the bar is in fixed mode.
  const bool resizableLook = !m_pBar->IsFixedMode() || intoMenu;
  // A dynamic bar's buttons keep the inactive look.
  const bool active = !m_pBar->IsKindOf(RUNTIME_CLASS(CExtDynamicControlBar)) && IsOwnerActive();
  CExtPaintManager::NcButtonPaintRequest request(this, m_rc, glyphKind, live && (m_nState & Hover) != 0, pressed,
                                                 enabled, resizableLook, active, m_pBar->IsFloating());
  manager->DrawBarNcButton(dc, request);
}

INT_PTR CExtBarNcAreaButton::FillToolInfoFromResource(TOOLINFO* info, UINT stringId, LPCTSTR fallback) {
  CExtLocalResourceHelper scope;
  CString text;
  if (!g_ResourceManagerHolder->LoadStringById(text, stringId, nullptr, nullptr)) text = fallback;
  // FillToolInfo copies the text, so the local string may end with this call.
  return FillToolInfo(info, text);
}

INT_PTR CExtBarNcAreaButton::FillToolInfo(TOOLINFO* info, LPCTSTR text) {
  INT_PTR hit = -1;
  // The mouse position is not known here, so the hook gets (-1, -1). It is asked before the null
  // test and must therefore cope with a null info.
  if (m_pBar->OnNcAreaButtonToolHitTest(hit, this, POINT{-1, -1}, info)) return hit;
  if (info == nullptr) return -1;
  // The rectangle goes from the painting window's coordinates to its client coordinates.
  CWnd* painter = GetPaintingWindow();
  CRect window;
  painter->GetWindowRect(&window);
  CRect rc(m_rc);
  // The caption lies outside the client area, so the result can be negative: with the window at
  // (200, 100) and its client origin at (203, 122), a top of 4 becomes -18.
  rc.OffsetRect(window.left, window.top);
  painter->ScreenToClient(&rc);
  info->rect = rc;
  info->uId = static_cast<UINT_PTR>(m_pBar->GetDlgCtrlID());
  info->hwnd = m_pBar->m_hWnd;
  const size_t length = text != nullptr ? wcslen(text) : 0;
  // MFC's tool-tip code releases this text with free, so it has to be a malloc copy; "Hide" takes
  // five characters with its terminator.
  auto* copy = static_cast<wchar_t*>(::malloc((length + 1) * sizeof(wchar_t)));
  if (copy == nullptr) {
    // Without memory the tip control is told to ask for the text by notification, and there is no
    // copy to release.
    info->lpszText = LPSTR_TEXTCALLBACKW;
  } else {
    if (length != 0) wmemcpy(copy, text, length);
    copy[length] = L'\0';
    info->lpszText = copy;
  }
  return static_cast<INT_PTR>(m_pBar->GetDlgCtrlID());
}

bool CExtBarNcAreaButton::PaintIntoMenuArea(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT&) {
  CExtBarNcAreaButton* button = g_pMenuButtonOpen;
  // False means nothing was drawn, as when the button has been deleted while its menu is still up.
  if (cookie != kMenuButtonCookie || button == nullptr || dc == nullptr || popup == nullptr ||
      popup->GetSafeHwnd() == nullptr)
    return false;
  // The button's rectangle is in the painting window's coordinates; the menu draws in its own.
  RECT painter{};
  button->GetPaintingWindow()->GetWindowRect(&painter);
  POINT menuOrigin{0, 0};
  ::ClientToScreen(popup->GetSafeHwnd(), &menuOrigin);
  // With the painting window at (200, 100) and the menu's client origin at (280, 90), the shift is
  // (-80, 10), so a button at (84, 4) is drawn at (4, 14).
  const CPoint oldOrigin = dc->OffsetViewportOrg(painter.left - menuOrigin.x, painter.top - menuOrigin.y);
  const BYTE saved = button->m_nState;
  // The flag is set for this one draw and the saved state put back, so the caption's own painting
  // does not see it.
  button->m_nState |= PaintedIntoMenu;
  button->OnNcAreaDraw(*dc);
  button->m_nState = saved;
  dc->SetViewportOrg(oldOrigin);
  return true;
}

// ---- close ----

bool CExtBarNcAreaButtonClose::OnQueryVisibility() {
  if (!CExtBarNcAreaButton::OnQueryVisibility() || !m_pBar->CanShowCloseButton(m_pBar)) return false;
  // A fixed-mode bar offers close only while it floats; a resizable one also when docked.
  return !m_pBar->IsFixedMode() || m_pBar->IsFloating();
}

void CExtBarNcAreaButtonClose::OnNcAreaDraw(CDC& dc) {
  if (::IsRectEmpty(&m_rc) || m_pBar->OnNcAreaButtonDraw(dc, this)) return;
  PaintButtonGlyph(dc, GlyphKindClose);
}

UINT CExtBarNcAreaButtonClose::OnNcAreaHitTest(POINT point) { return CaptionButtonHitTest(this, point); }

bool CExtBarNcAreaButtonClose::OnNcAreaClicked(POINT point) {
  if (m_pBar->OnNcAreaButtonClick(this)) return true;
  if (!ContainsPoint(point)) {
    NotifyClickDone();
    return false;
  }
  // The state stays with the button object while the bar is hidden, so it is cleared before the
  // bar goes.
  ClearHoverAndPressed();
  m_pBar->ShowBarOnFrame(false, false);
  NotifyClickDone();
  return true;
}

// The point is not tested, so the tip is filled wherever the mouse is.
INT_PTR CExtBarNcAreaButtonClose::OnToolHitTest(POINT, TOOLINFO* info) {
  return FillToolInfoFromResource(info, kCloseTipString, L"Hide");
}

// ---- menu ----

bool CExtBarNcAreaButtonMenu::OnQueryVisibility() {
  if (!CExtBarNcAreaButton::OnQueryVisibility() || !m_pBar->CanShowMenuButton()) return false;
  // Docked bars and resizable bars do not show this button.
  return m_pBar->IsFixedMode() && m_pBar->IsFloating();
}

void CExtBarNcAreaButtonMenu::OnNcAreaDraw(CDC& dc) {
  if (::IsRectEmpty(&m_rc) || m_pBar->OnNcAreaButtonDraw(dc, this)) return;
  PaintButtonGlyph(dc, GlyphKindMenu);
}

UINT CExtBarNcAreaButtonMenu::OnNcAreaHitTest(POINT point) { return CaptionButtonHitTest(this, point); }

INT_PTR CExtBarNcAreaButtonMenu::OnToolHitTest(POINT, TOOLINFO* info) {
  return FillToolInfoFromResource(info, kMenuTipString, L"Options");
}

bool CExtBarNcAreaButtonMenu::OnNcAreaClicked(POINT point) {
  if (m_pBar->OnNcAreaButtonClick(this)) return true;
  // Cleared before the tests below, so a refused click also leaves the button idle.
  ClearHoverAndPressed();
  CFrameWnd* site = m_pBar->GetDockSiteFrame();
  if (CExtControlBar::IsFrameInContextHelpMode(m_pBar) || !ContainsPoint(point) || site == nullptr) {
    NotifyClickDone();
    return false;
  }
  // The bar's own chain (bar, dock bar, floating frame, main frame) may supply the menu object;
  // the menu itself belongs to the dock site.
  auto* menu = DYNAMIC_DOWNCAST(
      CExtPopupMenuWnd, CExtPopupMenuWnd::RequestMenuObject(m_pBar->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), 0, 0));
  if (menu == nullptr) {
    NotifyClickDone();
    return false;
  }
  menu->PrepareTopLevel(site->m_hWnd);
  CExtControlBar::POPUP_MENU_EVENT_DATA data(CExtControlBar::POPUP_MENU_EVENT_DATA::CaptionMenuButton, menu, m_pBar,
                                             POINT{-1, -1}, WM_NCLBUTTONDOWN, this);
  // True means the target has dealt with the content, and the default list of bars is left out.
  if (!data.NotifyTarget(false)) {
    CExtLocalResourceHelper scope;
    CString title;
    if (!g_ResourceManagerHolder->LoadStringById(title, kBarsSubmenuString, nullptr, nullptr))
      title = L"&Show/hide panels";
    // The list goes after whatever the target added: with two entries present it is inserted at
    // position 2.
    const int position = menu->ItemCount();
    if (menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId, position, title, nullptr, nullptr)) {
      CExtPopupMenuWnd* submenu = menu->ItemSubmenu(position);
      if (submenu == nullptr ||
          !CExtControlBar::FillBarsVisibilityMenu(site, submenu,
                                                  CExtControlBar::POPUP_MENU_EVENT_DATA::CaptionMenuButtonBarsList,
                                                  m_pBar, WM_NCLBUTTONDOWN, this))
        menu->RemoveItemAt(position);
    }
  }
  // The second notification comes after the default content, so the target can still change it;
  // the empty test must follow.
  data.NotifyTarget(true);
  if (menu->ItemCount() == 0) {
    // Up to this point the menu belongs to this method, so an empty one is deleted here.
    delete menu;
    NotifyClickDone();
    return false;
  }
  if (CExtControlBar::IsFocusChangingEnabled(m_pBar, site->m_hWnd)) site->SetFocus();
  // The menu must not be used after this call, which deletes it when it was not shown.
  const bool tracked = TrackMenuFromButton(menu, kMenuButtonTrackFlags);
  NotifyClickDone();
  return tracked;
}

bool CExtBarNcAreaButton::TrackMenuFromButton(CExtPopupMenuWnd* menu, UINT flags) {
  CRect screen = MenuExcludeRect();
  const CPoint centre = screen.CenterPoint();
  // Set before TrackAt, because the paint callback can run during that call and finds the button
  // only through this pointer.
  g_pMenuButtonOpen = this;
  const bool tracked = menu->TrackAt(flags, centre.x, centre.y, &screen, kMenuButtonCookie,
                                     &CExtBarNcAreaButton::PaintIntoMenuArea, nullptr, true);
  // A menu that was not shown may already be gone with the tree that registered it. A shown one
  // stays up after TrackAt returns and keeps drawing this button into its area, so the caption's
  // own look goes back to idle.
  if (!tracked) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    // Cleared only if it still names this button, since another one may have opened its menu
    // meanwhile.
    if (g_pMenuButtonOpen == this) g_pMenuButtonOpen = nullptr;
  }
  ClearHoverAndPressed();
  return tracked;
}
