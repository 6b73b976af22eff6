#include "skin_stand_ins.h"

IMPLEMENT_DYNAMIC(CExtZoomScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CExtStatusControlBar, CWnd)
IMPLEMENT_DYNAMIC(CExtButton, CObject)
IMPLEMENT_DYNAMIC(CExtBarNcAreaButton, CObject)
IMPLEMENT_DYNAMIC(CExtControlBar, CObject)

int CExtStatusControlBar::PaintQueryPaneIndexOfId(UINT id) {
  auto it = panes.find(id);
  return it == panes.end() ? -1 : it->second.first;
}

bool CExtStatusControlBar::PaintQueryPaneRect(int index, RECT& rc) {
  for (const auto& [id, pane] : panes)
    if (pane.first == index) {
      // rc is written on a match only.
      rc = pane.second;
      return true;
    }
  return false;
}
