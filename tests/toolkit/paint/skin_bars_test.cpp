// The skins' bar captions and dividers, window faces, dock areas, dock markers and frame-region
// corners: the skin's colours and pictures where it has them, the Office 2003 look otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "skin_test_support.h"
#include "toolkit/paint/pm_skins_probe.h"
#include "toolkit/paint/pm_bar_paint.h"

namespace {

using namespace extpaint;
using bartest::StandIn;
using ctltest::Canvas;
using ctltest::ColorText;
using skintest::SkinCellColor;
using Skin = CExtPaintManagerOffice2007_Impl;
using Caption = CExtPaintManager::BarCaptionPaintRequest;
auto& holder = g_PaintManagerHolder;

constexpr COLORREF kBack = RGB(7, 7, 7);

bool SamePixels(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// Gradients end within a band's rounding of their colours.
bool Close(COLORREF a, COLORREF b, int tolerance = 6) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

bool AnyPixel(const Canvas& canvas, const RECT& rc, COLORREF color) {
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (canvas.At(x, y) == color) return true;
  return false;
}

// A skin with its colour map built, as the holder builds it on installing.
std::unique_ptr<Skin> Make(int set) {
  auto pm = skintest::MakeSkin(set);
  pm->BuildColorIdMap();
  return pm;
}

void Monochrome() { holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255); }

class SkinBarsTest : public skintest::SkinFactsTest {};
class SkinBarsModuleTest : public SkinBarsTest {
 protected:
  skintest::SkinModule module;
};

// ---- Bar captions ----

// A caption strip 120 x 20 of a resizable bar (upright: 20 x 120 along a horizontally docked
// bar's leading edge).
Caption Strip(CWnd* window, bool active, bool floating, bool resizable, bool vertical = false,
              LPCWSTR text = L"WWWWWW") {
  const RECT rc = vertical ? RECT{0, 0, 20, 120} : RECT{0, 0, 120, 20};
  const RECT tr = vertical ? RECT{0, 4, 20, 116} : RECT{4, 0, 116, 20};
  return Caption(window, rc, tr, active, floating, vertical, resizable, text, false);
}

TEST_F(SkinBarsTest, CaptionStripsInTheSkinsCaptionColours) {
  StandIn bar(bartest::ControlBarClass()), mini(bartest::MiniFrameClass());
  ASSERT_TRUE(bar.Make(nullptr, RECT{0, 0, 200, 140}));
  ASSERT_TRUE(mini.Make(nullptr, RECT{0, 0, 200, 140}));
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = Make(set);
    const COLORREF from = pm->LookupColor(3025, &bar, 0), to = pm->LookupColor(3026, &bar, 0);
    // Active: across the strip from 3025 (bottom, or left of an upright strip) to 3026.
    for (CWnd* window : {static_cast<CWnd*>(&bar), static_cast<CWnd*>(&mini)}) {
      Canvas canvas(140, 140, kBack);
      Caption r = Strip(window, true, window == &mini, true);
      pm->DrawBarCaption(*canvas.dc(), r);
      EXPECT_TRUE(Close(canvas.At(60, 19), from)) << ColorText(canvas.At(60, 19));
      EXPECT_TRUE(Close(canvas.At(60, 0), to)) << ColorText(canvas.At(60, 0));
      EXPECT_TRUE(Close(canvas.At(0, 10), canvas.At(119, 10), 0)) << "the gradient runs across the strip";
      EXPECT_TRUE(AnyPixel(canvas, r.m_textRect, d.captionText[0]));
    }
    Canvas upright(140, 140, kBack);
    Caption v = Strip(&bar, true, false, true, true);
    pm->DrawBarCaption(*upright.dc(), v);
    EXPECT_TRUE(Close(upright.At(0, 60), from)) << ColorText(upright.At(0, 60));
    EXPECT_TRUE(Close(upright.At(19, 60), to)) << ColorText(upright.At(19, 60));
    // Inactive: the skin's bar gradient, text in the second caption colour.
    Canvas inactive(140, 140, kBack), gradient(140, 140, kBack);
    Caption blank = Strip(&bar, false, false, true, false, L"");
    pm->DrawBarCaption(*inactive.dc(), blank);
    pm->DrawGradientRect({.m_dc = gradient.dc(), .m_rc = RECT{0, 0, 120, 20}, .m_source = &bar});
    EXPECT_TRUE(SamePixels(inactive, gradient));
    Caption texted = Strip(&bar, false, false, true);
    pm->DrawBarCaption(*inactive.dc(), texted);
    EXPECT_TRUE(AnyPixel(inactive, texted.m_textRect, d.captionText[1]));
    // A floating fixed bar: the floating-caption colour, text in the third caption colour.
    Canvas fixed(140, 140, kBack);
    Caption f = Strip(&mini, true, true, false);
    pm->DrawBarCaption(*fixed.dc(), f);
    EXPECT_EQ(ColorText(fixed.At(1, 1)), ColorText(d.captionFill));
    EXPECT_EQ(ColorText(fixed.At(118, 18)), ColorText(d.captionFill));
    EXPECT_TRUE(AnyPixel(fixed, f.m_textRect, d.captionText[2]));
  }
}

CRuntimeClass* DynamicBarClass() {
  static CRuntimeClass rc = {"CExtDynamicControlBar", static_cast<int>(sizeof(StandIn)), 0xFFFF, nullptr,
                             &bartest::ControlBarClass, nullptr};
  return &rc;
}

// A mini frame holding a fixed or a dynamic bar captions it as a floating fixed bar, even
// when the caption request says resizable; one holding a resizable bar keeps the gradient.
TEST_F(SkinBarsTest, MiniFramesOfFixedAndDynamicBars) {
  struct MiniFrame : StandIn {
    MiniFrame() : StandIn(bartest::MiniFrameClass()) {}
    CObject* PaintQueryFrameBar() override { return bar; }
    CObject* bar = nullptr;
  } mini;
  ASSERT_TRUE(mini.Make(nullptr, RECT{0, 0, 200, 140}));
  StandIn fixedBar(bartest::ToolBarClass()), dynamicBar(DynamicBarClass()), resizableBar(bartest::ControlBarClass());
  fixedBar.fixedMode = true;
  auto pm = Make(Skin2010Silver);
  const COLORREF fill = SkinSetOf(Skin2010Silver).captionFill;
  const struct {
    CObject* bar;
    bool floatingColour;
  } cases[] = {{&fixedBar, true}, {&dynamicBar, true}, {&resizableBar, false}, {nullptr, false}};
  for (const auto& c : cases) {
    mini.bar = c.bar;
    Canvas canvas(140, 40, kBack);
    Caption r = Strip(&mini, true, true, true);
    pm->DrawBarCaption(*canvas.dc(), r);
    const std::string what = c.bar ? c.bar->GetRuntimeClass()->m_lpszClassName : "no bar";
    EXPECT_EQ(canvas.At(1, 1) == fill && canvas.At(1, 18) == fill, c.floatingColour) << what;
    EXPECT_EQ(AnyPixel(canvas, r.m_textRect, SkinSetOf(Skin2010Silver).captionText[2]), c.floatingColour) << what;
  }
}

TEST_F(SkinBarsTest, CaptionsWithTheirOwnColoursOrAlreadyFilled) {
  StandIn bar(bartest::ControlBarClass());
  bar.Make(nullptr, RECT{0, 0, 200, 140});
  auto pm = Make(Skin2007LunaBlue);
  Canvas canvas(140, 40, kBack);
  Caption r = Strip(&bar, true, false, true);
  r.m_customColors = true;
  r.m_clrBack = RGB(10, 200, 30);
  r.m_clrText = RGB(250, 2, 3);
  pm->DrawBarCaption(*canvas.dc(), r);
  EXPECT_EQ(canvas.At(1, 1), RGB(10, 200, 30));
  EXPECT_TRUE(AnyPixel(canvas, r.m_textRect, RGB(250, 2, 3)));
  // m_noFill: the background stays, the text is drawn.
  Canvas kept(140, 40, kBack);
  Caption n = Strip(&bar, true, false, true);
  n.m_noFill = true;
  pm->DrawBarCaption(*kept.dc(), n);
  EXPECT_EQ(kept.At(1, 1), kBack);
  EXPECT_TRUE(AnyPixel(kept, n.m_textRect, SkinSetOf(Skin2007LunaBlue).captionText[0]));
}

// Grippers, windows that are neither bars nor mini frames, and a monochrome face draw exactly
// as Office 2003.
TEST_F(SkinBarsTest, GrippersOtherWindowsAndMonochromeFacesAsOffice2003) {
  StandIn frame(bartest::FrameClass()), dock(bartest::DockOuterBarClass()), tool(bartest::ToolBarClass());
  StandIn plain, bar(bartest::ControlBarClass());
  frame.Make(nullptr, RECT{0, 0, 300, 200});
  dock.Make(&frame, RECT{0, 0, 300, 30}, 0xE81B);
  tool.Make(&dock, RECT{2, 2, 162, 28}, 0, RECT{10, 0, 0, 0});
  tool.DockIn(&dock, true);
  tool.gripper = tool.fixedMode = true;
  plain.Make(nullptr, RECT{0, 0, 200, 140});
  bar.Make(nullptr, RECT{0, 0, 200, 140});
  auto check = [](Skin& pm, Caption request, const char* what) {
    Canvas drawn(170, 40, kBack), office(170, 40, kBack);
    Caption copy = request;
    pm.DrawBarCaption(*drawn.dc(), request);
    pm.CExtPaintManagerOffice2003::DrawBarCaption(*office.dc(), copy);
    EXPECT_TRUE(SamePixels(drawn, office)) << what;
  };
  for (int set : {Skin2007R1, Skin2010Black}) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = Make(set);
    check(*pm, Caption(&tool, RECT{0, 0, 10, 26}, RECT{0, 0, 10, 26}, false, false, true, false, L"", false),
          "gripper");
    check(*pm, Strip(&plain, true, false, true), "a plain window");
  }
  Monochrome();
  auto mono = Make(Skin2007Obsidian);
  check(*mono, Strip(&bar, true, false, true), "monochrome active");
  check(*mono, Strip(&bar, false, false, true), "monochrome inactive");
}

// ---- Dividers ----

TEST_F(SkinBarsTest, ToolBarDividersOnePixelLongerAtEachEnd) {
  StandIn tool(bartest::ToolBarClass()), status(bartest::StatusBarClass()), other;
  auto pm = Make(Skin2010Blue);
  const COLORREF dark = pm->LookupColor(3011, &tool, 0), light = pm->LookupColor(3010, &tool, 0);
  const COLORREF face = pm->LookupColor(1000, &tool, 0);
  // Upright in 6 x 30: the etched pair in columns 2 and 3 from row 1 to row 28.
  Canvas up(6, 30, kBack);
  pm->DrawDividerLine(*up.dc(), RECT{0, 0, 6, 30}, true, false, &tool, 0);
  EXPECT_EQ(ColorText(up.At(2, 0)), ColorText(face));
  EXPECT_EQ(ColorText(up.At(2, 1)), ColorText(dark));
  EXPECT_EQ(ColorText(up.At(3, 28)), ColorText(light));
  EXPECT_EQ(ColorText(up.At(3, 29)), ColorText(face));
  // Across in 40 x 6: rows 2 and 3 from column 2 to column 37.
  Canvas across(40, 6, kBack);
  pm->DrawDividerLine(*across.dc(), RECT{0, 0, 40, 6}, false, true, &tool, 0);
  EXPECT_EQ(across.At(1, 2), kBack);
  EXPECT_EQ(ColorText(across.At(2, 2)), ColorText(dark));
  EXPECT_EQ(ColorText(across.At(37, 3)), ColorText(light));
  EXPECT_EQ(across.At(38, 3), kBack);
  // Status bars (never shortened), other sources, palette screens and monochrome faces: Office
  // 2003's line.
  auto same = [&](Skin& skin, CObject* source, const char* what) {
    Canvas drawn(6, 30, kBack), office(6, 30, kBack);
    skin.DrawDividerLine(*drawn.dc(), RECT{0, 0, 6, 30}, true, false, source, 0);
    skin.CExtPaintManagerOffice2003::DrawDividerLine(*office.dc(), RECT{0, 0, 6, 30}, true, false, source, 0);
    EXPECT_TRUE(SamePixels(drawn, office)) << what;
  };
  same(*pm, &status, "status bar");
  same(*pm, &other, "plain window");
  holder.m_facts.bitsPerPixel = 8;
  same(*pm, &tool, "8 bits per pixel");
  holder.m_facts.bitsPerPixel.reset();
  Monochrome();
  auto mono = Make(Skin2010Blue);
  same(*mono, &tool, "monochrome");
}

// ---- Window faces and dock areas ----

TEST_F(SkinBarsTest, WindowFacesFromTheSkinsColours) {
  StandIn window;
  ASSERT_TRUE(window.Make(nullptr, RECT{0, 0, 40, 61}));
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = Make(set);
    Canvas face(40, 61, kBack), office(40, 61, kBack);
    EXPECT_TRUE(pm->DrawWindowFace(*face.dc(), &window, 0));
    pm->CExtPaintManagerOffice2003::DrawWindowFace(*office.dc(), &window, 0);
    if (d.windowFace[3] != kSkinNone) {  // 2010 R1: one colour
      EXPECT_EQ(ColorText(face.At(0, 0)), ColorText(d.windowFace[3]));
      EXPECT_EQ(ColorText(face.At(39, 60)), ColorText(d.windowFace[3]));
    } else if (d.windowFace[0] != kSkinNone) {  // the 2007 skins: top, middle, bottom
      EXPECT_TRUE(Close(face.At(20, 0), d.windowFace[0])) << ColorText(face.At(20, 0));
      EXPECT_TRUE(Close(face.At(20, 30), d.windowFace[1])) << ColorText(face.At(20, 30));
      EXPECT_TRUE(Close(face.At(20, 60), d.windowFace[2])) << ColorText(face.At(20, 60));
    } else {  // no colours and no picture: the button face
      EXPECT_TRUE(SamePixels(face, office));
    }
  }
  // A monochrome face and a missing window: Office 2003's face.
  Monochrome();
  auto mono = Make(Skin2007R1);
  Canvas face(40, 61, kBack), office(40, 61, kBack);
  mono->DrawWindowFace(*face.dc(), &window, 0);
  mono->CExtPaintManagerOffice2003::DrawWindowFace(*office.dc(), &window, 0);
  EXPECT_TRUE(SamePixels(face, office));
  EXPECT_EQ(mono->DrawWindowFace(*face.dc(), nullptr, 0),
            mono->CExtPaintManagerOffice2003::DrawWindowFace(*face.dc(), nullptr, 0));
}

// With the module the window face picture lies over the face as a nine-grid.
TEST_F(SkinBarsModuleTest, WindowFacePictureAsANineGrid) {
  ASSERT_TRUE(module.Loaded());
  StandIn window;
  ASSERT_TRUE(window.Make(nullptr, RECT{0, 0, 40, 60}));
  for (int set = 0; set < SkinSetCount; ++set) {
    const UINT id = SkinSetOf(set).windowFace_;
    if (id == 0) continue;
    SCOPED_TRACE(SkinSetOf(set).name);
    const skintest::PictureLayout* layout = skintest::FindPicture(id);
    ASSERT_NE(layout, nullptr);
    auto pm = Make(set);
    ASSERT_EQ(layout->margins.left, SkinsProbe::WindowFaceMargins(*pm).left);
    ASSERT_EQ(layout->margins.bottom, SkinsProbe::WindowFaceMargins(*pm).bottom);
    Canvas face(40, 60, kBack);
    pm->DrawWindowFace(*face.dc(), &window, 0);
    EXPECT_EQ(ColorText(face.At(20, 30)), ColorText(SkinCellColor(id, 0, skintest::PartCentre)));
    EXPECT_EQ(ColorText(face.At(1, 30)), ColorText(SkinCellColor(id, 0, skintest::PartLeft)));
    EXPECT_EQ(ColorText(face.At(20, 58)), ColorText(SkinCellColor(id, 0, skintest::PartBottom)));
    EXPECT_EQ(ColorText(face.At(0, 0)), ColorText(SkinCellColor(id, 0, skintest::PartTopLeft)));
  }
}

// The skins with the style flag stretch the active frame picture's client centre over the dock
// area; the others, and every skin without pictures, keep Office 2003's gradient.
TEST_F(SkinBarsModuleTest, DockAreasFromTheActiveFramesCentre) {
  ASSERT_TRUE(module.Loaded());
  const RECT area{0, 0, 120, 40};
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = Make(set);
    Canvas drawn(120, 40, kBack), office(120, 40, kBack);
    EXPECT_TRUE(pm->DrawDockAreaBackground(true, *drawn.dc(), area, area, 0));
    pm->CExtPaintManagerOffice2003::DrawDockAreaBackground(true, *office.dc(), area, area, 0);
    if (SkinSetOf(set).styleFlag) {
      const COLORREF centre = SkinCellColor(SkinSetOf(set).activeFrame, 0, skintest::PartCentre);
      for (POINT p : {POINT{0, 0}, POINT{60, 20}, POINT{119, 39}})
        EXPECT_EQ(ColorText(drawn.At(p.x, p.y)), ColorText(centre)) << p.x << "," << p.y;
    } else {
      EXPECT_TRUE(SamePixels(drawn, office));
    }
  }
}

TEST_F(SkinBarsTest, DockAreasWithoutPicturesOrUnderAMonochromeFace) {
  const RECT area{0, 0, 120, 40};
  auto same = [&](Skin& pm, const char* what) {
    Canvas drawn(120, 40, kBack), office(120, 40, kBack);
    EXPECT_TRUE(pm.DrawDockAreaBackground(true, *drawn.dc(), area, area, 0));
    pm.CExtPaintManagerOffice2003::DrawDockAreaBackground(true, *office.dc(), area, area, 0);
    EXPECT_TRUE(SamePixels(drawn, office)) << what;
  };
  for (int set = 0; set < SkinSetCount; ++set) same(*Make(set), "no pictures");
  skintest::SkinModule module;
  ASSERT_TRUE(module.Loaded());
  Monochrome();
  same(*Make(Skin2010Silver), "monochrome");
}

// ---- Frame-region corners, dock markers, header colours ----

// Pixels of a region among the four corners of the rectangle.
std::string CornersIn(HRGN region, const RECT& rc) {
  std::string kept;
  for (POINT p : {POINT{rc.left, rc.top}, POINT{rc.right - 1, rc.top}, POINT{rc.left, rc.bottom - 1},
                  POINT{rc.right - 1, rc.bottom - 1}})
    kept += ::PtInRegion(region, p.x, p.y) ? '1' : '0';
  return kept;
}

TEST_F(SkinBarsModuleTest, ShapedFramesLoseTheirCornerPixels) {
  ASSERT_TRUE(module.Loaded());
  const RECT window{0, 0, 20, 10};
  const struct {
    bool flag;
    int inset;
    RECT corners;        // the rectangle whose corners are tested
    const char* kept;    // top-left, top-right, bottom-left, bottom-right
  } cases[] = {
      {false, 0, {0, 0, 20, 10}, "0000"},
      {true, 0, {0, 0, 20, 10}, "0001"},
      {false, 4, {0, 0, 16, 6}, "0001"},
      {true, -2, {0, 0, 20, 10}, "0111"},   // a negative inset grows the rectangle past the window
      {false, 30, {0, 0, 20, 10}, "0111"},  // an inset past the window still takes the top-left pixel
  };
  for (int set : {Skin2007R1, Skin2007Obsidian, Skin2010Black}) {
    auto pm = Make(set);
    ASSERT_TRUE(SkinsProbe::RoundNcFrameCorners(*pm));
    for (const auto& c : cases) {
      HRGN region = ::CreateRectRgn(0, 0, 20, 10);
      pm->ClipNcFrameRegion(region, window, c.flag, c.inset, 0, 0);
      EXPECT_EQ(CornersIn(region, c.corners), c.kept) << SkinSetOf(set).name << " inset " << c.inset;
      EXPECT_TRUE(::PtInRegion(region, 1, 1));
      ::DeleteObject(region);
    }
  }
  // A monochrome face keeps the corners.
  Monochrome();
  auto mono = Make(Skin2007R1);
  HRGN region = ::CreateRectRgn(0, 0, 20, 10);
  mono->ClipNcFrameRegion(region, window, false, 0, 0, 0);
  EXPECT_EQ(CornersIn(region, window), "1111");
  ::DeleteObject(region);
}

TEST_F(SkinBarsTest, SmallAnswersOfEverySkin) {
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = Make(set);
    EXPECT_EQ(pm->GetDockMarkerStyleCode(), 1);
    // Without the tip picture no frame is shaped: the corners stay.
    EXPECT_FALSE(SkinsProbe::RoundNcFrameCorners(*pm));
    HRGN region = ::CreateRectRgn(0, 0, 20, 10);
    pm->ClipNcFrameRegion(region, RECT{0, 0, 20, 10}, false, 0, 0, 0);
    EXPECT_EQ(CornersIn(region, RECT{0, 0, 20, 10}), "1111");
    ::DeleteObject(region);
    // Only the two header colours of the eleven face-rectangle slots are set, and the header
    // background reads nothing else.
    for (int i = Skin::FaceRectHeaderTop + 1; i < Skin::FaceRectCount; ++i)
      EXPECT_EQ(SkinsProbe::FaceRect(*pm)[i], kColorNone) << "slot " << i;
    Canvas before(20, 30, kBack), after(20, 30, kBack);
    CExtPaintManager::HeaderBackgroundPaintRequest r;
    r.m_rc = RECT{0, 0, 20, 30};
    r.m_dc = before.dc();
    pm->DrawFaceRect(r);
    for (int i = Skin::FaceRectHeaderTop + 1; i < Skin::FaceRectCount; ++i)
      SkinsProbe::FaceRect(*pm)[i] = RGB(250, 0, i);
    r.m_dc = after.dc();
    pm->DrawFaceRect(r);
    EXPECT_TRUE(SamePixels(before, after));
  }
  Monochrome();
  EXPECT_EQ(Make(Skin2007R1)->GetDockMarkerStyleCode(), 0);
}

}  // namespace
