// What the slider-button tests share: a slider that reports every position the mouse gives it
// (readable from another thread while its tracking loop runs) and helpers to build one on a
// tool bar of the tool-bar fixture.
#pragma once

#include <atomic>

#include "tool_bar_support.h"
#include "toolkit/bars/bar_slider_button.h"
#include "toolkit/bars/bar_slider_button_probe.h"

namespace slidertest {

// Mirrors its position, and counts the position changes, for a watcher on another thread.
class WatchedSlider : public CExtBarSliderButton {
 public:
  using CExtBarSliderButton::CExtBarSliderButton;
  ULONG SetScrollPosition(ULONG position) override {
    mirror.store(position);
    changes.fetch_add(1);
    return CExtBarSliderButton::SetScrollPosition(position);
  }
  // Draws a part pressed, as the tracking loop would.
  void PressPart(int part) { SliderButtonProbe::SetPressedPart(*this, part); }
  std::atomic<ULONG> mirror{0};
  std::atomic<int> changes{0};
};

// The values a slider is built with.
struct Values {
  ULONG range;
  ULONG position;
  ULONG page;
  int arrowH;
  int arrowV;
  int controlH = 50;
  int controlV = 50;
};

inline WatchedSlider* MakeSlider(CExtToolControlBar* bar, UINT id, const Values& v) {
  auto* slider = new WatchedSlider(bar, id, 0, v.range, v.position, v.page, v.arrowH, v.arrowV, v.controlH, v.controlV);
  slider->mirror.store(v.position);
  return slider;
}

}  // namespace slidertest
