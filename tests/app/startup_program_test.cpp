// What a user sees while the program starts, read off the screen: the splash stays above the
// frame for as long as it shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace {

constexpr wchar_t kSplashClass[] = L"SplashScreenExClass";
constexpr wchar_t kCaptionPrefix[] = L"Brightfold Vantorn - ";
constexpr DWORD kSettleMs = 300;

RECT WindowRect(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  return r;
}

int Channel(std::uint32_t bgra, int shift) { return static_cast<int>((bgra >> shift) & 0xFF); }
bool Light(std::uint32_t bgra) { return Channel(bgra, 0) > 200 && Channel(bgra, 8) > 200 && Channel(bgra, 16) > 200; }

// The visible top-level window of the process with this class, or whose caption starts with the
// prefix.
HWND FindShown(DWORD pid, const wchar_t* className, const wchar_t* captionPrefix) {
  for (HWND w : apptest::TopLevelWindows(pid)) {
    if (!::IsWindowVisible(w)) continue;
    if (className && gui::ClassName(w) == className) return w;
    if (captionPrefix && gui::WindowText(w).rfind(captionPrefix, 0) == 0) return w;
  }
  return nullptr;
}

class StartupProgramTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HWND frame = FindShown(program_.Id(), nullptr, kCaptionPrefix)) ::PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!program_.WaitExit(15000)) program_.Kill();
  }

  apptest::TempFolder folder_{L"ovstartcwd"};
  apptest::TempFolder appData_{L"ovstartappdata"};
  apptest::Program program_;
};

TEST_F(StartupProgramTest, TheSplashStaysAboveTheFrameWhileItShows) {
  ASSERT_TRUE(apptest::CopyTables(folder_.Path()));
  ASSERT_TRUE(program_.Start(folder_.Path(), appData_.Path()));
  struct Shot {
    gui::Image image;
    bool splashShown = false;
    DWORD at = 0;
  };
  std::vector<Shot> shots;
  HWND frame = nullptr, splash = nullptr;
  RECT frameRect{}, splashRect{};
  const DWORD start = ::GetTickCount();
  DWORD shownAt = 0;
  // From the first poll that finds the frame shown, for 1.5 s.
  while (::GetTickCount() - start < 20000 && (shownAt == 0 || ::GetTickCount() - shownAt < 1500)) {
    if (HWND s = FindShown(program_.Id(), kSplashClass, nullptr)) {
      splash = s;
      splashRect = WindowRect(s);
    }
    if (frame == nullptr) {
      frame = FindShown(program_.Id(), nullptr, kCaptionPrefix);
      if (frame == nullptr) {
        ::Sleep(1);
        continue;
      }
      shownAt = ::GetTickCount();
    }
    frameRect = WindowRect(frame);
    Shot shot;
    shot.splashShown = splash != nullptr && ::IsWindowVisible(splash);
    shot.image = gui::CaptureScreenRect(frameRect);
    shot.at = ::GetTickCount() - shownAt;
    shots.push_back(std::move(shot));
  }
  ASSERT_NE(frame, nullptr) << "the frame never showed";
  ASSERT_FALSE(shots.empty());
  gui::SaveCapture(shots.back().image, L"app_startup_frame_with_splash");
  RECT overlap{};
  const bool overlaps = splash != nullptr && ::IntersectRect(&overlap, &frameRect, &splashRect);
  // While the splash shows, the part of it the frame would cover shows the splash: its dark
  // picture, not the frame's light face. The frame's first showing and activation take a
  // moment before the splash is put back on top.
  if (!overlaps) GTEST_SKIP() << "the splash and the frame do not overlap on this screen";
  int checked = 0, covered = 0;
  for (size_t i = 0; i < shots.size(); ++i) {
    if (!shots[i].splashShown || shots[i].at < kSettleMs) continue;
    int light = 0, total = 0;
    for (int y = overlap.top - frameRect.top; y < overlap.bottom - frameRect.top; ++y)
      for (int x = overlap.left - frameRect.left; x < overlap.right - frameRect.left; ++x, ++total)
        light += Light(shots[i].image.At(x, y)) ? 1 : 0;
    ++checked;
    if (light * 10 > total && covered++ == 0) gui::SaveCapture(shots[i].image, L"app_startup_splash_covered");
  }
  EXPECT_EQ(covered, 0) << "of " << checked << " captures while the splash showed, the frame covers it";
  if (checked == 0) GTEST_SKIP() << "the splash had hidden before the frame showed";
}

}  // namespace
