// Checks that each setter of a control marks it for repainting and leaves the drawing to the
// next paint, so that a run of settings draws once.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>

namespace setterrepaint {

struct Setter {
  const char* name;
  std::function<void()> set;
};

// `drawn` counts the pictures the control has drawn.
inline void ExpectEachOnlyInvalidates(HWND window, const int& drawn, std::initializer_list<Setter> setters) {
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.name);
    ::ValidateRect(window, nullptr);
    const int before = drawn;
    s.set();
    EXPECT_EQ(drawn, before);
    EXPECT_TRUE(::GetUpdateRect(window, nullptr, FALSE));
    ::UpdateWindow(window);
    EXPECT_GT(drawn, before);
  }
}

}  // namespace setterrepaint
