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

  // ---- Tool bars (CExtToolControlBar and kin): where the bar stands ----
  // The bar is shown as a panel (its buttons on a plain panel, not a tool-bar row).
  virtual bool PaintQueryPanelMode() { return false; }
  virtual bool PaintQueryFloating() { return false; }
  // The bar sits inside a dock bar (docked, or in the dock bar of a floating frame).
  virtual bool PaintQueryInDockBar() { return false; }
  virtual bool PaintQueryDockedVertically() { return false; }
  // The bar has a dock site (a frame window it docks in).
  virtual bool PaintQueryHasDockSite() { return false; }
  // The bar is hosted in a window that is not a frame window (a dialog, a view).
  virtual bool PaintQueryHostedInNonFrame() { return false; }
  // The bar's flag word (m_barFlags).
  virtual int PaintQueryBarFlags() { return 0; }
  // The bar's client rectangle; false when unknown.
  virtual bool PaintQueryClientRect(RECT& /*client*/) { return false; }

  // ---- Bar buttons (CExtBarButton and kin) ----
  // The bar holding the button; null when none.
  virtual CObject* PaintQueryButtonBar() { return nullptr; }
  // The button's rectangle in its bar's client coordinates; false when unknown.
  virtual bool PaintQueryButtonRect(RECT& /*rc*/) { return false; }
  // The button's drop-down arrow is a part of its own, pressed apart from the button.
  virtual bool PaintQuerySeparatedDropDown() { return false; }
};

namespace extpaint {

// Whether the object's run-time class or one of its bases has the name; false for null.
bool IsSourceKindOf(const CObject* object, const char* className);

// The object's answers: its own when it implements the interface, else the neutral defaults.
CExtPaintSourceQuery& QueryOf(CObject* object);

}  // namespace extpaint
