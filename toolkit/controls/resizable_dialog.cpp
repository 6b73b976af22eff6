#include "toolkit/controls/resizable_dialog.h"

#include "framework/app.h"
#include "toolkit/controls/scroll_container.h"

IMPLEMENT_DYNCREATE(CExtResizableDialog, CExtResDlg)

BEGIN_MESSAGE_MAP(CExtResizableDialog, CExtResizableDialog::Layers)
END_MESSAGE_MAP()

bool CExtResizableDialog::g_bNestedTabNavigationDefault = true;
bool CExtResizableDialog::g_bTabNavigating = false;
bool CExtResizableDialog::g_bTabBackward = false;

CExtResizableDialog::CExtResizableDialog() : CExtHookSpy(0) { Construct(); }

CExtResizableDialog::CExtResizableDialog(UINT nIDTemplate, CWnd* pParentWnd) : CExtHookSpy(0) {
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  m_pParentWnd = pParentWnd;
  Construct();
}

CExtResizableDialog::CExtResizableDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CExtHookSpy(0) {
  m_strTemplateName = lpszTemplateName;
  m_lpszTemplateName = m_strTemplateName;
  m_pParentWnd = pParentWnd;
  Construct();
}

CExtResizableDialog::~CExtResizableDialog() { StopSpying(kAll); }

void CExtResizableDialog::Construct() {
  m_nWsFlags |= extws::kGripperVisible;
  if (g_bNestedTabNavigationDefault) m_nLoopFlags |= kNestedTabs;
}

void CExtResizableDialog::PreSubclassWindow() {
  m_nLoopFlags &= ~kInSizeMove;
  Layers::PreSubclassWindow();
  StartSpying(kSpyMask, true);
  m_nUpdateFlags |= kUpdateChildBars;
  EnableToolTips(TRUE);
}

void CExtResizableDialog::PostNcDestroy() {
  m_nLoopFlags &= ~kInSizeMove;
  StopSpying(kAll);
  Layers::PostNcDestroy();
}

void CExtResizableDialog::OnOK() {
  // Enter in a dialog embedded in another window does not end it.
  if (GetStyle() & WS_CHILD) return;
  Layers::OnOK();
}

void CExtResizableDialog::OnCancel() {
  if (GetStyle() & WS_CHILD) return;
  Layers::OnCancel();
}

void CExtResizableDialog::RememberFocusedChild() {
  HWND focus = ::GetFocus();
  if (focus == nullptr || m_hWnd == nullptr) return;
  if (::IsChild(m_hWnd, focus)) m_hWndFocusChild = focus;
}

LRESULT CExtResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ENTERSIZEMOVE:
      m_nLoopFlags |= kInSizeMove;
      break;
    case WM_EXITSIZEMOVE:
      m_nLoopFlags &= ~kInSizeMove;
      break;
    case WM_SETFOCUS: {
      if (m_hWnd == nullptr) break;
      if ((m_nLoopFlags & kNestedTabs) != 0 && g_bTabNavigating) {
        if (HWND target = FindNextTabStop(m_hWnd, m_hWnd, nullptr, g_bTabBackward)) ::SetFocus(target);
        return 0;
      }
      // Cleared before the focus moves: the kill-focus spy remembers the control again as it
      // takes the focus, so a later return without a move inside finds it too.
      HWND remembered = m_hWndFocusChild;
      m_hWndFocusChild = nullptr;
      if (remembered != nullptr && ::IsWindow(remembered) && ::IsChild(m_hWnd, remembered) &&
          ::GetFocus() != remembered) {
        ::SetFocus(remembered);
        return 0;
      }
      break;
    }
    case WM_DESTROY:
      m_nUpdateFlags &= ~kUpdateChildBars;
      break;
    default:
      break;
  }
  bool idle = false;
  if (m_nUpdateFlags & kUpdateChildBars) {
    CWinApp* app = AfxGetApp();
    CWinThread* thread = AfxGetThread();
    if (app != nullptr && thread != nullptr) idle = app->IsIdleMessage(&thread->m_msgCur) != FALSE;
  }
  HWND self = m_hWnd;
  const LRESULT result = Layers::WindowProc(message, wParam, lParam);
  // The message may have destroyed the window and, with it, this object.
  if (!idle || !::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return result;
  if ((m_nUpdateFlags & kUpdatingChildBars) == 0) {
    m_nUpdateFlags |= kUpdatingChildBars;
    CExtControlBar::UpdateChildBarsCmdUI(this, true);
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this) m_nUpdateFlags &= ~kUpdatingChildBars;
  }
  return result;
}

bool CExtResizableDialog::FilterMessageSecond(MSG& msg) {
  if (m_nLoopFlags & kInSizeMove) return false;
  switch (msg.message) {
    case WM_ENTERSIZEMOVE:
      // Only the dialog's own move loop suspends its tracking: another window's loop would
      // leave the flag set, since only the dialog's own end of loop clears it.
      if (msg.hwnd == m_hWnd) m_nLoopFlags |= kInSizeMove;
      break;
    case WM_KILLFOCUS:
      RememberFocusedChild();
      break;
    case WM_SETFOCUS:
      if (m_hWnd != nullptr && IsWindowVisible() && IsWindowEnabled()) BringFocusedIntoView(msg.hwnd);
      break;
    default:
      break;
  }
  return false;
}

void CExtResizableDialog::BringFocusedIntoView(HWND focus) {
  if (focus == nullptr || !::IsWindow(focus)) return;
  HWND dialog = ::GetParent(focus);
  CWnd* dialogObject = CWnd::FromHandlePermanent(dialog);
  if (dialogObject == nullptr || !dialogObject->IsKindOf(RUNTIME_CLASS(CExtResizableDialog))) return;
  CWnd* containerObject = CWnd::FromHandlePermanent(::GetParent(dialog));
  if (containerObject == nullptr || !containerObject->IsKindOf(RUNTIME_CLASS(CExtScrollContainerWnd))) return;
  auto* container = static_cast<CExtScrollContainerWnd*>(containerObject);
  const CRect view = container->GetViewRect();
  CRect rc;
  ::GetWindowRect(focus, &rc);
  container->ScreenToClient(&rc);
  rc.InflateRect(::GetSystemMetrics(SM_CXVSCROLL) + 2, ::GetSystemMetrics(SM_CYHSCROLL) + 2);
  const bool inside = rc.left >= view.left && rc.top >= view.top && rc.right <= view.right && rc.bottom <= view.bottom;
  if (inside) return;
  container->EnsureClientPointVisible(rc.right, rc.bottom);
  container->EnsureClientPointVisible(rc.left, rc.top);
  CRect viewAfter;
  container->LayoutScrollBars(viewAfter, true, nullptr);
}

bool CExtResizableDialog::OnKeyMessage(MSG& msg) {
  if (m_nLoopFlags & kInSizeMove) return false;
  const UINT key = static_cast<UINT>(msg.wParam);
  const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
  bool offered = false;
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_RETURN: case VK_ESCAPE: case VK_MENU:
      offered = true;
      break;
    case VK_INSERT: case VK_END: case VK_NEXT: case VK_CLEAR: case VK_HOME: case VK_PRIOR:
      offered = alt;
      break;
    default:
      offered = alt && key >= VK_NUMPAD0 && key <= VK_NUMPAD9;
      break;
  }
  if (!offered || m_hWnd == nullptr || !IsWindowVisible() || (GetStyle() & WS_CHILD) != 0) return false;
  return PreTranslateMessage(&msg) != FALSE;
}
