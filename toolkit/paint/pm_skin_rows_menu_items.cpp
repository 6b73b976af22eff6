// The skins' rows of popup-menu items: the skin's text colour in ribbon-style menus, the
// gutter's two edge columns, the highlight drawn from two picture pieces with the sub-menu
// arrow, and the check-box column and icon box from their pictures. Each answers false (the XP
// drawing runs) under a monochrome face or when a picture or its cell is missing.
#include <algorithm>

#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_skins.h"

using namespace extpaint;
using namespace extpaint::menu;
using Skin = CExtPaintManagerOffice2007_Impl;

namespace {

constexpr DWORD kTrackRibbonStyle = 0x100000;
constexpr int kHighlightRightPiece = 16;

bool IsRibbonMenu(CObject* menu) { return IsPopupMenu(menu) && QueryOf(menu).PaintQueryRibbonStyle(); }

// Row `row` of a strip of rows `height` tall, the strip's full width; false outside the strip.
bool StripRow(const CExtBitmap& strip, int row, int height, RECT& out) {
  if (strip.IsBlank() || height <= 0 || row < 0) return false;
  const CSize size = strip.GetPixelSize();
  out = RECT{0, row * height, size.cx, (row + 1) * height};
  return out.bottom <= size.cy;
}

}  // namespace

void Skin::DrawPopupItem(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  if (!IsMonochromeFace() && IsRibbonMenu(r.m_source) && r.m_enabled && m_clrPopupItemText != kColorNone &&
      r.m_clrText == kColorNone)
    r.m_clrText = m_clrPopupItemText;
  CExtPaintManagerOffice2003::DrawPopupItem(dc, r);
}

void Skin::DrawPopupItemGutterExtra(CDC& dc, MenuItemPaintRequest& r, const RECT& gutter, const RECT&) {
  if (r.m_noBackground || IsMonochromeFace()) return;
  if (m_clrGutterEdge[0] != kColorNone)
    FillColor(dc, RECT{gutter.right - 1, gutter.top, gutter.right, gutter.bottom}, m_clrGutterEdge[0]);
  if (m_clrGutterEdge[1] != kColorNone)
    FillColor(dc, RECT{gutter.right, gutter.top, gutter.right + 1, gutter.bottom}, m_clrGutterEdge[1]);
}

bool Skin::DrawPopupItemSkinnedHighlight(CDC& dc, MenuItemPaintRequest& r, const RECT& item) {
  if (IsMonochromeFace()) return false;
  if (!m_bPopupHighlightEverywhere && IsPopupMenu(r.m_source) &&
      (QueryOf(r.m_source).PaintQueryTrackFlags() & kTrackRibbonStyle) == 0)
    return false;
  for (const CExtBitmap& picture : m_bmpPopupHighlight)
    if (picture.IsBlank()) return false;
  const bool rtl = IsRtlMenu(r.m_source);
  // The left and right pieces: the right one the trailing 16 pixels, mirrored right to left.
  RECT left = item, right = item;
  if (rtl)
    left.right = right.left = item.left + kHighlightRightPiece;
  else
    left.right = right.left = item.right - kHighlightRightPiece;
  const int pair = r.m_itemStyleBit ? 1 : 0;
  const int height = m_nPopupHighlightRowHeight[pair];
  const CExtBitmap& leftPicture = m_bmpPopupHighlight[pair * 2];
  const CExtBitmap& rightPicture = m_bmpPopupHighlight[pair * 2 + 1];
  const int hot = m_nPopupHighlightHotRow;
  int leftRow = 0, rightRow = 0;
  if (r.m_selected) {
    if (!r.m_splitArrow) {
      leftRow = rightRow = hot;
    } else if (r.m_submenuOpen) {
      leftRow = 2;
      rightRow = 1;
    } else {
      leftRow = hot;
      rightRow = 2;
    }
  }
  RECT leftCell{}, rightCell{};
  if (!StripRow(leftPicture, leftRow, height, leftCell) || !StripRow(rightPicture, rightRow, height, rightCell))
    return false;
  RECT leftMargins = m_rcPopupHighlightMargins[pair * 2], rightMargins = m_rcPopupHighlightMargins[pair * 2 + 1];
  // An item that is not split shows one highlight: the pieces join without their inner border
  // columns.
  if (!r.m_splitArrow) {
    leftCell.right -= leftMargins.right;
    leftMargins.right = 0;
    rightCell.left += rightMargins.left;
    rightMargins.left = 0;
    if (IsEmptyRect(leftCell) || IsEmptyRect(rightCell)) return false;
  }
  HDC hdc = dc.GetSafeHdc();
  if (!IsEmptyRect(left)) leftPicture.AlphaDrawSkin(hdc, left, leftCell, leftMargins, 2, true, true, 255);
  if (!IsEmptyRect(right)) rightPicture.AlphaDrawSkin(hdc, right, rightCell, rightMargins, 2, true, true, 255);
  if (r.m_popup) {
    CExtBitmap arrow(m_bmpPopupHighlight[HighlightArrow]);
    if (rtl) arrow.MirrorHorizontally(nullptr);
    const CSize size = arrow.GetPixelSize();
    const RECT& piece = rtl ? left : right;
    const int x = (piece.left + piece.right - size.cx) / 2, y = (piece.top + piece.bottom - size.cy) / 2;
    arrow.AlphaDrawWhole(hdc, RECT{x, y, x + size.cx, y + size.cy}, 255);
  }
  return true;
}

bool Skin::DrawPopupItemCheckSkinned(CDC& dc, MenuItemPaintRequest& r, const RECT& rc, int mode) {
  if (IsMonochromeFace() || m_bmpPopupCheckColumn.IsBlank() || m_bmpPopupIconBox.IsBlank()) return false;
  const CExtBitmap& picture = mode == 0 ? m_bmpPopupCheckColumn : m_bmpPopupIconBox;
  const SIZE cell = mode == 0 ? m_sizePopupCheckCell : m_sizePopupIconCell;
  const int row = r.m_enabled ? 0 : 1;
  const RECT source{0, row * cell.cy, cell.cx, (row + 1) * cell.cy};
  const CSize size = picture.GetPixelSize();
  if (cell.cx <= 0 || cell.cy <= 0 || source.right > size.cx || source.bottom > size.cy) return false;
  // Borders as wide as the cell keep a centre line: the picture is never read outside the cell
  // and the middle of the box is never left empty.
  RECT margins = m_rcSystemMarkMargins[(mode == 0 ? 0 : 2) + row];
  margins.left = std::clamp<LONG>(margins.left, 0, cell.cx - 1);
  margins.top = std::clamp<LONG>(margins.top, 0, cell.cy - 1);
  margins.right = std::clamp<LONG>(margins.right, 0, cell.cx - 1 - margins.left);
  margins.bottom = std::clamp<LONG>(margins.bottom, 0, cell.cy - 1 - margins.top);
  picture.AlphaDrawSkin(dc.GetSafeHdc(), rc, source, margins, 2, true, true, r.m_indeterminate ? 64 : 255);
  return true;
}
