// Painting of the buttons through the current paint manager: push buttons as command buttons
// (a check or radio type drawn by the plain button gets a temporary mark icon), check boxes
// and radio buttons as marks with labels, all off-screen first.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/button_rules.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using PushRequest = CExtPaintManager::PushButtonPaintRequest;
using MarkRequest = CExtPaintManager::CheckRadioPaintRequest;

// Collects the button's state into a request and lets the current paint manager draw it.
// PaintBuffered is the way in from the window messages: it shows an animation frame if there is
// one, and otherwise has PaintButton draw into a memory surface that is copied back in one go.
// PaintButton fills the background and then draws a command button; the check box and radio
// classes replace it and go to PaintCheckOrRadio unless their style is push-like. Without a
// current paint manager these methods draw nothing.
bool InsideControlBar(HWND window) {
  for (HWND parent = ::GetParent(window); parent != nullptr; parent = ::GetParent(parent))
    if (DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(parent)) != nullptr) return true;
  return false;
}

// A 24 x 16 picture of the check mark or radio mark of the state, drawn by the theme, the rest
// in a key colour that paints transparent. Always the enabled look: a disabled button's icon
// painting greys it, and a mark already drawn disabled would be greyed twice.
bool MakeMarkIcon(CExtCmdIcon& icon, CExtPaintManager& manager, CObject* source, int check, bool radio) {
  // Returns false when a GDI object cannot be made or the icon stays blank; the caller then goes
  // on with the button's own icon.
  constexpr int kWidth = 24, kHeight = 16;
  constexpr COLORREF kKey = RGB(255, 0, 255);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section == nullptr) return false;
  HDC memory = ::CreateCompatibleDC(nullptr);
  if (memory == nullptr) {
    ::DeleteObject(section);
    return false;
  }
  HGDIOBJ old = ::SelectObject(memory, section);
  CDC& dc = *CDC::FromHandle(memory);
  const RECT all{0, 0, kWidth, kHeight};
  // What the mark does not cover keeps this colour and becomes transparent when the bitmap is
  // turned into an icon.
  dc.FillSolidRect(&all, kKey);
  // With enabled set and hover, held and keyboard off the look is 0, so the state equals the check
  // value: 1 for a checked box, 2 for the third state.
  const int state = extcontrols::BoxState(check, radio, true, false, false, false);
  MarkRequest request(source, state, false, false, all, L"", false, false, true, false, 0, nullptr, false);
  // A mark of 13 x 13 in the middle: (24 - 13) / 2 = 5 and (16 - 13) / 2 = 1, so it spans 5 to 18
  // across and 1 to 14 down.
  request.m_markRect = RECT{(kWidth - 13) / 2, (kHeight - 13) / 2, (kWidth - 13) / 2 + 13, (kHeight - 13) / 2 + 13};
  if (radio) manager.DrawRadioMark(dc, request);
  else manager.DrawCheckBoxMark(dc, request);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // The bitmap was taken out of the memory DC before this, as GDI does not let a bitmap be
  // selected into two DCs at once.
  icon.AssignFromHBITMAP(section, kKey, nullptr, false);
  return !icon.IsBlank();
}

}  // namespace

void CExtButton::PaintBuffered(CDC* dc, int value1, int value2) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || m_hWnd == nullptr) return;
  // A running animation has drawn the whole picture already; painting on would cover its frame.
  if (DrawAnimationFrame(*dc)) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  CExtMemoryDC surface(dc, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
  PaintButton(surface, value1, value2);
  surface.CopyBackAndDetach(true);
}

void CExtButton::PaintBackground(CDC& dc, const RECT& client) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr) return;
  // A hovered or pressed button does not take the inherited background; it gets the plain fill at
  // the end.
  const bool idle = (m_nStateFlags & (kHover | kPushedLook)) == 0;
  if (idle && manager->WantsInheritedBackground(this, 0)) {
    if (m_clrBackground == kColorNone) {
      // Child windows are cut out of the clip region for the theme's drawing. RestoreDC undoes
      // that before the fallback fill, which therefore covers the full client area.
      const int saved = dc.SaveDC();
      CExtPaintManager::ExcludeChildWindowsFromClip(dc.GetSafeHdc(), m_hWnd, nullptr, 0);
      const bool drawn = manager->DrawWindowBackground(true, dc, this, 0);
      dc.RestoreDC(saved);
      if (!drawn) dc.FillSolidRect(&client, manager->LookupColor(1000, this, 0));
    } else {
      dc.FillSolidRect(&client, m_clrBackground);
    }
    return;
  }
  // The button's own colour wins over the one looked up from the manager.
  dc.FillSolidRect(&client, m_clrBackground != kColorNone ? m_clrBackground : manager->LookupColor(1000, this, 0));
}

// Gives a new font which the caller must delete, or null when the button font cannot be read. A
// default button gets at least bold: weight 400 becomes 700, while 900 stays.
HFONT CExtButton::CreatePaintFont(bool forDefault) {
  LOGFONTW lf{};
  if (::GetObjectW(GetButtonFont(), sizeof lf, &lf) == 0) return nullptr;
  if (forDefault && lf.lfWeight < FW_BOLD) lf.lfWeight = FW_BOLD;
  return ::CreateFontIndirectW(&lf);
}

void CExtButton::PaintButton(CDC& dc, int value1, int /*value2*/) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr || m_hWnd == nullptr) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const DWORD style = GetStyle();
  CString text;
  GetButtonText(text);
  // The focus rectangle needs both the real focus and the flag that allows it; some of the cases
  // below switch it off again.
  bool focus = ::GetFocus() == m_hWnd && (m_nStateFlags & kDrawFocusRect);
  const bool isDefault = IsDefaultButton(true);
  bool pushed = (m_nStateFlags & kPushedLook) != 0;
  const bool enabled = IsButtonEnabled();
  bool flat = IsFlat();
  // While a menu is tracked the button does not look hot, even if the hover flag is still set.
  const bool hover = (m_nStateFlags & kHover) && !CExtPopupMenuWnd::AnyMenuTracked();

  CExtCmdIcon markIcon;
  // Points at the stored icon unless a temporary mark replaces it, so m_icon itself is never
  // changed by painting.
  CExtCmdIcon* icon = &m_icon;
  if (IsCheckOrRadioType()) {
    // Three ways to show a check: a push-like button looks pressed when checked, one without an
    // icon gets the mark as its icon, and one with an icon looks pressed and flat. The last two
    // also lose the focus rectangle.
    if (style & BS_PUSHLIKE) {
      if (m_nCheck != 0) pushed = true;
    } else if (m_icon.IsBlank()) {
      focus = false;
      if (MakeMarkIcon(markIcon, *manager, this, m_nCheck, extcontrols::IsRadioButtonType(m_nButtonType)))
        icon = &markIcon;
      flat = true;
    } else {
      focus = false;
      if (m_nCheck != 0) pushed = true;
      flat = true;
    }
  }
  // Inside a control bar, at any depth, buttons are flat and show no focus, whatever was decided
  // above.
  if (InsideControlBar(m_hWnd)) {
    focus = false;
    flat = true;
  }
  PaintBackground(dc, client);

  HFONT font = nullptr;
  // A font is made only when the manager's call returns false; otherwise the button font is passed
  // on and must not be deleted here.
  if (!manager->DrawButtonImage(CFont::FromHandle(GetButtonFont()), this, 0)) font = CreatePaintFont(isDefault);
  // The request is handed the text's buffer, the icon's address and the font handle, so all three
  // have to outlive DrawCommandButton.
  PushRequest request(this, true, client, text.GetString(), icon, flat, hover, pushed, false, enabled,
                      GetDrawBorder(), focus, isDefault, GetTextAlignment(), font != nullptr ? font : GetButtonFont(),
                      HasDropDownMenu(), 0, false);
  request.m_lParam = value1;
  GetFocusRectInsets(request.m_borderSizes);
  GetIconMargins(request.m_iconMargins);
  GetTextMargins(request.m_textMargins);
  // On a split button a press on the arrow sinks the arrow alone, so the main part is set back to
  // not pushed. If the pressed look is gone because the mouse moved away, both parts stay up.
  if (m_nStateFlags & kSplit) {
    request.m_separatedDropDown = 1;
    if (m_nPressedPart == PartArrow && pushed) {
      request.m_pushed = 0;
      request.m_pushedDropDown = 1;
    }
  }
  request.m_checked = m_nCheck != 0;
  request.m_clrFace = m_clrBackground;
  request.m_clrTextDisabled = m_clrTextDisabled;
  request.m_clrTextNormal = m_clrTextNormal;
  request.m_clrTextHover = m_clrTextHover;
  request.m_clrTextPressed = m_clrTextPressed;
  request.m_forceRtlLayout = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  request.m_multiLine = (style & BS_MULTILINE) != 0;
  manager->DrawCommandButton(dc, request);
  // The temporary icon and font are released after the drawing that used them.
  markIcon.Empty();
  if (font != nullptr) ::DeleteObject(font);
}

// Shared by check boxes and radio buttons; the radio flag picks the mark and limits the state to
// checked or not.
void CExtButton::PaintCheckOrRadio(CDC& dc, bool radio, int value1) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr || m_hWnd == nullptr) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  PaintBackground(dc, client);
  const DWORD style = GetStyle();
  CString text;
  GetButtonText(text);
  const bool focus = ::GetFocus() == m_hWnd && (m_nStateFlags & kDrawFocusRect) && !InsideControlBar(m_hWnd);
  const bool pushed = (m_nStateFlags & kPushedLook) != 0;
  const bool enabled = IsButtonEnabled();
  const bool hover = (m_nStateFlags & kHover) && !CExtPopupMenuWnd::AnyMenuTracked();
  HFONT font = nullptr;
  if (!manager->DrawButtonImage(CFont::FromHandle(GetButtonFont()), this, 0))
    font = CreatePaintFont(IsDefaultButton(true));
  // Either the button style or the window's right-aligned extended style puts the label to the
  // left of the mark.
  const bool leftText = (style & BS_LEFTTEXT) || (GetExStyle() & WS_EX_RIGHT);
  // A checked box that is hovered gives 1 + 3 * 2 = 7, and 1 + 3 * 1 = 4 while it is also held.
  // The third state, disabled, gives 2 + 3 * 3 = 11.
  const int state = extcontrols::BoxState(m_nCheck, radio, enabled, hover, (m_nStateFlags & kHeld) != 0,
                                          (m_nStateFlags & kPressedByKeyboard) != 0);
  MarkRequest request(this, state, leftText, (style & BS_MULTILINE) != 0, client, text.GetString(), hover, pushed,
                      enabled, focus, GetTextAlignment(), font != nullptr ? font : GetButtonFont(), false);
  request.m_lParam = value1;
  GetTextMargins(request.m_labelMargins);
  request.m_clrTextDisabled = m_clrTextDisabled;
  request.m_clrTextNormal = m_clrTextNormal;
  request.m_clrTextHover = m_clrTextHover;
  request.m_clrTextPressed = m_clrTextPressed;
  request.m_clrBackground = m_clrBackground;
  if (radio) manager->DrawRadioControl(dc, request);
  else manager->DrawCheckBoxControl(dc, request);
  // A check box draws its extra content over the finished control and gets the same state value,
  // so both parts can match.
  if (CExtCheckBox* box = DYNAMIC_DOWNCAST(CExtCheckBox, this)) box->OnPaintExtra(dc, client, state);
  manager->ReleasePaintCacheFor(this, 0);
  if (font != nullptr) ::DeleteObject(font);
}

// A push-like check box is painted as a command button by the base class; the qualified call keeps
// it from coming back here.
void CExtCheckBox::PaintButton(CDC& dc, int value1, int value2) {
  if (m_hWnd == nullptr) return;
  if (GetStyle() & BS_PUSHLIKE) {
    CExtButton::PaintButton(dc, value1, value2);
    return;
  }
  PaintCheckOrRadio(dc, false, value1);
}

// The same choice for radio buttons, with the radio mark in the other case.
void CExtRadioButton::PaintButton(CDC& dc, int value1, int value2) {
  if (m_hWnd == nullptr) return;
  if (GetStyle() & BS_PUSHLIKE) {
    CExtButton::PaintButton(dc, value1, value2);
    return;
  }
  PaintCheckOrRadio(dc, true, value1);
}
