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

  // The dots of grippers, resize grips and menu detach strips: a square in the dot colour over
  // one in the highlight colour, one pixel down and right.
  enum : int { DotColorId = 3003, DotHighlightColorId = 3002 };

  // ---- Scheme colours and gradients ----
  // The scheme's base and accent colours (either output may be null); false when there are none.
  virtual bool GetSchemeColors(COLORREF* base, COLORREF* accent);
  // What DrawGradientRect fills; the colour lookups take its source and value.
  struct GradientPaintRequest {
    CDC* m_dc = nullptr;
    RECT m_rc{};
    bool m_vertical = false;
    CObject* m_source = nullptr;
    LPARAM m_lParam = 0;
    COLORREF m_color1 = kColorNone;
    COLORREF m_color2 = kColorNone;
  };
  // Fills the rectangle with the theme's bar gradient, or from colour 1 to colour 2 when both
  // are given.
  virtual void DrawGradientRect(const GradientPaintRequest& request);

  // ---- Office 2003 look: themed state, colour map, menu colours and disabled icons ----
  bool IsThemedDrawingOn() override;
  void BuildColorIdMap() override;
  COLORREF GetThemeAccentColor() override;
  double GetThemeBlendFactor() override;
  COLORREF LookupShadowColor() override;
  bool PrepareDisabledIconImage(CExtCmdIcon* icon) override;

  // ---- Popup menus: check metric, frame, show-all button and detach strip ----
  int GetMenuCheckMetric() override;
  void DrawPopupFrame(CDC& dc, const RECT& window, const RECT& opener, int side, CObject* menu,
                      LPARAM value) override;
  int DrawMenuShowAllButton(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                            LPARAM value) override;
  void DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                           LPARAM value) override;

  // ---- Frame-wide gradient, tool-bar faces, grippers and bar frames ----
  bool WantsInheritedBackground(CObject* object, LPARAM value) override;
  bool DrawDockAreaBackground(bool clientArea, CDC& dc, const RECT& area, const RECT& windowOnScreen,
                              LPARAM value) override;
  bool DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) override;
  void DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override;
  void DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override;
  void DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) override;
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                       LPARAM value) override;
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override;
  void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) override;

 protected:
  // Colour id of the line along tool bars two pixels in from their far edge; -1 none.
  int m_barEdgeLineColorId = -1;

 public:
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
  void DrawToolbarHighColorShade(CDC& dc, CObject* button, LPARAM value) override;
  void DrawFaceRect(HeaderBackgroundPaintRequest& request) override;

  // ---- Edit frames, combo borders, the dotted grip and gradient spin buttons ----
  void DrawControlFrame(CDC& dc, ControlFramePaintRequest& request) override;
  void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& request) override;
  void DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) override;
  void DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat, bool drawBorder,
                        bool pushed, bool hover, bool hotTrack, CObject* source, LPARAM value) override;

  // ---- Dock markers: tint by XP scheme, the scheme's highlight colour ----
  void TintDockMarkerBitmaps(int kind, CExtBitmap& normal, COLORREF normalKey, CExtBitmap& hot,
                             COLORREF hotKey) override;
  void ShadeDockHighlightPixels(DWORD* pixels, int width, int height, bool tabbed, bool tabOnTop, const RECT& body,
                                const RECT& tab, COLORREF color, COLORREF border, int borderWidth) override;
  void RenderDockHighlightLayered(HWND layered, int width, int height, bool tabbed, bool tabOnTop, const RECT& body,
                                  const RECT& tab, COLORREF color, COLORREF border, int borderWidth) override;

 protected:
  // ---- Colour-map pieces the Studio themes share ----
  // A very light base, warmed towards yellow.
  static COLORREF WarmedLight(COLORREF base);
  // ---- Backgrounds the Studio themes share ----
  // Paints the rows of the tool bar a window sits on behind it; false when it sits on none.
  bool DrawToolBarRowsBehind(bool clientArea, CDC& dc, CWnd* window);

  friend struct PaintManagerXPProbe;  // paint_manager_xp_probe.h

 private:
  // The rounded tool-bar face behind the bar's buttons (DrawControlBarBackground's face path).
  void DrawToolBarFace(CDC& dc, const RECT& rc, CWnd* bar, LPARAM value);
  void DrawGripperFace(CDC& dc, const BarCaptionPaintRequest& request, const RECT& window, const RECT& client);
  // The highlight colour of the XP scheme for -1 (face not monochrome, more than 8 bits).
  COLORREF DockHighlightSchemeColor(COLORREF color);
  void MapThemedColors(COLORREF base, COLORREF accent);
  void MapSchemeColors(COLORREF base, int kind);
  void MapSecondSchemeColors(int kind);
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
