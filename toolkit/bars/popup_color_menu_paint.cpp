// The colour menu's face inside the menu's frame (background, strip, band and shadows are the
// menu's own painting): the two buttons with their dividers and the grid of cells, each cell a
// push button around a swatch framed in the theme's colour 21.
#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_push_button.h"

namespace {

constexpr int kCellFrameColor = 21;

void PaintButton(CExtPaintManager* pm, CDC& dc, CObject* source, const RECT& rect, const CString& text, bool hot) {
  using Request = CExtPaintManager::PushButtonPaintRequest;
  Request request(source, true, rect, text, nullptr, true, hot, hot, false, true, true, false, false,
                  Request::AlignCenter | Request::AlignVCenter, nullptr, false, 0, false);
  pm->DrawCommandButton(dc, request);
}

}  // namespace

void CExtPopupColorMenuWnd::PaintItems(CDC* dc) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr || dc == nullptr) return;
  const int separator = pm->GetMenuSeparatorHeight();
  if (ShowsDefaultButton() && !::IsRectEmpty(&m_rcDefaultButton)) {
    const RECT& button = m_rcDefaultButton;
    PaintButton(pm, *dc, this, button, m_sBtnTextColorDefault, m_nHotIndex == kHitDefaultButton);
    const int top = button.bottom + 3 + separator / 2;
    pm->DrawDividerLine(*dc, RECT{button.left, top, button.right, top + 1}, false, false, this);
  }
  if (ShowsCustomButton() && !::IsRectEmpty(&m_rcCustomButton)) {
    const RECT& button = m_rcCustomButton;
    PaintButton(pm, *dc, this, button, m_sBtnTextColorCustom, m_nHotIndex == kHitCustomButton);
    const int top = button.top - GetCellGap().cy - separator + separator / 2;
    pm->DrawDividerLine(*dc, RECT{button.left, top, button.right, top + 1}, false, false, this);
  }
  const SIZE gap = GetCellGap();
  const COLORREF frame = pm->LookupColor(kCellFrameColor, this);
  for (int i = 0; i < EntryCount(); ++i) {
    RECT cell = CellRect(i);
    if (!dc->RectVisible(&cell)) continue;
    PaintButton(pm, *dc, this, cell, CString(), i == m_nHotIndex || i == m_nMarkedIndex);
    ::InflateRect(&cell, -gap.cx, -gap.cy);
    dc->FillSolidRect(&cell, EntryColor(i));
    dc->Draw3dRect(&cell, frame, frame);
  }
}
