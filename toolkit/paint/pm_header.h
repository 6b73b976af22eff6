// The paint records of a header control (the row of column captions above a list): one for a
// column caption, drawn by DrawHeaderItem, and one for the empty background, drawn by
// DrawFaceRect. Built on the caller's stack; DrawHeaderItem works on its own copy. Included by
// paint_manager.h.
#pragma once

struct CExtPaintManager::HeaderItemPaintRequest {
  CDC* m_dc = nullptr;
  RECT m_rcItem{};        // the whole caption
  RECT m_rcSpare{};       // carried along for the caller, not drawn
  RECT m_rcIcon{};        // where the caption icon goes
  RECT m_rcText{};        // where the caption text goes
  RECT m_rcSortArrow{};   // where the sort arrow goes
  RECT m_rcButton{};      // the button part at the right end; empty when there is none
  RECT m_rcButtonIcon{};  // the icon inside the button part
  bool m_showSortArrow = false;
  bool m_sortArrowUp = false;  // false: the down arrow
  int m_spareValues[2] = {};   // carried along for the caller, not drawn
  CExtCmdIcon* m_icon = nullptr;
  CExtCmdIcon* m_buttonIcon = nullptr;
  bool m_hover = false;
  bool m_pressed = false;
  // Hover and pressed refer to the button part instead of the caption part.
  bool m_buttonMode = false;
  const wchar_t* m_text = nullptr;  // may be null
  CObject* m_window = nullptr;      // the header window, for colour lookups and visual styles
  int m_lookupArg = 0;              // passed to colour lookups
};

struct CExtPaintManager::HeaderBackgroundPaintRequest {
  CDC* m_dc = nullptr;
  RECT m_rc{};
  CObject* m_window = nullptr;
  int m_lookupArg = 0;
};
