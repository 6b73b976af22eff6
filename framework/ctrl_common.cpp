#include "framework/ctrl_common.h"

#include "framework/fwinternal.h"
#include "framework/fwstate.h"

#include <vector>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(UPDOWN_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  // A pop-up owned by the parent's top-level window.
  return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void CToolTipCtrl::FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) {
  ti = {};
  // The size every version of the control accepts.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  if (nIDTool == 0) {
    ti.hwnd = ::GetParent(hWnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
  } else {
    ti.hwnd = hWnd;
    ti.uFlags = 0;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return FALSE;
  TTTOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRectTool != nullptr) ti.rect = *lpRectTool;
  else if (nIDTool != 0) ::GetClientRect(pWnd->m_hWnd, &ti.rect);
  // A whole-window tool sees the window's mouse messages itself.
  if (ti.uFlags & TTF_IDISHWND) ti.uFlags |= TTF_SUBCLASS;
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  CString text;
  text.LoadString(nIDText);
  return AddTool(pWnd, text, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TTTOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TTTOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  CString text;
  text.LoadString(nIDText);
  UpdateTipText(text, pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  if (lpRect == nullptr) return;
  TTTOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

bool CToolTipCtrl::LeavesPressedWindow(const MSG& msg) const {
  if (msg.message == WM_MOUSELEAVE) return msg.hwnd == m_hWndPressed;
  if (msg.message == WM_NCMOUSEMOVE) return true;
  if (msg.message != WM_MOUSEMOVE) return false;
  if (msg.hwnd != m_hWndPressed) return true;
  // A window holding the capture gets moves from anywhere.
  RECT client{};
  ::GetClientRect(m_hWndPressed, &client);
  const POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  return !::PtInRect(&client, point);
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
  if (lpMsg == nullptr || m_hWnd == nullptr) return;
  if (m_hWndPressed != nullptr && (!::IsWindow(m_hWndPressed) || LeavesPressedWindow(*lpMsg)))
    m_hWndPressed = nullptr;
  const bool press = fw::detail::IsMouseButtonDown(lpMsg->message);
  if (press && lpMsg->hwnd != nullptr) HoldAfterPress(lpMsg->hwnd);
  const bool held = m_hWndPressed != nullptr && (press || lpMsg->message == WM_MOUSEMOVE);
  if (!held || press) SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
  if (!held) return;
  // The control hides its tip on a press but may still show one whose delay runs, and shows
  // one again on the next move: it is told that the pointer is over no tool at all (a point
  // far off in its own window, which holds no tool).
  MSG away = *lpMsg;
  away.hwnd = m_hWnd;
  away.message = WM_MOUSEMOVE;
  away.wParam = 0;
  away.lParam = MAKELPARAM(0x8000, 0x8000);
  SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&away));
}

void CToolTipCtrl::HoldAfterPress(HWND pressed) {
  m_hWndPressed = pressed;
  // The hold ends with the window's WM_MOUSELEAVE, which its owner relays too: asked for here
  // unless the window already asked for it (asking again would report a leave at once).
  TRACKMOUSEEVENT tracked = {sizeof tracked, TME_QUERY, nullptr, 0};
  ::TrackMouseEvent(&tracked);
  if (tracked.hwndTrack == pressed && (tracked.dwFlags & TME_LEAVE)) return;
  TRACKMOUSEEVENT leave = {sizeof leave, TME_LEAVE, pressed, tracked.dwHoverTime};
  if (tracked.hwndTrack == pressed) leave.dwFlags |= tracked.dwFlags & TME_HOVER;
  ::TrackMouseEvent(&leave);
}

BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFOW& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  FillInToolInfo(toolInfo, pWnd, nIDTool);
  toolInfo.lpszText = nullptr;
  return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  // The control copies at most 80 characters unless it can be asked for the
  // length (newer versions); ask with a generous buffer either way.
  std::vector<wchar_t> buffer(1024, 0);
  TTTOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = buffer.data();
  SendMessage(TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&ti));
  str = buffer.data();
}
