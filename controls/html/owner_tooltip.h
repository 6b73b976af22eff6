// The look the program's dialogs give their HTML tooltip: notifications to the dialog, text up
// to 800 pixels wide, a vertical effect over white to a pale blue-grey, and the delays.
#pragma once

#include "controls/html/html_tooltip.h"

inline void SetUpOwnerTooltip(CPPToolTip& tip, CWnd* owner) {
  tip.m_notifyWnd = owner->GetSafeHwnd();
  tip.m_drawer.SetMaxWidth(800);
  tip.m_defaults.effect = CPPDrawManager::kVGradient;
  tip.m_defaults.granularity = 5;
  tip.m_defaults.beginColour = RGB(255, 255, 255);
  tip.m_defaults.midColour = RGB(255, 255, 255);
  tip.m_defaults.endColour = RGB(227, 227, 237);
  tip.m_initialDelay = 500;
  tip.m_autoHideDelay = 10000;
}

// A tool of such a dialog: the whole window of the control, its text asked for when the tip is
// about to show.
inline PPToolInfo OwnerTool(UINT id) {
  PPToolInfo tool;
  tool.id = id;
  return tool;
}
