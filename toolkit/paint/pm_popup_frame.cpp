// Popup-menu parts other than the items: borders, frame, background, resize strip, caption
// band, show-all button, detach strip and the menu metrics, classic and XP.
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint::menu;

int CExtPaintManager::GetMenuCheckMetric() { return ::GetSystemMetrics(SM_CYMENUCHECK); }

// The first height follows the bold flag while the second is the normal font's in either case, so
// with bold false the two are equal.
std::pair<int, int> CExtPaintManager::MenuFontHeights(bool bold) {
  const int first = ScreenFontHeight(bold ? static_cast<HFONT>(m_FontBold) : static_cast<HFONT>(m_FontNormal));
  return {first, ScreenFontHeight(m_FontNormal)};
}

// A file menu reserves 28 pixels more at the bottom than other menus: 30 against 2 here, and 29
// against 1 in the XP override. DrawPopupFrame reads its border widths from here, so a change
// moves the frame too.
void CExtPaintManager::MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM /*value*/) {
  if (borders) *borders = RECT{2, 2, 2, IsFileMenu(menu) ? 30 : 2};
}

// Same scheme as the classic version with one-pixel borders; a null output is accepted and leaves
// nothing to do.
void CExtPaintManagerXP::MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM /*value*/) {
  if (borders) *borders = RECT{1, 1, 1, IsFileMenu(menu) ? 29 : 1};
}

// Either output may be null. A menu that resizes both ways gets a strip 10 high with a grip 10
// wide; one that resizes only vertically gets 10 and 0, because there the whole strip is the
// handle; a fixed menu gets 0 and 0.
void CExtPaintManager::MeasureMenuResizeStrip(int* stripHeight, int* gripWidth, CObject* menu, LPARAM /*value*/) {
  const DWORD flags = extpaint::QueryOf(menu).PaintQueryTrackFlags();
  const bool resizable = (flags & kTrackResizable) != 0;
  if (stripHeight) *stripHeight = resizable ? 10 : 0;
  if (gripWidth) *gripWidth = resizable && (flags & kTrackVerticalResizeOnly) == 0 ? 10 : 0;
}

// Draws nothing for a fixed menu. The parts are drawn through virtual calls, so a theme that
// overrides the detach strip or the resize grip changes this strip as well.
void CExtPaintManager::DrawMenuResizeStrip(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  const DWORD flags = extpaint::QueryOf(menu).PaintQueryTrackFlags();
  if (!dc.RectVisible(&rc) || (flags & kTrackResizable) == 0) return;
  if (flags & kTrackVerticalResizeOnly) {
    // With vertical resizing only, the strip borrows the look of an idle detach strip across its
    // full width.
    DrawMenuDetachStrip(dc, rc, false, false, menu, value);
    return;
  }
  int height = 0, grip = 0;
  MeasureMenuResizeStrip(&height, &grip, menu, value);
  // The grip takes the last pixels at the right end and the full strip height; the rest of the
  // strip is left as it is.
  const RECT gripRect{rc.right - grip, rc.top, rc.right, rc.bottom};
  if (dc.RectVisible(&gripRect)) DrawResizeGrip(dc, gripRect, menu, value);
}

// Adds the margins that DrawMenuCaptionText takes off again: 2 plus 8 pixels at each side make 20,
// and 8 are added to the height. A text of 50 by 13 therefore measures 70 by 21, while a null or
// empty text measures 0 by 0, so it asks for no caption band.
void CExtPaintManager::MeasureMenuCaptionText(SIZE* size, CDC& dc, LPCWSTR text, CObject* menu, LPARAM value) {
  if (size == nullptr) return;
  *size = SIZE{};
  if (text == nullptr || text[0] == 0) return;
  CFont* font = GetMenuCaptionFont(menu, value);
  const RECT rc = MeasureTextRect(dc, font ? static_cast<HFONT>(*font) : nullptr, text, DT_SINGLELINE, 0);
  *size = SIZE{rc.right - rc.left + 20, rc.bottom - rc.top + 8};
}

// Returns what the text drawing returns, or 0 when the rectangle is empty, clipped away or has no
// text. The margins must stay in step with MeasureMenuCaptionText.
int CExtPaintManager::DrawMenuCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, CObject* menu, LPARAM value) {
  if (IsEmptyRect(rc) || !dc.RectVisible(&rc)) return 0;
  // The band stands in by 2 pixels at the left, top and right but runs down to the bottom edge of
  // the rectangle.
  RECT band{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom};
  dc.FillSolidRect(&band, LookupColor(COLOR_BTNSHADOW, menu, value));
  ::InflateRect(&band, -8, 0);
  // Tested after the fill, so a caption without text still shows its coloured band.
  if (text == nullptr || text[0] == 0) return 0;
  DcState state(dc);
  CFont* font = GetMenuCaptionFont(menu, value);
  if (font) ::SelectObject(dc.GetSafeHdc(), static_cast<HFONT>(*font));
  dc.SetTextColor(LookupColor(COLOR_BTNHIGHLIGHT, menu, value));
  dc.SetBkMode(TRANSPARENT);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS;
  if (IsRtlMenu(menu)) format |= DT_RIGHT;
  return DrawRichTextAutoSz(dc.GetSafeHdc(), text, &band, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
}

// Draws four nested frames, each one pixel further in than the last: two bevels, then two rings in
// colour 1000. The innermost starts 3 pixels inside the rectangle.
void CExtPaintManager::DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  if (IsEmptyRect(rc)) return;
  auto color = [&](int id) { return LookupColor(id, menu, value); };
  RECT ring = rc;
  dc.Draw3dRect(&ring, color(1000), color(1012));
  ::InflateRect(&ring, -1, -1);
  dc.Draw3dRect(&ring, color(1006), color(1009));
  for (int i = 0; i < 2; ++i) {
    ::InflateRect(&ring, -1, -1);
    FrameSolid(dc, ring, color(1000));
  }
}

void CExtPaintManagerXP::DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  if (IsEmptyRect(rc)) return;
  FrameSolid(dc, rc, LookupColor(2008, menu, value));
}

namespace {

// Moves the edge of the rectangle on the opening button's side outward by the amount.
void ExtendTowardButton(RECT& rc, int side, const RECT& by) {
  // The side codes used by all the popup frames: 1 the opener lies below the menu, 2 above, 3 to
  // the left, 4 to the right. Another code means no opener to join, and the rectangle stays as it
  // is.
  switch (side) {
    case 1: rc.bottom += by.bottom; break;
    case 2: rc.top -= by.top; break;
    case 3: rc.left -= by.left; break;
    case 4: rc.right += by.right; break;
    default: break;
  }
}

bool HasButtonSide(int side) { return side >= 1 && side <= 4; }

}  // namespace

// Makes the menu look joined to the button it dropped from. The background is stretched over the
// button's edge, the button's inner part is then clipped out, and two bevel rings are drawn
// without the line on the joined side.
void CExtPaintManager::DrawPopupFrame(CDC& dc, const RECT& window, const RECT& opener, int side, CObject* menu,
                                      LPARAM value) {
  if (IsEmptyRect(window)) return;
  auto color = [&](int id) { return LookupColor(id, menu, value); };
  DcState state(dc);
  RECT borders{};
  MeasurePopupMenuBorders(&borders, menu, value);
  RECT rc = window;
  ExtendTowardButton(rc, side, borders);
  dc.FillSolidRect(&rc, color(1000));
  if (HasButtonSide(side)) {
    RECT button = opener;
    // The clipped-out part is narrowed only along the joined edge: in width for sides 1 and 2, in
    // height for 3 and 4. The border pixels at both ends stay paintable, so the menu's side lines
    // can run on to the button.
    if (side <= 2) {
      button.left += borders.left;
      button.right -= borders.right;
    } else {
      button.top += borders.top;
      button.bottom -= borders.bottom;
    }
    // The clip is cut after the background fill, so it holds back the rings below but not the fill
    // above.
    dc.ExcludeClipRect(&button);
  }
  // The second extension carries the side lines further across the joint. With side 1 and borders
  // of 2, a window bottom of 200 went to 202 for the fill and goes to 204 for the rings.
  ExtendTowardButton(rc, side, borders);
  for (int ring = 0; ring < 2; ++ring) {
    const COLORREF topLeft = color(ring == 0 ? 1000 : 1006), bottomRight = color(ring == 0 ? 1009 : 1012);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // Right and bottom lines come after left and top ones, so they own the corner pixels they
    // share. The line on the opener's side is left out, which keeps the joint open.
    if (side != 2) dc.FillSolidRect(rc.left, rc.top, w, 1, topLeft);
    if (side != 3) dc.FillSolidRect(rc.left, rc.top, 1, h, topLeft);
    if (side != 4) dc.FillSolidRect(rc.right - 1, rc.top, 1, h, bottomRight);
    if (side != 1) dc.FillSolidRect(rc.left, rc.bottom - 1, w, 1, bottomRight);
    ::InflateRect(&rc, -1, -1);
  }
}

void CExtPaintManagerXP::DrawPopupFrame(CDC& dc, const RECT& window, const RECT& opener, int side, CObject* menu,
                                        LPARAM value) {
  if (IsEmptyRect(window)) return;
  DcState state(dc);
  dc.FillSolidRect(&window, LookupColor(2000, menu, value));
  RECT rc = window;
  // The frame reaches one pixel over the opener and the opener is clipped out except for its own
  // outer pixel, so the menu's line and the button's border fall on the same pixels.
  ExtendTowardButton(rc, side, RECT{1, 1, 1, 1});
  if (HasButtonSide(side)) {
    RECT button = opener;
    ::InflateRect(&button, -1, -1);
    dc.ExcludeClipRect(&button);
  }
  FrameSolid(dc, rc, LookupColor(2008, menu, value));
}

namespace {

void DrawShowAllGlyph(CExtPaintManager& pm, CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  const COLORREF colors[2] = {0, pm.LookupColor(1018, menu, value)};
  pm.DrawGlyphInRect(dc, rc, g_GlyphChevronsDown, colors);
}

// An item background under the show-all button, with no text.
void DrawShowAllAsItem(CExtPaintManager& pm, CDC& dc, const RECT& rc, int iconAreaWidth, CObject* menu,
                       LPARAM value) {
  // Both texts are empty and there is no icon, so the item supplies only a background as wide as
  // its icon area asks. The constructor does not take the value, so it is set separately.
  CExtPaintManager::MenuItemPaintRequest item(menu, rc, rc, iconAreaWidth, L"", L"", nullptr, false, false, false,
                                              false, false, true, false, false, false, 0, nullptr);
  item.m_lParam = value;
  pm.DrawPopupItem(dc, item);
}

}  // namespace

int CExtPaintManager::DrawMenuShowAllButton(CDC& dc, const RECT& button, bool highlighted, bool /*pressed*/,
                                            CObject* menu, LPARAM value) {
  // The face stands in one pixel at the left and right; the chevron glyph is centred on this
  // narrowed rectangle, whichever face is painted.
  RECT rc = button;
  ::InflateRect(&rc, -1, 0);
  if (highlighted) {
    ::FillRect(dc.GetSafeHdc(), &rc, GetColorBrush(COLOR_HIGHLIGHT));
    dc.Draw3dRect(&rc, LookupColor(1006, menu, value), LookupColor(1009, menu, value));
  } else {
    DrawShowAllAsItem(*this, dc, rc, 0, menu, value);
  }
  DrawShowAllGlyph(*this, dc, rc, menu, value);
  return 0;
}

// Hot: the skinned hooks first, else a flat pushed button; idle: an item background as wide as
// the last item's icon column.
void CExtPaintManagerXP::DrawShowAllFace(CDC& dc, RECT& rc, bool highlighted, CObject* menu, LPARAM value) {
  // The rectangle is both input and output: the push-button path moves it by the pressed shift, so
  // the glyph that the caller draws in it afterwards moves with the face.
  if (highlighted) {
    CExtPaintManager::MenuItemPaintRequest item;
    item.m_source = menu;
    item.m_lParam = value;
    // The second hook is tried only when the first reports that it drew nothing; when either
    // succeeds, the button face and the shift are skipped.
    if (DrawPopupItemSkinnedHighlight(dc, item, rc) || DrawPopupItemHotBitmap(dc, item, rc)) return;
    PushButtonPaintRequest face(menu, true, rc, L"", nullptr, true, false, true, false, false, true, false, false, 9,
                                nullptr, false, 0, false);
    face.m_lParam = value;
    DrawCommandButton(dc, face);
    SIZE shift{};
    MeasurePressedShift(shift);
    ::OffsetRect(&rc, shift.cx, shift.cy);
    return;
  }
  // Only a real popup menu can be asked for its last item's icon column; other sources get a width
  // of 0.
  const int iconArea = IsPopupMenu(menu) ? extpaint::QueryOf(menu).PaintQueryLastItemIconAreaWidth() : 0;
  DrawShowAllAsItem(*this, dc, rc, iconArea, menu, value);
}

int CExtPaintManagerXP::DrawMenuShowAllButton(CDC& dc, const RECT& button, bool highlighted, bool /*pressed*/,
                                              CObject* menu, LPARAM value) {
  RECT rc = button;
  ::InflateRect(&rc, -1, 0);
  // The face must come first, both because it lies under the glyph and because it may move the
  // rectangle.
  DrawShowAllFace(dc, rc, highlighted, menu, value);
  DrawShowAllGlyph(*this, dc, rc, menu, value);
  return 0;
}

// Takes no account of highlight or press. The leftmost column and the bottom row of the rectangle
// stay unpainted.
void CExtPaintManager::DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool /*highlighted*/, bool /*pressed*/,
                                           CObject* menu, LPARAM value) {
  const RECT strip{rc.left + 1, rc.top, rc.right, rc.bottom - 1};
  dc.FillSolidRect(&strip, LookupColor(COLOR_HIGHLIGHT, menu, value));
}

void CExtPaintManagerXP::DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                                             LPARAM value) {
  auto color = [&](int id) { return LookupColor(id, menu, value); };
  const bool hot = highlighted || pressed;
  const RECT strip{rc.left, rc.top, rc.right, rc.bottom - 1};
  dc.FillSolidRect(&strip, color(hot ? 1001 : 2000));
  if (hot) FrameSolid(dc, strip, color(2004));
  // In a strip 100 wide the lines start at (100 - 33) / 2 = 33, which leaves 34 pixels at the
  // right.
  const int left = strip.left + ((strip.right - strip.left) - 33) / 2;
  const int inset = hot ? 2 : 1;
  const COLORREF line = color(hot ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
  // Lines one pixel high stand on every second row. A strip 9 high gets rows 1, 3, 5 and 7 when
  // idle, and rows 2, 4 and 6 when hot, where the larger inset keeps them off the frame.
  for (int y = strip.top + inset; y < strip.bottom - inset; y += 2) dc.FillSolidRect(left, y, 33, 1, line);
}
