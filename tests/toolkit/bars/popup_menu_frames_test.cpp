// Popup menus and the windows around them: the MDI window list, system commands enabled by the
// window's state, command-UI through a target's handlers, track flags along a menu chain, asking
// the window chain for a menu object, and draining the message queue (also on a thread the
// framework does not know).
#include <cwctype>
#include <thread>

#include "popup_menu_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/pm_holder.h"

namespace {

using popup_test::OwnerTest;
using popup_test::Texts;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;
using Texts_t = std::vector<std::wstring>;

// ---- The MDI window list ----

std::wstring WindowTitle(HWND window) {
  // The zero-filled buffer makes a failed read come back as an empty string; a title longer than
  // 255 characters is cut.
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

// Gives each test a visible MDI frame bound to a command profile of its own. The menus are
// prepared for that frame, so the commands that the window list registers can be looked up under
// kProfile afterwards.
class PopupMenuMdi : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"PopupMenuMdi";
  void SetUp() override {
    auto* frame = new CMDIFrameWnd;  // deletes itself when its creation fails
    ASSERT_TRUE(frame->Create(nullptr, L"MDI frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 500)));
    // Stored only once creation has succeeded, so that TearDown never reaches a frame that has
    // already deleted itself.
    frame_ = frame;
    ASSERT_NE(frame_->m_hWndMDIClient, nullptr);
    // Binding the frame's handle to the profile is what lets a menu prepared for this window find
    // command 401 by its id alone.
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame_->m_hWnd, nullptr));
    g_CommandManagerHolder->NewCommand(kProfile, 401)->m_strMenuText = L"&Tile";
  }
  void TearDown() override {
    // The test framework runs TearDown even after a fatal failure in SetUp, so the frame may never
    // have been stored.
    if (frame_ == nullptr) return;
    // The handle has to be read and unbound first: destroying the window also deletes the frame
    // object, and frame_ dangles from then on.
    g_CommandManagerHolder->UnbindWindow(frame_->m_hWnd, true);
    frame_->DestroyWindow();
  }
  // Returns null when the window cannot be made. The framework deletes the child along with its
  // window, so callers must not delete the pointer, nor use it once the frame is gone.
  CMDIChildWnd* AddChild(const wchar_t* title, bool visible = true) {
    auto* child = new CMDIChildWnd;
    // A hidden document differs from a shown one in nothing but the missing WS_VISIBLE, so a test
    // that compares the two depends on visibility alone.
    const DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
    if (!child->Create(nullptr, title, style, CFrameWnd::rectDefault, frame_)) return nullptr;
    return child;
  }
  CMDIFrameWnd* frame_ = nullptr;
};

// With 12 documents the expected layout is: command 401 at index 0, a separator at 1, documents 1
// to 9 at 2 to 10, a separator at 11 and the "More Windows" entry at 12.
TEST_F(PopupMenuMdi, TwelveDocumentsListNineAndMoreWindows) {
  for (int i = 1; i <= 12; ++i) {
    CString title;
    title.Format(L"Doc %d", i);
    ASSERT_NE(AddChild(title), nullptr) << i;
  }
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame_->m_hWnd));
  ASSERT_TRUE(menu.InsertEntry(401, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.AppendMdiWindowsList(frame_->m_hWnd));
  // The menu's own command, a separator, nine documents, another separator and the closing entry
  // make 13 items.
  ASSERT_EQ(menu.ItemCount(), 1 + 1 + 9 + 1 + 1);
  EXPECT_EQ(menu.ItemCommandId(1), 0u);  // a separator after the menu's own last item
  // The active document is asked from the MDI client itself, so the radio marks are checked
  // against the window system and not against the menu's own idea of it.
  HWND active = reinterpret_cast<HWND>(::SendMessageW(frame_->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
  ASSERT_NE(active, nullptr);
  int activeItems = 0;
  for (int k = 1; k <= 9; ++k) {
    // The MDI client numbers its children from 0xFF00, so k = 1 gives 0xFF00 and k = 9 gives
    // 0xFF08. The same value is both the child's window id and the menu command, which is why
    // GetDlgItem can find the document behind an item.
    const UINT id = 0xFF00 + k - 1;
    HWND child = ::GetDlgItem(frame_->m_hWndMDIClient, static_cast<int>(id));
    ASSERT_NE(child, nullptr);
    CString expected;
    // The title is read from the window found by id, so the check does not assume that the k-th
    // child is the k-th one created.
    expected.Format(L"&%d %s", k, WindowTitle(child).c_str());
    // Two items stand before the documents, so document k is at index 1 + k: the first at 2, the
    // ninth at 10.
    EXPECT_EQ(menu.ItemCommandId(1 + k), id);
    EXPECT_EQ(menu.ItemText(1 + k), expected);
    const bool isActive = child == active;
    EXPECT_EQ(menu.ItemRecordAt(1 + k)->m_nStateFlags & MENUITEMDATA::kStateRadio,
              isActive ? MENUITEMDATA::kStateRadio : 0);
    // The radio mark is kept in two places, the item's state flags and the command in the profile,
    // and both have to agree.
    EXPECT_EQ(g_CommandManagerHolder->FindCommand(kProfile, id)->IsRadio(), isActive);
    activeItems += isActive;
  }
  // None is allowed as well: when the active document is not among the nine listed, no item
  // carries the radio mark.
  EXPECT_LE(activeItems, 1);
  EXPECT_EQ(menu.ItemCommandId(11), 0u);
  // The closing entry takes the id right after the ninth document's 0xFF08, and is registered in
  // the profile like the documents are.
  EXPECT_EQ(menu.ItemCommandId(12), 0xFF09u);
  EXPECT_EQ(menu.ItemText(12), L"More Windows");
  const CExtCmdItem* more = g_CommandManagerHolder->FindCommand(kProfile, 0xFF09);
  EXPECT_EQ(more->m_strToolTipText, L"Manage opened document windows");
  const CExtCmdItem* first = g_CommandManagerHolder->FindCommand(kProfile, 0xFF00);
  CString tip;
  tip.Format(L"Document \"%s\"", WindowTitle(::GetDlgItem(frame_->m_hWndMDIClient, 0xFF00)).c_str());
  EXPECT_EQ(first->m_strToolTipText, tip);
}

TEST_F(PopupMenuMdi, AHiddenDocumentTakesNoNumber) {
  ASSERT_NE(AddChild(L"Shown A"), nullptr);
  ASSERT_NE(AddChild(L"Hidden", false), nullptr);
  ASSERT_NE(AddChild(L"Shown B"), nullptr);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame_->m_hWnd));
  ASSERT_TRUE(menu.AppendMdiWindowsList(nullptr));  // the owner's frame
  const Texts_t texts = Texts(menu);
  // Two visible documents also bring no closing entry and no separator before it, so the menu
  // holds the two documents and nothing else.
  ASSERT_EQ(texts.size(), 2u);  // an empty menu gets no leading separator
  for (const std::wstring& t : texts) EXPECT_EQ(t.find(L"Hidden"), std::wstring::npos);
  EXPECT_EQ(texts[0].substr(0, 3), L"&1 ");
  // Numbers count listed documents, not children: "Shown B" is the third child created, yet the
  // two texts are numbered 1 and 2 without a gap.
  EXPECT_EQ(texts[1].substr(0, 3), L"&2 ");
}

// Takes one document through three states: normal, pseudo-inactive but visible, and
// pseudo-inactive and hidden. Each state gets a fresh menu, so the document, if it is listed, is
// at index 0.
TEST_F(PopupMenuMdi, APseudoInactiveHiddenDocumentIsNotActive) {
  CMDIChildWnd* only = AddChild(L"Only");
  ASSERT_NE(only, nullptr);
  // Starts as TRUE so that the check below fails unless the call really writes the answer for a
  // document that is not maximized.
  BOOL maximized = TRUE;
  EXPECT_EQ(frame_->MDIGetActive(&maximized), only);
  EXPECT_FALSE(maximized);
  EXPECT_EQ(only->GetMDIFrame(), frame_);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame_->m_hWnd));
  ASSERT_TRUE(menu.AppendMdiWindowsList(frame_->m_hWnd));
  EXPECT_EQ(menu.ItemRecordAt(0)->m_nStateFlags & MENUITEMDATA::kStateRadio, MENUITEMDATA::kStateRadio);

  // Pseudo-inactive but still visible, it is still the active one.
  only->m_bPseudoInactive = TRUE;
  CExtPopupMenuWnd visible;
  ASSERT_TRUE(visible.PrepareTopLevel(frame_->m_hWnd));
  ASSERT_TRUE(visible.AppendMdiWindowsList(frame_->m_hWnd));
  EXPECT_EQ(visible.ItemRecordAt(0)->m_nStateFlags & MENUITEMDATA::kStateRadio, MENUITEMDATA::kStateRadio);
  // Hidden as well, it is neither active nor listed.
  only->ShowWindow(SW_HIDE);
  CExtPopupMenuWnd hidden;
  ASSERT_TRUE(hidden.PrepareTopLevel(frame_->m_hWnd));
  ASSERT_TRUE(hidden.AppendMdiWindowsList(frame_->m_hWnd));
  // The append still succeeds with nothing to list, and leaves no stray separator behind.
  EXPECT_EQ(hidden.ItemCount(), 0);
}

TEST(PopupMenuMdiNone, AFrameThatIsNotMdiHasNoWindowList) {
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, L"SDI", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame->m_hWnd));
  // With a null frame the owner's frame is taken, and this one has no MDI client. The call reports
  // failure, unlike a frame whose only document is hidden, where it succeeds and adds nothing.
  EXPECT_FALSE(menu.AppendMdiWindowsList(nullptr));
  EXPECT_EQ(menu.ItemCount(), 0);
  frame->DestroyWindow();
}

// ---- System commands ----

TEST(PopupMenuSystemCommands, EnabledByTheWindowsState) {
  // One window style and show state, with the commands expected to be enabled and disabled in it.
  // A command found in neither list is not checked for that row, apart from closing, which is
  // tested separately at the end of the loop.
  struct Row {
    DWORD style, exStyle;
    int show;
    std::vector<UINT> enabled, disabled;
  };
  const DWORD boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // The rows show that both the state and the boxes count. A minimized window with both boxes can
  // be maximized or restored; without WS_MAXIMIZEBOX the same window can only be restored. Size
  // and move go away in the maximized and the minimized state alike.
  const Row rows[] = {
      {WS_OVERLAPPEDWINDOW, 0, SW_SHOWNORMAL, {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE},
       {SC_RESTORE, SC_CONTEXTHELP}},
      {WS_OVERLAPPEDWINDOW, 0, SW_MAXIMIZE, {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}, {SC_SIZE, SC_MOVE, SC_MAXIMIZE}},
      {WS_OVERLAPPEDWINDOW, 0, SW_MINIMIZE, {SC_MAXIMIZE, SC_RESTORE}, {SC_SIZE, SC_MOVE, SC_MINIMIZE}},
      {WS_OVERLAPPEDWINDOW & ~boxes, WS_EX_CONTEXTHELP, SW_SHOWNORMAL, {SC_SIZE, SC_CONTEXTHELP},
       {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}},
      {WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, 0, SW_MINIMIZE, {SC_RESTORE}, {SC_MAXIMIZE, SC_MINIMIZE}},
  };
  for (const Row& r : rows) {
    HWND window = ::CreateWindowExW(r.exStyle, L"STATIC", L"state", r.style, 10, 10, 200, 150, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ::ShowWindow(window, r.show);
    for (UINT id : r.enabled) {
      // Starts with the opposite of the expected answer, so a call that writes nothing fails the
      // check; the loop for disabled commands does the same the other way round.
      bool enabled = false;
      // The return value says whether the command is one whose state is decided here, and the
      // state itself comes back through the pointer. A disabled command therefore still returns
      // true.
      EXPECT_TRUE(PopupMenuWndProbe::SystemCommandEnabled(window, id, &enabled));
      EXPECT_TRUE(enabled) << std::hex << id << " show " << r.show << " style " << r.style;
    }
    for (UINT id : r.disabled) {
      bool enabled = true;
      EXPECT_TRUE(PopupMenuWndProbe::SystemCommandEnabled(window, id, &enabled));
      EXPECT_FALSE(enabled) << std::hex << id << " show " << r.show << " style " << r.style;
    }
    bool untouched = true;
    // SC_KEYMENU stands for the commands that are not decided: the result is false, and a caller
    // has to leave such an item as it is.
    EXPECT_FALSE(PopupMenuWndProbe::SystemCommandEnabled(window, SC_KEYMENU, &untouched));
    // A close command greyed in the window's own system menu.
    ::EnableMenuItem(::GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // GetSystemMenu with FALSE gave the window's own menu, so the greying applies to this window
    // alone. Every row ends with it, which shows that closing follows that menu in each show
    // state.
    bool closeEnabled = true;
    PopupMenuWndProbe::SystemCommandEnabled(window, SC_CLOSE, &closeEnabled);
    EXPECT_FALSE(closeEnabled);
    ::DestroyWindow(window);
  }
}

TEST_F(OwnerTest, SystemCommandItemsTakeTheSystemMenusTexts) {
  // Shown at normal size the owner cannot be restored but can be moved and closed, which gives the
  // three states expected below.
  owner_->ShowWindow(SW_SHOWNORMAL);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  // The placeholder text has no ampersand and no tab, so a mnemonic or an accelerator text found
  // later must come from the system menu.
  for (UINT id : {SC_RESTORE, SC_MOVE, SC_CLOSE}) ASSERT_TRUE(menu.InsertEntryEx(id, -1, L"placeholder", nullptr, nullptr, 0, nullptr));
  PopupMenuWndProbe::UpdateSystemCommandItems(menu);
  EXPECT_FALSE(menu.IsItemEnabled(0));
  EXPECT_TRUE(menu.IsItemEnabled(1));
  EXPECT_TRUE(menu.IsItemEnabled(2));
  // The expected texts are read from the live system menu and not written out, because Windows
  // translates them.
  HMENU system = ::GetSystemMenu(Owner(), FALSE);
  for (int i = 0; i < 3; ++i) {
    wchar_t raw[256] = {};
    ::GetMenuStringW(system, menu.ItemCommandId(i), raw, 256, MF_BYCOMMAND);
    std::wstring text = raw, accel;
    // Splits at the last tab: "&Close\tAlt+F4" gives the text "&Close" and the accelerator text
    // "Alt+F4". Without a tab the whole string is the text and the accelerator stays empty.
    if (const size_t tab = text.rfind(L'\t'); tab != std::wstring::npos) {
      accel = text.substr(tab + 1);
      text = text.substr(0, tab);
    }
    EXPECT_EQ(menu.ItemText(i), text.c_str()) << i;
    EXPECT_EQ(menu.ItemAccelText(i), accel.c_str()) << i;
    // The mnemonic follows the new text, not the placeholder's (which has none).
    const size_t amp = text.find(L'&');
    // Fatal, because the next check reads the character after the ampersand and must not run past
    // the end of the text.
    ASSERT_TRUE(amp != std::wstring::npos && amp + 1 < text.size()) << i;
    // Mnemonics are kept in upper case, so "&Close" is expected to give C however the letter is
    // written in the menu.
    EXPECT_EQ(menu.ItemRecordAt(i)->MnemonicChar(), static_cast<WCHAR>(towupper(text[amp + 1]))) << i;
    // The update has to leave the profile's command and the item in the same enabled state, since
    // both can be asked for it.
    const CExtCmdItem* cmd = g_CommandManagerHolder->FindCommand(kProfile, menu.ItemCommandId(i));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->IsEnabled(), menu.IsItemEnabled(i));
  }
  // Items without a target of their own act on the owner, as their commands go there.
  CExtPopupMenuWnd untargeted;
  ASSERT_TRUE(untargeted.PrepareTopLevel(Owner()));
  ASSERT_TRUE(untargeted.InsertEntryEx(SC_RESTORE, -1, L"placeholder", nullptr, nullptr, 0, nullptr));
  // Called after the insert, so that the item already in the menu is left without a target too.
  untargeted.SetCommandTargetWindow(nullptr, true);
  PopupMenuWndProbe::UpdateSystemCommandItems(untargeted);
  // An inserted item starts out enabled, as the display-only menu below shows, so a disabled one
  // proves that the owner's window state was consulted.
  EXPECT_FALSE(untargeted.IsItemEnabled(0));
  EXPECT_NE(untargeted.ItemText(0), L"placeholder");
  // A display-only menu is left alone.
  CExtPopupMenuWnd shown;
  ASSERT_TRUE(shown.PrepareTopLevel(Owner()));
  ASSERT_TRUE(shown.InsertEntryEx(SC_RESTORE, -1, L"placeholder", nullptr, nullptr, 0, nullptr));
  // 0x4000 is the flag that IsDisplayOnly reports. The item keeps its enabled state and its
  // placeholder although the owner's state would disable it.
  shown.SetTrackFlags(0x4000);
  PopupMenuWndProbe::UpdateSystemCommandItems(shown);
  EXPECT_TRUE(shown.IsItemEnabled(0));
  EXPECT_EQ(shown.ItemText(0), L"placeholder");
}

// ---- Command-UI through the target's handlers ----

class HandlerFrame : public CFrameWnd {
 public:
  void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
  // For a CCmdUI the value 2 means indeterminate, which is why the expected state below has one
  // more bit than a plain check would need.
  void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(2); }
  void OnUpdateRadio(CCmdUI* ui) { ui->SetRadio(TRUE); }
  void OnUpdateText(CCmdUI* ui) { ui->SetText(L"Renamed"); }
  // Empty on purpose: the framework enables a command that has no update handler when a command
  // handler exists for it, whatever that handler does.
  void OnHandled() {}
  DECLARE_MESSAGE_MAP()
};

// Ids 601 to 604 have an update handler and 605 has only a command handler. 606 has neither, which
// makes it the case that the framework disables by itself.
BEGIN_MESSAGE_MAP(HandlerFrame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(601, &HandlerFrame::OnUpdateDisabled)
  ON_UPDATE_COMMAND_UI(602, &HandlerFrame::OnUpdateChecked)
  ON_UPDATE_COMMAND_UI(603, &HandlerFrame::OnUpdateRadio)
  ON_UPDATE_COMMAND_UI(604, &HandlerFrame::OnUpdateText)
  ON_COMMAND(605, &HandlerFrame::OnHandled)
END_MESSAGE_MAP()

TEST(PopupMenuCmdUI, ItemsFollowTheTargetsHandlers) {
  auto* frame = new HandlerFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Handlers", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
  const wchar_t* profile = L"PopupMenuCmdUI";
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(profile, frame->m_hWnd, nullptr));
  for (UINT id : {601u, 602u, 603u, 604u, 605u, 606u, 0xF120u})
    g_CommandManagerHolder->NewCommand(profile, id)->m_strMenuText.Format(L"&%u", id);
  // The accelerator text is set before the item is made and changed once more before the update,
  // so the final check can tell a refreshed text from one kept since the insert.
  g_CommandManagerHolder->FindCommand(profile, 601)->m_strAcceleratorText = L"F6";

  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame->m_hWnd));
  // Puts ids 601 to 606 at indexes 0 to 5. The inserts below add a separator at 6, a sub-menu at
  // 7, a standalone item at 8 and the reserved id at 9; the expected rows rely on this order.
  for (UINT id = 601; id <= 606; ++id) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntry(0, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntry(0xFFFFFFFF, -1, L"Sub", nullptr, nullptr));
  // The same command again one level down, to show that the update goes into sub-menus.
  ASSERT_TRUE(menu.ItemSubmenu(7)->InsertEntry(601, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntryEx(700, -1, L"Standalone", nullptr, nullptr, 0, nullptr));
  ASSERT_TRUE(menu.InsertEntry(0xF120, -1, nullptr, nullptr, nullptr));  // a reserved id keeps its state
  // Disabled by hand, so that the expected state 0x00 shows a value that was kept and not one that
  // was never set.
  menu.SetItemEnabled(9, false);
  // Added to an item without any handler: the update clears 0x40, the enabled bit, but must leave
  // this bit and so turns 0x41 into 0x41 as a whole.
  menu.ItemRecordAt(5)->m_nStateFlags |= MENUITEMDATA::kStateAlwaysEnabled;
  g_CommandManagerHolder->FindCommand(profile, 601)->m_strAcceleratorText = L"Shift+F6";

  menu.UpdateEntriesCmdUI();
  struct Row {
    int index;
    BYTE state;
    const wchar_t* text;
  };
  // In the state byte 0x40 is enabled, 0x20 radio and 0x01 always enabled; 0x10 and 0x80 together
  // are the indeterminate check. The separator at 6 and the sub-menu at 7 have no row.
  const Row rows[] = {
      {0, 0x00, L"&601"},        // disabled by its handler
      {1, 0x40 | 0x10 | 0x80, L"&602"},  // checked, indeterminate
      {2, 0x40 | 0x20, L"&603"},
      {3, 0x40, L"Renamed"},
      {4, 0x40, L"&605"},        // a command handler only
      {5, 0x41, L"&606"},        // no handler: disabled, but always enabled stays on
      {8, 0x40, L"Standalone"},  // never updated
      {9, 0x00, L""},            // reserved
  };
  for (const Row& r : rows) {
    // Compares the whole byte, so a bit that the update sets or leaves behind by mistake fails the
    // row as well.
    EXPECT_EQ(menu.ItemRecordAt(r.index)->m_nStateFlags, r.state) << r.index;
    // An empty expected text means that the text is not checked, as for the reserved id.
    if (*r.text) { EXPECT_EQ(menu.ItemText(r.index), r.text) << r.index; }
  }
  EXPECT_EQ(menu.ItemAccelText(0), L"Shift+F6");  // refreshed from the profile
  EXPECT_EQ(menu.ItemSubmenu(7)->ItemRecordAt(0)->m_nStateFlags, 0x00);

  // Help mode and the no-update flag of a top-level menu stop it.
  menu.SetItemEnabled(0, true);
  // Item 0 was just enabled by hand and its handler would disable it, so it can stay enabled only
  // if the update stops before asking any handler.
  for (UINT flags : {0x2000u, 0x400u}) {
    menu.SetTrackFlags(flags);
    menu.UpdateEntriesCmdUI();
    EXPECT_TRUE(menu.IsItemEnabled(0)) << flags;
  }
  // Unbound while the frame object still exists, because destroying the window deletes it.
  g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, true);
  frame->DestroyWindow();
}

// An item without a target of its own delivers its command to the owner: the owner's handlers
// also decide its state, as they would for the click.
TEST(PopupMenuCmdUI, AnItemWithoutATargetFollowsTheOwnersHandlers) {
  auto* frame = new HandlerFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Handlers", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
  // A profile name of its own keeps these commands apart from those of the test above, which uses
  // the same ids.
  const wchar_t* profile = L"PopupMenuCmdUINoTarget";
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(profile, frame->m_hWnd, nullptr));
  for (UINT id : {601u, 606u}) g_CommandManagerHolder->NewCommand(profile, id)->m_strMenuText.Format(L"&%u", id);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame->m_hWnd));
  for (UINT id : {601u, 606u}) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  // Has to follow the inserts, as it is the existing items that must lose their target before the
  // update.
  menu.SetCommandTargetWindow(nullptr, true);
  menu.UpdateEntriesCmdUI();
  EXPECT_FALSE(menu.IsItemEnabled(0));  // its update handler disables it
  EXPECT_FALSE(menu.IsItemEnabled(1));  // no handler at all
  g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, true);
  frame->DestroyWindow();
}

// ---- Flags along a chain ----

TEST(PopupMenuFlags, InheritedAlongTheChain) {
  // Builds a chain of three menus without an owner window; the id 0xFFFFFFFF makes each entry a
  // sub-menu. The flags are then set on the root and asked for at every level.
  CExtPopupMenuWnd root;
  ASSERT_TRUE(root.PrepareTopLevel(nullptr));
  ASSERT_TRUE(root.InsertEntryEx(0xFFFFFFFF, -1, L"child", nullptr, nullptr, 0, nullptr));
  CExtPopupMenuWnd* child = root.ItemSubmenu(0);
  ASSERT_TRUE(child->InsertEntryEx(0xFFFFFFFF, -1, L"grandchild", nullptr, nullptr, 0, nullptr));
  CExtPopupMenuWnd* grandchild = child->ItemSubmenu(0);
  EXPECT_EQ(grandchild->RootOfChain(), &root);

  struct Row {
    UINT rootFlags;
    // A pointer to the query lets one loop ask all three menus the same question.
    bool (CExtPopupMenuWnd::*query)();
    bool root, child, grandchild;
  };
  // The rows show three kinds of flags: some reach the whole chain, 0x200000 reaches only the
  // direct child, and others stay with the root. In the shadow rows the children's own answers are
  // read while the table is built, before any flag is set, so the root's flag must leave them
  // unchanged.
  const Row rows[] = {
      {0x4000, &CExtPopupMenuWnd::IsDisplayOnly, true, true, true},
      {0x2000, &CExtPopupMenuWnd::IsHelpMode, true, true, true},
      {0x100000, &CExtPopupMenuWnd::IsFadeRequested, true, true, true},
      {0x200000, &CExtPopupMenuWnd::IsFileMenuStyle, true, true, false},
      {0x200000, &CExtPopupMenuWnd::IsResizable, false, true, false},
      {0x4000000, &CExtPopupMenuWnd::IsResizable, true, false, false},
      {0x40000, &CExtPopupMenuWnd::HasTearOffStrip, true, false, false},
      {0x10000, &CExtPopupMenuWnd::IsToolLayout, true, false, false},
      {0x1000, &CExtPopupMenuWnd::HasShadow, false, child->HasShadow(), grandchild->HasShadow()},
      {0x2000000, &CExtPopupMenuWnd::UsesShadowWindow, false, child->UsesShadowWindow(),
       grandchild->UsesShadowWindow()},
      {0, &CExtPopupMenuWnd::IsDisplayOnly, false, false, false},
  };
  for (const Row& r : rows) {
    // Replaces the former flags and does not add to them, so no row sees what an earlier one set.
    root.SetTrackFlags(r.rootFlags);
    EXPECT_EQ((root.*r.query)(), r.root) << std::hex << r.rootFlags;
    EXPECT_EQ((child->*r.query)(), r.child) << std::hex << r.rootFlags;
    EXPECT_EQ((grandchild->*r.query)(), r.grandchild) << std::hex << r.rootFlags;
  }

  // A top-level sub-menu of a file menu is still its child, though it lacks the flag itself.
  root.SetTrackFlags(0x200000);
  // Sets the top-level bit directly in the child's state, which gives a menu that is top-level and
  // has a parent at the same time.
  PopupMenuWndProbe::StateFlags(*child) |= 0x01;
  EXPECT_TRUE(child->IsFileMenuStyle());
  // Taken off again because the checks below need an ordinary child: given the flags 0x200044, it
  // must report 0x44, while the root reports all of them.
  PopupMenuWndProbe::StateFlags(*child) &= static_cast<BYTE>(~0x01);

  root.SetTrackFlags(0x200000 | 0x44);
  child->SetTrackFlags(0x200000 | 0x44);
  EXPECT_EQ(root.GetTrackFlags(), 0x200044u);
  EXPECT_EQ(child->GetTrackFlags(), 0x44u);  // only a top-level menu keeps it

  // The 5 is just a value to recognise. Without a fade request the query must leave the caller's
  // value alone; with 0x100000 on the root it writes -1, even when asked two levels down.
  int kind = 5;
  grandchild->QueryAnimationKind(kind);
  EXPECT_EQ(kind, 5);
  root.SetTrackFlags(0x100000);
  grandchild->QueryAnimationKind(kind);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(root.HelpKeyInfo(), nullptr);
}

// Closing fades out as the top-level menu of the chain asks; a menu with no top-level menu above
// it has nobody to ask and closes at once, whatever its own flags.
TEST(PopupMenuFlags, TheTopLevelMenuOfTheChainDecidesTheFade) {
  // Puts the global setting back when the test ends, also when a fatal assertion leaves it early.
  // The old value is read as the object is made, so it must be declared before the setting is
  // changed.
  struct Restore {
    ~Restore() { g_PaintManagerHolder.m_layeredWindowsUsable = usable; }
    bool usable = g_PaintManagerHolder.m_layeredWindowsUsable;
  } restore;
  // Forced on, so that the outcome depends on the flags in the rows and not on the display of the
  // machine running the test.
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  // In the second row 0x1000000 overrules the fade request 0x100000. The third has the request
  // too, but no top-level menu to take it from.
  struct Row {
    const char* name;
    bool topLevel;
    UINT flags;
    bool fades;
  } rows[] = {
      {"top-level, fading", true, 0x100000, true},
      {"top-level, closing without fade", true, 0x100000 | 0x1000000, false},
      {"no top-level menu in the chain", false, 0x100000, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CExtPopupMenuWnd menu;
    // Leaving this call out is what makes the third row's menu one that is not top-level.
    if (r.topLevel) ASSERT_TRUE(menu.PrepareTopLevel(nullptr));
    ASSERT_TRUE(menu.InsertEntryEx(0xFFFFFFFF, -1, L"child", nullptr, nullptr, 0, nullptr));
    menu.SetTrackFlags(r.flags);
    EXPECT_EQ(menu.IsFadeOutOn(), r.fades);
    EXPECT_EQ(menu.ItemSubmenu(0)->IsFadeOutOn(), r.fades) << "the sub-menu asks the same menu";
    menu.RemoveItemAt(-1);  // only a top-level menu deletes its sub-menus itself
  }
}

TEST(PopupMenuFlags, StartAutoScrollOnlyForTheScrollAreasOfAMenuWithAWindow) {
  CExtPopupMenuWnd menu;
  EXPECT_FALSE(menu.StartAutoScroll(-3)) << "no window";
  EXPECT_EQ(menu.CurrentItemIndex(), -1);
  // A bare popup window is enough here: the menu has no items and is not being tracked, yet
  // scrolling may start.
  ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
  // Index 0 and 3 are ordinary item positions and -1 means no item; -4 is a negative code that is
  // no scroll area either. Refusing them must leave the current item at -1.
  for (int area : {0, -1, -4, 3}) EXPECT_FALSE(menu.StartAutoScroll(area)) << area;
  EXPECT_EQ(menu.CurrentItemIndex(), -1);
  EXPECT_TRUE(menu.StartAutoScroll(-3));
  // The scroll area is stored as the current item, so code that reads this index must expect
  // negative values other than -1.
  EXPECT_EQ(menu.CurrentItemIndex(), -3);
  EXPECT_EQ(PopupMenuWndProbe::ScrollStep(menu), 5);
  menu.DestroyWindow();
}

// ---- Asking the window chain for a menu object ----

// A frame that may answer the request and notes every window it was asked in.
class AnsweringFrame : public CFrameWnd {
 public:
  // Records the request and passes every other message to the base class. The request is read
  // during the call only, through the pointer in wParam.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu) {
      auto* request = reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuRequest_t*>(wParam);
      asked.push_back(m_hWnd);
      cookie = request->m_cookie;
      extra = request->m_extra;
      // The answer goes back through the request and not through the return value, which is 0
      // either way. Whoever asked owns the menu; made is kept just for comparing.
      if (answer) request->m_pResult = made = new CExtPopupMenuWnd;
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  // Shared by all frames of this class, so that one list gives the order in which different frames
  // were asked. A test has to clear it first.
  static std::vector<HWND> asked;
  bool answer = false;
  CExtPopupMenuWnd* made = nullptr;
  LPARAM cookie = 0, extra = 0;
};
std::vector<HWND> AnsweringFrame::asked;

TEST(PopupMenuRequest, AChildControlReachesTheFramesParentFrame) {
  auto* outer = new AnsweringFrame;
  ASSERT_TRUE(outer->Create(nullptr, L"Outer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300)));
  auto* inner = new AnsweringFrame;
  // A frame owned by another, as a floating frame is: its parent frame is its owner.
  ASSERT_TRUE(inner->Create(nullptr, L"Inner", WS_POPUP | WS_CAPTION, CRect(20, 20, 200, 200), outer));
  HWND control = ::CreateWindowExW(0, L"BUTTON", L"ctl", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, inner->m_hWnd,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  // Only the outer frame answers, so the request has to get past the inner one.
  outer->answer = true;
  AnsweringFrame::asked.clear();
  CExtPopupBaseWnd* object = CExtPopupMenuWnd::RequestMenuObject(control, RUNTIME_CLASS(CExtPopupMenuWnd), 7, 9);
  EXPECT_EQ(object, outer->made);
  // The inner frame is asked first and leaves the result null, so the search moves on to its
  // owner. An answer from the inner frame would have ended it there.
  EXPECT_EQ(AnsweringFrame::asked, (std::vector<HWND>{inner->m_hWnd, outer->m_hWnd}));
  EXPECT_EQ(outer->cookie, 7);
  EXPECT_EQ(outer->extra, 9);
  // The requester owns the object it was given, also when a frame made it.
  delete object;

  // Nobody answers: the class makes it; without a start window too.
  outer->answer = false;
  for (HWND start : {control, static_cast<HWND>(nullptr)}) {
    // Menus add themselves to this list when made, so one more entry shows that exactly one object
    // was created for the request.
    const INT_PTR before = PopupMenuWndProbe::Menus().GetCount();
    CExtPopupBaseWnd* made = CExtPopupMenuWnd::RequestMenuObject(start, RUNTIME_CLASS(CExtPopupMenuWnd), 0, 0);
    ASSERT_NE(DYNAMIC_DOWNCAST(CExtPopupMenuWnd, made), nullptr);
    EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), before + 1);
    delete made;
  }
  // The inner frame goes first: destroying an owner also destroys the windows it owns, which would
  // delete the inner object and leave this pointer dangling.
  inner->DestroyWindow();
  outer->DestroyWindow();
}

// A class the framework can make that is no popup window; counts the live objects.
class PopupRequestNoPopup : public CObject {
  // Lets an object be made from the runtime class, so a null result comes from its type and not
  // from a class that cannot be created.
  DECLARE_DYNCREATE(PopupRequestNoPopup)
 public:
  PopupRequestNoPopup() { ++alive; }
  ~PopupRequestNoPopup() override { --alive; }
  // Counts constructions minus destructions, so anything but 0 after the request means that an
  // object was left behind.
  static int alive;
};
IMPLEMENT_DYNCREATE(PopupRequestNoPopup, CObject)
int PopupRequestNoPopup::alive = 0;

// Without a class nothing is made; an object that is no popup window is not handed out as one.
TEST(PopupMenuRequest, NoClassOrOneThatIsNoPopupGivesNothing) {
  EXPECT_EQ(CExtPopupMenuWnd::RequestMenuObject(nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(CExtPopupMenuWnd::RequestMenuObject(nullptr, RUNTIME_CLASS(PopupRequestNoPopup), 0, 0), nullptr);
  EXPECT_EQ(PopupRequestNoPopup::alive, 0) << "the object made was deleted";
}

// ---- The message queue ----

TEST(PopupMenuQueue, DrainingRepostsTheQuitAndSkipsIdle) {
  MSG msg;
  // Removes what earlier tests left in the queue, so that the messages and idle calls seen below
  // are due to this test.
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  const int idleBefore = g_popupMenuTestApp.idleCalls;
  ::PostQuitMessage(5);
  CExtPopupMenuWnd::DrainMessageQueue(true);
  EXPECT_EQ(g_popupMenuTestApp.idleCalls, idleBefore);
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The quit is reposted with exit code 0, not with the 5 it was posted with, so the code cannot
  // be relied on after a drain.
  EXPECT_EQ(msg.wParam, 0u);

  // Without a quit, the idle work runs until it reports no more.
  ::PostMessageW(nullptr, WM_NULL, 0, 0);
  CExtPopupMenuWnd::DrainMessageQueue(true);
  // All three calls belong to the second drain, since the count did not move while the quit was
  // pending.
  EXPECT_EQ(g_popupMenuTestApp.idleCalls, idleBefore + 3);
  EXPECT_FALSE(::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(CExtPopupMenuWnd::AnyMenuTracked());
  CExtPopupMenuWnd::DismissTrackedMenus();  // nothing tracked: nothing happens
}

// A thread the framework has no thread object for has its queue drained all the same, a quit
// reposted, and no idle work.
TEST(PopupMenuQueue, AThreadWithoutAThreadObjectIsDrainedToo) {
  const int idleBefore = g_popupMenuTestApp.idleCalls;
  // Each value starts as the opposite of what is expected, and 99 is neither the code posted nor
  // the one reposted, so a step that was skipped shows up below.
  bool noThreadObject = false, drained = false, quitKept = false;
  WPARAM quitCode = 99;
  // The thread only notes its results. A fatal assertion in here would leave the lambda alone and
  // not the test, so the checks wait until the thread has ended.
  std::thread worker([&] {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
    noThreadObject = AfxGetThread() == nullptr;
    // Posting to a thread needs a message queue there, which the peek above has created.
    for (int i = 0; i < 3; ++i) ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
    CExtPopupMenuWnd::DrainMessageQueue(true);
    drained = !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ::PostQuitMessage(4);
    // The second drain meets nothing but the quit, so the peek after it finds the reposted
    // message.
    CExtPopupMenuWnd::DrainMessageQueue(true);
    quitKept = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    if (quitKept) quitCode = msg.wParam;
  });
  // The locals are captured by reference, so they may be read and may go out of scope only after
  // the thread has ended.
  worker.join();
  // The precondition of the whole test: with a thread object present, the drain would be the
  // ordinary case already tested above.
  ASSERT_TRUE(noThreadObject);
  EXPECT_TRUE(drained);
  EXPECT_TRUE(quitKept);
  // As on the main thread, the code is lost: 4 was posted and 0 comes back.
  EXPECT_EQ(quitCode, 0u);
  EXPECT_EQ(g_popupMenuTestApp.idleCalls, idleBefore);
}

}  // namespace

namespace {

// ---- Notifications to the owner ----

// A frame that notes the registered messages it gets and may answer them.
class RecordingFrame : public CFrameWnd {
 public:
  // Each of the three messages is noted before it is answered, so a test can tell a window that
  // was asked and declined from one that was never asked.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation) {
      got.push_back(message);
      // Bit 0x01 is how a receiver says that it took care of the button; the sender reads it from
      // the record after the call.
      if (handle) reinterpret_cast<CExtPopupMenuWnd::RibbonButtonInvocation_t*>(wParam)->m_flags |= 0x01;
      return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery) {
      got.push_back(message);
      if (handle)
        reinterpret_cast<CExtPopupMenuWnd::RibbonButtonQuery_t*>(wParam)->m_flags |=
            CExtPopupMenuWnd::RibbonButtonQuery_t::kHandled;
      return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgItemCoveringNotification) {
      got.push_back(message);
      auto* record = reinterpret_cast<CExtPopupMenuWnd::ItemCoveringNotification_t*>(wParam);
      // Set whatever the handle switch says, which concerns the two ribbon messages alone.
      record->m_flags |= CExtPopupMenuWnd::ItemCoveringNotification_t::kCovered;
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  bool Make(const wchar_t* title) {
    return Create(nullptr, title, WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150)) != FALSE;
  }
  std::vector<UINT> got;
  bool handle = false;
};

TEST(PopupMenuNotify, RibbonButtonsAskTheOwnerThenTheSecondWindow) {
  auto* first = new RecordingFrame;
  auto* second = new RecordingFrame;
  ASSERT_TRUE(first->Make(L"first"));
  ASSERT_TRUE(second->Make(L"second"));
  struct Row {
    bool firstHandles, secondHandles;
    size_t firstAsked, secondAsked;
    bool handled;
  };
  // When the first window handles the message, the second is not asked at all: counts of 1 and 0.
  // When it declines, both are asked once, and the result is the second one's answer.
  const Row rows[] = {{true, true, 1, 0, true}, {false, true, 1, 1, true}, {false, false, 1, 1, false}};
  for (const Row& r : rows) {
    first->got.clear();
    second->got.clear();
    first->handle = r.firstHandles;
    second->handle = r.secondHandles;
    CExtPopupMenuWnd::RibbonButtonInvocation_t record;
    record.m_button = 0x400000;
    record.m_hWndOwner = first->m_hWnd;
    record.m_hWndSecond = second->m_hWnd;
    record.m_flags = 0x01;  // cleared before asking
    // In the last row the bit is set beforehand and nobody handles the message, so false can come
    // out only if the old bit was dropped first.
    EXPECT_EQ(CExtPopupMenuWnd::SendRibbonButtonInvocation(record), r.handled);
    EXPECT_EQ(first->got.size(), r.firstAsked);
    EXPECT_EQ(second->got.size(), r.secondAsked);
  }
  // The query of a button's look goes to the menu's owner, then to its closed-notification window.
  CExtPopupMenuWnd menu;
  // The two receivers are set directly on a menu that was never prepared or given a window, as the
  // query needs nothing else from it.
  menu.m_hWndCmdReceiver = first->m_hWnd;
  menu.m_hWndNotifyMenuClosed = second->m_hWnd;
  // The same rows serve again, because the query follows the same order: first window, then second
  // if the first declines.
  for (const Row& r : rows) {
    first->got.clear();
    second->got.clear();
    first->handle = r.firstHandles;
    second->handle = r.secondHandles;
    CExtPopupMenuWnd::RibbonButtonQuery_t query;
    query.m_pPopup = &menu;
    query.m_button = 0x800000;
    EXPECT_EQ(CExtPopupMenuWnd::SendRibbonButtonQuery(query), r.handled);
    EXPECT_EQ(first->got.size(), r.firstAsked);
    EXPECT_EQ(second->got.size(), r.secondAsked);
  }
  CExtPopupMenuWnd::RibbonButtonQuery_t orphan;
  EXPECT_FALSE(CExtPopupMenuWnd::SendRibbonButtonQuery(orphan)) << "no menu";
  // The answer is the record's handled bit, which the query does not clear, whoever is there.
  menu.m_hWndCmdReceiver = menu.m_hWndNotifyMenuClosed = nullptr;
  CExtPopupMenuWnd::RibbonButtonQuery_t marked;
  marked.m_pPopup = &menu;
  marked.m_flags = CExtPopupMenuWnd::RibbonButtonQuery_t::kHandled;
  EXPECT_TRUE(CExtPopupMenuWnd::SendRibbonButtonQuery(marked));
  first->DestroyWindow();
  second->DestroyWindow();
}

TEST(PopupMenuNotify, ItemCoveringGoesToTheOwnerUnlessTheMenuOnlyShows) {
  auto* owner = new RecordingFrame;
  ASSERT_TRUE(owner->Make(L"owner"));
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(owner->m_hWnd));
  CExtPopupMenuWnd::ItemCoveringNotification_t record;
  record.m_pPopup = &menu;
  record.m_eventKind = 1;
  EXPECT_TRUE(CExtPopupMenuWnd::SendItemCovering(record));
  EXPECT_EQ(owner->got.size(), 1u);
  EXPECT_TRUE(record.m_flags & CExtPopupMenuWnd::ItemCoveringNotification_t::kCovered);
  // A menu in help mode tells nobody; a non-tracking one still tells its owner.
  menu.SetTrackFlags(0x2000);
  // The record still has the covered bit from the first call, so this false shows that the result
  // is not simply read from the record.
  EXPECT_FALSE(CExtPopupMenuWnd::SendItemCovering(record));
  EXPECT_EQ(owner->got.size(), 1u);
  // Replaces the help mode flag, so that only the display-only one is in force for the next call.
  menu.SetTrackFlags(0x4000);
  EXPECT_TRUE(CExtPopupMenuWnd::SendItemCovering(record));
  EXPECT_EQ(owner->got.size(), 2u);
  menu.SetTrackFlags(0);
  CExtPopupMenuWnd::ItemCoveringNotification_t neither;
  EXPECT_FALSE(CExtPopupMenuWnd::SendItemCovering(neither)) << "no menu and no bar button";
  owner->DestroyWindow();
  // The menu still holds the handle of a window that no longer exists. The owner object was
  // deleted with its window, so its message count must not be read again.
  EXPECT_FALSE(CExtPopupMenuWnd::SendItemCovering(record));  // the owner is gone
}

TEST(PopupMenuNotify, ABarButtonsItemCoveringGoesToTheBarsDockSiteElseToItsParent) {
  auto* parent = new RecordingFrame;
  auto* site = new RecordingFrame;
  ASSERT_TRUE(parent->Make(L"parent"));
  ASSERT_TRUE(site->Make(L"site"));
  // Unlike the frames, the bar does not delete itself with its window, so it is deleted by hand at
  // the end.
  auto* bar = new CExtToolControlBar;
  ASSERT_TRUE(bar->Create(L"Bar", parent, 0xE850, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  const UINT ids[] = {0x301};
  ASSERT_TRUE(bar->SetButtons(ids, 1));
  CExtPopupMenuWnd::ItemCoveringNotification_t record;
  // Filling in the button and leaving the menu null selects the route through the bar.
  record.m_pButton = bar->GetButton(0);
  record.m_eventKind = 1;
  bar->m_pDockSite = nullptr;
  EXPECT_TRUE(CExtPopupMenuWnd::SendItemCovering(record));
  EXPECT_EQ(parent->got.size(), 1u);
  EXPECT_TRUE(record.m_flags & CExtPopupMenuWnd::ItemCoveringNotification_t::kCovered);
  bar->m_pDockSite = site;
  EXPECT_TRUE(CExtPopupMenuWnd::SendItemCovering(record));
  EXPECT_EQ(site->got.size(), 1u);
  // Still 1 from the first call: the dock site takes the parent's place and is not asked in
  // addition to it.
  EXPECT_EQ(parent->got.size(), 1u);
  // Cleared before the bar goes, since the site was merely assigned for the test and never docked
  // this bar.
  bar->m_pDockSite = nullptr;
  // From here on the record's button pointer must not be used, because the button is gone.
  bar->RemoveAllButtons();
  bar->DestroyWindow();
  delete bar;
  parent->DestroyWindow();
  site->DestroyWindow();
}

// The third argument asks for an enabled window and the fourth for a visible one. Each is shown by
// putting the child in the unwanted state and asking once with the demand and once without it.
TEST(PopupMenuHotTrack, WindowsOfOneTopLevelWindowMayTrackTogether) {
  auto* frame = new RecordingFrame;
  ASSERT_TRUE(frame->Make(L"frame"));
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  HWND child = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, frame->m_hWnd, nullptr,
                                 nullptr, nullptr);
  auto* other = new RecordingFrame;
  ASSERT_TRUE(other->Make(L"other"));
  other->ShowWindow(SW_SHOWNOACTIVATE);
  EXPECT_TRUE(CExtPopupMenuWnd::CanHotTrackFor(child, frame->m_hWnd, true, true, true));
  // Both windows are shown and enabled, so the refusal comes from their having different top-level
  // windows.
  EXPECT_FALSE(CExtPopupMenuWnd::CanHotTrackFor(child, other->m_hWnd, true, true, true));
  ::EnableWindow(child, FALSE);
  EXPECT_FALSE(CExtPopupMenuWnd::CanHotTrackFor(child, frame->m_hWnd, true, true, true));
  EXPECT_TRUE(CExtPopupMenuWnd::CanHotTrackFor(child, frame->m_hWnd, false, true, true));
  ::ShowWindow(child, SW_HIDE);
  EXPECT_FALSE(CExtPopupMenuWnd::CanHotTrackFor(child, frame->m_hWnd, false, true, true));
  // The child is now both disabled and hidden, and passes because neither is demanded.
  EXPECT_TRUE(CExtPopupMenuWnd::CanHotTrackFor(child, frame->m_hWnd, false, false, true));
  frame->ShowWindow(SW_HIDE);
  EXPECT_FALSE(CExtPopupMenuWnd::CanHotTrackFor(child, frame->m_hWnd, false, false, true));  // the frame must show
  other->DestroyWindow();
  frame->DestroyWindow();
}

// A popup ancestor counts whether shown or not; visibility is each window's own style.
TEST(PopupMenuHotTrack, APopupAncestorCountsAndVisibilityIsTheWindowsOwnStyle) {
  // Made without WS_VISIBLE and with a child that has it, so the child's own style says visible
  // while nothing is on the screen.
  HWND popup = ::CreateWindowExW(0, L"STATIC", L"p", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr, nullptr, nullptr);
  HWND child = ::CreateWindowExW(0, L"STATIC", L"c", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, popup, nullptr, nullptr,
                                 nullptr);
  HWND loose = ::CreateWindowExW(0, L"STATIC", L"l", WS_OVERLAPPED, 0, 0, 80, 40, nullptr, nullptr, nullptr, nullptr);
  HWND looseChild = ::CreateWindowExW(0, L"STATIC", L"lc", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, loose, nullptr,
                                      nullptr, nullptr);
  // Each case names the window, the active window, whether visibility is demanded, and the
  // expected answer.
  struct Case {
    HWND window, active;
    bool visible, expected;
  } cases[] = {
      {child, popup, false, true},         // hidden, but a popup
      {child, loose, false, false},        // no common ancestor
      {looseChild, loose, false, false},   // neither popup nor shown
      {child, popup, true, false},         // the popup lacks WS_VISIBLE
  };
  // The position in the table is printed on failure because the cases carry no names.
  for (const Case& c : cases)
    EXPECT_EQ(CExtPopupMenuWnd::CanHotTrackFor(c.window, c.active, true, c.visible, false), c.expected)
        << (&c - cases);
  ::ShowWindow(popup, SW_SHOWNOACTIVATE);
  // The same question as the last case, answered the other way once the popup has WS_VISIBLE.
  EXPECT_TRUE(CExtPopupMenuWnd::CanHotTrackFor(child, popup, true, true, false));
  ::ShowWindow(loose, SW_SHOWNOACTIVATE);
  // An ancestor that is no popup counts as soon as it is shown; hidden, it failed above even
  // without the demand for visibility.
  EXPECT_TRUE(CExtPopupMenuWnd::CanHotTrackFor(looseChild, loose, true, true, false));
  ::DestroyWindow(loose);
  ::DestroyWindow(popup);
}

}  // namespace
