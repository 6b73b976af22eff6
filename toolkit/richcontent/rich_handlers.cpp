// The HTML attribute handlers and the lookup of both handler tables.
#include "toolkit/richcontent/rich_handlers.h"

#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_text.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

using HandlerMap = std::unordered_map<RichString, RichStyleHandler>;

// Class names, ids and the like are read through this function, so they keep their case; only
// blanks around them go.
RichString AttributeValue(const CExtRichContentItem* attribute) { return rich::Trim(attribute->m_strValue); }
// Keyword and number attributes compare in lower case.
RichString Keyword(const CExtRichContentItem* attribute) { return rich::Lower(AttributeValue(attribute)); }

// MulDiv: the product over the divisor rounded half away from zero.
int MulDivRound(long long a, long long b, long long c) {
    // The Windows MulDiv also answers -1 for a zero divisor.
    if (c == 0) return -1;
    const long long p = a * b;
    // Half the divisor is added to absolute values and the sign is put back afterwards, so 5 * 1 /
    // 2 gives 3 and -5 * 1 / 2 gives -3.
    const long long q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    const long long r = (p < 0) != (c < 0) ? -q : q;
    return static_cast<int>(std::clamp<long long>(r, -2147483647LL, 2147483647LL));
}

int ClampedPercent(double fraction) {
    const double v = fraction * 100.0;
    // Only a NaN differs from itself. It would pass through the clamp, and converting it to int is
    // undefined.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, 100.0));
}

// "class": the item's class names and tag-qualified class names, each applied from every style
// sheet in order (a class selector ".c" is kept under the key c).
void ApplyHtmlAttrClass(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                        const CExtRichStyleDescription& parentStyle) {
    if (item->m_nKind == kRichItemStateHolder || attribute->m_strValue.empty()) return;
    const RichString value = AttributeValue(attribute);
    const RichString tag = item->GetTagName();
    std::vector<RichString> keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = value.find(u' ', start);
        const RichString name = value.substr(start, space == RichString::npos ? RichString::npos : space - start);
        // Each name gives two keys: on a p element, "a b" becomes a, p.a, b and p.b.
        keys.push_back(name);
        keys.push_back(tag + u"." + name);
        if (space == RichString::npos) break;
        start = space + 1;
    }
    // The name is a reference to the pointer in the item's extras, so the new vector is stored
    // there. Further calls append to it.
    std::vector<RichString>*& names = item->Extras().m_pClassNames;
    if (!names) names = new std::vector<RichString>;
    names->insert(names->end(), keys.begin(), keys.end());
    CExtRichContentLayout* layout = item->m_pLayout;
    // The names are recorded even without a layout; only the rules need its style sheets.
    if (!layout) return;
    // All keys of one sheet come before the next sheet, and within a sheet the plain name comes
    // before the tag-qualified one. Swapping the loops would change which rule is applied last.
    for (CExtRichContentLayout* sheet : layout->m_listStyleSheets)
        for (const RichString& key : keys) sheet->ApplyRuleHolder(item, &key, rule, parentStyle);
}

void ApplyHtmlAttrId(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule&,
                     const CExtRichStyleDescription&) {
    if (!attribute->m_strValue.empty()) item->SetId(AttributeValue(attribute));
}
void ApplyHtmlAttrUiidsrc(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule&,
                          const CExtRichStyleDescription&) {
    if (!attribute->m_strValue.empty()) item->SetUiIdSrc(AttributeValue(attribute));
}
void ApplyHtmlAttrUiiddst(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule&,
                          const CExtRichStyleDescription&) {
    if (!attribute->m_strValue.empty()) item->SetUiIdDst(AttributeValue(attribute));
}
void ApplyHtmlAttrName(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule&,
                       const CExtRichStyleDescription&) {
    if (!attribute->m_strValue.empty()) item->SetNameAttr(AttributeValue(attribute));
}

// "size": a signed step multiplies the inherited height; a plain number is a font size of the
// classic seven-step scale.
// In a browser's page the seven steps are those of browsers (3 the normal size, a signed
// value a step away from it).
void ApplyHtmlAttrSize(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                       const CExtRichStyleDescription&) {
    const RichString v = Keyword(attribute);
    if (v.empty()) return;
    const int n = rich::LeadingInt(v);
    if (item && item->m_pLayout && item->m_pLayout->m_bPageDocument) {
        static const int kPixels[7] = {10, 13, 16, 18, 24, 32, 48};
        // A signed value counts from step 3 and a plain one is the step itself, both held within 1
        // to 7. "+1" gives step 4, which is 18 pixels at 96 dpi and 27 at 144; "9" gives step 7,
        // which is 48 pixels at 96 dpi.
        const int step = std::clamp(v[0] == u'+' || v[0] == u'-' ? 3 + n : n, 1, 7);
        rule.m_nFontSize = MulDivRound(kPixels[step - 1], std::abs(RichPlatform().DpiY()), 96);
        return;
    }
    if (v[0] == u'+' || v[0] == u'-') {
        // The step is added to the factor already in the rule, so "+1" raises a factor of 1.0 to
        // 2.0. The pixel size is not touched.
        rule.m_dFontSizeFactor += n;
        return;
    }
    // Points of the screen itself, whatever resolution the toolkit's holder was given.
    const int dpi = std::abs(RichPlatform().ScreenDpiY());
    // The number is turned into pixels as points and then scaled by 7/3, with a rounding after
    // each step. At 96 dpi, 3 becomes 4 and then 28 / 3, which rounds to 9.
    rule.m_nFontSize = MulDivRound(MulDivRound(std::abs(static_cast<long long>(n)), dpi, 72), 7, 3);
}

void ApplyHtmlAttrNoshade(CExtRichContentItem*, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                          const CExtRichStyleDescription&) {
    // The value itself is not read: whatever is left after trimming turns the flag on, even
    // "false".
    if (!AttributeValue(attribute).empty()) rule.m_bNoShade = 1;
}

void ApplyHtmlAttrFace(CExtRichContentItem*, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                       const CExtRichStyleDescription&) {
    const RichString v = Keyword(attribute);
    // The face is stored in lower case. A blank value leaves the family already in the rule.
    if (!v.empty()) rule.m_strFontFamily = v;
}

void ApplyHtmlAttrColor(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                        const CExtRichStyleDescription&) {
    const RichString v = Keyword(attribute);
    if (v.empty() || !item->m_pLayout) return;
    // kRichColorNone is handed in as the fallback, so getting it back means there is no colour to
    // apply and the rule keeps its own.
    const RichColor c = item->m_pLayout->ParseColor(v, kRichColorNone);
    if (c != kRichColorNone) rule.m_clrText = c;
}

void ApplyHtmlAttrBgcolor(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                          const CExtRichStyleDescription&) {
    const RichString v = Keyword(attribute);
    if (v.empty() || !item->m_pLayout) return;
    const RichColor c = item->m_pLayout->ParseColor(v, kRichColorNone);
    // Colour and mode are always set together, because a background is described by both: a
    // transparent one has to switch the mode off, or a mode set earlier in the rule would remain.
    if (c == kRichColorTransparent) {
        rule.m_clrBackground = kRichColorTransparent;
        rule.m_nBackgroundColorMode = RichCode::BackgroundColorNone;
    } else if (c != kRichColorNone) {
        rule.m_clrBackground = c;
        rule.m_nBackgroundColorMode = RichCode::BackgroundColorGiven;
    }
}

// "align": images float, everything else aligns its text.
void ApplyHtmlAttrAlign(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                        const CExtRichStyleDescription&) {
    const RichString v = Keyword(attribute);
    // The tag is compared as stored, in lower case. Only left, char and right make an image float;
    // center and the two justify values set the text alignment for images as well.
    const bool image = item->m_strName == u"img";
    if (v == u"left" || v == u"char") {
        if (image)
            rule.m_nFloat = RichCode::FloatLeft;
        else
            rule.m_nTextAlign = RichCode::AlignLeft;
    } else if (v == u"center") {
        rule.m_nTextAlign = RichCode::AlignCenter;
    } else if (v == u"right") {
        if (image)
            rule.m_nFloat = RichCode::FloatRight;
        else
            rule.m_nTextAlign = RichCode::AlignRight;
    } else if (v == u"justify") {
        rule.m_nTextAlign = RichCode::AlignJustify;
    } else if (v == u"justifywithlastline") {
        rule.m_nTextAlign = RichCode::AlignJustifyWithLastLine;
    }
}

void ApplyHtmlAttrValign(CExtRichContentItem*, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                         const CExtRichStyleDescription&) {
    // An unknown keyword matches no branch and leaves the rule's alignment as it was.
    const RichString v = Keyword(attribute);
    if (v == u"top") rule.m_nVerticalAlign = RichCode::VAlignTop;
    else if (v == u"middle" || v == u"center") rule.m_nVerticalAlign = RichCode::VAlignMiddle;
    else if (v == u"bottom") rule.m_nVerticalAlign = RichCode::VAlignBottom;
    else if (v == u"baseline") rule.m_nVerticalAlign = RichCode::VAlignBaseline;
}

// A length attribute applied to the four sides of a box: horizontal on left and right.
void BoxAttribute(CExtRichContentItem* item, CExtRichContentItem* attribute, RichRect& box,
                  const CExtRichStyleDescription& parent) {
    // Without a layout there is no length parser, so the box stays unchanged.
    if (attribute->m_strValue.empty() || !item->m_pLayout) return;
    const RichString v = Keyword(attribute);
    // The same text is parsed once for each direction, because a length may give different pixel
    // counts horizontally and vertically. The item's own style is not consulted; lengths are
    // resolved against the parent's.
    const int horizontal = item->m_pLayout->ParseLength(v, true, parent, 0, nullptr, nullptr, nullptr, false);
    const int vertical = item->m_pLayout->ParseLength(v, false, parent, 0, nullptr, nullptr, nullptr, false);
    box.left = box.right = horizontal;
    box.top = box.bottom = vertical;
}

void ApplyHtmlAttrBorder(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                         const CExtRichStyleDescription& parent) {
    BoxAttribute(item, attribute, rule.m_rcBorderWidth, parent);
}
void ApplyHtmlAttrCellpadding(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                              const CExtRichStyleDescription& parent) {
    BoxAttribute(item, attribute, rule.m_rcCellPadding, parent);
}
void ApplyHtmlAttrCellspacing(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                              const CExtRichStyleDescription& parent) {
    if (attribute->m_strValue.empty() || !item->m_pLayout) return;
    const RichString v = Keyword(attribute);
    // Spacing is kept as two numbers and not as a box, but it is parsed once per direction just
    // like the border and the padding.
    rule.m_nCellSpacingX = item->m_pLayout->ParseLength(v, true, parent, 0, nullptr, nullptr, nullptr, false);
    rule.m_nCellSpacingY = item->m_pLayout->ParseLength(v, false, parent, 0, nullptr, nullptr, nullptr, false);
}

// "width" and "height": pixels, or a percentage of the container.
void SizeAttribute(CExtRichContentItem* item, CExtRichContentItem* attribute, bool horizontal, int& pixels,
                   int& percent, const CExtRichStyleDescription& parent) {
    // Reads one length and writes either `pixels` or `percent`, never both; the one not written
    // keeps the value it had in the rule.
    if (attribute->m_strValue.empty() || !item->m_pLayout) return;
    const RichString v = Keyword(attribute);
    double fraction = 0;
    bool isPercent = false;
    const int result = item->m_pLayout->ParseLength(v, horizontal, parent, -1, &fraction, &isPercent, nullptr, false);
    if (isPercent)
        percent = ClampedPercent(fraction);
    else
        pixels = result;
}

void ApplyHtmlAttrWidth(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                        const CExtRichStyleDescription& parent) {
    SizeAttribute(item, attribute, true, rule.m_nWidth, rule.m_nWidthPercent, parent);
}
void ApplyHtmlAttrHeight(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                         const CExtRichStyleDescription& parent) {
    SizeAttribute(item, attribute, false, rule.m_nHeight, rule.m_nHeightPercent, parent);
}

void ApplyHtmlAttrColspan(CExtRichContentItem*, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                          const CExtRichStyleDescription&) {
    // A span covers at least one column, so "0" and "-2" both give 1.
    if (!attribute->m_strValue.empty()) rule.m_nColSpan = std::max(1, rich::LeadingInt(Keyword(attribute)));
}
void ApplyHtmlAttrRowspan(CExtRichContentItem*, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                          const CExtRichStyleDescription&) {
    // Rows follow the same rule as columns, with 1 as the smallest span.
    if (!attribute->m_strValue.empty()) rule.m_nRowSpan = std::max(1, rich::LeadingInt(Keyword(attribute)));
}

// The minimum and maximum sizes (all measured with the vertical resolution).
void LimitAttribute(CExtRichContentItem* item, CExtRichContentItem* attribute, int& pixels, double& percent,
                    int parentPixels, const CExtRichStyleDescription& parent) {
    // Shared by the four minimum and maximum attributes. The keywords are handled before the
    // length parser sees the text, and each path writes just one of the two results.
    if (attribute->m_strValue.empty() || !item->m_pLayout) return;
    const RichString v = Keyword(attribute);
    // Only the pixel limit is taken from the parent; the percentage in the rule is left as it is.
    if (v == u"inherit") {
        pixels = parentPixels;
        return;
    }
    if (v == u"auto") {
        // -1 stands for "no limit given in pixels", which is why the length branch below never
        // stores a negative number.
        pixels = -1;
        return;
    }
    double fraction = 0;
    bool isPercent = false, noUnit = false;
    const int result = item->m_pLayout->ParseLength(v, false, parent, -1, &fraction, &isPercent, &noUnit, false);
    // Tested first: a number without a unit is taken directly as pixels and without its sign, so
    // "120" and "-120" both give 120.
    if (noUnit)
        pixels = rich::AbsLeadingInt(v);
    else if (isPercent)
        percent = ClampedPercent(fraction);
    else
        pixels = std::max(result, 0);
}

void ApplyHtmlAttrMinHeight(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                            const CExtRichStyleDescription& parent) {
    // The parent's own minimum height is what "inherit" copies; the three handlers below pass
    // their matching parent value in the same way.
    LimitAttribute(item, attribute, rule.m_nMinHeight, rule.m_dMinHeightPercent, parent.m_nMinHeight, parent);
}
void ApplyHtmlAttrMaxHeight(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                            const CExtRichStyleDescription& parent) {
    LimitAttribute(item, attribute, rule.m_nMaxHeight, rule.m_dMaxHeightPercent, parent.m_nMaxHeight, parent);
}
void ApplyHtmlAttrMinWidth(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                           const CExtRichStyleDescription& parent) {
    LimitAttribute(item, attribute, rule.m_nMinWidth, rule.m_dMinWidthPercent, parent.m_nMinWidth, parent);
}
void ApplyHtmlAttrMaxWidth(CExtRichContentItem* item, CExtRichContentItem* attribute, CExtRichStyleRule& rule,
                           const CExtRichStyleDescription& parent) {
    LimitAttribute(item, attribute, rule.m_nMaxWidth, rule.m_dMaxWidthPercent, parent.m_nMaxWidth, parent);
}

// Copies a handler table into a hash map. emplace does not replace an existing key, so if a name
// stood in the table twice, its first row would win.
HandlerMap LoadMap(const RichStyleHandlerEntry* table, std::size_t count) {
    HandlerMap map;
    for (std::size_t i = 0; i < count; ++i) map.emplace(table[i].name, table[i].handler);
    return map;
}

const HandlerMap& AttributeMap() {
    // Built on the first lookup and kept until the program ends. Initialisation of a local static
    // is thread-safe, and the finished map is only read.
    static const HandlerMap map = LoadMap(g_HtmlAttributeHandlers, g_HtmlAttributeHandlerCount);
    return map;
}

const HandlerMap& PropertyMap() {
    // Filling the map at the first lookup, and not at start-up, keeps it independent of the order
    // in which static objects of different units are initialised.
    static const HandlerMap map = LoadMap(g_CssPropertyHandlers, g_CssPropertyHandlerCount);
    return map;
}

RichStyleHandler Find(const HandlerMap& map, const RichString& name) {
    // The match is exact and case-sensitive, so callers have to pass names in the spelling of the
    // table, which for the HTML attributes is lower case.
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Binds each attribute name to its handler. A new attribute needs only a row here, with a
// lower-case name not used by another row; the count and the map follow from the table. Row order
// has no effect on lookups.
const RichStyleHandlerEntry g_HtmlAttributeHandlers[] = {
    {u"class", ApplyHtmlAttrClass},
    {u"id", ApplyHtmlAttrId},
    {u"uiidsrc", ApplyHtmlAttrUiidsrc},
    {u"uiiddst", ApplyHtmlAttrUiiddst},
    {u"name", ApplyHtmlAttrName},
    {u"size", ApplyHtmlAttrSize},
    {u"noshade", ApplyHtmlAttrNoshade},
    {u"face", ApplyHtmlAttrFace},
    {u"color", ApplyHtmlAttrColor},
    {u"bgcolor", ApplyHtmlAttrBgcolor},
    {u"align", ApplyHtmlAttrAlign},
    {u"valign", ApplyHtmlAttrValign},
    {u"border", ApplyHtmlAttrBorder},
    {u"cellpadding", ApplyHtmlAttrCellpadding},
    {u"cellspacing", ApplyHtmlAttrCellspacing},
    {u"width", ApplyHtmlAttrWidth},
    {u"height", ApplyHtmlAttrHeight},
    {u"colspan", ApplyHtmlAttrColspan},
    {u"rowspan", ApplyHtmlAttrRowspan},
    {u"min-height", ApplyHtmlAttrMinHeight},
    {u"max-height", ApplyHtmlAttrMaxHeight},
    {u"min-width", ApplyHtmlAttrMinWidth},
    {u"max-width", ApplyHtmlAttrMaxWidth},
};
// Worked out from the array itself, so it stays right when rows are added or removed.
const std::size_t g_HtmlAttributeHandlerCount = sizeof g_HtmlAttributeHandlers / sizeof g_HtmlAttributeHandlers[0];

// Gives null for an unknown attribute, so the result has to be tested before it is called.
RichStyleHandler RichFindHtmlAttributeHandler(const RichString& name) { return Find(AttributeMap(), name); }
// The CSS counterpart searches its own map, so a name such as "width" can have different handlers
// as an attribute and as a property. An unknown property gives null here too.
RichStyleHandler RichFindCssPropertyHandler(const RichString& name) { return Find(PropertyMap(), name); }
