// Dock-marker windows by API on a shown frame: the kinds the markers report, the window each
// marker gets, the outer set around the central area, fading in 25 % steps, hiding with a fade
// that ends in destruction, the highlight window's area and its lifetime, hover tracking of a
// compass arm with the centre's hot outline, and the choice of the inner set's target. The
// pictures come from the test skin module; captures show the sets drawn into images.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas.h"
#include "dock_probes.h"
#include "skin_module.h"
#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/docking/dock_marker_wnd_probe.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/docking/dyn_control_bar.h"
#include "toolkit/paint/pm_dock_marker.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/pm_holder_probe.h"

namespace {

using docktest::DockFrame;
using Marker = CExtDynDockMarkerWnd;
// The holder is process-wide, so whatever a test changes in its facts, manager or layered-window
// flag outlives that test unless it is put back. TearDown restores the facts and the manager; the
// tests that clear m_layeredWindowsUsable put that back themselves.
auto& holder = g_PaintManagerHolder;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kLeft = AFX_IDW_DOCKBAR_LEFT;

// The result is in screen coordinates, the same space in which the markers are placed, the cursor
// is set and the highlight areas are computed, so the rectangles can be compared directly.
CRect WindowRect(HWND w) {
  CRect r;
  ::GetWindowRect(w, &r);
  return r;
}

// The sets hold plain CObject pointers and the cast is not checked, so the index must be below
// GetSize() and the set must contain nothing but markers.
Marker* At(CObArray& set, INT_PTR i) { return static_cast<Marker*>(set[i]); }

// The call fails for a window that has no layered attributes, and alpha then keeps its initial 0.
// A result of 0 therefore means either fully transparent or not layered at all.
BYTE AlphaOf(HWND window) {
  BYTE alpha = 0;
  DWORD flags = 0;
  ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
  return alpha;
}

// While it lives, no window of the markers' class can be made on this thread (the hidden owner
// included), as when the system runs out of window resources during a drag.
class MarkerWindowsFail {
 public:
  // A null module handle is allowed here because the hook is limited to the current thread and its
  // procedure lies in this process. Windows made by other threads are not affected.
  MarkerWindowsFail() { m_hook = ::SetWindowsHookExW(WH_CBT, &Refuse, nullptr, ::GetCurrentThreadId()); }
  ~MarkerWindowsFail() { ::UnhookWindowsHookEx(m_hook); }
  // To be asserted before relying on the object: without the hook the windows would be created
  // normally and the failure path would not be exercised.
  bool Installed() const { return m_hook != nullptr; }

 private:
  // A nonzero answer to HCBT_CREATEWND makes the system give up the creation, so CreateWindowEx
  // returns null to the caller. The class name is compared first, which lets frames, bars and
  // other windows come up normally while the hook is in place.
  static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      wchar_t name[64] = {};
      ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
      if (::lstrcmpW(name, L"VuroRIZ-DynDockMarker") == 0) return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK m_hook = nullptr;
};

// A resizable bar that can refuse to dock with others.
class ResizableBar : public bartest::ProbeBar {
 public:
  ResizableBar() : ProbeBar(false) {}
  void SetFixed(bool fixed) { m_nFixedMode = fixed ? 1 : 0; }
  // With accepts cleared the answer is no before the base class is asked; otherwise the base
  // decides as usual. The inner choice test uses this to turn a docked bar from a target into a
  // non-target without moving it.
  bool CanDockWith(CExtControlBar* bar) const override { return accepts && ProbeBar::CanDockWith(bar); }
  bool accepts = true;
};

class MarkerTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body, but TearDown still runs, so it has to cope with a
  // module that was never made; resetting the null pointer does nothing.
  void SetUp() override {
    holder.m_facts.Clear();
    holder.m_facts.composition = false;
    ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerXP));
    module = std::make_unique<skintest::SkinModule>();
    ASSERT_TRUE(module->Loaded());
  }
  // The marker sets, the drag state and the style override are static and would carry over into
  // the next test. The locals of the test body, its DockFrame among them, are already destroyed at
  // this point, so the pointer to the dragged bar must not be kept. Markers go before the skin
  // module that supplies their pictures.
  void TearDown() override {
    Marker::DiscardAllDockMarkers();
    CExtControlBar::g_DragStateShown.m_bVoid = true;
    CExtControlBar::g_DragStateShown.m_pBarDragged = nullptr;
    CExtControlBar::g_nDockMarkerStyleOverride = -1;
    module.reset();
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
  // A resizable bar floating in a frame of its own at (x, y).
  static ResizableBar* Floating(DockFrame& f, const wchar_t* name, UINT id, int x, int y) {
    auto* bar = new ResizableBar;
    f.bars.push_back(bar);
    EXPECT_TRUE(bar->Create(name, f.frame, id, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    // The bar is docked at the bottom first and only then floated, so that it goes through the
    // frame's docking code before it gets a frame of its own.
    f.frame->DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM);
    bar->FloatAt(x, y, CBRS_ALIGN_TOP);
    return bar;
  }
  // A resizable bar floating away from the frame, made the dragged bar.
  ResizableBar* Drag(DockFrame& f) {
    // The position is well clear of the frames these tests place at (60, 40) with a size of 600 by
    // 400, so the dragged bar does not lie under the points where the cursor is put.
    ResizableBar* bar = Floating(f, L"Dragged", 5100, 900, 700);
    // Highlights depend on this: while m_bVoid is true, ComputeHighlightArea and SetHighlight
    // return false, as the end of the highlight area test shows.
    CExtControlBar::g_DragStateShown.m_bVoid = false;
    CExtControlBar::g_DragStateShown.m_pBarDragged = bar;
    return bar;
  }
  // A lone marker without pictures (its window has no region).
  static Marker* Lone(HWND target, int position, const RECT& rc, bool outer = false) {
    // Static, so the empty bitmap outlives the markers built from it. The caller gets a bare
    // pointer: a marker with a window deletes itself when that window is destroyed, while one
    // whose window could not be made has to be put into a set to be freed with it.
    static const CExtBitmap blank;
    return new Marker(nullptr, target, position, blank, blank, nullptr, rc.left, rc.top, rc.right, rc.bottom,
                      nullptr, 0, 0, outer);
  }
  // Draws the markers of both sets into an image of the screen area, each clipped to its region.
  static void Capture(const CRect& area, const std::wstring& name) {
    ctltest::Canvas canvas(area.Width(), area.Height(), RGB(236, 233, 216));
    // The outer set comes first and the inner one second, so where the two overlap the inner
    // markers end up on top in the image.
    for (CObArray& set : DockMarkerProbe::Sets())
      for (INT_PTR i = 0; i < set.GetSize(); ++i) {
        Marker* m = At(set, i);
        const CRect r = WindowRect(m->m_hWnd);
        HDC dc = canvas.dc()->GetSafeHdc();
        // The saved state brings back the clip region and the viewport origin after each marker;
        // otherwise the next one would be drawn with the previous marker's clip and offset.
        const int saved = ::SaveDC(dc);
        if (DockMarkerProbe::Region(m).GetSafeHandle() != nullptr) {
          // A copy is moved, because offsetting the marker's own region would change the marker.
          // Clip regions are in device units, so the copy is shifted by the marker's place in the
          // area, apart from the viewport origin set below. Selecting it copies it once more,
          // which is why it can be deleted at once.
          HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
          ::CombineRgn(clip, DockMarkerProbe::Region(m), nullptr, RGN_COPY);
          ::OffsetRgn(clip, r.left - area.left, r.top - area.top);
          ::SelectClipRgn(dc, clip);
          ::DeleteObject(clip);
        }
        ::SetViewportOrgEx(dc, r.left - area.left, r.top - area.top, nullptr);
        // Printing the client area needs no visible window, so a marker can be captured whatever
        // covers it on the screen.
        m->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        ::RestoreDC(dc, saved);
      }
    canvas.Save(name);
  }
  std::unique_ptr<skintest::SkinModule> module;
};

// ---- One marker ----

TEST_F(MarkerTest, KindsFollowPositionAndTarget) {
  DockFrame f(CSize(400, 300), true);
  auto* bar = new ResizableBar;
  f.bars.push_back(bar);
  ASSERT_TRUE(bar->Create(L"Bar", f.frame, 5001, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  const HWND other = f.frame->m_hWnd;
  // The kind is a base chosen by the target plus the position: 14 for no target, 18 for an
  // ordinary window, 22 for a control bar. Position 2 on the bar, for example, gives 22 + 2 = 24.
  // Position 4 is the centre piece, which has no kind of its own and reports 0, like the
  // out-of-range -1 and 5.
  const struct {
    HWND target;
    int base;
  } targets[] = {{nullptr, 14}, {other, 18}, {bar->m_hWnd, 22}};
  for (const auto& t : targets)
    for (int position = -1; position <= 5; ++position) {
      Marker* m = Lone(t.target, position, RECT{10, 10, 30, 30});
      ASSERT_NE(m->m_hWnd, nullptr);
      EXPECT_EQ(m->GetDockKind(), position >= 0 && position <= 3 ? t.base + position : 0)
          << "target base " << t.base << ", position " << position;
      EXPECT_EQ(m->HasValidPosition(), position >= 0 && position <= 3);
      m->DestroyWindow();  // deletes it
    }
}

TEST_F(MarkerTest, AMarkerIsAHiddenToolWindowOwnedByTheHiddenOwner) {
  Marker* m = Lone(nullptr, 0, RECT{50, 60, 80, 100});
  ASSERT_NE(m->m_hWnd, nullptr);
  wchar_t name[64] = {};
  ::GetClassNameW(m->m_hWnd, name, 64);
  EXPECT_STREQ(name, L"VuroRIZ-DynDockMarker");
  EXPECT_FALSE(m->IsWindowVisible());
  EXPECT_EQ(WindowRect(m->m_hWnd), CRect(50, 60, 80, 100));
  EXPECT_TRUE(m->GetExStyle() & WS_EX_TOOLWINDOW);
  // Whether a marker is layered is decided by the holder's flag, so the expectation follows the
  // flag instead of assuming one kind of system.
  EXPECT_EQ((m->GetExStyle() & WS_EX_LAYERED) != 0, holder.m_layeredWindowsUsable);
  EXPECT_EQ(m->GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
  ASSERT_NE(DockMarkerProbe::OwnerWnd(), nullptr);
  // The handle is kept because OwnerWnd() is null after the discard, and the last check still has
  // to ask whether that window is gone.
  const HWND owner = DockMarkerProbe::OwnerWnd()->m_hWnd;
  EXPECT_EQ(::GetWindow(m->m_hWnd, GW_OWNER), owner);
  EXPECT_FALSE(::IsWindowVisible(owner));
  EXPECT_EQ(WindowRect(owner).Width(), 0);
  EXPECT_TRUE(::GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // This answer keeps a click on the marker from activating it and also discards the mouse
  // message.
  EXPECT_EQ(m->SendMessage(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATEANDEAT);
  m->DestroyWindow();
  // Destroying the marker alone leaves the hidden owner in place; it is the discard that destroys
  // it and clears OwnerWnd().
  Marker::DiscardAllDockMarkers();
  EXPECT_EQ(DockMarkerProbe::OwnerWnd(), nullptr);
  EXPECT_FALSE(::IsWindow(owner));
}

TEST_F(MarkerTest, TheWindowGetsACopyOfTheMarkersRegion) {
  // The count goes up by one for each living marker or highlight window, so returning to this
  // value shows that the objects were really deleted and not just their windows.
  const int before = PmHolderProbe::BridgeCount(holder);
  static const CExtBitmap blank;
  // Taken by the marker, as the builder hands over its own.
  Marker* m = new Marker(nullptr, nullptr, 0, blank, blank, ::CreateEllipticRgn(0, 0, 30, 40), 50, 60, 80, 100,
                         nullptr, 0, 0, false);
  ASSERT_NE(m->m_hWnd, nullptr);
  const HRGN own = static_cast<HRGN>(DockMarkerProbe::Region(m).GetSafeHandle());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(::GetObjectType(own), static_cast<DWORD>(OBJ_REGION)) << "the marker's region is still its own";
  // GetWindowRgn copies into a region that must already exist, hence the empty placeholder. What
  // comes back is a copy the test owns and has to delete.
  HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(m->m_hWnd, shape), ERROR);
  RECT box{};
  EXPECT_EQ(::GetRgnBox(shape, &box), COMPLEXREGION);
  // An elliptic region leaves out the right and bottom edges of its bounding rectangle, so the box
  // for (0, 0, 30, 40) ends at 29 and 39.
  EXPECT_EQ(CRect(box), CRect(0, 0, 29, 39));
  // The exclusive-or keeps the points that belong to just one of the two regions, so an empty
  // result means that the shapes are equal. Comparing the boxes alone would not tell an ellipse
  // from another shape of the same extent.
  EXPECT_EQ(::CombineRgn(shape, shape, own, RGN_XOR), NULLREGION) << "the window has the same shape";
  ::DeleteObject(shape);
  // Gone with its window, the marker frees its own region only.
  m->DestroyWindow();
  EXPECT_EQ(PmHolderProbe::BridgeCount(holder), before);
  // A type of 0 means that the handle no longer names a GDI object, so the marker has deleted the
  // region it was given.
  EXPECT_EQ(::GetObjectType(own), 0u);
}

// ---- Fading ----

TEST_F(MarkerTest, AFadeStepsByAQuarterOfTheManagersAlphaAndStopsAtTheNextTick) {
  ASSERT_TRUE(DockMarkerProbe::IsLayeredFadingOn());
  // The colour depth is set before the manager is replaced, so the new manager already finds 32
  // bits per pixel. Layered fading depends on the depth as well: at 8 bits it is off.
  holder.m_facts.bitsPerPixel = 32;
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerStudio2008));  // 144 when not hot
  ASSERT_EQ(holder->GetDockMarkerAlpha(false, nullptr, 0), 144);
  Marker* m = Lone(nullptr, 0, RECT{50, 60, 80, 100});
  const HWND w = m->m_hWnd;
  // ShowMarker takes the first step itself, so the marker is visible at 25 % before any tick has
  // come.
  m->ShowMarker(true, true);
  EXPECT_TRUE(m->IsWindowVisible());
  std::vector<int> percents{DockMarkerProbe::FadePercent(m)}, alphas{AlphaOf(w)};
  // The flag is still set when 100 % is reached and is cleared only by the step after it. Three
  // steps therefore record 50, 75 and 100, and the fourth just ends the fade; the inner check
  // keeps that last one out of the lists.
  while (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) {
    DockMarkerProbe::FadeStep(m);
    if (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) {
      percents.push_back(DockMarkerProbe::FadePercent(m));
      alphas.push_back(AlphaOf(w));
    }
  }
  EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
  // Each value is the percentage of the manager's 144: 36 at 25 %, 72 at 50 %, 108 at 75 % and the
  // full 144 at the end.
  EXPECT_EQ(alphas, (std::vector<int>{36, 72, 108, 144}));
  EXPECT_TRUE(m->IsWindowVisible());

  // Hidden without a fade after a fade-in, and shown with one: it fades in again rather than
  // popping up at once on the ended fade's direction.
  m->ShowMarker(false, false);
  ASSERT_FALSE(m->IsWindowVisible());
  m->ShowMarker(true, true);
  EXPECT_TRUE(DockMarkerProbe::Flags(m) & Marker::kFadeRunning);
  EXPECT_EQ(DockMarkerProbe::FadePercent(m), 25);
  EXPECT_EQ(AlphaOf(w), 36);
  while (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) DockMarkerProbe::FadeStep(m);
  EXPECT_TRUE(m->IsWindowVisible());

  m->ShowMarker(false, true);
  percents = {DockMarkerProbe::FadePercent(m)};
  while (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) {
    DockMarkerProbe::FadeStep(m);
    if (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) percents.push_back(DockMarkerProbe::FadePercent(m));
  }
  // Fading out mirrors fading in: the first step, to 75 %, is taken at once, and the window is
  // hidden by the tick after 0 %, not by the one that reaches it.
  EXPECT_EQ(percents, (std::vector<int>{75, 50, 25, 0}));
  EXPECT_FALSE(m->IsWindowVisible());
  // Shown again without a fade, it is not left transparent.
  m->ShowMarker(true, false);
  // The fade-out left the alpha at 0, so showing the marker without a fade has to set the full
  // value again; otherwise the window would count as visible and still not be seen.
  EXPECT_EQ(AlphaOf(w), 144);
  m->DestroyWindow();
}

// At 8 bits per pixel there is no layered fading: a fade started anyway leaves the window as it
// is (not layered, never transparent) and shows it at the first step or hides it at the last.
TEST_F(MarkerTest, WithoutLayeredFadingAFadeOnlyShowsOrHidesAtItsEnd) {
  const bool layered = holder.m_layeredWindowsUsable;
  // Cleared before the marker is made, because the layered style is chosen when its window is
  // created.
  holder.m_layeredWindowsUsable = false;
  holder.m_facts.bitsPerPixel = 8;
  ASSERT_FALSE(DockMarkerProbe::IsLayeredFadingOn());
  Marker* m = Lone(nullptr, 0, RECT{50, 60, 80, 100});
  ASSERT_EQ(m->GetExStyle() & WS_EX_LAYERED, 0u);
  // StartFade is called directly, so that the fade runs even though layered fading is off.
  m->StartFade(true);
  EXPECT_TRUE(m->IsWindowVisible());
  EXPECT_FALSE(DockMarkerProbe::Flags(m) & Marker::kFadeRunning) << "nothing to fade in: shown at the first step";
  EXPECT_EQ(DockMarkerProbe::FadePercent(m), 100);
  EXPECT_EQ(m->GetExStyle() & WS_EX_LAYERED, 0u);

  m->StartFade(false);
  std::vector<int> percents{DockMarkerProbe::FadePercent(m)};
  while (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) {
    // The percentages count down as usual, but nothing of that shows: the window stays up even at
    // 0 % and disappears with the tick that clears the running flag.
    EXPECT_TRUE(m->IsWindowVisible());
    DockMarkerProbe::FadeStep(m);
    if (DockMarkerProbe::Flags(m) & Marker::kFadeRunning) percents.push_back(DockMarkerProbe::FadePercent(m));
  }
  EXPECT_EQ(percents, (std::vector<int>{75, 50, 25, 0}));
  EXPECT_FALSE(m->IsWindowVisible());
  EXPECT_EQ(m->GetExStyle() & WS_EX_LAYERED, 0u);
  m->DestroyWindow();
  holder.m_layeredWindowsUsable = layered;
}

TEST_F(MarkerTest, HidingAFadingSetDestroysEachMarkerWhenItsFadeEnds) {
  // Index 1 is the inner set and index 0 the outer one. The array is the live static one, so
  // markers added here are seen by the class's own functions.
  CObArray& inner = DockMarkerProbe::Sets()[1];
  inner.Add(Lone(nullptr, 0, RECT{50, 60, 80, 100}));
  inner.Add(Lone(nullptr, 1, RECT{50, 160, 80, 200}));
  Marker::ShowDockMarkerSet(inner, true, false);
  Marker* first = At(inner, 0);
  const HWND w0 = first->m_hWnd, w1 = At(inner, 1)->m_hWnd;
  EXPECT_TRUE(::IsWindowVisible(w0) && ::IsWindowVisible(w1));
  // With a fade the set is emptied at once while the windows live on until their fades end. The
  // pointer and the handles therefore had to be read from the set before this call.
  Marker::HideMarkers(inner, true);
  EXPECT_EQ(inner.GetSize(), 0);
  ASSERT_TRUE(::IsWindow(w0)) << "still fading out";
  EXPECT_TRUE(DockMarkerProbe::Flags(first) & Marker::kDestroyAfterFade);
  // The window is checked before each step because the marker deletes itself along with it, after
  // which first must not be used. The limit of ten ticks keeps a fade that does not end from
  // hanging the test.
  for (int tick = 0; tick < 10 && ::IsWindow(w0); ++tick) DockMarkerProbe::FadeStep(first);
  EXPECT_FALSE(::IsWindow(w0));
  // Only the first marker was stepped by hand, and no messages are pumped here, so no timer has
  // moved the second one on.
  EXPECT_TRUE(::IsWindow(w1));
  Marker::DiscardAllDockMarkers();
  EXPECT_FALSE(::IsWindow(w1)) << "the owner takes the markers still fading";
}

TEST_F(MarkerTest, AMarkerLeftWithoutAWindowIsFreedAndJoinsNoSet) {
  CObArray& inner = DockMarkerProbe::Sets()[1];
  Marker::DiscardAllDockMarkers();  // no owner yet: it is made, and fails, with the first marker
  // Taken after the discard, so no marker left over from before is part of the count.
  const int before = PmHolderProbe::BridgeCount(holder);
  const struct {
    const char* name;
    bool throughBuilder;  // else a windowless marker is put into the set directly
  } rows[] = {{"made by the builder", true}, {"found in a set", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // The hook lives only in this block; the discard and the checks below run with window
      // creation working again.
      MarkerWindowsFail failing;
      ASSERT_TRUE(failing.Installed());
      if (row.throughBuilder) {
        // The desktop window serves as a target that is always there, so the only thing that can
        // go wrong is the creation of the marker windows.
        holder->BuildDockMarkerSet(::GetDesktopWindow(), DockMarkerCompass, CRect(200, 200, 400, 400), &inner, 1,
                                   nullptr);
        EXPECT_EQ(inner.GetSize(), 0);
      } else {
        Marker* m = Lone(nullptr, 0, RECT{50, 60, 80, 100});
        // The constructor leaves an object without a window behind. Such a marker cannot delete
        // itself when its window is destroyed, so DiscardAllDockMarkers has to free it.
        ASSERT_EQ(m->GetSafeHwnd(), nullptr);
        inner.Add(m);
      }
    }
    EXPECT_EQ(DockMarkerProbe::OwnerWnd(), nullptr);
    Marker::DiscardAllDockMarkers();
    EXPECT_EQ(inner.GetSize(), 0);
    EXPECT_EQ(PmHolderProbe::BridgeCount(holder), before) << "every marker object is freed";
  }
}

// ---- Sets ----

TEST_F(MarkerTest, TheOuterSetSurroundsTheCentralAreaLeftByTheBars) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  f.Tool(L"Tools", 5001, CSize(200, 26), CSize(30, 26), kTop);
  // The layout must run after the tool bar is added, or the central area would not yet have lost
  // the 26 pixels at the top.
  f.frame->RecalcLayout();
  CRect client;
  f.frame->GetClientRect(&client);
  f.frame->ClientToScreen(&client);
  // The tool bar takes 26 pixels at the top; the markers surround what is left.
  const CRect central(client.left, client.top + 26, client.right, client.bottom);

  CExtControlBar::g_nDockMarkerStyleOverride = 4;  // the 2008 XP look here (no composition)
  Marker::ShowOuterDockMarkers(f.frame, true, nullptr);
  CObArray& outer = DockMarkerProbe::Sets()[0];
  ASSERT_EQ(outer.GetSize(), 4);
  const int arrow = 32;
  // Only the top-left corners are compared, so the other two values stay 0. Each arrow is centred
  // along its edge and set in by 5 from it. With a central area from 100 to 500 across, the top
  // arrow would start at 300 - 16 = 284 and the right one at 500 - 5 - 32 = 463.
  const CRect want[4] = {
      {central.CenterPoint().x - arrow / 2, central.top + 5, 0, 0},
      {central.CenterPoint().x - arrow / 2, central.bottom - 5 - arrow, 0, 0},
      {central.left + 5, central.top + (central.Height() - arrow) / 2, 0, 0},
      {central.right - 5 - arrow, central.top + (central.Height() - arrow) / 2, 0, 0},
  };
  for (int k = 0; k < 4; ++k) {
    Marker* m = At(outer, k);
    EXPECT_EQ(DockMarkerProbe::Position(m), k);
    EXPECT_TRUE(DockMarkerProbe::OuterSet(m));
    EXPECT_EQ(m->GetDockKind(), 14 + k);
    EXPECT_TRUE(m->IsWindowVisible()) << "shown without a fade";
    EXPECT_EQ(WindowRect(m->m_hWnd).TopLeft(), want[k].TopLeft()) << k;
    // The markers are chained in the order they were built: each one points to the marker before
    // it, and the first has no predecessor.
    EXPECT_EQ(DockMarkerProbe::PrevMarker(m), k == 0 ? nullptr : At(outer, k - 1));
    EXPECT_EQ(Marker::FindDockMarker(nullptr, k, true), m);
  }
  // The outer set has no centre piece, so position 4 finds nothing. The next check asks for the
  // inner set, which is empty here.
  EXPECT_EQ(Marker::FindDockMarker(nullptr, 4, true), nullptr);
  EXPECT_EQ(Marker::FindDockMarker(nullptr, 0, false), nullptr);
  Capture(WindowRect(f.frame->m_hWnd), L"dock_markers_outer_2008xp");

  // Shown and hidden as a whole; discarded with the owner.
  Marker::ShowAllDockMarkers(false);
  // Hiding everything this way keeps the markers and their set; only the discard below empties the
  // set and destroys the windows.
  EXPECT_FALSE(At(outer, 0)->IsWindowVisible());
  const HWND first = At(outer, 0)->m_hWnd;
  Marker::DiscardAllDockMarkers();
  EXPECT_EQ(outer.GetSize(), 0);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(DockMarkerProbe::OwnerWnd(), nullptr);
}

// ---- Highlight ----

TEST_F(MarkerTest, TheHighlightCoversHalfATargetBarOrABandAtLeast30Thick) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  ResizableBar* dragged = Drag(f);
  // The highlight takes its thickness from the dragged bar's docked sizes: the height of 50 for a
  // top or bottom band, the width of 20 for a left or right one. The 20 is below the minimum, so
  // the side bands come out 30 thick.
  dragged->DockedHorizontally() = CSize(100, 50);
  dragged->DockedVertically() = CSize(20, 100);
  auto* target = new ResizableBar;
  f.bars.push_back(target);
  ASSERT_TRUE(target->Create(L"Target", f.frame, 5002, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  // The bar is 200 by 150, so half of it is 75 high for top and bottom and 100 wide for left and
  // right. Over a bar the dragged bar's own size does not count.
  target->SetWindowPos(nullptr, 100, 100, 200, 150, SWP_NOZORDER);
  const CRect bar = WindowRect(target->m_hWnd);
  const CRect frame = WindowRect(f.frame->m_hWnd);
  // The outer set: four markers around (100, 100, 500, 400), plated insets 5.
  CObArray& outer = DockMarkerProbe::Sets()[0];
  outer.Add(Lone(nullptr, 0, RECT{290, 100, 310, 120}, true));
  outer.Add(Lone(nullptr, 1, RECT{290, 380, 310, 400}, true));
  outer.Add(Lone(nullptr, 2, RECT{100, 240, 120, 260}, true));
  outer.Add(Lone(nullptr, 3, RECT{480, 240, 500, 260}, true));
  // The four outer markers together span (100, 100, 500, 400); growing that by the inset of 5 on
  // each side gives this rectangle, along whose edges the outer highlights lie.
  const CRect band(95, 95, 505, 405);
  const struct {
    const char* name;
    HWND target;
    int position;
    bool made;
    CRect want;
  } rows[] = {
      {"bar top", target->m_hWnd, 0, true, {bar.left, bar.top, bar.right, bar.top + 75}},
      {"bar bottom", target->m_hWnd, 1, true, {bar.left, bar.bottom - 75, bar.right, bar.bottom}},
      {"bar left", target->m_hWnd, 2, true, {bar.left, bar.top, bar.left + 100, bar.bottom}},
      {"bar right", target->m_hWnd, 3, true, {bar.right - 100, bar.top, bar.right, bar.bottom}},
      {"window top", f.frame->m_hWnd, 0, true, {frame.left, frame.top, frame.right, frame.top + 50}},
      {"window left", f.frame->m_hWnd, 2, true, {frame.left, frame.top, frame.left + 30, frame.bottom}},
      {"outer bottom", nullptr, 1, true, {band.left, band.bottom - 50, band.right, band.bottom}},
      {"outer right", nullptr, 3, true, {band.right - 30, band.top, band.right, band.bottom}},
      {"centre piece", target->m_hWnd, 4, false, {}},
  };
  // These markers join no set. The area follows from the marker's target and position, and for a
  // null target also from the four markers in the outer set, not from the marker's own rectangle.
  for (const auto& row : rows) {
    Marker* m = Lone(row.target, row.position, RECT{0, 0, 10, 10});
    RECT area{};
    EXPECT_EQ(DockMarkerProbe::ComputeHighlightArea(m, area), row.made) << row.name;
    if (row.made) { EXPECT_EQ(CRect(area), row.want) << row.name; }
    m->DestroyWindow();
  }
  // Three outer markers make no band.
  At(outer, 3)->DestroyWindow();
  ASSERT_EQ(outer.GetSize(), 3);
  Marker* lone = Lone(nullptr, 1, RECT{0, 0, 10, 10});
  RECT area{};
  EXPECT_FALSE(DockMarkerProbe::ComputeHighlightArea(lone, area));
  // Nor is there a highlight without a dragged bar.
  CExtControlBar::g_DragStateShown.m_bVoid = true;
  Marker* onBar = Lone(target->m_hWnd, 0, RECT{0, 0, 10, 10});
  EXPECT_FALSE(DockMarkerProbe::ComputeHighlightArea(onBar, area));
  EXPECT_FALSE(onBar->SetHighlight(true));
  EXPECT_EQ(DockMarkerProbe::HighlightWnd(onBar), nullptr);
  lone->DestroyWindow();
  onBar->DestroyWindow();
}

TEST_F(MarkerTest, OneHighlightAtATimeShownOverItsArea) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  Drag(f);
  CObArray& inner = DockMarkerProbe::Sets()[1];
  const HWND target = f.frame->m_hWnd;
  inner.Add(Lone(target, 0, RECT{300, 100, 320, 120}));
  inner.Add(Lone(target, 2, RECT{100, 300, 120, 320}));
  Marker* top = At(inner, 0);
  Marker* left = At(inner, 1);
  ASSERT_TRUE(top->SetHighlight(true));
  ASSERT_NE(DockMarkerProbe::HighlightWnd(top), nullptr);
  // The handle is kept because the highlight object goes away with its window; afterwards only the
  // handle can tell whether the window was destroyed.
  const HWND shade = DockMarkerProbe::HighlightWnd(top)->m_hWnd;
  wchar_t name[64] = {};
  ::GetClassNameW(shade, name, 64);
  EXPECT_STREQ(name, L"VuroRIZ-DynDockHighlightWnd");
  EXPECT_TRUE(::IsWindowVisible(shade));
  RECT area{};
  ASSERT_TRUE(DockMarkerProbe::ComputeHighlightArea(top, area));
  EXPECT_EQ(WindowRect(shade), CRect(area));
  EXPECT_EQ(::GetWindow(shade, GW_OWNER), DockMarkerProbe::OwnerWnd()->m_hWnd);

  // Nobody turns the first highlight off explicitly: highlighting the second marker of the set
  // does it, so at most one shaded area is on the screen.
  ASSERT_TRUE(left->SetHighlight(true));
  EXPECT_EQ(DockMarkerProbe::HighlightWnd(top), nullptr) << "highlighting one un-highlights the others";
  EXPECT_FALSE(::IsWindow(shade));
  const HWND leftShade = DockMarkerProbe::HighlightWnd(left)->m_hWnd;
  Marker::UnhighlightAllDockMarkers(true);
  EXPECT_EQ(DockMarkerProbe::HighlightWnd(left), nullptr);
  EXPECT_FALSE(::IsWindow(leftShade));
  // Destroying a highlighted marker takes its highlight along.
  ASSERT_TRUE(left->SetHighlight(true));
  const HWND again = DockMarkerProbe::HighlightWnd(left)->m_hWnd;
  // The marker is highlighted at this point, so its destruction has to clean up two windows and
  // also remove the marker from the inner set.
  left->DestroyWindow();
  EXPECT_FALSE(::IsWindow(again));
  EXPECT_EQ(inner.GetSize(), 1) << "a destroyed marker leaves its set";
}

// At the end of a drag a highlighted marker may still be fading out: its window then goes with
// the hidden owner rather than through its own DestroyWindow, and its highlight must go with it.
TEST_F(MarkerTest, AHighlightedMarkerFadingOutWhenTheOwnerGoesTakesItsHighlightAlong) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  Drag(f);
  CObArray& inner = DockMarkerProbe::Sets()[1];
  // Counted after the frame and the dragged bar exist, so the difference below comes from the
  // marker and its highlight alone.
  const int before = PmHolderProbe::BridgeCount(holder);
  inner.Add(Lone(f.frame->m_hWnd, 0, RECT{300, 100, 320, 120}));
  Marker* m = At(inner, 0);
  Marker::ShowDockMarkerSet(inner, true, false);
  ASSERT_TRUE(m->SetHighlight(true));
  const HWND marker = m->m_hWnd, shade = DockMarkerProbe::HighlightWnd(m)->m_hWnd;
  EXPECT_EQ(PmHolderProbe::BridgeCount(holder), before + 2);
  // The set is empty after this, so the discard can no longer reach the marker through it. The
  // marker's window goes because the hidden owner is destroyed, and that path has to free the
  // highlight too.
  Marker::HideMarkers(inner, true);
  ASSERT_TRUE(::IsWindow(marker)) << "still fading out";
  ASSERT_TRUE(DockMarkerProbe::Flags(m) & Marker::kDestroyAfterFade);
  Marker::DiscardAllDockMarkers();
  EXPECT_FALSE(::IsWindow(marker));
  EXPECT_FALSE(::IsWindow(shade));
  EXPECT_EQ(PmHolderProbe::BridgeCount(holder), before) << "the marker and its highlight are both freed";
}

// ---- Hover ----

TEST_F(MarkerTest, HoveringAnArmMakesTheCentreOutlineItAndLeavingClearsIt) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  Drag(f);
  const HWND target = f.frame->m_hWnd;
  CObArray& inner = DockMarkerProbe::Sets()[1];
  ASSERT_TRUE(holder->BuildDockMarkerSet(target, DockMarkerCompass, WindowRect(target), &inner, 1, nullptr));
  // A compass is a centre piece and four arms. The centre comes first, so index k holds the arm
  // for position k - 1; index 3, for example, is the left arm, position 2, with kind 18 + 2 = 20.
  ASSERT_EQ(inner.GetSize(), 5);
  Marker::ShowDockMarkerSet(inner, true, false);
  Marker* centre = Marker::FindDockMarker(target, 4, false);
  Marker* arm = Marker::FindDockMarker(target, 0, false);
  ASSERT_NE(centre, nullptr);
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(centre, At(inner, 0));
  for (int k = 1; k < 5; ++k) EXPECT_EQ(At(inner, k)->GetDockKind(), 18 + k - 1);

  const CPoint onArm = WindowRect(arm->m_hWnd).CenterPoint();
  ::SetCursorPos(onArm.x, onArm.y);
  // Hovering is judged by the real cursor, so another window over the arm would make the following
  // checks meaningless.
  ASSERT_EQ(::WindowFromPoint(onArm), arm->m_hWnd);
  // The timer message is sent directly, which runs one look at the cursor at once and without a
  // message loop.
  arm->SendMessage(WM_TIMER, Marker::kTimerHover, 0);
  // The hover state is 0 before the first look, 1 with the cursor on the marker and 2 with the
  // cursor elsewhere.
  EXPECT_EQ(DockMarkerProbe::HoverState(arm), 1);
  EXPECT_EQ(DockMarkerProbe::HotArm(centre), arm->m_hWnd);
  // The centre passes the hot arm to the paint manager as a position, 0 being the top arm; -1
  // stands for no hot arm.
  EXPECT_EQ(extpaint::QueryOf(centre).PaintQueryDockMarkerHotArm(), 0);

  // The centre draws the outline of its top arm in the nearest colour to RGB(0, 96, 196).
  ctltest::Canvas canvas(88, 88, RGB(255, 255, 255));
  centre->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  const COLORREF line = RGB(0, 96, 196);
  // The outline of the top arm runs along row 0 and down the columns 29 and 57. It still has its
  // colour at row 22 of the right side and no longer at row 23, and the middle of the compass at
  // (43, 43) is not touched.
  EXPECT_EQ(canvas.At(40, 0), line);
  EXPECT_EQ(canvas.At(29, 10), line);
  EXPECT_EQ(canvas.At(57, 22), line);
  EXPECT_NE(canvas.At(57, 23), line);
  EXPECT_NE(canvas.At(43, 43), line);
  Capture(WindowRect(target), L"dock_markers_compass_beta2_hot_top");

  ::SetCursorPos(5, 5);
  arm->SendMessage(WM_TIMER, Marker::kTimerHover, 0);
  EXPECT_EQ(DockMarkerProbe::HoverState(arm), 2);
  EXPECT_EQ(DockMarkerProbe::HotArm(centre), nullptr);
  EXPECT_EQ(extpaint::QueryOf(centre).PaintQueryDockMarkerHotArm(), -1);
}

// A highlight the drag gives a marker stays until the cursor leaves the marker; the first look
// that finds the cursor elsewhere has nothing to leave.
TEST_F(MarkerTest, OnlyLeavingTheMarkerTakesItsHighlightDown) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  Drag(f);
  CObArray& inner = DockMarkerProbe::Sets()[1];
  inner.Add(Lone(f.frame->m_hWnd, 0, RECT{300, 100, 320, 120}));
  Marker* m = At(inner, 0);
  Marker::ShowDockMarkerSet(inner, true, false);
  ::SetCursorPos(5, 5);
  // The cursor is off the marker in both rows, and both end in state 2. Only the change from 1 to
  // 2 counts as leaving, so the highlight survives a first look that starts from 0.
  const struct {
    const char* name;
    int before;
    bool kept;
  } rows[] = {
      {"first look", 0, true},
      {"left the marker", 1, false},
  };
  for (const auto& row : rows) {
    // In the second row the marker still has the highlight kept by the first, so asking for it
    // again must succeed as well.
    ASSERT_TRUE(m->SetHighlight(true)) << row.name;
    DockMarkerProbe::HoverState(m) = row.before;
    m->SendMessage(WM_TIMER, Marker::kTimerHover, 0);
    EXPECT_EQ(DockMarkerProbe::HoverState(m), 2) << row.name;
    EXPECT_EQ(DockMarkerProbe::HighlightWnd(m) != nullptr, row.kept) << row.name;
  }
}

TEST_F(MarkerTest, AHotEdgeMarkerIsOutlinedOnAllButItsInnerSide) {
  // Position 0 of the outer set is the top edge, so the inner side of this 40 by 40 marker is its
  // bottom, row 39. The state is set by hand to keep the test independent of the cursor.
  Marker* m = Lone(nullptr, 0, RECT{50, 60, 90, 100}, true);
  DockMarkerProbe::HoverState(m) = 1;
  ctltest::Canvas canvas(40, 40, RGB(255, 255, 255));
  m->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  const COLORREF line = RGB(0, 96, 196);
  EXPECT_EQ(canvas.At(20, 0), line);
  EXPECT_EQ(canvas.At(0, 20), line);
  EXPECT_EQ(canvas.At(39, 20), line);
  EXPECT_NE(canvas.At(20, 39), line) << "the side facing the frame's interior stays open";
  DockMarkerProbe::HoverState(m) = 2;
  // The canvas still holds the first drawing; without clearing it the old outline would be read
  // again.
  canvas.Fill(RGB(255, 255, 255));
  m->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  EXPECT_NE(canvas.At(20, 0), line) << "not hovered: no outline";
  m->DestroyWindow();
  // A hot compass arm leaves its outline to the centre.
  Marker* arm = Lone(::GetDesktopWindow(), 0, RECT{50, 60, 90, 100}, false);
  DockMarkerProbe::HoverState(arm) = 1;
  canvas.Fill(RGB(255, 255, 255));
  arm->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  EXPECT_NE(canvas.At(20, 0), line);
  arm->DestroyWindow();
}

TEST_F(MarkerTest, TheClassWideOverrideComesBeforeTheTheme) {
  DockFrame f(CSize(400, 300), true);
  auto* bar = new ResizableBar;
  f.bars.push_back(bar);
  ASSERT_TRUE(bar->Create(L"Bar", f.frame, 5001, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerStudio2005));
  ASSERT_EQ(holder->GetDockMarkerStyleCode(), 1);
  EXPECT_EQ(bar->GetDockMarkerStyle(), 1);
  CExtControlBar::g_nDockMarkerStyleOverride = 4;
  EXPECT_EQ(bar->GetDockMarkerStyle(), 4);
  // The value 0 is the edge case: a test for nonzero would treat it as not set and fall back to
  // the theme's 1.
  CExtControlBar::g_nDockMarkerStyleOverride = 0;
  EXPECT_EQ(bar->GetDockMarkerStyle(), 0) << "0 overrides too: only -1 leaves the style to the theme";
  CExtControlBar::g_nDockMarkerStyleOverride = -1;
  EXPECT_EQ(bar->GetDockMarkerStyle(), 1);
}

TEST_F(MarkerTest, WithoutLayeredWindowsTheHighlightShadesWhatTheScreenShowedBelowIt) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  // The docked height of 60 becomes the thickness of the band, since the target further down is a
  // plain window and not a bar.
  Drag(f)->DockedHorizontally() = CSize(100, 60);
  const bool layered = holder.m_layeredWindowsUsable;
  // Must be cleared before SetHighlight, because the highlight window then has to imitate
  // transparency with a picture of what lies under it.
  holder.m_layeredWindowsUsable = false;
  // A flat-coloured window below the highlight's area.
  CWnd below;
  ASSERT_TRUE(below.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0, nullptr, nullptr), L"",
                             WS_POPUP | WS_VISIBLE, CRect(300, 300, 500, 450), nullptr, 0));
  CClientDC belowDc(&below);
  // One flat colour makes the expected shade the same at each point, so reading a single pixel is
  // enough. The flush makes sure the fill has reached the screen before it is read back.
  belowDc.FillSolidRect(0, 0, 200, 150, RGB(100, 150, 200));
  ::GdiFlush();
  Marker* m = Lone(below.m_hWnd, 0, RECT{0, 0, 10, 10});
  ASSERT_TRUE(m->SetHighlight(true));
  CExtDynDockHighlightWnd* shade = DockMarkerProbe::HighlightWnd(m);
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->GetExStyle() & WS_EX_LAYERED);
  ::SetWindowPos(shade->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  shade->UpdateWindow();
  ASSERT_FALSE(DockMarkerProbe::Shade(shade).IsBlank());
  // The target is 200 wide and the band lies along its top, 60 thick. Half of the target's height
  // would have been 75.
  EXPECT_EQ(DockMarkerProbe::Shade(shade).GetPixelSize(), CSize(200, 60))
      << "the dragged bar's thickness over a window";
  // Family 3: halfway to RGB(0, 64, 196), then lighter by 0.1.
  const COLORREF want = extpaint::AdjustColorHls(RGB(50, 107, 198), 0, 0.1, 0);
  EXPECT_EQ(DockMarkerProbe::Shade(shade).ReadPixelColor(100, 30, nullptr), want);
  holder.m_layeredWindowsUsable = layered;
  m->DestroyWindow();
  below.DestroyWindow();
}

TEST_F(MarkerTest, TheTimersTrackTheCursorAndRunTheFadeInTheMessageLoop) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  Drag(f);
  const HWND target = f.frame->m_hWnd;
  CObArray& inner = DockMarkerProbe::Sets()[1];
  ::SetCursorPos(5, 5);
  ASSERT_TRUE(holder->BuildDockMarkerSet(target, DockMarkerCompass, WindowRect(target), &inner, 4, nullptr));
  Marker::ShowDockMarkerSet(inner, true, true);  // fading in
  Marker* centre = Marker::FindDockMarker(target, 4, false);
  Marker* left = Marker::FindDockMarker(target, 2, false);
  ASSERT_TRUE(centre != nullptr && left != nullptr);
  // Nothing is stepped by hand here: the fade moves on only because the loop delivers the markers'
  // own timer messages. The limit of three seconds turns a timer that does not run into a failure
  // instead of a hang.
  EXPECT_TRUE(gui::PumpUntil([&] { return !(DockMarkerProbe::Flags(centre) & Marker::kFadeRunning); }, 3000));
  EXPECT_EQ(DockMarkerProbe::FadePercent(centre), 100);
  if (holder.m_layeredWindowsUsable) { EXPECT_EQ(AlphaOf(centre->m_hWnd), 255); }

  const CPoint onArm = WindowRect(left->m_hWnd).CenterPoint();
  ::SetCursorPos(onArm.x, onArm.y);
  // The wait is on the centre's hot arm because that is the last link: the left arm has to notice
  // the cursor first and then tell the centre.
  EXPECT_TRUE(gui::PumpUntil([&] { return DockMarkerProbe::HotArm(centre) == left->m_hWnd; }, 3000))
      << "the hover timer saw the cursor on the left arm";
  EXPECT_EQ(DockMarkerProbe::HoverState(left), 1);
  ::SetCursorPos(5, 5);
  EXPECT_TRUE(gui::PumpUntil([&] { return DockMarkerProbe::HotArm(centre) == nullptr; }, 3000));
  EXPECT_EQ(DockMarkerProbe::HoverState(left), 2);

  // Its target gone, the hover timer drops the inner set.
  CWnd other;
  // A target of its own, so that it can be destroyed while the frame and the dragged bar stay
  // alive.
  ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  CObArray& set = DockMarkerProbe::Sets()[1];
  ASSERT_TRUE(holder->BuildDockMarkerSet(other.m_hWnd, DockMarkerCompass, CRect(200, 200, 400, 400), &set, 4,
                                         nullptr));
  Marker::ShowDockMarkerSet(set, true, false);
  other.DestroyWindow();
  // The test makes no call to hide the set; the markers find out on a hover tick that their target
  // window no longer exists.
  EXPECT_TRUE(gui::PumpUntil([&] { return set.GetSize() == 0; }, 3000));
}

TEST_F(MarkerTest, OnScreenWithoutLayeredWindowsTheMarkersAndTheHighlightCoverTheFrame) {
  const bool layered = holder.m_layeredWindowsUsable;
  holder.m_layeredWindowsUsable = false;  // plain windows: what the screen shows is what a user sees
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  f.Tool(L"Tools", 5001, CSize(200, 26), CSize(30, 26), kTop);
  CWnd view;
  ASSERT_TRUE(view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), f.frame,
                            AFX_IDW_PANE_FIRST));
  // The layout gives the view, as the first pane, the space that the tool bar leaves. The outer
  // markers and the view's centre are taken from it, so it has to come first.
  f.frame->RecalcLayout();
  Drag(f)->DockedHorizontally() = CSize(100, 60);
  CExtControlBar::g_nDockMarkerStyleOverride = 4;
  Marker::ShowOuterDockMarkers(f.frame, true, nullptr);
  const CPoint onView = WindowRect(view.m_hWnd).CenterPoint();
  ::SetCursorPos(onView.x, onView.y);
  // The target is chosen by the cursor, which was just put on the middle of the view, so the
  // compass belongs to the view.
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  ASSERT_EQ(DockMarkerProbe::Sets()[1].GetSize(), 5);
  gui::PumpUntil([] { return !(DockMarkerProbe::Flags(At(DockMarkerProbe::Sets()[1], 0)) & Marker::kFadeRunning); }, 3000);
  // The cursor on the left arm, as when a drag hovers it; leaving it would drop the highlight.
  Marker* left = Marker::FindDockMarker(view.m_hWnd, 2, false);
  const CPoint onArm = WindowRect(left->m_hWnd).CenterPoint();
  ::SetCursorPos(onArm.x, onArm.y);
  // The hover state has to be 1 before the highlight is set. If the cursor were moved away from a
  // marker in state 1, the next tick would take the highlight down.
  ASSERT_TRUE(gui::PumpUntil([&] { return DockMarkerProbe::HoverState(left) == 1; }, 3000));
  ASSERT_TRUE(left->SetHighlight(true));
  // This gives the windows time to paint and the hover timer time to tick; the highlight has to be
  // still there afterwards.
  gui::Pump(100);
  ASSERT_NE(DockMarkerProbe::HighlightWnd(left), nullptr);
  const CRect frame = WindowRect(f.frame->m_hWnd);
  const gui::Image image = gui::CaptureScreenRect(frame);
  gui::SaveCapture(image, L"dock_markers_on_screen_2008xp");
  // The highlight's left band over the view shows the shaded face, not the view's own colour.
  const CRect band = WindowRect(DockMarkerProbe::HighlightWnd(left)->m_hWnd);
  // The image starts at the frame's corner, so the frame's origin is subtracted from the screen
  // position. The point lies 10 pixels inside the band, at half its height.
  const COLORREF inside = ctltest::PixelOf(image, band.left + 10 - frame.left, band.top + band.Height() / 2 - frame.top);
  // The exact shade depends on the colours below, so only the tint is checked: blue has to exceed
  // red by more than 40.
  EXPECT_EQ(GetBValue(inside) > GetRValue(inside) + 40, true) << ctltest::ColorText(inside) << ": bluish";
  holder.m_layeredWindowsUsable = layered;
  // Discarded while the view still exists, so no marker is left with a destroyed target.
  Marker::DiscardAllDockMarkers();
  view.DestroyWindow();
}

TEST_F(MarkerTest, TheInnermostBarUnderAPointIsFoundThroughNestedContainers) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  // A container (its nested dock bar the first child) at (0, 0, 400, 200) of the frame's client
  // area: bar A on the left half, on the right half a container holding bar D.
  auto container = [&](CWnd* parent, UINT id, const CRect& at) {
    // Containers delete themselves when their windows go.
    auto* box = new CExtDynControlBar;
    EXPECT_TRUE(box->Create(L"Box", parent, id, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    box->SetWindowPos(nullptr, at.left, at.top, at.Width(), at.Height(), SWP_NOZORDER);
    // The container makes its own inner dock bar.
    CExtDockBar* dock = box->InnerDockBar();
    EXPECT_NE(dock, nullptr);
    dock->SetWindowPos(nullptr, 0, 0, at.Width(), at.Height(), SWP_NOZORDER);
    return std::make_pair(box, dock);
  };
  auto bar = [&](CWnd* parent, UINT id, const CRect& at, bool fixed = false) {
    auto* b = new ResizableBar;
    f.bars.push_back(b);
    EXPECT_TRUE(b->Create(L"Inner", parent, id, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    b->SetWindowPos(nullptr, at.left, at.top, at.Width(), at.Height(), SWP_NOZORDER);
    b->SetFixed(fixed);
    return b;
  };
  auto [outer, outerDock] = container(f.frame, 5200, CRect(0, 0, 400, 200));
  ResizableBar* a = bar(outerDock, 5201, CRect(0, 0, 200, 100));
  ResizableBar* fixed = bar(outerDock, 5202, CRect(0, 100, 200, 200), true);
  auto [nested, nestedDock] = container(outerDock, 5203, CRect(200, 0, 400, 200));
  ResizableBar* d = bar(nestedDock, 5204, CRect(0, 0, 200, 200));
  // The bars are entered in the dock bars' rows by hand instead of being docked by a drag. The
  // nested container is an entry in the outer rows, and bar D is listed only in the nested ones.
  docktest::DockFrame::SetRows(outerDock, {{a, fixed, nested}});
  docktest::DockFrame::SetRows(nestedDock, {{d}});
  auto at = [&](CWnd* w, int x, int y) {
    CRect r = WindowRect(w->m_hWnd);
    return CPoint(r.left + x, r.top + y);
  };
  // Each bar is at least 100 pixels in both directions, so (50, 50) lies inside it and in no
  // neighbour.
  const CPoint onA = at(a, 50, 50), onFixed = at(fixed, 50, 50), onD = at(d, 50, 50);
  EXPECT_EQ(DockMarkerProbe::FindInnermostBarWindowAt(outer, onA.x, onA.y), a->m_hWnd);
  EXPECT_EQ(DockMarkerProbe::FindInnermostBarWindowAt(outer, onFixed.x, onFixed.y), nullptr) << "fixed bars are skipped";
  // The first hit is the nested container; the search has to go on into its inner dock bar and
  // return D, not the container.
  EXPECT_EQ(DockMarkerProbe::FindInnermostBarWindowAt(outer, onD.x, onD.y), d->m_hWnd) << "through the nested container";
  d->ShowWindow(SW_HIDE);
  EXPECT_EQ(DockMarkerProbe::FindInnermostBarWindowAt(outer, onD.x, onD.y), nullptr) << "hidden bars are skipped";
  EXPECT_EQ(DockMarkerProbe::FindInnermostBarWindowAt(a, onA.x, onA.y), nullptr) << "not a container";
  // The nested container and the bars are child windows, so they go with the outer one; the
  // containers then delete themselves and must not be touched any more.
  outer->DestroyWindow();
}

// ---- Inner choice ----

TEST_F(MarkerTest, TheInnerSetSurroundsTheViewOrDockedBarUnderTheCursor) {
  DockFrame f(CSize(600, 400), true, 0, true, POINT{60, 40});
  f.Tool(L"Tools", 5001, CSize(200, 26), CSize(30, 26), kTop);
  auto* docked = new ResizableBar;
  f.bars.push_back(docked);
  ASSERT_TRUE(docked->Create(L"Docked", f.frame, 5002, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
  docked->EnableDocking(CBRS_ALIGN_ANY);
  f.frame->DockControlBar(docked, kLeft);
  ASSERT_TRUE(docked->DockToFrameEdge(kLeft, false, nullptr, true));
  CWnd view;
  ASSERT_TRUE(view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), f.frame,
                            AFX_IDW_PANE_FIRST));
  // The view gets what the tool bar and the docked bar leave, so the centres used below belong to
  // three separate areas.
  f.frame->RecalcLayout();
  ResizableBar* dragged = Drag(f);
  CExtControlBar::g_nDockMarkerStyleOverride = 1;  // the plated classic look
  CObArray& inner = DockMarkerProbe::Sets()[1];

  const CPoint onView = WindowRect(view.m_hWnd).CenterPoint();
  ::SetCursorPos(onView.x, onView.y);
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  EXPECT_EQ(DockMarkerProbe::Target(), view.m_hWnd);
  ASSERT_EQ(inner.GetSize(), 5);
  // Index 1 is the top arm; 18 shows that the view is treated as an ordinary window and not as a
  // bar.
  EXPECT_EQ(At(inner, 1)->GetDockKind(), 18);
  Capture(WindowRect(f.frame->m_hWnd), L"dock_markers_inner_view_beta2");

  // Over a marker nothing changes, even where the window below differs.
  const CPoint onMarker = WindowRect(At(inner, 0)->m_hWnd).CenterPoint();
  // The pointer is compared later because a rebuilt compass would also have five markers; only the
  // same object proves that the set was left alone.
  Marker* before = At(inner, 0);
  ::SetCursorPos(onMarker.x, onMarker.y);
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  ASSERT_EQ(inner.GetSize(), 5);
  EXPECT_EQ(At(inner, 0), before);

  // The middle of the docked bar is not covered by the view's compass, so the cursor is over the
  // bar itself and the target changes.
  const CRect dockedRect = WindowRect(docked->m_hWnd);
  ::SetCursorPos(dockedRect.CenterPoint().x, dockedRect.CenterPoint().y);
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  EXPECT_EQ(DockMarkerProbe::Target(), docked->m_hWnd);
  ASSERT_EQ(inner.GetSize(), 5);
  EXPECT_EQ(At(inner, 1)->GetDockKind(), 22) << "beside a control bar";

  // A bar that refuses the dragged bar gets no markers.
  docked->accepts = false;
  Marker::HideMarkers(inner, false);  // the compass no longer covers the bar's centre
  // The remembered target is cleared too, so the next choice starts from nothing and the null
  // afterwards is its own result.
  DockMarkerProbe::Target() = nullptr;
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  EXPECT_EQ(DockMarkerProbe::Target(), nullptr);
  EXPECT_EQ(inner.GetSize(), 0);
  docked->accepts = true;

  // A resizable bar floating in a frame of its own is a target too.
  ResizableBar* floating = Floating(f, L"Floating", 5003, 760, 120);
  ASSERT_TRUE(floating->IsFloating());
  // Shown without being activated, so that the window can be found under the cursor while the
  // activation stays where it was.
  floating->GetParentFrame()->ShowWindow(SW_SHOWNOACTIVATE);
  const CRect floatingRect = WindowRect(floating->m_hWnd);
  ::SetCursorPos(floatingRect.CenterPoint().x, floatingRect.CenterPoint().y);
  // The choice goes by the window under the cursor, so the floating bar must not be hidden behind
  // another window or a leftover marker.
  ASSERT_EQ(::WindowFromPoint(floatingRect.CenterPoint()), floating->m_hWnd);
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  EXPECT_EQ(DockMarkerProbe::Target(), floating->m_hWnd);
  ASSERT_EQ(inner.GetSize(), 5);
  EXPECT_EQ(At(inner, 1)->GetDockKind(), 22);
  // Without a fade the markers go at once, so none of them can still be under the cursor at the
  // next choice.
  Marker::HideMarkers(inner, false);

  // The tool bar of circle 0 is no target.
  const CRect tools = WindowRect(f.bars[0]->m_hWnd);
  ::SetCursorPos(tools.CenterPoint().x, tools.CenterPoint().y);
  Marker::ChooseInnerDockMarkers(f.frame, true, nullptr);
  EXPECT_EQ(DockMarkerProbe::Target(), nullptr);
  EXPECT_EQ(inner.GetSize(), 0);
  (void)dragged;
  view.DestroyWindow();
}

}  // namespace
