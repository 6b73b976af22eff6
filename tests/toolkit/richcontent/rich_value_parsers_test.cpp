// The property-group value parsers, the value splitters and the content resolver.
#include "tests/toolkit/richcontent/rich_test_support.h"
#include "toolkit/richcontent/rich_item_probe.h"

#include <gtest/gtest.h>

using richtest::DocumentBuilder;
using richtest::Utf8;

namespace {

// Feeds single property values to a content item's parse methods and checks both the returned flag
// and the fields left in a style rule. The parser tests take the item and a parent description
// from the fixture, which builds on a small document. Where a rule is reused between calls it
// carries earlier results along, so the order of those calls matters, while the loops that fill a
// rule start each row on a fresh one. The later tests split whole values into tokens and resolve
// content text against an element's attributes.
struct Parsers : DocumentBuilder {
    CExtRichContentItem* item = Element(root, u"p");
    CExtRichStyleRule rule;
    CExtRichStyleDescription parent;
    Parsers() {
        rule.Reset();
        // A negative height in a LOGFONT is the character height, and the relative units below use
        // its magnitude: 1em gives 13 and 2em gives 26.
        parent.m_font.m_lf.lfHeight = -13;
    }
};

TEST(RichValueParsers, BoxEdges) {
    Parsers p;
    // The four flags select left, right, top and bottom in that order. With none set the call
    // fails even though the keyword is valid.
    EXPECT_FALSE(p.item->ParseBorderStyle(p.rule, u"solid", false, false, false, false));
    EXPECT_TRUE(p.item->ParseBorderStyle(p.rule, u"hidden", true, false, false, false));
    EXPECT_EQ(p.rule.m_nBorderStyle[kRichSideLeft], RichCode::BorderHidden);
    // Keywords match regardless of case and of blanks around them.
    EXPECT_TRUE(p.item->ParseBorderStyle(p.rule, u" INHERIT ", false, false, true, true));
    EXPECT_EQ(p.rule.m_nBorderStyle[kRichSideTop], RichCode::BorderInherit);
    // A rejected keyword must not touch the sides it was aimed at; the right side, which no
    // earlier call set, still holds -1.
    EXPECT_FALSE(p.item->ParseBorderStyle(p.rule, u"wavy", true, true, true, true));
    EXPECT_EQ(p.rule.m_nBorderStyle[kRichSideRight], -1);

    EXPECT_TRUE(p.item->ParseBorderColor(p.rule, u"red", false, true, false, false));
    EXPECT_EQ(p.rule.m_clrBorder[kRichSideRight], RichRgb(255, 0, 0));
    // The false result here does not mean the rule is untouched: the red set just before is
    // replaced by "no colour", which ComputeDescription later fills from the parent.
    EXPECT_FALSE(p.item->ParseBorderColor(p.rule, u"inherit", false, true, false, false));
    EXPECT_EQ(p.rule.m_clrBorder[kRichSideRight], kRichColorNone);
    EXPECT_TRUE(p.item->ParseBorderColor(p.rule, u"transparent", true, false, false, false));
    EXPECT_EQ(p.rule.m_clrBorder[kRichSideLeft], kRichColorTransparent);
    EXPECT_FALSE(p.item->ParseBorderColor(p.rule, u"nonsense", true, false, false, false));
    {
        // A transparent side computes to no colour (not painted); an inherited one keeps the parent's.
        CExtRichStyleDescription parent, d;
        // Black on all of the parent's sides tells the two outcomes apart: a side that inherits
        // turns black, a transparent one does not. The left side also shows that the failed
        // "nonsense" call kept the transparent value, since a cleared side would have come out
        // black.
        for (RichColor& c : parent.m_clrBorder) c = RichRgb(0, 0, 0);
        p.rule.ComputeDescription(parent, d);
        EXPECT_EQ(d.m_clrBorder[kRichSideLeft], kRichColorNone);
        EXPECT_EQ(d.m_clrBorder[kRichSideRight], RichRgb(0, 0, 0));
    }

    // The width keyword is refused here, unlike "medium" for an outline width further down.
    EXPECT_FALSE(p.item->ParseBorderWidth(p.rule, p.parent, u"thin", true, true, false, false));
    EXPECT_TRUE(p.item->ParseBorderWidth(p.rule, p.parent, u"2px", true, true, false, false));
    // The rectangle is ordered left, top, right, bottom, unlike the flags, so setting the left and
    // right flags fills the first and third members. The other two keep -1, the mark of an unset
    // side.
    EXPECT_EQ(p.rule.m_rcBorderWidth, (RichRect{2, -1, 2, -1}));
    EXPECT_FALSE(p.item->ParseMargin(p.rule, p.parent, u"-2px", true, false, false, false));
    EXPECT_FALSE(p.item->ParsePadding(p.rule, p.parent, u"inherit", true, false, false, false));
    // One em is the parent's 13 pixels, written to top and bottom only.
    EXPECT_TRUE(p.item->ParsePadding(p.rule, p.parent, u"1em", false, false, true, true));
    EXPECT_EQ(p.rule.m_rcPadding, (RichRect{-1, 13, -1, 13}));
}

TEST(RichValueParsers, Fonts) {
    Parsers p;
    // An absolute weight and a relative change exclude each other: "bolder" leaves the weight at 0
    // and stores +300 to be applied later, while "600" leaves the change at 0. Rejected text,
    // including a plain "0", leaves both at 0.
    struct WeightCase {
        const char16_t* text;
        bool ok;
        int weight, delta;
    } weights[] = {{u"600", true, 600, 0},     {u"bold", true, 700, 0},  {u"normal", true, 400, 0},
                   {u"bolder", true, 0, 300},  {u"lighter", true, 0, -300}, {u"0", false, 0, 0},
                   {u"heavy", false, 0, 0},    {u"", false, 0, 0}};
    for (const WeightCase& c : weights) {
        CExtRichStyleRule r;
        EXPECT_EQ(p.item->ParseFontWeight(r, c.text), c.ok) << Utf8(c.text);
        EXPECT_EQ(r.m_nWeight, c.weight) << Utf8(c.text);
        EXPECT_EQ(r.m_nWeightDelta, c.delta) << Utf8(c.text);
    }
    // Percentages and the words "larger" and "smaller" go into the factor and leave the size at 0;
    // lengths and "x-large" set the size and leave the factor at 1.0. "inherit" and "-4px" are
    // both accepted yet change neither field, so a true result alone does not prove that a size
    // was stored.
    struct SizeCase {
        const char16_t* text;
        bool ok;
        int size;
        double factor;
    } sizes[] = {{u"150%", true, 0, 1.5},  {u"12", true, 12, 1.0},   {u"0", false, 0, 1.0},
                 {u"larger", true, 0, 1.25}, {u"smaller", true, 0, 0.75}, {u"x-large", true, 24, 1.0},
                 {u"2em", true, 26, 1.0},  {u"inherit", true, 0, 1.0}, {u"-4px", true, 0, 1.0}};
    for (const SizeCase& c : sizes) {
        CExtRichStyleRule r;
        EXPECT_EQ(p.item->ParseFontSize(r, p.parent, c.text), c.ok) << Utf8(c.text);
        EXPECT_EQ(r.m_nFontSize, c.size) << Utf8(c.text);
        EXPECT_DOUBLE_EQ(r.m_dFontSizeFactor, c.factor) << Utf8(c.text);
    }
    CExtRichStyleRule r;
    // A number without a unit multiplies the parent's font height, 2 x 13 = 26, whereas a
    // percentage is kept as a factor.
    EXPECT_TRUE(p.item->ParseLineHeight(r, p.parent, u"2"));
    EXPECT_EQ(r.m_nLineHeight, 26);
    EXPECT_TRUE(p.item->ParseLineHeight(r, p.parent, u"120%"));
    EXPECT_DOUBLE_EQ(r.m_dLineHeightFactor, 1.2);
    // The same rule still holds the 26 from the first call, so -1 shows that "normal" actively
    // resets the height.
    EXPECT_TRUE(p.item->ParseLineHeight(r, p.parent, u"normal"));
    EXPECT_EQ(r.m_nLineHeight, -1);
    EXPECT_FALSE(p.item->ParseLineHeight(r, p.parent, u"0"));
    EXPECT_TRUE(p.item->ParseLineHeight(r, p.parent, u"2000000000"));  // n x the font height stops at the int range
    EXPECT_EQ(r.m_nLineHeight, 2147483647);
    EXPECT_TRUE(p.item->ParseFontStyle(r, u"Oblique"));
    EXPECT_EQ(r.m_nItalic, 1);
    EXPECT_FALSE(p.item->ParseFontStyle(r, u"slanted"));
    // An ordinary family name is stored in lower case, while a system font keyword is replaced by
    // the platform's font name with its case kept.
    EXPECT_TRUE(p.item->ParseFontFamily(r, u"Verdana"));
    EXPECT_EQ(Utf8(r.m_strFontFamily), "verdana");
    EXPECT_TRUE(p.item->ParseFontFamily(r, u"menu"));
    EXPECT_EQ(Utf8(r.m_strFontFamily), "Tahoma");  // the stand-in platform's user-interface font
    EXPECT_FALSE(p.item->ParseFontFamily(r, u"inherit"));
}

TEST(RichValueParsers, OutlinesAndLists) {
    Parsers p;
    // Values that differ from what the keywords below produce, so that a copy taken from the
    // parent can be recognised: 9 against the 5 of "medium", and square against upper-roman.
    p.parent.m_nOutlineWidth = 9;
    p.parent.m_nListStyleType = RichCode::ListSquare;
    CExtRichStyleRule r;
    EXPECT_TRUE(p.item->ParseOutlineWidth(r, p.parent, u"medium"));
    EXPECT_EQ(r.m_nOutlineWidth, 5);
    // An outline width needs a unit and takes no percentage, so both the "10%" and the bare "4"
    // are refused.
    EXPECT_FALSE(p.item->ParseOutlineWidth(r, p.parent, u"10%"));
    EXPECT_FALSE(p.item->ParseOutlineWidth(r, p.parent, u"4"));
    EXPECT_TRUE(p.item->ParseOutlineWidth(r, p.parent, u"inherit"));
    EXPECT_EQ(r.m_nOutlineWidth, 9);
    EXPECT_TRUE(p.item->ParseOutlineColor(r, p.parent, u"invert"));
    EXPECT_EQ(r.m_clrOutline, 0u);
    EXPECT_TRUE(p.item->ParseOutlineStyle(r, p.parent, u"ridge"));
    EXPECT_EQ(r.m_nOutlineStyle, RichCode::OutlineRidge);

    EXPECT_TRUE(p.item->ParseListStyleImage(r, p.parent, u"url('list.png')"));
    EXPECT_EQ(Utf8(r.m_strListStyleImage), "list.png");
    EXPECT_TRUE(p.item->ParseListStyleImage(r, p.parent, u"url(rules.png)"));
    EXPECT_EQ(Utf8(r.m_strListStyleImage), "rules.png");
    // Without the url( wrapper a list image name is refused; the background image parser is laxer
    // and accepts a name in bare parentheses.
    EXPECT_FALSE(p.item->ParseListStyleImage(r, p.parent, u"rules.png"));
    EXPECT_TRUE(p.item->ParseListStyleImage(r, p.parent, u"none"));
    // The rule still held "rules.png", so an empty name shows that "none" clears an earlier image.
    EXPECT_TRUE(r.m_strListStyleImage.empty());
    EXPECT_TRUE(p.item->ParseListStyleType(r, p.parent, u"upper-roman"));
    EXPECT_EQ(r.m_nListStyleType, RichCode::ListUpperRoman);
    EXPECT_TRUE(p.item->ParseListStyleType(r, p.parent, u"inherit"));
    EXPECT_EQ(r.m_nListStyleType, RichCode::ListSquare);
    EXPECT_FALSE(p.item->ParseListStylePosition(r, p.parent, u"middle"));
}

TEST(RichValueParsers, PositionOffsetsAndBackgrounds) {
    Parsers p;
    CExtRichStyleRule r;
    // The last argument picks the side: 0 left, 1 top, 2 right, 3 bottom. Pixels and percentages
    // live in separate rectangles, and the one not used keeps the unset mark. Negative offsets are
    // valid, so -1 could not serve as that mark here.
    p.item->ParsePositionOffset(r, p.parent, u"-5px", 0);
    p.item->ParsePositionOffset(r, p.parent, u"25%", 1);
    p.item->ParsePositionOffset(r, p.parent, u"auto", 2);
    p.item->ParsePositionOffset(r, p.parent, u"-10%", 3);  // a negative percentage stays as written
    EXPECT_EQ(r.m_rcPosition.left, -5);
    EXPECT_EQ(r.m_rcPositionPercent.left, kRichUnsetPixels);
    EXPECT_EQ(r.m_rcPosition.top, kRichUnsetPixels);
    EXPECT_EQ(r.m_rcPositionPercent.top, 25);
    EXPECT_EQ(r.m_rcPosition.right, kRichUnsetPixels);
    EXPECT_EQ(r.m_rcPositionPercent.bottom, -10);
    EXPECT_EQ(r.m_rcPosition.bottom, kRichUnsetPixels);
    p.item->ParsePositionOffset(r, p.parent, u"99999999999%", 1);  // a percentage past the int range stops there
    EXPECT_EQ(r.m_rcPositionPercent.top, 2147483647);

    EXPECT_TRUE(p.item->ParseBackgroundImage(r, p.parent, u"url('bg.png')"));
    EXPECT_EQ(Utf8(r.m_strBackgroundImage), "bg.png");
    // Setting an image also gives a rule without a position kind its default one, here the pixel
    // or image kind.
    EXPECT_EQ(r.m_nBackgroundPosKind, RichCode::BackgroundPixelsOrImage);
    EXPECT_TRUE(p.item->ParseBackgroundColor(r, p.parent, u"transparent"));
    EXPECT_EQ(r.m_clrBackground, kRichColorTransparent);
    EXPECT_FALSE(p.item->ParseBackgroundRepeat(r, u"sometimes"));
    EXPECT_TRUE(p.item->ParseBackgroundRepeat(r, u"repeat-y"));
    EXPECT_EQ(r.m_nBackgroundRepeat, RichCode::RepeatY);

    // The keyword number combines both axes: "center bottom" is 14 and "left bottom" 13, so center
    // adds one to left, and "center top" at 6 lies 8 below "center bottom". Percentages are
    // clamped to 0 through 100, so "150% -5%" becomes 100 and 0. Mixed units fail at the second
    // token: "10% 20px" keeps the x of 10, but y stays -1 and the kind stays none.
    struct Case {
        std::vector<const char16_t*> tokens;
        bool lastOk;
        int keywords, kind, x, y;
    } cases[] = {
        {{u"left"}, true, 9, RichCode::BackgroundKeywords, -1, -1},
        {{u"center", u"top"}, true, 6, RichCode::BackgroundKeywords, -1, -1},
        {{u"center", u"bottom"}, true, 14, RichCode::BackgroundKeywords, -1, -1},
        {{u"left", u"bottom"}, true, 13, RichCode::BackgroundKeywords, -1, -1},
        {{u"10%", u"20px"}, false, 0, RichCode::BackgroundNone, 10, -1},
        {{u"150%", u"-5%"}, true, 0, RichCode::BackgroundPercent, 100, 0},
        {{u"3px", u"4px"}, true, 0, RichCode::BackgroundPixelsOrImage, 3, 4},
        {{u"99999999999%", u"50%"}, true, 0, RichCode::BackgroundPercent, 100, 50},
        {{u"middle"}, false, 0, RichCode::BackgroundNone, -1, -1},
    };
    for (const Case& c : cases) {
        CExtRichStyleRule rule;
        bool ok = false;
        // The tokens of one value go into the same rule one by one, each with the token count and
        // its position counted from 1. Only the result of the last token is kept for the check.
        for (std::size_t i = 0; i < c.tokens.size(); ++i)
            ok = p.item->ParseBackgroundPosition(rule, p.parent, c.tokens[i], static_cast<int>(c.tokens.size()),
                                                 static_cast<int>(i + 1));
        const std::string what = Utf8(c.tokens[0]);
        EXPECT_EQ(ok, c.lastOk) << what;
        EXPECT_EQ(rule.m_nBackgroundPosKeywords, c.keywords) << what;
        EXPECT_EQ(rule.m_nBackgroundPosKind, c.kind) << what;
        EXPECT_EQ(rule.m_ptBackgroundPos.x, c.x) << what;
        EXPECT_EQ(rule.m_ptBackgroundPos.y, c.y) << what;
    }
    CExtRichStyleRule rule;
    // A count above two is refused at once, although "left" is valid in first place.
    EXPECT_FALSE(p.item->ParseBackgroundPosition(rule, p.parent, u"left", 3, 1));
}

TEST(RichValueParsers, BackgroundImageNamesAndInheritedValues) {
    Parsers p;
    p.parent.m_strBackgroundImage = u"up.png";
    p.parent.m_nBackgroundPosKind = RichCode::BackgroundPercent;
    // Eight different numbers, so that a value copied from the wrong side or from the wrong unit
    // shows up.
    p.parent.m_rcPosition = RichRect{1, 2, 3, 4};
    p.parent.m_rcPositionPercent = RichRect{5, 6, 7, 8};
    struct Case {
        const char16_t* text;
        int kindBefore;
        const char* name;
        int kindAfter;
    } cases[] = {
        {u"url('bg.png')", RichCode::BackgroundNone, "bg.png", RichCode::BackgroundPixelsOrImage},
        {u"((x.png))", RichCode::BackgroundNone, "x.png", RichCode::BackgroundPixelsOrImage},  // no url(: every "(" goes
        {u"url(y.png)", RichCode::BackgroundKeywords, "y.png", RichCode::BackgroundKeywords},  // a position kind stays
        {u"none", RichCode::BackgroundPercent, "", RichCode::BackgroundPercent},
        {u"inherit", RichCode::BackgroundKeywords, "up.png", RichCode::BackgroundPercent},
    };
    for (const Case& c : cases) {
        CExtRichStyleRule r;
        // Starting from an old name shows that "none" empties it and that the other rows replace
        // it.
        r.m_strBackgroundImage = u"old.png";
        r.m_nBackgroundPosKind = c.kindBefore;
        EXPECT_TRUE(p.item->ParseBackgroundImage(r, p.parent, c.text)) << Utf8(c.text);
        EXPECT_EQ(Utf8(r.m_strBackgroundImage), c.name) << Utf8(c.text);
        EXPECT_EQ(r.m_nBackgroundPosKind, c.kindAfter) << Utf8(c.text);
    }
    CExtRichStyleRule r;
    // A value of blanks only is refused and, unlike a real image, does not set the position kind.
    EXPECT_FALSE(p.item->ParseBackgroundImage(r, p.parent, u"  "));
    EXPECT_EQ(r.m_nBackgroundPosKind, RichCode::BackgroundNone);

    // An inherited offset takes only that side's pixels and percent.
    p.item->ParsePositionOffset(r, p.parent, u"inherit", 2);
    // Side 2 is the right one, the third member: 3 from the parent's pixels and 7 from its
    // percentages.
    EXPECT_EQ(r.m_rcPosition, (RichRect{kRichUnsetPixels, kRichUnsetPixels, 3, kRichUnsetPixels}));
    EXPECT_EQ(r.m_rcPositionPercent, (RichRect{kRichUnsetPixels, kRichUnsetPixels, 7, kRichUnsetPixels}));
}

// Renders a token list as text, each token in angle brackets so that its borders and inner blanks
// are visible. The loop relies on RemoveHead giving null once the list is empty, and a removed
// token belongs to the caller, which has to delete it.
std::string Tokens(CExtRichContentItem* style, const char16_t* value, bool content) {
    RichItemList tokens;
    if (content)
        style->SplitContentValue(tokens, value);
    else
        style->SplitDeclarationValue(tokens, value);
    std::string out;
    while (CExtRichContentItem* t = tokens.RemoveHead()) {
        out += "<" + Utf8(t->m_strValue) + ">";
        delete t;
    }
    return out;
}

TEST(RichValueParsers, Splitters) {
    DocumentBuilder d;
    CExtRichContentItem* e = d.Element(d.root, u"p");
    CExtRichContentItem* style = CExtRichContentItemProbe::AddAttribute(e, u"style", u"");
    // The splitter looks at the item's kind, not at its name, so the kind is set by hand; the
    // title attribute at the end lacks it and yields no tokens.
    style->m_nKind = kRichItemStyleAttribute;
    // In a declaration blanks and commas separate tokens, but inside parentheses a comma stays and
    // blanks are dropped. Quotes protect blanks, not commas: 'Times, Roman' becomes two tokens. In
    // the content rows the whole value ends up as one token: quoted parts and attr() are joined
    // with the name in lower case, an empty value becomes "none", and text with an unbalanced
    // quote is kept as written.
    struct Case {
        const char16_t* value;
        bool content;
        const char* tokens;
    } cases[] = {
        {u"1px solid  red", false, "<1px><solid><red>"},
        {u"'Times New Roman', serif", false, "<Times New Roman><serif>"},
        {u"rgb(1, 2, 3) url(a b)", false, "<rgb(1,2,3)><url(ab)>"},
        {u"12px/14px", false, "<12px/14px>"},
        {u"12px / 14px", false, "<12px / 14px>"},
        // Tabs and line ends separate tokens as spaces do (a declaration written over lines).
        {u"1px\tsolid\r\n\tred", false, "<1px><solid><red>"},
        {u"rgb(1,\n2,\t3)", false, "<rgb(1,2,3)>"},
        {u"12px 'Arial' \"Times New\"", false, "<12px><Arial><Times New>"},
        {u"12px/'x'", false, "<12px/x>"},
        {u" , ,", false, ""},
        {u"'Times, Roman', serif", false, "<Times><Roman><serif>"},
        {u"url('a,b.png')", false, "<url(a,b.png)>"},
        // A quote of the other kind is a character of the quoted text.
        {u"\"Bob's Font\", serif", false, "<Bob's Font><serif>"},
        {u"\"it's\"", true, "<it's>"},
        {u"", true, "<none>"},
        {u"\"\"", true, "<none>"},
        {u"\"(\" attr(TITLE) \")\"", true, "<(attr(title))>"},
        {u"open-quote", true, "<open-quote>"},
        {u"'unbalanced", true, "<'unbalanced>"},
        {u"open-quote  attr(a)", true, "<open-quote  attr(a)>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(style, c.value, c.content), c.tokens) << Utf8(c.value);
    // Only a parsed style attribute splits.
    CExtRichContentItem* plain = CExtRichContentItemProbe::AddAttribute(e, u"title", u"");
    EXPECT_EQ(Tokens(plain, u"a b", false), "");
}

TEST(RichValueParsers, ContentText) {
    DocumentBuilder d;
    CExtRichContentItem* e = d.Element(d.root, u"q");
    CExtRichContentItemProbe::AddAttribute(e, u"title", u"Hi");
    // Blanks between the parts survive, which is why the title stands between spaces inside the
    // quote marks.
    EXPECT_EQ(Utf8(e->ResolveContentText(u"open-quote attr(title) close-quote")), "\" Hi \"");
    EXPECT_EQ(Utf8(e->ResolveContentText(u"none")), "");
    // The attribute name is matched without its quotes, outer blanks or case. A missing attribute
    // gives empty text and leaves the characters around it in place.
    EXPECT_EQ(Utf8(e->ResolveContentText(u"[attr( 'TITLE' )][attr(missing)]")), "[Hi][]");
    EXPECT_EQ(Utf8(e->ResolveContentText(u"attr(title")), "Hi");  // unterminated reference
}

}  // namespace
