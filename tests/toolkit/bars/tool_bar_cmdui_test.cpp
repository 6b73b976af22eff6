// The idle command update of tool-bar buttons: what update handlers write into the style
// words, commands without handlers, exempt and skipped buttons, and hidden bars.
#include "bar_button_support.h"

#include "toolkit/bars/popup_menu_wnd.h"

namespace {

using bartest::BarFixture;
using bartest::Command;
using bartest::MakeMenu;
using bartest::TestBar;

// No test here installs an update handler for kOrphan, so a change to the state of its button
// comes from the routing itself.
constexpr UINT kBold = 0x8201;
constexpr UINT kItalic = 0x8202;
constexpr UINT kOrphan = 0x8203;
// The bits a command update may write. Tests that compare through this mask ignore the other style
// bits; tests that compare the whole word want nothing else to change either.
constexpr DWORD kStateBits = TBBS_CHECKED | TBBS_INDETERMINATE | TBBS_CHECKBOX | TBBS_DISABLED;

class ToolBarCmdUITest : public BarFixture {
 protected:
  void SetUp() override {
    BarFixture::SetUp();
    // kOrphan is registered like the other two: what sets it apart is that nothing handles it, not
    // that the command is unknown.
    for (UINT id : {kBold, kItalic, kOrphan}) AddCommand(Command{id, L"B"});
  }
  // Runs the idle pass the frame runs for its bars.
  void IdlePass() { frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); }
};

// Each row runs one handler against a button that starts with a chosen style. For example,
// "SetCheck 7 only clears" starts checked and ends as TBBS_CHECKBOX alone: the old mark goes, and
// 7, being neither 1 nor 2, sets no new one.
TEST_F(ToolBarCmdUITest, HandlerCallsGiveTheseStyles) {
  using Calls = std::function<void(CCmdUI*)>;
  struct Case {
    const char* what;
    // Set in the rows that must show a bit being cleared; from 0 they would pass even if nothing
    // were cleared.
    DWORD before;
    Calls calls;
    DWORD expected;
  };
  const Case cases[] = {
      {"SetCheck 1", 0, [](CCmdUI* ui) { ui->SetCheck(1); }, TBBS_CHECKED | TBBS_CHECKBOX},
      {"SetCheck 2 shows the third state", 0, [](CCmdUI* ui) { ui->SetCheck(2); }, TBBS_INDETERMINATE | TBBS_CHECKBOX},
      {"SetCheck 2 then 0 leaves a check box", 0,
       [](CCmdUI* ui) {
         // Both calls run in one update, so the second has to work on the style the first one
         // wrote: the third state goes, the check-box bit stays.
         ui->SetCheck(2);
         ui->SetCheck(0);
       },
       TBBS_CHECKBOX},
      {"SetCheck 7 only clears", TBBS_CHECKED, [](CCmdUI* ui) { ui->SetCheck(7); }, TBBS_CHECKBOX},
      {"SetRadio TRUE", 0, [](CCmdUI* ui) { ui->SetRadio(TRUE); }, TBBS_CHECKED | TBBS_CHECKBOX},
      {"SetRadio FALSE", TBBS_CHECKED, [](CCmdUI* ui) { ui->SetRadio(FALSE); }, TBBS_CHECKBOX},
      {"Enable FALSE", 0, [](CCmdUI* ui) { ui->Enable(FALSE); }, TBBS_DISABLED},
      {"Enable TRUE", TBBS_DISABLED, [](CCmdUI* ui) { ui->Enable(TRUE); }, 0},
      {"SetText changes nothing", 0, [](CCmdUI* ui) { ui->SetText(L"x"); }, 0},
  };
  for (const Case& c : cases) {
    CExtBarButton* button = Place(bar, kBold, CRect(0, 0, 20, 20), c.before);
    // Overwrites the handler of the previous row, so rows need no cleanup here.
    frame->updates[kBold] = c.calls;
    bar->UpdateButtonCmdUI(0);
    EXPECT_EQ(button->GetStyle() & kStateBits, c.expected) << c.what;
    // Empties the bar so that the next row's button is index 0 again, the index updated above.
    bar->RemoveAllButtons();
  }
}

// The whole style words are compared, so a radio mark may leave no bit of its own. Two untouched
// buttons would be equal too, which is why the pressed state is checked as well.
TEST_F(ToolBarCmdUITest, ARadioMarkEqualsACheckMark) {
  CExtBarButton* radio = Place(bar, kBold, CRect(0, 0, 20, 20));
  CExtBarButton* check = Place(bar, kItalic, CRect(20, 0, 40, 20));
  frame->updates[kBold] = [](CCmdUI* ui) { ui->SetRadio(TRUE); };
  frame->updates[kItalic] = [](CCmdUI* ui) { ui->SetCheck(1); };
  IdlePass();
  EXPECT_EQ(radio->GetStyle(), check->GetStyle());
  EXPECT_TRUE(radio->IsPressed());
}

TEST_F(ToolBarCmdUITest, CommandsWithoutHandlersFollowAutomaticMenuEnabling) {
  // Neither button gets an update handler; kItalic only counts as a handled command.
  frame->handled = {kItalic};
  // With TRUE the orphan turns disabled and the handled button enabled. With FALSE nothing is
  // written, so each keeps the state it was placed with.
  for (BOOL autoEnable : {TRUE, FALSE}) {
    frame->m_bAutoMenuEnable = autoEnable;
    CExtBarButton* orphan = Place(bar, kOrphan, CRect(0, 0, 20, 20));
    // Starts disabled, the opposite of the orphan, so that being enabled shows as a change.
    CExtBarButton* handled = Place(bar, kItalic, CRect(20, 0, 40, 20), TBBS_DISABLED);
    bar->UpdateButtonCmdUI(0);
    bar->UpdateButtonCmdUI(1);
    EXPECT_EQ(orphan->IsDisabled(), autoEnable != FALSE) << "automatic enabling " << autoEnable;
    EXPECT_EQ(handled->IsDisabled(), autoEnable == FALSE) << "a command handler enables it " << autoEnable;
    bar->RemoveAllButtons();
  }
}

TEST_F(ToolBarCmdUITest, SeparatorsAndMenuTitlesAreLeftAlone) {
  TestBar* menuBar = MakeBar(CBRS_TOP, true);
  CExtBarButton* separator = Place(bar, 0, CRect(0, 0, 6, 20));
  CExtBarButton* menuButton = Place(bar, kOrphan, CRect(6, 0, 40, 20));
  menuButton->SetMenu(MakeMenu({{kBold, L"Bold"}}), false, true);
  // Same command and same menu as the tool-bar button above, so only the kind of bar can explain
  // the different result.
  CExtBarButton* title = Place(menuBar, kOrphan, CRect(0, 0, 40, 20));
  title->SetMenu(MakeMenu({{kBold, L"Bold"}}), false, true);
  const DWORD separatorStyle = separator->GetStyle();
  IdlePass();
  EXPECT_EQ(separator->GetStyle(), separatorStyle);
  EXPECT_TRUE(menuButton->IsDisabled()) << "a tool-bar menu button follows its command";
  EXPECT_FALSE(title->IsDisabled()) << "menu titles are never disabled by routing";
}

TEST_F(ToolBarCmdUITest, AHiddenBarCatchesUpWhenShownAgain) {
  CExtBarButton* button = Place(bar, kBold, CRect(0, 0, 20, 20));
  bool checked = true;
  // Captures by reference: the later change of the variable reaches this same handler.
  frame->updates[kBold] = [&checked](CCmdUI* ui) { ui->SetCheck(checked ? 1 : 0); };
  IdlePass();
  EXPECT_TRUE(button->IsPressed());
  bar->ShowWindow(SW_HIDE);
  checked = false;
  IdlePass();
  EXPECT_TRUE(button->IsPressed()) << "a hidden bar is not updated";
  bar->ShowWindow(SW_SHOW);
  // Showing the bar is followed by another pass, which asks the handler afresh and finds the value
  // changed meanwhile.
  IdlePass();
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ToolBarCmdUITest, StylesAreWrittenOnlyWhenTheyChange) {
  CExtBarButton* button = Place(bar, kBold, CRect(0, 0, 20, 20));
  frame->updates[kBold] = [](CCmdUI* ui) { ui->SetCheck(1); };
  IdlePass();
  // The bar is painted and validated: an unchanged pass invalidates nothing.
  bar->UpdateWindow();
  IdlePass();
  RECT dirty{};
  // GetUpdateRect answers zero when no part of the window awaits painting.
  EXPECT_FALSE(::GetUpdateRect(bar->GetSafeHwnd(), &dirty, FALSE));
  EXPECT_TRUE(button->IsPressed());
  // Updates of invalid indexes do nothing.
  bar->SetButtonStyle(5, TBBS_CHECKED);
  // The bar has one button, so index 5 is out of range: the write is dropped and the read answers
  // 0.
  EXPECT_EQ(bar->GetButtonStyle(5), 0u);
  bar->UpdateButtonCmdUI(-1);
}

// The target comes from the bar's owner even before the bar has a window of its own, so the
// button's style word already holds the command state when the window is created.
TEST_F(ToolBarCmdUITest, ABarWithoutWindowUpdatesThroughItsOwner) {
  auto* loose = new TestBar;
  bars.push_back(loose);
  loose->SetOwner(frame);
  CExtBarButton* button = Place(loose, kBold, CRect(0, 0, 20, 20));
  frame->updates[kBold] = [](CCmdUI* ui) {
    ui->SetCheck(1);
    ui->Enable(FALSE);
  };
  loose->UpdateButtonCmdUI(0);
  EXPECT_EQ(button->GetStyle() & kStateBits, static_cast<DWORD>(TBBS_CHECKED | TBBS_CHECKBOX | TBBS_DISABLED));
  // Without owner, parent or frame there is nobody to ask.
  loose->SetOwner(nullptr);
  // This handler would enable the button, so a button still disabled shows that it was not
  // reached.
  frame->updates[kBold] = [](CCmdUI* ui) { ui->Enable(TRUE); };
  loose->UpdateButtonCmdUI(0);
  EXPECT_TRUE(button->IsDisabled());
}

// The answers trace the state before each call: enabled, then disabled by the first call, then
// enabled by the second.
TEST(MenuItemEnabledFlag, SetEnabledAnswersThePreviousValueAndLeavesSeparators) {
  CExtPopupMenuWnd::MENUITEMDATA item;
  item.m_nCmdId = 0x8301;
  EXPECT_TRUE(item.SetEnabled(false)) << "a new item is enabled";
  EXPECT_FALSE(item.SetEnabled(true));
  EXPECT_TRUE(item.SetEnabled(true));
  // Without a command id the item counts as a separator: the call answers false and leaves the
  // flags as they were.
  CExtPopupMenuWnd::MENUITEMDATA separator;
  const BYTE before = separator.m_nStateFlags;
  EXPECT_FALSE(separator.SetEnabled(false));
  EXPECT_EQ(separator.m_nStateFlags, before);
}

}  // namespace

namespace {

// The chevron that SetButtons appends keeps its style through every update: a handler for its
// id that disables, checks or makes a check box, and the automatic disabling of a command
// without handler.
TEST_F(ToolBarCmdUITest, TheChevronIsNeverDisabledCheckedOrMadeACheckBox) {
  // The 0 makes a separator, which counts as a button: three ids plus the chevron give four, with
  // the chevron at index 3.
  const UINT ids[] = {kBold, 0, kItalic};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  ASSERT_EQ(bar->GetButtonsCount(), 4);
  ASSERT_TRUE(bar->IsContentExpandButton(3));
  CExtBarButton* chevron = bar->GetButton(3);
  EXPECT_EQ(chevron->GetCmdId(true), static_cast<UINT>(-66));
  const DWORD before = chevron->GetStyle();
  // The key is the chevron's id cast to UINT, as GetCmdId answers it. The handler tries every kind
  // of change, so one that got through would alter the style word.
  frame->updates[static_cast<UINT>(-66)] = [](CCmdUI* ui) {
    ui->Enable(FALSE);
    ui->SetCheck(1);
    ui->SetRadio(TRUE);
    ui->SetCheck(2);
  };
  bar->UpdateButtonCmdUI(3);
  EXPECT_EQ(chevron->GetStyle(), before);
  // With the handler gone the update takes the other path, the one that disables an ordinary
  // button such as kOrphan.
  frame->updates.erase(static_cast<UINT>(-66));
  frame->m_bAutoMenuEnable = TRUE;
  bar->UpdateButtonCmdUI(3);
  EXPECT_EQ(chevron->GetStyle() & kStateBits, 0u) << "no handler, automatic enabling on";
  // The ordinary buttons around it still follow their handlers.
  frame->updates[kBold] = [](CCmdUI* ui) { ui->Enable(FALSE); };
  IdlePass();
  EXPECT_EQ(bar->GetButtonStyle(0) & TBBS_DISABLED, static_cast<DWORD>(TBBS_DISABLED));
  EXPECT_EQ(chevron->GetStyle() & kStateBits, 0u);
}

}  // namespace
