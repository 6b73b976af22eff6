/*
 * Turns the loaded class and hand tables into tab-separated text, and hands the table rewrite to
 * WriteTables. DumpTables builds each text whole in memory, one record at a time through
 * AppendClass or AppendHand, and WriteText then puts it on disk in one go. Both methods are const
 * and leave the tables as they are. DumpTables reports nothing back, while WriteTableFiles returns
 * a result.
 */
#include "core/devdump_tables.h"

#include "core/cards.h"
#include "core/cardtext.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

char RankLetter(int rankIndex)
{
    // An index outside 0..12 prints as '?', so a damaged record still gives a line of the usual
    // shape.
    return rankIndex >= 0 && rankIndex <= 12 ? kRankLetters[rankIndex] : '?';
}

char SuitLetter(int suitIndex)
{
    return suitIndex >= 0 && suitIndex <= 3 ? kSuitLetters[suitIndex] : '?';
}

// The pattern names of codes 0..4; nothing for "not set" or anything else.
std::string PatternName(const std::wstring& name, int code)
{
    return code >= 0 && code < kPatternCount ? ToNarrowString(name) : std::string();
}

template <class... Args>
void Append(std::string& line, const char* format, Args... args)
{
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the full text needs, not what it stored. With 200 needed, the
    // buffer holds 127 characters and a terminator, so 127 are appended; a negative result appends
    // nothing.
    if (n > 0)
        line.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

void AppendClass(std::string& out, int index, const HandClassRecord& c)
{
    Append(out, "%5d\t", index);
    for (const CardPair& card : c.cards) {
        Append(out, "%c", RankLetter(card.rank));
        Append(out, "%d", card.suit);
    }
    out += '\t';
    out += "Rank=" + PatternName(COmahaBase::GetRankPatternName(c.rankPattern), c.rankPattern) + "\t";
    out += "Suit=" + PatternName(COmahaBase::GetSuitPatternName(c.suitPattern), c.suitPattern) + "\t";
    Append(out, "HP=%0.1lf\t", c.points);
    Append(out, "HP2=%0.1lf\t", c.points2);
    Append(out, "C=%d\t", c.comboCount);
    Append(out, "SS=%d\t", c.straightShapes);
    Append(out, "SFS=%d\t", c.straightFlushShapes);
    Append(out, "SI=%0d\tEI=%0d\n", c.firstHand, c.endHand);
    out += "\tWin\tSplit\tPos\tEqHiLo\tWinHi\tSplitHi\tWinLo\tSplitLo\tScoop\tPosHiLo\n";
    for (int row = 0; row < kStatRows; ++row) {
        // Statistics are whole hundredths of a percent: a stored 5231 prints as 52.31. The two
        // position columns are plain integers and bypass this.
        auto percent = [&](int column) { return c.stats[column][row] / 100.0; };
        Append(out, "\t%0.2lf\t%0.2lf\t%0d", percent(kStatWin), percent(kStatSplit), c.stats[kStatPos][row]);
        // Relies on the columns from kStatEqHiLo to kStatScoop being consecutive and in the order
        // of the heading above; ImportHiLoRankings fills them by the same offsets.
        for (int column = kStatEqHiLo; column <= kStatScoop; ++column)
            Append(out, "\t%0.2lf", percent(column));
        Append(out, "\t%0d\n", c.stats[kStatPosHiLo][row]);
    }
}

void AppendHand(std::string& out, int index, const HandRecord& h)
{
    Append(out, "%5d\t", index);
    for (int k = 0; k < 4; ++k) {
        out += RankLetter(h.ranks[k]);
        out += SuitLetter(h.suits[k]);
    }
    Append(out, "\tI=%0d\n", h.classIndex);
}

// Creates or empties the file and writes the text; lines end in a line feed
// alone. A file that cannot be created is skipped.
void WriteText(const char* name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (out.is_open())
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void COmahaBase::DumpTables() const
{
    std::string classes;
    // Without a class table the count is 0, and the class file is still created, but empty.
    const int classCount = m_classes ? std::min<int>(m_classCount, kClassCount) : 0;
    for (int i = 0; i < classCount; ++i)
        AppendClass(classes, i, m_classes[i]);
    WriteText(kClassDumpName, classes);

    // Tables that were never loaded read as all-zero hands, as after a missing hand file.
    std::string hands;
    // An estimate that saves regrowing the string: index 123456 with class 789 takes 7 + 8 + 7 =
    // 22 characters. Longer lines still fit, since the string grows.
    hands.reserve(static_cast<std::size_t>(kHandCount) * 22);
    for (int i = 0; i < kHandCount; ++i)
        AppendHand(hands, i, m_hands ? m_hands[i] : HandRecord{});
    WriteText(kHandDumpName, hands);
}

TableWriteResult COmahaBase::WriteTableFiles() const
{
    return WriteTables(kClassRewriteName, kHandRewriteName);
}
