// Selecting the hands of a range text, and the counts and summary of the selection.
#include "core/cardtext.h"
#include "core/handbase.h"
#include "core/range_expr.h"
#include "core/range_match.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each char goes through unsigned char first, because where char is signed a byte above 0x7F would
// otherwise sign-extend into a large wide value.
std::wstring WidenAscii(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// The range text as the expression language reads it: blanks removed, 8-bit.
// Validity and selection both use it, so a text shown as valid selects what it says.
std::string ExpressionText(std::wstring_view text) {
    // Only the space character is dropped; tabs and line breaks stay in the text that the
    // expression functions receive.
    std::wstring compact;
    compact.reserve(text.size());
    for (wchar_t c : text) {
        if (c != L' ') compact.push_back(c);
    }
    return ToNarrowString(compact);
}

std::wstring Percent(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.2f%%", value);
    return WidenAscii(buffer);
}

const std::wstring kEsc = L"\x1b";

}  // namespace

// The whole-deck words are tested on the raw text, before blanks are removed, and bypass the
// expression evaluator. Any other text is evaluated item by item. Both paths end by rebuilding the
// class flags from the final selection.
void COmahaBase::SelectRange(std::wstring_view text) {
    m_selection.Clear();
    if (text == L"****" || text == m_rangeSettings.randomWord) {
        std::vector<std::uint8_t> all((kHandCount + 7) / 8, 0xFF);
        // The last byte may carry bits only for hands that exist: 270725 hands fill 33840 bytes
        // and leave 5 over, so byte 33841 becomes 0x1F.
        all.back() = static_cast<std::uint8_t>((1u << (kHandCount % 8)) - 1);
        m_selection.Assign(static_cast<int>(all.size()), all.data());
    } else {
        // SelectRangeItem clears and refills m_selection for each item, so the combined result has
        // to build up in a separate array and replace m_selection only after the evaluation ends.
        auto select = [this](std::string_view item, CBitArray& out) { SelectRangeItem(out, *this, WidenAscii(item)); };
        CBitArray result;
        EvaluateRangeExpression(ExpressionText(text), result, select, m_rangeSettings.randomWord);
        m_selection = result;
    }

    // ApplyRangeItem flags classes for each item by itself, and the finished expression need not
    // keep those hands. The flags are therefore cleared and derived again from the result; without
    // a hand table they stay zero.
    std::fill(std::begin(m_classFlags.m_flags), std::end(m_classFlags.m_flags), 0);
    if (!m_hands) return;
    const std::uint8_t* bytes = m_selection.Data();
    const int length = m_selection.Length();
    for (int b = 0; b < length; ++b) {
        if (!bytes[b]) continue;
        for (int bit = 0; bit < 8; ++bit) {
            const int i = b * 8 + bit;
            if (i >= kHandCount || !((bytes[b] >> bit) & 1)) continue;
            const int classIndex = m_hands[i].classIndex;
            if (classIndex >= 0 && classIndex < kClassCount) m_classFlags.m_flags[classIndex] = 1;
        }
    }
}

// Writes the masks in ascending hand index, without gaps. The caller provides room for every
// selected hand, up to kHandCount, and gets a count of 0 when no hand table is loaded.
void COmahaBase::ExpandSelection(CardMask* masks, int* count) const {
    *count = 0;
    if (!m_hands) return;
    const std::uint8_t* bytes = m_selection.Data();
    const int length = m_selection.Length();
    for (int b = 0; b < length; ++b) {
        if (!bytes[b]) continue;
        for (int bit = 0; bit < 8; ++bit) {
            const int i = b * 8 + bit;
            if (i < kHandCount && ((bytes[b] >> bit) & 1)) masks[(*count)++] = HandRecordToMask(m_hands[i]);
        }
    }
}

// A class counts once as soon as one of its hands is selected, however many of its hands are
// missing.
int COmahaBase::CountSelectedClasses() const {
    int count = 0;
    for (std::int32_t flag : m_classFlags.m_flags) count += flag != 0;
    return count;
}

int COmahaBase::CountSelectedHands() const { return m_selection.Count(); }

// A negative count leaves its part out of the text. Percentages are shares of the full tables, so
// 8216 classes give 50.00%.
std::wstring COmahaBase::FormatSelectionSummary(int classCount, int handCount, std::wstring_view distinctText,
                                                std::wstring_view combosText) const {
    std::wstring text;
    if (classCount >= 0) {
        text += kEsc + L"C6";
        text += kEsc + L"E" + std::to_wstring(classCount) + kEsc + L"F / 16432 " + std::wstring(distinctText);
        text += L" = " + kEsc + L"E" + Percent(classCount * 100.0 / kClassCount) + kEsc + L"F";
        text += kEsc + L"C0";
    }
    if (handCount >= 0) {
        text += L",   ";
        text += kEsc + L"E" + std::to_wstring(handCount) + kEsc + L"F / 270725 " + std::wstring(combosText);
        text += L" = " + kEsc + L"E" + Percent(handCount * 100.0 / kHandCount) + kEsc + L"F";
    }
    return text;
}

// The random word is compared before blanks are removed, as in SelectRange, so a translation
// containing a space is still recognised.
int COmahaBase::IsValidRangeText(std::wstring_view text) const {
    if (text == m_rangeSettings.randomWord) return 1;
    return CheckRangeSyntax(ExpressionText(text), m_rangeSettings.randomWord) == 0 ? 1 : 0;
}
