// Popup-menu parts of the Office 2003 family: the frame that joins the bar it drops from, the
// show-all orb and the dotted detach strip. A monochrome face or a palette screen keeps XP's.
#include <algorithm>

#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_office2003.h"

using namespace extpaint::menu;

namespace {

// The orb's shading: 255 transparent, else how far from colour 3038 toward colour 3037.
constexpr unsigned char kT = 255;
// Indexed by row, then by column. DrawMenuShowAllButton loops over 16 by 16 entries and centres
// the orb with the same size, so all three must change together.
constexpr unsigned char kOrbMask[16][16] = {
    {kT, kT, kT, kT, kT, 234, 234, 198, 198, 198, 198, kT, kT, kT, kT, kT},
    {kT, kT, kT, 234, 252, 252, 234, 234, 198, 180, 144, 144, 198, kT, kT, kT},
    {kT, kT, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 180, kT, kT},
    {kT, 234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 108, 198, kT},
    {kT, 234, 252, 252, 252, 252, 234, 198, 198, 180, 144, 126, 108, 90, 90, kT},
    {234, 234, 234, 234, 234, 234, 234, 198, 180, 180, 144, 126, 108, 90, 72, 180},
    {198, 234, 234, 234, 234, 234, 198, 198, 180, 144, 126, 108, 90, 90, 72, 108},
    {180, 198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 90, 72, 72, 72},
    {180, 180, 180, 180, 180, 180, 144, 144, 126, 126, 108, 90, 90, 72, 54, 54},
    {180, 144, 144, 144, 144, 144, 144, 126, 126, 108, 108, 90, 72, 54, 36, 90},
    {198, 126, 126, 126, 126, 126, 126, 126, 108, 90, 72, 54, 54, 36, 36, 126},
    {kT, 126, 108, 108, 108, 108, 108, 72, 72, 54, 54, 36, 36, 18, 18, kT},
    {kT, 198, 90, 90, 90, 72, 72, 54, 54, 36, 36, 18, 18, 0, 108, kT},
    {kT, kT, 144, 54, 54, 54, 36, 36, 18, 18, 18, 0, 0, 54, kT, kT},
    {kT, kT, kT, 126, 36, 36, 18, 18, 18, 0, 0, 0, 72, kT, kT, kT},
    {kT, kT, kT, kT, kT, 90, 36, 18, 0, 0, 54, kT, kT, kT, kT, kT},
};

// Integer blend of one colour channel: 0 gives the first colour and 255 would give the second.
// From 200 toward 100 with 126 the step is 12600 / 255 = 49, so the result is 151. It works in
// either direction, as the difference may be negative.
int Shade(int c38, int c37, int v) { return c38 - v * (c38 - c37) / 255; }

// The detach strip's dots, shared by every Office 2003 manager.
struct DetachDotMetrics {
  int width, height, gapX, gapY, shadowX, shadowY;
};
// With these values the dots repeat every 2 + 1 + 1 = 4 pixels, and a dot with its shadow is 3
// pixels high.
constexpr DetachDotMetrics kDetachDots{2, 2, 1, 1, 1, 1};

}  // namespace

// Raises the XP metric to at least 18: 15 becomes 18 and 21 stays. A monochrome face keeps the XP
// value.
int CExtPaintManagerOffice2003::GetMenuCheckMetric() {
  const int metric = CExtPaintManagerXP::GetMenuCheckMetric();
  return IsMonochromeFace() ? metric : std::max(metric, 18);
}

// Ends in one of four ways: XP's frame, a mere corner patch for a menu opened from the chevron, a
// frame open toward the button, or a closed frame for a sub-menu. The tests run in that order and
// the first three return.
void CExtPaintManagerOffice2003::DrawPopupFrame(CDC& dc, const RECT& window, const RECT& opener, int side,
                                                CObject* menu, LPARAM value) {
  if (IsEmptyRect(window)) return;
  // The popup-menu test also guards the tracking queries below, which are asked of the menu
  // itself.
  if (IsMonochromeFace() || !IsPopupMenu(menu) || DcBitsPerPixel(dc) <= 8) {
    CExtPaintManagerXP::DrawPopupFrame(dc, window, opener, side, menu, value);
    return;
  }
  auto color = [&](int id) { return LookupColor(id, menu, value); };
  auto& query = extpaint::QueryOf(menu);
  CObject* cookie = query.PaintQueryTrackCookie();
  CObject* button = nullptr;
  const bool fromToolBar = extpaint::IsSourceKindOf(cookie, "CExtToolControlBar");
  const bool fromMenuBar = extpaint::IsSourceKindOf(cookie, "CExtMenuControlBar");
  if (fromToolBar) {
    auto& bar = extpaint::QueryOf(cookie);
    constexpr DWORD kBit2 = 1u << 2;
    // XP's frame is used when bit 2 of state word 1 is clear and the bar either has no dock site
    // or has bit 2 set in state word 0. Otherwise the bar's open button takes part in the choices
    // below.
    if ((bar.PaintQueryBarStateWord(1) & kBit2) == 0 &&
        (!bar.PaintQueryHasDockSite() || (bar.PaintQueryBarStateWord(0) & kBit2) != 0)) {
      CExtPaintManagerXP::DrawPopupFrame(dc, window, opener, side, menu, value);
      return;
    }
    button = bar.PaintQueryOpenButton();
  }
  if (button != nullptr && extpaint::IsSourceKindOf(button, "CExtBarContentExpandButton") && !fromMenuBar) {
    // With themed drawing on, a menu opened from the chevron gets no frame painting here at all.
    if (IsThemedDrawingOn()) return;
    // Only the patch that joins the menu to the bar's rounded chevron corner.
    const SIZE corner = MeasureToolbarRoundCorner();
    // The patches are sized from the tool bar's corner, so they follow any change to
    // MeasureToolbarRoundCorner. With a corner of 2 by 2, side 1 fills 4 by 2 pixels at the right
    // end, just above the window's last row.
    const int r = corner.cx, h = corner.cy;
    const COLORREF patch = color(3008);
    const RECT& w = window;
    switch (side) {
      case 1: dc.FillSolidRect(w.right - r - 2, w.bottom - h - 1, r + 2, h, patch); break;
      case 2:
        dc.FillSolidRect(w.right - r - 2, w.top + 1, r + 2, h, patch);
        dc.FillSolidRect(w.right - r, w.bottom - h - 1, r, h, patch);
        break;
      case 3: dc.FillSolidRect(w.right - r, w.bottom - h - 1, r, h, patch); break;
      case 4: dc.FillSolidRect(w.right - r - 2, w.bottom - h, r + 1, h, patch); break;
      default: break;
    }
    return;
  }
  DcState state(dc);
  RECT rc = window;
  RECT excluded = opener;
  const bool hasSide = side >= 1 && side <= 4;
  // The frame grows one pixel over the opener while the opener's clipped-out part shrinks by one,
  // so both borders share a line. The default case is side 4, since the guard admits only 1 to 4.
  if (hasSide) {
    switch (side) {
      case 1: rc.bottom += 1; break;
      case 2: rc.top -= 1; break;
      case 3: rc.left -= 1; break;
      default: rc.right += 1; break;
    }
    ::InflateRect(&excluded, -1, -1);
  }
  // True for a tool-bar button that belongs to a menu bar or shows its icon, and for every menu
  // that was not opened from a parent item.
  const bool openOverButton = (fromToolBar && button != nullptr &&
                               (fromMenuBar || extpaint::QueryOf(button).PaintQueryShowsIcon())) ||
                              !query.PaintQueryOpenedFromParentItem();
  if (openOverButton) {
    // The exclusion stays in force for the fill and the frame alike, so the inside of the button
    // is untouched and the joint stays open.
    if (hasSide) dc.ExcludeClipRect(&excluded);
    dc.FillSolidRect(&rc, color(2001));
    FrameSolid(dc, rc, color(2008));
    return;
  }
  // A sub-menu of a popup item: its frame is drawn closed over the background.
  if (side == 4) {
    // Undoes the growth made above. For side 4 a window right edge of 300 had become 301 and is
    // now 299; for side 3 the left edge returns to the window's own.
    rc.right -= 2;
    excluded.right -= 2;
  } else if (side == 3) {
    rc.left += 1;
    excluded.left += 1;
  }
  {
    // This state lasts for the fill only, so the frame after the block is not cut by the opener.
    DcState clip(dc);
    if (hasSide) dc.ExcludeClipRect(&excluded);
    dc.FillSolidRect(&rc, color(2000));
  }
  FrameSolid(dc, rc, color(2008));
}

int CExtPaintManagerOffice2003::DrawMenuShowAllButton(CDC& dc, const RECT& button, bool highlighted, bool pressed,
                                                      CObject* menu, LPARAM value) {
  if (DcBitsPerPixel(dc) <= 8 || IsMonochromeFace())
    return CExtPaintManagerXP::DrawMenuShowAllButton(dc, button, highlighted, pressed, menu, value);
  RECT rc = button;
  // The orb is 16 pixels wide, so an even width lets it sit exactly in the middle: 121 becomes
  // 120, with 52 pixels on each side. A right-to-left menu gives up its left column instead of the
  // right one.
  if ((rc.right - rc.left) % 2 != 0) {
    if (IsRtlMenu(menu)) rc.left += 1;
    else rc.right -= 1;
  }
  // XP's button face and glyph, with the orb painted between them.
  RECT face = rc;
  ::InflateRect(&face, -1, 0);
  // A hot face may shift its rectangle. The orb is placed from the unshifted one and stays put,
  // while the glyph below uses the shifted one and moves with the press.
  DrawShowAllFace(dc, face, highlighted, menu, value);
  const COLORREF c37 = LookupColor(3037, menu, value), c38 = LookupColor(3038, menu, value);
  const int x0 = rc.left + ((rc.right - rc.left) - 16) / 2, y0 = rc.top + ((rc.bottom - rc.top) - 16) / 2;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int v = kOrbMask[y][x];
      // Skipped pixels keep the face painted underneath, which gives the orb its round outline.
      if (v == kT) continue;
      const COLORREF c = RGB(Shade(GetRValue(c38), GetRValue(c37), v), Shade(GetGValue(c38), GetGValue(c37), v),
                             Shade(GetBValue(c38), GetBValue(c37), v));
      ::SetPixelV(dc.GetSafeHdc(), x0 + x, y0 + y, c);
    }
  }
  const COLORREF colors[2] = {0, LookupColor(1018, menu, value)};
  DrawGlyphInRect(dc, face, g_GlyphChevronsDown, colors);
  return 0;
}

// Same fill and hot frame as XP's strip, but with a centred row of shadowed dots in place of the
// lines.
void CExtPaintManagerOffice2003::DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed,
                                                     CObject* menu, LPARAM value) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawMenuDetachStrip(dc, rc, highlighted, pressed, menu, value);
    return;
  }
  auto color = [&](int id) { return LookupColor(id, menu, value); };
  const bool hot = highlighted || pressed;
  const RECT strip{rc.left, rc.top, rc.right, rc.bottom - 1};
  dc.FillSolidRect(&strip, color(hot ? 1001 : 2000));
  if (hot) FrameSolid(dc, strip, color(2004));
  // Each dot over a highlight dot offset by the shadow offsets, one after another with the gap.
  const DetachDotMetrics& d = kDetachDots;
  // The row keeps 36 pixels free at each end unless fewer than 10 would remain: a strip 82 wide
  // keeps 36 and has 10 left, one 81 wide falls back to 10 and has 61.
  int inset = 36;
  if ((strip.right - strip.left) - 2 * inset < 10) inset = 10;
  const RECT area{strip.left + inset, strip.top, strip.right - inset, strip.bottom};
  const int y = area.top + ((area.bottom - area.top) - (d.height + d.shadowY)) / 2;
  const COLORREF highlight = color(DotHighlightColorId), dot = color(DotColorId);
  // A dot is drawn only if its shadow fits too. An area 10 wide takes dots at 0 and 4; one at 8
  // would end at 11.
  for (int x = area.left; x + d.width + d.shadowX <= area.right; x += d.width + d.gapX + d.shadowX) {
    // The highlight goes first so that the dot covers the pixel where they overlap.
    dc.FillSolidRect(x + d.shadowX, y + d.shadowY, d.width, d.height, highlight);
    dc.FillSolidRect(x, y, d.width, d.height, dot);
  }
}
