// Windows standing in for the toolkit's bars while the bar classes are not built: each has the
// run-time class name of the bar it plays (the paint rules recognise bars by that name),
// answers the paint layer's bar queries from plain fields, can have a non-client border, and
// can answer the inherited-background request.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

namespace bartest {

// Run-time classes named as the bars they stand for, derived as those bars are.
CRuntimeClass* FrameClass();        // CFrameWnd
CRuntimeClass* MiniFrameClass();    // CExtMiniDockFrameWnd
CRuntimeClass* ControlBarClass();   // CExtControlBar
CRuntimeClass* ToolBarClass();      // CExtToolControlBar
CRuntimeClass* MenuBarClass();      // CExtMenuControlBar
CRuntimeClass* PanelBarClass();     // CExtPanelControlBar
CRuntimeClass* StatusBarClass();    // CExtStatusControlBar
CRuntimeClass* DockOuterBarClass(); // CExtDockOuterBar
CRuntimeClass* BarButtonClass();    // CExtBarButton (not a window)

class StandIn : public CWnd, public CExtPaintSourceQuery {
 public:
  explicit StandIn(CRuntimeClass* kind = nullptr) : m_kind(kind) {}
  ~StandIn() override;
  CRuntimeClass* GetRuntimeClass() const override { return m_kind ? m_kind : CWnd::GetRuntimeClass(); }

  // A hidden child of the parent (a top-level popup without one, owned by `owner` when given),
  // placed at rc in the parent's client coordinates; insets make a non-client border.
  bool Make(CWnd* parent, const RECT& rc, UINT id = 0, RECT insets = {}, HWND owner = nullptr);

  // Answers of the bar queries.
  bool dockSite = false, floating = false, docked = false, dockedH = false, dockedV = false;
  bool inParent = false, gripper = false, fixedMode = false;
  CWnd* dockBar = nullptr;
  DWORD barStyle = 0, barFlags = 0;
  std::vector<RECT> rows;
  std::vector<int> rowEnds;
  // Docks the bar into a frame through the dock bar, at the top (horizontal) or a side.
  void DockIn(CWnd* bar, bool horizontal);

  // Called for every inherited-background request this window receives.
  std::function<void(CExtPaintManager::InheritedBackgroundRequest&)> onInherited;
  int inheritedRequests = 0;

  bool PaintQueryHasDockSite() override { return dockSite; }
  CWnd* PaintQueryDockBar() override { return dockBar; }
  bool PaintQueryFloating() override { return floating; }
  bool PaintQueryDocked() override { return docked; }
  bool PaintQueryDockedHorizontally() override { return dockedH; }
  bool PaintQueryDockedVertically() override { return dockedV; }
  DWORD PaintQueryBarStyle() override { return barStyle; }
  bool PaintQueryInParentWindow() override { return inParent; }
  bool PaintQueryHasGripper() override { return gripper; }
  DWORD PaintQueryBarFlags() override { return barFlags; }
  bool PaintQueryFixedMode() override { return fixedMode; }
  bool PaintQueryRowPieces(HWND, std::vector<RECT>& outRows, std::vector<int>& outEnds) override {
    outRows = rows;
    outEnds = rowEnds;
    return !rows.empty();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRuntimeClass* m_kind;
  RECT m_insets{};
};

// A bar button: not a window, its bar answers for it.
class BarButton : public CObject, public CExtPaintSourceQuery {
 public:
  explicit BarButton(CObject* bar) : m_bar(bar) {}
  CRuntimeClass* GetRuntimeClass() const override { return BarButtonClass(); }
  CObject* PaintQueryOwnerBar() override { return m_bar; }

 private:
  CObject* m_bar;
};

// Fills the rectangle with a colour (a test's own backdrop, not a paint rule).
void FillWith(CDC& dc, const RECT& rc, COLORREF color);

}  // namespace bartest
