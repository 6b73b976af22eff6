// The memory of a document's items: slots cut from blocks, reused once freed, released with the
// last item; items from the arena and from the heap deleted alike; and the closing tags the HTML
// reader keeps in the document's list, outside the tree.
#include "toolkit/richcontent/rich_item_arena.h"
#include "toolkit/richcontent/rich_item_arena_probe.h"
#include "toolkit/richcontent/rich_item_probe.h"
#include "toolkit/richcontent/rich_closing_tags.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_probe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(RichItemArena, SlotsAreDistinctReusedAndReleasedWithTheLast) {
    auto* arena = new CExtRichItemArena(40);
    EXPECT_EQ(arena->SlotSize(), 40u);
    std::vector<void*> slots;
    std::set<std::uintptr_t> seen;
    for (int i = 0; i < 100000; ++i) {
        void* slot = arena->Allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % 8, 0u);
        // Every byte of a slot is the caller's: writing all of it disturbs no other slot.
        std::memset(slot, i & 0xFF, 40);
        slots.push_back(slot);
        seen.insert(reinterpret_cast<std::uintptr_t>(slot));
    }
    EXPECT_EQ(seen.size(), slots.size());
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(*arena), 100000u);
    // Blocks grow: a large page makes few allocations.
    EXPECT_LT(CExtRichItemArenaProbe::BlockCount(*arena), 40u);
    for (std::size_t i = 0; i < slots.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char*>(slots[i])[39], i & 0xFF);

    // A freed slot serves the next allocation.
    arena->Free(slots[500]);
    EXPECT_EQ(arena->Allocate(), slots[500]);
    for (void* slot : slots) arena->Free(slot);
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(*arena), 0u);
    EXPECT_EQ(CExtRichItemArenaProbe::BlockCount(*arena), 0u);
    // It starts afresh after that.
    void* again = arena->Allocate();
    EXPECT_EQ(CExtRichItemArenaProbe::BlockCount(*arena), 1u);
    arena->Free(again);
    arena->Detach();
}

TEST(RichItemArena, ADocumentsItemsComeFromItsArenaAndGoWithIt) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    ASSERT_TRUE(doc.ParseHtml(u"<p class=a>one <b id=x>two</b></p>", true));
    std::size_t items = 0, attributes = 0;
    for (CExtRichContentItem* item : doc.m_listItems) {
        ++items;
        attributes += item->m_listAttributes.GetCount();
    }
    CExtRichItemArena& arena = doc.GetItemArena();
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(arena), items + attributes);

    // A word removed while the document lives: its slot serves the next item.
    CExtRichContentItem* two = nullptr;
    for (CExtRichContentItem* item : doc.m_listItems)
        if (item->m_strName == u"two") two = item;
    ASSERT_NE(two, nullptr);
    CExtRichContentItem* b = two->m_pParent;
    two->m_pParent->m_listChildren.Remove(two);
    doc.m_listItems.Remove(two);
    void* freed = two;
    delete two;
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(arena), items + attributes - 1);
    CExtRichContentItem* made = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemText, b);
    EXPECT_EQ(static_cast<void*>(made), freed);
    made->m_strName = u"three";

    // An item from the heap owned by an arena item, and one from the arena owned by a heap item.
    CExtRichContentItem* p = doc.GetRoot()->m_listChildren.GetHead();
    auto* heapAttribute = new CExtRichContentItem(&doc, kRichItemAttribute, nullptr, nullptr, nullptr);
    p->AppendAttribute(heapAttribute);
    auto holder = std::make_unique<CExtRichContentItem>(&doc, kRichItemStateHolder, nullptr, nullptr, nullptr);
    holder->AppendAttribute(new (&doc) CExtRichContentItem(&doc, kRichItemDeclaration, nullptr, nullptr, nullptr));
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(arena), items + attributes + 1);
    holder.reset();

    doc.Clear(true);
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(arena), 0u);
    EXPECT_EQ(CExtRichItemArenaProbe::BlockCount(arena), 0u);
}

TEST(RichItemArena, AnItemMayOutliveItsDocument) {
    auto doc = std::make_unique<CExtRichContentLayout>(nullptr, kRichTextDetect, 0);
    doc->ParseHtml(u"<b>kept</b>", true);
    CExtRichContentItem* kept =
        new (doc.get()) CExtRichContentItem(doc.get(), kRichItemText, nullptr, nullptr, nullptr);
    kept->m_strName = std::u16string(100, u'k');  // owns memory of its own
    doc.reset();
    EXPECT_EQ(kept->m_strName.size(), 100u);
    delete kept;  // the arena goes with it (the sanitizer's leak check sees nothing left)
}

// An item keeps its kind and parse state in a byte each and its four style and rule flags in
// bits of one byte: every kind (the root's is negative) and state reads back as written, and
// setting one flag or field leaves its neighbours as they were.
TEST(RichItemArena, NarrowFieldsKeepTheirValuesApart) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    for (int kind = kRichItemRoot; kind <= kRichItemLink; ++kind) {
        for (int state = kRichParseOk; state <= kRichParseLinkUndefined; ++state) {
            auto* item = new (&doc) CExtRichContentItem(&doc, kind, nullptr, nullptr, nullptr);
            item->m_nParseState = static_cast<std::int8_t>(state);
            item->m_nTagFlags = 7;  // every bit of the three-bit fields
            item->m_nLayoutFlags = 7;
            EXPECT_EQ(item->m_nKind, kind);
            EXPECT_EQ(item->m_nParseState, state);
            EXPECT_EQ(item->IsRoot(), kind == kRichItemRoot);
            EXPECT_EQ(item->IsElementOrRoot(), kind == kRichItemRoot || kind == kRichItemElement);
            delete item;
        }
    }
    CExtRichContentItem item(&doc, kRichItemElement, nullptr, nullptr, nullptr);
    EXPECT_FALSE(item.m_bRuleCached || CExtRichContentItemProbe::RuleShared(item) || item.m_bStyleValid ||
                 CExtRichContentItemProbe::StyleShared(item));
    // Bit fields have no member pointers: each flag is set through a function.
    using Setter = void (*)(CExtRichContentItem&, bool);
    const Setter setters[] = {
        [](CExtRichContentItem& i, bool v) { i.m_bRuleCached = v; },
        [](CExtRichContentItem& i, bool v) { CExtRichContentItemProbe::SetRuleShared(i, v); },
        [](CExtRichContentItem& i, bool v) { i.m_bStyleValid = v; },
        [](CExtRichContentItem& i, bool v) { CExtRichContentItemProbe::SetStyleShared(i, v); },
    };
    auto read = [](const CExtRichContentItem& i) {
        return std::string{i.m_bRuleCached ? '1' : '0', CExtRichContentItemProbe::RuleShared(i) ? '1' : '0',
                           i.m_bStyleValid ? '1' : '0', CExtRichContentItemProbe::StyleShared(i) ? '1' : '0'};
    };
    for (int n = 0; n < 4; ++n) {
        setters[n](item, true);
        std::string expected = "0000";
        expected[static_cast<std::size_t>(n)] = '1';
        EXPECT_EQ(read(item), expected);
        EXPECT_EQ(CExtRichContentItemProbe::CacheFlags(item), 0);
        EXPECT_EQ(item.m_nKind, kRichItemElement);
        setters[n](item, false);
    }
    EXPECT_EQ(read(item), "0000");
}

// The three-bit fields share bytes two by two, next to the flag bytes: each one set to all its
// bits leaves every other field at zero, and reads back whole.
TEST(RichItemArena, PackedFieldsKeepTheirValuesApart) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    struct Field {
        const char* name;
        void (*set)(CExtRichContentItem&, int);
        int (*get)(const CExtRichContentItem&);
        int all;
    } fields[] = {
        {"parse state", [](CExtRichContentItem& i, int v) { i.m_nParseState = static_cast<std::uint8_t>(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nParseState); }, kRichParseLinkUndefined},
        {"tag flags", [](CExtRichContentItem& i, int v) { i.m_nTagFlags = static_cast<std::uint8_t>(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nTagFlags); }, 7},
        {"reader flags", [](CExtRichContentItem& i, int v) { i.m_nReaderFlags = static_cast<std::uint8_t>(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nReaderFlags); }, 7},
        {"layout flags", [](CExtRichContentItem& i, int v) { i.m_nLayoutFlags = static_cast<std::uint8_t>(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nLayoutFlags); }, 7},
        {"cache flags",
         [](CExtRichContentItem& i, int v) { CExtRichContentItemProbe::SetCacheFlags(i, static_cast<std::uint8_t>(v)); },
         [](const CExtRichContentItem& i) { return int(CExtRichContentItemProbe::CacheFlags(i)); }, 0xFF},
        {"pass flags", [](CExtRichContentItem& i, int v) { i.m_nPassFlags = static_cast<std::uint8_t>(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nPassFlags); }, 0xFF},
        {"ascent", [](CExtRichContentItem& i, int v) { i.m_nAscent = RichShortLength(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nAscent); }, 32767},
        {"line gap", [](CExtRichContentItem& i, int v) { i.m_nLineGap = RichShortLength(v); },
         [](const CExtRichContentItem& i) { return int(i.m_nLineGap); }, 32767},
    };
    for (const Field& f : fields) {
        CExtRichContentItem item(&doc, kRichItemElement, nullptr, nullptr, nullptr);
        f.set(item, f.all);
        for (const Field& other : fields) EXPECT_EQ(other.get(item), &other == &f ? f.all : 0) << f.name << " / " << other.name;
        EXPECT_EQ(item.m_nKind, kRichItemElement) << f.name;
        EXPECT_EQ(item.m_nMinHeightHint, -1) << f.name;
        EXPECT_FALSE(item.m_bRuleCached || CExtRichContentItemProbe::RuleShared(item) || item.m_bStyleValid ||
                     CExtRichContentItemProbe::StyleShared(item))
            << f.name;
    }
}

// Font metrics and line heights are kept in half a word: values past 32,767 pixels either way
// saturate instead of wrapping.
TEST(RichItemArena, ShortLengthsSaturate) {
    const struct {
        int value, kept;
    } cases[] = {{0, 0},        {-1, -1},         {16, 16},           {32767, 32767},      {32768, 32767},
                 {-32768, -32767}, {1 << 20, 32767}, {-(1 << 20), -32767}, {2147483647, 32767}, {-2147483647 - 1, -32767}};
    for (const auto& c : cases) EXPECT_EQ(RichShortLength(c.value), c.kept) << c.value;
}

// An item's index among its parent's children follows the children as they are: read after the
// reading, after a removal and for items without a parent.
TEST(RichItemArena, ListIndexFollowsTheChildren) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    ASSERT_TRUE(doc.ParseHtml(u"<ul><li>a</li><li>b</li><li>c</li></ul>", true));
    CExtRichContentItem* list = nullptr;
    for (CExtRichContentItem* item : doc.m_listItems)
        if (item->m_strName == u"ul" && !(item->m_nTagFlags & kRichTagEnd)) list = item;
    ASSERT_NE(list, nullptr);
    std::vector<CExtRichContentItem*> children;
    for (CExtRichContentItem* child : list->m_listChildren) children.push_back(child);
    ASSERT_EQ(children.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(int(children[static_cast<std::size_t>(i)]->m_nListIndex), i);
    EXPECT_EQ(int(children[0]->m_listChildren.GetHead()->m_nListIndex), 0);  // the run inside
    list->m_listChildren.Remove(children[1]);
    EXPECT_EQ(int(children[2]->m_nListIndex), 1);
    list->m_listChildren.InsertAfter(children[0], children[1]);
    EXPECT_EQ(int(children[2]->m_nListIndex), 2);
    CExtRichContentItem alone(&doc, kRichItemElement, nullptr, nullptr, nullptr);
    EXPECT_EQ(int(alone.m_nListIndex), -1);
}

// The document's list holds every item read, in document order: the closing tags that closed
// their elements stay in it beside the unmatched ones (marked) and those of head elements, and
// none of them enters the tree.
TEST(RichItemArena, ClosingTagsStayInTheListOutsideTheTree) {
    struct Case {
        const char16_t* html;
        const char* items;  // the document's list: names, "/" for a kept closing tag, "!" for a fault
    } cases[] = {
        {u"<b>x</b> y", "root b x /b   y"},
        {u"<b>x</i></b>", "root b x /i! /b"},
        {u"<title>t</title><p>a</p>", "root title t /title p a /p"},
        {u"<table><tr><td>1</table>", "root table tr td 1 /table"},
        {u"<ul><li>a</ul></ul>", "root ul li a /ul /ul!"},
        {u"<p>a<div>b</div></p>", "root p a div b /div /p!"},
    };
    for (const Case& c : cases) {
        CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
        doc.ParseHtml(c.html, true);
        std::string list;
        for (const CExtRichContentItem* item : doc.m_listItems) {
            if (!list.empty()) list += ' ';
            if (item->IsRoot()) {
                list += "root";
                continue;
            }
            if (item->m_nTagFlags & kRichTagEnd) list += '/';
            for (char16_t ch : item->m_strName) list += static_cast<char>(ch);
            if (item->m_nParseState) list += '!';
        }
        EXPECT_EQ(list, c.items) << static_cast<int>(c.html[1]);
        EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(doc.GetItemArena()), doc.m_listItems.GetCount());
        for (const CExtRichContentItem* item : doc.m_listItems) {
            if (item->m_nTagFlags & kRichTagEnd) {
                EXPECT_EQ(item->m_pParent, nullptr) << static_cast<int>(c.html[1]);
            }
        }
    }
}

// A closing tag that closed what it names is listed as a word and made into its item when the
// list hands it out: the item the reader would have made (an element of that name with the end-tag
// flag and nothing else), the same one at every later read, found and removed like any other; a
// document read again or destroyed with words in its list leaves nothing behind (the sanitizer
// build checks). Past the names the words can hold, closing tags are items at once.
TEST(RichItemArena, ClosingTagsAreMadeWhenTheListHandsThemOut) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    // Four words (font, pre, b, div); "</i>" matched nothing and is an item with its fault.
    EXPECT_FALSE(doc.ParseHtml(u"<div><font color=#EE0000>Ah</font>, <pre>x\ny</pre>a\nb<b>c</i></b></div>", true));
    const std::size_t listed = doc.m_listItems.GetCount();
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(doc.GetItemArena()) + 4, listed);

    std::vector<CExtRichContentItem*> first, again;
    for (CExtRichContentItem* item : doc.m_listItems) first.push_back(item);
    for (RichPosition pos = doc.m_listItems.GetHeadPosition(); pos;) again.push_back(doc.m_listItems.GetNext(pos));
    EXPECT_EQ(first, again);
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(doc.GetItemArena()), listed);
    std::string names;
    for (CExtRichContentItem* item : first) {
        if (!(item->m_nTagFlags & kRichTagEnd)) {
            // The preformatted mode ended with its closing tag: no line break after it.
            if (item->m_strName == u"br") names += "br ";
            continue;
        }
        for (char16_t ch : item->m_strName) names += static_cast<char>(ch);
        names += item->m_nParseState == kRichParseUnmatchedClose ? "! " : " ";
        EXPECT_EQ(item->m_nKind, kRichItemElement);
        EXPECT_EQ(item->m_nTagFlags, kRichTagEnd);
        EXPECT_EQ(item->m_pParent, nullptr);
        EXPECT_EQ(item->m_pPrev, nullptr);
        EXPECT_EQ(item->m_pNext, nullptr);
        EXPECT_EQ(item->m_pLayout, &doc);
        EXPECT_TRUE(item->GetText().empty());
        EXPECT_TRUE(item->m_strValue.empty());
        EXPECT_TRUE(item->m_listAttributes.IsEmpty());
        EXPECT_TRUE(item->m_listChildren.IsEmpty());
        EXPECT_FALSE(item->IsVoidElement());
    }
    EXPECT_EQ(names, "font br pre i! b div ");

    CExtRichContentItem* closing = first[first.size() - 1];
    ASSERT_EQ(closing->m_strName, u"div");
    EXPECT_NE(doc.m_listItems.Find(closing), nullptr);
    EXPECT_TRUE(doc.m_listItems.Remove(closing));
    delete closing;
    EXPECT_EQ(doc.m_listItems.GetCount(), listed - 1);

    // Read again with words in the list, then destroyed with words in it.
    ASSERT_TRUE(doc.ParseHtml(u"<b>x</b><i>y</i>", true));
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(doc.GetItemArena()) + 2, doc.m_listItems.GetCount());
    EXPECT_EQ(doc.m_listItems.GetTail()->m_strName, u"i");

    // Many names: the first kMaxNames closing names are words, the others items.
    constexpr std::size_t kNames = CExtRichClosingTags::kMaxNames + 10;
    auto name = [](std::size_t i) {
        const std::string digits = std::to_string(i);
        return u"e" + RichString(digits.begin(), digits.end());
    };
    RichString many;
    for (std::size_t i = 0; i < kNames; ++i) many += u"<" + name(i) + u">x</" + name(i) + u">";
    CExtRichContentLayout large(nullptr, kRichTextDetect, 0);
    ASSERT_TRUE(large.ParseHtml(many.c_str(), true));
    EXPECT_EQ(CExtRichItemArenaProbe::LiveCount(large.GetItemArena()) + CExtRichClosingTags::kMaxNames,
              large.m_listItems.GetCount());
    std::size_t index = 0;
    for (const CExtRichContentItem* item : large.m_listItems) {
        if (!(item->m_nTagFlags & kRichTagEnd)) continue;
        EXPECT_EQ(item->m_strName, name(index));
        ++index;
    }
    EXPECT_EQ(index, kNames);
}

}  // namespace
