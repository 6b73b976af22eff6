// Closing the program while the syntax page loads, in this process: the page waits for its
// placeholder document with messages pumped inside the Help command, so a close queued behind
// the command takes the frame and the page while the command still runs. Freed objects stay
// poisoned and unused here, and an object freed twice is counted: each must go exactly once,
// and the program must end cleanly with the page's rectangle kept. (The program test repeats
// the same close in the real program.)
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "gui_harness.h"
#include "menu.h"
#include "program_runner.h"
#include "scripted_app.h"
#include "temp_folder.h"
#include "tests/support/replaced_new.h"

namespace {

std::atomic<int> g_doubleFrees{0};
constexpr std::uint64_t kFreedCookie = 0xDEADF00DDEADF00DULL;

void* Allocate(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// Never given back: a freed block keeps a cookie and its own address in its first two words
// (a second free finds them) and a poison over the rest, and no later object takes its place.
void Release(void* p) noexcept {
  if (!p) return;
  const std::size_t size = _msize(p);
  auto* words = static_cast<std::uint64_t*>(p);
  if (size >= 2 * sizeof(std::uint64_t)) {
    if (words[0] == kFreedCookie && words[1] == reinterpret_cast<std::uintptr_t>(p)) {
      ++g_doubleFrees;
      return;
    }
    std::memset(p, 0xDD, size);
    words[0] = kFreedCookie;
    words[1] = reinterpret_cast<std::uintptr_t>(p);
  } else {
    std::memset(p, 0xDD, size);
  }
}

}  // namespace

void* TestAllocate(std::size_t size) { return Allocate(size); }
void TestRelease(void* p) noexcept { Release(p); }

namespace {

bool g_commandsPosted = false;

void Script(apptest::ScriptedApp&, CMainFrame& frame, COmahaVantornDlg&) {
  frame.PostMessage(WM_COMMAND, ID_SYNTAX);
  frame.PostMessage(WM_CLOSE);
  g_commandsPosted = true;
}

apptest::ScriptedApp theApp(&Script);

TEST(SyntaxPageClose, ClosingWhileThePageLoadsFreesFrameAndPageOnceAndEndsCleanly) {
  apptest::TempFolder folder(L"ovsyntaxcwd"), appData(L"ovsyntaxappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  ASSERT_TRUE(::CopyFileW((gui::ExeFolder() + L"\\Syntax.html").c_str(), (folder / L"Syntax.html").c_str(), FALSE));
  const int freedTwiceBefore = g_doubleFrees;
  const int exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());

  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(g_commandsPosted);
  EXPECT_EQ(g_doubleFrees - freedTwiceBefore, 0) << "objects freed twice";
  EXPECT_EQ(apptest::ReadIni(appData / L"OmahaVantorn\\OmahaVantorn.ini", L"HTMLDialog", L"Width"), L"470")
      << "the page was not destroyed on the way out";
}

}  // namespace
