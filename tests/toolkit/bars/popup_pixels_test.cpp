// The pixel rules of popups: each animation frame probed against its formula from known before
// and after images, and the painted shadow's darkening, bands and joins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "toolkit/bars/popup_frames.h"
#include "toolkit/bars/shadow_pixels.h"

namespace {

using extbars::FrameImages;

// Before and after images whose every pixel is different, so a probe tells which one it got.
struct Images {
  int w, h;
  std::vector<std::uint32_t> before, after, frame;
  Images(int width, int height) : w(width), h(height), before(width * height), after(width * height), frame(width * height) {
    for (int i = 0; i < w * h; ++i) {
      before[i] = 0x00102030u + static_cast<std::uint32_t>(i % 7);
      after[i] = 0x00C0B0A0u + static_cast<std::uint32_t>(i % 5);
    }
  }
  FrameImages View() { return FrameImages{before.data(), after.data(), frame.data(), w, h, true}; }
  // Pixel at column x, image row y of a bottom-up image.
  std::uint32_t At(const std::vector<std::uint32_t>& img, int x, int y) const { return img[(h - 1 - y) * w + x]; }
  bool IsAfter(int x, int y) const { return At(frame, x, y) == At(after, x, y); }
  bool IsBefore(int x, int y) const { return At(frame, x, y) == At(before, x, y); }
};

TEST(PopupFrames, FadeBlendsEachChannelByProgress) {
  Images im(4, 3);
  im.before.assign(12, 0x00FF8000u);
  im.after.assign(12, 0x000040C8u);
  for (int p : {0, 20, 60, 100}) {
    SCOPED_TRACE(p);
    extbars::ComposeFadeFrame(im.View(), p);
    const std::uint32_t expected = (static_cast<std::uint32_t>((0x00 * p + 0xFF * (100 - p)) / 100) << 16) |
                                   (static_cast<std::uint32_t>((0x40 * p + 0x80 * (100 - p)) / 100) << 8) |
                                   static_cast<std::uint32_t>((0xC8 * p + 0x00 * (100 - p)) / 100);
    EXPECT_EQ(im.frame[5], expected);
  }
  // A fade at 20 shows a fifth of the popup over four fifths of the screen.
  extbars::ComposeFadeFrame(im.View(), 20);
  EXPECT_EQ((im.frame[0] >> 16) & 0xFF, 0xFFu * 80 / 100);
}

TEST(PopupFrames, GridWipesRowsAndColumnsOf32PixelCells) {
  Images im(70, 40);
  for (int p : {20, 60, 100}) {
    SCOPED_TRACE(p);
    extbars::ComposeGridFrame(im.View(), p, p - 20);
    for (int y : {0, 5, 13, 31, 32, 39}) {
      for (int x : {0, 6, 12, 31, 33, 50, 69}) {
        const bool rowBefore = 100 - (y % 32) * 100 / 32 < p;
        const bool after = !rowBefore && (x % 32) * 100 / 32 < p;
        EXPECT_EQ(im.IsAfter(x, y), after) << x << "," << y;
        EXPECT_EQ(im.IsBefore(x, y), !after) << x << "," << y;
      }
    }
  }
  // At 100 only the first row of each cell is left to the popup; the popup then paints itself.
  extbars::ComposeGridFrame(im.View(), 100, 80);
  for (int x : {0, 31, 69}) {
    EXPECT_TRUE(im.IsAfter(x, 0)) << x;
    EXPECT_TRUE(im.IsAfter(x, 32)) << x;
    EXPECT_TRUE(im.IsBefore(x, 1)) << x;
    EXPECT_TRUE(im.IsBefore(x, 31)) << x;
  }
}

TEST(PopupFrames, CirclesGrowAndShrinkAroundCellCentres) {
  struct Case {
    bool grow;
    int p;
  } cases[] = {{true, 20}, {true, 60}, {true, 100}, {false, 20}, {false, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.grow ? "grow " : "shrink ") << c.p);
    Images im(64, 40);
    extbars::ComposeCirclesFrame(im.View(), c.p, c.p - 20, c.grow);
    const int t = (c.grow ? c.p : 100 - c.p) * 16 / 100;
    for (int y : {16, 18, 20, 26, 35, 0}) {
      for (int x : {16, 19, 24, 48, 60, 0}) {
        const int dx = x % 32 - 16, dy = y % 32 - 16;
        const bool inside = std::sqrt(static_cast<double>(dx * dx + dy * dy)) < t;
        EXPECT_EQ(im.IsAfter(x, y), inside == c.grow) << x << "," << y;
      }
    }
  }
}

TEST(PopupFrames, StepsThatChangeNothingLeaveTheFrame) {
  // Equal progress (a repaint between steps), and shrinking circles at 100 (radius 0).
  Images im(40, 40);
  im.frame.assign(im.frame.size(), 0x00ABCDEFu);
  extbars::ComposeGridFrame(im.View(), 40, 40);
  extbars::ComposeCirclesFrame(im.View(), 40, 40, true);
  extbars::ComposeNoiseFrame(im.View(), 40, 40, [] { return 19; });
  extbars::ComposeCirclesFrame(im.View(), 100, 80, false);
  for (std::uint32_t p : im.frame) ASSERT_EQ(p, 0x00ABCDEFu);
}

TEST(PopupFrames, NoiseTakesTheFinalPixelAboveTheThreshold) {
  // Step 20: threshold 11; a random value r takes the final pixel when 11 < r mod 20.
  for (int r : {0, 11, 12, 19, 31, 32}) {
    SCOPED_TRACE(r);
    static int value;
    value = r;
    Images im(8, 2);
    extbars::ComposeNoiseFrame(im.View(), 40, 20, [] { return value; });
    EXPECT_EQ(im.frame[3] == im.after[3], 11 < r % 20);
    if (!(11 < r % 20)) { EXPECT_EQ(im.frame[3], 0u); }  // never replaced: the frame's initial content
  }
}

// ---------------------------------------------------------------------------------------------
// Painted shadow

using extbars::ShadowImage;

struct Work {
  int w, h;
  std::vector<std::uint32_t> bits;
  Work(int width, int height, std::uint32_t fill) : w(width), h(height), bits(width * height, fill) {}
  ShadowImage View() { return ShadowImage{bits.data(), w, h, true}; }
  std::uint32_t At(int x, int y) const { return bits[(h - 1 - y) * w + x]; }
};

TEST(ShadowPixels, DarkenPixelCases) {
  // Pixel 0x00RRGGBB, tint a colour reference 0x00BBGGRR.
  struct Case {
    int factor;
    std::uint32_t tint;
    std::uint32_t pixel;
    std::uint32_t expected;
  } cases[] = {
      {100, extbars::kNoTint, 0x00C86432u, 0x00C86432u},  // 100 %: unchanged
      {0, extbars::kNoTint, 0x00C86432u, 0x00000000u},    // 0 %: black
      {50, extbars::kNoTint, 0x00C86432u, 0x00643219u},
      {0, 0x00FFFFFFu, 0x00C86432u, 0x00C86432u},         // white tint: unchanged at any factor
      {40, 0x00FFFFFFu, 0x00C86432u, 0x00C86432u},
      // Red tint only: red keeps 100 %, green and blue 40 %.
      {40, 0x000000FFu, 0x00C86432u, (0xC8u << 16) | ((0x64u * 40 / 100) << 8) | (0x32u * 40 / 100)},
      // Blue tint 0x80: f = 40 + MulDiv(60, 128, 255) = 40 + 30 = 70 for blue.
      {40, 0x00800000u, 0x00C86432u, ((0xC8u * 40 / 100) << 16) | ((0x64u * 40 / 100) << 8) | (0x32u * 70 / 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.factor << " tint " << std::hex << c.tint);
    Work img(3, 2, c.pixel);
    extbars::DarkenShadowPixel(img.View(), c.factor, 1, 0, c.tint);
    EXPECT_EQ(img.At(1, 0), c.expected);
    EXPECT_EQ(img.At(0, 0), c.pixel);  // its neighbours stay
    EXPECT_EQ(img.At(1, 1), c.pixel);
  }
}

TEST(ShadowPixels, DarkenPixelIgnoresPointsOutside) {
  Work img(3, 2, 0x00808080u);
  const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100, 100}};
  for (const auto& pt : outside) extbars::DarkenShadowPixel(img.View(), 0, pt[0], pt[1], extbars::kNoTint);
  for (std::uint32_t p : img.bits) EXPECT_EQ(p, 0x00808080u);
  extbars::DarkenShadowPixel(ShadowImage{}, 0, 0, 0, extbars::kNoTint);  // no image: nothing
}

// The percentage a white pixel was darkened to (blue channel).
int PercentAt(const Work& img, int x, int y) { return static_cast<int>(((img.At(x, y) & 0xFF) * 100 + 127) / 255); }

TEST(ShadowPixels, BandsRunFromDarkestToLightestAcrossTheDepth) {
  const int W = 40, H = 30, D = 4;
  Work img(W + D, H + D, 0x00FFFFFFu);
  const auto bands = extbars::ShadowBandsFor(W, H, D, {0, 0, W, H}, {}, {});
  extbars::DarkenShadowBands(img.View(), W, H, D, 75, 100, extbars::kNoTint, bands);
  // Next to the body 75 %, outermost 75 + 3 * 25 / 4 = 93 %.
  EXPECT_EQ(PercentAt(img, 20, H), 75);
  EXPECT_EQ(PercentAt(img, 20, H + 3), 93);
  EXPECT_EQ(PercentAt(img, W, 15), 75);
  EXPECT_EQ(PercentAt(img, W + 3, 15), 93);
  for (int i = 0; i < D; ++i) EXPECT_EQ(PercentAt(img, 2 * D + 1, H + i), 75 + i * 25 / D) << i;
  // The body and the corner outside the quarter circle stay.
  EXPECT_EQ(PercentAt(img, 20, 15), 100);
  EXPECT_EQ(PercentAt(img, W + 3, H + 3), 100);  // 3 * 3 + 3 * 3 > 16
  // Quarter circles: the corner at its centre is the darkest; the curved starts fade in.
  EXPECT_EQ(PercentAt(img, W, H), 75);
  EXPECT_EQ(PercentAt(img, W + 2, H + 1), 75 + 2 * 25 / 4);
  EXPECT_EQ(PercentAt(img, 2 * D - 2, H), 75 + 2 * 25 / 4);
  EXPECT_EQ(PercentAt(img, W, 2 * D - 3), 75 + 3 * 25 / 4);
  // Nothing before the curved starts.
  EXPECT_EQ(PercentAt(img, D, H), 100);
  EXPECT_EQ(PercentAt(img, W, D), 100);
}

TEST(ShadowPixels, JoinsChangeTheBands) {
  // Body A and opener B, in the target's coordinates (the target is A).
  const int W = 50, H = 40, D = 4;
  const extbars::ShadowRect A{0, 0, W, H};
  struct Case {
    const char* name;
    extbars::ShadowRect B;
    bool corner, bottomCurve, rightCurve;
    int bottomStart, bottomEnd, rightStart, rightEnd;
    bool bottomDiagonal, rightDiagonal;
    int skipFrom;
  } cases[] = {
      {"same right edge, A above B", {30, 40, 50, 60}, false, true, true, 2 * D + 1, W - 1, 2 * D + 1, H - 1 + D,
       false, false, -1},
      {"same right edge, A below B", {30, -20, 50, 0}, true, true, false, 2 * D + 1, W - 1, D + 1, H - 1, false, false,
       -1},
      {"same left edge, B just above A and as wide", {0, -20, 60, 0}, true, true, false, 2 * D + 1, W - 1, 2 * D + 1,
       H - 1, true, true, -1},
      {"same left edge, A just above B and wider", {0, 40, 20, 60}, true, false, true, 20, W - 1, 2 * D + 1, H - 1,
       false, false, -1},
      {"same bottom edge, A left of B", {50, 20, 70, 40}, false, true, true, 2 * D + 1, W - 1 + D, 2 * D + 1, H - 1,
       false, false, -1},
      {"same bottom edge, A right of B", {-20, 20, 0, 40}, true, false, true, D + 1, W - 1, 2 * D + 1, H - 1, false,
       false, -1},
      {"A's right edge one past B's left", {49, 10, 70, 25}, true, true, true, 2 * D + 1, W - 1, 2 * D + 1, H - 1, false,
       false, 25},
      {"B's right edge one past A's left", {-20, 10, 1, 25}, true, false, true, 2 * D + 1, W - 1, 2 * D + 1, H - 1,
       false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto b = extbars::ShadowBandsFor(W, H, D, A, A, c.B);
    EXPECT_EQ(b.corner, c.corner);
    EXPECT_EQ(b.bottomCurve, c.bottomCurve);
    EXPECT_EQ(b.rightCurve, c.rightCurve);
    EXPECT_EQ(b.bottomStart, c.bottomStart);
    EXPECT_EQ(b.bottomEnd, c.bottomEnd);
    EXPECT_EQ(b.rightStart, c.rightStart);
    EXPECT_EQ(b.rightEnd, c.rightEnd);
    EXPECT_EQ(b.bottomStartsDiagonal, c.bottomDiagonal);
    EXPECT_EQ(b.rightStartsDiagonal, c.rightDiagonal);
    EXPECT_EQ(b.skipRightFrom, c.skipFrom);
  }
}

TEST(ShadowPixels, JoinedBandsDarkenWhereTheTableSays) {
  // A above B with the same right edge: no corner, the right band runs D rows further down.
  const int W = 30, H = 20, D = 3;
  Work img(W + D, H + D, 0x00FFFFFFu);
  const auto bands = extbars::ShadowBandsFor(W, H, D, {0, 0, W, H}, {0, 0, W, H}, {10, 20, 30, 40});
  extbars::DarkenShadowBands(img.View(), W, H, D, 70, 100, extbars::kNoTint, bands);
  EXPECT_EQ(PercentAt(img, W, H + 1), 70);      // the right band goes on below the body
  EXPECT_EQ(PercentAt(img, W + 1, H + 2), 80);
  // A's right edge one past B's left: column W + i skips i rows from B's bottom.
  Work notch(W + D, H + D, 0x00FFFFFFu);
  const auto b2 = extbars::ShadowBandsFor(W, H, D, {0, 0, W, H}, {0, 0, W, H}, {29, 5, 45, 12});
  extbars::DarkenShadowBands(notch.View(), W, H, D, 70, 100, extbars::kNoTint, b2);
  EXPECT_EQ(PercentAt(notch, W, 12), 70);        // i = 0 skips nothing
  EXPECT_EQ(PercentAt(notch, W + 2, 12), 100);   // i = 2 skips rows 12 and 13
  EXPECT_EQ(PercentAt(notch, W + 2, 13), 100);
  EXPECT_EQ(PercentAt(notch, W + 2, 14), 70 + 2 * 30 / 3);
}

}  // namespace
