// Small helpers of the popup-menu files: commands of a window's profile, resource strings, the
// current paint manager, rectangle sizes, window and key tests and a close without fade.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/bars/rect_size.h"

class CExtCmdIcon;
class CExtCmdItem;
class CExtBarButton;
class CFrameWnd;
class CExtPaintManager;
class CExtPopupMenuWnd;

namespace extpopup {

// The command entry of id in the profile bound to the window (or its nearest bound parent).
CExtCmdItem* FindWindowCommand(HWND window, UINT id);
// The entry, made when the profile has none; null without a profile.
CExtCmdItem* FindOrMakeWindowCommand(HWND window, UINT id);
// The prompt string id of a system command (SC_SIZE and the like); 0 for any other command.
UINT SystemCommandPrompt(UINT command);
// The string resource through the resource manager as it loads (an empty string included); the
// built-in text only when the string is missing.
CString LoadStringOr(UINT id, LPCTSTR fallback);
// The string resource through the resource manager, else (missing or empty) the built-in text.
CString LoadNonEmptyStringOr(UINT id, LPCTSTR fallback);
WCHAR UpperChar(WCHAR c);
// The one empty icon of menu items and bar buttons without an icon, made on first use and never
// freed (menus still read it at exit).
const CExtCmdIcon& SharedEmptyIcon();
// The paint manager every menu measures and draws with: the holder's current one.
CExtPaintManager* CurrentManager();
using extbars::Height;
using extbars::Width;
// A client rectangle of window in screen coordinates.
inline RECT ToScreen(HWND window, RECT rc) {
  ::ClientToScreen(window, reinterpret_cast<POINT*>(&rc.left));
  ::ClientToScreen(window, reinterpret_cast<POINT*>(&rc.right));
  return rc;
}
// True when child is a child window of parent (a menu's in-place edit, say).
inline bool IsChildOf(HWND child, HWND parent) {
  return child != nullptr && parent != nullptr && (::GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) != 0 &&
         ::GetParent(child) == parent;
}
// A text's size through the rich-text entry, with the font (null: the DC's own) selected into a
// screen DC; zero without a DC.
SIZE MeasureText(HFONT font, const CString& text, UINT flags);
// A window travels as a menu's cookie by its handle: a pointer does not fit a UINT in 64-bit
// code, and window handles keep their meaning in the low 32 bits.
inline UINT CookieOf(HWND window) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(window)); }
// True while the key is down now, whatever the message queue holds.
inline bool AsyncHeld(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

// Runs a close of the menu with its fade switched off.
template <typename Menu, typename Close>
void WithoutFade(Menu* menu, Close close) {
  const int steps = menu->m_nFadeSteps;
  menu->m_nFadeSteps = -1;
  close();
  menu->m_nFadeSteps = steps;
}

// ---- Painting shared by the menus (popup_menu_paint.cpp) ----
// The area a menu paints off-screen: `area` widened by the joined opener and, with shadows, by
// the whole client (the window gets the menu, its opener and its shadows in one transfer).
RECT OffscreenPaintArea(CExtPopupMenuWnd& menu, RECT area, bool shadows);
// The joined opener drawn into the menu's dc: its frame and what the tracked-area callback adds.
void PaintJoinedOpener(CExtPopupMenuWnd& menu, CDC& dc, CExtPaintManager* pm);
// The caption over the top border and, on a resizable menu, the resize strip at the bottom.
void PaintCaptionAndResizeStrip(CExtPopupMenuWnd& menu, CDC& dc, CExtPaintManager* pm);
// The menu's drop shadows into dc, then its joined opener again over them; window is the dc of
// the menu's window (the background under the shadows). With tearOffShowsThrough a bar being
// torn off shows through the shadows.
void PaintMenuShadows(CExtPopupMenuWnd& menu, CDC& window, CDC& dc, CExtPaintManager* pm, bool tearOffShowsThrough);

// ---- The frame around a menu's owner ----
// Shows the status text of the command id in the frame of that window, as bars do.
void ShowFrameStatusText(HWND owner, UINT id);

// True when window is a tool bar and its button under the screen point is button (the one whose
// menu is open).
bool IsTrackedButtonAt(HWND window, POINT screen, const CExtBarButton* button);
// True when window is a tool bar whose open menu button (the one whose menu is up) contains
// the screen point: a menu's release there is the release of the press that opened it
// (popup_menu_bar_hits.cpp).
bool IsMenuOpenButtonAt(HWND window, POINT screen);
// True when window is a menu bar whose button under the screen point is an MDI document button
// (popup_menu_bar_hits.cpp).
bool IsMdiDocButtonAt(HWND window, POINT screen);

}  // namespace extpopup
