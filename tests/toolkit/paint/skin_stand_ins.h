// Stand-ins for the controls the skin rules recognise by class name: each carries the run-time
// class name of the control it plays and answers the paint layer's queries from plain fields.
#pragma once

#include <map>
#include <utility>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

class CExtZoomScrollBar : public CWnd, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtZoomScrollBar)

 public:
  int position = -1;
  int PaintQueryZoomPosition() override { return position; }
};

class CExtStatusControlBar : public CWnd, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtStatusControlBar)

 public:
  bool themed = false;
  std::map<UINT, std::pair<int, RECT>> panes;  // control id -> pane index, rectangle
  bool PaintQueryStatusBarThemed() override { return themed; }
  int PaintQueryPaneIndexOfId(UINT id) override;
  bool PaintQueryPaneRect(int index, RECT& rc) override;
};

class CExtButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtButton)

 public:
  COLORREF colors[4] = {kColorNone, kColorNone, kColorNone, kColorNone};  // normal, hover, pressed, disabled
  COLORREF PaintQueryOwnTextColor(int state) override { return state >= 0 && state < 4 ? colors[state] : kColorNone; }
};

// A caption button of a control bar and the bar holding it.
class CExtBarNcAreaButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtBarNcAreaButton)

 public:
  CObject* bar = nullptr;
  CObject* PaintQueryOwnerBar() override { return bar; }
};

class CExtControlBar : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtControlBar)

 public:
  bool fixedMode = false;
  bool PaintQueryFixedMode() override { return fixedMode; }
};
