// CalculateEquityHi and CalculateEquityHiLo, their single attempts, the
// tallies and the board completion.
#include "core/equity.h"
#include "core/equity_probe.h"
#include "core/equity_run.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

using namespace equity_detail;

namespace {

// Run() reads this once when it starts, so a change made during a run affects later runs only.
std::atomic<int> g_workers{0};  // 0: the machine's hardware threads

// Each thread its own stream, keyed at its first use.
SecureRandom& ThreadRandom()
{
    // Being thread-local, the stream needs no lock. CompleteBoard and the trials on one thread
    // draw from the same stream, while a run deals from the streams of its own dealers.
    thread_local SecureRandom random;
    return random;
}

}  // namespace

void SetEquityWorkers(int workers)
{
    g_workers.store(workers < 0 ? 0 : workers);
}

int EquityWorkers()
{
    const int set = g_workers.load();
    if (set > 0)
        return set;
    const unsigned hardware = std::thread::hardware_concurrency();
    // The library returns 0 when it can't tell the thread count; one worker then makes Run() deal
    // on the calling thread.
    return hardware == 0 ? 1 : static_cast<int>(hardware);
}

void EquityTallyHi::Reset()
{
    // Clearing raw bytes requires the tally to stay a plain struct of numbers; the run also
    // publishes tallies with memcpy.
    std::memset(this, 0, sizeof(*this));
}

void EquityTallyHiLo::Reset()
{
    std::memset(this, 0, sizeof(*this));
}

CardMask CompleteBoard(int have, int want, CardMask board, CardMask excluded)
{
    return DrawBoard(ThreadRandom(), have, want, board, excluded);
}

namespace equity_detail {

// Cards are found by character offset, two characters each: "Ah Kd 7c 2s" becomes "AhKd7c2s", so
// the turn is read at offset 6. With known = 4 the river stays empty.
StreetCards ReadStreetCards(std::wstring_view boardPart, int known)
{
    std::wstring compact;
    for (wchar_t c : boardPart) {
        if (c != L' ' && c != L'\t' && c != L',')  // the board edits accept tabs as blanks
            compact.push_back(c);
    }
    auto cardAt = [&compact](std::size_t at) {
        // Text that ends early gives an empty mask, and substr is never called past the end, where
        // it would throw.
        return at < compact.size() ? ParseCardString(compact.substr(at, 2)) : CardMask{0};
    };
    StreetCards cards;
    if (known >= 3)
        cards.flop = cardAt(0) | cardAt(2) | cardAt(4);
    if (known >= 4)
        cards.turn = cardAt(6);
    if (known >= 5)
        cards.river = cardAt(8);
    return cards;
}

}  // namespace equity_detail

namespace {

template <class Game>
int Calculate(const int* count, int n, std::wstring_view boardText, double (*results)[kMaxSeats],
              int allStreets, int toStreet, EquityProgressFn progress, void* user)
{
    RunRequest request;
    request.rows = g_playerRangeMasks;
    request.count = count;
    request.n = n;
    request.boardText = boardText;
    request.results = results;
    request.allStreets = allStreets;
    request.toStreet = toStreet;
    request.progress = progress;
    request.user = user;
    // The request holds only pointers and a view, so the caller's counts, text and result arrays
    // must outlive Run(), which returns once progress answers 0 or no deal is possible.
    return std::make_unique<EquityRun<Game>>(request)->Run();
}

template <class Game>
int Trial(const int* count, typename Game::Tally& tally, int n, CardMask board, CardMask dead,
          SecureRandom& random)
{
    SeatRanges seats;
    const int cards = pokereval::numCards(board);
    // Leaving here doesn't touch the tally, whereas a rejected deal still counts as an attempt.
    if (!seats.Init(g_playerRangeMasks, count, n, random) || cards < 3 || cards > 5)
        return 0;
    CardDeck deck;
    deck.Set(board | dead);
    BoardCache cache;
    ++tally.attempts;
    // The card count is passed as both have and want, so a four-card board is already complete and
    // needs no draw.
    return Attempt<Game>(tally, seats, random, deck, cache, board, cards, cards, dead) ? 1 : 0;
}

}  // namespace

int CalculateEquityHi(const int count[kMaxSeats], int n, std::wstring_view boardText,
                      double (*results)[kMaxSeats], int allStreets, int toStreet,
                      EquityProgressFn progress, void* user)
{
    return Calculate<HiGame>(count, n, boardText, results, allStreets, toStreet, progress, user);
}

int CalculateEquityHiLo(const int count[kMaxSeats], int n, std::wstring_view boardText,
                        double (*results)[kMaxSeats], int allStreets, int toStreet,
                        EquityProgressFn progress, void* user)
{
    return Calculate<HiLoGame>(count, n, boardText, results, allStreets, toStreet, progress, user);
}

int RunHiTrial(const int count[kMaxSeats], EquityTallyHi& tally, int n, CardMask board, CardMask dead)
{
    return Trial<HiGame>(count, tally, n, board, dead, ThreadRandom());
}

int RunHiLoTrial(const int count[kMaxSeats], EquityTallyHiLo& tally, int n, CardMask board,
                 CardMask dead)
{
    return Trial<HiLoGame>(count, tally, n, board, dead, ThreadRandom());
}
