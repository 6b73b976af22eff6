#include "toolkit/richcontent/rich_paint_index.h"

#include "toolkit/richcontent/rich_geometry.h"
#include "toolkit/richcontent/rich_style.h"

RichRect RichRunInk(const CExtRichContentItem* run) {
    const RichRect& r = run->m_rcItem;
    const int slack = r.Height() / 2 + 2;
    return RichRect{r.left - slack, r.top - 2, r.right + slack, r.bottom + 2};
}

bool RichIsRun(const CExtRichContentItem* item) {
    return item->m_nKind == kRichItemText || item->m_nKind == kRichItemWhiteSpace;
}

bool RichRunPaintsInPlace(const CExtRichContentItem* item) {
    return item->ReadStyle().m_nDelayedDraw == RichCode::DrawDefault;
}

bool RichElementPaintsInPlace(CExtRichContentItem* item) {
    const CExtRichStyleDescription& d = item->ReadStyle();
    if (d.m_nDelayedDraw != RichCode::DrawDefault ||
        (d.m_nPosition != RichCode::PositionStatic && d.m_nPosition != RichCode::PositionInherit))
        return false;
    if (item->GetScrollOffset() != RichPoint{} || !item->GetDocked().IsEmpty() ||
        !item->GetDockedFill().IsEmpty() || item->GetEffectiveDisplay() == RichCode::DisplayListItem)
        return false;
    if (d.m_nScrollBarH == 2 || d.m_nScrollBarV == 2 || d.m_nOverflow == RichCode::OverflowHidden ||
        d.m_nOverflow == RichCode::OverflowAuto)
        return false;
    return d.m_strBackgroundImage.empty() && d.m_rcBackgroundExtend.left <= 0 && d.m_rcBackgroundExtend.top <= 0 &&
           d.m_rcBackgroundExtend.right <= 0 && d.m_rcBackgroundExtend.bottom <= 0 && d.m_rcMargin.left >= 0 &&
           d.m_rcMargin.top >= 0 && d.m_rcMargin.right >= 0 && d.m_rcMargin.bottom >= 0;
}

bool RichDisjoint(const RichRect& a, const RichRect& b) {
    return a.right <= b.left || a.left >= b.right || a.bottom <= b.top || a.top >= b.bottom;
}

namespace {

// Adds the ink of an item and its subtree to `bound`; false when some item of it may paint
// outside what is added (an element drawn beyond its box, any item but runs and elements), or
// when the subtree has more than `budget` items left (-1 for no limit): the caller then paints it.
bool AddInk(CExtRichContentItem* item, RichRect& bound, bool& any, int& budget) {
    if (budget >= 0 && budget-- == 0) return false;
    if (RichIsRun(item)) {
        RichHoldRect(bound, any, RichRunInk(item));
        return RichRunPaintsInPlace(item);
    }
    if (!item->IsElement()) return false;
    RichHoldRect(bound, any, item->m_rcItem);
    // The children first: the element's own test reads its style and extras.
    for (CExtRichContentItem* child : item->m_listChildren)
        if (!AddInk(child, bound, any, budget)) return false;
    return RichElementPaintsInPlace(item);
}

}  // namespace

bool RichInkOutside(CExtRichContentItem* item, const RichRect& clip) {
    if (RichIsRun(item)) return RichRunPaintsInPlace(item) && RichDisjoint(RichRunInk(item), clip);
    if (!item->IsElement() || !RichDisjoint(item->m_rcItem, clip)) return false;
    // A group of a few items (a word's element, a combo's pictures) is looked at whole.
    constexpr int kSmallSubtree = 64;
    RichRect ink;
    bool any = false;
    int budget = kSmallSubtree;
    return AddInk(item, ink, any, budget) && RichDisjoint(ink, clip);
}

CExtRichPaintIndex::Chunks CExtRichPaintIndex::For(CExtRichContentItem* parent) {
    const RichChildItems& children = parent->m_listChildren;
    std::size_t count = 0;
    for (const CExtRichContentItem* child = children.GetHead(); child && count < kMinChildren; child = child->m_pNext)
        ++count;
    if (count < kMinChildren) return nullptr;
    if (auto known = m_chunks.find(parent); known != m_chunks.end()) return known->second;
    auto chunks = std::make_shared<std::vector<Chunk>>();
    for (RichPosition pos = children.GetHeadPosition(); pos;) {
        Chunk chunk;
        chunk.m_first = pos;
        chunk.m_plain = true;
        bool any = false;
        while (pos && chunk.m_count < kChunkSize) {
            CExtRichContentItem* child = children.GetNext(pos);
            // Once a child is not plain the chunk is painted child by child: its ink no longer matters.
            int unlimited = -1;
            if (chunk.m_plain) chunk.m_plain = AddInk(child, chunk.m_ink, any, unlimited);
            ++chunk.m_count;
        }
        chunks->push_back(chunk);
    }
    m_chunks[parent] = chunks;
    return chunks;
}
