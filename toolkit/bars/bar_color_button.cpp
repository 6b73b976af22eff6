/*
 * Keeps a command's icon drawn in the button's current colour and opens a colour menu for choosing
 * another. SetColor stores a colour and calls RefreshIcon, which has GenerateIcon draw the picture
 * and hands it to the command manager, where the base class finds it for measuring and painting.
 * The icon is stored by profile and command, not in the button, so it can be refreshed only once
 * the bar has a window and a profile. CreateColorMenu turns the button's settings into a menu for
 * both OnTrackPopup and PutToPopupMenu.
 */
#include "toolkit/bars/bar_color_button.h"

#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

IMPLEMENT_DYNCREATE(CExtBarColorButton, CExtBarButton)

namespace {
// No RGB value equals this, because RGB leaves the top byte zero.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr int kIconSize = 16;
constexpr UINT kPictureResource = 30770;
constexpr UINT kPictureResourceAlt = 30771;
// Picture pixels of this colour become transparent.
constexpr COLORREF kPictureKey = RGB(255, 0, 255);

// The icon object takes the generated handle over: importing destroys it.
void TakeIcon(CExtCmdIcon& icon, HICON handle) {
  if (handle == nullptr) return;
  icon.ImportHICON(handle, false, false);
}

// A picture from the resources with the colour as a strip under it; false when the picture
// is missing.
bool MakePictureIcon(CExtCmdIcon& icon, UINT resourceId, COLORREF color) {
  CExtBitmap picture;
  if (!picture.LoadFromResource(MAKEINTRESOURCEW(resourceId), RT_BITMAP, nullptr, true, false)) return false;
  // The picture needs an alpha channel before the colour key and the strip can write to it.
  if (!picture.PromoteTo32Bpp(false)) return false;
  picture.SetAlphaByColorKey(kPictureKey, 0, 0, nullptr);
  // The strip fills 14 by 4 pixels, columns 1 to 14 of rows 12 to 15. It is written after the key
  // is applied, so that a chosen colour equal to the key stays opaque.
  for (int y = 12; y <= 15; ++y)
    for (int x = 1; x <= 14; ++x) picture.WritePixelColor(x, y, color, 0xFF);
  return icon.SetNormalBitmap(picture);
}
}  // namespace

CExtBarColorButton::CExtBarColorButton(CExtToolControlBar* bar, UINT cmdId, DWORD style)
    : CExtBarButton(bar, cmdId, style) {
  // Without a bar window this does nothing, so a button made earlier needs another RefreshIcon
  // later. During construction the call reaches this class's version, not an override in a derived
  // class.
  RefreshIcon();
}

void CExtBarColorButton::SetColor(COLORREF color, bool current) {
  // Either slot is changed through the same path; setting the value it already holds skips the
  // redrawing.
  COLORREF& slot = current ? m_clrCurrent : m_clrDefault;
  if (slot == color) return;
  slot = color;
  RefreshIcon();
}

void CExtBarColorButton::GenerateIcon(CExtCmdIcon& icon) {
  icon.Empty();
  const COLORREF color = GetColor(true);
  // Having no colour overrides the icon kind: the result is a plain bitmap of the usual 16 by 16
  // size.
  if (color == kNoColor) {
    CExtBitmap empty;
    if (empty.CreateSolid(RGB(0, 0, 0), CSize(kIconSize, kIconSize), 0, false)) icon.SetNormalBitmap(empty);
    return;
  }
  switch (m_nIconKind) {
    case kIconFrame:
      TakeIcon(icon, CExtPaintManager::CreateColorFrameIcon(color));
      break;
    case kIconLetter: {
      LOGFONTW face{};
      CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
      // The theme's bold font, or else the system's dialog font, supplies the base height. Face
      // and weight are replaced, and the height grows by half: -12 becomes -18.
      if (pm != nullptr && pm->m_FontBold.GetSafeHandle() != nullptr) pm->m_FontBold.GetLogFont(&face);
      else ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(face), &face);
      ::wcscpy_s(face.lfFaceName, L"Times New Roman");
      face.lfHeight = ::MulDiv(face.lfHeight, 3, 2);
      face.lfWeight = 900;
      HFONT font = ::CreateFontIndirectW(&face);
      TakeIcon(icon, CExtPaintManager::CreateFontColorIcon(color, font));
      // The font is needed only while the icon is drawn, and TakeIcon takes over the icon alone,
      // so the font is released here.
      if (font != nullptr) ::DeleteObject(font);
      break;
    }
    case kIconPicture:
    case kIconPictureAlt:
      // A failed load leaves an empty icon rather than falling back to the swatch.
      if (!MakePictureIcon(icon, m_nIconKind == kIconPicture ? kPictureResource : kPictureResourceAlt, color))
        icon.Empty();
      break;
    default:
      TakeIcon(icon, CExtPaintManager::CreateColorSwatchIcon(color));
      break;
  }
}

void CExtBarColorButton::RefreshIcon() {
  CExtToolControlBar* bar = OwnerBar();
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return;
  LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(bar->GetSafeHwnd());
  if (profile == nullptr) return;
  CExtCmdIcon icon;
  GenerateIcon(icon);
  g_CommandManagerHolder->SetCommandIcon(profile, GetCmdId(true), &icon);
}

void CExtBarColorButton::OnDeliverCmd() {
  CExtToolControlBar* bar = OwnerBar();
  // The late hook is asked only if the first one declines; either can keep the message from being
  // sent.
  if (bar != nullptr && (bar->OnDeliverCmdHook(this) || bar->OnDeliverCmdLateHook(this))) return;
  // SendMessage returns after the target has handled the colour. The cookie lets one target tell
  // several colour buttons apart.
  if (CWnd* target = GetCmdTargetWindow())
    target->SendMessage(CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally, static_cast<WPARAM>(m_clrCurrent),
                        m_lParamCookie);
}

// The caller must either track the menu, insert it into another menu or delete it. The colours are
// copied in at this moment, so a later SetColor doesn't reach an open menu.
CExtPopupColorMenuWnd* CExtBarColorButton::CreateColorMenu() {
  CExtToolControlBar* bar = OwnerBar();
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return nullptr;
  auto* menu = DYNAMIC_DOWNCAST(
      CExtPopupColorMenuWnd, CExtPopupMenuWnd::RequestMenuObject(bar->GetSafeHwnd(), RUNTIME_CLASS(CExtPopupColorMenuWnd),
                                                                 reinterpret_cast<LPARAM>(this), 0));
  if (menu == nullptr) return nullptr;
  CWnd* target = GetCmdTargetWindow();
  menu->PrepareTopLevel(target != nullptr ? target->GetSafeHwnd() : nullptr);
  menu->m_lParamCookie = m_lParamCookie;
  menu->SetShowDefaultButton(ShowsDefaultButton());
  menu->SetShowCustomButton(ShowsCustomButton());
  menu->m_clrDefault = m_clrDefault;
  menu->m_clrInitial = m_clrCurrent;
  // An empty caption leaves the menu's own text in place.
  if (!m_strDefaultCaption.IsEmpty()) menu->m_sBtnTextColorDefault = m_strDefaultCaption;
  if (!m_strCustomCaption.IsEmpty()) menu->m_sBtnTextColorCustom = m_strCustomCaption;
  return menu;
}

int CExtBarColorButton::OnTrackPopup(CPoint point, bool selectAny, bool keyboard) {
  CExtToolControlBar* bar = OwnerBar();
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr || bar->IsInCustomizationMode() || IsDisabled()) return -1;
  // Its own menu already open: nothing to do.
  const int index = bar->FindButtonIndex(this);
  if (CExtToolControlBar::g_bMenuTracking && index == bar->GetMenuOpenIndex()) return -1;
  // The flag is saved before the other menus close and put back once the new menu has been
  // requested, ahead of the null test, so a failed creation also leaves it as it was found.
  const bool wasTracking = CExtToolControlBar::g_bMenuTracking;
  CExtToolControlBar::CloseAllButtonMenus();
  if (bar->IsFloating()) {
    if (CWnd* top = bar->GetTopLevelParent()) top->SetActiveWindow();
    if (CFrameWnd* frame = bar->GetDockingFrame()) frame->BringWindowToTop();
  }
  CExtPopupColorMenuWnd* menu = CreateColorMenu();
  CExtToolControlBar::g_bMenuTracking = wasTracking;
  if (menu == nullptr) return -1;
  // The menu runs modelessly: no chosen-id variable may outlive this call, and the colours
  // arrive as messages anyway.
  TrackMenuModeless(bar, menu, point, GetTrackAlignment() | CExtPopupMenuWnd::kTrackButtonMenu, selectAny, keyboard, index);
  return -1;
}

// The button enters the menu as a sub-menu entry holding a fresh colour menu, with the command's
// menu text and a non-blank icon.
bool CExtBarColorButton::PutToPopupMenu(CExtPopupMenuWnd* menu) {
  if (menu == nullptr) return false;
  CExtCmdItem* item = CommandItem();
  CExtCmdIcon* icon = GetIcon();
  const CExtCmdIcon* shownIcon = icon != nullptr && !icon->IsBlank() ? icon : nullptr;
  CExtPopupColorMenuWnd* colorMenu = CreateColorMenu();
  if (colorMenu == nullptr) return false;
  const CString text = item != nullptr ? item->m_strMenuText : CString();
  if (!menu->InsertSubmenuObject(colorMenu, -1, text, shownIcon)) {
    // The menu was not inserted, so it is still this method's to delete.
    CExtPopupMenuWnd::DeleteIfAlive(colorMenu);
    return false;
  }
  // The entry was appended, so the last record is the one to adjust.
  CExtPopupMenuWnd::MENUITEMDATA& entry = *menu->ItemRecordAt(menu->ItemCount() - 1);
  entry.SetEnabled(!IsDisabled());
  if (menu->GetTrackFlags() & CExtPopupMenuWnd::kTrackToolLayout)
    entry.PutDisplayBit(CExtPopupMenuWnd::MENUITEMDATA::kDisplayAttachedSubmenu, true);
  return true;
}
