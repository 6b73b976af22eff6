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
  virtual bool GetSchemeColors(COLORREF* /*base*/, COLORREF* /*accent*/) { return false; }
  // Fills the rectangle with the theme's bar gradient, or from colour 1 to colour 2 when both
  // are given.
  virtual void DrawGradientRect(CDC& /*dc*/, const RECT& /*rc*/, bool /*vertical*/, CObject* /*source*/ = nullptr,
                                LPARAM /*value*/ = 0, COLORREF /*color1*/ = kColorNone,
                                COLORREF /*color2*/ = kColorNone) {}

  // ---- Tool-bar rows, the rounded chevron, the open-button shade and the header face ----
  void AdjustBarClientRect(CObject* bar, RECT& client) override;
  int MeasureToolbarLayoutGap(CObject* bar) override;
  bool IsToolbarGradientBackground(CObject* bar) override;
  void DrawToolbarBackgroundPart(CDC& dc, CObject* bar, int rowEndButton, const RECT& row) override;
  bool IsChevronFlat() override;
  void DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons, bool enabled, bool pushed,
                          bool hover, CObject* button, LPARAM value, bool transparentBackground) override;
  SIZE MeasureToolbarRowOffset(bool horizontal) override;
  SIZE MeasureToolbarRoundCorner() override;
  void DrawToolbarHighColorShade(CDC& dc, CObject* button, LPARAM value = 0) override;
  void DrawFaceRect(HeaderBackgroundPaintRequest& request) override;
};

class CExtPaintManagerOffice2003NoThemes : public CExtPaintManagerOffice2003 {
  DECLARE_SERIAL(CExtPaintManagerOffice2003NoThemes)

 public:
  CExtPaintManagerOffice2003NoThemes();
  ~CExtPaintManagerOffice2003NoThemes() override;

  int GetThemeKindCode() const override { return ThemeKindOffice2003NoThemes; }
  bool IsThemedDrawingOn() override { return false; }
};
