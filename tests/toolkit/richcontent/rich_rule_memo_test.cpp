// The style pass's memo of collected rules: which attribute texts it may answer for, its keys
// and references, and pages where elements share an attribute text but not their rule.
#include "tests/toolkit/richcontent/rich_layout_test_support.h"
#include "toolkit/richcontent/rich_item_probe.h"
#include "toolkit/richcontent/rich_rule_memo.h"
#include "toolkit/richcontent/rich_rule_memo_probe.h"
#include "toolkit/richcontent/rich_rule_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using richtest::LaidOutPage;

// Only handlers that read nothing but their value and the tag name: lengths read the parent's
// font, and class, id, name and the UI ids register the item.
TEST(RuleMemo, AnswersOnlyForPlainAttributes) {
    const struct {
        std::vector<std::pair<RichString, RichString>> pairs;
        bool plain;
    } cases[] = {
        {{}, true},
        {{{u"color", u"#0000EE"}}, true},
        {{{u"face", u"Tahoma"}, {u"size", u"2"}}, true},
        {{{u"align", u"right"}, {u"valign", u"top"}, {u"bgcolor", u"red"}, {u"colspan", u"2"}}, true},
        {{{u"color", u"red"}, {u"class", u"c"}}, false},
        {{{u"id", u"x"}}, false},
        {{{u"name", u"n"}}, false},
        {{{u"uiidsrc", u"a"}}, false},
        {{{u"width", u"2em"}}, false},
        {{{u"cellpadding", u"2"}}, false},
        {{{u"min-height", u"10"}}, false},
        {{{u"onclick", u"x"}}, false},  // no handler: not known to be plain either
    };
    for (const auto& c : cases) {
        std::string names;
        for (const auto& [name, value] : c.pairs) names += richtest::Utf8(name) + " ";
        EXPECT_EQ(CExtRichRuleMemo::OnlyPlainAttributes(c.pairs), c.plain) << names;
    }
}

// A key is the tag name, the attribute text and the UI states together; an entry without a rule
// says the key was met and is collected every time. The memo holds its own reference to each
// rule, so a rule stays while it is known and goes with the last reference.
TEST(RuleMemo, KeysAndReferences) {
    CExtRichRulePool pool;
    CExtRichStyleRule red;
    red.m_clrText = RichRgb(255, 0, 0);
    const CExtRichStyleRule* rule = pool.Acquire(red);
    {
        CExtRichRuleMemo memo;
        memo.Add(u"font", u"color=red", 0, rule);
        memo.Add(u"font", u"class=c", 0, nullptr);
        CExtRichRulePool::Release(rule);  // the memo's reference keeps it
        const CExtRichRuleMemo::Look hit = memo.Find(u"font", u"color=red", 0);
        EXPECT_TRUE(hit.known);
        ASSERT_EQ(hit.rule, rule);
        EXPECT_EQ(hit.rule->m_clrText, RichRgb(255, 0, 0));
        const CExtRichRuleMemo::Look unplain = memo.Find(u"font", u"class=c", 0);
        EXPECT_TRUE(unplain.known);
        EXPECT_EQ(unplain.rule, nullptr);
        for (const auto& [name, text, states] : {std::tuple<const char16_t*, const char16_t*, std::uint32_t>{
                                                     u"b", u"color=red", 0},
                                                 {u"font", u"color=red ", 0},
                                                 {u"font", u"color=red", 1u << 18}}) {
            EXPECT_FALSE(memo.Find(name, text, states).known) << richtest::Utf8(name) << " " << states;
        }
        // Adding a known key again keeps the first answer (and takes no second reference).
        memo.Add(u"font", u"color=red", 0, rule);
        EXPECT_EQ(memo.GetCount(), 2u);
        // Full, it starts again rather than grow.
        for (std::size_t i = 0; i < CExtRichRuleMemoProbe::kMaxEntries; ++i)
            {
            const std::string n = std::to_string(i);
            memo.Add(u"font", u"size=" + RichString(n.begin(), n.end()), 0, nullptr);
        }
        EXPECT_LE(memo.GetCount(), CExtRichRuleMemoProbe::kMaxEntries);
        EXPECT_FALSE(memo.Find(u"font", u"color=red", 0).known);
    }  // the rule went with the memo's clearing when it started again: the sanitizer sees no leak
}

// The elements of a name, in document order (their closing tags left out).
std::vector<CExtRichContentItem*> Named(const LaidOutPage& page, const char16_t* name) {
    std::vector<CExtRichContentItem*> out;
    for (CExtRichContentItem* item : page.doc.m_listItems)
        if (item->m_nKind == kRichItemElement && !(item->m_nTagFlags & kRichTagEnd) && item->m_strName == name)
            out.push_back(item);
    return out;
}

// Elements with one attribute text whose rules still differ: a hovered one takes the hover rule,
// each tag takes its own sheet rules, class names are registered on every element, and a length
// in em follows each element's parent font.
TEST(RuleMemo, ElementsSharingAnAttributeTextKeepTheirOwnRules) {
    const std::u16string css =
        u"<style>font:hover { background-color: #00ff00 } p { background-color: #0000ff } "
        u"div { background-color: #ff00ff } .c { background-color: #ffff00 }</style>";
    {
        LaidOutPage page(css + u"<p><font color=red>a</font><font color=red>b</font><font color=red>c</font></p>");
        const std::vector<CExtRichContentItem*> fonts = Named(page, u"font");
        ASSERT_EQ(fonts.size(), 3u);
        // All three collect again in the next pass, one of them hovered.
        fonts[1]->m_states[RichUiState::Hover] = RichUiState::On;
        for (CExtRichContentItem* font : fonts) font->InvalidateStyle(false, true, true);
        page.Layout(400);
        EXPECT_NE(fonts[0]->ReadStyle().m_clrBackground, RichRgb(0, 255, 0));
        EXPECT_EQ(fonts[1]->ReadStyle().m_clrBackground, RichRgb(0, 255, 0));
        EXPECT_NE(fonts[2]->ReadStyle().m_clrBackground, RichRgb(0, 255, 0));
        for (CExtRichContentItem* font : fonts) EXPECT_EQ(font->ReadStyle().m_clrText, RichRgb(255, 0, 0));
        // One pooled rule for the equal pair.
        EXPECT_EQ(CExtRichContentItemProbe::RulePtr(fonts[0]), CExtRichContentItemProbe::RulePtr(fonts[2]));
    }
    {
        LaidOutPage page(css + u"<p align=right>a</p><div align=right>b</div><p align=right>c</p>");
        const std::vector<CExtRichContentItem*> ps = Named(page, u"p"), divs = Named(page, u"div");
        ASSERT_EQ(ps.size(), 2u);
        ASSERT_EQ(divs.size(), 1u);
        for (CExtRichContentItem* p : ps) EXPECT_EQ(p->ReadStyle().m_clrBackground, RichRgb(0, 0, 255));
        EXPECT_EQ(divs[0]->ReadStyle().m_clrBackground, RichRgb(255, 0, 255));
    }
    {
        LaidOutPage page(css + u"<p><font class=c color=red>a</font><font class=c color=red>b</font></p>");
        const std::vector<CExtRichContentItem*> fonts = Named(page, u"font");
        ASSERT_EQ(fonts.size(), 2u);
        for (CExtRichContentItem* font : fonts) {
            EXPECT_EQ(font->GetClassNames(), (std::vector<RichString>{u"c", u"font.c"}));
            EXPECT_EQ(font->ReadStyle().m_clrBackground, RichRgb(255, 255, 0));
        }
    }
    {
        LaidOutPage page(u"<div style=\"font-size: 10px\"><font width=2em>a</font></div>"
                         u"<div style=\"font-size: 20px\"><font width=2em>b</font></div>");
        const std::vector<CExtRichContentItem*> fonts = Named(page, u"font");
        ASSERT_EQ(fonts.size(), 2u);
        const CExtRichStyleRule* a = CExtRichContentItemProbe::RulePtr(fonts[0]);
        const CExtRichStyleRule* b = CExtRichContentItemProbe::RulePtr(fonts[1]);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->m_nWidth, 20);
        EXPECT_EQ(b->m_nWidth, 40);
    }
}

}  // namespace
