// evalOmaha and OmahaBoard: hand-checked cases, invalid input, the prepared-board interface.
#include <gtest/gtest.h>

#include "pokereval/pokereval.h"
#include "reference.h"

using namespace pokereval;
using pereference::parse;

namespace {

// Checks Omaha high and low evaluation against a table of worked hands, and checks that bad input
// is refused. Each table row goes through three routes that must agree with the row: the one-call
// evalOmaha, the brute-force reference, and an OmahaBoard that is prepared once and then asked
// about a hole. Later tests cover null outputs, untouched outputs on failure, the state of a board
// or hole after a good and a failed prepare, and calls made without a valid board. Results are
// compared as packed hex values, so a change of the value layout breaks the expectations here.
struct Case {
  const char* what;
  const char* hole;
  const char* board;
  // Hand type in bits 24 and up, then ranks in four-bit fields from bit 16 down, deuce 0 to ace
  // 12: 0x0307CB00 is type 3 (trips) of nines with ace and king.
  HandVal hi;
  // Five low ranks, highest first, ace 0 to eight 7, so a wheel is 0x43210; kNoLow where no
  // eight-or-better low exists.
  LowHandVal lo;
};

// Exactly two hole cards and three board cards must play. In the counterfeited row the board's
// deuce pairs the one in the hand, so the low is A 7 from the hand with 4 3 2: 0x63210.
const Case kCases[] = {
    {"wheel", "As2dKcKh", "3h4c5s9dTd", 0x04030000, 0x43210},
    {"steel wheel", "Ah2hKcKs", "3h4h5h9dTc", 0x08030000, 0x43210},
    {"four-flush board, one heart in the hand", "Th9s8c7d", "AhKhQhJh2c", 0x040B0000, kNoLow},
    {"four-flush board, no heart in the hand", "AsKd3c4d", "AhKhQhJh2c", 0x020CBA00, kNoLow},
    {"royal flush on the board", "2h3hKsKd", "AhKhQhJhTh", 0x050CBA10, kNoLow},
    {"trips on the board: hole pair makes the full house", "AsAdQhJh", "KsKdKc7h2d", 0x060BC000, kNoLow},
    {"quads on the board: only trips", "AsKsQdJd", "9c9d9h9s2c", 0x0307CB00, kNoLow},
    {"paired board: full house from the hole pair", "7c7sAhAd", "7d2c2sKhQh", 0x06050000, kNoLow},
    {"counterfeited low: the ace-deuce is not usable", "Ah2h7sKd", "2c3d4sJcQh", 0x0100CA90, 0x63210},
    {"no low possible", "As2s3s4s", "9dTdJsQhKc", 0x000CBA92, kNoLow},
    {"four suited hole cards, two suited on the board", "AsKsQsJs", "Ts9s8d2c3h", 0x040A0000, kNoLow},
    {"one hole card cannot make the royal flush", "AhKd7c2s", "QhJhTh3h4c", 0x040C0000, kNoLow},
    {"flop: straight and low", "As2s3d4d", "5h6c7s", 0x04050000, 0x65410},
    {"turn: flush beats trips", "KsKdQhJh", "KcAh2h9h", 0x050CA970, kNoLow},
    {"straight flush over trips, low with a pair in the hand", "9h8hAsAd", "7h6h5hAc2d", 0x08070000, 0x75410},
    {"straight flush below the board's top suited card", "9h8hQcQd", "7h6h5hKhAd", 0x08070000, kNoLow},
    {"straight flush from the hand's lower suited cards", "Ah6h5hKd", "4h3h2hQcJd", 0x08040000, 0x43210},
    {"three aces in the hand, one on the flop: trips, not quads", "AsAdAcKd", "Ah7c2d", 0x030C5000, kNoLow},
};

}  // namespace

TEST(PokerevalOmaha, HandCheckedCases) {
  for (const Case& c : kCases) {
    const CardMask hole = parse(c.hole), board = parse(c.board);
    // parse skips text it cannot read and merges duplicates, so a typing error in a row shows up
    // here as a wrong count.
    ASSERT_EQ(numCards(hole), 4) << c.what;
    // No row expects 1, so an output that was never written cannot pass by accident.
    HandVal hi = 1;
    LowHandVal lo = 1;
    ASSERT_EQ(evalOmaha(hole, board, &hi, &lo), 0) << c.what;
    EXPECT_EQ(hi, c.hi) << c.what << ": hi " << std::hex << hi;
    EXPECT_EQ(lo, c.lo) << c.what << ": lo " << std::hex << lo;
    HandVal refHi;
    LowHandVal refLo;
    // Holding the reference to the same row separates a wrong table entry from a wrong evaluator:
    // with a bad entry both disagree with the row.
    pereference::omaha(hole, board, &refHi, &refLo);
    EXPECT_EQ(refHi, c.hi) << c.what << " (reference)";
    EXPECT_EQ(refLo, c.lo) << c.what << " (reference)";

    OmahaBoard prepared;
    ASSERT_EQ(prepared.prepare(board), 0) << c.what;
    EXPECT_EQ(prepared.evalHi(hole), c.hi) << c.what;
    // Both variables still hold the right answers from evalOmaha and must be overwritten, or an
    // evalHiLo that writes nothing would pass.
    hi = lo = 1;
    prepared.evalHiLo(hole, &hi, &lo);
    EXPECT_EQ(hi, c.hi) << c.what;
    EXPECT_EQ(lo, c.lo) << c.what;
  }
}

TEST(PokerevalOmaha, EitherHalfMayBeSkipped) {
  const CardMask hole = parse("As2dKcKh"), board = parse("3h4c5s9dTd");
  // 7 is neither expected result, so the checks below prove that the requested half was written.
  HandVal hi = 7;
  LowHandVal lo = 7;
  EXPECT_EQ(evalOmaha(hole, board, &hi, nullptr), 0);
  EXPECT_EQ(hi, 0x04030000u);
  EXPECT_EQ(evalOmaha(hole, board, nullptr, &lo), 0);
  EXPECT_EQ(lo, 0x43210u);
  EXPECT_EQ(evalOmaha(hole, board, nullptr, nullptr), 0);
}

TEST(PokerevalOmaha, InvalidInputReturnsNonZeroAndWritesNothing) {
  const CardMask hole = parse("As2dKcKh"), board = parse("3h4c5s9dTd");
  // The padding rows keep the number of set bits legal, for example three cards plus bit 13 make
  // four. Counting bits alone would accept them; the evaluator must also reject bits outside the
  // 13 ranks of each 16-bit suit field.
  const struct {
    const char* what;
    CardMask hole, board;
  } bad[] = {
      {"three hole cards", parse("As2dKc"), board},
      {"five hole cards", parse("As2dKcKhQh"), board},
      {"no hole cards", 0, board},
      {"two board cards", hole, parse("3h4c")},
      {"six board cards", hole, parse("3h4c5s9dTd8c")},
      {"no board", hole, 0},
      {"a card in both", hole, parse("3h4c5s9dAs")},
      {"padding bit in the hole", parse("As2dKc") | (CardMask{1} << 13), board},
      {"padding bit in the board", hole, parse("3h4c") | (CardMask{1} << 63)},
  };
  for (const auto& b : bad) {
    HandVal hi = 0xDEAD;
    LowHandVal lo = 0xBEEF;
    EXPECT_NE(evalOmaha(b.hole, b.board, &hi, &lo), 0) << b.what;
    // Validation has to happen even when there is nothing to write.
    EXPECT_NE(evalOmaha(b.hole, b.board, nullptr, nullptr), 0) << b.what;
    EXPECT_EQ(hi, 0xDEADu) << b.what;
    EXPECT_EQ(lo, 0xBEEFu) << b.what;

    OmahaBoard prepared;
    // Rows whose only fault is the hole, or a card shared by hole and board, have a board that is
    // valid by itself. prepare accepts it, so only the bad boards enter this block.
    if (prepared.prepare(b.board) != 0) {
      EXPECT_FALSE(prepared.prepared()) << b.what;
      prepared.prefetch();  // a hint, safe on a board that is not prepared
    }
  }
}

TEST(PokerevalOmaha, PreparedBoard) {
  OmahaBoard b;
  EXPECT_FALSE(b.prepared());
  b.prefetch();
  HandVal hi = 3;
  LowHandVal lo = 3;

  ASSERT_EQ(b.prepare(parse("3h4c5s9dTd")), 0);
  EXPECT_TRUE(b.prepared());
  EXPECT_EQ(b.board(), parse("3h4c5s9dTd"));
  // 3, 4 and 5 are three different ranks of eight or lower, the least a board must give to a low.
  EXPECT_TRUE(b.lowPossible());
  b.evalHiLo(parse("As2dKcKh"), &hi, &lo);
  EXPECT_EQ(hi, 0x04030000u);
  EXPECT_EQ(lo, 0x43210u);

  // A copy is independent of the original.
  const OmahaBoard copy = b;
  // Preparing again replaces the earlier board. Nine to king has no low rank, so lowPossible must
  // change with it.
  ASSERT_EQ(b.prepare(parse("9dTdJsQhKc")), 0);
  EXPECT_FALSE(b.lowPossible());
  EXPECT_EQ(copy.evalHi(parse("As2dKcKh")), 0x04030000u);
  EXPECT_EQ(b.evalHi(parse("As2dKcKh")), 0x040C0000u);  // A K + Q J T

  // A failed prepare leaves the object unprepared.
  EXPECT_NE(b.prepare(parse("3h4c")), 0);
  EXPECT_FALSE(b.prepared());
  // An empty mask, not the previous 9 T J Q K board, must remain.
  EXPECT_EQ(b.board(), 0u);
}

TEST(PokerevalOmaha, UncheckedPathIsMemorySafeOnBadInput) {
  // Garbage in, garbage out, but no out-of-range access (checked by the sanitizer builds).
  OmahaBoard b;
  // Left without a value on purpose: nothing below checks a result, the calls only have to run.
  HandVal hi;
  LowHandVal lo;
  (void)b.evalHi(0);
  // This board was never prepared, and the mask has every bit set, padding included.
  b.evalHiLo(~CardMask{0}, &hi, &lo);
  // One suit and three low ranks, so that flushes, straights and lows are all in reach for the
  // masks below.
  ASSERT_EQ(b.prepare(parse("3h4h5h")), 0);
  // The last mask holds only padding: 0xE000 is bits 13 to 15 of a suit field.
  for (CardMask m : {CardMask{0}, ~CardMask{0}, parse("3h"), parse("AhKh"), CardMask{0xE000E000E000E000ull}}) {
    (void)b.evalHi(m);
    b.evalHiLo(m, &hi, &lo);
  }
}

// A prepared hole knows the suits it can flush in and whether it can take part in a low; anything but four
// of the 52 cards is refused and leaves it unprepared.
TEST(PokerevalOmaha, PreparedHole) {
  struct Row {
    const char* hole;
    unsigned flushSuits;  // bit s: the field at 16 * s (spades, clubs, diamonds, hearts)
    bool lowPossible;
  };
  // A flush needs two suited hole cards, so a suit's bit is set from two cards up: AsKsAdKd gives
  // bits 0 and 2, which is 0x5. A low needs two different ranks of eight or lower, and two aces
  // count as one.
  const Row rows[] = {
      {"AsKsAdKd", 0x5, false},  // one low rank twice
      {"Ah2h3c4c", 0xA, true},
      {"KsKd5s6d", 0x5, true},   // exactly two low ranks
      {"KsQhJdTc", 0x0, false},  // a suit each
      {"8h7h6h5h", 0x8, true},
  };
  for (const Row& r : rows) {
    OmahaHole h;
    ASSERT_EQ(h.prepare(parse(r.hole)), 0) << r.hole;
    EXPECT_EQ(h.cards(), parse(r.hole));
    EXPECT_EQ(h.flushSuits(), r.flushSuits) << r.hole;
    EXPECT_EQ(h.lowPossible(), r.lowPossible) << r.hole;
  }
  for (CardMask bad : {parse("AsKsAd"), parse("AsKsAdKdQd"), CardMask{0}, parse("AsKsAd") | (CardMask{1} << 13)}) {
    OmahaHole h;
    // A good hand goes in first, so the checks after the refused one prove that old state is
    // cleared and not merely absent.
    ASSERT_EQ(h.prepare(parse("Ah2h3c4c")), 0);
    EXPECT_NE(h.prepare(bad), 0);
    EXPECT_EQ(h.cards(), 0u);
    EXPECT_EQ(h.flushSuits(), 0u);
    EXPECT_FALSE(h.lowPossible());
  }
}
