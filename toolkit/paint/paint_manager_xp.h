// The XP theme, the holder's default theme and the base of the Office 2003 family. Its colour
// map and drawing overrides belong to the XP family's own code.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_glyphs.h"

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

  // ---- Tool-bar pieces, header items and the chevron's glyphs ----
  void AdjustBarClientRect(CObject* bar, RECT& client) override;
  bool IsChevronFlat() override { return true; }
  void DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons, bool enabled, bool pushed,
                          bool hover, CObject* button, LPARAM value, bool transparentBackground) override;
  void DrawFaceRect(HeaderBackgroundPaintRequest& request) override;
  void DrawHeaderItem(HeaderItemPaintRequest& request) override;
  // Look bit 2: on vertical tool bars the chevron's two glyphs exchange places.
  enum : BYTE { LookChevronGlyphsExchanged = 0x04 };
  BYTE m_xpLookBits = 0x03;
  // Horizontal customise, horizontal hidden-buttons, vertical customise, vertical hidden-buttons.
  enum : int { ChevronCustomizeH, ChevronHiddenH, ChevronCustomizeV, ChevronHiddenV, ChevronGlyphCount };
  const Glyph* m_chevronGlyphs[ChevronGlyphCount] = {&g_GlyphDropArrow, &g_GlyphChevronsRight, &g_GlyphDropArrowLeft,
                                                     &g_GlyphChevronsDown};
};
