// Starts the program in a folder of the test's choosing, with a private application-data
// folder, and finds its windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gui_harness.h"

namespace apptest {

// The program as a process: a started process whose settings live under appData.
class Program : public gui::Process {
 public:
  // Runs <test folder>\OmahaVantorn.exe with folder as its current folder and appData as its
  // application-data folder.
  bool Start(const std::wstring& folder, const std::wstring& appData, const std::wstring& args = {});
};

// Copies the shipped table files next to the tests into folder.
bool CopyTables(const std::wstring& folder, bool classFile = true, bool handFile = true);

// The program's frame: the window with the menu bar, its caption starting "Brightfold Vantorn - Omaha" (or
// the given prefix).
HWND WaitForFrame(DWORD pid, DWORD timeoutMs = 20000, const wchar_t* captionPrefix = L"Brightfold Vantorn - ");

// The main dialog inside the program's frame (the parent of the first seat's range field),
// waited for while this thread pumps; nullptr on time-out.
HWND WaitForMainDialog(HWND frame, DWORD timeoutMs = 10000);

// A popup menu of the toolkit: a window of the class the toolkit registers for its menus.
bool IsToolkitPopupMenu(HWND hwnd);
// The top-level windows of the process, shown or not, in z-order.
std::vector<HWND> TopLevelWindows(DWORD pid);
// The visible toolkit popup menus of the process, top-level windows in z-order.
std::vector<HWND> PopupMenus(DWORD pid);
// The first visible toolkit popup menu of the process, waited for while this thread pumps (and
// then 300 ms more, so it has finished opening); nullptr on time-out.
HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs = 5000);

// A real key press and release (SendInput) for the foreground window, this thread pumping 40 ms
// after each event. Popup menus take keys from the input queue, never from posted messages.
void PressKey(WORD vk);
// A key pressed and released while a modifier (VK_MENU, VK_CONTROL) is held, paced the same.
void PressChord(WORD modifier, WORD vk);

// Brings the program's frame to the front and clicks (real input) the main dialog's empty
// bottom-left corner: only then does the program take real keys and clicks under Wine.
void ActivateForInput(HWND frame, HWND dialog);

// Waits until the window is gone; false on time-out.
bool WaitGone(HWND hwnd, DWORD timeoutMs);

// The window's rectangle on screen.
RECT WindowRect(HWND hwnd);

// The window that has the keyboard focus in the thread of the given window (null when none).
HWND FocusedWindow(HWND anyWindowOfThread);

// The program's progress dialog: a visible top-level window of the process holding the
// animation; nullptr when none shows.
HWND FindProgressDialog(DWORD pid);

// The texts of a message box: its caption and its message. The program's HTML message box
// draws its message: it is read from the box's record of what it was given, as plain text;
// htmlBox tells that box (the record, the program's light grey background on screen) from a
// system message box.
struct MessageBoxTexts {
  std::wstring caption;
  std::wstring message;
  bool htmlBox = false;
};
MessageBoxTexts ReadMessageBox(HWND box);

// A message box of the program: a visible dialog of the process other than the progress dialog
// (and other than except), waited for while this thread pumps; nullptr on time-out. Every window
// is looked at, since the progress dialog can still stand above the box for a while on a busy
// machine.
HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs, HWND except = nullptr);

// Where a dialog that puts its top-left corner (or, with above, its bottom-left corner) at anchor
// lands: moved left and up when it passes the work area's right or bottom edge, so that it ends
// one pixel past that edge, and never above the work area's top; its owner plays no part.
POINT CornerAtAnchor(POINT anchor, const RECT& window, bool above = false);

// Value of a key in an ini file; empty when absent.
std::wstring ReadIni(const std::wstring& file, const wchar_t* section, const wchar_t* key);

}  // namespace apptest
