// The scroll container: its parts, its layout around the one child it scrolls, and the routing
// of focus, enabling, messages and commands to that child.
#include "toolkit/controls/scroll_container.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtScrollContainerWnd, CExtScrollWnd)

namespace {

// Control ids of the parts the container creates.
constexpr UINT kScrollBarVId = 1, kScrollBarHId = 2, kCornerLabelId = 3;

}  // namespace

// Passes no class name; PreCreateWindow supplies it while the window is being created. The parts
// are made later, from WM_CREATE, so a true result means that they exist too.
bool CExtScrollContainerWnd::CreateContainer(CWnd* parent, const RECT& rect, UINT id) {
  if (m_hWnd != nullptr) return false;
  return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, parent,
                      id) != FALSE;
}

BOOL CExtScrollContainerWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CExtScrollWnd::PreCreateWindow(cs)) return FALSE;
  // WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the scrolled child. The edges
  // and border are removed.
  cs.dwExStyle = (cs.dwExStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) | WS_EX_CONTROLPARENT;
  cs.style = (cs.style & ~WS_BORDER) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  // The null brush means the system erases nothing; the background comes from PaintContent.
  cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                                     nullptr);
  return TRUE;
}

// Runs from WM_CREATE, and a false result makes the window's creation fail. The orientations are
// set before the bars' windows exist, and each bar learns of its neighbour only once both have
// been created.
bool CExtScrollContainerWnd::CreateParts() {
  m_wndScrollBarH.m_nOrientation = 1;
  m_wndScrollBarV.m_nOrientation = 3;
  const CRect none(0, 0, 0, 0);
  if (!m_wndScrollBarV.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT | SBS_RIGHTALIGN, none, this,
                              kScrollBarVId))
    return false;
  if (!m_wndScrollBarH.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_HORZ | SBS_BOTTOMALIGN, none, this,
                              kScrollBarHId))
    return false;
  m_wndScrollBarV.AdjustCornerWithNeighbour(&m_wndScrollBarH);
  m_wndScrollBarH.AdjustCornerWithNeighbour(&m_wndScrollBarV);
  if (!m_wndCornerLabel.Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, none, this, kCornerLabelId)) return false;
  CRect view;
  // No child exists yet, so the content size is still zero and this pass goes no further than the
  // base class layout.
  LayoutScrollBars(view, true, nullptr);
  return true;
}

// Answers null for a bar whose window is not created yet, so callers during creation must be ready
// for that. The cast is needed only because the result is a non-const pointer to a member.
CScrollBar* CExtScrollContainerWnd::GetScrollBarCtrl(int nBar) const {
  if (m_hWnd == nullptr) return nullptr;
  auto* self = const_cast<CExtScrollContainerWnd*>(this);
  if (nBar == SB_HORZ && m_wndScrollBarH.m_hWnd != nullptr) return &self->m_wndScrollBarH;
  if (nBar == SB_VERT && m_wndScrollBarV.m_hWnd != nullptr) return &self->m_wndScrollBarV;
  return nullptr;
}

CWnd* CExtScrollContainerWnd::GetScrolledChild() {
  if (m_hWnd == nullptr) return nullptr;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == m_wndCornerLabel.m_hWnd) continue;
    // The permanent map is used so that looking at a foreign window does not create a temporary
    // object for it.
    CWnd* permanent = CWnd::FromHandlePermanent(child);
    if (permanent != nullptr && permanent->IsKindOf(RUNTIME_CLASS(CExtScrollBar))) continue;
    // For a child without a permanent object this is a temporary one that MFC may delete when
    // idle. Use the result at once and do not store it.
    return CWnd::FromHandle(child);
  }
  return nullptr;
}

void CExtScrollContainerWnd::PlaceChild(CWnd* child, const CSize& size, UINT flags) {
  // The child reaches under the bars and the corner label: it must not paint over them.
  if (!(child->GetStyle() & WS_CLIPSIBLINGS)) child->ModifyStyle(0, WS_CLIPSIBLINGS);
  // Scrolling right or down moves the child left or up: at scroll position (30, 120) its corner is
  // at (-30, -120). Putting it at the bottom of the z-order keeps the bars and the label above it.
  const CPoint pos = GetScrollPosition();
  child->SetWindowPos(&CWnd::wndBottom, -pos.x, -pos.y, size.cx, size.cy, SWP_SHOWWINDOW | flags);
}

CRect CExtScrollContainerWnd::LayoutScrollBars(CRect& view, bool layout, const RECT* client) {
  CWnd* child = GetScrolledChild();
  // The child's size is taken only while the content size is zero and is then kept. PlaceChild may
  // enlarge the child to fill the view, so measuring again would take that enlarged size for the
  // content. Losing the child resets the size, and the next child is measured afresh.
  if (child == nullptr) {
    m_sizeContent = CSize(0, 0);
  } else if (m_sizeContent.cx == 0 && m_sizeContent.cy == 0) {
    CRect rc;
    child->GetWindowRect(&rc);
    m_sizeContent = CSize(rc.Width(), rc.Height());
  }
  CExtScrollWnd::LayoutScrollBars(view, layout, client);
  // A call that only measures, or one without content, ends here with the view the base class
  // worked out; no part or child is touched.
  if (!layout || m_sizeContent.cx == 0 || m_sizeContent.cy == 0) return view;

  if (m_wndCornerLabel.m_hWnd != nullptr && m_wndScrollBarH.m_hWnd != nullptr && m_wndScrollBarV.m_hWnd != nullptr) {
    // The bars' own style bits are read because IsWindowVisible would also answer false while the
    // container or its parent is hidden. The label is needed only where both bars meet.
    if ((m_wndScrollBarH.GetStyle() & WS_VISIBLE) && (m_wndScrollBarV.GetStyle() & WS_VISIBLE)) {
      const CRect corner = CornerRect();
      m_wndCornerLabel.SetWindowPos(&CWnd::wndTop, corner.left, corner.top, corner.Width(), corner.Height(),
                                    SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
    } else if (m_wndCornerLabel.GetStyle() & WS_VISIBLE) {
      m_wndCornerLabel.ShowWindow(SW_HIDE);
    }
  }
  if ((m_nContainerFlags & SCF_SYNC_ENABLE) && child != nullptr)
    child->EnableWindow(IsWindowEnabled());
  // The colour is set only when it differs, which spares the label a needless change on each
  // layout.
  if (m_wndCornerLabel.m_hWnd != nullptr && m_wndCornerLabel.ReadBackgroundColor() != m_clrBackground)
    m_wndCornerLabel.SetBkColor(m_clrBackground);
  if (child != nullptr) {
    // The view left by the bars: the child fills it when it is smaller than the view.
    const CSize size(std::max<int>(m_sizeContent.cx, view.Width()), std::max<int>(m_sizeContent.cy, view.Height()));
    PlaceChild(child, size, SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
  }
  // Comes after the child is placed, so the bars are updated for the finished layout.
  UpdateScrollBars();
  return view;
}

// The base class changes the scroll position first, because PlaceChild reads it back to move the
// child. The size is worked out as in the layout, so scrolling does not shrink a child that fills
// the view. The result is true whatever the base class answers.
bool CExtScrollContainerWnd::ScrollByOffset(int dx, int dy, bool doScroll) {
  CExtScrollWnd::ScrollByOffset(dx, dy, doScroll);
  if (m_sizeContent.cx != 0 && m_sizeContent.cy != 0) {
    if (CWnd* child = GetScrolledChild()) {
      const CRect view = GetViewRect();
      const CSize size(std::max<int>(m_sizeContent.cx, view.Width()), std::max<int>(m_sizeContent.cy, view.Height()));
      PlaceChild(child, size, 0);
    }
  }
  // A value of zero in m_nRedrawFlags turns off the redraw after scrolling.
  if (m_nRedrawFlags != 0) RedrawWindow(nullptr, nullptr, m_nRedrawFlags);
  return true;
}

void CExtScrollContainerWnd::PaintContent(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  // Painting moves the origin by the scroll position; the client area stays where it is.
  const CPoint origin = dc.GetViewportOrg();
  // Undoes the origin shift so that the fill covers the visible area. With an origin of (0, -120)
  // and a client height of 200, the rectangle becomes 120 to 320, which maps back to 0 to 200 on
  // the device.
  client.OffsetRect(-origin.x, -origin.y);
  // An explicit colour wins over the theme; COLORREF(-1) means that none was set.
  if (m_clrBackground != COLORREF(-1)) {
    dc.FillSolidRect(&client, m_clrBackground);
    return;
  }
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  if (pm == nullptr) return;
  if (!pm->DrawWindowBackground(true, dc, this, 0)) dc.FillSolidRect(&client, pm->LookupColor(COLOR_BTNFACE, this, 0));
}

void CExtScrollContainerWnd::PaintCornerBox(CDC& dc, const RECT& rect) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  dc.FillSolidRect(&rect, pm != nullptr ? pm->LookupColor(COLOR_BTNFACE, this, 0) : ::GetSysColor(COLOR_BTNFACE));
}

// The child sees the message first, and the container handles it only if the child did not. Both
// this and the command routing below depend on their flags, which are off by default.
BOOL CExtScrollContainerWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_nContainerFlags & SCF_ROUTE_PRETRANSLATE) {
    if (CWnd* child = GetScrolledChild(); child != nullptr && child->PreTranslateMessage(pMsg)) return TRUE;
  }
  return CExtScrollWnd::PreTranslateMessage(pMsg);
}

BOOL CExtScrollContainerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_nContainerFlags & SCF_ROUTE_COMMANDS) {
    if (CWnd* child = GetScrolledChild(); child != nullptr && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      return TRUE;
  }
  return CExtScrollWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CExtScrollContainerWnd::PostNcDestroy() {
  // The flag is copied before the base class call, and the deletion is the last step because no
  // member may be used after it. With SCF_AUTO_DELETE the object must have been created with new.
  const bool autoDelete = (m_nContainerFlags & SCF_AUTO_DELETE) != 0;
  CExtScrollWnd::PostNcDestroy();
  if (autoDelete) delete this;
}

LRESULT CExtScrollContainerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base class must accept the creation before any part is made. Returning -1 makes the
      // system destroy the window and the create call fail.
      if (CExtScrollWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return CreateParts() ? 0 : -1;
    }
    case WM_SETFOCUS: {
      const LRESULT result = CExtScrollWnd::WindowProc(message, wParam, lParam);
      if (m_nContainerFlags & SCF_FOCUS_CHILD) {
        // The base class handles the focus first, then the container hands it on, so keyboard
        // input goes to the child.
        if (CWnd* child = GetScrolledChild()) child->SetFocus();
      }
      return result;
    }
    case WM_ENABLE: {
      const LRESULT result = CExtScrollWnd::WindowProc(message, wParam, lParam);
      if (m_nContainerFlags & SCF_SYNC_ENABLE) {
        // Covers changes of the enabled state after creation; the layout applies the same state to
        // a child added later.
        if (CWnd* child = GetScrolledChild()) child->EnableWindow(wParam != 0);
      }
      return result;
    }
    default: break;
  }
  return CExtScrollWnd::WindowProc(message, wParam, lParam);
}
