// Looks into a tooltip for checks its window cannot show: the visual state and transparency,
// where the tip went, the placement rules on their own, the window description of the
// window-information mode and the tools a window has.
#pragma once

#include "controls/html/html_tooltip.h"

struct TooltipProbe {
  static constexpr int kHidden = CPPToolTip::kHidden;
  static constexpr int kShown = CPPToolTip::kShown;
  static int State(const CPPToolTip& tip) { return tip.m_state; }
  static int Transparency(const CPPToolTip& tip) { return tip.m_transparency; }
  static UINT Direction(const CPPToolTip& tip) { return tip.m_placement.direction; }
  // The current tip's window size without the shadow, the tail's tip, the body and the text
  // rectangle (window coordinates).
  static CSize WindowSize(const CPPToolTip& tip) { return tip.m_placement.window; }
  static CPoint Anchor(const CPPToolTip& tip) { return tip.m_placement.anchor; }
  static CRect Body(const CPPToolTip& tip) { return tip.m_placement.body; }
  static CRect Text(const CPPToolTip& tip) { return tip.m_placement.text; }

  // The placement rules for a text of textSize at point on a screen of that size.
  struct Placed {
    UINT direction;
    CSize window;
    CPoint anchor;
    CRect body;
    CRect text;
  };
  static Placed Place(const CPPToolTip& tip, UINT direction, POINT point, SIZE textSize, SIZE screen) {
    const CPPToolTip::Placement p = tip.Place(direction, point, textSize, screen);
    return {p.direction, p.window, p.anchor, p.body, p.text};
  }
  static CString DescribeWindow(HWND window, POINT point, bool hasTooltip) {
    return CPPToolTip::DescribeWindow(window, point, hasTooltip);
  }
  // The tools registered for the window.
  static size_t ToolCount(const CPPToolTip& tip, HWND window) { return tip.ToolCount(window); }
};
