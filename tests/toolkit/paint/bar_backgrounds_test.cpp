// Backgrounds of frames, dock bars, tool bars and the windows on them: the Office 2003 gradient
// continued without a seam across every window of a mock frame, tool-bar faces, the low-colour
// and monochrome fall-backs, the classic fills, and the inherited-background request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bar_stand_ins.h"
#include "bar_themes.h"
#include "canvas.h"
#include "toolkit/paint/paint_manager_probe.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_manager_xp_probe.h"

namespace {

using bartest::StandIn;
using ctltest::Canvas;
using pmtest::kProbeBackground;
using pmtest::ProbeColor;
using pmtest::ProbeId;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;

RECT ClientOf(CWnd& window) {
  RECT rc{};
  ::GetClientRect(window.m_hWnd, &rc);
  return rc;
}

// A canvas the size of the window's client area.
std::unique_ptr<Canvas> CanvasFor(CWnd& window) {
  const RECT rc = ClientOf(window);
  return std::make_unique<Canvas>(rc.right, rc.bottom, kProbeBackground);
}

// The window's client origin in the frame's client coordinates.
POINT OffsetIn(CWnd& window, CWnd& frame) {
  POINT p{};
  ::MapWindowPoints(window.m_hWnd, frame.m_hWnd, &p, 1);
  return p;
}

// Pixels of the window's canvas that differ from the frame's canvas at the same screen spot,
// among those the filter lets through.
template <class Filter>
int CountSeams(const Canvas& canvas, CWnd& window, const Canvas& frameCanvas, CWnd& frame, Filter filter) {
  const POINT at = OffsetIn(window, frame);
  int seams = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (filter(x, y) && canvas.At(x, y) != frameCanvas.At(x + at.x, y + at.y)) ++seams;
  return seams;
}
int CountSeams(const Canvas& canvas, CWnd& window, const Canvas& frameCanvas, CWnd& frame) {
  return CountSeams(canvas, window, frameCanvas, frame, [](int, int) { return true; });
}

// A frame with its top dock bar holding the menu bar and a tool bar (a combo box on it), a
// left dock bar holding a vertical tool bar with a child, and a status bar; all hidden.
struct MockFrame {
  StandIn frame{bartest::FrameClass()};
  StandIn topDock{bartest::DockOuterBarClass()}, leftDock{bartest::DockOuterBarClass()};
  StandIn menuBar{bartest::MenuBarClass()}, toolBar{bartest::ToolBarClass()}, sideBar{bartest::ToolBarClass()};
  StandIn combo, sideChild;
  StandIn status{bartest::StatusBarClass()};

  explicit MockFrame(int width) {
    frame.Make(nullptr, RECT{100, 100, 100 + width, 500});
    topDock.Make(&frame, RECT{0, 0, width, 56}, 0xE81B);
    menuBar.Make(&topDock, RECT{0, 0, width, 26});
    menuBar.DockIn(&topDock, true);
    toolBar.Make(&topDock, RECT{2, 28, 302, 54});
    toolBar.DockIn(&topDock, true);
    combo.Make(&toolBar, RECT{50, 0, 150, 26});
    leftDock.Make(&frame, RECT{0, 56, 40, 370}, 0xE81C);
    sideBar.Make(&leftDock, RECT{2, 10, 38, 210});
    sideBar.DockIn(&leftDock, false);
    sideChild.Make(&sideBar, RECT{0, 50, 36, 80});
    status.Make(&frame, RECT{0, 370, width, 400});
  }
};

class Office2003Backgrounds : public ::testing::Test {
 protected:
  void TearDown() override { g_PaintManagerHolder.m_facts.bitsPerPixel.reset(); }

  std::unique_ptr<Canvas> FrameCanvas(MockFrame& f) {
    auto canvas = CanvasFor(f.frame);
    EXPECT_TRUE(pm.DrawWindowBackground(true, *canvas->dc(), &f.frame, 0));
    return canvas;
  }
  std::unique_ptr<Canvas> BarCanvas(StandIn& bar) {
    auto canvas = CanvasFor(bar);
    pm.DrawControlBarBackground(*canvas->dc(), ClientOf(bar), &bar, 0);
    return canvas;
  }
  std::unique_ptr<Canvas> DockCanvas(StandIn& dock) {
    auto canvas = CanvasFor(dock);
    pm.DrawDockBarBackground(*canvas->dc(), ClientOf(dock), &dock, 0);
    return canvas;
  }
  std::unique_ptr<Canvas> ChildCanvas(StandIn& child) {
    auto canvas = CanvasFor(child);
    EXPECT_TRUE(pm.DrawWindowBackground(true, *canvas->dc(), &child, 0));
    return canvas;
  }

  bartest::Office2003Probe pm;
};

// The dock-area band as the rule states it: 3001 to 3000 over the first 686 pixels (the whole
// width when narrower), solid 3000 beyond.
std::unique_ptr<Canvas> ExpectedDockArea(int width, int height) {
  auto canvas = std::make_unique<Canvas>(width, height, kProbeBackground);
  const int band = width > 685 ? 686 : width;
  CExtPaintManager::FillTwoColorGradient(*canvas->dc(), RECT{0, 0, band, height}, ProbeColor(3001), ProbeColor(3000),
                                         false, 64);
  if (band < width) bartest::FillWith(*canvas->dc(), RECT{band, 0, width, height}, ProbeColor(3000));
  return canvas;
}

TEST_F(Office2003Backgrounds, FrameGradientHasNoSeamAcrossDockBarsBarsAndStatusBar) {
  MockFrame f(1000);
  auto frame = FrameCanvas(f);
  EXPECT_EQ(ProbeIdAt(*frame, 0, 10), 3001);
  EXPECT_EQ(ProbeIdAt(*frame, 686, 10), 3000) << ProbeName(frame->At(686, 10));
  EXPECT_EQ(ProbeIdAt(*frame, 999, 300), 3000);
  EXPECT_NE(ProbeIdAt(*frame, 600, 10), 3000);
  auto expected = ExpectedDockArea(1000, frame->height());
  for (int x = 0; x < 1000; ++x) ASSERT_EQ(frame->At(x, 5), expected->At(x, 5)) << x;

  EXPECT_EQ(CountSeams(*DockCanvas(f.topDock), f.topDock, *frame, f.frame), 0);
  EXPECT_EQ(CountSeams(*DockCanvas(f.leftDock), f.leftDock, *frame, f.frame), 0);
  EXPECT_EQ(CountSeams(*BarCanvas(f.status), f.status, *frame, f.frame), 0);
  // The menu bar shows only its slice of the frame's gradient: no face of its own.
  EXPECT_EQ(CountSeams(*BarCanvas(f.menuBar), f.menuBar, *frame, f.frame), 0);
}

TEST_F(Office2003Backgrounds, NarrowFrameIsGradientAcrossItsWholeWidth) {
  MockFrame f(500);
  auto frame = FrameCanvas(f);
  auto expected = ExpectedDockArea(500, frame->height());
  for (int x = 0; x < 500; ++x) ASSERT_EQ(frame->At(x, 5), expected->At(x, 5)) << x;
  EXPECT_NE(ProbeIdAt(*frame, 480, 5), 3000);
  EXPECT_EQ(CountSeams(*DockCanvas(f.topDock), f.topDock, *frame, f.frame), 0);
}

TEST_F(Office2003Backgrounds, RightToLeftLayoutPutsTheBandAtTheLogicalRightEnd) {
  Canvas ltr(1000, 4, kProbeBackground), rtl(1000, 4, kProbeBackground);
  HDC mirrored = rtl.dc()->GetSafeHdc();
  ::SetLayout(mirrored, LAYOUT_RTL);
  EXPECT_TRUE(pm.DrawDockAreaBackground(true, *ltr.dc(), RECT{0, 0, 1000, 4}, RECT{}, 0));
  EXPECT_TRUE(pm.DrawDockAreaBackground(true, *rtl.dc(), RECT{0, 0, 1000, 4}, RECT{}, 0));
  // The pixel at a logical x, wherever the mirrored layout puts it.
  auto at = [&](int x) {
    POINT p{x, 1};
    ::LPtoDP(mirrored, &p, 1);
    return rtl.At(p.x, p.y);
  };
  auto nearer = [](COLORREF c, COLORREF to, COLORREF than) {
    auto d = [](COLORREF a, COLORREF b) {
      return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
             std::abs(GetBValue(a) - GetBValue(b));
    };
    return d(c, to) < d(c, than);
  };
  // Left to right: the band at the left; right to left: solid at the logical left, the band
  // at the logical right with 3001 at its right end.
  EXPECT_NE(ProbeIdAt(ltr, 100, 1), 3000);
  EXPECT_EQ(ProbeId(at(100)), 3000) << ProbeName(at(100));
  EXPECT_EQ(ProbeId(at(300)), 3000);
  EXPECT_EQ(ProbeIdAt(ltr, 900, 1), 3000);
  EXPECT_NE(ProbeId(at(900)), 3000);
  EXPECT_TRUE(nearer(at(990), ProbeColor(3001), ProbeColor(3000))) << ProbeName(at(990));
  EXPECT_TRUE(nearer(at(400), ProbeColor(3000), ProbeColor(3001))) << ProbeName(at(400));
}

TEST_F(Office2003Backgrounds, DockedToolBarHasARoundedFaceOverTheFrameSlice) {
  MockFrame f(1000);
  auto frame = FrameCanvas(f);
  const POINT at = OffsetIn(f.toolBar, f.frame);
  auto slice = [&](int x, int y) { return frame->At(x + at.x, y + at.y); };
  {
    auto bar = BarCanvas(f.toolBar);  // 300 x 26
    EXPECT_EQ(ProbeIdAt(*bar, 150, 0), 3015);
    EXPECT_NE(bar->At(150, 23), slice(150, 23));
    // Round corners of 4 x 4 and the clip's margin at the right and bottom (a round
    // rectangle's region leaves out its right and bottom edges) show the frame.
    for (POINT p : {POINT{0, 0}, POINT{299, 0}, POINT{0, 25}, POINT{150, 24}, POINT{150, 25}, POINT{298, 12}})
      EXPECT_EQ(bar->At(p.x, p.y), slice(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(ProbeIdAt(*bar, 3, 0), 3015);
    EXPECT_NE(ProbeIdAt(*bar, 150, 24), 3042);  // no edge line outside the themed map
  }
  f.toolBar.gripper = true;
  {
    auto bar = BarCanvas(f.toolBar);
    // Beside the gripper the leading corners stay square; the trailing ones stay round.
    EXPECT_EQ(ProbeIdAt(*bar, 0, 0), 3015);
    EXPECT_NE(bar->At(0, 24), slice(0, 24));
    EXPECT_NE(bar->At(150, 24), slice(150, 24));
    EXPECT_EQ(bar->At(299, 0), slice(299, 0));
    EXPECT_EQ(bar->At(150, 25), slice(150, 25));
  }
}

TEST_F(Office2003Backgrounds, ToolBarDockedAtTheSideRunsItsFaceLeftToRight) {
  MockFrame f(1000);
  auto bar = BarCanvas(f.sideBar);  // 36 x 200
  EXPECT_EQ(ProbeIdAt(*bar, 0, 100), 3015);
  EXPECT_NE(ProbeIdAt(*bar, 30, 100), 3015);
  // The child continues the face: 3015 at the bar's left edge.
  auto child = ChildCanvas(f.sideChild);
  EXPECT_EQ(ProbeIdAt(*child, 0, 10), 3015);
  const POINT at = OffsetIn(f.sideChild, f.sideBar);
  for (int x = 0; x < 34; ++x) EXPECT_EQ(child->At(x, 10), bar->At(x + at.x, 10 + at.y)) << x;
}

TEST_F(Office2003Backgrounds, ChildOnAToolBarContinuesTheBarFace) {
  MockFrame f(1000);
  auto bar = BarCanvas(f.toolBar);
  auto child = ChildCanvas(f.combo);
  const POINT at = OffsetIn(f.combo, f.toolBar);
  int differences = 0;
  for (int y = 0; y < 24; ++y)  // the bar's own last rows lie outside its rounded clip
    for (int x = 0; x < child->width(); ++x) differences += child->At(x, y) != bar->At(x + at.x, y + at.y);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(ProbeIdAt(*child, 10, 0), 3015);
}

TEST_F(Office2003Backgrounds, ThemedFaceSplitsAtFiveEleventhsWithTheEdgeLine) {
  MockFrame f(1000);
  pm.themed = true;
  PaintManagerXPProbe::BarEdgeLineColorId(pm) = 3042;
  f.toolBar.gripper = true;  // its clip reaches the row of the line
  auto bar = BarCanvas(f.toolBar);
  EXPECT_EQ(ProbeIdAt(*bar, 150, 24), 3042);  // two pixels above the client bottom (26)
  EXPECT_NE(ProbeIdAt(*bar, 150, 23), 3042);
  auto child = ChildCanvas(f.combo);  // the bar's full height
  const int split = ::MulDiv(26, 5, 11);
  EXPECT_EQ(ProbeIdAt(*child, 10, 0), 3039);
  EXPECT_EQ(ProbeIdAt(*child, 10, split), 3040) << ProbeName(child->At(10, split));
  EXPECT_NE(ProbeIdAt(*child, 10, split - 3), 3040);
  // Vertical bar: 3039 at the left.
  f.sideBar.dockedV = true;
  auto side = ChildCanvas(f.sideChild);
  EXPECT_EQ(ProbeIdAt(*side, 0, 5), 3039);
}

TEST_F(Office2003Backgrounds, FloatingToolBarGivesItsChildrenTheVerticalGradient) {
  MockFrame f(1000);
  f.toolBar.floating = true;
  auto child = ChildCanvas(f.combo);
  EXPECT_EQ(ProbeIdAt(*child, 5, 0), 3000);  // 3001 lies at the bottom edge
  EXPECT_NE(ProbeIdAt(*child, 5, 20), 3000);
  EXPECT_EQ(child->At(5, 20), child->At(90, 20));
}

TEST_F(Office2003Backgrounds, RowsOfAToolBarArePaintedBehindAWindowOnIt) {
  MockFrame f(1000);
  f.toolBar.rows = {RECT{0, 0, 120, 26}, RECT{0, 100, 120, 126}};
  f.toolBar.rowEnds = {4, 9};
  auto child = ChildCanvas(f.combo);
  ASSERT_EQ(pm.rowPaints.size(), 1u);  // the second row lies out of sight
  EXPECT_EQ(pm.rowPaints[0].rowEnd, 4);
  const RECT expected{-50, 0, 70, 26};
  EXPECT_TRUE(::EqualRect(&pm.rowPaints[0].rc, &expected));
}

TEST_F(Office2003Backgrounds, LowColourAndMonochromeFallBackToTheFaceColour) {
  for (int mode = 0; mode < 2; ++mode) {
    MockFrame f(1000);
    auto& facts = g_PaintManagerHolder.m_facts;
    const auto face = facts.sysColors[COLOR_BTNFACE];
    if (mode == 0)
      facts.bitsPerPixel = 8;
    else
      facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
    if (mode == 0) {
      EXPECT_FALSE(pm.WantsInheritedBackground(&f.combo, 0));
    }
    for (StandIn* bar : {&f.toolBar, &f.status, &f.menuBar}) {
      auto canvas = BarCanvas(*bar);
      EXPECT_EQ(ProbeIdAt(*canvas, 0, 0), 1000) << mode;
      EXPECT_EQ(ProbeIdAt(*canvas, canvas->width() - 1, canvas->height() - 1), 1000) << mode;
    }
    auto dock = DockCanvas(f.topDock);
    EXPECT_EQ(ProbeIdAt(*dock, 500, 5), 1000) << mode;
    facts.bitsPerPixel.reset();
    facts.sysColors[COLOR_BTNFACE] = face;
  }
}

TEST_F(Office2003Backgrounds, ToolBarInAPlainWindowShowsItsParentsBackground) {
  // Not docked, in a frame whose top dock bar is an outer dock bar: no face, the frame's slice.
  MockFrame f(1000);
  StandIn loose(bartest::ToolBarClass());
  loose.Make(&f.frame, RECT{100, 100, 300, 126});
  auto frame = FrameCanvas(f);
  EXPECT_EQ(CountSeams(*BarCanvas(loose), loose, *frame, f.frame), 0);
  // Bit 2 of its flags asks for the face anyway (not docked: no rounding).
  loose.barFlags = 4;
  auto faced = BarCanvas(loose);
  EXPECT_EQ(ProbeIdAt(*faced, 0, 0), 3015);
}

// ---- Classic and XP looks ----

template <class Theme>
void ExpectPlainFills() {
  bartest::Probe<Theme> pm;
  MockFrame f(300);
  auto check = [](Canvas& c, int id) {
    EXPECT_EQ(ProbeIdAt(c, 0, 0), id);
    EXPECT_EQ(ProbeIdAt(c, c.width() - 1, c.height() - 1), id);
  };
  auto frame = CanvasFor(f.frame);
  EXPECT_TRUE(pm.DrawWindowBackground(true, *frame->dc(), &f.frame, 0));
  check(*frame, 1000);
  auto bar = CanvasFor(f.toolBar);
  pm.DrawControlBarBackground(*bar->dc(), ClientOf(f.toolBar), &f.toolBar, 0);
  check(*bar, 1000);
  auto dock = CanvasFor(f.topDock);
  pm.DrawDockBarBackground(*dock->dc(), ClientOf(f.topDock), &f.topDock, 0);
  check(*dock, 1000);
  auto face = CanvasFor(f.combo);
  EXPECT_TRUE(pm.DrawWindowFace(*face->dc(), &f.combo, 0));
  check(*face, COLOR_BTNFACE);
  Canvas area(50, 10, kProbeBackground);
  EXPECT_TRUE(pm.DrawDockAreaBackground(true, *area.dc(), RECT{0, 0, 50, 10}, RECT{}, 0));
  check(area, 1000);
  // The window area: the whole window moved to the origin.
  StandIn bordered;
  bordered.Make(&f.frame, RECT{0, 0, 40, 30}, 0, RECT{3, 5, 3, 2});
  Canvas whole(40, 30, kProbeBackground);
  EXPECT_TRUE(pm.DrawWindowBackground(false, *whole.dc(), &bordered, 0));
  check(whole, 1000);
  EXPECT_FALSE(pm.DrawWindowBackground(true, *whole.dc(), nullptr, 0));
  EXPECT_FALSE(pm.WantsInheritedBackground(&f.combo, 0));
}

TEST(PlainBackgrounds, ClassicAndXpFillWithTheFaceColour) {
  ExpectPlainFills<CExtPaintManager>();
  ExpectPlainFills<CExtPaintManagerXP>();
}

// ---- The inherited-background request ----

class InheritedBackground : public ::testing::Test {
 protected:
  bartest::Probe<CExtPaintManager> pm;
  StandIn top, middle, asking;
  void SetUp() override {
    top.Make(nullptr, RECT{0, 0, 200, 200});
    middle.Make(&top, RECT{10, 10, 150, 150});
    asking.Make(&middle, RECT{5, 5, 60, 40});
  }
  static void PaintWith(CExtPaintManager::InheritedBackgroundRequest& r, COLORREF color) {
    RECT rc{};
    ::GetClientRect(r.m_window->m_hWnd, &rc);
    bartest::FillWith(*r.m_dc, rc, color);
    r.m_painted = true;
  }
};

TEST_F(InheritedBackground, OffByDefaultSendsNothing) {
  EXPECT_FALSE(pm.IsInheritedBackgroundOn());
  Canvas canvas(55, 35, kProbeBackground);
  EXPECT_FALSE(pm.DrawInheritedBackground(true, *canvas.dc(), &asking, 0));
  EXPECT_EQ(asking.inheritedRequests + middle.inheritedRequests + top.inheritedRequests, 0);
  // The plain fill then takes over.
  EXPECT_TRUE(pm.DrawWindowBackground(true, *canvas.dc(), &asking, 0));
  EXPECT_EQ(ProbeIdAt(canvas, 3, 3), 1000);
}

TEST_F(InheritedBackground, AnAncestorPaintsCancelsOrNobodyAnswers) {
  PaintManagerProbe::SetInheritedBackground(pm, true);
  HWND painter = nullptr;
  top.onInherited = [&](CExtPaintManager::InheritedBackgroundRequest& r) {
    EXPECT_TRUE(r.m_clientArea);
    EXPECT_EQ(r.m_window, &asking);
    EXPECT_EQ(r.m_lParam, 77);
    PaintWith(r, RGB(1, 2, 3));
    r.m_hwndPainter = nullptr;
    painter = top.m_hWnd;
  };
  {
    Canvas canvas(55, 35, kProbeBackground);
    EXPECT_TRUE(pm.DrawWindowBackground(true, *canvas.dc(), &asking, 77));
    EXPECT_EQ(canvas.At(3, 3), RGB(1, 2, 3));
    EXPECT_EQ(asking.inheritedRequests, 1);
    EXPECT_EQ(middle.inheritedRequests, 1);
    EXPECT_EQ(top.inheritedRequests, 1);
  }
  // A window on the way that cancels stops the search, even when it painted.
  middle.onInherited = [&](CExtPaintManager::InheritedBackgroundRequest& r) {
    PaintWith(r, RGB(4, 5, 6));
    r.m_cancelled = true;
  };
  {
    Canvas canvas(55, 35, kProbeBackground);
    EXPECT_FALSE(pm.DrawInheritedBackground(true, *canvas.dc(), &asking, 77));
    EXPECT_EQ(top.inheritedRequests, 1);
  }
  // A bar button asks through its bar.
  middle.onInherited = nullptr;
  bartest::BarButton button(&asking);
  Canvas canvas(55, 35, kProbeBackground);
  EXPECT_TRUE(pm.DrawInheritedBackground(true, *canvas.dc(), &button, 77));
  EXPECT_FALSE(pm.DrawInheritedBackground(true, *canvas.dc(), nullptr, 0));
}

TEST_F(InheritedBackground, TheSearchStopsAtATopLevelWindow) {
  PaintManagerProbe::SetInheritedBackground(pm, true);
  StandIn owned;
  owned.Make(nullptr, RECT{0, 0, 50, 50}, 0, RECT{}, top.m_hWnd);  // owned by top: GetParent gives top
  StandIn child;
  child.Make(&owned, RECT{0, 0, 20, 20});
  top.onInherited = [&](CExtPaintManager::InheritedBackgroundRequest& r) { PaintWith(r, RGB(1, 2, 3)); };
  Canvas canvas(20, 20, kProbeBackground);
  EXPECT_FALSE(pm.DrawInheritedBackground(true, *canvas.dc(), &child, 0));
  EXPECT_EQ(child.inheritedRequests, 1);
  EXPECT_EQ(owned.inheritedRequests, 1);
  EXPECT_EQ(top.inheritedRequests, 0);
}

// ---- Dock surfaces: bar borders and status-bar pane frames ----

TEST(DockSurfaces, PaneFramesPerThemeAndBorderLines) {
  struct Case {
    const char* theme;
    int topLeft, bottomRight;
  };
  bartest::Probe<CExtPaintManager> base;
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  const std::pair<CExtPaintManager*, Case> cases[] = {
      {&base, {"base", 1009, 1006}}, {&xp, {"xp", COLOR_BTNSHADOW, COLOR_BTNSHADOW}}, {&office, {"o3", 3014, 3014}}};
  for (const auto& [pm, c] : cases) {
    Canvas canvas(30, 20, kProbeBackground);
    CExtPaintManager::DockSurfacePaintRequest pane(nullptr, 2, 0, RECT{2, 2, 28, 18});
    pm->DrawDockSurface(*canvas.dc(), pane);
    EXPECT_EQ(ProbeIdAt(canvas, 2, 10), c.topLeft) << c.theme;
    EXPECT_EQ(ProbeIdAt(canvas, 10, 2), c.topLeft) << c.theme;
    EXPECT_EQ(ProbeIdAt(canvas, 27, 10), c.bottomRight) << c.theme;
    EXPECT_EQ(ProbeIdAt(canvas, 10, 17), c.bottomRight) << c.theme;
    EXPECT_EQ(canvas.At(10, 10), kProbeBackground) << c.theme;
  }
  // A monochrome face takes Office 2003 back to the XP pane frame.
  auto& face = g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE];
  const auto saved = face;
  face = RGB(0, 0, 0);
  Canvas mono(30, 20, kProbeBackground);
  CExtPaintManager::DockSurfacePaintRequest pane(nullptr, 2, 0, RECT{2, 2, 28, 18});
  office.DrawDockSurface(*mono.dc(), pane);
  EXPECT_EQ(ProbeIdAt(mono, 2, 10), COLOR_BTNSHADOW);
  face = saved;
  // Borders: left and top with the 3-D edge, in the face colour, nothing without border bits.
  const int b = 2 * ::GetSystemMetrics(SM_CYBORDER);
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&base), static_cast<CExtPaintManager*>(&office)}) {
    Canvas canvas(40, 20, kProbeBackground);
    CExtPaintManager::DockSurfacePaintRequest none(nullptr, 0, 0x80, RECT{0, 0, 40, 20});
    pm->DrawDockSurface(*canvas.dc(), none);
    EXPECT_EQ(canvas.At(0, 10), kProbeBackground);
    CExtPaintManager::DockSurfacePaintRequest borders(nullptr, 0, 0x100 | 0x200 | 0x80, RECT{0, 0, 40, 20});
    pm->DrawDockSurface(*canvas.dc(), borders);
    for (POINT p : {POINT{0, 10}, POINT{1, 10}, POINT{20, 0}, POINT{20, 1}, POINT{0, b}})
      EXPECT_EQ(ProbeIdAt(canvas, p.x, p.y), 1000) << p.x << "," << p.y;
    EXPECT_EQ(ProbeIdAt(canvas, 0, 19), 1000);  // no bottom border: the line runs to the bottom
    EXPECT_EQ(canvas.At(2, 10), kProbeBackground);
    EXPECT_EQ(canvas.At(38, 10), kProbeBackground);
    // The lines start at the bar window's origin whatever the rectangle's left and top say.
    Canvas shifted(40, 20, kProbeBackground);
    CExtPaintManager::DockSurfacePaintRequest offset(nullptr, 0, 0x100 | 0x200 | 0x80, RECT{5, 3, 40, 20});
    pm->DrawDockSurface(*shifted.dc(), offset);
    for (POINT p : {POINT{0, 10}, POINT{1, 10}, POINT{20, 0}, POINT{20, 1}})
      EXPECT_EQ(ProbeIdAt(shifted, p.x, p.y), 1000) << "shifted " << p.x << "," << p.y;
    for (POINT p : {POINT{5, 10}, POINT{6, 10}, POINT{20, 3}, POINT{20, 4}})
      EXPECT_EQ(shifted.At(p.x, p.y), kProbeBackground) << "shifted " << p.x << "," << p.y;
  }
}

// Every colour of the dock areas and dock surfaces is looked up with the caller's extra value,
// so a theme that colours by that value sees it.
template <class Theme>
class ValueRecorder : public bartest::Probe<Theme> {
 public:
  std::vector<std::pair<int, LPARAM>> lookups;
  COLORREF LookupColor(int id, CObject* source, LPARAM value) override {
    lookups.emplace_back(id, value);
    return bartest::Probe<Theme>::LookupColor(id, source, value);
  }
};

TEST(DockSurfaces, ColoursAreLookedUpWithTheCallersValue) {
  ValueRecorder<CExtPaintManager> base;
  ValueRecorder<CExtPaintManagerOffice2003> office;
  struct Case {
    const char* what;
    CExtPaintManager* pm;
    std::vector<std::pair<int, LPARAM>>* lookups;
    std::function<void(CExtPaintManager&, CDC&)> draw;
    std::vector<int> ids;
  };
  const auto dockArea = [](CExtPaintManager& pm, CDC& dc) {
    pm.DrawDockAreaBackground(true, dc, RECT{0, 0, 30, 20}, RECT{}, 77);
  };
  const auto paneFrame = [](CExtPaintManager& pm, CDC& dc) {
    CExtPaintManager::DockSurfacePaintRequest pane(nullptr, 2, 0, RECT{2, 2, 28, 18});
    pane.m_lParam = 77;
    pm.DrawDockSurface(dc, pane);
  };
  const auto borders = [](CExtPaintManager& pm, CDC& dc) {
    CExtPaintManager::DockSurfacePaintRequest bar(nullptr, 0, 0x100 | 0x80, RECT{0, 0, 30, 20});
    bar.m_lParam = 77;
    pm.DrawDockSurface(dc, bar);
  };
  const Case cases[] = {
      {"base dock area", &base, &base.lookups, dockArea, {1000}},
      {"base pane frame", &base, &base.lookups, paneFrame, {1009, 1006}},
      {"base borders", &base, &base.lookups, borders, {1000}},
      {"o3 dock area", &office, &office.lookups, dockArea, {3000, 3001}},
      {"o3 pane frame", &office, &office.lookups, paneFrame, {3014}},
  };
  for (const Case& c : cases) {
    c.lookups->clear();
    Canvas canvas(30, 20, kProbeBackground);
    c.draw(*c.pm, *canvas.dc());
    for (int id : c.ids) {
      bool seen = false;
      for (const auto& [looked, value] : *c.lookups)
        if (looked == id) {
          seen = true;
          EXPECT_EQ(value, 77) << c.what << " id " << id;
        }
      EXPECT_TRUE(seen) << c.what << " id " << id;
    }
  }
}

}  // namespace

namespace {

// The Office 2003 look in the blue scheme's colours, for a picture a person can judge.
class Office2003Blue : public bartest::Office2003Probe {
 public:
  COLORREF LookupColor(int id, CObject* source = nullptr, LPARAM value = 0) override {
    switch (id) {
      case 3000: return RGB(158, 190, 245);
      case 3001: return RGB(196, 218, 250);
      case 3015: return RGB(221, 236, 254);
      case 3017: return RGB(129, 169, 226);
      case 3002: return RGB(255, 255, 255);
      case 3003: return RGB(39, 65, 118);
      case 3010: return RGB(255, 255, 255);
      case 3011: return RGB(106, 140, 203);
      case 3014: return RGB(106, 140, 203);
      default: return Office2003Probe::LookupColor(id, source, value);
    }
  }
};

TEST(Office2003Picture, MockFrameCapture) {
  Office2003Blue pm;
  MockFrame f(640);
  f.toolBar.gripper = f.sideBar.gripper = true;
  Canvas picture(640, 400, kProbeBackground);
  auto place = [&](CWnd& window, Canvas& canvas) {
    const POINT at = OffsetIn(window, f.frame);
    ::BitBlt(picture.dc()->GetSafeHdc(), at.x, at.y, canvas.width(), canvas.height(), canvas.dc()->GetSafeHdc(), 0, 0,
             SRCCOPY);
  };
  auto frame = CanvasFor(f.frame);
  pm.DrawWindowBackground(true, *frame->dc(), &f.frame, 0);
  place(f.frame, *frame);
  for (StandIn* dock : {&f.topDock, &f.leftDock}) {
    auto canvas = CanvasFor(*dock);
    pm.DrawDockBarBackground(*canvas->dc(), ClientOf(*dock), dock, 0);
    place(*dock, *canvas);
  }
  for (StandIn* bar : {&f.menuBar, &f.toolBar, &f.sideBar, &f.status}) {
    auto canvas = CanvasFor(*bar);
    pm.DrawControlBarBackground(*canvas->dc(), ClientOf(*bar), bar, 0);
    if (bar == &f.toolBar) {
      pm.DrawDividerLine(*canvas->dc(), RECT{40, 2, 46, 24}, true, true, bar, 0);
      // The gripper column at the bar's leading end.
      CExtPaintManager::BarCaptionPaintRequest grip(bar, RECT{0, 0, 8, 26}, RECT{}, false, false, true, false, L"",
                                                    false);
      pm.DrawBarCaption(*canvas->dc(), grip);
    }
    place(*bar, *canvas);
  }
  for (StandIn* child : {&f.combo, &f.sideChild}) {
    auto canvas = CanvasFor(*child);
    pm.DrawWindowBackground(true, *canvas->dc(), child, 0);
    place(*child, *canvas);
  }
  picture.Save(L"toolkit_bar_mock_frame_office2003");
  // No pixel is left unpainted.
  int unpainted = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) unpainted += picture.At(x, y) == kProbeBackground;
  EXPECT_EQ(unpainted, 0);
}

}  // namespace
