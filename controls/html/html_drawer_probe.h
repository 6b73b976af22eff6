// Looks into the drawer for checks its window cannot show: the cursor it sets over links, the
// colour its image shadows take, and the link under the pointer.
#pragma once

#include "controls/html/html_drawer.h"

struct HtmlDrawerProbe {
  static HCURSOR HandCursor(const CPPHtmlDrawer& d) { return d.m_handCursor; }
  static COLORREF ShadowColour(const CPPHtmlDrawer& d) { return d.m_shadowColour; }
  static int HotLink(const CPPHtmlDrawer& d) { return d.m_renderer.hotLink; }
};
