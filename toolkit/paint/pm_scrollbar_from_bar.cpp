// The scroll-bar paint record of a skinned scroll bar. The bar's facts are read from the bar
// itself; the record is rebuilt for every paint, hit test and part query, so it always follows
// the system control's scroll information.
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_scrollbar_layout.h"

CExtPaintManager::PAINTSCROLLBARDATA::PAINTSCROLLBARDATA(CExtScrollBar* bar, bool pressed, int currentPart,
                                                         int lookupArg)
    : m_bHorzBar(false), m_bEnabled(false), m_bPressed(pressed), m_bPrimarySkin(true) {
  m_nCurrentPart = currentPart;
  m_nLookupArg = lookupArg;
  m_pBar = bar;
  if (bar == nullptr) return;
  const int orientation = bar->GetBarOrientation();
  if (orientation < 0 || orientation > 3) return;
  const bool horizontal = orientation < 2;
  RECT client{};
  ::GetClientRect(bar->GetSafeHwnd(), &client);
  const bool enabled = bar->IsWindowEnabled() != FALSE;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  if (enabled) {
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(bar->GetSafeHwnd(), SB_CTL, &info)) {
      info = SCROLLINFO{};
      info.cbSize = sizeof info;
      ::GetScrollRange(bar->GetSafeHwnd(), SB_CTL, &info.nMin, &info.nMax);
      info.nPos = info.nTrackPos = ::GetScrollPos(bar->GetSafeHwnd(), SB_CTL);
    }
  }
  int buttonLength = horizontal ? bar->m_nMetricHButtonWidth : bar->m_nMetricVButtonHeight;
  int minThumb = horizontal ? bar->m_nMetricHMinThumb : bar->m_nMetricVMinThumb;
  const bool zoom = IsZoomSlider();
  if (zoom) {
    CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
    SCROLLBARSKINDATA* skin = manager ? manager->GetScrollBarSkinData(horizontal, bar, lookupArg, true) : nullptr;
    if (skin != nullptr) {
      const CSize button = skin->GetPart(2, PartLineUp, nullptr, nullptr).GetPixelSize();
      const CSize thumb = skin->GetPart(2, PartThumb, nullptr, nullptr).GetPixelSize();
      buttonLength = horizontal ? manager->ScaleByDpi(button.cx, 0) : manager->ScaleByDpi(button.cy, 1);
      minThumb = horizontal ? manager->ScaleByDpi(thumb.cx, 0) : manager->ScaleByDpi(thumb.cy, 1);
    }
  }
  extpaint::LayoutScrollBarRecord(*this, horizontal, enabled, client, info, buttonLength, minThumb, zoom);
  // The parts come from the normalised information; the record keeps the bar's own values,
  // which the bar's tracking turns back into positions.
  if (enabled) {
    m_scrollInfo = info;
    m_scrollInfo.fMask = SIF_ALL;
  }
}
