// The bitmap skin of scroll bars: a picture, nine-grid margins and fill colour per state and
// part column, the zoom slider's centre-mark colours, a background picture and the insets of the
// buttons and thumb. Loaded by the skinned themes; drawn by PAINTSCROLLBARDATA::PaintSkinned.
// Included by paint_manager.h.
#pragma once

#include "toolkit/foundation/ext_bitmap_cache.h"

struct CExtPaintManager::SCROLLBARSKINDATA {
  // Rows: 0 disabled, 1 normal (mouse away), 2 normal (mouse over another part), 3 hot, 4 pressed.
  // Columns: the part ids of PAINTSCROLLBARDATA (0 track ... 8 gripper).
  enum : int { StateCount = 5, PartCount = 9 };

  SCROLLBARSKINDATA();
  virtual ~SCROLLBARSKINDATA();
  SCROLLBARSKINDATA(const SCROLLBARSKINDATA&) = delete;
  SCROLLBARSKINDATA& operator=(const SCROLLBARSKINDATA&) = delete;

  // Every cell blank with empty margins and no colour; background and insets cleared.
  virtual void Empty();
  // The picture of a cell, falling back to the lower states while it is blank; the margins and
  // colour of the cell asked for (a colour of -1 is taken from the state that answered).
  // Out-of-range rows or columns answer a blank picture.
  virtual const CExtBitmapCache& GetPart(int state, int part, RECT* margins, COLORREF* color) const;
  // Zoom sliders: three strips (line-down, line-up and thumb buttons) of frames stacked
  // vertically, the centre-mark colours (enabled light, enabled dark, disabled light, disabled
  // dark) and the dock bar that turns the thumb. The three loaders differ in the frames taken
  // for the normal, hot and pressed rows.
  virtual void LoadZoomSkin(UINT lineDownId, UINT lineUpId, UINT thumbId, COLORREF markLight, COLORREF markDark,
                            COLORREF markLightDisabled, COLORREF markDarkDisabled, UINT dockBarId, bool premultiplied);
  virtual void LoadZoomSkinGreyIdle(UINT lineDownId, UINT lineUpId, UINT thumbId, COLORREF markLight,
                                    COLORREF markDark, COLORREF markLightDisabled, COLORREF markDarkDisabled,
                                    UINT dockBarId, bool premultiplied);
  virtual void LoadZoomSkinHotFirst(UINT lineDownId, UINT lineUpId, UINT thumbId, COLORREF markLight,
                                    COLORREF markDark, COLORREF markLightDisabled, COLORREF markDarkDisabled,
                                    UINT dockBarId, bool premultiplied);
  // Ordinary bars: a strip of button frames `frameHeight` tall (frame 0 unused), a gripper,
  // the four arrows, a background and the pressed-page picture; pictures drawn for vertical
  // bars, turned for horizontal ones.
  virtual void LoadBarSkin(UINT buttonStripId, int frameHeight, UINT gripperId, const RECT& buttonMargins,
                           COLORREF cellColor, COLORREF pressedPageColor, UINT lineUpArrowId,
                           UINT lineUpArrowDisabledId, UINT lineDownArrowId, UINT lineDownArrowDisabledId,
                           bool horizontal, UINT backgroundId, UINT pressedPageId, const RECT& backgroundMargins,
                           const RECT& partInsets);
  // The same with button frames 0, 1, 2 and a gripper strip of frames `gripperFrameHeight` tall.
  virtual void LoadBarSkinPlain(UINT buttonStripId, int frameHeight, UINT gripperId, int gripperFrameHeight,
                                const RECT& buttonMargins, COLORREF cellColor, COLORREF pressedPageColor,
                                UINT lineUpArrowId, UINT lineUpArrowDisabledId, UINT lineDownArrowId,
                                UINT lineDownArrowDisabledId, bool horizontal, UINT backgroundId, UINT pressedPageId,
                                const RECT& backgroundMargins, const RECT& partInsets);

  // True when no cell and no background holds a picture.
  bool IsBlank() const;

 private:
  friend struct ScrollBarSkinDataProbe;  // pm_scrollbar_skin_probe.h

  CExtBitmapCache m_cells[StateCount][PartCount];
  RECT m_margins[StateCount][PartCount];
  COLORREF m_colors[StateCount][PartCount];  // -1: no fill

 public:
  // Read by the record's skinned drawing.
  COLORREF m_markColors[4];
  CExtBitmapCache m_background;
  RECT m_rcBackgroundMargins{};
  RECT m_rcPartInsets{};

 private:
  // The frames a zoom loader takes.
  struct ZoomOrder {
    int frames[3][3];  // per strip (line-down, line-up, thumb): normal, hot, pressed
    int counts[3];     // frames per strip
    bool greyNormal;   // the normal frame greyed
  };
  // By loader: plain, grey idle, hot first.
  static const ZoomOrder kZoomOrders[3];

  void LoadZoom(const ZoomOrder& order, UINT lineDownId, UINT lineUpId, UINT thumbId, const COLORREF marks[4],
                UINT dockBarId, bool premultiplied);
  void LoadBar(bool plain, UINT buttonStripId, int frameHeight, UINT gripperId, int gripperFrameHeight,
               const RECT& buttonMargins, COLORREF cellColor, COLORREF pressedPageColor, const UINT arrows[4],
               bool horizontal, UINT backgroundId, UINT pressedPageId, const RECT& backgroundMargins,
               const RECT& partInsets);
  // State-0 cells still blank become grey, less opaque copies of their state-1 pictures.
  void MakeDisabledCells();
};
