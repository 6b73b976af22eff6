// The per-pixel frames of a popup's show animation (fade, noise, grid wipe, growing and
// shrinking circles), composed from the screen before the popup and the popup's final picture.
// Pure arithmetic over 32-bit 0x00RRGGBB pixels, so it builds natively.
#pragma once

#include <cstdint>

namespace extbars {

// Three images of the same size; rows are stored bottom-up when bottomUp is set (as in a DIB
// section), else top-down. Rows and columns in the rules count from the image's top-left.
struct FrameImages {
  const std::uint32_t* before = nullptr;
  const std::uint32_t* after = nullptr;
  std::uint32_t* frame = nullptr;
  int width = 0;
  int height = 0;
  bool bottomUp = true;

  // Index of the pixel at column x, image row y.
  long Index(int x, int y) const {
    const int row = bottomUp ? height - 1 - y : y;
    return static_cast<long>(row) * width + x;
  }
};

// Cross-blend: (after * p + before * (100 - p)) / 100 per channel, top byte 0.
void ComposeFadeFrame(const FrameImages& images, int progress);
// About two fifths of the pixels per step take the final picture; the rest keep the frame's
// content. `random` gives values like rand(). Nothing when progress equals previous.
void ComposeNoiseFrame(const FrameImages& images, int progress, int previous, int (*random)());
// Grid wipe in 32-pixel cells: in each cell the final picture fills a rectangle at the top-left
// corner that widens and flattens as the progress grows. Nothing when progress equals previous.
void ComposeGridFrame(const FrameImages& images, int progress, int previous);
// Circles in 32-pixel cells: of the final picture growing (grow), or of the screen before
// shrinking. Nothing when progress equals previous or the radius is not positive.
void ComposeCirclesFrame(const FrameImages& images, int progress, int previous, bool grow);

}  // namespace extbars
