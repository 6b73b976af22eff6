// Finding classes by their cards, naming patterns, and listing the selection as text.
#include "core/cardtext.h"
#include "core/handbase.h"
#include "core/range_item.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

namespace {

// One bit per card (rank index * 4 + suit index); 0 when a card is out of range.
std::uint64_t PairMask(const CardPair cards[4]) {
    // The mask does not depend on the order of the cards, so two hands compare as one number. The
    // highest card, rank 12 and suit 3, takes bit 51. A repeated card sets the same bit twice and
    // leaves fewer than four bits.
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        if (cards[i].rank < 0 || cards[i].rank > 12 || cards[i].suit < 0 || cards[i].suit > 3) return 0;
        mask |= std::uint64_t{1} << (cards[i].rank * 4 + cards[i].suit);
    }
    return mask;
}

// The four cards of a valid hand text, or false.
bool ReadHandText(std::wstring_view text, CardPair cards[4]) {
    if (!IsValidHandText(text)) return false;
    for (int i = 0; i < 4; ++i) {
        // The -1 start values are out of range for PairMask, so a card left unread could not pass
        // as a real one.
        int rank = -1;
        int suit = -1;
        ParseCardText(text.substr(static_cast<size_t>(i) * 2, 2), &rank, &suit);
        cards[i] = {rank, suit};
    }
    return true;
}

std::wstring ProgressText(long long done, int limit) {
    // Multiplying before dividing keeps the fraction: 7 of 500 gives 700 / 500 = 1. The limit must
    // not be 0, which the listings ensure by replacing a limit below 1.
    return std::to_wstring(done * 100 / limit) + L" % complete";
}

// Listings with a smaller limit run without any progress calls.
constexpr int kProgressFrom = 500;

}  // namespace

int COmahaBase::FindClassIndexOfCards(const CardPair cards[4]) const {
    const std::uint64_t wanted = PairMask(cards);
    // A card out of range gives mask 0 and is turned away by the same test.
    if (!m_hands || std::popcount(wanted) != 4) return -1;  // a card named twice is no hand
    // A linear search over all hands, building a mask for each, so a call in a loop is costly.
    for (int i = 0; i < kHandCount; ++i) {
        CardPair record[4];
        for (int k = 0; k < 4; ++k) record[k] = {m_hands[i].ranks[k], m_hands[i].suits[k]};
        if (PairMask(record) == wanted) return m_hands[i].classIndex;
    }
    return -1;
}

// Goes through the table of all hands, so any hand of a class finds its record, in whatever order
// the cards are written. Null means a bad text, a missing table or no match.
const HandClassRecord* COmahaBase::FindClassRecord(std::wstring_view handText) const {
    CardPair cards[4];
    if (!ReadHandText(handText, cards) || !m_classes) return nullptr;
    const int index = FindClassIndexOfCards(cards);
    return index >= 0 && index < kClassCount ? &m_classes[index] : nullptr;
}

// Compares with the four cards stored in each class record instead of searching the hands. Another
// hand of the same class, with other suits, is therefore not found here, though FindClassRecord
// finds it.
int COmahaBase::FindClassIndexByText(std::wstring_view handText) const {
    CardPair cards[4];
    if (!ReadHandText(handText, cards) || !m_classes) return -1;
    auto byRankThenSuit = [](const CardPair& a, const CardPair& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.suit < b.suit;
    };
    // std::equal compares position by position, so the cards are brought into rank and then suit
    // order first. A match relies on the records holding their cards in that same order.
    std::sort(cards, cards + 4, byRankThenSuit);
    const int count = std::min<int>(m_classCount, kClassCount);
    for (int c = 0; c < count; ++c) {
        if (std::equal(cards, cards + 4, m_classes[c].cards)) return c;
    }
    return -1;
}

std::wstring COmahaBase::GetRankPatternName(int code) {
    static const wchar_t* const kNames[] = {L"XXXX", L"XXXY", L"XXYY", L"XXYZ", L"XYZR", L"****"};
    return code >= 0 && code <= 5 ? kNames[code] : L"";
}

std::wstring COmahaBase::GetSuitPatternName(int code) {
    static const wchar_t* const kNames[] = {L"aaaa", L"aaab", L"aabb", L"aabc", L"abcd", L"****"};
    return code >= 0 && code <= 5 ? kNames[code] : L"";
}

std::wstring COmahaBase::GetSingleHand(int index, int keepSuits) const {
    // A bad index is reported in the returned text, so the caller cannot tell failure by an empty
    // string.
    if (index < 0 || index >= m_classCount || index >= kClassCount || !m_classes)
        return L"COmahaBase::GetSingleHand (" + std::to_wstring(index) + L"): invalid Index\n";
    std::wstring text = FormatHandClassText(m_classes[index].cards, 1, 0);
    if (!keepSuits) {
        // d, h, s, c become a, b, c, d; the order of the replacements matters.
        const std::pair<wchar_t, wchar_t> steps[] = {{L'd', L'a'}, {L'h', L'b'}, {L'c', L'd'}, {L's', L'c'}};
        // Each target letter must be free before it is written: "d" becomes "a" before "c" becomes
        // "d", and "c" is gone before "s" becomes "c". With "s" first, both spades and clubs would
        // end as "d".
        for (const auto& [from, to] : steps) std::replace(text.begin(), text.end(), from, to);
    }
    return text;
}

int COmahaBase::ListSelectedClasses(std::wstring& out, int patternForm, int limit, int row, int hiLo,
                                    ListingProgress* progress) const {
    if (limit < 1) limit = kClassCount;
    ListingProgress* shown = limit >= kProgressFrom ? progress : nullptr;
    if (shown) shown->Begin(limit);
    out.clear();

    std::vector<std::pair<int, int>> entries;  // class index, sort key
    if (m_classes) {
        const bool ranked = row >= 0 && row < kStatRows;
        const int column = hiLo ? kStatPosHiLo : kStatPos;
        for (int k = 0; k < kClassCount; ++k) {
            // Without a valid row each key is 0 and the entries stay in class order.
            if (m_classFlags.m_flags[k]) entries.emplace_back(k, ranked ? m_classes[k].stats[column][row] : 0);
        }
        if (ranked) {
            // Lower positions come first; the stable sort keeps classes with equal positions in
            // index order. Sorting precedes the cut to the limit, so a short list holds the best
            // placed classes.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        }
    }
    const int n = std::min<int>(static_cast<int>(entries.size()), limit);
    int listed = 0;
    for (int j = 0; j < n; ++j) {
        if (!out.empty()) out += L", ";
        out += FormatHandClassText(m_classes[entries[static_cast<size_t>(j)].first].cards, 0, patternForm);
        // Counted before the progress call, so a listing stopped there still reports the entry
        // already in the text.
        listed = j + 1;
        if (shown && !shown->Update(j, ProgressText(j, limit))) break;
    }
    // Also reached after a stop, so each Begin is matched by an End.
    if (shown) shown->End();
    return listed;
}

int COmahaBase::ListSelectedHands(std::wstring& out, int limit, int images, std::wstring_view modulePath,
                                  ListingProgress* progress) const {
    if (limit < 1) limit = kHandCount;
    ListingProgress* shown = limit >= kProgressFrom ? progress : nullptr;
    if (shown) shown->Begin(limit);
    out.clear();
    int count = 0;
    // The limit counts selected hands, not table rows, and hands come in table order. A missing
    // table gives an empty text and 0.
    for (int i = 0; m_hands && i < kHandCount && count < limit; ++i) {
        if (!m_selection.TestBit(i)) continue;
        const std::wstring text = FormatHandRecordText(m_hands[i], images, modulePath);
        if (out.empty()) {
            // Every hand's text is about as long as the first: room for all of them at once, not
            // a page of hundreds of MB copied at every doubling.
            const std::size_t hands = static_cast<std::size_t>(std::min(limit, CountSelectedHands()));
            // The 16 extra characters per hand cover the ", " and some variation in length; a
            // longer text would only cause another allocation.
            out.reserve(hands * (text.size() + 16));
        } else {
            out += L", ";
        }
        out += text;
        ++count;
        if (shown && !shown->Update(count, ProgressText(count, limit))) break;
    }
    if (shown) shown->End();
    return count;
}
