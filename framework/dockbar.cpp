/*
 * Arranges control bars in rows along one side of a frame or inside a floating frame. The shared
 * state is m_arrBars, a flat list in which a null ends a row and a placeholder, a bar's control id
 * stored as a pointer, remembers where a bar used to be: null, A, B, null, C, null is two rows.
 * DockControlBar and ReDockControlBar put bars in, RemoveControlBar takes them out, and all three
 * ask the frame for a delayed layout. OnSizeParent later supplies the room, and CalcFixedLayout
 * turns the list into window positions.
 */
#include "framework/dockbar.h"

#include <algorithm>

#include "framework/auxdata.h"
#include "framework/barlayout.h"
#include "framework/dockcontext.h"
#include "framework/frame.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, &CDockBar::OnSizeParent)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {
  // The list starts with a null at index 0 that stays there. Bars and placeholders therefore sit
  // at 1 or above, which is why the code tests positions with "> 0".
  m_arrBars.Add(nullptr);
  m_bAutoDelete = TRUE;
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar() {
  for (int i = 0; i < m_arrBars.GetSize(); ++i) {
    if (CControlBar* bar = GetDockedControlBar(i)) {
      if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
    }
  }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The CBRS_ bits stay in m_dwStyle and only the rest goes to the window. The window starts
  // empty, as the layout gives it its size.
  m_dwStyle = dwStyle & CBRS_ALL;
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
  return CWnd::Create(cls, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CDockBar::GetDockedCount() const {
  int count = 0;
  for (int i = 0; i < m_arrBars.GetSize(); ++i)
    if (GetDockedControlBar(i) != nullptr) ++count;
  return count;
}

int CDockBar::GetDockedVisibleCount() const {
  int count = 0;
  for (int i = 0; i < m_arrBars.GetSize(); ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (bar != nullptr && bar->IsVisible()) ++count;
  }
  return count;
}

// Gives null for a row break and for a placeholder alike; code that must tell them apart looks at
// m_arrBars itself.
CControlBar* CDockBar::GetDockedControlBar(int nPos) const {
  void* entry = m_arrBars.GetAt(nPos);
  if (entry == nullptr || IsPlaceHolder(entry)) return nullptr;
  return static_cast<CControlBar*>(entry);
}

// Compares raw entries, so a control id cast to a pointer finds that bar's placeholder.
// nPosExclude skips one slot, for the moment when a bar is in the list twice.
int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const {
  for (int i = 0; i < m_arrBars.GetSize(); ++i)
    if (i != nPosExclude && m_arrBars[i] == pBar) return i;
  return -1;
}

// Keeps two row breaks from standing side by side. Removing A from null, A, null, B, null leaves
// two nulls in front, and the second goes: null, B, null.
void CDockBar::RemoveAt(int nPos) {
  m_arrBars.RemoveAt(nPos);
  // Two row breaks in a row: the row is empty now.
  if (nPos > 0 && nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == nullptr && m_arrBars[nPos] == nullptr)
    m_arrBars.RemoveAt(nPos);
}

// Finds the slot for a bar dropped at rect, in client coordinates, and returns its index. The
// rows' thicknesses are added up until one covers the middle of the bar. With two rows 26 thick, a
// middle at 30 passes the first (0 to 25) and falls into the second (26 to 51). Rows without a
// visible bar count as 0 and are passed over.
int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid) {
  const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  const int midAcross = horz ? ptMid.y : ptMid.x;
  const int startAlong = horz ? rect.left : rect.top;
  int across = 0;
  int rowStart = 1;
  for (int i = 1; i < m_arrBars.GetSize(); ++i) {
    if (m_arrBars[i] != nullptr) continue;
    // Row [rowStart, i): its thickness from its visible bars.
    int thickness = 0;
    for (int j = rowStart; j < i; ++j) {
      CControlBar* bar = GetDockedControlBar(j);
      // When a bar moves within this dock bar its old entry is still listed; it must not count
      // towards the row.
      if (bar == nullptr || bar == pBar || !bar->IsVisible()) continue;
      CRect r;
      bar->GetWindowRect(&r);
      thickness = std::max(thickness, static_cast<int>(horz ? r.Height() : r.Width()));
    }
    if (thickness > 0) {
      // Only the first visible row can get here, with a middle above or left of it: a later row is
      // reached only when midAcross is at least across.
      if (midAcross < across) {
        // Before this row: a row of its own.
        m_arrBars.InsertAt(rowStart, static_cast<void*>(nullptr));
        // Inserted at the same index after the null, so the bar stands in front of its own row
        // break.
        m_arrBars.InsertAt(rowStart, pBar);
        return rowStart;
      }
      if (midAcross < across + thickness) {
        int pos = rowStart;
        for (; pos < i; ++pos) {
          CControlBar* bar = GetDockedControlBar(pos);
          if (bar == nullptr || bar == pBar || !bar->IsVisible()) continue;
          CRect r;
          bar->GetWindowRect(&r);
          ScreenToClient(&r);
          // The bar goes in front of the first visible one that starts further along; if there is
          // none, pos ends at i, just before the row break.
          if ((horz ? r.left : r.top) > startAlong) break;
        }
        m_arrBars.InsertAt(pos, pBar);
        return pos;
      }
      across += thickness;
    }
    rowStart = i + 1;
  }
  // After every row: a new last row.
  m_arrBars.Add(pBar);
  m_arrBars.Add(nullptr);
  // From null, A, null the list grows to five entries and the new bar is at 3.
  return static_cast<int>(m_arrBars.GetSize()) - 2;
}

// m_rectLayout is filled while OnSizeParent runs; when it is empty, the parent's client area
// serves as the room.
CSize LayoutRoom(const CRect& layoutRect, const CWnd* parent) {
  if (!layoutRect.IsRectEmpty()) return layoutRect.Size();
  CRect client;
  if (parent != nullptr) parent->GetClientRect(&client);
  return client.Size();
}

// Matches the styles of both sides before the list changes. The result tells the caller that the
// bar was hidden here and has to be shown again at the end.
bool PrepareBarForDock(CDockBar* dock, CControlBar* bar) {
  // The bar takes this side's alignment and borders.
  DWORD& style = dock->m_dwStyle;
  if (dock->m_bFloating && (bar->m_dwDockStyle & CBRS_FLOAT_MULTI)) style |= CBRS_FLOAT_MULTI;
  // The dock bar takes over the sizing bits of the bar docked last.
  style = (style & ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC)) | (bar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC));
  if (style & CBRS_FLOAT_MULTI) {
    CString text;
    bar->GetWindowText(text);
    dock->SetWindowText(text);
  }
  bar->m_dwStyle &= ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
  bar->m_dwStyle |= (style & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY | (dock->m_bFloating ? CBRS_FLOATING : 0);

  // A visible bar moving between dock bars is hidden on the way.
  const bool hideOnTheWay = bar->m_pDockBar != dock && (bar->GetStyle() & WS_VISIBLE) != 0;
  if (hideOnTheWay)
    bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  return hideOnTheWay;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
  CRect rectBar;
  pBar->GetWindowRect(&rectBar);
  // Already here and no other place asked for: list and layout stay untouched.
  if (pBar->m_pDockBar == this && (lpRect == nullptr || rectBar == *lpRect)) return;

  const bool hideOnTheWay = PrepareBarForDock(this, pBar);

  int nPos;
  if (lpRect != nullptr) {
    CRect rect(*lpRect);
    ScreenToClient(&rect);
    // Insert runs before the old entry is removed, so the bar may now be listed twice; nPos marks
    // the new entry.
    nPos = Insert(pBar, rect, rect.CenterPoint());
    if (pBar->GetParent() != this) pBar->SetParent(this);
    pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  } else {
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    nPos = static_cast<int>(m_arrBars.GetSize()) - 2;
    if (pBar->GetParent() != this) pBar->SetParent(this);
    pBar->SetWindowPos(nullptr, -afxData.cxBorder2, -afxData.cyBorder2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }

  CDockBar* old = pBar->m_pDockBar;
  // Parent and owner change before the old dock bar lets go. That call may destroy an emptied
  // floating frame, and a bar that was still its child would be destroyed with it.
  pBar->m_pDockBar = this;
  if (old == this) {
    // Excluding nPos removes the old entry, not the new one; -1 leaves placeholders alone.
    RemoveControlBar(pBar, nPos, -1);
    nPos = FindBar(pBar);
  } else if (old != nullptr) {
    // A bar that leaves the frame's edge for a floating frame keeps its place.
    old->RemoveControlBar(pBar, -1, (m_bFloating && !old->m_bFloating) ? 1 : 0);
  }
  // Docked at a frame's edge, the bar has a real place again, so a remembered one in this list is
  // dropped.
  if (!m_bFloating) RemovePlaceHolder(pBar);
  if (hideOnTheWay)
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);

  if (CFrameWnd* frame = GetDockingFrame()) frame->DelayRecalcLayout();
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (pBar == nullptr) return;
  // Only a call without a rectangle looks for the placeholder; with one, or when none is found,
  // the bar is docked in the ordinary way.
  const int place = lpRect == nullptr ? FindBar(reinterpret_cast<CControlBar*>(static_cast<UINT_PTR>(pBar->GetDlgCtrlID()))) : -1;
  if (place <= 0) {
    DockControlBar(pBar, lpRect);
    return;
  }
  // Back into its remembered place.
  pBar->m_dwStyle &= ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
  pBar->m_dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
  // The bar overwrites its placeholder, so its row and its order among the neighbours are as
  // before.
  m_arrBars[place] = pBar;
  const bool visible = (pBar->GetStyle() & WS_VISIBLE) != 0;
  if (visible)
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  if (pBar->GetParent() != this) pBar->SetParent(this);
  CDockBar* old = pBar->m_pDockBar;
  pBar->m_pDockBar = this;
  if (old != nullptr && old != this) old->RemoveControlBar(pBar, -1, 0);
  if (visible)
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (CFrameWnd* frame = GetDockingFrame()) frame->DelayRecalcLayout();
}

// Returns FALSE when the bar is not listed. nAddPlaceHolder 1 leaves the control id in the bar's
// slot, 0 removes the bar together with any placeholder of it, and -1 removes the bar only.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder) {
  const int nPos = FindBar(pBar, nPosExclude);
  if (nPos <= 0) return FALSE;
  if (nAddPlaceHolder == 1) {
    auto* id = reinterpret_cast<CControlBar*>(static_cast<UINT_PTR>(pBar->GetDlgCtrlID()));
    // One placeholder per bar: if its id is already remembered elsewhere in the list, that place
    // stays and this slot goes.
    if (FindBar(id) > 0) RemoveAt(nPos);
    else m_arrBars[nPos] = id;
  } else {
    RemoveAt(nPos);
    if (nAddPlaceHolder != -1) RemovePlaceHolder(pBar);
  }
  // A bar without a dock context leaves the list only; no frame is laid out, hidden or destroyed
  // for it.
  if (pBar->m_pDockContext == nullptr) return TRUE;

  if (m_bFloating) {
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && GetDockedVisibleCount() == 0) {
      // The floating frame goes with its last bar (this object with it).
      if (GetDockedCount() == 0) frame->DestroyWindow();
      else frame->ShowWindow(SW_HIDE);
      // After DestroyWindow this object may be gone, so nothing here may touch a member any more.
      // A frame that still holds hidden bars is only hidden.
      return TRUE;
    }
    if (frame != nullptr) frame->DelayRecalcLayout();
  } else if (CFrameWnd* frame = GetDockingFrame()) {
    frame->DelayRecalcLayout();
  }
  return TRUE;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar) {
  if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
  const int nPos = FindBar(reinterpret_cast<CControlBar*>(static_cast<UINT_PTR>(pBar->GetDlgCtrlID())));
  if (nPos > 0) RemoveAt(nPos);
}

// Changes the list and nothing else: the bar's m_pDockBar, its placeholder and the frame's layout
// stay as they are.
void CDockBar::RemoveEntry(CControlBar* pBar) {
  const int nPos = FindBar(pBar);
  if (nPos > 0) RemoveAt(nPos);
}

void CDockBar::ShowAll(BOOL bShow) {
  CFrameWnd* site = nullptr;
  for (int i = 0; i < m_arrBars.GetSize(); ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (bar == nullptr) continue;
    site = bar->m_pDockSite != nullptr ? bar->m_pDockSite : GetDockingFrame();
    if (site != nullptr) site->ShowControlBar(bar, bShow, FALSE);
  }
}

// Places the visible bars row by row and returns the size they need. "Along" runs in the direction
// of a row and "across" from row to row, so one loop serves both orientations. While
// m_bLayoutQuery is set no window is moved.
CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize result = CControlBar::CalcFixedLayout(bStretch, bHorz);
  const CSize avail = LayoutRoom(m_rectLayout, GetParent());
  const int availAlong = bHorz ? avail.cx : avail.cy;

  AFX_SIZEPARENTPARAMS layout = {};
  layout.hDWP = m_bLayoutQuery ? nullptr : ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()));
  int along = 0, across = 0, thickness = 0, longest = 0;
  bool wrapped = false;

  auto endRow = [&] {
    // A row with only hidden bars or placeholders has thickness 0 and takes no space.
    if (thickness != 0) {
      across += thickness;
      longest = std::max(longest, along);
    }
    along = 0;
    thickness = 0;
  };

  for (int nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
    CControlBar* bar = GetDockedControlBar(nPos);
    if (bar == nullptr) {
      if (m_arrBars[nPos] == nullptr) endRow();
      continue;  // placeholders take no space
    }
    if (bar->IsVisible()) {
      DWORD mode = 0;
      if ((bar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar->m_dwStyle & CBRS_FLOATING)) mode = LM_HORZ | LM_MRUWIDTH;
      else if (bar->m_dwStyle & CBRS_ORIENT_HORZ) mode = LM_HORZ | LM_HORZDOCK;
      else mode = LM_VERTDOCK;
      const CSize size = bar->CalcDynamicLayout(-1, mode);
      const int extAlong = bHorz ? size.cx : size.cy;
      const int extAcross = bHorz ? size.cy : size.cx;
      CRect current;
      bar->GetWindowRect(&current);
      ScreenToClient(&current);
      const int curAlong = bHorz ? current.left : current.top;

      int start = along;
      if (!m_bFloating) {
        // Gaps the user left stay; a bar past the far edge moves back.
        if (curAlong > start) start = curAlong;
        // With 600 of room and 400 used, a bar of 150 standing at 500 would end at 650 and moves
        // back to 450. A bar of 250 could only go back to 400, still ends at 650, and is wrapped
        // below.
        if (start + extAlong > availAlong) start = std::max(availAlong - extAlong, along);
      }
      if (wrapped) {
        wrapped = false;
        start = 0;
      } else if (!m_bFloating && start + extAlong > availAlong && nPos > 0 && m_arrBars[nPos - 1] != nullptr) {
        // It does not fit after the others: it starts a new row.
        m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
        wrapped = true;
        // The loop steps past the break just inserted, so the row has to be ended here. The break
        // stays in m_arrBars after the layout.
        endRow();
        continue;  // the bar comes again at nPos + 1
      }
      CRect rect;
      if (bHorz) rect.SetRect(start, across, start + extAlong, across + extAcross);
      else rect.SetRect(across, start, across + extAcross, start + extAlong);
      if (!m_bLayoutQuery) {
        if (rect != current) AfxRepositionWindow(&layout, bar->m_hWnd, &rect);
        if (!(bar->m_dwStyle & CBRS_FLOATING) && bar->m_pDockContext != nullptr)
          bar->m_pDockContext->m_rectMRUDockPos = rect;
      }
      along = start + extAlong;
      thickness = std::max(thickness, extAcross);
    }
    bar->RecalcDelayShow(&layout);
  }
  endRow();
  if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);

  if (bHorz) {
    // Stretched, the length along the rows stays what the base class gave; the other measure is
    // the sum of the rows in either case.
    if (!bStretch) result.cx = longest;
    result.cy = across;
  } else {
    if (!bStretch) result.cy = longest;
    result.cx = across;
  }
  return result;
}

void CDockBar::DoPaint(CDC*) {}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  if (layout == nullptr) return 0;
  const BOOL savedQuery = m_bLayoutQuery;
  const CRect savedRect = m_rectLayout;
  // A null hDWP means the sender only asks for the size. Both members are set before the base
  // handler runs, and the old values return afterwards so that a later size calculation does not
  // use this pass's room.
  m_bLayoutQuery = layout->hDWP == nullptr;
  m_rectLayout = layout->rect;
  LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
  m_bLayoutQuery = savedQuery;
  m_rectLayout = savedRect;
  return result;
}

void CDockBar::OnNcDestroy() {
  // The bars may outlive this window, so their pointers are cleared first; the base call comes
  // last because m_bAutoDelete lets it end this object.
  for (int i = 0; i < m_arrBars.GetSize(); ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (bar != nullptr && bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
  }
  CControlBar::OnNcDestroy();
}
