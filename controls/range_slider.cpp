/*
 * Draws the slider and turns mouse drags and arrow keys into new values of m_left and m_right.
 * Painting computes the thumb rectangles and m_pixelRange, which hit testing, dragging and the
 * keys then read, so input moves nothing until the control has been painted once. A press picks
 * the part under the pointer and captures the mouse, moves map the pointer back to values, and the
 * release ends the drag. While dragging, the parent hears of a change through a synchronous
 * message before the slider redraws, so it can still adjust the doubles.
 */
#include "controls/range_slider.h"

#include "controls/mem_dc_ex.h"

// The system picks the number at run time, so a parent has to match this variable and cannot use a
// constant.
const UINT g_rangeChangedMsg =
    ::RegisterWindowMessageW(L"RANGE_CHANGED{2E7439A4-12DB-42a2-BB95-3462B3EC39CE}CRangeSlider");

namespace {

// The slider's own window class; owners may create it with this class or with the framework's
// default child class.
constexpr wchar_t kRangeSliderClass[] = L"MFCRangeSlider";

const COLORREF kBackground = RGB(230, 239, 247);
// A COLORREF holds blue in its high byte: this is red 0x7F, green 0x9D, blue 0xB9.
const COLORREF kFrame = 0xB99D7F;
const COLORREF kThumb = RGB(0, 99, 200);
const COLORREF kBar = RGB(110, 182, 255);

void RegisterSliderClass() {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSW wc = {};
  if (::GetClassInfoW(instance, kRangeSliderClass, &wc)) return;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kRangeSliderClass;
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
}

}  // namespace

BEGIN_MESSAGE_MAP(CRangeSlider, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CRangeSlider::CRangeSlider() { RegisterSliderClass(); }

// Adding 0.5 before the cast rounds to the nearest pixel. With 200 pixels for the interval 0 to 1,
// the value 0.25 gives 50 and m_max gives 200.
int CRangeSlider::EdgeX(double value) const {
  const double span = m_max - m_min;
  if (span == 0.0) return 0;
  return static_cast<int>(m_pixelRange * (value - m_min) / span + 0.5);
}

// The 20 pixels held back make room for both thumbs beside the mapped span. At width 220 with
// edges 0.25 and 0.75 the lower thumb covers 51 to 60 and the upper one 160 to 169. The upper
// thumb's extra offset keeps the two from overlapping even when both edges are equal.
void CRangeSlider::UpdateGeometry(int width, int height) {
  m_pixelRange = width - 20;
  const int x1 = EdgeX(m_left);
  const int x2 = EdgeX(m_right);
  m_lowerThumb.SetRect(x1 + 1, 1, x1 + 10, height - 1);
  m_upperThumb.SetRect(x2 + 10, 1, x2 + 19, height - 1);
}

// With equal edges the left side lies beyond the right one, so PtInRect fails and only the thumbs
// can be grabbed.
CRect CRangeSlider::BarGrip() const {
  CRect client;
  GetClientRect(&client);
  return CRect(m_lowerThumb.right + 1, 0, m_upperThumb.left - 1, client.bottom);
}

void CRangeSlider::Notify(WPARAM what) {
  HWND parent = ::GetParent(m_hWnd);
  ::SendMessageW(parent, g_rangeChangedMsg, what, 0);
}

void CRangeSlider::OnPaint() {
  CPaintDC paintDC(this);
  CMemDCEx dc(&paintDC);
  dc.SetMapMode(MM_TEXT);
  CRect client;
  GetClientRect(&client);
  const int h = client.Height();

  m_arrowWidth = 10;
  UpdateGeometry(client.Width(), h);
  // Take the offsets of UpdateGeometry off again to get back the bare edge positions that the
  // drawing below counts from.
  const int x1 = m_lowerThumb.left - 1;
  const int x2 = m_upperThumb.left - 10;

  CGdiObject* oldBrush = dc.SelectStockObject(GRAY_BRUSH);
  CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);

  {
    CBrush background(kBackground);
    dc.SelectObject(&background);
    dc.Rectangle(&client);
    dc.Draw3dRect(&client, kFrame, kFrame);
    // The background brush dies at the end of this block, and GDI cannot delete a brush that is
    // still selected, so a stock brush replaces it first.
    dc.SelectStockObject(GRAY_BRUSH);
  }

  CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen dark(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
  CBrush thumb(kThumb);

  // Lower thumb: lit from the top left, its slanted edge towards the upper thumb.
  dc.SelectObject(&highlight);
  dc.MoveTo(x1 + 1, 10);
  dc.LineTo(x1 + 1, 1);
  dc.LineTo(x1 + 10, 1);
  dc.SelectObject(&dark);
  dc.MoveTo(x1 + 1, 10);
  dc.LineTo(x1 + 10, h - 2);
  dc.LineTo(x1 + 10, 1);
  // Without a pen the polygon fills only the inside and leaves the lit and shaded edges just drawn
  // intact.
  dc.SelectStockObject(NULL_PEN);
  dc.SelectObject(&thumb);
  const POINT lower[] = {{x1 + 2, 2}, {x1 + 9, 2}, {x1 + 9, h - 2}, {x1 + 2, 10}};
  dc.Polygon(lower, 4);

  // Upper thumb: the mirror image.
  dc.SelectObject(&highlight);
  dc.MoveTo(x2 + 10, h - 2);
  dc.LineTo(x2 + 10, 1);
  dc.LineTo(x2 + 19, 1);
  dc.SelectObject(&dark);
  dc.MoveTo(x2 + 18, 1);
  dc.LineTo(x2 + 19, 10);
  dc.LineTo(x2 + 10, h - 1);
  dc.SelectStockObject(NULL_PEN);
  const POINT upper[] = {{x2 + 11, 2}, {x2 + 18, 2}, {x2 + 18, 9}, {x2 + 11, h - 3}};
  dc.Polygon(upper, 4);

  // The bar between them, darker while it is being dragged.
  CBrush bar(m_tracking && m_trackMode == kTrackBar ? kThumb : kBar);
  dc.SelectObject(&bar);
  const CRect middle(x1 + 10, 1, x2 + 10, h - 1);
  // The null pen is still selected, so the fill stops one pixel short at the right and bottom; the
  // 3D frame covers that gap.
  dc.Rectangle(&middle);
  dc.Draw3dRect(&middle, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));

  // The local pens and brushes are destroyed on return, so the original objects must be selected
  // back before that.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

void CRangeSlider::SetCursorFor(CPoint point) const {
  if (m_lowerThumb.PtInRect(point) || m_upperThumb.PtInRect(point))
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
  else if (BarGrip().PtInRect(point))
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
}

void CRangeSlider::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  Invalidate(TRUE);
  if (!m_tracking) {
    CRect grabbed;
    if (m_lowerThumb.PtInRect(point)) {
      m_trackMode = kTrackLower;
      grabbed = m_lowerThumb;
    } else if (m_upperThumb.PtInRect(point)) {
      m_trackMode = kTrackUpper;
      grabbed = m_upperThumb;
    } else if (BarGrip().PtInRect(point)) {
      m_trackMode = kTrackBar;
      grabbed = BarGrip();
    }
    // An empty rectangle means the press hit neither a thumb nor the bar, and no drag starts.
    if (!grabbed.IsRectEmpty()) {
      SetCursorFor(point);
      const CPoint centre((grabbed.left + grabbed.right) / 2, (grabbed.top + grabbed.bottom) / 2);
      // Keeping the distance from the centre stops the part from jumping to the pointer. In the
      // 220-pixel example the lower thumb's centre is 55; a press at 53 stores -2, and a move to
      // 53 gives x = 55, less half a thumb 50, which is again 0.25.
      m_trackOffset = CPoint(point.x - centre.x, point.y - centre.y);
      m_tracking = 1;
      SetCapture();
    }
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CRangeSlider::OnMouseMove(UINT nFlags, CPoint point) {
  SetCursorFor(point);
  // A slider narrower than its thumbs has no pixels to map: nothing to move.
  if (m_tracking && m_pixelRange > 0) {
    const double x = point.x - m_trackOffset.x;
    const double span = m_max - m_min;
    WPARAM what = 0;
    switch (m_trackMode) {
      case kTrackLower:
        m_left = m_min + (x - m_arrowWidth / 2) / m_pixelRange * span;
        // The dragged edge pushes the other along: with m_right at 0.75, dragging to 0.8 sets both
        // to 0.8. Clamping to m_max before the push keeps m_right inside the interval too. The
        // message names only the lower edge, so the parent has to read both doubles.
        if (m_left >= m_max) m_left = m_max;
        if (m_right <= m_left) m_right = m_left;
        if (m_left <= m_min) m_left = m_min;
        what = 0;
        break;
      case kTrackUpper: {
        const double before = m_right;
        m_right = m_min + (x - 3 * m_arrowWidth / 2) / m_pixelRange * span;
        if (m_right <= m_min) m_right = m_min;
        // Dragging below the lower edge takes m_left down as well, after m_right has been held at
        // m_min.
        if (m_left >= m_right) m_left = m_right;
        if (m_right >= m_max) m_right = m_max;
        what = m_right != before ? 1 : 0;
        break;
      }
      default: {
        // The width is taken before the edges change, and an end of the interval shifts both edges
        // instead of shrinking the range. A range 0.25 to 0.75 centred on 0.1 would be -0.15 to
        // 0.35 and becomes 0 to 0.5.
        const double width = m_right - m_left;
        const double centre = m_min + (x - m_arrowWidth) / m_pixelRange * span;
        m_left = centre - width / 2;
        m_right = centre + width / 2;
        if (m_left <= m_min) {
          m_left = m_min;
          m_right = m_min + width;
        }
        if (m_right >= m_max) {
          m_right = m_max;
          m_left = m_max - width;
        }
        what = 2;
        break;
      }
    }
    Notify(what);
    // Painting at once also refreshes the thumb rectangles, so the next move tests the cursor
    // against current positions.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CRangeSlider::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_tracking) {
    m_tracking = 0;
    ::ReleaseCapture();
    // Repaints the bar in its lighter colour, since m_tracking is now clear.
    Invalidate(TRUE);
  }
  CWnd::OnLButtonUp(nFlags, point);
}

void CRangeSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if ((nChar != VK_LEFT && nChar != VK_RIGHT) || ::GetKeyState(VK_CONTROL) < 0) {
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  if (m_pixelRange <= 0) return;
  // One key press moves by the value of one pixel. Edges are counted in whole pixels first: with
  // 200 pixels over 0 to 1, m_right = 0.75 is 150, and the right arrow makes it 151, or 0.755.
  const double step = (m_max - m_min) / m_pixelRange;
  if (step == 0.0) return;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  int pl = static_cast<int>((m_left - m_min) / step + 0.5);
  int pr = static_cast<int>((m_right - m_min) / step + 0.5);
  const int delta = nChar == VK_LEFT ? -1 : 1;
  pr += delta;
  if (!shift) pl += delta;
  // Shift moves only the upper edge, which may then stand a pixel below the lower one.
  if (pl >= 0 && pr <= m_pixelRange) {
    // A step that would take an edge outside is refused as a whole, which keeps the width. Both
    // edges are rewritten even with Shift, so a lower edge between two pixels snaps to the
    // nearest.
    m_left = m_min + pl * step;
    m_right = m_min + pr * step;
  }
  Notify(shift ? 0 : 2);
  Invalidate(TRUE);
}

// Without this a dialog would use the arrow keys to move the focus between its controls.
UINT CRangeSlider::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CRangeSlider::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  Invalidate(TRUE);
}

void CRangeSlider::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  Invalidate(TRUE);
}

// The order matters: the lower bound and the edge order are settled first, then the upper bound,
// which may pull m_left down again. In 0 to 1, edges 1.5 and 0.5 give m_right = 1.5, then m_right
// = 1, then m_left = 1, with three messages; during the first one m_right is still outside the
// interval.
void CRangeSlider::NormalizeRange() {
  if (m_min > m_left) {
    m_left = m_min;
    Notify(0);
  }
  if (m_left > m_right) {
    m_right = m_left;
    Notify(1);
  }
  if (m_max < m_right) {
    m_right = m_max;
    Notify(1);
  }
  if (m_right < m_left) {
    m_left = m_right;
    Notify(0);
  }
}
