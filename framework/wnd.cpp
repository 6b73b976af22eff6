/*
 * Binds C++ window objects to window handles and routes each window's messages to handlers.
 * WindowProc offers a message to OnWndMsg, which sends commands and notifications through OnCmdMsg
 * and other messages through the message map; whatever stays unhandled goes to DefWindowProc.
 * Control messages that arrive at a parent can be reflected: the parent's handler calls
 * ReflectLastMsg, and the child's OnChildNotify looks in its own map. Reflection and Default both
 * work on the thread's lastSent message, so they belong inside a handler that is still processing
 * it. Permanent map entries tie an object to its window, while temporary ones wrap handles without
 * owning the window.
 */
#include "framework/wnd.h"

#include <vector>

#include "framework/app.h"
#include "framework/frame.h"
#include "framework/fwinternal.h"

using fw::detail::GetThreadState;
using fw::detail::HandleKind;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// Placeholders for the insert-after positions of SetWindowPos. Their handles are special values
// rather than windows, and the constructor enters none of them in the handle map.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// These base entries keep reflection working for a derived window with no handler of its own. A
// derived handler that replaces one must call the base version if the control is still to see the
// message.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_DELETEITEM()
  ON_WM_COMPAREITEM()
  ON_WM_CHARTOITEM()
  ON_WM_VKEYTOITEM()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

namespace {

// Bit in m_nFwFlags: WM_NCDESTROY has already had its default processing through Default.
constexpr UINT kNcDestroyDefaultDone = 0x1;

// Release callback for the wrappers FromHandle creates. The handle is cleared first so that the
// destructor sees no window and leaves the real one alone.
void ReleaseTemporaryWnd(CObject* object) {
  auto* wnd = static_cast<CWnd*>(object);
  wnd->m_hWnd = nullptr;
  delete wnd;
}

// Asks for the owner directly when the window is no child, because ::GetParent gives null for an
// overlapped window even if it has an owner.
HWND ParentOrOwner(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  return (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}

// Records the state a command-state handler sets, without touching any UI.
class CTestCmdUI : public CCmdUI {
 public:
  // Starts as TRUE, so a command whose target has no state handler counts as enabled.
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

}  // namespace

CWnd::CWnd() = default;

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// Destroys the window only if the permanent map names this very object; a mere wrapper leaves it
// alone. The derived part is already gone here, so messages sent during this destruction no longer
// reach derived overrides. A class that needs them must destroy its window earlier.
CWnd::~CWnd() {
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

// Looks for a permanent object, then for an existing temporary one, and only then makes a new
// wrapper. The temporary map releases such a wrapper, so callers must not delete it or keep the
// pointer beyond DeleteTempMap.
CWnd* AFXAPI CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* p = FromHandlePermanent(hWnd)) return p;
  if (CObject* p = fw::detail::TemporaryLookup(HandleKind::Wnd, hWnd)) return static_cast<CWnd*>(p);
  CWnd* wnd = new CWnd;
  wnd->m_hWnd = hWnd;
  fw::detail::TemporaryAdd(HandleKind::Wnd, hWnd, wnd, &ReleaseTemporaryWnd);
  return wnd;
}

// Gives null for a window that no object is attached to; unlike FromHandle it creates nothing.
CWnd* AFXAPI CWnd::FromHandlePermanent(HWND hWnd) {
  return static_cast<CWnd*>(fw::detail::PermanentLookup(HandleKind::Wnd, hWnd));
}

void AFXAPI CWnd::DeleteTempMap() { fw::detail::DeleteTemporaries(HandleKind::Wnd); }

// Fails on a null handle, on an object that already holds a window, and on a window that belongs
// to another object. It changes only the map and m_hWnd; the window procedure stays as it is.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || m_hWnd != nullptr) return FALSE;
  CWnd* owner = FromHandlePermanent(hWndNew);
  if (owner != nullptr && owner != this) return FALSE;  // one object per window
  m_hWnd = hWndNew;
  fw::detail::PermanentAdd(HandleKind::Wnd, hWndNew, this);
  return TRUE;
}

// Drops the link without destroying the window, and the caller gets the handle. Afterwards the
// destructor has nothing to destroy.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h != nullptr) fw::detail::PermanentRemove(HandleKind::Wnd, h, this);
  m_hWnd = nullptr;
  return h;
}

// Takes over an existing control of a dialog. The parent must already have its window, so a call
// before the dialog is created gives FALSE.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || pParent->m_hWnd == nullptr) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  HWND h = m_hWnd;
  // Must be worked out before the call: afterwards this object may no longer exist, so the code
  // below relies on locals unless the object is a plain wrapper.
  const bool permanent = FromHandlePermanent(h) == this;
  BOOL result = ::DestroyWindow(h);
  // A permanent object was detached (and may be deleted) by the destruction.
  if (!permanent) m_hWnd = nullptr;
  return result;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// Tooltips get to see the message but never consume it; FALSE lets it go on to normal dispatch.
BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  if (IsToolTipsEnabled()) FilterToolTipMessage(pMsg);
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// Calls the procedure the window had before it was subclassed, if there is one. Going straight to
// ::DefWindowProcW would lose the control's own behaviour, such as the editing in an edit box.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC super = *GetSuperWndProcAddr();
  if (super != nullptr) return ::CallWindowProcW(super, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

// FALSE means unhandled and makes WindowProc run the default processing. *pResult is written only
// when a handler took the message.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    if (lParam == 0) return FALSE;
    LRESULT r = 0;
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    *pResult = r;
    return TRUE;
  }
  UINT lookup = message;
  // The seven WM_CTLCOLOR... messages, from message box to static, share one map entry. Only the
  // lookup key is folded; the call still carries the original message, from which the kind of
  // control can be told.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) lookup = WM_CTLCOLOR;
  AfxMsgCall call = {message, wParam, lParam, 0, 0, nullptr, 0};
  if (!DispatchMapMessage(lookup, call)) return FALSE;
  *pResult = call.lResult;
  return TRUE;
}

// Splits WM_COMMAND by origin: lParam is null for menus and accelerators and holds the control's
// handle for control notifications. TRUE ends the processing, even where no handler ran.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (hWndCtrl == nullptr) {
    // Menu or accelerator: a command its state handler disables is not run.
    if (nID == 0) return FALSE;
    // Runs the command's state handler against a recorder first. This matters for accelerators,
    // which can arrive while the menu showing the disabled state was never opened. A disabled
    // command returns TRUE and so is swallowed.
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    if (!state.m_bEnabled) return TRUE;
    // The high word is 0 for a menu and 1 for an accelerator; one code for both lets the same map
    // entry serve either.
    nCode = CN_COMMAND;
  } else {
    // Notifications caused by UpdateData writing the controls are not news.
    if (GetThreadState().hLockoutNotifyWindow == m_hWnd) return TRUE;
    // The control itself gets the first chance through reflection; if it handles the notification,
    // the parent's map is not asked.
    if (hWndCtrl != m_hWnd) {
      CWnd* child = FromHandlePermanent(hWndCtrl);
      if (child != nullptr && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    }
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Offers the notification to the sending control, then to this window's map, then, for tooltip
// text only, to the parent frame.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (pNMHDR == nullptr) return FALSE;
  HWND hWndCtrl = pNMHDR->hwndFrom;
  if (hWndCtrl != nullptr && hWndCtrl != m_hWnd) {
    CWnd* child = FromHandlePermanent(hWndCtrl);
    if (child != nullptr && child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  }
  // The handler writes its answer through this structure. The map code packs the low 16 bits of
  // the notification with the message: NM_CLICK is -2, so with WM_NOTIFY (0x4E) the key is
  // 0x004EFFFE. This keeps it apart from WM_COMMAND codes of the same value.
  AFX_NOTIFY notify = {pResult, pNMHDR};
  if (OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify,
               nullptr))
    return TRUE;
  // A tool that this window did not describe gets its text from the frame.
  if ((pNMHDR->code == TTN_GETDISPINFOW || pNMHDR->code == TTN_GETDISPINFOA) && !IsFrameWnd()) {
    // The frame's result is passed back unchanged. A frame window is excluded above, so it does
    // not hand the request on again.
    if (CFrameWnd* frame = GetParentFrame()) {
      *pResult = frame->SendMessage(WM_NOTIFY, wParam, lParam);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks up a parent's message in the control's own map under codes shifted by WM_REFLECT_BASE, so
// a reflected entry cannot be mistaken for a message sent to the control directly. FALSE leaves
// the message to the parent. pResult may be null if the caller needs no result.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      int code = HIWORD(wParam);
      // Command ID 0 is used because the control handles its own notification and its ID in the
      // dialog does not matter.
      if (!OnCmdMsg(0, static_cast<int>(MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr)) return FALSE;
      if (pResult) *pResult = 0;
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      if (pNMHDR == nullptr) return FALSE;
      // Gives the handler a valid place to write to when the caller passed no result pointer.
      LRESULT local = 0;
      AFX_NOTIFY notify = {pResult ? pResult : &local, pNMHDR};
      return OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // A control that answers with no brush leaves the colours to its parent.
      AfxMsgCall call = {message, wParam, lParam, 0, 0, nullptr, 0};
      if (!DispatchMapMessage(WM_REFLECT_BASE + WM_CTLCOLOR, call) || call.lResult == 0) return FALSE;
      if (pResult) *pResult = call.lResult;
      return TRUE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY: {
      AfxMsgCall call = {message, wParam, lParam, 0, 0, nullptr, 0};
      if (!DispatchMapMessage(WM_REFLECT_BASE + message, call)) return FALSE;
      if (pResult) *pResult = call.lResult;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Reflects the message being handled to the given child. Only a child with a permanent object can
// answer; for others the result is FALSE and *pResult stays untouched.
BOOL AFXAPI CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  if (child == nullptr) return FALSE;
  return child->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG& m = GetThreadState().lastSent;
  return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

// Runs the default processing with the parameters as they were received, not with values a handler
// has changed since. The result is also left in DefaultResultSlot, because many handlers return
// void.
LRESULT CWnd::Default() {
  const MSG m = GetThreadState().lastSent;
  if (m.message == WM_NCDESTROY) m_nFwFlags |= kNcDestroyDefaultDone;
  LRESULT r = DefWindowProc(m.message, m.wParam, m.lParam);
  fw::detail::DefaultResultSlot() = r;
  return r;
}

const MSG* AFXAPI CWnd::GetCurrentMessage() { return &GetThreadState().lastSent; }

// Offers the message to the target window first and then to each parent up to and including
// hWndStop. The first object that returns TRUE consumes it; windows without a permanent object are
// skipped.
BOOL AFXAPI CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// Grows a client rectangle to the window rectangle for the current styles, without room for a
// menu. adjustBorder leaves the sunken client edge out of the sum.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  DWORD exStyle = GetExStyle();
  if (nAdjustType == adjustBorder) exStyle &= ~WS_EX_CLIENTEDGE;
  ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle);
}

namespace {

// Walks the children in Z order, each child before its own descendants. With bOnlyPerm the
// object's procedure is called directly, and windows without a permanent object get nothing,
// though their children are still visited.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      if (CWnd* p = CWnd::FromHandlePermanent(child)) AfxCallWndProc(p, child, message, wParam, lParam);
    } else {
      ::SendMessageW(child, message, wParam, lParam);
    }
    if (bDeep && ::GetTopWindow(child) != nullptr) SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Removal comes before addition, so a bit named in both ends up set. Returns FALSE when the style
// would not change. Pass SWP_FRAMECHANGED in nFlags when the change affects the frame; with 0 the
// window is not told to recompute it.
BOOL AFXAPI CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
  DWORD newStyle = (style & ~dwRemove) | dwAdd;
  if (style == newStyle) return FALSE;
  ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL AFXAPI CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
  DWORD newStyle = (style & ~dwRemove) | dwAdd;
  if (style == newStyle) return FALSE;
  ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(newStyle));
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

void CWnd::GetWindowText(CString& rString) const {
  int n = ::GetWindowTextLengthW(m_hWnd);
  std::vector<wchar_t> text(static_cast<std::size_t>(n) + 2, 0);
  // The length asked for above may exceed the real one, so the string is built from the count
  // actually copied. The zeroed buffer keeps an empty or failed read valid.
  n = ::GetWindowTextW(m_hWnd, text.data(), n + 1);
  rString = CString(text.data(), n);
}

// A missing control empties the string and returns 0, the same answer as for a control with no
// text.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  if (h == nullptr) {
    rString.Empty();
    return 0;
  }
  CWnd* item = FromHandle(h);
  item->GetWindowText(rString);
  return rString.GetLength();
}

// A null pFont sends a null handle, which makes the control use the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

// Treats the rectangle as two adjacent points, left-top and right-bottom, and converts each one.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

namespace fw::detail {

// Centres a child within its parent's client area and a top-level window within the monitor's work
// area. Both area and center must be in the coordinates SetWindowPos expects: parent client
// coordinates for a child, screen coordinates otherwise.
void CenterOverOwner(HWND hWnd, HWND hWndCenter) {
  DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
  RECT area, center;
  if (style & WS_CHILD) {
    HWND parent = ::GetParent(hWnd);
    ::GetClientRect(parent, &area);
    center = area;
    if (hWndCenter != nullptr) {
      ::GetWindowRect(hWndCenter, &center);
      ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&center), 2);
    }
  } else {
    // The reference window is the one given, else the owner, else the main window, provided that
    // is not the window being placed.
    if (hWndCenter == nullptr) {
      hWndCenter = ::GetWindow(hWnd, GW_OWNER);
      if (hWndCenter == nullptr) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->m_hWnd != hWnd) hWndCenter = main->m_hWnd;
      }
    }
    if (hWndCenter != nullptr) {
      DWORD centerStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWndCenter, GWL_STYLE));
      // A hidden or minimized window has no useful position on screen, so the work area is used
      // instead.
      if (!(centerStyle & WS_VISIBLE) || (centerStyle & WS_MINIMIZE)) hWndCenter = nullptr;
    }
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter ? hWndCenter : hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    area = mi.rcWork;
    if (hWndCenter != nullptr) ::GetWindowRect(hWndCenter, &center);
    else center = area;
  }
  RECT self;
  ::GetWindowRect(hWnd, &self);
  int w = self.right - self.left;
  int h = self.bottom - self.top;
  // With a centre window from 100 to 500 and a width of 200, x is 300 - 100 = 200.
  int x = (center.left + center.right) / 2 - w / 2;
  int y = (center.top + center.bottom) / 2 - h / 2;
  // The right edge is corrected before the left, so an oversized window keeps its left edge
  // visible: width 1200 in an area from 0 to 1000 gives -100, then -200, then 0. Top and bottom
  // follow the same order.
  if (x + w > area.right) x = area.right - w;
  if (x < area.left) x = area.left;
  if (y + h > area.bottom) y = area.bottom - h;
  if (y < area.top) y = area.top;
  ::SetWindowPos(hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace fw::detail

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  fw::detail::CenterOverOwner(m_hWnd, pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr);
}

// An owner set explicitly in m_hWndOwner takes precedence over the parent window.
CWnd* CWnd::GetOwner() const {
  if (m_hWndOwner != nullptr) return FromHandle(m_hWndOwner);
  return GetParent();
}

CWnd* CWnd::GetParentOwner() const { return FromHandle(ParentOrOwner(m_hWnd)); }

// Climbs through parents and owners alike, so from a control in an owned dialog it reaches the
// window that owns the dialog.
CWnd* CWnd::GetTopLevelParent() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND top = m_hWnd;
  for (HWND next = ParentOrOwner(top); next != nullptr; next = ParentOrOwner(top)) top = next;
  return FromHandle(top);
}

// Follows owner links only. A child window has no owner, so for one the result is the window
// itself.
CWnd* CWnd::GetTopLevelOwner() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND top = m_hWnd;
  for (HWND next = ::GetWindow(top, GW_OWNER); next != nullptr; next = ::GetWindow(top, GW_OWNER)) top = next;
  return FromHandle(top);
}

// Finds an owner for a pop-up, starting from the main window if no parent is given. *pWndTop
// receives the top-level window itself, while the return value is its last active pop-up, so a new
// dialog opens above one already showing. Both can be null.
HWND AFXAPI CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop) {
  HWND hWnd = hParent;
  if (hWnd == nullptr) {
    CWnd* main = AfxGetMainWnd();
    hWnd = main ? main->GetSafeHwnd() : nullptr;
  }
  // A pop-up cannot be owned by a child window.
  while (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  if (pWndTop) *pWndTop = hWnd;
  if (hWnd != nullptr) hWnd = ::GetLastActivePopup(hWnd);
  return hWnd;
}

CWnd* AFXAPI CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
  return FromHandle(GetSafeOwner_(pParent ? pParent->GetSafeHwnd() : nullptr, pWndTop));
}

namespace {

// Checks all direct children before going deeper, so a nearer window wins over a nested one with
// the same ID. With bOnlyPerm a window without a permanent object cannot match, but its
// descendants are still searched.
HWND FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == nID && (!bOnlyPerm || CWnd::FromHandlePermanent(child))) return child;
  }
  for (HWND child = ::GetTopWindow(hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (HWND found = FindDescendant(child, nID, bOnlyPerm)) return found;
  }
  return nullptr;
}

}  // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  return FromHandle(FindDescendant(m_hWnd, nID, bOnlyPerm));
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}

// Runs the command-state handlers of pTarget for the direct children. The handles are collected
// first because a handler may create, destroy or reorder children during the walk; IsWindow then
// drops those that have gone.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (pTarget == nullptr) return;
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (HWND child : children) {
    int id = ::GetDlgCtrlID(child);
    // 0, -1 and 0xFFFF are the IDs of controls that stand for no command, such as static labels.
    if (id == 0 || id == -1 || id == 0xFFFF || !::IsWindow(child)) continue;
    CCmdUI state;
    state.m_nID = static_cast<UINT>(id);
    state.m_pOther = FromHandle(child);
    // Only push buttons are disabled for lack of a handler.
    LRESULT code = ::SendMessageW(child, WM_GETDLGCODE, 0, 0);
    BOOL isPushButton = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    state.DoUpdate(pTarget, bDisableIfNoHndler && isPushButton);
  }
}

// Fills in the size and the mask for the caller, so whatever fMask held before is overwritten.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (lpScrollInfo == nullptr) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// Only the size is filled in here; the caller must set fMask to say which fields count. The result
// tells that a structure was given, not what the scroll position became.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (lpScrollInfo == nullptr) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}

// The highest position the scroll box can reach: with a maximum of 99 and a page of 10 it is 99 -
// 9 = 90. Without a page size it is the maximum itself, and 0 when the bar has no information.
int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO info = {};
  if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) return 0;
  int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
  return info.nMax - page;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  if (lpszCaption == nullptr) lpszCaption = AfxGetAppName();
  return ::MessageBoxW(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

// Default handlers that reflect to the control before the default processing.

void CWnd::OnNcDestroy() {
  // The handle is kept in a local for the cleanup, which must run after the default processing and
  // come last, since the object may be deleted by it.
  HWND h = m_hWnd;
  Default();
  NcDestroyCleanup(h);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT r = 0;
  // A dialog gets WM_CTLCOLORDLG with its own handle, so the comparison keeps it from reflecting
  // to itself. A null brush from the control counts as no answer and leads to Default.
  if (pWnd != nullptr && pWnd->m_hWnd != m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &r)) return reinterpret_cast<HBRUSH>(r);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct != nullptr) {
    // For a menu item hwndItem holds the menu handle, so the object is looked up among the menus,
    // not the windows.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
      CObject* menu = fw::detail::PermanentLookup(HandleKind::Menu, lpDrawItemStruct->hwndItem);
      if (menu != nullptr) {
        static_cast<CMenu*>(menu)->DrawItem(lpDrawItemStruct);
        // A void handler cannot return the TRUE that says the item was drawn, so it goes into the
        // slot where Default leaves its result.
        fw::detail::DefaultResultSlot() = TRUE;
        return;
      }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
      fw::detail::DefaultResultSlot() = TRUE;
      return;
    }
  }
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != ODT_MENU) {
    // MEASUREITEMSTRUCT carries no window handle, so the control has to be found by its ID.
    HWND control = ::GetDlgItem(m_hWnd, nIDCtl);
    if (control != nullptr && ReflectLastMsg(control)) {
      fw::detail::DefaultResultSlot() = TRUE;
      return;
    }
  }
  Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  if (lpDeleteItemStruct != nullptr && ReflectLastMsg(lpDeleteItemStruct->hwndItem)) {
    fw::detail::DefaultResultSlot() = TRUE;
    return;
  }
  Default();
}

// The control's answer is the sort order of the two items, so it is returned as it came.
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  LRESULT r = 0;
  if (lpCompareItemStruct != nullptr && ReflectLastMsg(lpCompareItemStruct->hwndItem, &r)) return static_cast<int>(r);
  return static_cast<int>(Default());
}

// The list box's answer tells the system what to do with the key, so it must reach the caller
// unchanged; Default supplies it when the control does not reply.
int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT) {
  LRESULT r = 0;
  auto* list = reinterpret_cast<CWnd*>(pListBox);
  if (list != nullptr && ReflectLastMsg(list->m_hWnd, &r)) return static_cast<int>(r);
  return static_cast<int>(Default());
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT) {
  LRESULT r = 0;
  auto* list = reinterpret_cast<CWnd*>(pListBox);
  if (list != nullptr && ReflectLastMsg(list->m_hWnd, &r)) return static_cast<int>(r);
  return static_cast<int>(Default());
}

// pScrollBar is null when the window's own scroll bar sent the message; there is no control to
// reflect to then.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
  if (bar != nullptr && ReflectLastMsg(bar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
  if (bar != nullptr && ReflectLastMsg(bar->m_hWnd)) return;
  Default();
}

// Only creation and destruction carry the child's handle in lParam. For mouse buttons it holds
// coordinates, which must not be used as a handle.
void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
  if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
      ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
    return;
  Default();
}

// Wait cursor.

CWaitCursor::CWaitCursor() {
  // The +1 here is matched by the -1 in the destructor, so wait cursors may be nested. Without an
  // application object the cursor is set directly.
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(1);
  else ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CWaitCursor::~CWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(-1);
  else ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

// Passes 0, which leaves the nesting count balanced; without an application object nothing
// happens.
void CWaitCursor::Restore() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(0);
}
