// Font descriptions and the transfer of a rule's declared values into a computed description.
#include "tests/toolkit/richcontent/rich_test_support.h"
#include "toolkit/richcontent/rich_style.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace {

// Sets just the face, height and weight and leaves the rest at the constructor's defaults, so two
// calls with the same arguments give descriptions that compare equal. The set test below depends
// on that.
CExtRichFontDescription Font(const char16_t* face, int height) {
    CExtRichFontDescription f;
    f.SetFaceName(face);
    f.m_lf.lfHeight = height;
    f.m_lf.lfWeight = 400;
    return f;
}

// Each case changes one thing in a copy of the base and compares both ways round. The sign gives
// the order: a height of -13 sorts before -12, so the base comes first and the answer is -1. The
// charset case is the one with 1, because the default charset kept by the base is greater than the
// 0 put in the copy.
TEST(RichFontDescription, ComparisonOrderAndHashing) {
    const CExtRichFontDescription base = Font(u"Tahoma", -13);
    struct Case {
        const char* what;
        std::function<void(CExtRichFontDescription&)> change;
        int expected;  // base compared with the changed one
    } cases[] = {
        {"same", [](auto&) {}, 0},
        {"face", [](auto& f) { f.SetFaceName(u"Verdana"); }, -1},
        {"height", [](auto& f) { f.m_lf.lfHeight = -12; }, -1},
        {"weight", [](auto& f) { f.m_lf.lfWeight = 700; }, -1},
        {"line height", [](auto& f) { f.m_nLineHeight = 20; }, -1},
        {"line-height factor only", [](auto& f) { f.m_dLineHeightFactor = 1.5; }, -1},
        {"italic false sorts first", [](auto& f) { f.m_lf.lfItalic = 1; }, -1},
        {"italic 1 and 255 both true", [](auto&) {}, 0},
        {"charset", [](auto& f) { f.m_lf.lfCharSet = 0; }, 1},
        {"quality", [](auto& f) { f.m_lf.lfQuality = 5; }, -1},
    };
    for (const Case& c : cases) {
        CExtRichFontDescription other = base;
        c.change(other);
        EXPECT_EQ(base.Compare(other), c.expected) << c.what;
        // Swapping the operands must exactly negate the result; an order without this symmetry
        // could not be used for sorting or lookup.
        EXPECT_EQ(other.Compare(base), -c.expected) << c.what;
        if (c.expected == 0) {
            // Descriptions that compare equal must hash equal, or a hashed container would look
            // for a match in the wrong bucket and store a duplicate.
            EXPECT_EQ(base.Hash(), other.Hash()) << c.what;
        }
    }
    // The italic flag counts only as zero or non-zero, so 1 and 255 must agree in Compare and in
    // Hash alike. Hashing the raw byte would separate two fonts that compare equal.
    CExtRichFontDescription a = base, b = base;
    a.m_lf.lfItalic = 1;
    b.m_lf.lfItalic = 255;
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(a.Hash(), b.Hash());

    // Hash and Compare together key a hashed set, as the style pool keys its fonts.
    struct ByHash {
        std::size_t operator()(const CExtRichFontDescription& d) const { return d.Hash(); }
    };
    struct SameFont {
        bool operator()(const CExtRichFontDescription& a, const CExtRichFontDescription& b) const {
            return a.Compare(b) == 0;
        }
    };
    std::unordered_set<CExtRichFontDescription, ByHash, SameFont> set;
    // Heights -8 down to -40 make 33 distinct fonts. The extra -13 is already among them, so the
    // set has to recognise it through ByHash and SameFont and stay at 33.
    for (int h = -8; h >= -40; --h) set.insert(Font(u"Tahoma", h));
    set.insert(Font(u"Tahoma", -13));
    EXPECT_EQ(set.size(), 33u);
}

TEST(RichFontDescription, DefaultsAndLongFaceNames) {
    CExtRichFontDescription f;
    EXPECT_EQ(f.m_lf.lfCharSet, kRichDefaultCharset);
    EXPECT_EQ(f.m_nLineHeight, -1);
    EXPECT_EQ(f.m_dLineHeightFactor, 1.0);
    EXPECT_TRUE(RichString(f.m_lf.lfFaceName).empty());

    // Longer than the face name array can hold: 31 units are kept and the 32nd is the terminating
    // zero, which leaves "An Extraordinarily Long Font Fa".
    const RichString longName = u"An Extraordinarily Long Font Family Name Beyond Limits";
    f.SetFaceName(longName);
    ASSERT_EQ(f.m_lf.lfFaceName[31], 0);  // read up to the terminating zero below
    EXPECT_EQ(RichString(f.m_lf.lfFaceName), longName.substr(0, 31));
    f.SetFaceName(u"Arial");
    EXPECT_EQ(RichString(f.m_lf.lfFaceName), u"Arial");  // no tail of the longer name stays behind
    // Index 5 holds the terminator of "Arial", so the string comparison above never reads this
    // far. A zero at index 6, where the long name had an "r", shows that the rest of the array is
    // cleared and not merely cut off.
    EXPECT_EQ(f.m_lf.lfFaceName[6], 0);

    // A rule's face name goes through the same cut.
    CExtRichStyleRule rule;
    rule.m_strFontFamily = longName;
    CExtRichStyleDescription d;
    // The parent is a default description, so the face name found in the result can only have come
    // from the rule.
    rule.ComputeDescription(CExtRichStyleDescription(), d);
    EXPECT_EQ(RichString(d.m_font.m_lf.lfFaceName), longName.substr(0, 31));
}

// Angles turn clockwise, while a logical font's escapement counts tenths of a degree
// counter-clockwise: 90 becomes (360 - 90) * 10 = 2700 and 270 becomes 900. Angle 0 stays 0 and
// does not become 3600. The underline comes from the argument, since the font itself has none set.
TEST(RichFontDescription, EscapementAndUnderlineForAngles) {
    const CExtRichFontDescription f = Font(u"Tahoma", -13);
    struct Case {
        int angle;
        bool underline;
        int escapement;
        int underlined;
    } cases[] = {{0, false, 0, 0}, {0, true, 0, 1}, {90, false, 2700, 0}, {270, false, 900, 0}, {180, true, 1800, 1}};
    for (const Case& c : cases) {
        const RichLogFont lf = f.LogFontFor(c.angle, c.underline);
        EXPECT_EQ(lf.lfEscapement, c.escapement) << c.angle;
        EXPECT_EQ(lf.lfUnderline, c.underlined) << c.angle;
    }
}

// Computes a description from a rule over a parent made by `parent`.
CExtRichStyleDescription Compute(const std::function<void(CExtRichStyleRule&)>& declare,
                                 const std::function<void(CExtRichStyleDescription&)>& parent = {}) {
    CExtRichStyleDescription p;
    // The size tests below count from this height of 16. It is set before the parent callback
    // runs, so a test can still replace any part of the font.
    p.m_font = Font(u"Tahoma", -16);
    if (parent) parent(p);
    CExtRichStyleRule rule;
    // Has to come before declare, because a reset afterwards would wipe out the values the test
    // declares. It also gives the rule its reset border colours, which WhatIsInheritedAndWhatIsNot
    // relies on.
    rule.Reset();
    declare(rule);
    CExtRichStyleDescription d;
    rule.ComputeDescription(p, d);
    return d;
}

// Heights are stored as negative numbers and worked out on their size: 16 * 1.25 = 20 gives -20,
// and two steps up from 16 give 18. Twenty steps down would go past zero, so the size is held at
// 1. An absolute size of 24 ignores the parent and is stored as -24.
TEST(RichStyleTransfer, FontSizesAndWeights) {
    EXPECT_EQ(Compute([](auto& r) { r.m_dFontSizeFactor = 1.25; }).m_font.m_lf.lfHeight, -20);
    EXPECT_EQ(Compute([](auto& r) { r.m_nFontSizeStep = 2; }).m_font.m_lf.lfHeight, -18);
    EXPECT_EQ(Compute([](auto& r) { r.m_nFontSizeStep = -20; }).m_font.m_lf.lfHeight, -1);
    EXPECT_EQ(Compute([](auto& r) { r.m_nFontSize = 24; }).m_font.m_lf.lfHeight, -24);
    // Applies a relative weight to a given parent weight. Results are held between 100 and 900:
    // 800 + 300 = 1100 is cut to 900, and 300 - 300 = 0 is raised to 100. The absolute weight of
    // 50 further down is raised to the same lower limit.
    auto weight = [](int parentWeight, int delta) {
        return Compute([&](auto& r) { r.m_nWeightDelta = delta; },
                       [&](auto& p) { p.m_font.m_lf.lfWeight = parentWeight; })
            .m_font.m_lf.lfWeight;
    };
    EXPECT_EQ(weight(800, 300), 900);
    EXPECT_EQ(weight(300, -300), 100);
    EXPECT_EQ(Compute([](auto& r) { r.m_nWeight = 50; }).m_font.m_lf.lfWeight, 100);
    // For these switches -1 means explicitly off, not undeclared: the parent is underlined and the
    // result must not be.
    const auto italic = Compute([](auto& r) { r.m_nItalic = 1; r.m_nUnderline = -1; },
                                [](auto& p) { p.m_font.m_lf.lfUnderline = 1; });
    EXPECT_EQ(italic.m_font.m_lf.lfItalic, 1);
    EXPECT_EQ(italic.m_font.m_lf.lfUnderline, 0);
}

// A hidden parent passes its state on both when the rule says nothing and when it says inherit, so
// a declared visible has to be told apart from both. The last check uses a parent left at its
// default, which shows that hidden also works without inheritance.
TEST(RichStyleTransfer, VisibilityVisibleOverridesAnInheritedHidden) {
    auto hiddenParent = [](auto& p) { p.m_nVisibility = RichCode::VisibilityHidden; };
    EXPECT_EQ(Compute([](auto&) {}, hiddenParent).m_nVisibility, RichCode::VisibilityHidden);  // inherited
    EXPECT_EQ(Compute([](auto& r) { r.m_nVisibility = RichCode::VisibilityVisible; }, hiddenParent).m_nVisibility,
              RichCode::VisibilityVisible);
    EXPECT_EQ(Compute([](auto& r) { r.m_nVisibility = RichCode::VisibilityInherit; }, hiddenParent).m_nVisibility,
              RichCode::VisibilityHidden);
    EXPECT_EQ(Compute([](auto& r) { r.m_nVisibility = RichCode::VisibilityHidden; }).m_nVisibility,
              RichCode::VisibilityHidden);
}

// Spans are the element's own: never inherited, none declared computes as 0 (the table counts a
// span below 1 as one cell), and a declared 0 is set to 1 in the rule once computed.
TEST(RichStyleTransfer, SpansAreTheElementsOwn) {
    struct Case {
        int declared;
        int computed;
        int ruleAfter;
    } cases[] = {{-1, 0, -1}, {-5, 0, -5}, {0, 0, 1}, {1, 1, 1}, {3, 3, 3}};
    for (const Case& c : cases) {
        // The rule is built here and not through Compute, because ComputeDescription also writes
        // to the rule and the test has to read it afterwards. Negative spans, -1 and -5 alike,
        // leave the rule as it was; only a declared 0 is rewritten.
        CExtRichStyleRule rule;
        rule.m_nColSpan = c.declared;
        rule.m_nRowSpan = c.declared;
        CExtRichStyleDescription parent, d;
        parent.m_nColSpan = parent.m_nRowSpan = 7;  // spans are never inherited
        rule.ComputeDescription(parent, d);
        EXPECT_EQ(d.m_nColSpan, c.computed) << c.declared;
        EXPECT_EQ(d.m_nRowSpan, c.computed) << c.declared;
        EXPECT_EQ(rule.m_nColSpan, c.ruleAfter) << c.declared;
        EXPECT_EQ(rule.m_nRowSpan, c.ruleAfter) << c.declared;
    }
}

TEST(RichStyleTransfer, WhatIsInheritedAndWhatIsNot) {
    auto parent = [](CExtRichStyleDescription& p) {
        p.m_strBackgroundImage = u"bg.png";
        p.m_nBackgroundPosKind = RichCode::BackgroundPixelsOrImage;
        p.m_nBackgroundRepeat = RichCode::RepeatX;
        p.m_rcMargin = RichRect{5, 5, 5, 5};
        p.m_clrText = RichRgb(1, 2, 3);
        p.m_nPosition = RichCode::PositionAbsolute;
        p.m_rcPosition = RichRect{1, 2, 3, 4};
        p.m_clrBorder[0] = RichRgb(9, 9, 9);
        p.m_nBorderStyle[0] = RichCode::BorderDotted;
    };
    // The rule declares nothing but one border style, so each other value either comes from the
    // parent or falls back to its initial state. Of the values checked here only the text colour
    // is taken from the parent; background, margin, position and border colour are not.
    const CExtRichStyleDescription d = Compute([](auto& r) { r.m_nBorderStyle[0] = RichCode::BorderSolid; }, parent);
    EXPECT_TRUE(d.m_strBackgroundImage.empty());
    EXPECT_EQ(d.m_nBackgroundRepeat, RichCode::NoRepeat);
    EXPECT_EQ(d.m_nBackgroundAttachment, RichCode::AttachScroll);
    EXPECT_EQ(d.m_rcMargin, RichRect{});
    EXPECT_EQ(d.m_clrText, RichRgb(1, 2, 3));
    EXPECT_EQ(d.m_nPosition, RichCode::PositionStatic);
    EXPECT_EQ(d.m_rcPosition.left, kRichUnsetPixels);
    EXPECT_EQ(d.m_clrBorder[0], 0u);  // a reset rule declares black border colours
    EXPECT_EQ(d.m_nBorderStyle[0], RichCode::BorderSolid);
    EXPECT_EQ(d.m_clrBackground, kRichColorTransparent);

    // With the inherit codes the same parent values do come through, and some bring others along:
    // the background kind carries the image and the repeat mode, and the position carries its four
    // offsets.
    const CExtRichStyleDescription inherit = Compute(
        [](auto& r) {
            r.m_nBackgroundPosKind = RichCode::BackgroundInherit;
            r.m_nPosition = RichCode::PositionInherit;
            r.m_nBorderStyle[0] = RichCode::BorderInherit;
            r.m_nBackgroundColorMode = RichCode::BackgroundColorInherit;
            // A transparent text colour is a declaration of its own, so the parent's RGB(1, 2, 3)
            // must not show up in the result.
            r.m_clrText = kRichColorTransparent;
        },
        [&](auto& p) {
            parent(p);
            // The shared parent sets no background colour, so one is added here to give
            // BackgroundColorInherit a value that can be recognised in the result.
            p.m_clrBackground = RichRgb(4, 4, 4);
            p.m_nBackgroundColorMode = RichCode::BackgroundColorGiven;
        });
    EXPECT_EQ(RichString(inherit.m_strBackgroundImage), u"bg.png");
    EXPECT_EQ(inherit.m_nBackgroundRepeat, RichCode::RepeatX);
    EXPECT_EQ(inherit.m_nPosition, RichCode::PositionAbsolute);
    EXPECT_EQ(inherit.m_rcPosition, (RichRect{1, 2, 3, 4}));
    EXPECT_EQ(inherit.m_nBorderStyle[0], RichCode::BorderDotted);
    EXPECT_EQ(inherit.m_clrBackground, RichRgb(4, 4, 4));
    EXPECT_EQ(inherit.m_clrText, kRichColorNone);  // "none" is stored as -1
}

TEST(RichStyleDescription, ResetKeepsTheFontAndQuotesAndCompareSeesEveryField) {
    CExtRichStyleDescription d;
    d.m_font = Font(u"Arial", -20);
    d.m_quotes.push_back({u"<", u">"});
    // Differs from the initial display, so finding DisplayInline after Reset proves that the field
    // was really put back.
    d.m_nDisplay = RichCode::DisplayBlock;
    d.Reset();
    EXPECT_EQ(RichString(d.m_font.m_lf.lfFaceName), u"Arial");
    EXPECT_EQ(d.m_quotes.size(), 1u);
    EXPECT_EQ(d.m_nDisplay, RichCode::DisplayInline);
    EXPECT_EQ(d.m_uiCaps[RichUiState::Hover], RichUiState::On);
    EXPECT_EQ(d.m_uiCaps[RichUiState::Focus], RichUiState::Unset);

    CExtRichStyleDescription a, b;
    EXPECT_EQ(a.Compare(b), 0);
    b.m_nFocusOffMakeUnselectedSibling = 2;  // the last field
    EXPECT_EQ(a.Compare(b), -1);
    // Takes back the change to the last field, so that the added quote pair is the only difference
    // left and alone decides the order.
    b = a;
    b.m_quotes.push_back({u"a", u"b"});
    EXPECT_EQ(a.Compare(b), -1);
    EXPECT_EQ(b.Compare(a), 1);
}

// Merging rules: a declared value of a later rule replaces an earlier one, except for the
// background kind, the dock side and the paint order, where the first rule that sets one wins.
TEST(RichStyleRule, MergeFromKeepsTheFirstBackgroundKindDockSideAndPaintOrder) {
    // The silent rule stays as constructed. Merged between the other two, it must neither erase
    // what the first one set nor change the width.
    CExtRichStyleRule first, second, silent;
    first.m_nBackgroundPosKind = RichCode::BackgroundPercent;
    first.m_nUiDock = RichCode::DockLeft;
    first.m_nDelayedDraw = 1;
    first.m_nWidth = 10;
    second.m_nBackgroundPosKind = RichCode::BackgroundKeywords;
    second.m_nUiDock = RichCode::DockRight;
    second.m_nDelayedDraw = 2;
    second.m_nWidth = 20;

    CExtRichStyleRule merged;
    merged.MergeFrom(first);
    merged.MergeFrom(silent);  // sets none of them: changes nothing
    merged.MergeFrom(second);
    EXPECT_EQ(merged.m_nBackgroundPosKind, RichCode::BackgroundPercent);
    EXPECT_EQ(merged.m_nUiDock, RichCode::DockLeft);
    EXPECT_EQ(merged.m_nDelayedDraw, 1);
    EXPECT_EQ(merged.m_nWidth, 20);  // an ordinary field: the last rule wins

    // While they are unset, a later rule still sets them.
    CExtRichStyleRule late;
    // A rule that leaves these fields unset does not count as the first one to set them, so the
    // second rule's values are still accepted.
    late.MergeFrom(silent);
    late.MergeFrom(second);
    EXPECT_EQ(late.m_nBackgroundPosKind, RichCode::BackgroundKeywords);
    EXPECT_EQ(late.m_nUiDock, RichCode::DockRight);
    EXPECT_EQ(late.m_nDelayedDraw, 2);
}

// Each field is merged by its own "not declared" value: an earlier rule's declaration survives a
// later rule that holds that value, and any other value replaces it.
TEST(RichStyleRule, MergeFromCopiesOnlyDeclaredValues) {
    // The reader returns a double so that integer and percentage fields can share one table; the
    // integers used here are exact as doubles. The limits differ by field: a width of 0 is
    // declared and replaces 10, a minimum width percentage of 0 is not, a z-index is undeclared
    // below -32760, and for an offset just the single value -32761 is.
    struct Case {
        const char* what;
        std::function<void(CExtRichStyleRule&)> later;
        std::function<double(const CExtRichStyleRule&)> read;
        double expected;
    } cases[] = {
        {"min-height percent survives a rule that never declared one", [](auto&) {},
         [](const auto& r) { return r.m_dMinHeightPercent; }, 50.0},
        {"min-width percent survives a declared 0", [](auto& r) { r.m_dMinWidthPercent = 0.0; },
         [](const auto& r) { return r.m_dMinWidthPercent; }, 40.0},
        {"a negative width is undeclared", [](auto& r) { r.m_nWidth = -5; },
         [](const auto& r) { return r.m_nWidth; }, 10},
        {"a negative line height is undeclared", [](auto& r) { r.m_nLineHeight = -3; },
         [](const auto& r) { return r.m_nLineHeight; }, 12},
        {"a negative transparency is undeclared", [](auto& r) { r.m_nTransparency = -7; },
         [](const auto& r) { return r.m_nTransparency; }, 128},
        {"a z-index below -32760 is undeclared", [](auto& r) { r.m_nZIndex = -40000; },
         [](const auto& r) { return r.m_nZIndex; }, 3},
        {"a z-index of -32760 is declared", [](auto& r) { r.m_nZIndex = -32760; },
         [](const auto& r) { return r.m_nZIndex; }, -32760},
        {"an offset far left of -32761 is declared", [](auto& r) { r.m_rcPosition.left = -40000; },
         [](const auto& r) { return r.m_rcPosition.left; }, -40000},
        {"an offset of -32761 is undeclared", [](auto&) {}, [](const auto& r) { return r.m_rcPosition.left; }, 8},
        {"a later width replaces", [](auto& r) { r.m_nWidth = 0; }, [](const auto& r) { return r.m_nWidth; }, 0},
    };
    for (const Case& c : cases) {
        CExtRichStyleRule earlier;
        // These values differ from the undeclared ones, so a later rule that wrongly overwrites
        // them shows up in the result.
        earlier.m_dMinHeightPercent = 50.0;
        earlier.m_dMinWidthPercent = 40.0;
        earlier.m_nWidth = 10;
        earlier.m_nLineHeight = 12;
        earlier.m_nTransparency = 128;
        earlier.m_nZIndex = 3;
        earlier.m_rcPosition.left = 8;
        CExtRichStyleRule merged, later;
        merged.MergeFrom(earlier);
        c.later(later);
        merged.MergeFrom(later);
        EXPECT_EQ(c.read(merged), c.expected) << c.what;
    }
}

TEST(RichStyleHelpers, QuotesSidesAndWhiteSpace) {
    // Quote lists order fewer pairs first, then pair by pair, the open string before the close
    // one, by UTF-16 units (case-sensitive); descriptions that differ only in them order alike.
    using Q = CExtRichStyleDescription::QuoteList;
    struct QuoteCase {
        const char* what;
        Q list, other;
        int expected;
    } quoteCases[] = {
        {"none before one", Q{}, Q{{u"a", u"b"}}, -1},
        {"the count before the strings", Q{{u"z", u"z"}}, Q{{u"a", u"a"}, {u"a", u"a"}}, -1},
        {"close strings", Q{{u"a", u"b"}}, Q{{u"a", u"c"}}, -1},
        {"the open string decides first", Q{{u"b", u"a"}}, Q{{u"a", u"c"}}, 1},
        {"a later pair", Q{{u"a", u"b"}, {u"c", u"d"}}, Q{{u"a", u"b"}, {u"c", u"e"}}, -1},
        {"equal", Q{{u"a", u"b"}}, Q{{u"a", u"b"}}, 0},
        {"both empty", Q{}, Q{}, 0},
        {"an empty pair still counts", Q{{u"", u""}}, Q{}, 1},
        {"upper case before lower case", Q{{u"A", u"b"}}, Q{{u"a", u"b"}}, -1},
        {"a prefix first", Q{{u"a", u"z"}}, Q{{u"ab", u""}}, -1},
        {"units above 0x7F unsigned", Q{{u"\u00AB", u"\u00BB"}}, Q{{u"\u201C", u"\u201D"}}, -1},
    };
    // Each pair of lists is compared both ways, first directly and then inside two descriptions
    // that are otherwise equal. For "a later pair" the first pairs tie, then "c" equals "c" and
    // "d" comes before "e", giving -1. For "a prefix first" the open string "a" precedes "ab", so
    // the close strings are never reached.
    for (const QuoteCase& q : quoteCases) {
        EXPECT_EQ(CompareQuotes(q.list, q.other), q.expected) << q.what;
        EXPECT_EQ(CompareQuotes(q.other, q.list), -q.expected) << q.what;
        CExtRichStyleDescription a, b;
        a.m_quotes = q.list;
        b.m_quotes = q.other;
        EXPECT_EQ(a.Compare(b), q.expected) << q.what;
        EXPECT_EQ(b.Compare(a), -q.expected) << q.what;
    }

    // Each quarter turn moves the sides round clockwise. At 90 the left side takes the old bottom
    // (4), the top the old left (1), the right the old top (2) and the bottom the old right (3).
    // An angle that is no quarter turn, such as 45, leaves the sides alone.
    struct Case {
        int angle, l, t, r, b;
    } cases[] = {{0, 1, 2, 3, 4}, {90, 4, 1, 2, 3}, {180, 3, 4, 1, 2}, {270, 2, 3, 4, 1}, {45, 1, 2, 3, 4}};
    for (const Case& c : cases) {
        // RotateBoxSides changes its arguments in place, so each case has to start again from 1,
        // 2, 3, 4.
        int l = 1, t = 2, r = 3, b = 4;
        RotateBoxSides(c.angle, l, t, r, b);
        EXPECT_EQ((RichRect{l, t, r, b}), (RichRect{c.l, c.t, c.r, c.b})) << c.angle;
    }
    CExtRichStyleDescription d;
    // Runs over the raw codes: 0 and 1 do not preserve white space, 2 to 4 do. The check therefore
    // depends on the numeric order of the codes, and renumbering them would break it.
    for (int ws = 0; ws <= 4; ++ws) {
        d.m_nWhiteSpace = ws;
        EXPECT_EQ(PreservesWhiteSpace(d), ws >= 2) << ws;
    }
}

}  // namespace
