// Window and drawing helpers shared by the bar backgrounds, captions and frames: class tests
// by run-time class name, the walk to a bar's frame, rectangles of one window in the
// coordinates of another, and plain fills and frames.
#pragma once

#include "framework/afxwin.h"

namespace extpaint {

// The DC's colour depth; the holder's screen-depth fact, when set, stands for every DC.
int DcBitsPerPixel(CDC& dc);
bool IsRightToLeft(CDC& dc);
bool IsVisibleIn(CDC& dc, const RECT& rc);
inline bool IsEmptyRect(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// The object as a window with a handle, else null.
CWnd* WindowOf(CObject* object);
// The permanent object of a handle, null for a window the toolkit does not know.
CWnd* PermanentWindowOf(HWND hwnd);
bool IsChildWindow(HWND hwnd);
bool IsWindowKindOf(HWND hwnd, const char* className);
// The nearest ancestor (not the window itself) that is a frame window; null when none.
HWND ParentFrameOf(HWND hwnd);
// The top dock bar of a frame (AFX_IDW_DOCKBAR_TOP), null when none.
HWND TopDockBarOf(HWND frame);

// The owner's client rectangle in the window's client coordinates (clientArea) or relative to
// the window's top-left corner.
RECT ClientRectIn(HWND owner, HWND window, bool clientArea);
// The owner's window rectangle in the same coordinates.
RECT WindowRectIn(HWND owner, HWND window, bool clientArea);
// The window's own client rectangle, or its window rectangle moved to the origin.
RECT OwnAreaOf(HWND window, bool clientArea);
// The window rectangle in the window's client coordinates.
RECT WindowRectInClient(HWND window);

void FillColor(CDC& dc, const RECT& rc, COLORREF color);
// A one-pixel frame: topLeft on the top and left edges, bottomRight on the bottom and right.
void Frame3d(CDC& dc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight);
inline void FrameColor(CDC& dc, const RECT& rc, COLORREF color) { Frame3d(dc, rc, color, color); }

}  // namespace extpaint
