// Reads the arrow-glyph sizing rule of the spin buttons, which only the drawing code needs; the
// manager's inherited-background switch and resource pictures; its caption fonts and its
// classic scroll-bar option.
#pragma once

#include "toolkit/paint/paint_manager.h"

struct PaintManagerProbe {
  static int ArrowGlyphPointSize(const RECT& rc) { return CExtPaintManager::ArrowGlyphPointSize(rc); }
  static void SetInheritedBackground(CExtPaintManager& pm, bool on) { pm.m_bInheritedBackground = on; }
  static const CExtBitmap& ResourceBitmap(const CExtPaintManager& pm, int index) {
    return pm.m_resourceBitmaps[index];
  }
  static HFONT CaptionFont(const CExtPaintManager& pm) { return static_cast<HFONT>(pm.m_FontCaption.GetSafeHandle()); }
  static HFONT SecondCaptionFont(const CExtPaintManager& pm) {
    return static_cast<HFONT>(pm.m_FontSecondCaption.GetSafeHandle());
  }
  static void SetScrollBarOption(CExtPaintManager& pm, bool on) { pm.m_bScrollBarOption = on; }
};
