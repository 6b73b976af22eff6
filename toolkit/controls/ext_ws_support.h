// The work of the window-state layer that does not depend on its base class: the gripper's
// placement, the background, printing, control colours, the system menu and the Alt+Space key.
// The layer's template forwards to these with its window and its state.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/controls/ext_ws_gripper.h"

namespace extws {

// Bits of the layer's flag byte.
enum : BYTE {
  kSavePlacement = 0x01,
  kSystemMenuShown = 0x02,
  kGripperVisible = 0x04,
  kSkinChildren = 0x08,
  kRightToLeft = 0x10,
};

// Creates the gripper window or moves an existing one to the owner's bottom-right corner.
void CreateSizeGripper(CWnd* owner, CExtWSGripper& gripper, BYTE& flags);
// Shows or hides it; answers the new visibility.
bool ShowSizeGripper(CWnd* owner, CExtWSGripper& gripper, BYTE& flags, bool show);
// Whether the owner's layout direction changed since the gripper was last laid out (false
// without a gripper window): the gripper is then laid out again.
bool GripperSideChanged(CWnd* owner, CExtWSGripper& gripper, BYTE flags);
// After the base handled WM_WINDOWPOSCHANGED: the gripper to the corner, a resized dialog redrawn.
void OnWindowPosChanged(CWnd* owner, CExtWSGripper& gripper, const WINDOWPOS* pos);

// Whether the window's own painting runs after the layer's background.
bool ChainsOwnPaint(CWnd* window);
// WM_PAINT without an own handler, or with one that runs right after (`handlerFollows`): that
// handler then finds the same update region to paint.
void PaintBackground(CWnd* window, COLORREF color, bool handlerFollows);
// WM_PRINT and WM_PRINTCLIENT after the base.
void PrintBackground(CWnd* window, HDC dc, LPARAM flags, UINT message, COLORREF color);
// The erase step: 1 when the paint handler draws everything, -1 when the base is to erase
// (the children are excluded from the DC's clip by then).
int PrepareErase(CWnd* window, HDC dc);
// The answer to a control-colour message once the base answered `baseResult`.
LRESULT ControlColor(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT baseResult);

// The toolkit's menu in place of the system menu; true when it is tracked.
bool TrackSystemMenu(CWnd* window, const POINT* at, bool selectFirst, UINT timerId, BYTE& flags);
// Alt+Space: -1 when the message is not that key, else whether it is consumed; `openMenu` tells
// whether the system menu is to open.
int PreTranslateAltSpace(CWnd* window, const MSG* msg, bool& openMenu);

// The first entry of the map itself (not of the maps it inherits) with that message, code and
// an id range holding the id; null when none.
const AFX_MSGMAP_ENTRY* FindOwnEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
// Runs an entry's handler for the message; its result.
LRESULT RunEntry(CCmdTarget* target, const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace extws
