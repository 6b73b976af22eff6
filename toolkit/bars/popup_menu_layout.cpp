// Measuring and arranging a popup menu's items: the size of one item, which items a collapsed
// menu shows, the column and the rows of the tool-bar-like form, item rectangles (cached until
// the next layout), hit tests and the visible-item lists that painting walks.
#include <algorithm>

#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"

using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;
using VisibleItems = CArray<CExtPopupMenuWnd::VisibleItemDefinition_t, CExtPopupMenuWnd::VisibleItemDefinition_t&>;

namespace {

// The item's state bit 3: a two-line item.
constexpr BYTE kStateTwoLines = 0x08;

void Offset(RECT& rc, int dx, int dy) { ::OffsetRect(&rc, dx, dy); }

}  // namespace

// MFC's default version copies the elements as raw bytes; this one makes serializing an array of
// these throw instead. The specialization below does the same for its type.
template <>
void AFXAPI SerializeElements<CExtPopupMenuWnd::VisibleItemDefinition_t>(CArchive&,
                                                                         CExtPopupMenuWnd::VisibleItemDefinition_t*,
                                                                         INT_PTR) {
  AfxThrowNotSupportedException();
}

template <>
void AFXAPI SerializeElements<CExtPopupMenuWnd::ExpandEffectRects_t>(CArchive&, CExtPopupMenuWnd::ExpandEffectRects_t*,
                                                                     INT_PTR) {
  AfxThrowNotSupportedException();
}

// ---- One item ----

void MENUITEMDATA::Measure(CExtPaintManager* pm) {
  // With no manager passed and no current one either, the item keeps whatever sizes it had before.
  if (pm == nullptr) pm = extpopup::CurrentManager();
  if (pm == nullptr) return;
  auto scaleX = [&](int v) { return pm->ScaleByDpi(v, 0); };
  auto scaleY = [&](int v) { return pm->ScaleByDpi(v, 1); };
  const bool tool = IsToolButton();
  // A tool button has no icon column: its icon is added to the text width further down, while a
  // list item keeps it in m_nIconAreaWidth.
  m_nIconAreaWidth = tool ? 0 : scaleX(16);
  if (IsSeparator()) {
    // Zero width keeps a separator from widening the menu; the layout gives it its real width
    // later.
    m_nWidth = 0;
    m_nHeight = scaleY(pm->GetMenuSeparatorHeight());
    return;
  }
  const CExtCmdIcon* icon = CommandIcon();
  const bool hasIcon = icon != nullptr && !icon->IsBlank();
  const bool bold = (m_displayFlags & kDisplayBold) != 0;
  // Text is left out only when there is an icon to show. An item flagged kKindNoText without a
  // usable icon is still measured by its text.
  const bool iconOnly = hasIcon && (m_kindFlags & kKindNoText) != 0;
  int cx = 0, cy = 0;
  if (!iconOnly) {
    UpdateMnemonic();
    CString measured = m_sText;
    const bool hideAccel = m_pOwner != nullptr && (m_pOwner->m_dwTrackFlags & kTrackNoAccelText) != 0;
    if (!IsInplaceEdit() && !tool && !hideAccel) measured += m_sAccelText;
    // Every ampersand is removed, so mnemonic markers add nothing to the width.
    measured.Remove(L'&');
    HFONT font = static_cast<HFONT>(bold ? pm->m_FontBold.GetSafeHandle() : pm->m_FontNormal.GetSafeHandle());
    const SIZE text = extpopup::MeasureText(font, measured, DT_SINGLELINE);
    cx = text.cx;
    cy = text.cy;
    // A real second line adds its own height plus 2 and may set the width. The two-line state bit
    // only doubles the height when no second line is set, so the two never add up.
    if (!m_sSecondLine.IsEmpty()) {
      const SIZE second = extpopup::MeasureText(font, m_sSecondLine, 0);
      cy += second.cy + 2;
      cx = std::max<int>(cx, second.cx);
    } else if (m_nStateFlags & kStateTwoLines) {
      cy *= 2;
    }
    cx += 4;
    cy += 4;
  }
  if (bold) cx += 5;
  int iconWidth = 0;
  // An in-place edit on a tool bar gets no room for its icon. Otherwise an icon counts as at least
  // 16 by 16 before any doubling for large icons.
  if (hasIcon && !(tool && IsInplaceEdit())) {
    CSize pixels = icon->GetPixelSize();
    int iw = std::max<int>(pixels.cx, 16), ih = std::max<int>(pixels.cy, 16);
    if (CExtPopupMenuWnd::g_bLargeIcons) {
      iw *= 2;
      ih *= 2;
    }
    // Small icons that are wider than tall are measured as squares: 18 by 16 becomes 18 by 18,
    // which asks for a height of 22 with the 4 added below.
    if (iw <= 18 && ih < iw) ih = iw;
    iconWidth = iw;
    if (tool) cx += iw + 4;
    else m_nIconAreaWidth = std::max(m_nIconAreaWidth, iw);
    cy = std::max(cy, ih + 4);
  }
  cy = std::max(cy, scaleY(22));
  if (!tool) {
    // The icon column is at least as wide as the item is tall. Example with unscaled sizes: text
    // 100 by 15 and a 16 by 16 icon give a height of 22 and a column of 22 + 2 = 24. The width is
    // 100 + 4 + 26 + 24 + 16 = 170. A custom item would have a column of 22 * 2 + 4 + 2 = 50.
    m_nIconAreaWidth = std::max({m_nIconAreaWidth, iconWidth, cy});
    if (IsCustom()) m_nIconAreaWidth = m_nIconAreaWidth * 2 + 4;
    m_nIconAreaWidth += 2;
    cx += scaleX(26);
  } else if (!hasIcon) {
    cy -= 2;
  }
  if (IsInplaceEdit()) {
    cx += m_nEditWidth + (tool ? 0 : 12);
    cy -= 2;
  } else if (tool) {
    if (IsSubmenu()) cx += iconOnly ? 12 : 15;
    cx += 2;
  } else {
    cx += m_nIconAreaWidth + scaleX(16);
  }
  if (tool) {
    // The manager's size is a lower bound here, not an addition, so larger buttons are unchanged
    // by it.
    const SIZE least = pm->MeasureToolButtonExtra(m_pOwner, true);
    cx = std::max<int>(cx, least.cx);
    cy = std::max<int>(cy, least.cy);
  }
  m_nWidth = cx;
  m_nHeight = cy;
}

// ---- The list layout ----

void CExtPopupMenuWnd::UpdateItemsLayout() {
  // The list form does not measure; it relies on the sizes Measure left in the items. The tool
  // form measures its items itself.
  if (IsToolLayout()) {
    UpdateToolLayout();
    return;
  }
  CExtPaintManager* pm = extpopup::CurrentManager();
  int column = pm != nullptr ? pm->ScaleByDpi(22, 0) : 22;
  if (pm != nullptr) column = std::max(column, pm->GetMenuItemMinHeight());
  // The widest icon area has to be known before the first item is grown to it, hence a pass of its
  // own. This lines up the text of all items.
  for (int i = 0; i < ItemCount(); ++i) column = std::max(column, m_items[i].m_nIconAreaWidth);
  for (int i = 0; i < ItemCount(); ++i) {
    // GetItemRect takes a non-empty stored rectangle as valid, so both forms are emptied here;
    // otherwise it would go on returning positions from the previous layout.
    MENUITEMDATA& item = m_items[i];
    ::SetRectEmpty(&item.m_rcOuter);
    ::SetRectEmpty(&item.m_rcInner);
    item.GrowIconArea(column);
  }
  m_stateFlags &= static_cast<BYTE>(~kMenuItemsHidden);
  m_contentWidth = m_contentHeight = 0;
  const bool showAll = (m_stateFlags & kMenuExpanded) || (m_dwTrackFlags & 0x100);
  // Index of a shown separator that no shown item has followed yet, or -1. For A, separator,
  // rarely used B, separator, C the first separator is shown and pending, B is hidden, the second
  // separator is hidden because one is pending, and C clears it. Leading separators are hidden
  // through anyShownBefore.
  int pendingSeparator = -1;
  bool anyShownBefore = false;
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    item.m_nIndex = i;
    bool shown = true;
    // The sub-menu is laid out before its item is judged, because IsAllItemsHidden below asks
    // about the result of that layout.
    if (item.IsSubmenu() && item.m_pSubmenu != nullptr) item.m_pSubmenu->UpdateItemsLayout();
    if (!showAll) {
      if (item.IsSeparator()) {
        shown = anyShownBefore && pendingSeparator < 0;
        if (shown) pendingSeparator = i;
      } else if (item.IsSubmenu()) {
        // A sub-menu item has no command entry of its own here: standalone ones always show.
        shown = item.IsStandalone() || item.m_pSubmenu == nullptr || !item.m_pSubmenu->IsAllItemsHidden();
      } else {
        const CExtCmdItem* cmd = item.CommandItem();
        // Only a command that is marked rarely used is hidden; an item with no command entry or
        // with a callback stays.
        shown = cmd == nullptr || item.HasCallback() || !cmd->IsRarelyUsed();
      }
      if (shown && !item.IsSeparator()) {
        anyShownBefore = true;
        pendingSeparator = -1;
      }
    }
    item.PutDisplayBit(MENUITEMDATA::kDisplayShown, shown);
    // IsVisible is asked instead of using shown directly, so an item that is invisible for another
    // reason also takes no space and sets kMenuItemsHidden.
    if (item.IsVisible()) {
      m_contentHeight += item.HeightWithMargins();
      m_contentWidth = std::max(m_contentWidth, item.WidthWithMargins());
    } else {
      m_stateFlags |= kMenuItemsHidden;
    }
  }
  // A separator still pending has nothing shown after it, so it is taken back. Its height was
  // already added in the loop and is subtracted only if the item really became invisible. With
  // showAll nothing is ever pending, and a trailing separator stays.
  if (pendingSeparator >= 0) {
    MENUITEMDATA& last = m_items[pendingSeparator];
    last.PutDisplayBit(MENUITEMDATA::kDisplayShown, false);
    if (!last.IsVisible()) m_contentHeight -= last.HeightWithMargins();
  }
  // Once a resizable menu has a window, the window decides the width: the menu area less its side
  // borders replaces the width found from the items.
  if (IsResizable() && ::IsWindow(GetSafeHwnd())) {
    RECT B{};
    GetBorderInsets(&B);
    m_contentWidth = (m_rcMenuArea.right - m_rcMenuArea.left) - B.left - B.right;
  }
  m_contentWidth = std::max(m_contentWidth, 80);
}

// ---- The tool-bar-like layout ----

namespace {

// The extra advance of an item in a row: an in-place edit keeps room for its frame.
int EditAdvance(const MENUITEMDATA& item, int index) {
  // GetToolItemRect moves an edit 3 to the right unless it is item 0. The advance is therefore 3
  // on each side for later edits and 3 on the right alone for the first.
  if (!item.IsInplaceEdit()) return 0;
  return index == 0 ? 3 : 6;
}

}  // namespace

// Turns the items into tool buttons, measures them, then walks them row by row: the content width
// comes from the widest row, the height from the sum of the row heights. Row ends and advances
// have to agree with those in GetToolItemRect, or items would be placed outside the size computed
// here.
void CExtPopupMenuWnd::UpdateToolLayout() {
  m_stateFlags &= static_cast<BYTE>(~kMenuItemsHidden);
  m_contentWidth = m_contentHeight = 0;
  CExtPaintManager* pm = extpopup::CurrentManager();
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    ::SetRectEmpty(&item.m_rcOuter);
    ::SetRectEmpty(&item.m_rcInner);
    if (!item.IsToolButton()) {
      item.PutDisplayBit(MENUITEMDATA::kDisplayToolButton, true);
      item.Measure(pm);
    }
    // The flag is set ahead of the Measure call below, so an item with an icon and no text is
    // sized by its icon alone.
    if (item.m_sText.IsEmpty()) item.m_kindFlags |= MENUITEMDATA::kKindNoText;
    // The tool form has no collapsed state: rarely used items are shown as well.
    item.PutDisplayBit(MENUITEMDATA::kDisplayShown, true);
    item.m_nIndex = i;
    item.Measure(pm);
    if (item.IsSubmenu() && item.m_pSubmenu != nullptr) item.m_pSubmenu->UpdateItemsLayout();
  }
  // Space a separator takes beyond its own row height; GetToolItemRect adds the same amount when
  // it steps over one.
  const int separatorGap = (pm != nullptr ? pm->GetMenuSeparatorHeight() : 6) + 3;
  int rowWidth = 0, rowHeight = 0, widest = 0, total = 0;
  bool rowOpen = false;
  auto endRow = [&] {
    widest = std::max(widest, rowWidth);
    total += rowHeight;
    rowWidth = rowHeight = 0;
    rowOpen = false;
  };
  for (int i = 0; i < ItemCount(); ++i) {
    const MENUITEMDATA& item = m_items[i];
    if (!item.IsVisible()) continue;
    rowOpen = true;
    rowWidth += item.m_nWidth + 2 + EditAdvance(item, i);
    rowHeight = std::max(rowHeight, item.m_nHeight);
    if (item.IsSeparator()) {
      total += separatorGap;
      endRow();
    } else if (IsRowEndAt(i)) {
      endRow();
    }
  }
  // Closes a last row that ended with the list and not with a separator or a row end. Without it
  // that row would be missing from both sizes.
  if (rowOpen) endRow();
  RECT B{};
  GetBorderInsets(&B);
  // Here the width includes the side borders, unlike the width the list layout stores for a
  // resizable menu.
  m_contentWidth = std::max<int>(widest + B.left + B.right + 3, 20);
  m_contentHeight = std::max(total + 3, 10);
}

// An item directly before a separator ends its row even without its own row-end bit, which puts
// the separator in a row by itself.
bool CExtPopupMenuWnd::IsRowEndAt(int index) {
  if (!IsToolLayout() || !CheckedIndex(index)) return false;
  if (index + 1 < ItemCount() && m_items[index + 1].IsSeparator()) return true;
  return IsItemRowEnd(index);
}

// Spreads row ends over the items first to last, both included, using the widths from Measure, so
// the items must be measured beforehand. Old row ends in the range are cleared first; with balance
// false that is all that happens. A last beyond the end is cut back, and a range of fewer than two
// items is left untouched.
void CExtPopupMenuWnd::BalanceRows(bool balance, int first, int last) {
  if (!IsToolLayout() || !CheckedIndex(first)) return;
  last = std::min(last, ItemCount() - 1);
  if (first >= last) return;
  for (int i = first; i <= last; ++i) m_items[i].PutDisplayBit(MENUITEMDATA::kDisplayRowEnd, false);
  if (!balance) return;
  int total = 0;
  for (int i = first; i <= last; ++i)
    if (!m_items[i].IsSeparator()) total += m_items[i].m_nWidth + 6;
  if (total < 150) return;
  // A row is full at a quarter of the total width, but not below 150. Ten items 54 wide count 60
  // each, 600 in all, so the limit is 150. Three items bring running to 180, the fourth starts a
  // new row, and the rows hold 3, 3, 3 and 1 items.
  const int limit = std::max(::MulDiv(total, 25, 100), 150);
  int running = 0;
  for (int i = first; i <= last; ++i) {
    MENUITEMDATA& item = m_items[i];
    if (item.IsSeparator()) {
      running = 0;
      continue;
    }
    if (running < limit) {
      running += item.m_nWidth + 6;
      continue;
    }
    if (i == first) {
      item.PutDisplayBit(MENUITEMDATA::kDisplayRowEnd, true);
      running = 0;
    } else {
      // The row was already full before this item, so the break goes on the one before it and this
      // item's width starts the new count. That earlier item is never a separator, since a
      // separator resets running to 0.
      m_items[i - 1].PutDisplayBit(MENUITEMDATA::kDisplayRowEnd, true);
      running = item.m_nWidth + 6;
    }
  }
}

// ---- Rectangles ----

namespace {

// The cached rectangle, with or without margins.
bool CachedRect(const MENUITEMDATA& item, RECT* out, bool withMargins) {
  // An empty rectangle means not computed yet. The second argument of GetRect selects the inner
  // form, hence the negation.
  item.GetRect(out, !withMargins);
  return !::IsRectEmpty(out);
}

// Stores both forms of the rectangle and gives the one asked for.
void StoreRect(MENUITEMDATA& item, const RECT& outer, RECT* out, bool withMargins) {
  // Both forms are stored at once, so a request for one also answers the next request for the
  // other.
  int l = 0, t = 0, r = 0, b = 0;
  item.GetInnerMargins(&l, &t, &r, &b);
  RECT inner{outer.left + l, outer.top + t, outer.right - r, outer.bottom - b};
  item.SetRect(&outer, false);
  item.SetRect(&inner, true);
  *out = withMargins ? outer : inner;
}

}  // namespace

bool CExtPopupMenuWnd::GetItemRect(int index, RECT* out, bool withMargins) {
  ::SetRectEmpty(out);
  // Only valid item indexes go to the tool version. The special kArea values are handled below for
  // both layouts.
  if (IsToolLayout() && CheckedIndex(index)) return GetToolItemRect(index, out, withMargins);
  auto narrowed = [&](const RECT& rc) {
    *out = rc;
    // Without margins the strip loses one pixel on the left and on the right; an empty rectangle
    // is left alone, so that it still counts as absent.
    if (!withMargins && !::IsRectEmpty(out)) ::InflateRect(out, -1, 0);
    return !::IsRectEmpty(out);
  };
  switch (index) {
    case kAreaBottomButton2:
      *out = m_rcBottomButton2;
      return !::IsRectEmpty(out);
    case kAreaBottomButton1:
      *out = m_rcBottomButton1;
      return !::IsRectEmpty(out);
    case kAreaScrollUp:
    case kAreaScrollDown:
      if (!(m_stateFlags & kMenuScrollMode)) return false;
      *out = index == kAreaScrollUp ? m_rcScrollUp : m_rcScrollDown;
      return !::IsRectEmpty(out);
    case kAreaExpand:
      if (!(m_stateFlags & kMenuItemsHidden)) return false;
      return narrowed(m_rcExpandButton);
    case kAreaTearOff:
      if (!HasTearOffStrip()) return false;
      return narrowed(m_rcTearOffStrip);
    default:
      break;
  }
  if (!CheckedIndex(index)) return false;
  MENUITEMDATA& item = m_items[index];
  if (!item.IsVisible()) return false;
  if (CachedRect(item, out, withMargins)) return true;
  RECT B{};
  GetBorderInsets(&B);
  // The scroll offset becomes part of the stored rectangle, so a new offset has no effect on an
  // item until its stored rectangle is emptied. With no scrolling, a top border of 2 and two items
  // of 22 above, top is 0 + 2 + 1 + 44 = 47.
  int top = m_nScrollOffset + B.top + 1;
  int lastShown = -1;
  // The loop runs on past index because the last visible item must be known: its rectangle is one
  // pixel shorter.
  for (int i = 0; i < ItemCount(); ++i) {
    if (!m_items[i].IsVisible()) continue;
    if (i < index) top += m_items[i].HeightWithMargins();
    lastShown = i;
  }
  RECT outer{B.left, top, 0, top + item.HeightWithMargins()};
  outer.right = item.IsToolButton() ? item.WidthWithMargins() : outer.left + m_contentWidth;
  if (index == lastShown) --outer.bottom;
  Offset(outer, m_rcMenuArea.left + m_nLeftBandWidth,
         m_rcMenuArea.top + (HasTearOffStrip() ? GetTearOffStripHeight() : 0));
  StoreRect(item, outer, out, withMargins);
  return !::IsRectEmpty(out);
}

bool CExtPopupMenuWnd::GetToolItemRect(int index, RECT* out, bool withMargins) {
  // GetItemRect sends back only valid indexes, so the two methods cannot call each other
  // endlessly.
  if (!CheckedIndex(index)) return GetItemRect(index, out, withMargins);
  ::SetRectEmpty(out);
  MENUITEMDATA& target = m_items[index];
  if (!target.IsVisible()) return false;
  if (CachedRect(target, out, withMargins)) return true;
  CExtPaintManager* pm = extpopup::CurrentManager();
  const int separatorHeight = pm != nullptr ? pm->GetMenuSeparatorHeight() : 6;
  RECT B{};
  GetBorderInsets(&B);
  // The height of the row that starts at first: every displayed item up to the one ending it.
  auto rowHeightFrom = [&](int first) {
    // Hidden items are skipped before the row-end test, so a row end set on one breaks no row. The
    // walk below and UpdateToolLayout follow the same order.
    int height = 0;
    for (int i = first; i < ItemCount(); ++i) {
      const MENUITEMDATA& item = m_items[i];
      if (!item.IsVisible()) continue;
      height = std::max(height, item.m_nHeight);
      if (item.IsSeparator() || IsRowEndAt(i)) break;
    }
    return height;
  };
  const int x0 = B.left + 2;
  int x = x0, y = m_nScrollOffset + B.top;
  int rowFirst = -1;
  RECT outer{};
  for (int i = 0; i < ItemCount(); ++i) {
    const MENUITEMDATA& item = m_items[i];
    if (!item.IsVisible()) continue;
    if (rowFirst < 0) rowFirst = i;
    const int rowHeight = rowHeightFrom(rowFirst);
    if (i == index) {
      if (item.IsSeparator()) {
        // A separator spans the menu area with the same inset x0 on both sides, whatever its
        // measured width.
        outer = RECT{x0, y + 3, (m_rcMenuArea.right - m_rcMenuArea.left) - x0, y + 3 + separatorHeight + 3};
      } else {
        const int left = x + (item.IsInplaceEdit() && i != 0 ? 3 : 0);
        // Centres the item in its row: in a row 30 high, an item of 22 starts at y + 2 + 4.
        const int top = y + 2 + (rowHeight - item.m_nHeight) / 2;
        outer = RECT{left, top, left + item.WidthWithMargins(), top + item.m_nHeight};
      }
      break;
    }
    if (item.IsSeparator()) {
      x = x0;
      // A separator's own row height, its gap and 3 more are stepped over, matching the total in
      // UpdateToolLayout. With a separator height of 6, unscaled, that is 6 + 6 + 3 = 15.
      y += rowHeight + separatorHeight + 3;
      rowFirst = -1;
    } else if (IsRowEndAt(i)) {
      x = x0;
      y += rowHeight;
      rowFirst = -1;
    } else {
      x += item.m_nWidth + 2 + EditAdvance(item, i);
    }
  }
  Offset(outer, m_rcMenuArea.left + m_nLeftBandWidth,
         m_rcMenuArea.top + (HasTearOffStrip() ? GetTearOffStripHeight() : 0));
  StoreRect(target, outer, out, withMargins);
  return !::IsRectEmpty(out);
}

// ---- Hit tests ----

int CExtPopupMenuWnd::HitTest(POINT client, bool* inEdit, bool* inArrow) {
  // Cleared before the first return, so both outputs are false on every miss.
  if (inEdit != nullptr) *inEdit = false;
  if (inArrow != nullptr) *inArrow = false;
  if (!::IsWindow(GetSafeHwnd()) || !::PtInRect(&m_rcMenuArea, client)) return -1;
  if (m_dwTrackFlags & kTrackFileMenu) {
    if ((m_dwTrackFlags & kTrackBottomButton1) && ::PtInRect(&m_rcBottomButton1, client)) return kAreaBottomButton1;
    if ((m_dwTrackFlags & kTrackBottomButton2) && ::PtInRect(&m_rcBottomButton2, client)) return kAreaBottomButton2;
  }
  // The fixed areas come before the items, so they win where a scrolled item's rectangle reaches
  // under them. A scroll button counts only while there is something left to scroll in its
  // direction.
  if (m_stateFlags & kMenuScrollMode) {
    if (m_nScrollOffset != 0 && ::PtInRect(&m_rcScrollUp, client)) return kAreaScrollUp;
    if (m_nScrollOffset != GetLastScrollPosition() && ::PtInRect(&m_rcScrollDown, client)) return kAreaScrollDown;
  }
  if ((m_stateFlags & kMenuItemsHidden) && ::PtInRect(&m_rcExpandButton, client)) return kAreaExpand;
  // In display-only or help mode the strip still takes the point but reports nothing, and the
  // items are not tried.
  if (HasTearOffStrip() && ::PtInRect(&m_rcTearOffStrip, client))
    return (IsDisplayOnly() || IsHelpMode()) ? -1 : kAreaTearOff;
  for (int i = 0; i < ItemCount(); ++i) {
    const MENUITEMDATA& item = m_items[i];
    if (!item.IsVisible()) continue;
    RECT rc{};
    if (!GetItemRect(i, &rc, true) || !::PtInRect(&rc, client)) continue;
    // The inner rectangle and the editor are worked out only if the caller asked for a part. If
    // both outputs stay false, the point is on the item but outside its editor and arrow.
    if (item.IsInplaceEdit() && (inEdit != nullptr || inArrow != nullptr)) {
      RECT inner{}, editor{};
      GetItemRect(i, &inner, false);
      item.EditorRect(&editor, inner, LayoutIsRtl());
      if (inEdit != nullptr) *inEdit = ::PtInRect(&editor, client) != FALSE;
      if (inArrow != nullptr && item.IsSubmenu()) {
        CExtPaintManager* pm = extpopup::CurrentManager();
        // The arrow starts where the editor ends. Without a paint manager its width is 0 and no
        // point falls in it.
        const RECT arrow{editor.right, editor.top,
                         editor.right + (pm != nullptr ? pm->MeasureDropButtonWidth(this, 0) : 0), editor.bottom};
        *inArrow = ::PtInRect(&arrow, client) != FALSE;
      }
    }
    return i;
  }
  return -1;
}

// ---- Visible items ----

namespace {

// Whether the item is rarely used for the highlighting and the expansion.
bool ItemRarelyUsed(const MENUITEMDATA& item, bool displayOnly) {
  if (displayOnly) return false;
  // A sub-menu counts as rarely used when all its items are hidden, unless its item is forced to
  // display.
  if (item.IsSubmenu())
    return item.m_pSubmenu != nullptr && item.m_pSubmenu->IsAllItemsHidden() &&
           !(item.m_displayFlags & MENUITEMDATA::kDisplayForced);
  const CExtCmdItem* cmd = item.CommandItem();
  return cmd != nullptr && cmd->IsRarelyUsed();
}

// The previous and next bits, and separators between two rarely used items.
void LinkNeighbours(VisibleItems& items, bool displayOnly) {
  const INT_PTR n = items.GetSize();
  if (!displayOnly) {
    // Separators are marked first, because the loop below copies the marks to the neighbours.
    // Between two rarely used items a separator joins them into one run; a separator at either end
    // of the list is never marked.
    for (INT_PTR i = 1; i + 1 < n; ++i)
      if (items[i].m_separator && items[i - 1].m_rarelyUsed && items[i + 1].m_rarelyUsed) items[i].m_rarelyUsed = 1;
  }
  for (INT_PTR i = 0; i < n; ++i) {
    items[i].m_prevRarelyUsed = i > 0 && items[i - 1].m_rarelyUsed;
    items[i].m_nextRarelyUsed = i + 1 < n && items[i + 1].m_rarelyUsed;
  }
}

}  // namespace

void CExtPopupMenuWnd::CollectVisibleItems(HDC dc, VisibleItems& items) {
  items.RemoveAll();
  const bool displayOnly = IsDisplayOnly();
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    if (!item.IsVisible()) continue;
    RECT outer{}, inner{};
    GetItemRect(i, &outer, true);
    GetItemRect(i, &inner, false);
    if (::IsRectEmpty(&outer) || ::IsRectEmpty(&inner)) continue;
    // A null dc collects all items; otherwise those wholly outside the clipping region are
    // dropped. The neighbour bits then refer to the items in this list, not to those next to each
    // other in the menu.
    if (dc != nullptr && !::RectVisible(dc, &outer)) continue;
    VisibleItemDefinition_t def;
    // The index into m_items, which differs from the position in this list once an item has been
    // skipped.
    def.m_index = i;
    def.m_commandId = item.m_nCmdId;
    def.m_rcItem = outer;
    def.m_rcText = inner;
    def.m_separator = item.IsSeparator();
    def.m_submenu = item.IsSubmenu();
    def.m_rarelyUsed = ItemRarelyUsed(item, displayOnly);
    items.Add(def);
  }
  LinkNeighbours(items, displayOnly);
}

void CExtPopupMenuWnd::CollectToolItems(HDC dc, VisibleItems& items) {
  items.RemoveAll();
  const bool displayOnly = IsDisplayOnly();
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    // Set again before the rectangle is requested, since GetToolItemRect refuses invisible items.
    item.PutDisplayBit(MENUITEMDATA::kDisplayShown, true);
    RECT rc{};
    if (!GetToolItemRect(i, &rc, true)) continue;
    if (dc != nullptr && !::RectVisible(dc, &rc)) continue;
    VisibleItemDefinition_t def;
    def.m_index = i;
    def.m_commandId = item.m_nCmdId;
    // Tool items have no separate text rectangle: both fields get the one with margins.
    def.m_rcItem = def.m_rcText = rc;
    def.m_separator = item.IsSeparator();
    def.m_submenu = item.IsSubmenu();
    def.m_rarelyUsed = ItemRarelyUsed(item, displayOnly);
    items.Add(def);
  }
  LinkNeighbours(items, displayOnly);
}
