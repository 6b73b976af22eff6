// Sizes of table cells laid out only to be measured. A table measures its cells by laying each
// out alone; that layout lays out the tables inside the cell, whose cells were laid out so one
// level down already. Remembered for one measuring pass by the size they were laid out in, the
// cells of nested tables are laid out once per size rather than once per enclosing table.
#pragma once

#include "toolkit/richcontent/rich_types.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

class CExtRichContentItem;

class CExtRichCellSizes {
public:
    // The measuring calls in progress: the outermost one starts a pass with nothing remembered.
    void EnterMeasure() {
        if (m_measuring++ == 0) m_sizes.clear();
    }
    void LeaveMeasure() { --m_measuring; }
    // The measuring layouts of cells in progress: only inside one is a size looked up or kept.
    void EnterSizing() { ++m_sizing; }
    void LeaveSizing() { --m_sizing; }
    bool Sizing() const { return m_sizing > 0; }

    // The size the cell's layout in `available` gave earlier in this pass, or null.
    const RichSize* Find(const CExtRichContentItem* cell, const RichRect& available) const;
    void Keep(const CExtRichContentItem* cell, const RichRect& available, RichSize size);

private:
    // A layout depends on the available rectangle's size, and on its right and bottom edges only
    // where they reach the unbounded range (a bounded layout moves with its rectangle).
    struct Key {
        const CExtRichContentItem* cell;
        int width, height, right, bottom;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>()(k.cell);
            for (int v : {k.width, k.height, k.right, k.bottom}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    static Key MakeKey(const CExtRichContentItem* cell, const RichRect& available);

    std::unordered_map<Key, RichSize, KeyHash> m_sizes;
    int m_measuring = 0;
    int m_sizing = 0;
};
