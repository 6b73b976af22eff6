// The expand and collapse boxes of trees: four small BMP files built into the program (9x9 and
// 11x11, plus and minus), read into a command icon.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint {

// The bytes of a complete BMP file.
struct TreeBoxPicture {
  const BYTE* data = nullptr;
  UINT size = 0;
};

// The built-in picture of an expanded (minus) or collapsed (plus) box, 11x11 when large, else
// 9x9; empty when the program holds none.
TreeBoxPicture FindTreeBoxPicture(bool expanded, bool large);

// Empties the icon and reads the picture into its normal image, reading no byte past its size;
// then the 9x9 box's key colour is made transparent, the 11x11 box's corners translucent. The
// icon stays empty when the picture does not read.
void LoadTreeBoxPicture(CExtCmdIcon& icon, const TreeBoxPicture& picture, bool large);

}  // namespace extpaint
