/*
 * Turns cards given as index pairs, hand records or text into bit masks, and single letters into
 * index numbers. Index pairs reach a mask through `DeckIndexOfCard`, card texts through
 * `ReadCardText` and the evaluator's own parser. Both report a bad card as -1, which the mask
 * functions turn into an empty mask, so the loops that OR cards together drop it silently. The
 * character readers at the end stay in the application numbering and build no mask.
 */
#include "core/cards.h"

namespace {

// Deck suit of each application suit index d, h, s, c.
constexpr int kDeckSuitOfSuitIndex[4] = {1, 0, 3, 2};

bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

// -1 when rank or suit index is out of range.
int DeckIndexOfCard(int rankIndex, int suitIndex)
{
    if (!InRange(rankIndex, 13) || !InRange(suitIndex, 4))
        return -1;
    // Ranks run in opposite directions in the two numberings, hence the subtraction. Ace of spades
    // (0, 2) gives 12 + 13 * 3 = 51, deuce of hearts (12, 1) gives 0 + 13 * 0 = 0.
    return (12 - rankIndex) + 13 * kDeckSuitOfSuitIndex[suitIndex];
}

}  // namespace

CardMask CardMaskOf(int rankIndex, int suitIndex)
{
    const int index = DeckIndexOfCard(rankIndex, suitIndex);
    return index < 0 ? 0 : pokereval::cardMask(index);
}

namespace {

// Reads the two characters at the start of the text as a card: rank letter of
// "23456789TJQKA" and suit letter of "hdcs", either case. Deck index, or -1 when
// the text is shorter or the characters name no card (characters outside ASCII
// included).
int ReadCardText(std::wstring_view text)
{
    // Tested before the narrowing below: U+0141 cut to one byte would read as "A".
    if (text.size() < 2 || text[0] > 0x7F || text[1] > 0x7F)
        return -1;
    const char narrow[3] = {static_cast<char>(text[0]), static_cast<char>(text[1]), '\0'};
    int index = -1;
    if (pokereval::cardFromString(narrow, &index) != 2)
        return -1;
    return index;
}

CardMask MaskOfCardText(std::wstring_view text)
{
    const int index = ReadCardText(text);
    return index < 0 ? 0 : pokereval::cardMask(index);
}

}  // namespace

void SplitBoardAndDeadText(std::wstring_view text, std::wstring& board, std::wstring& dead)
{
    // Only the first bar splits; a later one stays in the dead text.
    const std::size_t bar = text.find(L'|');
    if (bar == std::wstring_view::npos) {
        board.assign(text);
        dead.clear();
        return;
    }
    board.assign(text.substr(0, bar));
    dead.assign(text.substr(bar + 1));
}

CardMask ParseHandMask(std::wstring_view handText)
{
    CardMask mask = 0;
    // `substr` runs to the end of the text, but only its first two characters are read. A card
    // named twice sets one bit, so the mask can hold fewer than four cards.
    for (std::size_t at = 0; at < 8 && at < handText.size(); at += 2)
        mask |= MaskOfCardText(handText.substr(at));
    return mask;
}

int ParseCardList(std::wstring_view text, CardMask* mask)
{
    CardMask cards = 0;
    int count = 0;
    std::wstring compact;
    compact.reserve(text.size());
    for (wchar_t c : text) {
        if (c != L' ' && c != L'\t' && c != L',')  // the board edits accept tabs as blanks
            compact.push_back(c);
    }
    for (std::size_t at = 0; at + 1 < compact.size(); at += 2) {
        if (compact[at] == L'?')
            continue;
        cards |= MaskOfCardText(std::wstring_view(compact).substr(at, 2));
        ++count;
    }
    if (mask)
        *mask = cards;
    return count;
}

CardMask ParseCardString(std::wstring_view text)
{
    CardMask mask = 0;
    // Nothing is stripped here, so a separator would put every later pair out of step.
    for (std::size_t at = 0; at < text.size(); at += 2)
        mask |= MaskOfCardText(text.substr(at));
    return mask;
}

CardMask HandRecordToMask(const HandRecord& record)
{
    CardMask mask = 0;
    for (int i = 0; i < 4; ++i)
        mask |= CardMaskOf(record.ranks[i], record.suits[i]);
    return mask;
}

int RankCharToIndex(wchar_t c)
{
    switch (c) {
    case L'A': case L'a': return 0;
    case L'K': case L'k': return 1;
    case L'Q': case L'q': return 2;
    case L'J': case L'j': return 3;
    case L'T': case L't': return 4;
    default: break;
    }
    // "2" gives 12 and "9" gives 12 - 7 = 5, next after the ten's 4.
    if (c >= L'2' && c <= L'9')
        return 12 - (c - L'2');
    return -1;
}

int SuitCharToIndex(wchar_t c)
{
    switch (c) {
    case L'D': case L'd': return 0;
    case L'H': case L'h': return 1;
    case L'S': case L's': return 2;
    case L'C': case L'c': return 3;
    default: return -1;
    }
}

int IsValidTwoCardText(std::wstring_view text)
{
    if (text.size() != 4)
        return 0;
    // Checks form only: the same card twice passes.
    return RankCharToIndex(text[0]) >= 0 && SuitCharToIndex(text[1]) >= 0 &&
                   RankCharToIndex(text[2]) >= 0 && SuitCharToIndex(text[3]) >= 0
               ? 1
               : 0;
}

void ParseCardText(std::wstring_view text, int* rankIndex, int* suitIndex)
{
    if (text.size() != 2)
        return;
    const wchar_t r = text[0];
    int rank = -1;
    if (r >= L'2' && r <= L'9')
        rank = 12 - (r - L'2');
    else if (r == L'A') rank = 0;
    else if (r == L'K') rank = 1;
    else if (r == L'Q') rank = 2;
    else if (r == L'J') rank = 3;
    else if (r == L'T') rank = 4;
    // Rank and suit are stored independently, so a half-readable text changes one output. Callers
    // detect failure by presetting both to -1.
    if (rank >= 0)
        *rankIndex = rank;
    const int suit = SuitCharToIndex(text[1]);
    if (suit >= 0)
        *suitIndex = suit;
}

int RankPatternCharToIndex(std::wstring_view text)
{
    if (text.size() != 1)
        return -1;
    const wchar_t c = text[0];
    // 13 lies one past the last rank, so it must not index a table of thirteen.
    if (c == L'*')
        return 13;
    if (c >= L'2' && c <= L'9')
        return 12 - (c - L'2');
    switch (c) {
    case L'A': return 0;
    case L'K': return 1;
    case L'Q': return 2;
    case L'J': return 3;
    case L'T': return 4;
    default: return -1;
    }
}
