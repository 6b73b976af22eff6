/*
 * Runs the process-wide holder that owns the current paint manager and passes system changes on to
 * it and to the painting windows. Construction gathers what the themes read later: system version,
 * theme colours, optional API entry points and DPI. The manager itself is made on first use,
 * through CurrentManager, EnsureManager and ReplaceManager. A system message enters by one of the
 * Dispatch functions, is dropped unless its window is the designated notifier, then has the
 * manager reload before the attached bridges are told. Bridges are held as plain pointers, so they
 * must detach before they die.
 */
#include <algorithm>

#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_source.h"

CRuntimeClass* g_pOuterDockBarClass = nullptr;
CRuntimeClass* g_pMiniDockFrameClass = nullptr;

// Constructed before the other global holders, which may synchronise with it.
CExtPaintManager::CExtPaintManagerAutoPtr g_PaintManagerHolder;

namespace {

template <typename Fn>
Fn Bind(HMODULE module, const char* name) {
  // A missing module or export gives null, so a caller tests the bound pointer before using it.
  return module ? ExtEntryAs<Fn>(::GetProcAddress(module, name)) : nullptr;
}

}  // namespace

// SWP_FRAMECHANGED has the window work out its non-client area again although neither size nor
// position changes. RedrawWindow then only invalidates the window and its children, so painting
// follows with their next paint messages rather than inside this call.
void CExtPmBridge::HandleManagerReplaced(CExtPaintManager* newManager) {
  if (newManager != BridgedManager()) return;
  HWND hWnd = BridgedWindow();
  if (hWnd == nullptr) return;
  ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The order matters: the OS flags decide whether msimg32 is loaded, and the layered-window check
// at the end needs those flags, the UpdateLayeredWindow entry point and the Wine result.
CExtPaintManager::CExtPaintManagerAutoPtr::CExtPaintManagerAutoPtr() {
  // The framework's handle maps must outlive the holder, which deletes the manager and its GDI
  // objects at exit: using them once now has them built (and so destroyed) before this object.
  {
    CBrush probe;
    // Attaching the new handle to the CBrush is what touches the handle map; the brush itself goes
    // at the end of the block.
    probe.CreateSolidBrush(0);
  }
  m_strOsDescription = L"Unknown";
  m_nMsgPaintManagerChanged =
      ::RegisterWindowMessageW(L"CExtPaintManager::CExtPaintManagerAutoPtr::m_nMsgPaintManagerChanged");

  // GetVersionExW reads this size first and fails without it. After a failure the record is
  // zeroed, so the flags are worked out from version 0.0.
  m_osVersion.dwOSVersionInfoSize = sizeof m_osVersion;
  if (!::GetVersionExW(&m_osVersion)) {
    m_osVersion = OSVERSIONINFOW{};
    m_osVersion.dwOSVersionInfoSize = sizeof m_osVersion;
  }
  extpaint::OsVersion v;
  v.platform = m_osVersion.dwPlatformId;
  v.major = m_osVersion.dwMajorVersion;
  v.minor = m_osVersion.dwMinorVersion;
  v.build = m_osVersion.dwBuildNumber;
  v.servicePack = m_osVersion.szCSDVersion;
  m_osFlags = extpaint::OsFlagsFor(v);
  // Before NT 5 the skinned scroll bar bit is cleared: 0x0F becomes 0x07, and the three DPI
  // scaling bits stay on.
  if (!HasOs(extpaint::OsNT5OrLater)) m_featureSwitches &= ~0x08;
  m_strOsDescription = extpaint::OsDescriptionFor(v).c_str();

  DetectXpColorScheme();

  if (HasOs(extpaint::OsNT5OrLater)) {
    m_hMsImg32 = ::LoadLibraryW(L"msimg32.dll");
    m_pfnGradientFill = Bind<GradientFillFn>(m_hMsImg32, "GradientFill");
    m_pfnAlphaBlend = Bind<AlphaBlendFn>(m_hMsImg32, "AlphaBlend");
    m_pfnAlphaDIBBlend = Bind<AlphaDIBBlendFn>(m_hMsImg32, "AlphaDIBBlend");
    m_pfnTransparentBlt = Bind<TransparentBltFn>(m_hMsImg32, "TransparentBlt");
    m_pfnTransparentDIBits = Bind<TransparentDIBitsFn>(m_hMsImg32, "TransparentDIBits");
  }
  m_hUser32 = ::LoadLibraryW(L"user32.dll");
  m_pfnAnimateWindow = Bind<AnimateWindowFn>(m_hUser32, "AnimateWindow");
  m_pfnSetLayeredWindowAttributes = Bind<SetLayeredWindowAttributesFn>(m_hUser32, "SetLayeredWindowAttributes");
  m_pfnUpdateLayeredWindow = Bind<UpdateLayeredWindowFn>(m_hUser32, "UpdateLayeredWindow");
  m_pfnPrintWindow = Bind<PrintWindowFn>(m_hUser32, "PrintWindow");
  // The process becomes DPI-aware before any window exists.
  if (auto setAware = Bind<BOOL(WINAPI*)()>(m_hUser32, "SetProcessDPIAware")) setAware();
  m_hShlwapi = ::LoadLibraryW(L"SHLWAPI.DLL");
  m_pfnSHAutoComplete = Bind<SHAutoCompleteFn>(m_hShlwapi, "SHAutoComplete");

  if (HDC screen = ::GetWindowDC(nullptr)) {
    m_dpiX = ::GetDeviceCaps(screen, LOGPIXELSX);
    m_dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    // Integer average: 120 and 96 give 108. Without a screen DC all three values keep their
    // default of 96.
    m_dpiAverage = (m_dpiX + m_dpiY) / 2;
    ::ReleaseDC(nullptr, screen);
  }
  // Wine gives a program no way to ask whether the X server composes windows; a plain X display
  // does not, so under Wine the painted ways are the ones that never show black.
  m_layeredAlphaBlended = !IsWineHost();
  UpdateLayeredWindowsUsable();
}

CExtPaintManager::CExtPaintManagerAutoPtr::~CExtPaintManagerAutoPtr() {
  m_bridges.clear();
  if (m_hMsImg32) ::FreeLibrary(m_hMsImg32);
  if (m_hUser32) ::FreeLibrary(m_hUser32);
  m_hMsImg32 = m_hUser32 = nullptr;
  delete m_pManager;
  m_pManager = nullptr;
}

// Sets the bit when layered windows can be used now; a later change of the display never clears it.
void CExtPaintManager::CExtPaintManagerAutoPtr::UpdateLayeredWindowsUsable() {
  // The depth test passes a 16-bit display and fails an 8-bit one. It runs again on setting and
  // display changes, so a display that gains depth later can still set the bit.
  if (HasOs(extpaint::OsNT5OrLater) && CExtPaintManager::ScreenBitsPerPixel() > 14 &&
      m_pfnUpdateLayeredWindow != nullptr && IsLayeredAlphaBlended())
    m_layeredWindowsUsable = true;
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::IsWineHost() {
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

template <typename Tell>
void CExtPaintManager::CExtPaintManagerAutoPtr::TellBridges(Tell tell) {
  // The loop walks a copy because attaching or detaching changes m_bridges and would invalidate
  // its iterators. A bridge attached during the round is not in the copy and is not told; one
  // detached is skipped by address, without being dereferenced.
  const std::vector<CExtPmBridge*> bridges = m_bridges;
  for (CExtPmBridge* bridge : bridges)
    // A bridge may detach itself or another bridge while it is told.
    if (std::find(m_bridges.begin(), m_bridges.end(), bridge) != m_bridges.end()) tell(bridge);
}

// Null when no manager could be created, which is why the Dispatch functions test the result.
CExtPaintManager* CExtPaintManager::CExtPaintManagerAutoPtr::CurrentManager() {
  EnsureManager();
  return m_pManager;
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::EnsureManager() {
  return m_pManager != nullptr || ReplaceManager(nullptr);
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::ReplaceManager(CExtPaintManager* manager) {
  // The depth is non-zero while the new manager is set up and announced, so a bridge or sink that
  // calls back in here cannot delete the manager being announced. A refused manager is spared only
  // when it is the installed one.
  if (m_replaceDepth != 0) {
    // Refused while a replacement runs: the caller handed the manager over, so it goes here.
    if (manager != nullptr && manager != m_pManager) delete manager;
    return false;
  }
  if (m_pManager != nullptr) {
    // Installing the current manager again succeeds without a rebuild or any notification.
    if (m_pManager == manager) return true;
    delete m_pManager;
    m_pManager = nullptr;
  }
  if (manager == nullptr) {
    try {
      manager = new CExtPaintManagerXP;
    } catch (CException* e) {
      // MFC exceptions are thrown by pointer and must be released by the handler that ends them.
      e->Delete();
      manager = nullptr;
    } catch (...) {
      manager = nullptr;
    }
    // The old manager is already gone here, so the holder stays empty and the next CurrentManager
    // tries again.
    if (manager == nullptr) return false;
  }
  // Set before anyone is told, so that a callee asking for CurrentManager gets the new manager
  // instead of starting another replacement.
  m_pManager = manager;
  ++m_replaceDepth;
  // Fonts, colours and brushes are built before the command manager and the bridges hear of the
  // manager, since they may use it at once.
  manager->RebuildFontsAndSysColors();
  manager->BuildColorIdMap();
  manager->BuildHelperBrushes();
  g_CommandManagerHolder.RelayPaintManagerChanged();
  TellBridges([manager](CExtPmBridge* b) { b->HandleManagerReplaced(manager); });
  BroadcastState(nullptr);
  --m_replaceDepth;
  return true;
}

// The list position is the order of notification. Nothing checks for duplicates: a bridge attached
// twice is listed twice, and DetachBridge removes one entry per call.
void CExtPaintManager::CExtPaintManagerAutoPtr::AttachBridge(CExtPmBridge* bridge, bool atTail) {
  if (bridge == nullptr) return;
  if (atTail) m_bridges.push_back(bridge);
  else m_bridges.insert(m_bridges.begin(), bridge);
}

// Compares addresses only; a bridge that is not listed is ignored.
void CExtPaintManager::CExtPaintManagerAutoPtr::DetachBridge(CExtPmBridge* bridge) {
  auto it = std::find(m_bridges.begin(), m_bridges.end(), bridge);
  if (it != m_bridges.end()) m_bridges.erase(it);
}

CRuntimeClass* g_pExtStatusControlBarClass = nullptr;

namespace {

// The toolkit's status bar by its run-time class (recorded by the status bar's code; a program
// without it has no status bar to find).
bool IsStatusBar(CWnd* window) {
  return window != nullptr && g_pExtStatusControlBarClass != nullptr && window->IsKindOf(g_pExtStatusControlBarClass);
}

}  // namespace

// Picks which window of a frame may pass a system change on, so that several windows receiving the
// same message do not each trigger a reload. A status bar comes first, then the first outer dock
// bar found; with neither, any window qualifies. A null window or one without a frame qualifies
// too.
bool CExtPaintManager::CExtPaintManagerAutoPtr::IsDesignatedNotifier(CWnd* window) {
  if (!m_forwardBroadcasts) return false;
  if (window == nullptr) return true;
  if (IsStatusBar(window)) return true;
  CFrameWnd* frame =
      window->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(window) : window->GetParentFrame();
  if (frame == nullptr) return true;
  // A window in a floating frame is judged by the frame that owns the floating one.
  if (g_pMiniDockFrameClass != nullptr && frame->IsKindOf(g_pMiniDockFrameClass)) {
    frame = frame->GetParentFrame();
    if (frame == nullptr) return true;
  }
  if (extpaint::IsSourceKindOf(frame, "CMiniFrameWnd")) return true;
  CWnd* status = frame->GetControlBar(0xE801);
  // A window that is itself a status bar has returned above, so a frame with a status bar turns
  // down its other windows here.
  if (IsStatusBar(status)) return status == window;
  // The order of the ids decides: the first one holding an outer dock bar settles the answer, and
  // later ones are not looked at.
  for (UINT id : {0xE81Bu, 0xE81Eu, 0xE81Cu, 0xE81Du}) {
    CWnd* dock = frame->GetControlBar(id);
    const bool outer = dock != nullptr && g_pOuterDockBarClass != nullptr && dock->IsKindOf(g_pOuterDockBarClass);
    if (outer) return dock == window;
  }
  return true;
}

void CExtPaintManager::CExtPaintManagerAutoPtr::DispatchSysColorChange(CWnd* window) {
  if (!IsDesignatedNotifier(window)) return;
  if (CExtPaintManager* pm = CurrentManager()) pm->ReloadOnSysColorChange();
  // The manager is asked for again for each bridge, because a bridge may replace it while being
  // told and a kept pointer would then dangle.
  TellBridges([&](CExtPmBridge* b) { b->HandleSysColorChange(CurrentManager(), window); });
}

void CExtPaintManager::CExtPaintManagerAutoPtr::DispatchSettingChange(CWnd* window, UINT flags, LPCTSTR section) {
  if (!IsDesignatedNotifier(window)) return;
  UpdateLayeredWindowsUsable();
  // Cleared before the manager and the bridges run, so WheelScrollLines reads the setting afresh
  // if they call it.
  m_wheelCacheValid = false;
  if (CExtPaintManager* pm = CurrentManager()) pm->ReloadOnSettingChange(flags, section);
  TellBridges([&](CExtPmBridge* b) { b->HandleSettingChange(CurrentManager(), window, flags, section); });
}

void CExtPaintManager::CExtPaintManagerAutoPtr::DispatchDisplayChange(CWnd* window, int bitsPerPixel, int cx, int cy) {
  if (!IsDesignatedNotifier(window)) return;
  UpdateLayeredWindowsUsable();
  m_wheelCacheValid = false;
  if (CExtPaintManager* pm = CurrentManager()) pm->ReloadOnDisplayChange(bitsPerPixel, cx, cy);
  TellBridges([&](CExtPmBridge* b) { b->HandleDisplayChange(CurrentManager(), window, bitsPerPixel, cx, cy); });
}

void CExtPaintManager::CExtPaintManagerAutoPtr::DispatchThemeChange(CWnd* window, WPARAM wParam, LPARAM lParam) {
  if (!IsDesignatedNotifier(window)) return;
  m_wheelCacheValid = false;
  if (CExtPaintManager* pm = CurrentManager()) pm->ReloadOnThemeChange(wParam, lParam);
  TellBridges([&](CExtPmBridge* b) { b->HandleThemeChange(CurrentManager(), window, wParam, lParam); });
}

UINT CExtPaintManager::CExtPaintManagerAutoPtr::WheelScrollLines() {
  if (m_wheelCacheValid) return m_wheelLines;
  // Marked valid before the read, so a failed read is cached as well, until a setting, display or
  // theme change clears it.
  m_wheelCacheValid = true;
  UINT setting = 0;
  const bool read = !HasOs(extpaint::OsIsWin95) &&
                    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &setting, 0) != FALSE;
  m_wheelLines = extpaint::WheelLinesFor(HasOs(extpaint::OsIsWin95), read, setting);
  return m_wheelLines;
}

COLORREF CExtPaintManager::CExtPaintManagerAutoPtr::TaskbarColor(int index) const {
  // An index outside 0 to 6 gives 0, which is also black; TaskbarColorsValid tells whether the
  // stored colours are usable.
  if (index < 0 || index >= 7) return 0;
  return m_facts.taskbar ? m_facts.taskbar->colors[index] : m_taskbarColors[index];
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::IsAppThemed() {
  // The test asks whether the fact is set, not whether it is true, so a fact of false overrides
  // detection.
  return m_facts.appThemed ? *m_facts.appThemed : m_UxTheme.IsAppThemed() != FALSE;
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::IsControlsThemed(bool requireComCtl6) {
  return m_facts.controlsThemed ? *m_facts.controlsThemed : m_UxTheme.IsControlsThemed(requireComCtl6);
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::IsCompositionEnabled() {
  return m_facts.composition ? *m_facts.composition : m_DWM.IsCompositionEnabled();
}

void CExtPaintManager::CExtPaintManagerAutoPtr::DetectXpColorScheme() {
  // Both results are reset first, so an unthemed system ends with scheme 0 and no valid taskbar
  // colours.
  m_taskbarColorsValid = false;
  m_xpColorScheme = 0;
  if (!IsAppThemed()) return;
  wchar_t file[MAX_PATH] = {}, color[MAX_PATH] = {};
  if (m_UxTheme.GetCurrentThemeName(file, MAX_PATH, color, MAX_PATH, nullptr, 0) == S_OK)
    m_xpColorScheme = extpaint::XpColorSchemeFor(file, color);
  if (m_UxTheme.OpenThemeData(::GetDesktopWindow(), L"TASKBAND") != nullptr) {
    static const int kProps[7] = {3804, 3805, 3806, 3807, 3808, 3821, 3823};
    bool all = true;
    for (int i = 0; i < 7; ++i)
      if (m_UxTheme.GetThemeColor(2, 0, kProps[i], &m_taskbarColors[i]) != S_OK) all = false;
    // One failed property makes the whole set invalid, even though the colours that were read stay
    // in the array.
    m_taskbarColorsValid = all;
    m_UxTheme.CloseThemeData(false);
  }
}
