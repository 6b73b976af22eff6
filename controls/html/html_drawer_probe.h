// Looks into the drawer for checks its window cannot show: the cursor it sets over links, the
// colour its image shadows take, and the link under the pointer; and a stand-in for the shell
// that opens address links.
#pragma once

#include <functional>
#include <string>

#include "controls/html/html_drawer.h"

struct HtmlDrawerProbe {
  static HCURSOR HandCursor(const CPPHtmlDrawer& d) { return d.m_handCursor; }
  static COLORREF ShadowColour(const CPPHtmlDrawer& d) { return d.m_shadowColour; }
  static int HotLink(const CPPHtmlDrawer& d) { return d.m_renderer.hotLink; }
  // Every drawer's address links go to the opener instead of the shell; an empty function puts
  // the shell back.
  static void SetAddressOpener(std::function<bool(const std::wstring&)> opener);
};
