// Popup-menu rows of the XP family (XP, Office 2003 and the themes built on them): items with
// their gutter gradient, highlight, texts and sub-menu arrow, and separators.
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_menu_text.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint::menu;

namespace {

// Fills the gutter: the theme's three-colour gradient split at half its width (running left to
// right in both layouts) on true-colour DCs when all three ids exist, else the solid colour.
void FillGutter(CExtPaintManagerXP& pm, const int* ids, CDC& dc, const RECT& gutter, bool rarelyUsed, CObject* source,
                LPARAM value) {
  // The table holds two triples, each stored as start, end, middle: entries 0 to 2 serve ordinary
  // rows and 3 to 5 rarely used ones, so the middle colour is read from the last slot.
  const int start = rarelyUsed ? ids[3] : ids[0];
  const int middle = rarelyUsed ? ids[5] : ids[2];
  const int end = rarelyUsed ? ids[4] : ids[1];
  if (DcBitsPerPixel(dc) > 8 && start >= 0 && middle >= 0 && end >= 0) {
    CExtPaintManager::FillThreeColorGradient(dc, gutter, pm.LookupColor(start, source, value),
                                             pm.LookupColor(middle, source, value),
                                             pm.LookupColor(end, source, value), false, 1, 2, 256);
  } else {
    dc.FillSolidRect(&gutter, pm.LookupColor(rarelyUsed ? 2006 : 1000, source, value));
  }
}

}  // namespace

// Paints from back to front: row background, highlight, texts, arrow, then the icon column and the
// text field. An empty item rectangle draws nothing at all. The DcState block covers the font,
// text colour and background mode set for the texts and closes before the last two steps.
void CExtPaintManagerXP::DrawPopupItem(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  const bool rtl = IsRtlMenu(r.m_source);
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  {
    DcState state(dc);
    // Disabled is tested before selected, so a highlighted disabled item still gets the disabled
    // text colour.
    const COLORREF stateText = color(!r.m_enabled ? 1020 : r.m_selected ? 1019 : 1018);
    RECT gutter, textArea;
    SplitMenuRow(r.m_rowRect, r.m_iconAreaWidth, rtl, gutter, textArea);
    if (!r.m_noBackground) {
      FillGutter(*this, m_gutterGradientIds, dc, gutter, r.m_rarelyUsed, r.m_source, r.m_lParam);
      dc.FillSolidRect(&textArea, color(2001));
    }
    DrawPopupItemGutterExtra(dc, r, gutter, textArea);
    // This hook is asked for unselected rows too. When it reports true, the hot bitmap, the plain
    // highlight and the sub-menu arrow below are all skipped; the hot bitmap is tried next, and
    // the solid fill with its frame is the last resort.
    const bool skinned = DrawPopupItemSkinnedHighlight(dc, r, r.m_rect);
    bool hotDrawn = skinned;
    if (r.m_selected && !skinned) {
      if (DrawPopupItemHotBitmap(dc, r, r.m_rect)) {
        hotDrawn = true;
      } else {
        dc.FillSolidRect(&r.m_rect, color(1001));
        FrameSolid(dc, r.m_rect, color(2004));
      }
    }
    // For a row from 0 to 200 with a 24 pixel gutter the text area is 24 to 200, and the texts get
    // 32 to 197; right to left they get 3 to 168.
    RECT textRect = textArea;
    ::InflateRect(&textRect, -3, -1);
    if (rtl) textRect.right -= 5;
    else textRect.left += 5;

    dc.SetTextColor(r.m_clrText != kColorNone ? r.m_clrText : stateText);
    dc.SetBkMode(TRANSPARENT);
    HDC hdc = dc.GetSafeHdc();
    ::SelectObject(hdc, r.m_font ? r.m_font : static_cast<HFONT>(m_FontNormal));
    const UINT format = rtl ? (DT_RIGHT | DT_RTLREADING) : 0;
    // The item font must already be selected, because the layout measures the text in the DC's
    // current font.
    MenuTextLayout layout = LayOutMenuText(dc, r.m_text, r.m_extraText, textRect, format, rtl, nullptr);
    DrawRichTextAuto(hdc, r.m_text, -1, &layout.line, format | DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                     nullptr);
    if (layout.hasExtra) {
      // The extra text uses the normal font even if the item brings its own; the item font returns
      // afterwards because the accelerator is measured and drawn with it.
      HGDIOBJ oldFont = ::SelectObject(hdc, static_cast<HFONT>(m_FontNormal));
      DrawRichTextAutoSz(hdc, r.m_extraText, &layout.extra, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      ::SelectObject(hdc, oldFont);
    }
    if (r.m_accelText != nullptr && r.m_accelText[0] != 0) {
      const SIZE accel = MeasureMenuTextLine(dc, r.m_accelText, format, nullptr);
      // With a text rectangle of 32 to 197 and an accelerator 40 pixels wide, the box becomes 136
      // to 192. Left-aligned text fills 136 to 176, which leaves 16 pixels free behind it.
      RECT rc = textRect;
      ::OffsetRect(&rc, rtl ? 5 : -5, ((textRect.bottom - textRect.top) - accel.cy) / 2);
      if (rtl) rc.right = rc.left + accel.cx + 16;
      else rc.left = rc.right - accel.cx - 16;
      DrawRichTextAutoSz(hdc, r.m_accelText, &rc, format | DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                         nullptr);
    }

    if (r.m_popup && !skinned) {
      const RECT box = MenuArrowBox(r.m_rect, rtl);
      if (r.m_glyphArrow) {
        const COLORREF colors[2] = {0, color(1018)};
        DrawGlyphInRect(dc, box, r.m_splitArrow ? g_GlyphSplitSubmenuArrow : g_GlyphSubmenuArrow, colors);
      } else {
        // The forced text colour leaves the arrow in the state colour.
        COLORREF arrow = stateText;
        if (r.m_splitArrow && r.m_selected) {
          arrow = color(1019);
          // The arrow part reaches one pixel beyond the arrow box and stays inside the item's
          // frame: for an item from 0 to 200 the box is 181 to 197 and the part 180 to 199, with
          // the dividing line at 180.
          const RECT part = rtl ? RECT{r.m_rect.left + 1, r.m_rect.top + 1, box.right + 1, r.m_rect.bottom - 1}
                                : RECT{box.left - 1, r.m_rect.top + 1, r.m_rect.right - 1, r.m_rect.bottom - 1};
          if (r.m_submenuOpen && !hotDrawn) dc.FillSolidRect(&part, color(2003));
          const int x = rtl ? part.right - 1 : part.left;
          dc.FillSolidRect(x, part.top, 1, part.bottom - part.top, color(2004));
        } else if (r.m_splitArrow) {
          DrawMenuSplitDivider(*this, dc, box, textRect, rtl);
        }
        DrawMenuMarlettArrow(*this, dc, box, arrow, rtl);
      }
    }
  }
  DrawPopupItemIconColumn(dc, r);
  DrawPopupItemInplaceEdit(dc, r);
}

void CExtPaintManagerXP::DrawPopupSeparator(CDC& dc, const RECT& row, int iconAreaWidth, bool rarelyUsed,
                                            bool noGutterBackground, CObject* source, LPARAM value) {
  if (IsEmptyRect(row)) return;
  const bool rtl = IsRtlMenu(source);
  RECT gutter, rest;
  SplitMenuRow(row, iconAreaWidth, rtl, gutter, rest);
  if (!noGutterBackground) FillGutter(*this, m_gutterGradientIds, dc, gutter, rarelyUsed, source, value);
  dc.FillSolidRect(&rest, LookupColor(2001, source, value));
  // This request only carries the background flag to the gutter hook; its other fields keep their
  // defaults, so the source is null and the rectangles are empty.
  MenuItemPaintRequest request;
  request.m_noBackground = noGutterBackground;
  DrawPopupItemGutterExtra(dc, request, gutter, rest);
  RECT line = rest;
  if (rtl) line.right -= 3;
  else line.left += 3;
  // A row 8 pixels high starting at 100 gets its line at 103, one pixel high. Only the leading end
  // is indented; the other runs to the row's edge.
  line.top += (row.bottom - row.top) / 2 - 1;
  line.bottom = line.top + 1;
  dc.FillSolidRect(&line, LookupColor(2002, source, value));
}
