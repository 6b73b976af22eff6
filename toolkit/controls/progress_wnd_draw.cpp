// The progress bar's picture: background, the paint manager's progress drawing when it offers
// one, else the border and a smooth or segmented bar (or the endless block).
#include <algorithm>

#include "toolkit/controls/progress_wnd.h"

namespace {

// The rectangle of `length` pixels along the bar from `from` (pixels from the start edge: left,
// or the bottom of a vertical bar).
RECT AlongBar(const RECT& inner, bool horizontal, int from, int length) {
  RECT r = inner;
  if (horizontal) {
    r.left = inner.left + from;
    r.right = r.left + length;
  } else {
    r.bottom = inner.bottom - from;
    r.top = r.bottom - length;
  }
  return r;
}

void FillBarPart(CDC& dc, const RECT& rc, COLORREF start, COLORREF end, bool orientation) {
  if (start == end) dc.FillSolidRect(&rc, start);
  else CExtPaintManager::FillTwoColorGradient(dc, rc, start, end, orientation, 256);
}

}  // namespace

void CExtProgressWnd::DrawProgress(CDC& dc, RECT rc) {
  if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc)) return;
  PBRANGE limits{};
  ::SendMessageW(m_hWnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&limits));
  const int range = limits.iHigh - limits.iLow;
  const int position = static_cast<int>(::SendMessageW(m_hWnd, PBM_GETPOS, 0, 0)) - limits.iLow;
  const DWORD style = GetStyle();
  const bool smooth = (style & PBS_SMOOTH) != 0, horizontal = !(style & PBS_VERTICAL);
  const bool endless = (m_nFlags & ENDLESS) != 0;
  CExtPaintManager* manager = BridgedManager();
  auto color = [](COLORREF own, int systemIndex) {
    return own != kColorNone ? own : CExtPaintManager::SysColor(systemIndex);
  };
  auto scale = [&](int value, int axis) { return manager ? manager->ScaleByDpi(value, axis) : value; };

  if (!(manager && manager->WantsInheritedBackground(this, 0) && manager->DrawWindowBackground(true, dc, this, 0)))
    dc.FillSolidRect(&rc, dc.GetNearestColor(color(m_clrBackground, COLOR_BTNFACE)));

  if ((m_nFlags & ASK_PAINT_MANAGER) != 0 && manager != nullptr) {
    CExtPaintManager::ProgressPaintRequest request;
    request.m_position = position;
    request.m_range = range;
    request.m_rect = rc;
    request.m_horizontal = horizontal ? 1 : 0;
    request.m_controlBit = smooth ? 1 : 0;
    request.m_drawFrame = (m_nFlags & DRAW_BORDER) != 0 ? 1 : 0;
    request.m_marquee = endless ? 1 : 0;
    request.m_marqueeNumerator = m_sizeEndlessBlock.cx;
    request.m_marqueeDenominator = m_sizeEndlessBlock.cy;
    if (manager->DrawProgressIndicator(dc, request)) return;
  }

  if ((m_nFlags & DRAW_BORDER) != 0) {
    const COLORREF border = color(m_clrBorder, COLOR_3DDKSHADOW);
    const COLORREF second = m_clrBorderSecond != kColorNone ? m_clrBorderSecond : border;
    dc.Draw3dRect(&rc, dc.GetNearestColor(border), dc.GetNearestColor(second));
  }
  ::InflateRect(&rc, -scale(m_sizeInnerMargin.cx, 0), -scale(m_sizeInnerMargin.cy, 1));
  if (rc.right - rc.left < 1 || rc.bottom - rc.top < 1) return;

  const int length = horizontal ? rc.right - rc.left : rc.bottom - rc.top;
  const int thickness = std::max<int>(1, horizontal ? rc.bottom - rc.top : rc.right - rc.left);
  RECT bar{};
  if (!endless) {
    if (position < 1 || range < 1) return;
    bar = AlongBar(rc, horizontal, 0, ::MulDiv(length, position, range));
  } else {
    // A segmented track holds whole segments only.
    const int track = smooth ? length : length - length % thickness;
    const int block = ::MulDiv(track, m_sizeEndlessBlock.cx, m_sizeEndlessBlock.cy);
    // An empty range keeps the block at the track's start (MulDiv would answer -1, a pixel
    // before it).
    const int offset = range < 1 ? 0 : ::MulDiv(track - block, position, range);
    bar = AlongBar(rc, horizontal, offset, block);
  }
  if (!dc.RectVisible(&bar)) return;

  COLORREF start = color(m_clrBar, COLOR_HIGHLIGHT);
  COLORREF end = m_clrBarEnd != kColorNone ? m_clrBarEnd : start;
  if (m_dBarLightness != 0.0) start = CExtPaintManager::AdjustColorHls(start, 0.0, m_dBarLightness, 0.0);
  if (m_dBarEndLightness != 0.0) end = CExtPaintManager::AdjustColorHls(end, 0.0, m_dBarEndLightness, 0.0);
  start = dc.GetNearestColor(start);
  end = dc.GetNearestColor(end);
  const bool orientation = (m_nFlags & GRADIENT_ORIENTATION) != 0;

  if (smooth) {
    FillBarPart(dc, bar, start, end, orientation);
    return;
  }
  const SIZE ratio = horizontal ? m_sizeSegmentRatioH : m_sizeSegmentRatioV;
  const int segment = std::max(1, ::MulDiv(thickness, ratio.cx, ratio.cy));
  const int gap = horizontal ? scale(m_sizeSegmentGap.cx, 0) : scale(m_sizeSegmentGap.cy, 1);
  const int step = std::max(1, segment + gap);
  // The last segment is drawn whole past the bar's end, but never over the border around the
  // track.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(&rc);
  int from = horizontal ? bar.left - rc.left : rc.bottom - bar.bottom;
  const int farEdge = horizontal ? bar.right - rc.left : rc.bottom - bar.top;
  for (; from < farEdge; from += step) {
    const RECT part = AlongBar(rc, horizontal, from, segment);
    if (dc.RectVisible(&part)) FillBarPart(dc, part, start, end, orientation);
  }
  dc.RestoreDC(saved);
}
