// The XP theme, the holder's default theme and the base of the Office 2003 family. Its colour
// map and drawing overrides belong to the XP family's own code.
#pragma once

#include <initializer_list>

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

  // ---- Caption buttons, system-command marks and the thin frame of the XP family ----
  void DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) override;
  void DrawSystemCommandMark(CDC& dc, UINT command, const RECT& rc, bool hover, bool pushed, bool enabled,
                             COLORREF color) override;
  void DrawThinFrame3d(CDC& dc, const RECT& rc, CObject* source, LPARAM value) override;

  // ---- Look switches of the XP family (XP sets the first two, Office 2003 only the third) ----
  enum XpLookBit : BYTE {
    XpLookHoverShadow = 0x01,          // hovered icons and marks drawn lifted over their shadow
    XpLookSquareDockingOutline = 0x02,  // low-colour docking-frame outline without cut corners
    XpLookSwapVerticalChevron = 0x04,   // the chevron's two glyphs change places on vertical bars
  };
  bool IsDockingOutlineSquare() const { return (m_xpLookBits & XpLookSquareDockingOutline) != 0; }

  // Chevron glyphs by index.
  enum : int { ChevronCustomizeH = 0, ChevronHiddenH = 1, ChevronCustomizeV = 2, ChevronHiddenV = 3 };
  // Highlight gradient pairs (start, end) by index: hover 0-1, pressed 2-3, hover and pressed 4-5.
  enum : int { GradientHover = 0, GradientPressed = 2, GradientHoverPressed = 4 };

 protected:
  BYTE m_xpLookBits = XpLookHoverShadow | XpLookSquareDockingOutline;
  const Glyph* m_chevronGlyphs[4] = {};
  // Gutter gradient ids 1-6 (start, end, middle of ordinary rows, then of rarely used rows) and
  // the highlight gradient ids: hover, pressed, hover-and-pressed (start, end) pairs; -1 none.
  int m_gutterGradientIds[6] = {-1, -1, -1, -1, -1, -1};
  int m_highlightGradientIds[6] = {-1, -1, -1, -1, -1, -1};
  COLORREF m_clrDropDownArrow[2] = {kColorNone, kColorNone};  // enabled, disabled

 public:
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

  // ---- Popup menus: items, frames, backgrounds and buttons ----
  void DrawPopupItem(CDC& dc, MenuItemPaintRequest& request) override;
  void DrawPopupItemIconColumn(CDC& dc, MenuItemPaintRequest& request) override;
  void DrawPopupItemInplaceEdit(CDC& dc, MenuItemPaintRequest& request) override;
  void DrawPopupSeparator(CDC& dc, const RECT& row, int iconAreaWidth, bool rarelyUsed, bool noGutterBackground,
                          CObject* source, LPARAM value) override;
  bool IsMenuCombinedWithOwner(CObject* /*object*/) override { return true; }
  void MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM value) override;
  void DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) override;
  void DrawPopupFrame(CDC& dc, const RECT& window, const RECT& opener, int side, CObject* menu,
                      LPARAM value) override;
  int DrawMenuShowAllButton(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                            LPARAM value) override;
  void DrawMenuDetachStrip(CDC& dc, const RECT& rc, bool highlighted, bool pressed, CObject* menu,
                           LPARAM value) override;
  int DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc, CObject* menu,
                                LPARAM value) override;

  // ---- Dividers, bar captions, docking frames and dock surfaces ----
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                       LPARAM value) override;
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override;
  void DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) override;
  void DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) override;

  // ---- XP look: its members, colour map, menu colours, disabled icons and push buttons ----
  void BuildColorIdMap() override;
  COLORREF LookupMenuFaceColor(CObject* menu, LPARAM value) override;
  bool PrepareDisabledIconImage(CExtCmdIcon* icon) override;
  void MeasurePressedShift(SIZE& shift) override;
  void LayoutIconAndText(CDC& dc, bool horizontal, CExtCmdIcon* icon, const RECT& content, bool pushed,
                         bool enabled, bool hover, int iconAlign, bool rtlHorizontal, RECT* iconRect,
                         RECT* captionRect, const RECT* iconMargins, COLORREF disabledBackground) override;
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override;
  void DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& request) override;

  // ---- Tool-bar pieces, header items and the chevron's glyphs ----
  void AdjustBarClientRect(CObject* bar, RECT& client) override;
  bool IsChevronFlat() override { return true; }
  void DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons, bool enabled, bool pushed,
                          bool hover, CObject* button, LPARAM value, bool transparentBackground) override;
  void DrawFaceRect(HeaderBackgroundPaintRequest& request) override;
  void DrawHeaderItem(HeaderItemPaintRequest request) override;

  // ---- Edit frames, combo borders, text fields and spin buttons ----
  void DrawControlFrame(CDC& dc, ControlFramePaintRequest& request) override;
  void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& request) override;
  void DrawTextFieldBox(CDC& dc, TextFieldPaintRequest& request) override;
  void DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat, bool drawBorder,
                        bool pushed, bool hover, bool hotTrack, CObject* source, LPARAM value) override;

 protected:
  // Fills and frames a push-like face in place of the XP fill and frames, given the face
  // rectangle (the part left of a separate drop-down half), the main face colour and the border
  // colour the XP rules chose.
  using CommandFaceDrawer = void (*)(CExtPaintManager& pm, CDC& dc, const PushButtonPaintRequest& request,
                                     const RECT& faceRect, COLORREF face, COLORREF border);
  // The XP push-button drawing; `face`, when given, draws the face and its frame instead.
  void DrawXpCommandButton(CDC& dc, PushButtonPaintRequest& request, CommandFaceDrawer face);
  // The show-all button's face, without its glyph; a pushed face moves rc by the pressed shift.
  void DrawShowAllFace(CDC& dc, RECT& rc, bool highlighted, CObject* menu, LPARAM value);
  // The spin button's one-colour frame (2004 when hotColor, else the shadow), where the XP rule
  // draws one.
  void DrawUpDownFrame(CDC& dc, const RECT& rc, bool flat, bool drawBorder, bool pushed, bool hover, bool hotColor,
                       CObject* source, LPARAM value);
  friend struct PaintManagerXPProbe;  // paint_manager_xp_probe.h
  // The caption button's glyph where the XP look places it: an odd size loses its first column
  // or row, and a docked resizable bar closes with the thin cross.
  void DrawBarNcGlyph(CDC& dc, const NcButtonPaintRequest& request, COLORREF color);
  void MapToIndex(int id, int index) { m_mapColorIdToIndex.SetAt(id, index); }
  // Appends the colour and maps the id to it; returns the new index.
  int MapToNewColor(int id, COLORREF color);
  // Appends the colour once and maps every id to it.
  void MapIdsToNewColor(std::initializer_list<int> ids, COLORREF color);

 private:
  bool IsHoverShadowOn() const { return (m_xpLookBits & XpLookHoverShadow) != 0; }
  bool IsVerticalChevronSwapped() const { return (m_xpLookBits & XpLookSwapVerticalChevron) != 0; }
};
