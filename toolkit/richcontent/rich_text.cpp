/*
 * Compares, trims and converts UTF-16 text and reads numbers from its start. The functions share
 * no mutable state of their own. Case is folded one code unit at a time, so folding never changes
 * a length. The number readers take the longest usable start of the text and answer 0 when there
 * is none, so a caller can't tell a missing number from a real zero.
 */
#include "toolkit/richcontent/rich_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

namespace rich {

static void MakeLower(RichString& text) {
    for (char16_t& c : text) c = ToLower(c);
}

RichString Lower(View text) {
    RichString out(text);
    MakeLower(out);
    return out;
}

bool EqualNoCase(View a, View b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

// Only `text` is folded, so `ascii` must already be lower case: an upper-case letter in it never
// matches.
bool EqualsAscii(View text, const char* ascii) {
    std::size_t i = 0;
    for (; ascii[i]; ++i)
        if (i >= text.size() || ToLower(text[i]) != static_cast<unsigned char>(ascii[i])) return false;
    return i == text.size();
}

bool StartsWithAscii(View text, const char* ascii) {
    for (std::size_t i = 0; ascii[i]; ++i)
        if (i >= text.size() || ToLower(text[i]) != static_cast<unsigned char>(ascii[i])) return false;
    return true;
}

namespace {

// The bounds of the text without the set's characters at either end.
std::pair<std::size_t, std::size_t> TrimmedBounds(View text, const char16_t* set) {
    // Text made up wholly of the set's characters ends with b == e, an empty range, because the
    // second loop stops at b.
    std::size_t b = 0, e = text.size();
    // The blanks, the usual set, are tested without a walk of the set.
    if (set == kBlanks) {
        while (b < e && IsBlank(text[b])) ++b;
        while (e > b && IsBlank(text[e - 1])) --e;
    } else {
        while (b < e && IsOneOf(text[b], set)) ++b;
        while (e > b && IsOneOf(text[e - 1], set)) --e;
    }
    return {b, e};
}

}  // namespace

RichString Trim(View text, const char16_t* set) {
    const auto [b, e] = TrimmedBounds(text, set);
    return RichString(text.substr(b, e - b));
}

void TrimInPlace(RichString& text, const char16_t* set) {
    const auto [b, e] = TrimmedBounds(text, set);
    // The tail goes first: both bounds index the original text, and erasing the front would shift
    // e.
    text.erase(e);
    text.erase(0, b);
}

void FoldSpaces(RichString& text) {
    // Compacts in place: `out` never passes i, so no unread character is overwritten. Only u' ' is
    // folded; tabs and line breaks stay.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != u' ' || out == 0 || text[out - 1] != u' ') text[out++] = text[i];
    text.resize(out);
}

namespace {

bool IsCSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The ASCII prefix that can hold a number, so the C library reads it; non-ASCII ends it.
std::string NumberPrefix(View text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    // Letters other than e and E end the prefix, so strtod never sees "inf", "nan" or a hex
    // number. "1.5em" gives "1.5e", which strtod reads as 1.5.
    for (; i < text.size() && out.size() < 400; ++i) {
        const char16_t c = text[i];
        if (c > 0x7F) break;
        if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

int LeadingInt(View text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Held at INT_MAX + 1, so endless digits can't overflow and "-2147483648" still negates to
        // exactly INT_MIN; a positive value is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

int AbsLeadingInt(View text) {
    const int n = LeadingInt(text);
    // The magnitude of INT_MIN doesn't fit an int, so std::abs must not get it.
    return n == INT_MIN ? INT_MAX : std::abs(n);
}

double LeadingDouble(View text) {
    const std::string prefix = NumberPrefix(text);
    if (prefix.empty()) return 0.0;
    errno = 0;
    const double value = std::strtod(prefix.c_str(), nullptr);
    return value;
}

RichString FromAscii(const char* ascii) {
    RichString out;
    // Through unsigned char, a byte above 0x7F isn't sign-extended: 0xE9 becomes U+00E9, not
    // U+FFE9.
    for (; *ascii; ++ascii) out.push_back(static_cast<unsigned char>(*ascii));
    return out;
}

std::string ToUtf8(View text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is joined and both units are consumed: D83D DE00
        // becomes U+1F600, written as F0 9F 98 80.
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace rich
