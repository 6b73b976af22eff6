// The frame's bars and theme: the one place where the frame meets the user-interface toolkit's
// command profile, menu bar, icon tool bar, docking and Office 2003 theme.
#pragma once

#include "framework/afxwin.h"

class CExtMenuControlBar;
class CExtToolControlBar;

// At the frame's construction: the theme every toolkit window draws with. The one installed
// before is deleted.
void InstallFrameTheme();

// In the frame's creation, after the framework made the frame: the command profile named
// profileName bound to the frame with the frame menu's commands, the menu bar, the tool bar
// (hidden at once: its pictures are the command icons), dock bars on all four sides and the
// commands the menus always show. False when a step fails.
bool CreateFrameBars(CFrameWnd* frame, LPCTSTR profileName, CExtMenuControlBar& menuBar,
                     CExtToolControlBar& toolBar);

// The commands of the frame's menus that open in full rather than behind the expand button.
extern const UINT kFrameBasicCommands[];
