// The paint record of a check box or radio button, drawn by the paint manager's
// DrawCheckBoxControl and DrawRadioControl. Included by paint_manager.h.
#pragma once

struct CExtPaintManager::CheckRadioPaintRequest {
  // Check values x appearances (m_checkState).
  enum : int {
    StateUnchecked = 0,
    StateChecked = 1,
    StateIndeterminate = 2,
    StateUncheckedPressed = 3,
    StateCheckedPressed = 4,
    StateIndeterminatePressed = 5,
    StateUncheckedHover = 6,
    StateCheckedHover = 7,
    StateIndeterminateHover = 8,
    StateUncheckedDisabled = 9,
    StateCheckedDisabled = 10,
    StateIndeterminateDisabled = 11,
    StateCount = 12,
  };

  CheckRadioPaintRequest(CObject* source, int checkState, bool leftText, bool multiLine, const RECT& rect,
                         LPCWSTR text, bool hover, bool pushed, bool enabled, bool drawFocusRect, int textAlign,
                         HFONT font, bool controlFlag);

  int m_checkState;
  CObject* m_source;  // the control drawn for
  LPARAM m_lParam = 0;
  RECT m_rect;     // the control's whole rectangle
  LPCWSTR m_text;  // "" when none
  HFONT m_font;    // null: the manager's normal font
  int m_textAlign;  // push-button alignment codes (PushButtonPaintRequest::Align...)
  RECT m_labelMargins{1, 1, 1, 1};  // left, top, right, bottom insets of the label area
  unsigned char m_leftText : 1;     // label on the left, mark at the right edge
  unsigned char m_multiLine : 1;
  unsigned char m_hover : 1;
  unsigned char m_pushed : 1;
  unsigned char m_enabled : 1;
  unsigned char m_drawFocusRect : 1;
  unsigned char m_controlFlag : 1;  // the control's own; no drawing reads it
  unsigned char : 1;  // the byte's top bit, not used
  COLORREF m_clrTextDisabled = kColorNone;
  COLORREF m_clrTextNormal = kColorNone;
  COLORREF m_clrTextHover = kColorNone;    // -1: the normal colour
  COLORREF m_clrTextPressed = kColorNone;  // -1: the hover colour, then the normal one
  COLORREF m_clrBackground = kColorNone;   // carried for the control; not read here
  RECT m_markRect{};  // where the mark goes; written by the control operations
};
