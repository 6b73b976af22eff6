// Small questions the dock bars ask of the bars in their arrays.
#pragma once

#include <functional>
#include <initializer_list>

#include "framework/afxwin.h"

class CExtControlBar;
class CExtPopupMenuWnd;
class CExtDockBar;

namespace extdock {

// The toolkit bar behind an array entry (null for a row break, a placeholder or a framework bar).
CExtControlBar* ToolkitBar(void* entry);
// A toolkit bar that is dragged like a tool bar and wants a row of its own.
bool WantsOwnRowEntry(void* entry);
// The nested dock bar of a container bar (its first child window); with `resizableOnly` only for
// a visible container that is neither fixed nor dragged like a tool bar.
CExtDockBar* NestedDockBarOf(CControlBar* bar, bool resizableOnly);
// Asks the frame for a layout at idle time (layout and notify).
void DelayFrameLayout(CFrameWnd* frame);
// The alignment of a side's dock bar id (0 for other ids).
DWORD AlignmentOfSide(UINT dockBarId);
// The placeholder entry of a control id.
inline void* PlaceHolderOf(UINT id) { return reinterpret_cast<void*>(static_cast<UINT_PTR>(id)); }
// The mode a dock bar asks a bar's size with.
DWORD DynamicLayoutMode(const CControlBar* bar);
// The window's rectangle moved to (0, 0) and its client area in the same window coordinates.
void WindowRelativeRects(const CWnd* wnd, CRect& window, CRect& client);
// A bars menu asked for through `requester` (with `cookie`), top-level for `topLevel` and filled
// with `frame`'s bars for the event `kind` from `source`; null, with nothing left over, when the
// menu would be empty.
CExtPopupMenuWnd* FilledBarsMenu(HWND requester, LPARAM cookie, HWND topLevel, CFrameWnd* frame, SHORT kind,
                                 CWnd* source, UINT message);
// Runs `action` with the bars' re-entrancy guard of visibility sync and sizing set (a framework
// bar has none); a guard that was already set stays set.
void WithSyncGuard(std::initializer_list<CControlBar*> bars, const std::function<void()>& action);
inline void WithSyncGuard(CControlBar* bar, const std::function<void()>& action) { WithSyncGuard({bar}, action); }
// One message through the thread's pump (the framework's when there is an application object);
// false when it was WM_QUIT, which is posted again (exit code 0) for the outer loop to end on.
bool PumpOneMessage();
// The thread's idle processing, while a tracking loop waits, when the toolkit's idle-in-loops
// option is on.
void RunIdleWhileTracking();
// Sleeps until a message is in the queue, also one that an earlier look saw and left there
// (WaitMessage would sleep on through it).
void WaitForInput();
// Registers a docking window class once (or finds it already there); `registered` remembers it.
bool RegisterDockingClass(LPCWSTR name, UINT style, HCURSOR cursor, bool& registered);

}  // namespace extdock
