// The property-group value parsers the property handlers call, the two value splitters and the
// resolver of "content" texts.
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Trimmed and lower-cased keyword text.
RichString Keyword(const RichString& text) { return rich::Lower(rich::Trim(text)); }

// Index of `text` in a keyword list, -1 when absent.
int Lookup(const RichString& text, std::initializer_list<const char*> names) {
    // The callers store this index as the code of the keyword, so the order of a list is part of
    // its meaning: a name put in the middle shifts the codes of those after it.
    int i = 0;
    for (const char* n : names) {
        if (rich::EqualsAscii(text, n)) return i;
        ++i;
    }
    return -1;
}

// "url(name)" and the like: a leading prefix, every trailing ")", single quotes at both ends.
RichString ImageName(RichString text, bool url) {
    if (url) {
        // Taken off only at the very start. "url('a.png')" becomes "'a.png')", then loses the
        // parenthesis and last the quotes, which stand at the end only once the parenthesis is
        // gone.
        const std::size_t at = text.find(u"url(");
        if (at == 0) text.erase(0, 4);
    } else {
        while (!text.empty() && text[0] == u'(') text.erase(0, 1);
    }
    while (!text.empty() && text.back() == u')') text.pop_back();
    return rich::Trim(text, u"'");
}

// The fraction 0.25 gives 25 and 0.505 gives 50. NaN has to be caught first, since the clamp would
// let it through, and the clamp keeps the conversion to int within its defined range.
int TruncatedPercent(double fraction) {
    const double v = fraction * 100.0;
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
}

}  // namespace

// ---- box edges ----

bool CExtRichContentItem::ParseBorderStyle(CExtRichStyleRule& rule, const RichString& text, bool left, bool right,
                                           bool top, bool bottom) {
    if (!left && !right && !top && !bottom) return false;
    // Codes stand beside their names here, so the order of the rows does not matter, unlike in the
    // lists given to Lookup. "inherit" is stored as a code like the others.
    static const std::pair<const char*, int> kCodes[] = {
        {"inherit", 2}, {"none", 1},   {"hidden", 0}, {"dotted", 3}, {"dashed", 4}, {"solid", 5},
        {"double", 6},  {"groove", 7}, {"ridge", 8},  {"inset", 9},  {"outset", 10}};
    const RichString k = Keyword(text);
    for (const auto& [name, code] : kCodes)
        if (rich::EqualsAscii(k, name)) {
            // m_nBorderStyle runs left, right, top, bottom; this is not the left, top, right,
            // bottom of a RichRect.
            const bool sides[4] = {left, right, top, bottom};
            for (int i = 0; i < 4; ++i)
                if (sides[i]) rule.m_nBorderStyle[i] = code;
            return true;
        }
    return false;
}

bool CExtRichContentItem::ParseBorderColor(CExtRichStyleRule& rule, const RichString& text, bool left, bool right,
                                           bool top, bool bottom) {
    if (!left && !right && !top && !bottom) return false;
    const RichString k = Keyword(text);
    if (k.empty()) return false;
    const bool sides[4] = {left, right, top, bottom};
    // Writes the sides asked for, in the same left, right, top, bottom order as the border styles,
    // and leaves the others as they were.
    auto store = [&](RichColor c) {
        for (int i = 0; i < 4; ++i)
            if (sides[i]) rule.m_clrBorder[i] = c;
    };
    if (k == u"inherit") {
        // The rule is changed although the result is false: a colour set earlier on these sides is
        // wiped.
        store(kRichColorNone);  // not declared: the parent's colour stays through the transfer
        return false;
    }
    if (k == u"transparent") {
        // Declared as no colour: an undeclared (-1) side would take the parent's colour and be
        // drawn, where a transparent border keeps its room and shows nothing.
        store(kRichColorTransparent);
        return true;
    }
    // kRichColorNone serves as the fallback, so getting it back means the text was no colour; the
    // sides then keep what they had.
    const RichColor c = m_pLayout ? m_pLayout->ParseColor(k, kRichColorNone) : kRichColorNone;
    if (c == kRichColorNone) return false;
    store(c);
    return true;
}

namespace {

// The common part of border widths, margins and paddings. Both axes are read before a side is
// written, so a refused value leaves the target whole.
bool ParseBoxLengths(CExtRichContentLayout* layout, RichRect& target, const CExtRichStyleDescription& parent,
                     const RichString& text, bool left, bool right, bool top, bool bottom) {
    if (!layout || (!left && !right && !top && !bottom)) return false;
    const RichString k = Keyword(text);
    // The width keywords are refused along with "inherit", so the sides keep their value and the
    // caller gets false.
    if (k.empty() || k == u"inherit" || k == u"thin" || k == u"medium" || k == u"thick") return false;
    int horizontal = 0, vertical = 0;
    if (left || right) {
        // The second argument tells ParseLength which axis it reads for, so one text is read once
        // per axis. The fallback is -1, and a result below zero is refused.
        horizontal = layout->ParseLength(k, true, parent, -1, nullptr, nullptr, nullptr, false);
        if (horizontal < 0) return false;
    }
    if (top || bottom) {
        vertical = layout->ParseLength(k, false, parent, -1, nullptr, nullptr, nullptr, false);
        if (vertical < 0) return false;
    }
    if (left) target.left = horizontal;
    if (right) target.right = horizontal;
    if (top) target.top = vertical;
    if (bottom) target.bottom = vertical;
    return true;
}

}  // namespace

bool CExtRichContentItem::ParseBorderWidth(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                           const RichString& text, bool left, bool right, bool top, bool bottom) {
    return ParseBoxLengths(m_pLayout, rule.m_rcBorderWidth, parent, text, left, right, top, bottom);
}
bool CExtRichContentItem::ParseMargin(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                      const RichString& text, bool left, bool right, bool top, bool bottom) {
    return ParseBoxLengths(m_pLayout, rule.m_rcMargin, parent, text, left, right, top, bottom);
}
bool CExtRichContentItem::ParsePadding(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                       const RichString& text, bool left, bool right, bool top, bool bottom) {
    return ParseBoxLengths(m_pLayout, rule.m_rcPadding, parent, text, left, right, top, bottom);
}

// ---- fonts ----

bool CExtRichContentItem::ParseFontFamily(CExtRichStyleRule& rule, const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty() || k == u"inherit") return false;
    // The names of system fonts stand for the platform's normal face; another text is stored as a
    // family name, trimmed and in lower case.
    if (Lookup(k, {"caption", "icon", "menu", "message-box", "small-caption", "status-bar"}) >= 0) {
        rule.m_strFontFamily = RichPlatform().NormalFontFace();
        return true;
    }
    rule.m_strFontFamily = k;
    return true;
}

bool CExtRichContentItem::ParseFontStyle(CExtRichStyleRule& rule, const RichString& text) {
    const RichString k = Keyword(text);
    if (k == u"italic" || k == u"oblique") {
        rule.m_nItalic = 1;
        return true;
    }
    if (k == u"normal") {
        rule.m_nItalic = 0;
        return true;
    }
    // "inherit" is accepted without a change to the rule; an unknown word is refused.
    return k == u"inherit";
}

bool CExtRichContentItem::ParseFontWeight(CExtRichStyleRule& rule, const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty()) return false;
    // The relative words have no parent weight to work from here, so they go into m_nWeightDelta
    // as a step of 300 and leave m_nWeight alone.
    if (k == u"normal") rule.m_nWeight = 400;
    else if (k == u"bold") rule.m_nWeight = 700;
    else if (k == u"lighter") rule.m_nWeightDelta = -300;
    else if (k == u"bolder") rule.m_nWeightDelta = 300;
    else {
        // "600" gives 600. LeadingInt answers 0 when there is no number, so 0 marks an unknown
        // word, and "inherit" ends here too.
        const int weight = rich::LeadingInt(k);
        if (weight == 0) return false;
        rule.m_nWeight = weight;
    }
    return true;
}

bool CExtRichContentItem::ParseFontSize(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                        const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty() || !m_pLayout) return false;
    static const std::pair<const char*, int> kSizes[] = {{"xx-small", 9}, {"x-small", 10}, {"small", 13},
                                                         {"medium", 16},  {"large", 18},   {"x-large", 24},
                                                         {"xx-large", 32}};
    for (const auto& [name, px] : kSizes)
        if (rich::EqualsAscii(k, name)) {
            rule.m_nFontSize = px;
            return true;
        }
    // Relative sizes are stored as factors and not worked out in pixels. "inherit" is accepted and
    // writes nothing.
    if (k == u"smaller") rule.m_dFontSizeFactor = 0.75;
    else if (k == u"larger") rule.m_dFontSizeFactor = 1.25;
    else if (k == u"inherit") {
    } else {
        double factor = 1.0;
        bool percent = false, noUnit = false;
        const int size = std::max(0, m_pLayout->ParseLength(k, false, parent, 1, &factor, &percent, &noUnit, false));
        // Text without a unit is taken when it opens with a number other than 0; this keeps an
        // unknown word from passing as a size.
        if (noUnit) {
            if (rich::LeadingInt(k) == 0) return false;
            rule.m_nFontSize = size;
        } else if (percent) {
            // A percentage stays a factor and leaves m_nFontSize untouched, as "smaller" and
            // "larger" do.
            rule.m_dFontSizeFactor = factor;
        } else {
            rule.m_nFontSize = size;
        }
    }
    return true;
}

bool CExtRichContentItem::ParseLineHeight(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                          const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty() || !m_pLayout) return false;
    if (k == u"inherit") return true;
    if (k == u"normal") {
        // Both fields are set, so that a height given earlier in the rule does not outlive
        // "normal"; -1 is the mark for no height.
        rule.m_dLineHeightFactor = 1.0;
        rule.m_nLineHeight = -1;
        return true;
    }
    double factor = 1.0;
    bool percent = false, noUnit = false;
    const int result = m_pLayout->ParseLength(k, false, parent, -1, &factor, &percent, &noUnit, false);
    if (noUnit) {
        // A number without a unit counts in font heights, and 0 stands for no number, which is
        // refused.
        const long long n = rich::LeadingInt(k);
        if (n == 0) return false;
        // "2" with a parent lfHeight of -16 gives 32: a negative font height is an ordinary
        // LOGFONT value, so the sign is dropped. The product is formed in long long and capped at
        // the largest int, as it can pass the int range.
        const long long h = std::llabs(n * static_cast<long long>(parent.m_font.m_lf.lfHeight));
        rule.m_nLineHeight = static_cast<int>(std::min<long long>(h, 0x7FFFFFFF));
    } else if (percent) {
        rule.m_dLineHeightFactor = factor;
    } else {
        // Results below zero become 0, so that they are not taken for the -1 that "normal" stores.
        rule.m_nLineHeight = std::max(result, 0);
    }
    return true;
}

// ---- outlines ----

bool CExtRichContentItem::ParseOutlineColor(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                            const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty() || !m_pLayout) return false;
    // "invert" is stored as 0, which is black. "inherit" copies the parent's colour at once, where
    // a border colour leaves that to a later step.
    if (k == u"invert") rule.m_clrOutline = 0;
    else if (k == u"inherit") rule.m_clrOutline = parent.m_clrOutline;
    else {
        const RichColor c = m_pLayout->ParseColor(k, kRichColorNone);
        if (c == kRichColorNone) return false;
        rule.m_clrOutline = c;
    }
    return true;
}

bool CExtRichContentItem::ParseOutlineStyle(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                            const RichString& text) {
    const RichString k = Keyword(text);
    if (k == u"inherit") {
        rule.m_nOutlineStyle = parent.m_nOutlineStyle;
        return true;
    }
    // These codes are the positions in the list, "none" 0 to "outset" 8, and differ from the
    // border codes: "dotted" is 1 here and 3 there.
    const int code = Lookup(k, {"none", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"});
    if (code < 0) return false;
    rule.m_nOutlineStyle = code;
    return true;
}

bool CExtRichContentItem::ParseOutlineWidth(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                            const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty() || !m_pLayout) return false;
    // The keywords become 3, 5 and 7.
    if (k == u"inherit") rule.m_nOutlineWidth = parent.m_nOutlineWidth;
    else if (k == u"thin") rule.m_nOutlineWidth = 3;
    else if (k == u"medium") rule.m_nOutlineWidth = 5;
    else if (k == u"thick") rule.m_nOutlineWidth = 7;
    else {
        double factor = 0;
        bool percent = false, noUnit = false;
        const int result = m_pLayout->ParseLength(k, true, parent, -1, &factor, &percent, &noUnit, false);
        // A percentage or a number without a unit is refused before the rule is touched; other
        // results below zero become a width of 0.
        if (percent || noUnit) return false;
        rule.m_nOutlineWidth = std::max(result, 0);
    }
    return true;
}

// ---- list styles ----

bool CExtRichContentItem::ParseListStyleImage(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                              const RichString& text) {
    const RichString trimmed = rich::Trim(text);
    // The image name is cut out of this lower-cased text, so the name stored is in lower case too,
    // whatever the page wrote.
    const RichString k = rich::Lower(trimmed);
    if (k == u"inherit") rule.m_strListStyleImage = parent.m_strListStyleImage;
    else if (k == u"none") rule.m_strListStyleImage.clear();
    else if (k.find(u"url(") != RichString::npos) rule.m_strListStyleImage = ImageName(k, true);
    else return false;
    return true;
}

bool CExtRichContentItem::ParseListStylePosition(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                                 const RichString& text) {
    const RichString k = Keyword(text);
    // The parent's value is copied here, so a later change to the parent does not reach this rule.
    if (k == u"inherit") rule.m_nListStylePosition = parent.m_nListStylePosition;
    else if (k == u"inside") rule.m_nListStylePosition = RichCode::ListInside;
    else if (k == u"outside") rule.m_nListStylePosition = RichCode::ListOutside;
    else return false;
    return true;
}

bool CExtRichContentItem::ParseListStyleType(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                             const RichString& text) {
    const RichString k = Keyword(text);
    if (k == u"inherit") {
        rule.m_nListStyleType = parent.m_nListStyleType;
        return true;
    }
    // The code is the position in the list, "none" 0 to "upper-roman" 11. The alpha and latin
    // names have codes of their own, such as 6 for "lower-alpha" and 8 for "lower-latin", though
    // CSS gives them one meaning.
    const int code = Lookup(k, {"none", "circle", "disc", "square", "decimal", "decimal-leading-zero", "lower-alpha",
                                "upper-alpha", "lower-latin", "upper-latin", "lower-roman", "upper-roman"});
    if (code < 0) return false;
    rule.m_nListStyleType = code;
    return true;
}

// ---- position offsets ----

void CExtRichContentItem::ParsePositionOffset(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                              const RichString& text, int side) {
    const RichString k = Keyword(text);
    // "auto" leaves the side as the rule has it. The bounds of side are checked here because it
    // indexes the arrays below.
    if (k.empty() || k == u"auto" || !m_pLayout || side < 0 || side > 3) return;
    // side counts in RichRect order: 0 left, 1 top, 2 right, 3 bottom. The four arrays have to
    // keep to it together.
    int* pixels[] = {&rule.m_rcPosition.left, &rule.m_rcPosition.top, &rule.m_rcPosition.right,
                     &rule.m_rcPosition.bottom};
    int* percents[] = {&rule.m_rcPositionPercent.left, &rule.m_rcPositionPercent.top, &rule.m_rcPositionPercent.right,
                       &rule.m_rcPositionPercent.bottom};
    // Pixels and percentage are copied as a pair, since one of them may hold the unset mark that
    // makes the other count.
    if (k == u"inherit") {
        const int parentPixels[] = {parent.m_rcPosition.left, parent.m_rcPosition.top, parent.m_rcPosition.right,
                                    parent.m_rcPosition.bottom};
        const int parentPercents[] = {parent.m_rcPositionPercent.left, parent.m_rcPositionPercent.top,
                                      parent.m_rcPositionPercent.right, parent.m_rcPositionPercent.bottom};
        *pixels[side] = parentPixels[side];
        *percents[side] = parentPercents[side];
        return;
    }
    double factor = 0;
    bool percent = false;
    // Left and right are read along the horizontal axis, top and bottom along the vertical one.
    const int result = m_pLayout->ParseLength(k, side == 0 || side == 2, parent, -1, &factor, &percent, nullptr, true);
    // One of the two fields gets the value and the other the unset mark: "25%" sets the percentage
    // to 25 and unsets the pixels, which also clears a pixel offset set before.
    if (percent) {
        *percents[side] = TruncatedPercent(factor);
        *pixels[side] = kRichUnsetPixels;
    } else {
        *pixels[side] = result;
        *percents[side] = kRichUnsetPixels;
    }
}

// ---- backgrounds ----

bool CExtRichContentItem::ParseBackgroundColor(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                               const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty() || !m_pLayout) return false;
    if (k == u"transparent") {
        // The colour and its mode are written together in each branch, and a text that is no
        // colour returns before either is touched.
        rule.m_clrBackground = kRichColorTransparent;
        rule.m_nBackgroundColorMode = RichCode::BackgroundColorNone;
    } else if (k == u"inherit") {
        rule.m_clrBackground = parent.m_clrBackground;
        rule.m_nBackgroundColorMode = RichCode::BackgroundColorInherit;
    } else {
        const RichColor c = m_pLayout->ParseColor(k, kRichColorNone);
        if (c == kRichColorNone) return false;
        rule.m_clrBackground = c;
        rule.m_nBackgroundColorMode = RichCode::BackgroundColorGiven;
    }
    return true;
}

bool CExtRichContentItem::ParseBackgroundImage(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                               const RichString& text) {
    const RichString k = Keyword(text);
    if (k.empty()) return false;
    if (k == u"inherit") {
        // The kind of position comes along with the parent's image; the position itself is not
        // copied here.
        rule.m_strBackgroundImage = parent.m_strBackgroundImage;
        rule.m_nBackgroundPosKind = parent.m_nBackgroundPosKind;
    } else if (k == u"none") {
        // Only the name goes; the kind of position stays as it was.
        rule.m_strBackgroundImage.clear();
    } else {
        // Both forms are taken: "url(a.png)" and "(a.png)" give a.png.
        rule.m_strBackgroundImage = ImageName(k, k.find(u"url(") != RichString::npos);
        // An image without a position still needs a kind other than none. A kind already set is
        // left alone, so a position read before the image keeps its meaning.
        if (rule.m_nBackgroundPosKind == RichCode::BackgroundNone)
            rule.m_nBackgroundPosKind = RichCode::BackgroundPixelsOrImage;
    }
    return true;
}

bool CExtRichContentItem::ParseBackgroundRepeat(CExtRichStyleRule& rule, const RichString& text) {
    // Codes 0 to 4 in list order; "inherit" is stored as 4 and not replaced by the parent's value,
    // which is not at hand here.
    const int code = Lookup(Keyword(text), {"repeat", "repeat-x", "repeat-y", "no-repeat", "inherit"});
    if (code < 0) return false;
    rule.m_nBackgroundRepeat = code;
    return true;
}

bool CExtRichContentItem::ParseBackgroundAttachment(CExtRichStyleRule& rule, const RichString& text) {
    // As with the repeat codes, "inherit" is a stored value of its own, here 2.
    const int code = Lookup(Keyword(text), {"scroll", "fixed", "inherit"});
    if (code < 0) return false;
    rule.m_nBackgroundAttachment = code;
    return true;
}

// Reads one word of the position; count is the number of words and index the place of this one,
// from 1. A position of two words takes two calls in order on the same rule, as the second reads
// the kind and keywords the first has left there.
bool CExtRichContentItem::ParseBackgroundPosition(CExtRichStyleRule& rule, const CExtRichStyleDescription& parent,
                                                  const RichString& text, int count, int index) {
    using namespace RichCode;
    const RichString k = Keyword(text);
    if (k.empty() || !m_pLayout) return false;
    // The keywords are bits: the low two hold the column (1 left, 2 centre, 3 right), the next two
    // the row (4 top, 8 middle, 12 bottom).
    int& keywords = rule.m_nBackgroundPosKeywords;
    int& kind = rule.m_nBackgroundPosKind;
    if (count == 1 && index == 1) {
        if (k == u"inherit") {
            keywords = parent.m_nBackgroundPosKeywords;
            kind = parent.m_nBackgroundPosKind;
            rule.m_ptBackgroundPos = parent.m_ptBackgroundPos;
            return true;
        }
        // The axis not named is centred: "top" is 4 + 2 = 6, "left" is 8 + 1 = 9 and "center" is 8
        // + 2 = 10.
        static const std::pair<const char*, int> kSingle[] = {
            {"top", 6}, {"center", 10}, {"bottom", 14}, {"left", 9}, {"right", 11}};
        for (const auto& [name, bits] : kSingle)
            if (rich::EqualsAscii(k, name)) {
                keywords = bits;
                kind = BackgroundKeywords;
                return true;
            }
        return false;
    }
    if (count != 2 || (index != 1 && index != 2)) return false;
    double factor = 0;
    bool percent = false;
    if (index == 1) {
        // One word fills one half of the bits. "center" is put down as the middle row, 8, for now,
        // since the second word decides which axis it meant.
        static const std::pair<const char*, int> kFirst[] = {
            {"top", 4}, {"center", 8}, {"bottom", 12}, {"left", 1}, {"right", 3}};
        for (const auto& [name, bits] : kFirst)
            if (rich::EqualsAscii(k, name)) {
                keywords = bits;
                kind = BackgroundKeywords;
                return true;
            }
        const int result = m_pLayout->ParseLength(k, true, parent, -1, &factor, &percent, nullptr, false);
        // The kind records the unit of the first value, and the second call holds its own value
        // against it. Percentages are kept within 0 .. 100, pixels are stored as read.
        if (percent) {
            rule.m_ptBackgroundPos.x = std::clamp(TruncatedPercent(factor), 0, 100);
            kind = BackgroundPercent;
        } else {
            rule.m_ptBackgroundPos.x = result;
            kind = BackgroundPixelsOrImage;
        }
        return true;
    }
    // "top right" is 4 | 3 = 7 and "right top" 3 | 4 = 7. After "center" (8), "left" gives 9, but
    // "top" and "bottom" turn the centre into the column: 6 and 14 instead of 12, which would lose
    // it.
    if (kind == BackgroundKeywords) {
        if (k == u"left") keywords |= 1;
        else if (k == u"center") keywords |= 2;
        else if (k == u"right") keywords |= 3;
        else if (k == u"top") keywords = keywords == 8 ? 6 : (keywords | 4);
        else if (k == u"bottom") keywords = keywords == 8 ? 14 : (keywords | 12);
        else {
            // An unusable second word takes back the first as well, by setting the kind to none,
            // so that half a position is not used.
            kind = BackgroundNone;
            return false;
        }
        return true;
    }
    if (kind == BackgroundPercent || kind == BackgroundPixelsOrImage) {
        const int result = m_pLayout->ParseLength(k, false, parent, -1, &factor, &percent, nullptr, false);
        // Both values must be percentages or neither: "50% 10px" is refused and the kind goes back
        // to none.
        if (percent != (kind == BackgroundPercent)) {
            kind = BackgroundNone;
            return false;
        }
        rule.m_ptBackgroundPos.y = percent ? std::clamp(TruncatedPercent(factor), 0, 100) : result;
        return true;
    }
    // Reached when the first word left no usable kind, so a second word cannot stand alone.
    return false;
}

// ---- splitters and content ----

namespace {

void Link(RichItemList& tokens, CExtRichContentItem* token) {
    // The tail is read before the token is added, or the token would become its own predecessor.
    token->m_pPrev = tokens.GetTail();
    if (token->m_pPrev) token->m_pPrev->m_pNext = token;
    tokens.AddTail(token);
}

// A token holding `text` as it stands.
void AppendToken(CExtRichContentItem* owner, RichItemList& tokens, const RichString& text) {
    auto* token = new (owner->m_pLayout)
        CExtRichContentItem(owner->m_pLayout, kRichItemDeclaration, nullptr, nullptr, nullptr);
    token->m_strValue = text;
    Link(tokens, token);
}

// A declaration token: trimmed, double spaces folded, dropped when empty.
void AddToken(CExtRichContentItem* owner, RichItemList& tokens, const RichString& text) {
    // The token is made before it is known to be needed, because NormalizeValueSpaces works on an
    // item's own value.
    auto* token = new (owner->m_pLayout)
        CExtRichContentItem(owner->m_pLayout, kRichItemDeclaration, nullptr, nullptr, nullptr);
    token->m_strValue = rich::Trim(text);
    token->NormalizeValueSpaces();
    // In "arial, serif" the blank after the comma is gathered as a token of its own and dropped
    // here. Such a token is not yet linked, so it is deleted on the spot.
    if (token->m_strValue.empty()) {
        delete token;
        return;
    }
    Link(tokens, token);
}

}  // namespace

// Splits a declaration into words in one pass: blanks and commas part tokens, while quotes,
// parentheses and a slash hold them together. "1px solid red" gives three tokens, "12px / 14px"
// gives one.
void CExtRichContentItem::SplitDeclarationValue(RichItemList& tokens, const RichString& value) {
    // Other kinds of items leave the token list untouched.
    if (m_nKind != kRichItemStyleAttribute) return;
    const RichString v = rich::Trim(value);
    RichString token;
    bool inDouble = false, inSingle = false, afterSlash = false, afterSpace = false;
    int parens = 0;
    // A character after a blank, outside quotes, parentheses and a slash, starts a new token.
    auto startAfterBlank = [&] {
        // The token so far is closed when the next word starts, not at the blank itself, because a
        // slash or an opening parenthesis after the blank still belongs to it.
        if (afterSpace && parens == 0 && !afterSlash) {
            AddToken(this, tokens, token);
            token.clear();
        }
        afterSpace = afterSlash = false;
    };
    for (char16_t c : v) {
        // The quotes themselves are dropped. A double quote inside single quotes is text, and the
        // other way round, which is why each test looks at the other flag.
        if (c == u'"' && !inSingle) {
            if (!inDouble) startAfterBlank();
            inDouble = !inDouble;
            continue;
        }
        if (c == u'\'' && !inDouble) {
            if (!inSingle) startAfterBlank();
            inSingle = !inSingle;
            continue;
        }
        // A comma outside parentheses ends a token and is not kept; inside them it is part of the
        // value, as in "rgb(1, 2, 3)".
        if (c == u',' && parens == 0) {
            AddToken(this, tokens, token);
            token.clear();
            afterSpace = afterSlash = false;
            continue;
        }
        // Quoted characters are taken without a look at blanks, slashes or parentheses, so a
        // family name of several words stays one token.
        if (inDouble || inSingle) {
            token.push_back(c);
            continue;
        }
        // Tabs and line ends part tokens as a space does: declarations are written over lines.
        if (rich::IsOneOf(c, rich::kBlanks)) {
            // A run of blanks adds spaces that AddToken trims or folds. Inside parentheses blanks
            // are left out, so "rgb(1, 2, 3)" becomes "rgb(1,2,3)".
            if (parens == 0) {
                afterSpace = true;
                token.push_back(u' ');
            }
            continue;
        }
        if (c != u'(' && c != u'/') {
            startAfterBlank();
        } else {
            // Forgetting the blank joins the slash or parenthesis to the word before it.
            afterSpace = false;
        }
        if (c == u'/') {
            afterSlash = true;
        } else {
            afterSlash = false;
            if (c == u'(') ++parens;
            // A stray closing parenthesis must not take the depth below 0, or the tests for 0
            // would fail for the rest of the value.
            if (c == u')' && parens > 0) --parens;
        }
        token.push_back(c);
    }
    // No separator follows the last word, so it is added here; an empty value adds nothing.
    AddToken(this, tokens, token);
}

// Makes one token of the whole value, where SplitDeclarationValue makes many. ResolveContentText
// understands the text this leaves: plain characters with attr(name) between them.
void CExtRichContentItem::SplitContentValue(RichItemList& tokens, const RichString& value) {
    if (m_nKind != kRichItemStyleAttribute) return;
    const RichString v = rich::Trim(value);
    if (v.empty()) {
        AppendToken(this, tokens, u"none");
        return;
    }
    // Text that does not start and end with the same quote goes on as written, for instance a lone
    // attr(title) or open-quote.
    const bool quoted = v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0];
    if (!quoted) {
        AppendToken(this, tokens, v);
        return;
    }
    // Two characters are just the pair of quotes, an empty text, and count as "none".
    if (v.size() < 3) {
        AppendToken(this, tokens, u"none");
        return;
    }
    RichString out;
    bool inDouble = false, inSingle = false;
    // Quoted characters are copied, and between the quoted parts only attr() is kept, its name in
    // lower case: "(" attr(Title) ")" becomes (attr(title)), with the blanks between the parts
    // gone.
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char16_t c = v[i];
        if (c == u'"' && !inSingle) {
            inDouble = !inDouble;
        } else if (c == u'\'' && !inDouble) {
            inSingle = !inSingle;
        } else if (inDouble || inSingle) {
            out.push_back(c);
        } else if (v.compare(i, 5, u"attr(") == 0) {
            std::size_t j = i + 5;
            RichString name;
            while (j < v.size() && v[j] != u')' && v[j] != u'"' && v[j] != u'\'') name.push_back(v[j++]);
            out += u"attr(" + rich::Lower(name) + u")";
            // A name cut short by a quote steps back one, so that the loop meets the quote next
            // and switches the quote state; a closing parenthesis is consumed.
            i = (j < v.size() && v[j] == u')') ? j : j - 1;
        }
    }
    // Content tokens keep their spaces as written.
    AppendToken(this, tokens, out);
}

// Scans from left to right and puts the resolved text in place of the keywords; other characters
// are copied one by one. The attributes are looked up on this item.
RichString CExtRichContentItem::ResolveContentText(const RichString& text) {
    RichString out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 10, u"open-quote") == 0 || text.compare(i, 11, u"close-quote") == 0) {
            out.push_back(u'"');
            // The two words differ in length, 10 and 11, and the first letter tells which one
            // matched.
            i += text[i] == u'o' ? 10 : 11;
        } else if (text.compare(i, 4, u"none") == 0) {
            i += 4;
        } else if (text.compare(i, 5, u"attr(") == 0) {
            // Without a closing parenthesis the name runs to the end of the text, and the scan
            // ends there as well.
            const std::size_t close = text.find(u')', i + 5);
            const std::size_t end = close == RichString::npos ? text.size() : close;
            const RichString name = rich::Lower(rich::Trim(std::u16string_view(text).substr(i + 5, end - i - 5),
                                                           u" \t\r\n'\""));
            // An attribute the item does not have adds nothing.
            if (CExtRichContentItem* attribute = FindAttribute(name)) out += attribute->m_strValue;
            i = close == RichString::npos ? text.size() : close + 1;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}
