// Stand-ins for tool bars and their buttons, with the run-time class names the tool-bar paint
// rules look for and every fact those rules ask through the paint-source query interface.
#pragma once

#include "toolkit/paint/paint_source.h"

namespace pmtest {

class CExtToolControlBar : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtToolControlBar)

 public:
  bool PaintQueryPanelMode() override { return panelMode; }
  bool PaintQueryFloating() override { return floating; }
  bool PaintQueryInDockBar() override { return inDockBar; }
  bool PaintQueryDockedVertically() override { return dockedVertically; }
  bool PaintQueryHasDockSite() override { return hasDockSite; }
  bool PaintQueryInParentWindow() override { return hostedInNonFrame; }
  DWORD PaintQueryBarFlags() override { return barFlags; }
  bool PaintQueryClientRect(RECT& rc) override {
    rc = client;
    return true;
  }

  // A tool bar docked horizontally in a frame.
  bool panelMode = false, floating = false, inDockBar = true, dockedVertically = false, hasDockSite = true,
       hostedInNonFrame = false;
  int barFlags = 0;
  RECT client{};
};

class CExtMenuControlBar : public CExtToolControlBar {
  DECLARE_DYNAMIC(CExtMenuControlBar)
};

class CExtPanelControlBar : public CExtToolControlBar {
  DECLARE_DYNAMIC(CExtPanelControlBar)
};

class CExtBarButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtBarButton)

 public:
  CObject* PaintQueryButtonBar() override { return bar; }
  bool PaintQueryButtonRect(RECT& rc) override {
    rc = rect;
    return true;
  }
  bool PaintQuerySeparatedDropDown() override { return separatedDropDown; }

  CObject* bar = nullptr;
  RECT rect{};
  bool separatedDropDown = false;
};

class CExtBarContentExpandButton : public CExtBarButton {
  DECLARE_DYNAMIC(CExtBarContentExpandButton)
};

class CExtBarColorButton : public CExtBarButton {
  DECLARE_DYNAMIC(CExtBarColorButton)
};

}  // namespace pmtest
