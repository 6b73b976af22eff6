// Evaluate in the running program: seats typed into the main dialog, the run with its progress
// dialog, the copied plain text parsed back and compared with the engine called here directly
// and, on a flop, a turn and every street's column, with an exact enumeration of the cards to
// come; impossible input, Stop, the settings of the next run, the threads a run deals on, and
// closing the program while a run is on. Captures of the results land in bin/captures.
#include "local_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <tlhelp32.h>

#include "core/equity.h"
#include "core/range_rows.h"
#include "gui_harness.h"
#include "menu.h"
#include "pokereval/pokereval.h"
#include "program_runner.h"
#include "settings_dialogs.h"
#include "temp_folder.h"

namespace {

constexpr UINT kSettingsCommand = ID_SETTINGS;
constexpr int kSettingsSeconds = IDC_SETTINGS_SECONDS, kSettingsHi = IDC_SETTINGS_OMAHA_HI,
              kSettingsHiLo = IDC_SETTINGS_OMAHA_HILO;
constexpr int kRange = 3040, kRandom = 3010, kEvaluate = 1039, kCopyText = 3074, kCopyBBCode = 3075;
constexpr int kPreflopField = 1130, kCount = 1440;
constexpr int kFlopField = 1090, kTurnField = 1110, kRiverField = 1210, kAllStreets = 1068;
constexpr int kFlop = 3070, kTurnEdit = 3071, kRiverEdit = 3072, kDead = 1600, kClearAll = 3073;
constexpr int kProgressAnimation = 1100;  // the progress dialog's animation
// Accepted deals a run makes at the least: its first progress call comes after 256 attempts,
// the next after 32,768 more, and the time limit is only read at those calls.
constexpr double kLeastDeals = 30000;

CardMask Hand(const char* text) {
  CardMask mask = 0;
  for (int i = 0; text[i] && text[i + 1]; i += 2) {
    int index = 0;
    pokereval::cardFromString(text + i, &index);
    mask |= pokereval::cardMask(index);
  }
  return mask;
}

// Seat k of one row, from its cards; or every four-card hand.
void FillRow(int row, CardMask hand, int* count) {
  g_playerRangeMasks[row][0] = hand;
  *count = 1;
}
void FillAllHands(int row, int* count) {
  int n = 0;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          g_playerRangeMasks[row][n++] = pokereval::cardMask(a) | pokereval::cardMask(b) | pokereval::cardMask(c) |
                                         pokereval::cardMask(d);
  *count = n;
}

// The engine called here: stops after `calls` progress calls.
int StopAfter(void* user, int isStart, double*, int, double*, int, double*, int, double*, int) {
  int* left = static_cast<int*>(user);
  if (isStart) return 1;
  return --*left > 0 ? 1 : 0;
}

// Exact pot shares (percent) of fixed hands over every completion of the board to five cards,
// in Omaha Hi or Hi/Lo.
std::vector<double> ExactShares(const std::vector<CardMask>& hands, CardMask board, bool hiLo) {
  CardMask used = board;
  for (CardMask h : hands) used |= h;
  std::vector<double> share(hands.size(), 0.0);
  int boards = 0;
  auto showdown = [&](CardMask full) {
    std::vector<pokereval::HandVal> hi(hands.size());
    std::vector<pokereval::LowHandVal> lo(hands.size(), pokereval::kNoLow);
    for (size_t k = 0; k < hands.size(); ++k) pokereval::evalOmaha(hands[k], full, &hi[k], hiLo ? &lo[k] : nullptr);
    pokereval::HandVal bestHi = 0;
    pokereval::LowHandVal bestLo = pokereval::kNoLow;
    for (size_t k = 0; k < hands.size(); ++k) {
      bestHi = std::max(bestHi, hi[k]);
      if (lo[k] != pokereval::kNoLow) bestLo = std::min(bestLo, lo[k]);
    }
    int nHi = 0, nLo = 0;
    for (size_t k = 0; k < hands.size(); ++k) {
      nHi += hi[k] == bestHi;
      nLo += bestLo != pokereval::kNoLow && lo[k] == bestLo;
    }
    const double half = nLo ? 0.5 : 1.0;
    for (size_t k = 0; k < hands.size(); ++k) {
      if (hi[k] == bestHi) share[k] += half / nHi;
      if (nLo && lo[k] == bestLo) share[k] += 0.5 / nLo;
    }
    ++boards;
  };
  auto complete = [&](auto&& self, CardMask partial, int from) -> void {
    if (pokereval::numCards(partial) == 5) {
      showdown(partial);
      return;
    }
    for (int c = from; c < 52; ++c)
      if (!(pokereval::cardMask(c) & used)) self(self, partial | pokereval::cardMask(c), c + 1);
  };
  complete(complete, board, 0);
  for (double& s : share) s = 100.0 * s / boards;
  return share;
}

// How far a copied equity may lie from the exact one after `deals` deals: five standard errors
// (a share of the pot per deal lies between 0 and 1, so its variance is at most p (1 - p)), and
// the rounding of the copied text to two decimals.
double Tolerance(double exactPercent, double deals) {
  const double p = exactPercent / 100.0;
  return 100.0 * 5.0 * std::sqrt(std::max(p * (1 - p), 0.0) / deals) + 0.006;
}

// Seat lines of the copied plain text: "MP2:\t67.89%\t..." gives the first value, the equity.
std::vector<double> EquitiesOfText(const std::wstring& text) {
  std::vector<double> equities;
  std::wistringstream lines(text);
  std::wstring line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(L":\t");
    if (colon == std::wstring::npos || line.find(L'{') == std::wstring::npos) continue;
    equities.push_back(std::wcstod(line.c_str() + colon + 2, nullptr));
  }
  return equities;
}

// Street rows of the copied plain text in the all-streets layout: "\tFlop\t12.34%..." (or
// "MP2:\tPreflop\t12.34%...") gives its first value, the equity, one per seat.
std::vector<double> StreetEquitiesOfText(const std::wstring& text, const wchar_t* label) {
  std::vector<double> equities;
  std::wistringstream lines(text);
  std::wstring line;
  const std::wstring head = std::wstring(L"\t") + label + L"\t";
  while (std::getline(lines, line)) {
    const size_t at = line.find(head);
    if (at != std::wstring::npos) equities.push_back(std::wcstod(line.c_str() + at + head.size(), nullptr));
  }
  return equities;
}

std::wstring ClipboardText() {
  std::wstring text;
  for (int i = 0; i < 50 && !::OpenClipboard(nullptr); ++i) gui::Pump(100);
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

class EvaluateProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(apptest::CopyTables(folder_.Path()));
    ::CreateDirectoryW((appData_ / L"OmahaVantorn").c_str(), nullptr);
    const std::wstring url = L"http://127.0.0.1:" + std::to_wstring(apptest::UnusedPort()) + L"/version.ini";
    ::WritePrivateProfileStringW(L"Global", L"UpdateURL", url.c_str(), Ini().c_str());
    ::WritePrivateProfileStringW(L"Global", L"EvaluationTime", startTime_, Ini().c_str());
    ASSERT_TRUE(program_.Start(folder_.Path(), appData_.Path()));
    frame_ = apptest::WaitForFrame(program_.Id(), 60000);
    ASSERT_NE(frame_, nullptr);
    dialog_ = apptest::WaitForMainDialog(frame_, 20000);
    ASSERT_NE(dialog_, nullptr);
    gui::Pump(300);
  }
  void TearDown() override {
    if (program_.Id() && frame_ && ::IsWindow(frame_)) ::PostMessageW(frame_, WM_CLOSE, 0, 0);
    DWORD code = 0;
    if (!program_.WaitExit(30000, &code)) program_.Kill();
  }

  std::wstring Ini() const { return appData_ / L"OmahaVantorn\\OmahaVantorn.ini"; }
  HWND Item(int id) const { return ::GetDlgItem(dialog_, id); }
  std::wstring Text(int id) const {
    wchar_t buffer[512] = {};
    ::SendMessageW(Item(id), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  void SetText(int id, const wchar_t* text) {
    ::SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    gui::Pump(100);
  }

  // Starts a run; returns the progress dialog once it shows.
  HWND StartRun() {
    EXPECT_TRUE(::IsWindowEnabled(Item(kEvaluate)));
    ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
    HWND progress = nullptr;
    const DWORD start = ::GetTickCount();
    while (!progress && ::GetTickCount() - start < 30000) {
      progress = apptest::FindProgressDialog(program_.Id());
      if (!progress) gui::Pump(20);
    }
    return progress;
  }
  // Waits for the run's end; false on time-out.
  bool WaitRunEnd(HWND progress, DWORD timeoutMs = 120000) {
    const bool gone = apptest::WaitGone(progress, timeoutMs);
    gui::Pump(300);
    return gone;
  }
  // Evaluate, wait, copy the plain text; the time from the click to the end in *elapsedMs.
  std::wstring EvaluateAndCopy(DWORD* elapsedMs = nullptr) {
    const DWORD start = ::GetTickCount();
    HWND progress = StartRun();
    EXPECT_NE(progress, nullptr) << "no progress dialog";
    if (!progress) return {};
    EXPECT_TRUE(WaitRunEnd(progress)) << "the run did not end";
    if (elapsedMs) *elapsedMs = ::GetTickCount() - start;
    return CopyText();
  }
  // A run with no time left ends at its first progress call, often before a poll can see its
  // progress dialog: it has ended once the copied text is a new one, with no progress dialog and
  // the frame enabled.
  std::wstring EvaluateShortRunAndCopy(const std::wstring& before) {
    ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
    const DWORD start = ::GetTickCount();
    std::wstring text;
    bool ended = false;
    while (!ended && ::GetTickCount() - start < 120000) {
      gui::Pump(50);
      if (!::IsWindowEnabled(frame_) || apptest::FindProgressDialog(program_.Id())) continue;
      text = CopyText();
      ended = !text.empty() && text != before;
    }
    EXPECT_TRUE(ended) << "the run did not end";
    gui::Pump(300);
    return text;
  }
  std::wstring CopyText() {
    if (::OpenClipboard(nullptr)) {
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    ::SendMessageW(Item(kCopyText), BM_CLICK, 0, 0);
    gui::Pump(200);
    return ClipboardText();
  }
  // The values the seats' fields in one column show at the end of a run ("45.23%" gives 45.23).
  std::vector<double> FieldEquities(int column, std::initializer_list<int> seats) const {
    std::vector<double> values;
    for (int seat : seats) values.push_back(std::wcstod(Text(column + seat).c_str(), nullptr));
    return values;
  }
  // The run's figures as the seats' fields show them: those of the last progress call, a few
  // thousand deals before the end of a run of seconds, so within a hair of the copied text's.
  void ExpectFieldsShowTheCopy(const std::wstring& text, std::initializer_list<int> seats, bool allStreets) {
    auto expectNear = [](const std::vector<double>& fields, const std::vector<double>& page, const char* what) {
      ASSERT_EQ(fields.size(), page.size()) << what;
      for (size_t k = 0; k < fields.size(); ++k) EXPECT_NEAR(fields[k], page[k], 0.5) << what << " seat " << k;
    };
    if (!allStreets) {
      expectNear(FieldEquities(kPreflopField, seats), EquitiesOfText(text), "the board as entered");
      return;
    }
    const std::pair<int, const wchar_t*> streets[] = {
        {kPreflopField, L"Preflop"}, {kFlopField, L"Flop"}, {kTurnField, L"Turn"}, {kRiverField, L"River"}};
    for (const auto& [column, label] : streets)
      expectNear(FieldEquities(column, seats), StreetEquitiesOfText(text, label),
                 std::string(label, label + wcslen(label)).c_str());
  }
  void Capture(const wchar_t* name) {
    gui::Pump(300);
    const gui::Image shot = gui::CaptureWindow(frame_);
    gui::SaveCapture(shot, name);
    EXPECT_GT(gui::CountColours(shot, RECT{0, 0, shot.width, shot.height}), 10);
  }
  void ShowResults() {
    // The result area is shown by the frame's results toggle when it is hidden.
    RECT frame, copy;
    ::GetWindowRect(frame_, &frame);
    ::GetWindowRect(Item(kCopyText), &copy);
    if (copy.bottom > frame.bottom) ::SendMessageW(frame_, WM_COMMAND, ID_RESULTS, 0);
    gui::Pump(300);
  }
  void ChangeSettings(const wchar_t* seconds, bool hiLo) {
    ::PostMessageW(frame_, WM_COMMAND, kSettingsCommand, 0);
    HWND box = gui::WaitForWindow(nullptr, L"Settings", program_.Id(), 10000);
    ASSERT_NE(box, nullptr);
    ::SetDlgItemTextW(box, kSettingsSeconds, seconds);
    ::SendMessageW(::GetDlgItem(box, hiLo ? kSettingsHiLo : kSettingsHi), BM_CLICK, 0, 0);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(apptest::WaitGone(box, 5000));
    gui::Pump(200);
  }

  const wchar_t* startTime_ = L"2000";  // the evaluation time the settings file holds at start, ms
  apptest::TempFolder folder_{L"ovevalcwd"};
  apptest::TempFolder appData_{L"ovevaldata"};
  apptest::Program program_;
  HWND frame_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(EvaluateProgramTest, FixedHandAgainstRandomAgreesWithTheEngineAndImpossibleInputIsRefused) {
  // A seat the short-handed layout hides takes no part, whatever its text and box.
  ::SendMessageW(frame_, WM_COMMAND, ID_SHORT_HANDED, 0);
  gui::Pump(300);
  SetText(kRange + 0, L"QQ");
  SetText(kRange + 4, L"AsAhKsKh");
  EXPECT_TRUE(::IsWindowEnabled(Item(kEvaluate))) << "two seats in the ten-seat layout";
  ::SendMessageW(frame_, WM_COMMAND, ID_SHORT_HANDED, 0);
  gui::Pump(300);
  EXPECT_FALSE(::IsWindowEnabled(Item(kEvaluate))) << "the hidden seat does not count";

  SetText(kRange + 4, L"AsAhKsKh");
  ::SendMessageW(Item(kRandom + 5), BM_CLICK, 0, 0);
  gui::Pump(200);
  ASSERT_EQ(Text(kRange + 5), L"random");
  ShowResults();

  const std::wstring text = EvaluateAndCopy();
  const std::vector<double> equities = EquitiesOfText(text);
  ASSERT_EQ(equities.size(), 2u) << std::string(text.begin(), text.end());
  EXPECT_NEAR(equities[0] + equities[1], 100.0, 0.02) << "the copied equities add to 100 %";
  EXPECT_EQ(text.rfind(L"https://", 0), 0u) << "the plain text starts with the address line";
  EXPECT_NE(text.find(L"MP2:\t"), std::wstring::npos);
  EXPECT_NE(text.find(L"{ AsAhKsKh }"), std::wstring::npos);
  ExpectFieldsShowTheCopy(text, {4, 5}, false);
  Capture(L"evaluate_hi_fixed_vs_random");

  // The engine here, far longer: its error is small beside the program's.
  int count[kMaxSeats] = {};
  FillRow(0, Hand("AsAhKsKh"), &count[0]);
  FillAllHands(1, &count[1]);
  double results[kEquityHiArrays][kMaxSeats] = {};
  int calls = 60;
  ASSERT_EQ(CalculateEquityHi(count, 2, L"", results, 0, 0, &StopAfter, &calls), 0);
  const double reference = results[kPreflopWin][0] + results[kPreflopTie][0];
  const double p = reference / 100.0;
  const double tolerance = 100.0 * 5.0 * std::sqrt(p * (1 - p) / kLeastDeals);
  EXPECT_NEAR(equities[0], reference, tolerance);

  // Every street: interim and final values in all four columns, four rows per seat.
  ::SendMessageW(Item(kAllStreets), BM_CLICK, 0, 0);
  gui::Pump(300);
  const std::wstring streets = EvaluateAndCopy();
  for (int column : {kPreflopField, kFlopField, kTurnField, kRiverField})
    EXPECT_NE(Text(column + 4), L"") << "column " << column;
  EXPECT_NE(streets.find(L"MP2:\tPreflop\t"), std::wstring::npos);
  EXPECT_NE(streets.find(L"\tRiver\t"), std::wstring::npos);
  EXPECT_EQ(EquitiesOfText(streets).size(), 2u);
  ExpectFieldsShowTheCopy(streets, {4, 5}, true);
  Capture(L"evaluate_hi_all_streets");
  ::SendMessageW(Item(kAllStreets), BM_CLICK, 0, 0);
  gui::Pump(300);
  const std::wstring text2 = EvaluateAndCopy();

  // Two seats with the same single hand (no deal is possible), or a range that holds no hand:
  // message 307; the page and texts stay as they were, the seats' fields stay cleared.
  ASSERT_FALSE(text2.empty());
  for (const wchar_t* impossible : {L"AsAhKsKh", L"xyz(("}) {
    SetText(kRange + 5, impossible);
    ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
    HWND box = apptest::WaitForMessageBox(program_.Id(), 60000);
    ASSERT_NE(box, nullptr) << "no message";
    const apptest::MessageBoxTexts message = apptest::ReadMessageBox(box);
    EXPECT_EQ(message.message, L"No results found. Simulation is either impossible or cannot be completed.");
    EXPECT_TRUE(message.htmlBox) << "the program's HTML message box";
    gui::SaveCapture(gui::CaptureWindow(box), L"evaluate_message_307");
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(apptest::WaitGone(box, 5000));
    gui::Pump(300);
    EXPECT_TRUE(::IsWindowEnabled(Item(kCopyText))) << impossible;
    EXPECT_TRUE(::IsWindowEnabled(Item(kCopyBBCode))) << impossible;
    EXPECT_EQ(CopyText(), text2) << "the previous text";
    EXPECT_EQ(Text(kPreflopField + 4), L"");
  }
  Capture(L"evaluate_no_result");
  EXPECT_TRUE(::IsWindowEnabled(frame_)) << "the frame is enabled again";

  // Clear all empties the texts, and the copy buttons go with them: nothing is left to copy.
  ::SendMessageW(Item(kClearAll), BM_CLICK, 0, 0);
  gui::Pump(300);
  EXPECT_FALSE(::IsWindowEnabled(Item(kCopyText)));
  EXPECT_FALSE(::IsWindowEnabled(Item(kCopyBBCode)));
}

// A turn entered with the river left empty is part of every deal: fixed hands on a flop and a
// turn against the exact equities over every river. The turn, a third heart, gives seat 4 the
// nut flush against a set (75 %); left out, the flop alone would give about 35 %, and the flop
// with a card of another street 17.5 %. With the river entered as well, in the all-streets
// layout each column is its own street: the flop's over every turn and river, the turn's over
// every river (75 %), the river's the showdown (100 %).
TEST_F(EvaluateProgramTest, TheTurnCountsWithTheRiverEmptyAndInItsOwnColumn) {
  const std::vector<CardMask> hands = {Hand("AhKhQdJc"), Hand("TsTd4c5d")};
  const CardMask flop = Hand("2h7hTc"), turn = Hand("9h"), river = Hand("3s");
  SetText(kRange + 4, L"AhKhQdJc");
  SetText(kRange + 5, L"TsTd4c5d");
  SetText(kFlop, L"2h7hTc");
  SetText(kTurnEdit, L"9h");
  ASSERT_EQ(Text(kRiverEdit), L"");
  ShowResults();

  const std::wstring text = EvaluateAndCopy();
  EXPECT_NE(text.find(L"Board: 2h7hTc9h\r\n"), std::wstring::npos) << std::string(text.begin(), text.end());
  const std::vector<double> equities = EquitiesOfText(text);
  ASSERT_EQ(equities.size(), 2u) << std::string(text.begin(), text.end());
  const std::vector<double> onTheTurn = ExactShares(hands, flop | turn, false);
  ASSERT_DOUBLE_EQ(onTheTurn[0], 75.0);
  for (int k = 0; k < 2; ++k)
    EXPECT_NEAR(equities[k], onTheTurn[k], Tolerance(onTheTurn[k], kLeastDeals)) << "seat " << 4 + k;

  SetText(kRiverEdit, L"3s");
  ::SendMessageW(Item(kAllStreets), BM_CLICK, 0, 0);
  gui::Pump(300);
  const std::wstring streets = EvaluateAndCopy();
  // Every street's deals at the least: the first progress call comes after 256 iterations, the
  // next after 8,192 more, and the time limit is only read at those calls.
  const double leastIterations = 256 + 8192;
  const struct {
    const wchar_t* label;
    CardMask board;
  } columns[] = {{L"Flop", flop}, {L"Turn", flop | turn}, {L"River", flop | turn | river}};
  for (const auto& column : columns) {
    const std::string name(column.label, column.label + wcslen(column.label));
    const std::vector<double> exact = ExactShares(hands, column.board, false);
    const std::vector<double> shown = StreetEquitiesOfText(streets, column.label);
    ASSERT_EQ(shown.size(), 2u) << name << ": " << std::string(streets.begin(), streets.end());
    for (int k = 0; k < 2; ++k)
      EXPECT_NEAR(shown[k], exact[k], Tolerance(exact[k], leastIterations)) << name << " seat " << 4 + k;
  }
  EXPECT_DOUBLE_EQ(ExactShares(hands, flop | turn | river, false)[0], 100.0) << "the river column differs";
  Capture(L"evaluate_turn_and_river_columns");
}

// The background of a range or board field: light red while its text is refused, else white.
bool ShowsInvalid(HWND edit) {
  RECT r;
  ::GetClientRect(edit, &r);
  const gui::Image shot = gui::CaptureWindow(edit);
  if (shot.Empty()) return false;
  // Right of the text, which starts at the left edge.
  const std::uint32_t p = shot.At(std::max(0, shot.width - 6), shot.height / 2);
  const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
  return red > 200 && green < 160 && blue < 160;
}

// A board the typing guard cut (the "s" of As is in a seat's hand) is no card list: Evaluate
// refuses it naming the field and changes nothing, where it used to run preflop. A seat's hand
// is judged by its own text, also when it holds a board card.
TEST_F(EvaluateProgramTest, ABoardThatIsNoCardListIsRefusedNamingTheField) {
  SetText(kRange + 4, L"AsAhKsKh");
  SetText(kRange + 5, L"random");
  ShowResults();
  const std::wstring before = EvaluateAndCopy();
  ASSERT_EQ(EquitiesOfText(before).size(), 2u);
  const std::wstring field = Text(kPreflopField + 4);
  ASSERT_NE(field, L"");

  ::SetFocus(Item(kFlop));
  gui::TypeText(Item(kFlop), L"As2c3d");
  gui::Pump(200);
  ASSERT_EQ(Text(kFlop), L"A2c3d") << "the guard takes back the s of the ace in use";
  EXPECT_TRUE(ShowsInvalid(Item(kFlop)));
  ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
  HWND box = apptest::WaitForMessageBox(program_.Id(), 30000);
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(apptest::FindProgressDialog(program_.Id()), nullptr) << "no run started";
  const apptest::MessageBoxTexts message = apptest::ReadMessageBox(box);
  EXPECT_NE(message.message.find(L"Flop"), std::wstring::npos) << std::string(message.message.begin(), message.message.end());
  EXPECT_NE(message.message.find(L"\"A2c3d\""), std::wstring::npos);
  gui::SaveCapture(gui::CaptureWindow(box), L"evaluate_board_refused");
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(apptest::WaitGone(box, 5000));
  gui::Pump(300);
  EXPECT_EQ(Text(kPreflopField + 4), field) << "nothing else changes";
  EXPECT_EQ(CopyText(), before);
  EXPECT_EQ(Text(kFlop), L"A2c3d");

  SetText(kFlop, L"");
  SetText(kRange + 4, L"");
  SetText(kFlop, L"AsKd7c");
  SetText(kRange + 4, L"AsAhKsKh");
  EXPECT_FALSE(ShowsInvalid(Item(kRange + 4))) << "a hand text, whatever the board holds";
  Capture(L"evaluate_seat_holds_a_board_card");
}

// The engine leaves the dead cards out of every deal: a card named twice among them is one card
// left out, unlike a board card named twice. The field shows it as valid, and Evaluate runs and
// lists the dead cards as they were typed.
TEST_F(EvaluateProgramTest, ADeadCardNamedTwiceIsEvaluated) {
  SetText(kRange + 4, L"AsAhKsKh");
  SetText(kRange + 5, L"random");
  ShowResults();
  SetText(kDead, L"2c2c");
  ASSERT_EQ(Text(kDead), L"2c2c");
  EXPECT_FALSE(ShowsInvalid(Item(kDead)));

  ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
  HWND progress = nullptr, box = nullptr;
  const DWORD start = ::GetTickCount();
  while (!progress && !box && ::GetTickCount() - start < 30000) {
    progress = apptest::FindProgressDialog(program_.Id());
    if (!progress) box = apptest::WaitForMessageBox(program_.Id(), 50);
  }
  if (box) {
    const std::wstring message = apptest::ReadMessageBox(box).message;
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    FAIL() << "refused: " << std::string(message.begin(), message.end());
  }
  ASSERT_NE(progress, nullptr) << "no run started";
  ASSERT_TRUE(WaitRunEnd(progress));
  const std::wstring text = CopyText();
  EXPECT_EQ(EquitiesOfText(text).size(), 2u) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(L"2c2c"), std::wstring::npos) << std::string(text.begin(), text.end());
}

// A settings file that holds no evaluation time left (the dialog takes no such time, but a file
// can hold one): every run ends at its first progress call, whatever the clock says.
class EvaluateNoTimeLeftTest : public EvaluateProgramTest {
 protected:
  EvaluateNoTimeLeftTest() { startTime_ = L"-1"; }
};

// A run that the time limit ends at its first progress calls has a result on the page, but the
// seats' fields keep what the last progress call wrote: nothing, as the run cleared them.
TEST_F(EvaluateNoTimeLeftTest, TheTimeLimitLeavesTheSeatFieldsAsTheLastProgressCallWroteThem) {
  SetText(kRange + 4, L"AK+**/ds");
  SetText(kRange + 5, L"15%:3/np");
  SetText(kRange + 6, L"KK**");
  SetText(kRange + 7, L"7h6h9s8s");
  ShowResults();
  std::wstring before;
  for (bool allStreets : {false, true}) {
    if (allStreets) {
      ::SendMessageW(Item(kAllStreets), BM_CLICK, 0, 0);
      gui::Pump(300);
    }
    for (int seat : {4, 5, 6, 7}) ::SendMessageW(Item(kPreflopField + seat), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"?"));
    const std::wstring text = EvaluateShortRunAndCopy(before);
    ASSERT_EQ(EquitiesOfText(text).size(), 4u) << std::string(text.begin(), text.end());
    for (int seat : {4, 5, 6, 7})
      for (int column : {kPreflopField, kFlopField, kTurnField, kRiverField})
        EXPECT_EQ(Text(column + seat), L"") << "seat " << seat << " column " << column;
    before = text;
  }
  Capture(L"evaluate_time_limit_fields");
}

TEST_F(EvaluateProgramTest, NextRunUsesTheSettingsStopEndsEarlyAndClosingEndsTheRun) {
  // Hi/Lo and 4 seconds from the settings dialog: the next run is Hi/Lo and lasts at least the
  // new time (the start-up time was 2 seconds).
  ChangeSettings(L"4", true);
  SetText(kRange + 4, L"Ah2h3dKs");
  SetText(kRange + 5, L"AdKd4c5c");
  SetText(kRange + 6, L"QsQcJsTh");
  SetText(kFlop, L"6h7c8s");
  ShowResults();
  DWORD elapsed = 0;
  const std::wstring text = EvaluateAndCopy(&elapsed);
  EXPECT_GE(elapsed, 4000u) << "the run lasted the new evaluation time";
  EXPECT_NE(text.find(L"Scoops"), std::wstring::npos) << "a Hi/Lo result";
  EXPECT_NE(text.find(L"Board: 6h7c8s"), std::wstring::npos);
  const std::vector<double> equities = EquitiesOfText(text);
  ASSERT_EQ(equities.size(), 3u) << std::string(text.begin(), text.end());
  EXPECT_NEAR(equities[0] + equities[1] + equities[2], 100.0, 0.03);
  ExpectFieldsShowTheCopy(text, {4, 5, 6}, false);
  Capture(L"evaluate_hilo_three_way_flop");

  const std::vector<CardMask> hands = {Hand("Ah2h3dKs"), Hand("AdKd4c5c"), Hand("QsQcJsTh")};
  const std::vector<double> exact = ExactShares(hands, Hand("6h7c8s"), true);
  int count[kMaxSeats] = {};
  for (int k = 0; k < 3; ++k) FillRow(k, hands[k], &count[k]);
  double results[kEquityHiLoArrays][kMaxSeats] = {};
  int calls = 60;
  ASSERT_EQ(CalculateEquityHiLo(count, 3, L"6h7c8s", results, 0, 0, &StopAfter, &calls), 0);
  for (int k = 0; k < 3; ++k) {
    const double p = exact[k] / 100.0;
    const double tolerance = 100.0 * 5.0 * std::sqrt(std::max(p * (1 - p), 0.01) / kLeastDeals);
    EXPECT_NEAR(equities[k], exact[k], tolerance) << "seat " << k << " against the enumeration";
    EXPECT_NEAR(results[HiLoArray(0, kHiLoEquity)][k], exact[k], 0.5) << "the engine here, seat " << k;
  }

  // Stop: a run of 1,000 seconds ends at the button with a result.
  ChangeSettings(L"1000", true);
  HWND progress = StartRun();
  ASSERT_NE(progress, nullptr);
  for (int i = 0; i < 300 && Text(kPreflopField + 4).empty(); ++i) gui::Pump(100);
  EXPECT_NE(Text(kPreflopField + 4), L"") << "interim equity shown during the run";
  // The window answers while the run goes on: its messages are pumped at every progress call.
  DWORD_PTR answer = 0;
  EXPECT_NE(::SendMessageTimeoutW(frame_, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer), 0) << "the frame hangs";
  gui::SaveCapture(gui::CaptureWindow(frame_), L"evaluate_running");
  gui::SaveCapture(gui::CaptureWindow(progress), L"evaluate_progress_dialog");
  ::PostMessageW(::GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitRunEnd(progress, 60000)) << "Stop did not end the run";
  const std::wstring stopped = CopyText();
  EXPECT_EQ(EquitiesOfText(stopped).size(), 3u);
  // The BBCode text goes to the clipboard by its own button.
  ::SendMessageW(Item(kCopyBBCode), BM_CLICK, 0, 0);
  gui::Pump(200);
  const std::wstring bbCode = ClipboardText();
  EXPECT_EQ(bbCode.rfind(L"[FONT=courier new][SIZE=12]\r\n[b]Board: [/b]6:heart:7:club:8:spade:\r\n", 0), 0u);
  EXPECT_NE(bbCode.find(L"{ QsQcJsTh }\r\n[/SIZE][/FONT]\n"), std::wstring::npos);

  // Every street with a range whose hands all hold a flop card: the flop column could never
  // be dealt, so the run ends with message 307 rather than an undefined number.
  ::SendMessageW(Item(kAllStreets), BM_CLICK, 0, 0);
  SetText(kRange + 6, L"6h***");
  ASSERT_NE(Text(kCount + 6), L"") << "the range holds hands; only the flop cannot be dealt";
  ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
  HWND box = apptest::WaitForMessageBox(program_.Id(), 60000);
  ASSERT_NE(box, nullptr) << "no message";
  const apptest::MessageBoxTexts message = apptest::ReadMessageBox(box);
  EXPECT_EQ(message.message, L"No results found. Simulation is either impossible or cannot be completed.");
  EXPECT_TRUE(message.htmlBox);
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(apptest::WaitGone(box, 5000));
  gui::Pump(300);
  for (int column : {kPreflopField, kFlopField, kTurnField, kRiverField})
    EXPECT_EQ(Text(column + 6).find(L"nan"), std::wstring::npos);
  SetText(kRange + 6, L"QsQcJsTh");

  // Closing the program while a run is on ends the run and then the program, cleanly.
  progress = StartRun();
  ASSERT_NE(progress, nullptr);
  gui::Pump(500);
  ::PostMessageW(frame_, WM_CLOSE, 0, 0);
  DWORD code = 1234;
  ASSERT_TRUE(program_.WaitExit(60000, &code)) << "the program did not end";
  EXPECT_EQ(code, 0u);
  frame_ = nullptr;
}

// Evaluate clicks that reach the dialog while a run is on (posted: the run pumps every message
// of the thread) start nothing: one progress dialog stays up, the run ends with its whole result
// and the program goes on.
TEST_F(EvaluateProgramTest, AClickDuringARunStartsNoSecondRun) {
  SetText(kRange + 4, L"AsKsQhJh");
  SetText(kRange + 5, L"8c8d7c6d");
  ShowResults();
  HWND progress = StartRun();
  ASSERT_NE(progress, nullptr);
  for (int i = 0; i < 300 && Text(kPreflopField + 4).empty(); ++i) gui::Pump(50);
  ASSERT_NE(Text(kPreflopField + 4), L"") << "the run reports progress";
  const LPARAM button = reinterpret_cast<LPARAM>(Item(kEvaluate));
  ::PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(kEvaluate, BN_CLICKED), button);
  ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
  ::PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(kEvaluate, BN_CLICKED), button);
  int mostShown = 0;
  const DWORD start = ::GetTickCount();
  while (::IsWindow(progress) && ::GetTickCount() - start < 60000) {
    int shown = 0;
    for (HWND hwnd : apptest::TopLevelWindows(program_.Id()))
      if (::IsWindowVisible(hwnd) && ::GetDlgItem(hwnd, kProgressAnimation)) ++shown;
    mostShown = std::max(mostShown, shown);
    gui::Pump(20);
  }
  EXPECT_EQ(mostShown, 1) << "progress dialogs at once";
  ASSERT_FALSE(::IsWindow(progress)) << "the run did not end";
  ASSERT_TRUE(::IsWindow(frame_)) << "the program ended";
  gui::Pump(1000);
  EXPECT_EQ(apptest::FindProgressDialog(program_.Id()), nullptr) << "a second run started after the first";
  const std::wstring text = CopyText();
  const std::vector<double> equities = EquitiesOfText(text);
  ASSERT_EQ(equities.size(), 2u) << std::string(text.begin(), text.end());
  EXPECT_NEAR(equities[0] + equities[1], 100.0, 0.03);
}

// The threads of a process, each with the processor time it has used so far (100 ns units).
std::map<DWORD, ULONGLONG> ThreadTimes(DWORD process) {
  std::map<DWORD, ULONGLONG> times;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return times;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != process) continue;
    ULONGLONG used = 0;
    if (HANDLE thread = ::OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID)) {
      FILETIME created{}, exited{}, kernel{}, user{};
      if (::GetThreadTimes(thread, &created, &exited, &kernel, &user)) {
        auto ticks = [](const FILETIME& t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
        used = ticks(kernel) + ticks(user);
      }
      ::CloseHandle(thread);
    }
    times[entry.th32ThreadID] = used;
  }
  ::CloseHandle(snapshot);
  return times;
}

// Evaluate deals on every hardware thread: while a run goes on, the program has at least that
// many threads more than before it, each of them using the processor, and they end with it.
TEST_F(EvaluateProgramTest, ARunDealsOnEveryHardwareThread) {
  ChangeSettings(L"1000", false);  // ended by Stop
  SetText(kRange + 4, L"AsKsQhJh");
  SetText(kRange + 5, L"random");
  const std::map<DWORD, ULONGLONG> idle = ThreadTimes(program_.Id());
  HWND progress = StartRun();
  ASSERT_NE(progress, nullptr);
  for (int i = 0; i < 300 && Text(kPreflopField + 4).empty(); ++i) gui::Pump(50);
  ASSERT_NE(Text(kPreflopField + 4), L"") << "the run reports progress";
  const std::map<DWORD, ULONGLONG> first = ThreadTimes(program_.Id());
  gui::Pump(1500);
  const std::map<DWORD, ULONGLONG> second = ThreadTimes(program_.Id());
  ::PostMessageW(::GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitRunEnd(progress, 60000)) << "Stop did not end the run";
  const std::map<DWORD, ULONGLONG> after = ThreadTimes(program_.Id());

  int working = 0, ended = 0;
  for (const auto& [id, used] : second) {
    if (idle.count(id)) continue;
    const auto before = first.find(id);
    working += before != first.end() && used > before->second;
    ended += after.count(id) == 0;
  }
  // Counted as the engine counts them: the processors this process may run on (the program
  // started from here inherits them), fewer than the machine's when it is pinned to some.
  const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  EXPECT_GE(working, hardware) << "threads of the run that used the processor in 1.5 seconds";
  EXPECT_GE(ended, hardware) << "threads of the run gone after it";
}

}  // namespace

namespace {

// Eight seats whose ranges want the same kings, as a user typed them: among a million picks of
// their hands hardly one has no card twice. Every run gives results whose equities add up to a
// hundred; two fixed hands sharing the ace of spades end with message 307.
TEST_F(EvaluateProgramTest, EightClashingSeatsAlwaysGiveResults) {
  const wchar_t* const seats[] = {L"AK+**/ds", L"[KQ]**", L"10%",      L"****/r000/ds",
                                  L"15%:3/np", L"KK**",   L"7h6h9s8s", L"20%:1"};
  ::SendMessageW(frame_, WM_COMMAND, ID_SHORT_HANDED, 0);  // the ten-seat layout
  gui::Pump(300);
  for (int k = 0; k < 8; ++k) SetText(kRange + k, seats[k]);
  ShowResults();
  for (int run = 0; run < 4; ++run) {
    const std::wstring text = EvaluateAndCopy();
    EXPECT_EQ(apptest::WaitForMessageBox(program_.Id(), 500), nullptr) << "run " << run << " ended with a message";
    const std::vector<double> equities = EquitiesOfText(text);
    ASSERT_EQ(equities.size(), 8u) << "run " << run << ": " << std::string(text.begin(), text.end());
    double sum = 0;
    for (double e : equities) sum += e;
    EXPECT_NEAR(sum, 100.0, 0.05) << "run " << run;
    EXPECT_NE(text.find(L"{ 7h6h9s8s }"), std::wstring::npos);
  }
  Capture(L"evaluate_eight_clashing_seats");

  for (int k = 2; k < 8; ++k) SetText(kRange + k, L"");
  SetText(kRange + 0, L"AsAhKsKh");
  SetText(kRange + 1, L"AsQdJdTd");
  ::PostMessageW(Item(kEvaluate), BM_CLICK, 0, 0);
  HWND box = apptest::WaitForMessageBox(program_.Id(), 60000);
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(apptest::ReadMessageBox(box).message,
            L"No results found. Simulation is either impossible or cannot be completed.");
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(apptest::WaitGone(box, 5000));
}

}  // namespace
