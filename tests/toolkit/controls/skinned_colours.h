// What tells a skinned control from one the system draws: given a face colour of its own (a
// fact no system colour matches), the classic theme paints every skinned control with colours
// made from it, so a control the system draws shows none of them.
//
//   skincheck::TellFace();
//   ... build the dialog under the base paint manager, capture it ...
//   EXPECT_GE(skincheck::CountPixels(image, rc, skincheck::ClassicColourOf(control)), 8);
//   skincheck::UntellFace();
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "gui_harness.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/paint_manager.h"

namespace skincheck {

constexpr COLORREF kToldFace = RGB(90, 140, 200);

// Tells the paint manager the face colour and the classic look without visual styles (build or
// rebuild the manager after it); takes both back.
inline void TellFace() {
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = kToldFace;
  g_PaintManagerHolder.m_facts.controlsThemed = false;
}
inline void UntellFace() {
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE].reset();
  g_PaintManagerHolder.m_facts.controlsThemed.reset();
}

// Pixels of exactly this colour in the region (clipped to the image).
inline int CountPixels(const gui::Image& image, RECT region, COLORREF colour) {
  const std::uint32_t want = static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 |
                             GetBValue(colour);
  int count = 0;
  for (int y = std::max<int>(region.top, 0); y < std::min<int>(region.bottom, image.height); ++y)
    for (int x = std::max<int>(region.left, 0); x < std::min<int>(region.right, image.width); ++x)
      count += (image.At(x, y) & 0xFFFFFF) == want;
  return count;
}

// The told face's colour a skinned control shows in the classic theme:
// - an idle edit frames itself in the face darkened by 0.1;
// - a scroll bar fills its track with the face mixed halfway to the button highlight (each
//   channel F + (H - F) / 2, the signed difference halved by truncation);
// - every other control (push, check and radio buttons, group box, label, spin, progress bar,
//   combo border, zoom slider) fills or frames with the face itself (colour id 1000 or system
//   colour 15).
inline COLORREF ClassicColourOf(CWnd* control) {
  const COLORREF face = kToldFace;
  if (control->IsKindOf(RUNTIME_CLASS(CExtEdit))) return CExtPaintManager::AdjustColorHls(face, 0.0, -0.1, 0.0);
  if (control->IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar))) return face;
  if (control->IsKindOf(RUNTIME_CLASS(CExtScrollBar))) {
    const COLORREF h = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    auto half = [](int f, int hi) { return f + (hi - f) / 2; };
    return RGB(half(GetRValue(face), GetRValue(h)), half(GetGValue(face), GetGValue(h)),
               half(GetBValue(face), GetBValue(h)));
  }
  return face;
}

}  // namespace skincheck
