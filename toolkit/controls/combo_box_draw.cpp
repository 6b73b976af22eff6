// The combo box's owner drawing: items of cells in columns, plain text for items without a
// record, measuring, and the ascending order of a sorted owner-drawn combo.
#include "toolkit/controls/combo_box.h"

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/richcontent/rich_draw_text.h"

namespace {

// Draws and measures combo items: those with a record cell by cell, the others as one line of
// text. DrawItem paints the background and then either passes the record to DrawItemCells or draws
// the plain text itself. MeasureItem sets a default size and leaves valid items to
// MeasureItemCells. Colours come from the current paint manager, or from the system when there is
// none. The device context belongs to the caller, so the font, colours and modes changed while
// drawing are put back. CompareItem stands apart and looks at nothing but the item data.
COLORREF ThemeColor(int id, CObject* source) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  return pm != nullptr ? pm->LookupColor(id, source, 0) : ::GetSysColor(id);
}

// Null is possible when there is neither a font nor a paint manager; selecting it then leaves the
// context's current font in place. The returned handle is borrowed and must not be deleted.
HFONT FallbackFont(HFONT font) {
  if (font != nullptr) return font;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  return pm != nullptr ? static_cast<HFONT>(pm->m_FontNormal.GetSafeHandle()) : nullptr;
}

UINT TextFlags(const CString& text, UINT base) { return text.Find(L'\t') >= 0 ? base | DT_EXPANDTABS : base; }

// DrawFocusRect works by XOR, so a second call on the same rectangle erases it. Fixed white and
// black keep the pattern from depending on colours left in the context.
void DrawFocus(HDC dc, const RECT& rect) {
  const COLORREF text = ::SetTextColor(dc, RGB(255, 255, 255));
  const COLORREF back = ::SetBkColor(dc, RGB(0, 0, 0));
  ::DrawFocusRect(dc, &rect);
  ::SetTextColor(dc, text);
  ::SetBkColor(dc, back);
}

}  // namespace

void CExtComboBoxBase::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis == nullptr || m_hWnd == nullptr || !ItemsDrawnByUs()) return;
  const int item = static_cast<int>(dis->itemID);
  // The system passes -1 when there is no item to draw, as in an empty combo, and the cast makes
  // that fail the range test.
  if (item < 0 || item >= GetCount()) return;
  HDC dc = dis->hDC;
  if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    RECT back = dis->rcItem;
    // The last item's background reaches down to the combo's own client bottom when that is lower:
    // an item ending at 16 in a client 20 high is filled to 20.
    if (item == GetCount() - 1) {
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      if (client.bottom > back.bottom) back.bottom = client.bottom;
    }
    COLORREF color = static_cast<COLORREF>(-1);
    // The stored background applies to the selection field alone. Items in the list, and a field
    // with no stored colour, take the theme's window colour, or the button face when the combo is
    // disabled.
    if ((dis->itemState & ODS_COMBOBOXEDIT) && m_clrBackground != static_cast<COLORREF>(-1)) color = m_clrBackground;
    if (color == static_cast<COLORREF>(-1)) color = ThemeColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE, this);
    CBrush brush(color);
    ::FillRect(dc, &back, static_cast<HBRUSH>(brush.GetSafeHandle()));
  }
  if (const LB_ITEM* record = GetItemRecord(item)) {
    CDC* target = CDC::FromHandle(dc);
    DrawItemCells(*target, dis->rcItem, GetItemMargins(item), dis->itemState, record);
    return;
  }
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  if (selected) {
    CBrush brush(ThemeColor(COLOR_HIGHLIGHT, this));
    ::FillRect(dc, &dis->rcItem, static_cast<HBRUSH>(brush.GetSafeHandle()));
  }
  CString text;
  GetLBText(item, text);
  if (!text.IsEmpty()) {
    const COLORREF old = ::SetTextColor(dc, ThemeColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT, this));
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc, FallbackFont(GetItemFont()));
    RECT rc = dis->rcItem;
    ::InflateRect(&rc, -2, 0);
    DrawRichTextAutoSz(dc, text, &rc, TextFlags(text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX), 0, nullptr, nullptr, 0,
                       0, 0, nullptr, nullptr);
    ::SelectObject(dc, oldFont);
    ::SetBkMode(dc, mode);
    ::SetTextColor(dc, old);
  }
  if (selected) DrawFocus(dc, dis->rcItem);
}

void CExtComboBoxBase::DrawItemCells(CDC& dc, const RECT& rect, CSize margins, UINT state, const LB_ITEM* item) {
  if (item == nullptr || m_hWnd == nullptr || !ItemsDrawnByUs()) return;
  HDC hdc = dc.GetSafeHdc();
  // A closed, disabled combo draws its item as disabled whatever the record says; otherwise the
  // record's own flag decides.
  const bool enabled = (GetDroppedState() || IsWindowEnabled()) ? item->IsEnabled() : false;
  const bool selected = (state & ODS_SELECTED) != 0;
  // A disabled item gets neither highlight nor focus rectangle, even when it is selected.
  const bool highlighted = selected && enabled;
  if (highlighted) {
    CBrush brush(ThemeColor(COLOR_HIGHLIGHT, this));
    ::FillRect(hdc, &rect, static_cast<HBRUSH>(brush.GetSafeHandle()));
  }
  const int mode = ::SetBkMode(hdc, TRANSPARENT);
  RECT area = rect;
  ::InflateRect(&area, -margins.cx, -margins.cy);
  HGDIOBJ oldFont = ::SelectObject(hdc, FallbackFont(GetItemFont()));
  const int cells = item->GetCellCount();
  for (int i = 0; i < cells; ++i) {
    const int w = GetColumnWidth(i);
    // A skipped column does not advance area.left, so the next cell takes its place.
    if (w <= 0) continue;
    const LB_ITEM::CELL* cell = item->GetCell(i);
    COLORREF back = static_cast<COLORREF>(-1);
    if ((state & ODS_COMBOBOXEDIT) && m_clrBackground != static_cast<COLORREF>(-1)) back = m_clrBackground;
    else back = cell->m_clrBack;
    if (back != static_cast<COLORREF>(-1) && !highlighted) {
      // The fill runs to the right edge of the item, not just across its column. Each later
      // coloured cell paints over the rest, and a cell without a colour shows the one before it.
      RECT fill{area.left, area.top, rect.right, area.bottom};
      CBrush brush(back);
      ::FillRect(hdc, &fill, static_cast<HBRUSH>(brush.GetSafeHandle()));
    }
    if (!cell->m_strText.IsEmpty()) {
      COLORREF color;
      // A cell's own colour gives way once the item is selected. The combo's stored text colour
      // comes next, even on a highlight, and the theme is the last resort.
      if (!selected && cell->m_clrText != static_cast<COLORREF>(-1)) color = cell->m_clrText;
      else if (m_clrText != static_cast<COLORREF>(-1)) color = m_clrText;
      else color = ThemeColor(highlighted ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT, this);
      // The last cell takes all the remaining width. In an item from 0 to 200 with a margin of 2
      // and a first column of 60, the cells span 2 to 62 and 62 to 198.
      RECT cellRect{area.left, area.top, i == cells - 1 ? area.right : area.left + w, area.bottom};
      const COLORREF old = ::SetTextColor(hdc, color);
      DrawRichTextAutoSz(hdc, cell->m_strText, &cellRect,
                         TextFlags(cell->m_strText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX) | DT_END_ELLIPSIS, 0,
                         nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      ::SetTextColor(hdc, old);
    }
    area.left += w;
  }
  ::SelectObject(hdc, oldFont);
  ::SetBkMode(hdc, mode);
  if (highlighted) DrawFocus(hdc, rect);
}

void CExtComboBoxBase::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (mis == nullptr || m_hWnd == nullptr || !ItemsDrawnByUs()) return;
  mis->itemWidth = 16;
  mis->itemHeight = 16;
  // The selection field is measured with the id -1, which fails this test and keeps the 16 by 16
  // default.
  if (static_cast<int>(mis->itemID) >= 0 && static_cast<int>(mis->itemID) < GetCount()) MeasureItemCells(mis);
}

void CExtComboBoxBase::MeasureItemCells(LPMEASUREITEMSTRUCT mis) {
  if (mis == nullptr || m_hWnd == nullptr || !ItemsDrawnByUs()) return;
  mis->itemWidth = 16;
  mis->itemHeight = 16;
  const int index = static_cast<int>(mis->itemID);
  if (index < 0 || index >= GetCount()) return;
  HFONT font = FallbackFont(GetItemFont());
  // Measuring supplies no device context, so the screen's is borrowed and released on leaving the
  // function.
  CWindowDC screen(nullptr);
  int width = 0, height = 0;
  if (const LB_ITEM* item = GetItemRecord(index)) {
    const int cellMargin = GetCellMargins().cx;
    for (const LB_ITEM::CELL* cell : item->m_cells) {
      if (cell->m_strText.IsEmpty()) continue;
      const RECT r = CExtPaintManager::MeasureTextRect(
          screen, font, cell->m_strText, TextFlags(cell->m_strText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX), 0);
      // Widths come from the texts, not from the stored column widths. With default margins, texts
      // 40 and 30 wide give 44 + 34 + 4 = 82. The tallest text sets the height, but never below
      // 16.
      width += (r.right - r.left) + cellMargin;
      if (r.bottom - r.top > height) height = r.bottom - r.top;
    }
  } else {
    CString text;
    GetLBText(index, text);
    if (text.IsEmpty()) return;
    const RECT r = CExtPaintManager::MeasureTextRect(screen, font, text, DT_SINGLELINE | DT_NOPREFIX, 0);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  const CSize margins = GetItemMargins(index);
  mis->itemWidth = static_cast<UINT>(width + 2 * margins.cx);
  mis->itemHeight = static_cast<UINT>((height > 16 ? height : 16) + 2 * margins.cy);
}

int CExtComboBoxBase::CompareItem(LPCOMPAREITEMSTRUCT cis) {
  if (cis == nullptr) return 0;
  // The item data must be zero or point to a terminated string. Zero is read as an empty string,
  // so such an item sorts before those with text.
  auto text = [](ULONG_PTR data) { return data != 0 ? reinterpret_cast<LPCWSTR>(data) : L""; };
  // The item being inserted comes with the id -1, so ids are not refused: only its data is
  // compared, the first item against the second, and a sorted owner-drawn combo ascends.
  return ::lstrcmpW(text(cis->itemData1), text(cis->itemData2));
}
