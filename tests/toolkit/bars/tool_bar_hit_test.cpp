// Finding buttons: the hit test with its nearest rule, the open button under a screen point
// (asked by popup menus), the hover notifications a button hears, the next navigable button,
// mnemonics, and keyboard navigation.
#include "tool_bar_support.h"

namespace {

using tbtest::ToolBarFixture;

constexpr UINT kA = 1201, kB = 1202, kC = 1203, kD = 1204;

class ToolBarHitTest : public ToolBarFixture {
 protected:
  // [A | B] docked in one row: A 0-30, separator 30-36, B 36-66, all 1..23 high.
  void Row() {
    bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}};
    const UINT ids[] = {kA, 0, kB};
    ASSERT_TRUE(bar->SetButtons(ids, 3));
    SetClientSize(200, 26);
    ASSERT_EQ(bar->GetButtonRect(2), CRect(36, 1, 66, 23));
  }
  void Text(UINT id, const wchar_t* text) {
    CExtCmdItem item(id);
    item.m_strMenuText = text;
    item.m_strToolBarText = text;
    ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
  }
};

TEST_F(ToolBarHitTest, TheHitTestFindsTheButtonUnderThePointOrTheNearestOne) {
  Row();
  struct Case {
    POINT point;
    DWORD required, excluded;
    bool nearest;
    int expected;
  };
  const Case cases[] = {
      {{10, 10}, 0, TBBS_SEPARATOR, false, 0},
      {{33, 10}, 0, TBBS_SEPARATOR, false, -1},  // on the separator, which HitTestButton leaves out
      {{33, 10}, 0, 0, false, 1},
      {{10, 10}, TBBS_CHECKBOX, 0, false, -1},     // A lacks a required bit
      {{150, 10}, 0, TBBS_SEPARATOR, false, -1},   // nothing there
      {{120, 10}, 0, TBBS_SEPARATOR, true, 2},     // across the row: B (69) before the chevron (74)
      {{180, 10}, 0, TBBS_SEPARATOR, true, 3},     // the chevron at the far end
      {{-40, 10}, 0, TBBS_SEPARATOR, true, 0},
      {{20, 100}, 0, TBBS_SEPARATOR, true, 0},     // below: A at 89, B at 94
      {{44, 100}, 0, TBBS_SEPARATOR, true, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bar->HitTestButtonEx(c.point, c.required, c.excluded, c.nearest), c.expected)
        << "(" << c.point.x << ", " << c.point.y << ")";
  EXPECT_EQ(bar->HitTestButton(POINT{50, 10}), 2);
}

// What a popup menu's click handler asks a tool bar under a release: whether the point is over
// the button whose menu is open.
TEST_F(ToolBarHitTest, TheOpenButtonAnswersForScreenPointsOverIt) {
  Row();
  CRect a = bar->GetButtonRect(0), b = bar->GetButtonRect(2);
  bar->ClientToScreen(&a);
  bar->ClientToScreen(&b);
  EXPECT_FALSE(bar->IsOverMenuOpenButton(b.CenterPoint())) << "no menu open";
  bar->SetMenuOpenButton(2);
  EXPECT_TRUE(bar->IsOverMenuOpenButton(b.CenterPoint()));
  EXPECT_TRUE(bar->IsOverMenuOpenButton(b.TopLeft()));
  EXPECT_FALSE(bar->IsOverMenuOpenButton(POINT{b.right, b.top})) << "the right edge is outside";
  EXPECT_FALSE(bar->IsOverMenuOpenButton(a.CenterPoint()));
  bar->SetMenuOpenButton(-1);
  EXPECT_FALSE(bar->IsOverMenuOpenButton(b.CenterPoint()));
}

TEST_F(ToolBarHitTest, TheNextNavigableButtonSkipsSeparatorsHiddenAndDisabledButtonsAndWraps) {
  EXPECT_EQ(bar->NextNavigableButton(0, true, false), -1) << "no buttons";
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}, {kC, {30, 22}}, {kD, {30, 22}}};
  const UINT one[] = {kA};
  ASSERT_TRUE(bar->SetButtons(one, 1));
  ASSERT_TRUE(bar->RemoveButton(0, false));
  EXPECT_EQ(bar->NextNavigableButton(0, true, false), 0) << "one button";
  const UINT ids[] = {kA, 0, kB, kC, kD};
  ASSERT_TRUE(bar->SetButtons(ids, 5));
  SetClientSize(300, 26);
  bar->GetButton(3)->ModifyStyle(TBBS_DISABLED, 0);
  bar->GetButton(4)->ModifyStyle(TBBS_HIDDEN, 0);
  SetClientSize(301, 26);
  // 0 A, 1 separator, 2 B, 3 C (disabled), 4 D (hidden), 5 the chevron.
  EXPECT_EQ(bar->NextNavigableButton(0, true, false), 2);
  EXPECT_EQ(bar->NextNavigableButton(2, true, false), 3);
  EXPECT_EQ(bar->NextNavigableButton(2, true, true), 5);
  EXPECT_EQ(bar->NextNavigableButton(5, true, true), 0) << "wraps";
  EXPECT_EQ(bar->NextNavigableButton(0, false, true), 5) << "wraps backwards";
  EXPECT_EQ(bar->NextNavigableButton(2, false, false), 0);
  // From no button at all the walk starts at either end and may end at the other.
  EXPECT_EQ(bar->NextNavigableButton(-1, true, true), 0);
  EXPECT_EQ(bar->NextNavigableButton(-1, false, true), 5);
  bar->GetButton(0)->ModifyStyle(TBBS_DISABLED, 0);
  bar->GetButton(2)->ModifyStyle(TBBS_DISABLED, 0);
  EXPECT_EQ(bar->NextNavigableButton(-1, true, true), 5) << "only the far end is left";
  bar->GetButton(5)->ModifyStyle(TBBS_DISABLED, 0);
  EXPECT_EQ(bar->NextNavigableButton(-1, true, true), -1) << "nothing to go to";
  EXPECT_EQ(bar->NextNavigableButton(-1, false, false), 5);
}

TEST_F(ToolBarHitTest, AMnemonicFindsTheVisibleOrdinaryButtonWhoseCaptionMarksIt) {
  Text(kA, L"&Open");
  Text(kB, L"Sa&ve");
  Text(kC, L"&&Escaped");
  Text(kD, L"Fi&nd && &Replace");
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}, {kC, {30, 22}}, {kD, {30, 22}}};
  const UINT ids[] = {kA, kB, kC, kD};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  SetClientSize(300, 26);
  EXPECT_EQ(bar->FindButtonByMnemonic(L'v'), 1);
  EXPECT_EQ(bar->FindButtonByMnemonic(L'O'), 0);
  EXPECT_EQ(bar->FindButtonByMnemonic(L'e'), -1) << "a doubled ampersand marks nothing";
  EXPECT_EQ(bar->FindButtonByMnemonic(L'N'), 3);
  EXPECT_EQ(bar->FindButtonByMnemonic(L'r'), 3) << "every marked character of a caption counts";
  bar->GetButton(1)->ModifyStyle(TBBS_HIDDEN, 0);
  EXPECT_EQ(bar->FindButtonByMnemonic(L'v'), -1) << "hidden";
}

// A button with a separate drop-down part that counts the hover notifications it gets.
class HoverCountingButton : public tbtest::FixedButton {
 public:
  HoverCountingButton(CExtToolControlBar* bar, UINT id) : FixedButton(bar, id, SIZE{40, 22}) {
    SetSeparatedDropDown(true);
  }
  void OnHover(CPoint point, bool enter, bool* handled) override {
    if (enter) ++enters;
    FixedButton::OnHover(point, enter, handled);
  }
  void OnHoverMove(CPoint point, bool* handled) override {
    ++moves;
    FixedButton::OnHoverMove(point, handled);
  }
  int enters = 0, moves = 0;
};

// The hover follows the pointer point by point: a fresh hover at the point last entered sends
// neither an enter nor a move, but the drop-down part turning hot under a still pointer is a
// move the button hears.
TEST_F(ToolBarHitTest, TheHoveredButtonHearsTheMovesThatMatterToIt) {
  Row();
  auto* spy = new HoverCountingButton(bar, kC);
  ASSERT_TRUE(bar->InsertButtonObject(-1, spy, false));
  SetClientSize(201, 26);
  ASSERT_EQ(bar->GetButton(3), spy);
  ASSERT_TRUE(spy->IsVisible());
  const CRect drop = spy->GetDropDownRect();
  ASSERT_FALSE(drop.IsRectEmpty());
  const POINT inDrop = drop.CenterPoint();
  const POINT inMain{spy->GetRect().left + 2, inDrop.y};
  const POINT nowhere{150, 10};
  struct Case {
    const char* what;
    POINT point;
    int enters, moves;  // added by this step
    bool dropHot;       // the bar's drop-down-hot flag afterwards
  };
  const Case cases[] = {
      // The hover arrives in the drop-down part: the part is not hot yet (no button was hovered).
      {"enter at the drop-down part", inDrop, 1, 1, false},
      {"the part turns hot under the still pointer", inDrop, 0, 1, true},
      {"the same point again", inDrop, 0, 1, true},
      {"off the button", nowhere, 0, 0, false},
      {"back at the point last entered", inDrop, 0, 0, false},
      {"on to the main part", inMain, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int enters = spy->enters, moves = spy->moves;
    bar->UpdateHover(c.point, false);
    EXPECT_EQ(spy->enters - enters, c.enters);
    EXPECT_EQ(spy->moves - moves, c.moves);
    EXPECT_EQ((bar->GetBarFlags() & CExtToolControlBar::kBarDropDownHot) != 0, c.dropHot);
  }
  bar->UpdateHover(nowhere, false);
}

// Two floating rows [A B] [C D].
TEST_F(ToolBarHitTest, ArrowKeysMoveToTheNearestButtonBeyondInTheirDirection) {
  bar->sizes = {{kA, {23, 22}}, {kB, {23, 22}}, {kC, {23, 22}}, {kD, {23, 22}}};
  const UINT ids[] = {kA, kB, kC, kD};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  frame->FloatControlBar(bar, CPoint(100, 100));
  ASSERT_EQ(bar->WrapToolBar(50, 32767), 2);
  SetClientSize(200, 100);
  EXPECT_EQ(bar->NavigateByKey(VK_RIGHT, 0), -1) << "bars navigate only when their flags say so";
  bar->PutBarFlag(CExtToolControlBar::kBarNavigateAcross, true);
  EXPECT_EQ(bar->NavigateByKey(VK_RIGHT, 0), 1);
  EXPECT_EQ(bar->NavigateByKey(VK_LEFT, 1), 0);
  EXPECT_EQ(bar->NavigateByKey(VK_RIGHT, 1), 1) << "nothing beyond: the current stays";
  EXPECT_EQ(bar->NavigateByKey(VK_DOWN, 0), 0) << "up and down need their own flag";
  EXPECT_EQ(bar->NavigateByKey(VK_RIGHT, -1), 0) << "no current: the top-left button";
  bar->PutBarFlag(CExtToolControlBar::kBarNavigateAlong, true);
  EXPECT_EQ(bar->NavigateByKey(VK_DOWN, 0), 2);
  EXPECT_EQ(bar->NavigateByKey(VK_DOWN, 1), 3);
  EXPECT_EQ(bar->NavigateByKey(VK_UP, 3), 1);
  EXPECT_EQ(bar->NavigateByKey(VK_TAB, 1), 2) << "Tab follows the bar's order";
}

}  // namespace

namespace {

// A window placed on a floating tool bar finds the bar's row pieces (the Office 2003 theme
// paints floating bars row by row): one piece per row, each ended by the button that ends it,
// the last by the button count.
TEST_F(ToolBarHitTest, AWindowOnAFloatingBarFindsTheBarsRows) {
  bar->sizes = {{kA, {23, 22}}, {kB, {23, 22}}, {kC, {23, 22}}, {kD, {23, 22}}};
  const UINT ids[] = {kA, kB, kC, kD};
  ASSERT_TRUE(bar->SetButtons(ids, 4));
  frame->FloatControlBar(bar, CPoint(100, 100));
  ASSERT_EQ(bar->WrapToolBar(50, 32767), 2);
  const CRect client = SetClientSize(200, 100);
  CWnd child;
  ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(60, 5, 90, 20), bar, 0x7001));
  CExtToolControlBar::RowRectsQuery_t query;
  ASSERT_TRUE(query.CollectForWindow(child.m_hWnd));
  EXPECT_EQ(query.m_pBar, bar);
  EXPECT_EQ(query.m_pFrame, bar->GetParentFrame()) << "the floating frame";
  ASSERT_EQ(query.m_rows.GetSize(), 2);
  // Rows [A B] at 1..23 and [C D] at 23..45, from the client's top and from 1 below the first.
  EXPECT_EQ(CRect(query.m_rows[0]), CRect(client.left, 0, client.right, 23));
  EXPECT_EQ(query.m_rowEnds[0], 1);
  EXPECT_EQ(CRect(query.m_rows[1]), CRect(client.left, 23, client.right, 45));
  EXPECT_EQ(query.m_rowEnds[1], bar->GetButtonsCount());
  query.MapToClientOf();
  EXPECT_EQ(CRect(query.m_rows[0]), CRect(client.left - 60, -5, client.right - 60, 18));
  // A row ends at the button carrying its break also when that button is not shown.
  bar->GetButton(1)->SetVisible(false);
  ASSERT_TRUE(query.CollectForWindow(child.m_hWnd));
  ASSERT_EQ(query.m_rows.GetSize(), 2);
  EXPECT_EQ(query.m_rowEnds[0], 1);
  EXPECT_EQ(CRect(query.m_rows[0]), CRect(client.left, 0, client.right, 23));
  // The last row comes by the button count even when no button is left in it.
  bar->GetButton(1)->SetVisible(true);
  bar->GetButton(3)->SetRowBreak(2, true);  // the floating layout's kind of break
  ASSERT_TRUE(query.CollectForWindow(child.m_hWnd));
  ASSERT_EQ(query.m_rows.GetSize(), 3);
  EXPECT_EQ(query.m_rowEnds[1], 3);
  EXPECT_EQ(query.m_rowEnds[2], bar->GetButtonsCount());
  EXPECT_TRUE(CRect(query.m_rows[2]).IsRectEmpty());
  child.DestroyWindow();
}

}  // namespace
