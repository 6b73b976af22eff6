// The one process-wide paint-manager holder (g_PaintManagerHolder), the bridge by which
// painting windows register with it, and the sink protocol by which two global holders push
// their state to each other. Included by paint_manager.h.
#pragma once

#include <objidl.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/paint/os_facts.h"
#include "toolkit/paint/pm_facts.h"
#include "toolkit/paint/ux_theme.h"

// State synchronisation between global holders (this one and the resource-manager holder).
class CExtPmSynchronizeSink {
 public:
  CExtPmSynchronizeSink();
  virtual ~CExtPmSynchronizeSink();

  virtual DWORD OwnerThreadId() const { return m_ownerThreadId; }
  virtual bool IsLoadingState() const { return m_loadingState; }
  virtual bool IsSameSink(CExtPmSynchronizeSink* other) const { return other == this; }
  virtual bool SetSyncedSink(CExtPmSynchronizeSink* sink, bool add, bool pushNow) = 0;
  // The state in a stream positioned at its start (the caller releases it), null on failure.
  // A null memory block makes the stream own a block of its own.
  virtual IStream* SaveStateToStream(HGLOBAL memory) = 0;
  virtual void LoadStateFromStream(IStream* stream) = 0;
  // Saves the state once and has every synchronised sink load it.
  virtual void BroadcastState(HGLOBAL memory);

 protected:
  // The add/remove rule both holders share.
  bool DoSetSyncedSink(CExtPmSynchronizeSink* sink, bool add, bool pushNow);
  int FindSyncedSink(CExtPmSynchronizeSink* sink) const;
  // The stream both holders save to: the state's class record, then what `serialize` writes;
  // positioned at its start, null on failure.
  static IStream* WriteStateStream(HGLOBAL memory, CRuntimeClass* stateClass,
                                   const std::function<void(CArchive&)>& serialize);
  // The rest of a stream from its current position.
  static std::vector<BYTE> ReadRestOfStream(IStream* stream);

  bool m_loadingState = false;
  DWORD m_ownerThreadId = 0;
  std::vector<CExtPmSynchronizeSink*> m_syncedSinks;  // not owned
  friend struct PmHolderProbe;  // pm_holder_probe.h
};

// The part of a painting window that registers it with the holder and hears about a new
// paint manager and about system changes.
class CExtPmBridge {
 public:
  virtual ~CExtPmBridge() = default;
  virtual void RegisterBridge(bool atTail) = 0;          // calls the holder's AttachBridge(this, atTail)
  virtual void UnregisterBridge() = 0;                   // calls the holder's DetachBridge(this)
  virtual HWND BridgedWindow() = 0;                      // null: nothing to redraw
  virtual CExtPaintManager* BridgedManager() = 0;        // usually the holder's CurrentManager
  // Redraws the bridged window, frame included, when the new manager is its manager.
  virtual void HandleManagerReplaced(CExtPaintManager* newManager);
  virtual void HandleSysColorChange(CExtPaintManager* /*manager*/, CWnd* /*notifier*/) {}
  virtual void HandleSettingChange(CExtPaintManager* /*manager*/, CWnd* /*notifier*/, UINT /*flags*/,
                                   LPCTSTR /*section*/) {}
  virtual void HandleDisplayChange(CExtPaintManager* /*manager*/, CWnd* /*notifier*/, int /*bitsPerPixel*/,
                                   int /*cx*/, int /*cy*/) {}
  virtual void HandleThemeChange(CExtPaintManager* /*manager*/, CWnd* /*notifier*/, WPARAM /*wParam*/,
                                 LPARAM /*lParam*/) {}
};

// Set by the docking layer: the run-time class of the outer dock bars (a frame's designated
// notifier), null in a program without them.
extern CRuntimeClass* g_pOuterDockBarClass;
// Set by the docking layer: the run-time class of the toolkit's floating frames.
extern CRuntimeClass* g_pMiniDockFrameClass;
// Set by the resource manager: the face name of the user-interface font it supplies, or null.
extern LPCWSTR (*g_pfnPaintManagerFontFace)();

class CExtPaintManager::CExtPaintManagerAutoPtr : public CExtPmSynchronizeSink {
 public:
  CExtPaintManagerAutoPtr();
  ~CExtPaintManagerAutoPtr() override;
  CExtPaintManagerAutoPtr(const CExtPaintManagerAutoPtr&) = delete;
  CExtPaintManagerAutoPtr& operator=(const CExtPaintManagerAutoPtr&) = delete;

  virtual bool SerializeManager(CArchive& ar, bool rethrow);

  CExtPaintManager* CurrentManager();
  CExtPaintManager* operator->() { return CurrentManager(); }
  bool EnsureManager();
  // Installs the manager (the holder owns it on success) or, when null, a new XP theme.
  // False while a replacement runs; the refused manager is then deleted.
  bool ReplaceManager(CExtPaintManager* manager);

  void AttachBridge(CExtPmBridge* bridge, bool atTail);
  void DetachBridge(CExtPmBridge* bridge);

  bool IsDesignatedNotifier(CWnd* window);
  void DispatchSysColorChange(CWnd* window);
  void DispatchSettingChange(CWnd* window, UINT flags, LPCTSTR section);
  void DispatchDisplayChange(CWnd* window, int bitsPerPixel, int cx, int cy);
  void DispatchThemeChange(CWnd* window, WPARAM wParam, LPARAM lParam);
  UINT WheelScrollLines();
  void DetectXpColorScheme();

  bool SetSyncedSink(CExtPmSynchronizeSink* sink, bool add, bool pushNow) override;
  IStream* SaveStateToStream(HGLOBAL memory) override;
  void LoadStateFromStream(IStream* stream) override;

  // ---- Facts every theme reads: the fact of m_facts when set, else what detection found ----
  bool HasOs(extpaint::OsFlag flag) const { return (OsFlags() & flag) != 0; }
  int DpiX() const { return m_facts.dpiX.value_or(m_dpiX); }
  int DpiY() const { return m_facts.dpiY.value_or(m_dpiY); }
  int DpiAverage() const { return m_facts.dpiX || m_facts.dpiY ? (DpiX() + DpiY()) / 2 : m_dpiAverage; }
  int XpColorScheme() const { return m_facts.xpColorScheme.value_or(m_xpColorScheme); }
  bool TaskbarColorsValid() const { return m_facts.taskbar ? m_facts.taskbar->valid : m_taskbarColorsValid; }
  // One of the seven taskbar colours (index 0-6 in the order of their property ids).
  COLORREF TaskbarColor(int index) const;
  bool IsAppThemed();
  bool IsControlsThemed(bool requireComCtl6 = false);
  bool IsCompositionEnabled();
  bool IsLayeredAlphaBlended() const { return m_facts.layeredAlpha.value_or(m_layeredAlphaBlended); }

  // Set facts; see pm_facts.h.
  CExtPmSystemFacts m_facts;

  using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
  using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
  using AlphaDIBBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, const void*, const BITMAPINFO*, UINT, int, int, int,
                                        int, BLENDFUNCTION);
  using TransparentBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
  using TransparentDIBitsFn = BOOL(WINAPI*)(HDC, int, int, int, int, const void*, const BITMAPINFO*, UINT, int, int,
                                            int, int, UINT);
  using AnimateWindowFn = BOOL(WINAPI*)(HWND, DWORD, DWORD);
  using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
  using PrintWindowFn = BOOL(WINAPI*)(HWND, HDC, UINT);
  using SHAutoCompleteFn = HRESULT(WINAPI*)(HWND, DWORD);

  // Whether the program runs under Wine rather than on Windows.
  static bool IsWineHost();

 private:
  std::uint16_t OsFlags() const { return m_facts.osFlags.value_or(m_osFlags); }
  void UpdateLayeredWindowsUsable();
  // Tells every attached bridge, in order, through `tell`.
  template <typename Tell>
  void TellBridges(Tell tell);
  friend struct PmHolderProbe;  // pm_holder_probe.h

  // The fields below: what the themes and the windows read is public (read it, do not write
  // it; the facts are read through the functions above), the holder's own bookkeeping private.
  CExtPaintManager* m_pManager = nullptr;
  std::vector<CExtPmBridge*> m_bridges;  // notification order; not owned
  bool m_wheelCacheValid = false;
  UINT m_wheelLines = 0;
  CString m_strOsDescription;
  OSVERSIONINFOW m_osVersion{};

  std::uint16_t m_osFlags = 0;
  int m_dpiX = 96, m_dpiY = 96, m_dpiAverage = 96;

 public:
  // Bit 0 scale horizontal metrics by DPI, bit 1 vertical, bit 2 other (average DPI), bit 3
  // skinned non-client scroll bars allowed.
  BYTE m_featureSwitches = 0x0F;

 private:
  int m_replaceDepth = 0;
  UINT m_nMsgPaintManagerChanged = 0;
  bool m_taskbarColorsValid = false;
  COLORREF m_taskbarColors[7] = {};

 public:
  CExtUxTheme m_UxTheme;
  CExtDWM m_DWM;

 private:
  int m_xpColorScheme = 0;  // 0 none, 1 blue, 2 olive, 3 silver, 4 royale
  bool m_forwardBroadcasts = true;
  HMODULE m_hMsImg32 = nullptr;

 public:
  GradientFillFn m_pfnGradientFill = nullptr;
  AlphaBlendFn m_pfnAlphaBlend = nullptr;

 private:
  AlphaDIBBlendFn m_pfnAlphaDIBBlend = nullptr;
  TransparentBltFn m_pfnTransparentBlt = nullptr;
  TransparentDIBitsFn m_pfnTransparentDIBits = nullptr;
  HMODULE m_hUser32 = nullptr;
  AnimateWindowFn m_pfnAnimateWindow = nullptr;

 public:
  SetLayeredWindowAttributesFn m_pfnSetLayeredWindowAttributes = nullptr;
  UpdateLayeredWindowFn m_pfnUpdateLayeredWindow = nullptr;

 private:
  PrintWindowFn m_pfnPrintWindow = nullptr;
  HMODULE m_hShlwapi = nullptr;
  SHAutoCompleteFn m_pfnSHAutoComplete = nullptr;

 public:
  bool m_layeredWindowsUsable = false;

 private:
  // Windows blends layered windows itself; Wine hands them to an X server that may not.
  bool m_layeredAlphaBlended = true;
};

extern CExtPaintManager::CExtPaintManagerAutoPtr g_PaintManagerHolder;

// The run-time class of the toolkit's status bar (CExtStatusControlBar), which forwards its
// frame's broadcasts; set by the status bar's own code, null in a program without it.
extern CRuntimeClass* g_pExtStatusControlBarClass;
