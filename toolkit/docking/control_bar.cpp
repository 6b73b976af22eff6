#include "toolkit/docking/control_bar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtControlBar, CControlBar)
IMPLEMENT_DYNCREATE(CExtDynControlBar, CExtControlBar)
IMPLEMENT_DYNCREATE(CExtMiniDockFrameWnd, CMiniDockFrameWnd)

CExtControlBar::BarArray CExtControlBar::g_arrAllControlBars;
CMap<HWND, HWND, WORD, WORD> CExtControlBar::g_mapFrameFlags{10};
bool CExtControlBar::g_bShowCommandStatusTexts = true;
const UINT CExtControlBar::g_nMsgQueryRepositionCalcEffect =
    ::RegisterWindowMessageW(L"CExtControlBar::g_nMsgQueryRepositionCalcEffect");

namespace {

constexpr UINT kDockBarFloating = AFX_IDW_DOCKBAR_FLOAT;
// Window style bits that carry a bar style when a hosted bar is subclassed.
constexpr DWORD kBarStyleBits = 0x0040FFFF;

}  // namespace

CExtControlBar::CExtControlBar() : CExtAnimationSite(true) {
  const int smallCaption = ::GetSystemMetrics(SM_CYSMCAPTION);
  m_nCaptionHeight = m_nCaptionWidth = smallCaption + 1;
  m_nSplitterHeight = std::min(::GetSystemMetrics(SM_CYFRAME), 4);
  m_nSplitterWidth = std::min(::GetSystemMetrics(SM_CXFRAME), 4);
  m_nNcWidthSum = smallCaption + m_nSplitterWidth + 1;
  m_nNcHeightSum = smallCaption + m_nSplitterHeight + 1;
  m_rcNcCaption.SetRectEmpty();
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
}

BOOL CExtControlBar::DestroyWindow() {
  RemoveAnimationHook();
  if (m_hWnd == nullptr) return TRUE;
  return CControlBar::DestroyWindow();
}

HWND CExtControlBar::GetAnimationSiteHwnd() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return m_hWnd;
}

void CExtControlBar::PreSubclassWindow() {
  CControlBar::PreSubclassWindow();
  m_nBarFlags &= static_cast<BYTE>(~BarCmdUIGuard);
  if (!IsHosted()) {
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (parent != nullptr && !parent->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
        !parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
      m_nBarFlags |= BarHosted;
      m_dwStyle = GetStyle() & kBarStyleBits;
    }
  }
  if (m_dwStyle & CBRS_TOOLTIPS) EnableToolTips(TRUE);
  ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
  InstallAnimationHook(false);
}

int CExtControlBar::GetMinimumWidth() const {
  int width = m_rcNcLeadingSplitter.Width() + m_nNcWidthSum;
  if (m_nBarFlags & BarCaptionOnTop) width = std::max(width, 10);
  return width;
}

int CExtControlBar::GetMinimumHeight() const { return m_rcNcLeadingSplitter.Height() + m_nNcHeightSum; }

bool CExtControlBar::IsBarAtMinimumSize() const {
  if (IsDockedVertically()) return GetMinimumHeight() == m_sizeDockedV.cy;
  if (IsDockedHorizontally()) return GetMinimumWidth() == m_sizeDockedH.cx;
  return false;
}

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
  if (m_pDockSite == nullptr) return (m_dwStyle & 0xAA00) != 0;
  const UINT id = GetDockBarCtrlId();
  return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM;
}

bool CExtControlBar::IsDockedVertically() const {
  if (m_pDockSite == nullptr) return (m_dwStyle & 0x5500) != 0;
  const UINT id = GetDockBarCtrlId();
  return id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT;
}

bool CExtControlBar::IsDocked() const {
  if (m_pDockSite == nullptr) return true;
  const UINT id = GetDockBarCtrlId();
  return id >= AFX_IDW_DOCKBAR_TOP && id <= AFX_IDW_DOCKBAR_BOTTOM;
}

bool CExtControlBar::IsFloating() const { return !IsDocked() && m_hWnd != nullptr && GetParentFrame() != nullptr; }

CFrameWnd* CExtControlBar::GetDockSiteFrame() const {
  if (m_pDockSite != nullptr) return m_pDockSite;
  if (m_hWnd == nullptr) return nullptr;
  CFrameWnd* frame = GetParentFrame();
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) frame = frame->GetParentFrame();
  return frame;
}

bool CExtControlBar::RunCmdUIUpdateOnce(bool disableIfNoHandler) {
  if (m_nBarFlags & BarCmdUIGuard) return true;
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
  m_nBarFlags |= BarCmdUIGuard;
  OnUpdateCmdUI(IsHosted() ? nullptr : m_pDockSite, disableIfNoHandler ? TRUE : FALSE);
  m_nBarFlags &= static_cast<BYTE>(~BarCmdUIGuard);
  return true;
}
