// The filtered pop-up list window: its records, painting through the combo, keys over enabled
// items, the grip and edge zones, resizing, and choosing with the mouse.
#include "toolkit/controls/combo_filter_list.h"

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/combo_list_paint.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

// Shows a combo's matching items in a pop-up list that the user can resize at its right and bottom
// edges. WindowProc keeps a record beside each list item, and SetItemSource links it to the
// combo's own item, which supplies the enabled state and the cells to draw. Painting goes through
// LiveCombo, so the combo's window must still exist. A press may start a resize; a release that
// ends no resize picks an item and reports it to the combo. m_nResizeFlags and m_ptLast carry the
// drag between button, move and cancel messages.
CExtComboBoxFilterPopupListBox::CExtComboBoxFilterPopupListBox(CExtComboBoxBase* combo, HWND comboWnd)
    : m_hWndCombo(comboWnd),
      m_pCombo(combo),
      m_hCursorSizeWE(::LoadCursorW(nullptr, IDC_SIZEWE)),
      m_hCursorSizeNS(::LoadCursorW(nullptr, IDC_SIZENS)),
      m_hCursorSizeNWSE(::LoadCursorW(nullptr, IDC_SIZENWSE)) {}

CExtComboBoxFilterPopupListBox::~CExtComboBoxFilterPopupListBox() {
  DeleteRecords();
  for (HCURSOR cursor : {m_hCursorSizeWE, m_hCursorSizeNS, m_hCursorSizeNWSE})
    if (cursor != nullptr) ::DestroyCursor(cursor);
}

void CExtComboBoxFilterPopupListBox::DeleteRecords() {
  for (LB_ITEM* record : m_records) delete record;
  m_records.clear();
}

// The comparison matters when the combo already holds another list, which must not be forgotten in
// this one's place.
void CExtComboBoxFilterPopupListBox::PostNcDestroy() {
  // The list deletes itself now: its combo must forget it.
  if (m_pCombo != nullptr && m_pCombo->GetFilterList() == this) m_pCombo->OnFilterListDestroyed(this);
  CListBox::PostNcDestroy();
}

// The window handle is tested before the pointer is given out, so callers don't touch a combo
// whose window is gone.
CExtComboBoxBase* CExtComboBoxFilterPopupListBox::LiveCombo() const {
  return m_pCombo != nullptr && m_hWndCombo != nullptr && ::IsWindow(m_hWndCombo) ? m_pCombo : nullptr;
}

CExtComboBoxBase::LB_ITEM* CExtComboBoxFilterPopupListBox::GetItemSource(int index) const {
  return index >= 0 && index < GetRecordCount() ? m_records[static_cast<size_t>(index)]->m_pSource : nullptr;
}

void CExtComboBoxFilterPopupListBox::SetItemSource(int index, CExtComboBoxBase::LB_ITEM* source) {
  if (index >= 0 && index < GetRecordCount()) m_records[static_cast<size_t>(index)]->m_pSource = source;
}

// An item with no source counts as enabled, while an index outside the records, such as -1 for no
// selection, does not.
bool CExtComboBoxFilterPopupListBox::IsItemEnabledHere(int index) const {
  if (index < 0 || index >= GetRecordCount()) return false;
  const CExtComboBoxBase::LB_ITEM* source = GetItemSource(index);
  return source == nullptr || source->IsEnabled();
}

// Works in screen coordinates over the whole window, so the strip below the client area counts as
// well. The corner is tested first because both edges run through it. In a window 200 by 150 at
// the origin with scroll metrics of 17, point 190,140 lies past 183,133 and gives HTBOTTOMRIGHT.
// Zero means outside, or no live combo.
int CExtComboBoxFilterPopupListBox::HitTestFilterList(CPoint client) const {
  if (m_hWnd == nullptr || LiveCombo() == nullptr) return 0;
  POINT pt = client;
  ::ClientToScreen(m_hWnd, &pt);
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  if (!::PtInRect(&window, pt)) return 0;
  const RECT corner{window.right - ::GetSystemMetrics(SM_CXVSCROLL), window.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
                    window.right, window.bottom};
  if (::PtInRect(&corner, pt)) return HTBOTTOMRIGHT;
  if (pt.y >= window.bottom - ::GetSystemMetrics(SM_CYEDGE)) return HTBOTTOM;
  if (pt.x >= window.right - ::GetSystemMetrics(SM_CXEDGE)) return HTRIGHT;
  return HTCLIENT;
}

void CExtComboBoxFilterPopupListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CExtComboBoxBase* combo = LiveCombo();
  if (dis == nullptr || combo == nullptr || (combo->GetStyle() & (CBS_HASSTRINGS | 0x40)) == 0) return;
  const int index = static_cast<int>(dis->itemID);
  if (index < 0 || index >= GetCount() || index >= GetRecordCount()) return;
  const CExtComboBoxBase::LB_ITEM* source = GetItemSource(index);
  if (source == nullptr) return;
  if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    RECT back = dis->rcItem;
    // WM_ERASEBKGND paints nothing here, so the last item also fills the space under it: ending at
    // 60 in a client 100 high, it paints down to 100.
    if (index == GetCount() - 1) {
      RECT client{};
      GetClientRect(&client);
      back.bottom = client.bottom;
    }
    CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
    CBrush brush(pm != nullptr ? pm->LookupColor(COLOR_WINDOW, combo, 0) : ::GetSysColor(COLOR_WINDOW));
    ::FillRect(dis->hDC, &back, static_cast<HBRUSH>(brush.GetSafeHandle()));
  }
  combo->DrawItemCells(*CDC::FromHandle(dis->hDC), dis->rcItem, combo->GetItemMargins(index), dis->itemState, source);
}

void CExtComboBoxFilterPopupListBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (CExtComboBoxBase* combo = LiveCombo()) combo->MeasureItemCells(mis);
}

void CExtComboBoxFilterPopupListBox::PaintItems() {
  const auto drawItems = [this](CExtComboBoxBase&, CDC& target, const RECT& client) {
    const int count = GetCount();
    const int current = GetCurSel();
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(m_hWnd));
    for (int i = GetTopIndex(); i >= 0 && i < count; ++i) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_LISTBOX;
      dis.CtlID = id;
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.hwndItem = m_hWnd;
      dis.hDC = target.GetSafeHdc();
      GetItemRect(i, &dis.rcItem);
      if (dis.rcItem.top > client.bottom) break;
      if (GetSel(i) > 0) dis.itemState |= ODS_SELECTED;
      if (i == current) dis.itemState |= ODS_FOCUS;
      // Sent to the list itself: MFC reflects the message to the window in hwndItem, which leads
      // to DrawItem.
      SendMessage(WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
    }
  };
  extcontrols::PaintComboListItems(*this, LiveCombo(), drawItems);
}

bool CExtComboBoxFilterPopupListBox::HandleKey(UINT key) {
  const int count = GetCount();
  const int current = GetCurSel();
  auto first = [&](int from, int to, int step) {
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
      if (IsItemEnabledHere(i)) return i;
    return -1;
  };
  int target = -1;
  switch (key) {
    case VK_PRIOR: case VK_HOME: target = first(0, count - 1, 1); break;
    case VK_NEXT: case VK_END: target = first(count - 1, 0, -1); break;
    // From index 0, Up starts the search at -1 and the loop doesn't run, so no target is found.
    // The same holds for Down from the last item.
    case VK_UP: case VK_LEFT: target = current < 0 ? first(count - 1, 0, -1) : first(current - 1, 0, -1); break;
    case VK_DOWN: case VK_RIGHT: target = current < 0 ? first(0, count - 1, 1) : first(current + 1, count - 1, 1); break;
    default: return false;
  }
  // Without a target the selection stays, yet the key still counts as handled, so the list box
  // can't move onto a disabled item by itself.
  if (target >= 0) SetCurSel(target);
  return true;
}

void CExtComboBoxFilterPopupListBox::CancelResize() {
  // Releasing the capture sends WM_CAPTURECHANGED, whose handler comes back here through
  // WM_CANCELMODE. That nested call finds the capture gone and doesn't release it again.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_nResizeFlags = 0;
  m_ptLast = POINT{0, 0};
  Invalidate();
  UpdateWindow();
}

bool CExtComboBoxFilterPopupListBox::OnFilterListButton(int x, int y, bool down, int button) {
  if (button != 0) return false;
  const bool resizing = m_nResizeFlags != 0;
  if (!down && !resizing) {
    // A release that ends no resize chooses the enabled item under it.
    if (GetCount() <= 0) return true;
    BOOL outside = TRUE;
    const int index = ItemFromPoint(CPoint(x, y), outside);
    if (!outside && IsItemEnabledHere(index)) {
      SetCurSel(index);
      if (CExtComboBoxBase* combo = LiveCombo()) combo->AcceptFilterSelection();
    }
    return true;
  }
  const int zone = HitTestFilterList(CPoint(x, y));
  // The drag state is cleared for a new press as well as for the release that ends a drag. A press
  // on an item does no more than count as handled; the choice waits for the release.
  m_nResizeFlags = 0;
  m_ptLast = POINT{0, 0};
  if (!down) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return zone == HTCLIENT;
  }
  switch (zone) {
    case HTBOTTOMRIGHT: m_nResizeFlags = kResizeWidth | kResizeHeight; break;
    case HTRIGHT: m_nResizeFlags = kResizeWidth; break;
    case HTBOTTOM: m_nResizeFlags = kResizeHeight; break;
    default: return zone == HTCLIENT;
  }
  m_ptLast = POINT{x, y};
  // With the capture, the list still gets the moves and the release once the cursor is outside it.
  SetCapture();
  return true;
}

bool CExtComboBoxFilterPopupListBox::OnFilterListMouseMove(CPoint point) {
  if (CExtPopupMenuWnd::AnyMenuTracked()) return false;
  if (!CExtPopupMenuWnd::CanHotTrackFor(m_hWnd, ::GetActiveWindow(), true, true, true)) return false;
  CExtComboBoxBase* combo = LiveCombo();
  if (m_nResizeFlags != 0) {
    if (combo == nullptr || (point.x == m_ptLast.x && point.y == m_ptLast.y)) return true;
    RECT window{};
    GetWindowRect(&window);
    const RECT before = window;
    const CSize minSize = combo->GetFilterListMinSize(), maxSize = combo->GetFilterListMaxSize();
    // Limits are compared with the cursor's client position, and a negative maximum means none.
    // With a minimum of 50 and a last point of 200, moving to 230 widens the window by 30, while
    // moving to 40 changes nothing.
    if ((m_nResizeFlags & kResizeWidth) && point.x > minSize.cx && (point.x < maxSize.cx || maxSize.cx < 0)) {
      window.right += point.x - m_ptLast.x;
      // The last point advances separately for width and height, so an axis held at its limit
      // resumes from its last accepted position.
      m_ptLast.x = point.x;
    }
    if ((m_nResizeFlags & kResizeHeight) && point.y > minSize.cy && (point.y < maxSize.cy || maxSize.cy < 0)) {
      window.bottom += point.y - m_ptLast.y;
      m_ptLast.y = point.y;
    }
    if (!::EqualRect(&before, &window)) {
      SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top, 0x616);
      Invalidate(FALSE);
      UpdateWindow();
    }
    return true;
  }
  if (HitTestFilterList(point) != HTCLIENT) return true;
  // A repeated move at the same point is ignored, so a cursor at rest doesn't undo a selection
  // made by key.
  if (point.x == m_ptLast.x && point.y == m_ptLast.y) return true;
  m_ptLast = point;
  const int count = GetCount();
  if (count <= 0) return true;
  BOOL outside = FALSE;
  int index = ItemFromPoint(point, outside);
  if (outside) {
    const int top = GetTopIndex();
    if (index <= top) {
      if (top > 0) index -= 1;
    } else if (index >= count - 2) {
      index += 1;
    }
  }
  // This moves the highlight in the list; the combo learns of the choice on release.
  if (index != GetCurSel()) {
    SetRedraw(FALSE);
    SetCurSel(index);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, 0x705);
  }
  return true;
}

LRESULT CExtComboBoxFilterPopupListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case 0x196: {  // LB_ADDFILE
      // The control acts first because its answer gives the index, and a failed insert must leave
      // the records alone. The index is held to the record count so that the insert stays in
      // range.
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      if (r >= 0) {
        const size_t at = static_cast<size_t>(r) > m_records.size() ? m_records.size() : static_cast<size_t>(r);
        m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(at), new LB_ITEM);
      }
      return r;
    }
    case LB_DELETESTRING: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      // A record goes only after the control has dropped its item; otherwise the two would fall
      // out of step.
      if (r != LB_ERR && wParam < m_records.size()) {
        delete m_records[wParam];
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(wParam));
      }
      return r;
    }
    case LB_RESETCONTENT: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      DeleteRecords();
      return r;
    }
    case WM_PAINT: PaintItems(); return 1;
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN:
      if (HandleKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_NCHITTEST: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ScreenToClient(m_hWnd, &pt);
      // The edges and grip lie partly outside the client area. Reporting them as client makes
      // their clicks arrive as plain button messages, which can start a resize.
      if (HitTestFilterList(CPoint(pt.x, pt.y)) != HTCLIENT) return HTCLIENT;
      break;
    }
    case WM_SETCURSOR: {
      POINT pt{};
      ::GetCursorPos(&pt);
      ::ScreenToClient(m_hWnd, &pt);
      const int zone = HitTestFilterList(CPoint(pt.x, pt.y));
      HCURSOR cursor = zone == HTBOTTOMRIGHT ? m_hCursorSizeNWSE : zone == HTRIGHT ? m_hCursorSizeWE
                       : zone == HTBOTTOM    ? m_hCursorSizeNS    : nullptr;
      if (cursor != nullptr) {
        ::SetCursor(cursor);
        return TRUE;
      }
      break;
    }
    case WM_NCCALCSIZE:
      // Both forms of lParam begin with the window rectangle, so the cast holds for either.
      // Shortening it before the default handling leaves room under the client area for the grip.
      if (lParam != 0) reinterpret_cast<RECT*>(lParam)->bottom -= kGripStrip;
      break;
    case WM_NCPAINT: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      RECT window{}, client{};
      GetWindowRect(&window);
      GetClientRect(&client);
      ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
      if (::EqualRect(&window, &client)) return r;
      // From here both rectangles are moved so that the window's corner is 0,0, as the window DC
      // expects.
      const DWORD style = GetStyle();
      ::OffsetRect(&client, -window.left, -window.top);
      ::OffsetRect(&window, -window.left, -window.top);
      // The bars are excluded one by one: the square between them is filled with the frame.
      const int barRight = client.right + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
      const int barBottom = client.bottom + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
      CWindowDC dc(this);
      ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, barRight, client.bottom);
      ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, barBottom);
      CExtComboBoxBase* combo = LiveCombo();
      CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
      const COLORREF back = combo != nullptr && pm != nullptr ? pm->LookupColor(COLOR_WINDOW, combo, 0)
                                                              : ::GetSysColor(COLOR_WINDOW);
      // The outermost pixel is left out, so the border drawn by the default handler stays.
      RECT inner = window;
      ::InflateRect(&inner, -1, -1);
      dc.FillSolidRect(&inner, back);
      if (pm != nullptr) pm->DrawResizeGrip(dc, window, this, 0);
      return r;
    }
    case WM_MOUSEACTIVATE:
      // Unless this style bit is set, a click doesn't activate the list, and the focus can stay in
      // the combo.
      if ((GetStyle() & 0x10000) == 0) return MA_NOACTIVATE;
      break;
    case WM_CANCELMODE: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      CancelResize();
      return r;
    }
    case WM_CAPTURECHANGED: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      // Losing the capture ends a resize; the test skips a message that arrives while the list
      // itself holds it.
      if (::GetCapture() != m_hWnd) SendMessage(WM_CANCELMODE);
      return r;
    }
    case WM_ACTIVATEAPP: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      if (!wParam) SendMessage(WM_CANCELMODE);
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (OnFilterListButton(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true, 0)) return 0;
      break;
    case WM_LBUTTONUP:
      if (OnFilterListButton(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), false, 0)) return 0;
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP: {
      // Non-client messages carry screen coordinates, unlike the client ones above, so they are
      // converted first.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ScreenToClient(m_hWnd, &pt);
      if (OnFilterListButton(pt.x, pt.y, message != WM_NCLBUTTONUP, 0)) return 0;
      break;
    }
    case WM_MOUSEMOVE:
      if (OnFilterListMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) return 0;
      break;
    default: break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
