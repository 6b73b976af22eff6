// Cells of the faces and frames the skins draw from their pictures for skinned controls:
// push buttons of a window (plain and split, in every state), combo boxes recognised as such,
// and framed progress bars. Other themes draw the same requests their own way.
#include "control_sources.h"
#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

CExtPaintManager& Pm() { return *g_PaintManagerHolder.CurrentManager(); }

// A hidden window standing for a skinned push button.
CWnd& ButtonHost() {
  static ctltest::ControlStandIn button(ctltest::ExtButtonClass());
  if (button.GetSafeHwnd() == nullptr) button.Make(L"BUTTON", 0, 0, RECT{0, 0, 80, 24});
  return button;
}
// A hidden combo box of the combo-box class.
CWnd& ComboHost() {
  static ctltest::ControlStandIn combo(ctltest::ComboBoxClass());
  if (combo.GetSafeHwnd() == nullptr) combo.Make(L"COMBOBOX", CBS_DROPDOWNLIST, 0, RECT{0, 0, 80, 22});
  return combo;
}

enum : unsigned { Hover = 1, Pushed = 2, Default = 4, Disabled = 8, Split = 16, PushedDrop = 32, Focus = 64, Rtl = 128 };

// Draws inside the cell only: a skinned push button first paints its window's background.
class CellClip {
 public:
  CellClip(CDC& dc, const RECT& rc) : m_dc(dc), m_saved(dc.SaveDC()) { dc.IntersectClipRect(&rc); }
  ~CellClip() { m_dc.RestoreDC(m_saved); }

 private:
  CDC& m_dc;
  int m_saved;
};

template <unsigned Flags>
void PushButton(CDC& dc, const RECT& rc) {
  CellClip clip(dc, rc);
  CExtPaintManager::PushButtonPaintRequest r(&ButtonHost(), true, rc, L"Button", nullptr, false, (Flags & Hover) != 0,
                                             (Flags & Pushed) != 0, false, (Flags & Disabled) == 0, true,
                                             (Flags & Focus) != 0, (Flags & Default) != 0, 9, nullptr,
                                             (Flags & Split) != 0, 0, false);
  r.m_separatedDropDown = (Flags & Split) != 0;
  r.m_pushedDropDown = (Flags & PushedDrop) != 0;
  Pm().DrawCommandButton(dc, r);
}

template <unsigned Flags>
void Combo(CDC& dc, const RECT& rc) {
  CellClip clip(dc, rc);
  CExtPaintManager::ComboFramePaintRequest r(&ComboHost(), rc, (Flags & Hover) != 0, (Flags & Pushed) != 0,
                                             (Flags & Disabled) == 0, (Flags & Rtl) != 0);
  Pm().DrawComboBoxBorder(dc, r);
}

template <int Percent>
void FramedProgress(CDC& dc, const RECT& rc) {
  CExtPaintManager::ProgressPaintRequest r;
  r.m_rect = rc;
  r.m_position = Percent;
  r.m_range = 100;
  r.m_drawFrame = 1;
  if (Pm().DrawProgressIndicator(dc, r)) return;
  // The control draws itself where the theme leaves it: a plain sunken bar.
  dc.FillSolidRect(&rc, CExtPaintManager::SysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&rc, CExtPaintManager::SysColor(COLOR_BTNSHADOW), CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT));
}

const wchar_t kSheet[] = L"Skinned control faces";

const CellRegistrar kCells[] = {
    CellRegistrar({kSheet, L"button", 80, 24, &PushButton<0>}),
    CellRegistrar({kSheet, L"button hover", 80, 24, &PushButton<Hover>}),
    CellRegistrar({kSheet, L"button pushed", 80, 24, &PushButton<Hover | Pushed>}),
    CellRegistrar({kSheet, L"button default, focus", 80, 24, &PushButton<Default | Focus>}),
    CellRegistrar({kSheet, L"button disabled", 80, 24, &PushButton<Disabled>}),
    CellRegistrar({kSheet, L"split hover", 80, 24, &PushButton<Split | Hover>}),
    CellRegistrar({kSheet, L"split drop-down pushed", 80, 24, &PushButton<Split | Hover | PushedDrop>}),
    CellRegistrar({kSheet, L"split disabled", 80, 24, &PushButton<Split | Disabled>}),
    CellRegistrar({kSheet, L"combo idle", 80, 22, &Combo<0>}),
    CellRegistrar({kSheet, L"combo hover", 80, 22, &Combo<Hover>}),
    CellRegistrar({kSheet, L"combo dropped", 80, 22, &Combo<Pushed>}),
    CellRegistrar({kSheet, L"combo disabled", 80, 22, &Combo<Disabled>}),
    CellRegistrar({kSheet, L"combo right to left", 80, 22, &Combo<Hover | Rtl>}),
    CellRegistrar({kSheet, L"progress framed 0%", 100, 16, &FramedProgress<0>}),
    CellRegistrar({kSheet, L"progress framed 60%", 100, 16, &FramedProgress<60>}),
};

}  // namespace
}  // namespace gallery
