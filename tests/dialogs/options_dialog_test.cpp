// The range options dialog driven through its controls: the item text of a table of control
// settings, its counts against the range language, the rank boxes that keep their order, the
// gap edits, the number ranges with their presets, and the rank and suit pieces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/options_dialog.h"
#include "dialogs/options_dialog_probe.h"
#include "colour_checks.h"
#include "controls/app_services.h"
#include "range_dialog_harness.h"
#include "range_dialogs.h"

namespace {

// Drives a live COptionsDialog through its controls and compares what it then holds and shows with
// values worked out from the range text by the harness. The fixture opens a fresh dialog for each
// test, helpers such as Card put choices into it, and ExpectText checks the text, counts, labels
// and buttons together. The table test reopens the dialog for each row, so no setting leaks from
// one row to the next. The last test needs no window and calls the text pieces directly through
// the probe. The application object here is the one whose tables the suite loads once, before a
// dialog opens.
COmahaVantornApp g_app;

// Rank box item of a rank letter: deuce 0 .. ace 12.
int RankItem(wchar_t letter) { return 12 - static_cast<int>(std::wstring(L"AKQJT98765432").find(letter)); }
// Suit items start at 1, so d is 1 and c is 4; item 0 stands for no suit and gives an empty piece.
int SuitItem(wchar_t letter) { return 1 + static_cast<int>(std::wstring(L"dhsc").find(letter)); }

// Owns one dialog at a time by pointer, so that a test can replace it with a new one in the middle
// of its run.
class OptionsDialogTest : public ::testing::Test {
 public:  // the table's steps drive the fixture
  static void SetUpTestSuite() { rangetest::Environment::LoadTables(g_app); }
  void Open() {
    // SetUp has already opened a dialog when the table test calls this, so the old window has to
    // be destroyed before its object is replaced.
    Close();
    owned_ = std::make_unique<COptionsDialog>();
    // Set before Create, because the caption is built with the seat's name: seat 0 gives "(UTG)".
    owned_->m_seat = 0;
    ASSERT_TRUE(owned_->Create(IDD_RANGE_OPTIONS, nullptr));
    owned_->ShowWindow(SW_SHOW);
    owned_->UpdateWindow();
  }
  void Close() {
    // Both conditions matter: on the first Open there is no object yet, and an object can outlive
    // its window.
    if (owned_ && owned_->GetSafeHwnd()) owned_->DestroyWindow();
  }
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
  HWND Hwnd() const { return owned_->GetSafeHwnd(); }
  COptionsDialog& Dialog() { return *owned_; }
  // Card k (0..3) between two rank letters, with an optional suit letter.
  void Card(int k, wchar_t low, wchar_t high, wchar_t suit = 0) {
    // The boxes push each other to keep low at or below high. With the upper one set first, a
    // following low that is not above it moves nothing, so both end as asked whatever they held
    // before. The ids of one card's boxes lie 3 apart from the next card's. Example: Card(0, '5',
    // 'T') chooses item 8, then item 3.
    rangetest::Choose(Hwnd(), IDC_OPTIONS_CARD1_HIGH + 3 * k, RankItem(high));
    rangetest::Choose(Hwnd(), IDC_OPTIONS_CARD1_LOW + 3 * k, RankItem(low));
    // Without a suit letter the suit box keeps its present choice, which is no suit in a newly
    // opened dialog.
    if (suit) rangetest::Choose(Hwnd(), IDC_OPTIONS_CARD1_SUIT + 3 * k, SuitItem(suit));
  }
  // The expected counts, summary and description come from the text alone, so a dialog that shows
  // the right text but counts another range still fails. The two buttons must be enabled exactly
  // when the range has at least one hand.
  void ExpectText(const std::wstring& text) {
    EXPECT_EQ(std::wstring(Dialog().m_rangeText), text);
    const rangetest::Counts counts = rangetest::CoreCounts(text);
    EXPECT_EQ(OptionsDialogProbe::ClassCount(Dialog()), counts.classes) << text;
    EXPECT_EQ(OptionsDialogProbe::HandCount(Dialog()), counts.hands) << text;
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_SUMMARY), rangetest::CoreSummary(text));
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_DESCRIPTION), COmahaHand(text, kDefaultRandomWord).FormatDescription());
    EXPECT_EQ(rangetest::Enabled(Hwnd(), IDOK), counts.hands > 0) << text;
    EXPECT_EQ(rangetest::Enabled(Hwnd(), IDC_RANGE_EXPLORER), counts.hands > 0) << text;
  }

  // Declared before the dialog, so it is constructed first and destroyed after the dialog object.
  rangetest::Environment env_;
  std::unique_ptr<COptionsDialog> owned_;
};

TEST_F(OptionsDialogTest, StartsAtEveryHand) {
  EXPECT_EQ(rangetest::WindowCaption(Hwnd()), L"Dialog options (UTG)");
  ExpectText(L"****");
  EXPECT_EQ(OptionsDialogProbe::ClassCount(Dialog()), 16432);
  // 270725 is the number of ways to choose 4 cards out of 52.
  EXPECT_EQ(OptionsDialogProbe::HandCount(Dialog()), 270725);
  EXPECT_TRUE(rangetest::Checked(Hwnd(), IDC_OPTIONS_NO_RUNDOWN));
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_OPTIONS_GAP1));
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_OPTIONS_POINTS_FROM));
  // The edits hold a value even while they are disabled.
  for (int id : {IDC_OPTIONS_SHAPES_TO, IDC_OPTIONS_FLUSH_TO, IDC_OPTIONS_POINTS_TO, IDC_OPTIONS_GAP1})
    EXPECT_FALSE(rangetest::Text(Hwnd(), id).empty()) << id;
  EXPECT_EQ(gui::CheckThemedDialog(Hwnd(), kThemedDialogColor), "") << "the program's themed colours";
  // Each card box shows its choice as tall as its list's entries: lower, the card picture is cut.
  for (int id = IDC_OPTIONS_CARD1_LOW; id <= IDC_OPTIONS_CARD4_SUIT; ++id) {
    // The loop walks the whole id range from the first card's low box to the last card's suit box;
    // an id without a control is skipped.
    HWND box = ::GetDlgItem(Hwnd(), id);
    if (box == nullptr) continue;
    // An item index of -1 asks for the height of the selection field, 0 for that of the first list
    // entry.
    EXPECT_GE(::SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
              ::SendMessageW(box, CB_GETITEMHEIGHT, 0, 0)) << id;
  }
  gui::SaveCapture(gui::CaptureWindow(Hwnd()), L"options_dialog_start");
}

TEST_F(OptionsDialogTest, ControlSettingsGiveTheirItemText) {
  // Each row pairs the expected text with the steps that produce it, run on a newly opened dialog.
  const struct Case {
    const wchar_t* text;
    std::function<void(OptionsDialogTest&)> set;
  } cases[] = {
      {L"As***", [](OptionsDialogTest& t) { t.Card(0, L'A', L'A', L's'); }},
      {L"5-T***", [](OptionsDialogTest& t) { t.Card(0, L'5', L'T'); }},
      {L"9+***", [](OptionsDialogTest& t) { t.Card(0, L'9', L'A'); }},
      {L"Q+T-KdQ*h", [](OptionsDialogTest& t) {
         // One form per card: an upper rank of ace gives "Q+", two different ranks with a suit
         // "T-Kd", equal ranks a plain "Q", and a suit without a rank choice "*h".
         t.Card(0, L'Q', L'A');
         t.Card(1, L'T', L'K', L'd');
         t.Card(2, L'Q', L'Q');
         rangetest::Choose(t.Hwnd(), IDC_OPTIONS_CARD4_SUIT, SuitItem(L'h'));
       }},
      {L"****/np/ds", [](OptionsDialogTest& t) {
         // Clicked in the opposite order to the text: the parts have a fixed order that does not
         // depend on the clicks.
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_DS);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_NP);
       }},
      {L"****/nt/op/tr/rb/alts/sna", [](OptionsDialogTest& t) {
         // Six filters clicked from last to first, to check the same fixed order over a longer
         // list.
         for (int id : {IDC_OPTIONS_SNA, IDC_OPTIONS_ALTS, IDC_OPTIONS_RB, IDC_OPTIONS_TR, IDC_OPTIONS_OP, IDC_OPTIONS_NT})
           rangetest::Click(t.Hwnd(), id);
       }},
      {L"****/r0", [](OptionsDialogTest& t) { rangetest::Click(t.Hwnd(), IDC_OPTIONS_RUNDOWN2); }},
      {L"****/r012", [](OptionsDialogTest& t) {
         // Gap 1 is left at its starting 0, which gives the first digit of "012".
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_RUNDOWN4);
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_GAP2, L"1");
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_GAP3, L"2");
       }},
      {L"****", [](OptionsDialogTest& t) {
         // A digit left in gap 1 must not reach the text while the no-rundown button is the chosen
         // one.
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_GAP1, L"3");
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_NO_RUNDOWN);
       }},
      {L"****/s5+", [](OptionsDialogTest& t) {
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_SHAPES);
         // The upper edit stays as it opened, and the open end is written as "5+" instead of a
         // number.
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_SHAPES_FROM, L"5");
       }},
      {L"****/s5-12", [](OptionsDialogTest& t) {
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_SHAPES);
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_SHAPES_TO, L"12");
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_SHAPES_FROM, L"5");
       }},
      {L"****/s7", [](OptionsDialogTest& t) {
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_SHAPES);
         // Equal edges shrink to a single number, "s7", not "s7-7".
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_SHAPES_TO, L"7");
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_SHAPES_FROM, L"7");
       }},
      {L"****/sf2-5", [](OptionsDialogTest& t) {
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_FLUSH_SHAPES);
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_FLUSH_TO, L"5");
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_FLUSH_FROM, L"2");
       }},
      {L"****/h15-19", [](OptionsDialogTest& t) {
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_POINTS);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_CALL);
       }},
      {L"****/h20+", [](OptionsDialogTest& t) {
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_POINTS);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_RAISE);
       }},
      {L"AA**/r1/op/ds/h15-19", [](OptionsDialogTest& t) {
         // Combines card, rundown, pair, suit and points settings. DS is clicked before OP, yet
         // "op" comes first in the text.
         t.Card(0, L'A', L'A');
         t.Card(1, L'A', L'A');
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_RUNDOWN2);
         rangetest::Type(t.Hwnd(), IDC_OPTIONS_GAP1, L"1");
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_DS);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_OP);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_POINTS);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_CALL);
       }},
      {L"****/np/qu", [](OptionsDialogTest& t) {
         // Keep this row last: the checks after the loop look at the dialog it leaves open, and
         // they need a range without hands.
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_QU);
         rangetest::Click(t.Hwnd(), IDC_OPTIONS_NP);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Open();
    c.set(*this);
    ExpectText(c.text);
  }
  // Contradictory filters select nothing: OK and the explorer are off.
  EXPECT_EQ(OptionsDialogProbe::HandCount(Dialog()), 0);
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDOK));
  gui::SaveCapture(gui::CaptureWindow(Hwnd()), L"options_dialog_nothing");
}

TEST_F(OptionsDialogTest, RankBoxesKeepTheirOrderAndGapsStayOneDigit) {
  // Card 2: upper below lower moves the lower down; lower above upper moves the upper up.
  rangetest::Choose(Hwnd(), IDC_OPTIONS_CARD2_LOW, RankItem(L'9'));
  // The lower box holds item 7 (the 9) and the upper becomes item 4 (the 6), so the lower must
  // drop to 4 as well. Equal boxes then give the single rank in "*6**".
  rangetest::Choose(Hwnd(), IDC_OPTIONS_CARD2_HIGH, RankItem(L'6'));
  EXPECT_EQ(rangetest::Selection(Hwnd(), IDC_OPTIONS_CARD2_LOW), RankItem(L'6'));
  ExpectText(L"*6**");
  rangetest::Choose(Hwnd(), IDC_OPTIONS_CARD2_LOW, RankItem(L'K'));
  EXPECT_EQ(rangetest::Selection(Hwnd(), IDC_OPTIONS_CARD2_HIGH), RankItem(L'K'));
  ExpectText(L"*K**");

  // A two-card rundown has one gap, so the second gap edit stays disabled.
  rangetest::Click(Hwnd(), IDC_OPTIONS_RUNDOWN2);
  EXPECT_TRUE(rangetest::Enabled(Hwnd(), IDC_OPTIONS_GAP1));
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_OPTIONS_GAP2));
  // A number above 9 is cut to the largest digit, not to its first or last one; text that is no
  // number becomes 0.
  rangetest::Type(Hwnd(), IDC_OPTIONS_GAP1, L"12");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_GAP1), L"9");
  rangetest::Type(Hwnd(), IDC_OPTIONS_GAP1, L"x");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_GAP1), L"0");
  // Typing on after a rewrite goes after the digit shown, so the typed digit is the one kept.
  ::SendMessageW(::GetDlgItem(Hwnd(), IDC_OPTIONS_GAP1), WM_CHAR, L'5', 0);
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_GAP1), L"5");
  // Back to 0, so that the two steps up below end at a known 2.
  rangetest::Type(Hwnd(), IDC_OPTIONS_GAP1, L"x");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_GAP1), L"0");
  rangetest::Spin(Hwnd(), IDC_OPTIONS_GAP1_SPIN, true);
  rangetest::Spin(Hwnd(), IDC_OPTIONS_GAP1_SPIN, true);
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_GAP1), L"2");
  ExpectText(L"*K**/r2");
  // Three steps down from 2 go to 1, to 0, and then have nowhere to go.
  rangetest::Spin(Hwnd(), IDC_OPTIONS_GAP1_SPIN, false);
  rangetest::Spin(Hwnd(), IDC_OPTIONS_GAP1_SPIN, false);
  rangetest::Spin(Hwnd(), IDC_OPTIONS_GAP1_SPIN, false);
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_GAP1), L"0") << "down at 0 stays";
}

TEST_F(OptionsDialogTest, NumberRangesPushTheirOtherEdge) {
  // Unticked, the edits are disabled and the range adds nothing.
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_OPTIONS_SHAPES_TO));
  rangetest::Click(Hwnd(), IDC_OPTIONS_SHAPES);
  EXPECT_TRUE(rangetest::Enabled(Hwnd(), IDC_OPTIONS_SHAPES_TO));
  // The lower edit still holds 0, and a lower edge of 0 is written out when the upper one is set:
  // "s0-4".
  rangetest::Type(Hwnd(), IDC_OPTIONS_SHAPES_TO, L"4");
  ExpectText(L"****/s0-4");
  rangetest::Type(Hwnd(), IDC_OPTIONS_SHAPES_FROM, L"9");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_SHAPES_TO), L"9") << "from above to raises to";
  ExpectText(L"****/s9");
  rangetest::Type(Hwnd(), IDC_OPTIONS_SHAPES_TO, L"2");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_SHAPES_FROM), L"2") << "to below from lowers from";
  ExpectText(L"****/s2");
  // Above the maximum: to goes to the maximum, and its own change brings from down to it, so
  // the edits show the range the item holds.
  rangetest::Type(Hwnd(), IDC_OPTIONS_SHAPES_FROM, L"30");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_SHAPES_TO), L"20");
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_OPTIONS_SHAPES_FROM), L"20");
  ExpectText(L"****/s20");
  // Hutchison presets, one after the other.
  rangetest::Click(Hwnd(), IDC_OPTIONS_SHAPES);
  rangetest::Click(Hwnd(), IDC_OPTIONS_POINTS);
  rangetest::Click(Hwnd(), IDC_OPTIONS_RAISE);
  ExpectText(L"****/h20+");
  // Going from "20+" to "15-19" has to move both edges, so the second preset must not keep an edge
  // of the first.
  rangetest::Click(Hwnd(), IDC_OPTIONS_CALL);
  ExpectText(L"****/h15-19");
  EXPECT_GT(OptionsDialogProbe::HandCount(Dialog()), 0);
}

// Each of the three ranges has a from edit and a to edit with a handler of its own: whichever
// edit moves past the other pushes that one along.
TEST_F(OptionsDialogTest, EveryNumberRangePushesTheOtherEdgeOfItsOwnPair) {
  // The control ids of one range: its tick box and its two edits.
  struct Range {
    int box, from, to;
    const char* name;
  };
  for (const Range& r : {Range{IDC_OPTIONS_SHAPES, IDC_OPTIONS_SHAPES_FROM, IDC_OPTIONS_SHAPES_TO, "shapes"},
                         Range{IDC_OPTIONS_FLUSH_SHAPES, IDC_OPTIONS_FLUSH_FROM, IDC_OPTIONS_FLUSH_TO, "flush shapes"},
                         Range{IDC_OPTIONS_POINTS, IDC_OPTIONS_POINTS_FROM, IDC_OPTIONS_POINTS_TO, "points"}}) {
    SCOPED_TRACE(r.name);
    rangetest::Click(Hwnd(), r.box);
    // Stops the test here if the tick did not enable the edits, since the typing below depends on
    // it.
    ASSERT_TRUE(rangetest::Enabled(Hwnd(), r.to));
    // The lower edit goes from below 2 to 5, past the upper one, and then the upper goes to 1,
    // past the lower. Each handler of the pair therefore has to push once.
    rangetest::Type(Hwnd(), r.to, L"2");
    rangetest::Type(Hwnd(), r.from, L"5");
    EXPECT_EQ(rangetest::Text(Hwnd(), r.to), L"5") << "from above to raises to";
    rangetest::Type(Hwnd(), r.to, L"1");
    EXPECT_EQ(rangetest::Text(Hwnd(), r.from), L"1") << "to below from lowers from";
  }
}

// Ranks count the other way round from the box items: 0 is the ace and 12 the deuce, so lo, the
// lower rank, has the larger number. {9, 4} is "5-T". The full span {12, 0} is "*", an upper end
// at the ace gives "Q+", but {0, 0} stays "A" without a plus. {12, 1} has no short form and is
// "2-K".
TEST(OptionsPieces, RankAndSuitPieces) {
  const struct {
    int lo, hi;
    const wchar_t* piece;
  } ranks[] = {{12, 0, L"*"}, {0, 0, L"A"}, {2, 0, L"Q+"}, {2, 2, L"Q"}, {9, 4, L"5-T"}, {12, 12, L"2"}, {12, 1, L"2-K"}};
  for (const auto& r : ranks) EXPECT_EQ(std::wstring(OptionsDialogProbe::RankPiece(r.lo, r.hi)), r.piece);
  const wchar_t* suits[] = {L"", L"d", L"h", L"s", L"c", L""};
  // Goes one step past the valid items at both ends, where -1 is what a combo box reports without
  // a selection. The condition also keeps the array from being read at index -1.
  for (int item = -1; item <= 5; ++item)
    EXPECT_EQ(std::wstring(OptionsDialogProbe::SuitPiece(item)), item >= 1 && item <= 4 ? suits[item] : L"");
}

}  // namespace
