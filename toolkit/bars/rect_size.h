// The width and height of a window rectangle, which the popup and shadow files measure often.
#pragma once

#include <windows.h>

namespace extbars {

inline int Width(const RECT& rc) { return rc.right - rc.left; }
inline int Height(const RECT& rc) { return rc.bottom - rc.top; }

}  // namespace extbars
