// The XP theme, the holder's default theme and the base of the Office 2003 family. Its colour
// map and drawing overrides belong to the XP family's own code.
#pragma once

#include "toolkit/paint/paint_manager.h"

class CExtPaintManagerXP : public CExtPaintManager {
  DECLARE_SERIAL(CExtPaintManagerXP)

 public:
  CExtPaintManagerXP();
  ~CExtPaintManagerXP() override;

  int GetThemeKindCode() const override { return ThemeKindXP; }
  int GetMenuSeparatorHeight() const override { return 1; }
  bool IsThemedDrawingOn() override;

  // ---- Pieces of popup-menu items that the skinned themes draw from pictures; the XP item
  // drawing asks them first and draws its own look when they answer false ----
  virtual void DrawPopupItemGutterExtra(CDC& /*dc*/, MenuItemPaintRequest& /*request*/, const RECT& /*gutter*/,
                                        const RECT& /*textArea*/) {}
  // True when it drew the highlight and the sub-menu arrow.
  virtual bool DrawPopupItemSkinnedHighlight(CDC& /*dc*/, MenuItemPaintRequest& /*request*/,
                                             const RECT& /*item*/) {
    return false;
  }
  // True when it drew the hot background.
  virtual bool DrawPopupItemHotBitmap(CDC& /*dc*/, MenuItemPaintRequest& /*request*/, const RECT& /*item*/) {
    return false;
  }
  // Mode 0 the check-box column, 1 the icon box; true when it drew the box background.
  virtual bool DrawPopupItemCheckSkinned(CDC& /*dc*/, MenuItemPaintRequest& /*request*/, const RECT& /*rc*/,
                                         int /*mode*/) {
    return false;
  }

  // ---- XP look: its members, colour map, menu colours, disabled icons and push buttons ----
  void BuildColorIdMap() override;
  COLORREF LookupMenuFaceColor(CObject* menu, LPARAM value = 0) override;
  bool BuildDisabledIconImage(CExtCmdIcon* icon) override;
  void MeasurePressedShift(SIZE& shift) override;
  void LayoutIconAndText(CDC& dc, bool horizontal, CExtCmdIcon* icon, const RECT& content, bool pushed,
                         bool enabled, bool hover, int iconAlign, bool rtlHorizontal, RECT* iconRect,
                         RECT* captionRect, const RECT* iconMargins, COLORREF disabledBackground) override;
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override;
  void DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& request) override;

  // Bits of m_xpLookBits.
  enum : BYTE {
    LookHoverShadow = 0x01,        // a hovered icon or mark is lifted over its shadow
    LookSquareLowColorFrame = 0x02,  // square low-colour outline of docking frames
    LookSwapVerticalChevron = 0x04,  // the chevron's two glyphs exchange places on vertical bars
  };
  // Chevron glyphs by index.
  enum : int { ChevronCustomizeH = 0, ChevronHiddenH = 1, ChevronCustomizeV = 2, ChevronHiddenV = 3 };
  // Highlight gradient pairs (start, end) by index: hover 0-1, pressed 2-3, hover and pressed 4-5.
  enum : int { GradientHover = 0, GradientPressed = 2, GradientHoverPressed = 4 };

  BYTE m_xpLookBits = LookHoverShadow | LookSquareLowColorFrame;
  const Glyph* m_chevronGlyphs[4] = {};
  // Icon column of popup items: start, middle, end of ordinary rows, then of rarely used rows.
  int m_gutterGradientIds[6] = {-1, -1, -1, -1, -1, -1};
  int m_highlightGradientIds[6] = {-1, -1, -1, -1, -1, -1};
  COLORREF m_clrDropDownArrow[2] = {kColorNone, kColorNone};  // enabled, disabled

 protected:
  // Entry `index` of the colour table (the face when missing) and the colour an id maps to.
  COLORREF TableColor(int index) const;
  COLORREF MappedColor(int id) const;
  void MapToIndex(int id, int index) { m_mapColorIdToIndex.SetAt(id, index); }
  // Appends the colour and maps the id to it; returns the new index.
  int MapToNewColor(int id, COLORREF color);
};
