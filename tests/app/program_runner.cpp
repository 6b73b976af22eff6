/*
 * Polls the desktop from the test's process to start the program under test, find its windows by
 * process id and window traits, and send it real input. The waiting functions look, pump the
 * test's own thread for a moment and look again until a window turns up or the time is over. What
 * they return are plain handles into another process, which can become stale as soon as that
 * process closes the window. The callers' usual order is to start the process, wait for the frame,
 * then look for dialogs, menus or message boxes by the same process id.
 */
#include "program_runner.h"

#include <algorithm>

#include "gui_harness.h"
#include "message_box_reader.h"

namespace apptest {

// The variable is set in the test's own environment, which the child copies when it is created,
// and is deleted again so that processes started later do not pick it up. The environment belongs
// to the whole process, so two starts must not overlap.
bool Program::Start(const std::wstring& folder, const std::wstring& appData, const std::wstring& args) {
  // The child inherits the variable that moves its settings.
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", appData.c_str());
  const bool ok = gui::Process::Start(L"OmahaVantorn.exe", args, folder);
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);
  return ok;
}

// A failed first copy does not stop the second. A table that is not asked for is simply skipped,
// not deleted from the folder, and asking for neither returns true.
bool CopyTables(const std::wstring& folder, bool classFile, bool handFile) {
  const std::wstring source = gui::ExeFolder();
  bool ok = true;
  if (classFile) ok &= ::CopyFileW((source + L"\\Omaha.bin").c_str(), (folder + L"\\Omaha.bin").c_str(), FALSE) != 0;
  if (handFile) ok &= ::CopyFileW((source + L"\\Combos.bin").c_str(), (folder + L"\\Combos.bin").c_str(), FALSE) != 0;
  return ok;
}

namespace {

// The animation of the program's progress dialog, which no other window of it has.
constexpr int kProgressAnimation = 1100;

struct FrameSearch {
  DWORD pid;
  const wchar_t* prefix;
  HWND found;
};

// Returning FALSE ends the enumeration, so the first match in z-order wins.
BOOL CALLBACK FindFrame(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<FrameSearch*>(data);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  // The frame is the window with the menu bar (control id 32802).
  if (pid != search->pid || !::IsWindowVisible(hwnd) || !::GetDlgItem(hwnd, 32802)) return TRUE;
  const std::wstring text = gui::WindowText(hwnd);
  // Searching backwards from position 0 tests only the start of the caption. An empty prefix
  // therefore accepts any caption.
  if (text.rfind(search->prefix, 0) != 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

HWND WaitForFrame(DWORD pid, DWORD timeoutMs, const wchar_t* captionPrefix) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    FrameSearch search = {pid, captionPrefix, nullptr};
    ::EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    if (::GetTickCount() - start > timeoutMs) return nullptr;
    gui::Pump(50);
  }
}

bool IsToolkitPopupMenu(HWND hwnd) {
  // The toolkit registers its menus through the framework: "FwWnd:<module>:<class style>:...",
  // with the style 0x4803 its menus alone use.
  const std::wstring name = gui::ClassName(hwnd);
  // The colons on both sides keep the style from matching inside a longer number such as
  // ":14803:".
  return name.rfind(L"FwWnd:", 0) == 0 && name.find(L":4803:") != std::wstring::npos;
}

std::vector<HWND> TopLevelWindows(DWORD pid) {
  struct Search {
    DWORD pid;
    std::vector<HWND> found;
  } search{pid, {}};
  ::EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        if (owner == s->pid) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> PopupMenus(DWORD pid) {
  std::vector<HWND> menus;
  for (HWND hwnd : TopLevelWindows(pid))
    if (::IsWindowVisible(hwnd) && IsToolkitPopupMenu(hwnd)) menus.push_back(hwnd);
  return menus;
}

HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs) {
  HWND found = nullptr;
  gui::PumpUntil([&] {
    const std::vector<HWND> menus = PopupMenus(pid);
    // Set anew on each poll, so a menu that has closed since the last look is not kept.
    found = menus.empty() ? nullptr : menus.front();
    return found != nullptr;
  }, timeoutMs);
  // Shown is not yet done opening: the menu takes keys once its opening has run.
  if (found) gui::Pump(300);
  return found;
}

void PressKey(WORD vk) {
  for (bool up : {false, true}) {
    gui::SendKeyInput(vk, up);
    gui::Pump(40);
  }
}

// The modifier goes up last, so both events of the key fall inside its hold: modifier down, key
// down, key up, modifier up.
void PressChord(WORD modifier, WORD vk) {
  gui::SendKeyInput(modifier, false);
  gui::Pump(40);
  PressKey(vk);
  gui::SendKeyInput(modifier, true);
  gui::Pump(40);
}

void ActivateForInput(HWND frame, HWND dialog) {
  ::SetForegroundWindow(frame);
  gui::PumpUntil([&] { return ::GetForegroundWindow() == frame; }, 5000);
  const RECT r = WindowRect(dialog);
  // The point lies 8 pixels in from the left and bottom edges: a dialog with left 100 and bottom
  // 450 is clicked at (108, 442).
  gui::LeftClickOnScreen(POINT{r.left + 8, r.bottom - 8}, 80);
  gui::Pump(40);
}

HWND FocusedWindow(HWND anyWindowOfThread) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in; after a failure the zeroed structure
  // yields null.
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(anyWindowOfThread, nullptr), &info);
  return info.hwndFocus;
}

// A window that is merely hidden counts as gone too.
bool WaitGone(HWND hwnd, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  while (::IsWindow(hwnd) && ::IsWindowVisible(hwnd)) {
    if (::GetTickCount() - start > timeoutMs) return false;
    gui::Pump(50);
  }
  return true;
}

MessageBoxTexts ReadMessageBox(HWND box) {
  MessageBoxTexts texts;
  texts.caption = gui::WindowText(box);
  // A system message box holds its message in a label.
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (gui::ClassName(child) != L"Static") continue;
    const std::wstring text = gui::WindowText(child);
    // The longest label wins, since a box can hold other labels, such as the one for its icon.
    if (text.size() > texts.message.size()) texts.message = text;
  }
  if (!texts.message.empty()) return texts;
  const ppmbtest::HtmlMessageBoxContent content = ppmbtest::ReadHtmlMessageBox(box);
  if (!content.found) return texts;
  texts.message = content.text;
  const gui::Image image = gui::CaptureWindow(box);
  RECT frame;
  ::GetWindowRect(box, &frame);
  POINT client = {2, 2};
  ::ClientToScreen(box, &client);
  // Turns the client point into a position in the capture, which starts at the window's outer
  // corner. With the window's left at 100 and the client area's at 103, x is 105 - 100 = 5.
  const int x = client.x - frame.left, y = client.y - frame.top;
  // 0xF5F5F5 as BGRA without alpha.
  texts.htmlBox = !image.Empty() && x < image.width && y < image.height && (image.At(x, y) & 0xFFFFFF) == 0xF5F5F5;
  return texts;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  return r;
}

HWND FindProgressDialog(DWORD pid) {
  for (HWND hwnd : TopLevelWindows(pid))
    if (::IsWindowVisible(hwnd) && ::GetDlgItem(hwnd, kProgressAnimation)) return hwnd;
  return nullptr;
}

HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs, HWND except) {
  struct Search {
    DWORD pid;
    HWND except;
    HWND found = nullptr;
  } search{pid, except};
  const DWORD start = ::GetTickCount();
  for (;;) {
    ::EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          ::GetWindowThreadProcessId(hwnd, &owner);
          // The progress dialog has the same window class as a message box, so only its animation
          // control tells them apart. A null except rules out nothing.
          if (owner == s->pid && hwnd != s->except && ::IsWindowVisible(hwnd) && gui::ClassName(hwnd) == L"#32770" &&
              !::GetDlgItem(hwnd, kProgressAnimation)) {
            s->found = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // The look comes before the time check, so a timeout of 0 still searches exactly once.
    if (search.found || ::GetTickCount() - start >= timeoutMs) return search.found;
    gui::Pump(100);
  }
}

POINT CornerAtAnchor(POINT anchor, const RECT& window, bool above) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const LONG width = window.right - window.left, height = window.bottom - window.top;
  POINT corner = anchor;
  // With a work area ending at 1920, a 300 wide window anchored at 1800 would reach 2100; it moves
  // to 1621 and ends at 1921.
  if (corner.x + width > work.right) corner.x = work.right - width + 1;
  if (above) {
    // Placed above, a 200 high window anchored at y 150 would start at -50 and is held at the work
    // area's top instead.
    corner.y = std::max<LONG>(anchor.y - height, work.top);
  } else if (corner.y + height > work.bottom) {
    corner.y = work.bottom - height + 1;
  }
  return corner;
}

// An absent key and an empty value look the same here, and values are cut at 1023 characters.
std::wstring ReadIni(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
  wchar_t value[1024] = L"";
  ::GetPrivateProfileStringW(section, key, L"", value, 1024, file.c_str());
  return value;
}

HWND WaitForMainDialog(HWND frame, DWORD timeoutMs) {
  constexpr int kFirstRange = 3040;
  const DWORD start = ::GetTickCount();
  for (;;) {
    HWND found = nullptr;
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM data) -> BOOL {
          if (::GetDlgCtrlID(child) != kFirstRange) return TRUE;
          *reinterpret_cast<HWND*>(data) = ::GetParent(child);
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found || ::GetTickCount() - start >= timeoutMs) return found;
    gui::Pump(100);
  }
}

}  // namespace apptest
