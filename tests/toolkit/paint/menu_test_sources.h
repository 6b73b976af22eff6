// Stand-ins for the popup menu, the tool bars and the bar buttons the menu drawing asks about:
// each answers the paint queries from fields a test sets.
#pragma once

#include "toolkit/paint/paint_source.h"

// Answers the drawing code's paint questions from public fields, so a test changes an answer by
// assigning a field before it draws. The fields start as zero, false or null, which amounts to a
// plain source with nothing set. The derived types add no answers of their own: they differ in
// runtime class alone, which is what lets drawing code that asks for a source's class tell them
// apart.
class CExtPopupMenuWnd : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtPopupMenuWnd)

 public:
  DWORD PaintQueryTrackFlags() override { return trackFlags; }
  bool PaintQueryRibbonStyle() override { return ribbon; }
  bool PaintQueryRtl() override { return rtl; }
  CObject* PaintQueryTrackCookie() override { return cookie; }
  bool PaintQueryOpenedFromParentItem() override { return fromParentItem; }
  int PaintQueryLastItemIconAreaWidth() override { return lastIconAreaWidth; }

  DWORD trackFlags = 0;
  bool ribbon = false;
  bool rtl = false;
  CObject* cookie = nullptr;
  bool fromParentItem = false;
  int lastIconAreaWidth = 0;
};

class CExtToolControlBar : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtToolControlBar)

 public:
  // Index 0 reads the first word; any other index, negative ones included, reads the second, so
  // the two-element array is not overrun.
  DWORD PaintQueryBarStateWord(int word) override { return words[word == 0 ? 0 : 1]; }
  bool PaintQueryHasDockSite() override { return hasDockSite; }
  CObject* PaintQueryOpenButton() override { return openButton; }

  DWORD words[2] = {0, 0};
  bool hasDockSite = false;
  CObject* openButton = nullptr;
};

class CExtMenuControlBar : public CExtToolControlBar {
  DECLARE_DYNAMIC(CExtMenuControlBar)
};

class CExtBarButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtBarButton)

 public:
  bool PaintQueryShowsIcon() override { return showsIcon; }
  bool showsIcon = false;
};

class CExtBarContentExpandButton : public CExtBarButton {
  DECLARE_DYNAMIC(CExtBarContentExpandButton)
};
