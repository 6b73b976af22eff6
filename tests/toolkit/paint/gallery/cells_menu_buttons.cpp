// The popup menu's scroll-arrow buttons, up and down, idle, hot and pressed.
#include "gallery_cells.h"
#include "menu_test_sources.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

// The menu is a local object passed by address, so it lives just for this call. The template takes
// up, hot, pressed but the call takes hot, pressed, up; all are bool, so a swapped order would
// still compile.
template <bool Up, bool Hot, bool Pressed>
void ScrollButton(CDC& dc, const RECT& rc) {
  CExtPopupMenuWnd menu;
  g_PaintManagerHolder->DrawMenuScrollArrowButton(dc, Hot, Pressed, Up, rc, &menu, 0);
}

constexpr wchar_t kMenus[] = L"popup menus";
// The pressed cell leaves the hot flag off, so it shows pressing by itself.
const CellRegistrar kCells[] = {
    CellRegistrar({kMenus, L"scroll up", 120, 16, &ScrollButton<true, false, false>}),
    CellRegistrar({kMenus, L"scroll up, hot", 120, 16, &ScrollButton<true, true, false>}),
    CellRegistrar({kMenus, L"scroll down", 120, 16, &ScrollButton<false, false, false>}),
    CellRegistrar({kMenus, L"scroll down, pressed", 120, 16, &ScrollButton<false, false, true>}),
};

}  // namespace
}  // namespace gallery
