/*
 * Builds a histogram of player 1's equity, one bucket per whole percent, over flops, next cards or
 * random deals. Prepare must come before each Run: it expands the ranges into the file-level rows,
 * reads the board and dead cards and clears the counts. Run then picks a method, which makes
 * boards or hands, simulates each into g_graphEquities, lets Record count entry 0 and passes the
 * histogram to the sink. The buffers belong to the process, not to an object, so two runs must not
 * overlap.
 */
#include "dialogs/equity_graph_run.h"

#include <algorithm>
#include <cmath>

#include "core/handbase.h"
#include "core/platform_random.h"

namespace {

// The calculation's buffers: allocated once for the process, so a calculation allocates
// nothing large. Row i holds player i+1's hands in hand-table order.
CardMask g_graphRangeMasks[kMaxSeats][kHandCount];
// Number of valid hands in each row. A count of 1 marks an exact hand, whose cards are known to be
// gone; kHandCount marks a player who may hold anything.
int g_graphRangeCounts[kMaxSeats];
// Equities in percent, overwritten by each simulation; only player 1's entry reaches the
// histogram.
double g_graphEquities[kMaxSeats];
int g_graphHistogram[kGraphLevels];
CardMask g_graphNextBoards[52];

constexpr int kHandOutcomes = 500;      // Hand vs. Hand and Hand vs. Range
constexpr int kHandTrials = 1000;
constexpr int kGiveUpAttempts = 99;     // attempts without a counted outcome
constexpr int kGiveUpFlops = 100;       // every-flop mode: flops without a counted outcome
constexpr int kMaxDealsPerOutcome = 1000;

// Random flops by quality 1..5: samples, trials per simulation, publishing period.
struct RandomFlopPlan {
  int samples, trials, period;
};
// Quality 0 never reads its row, because RangeVsRange sends it to EveryFlop. Quality 3, for
// example, takes 400 flops of 900 trials and publishes at samples divisible by 13.
constexpr RandomFlopPlan kRandomFlopPlans[kGraphMaxQuality + 1] = {
    {0, 0, 1}, {1000, 1000, 20}, {600, 1000, 12}, {400, 900, 13}, {200, 700, 10}, {100, 500, 10}};
// Next-card graph: trials per player by quality 0..5.
constexpr int kNextCardTrials[kGraphMaxQuality + 1] = {10000, 5000, 3000, 2000, 1000, 500};

unsigned SecureRandomValue() {
  unsigned value = 0;
  PlatformRandS(&value);
  return value;
}

}  // namespace

// Both references are kept, so the base and the sink must outlive the run.
EquityGraphRun::EquityGraphRun(COmahaBase& base, EquityGraphSink& sink) : m_base(base), m_sink(sink) {}

// Texts beyond kMaxSeats are ignored. On an empty range it returns before the board and dead cards
// are read, and the zero player count makes Run end with kNoResults.
bool EquityGraphRun::Prepare(const std::vector<std::wstring>& rangeTexts, const std::wstring& boardText,
                             const std::wstring& deadText) {
  m_players = 0;
  for (const std::wstring& text : rangeTexts) {
    if (m_players == kMaxSeats) break;
    // Player m_players + 1 goes to row m_players: rows count from 0.
    m_base.SelectRange(text);
    int count = 0;
    m_base.ExpandSelection(g_graphRangeMasks[m_players], &count);
    g_graphRangeCounts[m_players] = count;
    g_graphEquities[m_players] = 0.0;
    ++m_players;
    if (count < 1) {
      m_players = 0;  // no hand to deal this player: Run refuses
      return false;
    }
  }
  m_boardText = boardText;
  // Two characters make one card: "AhKd7c" gives 3.
  m_boardCards = static_cast<int>(boardText.size() / 2);
  m_board = 0;
  ParseCardList(boardText, &m_board);
  m_dead = 0;
  ParseCardList(deadText, &m_dead);
  // The histogram still holds the previous calculation, and Run does not clear it.
  std::fill(std::begin(g_graphHistogram), std::end(g_graphHistogram), 0);
  m_counted = 0;
  return m_players > 0;
}

// Positions count from 1, so a three-card text with wanted 4 draws once, and a board that already
// has enough cards comes back unchanged.
CardMask EquityGraphRun::DealRandomBoard(int wanted, const std::wstring& boardText, CardMask excluded) {
  CardMask board = 0;
  const int have = ParseCardList(boardText, &board);
  for (int position = have + 1; position <= std::min(wanted, 5); ++position) {
    CardMask card = 0;
    // Redraws until the card is free, so at least one card must lie outside the excluded ones and
    // the board.
    do {
      card = pokereval::cardMask(PlatformRand() % 52);
    } while (card & (excluded | board));
    board |= card;
    excluded |= card;
  }
  return board;
}

void EquityGraphRun::Publish(int curve) { m_sink.Publish(curve, g_graphHistogram); }

// 49.5 gives 50 and 49.4 gives 49. NaN has no defined integer value, so it becomes -1, which
// Record rejects.
int EquityGraphRun::Bucket(double equity) {
  if (std::isnan(equity)) return -1;
  return static_cast<int>(std::floor(equity + 0.5));
}

// Only one-hand ranges have cards that are certain to be taken. Starting at 1 leaves out player 1,
// whose own hand must not block itself in HandVsRange.
CardMask EquityGraphRun::ExactHandsMask(int firstPlayer) const {
  CardMask mask = 0;
  for (int k = firstPlayer; k < m_players; ++k)
    if (g_graphRangeCounts[k] == 1) mask |= g_graphRangeMasks[k][0];
  return mask;
}

// Every exact hand is added to the seen cards, so each one is checked against the board, the dead
// cards and all exact hands before it.
bool EquityGraphRun::ExactHandsClash() const {
  CardMask seen = m_board | m_dead;
  for (int k = 0; k < m_players; ++k) {
    if (g_graphRangeCounts[k] != 1) continue;
    if (g_graphRangeMasks[k][0] & seen) return true;
    seen |= g_graphRangeMasks[k][0];
  }
  return false;
}

// Reads the rows as they stand at the call, which is how HandVsRange swaps in a single hand for
// player 1. On false, callers skip Record, so equities left from an earlier board are not counted
// twice.
bool EquityGraphRun::Simulate(CardMask board, int trials) {
  const int result = m_hiLo ? SimulateRangesHiLo(g_graphRangeMasks, g_graphRangeCounts, m_players, trials,
                                                 g_graphEquities, board, m_dead)
                            : SimulateRangesHi(g_graphRangeMasks, g_graphRangeCounts, m_players, trials,
                                               g_graphEquities, board, m_dead);
  return result == kEquityDone;
}

// Plays one fixed hand per player instead of the rows. The two null arguments mean that no
// progress callback is used.
bool EquityGraphRun::SimulateHands(const CardMask* hands, CardMask board, int trials) {
  const int result =
      m_hiLo ? SimulateHandsHiLo(nullptr, nullptr, hands, m_players, g_graphEquities, trials, board, m_dead)
             : SimulateHandsHi(nullptr, nullptr, hands, m_players, g_graphEquities, trials, board, m_dead);
  return result == kEquityDone;
}

bool EquityGraphRun::Record(int lowest) {
  const int e = Bucket(g_graphEquities[0]);
  if (e < lowest || e > 100) return false;
  ++g_graphHistogram[e];
  ++m_counted;
  return true;
}

GraphRunEnd EquityGraphRun::Run(GraphMethod method, int quality, bool hiLo) {
  m_hiLo = hiLo;
  // The quality indexes the plan tables, so it is held to their bounds.
  quality = std::clamp(quality, 0, kGraphMaxQuality);
  if (m_players < 1 || ExactHandsClash()) return GraphRunEnd::kNoResults;
  switch (method) {
    case kMethodRangeVsRange: return RangeVsRange(quality);
    case kMethodHandVsHand: return HandVsHand();
    case kMethodHandVsRange: return HandVsRange();
  }
  return GraphRunEnd::kNoResults;
}

GraphRunEnd EquityGraphRun::RangeVsRange(int quality) {
  bool everyoneRandom = true;
  for (int k = 0; k < m_players; ++k) everyoneRandom = everyoneRandom && g_graphRangeCounts[k] == kHandCount;
  if (everyoneRandom) {
    // Every player holds any hand: each has the same share, on any board.
    g_graphHistogram[100 / m_players] = 100;
    m_counted = 100;
    Publish(kCurveRangeVsRange);
    m_sink.SetTotal(kCurveRangeVsRange, 100);
    m_sink.UseSteps();
    return GraphRunEnd::kDone;
  }
  if (m_boardCards == 0) return quality == 0 ? EveryFlop() : RandomFlops(quality);
  if (m_boardCards == 3 || m_boardCards == 4) return NextCard(quality);
  return GraphRunEnd::kDone;  // no next street to draw from this board
}

// With a < b < c each flop comes up once: 52 * 51 * 50 / 6 = 22100.
GraphRunEnd EquityGraphRun::EveryFlop() {
  m_sink.StartCurve(kCurveRangeVsRange, kGraphFlopCount);
  const CardMask excluded = ExactHandsMask(0) | m_dead;  // cards no flop holds
  const int trials = m_players * 1000;
  int n = 0;
  for (int a = 0; a < 52; ++a) {
    for (int b = a + 1; b < 52; ++b) {
      for (int c = b + 1; c < 52; ++c) {
        const CardMask flop = pokereval::cardMask(a) | pokereval::cardMask(b) | pokereval::cardMask(c);
        if (flop & excluded) continue;
        // Counts only flops that are not blocked, so the percentage can end below 100: four
        // excluded cards leave 17296 flops, or 78 percent.
        ++n;
        if (n > kGiveUpFlops && m_counted == 0) return GraphRunEnd::kNoResults;
        if (!m_sink.ReportProgress(n, n * 100 / kGraphFlopCount)) return GraphRunEnd::kStopped;
        // The order matters: Record may only see equities of a successful simulation, and the
        // curve is redrawn only after a counted flop whose number divides by 10.
        if (Simulate(flop, trials) && Record(1) && n % 10 == 0) Publish(kCurveRangeVsRange);
      }
    }
  }
  m_sink.SetTotal(kCurveRangeVsRange, m_counted);
  Publish(kCurveRangeVsRange);
  return GraphRunEnd::kDone;
}

GraphRunEnd EquityGraphRun::RandomFlops(int quality) {
  const RandomFlopPlan plan = kRandomFlopPlans[quality];
  m_sink.StartCurve(kCurveRangeVsRange, plan.samples);
  const CardMask excluded = ExactHandsMask(0) | m_dead;
  for (int s = 1; s <= plan.samples; ++s) {
    // The plans have at least 100 samples, so this gives up at sample 100 when the first 99
    // counted nothing.
    if (s > std::min(plan.samples, kGiveUpAttempts) && m_counted == 0) return GraphRunEnd::kNoResults;
    const CardMask flop = DealRandomBoard(3, m_boardText, excluded);
    if (!Simulate(flop, plan.trials) || !Record(1)) continue;
    if (!m_sink.ReportProgress(s, s * 100 / plan.samples)) return GraphRunEnd::kStopped;
    if (s % plan.period == 0) Publish(kCurveRangeVsRange);
  }
  // Dropped samples are not in the histogram, so the divisor is the number counted, not the number
  // planned.
  m_sink.SetTotal(kCurveRangeVsRange, m_counted);
  Publish(kCurveRangeVsRange);
  return GraphRunEnd::kDone;
}

GraphRunEnd EquityGraphRun::NextCard(int quality) {
  // A dead card is no next card, as it is in no deal of Evaluate.
  const CardMask taken = m_board | ExactHandsMask(0) | m_dead;
  int boards = 0;
  for (int i = 0; i < 52; ++i) {
    const CardMask card = pokereval::cardMask(i);
    if (!(card & taken)) g_graphNextBoards[boards++] = m_board | card;
  }
  m_sink.UseSteps();
  m_sink.StartCurve(kCurveRangeVsRange, boards);
  const int trials = m_players * kNextCardTrials[quality];
  // Gives about 20 redraws: 45 boards publish at every second one. The minimum of 1 avoids a
  // remainder by zero when there are fewer than 20 boards.
  const int period = std::max(1, boards / 20);
  for (int i = 0; i < boards; ++i) {
    if (!m_sink.ReportProgress(i, i * 100 / boards)) return GraphRunEnd::kStopped;
    // An equity below half a percent counts here, in bucket 0; a board without any valid
    // deal does not.
    if (Simulate(g_graphNextBoards[i], trials) && Record(0) && i % period == 0) Publish(kCurveRangeVsRange);
  }
  m_sink.SetTotal(kCurveRangeVsRange, m_counted);
  Publish(kCurveRangeVsRange);
  return GraphRunEnd::kDone;
}

GraphRunEnd EquityGraphRun::HandVsHand() {
  m_sink.StartCurve(kCurveHandVsHand, kHandOutcomes);
  const CardMask excluded = ExactHandsMask(0) | m_dead;  // never on the next street
  // An empty board goes to the flop, three cards to the turn, four to the river. From five this
  // gives 6, which DealRandomBoard caps at five.
  const int nextStreet = m_boardCards == 0 ? 3 : m_boardCards + 1;
  // Runs until enough outcomes are counted, not attempts, since an attempt may be dropped.
  for (int attempt = 1; m_counted < kHandOutcomes; ++attempt) {
    if (attempt > kGiveUpAttempts && m_counted == 0) return GraphRunEnd::kNoResults;
    CardMask hands[kMaxSeats] = {};
    CardMask used = 0;
    // After a clash all hands are drawn again, not just the clashing one, so that every valid
    // combination stays equally likely.
    for (int deals = 1;; ++deals) {
      used = m_board | m_dead;
      bool good = true;
      for (int k = 0; k < m_players && good; ++k) {
        hands[k] = g_graphRangeMasks[k][SecureRandomValue() % static_cast<unsigned>(g_graphRangeCounts[k])];
        good = !(hands[k] & used);
        used |= hands[k];
      }
      if (good) break;
      if (deals >= kMaxDealsPerOutcome) return GraphRunEnd::kNoResults;
    }
    // A next street that takes a dealt card has no valid deal: that outcome is left out.
    const CardMask board = DealRandomBoard(nextStreet, m_boardText, excluded);
    const bool counted = SimulateHands(hands, board, kHandTrials) && Record(1);
    // Progress after every attempt keeps Stop working while outcomes are being dropped.
    if (!m_sink.ReportProgress(m_counted, m_counted * 100 / kHandOutcomes)) return GraphRunEnd::kStopped;
    if (counted && m_counted % 10 == 0) Publish(kCurveHandVsHand);
  }
  Publish(kCurveHandVsHand);
  m_sink.SetTotal(kCurveHandVsHand, kHandOutcomes);
  return GraphRunEnd::kDone;
}

GraphRunEnd EquityGraphRun::HandVsRange() {
  const CardMask excluded = ExactHandsMask(1) | m_dead;  // not in player 1's hand, not on the next street
  // Player 1's row is narrowed to the drawn hand for each outcome (the next calculation
  // expands the rows again).
  const CardMask firstHand = g_graphRangeMasks[0][0];
  // Entry 0 and the count are overwritten below, so both are saved for the next draw.
  const int firstCount = g_graphRangeCounts[0];

  m_sink.StartCurve(kCurveHandVsRange, kHandOutcomes);
  const int nextStreet = m_boardCards == 0 ? 3 : m_boardCards + 1;
  for (int attempt = 1; m_counted < kHandOutcomes; ++attempt) {
    if (attempt > kGiveUpAttempts && m_counted == 0) return GraphRunEnd::kNoResults;
    // Without this, the hand drawn last time would stand in for the first hand of the range.
    g_graphRangeMasks[0][0] = firstHand;
    g_graphRangeCounts[0] = firstCount;
    CardMask hand = 0;
    for (int draws = 1;; ++draws) {
      hand = g_graphRangeMasks[0][SecureRandomValue() % static_cast<unsigned>(firstCount)];
      if (!(hand & (excluded | m_board))) break;
      if (draws >= kMaxDealsPerOutcome) return GraphRunEnd::kNoResults;
    }
    g_graphRangeMasks[0][0] = hand;
    g_graphRangeCounts[0] = 1;
    // The drawn hand is excluded too, so the next street cannot take one of its cards.
    const CardMask board = DealRandomBoard(nextStreet, m_boardText, hand | excluded);
    const bool counted = Simulate(board, kHandTrials) && Record(1);
    if (!m_sink.ReportProgress(m_counted, m_counted * 100 / kHandOutcomes)) return GraphRunEnd::kStopped;
    if (counted && m_counted % 10 == 0) Publish(kCurveHandVsRange);
  }
  Publish(kCurveHandVsRange);
  m_sink.SetTotal(kCurveHandVsRange, m_counted);
  return GraphRunEnd::kDone;
}
