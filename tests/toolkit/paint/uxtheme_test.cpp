// The visual-styles and composition wrappers: bound, missing library and missing function,
// the library they load and free, and the calls that survive a faulting system function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/paint/seh_guard.h"
#include "toolkit/paint/ux_theme.h"
#include "toolkit/paint/ux_theme_probe.h"

#include <shlwapi.h>

namespace {

// The wrappers reach the system through a table of four functions: find a loaded module, load one,
// look up a function, free a module. kMissing refuses the first three, while the other tables
// forward to Windows except where a case needs another answer. The replacements are plain
// functions and cannot capture anything, so their settings and counts live in globals, which a
// test has to set before it builds a wrapper.
HMODULE NoModule(LPCWSTR) { return nullptr; }
FARPROC NoProc(HMODULE, LPCSTR) { return nullptr; }
BOOL NoFree(HMODULE) { return TRUE; }

// The system's functions, with OpenThemeData and CloseThemeData counted and "IsAppThemed"
// missing.
int g_opens = 0, g_closes = 0;
// The class list as the wrapper passed it on, which may differ from what the test asked for. Null
// is stored as empty, because a std::wstring cannot be built from a null pointer.
std::wstring g_lastClassList;
using OpenFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseFn = HRESULT(WINAPI*)(HTHEME);
// Set when CountingProc is asked for the two names. CountingOpen and CountingClose call through
// these unchecked, so they may run only after that lookup.
OpenFn g_realOpen = nullptr;
CloseFn g_realClose = nullptr;

// Counts before forwarding, so an open that the system refuses is counted as well.
HTHEME WINAPI CountingOpen(HWND hWnd, LPCWSTR classList) {
  ++g_opens;
  g_lastClassList = classList ? classList : L"";
  return g_realOpen(hWnd, classList);
}
HRESULT WINAPI CountingClose(HTHEME theme) {
  ++g_closes;
  return g_realClose(theme);
}
// Looks up the real function first, keeps it for the counting one, and hands out the counting one
// under the same name. The casts go through void (*)() because compilers accept that as a generic
// function type, where a direct cast between unlike signatures can draw a warning.
FARPROC CountingProc(HMODULE module, LPCSTR name) {
  FARPROC real = ::GetProcAddress(module, name);
  if (std::strcmp(name, "OpenThemeData") == 0) {
    g_realOpen = reinterpret_cast<OpenFn>(reinterpret_cast<void (*)()>(real));
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&CountingOpen));
  }
  if (std::strcmp(name, "CloseThemeData") == 0) {
    g_realClose = reinterpret_cast<CloseFn>(reinterpret_cast<void (*)()>(real));
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&CountingClose));
  }
  if (std::strcmp(name, "IsAppThemed") == 0) return nullptr;
  return real;
}
// These forwards have the same plain signatures as the replacements, without the WINAPI calling
// convention, so both kinds fit one table. A module found by GetModuleHandleW carries no new
// reference, whereas LoadLibraryW adds one that has to be freed.
HMODULE RealGetModule(LPCWSTR name) { return ::GetModuleHandleW(name); }
FARPROC RealGetProcAddress(HMODULE module, LPCSTR name) { return ::GetProcAddress(module, name); }
HMODULE RealLoad(LPCWSTR name) { return ::LoadLibraryW(name); }
BOOL RealFree(HMODULE m) { return ::FreeLibrary(m); }

// NoModule stands in for both finding and loading, so neither route yields a library.
const CExtModuleLoader kMissing{&NoModule, &NoModule, &NoProc, &NoFree};
const CExtModuleLoader kCounting{&RealGetModule, &RealLoad, &CountingProc, &RealFree};

// Pins the answer of each call when nothing is bound: null for the opens, 1 (the value of S_FALSE)
// for drawing and measuring, false for the yes-or-no questions and 0 for the property flags.
// S_FALSE passes SUCCEEDED(), so that macro does not reveal that nothing was drawn.
TEST(UxThemeWrapper, MissingLibraryMakesEveryCallANoOp) {
  CExtUxTheme ux(kMissing);
  for (const char* name : CExtUxThemeProbe::kFunctionNames) EXPECT_EQ(ux.BoundFunction(name), nullptr) << name;
  HWND desktop = ::GetDesktopWindow();
  EXPECT_EQ(ux.OpenThemeData(desktop, L"BUTTON"), nullptr);
  EXPECT_EQ(ux.OpenThemeDataEx(desktop, L"BUTTON", 0), nullptr);
  EXPECT_FALSE(ux.IsThemeOpen());
  HDC dc = ::GetDC(nullptr);
  RECT rc{0, 0, 10, 10};
  SIZE size{};
  COLORREF color = 0;
  int metric = 0;
  wchar_t file[MAX_PATH] = {}, colorName[MAX_PATH] = {};
  EXPECT_EQ(ux.DrawThemeBackground(nullptr, dc, 1, 1, &rc, nullptr), 1);
  EXPECT_EQ(ux.DrawThemeText(dc, 1, 1, L"x", 1, 0, 0, &rc), 1);
  EXPECT_EQ(ux.DrawThemeTextEx(dc, 1, 1, CString(L"x"), 1, 0, &rc, nullptr), 1);
  EXPECT_EQ(ux.GetThemeTextExtent(dc, 1, 1, CString(L"x"), 1, 0, &rc, &rc), 1);
  EXPECT_EQ(ux.GetThemePartSize(dc, 1, 1, &rc, TS_TRUE, &size), 1);
  EXPECT_EQ(ux.GetThemeColor(1, 1, 3804, &color), 1);
  EXPECT_EQ(ux.GetThemeMetric(dc, 1, 1, 1, &metric), 1);
  EXPECT_EQ(ux.GetCurrentThemeName(file, MAX_PATH, colorName, MAX_PATH, nullptr, 0), 1);
  EXPECT_FALSE(ux.IsThemeActive());
  EXPECT_EQ(ux.GetThemeAppProperties(), 0u);
  EXPECT_FALSE(ux.IsAppThemed());
  EXPECT_FALSE(ux.IsControlsThemed(false));
  // With no handle open there is nothing to close, and the answer is 0 (S_OK), not the 1 of the
  // calls above.
  EXPECT_EQ(ux.CloseThemeData(false), 0);
  ::ReleaseDC(nullptr, dc);
}

TEST(UxThemeWrapper, MissingFunctionOnlyThatCallFallsBack) {
  CExtUxTheme ux(kCounting);
  // Checked first, because with no library at all the IsAppThemed checks below would pass for the
  // wrong reason.
  ASSERT_NE(ux.BoundFunction("OpenThemeData"), nullptr) << "the library is bound";
  EXPECT_EQ(ux.BoundFunction("IsAppThemed"), nullptr);
  EXPECT_FALSE(ux.IsAppThemed());
  EXPECT_NE(ux.BoundFunction("DrawThemeBackground"), nullptr);
  EXPECT_NE(ux.BoundFunction("DrawThemeBackgroundEx"), nullptr);
}

// "OpenThemeData" missing; "OpenThemeDataEx" recording its flags (and opening without them).
std::vector<DWORD> g_exFlags;
// Keeps the flags but opens through the plain function, so even ~0u yields a usable handle and the
// test does not depend on which flags the system accepts.
HTHEME WINAPI RecordingOpenEx(HWND hWnd, LPCWSTR classList, DWORD flags) {
  g_exFlags.push_back(flags);
  const auto open = reinterpret_cast<OpenFn>(
      reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"UxTheme.dll"), "OpenThemeData")));
  return open(hWnd, classList);
}
FARPROC OnlyExOpenProc(HMODULE module, LPCSTR name) {
  if (std::strcmp(name, "OpenThemeData") == 0) return nullptr;
  if (std::strcmp(name, "OpenThemeDataEx") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&RecordingOpenEx));
  return ::GetProcAddress(module, name);
}

TEST(UxThemeWrapper, EachOpenTakesItsOwnFunctionWhateverTheFlags) {
  const CExtModuleLoader onlyEx{&RealGetModule, &RealLoad, &OnlyExOpenProc, &RealFree};
  HWND button = ::CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
  g_exFlags.clear();
  {
    CExtUxTheme ux(onlyEx);
    // A fallback from the plain open to the Ex one would show up here twice: as a handle that is
    // not null and as a recorded flag value.
    EXPECT_EQ(ux.OpenThemeData(button, L"BUTTON"), nullptr);
    EXPECT_TRUE(g_exFlags.empty());
    // Every flag value reaches "OpenThemeDataEx", all bits set included.
    for (DWORD flags : {0u, 2u, ~0u}) {
      // The class changes from pass to pass (BUTTON, TOOLBAR, BUTTON) and the handle is closed at
      // the end of each, so no pass can be answered from a handle opened earlier. That is why
      // exactly three values are recorded.
      ASSERT_NE(ux.OpenThemeDataEx(button, flags == 2u ? L"TOOLBAR" : L"BUTTON", flags), nullptr) << flags;
      ASSERT_FALSE(g_exFlags.empty()) << flags;
      EXPECT_EQ(g_exFlags.back(), flags);
      ux.CloseThemeData(false);
    }
    EXPECT_EQ(g_exFlags.size(), 3u);
  }
  ::DestroyWindow(button);
}

// Gives each test two windows of different classes, created without WS_VISIBLE so nothing appears
// on screen, and counters that start at zero.
class UxThemeCache : public ::testing::Test {
 protected:
  void SetUp() override {
    g_opens = g_closes = 0;
    button = ::CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    edit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // A test may have destroyed the window itself, so only a live one is destroyed here.
    if (::IsWindow(button)) ::DestroyWindow(button);
    if (::IsWindow(edit)) ::DestroyWindow(edit);
  }
  HWND button = nullptr, edit = nullptr;
};

TEST_F(UxThemeCache, SameWindowAndClassReuseTheHandle) {
  CExtUxTheme ux(kCounting);
  HTHEME first = ux.OpenThemeData(button, L"BUTTON");
  ASSERT_NE(first, nullptr);  // Wine's visual style is active
  // The class list is compared without regard to case: "button" finds the handle opened for
  // "BUTTON", and the open count stays at 1.
  EXPECT_EQ(ux.OpenThemeData(button, L"button"), first);
  EXPECT_EQ(g_opens, 1);
  // Another class closes the cached handle first.
  HTHEME toolbar = ux.OpenThemeData(button, L"TOOLBAR");
  EXPECT_NE(toolbar, nullptr);
  EXPECT_EQ(g_opens, 2);
  EXPECT_EQ(g_closes, 1);
  // A request that is merely the beginning of the cached class list is another request.
  ASSERT_NE(ux.OpenThemeData(button, L"TOOLBAR;BUTTON"), nullptr);
  ASSERT_NE(ux.OpenThemeData(button, L"TOOLBAR"), nullptr);
  // BUTTON, TOOLBAR, TOOLBAR;BUTTON and TOOLBAR again make four opens. The last one would be
  // missing if the cache compared only as many characters as the request has.
  EXPECT_EQ(g_opens, 4);
  // Keep leaves the handle open; closing forgets it.
  EXPECT_EQ(ux.CloseThemeData(true), 0);
  EXPECT_TRUE(ux.IsThemeOpen());
  ux.CloseThemeData(false);
  EXPECT_FALSE(ux.IsThemeOpen());
  // Three closes came from replacing the cached handle and the fourth from CloseThemeData(false).
  // The call with true added none.
  EXPECT_EQ(g_closes, 4);
}

TEST_F(UxThemeCache, EmptyClassListMeansTheWindowClass) {
  CExtUxTheme ux(kCounting);
  ASSERT_NE(ux.OpenThemeData(edit, L""), nullptr);
  // Compared without case, since the window class may be registered under another spelling than
  // the one used to create the window.
  EXPECT_EQ(::lstrcmpiW(g_lastClassList.c_str(), L"Edit"), 0);
  ux.CloseThemeData(false);
}

// A handle whose window has gone, or that was opened for no window, is still the caller's to
// close: every handle the wrapper opens reaches the system close once.
TEST_F(UxThemeCache, HandlesOfDeadOrAbsentWindowsAreClosedToo) {
  for (bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed window" : "no window");
    g_opens = g_closes = 0;
    HWND window = destroyed ? ::CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                                nullptr, nullptr)
                            : nullptr;
    {
      CExtUxTheme ux(kCounting);
      ASSERT_NE(ux.OpenThemeData(window, L"BUTTON"), nullptr);
      // The HWND value and the class stay the same for the next open, so a cache that compared
      // just those two would hand back the handle of a dead window.
      if (destroyed) ::DestroyWindow(window);
      // The next open does not reuse the handle; the old one is closed first.
      ASSERT_NE(ux.OpenThemeData(window, L"BUTTON"), nullptr);
      EXPECT_EQ(g_opens, 2);
      EXPECT_EQ(g_closes, 1);
      // Closing reports the system's answer and forgets the handle.
      EXPECT_EQ(ux.CloseThemeData(false), S_OK);
      EXPECT_FALSE(ux.IsThemeOpen());
      EXPECT_EQ(g_closes, 2);
      // One more, left for the destructor.
      ASSERT_NE(ux.OpenThemeData(window, L"TOOLBAR"), nullptr);
    }
    // Read after the block, once the destructor has run: three opens (BUTTON twice, TOOLBAR once)
    // against three closes (replacement, explicit close, destructor).
    EXPECT_EQ(g_closes, g_opens);
  }
}

TEST(UxThemeWrapper, SystemBindingOnThisSystem) {
  CExtUxTheme ux;
  // Bound from the library the process now holds.
  const HMODULE library = ::GetModuleHandleW(L"UxTheme.dll");
  ASSERT_NE(library, nullptr);
  // Equal addresses show that the function comes from the very module the process holds.
  EXPECT_EQ(ux.BoundFunction("OpenThemeData"), ::GetProcAddress(library, "OpenThemeData"));
  for (const char* name : {"OpenThemeData", "CloseThemeData", "DrawThemeBackground", "DrawThemeText",
                           "GetThemeColor", "IsAppThemed", "IsThemeActive", "GetCurrentThemeName"})
    EXPECT_NE(ux.BoundFunction(name), nullptr) << name;
  // True asks for version 6 controls as well, which the 5.81 of the last case in the table further
  // down does not satisfy.
  EXPECT_FALSE(ux.IsControlsThemed(true));
}

// Themes active and allowed for controls, and COMCTL32.DLL's version as a case says: only a
// major version above 5 counts as version 6 controls.
enum class Version { Reported, Fails, NoFunction, NoLibrary, System };
// Read at lookup and load time as well as when the version function is called, so it must be set
// before the wrapper is built.
Version g_version = Version::Reported;
DWORD g_major = 0, g_minor = 0;
// A failing call returns before it touches info, so the caller gets no version numbers from it.
HRESULT CALLBACK FakeDllGetVersion(DLLVERSIONINFO* info) {
  if (g_version == Version::Fails) return E_FAIL;
  info->dwMajorVersion = g_major;
  info->dwMinorVersion = g_minor;
  return S_OK;
}
// Fixed answers for the active theme and the control setting leave the common controls version as
// the only thing that varies between cases.
BOOL WINAPI ThemeIsActive() { return TRUE; }
DWORD WINAPI ControlsAllowed() { return STAP_ALLOW_CONTROLS; }
// NoFunction hides DllGetVersion, System falls through to the real lookup, and the other values
// get the fake. A missing library is handled in LoadButCommonControls instead.
FARPROC ThemedProc(HMODULE module, LPCSTR name) {
  if (std::strcmp(name, "DllGetVersion") == 0 && g_version != Version::System)
    return g_version == Version::NoFunction ? nullptr
                                            : reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeDllGetVersion));
  if (std::strcmp(name, "IsThemeActive") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&ThemeIsActive));
  if (std::strcmp(name, "GetThemeAppProperties") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&ControlsAllowed));
  return ::GetProcAddress(module, name);
}
HMODULE LoadButCommonControls(LPCWSTR name) {
  if (g_version == Version::NoLibrary && ::lstrcmpiW(name, L"COMCTL32.DLL") == 0) return nullptr;
  return ::LoadLibraryW(name);
}

TEST(UxThemeWrapper, VersionSixControlsNeedCommonControlsAboveFive) {
  const CExtModuleLoader themed{&RealGetModule, &LoadButCommonControls, &ThemedProc, &RealFree};
  struct Case {
    const char* what;
    Version version;
    DWORD major, minor;
    // The answer expected from IsControlsThemed(true). With false the version does not matter, and
    // the answer is true in each case.
    bool themedWithVersionSix;
  } const kCases[] = {
      {"6.0", Version::Reported, 6, 0, true},
      {"10.0", Version::Reported, 10, 0, true},
      {"5.82", Version::Reported, 5, 82, false},
      {"the version call fails", Version::Fails, 6, 0, false},
      {"no version function", Version::NoFunction, 0, 0, false},
      {"no COMCTL32.DLL", Version::NoLibrary, 0, 0, false},
      {"this system's (Wine reports 5.81)", Version::System, 0, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    g_version = c.version;
    g_major = c.major;
    g_minor = c.minor;
    // Built anew for each case, after the globals are set, so no version found for an earlier case
    // can carry over.
    CExtUxTheme ux(themed);
    EXPECT_TRUE(ux.IsControlsThemed(false));
    EXPECT_EQ(ux.IsControlsThemed(true), c.themedWithVersionSix);
  }
  g_version = Version::Reported;
}

TEST(DwmWrapper, MissingLibraryAndThisSystem) {
  CExtDWM missing(kMissing);
  // Starts as TRUE so that an output left alone can be told from one written as FALSE.
  BOOL enabled = TRUE;
  EXPECT_EQ(missing.DwmIsCompositionEnabled(&enabled), 1);
  EXPECT_TRUE(enabled) << "left as it was";
  EXPECT_FALSE(missing.IsCompositionEnabled());

  // Bound: the system's function answers (Wine has no composition).
  CExtDWM dwm;
  EXPECT_NE(::GetModuleHandleW(L"dwmapi.dll"), nullptr) << "held while the wrapper lives";
  // The variable still holds TRUE from above, so the FALSE expected next can only come from the
  // system function.
  EXPECT_EQ(dwm.DwmIsCompositionEnabled(&enabled), S_OK);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(dwm.IsCompositionEnabled());
}

// ---- the library a wrapper binds ----

std::vector<HMODULE> g_freed;
HMODULE g_loaded = nullptr;
// Claims the library is absent although the process holds it, which forces the wrapper onto the
// loading path.
HMODULE NotYetLoaded(LPCWSTR) { return nullptr; }
HMODULE LoadAndRemember(LPCWSTR name) { return g_loaded = ::LoadLibraryW(name); }
// Frees for real besides recording, so the reference taken by LoadAndRemember is given back.
BOOL FreeAndRemember(HMODULE m) {
  g_freed.push_back(m);
  return ::FreeLibrary(m);
}

TEST(BoundLibrary, FreedOnlyWhenTheWrapperLoadedIt) {
  const CExtModuleLoader loadsIt{&NotYetLoaded, &LoadAndRemember, &RealGetProcAddress, &FreeAndRemember};
  const CExtModuleLoader findsIt{&RealGetModule, &LoadAndRemember, &RealGetProcAddress, &FreeAndRemember};
  // The process holds both libraries meanwhile, so that "held by the process" is true.
  HMODULE held[] = {::LoadLibraryW(L"UxTheme.dll"), ::LoadLibraryW(L"dwmapi.dll")};
  struct Case {
    const CExtModuleLoader* loader;
    bool freed;
  };
  for (const Case& c : {Case{&loadsIt, true}, Case{&findsIt, false}}) {
    SCOPED_TRACE(c.freed ? "loaded by the wrapper" : "held by the process");
    for (int wrapper = 0; wrapper < 2; ++wrapper) {
      g_freed.clear();
      g_loaded = nullptr;
      // Declared outside the wrapper's block because the free happens in the destructor. The
      // handle has to outlive it to be looked for among the freed ones.
      HMODULE module = nullptr;
      if (wrapper == 0) {
        CExtUxTheme ux(*c.loader);
        module = ::GetModuleHandleW(L"UxTheme.dll");
        EXPECT_NE(ux.BoundFunction("OpenThemeData"), nullptr);
        EXPECT_EQ(ux.BoundFunction("NoSuchFunction"), nullptr);
      } else {
        CExtDWM dwm(*c.loader);
        module = ::GetModuleHandleW(L"dwmapi.dll");
        BOOL enabled = TRUE;
        EXPECT_EQ(dwm.DwmIsCompositionEnabled(&enabled), S_OK);  // bound: not the missing answer 1
      }
      ASSERT_NE(module, nullptr);
      // The theme wrapper also loads and frees COMCTL32.DLL for its version.
      const bool freedIt = std::find(g_freed.begin(), g_freed.end(), module) != g_freed.end();
      EXPECT_EQ(freedIt, c.freed) << wrapper;
    }
  }
  // Gives back the test's own two references, which kept the modules loaded through both cases.
  for (HMODULE m : held) ::FreeLibrary(m);
}

// ---- system functions that fault ----

enum class Fault { AccessViolation, Raised, IllegalInstruction };
Fault g_fault = Fault::AccessViolation;
// Both the pointer and its target are volatile, so the compiler can neither assume the null value
// nor drop the write through it.
volatile int* volatile g_nowhere = nullptr;
int g_faultingCalls = 0;

// Counts first, because nothing after the fault runs.
void RaiseFault() {
  ++g_faultingCalls;
  switch (g_fault) {
    case Fault::AccessViolation: *g_nowhere = 1; break;
    // Noncontinuable, so no handler can resume execution after the raise.
    case Fault::Raised: ::RaiseException(0xE0000042, EXCEPTION_NONCONTINUABLE, 0, nullptr); break;
    // Needs no break, since the built-in does not return.
    case Fault::IllegalInstruction: __builtin_trap();
  }
}
// The TRUE is reached only if no fault occurred, so the false the test expects must come from the
// wrapper's handling. FaultingClose uses S_OK against S_FALSE in the same way.
BOOL WINAPI FaultingIsAppThemed() {
  RaiseFault();
  return TRUE;
}
HRESULT WINAPI FaultingClose(HTHEME) {
  RaiseFault();
  return S_OK;
}
FARPROC FaultingProc(HMODULE module, LPCSTR name) {
  if (std::strcmp(name, "IsAppThemed") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FaultingIsAppThemed));
  if (std::strcmp(name, "CloseThemeData") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FaultingClose));
  return ::GetProcAddress(module, name);
}

TEST(UxThemeWrapper, FaultingSystemCallsAreSurvived) {
  const CExtModuleLoader faulting{&RealGetModule, &RealLoad, &FaultingProc, &RealFree};
  HWND button = ::CreateWindowExW(0, L"BUTTON", L"b", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
  for (Fault fault : {Fault::AccessViolation, Fault::Raised, Fault::IllegalInstruction}) {
    SCOPED_TRACE(static_cast<int>(fault));
    g_fault = fault;
    g_faultingCalls = 0;
    {
      CExtUxTheme ux(faulting);
      EXPECT_FALSE(ux.IsAppThemed());
      ASSERT_NE(ux.OpenThemeData(button, L"BUTTON"), nullptr);
      // The close faults: it reports S_FALSE and the handle is forgotten all the same.
      EXPECT_EQ(ux.CloseThemeData(false), S_FALSE);
      EXPECT_FALSE(ux.IsThemeOpen());
      // The wrapper goes on working; its destructor closes (and faults) once more.
      ASSERT_NE(ux.OpenThemeData(button, L"TOOLBAR"), nullptr);
    }
    // One fault in IsAppThemed, one in the explicit close and one in the destructor's close.
    EXPECT_EQ(g_faultingCalls, 3);
  }
  ::DestroyWindow(button);
}

TEST(SehGuard, ReportsTheFaultAndLetsCppExceptionsThrough) {
  int steps = 0;
  EXPECT_TRUE(ExtCallGuarded([&] { ++steps; }));
  g_fault = Fault::AccessViolation;
  EXPECT_FALSE(ExtCallGuarded([&] {
    ++steps;
    RaiseFault();
    ++steps;  // never reached
  }));
  // One step from the first call and one before the fault. A third would mean that execution
  // resumed after it.
  EXPECT_EQ(steps, 2);
  // Guards nest: the inner one stops the fault, the outer one sees a normal return.
  bool inner = true;
  EXPECT_TRUE(ExtCallGuarded([&] { inner = ExtCallGuarded([] { RaiseFault(); }); }));
  EXPECT_FALSE(inner);
  // C++ exceptions can travel on Windows as structured exceptions too, so a guard that stopped
  // every one of those would swallow this throw.
  EXPECT_THROW(ExtCallGuarded([] { throw std::runtime_error("C++"); }), std::runtime_error);
  // A null function is reported as false, like a fault, and is not called.
  EXPECT_FALSE(ExtCallGuarded(nullptr, nullptr));
}

}  // namespace
