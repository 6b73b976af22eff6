// The Office 2003 theme (the program's theme) and its variant that ignores visual styles.
// Their colour maps and drawing overrides belong to the Office 2003 family's own code.
#pragma once

#include "toolkit/paint/paint_manager_xp.h"

class CExtPaintManagerOffice2003 : public CExtPaintManagerXP {
  DECLARE_SERIAL(CExtPaintManagerOffice2003)

 public:
  CExtPaintManagerOffice2003();
  ~CExtPaintManagerOffice2003() override;

  int GetThemeKindCode() const override { return ThemeKindOffice2003; }

  // ---- Scheme colours and gradients ----
  // The scheme's base and accent colours (either output may be null); false when there are none.
  virtual bool GetSchemeColors(COLORREF* base, COLORREF* accent);
  // Fills the rectangle with the theme's bar gradient, or from colour 1 to colour 2 when both
  // are given.
  virtual void DrawGradientRect(CDC& dc, const RECT& rc, bool vertical, CObject* source = nullptr, LPARAM value = 0,
                                COLORREF color1 = kColorNone, COLORREF color2 = kColorNone);

  // ---- Office 2003 look: themed state, colour map, menu colours and disabled icons ----
  bool IsThemedDrawingOn() override;
  void BuildColorIdMap() override;
  COLORREF GetThemeAccentColor() override;
  double GetThemeBlendFactor() override;
  COLORREF LookupShadowColor() override;
  bool BuildDisabledIconImage(CExtCmdIcon* icon) override;
  // Colour id of the line along tool bars two pixels in from their far edge; -1 none.
  int m_barEdgeLineColorId = -1;

 private:
  void MapThemedColors(COLORREF base, COLORREF accent);
  void MapSchemeColors(COLORREF base, int kind);
  void MapPlainColors();
};

class CExtPaintManagerOffice2003NoThemes : public CExtPaintManagerOffice2003 {
  DECLARE_SERIAL(CExtPaintManagerOffice2003NoThemes)

 public:
  CExtPaintManagerOffice2003NoThemes();
  ~CExtPaintManagerOffice2003NoThemes() override;

  int GetThemeKindCode() const override { return ThemeKindOffice2003NoThemes; }
  bool IsThemedDrawingOn() override { return false; }

  // ---- Disabled icons of the plain look ----
  COLORREF GetThemeAccentColor() override;
  double GetThemeBlendFactor() override;
};
