// Small helpers of the popup-menu files: commands of a window's profile and resource strings.
#pragma once

#include "framework/afxwin.h"

class CExtCmdItem;

namespace extpopup {

// The command entry of id in the profile bound to the window (or its nearest bound parent).
CExtCmdItem* FindWindowCommand(HWND window, UINT id);
// The entry, made when the profile has none; null without a profile.
CExtCmdItem* FindOrMakeWindowCommand(HWND window, UINT id);
// The string resource through the resource manager, else the built-in text.
CString LoadStringOr(UINT id, LPCTSTR fallback);
WCHAR UpperChar(WCHAR c);

}  // namespace extpopup
