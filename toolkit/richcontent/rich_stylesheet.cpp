// CSS text into rule holders: style-sheet rule sets, selectors, the attribute grammar of tags
// and rule holders, and the declarations of style attributes.
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_text.h"

#include <utility>

// Turns CSS text into rule holder items and attribute text into attribute, declaration and value
// items. Parse picks a reader by kind; for CSS, ParseStyleSheet cuts the text into rule sets, and
// ParseSelector finds or makes the holder for each selector. Every rule set is then rewritten as
// tag text with one style attribute, so ParseTagText, SplitAttributeItems and ParseStyleAttribute
// read it by the same grammar as a real tag. Each stage takes its text from m_strName or
// m_strValue and leaves items in m_listAttributes. An element's plain attributes may stay as text
// until SplitPendingAttributes is called.
int (*g_pfnDetectRichTextKind)(const char16_t* text, int length) = DetectRichTextKind;

// A null text leaves the layout unparsed. The result of Parse is dropped here, so a caller that
// must know about a failure has to call Parse itself.
CExtRichContentLayout::CExtRichContentLayout(const char16_t* text, int kind, int angle) : m_nAngle(angle) {
    if (text) Parse(text, kind, 0, 0, true);
}

bool CExtRichContentLayout::Parse(const char16_t* text, int kind, unsigned dtFlags, unsigned extraFlags, bool clear) {
    if (kind == kRichTextDetect) {
        // Detection goes through the replaceable pointer, so a null pointer makes a
        // kRichTextDetect request fail before anything is cleared. A null text reaches the
        // detector with length 0.
        if (!g_pfnDetectRichTextKind) return false;
        int length = 0;
        if (text)
            while (text[length]) ++length;
        kind = g_pfnDetectRichTextKind(text, length);
    }
    // The detected kind passes through the same switch, so an answer that is none of the three
    // concrete kinds ends in the default and returns false.
    switch (kind) {
    case kRichTextHtml: return ParseHtml(text, clear);
    case kRichTextCss: return ParseCss(text, clear);
    case kRichTextPlain: return ParsePlainText(text, dtFlags, extraFlags, clear);
    default: return false;
    }
}

bool CExtRichContentLayout::ParseCss(const char16_t* text, bool clear) {
    Clear(clear);
    m_nDocKind = kRichTextCss;
    // A null or empty sheet is no error: the kind is still set and the call succeeds without
    // adding rules.
    if (text && *text) ParseStyleSheet(text);
    return true;
}

void CExtRichContentLayout::ParseStyleSheet(const RichString& source) {
    const RichString text = rich::Trim(source);
    if (text.empty()) return;
    RichString selector, declarations;
    // Tells which buffer the next character joins, selector or declarations. A rule set takes
    // effect at its '}', so one still open at the end of the text adds nothing.
    bool inBlock = false;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (text.compare(i, 3, u"-->") == 0) {
            i += 3;
            continue;
        }
        if (text.compare(i, 2, u"/*") == 0) {
            const std::size_t end = text.find(u"*/", i + 2);
            if (end == RichString::npos) break;
            i = end + 2;
            continue;
        }
        const char16_t c = text[i++];
        if (c == u'{') {
            inBlock = true;
        } else if (c == u'}') {
            if (!selector.empty() && !declarations.empty()) {
                // The declarations are about to be wrapped in double quotes, so their own quotes
                // need a backslash or the style value would end at the first of them.
                RichString escaped;
                for (char16_t d : declarations) {
                    if (d == u'"') escaped.push_back(u'\\');
                    escaped.push_back(d);
                }
                std::size_t start = 0;
                // Each part of a selector list gets its own holder and its own copy of the
                // declarations. "P, H1 { color: red }" yields the parts "p" and "h1"; an empty
                // part, as in "a,,b", gets no holder from ParseSelector and is passed over.
                for (;;) {
                    const std::size_t comma = selector.find(u',', start);
                    const RichString part = rich::Lower(rich::Trim(
                        std::u16string_view(selector).substr(start, comma == RichString::npos ? RichString::npos
                                                                                              : comma - start)));
                    if (CExtRichContentItem* holder = ParseSelector(part)) {
                        // This replaces the name ParseSelector gave the holder. For "a:hover" the
                        // text becomes a:hover style="...", and ParseTagText cuts it back to
                        // "a:hover" at the first blank.
                        holder->m_strName = part + u" style=\"" + escaped + u"\"";
                        holder->ParseTagText();
                    }
                    if (comma == RichString::npos) break;
                    start = comma + 1;
                }
            }
            // Both buffers are emptied even when nothing was applied, so an empty block or a stray
            // '}' cannot leak text into the next rule set.
            selector.clear();
            declarations.clear();
            inBlock = false;
        } else {
            (inBlock ? declarations : selector).push_back(c);
        }
    }
}

// Returns the holder that a rule set for this selector should fill, or null if the rule set is to
// be dropped. A selector without a pseudo part shares one holder across all its rule sets, while
// each call with a pseudo part makes a new holder, so "a:hover" given twice yields two, in sheet
// order.
CExtRichContentItem* CExtRichContentLayout::ParseSelector(const RichString& text) {
    const RichString selector = rich::Lower(rich::Trim(text, rich::kKeyTrim));
    if (selector.empty() || selector[0] == u':') return nullptr;
    const std::size_t colon = selector.find(u':');
    const RichString key = selector.substr(0, colon);
    CExtRichContentItem* base = FindRuleHolder(key);
    if (!base) {
        // The base holder is made even if only "a:hover" has been seen, because the pseudo holder
        // below hangs in its m_listAux.
        base = new (this) CExtRichContentItem(this, kRichItemStateHolder, nullptr, nullptr, nullptr);
        base->m_strName = key;
        m_mapRuleHolders[rich::Lower(rich::Trim(key, rich::kKeyTrim))] = base;
    }
    if (colon == RichString::npos) return base;

    const RichString pseudo = selector.substr(colon);
    RichUiStateSet states;
    static const struct {
        const char16_t* name;
        int index;
    } kElements[] = {{u":after", RichUiState::After},
                     {u":before", RichUiState::Before},
                     {u":first-child", RichUiState::FirstChild},
                     {u":first-letter", RichUiState::FirstLetter},
                     {u":first-line", RichUiState::FirstLine}},
      kClasses[] = {{u":active", RichUiState::Active},     {u":focus", RichUiState::Focus},
                    {u":selection", RichUiState::Selected}, {u":selected", RichUiState::Selected},
                    {u":hover", RichUiState::Hover},       {u":pressed", RichUiState::Pressed},
                    {u":link", RichUiState::Link},         {u":visited", RichUiState::Visited},
                    {u":disabled", RichUiState::Disabled}};
    bool element = false;
    // A pseudo-element is matched against the whole pseudo part, so it must be the only one.
    // Otherwise the part is cut at each colon and the states add up: ":link:hover" gives ":link"
    // and ":hover" and sets both Link and Hover.
    if (pseudo.find(u':', 1) == RichString::npos)
        for (const auto& e : kElements)
            if (pseudo == e.name) {
                states[e.index] = RichUiState::On;
                element = true;
            }
    if (!element) {
        for (std::size_t start = 0; start < pseudo.size();) {
            std::size_t next = pseudo.find(u':', start + 1);
            if (next == RichString::npos) next = pseudo.size();
            const RichString token = pseudo.substr(start, next - start);
            for (const auto& c : kClasses)
                if (token == c.name) states[c.index] = RichUiState::On;
            start = next;
        }
        // With no state set, the holder would look like a rule for the plain selector, so a wholly
        // unknown pseudo part is rejected instead.
        if (states.IsEmpty()) return nullptr;
    }
    CExtRichContentItem* holder = new (this) CExtRichContentItem(this, kRichItemStateHolder, nullptr, nullptr, nullptr);
    holder->m_strName = key;
    holder->m_states = states;
    base->Extras().m_listAux.AddTail(holder);
    m_listItems.AddTail(holder);
    return holder;
}

// ---- tag text ----

namespace {

bool IsEscapable(char16_t c) { return c == u'"' || c == u'\'' || c == u'\\'; }

}  // namespace

// Calls sink once for each complete name and value, in text order, with the name in lower case and
// both trimmed. Returns false at an '=' that has no name before it; pairs ahead of that point have
// already gone to the sink, so a caller must cope with a partial result.
bool RichSplitAttributeText(const RichString& text, const RichAttributeSink& sink) {
    RichString name, value;
    bool readingValue = false;
    auto endAttribute = [&] {
        RichString n = rich::Trim(name), v = rich::Trim(value);
        // A pair lacking either half is dropped silently, so a bare word at the end of the text
        // produces no attribute.
        if (!n.empty() && !v.empty()) sink(rich::Lower(n), v);
        name.clear();
        value.clear();
        readingValue = false;
    };
    // Reads a quoted run from just after its opening quote; an escaped closing quote stays in it.
    // The other quote opens a nested run whose characters are taken as they are.
    auto quotedRun = [&](std::size_t& i, char16_t quote) {
        const char16_t other = quote == u'"' ? u'\'' : u'"';
        // The next outer quote, found once and again only when passed: keeps long runs linear.
        std::size_t outer = RichString::npos;
        bool outerKnown = false;
        while (i < text.size()) {
            char16_t d = text[i];
            if (d == u'\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) {
                if (text[i + 1] == other) {  // an escaped nested quote still opens the nested run
                    d = other;
                    ++i;
                } else {
                    value.push_back(text[i + 1]);
                    i += 2;
                    continue;
                }
            }
            ++i;
            if (d == quote) return;
            if (d == other) {
                // A nested run ends at its own quote; one that would run past the end of the outer
                // run is a plain character ("it's").
                const std::size_t close = text.find(other, i);
                // The position is searched again only after the scan has passed it. Once the
                // search finds nothing it stays at npos, since a later start could not find one
                // either.
                if (!outerKnown || (outer != RichString::npos && outer < i)) {
                    outer = text.find(quote, i);
                    outerKnown = true;
                }
                if (close != RichString::npos && (outer == RichString::npos || close < outer)) {
                    // The nested quotes themselves are not copied: title="say 'a b' now" gives the
                    // value: say a b now. The blank inside does not end the attribute.
                    value.append(text, i, close - i);
                    i = close + 1;
                    continue;
                }
            }
            value.push_back(d);
        }
    };
    // A "/*" that never closes is plain text (an address such as "a/*b" keeps its characters);
    // once one fails to close, no later one can.
    bool commentsClosed = false;
    for (std::size_t i = 0; i < text.size();) {
        if (!commentsClosed && text.compare(i, 2, u"/*") == 0) {
            const std::size_t end = text.find(u"*/", i + 2);
            if (end != RichString::npos) {
                i = end + 2;
                continue;
            }
            commentsClosed = true;
        }
        char16_t c = text[i];
        bool escaped = false;
        if (c == u'\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) {
            c = text[++i];
            escaped = true;
        }
        ++i;
        if (!readingValue) {
            if (c == u'=' && !escaped) {
                if (rich::Trim(name).empty()) return false;
                readingValue = true;
            } else {
                name.push_back(c);
            }
            continue;
        }
        // An unquoted blank ends the value, but one directly after '=' does not, since the value
        // is still empty then; trimming removes it later.
        if (rich::IsBlank(c) && !value.empty()) {
            endAttribute();
        } else if (c == u'"' || c == u'\'') {
            // The end of a quoted run does not end the attribute: a="x"y gives "xy". A run that
            // never closes takes the rest of the text as its value.
            quotedRun(i, c);
        } else {
            value.push_back(c);
        }
    }
    endAttribute();
    return true;
}

// Expects the whole tag text in m_strName and leaves only the name there. End tags, unnamed
// elements and items that are neither elements nor rule holders return true untouched. For the
// others, false means that the attribute text has an '=' without a name.
bool CExtRichContentItem::ParseTagText() {
    // A second reading of the tag text starts from the attribute items of the first.
    SplitPendingAttributes();
    const bool element = m_nKind == kRichItemElement && !(m_nTagFlags & kRichTagEnd) && !m_strName.empty();
    if (!element && m_nKind != kRichItemStateHolder) return true;
    // The whole tag text is held while its name is cut, so that the attribute text is read in
    // place: a listing's tags repeat a few attribute texts, which are then never copied.
    const RichItemString whole = m_strName;
    const std::u16string_view all = whole.view();
    std::size_t nameEnd = 0;
    while (nameEnd < all.size() && !rich::IsBlank(all[nameEnd])) ++nameEnd;
    std::size_t restStart = nameEnd;
    while (restStart < all.size() && rich::IsBlank(all[restStart])) ++restStart;
    const std::u16string_view rest = all.substr(restStart);
    m_strName.resize(nameEnd);
    // Only an element with no attributes yet may wait. A rule holder is always split at once, as
    // its next rule set would overwrite the waiting text in m_strValue.
    if (m_nKind == kRichItemElement && !rest.empty() &&
        (!m_listAttributes.Raw() || m_listAttributes.Raw()->IsEmpty())) {
        // Plain attributes (no style attribute, no quote kept in a value) wait in their text,
        // checked now so that a rejected tag is rejected as it is read.
        // An equal text shared before was checked then.
        if (const RichItemString* known = m_pLayout ? m_pLayout->FindSharedText(rest) : nullptr) {
            m_strValue = *known;
            m_nReaderFlags |= kRichAttributesPending;
            return true;
        }
        const RichString text(rest);
        m_strValue = text;
        bool plain = true;
        const bool valid = RichSplitAttributeText(text, [&](const RichString& name, const RichString& value) {
            if (name == u"style" || value.find(u'"') != RichString::npos) plain = false;
        });
        if (valid && plain) {
            if (m_pLayout) m_strValue = m_pLayout->ShareText(text);
            m_nReaderFlags |= kRichAttributesPending;
            return true;
        }
    } else {
        m_strValue = rest;
    }
    // Text that failed the check above is read again here, and this second reading is what sets
    // m_nParseState and returns false.
    return SplitAttributeItems();
}

void CExtRichContentItem::SplitPendingAttributes() {
    if (!(m_nReaderFlags & kRichAttributesPending)) return;
    // The flag is dropped before the split, so a call arriving while the split runs finds nothing
    // pending and the attributes are not added twice.
    m_nReaderFlags &= static_cast<std::uint8_t>(~kRichAttributesPending);
    SplitAttributeItems();
}

bool CExtRichContentItem::SplitAttributeItems() {
    const RichString text = m_strValue;
    // A rule holder gains one style attribute per rule set of its selector: only the attributes
    // this text adds are processed below, so that many rule sets cost no more than one each.
    const RichPosition earlier = m_listAttributes.GetTailPosition();
    if (!RichSplitAttributeText(text, [&](const RichString& name, const RichString& value) { AddAttribute(name, value); })) {
        m_nParseState = kRichParseNoName;
        return false;
    }
    // GetNext steps past the last attribute that was there before. With two old attributes and one
    // new, the loop visits just the third; with an empty list it starts at the head.
    RichPosition pos = earlier;
    if (pos)
        m_listAttributes.GetNext(pos);
    else
        pos = m_listAttributes.GetHeadPosition();
    while (pos) {
        CExtRichContentItem* attribute = m_listAttributes.GetNext(pos);
        if (attribute->m_strValue.find(u'"') != RichString::npos) {
            // RichSplitAttributeText removed one level of backslashes, and ParseStyleAttribute
            // removes another. Without putting them back, a quote that belongs to a value would be
            // taken there as the start of a quoted run and lost.
            RichString escaped;
            for (char16_t d : attribute->m_strValue) {
                if (d == u'"') escaped.push_back(u'\\');
                escaped.push_back(d);
            }
            attribute->m_strValue = std::move(escaped);
        }
        // Attributes not named "style" return at once. The result is not passed on: a bad
        // declaration marks its own attribute item, while the tag still counts as valid.
        attribute->ParseStyleAttribute();
    }
    m_strValue.clear();
    return true;
}

// ---- declarations ----

bool CExtRichContentItem::ParseStyleAttribute() {
    if ((m_nKind != kRichItemAttribute && m_nKind != kRichItemStyleAttribute) || !rich::EqualsAscii(m_strName, "style"))
        return true;
    m_nKind = kRichItemStyleAttribute;
    const RichString text = m_strValue;
    RichString name, value;
    bool readingValue = false;
    // Builds one declaration from the two buffers and resets them for the next. "content" goes to
    // a splitter of its own, chosen after the name has been put in lower case.
    auto emit = [&] {
        auto* declaration =
            new (m_pLayout) CExtRichContentItem(m_pLayout, kRichItemDeclaration, this, nullptr, nullptr);
        declaration->m_strName = rich::Lower(rich::Trim(name));
        m_listAttributes.AddTail(declaration);
        if (declaration->m_strName == u"content")
            SplitContentValue(declaration->m_listAttributes, value);
        else
            SplitDeclarationValue(declaration->m_listAttributes, value);
        // The splitters are given only the list, not its owner, so the parent link of each token
        // is set here.
        for (CExtRichContentItem* token : declaration->m_listAttributes) token->m_pParent = declaration;
        name.clear();
        value.clear();
        readingValue = false;
    };
    for (std::size_t i = 0; i < text.size();) {
        RichString& buffer = readingValue ? value : name;
        char16_t c = text[i];
        if (c == u'\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) {
            // An escaped quote stays in the buffer as a character, so the value splitters can
            // still see it. A bare quoted run is copied without its quotes, and a ':' or ';'
            // inside it does not split.
            buffer.push_back(text[i + 1]);
            i += 2;
            continue;
        }
        ++i;
        if (c == u'"') {
            while (i < text.size() && text[i] != u'"') {
                if (text[i] == u'\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) ++i;
                buffer.push_back(text[i++]);
            }
            if (i < text.size()) ++i;
            continue;
        }
        if (!readingValue) {
            // Only the first colon splits a declaration: "a:b:c;" gives the name "a" and the value
            // "b:c". A colon with no name before it stops the reading, but declarations already
            // emitted stay in the list.
            if (c == u':') {
                if (rich::Trim(name).empty()) {
                    m_nParseState = kRichParseNoName;
                    m_strValue.clear();
                    return false;
                }
                readingValue = true;
            } else {
                name.push_back(c);
            }
        } else if (c == u';') {
            emit();
        } else {
            value.push_back(c);
        }
    }
    // The last declaration needs no closing ';'.
    if (!name.empty()) emit();
    // The text is used up, so a second call on this attribute adds no duplicate declarations.
    m_strValue.clear();
    return true;
}
