// Tool-bar pieces of the classic, XP and Office 2003 looks: the measuring answers, the row
// backgrounds, the chevron button and the shade that joins a button to its open menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "bar_sources.h"
#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_glyphs_probe.h"
#include "toolkit/paint/pm_studio_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using pmtest::kProbeBackground;
using pmtest::ProbeColor;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;
using Glyph = CExtPaintManager::Glyph;

auto& facts = g_PaintManagerHolder.m_facts;

// Every test runs on a true-colour screen unless it says otherwise.
class ToolbarPieces : public ::testing::Test {
 protected:
  void SetUp() override { facts.bitsPerPixel = 32; }
  void TearDown() override { facts.Clear(); }
};

bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

// ---- Measuring answers ----

enum class Theme { Base, XP, Office2003, Office2003NoThemes };
enum class System { Plain, WhiteFace, BlackFace, Palette8 };

std::unique_ptr<CExtPaintManager> Make(Theme theme) {
  switch (theme) {
    case Theme::Base: return std::make_unique<CExtPaintManager>();
    case Theme::XP: return std::make_unique<CExtPaintManagerXP>();
    case Theme::Office2003: return std::make_unique<CExtPaintManagerOffice2003>();
    case Theme::Office2003NoThemes: return std::make_unique<CExtPaintManagerOffice2003NoThemes>();
  }
  return nullptr;
}

void Enter(System system) {
  if (system == System::WhiteFace) facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  if (system == System::BlackFace) facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  if (system == System::Palette8) facts.bitsPerPixel = 8;
}

TEST_F(ToolbarPieces, MeasuringAnswersPerThemeAndSystem) {
  const Theme themes[] = {Theme::Base, Theme::XP, Theme::Office2003, Theme::Office2003NoThemes};
  const System systems[] = {System::Plain, System::WhiteFace, System::BlackFace, System::Palette8};
  for (Theme theme : themes)
    for (System system : systems) {
      facts.Clear();
      facts.bitsPerPixel = 32;
      Enter(system);
      auto pm = Make(theme);
      // The Office 2003 look needs a colour face on a screen deeper than 8 bits; otherwise XP.
      const bool office = (theme == Theme::Office2003 || theme == Theme::Office2003NoThemes) && system == System::Plain;
      const bool xpFamily = theme != Theme::Base;
      SCOPED_TRACE(::testing::Message() << "theme " << static_cast<int>(theme) << " system " << static_cast<int>(system));

      pmtest::CExtToolControlBar docked, floating, floatingPanel, vertical;
      pmtest::CExtMenuControlBar menu;
      floating.floating = floatingPanel.floating = true;
      floatingPanel.panelMode = true;
      vertical.dockedVertically = true;

      const SIZE extra = pm->MeasureToolButtonExtra(&docked, true);
      EXPECT_EQ(extra.cx, 0);
      EXPECT_EQ(extra.cy, 0);
      SIZE size{23, 22};
      pm->AdjustToolButtonSize(&docked, size);
      EXPECT_EQ(size.cx, 23);
      EXPECT_EQ(size.cy, 22);
      EXPECT_EQ(pm->GetToolbarFont(true, &docked, 0), nullptr);
      RECT insets{};
      int gripperW = 5, gripperH = 5;
      EXPECT_FALSE(pm->CalcToolbarNcArea(insets, gripperW, gripperH, &docked, 0));
      SIZE chevron{};
      EXPECT_FALSE(pm->MeasureChevronButton(chevron, SIZE{23, 22}, nullptr, true, nullptr, 0));
      EXPECT_EQ(pm->GetDockMarkerStyleCode(), 0);

      EXPECT_EQ(pm->IsChevronFlat(), xpFamily && !office);
      const SIZE rowH = pm->MeasureToolbarRowOffset(true), rowV = pm->MeasureToolbarRowOffset(false);
      EXPECT_EQ(rowH.cx, 0);
      EXPECT_EQ(rowH.cy, office ? -1 : 0);
      EXPECT_EQ(rowV.cx, 0);
      EXPECT_EQ(rowV.cy, 0);
      const SIZE corner = pm->MeasureToolbarRoundCorner();
      EXPECT_EQ(corner.cx, office ? 4 : 0);
      EXPECT_EQ(corner.cy, office ? 4 : 0);

      EXPECT_EQ(pm->MeasureToolbarLayoutGap(&docked), 6);
      EXPECT_EQ(pm->MeasureToolbarLayoutGap(&menu), 0);
      EXPECT_EQ(pm->MeasureToolbarLayoutGap(&floating), office ? 0 : 6);
      EXPECT_EQ(pm->MeasureToolbarLayoutGap(&floatingPanel), 6);

      const RECT client{0, 0, 100, 30};
      RECT h = client, v = client;
      pm->AdjustBarClientRect(&docked, h);
      pm->AdjustBarClientRect(&vertical, v);
      if (office) {
        EXPECT_TRUE(SameRect(h, client));
        EXPECT_TRUE(SameRect(v, client));
      } else if (xpFamily) {
        EXPECT_TRUE(SameRect(h, RECT{1, 1, 99, 29}));
        EXPECT_TRUE(SameRect(v, RECT{1, 1, 99, 29}));
      } else {
        EXPECT_TRUE(SameRect(h, RECT{2, 1, 98, 29}));
        EXPECT_TRUE(SameRect(v, RECT{1, 2, 99, 28}));
      }
      EXPECT_EQ(pm->IsToolbarGradientBackground(&floating), office);
      EXPECT_FALSE(pm->IsToolbarGradientBackground(&docked));
    }
}

TEST_F(ToolbarPieces, HeaderMetricsAreFixedInEveryTheme) {
  for (Theme theme : {Theme::Base, Theme::XP, Theme::Office2003, Theme::Office2003NoThemes}) {
    auto pm = Make(theme);
    const RECT margins = pm->GetDefaultMarginsRect();
    EXPECT_TRUE(SameRect(margins, RECT{3, 2, 3, 2}));
    int a = 0, b = 0;
    pm->GetPairMetric3x3(&a, &b, nullptr, 0);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    pm->GetPairMetric3x3(nullptr, nullptr, nullptr, 0);  // either output may be left out
    EXPECT_EQ(pm->GetMetric3A(nullptr, 0), 3);
    EXPECT_EQ(pm->GetMetric3B(nullptr, 0), 3);
    EXPECT_EQ(pm->GetMetric3C(nullptr, 0), 3);
    EXPECT_EQ(pm->GetMetric15(nullptr, 0), 15);
  }
}

TEST_F(ToolbarPieces, OfficeRowGradientsOnlyOnFloatingFrameBars) {
  struct Case {
    const char* what;
    bool panelMode, inDockBar, floating, hasDockSite, hostedInNonFrame;
    int barFlags;
    int kind;  // 0 tool bar, 1 menu bar, 2 panel bar
    bool expected;
  } cases[] = {
      {"floating in a frame", false, true, true, true, false, 0, 0, true},
      {"docked", false, true, false, true, false, 0, 0, false},
      {"panel mode", true, true, true, true, false, 0, 0, false},
      {"outside a dock bar", false, false, true, true, false, 0, 0, false},
      {"menu bar", false, true, true, true, false, 0, 1, false},
      {"panel bar", false, true, true, true, false, 0, 2, false},
      {"in a dialog", false, true, true, true, true, 0, 0, false},
      {"in a dialog, flag bit 2", false, true, true, true, true, 4, 0, true},
      {"no dock site", false, true, true, false, false, 0, 0, false},
      {"no dock site, flag bit 2", false, true, true, false, false, 4, 0, true},
      {"no dock site, other flags", false, true, true, false, false, 3, 0, false},
  };
  CExtPaintManagerOffice2003 pm;
  for (const Case& c : cases) {
    std::unique_ptr<pmtest::CExtToolControlBar> bar;
    if (c.kind == 1) bar = std::make_unique<pmtest::CExtMenuControlBar>();
    else if (c.kind == 2) bar = std::make_unique<pmtest::CExtPanelControlBar>();
    else bar = std::make_unique<pmtest::CExtToolControlBar>();
    bar->panelMode = c.panelMode;
    bar->inDockBar = c.inDockBar;
    bar->floating = c.floating;
    bar->hasDockSite = c.hasDockSite;
    bar->hostedInNonFrame = c.hostedInNonFrame;
    bar->barFlags = c.barFlags;
    EXPECT_EQ(pm.IsToolbarGradientBackground(bar.get()), c.expected) << c.what;
  }
  EXPECT_FALSE(pm.IsToolbarGradientBackground(nullptr));
}

// ---- Row backgrounds ----

template <class Theme>
class RecordingGradient : public Theme {
 public:
  struct Call {
    RECT rc;
    bool vertical;
    CObject* source;
    LPARAM value;
    COLORREF color1, color2;
  };
  void DrawGradientRect(const CExtPaintManagerOffice2003::GradientPaintRequest& r) override {
    calls.push_back({r.m_rc, r.m_vertical, r.m_source, r.m_lParam, r.m_color1, r.m_color2});
  }
  std::vector<Call> calls;
};

TEST_F(ToolbarPieces, OfficeRowPartIsOneVerticalThemeGradientPerRow) {
  RecordingGradient<CExtPaintManagerOffice2003> pm;
  pmtest::CExtToolControlBar bar;
  ctltest::Canvas canvas(60, 60, kProbeBackground);
  const RECT rows[] = {{0, 0, 60, 26}, {0, 26, 60, 52}};
  pm.DrawToolbarBackgroundPart(*canvas.dc(), &bar, 3, rows[0]);
  pm.DrawToolbarBackgroundPart(*canvas.dc(), &bar, 7, rows[1]);
  ASSERT_EQ(pm.calls.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& call = pm.calls[i];
    EXPECT_TRUE(SameRect(call.rc, rows[i]));
    EXPECT_TRUE(call.vertical);
    EXPECT_EQ(call.source, &bar);
    EXPECT_EQ(call.value, 0);
    EXPECT_EQ(call.color1, kColorNone);  // the theme's own bar colours
    EXPECT_EQ(call.color2, kColorNone);
  }
  // A palette screen and a monochrome face draw no row backgrounds, nor do the other themes.
  pm.calls.clear();
  facts.bitsPerPixel = 8;
  pm.DrawToolbarBackgroundPart(*canvas.dc(), &bar, 3, rows[0]);
  facts.bitsPerPixel = 32;
  facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  pm.DrawToolbarBackgroundPart(*canvas.dc(), &bar, 3, rows[0]);
  EXPECT_TRUE(pm.calls.empty());
  CExtPaintManagerXP xp;
  xp.DrawToolbarBackgroundPart(*canvas.dc(), &bar, 3, rows[0]);
  for (int y = 0; y < 60; y += 7)
    for (int x = 0; x < 60; x += 7) EXPECT_EQ(canvas.At(x, y), kProbeBackground);
}

// ---- Chevron ----

// A probe theme that wants inherited backgrounds (as the Office 2003 family does on deep
// screens) and whose themed drawing can be chosen.
template <class Theme>
class ChevronProbe : public pmtest::ProbeManager<Theme> {
 public:
  ChevronProbe() {
    this->RebuildFontsAndSysColors();
    this->BuildColorIdMap();
    this->BuildHelperBrushes();
  }
  bool WantsInheritedBackground(CObject*, LPARAM) override { return true; }
  bool IsThemedDrawingOn() override { return themed.value_or(Theme::IsThemedDrawingOn()); }
  std::optional<bool> themed;
};

// Expects the glyph's pixels at (x, y) in the colour of the id.
void ExpectGlyph(const ctltest::Canvas& canvas, const Glyph& glyph, int x, int y, int id, const char* what) {
  const std::uint32_t* p = GlyphProbe::Pixels(glyph);
  const CSize size = glyph.GetSize();
  for (int row = 0; row < size.cy; ++row)
    for (int col = 0; col < size.cx; ++col, ++p)
      if (*p != 0) {
        EXPECT_EQ(ProbeIdAt(canvas, x + col, y + row), id)
            << what << " at " << x + col << "," << y + row << ": " << ProbeName(canvas.At(x + col, y + row));
      }
}

// Whether any pixel of the rectangle has the colour of the id.
bool AnyPixelOf(const ctltest::Canvas& canvas, const RECT& rc, int id) {
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (ProbeIdAt(canvas, x, y) == id) return true;
  return false;
}

// The glyph margin every theme derives from the pressed shift across the bar.
int Margin(CExtPaintManager& pm, bool horizontal) {
  SIZE s{};
  pm.MeasurePressedShift(s);
  const int across = horizontal ? s.cy : s.cx;
  return 3 * (across > 1 ? across : 1);
}

TEST_F(ToolbarPieces, BaseChevronGlyphsAndDisabledEmboss) {
  ChevronProbe<CExtPaintManager> pm;
  SIZE s{};
  pm.MeasurePressedShift(s);
  for (bool pushed : {false, true}) {
    SCOPED_TRACE(pushed ? "pushed" : "idle");
    const int dx = pushed ? s.cx : 0, dy = pushed ? s.cy : 0;
    // Horizontal 11 x 24: the drop arrow centred, m above the bottom; the chevrons m below the top.
    ctltest::Canvas h(11, 24, kProbeBackground);
    pm.DrawToolbarChevron(*h.dc(), RECT{11, 24, 0, 0}, true, false, true, pushed, false, nullptr, 0, false);
    const int m = Margin(pm, true);
    ExpectGlyph(h, g_GlyphDropArrow, 3 + dx, 24 - m - 3 + dy, 1015, "customise");
    ExpectGlyph(h, g_GlyphChevronsRight, 1 + dx, m + dy, 1015, "hidden");
    // Vertical 24 x 11: the left-pointing arrow m from the left, the chevrons m from the right.
    ctltest::Canvas v(24, 11, kProbeBackground);
    pm.DrawToolbarChevron(*v.dc(), RECT{0, 0, 24, 11}, false, false, true, pushed, false, nullptr, 0, false);
    const int mv = Margin(pm, false);
    ExpectGlyph(v, g_GlyphDropArrowLeft, mv + dx, 3 + dy, 1015, "customise");
    ExpectGlyph(v, g_GlyphChevronsDown, 24 - mv - 5 + dx, 1 + dy, 1015, "hidden");
  }
  // Disabled: the customise glyph only, in button shadow over a highlight copy moved by (1, 1).
  ctltest::Canvas d(11, 24, kProbeBackground);
  pm.DrawToolbarChevron(*d.dc(), RECT{0, 0, 11, 24}, true, false, false, false, false, nullptr, 0, false);
  const int m = Margin(pm, true);
  ExpectGlyph(d, g_GlyphDropArrow, 3, 24 - m - 3, COLOR_BTNSHADOW, "customise");
  // The highlight copy shows below the right end of the arrow's top row.
  EXPECT_EQ(ProbeIdAt(d, 3 + 5, 24 - m - 3 + 1), COLOR_BTNHIGHLIGHT);
  EXPECT_FALSE(AnyPixelOf(d, RECT{0, 0, 11, 12}, COLOR_BTNSHADOW));
  EXPECT_FALSE(AnyPixelOf(d, RECT{0, 0, 11, 24}, 1015));
  // Without hidden buttons only the customise glyph shows.
  ctltest::Canvas n(11, 24, kProbeBackground);
  pm.DrawToolbarChevron(*n.dc(), RECT{0, 0, 11, 24}, true, true, true, false, false, nullptr, 0, false);
  EXPECT_FALSE(AnyPixelOf(n, RECT{0, 0, 11, 12}, 1015));
  EXPECT_TRUE(AnyPixelOf(n, RECT{0, 12, 11, 24}, 1015));
}

TEST_F(ToolbarPieces, XpChevronMovesTheHiddenGlyphAndExchangesUnderLookBit2) {
  ChevronProbe<CExtPaintManagerXP> xp;
  ctltest::Canvas h(11, 24, kProbeBackground);
  xp.DrawToolbarChevron(*h.dc(), RECT{0, 0, 11, 24}, true, false, true, false, false, nullptr, 0, false);
  const int m = Margin(xp, true);
  ExpectGlyph(h, g_GlyphDropArrow, 3, 24 - m - 3, 1015, "customise");
  ExpectGlyph(h, g_GlyphChevronsRight, 2, m, 1015, "hidden, one pixel right");
  ctltest::Canvas v(24, 11, kProbeBackground);
  xp.DrawToolbarChevron(*v.dc(), RECT{0, 0, 24, 11}, false, false, true, false, false, nullptr, 0, false);
  const int mv = Margin(xp, false);
  ExpectGlyph(v, g_GlyphDropArrowLeft, mv, 3, 1015, "customise");
  ExpectGlyph(v, g_GlyphChevronsDown, 24 - mv - 5, 2, 1015, "hidden, one pixel down");
  // Disabled: the customise glyph once in button shadow, no emboss and no hidden glyph.
  ctltest::Canvas d(11, 24, kProbeBackground);
  xp.DrawToolbarChevron(*d.dc(), RECT{0, 0, 11, 24}, true, false, false, false, false, nullptr, 0, false);
  ExpectGlyph(d, g_GlyphDropArrow, 3, 24 - m - 3, COLOR_BTNSHADOW, "customise");
  EXPECT_FALSE(AnyPixelOf(d, RECT{0, 0, 11, 24}, COLOR_BTNHIGHLIGHT));
  EXPECT_FALSE(AnyPixelOf(d, RECT{0, 0, 11, 12}, COLOR_BTNSHADOW));

  // Office 2003 on a monochrome face draws the XP way with its own glyphs, and look bit 2
  // exchanges their places on vertical bars: each takes the other's top-left corner.
  ChevronProbe<CExtPaintManagerOffice2003> office;
  facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  ctltest::Canvas ov(24, 11, kProbeBackground);
  office.DrawToolbarChevron(*ov.dc(), RECT{0, 0, 24, 11}, false, false, true, false, false, nullptr, 0, false);
  ExpectGlyph(ov, g_GlyphBarAndArrowRight, 24 - mv - 5, 3, 1015, "customise in the hidden glyph's place");
  ExpectGlyph(ov, g_GlyphSmallChevronsDown, mv, 3, 1015, "hidden in the customise glyph's place");
}

// An Office 2003 tool bar docked in a frame, 100 x 24 (or 24 x 100), whose chevron is the
// button at its far end.
struct OfficeChevronScene {
  explicit OfficeChevronScene(bool horizontal) {
    bar.client = horizontal ? RECT{0, 0, 100, 24} : RECT{0, 0, 24, 100};
    bar.dockedVertically = !horizontal;
    button.bar = &bar;
  }
  pmtest::CExtToolControlBar bar;
  pmtest::CExtBarContentExpandButton button;
};

COLORREF Expected(int id) { return ProbeColor(id); }

// Whether the colour lies between the two ids' colours, nearer the first.
bool NearerTo(COLORREF c, int nearId, int farId) {
  auto dist = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
  };
  return dist(c, ProbeColor(nearId)) < dist(c, ProbeColor(farId));
}

TEST_F(ToolbarPieces, OfficeChevronIsTheRoundedEndOfTheBar) {
  ChevronProbe<CExtPaintManagerOffice2003> pm;
  pm.themed = true;
  const int m = Margin(pm, true) + 1;
  // Horizontal: the chevron at x 85-96 moves to the bar's right end and grows by corner + 1:
  // R = (84, 0, 100, 23).
  struct Case {
    bool hover, pushed;
    int top, bottom;  // gradient ids at R's top and bottom rows
  } cases[] = {{false, false, 3004, 3005}, {true, false, 3006, 3007}, {false, true, 3009, 3008},
               {true, true, 3009, 3008}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hover " << c.hover << " pushed " << c.pushed);
    OfficeChevronScene scene(true);
    ctltest::Canvas canvas(100, 24, kProbeBackground);
    pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, false, true, c.pushed, c.hover, &scene.button, 0,
                          false);
    const bool grown = c.hover || c.pushed;  // hot and pushed fill R grown by one
    if (grown)
      EXPECT_TRUE(NearerTo(canvas.At(87, 0), c.top, c.bottom)) << ProbeName(canvas.At(87, 0));
    else
      EXPECT_EQ(canvas.At(87, 0), Expected(c.top)) << ProbeName(canvas.At(87, 0));
    EXPECT_TRUE(NearerTo(canvas.At(87, 22), c.bottom, c.top)) << ProbeName(canvas.At(87, 22));
    // Outside the rounded end nothing changes: the body, the corner pixel, and the bar's bottom
    // row, which the rounded region of the bar leaves out even where R grew over it.
    EXPECT_EQ(canvas.At(50, 10), kProbeBackground);
    EXPECT_EQ(canvas.At(80, 10), kProbeBackground);
    EXPECT_EQ(canvas.At(99, 0), kProbeBackground);
    EXPECT_EQ(canvas.At(87, 23), kProbeBackground);
    // Glyphs centred + 1 across, m + 1 from the ends, embossed; they do not move when pushed.
    ExpectGlyph(canvas, g_GlyphBarAndArrow, 84 + (16 - 5) / 2 + 1, 23 - m - 6, 3013, "customise");
    ExpectGlyph(canvas, g_GlyphSmallChevronsRight, 84 + (16 - 6) / 2 + 1, m, 3013, "hidden");
    // The highlight copy shows right of the arrow bar's end.
    EXPECT_EQ(ProbeIdAt(canvas, 84 + (16 - 5) / 2 + 1 + 5, 23 - m - 6 + 4), 3012);
  }
  // Plain (not themed) idle: the top three fifths shaded, the rest in 3005.
  pm.themed = false;
  OfficeChevronScene plain(true);
  ctltest::Canvas canvas(100, 24, kProbeBackground);
  pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, true, true, false, false, &plain.button, 0, false);
  EXPECT_EQ(canvas.At(87, 0), Expected(3004));
  const int split = ::MulDiv(23, 3, 5);
  EXPECT_TRUE(NearerTo(canvas.At(87, split - 1), 3005, 3004)) << ProbeName(canvas.At(87, split - 1));
  for (int y = split; y < 23; ++y) EXPECT_EQ(canvas.At(87, y), Expected(3005)) << y;
  // Without hidden buttons only the customise glyph shows.
  EXPECT_FALSE(AnyPixelOf(canvas, RECT{84, 0, 100, 11}, 3013));
}

TEST_F(ToolbarPieces, OfficeChevronOnVerticalBarsRunsAcrossAndExchangesGlyphs) {
  ChevronProbe<CExtPaintManagerOffice2003NoThemes> pm;
  const int m = Margin(pm, false) + 1;
  OfficeChevronScene scene(false);
  ctltest::Canvas canvas(24, 100, kProbeBackground);
  // R = (0, 84, 23, 100); the left three fifths shaded from 3004 at the left.
  pm.DrawToolbarChevron(*canvas.dc(), RECT{0, 85, 24, 96}, false, false, true, false, false, &scene.button, 0, false);
  EXPECT_EQ(canvas.At(0, 87), Expected(3004)) << ProbeName(canvas.At(0, 87));
  const int split = ::MulDiv(23, 3, 5);
  for (int x = split; x < 23; ++x) EXPECT_EQ(canvas.At(x, 87), Expected(3005)) << x;
  EXPECT_EQ(canvas.At(23, 87), kProbeBackground);
  EXPECT_EQ(canvas.At(10, 50), kProbeBackground);
  // Each glyph at the other's place: the customise glyph (6 x 5) at m + 1 from the right, the
  // hidden glyph (5 x 6) at m + 1 from the left, both centred + 1 down by their own heights.
  ExpectGlyph(canvas, g_GlyphBarAndArrowRight, 23 - m - 5, 84 + (16 - 6) / 2 + 1, 3013, "customise");
  ExpectGlyph(canvas, g_GlyphSmallChevronsDown, m, 84 + (16 - 5) / 2 + 1, 3013, "hidden");
}

TEST_F(ToolbarPieces, OfficeChevronFallsBackToXpOutsideADockedFrameBar) {
  ChevronProbe<CExtPaintManagerOffice2003> pm;
  pm.themed = true;
  struct Case {
    const char* what;
    void (*change)(OfficeChevronScene&);
    bool enabled;
  } cases[] = {
      {"floating", [](OfficeChevronScene& s) { s.bar.floating = true; }, true},
      {"panel mode", [](OfficeChevronScene& s) { s.bar.panelMode = true; }, true},
      {"no dock site", [](OfficeChevronScene& s) { s.bar.hasDockSite = false; }, true},
      {"in a dialog", [](OfficeChevronScene& s) { s.bar.hostedInNonFrame = true; }, true},
      {"disabled", [](OfficeChevronScene&) {}, false},
      // The drawing surface keeps its colours; the screen alone asks for the XP look.
      {"palette screen", [](OfficeChevronScene&) { facts.bitsPerPixel = 8; }, true},
  };
  for (const Case& c : cases) {
    OfficeChevronScene scene(true);
    c.change(scene);
    ctltest::Canvas canvas(100, 24, kProbeBackground);
    pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, false, c.enabled, false, false, &scene.button, 0,
                          false);
    facts.bitsPerPixel = 32;
    EXPECT_FALSE(AnyPixelOf(canvas, RECT{84, 0, 100, 24}, 3004)) << c.what;
    EXPECT_FALSE(AnyPixelOf(canvas, RECT{84, 0, 100, 24}, 3013)) << c.what;
    EXPECT_TRUE(AnyPixelOf(canvas, RECT{84, 0, 100, 24}, c.enabled ? 1015 : COLOR_BTNSHADOW)) << c.what;
  }
  // Flag bit 2 brings the rounded end back to a bar in a dialog.
  OfficeChevronScene flagged(true);
  flagged.bar.hostedInNonFrame = true;
  flagged.bar.barFlags = 4;
  ctltest::Canvas canvas(100, 24, kProbeBackground);
  pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, false, true, false, false, &flagged.button, 0, false);
  EXPECT_EQ(canvas.At(87, 0), Expected(3004));
  // A plain bar button is no chevron.
  pmtest::CExtBarButton plainButton;
  plainButton.bar = &flagged.bar;
  ctltest::Canvas other(100, 24, kProbeBackground);
  pm.DrawToolbarChevron(*other.dc(), RECT{85, 0, 96, 24}, true, false, true, false, false, &plainButton, 0, false);
  EXPECT_FALSE(AnyPixelOf(other, RECT{84, 0, 100, 24}, 3004));
}

TEST_F(ToolbarPieces, OfficeChevronOnWindows9xRoundsMoreAndMovesGlyphs) {
  ChevronProbe<CExtPaintManagerOffice2003> pm;
  pm.themed = true;
  facts.osFlags = extpaint::OsIs9x;
  OfficeChevronScene scene(true);
  ctltest::Canvas canvas(100, 24, kProbeBackground);
  pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, false, true, false, false, &scene.button, 0, false);
  // Corner 7: R reaches 8 pixels past the chevron's left edge, the glyphs sit 2 pixels right.
  const int m = Margin(pm, true) + 1;
  EXPECT_TRUE(NearerTo(canvas.At(86, 2), 3004, 3005)) << ProbeName(canvas.At(86, 2));
  ExpectGlyph(canvas, g_GlyphBarAndArrow, 81 + (19 - 5) / 2 + 1 + 2, 23 - m - 6, 3013, "customise");
}

// Whether every mark pixel of the glyph at (x, y) has the colour.
bool GlyphIn(const ctltest::Canvas& canvas, const Glyph& glyph, int x, int y, COLORREF color) {
  const std::uint32_t* p = GlyphProbe::Pixels(glyph);
  const CSize size = glyph.GetSize();
  for (int row = 0; row < size.cy; ++row)
    for (int col = 0; col < size.cx; ++col, ++p)
      if (*p != 0 && canvas.At(x + col, y + row) != color) return false;
  return true;
}

TEST_F(ToolbarPieces, Studio2010ChevronIsTheSkinAtTheBarsEndWithGlyphsInTheStatesColour) {
  ChevronProbe<CExtPaintManagerStudio2010> pm;
  const COLORREF glyphColors[3] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
  for (int i = 0; i < 3; ++i) StudioProbe::ChevronGlyph(pm)[i] = glyphColors[i];
  const int m = Margin(pm, true) + 1;
  struct Case {
    bool hover, pushed;
    int state;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hover " << c.hover << " pushed " << c.pushed);
    // The chevron at x 85-96 moves to the bar's right end, one pixel wider: R = (88, 0, 100, 23).
    OfficeChevronScene scene(true);
    ctltest::Canvas canvas(100, 24, kProbeBackground);
    pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, false, true, c.pushed, c.hover, &scene.button, 0,
                          false);
    EXPECT_NE(canvas.At(97, 12), kProbeBackground);  // the skin covers R
    EXPECT_EQ(canvas.At(87, 12), kProbeBackground);
    EXPECT_EQ(canvas.At(97, 23), kProbeBackground);
    EXPECT_TRUE(GlyphIn(canvas, g_GlyphBarAndArrow, 88 + (12 - 5) / 2 + 1, 23 - m - 6, glyphColors[c.state]));
    EXPECT_TRUE(GlyphIn(canvas, g_GlyphSmallChevronsRight, 88 + (12 - 6) / 2 + 1, m, glyphColors[c.state]));
  }
  // A chevron the DC does not show draws nothing, not even at the bar's end that it would move to.
  OfficeChevronScene scene(true);
  ctltest::Canvas canvas(100, 24, kProbeBackground);
  canvas.dc()->ExcludeClipRect(85, 0, 96, 24);
  pm.DrawToolbarChevron(*canvas.dc(), RECT{85, 0, 96, 24}, true, false, true, false, true, &scene.button, 0, false);
  for (int x = 96; x < 100; ++x) EXPECT_EQ(canvas.At(x, 12), kProbeBackground) << x;
}

// ---- Open-menu shade ----

TEST_F(ToolbarPieces, OpenButtonShadeForTheThreeBarCases) {
  ChevronProbe<CExtPaintManagerOffice2003> pm;
  // A vertically docked bar: the gradient over Ri, at least 21 high, the strip below in 3044
  // and a frame in 2008, except for colour buttons and separated drop-downs.
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    pmtest::CExtToolControlBar bar;
    bar.dockedVertically = true;
    std::unique_ptr<pmtest::CExtBarButton> button;
    if (kind == 1) button = std::make_unique<pmtest::CExtBarColorButton>();
    else button = std::make_unique<pmtest::CExtBarButton>();
    button->separatedDropDown = kind == 2;
    button->bar = &bar;
    button->rect = RECT{10, 5, 25, 45};  // 15 wide: Ri = (11, 6, 24, 27)
    ctltest::Canvas canvas(50, 60, kProbeBackground);
    pm.DrawToolbarHighColorShade(*canvas.dc(), button.get(), 0);
    EXPECT_EQ(canvas.At(15, 6), Expected(3043)) << ProbeName(canvas.At(15, 6));
    EXPECT_TRUE(NearerTo(canvas.At(15, 26), 3044, 3043));
    EXPECT_EQ(canvas.At(15, 27), Expected(3044));
    EXPECT_EQ(canvas.At(15, 43), Expected(3044));
    const bool framed = kind == 0;
    EXPECT_EQ(canvas.At(10, 5) == Expected(2008), framed);
    EXPECT_EQ(canvas.At(24, 44) == Expected(2008), framed);
    EXPECT_EQ(canvas.At(10, 5) == kProbeBackground, !framed);
  }
  {
    // The menu bar: the face in 2001, the gradient over Ri without its rows from Rb's bottom - 1.
    pmtest::CExtMenuControlBar bar;
    pmtest::CExtBarButton button;
    button.bar = &bar;
    button.rect = RECT{10, 5, 40, 25};  // Ri = (11, 6, 39, 27)
    ctltest::Canvas canvas(50, 40, kProbeBackground);
    pm.DrawToolbarHighColorShade(*canvas.dc(), &button, 0);
    EXPECT_EQ(canvas.At(20, 6), Expected(3043));
    EXPECT_EQ(canvas.At(20, 24), Expected(2001));
    EXPECT_EQ(canvas.At(20, 25), kProbeBackground);
    EXPECT_EQ(canvas.At(10, 10), kProbeBackground);
    EXPECT_EQ(canvas.At(39, 10), kProbeBackground);
    // Clipping is reset afterwards.
    HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(canvas.dc()->GetSafeHdc(), probe), 0);
    ::DeleteObject(probe);
  }
  {
    // Any other bar: Rb shrunk by one.
    pmtest::CExtToolControlBar bar;
    pmtest::CExtBarButton button;
    button.bar = &bar;
    button.rect = RECT{10, 5, 40, 25};
    ctltest::Canvas canvas(50, 40, kProbeBackground);
    pm.DrawToolbarHighColorShade(*canvas.dc(), &button, 0);
    EXPECT_EQ(canvas.At(20, 6), Expected(3043));
    EXPECT_TRUE(NearerTo(canvas.At(20, 23), 3044, 3043));
    EXPECT_EQ(canvas.At(20, 24), kProbeBackground);
    EXPECT_EQ(canvas.At(10, 10), kProbeBackground);
  }
}

TEST_F(ToolbarPieces, OpenButtonShadeOnlyInOfficeOnDeepScreens) {
  pmtest::CExtToolControlBar bar;
  pmtest::CExtBarButton button;
  button.bar = &bar;
  button.rect = RECT{10, 5, 40, 25};
  auto untouched = [&](CExtPaintManager& pm) {
    ctltest::Canvas canvas(50, 40, kProbeBackground);
    pm.DrawToolbarHighColorShade(*canvas.dc(), &button, 0);
    return canvas.At(20, 10) == kProbeBackground;
  };
  ChevronProbe<CExtPaintManager> base;
  ChevronProbe<CExtPaintManagerXP> xp;
  EXPECT_TRUE(untouched(base));
  EXPECT_TRUE(untouched(xp));
  ChevronProbe<CExtPaintManagerOffice2003> office;
  EXPECT_FALSE(untouched(office));
  facts.bitsPerPixel = 8;
  EXPECT_TRUE(untouched(office));
  facts.bitsPerPixel = 32;
  facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  EXPECT_TRUE(untouched(office));
}

}  // namespace
