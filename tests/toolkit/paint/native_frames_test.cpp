// The native theme's window backgrounds, docking frames, popup-item text fields and push-button
// captions with the system facts injected: while visual styles are active each piece is
// compared with the same parts drawn directly through the visual-styles wrapper, or read for
// the system's colours; while they are off, the classic look through the probe manager.
#include <gtest/gtest.h>

#include <vssym32.h>

#include <memory>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/paint/pm_control_frame.h"
#include "toolkit/paint/pm_combo_frame.h"
#include "toolkit/paint/pm_native.h"

namespace {

using bartest::StandIn;
using ctltest::Canvas;
using pmtest::kProbeBackground;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;
using pmtest::CountOf;
using pmtest::Differences;

auto& holder = g_PaintManagerHolder;

// System colours no probe colour and no visual style uses, so a pixel tells where it came from.
constexpr COLORREF kFace = RGB(1, 2, 3), kWindow = RGB(250, 251, 252), kText = RGB(10, 20, 30),
                   kHighlightText = RGB(200, 10, 10), kLight = RGB(250, 250, 0), kShadow = RGB(0, 128, 128);

RECT ClientOf(CWnd& w) {
  RECT rc{};
  ::GetClientRect(w.m_hWnd, &rc);
  return rc;
}

class NativeFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    pmtest::UseThemedDesktopFacts();
    auto& f = holder.m_facts;
    f.sysColors[COLOR_BTNFACE] = kFace;
    f.sysColors[COLOR_WINDOW] = kWindow;
    f.sysColors[COLOR_BTNTEXT] = kText;
    f.sysColors[COLOR_HIGHLIGHTTEXT] = kHighlightText;
    f.sysColors[COLOR_BTNHIGHLIGHT] = kLight;
    f.sysColors[COLOR_BTNSHADOW] = kShadow;
  }
  void TearDown() override { holder.m_facts.Clear(); }

  // Draws a part of a class opened for the window directly through a wrapper of our own.
  static void Part(HWND window, const wchar_t* cls, Canvas& canvas, int part, int state, const RECT& rc) {
    CExtUxTheme ux;
    ASSERT_NE(ux.OpenThemeData(window, cls), nullptr) << "no visual-style class";
    ASSERT_EQ(ux.DrawThemeBackground(nullptr, canvas.dc()->GetSafeHdc(), part, state, &rc, &rc), S_OK)
        << "part " << part << " state " << state;
    ux.CloseThemeData(false);
  }
};

// A frame with a top dock bar holding a fixed tool bar (a child on it) and a floating one,
// and a view.
struct MockFrame {
  StandIn frame{bartest::FrameClass()}, view, dock{bartest::DockOuterBarClass()};
  StandIn toolBar{bartest::ToolBarClass()}, floating{bartest::ToolBarClass()}, onToolBar, onFloating;

  MockFrame() {
    frame.Make(nullptr, RECT{0, 0, 400, 300});
    view.Make(&frame, RECT{0, 60, 400, 300});
    dock.Make(&frame, RECT{0, 0, 400, 60}, 0xE81B);
    toolBar.Make(&dock, RECT{4, 4, 204, 30}, 0, RECT{2, 1, 2, 1});
    toolBar.DockIn(&dock, true);
    toolBar.fixedMode = true;
    onToolBar.Make(&toolBar, RECT{40, 2, 100, 22});
    floating.Make(&dock, RECT{220, 4, 320, 30});
    floating.DockIn(&dock, true);
    floating.floating = true;
    floating.fixedMode = true;
    onFloating.Make(&floating, RECT{10, 2, 50, 22});
  }
};

// The dock bar's window rectangle in the window's client coordinates.
RECT DockBandIn(CWnd& dock, CWnd& window) {
  RECT rc{};
  ::GetWindowRect(dock.m_hWnd, &rc);
  ::MapWindowPoints(nullptr, window.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

TEST_F(NativeFrames, WindowsOnAFixedDockedBarShowTheDockBarsBandOthersTheFace) {
  CExtPaintManagerNativeXP pm;
  MockFrame f;
  // The bar's rows lie behind the window; this theme has no row pieces to paint, so the band shows.
  f.toolBar.rows = {RECT{0, 0, 200, 26}};
  f.toolBar.rowEnds = {3};
  {
    const RECT rc = ClientOf(f.onToolBar);
    Canvas drawn(rc.right, rc.bottom, kProbeBackground), direct(rc.right, rc.bottom, kProbeBackground);
    EXPECT_TRUE(pm.DrawWindowBackground(true, *drawn.dc(), &f.onToolBar, 0));
    Part(f.dock.m_hWnd, L"REBAR", direct, 0, 0, DockBandIn(f.dock, f.onToolBar));
    EXPECT_EQ(Differences(drawn, direct), 0);
    EXPECT_EQ(CountOf(drawn, kFace), 0);
  }
  // A floating bar, and a window of the frame: the face colour of the system.
  for (StandIn* window : {&f.onFloating, &f.view}) {
    const RECT rc = ClientOf(*window);
    Canvas drawn(rc.right, rc.bottom, kProbeBackground);
    EXPECT_TRUE(pm.DrawWindowBackground(true, *drawn.dc(), window, 0));
    EXPECT_EQ(CountOf(drawn, kFace), rc.right * rc.bottom);
  }
  // Visual styles off: the classic fill in colour 1000.
  holder.m_facts.controlsThemed = false;
  pmtest::ProbeManager<CExtPaintManagerNativeXP> probe;
  Canvas plain(60, 20, kProbeBackground);
  EXPECT_TRUE(probe.DrawWindowBackground(true, *plain.dc(), &f.onToolBar, 0));
  EXPECT_EQ(ProbeIdAt(plain, 30, 10), 1000) << ProbeName(plain.At(30, 10));
}

TEST_F(NativeFrames, BarBackgroundsPaintNothingForAnEmptyOrHiddenRectangle) {
  CExtPaintManagerNativeXP pm;
  MockFrame f;
  const RECT rc = ClientOf(f.toolBar);
  {
    // The band spans the whole dock bar, so it would show even where the rectangle is not.
    Canvas drawn(rc.right, rc.bottom, kProbeBackground);
    pm.DrawControlBarBackground(*drawn.dc(), RECT{10, 10, 10, 10}, &f.toolBar, 0);
    EXPECT_EQ(CountOf(drawn, kProbeBackground), rc.right * rc.bottom);
    const RECT hidden{0, 0, 20, rc.bottom};
    drawn.dc()->ExcludeClipRect(&hidden);
    pm.DrawControlBarBackground(*drawn.dc(), hidden, &f.toolBar, 0);
    EXPECT_EQ(CountOf(drawn, kProbeBackground), rc.right * rc.bottom);
  }
  // A visible rectangle shows the band.
  Canvas shown(rc.right, rc.bottom, kProbeBackground);
  pm.DrawControlBarBackground(*shown.dc(), rc, &f.toolBar, 0);
  EXPECT_EQ(CountOf(shown, kProbeBackground), 0);
}

// Without the rebar class a fixed bar's band cannot be drawn: the window on the bar, the bar and
// its dock bar take the face colour rather than keep whatever was on screen.
TEST_F(NativeFrames, WithoutTheRebarClassBarsAndDockBarsTakeTheFace) {
  holder.m_facts.missingStyleClass = L"REBAR";
  CExtPaintManagerNativeXP pm;
  MockFrame f;
  // Every pixel of the window's client area in the face colour after the drawing.
  auto expectFace = [](const char* what, StandIn& window, auto&& draw) {
    SCOPED_TRACE(what);
    const RECT rc = ClientOf(window);
    Canvas drawn(rc.right, rc.bottom, kProbeBackground);
    draw(*drawn.dc(), rc);
    EXPECT_EQ(CountOf(drawn, kFace), rc.right * rc.bottom);
  };
  expectFace("window on the bar", f.onToolBar,
             [&](CDC& dc, const RECT&) { EXPECT_TRUE(pm.DrawWindowBackground(true, dc, &f.onToolBar, 0)); });
  expectFace("tool bar", f.toolBar, [&](CDC& dc, const RECT& rc) { pm.DrawControlBarBackground(dc, rc, &f.toolBar, 0); });
  expectFace("dock bar", f.dock, [&](CDC& dc, const RECT& rc) { pm.DrawDockBarBackground(dc, rc, &f.dock, 0); });
}

TEST_F(NativeFrames, FloatingFramesAreTheSmallWindowFrameOfTheirState) {
  CExtPaintManagerNativeXP pm;
  StandIn bar(bartest::ControlBarClass());
  ASSERT_TRUE(bar.Make(nullptr, RECT{0, 0, 80, 60}));
  const RECT window{0, 0, 80, 60}, client{4, 20, 76, 56};
  for (bool active : {true, false}) {
    Canvas drawn(80, 60, kProbeBackground), direct(80, 60, kProbeBackground);
    CExtPaintManager::DockingFramePaintRequest request(&bar, window, client, active, true, true, false);
    const int saved = drawn.dc()->SaveDC();
    pm.DrawDockingFrame(*drawn.dc(), request);
    drawn.dc()->RestoreDC(saved);
    const int state = active ? 1 : 2;
    direct.dc()->ExcludeClipRect(&client);
    bartest::FillWith(*direct.dc(), window, kFace);
    Part(bar.m_hWnd, L"WINDOW", direct, WP_SMALLFRAMELEFT, state, RECT{0, 20, 4, 56});
    Part(bar.m_hWnd, L"WINDOW", direct, WP_SMALLFRAMERIGHT, state, RECT{76, 20, 80, 56});
    Part(bar.m_hWnd, L"WINDOW", direct, WP_SMALLCAPTION, state, RECT{0, 0, 80, 20});
    Part(bar.m_hWnd, L"WINDOW", direct, WP_SMALLFRAMEBOTTOM, state, RECT{0, 56, 80, 60});
    EXPECT_EQ(Differences(drawn, direct), 0) << "active " << active;
    EXPECT_EQ(drawn.At(40, 40), kProbeBackground);  // the client area stays
  }
}

TEST_F(NativeFrames, DockedFixedBarsShowTheBandInsideARebarEdge) {
  CExtPaintManagerNativeXP pm;
  MockFrame f;
  // At the dock bar's corner, so that the band's inset leaves the face colour at the bar's edges.
  ::MoveWindow(f.toolBar.m_hWnd, 0, 0, 200, 26, FALSE);
  RECT window{};
  ::GetWindowRect(f.toolBar.m_hWnd, &window);
  ::OffsetRect(&window, -window.left, -window.top);
  const RECT client{2, 1, window.right - 2, window.bottom - 1};
  Canvas drawn(window.right, window.bottom, kProbeBackground), direct(window.right, window.bottom, kProbeBackground);
  CExtPaintManager::DockingFramePaintRequest request(&f.toolBar, window, client, false, false, false, false);
  const int saved = drawn.dc()->SaveDC();
  pm.DrawDockingFrame(*drawn.dc(), request);
  drawn.dc()->RestoreDC(saved);

  direct.dc()->ExcludeClipRect(&client);
  bartest::FillWith(*direct.dc(), window, kFace);
  RECT band{};
  ::GetWindowRect(f.dock.m_hWnd, &band);
  RECT own{};
  ::GetWindowRect(f.toolBar.m_hWnd, &own);
  ::OffsetRect(&band, -own.left, -own.top);
  ::InflateRect(&band, -2, -1);  // the client insets of a bar docked along the top
  Part(f.dock.m_hWnd, L"REBAR", direct, 0, 0, band);
  CExtUxTheme ux;
  ASSERT_NE(ux.OpenThemeData(f.dock.m_hWnd, L"REBAR"), nullptr);
  COLORREF edge = 0;
  if (ux.GetThemeColor(RP_BAND, 0, TMT_EDGESHADOWCOLOR, &edge) == S_OK) direct.dc()->Draw3dRect(&window, kLight, edge);
  ux.CloseThemeData(false);
  EXPECT_EQ(Differences(drawn, direct), 0);
  EXPECT_EQ(drawn.At(1, window.bottom / 2), kFace);
  EXPECT_EQ(drawn.At(window.right / 2, window.bottom / 2), kProbeBackground);

  // A docked tool bar that shows its parent's background has no frame, with styles or without.
  f.toolBar.barFlags = 8;
  for (bool themed : {true, false}) {
    holder.m_facts.controlsThemed = themed;
    Canvas none(window.right, window.bottom, kProbeBackground);
    pm.DrawDockingFrame(*none.dc(), request);
    EXPECT_EQ(CountOf(none, kProbeBackground), window.right * window.bottom) << "themed " << themed;
  }
  // Styles off: the classic raised frame on colour 1000.
  f.toolBar.barFlags = 0;
  pmtest::ProbeManager<CExtPaintManagerNativeXP> probe;
  Canvas classic(window.right, window.bottom, kProbeBackground);
  probe.DrawDockingFrame(*classic.dc(), request);
  EXPECT_EQ(ProbeIdAt(classic, 0, 5), 1006) << ProbeName(classic.At(0, 5));
  EXPECT_EQ(ProbeIdAt(classic, window.right - 1, 5), 1009) << ProbeName(classic.At(window.right - 1, 5));
}

// ---- Popup-item text fields ----

// The native theme whose colour map answers one colour for every id, so that a pixel tells the
// map's colours from the system's.
constexpr COLORREF kMapped = RGB(7, 7, 7);
struct MappedNative : CExtPaintManagerNativeXP {
  COLORREF LookupColor(int, CObject* = nullptr, LPARAM = 0) override { return kMapped; }
};

// Records what the field hands to the frame painters.
struct FieldRecorder : MappedNative {
  void DrawControlFrame(CDC& /*dc*/, ControlFramePaintRequest& r) override {
    ++frames;
    frameRect = r.m_rect;
    frameHover = r.m_hover;
  }
  void DrawComboBoxBorder(CDC& /*dc*/, ComboFramePaintRequest& r) override {
    ++combos;
    comboEmbedded = r.m_embedded;
    comboPushed = r.m_pushed;
  }
  int frames = 0, combos = 0;
  RECT frameRect{};
  bool frameHover = false, comboEmbedded = false, comboPushed = false;
};

CExtPaintManager::MenuItemPaintRequest FieldItem(bool popup, bool enabled, bool selected, bool open) {
  const RECT rc{0, 0, 160, 24};
  CExtPaintManager::MenuItemPaintRequest r(nullptr, rc, rc, 0, L"", L"", nullptr, popup, selected, false, false, false,
                                           enabled, false, false, false, 0, nullptr);
  r.m_inplaceRect = RECT{40, 5, 120, 19};
  r.m_submenuOpen = open;
  return r;
}

// A field drawn by a recorder into a canvas of its own.
struct DrawnField {
  FieldRecorder pm;
  Canvas canvas{160, 24, kProbeBackground};
  DrawnField(bool popup, bool enabled, bool selected, bool open) {
    auto r = FieldItem(popup, enabled, selected, open);
    pm.DrawPopupItemInplaceEdit(*canvas.dc(), r);
  }
};

TEST_F(NativeFrames, TextFieldsTakeSystemColoursAndTheEditFrame) {
  // Without a drop-down button: the visual style's edit frame on the field inset by 3.
  {
    DrawnField f(false, true, true, false);
    EXPECT_EQ(f.pm.frames, 1);
    EXPECT_TRUE(f.pm.frameHover);
    const RECT want{41, 6, 119, 19};  // the field (38, 3)-(122, 22) inset by 3
    EXPECT_TRUE(::EqualRect(&f.pm.frameRect, &want));
    EXPECT_EQ(f.canvas.At(80, 12), kWindow);  // the system's window colour, not the map's
  }
  // With one: the embedded combo border, pushed while selected with the sub-menu open.
  for (bool open : {false, true}) {
    DrawnField f(true, true, true, open);
    EXPECT_EQ(f.pm.combos, 1);
    EXPECT_TRUE(f.pm.comboEmbedded);
    EXPECT_EQ(f.pm.comboPushed, open);
  }
  // Disabled with one: the face colour, a window-coloured ring and the arrow in the text colour.
  {
    DrawnField f(true, false, false, false);
    EXPECT_EQ(f.pm.combos + f.pm.frames, 0);
    EXPECT_EQ(f.canvas.At(60, 12), kFace);
    EXPECT_EQ(f.canvas.At(60, 5), kWindow);
    EXPECT_GT(CountOf(f.canvas, kText), 0);
  }
  // Styles off: the classic field through the colour map, no edit frame.
  holder.m_facts.controlsThemed = false;
  DrawnField f(false, true, false, false);
  EXPECT_EQ(f.pm.frames, 0);
  EXPECT_EQ(f.canvas.At(80, 12), kMapped);
}

// ---- Push-button captions ----

TEST_F(NativeFrames, CaptionsInSystemColoursHighlightTextOnHotMenuTitles) {
  MappedNative pm;
  pm.RebuildFontsAndSysColors();
  StandIn menuBar(bartest::MenuBarClass()), toolBar(bartest::ToolBarClass());
  bartest::BarButton title(&menuBar), tool(&toolBar);
  auto caption = [&](CObject* source, bool hover, bool pushed, bool enabled) {
    auto canvas = std::make_unique<Canvas>(80, 24, kProbeBackground);
    CExtPaintManager::PushButtonPaintRequest r(source, true, RECT{0, 0, 80, 24}, L"WWW", nullptr, true, hover, pushed,
                                               false, enabled, false, false, false, 1, nullptr, false, 0, true);
    RECT rc{0, 0, 80, 24};
    pm.DrawCommandButtonText(*canvas->dc(), rc, r);
    return canvas;
  };
  const struct {
    const char* name;
    CObject* source;
    bool hover, pushed;
    COLORREF text;
  } rows[] = {{"idle title", &title, false, false, kText},
              {"hot title", &title, true, false, kHighlightText},
              {"pressed title", &title, false, true, kHighlightText},
              {"hot tool button", &tool, true, false, kText}};
  for (const auto& row : rows) {
    auto canvas = caption(row.source, row.hover, row.pushed, true);
    EXPECT_GT(CountOf(*canvas, row.text), 0) << row.name;
  }
  // Disabled: embossed in the system's highlight under its shadow.
  auto disabled = caption(&tool, false, false, false);
  EXPECT_GT(CountOf(*disabled, kLight), 0);
  EXPECT_GT(CountOf(*disabled, kShadow), 0);
  // Styles off: the classic caption in the map's colours.
  holder.m_facts.controlsThemed = false;
  auto classic = caption(&title, true, false, true);
  EXPECT_EQ(CountOf(*classic, kHighlightText), 0);
  EXPECT_GT(CountOf(*classic, kMapped), 0);
}

// An MDI document button of the menu bar: not a window, its class name is what counts.
class MdiButton : public CObject {
 public:
  CRuntimeClass* GetRuntimeClass() const override {
    static CRuntimeClass rc = {"CExtBarMdiRightButton", static_cast<int>(sizeof(MdiButton)), 0xFFFF, nullptr,
                               &bartest::BarButtonClass, nullptr};
    return &rc;
  }
};

TEST_F(NativeFrames, MdiButtonMarksTakeTheThemeColourWhileStyled) {
  pmtest::ProbeManager<CExtPaintManagerNativeXP> pm;
  MdiButton button;
  constexpr COLORREF kCallerColour = RGB(1, 200, 1);
  for (bool themed : {true, false}) {
    holder.m_facts.controlsThemed = themed;
    Canvas canvas(24, 24, kProbeBackground);
    CExtPaintManager::PushButtonPaintRequest r(&button, true, RECT{0, 0, 24, 24}, L"", nullptr, true, false, false,
                                               false, true, false, false, false, 1, nullptr, false, SC_CLOSE, true);
    r.m_clrTextNormal = kCallerColour;
    RECT content{0, 0, 24, 24}, caption = content, focus = content;
    pm.DrawCommandButtonIcon(*canvas.dc(), content, caption, focus, r);
    const int theme = CountOf(canvas, pmtest::ProbeColor(1018)), caller = CountOf(canvas, kCallerColour);
    EXPECT_EQ(theme > 0, themed) << "themed " << themed;
    EXPECT_EQ(caller > 0, !themed) << "themed " << themed;
  }
}

// A disabled MDI button without a disabled caption colour draws its mark in the theme's
// colour, not in the normal caption colour.
TEST_F(NativeFrames, ADisabledMdiButtonWithoutItsOwnColourTakesTheThemesColour) {
  pmtest::ProbeManager<CExtPaintManagerNativeXP> pm;
  MdiButton button;
  constexpr COLORREF kCallerColour = RGB(1, 200, 1);
  holder.m_facts.controlsThemed = false;
  Canvas canvas(24, 24, kProbeBackground);
  CExtPaintManager::PushButtonPaintRequest r(&button, true, RECT{0, 0, 24, 24}, L"", nullptr, true, false, false,
                                             false, false, false, false, false, 1, nullptr, false, SC_CLOSE, true);
  r.m_clrTextNormal = kCallerColour;
  RECT content{0, 0, 24, 24}, caption = content, focus = content;
  pm.DrawCommandButtonIcon(*canvas.dc(), content, caption, focus, r);
  EXPECT_EQ(CountOf(canvas, kCallerColour), 0);
  EXPECT_GT(24 * 24 - CountOf(canvas, kProbeBackground), 0) << "the mark is drawn";
}

}  // namespace
