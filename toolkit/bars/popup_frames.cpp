/*
 * Each compose function builds one animation frame by mixing or choosing, pixel by pixel, between
 * the pictures before and after. Fade, grid and circles work out a pixel from those two pictures
 * alone, while noise only adds to what the frame already holds, so its caller must keep the same
 * buffer from step to step. Progress counts in percent, and unusable images leave the frame
 * untouched.
 */
#include "toolkit/bars/popup_frames.h"

#include <cmath>

namespace extbars {

namespace {

constexpr int kCell = 32;

// Division rounds down: at p 25, channel values 200 and 100 give (5000 + 7500) / 100 = 125.
std::uint32_t Blend(std::uint32_t after, std::uint32_t before, int p) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((after >> shift) & 0xFF), b = static_cast<int>((before >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>((a * p + b * (100 - p)) / 100) << shift;
  }
  return out;
}

bool Usable(const FrameImages& images) {
  return images.before && images.after && images.frame && images.width > 0 && images.height > 0;
}

}  // namespace

void ComposeFadeFrame(const FrameImages& images, int progress) {
  if (!Usable(images)) return;
  const long count = static_cast<long>(images.width) * images.height;
  for (long i = 0; i < count; ++i) images.frame[i] = Blend(images.after[i], images.before[i], progress);
}

void ComposeNoiseFrame(const FrameImages& images, int progress, int previous, int (*random)()) {
  if (!Usable(images) || progress == previous || random == nullptr) return;
  // A step of 20 passes the test below on remainders 12 to 19, 8 in 20; the early return keeps a
  // step of 0 out of the remainder.
  const int step = progress - previous;
  const long count = static_cast<long>(images.width) * images.height;
  for (long i = 0; i < count; ++i)
    if (step / 2 + 1 < random() % step) images.frame[i] = images.after[i];
}

void ComposeGridFrame(const FrameImages& images, int progress, int previous) {
  if (!Usable(images) || progress == previous) return;
  for (int y = 0; y < images.height; ++y) {
    // At progress 60, cell row 16 gives 50 and stays wholly before; row 8 gives 75, so its columns
    // 0 to 19 turn.
    const bool wholeRowBefore = 100 - ((y % kCell) * 100 / kCell) < progress;
    for (int x = 0; x < images.width; ++x) {
      const long i = images.Index(x, y);
      const bool after = !wholeRowBefore && (x % kCell) * 100 / kCell < progress;
      images.frame[i] = after ? images.after[i] : images.before[i];
    }
  }
}

void ComposeCirclesFrame(const FrameImages& images, int progress, int previous, bool grow) {
  if (!Usable(images) || progress == previous) return;
  const int radius = (grow ? progress : 100 - progress) * 16 / 100;
  if (radius <= 0) return;
  for (int y = 0; y < images.height; ++y) {
    const int dy = y % kCell - 16;
    for (int x = 0; x < images.width; ++x) {
      const int dx = x % kCell - 16;
      const bool inside = std::sqrt(static_cast<double>(dx * dx + dy * dy)) < radius;
      const long i = images.Index(x, y);
      // When shrinking, the pixels outside the circle take the final picture.
      images.frame[i] = inside == grow ? images.after[i] : images.before[i];
    }
  }
}

}  // namespace extbars
