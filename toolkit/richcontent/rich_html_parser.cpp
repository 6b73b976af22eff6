// The HTML reader: cuts a text into tag and text tokens, splits text into words, hands the text
// of style elements to the style sheet reader and builds the element tree with the implicit
// closings of HTML. Bad markup is tolerated: faults are counted and marked on the items; only a
// tag with an "=" that has no name before it (or a text that cannot be split into words) ends the
// reading, leaving the items read without a tree.
#include "toolkit/richcontent/rich_closing_tags.h"
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_text.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Names as views of known length: the tree builder compares every tag with many of them.
using namespace std::string_view_literals;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool In(std::u16string_view name, std::initializer_list<std::u16string_view> set) {
    for (std::u16string_view s : set)
        if (name == s) return true;
    return false;
}

// Element-name sets of the tree builder.
bool IsParagraphLike(std::u16string_view n) { return In(n, {u"p"sv, u"colgroup"sv}); }
bool IsSelfClosingSibling(std::u16string_view n) {
    return In(n, {u"dd"sv, u"dt"sv, u"li"sv, u"option"sv, u"td"sv, u"th"sv, u"tr"sv});
}
bool IsBlock(std::u16string_view n) {
    return In(n, {u"html"sv, u"body"sv, u"p"sv, u"div"sv, u"layer"sv, u"nav"sv, u"marquee"sv, u"address"sv,
                  u"blockquote"sv, u"center"sv, u"h1"sv, u"h2"sv, u"h3"sv, u"h4"sv, u"h5"sv, u"h6"sv, u"table"sv,
                  u"thead"sv, u"tbody"sv, u"tfoot"sv, u"col"sv, u"colgroup"sv, u"tr"sv, u"td"sv, u"th"sv,
                  u"caption"sv, u"ul"sv, u"menu"sv, u"dir"sv, u"ol"sv, u"dd"sv, u"dl"sv, u"dt"sv, u"pre"sv, u"xmp"sv,
                  u"plaintext"sv, u"listing"sv, u"frameset"sv, u"frame"sv});
}
bool IsTableSection(std::u16string_view n) { return In(n, {u"thead"sv, u"tbody"sv, u"tfoot"sv}); }
bool IsCell(std::u16string_view n) { return In(n, {u"th"sv, u"td"sv}); }
bool IsDefinition(std::u16string_view n) { return In(n, {u"dd"sv, u"dt"sv}); }
bool ClosesParagraph(std::u16string_view n) { return IsSelfClosingSibling(n) || IsParagraphLike(n) || IsBlock(n); }

int HeadElementKind(std::u16string_view n) {
    if (n == u"title"sv) return kRichItemTitle;
    if (n == u"style"sv) return kRichItemStyle;
    if (n == u"script"sv) return kRichItemScript;
    if (n == u"meta"sv) return kRichItemMeta;
    if (n == u"link"sv) return kRichItemLink;
    return kRichItemElement;
}

// The value of an attribute of a link element as the link tests compare it.
RichString LinkValue(const CExtRichContentItem* link, const char16_t* name) {
    const CExtRichContentItem* attribute = link->FindAttribute(name);
    return attribute ? rich::Lower(rich::Trim(attribute->m_strValue, u" \t\r\n'\"")) : RichString();
}

// The style sheet a link element names, empty when it names none.
RichString LinkedStyleSheet(const CExtRichContentItem* link) {
    if (LinkValue(link, u"type") != u"text/css"sv || LinkValue(link, u"rel") != u"stylesheet"sv) return RichString();
    return LinkValue(link, u"href");
}

// The tag name of a tag token: the text up to the first blank, lower-cased. Attribute values keep
// their case (a link target, a class name, an image source).
void LowerTagName(RichString& tag) {
    for (char16_t& c : tag) {
        if (rich::IsBlank(c)) break;
        c = rich::ToLower(c);
    }
}

// The element tree, built while the text is read: each batch of items the reader appends is
// placed at once. Closing tags stay in the document's list without a place in the tree; one that
// closes what it names is placed before it is listed, as a word (rich_closing_tags.h).
class CHtmlTreeBuilder {
public:
    // A builder that does not build leaves the items as read, without a root.
    CHtmlTreeBuilder(CExtRichContentLayout& doc, bool builds) : m_doc(doc), m_builds(builds) {}
    // Places the items appended to the document's list since the last call.
    void Place();
    // Marks what is left open and the links to undefined style sheets; the faults counted.
    int Finish();
    // Closes what a closing tag of that name closes, before it is listed; false, with nothing
    // closed, for one that matches no open element or comes before the tree has its root (it is
    // then listed as an item and placed as such).
    bool CloseByName(std::u16string_view name) {
        if (!m_builds) return true;
        return m_root && Closes(name);
    }

private:
    std::u16string_view CurrentName() const { return m_current->m_strName; }
    void CloseCurrent() {
        if (m_current == m_root) return;
        if (!m_stack.empty()) m_stack.pop_back();
        m_current = m_current->m_pParent ? m_current->m_pParent : m_root;
    }
    // A closing tag that matches no open element is marked and counted.
    void PlaceClosing(CExtRichContentItem* tag);
    // Closes what a closing tag of that name closes; false (nothing closed) when it matches nothing.
    bool Closes(std::u16string_view n);
    void PlaceOpening(CExtRichContentItem* element);

    CExtRichContentLayout& m_doc;
    const bool m_builds;
    CExtRichContentItem* m_root = nullptr;
    CExtRichContentItem* m_current = nullptr;
    RichPosition m_placed = nullptr;  // the last item placed (or kept without a place)
    std::vector<CExtRichContentItem*> m_stack;
    int m_faults = 0;
};

class CHtmlTokenizer {
public:
    CHtmlTokenizer(CExtRichContentLayout& doc, CHtmlTreeBuilder& builder, const char16_t* text)
        : m_doc(doc), m_builder(builder), m_text(text) {
        while (m_text[m_length]) ++m_length;
    }

    // Reads the text into the item list; false when a tag was rejected, which ends the reading.
    bool Run();

private:
    char16_t At(std::size_t i) const { return i < m_length ? m_text[i] : u'\0'; }
    bool Starts(std::size_t i, const char16_t* s) const {
        for (; *s; ++s, ++i)
            if (At(i) != *s) return false;
        return true;
    }
    std::size_t Find(std::size_t from, const char16_t* s) const {
        for (std::size_t i = from; i < m_length; ++i)
            if (Starts(i, s)) return i;
        return RichString::npos;
    }
    // Inside a tag "/*" opens a comment only when it closes before the tag does, so that a "/*"
    // in an address cannot swallow the rest of the page.
    bool TagCommentEnd(std::size_t i, std::size_t& end);
    void EndToken(bool selfClosing);
    void EndTag(bool selfClosing);
    void EndText();

    CExtRichContentLayout& m_doc;
    CHtmlTreeBuilder& m_builder;
    const char16_t* m_text;
    std::size_t m_length = 0;
    RichString m_buffer;
    CExtRichContentItem m_textToken{&m_doc, kRichItemText, nullptr, nullptr, nullptr};
    bool m_inTag = false, m_inPre = false, m_inStyle = false;
    // Whether the last item read is an opening style element, as read (the tree builder gives
    // head elements their own kinds right after).
    bool m_lastOpensStyle = false;
    bool m_rejected = false;
    bool m_stopped = false;  // the document's work check said to stop
    // Cached searches of the tag comments (both only move forward, so reading stays linear).
    std::size_t m_nextGreater = 0, m_nextCommentEnd = 0;
    bool m_greaterKnown = false, m_commentEndKnown = false;
};

bool CHtmlTokenizer::TagCommentEnd(std::size_t i, std::size_t& end) {
    if (!m_greaterKnown || (m_nextGreater != RichString::npos && m_nextGreater < i)) {
        m_nextGreater = Find(i, u">");
        m_greaterKnown = true;
    }
    if (!m_commentEndKnown || (m_nextCommentEnd != RichString::npos && m_nextCommentEnd < i + 2)) {
        m_nextCommentEnd = Find(i + 2, u"*/");
        m_commentEndKnown = true;
    }
    if (m_nextCommentEnd == RichString::npos || (m_nextGreater != RichString::npos && m_nextGreater < m_nextCommentEnd))
        return false;
    end = m_nextCommentEnd + 2;
    return true;
}

bool CHtmlTokenizer::Run() {
    std::size_t i = 0;
    while (i < m_length && !m_rejected && !m_stopped) {
        // The characters that are only kept go to the buffer in one piece: in text everything but
        // "<", in a tag everything but its closing characters and "/" (a comment is looked for
        // there). Quotes are not tracked: a ">" in a quoted value ends the tag too.
        std::size_t plain = i;
        if (!m_inTag) {
            while (plain < m_length && m_text[plain] != u'<') ++plain;
        } else {
            while (plain < m_length && m_text[plain] != u'>' && m_text[plain] != u'/') ++plain;
        }
        if (plain > i) {
            m_buffer.append(m_text + i, plain - i);
            i = plain;
            continue;
        }
        if (!m_inTag && Starts(i, u"<!--")) {
            if (m_lastOpensStyle) {
                // The style sheet reader skips the closing "-->" itself.
                i += 4;
                continue;
            }
            const std::size_t end = Find(i + 4, u"-->");
            if (end == RichString::npos) break;  // an unclosed comment ends the text
            i = end + 3;
            continue;
        }
        if (m_inTag && Starts(i, u"/*")) {
            std::size_t end = 0;
            if (TagCommentEnd(i, end)) {
                i = end;
                continue;
            }
        }
        const char16_t c = m_text[i];
        if (!m_inTag) {
            const char16_t next = At(i + 1);
            if (c == u'<' && (IsAsciiLetter(next) || next == u'/' || next == u'!')) {
                EndToken(false);
                ++i;
                continue;
            }
            m_buffer.push_back(c);
            ++i;
            continue;
        }
        // A ">" or "/>" ends the tag also when a quote follows it: text opening with a quote right
        // after a tag ("<i>"No results"</i>") would otherwise be read as part of the tag and lost.
        if (c == u'>') {
            EndToken(false);
            ++i;
            continue;
        }
        if (c == u'/' && At(i + 1) == u'>') {
            EndToken(true);
            i += 2;
            continue;
        }
        m_buffer.push_back(c);
        ++i;
    }
    if (m_rejected) return false;
    if (m_inTag || m_stopped) return true;  // an unfinished tag is dropped
    EndText();
    if (m_rejected) return false;  // the last text could not be split
    m_builder.Place();
    return true;
}

void CHtmlTokenizer::EndToken(bool selfClosing) {
    const std::size_t listed = m_doc.m_listItems.GetCount();
    if (m_inTag)
        EndTag(selfClosing);
    else
        EndText();
    if (m_doc.m_listItems.GetCount() != listed) {
        // A closing tag listed as a word opens nothing.
        const CExtRichContentItem* last = m_doc.m_listItems.GetTailEntry();
        m_lastOpensStyle = !RichPtrArray<CExtRichContentItem>::IsWord(last) && last->m_nKind == kRichItemElement &&
                           !(last->m_nTagFlags & (kRichTagEnd | kRichTagEmpty)) &&
                           rich::EqualsAscii(last->m_strName, "style");
        m_builder.Place();
    }
    m_buffer.clear();
    m_inTag = !m_inTag;
    if (!m_doc.KeepWorking()) m_stopped = true;
}

void CHtmlTokenizer::EndTag(bool selfClosing) {
    // Trimmed and lower-cased in the buffer itself, which is cleared after the tag: no copy.
    RichString& tag = m_buffer;
    rich::TrimInPlace(tag);
    if (tag.empty()) return;
    const bool closing = tag[0] == u'/';
    if (closing) {
        // A closing tag has no attributes: its whole text is its name.
        tag.erase(0, 1);
        tag = rich::Lower(tag);
        if (RichIsVoidElementName(tag)) return;
        // One that closes what it names holds nothing more: it is listed as a word, placed now.
        if (!selfClosing && !tag.empty() && HeadElementKind(tag) == kRichItemElement) {
            CExtRichClosingTags& words = m_doc.GetClosingTags();
            if (words.CanAdd(tag) && m_builder.CloseByName(tag)) {
                if (tag == u"pre"sv) m_inPre = false;
                words.Add(tag);
                return;
            }
        }
    } else {
        LowerTagName(tag);
    }
    auto* item = new (&m_doc) CExtRichContentItem(&m_doc, kRichItemElement, nullptr, nullptr, nullptr);
    item->m_strName = tag;
    if (closing) item->m_nTagFlags |= kRichTagEnd;
    if (selfClosing) item->m_nTagFlags |= kRichTagEmpty;
    if (!item->ParseTagText()) {
        // An "=" without a name: the reading stops at this tag.
        item->m_nParseState = kRichParseTagRejected;
        m_doc.m_listItems.AddTail(item);
        m_rejected = true;
        return;
    }
    if (closing && item->IsVoidElement()) {
        delete item;
        return;
    }
    if (item->IsVoidElement()) item->m_nTagFlags |= kRichTagEmpty;
    // A self-closed pre or style element holds nothing, so it switches no mode.
    const bool opens = !closing && !(item->m_nTagFlags & kRichTagEmpty);
    if (item->m_strName == u"pre"sv && (opens || closing)) m_inPre = opens;
    if (item->m_strName == u"style"sv && (opens || closing)) m_inStyle = opens;
    m_doc.m_listItems.AddTail(item);
}

void CHtmlTokenizer::EndText() {
    bool counts = false;
    for (char16_t c : m_buffer)
        if (c != u'\t' && c != u'\r' && c != u'\n') {
            counts = true;
            break;
        }
    if (!counts) return;
    if (m_inStyle) {
        auto* item = new (&m_doc) CExtRichContentItem(&m_doc, kRichItemText, nullptr, nullptr, nullptr);
        item->m_strName = m_buffer;
        m_doc.ParseStyleSheet(m_buffer);
        m_doc.m_listItems.AddTail(item);
        return;
    }
    // The token's own item only splits it into words: one serves every token.
    m_textToken.m_strName = m_buffer;
    if (m_textToken.SplitTextIntoWords(m_inPre)) return;
    // A text that cannot be split ends the reading like a rejected tag, kept and marked.
    auto* item = new (&m_doc) CExtRichContentItem(&m_doc, kRichItemText, nullptr, nullptr, nullptr);
    item->m_strName = m_buffer;
    item->m_nParseState = kRichParseSplitFailed;
    m_doc.m_listItems.AddTail(item);
    m_rejected = true;
}

void CHtmlTreeBuilder::Place() {
    RichPtrArray<CExtRichContentItem>& items = m_doc.m_listItems;
    if (!m_builds || items.IsEmpty()) return;
    if (!m_root) {
        m_root = new (&m_doc) CExtRichContentItem(&m_doc, kRichItemRoot, nullptr, nullptr, nullptr);
        items.AddHead(m_root);
        m_current = m_root;
        m_placed = items.GetHeadPosition();
    }
    RichPosition pos = m_placed;
    items.GetNextEntry(pos);
    while (pos) {
        const RichPosition at = pos;
        CExtRichContentItem* item = items.GetNextEntry(pos);
        if (RichPtrArray<CExtRichContentItem>::IsWord(item)) {
            // A closing tag placed before it was listed.
        } else if (item->m_nKind == kRichItemText || item->m_nKind == kRichItemWhiteSpace) {
            m_current->AppendChild(item);
        } else if (item->m_nKind == kRichItemElement) {
            const int kind = HeadElementKind(item->m_strName);
            if (kind != kRichItemElement) {
                item->m_nKind = kind;
                m_doc.m_listHeadElements.AddTail(item);
            }
            if (item->m_nTagFlags & kRichTagEnd)
                PlaceClosing(item);
            else
                PlaceOpening(item);
        }
        m_placed = at;
    }
}

int CHtmlTreeBuilder::Finish() {
    if (!m_root) return 0;
    if (!m_stack.empty()) {
        for (CExtRichContentItem* open : m_stack) {
            open->m_nParseState = kRichParseLeftOpen;
            ++m_faults;
        }
        m_current->m_nParseState = kRichParseLeftOpen;
        ++m_faults;
    }
    for (CExtRichContentItem* link : m_doc.m_listHeadElements) {
        if (link->m_nKind != kRichItemLink || (link->m_nTagFlags & kRichTagEnd)) continue;
        const RichString href = LinkedStyleSheet(link);
        if (!href.empty() && !m_doc.IsStyleSheetDefined(href)) {
            link->m_nParseState = kRichParseLinkUndefined;
            ++m_faults;
        }
    }
    return m_faults;
}

void CHtmlTreeBuilder::PlaceClosing(CExtRichContentItem* tag) {
    if (Closes(tag->m_strName)) return;
    tag->m_nParseState = kRichParseUnmatchedClose;
    ++m_faults;
}

bool CHtmlTreeBuilder::Closes(std::u16string_view n) {
    const std::u16string_view c = CurrentName();
    if (n == c) {
        CloseCurrent();
        return true;
    }
    if ((In(n, {u"ol"sv, u"ul"sv}) && c == u"li"sv) || (n == u"select"sv && c == u"option"sv) ||
        (n == u"tr"sv && IsCell(c)) || (n == u"table"sv && IsTableSection(c)) || (n == u"dl"sv && IsDefinition(c))) {
        CloseCurrent();
        CloseCurrent();
        return true;
    }
    if ((n == u"table"sv || IsTableSection(n)) && (IsCell(c) || c == u"tr"sv)) {
        while (m_current != m_root) {
            const bool named = m_current->m_strName == n;
            CloseCurrent();
            if (named) break;
        }
        return true;
    }
    if (IsParagraphLike(c) && ClosesParagraph(n)) {
        CloseCurrent();
        if (IsSelfClosingSibling(CurrentName())) CloseCurrent();
        return true;
    }
    return false;
}

void CHtmlTreeBuilder::PlaceOpening(CExtRichContentItem* element) {
    const std::u16string_view n = element->m_strName;
    const std::u16string_view c = CurrentName();
    if ((n == c && IsSelfClosingSibling(c)) || (IsDefinition(n) && IsDefinition(c)) || (IsCell(n) && IsCell(c)) ||
        (IsTableSection(n) && IsTableSection(c)) || (n == u"body"sv && c == u"head"sv) ||
        (n == u"head"sv && c == u"body"sv)) {
        CloseCurrent();
    } else if (n == u"tr"sv && IsCell(c)) {
        CloseCurrent();
        CloseCurrent();
    } else if (IsTableSection(n) && c == u"tr"sv) {
        CloseCurrent();
        if (IsTableSection(CurrentName())) CloseCurrent();
    } else if (IsTableSection(n) && IsCell(c)) {
        while (m_current != m_root) {
            CloseCurrent();
            if (CurrentName() != u"tr"sv && !IsTableSection(CurrentName())) break;
        }
    } else if (IsParagraphLike(c) && ClosesParagraph(n)) {
        CloseCurrent();
        if (IsSelfClosingSibling(CurrentName())) CloseCurrent();
    }
    m_current->AppendChild(element);
    if (n == u"img"sv) element->m_nTagFlags |= kRichTagEmpty;
    if (element->m_nTagFlags & kRichTagEmpty) return;
    const std::size_t depth = m_stack.size() + (m_current != m_root ? 1 : 0);
    if (depth >= static_cast<std::size_t>(kRichHtmlMaxDepth)) return;
    if (m_current != m_root) m_stack.push_back(m_current);
    m_current = element;
}

}  // namespace

bool CExtRichContentLayout::ParseHtml(const char16_t* text, bool clear) {
    Clear(clear);
    m_nDocKind = kRichTextHtml;
    if (!text || !*text) return true;
    CHtmlTreeBuilder builder(*this, true);
    if (CHtmlTokenizer(*this, builder, text).Run()) return builder.Finish() == 0;
    // A rejected tag ends the reading: the items read up to it stay, without a tree. The tree
    // is built while reading, so the text is read once more up to that tag without building.
    Clear(clear);
    m_nDocKind = kRichTextHtml;
    CHtmlTreeBuilder none(*this, false);
    CHtmlTokenizer(*this, none, text).Run();
    return false;
}

bool CExtRichContentLayout::IsStyleSheetDefined(const RichString& name) {
    CExtRichDocObjectBase* object = FindObject(name);
    return object && object->IsLayoutKeeper() &&
           static_cast<CExtRichDocObjectLayoutKeeper*>(object)->GetLayout().m_nDocKind == kRichTextCss;
}

int CExtRichContentLayout::ResolveLinkedStyleSheets(bool global, bool local) {
    if (!global && !local) return 0;
    int missing = 0;
    for (CExtRichContentItem* link : m_listHeadElements) {
        if (link->m_nKind != kRichItemLink || (link->m_nTagFlags & kRichTagEnd)) continue;
        const RichString href = LinkedStyleSheet(link);
        if (href.empty() || AttachStyleSheet(href, global, local)) continue;
        link->m_nParseState = kRichParseLinkUndefined;
        ++missing;
    }
    return missing;
}

// ---- words ----


bool CExtRichContentItem::SplitTextIntoWords(bool lineBreaks) {
    if (m_nKind != kRichItemText || m_strName.empty() || !m_pLayout) return true;
    CExtRichContentLayout& doc = *m_pLayout;
    RichString token, entity;
    bool inEntity = false, inRun = false;
    auto emit = [&](int kind) {
        if (token.empty()) return;
        auto* item = new (&doc) CExtRichContentItem(&doc, kind, nullptr, nullptr, nullptr);
        item->m_strName = token;
        doc.m_listItems.AddTail(item);
        token.clear();
    };
    for (char16_t c : m_strName) {
        if (c == u'\r') continue;
        if (inEntity) {
            if (c == u';') {
                inEntity = false;
                if (const char16_t code = doc.DecodeEntity(entity))
                    token.push_back(code);
                else
                    token += u"&" + entity + u";";
                continue;
            }
            if (c != u'&') {
                entity.push_back(c);
                continue;
            }
            // A new reference opens before the last one closed: the open one stays as written.
            token += u"&" + entity;
            entity.clear();
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (!inRun) {
                emit(kRichItemText);
                if (lineBreaks && c == u'\n') {
                    auto* br = new (&doc) CExtRichContentItem(&doc, kRichItemElement, nullptr, nullptr, nullptr);
                    br->m_strName = u"br";
                    br->m_nTagFlags |= kRichTagEmpty;
                    doc.m_listItems.AddTail(br);
                }
                inRun = true;
            }
            token.push_back(c);
            continue;
        }
        if (inRun) {
            emit(kRichItemWhiteSpace);
            inRun = false;
        }
        if (c == u'&') {
            inEntity = true;
            entity.clear();
            continue;
        }
        token.push_back(c);
    }
    // A reference that never closes is text as written, not lost.
    if (inEntity) token += u"&" + entity;
    emit(inRun ? kRichItemWhiteSpace : kRichItemText);
    m_strName.clear();
    return true;
}
