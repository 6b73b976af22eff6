// A bounded fuzz run over CSS text: style sheets, style attributes, tag texts and the value
// grammars must take any input without crashing, hanging or touching memory they do not own
// (the sanitizer build checks). OV_FUZZ_ROUNDS makes longer runs by hand.
#include "tests/support/mutation_fuzzer.h"
#include "tests/toolkit/richcontent/rich_test_support.h"
#include "toolkit/richcontent/rich_item_probe.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using richtest::DocumentBuilder;

// Every token of a declaration goes through the grammars and the value parsers.
void FeedTokens(CExtRichContentItem* item, CExtRichContentItem* declaration, CExtRichStyleRule& rule,
                const CExtRichStyleDescription& parent) {
    CExtRichContentLayout* doc = item->m_pLayout;
    int index = 0;
    const int count = static_cast<int>(declaration->m_listAttributes.GetCount());
    for (CExtRichContentItem* token : declaration->m_listAttributes) {
        const RichString& v = token->m_strValue;
        doc->ParseLength(v, true, parent, -1, nullptr, nullptr, nullptr, false);
        doc->ParseColor(v, 0);
        doc->DecodeEntity(v);
        item->ParseBorderStyle(rule, v, true, true, true, true);
        item->ParseBorderColor(rule, v, true, false, true, false);
        item->ParseBorderWidth(rule, parent, v, true, true, true, true);
        item->ParseMargin(rule, parent, v, true, true, true, true);
        item->ParseFontFamily(rule, v);
        item->ParseFontWeight(rule, v);
        item->ParseFontSize(rule, parent, v);
        item->ParseLineHeight(rule, parent, v);
        item->ParseOutlineWidth(rule, parent, v);
        item->ParseListStyleImage(rule, parent, v);
        item->ParsePositionOffset(rule, parent, v, index % 4);
        item->ParseBackgroundImage(rule, parent, v);
        item->ParseBackgroundPosition(rule, parent, v, count, ++index);
        item->ResolveContentText(v);
    }
}

// The declarations of an item's style attributes (an element's, or a rule holder's).
void FeedDeclarations(CExtRichContentItem* item, const CExtRichStyleDescription& parent) {
    if (!item) return;
    CExtRichStyleRule rule;
    for (CExtRichContentItem* style : item->m_listAttributes)
        for (CExtRichContentItem* declaration : style->m_listAttributes)
            if (declaration->m_nKind == kRichItemDeclaration) FeedTokens(item, declaration, rule, parent);
}

// What the cascade reached: each element's own declarations and those of the holders its tag
// name and class names find in each style sheet, state holders included, each holder once.
void FeedReachedDeclarations(const std::vector<CExtRichContentItem*>& elements,
                             const std::vector<CExtRichContentLayout*>& sheets) {
    std::set<CExtRichContentItem*> fed;
    for (CExtRichContentItem* e : elements) {
        const CExtRichStyleDescription& parent = e->m_pParent ? e->m_pParent->ReadStyle() : e->ReadStyle();
        FeedDeclarations(e, parent);
        std::vector<RichString> keys = e->GetClassNames();
        keys.push_back(e->GetTagName());
        for (CExtRichContentLayout* sheet : sheets)
            for (const RichString& key : keys) {
                CExtRichContentItem* holder = sheet->FindRuleHolder(key);
                if (!holder || !fed.insert(holder).second) continue;
                FeedDeclarations(holder, parent);
                for (CExtRichContentItem* state : holder->GetStateHolders()) FeedDeclarations(state, parent);
            }
    }
}

TEST(RichCssFuzz, StyleSheetsAndDeclarationsTakeAnyInput) {
    std::vector<std::string> seeds = {
        "p { color: red; x: 1px solid #f80 } .a, h1:hover:focus { x: rgb(1%, 2, 3) }",
        "/* c */ a:first-line { content: \"(\" attr(title) \")\" } <!-- b { x: hsl(120, 100%, 50%) } -->",
        "div.x { x: 12pt 1.5em 50% -3px 2ex 1in 2cm 10mm 1pc; color: ThreeDLightShadow }",
        "q { x: url('list.png') center top; x: 'Times New Roman', serif; color: #12345 }",
        "img src=a.png alt=\"two words\" style=\"x: 1px; color: \\\"q\\\"\" title='it''s'",
        "x { x: 99999999999999999999px 1e400em -1e400% &#65; &amp; }",
        "p { font-size: 1e300%; x: 2147483647px 1e300% -2147483648em }",
    };
    // One selector over many rule sets.
    std::string repeated;
    for (int i = 0; i < 100; ++i) repeated += "p { color: red; x: 1px }\n";
    seeds.push_back(repeated);
    ovtest::MutationFuzzer fuzzer(seeds);
    fuzzer.Run(20000, [](const std::string& input) {
        const RichString text = richtest::WidenFuzzBytes(input);
        CExtRichContentLayout css(text.c_str(), kRichTextCss, 0);

        DocumentBuilder d;
        CExtRichContentItem* p = d.Element(d.root, u"p");
        CExtRichContentItemProbe::AddAttribute(p, u"class", u"a x");
        CExtRichContentItem* style = CExtRichContentItemProbe::AddAttribute(p, u"style", text);
        style->ParseStyleAttribute();
        CExtRichContentItem* a = d.Element(p, u"a");
        a->m_states[RichUiState::Hover] = RichUiState::On;
        d.Text(a, u"w");
        CExtRichContentItem* tag = d.Element(d.root, text.c_str());
        tag->ParseTagText();
        d.doc.ParseStyleSheet(text);
        d.doc.m_listStyleSheets.AddTail(&css);
        d.doc.AttachSelf();
        CExtRichStyleDescription start;
        start.m_font.m_lf.lfHeight = -13;
        d.root->RefreshStyle(nullptr, start, true, true);
        FeedReachedDeclarations({d.root, p, a, tag}, {&d.doc, &css});
        a->MatchStateRule(a->m_states);
        d.doc.ParseColor(text, 0);
        d.doc.ParseLength(text, false, start, 0, nullptr, nullptr, nullptr, false);
    });
}

}  // namespace
