// Small UTF-16 text helpers shared by the rich content engine's readers: case folding as the
// engine's keyword comparisons need it, trimming by character sets, and the C library's leading
// number reading (wcstol / wcstod) on our string type.
#pragma once

#include "toolkit/richcontent/rich_types.h"

#include <string_view>

namespace rich {

using View = std::u16string_view;

// Lower case of one character: ASCII letters and the Latin-1 capitals (not the multiplication sign).
// Inline, as IsOneOf: names and values are lower-cased a character at a time.
inline char16_t ToLower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    return c;
}
RichString Lower(View text);

bool EqualNoCase(View a, View b);
// ASCII literal comparison without regard to case; `ascii` must be lower case.
bool EqualsAscii(View text, const char* ascii);
bool StartsWithAscii(View text, const char* ascii);

// The blanks most readers trim: space, tab, CR, LF.
inline constexpr char16_t kBlanks[] = u" \t\r\n";
// Blanks plus quotes and the full stop: selector keys and document-object names.
inline constexpr char16_t kKeyTrim[] = u" \t\r\n'\".";

// Inline: the readers ask this of nearly every character.
inline bool IsOneOf(char16_t c, const char16_t* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}
inline bool IsBlank(char16_t c) { return c <= u' ' && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'); }
RichString Trim(View text, const char16_t* set = kBlanks);
void TrimInPlace(RichString& text, const char16_t* set = kBlanks);
// Every run of spaces made one space, in one pass.
void FoldSpaces(RichString& text);

// The leading integer of a text as wcstol reads it (blanks, sign, decimal digits; saturated to
// the int range); 0 when there is none.
int LeadingInt(View text);
// Its absolute value; the lowest int, which has no positive counterpart, gives the largest.
int AbsLeadingInt(View text);
// The leading floating-point number as wcstod reads it (no hexadecimal, infinities or NaN); 0.0
// when there is none.
double LeadingDouble(View text);

RichString FromAscii(const char* ascii);
std::string ToUtf8(View text);  // for test messages and diagnostics

}  // namespace rich
