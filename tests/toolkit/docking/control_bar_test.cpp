// The control bar on a hidden frame: its list membership, docked state, sizes, captions, the
// window procedure's answers, painting and printing, help hit tests, the bars menu, and its
// timers under a real message loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bar_probes.h"
#include "canvas.h"
#include "gui_harness.h"
#include "ole_test_control.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using bartest::MenuFrame;
using bartest::ProbeBar;

// Canvases start filled with this colour, so a pixel that still has it was not painted; the checks
// depend on the theme's bar colour being a different one.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr wchar_t kProfile[] = L"ControlBarTest";
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER;

// Compares addresses and never looks into the bar, so it may be asked about a bar that has already
// been deleted.
bool InAllBars(CExtControlBar* bar) {
  for (INT_PTR i = 0; i < CExtControlBar::g_arrAllControlBars.GetSize(); ++i)
    if (CExtControlBar::g_arrAllControlBars[i] == bar) return true;
  return false;
}

// Asked of the paint manager at the moment of the check, so the expected colour follows whichever
// theme is installed and is not a fixed value.
COLORREF BarColour(CExtControlBar* bar) { return g_PaintManagerHolder->LookupColor(1000, bar, 0); }

// A hidden frame with dock bars, bound to a command profile.
class BarFrame : public testing::Test {
 protected:
  // The window must exist before the last step, because the profile is bound to its handle.
  void SetUp() override {
    frame = new MenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // Must follow EnableDocking: MFC sets m_pFloatingFrameClass to its own mini frame there and
    // would overwrite this choice, and floated bars would then land in the wrong frame class.
    frame->m_pFloatingFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd);
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
  }
  void TearDown() override {
    bartest::DestroyFrameAndBars(frame, bars);
  }

  // A failed ASSERT leaves only this helper, not the calling test, which then goes on without the
  // command.
  void AddCommand(UINT id, const wchar_t* text) {
    CExtCmdItem command(id);
    command.m_strMenuText = text;
    ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, command, true, nullptr));
  }

  // Creates a bar under the frame, or under the given parent, without docking it. The bar joins
  // the list before its window is created, so TearDown receives it even if Create fails. The check
  // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  ProbeBar* Make(bool fixed, const wchar_t* text, UINT id, DWORD style = kBarStyle, CWnd* parent = nullptr) {
    auto* bar = new ProbeBar(fixed);
    bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, parent != nullptr ? parent : frame, id, style));
    return bar;
  }

  // The order matters: MFC docks only a bar whose own EnableDocking has run, and the layout pass
  // at the end gives the bar its place and size before a test reads them.
  ProbeBar* Docked(bool fixed, const wchar_t* text, UINT id, UINT side) {
    ProbeBar* bar = Make(fixed, text, id);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, side);
    frame->RecalcLayout();
    return bar;
  }

  MenuFrame* frame = nullptr;
  // Heap bars in order of creation, handed to DestroyFrameAndBars at the end. A test that destroys
  // a bar's window leaves the object in here, and the menu tests rely on the first entry being the
  // first bar made.
  std::vector<ProbeBar*> bars;
};

// ---- lifetime, state and sizes (no window needed) ----

TEST(ControlBarCore, EntersAndLeavesTheListOfAllBarsWithoutAWindow) {
  // Other bars may already be listed, so the checks count from here and expect the new bars at the
  // end, in order of construction.
  const INT_PTR before = CExtControlBar::g_arrAllControlBars.GetSize();
  auto* first = new ProbeBar;
  auto* second = new ProbeBar(true);
  ASSERT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before + 2);
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars[before], first);
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars[before + 1], second);
  delete first;
  EXPECT_FALSE(InAllBars(first));
  EXPECT_TRUE(InAllBars(second));
  // Deleting through the animation-site part deletes the whole bar.
  delete static_cast<CExtAnimationSite*>(second);
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before);
}

TEST(ControlBarCore, WithoutADockSiteTheStyleTellsTheSide) {
  struct Case {
    DWORD style;
    bool top, bottom, left, right, horizontal, vertical;
  };
  // The border bits in two of the rows must not disturb the answer, which hangs on the alignment
  // bits alone. The last row has no alignment bit and so matches no side and no direction.
  const Case cases[] = {
      {CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, false, false, true, false, false, true},
      {CBRS_ALIGN_TOP, true, false, false, false, true, false},
      {CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, false, true, false, false, true, false},
      {CBRS_ALIGN_RIGHT, false, false, false, true, false, true},
      {0, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Never created and never docked, so m_dwStyle is the only thing the answers can come from.
    ProbeBar bar;
    bar.m_dwStyle = c.style;
    SCOPED_TRACE(c.style);
    EXPECT_EQ(bar.IsDockedAtTop(), c.top);
    EXPECT_EQ(bar.IsDockedAtBottom(), c.bottom);
    EXPECT_EQ(bar.IsDockedAtLeft(), c.left);
    EXPECT_EQ(bar.IsDockedAtRight(), c.right);
    EXPECT_EQ(bar.IsDockedHorizontally(), c.horizontal);
    EXPECT_EQ(bar.IsDockedVertically(), c.vertical);
    // Holds for the row with style 0 as well: without a dock site a bar counts as docked even when
    // no side can be named.
    EXPECT_TRUE(bar.IsDocked());
    EXPECT_FALSE(bar.IsFloating());
  }
}

// A theme that answers the four non-client metrics of a bar.
class NcMetricsTheme : public CExtPaintManager {
 public:
  int GetBarNcMetricA(CObject*, LPARAM) override { return answers[0]; }
  int GetBarNcMetricB(CObject*, LPARAM) override { return answers[1]; }
  int GetBarNcMetricC(CObject*, LPARAM) override { return answers[2]; }
  int GetBarNcMetricD(CObject*, LPARAM) override { return answers[3]; }
  // The order is splitter width, splitter height, caption width, caption height, as the first row
  // of the test's table shows: 7, 6, 25, 24 come back in just those fields.
  int answers[4] = {-1, -1, -1, -1};
};

TEST(ControlBarCore, NonClientMetricsComeFromTheThemeOrTheSystem) {
  // The test keeps writing through this pointer after handing the theme to the holder, so it must
  // not be replaced before the loop is done.
  auto* theme = new NcMetricsTheme;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(theme));
  // A negative answer: the system's frame, but never above 4; the small caption plus one.
  const int frameX = ::GetSystemMetrics(SM_CXFRAME) >= 5 ? 4 : ::GetSystemMetrics(SM_CXFRAME);
  // Capped like the width: a system frame of 8 counts as 4, one of 3 stays 3.
  const int frameY = ::GetSystemMetrics(SM_CYFRAME) >= 5 ? 4 : ::GetSystemMetrics(SM_CYFRAME);
  const int caption = ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
  // Put into both caption fields before the refresh; reading it back afterwards shows that the
  // refresh left them alone.
  constexpr int kKept = 99;
  // Each metric falls back on its own. In the last row the two splitter answers of -1 give the
  // system frame, while the theme's 25 and 24 are ignored because the bar is fixed.
  const struct {
    const char* name;
    int answers[4];
    DWORD style;
    bool fixed;
    int splitterWidth, splitterHeight, captionWidth, captionHeight;
  } cases[] = {
      {"theme answers", {7, 6, 25, 24}, CBRS_GRIPPER, false, 7, 6, 25, 24},
      {"zero is an answer", {0, 0, 0, 0}, CBRS_GRIPPER, false, 0, 0, 0, 0},
      {"system values", {-1, -1, -1, -1}, CBRS_GRIPPER, false, frameX, frameY, caption, caption},
      {"no gripper: captions kept", {7, 6, 25, 24}, 0, false, 7, 6, kKept, kKept},
      {"fixed: captions kept", {-1, -1, 25, 24}, CBRS_GRIPPER, true, frameX, frameY, kKept, kKept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Changes the answers of the installed theme in place, so the refresh below already sees this
    // row.
    std::copy(std::begin(c.answers), std::end(c.answers), theme->answers);
    ProbeBar bar(c.fixed);
    bar.m_dwStyle = c.style;
    bar.SetNcCaptionWidth(kKept);
    bar.SetNcCaptionHeight(kKept);
    bar.RefreshNcMetrics(nullptr);
    EXPECT_EQ(bar.GetNcSplitterWidth(), c.splitterWidth);
    EXPECT_EQ(bar.GetNcSplitterHeight(), c.splitterHeight);
    EXPECT_EQ(bar.GetNcCaptionWidth(), c.captionWidth);
    EXPECT_EQ(bar.GetNcCaptionHeight(), c.captionHeight);
  }
  // The loop holds only EXPECT checks, so this is reached after a failing row too and later tests
  // do not meet this theme.
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(nullptr));
}

TEST(ControlBarCore, LayoutSizeIsRaisedToTheMinimumAndKept) {
  struct Case {
    DWORD style;
    CSize docked, minimum, expected;
  };
  // Width and height are raised separately: 50x20 with a minimum of 80x60 gives 80x60, but 300x20
  // gives 300x60, since only the height falls short. A size above the minimum, such as 300x200,
  // stays.
  const Case cases[] = {
      {CBRS_ALIGN_TOP, CSize(50, 20), CSize(80, 60), CSize(80, 60)},
      {CBRS_ALIGN_LEFT, CSize(50, 20), CSize(80, 60), CSize(80, 60)},
      {CBRS_ALIGN_TOP, CSize(300, 20), CSize(80, 60), CSize(300, 60)},
      {CBRS_ALIGN_BOTTOM, CSize(300, 200), CSize(80, 60), CSize(300, 200)},
  };
  for (const Case& c : cases) {
    ProbeBar bar;
    bar.m_dwStyle = c.style;
    bar.minimum = c.minimum;
    // Selects which of the two stored sizes the test sets and reads, and is also the direction
    // passed to the bar; the two must agree or the wrong size would be checked.
    const bool horizontal = (c.style & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    (horizontal ? bar.DockedHorizontally() : bar.DockedVertically()) = c.docked;
    SIZE size{};
    bar.GetLayoutSize(size, horizontal, false);
    EXPECT_EQ(CSize(size), c.expected);
    // The raised size is written back into the stored one, so the later CalcFixedLayout gives the
    // same result instead of the smaller size set above.
    EXPECT_EQ(horizontal ? bar.DockedHorizontally() : bar.DockedVertically(), c.expected);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, horizontal), c.expected);
  }
}

// ---- creation and docked state on a frame ----

TEST_F(BarFrame, CaptionComesFromTheTextOrTheCommandCutAtTheLineFeed) {
  // The part after the line feed must not reach the caption.
  AddCommand(2001, L"&Tools\nThe tools");
  AddCommand(2002, L"&Left && right");
  struct Case {
    const wchar_t* text;
    UINT id;
    const wchar_t* caption;
  };
  // A given text wins over the command with the same id, as the third row shows. Ampersands are
  // dropped one by one, not read as an escaped pair: "&Left && right" loses all three and keeps
  // the two spaces around the pair.
  const Case cases[] = {
      {nullptr, 2001, L"Tools"},
      {nullptr, 2002, L"Left  right"},
      {L"Given\nrest", 2001, L"Given"},
      {nullptr, 2999, L""},  // no command and no string
      {nullptr, 0, L""},
  };
  for (const Case& c : cases) {
    ProbeBar* bar = Make(false, c.text, c.id);
    CString caption;
    bar->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), c.caption) << c.id;
  }
  ProbeBar* bar = bars.front();
  EXPECT_EQ(gui::ClassName(bar->m_hWnd), L"VuroRIZ-ControlBar");
  // The mask keeps the control bar bits and drops WS_CHILD and WS_VISIBLE, which are window styles
  // and do not belong in m_dwStyle.
  EXPECT_EQ(bar->m_dwStyle, kBarStyle & 0x40FFFF);
  EXPECT_EQ(bar->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING), 0u);
}

TEST_F(BarFrame, DockedAndFloatingBarsReportTheirDockBar) {
  ProbeBar* docked = Docked(false, L"left", 2101, AFX_IDW_DOCKBAR_LEFT);
  ProbeBar* floating = Docked(false, L"floating", 2102, AFX_IDW_DOCKBAR_TOP);
  frame->FloatControlBar(floating, CPoint(300, 300));
  EXPECT_EQ(docked->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(docked->IsDocked());
  EXPECT_TRUE(docked->IsDockedVertically());
  EXPECT_TRUE(docked->HasCaption(nullptr, nullptr));
  // The id MFC gives the dock bar inside a floating frame. The bar therefore still has a dock bar,
  // and it is this id that sets floating apart from docked.
  EXPECT_EQ(floating->GetDockBarCtrlId(), 0xE81Fu);
  EXPECT_FALSE(floating->IsDocked());
  EXPECT_TRUE(floating->IsFloating());
  EXPECT_FALSE(floating->HasCaption(nullptr, nullptr));
  // The dock site stays the main frame although the bar's parent frame is now the floating one.
  EXPECT_EQ(floating->GetDockSiteFrame(), frame);
}

// Another resizable bar in the same floating frame counts against being alone there only when
// it sits in one of the toolkit's dock bars.
TEST_F(BarFrame, OnlyABarInAToolkitDockBarSharesAFloatingFrame) {
  // Resizable, like the bar added beside it in the loop; the two rounds differ only in the class
  // of the dock bar that holds the second one.
  ProbeBar* floating = Docked(false, L"floating", 2103, AFX_IDW_DOCKBAR_TOP);
  frame->FloatControlBar(floating, CPoint(300, 300));
  CFrameWnd* mini = floating->GetParentFrame();
  ASSERT_NE(mini, nullptr);
  ASSERT_TRUE(floating->IsAloneInFloatingFrame());
  const struct {
    const char* name;
    bool toolkitDockBar;
    bool alone;
  } cases[] = {
      {"a plain dock bar", false, true},
      {"a toolkit dock bar", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDockBar* dock = c.toolkitDockBar ? new CExtDockBar(0) : new CDockBar;
    ASSERT_TRUE(dock->Create(mini, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE900));
    auto* other = new ProbeBar;
    ASSERT_TRUE(other->Create(L"other", dock, 2104, kBarStyle));
    // MFC gives a dock site only to a bar created directly under a frame. This one's parent is a
    // dock bar, so the site, the dock bar and the entry in the frame's list are set by hand, as
    // docking would have done.
    other->m_pDockSite = frame;
    other->m_pDockBar = dock;
    frame->m_listControlBars.AddTail(other);
    // Shows that the second bar really lives in the floating frame, so that an answer of alone in
    // the first round is not due to a wrong parent.
    EXPECT_EQ(other->GetParentFrame(), mini);
    EXPECT_EQ(floating->IsAloneInFloatingFrame(), c.alone);
    // Destroying the window makes MFC take the bar out of its dock site's list, so the next round
    // starts without it. It also has to go before the dock bar it lives in.
    other->DestroyWindow();
    delete other;
    dock->DestroyWindow();  // a dock bar deletes itself with its window
  }
  // With both guests gone the bar is alone again, so the answer is worked out from the current
  // bars and not remembered.
  EXPECT_TRUE(floating->IsAloneInFloatingFrame());
}

// A bar that is neither hosted nor given a dock site has no window to activate, even inside a
// frame; a docked one gives the focus to its dock site.
TEST_F(BarFrame, ActivatingABarFocusesItsDockSiteOnly) {
  ProbeBar* docked = Docked(false, L"docked", 2105, AFX_IDW_DOCKBAR_TOP);
  CDockBar* dock = new CDockBar;
  ASSERT_TRUE(dock->Create(frame, WS_CHILD | CBRS_ALIGN_TOP, 0xE901));
  // Its parent is a dock bar made by hand, not one the frame docked it into, which leaves it
  // inside the frame but without a dock site.
  ProbeBar* inner = Make(false, L"inner", 2106, kBarStyle, dock);
  ASSERT_EQ(inner->m_pDockSite, nullptr);
  ::SetFocus(nullptr);
  // The focus was cleared just before, so if the frame had it afterwards, this call would have put
  // it there.
  inner->ActivateBarFrame();
  EXPECT_NE(::GetFocus(), frame->m_hWnd);
  docked->ActivateBarFrame();
  EXPECT_EQ(::GetFocus(), frame->m_hWnd);
}

// A caption-button tip stands above a fixed bar at the bottom (docked there or aligned there by
// its style) and below any other bar.
TEST_F(BarFrame, BarTipsStandAboveAFixedBarAtTheBottom) {
  // Shape 6 is the tip above the bar, 4 the tip below. Being fixed and being at the bottom are
  // both needed: the resizable bar at the bottom still gets 4.
  const struct {
    const char* name;
    bool fixed;
    UINT dockedAt;  // 0: not docked
    DWORD style;
    int shape;
  } cases[] = {
      {"fixed, docked at the bottom", true, AFX_IDW_DOCKBAR_BOTTOM, kBarStyle, 6},
      {"fixed, docked at the top", true, AFX_IDW_DOCKBAR_TOP, kBarStyle, 4},
      {"fixed, docked on the left", true, AFX_IDW_DOCKBAR_LEFT, kBarStyle, 4},
      {"resizable, docked at the bottom", false, AFX_IDW_DOCKBAR_BOTTOM, kBarStyle, 4},
      {"fixed, aligned at the bottom", true, 0, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 6},
      {"fixed, aligned at the top", true, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, 4},
  };
  UINT id = 2150;
  for (const auto& c : cases) {
    // The rows with no dock side are only created, not docked, so that their style decides. Each
    // bar gets its own id because the earlier ones stay on the frame.
    ProbeBar* bar = c.dockedAt != 0 ? Docked(c.fixed, L"bar", id++, c.dockedAt) : Make(c.fixed, L"bar", id++, c.style);
    CExtPopupMenuTipWnd tip;
    // Neither of the expected shapes, so a 4 or a 6 read below must have been set by ShowBarTip.
    tip.SetShape(1);
    const RECT target{100, 100, 120, 120};
    bar->ShowBarTip(&tip, target, L"Close", 0, 0);
    EXPECT_EQ(tip.GetShape(), c.shape) << c.name;
    EXPECT_EQ(tip.GetText(), CString(L"Close")) << c.name;
    tip.Hide();
    // The tip is a local object, so its window, if one was made, is destroyed before the object
    // goes out of scope.
    if (tip.GetSafeHwnd() != nullptr) tip.DestroyWindow();
  }
}

// A bar whose splitter tracking the test sets, to read the cursor each kind of tracking shows.
class CursorBar : public ProbeBar {
 public:
  // Replaces the low four bits and keeps the upper four: flags 0x35 with bits 0x02 become 0x32.
  // Passing 0 ends the tracking without touching the other flags.
  void Track(BYTE bits) { m_nTrackingFlags = static_cast<BYTE>((m_nTrackingFlags & ~0x0F) | bits); }
};

TEST_F(BarFrame, SplitterTrackingShowsTheCursorAcrossTheMovingEdge) {
  const HCURSOR ns = ::LoadCursorW(nullptr, IDC_SIZENS), we = ::LoadCursorW(nullptr, IDC_SIZEWE);
  // Row resizing moves the edge between the row and the rest of the frame, in-row resizing the
  // edge between neighbours in the row. On the left, where a row runs from top to bottom, the
  // first is therefore a horizontal move and the second a vertical one; at the top it is the other
  // way round.
  const struct {
    const char* name;
    UINT side;
    BYTE tracking;
    HCURSOR cursor;
  } cases[] = {
      {"docked left, in row", AFX_IDW_DOCKBAR_LEFT, CExtControlBar::TrackInRowResizing, ns},
      {"docked left, row", AFX_IDW_DOCKBAR_LEFT, CExtControlBar::TrackRowResizing, we},
      {"docked right, row", AFX_IDW_DOCKBAR_RIGHT, CExtControlBar::TrackRowResizing, we},
      {"docked top, in row", AFX_IDW_DOCKBAR_TOP, CExtControlBar::TrackInRowResizing, we},
      {"docked top, row", AFX_IDW_DOCKBAR_TOP, CExtControlBar::TrackRowResizing, ns},
      {"docked bottom, in row", AFX_IDW_DOCKBAR_BOTTOM, CExtControlBar::TrackInRowResizing, we},
  };
  UINT id = 2170;
  for (const auto& c : cases) {
    auto* bar = new CursorBar;
    bars.push_back(bar);
    ASSERT_TRUE(bar->Create(L"bar", frame, id++, kBarStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, c.side);
    frame->RecalcLayout();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // The arrow was set just before, so a cursor left over from the previous row cannot pass for
    // the right answer.
    bar->Track(c.tracking);
    bar->SetBarCursor(POINT{1, 1});
    EXPECT_EQ(::GetCursor(), c.cursor) << c.name;
    // The bar stays on the frame while the remaining rows run, so its tracking is ended before the
    // next one starts.
    bar->Track(0);
  }
}

// Away from the caption an idle bar shows its window class's cursor, and a class without one
// leaves no pointer, as any window of such a class would.
TEST_F(BarFrame, AwayFromTheCaptionTheClassCursorShowsEvenWhenThereIsNone) {
  auto* bar = new CursorBar;
  bars.push_back(bar);
  ASSERT_TRUE(bar->Create(L"bar", frame, 2190, kBarStyle));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  // Outside the bar, and so certainly not over its caption.
  const POINT away{-50, -50};
  ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
  // The pointer was just set to the four-way one, which neither part of the test expects, so the
  // arrow must come from this call.
  bar->SetBarCursor(away);
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
  // The class is shared by every bar: its cursor goes back before any check can stop the test.
  const ULONG_PTR classCursor = ::SetClassLongPtrW(bar->m_hWnd, GCLP_HCURSOR, 0);
  bar->SetBarCursor(away);
  // Read while the class still has no cursor; the check has to wait until the class is restored.
  const HCURSOR shown = ::GetCursor();
  ::SetClassLongPtrW(bar->m_hWnd, GCLP_HCURSOR, static_cast<LONG_PTR>(classCursor));
  // A bar that merely left the pointer alone would still show the arrow from the call before.
  EXPECT_EQ(shown, nullptr);
}

TEST(ControlBarCreate, TheFirstResizableBarOfAFrameInstallsItsDockBars) {
  struct Case {
    const char* name;
    bool fixed, hosted, inMiniFrame, installs;
  };
  const Case cases[] = {
      {"resizable", false, false, false, true},
      {"fixed", true, false, false, false},
      {"hosted", false, true, false, false},
      {"in a floating frame", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain frame on which EnableDocking is never called, so a dock bar found later was put
    // there by the creation of the bar.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CWnd* parent = frame;
    CWnd panel;
    auto* mini = c.inMiniFrame ? new CMiniFrameWnd : nullptr;
    if (c.hosted) {
      ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_CHILD, CRect(0, 0, 50, 50), frame, 10));
      parent = &panel;
    } else if (mini != nullptr) {
      // Owned by the main frame, which lets the bar inside find its way from the floating frame to
      // the frame that should get the dock bars.
      ASSERT_TRUE(mini->CreateEx(0, nullptr, L"mini", WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 100), frame));
      parent = mini;
    }
    ProbeBar bar(c.fixed);
    ASSERT_TRUE(bar.Create(L"bar", parent, 11, WS_CHILD | CBRS_TOP));
    // The bar style given to Create stays, also for a bar hosted in a plain window.
    EXPECT_EQ(bar.GetBarStyle() & CBRS_TOP, static_cast<DWORD>(CBRS_TOP));
    // The top dock bar stands for the whole set; GetControlBar gives null when the frame has no
    // bar with that id.
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_TOP) != nullptr, c.installs);
    if (mini != nullptr) {
      // The dock bars belong to the main frame, even when the bar that caused them was created
      // inside the floating one.
      EXPECT_EQ(mini->GetControlBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    }
    // Windows go from the inside out. The bar and the panel are local objects that must lose their
    // windows before leaving scope, while the two frames are on the heap and delete themselves
    // with theirs, which is why neither is deleted here.
    bar.DestroyWindow();
    if (mini != nullptr) mini->DestroyWindow();
    if (c.hosted) panel.DestroyWindow();
    frame->DestroyWindow();
  }
}

TEST_F(BarFrame, FrameLayoutsAreAskedAtIdleTimeOnlyWhenTheFrameCanTakeThem) {
  struct Case {
    const char* name;
    std::function<void(ProbeBar*)> arrange;
    UINT flags;
  };
  CWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_CHILD, CRect(0, 0, 50, 50), frame, 10));
  // 0x0C is MFC's idleNotify (4) plus idleLayout (8). Each row but the first changes one
  // condition, and the request must then leave the flags at 0.
  const Case cases[] = {
      {"docked", [](ProbeBar*) {}, 0x0C},
      {"not answering the frame's layout",
       [](ProbeBar* bar) { bar->BarFlags() &= static_cast<BYTE>(~CExtControlBar::BarAnswersSizeParent); }, 0},
      {"frame in a modal state", [this](ProbeBar*) { frame->m_cModalStack = 1; }, 0},
      {"frame minimised", [this](ProbeBar*) { frame->ShowWindow(SW_SHOWMINNOACTIVE); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeBar* bar = Docked(false, L"bar", 2451, AFX_IDW_DOCKBAR_TOP);
    c.arrange(bar);
    // Docking the bar and minimising the frame can set idle flags themselves, so they are cleared
    // right before the call under test.
    frame->m_nIdleFlags = 0;
    bar->RequestFrameRecalcLayout();
    EXPECT_EQ(frame->m_nIdleFlags, c.flags);
    // Undoes what a row did to the frame, so that the next one starts from a hidden, non-modal
    // frame. The changed bar flags need no undoing, since each row makes a new bar.
    frame->m_cModalStack = 0;
    frame->ShowWindow(SW_HIDE);
  }
  // A bar in a plain window takes no part in the frame's layout, so nothing is asked of the frame
  // even though all its other conditions are met.
  ProbeBar* hosted = Make(false, L"hosted", 2452, kBarStyle, &panel);
  frame->m_nIdleFlags = 0;
  hosted->RequestFrameRecalcLayout();
  EXPECT_EQ(frame->m_nIdleFlags, 0u);
  // The panel is a local window, so the bar inside loses its window first; the object itself stays
  // in the list for TearDown.
  hosted->DestroyWindow();
  panel.DestroyWindow();
}

TEST_F(BarFrame, TrackingKindsAreToldToEveryBarOfTheFrame) {
  ProbeBar* first = Docked(false, L"first", 2461, AFX_IDW_DOCKBAR_TOP);
  ProbeBar* second = Docked(true, L"second", 2462, AFX_IDW_DOCKBAR_LEFT);
  // The two flags after the kind mark a start and an end. The test sends start row resize, start
  // drag, end drag, end row resize; only the first and the last of these change the recorded kind.
  first->NotifyTrackingState(CExtControlBar::TrackingRowResize, true, false);
  // The second bar is fixed and docked on another side, yet it learns the kind without having been
  // notified itself.
  EXPECT_EQ(second->GetFrameTrackingKind(), CExtControlBar::TrackingRowResize);
  EXPECT_EQ(first->GetFrameTrackingKind(), CExtControlBar::TrackingRowResize);
  // Another start does not replace the kind; a size change meanwhile is never recorded.
  second->NotifyTrackingState(CExtControlBar::TrackingDrag, true, false);
  second->SetWindowPos(nullptr, 0, 0, 77, 33, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(second->GetFrameTrackingKind(), CExtControlBar::TrackingRowResize);
  // Only the end of the recorded kind clears it.
  first->NotifyTrackingState(CExtControlBar::TrackingDrag, false, true);
  EXPECT_EQ(second->GetFrameTrackingKind(), CExtControlBar::TrackingRowResize);
  first->NotifyTrackingState(CExtControlBar::TrackingRowResize, false, true);
  EXPECT_EQ(second->GetFrameTrackingKind(), CExtControlBar::TrackingNone);
  EXPECT_EQ(first->GetFrameTrackingKind(), CExtControlBar::TrackingNone);
}

TEST_F(BarFrame, VisibilityTogglesThroughTheFrame) {
  frame->ShowWindow(SW_SHOWNA);  // MakeBarVisible answers whether the bar shows on the screen
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed" : "resizable");
    ProbeBar* bar = Docked(fixed, L"bar", fixed ? 2472 : 2471, AFX_IDW_DOCKBAR_TOP);
    // A docked bar starts out visible, so the first toggle hides it and the second shows it.
    bar->ToggleBarVisibility(true);
    EXPECT_FALSE(bar->IsVisible());
    // Cleared after the hide, so that the flags read below come from showing the bar alone.
    frame->m_nIdleFlags = 0;
    bar->ToggleBarVisibility(true);
    EXPECT_TRUE(bar->IsVisible());
    // A resizable bar shown keeps its length in the next distribution and asks for a layout.
    EXPECT_EQ(bar->IsSizeLocked(), !fixed);
    EXPECT_EQ(frame->m_nIdleFlags & 0x0Cu, fixed ? 0u : 0x0Cu);
    // Hides the bar through MFC and not through the toggle, so that MakeBarVisible starts from a
    // hidden bar.
    frame->ShowControlBar(bar, FALSE, FALSE);
    EXPECT_TRUE(bar->MakeBarVisible());
    EXPECT_TRUE(bar->IsVisible());
  }
}

// A bar without a dock site (hosted in a plain window, or in a dock bar no frame installed)
// shows and hides through the frame it lives in.
TEST_F(BarFrame, BarsWithoutADockSiteToggleThroughTheirFrame) {
  frame->ShowWindow(SW_SHOWNA);
  CWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                             frame, 10));
  CDockBar* dock = new CDockBar;
  ASSERT_TRUE(dock->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE902));
  // In both rows the parent is not a frame, so MFC leaves the dock site empty; the assertion in
  // the loop keeps that precondition in view.
  const struct {
    const char* name;
    CWnd* parent;
    UINT id;
  } cases[] = {{"hosted", &panel, 2473}, {"in a dock bar of no frame", dock, 2474}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeBar* bar = Make(false, L"bar", c.id, kBarStyle, c.parent);
    ASSERT_EQ(bar->m_pDockSite, nullptr);
    bar->ToggleBarVisibility(true);
    // Reads the window's own style bit, which does not depend on whether its parents are visible.
    EXPECT_FALSE(bar->GetStyle() & WS_VISIBLE);
    bar->ToggleBarVisibility(true);
    EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
    // The bar's window must go before the panel or the dock bar that holds it; the object is left
    // for TearDown.
    bar->DestroyWindow();
  }
  dock->DestroyWindow();  // a dock bar deletes itself with its window
  panel.DestroyWindow();
}

TEST_F(BarFrame, DockMarkerStyleComesFromThePaintManagerUnlessOverridden) {
  ProbeBar* bar = Docked(false, L"bar", 2481, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(bar->GetDockMarkerStyle(), g_PaintManagerHolder->GetDockMarkerStyleCode());
  // A local object, so it stays in place for the rest of the test; the value 2 read next must come
  // from it and not from the paint manager.
  bartest::MarkerStyleOverride markers(2);
  EXPECT_EQ(bar->GetDockMarkerStyle(), 2);
  EXPECT_TRUE(bar->IsImmediateDockingMode());
  EXPECT_FALSE(bar->IsLiveRowResizing());
}

// ---- the window procedure ----

TEST_F(BarFrame, CloseIsRefusedAndStopsCommandUpdates) {
  ProbeBar* bar = Docked(false, L"bar", 2201, AFX_IDW_DOCKBAR_TOP);
  EXPECT_TRUE(bar->RunCmdUIUpdateOnce(false));
  // The count so far is the base line. It has to be above zero, otherwise an unchanged count after
  // the close would prove nothing.
  const int updates = bar->cmdUIUpdates;
  EXPECT_GT(updates, 0);
  EXPECT_EQ(bar->SendMessage(WM_CLOSE), 0);
  EXPECT_TRUE(::IsWindow(bar->m_hWnd));
  // The call still reports success after the close, so the return value does not tell whether an
  // update took place; only the counter does.
  EXPECT_TRUE(bar->RunCmdUIUpdateOnce(false));
  EXPECT_EQ(bar->cmdUIUpdates, updates);
}

TEST_F(BarFrame, EraseBackgroundDrawsNothing) {
  ProbeBar* bar = Docked(false, L"bar", 2301, AFX_IDW_DOCKBAR_TOP);
  ctltest::Canvas canvas(40, 40, kMagenta);
  // The answer 1 tells Windows that the background is done, so it fills nothing either, and the
  // pixels stay as they were until the bar paints.
  EXPECT_EQ(bar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()->m_hDC)), 1);
  for (POINT p : {POINT{0, 0}, POINT{20, 20}, POINT{39, 39}}) EXPECT_EQ(canvas.At(p.x, p.y), kMagenta);
}

TEST_F(BarFrame, ClientPaintingIsSkippedOnlyWhenTheFirstChildCoversTheClientArea) {
  struct Case {
    const char* name;
    bool fixed, childVisible, childCovers, painted;
  };
  // Painting is skipped only when three things meet: a resizable bar, a visible child, and a child
  // as large as the client area. Each later row breaks one of them.
  const Case cases[] = {
      {"covered", false, true, true, false},
      {"partly covered", false, true, false, true},
      {"hidden child", false, false, true, true},
      {"fixed bar", true, true, true, true},
  };
  frame->ShowWindow(SW_SHOWNA);  // a child counts as visible only on a shown frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeBar* bar = Make(c.fixed, L"bar", 2400);
    // Sized by hand since the bar is not docked. The client area is read afterwards and the child
    // is given just that rectangle.
    bar->MoveWindow(0, 0, 120, 90);
    CRect client;
    bar->GetClientRect(&client);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD | (c.childVisible ? WS_VISIBLE : 0),
                               client, bar, 1));
    // The child keeps the left half, so the probe near the bottom right corner lies beside it.
    if (!c.childCovers) child.MoveWindow(0, 0, client.Width() / 2, client.Height());
    ctltest::Canvas canvas(client.Width(), client.Height(), kMagenta);
    bar->Paint(canvas.dc());
    EXPECT_EQ(bar->backgroundPaints, c.painted ? 1 : 0);
    // A visible child is kept out of the painting.
    const POINT probe{client.Width() - 2, client.Height() - 2};
    // Separates two reasons for an untouched pixel. The fixed bar does paint its background, but
    // the probe stays magenta because the visible child lying over it is left out.
    const bool underChild = c.childVisible && c.childCovers;
    const COLORREF expected = c.painted && !underChild ? BarColour(bar) : kMagenta;
    EXPECT_EQ(canvas.At(probe.x, probe.y), expected) << ctltest::ColorText(canvas.At(probe.x, probe.y));
    // The child is a local object, so its window is destroyed before the row ends.
    child.DestroyWindow();
  }
}

TEST_F(BarFrame, PrintDrawsTheFrameRingAndTheClientAtItsOffset) {
  ProbeBar* bar = Docked(true, L"Standard", 2501, AFX_IDW_DOCKBAR_TOP);
  CRect window;
  bar->GetWindowRect(&window);
  CRect client;
  bar->GetClientRect(&client);
  bar->ClientToScreen(&client);
  // Brings the client rectangle into coordinates of the window's top left corner. This must come
  // before the window rectangle is moved to the origin, or the offset is lost: a window at (10,
  // 50) with its client area at (10, 58) gives a client top of 8.
  client.OffsetRect(-window.left, -window.top);
  window.OffsetRect(-window.left, -window.top);
  ASSERT_GT(client.top, 0);  // a gripper strip above the client area
  ASSERT_FALSE(client.IsRectEmpty());

  ctltest::Canvas whole(window.Width(), window.Height(), kMagenta);
  EXPECT_EQ(bar->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(whole.dc()->m_hDC), PRF_NONCLIENT | PRF_CLIENT), 1);
  whole.Save(L"docking_control_bar_print");
  int untouched = 0;
  for (int y = 0; y < window.Height(); ++y)
    for (int x = 0; x < window.Width(); ++x) untouched += whole.At(x, y) == kMagenta;
  // No pixel may keep the start colour, neither in the frame ring nor in the client area nor along
  // the seam between them.
  EXPECT_EQ(untouched, 0);
  EXPECT_EQ(whole.At(client.CenterPoint().x, client.CenterPoint().y), BarColour(bar));

  // The client area alone lands at the DC's origin.
  ctltest::Canvas clientOnly(window.Width(), window.Height(), kMagenta);
  bar->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(clientOnly.dc()->m_hDC), PRF_CLIENT);
  EXPECT_EQ(clientOnly.At(0, 0), BarColour(bar));
  EXPECT_EQ(clientOnly.At(client.Width() - 1, client.Height() - 1), BarColour(bar));
  // The client area is smaller than the window by at least the gripper strip, so painted from the
  // origin it cannot reach the window's last pixel.
  EXPECT_EQ(clientOnly.At(window.Width() - 1, window.Height() - 1), kMagenta);
}

TEST_F(BarFrame, PrintAndPaintWithoutADcDrawNothing) {
  ProbeBar* bar = Docked(false, L"bar", 2502, AFX_IDW_DOCKBAR_TOP);
  // Docking may already have painted the bar, so only a change from here on counts.
  const int paintsBefore = bar->backgroundPaints;
  for (UINT message : {WM_PRINT, WM_PRINTCLIENT}) {
    // With no DC in wParam the message still counts as answered, although nothing is painted.
    EXPECT_EQ(bar->SendMessage(message, 0, PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN), 1) << message;
  }
  bar->Paint(nullptr);
  EXPECT_EQ(bar->backgroundPaints, paintsBefore);
  EXPECT_TRUE(::IsWindow(bar->m_hWnd));
}

// ---- messages ----

TEST_F(BarFrame, HelpHitTestMapsTheBarsAnswer) {
  ProbeBar* bar = Docked(false, L"bar", 2601, AFX_IDW_DOCKBAR_TOP);
  struct Case {
    LRESULT answer, expected;
  };
  // The bar's answer is translated, not passed on: -3 means handled with no help (0), -2 becomes
  // -1, and a command id is added to the help base for commands, so 5 gives 0x10000 + 5. With -1
  // the bar has no answer and the framework is asked.
  const Case cases[] = {
      {-3, 0},
      {-2, -1},
      {5, 0x10005},
      {-1, HID_BASE_CONTROL + 2601},  // the framework's help hit test of a bar without tools
  };
  for (const Case& c : cases) {
    bar->helpAnswer = c.answer;
    EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), c.expected) << c.answer;
  }
}

TEST_F(BarFrame, IdleUpdateAppliesDelayedShowsAndLeavesHiddenBarsAlone) {
  ProbeBar* bar = Docked(false, L"bar", 2851, AFX_IDW_DOCKBAR_TOP);
  // Only marks the bar for hiding; the style changes when the idle message arrives.
  bar->DelayShow(FALSE);
  int updates = bar->cmdUIUpdates;
  bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(bar->GetStyle() & WS_VISIBLE, 0u);
  // Both marks are used up, so the next idle pass does not apply the hide a second time.
  EXPECT_EQ(bar->m_nStateFlags & (CControlBar::delayHide | CControlBar::delayShow), 0u);
  EXPECT_EQ(bar->cmdUIUpdates, updates) << "a hidden bar was updated";

  bar->DelayShow(TRUE);
  bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_NE(bar->GetStyle() & WS_VISIBLE, 0u);
  // Showing comes before the update within the same message, so the bar is already updated in the
  // pass that shows it.
  EXPECT_EQ(bar->cmdUIUpdates, updates + 1);
}

// Windows shown on this thread (WM_SHOWWINDOW with TRUE).
std::vector<HWND> g_shownWindows;
// Runs for messages sent to windows of this thread, before the window gets them. The message is
// read only when the code is HC_ACTION, and each call is passed on so that other hooks still work.
// The list is global because a hook procedure receives no pointer of its own.
LRESULT CALLBACK RecordShownWindows(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_SHOWWINDOW && message->wParam)
    g_shownWindows.push_back(message->hwnd);
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(BarFrame, HidingAHiddenFloatingBarLeavesItsFloatingFrameHidden) {
  struct Case {
    const char* name;
    std::function<void(ProbeBar*)> hide;
  };
  const Case cases[] = {
      {"delayed hide on the bar", [](ProbeBar* bar) { bar->DelayShow(FALSE); }},
      {"delayed hide through the frame", [](ProbeBar* bar) { bar->ShowBarOnFrame(false, true); }},
      {"immediate hide through the frame", [](ProbeBar* bar) { bar->ShowBarOnFrame(false, false); }},
  };
  UINT id = 2861;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeBar* bar = Docked(false, L"floating", id++, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(bar, CPoint(300, 300));
    CFrameWnd* mini = bar->GetParentFrame();
    ASSERT_TRUE(mini != nullptr && mini->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
    // The bar and its floating frame are hidden before the recording starts, so each row hides
    // something already hidden.
    frame->ShowControlBar(bar, FALSE, FALSE);
    ASSERT_FALSE(bar->IsVisible());
    ASSERT_FALSE(mini->IsWindowVisible());

    g_shownWindows.clear();
    // Set only around the hide and the idle pass, so the showing that belongs to floating the bar
    // is not recorded.
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordShownWindows, nullptr, ::GetCurrentThreadId());
    c.hide(bar);
    // An idle pass: the frame and every floating frame that shows apply their delayed layouts.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The call above reaches only the frame itself, so the windows below it are sent the message
    // separately.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    ::UnhookWindowsHookEx(hook);
    EXPECT_FALSE(mini->IsWindowVisible());
    // A frame that showed for a moment and was hidden again would pass the visibility check above;
    // the recorded messages give it away.
    EXPECT_EQ(std::count(g_shownWindows.begin(), g_shownWindows.end(), mini->m_hWnd), 0) << "the frame showed";
    EXPECT_FALSE(bar->IsVisible());
  }
}

// A key while the focus is in an OLE control inside the bar goes to the control's host and then
// to the control's accelerators; one the control translates ends there. A bar not marked as a
// control container does not ask.
TEST_F(BarFrame, KeysForAHostedOleControlGoToItsAccelerators) {
  // Shown and activated, unlike in the other tests, because the host window has to hold the real
  // focus.
  frame->ShowWindow(SW_SHOW);
  ProbeBar* bar = Docked(false, L"Hosting", 4301, AFX_IDW_DOCKBAR_LEFT);
  oletest::HostWnd host;
  ASSERT_TRUE(host.Make(*bar, RECT{4, 4, 60, 30}, 10));
  host.SetFocus();
  ASSERT_EQ(::GetFocus(), host.m_hWnd);
  // Built by hand and given straight to PreTranslateMessage, so no key is posted and no message
  // loop is needed.
  MSG key{host.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  bar->PreTranslateMessage(&key);
  EXPECT_TRUE(host.control.accelerators.empty()) << "not a control container";

  bar->m_nFlags |= CWnd::WF_OLECTLCONTAINER;
  host.control.translates = true;
  EXPECT_TRUE(bar->PreTranslateMessage(&key));
  // One in all: the first key, sent before the bar was marked as a container, did not reach the
  // host either.
  ASSERT_EQ(host.preTranslated.size(), 1u);
  ASSERT_EQ(host.control.accelerators.size(), 1u);
  EXPECT_EQ(host.control.accelerators[0].wParam, static_cast<WPARAM>(VK_TAB));
  // The references taken on the control while asking it are given back, so handling a key does not
  // keep it alive.
  EXPECT_EQ(host.control.refs, 0);
  // A mouse message is not a key for the control.
  MSG click{host.m_hWnd, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
  bar->PreTranslateMessage(&click);
  EXPECT_EQ(host.control.accelerators.size(), 1u);
  host.DestroyWindow();
}

TEST_F(BarFrame, DragStatusTextsGoToTheFrame) {
  ProbeBar* bar = Docked(false, L"bar", 2901, AFX_IDW_DOCKBAR_TOP);
  bar->ShowTrackingStatusText();
  EXPECT_FALSE(bar->RestoreIdleStatusText(nullptr, nullptr, false));
  // The order counts: the drag hint first, then the idle message that replaces it when the drag
  // ends.
  EXPECT_EQ(frame->messageStrings, (std::vector<UINT>{30057, AFX_IDS_IDLEMESSAGE}));
  wchar_t hint[200] = {};
  // The id is useful only if the running module holds a string for it, which a check of the
  // recorded ids alone would not notice.
  EXPECT_GT(::LoadStringW(::GetModuleHandleW(nullptr), 30057, hint, 200), 0) << "the drag hint is missing";
}

// A frame that answers the bars' custom non-client query and keeps what each query carried.
class NcQueryFrame : public MenuFrame {
 public:
  // The query arrives as a pointer in wParam. Its value is copied into the list, and the answer is
  // written back through the same pointer while the sender waits.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != CExtControlBar::g_nMsgCustomNcAreaQuery) return MenuFrame::WindowProc(message, wParam, lParam);
    auto* query = reinterpret_cast<CExtControlBar::NcAreaQuery_t*>(wParam);
    values.push_back(query->m_nValue);
    // With true the frame claims the area as its own work; with false the bar goes on by itself.
    query->m_bHandled = handle;
    return 0;
  }
  std::vector<LPARAM> values;
  bool handle = false;
};

// The non-client paint hands the query the DC it paints into, so a frame can paint the area
// itself; a metrics refresh of its own carries no DC.
TEST(ControlBarCustomNcArea, ThePaintQueryCarriesTheDcAndARefreshNone) {
  auto* frame = new NcQueryFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
  frame->EnableDocking(CBRS_ALIGN_ANY);
  std::vector<ProbeBar*> bars{new ProbeBar(false)};
  ProbeBar* bar = bars.front();
  ASSERT_TRUE(bar->Create(L"bar", frame, 2950, kBarStyle));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  // The switch is shared by all bars, so its former value is kept and put back at the end. It goes
  // on only after docking and layout are finished.
  const bool wasOn = CExtControlBar::g_bCustomNcAreaQuery;
  CExtControlBar::g_bCustomNcAreaQuery = true;

  frame->values.clear();
  bar->RefreshNcMetrics(nullptr);
  // Exactly one query, carrying 0 in the place where the paint puts its DC.
  EXPECT_EQ(frame->values, std::vector<LPARAM>{0});

  frame->values.clear();
  frame->handle = true;
  bar->SendMessage(WM_NCPAINT);
  ASSERT_EQ(frame->values.size(), 1u);
  EXPECT_NE(frame->values.front(), 0) << "the paint's query carries the DC it paints into";

  CExtControlBar::g_bCustomNcAreaQuery = wasOn;
  bartest::DestroyFrameAndBars(frame, bars);
}

// ---- the bars menu ----

class BarsMenu : public BarFrame {
 protected:
  // Builds two fixed and three resizable bars, one of each kind without a title, so that both the
  // skipping of untitled bars and the separator between the kinds can be seen. The base set-up
  // goes first, since docking needs the frame.
  void SetUp() override {
    BarFrame::SetUp();
    Docked(true, L"Standard", 3001, AFX_IDW_DOCKBAR_TOP);
    Docked(true, L"", 3002, AFX_IDW_DOCKBAR_TOP);
    Docked(false, L"Panel A", 3003, AFX_IDW_DOCKBAR_LEFT);
    Docked(false, L"", 3004, AFX_IDW_DOCKBAR_LEFT);
    Docked(false, L"Panel B", 3005, AFX_IDW_DOCKBAR_RIGHT);
    menu = new CExtPopupMenuWnd;
    menu->PrepareTopLevel(frame->m_hWnd);
  }
  // The menu was prepared for the frame's window, so it goes before the base class destroys that
  // frame.
  void TearDown() override {
    delete menu;
    BarFrame::TearDown();
  }
  // Fills the menu as a right click on the first bar would, with the frame receiving the questions
  // before and after the filling.
  bool Fill() {
    return CExtControlBar::FillBarsVisibilityMenu(frame, menu, CExtControlBar::POPUP_MENU_EVENT_DATA::NcContextMenu,
                                                  bars.front(), WM_RBUTTONUP, nullptr);
  }
  CExtPopupMenuWnd* menu = nullptr;
};

TEST_F(BarsMenu, ListsTitledBarsWithOneSeparatorBetweenFixedAndResizable) {
  EXPECT_TRUE(Fill());
  // An id of 0 is a separator. The untitled bars 3002 and 3004 are missing, and the separator
  // stands once, although two resizable bars follow it.
  EXPECT_EQ(MenuFrame::IdsOf(menu), (std::vector<UINT>{3001, 0, 3003, 3005}));
  EXPECT_EQ(menu->ItemText(0), CString(L"Standard"));
  // Separators count as positions: 0 is Standard, 1 the separator, 2 Panel A and 3 Panel B.
  EXPECT_EQ(menu->ItemText(3), CString(L"Panel B"));
  // The frame is asked twice: first with the menu still empty, when it can take over, and again
  // once the list is in place.
  ASSERT_EQ(frame->seen.size(), 2u);
  EXPECT_FALSE(frame->seen[0].post);
  EXPECT_TRUE(frame->seen[0].ids.empty());
  EXPECT_TRUE(frame->seen[1].post);
  EXPECT_EQ(frame->seen[1].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::NcContextMenu);
}

TEST_F(BarsMenu, AFrameThatBuildsTheMenuItselfKeepsTheListOutButHearsThePostPhase) {
  // Makes the frame answer the first question with yes, so the bars are not listed, but the second
  // question still comes.
  frame->preAnswer = 1;
  EXPECT_TRUE(Fill());
  EXPECT_TRUE(MenuFrame::IdsOf(menu).empty());
  ASSERT_EQ(frame->seen.size(), 2u);
  EXPECT_TRUE(frame->seen[1].post);

  // The frame's own items get the same tidying: neighbouring separators merged before the post
  // phase, a trailing one removed after it.
  frame->seen.clear();
  // The five entries run 901, 0, 0, 902, 0. The double separator is already one when the post
  // phase sees the menu, while the last one is still there then, so the frame can add items after
  // it.
  for (UINT id : {901u, 0u, 0u, 902u, 0u}) ASSERT_TRUE(menu->InsertEntryEx(id, -1, L"Own", nullptr, nullptr, 0, nullptr));
  EXPECT_TRUE(Fill());
  ASSERT_EQ(frame->seen.size(), 2u);
  EXPECT_EQ(frame->seen[1].ids, (std::vector<UINT>{901, 0, 902, 0}));
  EXPECT_EQ(MenuFrame::IdsOf(menu), (std::vector<UINT>{901, 0, 902}));
}

TEST_F(BarsMenu, WithoutAFrameOrAMenuNothingIsFilledOrAsked) {
  const SHORT kind = CExtControlBar::POPUP_MENU_EVENT_DATA::NcContextMenu;
  EXPECT_FALSE(CExtControlBar::FillBarsVisibilityMenu(frame, nullptr, kind, bars.front(), WM_RBUTTONUP, nullptr));
  EXPECT_FALSE(CExtControlBar::FillBarsVisibilityMenu(nullptr, menu, kind, bars.front(), WM_RBUTTONUP, nullptr));
  EXPECT_TRUE(MenuFrame::IdsOf(menu).empty());
  // The frame is not even notified when there is no menu, so its handler never has to deal with a
  // missing one.
  EXPECT_TRUE(frame->seen.empty());
}

TEST_F(BarsMenu, NoMenuEndsWithASeparator) {
  // Resizable bars that keep out of the menu leave behind the separators put before them.
  for (ProbeBar* bar : bars)
    if (!bar->IsFixedMode()) bar->BarFlags() &= static_cast<BYTE>(~CExtControlBar::BarListedInBarsMenu);
  EXPECT_TRUE(Fill());
  // Without the tidying at the end the list would be 3001 followed by a separator with nothing
  // after it.
  EXPECT_EQ(MenuFrame::IdsOf(menu), (std::vector<UINT>{3001}));
}

// A bar is listed only when the menu took its item: a command the frame's profile lacks is
// not appended, and the bar says so.
TEST_F(BarsMenu, ABarReportsWhetherItsItemWasAppended) {
  ProbeBar* bar = Docked(false, L"Panel C", 3011, AFX_IDW_DOCKBAR_LEFT);
  // The precondition of the first half: creating and docking a bar does not put its command into
  // the profile.
  ASSERT_EQ(g_CommandManagerHolder->FindCommand(kProfile, 3011), nullptr);
  EXPECT_FALSE(bar->InsertIntoBarsMenu(menu));
  EXPECT_TRUE(MenuFrame::IdsOf(menu).empty());

  AddCommand(3011, L"Panel C");
  EXPECT_TRUE(bar->InsertIntoBarsMenu(menu));
  EXPECT_EQ(MenuFrame::IdsOf(menu), std::vector<UINT>{3011});

  // Off the list, or with the bars locked: nothing is appended.
  bar->BarFlags() &= static_cast<BYTE>(~CExtControlBar::BarListedInBarsMenu);
  EXPECT_FALSE(bar->InsertIntoBarsMenu(menu));
  // Put back before the lock is tested, so that the next refusal can come only from the lock.
  bar->BarFlags() |= CExtControlBar::BarListedInBarsMenu;
  CExtControlBar::g_bControlBarsLocked = true;
  EXPECT_FALSE(bar->InsertIntoBarsMenu(menu));
  // The lock is shared by all bars and must not stay on for the tests that follow.
  CExtControlBar::g_bControlBarsLocked = false;
  EXPECT_EQ(MenuFrame::IdsOf(menu), std::vector<UINT>{3011});
}

// ---- timers under a message loop ----

int HighlightedPhases(const std::vector<ProbeBar::FlashStep>& steps) {
  int phases = 0;
  for (const ProbeBar::FlashStep& step : steps) phases += step.active && step.phase;
  return phases;
}

TEST_F(BarFrame, FlashCaptionGivesTheAskedNumberOfHighlightedPhases) {
  ProbeBar* bar = Docked(false, L"bar", 2701, AFX_IDW_DOCKBAR_TOP);
  EXPECT_TRUE(bar->FlashCaption(3, 500, RGB(255, 255, 255), RGB(255, 0, 0)));
  EXPECT_TRUE(bar->IsFlashCaptionActive(nullptr));
  // Three highlighted phases with their pauses make six steps of 500 ms, about 3 seconds, so the
  // limit of 10 seconds leaves room for a slow machine.
  ASSERT_TRUE(gui::PumpUntil([&] { return !bar->IsFlashCaptionActive(nullptr); }, 10000));
  EXPECT_EQ(HighlightedPhases(bar->flashSteps), 3);
  EXPECT_EQ(bar->flashSteps.size(), 6u);
  // Longer than one period of 500 ms, so a timer still running would add a seventh step.
  gui::Pump(700);
  EXPECT_EQ(bar->flashSteps.size(), 6u) << "the timer still runs";
}

TEST_F(BarFrame, FlashCaptionWithNoCountEndsAfterOneMoreTick) {
  ProbeBar* bar = Docked(false, L"bar", 2702, AFX_IDW_DOCKBAR_TOP);
  ASSERT_TRUE(bar->FlashCaption(10, 100, RGB(255, 255, 255), RGB(255, 0, 0)));
  // Waits until a highlighted phase has been seen, so that the second call interrupts a flash that
  // is really under way.
  ASSERT_TRUE(gui::PumpUntil([&] { return HighlightedPhases(bar->flashSteps) > 0; }, 5000));
  bar->flashSteps.clear();
  EXPECT_TRUE(bar->FlashCaption(0, 500, RGB(255, 255, 255), RGB(255, 0, 0)));
  // The flash counts as over at once, although one more tick is still to come.
  EXPECT_FALSE(bar->IsFlashCaptionActive(nullptr));
  // Gives the new 500 ms period time to pass once; the old period of 100 ms would have produced
  // more steps than the two expected below.
  gui::Pump(600);
  EXPECT_EQ(bar->flashSteps.size(), 2u);
  EXPECT_EQ(HighlightedPhases(bar->flashSteps), 0);
  gui::Pump(300);
  EXPECT_EQ(bar->flashSteps.size(), 2u) << "the timer still runs";
}

TEST_F(BarFrame, TheDelayedRedrawTimerFiresOnce) {
  frame->ShowWindow(SW_SHOWNA);
  ProbeBar* bar = Docked(false, L"bar", 2801, AFX_IDW_DOCKBAR_TOP);
  // Lets the painting caused by showing and docking finish first, so that it is not taken for the
  // timer's redraw.
  gui::Pump(100);
  const int paintsBefore = bar->paints;
  // A Windows timer repeats until it is killed. In the 300 ms that follow it could fire many times
  // at 20 ms, so a single tick shows that the bar stops it on the first.
  bar->SetTimer(CExtControlBar::DelayedRedrawTimerId, 20, nullptr);
  gui::Pump(300);
  EXPECT_EQ(bar->redrawTicks, 1);
  EXPECT_GT(bar->paints, paintsBefore);
}

}  // namespace
