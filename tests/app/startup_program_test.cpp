// What a user sees while the program starts, read off the screen: the frame appears whole, and
// the splash stays above it for as long as it shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "gui_harness.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace {

constexpr wchar_t kSplashClass[] = L"SplashScreenExClass";
constexpr wchar_t kCaptionPrefix[] = L"Brightfold Vantorn - ";

using apptest::WindowRect;

int Channel(std::uint32_t bgra, int shift) { return static_cast<int>((bgra >> shift) & 0xFF); }
bool Light(std::uint32_t bgra) { return Channel(bgra, 0) > 200 && Channel(bgra, 8) > 200 && Channel(bgra, 16) > 200; }
bool Black(std::uint32_t bgra) { return Channel(bgra, 0) < 16 && Channel(bgra, 8) < 16 && Channel(bgra, 16) < 16; }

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

// Whether `upper` stands above `lower` in the system's order of windows.
bool StandsAbove(HWND upper, HWND lower) {
  for (HWND w = ::GetWindow(lower, GW_HWNDPREV); w != nullptr; w = ::GetWindow(w, GW_HWNDPREV))
    if (w == upper) return true;
  return false;
}

class StartupProgramTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HWND frame = FindShown(program_.Id(), nullptr, kCaptionPrefix)) ::PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!program_.WaitExit(15000)) program_.Kill();
  }

  struct Shot {
    gui::Image image;
    // The splash showed above the frame in the system's order all the while.
    bool splashAbove = false;
    // The splash showed behind the frame, not on its way out.
    bool splashBehind = false;
    DWORD at = 0;
  };

  // Starts the program and reads the frame's rectangle off the screen as often as it can, from
  // the first poll that finds the frame shown, for `forMs`.
  void StartAndCapture(DWORD forMs) {
    ASSERT_TRUE(apptest::CopyTables(folder_.Path()));
    ASSERT_TRUE(program_.Start(folder_.Path(), appData_.Path()));
    const DWORD start = ::GetTickCount();
    DWORD shownAt = 0;
    while (::GetTickCount() - start < 20000 && (shownAt == 0 || ::GetTickCount() - shownAt < forMs)) {
      if (HWND s = FindShown(program_.Id(), kSplashClass, nullptr)) {
        splash_ = s;
        splashRect_ = WindowRect(s);
      }
      if (frame_ == nullptr) {
        frame_ = FindShown(program_.Id(), nullptr, kCaptionPrefix);
        if (frame_ == nullptr) {
          ::Sleep(1);
          continue;
        }
        shownAt = ::GetTickCount();
      }
      frameRect_ = WindowRect(frame_);
      Shot shot;
      // On its way out the splash takes no more input and steps behind the frame, handing its
      // place over to it.
      auto splashAbove = [&] { return splash_ != nullptr && ::IsWindowVisible(splash_) && StandsAbove(splash_, frame_); };
      const bool splashBefore = splashAbove();
      shot.image = gui::CaptureScreenRect(frameRect_);
      // Reading the screen takes a while: a splash that hid meanwhile may have left the frame in
      // its place.
      shot.splashAbove = splashBefore && splashAbove();
      shot.splashBehind = splash_ != nullptr && ::IsWindowVisible(splash_) && ::IsWindowEnabled(splash_) &&
                          !StandsAbove(splash_, frame_);
      shot.at = ::GetTickCount() - shownAt;
      shots_.push_back(std::move(shot));
    }
  }

  apptest::TempFolder folder_{L"ovstartcwd"};
  apptest::TempFolder appData_{L"ovstartappdata"};
  apptest::Program program_;
  std::vector<Shot> shots_;
  HWND frame_ = nullptr, splash_ = nullptr;
  RECT frameRect_{}, splashRect_{};
};

TEST_F(StartupProgramTest, TheSplashStaysAboveTheFrameWhileItShows) {
  ASSERT_NO_FATAL_FAILURE(StartAndCapture(1500));
  ASSERT_NE(frame_, nullptr) << "the frame never showed";
  ASSERT_FALSE(shots_.empty());
  gui::SaveCapture(shots_.back().image, L"app_startup_frame_with_splash");
  RECT overlap{};
  const bool overlaps = splash_ != nullptr && ::IntersectRect(&overlap, &frameRect_, &splashRect_);
  // While the splash shows above the frame, the part of it the frame would cover shows the
  // splash, from the frame's first appearance on: its picture, neither the frame's light face nor
  // the black of a window not painted yet. Nor does it stand behind the frame before it goes.
  if (!overlaps) GTEST_SKIP() << "the splash and the frame do not overlap on this screen";
  int checked = 0, covered = 0, unpainted = 0, behind = 0;
  for (size_t i = 0; i < shots_.size(); ++i) {
    behind += shots_[i].splashBehind ? 1 : 0;
    if (!shots_[i].splashAbove) continue;
    int light = 0, black = 0, total = 0;
    for (int y = overlap.top - frameRect_.top; y < overlap.bottom - frameRect_.top; ++y)
      for (int x = overlap.left - frameRect_.left; x < overlap.right - frameRect_.left; ++x, ++total) {
        light += Light(shots_[i].image.At(x, y)) ? 1 : 0;
        black += Black(shots_[i].image.At(x, y)) ? 1 : 0;
      }
    ++checked;
    if (light * 10 > total && covered++ == 0) gui::SaveCapture(shots_[i].image, L"app_startup_splash_covered");
    if (black * 10 > total && unpainted++ == 0) gui::SaveCapture(shots_[i].image, L"app_startup_splash_black");
  }
  EXPECT_EQ(covered, 0) << "of " << checked << " captures while the splash showed, the frame covers it";
  EXPECT_EQ(unpainted, 0) << "of " << checked << " captures while the splash showed, it is black";
  EXPECT_EQ(behind, 0) << "of " << shots_.size() << " captures, " << behind
                        << " show the splash behind the frame before it went";
  if (checked == 0) GTEST_SKIP() << "the splash had hidden before the frame showed";
}

// A frame shown before it is painted fills in on the screen piece by piece: a black strip where
// the menu bar goes, some seat rows and not others. Every capture shows either none of the frame
// or all of it, as it ends up.
TEST_F(StartupProgramTest, TheFrameAppearsWholeNotPieceByPiece) {
  ASSERT_NO_FATAL_FAILURE(StartAndCapture(1000));
  ASSERT_NE(frame_, nullptr) << "the frame never showed";
  ASSERT_GE(shots_.size(), 2u);
  const gui::Image& last = shots_.back().image;
  // What the program draws inside the frame's border and caption (whose active look may change
  // meanwhile), in the frame's coordinates; less the splash's part.
  RECT client{};
  ::GetClientRect(frame_, &client);
  ::MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  ::OffsetRect(&client, -frameRect_.left, -frameRect_.top);
  RECT hidden{};
  if (splash_ != nullptr && ::IntersectRect(&hidden, &frameRect_, &splashRect_))
    ::OffsetRect(&hidden, -frameRect_.left, -frameRect_.top);
  const int height = client.bottom - client.top;
  // A row is as it ends up when at most the caret's pixel in it differs.
  auto finishedRows = [&](const gui::Image& image) {
    int rows = 0;
    for (int y = client.top; y < client.bottom; ++y) {
      int differ = 0;
      for (int x = client.left; x < client.right; ++x) {
        const POINT p{x, y};
        if (!::PtInRect(&hidden, p) && image.At(x, y) != last.At(x, y)) ++differ;
      }
      if (differ <= 2) ++rows;
    }
    return rows;
  };
  int partial = 0;
  for (const Shot& shot : shots_) {
    if (shot.image.width != last.width || shot.image.height != last.height) continue;
    const int rows = finishedRows(shot.image);
    if (rows * 20 > height && rows * 50 < height * 49) {
      if (partial++ == 0) gui::SaveCapture(shot.image, L"app_startup_frame_piecewise");
      ADD_FAILURE() << shot.at << " ms after the frame showed, " << rows << " of its " << height
                    << " rows are as they end up";
    }
  }
  EXPECT_EQ(partial, 0) << "of " << shots_.size() << " captures, the frame shows in part";
}

// When the splash goes, the frame shows at once where the splash lay: no piece of the splash stays
// on the screen over it once the rest has gone.
TEST_F(StartupProgramTest, NothingOfTheSplashStaysOverTheFrameWhenItGoes) {
  ASSERT_NO_FATAL_FAILURE(StartAndCapture(0));
  ASSERT_NE(frame_, nullptr) << "the frame never showed";
  RECT overlap{};
  if (splash_ == nullptr || !::IsWindowVisible(splash_) || !::IntersectRect(&overlap, &frameRect_, &splashRect_))
    GTEST_SKIP() << "no splash over the frame when the frame showed";
  const DWORD waitStart = ::GetTickCount();
  while (::IsWindow(splash_) && ::IsWindowVisible(splash_) && ::GetTickCount() - waitStart < 10000) ::Sleep(1);
  ASSERT_FALSE(::IsWindow(splash_) && ::IsWindowVisible(splash_)) << "the splash never went";
  const DWORD goneAt = ::GetTickCount();
  std::vector<Shot> after;
  while (::GetTickCount() - goneAt < 600) {
    Shot shot;
    shot.image = gui::CaptureScreenRect(overlap);
    shot.at = ::GetTickCount() - goneAt;
    after.push_back(std::move(shot));
  }
  ::Sleep(400);
  const gui::Image settled = gui::CaptureScreenRect(overlap);
  ASSERT_FALSE(after.empty());
  // The frame takes a few milliseconds to go back where the splash lay; past them every capture
  // (but for the caret, which may blink meanwhile) shows the frame as it stays.
  constexpr DWORD kPatienceMs = 20;
  int stale = 0;
  DWORD lastStale = 0;
  for (const Shot& shot : after) {
    if (shot.at < kPatienceMs) continue;
    int differ = 0;
    for (int y = 0; y < shot.image.height; ++y)
      for (int x = 0; x < shot.image.width; ++x) differ += shot.image.At(x, y) != settled.At(x, y) ? 1 : 0;
    if (differ * 100 > shot.image.width * shot.image.height) {
      if (stale++ == 0) gui::SaveCapture(shot.image, L"app_startup_splash_left_behind");
      lastStale = shot.at;
    }
  }
  EXPECT_EQ(stale, 0) << "of " << after.size() << " captures after the splash went, " << stale
                      << " still show something else than the frame, the last " << lastStale << " ms after";
}

}  // namespace
