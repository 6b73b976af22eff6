// The colour menu's input: the pointer makes cells and buttons hot (a live preview each time),
// a release over one chooses it, the keys move through the grid and choose with Enter; the wheel
// goes to the owner; palette changes repaint. A choice is posted to the notification window and
// ends the tracking through the chosen-id variable: no command is ever delivered.
#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/tool_control_bar.h"

BEGIN_MESSAGE_MAP(CExtPopupColorMenuWnd, CExtPopupMenuWnd)
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

using extpopup::AsyncHeld;
using extpopup::IsChildOf;
using extpopup::ToScreen;

bool CExtPopupColorMenuWnd::CreateWindowAndShow(CWnd* parent) {
  if (!CExtPopupMenuWnd::CreateWindowAndShow(parent)) return false;
  // Tracking cleared the variable to 0, which is black here.
  if (m_pWndParentMenu == nullptr)
    if (UINT* chosenId = MenuSite().ChosenIdPointer()) *chosenId = kNoColor;
  const int marked = IndexOfColor(m_clrInitial);
  if (marked >= 0) {
    m_nHotIndex = m_nMarkedIndex = marked;
    if (::IsWindow(GetSafeHwnd())) Invalidate();
  }
  // The menu area is placed only now: the buttons follow its origin and the left band.
  const int dx = m_rcMenuArea.left + m_nLeftBandWidth, dy = m_rcMenuArea.top;
  ::OffsetRect(&m_rcDefaultButton, dx, dy);
  ::OffsetRect(&m_rcCustomButton, dx, dy);
  return true;
}

// ---- The pointer ----

bool CExtPopupColorMenuWnd::OnTrackMouseMove(UINT message, int x, int y, bool& noEat) {
  HWND window = GetSafeHwnd();
  if (!::IsWindow(window)) return false;
  if (IsAnimationDone() && OfferMouseToOwner(WM_MOUSEMOVE, x, y, noEat)) return true;
  const POINT client{x, y};
  POINT P = client;
  ::ClientToScreen(window, &P);
  HWND W = ::WindowFromPoint(P);
  if (IsChildOf(W, window)) {
    noEat = true;
    return false;
  }
  if (W == window) return HoverAt(client);
  CExtPopupMenuWnd* parent = m_pWndParentMenu;
  if (parent == nullptr || !::IsWindow(parent->GetSafeHwnd())) return false;
  POINT pc = P;
  ::ScreenToClient(parent->m_hWnd, &pc);
  bool parentNoEat = false;
  if (parent->OnTrackMouseMove(message, pc.x, pc.y, parentNoEat)) {
    if (!parentNoEat && ::IsWindow(window)) DismissLevel(false);
    noEat = parentNoEat;
    return true;
  }
  return false;
}

bool CExtPopupColorMenuWnd::HoverAt(POINT client) {
  HWND window = GetSafeHwnd();
  CExtPopupMenuSite& site = MenuSite();
  if (HasTearOffStrip() && ::PtInRect(&m_rcTearOffStrip, client)) {
    if (m_nHotIndex != -1) {
      m_nHotIndex = -1;
      Invalidate();
    }
    TakeSiteCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    if (g_bMenuShowTips && (m_stateFlags & kMenuItemCovered) == 0) ShowTearOffTip();
    return true;
  }
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  const int hot = HitTestColor(client);
  const bool changed = hot != m_nHotIndex;
  if (changed) {
    m_nHotIndex = hot;
    if (hot != kHitCustomButton) NotifyColor(false);
    if (!::IsWindow(window)) return true;
    Invalidate();
  }
  // Off the cells any tip goes, also the strip's one left when the pointer moved off it.
  if (hot < 0) {
    HideOwnTip(false);
  } else if (changed && g_bMenuShowTips && (m_stateFlags & kMenuItemCovered) == 0 && site.InputMenu() == this &&
             IsAnimationDone()) {
    const RECT cell = ToScreen(window, CellRect(hot));
    m_tipWnd.SetText(ColorName(hot));
    m_tipWnd.SetShape(TipShape());
    m_tipWnd.ShowAt(this, &cell, false);
  }
  return true;
}

bool CExtPopupColorMenuWnd::OnTrackMouseClick(UINT message, int x, int y, bool& noEat) {
  HWND window = GetSafeHwnd();
  CExtPopupMenuSite& site = MenuSite();
  if (!::IsWindow(window)) return false;
  if (!IsAnimationDone() || site.AnimatingMenu() != nullptr) return true;
  if (OfferMouseToOwner(message, x, y, noEat)) return true;
  const bool release = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
  const bool press = message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN || message == WM_RBUTTONDOWN ||
                     message == WM_NCRBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_NCMBUTTONDOWN;
  const POINT client{x, y};
  POINT P = client;
  ::ClientToScreen(window, &P);
  HWND W = ::WindowFromPoint(P);
  // The opener a joined menu covers: a press there closes the menu, a release is left alone.
  if (m_pWndParentMenu == nullptr && IsTopLevel() && IsJoined() && ::PtInRect(&m_rcExclude, P)) {
    if (!press) return false;
    DismissLevel(false);
    return true;
  }
  if (W == window && HasTearOffStrip() && ::PtInRect(&m_rcTearOffStrip, client)) {
    if (press) StartTearOff();
    return true;
  }
  // Only releases act further: a press elsewhere is not handed to the parent menu.
  if (!release) return W == window;
  const int hot = W == window ? HitTestColor(client) : -1;
  const bool chosen = hot != -1 && !IsDisplayOnly();
  m_nHotIndex = hot;
  if (chosen) {
    NotifyColor(true);
    g_SoundPlayer->PlaySoundEvent(CExtSoundPlayer::kSoundMenuCommand);
  }
  if (!::IsWindow(window)) return true;
  CExtPopupMenuWnd* parent = m_pWndParentMenu;
  if (W != window && parent != nullptr && ::IsWindow(parent->GetSafeHwnd())) {
    POINT pc = P;
    ::ScreenToClient(parent->m_hWnd, &pc);
    if (parent->IsPointInWindow(pc)) return parent->OnTrackMouseClick(message, pc.x, pc.y, noEat);
  }
  if (chosen) {
    EndWithChoice(hot);
    return true;
  }
  if (W == window) return true;
  // Outside the chain: the release of the press that opened the menu keeps it, like a menu's.
  if (message == WM_LBUTTONUP) {
    const bool pressedAtCreation = TakeButtonDownAtCreation();
    if (!CExtToolControlBar::g_bMenuTracking || pressedAtCreation || extpopup::IsMenuOpenButtonAt(W, P)) return true;
  }
  return false;
}

void CExtPopupColorMenuWnd::EndWithChoice(int hot) {
  const UINT code = hot == kHitCustomButton    ? kResultCustom
                    : hot == kHitDefaultButton ? kResultDefault
                                               : static_cast<UINT>(EntryColor(hot));
  CExtPopupMenuSite& site = MenuSite();
  if (UINT* chosenId = site.ChosenIdPointer()) *chosenId = code;
  site.SetChosenIdPointer(nullptr);
  EndTracking(0, nullptr);
}

void CExtPopupColorMenuWnd::EndWithoutChoice() {
  if (m_pWndParentMenu == nullptr) MenuSite().SetChosenIdPointer(nullptr);
  EndTracking(0, nullptr);
}

bool CExtPopupColorMenuWnd::OnHookMouseWheel(WPARAM wParam, LPARAM lParam, bool& noEat) {
  TranslatedEvent_t event(this, noEat, static_cast<UINT>(wParam), 0, 0, lParam);
  if (event.SendTranslateMouseWheelEvent()) noEat = event.NoEat();
  return true;
}

// ---- The keys ----

bool CExtPopupColorMenuWnd::MoveHotByKey(int next) {
  HWND window = GetSafeHwnd();
  if (next == m_nHotIndex) return false;
  HideOwnTip(false);
  if (!::IsWindow(window)) return true;
  m_nHotIndex = next;
  NotifyColor(false);
  if (::IsWindow(window)) Invalidate();
  return true;
}

bool CExtPopupColorMenuWnd::OnTrackKeyDown(UINT key, UINT repeatCount, UINT keyFlags, bool& noEat) {
  HWND window = GetSafeHwnd();
  if (!::IsWindow(window) || MenuSite().AnimatingMenu() != nullptr) return true;
  {
    TranslatedEvent_t event(this, noEat, key, static_cast<int>(repeatCount), static_cast<int>(keyFlags));
    if (event.SendTranslateKeyboardEvent()) {
      noEat = event.NoEat();
      return true;
    }
    if (!::IsWindow(window)) return true;
  }
  if (key == VK_TAB) {
    if (AsyncHeld(VK_CONTROL) || AsyncHeld(VK_MENU)) return false;
    key = AsyncHeld(VK_SHIFT) ? VK_LEFT : VK_RIGHT;
  }
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
      return MoveHotByKey(NavigateIndex(m_nHotIndex, key));
    // Only a hot cell or button is chosen: Enter on nothing leaves the menu open.
    case VK_RETURN: {
      const int hot = m_nHotIndex;
      const bool valid = (hot >= 0 && hot < EntryCount()) || (hot == kHitDefaultButton && ShowsDefaultButton()) ||
                         (hot == kHitCustomButton && ShowsCustomButton());
      if (!valid || !TracksSelection()) return true;
      NotifyColor(true);
      g_SoundPlayer->PlaySoundEvent(CExtSoundPlayer::kSoundMenuCommand);
      if (::IsWindow(window)) EndWithChoice(hot);
      return true;
    }
    case VK_ESCAPE:
      // In a sub-menu the parent takes the input back with its item selected, as Left does.
      if (m_pWndParentMenu != nullptr) return OnKeyLeft();
      [[fallthrough]];
    case VK_MENU:
      EndWithoutChoice();
      return true;
    default:
      return false;
  }
}

// ---- Palette ----

BOOL CExtPopupColorMenuWnd::OnQueryNewPalette() {
  Invalidate(TRUE);
  return static_cast<BOOL>(Default());
}

void CExtPopupColorMenuWnd::OnPaletteChanged(CWnd* pFocusWnd) {
  Default();
  if (pFocusWnd == nullptr || pFocusWnd->GetSafeHwnd() != m_hWnd) Invalidate(TRUE);
}
