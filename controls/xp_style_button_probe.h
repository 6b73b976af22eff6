// The state the themed button draws its face in, which the drawing shows only when the
// application runs themed.
#pragma once

class CXPStyleButtonST;

namespace xpbuttonprobe {

// 4 disabled, 3 pressed, 2 hot, 5 defaulted, 1 normal.
int ThemeState(const CXPStyleButtonST& button);

}  // namespace xpbuttonprobe
