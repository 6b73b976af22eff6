// Looks into the drawer for checks its window cannot show: the cursor it sets over links, the
// colour its image shadows take, and the link under the pointer; registered bitmaps, which no
// owner uses; and a stand-in for the shell that opens address links.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/html/html_drawer.h"
#include "controls/html/markup_renderer_probe.h"

struct HtmlDrawerProbe {
  static HCURSOR HandCursor(const CPPHtmlDrawer& d) { return d.m_handCursor; }
  static COLORREF ShadowColour(const CPPHtmlDrawer& d) { return d.m_shadowColour; }
  static int HotLink(const CPPHtmlDrawer& d) { return html::MarkupRendererProbe::HotLink(d.m_renderer); }
  static std::uint32_t RegisterBitmap(CPPHtmlDrawer& d, HBITMAP bitmap) { return d.RegisterBitmap(bitmap); }
  // Every drawer's address links go to the opener instead of the shell; an empty function puts
  // the shell back.
  static void SetAddressOpener(std::function<bool(const std::wstring&)> opener);
};
