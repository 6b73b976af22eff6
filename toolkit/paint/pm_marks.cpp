// Pixel-drawn marks: the check mark, bullets, dotted lines and the corner-less frame.
#include "toolkit/paint/paint_manager.h"

namespace {

// The nearest colour the DC shows for the inverse of the colour: the edge under a mark.
COLORREF InverseShadow(CDC& dc, COLORREF color) {
  // Each channel is inverted by itself: RGB(255, 255, 0) gives RGB(0, 0, 255).
  const COLORREF inverse = RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
  return ::GetNearestColor(dc.GetSafeHdc(), inverse);
}

void DrawBullet(CDC& dc, int x, int y, COLORREF color, bool round) {
  HDC hdc = dc.GetSafeHdc();
  const COLORREF shadow = InverseShadow(dc, color);
  // Pen and brush share the colour, so outline and filling form one solid shape. The old objects
  // are selected back first because GDI will not delete a pen or brush that is still selected.
  auto shape = [&](int left, int top, COLORREF c) {
    HPEN pen = ::CreatePen(PS_SOLID, 0, c);
    HBRUSH brush = ::CreateSolidBrush(c);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    if (round) ::Ellipse(hdc, left, top, left + 6, top + 6);
    else ::Rectangle(hdc, left, top, left + 6, top + 6);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
  };
  // The shadow goes first, one pixel right and down; the bullet then covers all of it but its
  // lower right edge.
  shape(x + 1, y + 1, shadow);
  shape(x, y, color);
}

}  // namespace

void CExtPaintManager::DrawCheckMarkGlyph(CDC& dc, int x, int y, COLORREF color) {
  HDC hdc = dc.GetSafeHdc();
  // Each of the seven columns holds two stroke pixels, and kEdge adds one right below them: column
  // 2 has 4 and 5, with the edge at 6. The mark therefore fills 7 by 7 pixels from x, y.
  static const POINT kStroke[] = {{0, 2}, {0, 3}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {3, 3},
                                  {3, 4}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {6, 0}, {6, 1}};
  static const POINT kEdge[] = {{0, 4}, {1, 5}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}};
  const COLORREF shadow = InverseShadow(dc, color);
  for (const POINT& p : kStroke) ::SetPixel(hdc, x + p.x, y + p.y, color);
  for (const POINT& p : kEdge) ::SetPixel(hdc, x + p.x, y + p.y, shadow);
}

void CExtPaintManager::DrawRoundBullet(CDC& dc, int x, int y, COLORREF color) { DrawBullet(dc, x, y, color, true); }

void CExtPaintManager::DrawSquareBullet(CDC& dc, int x, int y, COLORREF color) { DrawBullet(dc, x, y, color, false); }

void CExtPaintManager::DrawDottedLineH(CDC& dc, int xFrom, int xTo, int y, COLORREF color) {
  // An odd start moves up to the next even pixel, so 5 to 11 sets 6, 8 and 10. Dots of separate
  // lines thus stay in step; xTo itself is excluded.
  for (int x = xFrom + (xFrom & 1); x < xTo; x += 2) ::SetPixel(dc.GetSafeHdc(), x, y, color);
}

void CExtPaintManager::DrawDottedLineV(CDC& dc, int x, int yFrom, int yTo, COLORREF color) {
  for (int y = yFrom + (yFrom & 1); y < yTo; y += 2) ::SetPixel(dc.GetSafeHdc(), x, y, color);
}

void CExtPaintManager::DrawCornerlessFrame(CDC& dc, int x, int y, int cx, int cy, COLORREF topLeft,
                                           COLORREF bottomRight) {
  // The strips stop one pixel short of each corner, leaving the four corner pixels as they were.
  dc.FillSolidRect(x + 1, y, cx - 2, 1, topLeft);
  dc.FillSolidRect(x, y + 1, 1, cy - 2, topLeft);
  // A negative width reaches back from x + cx, so the strip lands in the last column, x + cx - 1.
  dc.FillSolidRect(x + cx, y + 1, -1, cy - 2, bottomRight);
  dc.FillSolidRect(x + 1, y + cy, cx - 2, -1, bottomRight);
}
