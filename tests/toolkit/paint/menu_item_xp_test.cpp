// Popup-menu rows of the XP family with the probe manager: which colour id lands where.
#include <string>

#include "menu_test_sources.h"
#include "menu_test_util.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager_xp_probe.h"

namespace {

using namespace pmtest;
using menutest::BoxOf;
using menutest::FractionBetween;
using Request = CExtPaintManager::MenuItemPaintRequest;

// In a left-to-right row the gutter takes x 0 to 25 and the text area starts at x 26; mirrored,
// the gutter takes x 174 to 199. The sample points below depend on these sizes.
constexpr int kW = 200, kH = 24, kGutter = 26;
const RECT kRow{0, 0, kW, kH};

// Builds an idle, enabled request whose row and item rectangles are both kRow, so a test changes
// only the fields it is about. The one true among the positional flags is what keeps the default
// text at 1018 instead of the disabled 1020.
Request Item(CObject* source, LPCWSTR text = L"", LPCWSTR accel = L"") {
  return Request(source, kRow, kRow, kGutter, text, accel, nullptr, false, false, false, false, false, true, false,
                 false, false, 0, nullptr);
}

// Pairs a probe manager with a canvas prefilled with kProbeBackground, so a pixel that no draw
// call touched can be told from a painted one. Paint accumulates on the canvas, which is why
// table-driven tests build a new one for each case.
template <class Theme>
struct Drawn {
  menutest::Probe<Theme> pm;
  ctltest::Canvas canvas{kW, kH, kProbeBackground};
  int At(int x, int y) const { return ProbeIdAt(canvas, x, y); }
  void Draw(Request& r) { pm.DrawPopupItem(*canvas.dc(), r); }
};

TEST(XpPopupItem, BackgroundsHighlightAndTextColoursPerState) {
  // Row backgrounds: XP has no gutter gradient; the highlight covers m_rect, gutter included.
  struct Case {
    const char* name;
    bool selected, enabled, rarelyUsed, noBackground;
    int gutter, textArea, textColor;
  } cases[] = {
      {"plain", false, true, false, false, 1000, 2001, 1018},
      {"hot", true, true, false, false, 1001, 1001, 1019},
      {"disabled", false, false, false, false, 1000, 2001, 1020},
      {"hot disabled", true, false, false, false, 1001, 1001, 1020},
      {"rarely used", false, true, true, false, 2006, 2001, 1018},
      {"no background", false, true, false, true, kNotProbe, kNotProbe, 1018},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn<CExtPaintManagerXP> d;
    Request r = Item(nullptr, L"W");
    // The item is inset 2 pixels at the sides and 1 at top and bottom while the row rectangle
    // stays full, so row background and highlight can be sampled apart.
    r.m_rect = RECT{2, 1, kW - 2, kH - 1};
    r.m_selected = c.selected;
    r.m_enabled = c.enabled;
    r.m_rarelyUsed = c.rarelyUsed;
    r.m_noBackground = c.noBackground;
    d.Draw(r);
    // Point (1, 1) is inside the row but left of the item, which starts at x 2, so it keeps the
    // gutter colour even when the row is hot.
    EXPECT_EQ(d.At(1, 1), c.noBackground ? kNotProbe : c.rarelyUsed ? 2006 : 1000);
    EXPECT_EQ(d.At(10, 10), c.gutter);
    EXPECT_EQ(d.At(150, 10), c.textArea);
    if (c.selected) {
      // The four corners of the item plus (10, 1), a top-edge point within the gutter, prove that
      // the frame runs across the gutter without a break.
      for (POINT p : {POINT{2, 1}, POINT{kW - 3, 1}, POINT{2, kH - 2}, POINT{kW - 3, kH - 2}, POINT{10, 1}})
        EXPECT_EQ(d.At(p.x, p.y), 2004) << p.x << "," << p.y;
    }
    // The text starts 3 + 5 pixels after the gutter and stands centred in the row.
    const RECT text = BoxOf(d.canvas, c.textColor, RECT{kGutter, 0, 120, kH});
    ASSERT_FALSE(::IsRectEmpty(&text));
    // With a gutter of 26 the text origin is x 34; the two extra pixels allow for the blank space
    // a glyph may have at its left side.
    EXPECT_GE(text.left, kGutter + 8);
    EXPECT_LE(text.left, kGutter + 10);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, kH / 2.0, 3.0);
  }
}

TEST(XpPopupItem, RightToLeftPutsTheGutterAtTheRightAndRightAlignsTheText) {
  CExtPopupMenuWnd menu;
  // The layout direction is taken from the source object, not from the request; the tests that
  // pass a null source get the left-to-right layout.
  menu.rtl = true;
  Drawn<CExtPaintManagerXP> d;
  Request r = Item(&menu, L"W");
  d.Draw(r);
  EXPECT_EQ(d.At(kW - 1, 5), 1000);
  // x 173 is the last text-area pixel before the mirrored gutter, so together with the check above
  // it fixes the side the gutter is on.
  EXPECT_EQ(d.At(kW - kGutter - 1, 5), 2001);
  // The text ends 3 + 5 pixels before the gutter.
  const RECT text = BoxOf(d.canvas, 1018);
  ASSERT_FALSE(::IsRectEmpty(&text));
  // The right edge must fall between 164 and 166: 200 - 26 - 8 = 166, less up to two pixels of
  // glyph spacing.
  EXPECT_LE(text.right, kW - kGutter - 8);
  EXPECT_GE(text.right, kW - kGutter - 10);
}

TEST(XpPopupItem, ForcedColourRecoloursTheTextButNotTheArrow) {
  Drawn<CExtPaintManagerXP> d;
  Request r = Item(nullptr, L"W");
  r.m_popup = true;
  r.m_clrText = ProbeColor(4444);
  d.Draw(r);
  // The additional parentheses keep the commas inside RECT{...} from being read as separators
  // between macro arguments. This strip, x 26 to 119, holds the text; the next two checks search x
  // 150 onward, where only the arrow is drawn.
  EXPECT_FALSE(menutest::IsEmptyBox((BoxOf(d.canvas, 4444, RECT{kGutter, 0, 120, kH}))));
  EXPECT_TRUE(menutest::IsEmptyBox((BoxOf(d.canvas, 4444, RECT{150, 0, kW, kH}))));
  EXPECT_FALSE(menutest::IsEmptyBox((BoxOf(d.canvas, 1018, RECT{150, 0, kW, kH}))));
}

TEST(XpPopupItem, AcceleratorEndsTwentyFourPixelsInsideTheRow) {
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    CExtPopupMenuWnd menu;
    menu.rtl = rtl;
    Drawn<CExtPaintManagerXP> d;
    // The item text is left empty so that the accelerator is the only thing drawn in 1018 and the
    // search can cover the whole canvas.
    Request r = Item(&menu, L"", L"Ctrl+W");
    d.Draw(r);
    const RECT accel = BoxOf(d.canvas, 1018);
    ASSERT_FALSE(::IsRectEmpty(&accel));
    if (!rtl) {
      // 200 - 24 gives a right edge of at most 176; the lower bound of 173 leaves three pixels for
      // glyph spacing.
      EXPECT_LE(accel.right, kW - 24);
      EXPECT_GE(accel.right, kW - 27);
    } else {
      // Mirrored: 3 + 5 + 16 pixels after the gutter-free row's left edge.
      EXPECT_GE(accel.left, 24);
      EXPECT_LE(accel.left, 27);
    }
  }
}

TEST(XpPopupItem, ExtraTextStandsUnderTheTextLine) {
  Drawn<CExtPaintManagerXP> d;
  // Two lines of text need more height than the 24-pixel canvas in Drawn, so only its manager is
  // used here and the painting goes to this 40-pixel canvas.
  ctltest::Canvas tall(kW, 40, kProbeBackground);
  Request r = Item(nullptr, L"W");
  r.m_rowRect = r.m_rect = RECT{0, 0, kW, 40};
  r.m_extraText = L"W";
  d.pm.DrawPopupItem(*tall.dc(), r);
  // The row is cut at y 18 and each part is searched by itself, so two lines placed on top of each
  // other in one part would fail.
  const RECT top = BoxOf(tall, 1018, RECT{0, 0, kW, 18});
  const RECT bottom = BoxOf(tall, 1018, RECT{0, 18, kW, 40});
  EXPECT_FALSE(::IsRectEmpty(&top));
  EXPECT_FALSE(::IsRectEmpty(&bottom));
  EXPECT_LE(top.top, 4);  // the line takes the top of the text rectangle, not its centre
}

TEST(XpPopupItem, SubmenuArrowsInTheirBox) {
  // The arrow box is the last 16 pixels of m_rect inset by 3, at the trailing side.
  struct Case {
    const char* name;
    bool rtl, selected, glyph, split, open;
    // The colour follows the selection for the Marlett and split arrows, but not for the plain
    // glyph: the "glyph" case is selected and still expects 1018, where "marlett hot" expects
    // 1019.
    int arrowColor;
  } cases[] = {
      {"marlett", false, false, false, false, false, 1018},
      {"marlett hot", false, true, false, false, false, 1019},
      {"marlett rtl", true, false, false, false, false, 1018},
      {"glyph", false, true, true, false, false, 1018},
      {"split glyph", false, false, true, true, false, 1018},
      {"split hot", false, true, false, true, false, 1019},
      {"split hot open", false, true, false, true, true, 1019},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtPopupMenuWnd menu;
    menu.rtl = c.rtl;
    Drawn<CExtPaintManagerXP> d;
    Request r = Item(&menu);
    r.m_popup = true;
    r.m_selected = c.selected;
    r.m_glyphArrow = c.glyph;
    r.m_splitArrow = c.split;
    r.m_submenuOpen = c.open;
    d.Draw(r);
    // For the 200 x 24 row the box is x 181 to 196 and y 3 to 20, or x 3 to 18 when mirrored.
    const RECT box = c.rtl ? RECT{3, 3, 19, kH - 3} : RECT{kW - 19, 3, kW - 3, kH - 3};
    // The search strip is 40 pixels wide, more than twice the box, so arrow pixels that spill out
    // of the box are found too and make the containment check below fail.
    const RECT arrow = BoxOf(d.canvas, c.arrowColor, c.rtl ? RECT{0, 0, 40, kH} : RECT{kW - 40, 0, kW, kH});
    ASSERT_FALSE(::IsRectEmpty(&arrow));
    RECT inside{};
    ::IntersectRect(&inside, &arrow, &box);
    // The intersection equals the arrow only if no part of the arrow lies outside the box.
    EXPECT_TRUE(::EqualRect(&inside, &arrow)) << arrow.left << "," << arrow.top << "," << arrow.right << ","
                                              << arrow.bottom;
    if (c.glyph) {
      // 12 x 16 glyph centred in the 16 x 18 box; the split variant has its bar at the left.
      EXPECT_EQ(arrow.bottom - arrow.top, c.split ? 16 : 11);
      // Centring 12 pixels in 16 leaves (16 - 12) / 2 = 2 on each side, so the bar starts at x
      // 183.
      if (c.split) { EXPECT_EQ(arrow.left, box.left + 2); }
    }
    if (c.split && c.selected) {
      // The arrow part: from one pixel before the box to one pixel inside m_rect, its leading
      // edge a 2004 line; filled with 2003 only while the sub-menu is open.
      EXPECT_EQ(d.At(box.left - 1, 5), 2004);
      // Point (197, 2) is right of the box and above it but still within the item, so the arrow
      // itself can't cover the fill being sampled.
      EXPECT_EQ(d.At(kW - 3, 2), c.open ? 2003 : 1001);
    }
  }
}

TEST(XpPopupItem, SplitItemNotSelectedAsksForTheDivider) {
  struct Recorder : menutest::Probe<CExtPaintManagerXP> {
    // Records the request instead of painting it, so the test can check the exact rectangle and
    // flags that the item drawing passes on.
    void DrawDividerLine(CDC&, const RECT& rc, bool vertical, bool noFill, CObject* source, LPARAM) override {
      calls.push_back({rc, vertical, noFill, source});
    }
    struct Call {
      RECT rc;
      bool vertical, noFill;
      CObject* source;
    };
    std::vector<Call> calls;
  } pm;
  ctltest::Canvas canvas(kW, kH, kProbeBackground);
  Request r = Item(nullptr, L"W");
  r.m_popup = r.m_splitArrow = true;
  pm.DrawPopupItem(*canvas.dc(), r);
  // A fatal assertion, because the checks below index calls[0], which would be out of range if no
  // divider had been requested.
  ASSERT_EQ(pm.calls.size(), 1u);
  // The rectangle has no width: left and right are both 181, the left edge of the arrow box, and
  // it runs from y 1 to 23, one pixel short of the row at each end.
  const RECT expected{kW - 19, 1, kW - 19, kH - 1};
  EXPECT_TRUE(::EqualRect(&pm.calls[0].rc, &expected));
  EXPECT_TRUE(pm.calls[0].vertical);
  EXPECT_TRUE(pm.calls[0].noFill);
  EXPECT_EQ(pm.calls[0].source, nullptr);
}

TEST(Office2003PopupItem, GutterGradientSplitAtHalfWidthInBothLayouts) {
  for (bool rtl : {false, true}) {
    for (bool rarely : {false, true}) {
      SCOPED_TRACE(std::string(rtl ? "rtl" : "ltr") + (rarely ? " rarely used" : ""));
      CExtPopupMenuWnd menu;
      menu.rtl = rtl;
      Drawn<CExtPaintManagerOffice2003> d;
      Request r = Item(&menu);
      r.m_rarelyUsed = rarely;
      d.Draw(r);
      const int start = rarely ? 3018 : 3015, middle = rarely ? 3019 : 3016, end = rarely ? 3020 : 3017;
      // The mirrored gutter begins at x 174, and the gradient inside it isn't mirrored: the start
      // colour is at x 174 and the middle one at x 187.
      const int left = rtl ? kW - kGutter : 0;
      // Left to right in both layouts: start at the left edge, middle at the half-width split.
      EXPECT_EQ(d.At(left, 5), start);
      EXPECT_EQ(d.At(left + kGutter / 2, 5), middle);
      // The last gutter pixel is 12 steps into a second half of 13, so an even gradient is about
      // 0.92 of the way to the end colour there; 0.8 leaves room for rounding.
      const double f = FractionBetween(d.canvas.At(left + kGutter - 1, 5), ProbeColor(middle), ProbeColor(end));
      EXPECT_GT(f, 0.8);
      EXPECT_EQ(d.At(rtl ? 10 : kW - 10, 5), 2001);
    }
  }
}

TEST(Office2003PopupItem, NoGradientAtEightBitsPerPixel) {
  Drawn<CExtPaintManagerOffice2003> d;
  // The depth override sits in a global object, so it is reset before the checks; left in place it
  // would carry over into tests that run later.
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  Request r = Item(nullptr);
  d.Draw(r);
  r.m_rarelyUsed = true;
  // The second, rarely used row covers only y 0 to 11 and leaves the lower half of the first one
  // visible, so one canvas shows both states.
  r.m_rowRect = r.m_rect = RECT{0, 0, kW, kH / 2};
  d.Draw(r);
  g_PaintManagerHolder.m_facts.bitsPerPixel.reset();
  EXPECT_EQ(d.At(0, 2), 2006);
  // The same id at x 0 and at x 13, where the middle gradient colour would otherwise be, shows
  // that the fill is solid.
  EXPECT_EQ(d.At(kGutter / 2, 2), 2006);
  EXPECT_EQ(d.At(0, kH - 2), 1000);
  EXPECT_EQ(d.At(kGutter / 2, kH - 2), 1000);
}

TEST(Office2003PopupItem, CheckedBoxGradientWithTheThemedMapSolidWithThePlainOne) {
  // A 16 x 16 mark area one pixel before the gutter's centre, grown by 2: x 2..21, y 2..21.
  struct Case {
    const char* name;
    bool themed, selected, radio;
    int frame, top, bottom;  // bottom -1: solid top colour
  } cases[] = {
      {"themed", true, false, false, 2004, 3023, 3024},
      {"themed hot", true, true, false, 2005, 3025, 3026},
      {"plain", false, false, false, 2004, 1001, -1},
      {"plain hot", false, true, false, 2005, 2003, -1},
      {"plain radio", false, false, true, 2004, 1001, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn<CExtPaintManagerOffice2003> d;
    // Fills the six slots with 3021 to 3026. The idle box is then expected to use 3023 and 3024,
    // the hot one 3025 and 3026; cases that skip this step expect a solid fill.
    if (c.themed)
      for (int i = 0; i < 6; ++i) PaintManagerXPProbe::HighlightGradientIds(d.pm)[i] = 3021 + i;
    Request r = Item(nullptr, L"W");
    r.m_checked = !c.radio;
    r.m_radio = c.radio;
    r.m_selected = c.selected;
    d.Draw(r);
    // Four corners and a point on the top and left edges, all on the outermost pixels of the grown
    // box.
    for (POINT p : {POINT{2, 2}, POINT{21, 2}, POINT{2, 21}, POINT{21, 21}, POINT{12, 2}, POINT{2, 12}})
      EXPECT_EQ(d.At(p.x, p.y), c.frame) << p.x << "," << p.y;
    // The mark in 1018 at the area's centre less 3: (9, 9).
    if (c.radio) EXPECT_EQ(d.At(11, 11), 1018);
    else EXPECT_EQ(d.At(9, 11), 1018);  // the check mark's first stroke pixel (0, 2)
    if (c.bottom < 0) {
      EXPECT_EQ(d.At(4, 4), c.top);
      EXPECT_EQ(d.At(19, 19), c.top);
    } else {
      // The gradient runs from top to bottom: y 3 and y 20 are the first and last rows inside the
      // frame, and x 4 stays clear of the mark, which starts at x 9.
      EXPECT_LT(FractionBetween(d.canvas.At(4, 3), ProbeColor(c.top), ProbeColor(c.bottom)), 0.15);
      EXPECT_GT(FractionBetween(d.canvas.At(4, 20), ProbeColor(c.top), ProbeColor(c.bottom)), 0.85);
    }
  }
}

TEST(XpPopupItem, IndeterminateIdleBoxIsALightenedSolid) {
  Drawn<CExtPaintManagerXP> d;
  Request r = Item(nullptr);
  r.m_checked = r.m_indeterminate = true;
  d.Draw(r);
  const COLORREF expected = CExtPaintManager::AdjustColorHls(ProbeColor(1001), 0, 0.85, 0.5);
  // Compared as raw colours because the expected value is calculated from 1001 and isn't looked up
  // by id. Equal values at opposite corners show that the fill has no gradient.
  EXPECT_EQ(d.canvas.At(4, 4), expected);
  EXPECT_EQ(d.canvas.At(19, 19), expected);
  EXPECT_EQ(d.At(10, 10), 1018);  // the square bullet
}

TEST(XpPopupItem, ExtraCheckColumnBoxAndIconPlace) {
  struct Recorder : menutest::Probe<CExtPaintManagerXP> {
    // Keeps the icon rectangle and paints nothing, so the icon can't cover the pixels of the check
    // box that are sampled later.
    void DrawSystemCommandMark(CDC&, UINT, const RECT& rc, bool, bool, bool, COLORREF) override { icon = rc; }
    RECT icon{};
  };
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "rtl" : "ltr");
    CExtPopupMenuWnd menu;
    menu.rtl = rtl;
    Recorder pm;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(&menu);
    // Twice the usual 26: one column for the additional check box and one for the icon.
    r.m_iconAreaWidth = 52;
    r.m_extraCheckColumn = r.m_extraChecked = true;
    pm.DrawPopupItem(*canvas.dc(), r);
    // d = 26: the icon moves (26 - 16) / 2 + 26 - 2 = 29 toward the trailing side.
    const RECT icon = rtl ? RECT{kW - 45, 4, kW - 29, 20} : RECT{29, 4, 45, 20};
    EXPECT_TRUE(::EqualRect(&pm.icon, &icon));
    // The check box: one pixel inside the row's top and bottom, 22 pixels wide at the leading edge.
    const RECT check = rtl ? RECT{kW - 25, 1, kW - 1, kH - 1} : RECT{1, 1, kH - 1, kH - 1};
    EXPECT_EQ(ProbeIdAt(canvas, check.left, check.top), 2004);
    EXPECT_EQ(ProbeIdAt(canvas, check.right - 1, check.bottom - 1), 2004);
    EXPECT_EQ(ProbeIdAt(canvas, check.left + 2, check.top + 2), 1001);
    // The right edge is exclusive, so this pixel is the first one beyond the box and must not
    // carry the frame colour.
    EXPECT_NE(ProbeIdAt(canvas, check.right, check.top + 2), 2004);
  }
}

TEST(XpPopupItem, HooksRunInOrderAndReplaceTheirPieces) {
  // Logs each hook by name, so the string shows both the order and which hooks were skipped. A
  // hook that returns true has taken over its piece, and the default painting of that piece is
  // left out.
  struct Hooked : menutest::Probe<CExtPaintManagerXP> {
    void DrawPopupItemGutterExtra(CDC&, MenuItemPaintRequest&, const RECT& g, const RECT& t) override {
      calls += "gutter;";
      gutter = g;
      textArea = t;
    }
    bool DrawPopupItemSkinnedHighlight(CDC&, MenuItemPaintRequest&, const RECT&) override {
      calls += "skinned;";
      return skinned;
    }
    bool DrawPopupItemHotBitmap(CDC&, MenuItemPaintRequest&, const RECT&) override {
      calls += "hot;";
      return hot;
    }
    std::string calls;
    RECT gutter{}, textArea{};
    bool skinned = false, hot = false;
  };
  struct Case {
    bool skinned, hot;
    const char* calls;
    // 1001 in the middle means that the default highlight was painted, 2001 that the plain text
    // area still shows. In the arrowPart column kNotProbe means "don't check", not an expected
    // pixel.
    int middle, arrowPart;
  } cases[] = {
      {false, false, "gutter;skinned;hot;", 1001, 2003},
      {false, true, "gutter;skinned;hot;", 2001, kNotProbe},
      {true, false, "gutter;skinned;", 2001, kNotProbe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    Hooked pm;
    pm.skinned = c.skinned;
    pm.hot = c.hot;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(nullptr);
    // The open sub-menu on a selected split item is what makes the default code fill the arrow
    // part with 2003, so a hook's effect on it becomes visible.
    r.m_selected = r.m_popup = r.m_splitArrow = r.m_submenuOpen = true;
    pm.DrawPopupItem(*canvas.dc(), r);
    EXPECT_EQ(pm.calls, c.calls);
    const RECT gutter{0, 0, kGutter, kH}, text{kGutter, 0, kW, kH};
    EXPECT_TRUE(::EqualRect(&pm.gutter, &gutter));
    EXPECT_TRUE(::EqualRect(&pm.textArea, &text));
    EXPECT_EQ(ProbeIdAt(canvas, 100, 10), c.middle);
    // A skinned highlight draws the arrow itself; a drawn hot bitmap keeps the open part unfilled.
    if (c.arrowPart != kNotProbe) { EXPECT_EQ(ProbeIdAt(canvas, kW - 3, 2), c.arrowPart); }
    if (c.skinned) { EXPECT_TRUE(menutest::IsEmptyBox((BoxOf(canvas, 1019)))); }
  }
}

TEST(XpPopupItem, EmptyItemRectangleDrawsNothingAndTheDcIsRestored) {
  Drawn<CExtPaintManagerXP> d;
  CDC& dc = *d.canvas.dc();
  // Unusual values on purpose: a text colour or background mode that the drawing failed to put
  // back would differ from them at the end.
  dc.SetTextColor(RGB(1, 2, 3));
  dc.SetBkMode(OPAQUE);
  HGDIOBJ font = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
  Request empty = Item(nullptr, L"W");
  // Left equals right, so the item has no width. The row rectangle is still the full row, yet not
  // even the row background may be painted.
  empty.m_rect = RECT{10, 10, 10, 20};
  d.Draw(empty);
  for (int x = 0; x < kW; x += 7) EXPECT_EQ(d.canvas.At(x, 5), kProbeBackground);
  // Text, accelerator, arrow and check mark together, so that the restore checks follow the
  // drawing of all four pieces.
  Request full = Item(nullptr, L"W", L"F1");
  full.m_popup = full.m_checked = true;
  d.Draw(full);
  EXPECT_EQ(::GetTextColor(dc.GetSafeHdc()), RGB(1, 2, 3));
  EXPECT_EQ(::GetBkMode(dc.GetSafeHdc()), OPAQUE);
  EXPECT_EQ(::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT), font);
}

TEST(XpPopupSeparator, GutterRestAndLine) {
  for (bool office : {false, true}) {
    SCOPED_TRACE(office ? "Office 2003" : "XP");
    std::unique_ptr<CExtPaintManagerXP> pm;
    if (office) pm = std::make_unique<menutest::Probe<CExtPaintManagerOffice2003>>();
    else pm = std::make_unique<menutest::Probe<CExtPaintManagerXP>>();
    ctltest::Canvas canvas(kW, 5, kProbeBackground);
    pm->DrawPopupSeparator(*canvas.dc(), RECT{0, 0, kW, 5}, kGutter, false, false, nullptr, 0);
    EXPECT_EQ(ProbeIdAt(canvas, 0, 2), office ? 3015 : 1000);
    if (office) { EXPECT_EQ(ProbeIdAt(canvas, kGutter / 2, 2), 3016); }
    // A one-pixel 2002 line at top + 5 / 2 - 1 = 1, from 3 pixels after the gutter to the end.
    EXPECT_EQ(ProbeIdAt(canvas, kGutter + 2, 1), 2001);
    // Columns 28 and 29 fix where the line starts; the checks of rows 0 and 2 below prove that it
    // is one pixel thick.
    EXPECT_EQ(ProbeIdAt(canvas, kGutter + 3, 1), 2002);
    EXPECT_EQ(ProbeIdAt(canvas, kW - 1, 1), 2002);
    EXPECT_EQ(ProbeIdAt(canvas, kGutter + 3, 0), 2001);
    EXPECT_EQ(ProbeIdAt(canvas, kGutter + 3, 2), 2001);
  }
  // No gutter background: only the rest is filled.
  menutest::Probe<CExtPaintManagerOffice2003> pm;
  ctltest::Canvas canvas(kW, 5, kProbeBackground);
  // Differs from the call in the loop only in the second flag, which leaves the gutter as it was.
  pm.DrawPopupSeparator(*canvas.dc(), RECT{0, 0, kW, 5}, kGutter, false, true, nullptr, 0);
  EXPECT_EQ(canvas.At(5, 2), kProbeBackground);
  EXPECT_EQ(ProbeIdAt(canvas, kGutter, 2), 2001);
}

TEST(XpPopupItem, TextFieldFrameAndFill) {
  struct Recorder : menutest::Probe<CExtPaintManagerXP> {
    // A fixed button width makes the field's right edge predictable: 141 + 12 = 153 for a
    // drop-down.
    int MeasureDropButtonWidth(CObject*, LPARAM) override { return 12; }
    void DrawComboBoxBorder(CDC&, ComboFramePaintRequest& f) override {
      frames.push_back({f.m_rect, f.m_hover, f.m_pushed, f.m_enabled, f.m_embedded});
    }
    struct Frame {
      RECT rc;
      bool hover, pushed, enabled, embedded;
    };
    std::vector<Frame> frames;
  };
  struct Case {
    const char* name;
    bool popup, selected, enabled, open;
    // For the hot drop-down kNotProbe skips the corner checks; what is tested there is the border
    // request recorded by DrawComboBoxBorder.
    int frame;
  } cases[] = {
      {"field", false, false, true, false, 2011},
      {"field hot", false, true, true, false, 2004},
      {"field disabled", false, false, false, false, 2012},
      {"drop-down", true, false, true, true, 2011},
      {"drop-down hot", true, true, true, true, kNotProbe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder pm;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(nullptr);
    r.m_inplaceRect = RECT{60, 4, 140, 20};
    r.m_popup = c.popup;
    r.m_selected = c.selected;
    r.m_enabled = c.enabled;
    r.m_submenuOpen = c.open;
    pm.DrawPopupItemInplaceEdit(*canvas.dc(), r);
    // The edit rectangle grown by 1 pixel at the sides and 2 at top and bottom: 60, 4, 140, 20
    // becomes 59, 2, 141, 22.
    const RECT field{59, 2, c.popup ? 153 : 141, 22};
    EXPECT_EQ(ProbeIdAt(canvas, 100, 10), c.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    if (c.frame != kNotProbe) {
      EXPECT_EQ(ProbeIdAt(canvas, field.left, field.top), c.frame);
      EXPECT_EQ(ProbeIdAt(canvas, field.right - 1, field.bottom - 1), c.frame);
    }
    // The first pixel right of the field must stay untouched, as this method paints the field and
    // not the row around it.
    EXPECT_EQ(canvas.At(field.right, 10), kProbeBackground);
    ASSERT_EQ(pm.frames.size(), c.popup ? 1u : 0u);
    if (c.popup) {
      EXPECT_TRUE(::EqualRect(&pm.frames[0].rc, &field));
      EXPECT_EQ(pm.frames[0].hover, c.selected);
      EXPECT_EQ(pm.frames[0].pushed, c.open);
      EXPECT_FALSE(pm.frames[0].embedded);
    }
  }
}

}  // namespace
