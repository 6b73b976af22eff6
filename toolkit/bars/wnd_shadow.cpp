/*
 * Draws a drop shadow as two strips, one right of a target rectangle and one below it, each as
 * thick as the depth. Paint stores the geometry and hands over to Draw, which first saves the
 * pixels under the strips and then either replays cached strips or composes new ones in a memory
 * image. That image has its origin at the target's top-left corner and is copied out with the
 * target itself clipped away. Saved and cached bitmaps are recognised only by their handles, not
 * by the rectangle they were made for, so they stay in use until they are freed.
 */
#include "toolkit/bars/wnd_shadow.h"

#include "toolkit/bars/popup_dib.h"
#include "toolkit/bars/rect_size.h"
#include "toolkit/bars/shadow_pixels.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using extbars::Height;
using extbars::Width;

extbars::ShadowRect ToShadowRect(const RECT& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

// A copy of a dc area in a new bitmap compatible with it.
bool CopyArea(CDC& source, int x, int y, int cx, int cy, CBitmap& into) {
  // The old bitmap goes first, so each failure below leaves no handle, and the Has... checks then
  // report the strip as absent.
  into.DeleteObject();
  if (cx <= 0 || cy <= 0) return false;
  CDC memory;
  if (!memory.CreateCompatibleDC(&source)) return false;
  if (!into.CreateCompatibleBitmap(&source, cx, cy)) return false;
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), into.GetSafeHandle());
  const BOOL ok = ::BitBlt(memory.GetSafeHdc(), 0, 0, cx, cy, source.GetSafeHdc(), x, y, SRCCOPY);
  ::SelectObject(memory.GetSafeHdc(), old);
  // This comes after the bitmap is selected out, since GDI does not delete one still held by a dc.
  // A failed copy must not pass for a valid strip.
  if (!ok) into.DeleteObject();
  return ok != FALSE;
}

// Copies the whole bitmap to (x, y), taking the size from the bitmap itself. A missing bitmap
// gives false.
bool DrawBitmap(CDC& target, int x, int y, CBitmap& bitmap) {
  BITMAP info{};
  if (bitmap.GetSafeHandle() == nullptr || !::GetObjectW(bitmap.GetSafeHandle(), sizeof info, &info)) return false;
  HDC memory = ::CreateCompatibleDC(target.GetSafeHdc());
  if (memory == nullptr) return false;
  HGDIOBJ old = ::SelectObject(memory, bitmap.GetSafeHandle());
  const BOOL ok = ::BitBlt(target.GetSafeHdc(), x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  return ok != FALSE;
}

}  // namespace

CExtWndShadow::~CExtWndShadow() { Release(); }

bool CExtWndShadow::Paint(CExtPaintManager* pm, CDC& dc, const RECT& target, const RECT& body, const RECT& joined,
                          int depth, int darkest, int lightest, bool cache, bool tint, bool viaMemory, HWND window,
                          HWND underlying, const RECT* underlyingRect) {
  m_rcTarget = target;
  m_rcBody = body;
  m_rcJoined = joined;
  m_depth = depth;
  m_darkest = darkest;
  m_lightest = lightest;
  // Both bits are set anew on each call, so a request to cache or tint does not carry over from
  // the last one.
  m_flags = static_cast<BYTE>((cache ? kCacheStrips : 0) | (tint ? kTint : 0));
  return Draw(pm, dc, viaMemory, window, underlying, underlyingRect);
}

// True also means there was nothing to draw: no depth or an empty target. False means that a step
// failed.
bool CExtWndShadow::Draw(CExtPaintManager* pm, CDC& dc, bool /*viaMemory*/, HWND window, HWND underlying,
                         const RECT* underlyingRect) {
  if (m_depth <= 0 || ::IsRectEmpty(&m_rcTarget)) return true;
  // The two handles are kept or cleared together, so the code below can take them as a pair.
  if (window == nullptr || underlying == nullptr || !::IsWindowVisible(underlying)) window = underlying = nullptr;
  const bool lowColor = CExtPaintManager::ScreenBitsPerPixel() <= 8;
  // The member itself is reduced before the strips are saved, so that saving, composing and
  // copying agree on one depth. A depth of 6 becomes 4.
  if (lowColor && m_depth > 4) m_depth = 4;  // the dot pattern is at most 4 deep
  // Saved once, before the first shadow is painted. Saving again later would pick up pixels that
  // are already darkened.
  if (!HasSavedBackground() && !SaveBackground(m_pBackgroundSource ? *m_pBackgroundSource : dc)) return false;
  // Builds the L-shaped clip once, when both the body and the joined rectangle are given. A target
  // of (0, 0, 100, 50) with depth 4 gives (100, 0, 104, 54) joined with (0, 50, 104, 54).
  if (!::IsRectEmpty(&m_rcBody) && !::IsRectEmpty(&m_rcJoined) && m_region.GetSafeHandle() == nullptr) {
    const RECT right{m_rcTarget.right, m_rcTarget.top, m_rcTarget.right + m_depth, m_rcTarget.bottom + m_depth};
    const RECT bottom{m_rcTarget.left, m_rcTarget.bottom, m_rcTarget.right + m_depth, m_rcTarget.bottom + m_depth};
    HRGN a = ::CreateRectRgnIndirect(&right), b = ::CreateRectRgnIndirect(&bottom);
    // CombineRgn needs a destination region that already exists, hence the empty one. It copies a
    // and b, so both are deleted here.
    if (a && b && m_region.CreateRectRgn(0, 0, 0, 0)) ::CombineRgn(static_cast<HRGN>(m_region.GetSafeHandle()), a, b, RGN_OR);
    if (a) ::DeleteObject(a);
    if (b) ::DeleteObject(b);
  }
  // Cached strips hold what lay beneath when they were captured, so they are passed over when a
  // window has to be printed underneath.
  if (HasRenderedStrips() && underlying == nullptr) return PaintRenderedStrips(dc);
  if (lowColor) return DrawLowColor(pm, dc, window, underlying, underlyingRect);
  return DrawTrueColor(pm, dc, window, underlying, underlyingRect);
}

// Layers the image from the bottom up: the current dc content, the saved background, the window
// underneath, and then the darkening done directly on the pixels.
bool CExtWndShadow::DrawTrueColor(CExtPaintManager* pm, CDC& dc, HWND window, HWND underlying,
                                  const RECT* underlyingRect) {
  const int W = Width(m_rcTarget), H = Height(m_rcTarget), D = m_depth;
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return false;
  DWORD* bits = nullptr;
  CBitmap work;
  if (!work.Attach(extbars::CreatePopupDib32(W + D, H + D, &bits))) return false;
  // The old bitmap must be selected back on every way out from here, because work is destroyed
  // before memory and can't be deleted while selected.
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), work.GetSafeHandle());
  ::BitBlt(memory.GetSafeHdc(), 0, 0, W + D, H + D, dc.GetSafeHdc(), m_rcTarget.left, m_rcTarget.top, SRCCOPY);
  // Puts the unshadowed pixels back over the copied strips, so that a repaint does not darken an
  // existing shadow a second time.
  PaintSavedBackground(memory);
  if (window && underlying && !PrintUnderlying(memory, underlying, underlyingRect)) {
    ::SelectObject(memory.GetSafeHdc(), old);
    return false;
  }
  ::GdiFlush();
  COLORREF tint = kColorNone;
  if ((m_flags & kTint) && pm) tint = pm->LookupShadowColor();
  // Points into the bitmap owned by work, so it is valid only until this method returns and is
  // cleared before that. GDI batches its drawing, which is why the flush above precedes direct
  // access to the pixels.
  m_pWorkBits = bits;
  const extbars::ShadowBands bands =
      extbars::ShadowBandsFor(W, H, D, ToShadowRect(m_rcTarget), ToShadowRect(m_rcBody), ToShadowRect(m_rcJoined));
  const extbars::ShadowImage image{reinterpret_cast<std::uint32_t*>(bits), W + D, H + D, true};
  extbars::DarkenShadowBands(image, W, H, D, m_darkest, m_lightest,
                             tint == kColorNone ? extbars::kNoTint : static_cast<std::uint32_t>(tint), bands);
  DrawResult(dc, memory);
  if (m_flags & kCacheStrips) CaptureRenderedStrips(dc, memory);
  m_pWorkBits = nullptr;
  ::SelectObject(memory.GetSafeHdc(), old);
  return true;
}

// Composes the same layers as DrawTrueColor, but makes the shadow by laying a pattern of black
// dots over them instead of computing darker colours.
bool CExtWndShadow::DrawLowColor(CExtPaintManager* pm, CDC& dc, HWND window, HWND underlying,
                                 const RECT* underlyingRect) {
  const int D = m_depth;
  const int W = Width(m_rcTarget), H = Height(m_rcTarget);
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return false;
  CBitmap area;
  if (!area.CreateCompatibleBitmap(&dc, W + D, H + D)) return false;
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), area.GetSafeHandle());
  HPALETTE oldPalette = nullptr;
  // On a palette device the palette has to be in the memory dc before pixels are copied into it.
  if (pm && (::GetDeviceCaps(dc.GetSafeHdc(), RASTERCAPS) & RC_PALETTE) && pm->m_PaletteWide.GetSafeHandle()) {
    oldPalette = ::SelectPalette(memory.GetSafeHdc(), static_cast<HPALETTE>(pm->m_PaletteWide.GetSafeHandle()), FALSE);
    ::RealizePalette(memory.GetSafeHdc());
  }
  ::BitBlt(memory.GetSafeHdc(), 0, 0, W + D, H + D, dc.GetSafeHdc(), m_rcTarget.left, m_rcTarget.top, SRCCOPY);
  PaintSavedBackground(memory);
  if (window && underlying && !PrintUnderlying(memory, underlying, underlyingRect)) {
    if (oldPalette) ::SelectPalette(memory.GetSafeHdc(), oldPalette, FALSE);
    ::SelectObject(memory.GetSafeHdc(), old);
    return false;
  }
  // One WORD for each row, since CreateBitmap expects rows aligned to 16 bits, although the bitmap
  // is only 8 wide.
  static const WORD kPattern[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};
  HBITMAP patternBitmap = ::CreateBitmap(8, 8, 1, 1, kPattern);
  HBRUSH brush = patternBitmap ? ::CreatePatternBrush(patternBitmap) : nullptr;
  const bool ok = brush != nullptr;
  if (brush) {
    // A monochrome pattern brush paints clear bits in the text colour and set bits in the
    // background colour. Combined by AND, black dots blacken a pixel and white ones leave it as it
    // was.
    const COLORREF oldText = ::SetTextColor(memory.GetSafeHdc(), RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(memory.GetSafeHdc(), RGB(255, 255, 255));
    HGDIOBJ oldBrush = ::SelectObject(memory.GetSafeHdc(), brush);
    // With W 100, H 50 and D 4 the bottom bar covers x 4 to 104 and y 50 to 54, and the right bar
    // x 100 to 104 and y 4 to 50. They meet without overlapping, and both start D in from the
    // target's corner, which gives the shadow its offset.
    constexpr DWORD kPatternAndDestination = 0x00A000C9;
    ::PatBlt(memory.GetSafeHdc(), D, H, W, D, kPatternAndDestination);
    ::PatBlt(memory.GetSafeHdc(), W, D, D, H - D, kPatternAndDestination);
    ::SelectObject(memory.GetSafeHdc(), oldBrush);
    ::SetTextColor(memory.GetSafeHdc(), oldText);
    ::SetBkColor(memory.GetSafeHdc(), oldBack);
    DrawResult(dc, memory);
    if (m_flags & kCacheStrips) CaptureRenderedStrips(dc, memory);
  }
  if (brush) ::DeleteObject(brush);
  if (patternBitmap) ::DeleteObject(patternBitmap);
  if (oldPalette) ::SelectPalette(memory.GetSafeHdc(), oldPalette, FALSE);
  ::SelectObject(memory.GetSafeHdc(), old);
  return ok;
}

// Copies the full image but clips out the target, so only the strips reach the dc. SaveDC and
// RestoreDC keep the narrowed clip from leaking to the caller.
void CExtWndShadow::DrawResult(CDC& dc, CDC& source) {
  const int saved = ::SaveDC(dc.GetSafeHdc());
  ::ExcludeClipRect(dc.GetSafeHdc(), m_rcTarget.left, m_rcTarget.top, m_rcTarget.right, m_rcTarget.bottom);
  if (m_region.GetSafeHandle()) ::ExtSelectClipRgn(dc.GetSafeHdc(), static_cast<HRGN>(m_region.GetSafeHandle()), RGN_AND);
  ::BitBlt(dc.GetSafeHdc(), m_rcTarget.left, m_rcTarget.top, Width(m_rcTarget) + m_depth, Height(m_rcTarget) + m_depth,
           source.GetSafeHdc(), 0, 0, SRCCOPY);
  ::RestoreDC(dc.GetSafeHdc(), saved);
}

// Prints the window into a bitmap and places it relative to the target: a window at left 30 under
// a target at left 50 is drawn at x -20, and GDI clips the rest.
bool CExtWndShadow::PrintUnderlying(CDC& dc, HWND underlying, const RECT* underlyingRect) {
  RECT windowRect{};
  ::GetWindowRect(underlying, &windowRect);
  if (::IsRectEmpty(&windowRect)) return true;  // nothing to show through
  HBITMAP printed = CExtPaintManager::RenderWindowToDib(
      underlying, WM_PRINTCLIENT, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN, nullptr, nullptr);
  // Makes the calling draw method give up before any shadow reaches the dc.
  if (printed == nullptr) return false;
  BITMAP info{};
  ::GetObjectW(printed, sizeof info, &info);
  if (info.bmWidth > 0 && info.bmHeight > 0) {
    RECT where{};
    // Only the left and top are used from this rectangle; the size comes from the printed bitmap.
    if (underlyingRect) where = *underlyingRect;
    else ::GetWindowRect(underlying, &where);
    HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
    HGDIOBJ old = ::SelectObject(memory, printed);
    ::BitBlt(dc.GetSafeHdc(), where.left - m_rcTarget.left, where.top - m_rcTarget.top, info.bmWidth, info.bmHeight,
             memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  ::DeleteObject(printed);
  return true;
}

void CExtWndShadow::Release() {
  FreeBitmaps();
  ::SetRectEmpty(&m_rcTarget);
  // Draw builds the region only when there is none, so it must go for the next target to get its
  // own.
  m_region.DeleteObject();
  m_flags &= static_cast<BYTE>(~(kCacheStrips | kTint));
}

// Meant for use while DrawTrueColor has m_pWorkBits set. x and y count from the target's top-left
// corner, not from the screen's.
void CExtWndShadow::DarkenPixel(int factor, int x, int y, COLORREF tint) {
  const extbars::ShadowImage image{reinterpret_cast<std::uint32_t*>(m_pWorkBits), Width(m_rcTarget) + m_depth,
                                   Height(m_rcTarget) + m_depth, true};
  extbars::DarkenShadowPixel(image, factor, x, y, tint == kColorNone ? extbars::kNoTint : static_cast<std::uint32_t>(tint));
}

// Both strips must be present, so a capture that failed halfway counts as no cache.
bool CExtWndShadow::HasRenderedStrips() const {
  return m_depth > 0 && !::IsRectEmpty(&m_rcTarget) && m_bmpRenderedRight.GetSafeHandle() &&
         m_bmpRenderedBottom.GetSafeHandle();
}

bool CExtWndShadow::HasSavedBackground() const {
  return m_depth > 0 && !::IsRectEmpty(&m_rcTarget) && m_bmpSavedRight.GetSafeHandle() &&
         m_bmpSavedBottom.GetSafeHandle();
}

bool CExtWndShadow::PaintSavedBackground(CDC& memory) {
  if (m_depth <= 0 || ::IsRectEmpty(&m_rcTarget)) return true;
  if (!HasSavedBackground()) return false;
  // Positions are those of the work image. The two strips share the corner square, where both hold
  // the same saved pixels.
  return DrawBitmap(memory, Width(m_rcTarget), 0, m_bmpSavedRight) &&
         DrawBitmap(memory, 0, Height(m_rcTarget), m_bmpSavedBottom);
}

// Replays the cache at the target's own coordinates. The strips begin at its right and bottom
// edges, so the target needs no clipping out here.
bool CExtWndShadow::PaintRenderedStrips(CDC& screen) {
  if (m_depth <= 0 || ::IsRectEmpty(&m_rcTarget)) return true;
  if (!HasRenderedStrips()) return false;
  const int saved = ::SaveDC(screen.GetSafeHdc());
  if (m_region.GetSafeHandle())
    ::ExtSelectClipRgn(screen.GetSafeHdc(), static_cast<HRGN>(m_region.GetSafeHandle()), RGN_AND);
  const bool ok = DrawBitmap(screen, m_rcTarget.right, m_rcTarget.top, m_bmpRenderedRight) &&
                  DrawBitmap(screen, m_rcTarget.left, m_rcTarget.bottom, m_bmpRenderedBottom);
  ::RestoreDC(screen.GetSafeHdc(), saved);
  return ok;
}

bool CExtWndShadow::CaptureRenderedStrips(CDC& /*screen*/, CDC& memory) {
  // From the work image (origin at the target's top-left), not the screen: where the paint was
  // clipped (part of the popup covered) the screen holds no shadow, and the cache would keep
  // that gap.
  m_bmpRenderedRight.DeleteObject();
  m_bmpRenderedBottom.DeleteObject();
  const int W = Width(m_rcTarget), H = Height(m_rcTarget), D = m_depth;
  // For W 100, H 50 and D 4 the strips are 4 by 54 and 104 by 4, the same sizes that
  // SaveBackground uses.
  return CopyArea(memory, W, 0, D, H + D, m_bmpRenderedRight) && CopyArea(memory, 0, H, W + D, D, m_bmpRenderedBottom);
}

// Reads at the target's position in the given dc. If either copy fails, Draw stops and paints
// nothing.
bool CExtWndShadow::SaveBackground(CDC& screen) {
  const int W = Width(m_rcTarget), H = Height(m_rcTarget), D = m_depth;
  return CopyArea(screen, m_rcTarget.right, m_rcTarget.top, D, H + D, m_bmpSavedRight) &&
         CopyArea(screen, m_rcTarget.left, m_rcTarget.bottom, W + D, D, m_bmpSavedBottom);
}

// The geometry stays, so the next Draw saves a fresh background. m_pWorkBits is only cleared, as
// it owns nothing.
void CExtWndShadow::FreeBitmaps() {
  m_bmpSavedRight.DeleteObject();
  m_bmpSavedBottom.DeleteObject();
  m_bmpRenderedRight.DeleteObject();
  m_bmpRenderedBottom.DeleteObject();
  m_pWorkBits = nullptr;
}

// Forces the next Draw to compose the shadow again while keeping the saved background it starts
// from. If one of the four bitmaps is missing, nothing changes.
void CExtWndShadow::DropRenderedIfComplete() {
  if (m_bmpSavedRight.GetSafeHandle() && m_bmpSavedBottom.GetSafeHandle() && m_bmpRenderedRight.GetSafeHandle() &&
      m_bmpRenderedBottom.GetSafeHandle()) {
    m_bmpRenderedRight.DeleteObject();
    m_bmpRenderedBottom.DeleteObject();
  }
}
