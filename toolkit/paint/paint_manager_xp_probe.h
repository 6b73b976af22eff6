// Reads and sets the look switches, glyphs and gradient and edge-line ids of an XP-family theme,
// for checks that draw one theme with another theme's settings.
#pragma once

#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_office2003.h"

struct PaintManagerXPProbe {
  static BYTE LookBits(const CExtPaintManagerXP& pm) { return pm.m_xpLookBits; }
  static void SetLookBits(CExtPaintManagerXP& pm, BYTE bits) { pm.m_xpLookBits = bits; }
  static bool HoverShadowOn(const CExtPaintManagerXP& pm) { return pm.IsHoverShadowOn(); }
  static bool VerticalChevronSwapped(const CExtPaintManagerXP& pm) { return pm.IsVerticalChevronSwapped(); }
  static const CExtPaintManager::Glyph* const* ChevronGlyphs(const CExtPaintManagerXP& pm) {
    return pm.m_chevronGlyphs;
  }
  static int* GutterGradientIds(CExtPaintManagerXP& pm) { return pm.m_gutterGradientIds; }
  static int* HighlightGradientIds(CExtPaintManagerXP& pm) { return pm.m_highlightGradientIds; }
  static COLORREF* DropDownArrowColors(CExtPaintManagerXP& pm) { return pm.m_clrDropDownArrow; }
  static int& BarEdgeLineColorId(CExtPaintManagerOffice2003& pm) { return pm.m_barEdgeLineColorId; }
};
