// Window faces (what dialogs and skinned controls show behind their contents) and the
// background of a plain top-level window, each drawn over a window of the cell's size.
#include "bar_stand_ins.h"
#include "canvas.h"
#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

// Draws through `paint` on a hidden top-level window the size of the cell, then copies it in.
template <bool kFace>
void Surface(CDC& dc, const RECT& cell) {
  const int w = cell.right - cell.left, h = cell.bottom - cell.top;
  bartest::StandIn window;
  window.Make(nullptr, RECT{0, 0, w, h});
  ctltest::Canvas canvas(w, h, RGB(255, 0, 255));
  CExtPaintManager& pm = *g_PaintManagerHolder.CurrentManager();
  if (kFace)
    pm.DrawWindowFace(*canvas.dc(), &window, 0);
  else
    pm.DrawWindowBackground(true, *canvas.dc(), &window, 0);
  ::BitBlt(dc.GetSafeHdc(), cell.left, cell.top, w, h, canvas.dc()->GetSafeHdc(), 0, 0, SRCCOPY);
}

const CellRegistrar kCells[] = {
    CellRegistrar({L"bars", L"window face", 120, 90, &Surface<true>}),
    CellRegistrar({L"bars", L"top-level background", 120, 90, &Surface<false>}),
};

}  // namespace
}  // namespace gallery
