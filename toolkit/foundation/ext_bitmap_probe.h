// Reaches an image's DIB block directly, for checks that must read the stored bytes as they are
// or change them without the image hearing of it.
#pragma once

#include <utility>

#include "toolkit/foundation/ext_bitmap.h"

struct ExtBitmapProbe {
  static const DibBlock* Block(const CExtBitmap& image) { return image.m_pDib; }
  static DibBlock* Block(CExtBitmap& image) { return image.m_pDib; }
  // Puts a block in without any hook, as the builders do.
  static void SetDib(CExtBitmap& image, DibPtr block) { image.SetDib(std::move(block)); }
};
