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

  // ---- Right-to-left layout of push-button sources ----
  // A popup menu (CExtPopupMenuWnd): the menu lays itself out right to left.
  virtual bool PaintQueryRightToLeft() { return false; }
  // A control bar: the window that owns it and its parent window; null when none. A bar
  // button's bar is its PaintQueryOwnerBar().
  virtual HWND PaintQueryOwnerWindow() { return nullptr; }
  virtual HWND PaintQueryParentWindow() { return nullptr; }
};

namespace extpaint {

// Whether the object's run-time class or one of its bases has the name; false for null.
bool IsSourceKindOf(const CObject* object, const char* className);

// The object's answers: its own when it implements the interface, else the neutral defaults.
CExtPaintSourceQuery& QueryOf(CObject* object);

}  // namespace extpaint
