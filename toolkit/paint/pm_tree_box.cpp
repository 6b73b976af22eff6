// Tree boxes: the expand and collapse boxes of trees, four small BMP files built into the program
// (9x9 and 11x11, plus and minus), found in the program's resources and read into an icon.
#include "toolkit/paint/paint_manager.h"

#include "resources/toolkit/tree_box_ids.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_tree_box_probe.h"

namespace {

// The bytes of a complete BMP file.
struct TreeBoxPicture {
  const BYTE* data = nullptr;
  UINT size = 0;
};

// The built-in picture of an expanded (minus) or collapsed (plus) box, 11x11 when large, else
// 9x9; empty when the program holds none.
TreeBoxPicture FindTreeBoxPicture(bool expanded, bool large) {
  const int id = large ? (expanded ? IDR_TREE_BOX_MINUS_11 : IDR_TREE_BOX_PLUS_11)
                       : (expanded ? IDR_TREE_BOX_MINUS_9 : IDR_TREE_BOX_PLUS_9);
  HINSTANCE module = nullptr;
  HRSRC resource = ExtBitmapFindResource(&module, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL handle = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
  const BYTE* data = handle != nullptr ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
  if (data == nullptr) return {};
  // The file's own length: the reader must not run past the resource.
  return {data, static_cast<UINT>(::SizeofResource(module, resource))};
}

// Empties the icon and reads the picture into its normal image, reading no byte past its size;
// then the 9x9 box's key colour is made transparent, the 11x11 box's corners translucent. The
// icon stays empty when the picture does not read.
void LoadTreeBoxPicture(CExtCmdIcon& icon, const TreeBoxPicture& picture, bool large) {
  icon.Empty();
  if (picture.data == nullptr) return;
  CExtBitmap& image = icon.GetNormalBitmap();
  if (!image.LoadFromMemory(picture.data, picture.size, true, false, false)) {
    icon.Empty();
    return;
  }
  if (large) {
    // Soft corners: each corner pixel mostly see-through.
    const CSize size = image.GetPixelSize();
    for (const POINT& corner : {POINT{0, 0}, POINT{size.cx - 1, 0}, POINT{0, size.cy - 1},
                                POINT{size.cx - 1, size.cy - 1}})
      image.SetAlphaInRect(RECT{corner.x, corner.y, corner.x + 1, corner.y + 1}, 32, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
  } else {
    image.SetAlphaByColorKey(RGB(255, 0, 255), RGB(0, 0, 0), 0, nullptr);
  }
}

}  // namespace

void CExtPaintManager::LoadTreeBoxIcon(CExtCmdIcon& icon, bool expanded, bool large) {
  LoadTreeBoxPicture(icon, FindTreeBoxPicture(expanded, large), large);
}

treeboxprobe::Picture treeboxprobe::FindTreeBoxPicture(bool expanded, bool large) {
  const TreeBoxPicture picture = ::FindTreeBoxPicture(expanded, large);
  return {picture.data, picture.size};
}

void treeboxprobe::LoadTreeBoxPicture(CExtCmdIcon& icon, const Picture& picture, bool large) {
  ::LoadTreeBoxPicture(icon, TreeBoxPicture{picture.data, picture.size}, large);
}
