// The drop highlight's shape and pixel rules on their own, for checks of every shape and pixel
// without a layered window or a captured screen: the whole image, or a body with a tab; a border
// ring along the shape's outline.
#pragma once

#include <windows.h>

#include <cstdint>

namespace dockhighlightprobe {

struct DockHighlightShape {
  int width = 0, height = 0;
  bool tabbed = false, tabOnTop = false;
  RECT body{}, tab{};  // top-down image coordinates; read only when tabbed
  int borderWidth = 0;
};

// 0 outside the shape, 1 inside, 2 on the border ring; (x, y) top-down.
int DockHighlightPixelKind(const DockHighlightShape& shape, int x, int y);

// The layered image: bottom-up 32-bit pixels, zero outside the shape, the colour (or the
// border colour on the ring) premultiplied at half opacity inside.
void FillDockHighlightLayered(std::uint32_t* pixels, const DockHighlightShape& shape, COLORREF color,
                              COLORREF border);

// A captured bottom-up image shaded in place: a checkerboard of `checker` at 8 bits or less,
// else each shaped pixel mixed halfway with the colour and lightened by 0.1.
void ShadeDockHighlight(std::uint32_t* pixels, const DockHighlightShape& shape, COLORREF color, COLORREF border,
                        bool paletted, COLORREF checker);

}  // namespace dockhighlightprobe
