// What tells a skinned control from one the system draws: given a face colour of its own (a
// fact no system colour matches), the classic theme paints every skinned control with colours
// made from it, so a control the system draws shows none of them.
//
//   skincheck::ToldFace told;
//   ... build the dialog under the base paint manager, capture it ...
//   EXPECT_GE(ctltest::CountPixels(image, rc, skincheck::ClassicColourOf(control)), 8);
#pragma once

#include <windows.h>

#include <optional>

#include "canvas.h"
#include "gui_harness.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/paint_manager.h"

namespace skincheck {

constexpr COLORREF kToldFace = RGB(90, 140, 200);

// For its lifetime, tells the paint manager the face colour and the classic look without visual
// styles (build or rebuild the manager after it); on leaving puts back the face and look that were
// there, so a failed assertion in between leaks nothing. Untold, it only keeps and puts back the
// two facts, for a case that sets them its own way.
class ToldFace {
 public:
  explicit ToldFace(bool tell = true)
      : m_face(g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE]),
        m_themed(g_PaintManagerHolder.m_facts.controlsThemed) {
    if (!tell) return;
    g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = kToldFace;
    g_PaintManagerHolder.m_facts.controlsThemed = false;
  }
  ~ToldFace() {
    g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = m_face;
    g_PaintManagerHolder.m_facts.controlsThemed = m_themed;
  }
  ToldFace(const ToldFace&) = delete;
  ToldFace& operator=(const ToldFace&) = delete;

 private:
  std::optional<COLORREF> m_face;
  std::optional<bool> m_themed;
};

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
