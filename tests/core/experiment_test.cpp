// The hand-against-random-hands experiment and the developer command's loop.

#include "core/experiment_random.h"
#include "core/experiment_random_probe.h"
#include "core/experiment_run.h"
#include "core/platform_random.h"
#include "core/platform_random_probe.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>

namespace {

// Seeds the generator with 41 before a test and clears the seed afterwards, so simulations repeat
// exactly and no seed leaks into the next test.
class Experiment : public testing::Test {
protected:
    void SetUp() override { SetRandomTestSeed(41); }
    void TearDown() override { ClearRandomTestSeed(); }
};

// The arrays hold percentages by seat: seat 0 plays the given hand and the other seats get random
// ones.
struct Results {
    double highWin[kExperimentSeats], highTie[kExperimentSeats], lowWin[kExperimentSeats];
    double lowTie[kExperimentSeats], scoop[kExperimentSeats], equity[kExperimentSeats];
    int code = 0;
};

Results Simulate(const wchar_t* hand)
{
    Results r;
    // -1 is no possible percentage, so a later 0.0 proves that the call wrote the array even when
    // it failed.
    std::fill(std::begin(r.equity), std::end(r.equity), -1.0);
    r.code = SimulateHandVsRandomHands(hand, r.highWin, r.highTie, r.lowWin, r.lowTie, r.scoop, r.equity);
    return r;
}

TEST_F(Experiment, SeatsShareEveryPotAndTheRandomSeatsAreAlike)
{
    const Results r = Simulate(L"AhAdKhKd");
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(std::accumulate(r.equity, r.equity + kExperimentSeats, 0.0), 100.0, 1e-9);
    // Each half pot goes to someone whenever it is played.
    const double high = std::accumulate(r.highWin, r.highWin + 8, 0.0) + std::accumulate(r.highTie, r.highTie + 8, 0.0);
    EXPECT_NEAR(high, 100.0, 1e-9);
    const double low = std::accumulate(r.lowWin, r.lowWin + 8, 0.0) + std::accumulate(r.lowTie, r.lowTie + 8, 0.0);
    // The low half is not played in every deal, so its shares add up to clearly more than nothing
    // but less than 100.
    EXPECT_GT(low, 20.0);
    EXPECT_LT(low, 100.0);
    // A strong hand beats its fair share of one pot in eight; the others are alike.
    EXPECT_GT(r.equity[0], 100.0 / 8 + 3);
    // What seat 0 leaves is split over seven seats: an equity of 20 would give the others 80 / 7,
    // about 11.43 each.
    const double others = (100.0 - r.equity[0]) / 7;
    for (int k = 1; k < kExperimentSeats; ++k) {
        EXPECT_NEAR(r.equity[k], others, 0.5) << k;
        EXPECT_LE(r.scoop[k], r.highWin[k]);
    }
}

TEST_F(Experiment, SameSeedSameResults)
{
    const Results a = Simulate(L"Ts9s8d7d");
    // Rewinds the generator to where SetUp left it; without this the second run would go on with
    // later numbers.
    SetRandomTestSeed(41);
    const Results b = Simulate(L"Ts9s8d7d");
    // Compared without a tolerance, because the same draws go through the same arithmetic.
    EXPECT_TRUE(std::equal(a.equity, a.equity + 8, b.equity));
    EXPECT_TRUE(std::equal(a.scoop, a.scoop + 8, b.scoop));
}

TEST_F(Experiment, MissingArrayOrHandGiveMinusFour)
{
    double v[6][kExperimentSeats];
    EXPECT_EQ(SimulateHandVsRandomHands(L"AhAdKhKd", v[0], v[1], v[2], v[3], nullptr, v[5]), -4);
    // The ace of hearts appears twice, so the hand has only three different cards.
    const Results twice = Simulate(L"AhAhKhKd");
    EXPECT_EQ(twice.code, -4);
    EXPECT_EQ(twice.equity[0], 0.0);
    EXPECT_EQ(Simulate(L"").code, -4);
}

TEST(DealRandomHand, FourCardsAvoidingTheExcludedOnes)
{
    SetRandomTestSeed(5);
    // The XOR clears bits 16 to 20 of an all-ones mask. Only five cards stay free, which leaves
    // five possible hands and makes nearly every careless draw hit an excluded card.
    const CardMask excluded = ~CardMask{0} ^ (CardMask{0x1F} << 16);  // all but five clubs
    for (int i = 0; i < 200; ++i) {
        const CardMask hand = DealRandomHand(excluded);
        // Four set bits also mean that no card was dealt twice.
        EXPECT_EQ(pokereval::numCards(hand), 4);
        EXPECT_EQ(hand & excluded, 0u);
    }
    ClearRandomTestSeed();
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two classes, filled by hand.
void TwoClasses(COmahaBase& base)
{
    // The full table is allocated although only two records are filled; m_classCount is what ends
    // the run. The hand table stays null, as the experiment works from the class cards.
    base.m_classes.reset(new HandClassRecord[kClassCount]);
    base.m_classCount = 2;
    // Each pair is rank, then suit. Ranks count down from the ace, 0, to the deuce, 12.
    const CardPair aakk[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const CardPair low[4] = {{0, 0}, {11, 0}, {12, 1}, {10, 2}};  // Ad 3d 2h 4s
    std::copy(aakk, aakk + 4, base.m_classes[0].cards);
    std::copy(low, low + 4, base.m_classes[1].cards);
}

// Records a caption before it decides, so the class that triggers the stop is still run and
// counted. With a limit of 1 the first call already returns false.
class Collect : public ExperimentProgress {
public:
    explicit Collect(int stopAfter) : m_stopAfter(stopAfter) {}
    bool ClassDone(int classIndex, const std::wstring& name) override
    {
        captions.push_back(std::to_wstring(classIndex) + L": " + name);
        return static_cast<int>(captions.size()) < m_stopAfter;
    }
    std::vector<std::wstring> captions;

private:
    int m_stopAfter;
};

TEST_F(Experiment, CommandAppendsOneLinePerClassToAnExistingFile)
{
    TempFolder folder;
    COmahaBase base;
    TwoClasses(base);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command opens the file.
    std::ofstream(folder.path() / "Omaharandom.txt", std::ios::binary) << "earlier\n";
    Collect progress(99);
    EXPECT_EQ(RunRandomHandsExperiment(base, 0, &progress, folder.path()), 2);
    EXPECT_EQ(progress.captions, (std::vector<std::wstring>{L"0: AaAbKaKb", L"1: Aa3a2b4c"}));
    std::istringstream lines(ReadText(folder.path() / "Omaharandom.txt"));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "earlier");
    for (const char* name : {"AaAbKaKb\t", "Aa3a2b4c\t"}) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(name, 0), 0u) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '%'), 6) << line;
    }
    // The last line break starts no further line, so reading fails right after the second class.
    EXPECT_FALSE(std::getline(lines, line));
}

// A class's line: its name, then the equity, high win, high tie, low win, low
// tie and scoop of its hand, each a tab and a percentage of six characters
// with two decimals.
TEST_F(Experiment, LineHoldsTheSixValuesOfTheClassHandInOrder)
{
    TempFolder folder;
    COmahaBase base;
    TwoClasses(base);
    // Creates an empty file, since the command only appends to one that exists.
    std::ofstream(folder.path() / "Omaharandom.txt", std::ios::binary).flush();
    Collect once(1);
    ASSERT_EQ(RunRandomHandsExperiment(base, 0, &once, folder.path()), 1);
    SetRandomTestSeed(41);  // the command's run again
    // The command simulated this class first, so a fresh seed and the same hand text must
    // reproduce its numbers.
    const Results r = Simulate(base.GetSingleHand(0, 1).c_str());
    ASSERT_EQ(r.code, 0);
    const std::string line = ReadText(folder.path() / "Omaharandom.txt");
    ASSERT_TRUE(std::regex_match(line, std::regex(R"(AaAbKaKb(\t[ \d]{3}\.\d\d%){6}\n)"))) << line;
    const double expected[6] = {r.equity[0], r.highWin[0], r.highTie[0], r.lowWin[0], r.lowTie[0], r.scoop[0]};
    // Drops the eight letters of the name. Extraction then skips the tabs and the padding blanks
    // by itself.
    std::istringstream fields(line.substr(8));
    for (double value : expected) {
        double written = -1;
        char percent = 0;
        fields >> written >> percent;
        // Two decimals round by at most 0.005; the small extra covers floating-point error.
        EXPECT_NEAR(written, value, 0.005 + 1e-9) << line;
    }
}

TEST_F(Experiment, CommandStopsOnRequestAndCreatesNoFile)
{
    TempFolder folder;
    COmahaBase base;
    TwoClasses(base);
    Collect stopAtOnce(1);
    EXPECT_EQ(RunRandomHandsExperiment(base, 0, &stopAtOnce, folder.path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Omaharandom.txt"));
    // From the last class exactly one runs; from beyond it none.
    Collect all(99);
    EXPECT_EQ(RunRandomHandsExperiment(base, 1, &all, folder.path()), 1);
    EXPECT_EQ(RunRandomHandsExperiment(base, 2, &all, folder.path()), 0);
    // The one caption comes from the run started at class 1; the run started at 2 made no call.
    EXPECT_EQ(all.captions.size(), 1u);
}

// Without tables there is no class to run: the collecting file gets no line (a line per class
// index would name the base's "invalid Index" text as a hand with 0 % everywhere).
TEST_F(Experiment, ABaseWithoutTablesRunsNothingAndLeavesTheFileAlone)
{
    TempFolder folder;
    COmahaBase base;
    std::ofstream(folder.path() / "Omaharandom.txt", std::ios::binary) << "earlier\n";
    // The limit of 3 would end a wrongly started run early instead of simulating class after
    // class.
    Collect progress(3);
    EXPECT_EQ(RunRandomHandsExperiment(base, 0, &progress, folder.path()), 0);
    EXPECT_TRUE(progress.captions.empty());
    EXPECT_EQ(ReadText(folder.path() / "Omaharandom.txt"), "earlier\n");
}

}  // namespace
