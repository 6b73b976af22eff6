// Check boxes and radio buttons: the record, the twelve check states against the visual style's
// states and the system's frame-control flags (each compared with the system drawing the same
// mark directly), the label and mark geometry, the disabled rule, label colours and DPI scaling.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "bar_stand_ins.h"
#include "control_probe.h"
#include "control_sources.h"
#include "toolkit/paint/pm_check_radio_probe.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/ux_theme.h"

namespace {

using namespace pmtest;
using ctltest::Canvas;
using ctltest::ControlStandIn;
using Request = CExtPaintManager::CheckRadioPaintRequest;
// Shared by the tests of this program, so a fact changed through it outlives the test unless it is
// cleared.
auto& holder = g_PaintManagerHolder;

// Alignment codes: left | top, left | vertical centre, right | top, left | bottom.
constexpr int kTopLeft = 0 | 4, kCentreLeft = 0 | 8, kTopRight = 2 | 4, kBottomLeft = 0 | 16;

// Clears the overridden facts when the test's scope ends, also when a failed ASSERT returns early,
// so that a changed DPI cannot leak into the next test.
struct FactsGuard {
  ~FactsGuard() { holder.m_facts.Clear(); }
};

template <class Theme = CExtPaintManager>
using Drawn = ControlProbe<Theme>;

// ---- The record ----

TEST(CheckRadioRequest, ConstructorFillsEveryField) {
  ControlStandIn source;
  const RECT rc{1, 2, 100, 20};
  HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  // After the rectangle come text, hover, pushed, enabled, focus rectangle, alignment, font and
  // control flag. The null text is deliberate: the record must turn it into an empty string, which
  // the check on m_text proves.
  const Request r(&source, 7, true, false, rc, nullptr, true, false, true, true, kTopRight, font, true);
  EXPECT_EQ(r.m_checkState, 7);
  EXPECT_EQ(r.m_source, &source);
  EXPECT_EQ(r.m_lParam, 0);
  EXPECT_TRUE(::EqualRect(&r.m_rect, &rc));
  EXPECT_STREQ(r.m_text, L"");
  EXPECT_EQ(r.m_font, font);
  EXPECT_EQ(r.m_textAlign, kTopRight);
  const RECT ones{1, 1, 1, 1};
  EXPECT_TRUE(::EqualRect(&r.m_labelMargins, &ones));
  EXPECT_TRUE(r.m_leftText && r.m_hover && r.m_enabled && r.m_drawFocusRect && r.m_controlFlag);
  EXPECT_FALSE(r.m_multiLine || r.m_pushed);
  // kColorNone means that the caller has set no colour of its own, which lets the label drawing
  // fall back to another one.
  for (COLORREF c : {r.m_clrTextDisabled, r.m_clrTextNormal, r.m_clrTextHover, r.m_clrTextPressed, r.m_clrBackground})
    EXPECT_EQ(c, kColorNone);
  EXPECT_TRUE(::IsRectEmpty(&r.m_markRect));
}

TEST(CheckRadioRequest, StateBitsAreTheLowSevenBitsOfOneByte) {
  Request r(nullptr, 0, false, false, RECT{}, L"", false, false, false, false, 0, nullptr, false);
  // Relies on the bit fields being stored directly after m_labelMargins. A member inserted between
  // them would make this test read the wrong byte.
  const std::size_t at = offsetof(Request, m_labelMargins) + sizeof(RECT);
  // The top bit is left as the record's storage holds it.
  auto byte = [&] { return reinterpret_cast<const unsigned char*>(&r)[at] & 0x7F; };
  EXPECT_EQ(byte(), 0);
  r.m_leftText = 1;
  EXPECT_EQ(byte(), 0x01);
  r.m_enabled = 1;
  // The bits add up as they are set: left text is 0x01 and enabled is 0x10, giving 0x11; the
  // control flag then adds 0x40 and gives 0x51.
  EXPECT_EQ(byte(), 0x11);
  r.m_controlFlag = 1;
  EXPECT_EQ(byte(), 0x51);
}

// States come in threes (unchecked, checked, indeterminate) for normal, pressed, hot and disabled
// in turn. The check-box theme state is 4 x value + 1, plus 1 for hot, 2 for pressed or 3 for
// disabled: state 7 is checked and hot, so 4 + 1 + 1 = 6. Frame controls have no hot look, so
// state 7 has the same flags as state 1. Values outside 0 to 11 give 0 everywhere.
TEST(CheckRadioRequest, StateTablesFollowCheckValueAndAppearance) {
  const struct {
    int state, checkBox, radio;
    UINT flags;
  } table[] = {
      {0, 1, 1, 0},
      {1, 5, 5, DFCS_CHECKED},
      {2, 9, 0, DFCS_CHECKED | DFCS_BUTTON3STATE},
      {3, 3, 3, DFCS_PUSHED},
      {4, 7, 7, DFCS_CHECKED | DFCS_PUSHED},
      {5, 11, 0, DFCS_CHECKED | DFCS_PUSHED | DFCS_BUTTON3STATE},
      {6, 2, 2, 0},
      {7, 6, 6, DFCS_CHECKED},
      {8, 10, 0, DFCS_CHECKED | DFCS_BUTTON3STATE},
      {9, 4, 4, DFCS_INACTIVE},
      {10, 8, 8, DFCS_CHECKED | DFCS_INACTIVE},
      {11, 12, 0, DFCS_CHECKED | DFCS_INACTIVE | DFCS_BUTTON3STATE},
      {12, 0, 0, 0},
      {40, 0, 0, 0},
      {-1, 0, 0, 0},
  };
  for (const auto& t : table) {
    EXPECT_EQ(checkradioprobe::CheckBoxThemeState(t.state), t.checkBox) << t.state;
    EXPECT_EQ(checkradioprobe::RadioThemeState(t.state), t.radio) << t.state;
    EXPECT_EQ(checkradioprobe::CheckBoxFrameFlags(t.state), t.flags) << t.state;
    // Radio buttons have no indeterminate value.
    EXPECT_EQ(checkradioprobe::RadioFrameFlags(t.state), t.radio ? t.flags : 0u) << t.state;
  }
}

// ---- Marks against the system's own drawing ----

struct MarkCase {
  bool checkBox;
  int state;
};

// Runs two steps past the last valid state, 11, so that the drawing of unknown states is compared
// as well: 14 states for each of the two kinds, 28 cases.
std::vector<MarkCase> AllMarks() {
  std::vector<MarkCase> cases;
  for (bool checkBox : {true, false})
    for (int state = 0; state <= 13; ++state) cases.push_back({checkBox, state});
  return cases;
}

// Calls the mark drawing directly, without the control's layout step, so the mark rectangle has to
// be filled in here. It is 13 x 13 pixels and leaves a margin on the 30 x 30 canvas where stray
// drawing would show up in the comparison.
void DrawMark(CExtPaintManager& pm, Canvas& canvas, CObject* source, bool checkBox, int state) {
  Request r(source, state, false, false, RECT{0, 0, 30, 30}, L"", false, false, true, false, kTopLeft, nullptr,
            false);
  r.m_markRect = RECT{2, 2, 15, 15};
  if (checkBox)
    pm.DrawCheckBoxMark(*canvas.dc(), r);
  else
    pm.DrawRadioMark(*canvas.dc(), r);
}

TEST(CheckRadioMarks, ClassicMarksAreTheFrameControlsOfTheTable) {
  ControlStandIn plain, flat;
  ASSERT_TRUE(plain.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 80, 20}));
  ASSERT_TRUE(flat.Make(L"BUTTON", BS_AUTOCHECKBOX | BS_FLAT, 0, RECT{0, 0, 80, 20}));
  Drawn<> pm(false);
  for (const MarkCase& c : AllMarks()) {
    // The same manager draws for both windows in turn, so a flat style remembered from one source
    // would show as a difference in the next.
    for (ControlStandIn* source : {&plain, &flat}) {
      Canvas drawn(30, 30, kProbeBackground), expected(30, 30, kProbeBackground);
      DrawMark(pm, drawn, source, c.checkBox, c.state);
      RECT mark{2, 2, 15, 15};
      UINT flags = c.checkBox ? DFCS_BUTTONCHECK | checkradioprobe::CheckBoxFrameFlags(c.state)
                              : DFCS_BUTTONRADIO | checkradioprobe::RadioFrameFlags(c.state);
      // The flat flag is not in the state table. It comes from the BS_FLAT style of the source
      // window, so it is added for that window only.
      if (source == &flat) flags |= DFCS_FLAT;
      ::DrawFrameControl(expected.dc()->GetSafeHdc(), &mark, DFC_BUTTON, flags);
      EXPECT_TRUE(SamePixels(drawn, expected))
          << (c.checkBox ? "check box " : "radio ") << c.state << (source == &flat ? " flat" : "");
    }
  }
  // Without a source nothing is drawn.
  Canvas none(30, 30, kProbeBackground);
  // State 1 would show a checked box, and pixel (8, 8) is the middle of the mark, so an unchanged
  // background there means that the drawing was skipped.
  DrawMark(pm, none, nullptr, true, 1);
  EXPECT_EQ(none.At(8, 8), kProbeBackground);
}

TEST(CheckRadioMarks, StyledMarksAreTheButtonPartsOfTheTable) {
  FactsGuard guard;
  ControlStandIn source;
  ASSERT_TRUE(source.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 80, 20}));
  Drawn<> pm(true);
  DirectPart direct;
  ASSERT_TRUE(direct.Open(source.m_hWnd, L"BUTTON")) << "the visual style has no BUTTON class";
  for (const MarkCase& c : AllMarks()) {
    Canvas drawn(30, 30, kProbeBackground), expected(30, 30, kProbeBackground);
    DrawMark(pm, drawn, &source, c.checkBox, c.state);
    const RECT mark{2, 2, 15, 15};
    // Parts 3 and 2 of the BUTTON class are the check box and the radio button. Swapping them
    // would still draw something, but the pixels would differ.
    const int part = c.checkBox ? 3 : 2;
    const int state =
        c.checkBox ? checkradioprobe::CheckBoxThemeState(c.state) : checkradioprobe::RadioThemeState(c.state);
    direct.Draw(expected, part, state, mark);
    EXPECT_TRUE(SamePixels(drawn, expected)) << (c.checkBox ? "check box " : "radio ") << c.state;
  }
  // The comparison means something only when states look different.
  Canvas unchecked(30, 30, kProbeBackground), checked(30, 30, kProbeBackground);
  DrawMark(pm, unchecked, &source, true, 0);
  DrawMark(pm, checked, &source, true, 1);
  EXPECT_FALSE(SamePixels(unchecked, checked));
}

TEST(CheckRadioMarks, BarButtonsDrawWithTheirBarsStyleForCheckBoxesOnly) {
  ControlStandIn flatBar;
  ASSERT_TRUE(flatBar.Make(L"BUTTON", BS_AUTOCHECKBOX | BS_FLAT, 0, RECT{0, 0, 80, 20}));
  // The button keeps a plain pointer to its bar, so the bar is declared first and is destroyed
  // after it.
  bartest::BarButton button(&flatBar);
  Drawn<> pm(false);
  for (bool checkBox : {true, false}) {
    Canvas drawn(30, 30, kProbeBackground), expected(30, 30, kProbeBackground);
    DrawMark(pm, drawn, &button, checkBox, 1);
    RECT mark{2, 2, 15, 15};
    // The check box takes the bar's flat style; the radio has no window of its own to ask.
    const UINT flags = checkBox ? DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT : DFCS_BUTTONRADIO | DFCS_CHECKED;
    ::DrawFrameControl(expected.dc()->GetSafeHdc(), &mark, DFC_BUTTON, flags);
    EXPECT_TRUE(SamePixels(drawn, expected)) << checkBox;
  }
}

// ---- Geometry ----

// Records the mark rectangle the control handed to the mark drawing.
template <class Theme = CExtPaintManager>
struct MarkRecorder : Drawn<Theme> {
  // The marks are recorded and not painted. Ink found on a canvas drawn with this probe is
  // therefore label text or focus rectangle, which the InkColumns checks depend on.
  void DrawCheckBoxMark(CDC&, CExtPaintManager::CheckRadioPaintRequest& r) override { marks.push_back(r.m_markRect); }
  void DrawRadioMark(CDC&, CExtPaintManager::CheckRadioPaintRequest& r) override { marks.push_back(r.m_markRect); }
  COLORREF LookupControlTextColor(CDC&, bool enabled, bool focused, bool hover, bool pressed, CObject*,
                                  LPARAM) override {
    // Keeps the state flags that the label step asked with. Returning kColorNone offers no colour,
    // so the request's own colours or the defaults decide.
    lookups.push_back({enabled, focused, hover, pressed});
    return kColorNone;
  }
  struct Lookup {
    bool enabled, focused, hover, pressed;
  };
  // Both lists only grow, so a test that expects one entry needs a new recorder for each drawing.
  std::vector<RECT> marks;
  std::vector<Lookup> lookups;
};

// Leftmost and rightmost columns holding a pixel other than the background; -1 when none.
std::pair<int, int> InkColumns(const Canvas& canvas) {
  int first = -1, last = -1;
  for (int x = 0; x < canvas.width(); ++x)
    for (int y = 0; y < canvas.height(); ++y)
      if (canvas.At(x, y) != kProbeBackground) {
        // The first column with ink is kept, while the last one moves on with every later column
        // that has ink. One such pixel settles a column, hence the break. A blank canvas returns
        // -1 for both.
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST(CheckRadioLabel, MarkAndLabelPlaces) {
  // A 13-pixel mark leaves 7 spare pixels in a height of 20. The centred mark starts at 3, half of
  // that rounded down. The bottom-aligned one starts at 5, not 7, and so keeps two pixels clear
  // below it. With left text the mark starts at 100 - 13 = 87.
  const struct {
    bool leftText;
    int align;
    RECT mark;
    int inkFrom, inkTo;  // the label's ink stays within [from, to]
  } cases[] = {
      // Mark at the left, label from 13 + 4 + margin 1; top-aligned mark one pixel down.
      {false, kTopLeft, {0, 1, 13, 14}, 18, 99},
      {false, kCentreLeft, {0, 3, 13, 16}, 18, 99},
      {false, kBottomLeft, {0, 5, 13, 18}, 18, 99},
      // Left text in a 100-pixel control: the mark from 87 to 100, the label from 2 to 84.
      {true, kTopLeft, {87, 1, 100, 14}, 2, 83},
      {true, kTopRight, {87, 1, 100, 14}, 2, 83},
  };
  for (const auto& c : cases) {
    MarkRecorder<> pm;
    Canvas canvas(100, 20, kProbeBackground);
    Request r(nullptr, 0, c.leftText, false, RECT{0, 0, 100, 20}, L"Wide label", false, false, true, false, c.align,
              nullptr, false);
    pm.DrawCheckBoxControl(*canvas.dc(), r);
    ASSERT_EQ(pm.marks.size(), 1u);
    // The rectangle is checked twice: as the mark drawing received it, and as it remains in the
    // caller's record afterwards.
    EXPECT_TRUE(::EqualRect(&pm.marks[0], &c.mark) && ::EqualRect(&r.m_markRect, &c.mark))
        << c.leftText << " " << c.align << ": " << pm.marks[0].left << "," << pm.marks[0].top;
    // A label that was not drawn gives -1 here and fails the lower bound, so the upper bound
    // cannot pass unnoticed on a blank canvas.
    const auto [first, last] = InkColumns(canvas);
    EXPECT_GE(first, c.inkFrom) << c.leftText << " " << c.align;
    EXPECT_LE(last, c.inkTo) << c.leftText << " " << c.align;
    // Left-aligned text starts at the label's left edge, right-aligned text ends at its right.
    if ((c.align & 3) == 0) {
      EXPECT_LE(first, c.inkFrom + 2);
    } else {
      EXPECT_GE(last, c.inkTo - 2);
    }
  }
}

TEST(CheckRadioLabel, DisabledControlIsNeverHotOrFocused) {
  MarkRecorder<> pm;
  Canvas canvas(100, 20, kProbeBackground);
  // The request asks for hover and a focus rectangle although it is disabled. The control has to
  // clear both flags in the record itself, before the colour lookup, because the recorded lookup
  // must not see them either.
  Request r(nullptr, 9, false, false, RECT{0, 0, 100, 20}, L"Label", true, false, false, true, kCentreLeft, nullptr,
            false);
  pm.DrawRadioControl(*canvas.dc(), r);
  EXPECT_FALSE(r.m_hover || r.m_drawFocusRect);
  ASSERT_EQ(pm.lookups.size(), 1u);
  EXPECT_FALSE(pm.lookups[0].enabled || pm.lookups[0].focused || pm.lookups[0].hover);
  // Disabled text in the theme's disabled colour.
  int disabledInk = 0;
  // Counting starts at x = 18, the left edge of the label text: 13 for the mark, 4 for the gap and
  // 1 for the margin.
  for (int y = 0; y < 20; ++y)
    for (int x = 18; x < 100; ++x) disabledInk += ProbeIdAt(canvas, x, y) == 1017;
  EXPECT_GT(disabledInk, 5);
}

TEST(CheckRadioLabel, NoLabelMeansNoFocusRectangle) {
  MarkRecorder<> pm;
  Canvas canvas(100, 20, kProbeBackground);
  // The focus rectangle is requested, so the blank canvas shows that the empty text suppressed it.
  // The mark must still be drawn once.
  Request r(nullptr, 1, false, false, RECT{0, 0, 100, 20}, L"", false, false, true, true, kCentreLeft, nullptr, false);
  pm.DrawCheckBoxControl(*canvas.dc(), r);
  EXPECT_EQ(InkColumns(canvas).first, -1);
  EXPECT_EQ(pm.marks.size(), 1u);
  // An empty control draws nothing at all.
  Request empty(nullptr, 1, false, false, RECT{5, 5, 5, 20}, L"x", false, false, true, true, kCentreLeft, nullptr,
                false);
  // Left and right are both 5, so the rectangle has no width. The count of marks stays at 1, left
  // over from the drawing above.
  pm.DrawCheckBoxControl(*canvas.dc(), empty);
  EXPECT_EQ(pm.marks.size(), 1u);
  // Its label step does nothing either: the rectangle handed in for the mark stays as it was.
  const RECT handed{1, 2, 3, 4};
  RECT mark = handed;
  pm.DrawCheckRadioLabel(*canvas.dc(), empty, 13, 13, mark);
  EXPECT_TRUE(::EqualRect(&mark, &handed));
}

TEST(CheckRadioLabel, FocusRectangleSurroundsTheText) {
  MarkRecorder<> pm;
  Canvas plain(100, 20, kProbeBackground), focused(100, 20, kProbeBackground);
  // The two passes differ only in the focus flag, so a difference between the canvases comes from
  // the focus rectangle.
  for (bool focus : {false, true}) {
    Request r(nullptr, 0, false, false, RECT{0, 0, 100, 20}, L"Label", false, false, true, focus, kCentreLeft,
              nullptr, false);
    pm.DrawCheckBoxControl(*(focus ? focused : plain).dc(), r);
  }
  // The rectangle starts at 17, which is 13 for the mark plus 4 for the gap. The text starts at
  // least one pixel further right because of the label margin.
  const auto [textFrom, textTo] = InkColumns(plain);
  const auto [focusFrom, focusTo] = InkColumns(focused);
  // Grown by 2 around the text, its left edge one more pixel out but not beyond the label.
  EXPECT_EQ(focusFrom, 17);
  EXPECT_GE(focusTo, textTo + 1);
  EXPECT_LT(focusFrom, textFrom);
}

TEST(CheckRadioLabel, TextColourByState) {
  const struct {
    // Enabled text takes the pressed colour first, then hover, then normal, then the button text
    // colour, passing over entries that are kColorNone. With pressed unset the hover green is
    // used; with hover unset too, the normal blue. Disabled text looks only at its own colour and
    // otherwise uses 1017, even when a normal colour is set.
    bool enabled, hover, pushed;
    COLORREF normal, hoverColor, pressed, disabled;
    int expectedId;  // probe id, or -1 for the literal below
    COLORREF literal;
  } cases[] = {
      {true, false, false, kColorNone, kColorNone, kColorNone, kColorNone, COLOR_BTNTEXT, 0},
      {true, true, true, kColorNone, kColorNone, kColorNone, kColorNone, COLOR_BTNTEXT, 0},
      {true, false, false, RGB(0, 0, 200), RGB(0, 200, 0), RGB(200, 0, 0), kColorNone, -1, RGB(0, 0, 200)},
      {true, true, false, RGB(0, 0, 200), RGB(0, 200, 0), RGB(200, 0, 0), kColorNone, -1, RGB(0, 200, 0)},
      {true, true, true, RGB(0, 0, 200), RGB(0, 200, 0), RGB(200, 0, 0), kColorNone, -1, RGB(200, 0, 0)},
      {true, true, true, RGB(0, 0, 200), RGB(0, 200, 0), kColorNone, kColorNone, -1, RGB(0, 200, 0)},
      {true, true, true, RGB(0, 0, 200), kColorNone, kColorNone, kColorNone, -1, RGB(0, 0, 200)},
      {false, false, false, RGB(0, 0, 200), kColorNone, kColorNone, kColorNone, 1017, 0},
      {false, false, false, kColorNone, kColorNone, kColorNone, RGB(90, 90, 0), -1, RGB(90, 90, 0)},
  };
  for (const auto& c : cases) {
    MarkRecorder<> pm;
    Canvas canvas(100, 20, kProbeBackground);
    Request r(nullptr, 0, false, false, RECT{0, 0, 100, 20}, L"WWW", c.hover, c.pushed, c.enabled, false,
              kCentreLeft, nullptr, false);
    // Set after construction because the constructor leaves all of these at kColorNone.
    r.m_clrTextNormal = c.normal;
    r.m_clrTextHover = c.hoverColor;
    r.m_clrTextPressed = c.pressed;
    r.m_clrTextDisabled = c.disabled;
    pm.DrawCheckBoxControl(*canvas.dc(), r);
    // The test is for 0 or more because system colour indexes start at 0; only -1 selects the
    // literal.
    const COLORREF want = c.expectedId >= 0 ? ProbeColor(c.expectedId) : c.literal;
    // Only exact matches count. Smoothed glyph edges blend with the background, so the test asks
    // for a few solid pixels of the wide letters and not for a full glyph.
    int ink = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x)
        if (canvas.At(x, y) == want) ++ink;
    EXPECT_GT(ink, 5) << "case " << (&c - cases) << " wants " << ctltest::ColorText(want);
  }
}

TEST(CheckRadioMarks, MarkSizeScalesWithDpiOrComesFromTheStyle) {
  FactsGuard guard;
  ControlStandIn source;
  ASSERT_TRUE(source.Make(L"BUTTON", BS_AUTORADIOBUTTON, 0, RECT{0, 0, 80, 20}));
  Canvas canvas(10, 10, kProbeBackground);
  Request r(&source, 1, false, false, RECT{0, 0, 80, 20}, L"", false, false, true, false, kTopLeft, nullptr, false);
  {
    Drawn<> pm(false);
    SIZE size{};
    pm.MeasureCheckBoxMark(size, *canvas.dc(), r);
    EXPECT_EQ(size.cx, 13);
    EXPECT_EQ(size.cy, 13);
    // Replaces the screen's DPI for the measurements that follow. 13 x 120 / 96 is 16.25, which
    // rounds to 16.
    holder.m_facts.dpiX = holder.m_facts.dpiY = 120;
    pm.MeasureRadioMark(size, *canvas.dc(), r);
    EXPECT_EQ(size.cx, 16);  // 13 x 120 / 96, rounded
    EXPECT_EQ(size.cy, 16);
  }
  // The styled sizes below are compared with what the system reports for the real screen, so the
  // made-up DPI has to go first.
  holder.m_facts.dpiX.reset();
  holder.m_facts.dpiY.reset();
  Drawn<> styled(true);
  DirectPart direct;
  ASSERT_TRUE(direct.Open(source.m_hWnd, L"BUTTON"));
  for (bool checkBox : {true, false}) {
    SIZE expected{};
    // State 5 is the checked, normal look of both parts, matching check state 1 in the request.
    // TS_TRUE asks for the size the style gives the part without stretching.
    ASSERT_EQ(direct.Wrapper().GetThemePartSize(canvas.dc()->GetSafeHdc(), checkBox ? 3 : 2, 5, nullptr, TS_TRUE, &expected),
              S_OK);
    SIZE size{};
    if (checkBox)
      styled.MeasureCheckBoxMark(size, *canvas.dc(), r);
    else
      styled.MeasureRadioMark(size, *canvas.dc(), r);
    EXPECT_EQ(size.cx, expected.cx) << checkBox;
    EXPECT_EQ(size.cy, expected.cy) << checkBox;
  }
}

}  // namespace
