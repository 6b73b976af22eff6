/*
 * Supplies the run-time class records behind IsKindOf and DYNAMIC_DOWNCAST, and implements the
 * multiple-document frames. CMDIFrameWnd creates the system's MDI client and keeps its handle,
 * which must exist before a document window can be made. CMDIChildWnd::Create does not create its
 * window itself: it sends the client a request, and a creation hook ties the new window to the C++
 * object. The creation context travels inside that request and is unpacked in OnCreate.
 */
#include "framework/identityclasses.h"

#include "framework/app.h"
#include "framework/fwinternal.h"
#include "framework/fwstate.h"

// Classes declared with DYNCREATE can also be constructed from their class record; those with
// DYNAMIC can only be identified by it.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CPreviewView, CView)
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)
IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleControl, CWnd)

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  CLIENTCREATESTRUCT ccs = {};
  ccs.hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr;
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  // For a child window the menu argument carries the window id.
  m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL,
                                      0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                      AfxGetInstanceHandle(), &ccs);
  return m_hWndMDIClient != nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs, nullptr); }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  BOOL maximized = FALSE;
  HWND active = m_hWndMDIClient != nullptr
                    ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                            reinterpret_cast<LPARAM>(&maximized)))
                    : nullptr;
  if (pbMaximized != nullptr) *pbMaximized = active != nullptr && maximized;
  // Finds only a wrapper already attached to the window, so the result can be null although
  // pbMaximized reports a maximised window.
  return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  if (m_hWndMDIClient != nullptr && pWndActivate != nullptr)
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // DefFrameProc does the frame's share of MDI work, such as activating a document chosen from the
  // window list, which the ordinary default procedure would not do.
  return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (m_hWnd != nullptr) return FALSE;
  if (pParentWnd == nullptr) pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr) {
    // Gives the object the cleanup it would get after losing a window. An override may delete the
    // object there, so nothing touches it afterwards.
    PostNcDestroy();
    return FALSE;
  }
  if (lpszClassName == nullptr)
    lpszClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  MDICREATESTRUCTW mcs = {};
  mcs.szClass = lpszClassName;
  mcs.szTitle = lpszWindowName;
  mcs.hOwner = AfxGetInstanceHandle();
  const bool useDefault = rect.left == rectDefault.left && rect.right == rectDefault.right;
  mcs.x = useDefault ? CW_USEDEFAULT : rect.left;
  mcs.y = useDefault ? CW_USEDEFAULT : rect.top;
  // The client wants a size, not edges: left 10 and right 110 give a cx of 100.
  mcs.cx = useDefault ? CW_USEDEFAULT : rect.right - rect.left;
  mcs.cy = useDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  // The client makes the window visible unless told otherwise; a hidden child stays hidden.
  mcs.style = static_cast<DWORD>(dwStyle & ~(WS_MAXIMIZE | WS_VISIBLE | WS_CHILD));
  // The client sends WM_CREATE before WM_MDICREATE returns, so pContext has to live only as long
  // as this call.
  mcs.lParam = reinterpret_cast<LPARAM>(pContext);
  HWND hWnd = nullptr;
  // Kept outside the block because the hook itself is gone once the block ends.
  bool hookMissed;
  {
    // The client creates the window, so its creation parameters are not ours to match.
    fw::detail::WindowCreationHook hook(this, nullptr, nullptr, nullptr, true);
    if (!hook.Installed()) {
      PostNcDestroy();
      return FALSE;
    }
    hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    hookMissed = !hook.Bound();
  }
  if (hWnd == nullptr) {
    // An object already bound to the window gets its cleanup from that window's destruction, so it
    // is cleaned up here only if it was never bound.
    if (hookMissed) PostNcDestroy();
    return FALSE;
  }
  // If the hook did not bind the window, it is attached now; when that fails too, the client must
  // destroy it, or a window without an object would remain.
  if (hookMissed && !SubclassWindow(hWnd)) {
    ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    return FALSE;
  }
  // Visibility and maximising were taken out of the style above, so they are applied here.
  if (dwStyle & WS_VISIBLE) {
    ::ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  } else {
    ::ShowWindow(hWnd, SW_HIDE);
  }
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // An MDI child's creation parameters are the client's record; the context rides in its lParam.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* mcs = lpCreateStruct != nullptr ? static_cast<MDICREATESTRUCTW*>(lpCreateStruct->lpCreateParams) : nullptr;
  auto* context = mcs != nullptr ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr;
  // Returning -1 makes the client give up the window, and Create then returns FALSE.
  if (!OnCreateClient(lpCreateStruct, context)) return -1;
  RecalcLayout();
  return 0;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return DYNAMIC_DOWNCAST(CMDIFrameWnd, GetParentFrame()); }

void CMDIChildWnd::MDIActivate() {
  // The parent of a document window is the MDI client, not the frame, so the message goes straight
  // to it.
  if (m_hWnd != nullptr)
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Maximising and activation inside the client depend on this procedure instead of the ordinary
  // default one.
  return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd*) const { return nullptr; }
