// Docked resizable bars on a hidden frame with toolkit dock bars: the non-client layout per dock
// side and circle, hit tests of strips and caption buttons, button placement, splitter sides,
// the row layout, caption-button clicks and tips, and the printed non-client area.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bar_rows_probes.h"
#include "canvas.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_manager.h"

// Rectangles print as (left, top, right, bottom) in failures.
void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace {

using bartest::RowBar;
using bartest::RowsFrame;

// The same profile name goes to the RowsFrame of each test that builds one.
constexpr wchar_t kProfile[] = L"BarRowsTest";
// Print canvases start out filled with this colour, so a magenta pixel left after printing marks a
// spot that the non-client painting did not reach.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The defaulted comparison lets one expectation check all four flags, so a wrong side cannot hide
// behind a right one.
struct Sides {
  bool left, top, right, bottom;
  bool operator==(const Sides&) const = default;
};

// The flags start out false, so a side that the query leaves unwritten reads as having no
// splitter.
Sides SidesOf(CExtControlBar* bar) {
  Sides s{};
  bar->QueryNcSplitterSides(&s.left, &s.top, &s.right, &s.bottom);
  return s;
}

// Gives the failure messages the actual insets in the order of the tables, so that they can be
// compared by eye with the expected CRect.
std::string Text(const CRect& rc) {
  return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
         std::to_string(rc.bottom) + ")";
}

// ---- non-client layout ----

TEST(BarRowsNcLayout, StripsAndCaptionPerDockSideAndCircle) {
  // Insets of the client area inside the window: left, top, right, bottom.
  struct Case {
    const char* name;
    int circle;
    UINT side;
    bool neighbourInRow;  // a second bar follows in the row
    // These hold four insets, not a rectangle: CRect(0, 19, 0, 4) means nothing on the left and
    // right, 19 pixels above the client area and 4 below. The second stays empty and unchecked
    // when no bar follows.
    CRect first, second;
  };
  // A strip takes 4 pixels and the top caption insets the client by 19, one more than the
  // caption's own height of 18. The bottom bar has its row strip above the caption, hence 4 + 19 =
  // 23. In circle 0 the last bar of a row keeps its trailing strip, so both bars there have the
  // same insets.
  const Case cases[] = {
      {"top, circle 1, a bar follows", 1, AFX_IDW_DOCKBAR_TOP, true, CRect(0, 19, 4, 4), CRect(0, 19, 0, 4)},
      {"top, circle 1, alone", 1, AFX_IDW_DOCKBAR_TOP, false, CRect(0, 19, 0, 4), CRect()},
      {"bottom, circle 1: the row strip on top, above the caption", 1, AFX_IDW_DOCKBAR_BOTTOM, false,
       CRect(0, 23, 0, 0), CRect()},
      {"left, circle 1", 1, AFX_IDW_DOCKBAR_LEFT, false, CRect(0, 19, 4, 0), CRect()},
      {"right, circle 1", 1, AFX_IDW_DOCKBAR_RIGHT, false, CRect(4, 19, 0, 0), CRect()},
      {"left, circle 1, a bar follows below", 1, AFX_IDW_DOCKBAR_LEFT, true, CRect(0, 19, 4, 4), CRect(0, 19, 4, 0)},
      {"top, circle 0: every strip", 0, AFX_IDW_DOCKBAR_TOP, true, CRect(0, 19, 4, 4), CRect(0, 19, 4, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new frame per case keeps docked bars and remembered extents from leaking into the next
    // one.
    RowsFrame rows(c.circle, CSize(600, 400), kProfile);
    RowBar* first = rows.Add(L"First", 3001, c.side, 200, 120);
    // Passing the first bar as the last argument puts the second into its row; without it the bar
    // gets a row of its own.
    RowBar* second = c.neighbourInRow ? rows.Add(L"Second", 3002, c.side, 200, 120, first) : nullptr;
    rows.frame->RecalcLayout();
    EXPECT_EQ(first->WindowInsets(), c.first) << Text(first->WindowInsets());
    if (second != nullptr) {
      EXPECT_EQ(second->WindowInsets(), c.second) << Text(second->WindowInsets());
    }
  }
}

// Strips are laid out before the caption. At the bottom the row strip takes y 0 to 4 and the
// 18-pixel caption y 4 to 22; at the right the strip takes x 0 to 4 and the caption starts at x 4.
TEST(BarRowsNcLayout, TheCaptionFollowsTheStripsBeforeIt) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bottom = rows.Add(L"Bottom", 3001, AFX_IDW_DOCKBAR_BOTTOM, 200, 120);
  RowBar* right = rows.Add(L"Right", 3002, AFX_IDW_DOCKBAR_RIGHT, 200, 120);
  // Only the width and height are used: the non-client rectangles count from the window's own top
  // left corner, not from the screen's.
  CRect window;
  bottom->GetWindowRect(&window);
  EXPECT_EQ(bottom->GetNcRowSplitterRect(), CRect(0, 0, window.Width(), 4));
  EXPECT_EQ(bottom->GetNcCaptionRect(), CRect(0, 4, window.Width(), 22));
  right->GetWindowRect(&window);
  EXPECT_EQ(right->GetNcRowSplitterRect(), CRect(0, 0, 4, window.Height()));
  EXPECT_EQ(right->GetNcCaptionRect(), CRect(4, 0, window.Width(), 18));
}

// One top row [first (300), a fixed tool bar (150), last (200)] whose extents fit, so that the
// framework's measuring pass keeps it.
void DockRowAroundAFixedBar(RowsFrame& rows, bartest::ProbeBar& fixed, RowBar*& first, RowBar*& last) {
  first = rows.Add(L"First", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  ASSERT_TRUE(fixed.Create(L"Tools", rows.frame, 3005, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  fixed.EnableDocking(CBRS_ALIGN_ANY);
  // The extent is set before docking, so the first layout already finds the bar 150 wide. With 300
  // and 200 beside it the row needs 650 pixels, which fits the 800-pixel frames of the callers.
  fixed.DockedHorizontally() = CSize(150, 30);
  rows.frame->DockControlBar(&fixed, rows.Dock(AFX_IDW_DOCKBAR_TOP));
  last = rows.Add(L"Last", 3002, AFX_IDW_DOCKBAR_TOP, 200, 120);
  // The extents are written again after both Add calls, so that whatever docking did to them does
  // not decide whether the row fits.
  first->DockedHorizontally().cx = 300;
  last->DockedHorizontally().cx = 200;
  // The order of the two moves matters: the fixed bar goes behind the first, then the last behind
  // the fixed one. The second move needs the fixed bar already in the row.
  rows.MoveIntoRow(&fixed, AFX_IDW_DOCKBAR_TOP, first);
  rows.MoveIntoRow(last, AFX_IDW_DOCKBAR_TOP, &fixed);
  rows.frame->RecalcLayout();
  // A fatal assertion only leaves this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop before they use the bars.
  ASSERT_TRUE(last->IsLastInRow(false));
}

TEST(BarRowsNcLayout, ABarBehindAFixedOneGetsALeadingStrip) {
  RowsFrame rows(1, CSize(800, 400), kProfile);
  // The fixed bar is a local object outside the Add calls, so its window is destroyed by hand at
  // the end, while the frame still exists.
  bartest::ProbeBar fixed(true);
  RowBar* first = nullptr;
  RowBar* last = nullptr;
  ASSERT_NO_FATAL_FAILURE(DockRowAroundAFixedBar(rows, fixed, first, last));
  ASSERT_TRUE(first->IsFirstInRow(false));
  // The fixed bar offers no strip, so each resizable neighbour carries the one on its own side:
  // the first bar at its right end, the last bar at its left end.
  EXPECT_EQ(first->WindowInsets(), CRect(0, 19, 4, 4));
  EXPECT_EQ(last->WindowInsets(), CRect(4, 19, 0, 4));
  CRect window;
  last->GetWindowRect(&window);
  // The leading strip stops 4 pixels above the window's bottom, because the row strip there runs
  // under the whole bar.
  EXPECT_EQ(last->GetNcLeadingSplitterRect(), CRect(0, 0, 4, window.Height() - 4));
  // The caption starts after the leading strip.
  EXPECT_EQ(last->GetNcCaptionRect().left, 4);
  // WM_NCHITTEST takes screen coordinates, so the window-relative strip has to be converted first.
  const CPoint centre = last->ScreenOf(last->GetNcLeadingSplitterRect()).CenterPoint();
  EXPECT_EQ(last->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTLEFT);
  // The fixed bar keeps its width; the resizable ones share the rest.
  EXPECT_EQ(first->DockedHorizontally().cx + last->DockedHorizontally().cx, 800 - 150);
  fixed.DestroyWindow();
}

TEST(BarRowsNcLayout, FrameworkDockBarsGiveNoStrips) {
  auto* frame = new bartest::MenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
  RowBar bar;
  ASSERT_TRUE(bar.Create(L"Plain", frame, 3001, bartest::kRowBarStyle));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  // A resizable bar's creation installs the outer dock bars; a framework dock bar is made apart.
  auto* plain = new CDockBar;
  ASSERT_TRUE(plain->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP));
  frame->DockControlBar(&bar, plain);
  frame->RecalcLayout();
  // The strips depend on the dock bar being one of the toolkit's, the caption does not: no side
  // has a splitter, yet the 19-pixel caption inset stays.
  EXPECT_EQ(SidesOf(&bar), (Sides{false, false, false, false}));
  EXPECT_EQ(bar.WindowInsets(), CRect(0, 19, 0, 0));
  // The bar is a local object and a child of the frame's windows, so its window goes first, before
  // the frame's destruction takes the children along.
  bar.DestroyWindow();
  frame->DestroyWindow();
}

// ---- splitter sides ----

TEST(BarRowsSplitterSides, FollowNeighboursInTheRowAndOtherRows) {
  struct Case {
    UINT side;
    // A side is true where the bar meets its row neighbour, another row or the frame's inner area,
    // and false at the row's ends and the frame's edge. At the top and left the later row lies
    // further in, so it has strips on both long sides. At the bottom and right the later row lies
    // at the frame's edge, so there the first row has both.
    Sides first, second, nextRow;
  };
  // Rows: [first, second] and [nextRow].
  const Case cases[] = {
      {AFX_IDW_DOCKBAR_TOP, {false, false, true, true}, {true, false, false, true}, {false, true, false, true}},
      {AFX_IDW_DOCKBAR_BOTTOM, {false, true, true, true}, {true, true, false, true}, {false, true, false, false}},
      {AFX_IDW_DOCKBAR_LEFT, {false, false, true, true}, {false, true, true, false}, {true, false, true, false}},
      {AFX_IDW_DOCKBAR_RIGHT, {true, false, true, true}, {true, true, true, false}, {true, false, false, false}},
  };
  // All three bars are docked before any query, because adding the second and third changes the
  // sides of the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    RowsFrame rows(2, CSize(700, 500), kProfile);
    RowBar* first = rows.Add(L"First", 3001, c.side, 150, 100);
    RowBar* second = rows.Add(L"Second", 3002, c.side, 150, 100, first);
    RowBar* next = rows.Add(L"Next", 3003, c.side, 150, 100);
    EXPECT_EQ(SidesOf(first), c.first);
    EXPECT_EQ(SidesOf(second), c.second);
    EXPECT_EQ(SidesOf(next), c.nextRow);
  }
}

TEST(BarRowsSplitterSides, HiddenNeighboursDoNotCountAndCircleZeroKeepsAll) {
  {
    // The inner scope destroys this frame before the circle 0 frame below is made under the same
    // profile.
    RowsFrame rows(1, CSize(600, 400), kProfile);
    RowBar* first = rows.Add(L"First", 3001, AFX_IDW_DOCKBAR_TOP, 150, 100);
    RowBar* second = rows.Add(L"Second", 3002, AFX_IDW_DOCKBAR_TOP, 150, 100, first);
    // The last FALSE turns off delayed showing, so the bar is already hidden when the sides are
    // read.
    rows.frame->ShowControlBar(second, FALSE, FALSE);
    // With its only neighbour hidden the bar counts as alone in its row: the right strip goes and
    // only the row strip at the bottom stays.
    EXPECT_EQ(SidesOf(first), (Sides{false, false, false, true}));
  }
  RowsFrame rows(0, CSize(600, 400), kProfile);
  RowBar* only = rows.Add(L"Only", 3001, AFX_IDW_DOCKBAR_LEFT, 150, 100);
  EXPECT_EQ(SidesOf(only), (Sides{true, true, true, true}));
}

// ---- hit tests ----

TEST(BarRowsHitTest, ButtonsStripsAndClient) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* first = rows.Add(L"First", 3001, AFX_IDW_DOCKBAR_TOP, 250, 120);
  RowBar* second = rows.Add(L"Second", 3002, AFX_IDW_DOCKBAR_TOP, 250, 120, first);
  rows.frame->RecalcLayout();
  // Takes a window-relative rectangle and asks the bar about its centre, which avoids edges that
  // two areas share.
  auto hitAt = [&](RowBar* bar, const CRect& windowRect) {
    const CPoint centre = bar->ScreenOf(windowRect).CenterPoint();
    return bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y));
  };
  ASSERT_TRUE(first->Button(0)->OnQueryVisibility());
  // The docked bar's close button answers with the minimize-button code; the code marks a caption
  // button and does not say which one.
  EXPECT_EQ(hitAt(first, first->Button(0)->m_rc), HTMINBUTTON);
  // Strips answer with the sizing code of the edge they lie on: the row strip of a top bar is its
  // bottom edge, the trailing strip its right edge.
  EXPECT_EQ(hitAt(first, first->GetNcRowSplitterRect()), HTBOTTOM);
  EXPECT_EQ(hitAt(first, first->GetNcTrailingSplitterRect()), HTRIGHT);
  CRect client;
  first->GetClientRect(&client);
  // The CRect overload converts both corners, so the centre taken below is a screen point.
  first->ClientToScreen(&client);
  EXPECT_EQ(first->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y)),
            HTCLIENT);
  EXPECT_EQ(hitAt(second, second->GetNcRowSplitterRect()), HTBOTTOM);

  // The lock is a static flag shared by all bars, so it must be cleared again before the test
  // ends. Only non-fatal expectations stand in between, so the reset is reached even when one
  // fails.
  CExtControlBar::g_bControlBarsLocked = true;
  // Locking does not take the strips out of the layout: they keep their rectangles and merely stop
  // answering as sizing edges.
  EXPECT_EQ(hitAt(first, first->GetNcRowSplitterRect()), HTNOWHERE);
  EXPECT_EQ(hitAt(first, first->GetNcTrailingSplitterRect()), HTNOWHERE);
  CExtControlBar::g_bControlBarsLocked = false;
}

TEST(BarRowsHitTest, TheStripOfTheRowsLastBarAndOfBarsAtTheirMinimumIsDead) {
  RowsFrame rows(0, CSize(600, 400), kProfile);
  RowBar* first = rows.Add(L"First", 3001, AFX_IDW_DOCKBAR_LEFT, 150, 120);
  RowBar* second = rows.Add(L"Second", 3002, AFX_IDW_DOCKBAR_LEFT, 150, 120, first);
  rows.frame->RecalcLayout();
  auto hitAt = [&](RowBar* bar, const CRect& windowRect) {
    const CPoint centre = bar->ScreenOf(windowRect).CenterPoint();
    return bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y));
  };
  // Circle 0 gives even the last bar a trailing strip, so the hit test below meets a real strip
  // that is dead because no bar follows it, not an empty rectangle.
  ASSERT_FALSE(second->GetNcTrailingSplitterRect().IsRectEmpty());
  EXPECT_EQ(hitAt(second, second->GetNcTrailingSplitterRect()), HTNOWHERE);
  // Rows at the left run downwards, so the trailing strip is the bottom edge and the row strip the
  // right edge, the reverse of a top row.
  EXPECT_EQ(hitAt(first, first->GetNcTrailingSplitterRect()), HTBOTTOM);
  EXPECT_EQ(hitAt(first, first->GetNcRowSplitterRect()), HTRIGHT);
  // Both bars at their minimum: the strip between them cannot move.
  first->minimum = CSize(-1, first->DockedVertically().cy);
  second->minimum = CSize(-1, second->DockedVertically().cy);
  // One bar can only grow if the other shrinks. With each minimum equal to the present height
  // neither can give, so no movement is possible in either direction.
  EXPECT_FALSE(first->CanResizeTrailing());
  EXPECT_EQ(hitAt(first, first->GetNcTrailingSplitterRect()), HTNOWHERE);
}

// The leading strip moves the bar before this one: it lives while that bar can give, whatever
// follows (here nothing: the bar at its minimum ends the row).
TEST(BarRowsHitTest, TheLeadingStripLivesWhileTheBarBeforeItCanGive) {
  RowsFrame rows(1, CSize(800, 400), kProfile);
  bartest::ProbeBar fixed(true);
  RowBar* first = nullptr;
  RowBar* last = nullptr;
  ASSERT_NO_FATAL_FAILURE(DockRowAroundAFixedBar(rows, fixed, first, last));
  // Pinning the last bar's minimum to its present width rules it out as the one that gives, so the
  // result below depends on the first bar alone.
  last->minimum = CSize(last->DockedHorizontally().cx, -1);
  ASSERT_TRUE(last->IsBarAtMinimumSize());
  struct Case {
    // The expected state is the opposite of this flag: a bar at its minimum has nothing to give.
    bool firstAtMinimum;
    bool live;
  } const cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstAtMinimum ? "the bar before at its minimum" : "the bar before can give");
    // A minimum equal to the present width blocks the first bar; -1 in its place leaves it able to
    // shrink.
    first->minimum = CSize(c.firstAtMinimum ? first->DockedHorizontally().cx : -1, -1);
    EXPECT_EQ(last->CanResizeLeading(), c.live);
    const CPoint centre = last->ScreenOf(last->GetNcLeadingSplitterRect()).CenterPoint();
    EXPECT_EQ(last->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), c.live ? HTLEFT : HTNOWHERE);
  }
  fixed.DestroyWindow();
}

// ---- caption buttons ----

TEST(BarRowsButtons, PlacedFromTheCaptionsEndWithThreePixelGaps) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Bar", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  const int w = bar->GetNcCaptionRect().right;
  ASSERT_EQ(bar->GetNcCaptionRect(), CRect(0, 0, w, 18));
  CExtBarNcAreaButton* close = bar->Button(0);
  CExtBarNcAreaButton* menu = bar->Button(1);
  // Docked, only the close button shows; the menu button belongs to floating tool bars.
  EXPECT_TRUE(close->OnQueryVisibility());
  EXPECT_FALSE(menu->OnQueryVisibility());
  // The button is 11 by 11 pixels, 3 from the caption's end and 4 below its top.
  EXPECT_EQ(CRect(close->m_rc), CRect(w - 14, 4, w - 3, 15));
  // The button passed in is the one to line up behind. The menu button ends 3 pixels before it: w
  // - 14 - 3 = w - 17, and starts 11 pixels earlier, at w - 28.
  menu->OnNcAreaReposition(close);
  EXPECT_EQ(CRect(menu->m_rc), CRect(w - 28, 4, w - 17, 15));
  // The text ends 1 pixel before the last visible button.
  CRect text(2, 0, w - 2, 18);
  // The rectangle is shortened in place. The menu button has a rectangle further left but is not
  // visible, so the close button sets the limit: w - 14 - 1 = w - 15.
  bar->CalcCaptionTextRect(text);
  EXPECT_EQ(text, CRect(2, 0, w - 15, 18));

  // Right to left: mirrored to the caption's start, and the text starts after the button.
  CExtResourceManager* resources = g_ResourceManagerHolder.operator->();
  ASSERT_NE(resources, nullptr);
  // The call returns the former override, which is put back below because the resource manager is
  // shared by the whole process.
  const int old = resources->SetRightToLeftOverride(1);
  // The buttons keep their rectangles until they are laid out again, so each change of direction
  // needs this call before the checks.
  bar->LayoutNcButtons();
  // Mirroring maps x to w - x: the old edges w - 3 and w - 14 become 3 and 14. The text then
  // starts one pixel after the button, at 15.
  EXPECT_EQ(CRect(close->m_rc), CRect(3, 4, 14, 15));
  text.SetRect(2, 0, w - 2, 18);
  bar->CalcCaptionTextRect(text);
  EXPECT_EQ(text, CRect(15, 0, w - 2, 18));
  resources->SetRightToLeftOverride(old);
  bar->LayoutNcButtons();
  EXPECT_EQ(CRect(close->m_rc), CRect(w - 14, 4, w - 3, 15));
}

TEST(BarRowsButtons, ALeftCaptionStacksThemFromItsTop) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Bar", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  // Clearing this bit moves the caption to the left side. The complement is computed as an int, so
  // it is cast back to the width of the flags.
  bar->BarFlags() &= static_cast<BYTE>(~CExtControlBar::BarCaptionOnTop);
  bar->RecalcNonClientFrame();
  // The buttons follow the new caption once the frame has been painted again.
  for (MSG msg; ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) ::DispatchMessageW(&msg);
  const CRect caption = bar->GetNcCaptionRect();
  ASSERT_EQ(caption.left, 0);
  ASSERT_EQ(caption.Width(), 18);
  EXPECT_EQ(bar->WindowInsets().left, 19);
  CExtBarNcAreaButton* close = bar->Button(0);
  // In a left caption the buttons are 12 by 12 and stack downwards: the first spans y 3 to 15, the
  // next starts 3 pixels lower, at 18.
  EXPECT_EQ(CRect(close->m_rc), CRect(3, 3, 15, 15));
  bar->Button(1)->OnNcAreaReposition(close);
  EXPECT_EQ(CRect(bar->Button(1)->m_rc), CRect(3, 18, 15, 30));
  CRect text(caption);
  bar->CalcCaptionTextRect(text);
  // The text gives way at the top here: the visible close button ends at 15, and one pixel of
  // space makes 16.
  EXPECT_EQ(text, CRect(0, 16, 18, caption.bottom));
}

// Records the caption and text rectangles of the captions it draws.
class CaptionRects : public CExtPaintManager {
 public:
  // Copies the request first and then passes it on, so the caption is still drawn as usual. Only
  // the values of the latest drawing are kept.
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override {
    caption = request.m_rect;
    text = request.m_textRect;
    vertical = request.m_vertical;
    CExtPaintManager::DrawBarCaption(dc, request);
  }
  CRect caption, text;
  bool vertical = false;
};

TEST(BarRowsButtons, TheCaptionTextKeepsTwoPixelsFromTheCaptionsEndsAndALeftCaptionsTextMovesLeft) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Bar", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  auto* recorder = new CaptionRects;
  // The holder is global, so bars reach the recorder without being told about it. The call with
  // nullptr at the end takes it out again for the tests that follow.
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(recorder));
  // A window DC covers the non-client area too, where a client DC would clip the caption away.
  CWindowDC dc(bar);
  // A top caption: the full height, inset at the leading end.
  bar->PaintNonClientArea(dc);
  ASSERT_FALSE(recorder->vertical);
  EXPECT_EQ(recorder->text.top, recorder->caption.top);
  EXPECT_EQ(recorder->text.bottom, recorder->caption.bottom);
  EXPECT_EQ(recorder->text.left, recorder->caption.left + 2);
  // A left caption: the full width moved 2 pixels left, inset at the bottom end.
  bar->BarFlags() &= static_cast<BYTE>(~CExtControlBar::BarCaptionOnTop);
  bar->RecalcNonClientFrame();
  for (MSG msg; ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) ::DispatchMessageW(&msg);
  // Painting again refreshes the recorder, which until then may still hold the rectangles of the
  // top caption.
  bar->PaintNonClientArea(dc);
  ASSERT_TRUE(recorder->vertical);
  // Both vertical edges move by 2, so the text keeps the caption's full width and only its
  // position changes.
  EXPECT_EQ(recorder->text.left, recorder->caption.left - 2);
  EXPECT_EQ(recorder->text.right, recorder->caption.right - 2);
  EXPECT_EQ(recorder->text.bottom, recorder->caption.bottom - 2);
  g_PaintManagerHolder.ReplaceManager(nullptr);
}

TEST(BarRowsButtons, WithoutACaptionNoButtonShowsAndTheTextKeepsItsRectangle) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Bar", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  // The gripper style is what gives the bar its caption; the frame has to be recalculated before
  // the caption rectangle turns empty.
  bar->SetBarStyle(bar->GetBarStyle() & ~CBRS_GRIPPER);
  bar->RecalcNonClientFrame();
  // Both buttons still exist without a caption; they are merely not visible, so code that goes
  // through them must ask for visibility.
  ASSERT_EQ(bar->ButtonCount(), 2);
  EXPECT_TRUE(bar->GetNcCaptionRect().IsRectEmpty());
  EXPECT_FALSE(bar->Button(0)->OnQueryVisibility());
  // An arbitrary rectangle, so that any adjustment for a button that does not show would be
  // noticed.
  CRect text(5, 6, 70, 20);
  bar->CalcCaptionTextRect(text);
  EXPECT_EQ(text, CRect(5, 6, 70, 20));
}

TEST(BarRowsButtons, CloseHidesAtOnceAndTipsFallBackToTheirTexts) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Bar", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  struct Tip {
    int button;
    const wchar_t* text;
  };
  for (const Tip& tip : {Tip{0, L"Hide"}, Tip{1, L"Options"}}) {
    TOOLINFO info{};
    info.cbSize = sizeof(info);
    // The hit test returns the bar's control id, the same for both buttons; the texts tell them
    // apart.
    EXPECT_EQ(bar->Button(tip.button)->OnToolHitTest(POINT{0, 0}, &info), 3001);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, tip.text);
    EXPECT_EQ(info.hwnd, bar->m_hWnd);
    // Only the widths are compared, because the tip's rectangle need not share an origin with the
    // button's window-relative one.
    EXPECT_EQ(CRect(info.rect).Width(), CRect(bar->Button(tip.button)->m_rc).Width());
    // The text is a heap copy that passes to the caller, as MFC tool tips expect, so it has to be
    // freed here.
    std::free(info.lpszText);
  }
  CExtBarNcAreaButton* close = bar->Button(0);
  // A release outside the button is no click: the result is false and the bar stays visible, yet
  // the bar is still told that the click is over, so its counter rises.
  EXPECT_FALSE(close->OnNcAreaClicked(POINT{-5, -5}));
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->clicksDone, 1);
  // The state of a real press is set by hand, so that the check for 0 below proves that the click
  // clears it.
  close->m_nState = CExtBarNcAreaButton::Hover | CExtBarNcAreaButton::Pressed;
  EXPECT_TRUE(close->OnNcAreaClicked(CRect(close->m_rc).CenterPoint()));
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(close->m_nState, 0);
  EXPECT_EQ(bar->clicksDone, 2);
}

TEST(BarRowsButtons, TheMenuButtonBuildsTheBarsMenu) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Panel one", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  // This bar is docked at another side on purpose: the list covers the frame's bars, not just
  // those in the row of the clicked one.
  rows.Add(L"Panel two", 3002, AFX_IDW_DOCKBAR_LEFT, 300, 120);
  CExtBarNcAreaButton* menu = bar->Button(1);
  // The menu shows; the records were all sent before it did. Closed again at once.
  EXPECT_TRUE(menu->OnNcAreaClicked(CRect(menu->m_rc).CenterPoint()));
  EXPECT_FALSE(g_PopupMenuSite.IsEmpty());
  g_PopupMenuSite.DismissAll();
  const auto& seen = rows.frame->seen;
  // The records nest: the outer menu is announced, the bars list is announced and completed inside
  // it, then the outer menu is completed. That order lets a frame step in before or after each
  // part.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::CaptionMenuButton);
  EXPECT_FALSE(seen[0].post);
  EXPECT_EQ(seen[1].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::CaptionMenuButtonBarsList);
  EXPECT_EQ(seen[2].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::CaptionMenuButtonBarsList);
  EXPECT_TRUE(seen[2].post);
  EXPECT_EQ(seen[2].ids, (std::vector<UINT>{3001, 3002}));
  EXPECT_EQ(seen[3].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::CaptionMenuButton);
  EXPECT_TRUE(seen[3].post);
  ASSERT_EQ(seen[3].ids.size(), 1u);
  // The finished outer menu holds a single entry, the submenu with the bars; the bars' own ids
  // appear only in the list's record.
  EXPECT_EQ(seen[3].ids[0], CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId);
  std::wstring title = seen[3].texts[0];
  // The ampersand only marks the shortcut letter, so it is removed and the test does not depend on
  // which letter has it.
  std::erase(title, L'&');
  EXPECT_EQ(title, L"Show/hide panels");
  EXPECT_EQ(bar->clicksDone, 1);

  // A frame that builds the menu itself gets only the outer records.
  rows.frame->seen.clear();
  rows.frame->preAnswer = 1;
  EXPECT_FALSE(menu->OnNcAreaClicked(CRect(menu->m_rc).CenterPoint()));
  ASSERT_EQ(rows.frame->seen.size(), 2u);
  // The closing record still comes, but with no entries, since the bar added none of its own.
  EXPECT_TRUE(rows.frame->seen[1].ids.empty());
}

// A bar whose own window hands out the menu object when one is asked for.
class MenuOfferingBar : public RowBar {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu) {
      offered = new CExtPopupMenuWnd;
      // The sender passes its request by address in wParam and reads the menu from it after the
      // message returns. Not forwarding the message keeps the base class from answering it as
      // well.
      reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuRequest_t*>(wParam)->m_pResult = offered;
      return 0;
    }
    return RowBar::WindowProc(message, wParam, lParam);
  }
  // Stays null until the bar is asked, so it also shows whether the request arrived at this
  // window.
  CExtPopupMenuWnd* offered = nullptr;
};

TEST(BarRowsButtons, TheMenuButtonAsksTheBarsOwnWindowForTheMenuObject) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  // Add makes plain RowBar objects, so this subclass is created, docked and listed with the
  // frame's bars step by step.
  auto* bar = new MenuOfferingBar;
  rows.bars.push_back(bar);
  ASSERT_TRUE(bar->Create(L"Panel one", rows.frame, 3001, bartest::kRowBarStyle));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  rows.frame->DockControlBar(bar, rows.Dock(AFX_IDW_DOCKBAR_TOP));
  rows.frame->RecalcLayout();
  CExtBarNcAreaButton* menu = bar->Button(1);
  ASSERT_TRUE(menu->OnNcAreaClicked(CRect(menu->m_rc).CenterPoint()));
  EXPECT_NE(bar->offered, nullptr);
  // Comparing the pointers shows that the offered object itself is tracked, not another menu built
  // beside it.
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), bar->offered);
  g_PopupMenuSite.DismissAll();
}

// The menu a caption button opened can outlive the button (its bar goes while the menu shows):
// the menu then draws no button into its area rather than one that is gone.
TEST(BarRowsButtons, AMenuOutlivingItsButtonDrawsNoButtonIntoItsArea) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* bar = rows.Add(L"Panel one", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  // A separate menu button rather than the bar's own one, so that it can be destroyed while the
  // bar and the menu live on.
  auto* button = new CExtBarNcAreaButtonMenu(bar);
  // With no button before it, it takes the first place in the caption. The click below is tested
  // against this rectangle, so it must be set first.
  button->OnNcAreaReposition(nullptr);
  ASSERT_TRUE(button->OnNcAreaClicked(CRect(button->m_rc).CenterPoint()));
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  ASSERT_NE(menu, nullptr);
  CClientDC dc(menu);
  // Run once while the button lives, so that the false result below can only come from its
  // destruction.
  EXPECT_TRUE(CExtBarNcAreaButton::PaintIntoMenuArea(1, &dc, menu, RECT{}));
  // From here on the button pointer must not be used; the menu is still open and is dismissed
  // last.
  button->Destroy();
  EXPECT_FALSE(CExtBarNcAreaButton::PaintIntoMenuArea(1, &dc, menu, RECT{}));
  g_PopupMenuSite.DismissAll();
}

// ---- rows ----

std::vector<int> Extents(const std::vector<RowBar*>& bars) {
  std::vector<int> out;
  // Reads the remembered docked extent, not the window's width, so hidden bars report a value too.
  for (RowBar* bar : bars) out.push_back(bar->DockedHorizontally().cx);
  return out;
}

std::vector<int> Lefts(const std::vector<RowBar*>& bars, CDockBar* dock) {
  std::vector<int> out;
  for (RowBar* bar : bars) {
    CRect rc;
    bar->GetWindowRect(&rc);
    // Dock coordinates make the row start at 0 wherever the frame stands on the screen.
    dock->ScreenToClient(&rc);
    out.push_back(rc.left);
  }
  return out;
}

class BarRowsLayout : public testing::Test {
 protected:
  void MakeRow(int minimum) {
    a = rows.Add(L"A", 3001, AFX_IDW_DOCKBAR_TOP, 100, 120);
    b = rows.Add(L"B", 3002, AFX_IDW_DOCKBAR_TOP, 100, 120, a);
    c = rows.Add(L"C", 3003, AFX_IDW_DOCKBAR_TOP, 100, 120, b);
    for (RowBar* bar : {a, b, c}) {
      // Each bar starts from 100 after all docking is done, so the layout below always shares out
      // the same 60 spare pixels of the 360-pixel row.
      bar->DockedHorizontally().cx = 100;
      bar->minimum = CSize(minimum, -1);
    }
    rows.frame->RecalcLayout();
  }
  // googletest makes a new fixture for each test, so every test gets its own frame and an empty
  // dock.
  RowsFrame rows{1, CSize(360, 400), kProfile};
  RowBar* a = nullptr;
  RowBar* b = nullptr;
  RowBar* c = nullptr;
};

TEST_F(BarRowsLayout, FreeSpaceIsSharedAndTheWindowsFollowEachOther) {
  MakeRow(50);
  // The 60 spare pixels are split evenly, 20 to each bar, and each window starts where the one
  // before it ends.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{120, 120, 120}));
  EXPECT_EQ(Lefts({a, b, c}, rows.Dock(AFX_IDW_DOCKBAR_TOP)), (std::vector<int>{0, 120, 240}));
}

TEST_F(BarRowsLayout, AllAtMinimumOnlyTheLastGrows) {
  MakeRow(100);
  // With every bar at its minimum of 100 nothing is split: the last bar takes all 60 spare pixels.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{100, 100, 160}));
}

TEST_F(BarRowsLayout, OverflowBreaksTheRowBeforeTheFirstBarThatDoesNotFit) {
  MakeRow(150);
  EXPECT_TRUE(c->IsFirstInRow(false));
  EXPECT_TRUE(b->IsLastInRow(false));
  // Two bars of 150 fit into 360, a third would make 450 and starts a new row. The first row's 60
  // spare pixels go to its last bar, 150 + 60 = 210, and C alone fills 360.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{150, 210, 360}));
  CRect rcA, rcC;
  a->GetWindowRect(&rcA);
  c->GetWindowRect(&rcC);
  EXPECT_GE(rcC.top, rcA.bottom);
}

TEST_F(BarRowsLayout, MaximizeInRowTakesWhatTheOthersFree) {
  MakeRow(50);
  b->MaximizeInRow();
  // The other two shrink to their minimum of 50, which leaves 360 - 100 = 260 for B.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{50, 260, 50}));
}

// Focus given to a squeezed bar widens it in its row before its child takes the focus.
TEST_F(BarRowsLayout, FocusOnABarAtItsMinimumWidensItAndPassesToItsChild) {
  MakeRow(100);
  ASSERT_TRUE(b->IsBarAtMinimumSize());
  CWnd child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), b, 1));
  // The message is sent straight to the bar, so the widening does not depend on the hidden frame
  // being active.
  b->SendMessage(WM_SETFOCUS);
  // The row was 100, 100, 160 before. A is at its minimum, so B can only take the 60 pixels that C
  // has above its own.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{100, 160, 100}));
  EXPECT_EQ(::GetFocus(), child.m_hWnd);
  child.DestroyWindow();
}

TEST_F(BarRowsLayout, AShownBarTakesItsExtentBack) {
  MakeRow(50);
  rows.frame->ShowControlBar(b, FALSE, FALSE);
  rows.frame->RecalcLayout();
  EXPECT_EQ(Extents({a, c}), (std::vector<int>{180, 180}));
  rows.frame->ShowControlBar(b, TRUE, FALSE);
  rows.frame->RecalcLayout();
  // B comes back with its remembered 120. Together with 180 + 180 that is 120 too many, so A and C
  // give 60 each.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{120, 120, 120}));
}

// A hidden bar between the two keeps its remembered extent: the visible neighbour gives or takes.
TEST_F(BarRowsLayout, AnInRowResizeMovesTheVisibleNeighbourNotAHiddenOne) {
  MakeRow(50);
  rows.frame->ShowControlBar(b, FALSE, FALSE);
  rows.frame->RecalcLayout();
  ASSERT_EQ(Extents({a, b, c}), (std::vector<int>{180, 120, 180}));
  a->ApplyInRowResize(false, -40);  // A's trailing strip 40 pixels on
  // A negative amount widens the bar it is applied to, whichever strip is named. A grows by 40 to
  // 220 and C, the next visible bar, shrinks from 180 to 140.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{220, 120, 140}));
  c->ApplyInRowResize(true, -30);  // C's leading strip 30 pixels back
  // The flag true selects the leading strip: C gains 30 and becomes 170, A falls to 190, and B's
  // remembered 120 stays as it was.
  EXPECT_EQ(Extents({a, b, c}), (std::vector<int>{190, 120, 170}));
}

TEST_F(BarRowsLayout, RowQueries) {
  MakeRow(50);
  CExtControlBar::RowBarArray row;
  RECT united{};
  INT_PTR index = -1;
  bool anyResizable = false, full = false;
  // The usable extent returned is 359, one less than the width of the united rectangle, and it is
  // the figure that the full flag is measured against.
  EXPECT_EQ(b->GetRowBars(row, &united, &index, &anyResizable, &full), 359);
  EXPECT_EQ(row.GetSize(), 3);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(anyResizable);
  EXPECT_FALSE(full);  // the other two cover 240 of 359
  EXPECT_EQ(CRect(united).Width(), 360);
  // The row counts the extents the resizable bars keep, not what their windows show before the
  // next layout.
  a->DockedHorizontally().cx = 250;
  b->GetRowBars(row, nullptr, nullptr, nullptr, &full);
  EXPECT_TRUE(full);  // 250 + 120 of 359
  // The extent is put back so that the altered value does not enter a later layout.
  a->DockedHorizontally().cx = 120;
  // The first flag gives the direction, true towards the row's end. At the row's start there is
  // nothing further back, so the next query returns null.
  EXPECT_EQ(CExtControlBar::GetRowNeighbourBar(b, true, true, true), c);
  EXPECT_EQ(CExtControlBar::GetRowNeighbourBar(a, false, false, false), nullptr);
  EXPECT_EQ(CExtControlBar::GetRowEndBar(a, true, true, true), c);
  EXPECT_EQ(CExtControlBar::GetRowEndBar(c, false, false, false), a);
  EXPECT_TRUE(a->IsFirstInRow(true));
  EXPECT_TRUE(c->IsLastInRow(true));
  EXPECT_FALSE(b->IsOnlyVisibleInRow(false, false));
  EXPECT_EQ(b->GetDockCircle(), 1);

  RowBar* below = rows.Add(L"D", 3004, AFX_IDW_DOCKBAR_TOP, 100, 80);
  rows.frame->ShowControlBar(b, FALSE, FALSE);
  CExtControlBar::RowBarArray adjacent;
  a->GetAdjacentRowBars(true, adjacent, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(adjacent.GetSize(), 1);
  EXPECT_EQ(adjacent[0], below);
  below->GetAdjacentRowBars(false, adjacent, nullptr, nullptr, nullptr, nullptr);
  // The array last held the bar below, so a size of 2 also shows that the query replaces its
  // contents rather than adding to them.
  EXPECT_EQ(adjacent.GetSize(), 2);  // the hidden bar is left out
  EXPECT_TRUE(below->IsOnlyVisibleInRow(false, false));
  CExtControlBar::BarArray all;
  a->GetRowBarsAll(all, true, nullptr, nullptr, nullptr, nullptr);
  // Unlike the row queries above, this one counts hidden bars as well: A, the hidden B and C.
  EXPECT_EQ(all.GetSize(), 3);
}

// ---- printed non-client area ----

int CountColour(const ctltest::Canvas& canvas, const CRect& area, COLORREF colour) {
  // The right and bottom edges are excluded, as in any CRect, and an empty area counts 0.
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += canvas.At(x, y) == colour;
  return count;
}

// Starting either splitter drag takes the frame's menu bar out of keyboard mode; a cancel
// message waiting in the queue ends the drag at once.
TEST(BarRowsSplitters, StartingADragLeavesTheMenuBarsKeyboardMode) {
  RowsFrame rows(0, CSize(500, 400), kProfile);
  auto* menuBar = new CExtMenuControlBar;
  ASSERT_TRUE(menuBar->Create(L"Menu bar", rows.frame, 0xE830, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
  menuBar->EnableDocking(CBRS_ALIGN_ANY);
  rows.frame->DockControlBar(menuBar, AFX_IDW_DOCKBAR_TOP);
  RowBar* first = rows.Add(L"First", 3201, AFX_IDW_DOCKBAR_LEFT, 200, 120);
  rows.Add(L"Second", 3202, AFX_IDW_DOCKBAR_LEFT, 200, 120, first);
  for (bool inRow : {false, true}) {
    SCOPED_TRACE(inRow ? "in-row strip" : "row strip");
    // Set again for each kind of strip, because the drag before has already ended the mode.
    menuBar->SetKeyboardModeBit(true);
    ASSERT_TRUE(menuBar->IsKeyboardMode());
    // The message must be queued before the drag starts, since it is what ends the drag without
    // any mouse input.
    first->PostMessage(WM_CANCELMODE);
    if (inRow) first->BeginInRowResizing();
    else first->BeginRowResizing();
    EXPECT_FALSE(menuBar->IsKeyboardMode());
  }
  // The menu bar was made here and not by Add, so the test destroys its window while the frame
  // still exists and then deletes the object.
  menuBar->DestroyWindow();
  delete menuBar;
}

TEST(BarRowsPrint, CaptionAndStripsInTheThemesColoursAndFlashing) {
  RowsFrame rows(1, CSize(600, 400), kProfile);
  RowBar* first = rows.Add(L"Panel", 3001, AFX_IDW_DOCKBAR_TOP, 300, 120);
  rows.Add(L"Other", 3002, AFX_IDW_DOCKBAR_TOP, 300, 120, first);
  rows.frame->RecalcLayout();
  CRect window;
  first->GetWindowRect(&window);
  auto print = [&](const wchar_t* name) {
    // The canvas has the size of the window, so the window-relative caption and strip rectangles
    // can be used on it directly.
    auto canvas = std::make_unique<ctltest::Canvas>(window.Width(), window.Height(), kMagenta);
    first->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas->dc()->m_hDC), PRF_NONCLIENT);
    canvas->Save(name);
    return canvas;
  };
  const COLORREF background = g_PaintManagerHolder->LookupColor(1000, first, 0);
  const CRect caption = first->GetNcCaptionRect();
  const CRect row = first->GetNcRowSplitterRect(), trailing = first->GetNcTrailingSplitterRect();
  // An empty strip would count 0 magenta pixels and pass the checks below without anything having
  // been painted.
  ASSERT_FALSE(row.IsRectEmpty());
  ASSERT_FALSE(trailing.IsRectEmpty());

  auto plain = print(L"docking_bar_rows_nc_area");
  EXPECT_EQ(CountColour(*plain, caption, kMagenta), 0);
  EXPECT_EQ(CountColour(*plain, row, kMagenta), 0);
  EXPECT_EQ(CountColour(*plain, trailing, kMagenta), 0);
  // The caption is drawn over the background: not all of it is background.
  EXPECT_LT(CountColour(*plain, caption, background), caption.Width() * caption.Height());

  constexpr COLORREF kFlashBack = RGB(255, 0, 0);
  // The flash is only started here; the test calls the timer's handler itself, so the phases
  // change at known points.
  ASSERT_TRUE(first->FlashCaption(5, 60000, RGB(255, 255, 255), kFlashBack));
  first->OnFlashCaptionTimer();  // the highlighted phase
  auto flashing = print(L"docking_bar_rows_nc_flash");
  // The caption's text and button lie over the flash colour, so a third of the area is asked for
  // rather than all of it.
  EXPECT_GT(CountColour(*flashing, caption, kFlashBack), caption.Width() * caption.Height() / 3);
  EXPECT_EQ(CountColour(*flashing, row, kFlashBack), 0);
  first->OnFlashCaptionTimer();  // the plain phase
  auto after = print(L"docking_bar_rows_nc_flash_off");
  // Compared with the count before flashing rather than with 0, because the theme itself may use
  // this colour in the caption.
  EXPECT_EQ(CountColour(*after, caption, kFlashBack), CountColour(*plain, caption, kFlashBack));
  first->FlashCaption(0, 0, RGB(255, 255, 255), kFlashBack);
}

}  // namespace
