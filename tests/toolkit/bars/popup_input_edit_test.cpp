// In-place edit items of a tracked menu, typed into for real: validated changes, the edit keys
// and the clipboard, Escape keeping the old text, Enter committing and closing the tree, a
// rejected Enter still reverting when the focus goes, right clicks, right-to-left placement, and
// the edit object freed whichever way the menu closes (global new/delete watch one block).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cwctype>
#include <new>
#include <string>

#include "popup_input_support.h"
#include "tests/support/replaced_new.h"
#include "toolkit/bars/popup_menu_edit_probe.h"
#include "toolkit/bars/popup_menu_item_probe.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

// One heap block watched until something frees it: the edit object of a tracked menu.
std::atomic<void*> g_watchedBlock{nullptr};
std::atomic<bool> g_watchedFreed{false};

void* Allocate(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void Release(void* p) noexcept {
  if (p != nullptr && p == g_watchedBlock.load()) g_watchedFreed = true;
  std::free(p);
}

}  // namespace

void* TestAllocate(std::size_t size) { return Allocate(size); }
void TestRelease(void* p) noexcept { Release(p); }

namespace {

using input_test::Centre;
using input_test::Chord;
using input_test::InputTest;
using input_test::Keys;
using input_test::Mouse;
using input_test::Pause;
using input_test::Play;
using track_test::Alive;

class EditTest : public InputTest {
 protected:
  ~EditTest() override { running_ = nullptr; }
  // A menu whose second item edits buffer_: digits only, and an Enter with more than four
  // digits is refused.
  CExtPopupMenuWnd* NewEditMenu() {
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Number", L"&Gamma"});
    running_ = this;
    EXPECT_TRUE(menueditprobe::MakeInplaceEdit(*menu, 1, &buffer_, 60, &Validate, nullptr, nullptr, 77));
    return menu;
  }
  // The validator is a plain function: it counts into the running test.
  static bool Validate(CExtPopupMenuWnd::CInPlaceEditWnd*, int cookie, const wchar_t* previous, const wchar_t* next) {
    EditTest* self = running_;
    EXPECT_NE(self, nullptr);
    if (self == nullptr) return false;
    ++self->validations;
    self->lastPrevious = previous;
    self->lastNext = next;
    EXPECT_EQ(cookie, 77);
    const std::wstring text = next;
    for (wchar_t c : text)
      if (!std::iswdigit(c)) return false;
    return !(std::wstring(previous) == text && text.size() > 4);
  }
  CExtPopupMenuWnd::CInPlaceEditWnd* Edit(CExtPopupMenuWnd* menu) { return menu->ItemRecordAt(1)->InplaceEditWnd(); }
  std::wstring EditText(CExtPopupMenuWnd* menu) {
    CString text;
    Edit(menu)->GetWindowText(text);
    return text.GetString();
  }
  // The item of menu made current without opening anything, then Enter through that menu's key
  // handler: the item's edit shows with the focus, whichever menu of the tree has the capture.
  static void ShowEdit(CExtPopupMenuWnd* menu, int index) {
    menu->SelectItem(index, false, true, false, false);
    ASSERT_EQ(menu->CurrentItemIndex(), index);
    bool noEat = false;
    EXPECT_TRUE(menu->OnTrackKeyDown(VK_RETURN, 1, 0, noEat));
    CExtPopupMenuWnd::CInPlaceEditWnd* edit = menu->ItemRecordAt(index)->InplaceEditWnd();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsWindowVisible());
    ASSERT_EQ(::GetFocus(), edit->GetSafeHwnd());
  }
  // Down to the item and Enter: the edit shows with the focus.
  void Activate(CExtPopupMenuWnd* menu) {
    Play(Keys({VK_DOWN, VK_DOWN, VK_RETURN}));
    ASSERT_NE(Edit(menu), nullptr);
    ASSERT_TRUE(Edit(menu)->IsWindowVisible());
    ASSERT_EQ(::GetFocus(), Edit(menu)->GetSafeHwnd());
  }
  static std::wstring Clipboard() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
      if (auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) text = p;
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
  }

  static inline EditTest* running_ = nullptr;
  CString buffer_ = L"12";
  int validations = 0;
  std::wstring lastPrevious, lastNext;
};

// The item's command target is asked for an edit first, with the request record; a receiver
// that supplies its own edit needs no menu window.
CExtPopupMenuWnd::InplaceEditRequest_t g_request;
int g_requests = 0;
CExtPopupMenuWnd::CInPlaceEditWnd* g_supplied = nullptr;
LRESULT CALLBACK EditTargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CExtPopupMenuWnd::g_nMsgCreateInplaceEdit) {
    ++g_requests;
    auto* request = reinterpret_cast<CExtPopupMenuWnd::InplaceEditRequest_t*>(wParam);
    g_request = *request;
    if (g_supplied != nullptr) *request->m_ppResult = g_supplied;
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}
bool AcceptAll(CExtPopupMenuWnd::CInPlaceEditWnd*, int, const wchar_t*, const wchar_t*) { return true; }
void CommitNothing(CExtPopupMenuWnd::CInPlaceEditWnd*, int, const wchar_t*) {}
bool FilterNothing(LRESULT*, UINT, WPARAM, LPARAM, CExtPopupMenuWnd::CInPlaceEditWnd*, int) { return false; }

TEST(EditRequest, TheTargetIsAskedWithTheItemsBufferCallbacksAndCookie) {
  HWND target = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  ::SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditTargetProc));
  CString buffer = L"5";
  CExtPopupMenuWnd::CInPlaceEditWnd own(&buffer, nullptr, nullptr, nullptr, 0);
  struct Case {
    const char* what;
    CExtPopupMenuWnd::CInPlaceEditWnd* supplied;
  } const kCases[] = {{"the receiver supplies an edit", &own}, {"it does not", nullptr}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CExtPopupMenuWnd::MENUITEMDATA item;
    item.m_pEditText = &buffer;
    item.m_hWndTarget = target;
    MenuItemDataProbe::SetEditCallbacks(item, &AcceptAll, &CommitNothing, &FilterNothing, 31);
    g_requests = 0;
    g_request = {};
    g_supplied = c.supplied;
    const RECT editor{4, 5, 64, 25};
    // No menu: only the supplied edit can be had.
    EXPECT_EQ(item.CreateInplaceEdit(nullptr, editor), c.supplied != nullptr);
    EXPECT_EQ(item.InplaceEditWnd(), c.supplied);
    EXPECT_EQ(g_requests, 1);
    EXPECT_EQ(g_request.m_pPopup, nullptr);
    EXPECT_EQ(g_request.m_pItem, &item);
    EXPECT_EQ(g_request.m_pBuffer, &buffer);
    EXPECT_EQ(g_request.m_validate, &AcceptAll);
    EXPECT_EQ(g_request.m_commit, &CommitNothing);
    EXPECT_EQ(g_request.m_filter, &FilterNothing);
    EXPECT_EQ(g_request.m_cookie, 31);
    EXPECT_TRUE(::EqualRect(&g_request.m_rect, &editor));
  }
  g_supplied = nullptr;
  ::DestroyWindow(target);
}

TEST_F(EditTest, TheEditIsMadeHiddenWithTheMenuAtItsEditorRectangle) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  CExtPopupMenuWnd::CInPlaceEditWnd* edit = Edit(menu);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->IsWindowVisible());
  EXPECT_EQ(::GetParent(edit->GetSafeHwnd()), menu->GetSafeHwnd());
  EXPECT_EQ(EditText(menu), L"12");
  RECT item{}, expected{}, actual{};
  menu->GetItemRect(1, &item, false);
  menu->ItemRecordAt(1)->EditorRect(&expected, item, false);
  EXPECT_EQ(expected.right, item.right - 1);
  EXPECT_EQ(expected.right - expected.left, 60);
  EXPECT_EQ(expected.top, item.top + 2);
  edit->GetWindowRect(&actual);
  menu->ScreenToClient(&actual);
  EXPECT_TRUE(::EqualRect(&actual, &expected));
}

TEST_F(EditTest, TheHitTestTellsTheEditAndTheArrowOfASubmenuEditItem) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  const int sub = AddSubmenu(menu, L"&More", {L"&First"}, 0x210);
  CString more = L"7";
  ASSERT_TRUE(menueditprobe::MakeInplaceEdit(*menu, sub, &more, 50, nullptr, nullptr, nullptr, 0));
  ASSERT_TRUE(Track(menu));
  const int drop = g_PaintManagerHolder->MeasureDropButtonWidth(menu, 0);
  ASSERT_GT(drop, 2);
  struct Case {
    const char* name;
    int index;
    int dx;    // from the editor's right edge
    bool edit, arrow;
  } const cases[] = {
      {"in the edit", 1, -3, true, false},
      {"left of the edit", 1, -63, false, false},
      {"in the sub-menu's edit", sub, -3, true, false},
      {"in the drop strip right of it", sub, drop / 2, false, true},
      {"left of the sub-menu's edit", sub, -53, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT inner{}, editor{};
    menu->GetItemRect(c.index, &inner, false);
    menu->ItemRecordAt(c.index)->EditorRect(&editor, inner, false);
    const POINT at{editor.right + c.dx, (editor.top + editor.bottom) / 2};
    bool edit = !c.edit, arrow = !c.arrow;
    EXPECT_EQ(menu->HitTest(at, &edit, &arrow), c.index);
    EXPECT_EQ(edit, c.edit);
    EXPECT_EQ(arrow, c.arrow);
  }
  // The real pointer over the edit gets the I-beam, beside it the arrow.
  RECT inner{}, editor{};
  menu->GetItemRect(1, &inner, false);
  menu->ItemRecordAt(1)->EditorRect(&editor, inner, false);
  const HCURSOR ibeam = ::LoadCursorW(nullptr, IDC_IBEAM), arrow = ::LoadCursorW(nullptr, IDC_ARROW);
  for (const auto& [dx, cursor] : {std::pair{-3, ibeam}, std::pair{-63, arrow}}) {
    POINT at{editor.right + dx, (editor.top + editor.bottom) / 2};
    menu->ClientToScreen(&at);
    Play({Mouse(0, POINT{at.x - 1, at.y}), Pause(30), Mouse(0, at), Pause(30)});
    EXPECT_TRUE(gui::PumpUntil([&] { return ::GetCursor() == cursor; }, 2000)) << dx;
  }
  ::SetCursorPos(20, 20);
}

TEST_F(EditTest, TypingIsValidatedAndTheEditKeysAndClipboardWork) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  Activate(menu);
  Play(Keys({VK_END, '3', 'X', '4'}));
  EXPECT_EQ(EditText(menu), L"1234") << "the letter was refused";
  EXPECT_GT(validations, 0);
  // Delete at the end removes nothing; after Home it removes the first character.
  Play(Keys({VK_DELETE}));
  EXPECT_EQ(EditText(menu), L"1234");
  Play(Keys({VK_HOME, VK_DELETE}));
  EXPECT_EQ(EditText(menu), L"234");
  // Ctrl+A and Ctrl+C copy everything; Ctrl+V at the end pastes it.
  Play(Chord(VK_CONTROL, 'A'));
  Play(Chord(VK_CONTROL, 'C'));
  EXPECT_EQ(Clipboard(), L"234");
  Play(Keys({VK_END}));
  Play(Chord(VK_CONTROL, 'V'));
  EXPECT_EQ(EditText(menu), L"234234");
  // Shift+Delete cuts the selection, Shift+Insert pastes, Ctrl+X cuts, Ctrl+Insert copies.
  Play(Chord(VK_CONTROL, 'A'));
  Play(Chord(VK_SHIFT, VK_DELETE));
  EXPECT_EQ(EditText(menu), L"");
  EXPECT_EQ(Clipboard(), L"234234");
  Play(Chord(VK_SHIFT, VK_INSERT));
  EXPECT_EQ(EditText(menu), L"234234");
  Play(Chord(VK_CONTROL, 'A'));
  Play(Chord(VK_CONTROL, 'X'));
  EXPECT_EQ(EditText(menu), L"");
  Play(Keys({'5'}));
  Play(Chord(VK_CONTROL, 'A'));
  Play(Chord(VK_CONTROL, VK_INSERT));
  EXPECT_EQ(Clipboard(), L"5");
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(buffer_, L"12") << "nothing committed yet";
}

// A key that leaves the text as it was is still put to the validator, with both texts alike.
TEST_F(EditTest, EveryKeyTheEditTakesIsPutToTheValidator) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  Activate(menu);
  for (const BYTE key : {BYTE{VK_LEFT}, BYTE{VK_HOME}, BYTE{VK_END}}) {
    SCOPED_TRACE(key);
    const int before = validations;
    lastPrevious = lastNext = L"-";
    Play(Keys({key}));
    EXPECT_EQ(validations, before + 1);
    EXPECT_EQ(lastPrevious, L"12");
    EXPECT_EQ(lastNext, L"12");
  }
  EXPECT_EQ(EditText(menu), L"12");
}

// Delete goes through the validator; an edit without one leaves Delete alone, while
// Backspace still edits it.
TEST_F(EditTest, DeleteActsOnlyThroughTheValidator) {
  struct Case {
    const char* name;
    bool validator;
    const wchar_t* afterDelete;
    const wchar_t* afterBackspace;
  } const cases[] = {
      {"with a validator", true, L"2", L""},
      {"without one", false, L"12", L"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffer_ = L"12";
    CExtPopupMenuWnd* menu = NewEditMenu();
    if (!c.validator) {
      ASSERT_TRUE(menueditprobe::MakeInplaceEdit(*menu, 1, &buffer_, 60, nullptr, nullptr, nullptr, 77));
    }
    ASSERT_TRUE(Track(menu));
    Activate(menu);
    Play(Keys({VK_HOME, VK_DELETE}));
    EXPECT_EQ(EditText(menu), c.afterDelete);
    Play(Keys({VK_END, VK_BACK}));
    EXPECT_EQ(EditText(menu), c.afterBackspace);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
}

// Moving the selection off an edit item hides its edit (the uncommitted text goes back to the
// buffer's) and clears the item's modified state and edit copy.
TEST_F(EditTest, SelectingAnotherItemHidesTheEditAndForgetsItsChanges) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  Activate(menu);
  Play(Keys({VK_END, '9'}));
  EXPECT_EQ(EditText(menu), L"129");
  CExtPopupMenuWnd::MENUITEMDATA& item = *menu->ItemRecordAt(1);
  item.m_editState |= CExtPopupMenuWnd::MENUITEMDATA::kEditModified;
  item.m_sEditCopy = L"129";
  menu->SelectItem(0, false, true, false, false);
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
  EXPECT_FALSE(Edit(menu)->IsWindowVisible());
  EXPECT_EQ(item.m_editState & CExtPopupMenuWnd::MENUITEMDATA::kEditModified, 0);
  EXPECT_TRUE(item.m_editState & CExtPopupMenuWnd::MENUITEMDATA::kEditEnabled);
  EXPECT_TRUE(item.m_sEditCopy.IsEmpty());
  EXPECT_EQ(EditText(menu), L"12");
  EXPECT_EQ(buffer_, L"12");
}

// A sub-menu item with an edit opens its sub-menu when selected, unless its edit is showing.
TEST_F(EditTest, ASubmenuEditItemOpensUnlessItsEditShows) {
  for (const bool editShown : {false, true}) {
    SCOPED_TRACE(editShown ? "edit shown" : "edit hidden");
    CExtPopupMenuWnd* menu = NewEditMenu();
    const int sub = AddSubmenu(menu, L"&More", {L"&First"}, 0x210);
    CString more = L"7";
    ASSERT_TRUE(menueditprobe::MakeInplaceEdit(*menu, sub, &more, 50, nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(Track(menu));
    if (editShown) { ASSERT_NO_FATAL_FAILURE(ShowEdit(menu, sub)); }
    menu->SelectItem(sub, true, true, false, false);
    gui::Pump(50);
    ASSERT_TRUE(Alive(menu));
    EXPECT_EQ(menu->CurrentItemIndex(), sub);
    EXPECT_EQ(Open(menu->ItemSubmenu(sub)) && menu->ItemSubmenu(sub)->IsWindowVisible(), !editShown);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
}

// A menu window destroyed by another road than the menu's own DestroyWindow takes its edits
// with it (they delete themselves): the items must not keep pointers to them, which the menu's
// DestroyWindow would then use.
TEST_F(EditTest, AMenuWindowDestroyedDirectlyForgetsItsEdits) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  const int index = AddSubmenu(menu, L"&More", {L"&First"}, 0x210);
  CExtPopupMenuWnd* sub = menu->ItemSubmenu(index);
  CString more = L"7";
  ASSERT_TRUE(menueditprobe::MakeInplaceEdit(*sub, 0, &more, 50, nullptr, nullptr, nullptr, 0));
  ASSERT_TRUE(Track(menu));
  menu->SelectItem(index, true, true, false, false);
  ASSERT_TRUE(gui::PumpUntil([&] { return Open(sub) && sub->IsAnimationDone(); }, 3000));
  ASSERT_NO_FATAL_FAILURE(ShowEdit(sub, 0));
  const HWND edit = sub->ItemRecordAt(0)->InplaceEditWnd()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(edit));
  ASSERT_EQ(::GetParent(edit), sub->GetSafeHwnd());

  ::DestroyWindow(sub->GetSafeHwnd());
  ASSERT_TRUE(Alive(sub));
  EXPECT_FALSE(::IsWindow(edit));
  EXPECT_EQ(sub->ItemRecordAt(0)->InplaceEditWnd(), nullptr);
  sub->DestroyWindow();
  EXPECT_EQ(sub->ItemRecordAt(0)->InplaceEditWnd(), nullptr);
  EXPECT_EQ(more, L"7");
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
  EXPECT_FALSE(Alive(menu));
}

// The menu makes the edit and nothing else holds it: however the tree closes, the edit object
// must go with its window, or every menu with an edit item leaves one behind.
TEST_F(EditTest, EveryRoadThatClosesTheMenuFreesItsEdit) {
  enum Road { kEnterInTheEdit, kEscapeOnTheMenu, kDismissed };
  struct Case {
    const char* name;
    Road road;
  } const cases[] = {
      {"Enter in the edit commits", kEnterInTheEdit},
      {"Escape on the menu", kEscapeOnTheMenu},
      {"the tree dismissed", kDismissed},
      {"Enter in the edit again", kEnterInTheEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffer_ = L"12";
    CExtPopupMenuWnd* menu = NewEditMenu();
    ASSERT_TRUE(Track(menu));
    ASSERT_NE(Edit(menu), nullptr);
    g_watchedFreed = false;
    g_watchedBlock = Edit(menu);
    switch (c.road) {
      case kEnterInTheEdit:
        Activate(menu);
        Play(Keys({VK_END, '7', VK_RETURN}), 200);
        EXPECT_EQ(buffer_, L"127");
        break;
      case kEscapeOnTheMenu:
        Play(Keys({VK_ESCAPE}), 200);
        break;
      case kDismissed:
        CExtPopupMenuWnd::DismissTrackedMenus();
        break;
    }
    EXPECT_TRUE(gui::PumpUntil([&] { return !Alive(menu); }, 3000));
    EXPECT_TRUE(g_watchedFreed) << "the edit object outlived its menu";
    g_watchedBlock = nullptr;
  }
}

TEST_F(EditTest, EscapeKeepsTheOldTextAndEnterCommitsAndCloses) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  Activate(menu);
  Play(Keys({VK_END, '9'}));
  EXPECT_EQ(EditText(menu), L"129");
  Play(Keys({VK_ESCAPE}));
  ASSERT_TRUE(Alive(menu));
  EXPECT_FALSE(Edit(menu)->IsWindowVisible());
  EXPECT_EQ(::GetFocus() == Edit(menu)->GetSafeHwnd(), false);
  EXPECT_EQ(EditText(menu), L"12") << "the buffer's text again";
  EXPECT_EQ(menu->CurrentItemIndex(), 1);
  EXPECT_EQ(buffer_, L"12");
  // Enter shows it again; Enter in it commits and closes the whole tree.
  Play(Keys({VK_RETURN}));
  ASSERT_TRUE(Edit(menu)->IsWindowVisible());
  Play(Keys({VK_END, '7', VK_RETURN}), 200);
  EXPECT_EQ(buffer_, L"127");
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
}

// The fault: the committed bit was set before the validation, so after a refused Enter losing
// the focus no longer put the buffer's text back.
TEST_F(EditTest, ARefusedEnterStillRevertsWhenTheFocusGoes) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  Activate(menu);
  Play(Keys({VK_END, '3', '4', '5', VK_RETURN}));
  ASSERT_TRUE(Alive(menu)) << "the Enter was refused: the menu stays";
  EXPECT_EQ(EditText(menu), L"12345");
  EXPECT_EQ(buffer_, L"12") << "nothing committed";
  Play(Keys({VK_ESCAPE}));
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(EditText(menu), L"12");
  EXPECT_EQ(buffer_, L"12");
}

TEST_F(EditTest, ARightClickInTheEditDoesNothingAndAltCancels) {
  CExtPopupMenuWnd* menu = NewEditMenu();
  ASSERT_TRUE(Track(menu));
  Activate(menu);
  RECT edit{};
  Edit(menu)->GetWindowRect(&edit);
  const POINT at = Centre(edit);
  Play({Mouse(0, at), Pause(50), Mouse(MOUSEEVENTF_RIGHTDOWN, at), Pause(50), Mouse(MOUSEEVENTF_RIGHTUP, at),
        Pause(50)});
  ASSERT_TRUE(Alive(menu));
  EXPECT_TRUE(Edit(menu)->IsWindowVisible());
  EXPECT_EQ(EditText(menu), L"12");
  // Any key with Alt held cancels the menu (Shift in between keeps the frame out of menu mode).
  Play({Pause(40), input_test::KeyDown(VK_MENU), Pause(40), input_test::KeyDown('Q'), Pause(40),
        input_test::KeyUp('Q'), Pause(40), input_test::KeyDown(VK_SHIFT), Pause(40), input_test::KeyUp(VK_SHIFT),
        Pause(40), input_test::KeyUp(VK_MENU), Pause(40)},
       200);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(buffer_, L"12");
}

TEST_F(EditTest, ARightToLeftMenuPutsTheEditAtTheItemsLeftEdge) {
  g_ResourceManagerHolder->SetRightToLeftOverride(1);
  CExtPopupMenuWnd* menu = NewEditMenu();
  const bool tracked = Track(menu, 0, 600, 200);
  if (tracked) {
    RECT item{}, actual{};
    menu->GetItemRect(1, &item, false);
    Edit(menu)->GetWindowRect(&actual);
    menu->ScreenToClient(&actual);
    EXPECT_EQ(actual.left, item.left + 1);
    EXPECT_EQ(actual.right - actual.left, 60);
    EXPECT_TRUE(Edit(menu)->GetExStyle() & WS_EX_LAYOUTRTL);
  }
  g_ResourceManagerHolder->SetRightToLeftOverride(-1);
  ASSERT_TRUE(tracked);
}

}  // namespace
