// What a user waits for in the running program when the range explorer shows its largest pages
// (Windows only; run under Wine as a user runs the program): every combo of "random" with the
// limit "all", from the real click to the page on the screen, for three actions: opening the
// explorer with "Cards as pictures" unticked (the text listing) and ticked (the pictures), and
// ticking "Cards as pictures" in the open explorer. The page counts as on the screen from the
// first reading of the screen that shows what it shows in the end, with the explorer answering
// and no progress dialog up; the screen is read every few tens of milliseconds. Each round runs
// each action in a fresh program; the program's peak working set is given with each opening.
//   explorer_speed [rounds, default 3]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace {

constexpr int kSeatRange = 3047, kSeatExplorer = 1457;  // seat 7's range text and explorer button
constexpr int kPictures = 3113, kBrowser = 1369;
constexpr wchar_t kExplorerCaption[] = L"Brightfold Vantorn - Omaha - Handrange Explorer";
constexpr DWORD kReadEveryMs = 40, kLongestMs = 120000;

std::uint64_t Hash(const gui::Image& image) {
  std::uint64_t h = 1469598103934665603ull;
  for (const std::uint32_t pixel : image.pixels) h = (h ^ pixel) * 1099511628211ull;
  return h;
}

HWND ShownWindow(DWORD pid, const wchar_t* prefix) {
  for (HWND w : apptest::TopLevelWindows(pid))
    if (::IsWindowVisible(w) && gui::WindowText(w).rfind(prefix, 0) == 0) return w;
  return nullptr;
}

// The program answers (its user-interface thread takes messages) within the time.
bool Answers(HWND window, UINT ms) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ms, &result) != 0;
}

// Real click in the middle of a control.
void Click(HWND control) {
  RECT r;
  ::GetWindowRect(control, &r);
  gui::LeftClickOnScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 80);
}

// From the click to the page on the screen: the screen under the explorer's page read until the
// program has answered and shown the same for a second; ms, or -1 when it never settled.
double TimeToPage(DWORD pid, const std::function<void()>& act) {
  struct Reading {
    DWORD at;
    std::uint64_t hash;
    bool settled;  // explorer shown and answering, no progress dialog
  };
  std::vector<Reading> readings;
  const DWORD start = ::GetTickCount();
  act();
  DWORD stableSince = 0;
  while (::GetTickCount() - start < kLongestMs) {
    ::Sleep(kReadEveryMs);
    const DWORD at = ::GetTickCount() - start;
    const HWND explorer = ShownWindow(pid, kExplorerCaption);
    const HWND page = explorer ? ::GetDlgItem(explorer, kBrowser) : nullptr;
    if (!page) {
      readings.push_back({at, 0, false});
      continue;
    }
    const bool settled = !ShownWindow(pid, L"Creating items") && Answers(explorer, 20);
    readings.push_back({at, Hash(gui::CaptureScreenRect(apptest::WindowRect(page))), settled});
    const Reading& last = readings.back();
    const bool same = readings.size() > 1 && readings[readings.size() - 2].hash == last.hash;
    if (!last.settled || !same) stableSince = 0;
    else if (!stableSince) stableSince = at;
    if (stableSince && at - stableSince >= 1000) break;
  }
  if (readings.empty() || !readings.back().settled) return -1;
  // The first of the readings that show the end's picture until the end.
  std::size_t first = readings.size() - 1;
  while (first > 0 && readings[first - 1].settled && readings[first - 1].hash == readings.back().hash) --first;
  return readings[first].at;
}

double PeakWorkingSetMb(DWORD pid) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return 0;
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  const bool ok = ::GetProcessMemoryInfo(process, &counters, sizeof counters);
  ::CloseHandle(process);
  return ok ? static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0 : 0;
}

struct Session {
  apptest::TempFolder folder{L"ovexplspeed"}, appData{L"ovexplspeeddata"};
  apptest::Program program;
  HWND frame = nullptr, dialog = nullptr;

  bool Start(bool pictures) {
    if (!apptest::CopyTables(folder.Path())) return false;
    const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
    ::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr);
    for (const auto& [key, value] : {std::pair{L"RadioValue", L"1"}, {L"ComboValue", L"4"}, {L"Width", L"800"},
                                     {L"Height", L"600"}})
      ::WritePrivateProfileStringW(L"HandRangeExplorer", key, value, ini.c_str());
    ::WritePrivateProfileStringW(L"HandRangeExplorer", L"CardsAsPictures", pictures ? L"1" : L"0", ini.c_str());
    if (!program.Start(folder.Path(), appData.Path())) return false;
    frame = apptest::WaitForFrame(program.Id());
    dialog = frame ? apptest::WaitForMainDialog(frame) : nullptr;
    if (!dialog) return false;
    gui::Pump(500);
    ::SendMessageW(::GetDlgItem(dialog, kSeatRange), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"random"));
    apptest::ActivateForInput(frame, dialog);
    gui::Pump(300);
    return true;
  }
  ~Session() {
    if (frame) ::PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!program.WaitExit(30000)) program.Kill();
  }
  double Open() {
    return TimeToPage(program.Id(), [this] { Click(::GetDlgItem(dialog, kSeatExplorer)); });
  }
  double TickPictures() {
    const HWND explorer = ShownWindow(program.Id(), kExplorerCaption);
    if (!explorer) return -1;
    return TimeToPage(program.Id(), [explorer] { Click(::GetDlgItem(explorer, kPictures)); });
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::printf("round  open text (ms, peak MB)  open pictures (ms, peak MB)  tick pictures (ms)\n");
  for (int round = 1; round <= rounds; ++round) {
    double openText = -1, openPictures = -1, tick = -1, textMb = 0, picturesMb = 0;
    {
      Session s;
      if (s.Start(false)) {
        openText = s.Open();
        textMb = PeakWorkingSetMb(s.program.Id());
        tick = s.TickPictures();
      }
    }
    {
      Session s;
      if (s.Start(true)) {
        openPictures = s.Open();
        picturesMb = PeakWorkingSetMb(s.program.Id());
      }
    }
    std::printf("%5d  %9.0f %8.0f  %13.0f %10.0f  %17.0f\n", round, openText, textMb, openPictures, picturesMb, tick);
    std::fflush(stdout);
  }
  return 0;
}
