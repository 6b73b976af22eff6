// The two halves of LoadTreeBoxIcon, so checks can read the built-in pictures' bytes and feed
// the reader buffers of their own (a picture that ends against an inaccessible page).
#pragma once

#include <windows.h>

class CExtCmdIcon;

namespace treeboxprobe {

// The bytes of a complete BMP file.
struct Picture {
  const BYTE* data = nullptr;
  UINT size = 0;
};

// The built-in picture of an expanded (minus) or collapsed (plus) box, 11x11 when large, else
// 9x9; empty when the program holds none.
Picture FindTreeBoxPicture(bool expanded, bool large);

// Reads the picture into the icon as LoadTreeBoxIcon does.
void LoadTreeBoxPicture(CExtCmdIcon& icon, const Picture& picture, bool large);

}  // namespace treeboxprobe
