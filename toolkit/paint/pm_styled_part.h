// A class of the system's visual style opened for one window while a control element is drawn:
// the holder's wrapper opened only when the common controls draw with visual styles, and closed
// again when done. Private to the control-element drawing files.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint {

// Whether the common controls draw with visual styles (version 6 and up required).
bool ControlsStyled();
// Whether a control element drawn by the manager takes its visual-style path: the common
// controls draw with visual styles and the manager allows it.
bool ControlsStyledFor(CExtPaintManager& pm);
// The window whose visual style draws for the source: the source's own, or for a bar button its
// bar's (when barButtons); null when none.
HWND StyleWindowOf(CObject* source, bool barButtons = true);

class StyledPart {
 public:
  // Opens the class list for the window (the desktop window when null) when ControlsStyled().
  StyledPart(HWND window, LPCWSTR classList);
  ~StyledPart();
  StyledPart(const StyledPart&) = delete;
  StyledPart& operator=(const StyledPart&) = delete;

  bool IsOpen() const { return m_open; }
  // True when the part was drawn (S_OK); the clip defaults to the rectangle.
  bool Draw(CDC& dc, int part, int state, const RECT& rc, const RECT* clip = nullptr);
  // The part's true size; false when the style does not answer.
  bool TrueSize(CDC& dc, int part, int state, SIZE& size);
  // A size measured against the rectangle; false when the style does not answer.
  bool SizeIn(CDC& dc, int part, int state, const RECT& rc, THEMESIZE kind, SIZE& size);
  // An integer property of the part; false when missing.
  bool Int(int part, int state, int property, int& value);

 private:
  bool m_open = false;
};

}  // namespace extpaint
