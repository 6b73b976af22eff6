// The floating frame's questions about the bars it holds.
#include "toolkit/docking/mini_dock_frame.h"

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/paint/paint_manager.h"

IMPLEMENT_DYNCREATE(CExtMiniDockFrameWnd, CMiniDockFrameWnd)

namespace {

// The paint-manager holder knows the floating frames by their run-time class.
struct MiniDockFrameClassRegistration {
  MiniDockFrameClassRegistration() { g_pMiniDockFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd); }
} g_miniDockFrameClassRegistration;

// The one visible toolkit bar of a dock bar's array, looking into containers: false when a
// second one turns up.
bool SearchSingleVisible(const CDockBar& dock, CExtControlBar*& slot) {
  for (int pos = 0; pos < dock.m_arrBars.GetSize(); ++pos) {
    auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, dock.GetDockedControlBar(pos));
    if (bar == nullptr || !bar->IsVisible()) continue;
    CExtControlBar* counted = bar;
    if (bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) {
      CExtControlBar* inner = nullptr;
      CDockBar* nested = extdock::NestedDockBarOf(bar, false);
      counted = nested != nullptr && nested->m_hWnd != nullptr && SearchSingleVisible(*nested, inner) ? inner : nullptr;
      if (counted == nullptr) continue;
    }
    if (slot != nullptr) {
      slot = nullptr;
      return false;
    }
    slot = counted;
  }
  return slot != nullptr;
}

}  // namespace

CExtControlBar* CExtMiniDockFrameWnd::FindControlBar(bool outerOnly) {
  if (!outerOnly) {
    if (CExtControlBar* single = FindSingleResizableBar()) return single;
  }
  for (int pos = 0; pos < m_wndDockBar.m_arrBars.GetSize(); ++pos) {
    if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(pos)) return DYNAMIC_DOWNCAST(CExtControlBar, bar);
  }
  return nullptr;
}

CExtControlBar* CExtMiniDockFrameWnd::FindSingleVisibleBar() {
  if (m_hWnd == nullptr) return nullptr;
  CWnd* first = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_CHILD));
  auto* dock = first != nullptr ? DYNAMIC_DOWNCAST(CDockBar, first) : nullptr;
  if (dock == nullptr || dock->GetDlgCtrlID() != AFX_IDW_DOCKBAR_FLOAT) return nullptr;
  CExtControlBar* slot = nullptr;
  return SearchSingleVisible(*dock, slot) ? slot : nullptr;
}

CExtControlBar* CExtMiniDockFrameWnd::FindSingleResizableBar() {
  CFrameWnd* site = GetParentFrame();
  if (site == nullptr || m_hWnd == nullptr) return nullptr;
  for (POSITION at = site->m_listControlBars.GetHeadPosition(); at != nullptr;) {
    auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, static_cast<CControlBar*>(site->m_listControlBars.GetNext(at)));
    if (bar == nullptr || bar->m_hWnd == nullptr || bar->m_pDockSite == nullptr || bar->IsFixedMode() ||
        bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) || bar->GetParentFrame() != this || !bar->IsDocked() ||
        !bar->IsVisible() || DYNAMIC_DOWNCAST(CExtDockBar, bar->m_pDockBar) == nullptr)
      continue;
    return bar->IsAloneInFloatingFrame() ? bar : nullptr;
  }
  return nullptr;
}

bool CExtMiniDockFrameWnd::GetCaptionText(CString& text) {
  text.Empty();
  CExtControlBar* bar = FindSingleResizableBar();
  if (bar == nullptr) return false;
  bar->GetBarCaptionText(text);
  return !text.IsEmpty();
}
