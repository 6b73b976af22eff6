// The paint record of one push-like face (tool-bar and menu-bar buttons, MDI buttons, slider
// thumbs, chevrons, menu scroll buttons, combo drop buttons, skinned push buttons), built on the
// caller's stack and drawn by the paint manager's DrawCommandButton. Included by
// paint_manager.h.
#pragma once

struct CExtPaintManager::PushButtonPaintRequest {
  // Everything 0 or clear, no caption, alignments 8 (left, centred vertically), colours -1.
  PushButtonPaintRequest();
  // The remaining fields as the default constructor leaves them, except that the draw-text
  // alignment follows textAlign.
  PushButtonPaintRequest(CObject* source, bool horizontal, const RECT& rect, LPCWSTR text, CExtCmdIcon* icon,
                         bool flat, bool hover, bool pushed, bool indeterminate, bool enabled, bool drawBorder,
                         bool drawFocusRect, bool defaultPushButton, int textAlign, HFONT font, bool dropDown,
                         UINT systemCommand, bool transparentBackground);

  // Laid out right to left: forced, or as the source (a popup menu, or a bar button's bar and
  // the windows around it) says.
  bool IsRightToLeft() const;

  // Alignment codes of m_textAlign and m_iconAlign.
  enum : int {
    AlignLeft = 0,
    AlignCenter = 1,
    AlignRight = 2,
    AlignHorzMask = 0x03,
    AlignTop = 4,
    AlignVCenter = 8,
    AlignBottom = 16,
    AlignVertMask = 0x1C,
  };

  CObject* m_source = nullptr;  // may be null; rules test its run-time class
  LPARAM m_lParam = 0;          // handed with m_source to every colour lookup
  RECT m_rect{};
  LPCWSTR m_text = L"";
  CExtCmdIcon* m_icon = nullptr;
  HFONT m_font = nullptr;  // null: the manager's normal font, bold for a default button
  UINT m_systemCommand = 0;  // mark drawn when there is no icon
  int m_textAlign = AlignVCenter;
  int m_iconAlign = AlignVCenter;
  RECT m_borderSizes{};  // insets from the face to the content area
  RECT m_iconMargins{};
  RECT m_textMargins{};
  int m_focusMode = 0;  // 0 around the caption (needs one), 1 around the content area

  // First byte of state bits.
  unsigned char m_horizontal : 1;
  unsigned char m_flat : 1;
  unsigned char m_hover : 1;
  unsigned char m_pushed : 1;
  unsigned char m_checked : 1;  // read only by the native visual-styles tool-bar states
  unsigned char m_indeterminate : 1;
  unsigned char m_enabled : 1;
  unsigned char m_drawBorder : 1;
  // Second byte.
  unsigned char m_drawFocusRect : 1;
  unsigned char m_defaultPushButton : 1;
  unsigned char m_dropDown : 1;
  unsigned char m_transparentBackground : 1;  // an idle face is not filled
  unsigned char m_separatedDropDown : 1;
  unsigned char m_noDropDownArrow : 1;
  unsigned char m_pushedDropDown : 1;
  unsigned char m_dropDownTracked : 1;  // the bar button's tracking flag; no drawing reads it
  // Third byte: bit 0 unused, bit 1 word-wrapped caption.
  unsigned char m_reservedBit : 1;
  unsigned char m_multiLine : 1;
  unsigned char m_freeBits3 : 6;

  COLORREF m_clrTextDisabled = kColorNone;
  COLORREF m_clrTextNormal = kColorNone;
  COLORREF m_clrTextHover = kColorNone;    // -1: the normal colour
  COLORREF m_clrTextPressed = kColorNone;  // -1: the hover colour, then the normal one
  COLORREF m_clrIconBackground = kColorNone;  // a disabled icon is recoloured against it
  COLORREF m_clrFace = kColorNone;
  int m_drawTextAlign = 5;  // DrawText-style copy of m_textAlign; no drawing reads it

  // Last byte.
  unsigned char m_plainTextDrawing : 1;
  unsigned char m_forceRtlLayout : 1;
  unsigned char m_rtlReading : 1;  // the caption is measured right to left
  unsigned char m_freeBits4 : 5;
};
