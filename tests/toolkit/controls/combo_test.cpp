// The combo box on live windows without real input: completion, keys over disabled items, the
// order of a sorted owner-drawn combo, the disabled look, cells in columns, the filtered list's
// matching, keys, zones and mouse, and the filtered list's single deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>

#include "canvas.h"
#include "combo_support.h"
#include "gui_harness.h"
#include "toolkit/controls/combo_box_probe.h"
#include "toolkit/controls/combo_filter_list_probe.h"

namespace {

using btntest::CommandParent;
using combotest::ComboPaintManager;
using combotest::MakeCombo;

// The fixture keeps a plain pointer to the manager it hands to the global holder, so a test can
// read the recorded frames or switch their drawing off. The parent window lives from SetUp to
// TearDown, while the combos are made by the tests themselves.
class ComboTest : public testing::Test {
 protected:
  // The manager goes in before the parent window exists, so even the first painting goes through
  // it. A failed ASSERT here makes the framework skip the test body, so tests can rely on both pm
  // and the parent window. The parent is then activated because several tests move the keyboard
  // focus into a combo.
  void SetUp() override {
    pm = new ComboPaintManager;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(pm));
    ASSERT_TRUE(parent.Make(400, 300, true));
    ::SetForegroundWindow(parent.m_hWnd);
    ::SetActiveWindow(parent.m_hWnd);
  }
  void TearDown() override { parent.Unmake(); }
  // Counts the commands with this notification code since the list was last cleared, whichever
  // control sent them. Tests clear parent.commands just before the action they check, or
  // notifications from setting up would be counted too.
  int Count(UINT code) const {
    int n = 0;
    for (const btntest::Command& c : parent.commands) n += c.code == code;
    return n;
  }
  ComboPaintManager* pm = nullptr;
  combotest::ComboParent parent;
};

// Types one character into the combo's edit as the message loop would deliver it.
void TypeChar(CExtComboBox& combo, wchar_t ch, UINT vk) {
  // The ASSERT leaves this helper but not the test that called it, so a combo without an edit hook
  // is reported here and the caller runs on.
  CExtComboEditCtrlHook* edit = combo.GetEditHook();
  ASSERT_NE(edit, nullptr);
  // No message loop runs here, so its steps are done by hand: the combo sees the key first in
  // PreTranslateMessage, then the edit gets the key and the character as separate messages. With
  // ch 0 the edit gets the key press alone.
  MSG down{edit->m_hWnd, WM_KEYDOWN, vk, 0, 0, {0, 0}};
  combo.PreTranslateMessage(&down);
  edit->SendMessage(WM_KEYDOWN, vk, 0);
  if (ch != 0) edit->SendMessage(WM_CHAR, ch, 0);
  gui::Pump(20);
}

TEST_F(ComboTest, CompletionByCaseAndAfterBackspace) {
  // selStart is the number of characters typed and selEnd the length of the completed text: "b"
  // becomes "Banana" with 1 to 6 selected, so the next key replaces the proposed tail. Where
  // nothing matches, both are 1 and nothing is selected. The expected text takes the item's case,
  // not the typed one.
  struct Case {
    const char* name;
    bool caseSensitive;
    wchar_t typed;
    const wchar_t* expected;
    int selStart, selEnd;
  } cases[] = {
      {"case-insensitive: the first item of either case", false, L'b', L"Banana", 1, 6},
      {"case-sensitive: a later item of the same case", true, L'b', L"banjo", 1, 5},
      {"case-sensitive: the first item when its case is the same", true, L'B', L"Banana", 1, 6},
      {"case-sensitive finds nothing", true, L'C', L"C", 1, 1},
      {"case-insensitive completes the other case", false, L'C', L"cherry", 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN | CBS_AUTOHSCROLL, {10, 10, 200, 200}, 100,
                          {L"apple", L"Banana", L"banjo", L"cherry"}));
    // The first argument names the options to take away, the second those to add. With the
    // filtered list off, the completion happens in the edit itself, which is what this test reads.
    combo.ModifyOptions(CExtComboBoxBase::kFilterList, c.caseSensitive ? CExtComboBoxBase::kCaseSensitive : 0);
    combo.SetFocus();
    // The virtual key code of a letter equals its upper-case character, so "b" is sent with key
    // 'B' whatever the case typed.
    TypeChar(combo, c.typed, static_cast<UINT>(::towupper(c.typed)));
    const combotest::EditState s = combotest::ReadEdit(combo);
    EXPECT_STREQ(s.text, c.expected);
    EXPECT_EQ(s.start, c.selStart);
    EXPECT_EQ(s.end, c.selEnd);
    // The next case makes a new combo with the same id and place, so this one's window goes first.
    combo.DestroyWindow();
  }
}

TEST_F(ComboTest, BackspaceDoesNotCompleteTheNextCharacterDoes) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN | CBS_AUTOHSCROLL, {10, 10, 200, 200}, 100,
                        {L"apple", L"Banana", L"cherry"}));
  combo.ModifyOptions(CExtComboBoxBase::kFilterList, 0);
  combo.SetFocus();
  TypeChar(combo, L'c', 'C');
  EXPECT_STREQ(combotest::ReadEdit(combo).text, L"cherry");
  // Backspace removes the selected tail; the text left is not completed again.
  TypeChar(combo, 0, VK_BACK);
  // The edit control deletes on the WM_CHAR that follows the key, and TypeChar sent none because
  // its character was 0. The selected "herry" is deleted and "c" is left.
  combo.GetEditHook()->SendMessage(WM_CHAR, VK_BACK, 0);
  gui::Pump(20);
  EXPECT_STREQ(combotest::ReadEdit(combo).text, L"c");
  TypeChar(combo, L'h', 'H');
  const combotest::EditState s = combotest::ReadEdit(combo);
  EXPECT_STREQ(s.text, L"cherry");
  // Now two characters are typed, "ch", so the selected tail starts at 2 and runs to the end of
  // "cherry" at 6.
  EXPECT_EQ(s.start, 2);
  EXPECT_EQ(s.end, 6);
}

TEST_F(ComboTest, KeysSkipDisabledItemsAndNotifyOnce) {
  // The three items have indices 0 to 2, and -1 stands for no selection. Without a selection Down
  // starts from the top and Up from the end: with item 2 disabled, Up gives 1. When no enabled
  // item lies in the key's direction the selection stays, as for Down from 1 with item 2 disabled.
  const combotest::KeyCase cases[] = {
      {"Home with only the last enabled", {0, 1}, -1, VK_HOME, 2},
      {"Page Up with only the last enabled", {0, 1}, -1, VK_PRIOR, 2},
      {"Down between two disabled items", {0, 2}, 1, VK_DOWN, 1},
      {"Up between two disabled items", {0, 2}, 1, VK_UP, 1},
      {"Down skips a disabled item", {1}, 0, VK_DOWN, 2},
      {"End finds the last enabled", {2}, 0, VK_END, 1},
      {"Down without a selection", {0}, -1, VK_DOWN, 1},
      {"Up without a selection", {2}, -1, VK_UP, 1},
      {"Up at the first item", {}, 0, VK_UP, 0},
  };
  // The whole table runs with the option off and on, and the expected counts are the same: a key
  // move must not be announced a second time because the selection is also set by the program.
  for (bool notifyProgrammatic : {false, true}) {
    for (const combotest::KeyCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (notifyProgrammatic ? " (programmatic notifies)" : ""));
      CExtComboBox combo;
      ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWNLIST, {10, 10, 200, 200}, 100, {L"one", L"two", L"three"}));
      if (notifyProgrammatic) combo.ModifyOptions(0, CExtComboBoxBase::kNotifyProgrammatic);
      for (int i : c.disabled) combo.GetItemRecord(i)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
      // An index of -1 clears the selection. The commands are cleared after this message, not
      // before it, so whatever it announces does not count as the key's.
      combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c.current), 0);
      parent.commands.clear();
      combo.SendMessage(WM_KEYDOWN, c.key, 0);
      EXPECT_EQ(combo.GetCurSel(), c.expected);
      // A key that moves the selection gives one CBN_SELCHANGE and one CBN_SELENDOK; a key that
      // leaves it where it was gives neither.
      const int changes = c.expected != c.current ? 1 : 0;
      EXPECT_EQ(Count(CBN_SELCHANGE), changes);
      EXPECT_EQ(Count(CBN_SELENDOK), changes);
      combo.DestroyWindow();
    }
  }
}

TEST_F(ComboTest, SortedOwnerDrawnComboAscends) {
  static const wchar_t* const texts[] = {L"pear", L"apple", L"fig"};
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, {10, 10, 200, 200}, 100));
  // Without CBS_HASSTRINGS an owner-drawn list stores the pointer itself as the item's data and
  // asks its owner, through WM_COMPAREITEM, how two items compare. The texts are static because
  // the list refers to them for as long as it holds the items.
  for (const wchar_t* text : texts) combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  ASSERT_EQ(combo.GetCount(), 3);
  const wchar_t* order[3] = {};
  // The item data is the pointer that was added, so reading it back in list order shows how the
  // comparison sorted the three texts.
  for (int i = 0; i < 3; ++i) order[i] = reinterpret_cast<const wchar_t*>(combo.GetItemData(i));
  EXPECT_STREQ(order[0], L"apple");
  EXPECT_STREQ(order[1], L"fig");
  EXPECT_STREQ(order[2], L"pear");
  // Records follow their items: three, each with an empty cell (the item's "text" is its data,
  // a pointer, nothing to show).
  for (int i = 0; i < 3; ++i) {
    const CExtComboBoxBase::LB_ITEM* record = combo.GetItemRecord(i);
    ASSERT_NE(record, nullptr) << i;
    ASSERT_EQ(record->GetCellCount(), 1) << i;
    EXPECT_TRUE(record->GetCell(0)->m_strText.IsEmpty()) << i;
  }
  // An index one past the last item gives null, which also shows that no record was made beyond
  // the three.
  EXPECT_EQ(combo.GetItemRecord(3), nullptr);
}

TEST_F(ComboTest, DisabledComboFillsTheButtonWithButtonFaceAndKeepsItsEditReadOnly) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN, {10, 10, 200, 200}, 100, {L"one"}));
  combo.EnableWindow(FALSE);
  CExtComboEditCtrlHook* edit = combo.GetEditHook();
  ASSERT_NE(edit, nullptr);
  // Disabling the combo leaves the edit window enabled and makes it read-only instead. Enabling
  // the combo again must take the read-only style away, as the end of the test checks.
  EXPECT_TRUE(edit->IsWindowEnabled());
  EXPECT_NE(edit->GetStyle() & ES_READONLY, 0u);
  // The frame is still recorded but no longer drawn, so the pixels read below are the combo's own
  // filling and not the theme's drawing over it.
  pm->drawCombos = false;
  RECT client{};
  combo.GetClientRect(&client);
  // Magenta marks what nobody has painted: a pixel still holding it was not filled.
  ctltest::Canvas canvas(client.right, client.bottom, RGB(255, 0, 255));
  combo.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  const COLORREF face = pm->LookupColor(COLOR_BTNFACE, &combo, 0);
  // Half a thumb's width in from the right edge falls inside the button: with a width of 17 it is
  // 8 pixels from the edge.
  const int buttonX = client.right - ::GetSystemMetrics(SM_CXHTHUMB) / 2;
  EXPECT_EQ(canvas.At(buttonX, client.bottom / 2), face) << ctltest::ColorText(canvas.At(buttonX, client.bottom / 2));
  ASSERT_FALSE(pm->combos.empty());
  EXPECT_FALSE(pm->combos.back().enabled);
  EXPECT_FALSE(pm->combos.back().hover);
  combo.EnableWindow(TRUE);
  EXPECT_EQ(edit->GetStyle() & ES_READONLY, 0u);
}

TEST_F(ComboTest, ClientEdgeGoesAtTheFirstPaint) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN, {10, 10, 200, 200}, 100));
  // The style is added after creation and checked at once; without that check the test would pass
  // even if the edge had never been there.
  combo.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  ASSERT_NE(combo.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  // RDW_UPDATENOW has the window painted before the call returns, so the style can be read
  // straight afterwards without pumping messages.
  combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(combo.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

// Draws item 0 into a canvas as the drop-down list would.
void DrawItem0(CExtComboBox& combo, ctltest::Canvas& canvas, UINT state = 0) {
  // DrawItem is called directly, so no list has to be dropped. The rectangle is the whole canvas,
  // which makes canvas columns equal to offsets within the item, and the default state of 0 means
  // neither selected nor disabled.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.itemID = 0;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = combo.m_hWnd;
  dis.hDC = canvas.dc()->GetSafeHdc();
  dis.rcItem = RECT{0, 0, canvas.width(), canvas.height()};
  combo.DrawItem(&dis);
}

// The leftmost column holding the colour, -1 when none.
int FirstColumnOf(ctltest::Canvas& canvas, COLORREF color) {
  // Columns are the outer loop, so the first hit is the leftmost one. The colour has to match
  // exactly: blended pixels at the edges of smoothed text do not count.
  for (int x = 0; x < canvas.width(); ++x)
    for (int y = 0; y < canvas.height(); ++y)
      if (canvas.At(x, y) == color) return x;
  return -1;
}

// A drop-down list in `parent` whose own window procedure is `proc`; the one it replaced goes to `previous`.
HWND ListWithOwnProc(CWnd& parent, WNDPROC proc, WNDPROC& previous) {
  // The procedure is put in before the toolkit attaches to the window. SubclassWindow then takes
  // it for the control's original one, so the combo's default handling ends in it and its answers
  // look like the system control's own. `previous` is set only when the window was created.
  HWND hwnd = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10,
                                200, 200, parent.m_hWnd, reinterpret_cast<HMENU>(100), nullptr, nullptr);
  if (hwnd)
    previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  return hwnd;
}

// A list control that has run out of room: it answers CB_ERRSPACE to new items while asked to.
WNDPROC g_listProc = nullptr;
// A window procedure has no object to keep state in, so the switch is global. The test turns it on
// around the two refused additions and off again before adding the last item.
bool g_listFull = false;
// Everything else, and additions while there is room, goes on to the system control, so the list
// keeps working normally between refusals.
LRESULT CALLBACK FullListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_listFull && (message == CB_ADDSTRING || message == CB_INSERTSTRING)) return CB_ERRSPACE;
  return ::CallWindowProcW(g_listProc, hwnd, message, wParam, lParam);
}

// An item the list refuses for want of room gets no record: the records stay those of the items.
TEST_F(ComboTest, AnItemRefusedForWantOfRoomGetsNoRecord) {
  HWND hwnd = ListWithOwnProc(parent, &FullListProc, g_listProc);
  ASSERT_NE(hwnd, nullptr);
  CExtComboBox combo;
  ASSERT_TRUE(combo.SubclassWindow(hwnd));
  combo.AddString(L"one");
  g_listFull = true;
  EXPECT_EQ(combo.AddString(L"lost"), CB_ERRSPACE);
  // An insertion at the front is the telling case: a record made for it would push the others
  // down, and record 0 would no longer be that of "one".
  EXPECT_EQ(combo.InsertString(0, L"lost too"), CB_ERRSPACE);
  g_listFull = false;
  combo.AddString(L"two");
  ASSERT_EQ(combo.GetCount(), 2);
  // Compares the text in the control with the text in the record at the same index, so a record
  // that had slipped by one would show up as well as a surplus one.
  for (int i = 0; i < 2; ++i) {
    CString text;
    combo.GetLBText(i, text);
    const CExtComboBoxBase::LB_ITEM* record = combo.GetItemRecord(i);
    ASSERT_NE(record, nullptr) << i;
    ASSERT_NE(record->GetCell(0), nullptr) << i;
    EXPECT_STREQ(record->GetCell(0)->m_strText.GetString(), text.GetString()) << i;
  }
  EXPECT_EQ(combo.GetItemRecord(2), nullptr);
  combo.DestroyWindow();
}

// A list whose own answer to WM_CHARTOITEM the test chooses.
WNDPROC g_charListProc = nullptr;
LRESULT g_charAnswer = -1;
// Takes the place of the list's answer while other messages still reach the control. The combo
// sees the chosen value as what its default handling returned.
LRESULT CALLBACK CharToItemProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHARTOITEM) return g_charAnswer;
  return ::CallWindowProcW(g_charListProc, hwnd, message, wParam, lParam);
}

// Only an answer naming a disabled item becomes "no action"; any other answer stands.
TEST_F(ComboTest, CharToItemRefusesOnlyADisabledItem) {
  HWND hwnd = ListWithOwnProc(parent, &CharToItemProc, g_charListProc);
  ASSERT_NE(hwnd, nullptr);
  CExtComboBox combo;
  ASSERT_TRUE(combo.SubclassWindow(hwnd));
  for (LPCWSTR text : {L"one", L"two", L"three"}) combo.AddString(text);
  combo.GetItemRecord(1)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
  // To WM_CHARTOITEM an index selects that item, -1 asks for the default action and -2 says that
  // nothing more is to be done. Item 1 is disabled, so its index turns into -2, while 5 lies past
  // the three items, names no disabled one and passes unchanged.
  const struct {
    const char* name;
    LRESULT answer, expected;
  } cases[] = {
      {"an enabled item", 0, 0},
      {"a disabled item", 1, -2},
      {"no item", -1, -1},
      {"the list's own no action", -2, -2},
      {"an index past the last item", 5, 5},
  };
  for (const auto& c : cases) {
    g_charAnswer = c.answer;
    // The character does not matter, since CharToItemProc answers without looking at it.
    EXPECT_EQ(combo.SendMessage(WM_CHARTOITEM, MAKEWPARAM(L't', 0), 0), c.expected) << c.name;
  }
  combo.DestroyWindow();
}

TEST_F(ComboTest, ItemWithoutRecordDrawnAsItsText) {
  // Items added before the toolkit attaches have no records.
  CComboBox plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           RECT{10, 10, 200, 200}, &parent, 100));
  plain.AddString(L"a\tb");
  plain.AddString(L"");
  // Detaches the plain object but leaves the window and its two items alive, so the toolkit combo
  // takes over a list whose additions it never saw.
  HWND hwnd = plain.UnsubclassWindow();
  CExtComboBox combo;
  ASSERT_TRUE(combo.SubclassWindow(hwnd));
  EXPECT_EQ(combo.GetItemRecord(0), nullptr);
  // An item without a record counts as enabled: there is no flag to say otherwise.
  EXPECT_TRUE(combo.IsItemEnabled(0));
  ctltest::Canvas canvas(120, 18, RGB(255, 0, 255));
  DrawItem0(combo, canvas);
  const COLORREF text = pm->LookupColor(COLOR_BTNTEXT, &combo, 0);
  const int first = FirstColumnOf(canvas, text);
  // The text starts after the margin of 2. The upper bound leaves room for the blank space a font
  // puts before a letter.
  EXPECT_GE(first, 2);
  EXPECT_LT(first, 12);
  // The tab is expanded: "b" stands well right of "a".
  int last = -1;
  // Each hit overwrites the one before, so the loop ends with the rightmost column of text.
  for (int x = 0; x < canvas.width(); ++x)
    for (int y = 0; y < canvas.height(); ++y)
      if (canvas.At(x, y) == text) last = x;
  EXPECT_GT(last, first + 20);
  // An empty text has nothing to measure: the item keeps 16 by 16, margins and all.
  MEASUREITEMSTRUCT mis{ODT_COMBOBOX, 100, 1, 0, 0, 0};
  // The third field is the item index: 1 is the empty string added second. Width and height go in
  // as 0, so the 16s come from MeasureItem.
  combo.MeasureItem(&mis);
  EXPECT_EQ(mis.itemWidth, 16u);
  EXPECT_EQ(mis.itemHeight, 16u);
  combo.DestroyWindow();
}

TEST_F(ComboTest, ColumnWidthsBelow25DrawnAs25AndZeroHidden) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {10, 10, 300, 200},
                        100, {L"W"}));
  // Index 7 is written straight into the stored widths, so the rule is tested on reading: 10 and
  // 24 are answered as 25, 25 and 60 stay, and 0 stays 0 because it hides the column.
  struct Width {
    int stored, answered;
  } widths[] = {{10, 25}, {0, 0}, {24, 25}, {25, 25}, {60, 60}};
  for (const Width& w : widths) {
    CExtComboBoxBaseProbe::ColumnWidths(combo)[7] = w.stored;
    EXPECT_EQ(combo.GetColumnWidth(7), w.answered) << w.stored;
  }
  EXPECT_EQ(combo.GetColumnWidth(99), 25);  // absent
  CExtComboBoxBase::LB_ITEM* item = combo.GetItemRecord(0);
  ASSERT_NE(item, nullptr);
  // The item already has the cell AddString gave it, so these become cells 1 and 2. Their own text
  // colours let the pixels on the canvas tell which column they belong to.
  item->InsertCell(L"WWWW", -1);
  item->InsertCell(L"W", -1);
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  item->GetCell(1)->m_clrText = red;
  item->GetCell(2)->m_clrText = blue;
  // Column 0 takes 25 pixels despite the stored 10, and column 1 takes none, so column 2 begins at
  // 2 + 25 + 0 = 27.
  CExtComboBoxBaseProbe::ColumnWidths(combo)[0] = 10;
  CExtComboBoxBaseProbe::ColumnWidths(combo)[1] = 0;
  ctltest::Canvas canvas(200, 18, RGB(255, 255, 255));
  DrawItem0(combo, canvas);
  EXPECT_EQ(FirstColumnOf(canvas, red), -1);
  const int blueAt = FirstColumnOf(canvas, blue);
  // Margin 2 plus the first column's 25 pixels.
  EXPECT_GE(blueAt, 27);
  // The 4 pixels of slack are for the blank space before the letter. Had the hidden column kept
  // the minimum width, blue would start at 52 or beyond.
  EXPECT_LT(blueAt, 27 + 4);
}

TEST(ComboFilterMatch, PrefixesAndTypedText) {
  struct Case {
    const wchar_t* item;
    const wchar_t* typed;
    bool listed;
  } cases[] = {
      {L"http://www.example.com", L"e", true},
      {L"http://www.example.com", L"EXAMPLE.c", true},
      {L"http://www.example.com", L"www", false},
      {L"http://www.example.com", L"http://www.ex", false},  // the prefixes are off before comparing
      {L"www.example.com", L"ex", true},
      {L"www.example.com", L"www.ex", false},
      {L"WWW.Example.com", L"www.EX", false},
      {L"ftp://www.files.org", L"fi", true},
      {L"file://c/readme", L"c/r", true},
      {L"http://http://deep", L"http://d", true},
      {L"http://http://deep", L"d", false},
      {L"example", L"", false},
      {L"example", L"examples", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(combofilterprobe::FilterListMatches(c.item, c.typed), c.listed) << CStringA(c.item) << " / " << CStringA(c.typed);
}

// Make has to come before Show, since `list` is null until then. Make creates the combo and its
// filtered list; Show fills the list for a typed text and puts it on the screen. Tests that need
// the contents but no visible window call FillFilterList themselves.
class FilterListTest : public ComboTest {
 protected:
  void Make(std::initializer_list<LPCWSTR> items) {
    ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN | CBS_AUTOHSCROLL, {10, 10, 200, 200}, 100, items));
    list = combo.CreateFilterList();
    ASSERT_NE(list, nullptr);
  }
  void Show(LPCWSTR typed) {
    // The list is filled before it is shown, and it is shown without being activated, as a list
    // under an edit that is being typed in has to be.
    combo.FillFilterList(typed);
    ::SetWindowPos(list->m_hWnd, nullptr, 60, 200, 200, 150, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    gui::Pump(20);
  }
  // Being a member, the combo outlives TearDown: its window goes with the parent's, and the object
  // is destroyed afterwards with the fixture.
  CExtComboBox combo;
  CExtComboBoxFilterPopupListBox* list = nullptr;
};

TEST_F(FilterListTest, FillListsFullTextsWithTheirSources) {
  Make({L"http://www.alpha.com", L"www.beta.org", L"alps", L"gamma"});
  // "al" matches "alpha.com" once the prefixes are off, and "alps". The list still shows the full
  // text of the first.
  combo.FillFilterList(L"al");
  ASSERT_EQ(list->GetCount(), 2);
  CString text;
  list->GetText(0, text);
  EXPECT_STREQ(text, L"http://www.alpha.com");
  EXPECT_EQ(list->GetItemSource(0), combo.GetItemRecord(0));
  // List positions and combo positions differ: the second listed item is the combo's third, and
  // its source is that record itself, not a copy.
  EXPECT_EQ(list->GetItemSource(1), combo.GetItemRecord(2));
  combo.FillFilterList(L"");
  EXPECT_EQ(list->GetCount(), 0);
  // The records have to go together with the items, or the next filling would pair new items with
  // old sources.
  EXPECT_EQ(CExtComboBoxFilterPopupListBoxProbe::RecordCount(*list), 0u);
}

// Each listed item is painted by the combo from the record it shows; an item left out is not.
TEST_F(FilterListTest, ListedItemsPaintedFromTheirRecords) {
  Make({L"a1", L"b2", L"a3"});
  // The colours differ from one another, so a single capture shows which records were painted.
  // "b2" does not start with "a", and its purple must be missing.
  const struct {
    COLORREF back;
    bool listed;
  } marks[] = {{RGB(0, 190, 0), true}, {RGB(190, 0, 190), false}, {RGB(0, 0, 190), true}};
  for (int i = 0; i < 3; ++i) combo.GetItemRecord(i)->GetCell(0)->m_clrBack = marks[i].back;
  Show(L"a");
  // Paints at once, so the capture below holds finished items.
  list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const gui::Image image = gui::CaptureWindow(list->m_hWnd);
  const RECT all{0, 0, image.width, image.height};
  for (const auto& m : marks)
    EXPECT_EQ(ctltest::CountPixels(image, all, m.back) > 0, m.listed) << ctltest::ColorText(m.back);
}

TEST_F(FilterListTest, KeysMoveOverEnabledItems) {
  Make({L"a1", L"a2", L"a3"});
  Show(L"a");
  const combotest::KeyCase cases[] = {
      {"Home with only the last enabled", {0, 1}, -1, VK_HOME, 2},
      {"Page Down finds the last enabled", {2}, 0, VK_NEXT, 1},
      {"Down skips a disabled item", {1}, 0, VK_DOWN, 2},
      {"Up without a selection", {}, -1, VK_UP, 2},
      {"Down at the end stays", {}, 2, VK_DOWN, 2},
  };
  for (const combotest::KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the same three records, so what the last case disabled is enabled again
    // before the next one starts.
    for (int i = 0; i < 3; ++i) combo.GetItemRecord(i)->m_dwFlags |= CExtComboBoxBase::LB_ITEM::kEnabled;
    for (int i : c.disabled) combo.GetItemRecord(i)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
    list->SetCurSel(c.current);
    list->SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(list->GetCurSel(), c.expected);
  }
}

TEST_F(FilterListTest, HitZonesOfGripAndEdges) {
  Make({L"a1"});
  Show(L"a");
  RECT window{};
  list->GetWindowRect(&window);
  const int w = window.right - window.left, h = window.bottom - window.top;
  // Takes offsets from the window's corner and turns them into client coordinates, which is what
  // HitTestFilterList works with. The two differ by the border.
  auto zoneAt = [&](int x, int y) {
    POINT pt{window.left + x, window.top + y};
    ::ScreenToClient(list->m_hWnd, &pt);
    return list->HitTestFilterList(CPoint(pt.x, pt.y));
  };
  EXPECT_EQ(zoneAt(w - 2, h - 2), HTBOTTOMRIGHT);
  // The grip is as wide as a vertical scroll bar: with a width of 17 the point is 16 pixels from
  // the right, still inside the corner and not yet on the bottom edge.
  EXPECT_EQ(zoneAt(w - ::GetSystemMetrics(SM_CXVSCROLL) + 1, h - 1), HTBOTTOMRIGHT);
  EXPECT_EQ(zoneAt(w / 2, h - 1), HTBOTTOM);
  EXPECT_EQ(zoneAt(w - 1, h / 2), HTRIGHT);
  EXPECT_EQ(zoneAt(w / 2, h / 2), HTCLIENT);
  // A point outside the window belongs to no zone and gives 0.
  EXPECT_EQ(zoneAt(w + 5, h / 2), 0);
  // The grip and edges take client mouse messages; the inside keeps the default answer.
  EXPECT_EQ(list->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 2, window.bottom - 2)), HTCLIENT);
  // Each zone shows the cursor of the way it resizes the list.
  const struct {
    const char* name;
    int x, y;
    LPCWSTR cursor;  // null: the default handling
  } cursors[] = {
      {"right edge", w - 1, h / 2, IDC_SIZEWE},
      {"bottom edge", w / 2, h - 1, IDC_SIZENS},
      {"grip", w - 2, h - 2, IDC_SIZENWSE},
      {"inside", w / 2, h / 2, nullptr},
  };
  POINT before{};
  ::GetCursorPos(&before);
  // WM_SETCURSOR carries no coordinates, so the real cursor is moved to the place tested. The
  // shape is cleared before each message, or one left from the case before could pass for the
  // answer.
  for (const auto& c : cursors) {
    ::SetCursorPos(window.left + c.x, window.top + c.y);
    ::SetCursor(nullptr);
    const LRESULT handled = list->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(list->m_hWnd),
                                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    if (c.cursor == nullptr) {
      // The default handling may choose its own cursor, so the inside is checked only for not
      // showing one of the three sizing ones.
      for (LPCWSTR sizing : {IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE})
        EXPECT_NE(::GetCursor(), ::LoadCursorW(nullptr, sizing)) << c.name;
      continue;
    }
    EXPECT_TRUE(handled) << c.name;
    // The system cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.cursor)) << c.name;
  }
  ::SetCursorPos(before.x, before.y);  // off the list, where later tests expect no hover
}

// Over an item the mouse selects it; below the items it points one past the last, which selects
// nothing new.
TEST_F(FilterListTest, MouseSelectsTheItemUnderItButNothingBelowTheItems) {
  Make({L"a1", L"a2", L"a3"});
  Show(L"a");
  ::SetActiveWindow(parent.m_hWnd);
  RECT second{}, last{};
  // Item rectangles are in client coordinates, as mouse messages are, so their edges can be used
  // in the messages directly.
  list->GetItemRect(1, &second);
  list->GetItemRect(2, &last);
  list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, second.top + 2));
  EXPECT_EQ(list->GetCurSel(), 1);
  list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, last.bottom + 10));
  // The selection made by the first move has to survive: moving below the items neither clears it
  // nor jumps to the last one.
  EXPECT_EQ(list->GetCurSel(), 1);
}

TEST_F(FilterListTest, ClickOnAnItemAcceptsItAndHidesTheList) {
  Make({L"a1", L"a2", L"b3"});
  Show(L"a");
  RECT second{};
  list->GetItemRect(1, &second);
  parent.commands.clear();
  // The press alone changes nothing; the item is taken when the button is released over it.
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, second.top + 2));
  EXPECT_EQ(list->GetCurSel(), -1);  // a press on the items is swallowed
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, second.top + 2));
  // The combo's index, not the list's, is what gets selected. They agree here because "a1" and
  // "a2" come first in both.
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_EQ(Count(CBN_SELENDOK), 1);
  // A disabled item is not taken.
  Show(L"a");
  // Item 0 is disabled after the list has been filled and still counts as disabled at the click,
  // so the flag is read from the combo's record at that moment. The list stays open and the
  // earlier choice of 1 is kept.
  combo.GetItemRecord(0)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 2));
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_TRUE(list->IsWindowVisible());
}

// A list refusing a string for want of room adds no record: the records stay those of the items.
WNDPROC g_filterListProc = nullptr;
// Refuses additions without a switch, because it is in place for just the two messages that have
// to fail.
LRESULT CALLBACK FullFilterListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LB_ADDSTRING || message == LB_INSERTSTRING) return LB_ERRSPACE;
  return ::CallWindowProcW(g_filterListProc, hwnd, message, wParam, lParam);
}

TEST_F(FilterListTest, AStringRefusedForWantOfRoomGetsNoRecord) {
  Make({L"a1", L"a2"});
  combo.FillFilterList(L"a");
  ASSERT_EQ(CExtComboBoxFilterPopupListBoxProbe::RecordCount(*list), 2u);
  // This is the address where the list object keeps the procedure it passes messages on to.
  // Replacing that one puts the refusal beneath the list's own handlers, so they see it as the
  // answer of the system control. The old value is kept both to forward other messages and to be
  // put back.
  WNDPROC* super = list->GetSuperWndProcAddr();
  g_filterListProc = *super;
  *super = &FullFilterListProc;
  EXPECT_EQ(list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"a3")), LB_ERRSPACE);
  EXPECT_EQ(list->SendMessage(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"a0")), LB_ERRSPACE);
  *super = g_filterListProc;
  EXPECT_EQ(static_cast<int>(CExtComboBoxFilterPopupListBoxProbe::RecordCount(*list)), list->GetCount());
  // The refused insertion was aimed at the front, so a record made for it would have moved this
  // one from index 1 to 2.
  EXPECT_EQ(list->GetItemSource(1), combo.GetItemRecord(1));
}

// Every combo on a window spies on its parent's events; one without a shown list must leave the
// event to the others, or a list shown by a combo further down the spies stays where it was.
TEST_F(FilterListTest, AParentEventReachesTheComboWhoseListShows) {
  Make({L"a1", L"a2"});
  CExtComboBox other;  // made later: it spies first
  ASSERT_TRUE(MakeCombo(other, parent, CBS_DROPDOWN | CBS_AUTOHSCROLL, {10, 40, 200, 230}, 101, {L"b1"}));
  Show(L"a");
  ASSERT_TRUE(list->IsWindowVisible());
  // The parent is not resized; the message alone is the event. `other` has no list showing, so it
  // has to let the event through to `combo`, which then hides its list.
  parent.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
  EXPECT_FALSE(list->IsWindowVisible());
  other.DestroyWindow();
}

TEST_F(ComboTest, FilterListDeletedOnceInEitherOrder) {
  // The list can die with its own window, with the combo object or with the parent window.
  // Whichever comes first has to delete it, and the steps after it must find nothing left to
  // delete.
  enum Order { ListWindowFirst, ComboObjectFirst, ParentWindowFirst };
  for (Order order : {ListWindowFirst, ComboObjectFirst, ParentWindowFirst}) {
    SCOPED_TRACE(static_cast<int>(order));
    combotest::g_filterListDeletions = 0;
    // This test destroys the parent in the middle of its steps, so it uses one of its own and not
    // the fixture's.
    CommandParent owner;
    ASSERT_TRUE(owner.Make(300, 200, true));
    // On the heap, so that the moment the object goes can be placed before or after its window's
    // end.
    auto* combo = new combotest::CountingCombo;
    ASSERT_TRUE(MakeCombo(*combo, owner, CBS_DROPDOWN, {10, 10, 200, 200}, 100, {L"alpha"}));
    CExtComboBoxFilterPopupListBox* list = combo->CreateFilterList();
    ASSERT_NE(list, nullptr);
    switch (order) {
      case ListWindowFirst:
        list->DestroyWindow();
        // Closing the window deletes the list object, so the combo must have forgotten it by now,
        // or its own deletion below would delete the list again.
        EXPECT_EQ(combo->GetFilterList(), nullptr);
        delete combo;
        owner.Unmake();
        break;
      case ComboObjectFirst:
        delete combo;
        owner.Unmake();
        break;
      case ParentWindowFirst:
        // Destroying the parent takes the combo's window and the list with it, while the combo
        // object lives on until it is deleted.
        owner.Unmake();
        EXPECT_EQ(combo->GetFilterList(), nullptr);
        delete combo;
        break;
    }
    EXPECT_EQ(combotest::g_filterListDeletions, 1);
  }
}

TEST_F(ComboTest, PrintedFrameAndButtonByState) {
  // Each row switches on one condition, except "disabled", which is also hot: a disabled combo
  // must report no hover even when it was marked so.
  struct Case {
    const char* name;
    bool buttonLeft, dropped, hot, enabled, focusInEdit;
  } cases[] = {
      {"idle", false, false, false, true, false},
      {"hot", false, false, true, true, false},
      {"pressed", false, true, false, true, false},
      {"disabled", false, false, true, false, false},
      {"button on the left", true, false, false, true, false},
      {"focus in its edit", false, false, false, true, true},
  };
  const COLORREF stored = RGB(10, 200, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, parent, c.focusInEdit ? CBS_DROPDOWN : CBS_DROPDOWNLIST, {10, 10, 200, 200}, 100,
                          {L"one"}));
    CExtComboBoxBaseProbe::BackgroundColor(combo) = stored;
    // The style for right alignment is what puts the button on the left.
    if (c.buttonLeft) combo.ModifyStyleEx(0, WS_EX_RIGHT);
    ::SetFocus(nullptr);
    if (c.focusInEdit) {
      ASSERT_NE(combo.GetEditHook(), nullptr);
      ::SetActiveWindow(parent.m_hWnd);
      ::SetFocus(combo.GetEditHook()->m_hWnd);
    }
    // This follows the focus change, and the line after it confirms that the edit still has the
    // focus, since the "focus in its edit" case depends on it.
    combo.EnableWindow(c.enabled ? TRUE : FALSE);
    if (c.focusInEdit) { ASSERT_EQ(::GetFocus(), combo.GetEditHook()->m_hWnd); }
    // Puts the combo into the state the mouse would cause, so the result does not depend on where
    // the real cursor is.
    if (c.hot) CExtComboBoxProbe::MarkHotPainted(combo);
    if (c.dropped) {
      ::SetActiveWindow(parent.m_hWnd);
      combo.SetFocus();
      combo.ShowDropDown(TRUE);
      ASSERT_TRUE(combo.GetDroppedState());
    }
    // Setting up the state may have painted the combo already; clearing leaves the frame of the
    // print below as the one examined.
    pm->combos.clear();
    pm->drawCombos = false;
    RECT client{};
    combo.GetClientRect(&client);
    ctltest::Canvas canvas(client.right, client.bottom, RGB(255, 0, 255));
    combo.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
    ASSERT_FALSE(pm->combos.empty());
    // A copy, because closing the list below can paint the combo again, and a new record may move
    // the vector's contents.
    const ComboPaintManager::ComboSeen seen = pm->combos.back();
    if (c.dropped) combo.ShowDropDown(FALSE);
    EXPECT_EQ(seen.source, &combo);
    // The focus inside the combo (here while dropped) counts as hover too.
    EXPECT_EQ(seen.hover, (c.hot || c.dropped || c.focusInEdit) && c.enabled);
    EXPECT_EQ(seen.pushed, c.dropped && c.enabled);
    EXPECT_EQ(seen.enabled, c.enabled);
    EXPECT_EQ(seen.buttonLeft, c.buttonLeft);
    EXPECT_TRUE(::EqualRect(&seen.rect, &client));
    // The button's side is filled with the stored colour before the theme draws over it.
    const int inButton = c.buttonLeft ? 3 : client.right - 3;
    const int otherSide = c.buttonLeft ? client.right - 3 : 3;
    EXPECT_EQ(canvas.At(inButton, client.bottom / 2), stored) << ctltest::ColorText(canvas.At(inButton, client.bottom / 2));
    // The fill must stop at the button: the opposite side may not show the stored colour.
    EXPECT_NE(canvas.At(otherSide, 1), stored);
    combo.DestroyWindow();
  }
}

TEST_F(ComboTest, FirstPrintOfTheDropDownListIsKeptFromTheSlideAnimation) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWNLIST, {10, 10, 200, 200}, 100, {L"one", L"two"}));
  COMBOBOXINFO info{};
  ASSERT_TRUE(combo.GetComboBoxInfo(&info));
  // Hands in the handle of the system's list and gets the toolkit's object for it. Null then asks
  // for the list already known, while the handle of another window gives none.
  CExtComboBoxPopupListBox* list = combo.GetPopupListBox(info.hwndList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(combo.GetPopupListBox(nullptr), list);
  EXPECT_EQ(combo.GetPopupListBox(parent.m_hWnd), nullptr);  // another window is not its list
  ::SetWindowPos(list->m_hWnd, nullptr, 50, 60, 120, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  ctltest::Canvas canvas(120, 80, RGB(255, 0, 255));
  const HDC dc = canvas.dc()->GetSafeHdc();
  // The first print is answered with 0 but draws nothing. The list moves itself far off the screen
  // with no width instead, so the animation has nothing to show.
  EXPECT_EQ(list->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT), 0);
  EXPECT_EQ(canvas.At(60, 40), RGB(255, 0, 255));  // nothing printed
  RECT away{};
  list->GetWindowRect(&away);
  EXPECT_EQ(away.left, -32000);
  EXPECT_EQ(away.right - away.left, 0);
  // The list returns to its place and size once messages run, so the position has to be read both
  // before and after this.
  gui::Pump(30);
  RECT back{};
  list->GetWindowRect(&back);
  EXPECT_EQ(back.left, 50);
  EXPECT_EQ(back.top, 60);
  EXPECT_EQ(back.right - back.left, 120);
  // Later prints reach the list.
  list->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  RECT after{};
  list->GetWindowRect(&after);
  EXPECT_EQ(after.left, 50);
}

TEST_F(ComboTest, ChosenDisabledItemRestoresTheTextBefore) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN, {10, 10, 200, 200}, 100, {L"one", L"two"}));
  combo.GetItemRecord(1)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
  combo.SetWindowText(L"one");
  // The system control's choice: the text before, then the item's text.
  ::SendMessageW(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(100, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.m_hWnd));
  // Acts as the system control does after its notification. The combo has noted "one" by then and
  // puts it back later, so the text is read only after the pump, and the correction is announced
  // with one CBN_SELCHANGE.
  combo.SetWindowText(L"two");
  parent.commands.clear();
  gui::Pump(30);
  CString text;
  combo.GetWindowText(text);
  EXPECT_STREQ(text, L"one");
  EXPECT_EQ(Count(CBN_SELCHANGE), 1);
  // An enabled item stays.
  ::SendMessageW(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(100, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.m_hWnd));
  combo.SetWindowText(L"one");
  gui::Pump(30);
  combo.GetWindowText(text);
  EXPECT_STREQ(text, L"one");
}

TEST_F(ComboTest, DroppedListKeysSkipDisabledItems) {
  // Items 1 and 3 of the four are disabled. From 0, Down passes over 1 to 2, and End stops at 2
  // because 3 cannot be chosen. The text of the combo has to follow the list.
  struct Case {
    const char* name;
    DWORD style;
    UINT key;
    int expected;
    const wchar_t* text;
  } cases[] = {
      {"Down over a disabled item", CBS_DROPDOWN, VK_DOWN, 2, L"three"},
      {"End to the last enabled", CBS_DROPDOWN, VK_END, 2, L"three"},
      {"Down in a drop-down list", CBS_DROPDOWNLIST, VK_DOWN, 2, L"three"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, parent, c.style, {10, 10, 200, 200}, 100, {L"one", L"two", L"three", L"four"}));
    // Every item has its record only when the combo's own procedure saw the additions.
    ASSERT_NE(combo.GetItemRecord(3), nullptr)
        << combo.GetCount() << " items; own procedure: "
        << (::GetWindowLongPtrW(combo.m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(AfxGetAfxWndProc()));
    combo.GetItemRecord(1)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
    combo.GetItemRecord(3)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
    combo.SetCurSel(0);
    ::SetActiveWindow(parent.m_hWnd);
    combo.SetFocus();
    combo.ShowDropDown(TRUE);
    gui::Pump(50);  // the list announces itself as it paints
    ASSERT_TRUE(combo.GetDroppedState());
    CExtComboBoxPopupListBox* list = combo.GetPopupListBox(nullptr);
    ASSERT_NE(list, nullptr);
    parent.commands.clear();
    // While the list is dropped the key goes to the list's window, not to the combo, so this
    // covers the list's own key handling.
    list->SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(list->SendMessage(LB_GETCURSEL), c.expected);
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(Count(CBN_SELCHANGE), 1);
    // At the last enabled item Down does nothing.
    parent.commands.clear();
    list->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // The one item below is disabled, so the selection stays at 2 and nothing is announced.
    EXPECT_EQ(list->SendMessage(LB_GETCURSEL), c.expected);
    EXPECT_EQ(Count(CBN_SELCHANGE), 0);
    combo.ShowDropDown(FALSE);
    combo.DestroyWindow();
  }
}

// Page Down selects the last item of the page after the next one; Page Up selects the item a
// page above the top and scrolls it to the top; at the very top Page Up does nothing.
TEST_F(ComboTest, DroppedListPageKeysMoveByPages) {
  for (DWORD style : {static_cast<DWORD>(CBS_DROPDOWN), static_cast<DWORD>(CBS_DROPDOWNLIST)}) {
    SCOPED_TRACE(style);
    CExtComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, parent, style, {10, 10, 200, 200}, 100));
    for (int i = 0; i < 40; ++i) {
      CString text;
      text.Format(L"item %d", i);
      combo.AddString(text);
    }
    combo.SetCurSel(0);
    ::SetActiveWindow(parent.m_hWnd);
    combo.SetFocus();
    combo.ShowDropDown(TRUE);
    gui::Pump(50);
    ASSERT_TRUE(combo.GetDroppedState());
    CExtComboBoxPopupListBox* list = combo.GetPopupListBox(nullptr);
    ASSERT_NE(list, nullptr);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(list->m_hWnd, SB_VERT, &si));
    // The number of visible items depends on font and system, so it is read from the scroll bar
    // and the expected positions are worked out from it.
    const int page = static_cast<int>(si.nPage);
    ASSERT_GT(page, 2);
    // Keeps the steps clear of the end of the 40 items, where paging would be cut short: a page of
    // 10 gives 20 < 30.
    ASSERT_LT(2 * page, 40 - page);
    // With a page of 10, Page Down from 0 selects 19. Page Up with 10 at the top selects 0, and
    // with 12 at the top it selects 2 and scrolls that there. At the top already, the same key
    // changes nothing and sends nothing.
    const struct {
      const char* name;
      int fromSelection, fromTop;
      UINT key;
      int selection, top;  // top -1: not checked
      int selChanges;
    } steps[] = {
        {"Page Up at the top", 0, 0, VK_PRIOR, 0, 0, 0},
        {"Page Down", 0, 0, VK_NEXT, 2 * page - 1, -1, 1},
        {"Page Up to the first page", 2 * page - 1, page, VK_PRIOR, 0, 0, 1},
        {"Page Up a page above the top", page + 2, page + 2, VK_PRIOR, 2, 2, 1},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.name);
      combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(s.fromSelection), 0);
      // Selecting can scroll the list to bring the item into view, so the top is set after the
      // selection.
      list->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(s.fromTop));
      parent.commands.clear();
      list->SendMessage(WM_KEYDOWN, s.key, 0);
      EXPECT_EQ(list->SendMessage(LB_GETCURSEL), s.selection);
      if (s.top >= 0) { EXPECT_EQ(list->SendMessage(LB_GETTOPINDEX), s.top); }
      EXPECT_EQ(Count(CBN_SELCHANGE), s.selChanges);
      CString text, expected;
      combo.GetWindowText(text);
      expected.Format(L"item %d", s.selection);
      EXPECT_STREQ(text, expected);
    }
    combo.ShowDropDown(FALSE);
    combo.DestroyWindow();
  }
}

TEST_F(ComboTest, EditHookTakesTheComboColoursAndEndsCompletionOnEditCommands) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN, {10, 10, 200, 200}, 100, {L"one"}));
  CExtComboEditCtrlHook* edit = combo.GetEditHook();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetComboBox(), &combo);
  CExtComboBoxBaseProbe::BackgroundColor(combo) = RGB(1, 2, 3);
  CExtComboBoxBaseProbe::TextColor(combo) = RGB(4, 5, 6);
  // The edit has no colours of its own here: it answers with those stored in the combo, so a
  // change there is seen at the next question.
  EXPECT_EQ(edit->AskBackgroundColor(), RGB(1, 2, 3));
  EXPECT_EQ(edit->AskTextColor(), RGB(4, 5, 6));
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {"paste", WM_PASTE, 0},
      {"undo", WM_UNDO, 0},
      {"select-all command", WM_COMMAND, CExtEditBase::ID_EDIT_SELECT_ALL_CMD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The option is set anew for each command, so its absence afterwards is the work of that
    // command and not of the one before.
    combo.ModifyOptions(0, CExtComboBoxBase::kCompleteNext);
    edit->SendMessage(c.message, c.wParam, 0);
    EXPECT_EQ(combo.GetOptions() & CExtComboBoxBase::kCompleteNext, 0);
  }
  // A drop-down list has no edit hook.
  CExtComboBox list;
  ASSERT_TRUE(MakeCombo(list, parent, CBS_DROPDOWNLIST, {10, 40, 200, 200}, 101, {L"one"}));
  EXPECT_EQ(list.GetEditHook(), nullptr);
}

// A list that poisons its memory instead of freeing it when it deletes itself with its window:
// anything that still reads it afterwards reads the poison and faults.
class PoisonedList : public CExtNCSB<CExtComboBoxPopupListBox> {
 public:
  PoisonedList() : CExtNCSB<CExtComboBoxPopupListBox>(false, false) {}
  // The destructor is virtual, so a deletion through a base class also ends here, with the size of
  // the whole object. The memory is never handed back, so no later allocation can overwrite the
  // pattern and hide a late read.
  static void operator delete(void* p, std::size_t size) { std::memset(p, 0xDD, size); }
};

class PoisonedListCombo : public CExtComboBox {
 public:
  // The combo asks this function for its list object, so the poisoned kind takes the place of the
  // usual one without further changes.
  CExtComboBoxPopupListBox* CreatePopupListBoxObject() override { return new PoisonedList; }
};

int g_accessViolations = 0;

// A vectored handler runs before the handlers of the call stack, so it also sees faults that are
// swallowed later. It counts and passes the fault on, leaving the normal handling unchanged.
LONG CALLBACK CountAccessViolations(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++g_accessViolations;
  return EXCEPTION_CONTINUE_SEARCH;
}

// A fault inside a window procedure is swallowed by the system and the program runs on with
// whatever the fault left behind: the count of faults raised is what shows it.
TEST_F(ComboTest, TheListDeletedWithItsWindowIsNotReadAgain) {
  for (DWORD style : {static_cast<DWORD>(CBS_DROPDOWN), static_cast<DWORD>(CBS_DROPDOWNLIST)}) {
    SCOPED_TRACE(style);
    PoisonedListCombo combo;
    ASSERT_TRUE(MakeCombo(combo, parent, style, {10, 10, 200, 200}, 100, {L"one", L"two"}));
    COMBOBOXINFO info{};
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    // Makes sure that the list object exists; without one, destroying the window would prove
    // nothing.
    ASSERT_NE(combo.GetPopupListBox(info.hwndList), nullptr);
    combo.ShowDropDown(TRUE);
    gui::Pump(30);
    combo.ShowDropDown(FALSE);
    g_accessViolations = 0;
    // The handler is in place for the destruction alone, and the counter is reset just before, so
    // faults from elsewhere are not charged to it.
    void* handler = ::AddVectoredExceptionHandler(1, &CountAccessViolations);
    combo.DestroyWindow();
    ::RemoveVectoredExceptionHandler(handler);
    EXPECT_EQ(g_accessViolations, 0);
  }
}

// A print request without a device context has nowhere to draw: nothing reaches the screen
// instead and nothing faults.
TEST_F(ComboTest, PrintWithoutADcDrawsNothing) {
  for (DWORD style : {static_cast<DWORD>(CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_SIMPLE)}) {
    for (UINT message : {static_cast<UINT>(WM_PRINT), static_cast<UINT>(WM_PRINTCLIENT)}) {
      SCOPED_TRACE(testing::Message() << style << " " << message);
      CExtComboBox combo;
      ASSERT_TRUE(MakeCombo(combo, parent, style, {10, 10, 200, 120}, 100, {L"one"}));
      pm->combos.clear();
      g_accessViolations = 0;
      void* handler = ::AddVectoredExceptionHandler(1, &CountAccessViolations);
      // The 0 is the missing device context. The flags ask for the client area and the children,
      // so a simple combo's edit and list are covered too.
      const LRESULT r = combo.SendMessage(message, 0, PRF_CLIENT | PRF_CHILDREN);
      ::RemoveVectoredExceptionHandler(handler);
      EXPECT_EQ(r, 1);
      EXPECT_EQ(g_accessViolations, 0);
      // No frame recorded means that the combo gave up before asking the manager to draw, and did
      // not draw somewhere else.
      EXPECT_TRUE(pm->combos.empty());
      combo.DestroyWindow();
    }
  }
}

TEST_F(ComboTest, EmptyTooltipTextChangesNothing) {
  CExtComboBox combo;
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN, {10, 10, 200, 200}, 100));
  CExtComboBoxBaseProbe::SetTipShape(combo, 0);
  combo.SetTooltipText(L"Pick a game", true);
  EXPECT_STREQ(CExtComboBoxBaseProbe::TooltipText(combo), L"Pick a game");
  EXPECT_TRUE(CExtComboBoxBaseProbe::TooltipActive(combo));
  // Both calls also pass false for the active state, yet neither text nor state may change: with
  // an empty or null text the whole call is ignored.
  combo.SetTooltipText(L"", false);
  combo.SetTooltipText(nullptr, false);
  EXPECT_STREQ(CExtComboBoxBaseProbe::TooltipText(combo), L"Pick a game");
  EXPECT_TRUE(CExtComboBoxBaseProbe::TooltipActive(combo));
  // Switching the tooltip off takes this separate call.
  combo.ActivateTooltip(false);
  EXPECT_FALSE(CExtComboBoxBaseProbe::TooltipActive(combo));
}

}  // namespace
