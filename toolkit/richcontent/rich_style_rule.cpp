/*
 * Turns style declarations into computed styles in two steps. Rules are first merged one over
 * another, where a field counts as declared when it differs from its unset value or passes a range
 * test; the merged rule is then computed over a parent's description. That computation starts from
 * a copy of the parent, so a property is inherited simply by being left alone, and one that must
 * not inherit has to be overwritten. Both steps rely on unset markers that differ by field (-1, 0,
 * 1.0 or -32761 among them), so changing a marker means checking both. Merging has to come first,
 * because a computed description no longer tells declared values from inherited ones.
 */
#include "toolkit/richcontent/rich_style.h"

#include "toolkit/richcontent/rich_text.h"

#include <algorithm>
#include <utility>

// The members' initial values are what "undeclared" means to MergeFrom, which compares the fields
// it lists with a rule built by this constructor.
CExtRichStyleRule::CExtRichStyleRule() = default;

namespace {

// The process-wide rule with nothing declared, made before main beside the default description
// and kept to exit. Nothing reads it: MergeFrom's copy is made on first use, so a merge never
// depends on the order of static initialisation.
const CExtRichStyleRule g_defaultRule;

// The border colour a reset rule holds: computed as black, so an element's border never takes its
// parent's colour, yet not a declaration, so merging a reset rule (a holder's) does not wipe a
// colour an earlier rule declared. No colour a declaration stores has this value.
constexpr RichColor kResetBorderColor = static_cast<RichColor>(-3);

}  // namespace

// Puts every member back to its initial value except the font size step, which survives, and the
// border colours and border spacing, which get their markers by hand afterwards.
void CExtRichStyleRule::Reset() {
    // Saved first because the assignment below overwrites the whole object: a rule with a step of
    // 2 still has a step of 2 after the reset.
    const int step = m_nFontSizeStep;
    *this = CExtRichStyleRule();
    m_nFontSizeStep = step;
    for (RichColor& c : m_clrBorder) c = kResetBorderColor;
    // -1 fails the ">= 0" tests of both ComputeDescription and MergeFrom, so a reset rule neither
    // changes an inherited spacing nor wipes a merged one. A 0 here would count as declared and do
    // both.
    m_nBorderSpacingX = m_nBorderSpacingY = -1;
}

namespace {

// Needs lo <= hi; with the bounds crossed the result is lo.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
// Turns a negative unset marker into 0, for values that a description holds as plain amounts.
int NonNegative(int v) { return v < 0 ? 0 : v; }

RichRect NonNegative(const RichRect& r) {
    return RichRect{NonNegative(r.left), NonNegative(r.top), NonNegative(r.right), NonNegative(r.bottom)};
}

// A computed length within the layout's range (unset markers, -1 and -32761, stay as they are).
void Limit(int& length) { length = Clamp(length, -kRichMaxLength, kRichMaxLength); }
void Limit(RichRect& r) {
    for (int* side : {&r.left, &r.top, &r.right, &r.bottom}) Limit(*side);
}
// A font height (LOGFONT: negative for the character height) within the same range, never 0
// where it was not 0.
int LimitedFontHeight(long long height) {
    // The comparison is made in long long because callers add a step to a height first, and the
    // sum of two ints may not fit in an int. Only a height within the range is narrowed.
    if (height > kRichMaxLength) return kRichMaxLength;
    if (height < -kRichMaxLength) return -kRichMaxLength;
    return static_cast<int>(height);
}

// Percentages, spans, the z-index and transparencies are not pixel lengths and stay out. A length
// added to the description is bounded only if it is listed here too.
void LimitLengths(CExtRichStyleDescription& d) {
    for (int* length : {&d.m_nTextIndent, &d.m_nCellSpacingX, &d.m_nCellSpacingY, &d.m_nWidth, &d.m_nHeight,
                        &d.m_nWordSpacing, &d.m_nLetterSpacing, &d.m_nOutlineWidth, &d.m_nMaxHeight, &d.m_nMaxWidth,
                        &d.m_nMinHeight, &d.m_nMinWidth, &d.m_nMarkerMinWidth, &d.m_nBorderSpacingX,
                        &d.m_nBorderSpacingY, &d.m_ptBackgroundPos.x, &d.m_ptBackgroundPos.y,
                        &d.m_font.m_nLineHeight})
        Limit(*length);
    for (RichRect* sides : {&d.m_rcPadding, &d.m_rcBorderWidth, &d.m_rcMargin, &d.m_rcCellPadding, &d.m_rcClip,
                            &d.m_rcSlice, &d.m_rcBackgroundSlice, &d.m_rcBackgroundExtend, &d.m_rcPosition})
        Limit(*sides);
    d.m_font.m_lf.lfHeight = LimitedFontHeight(d.m_font.m_lf.lfHeight);
}

// "2 keeps, 1 keeps, others replace" and its relatives: `keep` lists the codes that leave the
// inherited value.
void Replace(int& target, int declared, std::initializer_list<int> keep) {
    // A listed code returns and leaves what target already holds, which in ComputeDescription is
    // the copy of the parent's value. A code not listed overwrites it, so a field whose undeclared
    // code should inherit needs that code in its list.
    for (int k : keep)
        if (declared == k) return;
    target = declared;
}

// Callers test for kRichColorNone first, since in a rule it means undeclared. Transparent
// therefore counts as a declaration: it replaces the parent's colour and is stored in the
// description as none.
RichColor StoredColor(RichColor c) { return c == kRichColorTransparent ? kRichColorNone : c; }

}  // namespace

// Computes d from this rule over parent. The two must be different objects, because parent is
// still read after d has been changed. The parent need not be the parent element's style:
// ApplyStyleText passes the item's own current style, so undeclared properties that inherit keep
// the item's values. The call also writes to the rule itself, at the spans.
void CExtRichStyleRule::ComputeDescription(const CExtRichStyleDescription& parent, CExtRichStyleDescription& d) {
    using namespace RichCode;
    d = parent;
    // Position is not inherited, so the copied value is dropped at once; the position step further
    // down changes it only for a rule that declares another.
    d.m_nPosition = PositionStatic;
    RichLogFont& lf = d.m_font.m_lf;

    // Fonts.
    if (m_nWeight != 0) lf.lfWeight = Clamp(m_nWeight, 100, 900);
    // Applied after the absolute weight, so the two add up: 400 with a delta of 300 gives 700,
    // while an inherited 700 with the same delta stops at 900.
    if (m_nWeightDelta != 0) lf.lfWeight = Clamp(lf.lfWeight + m_nWeightDelta, 100, 900);
    // These three switches have three states: 0 is undeclared, a positive value turns the effect
    // on and a negative one turns off what the parent had.
    if (m_nItalic) lf.lfItalic = m_nItalic > 0 ? 1 : 0;
    if (m_nUnderline) lf.lfUnderline = m_nUnderline > 0 ? 1 : 0;
    if (m_nStrikeOut) lf.lfStrikeOut = m_nStrikeOut > 0 ? 1 : 0;
    if (!m_strFontFamily.empty()) d.m_font.SetFaceName(m_strFontFamily);
    // Negative spacing is valid, so the test for a declared value is against the bottom of the
    // range and not against 0.
    if (m_nWordSpacing >= -32760) d.m_nWordSpacing = m_nWordSpacing;
    if (m_nLetterSpacing >= -32760) d.m_nLetterSpacing = m_nLetterSpacing;
    // Declared quotes go behind the inherited ones and do not replace them, so the list can grow
    // with each level of nesting.
    d.m_quotes.insert(d.m_quotes.end(), m_quotes.begin(), m_quotes.end());
    if (m_nFontSize != 0) {
        // Size, step and factor apply in this order, each to the result of the one before. A size
        // of 16 is stored as -16, a step of 2 makes it -18 and a factor of 1.5 makes it -27. The
        // width is zeroed with each change so that the font mapper picks one to suit the new
        // height.
        lf.lfHeight = -LimitedFontHeight(m_nFontSize);
        lf.lfWidth = 0;
    }
    if (m_nFontSizeStep != 0) {
        if (lf.lfHeight < 0) {
            // A negative height grows by going further down, hence the subtraction. A shrinking
            // step may cross zero: -2 with a step of -3 gives 1, which is then held at -1 so the
            // sign keeps its meaning.
            lf.lfHeight = LimitedFontHeight(static_cast<long long>(lf.lfHeight) - m_nFontSizeStep);
            if (lf.lfHeight >= 0) lf.lfHeight = -1;
        } else {
            // A positive height grows upwards and is held at 1 or more, the mirror of the branch
            // above.
            lf.lfHeight = std::max(1, LimitedFontHeight(static_cast<long long>(lf.lfHeight) + m_nFontSizeStep));
        }
        lf.lfWidth = 0;
    }
    if (m_dFontSizeFactor != 1.0) {
        // Checked before it becomes an int: "font-size: 1e300%" is a factor of 1e298.
        const double height = m_dFontSizeFactor * lf.lfHeight;
        // False only for NaN, which std::clamp would let through and which has no int value; the
        // height then stays as it was. Infinity passes the test and is clamped.
        if (height == height)
            lf.lfHeight = static_cast<int>(std::clamp(height, -double(kRichMaxLength), double(kRichMaxLength)));
        // A scaled height always ends up as a character height: an inherited 20 with a factor of
        // 1.5 becomes 30 and then -30.
        if (lf.lfHeight > 0) lf.lfHeight = -lf.lfHeight;
        lf.lfWidth = 0;
    }
    if (m_dLineHeightFactor != 1.0) d.m_font.m_dLineHeightFactor = m_dLineHeightFactor;
    if (m_nLineHeight >= 0) d.m_font.m_nLineHeight = m_nLineHeight;

    // Text.
    if (m_nTextAlign != -1) d.m_nTextAlign = m_nTextAlign;
    if (m_nVerticalAlign != -1) d.m_nVerticalAlign = m_nVerticalAlign;
    if (m_nTextTransform != -1) d.m_nTextTransform = m_nTextTransform;
    Replace(d.m_nWhiteSpace, m_nWhiteSpace, {WhiteSpaceInherit});

    // Boxes and flow.
    Replace(d.m_nDisplay, m_nDisplay, {DisplayInherit});
    // Comes after the display is settled, because a dock side is taken only by an element whose
    // computed display is a dock. The style pass reads it under the same condition.
    if (d.m_nDisplay == DisplayUiDock && m_nUiDock != 0) d.m_nUiDock = m_nUiDock;
    Replace(d.m_nOutlineStyle, m_nOutlineStyle, {OutlineInherit, OutlineNone});
    Replace(d.m_nListStylePosition, m_nListStylePosition, {ListPositionInherit, ListOutside});
    Replace(d.m_nListStyleType, m_nListStyleType, {ListTypeInherit, -1});
    Replace(d.m_nVisibility, m_nVisibility, {VisibilityInherit, VisibilityUnset});
    // Read from parent because d lost the inherited position at the start.
    if (m_nPosition == PositionInherit)
        d.m_nPosition = parent.m_nPosition;
    else if (m_nPosition != PositionStatic)
        d.m_nPosition = m_nPosition;
    // Overflow and the scroll bar modes are written whether declared or not, so a scrolling parent
    // does not make its children scroll; only an explicit inherit copies the overflow.
    d.m_nOverflow = m_nOverflow == OverflowInherit ? parent.m_nOverflow : m_nOverflow;
    d.m_nScrollBarH = m_nScrollBarH;
    d.m_nScrollBarV = m_nScrollBarV;
    Replace(d.m_nFloat, m_nFloat, {FloatInherit});
    Replace(d.m_nBorderCollapse, m_nBorderCollapse, {2, 1});
    Replace(d.m_nEmptyCells, m_nEmptyCells, {2, 1});
    Replace(d.m_nCaptionSide, m_nCaptionSide, {2, 0});
    Replace(d.m_nTableLayout, m_nTableLayout, {2, 0});
    if (m_bNoShade) d.m_bNoShade = m_bNoShade;
    if (m_nListNavigation) d.m_nListNavigation = m_nListNavigation;
    if (m_nFocusEnsureVisibility) d.m_nFocusEnsureVisibility = m_nFocusEnsureVisibility;
    Replace(d.m_nDelayedDraw, m_nDelayedDraw, {DrawInherit});
    if (m_nDrawMethod != -1) d.m_nDrawMethod = m_nDrawMethod;
    if (m_nBackgroundDrawMethod != -1) d.m_nBackgroundDrawMethod = m_nBackgroundDrawMethod;

    // Cursor: 18 inherits (with the parent's image for an image cursor), 1 (auto) keeps.
    if (m_nCursor == 18) {
        // The image name travels only with cursor code 0, the one that uses an image.
        d.m_nCursor = parent.m_nCursor;
        if (parent.m_nCursor == 0) d.m_strCursorUrl = parent.m_strCursorUrl;
    } else if (m_nCursor != 1) {
        d.m_nCursor = m_nCursor;
        if (m_nCursor == 0) d.m_strCursorUrl = m_strCursorUrl;
    }
    if (!m_strCursorUrl.empty()) d.m_strCursorUrl = m_strCursorUrl;

    // Clip: 2 inherits, 1 (auto) keeps, 0 takes the rectangle.
    if (m_nClip == 2) {
        d.m_nClip = parent.m_nClip;
        if (parent.m_nClip == 0) d.m_rcClip = parent.m_rcClip;
    } else if (m_nClip != 1) {
        d.m_nClip = m_nClip;
        if (m_nClip == 0) d.m_rcClip = m_rcClip;
    }

    // z-index.
    if (m_nZIndexMode == 1) {
        // Mode 2 is the one that carries a number, so the index is copied only along with it.
        d.m_nZIndexMode = parent.m_nZIndexMode;
        if (parent.m_nZIndexMode == 2) d.m_nZIndex = parent.m_nZIndex;
    } else if (m_nZIndexMode != 0) {
        d.m_nZIndexMode = m_nZIndexMode;
        if (m_nZIndexMode == 2) d.m_nZIndex = m_nZIndex;
    }

    // Position offsets are not inherited unless asked.
    if (m_nPosition != PositionInherit) {
        // Without this the copy would hand the parent's offsets on. With a parent at left 10 and a
        // rule of top 5, the result is top 5 and left unset; under an inherited position it is top
        // 5 and left 10.
        d.m_rcPosition.SetAll(kRichUnsetPixels);
        d.m_rcPositionPercent.SetAll(kRichUnsetPixels);
    }
    // Zero and negative offsets are real declarations, so only the marker itself is passed over.
    auto side = [](int& target, int declared) {
        if (declared != kRichUnsetPixels) target = declared;
    };
    side(d.m_rcPosition.left, m_rcPosition.left);
    side(d.m_rcPosition.top, m_rcPosition.top);
    side(d.m_rcPosition.right, m_rcPosition.right);
    side(d.m_rcPosition.bottom, m_rcPosition.bottom);
    side(d.m_rcPositionPercent.left, m_rcPositionPercent.left);
    side(d.m_rcPositionPercent.top, m_rcPositionPercent.top);
    side(d.m_rcPositionPercent.right, m_rcPositionPercent.right);
    side(d.m_rcPositionPercent.bottom, m_rcPositionPercent.bottom);

    // Backgrounds: not inherited unless asked.
    if (m_nBackgroundPosKind == BackgroundNone) {
        // The copied background has to be cleared field by field. With this kind the rule's own
        // image name is not read either.
        d.m_nBackgroundRepeat = NoRepeat;
        d.m_nBackgroundAttachment = AttachScroll;
        d.m_nBackgroundPosKind = BackgroundNone;
        d.m_nBackgroundPosKeywords = 0;
        d.m_strBackgroundImage.clear();
    } else if (m_nBackgroundPosKind == BackgroundInherit) {
        d.m_nBackgroundRepeat = parent.m_nBackgroundRepeat;
        d.m_nBackgroundAttachment = parent.m_nBackgroundAttachment;
        d.m_nBackgroundPosKind = parent.m_nBackgroundPosKind;
        d.m_nBackgroundPosKeywords = parent.m_nBackgroundPosKeywords;
        d.m_strBackgroundImage = parent.m_strBackgroundImage;
    } else {
        // Repeat, attachment and image can each ask for the parent's value on their own. An image
        // name that is empty is still stored, which removes the one copied from the parent.
        d.m_nBackgroundRepeat = m_nBackgroundRepeat == RepeatInherit ? parent.m_nBackgroundRepeat : m_nBackgroundRepeat;
        d.m_nBackgroundAttachment =
            m_nBackgroundAttachment == AttachInherit ? parent.m_nBackgroundAttachment : m_nBackgroundAttachment;
        d.m_nBackgroundPosKind = m_nBackgroundPosKind;
        if (m_nBackgroundPosKeywords != 0) d.m_nBackgroundPosKeywords = m_nBackgroundPosKeywords;
        d.m_strBackgroundImage =
            rich::EqualsAscii(m_strBackgroundImage, "inherit") ? parent.m_strBackgroundImage : m_strBackgroundImage;
    }
    if (!m_strListStyleImage.empty())
        d.m_strListStyleImage =
            rich::EqualsAscii(m_strListStyleImage, "inherit") ? parent.m_strListStyleImage : m_strListStyleImage;
    if (!m_strCounter.empty()) d.m_strCounter = m_strCounter;
    // An undeclared text keeps the copied one, so generated content would pass from parent to
    // child. ComputeStyle prevents that by clearing the item's own texts while its children
    // compute and putting them back afterwards.
    if (!m_strContentBefore.empty()) d.m_strContentBefore = m_strContentBefore;
    if (!m_strContentAfter.empty()) d.m_strContentAfter = m_strContentAfter;

    // Colours.
    if (m_nBackgroundColorMode == BackgroundColorInherit) {
        d.m_nBackgroundColorMode = parent.m_nBackgroundColorMode;
        d.m_clrBackground = parent.m_clrBackground;
    } else {
        // Any mode but inherit or given makes the background transparent, so a parent's colour is
        // not painted again by its children.
        if (m_nBackgroundColorMode == BackgroundColorGiven) {
            if (m_clrBackground != kRichColorNone) d.m_clrBackground = m_clrBackground;
        } else {
            d.m_clrBackground = kRichColorTransparent;
        }
        d.m_nBackgroundColorMode = m_nBackgroundColorMode;
    }
    if (m_clrText != kRichColorNone) d.m_clrText = StoredColor(m_clrText);
    if (m_nTextIndent >= 0) d.m_nTextIndent = m_nTextIndent;

    // Box edges and sizes: declared or not, these are the element's own.
    d.m_rcPadding = NonNegative(m_rcPadding);
    d.m_rcBorderWidth = NonNegative(m_rcBorderWidth);
    d.m_rcMargin = NonNegative(m_rcMargin);
    d.m_rcCellPadding = NonNegative(m_rcCellPadding);
    d.m_rcClip = NonNegative(m_rcClip);
    d.m_rcSlice = NonNegative(m_rcSlice);
    d.m_rcBackgroundSlice = NonNegative(m_rcBackgroundSlice);
    d.m_rcBackgroundExtend = NonNegative(m_rcBackgroundExtend);
    d.m_nCellSpacingX = NonNegative(m_nCellSpacingX);
    d.m_nCellSpacingY = NonNegative(m_nCellSpacingY);
    // Sizes keep -1 as their unset mark where the edges above turn to 0, because a width of 0 is a
    // size in its own right. Any other negative value is folded into -1.
    d.m_nWidth = m_nWidth < 0 ? -1 : m_nWidth;
    d.m_nHeight = m_nHeight < 0 ? -1 : m_nHeight;
    d.m_nWidthPercent = m_nWidthPercent < 0 ? -1 : m_nWidthPercent;
    d.m_nHeightPercent = m_nHeightPercent < 0 ? -1 : m_nHeightPercent;
    d.m_nColSpan = NonNegative(m_nColSpan);
    d.m_nRowSpan = NonNegative(m_nRowSpan);
    // This changes the rule and not d, which is why the method cannot be const.
    if (m_nColSpan == 0) m_nColSpan = 1;
    if (m_nRowSpan == 0) m_nRowSpan = 1;
    d.m_ptBackgroundPos = RichPoint{NonNegative(m_ptBackgroundPos.x), NonNegative(m_ptBackgroundPos.y)};
    for (int i = 0; i < 4; ++i) {
        // Three cases: the reset marker gives black, none leaves the parent's colour from the
        // copy, and any other value is the element's own.
        if (m_clrBorder[i] == kResetBorderColor)
            d.m_clrBorder[i] = 0;
        else if (m_clrBorder[i] != kRichColorNone)
            d.m_clrBorder[i] = StoredColor(m_clrBorder[i]);
        d.m_nBorderStyle[i] = m_nBorderStyle[i] == BorderInherit ? parent.m_nBorderStyle[i] : m_nBorderStyle[i];
    }
    if (m_nSpareInt >= 0) d.m_nSpareInt = m_nSpareInt;
    if (m_clrOutline != kRichColorNone) d.m_clrOutline = StoredColor(m_clrOutline);
    if (m_nTransparency >= 0) d.m_nTransparency = m_nTransparency;
    if (m_nBackgroundTransparency >= 0) d.m_nBackgroundTransparency = m_nBackgroundTransparency;
    if (m_nOutlineWidth != 0) d.m_nOutlineWidth = m_nOutlineWidth;
    // Unlike width and height, these limits keep the parent's value when undeclared; 0 counts as
    // declared.
    if (m_nMaxHeight >= 0) d.m_nMaxHeight = m_nMaxHeight;
    if (m_nMaxWidth >= 0) d.m_nMaxWidth = m_nMaxWidth;
    if (m_nMinHeight >= 0) d.m_nMinHeight = m_nMinHeight;
    if (m_nMinWidth >= 0) d.m_nMinWidth = m_nMinWidth;
    if (m_dMaxHeightPercent != -1.0) d.m_dMaxHeightPercent = m_dMaxHeightPercent;
    if (m_dMaxWidthPercent != -1.0) d.m_dMaxWidthPercent = m_dMaxWidthPercent;
    if (m_dMinHeightPercent != 0.0) d.m_dMinHeightPercent = m_dMinHeightPercent;
    if (m_dMinWidthPercent != 0.0) d.m_dMinWidthPercent = m_dMinWidthPercent;
    if (m_nMarkerMinWidth != 0) d.m_nMarkerMinWidth = m_nMarkerMinWidth;
    if (m_nBorderSpacingX >= 0) d.m_nBorderSpacingX = m_nBorderSpacingX;
    if (m_nBorderSpacingY >= 0) d.m_nBorderSpacingY = m_nBorderSpacingY;

    // User-interface capabilities and focus switches.
    d.m_uiCaps.MergeNonZero(m_uiCaps);
    if (m_nFocusOnMakeSelected) d.m_nFocusOnMakeSelected = m_nFocusOnMakeSelected;
    if (m_nFocusOnMakeUnselectedSibling) d.m_nFocusOnMakeUnselectedSibling = m_nFocusOnMakeUnselectedSibling;
    if (m_nFocusOffMakeUnselected) d.m_nFocusOffMakeUnselected = m_nFocusOffMakeUnselected;
    if (m_nFocusOffMakeUnselectedSibling) d.m_nFocusOffMakeUnselectedSibling = m_nFocusOffMakeUnselectedSibling;
    // Has to stay last, so that inherited, declared and calculated lengths all pass through it.
    LimitLengths(d);
}

// Lays the declarations of o over this rule, so rules are merged from the weakest to the
// strongest. A value in o that equals the initial one cannot be told from an undeclared one and
// leaves the target alone. A few fields near the end work the other way round and keep the earlier
// value.
void CExtRichStyleRule::MergeFrom(const CExtRichStyleRule& o) {
    static const CExtRichStyleRule unset;
    auto m = [](auto& target, const auto& source, const auto& unsetValue) {
        if (source != unsetValue) target = source;
    };
// Naming the field once keeps target, source and unset value from being mixed up. A new member of
// the rule is lost in merging unless it is listed here or handled below.
#define RICH_MERGE(field) m(field, o.field, unset.field)
    RICH_MERGE(m_nWeight);
    RICH_MERGE(m_nWeightDelta);
    RICH_MERGE(m_nItalic);
    RICH_MERGE(m_nUnderline);
    RICH_MERGE(m_nStrikeOut);
    RICH_MERGE(m_strFontFamily);
    // Size, step and factor merge independently, so they can come from different rules: a size of
    // 20 from one and a factor of 1.5 from a later one are both kept and compute to a height of
    // -30.
    RICH_MERGE(m_nFontSize);
    RICH_MERGE(m_nFontSizeStep);
    RICH_MERGE(m_dFontSizeFactor);
    RICH_MERGE(m_nTextAlign);
    RICH_MERGE(m_nVerticalAlign);
    RICH_MERGE(m_nTextTransform);
    RICH_MERGE(m_nWhiteSpace);
    RICH_MERGE(m_nBackgroundRepeat);
    RICH_MERGE(m_nBackgroundAttachment);
    RICH_MERGE(m_nBackgroundPosKeywords);
    RICH_MERGE(m_nBackgroundColorMode);
    RICH_MERGE(m_nOutlineStyle);
    RICH_MERGE(m_nListStylePosition);
    RICH_MERGE(m_nListStyleType);
    RICH_MERGE(m_nDisplay);
    RICH_MERGE(m_nVisibility);
    RICH_MERGE(m_nPosition);
    RICH_MERGE(m_nOverflow);
    RICH_MERGE(m_nScrollBarH);
    RICH_MERGE(m_nScrollBarV);
    RICH_MERGE(m_nFloat);
    RICH_MERGE(m_nCursor);
    RICH_MERGE(m_nClip);
    // Only the mode is merged here; the number that belongs to mode 2 has a test of its own below.
    RICH_MERGE(m_nZIndexMode);
    RICH_MERGE(m_nBorderCollapse);
    RICH_MERGE(m_nCaptionSide);
    RICH_MERGE(m_nEmptyCells);
    RICH_MERGE(m_nTableLayout);
    RICH_MERGE(m_bNoShade);
    RICH_MERGE(m_nListNavigation);
    RICH_MERGE(m_nDrawMethod);
    RICH_MERGE(m_nBackgroundDrawMethod);
    RICH_MERGE(m_nFocusEnsureVisibility);
    RICH_MERGE(m_ptBackgroundPos.x);
    RICH_MERGE(m_ptBackgroundPos.y);
    RICH_MERGE(m_nCellSpacingX);
    RICH_MERGE(m_nCellSpacingY);
    RICH_MERGE(m_nColSpan);
    RICH_MERGE(m_nRowSpan);
    RICH_MERGE(m_clrText);
    RICH_MERGE(m_clrBackground);
    RICH_MERGE(m_nSpareInt);
    RICH_MERGE(m_strSpare);
    RICH_MERGE(m_strCursorUrl);
    RICH_MERGE(m_strCounter);
    RICH_MERGE(m_dLineHeightFactor);
    RICH_MERGE(m_nOutlineWidth);
    RICH_MERGE(m_clrOutline);
    RICH_MERGE(m_nMarkerMinWidth);
    RICH_MERGE(m_dMaxHeightPercent);
    RICH_MERGE(m_dMaxWidthPercent);
    RICH_MERGE(m_strContentBefore);
    RICH_MERGE(m_strContentAfter);
    RICH_MERGE(m_nFocusOnMakeSelected);
    RICH_MERGE(m_nFocusOnMakeUnselectedSibling);
    RICH_MERGE(m_nFocusOffMakeUnselected);
    RICH_MERGE(m_nFocusOffMakeUnselectedSibling);
#undef RICH_MERGE
    // The minimum percentages are unset at 0, and also at their initial -1: a rule that never
    // declared one must not wipe an earlier rule's.
    if (o.m_dMinHeightPercent != 0.0 && o.m_dMinHeightPercent != -1.0) m_dMinHeightPercent = o.m_dMinHeightPercent;
    if (o.m_dMinWidthPercent != 0.0 && o.m_dMinWidthPercent != -1.0) m_dMinWidthPercent = o.m_dMinWidthPercent;
    // Unset when negative.
    for (auto [target, source] : {std::pair{&m_nWidth, o.m_nWidth}, {&m_nHeight, o.m_nHeight},
                                  {&m_nWidthPercent, o.m_nWidthPercent}, {&m_nHeightPercent, o.m_nHeightPercent},
                                  {&m_nTransparency, o.m_nTransparency},
                                  {&m_nBackgroundTransparency, o.m_nBackgroundTransparency},
                                  {&m_nLineHeight, o.m_nLineHeight}, {&m_nMaxHeight, o.m_nMaxHeight},
                                  {&m_nMaxWidth, o.m_nMaxWidth}, {&m_nMinHeight, o.m_nMinHeight},
                                  {&m_nMinWidth, o.m_nMinWidth}})
        if (source >= 0) *target = source;
    // A z-index of -1 is an ordinary value, so it cannot share the "unset when negative" test
    // above.
    if (o.m_nZIndex >= -32760) m_nZIndex = o.m_nZIndex;
    if (o.m_nTextIndent >= 0) m_nTextIndent = o.m_nTextIndent;
    if (o.m_nBorderSpacingX >= 0) m_nBorderSpacingX = o.m_nBorderSpacingX;
    if (o.m_nBorderSpacingY >= 0) m_nBorderSpacingY = o.m_nBorderSpacingY;
    if (o.m_nWordSpacing >= 0) m_nWordSpacing = o.m_nWordSpacing;
    if (o.m_nLetterSpacing >= 0) m_nLetterSpacing = o.m_nLetterSpacing;

    // Rectangles side by side (negative sides are unset).
    auto rect = [](RichRect& t, const RichRect& s) {
        // Each side is decided alone and 0 is a declaration: 8, 8, 8, 8 merged with -1, 0, -1, -1
        // gives 8, 0, 8, 8.
        if (s.left >= 0) t.left = s.left;
        if (s.top >= 0) t.top = s.top;
        if (s.right >= 0) t.right = s.right;
        if (s.bottom >= 0) t.bottom = s.bottom;
    };
    // Position offsets: every side but the -32761 marker is declared.
    auto offsets = [](RichRect& t, const RichRect& s) {
        // Offsets may be negative, so -5 replaces an earlier value here where the rectangle merge
        // above would skip it. The pairs hold pointers, so the assignment reaches the sides of t
        // although each pair is a copy.
        for (auto [target, source] : {std::pair{&t.left, s.left}, {&t.top, s.top}, {&t.right, s.right},
                                      {&t.bottom, s.bottom}})
            if (source != kRichUnsetPixels) *target = source;
    };
    rect(m_rcPadding, o.m_rcPadding);
    rect(m_rcBorderWidth, o.m_rcBorderWidth);
    rect(m_rcMargin, o.m_rcMargin);
    rect(m_rcCellPadding, o.m_rcCellPadding);
    rect(m_rcClip, o.m_rcClip);
    rect(m_rcSlice, o.m_rcSlice);
    rect(m_rcBackgroundSlice, o.m_rcBackgroundSlice);
    rect(m_rcBackgroundExtend, o.m_rcBackgroundExtend);
    offsets(m_rcPosition, o.m_rcPosition);
    offsets(m_rcPositionPercent, o.m_rcPositionPercent);
    for (int i = 0; i < 4; ++i) {
        if (o.m_clrBorder[i] != kRichColorNone && o.m_clrBorder[i] != kResetBorderColor)
            m_clrBorder[i] = o.m_clrBorder[i];
        if (o.m_nBorderStyle[i] != -1) m_nBorderStyle[i] = o.m_nBorderStyle[i];
    }
    // The later list replaces the earlier one whole; lists are joined only when a description is
    // computed over its parent.
    if (!o.m_quotes.empty()) m_quotes = o.m_quotes;
    m_uiCaps.MergeNonZero(o.m_uiCaps);

    // The first rule that sets these wins.
    if (m_nBackgroundPosKind == unset.m_nBackgroundPosKind) m_nBackgroundPosKind = o.m_nBackgroundPosKind;
    if (m_nUiDock == unset.m_nUiDock) m_nUiDock = o.m_nUiDock;
    if (m_nDelayedDraw == unset.m_nDelayedDraw) m_nDelayedDraw = o.m_nDelayedDraw;

    // Images: an "inherit" here is replaced even by an empty name.
    const bool bgInherit = rich::EqualsAscii(m_strBackgroundImage, "inherit");
    if (!o.m_strBackgroundImage.empty() || bgInherit) m_strBackgroundImage = o.m_strBackgroundImage;
    // For the list image an emptied name has the same effect as the word: ComputeDescription then
    // leaves the parent's image in place. For the background image above, an empty name means no
    // image.
    const bool listInherit = rich::EqualsAscii(m_strListStyleImage, "inherit");
    if (!o.m_strListStyleImage.empty() || listInherit) m_strListStyleImage = o.m_strListStyleImage;
}
