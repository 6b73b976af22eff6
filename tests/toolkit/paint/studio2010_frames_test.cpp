// Studio 2010's caption buttons and backgrounds: the caption button's colours by state and its
// classic geometry; the owner each window finds on its way up (frame, dock bar, docked tool
// bar, menu bar, plain top-level window, docked resizable bar) painted from the fixed palette
// and the generated pictures; window faces; the monochrome fall-back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/paint/pm_studio.h"

namespace {

using bartest::StandIn;
using ctltest::Canvas;
using pmtest::kProbeBackground;

auto& holder = g_PaintManagerHolder;

constexpr COLORREF kDock = RGB(156, 170, 193);
constexpr COLORREF kWindow[3] = {RGB(43, 59, 88), RGB(53, 73, 106), RGB(42, 58, 87)};
constexpr COLORREF kDots[2] = {RGB(41, 57, 85), RGB(53, 73, 106)};
constexpr COLORREF kFramePicture = RGB(188, 199, 216), kFrameRing = RGB(213, 220, 232);
constexpr COLORREF kToolBarGradient[2] = {RGB(176, 187, 207), RGB(202, 211, 226)};

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

#define EXPECT_NEAR_COLOR(pixel, want, tolerance) \
  EXPECT_LE(Distance(pixel, want), tolerance) << ctltest::ColorText(pixel) << " for " << ctltest::ColorText(want)

class Studio2010Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = holder.m_facts;
    f.Clear();
    f.bitsPerPixel = 32;
    f.sysColors[COLOR_BTNFACE] = RGB(212, 208, 200);
    pm = std::make_unique<CExtPaintManagerStudio2010>();
    pm->RebuildFontsAndSysColors();
    pm->BuildColorIdMap();
  }
  void TearDown() override { holder.m_facts.Clear(); }

  static RECT ClientOf(CWnd& w) {
    RECT rc{};
    ::GetClientRect(w.m_hWnd, &rc);
    return rc;
  }
  static std::unique_ptr<Canvas> CanvasFor(CWnd& w) {
    const RECT rc = ClientOf(w);
    return std::make_unique<Canvas>(rc.right, rc.bottom, kProbeBackground);
  }
  std::unique_ptr<Canvas> Background(CWnd& w) {
    auto canvas = CanvasFor(w);
    EXPECT_TRUE(pm->DrawWindowBackground(true, *canvas->dc(), &w, 0));
    return canvas;
  }

  std::unique_ptr<CExtPaintManagerStudio2010> pm;
};

// ---- Caption buttons ----

TEST_F(Studio2010Frames, CaptionButtonColoursByStateOnTheClassicGeometry) {
  const COLORREF border = RGB(229, 195, 101), hoverFace = RGB(255, 252, 244), pushedFace = RGB(255, 232, 166);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(192, 192, 192);
  const struct {
    const char* name;
    bool enabled, hover, pushed, active;
    COLORREF glyph, face;  // face kProbeBackground: not filled
  } rows[] = {
      {"idle, bar active", true, false, false, true, black, kProbeBackground},
      {"idle, bar inactive", true, false, false, false, white, kProbeBackground},
      {"hovered", true, true, false, false, black, hoverFace},
      {"hovered and pushed", true, true, true, false, black, pushedFace},
      {"pushed without hover", true, false, true, false, white, pushedFace},
      {"disabled and hovered", false, true, true, true, grey, kProbeBackground},
  };
  StandIn bar(bartest::ControlBarClass());
  for (const auto& row : rows) {
    Canvas canvas(24, 24, kProbeBackground);
    // Given with right < left: drawn on the normalised rectangle.
    CExtPaintManager::NcButtonPaintRequest request(&bar, RECT{20, 4, 4, 20}, 1, row.hover, row.pushed, row.enabled,
                                                   true, row.active, false);
    pm->DrawBarNcButton(*canvas.dc(), request);
    EXPECT_EQ(request.m_glyphIndex, 21) << row.name;  // the small cross
    // Docked: one pixel out on every side, one more at the left and top: (2, 2)-(21, 21).
    const bool filled = row.face != kProbeBackground;
    EXPECT_EQ(canvas.At(2, 10), filled ? border : kProbeBackground) << row.name;
    EXPECT_EQ(canvas.At(20, 10), filled ? border : kProbeBackground) << row.name;
    EXPECT_EQ(canvas.At(10, 2), filled ? border : kProbeBackground) << row.name;
    EXPECT_EQ(canvas.At(3, 3), row.face) << row.name;
    EXPECT_EQ(canvas.At(1, 10), kProbeBackground) << row.name;
    EXPECT_EQ(canvas.At(21, 10), kProbeBackground) << row.name;
    int glyph = 0, other = 0;
    for (int y = 3; y < 20; ++y)
      for (int x = 3; x < 20; ++x) {
        const COLORREF c = canvas.At(x, y);
        if (c == row.glyph) ++glyph;
        else if (c != row.face) ++other;
      }
    EXPECT_GT(glyph, 4) << row.name;
    EXPECT_EQ(other, 0) << row.name;
  }
}

TEST_F(Studio2010Frames, MonochromeCaptionButtonsAndBackgroundsFallBack) {
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  pm->RebuildFontsAndSysColors();
  pm->BuildColorIdMap();
  // The XP button: the frame one pixel outside the button in 2004 (bar inactive), nothing
  // further out where the classic geometry would reach.
  StandIn bar(bartest::ControlBarClass());
  Canvas canvas(24, 24, kProbeBackground);
  CExtPaintManager::NcButtonPaintRequest request(&bar, RECT{4, 4, 20, 20}, 1, true, false, true, true, false, false);
  pm->DrawBarNcButton(*canvas.dc(), request);
  EXPECT_EQ(canvas.At(3, 10), pm->LookupColor(2004, nullptr, 0));
  EXPECT_EQ(canvas.At(2, 10), kProbeBackground);
  EXPECT_EQ(request.m_glyphIndex, 1);
  // Dock bars: the plain face colour of the map.
  StandIn frame(bartest::FrameClass()), dock(bartest::DockOuterBarClass());
  ASSERT_TRUE(frame.Make(nullptr, RECT{0, 0, 200, 100}));
  ASSERT_TRUE(dock.Make(&frame, RECT{0, 0, 200, 30}, 0xE81B));
  Canvas dockCanvas(200, 30, kProbeBackground);
  pm->DrawDockBarBackground(*dockCanvas.dc(), RECT{0, 0, 200, 30}, &dock, 0);
  EXPECT_EQ(dockCanvas.At(100, 15), pm->LookupColor(1000, nullptr, 0));
  EXPECT_NE(dockCanvas.At(100, 15), kDock);
}

// ---- Backgrounds ----

// A frame of the texture's size (so the texture lies unscaled) with a view, a top dock bar
// holding the menu bar and a tool bar (a child on it), a bar docked at the left side, and a
// docked resizable bar.
struct MockFrame {
  StandIn frame{bartest::FrameClass()}, view;
  StandIn topDock{bartest::DockOuterBarClass()}, leftDock{bartest::DockOuterBarClass()};
  StandIn menuBar{bartest::MenuBarClass()}, toolBar{bartest::ToolBarClass()}, sideBar{bartest::ToolBarClass()};
  StandIn onToolBar, onDock;
  StandIn resizable{bartest::ControlBarClass()}, onResizable;
  bool made = true;

  MockFrame() {
    made = made && frame.Make(nullptr, RECT{0, 0, 800, 800});
    made = made && view.Make(&frame, RECT{100, 300, 500, 700});
    made = made && topDock.Make(&frame, RECT{0, 0, 800, 60}, 0xE81B);
    made = made && menuBar.Make(&topDock, RECT{0, 0, 800, 26});
    menuBar.DockIn(&topDock, true);
    made = made && toolBar.Make(&topDock, RECT{2, 28, 302, 56});
    toolBar.DockIn(&topDock, true);
    toolBar.fixedMode = true;
    made = made && onToolBar.Make(&toolBar, RECT{50, 2, 150, 24});
    made = made && onDock.Make(&topDock, RECT{400, 30, 450, 50});
    made = made && leftDock.Make(&frame, RECT{0, 60, 40, 300}, 0xE81C);
    made = made && sideBar.Make(&leftDock, RECT{2, 10, 38, 210});
    sideBar.DockIn(&leftDock, false);
    made = made && resizable.Make(&frame, RECT{600, 300, 780, 700});
    resizable.DockIn(&frame, false);
    made = made && onResizable.Make(&resizable, RECT{10, 10, 60, 60});
  }
};

TEST_F(Studio2010Frames, FrameShowsTheWindowColoursUnderTheTexture) {
  MockFrame f;
  ASSERT_TRUE(f.made);
  auto frame = Background(f.frame);
  // Texture dots in every 4 x 4 cell.
  for (POINT cell : {POINT{0, 0}, POINT{400, 200}, POINT{796, 796}}) {
    EXPECT_EQ(frame->At(cell.x, cell.y), kDots[0]);
    EXPECT_EQ(frame->At(cell.x, cell.y + 1), kDots[1]);
    EXPECT_EQ(frame->At(cell.x + 2, cell.y + 2), kDots[0]);
    EXPECT_EQ(frame->At(cell.x + 2, cell.y + 3), kDots[1]);
  }
  // Between the dots: the first colour at the top, the second at the middle, the third at the bottom.
  EXPECT_NEAR_COLOR(frame->At(1, 1), kWindow[0], 3);
  EXPECT_NEAR_COLOR(frame->At(1, 398), kWindow[1], 3);
  EXPECT_NEAR_COLOR(frame->At(1, 401), kWindow[1], 3);
  EXPECT_NEAR_COLOR(frame->At(1, 798), kWindow[2], 3);
  // The view shows the same pixels at its place.
  auto view = Background(f.view);
  for (POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{57, 133}, POINT{399, 399}})
    EXPECT_EQ(view->At(p.x, p.y), frame->At(p.x + 100, p.y + 300)) << p.x << "," << p.y;
}

TEST_F(Studio2010Frames, DockBarsAndTheirWindowsAreTheDockColour) {
  MockFrame f;
  ASSERT_TRUE(f.made);
  auto dock = CanvasFor(f.topDock);
  pm->DrawDockBarBackground(*dock->dc(), ClientOf(f.topDock), &f.topDock, 0);
  EXPECT_EQ(dock->At(0, 0), kDock);
  EXPECT_EQ(dock->At(799, 59), kDock);
  auto child = Background(f.onDock);
  EXPECT_EQ(child->At(0, 0), kDock);
  EXPECT_EQ(child->At(49, 19), kDock);
}

TEST_F(Studio2010Frames, DockedToolBarsShowTheFacePictureAlongOrAcross) {
  MockFrame f;
  ASSERT_TRUE(f.made);
  const COLORREF half = CExtPaintManager::MixColors(kFramePicture, kFrameRing, 128);
  // Along the top: the picture one pixel over the bar's top edge, so its ring starts on row 0.
  auto bar = CanvasFor(f.toolBar);
  pm->DrawControlBarBackground(*bar->dc(), ClientOf(f.toolBar), &f.toolBar, 0);
  EXPECT_EQ(bar->At(0, 0), kFramePicture);
  EXPECT_EQ(bar->At(1, 0), kDock);  // the ring's cut corner
  EXPECT_EQ(bar->At(2, 0), kFrameRing);
  EXPECT_EQ(bar->At(1, 1), kFrameRing);
  EXPECT_EQ(bar->At(2, 1), half);
  EXPECT_EQ(bar->At(150, 14), kFramePicture);
  EXPECT_EQ(bar->At(298, 26), kDock);  // the bottom right cut corner
  EXPECT_EQ(bar->At(150, 26), kFrameRing);
  // A window on it continues the face.
  auto child = Background(f.onToolBar);
  EXPECT_EQ(child->At(0, 0), bar->At(50, 2));
  EXPECT_EQ(child->At(20, 10), kFramePicture);
  // At the side: one pixel over the right edge, so the ring's right column is cut off.
  auto side = CanvasFor(f.sideBar);
  pm->DrawControlBarBackground(*side->dc(), ClientOf(f.sideBar), &f.sideBar, 0);
  EXPECT_EQ(side->At(1, 0), kFramePicture);
  EXPECT_EQ(side->At(1, 1), kDock);
  EXPECT_EQ(side->At(1, 2), kFrameRing);
  EXPECT_EQ(side->At(34, 100), kFramePicture);
  EXPECT_EQ(side->At(35, 100), kFrameRing);
  EXPECT_EQ(side->At(36, 100), kFramePicture);
}

TEST_F(Studio2010Frames, MenuBarIsAToolBarStripOneRowShort) {
  MockFrame f;
  ASSERT_TRUE(f.made);
  auto bar = CanvasFor(f.menuBar);
  pm->DrawControlBarBackground(*bar->dc(), ClientOf(f.menuBar), &f.menuBar, 0);
  EXPECT_EQ(bar->At(400, 25), kDock);
  EXPECT_NEAR_COLOR(bar->At(400, 0), kToolBarGradient[1], 3);
  EXPECT_NEAR_COLOR(bar->At(400, 24), kToolBarGradient[0], 3);
  EXPECT_EQ(bar->At(0, 12), bar->At(799, 12));
}

TEST_F(Studio2010Frames, TopLevelWindowsAndDockedResizableBarsAreALightenedDockGradient) {
  MockFrame f;
  ASSERT_TRUE(f.made);
  const COLORREF top = CExtPaintManager::AdjustColorHls(kDock, 0, 0.3, 0),
                 bottom = CExtPaintManager::AdjustColorHls(kDock, 0, 0.1, 0);
  StandIn popup;
  ASSERT_TRUE(popup.Make(nullptr, RECT{0, 0, 100, 200}));
  auto plain = Background(popup);
  EXPECT_NEAR_COLOR(plain->At(50, 0), top, 3);
  EXPECT_NEAR_COLOR(plain->At(50, 199), bottom, 3);
  // A window on a docked resizable bar: the bar's gradient, not the frame's.
  auto onBar = Background(f.onResizable);
  auto bar = Background(f.resizable);
  EXPECT_NEAR_COLOR(bar->At(90, 0), top, 3);
  EXPECT_NEAR_COLOR(bar->At(90, 399), bottom, 3);
  EXPECT_EQ(onBar->At(5, 5), bar->At(15, 15));
}

TEST_F(Studio2010Frames, WindowFaceIsTheWindowColoursWithoutTexture) {
  StandIn window;
  ASSERT_TRUE(window.Make(nullptr, RECT{0, 0, 40, 200}));
  Canvas canvas(40, 200, kProbeBackground);
  EXPECT_TRUE(pm->DrawWindowFace(*canvas.dc(), &window, 0));
  EXPECT_NEAR_COLOR(canvas.At(0, 0), kWindow[0], 3);
  EXPECT_NEAR_COLOR(canvas.At(4, 100), kWindow[1], 3);
  EXPECT_NEAR_COLOR(canvas.At(0, 199), kWindow[2], 3);
  EXPECT_EQ(canvas.At(0, 0), canvas.At(4, 0));  // no dots
}

}  // namespace
