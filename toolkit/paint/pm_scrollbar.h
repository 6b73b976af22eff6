// The paint record of one scroll bar: its part rectangles, state and scroll information,
// built around each paint or hit test and drawn by the paint manager's DrawScrollBar.
// Included by paint_manager.h.
#pragma once

#include "toolkit/paint/scrollbar_layout.h"

class CExtScrollBar;

struct CExtPaintManager::PAINTSCROLLBARDATA {
  // Part ids (hit testing, hover state and skin columns).
  enum Part : int {
    PartNone = -1,
    PartTrack = 0,
    PartLineUp = 1,
    PartLineDown = 2,
    PartThumb = 3,
    PartPageUp = 4,
    PartPageDown = 5,
    PartLineUpArrow = 6,
    PartLineDownArrow = 7,
    PartGripper = 8,
  };

  PAINTSCROLLBARDATA();
  // ---- The record of a skinned scroll bar (pm_scrollbar_from_bar.cpp) ----
  // Reads the bar's orientation, client rectangle, enabled state, scroll information and
  // metrics and lays the parts out; a zoom slider gets a thumb of fixed length (its minimum
  // thumb, or the sizes of the theme's zoom skin). The bar builds it with (bar, false, -1, 0).
  PAINTSCROLLBARDATA(CExtScrollBar* bar, bool pressed, int currentPart, int lookupArg);
  virtual ~PAINTSCROLLBARDATA() = default;

  // Draws the bar in the classic way (visual styles or frame controls) through the manager.
  virtual void PaintClassic(CDC& dc, CExtPaintManager* manager);
  virtual void PaintSkinned(CDC& dc, CExtPaintManager* manager, SCROLLBARSKINDATA& skin, BYTE alpha);
  // The first of line-up, line-down, thumb, page-up, page-down holding the point (client
  // coordinates), -1 for none or an empty bar.
  virtual int HitTest(POINT pt) const;
  virtual int HitTestAndRemember(POINT pt);
  virtual RECT GetPartRect(int part) const;
  virtual RECT GetCurrentPartRect() const { return GetPartRect(m_nCurrentPart); }

  // Flags: bit 0 horizontal, bit 1 enabled, bit 2 the current part is held down, bit 3 the
  // primary skin.
  bool m_bHorzBar : 1;
  bool m_bEnabled : 1;
  bool m_bPressed : 1;
  bool m_bPrimarySkin : 1;
  int m_nCurrentPart = PartNone;
  RECT m_rcBar{};
  RECT m_rcPageUp{};
  RECT m_rcPageDown{};
  RECT m_rcButtonUp{};
  RECT m_rcButtonDown{};
  RECT m_rcThumb{};
  RECT m_rcTrack{};
  CWnd* m_pBar = nullptr;  // the source bar (a CExtScrollBar), may be null
  int m_nLookupArg = 0;
  SCROLLINFO m_scrollInfo{};

 private:
  // ---- Zoom sliders (pm_scrollbar_zoom.cpp) ----
  // The source bar is a zoom slider (round buttons on a centre mark).
  bool IsZoomSlider() const;
  // The bar's own background: the status bar's face and pane behind a slider on a themed
  // status bar, else the inherited background or colour id 1000.
  void PaintZoomBackground(CDC& dc, CExtPaintManager& manager);
  // The rail and tick across the track, dark then light one pixel down-right; the tick moved
  // along the bar by `tickShift`.
  void PaintZoomCentreMark(CDC& dc, COLORREF dark, COLORREF light, int tickShift);
  void PaintZoomClassic(CDC& dc, CExtPaintManager& manager);
};
