// A bottom-up 32-bit DIB section, the surface the paint code fills pixel by pixel.
#pragma once

#include "framework/afxwin.h"

namespace extpaint {

// The DIB section, cx by cy; *bits (when given) receives its pixels, null when it failed.
inline HBITMAP CreateDib32(HDC hdc, int cx, int cy, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = cx;
  bi.bmiHeader.biHeight = cy;  // bottom-up
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* p = nullptr;
  HBITMAP bmp = ::CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  if (bits) *bits = bmp ? p : nullptr;
  return bmp;
}

}  // namespace extpaint
