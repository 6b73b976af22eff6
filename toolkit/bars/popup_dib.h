// The 32-bit bottom-up DIB sections that popups compose animation frames and shadows in, and
// the built-in pictures popups read from the program.
#pragma once

#include <windows.h>

namespace extbars {

// A cx x cy 32-bit DIB section (rows bottom-up) and its bits; null when it cannot be made.
inline HBITMAP CreatePopupDib32(int cx, int cy, DWORD** bits) {
  if (bits) *bits = nullptr;
  if (cx <= 0 || cy <= 0) return nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = cx;
  bi.bmiHeader.biHeight = cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* p = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  if (bits && bitmap) *bits = static_cast<DWORD*>(p);
  return bitmap;
}

}  // namespace extbars

namespace extbars {

// A built-in picture of the toolkit's resources (a whole file, RCDATA) and its length; false
// when the program lacks it.
bool FindPopupPicture(int id, const BYTE** data, UINT* size);

}  // namespace extbars
