// Check boxes and radio buttons, the same in every theme but the skinned ones: the label with
// its focus rectangle, then the mark from the visual style or the system's frame-control
// drawing.
#include <algorithm>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_check_radio_probe.h"
#include "toolkit/paint/pm_push_button_parts.h"
#include "toolkit/paint/pm_styled_part.h"
#include "toolkit/richcontent/rich_draw_text.h"

using CheckRequest = CExtPaintManager::CheckRadioPaintRequest;

namespace {

// Visual-style states by check state: unchecked, checked, indeterminate rows of each
// appearance (normal, pressed, hover, disabled).
constexpr int kCheckBoxStates[CheckRequest::StateCount] = {1, 5, 9, 3, 7, 11, 2, 6, 10, 4, 8, 12};
// Indexed by checkState / 3. Hover has no flag of its own here, so in the frame-control drawing it
// looks like the normal state.
constexpr UINT kAppearanceFlags[4] = {0, DFCS_PUSHED, 0, DFCS_INACTIVE};
constexpr int kPartRadio = 2, kPartCheckBox = 3;

bool InTable(int state) { return state >= 0 && state < CheckRequest::StateCount; }
// The values run in groups of three per appearance, so the remainder is the check value: 8 % 3 is
// 2, indeterminate under hover. Callers test InTable first.
bool IsIndeterminate(int state) { return state % 3 == 2; }

// The visual-style state of the mark (button parts 3 and 2), 0 for a value outside the table;
// a radio has no indeterminate values.
int CheckBoxThemeState(int checkState) { return InTable(checkState) ? kCheckBoxStates[checkState] : 0; }

// Radio states are numbered like the first two check values of a check box, so one table serves
// both: 7 (checked, hover) gives 6.
int RadioThemeState(int checkState) {
  return InTable(checkState) && !IsIndeterminate(checkState) ? kCheckBoxStates[checkState] : 0;
}

// The frame-control state flags of the mark (without the mark kind), 0 outside the table.
UINT CheckBoxFrameFlags(int checkState) {
  if (!InTable(checkState)) return 0;
  // The quotient picks the appearance and the remainder the check value. For 5, the quotient 1
  // gives DFCS_PUSHED and the remainder 2 adds both DFCS_CHECKED and DFCS_BUTTON3STATE.
  UINT flags = kAppearanceFlags[checkState / 3];
  if (checkState % 3 != 0) flags |= DFCS_CHECKED;
  if (IsIndeterminate(checkState)) flags |= DFCS_BUTTON3STATE;
  return flags;
}

UINT RadioFrameFlags(int checkState) {
  // Shutting out the indeterminate values here keeps DFCS_BUTTON3STATE from being combined with
  // the radio kind in DrawMark.
  return InTable(checkState) && !IsIndeterminate(checkState) ? CheckBoxFrameFlags(checkState) : 0;
}

void MeasureMark(CExtPaintManager& pm, SIZE& size, CDC& dc, CheckRequest& r, bool checkBox) {
  // The scaled default is set first, because it is the answer when there is no source or the
  // controls are not styled.
  size = SIZE{pm.ScaleByDpi(13, 0), pm.ScaleByDpi(13, 1)};
  if (r.m_source == nullptr || !extpaint::ControlsStyledFor(pm)) return;
  // A bar button's bar stands for it only for check boxes.
  extpaint::StyledPart style(extpaint::StyleWindowOf(r.m_source, checkBox), L"BUTTON");
  const int state = checkBox ? CheckBoxThemeState(r.m_checkState) : RadioThemeState(r.m_checkState);
  style.TrueSize(dc, checkBox ? kPartCheckBox : kPartRadio, state, size);
}

// Tries the visual style first and falls back to DrawFrameControl. The place comes from
// m_markRect, so that field must be filled before the call; DrawControl does this from the label's
// layout.
void DrawMark(CExtPaintManager& pm, CDC& dc, CheckRequest& r, bool checkBox) {
  if (extpaint::IsEmptyRect(r.m_rect) || r.m_source == nullptr) return;
  const HWND hwnd = extpaint::StyleWindowOf(r.m_source, checkBox);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  bool drawn = false;
  if (extpaint::ControlsStyledFor(pm)) {
    extpaint::StyledPart style(hwnd, L"BUTTON");
    const int state = checkBox ? CheckBoxThemeState(r.m_checkState) : RadioThemeState(r.m_checkState);
    drawn = style.Draw(dc, checkBox ? kPartCheckBox : kPartRadio, state, r.m_markRect);
  }
  // Reached both when styling is off and when the styled part reports that it did not draw.
  if (!drawn) {
    UINT flags = checkBox ? DFCS_BUTTONCHECK | CheckBoxFrameFlags(r.m_checkState)
                          : DFCS_BUTTONRADIO | RadioFrameFlags(r.m_checkState);
    // The flat look is read from the style window, which may be missing; then the mark stays
    // unflattened.
    if (hwnd && (::GetWindowLongW(hwnd, GWL_STYLE) & BS_FLAT) != 0) flags |= DFCS_FLAT;
    // DrawFrameControl takes a writable rectangle, so it gets a copy and the request keeps its
    // own.
    RECT mark = r.m_markRect;
    ::DrawFrameControl(dc.GetSafeHdc(), &mark, DFC_BUTTON, flags);
  }
  dc.SetBkMode(oldMode);
}

// Runs three steps in the order their results are needed: the mark's size, the label, which also
// works out where the mark goes, and the mark itself.
void DrawControl(CExtPaintManager& pm, CDC& dc, CheckRequest& r, bool checkBox) {
  if (extpaint::IsEmptyRect(r.m_rect)) return;
  // A disabled control shows neither hover nor focus. The flags are cleared in the caller's
  // request, so they stay cleared after the call.
  if (!r.m_enabled) {
    r.m_hover = 0;
    r.m_drawFocusRect = 0;
  }
  SIZE size{};
  if (checkBox)
    pm.MeasureCheckBoxMark(size, dc, r);
  else
    pm.MeasureRadioMark(size, dc, r);
  RECT mark{};
  pm.DrawCheckRadioLabel(dc, r, size.cx, size.cy, mark);
  // DrawMark reads the position from the request, so it has to be stored before the mark is drawn.
  r.m_markRect = mark;
  if (checkBox)
    pm.DrawCheckBoxMark(dc, r);
  else
    pm.DrawRadioMark(dc, r);
}

}  // namespace

// The text pointer and the font handle are kept as given, so both must outlive the request. A null
// text becomes an empty string.
CheckRequest::CheckRadioPaintRequest(CObject* source, int checkState, bool leftText, bool multiLine, const RECT& rect,
                                     LPCWSTR text, bool hover, bool pushed, bool enabled, bool drawFocusRect,
                                     int textAlign, HFONT font, bool controlFlag)
    : m_checkState(checkState),
      m_source(source),
      m_rect(rect),
      m_text(text ? text : L""),
      m_font(font),
      m_textAlign(textAlign),
      m_leftText(leftText),
      m_multiLine(multiLine),
      m_hover(hover),
      m_pushed(pushed),
      m_enabled(enabled),
      m_drawFocusRect(drawFocusRect),
      m_controlFlag(controlFlag) {}

// The leading :: reaches the function at the top of this file; without it the name would resolve
// to the probe function, which would call itself without end.
int checkradioprobe::CheckBoxThemeState(int checkState) { return ::CheckBoxThemeState(checkState); }
int checkradioprobe::RadioThemeState(int checkState) { return ::RadioThemeState(checkState); }
UINT checkradioprobe::CheckBoxFrameFlags(int checkState) { return ::CheckBoxFrameFlags(checkState); }
UINT checkradioprobe::RadioFrameFlags(int checkState) { return ::RadioFrameFlags(checkState); }

void CExtPaintManager::MeasureCheckBoxMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& r) {
  MeasureMark(*this, size, dc, r, true);
}

void CExtPaintManager::MeasureRadioMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& r) {
  MeasureMark(*this, size, dc, r, false);
}

void CExtPaintManager::DrawCheckBoxMark(CDC& dc, CheckRadioPaintRequest& r) { DrawMark(*this, dc, r, true); }
void CExtPaintManager::DrawRadioMark(CDC& dc, CheckRadioPaintRequest& r) { DrawMark(*this, dc, r, false); }
void CExtPaintManager::DrawCheckBoxControl(CDC& dc, CheckRadioPaintRequest& r) { DrawControl(*this, dc, r, true); }
void CExtPaintManager::DrawRadioControl(CDC& dc, CheckRadioPaintRequest& r) { DrawControl(*this, dc, r, false); }

void CExtPaintManager::DrawCheckRadioLabel(CDC& dc, CheckRadioPaintRequest& r, int markWidth, int markHeight,
                                           RECT& markRect) {
  // On an empty rectangle markRect is left as the caller set it.
  if (extpaint::IsEmptyRect(r.m_rect)) return;
  // Repeated from DrawControl so that a direct call for the label alone follows the same rule.
  if (!r.m_enabled) {
    r.m_hover = 0;
    r.m_drawFocusRect = 0;
  }
  using Push = PushButtonPaintRequest;
  const RECT& rc = r.m_rect;
  RECT mark{rc.left, rc.top, rc.left + markWidth, rc.top + markHeight};
  // Bottom alignment ends the mark 2 pixels above the lower edge and the default starts it 1 pixel
  // below the upper one. Centring a mark 13 high in a control 20 high moves it down by (20 - 13) /
  // 2 = 3.
  switch (r.m_textAlign & Push::AlignVertMask) {
    case Push::AlignBottom: ::OffsetRect(&mark, 0, rc.bottom - 2 - mark.bottom); break;
    case Push::AlignVCenter: ::OffsetRect(&mark, 0, ((rc.bottom - rc.top) - markHeight) / 2); break;
    default: ::OffsetRect(&mark, 0, 1); break;
  }
  RECT label{0, rc.top, 0, rc.bottom};
  if (r.m_leftText) {
    ::OffsetRect(&mark, rc.right - mark.right, 0);
    // With the label on the left, the mark sits flush with the right edge and the text area ends 2
    // pixels before it.
    label.left = rc.left + 1;
    label.right = mark.left - 2;
  } else {
    // With the control at x 0, a mark 13 wide and the default margin of 1, the text area starts at
    // 13 + 4 + 1 = 18.
    label.left = mark.right + 4;
    label.right = rc.right;
  }
  label.left += r.m_labelMargins.left;
  label.top += r.m_labelMargins.top;
  label.right -= r.m_labelMargins.right;
  label.bottom -= r.m_labelMargins.bottom;

  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const size_t length = r.m_text ? ::wcslen(r.m_text) : 0;
  // The length limit keeps the cast to int below in range. Without text or room for it, the focus
  // rectangle is skipped too, but the mark position is still returned.
  if (length > 0 && length < (size_t{1} << 30) && !extpaint::IsEmptyRect(label)) {
    // A colour from this lookup wins over those in the request, which are consulted only when it
    // returns kColorNone.
    COLORREF color = LookupControlTextColor(dc, r.m_enabled, r.m_drawFocusRect, r.m_hover, r.m_pushed, r.m_source,
                                            r.m_lParam);
    if (color == kColorNone) {
      if (!r.m_enabled) {
        color = r.m_clrTextDisabled != kColorNone ? r.m_clrTextDisabled : LookupColor(1017, r.m_source, r.m_lParam);
      } else {
        // Each step runs only while no colour is found, so a pressed control without its own
        // colour tries the hover colour only if it is also hovered, then the normal one and last
        // the system's button text.
        if (r.m_pushed) color = r.m_clrTextPressed;
        if (color == kColorNone && r.m_hover) color = r.m_clrTextHover;
        if (color == kColorNone) color = r.m_clrTextNormal;
        if (color == kColorNone) color = LookupColor(COLOR_BTNTEXT, r.m_source, r.m_lParam);
      }
    }
    const COLORREF oldColor = dc.SetTextColor(color);
    HFONT font = r.m_font ? r.m_font : static_cast<HFONT>(m_FontNormal.GetSafeHandle());
    const HGDIOBJ oldFont = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    const int count = static_cast<int>(length);
    RECT measured{};
    if (r.m_multiLine) {
      // Wrapping needs a width to break at, so the measuring starts from the label's width and no
      // height; a single line starts from an empty rectangle.
      measured = RECT{0, 0, label.right - label.left, 0};
      DrawRichTextAuto(dc.GetSafeHdc(), r.m_text, count, &measured, DT_CALCRECT | DT_WORDBREAK, 0, nullptr, nullptr, 0,
                       0, 0, nullptr, nullptr);
    } else {
      DrawRichTextAuto(dc.GetSafeHdc(), r.m_text, count, &measured, DT_CALCRECT | DT_SINGLELINE, 0, nullptr, nullptr, 0,
                       0, 0, nullptr, nullptr);
    }
    UINT flags = 0;
    RECT text = extpaint::button::AlignMeasured(label, measured, r.m_textAlign, flags);
    // The line mode must match the one used for measuring, or the text would not fit the rectangle
    // worked out for it.
    flags |= r.m_multiLine ? DT_WORDBREAK : DT_SINGLELINE;
    DrawRichTextAuto(dc.GetSafeHdc(), r.m_text, count, &text, flags, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.SetTextColor(oldColor);

    if (r.m_drawFocusRect) {
      RECT focus = text;
      ::InflateRect(&focus, 2, 2);
      focus.top = std::max(focus.top, label.top);
      focus.bottom = std::min(focus.bottom, label.bottom);
      // The focus rectangle is held inside the label area but may reach one pixel past it on the
      // side facing the mark. With label and text both starting at 18, inflating gives 16, the
      // limit brings it back to 18 and the last step makes it 17.
      focus.left = std::max(label.left, focus.left) - (r.m_leftText ? 0 : 1);
      focus.right = std::min(label.right, focus.right) + (r.m_leftText ? 1 : 0);
      dc.DrawFocusRect(&focus);
    }
  }
  markRect = mark;
  dc.SetBkMode(oldMode);
}
