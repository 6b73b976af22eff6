// The window whose background shows behind a window in the frame-wide looks: found by walking
// up from the window to its frame or to the first tool bar that draws a face of its own.
#pragma once

#include "framework/afxwin.h"

namespace extpaint {

struct BackgroundOwner {
  // The frame (or a plain ancestor), a floating tool bar, or a tool bar whose face runs
  // horizontally or vertically; None when the walk ends without an owner.
  enum class Kind { None, Plain, Floating, FaceHorizontal, FaceVertical };
  Kind kind = Kind::None;
  HWND hwnd = nullptr;
};

BackgroundOwner FindBackgroundOwner(CWnd* window);

}  // namespace extpaint
