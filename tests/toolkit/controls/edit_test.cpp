// The edit on live windows without input: the colours answered to the control-colour message,
// the edit commands' update and execution, the context menu's items and point, the border
// records, Alt-code entry and the read-only rules through the window procedure.
#include <gtest/gtest.h>

#include "button_support.h"
#include "gui_harness.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/edit_probe.h"

namespace {

using btntest::CommandParent;
using btntest::RecordingPaintManager;

// Each test gets a new recording paint manager and a visible parent window. The tests read pm for
// the theme colours and for the frames the edit asks to have drawn. The fixture keeps the pointer
// without deleting it, and each test makes its own edit.
class EditTest : public testing::Test {
 protected:
  void SetUp() override {
    pm = new RecordingPaintManager;
    // The manager is installed before any window is made, so the parent and the edits find it from
    // their first message on.
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(pm));
    ASSERT_TRUE(parent.Make(400, 300, true));
  }
  void TearDown() override { parent.Unmake(); }
  RecordingPaintManager* pm = nullptr;
  CommandParent parent;
};

// The colours the parent's control-colour message gives the edit's DC, and whether the edit
// answered with its brush.
struct Answer {
  COLORREF text, back;
  // True only if the returned handle is a real brush whose colour equals back.
  bool brush;
};

// Sends the message to the parent as the system would, with the edit's own DC, and reads back what
// the handler left there. The DC is first given two near-black colours that differ from the stored
// colours used below, so an answer that never touched the DC shows up in the comparison.
Answer AskColours(CWnd& parent, CExtEdit& edit, UINT message) {
  HDC dc = ::GetDC(edit.m_hWnd);
  ::SetTextColor(dc, RGB(1, 1, 1));
  ::SetBkColor(dc, RGB(2, 2, 2));
  const LRESULT brush =
      ::SendMessageW(parent.m_hWnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit.m_hWnd));
  Answer a{::GetTextColor(dc), ::GetBkColor(dc), false};
  LOGBRUSH lb{};
  // GetObjectW returns 0 for a handle that is no GDI object. Comparing the brush with the
  // background just read also catches a brush left from an earlier colour: with back at RGB(10,
  // 20, 30), a brush in the old theme colour gives false.
  a.brush = brush != 0 && ::GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof lb, &lb) != 0 && lb.lbColor == a.back;
  ::ReleaseDC(edit.m_hWnd, dc);
  return a;
}

TEST_F(EditTest, ColoursByStateStoredOrNot) {
  struct Case {
    const char* name;
    DWORD style;
    bool enabled;
    // Ids handed to the paint manager's LookupColor, not RGB values. Read-only and disabled share
    // the background id; only disabled changes the text id.
    int textId, backId;
  } cases[] = {
      {"enabled", 0, true, COLOR_WINDOWTEXT, COLOR_WINDOW},
      {"read-only", ES_READONLY, true, COLOR_WINDOWTEXT, 1000},
      {"disabled", 0, false, 1017, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtEdit edit;
    ASSERT_TRUE(btntest::MakeEdit(edit, parent, c.style, RECT{10, 10, 200, 34}, 7));
    edit.EnableWindow(c.enabled);
    // Windows itself sends WM_CTLCOLOREDIT for a writable enabled edit and WM_CTLCOLORSTATIC for a
    // read-only or disabled one. Asking with all three messages in each state shows that the
    // colours depend on the edit's state and not on which message came.
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORMSGBOX}) {
      const Answer theme = AskColours(parent, edit, message);
      EXPECT_EQ(theme.text, pm->LookupColor(c.textId, nullptr, 0));
      EXPECT_EQ(theme.back, pm->LookupColor(c.backId, nullptr, 0));
      EXPECT_TRUE(theme.brush);
    }
    // Stored colours win in every state.
    EditProbe::Background(edit) = RGB(10, 20, 30);
    EditProbe::TextColor(edit) = RGB(40, 50, 60);
    // The colours were assigned through the probe after the edit had already answered with the
    // theme colours, so this request must pick up the change without any repaint or new window.
    const Answer stored = AskColours(parent, edit, WM_CTLCOLOREDIT);
    EXPECT_EQ(stored.text, RGB(40, 50, 60));
    EXPECT_EQ(stored.back, RGB(10, 20, 30));
    EXPECT_TRUE(stored.brush) << "the cached brush follows the new colour";
    EXPECT_EQ(extpaint::QueryOf(&edit).PaintQueryBackgroundColor(), RGB(10, 20, 30));
    // Other kinds are not answered by the edit.
    EXPECT_NE(AskColours(parent, edit, WM_CTLCOLORLISTBOX).text, RGB(40, 50, 60));
    // The next row makes another edit with the same id on the same parent, so this one has to go
    // first.
    edit.DestroyWindow();
  }
}

// Records what the command update says.
struct RecordingCmdUI : CCmdUI {
  // Replaces the base version, which would act on a menu item or control. The called flag tells a
  // command that was disabled from one that nobody answered, since enabled is false in both cases.
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    called = true;
  }
  bool enabled = false, called = false;
};

TEST_F(EditTest, CommandUpdateBySelectionTextReadOnlyAndClipboard) {
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{10, 10, 200, 34}, 7));
  // Asks the edit for one command's state through the normal command routing. It also checks that
  // the edit took the update and really called Enable, so a false result always means disabled.
  auto enabled = [&](UINT id) {
    RecordingCmdUI ui;
    ui.m_nID = id;
    EXPECT_TRUE(edit.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_TRUE(ui.called);
    return ui.enabled;
  };
  // Leaves the clipboard empty or holding only the text "abc", so Paste does not depend on what
  // was there before. A failed ASSERT leaves just this lambda, not the test.
  auto setClipboard = [&](bool text) {
    ASSERT_TRUE(::OpenClipboard(parent.m_hWnd));
    ::EmptyClipboard();
    if (text) {
      // Four characters hold "abc" and its terminator. Once SetClipboardData succeeds the system
      // owns the block, so it is not freed here.
      HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
      wcscpy(static_cast<wchar_t*>(::GlobalLock(memory)), L"abc");
      ::GlobalUnlock(memory);
      ::SetClipboardData(CF_UNICODETEXT, memory);
    }
    ::CloseClipboard();
  };
  using E = CExtEditBase;
  // Each row sets text, selection, read-only and clipboard, then lists the expected state of the
  // six commands. With "hello" and selection 1..3, Cut, Copy and Clear are on, Paste is off
  // because the clipboard is empty, and Select All is on because part of the text is unselected.
  // The same selection in a read-only edit keeps only Copy and Select All, even with text on the
  // clipboard.
  struct Case {
    const wchar_t* text;
    int selStart, selEnd;
    bool readOnly, clipboard;
    bool undo, cut, copy, paste, clear, selectAll;
  } cases[] = {
      {L"", 0, 0, false, false, false, false, false, false, false, false},
      {L"hello", 0, 0, false, true, false, false, false, true, false, true},
      {L"hello", 1, 3, false, false, false, true, true, false, true, true},
      {L"hello", 0, -1, false, false, false, true, true, false, true, false},  // all selected
      {L"hello", 1, 3, true, true, false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << (c.text[0] ? "some" : "none") << " sel " << c.selStart << ".."
                                    << c.selEnd << (c.readOnly ? " read-only" : ""));
    edit.SetReadOnly(FALSE);
    edit.SetWindowText(c.text);
    // The edit is reused for every row, so old undo steps are dropped; Undo is expected off
    // throughout the table.
    edit.SendMessage(EM_EMPTYUNDOBUFFER);
    edit.SetReadOnly(c.readOnly);
    // Setting the text resets the selection, so the selection is made after it.
    edit.SetSel(c.selStart, c.selEnd);
    setClipboard(c.clipboard);
    EXPECT_EQ(enabled(E::ID_EDIT_UNDO_CMD), c.undo);
    EXPECT_EQ(enabled(E::ID_EDIT_CUT_CMD), c.cut);
    EXPECT_EQ(enabled(E::ID_EDIT_COPY_CMD), c.copy);
    EXPECT_EQ(enabled(E::ID_EDIT_PASTE_CMD), c.paste);
    EXPECT_EQ(enabled(E::ID_EDIT_CLEAR_CMD), c.clear);
    EXPECT_EQ(enabled(E::ID_EDIT_SELECT_ALL_CMD), c.selectAll);
  }
  // Undo after a change in a writable edit.
  edit.SetReadOnly(FALSE);
  edit.SetSel(0, -1);
  // TRUE makes the replacement undoable, which is what turns Undo on.
  edit.ReplaceSel(L"changed", TRUE);
  EXPECT_TRUE(enabled(E::ID_EDIT_UNDO_CMD));
  // Nothing but the read-only state changes between the two checks.
  edit.SetReadOnly(TRUE);
  EXPECT_FALSE(enabled(E::ID_EDIT_UNDO_CMD));
  // Execution: select all, then cut.
  edit.SetReadOnly(FALSE);
  edit.SetSel(0, 0);
  EXPECT_TRUE(edit.OnCmdMsg(E::ID_EDIT_SELECT_ALL_CMD, CN_COMMAND, nullptr, nullptr));
  // GetSel packs the start in the low word and the end in the high word; "changed" has 7
  // characters.
  EXPECT_EQ(edit.GetSel(), MAKELONG(0, 7));
  EXPECT_TRUE(edit.OnCmdMsg(E::ID_EDIT_CUT_CMD, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
  // Asked only whether a handler exists (handler info given), the edit says yes and runs nothing.
  edit.SetWindowText(L"stays");
  edit.SetSel(0, -1);
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  EXPECT_TRUE(edit.OnCmdMsg(E::ID_EDIT_CUT_CMD, CN_COMMAND, nullptr, &info));
  // All five characters were selected, so a cut that really ran would leave 0.
  EXPECT_EQ(edit.GetWindowTextLength(), 5);
  // With the commands off the routing goes on as for any window.
  edit.EnableCommands(false);
  RecordingCmdUI ui;
  EXPECT_FALSE(edit.OnCmdMsg(E::ID_EDIT_COPY_CMD, CN_UPDATE_COMMAND_UI, &ui, nullptr));
  EXPECT_FALSE(ui.called);
}

TEST_F(EditTest, ContextMenuItemsAndTextsWithoutStringResources) {
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{10, 10, 200, 34}, 7));
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(edit.m_hWnd));
  ASSERT_TRUE(EditProbe::FillContextMenu(edit, menu));
  // A 0 stands for a separator. The order matters beyond this test: the menu tests below choose
  // items by their index here, 5 for Clear and 7 for Select All.
  const UINT ids[] = {57643, 0, 57635, 57634, 57637, 57632, 0, 57642};
  const wchar_t* texts[] = {L"&Undo", L"-", L"Cu&t", L"&Copy", L"&Paste", L"Cl&ear", L"-", L"Select &All"};
  // Stops the test on a wrong count, since the loop indexes eight records.
  ASSERT_EQ(menu.ItemCount(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const auto& item = *menu.ItemRecordAt(i);
    if (ids[i] == 0) {
      EXPECT_TRUE(item.IsSeparator());
      continue;
    }
    EXPECT_EQ(item.CommandId(), ids[i]);
    EXPECT_EQ(item.Text(), CString(texts[i]));
    // After the fill, each command must be found in the profile under its id, not just in the
    // menu.
    CExtCmdItem* command = g_CommandManagerHolder->FindCommand(btntest::kProfile, ids[i]);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->IsBasic());
  }
  // A text the profile already has stays.
  g_CommandManagerHolder->FindCommand(btntest::kProfile, 57634)->m_strMenuText = L"Dup&licate";
  CExtPopupMenuWnd again;
  ASSERT_TRUE(again.PrepareTopLevel(edit.m_hWnd));
  ASSERT_TRUE(EditProbe::FillContextMenu(edit, again));
  EXPECT_EQ(again.ItemRecordAt(3)->Text(), CString(L"Dup&licate"));
  // The changed text belongs to the profile's command, not to the menu, so it is cleared once
  // checked.
  g_CommandManagerHolder->FindCommand(btntest::kProfile, 57634)->m_strMenuText.Empty();
  // Without a profile there is no menu of ours.
  g_CommandManagerHolder->UnbindWindow(parent.m_hWnd, false);
  CExtPopupMenuWnd none;
  ASSERT_TRUE(none.PrepareTopLevel(edit.m_hWnd));
  EXPECT_FALSE(EditProbe::FillContextMenu(edit, none));
  // Binds the parent again, so that TearDown finds it as SetUp left it.
  g_CommandManagerHolder->BindWindow(btntest::kProfile, parent.m_hWnd);
}

// Chooses an item of the tracked menu from inside its modal loop.
int g_chooseIndex = 0;
// A timer callback cannot capture, so the index and the result pass through globals. The test
// resets this flag before each menu.
bool g_chose = false;
// Runs when the menu's modal loop dispatches the timer, which is killed first so that it fires
// once. Without a tracked menu it returns with g_chose still false, and the waiting test fails.
// The flag is set last, so true means the item was executed.
void CALLBACK ChooseItem(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
  if (root == nullptr) return;
  root->SelectItem(g_chooseIndex, false, true, false, false);
  root->MarkDone();
  root->ExecuteItem(*root->ItemRecordAt(g_chooseIndex));
  g_chose = true;
}

// The timer is started before WM_CONTEXTMENU is sent, because the send may not return while the
// menu is tracked. The two halves depend on each other: Select All leaves all 9 characters of "all
// of it" selected, and Clear then deletes that selection.
TEST_F(EditTest, ContextMenuCommandsReachTheEdit) {
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{10, 10, 200, 34}, 7));
  edit.SetWindowText(L"all of it");
  edit.SetSel(0, 0);
  g_chooseIndex = 7;  // Select All
  g_chose = false;
  ::SetTimer(nullptr, 0, 100, &ChooseItem);
  // A point of -1, -1 is what Windows sends when the menu is asked for from the keyboard.
  edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.m_hWnd), MAKELPARAM(-1, -1));
  gui::PumpUntil([] { return g_chose; }, 3000);
  // Gives a command that was posted rather than sent time to reach the edit.
  gui::Pump(50);
  ASSERT_TRUE(g_chose);
  EXPECT_EQ(edit.GetSel(), MAKELONG(0, 9));
  EXPECT_EQ(::GetFocus(), edit.m_hWnd);
  // Clear through the menu.
  g_chooseIndex = 5;
  g_chose = false;
  ::SetTimer(nullptr, 0, 100, &ChooseItem);
  edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.m_hWnd), MAKELPARAM(-1, -1));
  gui::PumpUntil([] { return g_chose; }, 3000);
  gui::Pump(50);
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
}

TEST_F(EditTest, ContextMenuPointFromTheKeyboardIsTheCentre) {
  CExtEdit edit;
  // The window is 189 by 25, odd both ways, so the edit has to round its centre the same way as
  // the integer division below.
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{11, 10, 200, 35}, 7));
  RECT client{};
  edit.GetClientRect(&client);
  edit.ClientToScreen(&client);
  const POINT centre = EditProbe::ContextMenuPoint(edit, POINT{-1, -1});
  EXPECT_EQ(centre.x, (client.left + client.right) / 2);
  EXPECT_EQ(centre.y, (client.top + client.bottom) / 2);
  // A real point, in screen coordinates like the centre, must come back unchanged.
  const POINT inside{client.left + 3, client.top + 2};
  const POINT kept = EditProbe::ContextMenuPoint(edit, inside);
  EXPECT_EQ(kept.x, inside.x);
  EXPECT_EQ(kept.y, inside.y);
}

// Sends WM_NCPAINT and counts the recorded frames: one for a lone edit, two when an up-down is
// joined to it. Joining takes an aligned up-down that is also tied to the edit, either by the
// auto-buddy style or by an explicit buddy; the last two rows each lack one of these.
TEST_F(EditTest, BorderRecordsAroundTheEditAndAnAttachedUpDown) {
  struct Case {
    DWORD upDownStyle;
    bool setBuddy;
    bool joined;
  } cases[] = {
      {UDS_ALIGNRIGHT | UDS_AUTOBUDDY, false, true},
      {UDS_ALIGNRIGHT, true, true},    // joined through UDM_GETBUDDY
      {UDS_ALIGNRIGHT, false, false},  // neither auto-buddy nor buddy
      {0, true, false},                // not aligned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upDownStyle);
    CExtEdit edit;
    ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{10, 10, 150, 34}, 7));
    HWND upDown = ::CreateWindowExW(0, L"msctls_updown32", nullptr, WS_CHILD | WS_VISIBLE | c.upDownStyle, 0, 0, 16,
                                    24, parent.m_hWnd, reinterpret_cast<HMENU>(8), nullptr, nullptr);
    ASSERT_NE(upDown, nullptr);
    // Only some rows name the edit as buddy. The call after this puts the up-down directly behind
    // the edit in the Z order in every row, so the rows differ only in style and buddy.
    if (c.setBuddy) ::SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit.m_hWnd), 0);
    ::SetWindowPos(upDown, edit.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Measured after the buddy is set, because an aligned up-down takes its room from the buddy
    // and makes the edit narrower.
    RECT window{};
    edit.GetWindowRect(&window);
    const int editWidth = window.right - window.left;
    RECT upClient{};
    ::GetClientRect(upDown, &upClient);
    // Drops frames recorded while the windows were made and resized, so the count covers this one
    // message.
    pm->Clear();
    edit.SendMessage(WM_NCPAINT, 1);
    ASSERT_EQ(pm->frames.size(), c.joined ? 2u : 1u);
    EXPECT_EQ(pm->frames[0].rect.left, 0);
    // The edit's frame reaches over the up-down as well: an edit 124 wide with an up-down client
    // 16 wide gives 140.
    EXPECT_EQ(pm->frames[0].rect.right, editWidth + (c.joined ? upClient.right : 0));
    EXPECT_TRUE(pm->frames[0].enabled);
    EXPECT_FALSE(pm->frames[0].readOnly);
    if (c.joined) {
      // The up-down's part is the same frame, stretched back over the edit's client width.
      RECT upWindow{}, editClient{};
      ::GetWindowRect(upDown, &upWindow);
      edit.GetClientRect(&editClient);
      EXPECT_EQ(pm->frames[1].rect.right - pm->frames[1].rect.left,
                (upWindow.right - upWindow.left) + editClient.right);
    }
    ::DestroyWindow(upDown);
    edit.DestroyWindow();
  }
}

TEST_F(EditTest, FrameStatesFollowReadOnlyFocusAndEnabled) {
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, ES_READONLY, RECT{10, 10, 150, 34}, 7));
  parent.SetForegroundWindow();
  edit.SetFocus();
  pm->Clear();
  edit.SendMessage(WM_NCPAINT, 1);
  ASSERT_EQ(pm->frames.size(), 1u);
  EXPECT_TRUE(pm->frames[0].readOnly);
  // Windows may refuse to bring the parent to the foreground, so the frame is compared with the
  // actual focus rather than with true.
  EXPECT_EQ(pm->frames[0].focused, ::GetFocus() == edit.m_hWnd);
  edit.EnableWindow(FALSE);
  pm->Clear();
  edit.SendMessage(WM_NCPAINT, 1);
  ASSERT_EQ(pm->frames.size(), 1u);
  EXPECT_FALSE(pm->frames[0].enabled);
  // No border, no frame.
  CExtEdit bare;
  ASSERT_TRUE(btntest::MakeEdit(bare, parent, 0, RECT{10, 50, 150, 74}, 8, 0));
  pm->Clear();
  bare.SendMessage(WM_NCPAINT, 1);
  EXPECT_TRUE(pm->frames.empty());
}

TEST_F(EditTest, ReadOnlySwallowsTypingAndAltCodeStateResets) {
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, ES_READONLY, RECT{10, 10, 150, 34}, 7));
  edit.SetWindowText(L"fixed");
  edit.SendMessage(WM_CHAR, L'x', 1);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(L"fixed"));
  // In a read-only edit Alt starts no code.
  edit.SendMessage(WM_SYSKEYDOWN, VK_MENU, 0x20000001);
  EXPECT_FALSE(EditProbe::AltCodeInProgress(edit));
  // A writable edit starts one, and any of the listed messages ends it.
  edit.SetReadOnly(FALSE);
  edit.SendMessage(WM_SYSKEYDOWN, VK_MENU, 0x20000001);
  EXPECT_TRUE(EditProbe::AltCodeInProgress(edit));
  edit.SendMessage(EM_SETSEL, 0, 0);
  EXPECT_FALSE(EditProbe::AltCodeInProgress(edit));
  // The selection message ended the first code, so a new one is started for the non-digit key to
  // end.
  edit.SendMessage(WM_SYSKEYDOWN, VK_MENU, 0x20000001);
  edit.SendMessage(WM_SYSKEYDOWN, 'Q', 0x20000001);  // not a digit
  EXPECT_FALSE(EditProbe::AltCodeInProgress(edit));
  // Turned off: no code at all.
  EditProbe::EnableAltCodes(edit, false);
  // The edit is still writable here, so only the switch can keep the code from starting.
  edit.SendMessage(WM_SYSKEYDOWN, VK_MENU, 0x20000001);
  EXPECT_FALSE(EditProbe::AltCodeInProgress(edit));
}

TEST_F(EditTest, CueTextAndTipShape) {
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{10, 10, 150, 34}, 7));
  EXPECT_TRUE(edit.GetCueText().IsEmpty());
  EditProbe::CueText(edit) = L"Type here";
  EXPECT_EQ(edit.GetCueText(), CString(L"Type here"));
  // The shared tip window serves the default shape; shape 0 leaves the edit's own tooltip.
  EXPECT_EQ(EditProbe::TipShape(edit), 4);
  EXPECT_NE(EditProbe::SharedTipWindow(edit), nullptr);
  // Changed on the live edit, so the shape has to be looked at on each request for the tip window.
  EditProbe::TipShape(edit) = 0;
  EXPECT_EQ(EditProbe::SharedTipWindow(edit), nullptr);
}

}  // namespace
