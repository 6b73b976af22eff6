// Evaluators: high hands, eight-or-better lows, Omaha Hi/Lo.
#include <algorithm>
#include <bit>

#include "pokereval/pokereval.h"
#include "pokereval/tables.h"

namespace pokereval {

using detail::kAllCards;
using detail::kRankBits;
using detail::Tables;
using detail::tables;

namespace {

inline std::uint32_t field(CardMask cards, int shift) {
  return static_cast<std::uint32_t>(cards >> shift) & kRankBits;
}

inline std::uint32_t rankMask(CardMask cards) {
  return static_cast<std::uint32_t>((cards | (cards >> 16) | (cards >> 32) | (cards >> 48)) & kRankBits);
}

// Rank (0..15) of the lowest card of a mask; a mask of zero gives 0 (countr_zero 64 & 15).
inline int lowestRank(CardMask cards) { return std::countr_zero(cards) & 15; }

// Straight-flush windows, best first: the five-rank masks ace-high down to the wheel.
constexpr std::uint32_t kWindows[10] = {0x1F00, 0x0F80, 0x07C0, 0x03E0, 0x01F0,
                                        0x00F8, 0x007C, 0x003E, 0x001F, 0x100F};

// The top three ranks of a mask of three to five ranks.
inline std::uint32_t top3(const Tables& t, std::uint32_t m) {
  m = t.nbits[m] > 3 ? m & (m - 1) : m;
  m = t.nbits[m] > 3 ? m & (m - 1) : m;
  return m;
}

// What a board contributes, computed once per board.
struct BoardInfo {
  int rowOffset;           // row of the board's ranks in hiRows
  int flushShift;          // 16 * field of the suit with three or more board cards, else 0
  std::uint32_t flushBoard;  // that suit's board ranks
  std::uint32_t flushTop3;   // their top three
  std::uint32_t lowBoard;    // board ranks ace..eight as a low mask
};

// Row offset of a five-card board, from its rank set and the ranks its suits repeat (no sort).
inline int fiveCardRowOffset(const Tables& t, CardMask board) {
  const int index = detail::rowIndex5OfFields(t, field(board, 0), field(board, 16), field(board, 32), field(board, 48));
  return (detail::kRowBase[5] + index) * detail::kRowSize;
}

inline BoardInfo boardInfo(const Tables& t, CardMask board, int n) {
  BoardInfo bi;
  if (n == 5) {
    bi.rowOffset = fiveCardRowOffset(t, board);
  } else {
    int r[5] = {0, 0, 0, 0, 0};
    CardMask m = board;
    for (int i = 0; i < n; ++i) {
      r[i] = lowestRank(m);
      m &= m - 1;
    }
    bi.rowOffset = detail::boardRowOffset(t, r, n);
  }
  // The suit with three or more board cards (only one can have three on a board of up to five); without
  // one, field 0 with no ranks (flushTop3 = 0).
  bi.flushShift = 0;
  bi.flushBoard = 0;
  for (int shift = 0; shift < 64; shift += 16) {
    const std::uint32_t bs = field(board, shift);
    const bool three = t.nbits[bs] >= 3;
    bi.flushShift = three ? shift : bi.flushShift;
    bi.flushBoard = three ? bs : bi.flushBoard;
  }
  bi.flushTop3 = top3(t, bi.flushBoard);
  bi.lowBoard = detail::lowMaskOfRanks(rankMask(board));
  return bi;
}

// The best flush or straight flush of a hole with two or more cards of the board's flush suit (bi.flushTop3
// != 0), or -1 when the hole has fewer than two of that suit: the two best suited hole ranks with the three
// best suited board ranks make the best flush.
inline int flushClassOf(const Tables& t, const BoardInfo& bi, CardMask hole) {
  const std::uint32_t hs = field(hole, bi.flushShift);
  const std::uint32_t hs2 = t.top2[hs];
  if (hs2 == 0) return -1;
  int c = t.flushClass[hs2 | bi.flushTop3];
  if (t.straightVal[hs | bi.flushBoard] != 0) {
    // A straight flush needs a window of exactly three board ranks, the other two in the hole.
    for (std::uint32_t w : kWindows) {
      if (t.nbits[bi.flushBoard & w] == 3 && (w & ~bi.flushBoard & ~hs) == 0) {
        c = std::max<int>(c, t.flushClass[w]);
        break;
      }
    }
  }
  return c;
}

// Best non-flush class of the hole's six two-card splits (their rank-pair columns) on the board's row.
inline int rowClass(const std::int16_t* row, const std::uint8_t* column) {
  const int m01 = std::max<int>(row[column[0]], row[column[1]]);
  const int m02 = std::max<int>(row[column[2]], row[column[3]]);
  const int m03 = std::max<int>(row[column[4]], row[column[5]]);
  return std::max(std::max(m01, m02), m03);
}

// The rank-pair columns of a hole's six two-card splits: 01|23, 02|13, 03|12.
inline void holeColumns(const Tables& t, CardMask hole, std::uint8_t* column) {
  CardMask h = hole;
  const int r0 = lowestRank(h);
  h &= h - 1;
  const int r1 = lowestRank(h);
  h &= h - 1;
  const int r2 = lowestRank(h);
  h &= h - 1;
  const int r3 = lowestRank(h);
  const std::uint8_t* pi = t.pairIndex;
  column[0] = pi[r0 * 16 + r1];
  column[1] = pi[r2 * 16 + r3];
  column[2] = pi[r0 * 16 + r2];
  column[3] = pi[r1 * 16 + r3];
  column[4] = pi[r0 * 16 + r3];
  column[5] = pi[r1 * 16 + r2];
}

// Best class of a hole against a board; flushes only when the board has three of a suit and the hole two.
inline int omahaHighClass(const Tables& t, const BoardInfo& bi, CardMask hole) {
  std::uint8_t column[6];
  holeColumns(t, hole, column);
  const int m = rowClass(t.hiRows + bi.rowOffset, column);
  if (bi.flushTop3 == 0) return m;
  return std::max(m, flushClassOf(t, bi, hole));
}

inline LowHandVal omahaLow(const Tables& t, std::uint32_t lowBoard, CardMask hole) {
  return t.low8Val[t.omahaLow[lowBoard][detail::lowMaskOfRanks(rankMask(hole))]];
}

}  // namespace

HandVal evalHigh(CardMask cards) {
  const Tables& t = tables();
  const std::uint32_t s = field(cards, 0), c = field(cards, 16), d = field(cards, 32), h = field(cards, 48);
  const detail::RepeatedRanks r = detail::repeatedRanks(s, c, d, h);
  // flushVal is 0 for a suit with fewer than five cards.
  const HandVal f = std::max(std::max(t.flushVal[s], t.flushVal[c]), std::max(t.flushVal[d], t.flushVal[h]));
  if (f != 0) {
    // With seven cards or fewer no full house or quads can exist beside a flush; with more, compare.
    if (r.m3 == 0 || handType(f) == kStraightFlush) return f;
    return std::max(f, detail::nonFlushValue(t, r.ranks, r.m2, r.m3, r.m4));
  }
  return detail::nonFlushValue(t, r.ranks, r.m2, r.m3, r.m4);
}

LowHandVal evalLow8(CardMask cards) {
  const Tables& t = tables();
  return t.low8Val[detail::lowMaskOfRanks(rankMask(cards))];
}

int evalOmaha(CardMask hole, CardMask board, HandVal* hi, LowHandVal* lo) {
  if (((hole | board) & ~kAllCards) != 0 || (hole & board) != 0) return 1;
  if (numCards(hole) != 4) return 1;
  const int nb = numCards(board);
  if (nb < 3 || nb > 5) return 1;
  const Tables& t = tables();
  const BoardInfo bi = boardInfo(t, board, nb);
  if (hi != nullptr) *hi = t.classVal[omahaHighClass(t, bi, hole)];
  if (lo != nullptr) *lo = omahaLow(t, bi.lowBoard, hole);
  return 0;
}

// ---------------------------------------------------------------------------------------------------------
// OmahaBoard
// ---------------------------------------------------------------------------------------------------------

int OmahaBoard::prepare(CardMask board) {
  count_ = 0;
  board_ = 0;
  rowOffset_ = 0;
  row_ = nullptr;
  flushShift_ = 0;
  flushBoard_ = flushTop3_ = 0;
  lowBoard_ = 0;
  lowPossible_ = false;
  if ((board & ~kAllCards) != 0) return 1;
  const int n = numCards(board);
  if (n < 3 || n > 5) return 1;
  const Tables& t = tables();
  const BoardInfo bi = boardInfo(t, board, n);
  rowOffset_ = bi.rowOffset;
  row_ = t.hiRows + bi.rowOffset;
  flushShift_ = static_cast<std::int8_t>(bi.flushShift);
  flushBoard_ = static_cast<std::uint16_t>(bi.flushBoard);
  flushTop3_ = static_cast<std::uint16_t>(bi.flushTop3);
  lowBoard_ = static_cast<std::uint8_t>(bi.lowBoard);
  lowPossible_ = t.nbits[lowBoard_] >= 3;
  board_ = board;
  count_ = n;
  return 0;
}

void OmahaBoard::prepareDealt(CardMask board) {
  const Tables& t = tables();
  board &= kAllCards;
  rowOffset_ = fiveCardRowOffset(t, board);
  row_ = t.hiRows + rowOffset_;
  // Cards per suit field, all four counted at once in their 16-bit lanes.
  CardMask c = board - ((board >> 1) & 0x5555555555555555ull);
  c = (c & 0x3333333333333333ull) + ((c >> 2) & 0x3333333333333333ull);
  c = (c + (c >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  c = (c + (c >> 8)) & 0x001F001F001F001Full;
  // Bit 3 of count + 5 is set for three to five cards; five cards leave room for one such suit.
  const CardMask three = (c + 0x0005000500050005ull) & 0x0008000800080008ull;
  const int shift = std::countr_zero(three) & 48;  // no such suit: 64 & 48 = 0, the spades with no ranks
  const int count = static_cast<int>((c >> shift) & 0x1F);
  std::uint32_t suited = three != 0 ? field(board, shift) : 0;
  flushShift_ = static_cast<std::int8_t>(shift);
  flushBoard_ = static_cast<std::uint16_t>(suited);
  // The top three: the lowest card goes while there are more.
  suited &= count > 3 ? suited - 1 : ~0u;
  suited &= count > 4 ? suited - 1 : ~0u;
  flushTop3_ = static_cast<std::uint16_t>(suited);
  lowBoard_ = static_cast<std::uint8_t>(detail::lowMaskOfRanks(rankMask(board)));
  lowPossible_ = t.nbits[lowBoard_] >= 3;
  board_ = board;
  count_ = 5;
}

// ---------------------------------------------------------------------------------------------------------
// OmahaHole
// ---------------------------------------------------------------------------------------------------------

int OmahaHole::prepare(CardMask hole) {
  *this = OmahaHole();
  if ((hole & ~kAllCards) != 0 || numCards(hole) != 4) return 1;
  const Tables& t = tables();
  holeColumns(t, hole, column_);
  lowHole_ = static_cast<std::uint8_t>(detail::lowMaskOfRanks(rankMask(hole)));
  lowPossible_ = t.nbits[lowHole_] >= 2;
  for (int s = 0; s < 4; ++s) {
    if (t.nbits[field(hole, 16 * s)] >= 2) flushSuits_ = static_cast<std::uint8_t>(flushSuits_ | (1u << s));
  }
  hole_ = hole;
  return 0;
}

// ---------------------------------------------------------------------------------------------------------
// OmahaBoardBase
// ---------------------------------------------------------------------------------------------------------

int OmahaBoardBase::prepareKnown(CardMask known, int boardCards) {
  *this = OmahaBoardBase();
  if ((known & ~kAllCards) != 0 || boardCards < 3 || boardCards > 5) return 1;
  const int n = numCards(known);
  if (n > boardCards) return 1;
  const Tables& t = tables();
  int r[5] = {0, 0, 0, 0, 0};
  CardMask m = known;
  for (int i = 0; i < n; ++i) {
    r[i] = lowestRank(m);
    m &= m - 1;
  }
  const int missing = boardCards - n;
  whole_ = missing > 2;
  if (!whole_) {
    // Rows of every completion; the entries a completion never reads (ranks of cards not there) are
    // filled all the same, which keeps any input inside the table.
    for (int a = 0; a < 16; ++a)
      for (int b = 0; b < 16; ++b) {
        int full[5] = {r[0], r[1], r[2], r[3], r[4]};
        if (missing >= 1) full[n] = a;
        if (missing == 2) full[n + 1] = b;
        rowOffset_[a * 16 + b] = detail::boardRowOffset(t, full, boardCards);
      }
  }
  for (int shift = 0; shift < 64; shift += 16) {
    if (t.nbits[field(known, shift)] >= 3) knownFlushShift_ = static_cast<std::int8_t>(shift);
  }
  knownLow_ = static_cast<std::uint8_t>(detail::lowMaskOfRanks(rankMask(known)));
  known_ = known;
  boardCards_ = boardCards;
  return 0;
}

void OmahaBoardBase::complete(CardMask added, OmahaBoard* out) const {
  if (whole_) {
    // A whole five-card board needs none of the checks (the caller guarantees the cards).
    if (boardCards_ == 5)
      out->prepareDealt(known_ | added);
    else
      out->prepare(known_ | added);
    return;
  }
  const Tables& t = tables();
  const CardMask board = known_ | added;
  const int r0 = lowestRank(added);
  const CardMask second = added & (added - 1);
  const int r1 = lowestRank(second);
  const int rowOffset = rowOffset_[r0 * 16 + r1];
  // A suit with three or more cards on the board has them all among the known cards, or has an added
  // card; at most one suit can. A card that is not there gives the spades, which is just another suit.
  int flushShift = 0;
  std::uint32_t flushBoard = 0;
  const int shifts[3] = {knownFlushShift_, std::countr_zero(added) & 48, std::countr_zero(second) & 48};
  for (int shift : shifts) {
    const std::uint32_t bs = field(board, shift);
    const bool three = t.nbits[bs] >= 3;
    flushShift = three ? shift : flushShift;
    flushBoard = three ? bs : flushBoard;
  }
  out->board_ = board;
  out->count_ = boardCards_;
  out->rowOffset_ = rowOffset;
  out->row_ = t.hiRows + rowOffset;
  out->flushShift_ = static_cast<std::int8_t>(flushShift);
  out->flushBoard_ = static_cast<std::uint16_t>(flushBoard);
  out->flushTop3_ = static_cast<std::uint16_t>(top3(t, flushBoard));
  out->lowBoard_ = static_cast<std::uint8_t>(knownLow_ | detail::lowMaskOfRanks(rankMask(added)));
  out->lowPossible_ = t.nbits[out->lowBoard_] >= 3;
}

namespace {

inline BoardInfo infoOf(int rowOffset, int flushShift, std::uint32_t flushBoard, std::uint32_t flushTop3,
                        std::uint32_t lowBoard) {
  return BoardInfo{rowOffset, flushShift, flushBoard, flushTop3, lowBoard};
}

}  // namespace

HandVal OmahaBoard::evalHi(CardMask hole) const {
  const Tables& t = tables();
  return t.classVal[omahaHighClass(t, infoOf(rowOffset_, flushShift_, flushBoard_, flushTop3_, lowBoard_), hole)];
}

void OmahaBoard::evalHiLo(CardMask hole, HandVal* hi, LowHandVal* lo) const {
  const Tables& t = tables();
  *hi = t.classVal[omahaHighClass(t, infoOf(rowOffset_, flushShift_, flushBoard_, flushTop3_, lowBoard_), hole)];
  *lo = lowPossible_ ? omahaLow(t, lowBoard_, hole) : kNoLow;
}

void OmahaBoard::evalHiAll(const CardMask* holes, int n, HandVal* out) const {
  const Tables& t = tables();
  const BoardInfo bi = infoOf(rowOffset_, flushShift_, flushBoard_, flushTop3_, lowBoard_);
  for (int i = 0; i < n; ++i) out[i] = t.classVal[omahaHighClass(t, bi, holes[i])];
}

void OmahaBoard::evalHiLoAll(const CardMask* holes, int n, HandVal* hi, LowHandVal* lo) const {
  const Tables& t = tables();
  const BoardInfo bi = infoOf(rowOffset_, flushShift_, flushBoard_, flushTop3_, lowBoard_);
  for (int i = 0; i < n; ++i) hi[i] = t.classVal[omahaHighClass(t, bi, holes[i])];
  if (!lowPossible_) {
    for (int i = 0; i < n; ++i) lo[i] = kNoLow;
    return;
  }
  for (int i = 0; i < n; ++i) lo[i] = omahaLow(t, lowBoard_, holes[i]);
}

void OmahaBoard::evalHiAll(const OmahaHole* holes, int n, unsigned flushSuits, HandVal* out) const {
  const Tables& t = tables();
  const BoardInfo bi = infoOf(rowOffset_, flushShift_, flushBoard_, flushTop3_, lowBoard_);
  const std::int16_t* row = t.hiRows + rowOffset_;
  for (int i = 0; i < n; ++i) out[i] = t.classVal[rowClass(row, holes[i].column_)];
  // Only holes with two of the board's flush suit can make a flush; most boards have none.
  const unsigned suit = flushTop3_ != 0 ? 1u << (flushShift_ >> 4) : 0u;
  if ((suit & flushSuits) == 0) return;
  for (int i = 0; i < n; ++i) {
    // A hole holding two of the suit always has a flush class (never -1).
    if ((holes[i].flushSuits_ & suit) == 0) continue;
    out[i] = std::max(out[i], t.classVal[flushClassOf(t, bi, holes[i].hole_)]);
  }
}

void OmahaBoard::evalHiLoAll(const OmahaHole* holes, int n, unsigned flushSuits, HandVal* hi,
                             LowHandVal* lo) const {
  evalHiAll(holes, n, flushSuits, hi);
  const Tables& t = tables();
  if (!lowPossible_) {
    for (int i = 0; i < n; ++i) lo[i] = kNoLow;
    return;
  }
  for (int i = 0; i < n; ++i) lo[i] = t.low8Val[t.omahaLow[lowBoard_][holes[i].lowHole_]];
}

}  // namespace pokereval
