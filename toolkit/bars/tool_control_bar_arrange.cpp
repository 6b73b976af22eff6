// Where every button of the tool bar goes in the current client area: rows (or columns) by the
// wrap the layout chose, what does not fit goes into the chevron's list, lines are as thick as
// their thickest button; and the row pieces themed bars paint behind their buttons.
#include <algorithm>
#include <climits>
#include <vector>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {

// A right-to-left line stops this far from the far end.
constexpr int kRightToLeftMargin = 7;

bool IsFlatTheme() {
  const int kind = g_PaintManagerHolder->GetThemeKindCode();
  return kind == ThemeKindBase || kind == ThemeKindXP;
}

// One button's place while the bar is arranged.
struct Slot {
  CExtBarButton* button = nullptr;
  bool considered = false;  // not hidden by style: it takes part in the arrangement
  bool placed = false;      // given a rectangle by this arrangement, shown or not
  // Set when the button found room or broke its line. Trimming separators may clear it again, and
  // the line pass then hides the button.
  bool shown = false;
  // Working copy: the steps up to and including the line pass move this rectangle and then hand it
  // to the button. Later steps read the button's own rectangle.
  CRect rect;
  SIZE size{};
};

// Moves a rectangle across the line (rows: vertically, columns: horizontally).
void MoveAcross(CRect& rect, bool rows, int delta) {
  if (rows) rect.OffsetRect(0, delta);
  else rect.OffsetRect(delta, 0);
}

}  // namespace

// Runs a cursor over the buttons to measure and place them, trims stray separators, right-aligns
// right-to-left rows, then evens out thickness line by line and adjusts the final rectangles. The
// slots match m_buttons index for index up to the chevron, which is kept out of them and handled
// on its own.
void CExtToolControlBar::ArrangeButtons() {
  const int count = GetButtonsCount();
  if (m_hWnd == nullptr || count == 0) return;
  const bool panel = (m_barFlags & kBarPanelMode) != 0;
  const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  const bool floating = (m_dwStyle & CBRS_FLOATING) != 0 || IsFloating();
  const bool rowFiller = IsRowFiller();
  // A vertical row filler stacks its lines as columns from the right edge leftwards, so in this
  // mode x is the right edge of the current line, not its left.
  const bool columns = rowFiller && !horizontal;
  const bool alongX = horizontal || panel;
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  if (rowFiller && !floating) {
    const int shift = IsFlatTheme() ? 1 : 2;
    if (horizontal) area.OffsetRect(0, shift);
    else area.OffsetRect(-shift, 0);
  }
  CClientDC dc(this);
  // The measuring below uses this font. Both ways out from here select the old one back while the
  // DC still exists.
  HGDIOBJ oldFont = dc.SelectObject(g_PaintManagerHolder->m_FontNormal.GetSafeHandle());
  const CSize defaults = GetDefaultButtonSize();
  const int kind = GetLayoutModeIndex();

  // The chevron at the far end.
  int last = count;
  CExtBarContentExpandButton* chevron = nullptr;
  if (m_pContentExpandButton != nullptr && IsContentExpandButton(count - 1)) {
    chevron = m_pContentExpandButton;
    last = count - 1;
    // The cursor loop fills this list anew, so entries from the previous arrangement have to go
    // first or they would pile up.
    chevron->ClearHidden();
    chevron->PutFlag(CExtBarContentExpandButton::kFlagArranged, true);
    const SIZE cs = chevron->CalculateLayout(dc, defaults, alongX);
    if (floating || panel) {
      chevron->SetVisible(false);
      chevron->SetRect(CRect(area.TopLeft(), area.TopLeft()));
      if (count == 1) {
        dc.SelectObject(oldFont);
        return;
      }
    } else {
      CRect rect = horizontal ? CRect(area.right - cs.cx, area.top, area.right, area.bottom)
                              : CRect(area.left, area.bottom - cs.cy, area.right, area.bottom);
      if (rowFiller && IsFlatTheme()) rect.OffsetRect(horizontal ? 0 : 1, horizontal ? -1 : 0);
      chevron->SetVisible(true);
      chevron->SetRect(rect);
      const SIZE corner = g_PaintManagerHolder->MeasureToolbarRoundCorner();
      // The room taken by the chevron and the rounded corner is withdrawn from the buttons: with
      // area.right at 300, a chevron 12 wide and a corner of 2, they must end by 286.
      if (horizontal) area.right -= corner.cx + cs.cx;
      else area.bottom -= corner.cy + cs.cy;
    }
  }

  // and 4. Each button along the cursor.
  int x = columns ? area.right : area.left;
  int y = area.top;
  // The default button size is the least a line advances by, so a line of small buttons still
  // moves the cursor a full default button.
  int thickness = columns ? defaults.cx : defaults.cy;
  const int gap = g_PaintManagerHolder->MeasureToolbarLayoutGap(this);
  // A plain docked bar ignores row breaks here and runs as a single line; what runs past its end
  // is left out instead of wrapping.
  const bool followBreaks = floating || rowFiller || panel;
  bool hidSomething = false;
  bool previousShownIsSeparator = false;
  // Empty when the bar holds just the chevron; the loops over the slots then do nothing.
  std::vector<Slot> slots(static_cast<size_t>(last));
  // Goes back to the start of the next line. A column bar steps left: from x 200 with a gap of 2
  // and a thickness of 24, the next column has its right edge at 174.
  const auto endLine = [&] {
    if (columns) {
      y = area.top;
      x -= gap + thickness;
      thickness = defaults.cx;
    } else {
      x = area.left;
      y += gap + thickness;
      thickness = defaults.cy;
    }
  };
  for (int i = 0; i < last; ++i) {
    Slot& slot = slots[static_cast<size_t>(i)];
    CExtBarButton* button = m_buttons[i];
    slot.button = button;
    slot.rect = button->GetRect();
    slot.considered = IsButtonInLayout(i);
    if (!slot.considered) continue;
    button->SetVerticalLayout(!alongX);
    // A separator at the very start, or right after another shown one, is skipped before
    // measuring. It takes no room, stays unplaced, and the line pass hides it.
    if (button->IsSeparator() && (i == 0 || previousShownIsSeparator)) continue;
    slot.size = button->CalculateLayout(dc, defaults, alongX);
    CRect rect(x, y, x + slot.size.cx, y + slot.size.cy);
    // The rectangle was built with x as its left edge; for columns x is the right edge, so it
    // moves left by its own width.
    if (columns) rect.OffsetRect(-slot.size.cx, 0);
    slot.placed = true;
    slot.rect = rect;
    thickness = std::max<int>(thickness, columns ? slot.size.cx : slot.size.cy);
    if (followBreaks && button->GetRowBreak(kind)) {
      // A button that breaks the line is placed whatever room is left, and ends its line.
      slot.shown = true;
      previousShownIsSeparator = button->IsSeparator();
      endLine();
      continue;
    }
    if (alongX) x += slot.size.cx;
    else y += slot.size.cy;
    // Ending exactly on the edge still fits. With the limit at 286 and x at 270, a button 24 wide
    // is refused and x returns to 270, after which one 16 wide is accepted. Row fillers refuse
    // nothing.
    const bool fits = rowFiller || (alongX ? x <= area.right : y <= area.bottom);
    if (!fits) {
      // A later, shorter button may still fit.
      if (alongX) x -= slot.size.cx;
      else y -= slot.size.cy;
      if (!panel && !floating) hidSomething = true;
      // Separators are not listed here. They are put back between the listed buttons once the list
      // is final.
      if (!button->IsSeparator() && !rowFiller && chevron != nullptr) chevron->AppendHidden(button);
      continue;
    }
    slot.shown = true;
    previousShownIsSeparator = button->IsSeparator();
  }

  // Separators left at either end of what is shown disappear.
  if (hidSomething) {
    // A separator can lead the line when the buttons before it found no room. The extent of those
    // taken away is summed and the remaining buttons close up by it: after a separator 6 wide, a
    // button at 6 moves to 0.
    int removed = 0;
    for (Slot& slot : slots) {
      if (!slot.shown) continue;
      if (!slot.button->IsSeparator()) break;
      removed += alongX ? slot.rect.Width() : slot.rect.Height();
      slot.shown = false;
    }
    if (removed > 0) {
      for (Slot& slot : slots)
        if (slot.shown) slot.rect.OffsetRect(alongX ? -removed : 0, alongX ? 0 : -removed);
    }
    // At the far end nothing follows the removed separators, so no button needs to move.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
      if (!it->shown) continue;
      if (!it->button->IsSeparator()) break;
      it->shown = false;
    }
  }

  // Right-to-left rows (the menu bar) are right-aligned, 7 pixels short of the end; a
  // document button keeps its place at the start of its line.
  const bool rows = horizontal || floating || panel;
  if (rows && IsRightToLeft()) {
    // Works on one stretch of buttons at a time. A stretch ends with a button that breaks the
    // line, with a CExtBarMdiRightButton, or with the last slot, and that button belongs to it.
    for (size_t first = 0; first < slots.size();) {
      size_t end = first;
      while (end + 1 < slots.size() &&
             !(followBreaks && slots[end].considered && slots[end].button->GetRowBreak(kind)) &&
             !(slots[end].considered && extpaint::IsSourceKindOf(slots[end].button, "CExtBarMdiRightButton")))
        ++end;
      int right = INT_MIN;
      for (size_t i = first; i <= end; ++i)
        if (slots[i].shown) right = std::max<int>(right, slots[i].rect.right);
      // With area.right 300 and the last shown button ending at 250, the stretch moves right by
      // 43. One that already ends within the margin stays put, as does one with nothing shown.
      const int shift = right == INT_MIN ? 0 : area.right - right - kRightToLeftMargin;
      if (shift > 0) {
        for (size_t i = first; i <= end; ++i)
          if (slots[i].shown && !extpaint::IsSourceKindOf(slots[i].button, "CExtBarMdiDocButton"))
            slots[i].rect.OffsetRect(shift, 0);
      }
      first = end + 1;
    }
  }

  // Lines: each as thick as its thickest button; separators span it, other buttons are
  // centred in it.
  auto endsLine = [&](size_t index, bool byBreaks) {
    // The last slot ends a line whatever its break says; the loops that advance until this returns
    // true rely on it to stay inside the vector.
    if (index + 1 == slots.size()) return true;
    return byBreaks && slots[index].considered && slots[index].button->GetRowBreak(kind);
  };
  int lineCount = 0;
  for (size_t first = 0; first < slots.size();) {
    size_t end = first;
    while (!endsLine(end, followBreaks)) ++end;
    int lineThickness = 0;
    // Start value for the search below: columns look for the greatest right edge, the other modes
    // for the smallest top or left.
    int lineStart = (rows || !columns) ? INT_MAX : INT_MIN;
    for (size_t i = first; i <= end; ++i) {
      // A button placed without room still counts: the cursor spaced the lines by it too.
      if (slots[i].placed) lineThickness = std::max<int>(lineThickness, rows ? slots[i].size.cy : slots[i].size.cx);
      if (!slots[i].shown) continue;
      lineStart = rows ? std::min<int>(lineStart, slots[i].rect.top)
                       : (columns ? std::max<int>(lineStart, slots[i].rect.right) : std::min<int>(lineStart, slots[i].rect.left));
    }
    bool any = false;
    for (size_t i = first; i <= end; ++i) {
      Slot& slot = slots[i];
      // This also hides the slots that were not considered or not placed; they keep the rectangle
      // they had.
      slot.button->SetVisible(slot.shown);
      // A button left out (no room, or a separator at an end of what shows) keeps the place
      // it was measured at, hidden.
      if (!slot.placed) continue;
      if (!slot.shown) {
        if (floating) slot.rect.OffsetRect(2, 1);
        slot.button->SetRect(slot.rect);
        continue;
      }
      any = true;
      if (slot.button->IsSeparator()) {
        if (rows) {
          slot.rect.top = lineStart;
          slot.rect.bottom = lineStart + lineThickness;
        } else if (columns) {
          slot.rect.right = lineStart;
          slot.rect.left = lineStart - lineThickness;
        } else {
          slot.rect.left = lineStart;
          slot.rect.right = lineStart + lineThickness;
        }
      } else {
        const int own = rows ? slot.size.cy : slot.size.cx;
        const int base = rows ? slot.rect.top : slot.rect.left;
        // For columns lineStart is the right edge, so the thickness is subtracted to get the low
        // side that the centring counts from.
        const int lineBase = rows ? lineStart : (columns ? lineStart - lineThickness : lineStart);
        MoveAcross(slot.rect, rows, lineBase + (lineThickness - own) / 2 - base);
      }
      if (floating) slot.rect.OffsetRect(2, 1);
      slot.button->SetRect(slot.rect);
    }
    // A line with nothing shown is not counted, so it does not keep a docked bar from being
    // treated as having one line.
    if (any) ++lineCount;
    first = end + 1;
  }

  // A docked bar of one line centres it in the client area; otherwise separators span
  // their line's buttons.
  if (!floating && !panel && !rowFiller && lineCount == 1) {
    for (Slot& slot : slots) {
      if (!slot.shown) continue;
      CRect rect = slot.button->GetRect();
      // The offset brings the top to the centred position wherever the line pass left it: a button
      // 22 high in a client area 28 high gets top 3.
      if (rows) rect.OffsetRect(0, client.top + (client.Height() - rect.Height()) / 2 - rect.top);
      else rect.OffsetRect(client.left + (client.Width() - rect.Width()) / 2 - rect.left, 0);
      slot.button->SetRect(rect);
    }
  } else if (!panel) {
    for (size_t first = 0; first < slots.size();) {
      size_t end = first;
      while (!endsLine(end, true)) ++end;
      // The extent of the shown buttons other than separators. If the line has none, low stays
      // above high and its separators keep the span from the line pass.
      int low = INT_MAX, high = INT_MIN;
      for (size_t i = first; i <= end; ++i) {
        if (!slots[i].shown || slots[i].button->IsSeparator()) continue;
        const RECT& r = slots[i].button->GetRect();
        low = std::min<int>(low, horizontal ? r.top : r.left);
        high = std::max<int>(high, horizontal ? r.bottom : r.right);
      }
      if (low < high) {
        for (size_t i = first; i <= end; ++i) {
          if (!slots[i].shown || !slots[i].button->IsSeparator()) continue;
          CRect rect = slots[i].button->GetRect();
          if (horizontal) {
            rect.top = low;
            rect.bottom = high;
          } else {
            rect.left = low;
            rect.right = high;
          }
          slots[i].button->SetRect(rect);
        }
      }
      first = end + 1;
    }
  }

  if (!panel) {
    if (chevron != nullptr) {
      // Runs backwards because removing an entry moves the ones after it down by one.
      for (int i = chevron->GetHiddenCount() - 1; i >= 0; --i)
        if (chevron->GetHiddenAt(i)->GetStyle() & TBBS_HIDDEN) chevron->RemoveHiddenAt(i);
      // CmdUI's Enable returns early for the chevron, so its disabled state is settled here, after
      // entries hidden by style have left the list and no longer count.
      if (IsHosted()) {
        if (chevron->GetHiddenCount() == 0) chevron->ModifyStyle(TBBS_DISABLED, 0);
        else chevron->ModifyStyle(0, TBBS_DISABLED);
      }
    }
    // Catches what the cursor loop lets through: when the buttons before it are hidden by style, a
    // separator leads the bar without being at index 0. Clearing shown also keeps it out of the
    // offset step below.
    for (Slot& slot : slots) {
      if (!slot.shown) continue;
      if (!slot.button->IsSeparator()) break;
      slot.button->ModifyStyle(TBBS_HIDDEN, 0);
      slot.button->SetVisible(false);
      slot.shown = false;
    }
  }

  // The chevron's menu keeps the bar's groups; the theme's row offset.
  if (!floating) {
    if (chevron != nullptr && !rowFiller && !panel && chevron->GetHiddenCount() >= 2) {
      // Looks at neighbouring entries and inserts a separator if the bar has one between them:
      // entries at bar indexes 3 and 5 with a separator at 4 become three entries. One is enough
      // for a gap. Going from the end keeps the positions of pairs not yet visited unchanged.
      for (int k = chevron->GetHiddenCount() - 2; k >= 0; --k) {
        const int earlier = FindButtonIndex(chevron->GetHiddenAt(k));
        const int later = FindButtonIndex(chevron->GetHiddenAt(k + 1));
        if (earlier < 0 || later <= earlier + 1) continue;
        for (int s = earlier + 1; s < later; ++s) {
          if (m_buttons[s]->IsSeparator()) {
            chevron->InsertHiddenAt(k + 1, m_buttons[s]);
            break;
          }
        }
      }
    }
    SIZE offset = g_PaintManagerHolder->MeasureToolbarRowOffset(horizontal);
    if (panel) {
      if (horizontal) offset.cy += 2;
      else offset.cx += 2;
    }
    if (offset.cx != 0 || offset.cy != 0) {
      // Starts from the button's rectangle, not the slot's, because centring and separator fitting
      // above updated only the former.
      auto move = [&](CExtBarButton* button) {
        CRect rect = button->GetRect();
        rect.OffsetRect(offset.cx, offset.cy);
        button->SetRect(rect);
      };
      for (Slot& slot : slots)
        if (slot.shown && !(slot.button->GetStyle() & TBBS_HIDDEN)) move(slot.button);
      if (chevron != nullptr && chevron->IsVisible() && !(chevron->GetStyle() & TBBS_HIDDEN)) move(chevron);
    }
  }
  if (chevron != nullptr) chevron->PutFlag(CExtBarContentExpandButton::kFlagArranged, false);
  dc.SelectObject(oldFont);
  OnArrangeButtonsHook();
}

// ---- row backgrounds ----

bool CExtToolControlBar::CollectRowRects(RowRectsQuery_t* query, CDC* dc) {
  if (!g_PaintManagerHolder->IsToolbarGradientBackground(this) || m_hWnd == nullptr) return false;
  CRect client;
  GetClientRect(&client);
  const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  const int kind = GetLayoutModeIndex();
  // A row spans the full client width, starts with no height and grows to take in its buttons. The
  // first one therefore reaches up to the client top even if its buttons start lower.
  CRect row(client.left, client.top, client.right, client.top);
  auto emit = [&](int index) {
    if (query != nullptr) {
      query->m_rows.Add(row);
      query->m_rowEnds.Add(index);
    }
    if (dc != nullptr) g_PaintManagerHolder->DrawToolbarBackgroundPart(*dc, this, index, row);
  };
  const int count = GetButtonsCount();
  for (int i = 0; i < count; ++i) {
    CExtBarButton* button = m_buttons[i];
    // Only shown buttons give a row its extent; a row ends at its break wherever that lies.
    if (button->IsVisible() && IsButtonInLayout(i) && !button->IsSeparator()) {
      const RECT& r = button->GetRect();
      row.top = std::min<int>(row.top, r.top);
      row.bottom = std::max<int>(row.bottom, r.bottom);
    }
    // Breaks split horizontal bars only; a vertical bar yields a single piece. With the client top
    // at 0 and buttons reaching down to 24, a break at index 3 emits 0 to 24 with index 3, and the
    // next row starts at 25.
    if (horizontal && button->GetRowBreak(kind)) {
      if (!row.IsRectEmpty()) emit(i);
      const int next = row.bottom + 1;
      row = CRect(client.left, next, client.right, next);
    }
  }
  // The last row carries the button count as its index. It is emitted even if empty, so a
  // successful call yields at least one row.
  emit(count);
  return true;
}

// Appends to the caller's vectors without clearing them. The rectangles are in the bar's client
// coordinates, and rows and rowEnds grow in step.
bool CExtToolControlBar::PaintQueryRowPieces(HWND window, std::vector<RECT>& rows, std::vector<int>& rowEnds) {
  RowRectsQuery_t query;
  query.m_hWndAsking = window;
  query.m_pBar = this;
  if (!CollectRowRects(&query, nullptr)) return false;
  for (INT_PTR i = 0; i < query.m_rows.GetSize(); ++i) {
    rows.push_back(query.m_rows[i]);
    rowEnds.push_back(query.m_rowEnds[i]);
  }
  return !rows.empty();
}

void CExtToolControlBar::RowRectsQuery_t::Reset() {
  m_rows.RemoveAll();
  m_rowEnds.RemoveAll();
  m_pBar = nullptr;
  m_pFrame = nullptr;
  m_hWndAsking = nullptr;
}

// Climbs the parent chain to the nearest tool bar above the window and collects that bar's rows;
// the window itself does not count. Stops at the parent frame, or at a non-child window if no
// frame is known yet. Windows without a permanent MFC object are passed over.
bool CExtToolControlBar::RowRectsQuery_t::CollectForWindow(HWND window) {
  Reset();
  m_hWndAsking = window;
  for (HWND walk = window; walk != nullptr && ::IsWindow(walk); walk = ::GetParent(walk)) {
    if (m_pFrame != nullptr && walk == m_pFrame->GetSafeHwnd()) break;
    if (m_pFrame == nullptr && !(::GetWindowLongPtrW(walk, GWL_STYLE) & WS_CHILD)) break;
    CWnd* permanent = CWnd::FromHandlePermanent(walk);
    if (permanent == nullptr) continue;
    if (m_pFrame == nullptr) {
      CFrameWnd* frame = permanent->GetParentFrame();
      if (frame == nullptr) break;
      m_pFrame = frame;
    }
    auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, permanent);
    if (bar != nullptr && walk != window) {
      m_pBar = bar;
      return bar->CollectRowRects(this, nullptr);
    }
  }
  return false;
}

// Converts the rows in place from the bar's client coordinates to those of the asking window. It
// assumes they are still unmapped, so call either this or MapToWindowOf, once per collection.
void CExtToolControlBar::RowRectsQuery_t::MapToClientOf() {
  if (m_pBar == nullptr || m_hWndAsking == nullptr) return;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    RECT rect = m_rows[i];
    ::MapWindowPoints(m_pBar->GetSafeHwnd(), m_hWndAsking, reinterpret_cast<POINT*>(&rect), 2);
    m_rows[i] = rect;
  }
}

// Goes through screen coordinates to offsets from the window's outer corner, borders included: a
// row at screen x 110 in a window starting at 100 ends up at 10.
void CExtToolControlBar::RowRectsQuery_t::MapToWindowOf() {
  if (m_pBar == nullptr || m_hWndAsking == nullptr) return;
  RECT window{};
  ::GetWindowRect(m_hWndAsking, &window);
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    RECT rect = m_rows[i];
    ::MapWindowPoints(m_pBar->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    ::OffsetRect(&rect, -window.left, -window.top);
    m_rows[i] = rect;
  }
}

// The rows must already be in the DC's coordinates, so map them first. Rows outside the clip
// region are skipped.
void CExtToolControlBar::RowRectsQuery_t::PaintRows(CDC& dc) {
  if (m_pBar == nullptr) return;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const RECT rect = m_rows[i];
    if (dc.RectVisible(&rect)) g_PaintManagerHolder->DrawToolbarBackgroundPart(dc, m_pBar, m_rowEnds[i], rect);
  }
}
