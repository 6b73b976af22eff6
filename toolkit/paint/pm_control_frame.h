// The paint records of edit frames (DrawControlFrame) and of text fields with an optional drop
// button (DrawTextFieldBox). Included by paint_manager.h.
#pragma once

struct CExtPaintManager::ControlFramePaintRequest {
  ControlFramePaintRequest(CObject* window, const RECT& rect, bool frameFlag, bool hover, bool enabled, bool focused,
                           bool readOnly)
      : m_source(window),
        m_rect(rect),
        m_frameFlag(frameFlag),
        m_hover(hover),
        m_enabled(enabled),
        m_focused(focused),
        m_readOnly(readOnly) {}

  CObject* m_source;  // the control window; a skinned edit supplies its background colour
  LPARAM m_lParam = 0;
  RECT m_rect;  // the control's outer rectangle
  unsigned char m_frameFlag : 1;  // set by every caller; no drawing reads it
  unsigned char m_hover : 1;
  unsigned char m_enabled : 1;
  unsigned char m_focused : 1;  // keyboard focus, no popup menu tracked
  unsigned char m_readOnly : 1;
};

struct CExtPaintManager::TextFieldPaintRequest {
  CObject* m_source = nullptr;  // the host, may be null
  LPARAM m_lParam = 0;          // handed to colour lookups
  UINT m_drawTextFlags = 0;
  CString m_text;
  RECT m_rect{};      // the whole field (the base theme's frame)
  RECT m_textRect{};  // the text area; a drop button lies right of it
  unsigned char m_dropDown : 1 = 0;
  unsigned char m_hover : 1 = 0;
  unsigned char m_pushed : 1 = 0;  // the drop button is pressed
  unsigned char m_enabled : 1 = 0;
};
