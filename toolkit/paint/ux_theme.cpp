/*
 * Binds the theme and composition libraries at run time and forwards calls through tables of entry
 * points. Each constructor finds its library through the loader, then fills its table in the order
 * of its name list; a slot left null makes the matching method return a neutral value. CExtUxTheme
 * also holds one open theme handle, which the open methods reuse or replace and the drawing and
 * measuring methods pass on, so a theme must be opened before those are called. Destructors
 * release only a library that was loaded here.
 */
#include "toolkit/paint/ux_theme.h"

#include <shlwapi.h>

#include <cstring>

#include "toolkit/paint/seh_guard.h"

namespace {

// Plain functions are needed because the loader's pointer types carry no WINAPI calling
// convention, so the system functions cannot be stored there directly on 32-bit x86.
HMODULE SysGetModuleHandle(LPCWSTR name) { return ::GetModuleHandleW(name); }
HMODULE SysLoadLibrary(LPCWSTR name) { return ::LoadLibraryW(name); }
FARPROC SysGetProcAddress(HMODULE module, LPCSTR name) { return ::GetProcAddress(module, name); }
BOOL SysFreeLibrary(HMODULE module) { return ::FreeLibrary(module); }

// Index of each function in the binding order of the name table.
enum UxFn {
  // Each value is a position in CExtUxTheme::kFunctionNames, so inserting or reordering a name
  // there without changing these would call an entry through the wrong signature.
  fnOpenThemeData = 0, fnOpenThemeDataEx = 1, fnCloseThemeData = 2, fnDrawThemeBackground = 3,
  fnDrawThemeText = 4, fnDrawThemeTextEx = 5, fnGetThemePartSize = 8, fnGetThemeTextExtent = 9,
  fnGetThemeColor = 17, fnGetThemeMetric = 18, fnIsThemeActive = 38, fnIsAppThemed = 39,
  fnGetThemeAppProperties = 43, fnGetCurrentThemeName = 45,
};

// Position of the name in CExtDWM::kFunctionNames, under the same rule as the indices above.
constexpr int kDwmIsCompositionEnabled = 8;

// High word major, low word minor version of COMCTL32.DLL; 0 when it has no version function.
DWORD CommonControlsVersion(const CExtModuleLoader& loader) {
  if (loader.loadLibrary == nullptr) return 0;
  // Loading takes a reference even when the library is already in the process; it is given back
  // below once the version has been read.
  HMODULE comctl = loader.loadLibrary(L"COMCTL32.DLL");
  if (comctl == nullptr) return 0;
  DWORD version = 0;
  FARPROC proc = loader.getProcAddress ? loader.getProcAddress(comctl, "DllGetVersion") : nullptr;
  if (proc) {
    DLLVERSIONINFO info{};
    // DllGetVersion reads the structure size to tell which layout the caller passed, so it must be
    // set before the call.
    info.cbSize = sizeof info;
    // A failed call leaves the version 0. Version 5.82 is packed as 0x00050052, so the high word
    // alone gives the major version.
    if (SUCCEEDED(ExtEntryAs<HRESULT(CALLBACK*)(DLLVERSIONINFO*)>(proc)(&info)))
      version = MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
  }
  if (loader.freeLibrary) loader.freeLibrary(comctl);
  return version;
}

}  // namespace

// The table is built on first use and shared; each wrapper copies it, and so frees its library
// through the same functions that found it.
const CExtModuleLoader& CExtModuleLoader::System() {
  static const CExtModuleLoader loader{&SysGetModuleHandle, &SysLoadLibrary, &SysGetProcAddress, &SysFreeLibrary};
  return loader;
}

namespace {

// A library found in the process or loaded here (then `loadedByUs` is set, and the owner frees
// it again at the end); null when it is not available.
HMODULE ExtLoadModule(const CExtModuleLoader& loader, LPCWSTR library, bool& loadedByUs) {
  loadedByUs = false;
  HMODULE module = loader.getModuleHandle ? loader.getModuleHandle(library) : nullptr;
  // A handle from getModuleHandle adds no reference and must not be freed; only a successful load
  // here sets the flag that lets ExtFreeModule release it.
  if (module == nullptr && loader.loadLibrary) {
    module = loader.loadLibrary(library);
    loadedByUs = module != nullptr;
  }
  return module;
}

void ExtBindEntries(const CExtModuleLoader& loader, HMODULE module, const char* const* names, FARPROC* entries,
                    int count) {
  // Returning early leaves the entries as they were, which is null from the member initialisers,
  // so the methods' null checks still hold.
  if (module == nullptr || loader.getProcAddress == nullptr) return;
  for (int i = 0; i < count; ++i) entries[i] = loader.getProcAddress(module, names[i]);
}

void ExtFreeModule(const CExtModuleLoader& loader, HMODULE module, bool loadedByUs) {
  if (loadedByUs && module && loader.freeLibrary) loader.freeLibrary(module);
}

}  // namespace

// The order is fixed by the UxFn indices, and the count by kFunctionCount. Names without an index
// are still bound and can be reached through BoundFunction.
const char* const CExtUxTheme::kFunctionNames[CExtUxTheme::kFunctionCount] = {
    "OpenThemeData", "OpenThemeDataEx", "CloseThemeData", "DrawThemeBackground", "DrawThemeText",
    "DrawThemeTextEx", "GetThemeBackgroundContentRect", "GetThemeBackgroundExtent", "GetThemePartSize",
    "GetThemeTextExtent", "GetThemeTextMetrics", "GetThemeBackgroundRegion", "HitTestThemeBackground",
    "DrawThemeEdge", "DrawThemeIcon", "IsThemePartDefined", "IsThemeBackgroundPartiallyTransparent",
    "GetThemeColor", "GetThemeMetric", "GetThemeString", "GetThemeBool", "GetThemeInt", "GetThemeEnumValue",
    "GetThemePosition", "GetThemeFont", "GetThemeRect", "GetThemeMargins", "GetThemeIntList",
    "GetThemePropertyOrigin", "SetWindowTheme", "GetThemeFilename", "GetThemeSysColor", "GetThemeSysColorBrush",
    "GetThemeSysBool", "GetThemeSysSize", "GetThemeSysFont", "GetThemeSysString", "GetThemeSysInt",
    "IsThemeActive", "IsAppThemed", "GetWindowTheme", "EnableThemeDialogTexture", "IsThemeDialogTextureEnabled",
    "GetThemeAppProperties", "SetThemeAppProperties", "GetCurrentThemeName", "GetThemeDocumentationProperty",
    "DrawThemeParentBackground", "EnableTheming", "DrawThemeBackgroundEx"};

CExtUxTheme::CExtUxTheme(const CExtModuleLoader& loader) : m_loader(loader) {
  m_comctlVersion = CommonControlsVersion(m_loader);
  // m_loadedByUs is a bit-field and cannot bind to a bool reference, so the result passes through
  // a local.
  bool loadedByUs = false;
  m_hModule = ExtLoadModule(m_loader, L"UxTheme.dll", loadedByUs);
  m_loadedByUs = loadedByUs;
  ExtBindEntries(m_loader, m_hModule, kFunctionNames, m_functions, kFunctionCount);
}

CExtUxTheme::~CExtUxTheme() {
  // The handle must be closed while the library is still loaded, because the close entry lives
  // inside it.
  CloseThemeData(false);
  ExtFreeModule(m_loader, m_hModule, m_loadedByUs);
}

// The comparison is case-sensitive. Null means either that the name is not in the table or that
// the library lacks the function.
FARPROC CExtUxTheme::BoundFunction(const char* name) const {
  for (int i = 0; i < kFunctionCount; ++i)
    if (std::strcmp(kFunctionNames[i], name) == 0) return m_functions[i];
  return nullptr;
}

HTHEME CExtUxTheme::OpenThemeData(HWND hWnd, LPCWSTR classList) { return OpenCached(hWnd, classList, false, 0); }

HTHEME CExtUxTheme::OpenThemeDataEx(HWND hWnd, LPCWSTR classList, DWORD flags) {
  return OpenCached(hWnd, classList, true, flags);
}

HTHEME CExtUxTheme::OpenCached(HWND hWnd, LPCWSTR classList, bool withFlags, DWORD flags) {
  // This check comes before the cache is touched, so a missing entry returns null and leaves a
  // theme that is already open in place.
  if (m_functions[withFlags ? fnOpenThemeDataEx : fnOpenThemeData] == nullptr) return nullptr;
  wchar_t list[MAX_PATH] = {};
  // The copy is cut to MAX_PATH - 1 characters and terminated. The cache compares this cut form,
  // not the caller's string.
  if (classList) ::lstrcpynW(list, classList, MAX_PATH);
  // A null or empty class list falls back to the window's own class name, so the cache key is the
  // name actually used.
  if (list[0] == 0) ::GetClassNameW(hWnd, list, MAX_PATH);
  // The cached handle serves the same window and the same classes; a mere prefix of the
  // cached list is not the same request.
  if (m_hTheme && hWnd == m_hCachedWnd && ::IsWindow(hWnd) && ::lstrcmpiW(m_cachedClassList, list) == 0)
    return m_hTheme;
  // The previous handle is closed before the new open, so this object never owns two. If the open
  // then fails, no theme is left open.
  CloseThemeData(false);
  HTHEME theme;
  if (withFlags)
    theme = Fn_<HTHEME(WINAPI*)(HWND, LPCWSTR, DWORD)>(fnOpenThemeDataEx)(hWnd, list, flags);
  else
    theme = Fn_<HTHEME(WINAPI*)(HWND, LPCWSTR)>(fnOpenThemeData)(hWnd, list);
  m_hTheme = theme;
  // The key is cleared first and set again only for a non-null handle, so a failed open is tried
  // afresh by the next call.
  m_cachedClassList[0] = 0;
  m_hCachedWnd = nullptr;
  if (theme) {
    ::lstrcpynW(m_cachedClassList, list, MAX_PATH);
    m_hCachedWnd = hWnd;
  }
  return theme;
}

// Closes the handle but leaves the members alone; CloseThemeData resets them. S_FALSE covers no
// handle, no close entry and a close stopped by a fault.
HRESULT CExtUxTheme::CloseHandleGuarded() {
  if (m_hTheme == nullptr || m_functions[fnCloseThemeData] == nullptr) return S_FALSE;
  // The handle outlives its window (or was opened for none): it is closed all the same, else it
  // would leak; a faulting close is absorbed below.
  const auto close = Fn_<HRESULT(WINAPI*)(HTHEME)>(fnCloseThemeData);
  HRESULT hr = S_FALSE;
  if (!ExtCallGuarded([&] { hr = close(m_hTheme); })) return S_FALSE;
  return hr;
}

// With keep set, nothing is closed and the cached theme stays usable; the answer is 0, as it is
// when no theme is open.
HRESULT CExtUxTheme::CloseThemeData(bool keep) {
  if (m_hTheme == nullptr || keep) return 0;
  const HRESULT hr = CloseHandleGuarded();
  // The members are reset whatever the close returned, so a handle whose close failed is neither
  // used nor closed again.
  m_hTheme = nullptr;
  m_cachedClassList[0] = 0;
  m_hCachedWnd = nullptr;
  return hr;
}

HRESULT CExtUxTheme::DrawThemeBackground(HWND, HDC hDC, int part, int state, const RECT* rect, const RECT* clip) {
  // S_FALSE counts as success for SUCCEEDED, here and in the forwarding methods below; a caller
  // that must know whether the library was reached has to compare with S_OK.
  if (m_functions[fnDrawThemeBackground] == nullptr) return S_FALSE;
  RECT r = rect ? *rect : RECT{}, c = clip ? *clip : RECT{};
  return Fn_<HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*)>(fnDrawThemeBackground)(
      m_hTheme, hDC, part, state, &r, &c);
}

HRESULT CExtUxTheme::DrawThemeText(HDC hDC, int part, int state, LPCWSTR text, int length, DWORD flags,
                                   DWORD flags2, const RECT* rect) {
  if (m_functions[fnDrawThemeText] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*)>(fnDrawThemeText)(
      m_hTheme, hDC, part, state, text, length, flags, flags2, rect);
}

HRESULT CExtUxTheme::DrawThemeTextEx(HDC hDC, int part, int state, const CString& text, int length, DWORD flags,
                                     LPRECT rect, const DTTOPTS* options) {
  if (m_functions[fnDrawThemeTextEx] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*)>(
      fnDrawThemeTextEx)(m_hTheme, hDC, part, state, text.GetString(), length, flags, rect, options);
}

HRESULT CExtUxTheme::GetThemeTextExtent(HDC hDC, int part, int state, const CString& text, int length, DWORD flags,
                                        const RECT* bounding, LPRECT extent) {
  if (m_functions[fnGetThemeTextExtent] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, LPRECT)>(
      fnGetThemeTextExtent)(m_hTheme, hDC, part, state, text.GetString(), length, flags, bounding, extent);
}

HRESULT CExtUxTheme::GetThemePartSize(HDC hDC, int part, int state, LPCRECT rect, THEMESIZE kind, SIZE* size) {
  // On this path the output is not written, so the caller should initialise it. The same holds for
  // the extent, colour, metric and theme-name queries.
  if (m_functions[fnGetThemePartSize] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*)>(fnGetThemePartSize)(
      m_hTheme, hDC, part, state, rect, kind, size);
}

HRESULT CExtUxTheme::GetThemeColor(int part, int state, int property, COLORREF* color) {
  if (m_functions[fnGetThemeColor] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*)>(fnGetThemeColor)(m_hTheme, part, state, property,
                                                                                   color);
}

HRESULT CExtUxTheme::GetThemeMetric(HDC hDC, int part, int state, int property, int* value) {
  if (m_functions[fnGetThemeMetric] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(HTHEME, HDC, int, int, int, int*)>(fnGetThemeMetric)(m_hTheme, hDC, part, state,
                                                                                    property, value);
}

HRESULT CExtUxTheme::GetCurrentThemeName(LPWSTR file, int fileSize, LPWSTR color, int colorSize, LPWSTR sizeName,
                                         int sizeNameSize) {
  if (m_functions[fnGetCurrentThemeName] == nullptr) return S_FALSE;
  return Fn_<HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int)>(fnGetCurrentThemeName)(
      file, fileSize, color, colorSize, sizeName, sizeNameSize);
}

BOOL CExtUxTheme::IsThemeActive() {
  if (m_functions[fnIsThemeActive] == nullptr) return FALSE;
  return Fn_<BOOL(WINAPI*)()>(fnIsThemeActive)();
}

DWORD CExtUxTheme::GetThemeAppProperties() {
  // Zero has no STAP_ bit set, so IsControlsThemed reads a missing function as controls not being
  // themed.
  if (m_functions[fnGetThemeAppProperties] == nullptr) return 0;
  return Fn_<DWORD(WINAPI*)()>(fnGetThemeAppProperties)();
}

BOOL CExtUxTheme::IsAppThemed() {
  if (!IsModuleLoaded() || m_functions[fnIsAppThemed] == nullptr) return FALSE;
  const auto isAppThemed = Fn_<BOOL(WINAPI*)()>(fnIsAppThemed);
  BOOL themed = FALSE;
  // The result is used only when the guarded call returned; a structured exception inside the
  // library counts as not themed.
  if (!ExtCallGuarded([&] { themed = isAppThemed(); })) return FALSE;
  return themed;
}

bool CExtUxTheme::IsControlsThemed(bool requireComCtl6) {
  if (!IsModuleLoaded() || !IsThemeActive()) return false;
  if ((GetThemeAppProperties() & STAP_ALLOW_CONTROLS) == 0) return false;
  // The high word is the major version: 6.10 is stored as 0x0006000A and passes, 5.82 does not,
  // and neither does the 0 of an unknown version.
  return !requireComCtl6 || HIWORD(m_comctlVersion) > 5;
}

// kDwmIsCompositionEnabled indexes this list, so the two must change together.
const char* const CExtDWM::kFunctionNames[CExtDWM::kFunctionCount] = {
    "DwmDefWindowProc", "DwmEnableBlurBehindWindow", "DwmEnableComposition", "DwmEnableMMCSS",
    "DwmExtendFrameIntoClientArea", "DwmGetColorizationColor", "DwmGetCompositionTimingInfo",
    "DwmGetWindowAttribute", "DwmIsCompositionEnabled", "DwmModifyPreviousDxFrameDuration",
    "DwmQueryThumbnailSourceSize", "DwmRegisterThumbnail", "DwmSetDxFrameDuration", "DwmSetPresentParameters",
    "DwmSetWindowAttribute", "DwmUnregisterThumbnail", "DwmUpdateThumbnailProperties"};

CExtDWM::CExtDWM(const CExtModuleLoader& loader) : m_loader(loader) {
  bool loadedByUs = false;
  // Where the library does not exist the handle stays null, the entries stay null, and composition
  // is reported as off.
  m_hModule = ExtLoadModule(m_loader, L"dwmapi.dll", loadedByUs);
  m_loadedByUs = loadedByUs;
  ExtBindEntries(m_loader, m_hModule, kFunctionNames, m_functions, kFunctionCount);
}

CExtDWM::~CExtDWM() { ExtFreeModule(m_loader, m_hModule, m_loadedByUs); }

HRESULT CExtDWM::DwmIsCompositionEnabled(BOOL* enabled) {
  FARPROC fn = m_functions[kDwmIsCompositionEnabled];
  // The caller's variable is left untouched when the function is missing.
  if (fn == nullptr) return S_FALSE;
  return ExtEntryAs<HRESULT(WINAPI*)(BOOL*)>(fn)(enabled);
}

bool CExtDWM::IsCompositionEnabled() {
  if (!IsModuleLoaded()) return false;
  // The initial FALSE matters: S_FALSE from a missing function is not a failure to FAILED, so the
  // answer then comes from this value.
  BOOL enabled = FALSE;
  if (FAILED(DwmIsCompositionEnabled(&enabled))) return false;
  return enabled != FALSE;
}
