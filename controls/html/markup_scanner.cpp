/*
 * Turns a marked-up string into literal runs, tags and attributes by plain index scanning, keeping
 * no state between calls. PrepareText comes first, since the other functions expect entities
 * already replaced and a literal '<' doubled. NextRunAndTag then walks the result through a
 * caller-held position, SplitTag cuts a tag in two, and NextAttribute steps through the second
 * part. The table, row and cell searches return the position of the closing tag, with text.size()
 * meaning not found, so positions can be compared directly to see which tag comes first.
 */
#include "controls/html/markup_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace html {

namespace {

struct Entity {
  const wchar_t* text;
  const wchar_t* replacement;
};

// "&lt;" becomes the escaped form of a literal '<' that the tag scanner turns back into one.
const std::array<Entity, 13> kEntities = {{
    {L"&amp;", L"&"},      {L"&bull;", L"\x2022"}, {L"&copy;", L"\xA9"},  {L"&euro;", L"\x20AC"},
    {L"&gt;", L">"},       {L"&iquest;", L"\xBF"}, {L"&lt;", L"<<"},      {L"&nbsp;", L" "},
    {L"&para;", L"\xB6"},  {L"&pound;", L"\xA3"},  {L"&quot;", L"\""},    {L"&reg;", L"\xAE"},
    {L"&trade;", L"\x2122"},
}};

bool StartsWithAt(const std::wstring& text, std::size_t pos, const wchar_t* what) {
  // The pos test comes first because the subtraction is unsigned and would wrap for a pos past the
  // end.
  const std::size_t n = std::wcslen(what);
  return pos <= text.size() && text.size() - pos >= n && text.compare(pos, n, what) == 0;
}

// FindTag, but a match must start before limit (text.size() otherwise): the nesting searches
// ask only whether a table opens before the tag they look for, so the scan stops there.
std::size_t FindTagBefore(const std::wstring& name, const std::wstring& text, std::size_t pos, std::size_t limit) {
  const std::wstring needle = L"<" + name;
  // Only the part where a match could start before the limit is searched.
  const std::size_t end = limit >= text.size() ? text.size() : std::min(text.size(), limit + needle.size() - 1);
  const std::wstring_view view(text.data(), end);
  while (pos < end) {
    const std::size_t at = view.find(needle, pos);
    if (at == std::wstring_view::npos || at >= limit) return text.size();
    if (at > 0 && text[at - 1] == L'<') {
      pos = at + 2;
      continue;
    }
    return at;
  }
  return text.size();
}

}  // namespace

std::wstring PrepareText(const std::wstring& text, bool convertBreaks) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'&') {
      // Each entity ends in ';', so none is a prefix of another and the table order does not
      // affect the match. An unknown entity falls through and keeps its '&'.
      const Entity* hit = nullptr;
      for (const Entity& e : kEntities)
        if (StartsWithAt(text, i, e.text)) {
          hit = &e;
          break;
        }
      if (hit) {
        out += hit->replacement;
        // One less than the entity's length, because the loop's ++i adds the last step.
        i += std::wcslen(hit->text) - 1;
        continue;
      }
    }
    if (c == L'\r') continue;
    if (c == L'\n' || c == L'\t') {
      if (convertBreaks) out += c == L'\n' ? L"<br>" : L"<t>";
      continue;
    }
    out += c;
  }
  return out;
}

std::size_t FindTag(const std::wstring& name, const std::wstring& text, std::size_t pos) {
  return FindTagBefore(name, text, pos, std::wstring::npos);
}

std::size_t FindTableEnd(const std::wstring& text, std::size_t pos) {
  int depth = 1;
  // Steps over "<table" and one more character, so the opening tag is not counted twice. In
  // "<table><table></table></table>" from 0, the tag at 7 raises depth to 2, the close at 14
  // lowers it to 1, and 22 is returned.
  std::size_t from = pos + 7;
  while (from < text.size()) {
    const std::size_t close = FindTag(L"/table", text, from);
    const std::size_t open = FindTagBefore(L"table", text, from, close);
    if (open >= text.size() && close >= text.size()) break;
    if (open < close) {
      ++depth;
      from = open + 7;
    } else {
      if (--depth == 0) return close;
      from = close + 8;
    }
  }
  return text.size();
}

std::size_t FindRowEnd(const std::wstring& text, std::size_t pos) {
  int depth = 1;
  std::size_t from = pos + 4;
  while (from < text.size()) {
    const std::size_t open = FindTag(L"tr", text, from);
    const std::size_t close = FindTag(L"/tr", text, from);
    // Only a table before both matters: the search stops there (long tables stay linear).
    const std::size_t table = FindTagBefore(L"table", text, from, std::min(open, close));
    if (open >= text.size() && close >= text.size() && table >= text.size()) return text.size();
    if (table < open && table < close) {
      // Rows inside the nested table must not change depth, so the scan resumes within its closing
      // tag. If that table is never closed, from passes the end and the loop stops.
      from = FindTableEnd(text, table) + 6;
    } else if (open < close) {
      ++depth;
      from = open + 4;
    } else {
      if (--depth == 0) return close;
      from = close + 5;
    }
  }
  return text.size();
}

std::size_t FindCellEnd(const std::wstring& text, std::size_t pos) {
  // No depth is kept here: outside nested tables the first "</td" ends the cell, even after
  // another "<td".
  std::size_t from = pos + 4;
  while (from < text.size()) {
    const std::size_t close = FindTag(L"/td", text, from);
    const std::size_t table = FindTagBefore(L"table", text, from, close);
    if (table < close) {
      from = FindTableEnd(text, table) + 6;
      continue;
    }
    return close;
  }
  return text.size();
}

void NextRunAndTag(const std::wstring& text, std::size_t& pos, std::wstring& run, std::wstring& tag) {
  run.clear();
  tag.clear();
  while (pos < text.size()) {
    const std::size_t lt = text.find(L'<', pos);
    if (lt == std::wstring::npos) {
      run.append(text, pos, std::wstring::npos);
      pos = text.size();
      return;
    }
    run.append(text, pos, lt - pos);
    if (lt + 1 >= text.size() || text[lt + 1] == L'<') {
      run += L'<';
      // The loop goes on, so a literal '<' does not split the run: "a<<b<br>" gives run "a<b" and
      // tag "br". After a trailing '<' pos is text.size() + 1, so test for the end with <, not ==.
      pos = lt + 2;
      continue;
    }
    const std::size_t gt = text.find(L'>', lt + 1);
    if (gt == std::wstring::npos) {
      // Without a closing '>' the '<' is dropped and the next call reads what follows it as text;
      // pos still advances, so a caller's loop ends.
      pos = lt + 1;
      return;
    }
    tag.assign(text, lt + 1, gt - lt - 1);
    pos = gt + 1;
    return;
  }
}

void SplitTag(const std::wstring& tag, std::wstring& name, std::wstring& attributes) {
  const std::size_t cut = tag.find_first_of(L" =");
  if (cut == std::wstring::npos) {
    name = tag;
    attributes.clear();
    return;
  }
  name = tag.substr(0, cut);
  // Only spaces are skipped, so a '=' directly after the name stays: "a=1" gives "a" and "=1",
  // while "font size=3" gives "font" and "size=3".
  const std::size_t rest = tag.find_first_not_of(L' ', cut);
  attributes = rest == std::wstring::npos ? std::wstring() : tag.substr(rest);
}

bool NextAttribute(const std::wstring& attributes, std::size_t& pos, std::wstring& name, std::wstring& value) {
  name.clear();
  value.clear();
  const std::size_t n = attributes.size();
  while (pos < n && !IsNameStart(attributes[pos])) ++pos;
  if (pos >= n) return false;
  const std::size_t nameEnd = std::min(attributes.find_first_of(L" =", pos), n);
  name = attributes.substr(pos, nameEnd - pos);
  pos = nameEnd;
  while (pos < n && attributes[pos] == L' ') ++pos;
  // An attribute without '=' succeeds with an empty value, and pos already stands at whatever
  // follows it.
  if (pos >= n || attributes[pos] != L'=') return true;
  while (pos < n && (attributes[pos] == L' ' || attributes[pos] == L'=')) ++pos;
  if (pos >= n) return true;
  const wchar_t quote = attributes[pos];
  if (quote == L'\'' || quote == L'"') {
    // A missing closing quote makes the value run to the end of the text; the clamp to n keeps
    // npos out of the arithmetic.
    const std::size_t end = std::min(attributes.find(quote, pos + 1), n);
    value = attributes.substr(pos + 1, end - pos - 1);
    pos = end < n ? end + 1 : n;
  } else {
    const std::size_t end = std::min(attributes.find(L' ', pos), n);
    value = attributes.substr(pos, end - pos);
    pos = end < n ? end + 1 : n;
  }
  return true;
}

}  // namespace html
