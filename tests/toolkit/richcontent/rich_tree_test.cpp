// The item tree: construction, navigation, ownership, registries, classification, states and the
// focus selection rules.
#include "tests/toolkit/richcontent/rich_test_support.h"
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_item_probe.h"

#include <gtest/gtest.h>

#include <vector>

using richtest::DocumentBuilder;
using richtest::Utf8;

namespace {

std::string Walk(CExtRichContentItem* start, bool forward) {
    std::string out;
    for (CExtRichContentItem* i = start; i; i = forward ? i->GetNextItem() : i->GetPrevItem()) {
        out += i->IsRoot() ? "#" : Utf8(i->m_strName);
        out += ' ';
        if (!forward && i->IsRoot()) break;
    }
    return out;
}

// root( div( p( a b ) p2( c ) ) tail )
struct SmallTree : DocumentBuilder {
    CExtRichContentItem* div = Element(root, u"div");
    CExtRichContentItem* p = Element(div, u"p");
    CExtRichContentItem* a = Text(p, u"a");
    CExtRichContentItem* b = Text(p, u"b");
    CExtRichContentItem* p2 = Element(div, u"p2");
    CExtRichContentItem* c = Text(p2, u"c");
    CExtRichContentItem* tail = Text(root, u"tail");
};

TEST(RichTree, NavigationWalksTheDocumentInOrderBothWays) {
    SmallTree t;
    EXPECT_EQ(Walk(t.root, true), "# div p a b p2 c tail ");
    // From the last item back to the root.
    EXPECT_EQ(Walk(t.tail, false), "tail c p2 b a p div # ");
    EXPECT_EQ(t.tail->GetNextItem(), nullptr);
    // At the parentless root, the previous item is its deepest last descendant.
    EXPECT_EQ(t.root->GetPrevItem(), t.tail);
    EXPECT_EQ(t.p2->GetPrevItem(), t.b);
    EXPECT_EQ(t.c->GetNextItem(), t.tail);
}

TEST(RichTree, ConstructorChainsAfterTheParentsLastChildOrAttribute) {
    DocumentBuilder d;
    CExtRichContentItem* e = d.Element(d.root, u"p");
    CExtRichContentItem* first = d.Text(e, u"x");
    CExtRichContentItem* a1 = CExtRichContentItemProbe::AddAttribute(e, u"title", u"t");
    // A new child of e follows the last child, not the attribute; a new attribute the attribute.
    CExtRichContentItem child(&d.doc, kRichItemText, e, nullptr, nullptr);
    EXPECT_EQ(child.m_pPrev, first);
    EXPECT_EQ(first->m_pNext, &child);
    CExtRichContentItem attr(&d.doc, kRichItemAttribute, e, nullptr, nullptr);
    EXPECT_EQ(attr.m_pPrev, a1);
    // Unlink the stack items again before they go.
    first->m_pNext = nullptr;
    a1->m_pNext = nullptr;
}

TEST(RichTree, ClearFreesItemsAttributesRulesAndStyles) {
    // The sanitizer build reports any leak or double free of this test.
    SmallTree t;
    for (CExtRichContentItem* e : {t.div, t.p, t.p2}) {
        CExtRichContentItem* style = CExtRichContentItemProbe::AddAttribute(e, u"style", u"");
        style->m_nKind = kRichItemStyleAttribute;
        CExtRichContentItem* decl = new CExtRichContentItem(&t.doc, kRichItemDeclaration, style, nullptr, nullptr);
        style->m_listAttributes.AddTail(decl);
        CExtRichContentItemProbe::AddAttribute(decl, u"", u"red");
        e->GetRule();
        e->GetStyle();
        e->Extras().m_pClassNames = new std::vector<RichString>{u"x"};
    }
    t.doc.GetLocalContainer();
    t.p->SetId(u"P1");
    t.doc.Clear(true);
    EXPECT_TRUE(t.doc.IsEmpty());
    EXPECT_EQ(t.doc.FindById(u"p1"), nullptr);
    EXPECT_EQ(CExtRichContentLayoutProbe::LocalContainer(t.doc), nullptr);
}

TEST(RichTree, SecondTextReadsTheNameASpaceOrItsOwn) {
    DocumentBuilder d;
    CExtRichContentItem* run = d.Text(d.root, u"word");
    struct Case {
        const char16_t* text;
        const char* reads;
        bool own;  // kept in the item's record
    };
    const Case cases[] = {
        {u"word", "word", false},           // the name itself
        {u" ", " ", false},                 // a collapsed space
        {u"a longer processed text", "a longer processed text", true},
        {u"wor", "wor", true},
        {u"word", "word", false},           // back to the name: the own text goes
        {u"", "", false},
    };
    for (const Case& c : cases) {
        run->SetText(RichString(c.text));
        EXPECT_EQ(Utf8(run->GetText()), c.reads);
        const CExtRichContentItem::CBoxExtras* extras = CExtRichContentItemProbe::FindExtras(run);
        EXPECT_EQ(extras && !extras->m_strText.empty(), c.own) << c.reads;
    }
    // A text equal to the name follows the name.
    run->SetText(run->m_strName);
    run->m_strName = u"renamed";
    EXPECT_EQ(Utf8(run->GetText()), "renamed");
    // An own text given itself again stays.
    run->SetText(RichString(u"own text"));
    run->SetText(run->GetText());
    EXPECT_EQ(Utf8(run->GetText()), "own text");
    EXPECT_EQ(run->FindChild(u"OWN TEXT", true), nullptr);  // a run has no children
    EXPECT_EQ(d.root->FindChild(u"OWN TEXT", true), run);
}

TEST(RichTree, RunsReadAsElementsWithoutTheElementPart) {
    // A run answers the element-only members (children, attributes, value, rule, style, extras)
    // with empty ones; reading them, removing and writing empty values make no record for it.
    DocumentBuilder d;
    CExtRichContentItem* p = d.Element(d.root, u"p");
    CExtRichContentItem* run = d.Text(p, u"w");
    CExtRichContentItem* other = d.Text(d.root, u"x");
    EXPECT_TRUE(run->m_listChildren.IsEmpty());
    EXPECT_EQ(run->m_listChildren.GetHead(), nullptr);
    EXPECT_FALSE(run->m_listChildren.Remove(other));
    EXPECT_TRUE(run->m_listAttributes.IsEmpty());
    EXPECT_EQ(run->FindAttribute(u"x"), nullptr);
    EXPECT_TRUE(run->m_strValue.empty());
    run->m_strValue = u"";
    run->m_strValue.clear();
    EXPECT_EQ(CExtRichContentItemProbe::RulePtr(run), nullptr);
    EXPECT_EQ(CExtRichContentItemProbe::StylePtr(run), nullptr);
    EXPECT_EQ(run->GetScrollOffset(), RichPoint{});
    EXPECT_EQ(run->ReadStyle().m_nDisplay, p->ReadStyle().m_nDisplay);
    run->SetText(RichString(u"w"));
    run->SetText(RichString(u" "));
    EXPECT_FALSE(CExtRichContentItemProbe::HasPart(run));

    // A page laid out: its runs still have none, its elements have theirs.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    ASSERT_TRUE(doc.ParseHtml(u"<p>one <b>two</b>\n three <font color=red>four</font></p>", true));
    static int dc;
    doc.Layout(&dc, RichRect{0, 0, 300, 200});
    int runs = 0;
    for (CExtRichContentItem* item : doc.m_listItems) {
        if (item->m_nKind != kRichItemText && item->m_nKind != kRichItemWhiteSpace) continue;
        ++runs;
        EXPECT_FALSE(CExtRichContentItemProbe::HasPart(item)) << Utf8(item->m_strName);
        EXPECT_FALSE(item->GetText().empty()) << Utf8(item->m_strName);
    }
    EXPECT_GE(runs, 6);
    // A value written makes the part, and reads back.
    run->m_strValue = u"v";
    ASSERT_TRUE(CExtRichContentItemProbe::HasPart(run));
    EXPECT_EQ(Utf8(run->m_strValue), "v");
}

TEST(RichTree, RuleHoldersKeepADocumentNonEmpty) {
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    EXPECT_TRUE(doc.IsEmpty());
    CExtRichContentLayoutProbe::RuleHolders(doc)[u"p"] =
        new CExtRichContentItem(&doc, kRichItemStateHolder, nullptr, nullptr, nullptr);
    EXPECT_FALSE(doc.IsEmpty());
    doc.AttachSelf();
    EXPECT_EQ(doc.m_listStyleSheets.GetCount(), 1u);
}

TEST(RichTree, RegistriesFoldIdsButKeepNamesAndReplaceOnChange) {
    SmallTree t;
    t.p->SetId(u"Intro");
    EXPECT_EQ(t.doc.FindById(u"intro"), t.p);
    EXPECT_EQ(t.doc.FindById(u"INTRO"), t.p);
    t.p->SetId(u"other");
    EXPECT_EQ(t.doc.FindById(u"intro"), nullptr);
    EXPECT_EQ(t.doc.FindById(u"other"), t.p);
    t.p2->SetId(u"other");  // a later item with the same key replaces the earlier
    EXPECT_EQ(t.doc.FindById(u"other"), t.p2);

    t.div->SetNameAttr(u"Box");
    EXPECT_EQ(t.doc.FindByName(u"Box"), t.div);
    EXPECT_EQ(t.doc.FindByName(u"box"), nullptr);
    t.a->SetUiIdSrc(u"Src");
    t.b->SetUiIdDst(u"Dst");
    EXPECT_EQ(t.doc.FindUiIdSrc(u"src"), t.a);
    EXPECT_EQ(t.doc.FindUiIdDst(u"DST"), t.b);

    t.doc.SetId(u"", t.c);  // empty keys and null items are ignored
    t.doc.SetId(u"k", nullptr);
    EXPECT_EQ(t.doc.FindById(u""), nullptr);
    EXPECT_EQ(t.doc.FindById(u"k"), nullptr);
}

TEST(RichTree, AttributeLookupsByName) {
    DocumentBuilder d;
    CExtRichContentItem* e = d.Element(d.root, u"p");
    CExtRichContentItemProbe::AddAttribute(e, u"style", u"1");
    CExtRichContentItemProbe::AddAttribute(e, u"Title", u"t");
    CExtRichContentItemProbe::AddAttribute(e, u"STYLE", u"2");
    EXPECT_EQ(Utf8(e->FindAttribute(u"style")->m_strValue), "1");  // elements search from the head
    EXPECT_EQ(e->FindAttribute(u""), nullptr);
    RichPosition pos = nullptr;
    std::string seen;
    for (CExtRichContentItem* a = e->FindFirstAttribute(pos, u"style"); a; a = e->FindNextAttribute(pos, u"style"))
        seen += Utf8(a->m_strValue);
    EXPECT_EQ(seen, "12");

    // A parsed style attribute (kind 4) and a state holder (kind 6): the last declaration wins.
    CExtRichContentItem holder(&d.doc, kRichItemStateHolder, nullptr, nullptr, nullptr);
    CExtRichContentItemProbe::AddAttribute(&holder, u"color", u"red");
    CExtRichContentItemProbe::AddAttribute(&holder, u"color", u"blue");
    EXPECT_EQ(Utf8(holder.FindAttribute(u"COLOR")->m_strValue), "blue");

    // A declaration's value tokens have no name: the iteration with an empty name visits them
    // in order, while the single lookup answers none for an empty name.
    CExtRichContentItem declaration(&d.doc, kRichItemDeclaration, nullptr, nullptr, nullptr);
    CExtRichContentItemProbe::AddAttribute(&declaration, u"", u"1px");
    CExtRichContentItemProbe::AddAttribute(&declaration, u"", u"2px");
    EXPECT_EQ(declaration.FindAttribute(u""), nullptr);
    seen.clear();
    for (CExtRichContentItem* t = declaration.FindFirstAttribute(pos, u""); t; t = declaration.FindNextAttribute(pos, u""))
        seen += Utf8(t->m_strValue) + " ";
    EXPECT_EQ(seen, "1px 2px ");

    CExtRichContentItem* w = d.Text(e, u"Word");
    w->SetText(RichString(u"second"));
    EXPECT_EQ(e->FindChild(u"word", false), w);
    EXPECT_EQ(e->FindChild(u"SECOND", true), w);
    EXPECT_EQ(e->FindChild(u"", false), nullptr);
}

TEST(RichTree, VoidElementsAndTagNames) {
    DocumentBuilder d;
    struct Case {
        int kind;
        const char16_t* name;
        bool isVoid;
    } cases[] = {
        {kRichItemElement, u"BR", true},        {kRichItemElement, u"hr", true},
        {kRichItemElement, u"!doctype", true},  {kRichItemElement, u"!DOCTYPE", true},
        {kRichItemElement, u"![endif]", true},  {kRichItemElement, u"p", false},
        {kRichItemMeta, u"meta", false},        {kRichItemText, u"br", false},
        {kRichItemRoot, u"br", false},          {kRichItemWhiteSpace, u"br", false},
        {kRichItemAttribute, u"br", false},     {kRichItemLink, u"link", false},
    };
    for (const Case& c : cases) {
        CExtRichContentItem item(&d.doc, c.kind, nullptr, nullptr, nullptr);
        item.m_strName = c.name;
        EXPECT_EQ(item.IsVoidElement(), c.isVoid) << Utf8(c.name) << " kind " << c.kind;
    }
    CExtRichContentItem* e = d.Element(d.root, u"IMG");
    EXPECT_EQ(Utf8(e->GetTagName()), "img");
    EXPECT_EQ(Utf8(d.root->GetTagName()), "");
}

TEST(RichTree, ClassificationFollowsTheComputedDisplayAndPosition) {
    DocumentBuilder d;
    CExtRichContentItem* block = d.Element(d.root, u"div");
    block->GetStyle().m_nDisplay = RichCode::DisplayBlock;
    CExtRichContentItem* span = d.Element(d.root, u"span");
    CExtRichContentItem* nowrap = d.Element(d.root, u"nobr");
    nowrap->GetStyle().m_nWhiteSpace = RichCode::WhiteSpaceNoWrap;
    CExtRichContentItem* absolute = d.Element(d.root, u"span");
    absolute->GetStyle().m_nPosition = RichCode::PositionAbsolute;
    CExtRichContentItem* word = d.Text(span, u"w");

    EXPECT_TRUE(d.root->IsBlockLevel());
    EXPECT_TRUE(block->IsBlockLevel());
    EXPECT_TRUE(span->IsInlineLevel());
    EXPECT_FALSE(span->IsNoWrapInline());
    EXPECT_TRUE(nowrap->IsNoWrapInline());
    EXPECT_EQ(absolute->GetEffectiveDisplay(), RichCode::DisplayBlock);  // positioned boxes are blocks
    EXPECT_TRUE(absolute->IsBlockLevel());
    EXPECT_EQ(word->GetEffectiveDisplay(), RichCode::DisplayInline);
    EXPECT_EQ(word->GetEffectivePosition(), RichCode::PositionStatic);
    EXPECT_FALSE(word->IsInlineLevel());
    EXPECT_FALSE(word->IsBlockLevel());
    CExtRichContentItem attr(&d.doc, kRichItemAttribute, nullptr, nullptr, nullptr);
    EXPECT_EQ(attr.GetEffectiveDisplay(), RichCode::DisplayNone);
    EXPECT_EQ(attr.GetEffectiveVisibility(), RichCode::VisibilityHidden);
    EXPECT_FALSE(attr.IsDisplayed(false));

    // Answers are cached per item: a later style change does not alter them.
    block->GetStyle().m_nDisplay = RichCode::DisplayInline;
    EXPECT_TRUE(block->IsBlockLevel());
    // The root keeps its place and its display even when its own style says absolute.
    d.root->GetStyle().m_nDisplay = RichCode::DisplayInlineTable;
    d.root->GetStyle().m_nPosition = RichCode::PositionAbsolute;
    EXPECT_EQ(d.root->GetEffectivePosition(), RichCode::PositionStatic);
    EXPECT_EQ(d.root->GetEffectiveDisplay(), RichCode::DisplayInlineTable);
}

TEST(RichTree, FlowItemsStopAtUnitsAndSkipPositionedAndHiddenChildren) {
    DocumentBuilder d;
    d.Text(d.root, u"a");
    d.Space(d.root);
    CExtRichContentItem* span = d.Element(d.root, u"span");
    d.Text(span, u"b");
    CExtRichContentItem* block = d.Element(d.root, u"div");
    block->GetStyle().m_nDisplay = RichCode::DisplayBlock;
    d.Text(block, u"inside");
    CExtRichContentItem* hidden = d.Element(d.root, u"span");
    hidden->GetStyle().m_nDisplay = RichCode::DisplayNone;
    d.Text(hidden, u"x");
    CExtRichContentItem* fixed = d.Element(d.root, u"span");
    fixed->GetStyle().m_nPosition = RichCode::PositionFixed;
    d.Text(fixed, u"y");
    CExtRichContentItem* img = d.Element(d.root, u"img");
    RichItemList list;
    d.root->CollectFlowItems(list, false);
    std::string names;
    for (CExtRichContentItem* i : list) names += Utf8(i->m_strName) + ",";
    EXPECT_EQ(names, "a, ,b,div,img,");
    (void)img;
}

// Asked for as a unit, an element gives itself when it is one piece of a line and nothing
// otherwise; in the flow, only a no-wrap inline stops the walk into its content.
TEST(RichTree, FlowOfAnElementAskedForAsAUnit) {
    struct Case {
        const char* what;
        int display, whiteSpace;
        bool unit;
        const char* names;
    } cases[] = {
        {"inline as a unit", RichCode::DisplayInline, RichCode::WhiteSpaceNormal, true, ""},
        {"inline in the flow", RichCode::DisplayInline, RichCode::WhiteSpaceNormal, false, "b,"},
        {"block as a unit", RichCode::DisplayBlock, RichCode::WhiteSpaceNormal, true, "span,"},
        {"block in the flow", RichCode::DisplayBlock, RichCode::WhiteSpaceNormal, false, "b,"},
        {"inline-block as a unit", RichCode::DisplayInlineBlock, RichCode::WhiteSpaceNormal, true, "span,"},
        {"no-wrap inline as a unit", RichCode::DisplayInline, RichCode::WhiteSpaceNoWrap, true, "span,"},
        {"no-wrap inline in the flow", RichCode::DisplayInline, RichCode::WhiteSpaceNoWrap, false, "span,"},
    };
    for (const Case& c : cases) {
        DocumentBuilder d;
        CExtRichContentItem* span = d.Element(d.root, u"span");
        span->GetStyle().m_nDisplay = c.display;
        span->GetStyle().m_nWhiteSpace = c.whiteSpace;
        d.Text(span, u"b");
        RichItemList list;
        span->CollectFlowItems(list, c.unit);
        std::string names;
        for (CExtRichContentItem* i : list) names += Utf8(i->m_strName) + ",";
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(RichTree, StatesChangeOnlyThroughNonEmptySets) {
    SmallTree t;
    const RichUiStateSet before = t.p->m_states;
    EXPECT_TRUE(t.p->SetStates(RichUiStateSet{}, RichUiState::On, true));
    EXPECT_EQ(t.p->m_states, before);

    RichUiStateSet hover = RichUiStateSet::With(RichUiState::Hover);
    t.div->SetStates(hover, RichUiState::On, true);
    EXPECT_EQ(t.div->m_states[RichUiState::Hover], RichUiState::On);
    EXPECT_EQ(t.p->m_states[RichUiState::Hover], RichUiState::On);   // child elements too
    EXPECT_EQ(t.a->m_states[RichUiState::Hover], RichUiState::Unset);  // runs are not walked
    t.div->SetStates(hover, RichUiState::Unset, false);
    EXPECT_EQ(t.div->m_states[RichUiState::Hover], RichUiState::Unset);
    EXPECT_EQ(t.p->m_states[RichUiState::Hover], RichUiState::On);
}

// The set keeps its 14 entries in two bits each: every entry holds each value apart from its
// neighbours, and merging and flagging work entry by entry as on an array of values.
TEST(RichTree, StateSetEntriesAreIndependent) {
    using S = RichUiStateSet;
    for (int i = 0; i < RichUiState::Count; ++i) {
        for (int value : {RichUiState::Off, RichUiState::On, RichUiState::Unset}) {
            S s;
            for (int j = 0; j < RichUiState::Count; ++j) s[j] = (j + 1) % 3;  // every value around it
            s[i] = value;
            for (int j = 0; j < RichUiState::Count; ++j) EXPECT_EQ(s[j], j == i ? value : (j + 1) % 3) << i << " " << j;
        }
    }
    // Out of range: kept as set and not on, so that it neither reads as unset nor matches as on.
    S odd = S::With(RichUiState::Hover, 7);
    EXPECT_FALSE(odd.IsEmpty());
    EXPECT_NE(odd[RichUiState::Hover], RichUiState::On);
    EXPECT_EQ(odd[RichUiState::Focus], RichUiState::Unset);

    // Merge and flag against the same operations on plain arrays.
    const int a[RichUiState::Count] = {0, 1, 2, 0, 2, 1, 0, 0, 2, 1, 0, 2, 1, 0};
    const int b[RichUiState::Count] = {2, 0, 1, 1, 0, 0, 2, 0, 0, 2, 1, 2, 0, 1};
    S sa, sb;
    for (int j = 0; j < RichUiState::Count; ++j) sa[j] = a[j], sb[j] = b[j];
    S merged = sa;
    merged.MergeNonZero(sb);
    for (int value : {RichUiState::Unset, RichUiState::Off, RichUiState::On}) {
        S flagged = sa;
        flagged.SetFlagged(sb, value);
        for (int j = 0; j < RichUiState::Count; ++j) EXPECT_EQ(flagged[j], b[j] ? value : a[j]) << j;
    }
    for (int j = 0; j < RichUiState::Count; ++j) EXPECT_EQ(merged[j], b[j] ? b[j] : a[j]) << j;
    S caps;
    caps.SetDefaultCaps();
    for (int j = 0; j < RichUiState::Count; ++j) {
        const bool on = j == RichUiState::Disabled || j == RichUiState::Hover || j == RichUiState::Pressed;
        EXPECT_EQ(caps[j], on ? RichUiState::On : RichUiState::Unset) << j;
    }
    S copy;
    copy[RichUiState::Link] = sa[RichUiState::Selected];  // one entry written from another
    EXPECT_EQ(copy[RichUiState::Link], RichUiState::On);
    EXPECT_TRUE(copy == S::With(RichUiState::Link));
}

TEST(RichTree, StateSetMatching) {
    using S = RichUiStateSet;
    auto set = [](std::initializer_list<int> on) {
        S s;
        for (int i : on) s[i] = RichUiState::On;
        return s;
    };
    struct Case {
        S selector;
        S item;
        bool matches;
    } cases[] = {
        {set({RichUiState::Hover}), set({RichUiState::Hover}), true},
        {set({RichUiState::Hover}), set({}), false},
        {set({RichUiState::Hover, RichUiState::Focus}), set({RichUiState::Hover}), false},
        {set({RichUiState::Hover, RichUiState::Focus}), set({RichUiState::Hover, RichUiState::Focus}), true},
        {set({RichUiState::FirstLine}), set({}), true},  // pseudo-elements match every element
        {set({}), set({RichUiState::Hover}), false},
        {S::With(RichUiState::Hover, RichUiState::Off), set({RichUiState::Hover}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.selector.MatchesStates(c.item), c.matches);
}

TEST(RichTree, VisibilityPredicatesFollowTheStyleAndAncestors) {
    SmallTree t;
    for (CExtRichContentItem* e : {t.div, t.p, t.p2}) e->GetStyle().m_nDisplay = RichCode::DisplayBlock;
    t.root->m_rcItem = RichRect{0, 0, 100, 100};
    t.div->m_rcItem = RichRect{0, 0, 100, 50};
    t.p->m_rcItem = RichRect{0, 0, 100, 20};
    t.p2->m_rcItem = RichRect{0, 90, 100, 120};  // sticks out of the div
    EXPECT_TRUE(t.p->IsShown(true));
    EXPECT_FALSE(t.p2->IsVisibleInAncestors(false, true));
    t.p2->m_rcItem = RichRect{0, 40, 100, 60};  // overlaps the div's bottom edge
    EXPECT_TRUE(t.p2->IsVisibleInAncestors(false, true));
    EXPECT_FALSE(t.p2->IsVisibleInAncestors(false, false));  // not every corner inside
    // An item larger than its ancestor: the ancestor's screen corners must fall inside the item's
    // rectangle taken one pixel in (PtInRect).
    struct Case {
        RichRect div;
        bool visible;
    } inside[] = {
        {RichRect{50, 10, 200, 51}, true},   // the ancestor's top-left corner lies inside
        {RichRect{99, 10, 200, 51}, false},  // it lies on the item's last column: outside
        {RichRect{10, 99, 50, 200}, false},  // on the item's last row
        {RichRect{10, 98, 50, 200}, true},
    };
    t.p2->m_rcItem = RichRect{0, 0, 100, 100};
    for (const Case& c : inside) {
        t.div->m_rcItem = c.div;
        EXPECT_EQ(t.p2->IsVisibleInAncestors(false, true), c.visible) << c.div.left << "," << c.div.top;
    }
    t.div->m_rcItem = RichRect{0, 0, 100, 50};

    t.div->GetStyle().m_nVisibility = RichCode::VisibilityHidden;
    EXPECT_FALSE(t.p->IsShown(true));
    EXPECT_TRUE(t.p->IsShown(false));
    EXPECT_FALSE(t.a->IsDisplayed(true));  // its element ancestors must be shown
    t.div->GetStyle().m_nVisibility = RichCode::VisibilityVisible;
    t.p->GetStyle().m_uiCaps[RichUiState::Focus] = RichUiState::On;
    EXPECT_TRUE(t.p->CanBeFocused(true));
    EXPECT_FALSE(t.a->CanBeFocused(false));  // only elements take the focus
    EXPECT_TRUE(t.p->CanBeHovered(false, true));
    t.p->GetStyle().m_uiCaps[RichUiState::Hover] = RichUiState::Off;
    EXPECT_FALSE(t.p->CanBeHovered(false, true));
}

TEST(RichTree, ScreenRectsFollowTheScrollOffsetsUpToAPositionedAncestor) {
    SmallTree t;
    t.a->m_rcItem = RichRect{10, 10, 20, 20};
    t.p->SetScrollPos(1, 2, nullptr);
    t.div->SetScrollPos(10, 20, nullptr);
    t.root->SetScrollPos(100, 200, nullptr);
    t.div->GetStyle().m_nPosition = RichCode::PositionAbsolute;
    EXPECT_EQ(t.a->GetScreenRect(), (RichRect{-1, -12, 9, -2}));
}

// Records events and optionally handles them.
class Recorder : public CExtRichContentEvents {
public:
    bool handleStates = false;
    std::vector<std::string> log;
    bool OnStatesChange(CExtRichContentItem* item, RichWindowHandle, const RichUiStateSet& states, int value,
                        bool) override {
        log.push_back("states " + Utf8(item->m_strName) + " " + std::to_string(states[RichUiState::Selected]) + "=" +
                      std::to_string(value));
        return handleStates;
    }
    bool OnSelectedChange(CExtRichContentItem* item, RichWindowHandle, bool selected) override {
        log.push_back("selected " + Utf8(item->m_strName) + " " + (selected ? "1" : "0"));
        return false;
    }
    bool OnFocusEnter(CExtRichContentItem* item, RichWindowHandle, RichEventArg) override {
        log.push_back("enter " + Utf8(item->m_strName));
        return true;
    }
    bool OnFocusLeave(CExtRichContentItem* item, RichWindowHandle, RichEventArg) override {
        log.push_back("leave " + Utf8(item->m_strName));
        return false;
    }
};

struct Tabs : DocumentBuilder {
    CExtRichContentItem* one = Element(root, u"tab");
    CExtRichContentItem* two = Element(root, u"TAB");
    CExtRichContentItem* other = Element(root, u"div");
    Recorder recorder;
    Tabs() {
        for (CExtRichContentItem* e : {one, two, other}) {
            e->GetStyle().m_uiCaps[RichUiState::Focus] = RichUiState::On;
            e->m_strName = e == other ? u"div" : u"tab";
        }
        two->m_strName = u"TAB";
        doc.AddListener(&recorder, true);
    }
};

TEST(RichTree, FocusSelectsTheItemAndUnselectsItsSiblingsOfTheSameName) {
    Tabs t;
    for (CExtRichContentItem* e : {t.one, t.two, t.other}) e->m_states[RichUiState::Selected] = RichUiState::On;
    CExtRichStyleDescription& s = t.one->GetStyle();
    s.m_nFocusOnMakeSelected = RichCode::SwitchOn;
    s.m_nFocusOnMakeUnselectedSibling = RichCode::SwitchOn;
    EXPECT_TRUE(t.one->OnFocusEnter(nullptr, 0));
    EXPECT_EQ(t.one->m_states[RichUiState::Selected], RichUiState::On);
    EXPECT_EQ(t.two->m_states[RichUiState::Selected], RichUiState::Unset);  // same name, any case
    EXPECT_EQ(t.other->m_states[RichUiState::Selected], RichUiState::On);   // another name
    const std::vector<std::string> expected = {"selected tab 1", "states tab 2=2", "selected TAB 0", "states TAB 2=0",
                                               "enter tab"};
    EXPECT_EQ(t.recorder.log, expected);
}

TEST(RichTree, AListenerThatHandlesTheStateChangeKeepsTheStates) {
    Tabs t;
    t.recorder.handleStates = true;
    t.one->GetStyle().m_nFocusOnMakeSelected = RichCode::SwitchOn;
    t.one->OnFocusEnter(nullptr, 0);
    EXPECT_EQ(t.one->m_states[RichUiState::Selected], RichUiState::Unset);

    t.recorder.handleStates = false;
    t.two->m_states[RichUiState::Selected] = RichUiState::On;
    t.two->GetStyle().m_nFocusOffMakeUnselected = RichCode::SwitchOn;
    EXPECT_FALSE(t.two->OnFocusLeave(nullptr, 0));
    EXPECT_EQ(t.two->m_states[RichUiState::Selected], RichUiState::Unset);
    EXPECT_EQ(t.recorder.log.back(), "leave TAB");
}

TEST(RichTree, StyleInvalidationResetsCachesDownTheTree) {
    SmallTree t;
    CExtRichStyleDescription start;
    t.root->RefreshStyle(nullptr, start, false, true);
    EXPECT_TRUE(t.p->m_bStyleValid);
    EXPECT_TRUE(t.p->m_bRuleCached);
    t.p->GetStyle().m_nTextAlign = RichCode::AlignRight;
    t.root->InvalidateStyle(true, true, true);
    EXPECT_FALSE(t.p->m_bStyleValid);
    EXPECT_FALSE(t.p->m_bRuleCached);
    EXPECT_EQ(t.p->GetStyle().m_nTextAlign, RichCode::AlignLeft);  // back to the default description
    EXPECT_EQ(&t.a->GetStyle(), &t.p->GetStyle());                 // runs use their element's style
}

TEST(RichTree, ObjectNamesAreNormalised) {
    CExtRichDocObjectContainer container{RichString()};
    EXPECT_TRUE(container.Add(new CExtRichDocObjectLayoutKeeper(u"  'Logo.PNG'. "), false));
    EXPECT_NE(container.Find(u"LOGO.png"), nullptr);
    EXPECT_FALSE(container.Add(new CExtRichDocObjectLayoutKeeper(u"logo.png"), false));
    auto* replacement = new CExtRichDocObjectLayoutKeeper(u"logo.png");
    EXPECT_TRUE(container.Add(replacement, true));
    EXPECT_EQ(container.Find(u"logo.png"), replacement);
    EXPECT_FALSE(container.Add(new CExtRichDocObjectLayoutKeeper(u" . "), false));
    EXPECT_TRUE(container.Remove(u"Logo.png"));
    EXPECT_EQ(container.GetCount(), 0u);

    // A document looks in its own container first, then in the process-wide one.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    auto* global = new CExtRichDocObjectLayoutKeeper(u"shared");
    doc.GetGlobalContainer()->Add(global, true);
    EXPECT_EQ(doc.FindObject(u"SHARED"), global);
    auto* local = new CExtRichDocObjectLayoutKeeper(u"shared");
    doc.GetLocalContainer()->Add(local, false);
    EXPECT_EQ(doc.FindObject(u"shared"), local);
    doc.GetGlobalContainer()->Remove(u"shared");
    EXPECT_EQ(doc.FindObject(u"nothing"), nullptr);
}

}  // namespace
