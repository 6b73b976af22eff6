// Cells of push buttons in every state: plain and flat faces, default and indeterminate,
// disabled, drop-down parts (joined, separated, pressed), right to left and vertical.
#include "gallery_cells.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

using Request = CExtPaintManager::PushButtonPaintRequest;

// Each flag is a bit of its own, so a whole state fits in one template argument: Flat | WithIcon |
// Hover is 32 + 2048 + 1 = 2081.
enum Flag : unsigned {
  Hover = 1u << 0,
  Pushed = 1u << 1,
  Indeterminate = 1u << 2,
  Default = 1u << 3,
  // Stored the other way round from the request, which takes an enabled flag; a button without
  // this bit is enabled.
  Disabled = 1u << 4,
  Flat = 1u << 5,
  DropDown = 1u << 6,
  Separated = 1u << 7,
  // Presses the arrow part alone, apart from Pushed, which presses the button.
  PushedDropDown = 1u << 8,
  Vertical = 1u << 9,
  Rtl = 1u << 10,
  WithIcon = 1u << 11,
  Focus = 1u << 12,
};

// A small picture: a blue square with a yellow centre.
CExtCmdIcon& SampleIcon() {
  // Built on the first call and kept until the program ends, so the pointer handed to a request
  // stays valid and the cells share one picture.
  static CExtCmdIcon icon = [] {
    CExtBitmap bitmap;
    bitmap.CreateSolid(RGB(40, 90, 200), SIZE{16, 16}, 0xFF, false);
    // Covers pixels 5 to 10 both ways, a 6 by 6 centre with a margin of 5 on each side of the 16
    // by 16 square.
    for (int y = 5; y < 11; ++y)
      for (int x = 5; x < 11; ++x) bitmap.WritePixelColor(x, y, RGB(250, 210, 40), 255);
    CExtCmdIcon made;
    made.SetNormalBitmap(bitmap);
    return made;
  }();
  return icon;
}

// Turns the bits into a request: some go through the constructor, the rest into fields set
// afterwards.
template <unsigned Flags>
void Button(CDC& dc, const RECT& rc) {
  const bool flat = (Flags & Flat) != 0, enabled = (Flags & Disabled) == 0;
  // A vertical button has an empty label. The last argument is true for a flat button that is not
  // both enabled and hovered or pushed: Flat alone or Flat | Disabled gives true, Flat | Hover
  // gives false, and a button that is not flat gives false.
  Request r(nullptr, (Flags & Vertical) == 0, rc, (Flags & Vertical) ? L"" : L"Button",
            (Flags & WithIcon) ? &SampleIcon() : nullptr, flat, (Flags & Hover) != 0, (Flags & Pushed) != 0,
            (Flags & Indeterminate) != 0, enabled, false, (Flags & Focus) != 0, (Flags & Default) != 0, 1 | 8,
            nullptr, (Flags & DropDown) != 0, 0, flat && !((Flags & (Hover | Pushed)) && enabled));
  // These states are not among the constructor arguments, so they have to be set before the draw
  // call below.
  r.m_separatedDropDown = (Flags & Separated) != 0;
  r.m_pushedDropDown = (Flags & PushedDropDown) != 0;
  r.m_forceRtlLayout = (Flags & Rtl) != 0;
  r.m_iconMargins = RECT{3, 0, 3, 0};
  r.m_focusMode = (Flags & Vertical) ? 1 : 0;
  // Replaces the alignment just for vertical buttons; the others keep what the constructor set.
  if (Flags & Vertical) r.m_iconAlign = 1 | 4;
  g_PaintManagerHolder->DrawCommandButton(dc, r);
}

const wchar_t kButtons[] = L"Push buttons";
const wchar_t kFlat[] = L"Tool-bar buttons";
const wchar_t kDropDown[] = L"Drop-down buttons";

// The tool-bar cells all combine Flat with WithIcon and differ in state alone. The arrow-pushed
// cell also sets Hover, since the pointer is over the button then. The vertical cells swap the
// proportions, 24 wide and 48 high, to suit the upright layout.
const CellRegistrar kCells[] = {
    CellRegistrar({kButtons, L"idle", 72, 24, &Button<0>}),
    CellRegistrar({kButtons, L"hover", 72, 24, &Button<Hover>}),
    CellRegistrar({kButtons, L"pushed", 72, 24, &Button<Pushed>}),
    CellRegistrar({kButtons, L"hover, pushed", 72, 24, &Button<Hover | Pushed>}),
    CellRegistrar({kButtons, L"indeterminate", 72, 24, &Button<Indeterminate>}),
    CellRegistrar({kButtons, L"default", 72, 24, &Button<Default>}),
    CellRegistrar({kButtons, L"default, focus", 72, 24, &Button<Default | Focus>}),
    CellRegistrar({kButtons, L"disabled", 72, 24, &Button<Disabled>}),
    CellRegistrar({kFlat, L"idle", 80, 24, &Button<Flat | WithIcon>}),
    CellRegistrar({kFlat, L"hover", 80, 24, &Button<Flat | WithIcon | Hover>}),
    CellRegistrar({kFlat, L"pushed", 80, 24, &Button<Flat | WithIcon | Pushed>}),
    CellRegistrar({kFlat, L"hover, pushed", 80, 24, &Button<Flat | WithIcon | Hover | Pushed>}),
    CellRegistrar({kFlat, L"indeterminate", 80, 24, &Button<Flat | WithIcon | Indeterminate>}),
    CellRegistrar({kFlat, L"disabled", 80, 24, &Button<Flat | WithIcon | Disabled>}),
    CellRegistrar({kDropDown, L"idle", 90, 24, &Button<DropDown | WithIcon>}),
    CellRegistrar({kDropDown, L"hover", 90, 24, &Button<DropDown | WithIcon | Hover>}),
    CellRegistrar({kDropDown, L"pushed", 90, 24, &Button<DropDown | WithIcon | Pushed>}),
    CellRegistrar({kDropDown, L"separated, hover", 90, 24, &Button<DropDown | Separated | WithIcon | Hover>}),
    CellRegistrar({kDropDown, L"separated, pushed", 90, 24, &Button<DropDown | Separated | WithIcon | Pushed>}),
    CellRegistrar({kDropDown, L"separated, arrow pushed", 90, 24,
                   &Button<DropDown | Separated | WithIcon | Hover | PushedDropDown>}),
    CellRegistrar({kDropDown, L"flat, hover", 90, 24, &Button<Flat | DropDown | WithIcon | Hover>}),
    CellRegistrar({kDropDown, L"flat, separated, hover", 90, 24,
                   &Button<Flat | DropDown | Separated | WithIcon | Hover>}),
    CellRegistrar({kDropDown, L"right to left", 90, 24, &Button<DropDown | Separated | WithIcon | Hover | Rtl>}),
    CellRegistrar({kDropDown, L"disabled", 90, 24, &Button<DropDown | Separated | WithIcon | Disabled>}),
    CellRegistrar({kDropDown, L"vertical", 24, 48, &Button<Vertical | DropDown | WithIcon | Hover>}),
    CellRegistrar({kDropDown, L"vertical, pushed", 24, 48, &Button<Vertical | DropDown | WithIcon | Pushed>}),
};

}  // namespace
}  // namespace gallery
