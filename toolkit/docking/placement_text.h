// The profile text of a window placement ("left,top,right,bottom,show command,flags") and the
// rules that keep a restored placement safe: an entry edited by hand, copied from another
// machine or written for another monitor layout must still give a visible window that the user
// can reach, or change nothing. No window calls here, so the rules build natively and run under
// the sanitizers; window_placement.cpp feeds them the system's monitors.
#pragma once

#include <string>
#include <vector>

namespace extdock {

struct PlacementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The six fields the profile keeps of a window placement.
struct PlacementFields {
  PlacementRect normal;  // the normal-state rectangle
  int showCmd = 0;       // a show-window value
  unsigned flags = 0;    // placement flag bits
};

// "%d,%d,%d,%d,%d,%d" of the six fields (the flags as a signed number, as they were always written).
std::wstring FormatPlacementText(const PlacementFields& fields);

// Six leading decimal integers separated by single commas, each optionally preceded by blanks and
// a sign, every value within the 32-bit range; what follows the sixth is not looked at. False,
// and `out` untouched, for anything else.
bool ParsePlacementText(const std::wstring& text, PlacementFields* out);

// The placement flag bits a restore passes on: set-minimised-position, restore-to-maximised and
// asynchronous placement; every other bit is dropped.
unsigned SafePlacementFlags(unsigned flags);

// The show command a restore applies: a value outside the system's range (0..11) shows the window
// normally, and a minimised state (2, 6, 7, 11) comes back normal, or maximised when the flags
// ask the window to restore to maximised.
int SafeShowCommand(int showCmd, unsigned flags);

struct MonitorArea {
  PlacementRect monitor;  // the whole monitor
  PlacementRect work;     // without task bars
};

enum class PlacementVerdict {
  Keep,     // the rectangle may be applied as it is
  Moved,    // it met no monitor and now lies in the nearest work area
  Refused,  // empty, inverted or larger than the virtual screen: apply nothing
};

// Checks a normal-state rectangle in screen coordinates against the virtual screen and the
// monitors (an empty list skips the monitor test) and moves it onto the nearest work area when
// it meets no monitor, keeping its size.
PlacementVerdict PlaceOnScreen(PlacementRect& rect, const PlacementRect& virtualScreen,
                               const std::vector<MonitorArea>& monitors);

}  // namespace extdock
