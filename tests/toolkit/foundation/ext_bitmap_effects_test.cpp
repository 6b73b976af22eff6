// The bitmap's effects, scaling and builders under Wine: premultiplication rules, change hooks,
// the refusals of Scale and the solid and gradient builders.
#include <gtest/gtest.h>

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/ext_bitmap_probe.h"

namespace {

class TestBitmap : public CExtBitmap {
 public:
  void SetDib(DibPtr block) { ExtBitmapProbe::SetDib(*this, std::move(block)); }
  void OnContentLoaded() override {
    ++loaded;
    CExtBitmap::OnContentLoaded();
  }
  void OnContentChanged() override { ++changed; }
  int loaded = 0;
  int changed = 0;
};

// A 32-bit picture filled with one colour and alpha.
void Fill(TestBitmap& b, int w, int h, COLORREF color, BYTE alpha, int depth = 32) {
  b.SetDib(DibAllocate(w, h, depth, depth == 32 ? kDibMasks32 : depth == 24 ? kDibMasks24 : kDibMasksNone, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.WritePixelColor(x, y, color, alpha);
  b.loaded = b.changed = 0;
}

TEST(ExtBitmapEffects, PremultipliedImagesAndHooks) {
  TestBitmap b;
  Fill(b, 3, 2, RGB(200, 100, 0), 128);
  b.Premultiply(true);
  b.MarkPremultiplied(true);
  b.changed = 0;
  // Greying works on the premultiplied pixels as they are and keeps the mark.
  b.GrayAndTint(static_cast<COLORREF>(-1), nullptr);
  EXPECT_TRUE(b.IsPremultiplied());
  EXPECT_GE(b.changed, 1);
  BYTE alpha = 0;
  const COLORREF grey = b.ReadPixelColor(1, 1, &alpha);
  EXPECT_NEAR(GetRValue(grey), 118, 2);  // 60 + 59
  EXPECT_EQ(GetRValue(grey), GetBValue(grey));
  EXPECT_EQ(alpha, 128);
  // Opacity works on straight colours and leaves the image so.
  EXPECT_TRUE(b.ScaleOpacity(-0.5, nullptr));
  EXPECT_FALSE(b.IsPremultiplied());
  EXPECT_NEAR(GetRValue(b.ReadPixelColor(1, 1, &alpha)), 118, 2);
  EXPECT_EQ(alpha, 64);

  b.changed = 0;
  EXPECT_TRUE(b.ScaleOpacity(0.0, nullptr));  // nothing to do, nothing reported
  EXPECT_TRUE(b.ShiftHsl(static_cast<COLORREF>(-1), 0, 0, 0, 0, nullptr));
  EXPECT_EQ(b.changed, 0);
  const RECT outside{5, 5, 9, 9};
  EXPECT_FALSE(b.ScaleOpacity(-0.5, &outside));
  EXPECT_FALSE(b.RecolorKeepLightness(static_cast<COLORREF>(-1), RGB(0, 0, 255), &outside));

  TestBitmap blank;
  EXPECT_FALSE(blank.ScaleOpacity(-0.5, nullptr));
  EXPECT_FALSE(blank.ShiftHsl(static_cast<COLORREF>(-1), 0, 0.1, 0, 0, nullptr));
  EXPECT_FALSE(blank.Mirror(true, false, nullptr));
  blank.GrayAndTint(static_cast<COLORREF>(-1), nullptr);
  EXPECT_EQ(blank.changed, 0);

  // Keys, rectangles and borders write alpha on 32-bit images only.
  TestBitmap rgb;
  Fill(rgb, 4, 4, RGB(9, 9, 9), 255, 24);
  rgb.SetAlphaInRect(RECT{0, 0, 4, 4}, 0, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
  rgb.SetAlphaByColorKey(RGB(9, 9, 9), 0, 0, nullptr);
  EXPECT_EQ(rgb.changed, 0);
  TestBitmap keyed;
  Fill(keyed, 4, 4, RGB(9, 9, 9), 255);
  keyed.WritePixelColor(0, 0, RGB(255, 0, 255), -1);
  keyed.Premultiply(true);
  keyed.MarkPremultiplied(true);
  keyed.SetAlphaByColorKey(RGB(255, 0, 255), 0, 0, nullptr);
  EXPECT_FALSE(keyed.IsPremultiplied());
  keyed.ReadPixelColor(0, 0, &alpha);
  EXPECT_EQ(alpha, 0);
  keyed.ReadPixelColor(1, 0, &alpha);
  EXPECT_EQ(alpha, 255);
  // A key pass is reported even when its area lies outside the image.
  keyed.changed = 0;
  keyed.SetAlphaByColorKey(RGB(9, 9, 9), 0, 0, &outside);
  EXPECT_EQ(keyed.changed, 1);
  keyed.ReadPixelColor(1, 0, &alpha);
  EXPECT_EQ(alpha, 255);
  keyed.SetAlphaOnBorder(RECT{0, 0, 4, 4}, RECT{1, 1, 1, 1}, 10, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
  keyed.ReadPixelColor(3, 2, &alpha);
  EXPECT_EQ(alpha, 10);
  keyed.ReadPixelColor(2, 2, &alpha);
  EXPECT_EQ(alpha, 255);
  // Every non-empty strip of a border is an alpha pass of its own, and each reports its change.
  const struct {
    RECT widths;
    int passes;
  } borders[] = {{RECT{1, 1, 1, 1}, 4}, {RECT{0, 1, 0, 1}, 2}, {RECT{2, 0, 0, 0}, 1}, {RECT{0, 0, 0, 0}, 0}};
  for (const auto& c : borders) {
    keyed.changed = 0;
    keyed.SetAlphaOnBorder(RECT{0, 0, 4, 4}, c.widths, 10, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
    EXPECT_EQ(keyed.changed, c.passes) << c.widths.left << "," << c.widths.top << "," << c.widths.right << ","
                                       << c.widths.bottom;
  }

  // The colour functions are the block functions' (checked natively).
  EXPECT_EQ(CExtBitmap::HslToRgb(0, 0.5, 1), RGB(255, 0, 0));
  EXPECT_EQ(CExtBitmap::MixColorsByWeight(RGB(255, 255, 255), RGB(0, 0, 0), 50), RGB(128, 128, 128));
  EXPECT_EQ(CExtBitmap::MixColorsByAlpha(RGB(255, 0, 0), RGB(0, 0, 255), 0), RGB(0, 0, 255));
  EXPECT_EQ(CExtBitmap::ShiftColorHsl(RGB(10, 20, 30), 0, -1, 0), RGB(0, 0, 0));
}

TEST(ExtBitmapEffects, ScaleRefusesAndKeepsTheImage) {
  TestBitmap b;
  EXPECT_FALSE(b.Scale(4, 4));  // blank
  Fill(b, 16, 16, RGB(1, 2, 3), 255);
  EXPECT_TRUE(b.Scale(16, 16));  // already that size: untouched
  EXPECT_EQ(b.changed, 0);
  EXPECT_FALSE(b.Scale(0, 16));
  EXPECT_FALSE(b.Scale(16, -1));
  EXPECT_EQ(b.GetPixelSize(), CSize(16, 16));

  TestBitmap palette;
  Fill(palette, 4, 4, 0, 0, 8);
  EXPECT_FALSE(palette.Scale(8, 8));
  ASSERT_TRUE(palette.PromoteTo32Bpp(false));
  EXPECT_TRUE(palette.Scale(8, 8));
  EXPECT_EQ(palette.GetPixelSize(), CSize(8, 8));

  // A premultiplied image is scaled on straight colours and comes back unmarked.
  Fill(b, 4, 4, RGB(200, 100, 50), 100);
  b.Premultiply(true);
  b.MarkPremultiplied(true);
  b.changed = 0;
  CExtBitmap::Filter lanczos(CExtBitmap::Filter::Lanczos);
  ASSERT_TRUE(b.Scale(9, 7, &lanczos));
  EXPECT_GE(b.changed, 1);
  EXPECT_FALSE(b.IsPremultiplied());
  EXPECT_EQ(b.GetPixelSize(), CSize(9, 7));
  BYTE alpha = 0;
  const COLORREF c = b.ReadPixelColor(4, 3, &alpha);
  EXPECT_EQ(alpha, 100);
  EXPECT_NEAR(GetRValue(c), 200, 3);  // premultiplying and back rounds a little
  EXPECT_NEAR(GetGValue(c), 100, 3);
  ASSERT_TRUE(b.Scale(3, 2, nullptr));  // null kernel: the box
  EXPECT_EQ(b.GetPixelSize(), CSize(3, 2));
}

// The kernel object: the kind alone changes with SetKind, parameters outside 0..9 are not kept,
// and Scale asks the object itself for its width and values.
TEST(ExtBitmapFilter, KindWidthAndParameters) {
  CExtBitmap::Filter f(CExtBitmap::Filter::Lanczos);
  EXPECT_STREQ(f.GetName(), L"Lanczos");
  EXPECT_EQ(f.GetWidth(), 3.0);
  EXPECT_TRUE(f.IsWidthAdjustable());
  EXPECT_EQ(f.GetParamCount(), 10);
  f.SetWidth(2.0);
  f.SetKind(CExtBitmap::Filter::Box);
  EXPECT_EQ(f.GetKind(), CExtBitmap::Filter::Box);
  EXPECT_EQ(f.GetWidth(), 2.0);
  EXPECT_EQ(f.Evaluate(1.5), 1.0);
  f.ResetWidth();
  EXPECT_EQ(f.GetWidth(), 0.5);
  EXPECT_EQ(f.SetParam(10, 1.0), 10);
  EXPECT_EQ(f.GetParam(10), 0.0);
  EXPECT_EQ(f.SetParam(-1, 1.0), -1);
  EXPECT_EQ(f.GetParam(-1), 0.0);
  EXPECT_EQ(f.SetParam(3, 1.5), 3);
  EXPECT_EQ(f.GetParam(3), 1.5);

  const double bc[] = {0.0, 0.5};  // B = 0, C = 1/2: Catmull-Rom
  CExtBitmap::Filter bicubic(CExtBitmap::Filter::Bicubic, bc, 2);
  EXPECT_NEAR(bicubic.GetParam(2), 1.0, 1e-12);
  EXPECT_NEAR(bicubic.Evaluate(0.5), 0.5625, 1e-12);
  CExtBitmap::Filter unknown(13);
  EXPECT_STREQ(unknown.GetName(), L"");
  EXPECT_TRUE(unknown.IsWidthAdjustable());
  EXPECT_EQ(unknown.GetWidth(), 0.0);
}

// A kernel that weighs only the source pixel under each destination centre: doubling a row
// repeats each pixel, whatever the box would average.
class NearestFilter : public CExtBitmap::Filter {
 public:
  double Evaluate(double x) const override { return x > -0.5 && x <= 0.5 ? 1.0 : 0.0; }
  double GetWidth() const override { return 1.0; }
};

TEST(ExtBitmapFilter, ScaleUsesTheKernelsOwnEvaluation) {
  TestBitmap b;
  b.SetDib(DibAllocate(2, 1, 32, kDibMasks32, 0));
  b.WritePixelColor(0, 0, RGB(0, 0, 0), 255);
  b.WritePixelColor(1, 0, RGB(200, 200, 200), 255);
  NearestFilter nearest;
  ASSERT_TRUE(b.Scale(4, 1, &nearest));
  const COLORREF want[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(200, 200, 200), RGB(200, 200, 200)};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(b.ReadPixelColor(x, 0, nullptr), want[x]) << x;
}

TEST(ExtBitmapEffects, SolidGradientMirrorAndRotatedBuilders) {
  TestBitmap b;
  EXPECT_FALSE(b.CreateSolid(RGB(1, 2, 3), SIZE{0, 4}, 0xFF, false));
  ASSERT_TRUE(b.CreateSolid(RGB(1, 2, 3), SIZE{5, 4}, 77, false));
  EXPECT_EQ(b.loaded, 1);
  EXPECT_EQ(b.GetBitsPerPixel(), 32);
  EXPECT_EQ(b.GetAlphaMask(), 0xFF000000u);
  EXPECT_EQ(b.GetDibFlags(), 0u);
  BYTE alpha = 0;
  EXPECT_EQ(b.ReadPixelColor(4, 3, &alpha), RGB(1, 2, 3));
  EXPECT_EQ(alpha, 77);

  EXPECT_FALSE(b.CreateGradient(RGB(0, 0, 0), RGB(255, 255, 255), false, SIZE{10, 1}, 0, 0xFF, 0xFF, false));
  ASSERT_TRUE(b.CreateGradient(RGB(0, 0, 0), RGB(240, 0, 0), false, SIZE{10, 1}, 3, 0xFF, 0xFF, false));
  EXPECT_EQ(b.ReadPixelColor(0, 0, nullptr), RGB(0, 0, 0));
  EXPECT_EQ(b.ReadPixelColor(3, 0, nullptr), RGB(80, 0, 0));
  EXPECT_EQ(b.ReadPixelColor(9, 0, nullptr), RGB(160, 0, 0));
  // Filling a premultiplied image stores the colour premultiplied by the written alpha.
  b.MarkPremultiplied(true);
  b.FillRectColor(RGB(200, 0, 0), RECT{0, 0, 2, 1}, 128);
  EXPECT_EQ(ExtBitmapProbe::Block(b)->Row(0)[2], 100);

  b.CreateGradient(RGB(0, 0, 0), RGB(240, 0, 0), false, SIZE{10, 1}, 3, 0xFF, 0xFF, false);
  EXPECT_TRUE(b.MirrorHorizontally(nullptr));
  EXPECT_EQ(b.ReadPixelColor(9, 0, nullptr), RGB(0, 0, 0));
  EXPECT_TRUE(b.MirrorVertically(nullptr));

  // Rotating from the image itself.
  ASSERT_TRUE(b.AssignRotatedFrames(b, 90, 2, 5, 1, true, false));
  EXPECT_EQ(b.GetPixelSize(), CSize(1, 10));
  EXPECT_EQ(b.ReadPixelColor(0, 9, nullptr), RGB(0, 0, 0));
  CExtBitmap none;
  EXPECT_FALSE(b.AssignRotatedFrames(none, 90, 1, 1, 1, true, true));
  EXPECT_FALSE(b.IsBlank());  // a refusal keeps the image
}

}  // namespace
