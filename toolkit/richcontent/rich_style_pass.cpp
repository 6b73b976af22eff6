// The style pass: every element's computed style from its collected rule over its parent's,
// the generated ::before and ::after runs, the registration of positioned and docked children,
// list numbers and list markers; and the application of a declaration text to one item.
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_support.h"
#include "toolkit/richcontent/rich_rule_pool.h"
#include "toolkit/richcontent/rich_text.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

void AddOnce(RichItemList& list, std::unordered_set<const CExtRichContentItem*>& members,
             CExtRichContentItem* item) {
    if (members.insert(item).second) list.AddTail(item);
}

// Takes a generated item out of the tree and the document and deletes it.
void DestroyGenerated(CExtRichContentItem* parent, CExtRichContentItem* item) {
    parent->m_listChildren.Remove(item);
    if (CExtRichContentLayout* doc = item->m_pLayout) doc->m_listItems.Remove(item);
    delete item;
}

// A run of generated text owned by the document, not yet linked into a tree.
CExtRichContentItem* NewGeneratedRun(CExtRichContentItem* owner, const RichString& text, std::uint8_t flag) {
    CExtRichContentLayout* doc = owner->m_pLayout;
    auto* run = new (doc) CExtRichContentItem(doc, kRichItemText, nullptr, nullptr, nullptr);
    run->m_pPrev = nullptr;
    run->m_pNext = nullptr;
    run->m_strName = text;
    run->SetText(text);
    run->m_nPassFlags |= flag;
    if (doc) doc->m_listItems.AddTail(run);
    return run;
}

int NumberAttribute(CExtRichContentItem* item, int fallback) {
    CExtRichContentItem* value = item->FindAttribute(u"value");
    if (!value) return fallback;
    try {
        return std::stoi(std::string(value->m_strValue.begin(), value->m_strValue.end()));
    } catch (...) {
        return fallback;
    }
}

int ListStartValue(CExtRichContentItem* list) {
    CExtRichContentItem* start = list->FindAttribute(u"start");
    if (!start) return 1;
    try {
        return std::stoi(std::string(start->m_strValue.begin(), start->m_strValue.end()));
    } catch (...) {
        return 1;
    }
}

bool IsNumberedType(int type) {
    return type != RichCode::ListNone && type != RichCode::ListCircle && type != RichCode::ListDisc &&
           type != RichCode::ListSquare && type >= 0 && type < RichCode::ListTypeInherit;
}

// The first of an element's first two children that carries the flag, or null. An inside list
// marker is made the first child after the generated ::before run, so on the next pass either
// may stand in front of the other.
CExtRichContentItem* LeadingFlagged(CExtRichContentItem* element, std::uint8_t flag) {
    RichPosition pos = element->m_listChildren.GetHeadPosition();
    for (int i = 0; i < 2 && pos; ++i) {
        CExtRichContentItem* child = element->m_listChildren.GetNext(pos);
        if (child->m_nPassFlags & flag) return child;
    }
    return nullptr;
}

// The width of a marker text "n.  " in the font of a description.
int MarkerTextWidth(CExtRichContentItem* item, RichDcHandle dc, const CExtRichStyleDescription& style, bool ownFont) {
    const RichString text = FormatListNumber(style.m_nListStyleType, item->GetListNumber(), true) + u".  ";
    CExtRichContentLayout* doc = item->m_pLayout;
    if (!doc) return 0;
    if (!ownFont) return doc->MeasureText(dc, text.c_str(), static_cast<int>(text.size())).cx;
    RichFontScope scope(dc, style, doc->m_nAngle, false);
    return doc->MeasureText(dc, text.c_str(), static_cast<int>(text.size())).cx;
}

// An inside marker: an inline-block of the list item's style as wide as its bullet, image or
// number text, made the item's first child.
void PlaceInsideMarker(CExtRichContentItem* item, RichDcHandle dc) {
    CExtRichContentLayout* doc = item->m_pLayout;
    if (CExtRichContentItem* earlier = LeadingFlagged(item, kRichListMarker)) DestroyGenerated(item, earlier);
    const CExtRichStyleDescription& style = item->ReadStyle();
    if (style.m_nListStyleType == RichCode::ListNone && style.m_strListStyleImage.empty()) return;

    auto* marker = new (doc) CExtRichContentItem(doc, kRichItemElement, nullptr, nullptr, nullptr);
    marker->m_pPrev = nullptr;
    marker->m_pNext = nullptr;
    marker->m_strName = u"$$ListMarker$$";
    marker->m_nPassFlags |= kRichListMarker;
    if (doc) doc->m_listItems.AddTail(marker);
    marker->m_pParent = item;
    item->m_listChildren.AddHead(marker);

    CExtRichStyleDescription& own = marker->GetStyle();
    own = style;
    own.m_nDisplay = RichCode::DisplayInlineBlock;
    marker->m_bStyleValid = true;
    marker->m_bRuleCached = true;
    const int dpi = RichPlatform().DpiX();
    int width = 0;
    RichBitmap* image = doc && !style.m_strListStyleImage.empty() ? doc->FindImage(style.m_strListStyleImage) : nullptr;
    if (image) {
        width = image->GetPixelSize().cx + RichMulDiv(10, dpi, 96);
    } else if (style.m_nListStyleType == RichCode::ListCircle || style.m_nListStyleType == RichCode::ListDisc ||
               style.m_nListStyleType == RichCode::ListSquare) {
        const RichSize bullet = style.m_nListStyleType == RichCode::ListSquare
                                    ? CExtRichContentItem::GetMarkerSizeSquare()
                                    : CExtRichContentItem::GetMarkerSizeRound();
        width = RichMulDiv(bullet.cx, dpi, 96) + RichMulDiv(10, dpi, 96);
    } else {
        marker->SetListNumber(item->GetListNumber());
        width = MarkerTextWidth(marker, dc, own, true);
    }
    own.m_nWidth = width;
    own.m_nMarkerMinWidth = width;
    own.m_nHeight = 1;
}

bool IsZero(const RichRect& r) { return r.left <= 0 && r.top <= 0 && r.right <= 0 && r.bottom <= 0; }

// The attribute "border" gives a width only: in a browser page, without a border style of the
// table's own, the frames are drawn as thin grey lines, as browsers show them.
constexpr RichColor kFrameGrey = 0x00A0A0A0;

bool IsTableElement(CExtRichContentItem* item) {
    return item->m_nKind == kRichItemElement && (item->ReadStyle().m_nDisplay == RichCode::DisplayTable ||
                                                 item->ReadStyle().m_nDisplay == RichCode::DisplayInlineTable);
}

// A page's cells are padded by their table's "cellpadding" (one pixel without it).
RichRect PageCellPadding(CExtRichContentLayout* doc, CExtRichContentItem* table, const CExtRichStyleDescription& t) {
    const CExtRichContentItem* attribute = table->FindAttribute(u"cellpadding");
    if (!attribute || attribute->m_strValue.empty()) return RichRect{1, 1, 1, 1};
    const int x = std::max(0, doc->ParseLength(attribute->m_strValue, true, t, 0, nullptr, nullptr, nullptr, false));
    const int y = std::max(0, doc->ParseLength(attribute->m_strValue, false, t, 0, nullptr, nullptr, nullptr, false));
    return RichRect{x, y, x, y};
}

// In a browser page a table whose "border" attribute gives it a frame width draws that frame
// round itself too, and a "cellspacing" attribute takes the place of the page's default
// spacing between the cells.
void FrameTable(CExtRichContentItem* table, CExtRichStyleDescription& style) {
    if (table->FindAttribute(u"cellspacing")) style.m_nBorderSpacingX = style.m_nBorderSpacingY = 0;
    // The cells take the padding; the table itself is not padded by it.
    style.m_rcCellPadding = RichRect{};
    if (!table->FindAttribute(u"border")) return;
    // The style keeps its sides in the order left, right, top, bottom.
    RichRect& w = style.m_rcBorderWidth;
    if (style.m_nBorderCollapse == 0) {
        // Borders collapsed into the cells': the table keeps its left and top lines, the cells
        // draw the others.
        bool styled = false;
        for (int side = 0; side < 4; ++side) styled = styled || style.m_nBorderStyle[side] > RichCode::BorderInherit;
        if (styled) return;
        w.right = w.bottom = 0;
    }
    const int widths[4] = {w.left, w.right, w.top, w.bottom};
    for (int side = 0; side < 4; ++side) {
        const int width = widths[side];
        if (width <= 0 || style.m_nBorderStyle[side] > RichCode::BorderInherit) continue;
        style.m_nBorderStyle[side] = RichCode::BorderSolid;
        style.m_clrBorder[side] = kFrameGrey;
    }
}

// In a browser page a table pads every cell by its "cellpadding" (one pixel without it), inside
// the cell's frame, and frames every cell with a 1-pixel border when its "border" is set, as
// browsers have it; a cell's own padding or border keeps precedence.
void TakeTableAttributes(CExtRichContentItem* cell, CExtRichStyleDescription& style) {
    CExtRichContentItem* table = cell->m_pParent;
    while (table && !IsTableElement(table)) table = table->m_pParent;
    if (!table) return;
    const CExtRichStyleDescription& t = table->ReadStyle();
    CExtRichContentLayout* doc = cell->m_pLayout;
    if (IsZero(style.m_rcCellPadding) && IsZero(style.m_rcPadding)) style.m_rcPadding = PageCellPadding(doc, table, t);
    const CExtRichContentItem* border = table->FindAttribute(u"border");
    if (!border || IsZero(t.m_rcBorderWidth) || !IsZero(style.m_rcBorderWidth)) return;
    if (t.m_nBorderCollapse == 0) {
        // Collapsed into single lines: each cell draws its right and bottom edges, the table
        // the left and top ones (sides in the order left, right, top, bottom).
        style.m_rcBorderWidth = RichRect{0, 0, 1, 1};
        for (int side = 0; side < 4; ++side) {
            style.m_nBorderStyle[side] = side == 1 || side == 3 ? RichCode::BorderSolid : RichCode::BorderNone;
            style.m_clrBorder[side] = kFrameGrey;
        }
        return;
    }
    style.m_rcBorderWidth = RichRect{1, 1, 1, 1};
    for (int side = 0; side < 4; ++side) {
        const bool styled = t.m_nBorderStyle[side] > RichCode::BorderInherit;
        style.m_nBorderStyle[side] = styled ? t.m_nBorderStyle[side] : RichCode::BorderSolid;
        style.m_clrBorder[side] = styled && t.m_clrBorder[side] != kRichColorNone ? t.m_clrBorder[side] : kFrameGrey;
    }
}

}  // namespace

void CExtRichContentItem::ComputeStyle(RichDcHandle dc, const CExtRichStyleDescription& parentStyle,
                                       const RichRect& layoutRect) {
    if (!IsElementOrRoot()) return;
    // Styles are shared between equal elements: what only this element changes goes into a copy.
    const bool page = m_pLayout && m_pLayout->m_bPageDocument;
    const bool cell = RefreshStyle(dc, parentStyle, false, false).m_nDisplay == RichCode::DisplayTableCell && page;
    const bool table = page && IsTableElement(this);
    // The page style sheet colours and underlines "a" for links; a named anchor is no link and
    // keeps the look of the text round it.
    const bool namedAnchor = page && RichIsTag(this, "a") && !FindAttribute(u"href");
    if (cell || table || namedAnchor) {
        CExtRichStyleDescription style = ReadStyle();
        if (cell) TakeTableAttributes(this, style);
        if (table) FrameTable(this, style);
        if (namedAnchor) {
            style.m_clrText = parentStyle.m_clrText;
            style.m_font.m_lf.lfUnderline = parentStyle.m_font.m_lf.lfUnderline;
        }
        SetComputedStyle(style);
    }

    // Generated content belongs to this item only: its children must not inherit it.
    const RichString before = ReadStyle().m_strContentBefore, after = ReadStyle().m_strContentAfter;
    const bool generated = !before.empty() || !after.empty();
    if (generated) {
        CExtRichStyleDescription& own = GetStyle();
        own.m_strContentBefore.clear();
        own.m_strContentAfter.clear();
    }
    const CExtRichStyleDescription& style = ReadStyle();
    // The children compute from this style: a shared one stays alive while they do, even if
    // one of them makes this item's style its own.
    const CExtRichStyleDescription* held = m_bStyleShared ? CExtRichStylePool::Retain(GetStylePtr()) : nullptr;

    SetScrollRange(RichSize{});
    if (m_pLayout) {
        const int position = GetEffectivePosition();
        if (position == RichCode::PositionAbsolute || position == RichCode::PositionFixed)
            AddOnce(m_pLayout->m_listPass, m_pLayout->m_setPass, this);
        else if (position == RichCode::PositionRelative)
            AddOnce(m_pLayout->m_listPaintMiddle, m_pLayout->m_setPaintMiddle, this);
    }
    if (CBoxExtras* extras = FindExtras()) {
        extras->m_listDocked.RemoveAll();
        extras->m_listDockedFill.RemoveAll();
    }

    // List numbers are given in the same walk, each child once its style is known (a running
    // number for list items; a child's index is read from its links): a second walk over a long
    // page's children cost as much as the first.
    int number = ListStartValue(this);
    for (RichPosition pos = m_listChildren.GetHeadPosition(); pos;) {
        if (m_pLayout && !m_pLayout->KeepWorking()) break;
        CExtRichContentItem* child = m_listChildren.GetNext(pos);
        child->m_bStyleValid = false;
        child->m_pParent = this;
        if (child->m_nKind != kRichItemElement) continue;

        // Behind an inside list marker, the ::before run is the second child.
        if (CExtRichContentItem* head = LeadingFlagged(child, kRichGeneratedBefore)) DestroyGenerated(child, head);
        CExtRichContentItem* tail = child->m_listChildren.GetTail();
        if (tail && (tail->m_nPassFlags & kRichGeneratedAfter)) DestroyGenerated(child, tail);

        child->ComputeStyle(dc, style, layoutRect);
        const CExtRichStyleDescription& childStyle = child->ReadStyle();
        if (childStyle.m_nDisplay == RichCode::DisplayUiDock) {
            const int dock = childStyle.m_nUiDock;
            if (dock == RichCode::DockNone || dock == RichCode::DockFill || dock == RichCode::DockPreFill)
                Extras().m_listDockedFill.AddTail(child);
            else
                Extras().m_listDocked.AddTail(child);
        }
        // ComputeStyle put the child's generated texts back after its own children.
        if (!childStyle.m_strContentBefore.empty()) {
            CExtRichContentItem* run =
                NewGeneratedRun(child, child->ResolveContentText(childStyle.m_strContentBefore), kRichGeneratedBefore);
            run->m_pParent = child;
            child->m_listChildren.AddHead(run);
        }
        if (!childStyle.m_strContentAfter.empty()) {
            CExtRichContentItem* run =
                NewGeneratedRun(child, child->ResolveContentText(childStyle.m_strContentAfter), kRichGeneratedAfter);
            run->m_pParent = child;
            child->m_listChildren.AddTail(run);
        }

        if (child->GetEffectiveDisplay() != RichCode::DisplayListItem) continue;
        child->SetListNumber(NumberAttribute(child, number));
        // A value or start of 2147483647 stays there rather than wrapping to the negatives.
        number = child->GetListNumber() < INT_MAX ? child->GetListNumber() + 1 : INT_MAX;
        const CExtRichStyleDescription& listStyle = child->ReadStyle();
        if (listStyle.m_nListStylePosition == RichCode::ListInside) {
            PlaceInsideMarker(child, dc);
        } else if (IsNumberedType(listStyle.m_nListStyleType) && listStyle.m_strListStyleImage.empty()) {
            child->SetMarkerWidth(MarkerTextWidth(child, dc, listStyle, false));
        }
    }

    if (generated) {
        CExtRichStyleDescription& own = GetStyle();
        own.m_strContentBefore = before;
        own.m_strContentAfter = after;
    }
    CExtRichStylePool::Release(held);
}

void CExtRichContentItem::ApplyStyleText(const RichString& text) {
    if (!m_pLayout) return;
    CExtRichContentItem temp(m_pLayout, kRichItemElement, nullptr, nullptr, nullptr);
    temp.m_pPrev = nullptr;
    temp.m_pNext = nullptr;
    temp.m_strName = u"$$TempClassName$$ style=\"" + text + u"\"";
    temp.ParseTagText();
    CExtRichStyleDescription base = ReadStyle();
    CExtRichStyleRule rule;
    temp.CollectRule(rule, base);
    if (rule.IsEmpty()) return;
    CExtRichStyleDescription computed;
    rule.ComputeDescription(base, computed);
    GetStyle() = computed;
    m_bRuleCached = true;
    m_bStyleValid = true;
}
