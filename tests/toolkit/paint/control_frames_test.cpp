// Edit frames, combo borders and text fields, drawn by the probe manager (a pixel names the
// colour id chosen): the rings by state in each theme, the parent's and the control's own
// backgrounds, the right-to-left drop button, the Office 2003 band repainted with the window
// background, text fields with and without a drop button, the visual-style parts of the native
// theme, and the metrics.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control_sources.h"
#include "control_probe.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/ux_theme.h"

namespace {

using namespace pmtest;
using ctltest::Canvas;
using ctltest::ControlStandIn;
using FrameRequest = CExtPaintManager::ControlFramePaintRequest;
using ComboRequest = CExtPaintManager::ComboFramePaintRequest;
using FieldRequest = CExtPaintManager::TextFieldPaintRequest;
// The tests share this holder. A test that sets one of its m_facts entries to steer the themes
// resets it before it ends, so the next test starts from the real values again.
auto& holder = g_PaintManagerHolder;

// No theme here is expected to draw this colour, so a marker pixel can only come from the window
// background fill or, in the clip region test, from the caller's own fill. IdAt reports it as
// kBand.
constexpr COLORREF kMarker = RGB(1, 254, 3);  // the window background of the band tests

// A probe manager with everything built, controls drawn with or without visual styles; the
// window background, when asked, fills with kMarker (and can decline); the inner drawing calls
// are counted.
template <class Theme>
struct Probe : ControlProbe<Theme> {
  // With styled true the native theme is tested through its visual-style parts, with false through
  // its classic look. The flag is simply handed to ControlProbe.
  explicit Probe(bool styled = false) : ControlProbe<Theme>(styled) {}
  bool WantsInheritedBackground(CObject*, LPARAM) override { return true; }
  // The call is counted before it may decline, so windowBackgrounds tells how often a theme asked,
  // not how often it got a fill. The rectangle is far larger than any canvas here, so the clip
  // region the theme has set is what limits the marker, and stray marker pixels expose a wrong
  // clip.
  bool DrawWindowBackground(bool, CDC& dc, CObject*, LPARAM) override {
    ++windowBackgrounds;
    if (!paintWindowBackground) return false;
    RECT all{-100, -100, 1000, 1000};
    dc.FillSolidRect(&all, kMarker);
    return true;
  }
  // The three drawing overrides record the call and then go on to the theme's own version. The
  // Theme:: qualifier is needed, since a plain call would come back here without end.
  void DrawCommandButton(CDC& dc, CExtPaintManager::PushButtonPaintRequest& r) override {
    ++buttons;
    Theme::DrawCommandButton(dc, r);
  }
  // The embedded flag is noted before the theme runs, because the request is passed by non-const
  // reference and the drawing could change it.
  void DrawComboBoxBorder(CDC& dc, ComboRequest& r) override {
    combos.push_back(r.m_embedded);
    Theme::DrawComboBoxBorder(dc, r);
  }
  void DrawControlFrame(CDC& dc, FrameRequest& r) override {
    ++frames;
    Theme::DrawControlFrame(dc, r);
  }
  // Set to false before drawing to make DrawWindowBackground decline, which sends Office 2003
  // combos to their XP fallback.
  bool paintWindowBackground = true;
  int windowBackgrounds = 0, buttons = 0, frames = 0;
  // One entry per DrawComboBoxBorder call, holding its embedded flag, so the size doubles as the
  // call count.
  std::vector<bool> combos;
};

// Returns the probe as the base manager, with visual styles off. That suits table tests that only
// look at pixels; tests that read the counters, switch the background off or need styles create a
// Probe directly.
std::unique_ptr<CExtPaintManager> MakeProbe(int kind) {
  switch (kind) {
    case ThemeKindXP: return std::make_unique<Probe<CExtPaintManagerXP>>();
    case ThemeKindOffice2003: return std::make_unique<Probe<CExtPaintManagerOffice2003>>();
    case ThemeKindNativeXP: return std::make_unique<Probe<CExtPaintManagerNativeXP>>();
    default: return std::make_unique<Probe<CExtPaintManager>>();
  }
}

const char* ThemeName(int kind) {
  switch (kind) {
    case ThemeKindXP: return "XP";
    case ThemeKindOffice2003: return "Office 2003";
    case ThemeKindNativeXP: return "native";
    default: return "base";
  }
}

// Column x at row y as a probe id (kNotProbe for computed colours, -2 for the untouched
// background, -3 for the marker).
int IdAt(const Canvas& canvas, int x, int y) {
  // The two sentinel colours are checked before ProbeId is asked, so background and marker pixels
  // get their own negative values and do not fall in with the computed colours.
  const COLORREF c = canvas.At(x, y);
  if (c == kProbeBackground) return -2;
  if (c == kMarker) return -3;
  return ProbeId(c);
}
// Names for the results of IdAt. System colour ids such as COLOR_WINDOW are not negative, so the
// two negative sentinels cannot be taken for one of them.
constexpr int kUntouched = -2, kBand = -3, kComputed = kNotProbe;

// ---- Edit frames ----

// A 40 x 20 canvas, the frame at (5, 5)-(35, 15): columns 4 (outside), 5 (edge) and 6 (inset 1)
// on the left side at row 10, and columns 34 (right edge) and 33 on the right side.
struct FrameCase {
  int theme;
  bool enabled, hover, focused;
  // Expected ids in the order column 4, 5, 6, 34, 33. The frame's right bound of 35 is exclusive,
  // which makes 34 its last column and 33 the one inset by 1.
  int out, edge, inset1, rightEdge, rightInset1;
};

// The left and right sides are both sampled because the classic rings are lit from one side. A
// hovered base frame has COLOR_BTNSHADOW at column 6 but COLOR_BTNHIGHLIGHT at column 33, while XP
// has 2004 at both.
TEST(ControlFrame, RingsByStateAndTheme) {
  // An idle or disabled frame reaches one pixel outside its rectangle, so column 4 is 1000. Once
  // hovered or focused, the rings move inwards, column 4 stays untouched and 1000 turns up at
  // column 5. Hover and focus alone look the same; together they give a third look.
  const FrameCase cases[] = {
      // Classic: idle inner ring on the edge (darkened face), outer ring one pixel outside.
      {ThemeKindBase, true, false, false, 1000, kComputed, COLOR_WINDOW, kComputed, COLOR_WINDOW},
      {ThemeKindBase, true, true, false, kUntouched, 1000, COLOR_BTNSHADOW, 1000, COLOR_BTNHIGHLIGHT},
      {ThemeKindBase, true, false, true, kUntouched, 1000, COLOR_BTNSHADOW, 1000, COLOR_BTNHIGHLIGHT},
      {ThemeKindBase, true, true, true, kUntouched, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT,
       COLOR_BTNFACE},
      {ThemeKindBase, false, false, false, 1000, 1000, COLOR_WINDOW, 1000, COLOR_WINDOW},
      // XP: one colour all round.
      {ThemeKindXP, true, false, false, 1000, kComputed, COLOR_WINDOW, kComputed, COLOR_WINDOW},
      {ThemeKindXP, true, true, false, kUntouched, 1000, 2004, 1000, 2004},
      {ThemeKindXP, true, false, true, kUntouched, 1000, 2004, 1000, 2004},
      {ThemeKindXP, true, true, true, kUntouched, 2004, 2004, 2004, 2004},
      {ThemeKindXP, false, false, false, 1000, 1000, COLOR_WINDOW, 1000, COLOR_WINDOW},
      // The native theme without visual styles is the classic look.
      {ThemeKindNativeXP, true, false, false, 1000, kComputed, COLOR_WINDOW, kComputed, COLOR_WINDOW},
      {ThemeKindNativeXP, true, true, true, kUntouched, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT,
       COLOR_BTNFACE},
  };
  for (const FrameCase& c : cases) {
    auto pm = MakeProbe(c.theme);
    Canvas canvas(40, 20, kProbeBackground);
    // The request takes hover before enabled, while the table lists enabled first. Swapping these
    // two still compiles, since both are bool. The null source means there is no window or parent
    // to take a background from.
    FrameRequest r(nullptr, RECT{5, 5, 35, 15}, true, c.hover, c.enabled, c.focused, false);
    pm->DrawControlFrame(*canvas.dc(), r);
    const std::string what = std::string(ThemeName(c.theme)) + (c.enabled ? "" : " disabled") +
                             (c.hover ? " hover" : "") + (c.focused ? " focused" : "");
    EXPECT_EQ(IdAt(canvas, 4, 10), c.out) << what;
    EXPECT_EQ(IdAt(canvas, 5, 10), c.edge) << what;
    EXPECT_EQ(IdAt(canvas, 6, 10), c.inset1) << what;
    EXPECT_EQ(IdAt(canvas, 34, 10), c.rightEdge) << what;
    EXPECT_EQ(IdAt(canvas, 33, 10), c.rightInset1) << what;
    EXPECT_EQ(IdAt(canvas, 20, 10), kUntouched) << what << ": the inside is the edit's own";
  }
}

TEST(ControlFrame, OwnAndParentBackgrounds) {
  // The parents are declared before the edits, so the edits, which refer to them, are destroyed
  // first.
  ControlStandIn dialog(ctltest::DialogClass()), skinnedDialog(ctltest::ExtResizableDialogClass());
  ASSERT_TRUE(dialog.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 50}));
  ASSERT_TRUE(skinnedDialog.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 50}));
  // The parent's colour and the edit's colour differ from each other and from the canvas, so each
  // sampled pixel shows which window's background was used.
  skinnedDialog.background = RGB(10, 20, 30);
  ControlStandIn onDialog(ctltest::ExtEditClass()), onSkinned(ctltest::ExtEditClass());
  ASSERT_TRUE(onDialog.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}, &dialog));
  ASSERT_TRUE(onSkinned.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}, &skinnedDialog));
  onSkinned.background = RGB(200, 210, 220);
  for (int theme : {ThemeKindBase, ThemeKindXP}) {
    auto pm = MakeProbe(theme);
    Canvas canvas(40, 20, kProbeBackground), skinned(40, 20, kProbeBackground);
    // An idle, enabled frame is used because in that state the outer ring at column 4 and the
    // inner one at column 6 are both filled with backgrounds.
    FrameRequest a(&onDialog, RECT{5, 5, 35, 15}, true, false, true, false, false);
    pm->DrawControlFrame(*canvas.dc(), a);
    EXPECT_EQ(IdAt(canvas, 4, 10), COLOR_BTNFACE) << ThemeName(theme) << ": a dialog's face outside";
    EXPECT_EQ(IdAt(canvas, 6, 10), COLOR_WINDOW) << ThemeName(theme);
    FrameRequest b(&onSkinned, RECT{5, 5, 35, 15}, true, false, true, false, false);
    pm->DrawControlFrame(*skinned.dc(), b);
    EXPECT_EQ(skinned.At(4, 10), RGB(10, 20, 30)) << ThemeName(theme) << ": the skinned dialog's own colour";
    EXPECT_EQ(skinned.At(6, 10), RGB(200, 210, 220)) << ThemeName(theme) << ": the edit's own colour";
  }
}

TEST(ControlFrame, Office2003RepaintsTheBandOutsideTheRings) {
  ControlStandIn plainParent, dialog(ctltest::DialogClass());
  ASSERT_TRUE(plainParent.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 50}));
  ASSERT_TRUE(dialog.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 50}));
  ControlStandIn edit, editOnDialog;
  ASSERT_TRUE(edit.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}, &plainParent));
  ASSERT_TRUE(editOnDialog.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}, &dialog));
  // Columns 3, 4, 5 and 6 are read from the outside in, and each row shows where the band gives
  // way to the rings. For the hovered edit on a plain parent, columns 3 to 5 are band and 2004
  // starts at 6; on a dialog its face takes column 5, so the band ends at 4.
  const struct {
    CWnd* source;
    bool enabled, hover, focused;
    int at3, out, edge, inset1;
  } cases[] = {
      // No known parent background: no outer ring; the band starts where the rings end.
      {&edit, true, false, false, kBand, kBand, kComputed, COLOR_WINDOW},
      {&edit, true, true, false, kBand, kBand, kBand, 2004},
      {&edit, false, false, false, kBand, kBand, kBand, COLOR_WINDOW},
      // On a dialog the outer ring is its face, one pixel outside; the band lies beyond it.
      {&editOnDialog, true, false, false, kBand, COLOR_BTNFACE, kComputed, COLOR_WINDOW},
      {&editOnDialog, true, true, false, kBand, kBand, COLOR_BTNFACE, 2004},
  };
  for (const auto& c : cases) {
    // Each case gets a new probe, so the count of one background call belongs to that case alone.
    Probe<CExtPaintManagerOffice2003> pm;
    Canvas canvas(40, 20, kProbeBackground);
    FrameRequest r(c.source, RECT{5, 5, 35, 15}, true, c.hover, c.enabled, c.focused, false);
    pm.DrawControlFrame(*canvas.dc(), r);
    // The row's index in the table, used to name the failing case.
    const int i = static_cast<int>(&c - cases);
    EXPECT_EQ(pm.windowBackgrounds, 1) << i;
    EXPECT_EQ(IdAt(canvas, 3, 10), c.at3) << i;
    EXPECT_EQ(IdAt(canvas, 4, 10), c.out) << i;
    EXPECT_EQ(IdAt(canvas, 5, 10), c.edge) << i;
    EXPECT_EQ(IdAt(canvas, 6, 10), c.inset1) << i;
    EXPECT_EQ(IdAt(canvas, 20, 10), kUntouched) << i << ": the clip spared the inside";
  }
  // Without a window there is no band to repaint.
  Probe<CExtPaintManagerOffice2003> pm;
  // The same idle frame without a source window: column 4 stays untouched where the cases above
  // found either band or dialog face.
  Canvas canvas(40, 20, kProbeBackground);
  FrameRequest r(nullptr, RECT{5, 5, 35, 15}, true, false, true, false, false);
  pm.DrawControlFrame(*canvas.dc(), r);
  EXPECT_EQ(pm.windowBackgrounds, 0);
  EXPECT_EQ(IdAt(canvas, 4, 10), kUntouched);
}

TEST(ControlFrame, NativeEditPartsByState) {
  ControlStandIn edit;
  ASSERT_TRUE(edit.Make(L"EDIT", 0, 0, RECT{0, 0, 40, 20}));
  // The styled probe makes the native theme draw real visual-style parts, which have no probe
  // colours. The check therefore compares whole canvases instead of single ids.
  Probe<CExtPaintManagerNativeXP> pm(true);
  // Draws the expected part straight from the EDIT theme data, without the paint manager, as an
  // independent reference.
  DirectPart direct;
  ASSERT_TRUE(direct.Open(edit.m_hWnd, L"EDIT"));
  // The rows fix which state wins when several hold. Disabled (4) beats the rest, read-only (6)
  // beats focus and hover, and focus (5) beats hover (2).
  const struct {
    bool enabled, hover, focused, readOnly;
    int state;
  } cases[] = {{true, false, false, false, 1}, {true, true, false, false, 2}, {true, true, true, false, 5},
               {true, true, true, true, 6},    {false, true, true, true, 4}};
  for (const auto& c : cases) {
    Canvas drawn(40, 20, kProbeBackground), expected(40, 20, kProbeBackground);
    FrameRequest r(&edit, RECT{2, 2, 38, 18}, true, c.hover, c.enabled, c.focused, c.readOnly);
    pm.DrawControlFrame(*drawn.dc(), r);
    const RECT rc{2, 2, 38, 18};
    // Part, state and rectangle match the request above, and both canvases start from the same
    // background, so any differing pixel comes from the theme's choice of part or state.
    direct.Draw(expected, 1, c.state, rc);
    EXPECT_TRUE(SamePixels(drawn, expected)) << "state " << c.state;
  }
}

// ---- Combo borders ----

// Columns holding the probe colour, as [first, last]; {-1, -1} when none.
std::pair<int, int> ColumnsOf(const Canvas& canvas, int id) {
  // Goes through the canvas column by column and leaves a column at its first hit. first is set
  // once and last keeps moving, so the result is the outer span; columns in between need not hold
  // the colour.
  int first = -1, last = -1;
  for (int x = 0; x < canvas.width(); ++x)
    for (int y = 0; y < canvas.height(); ++y)
      if (ProbeIdAt(canvas, x, y) == id) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// On an 80 wide combo, a one pixel border and a 15 wide button put the button at columns 64 to 78,
// and 1 to 15 when mirrored. The arrow has to stay within those bounds.
TEST(ComboBorder, DropButtonSideFollowsTheReadingOrder) {
  for (int theme : {ThemeKindBase, ThemeKindXP, ThemeKindOffice2003, ThemeKindNativeXP}) {
    for (bool rtl : {false, true}) {
      auto pm = MakeProbe(theme);
      Canvas canvas(80, 22, kProbeBackground);
      ComboRequest r(nullptr, RECT{0, 0, 80, 22}, false, false, true, rtl);
      pm->DrawComboBoxBorder(*canvas.dc(), r);
      const auto [first, last] = ColumnsOf(canvas, COLOR_BTNTEXT);  // the arrow
      const std::string what = std::string(ThemeName(theme)) + (rtl ? " right to left" : "");
      // Stops the test when no arrow was drawn. Otherwise the -1 from ColumnsOf would satisfy the
      // upper bound checks below.
      ASSERT_GE(first, 0) << what;
      if (rtl) {
        EXPECT_GE(first, 1) << what;
        EXPECT_LT(last, 16) << what;
      } else {
        EXPECT_GE(first, 64) << what;
        EXPECT_LT(last, 79) << what;
      }
    }
  }
}

// Pushed gives the same rings as hovered in these rows. The embedded row differs from the hovered
// XP row in column 0 alone: the outer ring is left out and the 2004 frame stays.
TEST(ComboBorder, RingsByStateAndTheme) {
  // Rows at y 11: column 0 the outer ring, 1 the second ring or frame.
  const struct {
    int theme;
    bool hover, pushed, enabled, embedded;
    int outer, second;
  } cases[] = {
      {ThemeKindBase, false, false, true, false, 1000, kComputed},
      {ThemeKindBase, true, false, true, false, 1010, kComputed},
      {ThemeKindBase, false, true, true, false, 1010, kComputed},
      {ThemeKindBase, false, false, false, false, 1000, 1006},
      {ThemeKindXP, false, false, true, false, kComputed, 2001},
      {ThemeKindXP, true, false, true, false, 1000, 2004},
      {ThemeKindXP, false, true, true, false, 1000, 2004},
      {ThemeKindXP, false, false, false, false, 1000, 2001},
      {ThemeKindXP, true, false, true, true, kUntouched, 2004},
  };
  for (const auto& c : cases) {
    auto pm = MakeProbe(c.theme);
    Canvas canvas(80, 22, kProbeBackground);
    ComboRequest r(nullptr, RECT{0, 0, 80, 22}, c.hover, c.pushed, c.enabled, false);
    // Embedding is not a constructor argument here, so it has to be set on the request before
    // drawing. The constructor's last argument is the reading order.
    r.m_embedded = c.embedded;
    pm->DrawComboBoxBorder(*canvas.dc(), r);
    const int i = static_cast<int>(&c - cases);
    EXPECT_EQ(IdAt(canvas, 0, 11), c.outer) << i;
    EXPECT_EQ(IdAt(canvas, 1, 11), c.second) << i;
    EXPECT_EQ(IdAt(canvas, 20, 11), kUntouched) << i << ": the text area is the combo's own";
  }
}

TEST(ComboBorder, CallerColoursWinWhereTheyApply) {
  // Three distinct colours, none of them a probe colour, so the pixel tells which of the caller's
  // fields was used.
  const COLORREF idle = RGB(11, 12, 13), outer = RGB(21, 22, 23), hotOuter = RGB(31, 32, 33);
  for (bool hover : {false, true}) {
    Probe<CExtPaintManagerXP> pm;
    Canvas canvas(80, 22, kProbeBackground);
    // All three colours are set in both passes. Hovering swaps the outer colour for the hot one,
    // and column 1 ignores the idle colour and keeps the theme's 2004.
    ComboRequest r(nullptr, RECT{0, 0, 80, 22}, hover, false, true, false);
    r.m_clrIdleFrame = idle;
    r.m_clrOuterFrame = outer;
    r.m_clrHotOuterFrame = hotOuter;
    pm.DrawComboBoxBorder(*canvas.dc(), r);
    EXPECT_EQ(canvas.At(0, 11), hover ? hotOuter : outer);
    if (hover)
      EXPECT_EQ(ProbeIdAt(canvas, 1, 11), 2004);
    else
      EXPECT_EQ(canvas.At(1, 11), idle);
  }
}

TEST(ComboBorder, Office2003OwnLookAndItsFallBacks) {
  ControlStandIn combo(ctltest::ExtComboBoxBaseClass());
  ASSERT_TRUE(combo.Make(L"COMBOBOX", CBS_DROPDOWNLIST, 0, RECT{0, 0, 80, 22}));
  // Pins the colour depth so the outcome does not depend on the display the test runs on. It is
  // reset at the end of the test, so a check added in between must not return early.
  holder.m_facts.bitsPerPixel = 32;
  // Idle and hovered: the background rings inside, the text area spared.
  for (bool hover : {false, true}) {
    Probe<CExtPaintManagerOffice2003> pm;
    Canvas canvas(80, 22, kProbeBackground);
    ComboRequest r(&combo, RECT{0, 0, 80, 22}, hover, false, true, false);
    pm.DrawComboBoxBorder(*canvas.dc(), r);
    EXPECT_EQ(pm.windowBackgrounds, 1) << hover;
    // Hovering moves the band inwards: column 0 goes from a computed ring to band, and column 1
    // from the window colour to the 2004 frame.
    EXPECT_EQ(IdAt(canvas, 0, 11), hover ? kBand : kComputed) << hover;
    EXPECT_EQ(IdAt(canvas, 1, 11), hover ? 2004 : COLOR_WINDOW) << hover;
    EXPECT_EQ(IdAt(canvas, 20, 11), kUntouched) << hover;
  }
  // The window background declined: the XP drawing.
  {
    Probe<CExtPaintManagerOffice2003> pm;
    pm.paintWindowBackground = false;
    // An XP probe draws the same hovered combo as the reference, and the two canvases must agree
    // in every pixel.
    Probe<CExtPaintManagerXP> xp;
    Canvas drawn(80, 22, kProbeBackground), expected(80, 22, kProbeBackground);
    ComboRequest r(&combo, RECT{0, 0, 80, 22}, true, false, true, false);
    pm.DrawComboBoxBorder(*drawn.dc(), r);
    // A second request is built with the same values because the drawing takes it by non-const
    // reference and may alter the first.
    ComboRequest same(&combo, RECT{0, 0, 80, 22}, true, false, true, false);
    xp.DrawComboBoxBorder(*expected.dc(), same);
    EXPECT_TRUE(SamePixels(drawn, expected));
  }
  // Disabled: the XP drawing, then the band outside the inset rectangle repainted.
  {
    Probe<CExtPaintManagerOffice2003> pm;
    Canvas canvas(80, 22, kProbeBackground);
    ComboRequest r(&combo, RECT{0, 0, 80, 22}, false, false, false, false);
    pm.DrawComboBoxBorder(*canvas.dc(), r);
    // In the ring table a disabled XP combo has 1000 in column 0 and 2001 in column 1. Here the
    // first has become band and the second is kept, which shows that the repaint comes after the
    // XP drawing and stops at the inset.
    EXPECT_EQ(IdAt(canvas, 0, 11), kBand);
    EXPECT_EQ(IdAt(canvas, 1, 11), 2001);
  }
  holder.m_facts.bitsPerPixel.reset();
}

TEST(ComboBorder, NativePartsWithTheButtonCut) {
  ControlStandIn combo;
  ASSERT_TRUE(combo.Make(L"COMBOBOX", CBS_DROPDOWNLIST, 0, RECT{0, 0, 80, 22}));
  Probe<CExtPaintManagerNativeXP> pm(true);
  const int width = pm.MeasureDropButtonWidth(&combo, 0);
  // With visual styles the width follows the system metric scaled by DPI, not the fixed 15 of the
  // classic look, so the expected value is computed at run time.
  EXPECT_EQ(width, pm.ScaleByDpi(::GetSystemMetrics(SM_CXHTHUMB), 0));
  EXPECT_EQ(pm.MeasureDropButtonWidthAlt(&combo, 0), width) << "the twin answers the same";
  Canvas canvas(80, 22, kProbeBackground);
  ComboRequest r(&combo, RECT{0, 0, 80, 22}, false, false, true, false);
  pm.DrawComboBoxBorder(*canvas.dc(), r);
  EXPECT_EQ(IdAt(canvas, 20, 11), kUntouched) << "the text area is excluded";
  EXPECT_NE(IdAt(canvas, 0, 11), kUntouched);
  // The middle of the button at the right end. With a width of 17, for example, this is column 80
  // - 8 = 72.
  EXPECT_NE(IdAt(canvas, 80 - width / 2, 11), kUntouched) << "the drop button";
}

// ---- Text fields ----

FieldRequest Field(bool dropDown, bool enabled, bool hover = false, bool pushed = false) {
  FieldRequest r;
  r.m_rect = RECT{0, 0, 100, 22};
  // Both boxes keep a margin of 2 inside the 100 x 22 field. With a drop button the text ends at
  // 82 instead of 98, which leaves 16 columns for the button.
  r.m_textRect = dropDown ? RECT{2, 2, 82, 20} : RECT{2, 2, 98, 20};
  r.m_dropDown = dropDown;
  r.m_enabled = enabled;
  r.m_hover = hover;
  r.m_pushed = pushed;
  return r;
}

TEST(TextField, ClassicFieldsDrawThroughTheFrameAndComboSlots) {
  {
    Probe<CExtPaintManager> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(true, true, true);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    // Has to be an assertion, since the next line reads the first entry and an empty vector would
    // be indexed out of range.
    ASSERT_EQ(pm.combos.size(), 1u);
    EXPECT_TRUE(pm.combos[0]) << "drawn as an embedded combo";
    EXPECT_EQ(pm.frames, 0);
    EXPECT_EQ(IdAt(canvas, 40, 11), COLOR_WINDOW);
  }
  {
    Probe<CExtPaintManager> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(false, true);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    EXPECT_EQ(pm.frames, 1);
    EXPECT_TRUE(pm.combos.empty());
  }
  // Disabled without a drop button: a window-coloured ring inset by 1, the face inside.
  {
    Probe<CExtPaintManager> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(false, false);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    // A disabled field without a button does not go through DrawControlFrame, unlike the enabled
    // one above. Column 0 stays untouched because its ring starts at column 1.
    EXPECT_EQ(pm.frames, 0);
    EXPECT_EQ(IdAt(canvas, 0, 11), kUntouched);
    EXPECT_EQ(IdAt(canvas, 1, 11), COLOR_WINDOW);
    EXPECT_EQ(IdAt(canvas, 40, 11), COLOR_BTNFACE);
  }
}

// Every pixel of the drop-button area is the ring, the arrow or untouched: no face.
void ExpectArrowWithoutFace(const Canvas& canvas, int from, int arrowId, const char* what) {
  // Covers rows 2 to 19 and columns from the given start to 97. Arrow pixels are counted and
  // skipped first; whatever else turns up must be one of the listed ring or background ids.
  int arrow = 0;
  for (int y = 2; y < 20; ++y)
    for (int x = from; x < 98; ++x) {
      const int id = IdAt(canvas, x, y);
      if (id == arrowId) {
        ++arrow;
        continue;
      }
      EXPECT_TRUE(id == kUntouched || id == COLOR_WINDOW || id == COLOR_BTNFACE || id == 2012)
          << what << " at " << x << "," << y << ": " << ProbeName(canvas.At(x, y));
    }
  // Asks for more than three pixels, so that a few stray ones do not pass for an arrow.
  EXPECT_GT(arrow, 3) << what;
}

TEST(TextField, DisabledDropButtonShowsTheArrowWithoutAFace) {
  {
    Probe<CExtPaintManager> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(true, false);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    EXPECT_EQ(pm.buttons, 0);
    EXPECT_TRUE(pm.combos.empty());
    // The base theme draws its disabled arrow in COLOR_WINDOWTEXT, while XP below uses
    // COLOR_GRAYTEXT. That is why the helper takes the arrow's id as an argument.
    ExpectArrowWithoutFace(canvas, 84, COLOR_WINDOWTEXT, "base");
  }
  {
    Probe<CExtPaintManagerXP> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(true, false);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    EXPECT_EQ(pm.buttons, 0);
    // The text rectangle starts at 2, so growing the box by 1 puts its frame in column 1.
    EXPECT_EQ(IdAt(canvas, 1, 11), 2012) << "the box grown by 1, framed";
    ExpectArrowWithoutFace(canvas, 83, COLOR_GRAYTEXT, "XP");
  }
}

TEST(TextField, XpDropButtonByState) {
  // Hovered: a push button and a 2004 frame round the box grown by 1.
  {
    Probe<CExtPaintManagerXP> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(true, true, true);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    EXPECT_EQ(pm.buttons, 1);
    EXPECT_EQ(IdAt(canvas, 1, 11), 2004);
    EXPECT_EQ(IdAt(canvas, 97, 11), 2004);
  }
  // Idle: no frame, the button's inner area left alone but for the arrow.
  {
    Probe<CExtPaintManagerXP> pm;
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(true, true);
    pm.DrawTextFieldBox(*canvas.dc(), r);
    EXPECT_EQ(pm.buttons, 0);
    EXPECT_EQ(IdAt(canvas, 1, 11), kUntouched);
    EXPECT_EQ(IdAt(canvas, 2, 11), COLOR_WINDOW);
    // Row 4 lies near the top of the button, away from the arrow. Column 86 is inside the button
    // and stays untouched, while column 83 belongs to its window-coloured edge.
    EXPECT_EQ(IdAt(canvas, 86, 4), kUntouched);
    EXPECT_EQ(IdAt(canvas, 83, 4), COLOR_WINDOW);
  }
}

TEST(TextField, TextSitsFiveRightAndTwoDown) {
  for (int theme : {ThemeKindBase, ThemeKindXP}) {
    auto pm = MakeProbe(theme);
    Canvas canvas(100, 22, kProbeBackground);
    FieldRequest r = Field(false, true);
    r.m_text = L"Wide";
    // Left and top alignment keep the start of the text tied to the rectangle, independent of the
    // text's width.
    r.m_drawTextFlags = DT_SINGLELINE | DT_LEFT | DT_TOP;
    pm->DrawTextFieldBox(*canvas.dc(), r);
    const auto [first, last] = ColumnsOf(canvas, COLOR_WINDOWTEXT);
    // The text rectangle starts at 2 and the offset adds 5, giving 7. Up to 9 is accepted because
    // a glyph's ink can begin a little to the right of its origin.
    EXPECT_GE(first, 7) << ThemeName(theme);
    EXPECT_LE(first, 9) << ThemeName(theme);
    EXPECT_GT(last, first) << ThemeName(theme);
  }
}

// ---- Metrics ----

// Drawings that clip while they work hand the caller's clip region back: what the caller
// draws afterwards stays inside the region it had set.
TEST(ControlFrame, TheCallersClipRegionIsHandedBack) {
  ControlStandIn parent;
  ASSERT_TRUE(parent.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 50}));
  ControlStandIn edit;
  ASSERT_TRUE(edit.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}, &parent));
  // Each clip covers the left part of the canvas, and the outside point lies to the right of it
  // but within the area the drawing works on.
  const struct {
    const char* name;
    int width, height;
    RECT clip;
    POINT outside;
    // Each entry builds its own probe and checks that the path that clips was really taken;
    // otherwise an unchanged region would prove nothing.
    std::function<void(CDC&)> draw;
  } cases[] = {
      {"Office 2003 edit frame", 40, 20, RECT{0, 0, 20, 20}, POINT{30, 10},
       [&](CDC& dc) {
         Probe<CExtPaintManagerOffice2003> pm;
         FrameRequest r(&edit, RECT{5, 5, 35, 15}, true, true, true, false, false);
         pm.DrawControlFrame(dc, r);
         EXPECT_EQ(pm.windowBackgrounds, 1) << "the band is repainted under a clip";
       }},
      {"base text field with a drop button", 100, 22, RECT{0, 0, 50, 22}, POINT{90, 11},
       [](CDC& dc) {
         Probe<CExtPaintManager> pm;
         FieldRequest r = Field(true, true);
         pm.DrawTextFieldBox(dc, r);
         EXPECT_EQ(pm.combos.size(), 1u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(c.width, c.height, kProbeBackground);
    HDC hdc = canvas.dc()->GetSafeHdc();
    // SelectClipRgn works with a copy, so this handle stays with the test, which compares it
    // afterwards and deletes it.
    HRGN selected = ::CreateRectRgnIndirect(&c.clip);
    ::SelectClipRgn(hdc, selected);
    c.draw(*canvas.dc());
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn needs an existing region to fill and returns 1 when a clip region is set, 0 when
    // there is none. A drawing that cleared the clip instead of restoring it would give 0.
    ASSERT_EQ(::GetClipRgn(hdc, after), 1) << "a clip region is still selected";
    EXPECT_TRUE(::EqualRgn(after, selected));
    // The caller's own drawing afterwards.
    canvas.dc()->FillSolidRect(0, 0, c.width, c.height, kMarker);
    // Fails if either the theme's drawing or the fill above got past the clip. The check at (1, 1)
    // then shows that the fill did reach the inside.
    EXPECT_EQ(IdAt(canvas, c.outside.x, c.outside.y), kUntouched);
    EXPECT_EQ(IdAt(canvas, 1, 1), kBand);
    ::DeleteObject(after);
    ::DeleteObject(selected);
  }
}

TEST(ControlMetrics, DropButtonWidthInsetsAndFontHeight) {
  Probe<CExtPaintManager> base;
  Probe<CExtPaintManagerXP> xp;
  EXPECT_EQ(base.MeasureDropButtonWidth(nullptr, 0), 15);
  EXPECT_EQ(xp.MeasureDropButtonWidthAlt(nullptr, 0), 15);
  // Sets the horizontal DPI the themes see. 15 * 120 / 96 is 18.75, which MulDiv rounds to 19. The
  // reset below is needed before the unstyled native theme is expected to answer 15 again.
  holder.m_facts.dpiX = 120;
  EXPECT_EQ(base.MeasureDropButtonWidth(nullptr, 0), 19);  // MulDiv(15, 120, 96)
  EXPECT_EQ(base.MeasureDropButtonWidthAlt(nullptr, 0), 19);
  holder.m_facts.dpiX.reset();
  {
    Probe<CExtPaintManagerNativeXP> native(false);
    EXPECT_EQ(native.MeasureDropButtonWidth(nullptr, 0), 15);
  }

  RECT insets{};
  base.GetControlInsets(insets, nullptr, 0);
  EXPECT_EQ(insets.left, 0);
  EXPECT_EQ(insets.top, 3);
  EXPECT_EQ(insets.right, 3);
  EXPECT_EQ(insets.bottom, 3);
  Probe<CExtPaintManagerNativeXP> native(true);
  // The same RECT still holds the base theme's values of 3, so the 1s expected below show that the
  // call overwrote them.
  native.GetControlInsets(insets, nullptr, 0);
  EXPECT_EQ(insets.top, 1);
  EXPECT_EQ(insets.right, 1);

  HDC screen = ::GetDC(nullptr);
  // Measures the manager's normal font directly to get the expected height. The old font is kept
  // so it can be selected back before the screen DC is released.
  const HGDIOBJ old = ::SelectObject(screen, base.m_FontNormal.GetSafeHandle());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(screen, &tm);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  // The result is the font's height plus 2, and the flag makes no difference to it in the base
  // theme.
  EXPECT_EQ(base.MeasureNormalFontHeight(false), tm.tmHeight + 2);
  EXPECT_EQ(base.MeasureNormalFontHeight(true), tm.tmHeight + 2);
}

}  // namespace
