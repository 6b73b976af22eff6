// The bitmap and icon handles: icons in, bitmaps, key-coloured composites and icons out, and
// packed DIBs for the clipboard.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/ext_bitmap_draw_internal.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {

using extbitmap::DibPlatformInfo;
using extbitmap::PlatformInfoFor;
using extbitmap::Section32;

// Carries images between the bitmap and GDI handles. CreateHBITMAP gives an opaque copy and
// CreateHBITMAP32 an alpha-drawn one; the key-colour composite builds on the second and
// CreateHICON on the first, while AssignFromHICON goes the other way. Returned handles belong to
// the caller, and temporary contexts and bitmaps are released before returning. Bgr swaps red and
// blue so that a COLORREF can be compared with a 32-bit pixel read as a DWORD: RGB(255, 0, 0) is
// 0x0000FF and becomes 0xFF0000.
DWORD Bgr(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A 32-bit DIB section holding the part of a 32-bit DIB section, value for value, with its bits
// in *bits; null when the source is no such section or the part leaves it.
HBITMAP CopyBitmapPart(HBITMAP source, const RECT& part, void** bits) {
  *bits = nullptr;
  DIBSECTION ds{};
  // GetObject fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap returns a
  // smaller size and has no bits to read.
  if (::GetObjectW(source, sizeof ds, &ds) != sizeof ds || ds.dsBm.bmBitsPixel != 32 || !ds.dsBm.bmBits)
    return nullptr;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  const int sourceHeight = ds.dsBm.bmHeight;
  // The part is not clipped: if it is empty or reaches outside the source, the copy is refused,
  // since the row copies below do no checking of their own.
  if (part.left < 0 || part.top < 0 || width <= 0 || height <= 0 || part.right > ds.dsBm.bmWidth ||
      part.bottom > sourceHeight)
    return nullptr;
  HDC screen = ::GetDC(nullptr);
  void* out = nullptr;
  HBITMAP section = Section32(screen, width, height, &out);
  ::ReleaseDC(nullptr, screen);
  if (!section) return nullptr;
  ::GdiFlush();
  const bool topDown = ds.dsBmih.biHeight < 0;
  const auto* from = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
  auto* to = static_cast<std::uint8_t*>(out);
  for (int y = 0; y < height; ++y) {
    // y counts from the top of the part. With a source 10 rows high and part.top 2, the first row
    // is stored row 2 when top-down and row 7 when bottom-up.
    const int row = topDown ? part.top + y : sourceHeight - 1 - (part.top + y);
    // The result is written bottom-up, so y 0 goes to the last stored row. Rows of 32-bit pixels
    // need no padding, hence width * 4 as its stride, while the source row length comes from
    // bmWidthBytes.
    std::memcpy(to + static_cast<std::size_t>(height - 1 - y) * width * 4,
                from + static_cast<std::size_t>(row) * ds.dsBm.bmWidthBytes + 4 * static_cast<std::size_t>(part.left),
                4 * static_cast<std::size_t>(width));
  }
  *bits = out;
  return section;
}

}  // namespace

HBITMAP CExtBitmap::CreateHBITMAP(HDC dc, bool deviceDependent) const {
  if (!m_pDib || !dc) return nullptr;
  DibPlatformInfo scratch;
  const BITMAPINFO* info = PlatformInfoFor(*m_pDib, scratch);
  // The device-dependent form is made straight from the block's rows; the section form below is
  // drawn instead, so that one 32-bit layout comes out of any source depth.
  if (deviceDependent)
    return ::CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, m_pDib->Rows(), info, DIB_RGB_COLORS);
  // The section's header takes the image's colour counts; the zeroed table behind it has room for
  // the 256 entries at most that a block's header names.
  DibPlatformInfo sectionInfo{};
  sectionInfo.header = {sizeof(BITMAPINFOHEADER), m_pDib->Width(), m_pDib->Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  sectionInfo.header.biClrUsed = m_pDib->header.biClrUsed;
  sectionInfo.header.biClrImportant = m_pDib->header.biClrImportant;
  void* bits = nullptr;
  HBITMAP section = ::CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&sectionInfo), DIB_RGB_COLORS, &bits,
                                       nullptr, 0);
  if (!section) return nullptr;
  HDC memory = ::CreateCompatibleDC(dc);
  if (!memory) {
    ::DeleteObject(section);
    return nullptr;
  }
  // The old object goes back before the context is deleted, because the section must be free of
  // any context when the caller selects it.
  HGDIOBJ old = ::SelectObject(memory, section);
  Draw(memory, 0, 0, m_pDib->Width(), m_pDib->Height(), 0, 0, m_pDib->Width(), m_pDib->Height(), SRCCOPY);
  ::GdiFlush();
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // The copy is an opaque colour bitmap: its top bytes are 0 whatever the platform left there, so
  // whole-value comparisons (CreateHICON's key) see the colour alone.
  auto* px = static_cast<std::uint8_t*>(bits);
  // With no padding between 32-bit rows, one run over width times height reaches each pixel's top
  // byte. The GdiFlush above must come first, since drawing may still be queued when the bits are
  // touched directly.
  const std::size_t count = static_cast<std::size_t>(m_pDib->Width()) * static_cast<std::size_t>(m_pDib->Height());
  for (std::size_t i = 0; i < count; ++i) px[4 * i + 3] = 0;
  return section;
}

HBITMAP CExtBitmap::CreateHBITMAP(bool deviceDependent) const {
  HDC screen = ::GetDC(nullptr);
  // A device-dependent bitmap takes the format of its device context: the screen's, since a fresh
  // memory context would make it monochrome.
  HDC memory = deviceDependent ? nullptr : ::CreateCompatibleDC(screen);
  // If no memory context could be made, the screen's serves as the reference context.
  HBITMAP result = CreateHBITMAP(memory ? memory : screen, deviceDependent);
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return result;
}

HBITMAP CExtBitmap::CreateHBITMAP32(HDC dc, void** bits, COLORREF background) const {
  // Cleared first, so a failure below never leaves the caller with a stale pointer.
  if (bits) *bits = nullptr;
  if (!m_pDib || !dc) return nullptr;
  void* pixels = nullptr;
  HBITMAP section = Section32(dc, m_pDib->Width(), m_pDib->Height(), &pixels);
  if (!section) return nullptr;
  HDC memory = ::CreateCompatibleDC(dc);
  if (!memory) {
    ::DeleteObject(section);
    return nullptr;
  }
  HGDIOBJ old = ::SelectObject(memory, section);
  const int width = m_pDib->Width();
  const int height = m_pDib->Height();
  // A background of -1 means no fill: the image is drawn onto the section as it was created.
  // Otherwise ExtTextOut with ETO_OPAQUE and no text paints the whole area in the background
  // colour, without needing a brush.
  if (background != static_cast<COLORREF>(-1)) {
    const RECT area{0, 0, width, height};
    const COLORREF before = ::SetBkColor(memory, background);
    ::ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(memory, before);
  }
  AlphaDraw(memory, 0, 0, width, height, 0, 0, width, height, 255);
  ::GdiFlush();
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // The pixels belong to the section, so this pointer dies when the caller deletes the bitmap.
  if (bits) *bits = pixels;
  return section;
}

HBITMAP CExtBitmap::CreateHBITMAP32(void** bits, COLORREF background) const {
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP result = CreateHBITMAP32(memory ? memory : screen, bits, background);
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return result;
}

// Picks a colour that the image does not contain and draws the image over it, so that the key can
// stand for the background in the result.
bool CExtBitmap::CreateBitmapWithKeyColor(HBITMAP* result, COLORREF* key, CArray<COLORREF, COLORREF>* colors,
                                          void** bits) const {
  if (!m_pDib) return false;
  // Palette images have no per-pixel reading: their colours are collected from a 32-bit copy.
  CExtBitmap working(*this);
  // The promotion touches only the working copy; the composite further down is drawn from this
  // bitmap itself.
  if (working.GetBitsPerPixel() <= 8 && !working.PromoteTo32Bpp(false)) return false;
  CArray<COLORREF, COLORREF> distinct;
  working.CollectColors(distinct);
  std::unordered_set<COLORREF> used;
  for (INT_PTR i = 0; i < distinct.GetSize(); ++i) used.insert(distinct[i]);
  COLORREF chosen = static_cast<COLORREF>(-1);
  // Three fixed colours are tried before the search. The marker -1 has its top byte set, so no RGB
  // candidate can be mistaken for it.
  for (COLORREF candidate : {RGB(255, 0, 255), RGB(0, 255, 0), RGB(192, 192, 192)})
    if (!used.count(candidate)) {
      chosen = candidate;
      break;
    }
  // The search takes the lowest unused value from 1 up. If the three fixed colours and 1 are all
  // taken, the key is 2. Black is never tried, as the count starts above 0.
  if (chosen == static_cast<COLORREF>(-1))
    for (COLORREF c = 1; c <= 0xFFFFFD; ++c)
      if (!used.count(c)) {
        chosen = c;
        break;
      }
  if (chosen == static_cast<COLORREF>(-1)) return false;
  HBITMAP bitmap = CreateHBITMAP32(bits, chosen);
  if (!bitmap) return false;
  if (result) {
    *result = bitmap;
  } else {
    // Nobody takes the bitmap: it goes, and its bits with it, so none are handed out.
    ::DeleteObject(bitmap);
    if (bits) *bits = nullptr;
  }
  if (key) *key = chosen;
  if (colors) {
    // The key goes in at index 0, and the image's colours follow in the order they were collected.
    colors->RemoveAll();
    colors->Add(chosen);
    for (INT_PTR i = 0; i < distinct.GetSize(); ++i)
      if (distinct[i] != chosen) colors->Add(distinct[i]);
  }
  return true;
}

HICON CExtBitmap::CreateHICON(bool mapSystemColors, COLORREF key) const {
  if (!m_pDib) return nullptr;
  const int width = m_pDib->Width();
  const int height = m_pDib->Height();
  HBITMAP copy = CreateHBITMAP(false);  // opaque copy, top bytes 0
  if (!copy) return nullptr;
  CImageList list;  // destroyed on the way out
  list.Create(width, height, ILC_COLOR32 | ILC_MASK, 0, 1);
  // A key of -1 stands for magenta.
  if (key == static_cast<COLORREF>(-1)) key = RGB(255, 0, 255);
  void* bits = nullptr;
  // The pixel edits below are made in this second section, whose bits are at hand; the first copy
  // is dropped at once. From here on colour has to be deleted on the way out.
  HBITMAP colour = CopyBitmapPart(copy, RECT{0, 0, width, height}, &bits);
  ::DeleteObject(copy);
  if (!colour) return nullptr;
  auto* px = static_cast<DWORD*>(bits);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Whole DWORDs are compared from here on. That works because CreateHBITMAP cleared the top bytes
  // and Bgr yields none.
  const DWORD keyValue = Bgr(key);

  if (mapSystemColors) {
    struct Rule {
      DWORD from;
      DWORD to;
      bool on;
    };
    Rule rules[] = {{0x808080, Bgr(::GetSysColor(COLOR_3DSHADOW)), true},
                    {0xC0C0C0, Bgr(::GetSysColor(COLOR_3DFACE)), true},
                    {0xDFDFDF, Bgr(::GetSysColor(COLOR_3DLIGHT)), true}};
    bool any = false;
    for (Rule& r : rules) {
      // A rule is switched off when it would replace the key colour or change nothing. If the
      // system's face colour is already 0xC0C0C0, the second rule is off, and with all three off
      // the pixel pass is skipped.
      r.on = r.from != keyValue && r.to != r.from;
      any = any || r.on;
    }
    if (any)
      for (std::size_t i = 0; i < count; ++i) {
        // Key pixels stay as they are, since they still have to be recognised as transparent
        // below.
        if (px[i] == keyValue) continue;
        for (const Rule& r : rules)
          if (r.on && px[i] == r.from) px[i] = r.to;
      }
  }

  HICON icon = nullptr;
  const bool oldSystem = g_PaintManagerHolder.HasOs(extpaint::OsIs9x) || !g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater);
  if (oldSystem) {
    // Older systems take an icon built by hand: key pixels black in the colour, the rest opaque.
    HBITMAP mask = ::CreateBitmap(width, height, 1, 1, nullptr);
    // In an icon's mask, 1 leaves the screen showing and 0 lets the colour through. The mask
    // starts all white, and each pixel that is not the key is set to black.
    if (mask) {
      HDC dc = ::CreateCompatibleDC(nullptr);
      HGDIOBJ old = ::SelectObject(dc, mask);
      ::PatBlt(dc, 0, 0, width, height, WHITENESS);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          // The section is stored bottom-up while the mask is addressed from the top: in an icon
          // 16 high, y 0 is stored row 15.
          DWORD& v = px[static_cast<std::size_t>(height - 1 - y) * width + x];
          // Under a mask bit of 1 the colour is XORed onto the screen, so it must be 0 for the
          // background to stay unchanged.
          if (v == keyValue)
            v = 0;
          else
            ::SetPixel(dc, x, y, RGB(0, 0, 0));
        }
      ::SelectObject(dc, old);
      ::DeleteDC(dc);
      ICONINFO ii{TRUE, static_cast<DWORD>(width), static_cast<DWORD>(height), mask, colour};
      // CreateIconIndirect copies both bitmaps, so the mask and the colour section remain ours to
      // delete.
      icon = ::CreateIconIndirect(&ii);
      ::DeleteObject(mask);
    }
  }
  // Reached on newer systems, or when the hand-built icon failed. The image list makes the mask
  // from the key, given here as a COLORREF and not as keyValue. The list is fresh, so the image
  // sits at index 0.
  if (!icon && list.m_hImageList && ImageList_AddMasked(list.m_hImageList, colour, key) >= 0)
    icon = ImageList_GetIcon(list.m_hImageList, 0, ILD_NORMAL);
  ::DeleteObject(colour);
  return icon;
}

bool CExtBitmap::AssignFromHICON(HICON icon, bool skipImageList) {
  Empty();
  // A null icon is a valid request for an empty bitmap.
  if (!icon) return true;
  ICONINFO ii{};
  // GetIconInfo creates new bitmaps for the colour and the mask; both must be deleted before
  // returning, which is done once near the end.
  if (!::GetIconInfo(icon, &ii)) return false;
  // Icons of 256 pixels and more have hot spots past 127: the size is not cut to 8 bits.
  int width = static_cast<int>(2 * ii.xHotspot);
  int height = static_cast<int>(2 * ii.yHotspot);
  BITMAP bm{};
  // An icon's hot spot is its centre, so 16 gives a size of 32. A colour bitmap replaces that
  // estimate with its real size. A one-bit bitmap does not, because the mask of an icon without
  // colour is twice the icon's height.
  if (::GetObjectW(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0 &&
      bm.bmBitsPixel > 1) {
    width = bm.bmWidth;
    height = bm.bmHeight;
  }

  // The first route lets a 32-bit image list render the icon, which keeps real alpha. Failure here
  // is not final: the bitmap is left blank, and the routes below take over.
  if (!skipImageList) {
    CExtImageList list;
    if (list.Create(width, height, ILC_COLOR32, 1, 1)) {
      IMAGEINFO info{};
      if (ImageList_ReplaceIcon(list.m_hImageList, -1, icon) >= 0 && list.GetImageInfo(0, &info) &&
          ImportHBITMAP(info.hbmImage, &info.rcImage, false, true)) {
        bool anyAlpha = false;
        for (int y = 0; y < height && !anyAlpha; ++y)
          for (int x = 0; x < width && !anyAlpha; ++x) {
            BYTE alpha = 0;
            ReadPixelColor(x, y, &alpha);
            anyAlpha = alpha != 0;
          }
        // Alpha of 0 throughout means the icon carries none, so the result is dropped and
        // transparency is taken from the mask instead.
        if (!anyAlpha) Empty();
      } else {
        Empty();
      }
      list.DeleteImageList();
    }
  }

  if (IsBlank() && ii.hbmColor) {
    bool ok = ImportHBITMAP(ii.hbmColor, false, false) && PromoteTo32Bpp(false);
    if (ok && ii.hbmMask) {
      CExtBitmap mask;
      // The mask is promoted as well, so that its black and white can be read as colours.
      ok = mask.ImportHBITMAP(ii.hbmMask, false, false) && mask.PromoteTo32Bpp(false);
      const CSize size = GetPixelSize();
      for (int y = 0; ok && y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
          RGBQUAD q{};
          ReadPixel(x, y, &q);
          // Black in the mask means opaque and gives 255; anything else gives 0.
          q.rgbReserved = mask.ReadPixelColor(x, y, nullptr) == 0 ? 255 : 0;
          DibWritePixel(*m_pDib, x, y, reinterpret_cast<const DibColor&>(q), false, false, false, true);
        }
    }
    if (!ok) Empty();
  } else if (IsBlank() && !ii.hbmColor) {
    if (ii.hbmMask) {
      // The mask of a colourless icon holds two images, one above the other. For a 32 by 32 icon
      // it is 32 by 64, and only the top 32 rows are taken.
      const RECT top{0, 0, width, height};
      if (!ImportHBITMAP(ii.hbmMask, &top, false, false)) Empty();
    }
  }
  if (ii.hbmColor) ::DeleteObject(ii.hbmColor);
  if (ii.hbmMask) ::DeleteObject(ii.hbmMask);
  if (IsBlank()) return false;
  OnContentLoaded();
  return true;
}

// Builds header, colour table and pixel rows in one global block, which the caller owns. GetDIBits
// is called twice: first to learn the image size, then, once the block has grown, to fetch the
// rows.
HGLOBAL CreatePackedDibFromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
  if (!bitmap) return nullptr;
  if (!palette) palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
  BITMAP bm{};
  if (!::GetObjectW(bitmap, sizeof bm, &bm)) return nullptr;
  const int depth = bm.bmPlanes * bm.bmBitsPixel;
  // Only depths up to 8 have a colour table: 4 bits give 16 entries, 8 bits give 256, and 24 bits
  // none.
  const int entries = depth <= 8 ? 1 << depth : 0;
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = bm.bmWidth;
  bi.biHeight = bm.bmHeight;
  bi.biPlanes = 1;
  bi.biBitCount = static_cast<WORD>(depth);
  bi.biCompression = BI_RGB;
  const SIZE_T headSize = sizeof bi + static_cast<SIZE_T>(entries) * sizeof(RGBQUAD);

  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  if (!dc) return nullptr;
  HPALETTE oldPalette = ::SelectPalette(dc, palette, FALSE);
  ::RealizePalette(dc);
  // Just header and table at first. GetDIBits writes the table as well as the header, so the room
  // for it must be there even on the call without pixels.
  HGLOBAL memory = ::GlobalAlloc(GMEM_FIXED, headSize);
  bool ok = memory != nullptr;
  if (ok) {
    auto* head = static_cast<BITMAPINFOHEADER*>(::GlobalLock(memory));
    *head = bi;
    ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(head),
                DIB_RGB_COLORS);
    bi.biSizeImage = head->biSizeImage;
    ::GlobalUnlock(memory);
    // Worked out by hand when the driver leaves the size at 0. Rows are rounded up to 32 bits: 10
    // pixels of 24 bits are 240 bits, which become 256, or 32 bytes a row.
    if (bi.biSizeImage == 0)
      bi.biSizeImage = static_cast<DWORD>(((static_cast<DWORD>(depth) * bm.bmWidth + 31) & ~31u) / 8 * bm.bmHeight);
    HGLOBAL grown = ::GlobalReAlloc(memory, headSize + bi.biSizeImage, GMEM_MOVEABLE);
    // A failed GlobalReAlloc leaves the old block valid, so memory is replaced only on success and
    // the old block is freed below.
    ok = grown != nullptr;
    if (ok) {
      memory = grown;
      auto* bytes = static_cast<BYTE*>(::GlobalLock(memory));
      auto* head = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
      *head = bi;
      ok = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), bytes + headSize,
                       reinterpret_cast<BITMAPINFO*>(head), DIB_RGB_COLORS) != 0;
      ::GlobalUnlock(memory);
    }
    if (!ok && memory) {
      ::GlobalFree(memory);
      memory = nullptr;
    }
  }
  ::SelectPalette(dc, oldPalette, FALSE);
  ::DeleteDC(dc);
  return ok ? memory : nullptr;
}
