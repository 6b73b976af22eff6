// The range explorer's largest page gives its memory back when the explorer closes: every combo
// of "random", opened and closed three times in one process (with the card pictures, the
// largest form, and without), leaves the process's working set after the third close within a
// tenth of what it was after the first, and after the first close little more than the engine
// keeps for its next page.
#include <gtest/gtest.h>

#include <psapi.h>

#include <memory>
#include <string>

#include "dialogs/handrange_explorer_dialog.h"
#include "dialogs/handrange_explorer_dialog_probe.h"
#include "range_dialog_harness.h"
#include "range_dialogs.h"
#include "toolkit/richcontent/rich_block_cache.h"
#include "toolkit/richcontent/rich_page_renderer.h"

namespace {

COmahaVantornApp g_app;

constexpr wchar_t kSection[] = L"HandRangeExplorer";

double WorkingSetMb(bool peak = false) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<double>(peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) / 1048576.0;
}

class ExplorerMemory : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    rangetest::Environment::LoadTables(g_app);
    g_app.m_exePath = GetResourceModulePath();  // as start-up sets it: the pages' res:// links
    RichInstallPageRenderer();
  }
  // Opens the explorer on every combo of "random" and closes it again; the working set after.
  double OpenAndClose() {
    const ULONGLONG start = ::GetTickCount64();
    auto dialog = std::make_unique<CHandrangeExplorerDialog>();
    dialog->m_rangeText = L"random";
    EXPECT_TRUE(dialog->Create(IDD_HANDRANGE_EXPLORER, nullptr));
    dialog->ShowWindow(SW_SHOW);
    dialog->UpdateWindow();
    pageLength = HandrangeExplorerDialogProbe::Browser(*dialog).GetDocumentHtml().GetLength();
    shownMs = ::GetTickCount64() - start;
    dialog->DestroyWindow();
    dialog.reset();
    gui::Pump(200);
    return WorkingSetMb();
  }

  rangetest::Environment env_;
  int pageLength = 0;
  ULONGLONG shownMs = 0;  // from opening to the page shown, for the record
};

TEST_P(ExplorerMemory, ClosingTheLargestPageGivesItsMemoryBack) {
  const bool pictures = GetParam();
  env_.WriteIni(kSection, L"RadioValue", L"1");
  env_.WriteIni(kSection, L"ComboValue", L"4");  // "all"
  env_.WriteIni(kSection, L"CardsAsPictures", pictures ? L"1" : L"0");
  const double before = WorkingSetMb();
  const double first = OpenAndClose();
  ASSERT_GT(pageLength, 10000000) << "all 270,725 combos";
  const double second = OpenAndClose();
  const double third = OpenAndClose();
  std::printf("working set: %.0f MB before, after each close %.0f, %.0f, %.0f MB; peak so far %.0f MB; "
              "last opening shown after %llu ms\n",
              before, first, second, third, WorkingSetMb(true), shownMs);
  EXPECT_LE(third, first * 1.1) << "memory kept by each opening";
  // What stays after the first close is the engine's cache of blocks for the next page, and
  // little more.
  const double cachedMb = static_cast<double>(RichBlockCache::CachedBytes()) / 1048576.0;
  EXPECT_LE(first - before - cachedMb, 64.0) << "kept after closing, besides " << cachedMb << " MB of cached blocks";
  // The largest page at its peak (with the program around it): items of one flat record each, or
  // attribute items split as every tag is read, took 1.7 to 2.1 GB here.
  EXPECT_LE(WorkingSetMb(true), 1536.0) << "peak working set";
}

INSTANTIATE_TEST_SUITE_P(Listings, ExplorerMemory, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Pictures" : "Text");
                         });

}  // namespace
