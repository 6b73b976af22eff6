// Collapsing a container: one left with no docked bar goes (its placeholders with it); one left
// with a single bar hands that bar back to the outer dock bar at the container's size, with the
// container's remembered drag positions, and goes.
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_dyn_bar.h"

namespace {

constexpr UINT kResizeFlags =
    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

// The frame's layout waits for idle time, except inside a floating frame.
void DelaySiteLayout(CFrameWnd* site) {
  if (site != nullptr && ::IsWindow(site->m_hWnd) && !site->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
    extdock::DelayFrameLayout(site);
}

// The outer dock bar by handle, when it still lives.
CDockBar* LiveDockBar(HWND hWnd) {
  if (hWnd == nullptr || !::IsWindow(hWnd)) return nullptr;
  return DYNAMIC_DOWNCAST(CDockBar, CWnd::FromHandlePermanent(hWnd));
}

}  // namespace

void CExtDockDynBar::CompactNestedContainers() {
  if (m_bLayoutLocked || m_hWnd == nullptr) return;
  int docked = 0, entries = 0;
  CControlBar* single = nullptr;
  for (int pos = 1; pos < m_arrBars.GetSize(); ++pos) {
    if (m_arrBars[pos] == nullptr) continue;
    ++entries;
    if (CControlBar* bar = GetDockedControlBar(pos)) {
      ++docked;
      single = bar;
    }
  }
  if (docked >= 1 && entries > 1) {
    // Still shared: only deeper containers may collapse.
    CExtDockBar::CompactNestedContainers();
    return;
  }
  CExtDynControlBar* container = GetContainerBar();
  if (container == nullptr) return;
  CFrameWnd* floating = GetParentFrame();
  if (floating != nullptr && floating->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) extdock::DelayFrameLayout(floating);
  if (docked == 0) CollapseEmpty(container, container->m_pDockBar);
  else CollapseToSingle(container, container->m_pDockBar, single);
}

void CExtDockDynBar::CollapseEmpty(CExtDynControlBar* container, CDockBar* outer) {
  // Removing the container may take a floating frame, the container and this dock bar with it.
  CFrameWnd* site = container->m_pDockSite;
  const HWND siteWnd = site != nullptr ? site->m_hWnd : nullptr;
  const HWND containerWnd = container->m_hWnd;
  const HWND outerWnd = outer != nullptr ? outer->m_hWnd : nullptr;
  const HWND selfWnd = m_hWnd;
  container->m_pDockBar = nullptr;
  if (site != nullptr) site->RemoveControlBar(this);
  if (outer != nullptr && ::IsWindow(outerWnd)) outer->RemoveControlBar(container, -1, 0);
  if (::IsWindow(containerWnd) && CWnd::FromHandlePermanent(containerWnd) == container) container->DestroyWindow();
  if (::IsWindow(siteWnd)) DelaySiteLayout(site);
  if (!::IsWindow(selfWnd)) return;
  if (auto* ext = DYNAMIC_DOWNCAST(CExtDockBar, LiveDockBar(outerWnd))) ext->RefreshNestedLayout();
}

void CExtDockDynBar::CollapseToSingle(CExtDynControlBar* container, CDockBar* outer, CControlBar* bar) {
  if (outer == nullptr || bar == nullptr) return;
  CExtControlBar* own = extdock::ToolkitBar(bar);
  const bool resizable = own != nullptr && !own->IsFixedMode();
  container->DelayShow(FALSE);
  CRect place;
  container->GetWindowRect(&place);
  outer->ScreenToClient(&place);
  const CSize size = place.Size();
  auto giveSize = [&] {
    if (!resizable) return;
    own->m_sizeDockedH = size;
    own->m_sizeDockedV = size;
  };

  // The bar takes the container's entry in the outer dock bar.
  const int pos = outer->FindBar(container);
  if (pos > 0) outer->m_arrBars[pos] = bar;
  bar->m_pDockBar = outer;
  if (resizable) {
    giveSize();
    bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, kResizeFlags);
    bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) |
                     (container->m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
  }
  if (auto* dyn = DYNAMIC_DOWNCAST(CExtDockDynBar, outer)) dyn->MarkLayoutNeeded();
  m_arrBars.RemoveAll();
  m_arrBars.Add(nullptr);

  if (own != nullptr) own->SetSizeLocked(true);
  bar->SetParent(outer);
  giveSize();
  bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, kResizeFlags);
  giveSize();
  if (own != nullptr) own->SetSizeLocked(false);
  if (bar->m_pDockContext != nullptr && container->m_pDockContext != nullptr) {
    bar->m_pDockContext->m_rectLast = container->m_pDockContext->m_rectLast;
    bar->m_pDockContext->m_sizeLast = container->m_pDockContext->m_sizeLast;
    bar->m_pDockContext->m_rectMRUDockPos = container->m_pDockContext->m_rectMRUDockPos;
  }

  CFrameWnd* site = container->m_pDockSite;
  const HWND siteWnd = site != nullptr ? site->m_hWnd : nullptr;
  const HWND outerWnd = outer->m_hWnd;
  container->m_pDockBar = nullptr;
  if (site != nullptr) site->RemoveControlBar(this);
  // The container goes and this dock bar with it.
  container->DestroyWindow();
  if (::IsWindow(siteWnd)) DelaySiteLayout(site);
  // The outer dock bar lays out again; an outer nested one also redistributes at its next pass.
  if (auto* ext = DYNAMIC_DOWNCAST(CExtDockBar, LiveDockBar(outerWnd))) ext->RefreshNestedLayout();
  if (auto* dyn = DYNAMIC_DOWNCAST(CExtDockDynBar, LiveDockBar(outerWnd))) dyn->MarkLayoutNeeded();
}
