// The paint record of one caption button of a control bar, built on the caller's stack and
// drawn by the paint manager's DrawBarNcButton. Included by paint_manager.h.
#pragma once

struct CExtPaintManager::NcButtonPaintRequest {
  NcButtonPaintRequest(CObject* source, const RECT& rect, int glyphIndex, bool hover, bool pushed, bool enabled,
                       bool resizableBarLook, bool barActive, bool floating)
      : m_source(source),
        m_rect(rect),
        m_glyphIndex(glyphIndex),
        m_hover(hover),
        m_pushed(pushed),
        m_enabled(enabled),
        m_resizableBarLook(resizableBarLook),
        m_barActive(barActive),
        m_floating(floating) {}

  CObject* m_source;  // the caption button; its owner bar is reachable from it
  LPARAM m_lParam = 0;
  RECT m_rect;  // may come with left > right or top > bottom
  // Index into the caption-button glyph table: 1 close cross, 16 thin close cross, 21 small
  // close cross, 6 minimise, 7 restore, 8 maximise, 9 help.
  int m_glyphIndex;
  // The six state bits are the low bits of one byte; the constructor leaves its top two bits alone.
  bool m_hover : 1;
  bool m_pushed : 1;
  bool m_enabled : 1;
  bool m_resizableBarLook : 1;  // the owning bar is resizable, or the button asks for that look
  bool m_barActive : 1;         // the bar (or its floating frame) holds the focus; never for tool bars
  bool m_floating : 1;
};
