// Looks into the drawer for checks its window cannot show: the cursor it sets over links, the
// colour its image shadows take, and the link under the pointer; settings no owner uses (message
// links, disabled colours, shadows, registered bitmaps); and a stand-in for the shell that opens
// address links.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/html/html_drawer.h"

struct HtmlDrawerProbe {
  static HCURSOR HandCursor(const CPPHtmlDrawer& d) { return d.m_handCursor; }
  static COLORREF ShadowColour(const CPPHtmlDrawer& d) { return d.m_shadowColour; }
  static int HotLink(const CPPHtmlDrawer& d) { return d.m_renderer.hotLink; }
  // Settings only the checks write.
  static void SetMessageLinkTarget(CPPHtmlDrawer& d, HWND hwnd, UINT message, LPARAM lParam) {
    d.SetMessageLinkTarget(hwnd, message, lParam);
  }
  static void EnableColours(CPPHtmlDrawer& d, bool enabled, COLORREF disabled) { d.EnableColours(enabled, disabled); }
  static void SetShadow(CPPHtmlDrawer& d, bool soft, int dx, int dy, int blurX, int blurY, int darkness) {
    d.SetShadow(soft, dx, dy, blurX, blurY, darkness);
  }
  static std::uint32_t RegisterBitmap(CPPHtmlDrawer& d, HBITMAP bitmap) { return d.RegisterBitmap(bitmap); }
  // Every drawer's address links go to the opener instead of the shell; an empty function puts
  // the shell back.
  static void SetAddressOpener(std::function<bool(const std::wstring&)> opener);
};
