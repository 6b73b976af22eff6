// The tool bar's client area, drawn off-screen: the bar's background, the themed row pieces,
// every visible button and the dividers of separators; and its non-client borders.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {
// Dividers stop this far from their ends, and a full-width one this far before the chevron.
constexpr int kDividerInset = 2;
constexpr int kChevronClearance = 3;
constexpr int kTextColorId = 1015;
}  // namespace

// The bar is composed in a memory dc and copied to pDC in one step at the end, so no half-drawn
// state shows. Child windows are cut from the clip before the memory dc is made. Later calls draw
// over earlier ones, so the background has to come first and the buttons last.
void CExtToolControlBar::DoPaint(CDC* pDC) {
  if (pDC == nullptr || m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int gap = g_PaintManagerHolder->MeasureToolbarLayoutGap(this);
  CExtPaintManager::ExcludeChildWindowsFromClip(pDC->GetSafeHdc(), m_hWnd, nullptr, 0);
  CExtMemoryDC memory(pDC, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  // Without a memory dc the bar is drawn straight onto pDC, and the copy at the end is skipped.
  CDC& dc = memory.GetSafeHdc() != nullptr ? static_cast<CDC&>(memory) : *pDC;
  g_PaintManagerHolder->DrawControlBarBackground(dc, client, this, 0);
  dc.SetTextColor(g_PaintManagerHolder->LookupColor(kTextColorId, this, 0));
  dc.SetBkMode(TRANSPARENT);
  HFONT font = GetBarFont(false, false, nullptr);
  if (font == nullptr) font = static_cast<HFONT>(g_PaintManagerHolder->m_FontNormal.GetSafeHandle());
  // oldFont stays null when neither font exists, and then nothing is selected back.
  HGDIOBJ oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
  CollectRowRects(nullptr, &dc);
  const bool panel = (m_barFlags & kBarPanelMode) != 0;
  const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || IsFloating();
  const bool rowFiller = IsRowFiller();
  const bool horizontalBar = horizontal || panel;
  const int kind = GetLayoutModeIndex();
  CRect chevron;
  if (m_pContentExpandButton != nullptr && m_pContentExpandButton->IsVisible())
    chevron = m_pContentExpandButton->GetRect();
  for (int i = 0; i < GetButtonsCount(); ++i) {
    CExtBarButton* button = m_buttons[i];
    if (!button->IsVisible() || !IsButtonInLayout(i)) continue;
    CRect rect(button->GetRect());
    if (!dc.RectVisible(&rect)) continue;
    if (!button->IsSeparator()) {
      button->PaintPlain(dc);
      continue;
    }
    // Within a line: a vertical line, except in a vertical row filler.
    bool verticalLine = horizontalBar || !rowFiller;
    // A separator that breaks the row gets a new rectangle in the gap between lines, which
    // replaces its own.
    if (button->GetRowBreak(kind)) {
      // The divider between two lines runs across the whole bar.
      if (gap == 0) continue;
      if (horizontalBar) {
        // With a separator bottom of 24, a gap of 6 and a client 200 wide, the strip is (0, 24,
        // 200, 30).
        rect.SetRect(client.left, rect.bottom, client.right, rect.bottom + gap);
      } else if (!rowFiller) {
        rect.SetRect(client.left, rect.top, client.right, rect.top + gap);
      } else {
        // Here the lines are columns, so the strip lies left of the separator and spans the client
        // height.
        rect.SetRect(rect.left - gap, client.top, rect.left, client.bottom);
      }
      verticalLine = !horizontalBar && rowFiller;
      // Only the far end is pulled back, and min keeps it from growing. A chevron at left 180 ends
      // the strip at 177, and the inset below brings the line to 175.
      if (rowFiller && !chevron.IsRectEmpty()) {
        if (verticalLine) rect.bottom = std::min<int>(rect.bottom, chevron.top - kChevronClearance);
        else rect.right = std::min<int>(rect.right, chevron.left - kChevronClearance);
      }
    }
    if (verticalLine) rect.DeflateRect(0, kDividerInset);
    else rect.DeflateRect(kDividerInset, 0);
    g_PaintManagerHolder->DrawDividerLine(dc, rect, verticalLine, true, this, 0);
  }
  // The font goes back before the memory dc is detached.
  if (oldFont != nullptr) dc.SelectObject(oldFont);
  g_PaintManagerHolder->ReleasePaintCacheFor(this, 0);
  if (memory.GetSafeHdc() != nullptr) memory.CopyBackAndDetach(true);
}

// On entry rgrc[0] is the proposed window rectangle, and on return it is the client area. With
// borders of 3 on each side, a 100 by 30 window keeps a 94 by 24 client. If the metrics can't be
// computed, the base class decides.
void CExtToolControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (!CalcNcMetrics() || lpncsp == nullptr) {
    CExtControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    return;
  }
  RECT& rect = lpncsp->rgrc[0];
  rect.left += m_cxLeftBorder;
  rect.right -= m_cxRightBorder;
  rect.top += m_cyTopBorder;
  rect.bottom -= m_cyBottomBorder;
}
