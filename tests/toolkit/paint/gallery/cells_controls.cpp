// Cells of the skinned controls' pieces: check boxes and radio buttons in every check state,
// edit frames, combo borders, text fields, spin buttons, sliders, group boxes, size grips and
// progress bars.
#include <algorithm>

#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

// A hidden window of the system class standing for the control drawn (the visual style opens
// its class for it).
CWnd& Host(LPCWSTR systemClass, DWORD style) {
  // Each static Window below is created when a cell first asks for its kind and is then shared by
  // later calls, so a cell must not leave changes on it. The handle is destroyed when the statics
  // are torn down at exit.
  struct Window : CWnd {
    Window(LPCWSTR cls, DWORD st) {
      // No WS_VISIBLE is given, so the popup never shows on screen. If creation fails the object
      // has no handle, which is why the destructor tests for one before destroying.
      CreateEx(0, cls, L"", WS_POPUP | st, 0, 0, 80, 24, nullptr, nullptr);
    }
    ~Window() override {
      if (GetSafeHwnd()) DestroyWindow();
    }
  };
  // The class name is compared without regard to case. The edit and combo hosts ignore the style
  // argument; it matters for buttons alone.
  if (::lstrcmpiW(systemClass, L"EDIT") == 0) {
    static Window edit(L"EDIT", 0);
    return edit;
  }
  if (::lstrcmpiW(systemClass, L"COMBOBOX") == 0) {
    static Window combo(L"COMBOBOX", CBS_DROPDOWNLIST);
    return combo;
  }
  // The whole style value is compared, so BS_GROUPBOX joined with other bits would not match.
  // Whatever matches none of the tests gets the check box window, which is how spins and sliders
  // come by their host.
  if (style == BS_GROUPBOX) {
    static Window group(L"BUTTON", BS_GROUPBOX);
    return group;
  }
  static Window button(L"BUTTON", BS_AUTOCHECKBOX);
  return button;
}

// Draws inside the cell only (some frames repaint the window's background around them).
class CellClip {
 public:
  // The state is saved before the clip is narrowed, so restoring it brings back the caller's clip
  // region. IntersectClipRect can only shrink the clip, so a clip set by the caller still holds.
  CellClip(CDC& dc, const RECT& rc) : m_dc(dc), m_saved(dc.SaveDC()) { dc.IntersectClipRect(&rc); }
  // Restoring to the saved level also undoes objects and modes selected while the clip was in
  // force.
  ~CellClip() { m_dc.RestoreDC(m_saved); }

 private:
  CDC& m_dc;
  int m_saved;
};

// The manager is asked for at each draw and not kept, because the cells register during start-up
// and must follow whichever theme is current when they are drawn.
CExtPaintManager& Pm() { return *g_PaintManagerHolder.CurrentManager(); }

// State is three times the condition plus the check value. Conditions run idle, pressed, hover,
// disabled, and check values run unchecked, checked, indeterminate. State 7 is 2 * 3 + 1, a
// hovered checked mark, and 10 is 3 * 3 + 1, a disabled checked one.
template <int State, bool Radio>
void CheckMark(CDC& dc, const RECT& rc) {
  // The ranges do not overlap, so at most one of hover and pushed holds, and neither does from 9
  // up.
  const bool enabled = State < 9, hover = State >= 6 && State < 9, pushed = State >= 3 && State < 6;
  CExtPaintManager::CheckRadioPaintRequest r(&Host(L"BUTTON", 0), State, false, false, rc, Radio ? L"Radio" : L"Check",
                                             hover, pushed, enabled, State == 1, 8, nullptr, false);
  if (Radio)
    Pm().DrawRadioControl(dc, r);
  else
    Pm().DrawCheckBoxControl(dc, r);
}

// Single bits, so that one template argument can carry several conditions: Hover | Pushed is 17.
// Each cell function reads just the bits it knows and ignores the rest.
enum : unsigned { Hover = 1, Focus = 2, Disabled = 4, ReadOnly = 8, Pushed = 16, Rtl = 32, DropDown = 64 };

template <unsigned Flags>
void EditFrame(CDC& dc, const RECT& rc) {
  CellClip clip(dc, rc);
  RECT inner = rc;
  ::InflateRect(&inner, -1, -1);  // idle frames ring one pixel outside
  // The request asks whether the control is enabled, so the Disabled bit is inverted here, as in
  // the other cells below.
  CExtPaintManager::ControlFramePaintRequest r(&Host(L"EDIT", 0), inner, true, (Flags & Hover) != 0,
                                               (Flags & Disabled) == 0, (Flags & Focus) != 0,
                                               (Flags & ReadOnly) != 0);
  Pm().DrawControlFrame(dc, r);
}

template <unsigned Flags>
void Combo(CDC& dc, const RECT& rc) {
  CellClip clip(dc, rc);
  // The Pushed bit stands for a combo whose list is dropped.
  CExtPaintManager::ComboFramePaintRequest r(&Host(L"COMBOBOX", 0), rc, (Flags & Hover) != 0, (Flags & Pushed) != 0,
                                             (Flags & Disabled) == 0, (Flags & Rtl) != 0);
  Pm().DrawComboBoxBorder(dc, r);
}

template <unsigned Flags>
void TextField(CDC& dc, const RECT& rc) {
  CellClip clip(dc, rc);
  CExtPaintManager::TextFieldPaintRequest r;
  r.m_rect = rc;
  r.m_dropDown = (Flags & DropDown) != 0;
  r.m_hover = (Flags & Hover) != 0;
  r.m_pushed = (Flags & Pushed) != 0;
  r.m_enabled = (Flags & Disabled) == 0;
  // The text keeps two pixels from each edge of the field. In a 90 by 22 cell at the origin it
  // spans 2 to 88 across and 2 to 20 down.
  r.m_textRect = RECT{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
  // The button sits at the right end, so its width, which the theme decides, is taken from the
  // text's right edge. Without this the text could run under the button.
  if (r.m_dropDown) r.m_textRect.right -= Pm().MeasureDropButtonWidth(nullptr, 0);
  r.m_text = L"Text";
  r.m_drawTextFlags = DT_SINGLELINE | DT_LEFT | DT_TOP;
  Pm().DrawTextFieldBox(dc, r);
}

template <unsigned Flags, bool Horizontal>
void Spin(CDC& dc, const RECT& rc) {
  const bool enabled = (Flags & Disabled) == 0;
  RECT first = rc, second = rc;
  // The two buttons share the middle edge, with no gap or overlap. A cell 28 high at the origin
  // splits into 0 to 14 and 14 to 28.
  if (Horizontal)
    first.right = second.left = (rc.left + rc.right) / 2;
  else
    first.bottom = second.top = (rc.top + rc.bottom) / 2;
  // The first button alone takes the pushed and hover flags. The second is drawn without them, so
  // one cell shows the affected button beside a resting one.
  Pm().DrawUpDownButton(dc, first, true, Horizontal, enabled, false, true, (Flags & Pushed) != 0,
                        (Flags & Hover) != 0, true, &Host(L"BUTTON", 0), 0);
  Pm().DrawUpDownButton(dc, second, false, Horizontal, enabled, false, true, false, false, true, &Host(L"BUTTON", 0),
                        0);
}

template <unsigned Flags, bool Horizontal>
void Slider(CDC& dc, const RECT& rc) {
  // In an 80 by 24 cell at the origin the middle is 40, 12. The channel is then 4, 10 to 76, 14
  // and the thumb 35, 3 to 46, 21, which is 11 wide and 18 high. The vertical form swaps the two
  // axes.
  const int midX = (rc.left + rc.right) / 2, midY = (rc.top + rc.bottom) / 2;
  const RECT channel = Horizontal ? RECT{rc.left + 4, midY - 2, rc.right - 4, midY + 2}
                                  : RECT{midX - 2, rc.top + 4, midX + 2, rc.bottom - 4};
  const RECT thumb = Horizontal ? RECT{midX - 5, rc.top + 3, midX + 6, rc.bottom - 3}
                                : RECT{rc.left + 3, midY - 5, rc.right - 3, midY + 6};
  CWnd& host = Host(L"BUTTON", 0);
  // The track goes first because the knob lies across its middle and has to cover it.
  Pm().DrawSliderTrack(dc, channel, Horizontal, false, &host, 0);
  Pm().DrawSliderKnob(dc, thumb, Horizontal, false, false, (Flags & Disabled) == 0, (Flags & Pushed) != 0,
                      (Flags & Focus) != 0, (Flags & Hover) != 0, &host, 0);
}

template <bool Colored>
void Group(CDC& dc, const RECT& rc) {
  CWnd& host = Host(L"BUTTON", BS_GROUPBOX);
  // The frame starts six pixels down so that its top line runs behind the title, which takes the
  // first 14 rows of the cell.
  const RECT frame{rc.left, rc.top + 6, rc.right, rc.bottom};
  Pm().DrawGroupFrame(dc, frame, Colored ? RGB(0, 110, 60) : kColorNone, &host, 0);
  RECT title{rc.left + 8, rc.top, rc.right - 8, rc.top + 14};
  CExtPaintManager& pm = Pm();
  HFONT font = static_cast<HFONT>(pm.m_FontNormal.GetSafeHandle());
  RECT measured = CExtPaintManager::MeasureTextRect(dc, font, L"Group", DT_SINGLELINE, 0);
  // The title box shrinks to the measured text plus four pixels, but never grows past the cell's
  // inset. With a text 30 wide and the title starting at 8, the right edge becomes 42.
  title.right = std::min<LONG>(title.right, title.left + (measured.right - measured.left) + 4);
  // This fill wipes the frame line behind the title, so it must come after the frame and before
  // the text.
  dc.FillSolidRect(&title, pm.LookupColor(COLOR_BTNFACE, nullptr, 0));
  pm.DrawGroupTitle(dc, L" Group", Colored ? RGB(0, 110, 60) : kColorNone, font, DT_SINGLELINE | DT_LEFT | DT_TOP,
                    true, title, &host);
}

void Grip(CDC& dc, const RECT& rc) { Pm().DrawResizeGrip(dc, rc, nullptr, 0); }

// The range is fixed at 100, so Percent is passed on as the position itself.
template <int Percent, bool Marquee, bool Horizontal>
void Progress(CDC& dc, const RECT& rc) {
  CExtPaintManager::ProgressPaintRequest r;
  r.m_rect = rc;
  r.m_horizontal = Horizontal;
  r.m_position = Percent;
  r.m_range = 100;
  r.m_marquee = Marquee;
  r.m_marqueeNumerator = 1;
  r.m_marqueeDenominator = 4;
  // A false result means that the theme drew nothing. The fallback below ignores the position and
  // the marquee, so in such themes the two horizontal cells look alike.
  if (Pm().DrawProgressIndicator(dc, r)) return;
  // The control draws itself where the theme leaves it: a plain sunken bar.
  dc.FillSolidRect(&rc, CExtPaintManager::SysColor(COLOR_BTNFACE));
  // The first colour goes to the top and left edges. Shadow there and highlight opposite make the
  // bar look sunken.
  dc.Draw3dRect(&rc, CExtPaintManager::SysColor(COLOR_BTNSHADOW), CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT));
}

const wchar_t kChecks[] = L"Check boxes";
const wchar_t kRadios[] = L"Radio buttons";
const wchar_t kFields[] = L"Edit frames, combos and text fields";
const wchar_t kOthers[] = L"Spins, sliders, group boxes, grips and progress";

// A cell's draw function receives just the device context and the rectangle, so each variant is
// fixed by template arguments and has a function of its own. Radio buttons have no indeterminate
// cells, hence the gaps at 2, 5, 8 and 11.
const CellRegistrar kCells[] = {
    CellRegistrar({kChecks, L"unchecked", 80, 20, &CheckMark<0, false>}),
    CellRegistrar({kChecks, L"checked, focus", 80, 20, &CheckMark<1, false>}),
    CellRegistrar({kChecks, L"indeterminate", 80, 20, &CheckMark<2, false>}),
    CellRegistrar({kChecks, L"unchecked, pressed", 80, 20, &CheckMark<3, false>}),
    CellRegistrar({kChecks, L"checked, pressed", 80, 20, &CheckMark<4, false>}),
    CellRegistrar({kChecks, L"indeterminate, pressed", 80, 20, &CheckMark<5, false>}),
    CellRegistrar({kChecks, L"unchecked, hover", 80, 20, &CheckMark<6, false>}),
    CellRegistrar({kChecks, L"checked, hover", 80, 20, &CheckMark<7, false>}),
    CellRegistrar({kChecks, L"indeterminate, hover", 80, 20, &CheckMark<8, false>}),
    CellRegistrar({kChecks, L"unchecked, disabled", 80, 20, &CheckMark<9, false>}),
    CellRegistrar({kChecks, L"checked, disabled", 80, 20, &CheckMark<10, false>}),
    CellRegistrar({kChecks, L"indeterminate, disabled", 80, 20, &CheckMark<11, false>}),
    CellRegistrar({kRadios, L"unchecked", 80, 20, &CheckMark<0, true>}),
    CellRegistrar({kRadios, L"checked, focus", 80, 20, &CheckMark<1, true>}),
    CellRegistrar({kRadios, L"unchecked, pressed", 80, 20, &CheckMark<3, true>}),
    CellRegistrar({kRadios, L"checked, pressed", 80, 20, &CheckMark<4, true>}),
    CellRegistrar({kRadios, L"unchecked, hover", 80, 20, &CheckMark<6, true>}),
    CellRegistrar({kRadios, L"checked, hover", 80, 20, &CheckMark<7, true>}),
    CellRegistrar({kRadios, L"unchecked, disabled", 80, 20, &CheckMark<9, true>}),
    CellRegistrar({kRadios, L"checked, disabled", 80, 20, &CheckMark<10, true>}),
    CellRegistrar({kFields, L"edit idle", 70, 22, &EditFrame<0>}),
    CellRegistrar({kFields, L"edit hover", 70, 22, &EditFrame<Hover>}),
    CellRegistrar({kFields, L"edit focused", 70, 22, &EditFrame<Focus>}),
    CellRegistrar({kFields, L"edit hover, focused", 70, 22, &EditFrame<Hover | Focus>}),
    CellRegistrar({kFields, L"edit read-only", 70, 22, &EditFrame<ReadOnly>}),
    CellRegistrar({kFields, L"edit disabled", 70, 22, &EditFrame<Disabled>}),
    CellRegistrar({kFields, L"combo idle", 80, 22, &Combo<0>}),
    CellRegistrar({kFields, L"combo hover", 80, 22, &Combo<Hover>}),
    CellRegistrar({kFields, L"combo dropped", 80, 22, &Combo<Pushed>}),
    CellRegistrar({kFields, L"combo disabled", 80, 22, &Combo<Disabled>}),
    CellRegistrar({kFields, L"combo right to left", 80, 22, &Combo<Rtl>}),
    CellRegistrar({kFields, L"field", 90, 22, &TextField<0>}),
    CellRegistrar({kFields, L"field hover", 90, 22, &TextField<Hover>}),
    CellRegistrar({kFields, L"field disabled", 90, 22, &TextField<Disabled>}),
    CellRegistrar({kFields, L"field drop-down", 90, 22, &TextField<DropDown>}),
    CellRegistrar({kFields, L"field drop-down hover", 90, 22, &TextField<DropDown | Hover>}),
    CellRegistrar({kFields, L"field drop-down pushed", 90, 22, &TextField<DropDown | Hover | Pushed>}),
    CellRegistrar({kFields, L"field drop-down disabled", 90, 22, &TextField<DropDown | Disabled>}),
    CellRegistrar({kOthers, L"spin idle", 18, 28, &Spin<0, false>}),
    CellRegistrar({kOthers, L"spin hover", 18, 28, &Spin<Hover, false>}),
    CellRegistrar({kOthers, L"spin pushed", 18, 28, &Spin<Hover | Pushed, false>}),
    CellRegistrar({kOthers, L"spin disabled", 18, 28, &Spin<Disabled, false>}),
    CellRegistrar({kOthers, L"spin horizontal", 36, 16, &Spin<Hover, true>}),
    CellRegistrar({kOthers, L"slider", 80, 24, &Slider<0, true>}),
    CellRegistrar({kOthers, L"slider hover", 80, 24, &Slider<Hover, true>}),
    CellRegistrar({kOthers, L"slider pushed", 80, 24, &Slider<Pushed | Focus, true>}),
    CellRegistrar({kOthers, L"slider disabled", 80, 24, &Slider<Disabled, true>}),
    CellRegistrar({kOthers, L"slider vertical", 24, 60, &Slider<Focus, false>}),
    CellRegistrar({kOthers, L"group box", 90, 50, &Group<false>}),
    CellRegistrar({kOthers, L"group box, colour", 90, 50, &Group<true>}),
    CellRegistrar({kOthers, L"grip", 20, 20, &Grip}),
    CellRegistrar({kOthers, L"progress 40%", 100, 16, &Progress<40, false, true>}),
    CellRegistrar({kOthers, L"progress marquee", 100, 16, &Progress<50, true, true>}),
    CellRegistrar({kOthers, L"progress vertical", 16, 60, &Progress<70, false, false>}),
};

}  // namespace
}  // namespace gallery
