// The buttons' rules as tables: alignment codes of styles, the twelve box states, the dialog
// codes and the check state after a click.
#include <gtest/gtest.h>

#include "toolkit/controls/button_rules.h"

namespace {

using namespace extcontrols;

TEST(ButtonRules, AlignmentCodesOfPushButtonsAndCheckBoxes) {
  struct Case {
    DWORD style;
    int push, box;
  } cases[] = {
      {0, 1 + 8, 0 + 8},
      {BS_LEFT, 0 + 8, 0 + 8},
      {BS_RIGHT, 2 + 8, 2 + 8},
      {BS_CENTER, 1 + 8, 1 + 8},  // both bits: centred, not right
      {BS_TOP, 1 + 4, 0 + 4},
      {BS_BOTTOM, 1 + 16, 0 + 16},
      {BS_VCENTER, 1 + 8, 0 + 8},  // both bits: centred, not bottom
      {BS_RIGHT | BS_BOTTOM, 2 + 16, 2 + 16},
      {BS_LEFT | BS_TOP, 0 + 4, 0 + 4},
      {BS_PUSHLIKE, 1 + 8, 1 + 8},  // a push-like box aligns as a push button
      {BS_PUSHLIKE | BS_LEFT, 0 + 8, 0 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(PushButtonAlignment(c.style), c.push);
    EXPECT_EQ(CheckBoxAlignment(c.style), c.box);
  }
}

TEST(ButtonRules, TheTwelveBoxStates) {
  // check + 3 x look; look 0 normal, 1 pressed, 2 hot, 3 disabled.
  struct Case {
    bool enabled, hover, held, keyboard;
    int look;
  } looks[] = {
      {true, false, false, false, 0},  {true, true, false, false, 2},  {true, true, true, false, 1},
      {true, false, true, false, 2},   // held, dragged outside: hot
      {true, false, false, true, 1},   // Space held
      {false, true, true, true, 3},    {false, false, false, false, 3},
  };
  for (const Case& c : looks) {
    for (int check = 0; check < 3; ++check) {
      SCOPED_TRACE(testing::Message() << "look " << c.look << " check " << check);
      EXPECT_EQ(BoxState(check, false, c.enabled, c.hover, c.held, c.keyboard), check + 3 * c.look);
      // A radio button knows only checked and unchecked.
      EXPECT_EQ(BoxState(check, true, c.enabled, c.hover, c.held, c.keyboard), (check == 1 ? 1 : 0) + 3 * c.look);
    }
  }
  // Every one of the twelve values is reached, and nothing beyond.
  bool seen[12] = {};
  for (int check = 0; check < 3; ++check)
    for (int bits = 0; bits < 16; ++bits) {
      const int s = BoxState(check, false, bits & 1, bits & 2, bits & 4, bits & 8);
      ASSERT_GE(s, 0);
      ASSERT_LT(s, 12);
      seen[s] = true;
    }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST(ButtonRules, DialogCodesAndTypeClasses) {
  struct Case {
    int type;
    LRESULT code;
    bool push, checkOrRadio, autoType, tri;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, true, false, false, false},
      {BS_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON, true, false, false, false},
      {BS_CHECKBOX, DLGC_BUTTON, false, true, false, false},
      {BS_AUTOCHECKBOX, DLGC_BUTTON, false, true, true, false},
      {BS_RADIOBUTTON, DLGC_BUTTON, false, true, false, false},
      {BS_3STATE, DLGC_BUTTON, false, true, false, true},
      {BS_AUTO3STATE, DLGC_BUTTON, false, true, true, true},
      {BS_GROUPBOX, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, false, false, false, false},
      {BS_USERBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, true, false, false, false},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON, false, true, true, false},
      {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ButtonDialogCode(c.type), c.code);
    EXPECT_EQ(IsPushButtonType(c.type), c.push);
    EXPECT_EQ(IsCheckOrRadioButtonType(c.type), c.checkOrRadio);
    EXPECT_EQ(IsAutoButtonType(c.type), c.autoType);
    EXPECT_EQ(IsTriStateButtonType(c.type), c.tri);
  }
}

TEST(ButtonRules, CheckStateAfterAClick) {
  // Auto tri-state cycles unchecked, checked, indeterminate; auto two-state toggles; the
  // others negate.
  EXPECT_EQ(NextCheckState(BS_AUTO3STATE, 0), 1);
  EXPECT_EQ(NextCheckState(BS_AUTO3STATE, 1), 2);
  EXPECT_EQ(NextCheckState(BS_AUTO3STATE, 2), 0);
  EXPECT_EQ(NextCheckState(BS_AUTOCHECKBOX, 0), 1);
  EXPECT_EQ(NextCheckState(BS_AUTOCHECKBOX, 1), 0);
  EXPECT_EQ(NextCheckState(BS_AUTORADIOBUTTON, 1), 0);
  EXPECT_EQ(NextCheckState(BS_CHECKBOX, 0), 1);
  EXPECT_EQ(NextCheckState(BS_3STATE, 2), 0);
}

TEST(ButtonRules, MnemonicOfAText) {
  EXPECT_EQ(MnemonicOf(L"&Save"), L'S');
  EXPECT_EQ(MnemonicOf(L"Sa&ve"), L'v');
  EXPECT_EQ(MnemonicOf(L"Save&"), 0);  // an "&" at the end marks nothing
  EXPECT_EQ(MnemonicOf(L"Save"), 0);
  EXPECT_EQ(MnemonicOf(L""), 0);
  EXPECT_EQ(MnemonicOf(nullptr), 0);
}

}  // namespace
