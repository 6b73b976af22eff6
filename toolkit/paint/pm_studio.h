// The Studio 2005, 2008 and 2010 themes, built on the Office 2003 theme. Their colour maps,
// pictures and drawing overrides belong to the Studio themes' own code.
#pragma once

#include "toolkit/foundation/ext_bitmap_cache.h"
#include "toolkit/paint/pm_office2003.h"

class CExtPaintManagerStudio2005 : public CExtPaintManagerOffice2003 {
  DECLARE_SERIAL(CExtPaintManagerStudio2005)

 public:
  CExtPaintManagerStudio2005();
  ~CExtPaintManagerStudio2005() override;
  int GetThemeKindCode() const override { return ThemeKindStudio2005; }

  // ---- Studio look: scheme colours, colour map and disabled icons ----
  bool GetSchemeColors(COLORREF* base, COLORREF* accent) override;
  void BuildColorIdMap() override;
  COLORREF GetThemeAccentColor() override;
  double GetThemeBlendFactor() override;

  // ---- Docking: markers, captions and dividers ----
  int GetDockMarkerStyleCode() override;
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override;
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                       LPARAM value) override;
  void DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) override;
  void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) override;

 private:
  // The Studio part of the map over the Office 2003 map (themed, not silver).
  void MapStudioColors(COLORREF base, COLORREF accent, int kind);
  // Ids 4000-4002 (the dock-marker captions) and the fixed ids 1021-1030.
  void MapCaptionAndMenuColors(COLORREF base);
};

class CExtPaintManagerStudio2008 : public CExtPaintManagerStudio2005 {
  DECLARE_SERIAL(CExtPaintManagerStudio2008)

 public:
  CExtPaintManagerStudio2008();
  ~CExtPaintManagerStudio2008() override;
  int GetThemeKindCode() const override { return ThemeKindStudio2008; }

  // ---- Popup menus ----
  int GetMenuItemMinHeight() override { return 28; }
  bool IsMenuCombinedWithOwner(CObject* /*object*/) override { return false; }

  // ---- Studio 2008 look: colour map, pictures and menu-item hooks ----
  void BuildColorIdMap() override;
  int GetDockMarkerStyleCode() override;
  BYTE GetDockMarkerAlpha(bool hot, CObject* marker, int value) override;
  bool IsDockMarkerStyle1(int kind) override;
  void TintDockMarkerBitmaps(int kind, CExtBitmap& normal, COLORREF normalKey, CExtBitmap& hot,
                             COLORREF hotKey) override;
  void DrawPopupItemGutterExtra(CDC& dc, MenuItemPaintRequest& request, const RECT& gutter,
                                const RECT& textArea) override;
  bool DrawPopupItemHotBitmap(CDC& dc, MenuItemPaintRequest& request, const RECT& item) override;
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override;

 private:
  friend struct StudioProbe;  // pm_studio_probe.h

  // Hot backgrounds of selected menu items by scheme; the last one takes the highlight colour on
  // the classic scheme. Empty when the resources lack them. Each keeps its premultiplied handle
  // for the repeated alpha drawing of hot items.
  enum : int { HotBlue = 0, HotOlive, HotSilver, HotRoyale, HotVista, HotDefault, HotCount };

  CExtBitmapCache m_bmpMenuItemHot[HotCount];
};

class CExtPaintManagerStudio2010 : public CExtPaintManagerStudio2005 {
  DECLARE_SERIAL(CExtPaintManagerStudio2010)

 public:
  CExtPaintManagerStudio2010();
  ~CExtPaintManagerStudio2010() override;
  int GetThemeKindCode() const override { return ThemeKindStudio2010; }
  BYTE GetDockMarkerAlpha(bool hot, CObject* marker, int value) override;

  // ---- Studio 2010 look: fixed palette, generated pictures, gradients and menu items ----
  void BuildColorIdMap() override;
  void DrawGradientRect(const GradientPaintRequest& request) override;
  bool DrawPopupItemHotBitmap(CDC& dc, MenuItemPaintRequest& request, const RECT& item) override;
  bool IsToolbarGradientBackground(CObject* bar) override;
  void DrawToolbarBackgroundPart(CDC& dc, CObject* bar, int rowEndButton, const RECT& row) override;
  void DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons, bool enabled, bool pushed,
                          bool hover, CObject* button, LPARAM value, bool transparentBackground) override;
  void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) override;
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override;

  // ---- Studio 2010 caption buttons, window faces and backgrounds of windows, bars and dock bars ----
  void DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) override;
  bool DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) override;
  bool DrawWindowFace(CDC& dc, CObject* window, LPARAM value) override;
  void DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override;
  void DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override;

 private:
  friend struct StudioProbe;  // pm_studio_probe.h

  // Indexes of m_clrCaptionButtons by role; the fifth and the tenth colour play none.
  enum : int {
    NcButtonBorder = 0,
    NcButtonHoverFace = 1,
    NcButtonPushedFace = 2,
    NcButtonGlyphDisabled = 3,
    NcButtonGlyphPushed = 5,
    NcButtonGlyphHover = 6,
    NcButtonGlyphActive = 7,
    NcButtonGlyphInactive = 8
  };

  // Chevron skins by index: horizontal bars normal, hot, pressed, then vertical bars.
  enum : int { ChevronNormal = 0, ChevronHot, ChevronPressed, ChevronVertical = 3, ChevronCount = 6 };

  CExtBitmap m_bmpBackgroundTexture;  // 800 x 800, dots on transparency
  COLORREF m_clrWindow[3] = {};
  COLORREF m_clrTextureDots[2] = {};
  COLORREF m_clrDock = 0;
  COLORREF m_clrToolbarGradient[2] = {};
  COLORREF m_clrFramePicture[2] = {};
  CExtBitmap m_bmpFrame;  // 10 x 10
  CExtBitmap m_bmpChevron[ChevronCount];
  COLORREF m_clrChevronSkin[8] = {};
  COLORREF m_clrChevronGlyph[3] = {};
  CExtBitmap m_bmpCaption[2];  // 64 x 13 caption strips: active, inactive
  COLORREF m_clrCaptionStrip[2][5] = {};
  COLORREF m_clrDockingFrame = 0;
  COLORREF m_clrCaptionButtons[10] = {};
  COLORREF m_clrMenuGradient[5] = {};
  CExtBitmap m_bmpButtonFace;  // 48 x 34, the hot background of selected menu items

  void SetFixedColors();
  void BuildPictures();
  // The two gradients of the window colours over the area.
  void FillWindowColors(CDC& dc, const RECT& area);
};
