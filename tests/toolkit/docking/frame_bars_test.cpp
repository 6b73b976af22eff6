// The control bars' class-wide operations on a frame: enumeration by filter, the bar layout,
// frame state tests, bars inside dialogs, status texts of hot commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/control_bar_probe.h"
#include "toolkit/docking/local_resource_helper.h"
#include "toolkit/foundation/cmd_manager.h"

namespace {

using Names = std::vector<std::wstring>;

// A bar with a docked size of its own, in fixed mode or resizable, at its minimum size or above.
class TestBar : public CExtControlBar {
 public:
  // The fixed flag takes effect at once through m_nFixedMode, while atMinimum is only remembered
  // until KeepAtMinimum runs.
  explicit TestBar(bool fixed = false, bool atMinimum = false) : m_atMinimum(atMinimum) {
    m_nFixedMode = fixed ? 1 : 0;
  }
  // The minimum size counts the non-client area, which is measured once the bar is placed.
  void KeepAtMinimum() {
    // Bars built without the flag keep their size. For the others the docked width of the
    // horizontal state and the docked height of the vertical state are set to the measured
    // minimum, so that IsBarAtMinimumSize answers true.
    if (!m_atMinimum) return;
    m_sizeDockedH.cx = GetMinimumWidth();
    m_sizeDockedV.cy = GetMinimumHeight();
  }
  // The size depends on the orientation alone, so the layout gives the same sizes on each run:
  // 160x40 when horizontal and 60x160 when vertical.
  CSize CalcFixedLayout(BOOL, BOOL horizontal) override { return horizontal ? CSize(160, 40) : CSize(60, 160); }
  // The requested length is ignored and only LM_HORZ is read from the mode, so dynamic layouts
  // give the same two sizes as fixed ones.
  CSize CalcDynamicLayout(int, DWORD mode) override { return CalcFixedLayout(FALSE, (mode & LM_HORZ) != 0); }
  // The CBRS bits go into m_dwStyle before the window is created, because the style handed to
  // CreateEx carries window bits only.
  bool Make(CWnd* parent, const wchar_t* name, UINT id, DWORD barStyle = CBRS_TOP) {
    m_dwStyle = barStyle;
    return CreateEx(0, nullptr, name, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 160, 40), parent, id) != FALSE;
  }

 private:
  bool m_atMinimum;
};

class TestContainer : public CExtDynControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL horizontal) override { return horizontal ? CSize(200, 50) : CSize(50, 200); }
  // The fixture's bar sits in the container directly, not in its nested dock bar: the container
  // must not hide itself as one that holds nothing.
  CSize CalcDynamicLayout(int length, DWORD mode) override { return CExtControlBar::CalcDynamicLayout(length, mode); }
};

// Turns bars into their window texts in array order, so comparisons with an expected list check
// the order too. Each entry must be a bar with a window; a null entry is not tolerated here.
Names NamesOf(const CExtControlBar::BarArray& bars) {
  Names names;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
    CString text;
    bars[i]->GetWindowText(text);
    names.push_back(text.GetString());
  }
  return names;
}

// The result is in screen coordinates, which is what the point filters are given. A window from
// 100 to 260 across has its centre at 180.
POINT CentreOf(HWND hWnd) {
  RECT r{};
  ::GetWindowRect(hWnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A shown frame with a fixed bar at the top, resizable bars at the left (above its minimum
// size), bottom (at it) and right (hidden), a floating bar, a container and a bar hosted in a
// panel of the frame.
class FrameBars : public testing::Test {
 protected:
  // The order matters: the bars are constructed in the sequence in which the tests expect to find
  // them listed, and docking must be enabled on the frame before a bar can be docked in it.
  void SetUp() override {
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
    frame->ShowWindow(SW_SHOWNA);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // This has to follow EnableDocking, which sets the floating frame class to the MFC default and
    // would overwrite an earlier choice.
    frame->m_pFloatingFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd);
    fixedTop = Dock(new TestBar(true, false), L"fixed", 1001, AFX_IDW_DOCKBAR_TOP);
    resizableLeft = Dock(new TestBar(false, false), L"left", 1002, AFX_IDW_DOCKBAR_LEFT);
    minBottom = Dock(new TestBar(false, true), L"bottom", 1003, AFX_IDW_DOCKBAR_BOTTOM);
    floating = Dock(new TestBar(false, false), L"floating", 1004, AFX_IDW_DOCKBAR_TOP);
    // The bar is docked at the top first and then moved out, so it ends up in a mini frame of its
    // own while the main frame stays its dock site.
    frame->FloatControlBar(floating, CPoint(600, 400));
    hiddenRight = Dock(new TestBar(false, false), L"right", 1005, AFX_IDW_DOCKBAR_RIGHT);
    // Hidden only after docking, so the bar still belongs to the right dock bar and side filters
    // can find it. The last FALSE asks for no delay, so the bar is hidden at once.
    frame->ShowControlBar(hiddenRight, FALSE, FALSE);
    container = new TestContainer;
    container->m_dwStyle = CBRS_TOP;
    ASSERT_TRUE(container->CreateEx(0, nullptr, L"container", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 50), frame,
                                    1006));
    container->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(container, AFX_IDW_DOCKBAR_TOP);
    // Its parent is the container, which makes it the descendant that must vanish from the results
    // when the container is excluded.
    nested = new TestBar;
    ASSERT_TRUE(nested->Make(container, L"nested", 1007));
    panel = new CWnd;
    ASSERT_TRUE(panel->CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                                frame, 1008));
    // The parent is a plain window rather than a dock bar or a container. No expected list names
    // this bar, yet it still has the frame as its dock site.
    hosted = new TestBar;
    ASSERT_TRUE(hosted->Make(panel, L"hosted", 1009));
    // The layout and the message pump place the bars first; only then can KeepAtMinimum read a
    // non-client area that has been measured.
    frame->RecalcLayout();
    gui::Pump(50);
    minBottom->KeepAtMinimum();
  }
  // Children go before their parents: the nested bar before its container, the hosted bar before
  // the panel, and all of them before the frame. The frame is destroyed and not deleted, because a
  // CFrameWnd deletes itself once its window is gone. The casts give the braced list a single
  // element type.
  void TearDown() override {
    for (CExtControlBar* bar : {static_cast<CExtControlBar*>(hosted), static_cast<CExtControlBar*>(nested),
                                static_cast<CExtControlBar*>(container), static_cast<CExtControlBar*>(hiddenRight),
                                static_cast<CExtControlBar*>(floating), static_cast<CExtControlBar*>(minBottom),
                                static_cast<CExtControlBar*>(resizableLeft), static_cast<CExtControlBar*>(fixedTop)})
      delete bar;
    delete panel;
    frame->DestroyWindow();
    gui::Pump(20);
  }

  // Uses EXPECT because the ASSERT macros of gtest need a function that returns void. The bar must
  // have its window and allow docking before the frame can dock it, hence the order of the calls.
  TestBar* Dock(TestBar* bar, const wchar_t* name, UINT id, UINT side) {
    EXPECT_TRUE(bar->Make(frame, name, id));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, side);
    return bar;
  }

  // The default point lies away from the fixture's windows and matters only when the filter holds
  // one of the point bits. The result comes back as names, in the order in which the bars were
  // collected.
  Names Collect(DWORD filter, POINT point = POINT{-1000, -1000}, CExtControlBar* exclude = nullptr) {
    CExtControlBar::BarArray bars;
    bars.Add(nullptr);  // a stale entry is emptied first
    CExtControlBar::CollectFrameBars(exclude, frame, bars, filter, point);
    return NamesOf(bars);
  }

  CFrameWnd* frame = nullptr;
  TestBar *fixedTop = nullptr, *resizableLeft = nullptr, *minBottom = nullptr, *floating = nullptr,
          *hiddenRight = nullptr, *nested = nullptr, *hosted = nullptr;
  TestContainer* container = nullptr;
  CWnd* panel = nullptr;
};

// Checks the arrangement itself, so that a failure here points at SetUp and not at the filters
// that the other tests examine.
TEST_F(FrameBars, TheFixtureIsWhatTheTestsAssume) {
  EXPECT_EQ(fixedTop->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(resizableLeft->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(minBottom->IsBarAtMinimumSize());
  EXPECT_FALSE(resizableLeft->IsBarAtMinimumSize());
  // A floating bar does sit in a dock bar, the one of its mini frame, but it does not count as
  // docked. Its dock site is the main frame, while its parent frame is the mini frame.
  EXPECT_TRUE(floating->IsFloating());
  EXPECT_FALSE(floating->IsDocked());
  EXPECT_EQ(floating->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_FLOAT));
  EXPECT_EQ(floating->GetDockSiteFrame(), frame);
  EXPECT_TRUE(floating->GetParentFrame()->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
  EXPECT_TRUE(::IsWindowVisible(floating->m_hWnd));
  EXPECT_FALSE(hiddenRight->IsVisible());
  // Neither bar sits in one of the frame's dock bars, and the frame is still found as their dock
  // site.
  EXPECT_EQ(nested->GetDockSiteFrame(), frame);
  EXPECT_EQ(hosted->GetDockSiteFrame(), frame);
  EXPECT_TRUE(resizableLeft->IsDockedVertically());
  EXPECT_TRUE(minBottom->IsDockedHorizontally());
  // The picture is kept for a human to look at; nothing is compared with it.
  gui::SaveCapture(gui::CaptureWindow(frame->m_hWnd), L"docking_frame_bars");
}

// The filter has four groups of bits: kind (0x7), place (0xF8), shown or hidden state (0x300) and
// window visibility (0xC00). A bar is listed when it matches a bit in each group, so bits within a
// group widen the result and an empty group leaves nothing. All groups together give 0xFFF, which
// is 4095.
TEST_F(FrameBars, FiltersByKindSideAndVisibility) {
  const DWORD kinds = 0x7, visibility = 0x300, windows = 0xC00, places = 0xF8;
  struct Case {
    const char* what;
    DWORD filter;
    Names expected;
  };
  // The names stand in construction order, whichever bits select them. For example 0x48 is top
  // (0x08) plus right (0x40) and yields the fixed bar, then the right one, which is found although
  // it is hidden because both visibility groups are full. The container appears in no list, only
  // the bar inside it.
  const Case cases[] = {
      {"every bar", 4095, {L"fixed", L"left", L"bottom", L"floating", L"right", L"nested"}},
      {"fixed mode", 0x1 | visibility | windows | places, {L"fixed"}},
      {"at minimum size", 0x2 | visibility | windows | places, {L"bottom"}},
      {"above minimum size", 0x4 | visibility | windows | places, {L"left", L"floating", L"right", L"nested"}},
      {"top", kinds | visibility | windows | 0x08, {L"fixed"}},
      {"bottom", kinds | visibility | windows | 0x10, {L"bottom"}},
      {"left", kinds | visibility | windows | 0x20, {L"left"}},
      {"right", kinds | visibility | windows | 0x40, {L"right"}},
      {"top and right", kinds | visibility | windows | 0x48, {L"fixed", L"right"}},
      // A bar outside the frame's dock bars counts as docked on no side of its own.
      {"all four sides", kinds | visibility | windows | 0x78, {L"fixed", L"left", L"bottom", L"right", L"nested"}},
      {"floating", kinds | visibility | windows | 0x80, {L"floating"}},
      {"shown", kinds | 0x100 | windows | places, {L"fixed", L"left", L"bottom", L"floating", L"nested"}},
      {"hidden", kinds | 0x200 | windows | places, {L"right"}},
      {"window shown", kinds | visibility | 0x400 | places, {L"fixed", L"left", L"bottom", L"floating", L"nested"}},
      {"window hidden", kinds | visibility | 0x800 | places, {L"right"}},
      {"no kind bit", visibility | windows | places, {}},
      {"no shown or hidden bit", kinds | windows | places, {}},
      {"no window visibility bit", kinds | visibility | places, {}},
      {"no place bit", kinds | visibility | windows, {}},
  };
  // EXPECT lets the remaining cases run after a failure, and the label tells which filter was
  // wrong.
  for (const Case& c : cases) EXPECT_EQ(Collect(c.filter), c.expected) << c.what;
}

// Exclusion works on the whole window subtree: leaving out a simple bar removes one name, leaving
// out the container removes the bar nested in it.
TEST_F(FrameBars, ExcludesABarWithItsDescendants) {
  EXPECT_EQ(Collect(4095, POINT{-1000, -1000}, resizableLeft),
            (Names{L"fixed", L"bottom", L"floating", L"right", L"nested"}));
  // The container is not listed in any case, so the effect of excluding it shows only in the
  // missing nested bar.
  EXPECT_EQ(Collect(4095, POINT{-1000, -1000}, container), (Names{L"fixed", L"left", L"bottom", L"floating", L"right"}));
  CExtControlBar::BarArray siblings;
  // With true the calling bar leaves itself out; with false it stays a candidate, as the next call
  // shows.
  fixedTop->CollectSiblingBars(true, siblings, 4095, POINT{-1000, -1000});
  EXPECT_EQ(NamesOf(siblings), (Names{L"left", L"bottom", L"floating", L"right", L"nested"}));
  // The array still holds the five bars of the call before. The single expected name shows that
  // the collection starts from an empty array.
  fixedTop->CollectSiblingBars(false, siblings, 0x1 | 0x300 | 0xC00 | 0xF8, POINT{-1000, -1000});
  EXPECT_EQ(NamesOf(siblings), Names{L"fixed"});
  // Another frame has none of them.
  CExtControlBar::BarArray none;
  // Without a frame there is nothing to collect, and the call must cope with the null pointer.
  CExtControlBar::CollectFrameBars(nullptr, nullptr, none, 4095, POINT{-1000, -1000});
  EXPECT_TRUE(none.IsEmpty());
}

// Each bit above 0xFFF adds a test of the point on top of the four groups: 0x8000 for the bar's
// window, 0x10000 for its client area, 0x20000 for its caption, 0x40000 and 0x80000000 for
// hit-test codes. The value any holds no such bit, so on its own it would ignore the point.
TEST_F(FrameBars, PointTests) {
  const DWORD any = 0x7 | 0x300 | 0xC00 | 0xF8;
  RECT left{};
  ::GetWindowRect(resizableLeft->m_hWnd, &left);
  const POINT leftCentre = CentreOf(resizableLeft->m_hWnd);
  RECT fixed{};
  ::GetWindowRect(fixedTop->m_hWnd, &fixed);
  // On the fixed bar's frame ring, outside its client area (resizable bars have no ring until
  // their splitters come).
  const POINT fixedCorner{fixed.left, fixed.top};
  // The point test stops at the first bar that holds the point.
  EXPECT_EQ(Collect(any | 0x8000, leftCentre), Names{L"left"});
  // The centre of the mini frame falls on the bar that fills it, so the floating bar is found
  // through its own window as well.
  EXPECT_EQ(Collect(any | 0x8000, CentreOf(floating->GetParentFrame()->m_hWnd)), Names{L"floating"});
  EXPECT_EQ(Collect(any | 0x8000, POINT{-1000, -1000}), Names{});

  // The centre is in the client area, so this test agrees with the window test; the corner of the
  // fixed bar below is where the two differ.
  EXPECT_EQ(Collect(any | 0x10000, leftCentre), Names{L"left"});
  EXPECT_EQ(Collect(any | 0x10000, fixedCorner), Names{});
  EXPECT_EQ(Collect(any | 0x10000, CentreOf(fixedTop->m_hWnd)), Names{L"fixed"});
  // Hit-test codes of the window under the point.
  EXPECT_EQ(Collect(any | 0x80000000, leftCentre), Names{L"left"});
  // The same point as above with the other code: the window answers a single code, so one of the
  // two bits finds the bar and the other finds nothing.
  EXPECT_EQ(Collect(any | 0x40000, leftCentre), Names{});
  EXPECT_EQ(Collect(any | 0x80000000, CentreOf(floating->GetParentFrame()->m_hWnd)), Names{L"floating"});
  // Two codes at once can never both match.
  EXPECT_EQ(Collect(any | 0x80000000 | 0x40000, leftCentre), Names{});

  // The caption test needs a caption, in window coordinates.
  const POINT inCaption{left.left + 5, left.top + 5};
  // No caption rectangle has been set yet, so even a point near the top edge of the bar matches
  // nothing.
  EXPECT_EQ(Collect(any | 0x20000, inCaption), Names{});
  // The rectangle spans the width of the bar and 14 pixels from its top. The point 5 pixels down
  // lies in it, the one 30 pixels down lies below it.
  resizableLeft->SetNcCaptionRect(CRect(0, 0, left.right - left.left, 14));
  EXPECT_EQ(Collect(any | 0x20000, inCaption), Names{L"left"});
  EXPECT_EQ(Collect(any | 0x20000, POINT{left.left + 5, left.top + 30}), Names{});
}

// The static tests take any window, or null, which answers false or null. Bars, mini frames and
// hosted bars are judged by the main frame they belong to.
TEST_F(FrameBars, FrameStateTests) {
  // The dock bar between the bar and the frame is itself a child window, so the search has to pass
  // over it.
  EXPECT_EQ(CExtControlBar::GetFirstNonChildAncestor(resizableLeft), frame);
  EXPECT_EQ(CExtControlBar::GetFirstNonChildAncestor(nullptr), nullptr);
  EXPECT_FALSE(CExtControlBar::IsFrameInContextHelpMode(resizableLeft));
  CFrameWnd* miniFrame = floating->GetParentFrame();
  // A floating frame's own help mode does not count; its dock site's does.
  miniFrame->m_bHelpMode = TRUE;
  EXPECT_FALSE(CExtControlBar::IsFrameInContextHelpMode(floating));
  // Set on the dock site, the flag is seen from the frame, a docked bar, a floating bar, its mini
  // frame and a bar hosted in a panel.
  frame->m_bHelpMode = TRUE;
  for (CWnd* w : {static_cast<CWnd*>(frame), static_cast<CWnd*>(resizableLeft), static_cast<CWnd*>(floating),
                  static_cast<CWnd*>(miniFrame), static_cast<CWnd*>(hosted)})
    EXPECT_TRUE(CExtControlBar::IsFrameInContextHelpMode(w));
  // Both flags are cleared again so that neither the checks below nor the teardown run with a
  // frame in help mode.
  frame->m_bHelpMode = FALSE;
  miniFrame->m_bHelpMode = FALSE;
  EXPECT_FALSE(CExtControlBar::IsFrameInContextHelpMode(nullptr));

  EXPECT_FALSE(CExtControlBar::IsFrameInPrintPreview(frame));
  EXPECT_FALSE(CExtControlBar::IsFrameInPrintPreview(nullptr));
  EXPECT_FALSE(resizableLeft->IsDockSiteInPrintPreview());
  EXPECT_FALSE(CExtControlBar::FrameHasInPlaceActiveItem(frame));
  EXPECT_FALSE(CExtControlBar::FrameHasInPlaceActiveItem(miniFrame));
  EXPECT_FALSE(CExtControlBar::FrameHasInPlaceActiveItem(nullptr));
  EXPECT_FALSE(floating->DockSiteHasInPlaceActiveItem());

  // The return value tells whether the map has an entry for the frame, and the flag carries what
  // the entry says. The two must not be confused: an entry of 0 is found but gives false.
  bool flag = true;
  EXPECT_FALSE(CExtControlBar::FindFrameInFlagMap(frame, &flag));
  EXPECT_FALSE(CExtControlBar::FindFrameInFlagMap(nullptr, &flag));
  // A frame without a window has no handle to look up, so it counts as not found.
  CFrameWnd windowless;
  EXPECT_FALSE(CExtControlBar::FindFrameInFlagMap(&windowless, &flag));
  // The map is keyed by window handle. The value 0 leaves the flag false and 0x100 turns it true.
  CExtControlBarProbe::FrameFlags().SetAt(frame->m_hWnd, 0);
  EXPECT_TRUE(CExtControlBar::FindFrameInFlagMap(frame, &flag));
  EXPECT_FALSE(flag);
  CExtControlBarProbe::FrameFlags().SetAt(frame->m_hWnd, 0x100);
  EXPECT_TRUE(CExtControlBar::FindFrameInFlagMap(frame, &flag));
  EXPECT_TRUE(flag);
  // The map does not belong to the fixture, and handles can be reused by Windows, so entries left
  // behind could answer for a frame of a later test.
  CExtControlBarProbe::FrameFlags().RemoveAll();
}

// Counts are compared with the size at the start, so the test does not depend on the list being
// empty. New bars are appended, and no window is needed for a bar to be listed.
TEST(ControlBarList, BarsAreListedFromConstructionToDestruction) {
  const INT_PTR before = CExtControlBar::g_arrAllControlBars.GetSize();
  auto* first = new CExtControlBar;
  auto* second = new CExtDynControlBar;
  ASSERT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before + 2);
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars[before], first);
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars[before + 1], second);
  delete first;
  ASSERT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before + 1);
  // Removing the first bar moves the second one down to its index; no gap or null entry stays in
  // the list.
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars[before], second);
  // Deleted through its animation-site part, the whole bar goes.
  CExtAnimationSite* site = second;
  // The pointer may be to a base part inside the object, so this relies on a virtual destructor.
  // The shrunken list proves that the bar's own destructor ran.
  delete site;
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before);
  // The class is made by name.
  CObject* made = RUNTIME_CLASS(CExtControlBar)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CControlBar)));
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before + 1);
  // Deleted through the CObject pointer, the bar leaves the list just the same.
  delete made;
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before);
}

// The answer tells whether the bar was added. Identity is the pointer, so two bars without windows
// are still different entries.
TEST(ControlBarList, AddUniqueBarAddsOnce) {
  CExtControlBar a, b;
  CExtControlBar::BarArray bars;
  EXPECT_TRUE(CExtControlBar::AddUniqueBar(bars, &a));
  EXPECT_FALSE(CExtControlBar::AddUniqueBar(bars, &a));
  EXPECT_TRUE(CExtControlBar::AddUniqueBar(bars, &b));
  EXPECT_EQ(bars.GetSize(), 2);
}

// ---- the bar layout ----

// A strip along the top edge that records the layout queries it is asked.
class Strip : public CWnd {
 public:
  Strip(int height, bool skipInQuery) : m_height(height), m_skip(skipInQuery) {}
  // Answers the two messages a layout sends and leaves the rest to CWnd. The query comes with its
  // data in wParam, the sizing request with its data in lParam.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtControlBar::g_nMsgQueryRepositionCalcEffect) {
      auto* data = reinterpret_cast<CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA*>(wParam);
      // Copied before the skip flag is set, so the record shows the query as it was asked and not
      // the strip's own answer.
      queries.push_back(*data);
      if (m_skip) data->m_nFlags |= CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA::SkipInQueryLayout;
      return 0;
    }
    // Takes m_height from the top of the free rectangle. With 0,0,400,300 free, a strip of 20 gets
    // 0 to 20 and leaves 0,20,400,300 to the next one.
    if (message == WM_SIZEPARENT) {
      auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
      ++sized;
      RECT mine = layout->rect;
      mine.bottom = mine.top + m_height;
      layout->rect.top += m_height;
      layout->sizeTotal.cy += m_height;
      // Stacked strips add up their heights, but the total width is that of the widest one.
      layout->sizeTotal.cx = std::max<LONG>(layout->sizeTotal.cx, mine.right - mine.left);
      // Without a deferred position handle the space is only accounted for and no window moves.
      if (layout->hDWP != nullptr) AfxRepositionWindow(layout, m_hWnd, &mine);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA> queries;
  // Counts the sizing requests, which shows whether a strip took part in a layout or was merely
  // queried.
  int sized = 0;

 private:
  int m_height;
  bool m_skip;
};

class Reposition : public testing::Test {
 protected:
  // The ids place the strips: 101 and 102 lie in the range 100 to 200 that Run lays out, 300 lies
  // outside it, and 0xE900 is the window that gets the remaining space. The popup has no border,
  // so its client area is the full 400x300.
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    const LPCTSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(a.CreateEx(0, cls, L"a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 101));
    ASSERT_TRUE(b.CreateEx(0, cls, L"b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 102));
    ASSERT_TRUE(outside.CreateEx(0, cls, L"c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 300));
    ASSERT_TRUE(leftOver.CreateEx(0, cls, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 0xE900));
  }
  // The child windows go with the parent, while the C++ objects are members of the fixture and
  // must not be deleted here.
  void TearDown() override { parent.DestroyWindow(); }

  // Given in client coordinates of the parent, so expected values do not depend on where the popup
  // stands on the screen.
  RECT LeftOverRect() {
    RECT r{};
    ::GetWindowRect(leftOver.m_hWnd, &r);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // What param means depends on the mode: a query writes its result there, reposExtra reads
  // margins from it, and reposDefault is run with null.
  void Run(UINT mode, LPRECT param, LPCRECT client = nullptr, bool stretch = true) {
    CExtControlBar::RepositionBarsEx(&parent, 100, 200, 0xE900, mode, param, client, stretch);
  }

  CWnd parent;
  // The strip b asks to be skipped; had it taken part in a query, the free area would start at 50
  // and not at 20.
  Strip a{20, false}, b{30, true}, outside{10, false}, leftOver{0, false};
};

bool SameRect(const RECT& x, const RECT& y) { return ::EqualRect(&x, &y) != FALSE; }

// A query layout reports the space that would be left and moves nothing. Only the strip a is
// sized, since b asks to be skipped and the third strip has an id outside the range.
TEST_F(Reposition, QueryLeavesOutWhatAsksToBeSkipped) {
  RECT param{};
  Run(CWnd::reposQuery, &param);
  EXPECT_TRUE(SameRect(param, RECT{0, 20, 400, 300}));
  EXPECT_EQ(a.sized, 1);
  EXPECT_EQ(b.sized, 0);
  EXPECT_EQ(outside.sized, 0);
  ASSERT_EQ(a.queries.size(), 1u);
  const auto& q = a.queries[0];
  // The mode sits in the low four bits of the flags, so these are masked out before the
  // comparison. The mask on m_nStretch likewise reads a single bit.
  EXPECT_EQ(q.m_nFlags & 0x0F, static_cast<int>(CWnd::reposQuery));
  EXPECT_EQ(q.m_pWndToReposChilds, &parent);
  EXPECT_EQ(q.m_nIDFirst, 100u);
  EXPECT_EQ(q.m_nIDLast, 200u);
  EXPECT_EQ(q.m_nIDLeftOver, 0xE900u);
  EXPECT_EQ(q.m_lpRectParam, &param);
  EXPECT_EQ(q.m_lpcRectClient, nullptr);
  EXPECT_EQ(q.m_nStretch & 1, 1);
  // Every permanent child is asked, also outside the id range; the left-over window is not.
  EXPECT_EQ(outside.queries.size(), 1u);
  EXPECT_TRUE(leftOver.queries.empty());
  // Still the size it was created with: the query left it in place.
  EXPECT_TRUE(SameRect(LeftOverRect(), RECT{0, 0, 10, 10}));

  // Without stretch the rectangle holds the total size of the strips, 400 wide and 20 high, in
  // place of the free area.
  Run(CWnd::reposQuery, &param, nullptr, false);
  EXPECT_TRUE(SameRect(param, RECT{0, 0, 400, 20}));
  EXPECT_EQ(a.queries.back().m_nStretch & 1, 0);
}

TEST_F(Reposition, LayoutsMoveTheLeftOverWindow) {
  // The skip bit counts only in query layouts.
  Run(CWnd::reposDefault, nullptr);
  EXPECT_EQ(b.sized, 1);
  // Both strips count now, so the left-over window starts at 20 + 30 = 50.
  EXPECT_TRUE(SameRect(LeftOverRect(), RECT{0, 50, 400, 300}));
  // The margins come off what the strips leave: 0 + 5, 50 + 6, 400 - 7 and 300 - 8 give 5, 56,
  // 393, 292.
  RECT margins{5, 6, 7, 8};
  Run(CWnd::reposExtra, &margins);
  EXPECT_TRUE(SameRect(LeftOverRect(), RECT{5, 56, 393, 292}));
  // A given client rectangle replaces the parent's own, so the right and bottom edges become 200
  // and 100 while the strips still take 50 at the top.
  const RECT client{0, 0, 200, 100};
  Run(CWnd::reposDefault, nullptr, &client);
  EXPECT_TRUE(SameRect(LeftOverRect(), RECT{0, 50, 200, 100}));
  EXPECT_EQ(a.queries.back().m_lpcRectClient, &client);
}

// ---- bars inside dialogs ----

class ChildBar : public TestBar {
 public:
  ChildBar(std::vector<std::wstring>* log, const wchar_t* name, bool takes) : m_log(log), m_name(name), m_takes(takes) {}
  // Logs before answering, so the log lists the bars that were asked, in order, including the one
  // that took the message.
  BOOL PreTranslateMessage(MSG*) override {
    m_log->push_back(m_name);
    return m_takes ? TRUE : FALSE;
  }
  // Keeps the arguments for the test. With reenter set it starts another update from inside the
  // running one, which must not come back here, or the recursion would not end.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disable) override {
    ++updates;
    lastTarget = target;
    lastDisable = disable != FALSE;
    if (reenter) nestedAnswer = RunCmdUIUpdateOnce(true);
  }
  int updates = 0;
  // Starts as a value that is neither null nor a real frame, so finding null later proves that an
  // update passed null.
  CFrameWnd* lastTarget = reinterpret_cast<CFrameWnd*>(1);
  bool lastDisable = false;
  bool reenter = false;
  bool nestedAnswer = false;

 private:
  std::vector<std::wstring>* m_log;
  std::wstring m_name;
  bool m_takes;
};

// Covers both walks over the bars of a host window: messages stop at the first bar that takes
// them, command updates go to each bar that still has a window.
TEST(ChildBars, MessagesAndCommandUpdatesReachHostedBars) {
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), L"dialog", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  std::vector<std::wstring> log;
  ChildBar first(&log, L"first", false), second(&log, L"second", true), third(&log, L"third", false);
  ASSERT_TRUE(first.Make(&dialog, L"first", 11));
  ASSERT_TRUE(second.Make(&dialog, L"second", 12));
  ASSERT_TRUE(third.Make(&dialog, L"third", 13));
  // A child without a CWnd object of its own stands among the bars, so the walks must cope with
  // children that are not bars.
  HWND plain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, dialog.m_hWnd, nullptr, nullptr, nullptr);

  MSG msg{};
  // The second bar takes the message, so the third is never asked and is missing from the log.
  EXPECT_TRUE(CExtControlBar::PreTranslateChildBars(&dialog, &msg));
  EXPECT_EQ(log, (std::vector<std::wstring>{L"first", L"second"}));
  log.clear();
  // With its window gone the second bar is no longer reached. Nobody takes the message now, so the
  // walk runs to the end and answers false.
  second.DestroyWindow();
  EXPECT_FALSE(CExtControlBar::PreTranslateChildBars(&dialog, &msg));
  EXPECT_EQ(log, (std::vector<std::wstring>{L"first", L"third"}));
  EXPECT_FALSE(CExtControlBar::PreTranslateChildBars(nullptr, &msg));

  first.reenter = true;
  CExtControlBar::UpdateChildBarsCmdUI(&dialog, true);
  // One update in spite of the nested call, which was turned away before it reached OnUpdateCmdUI.
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(third.updates, 1);
  EXPECT_EQ(second.updates, 0);
  // Hosted bars ask no frame; a nested update while one runs does nothing and says so.
  EXPECT_EQ(first.lastTarget, nullptr);
  EXPECT_TRUE(first.lastDisable);
  EXPECT_TRUE(first.nestedAnswer);
  CExtControlBar::UpdateChildBarsCmdUI(&dialog, false);
  EXPECT_EQ(first.updates, 2);
  EXPECT_FALSE(third.lastDisable);
  // A destroyed window updates no more; without a window there is nothing to update.
  EXPECT_TRUE(second.RunCmdUIUpdateOnce(false));
  EXPECT_EQ(second.updates, 0);
  // A bar that never had a window answers false, unlike the destroyed one above, which answers
  // true; neither of them updates.
  ChildBar never(&log, L"never", false);
  EXPECT_FALSE(never.RunCmdUIUpdateOnce(false));
  ::DestroyWindow(plain);
  dialog.DestroyWindow();
}

// ---- status texts of hot commands ----

constexpr UINT kCommand = 32900;
// Never added to the profile, so a lookup of its text finds nothing there.
constexpr UINT kUnknownCommand = 32901;

class StatusTexts : public testing::Test {
 protected:
  // The manager outlives a single test, so the command may be there from an earlier one; it is
  // created only when the lookup fails.
  void SetUp() override {
    CExtCmdManager* manager = g_CommandManagerHolder.operator->();
    ASSERT_TRUE(manager->EnsureProfile(L"StatusTextTest", nullptr, nullptr));
    CExtCmdItem* command = manager->FindCommand(L"StatusTextTest", kCommand);
    if (command == nullptr) command = manager->NewCommand(L"StatusTextTest", kCommand);
    ASSERT_NE(command, nullptr);
    command->m_strStatusTipText = L"Deals the flop";
  }
  // The binding goes by window handle, so it is undone while the window still exists. The frames
  // delete themselves once destroyed.
  void TearDown() override {
    for (CFrameWnd* f : frames) {
      g_CommandManagerHolder->UnbindWindow(f->m_hWnd, false);
      f->DestroyWindow();
    }
    gui::Pump(20);
  }
  // A frame bound to the profile, with a status bar of the given panes (none: no status bar).
  CFrameWnd* MakeFrame(std::vector<UINT> panes) {
    auto* f = new CFrameWnd;
    EXPECT_TRUE(f->Create(nullptr, L"Status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    frames.push_back(f);
    EXPECT_TRUE(g_CommandManagerHolder->BindWindow(L"StatusTextTest", f->m_hWnd));
    if (!panes.empty()) {
      // With m_bAutoDelete set the status bar deletes itself together with its window, so no
      // pointer to it is kept or deleted by the fixture.
      auto* bar = new CStatusBar;
      bar->m_bAutoDelete = TRUE;
      EXPECT_TRUE(bar->Create(f));
      bar->SetIndicators(panes.data(), static_cast<int>(panes.size()));
    }
    // A marker for the tests: it stays 1 while the frame is not asked, and it is what the frame
    // answers as the id shown before when it is.
    f->m_nIDLastMessage = 1;
    return f;
  }
  // Reads pane 0, which is the message pane only if ID_SEPARATOR came first. A frame without a
  // status bar gives an empty string.
  static CString MessagePane(CFrameWnd* f) {
    auto* bar = DYNAMIC_DOWNCAST(CStatusBar, f->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE));
    return bar != nullptr ? bar->GetPaneText(0) : CString();
  }
  std::vector<CFrameWnd*> frames;
};

// When the profile has the command and the frame has a message pane, the text is written straight
// into it and the call answers 0.
TEST_F(StatusTexts, CommandTextGoesIntoTheMessagePane) {
  CFrameWnd* f = MakeFrame({ID_SEPARATOR, ID_INDICATOR_CAPS});
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(f, kCommand), 0);
  EXPECT_EQ(MessagePane(f), CString(L"Deals the flop"));
  EXPECT_EQ(f->m_nIDLastMessage, 1u);  // the frame was not asked
  // A child window reaches its frame's status bar.
  auto* child = new CWnd;
  ASSERT_TRUE(child->CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD, CRect(0, 0, 5, 5), f, 77));
  // Emptied first, so that the text found afterwards can only come from the second call.
  DYNAMIC_DOWNCAST(CStatusBar, f->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE))->SetPaneText(0, L"");
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(child, kCommand), 0);
  EXPECT_EQ(MessagePane(f), CString(L"Deals the flop"));
  child->DestroyWindow();
  delete child;
}

// In each of these cases the frame itself is sent the id and records it in m_nIDLastMessage. The
// answer 1 is the marker that MakeFrame put there.
TEST_F(StatusTexts, OtherCasesAskTheFrame) {
  struct Case {
    const char* what;
    std::vector<UINT> panes;
    UINT command;
  };
  const Case cases[] = {
      {"idle message with a status bar", {ID_SEPARATOR}, AFX_IDS_IDLEMESSAGE},
      {"command outside the profile", {ID_SEPARATOR}, kUnknownCommand},
      {"no status bar", {}, kCommand},
  };
  for (const Case& c : cases) {
    CFrameWnd* f = MakeFrame(c.panes);
    // WM_SETMESSAGESTRING answers the id shown before.
    EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(f, c.command), 1) << c.what;
    EXPECT_EQ(f->m_nIDLastMessage, c.command) << c.what;
  }
  // The first frame belongs to the idle message case; its text comes from the string resource of
  // that id.
  EXPECT_EQ(MessagePane(frames[0]), CString(L"Ready"));
}

// A status bar deeper in the frame (inside one of its windows) is not the frame's: the frame is asked.
TEST_F(StatusTexts, OnlyAStatusBarThatIsTheFramesOwnChildTakesTheText) {
  CFrameWnd* f = MakeFrame({});
  CWnd holder;
  // A window between the frame and the status bar makes the bar a descendant of the frame but not
  // its child.
  ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), L"holder", WS_CHILD, CRect(0, 0, 50, 50), f, 78));
  auto* bar = new CStatusBar;
  bar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(bar->Create(&holder));
  // The bar does have a message pane, so its depth in the window tree is the only reason it gets
  // no text.
  const UINT panes[] = {ID_SEPARATOR};
  bar->SetIndicators(panes, 1);
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(f, kCommand), 1);
  EXPECT_EQ(f->m_nIDLastMessage, kCommand);
  EXPECT_EQ(bar->GetPaneText(0), CString());
  // Takes the status bar along, which then deletes itself; the holder is a local object, so its
  // window goes before it leaves scope.
  holder.DestroyWindow();
}

// A status bar without an ID_SEPARATOR pane gives -1. A null or windowless CWnd gives 0, the same
// answer as a text that was shown, so 0 alone does not prove that a pane changed.
TEST_F(StatusTexts, StatusBarWithoutAMessagePaneAndNoWindow) {
  CFrameWnd* f = MakeFrame({ID_INDICATOR_CAPS});
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(f, kCommand), -1);
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(nullptr, kCommand), 0);
  CWnd windowless;
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(&windowless, kCommand), 0);
}

TEST_F(StatusTexts, FloatingBarsShowTextsInTheirDockSite) {
  CFrameWnd* f = MakeFrame({ID_SEPARATOR});
  f->ShowWindow(SW_SHOWNA);
  f->EnableDocking(CBRS_ALIGN_ANY);
  f->m_pFloatingFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd);
  TestBar bar;
  ASSERT_TRUE(bar.Make(f, L"floating", 1200));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  f->FloatControlBar(&bar, CPoint(300, 300));
  CFrameWnd* miniFrame = bar.GetParentFrame();
  // Makes sure the bar really floats; otherwise the checks below would pass without crossing from
  // one frame to another.
  ASSERT_NE(miniFrame, f);
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(&bar, kCommand), 0);
  EXPECT_EQ(MessagePane(f), CString(L"Deals the flop"));
  // Sent from the mini frame, the request ends at the main frame. The answer is still 1 because
  // the command text before it went directly into the pane.
  EXPECT_EQ(CExtControlBar::ShowFrameStatusTextForCommand(miniFrame, AFX_IDS_IDLEMESSAGE), 1);
  EXPECT_EQ(f->m_nIDLastMessage, static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
  // The bar is a local object, so its window is destroyed before TearDown takes down the frame
  // that is its dock site.
  bar.DestroyWindow();
}

// ---- the resource scope ----

TEST(LocalResourceHelper, SwitchesToTheProgramModuleAndBack) {
  const HINSTANCE program = AfxGetInstanceHandle();
  const HINSTANCE saved = AfxGetResourceHandle();
  // Loaded as a data file, the library merely supplies a handle that differs from the program's,
  // which makes the switch visible.
  HINSTANCE other = ::LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(other, nullptr);
  AfxSetResourceHandle(other);
  {
    CExtLocalResourceHelper scope;
    EXPECT_EQ(AfxGetResourceHandle(), program);
  }
  EXPECT_EQ(AfxGetResourceHandle(), other);
  {
    CExtLocalResourceHelper scope;
    // The early call already brings back the former handle while the scope is still alive.
    scope.Restore();
    EXPECT_EQ(AfxGetResourceHandle(), other);
    // Restored once: the end of the scope puts nothing back.
    AfxSetResourceHandle(program);
  }
  // A second restore at the end of the scope would have brought back the other handle here.
  EXPECT_EQ(AfxGetResourceHandle(), program);
  // The handle from the start is set again before the library is freed, so later tests do not load
  // resources through a module that is gone.
  AfxSetResourceHandle(saved);
  ::FreeLibrary(other);
}

}  // namespace
