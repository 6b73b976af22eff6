// The status bar's data: the pane map, pane queries, pane controls, colours, creation and the
// window procedure that routes its messages.
#include "toolkit/bars/status_control_bar.h"

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_manager.h"

// Extended pane data is stored under pane command ids while callers pass pane indexes, so a query
// turns the index into an id and then looks up the map; a pane without an entry gets defaults, and
// only the setters create entries. Embedded child windows are tracked in a separate array that
// owns its records, and they are placed again whenever one is added or the bar is resized. Colours
// are cached from the current paint manager. The window procedure ties this together: themed
// painting replaces the native one, and system broadcasts go to the base class first, then to the
// two holders.
IMPLEMENT_DYNCREATE(CExtStatusControlBar, CStatusBar)

namespace {
// The holder tells the status bar by this class.
const bool g_statusBarClassRecorded = (g_pExtStatusControlBarClass = RUNTIME_CLASS(CExtStatusControlBar), true);
}  // namespace

CExtStatusControlBar::CExtStatusControlBar() { RegisterBridge(true); }

// Leaves the paint-manager holder first, so the holder no longer refers to this bar while its
// members go. If PostNcDestroy has already run, the control list is empty and the second call does
// nothing.
CExtStatusControlBar::~CExtStatusControlBar() {
  UnregisterBridge();
  RemoveAllPaneControls();
}

// ---- pane queries ----

UINT CExtStatusControlBar::GetPaneId(int index) const {
  // A result of 0 is ambiguous: it means no window, a bad index, or a pane whose id really is 0.
  PaneInfo info;
  return m_hWnd != nullptr && GetPaneInfoEx(index, info) ? info.nID : 0;
}

// A bad index leaves info untouched.
bool CExtStatusControlBar::GetPaneInfoEx(int index, PaneInfo& info) const {
  if (index < 0 || index >= PaneCount()) return false;
  GetPaneInfo(index, info.nID, info.nStyle, info.cxWidth);
  GetPaneText(index, info.strText);
  return true;
}

// Unlike EnsurePaneData, a lookup here never adds an entry. The pointer refers into the map
// itself.
const CExtStatusControlBar::_ED_* CExtStatusControlBar::FindPaneData(UINT paneId) const {
  const auto* pair = m_mapPaneData.PLookup(paneId);
  return pair != nullptr ? &pair->value : nullptr;
}

// Panes that share an id also share one entry, because the map knows nothing of indexes.
const CExtStatusControlBar::_ED_* CExtStatusControlBar::PaneDataAt(int index) const {
  if (m_hWnd == nullptr || index < 0 || index >= PaneCount()) return nullptr;
  return FindPaneData(GetPaneId(index));
}

CExtStatusControlBar::_ED_& CExtStatusControlBar::EnsurePaneData(UINT paneId) { return m_mapPaneData[paneId]; }

// An existing entry decides, whatever its value; the bar-wide format serves only panes without
// one.
UINT CExtStatusControlBar::GetPaneDrawTextFormat(int index) const {
  const _ED_* data = PaneDataAt(index);
  return data != nullptr ? data->m_nDrawTextFormat : m_nDefaultDrawTextFormat;
}

int CExtStatusControlBar::GetPaneAreaKindOverride(int index) const {
  const _ED_* data = PaneDataAt(index);
  return data != nullptr ? data->m_nAreaKind : 0;
}

CString CExtStatusControlBar::GetPaneTipText(int index) const {
  const _ED_* data = PaneDataAt(index);
  return data != nullptr ? data->m_strTipText : CString();
}

int CExtStatusControlBar::GetPaneAreaKind(int index) {
  if (m_hWnd == nullptr || index < 0 || index >= PaneCount()) return AreaIndicator;
  // A non-zero override wins over the id rule. Without one, a pane with id 0 is AreaMessage (1)
  // and a pane with id 500 is AreaIndicator (2).
  if (const int kind = GetPaneAreaKindOverride(index)) return kind;
  return GetPaneId(index) == 0 ? AreaMessage : AreaIndicator;
}

COLORREF CExtStatusControlBar::GetPaneTextColor(int index, bool enabled) {
  const _ED_* data = PaneDataAt(index);
  if (data == nullptr) return kColorNone;
  return enabled ? data->m_clrText : data->m_clrTextDisabled;
}

COLORREF CExtStatusControlBar::GetPaneBkColor(int index) {
  const _ED_* data = PaneDataAt(index);
  return data != nullptr ? data->m_clrBack : kColorNone;
}

void CExtStatusControlBar::SetPaneTipText(UINT paneId, LPCWSTR text) {
  EnsurePaneData(paneId).m_strTipText = text != nullptr ? text : L"";
}
void CExtStatusControlBar::SetPaneAreaKind(UINT paneId, int kind) { EnsurePaneData(paneId).m_nAreaKind = kind; }
void CExtStatusControlBar::SetPaneTextColor(UINT paneId, bool enabled, COLORREF color) {
  _ED_& data = EnsurePaneData(paneId);
  (enabled ? data.m_clrText : data.m_clrTextDisabled) = color;
}
void CExtStatusControlBar::SetPaneBkColor(UINT paneId, COLORREF color) { EnsurePaneData(paneId).m_clrBack = color; }

// Only the last pane departs from the native item rectangle. With an edge of 2, a fixed pane at
// left 200 and width 100 ends at 200 + 6 + 100 = 306.
CRect CExtStatusControlBar::GetPaneRect(int index) const {
  CRect rc;
  GetItemRect(index, &rc);
  const int count = PaneCount();
  // The count test matters for an empty bar, where index -1 would otherwise pass as the last pane.
  if (m_hWnd == nullptr || index != count - 1 || count == 0) return rc;
  UINT id = 0, style = 0;
  int width = 0;
  GetPaneInfo(index, id, style, width);
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  if (style & SBPS_STRETCH) {
    CRect client;
    GetClientRect(&client);
    rc.right = client.right;
    // Keeps the stretched pane clear of the size grip: with a client width of 500, a small icon of
    // 16 and an edge of 2, it ends at 482.
    if (GetStyle() & SBARS_SIZEGRIP) rc.right -= ::GetSystemMetrics(SM_CXSMICON) + edge;
  } else {
    rc.right = rc.left + 3 * edge + width;
  }
  return rc;
}

bool CExtStatusControlBar::IsSizeGripVisible() {
  CWnd* parent = m_hWnd != nullptr ? GetParent() : nullptr;
  return parent == nullptr || (parent->GetStyle() & WS_THICKFRAME) != 0;
}

bool CExtStatusControlBar::UsesPaneSeparators() {
  CExtPaintManager* manager = BridgedManager();
  // A skinned status bar has separators whatever the option bit says; the bit counts only
  // otherwise, and it is off by default.
  if (IsThemed() && manager != nullptr && manager->IsStatusBarSkinned(this, 0)) return true;
  return (m_nOptions & OptionSeparators) != 0;
}

void CExtStatusControlBar::SyncColors() {
  CExtPaintManager* manager = BridgedManager();
  // Without a manager the cached colours stay as they were.
  if (manager == nullptr) return;
  const COLORREF back = manager->LookupColor(1000, nullptr, 0);
  // The native control is told only about a real change, so repeated syncs cost no message.
  if (back != m_clrBack) {
    m_clrBack = back;
    if (m_hWnd != nullptr) ::SendMessageW(m_hWnd, SB_SETBKCOLOR, 0, static_cast<LPARAM>(back));
  }
  m_clrText = manager->LookupColor(COLOR_BTNTEXT, nullptr, 0);
  m_clrTextDisabled = manager->LookupColor(1017, nullptr, 0);
}

// ---- pane controls ----

bool CExtStatusControlBar::AddPaneControl(HWND window, UINT paneId, bool destroyOnRemove) {
  // A control for a pane the bar does not show would have no place to go.
  if (m_hWnd == nullptr || !::IsWindow(window) || ::GetParent(window) != m_hWnd || CommandToIndex(paneId) < 0)
    return false;
  // One control per pane and one pane per control. RemovePaneControl relies on this, since it
  // stops at the first record with the id.
  for (INT_PTR i = 0; i < m_arrPaneControls.GetSize(); ++i)
    if (m_arrPaneControls[i]->m_nID == paneId || m_arrPaneControls[i]->m_hWnd == window) return false;
  // The array owns the record from here; RemovePaneControl deletes it.
  auto* record = new _STATUSBAR_PANE_CTRL_;
  record->m_hWnd = window;
  record->m_nID = paneId;
  record->m_bDestroyOnRemove = destroyOnRemove ? TRUE : FALSE;
  m_arrPaneControls.Add(record);
  RepositionPaneControls(true);
  return true;
}

bool CExtStatusControlBar::RemovePaneControl(UINT paneId) {
  for (INT_PTR i = 0; i < m_arrPaneControls.GetSize(); ++i) {
    _STATUSBAR_PANE_CTRL_* record = m_arrPaneControls[i];
    if (record->m_nID != paneId) continue;
    // The window may have been destroyed on its own, in which case only the record is left to
    // free. A live window that is not to be destroyed stays a hidden child of the bar.
    if (::IsWindow(record->m_hWnd)) {
      ::ShowWindow(record->m_hWnd, SW_HIDE);
      if (record->m_bDestroyOnRemove) ::DestroyWindow(record->m_hWnd);
    }
    delete record;
    m_arrPaneControls.RemoveAt(i);
    return true;
  }
  return false;
}

void CExtStatusControlBar::RemoveAllPaneControls() {
  // The ids are copied first because each removal shrinks the array and shifts its indexes.
  CArray<UINT, UINT> ids;
  for (INT_PTR i = 0; i < m_arrPaneControls.GetSize(); ++i) ids.Add(m_arrPaneControls[i]->m_nID);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) RemovePaneControl(ids[i]);
}

void CExtStatusControlBar::RepositionPaneControls(bool repaint) {
  if (m_hWnd == nullptr) return;
  const int count = static_cast<int>(m_arrPaneControls.GetSize());
  HDWP batch = count > 0 ? ::BeginDeferWindowPos(count) : nullptr;
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  for (int i = 0; i < count; ++i) {
    const _STATUSBAR_PANE_CTRL_* record = m_arrPaneControls[i];
    const int index = CommandToIndex(record->m_nID);
    // The pane may have gone since the control was added: its control stays where it is.
    if (index < 0 || !::IsWindow(record->m_hWnd)) continue;
    CRect rc = GetPaneRect(index);
    // The horizontal inset is the same either way, but a borderless or separated pane loses just 1
    // pixel at top and bottom. With an edge of 2, a 100 x 20 pane gives a control of 96 x 18,
    // otherwise 96 x 16.
    if ((GetPaneStyle(index) & SBPS_NOBORDERS) || UsesPaneSeparators())
      rc.DeflateRect(edge, 1);
    else
      rc.DeflateRect(edge, edge);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
    if (batch != nullptr)
      batch = ::DeferWindowPos(batch, record->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), flags);
    // Reached when no batch could be started or the call above returned null; this control and the
    // later ones are then moved directly.
    if (batch == nullptr) ::SetWindowPos(record->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), flags);
  }
  if (batch != nullptr) ::EndDeferWindowPos(batch);
  if (repaint) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

// ---- creation and destruction ----

int CExtStatusControlBar::OnCreateBar(LPCREATESTRUCT cs) {
  // The base class goes first, since the steps below need a working control; -1 makes the window
  // creation fail.
  if (CStatusBar::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(cs)) == -1) return -1;
  EnableToolTips(TRUE);
  // Keeps the bar's own painting from drawing over the controls in its panes.
  ModifyStyle(0, WS_CLIPCHILDREN);
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOSENDCHANGING);
  SyncColors();
  return 0;
}

void CExtStatusControlBar::PostNcDestroy() {
  // The child windows are already destroyed by now, so this frees the records. It precedes the
  // base call so that nothing here touches the object afterwards.
  RemoveAllPaneControls();
  CStatusBar::PostNcDestroy();
}

// ---- paint-source answers ----

int CExtStatusControlBar::PaintQueryPaneIndexOfId(UINT id) { return m_hWnd != nullptr ? CommandToIndex(id) : -1; }

// Gives the plain item rectangle, without the last-pane adjustment of GetPaneRect.
bool CExtStatusControlBar::PaintQueryPaneRect(int index, RECT& rc) {
  if (m_hWnd == nullptr || index < 0 || index >= PaneCount()) return false;
  GetItemRect(index, &rc);
  return true;
}

bool CExtStatusControlBar::PaintQueryClientRect(RECT& client) {
  return m_hWnd != nullptr && ::GetClientRect(m_hWnd, &client) != FALSE;
}

// ---- the window procedure ----

LRESULT CExtStatusControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A case that breaks falls through to the base class at the end; one that returns has either
  // called it already or replaces it.
  switch (message) {
    case WM_CREATE:
      return OnCreateBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_PRINT:
    case WM_PRINTCLIENT:
      if (IsThemed()) return OnPrint(message, reinterpret_cast<HDC>(wParam), lParam);
      break;
    case WM_PAINT:
      if (IsThemed()) {
        // Constructing the paint DC validates the update region; without that, Windows would keep
        // sending WM_PAINT.
        CPaintDC dc(this);
        DoPaint(&dc);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      // Claims the erase as done, so the native background is not drawn before the themed paint.
      if (IsThemed()) return TRUE;
      break;
    case WM_NCPAINT:
      if (IsThemed()) {
        OnNcPaintThemed();
        return 0;
      }
      break;
    case WM_NCHITTEST:
      // The macros keep the sign: x = -100 on a monitor left of the primary one would read as
      // 65436 through LOWORD.
      return OnNcHitTestBar(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_CONTEXTMENU:
      OnContextMenuBar(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SIZE: {
      // The base class handles the new size first, so the controls are placed by the updated pane
      // rectangles.
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      RepositionPaneControls(true);
      return result;
    }
    case WM_MOUSEMOVE: {
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      OnMouseMoveBar(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return result;
    }
    case WM_CANCELMODE:
      CExtPopupMenuWnd::DismissTrackedMenus();
      CWnd::CancelToolTips();
      break;
    case WM_SIZEPARENT: {
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
      return result;
    }
    case WM_SYSCOLORCHANGE: {
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      g_PaintManagerHolder.DispatchSysColorChange(this);
      g_CommandManagerHolder.RelaySysColorChange(BridgedManager(), this);
      // Comes last, so the colours are read after the paint-manager holder has handled the change.
      SyncColors();
      return result;
    }
    case WM_SETTINGCHANGE: {
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      const auto section = reinterpret_cast<LPCTSTR>(lParam);
      g_PaintManagerHolder.DispatchSettingChange(this, static_cast<UINT>(wParam), section);
      g_CommandManagerHolder.RelaySettingChange(BridgedManager(), this, static_cast<UINT>(wParam), section);
      SyncColors();
      return result;
    }
    case WM_DISPLAYCHANGE: {
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      // wParam carries the colour depth and lParam the resolution: 0x04380780 is 1920 wide (low
      // word) and 1080 high.
      g_PaintManagerHolder.DispatchDisplayChange(this, static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
      g_CommandManagerHolder.RelayDisplayChange(BridgedManager(), this, static_cast<INT>(wParam), LOWORD(lParam),
                                      HIWORD(lParam));
      return result;
    }
    case WM_THEMECHANGED: {
      const LRESULT result = CStatusBar::WindowProc(message, wParam, lParam);
      g_PaintManagerHolder.DispatchThemeChange(this, wParam, lParam);
      g_CommandManagerHolder.RelayThemeChanged(BridgedManager(), this, wParam, lParam);
      return result;
    }
    default:
      break;
  }
  return CStatusBar::WindowProc(message, wParam, lParam);
}
