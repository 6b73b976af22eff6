/*
 * Implements the common base of the dockable control bars: window creation, docking state, layout
 * sizes, and the caption, menu and painting queries built on them. The docking state comes from
 * the id of the dock bar when the bar has a dock site, and from the style bits in m_dwStyle when
 * it has none. Those bits have to be in place before the window is made, because PreSubclassWindow
 * reads them while the window is being attached. Live bars are listed in one static array, entered
 * by the constructor and left by the destructor.
 */
#include "toolkit/docking/control_bar.h"

#include <algorithm>

#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_outer_bar.h"
#include "toolkit/paint/paint_manager.h"

IMPLEMENT_DYNCREATE(CExtControlBar, CControlBar)

CExtControlBar::BarArray CExtControlBar::g_arrAllControlBars;
CMap<HWND, HWND, WORD, WORD> CExtControlBar::g_mapFrameFlags{10};
bool CExtControlBar::g_bControlBarsLocked = false;
bool CExtControlBar::g_bCustomNcAreaQuery = false;
bool CExtControlBar::g_bIdleDuringTracking = false;
bool CExtControlBar::g_bUseBarTips = true;
bool CExtControlBar::g_bShowCommandStatusTexts = true;
bool CExtControlBar::g_bControlBarClassRegistered = false;
CExtControlBar* CExtControlBar::g_pBarFloatingNow = nullptr;
HCURSOR CExtControlBar::g_hCursorArrow = ::LoadCursorW(nullptr, IDC_ARROW);
HCURSOR CExtControlBar::g_hCursorDrag = ::LoadCursorW(nullptr, IDC_SIZEALL);
HCURSOR CExtControlBar::g_hCursorResizeV = ::LoadCursorW(nullptr, IDC_SIZENS);
HCURSOR CExtControlBar::g_hCursorResizeH = ::LoadCursorW(nullptr, IDC_SIZEWE);
// Windows gives equal strings the same number throughout a session, so the text is the contract
// between sender and receiver, and a changed string yields another message.
const UINT CExtControlBar::g_nMsgQueryFocusChangingEnabled =
    ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryFocusChangingEnabled");
const UINT CExtControlBar::g_nMsgQueryRepositionCalcEffect =
    ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryRepositionCalcEffect");
const UINT CExtControlBar::g_nMsgQueryIcon = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryIcon");
const UINT CExtControlBar::g_nMsgPutToPopupMenu = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgPutToPopupMenu");
const UINT CExtControlBar::g_nMsgConstructPopupMenu =
    ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgConstructPopupMenu");
const UINT CExtControlBar::g_nMsgDrawTrackedArea = ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgDrawTrackedArea");
const UINT CExtControlBar::g_nMsgCustomNcAreaQuery =
    ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgCustomNcAreaQuery");

namespace {

constexpr UINT kDockBarFloating = AFX_IDW_DOCKBAR_FLOAT;
// Window style bits that carry a bar style.
constexpr DWORD kBarStyleBits = 0x0040FFFF;
constexpr wchar_t kControlBarClassName[] = L"VuroRIZ-ControlBar";

// The caption a bar takes from its command or string resource: without "&", cut at a line feed.
CString CaptionForId(CWnd* parent, UINT id) {
  // The command's menu text goes first, so "&Open" becomes "Open". The string resource is asked
  // only when there is no command or its text is empty. The cut at a line feed is left to Create.
  CString text;
  CExtCmdManager* manager = g_CommandManagerHolder.operator->();
  if (manager != nullptr && parent != nullptr) {
    LPCTSTR profile = manager->LookupWindowProfileName(parent->GetSafeHwnd());
    CExtCmdItem* command = profile != nullptr ? manager->FindCommand(profile, id) : nullptr;
    if (command != nullptr) {
      text = command->m_strMenuText;
      text.Remove(L'&');
    }
  }
  if (text.IsEmpty()) {
    if (!g_ResourceManagerHolder->LoadStringById(text, id, nullptr, nullptr)) text.Empty();
  }
  return text;
}

}  // namespace

CExtControlBar::CExtControlBar() : CExtAnimationSite(true) {
  // With a small caption of 22 and a frame of 8, the caption is 23, the splitter is held to 4 and
  // the total is 27, caption and one splitter together.
  const int smallCaption = ::GetSystemMetrics(SM_CYSMCAPTION);
  m_nCaptionHeight = m_nCaptionWidth = smallCaption + 1;
  m_nSplitterHeight = std::min(::GetSystemMetrics(SM_CYFRAME), 4);
  m_nSplitterWidth = std::min(::GetSystemMetrics(SM_CXFRAME), 4);
  m_nNcWidthSum = smallCaption + m_nSplitterWidth + 1;
  m_nNcHeightSum = smallCaption + m_nSplitterHeight + 1;
  RegisterControlBarClass();
  m_rcNcCaption.SetRectEmpty();
  m_rcNcRowSplitter.SetRectEmpty();
  m_rcNcTrailingSplitter.SetRectEmpty();
  m_rcNcLeadingSplitter.SetRectEmpty();
  g_arrAllControlBars.Add(this);
}

CExtControlBar::~CExtControlBar() {
  // Stopped here, while the bar can still name its window.
  RemoveAnimationClients(0, -1, false);
  for (INT_PTR i = 0; i < g_arrAllControlBars.GetSize(); ++i) {
    if (g_arrAllControlBars[i] == this) {
      g_arrAllControlBars.RemoveAt(i);
      break;
    }
  }
  DeleteNcButtons();
}

bool CExtControlBar::RegisterControlBarClass() {
  return extdock::RegisterDockingClass(kControlBarClassName, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                      g_hCursorArrow, g_bControlBarClassRegistered);
}

bool CExtControlBar::Create(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style) {
  if (!RegisterControlBarClass()) return false;
  // Set before the window is made: CWnd::Create leads to PreSubclassWindow, which tests
  // CBRS_TOOLTIPS in m_dwStyle.
  m_dwStyle = style & kBarStyleBits;
  CString text;
  if (windowName != nullptr) text = windowName;
  else if (id != 0 && id != static_cast<UINT>(-1)) text = CaptionForId(parent, id);
  const int lineFeed = text.Find(L'\n');
  if (lineFeed >= 0) text = text.Left(lineFeed);
  CExtPaintManager* manager = BridgedManager();
  LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, g_hCursorArrow,
                                            manager != nullptr ? manager->GetColorBrush(COLOR_BTNFACE) : nullptr);
  // 0xFFBF0000 is the exact complement of kBarStyleBits, 0x0040FFFF, so each bit goes to one side
  // only. CBRS_GRIPPER has the value of WS_DLGFRAME, and passed on to the window it would bring a
  // dialog frame with it.
  const DWORD windowStyle = (style & 0xFFBF0000) | WS_CLIPCHILDREN;
  if (!CWnd::Create(windowClass, text, windowStyle, CRect(0, 0, 0, 0), parent, id)) return false;
  ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
  return true;
}

BOOL CExtControlBar::PreCreateWindow(CREATESTRUCT& cs) {
  RegisterControlBarClass();
  if (!CControlBar::PreCreateWindow(cs)) return FALSE;
  // Set after the base call, which may choose a class of its own, so the bar's class replaces
  // whatever was passed in.
  cs.lpszClass = kControlBarClassName;
  return TRUE;
}

BOOL CExtControlBar::DestroyWindow() {
  RemoveAnimationHook();
  if (m_hWnd == nullptr) return TRUE;
  return CControlBar::DestroyWindow();
}

void CExtControlBar::PostNcDestroy() {
  // The base deletes the bar when m_bAutoDelete is set, so this bit keeps the object alive after
  // its window is gone.
  if (m_nKeepAlive & 1) return;
  CControlBar::PostNcDestroy();
}

HWND CExtControlBar::GetAnimationSiteHwnd() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return m_hWnd;
}

void CExtControlBar::HandleManagerReplaced(CExtPaintManager* newManager) {
  // The metrics are renewed first, because the base call ends by redrawing and would otherwise
  // work with the old ones.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) RefreshNcMetrics(nullptr);
  CExtAnimationSite::HandleManagerReplaced(newManager);
}

void CExtControlBar::PreSubclassWindow() {
  CControlBar::PreSubclassWindow();
  m_nBarFlags &= static_cast<BYTE>(~BarCmdUIGuard);
  if (!IsHosted()) {
    // A dock bar is a CControlBar too, so a bar in a frame or dock bar stays unhosted, while one
    // on a dialog becomes hosted. A parent with no permanent CWnd changes nothing.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (parent != nullptr && !parent->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
        !parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
      m_nBarFlags |= BarHosted;
      // A bar made from a dialog template carries its bar style in the window style; one made
      // by Create already holds it (its window style has none).
      m_dwStyle |= GetStyle() & kBarStyleBits;
    }
  }
  if (m_dwStyle & CBRS_TOOLTIPS) EnableToolTips(TRUE);
  // Repeated here for bars that come from a dialog template and never pass through Create. A
  // mirrored layout would flip the x coordinates of the window.
  ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
  InstallAnimationHook(false);
}

// ---- sizes ----

int CExtControlBar::GetMinimumWidth() const {
  // With the constructor's 27 and a leading splitter 4 wide the result is 31. The floor of 10
  // applies only with the caption flag set.
  int width = m_rcNcLeadingSplitter.Width() + m_nNcWidthSum;
  if (m_nBarFlags & BarCaptionOnTop) width = std::max(width, 10);
  return width;
}

int CExtControlBar::GetMinimumHeight() const { return m_rcNcLeadingSplitter.Height() + m_nNcHeightSum; }

// GetLayoutSize raises a smaller stored size to the minimum, so after an unstretched layout a bar
// at its limit compares equal here. A floating bar gets false.
bool CExtControlBar::IsBarAtMinimumSize() const {
  if (IsDockedVertically()) return GetMinimumHeight() == m_sizeDockedV.cy;
  if (IsDockedHorizontally()) return GetMinimumWidth() == m_sizeDockedH.cx;
  return false;
}

// The attached dock bar counts first, then the parent window. Without a live CDockBar the floating
// id comes back, which matches none of the four sides.
UINT CExtControlBar::GetDockBarCtrlId() const {
  CWnd* holder = m_pDockBar;
  if (holder == nullptr && m_hWnd != nullptr) holder = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  if (holder == nullptr || holder->m_hWnd == nullptr || !::IsWindow(holder->m_hWnd) ||
      !holder->IsKindOf(RUNTIME_CLASS(CDockBar)))
    return kDockBarFloating;
  return static_cast<UINT>(holder->GetDlgCtrlID());
}

// With a dock site its dock bar tells the side; without one the style's alignment and the
// border on the opposite edge do.
bool CExtControlBar::IsDockedAtSide(UINT dockBarId, DWORD styleBits) const {
  if (m_pDockSite != nullptr) return GetDockBarCtrlId() == dockBarId;
  return (m_dwStyle & styleBits) != 0;
}

bool CExtControlBar::IsDockedAtTop() const {
  return IsDockedAtSide(AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM);
}
bool CExtControlBar::IsDockedAtBottom() const {
  return IsDockedAtSide(AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
}
bool CExtControlBar::IsDockedAtLeft() const {
  return IsDockedAtSide(AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT);
}
bool CExtControlBar::IsDockedAtRight() const {
  return IsDockedAtSide(AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT);
}

bool CExtControlBar::IsDockedHorizontally() const {
  // 0xAA00 joins the top and bottom alignment bits, 0x2000 and 0x8000, with the top and bottom
  // border bits, 0x0200 and 0x0800. One of them is enough.
  if (m_pDockSite == nullptr) return (m_dwStyle & 0xAA00) != 0;
  const UINT id = GetDockBarCtrlId();
  return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM;
}

bool CExtControlBar::IsDockedVertically() const {
  // 0x5500 is the left and right counterpart. A style with borders on every side passes both
  // tests, so the order of asking matters: GetLayoutSize tries horizontal first.
  if (m_pDockSite == nullptr) return (m_dwStyle & 0x5500) != 0;
  const UINT id = GetDockBarCtrlId();
  return id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT;
}

bool CExtControlBar::IsDocked() const {
  // A bar without a dock site, such as one on a dialog, counts as docked, so IsFloating is false
  // for it and layout uses the docked sizes.
  if (m_pDockSite == nullptr) return true;
  const UINT id = GetDockBarCtrlId();
  // The side ids run from 0xE81B (top) to 0xE81E (bottom), and the floating id, 0xE81F, lies just
  // past them.
  return id >= AFX_IDW_DOCKBAR_TOP && id <= AFX_IDW_DOCKBAR_BOTTOM;
}

bool CExtControlBar::IsFloating() const { return !IsDocked() && m_hWnd != nullptr && GetParentFrame() != nullptr; }

CFrameWnd* CExtControlBar::GetDockSiteFrame() const {
  if (m_pDockSite != nullptr) return m_pDockSite;
  if (m_hWnd == nullptr) return nullptr;
  CFrameWnd* frame = GetParentFrame();
  // A floating bar's parent frame is the mini frame, so the dock site is one frame further up.
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) frame = frame->GetParentFrame();
  return frame;
}

bool CExtControlBar::RunCmdUIUpdateOnce(bool disableIfNoHandler) {
  // The flag is set only while OnUpdateCmdUI runs, so a nested call from one of its handlers
  // returns true at once instead of recursing.
  if (m_nBarFlags & BarCmdUIGuard) return true;
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
  m_nBarFlags |= BarCmdUIGuard;
  OnUpdateCmdUI(IsHosted() ? nullptr : m_pDockSite, disableIfNoHandler ? TRUE : FALSE);
  m_nBarFlags &= static_cast<BYTE>(~BarCmdUIGuard);
  return true;
}

// ---- sizes ----

void CExtControlBar::GetLayoutSize(SIZE& size, bool horizontal, bool stretch) {
  (void)horizontal;
  // The direction comes from the docking state, not from the horizontal argument.
  if (IsFloating()) {
    size = m_sizeFloated;
    return;
  }
  const CSize minimum(GetMinimumWidth(), GetMinimumHeight());
  if (IsDockedHorizontally()) {
    if (stretch) {
      size = CSize(32767, m_sizeDockedH.cy);
      return;
    }
    // The raised size is stored as well as returned: with a minimum of 31, a stored width of 20
    // becomes 31 for later layouts too. The stretched answer above leaves the stored size alone.
    m_sizeDockedH.cx = std::max(m_sizeDockedH.cx, minimum.cx);
    m_sizeDockedH.cy = std::max(m_sizeDockedH.cy, minimum.cy);
    size = m_sizeDockedH;
    return;
  }
  if (stretch) {
    size = CSize(m_sizeDockedV.cx, 32767);
    return;
  }
  m_sizeDockedV.cx = std::max(m_sizeDockedV.cx, minimum.cx);
  m_sizeDockedV.cy = std::max(m_sizeDockedV.cy, minimum.cy);
  size = m_sizeDockedV;
}

CSize CExtControlBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  SIZE size{};
  GetLayoutSize(size, bHorz != FALSE, false);
  return size;
}

bool CExtControlBar::IsAloneInFloatingFrame() const {
  if (m_pDockSite == nullptr || !IsVisible() || IsFixedMode()) return false;
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr || !frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) return false;
  // The dock site's list also holds bars docked elsewhere, so only one whose parent frame is this
  // mini frame counts as company. Hidden and fixed bars, CExtDynControlBar objects and bars
  // without a live CExtDockBar are passed over.
  for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* other = DYNAMIC_DOWNCAST(CExtControlBar, static_cast<CObject*>(m_pDockSite->m_listControlBars.GetNext(pos)));
    if (other == nullptr || other == this || other->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) continue;
    if (other->m_hWnd == nullptr || !other->IsVisible() || other->IsFixedMode()) continue;
    if (other->m_pDockSite == nullptr || other->m_pDockBar == nullptr ||
        !::IsWindow(other->m_pDockBar->GetSafeHwnd()) || !other->m_pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)))
      continue;
    if (other->GetParentFrame() == frame) return false;
  }
  return true;
}

// ---- queries ----

bool CExtControlBar::HasCaption(bool* onTop, bool* withText) const {
  // The outputs are cleared first, so they are false on each path that returns false.
  if (onTop != nullptr) *onTop = false;
  if (withText != nullptr) *withText = false;
  if (m_hWnd == nullptr || !(m_dwStyle & CBRS_GRIPPER) || IsFloating()) return false;
  CFrameWnd* frame = GetParentFrame();
  // A bar docked inside a floating frame gets past the IsFloating test above and loses its caption
  // here when it is alone in that frame.
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) && IsAloneInFloatingFrame())
    return false;
  if (onTop != nullptr) *onTop = (m_nBarFlags & BarCaptionOnTop) != 0 || IsDockedVertically();
  if (withText != nullptr) *withText = true;
  return true;
}

bool CExtControlBar::HasGripper(bool* vertical, bool* second) const {
  if (vertical != nullptr) *vertical = false;
  if (second != nullptr) *second = false;
  if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating()) return false;
  // The gripper stands across the row, so it is vertical for a horizontally docked bar. The second
  // output stays false in this class.
  if (vertical != nullptr) *vertical = IsDockedHorizontally();
  return true;
}

void CExtControlBar::GetBarCaptionText(CString& text) const {
  text.Empty();
  if (m_hWnd != nullptr) GetWindowText(text);
}

bool CExtControlBar::GetCaptionColors(COLORREF& text, COLORREF& back) const {
  bool phase = false;
  const bool flashing = IsFlashCaptionActive(&phase) && phase;
  // Both colours are written even when the result is false, so the caller must go by the result,
  // which is true only while flashing is active and its phase is set.
  text = m_clrFlashText;
  back = m_clrFlashBack;
  return flashing;
}

bool CExtControlBar::IsImmediateDockingMode() const { return GetDockMarkerStyle() >= 1; }

// The one answer of both live-resizing queries; neither asks the other, so overriding one
// leaves the other as it is.
static bool LiveResizingFor(const CExtControlBar& bar) {
  if (bar.GetDockMarkerStyle() >= 1) return false;
  return bar.IsImmediateDockingMode();
}

bool CExtControlBar::IsLiveRowResizing() const { return LiveResizingFor(*this); }

bool CExtControlBar::IsLiveInRowResizing() const { return LiveResizingFor(*this); }

int CExtControlBar::GetDockMarkerStyle() const {
  // -1 means no override; any other value, 0 included, wins over the theme. With neither an
  // override nor a manager the style is 0.
  if (g_nDockMarkerStyleOverride != -1) return g_nDockMarkerStyleOverride;
  CExtPaintManager* manager = const_cast<CExtControlBar*>(this)->BridgedManager();
  return manager != nullptr ? manager->GetDockMarkerStyleCode() : 0;
}

bool CExtControlBar::InsertIntoBarsMenu(CExtPopupMenuWnd* menu) {
  if (menu == nullptr || !(m_nBarFlags & BarListedInBarsMenu) || g_bControlBarsLocked) return false;
  return menu->InsertEntry(static_cast<UINT>(GetDlgCtrlID()), -1, nullptr, nullptr, nullptr);
}

bool CExtControlBar::IsBarInActiveWindow() const {
  if (m_hWnd == nullptr) return false;
  return CExtPopupMenuWnd::CanHotTrackFor(m_hWnd, ::GetActiveWindow(), true, true, true);
}

// Looks two levels up: the parent must be a CExtDockDynBar, and its own parent is the container.
// Both come from the permanent handle map, so a window without a lasting CWnd gives null.
CExtControlBar* CExtControlBar::GetParentContainerBar() const {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return nullptr;
  CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  if (parent == nullptr || !extpaint::IsSourceKindOf(parent, "CExtDockDynBar")) return nullptr;
  return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(::GetParent(parent->m_hWnd)));
}

void CExtControlBar::SetOuterDockInfo(const OuterDockInfo& info) {
  if (OuterDockInfo* own = GetOuterDockInfo()) own->Assign(info);
}

// The result is 1 when the bar was handed to PromoteInRow, and 0 when it has no dock record or is
// not in a CExtDockOuterBar.
LRESULT CExtControlBar::ApplyOuterDockOrder() {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockOuterBar, m_pDockBar);
  if (GetOuterDockInfo() == nullptr || dock == nullptr) return 0;
  dock->PromoteInRow(this);
  return 1;
}

void CExtControlBar::ResetOuterDockInfo() {
  if (OuterDockInfo* own = GetOuterDockInfo()) own->Reset();
}

// ---- paint-source answers ----

CWnd* CExtControlBar::PaintQueryDockBar() {
  return m_pDockBar != nullptr && ::IsWindow(m_pDockBar->GetSafeHwnd()) ? m_pDockBar : nullptr;
}

HWND CExtControlBar::PaintQueryOwnerWindow() {
  // GetOwner falls back on the parent window when no owner was set.
  CWnd* owner = m_hWnd != nullptr ? GetOwner() : nullptr;
  return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

bool CExtControlBar::PaintQueryClientRect(RECT& client) {
  // The rectangle is left untouched without a window, so the caller has to test the result before
  // using it.
  if (m_hWnd == nullptr) return false;
  return ::GetClientRect(m_hWnd, &client) != FALSE;
}
