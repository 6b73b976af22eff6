// The main dialog in the running program: ranges typed into seats, the board and dead cards
// entered and guarded, the seat and board commands, the seat layout and the street columns,
// read back from the controls; captures of both layouts and of a full board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "colour_checks.h"
#include "gui_harness.h"
#include "main_dialog_program.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace {

constexpr UINT kShortHanded = 32799, kDeadCards = 32800, kResults = 32801;
constexpr int kRange = 3040, kCheck = 3100, kCount = 1440, kExplorer = 1450, kRandom = 3010, kSeatClear = 3020;
constexpr int kFlop = 3070, kTurn = 3071, kRiver = 3072, kDead = 1600;
constexpr int kFlopCheck = 3122, kTurnCheck = 1601, kRiverCheck = 1602, kDeadCheck = 1603;
constexpr int kTurnClear = 1054, kFlopClear = 1049, kClearAll = 3073, kEvaluate = 1039, kAllStreets = 1068;
constexpr int kHeaderPreflop = 1070, kHeaderFlop = 1069, kToStreet = 1202;

// The widest card text ("Qd", "Kh", ...) in the dialog's font, Tahoma 8, in pixels.
int WidestCardText() {
  HDC dc = ::GetDC(nullptr);
  LOGFONTW logFont{};
  logFont.lfHeight = -::MulDiv(8, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
  wcscpy(logFont.lfFaceName, L"Tahoma");
  HFONT font = ::CreateFontIndirectW(&logFont);
  HGDIOBJ old = ::SelectObject(dc, font);
  int widest = 0;
  for (wchar_t rank : std::wstring_view(L"23456789TJQKA")) {
    for (wchar_t suit : std::wstring_view(L"cdhs")) {
      const wchar_t card[2] = {rank, suit};
      SIZE size{};
      ::GetTextExtentPoint32W(dc, card, 2, &size);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
  }
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::ReleaseDC(nullptr, dc);
  return widest;
}

class MainDialogTest : public apptest::MainDialogProgramTest {
 protected:
  MainDialogTest() : MainDialogProgramTest(L"ovdlgcwd", L"ovdlgdata") {}

  void Type(int id, const std::wstring& text) {
    ::SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    ::SendMessageW(Item(id), EM_SETSEL, 0, 0);
    gui::TypeText(Item(id), text);
    gui::Pump(200);
  }
  void Click(int id) {
    ::SendMessageW(Item(id), BM_CLICK, 0, 0);
    gui::Pump(200);
  }
  bool Checked(int id) const { return ::SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Visible(int id) const { return ::IsWindowVisible(Item(id)) != 0; }
  bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != 0; }
  int Top(int id) const {
    RECT r;
    ::GetWindowRect(Item(id), &r);
    return r.top;
  }
  // A card's two characters fit the one-card field: the widest card and the caret fit between
  // its margins, and the card it shows has not scrolled its first character out of sight.
  void ExpectCardReadable(int id) {
    RECT client{};
    ::GetClientRect(Item(id), &client);
    const LRESULT margins = ::SendMessageW(Item(id), EM_GETMARGINS, 0, 0);
    const int room = client.right - LOWORD(margins) - HIWORD(margins);
    EXPECT_LE(WidestCardText() + 1, room) << "field " << id << ": " << client.right << " px wide, margins "
                                          << LOWORD(margins) << " and " << HIWORD(margins);
    ExpectStartVisible(id);
  }
  void ExpectStartVisible(int id) {
    const LRESULT first = ::SendMessageW(Item(id), EM_POSFROMCHAR, 0, 0);
    EXPECT_GE(static_cast<short>(LOWORD(first)), 0) << "field " << id << " scrolled its first character out";
  }
  void Capture(const wchar_t* name) {
    gui::Pump(300);
    gui::Image shot = gui::CaptureWindow(frame_);
    gui::SaveCapture(shot, name);
    EXPECT_GT(gui::CountColours(shot, RECT{0, 0, shot.width, shot.height}), 10);
  }
};

TEST_F(MainDialogTest, SeatsTakeRangesCountHandsAndEnableEvaluate) {
  // The program starts short-handed: seats 0 to 3 are hidden, seat 4 is the first.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Visible(kRange + i)) << i;
  EXPECT_TRUE(Visible(kRange + 4));
  EXPECT_FALSE(Enabled(kEvaluate));

  // Rank letters are typed in capitals, suit letters stay.
  Type(kRange + 4, L"ahks");
  EXPECT_EQ(Text(kRange + 4), L"AhKs");
  Type(kRange + 4, L"aa");
  EXPECT_EQ(Text(kRange + 4), L"AA");
  EXPECT_TRUE(Checked(kCheck + 4));
  EXPECT_TRUE(Visible(kCheck + 4));
  EXPECT_FALSE(Text(kCount + 4).empty()) << "hand count of AA";
  EXPECT_TRUE(Enabled(kExplorer + 4));
  EXPECT_FALSE(Enabled(kEvaluate)) << "one seat only";

  // The all-hands word typed by hand stays a word the range language knows.
  Type(kRange + 7, L"random");
  EXPECT_EQ(Text(kRange + 7), L"random");
  EXPECT_FALSE(Text(kCount + 7).empty());
  Click(kSeatClear + 7);

  Click(kRandom + 5);
  EXPECT_EQ(Text(kRange + 5), L"random");
  EXPECT_TRUE(Enabled(kEvaluate));

  // An unticked seat no longer counts.
  Click(kCheck + 5);
  EXPECT_FALSE(Checked(kCheck + 5));
  EXPECT_FALSE(Enabled(kEvaluate));
  EXPECT_FALSE(Enabled(kExplorer + 5));

  // Bad range text: no count, no launcher, no crash.
  Type(kRange + 6, L"xyz((");
  EXPECT_TRUE(Text(kCount + 6).empty());
  EXPECT_FALSE(Enabled(kExplorer + 6));

  // Clearing empties the range, unticks and hides the box.
  Click(kSeatClear + 4);
  EXPECT_EQ(Text(kRange + 4), L"");
  EXPECT_FALSE(Checked(kCheck + 4));
  EXPECT_FALSE(Visible(kCheck + 4));
  EXPECT_TRUE(Text(kCount + 4).empty());
}

// Letters of the range language are typed in capitals up to the first "/"; the letters after it
// (the range's options) and the suit letters stay as typed, however long the text before them.
TEST_F(MainDialogTest, RangeLettersAreCapitalisedUpToTheFirstSlash) {
  const std::wstring longRange = std::wstring(2100, L'x') + L"/";
  const struct {
    std::wstring before;  // already in the field, the caret after it
    const wchar_t* typed;
    std::wstring expected;
  } cases[] = {
      {L"", L"aa/np", L"AA/np"},
      {L"", L"kd", L"Kd"},
      {L"", L"tjqs", L"TJQs"},
      {longRange, L"n", longRange + L"n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed " << c.typed << " after " << c.before.size() << " characters");
    const HWND edit = Item(kRange + 4);
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.before.c_str()));
    gui::Pump(100);
    const WPARAM end = c.before.size();
    ::SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    gui::TypeText(edit, c.typed);
    gui::Pump(200);
    std::wstring text(c.expected.size() + 16, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    EXPECT_EQ(text.substr(c.before.size()), c.expected.substr(c.before.size()));
    EXPECT_EQ(text.size(), c.expected.size());
  }
}

// A changed range gives the focus to its edit, but never to the edit of a seat the six-seat layout
// hides: keys typed next would go into a field nobody sees.
TEST_F(MainDialogTest, ARangeChangeFocusesItsEditOnlyWhereTheSeatShows) {
  const auto focus = [this] { return apptest::FocusedWindow(frame_); };
  // The program starts short-handed: seats 0 to 3 are hidden.
  const struct {
    int seat;
    const wchar_t* text;
    int focused;  // the range edit that has the focus afterwards
  } cases[] = {
      {5, L"AA", kRange + 5},
      {0, L"KK", kRange + 5},
      {6, L"QQ", kRange + 6},
      {3, L"JJ", kRange + 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.seat);
    SetText(kRange + c.seat, c.text);
    gui::Pump(100);
    EXPECT_EQ(focus(), Item(c.focused));
  }
}

// The program always draws its dialogs in the theme's colour; the system face colour differs
// from it here, so a control that loses the theme shows. The range and board fields colour
// themselves instead: white while their text is valid, light red while it is not.
TEST_F(MainDialogTest, TheThemeColoursTheDialogAndFieldsShowWhetherTheirTextIsValid) {
  constexpr COLORREF kThemed = RGB(245, 245, 245), kValid = RGB(255, 255, 255), kInvalid = RGB(224, 120, 120);
  ASSERT_NE(::GetSysColor(COLOR_BTNFACE), kThemed) << "the face colour must differ from the theme's";
  EXPECT_EQ(gui::CheckThemedDialog(dialog_, kThemed), "");
  const struct {
    int id;
    const wchar_t* text;
    COLORREF colour;
  } cases[] = {
      {kRange + 4, L"", kValid},        {kRange + 4, L"AA**, KK**/ds", kValid}, {kRange + 4, L"AA**(", kInvalid},
      {kRange + 5, L"KK**)", kInvalid}, {kRange + 5, L"random", kValid},         {kFlop, L"AhKd", kValid},
      {kFlop, L"AhK", kInvalid},        {kTurn, L"7c", kValid},                  {kTurn, L"7x", kInvalid},
      {kDead, L"2c3d", kValid},         {kDead, L"2c3", kInvalid},
      {kDead, L"2c2c", kValid},  // a dead card named twice is one card left out
  };
  for (const auto& c : cases) {
    SetText(c.id, c.text);
    gui::Pump(200);
    EXPECT_EQ(gui::ColourName(gui::DominantColour(Item(c.id))), gui::ColourName(c.colour))
        << c.id << " \"" << std::string(c.text, c.text + wcslen(c.text)) << "\"";
  }
}

TEST_F(MainDialogTest, BoardAndDeadCardsAreGuardedChainedAndCleared) {
  EXPECT_FALSE(Enabled(kTurn)) << "no flop yet";
  // The third flop card repeats the first: only its rank letter stays.
  Type(kFlop, L"AsKdAs");
  EXPECT_EQ(Text(kFlop), L"AsKdA");
  SetText(kFlop, L"As Kd 7h 2c");  // pasted with blanks: the first three cards stay
  EXPECT_EQ(Text(kFlop), L"AsKd7h");
  EXPECT_TRUE(Checked(kFlopCheck));
  EXPECT_TRUE(Enabled(kTurn));
  // A flop card typed into the turn leaves its rank letter.
  SetText(kTurn, L"Kd");
  EXPECT_EQ(Text(kTurn), L"K");
  // Typed, as a user enters them: the caret after the card must not scroll it out of sight.
  Type(kTurn, L"qc");
  EXPECT_EQ(Text(kTurn), L"Qc");
  Type(kRiver, L"ad");
  EXPECT_EQ(Text(kRiver), L"Ad");
  EXPECT_TRUE(Checked(kRiverCheck));
  ExpectCardReadable(kTurn);
  ExpectCardReadable(kRiver);
  // A seat's exact hand is in use too; a dead-card text pasted with a used card keeps what
  // precedes it, and the guard ends.
  SetText(kRange + 4, L"QhQdJhJd");
  SetText(kDead, L"5c6cQh8c");
  EXPECT_EQ(Text(kDead), L"5c6cQ");
  SetText(kDead, L"5c6c");
  EXPECT_TRUE(Checked(kDeadCheck));
  Capture(L"main_dialog_full_board");

  // Unticking the flop unticks turn and river; ticking the river ticks them again.
  Click(kFlopCheck);
  EXPECT_FALSE(Checked(kTurnCheck));
  EXPECT_FALSE(Checked(kRiverCheck));
  Click(kRiverCheck);
  EXPECT_TRUE(Checked(kFlopCheck));
  EXPECT_TRUE(Checked(kTurnCheck));

  Click(kTurnClear);
  EXPECT_EQ(Text(kTurn), L"");
  EXPECT_EQ(Text(kRiver), L"");
  EXPECT_EQ(Text(kFlop), L"AsKd7h");
  Click(kFlopClear);
  EXPECT_EQ(Text(kFlop), L"");
  EXPECT_FALSE(Enabled(kTurn));

  // A text that is no card shows light red; a complete flop typed moves on to the turn.
  SetText(kFlop, L"Zz");
  gui::Pump(200);
  gui::Image shot = gui::CaptureWindow(frame_);
  RECT frameRect, flopRect;
  ::GetWindowRect(frame_, &frameRect);
  ::GetWindowRect(Item(kFlop), &flopRect);
  EXPECT_EQ(shot.At(flopRect.right - 5 - frameRect.left, (flopRect.top + flopRect.bottom) / 2 - frameRect.top) & 0xFFFFFF,
            0xE07878u);
  ::SendMessageW(Item(kFlop), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  ::SetForegroundWindow(frame_);
  ::PostMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kFlop)), TRUE);
  gui::Pump(200);
  gui::TypeText(Item(kFlop), L"2h3h4h");
  gui::Pump(300);
  EXPECT_EQ(Text(kFlop), L"2h3h4h");
  ExpectStartVisible(kFlop);
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog_, nullptr), &info);
  EXPECT_EQ(info.hwndFocus, Item(kTurn)) << "focus on the turn";

  Click(kClearAll);
  for (int id : {kFlop, kTurn, kRiver, kDead, kRange + 4, kRange + 5}) EXPECT_EQ(Text(id), L"") << id;
}

// Each guard checks the card its field just completed against the cards in use and puts the
// caret where its field asks; a pasted text that is too long is cut first.
TEST_F(MainDialogTest, GuardsCutWhatTheirFieldCompletesAndPlaceTheCaret) {
  const struct {
    int id;
    const wchar_t* pasted;
    const wchar_t* kept;
    int caret;  // -1: left where the new text puts it, at the start
  } cases[] = {
      {kFlop, L"As Kd 7h 2c", L"AsKd7h", 6},
      {kTurn, L"9h8h", L"9h", -1},          // too long: cut, the caret stays
      {kRiver, L"9d8d", L"9d", 2},          // too long: cut, the caret to the end
      {kTurn, L"As", L"A", 1},              // a flop card: its rank letter stays
      {kRiver, L"Kd", L"K", 1},
      {kDead, L"5c 6c", L"5c6c", -1},       // blanks go, the caret stays
      {kDead, L"5c6c8hAs", L"5c6c8hA", 7},  // a flop card
      {kDead, L"5c5c", L"5c5c", -1},        // its own cards are not in use for the field
      {kFlop, L"2c2c", L"2c2", 3},          // the second card repeats the first
      {kFlop, L"2c3c5c", L"2c3c5", 5},      // a dead card
      {kFlop, L"2c3c2c", L"2c3c2", 5},      // the third card repeats the first
      {kFlop, L"5c2c3c", L"5c2c3c", -1},    // only the card just completed is checked
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.id) + " " + std::string(c.pasted, c.pasted + wcslen(c.pasted));
    SetText(c.id, c.pasted);
    EXPECT_EQ(Text(c.id), c.kept) << name;
    DWORD start = 0, end = 0;
    ::SendMessageW(Item(c.id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, static_cast<DWORD>(c.caret < 0 ? 0 : c.caret)) << name;
  }
}

// The dead-card picker leaves the cards of a board street free whose box is off, but the
// dead-card guard takes back any board card, ticked or not: a card picked there would be lost
// with every card after it. The picker refuses it instead.
TEST_F(MainDialogTest, TheDeadCardPickerRefusesTheCardsOfUntickedStreets) {
  SetText(kFlop, L"AsKd7h");
  SetText(kTurn, L"2c");
  Click(kFlopCheck);
  ASSERT_FALSE(Checked(kFlopCheck));
  ASSERT_FALSE(Checked(kTurnCheck));
  SetText(kRange + 4, L"QhQdJhJd");
  ::PostMessageW(Item(1606), BM_CLICK, 0, 0);
  HWND picker = nullptr;
  gui::PumpUntil(
      [&] {
        for (HWND hwnd : apptest::TopLevelWindows(program_.Id()))
          if (::IsWindowVisible(hwnd) && gui::WindowText(hwnd).rfind(L"Card selection", 0) == 0) picker = hwnd;
        return picker != nullptr;
      },
      5000);
  ASSERT_NE(picker, nullptr) << "no card picker";
  const struct {
    const char* name;
    int rank, suit;  // A K ... 2 and d h s c, as the picker numbers its card windows
    bool free;
  } cards[] = {{"As", 0, 2, false}, {"Kd", 1, 0, false}, {"2c", 12, 3, false},
               {"Qh", 2, 1, false}, {"Ah", 0, 1, true},  {"3c", 11, 3, true}};
  for (const auto& c : cards)
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(picker, 2000 + 13 * c.suit + c.rank)) != 0, c.free) << c.name;
  ::PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(apptest::WaitGone(picker, 5000));
  EXPECT_EQ(Text(kDead), L"");
}

TEST_F(MainDialogTest, SeatLauncherOpensThePopupMenuAndClearAllFocusesTheFirstSeat) {
  // The menu takes real keys.
  apptest::ActivateForInput(frame_, dialog_);
  ::PostMessageW(Item(3030 + 5), BM_CLICK, 0, 0);
  HWND menu = apptest::WaitForPopupMenu(program_.Id(), 5000);
  ASSERT_NE(menu, nullptr) << "no popup menu";
  apptest::PressKey(VK_ESCAPE);
  EXPECT_TRUE(apptest::WaitGone(menu, 5000));

  SetText(kRange + 6, L"AA");
  Click(kClearAll);
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog_, nullptr), &info);
  EXPECT_EQ(info.hwndFocus, Item(kRange + 4)) << "the first visible seat";
}

// Enter and Escape typed into a seat's range are no commands of the main window: the dialog
// stays on the screen inside the frame and the range keeps its text.
TEST_F(MainDialogTest, EnterAndEscapeInARangeLeaveTheDialogAndItsText) {
  SetText(kRange + 4, L"AA");
  apptest::ActivateForInput(frame_, dialog_);
  const RECT edit = apptest::WindowRect(Item(kRange + 4));
  gui::LeftClickOnScreen(POINT{(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2}, 80);
  gui::Pump(100);
  for (WORD key : {WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog_, nullptr), &info);
    ASSERT_EQ(info.hwndFocus, Item(kRange + 4)) << "the key goes to the range";
    apptest::PressKey(key);
    gui::Pump(300);
    EXPECT_TRUE(::IsWindow(dialog_));
    EXPECT_TRUE(::IsWindowVisible(dialog_));
    EXPECT_EQ(Text(kRange + 4), L"AA");
  }
}

TEST_F(MainDialogTest, LayoutSwitchesBetweenSixAndTenSeatsAndStreetColumns) {
  Capture(L"main_dialog_six_seats");
  const int seat4Six = Top(kRange + 4), flopSix = Top(kFlop);
  RECT frameSix;
  ::GetWindowRect(frame_, &frameSix);

  ::SendMessageW(frame_, WM_COMMAND, kShortHanded, 0);
  gui::Pump(300);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Visible(kRange + i)) << i;
  const int rows = Top(kRange + 4) - seat4Six;
  EXPECT_GT(rows, 0);
  EXPECT_EQ(Top(kFlop) - flopSix, rows);
  RECT frameTen;
  ::GetWindowRect(frame_, &frameTen);
  EXPECT_EQ((frameTen.bottom - frameTen.top) - (frameSix.bottom - frameSix.top), rows) << "the frame follows";
  Type(kRange + 0, L"kk");
  EXPECT_EQ(Text(kRange + 0), L"KK");
  Capture(L"main_dialog_ten_seats");

  ::SendMessageW(frame_, WM_COMMAND, kShortHanded, 0);
  gui::Pump(300);
  EXPECT_EQ(Top(kRange + 4), seat4Six);
  EXPECT_EQ(Top(kFlop), flopSix);
  EXPECT_FALSE(Visible(kRange + 0));
  EXPECT_FALSE(Visible(kCheck + 0)) << "a hidden seat's box stays hidden";

  // One equity column, or one per street.
  EXPECT_EQ(Text(kHeaderPreflop), L"Equity");
  EXPECT_FALSE(Visible(kHeaderFlop));
  EXPECT_EQ(Text(kToStreet), L"evaluate \"to street\"") << "the hidden to-street box";
  EXPECT_FALSE(Visible(kToStreet));
  Click(kAllStreets);
  EXPECT_EQ(Text(kHeaderPreflop), L"Preflop");
  EXPECT_TRUE(Visible(kHeaderFlop));
  Click(kAllStreets);
  EXPECT_EQ(Text(kHeaderPreflop), L"Equity");

  // Without dead cards their row hides, but the box stays while the display holds cards.
  SetText(kDead, L"2c");
  ::SendMessageW(frame_, WM_COMMAND, kDeadCards, 0);
  gui::Pump(200);
  EXPECT_FALSE(Visible(kDead));
  EXPECT_FALSE(Visible(1605));
  EXPECT_TRUE(Visible(kDeadCheck));
  // A complete street sends the focus on to the next field, but not into the hidden dead cards.
  ::SetForegroundWindow(frame_);
  SetText(kFlop, L"2h3h4h");
  SetText(kTurn, L"5h");
  SetText(kRiver, L"6h");
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog_, nullptr), &info);
  EXPECT_EQ(info.hwndFocus, Item(kRiver)) << "the focus moved on to the river and stayed there";
  Click(kFlopClear);
  ::SendMessageW(frame_, WM_COMMAND, kDeadCards, 0);
  gui::Pump(200);
  EXPECT_TRUE(Visible(kDead));

  // The result area: the frame grows down to the copy buttons.
  RECT before, after, copy;
  ::GetWindowRect(frame_, &before);
  ::SendMessageW(frame_, WM_COMMAND, kResults, 0);
  gui::Pump(300);
  ::GetWindowRect(frame_, &after);
  ::GetWindowRect(Item(3074), &copy);
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
  EXPECT_GE(after.bottom, copy.bottom);
  Capture(L"main_dialog_results_area");
}

}  // namespace

namespace {

// The program with a history in seat 4's combo.
class SeatHistoryTest : public apptest::MainDialogProgramTest {
 protected:
  SeatHistoryTest() : MainDialogProgramTest(L"ovhistcwd", L"ovhistdata") {}
  void PrepareFolder() override {
    const std::wstring folder = appData_ / L"OmahaVantorn";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring ini = folder + L"\\OmahaVantorn.ini";
    for (int k = 0; k < 3; ++k) {
      const std::wstring key = L"Combo4Text" + std::to_wstring(k);
      ::WritePrivateProfileStringW(L"RecentInput", key.c_str(), kEntries[k], ini.c_str());
    }
  }
  static constexpr const wchar_t* kEntries[3] = {L"AK+**/ds", L"15%:3/np", L"KK**"};
};

// The seat's history list drops down drawn as a list: the window background with dark text on
// it, not a black box with only the hovered entry readable.
TEST_F(SeatHistoryTest, TheDroppedHistoryListDrawsAsAList) {
  constexpr int kHistory = 1570;
  HWND combo = Item(kHistory + 4);
  ASSERT_TRUE(::IsWindowEnabled(combo)) << "the history has entries";
  ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = gui::WaitForWindow(L"ComboLBox", nullptr, program_.Id(), 5000);
  ASSERT_NE(list, nullptr) << "the list did not drop down";
  gui::Pump(700);
  RECT area;
  ::GetWindowRect(list, &area);
  const gui::Image shot = gui::CaptureScreenRect(area);
  gui::SaveCapture(shot, L"main_dialog_history_list");
  ASSERT_FALSE(shot.Empty());
  int black = 0, light = 0;
  for (std::uint32_t p : shot.pixels) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r + g + b < 60) ++black;
    if (r > 200 && g > 200 && b > 200) ++light;
  }
  const int total = static_cast<int>(shot.pixels.size());
  EXPECT_GT(light, total / 2) << "the list's background";
  EXPECT_LT(black, total / 5) << "dark pixels are text and frame only";
  // Every entry has text drawn on its row.
  const LRESULT itemHeight = ::SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  for (int k = 0; k < 3 && itemHeight > 0; ++k) {
    const LONG top = 1 + k * static_cast<LONG>(itemHeight);
    EXPECT_GE(gui::CountColours(shot, RECT{0, top, shot.width, top + static_cast<LONG>(itemHeight)}), 2)
        << "entry " << k;
  }
  ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  gui::Pump(200);
}

// Dropped by a click on its arrow, the history list keeps the keyboard focus in the combo and
// closes on Escape, each time, and the seat's range text stays as it was.
TEST_F(SeatHistoryTest, EscapeClosesTheDroppedHistoryList) {
  constexpr int kHistory = 1570;
  HWND combo = Item(kHistory + 4);
  apptest::ActivateForInput(frame_, dialog_);
  const RECT arrow = apptest::WindowRect(combo);
  const POINT at{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
  const std::wstring range = Text(kRange + 4);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    gui::Pump(200);
    gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, at);
    gui::Pump(200);
    gui::SendScreenMouse(MOUSEEVENTF_LEFTUP, at);
    ASSERT_TRUE(gui::PumpUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000))
        << "the list did not drop down";
    gui::Pump(200);
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog_, nullptr), &info);
    EXPECT_TRUE(info.hwndFocus == combo || ::GetParent(info.hwndFocus) == combo) << "the focus left the combo";
    apptest::PressKey(VK_ESCAPE);
    EXPECT_TRUE(gui::PumpUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 2000))
        << "Escape left the list open";
    if (HasFailure()) {
      ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
      return;
    }
    EXPECT_EQ(Text(kRange + 4), range) << "Escape chose no entry";
  }
}

}  // namespace
