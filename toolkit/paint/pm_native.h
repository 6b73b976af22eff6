// The native theme: the toolkit drawn with the system's visual styles. Its colour map and
// drawing overrides belong to the native theme's own code.
#pragma once

#include "toolkit/paint/paint_manager.h"

class CExtPaintManagerNativeXP : public CExtPaintManager {
  DECLARE_SERIAL(CExtPaintManagerNativeXP)

 public:
  CExtPaintManagerNativeXP();
  ~CExtPaintManagerNativeXP() override;

  int GetThemeKindCode() const override { return ThemeKindNativeXP; }
  bool IsThemedDrawingOn() override;
  bool AllowsControlStyles() override { return StylesActive(); }
  // Buttons and spin buttons fade between states while desktop composition is on.
  const CExtAnimationParameters* LookupAnimationParameters(int kind, CObject* object, CExtAnimationClient* client,
                                                           LPARAM value) override;

  // ---- Popup-menu pieces drawn with the visual style of the window (true: drawn) ----
  virtual bool DrawPopupItemVisualStyle(HWND themed, CDC& dc, MenuItemPaintRequest& request);
  // SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE and SC_RESTORE have a part of their own; any other
  // command answers false (the caller draws the plain mark). `pushed` and `color` are not read.
  virtual bool DrawMenuSystemCommandMarkVisualStyle(HWND themed, CDC& dc, UINT command, const RECT& rc, bool hover,
                                                    bool pushed, bool enabled, COLORREF color);
  virtual bool DrawPopupItemIconVisualStyle(HWND themed, CDC& dc, MenuItemPaintRequest& request);
  virtual bool DrawPopupSeparatorVisualStyle(HWND themed, CDC& dc, const RECT& row, int iconAreaWidth,
                                             bool rarelyUsed, bool noGutterBackground, CObject* source,
                                             LPARAM value);

  // ---- Popup-menu items: visual styles, else the system-colour look ----
  void DrawPopupItem(CDC& dc, MenuItemPaintRequest& request) override;
  void DrawPopupItemIconColumn(CDC& dc, MenuItemPaintRequest& request) override;
  void DrawPopupSeparator(CDC& dc, const RECT& row, int iconAreaWidth, bool rarelyUsed, bool noGutterBackground,
                          CObject* source, LPARAM value) override;
  // The classic text field in system colours, framed as an edit by the visual style.
  void DrawPopupItemInplaceEdit(CDC& dc, MenuItemPaintRequest& request) override;

  // ---- Popup-menu frame pieces, floating frames, caption buttons, chevrons and dividers ----
  void MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM value) override;
  void DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) override;
  int DrawMenuShowAllButton(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                            LPARAM value) override;
  void DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                           LPARAM value) override;
  bool FloatFrameGetNcMetrics(int& borderX, int& borderY, int& captionHeight, CWnd* frame, CObject* bar,
                              LPARAM value) override;
  bool MeasureBarNcButtonRect(RECT& button, const RECT& captionArea, CObject* ncButton, CObject* previous,
                              CObject* object, LPARAM value) override;
  bool MeasureChevronButton(SIZE& size, SIZE defaultSize, CDC* dc, bool horizontal, CObject* button,
                            LPARAM value) override;
  void DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons, bool enabled, bool pushed,
                          bool hover, CObject* button, LPARAM value, bool transparentBackground) override;
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                       LPARAM value) override;
  void DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) override;
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override;
  void DrawHeaderItem(HeaderItemPaintRequest request) override;
  void DrawFaceRect(HeaderBackgroundPaintRequest& request) override;
  bool WantsInheritedBackground(CObject* object, LPARAM value) override;
  void DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override;
  void DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) override;
  void DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) override;

  // ---- Window backgrounds and docking frames: the rebar band of docked fixed bars ----
  bool DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) override;
  void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) override;

  // ---- Colour map: menu and caption colours of the visual style's scheme ----
  void BuildColorIdMap() override;

  // ---- Menu face colour and pressed shift, by whether controls draw with visual styles ----
  COLORREF LookupMenuFaceColor(CObject* menu, LPARAM value) override;
  // The rebar band behind a docked bar leaves room for the same frame as the classic bars.
  void AdjustBarClientRect(CObject* bar, RECT& client) override { CExtPaintManager::AdjustBarClientRect(bar, client); }
  void MeasurePressedShift(SIZE& shift) override;

  // ---- Control elements drawn with the visual style (the base look while it is off) ----
  void DrawControlFrame(CDC& dc, ControlFramePaintRequest& request) override;
  void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& request) override;
  int MeasureDropButtonWidth(CObject* source, LPARAM value) override;
  // The twin gives the same width: the visual style's thumb while it is on.
  int MeasureDropButtonWidthAlt(CObject* source, LPARAM value) override {
    return MeasureDropButtonWidth(source, value);
  }
  void GetControlInsets(RECT& insets, CObject* source, LPARAM value) override;
  void DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) override;
  void MeasureUpDownInsets(RECT& insets, bool alignRight, bool alignLeft, bool buddyHasScrollBars) override;
  void DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat, bool drawBorder,
                        bool pushed, bool hover, bool hotTrack, CObject* source, LPARAM value) override;
  bool DrawSliderTrack(CDC& dc, const RECT& channel, bool horizontal, bool flag, CObject* source,
                       LPARAM value) override;
  bool DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool ticksTopLeft, bool ticksBoth, bool enabled,
                      bool pushed, bool focused, bool hover, CObject* source, LPARAM value) override;
  bool DrawProgressIndicator(CDC& dc, ProgressPaintRequest& request) override;
  // The face with the visual style of the button's kind; the content as every theme draws it.
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override;
  void DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& request) override;
  void DrawCommandButtonIcon(CDC& dc, const RECT& content, RECT& caption, RECT& focus,
                             PushButtonPaintRequest& request) override;

  // ---- Menu tips: the system's tip colours and the tip's default font, as in the classic look ----
  bool DrawMenuTipBackground(CDC& dc, const RECT& rc, CObject* tip, LPARAM value) override {
    return CExtPaintManager::DrawMenuTipBackground(dc, rc, tip, value);
  }
  CFont* GetMenuTipFont(CObject* tip, LPARAM value) override { return CExtPaintManager::GetMenuTipFont(tip, value); }
  COLORREF LookupMenuTipTextColor(CObject* tip, LPARAM value) override {
    return CExtPaintManager::LookupMenuTipTextColor(tip, value);
  }

  // ---- Status bars: the visual style's "STATUS" parts (pm_status_bar.cpp) ----
  bool DrawStatusBarBackground(CDC* dc, const RECT* rc, CObject* bar, LPARAM value) override;
  bool DrawStatusBarPane(CDC* dc, int pane, const RECT* rc, CObject* bar, LPARAM value) override;
  bool DrawStatusBarSeparator(CDC* dc, int pane, const RECT* previous, const RECT* current, CObject* bar,
                              LPARAM value) override;

 private:
  // Whether a drawing operation takes its visual-style path: themed drawing on and the common
  // controls drawing with visual styles (version 6 and up).
  bool StylesActive();
};
