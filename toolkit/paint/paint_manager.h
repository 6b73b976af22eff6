// The base paint manager: the fonts, colours, brushes and palette every theme shares, the
// colour lookup by colour id, DPI scaling, the reload on system changes, and the drawing
// operations of the plain classic look. Themes derive from it and override its virtual
// operations; every toolkit window reaches the current one through g_PaintManagerHolder.
#pragma once

#include <utility>

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/animation_parameters.h"
#include "toolkit/paint/color_math.h"
#include "toolkit/paint/pm_facts.h"
#include "toolkit/paint/pm_kinds.h"

// "No colour": the theme or the caller supplies it.
constexpr COLORREF kColorNone = static_cast<COLORREF>(-1);

class CExtAnimationClient;
class CExtCmdIcon;
class CObArray;

class CExtPaintManager : public CObject {
  DECLARE_SERIAL(CExtPaintManager)

 public:
  class CExtPaintManagerAutoPtr;  // the global holder (pm_holder.h)
  struct PAINTSCROLLBARDATA;      // scroll-bar paint record (pm_scrollbar.h)
  struct SCROLLBARSKINDATA;       // bitmap skin of scroll bars (the skinned themes)
  // Paint-request records, each defined with the drawing it serves.
  struct NcButtonPaintRequest;  // caption buttons (pm_nc_button.h)
  struct PushButtonPaintRequest;
  struct CheckRadioPaintRequest;
  struct ControlFramePaintRequest;
  struct ComboFramePaintRequest;
  struct TextFieldPaintRequest;
  struct ProgressPaintRequest;
  struct MenuItemPaintRequest;
  struct BarCaptionPaintRequest;
  struct DockingFramePaintRequest;
  struct DockSurfacePaintRequest;
  struct HeaderBackgroundPaintRequest;
  struct HeaderItemPaintRequest;
  // Dock-marker objects (pm_dock_marker.h).
  class DockMarkerBase;
  class DockMarkerBeta2;
  class DockMarker2008XP;
  class DockMarker2008Vista;
  class DockMarker2010;

  // ---- Inherited backgrounds (pm_bar_paint.h) ----
  struct InheritedBackgroundRequest;
  // The registered message "CExtPaintManager::g_nMsgPaintInheritedBackground".
  static const UINT g_nMsgPaintInheritedBackground;

  // Rectangles of one monitor in screen coordinates.
  struct MonitorRects {
    RECT m_rcMonitor{};
    RECT m_rcWorkArea{};
    bool m_bPrimary : 1 = false;  // flag bit 0: the primary monitor
  };

  // Indexes of the twelve mixed-colour brushes (see BuildHelperBrushes).
  enum : int { HelperBrushCount = 12 };

  CExtPaintManager();
  ~CExtPaintManager() override;

  // Operations that only some themes draw answer neutrally in the base: they draw nothing and
  // answer false, 0, an empty rectangle or size, null, or -1 where the callers read -1 as
  // "use your own default"; the themes that draw them override. Each group names what it draws.

  // ---- Run-time identity, archiving, DPI, theme facts ----
  void Serialize(CArchive& /*ar*/) override {}
  // Axis 0 horizontal, 1 vertical, 2 other metrics.
  virtual bool IsDpiScalingOn(int axis) const;
  virtual int ScaleByDpi(int value, int axis) const;
  virtual int GetThemeKindCode() const { return ThemeKindBase; }
  virtual int GetMenuSeparatorHeight() const { return 6; }
  virtual bool IsThemedDrawingOn() { return false; }
  // Whether check and radio marks, group boxes and scroll bars may take their visual-style path
  // while the common controls draw with visual styles (the native theme also asks for its own
  // themed drawing).
  virtual bool AllowsControlStyles() { return true; }
  // 0 classic, 1 blue, 2 olive, 3 silver, 4 royale, 5 themed NT 6, 6 with composition.
  virtual int GetSystemThemeKind();
  virtual bool IsMonochromeFace() const;
  virtual void SerializeSynchronizedState(CArchive& /*ar*/) {}
  // Steps and step time of an animation of that kind for that object; one of the shared presets
  // (the base animates nothing).
  virtual const CExtAnimationParameters* LookupAnimationParameters(int /*kind*/, CObject* /*object*/,
                                                                   CExtAnimationClient* /*client*/, LPARAM /*value*/) {
    return &g_AnimationParametersNone;
  }
  virtual void ReleasePaintCacheFor(CObject* /*object*/, LPARAM /*value*/) {}

  // ---- Skinned frame non-client area (off in the base) ----
  virtual bool FrameSkinIsOn(CWnd* /*window*/, LPARAM /*value*/) { return false; }
  virtual HRGN FrameSkinGetRegion(const RECT* /*windowRect*/, CWnd* /*window*/, LPARAM /*value*/) { return nullptr; }
  virtual int FrameSkinGetCaptionHeight(bool /*active*/, CWnd* /*window*/, LPARAM /*value*/) { return 0; }
  virtual int FrameSkinGetBorderRects(RECT* borders, RECT* insets, CWnd* window, LPARAM value);
  virtual void FrameSkinDraw(CDC* /*dc*/, CExtCmdIcon* /*icon*/, LPCWSTR /*caption*/, UINT /*format*/,
                             const RECT* /*windowRect*/, LPARAM /*ignored1*/, const RECT* /*iconRect*/,
                             const RECT* /*textRect*/, const RECT* /*helpRect*/, const RECT* /*minimizeRect*/,
                             const RECT* /*maximizeRect*/, const RECT* /*closeRect*/, bool /*active*/,
                             LPARAM /*ignored2*/, bool /*maximized*/, int /*helpState*/, int /*minimizeState*/,
                             int /*maximizeState*/, int /*closeState*/, CWnd* /*window*/, LPARAM /*value*/) {}
  virtual RECT FrameSkinGetElementRect(UINT /*hitTest*/, bool /*screen*/, bool /*sizableX*/, bool /*sizableY*/,
                                       CExtCmdIcon* /*icon*/, CWnd* /*window*/, const MINMAXINFO* /*minMax*/,
                                       LPARAM /*value*/) {
    return RECT{};
  }
  virtual void FrameSkinLayoutCaption(CExtCmdIcon* icon, bool flag1, bool flag2, RECT* iconRect, RECT* textRect,
                                      RECT* helpRect, RECT* minimizeRect, RECT* maximizeRect, RECT* closeRect,
                                      CWnd* window, const MINMAXINFO* minMax, LPARAM value);

  // ---- Floating mini-frame and control-bar non-client metrics ----
  // Border width, border height and caption height of a floating mini frame.
  virtual bool FloatFrameGetNcMetrics(int& borderX, int& borderY, int& captionHeight, CWnd* frame, CObject* bar,
                                      LPARAM value);
  virtual bool FloatFrameCalcNcSize(NCCALCSIZE_PARAMS* /*params*/, CWnd* /*frame*/, CObject* /*bar*/,
                                    LPARAM /*value*/) {
    return false;
  }
  // The caption rectangle of a floating mini frame, relative to its window; false for no frame.
  virtual bool FloatFrameGetCaptionRect(RECT& caption, CWnd* frame, CObject* bar, LPARAM value);
  virtual void DrawBarNcExtraRect(CDC& /*dc*/, const RECT& /*rc*/, bool /*flag*/, CObject* /*bar*/, LPARAM /*value*/) {}
  // True when the theme placed the caption button itself.
  virtual bool MeasureBarNcButtonRect(RECT& /*button*/, const RECT& /*captionArea*/, CObject* /*ncButton*/,
                                      CObject* /*previous*/, CObject* /*object*/, LPARAM /*value*/) {
    return false;
  }
  virtual void MeasureBarNcAreaInsets(RECT& insets, CObject* /*bar*/, LPARAM /*value*/) { insets = RECT{}; }
  // A bar's horizontal and vertical border and its two caption metrics; -1: the bar's own.
  virtual int GetBarNcMetricA(CObject* /*bar*/, LPARAM /*value*/) { return -1; }
  virtual int GetBarNcMetricB(CObject* /*bar*/, LPARAM /*value*/) { return -1; }
  virtual int GetBarNcMetricC(CObject* /*bar*/, LPARAM /*value*/) { return -1; }
  virtual int GetBarNcMetricD(CObject* /*bar*/, LPARAM /*value*/) { return -1; }
  virtual CObject* GetNullForWindow(CWnd* /*window*/, LPARAM /*value1*/, LPARAM /*value2*/) { return nullptr; }

  // ---- Tool-bar measuring ----
  // The same answers in every theme: no extra button size, the manager's normal font, the bar's
  // own borders and gripper; the chevron measures itself except in the native theme.
  virtual SIZE MeasureToolButtonExtra(CObject* /*button*/, bool /*horizontal*/) { return SIZE{}; }
  virtual void AdjustToolButtonSize(CObject* /*button*/, SIZE& /*size*/) {}
  virtual HFONT GetToolbarFont(bool /*horizontal*/, CObject* /*bar*/, LPARAM /*value*/) { return nullptr; }
  virtual bool CalcToolbarNcArea(RECT& /*insets*/, int& /*gripperWidthH*/, int& /*gripperHeightV*/, CObject* /*bar*/,
                                 LPARAM /*value*/) {
    return false;
  }
  virtual bool MeasureChevronButton(SIZE& /*size*/, SIZE /*defaultSize*/, CDC* /*dc*/, bool /*horizontal*/,
                                    CObject* /*button*/, LPARAM /*value*/) {
    return false;
  }

  // ---- Status bar ----
  virtual bool IsStatusBarSkinned(CObject* /*bar*/, LPARAM /*value*/) { return false; }
  virtual bool DrawStatusBarBackground(CDC* /*dc*/, const RECT* /*rc*/, CObject* /*bar*/, LPARAM /*value*/) {
    return false;
  }
  virtual bool DrawStatusBarPane(CDC* /*dc*/, int /*pane*/, const RECT* /*rc*/, CObject* /*bar*/, LPARAM /*value*/) {
    return false;
  }
  virtual bool DrawStatusBarPaneText(CDC* /*dc*/, int /*pane*/, const RECT* /*rc*/, UINT /*paneStyle*/, HICON /*icon*/,
                                     LPCWSTR /*text*/, UINT /*format*/, COLORREF /*color*/, CObject* /*bar*/,
                                     LPARAM /*value*/) {
    return false;
  }
  virtual bool DrawStatusBarSeparator(CDC* /*dc*/, int /*pane*/, const RECT* /*previous*/, const RECT* /*current*/,
                                      CObject* /*bar*/, LPARAM /*value*/) {
    return false;
  }

  // ---- Hooks other windows ask: every theme answers no ----
  virtual bool DrawButtonImage(CObject* /*image*/, CObject* /*button*/, LPARAM /*value*/) { return false; }
  // A replacement dialog template for the dialog, or null.
  virtual HGLOBAL ProvideDialogTemplate(HGLOBAL /*hTemplate*/, CWnd* /*dialog*/, LPARAM /*reserved1*/,
                                        LPARAM /*reserved2*/) {
    return nullptr;
  }

  // ---- Fonts, colours and brushes ----
  virtual HFONT CreateNormalFont();
  virtual HFONT CreateCaptionFont();
  virtual void RebuildFontsAndSysColors();
  // The system brush of a system colour index (colour ids are not translated).
  virtual HBRUSH GetColorBrush(int index);
  // A system colour index (below 1000) or a theme colour id (1000 and up); the two further
  // arguments let skins vary a colour by the asking object.
  virtual COLORREF LookupColor(int idOrIndex, CObject* source = nullptr, LPARAM value = 0);
  // Face colour of popup menus and colour of drop shadows (-1: the caller's own).
  virtual COLORREF LookupMenuFaceColor(CObject* menu, LPARAM value);
  virtual COLORREF LookupShadowColor() { return kColorNone; }

  // ---- Tool-bar layout ----
  virtual void AdjustBarClientRect(CObject* bar, RECT& client);
  virtual int MeasureToolbarLayoutGap(CObject* bar);
  virtual bool IsToolbarGradientBackground(CObject* /*bar*/) { return false; }

  virtual void BuildColorIdMap();
  virtual void BuildHelperBrushes();

  // ---- Push-button drawing ----
  virtual void MeasurePressedShift(SIZE& shift);

  // ---- Glyphs and tree boxes (pm_glyphs.h, pm_tree_box.cpp), the same in every theme ----
  class Glyph;
  virtual void LoadTreeBoxIcon(CExtCmdIcon& icon, bool expanded, bool large);
  virtual void DrawGlyphAt(CDC& dc, int x, int y, const Glyph& glyph, const COLORREF* colors);
  virtual void DrawGlyphInRect(CDC& dc, const RECT& rc, const Glyph& glyph, const COLORREF* colors);

  // ---- Tool bars ----
  virtual void DrawToolbarBackgroundPart(CDC& /*dc*/, CObject* /*bar*/, int /*rowEndButton*/, const RECT& /*row*/) {}
  virtual void DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons, bool enabled,
                                  bool pushed, bool hover, CObject* button, LPARAM value, bool transparentBackground);

  // ---- Popup-menu buttons and strips ----
  virtual int DrawMenuShowAllButton(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                                    LPARAM value);
  // A flat push button with Marlett's arrow "t" (up) or "u" (down); pushed when highlighted or
  // pressed.
  virtual int DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc, CObject* menu,
                                        LPARAM value);
  virtual void DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                                   LPARAM value);
  virtual int GetMenuCheckMetric();

  // ---- Caption buttons, marks and small metrics ----
  // A one-pixel frame in colour 1033 (the base lights its bottom-right in the button highlight);
  // source and value go to the colour lookup.
  virtual void DrawThinFrame3d(CDC& dc, const RECT& rc, CObject* source, LPARAM value);

  // ---- Push buttons: icon and text placement ----
  virtual void LayoutIconAndText(CDC& dc, bool horizontal, CExtCmdIcon* icon, const RECT& content, bool pushed,
                                 bool enabled, bool hover, int iconAlign, bool rtlHorizontal, RECT* iconRect,
                                 RECT* captionRect, const RECT* iconMargins, COLORREF disabledBackground);

  // ---- Caption buttons and system-command marks ----
  // The base look turns glyph 1 (the close cross) into 21 in the request.
  virtual void DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request);
  // SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE or SC_CONTEXTHELP (any other command draws
  // nothing), centred in the rectangle; colour -1: the theme's.
  virtual void DrawSystemCommandMark(CDC& dc, UINT command, const RECT& rc, bool hover, bool pushed, bool enabled,
                                     COLORREF color);

  // ---- Push buttons ----
  virtual void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request);
  // The MDI child buttons of a menu bar are push buttons in every theme.
  virtual void DrawMdiChildButton(CDC& dc, PushButtonPaintRequest& request) { DrawCommandButton(dc, request); }
  virtual void DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& request);
  virtual void DrawCommandButtonIcon(CDC& dc, const RECT& content, RECT& caption, RECT& focus,
                                     PushButtonPaintRequest& request);

  // ---- Check boxes and radio buttons ----
  // The mark's size for the request: 13 x 13 scaled, or the visual style's true size.
  virtual void MeasureCheckBoxMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& request);
  virtual void MeasureRadioMark(SIZE& size, CDC& dc, CheckRadioPaintRequest& request);
  // Draws the label and its focus rectangle; markRect receives where the mark goes.
  virtual void DrawCheckRadioLabel(CDC& dc, CheckRadioPaintRequest& request, int markWidth, int markHeight,
                                   RECT& markRect);
  // The mark into the request's m_markRect.
  virtual void DrawCheckBoxMark(CDC& dc, CheckRadioPaintRequest& request);
  virtual void DrawRadioMark(CDC& dc, CheckRadioPaintRequest& request);
  // Label first, then the mark; m_markRect receives the mark's place.
  virtual void DrawCheckBoxControl(CDC& dc, CheckRadioPaintRequest& request);
  virtual void DrawRadioControl(CDC& dc, CheckRadioPaintRequest& request);

  // ---- Insertion marks and drag outlines ----
  // The extent of the insertion mark's end serifs.
  virtual void MeasureInsertionMark(SIZE& size);
  // Leading: the mark stands at the item's left or top edge; horizontal: the items run
  // horizontally (the mark is a vertical I-beam).
  virtual void DrawInsertionMark(CDC& dc, const RECT& item, bool leading, bool horizontal);
  // Two nested one-pixel frames, when the rectangle is visible in the DC.
  virtual void DrawDragOutline(CDC& dc, const RECT& rc);
  virtual int GetEightPixelMetric();
  virtual void EmptyHook6(HRGN /*region*/, const RECT& /*windowRect*/, bool /*flag*/, int /*inset*/,
                          LPARAM /*value1*/, LPARAM /*value2*/) {}

  // ---- Popup-menu items ----
  virtual void DrawPopupItem(CDC& dc, MenuItemPaintRequest& request);
  virtual void DrawPopupItemIconColumn(CDC& dc, MenuItemPaintRequest& request);
  virtual void DrawPopupItemInplaceEdit(CDC& dc, MenuItemPaintRequest& request);
  virtual void DrawPopupSeparator(CDC& dc, const RECT& row, int iconAreaWidth, bool rarelyUsed, bool noGutterBackground,
                                  CObject* source, LPARAM value);

  // ---- Dividers, bar captions and docking frames ----
  virtual void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source, LPARAM value);
  virtual void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request);
  virtual void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request);

  // ---- Control frames, combo boxes and text fields ----
  virtual void DrawControlFrame(CDC& dc, ControlFramePaintRequest& request);
  virtual void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& request);
  // The drop button's width; the twin answers the same in every theme.
  virtual int MeasureDropButtonWidth(CObject* source, LPARAM value);
  virtual int MeasureDropButtonWidthAlt(CObject* source, LPARAM value);
  virtual void GetControlInsets(RECT& insets, CObject* source, LPARAM value);
  // The normal font's height plus 2 (either flag).
  virtual int MeasureNormalFontHeight(bool flag);

  // ---- Popup-menu frames, shadows and captions ----
  virtual int GetTipShadowDepth() { return 3; }
  virtual int GetPopupShadowDepth() { return 4; }
  // -1: no minimum item height.
  virtual int GetMenuItemMinHeight() { return -1; }
  virtual void MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM value);
  virtual void MeasureMenuResizeStrip(int* stripHeight, int* gripWidth, CObject* menu, LPARAM value);
  virtual void DrawMenuResizeStrip(CDC& dc, const RECT& rc, CObject* menu, LPARAM value);
  virtual CFont* GetMenuCaptionFont(CObject* /*menu*/, LPARAM /*value*/) { return &m_FontNormal; }
  virtual void MeasureMenuCaptionText(SIZE* size, CDC& dc, LPCWSTR text, CObject* menu, LPARAM value);
  virtual int DrawMenuCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, CObject* menu, LPARAM value);
  virtual void DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value);
  virtual void DrawPopupBackgroundExtra(CDC& /*dc*/, const RECT& /*rc*/, CObject* /*menu*/, LPARAM /*value*/) {}

  // Whether a dropped menu is drawn joined to the button it drops from.
  virtual bool IsMenuCombinedWithOwner(CObject* /*object*/) { return false; }
  // Whether the theme animates the hover of the object (null: of objects in general).
  virtual bool IsAnimatedHover(CObject* /*object*/) { return false; }
  virtual bool IsChevronFlat() { return false; }
  // side: the menu edge the opening button lies on, 1 bottom, 2 top, 3 left, 4 right; else none.
  virtual void DrawPopupFrame(CDC& dc, const RECT& window, const RECT& opener, int side, CObject* menu, LPARAM value);

  // ---- Backgrounds of dock bars, windows and bars ----
  virtual void DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request);
  // 0 outline dragging, 1 and more dock markers.
  virtual int GetDockMarkerStyleCode() { return 0; }
  // True when the window or an ancestor painted the object's background (the switch must be on).
  virtual bool DrawInheritedBackground(bool clientArea, CDC& dc, CObject* object, LPARAM value);
  virtual bool IsInheritedBackgroundOn() { return m_bInheritedBackground; }
  virtual bool IsInheritedBackgroundOnFor(CObject* /*object*/, LPARAM /*value*/) { return IsInheritedBackgroundOn(); }
  virtual bool WantsInheritedBackground(CObject* object, LPARAM value);
  virtual bool DrawDockAreaBackground(bool clientArea, CDC& dc, const RECT& area, const RECT& windowOnScreen,
                                      LPARAM value);
  // False: nothing painted, the caller fills the rectangle itself.
  virtual bool DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value);
  virtual bool DrawWindowFace(CDC& dc, CObject* window, LPARAM value);
  virtual void DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value);
  virtual void DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value);

  // ---- Reload on system changes ----
  virtual void ReloadOnSysColorChange();
  virtual void ReloadOnSettingChange(UINT flags, LPCTSTR section);
  virtual void ReloadOnDisplayChange(int bitsPerPixel, int cx, int cy);
  virtual void ReloadOnThemeChange(WPARAM wParam, LPARAM lParam);
  // Theme settings after the class record of the holder's archive format.
  virtual bool SerializeThemeState(CArchive& /*ar*/, bool /*rethrow*/) { return true; }

  // ---- Tool-bar rows, text fields ----
  virtual SIZE MeasureToolbarRowOffset(bool /*horizontal*/) { return SIZE{}; }
  virtual void DrawTextFieldBox(CDC& dc, TextFieldPaintRequest& request);

  // ---- Command icons ----
  // Tint colour (-1 none) and opacity change of disabled command-icon images.
  virtual COLORREF GetThemeAccentColor() { return kColorNone; }
  virtual double GetThemeBlendFactor() { return 0.0; }
  // Fills the icon's disabled image from its normal image; false when the icon is null or its
  // disabled image was set explicitly.
  virtual bool PrepareDisabledIconImage(CExtCmdIcon* icon);

  // ---- Tool-bar corners, dialog icons ----
  virtual SIZE MeasureToolbarRoundCorner() { return SIZE{}; }
  virtual void MeasureDialogIconSize(SIZE& size, CObject* window, LPARAM value);

  // ---- Grips, spin buttons and sliders ----
  virtual void DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value);
  // Non-client insets of a spin control attached to its buddy.
  virtual void MeasureUpDownInsets(RECT& insets, bool alignRight, bool alignLeft, bool buddyHasScrollBars);
  // first: the left or up arrow.
  virtual void DrawArrowGlyph(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool pushed,
                              bool hover, bool hotTrack, CObject* source, LPARAM value);
  // The face, then the arrow.
  virtual void DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat,
                                bool drawBorder, bool pushed, bool hover, bool hotTrack, CObject* source, LPARAM value);
  // True when drawn.
  virtual bool DrawSliderTrack(CDC& dc, const RECT& channel, bool horizontal, bool flag, CObject* source, LPARAM value);
  virtual bool DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool ticksTopLeft, bool ticksBoth,
                              bool enabled, bool pushed, bool focused, bool hover, CObject* source, LPARAM value);
  // Asks the DC and answers false in every theme.
  virtual bool TestSliderRectVisible(CDC& dc, const RECT& rc);

  // ---- Dock markers (pm_dock_marker*.cpp) ----
  // A new marker object of that style (no kind); throws CNotSupportedException for a family
  // other than 1, 2 or 3.
  virtual DockMarkerBase* CreateDockMarker(int style);
  // Replaces the windows of `markers` by a new set of that kind over `area` (screen).
  virtual bool BuildDockMarkerSet(HWND target, int kind, const RECT& area, CObArray* markers, int style,
                                  CObject* follow);
  virtual void DrawDockMarkerHighlight(CDC& dc, const RECT& client, int kind, bool hot, CObject* marker, int value);
  virtual RECT MeasureDockMarkerInsets();
  virtual BYTE GetDockMarkerAlpha(bool hot, CObject* marker, int value);
  virtual bool IsDockMarkerStyle1(int kind);
  virtual void TintDockMarkerBitmaps(int kind, CExtBitmap& normal, COLORREF normalKey, CExtBitmap& hot,
                                     COLORREF hotKey);
  // The drop highlight over a bottom-up 32-bit image of a captured screen.
  virtual void ShadeDockHighlightPixels(DWORD* pixels, int width, int height, bool tabbed, bool tabOnTop,
                                        const RECT& body, const RECT& tab, COLORREF color, COLORREF border,
                                        int borderWidth);
  // The drop highlight as the layered window's image.
  virtual void RenderDockHighlightLayered(HWND layered, int width, int height, bool tabbed, bool tabOnTop,
                                          const RECT& body, const RECT& tab, COLORREF color, COLORREF border,
                                          int borderWidth);

  // ---- Tool-bar shading ----
  virtual void DrawToolbarHighColorShade(CDC& /*dc*/, CObject* /*button*/, LPARAM /*value*/) {}

  // ---- Control text colours (-1: the control's own) ----
  virtual COLORREF LookupControlTextColor(CDC& /*dc*/, bool /*enabled*/, bool /*focused*/, bool /*hover*/,
                                          bool /*pressed*/, CObject* /*source*/, LPARAM /*value*/) {
    return kColorNone;
  }

  // ---- Group boxes ----
  // Colour -1: the theme's. Always true.
  virtual bool DrawGroupFrame(CDC& dc, const RECT& rc, COLORREF color, CObject* source, LPARAM value);
  // Colour -1: the theme's; font null: the DC's. Always false.
  virtual bool DrawGroupTitle(CDC& dc, LPCWSTR text, COLORREF color, HFONT font, UINT format, bool enabled,
                              const RECT& rc, CObject* source);

  // ---- Scroll bars ----
  // Sizes of skinned scroll-bar parts: bar thickness (horizontal bar height, vertical bar
  // width), arrow-button lengths and minimum thumb lengths. False when the theme does not skin
  // scroll bars; the caller then uses the system metrics and a minimum thumb of 9.
  virtual bool MeasureSkinnedScrollBar(int* horzBarHeight, int* vertBarWidth, int* horzButtonWidth,
                                       int* vertButtonHeight, int* horzThumbMin, int* vertThumbMin, CObject* bar,
                                       int value);
  virtual void DrawScrollBar(CDC& dc, PAINTSCROLLBARDATA& data);
  virtual SCROLLBARSKINDATA* GetScrollBarSkinData(bool /*horizontal*/, CObject* /*bar*/, int /*lookupArg*/,
                                                  bool /*primary*/) {
    return nullptr;
  }

  // ---- Region of frames with curved corners ----
  virtual void ClipNcFrameRegion(HRGN region, const RECT& windowRect, bool flag, int inset, LPARAM value1,
                                 LPARAM value2) {
    EmptyHook6(region, windowRect, flag, inset, value1, value2);
  }

  // ---- Menu tips ----
  virtual bool DrawMenuTipBackground(CDC& /*dc*/, const RECT& /*rc*/, CObject* /*tip*/, LPARAM /*value*/) {
    return false;
  }
  virtual CFont* GetMenuTipFont(CObject* /*tip*/, LPARAM /*value*/) { return nullptr; }
  virtual COLORREF LookupMenuTipTextColor(CObject* /*tip*/, LPARAM /*value*/) { return kColorNone; }

  // ---- Progress bars: false lets the control draw itself ----
  virtual bool DrawProgressIndicator(CDC& /*dc*/, ProgressPaintRequest& /*request*/) { return false; }

  // ---- Face rectangles, header items and small metrics ----
  virtual void DrawFaceRect(HeaderBackgroundPaintRequest& request);
  virtual RECT GetDefaultMarginsRect() { return RECT{3, 2, 3, 2}; }
  virtual void DrawHeaderItem(HeaderItemPaintRequest request);
  // Fixed metrics of every theme; the arguments do not change them.
  virtual void GetPairMetric3x3(int* a, int* b, CObject* /*source*/, LPARAM /*value*/) {
    if (a) *a = 3;
    if (b) *b = 3;
  }
  virtual int GetMetric3A(CObject* /*source*/, LPARAM /*value*/) { return 3; }
  virtual int GetMetric3B(CObject* /*source*/, LPARAM /*value*/) { return 3; }
  virtual int GetMetric3C(CObject* /*source*/, LPARAM /*value*/) { return 3; }
  virtual int GetMetric15(CObject* /*source*/, LPARAM /*value*/) { return 15; }

  // ---- Popup-menu metrics ----
  // Text-metric height + 2 of the bold (or normal) font, and of the normal font, on the screen.
  std::pair<int, int> MenuFontHeights(bool bold);

  // ---- Non-virtual helpers ----
  // Overwrites entry `index` of the colour table when it exists, else appends; returns the index.
  int InstallColor(COLORREF color, int index);
  // The system colour of an index (0-49) as every theme sees it: the holder's fact when set,
  // else the system's.
  static COLORREF SysColor(int index);
  // The text's extent in the font, measured as the toolkit draws text, moved to the origin.
  // Tabs are expanded when the text holds one; extraFormat goes to the text-drawing entry.
  static RECT MeasureTextRect(CDC& dc, HFONT font, LPCWSTR text, UINT format, UINT extraFormat);
  // Whether a parent keeps this child inside its clip (it paints over the parent's background).
  static bool IsChildTransparentForClip(HWND child);
  static bool TransparentChildClipFilter(HDC hDC, HWND parent, HWND child, LPARAM cookie);

  // ---- Glyph marks (pixel-drawn) ----
  static void DrawCheckMarkGlyph(CDC& dc, int x, int y, COLORREF color);
  static void DrawRoundBullet(CDC& dc, int x, int y, COLORREF color);
  static void DrawSquareBullet(CDC& dc, int x, int y, COLORREF color);
  static void DrawDottedLineH(CDC& dc, int xFrom, int xTo, int y, COLORREF color);
  static void DrawDottedLineV(CDC& dc, int x, int yFrom, int yTo, COLORREF color);
  static void DrawCornerlessFrame(CDC& dc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  static void DrawCornerlessFrameRect(CDC& dc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight) {
    DrawCornerlessFrame(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, topLeft, bottomRight);
  }

  // ---- Drawing and window utilities ----
  static COLORREF ColorFromHls(double hue, double lightness, double saturation) {
    return extpaint::ColorFromHls(hue, lightness, saturation);
  }
  static COLORREF AdjustColorHls(COLORREF color, double hueChange, double lightnessChange, double saturationChange) {
    return extpaint::AdjustColorHls(color, hueChange, lightnessChange, saturationChange);
  }
  static COLORREF MixColors(COLORREF c1, COLORREF c2, int alpha) { return extpaint::MixColors(c1, c2, alpha); }
  static int ScreenBitsPerPixel();
  static void FillTwoColorGradient(CDC& dc, const RECT& rc, COLORREF first, COLORREF second, bool vertical,
                                   unsigned steps);
  static void FillThreeColorGradient(CDC& dc, const RECT& rc, COLORREF c1, COLORREF c2, COLORREF c3, bool vertical,
                                     int numerator, int denominator, unsigned steps);
  static HBITMAP CreatePatternBitmap16(COLORREF a, COLORREF b, int xMask, int yMask, int xLineMask, int yLineMask,
                                       COLORREF c);
  static HICON CreateColorSwatchIcon(COLORREF color);
  static HICON CreateColorFrameIcon(COLORREF color);
  static HICON CreateLetterColorIcon(COLORREF color, HFONT font, wchar_t letter);
  static HICON CreateFontColorIcon(COLORREF color, HFONT font) { return CreateLetterColorIcon(color, font, L'A'); }
  static void GetPrimaryScreenRects(MonitorRects& out);
  static void GetMonitorRectsFromPoint(MonitorRects& out, POINT pt);
  static void GetMonitorRectsFromRect(MonitorRects& out, const RECT& rc);
  static void GetMonitorRectsFromHwnd(MonitorRects& out, HWND hWnd);
  static void GetMonitorRectsFromWnd(MonitorRects& out, CWnd* wnd) {
    GetMonitorRectsFromHwnd(out, wnd ? wnd->GetSafeHwnd() : nullptr);
  }
  static HBITMAP RenderWindowToDib(HWND hWnd, UINT printMessage, LPARAM printFlags, HDC source, const RECT* sourceRect);
  static void ForwardPrintToChildren(HWND parent, UINT printMessage, HDC hDC, LPARAM printFlags, bool recurse);
  static HBITMAP CaptureScreenRectToDib(const RECT& rc, void** bits);
  using ChildClipFilter = bool (*)(HDC hDC, HWND parent, HWND child, LPARAM cookie);
  static void ExcludeChildWindowsFromClip(HDC hDC, HWND parent, ChildClipFilter filter, LPARAM cookie);
  // Dispatches the pending paint messages of the kinds asked for (a null window: every window
  // of the thread); returns how many were dispatched.
  static int FlushWindowPaintMessages(HWND hWnd, bool nonClient, bool erase, bool paint);
  static int FlushPaintMessages(bool nonClient, bool erase, bool paint) {
    return FlushWindowPaintMessages(nullptr, nonClient, erase, paint);
  }

  // ---- Caption buttons and system-command marks: shared pieces ----
  // The glyph entry of the index, or null outside the table.
  static const Glyph* CaptionButtonGlyph(int glyphIndex);
  // The one-colour glyph (index 1 in the colour, index 0 transparent) centred in the rectangle.
  void DrawGlyphInColor(CDC& dc, const RECT& rc, const Glyph& glyph, COLORREF color);

 protected:
  // The caption-button glyph of a system command; null for a command without a mark.
  static const Glyph* SystemCommandGlyph(UINT command);
  // The rectangle moved by the pressed shift when pushed.
  RECT ShiftWhenPushed(const RECT& rc, bool pushed);

  // Data: the colour tables and map, then the palette, mixed brushes and fonts (shared resources
  // read by the drawing code of every subsystem), then the switches. Destruction runs the other
  // way, so the GDI objects go before the tables.
 private:
  // The colour table: 0-49 system colours, computed theme colours after them.
  CArray<COLORREF, COLORREF> m_colors;
  CArray<HBRUSH, HBRUSH> m_sysBrushes;

 protected:
  CMap<int, int, int, int> m_mapColorIdToIndex{10};

 public:
  CPalette m_PaletteWide;
  CBrush m_brushHelper[HelperBrushCount];
  CFont m_FontNormal, m_FontBold;

 protected:
  CFont m_FontCaption;

 private:
  CFont m_FontBoldCaption;

 protected:
  CFont m_FontSecondCaption, m_FontSecondBoldCaption;

 public:
  CFont m_FontMarlett;
  int m_popupTextStyle = 32;  // style bits merged into popup-menu item text drawing

 private:
  bool m_bPreferTahoma = false;
  // Pictures of bitmap resources 30590 and 30591 (key colour made transparent); empty when the
  // program's resources lack them.
  CExtBitmap m_resourceBitmaps[2];
  bool m_bInheritedBackground = false;

 public:
  int m_dockMarkerStyle = 3;

 private:
  bool m_bScrollBarOption = false;
  // Brushes of system colours set as facts (the system's own brushes have the system's colours).
  CBrush m_factColorBrushes[CExtPmSystemFacts::kSysColorCount];

 protected:
  // Entry `index` of the colour table (the face when missing), and the colour an id (1000 and
  // up) or a table index maps to: the lookup every theme's colours start from.
  COLORREF TableColor(int index) const;
  COLORREF MappedColor(int idOrIndex) const;
  // The themed-drawing rule of the XP look: a visual style is in use and the application is themed.
  bool IsSystemThemeDrawing();

 private:
  friend struct PaintManagerProbe;  // paint_manager_probe.h

  // The Marlett glyph size of an arrow in the rectangle: two thirds of its smaller side, at least 6.
  static int ArrowGlyphPointSize(const RECT& rc);
  // Text-metric height + 2 of the font on the screen (2 without a screen).
  static int ScreenFontHeight(HFONT font);
};

#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_bar_paint.h"
#include "toolkit/paint/pm_header.h"
#include "toolkit/paint/pm_nc_button.h"
#include "toolkit/paint/pm_push_button.h"
#include "toolkit/paint/pm_scrollbar.h"
#include "toolkit/paint/pm_scrollbar_skin.h"
#include "toolkit/paint/pm_menu_item.h"
#include "toolkit/paint/pm_combo_frame.h"
#include "toolkit/paint/pm_check_radio.h"
#include "toolkit/paint/pm_control_frame.h"
#include "toolkit/paint/pm_progress.h"
