// How big the tool bar is for every dock state and proposed length, and where its rows (or
// columns) break: the frame's dock layout asks CalcDynamicLayout / CalcFixedLayout, which wrap
// the buttons (WrapToolBar, WrapToColumns) for the length and measure the result (CalcSize).
#include <algorithm>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {

// Turns a proposed length into row breaks stored on the buttons, then measures those breaks to get
// the bar's size. CalcLayout drives both steps: it picks a wrap length from the mode bits,
// SizeToolBar tries wrappings through WrapToolBar or WrapToColumns, and CalcSize reads the breaks
// they left behind. Wrapping must therefore come before measuring, and the last wrapping tried is
// the one that stays. Breaks are kept per layout mode, so floating and docked arrangements do not
// overwrite each other. CalcLayout finally adds the margins and remembers the size for the current
// dock state.
constexpr int kUnbounded = 32767;
constexpr int kWrapStep = 11;
constexpr int kChevronReserve = 6;
constexpr int kNoDockSiteExtra = 4;
// Gripper strips of the fallback metrics: the width at the left of a horizontal bar and the
// height at the top of a vertical one.
constexpr int kGripperWidthH = 8;
constexpr int kGripperHeightV = 10;

// The button font selected into a client DC of the bar for one measuring pass.
class MeasureDC {
 public:
  // Before the bar has a window, the null pointer makes CClientDC open a screen DC, so measuring
  // works then too. A null font falls back to the paint manager's normal font.
  MeasureDC(CExtToolControlBar& bar, HFONT font) : m_dc(bar.GetSafeHwnd() != nullptr ? &bar : nullptr) {
    if (font == nullptr) font = static_cast<HFONT>(g_PaintManagerHolder->m_FontNormal.GetSafeHandle());
    m_old = font != nullptr ? ::SelectObject(m_dc.GetSafeHdc(), font) : nullptr;
  }
  // The old font goes back in the destructor body, which runs before m_dc is destroyed and gives
  // up its DC.
  ~MeasureDC() {
    if (m_old != nullptr) ::SelectObject(m_dc.GetSafeHdc(), m_old);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  CDC& dc() { return m_dc; }

 private:
  CClientDC m_dc;
  HGDIOBJ m_old;
};

bool Floats(const CExtToolControlBar& bar) { return (bar.m_dwStyle & CBRS_FLOATING) != 0 || bar.IsFloating(); }

// The margins CalcInsideRect takes from an empty rectangle: width and height.
CSize InsideMargins(const CExtToolControlBar& bar, bool horizontal) {
  // Insetting an empty rectangle turns it inside out, so left minus right is the positive sum of
  // both margins: insets of 2 and 3 give left 2, right -3 and a width of 5.
  CRect inside(0, 0, 0, 0);
  bar.CalcInsideRect(inside, horizontal ? TRUE : FALSE);
  return CSize(inside.left - inside.right, inside.top - inside.bottom);
}

}  // namespace

// ---- metrics ----

bool CExtToolControlBar::CalcNcMetrics() {
  RECT insets{};
  int gripperWidthH = kGripperWidthH, gripperHeightV = kGripperHeightV;
  // The gripper sizes go in holding the fallback values and the paint manager may replace them.
  // The result tells CalcInsideRect which path to take: true means that the border members hold
  // the paint manager's insets, false that the base class does the insetting.
  if (g_PaintManagerHolder->CalcToolbarNcArea(insets, gripperWidthH, gripperHeightV, this, 0)) {
    if (!(m_dwStyle & CBRS_GRIPPER)) gripperWidthH = gripperHeightV = 0;
    m_cxLeftBorder = insets.left;
    m_cxRightBorder = insets.right;
    m_cyTopBorder = insets.top;
    m_cyBottomBorder = insets.bottom;
    m_nCaptionWidth = gripperWidthH;
    m_nCaptionHeight = gripperHeightV;
    // The gripper strip is kept relative to the window's own top-left corner. It is refreshed only
    // while the bar has a window and does not float; otherwise m_rcNcCaption keeps its previous
    // value.
    if (!IsFloating() && m_hWnd != nullptr) {
      CRect grip;
      GetWindowRect(&grip);
      grip.OffsetRect(-grip.left, -grip.top);
      grip.DeflateRect(insets.left, insets.top, insets.right, insets.bottom);
      if (IsDockedHorizontally())
        grip.right = grip.left + gripperWidthH;
      else
        grip.bottom = grip.top + gripperHeightV;
      m_rcNcCaption = grip;
    }
    return true;
  }
  m_cxLeftBorder = m_cxRightBorder = 1;
  m_cyTopBorder = m_cyBottomBorder = 0;
  m_nCaptionWidth = kGripperWidthH;
  m_nCaptionHeight = kGripperHeightV;
  return false;
}

void CExtToolControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  // The metrics are recomputed on every call, which writes members, hence the cast in a const
  // method. On the paint manager's path bHorz has no influence; it matters only to the base class.
  auto* self = const_cast<CExtToolControlBar*>(this);
  if (!self->CalcNcMetrics()) {
    CControlBar::CalcInsideRect(rect, bHorz);
    return;
  }
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += afxData.cxBorder2;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += afxData.cyBorder2;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= afxData.cxBorder2;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= afxData.cyBorder2;
  rect.left += m_cxLeftBorder;
  rect.right -= m_cxRightBorder;
  rect.top += m_cyTopBorder;
  rect.bottom -= m_cyBottomBorder;
}

// This index selects the set of row breaks that wrapping writes and CalcSize reads: 0 for
// horizontal docking, 1 for vertical, 2 for floating, hosted or windowless bars. Both steps have
// to see the same index, or the measured size belongs to another arrangement.
int CExtToolControlBar::GetLayoutModeIndex() const {
  if (IsHosted() || m_hWnd == nullptr || IsFloating()) return 2;
  return IsDockedVertically() ? 1 : 0;
}

bool CExtToolControlBar::IsButtonInLayout(int index) const {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr || (button->GetStyle() & TBBS_HIDDEN)) return false;
  if (button->IsSeparator()) {
    // A separator directly before a hidden button goes with it, so hiding a button does not leave
    // its separator behind. A separator at the very end has no successor and stays.
    CExtBarButton* next = GetButton(index + 1);
    if (next != nullptr && (next->GetStyle() & TBBS_HIDDEN)) return false;
  }
  return true;
}

bool CExtToolControlBar::IsRowFiller() const {
  // No bar of this toolkit has a customization mode, so a tool bar never fills its row.
  return !IsHosted() && m_pDockSite != nullptr && !(m_barFlags & kBarPanelMode) && !IsFloating() &&
         IsInCustomizationMode();
}

// ---- the frame's questions ----

DWORD CExtToolControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
  const DWORD style = CExtControlBar::RecalcDelayShow(lpLayout);
  // The buttons are placed again once the base class has settled the layout, and only for a docked
  // bar that is to be visible.
  if (m_hWnd != nullptr && (style & WS_VISIBLE) && IsDocked()) ArrangeButtons();
  return style;
}

CSize CExtToolControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  // A plain docking question with no length and no commit goes the fixed way. There LM_HORZDOCK
  // becomes LM_HORZ and LM_VERTDOCK its absence, so CalcLayout then sees only the orientation.
  if (nLength == -1 && !(nMode & (LM_MRUWIDTH | LM_COMMIT)) && (nMode & (LM_HORZDOCK | LM_VERTDOCK)))
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
  return CalcLayout(nMode, nLength);
}

CSize CExtToolControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

CSize CExtToolControlBar::CalcLayout(DWORD mode, int length) {
  // The nested call made further down runs with the guard set and must keep the kLayoutWrapped bit
  // its caller has just raised, so only the outer call clears it.
  if (!(m_layoutFlags & kLayoutReentryGuard)) m_layoutFlags &= static_cast<BYTE>(~kLayoutWrapped);
  const bool horizontal = (mode & LM_HORZ) != 0;
  const bool panel = (m_barFlags & kBarPanelMode) != 0;
  CSize result = GetDefaultButtonSize();
  if (GetButtonsCount() > 0) {
    // The wrap length.
    int wrap = horizontal ? kUnbounded : 0;
    bool byHeight = false;
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
      if (mode & LM_MRUWIDTH) {
        wrap = static_cast<int>(m_nMRUWidth);
      } else if (mode & LM_HORZDOCK) {
        wrap = kUnbounded;
      } else if (mode & LM_VERTDOCK) {
        wrap = 0;
      } else if (length != -1) {
        const CSize margins = InsideMargins(*this, horizontal);
        byHeight = (mode & LM_LENGTHY) != 0;
        wrap = length + (byHeight ? margins.cy : margins.cx);
      } else if (m_dwStyle & CBRS_FLOATING) {
        wrap = static_cast<int>(m_nMRUWidth);
      }
    }
    // A row filler docked vertically wraps into columns of the dock bar's height.
    CRect available;
    const bool rowFiller = IsRowFiller();
    if (rowFiller) {
      // The dock bar's layout rectangle is preferred as the room on offer; when it is empty or
      // there is no dock bar, the parent's client area stands in.
      if (m_pDockBar != nullptr && !m_pDockBar->m_rectLayout.IsRectEmpty()) available = m_pDockBar->m_rectLayout;
      else if (CWnd* parent = GetParent()) parent->GetClientRect(&available);
    }
    const bool columns = rowFiller && !horizontal && !panel;
    if (columns) wrap = available.Height();
    SizeToolBar(wrap, byHeight || columns);
    result = CalcSize(!horizontal);
    // A row filler keeps room for its chevron, shortening the wrap length once.
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && rowFiller && !panel) {
      CSize reserve(kChevronReserve, kChevronReserve);
      if (m_pContentExpandButton != nullptr && m_pContentExpandButton->IsVisible()) {
        const SIZE chevron = m_pContentExpandButton->GetLayoutSize();
        if (horizontal) reserve.cx += chevron.cx;
        else reserve.cy += chevron.cy;
      }
      const int along = horizontal ? available.Width() : available.Height();
      const int needed = horizontal ? result.cx + reserve.cx : result.cy + reserve.cy;
      if (needed > along) {
        const int reduced = std::max<int>(1, along - (horizontal ? reserve.cx : reserve.cy));
        // The guard limits the shortening to one nested pass. That pass has already added margins
        // and stored the size, so its result is returned at once; carrying on would add the
        // margins twice.
        if (reduced != wrap && !(m_layoutFlags & kLayoutReentryGuard)) {
          m_layoutFlags |= kLayoutReentryGuard | kLayoutWrapped;
          result = CalcLayout(mode, reduced);
          if (wrap != kUnbounded) ArrangeButtons();
          m_layoutFlags &= static_cast<BYTE>(~kLayoutReentryGuard);
          return result;
        }
      }
      if (wrap != kUnbounded) ArrangeButtons();
    }
    if (m_pContentExpandButton != nullptr && m_pContentExpandButton->GetHiddenCount() == 0)
      result = CalcSize(!horizontal);
    // Only a committed horizontal layout changes the remembered floating width.
    if ((mode & LM_COMMIT) && (Floats(*this) || (m_dwStyle & CBRS_SIZE_DYNAMIC)) && horizontal)
      m_nMRUWidth = static_cast<UINT>(result.cx);
    // Margins come after the width has been remembered, because m_nMRUWidth serves directly as a
    // wrap length for the buttons. With buttons 200 wide and margins of 6, 200 is remembered and
    // 206 is reported.
    const CSize margins = InsideMargins(*this, horizontal);
    result.cx += margins.cx;
    result.cy += margins.cy;
    // For a stretched bar the base class answers 32767 along the bar, and the maximum lets that
    // win over the measured length; otherwise the buttons decide.
    const CSize platform = CControlBar::CalcFixedLayout((mode & LM_STRETCH) != 0, horizontal);
    result.cx = std::max(result.cx, platform.cx);
    result.cy = std::max(result.cy, platform.cy);
    // A floating bar with a caption strip of its own makes room for the strip.
    if (Floats(*this) && HasCaption(nullptr, nullptr)) {
      const CRect strip = GetNcCaptionRect();
      // The strip may run along either side, so its smaller dimension is taken as its thickness.
      result.cy += std::min(strip.Width(), strip.Height());
    }
  }
  // The size for the bar's current state.
  if (Floats(*this)) {
    // Only the remembered floating size is widened to two default buttons; the size returned to
    // the caller stays as computed.
    m_sizeFloated = CSize(std::max<int>(result.cx, 2 * GetDefaultButtonSize().cx), result.cy);
  } else if (IsDockedHorizontally()) {
    m_sizeDockedH = result;
  } else if (IsDockedVertically()) {
    m_sizeDockedV = result;
  }
  // The extra is added after the size was stored, so the remembered dock sizes do not contain it.
  if (m_pDockSite == nullptr) {
    if (IsDockedHorizontally()) result.cy += kNoDockSiteExtra;
    else result.cx += kNoDockSiteExtra;
  }
  return result;
}

// ---- wrapping ----

void CExtToolControlBar::SizeToolBar(int length, bool vertical) {
  // Panels keep the row breaks they were given, so there is nothing to search for here.
  if ((m_barFlags & kBarPanelMode) || GetButtonsCount() == 0) return;
  const bool rowFiller = IsRowFiller();
  if (!Floats(*this) && !rowFiller) {
    // A docked bar is wrapped once at the given length. When the length is a height, WrapToolBar
    // gets a bounded height and clears the breaks without setting new ones.
    WrapToolBar(vertical ? kUnbounded : length, vertical ? length : kUnbounded);
    return;
  }
  const int defaultHeight = GetDefaultButtonSize().cy;
  if (rowFiller && vertical) {
    // Column heights are tried downwards until the measured height fits: for a length of 200 and a
    // default height of 22 these are 178, 167, 156 and so on. If none fits, the breaks of the last
    // try remain.
    for (int height = std::max(length - defaultHeight, defaultHeight); height >= 1; height -= kWrapStep) {
      WrapToColumns(height);
      if (CalcSize(true).cy <= length) break;
    }
    return;
  }
  if (rowFiller) {
    WrapToolBar(length, kUnbounded);
    return;
  }
  if (vertical) {
    // The user drags the height: the narrowest width, in steps, whose rows fit it.
    if (length >= kUnbounded) {
      WrapToolBar(kUnbounded, kUnbounded);
      return;
    }
    CExtPaintManager::MonitorRects monitor;
    CExtPaintManager::GetMonitorRectsFromWnd(monitor, this);
    const int workWidth = monitor.m_rcWorkArea.right - monitor.m_rcWorkArea.left;
    // Widths grow as 11, 22, 33 until the rows are low enough, and the bar is then wrapped again
    // at the width it measured. Past the monitor's work area the search gives up and leaves the
    // widest wrapping in place, which also guarantees that the loop ends.
    for (int width = kWrapStep;; width += kWrapStep) {
      WrapToolBar(width, kUnbounded);
      const CSize size = CalcSize(false);
      if (width > workWidth + kWrapStep) return;
      if (size.cy <= length) {
        WrapToolBar(size.cx, kUnbounded);
        return;
      }
    }
  }
  // The narrowest width that keeps the row count of the proposed width.
  const int target = WrapToolBar(length, kUnbounded);
  if (WrapToolBar(kWrapStep, kUnbounded) != target && length > kWrapStep) {
    // In this search hi always yields the target row count and lo never does. With length 100 and
    // a true minimum of 73, the probes are 55, 77, 66, 71, 74, 72 and 73. The next midpoint equals
    // lo, 72, so the bar is wrapped at 73 once more, because the failed probe had left its own
    // breaks on the buttons.
    int lo = kWrapStep, hi = length;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (WrapToolBar(mid, kUnbounded) == target) {
        hi = mid;
      } else if (lo == mid) {
        WrapToolBar(hi, kUnbounded);
        break;
      } else {
        lo = mid;
      }
    }
  }
  // The search width can exceed what the rows fill, so the last wrapping uses the measured width.
  WrapToolBar(CalcSize(false).cx, kUnbounded);
}

// Returns the number of rows and, except in panels, rewrites the breaks for the current layout
// mode. A break marks the last button of a row, not the first of the next: with buttons 23 wide
// and a width of 60, the third would reach 69, so the second gets the break.
int CExtToolControlBar::WrapToolBar(int width, int height) {
  const int count = GetButtonsCount();
  const bool panel = (m_barFlags & kBarPanelMode) != 0;
  const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || panel;
  const bool wrapping = Floats(*this) || height == kUnbounded || IsRowFiller();
  MeasureDC measure(*this, GetBarFont(!horizontal, true, nullptr));
  // An expand button at the end is left out of the wrapping, so it never receives a break or
  // starts a row.
  const int last = m_pContentExpandButton != nullptr && IsContentExpandButton(count - 1) ? count - 1 : count;
  if (!wrapping && horizontal && !panel && last < count) {
    width -= m_pContentExpandButton->CalculateLayout(measure.dc(), GetDefaultButtonSize(), true).cx;
  }
  const int kind = GetLayoutModeIndex();
  int rows = 1, x = 0;
  CExtBarButton* previous = nullptr;
  for (int i = 0; i < last; ++i) {
    CExtBarButton* button = m_buttons[i];
    // Old breaks are cleared before the layout test, so a button that is hidden now does not bring
    // a stale break back when it is shown again.
    if (!panel) button->SetRowBreak(kind, false);
    if (!IsButtonInLayout(i)) continue;
    SIZE size = button->CalculateLayout(measure.dc(), GetDefaultButtonSize(), horizontal);
    // A separator at the start of a row takes no room; CalcSize applies the same rule, which keeps
    // wrapping and measuring in agreement.
    if (button->IsSeparator() && x == 0) size = SIZE{0, 0};
    if (panel) {
      if (previous != nullptr && previous->GetRowBreak(kind)) {
        ++rows;
        x = 0;
      }
    } else if (wrapping && previous != nullptr && !button->IsSeparator() && x + size.cx > width) {
      previous->SetRowBreak(kind, true);
      ++rows;
      x = 0;
    }
    x += size.cx;
    previous = button;
  }
  return rows;
}

// The vertical twin of WrapToolBar: heights add up along a column and the break goes on the
// column's last button. Room for the expand button is taken off the height first, as it shares the
// bar's length.
int CExtToolControlBar::WrapToColumns(int height) {
  const int count = GetButtonsCount();
  MeasureDC measure(*this, GetBarFont(true, true, nullptr));
  const int last = m_pContentExpandButton != nullptr && IsContentExpandButton(count - 1) ? count - 1 : count;
  if (last < count) height -= m_pContentExpandButton->CalculateLayout(measure.dc(), GetDefaultButtonSize(), false).cy;
  const int kind = GetLayoutModeIndex();
  int columns = 1, y = 0;
  CExtBarButton* previous = nullptr;
  for (int i = 0; i < last; ++i) {
    CExtBarButton* button = m_buttons[i];
    button->SetRowBreak(kind, false);
    if (!IsButtonInLayout(i)) continue;
    SIZE size = button->CalculateLayout(measure.dc(), GetDefaultButtonSize(), false);
    if (button->IsSeparator() && y == 0) size = SIZE{0, 0};
    if (previous != nullptr && !button->IsSeparator() && y + size.cy > height) {
      previous->SetRowBreak(kind, true);
      ++columns;
      y = 0;
    }
    y += size.cy;
    previous = button;
  }
  return columns;
}

// ---- measuring ----

CSize CExtToolControlBar::CalcSize(bool vertical) {
  const CSize defaults = GetDefaultButtonSize();
  const int count = GetButtonsCount();
  if (count == 0) return defaults;
  const bool panel = (m_barFlags & kBarPanelMode) != 0;
  const bool rowFiller = IsRowFiller();
  const bool floating = Floats(*this);
  // Three ways of adding up follow: columns for a vertical row filler, rows for horizontal bars
  // and panels, and one button per line for other vertical bars, where row breaks are ignored.
  const bool columnMode = rowFiller && vertical && !panel;
  const bool measureHorizontal = !(vertical && !panel);
  MeasureDC measure(*this, GetBarFont(vertical, true, nullptr));
  const int gap = g_PaintManagerHolder->MeasureToolbarLayoutGap(this);
  const int kind = GetLayoutModeIndex();
  int thickness = columnMode ? defaults.cx : defaults.cy;
  int x = 0, y = 0;
  CSize total(0, 0);
  bool severalLines = false;
  for (int i = 0; i < count; ++i) {
    if (!IsButtonInLayout(i)) continue;
    CExtBarButton* button = m_buttons[i];
    SIZE size = button->CalculateLayout(measure.dc(), defaults, measureHorizontal);
    // A floating bar that is no row filler leaves the expand button out of its size. A row filler
    // adds it to the length outside the rows, and elsewhere it is measured like an ordinary
    // button.
    if (IsContentExpandButton(i)) {
      if (floating && !rowFiller) continue;
      if (rowFiller) {
        if (columnMode) total.cy += size.cy;
        else total.cx += size.cx;
        if (severalLines && !panel) m_layoutFlags |= kLayoutWrapped;
        continue;
      }
    }
    const bool rowBreak = button->GetRowBreak(kind);
    if (columnMode) {
      if (button->IsSeparator() && (y == 0 || rowBreak)) size = SIZE{0, 0};
      thickness = std::max<int>(thickness, size.cx);
      total.cx = std::max<int>(total.cx, x + thickness);
      total.cy = std::max<int>(total.cy, y + size.cy);
      y += size.cy;
      if (rowBreak) {
        y = 0;
        x += gap + thickness;
        // A new column starts again from the default width, so one wide button widens its own
        // column and not those after it.
        thickness = defaults.cx;
        severalLines = true;
      }
      continue;
    }
    const bool lineMode = !vertical || panel;
    if (lineMode && button->IsSeparator() && (x == 0 || rowBreak)) size = SIZE{0, 0};
    thickness = std::max<int>(thickness, size.cy);
    x += size.cx;
    total.cx = std::max<int>(total.cx, x);
    total.cy = std::max<int>(total.cy, y + size.cy);
    if (lineMode) {
      if (rowBreak) {
        y += gap + thickness;
        x = 0;
        thickness = defaults.cy;
        severalLines = true;
      }
    } else {
      y += size.cy;
      x = 0;
    }
  }
  // Three buttons of 23 by 22 with a break after the second, a gap of 6 and the same default size:
  // the rows are 46 and 23 wide, the second starts at 28, and the total is 46 by 50. Half the gap
  // makes it 49 by 50, and floating 50 by 51.
  total.cx = std::max(total.cx, defaults.cx);
  total.cy = std::max(total.cy, defaults.cy);
  if (vertical) total.cy += gap;
  else total.cx += gap / 2;
  if (floating) {
    total.cx += 1;
    total.cy += 1;
  }
  return total;
}

CSize CExtToolControlBar::MeasureChevron(CDC& dc, bool horizontal) {
  if (m_pContentExpandButton == nullptr) return CSize(0, 0);
  HFONT font = GetBarFont(!horizontal, true, nullptr);
  // The DC belongs to the caller, so its previous font is selected back after the measurement.
  HGDIOBJ old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const SIZE size = m_pContentExpandButton->CalculateLayout(dc, GetDefaultButtonSize(), horizontal);
  if (old != nullptr) dc.SelectObject(old);
  return CSize(size);
}

CSize CExtToolControlBar::GetMinimumSize() const {
  return GetMinimumSize((m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_barFlags & kBarPanelMode) != 0);
}

CSize CExtToolControlBar::GetMinimumSize(bool horizontal) const {
  auto* self = const_cast<CExtToolControlBar*>(this);
  // A panel's minimum is its whole fixed layout. Despite the const signature this runs CalcLayout,
  // which also updates the size remembered for the current dock state.
  if (m_barFlags & kBarPanelMode) return self->CalcFixedLayout(FALSE, horizontal ? TRUE : FALSE);
  CClientDC dc(m_hWnd != nullptr ? self : nullptr);
  // The minimum is the expand button plus the smallest ordinary button plus the window's frame:
  // 12, 23 and 4 give 39. Button sizes are those of their last layout and are not measured again
  // here.
  CSize minimum = self->MeasureChevron(dc, horizontal);
  int smallest = -1;
  for (int i = 0; i < GetButtonsCount(); ++i) {
    CExtBarButton* button = m_buttons[i];
    if (button->IsSeparator() || (button->GetStyle() & TBBS_HIDDEN) || IsContentExpandButton(i)) continue;
    const SIZE size = button->GetLayoutSize();
    const int along = horizontal ? size.cx : size.cy;
    if (smallest < 0 || along < smallest) smallest = along;
  }
  if (smallest > 0) (horizontal ? minimum.cx : minimum.cy) += smallest;
  if (m_hWnd != nullptr) {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    if (horizontal) minimum.cx += window.Width() - client.Width();
    else minimum.cy += window.Height() - client.Height();
  }
  return minimum;
}
