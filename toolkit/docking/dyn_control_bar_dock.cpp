// Docking a bar beside a docked bar: both go into a new container that takes the target's place,
// the new bar getting its share of the target's extent on the side asked for; and docking another
// bar beside this one along its row or across it, as a drop on one of its halves would.
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/docking/dyn_control_bar.h"

namespace {

// The container's rectangles: the new bar's share `n` of the target's window `whole` on `side`.
void SplitBeside(const CRect& whole, UINT side, int percent, CRect& target, CRect& inserted) {
  target = inserted = whole;
  const bool stacked = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
  const int n = ::MulDiv(stacked ? whole.Height() : whole.Width(), percent, 100);
  switch (side) {
    case AFX_IDW_DOCKBAR_TOP: target.top = inserted.bottom = whole.top + n; break;
    case AFX_IDW_DOCKBAR_BOTTOM: target.bottom = inserted.top = whole.bottom - n; break;
    case AFX_IDW_DOCKBAR_LEFT: target.left = inserted.right = whole.left + n; break;
    default: target.right = inserted.left = whole.right - n; break;
  }
}

// The half of a target on `targetSide` (a dock bar id, or floating) that puts a bar along its
// row or across it, before (first) or after it.
int HalfKindBeside(UINT targetSide, bool alongRow, bool first) {
  int kinds[4];  // along first, along after, across first, across after
  switch (targetSide) {
    case AFX_IDW_DOCKBAR_TOP: kinds[0] = DTK_HALF_LEFT, kinds[1] = DTK_HALF_RIGHT, kinds[2] = DTK_HALF_BOTTOM, kinds[3] = DTK_HALF_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: kinds[0] = DTK_HALF_LEFT, kinds[1] = DTK_HALF_RIGHT, kinds[2] = DTK_HALF_TOP, kinds[3] = DTK_HALF_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: kinds[0] = DTK_HALF_TOP, kinds[1] = DTK_HALF_BOTTOM, kinds[2] = DTK_HALF_RIGHT, kinds[3] = DTK_HALF_LEFT; break;
    default: kinds[0] = DTK_HALF_TOP, kinds[1] = DTK_HALF_BOTTOM, kinds[2] = DTK_HALF_LEFT, kinds[3] = DTK_HALF_RIGHT; break;
  }
  return kinds[(alongRow ? 0 : 2) + (first ? 0 : 1)];
}

}  // namespace

bool CExtControlBar::DockBarNextToThis(CExtControlBar* bar, bool alongRow, bool first, CFrameWnd* frame, bool recalc) {
  if (bar == nullptr || bar == this || m_hWnd == nullptr) return false;
  InternalDraggingState_t state;
  state.m_bVoid = false;
  state.m_pBarDragged = bar;
  state.m_pBarTarget = this;
  GetWindowRect(&state.m_rcTrack);
  state.m_nKind = HalfKindBeside(GetDockBarCtrlId(), alongRow, first);
  const bool applied = DraggingApplyState(state, true);
  if (frame == nullptr) frame = m_pDockSite;
  if (frame != nullptr && ::IsWindow(frame->m_hWnd)) {
    if (recalc) frame->RecalcLayout(TRUE);
    else extdock::DelayFrameLayout(frame);
  }
  MarkOleControlContainers(frame);
  return applied;
}

bool CExtControlBar::DockBesideBar(CExtControlBar* bar, UINT side, int percent) {
  if (side < AFX_IDW_DOCKBAR_TOP || side > AFX_IDW_DOCKBAR_BOTTOM) return false;
  if (bar == nullptr || bar == this || m_hWnd == nullptr || bar->m_hWnd == nullptr) return false;
  CDockBar* outer = m_pDockBar;
  // The target must hold a place in its dock bar for the container to take.
  if (outer == nullptr || m_pDockSite == nullptr || outer->FindBar(this) <= 0) return false;

  CRect whole, targetRect, insertedRect;
  GetWindowRect(&whole);
  SplitBeside(whole, side, percent, targetRect, insertedRect);
  const bool stacked = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
  const UINT id = stacked ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP;

  const DWORD style = ((GetStyle() | (m_dwDockStyle & CBRS_ALIGN_ANY)) & ~(CBRS_GRIPPER | CBRS_FLOATING)) |
                      CBRS_BORDER_ANY | CBRS_TOOLTIPS;
  auto* container = new CExtDynControlBar;
  container->m_sizeDockedH = m_sizeDockedH;
  container->m_sizeDockedV = m_sizeDockedV;
  if (!container->Create(nullptr, m_pDockSite, id, style)) {
    if (container->m_hWnd != nullptr) container->DestroyWindow();
    else delete container;
    return false;
  }
  CExtDockDynBar* inner = container->InnerDockBar();
  if (inner == nullptr) {
    container->DestroyWindow();
    return false;
  }

  // The container takes the target's place; both bars move into its nested dock bar.
  CDockBar* barOld = bar->m_pDockBar;
  extdock::WithSyncGuard({this, container, bar}, [&] {
    container->m_pDockSite = m_pDockSite;
    container->m_pDockBar = outer;
    container->EnableDocking(CBRS_ALIGN_ANY);
    outer->m_arrBars[outer->FindBar(this)] = container;
    m_pDockBar = inner;
    bar->m_pDockBar = inner;
    inner->m_bFloating = FALSE;
    if (outer->m_bFloating) outer->SetBarStyle(outer->GetBarStyle() | CBRS_FLOATING);
    inner->SetBarStyle(inner->GetBarStyle() & ~CBRS_FLOATING);
    SetBarStyle(GetBarStyle() & ~CBRS_FLOATING);
    bar->SetBarStyle(bar->GetBarStyle() & ~CBRS_FLOATING);

    container->SetParent(outer);
    SetParent(inner);
    bar->SetParent(inner);
    if (barOld != nullptr && barOld != inner) {
      auto* barOldExt = DYNAMIC_DOWNCAST(CExtDockBar, barOld);
      if (barOldExt == nullptr || barOld->m_bFloating) barOld->RemoveControlBar(bar, -1, 0);
      else barOldExt->RemoveControlBarEx(bar, -1, 0, false);
    }

    // New bar first above and to the left of the target.
    const bool newFirst = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_LEFT;
    inner->m_arrBars.Add(newFirst ? static_cast<CControlBar*>(bar) : this);
    inner->m_arrBars.Add(newFirst ? static_cast<CControlBar*>(this) : bar);
    inner->m_arrBars.Add(nullptr);

    m_sizeDockedH = m_sizeDockedV = targetRect.Size();
    bar->m_sizeDockedH = bar->m_sizeDockedV = insertedRect.Size();
    container->ScreenToClient(&targetRect);
    container->ScreenToClient(&insertedRect);
    MoveWindow(&targetRect);
    bar->MoveWindow(&insertedRect);
    container->m_sizeFloated = whole.Size();
    CRect inOuter = whole;
    outer->ScreenToClient(&inOuter);
    container->MoveWindow(&inOuter);
  });
  CFrameWnd* site = m_pDockSite;
  const HWND containerWnd = container->m_hWnd;
  CExtDockBar::RemoveEmptyCircles(site);
  // The circles' clean-up may have taken the container (and its frame) with it.
  if (::IsWindow(containerWnd)) {
    if (CFrameWnd* frame = container->GetParentFrame()) frame->RecalcLayout(TRUE);
    container->FitChildToClient(-1, -1, true);
    container->CreateNcButtons();
    container->LayoutNcButtons();
    if (CExtDockDynBar* nested = container->InnerDockBar()) nested->RefreshNestedLayout();
  }
  MarkOleControlContainers(site);
  return true;
}
