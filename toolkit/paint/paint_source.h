// What paint rules may ask of the object they draw for. Many rules depend on the class of
// their source (a tool bar, a bar button, a popup menu, a caption button, a skinned control)
// and on a few of its facts. The paint layer knows those classes by their run-time class name
// only (IsSourceKindOf) and reads their facts through CExtPaintSourceQuery, which such classes
// implement next to CObject; a source that does not implement it answers the neutral defaults.
//
// A source answers by deriving from both and overriding what it knows, for example a test's
// stand-in for a caption button of a fixed-mode bar:
//
//   class CExtBarNcAreaButton : public CObject, public CExtPaintSourceQuery {
//     DECLARE_DYNAMIC(CExtBarNcAreaButton)   // the run-time class name the rules look for
//    public:
//     CObject* PaintQueryOwnerBar() override { return m_bar; }
//     CObject* m_bar = nullptr;
//   };
//
// and the bar it points to answers PaintQueryFixedMode() with true. Rules ask through
// extpaint::QueryOf(source), which always gives an answerer.
//
// Only the facts that paint rules read are here. Adding a fact: one more virtual function
// below, named PaintQuery..., whose default is the neutral answer (false, 0, null, or -1 where
// 0 is a real value), with a line on what it means; group it under the kind of source that
// answers it (tool-bar state words, menu track flags, a bar's dock side, ...).
#pragma once

#include <vector>

#include "framework/afxwin.h"

class CExtPaintSourceQuery {
 public:
  virtual ~CExtPaintSourceQuery() = default;

  // ---- Caption buttons of control bars (CExtBarNcAreaButton and kin) ----
  // The control bar whose caption holds the button; null when none.
  virtual CObject* PaintQueryOwnerBar() { return nullptr; }

  // ---- Control bars (CExtControlBar, CExtToolControlBar, ...) ----
  // The bar is in fixed mode (sized by its content, like a tool bar), not a resizable bar.
  virtual bool PaintQueryFixedMode() { return false; }

  // ---- Docking state of control bars and tool bars (bar backgrounds, captions, frames) ----
  // The bar is docked into a frame (it has a dock site).
  virtual bool PaintQueryHasDockSite() { return false; }
  // The dock bar the bar sits in; null when none.
  virtual CWnd* PaintQueryDockBar() { return nullptr; }
  virtual bool PaintQueryFloating() { return false; }
  virtual bool PaintQueryDocked() { return false; }
  virtual bool PaintQueryDockedHorizontally() { return false; }
  virtual bool PaintQueryDockedVertically() { return false; }
  // The bar style; CBRS_ALIGN_LEFT (0x1000) and CBRS_ALIGN_RIGHT (0x4000) tell a side edge.
  virtual DWORD PaintQueryBarStyle() { return 0; }
  // The bar lives in an ordinary parent window (neither a frame nor a dock bar).
  virtual bool PaintQueryInParentWindow() { return false; }
  virtual bool PaintQueryHasGripper() { return false; }
  // A tool bar's m_barFlags: bit 2 draws the row face even without a dock site, bit 3 takes
  // the parent's background.
  virtual DWORD PaintQueryBarFlags() { return 0; }
  // A tool bar's row pieces behind the window placed on it, in the bar's client coordinates,
  // with the index of the button ending each row; false when there are none.
  virtual bool PaintQueryRowPieces(HWND /*window*/, std::vector<RECT>& /*rows*/, std::vector<int>& /*rowEnds*/) {
    return false;
  }
  // ---- Dock-marker windows (CExtDynDockMarkerWnd) ----
  // The centre piece of a compass: the kind (0-3) of the arm that is hovered, -1 when none.
  virtual int PaintQueryDockMarkerHotArm() { return -1; }
  // The marker belongs to the frame-edge set (not to a compass).
  virtual bool PaintQueryDockMarkerEdge() { return false; }

  // ---- Popup menus (CExtPopupMenuWnd) ----
  // The track flags the menu was opened with.
  virtual DWORD PaintQueryTrackFlags() { return 0; }
  virtual bool PaintQueryRibbonStyle() { return false; }
  virtual bool PaintQueryRtl() { return false; }
  // The object the menu was tracked for (its tracking cookie); null when none.
  virtual CObject* PaintQueryTrackCookie() { return nullptr; }
  // The menu is a sub-menu opened from an item of a parent popup menu (its tracking callback is
  // the parent-item callback).
  virtual bool PaintQueryOpenedFromParentItem() { return false; }
  // Icon-area width of the menu's last item; 0 when there is none or it is horizontal.
  virtual int PaintQueryLastItemIconAreaWidth() { return 0; }

  // ---- Tool bars (CExtToolControlBar) and their buttons ----
  // The bar's two state words (0 the first, 1 the second).
  virtual DWORD PaintQueryBarStateWord(int /*word*/) { return 0; }
  // The button whose menu is open; null when the open-button index is not valid.
  virtual CObject* PaintQueryOpenButton() { return nullptr; }
  // A bar button shows its icon.
  virtual bool PaintQueryShowsIcon() { return false; }
  // The bar asks for light button captions on the dark skins (its flag for bars without a
  // dock site, or the one for docked bars).
  virtual bool PaintQueryLightCaptions() { return false; }
  // The button the bar is painting at this moment behind one of its child windows; null when
  // none.
  virtual CObject* PaintQueryButtonBehindChild() { return nullptr; }

  // ---- Floating mini frames (CExtMiniDockFrameWnd) ----
  // The bar the frame holds; null when none.
  virtual CObject* PaintQueryFrameBar() { return nullptr; }

  // ---- Owner and parent windows of push-button sources ----
  // A control bar: the window that owns it and its parent window; null when none. A bar
  // button's bar is its PaintQueryOwnerBar().
  virtual HWND PaintQueryOwnerWindow() { return nullptr; }
  virtual HWND PaintQueryParentWindow() { return nullptr; }

  // ---- Tool bars (CExtToolControlBar and kin): where the bar stands ----
  // The bar is shown as a panel (its buttons on a plain panel, not a tool-bar row).
  virtual bool PaintQueryPanelMode() { return false; }
  // The bar sits inside a dock bar (docked, or in the dock bar of a floating frame).
  virtual bool PaintQueryInDockBar() { return false; }
  // The bar's client rectangle; false when unknown.
  virtual bool PaintQueryClientRect(RECT& /*client*/) { return false; }

  // ---- Bar buttons (CExtBarButton and kin) ----
  // The bar holding the button; null when none.
  virtual CObject* PaintQueryButtonBar() { return nullptr; }
  // The button's rectangle in its bar's client coordinates; false when unknown.
  virtual bool PaintQueryButtonRect(RECT& /*rc*/) { return false; }
  // The button's drop-down arrow is a part of its own, pressed apart from the button.
  virtual bool PaintQuerySeparatedDropDown() { return false; }

  // ---- Skinned controls and dialogs (CExtEdit, CExtComboBoxBase, CExtResizableDialog) ----
  // The background colour the control or dialog was given; -1 when it has none.
  virtual COLORREF PaintQueryBackgroundColor() { return static_cast<COLORREF>(-1); }
  // ---- Zoom sliders (CExtZoomScrollBar) and the status bar they sit on ----
  // The slider's position code: 0 top, 1 bottom, 2 left, 3 right; -1 none.
  virtual int PaintQueryZoomPosition() { return -1; }
  // A status bar (CExtStatusControlBar) paints its panes themed (its option bit 0x02).
  virtual bool PaintQueryStatusBarThemed() { return false; }
  // The index of the status-bar pane showing the control id; -1 none.
  virtual int PaintQueryPaneIndexOfId(UINT /*id*/) { return -1; }
  // A pane's rectangle in the status bar's client coordinates; false when unknown.
  virtual bool PaintQueryPaneRect(int /*index*/, RECT& /*rc*/) { return false; }
  // The status bar's pane count (0 without a window) and a pane's area kind: 1 the message
  // area, 2 an indicator (2 for an index outside the bar).
  virtual int PaintQueryPaneCount() { return 0; }
  virtual int PaintQueryPaneAreaKind(int /*index*/) { return 2; }
  // The status bar hides the text of disabled panes (its option bit 0x08).
  virtual bool PaintQueryHidesDisabledPaneText() { return false; }

  // ---- Buttons (CExtButton) and group boxes (CExtGroupBox): their own text colours ----
  // The colour set for a state (0 normal, 1 hover, 2 pressed, 3 disabled); -1 none.
  virtual COLORREF PaintQueryOwnTextColor(int /*state*/) { return static_cast<COLORREF>(-1); }
};

namespace extpaint {

// Whether the object's run-time class or one of its bases has the name; false for null.
bool IsSourceKindOf(const CObject* object, const char* className);

// The object's answers: its own when it implements the interface, else the neutral defaults.
CExtPaintSourceQuery& QueryOf(CObject* object);

}  // namespace extpaint
