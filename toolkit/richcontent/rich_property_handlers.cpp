// The CSS property handlers: one per property name of the style system, standard CSS 2 beside the
// toolkit's own "ui-" properties. Each reads the value tokens of a declaration and writes the
// declared values into the rule being collected; wrong token counts, empty tokens and keywords a
// property does not know leave the rule as it was.
#include "toolkit/richcontent/rich_handlers.h"

#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_text.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Item = CExtRichContentItem;
using Rule = CExtRichStyleRule;
using Parent = CExtRichStyleDescription;

// ---- tokens ----

// The value tokens of a declaration, trimmed and lower-cased.
std::vector<RichString> Tokens(const Item* declaration) {
    // Empty tokens stay in the vector, so its size is the declaration's true token count, and each
    // caller decides whether an empty one voids the declaration or is skipped. The keyword
    // comparisons further down rely on the lower-casing done here.
    std::vector<RichString> tokens;
    for (const Item* token : declaration->m_listAttributes) tokens.push_back(rich::Lower(rich::Trim(token->m_strValue)));
    return tokens;
}

// The only token of a single-value declaration; false for any other count or an empty token.
bool OneToken(const Item* declaration, RichString& token) {
    // The count is tested first, so GetHead runs only on a list that holds exactly one token. On a
    // false return the token may have been overwritten with an empty string; callers leave without
    // using it.
    if (declaration->m_listAttributes.GetCount() != 1) return false;
    token = rich::Lower(rich::Trim(declaration->m_listAttributes.GetHead()->m_strValue));
    return !token.empty();
}

using Codes = std::initializer_list<std::pair<const char*, int>>;

// Looks a token up by its whole spelling, in list order, and returns the code of the first match.
// The default answer of -1 marks an unknown word. Lists that use -1 as a real code, as "inherit"
// does in text-align, need another value for the unknown case; text-align passes -2 so the two
// stay apart.
int Code(const RichString& token, Codes codes, int otherwise = -1) {
    for (const auto& [name, code] : codes)
        if (rich::EqualsAscii(token, name)) return code;
    return otherwise;
}

// A keyword property: a listed keyword stores its code; "inherit" the parent's value.
void Keyword(const Item* declaration, int& field, Codes codes, const int* parentValue) {
    // "inherit" is resolved at once by copying the parent's value, so the rule never holds a
    // marker for it. A null parentValue turns that shortcut off: the word is then looked up like
    // any other. white-space lists it with code 5, while the scroll bar properties do not list it
    // and so ignore it.
    RichString token;
    if (!OneToken(declaration, token)) return;
    if (parentValue && token == u"inherit") {
        field = *parentValue;
        return;
    }
    // A negative code means the word is unknown and the field keeps the value it had. Codes in
    // lists handed to this helper must therefore be zero or more.
    const int code = Code(token, codes);
    if (code >= 0) field = code;
}

// The yes/no switches of the toolkit properties: 2 on, 1 off, 0 anything else.
int Switch(const RichString& token) {
    // Zero is a result of its own here and not a refusal: callers store it, so an unrecognised
    // word replaces an earlier yes or no with 0.
    return Code(token, {{"yes", 2}, {"true", 2}, {"1", 2}, {"no", 1}, {"not", 1}, {"false", 1}, {"0", 1}}, 0);
}

// Turns a fraction into a whole percentage between 0 and 100, dropping decimals: 0.125 gives 12
// and 1.5 gives 100.
int ClampedPercent(double fraction) {
    const double v = fraction * 100.0;
    // Only NaN differs from itself. It has to leave here, since std::clamp would pass it through
    // and converting NaN to int is undefined.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, 100.0));
}

// Whether a token reads as a number (a length, a percentage): keywords such as "auto" do not.
bool IsNumeric(const RichString& token) {
    // Only the first character is looked at, so "12px", ".5em" and "-3" pass while "auto" and
    // "inherit" do not. An empty token is read as a null character and fails.
    const char16_t c = token.empty() ? u'\0' : token[0];
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-';
}

// ---- keyword properties ----

void ApplyCssPropVisibility(Item*, Item* d, Rule& rule, const Parent& parent) {
    // The handlers share one signature so that the table at the end can hold them; one that does
    // not need the item leaves that parameter unnamed. Passing the address of the parent's field
    // is what makes "inherit" work in Keyword.
    Keyword(d, rule.m_nVisibility, {{"visible", 0}, {"hidden", 1}, {"collapse", 2}}, &parent.m_nVisibility);
}

void ApplyCssPropDisplay(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nDisplay,
            {{"none", 0},
             {"block", 1},
             {"inline", 2},
             {"inline-block", 3},
             {"inline-table", 4},
             {"list-item", 5},
             {"run-in", 6},
             {"table", 7},
             {"table-caption", 8},
             {"table-cell", 9},
             {"table-column", 10},
             {"table-column-group", 11},
             {"table-footer-group", 12},
             {"table-header-group", 13},
             {"table-row", 14},
             {"table-row-group", 15},
             {"ui-dock", 16}},
            &parent.m_nDisplay);
}

// Unlike the handlers built on Keyword, an unknown word is stored here as 0, replacing a side set
// earlier. That includes "inherit", which is not in the list. Only a wrong token count or an empty
// token leaves the field alone.
void ApplyCssPropUiDock(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    rule.m_nUiDock = Code(t,
                          {{"top", 1},
                           {"pre-top", 2},
                           {"bottom", 3},
                           {"pre-bottom", 4},
                           {"left", 5},
                           {"pre-left", 6},
                           {"right", 7},
                           {"pre-right", 8},
                           {"fill", 9},
                           {"pre-fill", 10}},
                          0);
}

void ApplyCssPropTableLayout(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nTableLayout, {{"auto", 0}, {"fixed", 1}}, &parent.m_nTableLayout);
}
void ApplyCssPropEmptyCells(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nEmptyCells, {{"hide", 0}, {"show", 1}}, &parent.m_nEmptyCells);
}
void ApplyCssPropCaptionSide(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nCaptionSide, {{"top", 0}, {"bottom", 1}}, &parent.m_nCaptionSide);
}
void ApplyCssPropBorderCollapse(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nBorderCollapse, {{"collapse", 0}, {"separate", 1}}, &parent.m_nBorderCollapse);
}
void ApplyCssPropFloat(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nFloat, {{"left", 0}, {"right", 1}, {"none", 2}}, &parent.m_nFloat);
}
void ApplyCssPropOverflow(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nOverflow, {{"visible", 0}, {"hidden", 1}, {"scroll", 2}, {"auto", 3}}, &parent.m_nOverflow);
}
// "hidden" and "none" share code 1. No parent value is passed, so "inherit" is an unknown word
// here and changes nothing; the same holds for the vertical bar below.
void ApplyCssPropUiSbh(Item*, Item* d, Rule& rule, const Parent&) {
    Keyword(d, rule.m_nScrollBarH, {{"auto", 0}, {"hidden", 1}, {"none", 1}, {"visible", 2}}, nullptr);
}
void ApplyCssPropUiSbv(Item*, Item* d, Rule& rule, const Parent&) {
    Keyword(d, rule.m_nScrollBarV, {{"auto", 0}, {"hidden", 1}, {"none", 1}, {"visible", 2}}, nullptr);
}
void ApplyCssPropPosition(Item*, Item* d, Rule& rule, const Parent& parent) {
    Keyword(d, rule.m_nPosition, {{"absolute", 0}, {"fixed", 1}, {"relative", 2}, {"static", 3}}, &parent.m_nPosition);
}

// "inherit" is stored as code 5 and not replaced by the parent's value, so whoever reads the rule
// has to resolve it. Passing a null parent value matters: with a pointer, Keyword would copy the
// parent's code before looking at the list.
void ApplyCssPropWhiteSpace(Item*, Item* d, Rule& rule, const Parent&) {
    Keyword(d, rule.m_nWhiteSpace,
            {{"normal", 0}, {"nowrap", 1}, {"pre", 2}, {"pre-line", 3}, {"pre-wrap", 4}, {"inherit", 5}}, nullptr);
}

// "text-align" and "direction" combine in either order into justified right-to-left text (5).
void ApplyCssPropTextAlign(Item*, Item* d, Rule& rule, const Parent&) {
    // The rule being collected carries the state between the two properties. After "direction:
    // rtl" the alignment is AlignRight, and a following "justify" turns it into AlignJustifyRtl. A
    // second "justify" keeps that value, because AlignJustifyRtl is tested as well.
    RichString t;
    if (!OneToken(d, t)) return;
    if (t == u"justify") {
        const bool rtl = rule.m_nTextAlign == RichCode::AlignRight || rule.m_nTextAlign == RichCode::AlignJustifyRtl;
        rule.m_nTextAlign = rtl ? RichCode::AlignJustifyRtl : RichCode::AlignJustify;
        return;
    }
    // "inherit" is stored as -1 for a later reader to resolve, so the unknown case needs a
    // different number: -2 leaves the rule untouched.
    const int code =
        Code(t, {{"left", 0}, {"center", 1}, {"right", 2}, {"justifywithlastline", 4}, {"inherit", -1}}, -2);
    if (code != -2) rule.m_nTextAlign = code;
}

// Has no field of its own: the direction is folded into the text alignment. "rtl" after "justify"
// gives AlignJustifyRtl, the same end state as the opposite order reaches in the text-align
// handler; with other alignments it becomes AlignRight. Words other than "ltr" and "rtl" change
// nothing.
void ApplyCssPropDirection(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    if (t == u"ltr")
        rule.m_nTextAlign = RichCode::AlignLeft;
    else if (t == u"rtl")
        rule.m_nTextAlign =
            rule.m_nTextAlign == RichCode::AlignJustify ? RichCode::AlignJustifyRtl : RichCode::AlignRight;
}

// An unknown word is stored as VAlignBottom and does not leave the earlier value standing.
// "inherit" is kept as -1, to be resolved by the reader of the rule.
void ApplyCssPropVerticalAlign(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    rule.m_nVerticalAlign = Code(t,
                                 {{"top", 0},
                                  {"text-top", 1},
                                  {"middle", 2},
                                  {"bottom", 3},
                                  {"text-bottom", 4},
                                  {"baseline", 5},
                                  {"sub", 6},
                                  {"super", 7},
                                  {"inherit", -1}},
                                 RichCode::VAlignBottom);
}

// Each of the two words sets a flag of its own and leaves the other alone, so two declarations in
// one rule, one underlining and one striking through, end with both flags on.
void ApplyCssPropTextDecoration(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    if (t == u"underline") rule.m_nUnderline = 1;
    else if (t == u"line-through") rule.m_nStrikeOut = 1;
}

// Uses the same two markers as text-align: -1 is stored for "inherit", while -2 means an unknown
// word and stores nothing. Code 0 is "capitalize", so it must not be read as "no transform".
void ApplyCssPropTextTransform(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    const int code = Code(t, {{"capitalize", 0}, {"uppercase", 1}, {"lowercase", 2}, {"inherit", -1}}, -2);
    if (code != -2) rule.m_nTextTransform = code;
}

// "url(name)": a leading "url(" once, every trailing ")", single quotes at both ends.
RichString UrlName(RichString text) {
    // The brackets go before the quotes, since the quotes sit inside them: "url('a.cur')" becomes
    // "'a.cur')", then "'a.cur'", then "a.cur". Text without the prefix just loses trailing
    // brackets and outer quotes.
    if (text.compare(0, 4, u"url(") == 0) text.erase(0, 4);
    while (!text.empty() && text.back() == u')') text.pop_back();
    return rich::Trim(text, u"'");
}

// Code 0 means that the cursor comes from m_strCursorUrl, and codes from 1 up are the named
// shapes. An unknown word falls back to 1, the code of "auto", so a declaration with one non-empty
// token always decides the cursor code.
void ApplyCssPropCursor(Item*, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (!OneToken(d, t)) return;
    if (t == u"inherit") {
        rule.m_nCursor = parent.m_nCursor;
        // The name has meaning only together with code 0, so it is copied just in that case; for a
        // named shape the rule's own string stays as it was and is not needed.
        if (parent.m_nCursor == 0) rule.m_strCursorUrl = parent.m_strCursorUrl;
        return;
    }
    // Tested before the keyword lookup, because a token holding a url matches no listed name and
    // would end up as "auto".
    if (t.find(u"url(") != RichString::npos) {
        rule.m_nCursor = 0;
        rule.m_strCursorUrl = UrlName(t);
        return;
    }
    rule.m_nCursor = Code(t,
                          {{"auto", 1},
                           {"crosshair", 2},
                           {"default", 3},
                           {"e-resize", 4},
                           {"help", 5},
                           {"move", 6},
                           {"n-resize", 7},
                           {"ne-resize", 8},
                           {"nw-resize", 9},
                           {"pointer", 10},
                           {"progress", 11},
                           {"s-resize", 12},
                           {"se-resize", 13},
                           {"sw-resize", 14},
                           {"text", 15},
                           {"w-resize", 16},
                           {"wait", 17}},
                          1);
}

// Mode 0 is automatic stacking and mode 2 is an explicit order whose number is in m_nZIndex. The
// item needs a layout, because the token is examined by the layout's length parser; without one
// the declaration is ignored, even for "auto".
void ApplyCssPropZIndex(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    if (t == u"auto") {
        rule.m_nZIndexMode = 0;
        return;
    }
    if (t == u"inherit") {
        // The parent's order comes with its mode, or a copied "ordered" mode would lose its value.
        rule.m_nZIndexMode = parent.m_nZIndexMode;
        if (parent.m_nZIndexMode == 2) rule.m_nZIndex = parent.m_nZIndex;
        return;
    }
    // ParseLength is called only for its noUnit flag, and the length it returns is dropped. The
    // order itself comes from the leading integer of the token. A value with a unit, or one whose
    // integer is 0, falls back to automatic mode with the index marked unset.
    bool percent = false, noUnit = false;
    item->m_pLayout->ParseLength(t, false, parent, 0, nullptr, &percent, &noUnit, true);
    const int n = rich::LeadingInt(t);
    if (noUnit && n != 0) {
        rule.m_nZIndexMode = 2;
        rule.m_nZIndex = n;
    } else {
        rule.m_nZIndexMode = 0;
        rule.m_nZIndex = kRichUnsetPixels;
    }
}

// m_nClip is 0 when the rectangle in m_rcClip applies and 1 for "auto". "inherit" copies the
// parent's rectangle only if the parent has one in use. Text without "rect" in it leaves the rule
// unchanged; anything else is split at its commas and measured side by side.
void ApplyCssPropClip(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    if (t == u"auto") {
        rule.m_nClip = 1;
        return;
    }
    if (t == u"inherit") {
        rule.m_nClip = parent.m_nClip;
        if (parent.m_nClip == 0) rule.m_rcClip = parent.m_rcClip;
        return;
    }
    if (t.find(u"rect") == RichString::npos) return;
    rule.m_nClip = 0;
    // Steps over leading characters that belong to the set r, e, c, t and the opening bracket,
    // then cuts closing brackets off the end. "rect(1px, 2px, 3px, 4px)" leaves "1px, 2px, 3px,
    // 4px". The test end > start keeps the range from turning negative when nothing lies between
    // the brackets.
    std::size_t start = 0;
    while (start < t.size() && rich::IsOneOf(t[start], u"rect(")) ++start;
    std::size_t end = t.size();
    while (end > start && t[end - 1] == u')') --end;
    // Each round takes the text up to the next comma, or up to the end for the last piece. Empty
    // pieces are kept, so positions still match sides: "1px,,3px" gives three pieces with an empty
    // one in the middle. Even an empty range yields one empty piece.
    std::vector<RichString> pieces;
    for (std::size_t from = start;;) {
        const std::size_t comma = t.find(u',', from);
        const std::size_t stop = comma == RichString::npos || comma > end ? end : comma;
        pieces.push_back(rich::Trim(std::u16string_view(t).substr(from, stop - from)));
        if (stop == end) break;
        from = stop + 1;
    }
    CExtRichContentLayout& doc = *item->m_pLayout;
    // Sides start at -1, and a side for which no piece is given keeps that value.
    RichRect rc{-1, -1, -1, -1};
    struct Side {
        std::size_t index;
        int* field;
        bool horizontal;
    };
    // The first three pieces are top, right and bottom, and left is taken from the last piece,
    // whatever its index. With four pieces that is index 3. With two pieces left and right both
    // read index 1. With a single piece left is not listed at all, and the index check below skips
    // right and bottom.
    std::vector<Side> sides = {{0, &rc.top, false}, {1, &rc.right, true}, {2, &rc.bottom, false}};
    if (pieces.size() >= 2) sides.push_back({pieces.size() - 1, &rc.left, true});
    for (const Side& s : sides) {
        if (s.index >= pieces.size()) continue;
        const RichString& piece = pieces[s.index];
        // An empty piece switches the mode back to "auto", but the loop goes on, so the remaining
        // sides are still measured and the rectangle is still stored after it.
        if (piece.empty()) {
            rule.m_nClip = 1;
            continue;
        }
        bool percent = false;
        const int v = doc.ParseLength(piece, s.horizontal, parent, -1, nullptr, &percent, nullptr, false);
        // Percentages are not supported in a clip rectangle. One of them drops the whole value:
        // the rectangle is reset to -1 on all sides, the mode becomes "auto", and sides already
        // measured into rc are thrown away.
        if (percent) {
            rule.m_rcClip = RichRect{-1, -1, -1, -1};
            rule.m_nClip = 1;
            return;
        }
        *s.field = v;
    }
    rule.m_rcClip = rc;
}

// ---- lengths ----

void SizeProperty(Item* item, Item* d, bool horizontal, int& pixels, int& percent, const Parent& parent) {
    // Shared by width and height. A size lives in two fields, one for pixels and one for a
    // percentage, and -1 means "not given" in either. "auto" therefore has to reset both, while a
    // length or a percentage writes the field of its own kind.
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    if (t == u"auto") {
        pixels = -1;
        percent = -1;
        return;
    }
    // Other keywords would read as a length of 0 and collapse the box.
    if (!IsNumeric(t)) return;
    // The percent flag decides which result counts. For a percentage the fraction is used and the
    // returned pixels are ignored, so a fraction of 0.5 is stored as 50.
    double fraction = 0;
    bool isPercent = false;
    const int result = item->m_pLayout->ParseLength(t, horizontal, parent, -1, &fraction, &isPercent, nullptr, false);
    if (isPercent)
        percent = ClampedPercent(fraction);
    else
        pixels = result;
}

// The boolean tells the length parser which axis the value is measured along: true here for the
// horizontal one, false for the height below.
void ApplyCssPropWidth(Item* item, Item* d, Rule& rule, const Parent& parent) {
    SizeProperty(item, d, true, rule.m_nWidth, rule.m_nWidthPercent, parent);
}
void ApplyCssPropHeight(Item* item, Item* d, Rule& rule, const Parent& parent) {
    SizeProperty(item, d, false, rule.m_nHeight, rule.m_nHeightPercent, parent);
}

// Shared by the four minimum and maximum properties. parentPixels is what "inherit" copies, and it
// covers the pixel field only. "none" is accepted as a keyword only where allowNone is set, which
// the two maximum properties do, and is stored as -1, meaning no limit in pixels.
void LimitProperty(Item* item, Item* d, bool horizontal, bool allowNone, int& pixels, double& percent,
                   int parentPixels, const Parent& parent) {
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    if (t == u"inherit") {
        pixels = parentPixels;
        return;
    }
    if (allowNone && t == u"none") {
        pixels = -1;
        return;
    }
    double fraction = 0;
    bool isPercent = false, noUnit = false;
    // The flags are tested in a fixed order. A number without a unit is read again from the token
    // by AbsLeadingInt, and the parser's own result is ignored. A percentage goes into its own
    // field, limited to 0 to 100. What is left is a length, where a negative result is raised to 0
    // so that it cannot be mistaken for the -1 of "none".
    const int result = item->m_pLayout->ParseLength(t, horizontal, parent, -1, &fraction, &isPercent, &noUnit, false);
    if (noUnit)
        pixels = rich::AbsLeadingInt(t);
    else if (isPercent)
        percent = ClampedPercent(fraction);
    else
        pixels = std::max(result, 0);
}

void ApplyCssPropMaxHeight(Item* item, Item* d, Rule& rule, const Parent& parent) {
    LimitProperty(item, d, false, true, rule.m_nMaxHeight, rule.m_dMaxHeightPercent, parent.m_nMaxHeight, parent);
}
void ApplyCssPropMaxWidth(Item* item, Item* d, Rule& rule, const Parent& parent) {
    LimitProperty(item, d, true, true, rule.m_nMaxWidth, rule.m_dMaxWidthPercent, parent.m_nMaxWidth, parent);
}
void ApplyCssPropMinHeight(Item* item, Item* d, Rule& rule, const Parent& parent) {
    LimitProperty(item, d, false, false, rule.m_nMinHeight, rule.m_dMinHeightPercent, parent.m_nMinHeight, parent);
}
void ApplyCssPropMinWidth(Item* item, Item* d, Rule& rule, const Parent& parent) {
    LimitProperty(item, d, false, false, rule.m_nMinWidth, rule.m_dMinWidthPercent, parent.m_nMinWidth, parent);
}

// Negative results are raised to 0, so a hanging indent cannot be expressed. The -1 handed to the
// parser cannot reach the rule either, because the same maximum turns it into 0.
void ApplyCssPropTextIndent(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    rule.m_nTextIndent =
        std::max(0, item->m_pLayout->ParseLength(t, false, parent, -1, nullptr, nullptr, nullptr, false));
}

// In contrast to the text indent, the parser's result is stored without a lower bound, so negative
// spacing that tightens the text is kept. Letter spacing below works the same way.
void ApplyCssPropWordSpacing(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t) && item->m_pLayout)
        rule.m_nWordSpacing =
            item->m_pLayout->ParseLength(t, false, parent, kRichUnsetPixels, nullptr, nullptr, nullptr, false);
}
void ApplyCssPropLetterSpacing(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t) && item->m_pLayout)
        rule.m_nLetterSpacing =
            item->m_pLayout->ParseLength(t, false, parent, kRichUnsetPixels, nullptr, nullptr, nullptr, false);
}

// kRichColorNone is handed in and then looked for in the answer, so a text colour set earlier
// survives when that value comes back.
void ApplyCssPropColor(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    const RichColor c = item->m_pLayout->ParseColor(t, kRichColorNone);
    if (c != kRichColorNone) rule.m_clrText = c;
}

// Measures one border-spacing value. Percentages count as 0. A bare number is taken from the
// token's leading integer and not from the parser's result, so "4" gives 4 pixels.
int SpacingLength(CExtRichContentLayout& doc, const RichString& t, bool horizontal, const Parent& parent) {
    bool percent = false, noUnit = false;
    const int v = doc.ParseLength(t, horizontal, parent, 0, nullptr, &percent, &noUnit, false);
    if (percent) return 0;
    if (noUnit) return rich::LeadingInt(t);
    return v;
}

// Takes one or two values, horizontal first. The loop looks at all tokens before anything is
// measured, so an empty token leaves both distances as they were, unless an "inherit" comes before
// it. "inherit" in either place copies both distances from the parent.
void ApplyCssPropBorderSpacing(Item* item, Item* d, Rule& rule, const Parent& parent) {
    const std::vector<RichString> t = Tokens(d);
    if (t.empty() || t.size() > 2 || !item->m_pLayout) return;
    for (const RichString& token : t) {
        if (token.empty()) return;
        if (token == u"inherit") {
            rule.m_nBorderSpacingX = parent.m_nBorderSpacingX;
            rule.m_nBorderSpacingY = parent.m_nBorderSpacingY;
            return;
        }
    }
    CExtRichContentLayout& doc = *item->m_pLayout;
    // With a single token, front and back are the same one, so "3px" serves both directions but is
    // still measured once per axis. With "3px 5px" the columns get the first and the rows the
    // second.
    rule.m_nBorderSpacingX = SpacingLength(doc, t[0], true, parent);
    rule.m_nBorderSpacingY = SpacingLength(doc, t.back(), false, parent);
}

// ---- box shorthands ----

// The one to four tokens of a box shorthand in CSS order, as top, right, bottom, left; false for
// any other count.
bool BoxSides(const Item* d, RichString (&sides)[4]) {
    // One empty token rejects the whole shorthand, since dropping it would shift the remaining
    // values to other sides.
    const std::vector<RichString> t = Tokens(d);
    for (const RichString& token : t)
        if (token.empty()) return false;
    // Missing values are taken from the opposite side: "1px 2px 3px" gives top 1px, right 2px,
    // bottom 3px and left 2px. A declaration without tokens lands in the default branch and is
    // refused like one with five.
    switch (t.size()) {
    case 1: sides[0] = sides[1] = sides[2] = sides[3] = t[0]; return true;
    case 2: sides[0] = sides[2] = t[0]; sides[1] = sides[3] = t[1]; return true;
    case 3: sides[0] = t[0]; sides[1] = sides[3] = t[1]; sides[2] = t[2]; return true;
    case 4: for (int i = 0; i < 4; ++i) sides[i] = t[i]; return true;
    default: return false;
    }
}

// Common code of padding, margin and the slice and extend boxes. The count, the empty tokens and
// the layout are checked before the first write, so a refused declaration leaves all four sides
// alone. Top and bottom are measured vertically, left and right horizontally, and negative results
// become 0; a negative margin given through this shorthand is therefore stored as 0.
void BoxLengths(Item* item, Item* d, RichRect& box, const Parent& parent) {
    RichString s[4];
    if (!BoxSides(d, s) || !item->m_pLayout) return;
    CExtRichContentLayout& doc = *item->m_pLayout;
    box.top = std::max(0, doc.ParseLength(s[0], false, parent, 0, nullptr, nullptr, nullptr, false));
    box.right = std::max(0, doc.ParseLength(s[1], true, parent, 0, nullptr, nullptr, nullptr, false));
    box.bottom = std::max(0, doc.ParseLength(s[2], false, parent, 0, nullptr, nullptr, nullptr, false));
    box.left = std::max(0, doc.ParseLength(s[3], true, parent, 0, nullptr, nullptr, nullptr, false));
}

void ApplyCssPropPadding(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BoxLengths(item, d, rule.m_rcPadding, parent);
}
void ApplyCssPropMargin(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BoxLengths(item, d, rule.m_rcMargin, parent);
}
void ApplyCssPropUiSlice(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BoxLengths(item, d, rule.m_rcSlice, parent);
}
void ApplyCssPropUiBackgroundSlice(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BoxLengths(item, d, rule.m_rcBackgroundSlice, parent);
}
void ApplyCssPropUiBackgroundExtend(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BoxLengths(item, d, rule.m_rcBackgroundExtend, parent);
}

// Side flags of the value parsers: left, right, top, bottom; the shorthands' order is top,
// right, bottom, left.
constexpr bool kTop[4] = {false, false, true, false};
constexpr bool kRight[4] = {false, true, false, false};
constexpr bool kBottom[4] = {false, false, false, true};
constexpr bool kLeft[4] = {true, false, false, false};
// Bridges two different orders. BoxSides returns top, right, bottom, left, while the flags inside
// each array stand for left, right, top, bottom. Index 1, for example, is the right side in
// shorthand order and leads to an array whose second flag is set. Reordering this list would send
// values to the wrong sides.
constexpr const bool* kShorthandSides[4] = {kTop, kRight, kBottom, kLeft};
// For the plain "border" property, where one token applies to all four sides in a single parser
// call.
constexpr bool kAll[4] = {true, true, true, true};

// The three border shorthands here hand each side to the item's parser separately, with exactly
// one flag set, so that "1px 2px" can give different values to different sides. BoxSides runs
// first, and a wrong count means that no parser is called.
void ApplyCssPropBorderWidth(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString s[4];
    if (!BoxSides(d, s)) return;
    for (int i = 0; i < 4; ++i) {
        const bool* f = kShorthandSides[i];
        item->ParseBorderWidth(rule, parent, s[i], f[0], f[1], f[2], f[3]);
    }
}
void ApplyCssPropBorderColor(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString s[4];
    if (!BoxSides(d, s)) return;
    for (int i = 0; i < 4; ++i) {
        const bool* f = kShorthandSides[i];
        item->ParseBorderColor(rule, s[i], f[0], f[1], f[2], f[3]);
    }
}
void ApplyCssPropBorderStyle(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString s[4];
    if (!BoxSides(d, s)) return;
    for (int i = 0; i < 4; ++i) {
        const bool* f = kShorthandSides[i];
        item->ParseBorderStyle(rule, s[i], f[0], f[1], f[2], f[3]);
    }
}

// ---- per-side properties ----

enum class Group { Margin, Padding, BorderColor, BorderWidth, BorderStyle };

// Body of the single-side handlers. The group picks the parser and the flag array picks the side.
// Tokens are not limited to one: empty ones are skipped and the others go to the same parser in
// order, so a later token can replace what an earlier one stored.
void PerSide(Item* item, Item* d, Rule& rule, const Parent& parent, Group group, const bool* f) {
    for (const RichString& t : Tokens(d)) {
        if (t.empty()) continue;
        // Colour and style parsers take no parent description, while margin, padding and width
        // need it to resolve their lengths.
        switch (group) {
        case Group::Margin: item->ParseMargin(rule, parent, t, f[0], f[1], f[2], f[3]); break;
        case Group::Padding: item->ParsePadding(rule, parent, t, f[0], f[1], f[2], f[3]); break;
        case Group::BorderColor: item->ParseBorderColor(rule, t, f[0], f[1], f[2], f[3]); break;
        case Group::BorderWidth: item->ParseBorderWidth(rule, parent, t, f[0], f[1], f[2], f[3]); break;
        case Group::BorderStyle: item->ParseBorderStyle(rule, t, f[0], f[1], f[2], f[3]); break;
        }
    }
}

// Builds a handler with the signature the table expects, since PerSide has two further parameters
// and cannot be entered there itself. The group is given without its prefix, which the macro adds.
#define RICH_SIDE_HANDLER(name, group, sides)                                   \
    void name(Item* item, Item* d, Rule& rule, const Parent& parent) {          \
        PerSide(item, d, rule, parent, Group::group, sides);                    \
    }
// Twenty handlers follow, four sides for each of the five groups. The name, the group and the side
// array on a line must agree, because the compiler cannot notice a handler for one side that is
// given the flags of another.
RICH_SIDE_HANDLER(ApplyCssPropMarginLeft, Margin, kLeft)
RICH_SIDE_HANDLER(ApplyCssPropMarginRight, Margin, kRight)
RICH_SIDE_HANDLER(ApplyCssPropMarginTop, Margin, kTop)
RICH_SIDE_HANDLER(ApplyCssPropMarginBottom, Margin, kBottom)
RICH_SIDE_HANDLER(ApplyCssPropPaddingLeft, Padding, kLeft)
RICH_SIDE_HANDLER(ApplyCssPropPaddingRight, Padding, kRight)
RICH_SIDE_HANDLER(ApplyCssPropPaddingTop, Padding, kTop)
RICH_SIDE_HANDLER(ApplyCssPropPaddingBottom, Padding, kBottom)
RICH_SIDE_HANDLER(ApplyCssPropBorderLeftColor, BorderColor, kLeft)
RICH_SIDE_HANDLER(ApplyCssPropBorderRightColor, BorderColor, kRight)
RICH_SIDE_HANDLER(ApplyCssPropBorderTopColor, BorderColor, kTop)
RICH_SIDE_HANDLER(ApplyCssPropBorderBottomColor, BorderColor, kBottom)
RICH_SIDE_HANDLER(ApplyCssPropBorderLeftWidth, BorderWidth, kLeft)
RICH_SIDE_HANDLER(ApplyCssPropBorderRightWidth, BorderWidth, kRight)
RICH_SIDE_HANDLER(ApplyCssPropBorderTopWidth, BorderWidth, kTop)
RICH_SIDE_HANDLER(ApplyCssPropBorderBottomWidth, BorderWidth, kBottom)
RICH_SIDE_HANDLER(ApplyCssPropBorderLeftStyle, BorderStyle, kLeft)
RICH_SIDE_HANDLER(ApplyCssPropBorderRightStyle, BorderStyle, kRight)
RICH_SIDE_HANDLER(ApplyCssPropBorderTopStyle, BorderStyle, kTop)
RICH_SIDE_HANDLER(ApplyCssPropBorderBottomStyle, BorderStyle, kBottom)
#undef RICH_SIDE_HANDLER

// ---- border shorthands ----

void BorderShorthand(Item* item, Item* d, Rule& rule, const Parent& parent, const bool* f) {
    // The parts may come in any order, because each token is offered to the style parser, then to
    // the colour parser and finally to the width parser. The first one that accepts it ends the
    // search. Width comes last and its answer is not looked at, so a token nobody accepts is
    // passed over without affecting the others.
    for (const RichString& t : Tokens(d)) {
        if (t.empty()) continue;
        // This word fits all three parts, so it goes to each parser. In the normal chain below,
        // the first parser to accept it would keep it from the other two.
        if (t == u"inherit") {
            item->ParseBorderStyle(rule, t, f[0], f[1], f[2], f[3]);
            item->ParseBorderColor(rule, t, f[0], f[1], f[2], f[3]);
            item->ParseBorderWidth(rule, parent, t, f[0], f[1], f[2], f[3]);
            continue;
        }
        if (item->ParseBorderStyle(rule, t, f[0], f[1], f[2], f[3])) continue;
        if (item->ParseBorderColor(rule, t, f[0], f[1], f[2], f[3])) continue;
        item->ParseBorderWidth(rule, parent, t, f[0], f[1], f[2], f[3]);
    }
}

// The five border handlers differ only in the sides they pass on. Applied to the same rule, a
// later "border-left" changes the left side and keeps what "border" stored for the other three.
void ApplyCssPropBorder(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BorderShorthand(item, d, rule, parent, kAll);
}
void ApplyCssPropBorderLeft(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BorderShorthand(item, d, rule, parent, kLeft);
}
void ApplyCssPropBorderRight(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BorderShorthand(item, d, rule, parent, kRight);
}
void ApplyCssPropBorderTop(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BorderShorthand(item, d, rule, parent, kTop);
}
void ApplyCssPropBorderBottom(Item* item, Item* d, Rule& rule, const Parent& parent) {
    BorderShorthand(item, d, rule, parent, kBottom);
}

// ---- fonts ----

void ApplyCssPropFont(Item* item, Item* d, Rule& rule, const Parent& parent) {
    // The flags record which parts have been seen, because the meaning of a token depends on what
    // came before it. "any" is set together with each of the other flags and also by a leading
    // style word.
    bool size = false, family = false, weight = false, any = false;
    bool first = true;
    for (const Item* token : d->m_listAttributes) {
        // Double and single quotes are trimmed here along with blanks, so a quoted family name
        // reaches the family parser bare. Empty tokens and "inherit" are skipped before "first" is
        // cleared, so they do not use up the first position.
        const RichString t = rich::Lower(rich::Trim(token->m_strValue, u" \t\r\n'\""));
        if (t.empty() || t == u"inherit") continue;
        const bool isFirst = first;
        first = false;
        // A slash joins a size and a line height: "12px/14px" hands "12px" to the size parser and
        // "14px" to the line-height parser. The token is split only while neither a size nor a
        // family has been seen; after that, a slash is treated as part of an ordinary token.
        const std::size_t slash = t.find(u'/');
        if (slash != RichString::npos && !size && !family) {
            item->ParseFontSize(rule, parent, t.substr(0, slash));
            item->ParseLineHeight(rule, parent, t.substr(slash + 1));
            size = any = true;
            continue;
        }
        if (item->ParseFontStyle(rule, t) && isFirst && !any) {
            any = true;
            continue;
        }
        if (item->ParseFontWeight(rule, t) && !weight && !size && !family) {
            weight = any = true;
            continue;
        }
        if (item->ParseFontFamily(rule, t) && !family) family = any = true;
    }
}

// The tokens are a list of alternatives in order of preference. The first one the parser accepts
// wins, and the ones after it are not tried.
void ApplyCssPropFontFamily(Item* item, Item* d, Rule& rule, const Parent&) {
    for (const RichString& t : Tokens(d))
        if (!t.empty() && item->ParseFontFamily(rule, t)) return;
}
// The single-value font handlers from here on only check the token count. Understanding the token,
// and deciding what to do with an unknown one, is left to the item's parsers, which the "font"
// shorthand uses too.
void ApplyCssPropFontStyle(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) item->ParseFontStyle(rule, t);
}
void ApplyCssPropFontSize(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseFontSize(rule, parent, t);
}
void ApplyCssPropFontWeight(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) item->ParseFontWeight(rule, t);
}
void ApplyCssPropLineHeight(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseLineHeight(rule, parent, t);
}

// ---- outlines and list styles ----

// One to three tokens, each taken by the first of the three parsers that has not yet taken one
// and accepts it, so the parts may come in any order ("1px solid red", "red solid").
template <class P1, class P2, class P3>
void ThreePartShorthand(Item* d, P1 first, P2 second, P3 third) {
    // The parsers write into the rule themselves and their answer only says whether the token was
    // theirs. The taken flag is tested before the call, so a parser that has already accepted a
    // token is not called again and cannot overwrite its value. A token nobody takes is dropped,
    // and the parts already stored stay.
    const std::vector<RichString> tokens = Tokens(d);
    if (tokens.empty() || tokens.size() > 3) return;
    bool taken[3] = {};
    for (const RichString& t : tokens) {
        if (t.empty()) continue;
        if (!taken[0] && first(t)) taken[0] = true;
        else if (!taken[1] && second(t)) taken[1] = true;
        else if (!taken[2] && third(t)) taken[2] = true;
    }
}

// The order of the lambdas is the order of preference: colour, style, width. They capture by
// reference, which works because they are called before this handler returns.
void ApplyCssPropOutline(Item* item, Item* d, Rule& rule, const Parent& parent) {
    ThreePartShorthand(
        d, [&](const RichString& t) { return item->ParseOutlineColor(rule, parent, t); },
        [&](const RichString& t) { return item->ParseOutlineStyle(rule, parent, t); },
        [&](const RichString& t) { return item->ParseOutlineWidth(rule, parent, t); });
}
void ApplyCssPropOutlineColor(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseOutlineColor(rule, parent, t);
}
void ApplyCssPropOutlineStyle(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseOutlineStyle(rule, parent, t);
}
void ApplyCssPropOutlineWidth(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseOutlineWidth(rule, parent, t);
}

// Image, position and type are tried in that order, so a token that the image parser accepts never
// reaches the other two while the image is still open.
void ApplyCssPropListStyle(Item* item, Item* d, Rule& rule, const Parent& parent) {
    ThreePartShorthand(
        d, [&](const RichString& t) { return item->ParseListStyleImage(rule, parent, t); },
        [&](const RichString& t) { return item->ParseListStylePosition(rule, parent, t); },
        [&](const RichString& t) { return item->ParseListStyleType(rule, parent, t); });
}

// The single token with its case kept (an image name).
bool OneTokenAsWritten(const Item* d, RichString& token) {
    // Same rules as OneToken apart from the lower-casing, which could make an image name miss its
    // file or resource where case matters. The position and type handlers use it as well, so their
    // parsers receive the word in the case it was written in.
    if (d->m_listAttributes.GetCount() != 1) return false;
    token = rich::Trim(d->m_listAttributes.GetHead()->m_strValue);
    return !token.empty();
}

void ApplyCssPropListStyleImage(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneTokenAsWritten(d, t)) item->ParseListStyleImage(rule, parent, t);
}
void ApplyCssPropListStylePosition(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneTokenAsWritten(d, t)) item->ParseListStylePosition(rule, parent, t);
}
void ApplyCssPropListStyleType(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneTokenAsWritten(d, t)) item->ParseListStyleType(rule, parent, t);
}

// ---- position offsets ----

void ApplyCssPropLeft(Item* item, Item* d, Rule& rule, const Parent& parent) {
    // The last argument names the side as 0 left, 1 top, 2 right and 3 bottom. This numbering
    // differs both from the shorthand order and from the flag arrays above, so indexes cannot be
    // carried over from there.
    RichString t;
    if (OneToken(d, t)) item->ParsePositionOffset(rule, parent, t, 0);
}
void ApplyCssPropTop(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParsePositionOffset(rule, parent, t, 1);
}
void ApplyCssPropRight(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParsePositionOffset(rule, parent, t, 2);
}
void ApplyCssPropBottom(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParsePositionOffset(rule, parent, t, 3);
}

// ---- backgrounds ----

void ApplyCssPropBackground(Item* item, Item* d, Rule& rule, const Parent& parent) {
    // Six tokens are the most that can be used: one colour, one image, one repeat, one attachment
    // and two position values.
    const std::vector<RichString> tokens = Tokens(d);
    if (tokens.empty() || tokens.size() > 6) return;
    // The parsers write straight into the rule, and whether the declaration is valid is known only
    // at the end. The copy allows the background fields to be put back as a group, so a bad
    // position also takes back the colour or image accepted before it.
    const Rule saved = rule;
    auto restore = [&] {
        rule.m_clrBackground = saved.m_clrBackground;
        rule.m_strBackgroundImage = saved.m_strBackgroundImage;
        rule.m_nBackgroundRepeat = saved.m_nBackgroundRepeat;
        rule.m_nBackgroundAttachment = saved.m_nBackgroundAttachment;
        rule.m_nBackgroundPosKind = saved.m_nBackgroundPosKind;
        rule.m_nBackgroundPosKeywords = saved.m_nBackgroundPosKeywords;
        rule.m_ptBackgroundPos = saved.m_ptBackgroundPos;
        rule.m_nBackgroundColorMode = saved.m_nBackgroundColorMode;
    };
    // Searched for before any parsing: one "inherit" anywhere makes the handler take the parent's
    // background and ignore the other tokens, so nothing has to be undone.
    for (const RichString& t : tokens)
        if (t == u"inherit") {
            rule.m_clrBackground = parent.m_clrBackground;
            rule.m_strBackgroundImage = parent.m_strBackgroundImage;
            rule.m_nBackgroundRepeat = parent.m_nBackgroundRepeat;
            rule.m_nBackgroundAttachment = parent.m_nBackgroundAttachment;
            rule.m_nBackgroundPosKind = parent.m_nBackgroundPosKind;
            rule.m_nBackgroundPosKeywords = parent.m_nBackgroundPosKeywords;
            rule.m_ptBackgroundPos = parent.m_ptBackgroundPos;
            return;
        }
    // Colour, image, repeat and attachment in any order; what none of them takes is a position.
    bool taken[4] = {};
    // Positions are collected first and parsed after the loop, because the position parser needs
    // to know how many there are, and that is certain only once all tokens have been sorted.
    std::vector<RichString> positions;
    for (const RichString& t : tokens) {
        if (t.empty()) continue;
        // Any text is an image name to the image parser: here only what reads as one.
        const bool image = t.find(u"url(") != RichString::npos || t == u"none";
        // As in the other shorthands, the taken flag is tested before the parser is called. A
        // second colour is therefore not parsed as one; it moves down the chain and, if nobody
        // else takes it, counts as a position.
        if (!taken[0] && item->ParseBackgroundColor(rule, parent, t)) taken[0] = true;
        else if (!taken[1] && image && item->ParseBackgroundImage(rule, parent, t)) taken[1] = true;
        else if (!taken[2] && item->ParseBackgroundRepeat(rule, t)) taken[2] = true;
        else if (!taken[3] && item->ParseBackgroundAttachment(rule, t)) taken[3] = true;
        else positions.push_back(t);
    }
    // More than two leftovers cannot be a position, so at least one token was not understood and
    // the whole declaration is undone.
    if (positions.size() > 2) {
        restore();
        return;
    }
    const int count = static_cast<int>(positions.size());
    // The parser gets the total and a number that starts at 1. For "10px 20px" the calls carry 2
    // and 1, then 2 and 2; a lone value is 1 of 1.
    for (int i = 0; i < count; ++i)
        if (!item->ParseBackgroundPosition(rule, parent, positions[i], count, i + 1)) {
            restore();
            return;
        }
}

void ApplyCssPropBackgroundColor(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseBackgroundColor(rule, parent, t);
}
void ApplyCssPropBackgroundImage(Item* item, Item* d, Rule& rule, const Parent& parent) {
    RichString t;
    if (OneToken(d, t)) item->ParseBackgroundImage(rule, parent, t);
}
void ApplyCssPropBackgroundRepeat(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) item->ParseBackgroundRepeat(rule, t);
}
void ApplyCssPropBackgroundAttachment(Item* item, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) item->ParseBackgroundAttachment(rule, t);
}
// Uses the same numbering as the shorthand, with one or two tokens and the place counted from 1.
// The loop ends at the first empty or refused token.
void ApplyCssPropBackgroundPosition(Item* item, Item* d, Rule& rule, const Parent& parent) {
    const std::vector<RichString> tokens = Tokens(d);
    const int count = static_cast<int>(tokens.size());
    if (count < 1 || count > 2) return;
    for (int i = 0; i < count; ++i)
        if (tokens[i].empty() || !item->ParseBackgroundPosition(rule, parent, tokens[i], count, i + 1)) return;
}

// ---- generated content ----

void ApplyCssPropQuotes(Item*, Item* d, Rule& rule, const Parent&) {
    // Tokens are taken in pairs, an opening and a closing mark, so an odd number is refused before
    // anything is stored. Four tokens add two pairs. Pairs are appended to the rule's list and do
    // not replace those already there.
    const std::vector<RichString> t = Tokens(d);
    if (t.empty() || t.size() % 2 != 0) return;
    for (std::size_t i = 0; i < t.size(); i += 2) rule.m_quotes.push_back({t[i], t[i + 1]});
}

void ApplyCssPropCounterIncrement(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) rule.m_strCounter = t;
}

// Reads the token directly and not through OneToken, because generated text must keep its case and
// its outer spaces. An empty string is ignored. The item's own name, not the declaration, decides
// between the text before and the text after the element.
void ApplyCssPropContent(Item* item, Item* d, Rule& rule, const Parent&) {
    if (d->m_listAttributes.GetCount() != 1) return;
    const RichString& t = d->m_listAttributes.GetHead()->m_strValue;
    if (t.empty()) return;
    if (item->m_strName.find(u":before") != RichString::npos) {
        rule.m_strContentBefore = t;
        // Besides filling the rule, this switches on the matching state of the item itself, so the
        // effect of this handler reaches beyond the rule being collected.
        item->m_states[RichUiState::Before] = RichUiState::On;
    } else if (item->m_strName.find(u":after") != RichString::npos) {
        rule.m_strContentAfter = t;
        item->m_states[RichUiState::After] = RichUiState::On;
    } else {
        rule.m_strCounter = t;
    }
}

// ---- toolkit properties ----

void CanBe(Item* d, Rule& rule, int state) {
    // The state serves as an index into m_uiCaps, and each wrapper below passes a fixed one. A
    // valid token always writes: 2 for yes, 1 for no, and 0 for a word Switch does not know, which
    // clears an earlier setting.
    RichString t;
    if (OneToken(d, t)) rule.m_uiCaps[state] = Switch(t);
}
void ApplyCssPropUiCanBeDisable(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Disabled); }
void ApplyCssPropUiCanBeActive(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Active); }
void ApplyCssPropUiCanBeFocus(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Focus); }
void ApplyCssPropUiCanBeSelected(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Selected); }
void ApplyCssPropUiCanBeHover(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Hover); }
void ApplyCssPropUiCanBePress(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Pressed); }
void ApplyCssPropUiCanBeLink(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Link); }
void ApplyCssPropUiCanBeVisit(Item*, Item* d, Rule& rule, const Parent&) { CanBe(d, rule, RichUiState::Visited); }

// The counterpart of CanBe for switches kept in separate fields: what happens when focus arrives
// or leaves, for the element itself and for its siblings. The values are the same 2, 1 and 0.
void FocusSwitch(Item* d, int& field) {
    RichString t;
    if (OneToken(d, t)) field = Switch(t);
}
void ApplyCssPropUiFocusOnMakeSelected(Item*, Item* d, Rule& rule, const Parent&) {
    FocusSwitch(d, rule.m_nFocusOnMakeSelected);
}
void ApplyCssPropUiFocusOnMakeUnselectedSibling(Item*, Item* d, Rule& rule, const Parent&) {
    FocusSwitch(d, rule.m_nFocusOnMakeUnselectedSibling);
}
void ApplyCssPropUiFocusOffMakeUnselected(Item*, Item* d, Rule& rule, const Parent&) {
    FocusSwitch(d, rule.m_nFocusOffMakeUnselected);
}
void ApplyCssPropUiFocusOffMakeUnselectedSibling(Item*, Item* d, Rule& rule, const Parent&) {
    FocusSwitch(d, rule.m_nFocusOffMakeUnselectedSibling);
}

// The plain yes words mean the same as "list-y", code 3, so vertical movement is the default kind;
// "list-x" is 2 and "list-xy" is 4. An unknown word stores 0, which differs from the 1 of an
// explicit "no".
void ApplyCssPropUiListNavigation(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    rule.m_nListNavigation = Code(t,
                                  {{"yes", 3},
                                   {"true", 3},
                                   {"1", 3},
                                   {"list", 3},
                                   {"list-y", 3},
                                   {"list-x", 2},
                                   {"list-xy", 4},
                                   {"no", 1},
                                   {"not", 1},
                                   {"0", 1},
                                   {"none", 1}},
                                  0);
}

// Shared by the two draw-method properties, so both understand the same words. The array behind an
// initializer_list lives as long as the list object it initialises, which at namespace scope is
// the whole run of the program.
constexpr Codes kDrawMethods = {{"hollow", 0},          {"center", 1},          {"stretch", 2},
                                {"tile-horizontally", 3}, {"tile-vertically", 4}, {"tile", 5}};
// An unknown word is stored as -1 and replaces an earlier method. Zero could not serve for that,
// as it is the code of "hollow".
void ApplyCssPropUiDrawMethod(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) rule.m_nDrawMethod = Code(t, kDrawMethods, -1);
}
void ApplyCssPropUiBackgroundDrawMethod(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (OneToken(d, t)) rule.m_nBackgroundDrawMethod = Code(t, kDrawMethods, -1);
}

// Computes an alpha level from 0 to 255 for the element or for its background. A percentage is
// scaled to that range and any other value is used as the level itself, so "50%" and "50" give
// different results.
void Transparency(Item* item, Item* d, int& field, const Parent& parent) {
    RichString t;
    if (!OneToken(d, t) || !item->m_pLayout) return;
    // These three words leave the field as it was and do not reach the length parser.
    if (t == u"thin" || t == u"medium" || t == u"thick") return;
    // Looks for a unit anywhere in the token. A bare number gets "px" added, so "128" is parsed as
    // "128px" and goes through the parser as a pixel length.
    bool hasUnit = t.find(u'%') != RichString::npos;
    for (const char16_t* unit : {u"px", u"pt", u"cm", u"em", u"__qem", u"in", u"mm", u"ex", u"pc"})
        if (t.find(unit) != RichString::npos) hasUnit = true;
    if (!hasUnit) t += u"px";
    double fraction = 0;
    bool percent = false;
    const int v =
        item->m_pLayout->ParseLength(t, false, parent, kRichUnsetPixels, &fraction, &percent, nullptr, false);
    if (percent) {
        // NaN is turned into 0 first, since it would pass through the clamp and has no defined
        // conversion to int. A fraction of 0.5 gives 127.5, stored as 127.
        const double alpha = (fraction == fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
        field = static_cast<int>(alpha * 255.0);
    } else {
        // Results outside the range are moved to its ends, so 300 is stored as 255 and a negative
        // one as 0.
        field = std::clamp(v, 0, 255);
    }
}
void ApplyCssPropUiTransparency(Item* item, Item* d, Rule& rule, const Parent& parent) {
    Transparency(item, d, rule.m_nTransparency, parent);
}
void ApplyCssPropUiBackgroundTransparency(Item* item, Item* d, Rule& rule, const Parent& parent) {
    Transparency(item, d, rule.m_nBackgroundTransparency, parent);
}

// Accepts "ensure" and "none" beside the usual yes and no words, which is why it has a list of its
// own and does not use Switch. The codes have the same meaning: 2 on, 1 off, 0 for an unknown
// word.
void ApplyCssPropUiFocusEnsureVisibility(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    rule.m_nFocusEnsureVisibility =
        Code(t, {{"yes", 2}, {"true", 2}, {"1", 2}, {"ensure", 2}, {"no", 1}, {"not", 1}, {"0", 1}, {"none", 1}}, 0);
}

// Five drawing stages, each with several spellings. "inherit" is a stage code of its own, 1, and
// the parent's value is not read here.
void ApplyCssPropUiDelayedDraw(Item*, Item* d, Rule& rule, const Parent&) {
    RichString t;
    if (!OneToken(d, t)) return;
    const int code = Code(t, {{"0", 0},
                              {"default", 0},
                              {"bottom", 0},
                              {"bottommost", 0},
                              {"1", 1},
                              {"inherit", 1},
                              {"2", 2},
                              {"post-sibling", 2},
                              {"sibling", 2},
                              {"level", 2},
                              {"post-level", 2},
                              {"3", 3},
                              {"pre-fa", 3},
                              {"pre-fixed-absolute", 3},
                              {"non-top", 3},
                              {"non-topmost", 3},
                              {"4", 4},
                              {"post-fa", 4},
                              {"post-fixed-absolute", 4},
                              {"top", 4},
                              {"topmost", 4}});
    // An unknown word gives the default -1 and leaves the stage unchanged, unlike the switches
    // above, which store 0 in that case.
    if (code >= 0) rule.m_nDelayedDraw = code;
}

}  // namespace

// Connects each property name to its handler. The handlers sit in the unnamed namespace, so code
// elsewhere reaches them only through this table, and a new handler has no effect until it has a
// row here. Several names may share a handler: "ui-can-be-focus" and "ui-can-be-focused" are two
// spellings of one property. The names are in lower case.
const RichStyleHandlerEntry g_CssPropertyHandlers[] = {
    {u"visibility", ApplyCssPropVisibility},
    {u"display", ApplyCssPropDisplay},
    {u"ui-dock", ApplyCssPropUiDock},
    {u"table-layout", ApplyCssPropTableLayout},
    {u"empty-cells", ApplyCssPropEmptyCells},
    {u"caption-side", ApplyCssPropCaptionSide},
    {u"border-collapse", ApplyCssPropBorderCollapse},
    {u"float", ApplyCssPropFloat},
    {u"overflow", ApplyCssPropOverflow},
    {u"ui-sbh", ApplyCssPropUiSbh},
    {u"ui-sbv", ApplyCssPropUiSbv},
    {u"position", ApplyCssPropPosition},
    {u"white-space", ApplyCssPropWhiteSpace},
    {u"text-align", ApplyCssPropTextAlign},
    {u"direction", ApplyCssPropDirection},
    {u"vertical-align", ApplyCssPropVerticalAlign},
    {u"text-decoration", ApplyCssPropTextDecoration},
    {u"text-transform", ApplyCssPropTextTransform},
    {u"cursor", ApplyCssPropCursor},
    {u"z-index", ApplyCssPropZIndex},
    {u"clip", ApplyCssPropClip},
    {u"width", ApplyCssPropWidth},
    {u"height", ApplyCssPropHeight},
    {u"max-height", ApplyCssPropMaxHeight},
    {u"max-width", ApplyCssPropMaxWidth},
    {u"min-height", ApplyCssPropMinHeight},
    {u"min-width", ApplyCssPropMinWidth},
    {u"text-indent", ApplyCssPropTextIndent},
    {u"word-spacing", ApplyCssPropWordSpacing},
    {u"letter-spacing", ApplyCssPropLetterSpacing},
    {u"color", ApplyCssPropColor},
    {u"border-spacing", ApplyCssPropBorderSpacing},
    {u"padding", ApplyCssPropPadding},
    {u"margin", ApplyCssPropMargin},
    {u"ui-slice", ApplyCssPropUiSlice},
    {u"ui-background-slice", ApplyCssPropUiBackgroundSlice},
    {u"ui-background-extend", ApplyCssPropUiBackgroundExtend},
    {u"border-width", ApplyCssPropBorderWidth},
    {u"border-color", ApplyCssPropBorderColor},
    {u"border-style", ApplyCssPropBorderStyle},
    {u"margin-left", ApplyCssPropMarginLeft},
    {u"margin-right", ApplyCssPropMarginRight},
    {u"margin-top", ApplyCssPropMarginTop},
    {u"margin-bottom", ApplyCssPropMarginBottom},
    {u"padding-left", ApplyCssPropPaddingLeft},
    {u"padding-right", ApplyCssPropPaddingRight},
    {u"padding-top", ApplyCssPropPaddingTop},
    {u"padding-bottom", ApplyCssPropPaddingBottom},
    {u"border-left-color", ApplyCssPropBorderLeftColor},
    {u"border-right-color", ApplyCssPropBorderRightColor},
    {u"border-top-color", ApplyCssPropBorderTopColor},
    {u"border-bottom-color", ApplyCssPropBorderBottomColor},
    {u"border-left-width", ApplyCssPropBorderLeftWidth},
    {u"border-right-width", ApplyCssPropBorderRightWidth},
    {u"border-top-width", ApplyCssPropBorderTopWidth},
    {u"border-bottom-width", ApplyCssPropBorderBottomWidth},
    {u"border-left-style", ApplyCssPropBorderLeftStyle},
    {u"border-right-style", ApplyCssPropBorderRightStyle},
    {u"border-top-style", ApplyCssPropBorderTopStyle},
    {u"border-bottom-style", ApplyCssPropBorderBottomStyle},
    {u"border", ApplyCssPropBorder},
    {u"border-left", ApplyCssPropBorderLeft},
    {u"border-right", ApplyCssPropBorderRight},
    {u"border-top", ApplyCssPropBorderTop},
    {u"border-bottom", ApplyCssPropBorderBottom},
    {u"font", ApplyCssPropFont},
    {u"font-family", ApplyCssPropFontFamily},
    {u"font-style", ApplyCssPropFontStyle},
    {u"font-size", ApplyCssPropFontSize},
    {u"font-weight", ApplyCssPropFontWeight},
    {u"line-height", ApplyCssPropLineHeight},
    {u"outline", ApplyCssPropOutline},
    {u"outline-color", ApplyCssPropOutlineColor},
    {u"outline-style", ApplyCssPropOutlineStyle},
    {u"outline-width", ApplyCssPropOutlineWidth},
    {u"list-style", ApplyCssPropListStyle},
    {u"list-style-image", ApplyCssPropListStyleImage},
    {u"list-style-position", ApplyCssPropListStylePosition},
    {u"list-style-type", ApplyCssPropListStyleType},
    {u"left", ApplyCssPropLeft},
    {u"top", ApplyCssPropTop},
    {u"right", ApplyCssPropRight},
    {u"bottom", ApplyCssPropBottom},
    {u"background", ApplyCssPropBackground},
    {u"background-color", ApplyCssPropBackgroundColor},
    {u"background-image", ApplyCssPropBackgroundImage},
    {u"background-repeat", ApplyCssPropBackgroundRepeat},
    {u"background-attachment", ApplyCssPropBackgroundAttachment},
    {u"background-position", ApplyCssPropBackgroundPosition},
    {u"quotes", ApplyCssPropQuotes},
    {u"counter-increment", ApplyCssPropCounterIncrement},
    {u"counter-reset", ApplyCssPropCounterIncrement},
    {u"content", ApplyCssPropContent},
    {u"ui-can-be-disable", ApplyCssPropUiCanBeDisable},
    {u"ui-can-be-disabled", ApplyCssPropUiCanBeDisable},
    {u"ui-can-be-active", ApplyCssPropUiCanBeActive},
    {u"ui-can-be-focus", ApplyCssPropUiCanBeFocus},
    {u"ui-can-be-focused", ApplyCssPropUiCanBeFocus},
    {u"ui-can-be-selected", ApplyCssPropUiCanBeSelected},
    {u"ui-can-be-selection", ApplyCssPropUiCanBeSelected},
    {u"ui-can-be-hover", ApplyCssPropUiCanBeHover},
    {u"ui-can-be-hovered", ApplyCssPropUiCanBeHover},
    {u"ui-can-be-press", ApplyCssPropUiCanBePress},
    {u"ui-can-be-pressed", ApplyCssPropUiCanBePress},
    {u"ui-can-be-link", ApplyCssPropUiCanBeLink},
    {u"ui-can-be-visit", ApplyCssPropUiCanBeVisit},
    {u"ui-can-be-visited", ApplyCssPropUiCanBeVisit},
    {u"ui-focus-on-make-selected", ApplyCssPropUiFocusOnMakeSelected},
    {u"ui-focus-on-make-selection", ApplyCssPropUiFocusOnMakeSelected},
    {u"ui-focus-on-make-unselected-sibling", ApplyCssPropUiFocusOnMakeUnselectedSibling},
    {u"ui-focus-on-make-unselection-sibling", ApplyCssPropUiFocusOnMakeUnselectedSibling},
    {u"ui-focus-off-make-unselected", ApplyCssPropUiFocusOffMakeUnselected},
    {u"ui-focus-off-make-unselection", ApplyCssPropUiFocusOffMakeUnselected},
    {u"ui-focus-off-make-unselected-sibling", ApplyCssPropUiFocusOffMakeUnselectedSibling},
    {u"ui-focus-off-make-unselection-sibling", ApplyCssPropUiFocusOffMakeUnselectedSibling},
    {u"ui-list-navigation", ApplyCssPropUiListNavigation},
    {u"ui-draw-method", ApplyCssPropUiDrawMethod},
    {u"ui-background-draw-method", ApplyCssPropUiBackgroundDrawMethod},
    {u"ui-transparency", ApplyCssPropUiTransparency},
    {u"ui-background-transparency", ApplyCssPropUiBackgroundTransparency},
    {u"ui-focus-ensure-visibility", ApplyCssPropUiFocusEnsureVisibility},
    {u"ui-delayed-draw", ApplyCssPropUiDelayedDraw},
};
// Computed from the array itself, so adding or removing a row needs no second change. It has to
// stay in this file, where the array's full size is known.
const std::size_t g_CssPropertyHandlerCount = sizeof g_CssPropertyHandlers / sizeof g_CssPropertyHandlers[0];
