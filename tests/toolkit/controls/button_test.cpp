// The buttons on live windows without input: what a click does per type, the dialog codes, the
// drop-down menu of split and unsplit buttons, the sticky command, the radio group's tab
// stops, mnemonics, and the requests the paint manager gets.
#include <gtest/gtest.h>

#include <functional>

#include "button_support.h"
#include "toolkit/controls/button_probe.h"
#include "gui_harness.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_site.h"
#include "framework/dockbar.h"
#include "framework/identityclasses.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/bars/popup_menu_wnd.h"

namespace {

using btntest::CommandParent;
using btntest::RecordingPaintManager;

class ButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    pm = new RecordingPaintManager;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(pm));
    ASSERT_TRUE(parent.Make(400, 300, true));
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(20);
    parent.Unmake();
  }
  // A menu whose first sub-menu holds the commands 501 "First", 502 "Second".
  static void LoadMenu(CMenu& menu) {
    menu.CreateMenu();
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 501, L"First");
    sub.AppendMenu(MF_STRING, 502, L"Second");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Drop");
  }
  RecordingPaintManager* pm = nullptr;
  CommandParent parent;
};

TEST_F(ButtonTest, ClickPerType) {
  struct Case {
    int kind;  // 0 CExtButton, 1 CExtCheckBox, 2 CExtRadioButton
    DWORD style;
    std::vector<int> states;  // the check state after each of the clicks
  } cases[] = {
      {1, BS_AUTO3STATE, {1, 2, 0}},      {1, BS_AUTOCHECKBOX, {1, 0, 1}},  {1, BS_CHECKBOX, {0, 0}},
      {1, BS_3STATE, {0, 0}},             {0, BS_CHECKBOX, {1, 0}},         {0, BS_AUTO3STATE, {1, 2, 0}},
      {2, BS_AUTORADIOBUTTON, {1, 1}},    {2, BS_RADIOBUTTON, {0, 0}},      {0, BS_PUSHBUTTON, {0, 0}},
      {1, BS_PUSHBUTTON, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " style " << c.style);
    std::unique_ptr<CExtButton> button(c.kind == 0   ? new CExtButton
                                       : c.kind == 1 ? static_cast<CExtButton*>(new CExtCheckBox)
                                                     : new CExtRadioButton);
    ASSERT_TRUE(btntest::MakeButton(*button, parent, L"x", c.style, RECT{10, 10, 110, 40}, 77));
    // The window became owner-drawn; the type stays remembered.
    EXPECT_EQ(button->GetStyle() & 0x0F, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(button->GetButtonType(), static_cast<int>(c.style & 0x0F));
    parent.commands.clear();
    for (size_t i = 0; i < c.states.size(); ++i) {
      button->OnClick(false, false);
      EXPECT_EQ(button->SendMessage(BM_GETCHECK), c.states[i]) << "after click " << i + 1;
    }
    // Every click told the parent, with the control id.
    ASSERT_EQ(parent.commands.size(), c.states.size());
    for (const auto& cmd : parent.commands) {
      EXPECT_EQ(cmd.id, 77u);
      EXPECT_EQ(cmd.code, static_cast<UINT>(BN_CLICKED));
      EXPECT_EQ(cmd.from, button->m_hWnd);
    }
    button->DestroyWindow();
  }
}

TEST_F(ButtonTest, ClickWithoutParentSendsNothing) {
  CExtCheckBox box;
  ASSERT_TRUE(box.Create(L"x", WS_POPUP | BS_AUTOCHECKBOX, RECT{0, 0, 50, 20}, nullptr, 0));
  box.OnClick(false, false);
  EXPECT_EQ(box.SendMessage(BM_GETCHECK), 0);
  box.DestroyWindow();
}

// A press on a button of a document window that is not the active one activates that window;
// a press in the active one changes nothing, and so does one on a disabled button.
TEST_F(ButtonTest, APressActivatesTheDocumentWindowOfTheButton) {
  auto* frame = new CMDIFrameWnd;  // deletes itself when its creation fails
  ASSERT_TRUE(frame->Create(nullptr, L"Documents", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 500)));
  CMDIChildWnd* docs[2] = {new CMDIChildWnd, new CMDIChildWnd};
  CExtButton buttons[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(docs[i]->Create(nullptr, L"Doc", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CFrameWnd::rectDefault,
                                frame));
    ASSERT_TRUE(btntest::MakeButton(buttons[i], *docs[i], L"Press", BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 20 + i));
  }
  docs[1]->MDIActivate();
  ASSERT_EQ(frame->MDIGetActive(), docs[1]);
  const struct {
    int button;
    bool enabled;
    int active;  // the document active after the press
  } cases[] = {{1, true, 1}, {0, false, 1}, {0, true, 0}, {0, true, 0}, {1, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << (c.enabled ? "" : " disabled"));
    buttons[c.button].EnableWindow(c.enabled);
    buttons[c.button].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    buttons[c.button].SendMessage(WM_CANCELMODE);
    buttons[c.button].EnableWindow(TRUE);
    EXPECT_EQ(frame->MDIGetActive(), docs[c.active]);
  }
  for (auto& button : buttons) button.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(ButtonTest, AutoRadioButtonUnchecksItsGroup) {
  CExtRadioButton radios[3];
  ASSERT_TRUE(btntest::MakeRadioColumn(radios, parent, RECT{10, 10, 110, 35}, 30, 100));
  // A push button in the same group is no radio button: it keeps its tab stop.
  CExtButton member;
  ASSERT_TRUE(btntest::MakeButton(member, parent, L"member", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 110, 110, 135}, 8));
  CExtButton after;
  ASSERT_TRUE(btntest::MakeButton(after, parent, L"next group", BS_PUSHBUTTON | WS_GROUP, RECT{10, 200, 110, 225}, 9));
  radios[0].SendMessage(BM_SETCHECK, 1);
  radios[2].OnClick(false, false);
  EXPECT_TRUE(member.GetStyle() & WS_TABSTOP);
  EXPECT_EQ(radios[0].SendMessage(BM_GETCHECK), 0);
  EXPECT_EQ(radios[1].SendMessage(BM_GETCHECK), 0);
  EXPECT_EQ(radios[2].SendMessage(BM_GETCHECK), 1);
  // Only the checked button of the group is a tab stop.
  EXPECT_FALSE(radios[0].GetStyle() & WS_TABSTOP);
  EXPECT_FALSE(radios[1].GetStyle() & WS_TABSTOP);
  EXPECT_TRUE(radios[2].GetStyle() & WS_TABSTOP);
  // A disabled radio button leaves the tab stops alone.
  radios[1].EnableWindow(FALSE);
  radios[1].SendMessage(BM_SETCHECK, 1);
  EXPECT_FALSE(radios[1].GetStyle() & WS_TABSTOP);
  // A click on a disabled radio button (the system's group walk passes over it, so a walk from
  // it never comes back to it) ends, checks it and clears the others.
  radios[1].SendMessage(BM_SETCHECK, 0);
  radios[1].OnClick(false, false);
  EXPECT_EQ(radios[1].SendMessage(BM_GETCHECK), 1);
  EXPECT_EQ(radios[2].SendMessage(BM_GETCHECK), 0);
  // An arrow key is used up only when it moves the check: reaching a checked button (or none),
  // it goes on to the button's other key handling.
  radios[1].EnableWindow(TRUE);
  radios[1].SendMessage(BM_SETCHECK, 0);
  radios[0].SendMessage(BM_SETCHECK, 1);
  auto arrowDown = [](CExtRadioButton& radio) {
    MSG msg{radio.m_hWnd, WM_KEYDOWN, VK_DOWN, 1};
    return radio.PreTranslateMessage(&msg);
  };
  radios[2].SetFocus();
  EXPECT_FALSE(arrowDown(radios[2]));  // the walk wraps round to the checked first button
  EXPECT_EQ(radios[0].SendMessage(BM_GETCHECK), 1);
  EXPECT_TRUE(arrowDown(radios[0]));
  EXPECT_EQ(radios[1].SendMessage(BM_GETCHECK), 1);
  EXPECT_EQ(::GetFocus(), radios[1].m_hWnd);
}

// A check box sharing a group with radio buttons keeps its state when a click or an arrow key
// moves the group's check.
TEST_F(ButtonTest, ACheckBoxInARadioGroupKeepsItsState) {
  CExtRadioButton first, second;
  CExtCheckBox box;
  CExtButton after;
  ASSERT_TRUE(btntest::MakeButton(first, parent, L"first", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 10, 110, 30}, 1));
  ASSERT_TRUE(btntest::MakeButton(box, parent, L"box", BS_AUTOCHECKBOX, RECT{10, 40, 110, 60}, 2));
  ASSERT_TRUE(btntest::MakeButton(second, parent, L"second", BS_AUTORADIOBUTTON, RECT{10, 70, 110, 90}, 3));
  ASSERT_TRUE(btntest::MakeButton(after, parent, L"next group", BS_PUSHBUTTON | WS_GROUP, RECT{10, 100, 110, 125}, 4));
  first.SendMessage(BM_SETCHECK, 1);
  const struct {
    const char* name;
    std::function<bool()> move;
    CExtRadioButton* checked;
    CExtRadioButton* unchecked;
  } cases[] = {
      {"click", [&] { second.OnClick(false, false); return true; }, &second, &first},
      {"arrow key",
       [&] {
         MSG msg{second.m_hWnd, WM_KEYDOWN, VK_UP, 1};
         return second.PreTranslateMessage(&msg) != FALSE;
       },
       &first, &second},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.SendMessage(BM_SETCHECK, 1);
    EXPECT_TRUE(c.move());
    EXPECT_EQ(c.checked->SendMessage(BM_GETCHECK), 1);
    EXPECT_EQ(c.unchecked->SendMessage(BM_GETCHECK), 0);
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), 1);
  }
}

TEST_F(ButtonTest, DialogCodes) {
  struct Case {
    int kind;
    DWORD style;
    LRESULT code;
  } cases[] = {
      {0, BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {0, BS_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON},
      {1, BS_AUTOCHECKBOX, DLGC_BUTTON},
      {2, BS_AUTORADIOBUTTON, 0x2040},
      {2, BS_RADIOBUTTON, 0x2040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    std::unique_ptr<CExtButton> button(c.kind == 0   ? new CExtButton
                                       : c.kind == 1 ? static_cast<CExtButton*>(new CExtCheckBox)
                                                     : new CExtRadioButton);
    ASSERT_TRUE(btntest::MakeButton(*button, parent, L"x", c.style, RECT{10, 10, 110, 40}, 5));
    EXPECT_EQ(button->SendMessage(WM_GETDLGCODE), c.code);
    // BM_SETSTYLE changes only the remembered type: the window stays owner-drawn.
    button->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(button->GetButtonType(), BS_PUSHBUTTON);
    EXPECT_EQ(button->GetStyle() & 0x0F, static_cast<DWORD>(BS_OWNERDRAW));
    button->DestroyWindow();
  }
}

// Without a cursor of its own the button shows what the windows under it choose; with one it
// shows its own and claims the message, so that no parent overrides it.
TEST_F(ButtonTest, ItsOwnCursorShowsOverTheButton) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Cursor", BS_PUSHBUTTON, RECT{10, 10, 110, 40}, 6));
  const HCURSOR cross = ::LoadCursorW(nullptr, IDC_CROSS);
  auto setCursor = [&] {
    ::SetCursor(nullptr);
    return button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(button.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  };
  setCursor();
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
  ButtonProbe::SetCursor(button, cross);
  EXPECT_EQ(setCursor(), TRUE);
  EXPECT_EQ(::GetCursor(), cross);
  button.DestroyWindow();
}

TEST_F(ButtonTest, MenuButtonsSplitAndUnsplit) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Menu", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 33));
  LoadMenu(button.m_menu);
  // Unsplit: a click opens the menu and never clicks.
  button.OnClick(false, false);
  CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->ItemCount(), 2);
  EXPECT_EQ(root->ItemRecordAt(0)->CommandId(), 501u);
  EXPECT_EQ(root->ItemRecordAt(1)->Text(), CString(L"Second"));
  EXPECT_EQ(parent.Count(33), 0);
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(20);
  // Split: the main part clicks, the arrow part opens the menu.
  ButtonProbe::StateFlags(button) |= CExtButton::kSplit;
  button.OnClick(false, false);
  EXPECT_EQ(parent.Count(33), 1);
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), nullptr);
  button.OnClick(false, true);
  EXPECT_NE(g_PopupMenuSite.RootMenu(), nullptr);
  EXPECT_EQ(parent.Count(33), 1);
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(20);
  // The arrow part lies at the right edge.
  EXPECT_EQ(ButtonProbe::HitPart(button, POINT{5, 10}), CExtButton::PartMain);
  EXPECT_EQ(ButtonProbe::HitPart(button, POINT{137, 10}), CExtButton::PartArrow);
  EXPECT_EQ(ButtonProbe::HitPart(button, POINT{500, 10}), CExtButton::PartNone);
  ButtonProbe::StateFlags(button) &= static_cast<BYTE>(~CExtButton::kSplit);
  EXPECT_EQ(ButtonProbe::HitPart(button, POINT{137, 10}), CExtButton::PartMain);
  // Without a menu nothing opens and the menu calls answer false.
  CExtButton plain;
  ASSERT_TRUE(btntest::MakeButton(plain, parent, L"Plain", BS_PUSHBUTTON, RECT{10, 50, 150, 80}, 34));
  EXPECT_FALSE(plain.TrackDropDownMenu(false));
  EXPECT_FALSE(plain.PutToPopupMenu(root));
  plain.OnClick(true, false);
  EXPECT_EQ(parent.Count(34), 1);
}

// Picks an item of the tracked menu from inside the menu's modal loop.
int g_pickIndex = 0;
void CALLBACK PickItem(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
  if (root == nullptr) return;
  root->SelectItem(g_pickIndex, false, true, false, false);
  root->MarkDone();
  root->ExecuteItem(*root->ItemRecordAt(g_pickIndex));
}

TEST_F(ButtonTest, MenuAlignmentComesFromTheDockBarOfTheBarTheButtonSitsOn) {
  struct Case {
    UINT dockId;  // 0: the bar is not docked
    UINT alignment;
  } cases[] = {{AFX_IDW_DOCKBAR_LEFT, 1}, {AFX_IDW_DOCKBAR_RIGHT, 3}, {AFX_IDW_DOCKBAR_BOTTOM, 6},
               {AFX_IDW_DOCKBAR_TOP, 4},  {AFX_IDW_DOCKBAR_FLOAT, 4}, {0, 2}};
  // Dock bars delete themselves when their windows go.
  auto* dock = new CDockBar;
  ASSERT_TRUE(dock->Create(&parent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP));
  auto* bar = new CDockBar;
  ASSERT_TRUE(bar->Create(dock, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
  bar->MoveWindow(0, 0, 300, 60);
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, *bar, L"Drop", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 40));
  ButtonProbe::SetMenuAlignment(button, 2);
  LoadMenu(button.m_menu);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dockId);
    dock->SetDlgCtrlID(static_cast<int>(c.dockId));
    bar->m_pDockBar = c.dockId != 0 ? dock : nullptr;
    ASSERT_TRUE(button.TrackDropDownMenu(false));
    CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTrackFlags() & 0x0F, c.alignment);
    EXPECT_TRUE(root->GetTrackFlags() & 0x20);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(20);
  }
  bar->m_pDockBar = nullptr;
  button.DestroyWindow();
  dock->DestroyWindow();
}

TEST_F(ButtonTest, StickyCommandTakesTheChosenCommand) {
  CExtCmdItem* second = g_CommandManagerHolder->NewCommand(btntest::kProfile, 502);
  if (second == nullptr) second = g_CommandManagerHolder->FindCommand(btntest::kProfile, 502);
  ASSERT_NE(second, nullptr);
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Sticky", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 33));
  LoadMenu(button.m_menu);
  button.SetStickyCommand(true);
  button.SetTakeCommandAppearance(true);
  CExtCmdIcon icon;
  ASSERT_TRUE(icon.CreateCheckMarkIcon(pm, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 16, 16));
  ASSERT_TRUE(g_CommandManagerHolder->SetCommandIcon(btntest::kProfile, 502, &icon));
  g_pickIndex = 1;
  ::SetTimer(nullptr, 0, 100, &PickItem);
  EXPECT_TRUE(button.TrackDropDownMenu(false));
  // The chosen command is the button's now: its id, its text and its icon.
  EXPECT_EQ(button.GetDlgCtrlID(), 502);
  CString text;
  button.GetWindowText(text);
  EXPECT_EQ(text, CString(L"Second"));
  EXPECT_FALSE(ButtonProbe::Icon(button).IsBlank());
  EXPECT_EQ(parent.Count(502), 1);
  EXPECT_EQ(parent.Count(33), 0);
  // Without taking the appearance only the id changes.
  button.SetTakeCommandAppearance(false);
  g_pickIndex = 0;
  ::SetTimer(nullptr, 0, 100, &PickItem);
  EXPECT_TRUE(button.TrackDropDownMenu(false));
  EXPECT_EQ(button.GetDlgCtrlID(), 501);
  button.GetWindowText(text);
  EXPECT_EQ(text, CString(L"Second"));
  EXPECT_EQ(parent.Count(501), 1);
}

TEST_F(ButtonTest, PutToPopupMenuAddsTheMenuAsASubMenu) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"&Tools", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 35));
  LoadMenu(button.m_menu);
  CExtPopupMenuWnd target;
  ASSERT_TRUE(target.PrepareTopLevel(parent.m_hWnd));
  EXPECT_EQ(button.SendMessage(CExtControlBar::g_nMsgPutToPopupMenu, reinterpret_cast<WPARAM>(&target)), 1);
  ASSERT_EQ(target.ItemCount(), 1);
  EXPECT_TRUE(target.ItemRecordAt(0)->IsSubmenu());
  EXPECT_EQ(target.ItemRecordAt(0)->Text(), CString(L"&Tools"));
  ASSERT_NE(target.ItemSubmenu(0), nullptr);
  EXPECT_EQ(target.ItemSubmenu(0)->ItemCount(), 2);
}

TEST_F(ButtonTest, MnemonicKeys) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Sa&ve", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 36));
  EXPECT_TRUE(button.IsMnemonicKey('V', true));
  EXPECT_FALSE(button.IsMnemonicKey('S', true));
  button.EnableWindow(FALSE);
  EXPECT_FALSE(button.IsMnemonicKey('V', true));
  EXPECT_TRUE(button.IsMnemonicKey('V', false));
  button.EnableWindow(TRUE);
  // A hidden parent hides the mnemonic too.
  parent.ShowWindow(SW_HIDE);
  EXPECT_FALSE(button.IsMnemonicKey('V', true));
  EXPECT_FALSE(button.OnMnemonicActivate(true));
  parent.ShowWindow(SW_SHOWNA);
  EXPECT_TRUE(button.OnMnemonicActivate(true));
  EXPECT_EQ(parent.Count(36), 1);
  // A trailing "&" is no mnemonic.
  button.SetWindowText(L"Save&");
  EXPECT_FALSE(button.IsMnemonicKey('&', false));
  // Any "&" counts, not only the first.
  button.SetWindowText(L"Fish && &Chips");
  EXPECT_TRUE(button.IsMnemonicKey('C', false));
}

// ---- the requests the paint manager gets ----

TEST_F(ButtonTest, DefaultButtonIsBoldAndStoredColoursPassUnchanged) {
  CExtButton normal;
  CExtButton preferred;
  ASSERT_TRUE(btntest::MakeButton(normal, parent, L"Cancel", BS_PUSHBUTTON, RECT{10, 10, 110, 40}, 1));
  ASSERT_TRUE(btntest::MakeButton(preferred, parent, L"OK", BS_DEFPUSHBUTTON, RECT{10, 50, 110, 80}, 2));
  EXPECT_TRUE(preferred.IsDefaultButton(true));
  EXPECT_EQ(preferred.SendMessage(WM_GETDLGCODE), DLGC_DEFPUSHBUTTON);
  pm->Clear();
  HDC screen = ::GetDC(nullptr);
  normal.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(screen), PRF_CLIENT);
  ASSERT_EQ(pm->pushes.size(), 1u);
  EXPECT_FALSE(pm->pushes[0].defaultButton);
  EXPECT_LT(pm->pushes[0].fontWeight, 700);
  // All colours -1: the paint manager decides.
  for (COLORREF c : {pm->pushes[0].face, pm->pushes[0].disabled, pm->pushes[0].normal, pm->pushes[0].hoverColor,
                     pm->pushes[0].pressed})
    EXPECT_EQ(c, kColorNone);
  EXPECT_EQ(pm->pushes[0].textAlign, 1 + 8);
  EXPECT_EQ(pm->pushes[0].text, CString(L"Cancel"));

  ButtonProbe::SetColors(preferred, RGB(1, 2, 3), RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0));
  pm->Clear();
  preferred.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(screen), PRF_CLIENT);
  ::ReleaseDC(nullptr, screen);
  ASSERT_EQ(pm->pushes.size(), 1u);
  EXPECT_TRUE(pm->pushes[0].defaultButton);
  EXPECT_GE(pm->pushes[0].fontWeight, 700);
  EXPECT_EQ(pm->pushes[0].face, RGB(1, 2, 3));
  EXPECT_EQ(pm->pushes[0].disabled, RGB(10, 0, 0));
  EXPECT_EQ(pm->pushes[0].normal, RGB(20, 0, 0));
  EXPECT_EQ(pm->pushes[0].hoverColor, RGB(30, 0, 0));
  EXPECT_EQ(pm->pushes[0].pressed, RGB(40, 0, 0));
  // The paint rules read the same colours through the query.
  EXPECT_EQ(extpaint::QueryOf(&preferred).PaintQueryOwnTextColor(1), RGB(30, 0, 0));
  EXPECT_EQ(extpaint::QueryOf(&preferred).PaintQueryOwnTextColor(3), RGB(10, 0, 0));
}

TEST_F(ButtonTest, RequestsFollowTheStates) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Go", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 1));
  LoadMenu(button.m_menu);
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  const RECT kOnePixel{1, 1, 1, 1};
  struct Case {
    BYTE flags;
    int pressedPart;
    bool hover, pushed, pushedDropDown;
  } cases[] = {
      {0, 0, false, false, false},
      {CExtButton::kHover, 0, true, false, false},
      {CExtButton::kHover | CExtButton::kPushedLook | CExtButton::kHeld, 1, true, true, false},
      // A press on the arrow part pushes only the arrow.
      {CExtButton::kHover | CExtButton::kPushedLook | CExtButton::kHeld, 2, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    ButtonProbe::StateFlags(button) = static_cast<BYTE>(CExtButton::kDrawFocusRect | CExtButton::kDrawBorder |
                                                        CExtButton::kSplit | c.flags);
    ButtonProbe::PressedPart(button) = c.pressedPart;
    pm->Clear();
    button.PaintButton(*dc, 0, 0);
    ASSERT_EQ(pm->pushes.size(), 1u);
    EXPECT_EQ(pm->pushes[0].hover, c.hover);
    EXPECT_EQ(pm->pushes[0].pushed, c.pushed);
    EXPECT_EQ(pm->pushes[0].pushedDropDown, c.pushedDropDown);
    EXPECT_TRUE(pm->pushes[0].dropDown);
    EXPECT_TRUE(pm->pushes[0].separated);
    // The request has no focus-inset field: the 1-pixel insets go to the border sizes.
    EXPECT_TRUE(::EqualRect(&pm->pushes[0].borderSizes, &kOnePixel));
  }
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
}

TEST_F(ButtonTest, ImageHookIsGivenTheButtonFont) {
  CFont font;
  LOGFONTW lf{};
  lf.lfHeight = -17;
  wcscpy_s(lf.lfFaceName, L"Tahoma");
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CExtButton push;
  CExtCheckBox box;
  ASSERT_TRUE(btntest::MakeButton(push, parent, L"Push", BS_PUSHBUTTON, RECT{10, 10, 110, 40}, 1));
  ASSERT_TRUE(btntest::MakeButton(box, parent, L"Box", BS_AUTOCHECKBOX, RECT{10, 50, 110, 70}, 2));
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  for (CExtButton* button : {&push, static_cast<CExtButton*>(&box)}) {
    SCOPED_TRACE(button == &push ? "push button" : "check box");
    button->SetFont(&font, FALSE);
    pm->Clear();
    button->PaintButton(*dc, 0, 0);
    ASSERT_EQ(pm->images.size(), 1u);
    EXPECT_EQ(pm->images[0].button, button);
    auto* given = DYNAMIC_DOWNCAST(CFont, pm->images[0].image);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetSafeHandle(), font.GetSafeHandle());
  }
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
}

TEST_F(ButtonTest, CheckTypesDrawnByThePlainButton) {
  // Without an icon of its own the button paints flat with a mark icon, without focus; push-
  // like, the checked state is the pushed look.
  struct Case {
    DWORD style;
    int check;
    bool pushed, flat;
  } cases[] = {{BS_AUTOCHECKBOX, 1, false, true},
               {BS_AUTORADIOBUTTON, 0, false, true},
               {BS_AUTOCHECKBOX | BS_PUSHLIKE, 1, true, false},
               {BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, false, false}};
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CExtButton button;
    ASSERT_TRUE(btntest::MakeButton(button, parent, L"Mark", c.style, RECT{10, 10, 150, 40}, 1));
    button.SendMessage(BM_SETCHECK, c.check);
    button.SetFocus();
    pm->Clear();
    button.PaintButton(*dc, 0, 0);
    ASSERT_EQ(pm->pushes.size(), 1u);
    EXPECT_EQ(pm->pushes[0].pushed, c.pushed);
    EXPECT_EQ(pm->pushes[0].flat, c.flat);
    EXPECT_EQ(pm->pushes[0].icon, c.flat) << "a mark icon while painted";
    if (c.flat) { EXPECT_FALSE(pm->pushes[0].focus); }
    button.DestroyWindow();
  }
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
}

TEST_F(ButtonTest, CheckBoxAndRadioRequests) {
  CExtCheckBox box;
  CExtRadioButton radio;
  // The check box class clicks a radio-styled window as a check box, and draws it as one.
  CExtCheckBox boxOfRadioStyle;
  ASSERT_TRUE(btntest::MakeButton(box, parent, L"Box", BS_AUTO3STATE | BS_RIGHT, RECT{10, 10, 150, 30}, 1));
  ASSERT_TRUE(btntest::MakeButton(radio, parent, L"Radio", BS_AUTORADIOBUTTON, RECT{10, 40, 150, 60}, 2));
  ASSERT_TRUE(btntest::MakeButton(boxOfRadioStyle, parent, L"Styled", BS_AUTORADIOBUTTON | WS_GROUP,
                                  RECT{10, 70, 150, 90}, 3));
  boxOfRadioStyle.SendMessage(BM_SETCHECK, 2);
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  box.SendMessage(BM_SETCHECK, 2);
  ButtonProbe::StateFlags(box) |= CExtButton::kHover;
  radio.SendMessage(BM_SETCHECK, 2);  // not 1: a radio counts it as unchecked
  radio.EnableWindow(FALSE);
  ButtonProbe::SetColors(box, kColorNone, RGB(5, 5, 5), kColorNone, kColorNone, kColorNone);
  pm->Clear();
  box.PaintButton(*dc, 0, 0);
  radio.PaintButton(*dc, 0, 0);
  boxOfRadioStyle.PaintButton(*dc, 0, 0);
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
  ASSERT_EQ(pm->marks.size(), 3u);
  EXPECT_FALSE(pm->marks[0].radio);
  EXPECT_EQ(pm->marks[0].state, 2 + 3 * 2);  // indeterminate, hot
  EXPECT_EQ(pm->marks[0].textAlign, 2 + 8);
  EXPECT_EQ(pm->marks[0].disabled, RGB(5, 5, 5));
  EXPECT_EQ(pm->marks[0].normal, kColorNone);
  EXPECT_TRUE(pm->marks[1].radio);
  EXPECT_EQ(pm->marks[1].state, 0 + 3 * 3);  // unchecked, disabled
  EXPECT_EQ(pm->marks[1].text, CString(L"Radio"));
  EXPECT_FALSE(pm->marks[2].radio);
  EXPECT_EQ(pm->marks[2].state, 2);  // indeterminate, normal
}

// On a window of push type the check box class clicks as a push button (its menu opens instead
// of a click) and the radio button class only tells its parent; both still draw their mark, and
// only the push-like style draws them as push buttons.
TEST_F(ButtonTest, CheckAndRadioClassesOnPushTypedWindows) {
  const struct {
    bool radio;
    DWORD style;
    bool menuOpens;
    int clicks;
    bool mark;
  } cases[] = {
      {false, BS_PUSHBUTTON, true, 0, true},
      {true, BS_PUSHBUTTON, false, 1, true},
      {true, BS_DEFPUSHBUTTON, false, 1, true},
      {false, BS_AUTOCHECKBOX | BS_PUSHLIKE, false, 1, false},
  };
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.radio ? "radio button" : "check box") << " style " << c.style);
    std::unique_ptr<CExtButton> button(c.radio ? static_cast<CExtButton*>(new CExtRadioButton) : new CExtCheckBox);
    ASSERT_TRUE(btntest::MakeButton(*button, parent, L"Push", c.style, RECT{10, 10, 150, 40}, 44));
    LoadMenu(button->m_menu);
    parent.commands.clear();
    button->OnClick(false, false);
    EXPECT_EQ(g_PopupMenuSite.RootMenu() != nullptr, c.menuOpens);
    EXPECT_EQ(parent.Count(44), c.clicks);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(20);
    pm->Clear();
    button->PaintButton(*dc, 0, 0);
    EXPECT_EQ(pm->marks.size(), c.mark ? 1u : 0u);
    EXPECT_EQ(pm->pushes.size(), c.mark ? 0u : 1u);
    if (c.mark && !pm->marks.empty()) { EXPECT_EQ(pm->marks[0].radio, c.radio); }
    button->DestroyWindow();
  }
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
}

// A hovered check box or radio button is drawn hot only while no popup menu is tracked; the
// push button's menu opened here stands for any tracked menu.
TEST_F(ButtonTest, MarksAreNotHotWhileAMenuIsTracked) {
  CExtButton opener;
  CExtCheckBox box;
  CExtRadioButton radio;
  ASSERT_TRUE(btntest::MakeButton(opener, parent, L"Menu", BS_PUSHBUTTON, RECT{10, 100, 150, 130}, 3));
  ASSERT_TRUE(btntest::MakeButton(box, parent, L"Box", BS_AUTOCHECKBOX, RECT{10, 10, 150, 30}, 1));
  ASSERT_TRUE(btntest::MakeButton(radio, parent, L"Radio", BS_AUTORADIOBUTTON, RECT{10, 40, 150, 60}, 2));
  LoadMenu(opener.m_menu);
  box.SendMessage(BM_SETCHECK, 1);
  for (CExtButton* b : {static_cast<CExtButton*>(&box), static_cast<CExtButton*>(&radio)})
    ButtonProbe::StateFlags(*b) |= CExtButton::kHover;
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  const struct {
    bool menuTracked;
    int boxState, radioState;
  } cases[] = {
      {false, 1 + 3 * 2, 0 + 3 * 2},  // hot
      {true, 1, 0},                    // normal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menuTracked);
    if (c.menuTracked) { ASSERT_TRUE(opener.TrackDropDownMenu(false)); }
    ASSERT_EQ(CExtPopupMenuWnd::AnyMenuTracked(), c.menuTracked);
    pm->Clear();
    box.PaintButton(*dc, 0, 0);
    radio.PaintButton(*dc, 0, 0);
    ASSERT_EQ(pm->marks.size(), 2u);
    EXPECT_EQ(pm->marks[0].state, c.boxState);
    EXPECT_EQ(pm->marks[1].state, c.radioState);
  }
  ::ReleaseDC(nullptr, dc->GetSafeHdc());
}

// Only the options that change what the owner sees at once repaint the button: the sticky
// command and the flat style. The border and focus options wait for the next paint.
TEST_F(ButtonTest, OptionSettersThatRepaint) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Go", BS_PUSHBUTTON, RECT{10, 10, 150, 40}, 1));
  const struct {
    const char* name;
    std::function<void()> set;
    bool repaints;
  } cases[] = {
      {"sticky command", [&] { button.SetStickyCommand(true); }, true},
      {"flat", [&] { button.SetFlat(true); }, true},
      {"take command appearance", [&] { button.SetTakeCommandAppearance(true); }, false},
      {"draw border", [&] { button.SetDrawBorder(false); }, false},
      {"draw focus rectangle", [&] { button.SetDrawFocusRect(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gui::Pump(20);
    ::ValidateRect(button.m_hWnd, nullptr);
    c.set();
    EXPECT_EQ(::GetUpdateRect(button.m_hWnd, nullptr, FALSE) != FALSE, c.repaints);
  }
}

TEST_F(ButtonTest, SetIconTakesTheHandles) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Icon", BS_PUSHBUTTON | BS_ICON, RECT{10, 10, 150, 40}, 1));
  CExtCmdIcon source;
  ASSERT_TRUE(source.CreateCheckMarkIcon(pm, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 16, 16));
  HICON normal = source.CreateHICON(false, static_cast<COLORREF>(-1)), hover = source.CreateHICON(false, static_cast<COLORREF>(-1));
  ASSERT_NE(normal, nullptr);
  button.SetIcon(hover, normal, nullptr, nullptr);
  EXPECT_FALSE(ButtonProbe::Icon(button).IsBlank());
  EXPECT_NE(ButtonProbe::Icon(button).GetFlags() & CExtCmdIcon::FlagHoverExplicit, 0u);
  // The handles belong to the button, which destroyed them.
  ICONINFO info{};
  EXPECT_FALSE(::GetIconInfo(normal, &info));
  // An icon-only button hides its text while it has an icon.
  CString text;
  button.GetButtonText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(button.GetIconTextDistance(), 9);
  button.SetIcon(nullptr, nullptr, nullptr, nullptr);
  button.GetButtonText(text);
  EXPECT_EQ(text, CString(L"Icon"));
  EXPECT_EQ(button.GetIconTextDistance(), 8);
}

}  // namespace
