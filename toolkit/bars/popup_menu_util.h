// Small helpers of the popup-menu files: commands of a window's profile, resource strings, the
// current paint manager and rectangle sizes.
#pragma once

#include "framework/afxwin.h"

class CExtCmdItem;
class CExtPaintManager;

namespace extpopup {

// The command entry of id in the profile bound to the window (or its nearest bound parent).
CExtCmdItem* FindWindowCommand(HWND window, UINT id);
// The entry, made when the profile has none; null without a profile.
CExtCmdItem* FindOrMakeWindowCommand(HWND window, UINT id);
// The string resource through the resource manager, else the built-in text.
CString LoadStringOr(UINT id, LPCTSTR fallback);
WCHAR UpperChar(WCHAR c);
// The paint manager every menu measures and draws with: the holder's current one.
CExtPaintManager* CurrentManager();
inline int Width(const RECT& rc) { return rc.right - rc.left; }
inline int Height(const RECT& rc) { return rc.bottom - rc.top; }

}  // namespace extpopup
