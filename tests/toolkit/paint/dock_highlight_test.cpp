// The drop highlight's pixels: the layered image (premultiplied at half opacity, border ring,
// tab shapes) and the shaded screen image (halfway mix then lighter, checkerboard on palette
// screens), and the colours the managers choose for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/paint/pm_dock_highlight_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using dockhighlightprobe::DockHighlightShape;
auto& holder = g_PaintManagerHolder;

std::uint32_t Premultiplied(COLORREF c) {
  return 0x80000000u | (GetRValue(c) / 2u) << 16 | (GetGValue(c) / 2u) << 8 | GetBValue(c) / 2u;
}
std::uint32_t Bgr(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }
COLORREF FromBgr(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// Pixel (x, y), top-down, of a bottom-up image.
std::uint32_t At(const std::vector<std::uint32_t>& pixels, const DockHighlightShape& s, int x, int y) {
  return pixels[static_cast<size_t>(s.height - 1 - y) * s.width + x];
}

TEST(DockHighlight, LayeredWholeImageHasABorderRingAndAHalfOpaqueInside) {
  DockHighlightShape s;
  s.width = 6;
  s.height = 5;
  s.borderWidth = 2;
  const COLORREF fill = RGB(200, 101, 50), ring = RGB(10, 20, 31);
  std::vector<std::uint32_t> pixels(30, 0xDEADBEEF);
  dockhighlightprobe::FillDockHighlightLayered(pixels.data(), s, fill, ring);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool onRing = x < 2 || x >= 4 || y < 2 || y >= 3;
      EXPECT_EQ(At(pixels, s, x, y), onRing ? Premultiplied(ring) : Premultiplied(fill)) << x << "," << y;
    }
  EXPECT_EQ(At(pixels, s, 2, 2), 0x80000000u | 100u << 16 | 50u << 8 | 25u);
}

TEST(DockHighlight, TabShapesLeaveTheJoinOpenAndTheRestTransparent) {
  // A 10 x 10 image: a tab of columns 2-5 over (or under) a body of the other rows.
  for (bool onTop : {true, false}) {
    DockHighlightShape s;
    s.width = s.height = 10;
    s.tabbed = true;
    s.tabOnTop = onTop;
    s.tab = onTop ? RECT{2, 0, 6, 3} : RECT{2, 7, 6, 10};
    s.body = onTop ? RECT{0, 3, 10, 10} : RECT{0, 0, 10, 7};
    s.borderWidth = 1;
    // Mirror rows for the tab under the body.
    auto kind = [&](int x, int y) { return dockhighlightprobe::DockHighlightPixelKind(s, x, onTop ? y : 9 - y); };
    EXPECT_EQ(kind(0, 0), 0) << onTop;  // beside the tab
    EXPECT_EQ(kind(9, 2), 0) << onTop;
    EXPECT_EQ(kind(2, 1), 2) << onTop;  // tab's side edges
    EXPECT_EQ(kind(5, 1), 2) << onTop;
    EXPECT_EQ(kind(3, 0), 2) << onTop;  // tab's far edge
    EXPECT_EQ(kind(3, 1), 1) << onTop;  // tab inside
    EXPECT_EQ(kind(3, 3), 1) << onTop;  // the body edge under the tab stays open
    EXPECT_EQ(kind(1, 3), 2) << onTop;  // the body edge beside the tab is a border
    EXPECT_EQ(kind(7, 3), 2) << onTop;
    EXPECT_EQ(kind(0, 5), 2) << onTop;  // body's sides and far edge
    EXPECT_EQ(kind(9, 5), 2) << onTop;
    EXPECT_EQ(kind(5, 9), 2) << onTop;
    EXPECT_EQ(kind(5, 5), 1) << onTop;
    std::vector<std::uint32_t> pixels(100, 0x12345678);
    dockhighlightprobe::FillDockHighlightLayered(pixels.data(), s, RGB(100, 100, 100), RGB(0, 0, 0));
    EXPECT_EQ(At(pixels, s, 0, onTop ? 0 : 9), 0u) << onTop;
    EXPECT_EQ(At(pixels, s, 5, 5), Premultiplied(RGB(100, 100, 100))) << onTop;
  }
}

TEST(DockHighlight, ShadingMixesHalfwayThenLightensAndIsACheckerboardOnPaletteScreens) {
  DockHighlightShape s;
  s.width = 4;
  s.height = 3;
  s.borderWidth = 1;
  const COLORREF screen = RGB(100, 150, 200), fill = RGB(0, 64, 196), ring = RGB(255, 0, 0);
  std::vector<std::uint32_t> pixels(12, 0xFF000000u | Bgr(screen));
  dockhighlightprobe::ShadeDockHighlight(pixels.data(), s, fill, ring, false, 0);
  // p + (c - p) / 2 per channel, then lightness + 0.1.
  const COLORREF inside = extpaint::AdjustColorHls(RGB(50, 107, 198), 0, 0.1, 0);
  const COLORREF edge = extpaint::AdjustColorHls(RGB(177, 75, 100), 0, 0.1, 0);
  EXPECT_EQ(FromBgr(At(pixels, s, 1, 1)), inside);
  EXPECT_EQ(FromBgr(At(pixels, s, 0, 0)), edge);
  EXPECT_EQ(At(pixels, s, 1, 1) >> 24, 0xFFu);  // alpha kept

  // The parity counts rows from the bottom: an even height tells that from the top.
  const COLORREF shadow = RGB(9, 8, 7);
  for (int height : {3, 4}) {
    s.height = height;
    std::vector<std::uint32_t> paletted(static_cast<size_t>(4 * height), Bgr(screen));
    dockhighlightprobe::ShadeDockHighlight(paletted.data(), s, fill, ring, true, shadow);
    for (int row = 0; row < height; ++row)  // rows of the array, the bottom row first
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(FromBgr(paletted[row * 4 + x]), (row & 1) != (x & 1) ? shadow : screen)
            << height << ": " << row << "," << x;
  }
}

class DockHighlightColors : public ::testing::Test {
 protected:
  void SetUp() override {
    holder.m_facts.Clear();
    holder.m_facts.bitsPerPixel = 32;
    holder.m_facts.sysColors[COLOR_HIGHLIGHT] = RGB(11, 22, 33);
    holder.m_facts.sysColors[COLOR_ACTIVEBORDER] = RGB(44, 55, 66);
    holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(212, 208, 200);
  }
  void TearDown() override {
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
  // The colour a 3 x 3 black image's centre and corner take, undone from the shade.
  static std::pair<COLORREF, COLORREF> Shade(int borderWidth) {
    std::vector<DWORD> pixels(25, 0);
    holder->ShadeDockHighlightPixels(pixels.data(), 5, 5, false, false, RECT{}, RECT{}, kColorNone, kColorNone,
                                     borderWidth);
    return {FromBgr(pixels[12]), FromBgr(pixels[0])};
  }
  static COLORREF Shaded(COLORREF c) {
    return extpaint::AdjustColorHls(RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2), 0, 0.1, 0);
  }
};

TEST_F(DockHighlightColors, NoColourMeansTheSystemsOrTheSchemesUnlessThePlatedFamilysBlue) {
  const struct {
    const char* name;
    CExtPaintManager* (*make)();
    int family, scheme;
    COLORREF want;
  } rows[] = {
      {"base, family 1", [] { return new CExtPaintManager; }, 1, 1, RGB(11, 22, 33)},
      {"base, family 3", [] { return new CExtPaintManager; }, 3, 1, RGB(0, 64, 196)},
      {"office 2003 blue", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 1, RGB(0, 0, 128)},
      {"office 2003 olive", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 2,
       RGB(170, 187, 131)},
      {"office 2003 silver", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 3,
       RGB(96, 96, 144)},
      {"office 2003 royale", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 4, RGB(0, 0, 128)},
      {"office 2003 olive, family 2", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 2, 2,
       RGB(0, 64, 196)},
  };
  for (const auto& row : rows) {
    holder.m_facts.xpColorScheme = row.scheme;
    ASSERT_TRUE(holder.ReplaceManager(row.make()));
    holder->m_dockMarkerStyle = row.family;
    const auto [centre, corner] = Shade(1);
    EXPECT_EQ(centre, Shaded(row.want)) << row.name;
    EXPECT_EQ(corner, Shaded(RGB(44, 55, 66))) << row.name;  // the active border on the ring
  }
}

// The checkerboard takes the manager's button shadow: the system's in XP, Studio 2010's own.
TEST_F(DockHighlightColors, OnAPaletteScreenTheShapeIsACheckerboardOfTheButtonShadow) {
  holder.m_facts.bitsPerPixel = 8;
  holder.m_facts.sysColors[COLOR_BTNSHADOW] = RGB(9, 8, 7);
  const struct {
    const char* name;
    CExtPaintManager* (*make)();
    COLORREF shadow;
  } themes[] = {
      {"XP", [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerXP); }, RGB(9, 8, 7)},
      {"Studio 2010", [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerStudio2010); },
       RGB(155, 167, 183)},
  };
  for (const auto& theme : themes) {
    ASSERT_TRUE(holder.ReplaceManager(theme.make()));
    for (int height : {3, 4}) {  // rows counted from the bottom row, the array's first
      std::vector<DWORD> pixels(static_cast<size_t>(4 * height), Bgr(RGB(100, 150, 200)));
      holder->ShadeDockHighlightPixels(pixels.data(), 4, height, false, false, RECT{}, RECT{}, kColorNone,
                                       kColorNone, 2);
      for (int row = 0; row < height; ++row)
        for (int x = 0; x < 4; ++x)
          EXPECT_EQ(FromBgr(pixels[row * 4 + x]), (row & 1) != (x & 1) ? theme.shadow : RGB(100, 150, 200))
              << theme.name << " " << height << ": " << row << "," << x;
    }
  }
}

TEST_F(DockHighlightColors, ALayeredWindowTakesTheImage) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerXP));
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"DockHighlightTestWindow";
  ::RegisterClassW(&wc);
  HWND window = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 10, 10, 40, 30,
                                  nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  holder->RenderDockHighlightLayered(window, 40, 30, true, true, RECT{0, 8, 40, 30}, RECT{4, 0, 20, 8}, kColorNone,
                                     kColorNone, 2);
  // Nothing drawn for a window that is not there or an empty size.
  holder->RenderDockHighlightLayered(nullptr, 40, 30, false, false, RECT{}, RECT{}, kColorNone, kColorNone, 2);
  holder->RenderDockHighlightLayered(window, 0, 30, false, false, RECT{}, RECT{}, kColorNone, kColorNone, 2);
  ::DestroyWindow(window);
}

}  // namespace
