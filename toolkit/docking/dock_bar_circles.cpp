// Dock circles: layers of four dock bars per frame, made on demand inside the outer ones and
// removed again when a whole layer is empty. The frame lays dock bars out in z-order, so each new
// layer goes after the previous layer's right dock bar and takes the space the outer ones leave.
#include <array>
#include <vector>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_dyn_bar.h"

namespace {

// Adds, finds and removes the layers of dock bars inside a frame. New bars come from
// CreateCircleBar(), which splices them into their side's chain of outer and inner links, and the
// callers then place them in the z-order. Some lookups follow these links and others search the
// frame's bar list by control id and circle number, so links and numbers have to stay in step
// whenever a layer is added or removed. RemoveEmptyCircles() renumbers the layers that remain.
constexpr std::array<UINT, 4> kSides = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                        AFX_IDW_DOCKBAR_RIGHT};
constexpr UINT kZOrderFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS;

CExtDockBar* FrameDockBar(CFrameWnd* frame, UINT side) {
  // The bars of one side share a control id in every circle. Callers treat the one returned here
  // as the outermost, where the chain starts.
  return frame != nullptr ? DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(side)) : nullptr;
}

// The frame's dock bars, less the nested ones of containers.
template <class Visit>
void ForEachFrameDockBar(CFrameWnd* frame, Visit visit) {
  for (POSITION at = frame->m_listControlBars.GetHeadPosition(); at != nullptr;) {
    auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, static_cast<CControlBar*>(frame->m_listControlBars.GetNext(at)));
    if (dock != nullptr && dock->m_hWnd != nullptr && !dock->IsKindOf(RUNTIME_CLASS(CExtDockDynBar))) visit(dock);
  }
}

}  // namespace

CExtDockBar* CExtDockBar::CreateCircleBar(CFrameWnd* frame, int circle, UINT side, CExtDockBar* outer) {
  auto* dock = new CExtDockBar(circle);
  const DWORD style = extdock::AlignmentOfSide(side) | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (!dock->Create(frame, style, side)) {
    // A bar that never got a window has nothing else to free it, so it is deleted here.
    if (dock->m_hWnd == nullptr) delete dock;
    return nullptr;
  }
  if (outer == nullptr) return dock;
  // Splices the bar in directly inside `outer`: 0 - 1 becomes 0 - new - 1. The old inner link is
  // read before outer's link is overwritten, or the rest of the chain would be lost.
  dock->m_pOuterCircleBar = outer;
  dock->m_pInnerCircleBar = outer->m_pInnerCircleBar;
  if (dock->m_pInnerCircleBar != nullptr) dock->m_pInnerCircleBar->m_pOuterCircleBar = dock;
  outer->m_pInnerCircleBar = dock;
  dock->m_dwStyle = outer->m_dwStyle;
  // An outer bar showing docked bars gives its rectangle, collapsed to a line: a top bar from y
  // 100 to 130 gives a line at 100. Otherwise its window says nothing useful, and the edge it
  // stored itself is taken over.
  if (outer->IsWindowVisible() && outer->GetDockedVisibleCount() > 0) {
    CRect edge;
    outer->GetWindowRect(&edge);
    switch (side) {
      case AFX_IDW_DOCKBAR_TOP: edge.bottom = edge.top; break;
      case AFX_IDW_DOCKBAR_LEFT: edge.right = edge.left; break;
      case AFX_IDW_DOCKBAR_RIGHT: edge.left = edge.right; break;
      default: edge.top = edge.bottom; break;
    }
    dock->m_rcInnerEdge = edge;
  } else {
    dock->m_rcInnerEdge = outer->m_rcInnerEdge;
  }
  return dock;
}

int CExtDockBar::AppendInnerCircle(CFrameWnd* frame) {
  if (frame == nullptr) return -1;
  int highest = -1;
  std::array<CExtDockBar*, 4> innermost{};
  // Finds the highest circle number and the innermost bar of each side in one pass. A frame
  // lacking a dock bar on some side gets no new circle.
  ForEachFrameDockBar(frame, [&](CExtDockBar* dock) {
    highest = std::max(highest, dock->m_nDockCircle);
    for (size_t s = 0; s < kSides.size(); ++s) {
      if (static_cast<UINT>(dock->GetDlgCtrlID()) != kSides[s]) continue;
      if (innermost[s] == nullptr || dock->m_nDockCircle >= innermost[s]->m_nDockCircle) innermost[s] = dock;
    }
  });
  for (CExtDockBar* dock : innermost)
    if (dock == nullptr) return -1;
  const int circle = highest + 1;
  // Slot 3 is the right side, the last bar of a layer in z-order. Each new bar goes behind the one
  // before it, which keeps the order top, bottom, left, right.
  CWnd* after = innermost[3];
  for (size_t s = 0; s < kSides.size(); ++s) {
    CExtDockBar* dock = CreateCircleBar(frame, circle, kSides[s], innermost[s]);
    if (dock == nullptr) return -1;
    dock->SetWindowPos(after, 0, 0, 0, 0, kZOrderFlags);
    after = dock;
  }
  return circle;
}

void CExtDockBar::InsertCircle(CFrameWnd* frame, int circle) {
  if (frame == nullptr || circle < 1) return;
  std::array<CExtDockBar*, 4> found{};
  bool allEmpty = true;
  // Looks up all four sides before inserting anything, so that a missing one leaves the chains
  // without a half-inserted layer. GetCircleDockBar() may itself append circles on the way.
  for (size_t s = 0; s < kSides.size(); ++s) {
    CExtDockBar* outer = FrameDockBar(frame, kSides[s]);
    found[s] = outer != nullptr ? outer->GetCircleDockBar(circle) : nullptr;
    if (found[s] == nullptr || found[s]->m_pOuterCircleBar == nullptr) return;
    if (!found[s]->IsEmpty()) allEmpty = false;
  }
  // The circle at this number is already free, so another layer would add nothing.
  if (allEmpty) return;
  CWnd* after = found[3]->m_pOuterCircleBar;
  for (size_t s = 0; s < kSides.size(); ++s) {
    // Read before CreateCircleBar(), which makes the new bar the outer neighbour of found[s].
    CExtDockBar* outer = found[s]->m_pOuterCircleBar;
    CExtDockBar* dock = CreateCircleBar(frame, circle, kSides[s], outer);
    if (dock == nullptr) return;
    // Makes room for the new number. Inserting circle 1 into 0, 1, 2 turns the old 1 and 2 into 2
    // and 3, while the new bar keeps 1.
    for (CExtDockBar* inner = found[s]; inner != nullptr; inner = inner->m_pInnerCircleBar) ++inner->m_nDockCircle;
    dock->SetWindowPos(after, 0, 0, 0, 0, kZOrderFlags);
    after = dock;
  }
}

void CExtDockBar::InsertCircleAt(int circle) { InsertCircle(GetParentFrame(), circle); }

void CExtDockBar::InsertCircleInside() { InsertCircleAt(m_nDockCircle + 1); }

CExtDockBar* CExtDockBar::GetCircleDockBar(int circle) {
  // Walks outward first, then inward, appending circles while the chain is too short. A number
  // below the outermost bar's yields the outermost bar.
  CExtDockBar* dock = this;
  while (dock->m_pOuterCircleBar != nullptr && circle < dock->m_nDockCircle) dock = dock->m_pOuterCircleBar;
  while (circle > dock->m_nDockCircle) {
    if (dock->m_pInnerCircleBar == nullptr && dock->GetNextInnerCircle() < 0) return nullptr;
    // The append may have linked its bar elsewhere, so the link is tested again before it is
    // followed.
    if (dock->m_pInnerCircleBar == nullptr) return nullptr;
    dock = dock->m_pInnerCircleBar;
  }
  return dock;
}

int CExtDockBar::GetNextInnerCircle() {
  if (m_pInnerCircleBar != nullptr) return m_nDockCircle + 1;
  return AppendInnerCircle(GetParentFrame());
}

CExtDockBar* CExtDockBar::FindCircleDockBar(CFrameWnd* frame, int circle, UINT dockBarId, bool create) {
  if (frame == nullptr) return nullptr;
  // Searches again after each append. Looking for circle 3 when 1 is the highest appends 2, then
  // 3, and the third search finds it.
  for (;;) {
    CExtDockBar* match = nullptr;
    for (POSITION at = frame->m_listControlBars.GetHeadPosition(); at != nullptr && match == nullptr;) {
      auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, static_cast<CControlBar*>(frame->m_listControlBars.GetNext(at)));
      if (dock != nullptr && dock->m_hWnd != nullptr && static_cast<UINT>(dock->GetDlgCtrlID()) == dockBarId &&
          dock->m_nDockCircle == circle)
        match = dock;
    }
    if (match != nullptr || !create) return match;
    // Each round appends one circle; stop when that cannot reach the wanted one.
    const int appended = AppendInnerCircle(frame);
    if (appended < 0 || appended > circle) return nullptr;
  }
}

CExtDockBar* CExtDockBar::FindSameCircleDockBar(UINT dockBarId, bool create) {
  if (static_cast<UINT>(GetDlgCtrlID()) == dockBarId) return this;
  return FindCircleDockBar(GetParentFrame(), m_nDockCircle, dockBarId, create);
}

void CExtDockBar::RemoveEmptyCircles(CFrameWnd* frame) {
  if (frame == nullptr || FrameDockBar(frame, AFX_IDW_DOCKBAR_TOP) == nullptr) return;
  for (;;) {
    std::array<CExtDockBar*, 4> chain{};
    for (size_t s = 0; s < kSides.size(); ++s) {
      CExtDockBar* outer = FrameDockBar(frame, kSides[s]);
      if (outer == nullptr) return;
      // Starts one layer in, so the four outer dock bars are never removed.
      chain[s] = outer->m_pInnerCircleBar;
    }
    int removed = 0;
    for (;;) {
      bool any = false, allEmpty = true;
      for (CExtDockBar* dock : chain) {
        if (dock == nullptr) {
          // A side whose chain has ended counts as not empty. An incomplete layer is therefore
          // kept, and the detach loop below meets no null entry.
          allEmpty = false;
          continue;
        }
        any = true;
        // Closes the gaps left by layers already removed in this pass: with circle 1 gone, circle
        // 2 becomes 2 - 1 = 1.
        dock->m_nDockCircle -= removed;
        if (!dock->IsEmpty()) allEmpty = false;
      }
      if (!any) break;
      std::array<CExtDockBar*, 4> next{};
      // Taken before the detach, which clears the links and can delete the bars.
      for (size_t s = 0; s < kSides.size(); ++s) next[s] = chain[s] != nullptr ? chain[s]->m_pInnerCircleBar : nullptr;
      if (allEmpty) {
        for (CExtDockBar* dock : chain) dock->DetachFromCircle();
        ++removed;
      } else {
        for (CExtDockBar* dock : chain)
          if (dock != nullptr) dock->CompactNestedContainers();
      }
      chain = next;
    }
    // Containers left without bars are compacted; that can empty more circles.
    std::vector<HWND> emptied;
    // Window handles are collected instead of pointers, because compacting one container can
    // destroy another in the list. FromHandlePermanent() then gives null for a bar that is gone.
    for (POSITION at = frame->m_listControlBars.GetHeadPosition(); at != nullptr;) {
      CExtDockBar* nested = extdock::NestedDockBarOf(static_cast<CControlBar*>(frame->m_listControlBars.GetNext(at)), false);
      if (nested != nullptr && nested->GetDockedCount() == 0) emptied.push_back(nested->m_hWnd);
    }
    if (emptied.empty()) return;
    bool progress = false;
    for (HWND hwnd : emptied) {
      auto* nested = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(hwnd));
      if (nested != nullptr && ::IsWindow(hwnd)) nested->CompactNestedContainers();
      // A destroyed window is what counts as progress. A container with a locked layout returns
      // from compaction at once and so does not keep the outer loop running.
      if (!::IsWindow(hwnd)) progress = true;
    }
    // A container that compaction could not remove would bring the same list back for ever.
    if (!progress) return;
  }
}

void CExtDockBar::RemoveEmptyCirclesIfUnlocked() {
  if (!m_bLayoutLocked) RemoveEmptyCircles(GetParentFrame());
}

void CExtDockBar::DetachFromCircle() {
  // Joins the neighbours to each other, so 0 - 1 - 2 becomes 0 - 2. Clearing the own links
  // afterwards leaves UnlinkCircle() nothing to undo when the window is destroyed.
  if (m_pOuterCircleBar != nullptr) m_pOuterCircleBar->m_pInnerCircleBar = m_pInnerCircleBar;
  if (m_pInnerCircleBar != nullptr) m_pInnerCircleBar->m_pOuterCircleBar = m_pOuterCircleBar;
  m_pOuterCircleBar = m_pInnerCircleBar = nullptr;
  CFrameWnd* frame = m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
  if (frame != nullptr) frame->RemoveControlBar(this);
  // Copied to a local because destroying the window can delete an auto-delete bar, after which no
  // member may be read. In both cases the object is gone on return, so callers must drop their
  // pointer.
  const bool autoDelete = m_bAutoDelete != FALSE;
  if (m_hWnd != nullptr) DestroyWindow();
  if (!autoDelete) delete this;
}
