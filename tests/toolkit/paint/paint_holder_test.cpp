// The paint-manager holder: installing managers, telling registered windows, the designated
// notifier of a frame, state streams and the holder's archive format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holder_archive.h"
#include "toolkit/bars/status_control_bar.h"
#include "toolkit/docking/dock_outer_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_holder_probe.h"

// A stand-in with the outer dock bar's run-time class name: a window merely named like it is not
// one, since the rule asks the run-time class (the status and dock bars are the real ones).
namespace fake {
class CExtDockOuterBar : public CWnd {
  DECLARE_DYNAMIC(CExtDockOuterBar)
};
IMPLEMENT_DYNAMIC(CExtDockOuterBar, CWnd)
class CExtMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CExtMiniDockFrameWnd)
};
IMPLEMENT_DYNAMIC(CExtMiniDockFrameWnd, CFrameWnd)
}  // namespace fake

// A manager that counts its rebuilds and destructions.
class CountingManager : public CExtPaintManager {
  DECLARE_SERIAL(CountingManager)

 public:
  ~CountingManager() override { ++destroyed; }
  void RebuildFontsAndSysColors() override {
    ++rebuilds;
    CExtPaintManager::RebuildFontsAndSysColors();
  }
  static int rebuilds, destroyed;
};
IMPLEMENT_SERIAL(CountingManager, CExtPaintManager, VERSIONABLE_SCHEMA | 1)
int CountingManager::rebuilds = 0;
int CountingManager::destroyed = 0;

// A serial class that is no paint manager.
class NotAManager : public CObject {
  DECLARE_SERIAL(NotAManager)

 public:
  NotAManager() { ++made; }
  static int made;
};
IMPLEMENT_SERIAL(NotAManager, CObject, 1)
int NotAManager::made = 0;

namespace {

auto& holder = g_PaintManagerHolder;

// A painting window's bridge that records what it is told.
class RecordingBridge : public CExtPmBridge {
 public:
  explicit RecordingBridge(HWND hWnd = nullptr) : m_hWnd(hWnd) {}
  ~RecordingBridge() override { UnregisterBridge(); }
  void RegisterBridge(bool atTail) override { holder.AttachBridge(this, atTail); }
  void UnregisterBridge() override { holder.DetachBridge(this); }
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override { return holder.CurrentManager(); }
  void HandleManagerReplaced(CExtPaintManager* manager) override {
    replaced.push_back(manager);
    log->push_back(name);
    if (onReplaced) onReplaced();
    CExtPmBridge::HandleManagerReplaced(manager);
  }
  void HandleSysColorChange(CExtPaintManager*, CWnd* notifier) override { colorChanges.push_back(notifier); }
  void HandleSettingChange(CExtPaintManager*, CWnd*, UINT, LPCTSTR) override { ++settingChanges; }

  HWND m_hWnd;
  std::string name;
  std::vector<std::string>* log = &ownLog;
  std::vector<std::string> ownLog;
  std::vector<CExtPaintManager*> replaced;
  std::vector<CWnd*> colorChanges;
  int settingChanges = 0;
  void (*onReplaced)() = nullptr;
};

int g_frameChanges = 0;
LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCALCSIZE) ++g_frameChanges;
  return ::DefWindowProcW(h, m, w, l);
}

HWND CreateCountingWindow() {
  static ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PaintHolderTestWindow";
    return ::RegisterClassW(&wc);
  }();
  (void)atom;
  return ::CreateWindowExW(0, L"PaintHolderTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
}

TEST(PaintHolder, DefaultThemeIsXpAndSameManagerReloadsNothing) {
  ASSERT_TRUE(holder.ReplaceManager(nullptr));
  CExtPaintManager* pm = holder.CurrentManager();
  ASSERT_NE(pm, nullptr);
  EXPECT_TRUE(pm->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
  EXPECT_EQ(pm->GetThemeKindCode(), 29751);
  EXPECT_EQ(holder.operator->(), pm);

  CountingManager::rebuilds = 0;
  CountingManager::destroyed = 0;
  auto* counting = new CountingManager;
  ASSERT_TRUE(holder.ReplaceManager(counting));
  EXPECT_EQ(CountingManager::rebuilds, 1);
  EXPECT_TRUE(holder.ReplaceManager(counting));
  EXPECT_EQ(CountingManager::rebuilds, 1);
  // Null replaces it with a new XP theme and deletes it.
  ASSERT_TRUE(holder.ReplaceManager(nullptr));
  EXPECT_EQ(CountingManager::destroyed, 1);
  EXPECT_TRUE(holder.CurrentManager()->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
}

TEST(PaintHolder, ReplacementReachesEveryRegisteredWindowInOrder) {
  std::vector<std::string> log;
  HWND window = CreateCountingWindow();
  ASSERT_NE(window, nullptr);
  RecordingBridge first(window), second(nullptr), head(nullptr);
  first.name = "first";
  second.name = "second";
  head.name = "head";
  first.log = second.log = head.log = &log;
  first.RegisterBridge(true);
  second.RegisterBridge(true);
  head.RegisterBridge(false);
  ::ValidateRect(window, nullptr);
  g_frameChanges = 0;

  auto* manager = new CountingManager;
  ASSERT_TRUE(holder.ReplaceManager(manager));
  EXPECT_EQ(log, (std::vector<std::string>{"head", "first", "second"}));
  ASSERT_EQ(first.replaced.size(), 1u);
  EXPECT_EQ(first.replaced[0], manager);
  EXPECT_EQ(second.replaced.size(), 1u);  // told, though it has no window to redraw
  // The window's frame was recalculated and the whole window invalidated.
  EXPECT_GE(g_frameChanges, 1);
  RECT update{};
  EXPECT_TRUE(::GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.right - update.left, 60);

  second.UnregisterBridge();
  ASSERT_TRUE(holder.ReplaceManager(nullptr));
  EXPECT_EQ(second.replaced.size(), 1u);
  EXPECT_EQ(first.replaced.size(), 2u);
  first.UnregisterBridge();
  head.UnregisterBridge();
  ::DestroyWindow(window);
}

// A bridge taken from a null object stays null: the holder never lists it, so no replacement
// or broadcast calls through it.
TEST(PaintHolder, ANullBridgeIsNeverListed) {
  const int before = PmHolderProbe::BridgeCount(holder);
  holder.AttachBridge(nullptr, true);
  holder.AttachBridge(nullptr, false);
  EXPECT_EQ(PmHolderProbe::BridgeCount(holder), before);
  EXPECT_TRUE(holder.ReplaceManager(nullptr));
  holder.DispatchSysColorChange(nullptr);
  holder.DetachBridge(nullptr);
  holder.DetachBridge(nullptr);
  EXPECT_EQ(PmHolderProbe::BridgeCount(holder), before);
}

RecordingBridge* g_detachDuringCall = nullptr;

TEST(PaintHolder, ReplacementDuringAReplacementIsRefused) {
  RecordingBridge reentrant;
  reentrant.onReplaced = [] {
    CountingManager::destroyed = 0;
    EXPECT_FALSE(holder.ReplaceManager(new CountingManager));
    // The refused manager is not leaked.
    EXPECT_EQ(CountingManager::destroyed, 1);
    if (g_detachDuringCall) g_detachDuringCall->UnregisterBridge();
  };
  RecordingBridge later;
  reentrant.RegisterBridge(true);
  later.RegisterBridge(true);
  g_detachDuringCall = &later;  // a bridge removed while the list is walked is not told
  ASSERT_TRUE(holder.ReplaceManager(nullptr));
  EXPECT_EQ(reentrant.replaced.size(), 1u);
  EXPECT_TRUE(later.replaced.empty());
  g_detachDuringCall = nullptr;
  EXPECT_TRUE(holder.CurrentManager()->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));
}

// A frame with optional status and dock bars, children of the frame by their control ids.
struct TestFrame {
  explicit TestFrame(bool withStatus, bool withTopDock, bool withLeftDock, bool namedLikeDock = false) {
    frame = new CFrameWnd;
    frame->Create(nullptr, L"Holder test frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200));
    if (withStatus) {
      auto* bar = new CExtStatusControlBar;
      bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801);
      owned.push_back(bar);
      status = bar;
    }
    if (withTopDock) top = Dock(0xE81B, CBRS_ALIGN_TOP);
    if (withLeftDock) left = Dock(0xE81C, CBRS_ALIGN_LEFT);
    if (namedLikeDock) top = Child(new fake::CExtDockOuterBar, 0xE81B);
    plain = Child(new CWnd, 100);
  }
  // Dock bars delete themselves with their windows (the frame's destruction).
  CWnd* Dock(UINT id, DWORD side) {
    auto* dock = new CExtDockOuterBar;
    EXPECT_TRUE(dock->Create(frame, side | WS_CHILD | WS_VISIBLE, id));
    return dock;
  }
  ~TestFrame() {
    for (CWnd* w : owned) {
      w->DestroyWindow();
      delete w;
    }
    frame->DestroyWindow();
  }
  CWnd* Child(CWnd* w, UINT id) {
    w->Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), frame, id);
    owned.push_back(w);
    return w;
  }
  CFrameWnd* frame = nullptr;
  CWnd *status = nullptr, *top = nullptr, *left = nullptr, *plain = nullptr;
  std::vector<CWnd*> owned;
};

TEST(PaintHolder, OneDesignatedNotifierPerFrame) {
  {
    TestFrame f(true, true, false);
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.status));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.top));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.plain));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.frame));
    PmHolderProbe::SetForwardBroadcasts(holder, false);
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.status));
    PmHolderProbe::SetForwardBroadcasts(holder, true);
  }
  {
    TestFrame f(false, true, true);  // no status bar: the top outer dock bar decides
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.top));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.left));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.plain));
  }
  {
    TestFrame f(false, false, true);
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.left));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.plain));
  }
  {
    TestFrame f(false, false, false);  // nothing to forward for it: every window may
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.plain));
  }
  {
    // A frame only named like the floating frame is a frame of its own.
    TestFrame f(true, false, false);
    auto* named = new fake::CExtMiniDockFrameWnd;
    ASSERT_TRUE(named->Create(nullptr, L"float", WS_POPUP | WS_CAPTION, CRect(0, 0, 80, 60), f.frame));
    CWnd inside;
    inside.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), named, 5);
    EXPECT_TRUE(holder.IsDesignatedNotifier(&inside));
    inside.DestroyWindow();
    named->DestroyWindow();
  }
  {
    TestFrame f(false, false, false, true);  // a window only named like an outer dock bar
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.plain));
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.top));
  }
  {
    // A window of a floating mini frame is judged against the main frame's bars.
    TestFrame f(true, false, false);
    auto* mini = new CExtMiniDockFrameWnd;
    ASSERT_TRUE(mini->Create(f.frame, CBRS_ALIGN_TOP));
    CWnd floating;
    floating.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), mini, 5);
    EXPECT_FALSE(holder.IsDesignatedNotifier(&floating));
    floating.DestroyWindow();
    mini->DestroyWindow();
  }
  {
    // The status bar is found in the frame's bar list, not among its child windows.
    TestFrame f(true, true, false);
    HWND elsewhere = CreateCountingWindow();
    ASSERT_NE(elsewhere, nullptr);
    ::SetParent(f.status->m_hWnd, elsewhere);
    EXPECT_TRUE(holder.IsDesignatedNotifier(f.status));
    EXPECT_FALSE(holder.IsDesignatedNotifier(f.top));
    ::SetParent(f.status->m_hWnd, f.frame->m_hWnd);
    ::DestroyWindow(elsewhere);
  }
  EXPECT_TRUE(holder.IsDesignatedNotifier(nullptr));
}

// A window whose class only bears the status bar's name is not the status bar: the frame's
// outer dock bar forwards the broadcasts then.
namespace fake {
class CExtStatusControlBar : public CWnd {
  DECLARE_DYNAMIC(CExtStatusControlBar)
};
IMPLEMENT_DYNAMIC(CExtStatusControlBar, CWnd)
}  // namespace fake

TEST(PaintHolder, TheStatusBarIsKnownByItsRunTimeClass) {
  TestFrame f(false, true, false);
  CWnd* named = f.Child(new fake::CExtStatusControlBar, 0xE801);
  EXPECT_FALSE(holder.IsDesignatedNotifier(named));
  EXPECT_TRUE(holder.IsDesignatedNotifier(f.top));
}

TEST(PaintHolder, DispatchesOnlyFromTheDesignatedNotifier) {
  TestFrame f(true, true, false);
  auto* manager = new CountingManager;
  ASSERT_TRUE(holder.ReplaceManager(manager));
  RecordingBridge bridge;
  bridge.RegisterBridge(true);
  CountingManager::rebuilds = 0;
  holder.DispatchSysColorChange(f.top);
  EXPECT_EQ(CountingManager::rebuilds, 0);
  EXPECT_TRUE(bridge.colorChanges.empty());
  holder.DispatchSysColorChange(f.status);
  EXPECT_EQ(CountingManager::rebuilds, 1);
  ASSERT_EQ(bridge.colorChanges.size(), 1u);
  EXPECT_EQ(bridge.colorChanges[0], f.status);
  holder.DispatchSettingChange(f.status, 0, nullptr);
  EXPECT_EQ(bridge.settingChanges, 1);
  EXPECT_EQ(CountingManager::rebuilds, 2);
  bridge.UnregisterBridge();
}

// Layered windows, once usable, stay usable through later setting and display changes.
TEST(PaintHolder, SettingAndDisplayChangesSetTheLayeredBitAndNeverClearIt) {
  const CExtPmSystemFacts saved = holder.m_facts;
  const bool savedBit = holder.m_layeredWindowsUsable;
  holder.m_facts.layeredAlpha = true;
  holder.m_layeredWindowsUsable = false;
  struct Step {
    bool display;
    int bitsPerPixel;
    bool usable;
  };
  const Step steps[] = {{false, 8, false}, {true, 14, false}, {true, 15, true}, {false, 8, true}, {true, 8, true},
                        {false, 32, true}};
  for (const Step& s : steps) {
    holder.m_facts.bitsPerPixel = s.bitsPerPixel;
    if (s.display) holder.DispatchDisplayChange(nullptr, s.bitsPerPixel, 800, 600);
    else holder.DispatchSettingChange(nullptr, 0, nullptr);
    EXPECT_EQ(holder.m_layeredWindowsUsable, s.usable) << (s.display ? "display " : "setting ") << s.bitsPerPixel;
  }
  holder.m_facts = saved;
  holder.m_layeredWindowsUsable = savedBit;
}

TEST(PaintHolder, WheelLinesAreCachedUntilASettingChange) {
  UINT system = 0;
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &system, 0));
  const UINT lines = holder.WheelScrollLines();
  EXPECT_EQ(lines, extpaint::WheelLinesFor(false, true, system));
  EXPECT_GE(lines, 2u);
  EXPECT_EQ(holder.WheelScrollLines(), lines);

  // A colour change keeps the cached value; setting, display and theme changes drop it.
  struct Case {
    const char* change;
    void (*dispatch)();
    bool kept;
  };
  const Case cases[] = {
      {"colour", [] { holder.DispatchSysColorChange(nullptr); }, true},
      {"setting", [] { holder.DispatchSettingChange(nullptr, 0, nullptr); }, false},
      {"display", [] { holder.DispatchDisplayChange(nullptr, 32, 800, 600); }, false},
      {"theme", [] { holder.DispatchThemeChange(nullptr, 0, 0); }, false},
  };
  const UINT stale = lines + 40;
  for (const Case& c : cases) {
    PmHolderProbe::SetCachedWheelLines(holder, stale);
    c.dispatch();
    EXPECT_EQ(holder.WheelScrollLines(), c.kept ? stale : lines) << c.change;
  }
}

TEST(PaintHolder, SystemFactsOfThisSystem) {
  // Wine reports an NT 6.1 system at 96 DPI.
  EXPECT_TRUE(holder.HasOs(extpaint::OsIsNT));
  EXPECT_TRUE(holder.HasOs(extpaint::OsNT5OrLater));
  EXPECT_EQ(holder.m_featureSwitches & 0x08, 0x08);
  EXPECT_EQ(PmHolderProbe::DetectedDpiAverage(holder),
            (PmHolderProbe::DetectedDpiX(holder) + PmHolderProbe::DetectedDpiY(holder)) / 2);
  EXPECT_NE(holder.m_pfnAlphaBlend, nullptr);
  EXPECT_NE(holder.m_pfnGradientFill, nullptr);
  EXPECT_NE(holder.m_pfnUpdateLayeredWindow, nullptr);
  EXPECT_NE(PmHolderProbe::MsgPaintManagerChanged(holder), 0u);
  EXPECT_EQ(PmHolderProbe::MsgPaintManagerChanged(holder),
            ::RegisterWindowMessageW(L"CExtPaintManager::CExtPaintManagerAutoPtr::m_nMsgPaintManagerChanged"));
  EXPECT_NE(PmHolderProbe::OsDescription(holder).Find(L" v."), -1);
}

TEST(PaintHolder, ArchiveFormatRoundTripAndForeignClasses) {
  ASSERT_TRUE(holder.ReplaceManager(new CountingManager));
  std::vector<BYTE> bytes = HolderArchiveBytes();
  const UINT size = static_cast<UINT>(bytes.size());
  ASSERT_GT(size, 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(bytes[i], 0) << i;

  ASSERT_TRUE(holder.ReplaceManager(nullptr));
  {
    CMemFile in(bytes.data(), size);
    CArchive ar(&in, CArchive::load);
    EXPECT_TRUE(holder.SerializeManager(ar, false));
  }
  EXPECT_TRUE(holder.CurrentManager()->IsKindOf(RUNTIME_CLASS(CountingManager)));

  // A class record naming something else is refused before anything is created.
  CMemFile foreign;
  {
    CArchive ar(&foreign, CArchive::store);
    for (int i = 0; i < 5; ++i) ar << static_cast<DWORD>(0);
    ar.WriteClass(RUNTIME_CLASS(NotAManager));
    ar.Close();
  }
  const UINT fsize = static_cast<UINT>(foreign.GetLength());
  std::vector<BYTE> fbytes(fsize);
  foreign.SeekToBegin();
  foreign.Read(fbytes.data(), fsize);
  CExtPaintManager* before = holder.CurrentManager();
  NotAManager::made = 0;
  {
    CMemFile in(fbytes.data(), fsize);
    CArchive ar(&in, CArchive::load);
    EXPECT_FALSE(holder.SerializeManager(ar, false));
  }
  EXPECT_EQ(NotAManager::made, 0);
  EXPECT_EQ(holder.CurrentManager(), before);
  // A truncated archive fails cleanly too.
  {
    CMemFile in(bytes.data(), 12);
    CArchive ar(&in, CArchive::load);
    EXPECT_FALSE(holder.SerializeManager(ar, false));
  }
  EXPECT_EQ(holder.CurrentManager(), before);
}

// A sink that records the class named by every state it is given.
class RecordingSink : public CExtPmSynchronizeSink {
 public:
  bool SetSyncedSink(CExtPmSynchronizeSink* sink, bool add, bool pushNow) override {
    return DoSetSyncedSink(sink, add, pushNow);
  }
  IStream* SaveStateToStream(HGLOBAL) override { return nullptr; }
  void LoadStateFromStream(IStream* stream) override {
    if (onLoad) onLoad();
    BYTE buf[256] = {};
    ULONG got = 0;
    stream->Read(buf, sizeof buf, &got);
    CMemFile file(buf, got);
    CArchive ar(&file, CArchive::load);
    CRuntimeClass* rc = ar.ReadClass();
    loaded.push_back(rc ? rc->m_lpszClassName : "");
  }
  std::vector<std::string> loaded;
  void (*onLoad)() = nullptr;
};

IStream* g_stateDuringReplacement = nullptr;

TEST(PaintHolder, StateReachesSynchronisedSinks) {
  ASSERT_TRUE(holder.ReplaceManager(new CountingManager));
  RecordingSink sink;
  EXPECT_FALSE(holder.SetSyncedSink(nullptr, true, true));
  EXPECT_FALSE(holder.SetSyncedSink(&holder, true, true));
  ASSERT_TRUE(holder.SetSyncedSink(&sink, true, true));
  EXPECT_EQ(sink.loaded, (std::vector<std::string>{"CountingManager"}));
  EXPECT_TRUE(holder.SetSyncedSink(&sink, true, false));  // already there: not added twice
  EXPECT_EQ(PmHolderProbe::SyncedSinkCount(holder), 1);
  ASSERT_TRUE(holder.ReplaceManager(nullptr));
  EXPECT_EQ(sink.loaded, (std::vector<std::string>{"CountingManager", "CExtPaintManagerXP"}));

  // A state stream loaded into the holder installs the class it names.
  IStream* stream = holder.SaveStateToStream(nullptr);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(holder.ReplaceManager(new CountingManager));
  holder.LoadStateFromStream(stream);
  stream->Release();
  EXPECT_TRUE(holder.CurrentManager()->IsKindOf(RUNTIME_CLASS(CExtPaintManagerXP)));

  // A state stream loaded while a replacement runs installs nothing, yet the holder still sends
  // its state to its sinks; the replacement then sends it once more.
  g_stateDuringReplacement = holder.SaveStateToStream(nullptr);
  ASSERT_NE(g_stateDuringReplacement, nullptr);
  RecordingBridge loader;
  loader.onReplaced = [] { holder.LoadStateFromStream(g_stateDuringReplacement); };
  loader.RegisterBridge(true);
  sink.loaded.clear();
  ASSERT_TRUE(holder.ReplaceManager(new CountingManager));
  loader.UnregisterBridge();
  g_stateDuringReplacement->Release();
  g_stateDuringReplacement = nullptr;
  EXPECT_TRUE(holder.CurrentManager()->IsKindOf(RUNTIME_CLASS(CountingManager)));
  EXPECT_EQ(sink.loaded, (std::vector<std::string>{"CountingManager", "CountingManager"}));

  EXPECT_TRUE(holder.SetSyncedSink(&sink, false, false));
  EXPECT_FALSE(holder.SetSyncedSink(&sink, false, false));
  EXPECT_TRUE(holder.SetSyncedSink(nullptr, false, false));
  EXPECT_EQ(PmHolderProbe::SyncedSinkCount(holder), 0);
}

RecordingSink* g_sinkTakenOut = nullptr;

// A sink that an earlier sink takes out while it loads the state is no longer told (it may be
// gone by then).
TEST(PaintHolder, ASinkTakenOutDuringABroadcastIsNotTold) {
  RecordingSink first, second;
  first.onLoad = [] { g_PaintManagerHolder.SetSyncedSink(g_sinkTakenOut, false, false); };
  g_sinkTakenOut = &second;
  ASSERT_TRUE(holder.SetSyncedSink(&first, true, false));
  ASSERT_TRUE(holder.SetSyncedSink(&second, true, false));
  ASSERT_TRUE(holder.ReplaceManager(new CountingManager));
  EXPECT_EQ(first.loaded, (std::vector<std::string>{"CountingManager"}));
  EXPECT_TRUE(second.loaded.empty());
  EXPECT_EQ(PmHolderProbe::SyncedSinkCount(holder), 1);
  g_sinkTakenOut = nullptr;
  EXPECT_TRUE(holder.SetSyncedSink(nullptr, false, false));
}

}  // namespace
