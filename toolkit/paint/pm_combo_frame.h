// The paint record of a combo-box frame, drawn by the paint manager's DrawComboBoxBorder.
// Included by paint_manager.h.
#pragma once

struct CExtPaintManager::ComboFramePaintRequest {
  ComboFramePaintRequest(CObject* window, const RECT& rect, bool hover, bool pushed, bool enabled, bool rightToLeft)
      : m_source(window),
        m_rect(rect),
        m_hover(hover),
        m_pushed(pushed),
        m_enabled(enabled),
        m_embedded(false),
        m_rightToLeft(rightToLeft) {}

  CObject* m_source;  // the combo; a combo-box base supplies its background colour
  LPARAM m_lParam = 0;
  RECT m_rect;  // client rectangle of the combo
  bool m_hover : 1;    // mouse over or focused
  bool m_pushed : 1;   // the list is dropped down
  bool m_enabled : 1;
  COLORREF m_clrIdleFrame = static_cast<COLORREF>(-1);  // frame and background rings; -1 the theme's
  COLORREF m_clrOuterFrame = static_cast<COLORREF>(-1);
  COLORREF m_clrHotOuterFrame = static_cast<COLORREF>(-1);
  bool m_embedded : 1;  // part of a text field: no outer ring
  bool m_rightToLeft : 1;  // drop button on the left
};
