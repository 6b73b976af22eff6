#include "toolkit/richcontent/rich_cell_sizes.h"

#include "toolkit/richcontent/rich_layout_support.h"

CExtRichCellSizes::Key CExtRichCellSizes::MakeKey(const CExtRichContentItem* cell, const RichRect& available) {
    // Edges well inside the bounded range all count as one: the layout compares edges with the
    // unbounded range only, and the boxes inside a cell reach a little beyond its edges at most.
    constexpr int kBounded = -1;
    constexpr int limit = kRichUnboundedLimit - 0x1000;
    return Key{cell, available.Width(), available.Height(), available.right >= limit ? available.right : kBounded,
               available.bottom >= limit ? available.bottom : kBounded};
}

const RichSize* CExtRichCellSizes::Find(const CExtRichContentItem* cell, const RichRect& available) const {
    if (!Sizing()) return nullptr;
    const auto found = m_sizes.find(MakeKey(cell, available));
    return found == m_sizes.end() ? nullptr : &found->second;
}

void CExtRichCellSizes::Keep(const CExtRichContentItem* cell, const RichRect& available, RichSize size) {
    if (Sizing()) m_sizes[MakeKey(cell, available)] = size;
}
