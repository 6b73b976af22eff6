// Painting a popup menu: the whole menu off-screen over its area (background, caption, strips,
// items, buttons, the joined opener and the shadows), each element offered to the owner window
// first and otherwise drawn by the current paint manager.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_tear_off.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/paint/pm_menu_item.h"
#include "toolkit/paint/pm_push_button.h"

using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;
using VisibleItems = CArray<CExtPopupMenuWnd::VisibleItemDefinition_t, CExtPopupMenuWnd::VisibleItemDefinition_t&>;

namespace {

// Draws the complete menu into one DC, normally an off-screen one, and copies it to the window at
// the end. DoPaint sets the order: background, caption and resize strip, clipped items, buttons,
// left band, joined opener, then shadows. Items are collected as visible definitions, turned into
// draw records and offered to the command receiver when owner drawing is on; what it declines goes
// to the paint manager through PaintDefault. The owner may also suppress parts of the background
// by setting flags in the record it receives. A joined sub-menu repaints its parent's item through
// the same record path, so the opener looks as it does in the parent.
HFONT ItemFont(CExtPaintManager* pm, const MENUITEMDATA& item) {
  if (!(item.m_displayFlags & MENUITEMDATA::kDisplayBold)) return nullptr;
  return static_cast<HFONT>(pm->m_FontBold.GetSafeHandle());
}

// A double-size copy of the icon for the large-icon option.
const CExtCmdIcon* IconToDraw(const CExtCmdIcon* icon, CExtCmdIcon& large) {
  // The large icon lives in the caller's object, which must outlast the returned pointer. A 16 by
  // 16 icon becomes 32 by 32; if scaling fails, the original is drawn at its own size.
  if (icon == nullptr || icon->IsBlank()) return nullptr;
  if (!CExtPopupMenuWnd::g_bLargeIcons) return icon;
  const CSize size = icon->GetPixelSize();
  if (!large.AssignScaled(*icon, SIZE{size.cx * 2, size.cy * 2})) return icon;
  return &large;
}

// True only for a sub-menu that is on the screen; one whose window exists but is hidden does not
// count.
bool SubmenuShown(const MENUITEMDATA& item) {
  return item.IsSubmenu() && item.m_pSubmenu != nullptr && ::IsWindow(item.m_pSubmenu->GetSafeHwnd()) &&
         item.m_pSubmenu->IsWindowVisible();
}

// Offers the item to the owner when asked, else draws it as the paint manager does.
void PaintRecord(CExtPopupMenuWnd::ItemDrawRecord_t& record, bool noIcon, bool noText) {
  using Record = CExtPopupMenuWnd::ItemDrawRecord_t;
  // A nonzero answer from the owner means it has drawn the item, and the default drawing is
  // skipped.
  if ((record.m_flags & Record::kOwnerDraw) && CExtPopupMenuWnd::SendPopupDrawItem(record)) return;
  record.PaintDefault(noIcon, noText, false, false, false);
}

// The rarely-used bits of an item's draw record, only while such items are highlighted.
BYTE RarelyUsedBits(const CExtPopupMenuWnd::VisibleItemDefinition_t& def, bool highlight) {
  using Record = CExtPopupMenuWnd::ItemDrawRecord_t;
  if (!highlight) return 0;
  BYTE bits = 0;
  if (def.m_rarelyUsed) bits |= Record::kRarelyUsed;
  if (def.m_prevRarelyUsed) bits |= Record::kPrevRarelyUsed;
  if (def.m_nextRarelyUsed) bits |= Record::kNextRarelyUsed;
  return bits;
}

// The track flags of the tree the site tracks (the menu's own chain when the site has none).
UINT SiteRootFlags(CExtPopupMenuWnd& menu) {
  // Taking the flags from the root makes a sub-menu follow the options the tree was opened with.
  CExtPopupMenuWnd* root = menu.MenuSite().RootMenu() != nullptr ? menu.MenuSite().RootMenu() : menu.RootOfChain();
  return root != nullptr ? root->m_dwTrackFlags : menu.m_dwTrackFlags;
}

// The command-target window of the record's menu, null when it has none.
HWND CommandTargetOf(const CExtPopupMenuWnd* menu) {
  // A receiver whose window has been destroyed counts as none, so nothing is sent to a stale
  // handle.
  return menu != nullptr && ::IsWindow(menu->m_hWndCmdReceiver) ? menu->m_hWndCmdReceiver : nullptr;
}

}  // namespace

// SendMessage returns only after the owner has finished, so the record and its DC may live on the
// caller's stack.
bool CExtPopupMenuWnd::SendPopupDrawItem(ItemDrawRecord_t& record) {
  HWND target = CommandTargetOf(record.m_pPopup);
  return target != nullptr &&
         ::SendMessageW(target, g_nMsgPopupDrawItem, 0, reinterpret_cast<LPARAM>(&record)) != 0;
}

// There is no result to test: the owner answers through the record's flags, which DoPaint reads
// afterwards.
void CExtPopupMenuWnd::SendPopupDrawBackground(BackgroundDrawRecord_t& record) {
  if (HWND target = CommandTargetOf(record.m_pPopup))
    ::SendMessageW(target, g_nMsgPopupDrawBackground, 0, reinterpret_cast<LPARAM>(&record));
}

bool CExtPopupMenuWnd::SendPopupDrawLeftArea(LeftAreaDrawRecord_t& record) {
  HWND target = CommandTargetOf(record.m_pPopup);
  return target != nullptr &&
         ::SendMessageW(target, g_nMsgPopupDrawLeftArea, 0, reinterpret_cast<LPARAM>(&record)) != 0;
}

// ---- One item ----

void CExtPopupMenuWnd::ItemDrawRecord_t::PaintDefault(bool noIcon, bool noText, bool noCheckMarks, bool enabledLook,
                                                      bool notHot) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || m_pDC == nullptr || m_pItem == nullptr) return;
  MENUITEMDATA& item = *m_pItem;
  const bool selected = (item.m_displayFlags & MENUITEMDATA::kDisplaySelected) != 0;
  // Any one of these makes the item look enabled: the caller's request, the item's own state, or
  // either of the two state flags. Only the look is decided here.
  const bool enabled = enabledLook || item.IsEnabledForDisplay() ||
                       (item.m_nStateFlags & (MENUITEMDATA::kStateAlwaysEnabled | MENUITEMDATA::kStateDrawnEnabled));
  CExtCmdIcon large;
  const CExtCmdIcon* icon = noIcon ? nullptr : IconToDraw(item.CommandIcon(), large);
  HFONT font = ItemFont(pm, item);
  const CString text = noText ? CString() : item.m_sText;
  // Tool buttons are painted as push buttons, except those with an in-place edit, which need the
  // edit text and rectangle of a menu row.
  if (item.IsToolButton() && item.m_pEditText == nullptr) {
    bool hot = selected && !item.IsSeparator() && !notHot;
    bool pushed = false, arrowHot = false;
    // A selected button whose sub-menu is on the screen loses its hot look; one whose sub-menu is
    // not shown is drawn pushed with a highlighted arrow.
    if (hot && item.IsSubmenu()) {
      if (SubmenuShown(item)) {
        hot = false;
      } else {
        pushed = true;
        arrowHot = true;
      }
    }
    // Push buttons have no check column, so a checked or radio command appears pressed. A checked
    // command that is not selected gets hot false and pushed true.
    if (!noCheckMarks && item.IsCommandItem() &&
        (item.m_nStateFlags & (MENUITEMDATA::kStateChecked | MENUITEMDATA::kStateRadio)))
      pushed = true;
    // This also holds for an item that is no longer selected, so the button of an open sub-menu
    // stays pressed, unless the manager animates its hover.
    if (!pm->IsAnimatedHover(nullptr) && SubmenuShown(item)) pushed = true;
    CExtPaintManager::PushButtonPaintRequest request(
        m_pPopup, true, m_rcItem, text, const_cast<CExtCmdIcon*>(icon), true, hot, pushed, false, enabled, false,
        false, false, CExtPaintManager::PushButtonPaintRequest::AlignCenter |
                           CExtPaintManager::PushButtonPaintRequest::AlignVCenter,
        font, (m_flags & kSubmenu) != 0, 0, false);
    request.m_pushedDropDown = arrowHot;
    pm->DrawCommandButton(*m_pDC, request);
    return;
  }
  const bool rarelyUsed = (m_flags & kRarelyUsed) != 0;
  // The flag is read from the menu that owns the item; both it and noText leave the shortcut text
  // empty.
  const bool hideAccel = m_pPopup != nullptr && (m_pPopup->m_dwTrackFlags & kTrackNoAccelText) != 0;
  const CString accel = noText || hideAccel ? CString() : item.m_sAccelText;
  const bool checkMarks = !noCheckMarks;
  CExtPaintManager::MenuItemPaintRequest request(
      m_pPopup, m_rcText, m_rcItem, item.m_nIconAreaWidth, text, accel, const_cast<CExtCmdIcon*>(icon),
      (m_flags & kSubmenu) != 0, selected && !notHot, checkMarks && (item.m_nStateFlags & MENUITEMDATA::kStateChecked),
      checkMarks && (item.m_nStateFlags & MENUITEMDATA::kStateRadio),
      item.IsCommandItem() && (item.m_nStateFlags & MENUITEMDATA::kStateIndeterminate), enabled, rarelyUsed,
      (m_flags & kPrevRarelyUsed) != 0, (m_flags & kNextRarelyUsed) != 0, item.m_nCmdId, font);
  // A file menu (and an item with the file-menu look) paints the row background itself.
  request.m_noBackground = (item.m_nStateFlags & MENUITEMDATA::kStateFileMenuLook) ||
                           (m_pPopup != nullptr && m_pPopup->IsFileMenuStyle());
  // The edit's text is painted as part of the row, in a rectangle worked out from the text cell
  // and mirrored for right-to-left layouts.
  if (item.m_pEditText != nullptr) {
    request.m_inplaceText = *item.m_pEditText;
    item.EditorRect(&request.m_inplaceRect, m_rcText, m_pPopup != nullptr && m_pPopup->LayoutIsRtl());
  }
  // Custom items get a second check column showing whether they are on. It is left out in help
  // mode, where the click handler does not run them as custom items either.
  if (item.IsCustom() && m_pPopup != nullptr && !m_pPopup->IsHelpMode()) {
    request.m_extraCheckColumn = true;
    request.m_extraChecked = item.IsCustomOn();
  }
  request.m_submenuOpen = SubmenuShown(item);
  request.m_extraText = item.m_sSecondLine;
  pm->DrawPopupItem(*m_pDC, request);
}

// ---- Items of the two layouts ----

void CExtPopupMenuWnd::PaintItems(CDC* dc) {
  // The tool layout has its own collector and cell rules, so it branches off before anything is
  // measured.
  if (IsToolLayout()) {
    PaintToolItems(dc);
    return;
  }
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || dc == nullptr) return;
  VisibleItems items;
  // The collector measures with the same DC that paints, so the rectangles match the fonts
  // selected there.
  CollectVisibleItems(dc->GetSafeHdc(), items);
  const bool highlight = g_bMenuHighlightRarely;
  const bool ownerDraw = (m_dwTrackFlags & kTrackOwnerDraw) && !IsDisplayOnly();
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const VisibleItemDefinition_t& def = items[i];
    MENUITEMDATA& item = m_items[def.m_index];
    if (def.m_separator) {
      // The item before the separator chooses its style: after a tool button it is a divider line
      // in the text rectangle. The index test protects the first item, which has no predecessor.
      const bool afterToolButton = def.m_index > 0 && m_items[def.m_index - 1].IsToolButton();
      if (afterToolButton) {
        pm->DrawDividerLine(*dc, def.m_rcText, true, false, this, 0);
      } else {
        const bool fileLook = (item.m_nStateFlags & MENUITEMDATA::kStateFileMenuLook) || IsFileMenuStyle();
        // The whole cell: drawn inside the item margins only, the icon column would break there.
        pm->DrawPopupSeparator(*dc, def.m_rcItem, item.m_nIconAreaWidth, highlight && def.m_rarelyUsed, fileLook,
                               this, 0);
      }
      continue;
    }
    ItemDrawRecord_t record;
    record.m_pDC = dc;
    record.m_rcItem = def.m_rcItem;
    record.m_rcText = def.m_rcText;
    record.m_pItem = &item;
    record.m_pPopup = this;
    // The bits are collected in the record, so the owner sees the same information the default
    // drawing uses.
    if (ownerDraw) record.m_flags |= ItemDrawRecord_t::kOwnerDraw;
    if (def.m_submenu) record.m_flags |= ItemDrawRecord_t::kSubmenu;
    record.m_flags |= RarelyUsedBits(def, highlight);
    PaintRecord(record, false, false);
  }
}

void CExtPopupMenuWnd::PaintToolItems(CDC* dc) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || dc == nullptr) return;
  VisibleItems items;
  CollectToolItems(dc->GetSafeHdc(), items);
  // Owner drawing follows the root's flags here, while the row layout in PaintItems reads this
  // menu's own.
  const UINT rootFlags = SiteRootFlags(*this);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const VisibleItemDefinition_t& def = items[i];
    MENUITEMDATA& item = m_items[def.m_index];
    if (def.m_separator) {
      pm->DrawDividerLine(*dc, def.m_rcItem, true, false, this, 0);
      continue;
    }
    ItemDrawRecord_t record;
    record.m_pDC = dc;
    // A tool cell has no separate text column, so both rectangles are the whole cell.
    record.m_rcItem = record.m_rcText = def.m_rcItem;
    record.m_pItem = &item;
    record.m_pPopup = this;
    if ((rootFlags & kTrackOwnerDraw) && !IsDisplayOnly()) record.m_flags |= ItemDrawRecord_t::kOwnerDraw;
    if (def.m_submenu) record.m_flags |= ItemDrawRecord_t::kSubmenu;
    record.m_flags |= RarelyUsedBits(def, g_bMenuHighlightRarely);
    const bool edit = item.m_pEditText != nullptr;
    // Text is dropped only if there is an icon to show instead. An item marked kKindNoText with a
    // blank icon keeps its text, so its cell does not come out empty. An item with an edit drops
    // both icon and text.
    const bool iconOnly = !item.IconOrShared().IsBlank() && (item.m_kindFlags & MENUITEMDATA::kKindNoText);
    PaintRecord(record, edit, edit || iconOnly);
  }
}

// Bars track their menus with their window handle as the cookie.
CObject* CExtPopupMenuWnd::PaintQueryTrackCookie() { return CExtToolControlBar::FromCookie(TrackCookie()); }

// Paints the parent's item as the opener of a joined sub-menu. The cookie is the item's index in
// the parent, and exclude is the opener in screen coordinates. Returns false without drawing when
// the parent, the index, the rectangle or the DC is missing.
bool CExtPopupMenuWnd::PaintAttachedItemCallback(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude) {
  auto* submenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, popup);
  if (dc == nullptr || submenu == nullptr || ::IsRectEmpty(&exclude)) return false;
  CExtPopupMenuWnd* parent = submenu->m_pWndParentMenu;
  const int index = static_cast<int>(cookie);
  if (parent == nullptr || !parent->CheckedIndex(index)) return false;
  RECT rc{};
  if (!parent->GetItemRect(index, &rc, true)) return false;
  // The item keeps its size and only moves to the opener's corner in the sub-menu's client
  // coordinates. An item at (5, 40) whose opener maps to (-60, 2) is shifted by (-65, -38).
  RECT at = exclude;
  if (::IsWindow(submenu->GetSafeHwnd())) submenu->ScreenToClient(&at);
  ::OffsetRect(&rc, at.left - rc.left, at.top - rc.top);
  // The sub-menu's own area is clipped out, so the item cannot cover its contents. The save and
  // restore pair keeps that clip from reaching later drawing.
  const int saved = dc->SaveDC();
  dc->ExcludeClipRect(&submenu->m_rcMenuArea);
  ItemDrawRecord_t record;
  record.m_pDC = dc;
  record.m_rcItem = record.m_rcText = rc;
  record.m_pItem = &parent->m_items[index];
  record.m_pPopup = parent;
  record.m_flags = ItemDrawRecord_t::kSubmenu;
  if (SiteRootFlags(*submenu) & kTrackOwnerDraw) record.m_flags |= ItemDrawRecord_t::kOwnerDraw;
  bool noIcon = false, noText = false;
  // The same icon and text rules as in PaintToolItems, so the opener and the original cell show
  // the same parts.
  if (parent->IsToolLayout()) {
    const MENUITEMDATA& item = parent->m_items[index];
    noIcon = noText = item.m_pEditText != nullptr;
    if (!item.IconOrShared().IsBlank() && (item.m_kindFlags & MENUITEMDATA::kKindNoText)) noText = true;
  }
  PaintRecord(record, noIcon, noText);
  dc->RestoreDC(saved);
  return true;
}

// ---- The whole menu ----

// A joined menu draws its opener too: off-screen, the opener lies outside the menu area. The
// shadows too: drawn after the menu, the margin of a window not painted before would show black
// in between (Wine puts a window's pixels on the screen as they come).
RECT extpopup::OffscreenPaintArea(CExtPopupMenuWnd& menu, RECT area, bool shadows) {
  // The opener is stored in screen coordinates and is converted before the union, because the area
  // is in client coordinates.
  if (menu.IsJoined() && !::IsRectEmpty(&menu.m_rcExclude)) {
    RECT opener = menu.m_rcExclude;
    menu.ScreenToClient(&opener);
    ::UnionRect(&area, &area, &opener);
  }
  if (shadows) {
    // The shadows lie in the window's margin, so the whole client area is taken in.
    RECT client{};
    menu.GetClientRect(&client);
    ::UnionRect(&area, &area, &client);
  }
  return area;
}

// The opener is the rectangle framed, open on the side where the menu lies (the joined side
// counts from the opener); its face covers the menu's border along the joint.
void extpopup::PaintJoinedOpener(CExtPopupMenuWnd& menu, CDC& dc, CExtPaintManager* pm) {
  RECT opener = menu.m_rcExclude;
  menu.ScreenToClient(&opener);
  // The opener is composed in its own buffer that starts as a copy of the target, so the frame and
  // the item reach it together.
  CExtMemoryDC memory(&dc, &opener, CExtMemoryDC::ToMemory | CExtMemoryDC::CopyTarget);
  pm->DrawPopupFrame(memory, opener, menu.m_rcMenuArea, menu.m_joinSide, &menu, 0);
  // The callback gets the opener in screen coordinates, unlike the frame call above, and converts
  // it itself, as PaintAttachedItemCallback does.
  if (menu.m_pfnTrackedArea != nullptr) menu.m_pfnTrackedArea(menu.m_cookie, &memory, &menu, menu.m_rcExclude);
}

void extpopup::PaintCaptionAndResizeStrip(CExtPopupMenuWnd& menu, CDC& dc, CExtPaintManager* pm) {
  const RECT A = menu.m_rcMenuArea;
  // The top inset already contains the caption. With A.top = 0, an inset of 23 and a caption 20
  // high, the caption fills 3 to 23, right above the items.
  RECT B{};
  menu.GetBorderInsets(&B);
  SIZE caption{};
  menu.MeasureCaption(&caption);
  if (caption.cx > 0 && caption.cy > 0)
    menu.DrawCaption(&dc, RECT{A.left + B.left, A.top + B.top - caption.cy, A.right - B.right, A.top + B.top});
  if (menu.IsResizable()) {
    RECT borders{};
    // The plain borders are measured again because GetBorderInsets already has the strip in its
    // bottom value. OnNcHitTest works out the same rectangle, so the painted strip and the sizing
    // area must be changed together.
    pm->MeasurePopupMenuBorders(&borders, &menu, 0);
    int strip = 0;
    pm->MeasureMenuResizeStrip(&strip, nullptr, &menu, 0);
    RECT rc{A.left + borders.left, A.top + borders.top, A.right - borders.right, A.bottom - borders.bottom};
    rc.top = rc.bottom - strip;
    pm->DrawMenuResizeStrip(dc, rc, &menu, 0);
  }
}

void extpopup::PaintMenuShadows(CExtPopupMenuWnd& menu, CDC& window, CDC& dc, CExtPaintManager* pm,
                                bool tearOffShowsThrough) {
  const RECT A = menu.m_rcMenuArea;
  const int S = menu.ShadowSize();
  const bool joined = menu.IsJoined() && !::IsRectEmpty(&menu.m_rcExclude);
  RECT opener{};
  // The screen read before the popup showed, when its own dc cannot show what lies beneath;
  // read only by a shadow that has not saved its background yet. Otherwise the background
  // is what the window's own dc shows there, never the off-screen picture.
  CDC before;
  CBitmap* oldBitmap = nullptr;
  // A joined menu has two shadows, and both must have saved their background before the desktop
  // picture can be left out.
  const bool shadowsSaved =
      menu.m_shadowBody.HasSavedBackground() && (!joined || menu.m_shadowJoined.HasSavedBackground());
  // When the caller paints directly on the window, there is no separate source, and the shadows
  // get null unless the desktop picture is used.
  CDC* background = &dc != &window ? &window : nullptr;
  if (!shadowsSaved && menu.m_bmpDesktop.GetSafeHandle() != nullptr && before.CreateCompatibleDC(&window)) {
    // The old bitmap is kept because m_bmpDesktop must be selected out again before this DC goes
    // away.
    oldBitmap = before.SelectObject(&menu.m_bmpDesktop);
    background = &before;
  }
  menu.m_shadowJoined.SetBackgroundSource(background);
  menu.m_shadowBody.SetBackgroundSource(background);
  HWND tearOff = nullptr;
  RECT tearOffRect{};
  using TearOff = CExtPopupMenuWnd::TEAROFFNOTIFICATON;
  // Looks for a bar being dragged whose window is visible. Its rectangle is mapped to this menu's
  // client coordinates, the ones used for the shadows; with no such bar the handle stays null and
  // the rectangle empty.
  if (const TearOff* drag = TearOff::g_pTearOff; tearOffShowsThrough && drag != nullptr &&
                                                  ::IsWindow(drag->m_hWndCapture) &&
                                                  ::IsWindowVisible(drag->m_hWndCapture)) {
    tearOff = drag->m_hWndCapture;
    ::GetWindowRect(tearOff, &tearOffRect);
    ::MapWindowPoints(nullptr, menu.m_hWnd, reinterpret_cast<POINT*>(&tearOffRect), 2);
  }
  if (joined) {
    opener = menu.m_rcExclude;
    menu.ScreenToClient(&opener);
    // The opener's shadow must not fall on the menu itself, so the menu area is clipped out while
    // it is drawn.
    const int saved = dc.SaveDC();
    dc.ExcludeClipRect(&A);
    menu.m_shadowJoined.Paint(pm, dc, opener, A, opener, S, 75, 100, true, true, false, menu.m_hWnd, tearOff,
                              &tearOffRect);
    dc.RestoreDC(saved);
  }
  // The body's shadow is told about the joint only for a joined menu; otherwise both extra
  // rectangles are empty.
  menu.m_shadowBody.Paint(pm, dc, A, joined ? A : RECT{}, opener, S, 75, 100, true, true, false, menu.m_hWnd, tearOff,
                          &tearOffRect);
  // The sources point to DCs that end with this call or its caller, while the shadow objects stay
  // in the menu. The pointers must be cleared before returning.
  menu.m_shadowJoined.SetBackgroundSource(nullptr);
  menu.m_shadowBody.SetBackgroundSource(nullptr);
  if (oldBitmap != nullptr) before.SelectObject(oldBitmap);
  // The opener is drawn again, over the shadows that have just been painted around it.
  if (joined) PaintJoinedOpener(menu, dc, pm);
}

void CExtPopupMenuWnd::DoPaint(CDC& dcIn, bool useMemoryDc) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || !::IsWindow(GetSafeHwnd())) return;
  // In-place edits and other child windows paint themselves, so they are cut out before anything
  // is drawn.
  CExtPaintManager::ExcludeChildWindowsFromClip(dcIn.GetSafeHdc(), m_hWnd, nullptr, 0);
  RECT B{};
  GetBorderInsets(&B);
  const int S = ShadowSize();
  const RECT A = m_rcMenuArea;
  SIZE caption{};
  MeasureCaption(&caption);
  HPALETTE oldPalette = nullptr;
  HPALETTE palette = static_cast<HPALETTE>(pm->m_PaletteWide.GetSafeHandle());
  // Palette work is needed only on a palette device with a palette available. The old palette is
  // put back as the last step.
  const bool paletteDevice = (::GetDeviceCaps(dcIn.GetSafeHdc(), RASTERCAPS) & RC_PALETTE) && palette != nullptr;
  if (paletteDevice) {
    oldPalette = ::SelectPalette(dcIn.GetSafeHdc(), palette, FALSE);
    ::RealizePalette(dcIn.GetSafeHdc());
  }
  pm->DrawPopupBackgroundExtra(dcIn, A, this, 0);
  CExtMemoryDC memory;
  CDC* dc = &dcIn;
  const bool shadows = S >= 1 && HasShadow();
  if (useMemoryDc) {
    // The buffer must hold everything drawn below, so the menu area grows upwards by the caption
    // and then by the opener and the shadow margin where they apply.
    RECT area = A;
    if (caption.cy > 0) area.top -= caption.cy;
    area = extpopup::OffscreenPaintArea(*this, area, shadows);
    memory.BeginOffscreen(&dcIn, &area, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    // The buffer needs the same palette as the window for its colours to match when it is copied.
    if (paletteDevice) ::SelectPalette(memory.GetSafeHdc(), palette, FALSE);
    pm->DrawPopupBackgroundExtra(memory, A, this, 1);
    dc = &memory;
  }
  CFont* oldFont = dc->SelectObject(&pm->m_FontNormal);
  // Background: the owner's, the theme's fill and the theme's menu background.
  BackgroundDrawRecord_t background;
  background.m_pDC = dc;
  background.m_rcMenuArea = A;
  background.m_pPopup = this;
  SendPopupDrawBackground(background);
  // The owner has already drawn at this point, and kSkipFill keeps the solid fill from covering
  // its picture. The manager's background has a separate flag, so the owner can suppress either
  // one alone.
  if (!(background.m_flags & BackgroundDrawRecord_t::kSkipFill)) {
    // In this mode the tool menu takes the window background, clipped to the menu area. If the
    // manager draws none, a solid colour fills the area instead.
    if (IsToolLayout() && (m_dwTrackFlags & kTrackWindowBackground)) {
      const int saved = dc->SaveDC();
      dc->IntersectClipRect(&A);
      const bool drawn = pm->DrawWindowBackground(true, *dc, this, 0);
      dc->RestoreDC(saved);
      if (!drawn) dc->FillSolidRect(&A, pm->LookupColor(1000, this, 0));
    } else {
      const COLORREF face = pm->LookupMenuFaceColor(this, 0);
      // kColorNone means there is no face colour to fill with, and the area is left to the
      // manager's background.
      if (face != kColorNone) dc->FillSolidRect(&A, face);
    }
  }
  if (!(background.m_flags & BackgroundDrawRecord_t::kSkipManagerBackground)) pm->DrawPopupBackground(*dc, A, this, 0);
  extpopup::PaintCaptionAndResizeStrip(*this, *dc, pm);
  // Items, never over the buttons or the borders.
  const bool hidden = (m_stateFlags & kMenuItemsHidden) != 0;
  const bool scroll = (m_stateFlags & kMenuScrollMode) != 0;
  // The offset runs from 0 down to GetLastScrollPosition. If that is -210, offset 0 shows only the
  // lower arrow, -100 shows both and -210 only the upper one.
  const bool upShown = scroll && m_nScrollOffset != 0;
  const bool downShown = scroll && m_nScrollOffset != GetLastScrollPosition();
  {
    // The exclusions apply to the items alone; restoring the DC lets the buttons be drawn into the
    // same places afterwards.
    const int saved = dc->SaveDC();
    auto exclude = [&](const RECT& rc) {
      // Each button is excluded with one extra pixel above and below, so items scrolled under it
      // do not touch its edge.
      if (!::IsRectEmpty(&rc)) dc->ExcludeClipRect(rc.left, rc.top - 1, rc.right, rc.bottom + 1);
    };
    if (hidden) exclude(m_rcExpandButton);
    if (HasTearOffStrip()) exclude(m_rcTearOffStrip);
    if (upShown) exclude(m_rcScrollUp);
    if (downShown) exclude(m_rcScrollDown);
    // B.top includes the caption, so this covers the caption and the upper border; the next line
    // does the same for the lower border and the resize strip. Scrolled items would otherwise be
    // drawn over them.
    dc->ExcludeClipRect(A.left, A.top - caption.cy, A.right, A.top + B.top);
    dc->ExcludeClipRect(A.left, A.bottom - B.bottom, A.right, A.bottom);
    PaintItems(dc);
    dc->RestoreDC(saved);
  }
  POINT cursor{-32000, -32000};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  const bool dragging = TEAROFFNOTIFICATON::g_pTearOff != nullptr;
  if (hidden) {
    // While a bar is being torn off, the pointer belongs to the drag, so this button and the
    // scroll arrows do not light up.
    const bool hot = !dragging && ::PtInRect(&m_rcExpandButton, cursor);
    pm->DrawMenuShowAllButton(*dc, m_rcExpandButton, hot, hot, this, 0);
  }
  if (HasTearOffStrip()) {
    // The strip's highlight depends on the menu being more than a display, and not on a running
    // drag as for the other buttons.
    const bool hot = !IsDisplayOnly() && ::PtInRect(&m_rcTearOffStrip, cursor);
    pm->DrawMenuDetachStrip(*dc, m_rcTearOffStrip, hot, hot, this, 0);
  }
  if (upShown) {
    const bool hot = !dragging && ::PtInRect(&m_rcScrollUp, cursor);
    // A positive scroll direction marks the upper arrow as pressed and a negative one the lower
    // arrow, in line with offsets that grow towards 0 at the top.
    pm->DrawMenuScrollArrowButton(*dc, hot, m_nScrollDirection > 0, true, m_rcScrollUp, this, 0);
  }
  if (downShown) {
    const bool hot = !dragging && ::PtInRect(&m_rcScrollDown, cursor);
    pm->DrawMenuScrollArrowButton(*dc, hot, m_nScrollDirection < 0, false, m_rcScrollDown, this, 0);
  }
  if (m_nLeftBandWidth > 0) {
    // The band takes the space CalcMenuSize reserved in the width. It has no default drawing here:
    // the result of the send is ignored, and the owner alone paints it.
    const RECT band{A.left + B.left, A.top + B.top, A.left + B.left + m_nLeftBandWidth, A.bottom - B.bottom};
    LeftAreaDrawRecord_t left;
    left.m_pDC = dc;
    left.m_pRect = &band;
    left.m_pPopup = this;
    SendPopupDrawLeftArea(left);
  }
  const bool joined = IsJoined() && !::IsRectEmpty(&m_rcExclude);
  if (joined) extpopup::PaintJoinedOpener(*this, *dc, pm);
  if (m_dwTrackFlags & kTrackFileMenu) {
    // Only buttons whose track flag is set are queried. Painting is requested by passing the DC in
    // the query, so the receiver draws the button.
    for (UINT flag : {kTrackBottomButton1, kTrackBottomButton2}) {
      if (!(m_dwTrackFlags & flag)) continue;
      const int area = flag == kTrackBottomButton1 ? kAreaBottomButton1 : kAreaBottomButton2;
      RibbonButtonQuery_t query;
      query.m_pPopup = this;
      query.m_button = flag;
      query.m_pDC = dc;
      query.m_rcButton = flag == kTrackBottomButton1 ? m_rcBottomButton1 : m_rcBottomButton2;
      query.m_nWidth = query.m_rcButton.right - query.m_rcButton.left;
      // OnTrackMouseMove stores the area code as the current index, which makes the button under
      // the pointer hot. It counts as pressed only while it is also hot and the left button is
      // down.
      if (m_nCurIndex == area) {
        query.m_flags |= RibbonButtonQuery_t::kHot;
        if (::GetKeyState(VK_LBUTTON) < 0) query.m_flags |= RibbonButtonQuery_t::kPressed;
      }
      SendRibbonButtonQuery(query);
    }
  }
  // The manager's font must leave the DC before the buffer is copied back and detached.
  dc->SelectObject(oldFont);
  // Shadows go around the finished picture; a bar being torn off may float over this menu's
  // shadow and shows through it.
  if (shadows) extpopup::PaintMenuShadows(*this, dcIn, *dc, pm, true);
  // Copying comes after the shadows, so the window gets the finished picture in one step.
  if (useMemoryDc) memory.CopyBackAndDetach(true);
  if (oldPalette != nullptr) ::SelectPalette(dcIn.GetSafeHdc(), oldPalette, FALSE);
}
