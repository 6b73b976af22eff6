/*
 * Paints the equity chart in two passes: the erase message draws the picture, texts and legend,
 * and the owner-draw request lays the switched-on curves over them. DrawItem clears nothing, so
 * after a change the owner has to invalidate with erasing, or new curves land on top of the old
 * ones. Each curve goes from its count array through PointOf to pixel positions, which DrawCurve
 * joins with pen lines or smooth lines.
 */
#include "controls/equity_diagram.h"

#include "controls/app_services.h"

namespace {

constexpr UINT kStrEquity = 385;
constexpr UINT kStrPercentageOfFlops = 386;  // 387 turns, 388 rivers
constexpr UINT kStrEquityGraph = 389;
constexpr UINT kStrLegendRangeVsRange = 390;
constexpr UINT kStrLegendHandVsHand = 391;
constexpr UINT kStrLegendHandVsRange = 394;
constexpr UINT kStrGameOmaha = 402;
constexpr UINT kStrGameOmahaHiLo = 403;

// Level 0 with count 0 is the lower right corner of the plot. Counts grow to the left and levels
// upward, so a full count at level 100 lies at (588 - 550, 433 - 360) = (38, 73).
constexpr int kOriginX = 588;
constexpr int kOriginY = 433;
constexpr int kPlotWidth = 550;
constexpr int kPlotHeight = 360;

CString Load(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// Draws one text in a font, colour and format, and undoes the font change.
void DrawLabel(CDC* pDC, CFont* font, COLORREF color, const CString& text, CRect rect, UINT format) {
  CFont* old = pDC->SelectObject(font);
  pDC->SetTextColor(color);
  pDC->DrawText(text, &rect, format);
  if (old) pDC->SelectObject(old);
}

}  // namespace

BEGIN_MESSAGE_MAP(COwnerdrawedDiagramm, CButton)
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

COwnerdrawedDiagramm::COwnerdrawedDiagramm() {
  for (int i = 0; i < kLevels; ++i) m_rangeVsRange[i] = m_handVsHand[i] = m_handVsRange[i] = 0;
  // A positive total keeps a curve drawable before the owner has set its totals; with all counts
  // zero it is a vertical line at the right edge.
  for (int& total : m_totals) total = kFlopCount;
  m_background.LoadBitmap(kBackgroundBitmapId);
}

COwnerdrawedDiagramm::~COwnerdrawedDiagramm() = default;

CPoint COwnerdrawedDiagramm::PointOf(int level, int count, int total) {
  // 64-bit products: counts of large simulations would overflow count * 550.
  const long long dx = total > 0 ? static_cast<long long>(count) * kPlotWidth / total : 0;
  // Both divisions drop the fraction: count 11050 of 22100 at level 33 gives x = 588 - 275 = 313
  // and y = 433 - 118 = 315.
  return CPoint(kOriginX - static_cast<int>(dx), kOriginY - kPlotHeight * level / 100);
}

CString COwnerdrawedDiagramm::OwnFontFace() {
  HFONT font = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
  LOGFONTW lf = {};
  // Without a font of its own the face stays empty and the system picks one.
  if (font) ::GetObjectW(font, sizeof lf, &lf);
  return lf.lfFaceName;
}

void COwnerdrawedDiagramm::DrawBackground(CDC* pDC) {
  CDC memDC;
  memDC.CreateCompatibleDC(nullptr);
  CBitmap* oldBitmap = memDC.SelectObject(&m_background);
  pDC->BitBlt(0, 0, 1000, 1000, &memDC, 0, 0, SRCCOPY);
  // A bitmap can be selected into one device context at a time, so the picture is released here
  // for the next erase.
  if (oldBitmap) memDC.SelectObject(oldBitmap);

  // Otherwise each text would fill the cells behind its letters with the background colour and
  // cover the picture.
  pDC->SetBkMode(TRANSPARENT);
  CFontContainer* fonts = AppFonts();

  if (!m_title.IsEmpty())
    DrawLabel(pDC, fonts->GetFont(OwnFontFace(), 16, 1, 0, 0), RGB(26, 23, 27), m_title, CRect(44, 0, 586, 60),
              DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);

  // "Omaha - Equity Graph": the graph's name loses its blanks and its leading dash.
  CString rest = Load(kStrEquityGraph);
  rest.Trim();
  // Just one dash is removed; the second Trim then takes the blanks that stood behind it.
  if (!rest.IsEmpty() && rest[0] == L'-') rest.Delete(0);
  rest.Trim();
  const CString game = Load(AppUsesHiLo() ? kStrGameOmahaHiLo : kStrGameOmaha);
  // With an empty game name the heading is the graph's name alone, without a stray dash in front.
  const CString heading = game.IsEmpty() ? rest : game + L" - " + rest;
  DrawLabel(pDC, fonts->GetFont(L"Arial", 20, 1, 0, 0), RGB(64, 64, 64), heading, CRect(288, 0, 589, 35),
            DT_SINGLELINE | DT_BOTTOM | DT_RIGHT | DT_END_ELLIPSIS);

  CFont* small = fonts->GetFont(L"Arial", 14, 1, 0, 0);
  // The three captions have consecutive ids, so the street selects one: 2 gives 386 + 2 - 1 = 387.
  // For a street outside 1 to 3 there is no caption.
  if (m_street >= 1 && m_street <= 3)
    DrawLabel(pDC, small, RGB(96, 96, 96), Load(kStrPercentageOfFlops + m_street - 1), CRect(38, 457, 583, 1000),
              DT_SINGLELINE | DT_CENTER);

  DrawLabel(pDC, small, kHandVsHandColor, Load(kStrLegendHandVsHand), CRect(42, 420, 1000, 1000), 0);
  DrawLabel(pDC, small, kHandVsRangeColor, Load(kStrLegendHandVsRange), CRect(42, 409, 1000, 1000), 0);
  DrawLabel(pDC, small, kRangeVsRangeColor, Load(kStrLegendRangeVsRange), CRect(42, 398, 1000, 1000), 0);

  // The y-axis caption runs upward from (6, 269).
  LOGFONTW lf = {};
  lf.lfHeight = 12;
  lf.lfWeight = FW_BOLD;
  // Tenths of a degree, counterclockwise: 900 turns the line of text by 90 degrees so that it
  // reads upward.
  lf.lfEscapement = 900;
  lf.lfOrientation = 900;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  ::lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
  // A local font, outside the application's font cache. DrawLabel selects the former font again
  // before this one is destroyed, which matters because a selected font must not be deleted.
  CFont upward;
  upward.CreateFontIndirect(&lf);
  // The rectangle's bottom lies above its top: the text starts at its top-left corner.
  DrawLabel(pDC, &upward, RGB(96, 96, 96), Load(kStrEquity), CRect(6, 269, 20, 0), DT_SINGLELINE);
}

void COwnerdrawedDiagramm::DrawCurve(CDC* pDC, const int* counts, int total, COLORREF color, bool steps) {
  if (total <= 0) return;  // nothing to divide by: no curve
  CTGraphics graphics;
  // Smooth lines take their start from this point, pen lines from the context's current position,
  // so both are set to the origin.
  CPoint last(kOriginX, kOriginY);
  pDC->MoveTo(last);
  auto visit = [&](CPoint next) {
    if (m_antialiased) {
      // Two shifted copies, one pixel down and one pixel down and left, thicken the smooth line.
      graphics.DrawSmoothLine(pDC, last.x, last.y, next.x, next.y, color);
      graphics.DrawSmoothLine(pDC, last.x, last.y + 1, next.x, next.y + 1, color);
      graphics.DrawSmoothLine(pDC, last.x - 1, last.y + 1, next.x - 1, next.y + 1, color);
    } else {
      pDC->LineTo(next);
    }
    last = next;
  };
  for (int i = 0; i < kLevels; ++i) {
    const CPoint p = PointOf(i, counts[i], total);
    // A step rises first and then goes sideways, through a corner at the old x and the new y.
    // Counts 22100 and 11050 of 22100 at levels 0 and 1 give (38, 433), (38, 430), (313, 430).
    // Level 0 has no predecessor and so no corner.
    if (steps && i > 0) visit(CPoint(PointOf(i - 1, counts[i - 1], total).x, p.y));
    visit(p);
  }
}

// Later curves cover earlier ones where they cross: blue lies lowest, green on top. The old pen
// goes back before the three local pens are destroyed.
void COwnerdrawedDiagramm::DrawCurves(CDC* pDC) {
  CPen blue(PS_SOLID, 2, kRangeVsRangeColor);
  CPen* oldPen = pDC->SelectObject(&blue);
  if (m_showRangeVsRange) DrawCurve(pDC, m_rangeVsRange, m_totals[0], kRangeVsRangeColor, m_smooth == 0);
  CPen red(PS_SOLID, 2, kHandVsHandColor);
  if (m_showHandVsHand) {
    pDC->SelectObject(&red);
    DrawCurve(pDC, m_handVsHand, m_totals[1], kHandVsHandColor, false);
  }
  CPen green(PS_SOLID, 2, kHandVsRangeColor);
  if (m_showHandVsRange) {
    pDC->SelectObject(&green);
    DrawCurve(pDC, m_handVsRange, m_totals[2], kHandVsRangeColor, false);
  }
  if (oldPen) pDC->SelectObject(oldPen);
}

void COwnerdrawedDiagramm::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr) return;
  DrawCurves(CDC::FromHandle(lpDrawItemStruct->hDC));
}

BOOL COwnerdrawedDiagramm::OnEraseBkgnd(CDC* pDC) {
  DrawBackground(pDC);
  // Reports the background as erased, so that the default erasing does not paint over it.
  return TRUE;
}

// The press is not passed on to the button, which would otherwise take the focus and capture the
// mouse.
void COwnerdrawedDiagramm::OnLButtonDown(UINT, CPoint) {}
