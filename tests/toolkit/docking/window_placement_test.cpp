// Window placements saved to and restored from the profile, hostile profile entries included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui_harness.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/window_placement.h"

// MFC's profile functions work through the application object, so one has to exist before any test
// runs; SetUp points it at a private ini file.
CWinApp g_placementTestApp(L"PlacementTest");

namespace {

constexpr wchar_t kSection[] = L"Windows";
constexpr wchar_t kEntry[] = L"Main";
const RECT kStart{100, 100, 500, 400};

bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class Placement : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // A full path is needed, since the private profile functions look for a bare file name in the
    // Windows directory. The process id keeps parallel runs apart.
    m_ini = std::wstring(folder) + L"placement_test_" + std::to_wstring(::GetCurrentProcessId()) + L".ini";
    ::DeleteFileW(m_ini.c_str());
    // MFC releases this string with free, so the old name is freed the same way and its
    // replacement must come from the C heap, as _wcsdup's does.
    std::free(const_cast<LPWSTR>(g_placementTestApp.m_pszProfileName));
    g_placementTestApp.m_pszProfileName = _wcsdup(m_ini.c_str());

    WNDCLASSW cls{};
    // DefWindowProcW handles every message, so the placements seen are the system's own. From the
    // second test on the class already exists and registering it again fails, which does no harm
    // as the class remains usable.
    cls.lpfnWndProc = ::DefWindowProcW;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"PlacementTestWindow";
    ::RegisterClassW(&cls);
    // Created without WS_VISIBLE; it is Reset that first shows the window.
    m_hWnd = ::CreateWindowExW(0, L"PlacementTestWindow", L"placed", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                               nullptr, cls.hInstance, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    Reset();
  }
  void TearDown() override {
    ::DestroyWindow(m_hWnd);
    ::DeleteFileW(m_ini.c_str());
  }

  // Shown normally at kStart.
  void Reset() {
    // Starts from the current placement, so that only the show command, flags and normal rectangle
    // are replaced. It also brings back a window that an earlier case maximised.
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ::GetWindowPlacement(m_hWnd, &wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.flags = 0;
    wp.rcNormalPosition = kStart;
    ASSERT_TRUE(::SetWindowPlacement(m_hWnd, &wp));
  }
  // Writes straight to the ini file, past the code under test, so a test can plant text that the
  // writer would never produce.
  void Put(const wchar_t* text) { ::WritePrivateProfileStringW(kSection, kEntry, text, m_ini.c_str()); }
  // A missing entry reads as an empty string, which is how a test can tell that nothing was
  // written.
  std::wstring Stored() {
    wchar_t text[256] = {};
    ::GetPrivateProfileStringW(kSection, kEntry, L"", text, 256, m_ini.c_str());
    return text;
  }
  WINDOWPLACEMENT Now() {
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement needs the structure's size filled in beforehand.
    wp.length = sizeof wp;
    ::GetWindowPlacement(m_hWnd, &wp);
    return wp;
  }
  // Shown, not minimised, and on a monitor.
  bool Reachable() {
    // MONITOR_DEFAULTTONULL yields null when the window touches no monitor, where the other modes
    // would name the nearest or the primary one.
    return ::IsWindowVisible(m_hWnd) && !::IsIconic(m_hWnd) &&
           ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONULL) != nullptr;
  }

  std::wstring m_ini;
  HWND m_hWnd = nullptr;
};

TEST_F(Placement, SavesTheSixNumbersWithoutBlanks) {
  // Reset left the window shown normally with no flags, hence the 1,0 that ends the stored text.
  WINDOWPLACEMENT wp = Now();
  wp.rcNormalPosition = RECT{10, 20, 410, 320};
  ASSERT_TRUE(::SetWindowPlacement(m_hWnd, &wp));
  ASSERT_TRUE(WriteWindowPlacementProfileString(m_hWnd, kSection, kEntry));
  EXPECT_EQ(Stored(), L"10,20,410,320,1,0");
}

TEST_F(Placement, RoundTripThroughTheProfile) {
  // What gets saved is kStart. The window is then moved and resized, so finding kStart again shows
  // that the restore really applied the entry.
  ASSERT_TRUE(WriteWindowPlacementProfileString(m_hWnd, kSection, kEntry));
  ::SetWindowPos(m_hWnd, nullptr, 300, 250, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(ReadWindowPlacementProfileString(m_hWnd, kSection, kEntry, false));
  EXPECT_TRUE(SameRect(Now().rcNormalPosition, kStart)) << Text(Now().rcNormalPosition);
  EXPECT_TRUE(Reachable());
  // The control bar's names do the same.
  ::SetWindowPos(m_hWnd, nullptr, 300, 250, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(CExtControlBar::LoadWindowPlacementFromProfile(m_hWnd, kSection, kEntry, false));
  EXPECT_TRUE(SameRect(Now().rcNormalPosition, kStart));
  WINDOWPLACEMENT wp{};
  // The structure is passed in zeroed: the call fills in the length itself, and the checks below
  // rely on that.
  EXPECT_TRUE(CExtControlBar::SafeGetWindowPlacement(m_hWnd, wp));
  EXPECT_EQ(wp.length, sizeof(WINDOWPLACEMENT));
  wp.rcNormalPosition = RECT{20, 30, 220, 130};
  EXPECT_TRUE(CExtControlBar::SafeSetWindowPlacement(m_hWnd, wp));
  EXPECT_TRUE(CExtControlBar::SaveWindowPlacementToProfile(m_hWnd, kSection, kEntry));
  EXPECT_EQ(Stored(), L"20,30,220,130,1,0");
}

TEST_F(Placement, HiddenRestoreKeepsTheStoredRectangle) {
  // The entry asks for a maximised window, but the last argument of the restore overrides its show
  // command: the window, visible until now, ends up hidden while the rectangle is still taken
  // over.
  Put(L"50,60,450,360,3,0");
  ASSERT_TRUE(ReadWindowPlacementProfileString(m_hWnd, kSection, kEntry, true));
  EXPECT_FALSE(::IsWindowVisible(m_hWnd));
  EXPECT_TRUE(SameRect(Now().rcNormalPosition, RECT{50, 60, 450, 360}));
}

TEST_F(Placement, HostileEntriesGiveAReachableWindowOrNoChange) {
  // Unchanged means that the window is still at kStart, shown normally.
  enum class After { Unchanged, Normal, Maximised };
  struct Case {
    const char* what;
    const wchar_t* text;
    After after;
    RECT normal;
  };
  // A bad rectangle or an unreadable text discards the whole entry, while a bad show command or
  // flag is replaced and the rectangle still used. Command 6 with flag 2 comes back maximised.
  // Flags of -8 have the three lowest bits clear, so nothing remains of them. The off-screen
  // rectangle keeps its 400 x 300 size.
  const Case cases[] = {
      // Moved onto the work area, whose corner is the workspace origin.
      {"off-screen", L"-5000,-5000,-4600,-4700,1,0", After::Normal, RECT{0, 0, 400, 300}},
      {"huge", L"0,0,100000,100000,1,0", After::Unchanged, kStart},
      {"inverted", L"400,300,100,100,1,0", After::Unchanged, kStart},
      {"empty", L"100,100,100,400,1,0", After::Unchanged, kStart},
      {"show command 99", L"10,20,410,320,99,0", After::Normal, RECT{10, 20, 410, 320}},
      {"show command below zero", L"10,20,410,320,-3,0", After::Normal, RECT{10, 20, 410, 320}},
      {"minimised", L"10,20,410,320,2,0", After::Normal, RECT{10, 20, 410, 320}},
      {"minimised without activation", L"10,20,410,320,7,0", After::Normal, RECT{10, 20, 410, 320}},
      {"minimised, restores maximised", L"10,20,410,320,6,2", After::Maximised, RECT{10, 20, 410, 320}},
      {"flag garbage", L"10,20,410,320,1,-8", After::Normal, RECT{10, 20, 410, 320}},
      {"five numbers", L"10,20,410,320,1", After::Unchanged, kStart},
      // Six leading numbers make the entry; what follows them is not read.
      {"seven numbers", L"10,20,410,320,1,0,7", After::Normal, RECT{10, 20, 410, 320}},
      {"trailing text", L"10,20,410,320,1,0abc", After::Normal, RECT{10, 20, 410, 320}},
      {"not numbers", L"left,top,right,bottom,show,flags", After::Unchanged, kStart},
      {"past the 32-bit range", L"99999999999,20,410,320,1,0", After::Unchanged, kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case has to start from kStart, or an entry that was ignored would show the previous
    // case's rectangle.
    Reset();
    Put(c.text);
    // An entry exists, so the restore answers true whether or not it applied it.
    EXPECT_TRUE(ReadWindowPlacementProfileString(m_hWnd, kSection, kEntry, false));
    const WINDOWPLACEMENT wp = Now();
    EXPECT_TRUE(SameRect(wp.rcNormalPosition, c.normal)) << Text(wp.rcNormalPosition);
    EXPECT_TRUE(Reachable());
    EXPECT_EQ(::IsZoomed(m_hWnd) != FALSE, c.after == After::Maximised);
    EXPECT_EQ(wp.flags & ~static_cast<UINT>(WPF_RESTORETOMAXIMIZED), 0u);
  }
  Reset();
}

TEST_F(Placement, MissingNamesEntriesAndWindowsFail) {
  // SetUp deleted the ini file, so here the entry is truly absent; this is the case where the
  // restore answers false for a valid window.
  EXPECT_FALSE(ReadWindowPlacementProfileString(m_hWnd, kSection, kEntry, false));  // no entry yet
  EXPECT_TRUE(SameRect(Now().rcNormalPosition, kStart));
  for (LPCWSTR name : {static_cast<LPCWSTR>(nullptr), L""}) {
    EXPECT_FALSE(WriteWindowPlacementProfileString(m_hWnd, name, kEntry));
    EXPECT_FALSE(WriteWindowPlacementProfileString(m_hWnd, kSection, name));
    EXPECT_FALSE(ReadWindowPlacementProfileString(m_hWnd, name, kEntry, false));
    EXPECT_FALSE(ReadWindowPlacementProfileString(m_hWnd, kSection, name, false));
  }
  // None of the refused writes above left anything under the entry.
  EXPECT_TRUE(Stored().empty());
  // A handle that is not null but whose window is gone has to be refused just like a null one.
  HWND gone = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ::DestroyWindow(gone);
  EXPECT_FALSE(WriteWindowPlacementProfileString(gone, kSection, kEntry));
  EXPECT_FALSE(WriteWindowPlacementProfileString(nullptr, kSection, kEntry));
  // With a good entry in place, the failure on the next line can only come from the window.
  Put(L"10,20,410,320,1,0");
  EXPECT_FALSE(ReadWindowPlacementProfileString(gone, kSection, kEntry, false));

  WINDOWPLACEMENT untouched{};
  // A marker value: a failed read must leave the caller's structure alone, so 1234 has to survive
  // both calls.
  untouched.showCmd = 1234;
  EXPECT_FALSE(ReadWindowPlacement(nullptr, untouched));
  EXPECT_FALSE(ReadWindowPlacement(gone, untouched));
  EXPECT_EQ(untouched.showCmd, 1234u);
  EXPECT_FALSE(ApplyWindowPlacement(nullptr, untouched));
  EXPECT_FALSE(ApplyWindowPlacement(gone, untouched));
  WINDOWPLACEMENT read{};
  // The same marker in the opposite role: a successful read has to overwrite it, and to set the
  // length that was left at zero.
  read.showCmd = 1234;
  ASSERT_TRUE(ReadWindowPlacement(m_hWnd, read));
  EXPECT_EQ(read.length, sizeof(WINDOWPLACEMENT));
  EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

}  // namespace
