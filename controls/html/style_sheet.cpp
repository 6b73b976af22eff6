/*
 * Works in two stages. Parse only cuts a sheet into selectors and raw declaration blocks, which
 * stay uninterpreted until ApplyDeclarations walks a block, has ReadDeclarationValue cut out each
 * value and hands property and value to ApplyProperty. Lengths and colours are worked out from
 * what the style already holds, so percentages build on one another and the order in which blocks
 * are applied to a style matters. Text that cannot be read is passed over without any error
 * result.
 */
#include "controls/html/style_sheet.h"

#include <cwchar>
#include <limits>
#include <vector>

#include "controls/html/markup_scanner.h"

namespace html {

// Linked by name so the tests can build on it (style_sheet_probe.h).
extern const wchar_t kDefaultStyleSheet[] =
    L"body {font-size: 10pt; color:black; font-family:Verdana}\r\n"
    L"p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
    L"h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
    L"h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
    L"h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}\r\n"
    L"h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
    L"h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
    L"h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}\r\n"
    L"pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"
    L"code {color:#990000; font-family:Arial}\r\n"
    L"a:link {text-decoration:none; color:blue}\r\n"
    L"a:hover {text-decoration:underline; color:blue}\r\n"
    L"sub {font-size:65%; vertical-align:bottom}\r\n"
    L"sup {font-size:65%; vertical-align:top}\r\n"
    L"big {font-size:125%}\r\n"
    L"small {font-size:75%}\r\n"
    L".cpp-comment {color:green; font-style:italic}\r\n";

// Skips blanks, takes one sign and stops at the first character that is no digit: "12px" gives 12,
// " -5" gives -5, "1.9" gives 1 and "bold" gives 0.
int LeadingNumber(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long v = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    v = v * 10 + (text[i] - L'0');
    // Holding the value at 2147483648 keeps v * 10 within long long however many digits follow.
    // The limit is one above the largest int so that "-2147483648" still comes out exact.
    if (v > std::numeric_limits<int>::max()) v = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  }
  return Saturate(negative ? -v : v);
}

namespace {

// The whole text as an unsigned number with C base detection, as 32 bits.
std::uint32_t ReadUnsigned(const std::wstring& text) {
  // A 32-bit strtoul: out-of-range values saturate rather than wrap.
  const unsigned long long v = std::wcstoull(text.c_str(), nullptr, 0);
  // The 64-bit parse turns "-2" into a huge number that the ceiling below would flatten to
  // 0xFFFFFFFF. Knowing the sign lets its low 32 bits, 0xFFFFFFFE, through instead.
  const bool negative = text.find_first_not_of(L" \t") != std::wstring::npos &&
                        text[text.find_first_not_of(L" \t")] == L'-';
  if (negative) return static_cast<std::uint32_t>(v);  // strtoul negates in the unsigned type
  return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

}  // namespace

int ParseLength(int current, const std::wstring& value, bool fontSizeMode, const LengthUnits& units) {
  if (value.empty()) return current;
  // Has to come before the sign is dropped below, as a percentage keeps its sign: with a current
  // value of 20, "65%" gives 13 and "-50%" gives -10.
  if (value.back() == L'%') return MulDiv(current, LeadingNumber(value.substr(0, value.size() - 1)), 100);
  std::wstring v = value;
  if (v[0] == L'+' || v[0] == L'-') v.erase(0, 1);
  const long long n = LeadingNumber(v);
  // The comparison is exact, so units must arrive in lower case. ApplyDeclarations folds its text
  // first; a direct caller of ApplyProperty has to do so itself.
  const std::wstring unit = v.size() >= 2 ? v.substr(v.size() - 2) : std::wstring();
  if (unit == L"px") return Saturate(n);
  if (unit == L"ex") return Saturate(n * units.ex);
  if (unit == L"em") return Saturate(n * units.em);
  // Multiplying by the resolution before dividing loses less. At 96 dpi "10pt" is 960 / 72 = 13
  // pixels and "2cm" is 192 / 2.54 = 75, both cut off rather than rounded.
  const long long d = n * units.dpiY;
  if (unit == L"in") return Saturate(d);
  if (unit == L"cm") return Saturate(static_cast<long long>(static_cast<double>(d) / 2.54));
  if (unit == L"mm") return Saturate(static_cast<long long>(static_cast<double>(d) / 25.4));
  if (unit == L"pt") return Saturate(d / 72);
  if (unit == L"pc") return Saturate(d / 6);
  // Without a known unit the number is read again in C notation, so "0x10" is 16 and "010" is 8.
  // In the font-size mode "3" then picks 12 from the table, while "8" stays 8.
  const std::uint32_t plain = ReadUnsigned(v);
  if (fontSizeMode && plain >= 1 && plain <= 7) {
    static const int kHtmlSizes[] = {8, 10, 12, 14, 18, 24, 36};
    return kHtmlSizes[plain - 1];
  }
  return static_cast<int>(plain);  // as the system's unsigned-to-int conversion
}

Colour ParseColour(Colour current, const std::wstring& value, const ColourNames& names) {
  if (value.empty()) return current;
  if (value[0] == L'#') {
    if (value.size() != 7) return current;
    // A colour reference has red in its lowest byte, so the pairs are joined in reverse: "#ff9900"
    // is read as 0x0099ff.
    return ReadUnsigned(L"0x" + value.substr(5, 2) + value.substr(3, 2) + value.substr(1, 2));
  }
  if (value[0] >= L'0' && value[0] <= L'9') return ReadUnsigned(value);
  return names.LookupColourName(value, current);
}

namespace {

// Lower-cases ASCII letters (selectors and declaration blocks).
std::wstring AsciiLower(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

}  // namespace

std::wstring ReadDeclarationValue(const std::wstring& text, std::size_t& pos) {
  const std::size_t n = text.size();
  while (pos < n && text[pos] == L' ') ++pos;
  // pos stays on the character that should have been the ':', and the caller goes on from there.
  if (pos >= n || text[pos] != L':') return std::wstring();
  ++pos;
  while (pos < n && (text[pos] == L' ' || text[pos] == L';')) ++pos;
  if (pos >= n) return std::wstring();
  // Quotes let a value contain ';'. pos ends up behind the closing quote; if there is none, the
  // rest of the text is used up, which also ends the caller's loop.
  if (text[pos] == L'"') {
    const std::size_t end = text.find(L'"', pos + 1);
    if (end == std::wstring::npos) {
      pos = n;
      return std::wstring();
    }
    std::wstring v = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return v;
  }
  std::size_t end = text.find(L';', pos);
  if (end == std::wstring::npos) end = n;
  std::wstring v = text.substr(pos, end - pos);
  pos = end;
  return v;
}

namespace {

// "bolder" and "lighter" are fixed weights, not steps from the current one. A number such as "600"
// is taken as it is.
int Weight(const std::wstring& v) {
  if (v.empty() || v == L"normal") return 400;
  if (v == L"bold") return 700;
  if (v == L"bolder") return 900;
  if (v == L"lighter") return 100;
  return LeadingNumber(v);
}

// Words add to the flags already set, so "underline line-through" turns on both. "none" clears
// whatever came before it: "none underline" leaves only the underline.
void ApplyDecoration(const std::wstring& v, TextStyle& s) {
  if (v.empty()) {
    s.underline = s.strikeout = s.overline = 0;
    return;
  }
  std::size_t pos = 0;
  while (pos < v.size()) {
    // For the last word the search gives npos; the minimum turns that into the text's length, and
    // pos then passes the end. Two separators in a row make an empty word, which matches nothing.
    const std::size_t end = std::min(v.find_first_of(L" ,", pos), v.size());
    const std::wstring word = v.substr(pos, end - pos);
    if (word == L"none") s.underline = s.strikeout = s.overline = 0;
    else if (word == L"underline") s.underline = 1;
    else if (word == L"line-through") s.strikeout = 1;
    else if (word == L"overline") s.overline = 1;
    pos = end + 1;
  }
}

}  // namespace

// An empty value resets most keyword properties to their default but keeps the current size, face
// name or text colour. Unknown properties are ignored.
void ApplyProperty(const std::wstring& p, const std::wstring& v, TextStyle& s, const ColourNames& names,
                   const LengthUnits& units) {
  if (p == L"font-size") {
    s.fontSize = ParseLength(s.fontSize, v, true, units);
  } else if (p == L"font-family") {
    if (!v.empty()) s.faceName = v;
  } else if (p == L"font-style") {
    if (v.empty() || v == L"normal") s.italic = 0;
    else if (v == L"italic" || v == L"oblique") s.italic = 1;
  } else if (p == L"font-weight") {
    s.weight = Weight(v);
  } else if (p == L"text-align") {
    if (v.empty() || v == L"left") s.hAlign = kAlignLeft;
    else if (v == L"center") s.hAlign = kAlignCenter;
    else if (v == L"right") s.hAlign = kAlignRight;
  } else if (p == L"text-transform") {
    if (v.empty() || v == L"none") s.textTransform = kTransformNone;
    else if (v == L"uppercase") s.textTransform = kUpperCase;
    else if (v == L"lowercase") s.textTransform = kLowerCase;
    else if (v == L"capitalize") s.textTransform = kCapitalise;
  } else if (p == L"color") {
    s.textColour = names.enabled ? ParseColour(s.textColour, v, names) : names.disabled;
  } else if (p == L"background-color") {
    // With colours disabled the text takes the disabled colour; filling the background with that
    // same colour would hide it, so the background is left unpainted.
    if (v == L"transparent" || !names.enabled) {
      s.backgroundMode = kTransparent;
    } else {
      s.backgroundMode = kOpaque;
      s.backgroundColour = ParseColour(s.backgroundColour, v, names);
    }
  } else if (p == L"text-decoration") {
    ApplyDecoration(v, s);
  } else if (p == L"vertical-align") {
    if (v.empty() || v == L"baseline") s.vAlign = kVAlignBaseline;
    else if (v == L"middle" || v == L"vcenter") s.vAlign = kVAlignMiddle;
    else if (v == L"top") s.vAlign = kVAlignTop;
    else if (v == L"bottom") s.vAlign = kVAlignBottom;
  } else if (p == L"border-color") {
    s.borderLight = s.borderDark = names.enabled ? ParseColour(s.borderLight, v, names) : names.disabled;
  } else if (p == L"border-width" || p == L"size") {
    // MulDiv rounds to the nearest pixel: a width of 4 becomes 3 or 5, while a width of 1 stays 1
    // for both words.
    if (v == L"thin") s.borderWidth = MulDiv(75, s.borderWidth, 100);
    else if (v == L"thick") s.borderWidth = MulDiv(125, s.borderWidth, 100);
    else if (v != L"medium") s.borderWidth = ParseLength(s.borderWidth, v, false, units);
    // Width and style are kept in step: a width without a style gets the solid one, and zero width
    // removes the style.
    if (s.borderWidth == 0) s.borderStyle = 0;
    else if (s.borderStyle == 0) s.borderStyle = 1;
  } else if (p == L"border-style") {
    if (v.empty() || v == L"none") s.borderStyle = 0;
    else if (v == L"solid") s.borderStyle = 1;
    else if (v == L"dashed") s.borderStyle = 2;
    else if (v == L"dotted") s.borderStyle = 3;
    else if (v == L"double") s.borderStyle = 6;
    // The other half of that rule: "dashed" alone gives a border one pixel wide.
    if (s.borderStyle != 0 && s.borderWidth == 0) s.borderWidth = 1;
  } else if (p == L"margin") {
    s.margin = ParseLength(s.margin, v, false, units);
  } else if (p == L"padding") {
    s.padding = ParseLength(s.padding, v, false, units);
  }
}

void ApplyDeclarations(const std::wstring& block, TextStyle& style, const ColourNames& names,
                       const LengthUnits& units) {
  // Folds the whole block, quoted values included, because ApplyProperty compares with lower-case
  // words.
  const std::wstring text = AsciiLower(block);
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && !IsNameStart(text[pos])) ++pos;
    if (pos >= text.size()) return;
    const std::size_t end = text.find_first_of(L" :", pos);
    if (end == std::wstring::npos) return;
    const std::wstring property = text.substr(pos, end - pos);
    pos = end;
    const std::wstring value = ReadDeclarationValue(text, pos);
    ApplyProperty(property, value, style, names, units);
  }
}

void StyleSheet::SetStyleSheet(const std::wstring* text) {
  // Needed because Parse only adds or replaces rules and would leave those of the former sheet in
  // place.
  m_rules.clear();
  if (!text) {
    LoadDefaultStyleSheet();
    return;
  }
  m_text = *text;
  Parse(*text);
}

void StyleSheet::LoadDefaultStyleSheet() { Parse(kDefaultStyleSheet); }

void StyleSheet::Parse(const std::wstring& text) {
  const std::size_t n = text.size();
  std::size_t pos = 0;
  while (pos < n) {
    while (pos < n && !IsNameStart(text[pos])) ++pos;
    if (pos >= n) return;
    // The selector is a single word; anything between it and the '{' is skipped. A rule without
    // its '{' or '}' ends the reading, and the rules before it stay.
    const std::size_t selectorEnd = text.find_first_of(L" {", pos);
    if (selectorEnd == std::wstring::npos) return;
    const std::wstring selector = text.substr(pos, selectorEnd - pos);
    pos = selectorEnd;
    const std::size_t open = text.find(L'{', pos);
    if (open == std::wstring::npos) return;
    const std::size_t close = text.find(L'}', open + 1);
    if (close == std::wstring::npos) return;
    const std::wstring body = text.substr(open + 1, close - open - 1);
    // An empty body does not wipe out an earlier rule. Otherwise a later body replaces the earlier
    // one whole; the two are not merged.
    if (!body.empty()) m_rules[AsciiLower(selector)] = body;
    pos = close + 1;
  }
}

// The result points into the map, so it must not be kept across SetStyleSheet.
const std::wstring* StyleSheet::Find(const std::wstring& selector) const {
  const auto it = m_rules.find(AsciiLower(selector));
  return it == m_rules.end() ? nullptr : &it->second;
}

}  // namespace html
