// Alpha drawing of a bitmap: the system's AlphaBlend over premultiplied pixels where it can, a
// blend of our own otherwise. The image itself is never premultiplied here, so drawing it any
// number of times leaves its pixels and its premultiplied flag as the caller made them.
#include <algorithm>

#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/ext_bitmap_alpha_internal.h"
#include "toolkit/foundation/ext_bitmap_draw_internal.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace extbitmap {

namespace {

// MulDiv of non-negative byte products: rounded half up.
inline unsigned Scale(unsigned value, unsigned factor) { return (value * factor + 127) / 255; }

}  // namespace

// Draws the bitmap over a device context with its per-pixel alpha and a constant one. The
// rectangle, whole-image and skin methods all end in AlphaDraw, the skins by way of LaySkin with
// one call for each visible piece. AlphaDraw takes one of three routes: an opaque Draw for
// pictures without 32-bit alpha, SystemBlend from a premultiplied scratch section, or ManualBlend
// when the system route is closed or fails. No scratch object outlives the call that made it.
HBITMAP PremultipliedSection(const DibBlock& block, const RECT& part, HDC dc) {
  if (block.Depth() != 32) return nullptr;
  const int width = part.right - part.left, height = part.bottom - part.top;
  // Holding the part inside the block keeps the row and column pointers below within its pixels.
  // AlphaDraw takes the null result as its cue for ManualBlend.
  if (width <= 0 || height <= 0 || part.left < 0 || part.top < 0 || part.right > block.Width() ||
      part.bottom > block.Height())
    return nullptr;
  void* bits = nullptr;
  HBITMAP section = Section32(dc, width, height, &bits);
  if (!section || !bits) {
    if (section) ::DeleteObject(section);
    return nullptr;
  }
  ::GdiFlush();
  const bool multiply = !block.IsPremultiplied();
  auto* out = static_cast<DibColor*>(bits);
  for (int y = 0; y < height; ++y) {
    // Picture row part.top + y; the section is bottom-up too.
    const auto* in = reinterpret_cast<const DibColor*>(block.Row(block.Height() - 1 - (part.top + y))) + part.left;
    // Both images store the bottom row first: in a block 10 rows high with part.top 2 and height
    // 3, y 0 reads Row(7) and writes section row 2. Rows of 32-bit pixels have no padding, so
    // width is the stride.
    DibColor* row = out + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      DibColor c = in[x];
      // Blue 200 at alpha 128 becomes 25600 / 255 = 100. No product exceeds its alpha, as
      // AlphaBlend requires of its source.
      if (multiply) {
        // The same truncating product the bitmap's own premultiplication uses.
        c.blue = static_cast<std::uint8_t>(c.blue * c.alpha / 255);
        c.green = static_cast<std::uint8_t>(c.green * c.alpha / 255);
        c.red = static_cast<std::uint8_t>(c.red * c.alpha / 255);
      }
      row[x] = c;
    }
  }
  return section;
}

bool SystemBlend(HDC target, int x, int y, int cx, int cy, HDC memory, int sx, int sy, int scx, int scy,
                 BYTE alpha) {
  auto blend = g_PaintManagerHolder.m_pfnAlphaBlend;
  if (!blend) return false;
  // AC_SRC_ALPHA makes the call read each pixel's own alpha, so the bitmap selected into memory
  // must be 32-bit and premultiplied.
  BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  return blend(target, x, y, cx, cy, memory, sx, sy, scx, scy, bf) != FALSE;
}

bool IsMirrored(HDC dc) { return (::GetLayout(dc) & LAYOUT_RTL) != 0; }

namespace {

// Our own blend of the source rectangle over the target area: 0, or -1 when a device context or
// bitmap cannot be made.
int ManualBlend(const CExtBitmap& image, HDC target, int x, int y, int cx, int cy, int sx, int sy, int scx,
                int scy, BYTE alpha) {
  if (cx <= 0 || cy <= 0) return -1;
  // The source drawn into the first section, the target area copied into the second.
  HDC screen = ::GetDC(nullptr);
  HDC sourceDc = ::CreateCompatibleDC(screen);
  HDC targetDc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  void* sourceBits = nullptr;
  void* targetBits = nullptr;
  HBITMAP sourceSection = Section32(target, cx, cy, &sourceBits);
  HBITMAP targetSection = Section32(target, cx, cy, &targetBits);
  if (!sourceDc || !targetDc || !sourceSection || !targetSection || !sourceBits || !targetBits) {
    if (sourceSection) ::DeleteObject(sourceSection);
    if (targetSection) ::DeleteObject(targetSection);
    if (sourceDc) ::DeleteDC(sourceDc);
    if (targetDc) ::DeleteDC(targetDc);
    return -1;
  }
  // The former bitmaps are kept because a section has to be selected out of its device context
  // before DeleteObject can free it.
  HGDIOBJ oldSource = ::SelectObject(sourceDc, sourceSection);
  HGDIOBJ oldTarget = ::SelectObject(targetDc, targetSection);
  // COLORONCOLOR drops or repeats whole pixels instead of averaging them, so a colour stays with
  // its own alpha. It also overrides, until the end of this blend, a halftone mode that
  // AlphaDrawSkin set on the target.
  const int oldMode = ::SetStretchBltMode(target, COLORONCOLOR);
  const int oldSourceMode = ::SetStretchBltMode(sourceDc, COLORONCOLOR);
  const int oldTargetMode = ::SetStretchBltMode(targetDc, COLORONCOLOR);
  ::StretchBlt(targetDc, 0, 0, cx, cy, target, x, y, cx, cy, SRCCOPY);
  image.Draw(sourceDc, 0, 0, cx, cy, sx, sy, scx, scy, SRCCOPY);
  ::GdiFlush();

  const bool premultiplied = image.IsPremultiplied();
  const auto* in = static_cast<const DibColor*>(sourceBits);
  auto* out = static_cast<DibColor*>(targetBits);
  const std::size_t count = static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy);
  for (std::size_t i = 0; i < count; ++i) {
    const DibColor s = in[i];
    unsigned a = s.alpha, b = s.blue, g = s.green, r = s.red;
    // Straight colours receive the constant alpha through a, which is therefore scaled first: a
    // 128 with alpha 128 gives 64, and the colours are then multiplied by 64.
    if (!premultiplied) {
      if (alpha != 255) a = Scale(a, alpha);
      b = Scale(b, a);
      g = Scale(g, a);
      r = Scale(r, a);
    } else if (alpha != 255) {
      // Premultiplied colours already contain a, so the constant alone is applied to them; a is
      // scaled too because it decides the target's share.
      b = Scale(b, alpha);
      g = Scale(g, alpha);
      r = Scale(r, alpha);
      a = Scale(a, alpha);
    }
    DibColor& o = out[i];
    // Multiplied blue 100 with a 128 over target blue 100 gives 100 + Scale(100, 127) = 150. The
    // limit matters for a premultiplied colour above its alpha: 200 with a 100 over 255 would
    // reach 355 and wrap in the byte.
    o.blue = static_cast<std::uint8_t>(std::min(255u, b + Scale(o.blue, 255 - a)));
    o.green = static_cast<std::uint8_t>(std::min(255u, g + Scale(o.green, 255 - a)));
    o.red = static_cast<std::uint8_t>(std::min(255u, r + Scale(o.red, 255 - a)));
    o.alpha = 0;
  }

  ::StretchBlt(target, x, y, cx, cy, targetDc, 0, 0, cx, cy, SRCCOPY);
  ::SetStretchBltMode(targetDc, oldTargetMode);
  ::SetStretchBltMode(sourceDc, oldSourceMode);
  ::SetStretchBltMode(target, oldMode);
  ::SelectObject(targetDc, oldTarget);
  ::SelectObject(sourceDc, oldSource);
  ::DeleteObject(targetSection);
  ::DeleteObject(sourceSection);
  ::DeleteDC(targetDc);
  ::DeleteDC(sourceDc);
  return 0;
}

}  // namespace

}  // namespace extbitmap

int CExtBitmap::AlphaDraw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, BYTE alpha) const {
  if (!m_pDib || !dc) return -1;
  // Draw reports a count of scan lines, turned here into the 0 or -1 of this method. The constant
  // alpha plays no part on this route.
  if (m_pDib->Depth() != 32 || m_pDib->alphaMask == 0)
    return Draw(dc, x, y, cx, cy, sx, sy, scx, scy, SRCCOPY) > 0 ? 0 : -1;
  if (g_PaintManagerHolder.m_pfnAlphaBlend &&
      ((m_pDib->flags & kDibFlagAlphaOnMirroredDc) != 0 || !extbitmap::IsMirrored(dc))) {
    // Only the source rectangle is premultiplied, into a scratch bitmap; a source reaching outside
    // the image is left to the blend below.
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP section = memory ? extbitmap::PremultipliedSection(*m_pDib, RECT{sx, sy, sx + scx, sy + scy}, memory)
                             : nullptr;
    bool blended = false;
    if (section) {
      HGDIOBJ old = ::SelectObject(memory, section);
      // The section holds just the source rectangle, so it is read from 0, 0 and not from sx, sy.
      blended = extbitmap::SystemBlend(dc, x, y, cx, cy, memory, 0, 0, scx, scy, alpha);
      ::SelectObject(memory, old);
      ::DeleteObject(section);
    }
    if (memory) ::DeleteDC(memory);
    if (blended) return 0;
  }
  return extbitmap::ManualBlend(*this, dc, x, y, cx, cy, sx, sy, scx, scy, alpha);
}

// AlphaDraw is virtual, so on a CExtBitmapCache this call, and every skin piece that passes
// through here, uses the cached handle.
int CExtBitmap::AlphaDrawRect(HDC dc, const RECT& d, const RECT& s, BYTE alpha) const {
  if (!m_pDib || !dc) return -1;
  return AlphaDraw(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top, s.right - s.left,
                   s.bottom - s.top, alpha);
}

int CExtBitmap::AlphaDrawWhole(HDC dc, const RECT& d, BYTE alpha) const {
  if (!m_pDib || !dc) return -1;
  return AlphaDrawRect(dc, d, RECT{0, 0, m_pDib->Width(), m_pDib->Height()}, alpha);
}

int CExtBitmap::AlphaDrawAt(HDC dc, int x, int y, int cx, int cy, BYTE alpha) const {
  if (!m_pDib || !dc) return -1;
  return AlphaDraw(dc, x, y, cx, cy, 0, 0, m_pDib->Width(), m_pDib->Height(), alpha);
}

bool CExtBitmap::AlphaDrawSkin(HDC dc, const RECT& destination, const RECT& source, const RECT& margins, int mode,
                               bool drawCentre, bool halftone, BYTE alpha) const {
  // Mode 0 draws nothing and succeeds even without a bitmap. AlphaDrawSkinWhole has to test the
  // bitmap first, since it reads its size.
  if (mode == 0) return true;
  if (!m_pDib || !dc) return false;
  extbitmap::StretchModeScope stretch(dc, halftone);
  return extbitmap::LaySkin(destination, source, margins, mode, drawCentre, [&](const RECT& dst, const RECT& src) {
    // Results of single pieces are not collected; the returned value tells whether LaySkin
    // accepted the mode.
    if (::RectVisible(dc, &dst)) AlphaDrawRect(dc, dst, src, alpha);
  });
}

bool CExtBitmap::AlphaDrawSkinWhole(HDC dc, const RECT& destination, const RECT& margins, int mode, bool drawCentre,
                                    bool halftone, BYTE alpha) const {
  if (!m_pDib || !dc) return false;
  if (mode == 0) return true;
  return AlphaDrawSkin(dc, destination, RECT{0, 0, m_pDib->Width(), m_pDib->Height()}, margins, mode, drawCentre,
                       halftone, alpha);
}
