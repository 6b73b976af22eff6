// Reaches the pictures and colours the Studio themes build for themselves.
#pragma once

#include "toolkit/paint/pm_studio.h"

// Relies on the friend declarations in the 2008 and 2010 themes. Each accessor returns a reference
// to the member itself, so a write through it changes what the manager draws.
struct StudioProbe {
  static constexpr int kHotDefault = CExtPaintManagerStudio2008::HotDefault;
  static auto& MenuItemHot(CExtPaintManagerStudio2008& pm) { return pm.m_bmpMenuItemHot; }
  static auto& BackgroundTexture(CExtPaintManagerStudio2010& pm) { return pm.m_bmpBackgroundTexture; }
  static auto& ButtonFace(CExtPaintManagerStudio2010& pm) { return pm.m_bmpButtonFace; }
  static auto& Frame(CExtPaintManagerStudio2010& pm) { return pm.m_bmpFrame; }
  // Index 0 to 2 for horizontal bars, plus 3 for vertical: pressed vertical is 5.
  static auto& Chevron(CExtPaintManagerStudio2010& pm) { return pm.m_bmpChevron; }
  static auto& Caption(CExtPaintManagerStudio2010& pm) { return pm.m_bmpCaption; }
  static auto& ChevronGlyph(CExtPaintManagerStudio2010& pm) { return pm.m_clrChevronGlyph; }
  static auto& CaptionStrip(CExtPaintManagerStudio2010& pm) { return pm.m_clrCaptionStrip; }
};
