// The tool bar's layout on hidden windows, in the Office 2003 theme (chevron 11 pixels, 4 kept
// free before it, buttons of a docked horizontal bar 1 pixel up, rows of a floating bar without
// gaps, 6 between docked lines): what a docked bar hides behind its chevron, the sizes for each
// dock mode, wrapping a floating bar by its height and by its width, the remembered floating
// width, and the rectangles of single and multiple rows.
#include "tool_bar_support.h"
#include "toolkit/docking/dock_bar.h"

#include <algorithm>
#include <functional>

namespace {

using tbtest::SizedBar;
using tbtest::ToolBarFixture;

constexpr UINT kA = 1001, kB = 1002, kC = 1003, kD = 1004, kE = 1005, kF = 1006;
constexpr int kChevron = 11, kCorner = 4, kRowOffset = -1;
// A docked or floating bar has the border styles of its dock bar: 2 pixels on each side.
constexpr int kBorders = 4;

class ToolBarLayoutTest : public ToolBarFixture {
 protected:
  // Row breaks of the floating kind among the buttons: the index of each button ending a row.
  std::vector<int> FloatingBreaks() const {
    std::vector<int> breaks;
    for (int i = 0; i < bar->GetButtonsCount(); ++i)
      if (!bar->IsContentExpandButton(i) && bar->GetButton(i)->GetRowBreak(2)) breaks.push_back(i);
    return breaks;
  }
  void Float() {
    frame->FloatControlBar(bar, CPoint(100, 100));
    ASSERT_TRUE(bar->IsFloating());
  }
  void SixEqualButtons() {
    const UINT ids[] = {kA, kB, kC, kD, kE, kF};
    ASSERT_TRUE(bar->SetButtons(ids, 6));
  }
};

// A docked bar narrower than its buttons: [A B | C D | E] with A, B, C 30 wide, D 40, E 10.
TEST_F(ToolBarLayoutTest, ADockedBarHidesWhatDoesNotFitBehindItsChevronInBarOrder) {
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}, {kC, {30, 22}}, {kD, {40, 22}}, {kE, {10, 22}}};
  const UINT ids[] = {kA, kB, 0, kC, kD, 0, kE};
  ASSERT_TRUE(bar->SetButtons(ids, 7));
  ASSERT_TRUE(bar->IsContentExpandButton(7));
  struct Case {
    const char* what;
    int room;  // the buttons' share of the client width (chevron and corner come on top)
    std::vector<int> visible;
    std::vector<int> listed;
    std::vector<int> lefts;  // of the visible buttons before the chevron
    // Buttons that did not fit keep the place they were measured at (before any centring).
    std::vector<std::pair<int, CRect>> overflow;
  };
  const Case cases[] = {
      {"everything fits", 152, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {0, 30, 60, 66, 96, 136, 142}, {}},
      {"D goes, the small E after it stays", 112, {0, 1, 2, 3, 5, 6, 7}, {4}, {0, 30, 60, 66, 96, 102},
       {{4, CRect(96, 0, 136, 22)}}},
      {"C, D and E go with the separator of their groups; none is left at the end", 70, {0, 1, 7}, {3, 4, 5, 6},
       {0, 30}, {{3, CRect(66, 0, 96, 22)}, {4, CRect(66, 0, 106, 22)}, {6, CRect(66, 0, 76, 22)}}},
  };
  for (const Case& c : cases) {
    const CRect client = SetClientSize(c.room + kCorner + kChevron, 26);
    EXPECT_EQ(Visible(), c.visible) << c.what;
    EXPECT_EQ(HiddenList(), c.listed) << c.what;
    std::vector<int> lefts;
    for (int i : Visible())
      if (!bar->IsContentExpandButton(i)) lefts.push_back(bar->GetButtonRect(i).left);
    EXPECT_EQ(lefts, c.lefts) << c.what;
    for (const auto& [index, rect] : c.overflow)
      EXPECT_EQ(bar->GetButtonRect(index), rect) << c.what << " button " << index;
    // One line, centred in the client height, then moved up by the theme.
    for (int i : Visible()) {
      if (bar->IsContentExpandButton(i)) continue;
      EXPECT_EQ(bar->GetButtonRect(i).top, (26 - 22) / 2 + kRowOffset) << c.what << " button " << i;
      EXPECT_EQ(bar->GetButtonRect(i).Height(), 22) << c.what << " button " << i;
    }
    // The chevron at the far end, across the whole client height, moved with the buttons.
    EXPECT_EQ(bar->GetButtonRect(7), CRect(client.right - kChevron, kRowOffset, client.right, 26 + kRowOffset))
        << c.what;
  }
}

// A moved or sized bar arranges its buttons and repaints before the control bar handles the
// message (its sizing then asks for a re-layout, which arranges again): 'a' arrange, 'r' redraw,
// 'l' re-layout request.
TEST_F(ToolBarLayoutTest, AMovedOrSizedBarArrangesAndRedrawsBeforeTheControlBarHandlesIt) {
  const UINT ids[] = {kA, kB};
  ASSERT_TRUE(bar->SetButtons(ids, 2));
  SetClientSize(200, 26);
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* calls;
  };
  const Case cases[] = {
      {"sized", [&] { bar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 26)); }, "rla"},
      {"moved", [&] { bar->SetWindowPos(nullptr, 5, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, "ar"},
      // The control bar's handling of the position change sends the size change.
      {"resized", [&] { SetClientSize(150, 26); }, "arrla"},
  };
  for (const Case& c : cases) {
    bar->calls.clear();
    c.act();
    EXPECT_EQ(bar->calls, c.calls) << c.what;
  }
}

TEST_F(ToolBarLayoutTest, LeadingDoubledAndOrphanSeparatorsAreNeverShown) {
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}, {kC, {30, 22}}};
  const UINT ids[] = {0, kA, 0, 0, kB, 0, kC};
  ASSERT_TRUE(bar->SetButtons(ids, 7));
  bar->GetButton(6)->ModifyStyle(TBBS_HIDDEN, 0);
  SetClientSize(300, 26);
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 4, 7}));
  EXPECT_EQ(bar->GetButtonRect(1).left, 0);
  EXPECT_EQ(bar->GetButtonRect(2).left, 30);
  EXPECT_EQ(bar->GetButtonRect(4).left, 36) << "separators not shown take no room";
  EXPECT_TRUE(HiddenList().empty()) << "a hidden button is never listed";
}

TEST_F(ToolBarLayoutTest, ABarWithNoButtonsHasNoChevronAndOneOfOnlyTheChevronShowsNothingElse) {
  EXPECT_TRUE(bar->SetButtons(nullptr, 0));
  EXPECT_EQ(bar->GetButtonsCount(), 0);
  EXPECT_EQ(bar->GetContentExpandButton(), nullptr);
  const UINT ids[] = {kA};
  ASSERT_TRUE(bar->SetButtons(ids, 1));
  ASSERT_TRUE(bar->RemoveButton(0, false));
  ASSERT_EQ(bar->GetButtonsCount(), 1);
  SetClientSize(100, 26);
  EXPECT_EQ(Visible(), std::vector<int>{0});
  EXPECT_TRUE(bar->IsContentExpandButton(0));
}

// Sizes for the docking modes: one row docked horizontally, one button per line docked
// vertically; borders 1, 1, 0, 0 from the fallback metrics.
TEST_F(ToolBarLayoutTest, DockModesGiveOneRowOrOneButtonPerLine) {
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}, {kC, {30, 22}}};
  const UINT ids[] = {kA, kB, 0, kC};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  EXPECT_FALSE(bar->CalcNcMetrics());
  EXPECT_EQ(bar->m_cxLeftBorder, 1);
  EXPECT_EQ(bar->m_cxRightBorder, 1);
  EXPECT_EQ(bar->m_cyTopBorder, 0);
  EXPECT_EQ(bar->m_cyBottomBorder, 0);
  // Row: 30 + 30 + 6 + 30, the chevron, half the gap of 6, the two side borders.
  const CSize horizontal = bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  EXPECT_EQ(horizontal, CSize(96 + kChevron + 3 + 2 + kBorders, 22 + kBorders));
  // Column: 22 + 22 + 6 + 22, the chevron, the gap, the two borders along.
  const CSize vertical = bar->CalcDynamicLayout(-1, LM_VERTDOCK);
  EXPECT_EQ(vertical, CSize(30 + kBorders, 72 + kChevron + 6 + 2 + kBorders));
}

// A theme that measures the bar's frame itself: insets 3, 2, 4, 1, a gripper 9 wide across
// horizontal bars and 11 high across vertical ones.
class FramingManager : public tbtest::SpyManager {
 public:
  bool CalcToolbarNcArea(RECT& insets, int& gripperWidthH, int& gripperHeightV, CObject*, LPARAM) override {
    insets = RECT{3, 2, 4, 1};
    gripperWidthH = 9;
    gripperHeightV = 11;
    return true;
  }
};

// Its borders are the insets, and a docked bar's gripper is the strip beside (horizontal) or
// above (vertical) the content, inside the insets of the window; a floating bar keeps none.
TEST_F(ToolBarLayoutTest, AThemeThatMeasuresTheFrameGivesTheBordersAndTheGripperStrip) {
  g_PaintManagerHolder.ReplaceManager(new FramingManager);
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_GRIPPER);
  struct Case {
    const char* where;
    UINT dockBar;  // 0: floating
  };
  const Case cases[] = {{"top", AFX_IDW_DOCKBAR_TOP}, {"left", AFX_IDW_DOCKBAR_LEFT}, {"floating", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.dockBar != 0)
      frame->DockControlBar(bar, c.dockBar);
    else
      Float();
    const CRect none(-1, -1, -1, -1);
    bar->SetNcCaptionRect(none);
    ASSERT_TRUE(bar->CalcNcMetrics());
    EXPECT_EQ(CRect(bar->m_cxLeftBorder, bar->m_cyTopBorder, bar->m_cxRightBorder, bar->m_cyBottomBorder),
              CRect(3, 2, 4, 1));
    CRect window;
    bar->GetWindowRect(&window);
    const int w = window.Width(), h = window.Height();
    switch (c.dockBar) {
      case AFX_IDW_DOCKBAR_TOP: EXPECT_EQ(bar->GetNcCaptionRect(), CRect(3, 2, 12, h - 1)); break;
      case AFX_IDW_DOCKBAR_LEFT: EXPECT_EQ(bar->GetNcCaptionRect(), CRect(3, 2, w - 4, 13)); break;
      default: EXPECT_EQ(bar->GetNcCaptionRect(), none);
    }
  }
}

// A bar in panel mode has no chevron, is not centred and moves its buttons 2 pixels across.
TEST_F(ToolBarLayoutTest, APanelBarHasNoChevronAndMovesItsButtonsAcross) {
  bar->PutBarFlag(CExtToolControlBar::kBarPanelMode, true);
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}};
  const UINT ids[] = {kA, kB};
  ASSERT_TRUE(bar->SetButtons(ids, 2));
  EXPECT_EQ(bar->GetButtonsCount(), 2);
  EXPECT_EQ(bar->GetContentExpandButton(), nullptr);
  SetClientSize(200, 40);
  EXPECT_EQ(bar->GetButtonRect(0), CRect(0, 2 + kRowOffset, 30, 24 + kRowOffset));
  EXPECT_EQ(bar->GetButtonRect(1), CRect(30, 2 + kRowOffset, 60, 24 + kRowOffset));
}

// In a panel bar a button that breaks its row is placed even past the edge, and the next button
// starts the next row.
TEST_F(ToolBarLayoutTest, APanelBarPlacesARowBreakingButtonAndStartsTheNextRowAfterIt) {
  bar->PutBarFlag(CExtToolControlBar::kBarPanelMode, true);
  bar->sizes = {{kA, {23, 22}}, {kB, {23, 22}}, {kC, {23, 22}}};
  const UINT ids[] = {kA, kB, kC};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  for (int kind = 0; kind < 4; ++kind) bar->GetButton(1)->SetRowBreak(kind, true);
  SetClientSize(40, 80);
  EXPECT_TRUE(bar->GetButton(1)->IsVisible());
  EXPECT_TRUE(bar->GetButton(2)->IsVisible());
  const CRect b = bar->GetButtonRect(1), c = bar->GetButtonRect(2);
  EXPECT_EQ(b.left, 23);
  EXPECT_EQ(c.left, 0);
  EXPECT_GT(c.top, b.top);
}

// The smallest bar still shows its chevron and its narrowest button.
TEST_F(ToolBarLayoutTest, TheMinimumSizeHoldsTheChevronAndTheSmallestButton) {
  bar->sizes = {{kA, {30, 22}}, {kB, {20, 26}}};
  const UINT ids[] = {kA, 0, kB};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  SetClientSize(200, 30);
  CRect window, client;
  bar->GetWindowRect(&window);
  bar->GetClientRect(&client);
  const CSize minimum = bar->GetMinimumSize(true);
  EXPECT_EQ(minimum.cx, kChevron + 20 + window.Width() - client.Width());
  EXPECT_EQ(minimum.cy, 22) << "across the bar: the chevron's proposed height";
}

// A floating bar of six 23 x 22 buttons dragged by its height: the width grows in steps of 11
// until the rows fit, then the bar takes the width its rows need.
TEST_F(ToolBarLayoutTest, AFloatingBarResizedByItsHeightWrapsInStepsOfEleven) {
  SixEqualButtons();
  Float();
  struct Case {
    int height;
    std::vector<int> breaks;
    int resultHeight;
  };
  const Case cases[] = {
      {200, {0, 1, 2, 3, 4}, 6 * 22 + 1},  // 11 already fits: one button a row
      {70, {1, 3}, 3 * 22 + 1},            // 55: two a row
      {50, {2}, 2 * 22 + 1},               // 77: three a row
      {30, {}, 22 + 1},                    // 143: one row
  };
  for (const Case& c : cases) {
    const CSize size = bar->CalcDynamicLayout(c.height, LM_HORZ | LM_LENGTHY | LM_COMMIT);
    EXPECT_EQ(FloatingBreaks(), c.breaks) << "height " << c.height;
    EXPECT_EQ(size.cy, c.resultHeight + kBorders) << "height " << c.height;
  }
  // The widths tried for 70: 11, 22, ... until two a row fit at 55; then the rows' own width.
  bar->wraps.clear();
  bar->CalcDynamicLayout(70, LM_HORZ | LM_LENGTHY | LM_COMMIT);
  EXPECT_EQ(bar->wraps, (std::vector<int>{11, 22, 33, 44, 55, 47}));
}

// Dragged by its width, a floating bar keeps the row count of the proposed width at the
// narrowest width that gives it (the bisection): 100 pixels hold four buttons in the first row
// and two in the second; three and three need only 69.
TEST_F(ToolBarLayoutTest, AFloatingBarResizedByItsWidthBalancesItsRows) {
  SixEqualButtons();
  Float();
  struct Case {
    int width;
    std::vector<int> breaks;
    int resultWidth;  // rows + 1 floating pixel + the side borders (without the dock bar's)
  };
  const Case cases[] = {
      {100, {2}, 69 + 1 + 2},
      {200, {}, 138 + 1 + 2},
      {60, {1, 3}, 46 + 1 + 2},
      {5, {0, 1, 2, 3, 4}, 23 + 1 + 2},
  };
  for (const Case& c : cases) {
    const CSize size = bar->CalcDynamicLayout(c.width, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(FloatingBreaks(), c.breaks) << "width " << c.width;
    EXPECT_EQ(size.cx, c.resultWidth + kBorders) << "width " << c.width;
  }
}

TEST_F(ToolBarLayoutTest, TheFloatingWidthIsRememberedAcrossDockingAndChangedOnlyByACommit) {
  SixEqualButtons();
  Float();
  bar->CalcDynamicLayout(100, LM_HORZ | LM_COMMIT);
  const UINT remembered = bar->m_nMRUWidth;
  EXPECT_EQ(remembered, 70u);
  bar->CalcDynamicLayout(300, LM_HORZ);
  bar->CalcDynamicLayout(300, LM_HORZ | LM_LENGTHY);
  EXPECT_EQ(bar->m_nMRUWidth, remembered) << "only a committed layout changes it";
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
  ASSERT_FALSE(bar->IsFloating());
  bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  EXPECT_EQ(bar->m_nMRUWidth, remembered);
  Float();
  const CSize floating = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  EXPECT_EQ(FloatingBreaks(), std::vector<int>{2});
  EXPECT_EQ(floating.cx, 70 + 2 + kBorders);
}

// Buttons of 22, 30 and 16 pixels in one docked row are centred in the client height.
TEST_F(ToolBarLayoutTest, ASingleDockedRowCentresButtonsOfDifferentHeights) {
  bar->sizes = {{kA, {23, 22}}, {kB, {23, 30}}, {kC, {23, 16}}};
  const UINT ids[] = {kA, kB, kC};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  SetClientSize(200, 34);
  EXPECT_EQ(bar->GetButtonRect(0), CRect(0, 6 + kRowOffset, 23, 28 + kRowOffset));
  EXPECT_EQ(bar->GetButtonRect(1), CRect(23, 2 + kRowOffset, 46, 32 + kRowOffset));
  EXPECT_EQ(bar->GetButtonRect(2), CRect(46, 9 + kRowOffset, 69, 25 + kRowOffset));
}

// [A | B C] with C 36 high: the separator spans its line, which is as thick as every button
// placed in it, C included also when it finds no room and goes behind the chevron.
TEST_F(ToolBarLayoutTest, ALineIsAsThickAsEveryButtonPlacedInItShownOrNot) {
  bar->sizes = {{kA, {23, 22}}, {kB, {23, 22}}, {kC, {23, 36}}};
  const UINT ids[] = {kA, 0, kB, kC};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  const struct {
    const char* what;
    int room;
    bool tallShown;
  } cases[] = {{"the tall button fits", 100, true}, {"the tall button finds no room", 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetClientSize(c.room + kCorner + kChevron, 40);
    EXPECT_EQ(bar->GetButton(3)->IsVisible(), c.tallShown);
    EXPECT_EQ(bar->GetButtonRect(1), CRect(23, 2 + kRowOffset, 29, 38 + kRowOffset));
    EXPECT_EQ(bar->GetButtonRect(2), CRect(29, 9 + kRowOffset, 52, 31 + kRowOffset));
  }
}

// Two floating rows [A B] [C | D]: each row as tall as its tallest button (the cursor keeps at
// least the default 22), buttons centred in it, the separator spanning its row; everything
// moved by (2, 1) inside the floating frame.
TEST_F(ToolBarLayoutTest, FloatingRowsAreAsTallAsTheirTallestButton) {
  bar->sizes = {{kA, {23, 22}}, {kB, {23, 30}}, {kC, {23, 16}}, {kD, {23, 22}}};
  const UINT ids[] = {kA, kB, kC, 0, kD};
  ASSERT_TRUE(bar->SetButtons(ids, 5));
  Float();
  EXPECT_EQ(bar->WrapToolBar(55, 32767), 2);
  ASSERT_EQ(FloatingBreaks(), std::vector<int>{1});
  SetClientSize(200, 100);
  EXPECT_EQ(bar->GetButtonRect(0), CRect(2, 4 + 1, 25, 26 + 1));
  EXPECT_EQ(bar->GetButtonRect(1), CRect(25, 0 + 1, 48, 30 + 1));
  EXPECT_EQ(bar->GetButtonRect(2), CRect(2, 33 + 1, 25, 49 + 1));
  EXPECT_EQ(bar->GetButtonRect(4), CRect(31, 30 + 1, 54, 52 + 1));
  const CRect separator = bar->GetButtonRect(3);
  EXPECT_EQ(separator.left, 25);
  EXPECT_EQ(separator.top, 31);
  EXPECT_EQ(separator.bottom, 53);
  EXPECT_FALSE(bar->GetButton(5)->IsVisible()) << "a floating bar shows no chevron";
}

}  // namespace

namespace {

// A bar that fills its dock row, as the menu bar does: too long for its dock bar, it wraps once
// more at the dock bar's length less the room of its chevron (11 + 6).
class RowFillerBar : public tbtest::SizedBar {
 public:
  bool IsRowFiller() const override { return true; }
};

// A frame of its own, 300 pixels high, in the Office 2003 theme, docking on every side on the
// framework's dock bars or the toolkit's; null when it cannot be made.
CFrameWnd* NewFrame(const wchar_t* title, int width, bool toolkitDockBars = false) {
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003);
  auto* frame = new CFrameWnd;  // deletes itself when its creation fails
  if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, CRect(0, 0, width, 300))) return nullptr;
  if (!toolkitDockBars) frame->EnableDocking(CBRS_ALIGN_ANY);
  else if (!CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true)) return nullptr;
  return frame;
}

// A dynamic bar on top of the frame, with docking everywhere.
bool MakeBar(tbtest::SizedBar& bar, CFrameWnd* frame, UINT id, const wchar_t* title) {
  if (!bar.Create(title, frame, id, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC)) return false;
  bar.EnableDocking(CBRS_ALIGN_ANY);
  return true;
}

// On the toolkit's dock bars a second bar docked just right of the first shares its row (as a
// drop there docks it), unless it has the own-row flag.
TEST(ToolBarOwnRowTest, ABarWithTheOwnRowFlagIsDockedAloneInItsRow) {
  CFrameWnd* frame = NewFrame(L"Own row", 700, true);
  ASSERT_NE(frame, nullptr);
  const UINT ids[] = {2001, 2002};
  tbtest::SizedBar first;
  ASSERT_TRUE(MakeBar(first, frame, 0xE850, L"First"));
  ASSERT_TRUE(first.SetButtons(ids, 2));
  frame->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  frame->RecalcLayout();
  for (bool ownRow : {false, true}) {
    SCOPED_TRACE(ownRow ? "own row" : "shared row");
    auto* second = new tbtest::SizedBar;
    ASSERT_TRUE(MakeBar(*second, frame, 0xE851, L"Second"));
    ASSERT_TRUE(second->SetButtons(ids, 2));
    second->PutBarFlag(CExtToolControlBar::kBarOwnRow, ownRow);
    EXPECT_EQ(second->WantsOwnRow(), ownRow);
    CRect one;
    first.GetWindowRect(&one);
    CRect beside(one.right + 4, one.top, one.right + 100, one.bottom);
    auto* top = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    ASSERT_NE(top, nullptr);
    top->DockControlBarEx(second, &beside, true, false);
    frame->RecalcLayout();
    CRect two;
    first.GetWindowRect(&one);
    second->GetWindowRect(&two);
    EXPECT_EQ(two.top == one.top, !ownRow) << "first at " << one.top << ", second at " << two.top;
    second->RemoveAllButtons();
    second->DestroyWindow();
    delete second;
    frame->RecalcLayout();
  }
  first.RemoveAllButtons();
  frame->DestroyWindow();
}

// A bar that may show a caption strip of its own while it floats.
class CaptionedBar : public tbtest::SizedBar {
 public:
  bool HasCaption(bool* onTop, bool* withText) const override {
    if (onTop != nullptr) *onTop = true;
    if (withText != nullptr) *withText = true;
    return captioned;
  }
  bool captioned = false;
};

TEST(ToolBarCaptionTest, AFloatingBarWithACaptionStripIsTallerByTheStripsThickness) {
  CFrameWnd* frame = NewFrame(L"Caption strip", 600);
  ASSERT_NE(frame, nullptr);
  CaptionedBar bar;
  ASSERT_TRUE(MakeBar(bar, frame, 0xE850, L"Captioned"));
  const UINT ids[] = {2001, 2002, 2003};
  ASSERT_TRUE(bar.SetButtons(ids, 3));
  frame->FloatControlBar(&bar, CPoint(100, 100));
  ASSERT_TRUE(bar.IsFloating());
  bar.SetNcCaptionRect(CRect(0, 0, 120, 13));
  const CSize plain = bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  bar.captioned = true;
  const CSize captioned = bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
  EXPECT_EQ(captioned.cx, plain.cx);
  EXPECT_EQ(captioned.cy, plain.cy + 13);
  // The strip's thickness is its smaller side, also when it stands upright.
  bar.SetNcCaptionRect(CRect(0, 0, 9, 80));
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH).cy, plain.cy + 9);
  bar.captioned = false;
  bar.RemoveAllButtons();
  bar.DestroyWindow();
  frame->DestroyWindow();
}

TEST(ToolBarRowFillerTest, ARowFillerTooLongForItsDockBarWrapsAndKeepsRoomForItsChevron) {
  CFrameWnd* frame = NewFrame(L"Row filler", 600);
  ASSERT_NE(frame, nullptr);
  RowFillerBar bar;
  ASSERT_TRUE(MakeBar(bar, frame, 0xE850, L"Filler"));
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  std::vector<UINT> ids;
  for (UINT id = 2001; id <= 2010; ++id) {
    ids.push_back(id);
    bar.sizes[id] = SIZE{100, 22};
  }
  ASSERT_TRUE(bar.SetButtons(ids.data(), static_cast<int>(ids.size())));
  frame->RecalcLayout();
  // The dock bar's layout rectangle, else its client area: the length the bar measures against.
  CRect dockClient = bar.m_pDockBar->m_rectLayout;
  if (dockClient.IsRectEmpty()) bar.m_pDockBar->GetClientRect(&dockClient);
  const int margins = 2 + 4;  // side borders and the dock bar's border styles
  const int perRow = (dockClient.Width() - (11 + 6) + margins) / 100;
  ASSERT_GT(perRow, 0);
  ASSERT_LT(perRow, 10);
  bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  std::vector<int> breaks;
  for (int i = 0; i < 10; ++i)
    if (bar.GetButton(i)->GetRowBreak(0)) breaks.push_back(i);
  std::vector<int> expected;
  for (int i = perRow - 1; i < 9; i += perRow) expected.push_back(i);
  EXPECT_EQ(breaks, expected);
  EXPECT_NE(extpaint::QueryOf(&bar).PaintQueryBarStateWord(1) & CExtToolControlBar::kLayoutWrapped, 0u);
  bar.RemoveAllButtons();
  bar.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace

namespace {

// Right-to-left rows, as the menu bar arranges them: right-aligned, 7 pixels short of the
// room before the chevron; a row too full for that margin stays where it starts rather than
// pushing its first button out of the bar.
class RightToLeftBar : public tbtest::SizedBar {
 public:
  bool IsRightToLeft() const override { return true; }
};

TEST(ToolBarRightToLeftTest, RowsAreRightAlignedSevenPixelsShortOfTheEndWithinTheBar) {
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003);
  CFrameWnd* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, L"Right to left", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
  RightToLeftBar bar;
  frame->EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(bar.Create(L"Rtl", frame, 0xE851, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  const int room = 200 - kChevron - kCorner;
  const struct {
    int width;  // of each of the two buttons
    int firstLeft, lastRight;
  } cases[] = {
      {30, room - 7 - 60, room - 7},
      {91, 0, 182},  // 3 pixels to spare
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    bar.sizes = {{kA, {c.width, 22}}, {kB, {c.width, 22}}};
    const UINT ids[] = {kA, kB};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    CRect window, client;
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    bar.SetWindowPos(nullptr, 0, 0, 200 + window.Width() - client.Width(), 26 + window.Height() - client.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar.GetClientRect(&client);
    ASSERT_EQ(client.Width(), 200);
    bar.ArrangeButtons();
    EXPECT_TRUE(bar.GetButton(0)->IsVisible());
    EXPECT_TRUE(bar.GetButton(1)->IsVisible());
    EXPECT_EQ(bar.GetButtonRect(0).left, c.firstLeft);
    EXPECT_EQ(bar.GetButtonRect(1).right, c.lastRight);
  }
  bar.RemoveAllButtons();
  bar.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
