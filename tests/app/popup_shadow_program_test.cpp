// The drop shadow of the frame's menus in the running program on this display (an X server that
// composes nothing): a menu opened by the mouse or by the keys shows a soft shadow painted from
// the screen beneath it, never a black band; no frame of the opening shows the menu black; and
// closing the menu leaves the screen as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "main_dialog_program.h"
#include "program_runner.h"

namespace {

constexpr int kMenuBar = 32802;
constexpr DWORD kWaitMs = 5000;
// The popup menus' shadow depth in the Office 2003 theme.
constexpr int kDepth = 4;

using apptest::WindowRect;

int Channel(std::uint32_t bgra, int shift) { return static_cast<int>((bgra >> shift) & 0xFF); }
bool NearBlack(std::uint32_t bgra) {
  return Channel(bgra, 0) < 24 && Channel(bgra, 8) < 24 && Channel(bgra, 16) < 24;
}
int Brightness(std::uint32_t bgra) { return Channel(bgra, 0) + Channel(bgra, 8) + Channel(bgra, 16); }

// Pixels of the region (screen coordinates; each image captured at its origin) that are near
// black in `after` but were not in `before`.
int NewBlackPixels(const gui::Image& before, POINT beforeOrigin, const gui::Image& after, POINT afterOrigin,
                   RECT region) {
  auto inside = [](const gui::Image& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; };
  int count = 0;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x) {
      const int ax = x - afterOrigin.x, ay = y - afterOrigin.y, bx = x - beforeOrigin.x, by = y - beforeOrigin.y;
      if (!inside(after, ax, ay) || !inside(before, bx, by)) continue;
      if (NearBlack(after.At(ax, ay)) && !NearBlack(before.At(bx, by))) ++count;
    }
  return count;
}
int NewBlackPixels(const gui::Image& before, const gui::Image& after, POINT origin, RECT region) {
  return NewBlackPixels(before, origin, after, origin, region);
}

class PopupShadowProgramTest : public apptest::MenuInputProgramTest {
 protected:
  PopupShadowProgramTest() : MenuInputProgramTest(L"ovshadowcwd", L"ovshadowappdata") {}

  // The screen around the frame, with room for a shadow past its edges.
  RECT Area() const {
    RECT area = WindowRect(frame_);
    ::InflateRect(&area, 16, 16);
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    return area;
  }
  POINT FileTitle() const {
    const RECT bar = WindowRect(::GetDlgItem(frame_, kMenuBar));
    return POINT{bar.left + 14, (bar.top + bar.bottom) / 2};
  }
  // The menu's shadow margin on the screen: its right and bottom strips below the bar.
  std::vector<RECT> ShadowStrips(HWND menu) const {
    const RECT m = WindowRect(menu);
    const RECT bar = WindowRect(::GetDlgItem(frame_, kMenuBar));
    return {RECT{m.right - kDepth, bar.bottom + 8, m.right, m.bottom}, RECT{m.left + 8, m.bottom - kDepth, m.right, m.bottom}};
  }
  // Polls the screen from the moment a menu shows until it has been up for 400 ms; counts the
  // captures in which most of the menu is black (a window shown before its first paint) and
  // those in which its shadow margin shows black that the screen before (at the area's origin)
  // did not.
  HWND WatchOpening(const gui::Image& before, int* blackFrames, int* blackShadowFrames, int* captures) {
    *blackFrames = *blackShadowFrames = *captures = 0;
    const RECT area = Area();
    HWND menu = nullptr;
    DWORD shownAt = 0;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kWaitMs) {
      if (menu == nullptr) {
        const std::vector<HWND> menus = Menus();
        if (!menus.empty()) {
          menu = menus.front();
          shownAt = ::GetTickCount();
        }
      }
      if (menu != nullptr) {
        const RECT m = WindowRect(menu);
        const gui::Image shot = gui::CaptureScreenRect(m);
        int black = 0;
        for (std::uint32_t p : shot.pixels) black += NearBlack(p) ? 1 : 0;
        ++*captures;
        if (!shot.pixels.empty() && black * 10 > static_cast<int>(shot.pixels.size()) * 3) ++*blackFrames;
        int blackShadow = 0;
        for (const RECT& strip : ShadowStrips(menu))
          blackShadow += NewBlackPixels(before, POINT{area.left, area.top}, shot, POINT{m.left, m.top}, strip);
        if (blackShadow > 0) ++*blackShadowFrames;
        if (::GetTickCount() - shownAt > 400) break;
      }
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    return menu;
  }
  // The menu's shadow against the screen before it opened: soft (the background darkened to
  // 70-100 %) along the right and bottom edges, and no black added anywhere around the menu or
  // its title.
  void ExpectSoftShadow(HWND menu, const gui::Image& before, const wchar_t* name) {
    const RECT area = Area();
    const POINT origin{area.left, area.top};
    gui::Pump(300);
    const gui::Image after = gui::CaptureScreenRect(area);
    gui::SaveCapture(after, name);
    const RECT m = WindowRect(menu);
    const RECT bar = WindowRect(::GetDlgItem(frame_, kMenuBar));
    const RECT right{m.right - kDepth, bar.bottom + 8, m.right + kDepth, m.bottom - kDepth - 2};
    const RECT bottom{m.left + 8, m.bottom - kDepth, m.right - kDepth - 2, m.bottom + kDepth};
    const RECT title{m.left, bar.top, m.right + kDepth, bar.bottom};
    EXPECT_EQ(NewBlackPixels(before, after, origin, right), 0) << "black right of the menu";
    EXPECT_EQ(NewBlackPixels(before, after, origin, bottom), 0) << "black below the menu";
    EXPECT_EQ(NewBlackPixels(before, after, origin, title), 0) << "black beside the pressed title";
    // The painted shadow lies in the menu window's margin: each pixel is the background at
    // 75 % (next to the body) to 100 %, tinted or not, so never darker than 70 %.
    long sumBefore = 0, sumAfter = 0;
    int outOfRange = 0;
    for (int y = right.top; y < right.bottom; ++y)
      for (int x = m.right - kDepth; x < m.right; ++x) {
        const std::uint32_t b = before.At(x - origin.x, y - origin.y), a = after.At(x - origin.x, y - origin.y);
        sumBefore += Brightness(b);
        sumAfter += Brightness(a);
        for (int shift : {0, 8, 16})
          if (Channel(a, shift) > Channel(b, shift) + 3 || Channel(a, shift) < Channel(b, shift) * 70 / 100 - 3)
            ++outOfRange;
      }
    EXPECT_EQ(outOfRange, 0) << "shadow pixels that are not the darkened background";
    EXPECT_LT(sumAfter * 100, sumBefore * 92) << "no shadow right of the menu";
  }
  // Escape closes the menu; the screen under it and its shadow is as before.
  void ExpectNothingLeft(HWND menu, const gui::Image& before, const wchar_t* name) {
    RECT m = WindowRect(menu);
    for (int i = 0; i < 3 && !Menus().empty(); ++i) apptest::PressKey(VK_ESCAPE);
    ASSERT_TRUE(gui::PumpUntil([&] { return Menus().empty(); }, kWaitMs));
    MoveAway();
    const RECT area = Area();
    const RECT bar = WindowRect(::GetDlgItem(frame_, kMenuBar));
    // Below the bar (the title may keep its hot look a moment), the menu and its margin.
    RECT region{m.left - area.left, bar.bottom - area.top, m.right + 2 * kDepth - area.left,
                m.bottom + 2 * kDepth - area.top};
    gui::Image after;
    int differing = -1;
    gui::PumpUntil([&] {
      after = gui::CaptureScreenRect(area);
      differing = gui::CountDifferentPixels(before, after, region, 2);
      return differing == 0;
    }, 2000);
    gui::SaveCapture(after, name);
    EXPECT_EQ(differing, 0) << "pixels left behind by the menu or its shadow";
    for (HWND w : apptest::TopLevelWindows(program_.Id()))
      EXPECT_FALSE(::IsWindowVisible(w) && gui::ClassName(w) == L"Professional Shadow") << "a shadow window stayed";
  }
};

TEST_F(PopupShadowProgramTest, MenusOpenedByMouseOrKeysShowASoftShadowNoBlackFrameAndLeaveNothing) {
  struct Case {
    const wchar_t* name;
    bool mouse;
  };
  // Three openings each: an unpainted first frame lasts a few milliseconds, so one opening may
  // not show it.
  constexpr int kRounds = 3;
  for (const Case& c : {Case{L"mouse", true}, Case{L"keys", false}})
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(testing::Message() << (c.mouse ? "opened by the mouse" : "opened by Alt+F") << ", round " << round);
      const gui::Image before = gui::CaptureScreenRect(Area());
      int blackFrames = 0, blackShadowFrames = 0, captures = 0;
      HWND menu = nullptr;
      if (c.mouse) {
        const POINT title = FileTitle();
        ::SetCursorPos(title.x, title.y);
        gui::Pump(100);
        gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, title);
        menu = WatchOpening(before, &blackFrames, &blackShadowFrames, &captures);
        gui::SendScreenMouse(MOUSEEVENTF_LEFTUP, title);
        MoveAway();
      } else {
        gui::SendKeyInput(VK_MENU, false);
        gui::SendKeyInput('F', false);
        gui::SendKeyInput('F', true);
        gui::SendKeyInput(VK_MENU, true);
        menu = WatchOpening(before, &blackFrames, &blackShadowFrames, &captures);
      }
      ASSERT_NE(menu, nullptr) << "no menu opened";
      EXPECT_GT(captures, 3);
      EXPECT_EQ(blackFrames, 0) << "of " << captures << " captures while the menu opened";
      EXPECT_EQ(blackShadowFrames, 0) << "captures of " << captures << " with black in the shadow margin";
      if (round == 0) ExpectSoftShadow(menu, before, (std::wstring(L"app_popup_shadow_") + c.name).c_str());
      ExpectNothingLeft(menu, before, (std::wstring(L"app_popup_shadow_closed_") + c.name).c_str());
      if (HasFailure()) return;
    }
}

}  // namespace
