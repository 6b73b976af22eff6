// The system facts every theme reads, set in place of the running system's: kept across
// reloads, read by the holder's detection and by the base manager's colours, brushes, DPI
// scaling and clip filter; the mixed-colour brushes read back from a DIB; text measuring.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "canvas.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_probe.h"

namespace {

auto& holder = g_PaintManagerHolder;

class FactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder.m_facts.Clear();
    ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManager));
    pm = holder.CurrentManager();
  }
  void TearDown() override {
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
  CExtPaintManager* pm = nullptr;
};

COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH lb{};
  ::GetObjectW(brush, sizeof lb, &lb);
  return lb.lbColor;
}

TEST_F(FactsTest, SystemColoursAreKeptAcrossReloadsAndReplacements) {
  const COLORREF face = RGB(10, 20, 30), window = RGB(200, 1, 2);
  holder.m_facts.sysColors[COLOR_BTNFACE] = face;
  holder.m_facts.sysColors[COLOR_WINDOW] = window;
  EXPECT_EQ(CExtPaintManager::SysColor(COLOR_BTNFACE), face);
  EXPECT_EQ(CExtPaintManager::SysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(CExtPaintManager::SysColor(60), ::GetSysColor(60));  // beyond the facts
  pm->ReloadOnSysColorChange();
  auto check = [&](CExtPaintManager* m, const char* when) {
    EXPECT_EQ(m->LookupColor(1000, nullptr, 0), face) << when;
    EXPECT_EQ(m->LookupColor(4242, nullptr, 0), face) << when;  // unknown ids fall back to the face
    EXPECT_EQ(m->LookupColor(1031, nullptr, 0), window) << when;
    EXPECT_EQ(m->LookupColor(COLOR_HIGHLIGHT, nullptr, 0), ::GetSysColor(COLOR_HIGHLIGHT)) << when;
    EXPECT_EQ(BrushColor(m->GetColorBrush(COLOR_BTNFACE)), face) << when;
    EXPECT_EQ(BrushColor(m->GetColorBrush(1000)), face) << when;  // out of range: the face brush
    EXPECT_EQ(m->GetColorBrush(COLOR_HIGHLIGHT), ::GetSysColorBrush(COLOR_HIGHLIGHT)) << when;
  };
  check(pm, "after a colour change");
  pm->ReloadOnSettingChange(0, nullptr);
  check(pm, "after a setting change");
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManager));
  check(holder.CurrentManager(), "in a new manager");

  holder.m_facts.Clear();
  holder.CurrentManager()->ReloadOnSysColorChange();
  EXPECT_EQ(holder.CurrentManager()->LookupColor(1000, nullptr, 0), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(holder.CurrentManager()->GetColorBrush(COLOR_BTNFACE), ::GetSysColorBrush(COLOR_BTNFACE));
}

TEST_F(FactsTest, HolderAnswersTheFactsOverDetection) {
  holder.m_facts.osFlags = extpaint::OsIs9x | extpaint::OsIsWin95;
  EXPECT_TRUE(holder.HasOs(extpaint::OsIsWin95));
  EXPECT_FALSE(holder.HasOs(extpaint::OsIsNT));
  holder.m_facts.appThemed = false;
  holder.m_facts.controlsThemed = true;
  holder.m_facts.composition = true;
  EXPECT_FALSE(holder.IsAppThemed());
  EXPECT_TRUE(holder.IsControlsThemed(true));
  EXPECT_TRUE(holder.IsCompositionEnabled());
  // Detection reads the themed fact: without a themed application there is no scheme and no
  // taskbar colours, whatever the visual style says.
  holder.DetectXpColorScheme();
  EXPECT_EQ(holder.XpColorScheme(), 0);
  EXPECT_FALSE(holder.TaskbarColorsValid());
  CExtPmSystemFacts::TaskbarColors taskbar;
  taskbar.valid = true;
  for (int i = 0; i < 7; ++i) taskbar.colors[i] = RGB(i, 2 * i, 3 * i);
  holder.m_facts.taskbar = taskbar;
  holder.m_facts.xpColorScheme = 4;
  holder.DetectXpColorScheme();  // facts survive a new detection
  EXPECT_TRUE(holder.TaskbarColorsValid());
  EXPECT_EQ(holder.TaskbarColor(5), RGB(5, 10, 15));
  EXPECT_EQ(holder.TaskbarColor(7), 0u);
  EXPECT_EQ(holder.XpColorScheme(), 4);
  holder.m_facts.bitsPerPixel = 4;
  EXPECT_EQ(CExtPaintManager::ScreenBitsPerPixel(), 4);
}

// The tests run under Wine on an X server without a compositing manager: detection says the
// display does not blend layered windows, so popups take their painted shadows and the layered
// ways stay unused; the fact, once set, answers instead.
TEST_F(FactsTest, UnderWineTheDisplayDoesNotBlendLayeredWindows) {
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr)
    GTEST_SKIP() << "not running under Wine";
  EXPECT_FALSE(holder.IsLayeredAlphaBlended());
  EXPECT_FALSE(holder.m_layeredWindowsUsable);
  holder.m_facts.layeredAlpha = true;
  EXPECT_TRUE(holder.IsLayeredAlphaBlended());
}

// A theme that recolours the four 3-D colours, so that the theme's brushes and the system's
// brushes of the mixed-colour table come apart.
class RecolouredManager : public CExtPaintManager {
 public:
  COLORREF LookupColor(int id, CObject* source, LPARAM value) override {
    switch (id) {
      case COLOR_BTNFACE: return RGB(180, 170, 160);
      case COLOR_BTNHIGHLIGHT: return RGB(250, 240, 230);
      case COLOR_BTNSHADOW: return RGB(90, 80, 70);
      case COLOR_3DDKSHADOW: return RGB(20, 10, 5);
      default: return CExtPaintManager::LookupColor(id, source, value);
    }
  }
};

struct ThreeD {
  COLORREF F, H, S, D;
};

// A to B by k/5 and by 1/2, per channel, the mixes the themes' brushes use.
COLORREF Fifths(COLORREF a, COLORREF b, int k) {
  auto ch = [k](int x, int y) { return x + ::MulDiv(y - x, k, 5); };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}
COLORREF Half(COLORREF a, COLORREF b) {
  auto ch = [](int x, int y) { return x + (y - x) / 2; };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// Each brush painted over a 16x16 square of a 32-bit DIB.
void ExpectBrushPixels(CExtPaintManager& m, int brush, const std::function<COLORREF(int, int)>& expected,
                       const char* depth) {
  ctltest::Canvas canvas(16, 16, RGB(255, 0, 255));
  const RECT all{0, 0, 16, 16};
  ::FillRect(canvas.dc()->GetSafeHdc(), &all, static_cast<HBRUSH>(m.m_brushHelper[brush].GetSafeHandle()));
  int wrong = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (canvas.At(x, y) != expected(x, y) && wrong++ < 3)
        ADD_FAILURE() << depth << " brush " << brush << " at " << x << "," << y << ": "
                      << ctltest::ColorText(canvas.At(x, y)) << " instead of " << ctltest::ColorText(expected(x, y));
}

TEST_F(FactsTest, HelperBrushesReadBackAsTheirMixesAndPatterns) {
  const ThreeD sys{RGB(212, 208, 200), RGB(255, 255, 255), RGB(128, 128, 128), RGB(64, 64, 64)};
  holder.m_facts.sysColors[COLOR_BTNFACE] = sys.F;
  holder.m_facts.sysColors[COLOR_BTNHIGHLIGHT] = sys.H;
  holder.m_facts.sysColors[COLOR_BTNSHADOW] = sys.S;
  holder.m_facts.sysColors[COLOR_3DDKSHADOW] = sys.D;
  RecolouredManager m;
  m.RebuildFontsAndSysColors();
  m.BuildColorIdMap();
  const ThreeD theme{m.LookupColor(COLOR_BTNFACE, nullptr, 0), m.LookupColor(COLOR_BTNHIGHLIGHT, nullptr, 0),
                     m.LookupColor(COLOR_BTNSHADOW, nullptr, 0), m.LookupColor(COLOR_3DDKSHADOW, nullptr, 0)};
  ASSERT_NE(theme.F, sys.F);

  // Even brushes mix the theme's colours, odd ones the system's.
  for (int bits : {32, 16, 9}) {
    holder.m_facts.bitsPerPixel = bits;
    m.BuildHelperBrushes();
    for (int i = 0; i < 12; ++i) {
      const ThreeD& c = i % 2 ? sys : theme;
      const COLORREF mixes[6] = {Half(c.F, c.H),     Half(c.S, c.F),     Fifths(c.F, c.H, 3),
                                 Fifths(c.S, c.F, 2), Fifths(c.F, c.H, 4), Fifths(c.S, c.F, 1)};
      ExpectBrushPixels(m, i, [&](int, int) { return mixes[i / 2]; }, "solid");
    }
  }

  for (int bits : {8, 4}) {
    holder.m_facts.bitsPerPixel = bits;
    m.BuildHelperBrushes();
    for (int i = 0; i < 12; ++i) {
      const ThreeD& c = i % 2 ? sys : theme;
      auto checker = [](COLORREF a, COLORREF b) { return [=](int x, int y) { return (x + y) % 2 ? b : a; }; };
      const std::function<COLORREF(int, int)> patterns[6] = {
          checker(c.F, c.H),
          checker(c.S, c.F),
          [&](int x, int y) { return x % 2 == 0 && y % 2 == 0 ? c.F : c.H; },
          [&](int, int) { return c.S; },
          [&](int x, int y) { return x % 4 < 2 && y % 4 < 2 && (x + y) % 2 == 0 ? c.F : c.H; },
          checker(c.D, c.S),
      };
      ExpectBrushPixels(m, i, patterns[i / 2], "pattern");
    }
  }
}

TEST_F(FactsTest, TextMeasuredInTheGivenFontAtTheOrigin) {
  ctltest::Canvas canvas(10, 10, RGB(255, 255, 255));
  CDC& dc = *canvas.dc();
  HFONT small = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  HFONT large = ::CreateFontW(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  const HGDIOBJ before = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);

  const RECT a = CExtPaintManager::MeasureTextRect(dc, small, L"Abc", DT_SINGLELINE, 0);
  const RECT b = CExtPaintManager::MeasureTextRect(dc, large, L"Abc", DT_SINGLELINE, 0);
  EXPECT_EQ(::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT), before) << "the DC's font is restored";
  EXPECT_EQ(a.left, 0);
  EXPECT_EQ(a.top, 0);
  EXPECT_GT(b.bottom, a.bottom);
  EXPECT_GT(b.right, a.right);

  // The reference: the system's own measuring of the same text in the same font.
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), small);
  RECT reference{0, 0, 0, 0};
  ::DrawTextW(dc.GetSafeHdc(), L"Abc", -1, &reference, DT_SINGLELINE | DT_CALCRECT);
  ::SelectObject(dc.GetSafeHdc(), old);
  EXPECT_NEAR(a.right, reference.right, 1);
  EXPECT_EQ(a.bottom, reference.bottom);

  // A tab is expanded (the toolkit's text drawing widens it to its tab text), not taken as one
  // blank.
  const RECT blank = CExtPaintManager::MeasureTextRect(dc, small, L"a b", DT_SINGLELINE, 0);
  const RECT tabbed = CExtPaintManager::MeasureTextRect(dc, small, L"a\tb", DT_SINGLELINE, 0);
  const RECT expanded = CExtPaintManager::MeasureTextRect(dc, small, L"a\tb", DT_SINGLELINE | DT_EXPANDTABS, 0);
  EXPECT_GT(tabbed.right, blank.right);
  EXPECT_TRUE(::EqualRect(&tabbed, &expanded));
  ::DeleteObject(small);
  ::DeleteObject(large);
}

TEST_F(FactsTest, ResourceBitmapsAreEmptyWithoutTheirResources) {
  EXPECT_TRUE(PaintManagerProbe::ResourceBitmap(*pm, 0).IsBlank());
  EXPECT_TRUE(PaintManagerProbe::ResourceBitmap(*pm, 1).IsBlank());
}

}  // namespace
