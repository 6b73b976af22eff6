// The scroll bar's questions to the window that holds it.
#include "toolkit/controls/scroll_bar_parents.h"

#include "toolkit/controls/ncsb_scroll_container.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_item_wnd.h"
#include "toolkit/controls/scroll_wnd.h"

namespace {

// Looks at the direct parent only, and only at a window that already has a permanent framework
// object of class `Parent` or one derived from it. In other cases the result is null, which each
// caller turns into its own "no answer" value.
template <class Parent>
Parent* ParentOf(CExtScrollBar& bar) {
  HWND parent = bar.m_hWnd != nullptr ? ::GetParent(bar.m_hWnd) : nullptr;
  if (parent == nullptr) return nullptr;
  return DYNAMIC_DOWNCAST(Parent, CWnd::FromHandlePermanent(parent));
}

}  // namespace

namespace extcontrols {

// The parent answers with a step for both axes and the bar's axis is picked. On 0, TrackMouse
// falls back to the bar's own line step.
int ParentLineStep(CExtScrollBar& bar, bool horizontal, int direction) {
  CExtScrollWnd* parent = ParentOf<CExtScrollWnd>(bar);
  if (parent == nullptr) return 0;
  const CSize step = parent->GetLineStepSize(direction);
  return horizontal ? step.cx : step.cy;
}

int ParentPageStep(CExtScrollBar& bar, bool horizontal, int direction) {
  CExtScrollWnd* parent = ParentOf<CExtScrollWnd>(bar);
  if (parent == nullptr) return 0;
  const CSize step = parent->GetPageStepSize(direction);
  return horizontal ? step.cx : step.cy;
}

bool ParentPlacesThumb(CExtScrollBar& bar) { return ParentOf<CExtScrollWnd>(bar) != nullptr; }

bool ParentUsesVirtualRange(CExtScrollBar& bar, bool horizontal) {
  CExtScrollItemWnd* parent = ParentOf<CExtScrollItemWnd>(bar);
  if (parent == nullptr) return false;
  // The horizontal strategy sits in bits 0-1 of the item style, the vertical one in bits 2-3.
  const DWORD style = parent->GetItemScrollStyle();
  // A style of 0x9 gives 1 for the horizontal bar (9 & 3) and 2 for the vertical one (9 >> 2).
  const DWORD strategy = (horizontal ? style : style >> 2) & 0x3;
  return strategy == CExtScrollItemWnd::ISM_VIRTUAL;
}

HWND ParentContainerHost(CExtScrollBar& bar) {
  CExtNCSB_ScrollContainer* parent = ParentOf<CExtNCSB_ScrollContainer>(bar);
  return parent != nullptr ? parent->GetHostWindow() : nullptr;
}

}  // namespace extcontrols
