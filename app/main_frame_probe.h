// The frame's bars, for tests that drive its menus as the user would and check which bars show.
#pragma once

#include "app/main_frame.h"

struct MainFrameProbe {
  static CExtMenuControlBar& MenuBar(CMainFrame& frame) { return frame.m_menuBar; }
  static CExtToolControlBar& ToolBar(CMainFrame& frame) { return frame.m_toolBar; }
};
