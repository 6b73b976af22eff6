/*
 * Moves a window's placement between the system, a WINDOWPLACEMENT record and a text entry in the
 * application's profile. Saving reads the live placement and formats its normal rectangle, show
 * command and flags. Restoring starts from the live placement, parses the text, has MakeRectSafe
 * check the rectangle in screen coordinates and applies the merged record. The screen checks
 * themselves are done by PlaceOnScreen, which gets the virtual screen and the monitor list
 * gathered here.
 */
#include "toolkit/docking/window_placement.h"

#include <vector>

#include "toolkit/docking/placement_text.h"

namespace {

bool IsLiveWindow(HWND hWnd) { return hWnd != nullptr && ::IsWindow(hWnd); }
bool IsNamed(LPCTSTR name) { return name != nullptr && name[0] != L'\0'; }

extdock::PlacementRect FromRect(const RECT& r) { return extdock::PlacementRect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const extdock::PlacementRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Adds each monitor to the vector passed through the LPARAM. A monitor whose information cannot be
// read is left out, and TRUE keeps the enumeration going.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(monitor, &info)) {
    auto* list = reinterpret_cast<std::vector<extdock::MonitorArea>*>(data);
    extdock::MonitorArea area{FromRect(info.rcMonitor), FromRect(info.rcWork)};
    // The primary monitor first, so that it wins ties of distance.
    if (info.dwFlags & MONITORINFOF_PRIMARY) list->insert(list->begin(), area);
    else list->push_back(area);
  }
  return TRUE;
}

extdock::PlacementRect VirtualScreen() {
  // The origin is negative when a monitor lies left of or above the primary one: x = -1920 with a
  // width of 3840 gives a right edge of 1920.
  const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  return extdock::PlacementRect{x, y, x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Top-level windows other than tool windows report their placement in workspace coordinates,
// which start at the primary monitor's work area.
POINT WorkspaceOrigin(HWND hWnd) {
  POINT origin{0, 0};
  if (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return origin;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
    // A 40-pixel taskbar along the top of the primary monitor gives (0, 40); one along the bottom
    // gives (0, 0).
    origin.x = info.rcWork.left - info.rcMonitor.left;
    origin.y = info.rcWork.top - info.rcMonitor.top;
  }
  return origin;
}

// The normal rectangle after the screen checks; false when it must not be applied. Child
// windows keep parent coordinates, so only the size rules apply to them.
bool MakeRectSafe(HWND hWnd, RECT& normal) {
  const bool child = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0;
  std::vector<extdock::MonitorArea> monitors;
  POINT origin{0, 0};
  if (!child) {
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    origin = WorkspaceOrigin(hWnd);
  }
  // The check needs screen coordinates, so the origin is added before it and taken off afterwards.
  // With an origin of (0, 40), a stored top of 0 is tested as 40 and goes back to 0 if it was not
  // moved.
  RECT screen = normal;
  ::OffsetRect(&screen, origin.x, origin.y);
  extdock::PlacementRect rect = FromRect(screen);
  // A refusal leaves the caller's rectangle as it was.
  if (extdock::PlaceOnScreen(rect, VirtualScreen(), monitors) == extdock::PlacementVerdict::Refused) return false;
  normal = ToRect(rect);
  ::OffsetRect(&normal, -origin.x, -origin.y);
  return true;
}

}  // namespace

bool ReadWindowPlacement(HWND hWnd, WINDOWPLACEMENT& placement) {
  if (!IsLiveWindow(hWnd)) return false;
  placement = WINDOWPLACEMENT{};
  placement.length = sizeof(WINDOWPLACEMENT);
  return ::GetWindowPlacement(hWnd, &placement) != FALSE;
}

bool ApplyWindowPlacement(HWND hWnd, const WINDOWPLACEMENT& placement) {
  if (!IsLiveWindow(hWnd)) return false;
  return ::SetWindowPlacement(hWnd, &placement) != FALSE;
}

bool WriteWindowPlacementProfileString(HWND hWnd, LPCTSTR section, LPCTSTR entry) {
  if (!IsNamed(section) || !IsNamed(entry) || !IsLiveWindow(hWnd)) return false;
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ReadWindowPlacement(hWnd, placement);
  extdock::PlacementFields fields;
  fields.normal = FromRect(placement.rcNormalPosition);
  fields.showCmd = static_cast<int>(placement.showCmd);
  fields.flags = placement.flags;
  app->WriteProfileString(section, entry, extdock::FormatPlacementText(fields).c_str());
  return true;
}

bool ReadWindowPlacementProfileString(HWND hWnd, LPCTSTR section, LPCTSTR entry, bool hide) {
  if (!IsNamed(section) || !IsNamed(entry) || !IsLiveWindow(hWnd)) return false;
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return false;
  const CString text = app->GetProfileString(section, entry, nullptr);
  // An empty entry counts the same as a missing one.
  if (text.IsEmpty()) return false;
  // The current placement keeps the minimised and maximised positions the text does not carry.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ReadWindowPlacement(hWnd, placement);
  extdock::PlacementFields fields;
  if (extdock::ParsePlacementText(std::wstring(text.GetString()), &fields)) {
    RECT normal = ToRect(fields.normal);
    if (MakeRectSafe(hWnd, normal)) {
      placement.rcNormalPosition = normal;
      placement.flags = extdock::SafePlacementFlags(fields.flags);
      // hide wins over the saved command. The flags go in as they were saved, not in the cleaned
      // form stored one line above.
      placement.showCmd = static_cast<UINT>(hide ? SW_HIDE : extdock::SafeShowCommand(fields.showCmd, fields.flags));
      ApplyWindowPlacement(hWnd, placement);
    }
  }
  ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  return true;
}
