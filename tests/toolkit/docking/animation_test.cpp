// Animation clients on a site: timers shared per step time, ticks, stopping, restarts, theme
// replacement, and the frames composed from the two looks.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/docking/animation_site_probe.h"
#include "toolkit/foundation/hook_chains_probe.h"
#include "toolkit/paint/pm_holder_probe.h"

namespace {

// Kinds the test themes know.
enum Kind : int { kNone = 0, k5x40 = 1, k4x80 = 2, k6x40 = 3, k7x40 = 4, kNoParameters = 5 };

const CExtAnimationParameters* ParametersFor(int kind, bool swapped) {
  switch (kind) {
    case k5x40: return swapped ? &g_AnimationParameters4x80 : &g_AnimationParameters5x40;
    case k4x80: return swapped ? &g_AnimationParameters5x40 : &g_AnimationParameters4x80;
    case k6x40: return &g_AnimationParameters6x40;
    case k7x40: return &g_AnimationParameters7x40;
    case kNoParameters: return nullptr;
    default: return &g_AnimationParametersNone;
  }
}

}  // namespace

// A theme that fades: 5x40 and 4x80 for the first two kinds, or with those step times swapped.
class FadeTheme : public CExtPaintManager {
  DECLARE_SERIAL(FadeTheme)

 public:
  explicit FadeTheme(bool swapped = false) : m_bSwapped(swapped) {}
  const CExtAnimationParameters* LookupAnimationParameters(int kind, CObject*, CExtAnimationClient*,
                                                           LPARAM) override {
    return ParametersFor(kind, m_bSwapped);
  }

 private:
  bool m_bSwapped;
};
IMPLEMENT_SERIAL(FadeTheme, CExtPaintManager, VERSIONABLE_SCHEMA | 1)

namespace {

// A site over a hidden window whose hook sink takes the animation timers.
class TestSite : public CExtAnimationSite {
 public:
  explicit TestSite(bool withWindow = true, bool attach = true) {
    if (withWindow)
      m_hWnd = ::CreateWindowExW(0, L"STATIC", L"site", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    InstallAnimationHook(attach);
  }
  ~TestSite() override {
    RemoveAnimationClients(0, -1, false);
    RemoveAnimationHook();
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
  }
  HWND GetAnimationSiteHwnd() override { return m_hWnd; }
  bool OnAnimationTimer(UINT timerId) override {
    const bool mine = CExtAnimationSite::OnAnimationTimer(timerId);
    if (mine) ticks.push_back(timerId);
    return mine;
  }
  void OnAnimationTimerReleased(UINT timerId) override { released.push_back(timerId); }

  WORD TimerOf(CExtAnimationClient* client) const { return CExtAnimationSiteProbe::TimerOf(*this, client); }
  INT_PTR WindowTimerCount() const { return CExtAnimationSiteProbe::WindowTimerCount(*this); }
  BYTE SinkFlags() const { return hookprobe::SinkFlags(CExtAnimationSiteProbe::HookSink(*this)); }

  HWND m_hWnd = nullptr;
  std::vector<UINT> ticks, released;
};

// A client that paints its current look as one colour and counts its repaint requests.
class TestClient : public CExtAnimationClient {
 public:
  explicit TestClient(CExtAnimationSite* site, RECT rect = RECT{10, 10, 40, 30})
      : CExtAnimationClient(site, true, false, 0, 5, 40, &rect) {}
  ~TestClient() override { ++destroyed; }
  void PaintAnimationTarget(CDC& dc, const RECT& rect, bool, int) override { dc.FillSolidRect(&rect, look); }
  void InvalidateAnimationRect() override {
    ++invalidations;
    CExtAnimationClient::InvalidateAnimationRect();
  }

  COLORREF look = RGB(0, 0, 0);
  int invalidations = 0;
  static int destroyed;
};
int TestClient::destroyed = 0;

// The two-phase recording an animated object makes around a state change.
void RecordTransition(TestClient& client, COLORREF before, COLORREF after, int kind) {
  client.AnimationLock();
  client.ClearAnimationImages();
  client.look = before;
  client.BeginAnimationOnSite(false, kind);
  client.look = after;
  client.BeginAnimationOnSite(true, kind);
  client.AnimationUnlock();
}

COLORREF PixelOf(CExtBitmap& image) { return image.ReadPixelColor(1, 1, nullptr) & 0xFFFFFF; }

// A 32-bit DIB section selected into a memory DC, filled with one colour.
class DibCanvas {
 public:
  DibCanvas(int cx, int cy, COLORREF fill) : m_cx(cx) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_hDC = ::CreateCompatibleDC(nullptr);
    m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    RECT all{0, 0, cx, cy};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(m_hDC, &all, brush);
    ::DeleteObject(brush);
    m_dc.Attach(m_hDC);
  }
  ~DibCanvas() {
    m_dc.Detach();
    ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
  }
  CDC& dc() { return m_dc; }
  // Blue, green and red of a pixel.
  RGBQUAD At(int x, int y) {
    ::GdiFlush();
    RGBQUAD q;
    const DWORD v = m_bits[y * m_cx + x];
    q.rgbBlue = static_cast<BYTE>(v);
    q.rgbGreen = static_cast<BYTE>(v >> 8);
    q.rgbRed = static_cast<BYTE>(v >> 16);
    q.rgbReserved = 0;
    return q;
  }

 private:
  int m_cx;
  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOld = nullptr;
  DWORD* m_bits = nullptr;
  CDC m_dc;
};

class Animation : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new FadeTheme)); }
  static void TearDownTestSuite() { g_PaintManagerHolder.ReplaceManager(nullptr); }
  void SetUp() override { TestClient::destroyed = 0; }
};

TEST_F(Animation, ThemeWithoutStepsRecordsNothing) {
  TestSite site;
  TestClient client(&site);
  DibCanvas canvas(50, 50, RGB(255, 0, 0));
  const RECT rect{0, 0, 20, 20};
  EXPECT_FALSE(client.BeginAnimation(&canvas.dc(), rect, true, kNone));
  EXPECT_FALSE(client.BeginAnimationOnSite(true, kNone));
  EXPECT_TRUE(client.AreAnimationImagesEmpty());
  EXPECT_EQ(site.TimerOf(&client), 0);
  EXPECT_EQ(site.WindowTimerCount(), 0);
  // A theme that gives no parameters leaves the client's own defaults.
  EXPECT_EQ(client.GetAnimationStepCountFor(kNoParameters), 5);
  EXPECT_EQ(client.GetAnimationStepTimeFor(kNoParameters), 40);
}

TEST_F(Animation, OneTimerPerStepTimeWithTheSmallestFreeId) {
  TestSite site;
  TestClient a(&site), b(&site), c(&site), d(&site);
  ASSERT_TRUE(site.StartAnimationTimer(&a, k5x40));
  ASSERT_TRUE(site.StartAnimationTimer(&b, k4x80));
  EXPECT_EQ(site.TimerOf(&a), 8700);
  EXPECT_EQ(site.TimerOf(&b), 8701);
  // The same step time shares the running timer: no second window timer.
  ASSERT_TRUE(site.StartAnimationTimer(&c, k5x40));
  EXPECT_EQ(site.TimerOf(&c), 8700);
  EXPECT_EQ(site.WindowTimerCount(), 2);

  // A timer lives as long as one client uses it; its release is told.
  site.StopAnimationTimer(&a);
  EXPECT_TRUE(site.released.empty());
  site.StopAnimationTimer(&c);
  EXPECT_EQ(site.released, std::vector<UINT>{8700});
  EXPECT_EQ(site.WindowTimerCount(), 1);
  EXPECT_EQ(c.GetAnimationStep(), 5);  // stopped at its last step

  // The freed id comes back; a client without theme parameters uses its own step time.
  ASSERT_TRUE(site.StartAnimationTimer(&d, k6x40));
  EXPECT_EQ(site.TimerOf(&d), 8700);
  a.SetAnimationStepTime(120);
  ASSERT_TRUE(site.StartAnimationTimer(&a, kNoParameters));
  EXPECT_EQ(site.TimerOf(&a), 8702);
  site.StopAnimationTimer(&b);
  ASSERT_TRUE(site.StartAnimationTimer(&b, k4x80));
  EXPECT_EQ(site.TimerOf(&b), 8701);
  EXPECT_EQ(site.WindowTimerCount(), 3);

  // Stopping an idle client does nothing; starting a null client or without a window fails.
  site.released.clear();
  site.StopAnimationTimer(&c);
  site.StopAnimationTimer(nullptr);
  EXPECT_TRUE(site.released.empty());
  EXPECT_FALSE(site.StartAnimationTimer(nullptr, k5x40));
  TestSite windowless(false);
  TestClient e(&windowless);
  EXPECT_FALSE(windowless.StartAnimationTimer(&e, k5x40));
  EXPECT_EQ(e.GetAnimationKind(), k5x40);
  EXPECT_EQ(windowless.TimerOf(&e), 0);
}

TEST_F(Animation, TickWalksFromTheLastAndRepaintsAtMostEleven) {
  TestSite site;
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < 12; ++i) {
    clients.push_back(std::make_unique<TestClient>(&site, RECT{i * 10, 0, i * 10 + 8, 8}));
    RecordTransition(*clients.back(), RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
    ASSERT_EQ(site.TimerOf(clients.back().get()), 8700) << i;
  }
  EXPECT_FALSE(site.OnAnimationTimer(8799));  // not a timer of the site
  ASSERT_TRUE(site.OnAnimationTimer(8700));
  for (int i = 1; i < 12; ++i) {
    EXPECT_EQ(clients[i]->invalidations, 1) << i;
    EXPECT_EQ(clients[i]->GetAnimationStep(), 1) << i;
  }
  // The twelfth place goes to the first client, which shows its final look at once.
  EXPECT_EQ(clients[0]->invalidations, 0);
  EXPECT_EQ(clients[0]->GetAnimationStep(), 5);
  EXPECT_EQ(site.TimerOf(clients[0].get()), 0);
  EXPECT_TRUE(site.released.empty());
}

TEST_F(Animation, ClientsAreInsertedOnceAndRemovedByRange) {
  TestSite site;
  auto* c0 = new TestClient(nullptr);
  EXPECT_FALSE(site.InsertAnimationClient(0, nullptr));
  EXPECT_FALSE(site.InsertAnimationClient(-1, c0));
  EXPECT_FALSE(site.InsertAnimationClient(1, c0));
  ASSERT_TRUE(site.InsertAnimationClient(0, c0));
  EXPECT_FALSE(site.InsertAnimationClient(0, c0));
  EXPECT_EQ(site.FindAnimationClient(nullptr), -1);
  for (int i = 1; i < 5; ++i) ASSERT_TRUE(site.AddAnimationClient(new TestClient(nullptr)));
  CExtAnimationClient* second = site.GetAnimationClientAt(1);
  EXPECT_EQ(site.GetAnimationClientAt(5), nullptr);
  EXPECT_EQ(site.GetAnimationClientAt(-1), nullptr);
  EXPECT_EQ(site.GetAnimationClientCount(true, false), 0);

  struct Case {
    INT_PTR index, count;
    INT_PTR removed;
  };
  // Only -1 stands for all: another negative count removes nothing.
  for (const Case& c : {Case{5, -1, 0}, Case{-1, 1, 0}, Case{0, 0, 0}, Case{0, -2, 0}, Case{2, -1, 3}}) {
    EXPECT_EQ(site.RemoveAnimationClients(c.index, c.count, true), c.removed) << c.index << "," << c.count;
  }
  EXPECT_EQ(TestClient::destroyed, 3);
  ASSERT_EQ(site.GetAnimationClientCount(true, true), 2);
  EXPECT_EQ(site.GetAnimationClientAt(0), c0);
  EXPECT_EQ(site.GetAnimationClientAt(1), second);
  // A count beyond the end takes what is there; without delete the clients live on.
  EXPECT_EQ(site.RemoveAnimationClients(0, 10, false), 2);
  EXPECT_EQ(TestClient::destroyed, 3);
  delete c0;
  delete static_cast<TestClient*>(second);
}

TEST_F(Animation, ClientRegistersWithTheSiteItIsGiven) {
  TestSite first, second;
  TestClient client(&first);
  EXPECT_EQ(first.FindAnimationClient(&client), 0);
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
  ASSERT_EQ(first.TimerOf(&client), 8700);
  // Moving to another site stops the fade on the old one.
  client.SetAnimationSite(&second);
  EXPECT_EQ(first.FindAnimationClient(&client), -1);
  EXPECT_EQ(second.FindAnimationClient(&client), 0);
  EXPECT_EQ(first.TimerOf(&client), 0);
  EXPECT_EQ(first.released, std::vector<UINT>{8700});
  {
    TestClient passing(&second);
    EXPECT_EQ(second.GetAnimationClientCount(true, true), 2);
  }
  EXPECT_EQ(second.GetAnimationClientCount(true, true), 1);
}

TEST_F(Animation, LockedOrDisabledClientDrawsNothing) {
  TestSite site;
  TestClient client(&site, RECT{0, 0, 8, 8});
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
  DibCanvas canvas(8, 8, RGB(0, 0, 255));
  EXPECT_TRUE(client.DrawAnimationFrame(canvas.dc()));
  client.AnimationLock();
  client.AnimationLock();
  client.AnimationUnlock();
  EXPECT_FALSE(client.DrawAnimationFrame(canvas.dc()));
  client.AnimationUnlock();
  EXPECT_TRUE(client.DrawAnimationFrame(canvas.dc()));
  client.EnableAnimation(false);
  EXPECT_TRUE(client.IsAnimationLocked());
  EXPECT_FALSE(client.DrawAnimationFrame(canvas.dc()));
  client.EnableAnimation(true);
  // A rectangle the DC does not show counts as drawn.
  client.SetAnimationRect(RECT{100, 100, 108, 108});
  EXPECT_TRUE(client.DrawAnimationFrame(canvas.dc()));
}

TEST_F(Animation, NewTransitionRestartsFromTheNonAnimatedLook) {
  TestSite site;
  TestClient client(&site);
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
  ASSERT_TRUE(site.OnAnimationTimer(8700));
  ASSERT_TRUE(site.OnAnimationTimer(8700));
  ASSERT_EQ(client.GetAnimationStep(), 2);

  client.AnimationLock();
  client.ClearAnimationImages();
  client.look = RGB(255, 0, 0);
  ASSERT_TRUE(client.BeginAnimationOnSite(false, k5x40));
  // The running fade ended first.
  EXPECT_EQ(site.TimerOf(&client), 0);
  EXPECT_EQ(site.released, std::vector<UINT>{8700});
  client.look = RGB(0, 0, 255);
  ASSERT_TRUE(client.BeginAnimationOnSite(true, k5x40));
  client.AnimationUnlock();
  EXPECT_EQ(client.GetAnimationStep(), 0);
  EXPECT_EQ(site.TimerOf(&client), 8700);
  EXPECT_EQ(PixelOf(client.GetAnimationImage(false)), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(client.GetAnimationImage(true)), RGB(0, 0, 255));
  EXPECT_EQ(client.GetAnimationImage(true).GetBitsPerPixel(), 32);
  EXPECT_TRUE(client.IsAnimationRunning(k5x40));
}

TEST_F(Animation, ReplacingTheThemeStopsFadesAndForgetsLooks) {
  TestSite site;
  TestClient client(&site);
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
  ASSERT_EQ(site.TimerOf(&client), 8700);

  // The new theme gives this kind 80 ms steps.
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new FadeTheme(true)));
  EXPECT_EQ(site.TimerOf(&client), 0);
  EXPECT_EQ(site.released, std::vector<UINT>{8700});
  EXPECT_TRUE(client.AreAnimationImagesEmpty());
  EXPECT_EQ(site.WindowTimerCount(), 0);

  // The next fade has no old look: it is not drawn, the owner paints normally.
  client.look = RGB(0, 255, 0);
  ASSERT_TRUE(client.BeginAnimationOnSite(true, k5x40));
  EXPECT_TRUE(client.IsAnimationRunning(k5x40));
  DibCanvas canvas(50, 50, RGB(0, 0, 0));
  EXPECT_FALSE(client.DrawAnimationFrame(canvas.dc()));
  // It still runs on a live timer of the new step time.
  EXPECT_EQ(site.TimerOf(&client), 8700);
  EXPECT_TRUE(gui::PumpUntil([&] { return !site.ticks.empty(); }, 3000));

  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new FadeTheme));
}

TEST_F(Animation, FadeRunsToItsEndOnWindowTimers) {
  TestSite site;
  TestClient client(&site);
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k4x80);
  ASSERT_TRUE(client.IsAnimationRunning(k4x80));
  ASSERT_TRUE(gui::PumpUntil([&] { return !client.IsAnimationRunning(k4x80); }, 5000));
  EXPECT_EQ(site.ticks, (std::vector<UINT>{8700, 8700, 8700, 8700}));
  EXPECT_EQ(site.released, std::vector<UINT>{8700});
  EXPECT_EQ(client.GetAnimationStep(), 4);
  EXPECT_EQ(client.invalidations, 3);  // the last step repaints through the stop
  // The timer is gone: nothing more arrives.
  gui::Pump(250);
  EXPECT_EQ(site.ticks.size(), 4u);
}

TEST_F(Animation, HookSinkBindsToTheSiteWindow) {
  {
    TestSite attached;
    // Attached: the sink's chain has taken over the window's procedure.
    EXPECT_NE(::GetWindowLongPtrW(attached.m_hWnd, GWLP_WNDPROC), ::GetClassLongPtrW(attached.m_hWnd, GCLP_WNDPROC));
  }
  // Bound without attaching (the way control bars do it): the window keeps its timers.
  TestSite site(true, false);
  EXPECT_FALSE(site.InstallAnimationHook(false));
  // The last request is bit 0 of the sink's flags.
  EXPECT_EQ(site.SinkFlags() & 0x1, 0);
  TestClient client(&site);
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
  gui::Pump(200);
  EXPECT_TRUE(site.ticks.empty());
  EXPECT_TRUE(site.InstallAnimationHook(true));
  EXPECT_EQ(site.SinkFlags() & 0x1, 0x1);
  EXPECT_TRUE(gui::PumpUntil([&] { return !site.ticks.empty(); }, 3000));
  // Binding again without attaching leaves the attachment made before in place.
  EXPECT_TRUE(site.InstallAnimationHook(false));
  site.RemoveAnimationHook();
  TestSite windowless(false);
  EXPECT_FALSE(windowless.InstallAnimationHook(true));
}

TEST_F(Animation, PumpDispatchesTheSiteTimersOnlyWhenEnabled) {
  TestSite site;
  TestClient client(&site);
  RecordTransition(client, RGB(0, 0, 0), RGB(255, 255, 255), k5x40);
  site.EnableAnimationSite(false);
  EXPECT_FALSE(site.IsAnimationSiteActive());
  ::Sleep(120);  // a tick is due
  EXPECT_EQ(site.PumpAnimationMessages(), 0);
  EXPECT_TRUE(site.ticks.empty());
  site.EnableAnimationSite(true);
  EXPECT_TRUE(site.IsAnimationSiteActive());
  site.PumpAnimationMessages();
  EXPECT_EQ(site.ticks, std::vector<UINT>{8700});
  EXPECT_EQ(client.GetAnimationStep(), 1);
}

// The frame after a step blends the target over the source with alpha 255 x (step + 1) / count.
TEST_F(Animation, FramesCarryAnAlphaInProportionToTheStep) {
  struct Case {
    int kind;
    int count;
  };
  for (const Case& c : {Case{k4x80, 4}, Case{k5x40, 5}, Case{k6x40, 6}, Case{k7x40, 7}}) {
    TestSite site;
    TestClient client(&site, RECT{0, 0, 8, 8});
    client.GetAnimationImage(false).CreateSolid(RGB(0, 0, 0), SIZE{8, 8}, 0xFF, false);
    client.GetAnimationImage(true).CreateSolid(RGB(255, 255, 255), SIZE{8, 8}, 0xFF, false);
    client.SetAnimationKind(c.kind);
    for (int step = 0; step < c.count; ++step) {
      client.SetAnimationStep(step);
      DibCanvas canvas(8, 8, RGB(0, 0, 255));
      ASSERT_TRUE(client.DrawAnimationFrame(canvas.dc())) << c.count << " steps, step " << step;
      // trunc(min(1, (step + 1) / count) * 255) in integers.
      const int expected = 255 * (step + 1) / c.count;
      const RGBQUAD pixel = canvas.At(4, 4);
      EXPECT_EQ(pixel.rgbRed, expected) << c.count << " steps, step " << step;
      EXPECT_EQ(pixel.rgbGreen, expected) << c.count << " steps, step " << step;
      EXPECT_EQ(pixel.rgbBlue, expected) << c.count << " steps, step " << step;
    }
    client.SetAnimationStep(c.count);
    DibCanvas after(8, 8, RGB(0, 0, 255));
    EXPECT_FALSE(client.DrawAnimationFrame(after.dc()));  // finished: the owner paints
  }
}

TEST_F(Animation, FiveStepsGiveAlphas51To255) {
  TestSite site;
  TestClient client(&site, RECT{0, 0, 24, 24});
  client.GetAnimationImage(false).CreateSolid(RGB(0, 0, 0), SIZE{24, 24}, 0xFF, false);
  client.GetAnimationImage(true).CreateSolid(RGB(255, 255, 255), SIZE{24, 24}, 0xFF, false);
  client.SetAnimationKind(k5x40);
  // The five frames side by side, saved for a look at the fade.
  DibCanvas strip(5 * 24, 24, RGB(0, 0, 255));
  const int alphas[] = {51, 102, 153, 204, 255};
  for (int step = 0; step < 5; ++step) {
    client.SetAnimationStep(step);
    client.SetAnimationRect(RECT{step * 24, 0, step * 24 + 24, 24});
    ASSERT_TRUE(client.DrawAnimationFrame(strip.dc()));
    EXPECT_EQ(strip.At(step * 24 + 12, 12).rgbGreen, alphas[step]) << step;
  }
  gui::Image image;
  image.width = 5 * 24;
  image.height = 24;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const RGBQUAD q = strip.At(x, y);
      image.pixels.push_back(static_cast<std::uint32_t>(q.rgbBlue) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) |
                             (static_cast<std::uint32_t>(q.rgbRed) << 16));
    }
  gui::SaveCapture(image, L"docking_fade_5_steps");
}

// ---- composition ----

// An image that records its DIB flags whenever it is blended.
class RecordingBitmap : public CExtBitmap {
 public:
  int AlphaDraw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, BYTE alpha) const override {
    seenFlags.push_back(GetDibFlags());
    return CExtBitmap::AlphaDraw(dc, x, y, cx, cy, sx, sy, scx, scy, alpha);
  }
  mutable std::vector<DWORD> seenFlags;
};

class RecordingClient : public TestClient {
 public:
  explicit RecordingClient(CExtAnimationSite* site) : TestClient(site, RECT{0, 0, 4, 4}) {}
  CExtBitmap& GetAnimationImage(bool target) override { return target ? targetImage : sourceImage; }
  RecordingBitmap sourceImage, targetImage;
};

HRESULT WINAPI CompositionOn(BOOL* enabled) {
  *enabled = TRUE;
  return S_OK;
}
HMODULE LoaderGetModule(LPCWSTR name) { return ::GetModuleHandleW(name); }
HMODULE LoaderLoad(LPCWSTR name) { return ::LoadLibraryW(name); }
FARPROC LoaderFind(HMODULE module, LPCSTR name) {
  if (std::string(name) == "DwmIsCompositionEnabled") return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&CompositionOn));
  return ::GetProcAddress(module, name);
}
BOOL LoaderFree(HMODULE module) { return ::FreeLibrary(module); }

// Puts a composition library of the test's choice into the holder for a scope.
class CompositionScope {
 public:
  explicit CompositionScope(const CExtModuleLoader& loader)
      : m_savedFlags(PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder)) {
    Rebind(loader);
    PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder) |= extpaint::OsNT6OrLater;
  }
  ~CompositionScope() {
    Rebind(CExtModuleLoader::System());
    PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder) = m_savedFlags;
  }

 private:
  static void Rebind(const CExtModuleLoader& loader) {
    g_PaintManagerHolder.m_DWM.~CExtDWM();
    new (&g_PaintManagerHolder.m_DWM) CExtDWM(loader);
  }
  std::uint16_t m_savedFlags;
};

TEST_F(Animation, CompositionMarksTheImagesOnlyWhileDrawing) {
  const CExtModuleLoader composing{&LoaderGetModule, &LoaderLoad, &LoaderFind, &LoaderFree};
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "composition on" : "composition off");
    std::unique_ptr<CompositionScope> scope;
    if (on) scope = std::make_unique<CompositionScope>(composing);
    ASSERT_EQ(g_PaintManagerHolder.m_DWM.IsCompositionEnabled(), on);
    TestSite site;
    RecordingClient client(&site);
    client.sourceImage.CreateSolid(RGB(0, 0, 0), SIZE{4, 4}, 0xFF, false);
    client.targetImage.CreateSolid(RGB(255, 255, 255), SIZE{4, 4}, 0xFF, false);
    const DWORD sourceFlags = client.sourceImage.GetDibFlags();
    const DWORD targetFlags = client.targetImage.GetDibFlags();
    client.SetAnimationKind(k5x40);
    client.SetAnimationStep(1);
    DibCanvas canvas(4, 4, RGB(0, 0, 0));
    const int stretchBefore = ::GetStretchBltMode(canvas.dc().GetSafeHdc());
    ASSERT_TRUE(client.DrawAnimationFrame(canvas.dc()));
    ASSERT_EQ(client.sourceImage.seenFlags.size(), 1u);
    ASSERT_EQ(client.targetImage.seenFlags.size(), 1u);
    EXPECT_EQ((client.sourceImage.seenFlags[0] & 2) != 0, on);
    EXPECT_EQ((client.targetImage.seenFlags[0] & 2) != 0, on);
    EXPECT_EQ(client.sourceImage.GetDibFlags(), sourceFlags);
    EXPECT_EQ(client.targetImage.GetDibFlags(), targetFlags);
    EXPECT_EQ(::GetStretchBltMode(canvas.dc().GetSafeHdc()), stretchBefore);
    EXPECT_EQ(canvas.At(1, 1).rgbGreen, 102);
  }
}

// ---- a control that is its own site ----

class TestSingleton : public CExtAnimationSingleton {
 public:
  TestSingleton() : CExtAnimationSingleton(true, 0, 5, 40, nullptr) {
    m_hWnd = ::CreateWindowExW(0, L"STATIC", L"self", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
    InstallAnimationHook(true);
    SetAnimationRect(RECT{0, 0, 20, 20});
  }
  ~TestSingleton() override { ::DestroyWindow(m_hWnd); }
  HWND GetAnimationSiteHwnd() override { return m_hWnd; }
  void PaintAnimationTarget(CDC& dc, const RECT& rect, bool, int) override { dc.FillSolidRect(&rect, look); }
  HWND m_hWnd = nullptr;
  COLORREF look = RGB(0, 0, 0);
};

TEST_F(Animation, SingletonIsItsOwnClientAndMayGoWhileFading) {
  auto* control = new TestSingleton;
  ASSERT_EQ(control->GetAnimationClientCount(true, true), 1);
  EXPECT_EQ(control->GetAnimationClientAt(0), static_cast<CExtAnimationClient*>(control));
  EXPECT_EQ(control->GetAnimationSite(), static_cast<CExtAnimationSite*>(control));
  control->look = RGB(0, 0, 0);
  ASSERT_TRUE(control->BeginAnimationOnSite(false, k5x40));
  control->look = RGB(255, 255, 255);
  ASSERT_TRUE(control->BeginAnimationOnSite(true, k5x40));
  ASSERT_TRUE(control->IsAnimationRunning(k5x40));
  // Destroyed mid-fade: the site part must not ask the gone control for its window.
  delete control;
  gui::Pump(100);
}

}  // namespace
