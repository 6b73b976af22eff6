// The bitmap's block, queries, pixels, working form and part copies.
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/ext_bitmap_draw_internal.h"

#include <algorithm>

// RGBQUAD values are reinterpreted as DibColor without conversion, so the two must agree in size
// and in the order of their bytes.
static_assert(sizeof(RGBQUAD) == sizeof(DibColor));
// The block's header is passed to GetDIBits as a BITMAPINFO.
static_assert(sizeof(BITMAPINFOHEADER) == sizeof(DibInfoHeader));

namespace {

const DibColor& AsDib(const RGBQUAD& q) { return reinterpret_cast<const DibColor&>(q); }

// Right and bottom are exclusive: in a 16 x 16 image a part ending at 16 fits and one ending at 17
// does not. Empty and reversed parts are refused.
bool PartInside(const RECT& part, int width, int height) {
  return part.left >= 0 && part.top >= 0 && part.right <= width && part.bottom <= height && part.left < part.right &&
         part.top < part.bottom;
}

bool IsWhole(const RECT& part, int width, int height) {
  return part.left == 0 && part.top == 0 && part.right == width && part.bottom == height;
}

}  // namespace

// A copy that runs out of memory leaves the new image blank instead of throwing.
CExtBitmap::CExtBitmap(const CExtBitmap& other) { Assign(other, false); }

CExtBitmap& CExtBitmap::operator=(const CExtBitmap& other) {
  Assign(other, false);
  return *this;
}

CExtBitmap::~CExtBitmap() { DibFree()(m_pDib); }

// The old block is freed before the new one is stored, so anything still needed from it must be
// copied beforehand.
void CExtBitmap::SetDib(DibPtr block) {
  DibFree()(m_pDib);
  m_pDib = block.release();
}

// Either throws or returns false, so callers can write its result straight into their return
// statement.
bool CExtBitmap::Fail(bool throwOnFailure) {
  if (throwOnFailure) AfxThrowUserException();
  return false;
}

bool CExtBitmap::Assign(const CExtBitmap& source, bool throwOnFailure) {
  // Copy first: assigning from oneself must not lose the pixels.
  DibPtr copy = source.m_pDib ? DibDuplicate(*source.m_pDib) : nullptr;
  // Noted before Empty, which would make the source look blank when it is this same image. A blank
  // source is a success, while a failed duplicate is an error.
  const bool sourceBlank = source.m_pDib == nullptr;
  Empty();
  if (sourceBlank) return true;
  if (!copy) return Fail(throwOnFailure);
  SetDib(std::move(copy));
  OnContentLoaded();
  return true;
}

void CExtBitmap::Empty() {
  SetDib(nullptr);
  OnContentChanged();
}

bool CExtBitmap::IsBlank() const { return m_pDib == nullptr; }

// Loading forwards to the change hook, so an override of OnContentChanged alone hears of both.
void CExtBitmap::OnContentLoaded() { OnContentChanged(); }
void CExtBitmap::OnContentChanged() {}

bool CExtBitmap::IsPremultiplyInPlaceEnabled() const {
  static const bool enabled = true;  // class-wide and constant
  return enabled;
}

CSize CExtBitmap::GetPixelSize() const { return m_pDib ? CSize(m_pDib->Width(), m_pDib->Height()) : CSize(0, 0); }
int CExtBitmap::GetBitsPerPixel() const { return m_pDib ? m_pDib->Depth() : 0; }
DWORD CExtBitmap::GetAlphaMask() const { return m_pDib ? m_pDib->alphaMask : 0; }
DWORD CExtBitmap::GetDibFlags() const { return m_pDib ? m_pDib->flags : 0; }
void CExtBitmap::SetDibFlags(DWORD flags) {
  if (m_pDib) m_pDib->flags = flags;
}
bool CExtBitmap::IsPremultiplied() const { return m_pDib && m_pDib->IsPremultiplied(); }
// Changes only the flag, not the pixels, and raises no hook; Premultiply is the one that converts
// the colours.
void CExtBitmap::MarkPremultiplied(bool premultiplied) {
  if (!m_pDib) return;
  if (premultiplied)
    m_pDib->flags |= kDibFlagPremultiplied;
  else
    m_pDib->flags &= ~kDibFlagPremultiplied;
}

bool CExtBitmap::ReadPixel(int x, int y, RGBQUAD* result) const {
  if (!m_pDib || !result) return false;
  return DibReadPixel(*m_pDib, x, y, reinterpret_cast<DibColor*>(result));
}

// The hook runs after each successful write, so long loops such as CopyPartOf write to the block
// directly.
bool CExtBitmap::WritePixel(int x, int y, const RGBQUAD* value, bool red, bool green, bool blue, bool alpha) {
  if (!m_pDib || !value) return false;
  if (!DibWritePixel(*m_pDib, x, y, AsDib(*value), red, green, blue, alpha)) return false;
  OnContentChanged();
  return true;
}

COLORREF CExtBitmap::ReadPixelColor(int x, int y, BYTE* alpha) const {
  RGBQUAD q{};
  // The failure value has all bits set, which RGB cannot produce because it leaves the top byte
  // zero. The alpha output is left untouched in that case.
  if (!ReadPixel(x, y, &q)) return static_cast<COLORREF>(-1);
  if (alpha) *alpha = q.rgbReserved;
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A colour of -1 keeps the pixel's colour and a negative alpha keeps its alpha; an alpha of 300 is
// stored as 255. With neither given, nothing is written.
bool CExtBitmap::WritePixelColor(int x, int y, COLORREF color, int alpha) {
  const bool hasColor = color != static_cast<COLORREF>(-1);
  const bool hasAlpha = alpha >= 0;
  if (!hasColor && !hasAlpha) return false;
  RGBQUAD q{};
  if (hasColor) {
    q.rgbRed = GetRValue(color);
    q.rgbGreen = GetGValue(color);
    q.rgbBlue = GetBValue(color);
  }
  q.rgbReserved = static_cast<BYTE>(std::min(alpha, 255));
  return WritePixel(x, y, &q, hasColor, hasColor, hasColor, hasAlpha);
}

bool CExtBitmap::PromoteTo32Bpp(bool throwOnFailure) {
  if (!m_pDib) return false;
  if (m_pDib->Depth() == 32) {
    // A 32-bit image with other colour masks is accepted as it is, so success promises the depth
    // and not the standard channel layout.
    if (m_pDib->redMask != kDibMasks32.red || m_pDib->greenMask != kDibMasks32.green ||
        m_pDib->blueMask != kDibMasks32.blue || m_pDib->alphaMask == kDibMasks32.alpha)
      return true;
    m_pDib->alphaMask = kDibMasks32.alpha;  // the alpha bytes stay as they are
    OnContentChanged();
    return true;
  }
  DibPtr converted = ConvertDibTo32Bpp(*m_pDib);
  if (!converted) return Fail(throwOnFailure);
  SetDib(std::move(converted));
  OnContentChanged();
  return true;
}

void CExtBitmap::Premultiply(bool multiply) {
  if (!m_pDib || !DibPremultiply(*m_pDib, multiply)) return;
  OnContentChanged();
}

// The answer is the bit depth, not the number of colours: a 24-bit image with three colours fills
// three entries and returns 24. Pixels differing only in alpha share an entry.
int CExtBitmap::CountColors(CMap<COLORREF, COLORREF, DWORD, DWORD>& counts) const {
  counts.RemoveAll();
  if (!m_pDib) return 0;
  for (int y = 0; y < m_pDib->Height(); ++y)
    for (int x = 0; x < m_pDib->Width(); ++x) ++counts[ReadPixelColor(x, y, nullptr)];
  return m_pDib->Depth();
}

int CExtBitmap::CollectColors(CArray<COLORREF, COLORREF>& colors) const {
  colors.RemoveAll();
  CMap<COLORREF, COLORREF, DWORD, DWORD> counts;
  const int depth = CountColors(counts);
  // Colours come out in the map's order, which says nothing about their place in the image.
  POSITION pos = counts.GetStartPosition();
  while (pos) {
    COLORREF color = 0;
    DWORD count = 0;
    counts.GetNextAssoc(pos, color, count);
    colors.Add(color);
  }
  return depth;
}

// Copies the part pixel by pixel out of a scratch image, which is brought to 32 bits first.
static DibPtr CopyPartOf(CExtBitmap& temporary, const RECT& part) {
  // This alters the image passed in, so callers hand over a scratch copy and never the source
  // itself.
  if (!temporary.PromoteTo32Bpp(false)) return nullptr;
  DibPtr out = DibAllocate(part.right - part.left, part.bottom - part.top, 32, kDibMasks32, 0);
  if (!out) return nullptr;
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x) {
      // Positions shift by the part's corner: with left 4, source column 6 lands in column 2.
      RGBQUAD q{};
      if (temporary.ReadPixel(x, y, &q))
        DibWritePixel(*out, x - part.left, y - part.top, AsDib(q), true, true, true, true);
    }
  return out;
}

bool CExtBitmap::CopyPart(const CExtBitmap& source, const RECT* part, bool throwOnFailure) {
  if (&source == this) {  // the source is emptied below: work on a copy
    CExtBitmap copy(source);
    return CopyPart(copy, part, throwOnFailure);
  }
  Empty();
  if (source.IsBlank()) return Fail(throwOnFailure);
  const CSize size = source.GetPixelSize();
  // The whole image keeps its depth, whereas a real cut always comes out in 32 bits.
  if (!part || IsWhole(*part, size.cx, size.cy)) return Assign(source, throwOnFailure);
  if (!PartInside(*part, size.cx, size.cy)) return Fail(throwOnFailure);
  CExtBitmap temporary;
  DibPtr out = temporary.Assign(source, false) ? CopyPartOf(temporary, *part) : nullptr;
  if (!out) return Fail(throwOnFailure);
  SetDib(std::move(out));
  OnContentLoaded();
  return true;
}

bool CExtBitmap::ImportHBITMAP(HBITMAP bitmap, const RECT* part, bool throwOnFailure, bool keepAlpha) {
  Empty();
  if (!bitmap) return Fail(throwOnFailure);
  BITMAP info{};
  if (!::GetObjectW(bitmap, sizeof info, &info)) return Fail(throwOnFailure);
  // Without a real cut the other overload does the work and keeps the bitmap's own depth.
  if (!part || IsWhole(*part, info.bmWidth, info.bmHeight)) return ImportHBITMAP(bitmap, throwOnFailure, keepAlpha);
  if (!PartInside(*part, info.bmWidth, info.bmHeight)) return Fail(throwOnFailure);
  CExtBitmap whole;
  if (!whole.ImportHBITMAP(bitmap, throwOnFailure, keepAlpha)) return Fail(throwOnFailure);
  DibPtr out = CopyPartOf(whole, *part);
  if (!out) return Fail(throwOnFailure);
  SetDib(std::move(out));
  OnContentLoaded();
  return true;
}

bool CExtBitmap::ImportHBITMAP(HBITMAP bitmap, bool throwOnFailure, bool keepAlpha) {
  Empty();
  BITMAP info{};
  if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info)) return Fail(throwOnFailure);
  const int depth = info.bmBitsPixel;
  DibPtr block = DibAllocate(info.bmWidth, info.bmHeight, depth, depth == 32 ? kDibMasks32 : kDibMasksNone, 0);
  if (!block) return Fail(throwOnFailure);
  HDC screen = ::GetDC(nullptr);
  // GetDIBits converts the rows to the format the block's header describes and, at 8 bits or
  // fewer, writes the colour table directly behind that header.
  const int lines = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(block->Height()), block->Rows(),
                                reinterpret_cast<BITMAPINFO*>(&block->header), DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  if (lines == 0) return Fail(throwOnFailure);
  // GDI bitmaps often carry zeros in the fourth byte, which would read as fully transparent, so it
  // becomes 255 unless the caller wants it kept. For x = 2 that is byte 11 of the row.
  if (block->Depth() == 32 && !keepAlpha)
    for (int row = 0; row < block->Height(); ++row)
      for (int x = 0; x < block->Width(); ++x) block->Row(row)[4 * x + 3] = 255;
  SetDib(std::move(block));
  OnContentLoaded();
  return true;
}

bool CExtBitmap::CaptureFromDC(HDC dc, const RECT& area, bool throwOnFailure) {
  Empty();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (!dc || width <= 0 || height <= 0) return Fail(throwOnFailure);
  void* bits = nullptr;
  HBITMAP section = extbitmap::Section32(dc, width, height, &bits);
  if (!section) return Fail(throwOnFailure);
  bool ok = false;
  if (HDC memory = ::CreateCompatibleDC(dc)) {
    HGDIOBJ old = ::SelectObject(memory, section);
    ok = ::BitBlt(memory, 0, 0, width, height, dc, area.left, area.top, SRCCOPY) != FALSE;
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  // The section has been selected out of the memory DC by now, as GetDIBits requires. The import
  // is told not to throw, because an exception here would skip DeleteObject; the failure is raised
  // on the last line instead. Alpha is set to 255, since a screen copy supplies none worth
  // keeping.
  if (ok) ok = ImportHBITMAP(section, false, false);
  ::DeleteObject(section);
  return ok ? true : Fail(throwOnFailure);
}
