// The Office 2007 and 2010 skins: themes drawn from skin pictures, built on the Office 2003
// theme. The two _Impl classes carry what every skin shares and are never created themselves.
// Skin pictures, metrics and colours, and the drawing that uses them, belong to the skins' own
// code; every skin falls back to its base theme's look while the face is monochrome.
#pragma once

#include "toolkit/paint/pm_office2003.h"

class CExtPaintManagerOffice2007_Impl : public CExtPaintManagerOffice2003 {
  DECLARE_DYNAMIC(CExtPaintManagerOffice2007_Impl)

 public:
  CExtPaintManagerOffice2007_Impl();
  ~CExtPaintManagerOffice2007_Impl() override;

  bool IsThemedDrawingOn() override;
  // Buttons and scroll bars fade between states, spin buttons a little faster.
  const CExtAnimationParameters* LookupAnimationParameters(int kind, CObject* object, CExtAnimationClient* client,
                                                           LPARAM value) override;
  COLORREF GetThemeAccentColor() override;
  double GetThemeBlendFactor() override;
  bool GetSchemeColors(COLORREF* base, COLORREF* accent) override;

  // ---- Popup menus ----
  bool IsMenuCombinedWithOwner(CObject* object) override;
  // Hover fades between states in these themes.
  bool IsAnimatedHover(CObject* /*object*/) override { return true; }

  // ---- Skin data: colour map, shadow, scroll-bar skins and frame skinning ----
  void BuildColorIdMap() override;
  COLORREF LookupShadowColor() override { return kColorNone; }
  SCROLLBARSKINDATA* GetScrollBarSkinData(bool horizontal, CObject* bar, int lookupArg, bool primary) override;
  bool MeasureSkinnedScrollBar(int* horzBarHeight, int* vertBarWidth, int* horzButtonWidth, int* vertButtonHeight,
                               int* horzThumbMin, int* vertThumbMin, CObject* bar, int value) override;
  bool FrameSkinIsOn(CWnd* window, LPARAM value) override;
  HRGN FrameSkinGetRegion(const RECT* windowRect, CWnd* window, LPARAM value) override;
  int FrameSkinGetCaptionHeight(bool active, CWnd* window, LPARAM value) override;
  int FrameSkinGetBorderRects(RECT* borders, RECT* insets, CWnd* window, LPARAM value) override;
  void FrameSkinDraw(CDC* dc, CExtCmdIcon* icon, LPCWSTR caption, UINT format, const RECT* windowRect,
                     LPARAM ignored1, const RECT* iconRect, const RECT* textRect, const RECT* helpRect,
                     const RECT* minimizeRect, const RECT* maximizeRect, const RECT* closeRect, bool active,
                     LPARAM ignored2, bool maximized, int helpState, int minimizeState, int maximizeState,
                     int closeState, CWnd* window, LPARAM value) override;
  RECT FrameSkinGetElementRect(UINT hitTest, bool screen, bool sizableX, bool sizableY, CExtCmdIcon* icon,
                               CWnd* window, const MINMAXINFO* minMax, LPARAM value) override;
  void FrameSkinLayoutCaption(CExtCmdIcon* icon, bool flag1, bool flag2, RECT* iconRect, RECT* textRect,
                              RECT* helpRect, RECT* minimizeRect, RECT* maximizeRect, RECT* closeRect, CWnd* window,
                              const MINMAXINFO* minMax, LPARAM value) override;

  // ---- Skin rows of menus, grips, group frames and drop buttons (pm_skins_rows.cpp) ----
  int DrawMenuCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, CObject* menu, LPARAM value) override;
  int DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc, CObject* menu,
                                LPARAM value) override;
  bool DrawMenuTipBackground(CDC& dc, const RECT& rc, CObject* tip, LPARAM value) override;
  COLORREF LookupMenuTipTextColor(CObject* tip, LPARAM value) override;
  void DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) override;
  bool DrawGroupFrame(CDC& dc, const RECT& rc, COLORREF color, CObject* source, LPARAM value) override;
  int MeasureDropButtonWidth(CObject* source, LPARAM value) override;
  int MeasureDropButtonWidthAlt(CObject* source, LPARAM value) override;
  // Caption buttons of bars: the XP look with the glyph in the skin colour of its state.
  void DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) override;

  // ---- Skin rows of check and radio marks, edit and combo frames, text fields, spins, slider
  // thumbs and progress bars (pm_skin_rows_controls.cpp) ----
  void MeasureCheckBoxMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& request) override;
  void MeasureRadioMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& request) override;
  void DrawCheckBoxMark(CDC& dc, CheckRadioPaintRequest& request) override;
  void DrawRadioMark(CDC& dc, CheckRadioPaintRequest& request) override;
  void DrawControlFrame(CDC& dc, ControlFramePaintRequest& request) override;
  void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& request) override;
  void DrawTextFieldBox(CDC& dc, TextFieldPaintRequest& request) override;
  void DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat, bool drawBorder,
                        bool pushed, bool hover, bool hotTrack, CObject* source, LPARAM value) override;
  bool DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool ticksTopLeft, bool ticksBoth, bool enabled,
                      bool pushed, bool focused, bool hover, CObject* source, LPARAM value) override;
  bool DrawProgressIndicator(CDC& dc, ProgressPaintRequest& request) override;
  // Combo-button strip cells and the frame colours of the same state index.
  enum : int { ComboStateNormal, ComboStateHover, ComboStateDropped, ComboStateDisabled, ComboStateCount };

  // ---- Skin row of push-like faces (pm_skin_rows_buttons.cpp) ----
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override;
  // Command-button pictures: the plain face, the main part of a split button and its drop-down
  // part, each a strip of state cells (CommandCell...) of the matching metric's height.
  enum : int { CommandPlain, CommandSplit, CommandDropDown };
  enum : int {
    CommandCellNormal,
    CommandCellHover,
    CommandCellPressed,
    CommandCellDefault,
    CommandCellDisabled,
    CommandCellInactiveHalf,
    CommandCellCount
  };

  // ---- Skin rows of popup-menu borders, backgrounds and resize strips, header backgrounds and
  // docking frames (pm_skin_rows_menus.cpp) ----
  void MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM value) override;
  void DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) override;
  void MeasureMenuResizeStrip(int* stripHeight, int* gripWidth, CObject* menu, LPARAM value) override;
  void DrawMenuResizeStrip(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) override;
  void DrawFaceRect(HeaderBackgroundPaintRequest& request) override;
  // Resizable bars and mini frames: the XP frame with rings in the skin's docking-frame colour.
  void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) override;
  // Menu edge strips (m_bmpMenuEdge): the resize strip and its corner grip, the strip of menus
  // resized only vertically and its centred grip.
  enum : int { MenuEdgeStrip, MenuEdgeCornerGrip, MenuEdgeVerticalStrip, MenuEdgeVerticalGrip };
  // m_clrFaceRect: [0] bottom and [1] top of header backgrounds. The other nine slots have no
  // drawing that reads them: every skin leaves them -1 and the header background ignores them.
  enum : int { FaceRectHeaderBottom, FaceRectHeaderTop, FaceRectCount = 11 };

  // ---- Skin rows of bar captions, dividers, window faces, dock areas, dock markers and the
  // corners of non-client frame regions (pm_skin_rows_bars.cpp) ----
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override;
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                       LPARAM value) override;
  bool DrawWindowFace(CDC& dc, CObject* window, LPARAM value) override;
  bool DrawDockAreaBackground(bool clientArea, CDC& dc, const RECT& area, const RECT& windowOnScreen,
                              LPARAM value) override;
  int GetDockMarkerStyleCode() override { return IsMonochromeFace() ? 0 : 1; }
  void ClipNcFrameRegion(HRGN region, const RECT& windowRect, bool flag, int inset, LPARAM value1,
                         LPARAM value2) override;

  // ---- Skin rows of popup-menu items (pm_skin_rows_menu_items.cpp) ----
  void DrawPopupItem(CDC& dc, MenuItemPaintRequest& request) override;
  void DrawPopupItemGutterExtra(CDC& dc, MenuItemPaintRequest& request, const RECT& gutter,
                                const RECT& textArea) override;
  bool DrawPopupItemSkinnedHighlight(CDC& dc, MenuItemPaintRequest& request, const RECT& item) override;
  bool DrawPopupItemCheckSkinned(CDC& dc, MenuItemPaintRequest& request, const RECT& rc, int mode) override;
  // Popup highlight pictures (m_bmpPopupHighlight): a left and a right piece for items without
  // the style bit, the same for items with it, and the sub-menu arrow. The pieces hold three
  // state rows of the pair's height; margins by piece in the same order.
  enum : int { HighlightLeft, HighlightRight, HighlightStyledLeft, HighlightStyledRight, HighlightArrow };

  // ---- Skin rows of status bars: message and indicator areas, separators, pane texts
  // (pm_status_bar_skin.cpp) ----
  bool IsStatusBarSkinned(CObject* bar, LPARAM value) override;
  bool DrawStatusBarBackground(CDC* dc, const RECT* rc, CObject* bar, LPARAM value) override;
  bool DrawStatusBarPaneText(CDC* dc, int pane, const RECT* rc, UINT paneStyle, HICON icon, LPCWSTR text, UINT format,
                             COLORREF color, CObject* bar, LPARAM value) override;
  bool DrawStatusBarSeparator(CDC* dc, int pane, const RECT* previous, const RECT* current, CObject* bar,
                              LPARAM value) override;

  // Scroll-bar skin records: the zoom sliders by position, then the ordinary bars.
  enum : int {
    ScrollSkinZoomTop,
    ScrollSkinZoomBottom,
    ScrollSkinZoomLeft,
    ScrollSkinZoomRight,
    ScrollSkinPrimaryH,
    ScrollSkinPrimaryV,
    ScrollSkinAlternateH,
    ScrollSkinAlternateV,
    ScrollSkinCount,
  };
  // Frame-skin glyph strips and state rows.
  enum : int { FrameGlyphHelp, FrameGlyphClose, FrameGlyphMaximize, FrameGlyphRestore, FrameGlyphMinimize };
  enum : int { FrameRowDisabled, FrameRowActive, FrameRowInactive, FrameRowHover, FrameRowPressed };

 protected:
  // Stores the data set's colours, margins and metrics and loads its pictures.
  void LoadSkinSet(int set);
  friend struct SkinsProbe;  // pm_skins_probe.h

 private:
  // ---- The skin's loaded data, read by its drawing code ----
  int m_nSkinSet = -1;
  bool m_bSkinStyle = false;  // the style of 2007 R1 and the 2010 skins
  bool m_bSkin2010 = false;
  COLORREF m_skinSchemeBase = RGB(0, 0, 0);
  COLORREF m_skinSchemeAccent = RGB(255, 255, 255);
  // The tint and opacity change of disabled command icons.
  COLORREF m_skinAccentColor = kColorNone;
  double m_skinBlendFactor = -0.5;
  // Frame skin: [0] active, [1] inactive.
  CExtBitmap m_bmpFrame[2];
  RECT m_rcFrameMargins[2] = {};
  int m_nFrameCaptionHeight[2] = {0, 0};
  COLORREF m_clrFrameKey[2] = {RGB(1, 1, 1), RGB(255, 0, 255)};
  COLORREF m_clrFrameCaptionText[2] = {kColorNone, kColorNone};
  CExtBitmap m_bmpFrameButtonHover, m_bmpFrameButtonPressed;
  CExtBitmap m_bmpFrameCloseHover, m_bmpFrameClosePressed;
  RECT m_rcFrameButtonMargins{3, 3, 3, 3};
  SIZE m_sizeFrameGlyphCell{17, 16};
  CExtBitmap m_bmpFrameGlyphs[5];
  int m_nFrameGlyphRows[5] = {3, 0, 4, 1, 2};
  RECT m_rcStatusMargins{0, 0, 0, 0};
  CExtBitmap m_bmpStatusMessageArea, m_bmpStatusIndicatorArea, m_bmpStatusSeparator;
  COLORREF m_clrStatusTextDisabled = RGB(128, 128, 128);
  COLORREF m_clrStatusText = RGB(0, 0, 0);
  COLORREF m_clrDockingFrame = RGB(0, 0, 0);
  COLORREF m_clrBarCaptionFill = kColorNone;
  COLORREF m_clrBarCaptionText[3] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
  COLORREF m_clrBarNcButton[8] = {RGB(160, 160, 160), RGB(160, 160, 160), 0, 0, 0, 0, 0, 0};
  COLORREF m_clrWindowFace[4] = {kColorNone, kColorNone, kColorNone, kColorNone};
  CExtBitmap m_bmpWindowFace;
  bool m_bWindowFaceDark = false;  // the Obsidian skin
  // Margins of the window face picture, drawn as a nine-grid over the face.
  RECT m_rcWindowFaceMargins{3, 3, 3, 3};
  CExtBitmap m_bmpCheckBoxMarks, m_bmpRadioMarks;
  COLORREF m_clrGutterEdge[2] = {kColorNone, kColorNone};
  CExtBitmap m_bmpPopupHighlight[5];
  int m_nPopupHighlightRowHeight[2] = {22, 40};
  RECT m_rcPopupHighlightMargins[4] = {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}};
  // Skinned highlights in every menu, not only ribbon-style ones.
  bool m_bPopupHighlightEverywhere = false;
  // The hot row of the highlight pictures: 2 in the 2007 R1 skin, 1 in the others.
  int m_nPopupHighlightHotRow = 1;
  CExtBitmap m_bmpPopupCheckColumn, m_bmpPopupIconBox;
  SIZE m_sizePopupCheckCell{16, 16}, m_sizePopupIconCell{20, 20};
  RECT m_rcSystemMarkMargins[4] = {{3, 2, 3, 2}, {1, 2, 3, 2}, {3, 2, 3, 2}, {1, 2, 3, 2}};
  int m_nComboMetrics[2] = {15, 19};
  RECT m_rcComboMargins{3, 3, 3, 3};
  CExtBitmap m_bmpComboButton;
  COLORREF m_clrComboBorder[ComboStateCount] = {kColorNone, kColorNone, kColorNone, kColorNone};
  COLORREF m_clrControlFrame = kColorNone, m_clrControl2011 = kColorNone, m_clrControl2012 = kColorNone;
  SCROLLBARSKINDATA m_scrollSkins[ScrollSkinCount];
  COLORREF m_clrFaceRect[FaceRectCount] = {kColorNone, kColorNone, kColorNone, kColorNone,
                                           kColorNone, kColorNone, kColorNone, kColorNone,
                                           kColorNone, kColorNone, kColorNone};
  int m_nCommandButtonMetrics[6] = {22, 22, 22, 22, 22, 9};
  RECT m_rcCommandButtonMargins[4] = {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}};
  CExtBitmap m_bmpCommandButton[3];
  CExtBitmap m_bmpCommandButtonPrepared[3];
  // The caption colour an idle button of a dark skin takes when it has none of its own; -1 for
  // the other skins.
  COLORREF m_clrDarkFaceCaption = kColorNone;
  COLORREF m_clrPopupItemText = kColorNone;
  CExtBitmap m_bmpPopupBackground, m_bmpPopupFrame;
  RECT m_rcPopupBorder{};
  // Borders of ribbon-style menus other than the file menu (m_rcPopupBorder): the background
  // picture's margins.
  RECT m_rcPopupBorderNormal{3, 3, 3, 3};
  CExtBitmap m_bmpMenuEdge[4];
  RECT m_rcMenuEdgeMargins{3, 3, 3, 3};
  CExtBitmap m_bmpMenuCaption;
  COLORREF m_clrMenuCaptionText = kColorNone;
  RECT m_rcMenuCaptionMargins{0, 2, 0, 2};
  CExtBitmap m_bmpMenuTip;
  COLORREF m_clrMenuTip[2] = {RGB(255, 255, 255), RGB(204, 219, 240)};
  COLORREF m_clrMenuTipText = RGB(64, 64, 64);
  RECT m_rcMenuTipMargins{1, 1, 1, 1};  // the tip picture's frame; the gradient fills inside it
  // Frames of windows shaped by the skin's pictures (menu tips) lose their corner pixels; on
  // while the menu-tip picture is loaded.
  bool m_bRoundNcFrameCorners = false;
  CExtBitmap m_bmpResizeGrip;
  // Progress pictures: m_bmpProgress[0] holds the frame cell over the background cell,
  // m_bmpProgress[1] the bar; all three nine-grid with these margins. The frame's insets shrink
  // the bar inside it; the filled part reaches the bar inset further than its share.
  CExtBitmap m_bmpProgress[2];
  RECT m_rcProgressMargins{3, 3, 3, 3};
  RECT m_rcProgressFrameInsets{2, 2, 2, 2};
  int m_nProgressBarInset = 1;

  void LoadScrollBarSkins(int set);
  void LoadStatusBarSkin(int set);
  void LoadFrameSkin(int set);
  // Maximized top-level window while desktop composition is off: the frame's borders go.
  bool FrameSkinRaised(CWnd* window) const;
  // The skin's dock-area picture: the client centre of the active frame picture, only in the
  // skins with the style flag; false (an empty rectangle) when there is none.
  bool DockAreaPictureCell(RECT& cell) const;
};

class CExtPaintManagerOffice2007_R1 : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R1)

 public:
  CExtPaintManagerOffice2007_R1();
  ~CExtPaintManagerOffice2007_R1() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R1; }
};

class CExtPaintManagerOffice2007_R2_LunaBlue : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue)

 public:
  CExtPaintManagerOffice2007_R2_LunaBlue();
  ~CExtPaintManagerOffice2007_R2_LunaBlue() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R2LunaBlue; }
};

class CExtPaintManagerOffice2007_R2_Obsidian : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian)

 public:
  CExtPaintManagerOffice2007_R2_Obsidian();
  ~CExtPaintManagerOffice2007_R2_Obsidian() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R2Obsidian; }
  COLORREF LookupControlTextColor(CDC& dc, bool enabled, bool focused, bool hover, bool pressed, CObject* source,
                                  LPARAM value) override;
};

class CExtPaintManagerOffice2007_R2_Silver : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Silver)

 public:
  CExtPaintManagerOffice2007_R2_Silver();
  ~CExtPaintManagerOffice2007_R2_Silver() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R2Silver; }
};

class CExtPaintManagerOffice2007_R3_LunaBlue : public CExtPaintManagerOffice2007_R2_LunaBlue {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue)

 public:
  CExtPaintManagerOffice2007_R3_LunaBlue();
  ~CExtPaintManagerOffice2007_R3_LunaBlue() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R3LunaBlue; }
};

class CExtPaintManagerOffice2007_R3_Obsidian : public CExtPaintManagerOffice2007_R2_Obsidian {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian)

 public:
  CExtPaintManagerOffice2007_R3_Obsidian();
  ~CExtPaintManagerOffice2007_R3_Obsidian() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R3Obsidian; }
};

class CExtPaintManagerOffice2007_R3_Silver : public CExtPaintManagerOffice2007_R2_Silver {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Silver)

 public:
  CExtPaintManagerOffice2007_R3_Silver();
  ~CExtPaintManagerOffice2007_R3_Silver() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R3Silver; }
};

// The plain-named Office 2007 skins are their R3 bases under another name.
class CExtPaintManagerOffice2007_Blue : public CExtPaintManagerOffice2007_R3_LunaBlue {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_Blue)

 public:
  CExtPaintManagerOffice2007_Blue();
  ~CExtPaintManagerOffice2007_Blue() override;
};

class CExtPaintManagerOffice2007_Black : public CExtPaintManagerOffice2007_R3_Obsidian {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_Black)

 public:
  CExtPaintManagerOffice2007_Black();
  ~CExtPaintManagerOffice2007_Black() override;
};

class CExtPaintManagerOffice2007_Silver : public CExtPaintManagerOffice2007_R3_Silver {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_Silver)

 public:
  CExtPaintManagerOffice2007_Silver();
  ~CExtPaintManagerOffice2007_Silver() override;
};

class CExtPaintManagerOffice2010_Impl : public CExtPaintManagerOffice2007_Impl {
  DECLARE_DYNAMIC(CExtPaintManagerOffice2010_Impl)

 public:
  CExtPaintManagerOffice2010_Impl();
  ~CExtPaintManagerOffice2010_Impl() override;
};

class CExtPaintManagerOffice2010_R1 : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R1)

 public:
  CExtPaintManagerOffice2010_R1();
  ~CExtPaintManagerOffice2010_R1() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R1; }
};

class CExtPaintManagerOffice2010_R2_Blue : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Blue)

 public:
  CExtPaintManagerOffice2010_R2_Blue();
  ~CExtPaintManagerOffice2010_R2_Blue() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R2Blue; }
};

class CExtPaintManagerOffice2010_R2_Silver : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Silver)

 public:
  CExtPaintManagerOffice2010_R2_Silver();
  ~CExtPaintManagerOffice2010_R2_Silver() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R2Silver; }
};

class CExtPaintManagerOffice2010_R2_Black : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Black)

 public:
  CExtPaintManagerOffice2010_R2_Black();
  ~CExtPaintManagerOffice2010_R2_Black() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R2Black; }
  COLORREF LookupControlTextColor(CDC& dc, bool enabled, bool focused, bool hover, bool pressed, CObject* source,
                                  LPARAM value) override;
};
