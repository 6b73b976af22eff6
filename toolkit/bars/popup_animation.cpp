// One frame of a popup's show animation: the screen under the popup (before), the popup's final
// picture (after) and the composed frame, three 32-bit DIB sections kept for the whole run.
#include <cstdlib>

#include "toolkit/bars/popup_base_wnd.h"
#include "toolkit/bars/popup_dib.h"
#include "toolkit/bars/popup_frames.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/rect_size.h"
#include "toolkit/paint/pm_stretch_mode.h"

namespace {

using extbars::Height;
using extbars::Width;

// A memory device context with one bitmap selected for its lifetime.
class SelectedBitmapDC {
 public:
  // GDI lets a bitmap sit in only one device context at a time, so two of these must not hold the
  // same bitmap together. When the context cannot be made, get() answers null and the bitmap is
  // left alone.
  SelectedBitmapDC(HDC like, HGDIOBJ bitmap) : m_dc(::CreateCompatibleDC(like)) {
    if (m_dc) m_old = ::SelectObject(m_dc, bitmap);
  }
  ~SelectedBitmapDC() {
    // The first bitmap goes back before the context is deleted. That releases the caller's bitmap,
    // which this class does not own, for another context or for deletion.
    if (m_dc) {
      ::SelectObject(m_dc, m_old);
      ::DeleteDC(m_dc);
    }
  }
  // A copy would restore and delete the same context a second time.
  SelectedBitmapDC(const SelectedBitmapDC&) = delete;
  SelectedBitmapDC& operator=(const SelectedBitmapDC&) = delete;
  HDC get() const { return m_dc; }

 private:
  HDC m_dc;
  HGDIOBJ m_old = nullptr;
};

// A menu's expansion frame at progress p: each visible row copied from its final place, the rows
// the expansion newly shows at p percent of their height, so that the rows below slide down.
void DrawExpansionRows(CExtPopupMenuWnd& menu, HDC dc, HDC after, int p) {
  RECT M{};
  menu.GetMenuAreaRect(&M);
  CArray<CExtPopupMenuWnd::VisibleItemDefinition_t, CExtPopupMenuWnd::VisibleItemDefinition_t&> items;
  menu.CollectVisibleItems(nullptr, items);
  // Without visible items there are no rows to move, so the whole area is squeezed: 200 pixels
  // high at p = 40 gives 80, drawn from the top.
  if (items.GetSize() == 0) {
    ::SetStretchBltMode(dc, extpaint::SkinStretchMode());
    ::StretchBlt(dc, M.left, M.top, Width(M), Height(M) * p / 100, after, M.left, M.top, Width(M), Height(M), SRCCOPY);
    return;
  }
  CArray<CExtPopupMenuWnd::ExpandEffectRects_t, CExtPopupMenuWnd::ExpandEffectRects_t&> rects;
  // y is the running top edge of the next target row. Every shortened row pulls all later rows up
  // by the height it lacks.
  int y = M.top;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    RECT from{M.left, items[i].m_rcItem.top, M.right, items[i].m_rcItem.bottom};
    // The first row reaches up to the area's top and the last one down to its bottom, so the
    // strips outside the item rectangles travel with those rows.
    if (i == 0) from.top = M.top;
    if (i + 1 == items.GetSize()) from.bottom = M.bottom;
    int height = Height(from);
    // A rarely used row of 20 pixels is 8 high at p = 40, while the other rows keep their full
    // height.
    if (items[i].m_rarelyUsed) height = height * p / 100;
    CExtPopupMenuWnd::ExpandEffectRects_t pair(from, RECT{M.left, y, M.right, y + height});
    rects.Add(pair);
    y += height;
  }
  // Joined below its opener's top edge, the menu grows towards the opener.
  const int missing = M.bottom - y;
  // The shift has to wait until all heights are summed. In an area from 0 to 100 with one such
  // 20-pixel row at p = 40, y ends at 88 and missing is 12. With the opener below, every row moves
  // down by 12, so the menu's bottom edge stays against the opener.
  for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
    RECT to = rects[i].m_rcTo;
    if (menu.IsJoined() && menu.m_joinSide == 2) ::OffsetRect(&to, 0, missing);
    // Rounding can leave a row without height: 4 pixels at 20 percent give 0.
    if (::IsRectEmpty(&to)) continue;
    const RECT& from = rects[i].m_rcFrom;
    // Stretching squeezes the complete row into the target height. The plain copy shows just the
    // upper part of the row, as much as fits.
    if (CExtPopupBaseWnd::g_stretchExpansionRows) {
      ::SetStretchBltMode(dc, extpaint::SkinStretchMode());
      ::StretchBlt(dc, to.left, to.top, Width(to), Height(to), after, from.left, from.top, Width(from), Height(from),
                   SRCCOPY);
    } else {
      ::BitBlt(dc, to.left, to.top, Width(to), Height(to), after, from.left, from.top, SRCCOPY);
    }
  }
}

}  // namespace

// Makes the three images together or not at all. The bitmap members own them, and the raw pixel
// pointers stay valid only as long as those bitmaps live, so both must be dropped together.
bool CExtPopupBaseWnd::CreateAnimationImages(CDC& dc, CDC& memory, int cx, int cy) {
  DWORD *before = nullptr, *after = nullptr, *frame = nullptr;
  HBITMAP hBefore = extbars::CreatePopupDib32(cx, cy, &before);
  HBITMAP hAfter = extbars::CreatePopupDib32(cx, cy, &after);
  HBITMAP hFrame = extbars::CreatePopupDib32(cx, cy, &frame);
  if (hBefore == nullptr || hAfter == nullptr || hFrame == nullptr) {
    for (HBITMAP made : {hBefore, hAfter, hFrame})
      if (made) ::DeleteObject(made);
    return false;
  }
  m_bmpBefore.Attach(hBefore);
  m_bmpAfter.Attach(hAfter);
  m_bmpFrame.Attach(hFrame);
  m_pBeforePixels = before;
  m_pAfterPixels = after;
  m_pFramePixels = frame;
  {
    // The inner block ends this context before hBefore is selected into another one further down.
    SelectedBitmapDC beforeDc(dc.GetSafeHdc(), hBefore);
    // The screen was saved before showing only where it cannot be read through windows.
    if (m_bmpDesktop.GetSafeHandle() != nullptr) {
      SelectedBitmapDC desktopDc(dc.GetSafeHdc(), m_bmpDesktop.GetSafeHandle());
      ::BitBlt(beforeDc.get(), 0, 0, cx, cy, desktopDc.get(), 0, 0, SRCCOPY);
    } else {
      ::BitBlt(beforeDc.get(), 0, 0, cx, cy, dc.GetSafeHdc(), 0, 0, SRCCOPY);
    }
  }
  // The after image starts as a copy of the screen, so pixels that DoPaint leaves alone, or blends
  // with, have the right background.
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), hAfter);
  {
    SelectedBitmapDC beforeDc(dc.GetSafeHdc(), hBefore);
    ::BitBlt(memory.GetSafeHdc(), 0, 0, cx, cy, beforeDc.get(), 0, 0, SRCCOPY);
  }
  // The target is a memory context already, so DoPaint is told not to use one of its own.
  DoPaint(memory, false);
  ::SelectObject(memory.GetSafeHdc(), old);
  ::GdiFlush();
  return true;
}

// Narrows the clip region of dc and leaves it that way, so callers wrap the call in SaveDC and
// RestoreDC. The opener is drawn first, because after the exclusion nothing more can reach its
// area.
void CExtPopupBaseWnd::DrawJoinedAreaAndClip(CDC& dc, CDC& afterDc, const RECT& client, bool clipShadowMargin) {
  const int s = ShadowSize();
  if (IsJoined() && !::IsRectEmpty(&m_rcExclude)) {
    RECT opener = m_rcExclude;
    ScreenToClient(&opener);
    ::BitBlt(dc.GetSafeHdc(), opener.left, opener.top, Width(opener), Height(opener), afterDc.GetSafeHdc(), opener.left,
             opener.top, SRCCOPY);
    // Sides: 1 the opener above the popup, 2 below, 3 right of it, 4 left of it.
    RECT grown{opener.left - s, opener.top - s, opener.right + s, opener.bottom + s};
    // The excluded area grows by the shadow size except on the edge facing the popup. With s = 4
    // and an opener at (0, -20, 60, 0) above, it becomes (-4, -24, 64, 0), and the popup's own top
    // rows can still be drawn.
    if (m_joinSide == 1) grown.bottom = opener.bottom;
    if (m_joinSide == 2) grown.top = opener.top;
    if (m_joinSide == 3) grown.left = opener.left;
    if (m_joinSide == 4) grown.right = opener.right;
    ::ExcludeClipRect(dc.GetSafeHdc(), grown.left, grown.top, grown.right, grown.bottom);
  }
  if (clipShadowMargin && s > 0) {
    ::ExcludeClipRect(dc.GetSafeHdc(), client.right - s, client.top, client.right, client.bottom);
    ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.bottom - s, client.right, client.bottom);
  }
}

// The images are made by the first frame and reused by later ones until ResetAnimation or
// FreeAnimationBitmaps deletes them. If they cannot be made, this paint draws nothing and the next
// one tries again.
void CExtPopupBaseWnd::DrawAnimationFrame(CDC& dc) {
  if (GetSafeHwnd() == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  const int W = Width(client), H = Height(client);
  CExtPaintManager* pm = BridgedManager();
  HPALETTE oldPalette = nullptr;
  if ((::GetDeviceCaps(dc.GetSafeHdc(), RASTERCAPS) & RC_PALETTE) && pm && pm->m_PaletteWide.GetSafeHandle()) {
    oldPalette = ::SelectPalette(dc.GetSafeHdc(), static_cast<HPALETTE>(pm->m_PaletteWide.GetSafeHandle()), FALSE);
    ::RealizePalette(dc.GetSafeHdc());
  }
  // The handle of m_bmpAfter can stand for all three images, as CreateAnimationImages attaches all
  // or none.
  CDC memory;
  if (W > 0 && H > 0 && memory.CreateCompatibleDC(&dc) &&
      (m_bmpAfter.GetSafeHandle() != nullptr || CreateAnimationImages(dc, memory, W, H))) {
    const int p = m_progress, q = m_previousProgress;
    SelectedBitmapDC afterDc(dc.GetSafeHdc(), m_bmpAfter.GetSafeHandle());
    SelectedBitmapDC frameDc(dc.GetSafeHdc(), m_bmpFrame.GetSafeHandle());
    CDC* after = CDC::FromHandle(afterDc.get());
    const extbars::FrameImages images{reinterpret_cast<const std::uint32_t*>(m_pBeforePixels),
                                      reinterpret_cast<const std::uint32_t*>(m_pAfterPixels),
                                      reinterpret_cast<std::uint32_t*>(m_pFramePixels), W, H, true};
    // Kinds that set drawFrame compose into the frame image, which is copied to dc after the
    // switch under the narrowed clip. The others draw to dc themselves.
    bool drawFrame = false, clipMargin = false;
    switch (m_animationKind) {
      case kAnimExpand:  // only a menu expands: any other popup shows its final frame
        if (auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, this)) {
          const int saved = ::SaveDC(dc.GetSafeHdc());
          DrawJoinedAreaAndClip(dc, *after, client, false);
          DrawExpansionRows(*menu, dc.GetSafeHdc(), afterDc.get(), p);
          ::RestoreDC(dc.GetSafeHdc(), saved);
          break;
        }
        [[fallthrough]];
      case kAnimFinalFrame:
        ::BitBlt(dc.GetSafeHdc(), 0, 0, W, H, afterDc.get(), 0, 0, SRCCOPY);
        break;
      case kAnimFade:
        ::GdiFlush();
        // This works on the pixel memory directly, so GDI calls still batched have to be flushed
        // before it.
        extbars::ComposeFadeFrame(images, p);
        ::BitBlt(dc.GetSafeHdc(), 0, 0, W, H, frameDc.get(), 0, 0, SRCCOPY);
        break;
      case kAnimNoise:
      case kAnimGrid:
      case kAnimCirclesGrow:
      case kAnimCirclesShrink:
        // Both values are 0 until the first step, so a paint before that draws nothing for these
        // kinds.
        if (p == q) break;
        ::GdiFlush();
        if (m_animationKind == kAnimNoise) extbars::ComposeNoiseFrame(images, p, q, &std::rand);
        else if (m_animationKind == kAnimGrid) extbars::ComposeGridFrame(images, p, q);
        else extbars::ComposeCirclesFrame(images, p, q, m_animationKind == kAnimCirclesGrow);
        drawFrame = clipMargin = true;
        break;
      case kAnimSlideDiagonal:
      case kAnimSlideVertical:
      case kAnimUnfold:
      case kAnimUnfoldVertical: {
        // Each frame starts from the untouched background; otherwise the picture's previous
        // position would show through.
        SelectedBitmapDC beforeDc(dc.GetSafeHdc(), m_bmpBefore.GetSafeHandle());
        ::BitBlt(frameDc.get(), 0, 0, W, H, beforeDc.get(), 0, 0, SRCCOPY);
        RECT M{};
        GetMenuAreaRect(&M);
        const bool joined = IsJoined() && (m_joinSide == 2 || m_joinSide == 3);
        const int saved = ::SaveDC(frameDc.get());
        // With the opener below or to the right, the shifted picture sticks out past the menu area
        // on that side, and the clip cuts it off there.
        if (joined) ::IntersectClipRect(frameDc.get(), M.left, M.top, M.right, M.bottom);
        if (m_animationKind == kAnimSlideDiagonal || m_animationKind == kAnimSlideVertical) {
          // At p = 20 an area 200 wide gives dx = 160. The picture normally starts 160 to the left
          // of its place; with the opener on the right it starts 160 to the right, so its left 40
          // columns appear next to the opener.
          const int dx = m_animationKind == kAnimSlideDiagonal ? (100 - p) * Width(M) / 100 : 0;
          const int dy = (100 - p) * Height(M) / 100;
          int sx = -dx, sy = -dy;
          if (joined && m_joinSide == 3) sx = dx;
          if (joined && m_joinSide == 2) sy = dy;
          ::BitBlt(frameDc.get(), M.left + sx, M.top + sy, Width(M), Height(M), afterDc.get(), M.left, M.top, SRCCOPY);
        } else {
          // At p = 40 an area of 200 by 100 gives 80 by 40, or 200 by 40 for the vertical kind.
          // The offsets below move that rectangle to the edge touching the opener: with the area's
          // top at 0 and the opener below, it covers 60 to 100.
          const int S = m_animationKind == kAnimUnfold ? Width(M) * p / 100 : Width(M);
          const int h = Height(M) * p / 100;
          RECT to{M.left, M.top, M.left + S, M.top + h};
          if (joined && m_joinSide == 2) ::OffsetRect(&to, 0, M.bottom - to.bottom);
          if (joined && m_joinSide == 3 && m_animationKind == kAnimUnfold) ::OffsetRect(&to, M.right - to.right, 0);
          ::SetStretchBltMode(frameDc.get(), extpaint::SkinStretchMode());
          ::SetBrushOrgEx(frameDc.get(), 0, 0, nullptr);
          // At p = 0 the rectangle is empty and the frame shows only the background.
          if (Width(to) > 0 && Height(to) > 0)
            ::StretchBlt(frameDc.get(), to.left, to.top, Width(to), Height(to), afterDc.get(), M.left, M.top, Width(M),
                         Height(M), SRCCOPY);
        }
        ::RestoreDC(frameDc.get(), saved);
        drawFrame = true;
        break;
      }
      default:
        break;
    }
    if (drawFrame) {
      const int saved = ::SaveDC(dc.GetSafeHdc());
      DrawJoinedAreaAndClip(dc, *after, client, clipMargin);
      ::BitBlt(dc.GetSafeHdc(), 0, 0, W, H, frameDc.get(), 0, 0, SRCCOPY);
      ::RestoreDC(dc.GetSafeHdc(), saved);
    }
  }
  // The old palette returns before the caller gets its context back.
  if (oldPalette) ::SelectPalette(dc.GetSafeHdc(), oldPalette, FALSE);
}
