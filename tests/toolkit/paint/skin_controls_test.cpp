// The skins' control pieces: check and radio marks cut from their strips, edit frames in the
// skin's border colours, combo drop buttons from their strip, text fields at the base
// drop-button width, spin buttons and slider thumbs through the command-button face, and
// progress bars from their pictures; with the test skin module and without it (the fallbacks).
#include <gtest/gtest.h>

#include "canvas.h"
#include "control_sources.h"
#include "skin_test_support.h"
#include "toolkit/paint/pm_skins_probe.h"

namespace {

using namespace extpaint;
using ctltest::Canvas;
using ctltest::ColorText;
using ctltest::ControlStandIn;
using skintest::SkinCellColor;
using Skin = CExtPaintManagerOffice2007_Impl;
using CheckRequest = CExtPaintManager::CheckRadioPaintRequest;
using FrameRequest = CExtPaintManager::ControlFramePaintRequest;
using ComboRequest = CExtPaintManager::ComboFramePaintRequest;
using FieldRequest = CExtPaintManager::TextFieldPaintRequest;
using PushRequest = CExtPaintManager::PushButtonPaintRequest;
using ProgressRequest = CExtPaintManager::ProgressPaintRequest;
// The tests change its m_facts (dpi, system colours, bits per pixel) to steer the skins. A fact
// that a skin may take up when it is built is set before the skin is made.
auto& holder = g_PaintManagerHolder;

// Every canvas starts in this colour, so a pixel that still has it counts as not painted. It has
// to differ from the colours the tests expect to be drawn, or a painted pixel would pass for an
// untouched one.
constexpr COLORREF kBack = RGB(7, 7, 7);
constexpr COLORREF kMarker = RGB(1, 254, 3);  // the window background, when a theme asks for it

// A skin that paints inherited backgrounds, fills the window background with kMarker and
// records the push-button faces it is asked to draw.
struct Recorder {
  virtual ~Recorder() = default;
  std::vector<PushRequest> buttons;
};
// Theme is the concrete skin and Recorder a second, unrelated base, so that ButtonsOf can reach
// the list without knowing which Theme it is. The overrides see virtual calls; a qualified call
// such as pm->CExtPaintManagerXP::DrawUpDownButton skips an override of the function it names.
template <class Theme>
struct Recording : Theme, Recorder {
  bool WantsInheritedBackground(CObject*, LPARAM) override { return true; }
  bool DrawWindowBackground(bool, CDC& dc, CObject*, LPARAM) override {
    // Larger than any canvas used here, so the fill covers whatever the painter's clip region
    // leaves open. Where kMarker stops is therefore decided by the painter under test, not by this
    // rectangle.
    RECT all{-100, -100, 1000, 1000};
    dc.FillSolidRect(&all, kMarker);
    return true;
  }
  void DrawCommandButton(CDC& dc, PushRequest& r) override {
    // The request is copied before the theme draws. It is passed by non-const reference, so the
    // list holds what the caller asked for, whatever the theme does to it.
    buttons.push_back(r);
    Theme::DrawCommandButton(dc, r);
  }
};

// Any set without a case of its own becomes the 2010 black skin. A set added to kRecordedSets
// needs a case here as well, or its facts would be compared with the black skin's drawing.
std::unique_ptr<Skin> MakeRecording(int set) {
  switch (set) {
    case Skin2007R1: return std::make_unique<Recording<CExtPaintManagerOffice2007_R1>>();
    case Skin2007LunaBlue: return std::make_unique<Recording<CExtPaintManagerOffice2007_R2_LunaBlue>>();
    case Skin2007Obsidian: return std::make_unique<Recording<CExtPaintManagerOffice2007_R2_Obsidian>>();
    case Skin2010Blue: return std::make_unique<Recording<CExtPaintManagerOffice2010_R2_Blue>>();
    default: return std::make_unique<Recording<CExtPaintManagerOffice2010_R2_Black>>();
  }
}
// A cross cast from the skin base to the Recorder base. It throws std::bad_cast for a skin that
// did not come from MakeRecording. The reference stays valid as long as the skin lives, so a test
// can keep it and clear the list between draws.
std::vector<PushRequest>& ButtonsOf(Skin& pm) { return dynamic_cast<Recorder&>(pm).buttons; }

const int kRecordedSets[] = {Skin2007R1, Skin2007LunaBlue, Skin2007Obsidian, Skin2010Blue, Skin2010Black};

// Walks the size of a, so b must be at least as large. Two blank canvases compare equal too, which
// is why some tests first check that the common drawing is not Untouched.
bool SamePixels(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}
bool Untouched(const Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) != kBack) return false;
  return true;
}

class SkinControlsTest : public skintest::SkinFactsTest {};
class SkinControlsModuleTest : public SkinControlsTest {
 protected:
  // Built before the test body runs and held until the fixture goes, so skins made in the body
  // find their pictures. The tests assert Loaded() first.
  skintest::SkinModule module;
};

// ---- Check and radio marks ----

// Each check state to its strip cell: 4 x check value + appearance (normal, hovered, pressed,
// disabled), where the states run normal, pressed, hovered, disabled.
const struct {
  // The cell is not the state's own position, because pressed and hovered change places between
  // the two orders. A hovered checked mark is 4 x 1 + 1 = 5, a pressed indeterminate one 4 x 2 + 2
  // = 10.
  int state, cell;
} kMarkCells[] = {
    {CheckRequest::StateUnchecked, 0},           {CheckRequest::StateChecked, 4},
    {CheckRequest::StateIndeterminate, 8},       {CheckRequest::StateUncheckedPressed, 2},
    {CheckRequest::StateCheckedPressed, 6},      {CheckRequest::StateIndeterminatePressed, 10},
    {CheckRequest::StateUncheckedHover, 1},      {CheckRequest::StateCheckedHover, 5},
    {CheckRequest::StateIndeterminateHover, 9},  {CheckRequest::StateUncheckedDisabled, 3},
    {CheckRequest::StateCheckedDisabled, 7},     {CheckRequest::StateIndeterminateDisabled, 11},
};

// The mark of a check state drawn into (2, 2)-(15, 15) of a 20 x 20 canvas by the skin, or by the
// common implementation when `common`.
std::unique_ptr<Canvas> DrawMark(Skin& pm, CWnd& button, bool common, bool radio, int state) {
  auto canvas = std::make_unique<Canvas>(20, 20, kBack);
  CheckRequest r(&button, state, false, false, RECT{0, 0, 80, 20}, L"", false, false, true, false, 0, nullptr, false);
  // 13 x 13 pixels, the size of one strip cell, so the mark is drawn unstretched; its last pixel
  // is (14, 14).
  r.m_markRect = RECT{2, 2, 15, 15};
  // The qualified names bypass virtual dispatch: the common code runs on the same skin object with
  // the same request, so a difference between the two canvases comes from the skin's override.
  if (common)
    radio ? pm.CExtPaintManager::DrawRadioMark(*canvas->dc(), r) : pm.CExtPaintManager::DrawCheckBoxMark(*canvas->dc(), r);
  else
    radio ? pm.DrawRadioMark(*canvas->dc(), r) : pm.DrawCheckBoxMark(*canvas->dc(), r);
  return canvas;
}

// Every state of the table draws its own cell (below); a state outside it has none and draws the
// common mark.
TEST_F(SkinControlsModuleTest, EveryStateHasItsCellAndNoOtherStateHasOne) {
  // With no strips loaded every state would fall back to the common mark, and the comparisons
  // below would hold without testing the state check.
  ASSERT_TRUE(module.Loaded());
  ControlStandIn button;
  ASSERT_TRUE(button.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 80, 20}));
  auto pm = skintest::MakeSkin(Skin2010Blue);
  for (bool radio : {false, true}) {
    // One value just below the table, the first one past it and one far beyond, so that both ends
    // of the range check are covered.
    for (int state : {-1, static_cast<int>(CheckRequest::StateCount), 100}) {
      auto drawn = DrawMark(*pm, button, false, radio, state), common = DrawMark(*pm, button, true, radio, state);
      // Shows that the common mark left pixels; otherwise the comparison after it could be between
      // two blank canvases.
      EXPECT_FALSE(Untouched(*common)) << "radio " << radio << " state " << state;
      EXPECT_TRUE(SamePixels(*drawn, *common)) << "radio " << radio << " state " << state;
    }
  }
}

TEST_F(SkinControlsModuleTest, MarksAreTheCellsOfTheirStripsStretchedIntoTheMarkRectangle) {
  ASSERT_TRUE(module.Loaded());
  ControlStandIn button;
  ASSERT_TRUE(button.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 80, 20}));
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = skintest::MakeSkin(set);
    const skintest::PictureLayout* strip = skintest::FindPicture(SkinSetOf(set).checkMarks);
    ASSERT_NE(strip, nullptr);
    // The layout the cell numbers rest on: 13 x 13 cells, one for each check state. The size is
    // also the 13 that MarkSizeIsTheCellScaledByDpi scales.
    EXPECT_EQ(strip->cellCx, 13);
    EXPECT_EQ(strip->cellCy, 13);
    EXPECT_EQ(strip->cells, CheckRequest::StateCount);
    for (bool radio : {false, true}) {
      const UINT id = radio ? SkinSetOf(set).radioMarks : SkinSetOf(set).checkMarks;
      for (const auto& c : kMarkCells) {
        Canvas canvas(30, 30, kBack);
        CheckRequest r(&button, c.state, false, false, RECT{0, 0, 80, 20}, L"", false, false, true, false, 0, nullptr,
                       false);
        r.m_markRect = RECT{2, 3, 28, 29};  // twice the cell: stretched
        if (radio)
          pm->DrawRadioMark(*canvas.dc(), r);
        else
          pm->DrawCheckBoxMark(*canvas.dc(), r);
        // The centre colour identifies the cell, so a mark cut from the neighbouring cell or from
        // the other strip fails here.
        const COLORREF cell = SkinCellColor(id, c.cell, skintest::PartCentre);
        // A strip with magenta in its cells' first pixels shows it: marks are drawn as stored.
        const COLORREF first = skintest::FindPicture(id)->magenta ? RGB(255, 0, 255) : cell;
        // Right and bottom are exclusive, so the 26 x 26 mark runs from (2, 3) to (27, 28). These
        // two checks read its first and last pixels, the next two the columns just outside it.
        EXPECT_EQ(ColorText(canvas.At(2, 3)), ColorText(first)) << "radio " << radio << " state " << c.state;
        EXPECT_EQ(ColorText(canvas.At(27, 28)), ColorText(cell)) << "radio " << radio << " state " << c.state;
        EXPECT_EQ(canvas.At(1, 3), kBack);
        EXPECT_EQ(canvas.At(28, 28), kBack);
      }
    }
  }
}

TEST_F(SkinControlsModuleTest, MarkSizeIsTheCellScaledByDpi) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2010Silver);
  Canvas canvas(4, 4, kBack);
  CheckRequest r(nullptr, 0, false, false, RECT{0, 0, 80, 20}, L"", false, false, true, false, 0, nullptr, false);
  const struct {
    // 13 x 120 / 96 = 16.25 gives 16, and 13 x 144 / 96 = 19.5 gives 20. The last case tells
    // rounding from cutting off, which would give 19.
    int dpi, size;
  } cases[] = {{96, 13}, {120, 16}, {144, 20}};  // 13 x dpi / 96, rounded
  for (const auto& c : cases) {
    // Changed after the skin was made and again for each case, so the measuring has to follow the
    // current dpi and not a size kept from construction.
    holder.m_facts.dpiX = holder.m_facts.dpiY = c.dpi;
    SIZE box{}, round{};
    pm->MeasureCheckBoxMark(box, *canvas.dc(), r);
    pm->MeasureRadioMark(round, *canvas.dc(), r);
    EXPECT_EQ(box.cx, c.size) << c.dpi;
    EXPECT_EQ(box.cy, c.size) << c.dpi;
    EXPECT_EQ(round.cx, c.size) << c.dpi;
    EXPECT_EQ(round.cy, c.size) << c.dpi;
  }
}

// Without a strip, for a state beyond the table and under a monochrome face: the common mark.
TEST_F(SkinControlsModuleTest, MarksFallBackToTheCommonDrawing) {
  ASSERT_TRUE(module.Loaded());
  ControlStandIn button;
  ASSERT_TRUE(button.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 80, 20}));
  auto draw = [&](Skin& pm, bool common, bool radio, int state) { return DrawMark(pm, button, common, radio, state); };
  auto pm = skintest::MakeSkin(Skin2007LunaBlue);
  // Empties the radio strip and leaves the check box strip in place. The loop can then test two
  // causes of the fallback with one skin.
  SkinsProbe::RadioMarks(*pm).Empty();
  for (bool radio : {false, true}) {
    // The radio mark gets a state that has a cell, so only the emptied strip can cause the
    // fallback. The check box still has its strip, so there the cause is the state past the table.
    const int state = radio ? CheckRequest::StateChecked : CheckRequest::StateCount;
    auto drawn = draw(*pm, false, radio, state), common = draw(*pm, true, radio, state);
    EXPECT_FALSE(Untouched(*common)) << radio;
    EXPECT_TRUE(SamePixels(*drawn, *common)) << "radio " << radio;
  }
  // A pure white button face makes the skin monochrome; other tests here use black for the same
  // effect. It is set before the second skin is made.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  auto mono = skintest::MakeSkin(Skin2007R1);
  auto drawn = draw(*mono, false, false, CheckRequest::StateChecked);
  EXPECT_TRUE(SamePixels(*drawn, *draw(*mono, true, false, CheckRequest::StateChecked)));
  // Only lends its device context to the measuring calls; nothing is checked on its pixels.
  Canvas canvas(4, 4, kBack);
  CheckRequest r(&button, 0, false, false, RECT{0, 0, 80, 20}, L"", false, false, true, false, 0, nullptr, false);
  SIZE size{}, common{};
  mono->MeasureCheckBoxMark(size, *canvas.dc(), r);
  mono->CExtPaintManager::MeasureCheckBoxMark(common, *canvas.dc(), r);
  EXPECT_EQ(size.cx, common.cx);
  EXPECT_EQ(size.cy, common.cy);
}

// A strip that does not hold the whole cell of the state gives the common mark as well: drawn
// from it, the mark would come out cut, take rows of the cell above it, or be missing.
TEST_F(SkinControlsModuleTest, AStripWithoutTheWholeCellGivesTheCommonMark) {
  ASSERT_TRUE(module.Loaded());
  ControlStandIn button;
  ASSERT_TRUE(button.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 80, 20}));
  constexpr COLORREF kStrip = RGB(12, 200, 99);
  // The strip must reach the end of the state's cell. Checked is cell 4 and takes rows 4 x 13 = 52
  // to 64, so a height of 65 is just enough, while 58 cuts the cell and 40 ends above it. The
  // first strip has the full height of 12 x 13 = 156 and fails on its width alone.
  const struct {
    const char* what;
    SIZE strip;
    int state;  // its cell: 0 for unchecked, 4 (rows 52 to 64) for checked
    bool common;
  } cases[] = {
      {"narrower than the cells", {8, 156}, CheckRequest::StateUnchecked, true},
      {"ending inside the cell", {13, 58}, CheckRequest::StateChecked, true},
      {"ending above the cell", {13, 40}, CheckRequest::StateChecked, true},
      {"ending with the cell", {13, 65}, CheckRequest::StateChecked, false},
  };
  auto pm = skintest::MakeSkin(Skin2010Silver);
  for (const auto& c : cases) {
    for (bool radio : {false, true}) {
      // A reference to the strip inside the skin, so each case replaces the picture the next
      // DrawMark uses. The cases run from too small to just large enough on the same skin.
      CExtBitmap& strip = radio ? SkinsProbe::RadioMarks(*pm) : SkinsProbe::CheckBoxMarks(*pm);
      ASSERT_TRUE(strip.CreateSolid(kStrip, c.strip, 0xFF, false));
      auto drawn = DrawMark(*pm, button, false, radio, c.state);
      const std::string what = std::string(c.what) + (radio ? ", radio" : ", check box");
      if (c.common) {
        auto common = DrawMark(*pm, button, true, radio, c.state);
        EXPECT_TRUE(SamePixels(*drawn, *common)) << what;
      } else {
        // The strip has one plain colour, so finding it at both the first and the last pixel of
        // the mark shows that the whole mark rectangle was filled from the strip.
        EXPECT_EQ(ColorText(drawn->At(2, 2)), ColorText(kStrip)) << what;
        EXPECT_EQ(ColorText(drawn->At(14, 14)), ColorText(kStrip)) << what;
      }
    }
  }
}

// ---- Edit frames ----

// A 40 x 20 canvas, the frame on (5, 5)-(35, 15): row 10 at columns 5 (edge), 6 (inset 1) and
// 7 (inset 2).
TEST_F(SkinControlsTest, EditFrameRingsInTheSkinColours) {
  for (int set : kRecordedSets) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = MakeRecording(set);
    // The expected colours are asked of the skin itself, since window and face differ from one
    // skin to another.
    const COLORREF window = pm->LookupColor(COLOR_WINDOW, nullptr, 0),
                   face = pm->LookupColor(COLOR_BTNFACE, nullptr, 0);
    const COLORREF frame = SkinSetOf(set).controlFrame;
    EXPECT_EQ(SkinsProbe::ControlFrame(*pm), frame);
    // The requests have no source window. The outer ring is then left alone, kBack and not
    // kMarker, unless the edit is both hovered and focused. Disabled moves the colours inward:
    // window takes the place of the frame colour and face that of window.
    const struct {
      bool enabled, hover, focused;
      COLORREF edge, inset1, inset2;
    } cases[] = {
        {true, false, false, kBack, frame, window},
        {true, true, false, kBack, frame, window},
        {true, true, true, frame, frame, window},  // hovered and focused: the outer ring too
        {false, false, false, kBack, window, face},
    };
    for (const auto& c : cases) {
      Canvas canvas(40, 20, kBack);
      FrameRequest r(nullptr, RECT{5, 5, 35, 15}, true, c.hover, c.enabled, c.focused, false);
      pm->DrawControlFrame(*canvas.dc(), r);
      const std::string what = "enabled " + std::to_string(c.enabled) + " hover " + std::to_string(c.hover) +
                               " focused " + std::to_string(c.focused);
      EXPECT_EQ(ColorText(canvas.At(5, 10)), ColorText(c.edge)) << what;
      EXPECT_EQ(ColorText(canvas.At(6, 10)), ColorText(c.inset1)) << what;
      EXPECT_EQ(ColorText(canvas.At(7, 10)), ColorText(c.inset2)) << what;
      // The bottom right corner pixel of the frame belongs to the outer ring. The checks after it
      // show that nothing is drawn outside the rectangle and that the inside stays as it was: the
      // painter draws rings and does not fill.
      EXPECT_EQ(ColorText(canvas.At(34, 14)), ColorText(c.edge)) << what;
      EXPECT_EQ(canvas.At(4, 10), kBack) << what;
      EXPECT_EQ(canvas.At(20, 10), kBack) << what;
    }
  }
}

TEST_F(SkinControlsTest, EditFrameOuterRingFromTheParentOrTheWindowBackground) {
  ControlStandIn dialog(ctltest::DialogClass());
  ASSERT_TRUE(dialog.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 50}));
  ControlStandIn onDialog(ctltest::ExtEditClass()), alone(ctltest::ExtEditClass());
  ASSERT_TRUE(onDialog.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}, &dialog));
  ASSERT_TRUE(alone.Make(L"EDIT", 0, 0, RECT{5, 5, 35, 15}));
  // A colour found nowhere else in this test, so the ring at inset 2 can be traced to the edit's
  // own background and not to the skin's window colour.
  alone.background = RGB(200, 210, 220);
  auto pm = MakeRecording(Skin2007LunaBlue);
  // A dialog parent: its face on the edge.
  Canvas canvas(40, 20, kBack);
  FrameRequest a(&onDialog, RECT{5, 5, 35, 15}, true, false, true, false, false);
  pm->DrawControlFrame(*canvas.dc(), a);
  EXPECT_EQ(ColorText(canvas.At(5, 10)), ColorText(pm->LookupColor(COLOR_BTNFACE, nullptr, 0)));
  EXPECT_EQ(ColorText(canvas.At(6, 10)), ColorText(SkinsProbe::ControlFrame(*pm)));
  // No known parent: the band outside inset 1 shows the window background; the edit's own
  // colour makes the background ring.
  Canvas band(40, 20, kBack);
  FrameRequest b(&alone, RECT{5, 5, 35, 15}, true, false, true, false, false);
  pm->DrawControlFrame(*band.dc(), b);
  // The recording skin's fill covers the whole canvas, yet inset 1 has the frame colour and inset
  // 2 the edit's colour. So the window background has to be kept to the outer band or painted
  // before the two rings.
  EXPECT_EQ(band.At(5, 10), kMarker);
  EXPECT_EQ(ColorText(band.At(6, 10)), ColorText(SkinsProbe::ControlFrame(*pm)));
  EXPECT_EQ(band.At(7, 10), RGB(200, 210, 220));
}

TEST_F(SkinControlsTest, EditFramesOfPlainMenusAndMonochromeFacesKeepTheirBaseLooks) {
  ControlStandIn menu(ctltest::PopupMenuClass());
  ASSERT_TRUE(menu.Make(L"STATIC", 0, 0, RECT{0, 0, 40, 20}));
  auto pm = MakeRecording(Skin2010Blue);
  // The same flag is passed as hovered and as focused, which gives the idle look and the fully
  // active one.
  for (bool hover : {false, true}) {
    Canvas drawn(40, 20, kBack), office(40, 20, kBack);
    FrameRequest r(&menu, RECT{5, 5, 35, 15}, true, hover, true, hover, false);
    pm->DrawControlFrame(*drawn.dc(), r);
    pm->CExtPaintManagerOffice2003::DrawControlFrame(*office.dc(), r);
    EXPECT_TRUE(SamePixels(drawn, office)) << hover;
    // Equality with the Office 2003 drawing would prove little if that drawing used the skin's
    // border colour as well; this shows the two looks differ at inset 1.
    EXPECT_NE(ColorText(drawn.At(6, 10)), ColorText(SkinsProbe::ControlFrame(*pm))) << hover;
  }
  // A black button face counts as monochrome just as a white one does. The skin is made after the
  // change, and its frame is expected to be the XP one, two looks back from the skin's own.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  auto mono = MakeRecording(Skin2010Blue);
  Canvas drawn(40, 20, kBack), xp(40, 20, kBack);
  FrameRequest r(nullptr, RECT{5, 5, 35, 15}, true, false, true, false, false);
  mono->DrawControlFrame(*drawn.dc(), r);
  mono->CExtPaintManagerXP::DrawControlFrame(*xp.dc(), r);
  EXPECT_TRUE(SamePixels(drawn, xp));
}

// ---- Combo borders ----

// An 80 x 22 combo: the frame inset 1, the drop button the right 15 pixels of it (64-79, 1-21);
// its cell's left edge part at column 65, its centre part at (68, 6), away from the arrow.
TEST_F(SkinControlsModuleTest, ComboDropButtonIsTheStateCellAndTheFrameTakesTheStateColour) {
  ASSERT_TRUE(module.Loaded());
  ControlStandIn combo(ctltest::ExtComboBoxBaseClass());
  ASSERT_TRUE(combo.Make(L"COMBOBOX", CBS_DROPDOWNLIST, 0, RECT{0, 0, 80, 22}));
  // Holds the colour depth the skin sees at 32 bits while the combos are drawn; the reset at the
  // end of the test takes the value back.
  holder.m_facts.bitsPerPixel = 32;
  for (int set : kRecordedSets) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = MakeRecording(set);
    const UINT id = SkinSetOf(set).combo;
    const skintest::PictureLayout* strip = skintest::FindPicture(id);
    ASSERT_NE(strip, nullptr);
    // The skin cuts cells by its own metrics and margins, so they must agree with the layout of
    // the picture. If they did not, the colour checks below would read pixels of the wrong part.
    EXPECT_EQ(strip->cellCx, SkinsProbe::ComboMetrics(*pm)[0]);
    EXPECT_EQ(strip->cellCy, SkinsProbe::ComboMetrics(*pm)[1]);
    EXPECT_EQ(strip->margins.left, SkinsProbe::ComboMargins(*pm).left);
    const struct {
      bool hover, pushed;
      int state;
      int frameX;  // the idle ring lies one pixel further out
    } cases[] = {{false, false, Skin::ComboStateNormal, 0},
                 {true, false, Skin::ComboStateHover, 1},
                 {false, true, Skin::ComboStateDropped, 1}};
    for (const auto& c : cases) {
      // Right to left moves the button to the left side but does not mirror the cell: the cell's
      // left part is expected one pixel in from the button's left edge in both directions.
      for (bool rtl : {false, true}) {
        Canvas canvas(80, 22, kBack);
        ComboRequest r(&combo, RECT{0, 0, 80, 22}, c.hover, c.pushed, true, rtl);
        pm->DrawComboBoxBorder(*canvas.dc(), r);
        const std::string what = "state " + std::to_string(c.state) + " rtl " + std::to_string(rtl);
        // The button is 15 pixels wide inside the frame's inset of 1. It starts at 80 - 1 - 15 =
        // 64 on the right, or at 1 on the left.
        const int left = rtl ? 1 : 64;
        EXPECT_EQ(ColorText(canvas.At(left + 1, 15)), ColorText(SkinCellColor(id, c.state, skintest::PartLeft)))
            << what;
        EXPECT_EQ(ColorText(canvas.At(left + 4, 6)), ColorText(SkinCellColor(id, c.state, skintest::PartCentre)))
            << what;
        // The cell's corners in the key colour are drawn as stored.
        EXPECT_EQ(ColorText(canvas.At(left, 1)), ColorText(RGB(255, 0, 255))) << what;
        EXPECT_EQ(ColorText(canvas.At(left + 14, 1)), ColorText(RGB(255, 0, 255))) << what;
        // Mirrors the column of the ring in the 80-pixel combo. The hover ring at column 1 becomes
        // 79 - 1 = 78, the idle one at 0 becomes 79.
        const int frameX = rtl ? 79 - c.frameX : c.frameX;
        EXPECT_EQ(ColorText(canvas.At(frameX, 11)), ColorText(SkinsProbe::ComboBorder(*pm)[c.state])) << what;
        EXPECT_EQ(canvas.At(30, 11), kBack) << what << ": the text area is the combo's own";
        EXPECT_TRUE(ButtonsOf(*pm).empty()) << what << ": no push-button face under the picture";
      }
    }
    // The idle combo border and the edit frame share one colour in each of these skins.
    EXPECT_EQ(SkinsProbe::ComboBorder(*pm)[Skin::ComboStateNormal], SkinSetOf(set).controlFrame);
  }
  holder.m_facts.bitsPerPixel.reset();
}

TEST_F(SkinControlsModuleTest, ComboOutsideTheSkinLookDrawsAsOffice2003) {
  ASSERT_TRUE(module.Loaded());
  ControlStandIn combo(ctltest::ExtComboBoxBaseClass()), menu(ctltest::PopupMenuClass());
  ASSERT_TRUE(combo.Make(L"COMBOBOX", CBS_DROPDOWNLIST, 0, RECT{0, 0, 80, 22}));
  ASSERT_TRUE(menu.Make(L"STATIC", 0, 0, RECT{0, 0, 80, 22}));
  holder.m_facts.bitsPerPixel = 32;
  auto pm = MakeRecording(Skin2007R1);
  // Disabled, coloured by the caller, or in a menu without the skinned style.
  ComboRequest disabled(&combo, RECT{0, 0, 80, 22}, false, false, false, false);
  ComboRequest coloured(&combo, RECT{0, 0, 80, 22}, true, false, true, false);
  coloured.m_clrOuterFrame = RGB(9, 99, 199);
  ComboRequest inMenu(&menu, RECT{0, 0, 80, 22}, true, false, true, false);
  // Each request goes through the skin and then through the Office 2003 code on the same object.
  // The second and third are hovered and enabled, so only the caller's colour or the menu keeps
  // them from the skin's look.
  for (ComboRequest* r : {&disabled, &coloured, &inMenu}) {
    Canvas drawn(80, 22, kBack), office(80, 22, kBack);
    pm->DrawComboBoxBorder(*drawn.dc(), *r);
    pm->CExtPaintManagerOffice2003::DrawComboBoxBorder(*office.dc(), *r);
    EXPECT_TRUE(SamePixels(drawn, office));
    EXPECT_NE(ColorText(drawn.At(68, 6)), ColorText(SkinCellColor(SkinSetOf(Skin2007R1).combo, 0, skintest::PartCentre)));
  }
  holder.m_facts.bitsPerPixel.reset();
}

TEST_F(SkinControlsTest, ComboWithoutItsStripDrawsAsOffice2003) {
  ControlStandIn combo(ctltest::ExtComboBoxBaseClass());
  ASSERT_TRUE(combo.Make(L"COMBOBOX", CBS_DROPDOWNLIST, 0, RECT{0, 0, 80, 22}));
  holder.m_facts.bitsPerPixel = 32;
  auto pm = MakeRecording(Skin2010Black);
  for (bool hover : {false, true}) {
    Canvas drawn(80, 22, kBack), office(80, 22, kBack);
    // Each painter gets a request of its own, so nothing the first one writes into it can reach
    // the second.
    ComboRequest r(&combo, RECT{0, 0, 80, 22}, hover, false, true, false);
    pm->DrawComboBoxBorder(*drawn.dc(), r);
    ComboRequest same(&combo, RECT{0, 0, 80, 22}, hover, false, true, false);
    pm->CExtPaintManagerOffice2003::DrawComboBoxBorder(*office.dc(), same);
    EXPECT_TRUE(SamePixels(drawn, office)) << hover;
    // The button face arrives through the virtual DrawCommandButton here, while the picture path
    // in the test with the module records none. The list tells the two paths apart even where the
    // pixels might not.
    EXPECT_FALSE(ButtonsOf(*pm).empty()) << "the push-button face";
  }
  holder.m_facts.bitsPerPixel.reset();
}

// ---- Text fields ----

TEST_F(SkinControlsTest, TextFieldDropButtonKeepsTheBaseWidth) {
  auto pm = MakeRecording(Skin2007Obsidian);
  // Makes the skin's own drop-button width differ from the base width of 15, so the column checks
  // below can tell which of the two the text field used.
  SkinsProbe::ComboMetrics(*pm)[0] = 21;  // the skin's own combo drop button is wider
  ASSERT_EQ(pm->MeasureDropButtonWidth(nullptr, 0), 21);
  Canvas canvas(100, 30, kBack);
  FieldRequest r;
  r.m_rect = RECT{4, 4, 80, 21};
  // The text ends at 60 and the base button adds 15, which gives 75; grown by 1 the box covers
  // columns 4 to 75. With the skin's 21 pixels its right edge would lie at column 81 instead.
  r.m_textRect = RECT{5, 5, 60, 20};
  r.m_dropDown = r.m_hover = r.m_enabled = 1;
  pm->DrawTextFieldBox(*canvas.dc(), r);
  // Hovered: the box (text and a 15-pixel button, grown by 1) framed in colour id 2004.
  EXPECT_EQ(ColorText(canvas.At(75, 12)), ColorText(pm->LookupColor(2004, nullptr, 0)));
  EXPECT_EQ(ColorText(canvas.At(4, 12)), ColorText(pm->LookupColor(2004, nullptr, 0)));
  EXPECT_EQ(canvas.At(80, 12), kBack);
  auto& buttons = ButtonsOf(*pm);
  EXPECT_TRUE(buttons.empty()) << "the XP push button, not the theme's";
}

// ---- Spin buttons and slider thumbs ----

TEST_F(SkinControlsTest, SpinButtonsAndSliderThumbsAreTransparentCommandButtonFaces) {
  ControlStandIn spin;
  ASSERT_TRUE(spin.Make(L"STATIC", 0, 0, RECT{0, 0, 20, 20}));
  auto pm = MakeRecording(Skin2010Blue);
  auto& buttons = ButtonsOf(*pm);
  const RECT rc{2, 2, 18, 18};
  // The first five values are passed in, the last two are what the recorded request must hold.
  // Being disabled overrides pushed and hover but leaves flat and drawBorder as given.
  const struct {
    bool enabled, flat, drawBorder, pushed, hover;
    bool wantPushed, wantHover;
  } cases[] = {
      {true, false, true, true, true, true, true},
      {true, true, false, false, true, false, true},
      {false, false, true, true, true, false, false},  // disabled: neither pushed nor hovered
  };
  for (const auto& c : cases) {
    // ButtonsOf returned a reference to the skin's list, which grows with each draw. Clearing it
    // lets every case expect exactly one face.
    buttons.clear();
    Canvas canvas(20, 20, kBack);
    pm->DrawUpDownButton(*canvas.dc(), rc, true, false, c.enabled, c.flat, c.drawBorder, c.pushed, c.hover, false,
                         &spin, 5);
    // Must stop the test on failure, because the next line takes the first element.
    ASSERT_EQ(buttons.size(), 1u);
    const PushRequest& b = buttons[0];
    EXPECT_TRUE(b.m_transparentBackground);
    EXPECT_EQ(b.m_source, &spin);
    // The caller passes 5, so a zero here shows that the value was not handed on to the face.
    EXPECT_EQ(b.m_lParam, 0) << "a default request: the caller's value goes to the arrow only";
    EXPECT_TRUE(::EqualRect(&b.m_rect, &rc));
    EXPECT_EQ(bool(b.m_flat), c.flat);
    EXPECT_EQ(bool(b.m_drawBorder), c.drawBorder);
    EXPECT_EQ(bool(b.m_enabled), c.enabled);
    EXPECT_EQ(bool(b.m_pushed), c.wantPushed);
    EXPECT_EQ(bool(b.m_hover), c.wantHover);
    // The arrow over the face.
    Canvas arrow(20, 20, kBack);
    // Draws the arrow alone, with the pushed and hover flags in effect after the disabled rule.
    // Each pixel it leaves must look the same on the finished button, which holds only if the
    // arrow is drawn over the face. Pixels the arrow does not touch belong to the face and are not
    // compared.
    pm->DrawArrowGlyph(*arrow.dc(), rc, true, false, c.enabled, c.wantPushed, c.wantHover, false, &spin, 5);
    int arrowPixels = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (arrow.At(x, y) != kBack) {
          ++arrowPixels;
          EXPECT_EQ(canvas.At(x, y), arrow.At(x, y)) << x << "," << y;
        }
    // Without a single arrow pixel the loop above would have compared nothing.
    EXPECT_GT(arrowPixels, 0);
  }
  // Slider thumbs: the same face with the thumb's flags; nothing when not visible.
  buttons.clear();
  Canvas canvas(30, 30, kBack);
  EXPECT_TRUE(pm->DrawSliderKnob(*canvas.dc(), RECT{5, 5, 15, 25}, false, true, true, true, false, true, true, &spin, 9));
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_TRUE(buttons[0].m_transparentBackground);
  EXPECT_EQ(buttons[0].m_lParam, 0);
  EXPECT_FALSE(buttons[0].m_horizontal);
  EXPECT_TRUE(buttons[0].m_hover);
  EXPECT_FALSE(buttons[0].m_flat);
  // Leaves only the pixels (0, 0) to (1, 1) open, wholly outside a thumb that starts at (5, 5).
  // The clip stays on the device context, so it has to come after the visible thumb has been
  // drawn.
  canvas.dc()->IntersectClipRect(0, 0, 2, 2);
  EXPECT_FALSE(pm->DrawSliderKnob(*canvas.dc(), RECT{5, 5, 15, 25}, true, false, false, true, false, false, false, nullptr, 0));
  // The list was not cleared after the first thumb, so a count of one means that the hidden thumb
  // asked for no face.
  EXPECT_EQ(buttons.size(), 1u);
  // A monochrome face: the XP spin, no command-button face.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  auto mono = MakeRecording(Skin2010Blue);
  Canvas drawn(20, 20, kBack), xp(20, 20, kBack);
  mono->DrawUpDownButton(*drawn.dc(), rc, false, true, true, false, true, false, true, false, nullptr, 0);
  mono->CExtPaintManagerXP::DrawUpDownButton(*xp.dc(), rc, false, true, true, false, true, false, true, false, nullptr, 0);
  EXPECT_TRUE(SamePixels(drawn, xp));
  // Both calls ran on this skin, its own and the qualified XP one, and neither went through the
  // virtual DrawCommandButton.
  EXPECT_TRUE(ButtonsOf(*mono).empty());
}

// ---- Progress bars ----

ProgressRequest Progress(const RECT& rc, int position, int range, bool horizontal = true) {
  // Sets the fields that place and fill the bar. The frame and marquee fields keep the request's
  // defaults, and the tests that need them set them afterwards.
  ProgressRequest r;
  r.m_rect = rc;
  r.m_position = position;
  r.m_range = range;
  r.m_horizontal = horizontal;
  return r;
}

// A 100 x 12 bar: the background cell everywhere, the bar picture over the filled part, which
// reaches one pixel (the bar inset) beyond its share, but never past the track.
TEST_F(SkinControlsModuleTest, ProgressFillsFromItsPictures) {
  ASSERT_TRUE(module.Loaded());
  using skintest::PartCentre;
  using skintest::PartLeft;
  using skintest::PartRight;
  // In the first picture cell 1 is the track's background and cell 0 the frame around it; the
  // second picture is the bar.
  const COLORREF back = SkinCellColor(29515, 1, PartCentre), frameEdge = SkinCellColor(29515, 0, PartLeft);
  const COLORREF bar = SkinCellColor(29516, 0, PartCentre), barEnd = SkinCellColor(29516, 0, PartRight);
  auto pm = skintest::MakeSkin(Skin2007Silver);
  EXPECT_EQ(SkinsProbe::ProgressBarInset(*pm), 1);
  const RECT h{0, 0, 100, 12};
  // Half of 100 is 50 pixels, plus the inset of 1 makes 51: column 50 is the bar's end and column
  // 51 background again. A full bar of 90 would reach 91 and is held at 90. A quarter of the
  // vertical 100 gives 26 rows from the bottom, 74 to 99, so row 90 is bar and row 50 background.
  const struct {
    const char* what;
    ProgressRequest request;
    bool frame;
    int x, y;
    COLORREF expected;
  } cases[] = {
      {"half: bar", Progress(h, 50, 100), false, 25, 6, bar},
      {"half: its end one past the share", Progress(h, 50, 100), false, 50, 6, barEnd},
      {"half: background after it", Progress(h, 50, 100), false, 51, 6, back},
      {"position 0: background only", Progress(h, 0, 100), false, 20, 6, back},
      {"range 0: background only", Progress(h, 5, 0), false, 50, 6, back},
      {"beyond the range: held full", Progress(h, 500, 100), false, 99, 6, barEnd},
      {"full: its end at the track's end", Progress(RECT{0, 0, 90, 12}, 100, 100), false, 89, 6, barEnd},
      {"full: nothing past the track", Progress(RECT{0, 0, 90, 12}, 100, 100), false, 90, 6, kBack},
      {"negative: background only", Progress(h, -20, 100), false, 20, 6, back},
      {"frame on the edge", Progress(h, 100, 100), true, 0, 6, frameEdge},
      {"frame: the bar inside it", Progress(h, 100, 100), true, 50, 6, bar},
      {"vertical: filled from the bottom", Progress(RECT{0, 0, 12, 100}, 25, 100, false), false, 6, 90, bar},
      {"vertical: background above", Progress(RECT{0, 0, 12, 100}, 25, 100, false), false, 6, 50, back},
  };
  for (const auto& c : cases) {
    // Square, so that both the horizontal and the vertical tracks of the table fit on it.
    Canvas canvas(100, 100, kBack);
    ProgressRequest r = c.request;
    r.m_drawFrame = c.frame;
    EXPECT_TRUE(pm->DrawProgressIndicator(*canvas.dc(), r)) << c.what;
    EXPECT_EQ(ColorText(canvas.At(c.x, c.y)), ColorText(c.expected)) << c.what;
  }
  // Marquee: a quarter-length block, at the start for position 0 and at the end for the range.
  for (int position : {0, 100}) {
    Canvas canvas(100, 12, kBack);
    ProgressRequest r = Progress(h, position, 100);
    r.m_marquee = 1;
    // The block is 100 x 1 / 4 = 25 pixels long. Columns 12 and 87 lie near the middle of the
    // first and the last quarter, and column 50 lies in neither, so it stays background at both
    // ends of the run.
    r.m_marqueeNumerator = 1;
    r.m_marqueeDenominator = 4;
    ASSERT_TRUE(pm->DrawProgressIndicator(*canvas.dc(), r));
    EXPECT_EQ(ColorText(canvas.At(position == 0 ? 12 : 87, 6)), ColorText(bar)) << position;
    EXPECT_EQ(ColorText(canvas.At(position == 0 ? 87 : 12, 6)), ColorText(back)) << position;
    EXPECT_EQ(ColorText(canvas.At(50, 6)), ColorText(back)) << position;
  }
  // A share below one pixel still shows the inset's width of bar.
  Canvas tiny(100, 12, kBack), none(100, 12, kBack);
  // 1 of 1000 on a track of 100 is a tenth of a pixel, which leaves no whole pixel of share; the
  // inset alone gives one column of bar.
  ProgressRequest small = Progress(h, 1, 1000), empty = Progress(h, 0, 1000);
  ASSERT_TRUE(pm->DrawProgressIndicator(*tiny.dc(), small));
  ASSERT_TRUE(pm->DrawProgressIndicator(*none.dc(), empty));
  // Compared with the empty bar and not with a bar colour, since a bar picture squeezed into a
  // single column may show any of its parts.
  EXPECT_NE(tiny.At(0, 6), none.At(0, 6));
  EXPECT_EQ(tiny.At(50, 6), none.At(50, 6));
  Canvas canvas(100, 12, kBack);
  // An ordinary bar at this position would reach column 50. Background there shows that a marquee
  // without a usable block length does not turn back into a plain bar.
  ProgressRequest zero = Progress(h, 50, 100);
  zero.m_marquee = 1;
  zero.m_marqueeNumerator = 1;
  ASSERT_TRUE(pm->DrawProgressIndicator(*canvas.dc(), zero));
  EXPECT_EQ(ColorText(canvas.At(50, 6)), ColorText(back)) << "a zero denominator: background only";
}

TEST_F(SkinControlsTest, ProgressLeavesTheBarToTheControlWithoutPictures) {
  auto pm = skintest::MakeSkin(Skin2010R1);
  Canvas canvas(100, 12, kBack);
  ProgressRequest r = Progress(RECT{0, 0, 100, 12}, 50, 100);
  // False tells the control that it has to draw the bar itself, so the canvas must also be left
  // without a pixel changed.
  EXPECT_FALSE(pm->DrawProgressIndicator(*canvas.dc(), r));
  EXPECT_TRUE(Untouched(canvas));
}

TEST_F(SkinControlsModuleTest, ProgressLeavesTheBarToTheControlUnderAMonochromeFaceOrWhenEmpty) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2007R1);
  Canvas canvas(100, 12, kBack);
  // Left equals right, so the track has no width. This case comes before the face turns white,
  // because after that the monochrome rule alone would give false.
  ProgressRequest empty = Progress(RECT{10, 5, 10, 12}, 50, 100);
  EXPECT_FALSE(pm->DrawProgressIndicator(*canvas.dc(), empty));
  // The skin already exists at this point, so the call has to respond to the face as it is when
  // the bar is drawn.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  ProgressRequest r = Progress(RECT{0, 0, 100, 12}, 50, 100);
  EXPECT_FALSE(pm->DrawProgressIndicator(*canvas.dc(), r));
  // Covers both refused calls, since they were given the same canvas.
  EXPECT_TRUE(Untouched(canvas));
}

}  // namespace
