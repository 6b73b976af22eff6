// Rules of the frame and the application object that need no window: keeping windows on the
// desktop, the game's name in captions, and the message about damaged table files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/frame_rules_probe.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "app/table_loading.h"

namespace {

const RECT kDesktop = {-1280, 0, 1920, 1040};  // two monitors, the left one at negative x

TEST(ClampToDesktop, KeepsWindowsOnTheDesktop) {
  struct Case {
    int left, width, top, height;
    int wantLeft, wantTop;
  } cases[] = {
      {100, 400, 100, 300, 100, 100},      // inside: unchanged
      {-2000, 400, -50, 300, -1280, 0},    // left of and above the desktop
      {1700, 400, 900, 300, 1520, 740},    // right and bottom edges aligned with the desktop's
      {1920, 0, 1040, 0, -1280, 0},        // no size: at or beyond the far edges goes to the near ones
      {1919, 0, 1039, 0, 1919, 1039},
      {-1280, 3200, 0, 1040, -1280, 0},    // exactly the desktop's size
      {500, 3400, 300, 1200, -1280, 0},    // larger than the desktop: its corner on it
  };
  for (const Case& c : cases) {
    int left = c.left, top = c.top;
    framerulesprobe::ClampToDesktopRect(kDesktop, &left, c.width, &top, c.height);
    EXPECT_EQ(left, c.wantLeft) << c.left << "," << c.width;
    EXPECT_EQ(top, c.wantTop) << c.top << "," << c.height;
  }
}

TEST(ClampToDesktop, AnUnmeasuredDesktopMovesNothing) {
  int left = 100, top = 50;
  framerulesprobe::ClampToDesktopRect(RECT{0, 0, 0, 0}, &left, 560, &top, 350);
  EXPECT_EQ(left, 100);
  EXPECT_EQ(top, 50);
}

TEST(ClampFramePosition, PullsASavedPositionBackOntoTheDesktop) {
  struct Case {
    int left, top, wantLeft, wantTop;
  } cases[] = {
      {200, 150, 200, 150},
      {-32000, -32000, -1280, 0},  // where a minimized window is
      {-1000, 10, -1000, 10},      // on the left monitor
      {1920, 1040, -1280, 0},
      {5000, 20, -1280, 20},
  };
  for (const Case& c : cases) {
    int left = c.left, top = c.top;
    framerulesprobe::ClampFramePosition(kDesktop, &left, &top);
    EXPECT_EQ(left, c.wantLeft) << c.left;
    EXPECT_EQ(top, c.wantTop) << c.top;
  }
  // A negative top becomes 0 even where the desktop reaches above 0.
  int left = 0, top = -100;
  framerulesprobe::ClampFramePosition(RECT{0, -500, 800, 600}, &left, &top);
  EXPECT_EQ(top, 0);
}

// Before start-up reads the settings file, the application object holds the settings' defaults.
TEST(ApplicationObject, StartsWithTheSettingsDefaults) {
  auto app = std::make_unique<COmahaVantornApp>();
  EXPECT_EQ(app->m_useBVTheme, 1);
  EXPECT_EQ(app->m_dialogBrush.GetSafeHandle(), nullptr) << "the dialog brush comes with start-up";
  EXPECT_EQ(app->m_useHiLo, 0);
  EXPECT_EQ(app->m_onlyShorthanded, 1);
  EXPECT_EQ(app->m_useDeadCards, 1);
  EXPECT_EQ(app->m_useThreeEquities, 0);
  EXPECT_EQ(app->m_useBanner, 0);
  EXPECT_EQ(app->m_evaluationTime, 5000);
  EXPECT_EQ(app->m_dpi, 96);
  EXPECT_EQ(app->m_fonts, nullptr);
  EXPECT_EQ(app->m_handBase.m_classCount, 0);
}

TEST(ApplyGameVariantToTitle, NamesOmahaHiLoOnlyInThatGame) {
  CString title = L"Brightfold Vantorn - Omaha";
  framerulesprobe::ApplyGameVariantToTitle(title, false);
  EXPECT_STREQ(title, L"Brightfold Vantorn - Omaha");
  framerulesprobe::ApplyGameVariantToTitle(title, true);
  EXPECT_STREQ(title, L"Brightfold Vantorn - Omaha Hi/Lo");
  framerulesprobe::ApplyGameVariantToTitle(title, true);
  EXPECT_STREQ(title, L"Brightfold Vantorn - Omaha Hi/Lo") << "a second call changes nothing";

  CString page = L"Omaha range explorer (Omaha)";
  framerulesprobe::ApplyGameVariantToTitle(page, true);
  EXPECT_STREQ(page, L"Omaha Hi/Lo range explorer (Omaha Hi/Lo)");
}

// The syntax page's buffer holds 500,000 bytes; a page at least that long fills it with no zero
// after the bytes read. The bytes past the count here stand for whatever lies beyond the buffer.
TEST(SyntaxPageText, TakesExactlyTheBytesRead) {
  constexpr int kBuffer = 500000;
  std::vector<BYTE> memory(kBuffer + 16, 'x');
  memory.back() = 0;
  std::fill(memory.begin(), memory.begin() + kBuffer, static_cast<BYTE>('a'));
  memory[0] = '<';
  memory[kBuffer - 1] = '>';

  struct Case {
    int count;
    int wantLength;
    wchar_t wantLast;
  } cases[] = {
      {kBuffer, kBuffer, L'>'},  // a full buffer
      {3, 3, L'a'},              // a short page, more bytes behind it
      {0, 0, 0},                 // a missing or empty file
  };
  for (const Case& c : cases) {
    const CString text = framerulesprobe::PageTextFromBytes(memory.data(), c.count);
    ASSERT_EQ(text.GetLength(), c.wantLength) << c.count;
    if (c.wantLength > 0) {
      EXPECT_EQ(text[0], L'<') << c.count;
      EXPECT_EQ(text[c.wantLength - 1], c.wantLast) << c.count;
      EXPECT_EQ(text.Find(L'x'), -1) << c.count;
    }
  }
  EXPECT_EQ(framerulesprobe::PageTextFromBytes(nullptr, 10).GetLength(), 0);
}

TableFileReport Report(TableFileStatus status, std::size_t size = 0) {
  TableFileReport report;
  report.status = status;
  report.size = size;
  return report;
}

TEST(DescribeTableLoad, SaysNothingWhenEveryFileFoundLoaded) {
  struct Case {
    TableFileStatus classFile, handFile, agreement;
  } cases[] = {
      {TableFileStatus::Loaded, TableFileStatus::Loaded, TableFileStatus::Loaded},
      {TableFileStatus::Missing, TableFileStatus::Loaded, TableFileStatus::Missing},
      {TableFileStatus::Loaded, TableFileStatus::Missing, TableFileStatus::Missing},
      {TableFileStatus::Missing, TableFileStatus::Missing, TableFileStatus::Missing},
  };
  for (const Case& c : cases) {
    TableLoadResult result;
    result.classFile = Report(c.classFile);
    result.handFile = Report(c.handFile);
    result.agreement = Report(c.agreement);
    EXPECT_TRUE(DescribeTableLoad(result).IsEmpty())
        << static_cast<int>(c.classFile) << "," << static_cast<int>(c.handFile);
  }
}

TEST(DescribeTableLoad, NamesEachDamagedFile) {
  TableLoadResult both;
  both.classFile = Report(TableFileStatus::WrongSize, 10);
  both.handFile = Report(TableFileStatus::Missing);
  const CString text = DescribeTableLoad(both);
  EXPECT_GE(text.Find(L"\"Omaha.bin\" has 10 bytes"), 0);
  EXPECT_EQ(text.Find(L"Combos.bin"), -1) << "a missing file is no error";
  const int advice = text.Find(L"reinstall");
  EXPECT_GT(advice, text.ReverseFind(L'\n')) << "the advice comes last";
  EXPECT_EQ(text.Find(L"reinstall", advice + 1), -1) << "and only once";
}

}  // namespace
