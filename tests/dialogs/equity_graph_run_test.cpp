// The equity graph's calculation without its window, seen as its dialog sees it (progress,
// published counts, totals): the next-card graph against exact enumeration with the evaluator,
// dead cards, the three methods, the give-up rules, Stop, outcomes without a valid deal, and the
// random next street.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "app/omaha_app.h"
#include "dialogs/equity_graph_run.h"
#include "dialogs/equity_graph_run_probe.h"
#include "equity_graph_reference.h"
#include "gui_harness.h"
#include "string_table.h"

namespace {

COmahaVantornApp g_app;

// Records what the run tells its dialog; can ask for Stop after a number of progress reports.
struct Recorder : EquityGraphSink {
  int startedCurve = -1, planned = -1;
  int totals[3] = {-1, -1, -1};
  bool steps = false;
  int progressReports = 0;
  int stopAfter = -1;
  int publications = 0;
  int publishedCurve = -1;
  std::vector<int> published = std::vector<int>(kGraphLevels, 0);  // the last counts per bucket

  void StartCurve(int curve, int plannedOutcomes) override {
    startedCurve = curve;
    planned = plannedOutcomes;
  }
  bool ReportProgress(int, int) override {
    ++progressReports;
    return stopAfter < 0 || progressReports <= stopAfter;
  }
  void Publish(int curve, const int* histogram) override {
    ++publications;
    publishedCurve = curve;
    published.assign(histogram, histogram + kGraphLevels);
  }
  void SetTotal(int curve, int total) override { totals[curve] = total; }
  void UseSteps() override { steps = true; }
  int PublishedOutcomes() const { return std::accumulate(published.begin(), published.end(), 0); }
};

// Outcomes of buckets 0..k, for every k.
std::vector<int> Cumulative(const std::vector<int>& histogram) {
  std::vector<int> sums(histogram.size());
  std::partial_sum(histogram.begin(), histogram.end(), sums.begin());
  return sums;
}

class EquityGraphRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const TableLoadResult loaded = g_app.m_handBase.LoadTables(gui::ExeFolder());
    ASSERT_TRUE(loaded.Loaded());
    g_app.m_randomKeyword.LoadString(IDS_RANDOM_KEYWORD);  // as start-up loads it
    g_app.SyncRangeSettings();
  }

  GraphRunEnd RunGraph(const std::vector<std::wstring>& ranges, const std::wstring& board, GraphMethod method,
                       int quality = 5, bool hiLo = false) {
    EXPECT_TRUE(run_.Prepare(ranges, board));
    return run_.Run(method, quality, hiLo);
  }

  Recorder sink_;
  EquityGraphRun run_{g_app.m_handBase, sink_};
};

TEST_F(EquityGraphRunTest, EveryNextCardAgreesWithExactEnumeration) {
  const struct Case {
    const wchar_t *hand1, *hand2, *board;
    bool hiLo;
    int quality;
    const wchar_t* dead = L"";
  } cases[] = {
      {L"AsKsQdJd", L"9h9c8h7c", L"Ts9d2h3c", false, 5},  // turn: every river decides
      {L"As3sQdJd", L"9h9c8h6c", L"7s4d2h5c", true, 5},   // the same in Hi/Lo, lows split
      {L"AsKsQdJd", L"9h9c8h7c", L"Ts9d2h", false, 0},    // flop: each turn simulated over the river
      {L"As3sQdJd", L"9h9c8h6c", L"7s4d2h", true, 0},
      // A dead card is no next card and no river: player 1 wins on 11 of 39 rivers, not 12 of 40.
      {L"AsKsQdJd", L"9h9c8h7c", L"Ts9d2h3c", false, 5, L"Kh"},
      {L"AsKsQdJd", L"9h9c8h7c", L"Ts9d2h", false, 5, L"KhJc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.board) + (c.hiLo ? L" Hi/Lo" : L" Hi") + L" dead " + c.dead);
    Recorder sink;
    EquityGraphRun run(g_app.m_handBase, sink);
    ASSERT_TRUE(run.Prepare({c.hand1, c.hand2}, c.board, c.dead));
    ASSERT_EQ(run.Run(kMethodRangeVsRange, c.quality, c.hiLo), GraphRunEnd::kDone);

    const CardMask hand1 = ParseCardString(c.hand1), hand2 = ParseCardString(c.hand2);
    const CardMask board = ParseCardString(c.board), dead = ParseCardString(c.dead);
    const int boardCards = pokereval::numCards(board);
    // A card of an exact hand or a dead card is no next card.
    const int expectedOutcomes = 52 - boardCards - 8 - pokereval::numCards(dead);
    const int trials = 2 * (c.quality == 0 ? 10000 : 500);
    // Every next card once, valued exactly: each simulated equity lies within its tolerance,
    // so its bucket lies between those of the tolerance's ends.
    std::vector<int> lowest(kGraphLevels, 0), highest(kGraphLevels, 0), exactBuckets(kGraphLevels, 0);
    for (int i = 0; i < 52; ++i) {
      const CardMask next = board | pokereval::cardMask(i);
      if (next == board || (next & (hand1 | hand2 | dead))) continue;
      const graphtest::Exact exact = graphtest::Enumerate(hand1, hand2, next, c.hiLo, dead);
      const double tolerance = graphtest::Tolerance(exact, trials);
      ++lowest[std::clamp(EquityGraphRunProbe::Bucket(exact.equity - tolerance), 0, 100)];
      ++highest[std::clamp(EquityGraphRunProbe::Bucket(exact.equity + tolerance), 0, 100)];
      ++exactBuckets[EquityGraphRunProbe::Bucket(exact.equity)];
    }
    EXPECT_EQ(sink.publishedCurve, kCurveRangeVsRange);
    EXPECT_EQ(sink.PublishedOutcomes(), expectedOutcomes) << "an equity of 0 counts in the next-card graph";
    const std::vector<int> shown = Cumulative(sink.published), atMost = Cumulative(lowest),
                           atLeast = Cumulative(highest);
    for (int k = 0; k < kGraphLevels; ++k) {
      EXPECT_LE(shown[k], atMost[k]) << "outcomes up to bucket " << k;
      EXPECT_GE(shown[k], atLeast[k]) << "outcomes up to bucket " << k;
    }
    // On a turn every river decides: no spread, the buckets are exact.
    if (boardCards == 4) { EXPECT_EQ(sink.published, exactBuckets); }
    EXPECT_EQ(sink.totals[kCurveRangeVsRange], expectedOutcomes);
    EXPECT_EQ(sink.planned, expectedOutcomes);
    EXPECT_TRUE(sink.steps);
  }
}

TEST_F(EquityGraphRunTest, EveryPlayerRandomIsOneStepWithoutSimulation) {
  for (const wchar_t* board : {L"", L"Ah7c2d", L"Ah7c2d9s4h"}) {
    Recorder sink;
    EquityGraphRun run(g_app.m_handBase, sink);
    ASSERT_TRUE(run.Prepare({L"random", L"random", L"random"}, board));
    sink.stopAfter = 0;  // a simulation would report progress first, and stop
    EXPECT_EQ(run.Run(kMethodRangeVsRange, 0, false), GraphRunEnd::kDone);
    EXPECT_EQ(sink.startedCurve, -1) << "nothing simulated";
    EXPECT_EQ(sink.published[33], 100) << "100 / 3 players";
    EXPECT_EQ(sink.PublishedOutcomes(), 100);
    EXPECT_EQ(sink.totals[kCurveRangeVsRange], 100);
    EXPECT_TRUE(sink.steps);
  }
}

TEST_F(EquityGraphRunTest, NothingToSimulate) {
  // No player at all, empty texts, and a range that selects no hand: nothing to deal, no
  // division by zero.
  EXPECT_FALSE(run_.Prepare({}, L"Ah7c2d"));
  EXPECT_EQ(run_.Run(kMethodRangeVsRange, 0, false), GraphRunEnd::kNoResults);
  EXPECT_FALSE(run_.Prepare({L"", L""}, L"Ah7c2d"));
  EXPECT_EQ(run_.Run(kMethodRangeVsRange, 0, false), GraphRunEnd::kNoResults);
  EXPECT_FALSE(run_.Prepare({L"AsKsQdJd", L"AsAsAsAs"}, L""));
  EXPECT_EQ(run_.Run(kMethodHandVsHand, 0, false), GraphRunEnd::kNoResults);

  const struct {
    std::vector<std::wstring> ranges;
    const wchar_t* board;
    GraphMethod method;
    const wchar_t* dead = L"";
  } clashes[] = {
      {{L"AsKsQdJd", L"AsQhJh2c"}, L"", kMethodRangeVsRange},  // two exact hands share the ace
      {{L"AsKsQdJd", L"KK**", L"QdJhTh2c"}, L"Ad7c2s", kMethodHandVsHand},
      {{L"AsKsQdJd", L"9h9c8h7c"}, L"Ks7c2d", kMethodHandVsRange},  // an exact hand holds a board card
      {{L"AsKsQdJd", L"9h9c8h7c"}, L"Ad7c2s", kMethodRangeVsRange, L"8h"},  // or a dead card
  };
  for (const auto& c : clashes) {
    Recorder sink;
    EquityGraphRun run(g_app.m_handBase, sink);
    ASSERT_TRUE(run.Prepare(c.ranges, c.board, c.dead));
    EXPECT_EQ(run.Run(c.method, 0, false), GraphRunEnd::kNoResults);
    EXPECT_EQ(sink.startedCurve, -1) << "refused before anything is simulated";
    EXPECT_EQ(sink.progressReports, 0);
  }

  // A board of five cards has no next street: done, nothing computed.
  Recorder sink;
  EquityGraphRun river(g_app.m_handBase, sink);
  ASSERT_TRUE(river.Prepare({L"AA**", L"KK**"}, L"Ah7c2d9s4h"));
  EXPECT_EQ(river.Run(kMethodRangeVsRange, 0, false), GraphRunEnd::kDone);
  EXPECT_EQ(sink.startedCurve, -1);
  EXPECT_EQ(sink.progressReports, 0);
  EXPECT_EQ(sink.publications, 0);
}

TEST_F(EquityGraphRunTest, AnOutcomeWithoutValidDealIsLeftOutNotCountedAsZero) {
  // Every hand of player 2 holds the ace and king of hearts: with either as the turn card no
  // deal is valid.
  ASSERT_EQ(RunGraph({L"QsQdJcTc", L"AhKh**"}, L"2c3d4s", kMethodRangeVsRange), GraphRunEnd::kDone);
  const int boards = 52 - 3 - 4;
  EXPECT_EQ(sink_.planned, boards);
  EXPECT_EQ(sink_.progressReports, boards) << "every turn card is valued";
  // Any other turn card counts, an equity of 0 too (next-card graph).
  EXPECT_EQ(sink_.PublishedOutcomes(), boards - 2) << "neither in the curve nor in its total";
  EXPECT_EQ(sink_.totals[kCurveRangeVsRange], boards - 2);
}

TEST_F(EquityGraphRunTest, HandMethodsCountFiveHundredOutcomesOnTheNextStreet) {
  const struct {
    GraphMethod method;
    GraphCurve curve;
    const wchar_t* board;
  } cases[] = {
      {kMethodHandVsHand, kCurveHandVsHand, L"Ah7c2d"},
      {kMethodHandVsRange, kCurveHandVsRange, L"Ah7c2d"},
      {kMethodHandVsHand, kCurveHandVsHand, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + " on \"" + CStringA(c.board).GetString() + "\"");
    Recorder sink;
    EquityGraphRun run(g_app.m_handBase, sink);
    // Player 1 holds aces (a set on the flop): it never falls below half a percent.
    ASSERT_TRUE(run.Prepare({L"AA**", L"random", L"AsKsQdJd"}, c.board));
    ASSERT_EQ(run.Run(c.method, 0, false), GraphRunEnd::kDone);
    EXPECT_EQ(sink.startedCurve, c.curve);
    EXPECT_EQ(sink.publishedCurve, c.curve);
    EXPECT_EQ(sink.PublishedOutcomes(), 500);
    EXPECT_EQ(sink.published[0], 0) << "below half a percent is left out";
    EXPECT_EQ(sink.totals[c.curve], 500);
    // Progress comes after every attempt, so the reports beyond 500 are the dropped outcomes.
    // The next street keeps clear of the exact hands only: in Hand vs. Hand it often takes a
    // card dealt to player 1 or 2, and that outcome has no valid deal (one in ten or more); in
    // Hand vs. Range the drawn hand is kept clear too and the ranges are dealt around the
    // board, so none is dropped.
    const int dropped = sink.progressReports - 500;
    if (c.method == kMethodHandVsHand)
      EXPECT_GT(dropped, 50);
    else
      EXPECT_LE(dropped, 3);
  }
}

TEST_F(EquityGraphRunTest, PlayerOneDrawingDeadEndsAfterNinetyNineAttempts) {
  for (GraphMethod method : {kMethodHandVsHand, kMethodHandVsRange}) {
    // Player 2 holds the royal flush on the turn: player 1 never has half a percent. Nor when
    // his only winning river, the last king, is a dead card: it never comes.
    const struct {
      std::vector<std::wstring> hands;
      const wchar_t *board, *dead;
    } deadDraws[] = {{{L"2c2h4d5d", L"JsTs3c3h"}, L"AsKsQs2d", L""}, {{L"KhKc9d8d", L"AhAd4s5s"}, L"AsKd7c2h", L"Ks"}};
    for (const auto& c : deadDraws) {
      SCOPED_TRACE(std::wstring(c.board) + L" dead " + c.dead);
      Recorder sink;
      EquityGraphRun run(g_app.m_handBase, sink);
      ASSERT_TRUE(run.Prepare(c.hands, c.board, c.dead));
      EXPECT_EQ(run.Run(method, 0, false), GraphRunEnd::kNoResults);
      EXPECT_EQ(sink.progressReports, 99) << "one report per attempt";
      EXPECT_EQ(sink.publications, 0) << "nothing counted";
    }

    // These methods repeat until 500 outcomes count, however rarely one does: Stop is taken
    // at every attempt, also while every outcome is being dropped.
    Recorder stopping;
    stopping.stopAfter = 5;
    EquityGraphRun stopped(g_app.m_handBase, stopping);
    ASSERT_TRUE(stopped.Prepare({L"2c2h4d5d", L"JsTs3c3h"}, L"AsKsQs2d"));
    EXPECT_EQ(stopped.Run(method, 0, false), GraphRunEnd::kStopped);
    EXPECT_EQ(stopping.progressReports, 6);
  }
}

TEST_F(EquityGraphRunTest, StopEndsTheRunAtTheNextProgressReport) {
  sink_.stopAfter = 3;
  EXPECT_EQ(RunGraph({L"AA**", L"KK**"}, L"", kMethodRangeVsRange, 0), GraphRunEnd::kStopped);
  EXPECT_EQ(sink_.planned, kGraphFlopCount);
  EXPECT_EQ(sink_.progressReports, 4) << "the fourth report stops";
  EXPECT_EQ(sink_.totals[kCurveRangeVsRange], -1) << "the total planned at the start stays";
}

TEST_F(EquityGraphRunTest, RandomFlopsLeaveOutFlopsBelowHalfAPercent) {
  ASSERT_EQ(RunGraph({L"AsKsQdJd", L"random"}, L"", kMethodRangeVsRange, 5), GraphRunEnd::kDone);
  EXPECT_EQ(sink_.planned, 100);
  const int counted = sink_.PublishedOutcomes();
  EXPECT_EQ(sink_.published[0], 0) << "flops below half a percent are left out";
  EXPECT_EQ(sink_.totals[kCurveRangeVsRange], counted) << "of the curve and of its total";
  EXPECT_EQ(sink_.progressReports, counted) << "progress only for a counted flop";
  EXPECT_GT(counted, 80);
}

TEST(EquityGraphBoard, DealRandomBoardCompletesWithoutExcludedCards) {
  const CardMask excluded = ParseCardString(L"AsKsQdJd");
  const struct {
    const wchar_t* board;
    int wanted, cards;
  } cases[] = {{L"", 3, 3}, {L"Ah7c2d", 4, 4}, {L"Ah7c2d9h", 5, 5}, {L"Ah7c2d9h", 6, 5}, {L"Ah7c2d", 2, 3}};
  for (const auto& c : cases) {
    const CardMask known = ParseCardString(c.board);
    for (int i = 0; i < 200; ++i) {
      const CardMask board = EquityGraphRunProbe::DealRandomBoard(c.wanted, c.board, excluded);
      ASSERT_EQ(pokereval::numCards(board), c.cards) << c.board << " to " << c.wanted;
      ASSERT_EQ(board & known, known);
      ASSERT_FALSE(board & excluded);
    }
  }
}

TEST(EquityGraphBoard, BucketsRoundHalfUp) {
  EXPECT_EQ(EquityGraphRunProbe::Bucket(0.0), 0);
  EXPECT_EQ(EquityGraphRunProbe::Bucket(0.49), 0);
  EXPECT_EQ(EquityGraphRunProbe::Bucket(0.5), 1);
  EXPECT_EQ(EquityGraphRunProbe::Bucket(49.5), 50);
  EXPECT_EQ(EquityGraphRunProbe::Bucket(100.0), 100);
  EXPECT_LT(EquityGraphRunProbe::Bucket(std::nan("")), 0) << "no valid trial: no bucket";
}

}  // namespace
