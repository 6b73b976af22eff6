// Both drop shadows of popups: the painted one on a canvas (brightness profile, tint, painting
// twice, the palette-screen pattern) and the layered shadow window, checked in its own image
// (alpha per depth, tint, depth caps, margins, z-order), since plain Xvfb does not compose it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "alpha_log.h"
#include "canvas.h"
#include "toolkit/bars/popup_base_wnd.h"
#include "toolkit/bars/shadow_ctrl_probe.h"
#include "toolkit/bars/wnd_shadow_probe.h"

namespace {

using alphalog::BlendingDisplay;

// A theme with a shadow colour.
class TintTheme : public CExtPaintManager {
  DECLARE_SERIAL(TintTheme)

 public:
  COLORREF LookupShadowColor() override { return m_tint; }
  COLORREF m_tint = RGB(255, 0, 128);
};
IMPLEMENT_SERIAL(TintTheme, CExtPaintManager, VERSIONABLE_SCHEMA | 1)

const RECT kTarget{10, 10, 60, 50};  // W 50, H 40
const RECT kNone{};

int Channel(COLORREF c, int shift) { return (c >> shift) & 0xFF; }

TEST(PaintedShadow, DarkensFromTheBodyOutwardAndPaintsTheSameTwice) {
  BlendingDisplay display(32);
  CExtPaintManager pm;
  ctltest::Canvas canvas(80, 70, RGB(255, 255, 255));
  CExtWndShadow shadow;
  ASSERT_TRUE(shadow.Paint(&pm, *canvas.dc(), kTarget, kNone, kNone, 4, 75, 100, false, false, false, nullptr, nullptr, nullptr));
  // 75 % next to the body, 93 % (75 + 3 * 25 / 4) outermost, on both bands.
  EXPECT_EQ(canvas.At(30, 50), RGB(191, 191, 191));
  EXPECT_EQ(canvas.At(30, 53), RGB(237, 237, 237));
  EXPECT_EQ(canvas.At(60, 30), RGB(191, 191, 191));
  EXPECT_EQ(canvas.At(63, 30), RGB(237, 237, 237));
  EXPECT_EQ(canvas.At(30, 30), RGB(255, 255, 255));  // the body is not touched
  EXPECT_EQ(canvas.At(64, 30), RGB(255, 255, 255));  // nor anything past the depth
  // Again, recomputed from the saved background, and again from the cached strips.
  const gui::Image once = canvas.ToImage();
  ASSERT_TRUE(shadow.Paint(&pm, *canvas.dc(), kTarget, kNone, kNone, 4, 75, 100, true, false, false, nullptr, nullptr, nullptr));
  EXPECT_EQ(gui::CountDifferentPixels(once, canvas.ToImage(), RECT{0, 0, 80, 70}), 0);
  ASSERT_TRUE(CExtWndShadowProbe::HasRenderedStrips(shadow));
  ASSERT_TRUE(shadow.Draw(&pm, *canvas.dc(), false, nullptr, nullptr, nullptr));
  EXPECT_EQ(gui::CountDifferentPixels(once, canvas.ToImage(), RECT{0, 0, 80, 70}), 0);
  shadow.Release();
  EXPECT_FALSE(CExtWndShadowProbe::HasRenderedStrips(shadow));
  EXPECT_FALSE(shadow.HasSavedBackground());
  // Released, the shadow has no target left: drawing with the stored settings paints nothing
  // (with one, it would darken the shadowed screen once more).
  ASSERT_TRUE(shadow.Draw(&pm, *canvas.dc(), false, nullptr, nullptr, nullptr));
  EXPECT_EQ(gui::CountDifferentPixels(once, canvas.ToImage(), RECT{0, 0, 80, 70}), 0);
}

// The first computed paint reaches only part of the shadow (the rest of it covered by another
// window, so clipped away): the cached strips still hold the whole shadow, and a later paint
// from them, once nothing covers it, shows all of it.
TEST(PaintedShadow, StripsCachedFromAPartlyCoveredPaintHoldTheWholeShadow) {
  BlendingDisplay display(32);
  CExtPaintManager pm;
  ctltest::Canvas clear(80, 70, RGB(255, 255, 255));
  CExtWndShadow once;
  ASSERT_TRUE(once.Paint(&pm, *clear.dc(), kTarget, kNone, kNone, 4, 75, 100, false, false, false, nullptr, nullptr, nullptr));
  const gui::Image want = clear.ToImage();

  ctltest::Canvas canvas(80, 70, RGB(255, 255, 255));
  CExtWndShadow shadow;
  const HDC dc = canvas.dc()->GetSafeHdc();
  ::IntersectClipRect(dc, 0, 0, 80, 35);  // the lower part covered
  ASSERT_TRUE(shadow.Paint(&pm, *canvas.dc(), kTarget, kNone, kNone, 4, 75, 100, true, false, false, nullptr, nullptr, nullptr));
  ::SelectClipRgn(dc, nullptr);
  EXPECT_EQ(canvas.At(63, 45), RGB(255, 255, 255)) << "the covered part is not painted";
  ASSERT_TRUE(CExtWndShadowProbe::HasRenderedStrips(shadow));
  ASSERT_TRUE(shadow.Draw(&pm, *canvas.dc(), false, nullptr, nullptr, nullptr));
  EXPECT_EQ(gui::CountDifferentPixels(want, canvas.ToImage(), RECT{0, 0, 80, 70}), 0);
}

TEST(PaintedShadow, TintsEachChannelWithTheThemesShadowColour) {
  BlendingDisplay display(32);
  TintTheme pm;  // red 255, green 0, blue 128
  ctltest::Canvas canvas(80, 70, RGB(200, 200, 200));
  CExtWndShadow shadow;
  ASSERT_TRUE(shadow.Paint(&pm, *canvas.dc(), kTarget, kNone, kNone, 4, 75, 100, false, true, false, nullptr, nullptr, nullptr));
  const COLORREF c = canvas.At(30, 50);
  EXPECT_EQ(Channel(c, 0), 200);                 // red: min(100, 75 + 25) = 100 %
  EXPECT_EQ(Channel(c, 8), 200 * 75 / 100);      // green: 75 %
  EXPECT_EQ(Channel(c, 16), 200 * 88 / 100);     // blue: 75 + MulDiv(25, 128, 255) = 88 %
  // Without the tint flag the colour is ignored.
  ctltest::Canvas plain(80, 70, RGB(200, 200, 200));
  CExtWndShadow untinted;
  ASSERT_TRUE(untinted.Paint(&pm, *plain.dc(), kTarget, kNone, kNone, 4, 75, 100, false, false, false, nullptr, nullptr, nullptr));
  EXPECT_EQ(plain.At(30, 50), RGB(150, 150, 150));
}

TEST(PaintedShadow, PaletteScreensUseADotPatternAtMostFourDeep) {
  BlendingDisplay display(8);
  CExtPaintManager pm;
  ctltest::Canvas canvas(80, 70, RGB(255, 255, 255));
  CExtWndShadow shadow;
  ASSERT_TRUE(shadow.Paint(&pm, *canvas.dc(), kTarget, kNone, kNone, 6, 75, 100, false, false, false, nullptr, nullptr, nullptr));
  static const int kRows[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};
  const int W = 50, H = 40, D = 4;
  // Pattern bits that are 0 make the pixel black; the pattern starts at the target's corner.
  auto expected = [&](int x, int y) {
    const bool keep = (kRows[y % 8] >> (7 - x % 8)) & 1;
    return keep ? RGB(255, 255, 255) : RGB(0, 0, 0);
  };
  for (int y = H; y < H + D; ++y)
    for (int x = D; x < W + D; x += 3) EXPECT_EQ(canvas.At(10 + x, 10 + y), expected(x, y)) << x << "," << y;
  for (int y = D; y < H; y += 3)
    for (int x = W; x < W + D; ++x) EXPECT_EQ(canvas.At(10 + x, 10 + y), expected(x, y)) << x << "," << y;
  // Depth 6 cut to 4: nothing in the two columns and rows past it.
  for (int k = D; k < 6; ++k) {
    for (int y = 0; y < H + 6; ++y) EXPECT_EQ(canvas.At(10 + W + k, 10 + y), RGB(255, 255, 255)) << k << "," << y;
    for (int x = 0; x < W + 6; ++x) EXPECT_EQ(canvas.At(10 + x, 10 + H + k), RGB(255, 255, 255)) << x << "," << k;
  }
  EXPECT_EQ(canvas.At(12, 10 + H + 1), RGB(255, 255, 255));  // the bottom band starts D in
}

// The darkening factor (percent) of a point of the (W + D) x (H + D) area right of and below the
// target's top-left, counted from 0; 0 where the shadow leaves the pixel alone. Straight bands
// run from 2D + 1 to the body's far edge; three quarter-circle ends of radius D close them.
int ShadowPercent(int x, int y, int W, int H, int D, int darkest, int lightest) {
  auto across = [&](int step) { return darkest + step * (lightest - darkest) / D; };
  if (y >= H && y < H + D && x >= 2 * D + 1 && x <= W - 1) return across(y - H);
  if (x >= W && x < W + D && y >= 2 * D + 1 && y <= H - 1) return across(x - W);
  for (int i = 0; i < D; ++i)
    for (int j = 0; j < D; ++j) {
      if (i * i + j * j > D * D) continue;
      const bool end = (x == W + i && y == H + j) || (x == 2 * D - i && y == H + j) || (x == W + i && y == 2 * D - j);
      if (end) return across(static_cast<int>(std::sqrt(static_cast<double>(i * i + j * j))));
    }
  return 0;
}

// A channel darkened by f percent, tinted per channel when a tint is given.
int Darken(int channel, int f, int tintChannel) {
  if (tintChannel >= 0) f = std::min(100, f + ::MulDiv(100 - f, tintChannel, 255));
  return channel * f / 100;
}

// Over blue stripes, every pixel of both bands and of the three curved ends follows the rule,
// tinted with the theme's shadow colour; the body and everything else stay as they were.
TEST(PaintedShadow, DarkensAPatternByBandsAndQuarterCircleEnds) {
  BlendingDisplay display(32);
  const COLORREF stripe = RGB(120, 170, 230), paper = RGB(255, 255, 255), face = RGB(250, 250, 240);
  auto background = [&](int x) { return x % 8 < 4 ? stripe : paper; };
  for (const bool tinted : {false, true}) {
    SCOPED_TRACE(tinted ? "tinted" : "plain");
    TintTheme pm;  // red 255, green 0, blue 128
    ctltest::Canvas canvas(120, 90, paper);
    for (int x = 0; x < 120; x += 8) canvas.dc()->FillSolidRect(x, 0, 4, 90, stripe);
    const RECT body{20, 15, 90, 65};
    canvas.dc()->FillSolidRect(&body, face);
    CExtWndShadow shadow;
    ASSERT_TRUE(shadow.Paint(&pm, *canvas.dc(), body, kNone, kNone, 4, 75, 100, true, tinted, false, nullptr, nullptr, nullptr));
    if (tinted) {
      EXPECT_FALSE(canvas.Save(L"bars\\painted_shadow").empty());
    }
    const int W = 70, H = 50, D = 4;
    int darkened = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 120; ++x) {
        const int dx = x - body.left, dy = y - body.top;
        COLORREF expected = ::PtInRect(&body, POINT{x, y}) ? face : background(x);
        const int f = dx >= 0 && dy >= 0 ? ShadowPercent(dx, dy, W, H, D, 75, 100) : 0;
        if (f > 0) {
          ++darkened;
          const COLORREF t = pm.m_tint;
          expected = RGB(Darken(GetRValue(expected), f, tinted ? GetRValue(t) : -1),
                         Darken(GetGValue(expected), f, tinted ? GetGValue(t) : -1),
                         Darken(GetBValue(expected), f, tinted ? GetBValue(t) : -1));
        }
        ASSERT_EQ(ctltest::ColorText(canvas.At(x, y)), ctltest::ColorText(expected)) << x << "," << y;
      }
    // Bands of 4 x 61 and 4 x 41 (columns and rows 9 to 69 and 9 to 49) and three ends of 15
    // points each (all but i = j = 3 lie within the radius).
    EXPECT_EQ(darkened, 4 * 61 + 4 * 41 + 3 * 15);
  }
}

// ---------------------------------------------------------------------------------------------
// The layered shadow window

// A visible popup to cast the shadow.
struct Owner {
  CExtPopupBaseWnd popup;
  explicit Owner(int cx, int cy = 80) {
    EXPECT_TRUE(popup.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, 50, 50, cx, cy,
                               nullptr, nullptr));
    popup.ShowWindow(SW_SHOWNA);
  }
  ~Owner() { popup.DestroyWindow(); }
};

// The rendered image's pixels (top row first) and size.
struct Rendered {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;
  explicit Rendered(CBitmap& bitmap) {
    DIBSECTION dib{};
    if (!::GetObjectW(bitmap.GetSafeHandle(), sizeof dib, &dib) || dib.dsBm.bmBits == nullptr) return;
    width = dib.dsBm.bmWidth;
    height = dib.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
    for (int y = 0; y < height; ++y)  // stored bottom-up
      for (int x = 0; x < width; ++x) pixels.push_back(bits[(height - 1 - y) * width + x]);
  }
  DWORD At(int x, int y) const { return pixels[y * width + x]; }
  int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
};

TEST(ShadowWindow, AvailableOnlyAboveFourteenBitsPerPixel) {
  CExtShadowCtrl ctrl;
  for (int bits : {8, 14, 15, 16, 32}) {
    BlendingDisplay display(bits);
    EXPECT_EQ(ctrl.IsLayeredSupported(), bits > 14) << bits;
  }
  // Before Windows 2000, and on a display that shows layered windows unblended (Wine on a plain
  // X server: the alpha-faded black would show as a solid black band).
  for (bool oldSystem : {true, false}) {
    SCOPED_TRACE(oldSystem ? "Windows NT 4" : "no blending");
    BlendingDisplay display(32);
    if (oldSystem) g_PaintManagerHolder.m_facts.osFlags = extpaint::OsIsNT | extpaint::OsIsNT4;
    else g_PaintManagerHolder.m_facts.layeredAlpha = false;
    EXPECT_FALSE(ctrl.IsLayeredSupported());
    // A popup takes the painted shadow exactly when the layered one is missing.
    CExtPopupBaseWnd popup;
    EXPECT_TRUE(popup.HasShadow());
    EXPECT_FALSE(popup.UsesShadowWindow());
    EXPECT_EQ(popup.ShadowSize(), 4);
  }
}

TEST(ShadowWindow, TemplatesAreWholeFilesReadWithTheirOwnLength) {
  for (int depth = 1; depth <= 7; ++depth) {
    SCOPED_TRACE(depth);
    const BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(ShadowCtrlProbe::TemplateData(depth, &data, &size));
    EXPECT_EQ(size, 4150u);  // 54-byte header and 32 x 32 pixels of 4 bytes, nothing more
    CExtBitmap image;
    ASSERT_TRUE(image.LoadFromMemory(data, size, true, false, false));
    EXPECT_EQ(image.GetPixelSize(), CSize(32, 32));
    int extent = 0, margin = 0;
    ASSERT_TRUE(ShadowCtrlProbe::TemplateMetrics(depth, &extent, &margin));
    EXPECT_EQ(extent, depth > 6 ? 6 : depth);
  }
  EXPECT_FALSE(ShadowCtrlProbe::TemplateMetrics(0, nullptr, nullptr));
}

TEST(ShadowWindow, AlphaProfilePerDepth) {
  BlendingDisplay display(32);
  const std::vector<std::vector<int>> profiles = {
      {58}, {62, 40}, {66, 50, 30}, {68, 59, 46, 31}, {66, 58, 46, 32, 18}, {64, 56, 45, 32, 21, 13}};
  for (int depth = 1; depth <= 7; ++depth) {
    SCOPED_TRACE(depth);
    const int d = depth > 6 ? 6 : depth;  // 7 behaves as 6
    Owner owner(100);
    CExtShadowCtrl& ctrl = owner.popup.m_shadowWindow;
    ASSERT_TRUE(ctrl.Create(owner.popup.m_hWnd, depth));
    RECT wr{}, sr{};
    owner.popup.GetWindowRect(&wr);
    ctrl.GetWindowRect(&sr);
    const RECT expected{wr.left, wr.top, wr.right + d, wr.bottom + d};
    EXPECT_TRUE(::EqualRect(&sr, &expected));
    const Rendered img(ShadowCtrlProbe::Rendered(ctrl));
    ASSERT_EQ(img.width, 100 + d);
    ASSERT_EQ(img.height, 80 + d);
    for (int k = 0; k < d; ++k) {
      EXPECT_EQ(img.Alpha(100 + k, 40), profiles[d - 1][k]) << "right band " << k;
      EXPECT_EQ(img.Alpha(50, 80 + k), profiles[d - 1][k]) << "bottom band " << k;
      EXPECT_EQ(img.At(100 + k, 40) & 0x00FFFFFF, 0u);  // black
    }
    EXPECT_EQ(img.Alpha(50, 40), 0);  // nothing under the body
    // Just below the popup in the z-order, without taking the activation.
    EXPECT_EQ(::GetWindow(owner.popup.m_hWnd, GW_HWNDNEXT), ctrl.m_hWnd);
    EXPECT_TRUE(ctrl.IsWindowVisible());
    EXPECT_EQ(ShadowCtrlProbe::Owner(ctrl), owner.popup.m_hWnd);
  }
}

// A control keeps the template it loaded first: destroyed and created again, at another depth
// and around an owner of another size, it renders anew to the new size with the first depth.
TEST(ShadowWindow, RecreatedControlKeepsItsFirstDepth) {
  BlendingDisplay display(32);
  Owner owner(100);
  CExtShadowCtrl& ctrl = owner.popup.m_shadowWindow;
  struct Case {
    UINT depth;
    int cx, cy;
  } const cases[] = {{2, 100, 80}, {5, 120, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    owner.popup.SetWindowPos(nullptr, 0, 0, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ctrl.Create(owner.popup.m_hWnd, c.depth));
    RECT wr{}, sr{};
    owner.popup.GetWindowRect(&wr);
    ctrl.GetWindowRect(&sr);
    const RECT expected{wr.left, wr.top, wr.right + 2, wr.bottom + 2};
    EXPECT_TRUE(::EqualRect(&sr, &expected));
    const Rendered img(ShadowCtrlProbe::Rendered(ctrl));
    ASSERT_EQ(img.width, c.cx + 2);
    ASSERT_EQ(img.height, c.cy + 2);
    EXPECT_EQ(img.Alpha(c.cx, 40), 62);
    EXPECT_EQ(img.Alpha(c.cx + 1, 40), 40);
    EXPECT_EQ(img.Alpha(50, c.cy + 1), 40);
    ASSERT_TRUE(ctrl.DestroyWindow());
    EXPECT_EQ(ShadowCtrlProbe::Rendered(ctrl).GetSafeHandle(), nullptr);
  }
}

TEST(ShadowWindow, TintsWithTheThemesShadowColour) {
  BlendingDisplay display(32);
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new TintTheme));
  {
    Owner owner(100);
    ASSERT_TRUE(owner.popup.m_shadowWindow.Create(owner.popup.m_hWnd, 4));
    const Rendered img(ShadowCtrlProbe::Rendered(owner.popup.m_shadowWindow));
    const DWORD p = img.At(100, 40);
    EXPECT_EQ(img.Alpha(100, 40), 68);
    // Premultiplied colour of the tint's hue: red strongest, green weakest.
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_GT(r, 0);
    EXPECT_GT(r, b);
    EXPECT_GT(b, g);
    EXPECT_LE(r, 68);
  }
  g_PaintManagerHolder.ReplaceManager(nullptr);
}

TEST(ShadowWindow, NarrowPopupDropsTheHorizontalMargins) {
  BlendingDisplay display(32);
  // 8 + 6 = 14 pixels wide; margins 10 + 10 reach that, so the template is stretched whole
  // across: its body reaches past the popup's right edge.
  Owner owner(8);
  ASSERT_TRUE(owner.popup.m_shadowWindow.Create(owner.popup.m_hWnd, 6));
  const Rendered img(ShadowCtrlProbe::Rendered(owner.popup.m_shadowWindow));
  ASSERT_EQ(img.width, 14);
  EXPECT_EQ(img.Alpha(8, 40), 0);
  EXPECT_GT(img.Alpha(13, 40), 0);
  // Vertically the margins stay: the middle rows carry the profile's last value.
  EXPECT_EQ(img.Alpha(13, 40), img.Alpha(13, 50));
}

// Each depth's extent and nine-grid margin, and the margins dropped exactly when the two of them
// reach the shadow's width: one pixel wider and the band keeps its profile at the popup's edge.
TEST(ShadowWindow, MarginsPerDepthAreDroppedOnlyWhenTheyFillTheWidth) {
  BlendingDisplay display(32);
  struct Case {
    int depth, extent, margin, edgeAlpha;
  } const cases[] = {{1, 1, 3, 58}, {2, 2, 4, 62}, {3, 3, 6, 66}, {4, 4, 8, 68},
                     {5, 5, 8, 66}, {6, 6, 10, 64}, {7, 6, 10, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    int extent = 0, margin = 0;
    ASSERT_TRUE(ShadowCtrlProbe::TemplateMetrics(c.depth, &extent, &margin));
    EXPECT_EQ(extent, c.extent);
    EXPECT_EQ(margin, c.margin);
    for (const bool fills : {true, false}) {
      SCOPED_TRACE(fills ? "margins fill the width" : "one pixel wider");
      const int width = 2 * c.margin - c.extent + (fills ? 0 : 1);
      Owner owner(width);
      ASSERT_TRUE(owner.popup.m_shadowWindow.Create(owner.popup.m_hWnd, c.depth));
      const Rendered img(ShadowCtrlProbe::Rendered(owner.popup.m_shadowWindow));
      ASSERT_EQ(img.width, width + c.extent);
      // Kept margins copy the template's right edge as it is; dropped ones squeeze the whole
      // template across, so the band no longer starts at the popup's edge (the one-column band
      // of depth 1 lands on the last column either way).
      if (fills && c.depth > 1) {
        EXPECT_NE(img.Alpha(width, 40), c.edgeAlpha);
      } else if (!fills) {
        EXPECT_EQ(img.Alpha(width, 40), c.edgeAlpha);
      }
    }
  }
}

TEST(ShadowWindow, RefusesChildrenDepthZeroAndWithoutLayering) {
  BlendingDisplay display(32);
  Owner owner(60);
  CExtShadowCtrl ctrl;
  EXPECT_FALSE(ctrl.Create(owner.popup.m_hWnd, 0));
  HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, owner.popup.m_hWnd, nullptr, nullptr, nullptr);
  EXPECT_FALSE(ctrl.Create(child, 4));
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  EXPECT_FALSE(ctrl.Create(owner.popup.m_hWnd, 4));
  EXPECT_EQ(ctrl.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(ctrl.UpdateLayered(255));  // nothing rendered
}

TEST(ShadowWindow, CaptureComposedOverAPattern) {
  BlendingDisplay display(32);
  Owner owner(100);
  ASSERT_TRUE(owner.popup.m_shadowWindow.Create(owner.popup.m_hWnd, 6));
  // What a composing desktop shows: the window's image blended over the screen.
  ctltest::Canvas canvas(130, 110, RGB(255, 255, 255));
  for (int x = 0; x < 130; x += 8) canvas.dc()->FillSolidRect(x, 0, 4, 110, RGB(120, 170, 230));
  CDC memory;
  memory.CreateCompatibleDC(canvas.dc());
  CBitmap& rendered = ShadowCtrlProbe::Rendered(owner.popup.m_shadowWindow);
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), rendered.GetSafeHandle());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(canvas.dc()->GetSafeHdc(), 10, 10, 106, 86, memory.GetSafeHdc(), 0, 0, 106, 86, blend);
  ::SelectObject(memory.GetSafeHdc(), old);
  canvas.dc()->FillSolidRect(10, 10, 100, 80, RGB(250, 250, 240));
  EXPECT_LT(Channel(canvas.At(112, 50), 0), 250);  // darkened beside the popup
  EXPECT_FALSE(canvas.Save(L"bars\\layered_shadow").empty());
}

}  // namespace
