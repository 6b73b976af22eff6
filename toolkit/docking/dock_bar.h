// The toolkit's dock bar in least form: the framework's dock bar with its row layout, plus the
// dock circle it belongs to (0 the outermost), the links to the same side's dock bars one circle
// further out and in, and the line where it meets the frame's free client area. The rows of
// resizable bars are laid out by the bars themselves (CExtControlBar::CalcDynamicLayout).
#pragma once

#include "framework/afxwin.h"

class CExtDockBar : public CDockBar {
  DECLARE_DYNAMIC(CExtDockBar)

 public:
  explicit CExtDockBar(int circle = 0) : m_nDockCircle(circle) { m_rcInnerEdge.SetRectEmpty(); }

  // Lays out the nested containers docked here (none in this form).
  virtual void RefreshNestedLayout() {}

  int m_nDockCircle;
  CExtDockBar* m_pOuterCircleBar = nullptr;
  CExtDockBar* m_pInnerCircleBar = nullptr;
  CRect m_rcInnerEdge;  // screen coordinates
};
