// Geometric steps the layout leaves to the items: justification and vertical alignment of a
// laid-out line, moving an item with its subtree, bounding an item by its children, turning
// rectangles for rotated documents, the list-marker rectangle and baseline shifts.
#include "toolkit/richcontent/rich_geometry.h"

#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_support.h"

#include <algorithm>

// Inverted rectangles count as empty too: left 10 with right 5 has no width.
bool RichIsRectEmpty(const RichRect& r) { return r.right <= r.left || r.bottom <= r.top; }

RichRect RichUnionRect(const RichRect& a, const RichRect& b) {
    if (RichIsRectEmpty(a)) return RichIsRectEmpty(b) ? RichRect{} : b;
    if (RichIsRectEmpty(b)) return a;
    return RichRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

void RichHoldRect(RichRect& bound, bool& any, const RichRect& r) {
    // Unlike RichUnionRect, a rectangle without area still stretches the bound: (0, 0, 10, 10)
    // holding (20, 5, 20, 5) becomes (0, 0, 20, 10). The flag is needed because an empty bound may
    // be a real first rectangle and cannot stand for "nothing yet".
    if (!any) {
        bound = r;
        any = true;
        return;
    }
    bound.left = std::min(bound.left, r.left);
    bound.top = std::min(bound.top, r.top);
    bound.right = std::max(bound.right, r.right);
    bound.bottom = std::max(bound.bottom, r.bottom);
}

namespace {

bool IsEmptyItem(const CExtRichContentItem* item) { return RichIsRectEmpty(item->m_rcItem); }

// Bit of m_nLayoutFlags that JustifyLine sets on the first item of each word in its first pass and
// reads in its second to see where the next word begins.
constexpr std::uint8_t kWordStart = 0x01;

// What may start a word: a text run, or an element that is laid out as one box (no-wrap inline,
// inline-block, inline-table). Other elements and white space never do.
bool IsWordCandidate(CExtRichContentItem* item) {
    if (item->m_nKind == kRichItemText) return true;
    if (item->m_nKind != kRichItemElement) return false;
    if (item->IsNoWrapInline()) return true;
    const int display = item->GetEffectiveDisplay();
    return display == RichCode::DisplayInlineBlock || display == RichCode::DisplayInlineTable;
}

bool IsImage(const CExtRichContentItem* item) { return RichIsTag(item, "img"); }

// Moves the item with its subtree. The move is not forced, so absolutely positioned and fixed
// items stay where they are.
void MoveVertically(CExtRichContentItem* item, int dy) {
    if (dy != 0) item->OffsetItem(RichPoint{0, dy}, true, true, false);
}

}  // namespace

// ---- justification ----

void CExtRichContentItem::JustifyLine(const RichRect& line, int used, RichPosition first, RichPosition last,
                                      const RichItemList& list, bool firstLine,
                                      const CExtRichStyleDescription& style) {
    // Spreads the unused width of a line over the gaps between its words, in two passes: the first
    // finds the word starts, the second moves each word by the sum of the steps before it. The
    // line runs from `first` up to but not including `last`. With 11 free pixels and three words
    // there are two gaps, a share of 5 and a remainder of 1, so the steps are 6 and 5 and the
    // words move by 0, 6 and 11. A full line or a null `first` changes nothing.
    if (used >= line.Width() || !first) return;

    // Word starts: the first candidate, then each candidate after a white-space run; kept by
    // their positions in the list, so that a long line is walked without a search.
    std::vector<RichPosition> starts;
    bool spaceSeen = false;
    for (RichPosition pos = first; pos && pos != last;) {
        // GetNext advances the position, so the item's own position has to be kept before the
        // call.
        const RichPosition here = pos;
        CExtRichContentItem* item = list.GetNext(pos);
        if (item->IsBlockLevel()) break;
        if (IsEmptyItem(item)) continue;
        item->m_nLayoutFlags &= static_cast<std::uint8_t>(~kWordStart);
        if (item->m_nKind == kRichItemWhiteSpace) {
            // A candidate that follows another without white space between them continues the same
            // word, so text broken into several runs is not pulled apart.
            spaceSeen = true;
        } else if (IsWordCandidate(item) && (starts.empty() || spaceSeen)) {
            item->m_nLayoutFlags |= kWordStart;
            starts.push_back(here);
            spaceSeen = false;
        }
    }
    // One word has no gap to widen, and going on would divide by zero gaps below.
    if (starts.size() < 2) return;
    // The indent of a first line is taken off the free space: 30 free pixels with an indent of 12
    // leave 18 to share.
    const int free = line.Width() - used - (firstLine ? style.m_nTextIndent : 0);
    if (free < 0) return;
    const int gaps = static_cast<int>(starts.size()) - 1;
    const int share = free / gaps;
    int remainder = free % gaps;
    if (share == 0 && remainder == 0) return;

    int offset = 0;
    for (const RichPosition startPos : starts) {
        // The first gaps take one extra pixel each until the remainder is used up, so the steps
        // add up to exactly the free width.
        const int step = share + (remainder > 0 ? 1 : 0);
        CExtRichContentItem* start = list.GetAt(startPos);
        RichPosition pos = startPos;
        RichPosition previous = nullptr;
        bool spaceMet = false, gapWidened = false;
        // The words are moved up to the next start, the first block-level item or the line's end
        // (the nodes after the line belong to later lines).
        while (pos && pos != last) {
            const RichPosition here = pos;
            CExtRichContentItem* item = list.GetNext(pos);
            if (item->IsBlockLevel()) break;
            // The start itself carries the flag as well, so it is excluded; otherwise the walk
            // would stop before moving anything.
            const bool nextStart = item != start && (item->m_nLayoutFlags & kWordStart);
            // The item before the first candidate after the gap (normally the gap) reaches that
            // candidate's new left edge, even when the candidate is zero-wide and starts no word.
            if (spaceMet && !gapWidened && previous && (nextStart || IsWordCandidate(item))) {
                CExtRichContentItem* before = list.GetAt(previous);
                // When the next word stops the walk, it has not been moved yet, so its final left
                // edge is worked out here. A gap from 40 to 45 before a word at 45, with offset 0
                // and step 6, is stretched to end at 51, which leaves no unpainted strip between
                // the two.
                before->m_rcItem.right = item->m_rcItem.left + offset + step;
                gapWidened = true;
            }
            if (nextStart) break;
            if (item->m_nKind == kRichItemWhiteSpace && !IsEmptyItem(item)) spaceMet = true;
            if (!IsEmptyItem(item)) item->OffsetItem(RichPoint{offset, 0}, true, true, false);
            previous = here;
        }
        // Added after the word has been moved, so the first word keeps its place and later words
        // collect the earlier steps.
        offset += step;
        if (remainder > 0) --remainder;
    }
}

// ---- vertical alignment of images ----

int CExtRichContentItem::AlignLineVertically(RichPosition first, RichPosition end, const RichItemList& list,
                                             int lineHeight) {
    // Returns the height the line has to grow to, or 0 when the given height still holds. The
    // moves assume nothing about the caller's line rectangle, which is not changed here; a
    // non-zero answer is the caller's cue to use the new height.
    if (!first || first == end || list.IsEmpty() || lineHeight < 1) return 0;

    // The items of the line up to its first block-level item; the images' measures need the
    // whole range.
    std::vector<CExtRichContentItem*> range, inLine;
    bool blockMet = false;
    for (RichPosition pos = first; pos && pos != end;) {
        CExtRichContentItem* item = list.GetNext(pos);
        range.push_back(item);
        if (item->IsBlockLevel()) blockMet = true;
        // Once a block-level item is met, the items from it onwards are measured but never moved.
        if (!blockMet) inLine.push_back(item);
    }
    auto align = [](CExtRichContentItem* item) { return item->ReadStyle().m_nVerticalAlign; };
    bool top = false, textTop = false, middle = false;
    for (CExtRichContentItem* item : range) {
        if (!IsImage(item)) continue;
        const int a = align(item);
        top |= a == RichCode::VAlignTop;
        textTop |= a == RichCode::VAlignTextTop;
        middle |= a == RichCode::VAlignMiddle;
    }
    // Images aligned in other ways, such as bottom or text-bottom, do not start this adjustment;
    // they only take part in it when one of these three is present.
    if (!top && !textTop && !middle) return 0;

    // Tallest heights on the line: M of the middle images, B of the text-bottom images, U of the
    // text-top images and T of the non-empty text runs. Each stays 0 when there is none.
    int M = 0, B = 0, U = 0, T = 0;
    for (CExtRichContentItem* item : range) {
        const int height = item->m_rcItem.Height();
        if (IsImage(item)) {
            const int a = align(item);
            if (a == RichCode::VAlignMiddle) M = std::max(M, height);
            if (a == RichCode::VAlignTextBottom) B = std::max(B, height);
            if (a == RichCode::VAlignTextTop) U = std::max(U, height);
        } else if (item->m_nKind == kRichItemText && !item->IsBlockLevel() && !IsEmptyItem(item)) {
            T = std::max(T, height);
        }
    }
    // h is how far a middle image sticks out on each side of the text, V the larger overhang below
    // the text and N the height that holds everything. A middle image of 40 beside text of 16
    // gives h = 12, V = 12 and N = 12 + 12 + 16 = 40.
    const int h = (M - T) / 2;
    const int V = U - T >= h ? U - T : h;
    const int N = std::max(B - T, h) + V + T;

    int answer = 0;
    // The whole line first moves down by the growth, which makes the new room at the top. In the
    // example, with a line height of 16, each item moves down by 24.
    if (N > lineHeight) {
        answer = N;
        for (CExtRichContentItem* item : inLine)
            if (!IsEmptyItem(item)) MoveVertically(item, N - lineHeight);
    }
    // Moves the non-empty images with one alignment, each by a distance worked out from its own
    // height.
    auto images = [&](int code, auto&& dy) {
        for (CExtRichContentItem* item : inLine)
            if (IsImage(item) && align(item) == code && !IsEmptyItem(item)) MoveVertically(item, dy(item));
    };
    // The image drops by what it is taller than the text, or by half of that for a middle image:
    // 12 for an image of 40 beside text of 16.
    if (textTop) images(RichCode::VAlignTextTop, [&](CExtRichContentItem* i) { return i->m_rcItem.Height() - T; });
    if (middle)
        images(RichCode::VAlignMiddle, [&](CExtRichContentItem* i) { return (i->m_rcItem.Height() - T) / 2; });
    // Then the line is lifted by the overhang below the text. In the example the text ends 24 - 12
    // = 12 lower than it began and the image 24 + 12 - 12 = 24 lower.
    if (V > 0) {
        for (CExtRichContentItem* item : inLine) {
            if (IsEmptyItem(item)) continue;
            // Top and bottom images belong to the edges of the line and not to its text, so the
            // lift passes them by.
            if (IsImage(item) && (align(item) == RichCode::VAlignTop || align(item) == RichCode::VAlignBottom))
                continue;
            MoveVertically(item, -V);
        }
    }
    if (top) {
        // The height must be raised before the images move, because the lambda below reads it by
        // reference. In a line of 40, an image of 10 goes up by 30.
        lineHeight = std::max(lineHeight, N);
        images(RichCode::VAlignTop, [&](CExtRichContentItem* i) { return -(lineHeight - i->m_rcItem.Height()); });
    }
    return answer;
}

// ---- moving and bounding ----

void CExtRichContentItem::OffsetItem(RichPoint delta, bool self, bool children, bool force) {
    // `force` lifts the position test for this item only; the recursive calls below pass false, so
    // positioned descendants are still tested.
    if (!force) {
        // Own position of elements; runs follow their container (their effective position is
        // static), so text inside a positioned box still moves with its line.
        const int position = GetEffectivePosition();
        if (position == RichCode::PositionAbsolute || position == RichCode::PositionFixed) return;
    }
    if (delta.x == 0 && delta.y == 0) return;
    // Done only for a real move and before any rectangle changes, as the index would otherwise
    // outlive the rectangles it was built for.
    if (m_pLayout) m_pLayout->InvalidatePaintIndex();
    if (self) m_rcItem = RichOffsetRect(m_rcItem, delta.x, delta.y);
    if (!children) return;
    for (CExtRichContentItem* child : m_listChildren) {
        const int position = child->GetEffectivePosition();
        // Absolutely positioned and fixed children stay behind together with their whole subtrees.
        if (position == RichCode::PositionRelative || position == RichCode::PositionStatic)
            child->OffsetItem(delta, true, true, false);
    }
}

// Sets the item's rectangle to the union of its shown children. With `nested` false, child
// containers are bounded first, so sizes travel up from the leaves; with `nested` true, the
// children's rectangles are taken as they stand. Children with empty rectangles add nothing.
void CExtRichContentItem::BoundChildren(bool nested) {
    RichRect bound;
    for (CExtRichContentItem* child : m_listChildren) {
        if (!child->IsDisplayed(false) || child->GetEffectiveVisibility() == RichCode::VisibilityHidden) continue;
        // A leaf keeps its own rectangle: only containers are bounded by their children.
        if (!nested && !child->m_listChildren.IsEmpty()) child->BoundChildren(false);
        bound = RichUnionRect(bound, child->m_rcItem);
    }
    m_rcItem = bound;
}

// Rebuilds an inline element's rectangle from its children, depth first. A block-level element is
// only filled in when its rectangle is empty; text runs and images keep the one they have.
void CExtRichContentItem::BoundInlineElement() {
    if (m_nKind != kRichItemElement || IsImage(this)) return;
    const bool inlineLevel = IsInlineLevel();
    if (!inlineLevel && !IsEmptyItem(this)) return;
    // Cleared first, so that bounds from an earlier pass do not stay in the union.
    if (inlineLevel) m_rcItem = RichRect{};
    for (CExtRichContentItem* child : m_listChildren) {
        const bool childInline = child->m_nKind == kRichItemElement && child->IsInlineLevel();
        if (IsEmptyItem(child) || childInline) child->BoundInlineElement();
        // Collapsed white space must not lend its place to an element that has no rectangle yet.
        if (child->m_nKind == kRichItemWhiteSpace && IsEmptyItem(child)) continue;
        // While the element is still empty the child's rectangle is copied as it is, even an empty
        // one, which at least gives the element a position. After that, empty children no longer
        // change it. An empty inline element without children is passed over.
        if (!IsEmptyItem(child) || !childInline || !child->m_listChildren.IsEmpty())
            m_rcItem = IsEmptyItem(this) ? child->m_rcItem : RichUnionRect(m_rcItem, child->m_rcItem);
    }
}

void CExtRichContentItem::ClearInlineBounds() {
    // Images and no-wrap inline elements are boxes of their own, so they keep their rectangles and
    // their subtrees are not visited.
    if (m_nKind != kRichItemElement || !IsInlineLevel() || IsImage(this) || IsNoWrapInline()) return;
    int cleared = 0;
    for (CExtRichContentItem* child : m_listChildren) {
        if (!child->IsInlineLevel()) continue;
        child->ClearInlineBounds();
        ++cleared;
    }
    // An element without inline-level children keeps its rectangle, since nothing below it could
    // supply a new one. A child counts even when its own call returned at once.
    if (cleared) m_rcItem = RichRect{};
}

void CExtRichContentItem::UnionTableParts() {
    RichRect bound;
    bool any = false;
    for (CExtRichContentItem* child : m_listChildren) {
        const int display = child->GetEffectiveDisplay();
        // Relies on the display codes of the table parts lying together from the footer group to
        // the row group; a code added in between would be taken as a table part.
        if (display != RichCode::DisplayTableCell &&
            (display < RichCode::DisplayTableFooterGroup || display > RichCode::DisplayTableRowGroup))
            continue;
        // The first part is taken as it is, even when empty. An item without any table part keeps
        // its old rectangle.
        bound = any ? RichUnionRect(bound, child->m_rcItem) : child->m_rcItem;
        any = true;
    }
    if (any) m_rcItem = bound;
}

// ---- rotated documents ----

void CExtRichContentItem::RotateRect(int angle) {
    // Each rectangle is turned on its own within the layout's rectangle, so the order of parents
    // and children does not matter. With an angle of 0 the tree is walked but nothing changes.
    for (CExtRichContentItem* child : m_listChildren) child->RotateRect(angle);
    if (angle != 90 && angle != 180 && angle != 270) return;
    const RichRect layout = m_pLayout ? m_pLayout->m_rcLayout : RichRect{};
    // In 64 bits, each edge saturated: far-out boxes of hostile lengths turn without wrapping.
    const long long L = layout.left, T = layout.top, R = layout.right, B = layout.bottom;
    const long long l = m_rcItem.left, t = m_rcItem.top, r = m_rcItem.right, b = m_rcItem.bottom;
    const long long w = r - l, h = b - t;
    auto rect = [](long long left, long long top, long long right, long long bottom) {
        return RichRect{RichSaturate(left), RichSaturate(top), RichSaturate(right), RichSaturate(bottom)};
    };
    switch (angle) {
    case 90:
        // Width and height change places. In a layout of (0, 0, 100, 200), the item (10, 20, 40,
        // 30) becomes (70, 10, 80, 40): its distance from the top is now its distance from the
        // right edge.
        m_rcItem = rect(R - h - (t - T), l - L + T, R - (t - T), w + T + (l - L));
        break;
    case 180: {
        // Both distances are taken from the opposite edges and the size stays: the same item
        // becomes (60, 170, 90, 180).
        const long long left = R - r + L, top = B - b + T;
        m_rcItem = rect(left, top, left + w, top + h);
        break;
    }
    default:
        // For 270 degrees the distance from the top becomes the distance from the left edge, and
        // the same item becomes (20, 160, 30, 190).
        m_rcItem = rect(t - T + L, B - w - (l - L), L + h + (t - T), B - (l - L));
        break;
    }
}

// Places a list marker from its arguments alone; no member of the item is read. `size` is used as
// it is for all angles, so for 90 and 270 degrees the caller has to pass the width and height of
// the turned marker. `shiftB` counts only when the marker stands against the other rectangle.
RichRect CExtRichContentItem::CalcMarkerRect(int angle, int position, const RichRect& content,
                                             const RichRect& other, RichSize size, int offset, int shiftA,
                                             int shiftB) {
    // Position 1 places the marker against the other rectangle (the strip beside the content),
    // any other value against the content rectangle.
    const bool againstOther = position == 1;
    RichRect r;
    switch (angle) {
    case 0:
        // The baseline offset gives the bottom edge and the size is then taken off it. With other
        // = (0, 0, 30, 100), a size of 10 by 12, offset 15, shiftA 2 and shiftB 4, the marker is
        // (16, 1, 26, 13).
        if (againstOther) {
            r.right = other.right - shiftB;
            r.bottom = other.top + offset - shiftA;
        } else {
            r.right = content.left + size.cx;
            r.bottom = content.top + offset - shiftA;
        }
        r.left = r.right - size.cx;
        r.top = r.bottom - size.cy;
        break;
    case 90:
        if (againstOther) {
            r.bottom = other.bottom - shiftB;
            // In a document turned by 90 degrees lines advance from right to left, so the offset
            // is measured from the right edge.
            r.right = other.right - offset + shiftA;
            r.left = r.right - size.cx;
            r.top = r.bottom - size.cy;
        } else {
            r.top = content.top;
            r.left = content.right - offset + shiftA;
            r.right = r.left + size.cx;
            r.bottom = r.top + size.cy;
        }
        break;
    case 180:
        if (againstOther) {
            r.left = other.left + shiftB;
            r.top = other.bottom - offset + shiftA;
            r.right = r.left + size.cx;
        } else {
            r.right = content.right;
            r.top = content.bottom - offset - shiftA;
            r.left = r.right - size.cx;
        }
        r.bottom = r.top + size.cy;
        break;
    case 270:
        if (againstOther) {
            r.top = other.top + shiftB;
            // At 270 degrees lines advance from left to right, so the offset is measured from the
            // left edge.
            r.right = other.left + offset - shiftA;
            r.bottom = r.top + size.cy;
        } else {
            r.bottom = content.bottom;
            r.right = content.left + offset - shiftA;
            r.top = r.bottom - size.cy;
        }
        r.left = r.right - size.cx;
        break;
    default:
        break;
    }
    return r;
}

// ---- baselines ----

int CExtRichContentItem::GetBaselineShift() {
    if (!m_pParent) return 0;
    int base = 0;
    CExtRichContentItem* sibling = m_pParent->m_pPrev;
    if (!m_pParent->IsBlockLevel() && sibling && !sibling->IsBlockLevel()) base = sibling->GetBaselineShift();
    // The third is cut to whole pixels: a content height of 15 gives 4. From a base of 0, a
    // subscript then moves down by 4, and a superscript with a line gap of 2 moves up by 6, as
    // negative values go up.
    const int third = static_cast<int>(m_nContentHeight * 0.33);
    switch (ReadStyle().m_nVerticalAlign) {
    case RichCode::VAlignSuper:
        return base - GetLineGap() - third;
    case RichCode::VAlignSub:
        return base + third;
    default:
        return base;
    }
}

namespace {

// A run's own value, or for a no-wrap inline element the largest of its children's (kept once
// known).
int LargestOfChildren(CExtRichContentItem* item, std::int16_t& field, int (CExtRichContentItem::*get)()) {
    // Zero stands for "not known yet", so a result of zero is worked out again on each call, while
    // any other value is returned without another look at the children.
    if (field != 0) return field;
    if (!item->IsNoWrapInline()) return 0;
    bool any = false;
    int largest = 0;
    for (CExtRichContentItem* child : item->m_listChildren) {
        const int value = (child->*get)();
        // The first child's value is taken as it is, so that negative values are not beaten by the
        // initial zero.
        largest = any ? std::max(largest, value) : value;
        any = true;
    }
    field = RichShortLength(largest);
    return field;
}

}  // namespace

// The function passes itself as the getter, so nested no-wrap elements are resolved, and their
// values kept, from the inside out.
int CExtRichContentItem::GetAscent() { return LargestOfChildren(this, m_nAscent, &CExtRichContentItem::GetAscent); }
int CExtRichContentItem::GetLineGap() {
    return LargestOfChildren(this, m_nLineGap, &CExtRichContentItem::GetLineGap);
}
