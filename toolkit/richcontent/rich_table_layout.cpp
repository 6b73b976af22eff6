/*
 * Turns a table item into a grid of rows and columns with cell spans, and supplies the comparison
 * and merge helpers for sizes and rectangles. Build first collects the rows in display order,
 * places every cell to learn the column count, then sizes the grid with Init and AllocateSpanGrid
 * before writing cells and spans. One array, m_arrSpans, describes both real spans and the slots
 * they cover; SetSpan, SetCovered and GetSpanKind depend on its sign rule. Init zeroes the column
 * widths, and the total and range functions measure whatever those arrays and the row heights hold
 * when called.
 */
#include "toolkit/richcontent/rich_table_layout.h"

#include "toolkit/richcontent/rich_style.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

// Does nothing outside Windows, so callers need no platform check of their own.
void RichSetLastErrorInvalidParameter() {
#ifdef _WIN32
    ::SetLastError(ERROR_INVALID_PARAMETER);
#endif
}

namespace {

template <class V>
int Sign3(const V& a, const V& b) {
    // Uses two comparisons instead of a subtraction, which could overflow for ints far apart. A
    // NaN is neither smaller nor larger, so it compares as equal to everything.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// ---- comparison helpers ----

int CompareDouble(const double* a, const double* b) { return Sign3(*a, *b); }
int CompareInt(const int* a, const int* b) { return Sign3(*a, *b); }
// Any nonzero value counts as true, so 5 and 1 compare as equal.
int CompareBool(const int* a, const int* b) { return Sign3(*a != 0, *b != 0); }
int CompareIntPair(const int* a, const int* b) {
    if (int c = Sign3(a[0], b[0])) return c;
    return Sign3(a[1], b[1]);
}
// Indexes 0 and 2 decide before 1 and 3. {1, 9, 4, 9} sorts before {1, 0, 5, 0}: index 0 ties,
// then 4 < 5 settles it and the 9 at index 1 is never compared.
int CompareRectOrder(const int* a, const int* b) {
    for (int i : {0, 2, 1, 3})
        if (int c = Sign3(a[i], b[i])) return c;
    return 0;
}
// A source side equal to kRichUnsetPixels leaves the target side as it was, so a partly filled
// source overrides only what it sets. Zero is a real value and does overwrite.
void MergeRectSides(int* target, const int* source) {
    for (int i = 0; i < 4; ++i)
        if (source[i] != kRichUnsetPixels) target[i] = source[i];
}

// ---- rows and span lists ----

void CExtRichTableRow::SetCellCount(int count) {
    // A row only grows here; a smaller count keeps the cells it already has.
    if (count > GetSize()) SetSize(count);
}

// The three lists run in parallel, one entry per spanning cell, with the cell number in x and the
// row in y, as RecordSpan fills them.
CExtRichContentItem::span_info_array_t::span_info_array_t(const std::vector<RichPoint>& positions,
                                                          const std::vector<RichSize>& spans,
                                                          const std::vector<CExtRichContentItem*>& cells) {
    const std::size_t n = positions.size();
    SetSize(static_cast<int>(n));
    // Checked reads: a span or cell list shorter than the positions raises.
    for (std::size_t i = 0; i < n; ++i) {
        span_info_t& info = ElementAt(static_cast<int>(i));
        info.m_nCellIndex = positions[i].x;
        info.m_nRow = positions[i].y;
        info.m_nColSpan = spans.at(i).cx;
        info.m_nRowSpan = spans.at(i).cy;
        info.m_pCell = cells.at(i);
    }
    Sort(true);
}

int CExtRichContentItem::span_info_array_t::Compare(const span_info_t* a, const span_info_t* b) const {
    // The cell number decides before the row, so cell 0 of row 2 compares as less than cell 1 of
    // row 0.
    if (int c = Sign3(a->m_nCellIndex, b->m_nCellIndex)) return c;
    return Sign3(a->m_nRow, b->m_nRow);
}

void CExtRichContentItem::span_info_array_t::Swap(span_info_t* a, span_info_t* b) { std::swap(*a, *b); }

// ---- the grid ----

CExtRichTableLayout& CExtRichContentItem::GetTableLayout() {
    CBoxExtras& extras = Extras();
    // The grid is made on first use, so asking for it is enough to create an empty one.
    if (!extras.m_pTableLayout) extras.m_pTableLayout = new CExtRichTableLayout;
    return *extras.m_pTableLayout;
}

CExtRichTableLayout::~CExtRichTableLayout() { Clear(); }

void CExtRichTableLayout::Clear() {
    m_arrSpans.RemoveAll();
    m_arrColPercent.RemoveAll();
    m_arrColPrefWidths.RemoveAll();
    m_arrColMinWidths.RemoveAll();
    // The grid owns its rows through plain pointers. They must be deleted before RemoveAll, which
    // would drop the pointers and leak the rows.
    for (int i = 0; i < GetSize(); ++i) delete ElementAt(i);
    RemoveAll();
}

// Throws away the old grid and makes one with `rows` rows of `columns` slots each. Spans are not
// set up here: until AllocateSpanGrid runs, SpanIndex finds no slot and GetSpan answers 1 by 1
// everywhere.
void CExtRichTableLayout::Init(int columns, int rows) {
    Clear();
    SetSize(rows);
    for (int r = 0; r < rows; ++r) {
        CExtRichTableRow*& row = ElementAt(r);
        if (!row) row = new CExtRichTableRow;
        row->SetSize(columns);
    }
    m_arrColPercent.SetSize(columns);
    m_arrColPrefWidths.SetSize(columns);
    m_arrColMinWidths.SetSize(columns);
    for (int c = 0; c < columns; ++c) {
        m_arrColPercent[c] = 0.0;
        m_arrColPrefWidths[c] = 0;
        m_arrColMinWidths[c] = 0;
    }
}

CExtRichTableRow* CExtRichTableLayout::GetRow(int index) const {
    return index >= 0 && index < GetSize() ? GetAt(index) : nullptr;
}

int CExtRichTableLayout::GetColumnCount() const {
    // The first row speaks for the whole grid, since Init gives every row the same size. A grid
    // without rows has no columns.
    const CExtRichTableRow* first = GetRow(0);
    return first ? first->GetSize() : 0;
}

// The sums saturate (RichAdd): a hostile table must not wrap them.
long CExtRichTableLayout::GetTotalPrefWidth() const {
    // The entries are longs, which are wider than int on some platforms, so each is cut to the int
    // range before it is added.
    int sum = 0;
    for (int c = 0; c < m_arrColPrefWidths.GetSize(); ++c)
        sum = RichAdd(sum, RichSaturate(static_cast<long long>(m_arrColPrefWidths[c])));
    return sum;
}

long CExtRichTableLayout::GetTotalMinWidth() const {
    int sum = 0;
    for (int c = 0; c < m_arrColMinWidths.GetSize(); ++c)
        sum = RichAdd(sum, RichSaturate(static_cast<long long>(m_arrColMinWidths[c])));
    return sum;
}

// ---- rows in display order ----

namespace {

int CellSpan(int value) { return value < 1 ? 1 : value; }

// As in HTML, a cell spans at most 1000 columns, so a hostile span cannot make a huge grid.
constexpr int kMaxColSpan = 1000;

// Notes only cells that span more than one row or column. `number` counts the cells in the row and
// is not a grid column: after a cell with colspan 2, the next cell has number 1 although Build
// places it at column 2. The spans are stored as styled, not cut to the table.
void RecordSpan(CExtRichContentItem* cell, int number, int row, std::vector<RichPoint>& positions,
                std::vector<RichSize>& spans, std::vector<CExtRichContentItem*>& cells) {
    const CExtRichStyleDescription& style = cell->ReadStyle();
    const int colspan = CellSpan(style.m_nColSpan), rowspan = CellSpan(style.m_nRowSpan);
    if (colspan <= 1 && rowspan <= 1) return;
    positions.push_back(RichPoint{number, row});
    spans.push_back(RichSize{colspan, rowspan});
    cells.push_back(cell);
}

}  // namespace

namespace {

// The rows of one group in display order (a row element, or the group itself for a run of
// cells standing directly in it), each with its cells when `sources` is given.
void WalkRowGroup(CExtRichContentItem* group, RichSize& counts, std::vector<RichPoint>& positions,
                  std::vector<RichSize>& spans, std::vector<CExtRichContentItem*>& cells,
                  std::vector<CExtRichContentItem*>& rows, std::vector<CExtRichTableLayout::RowSource>* sources) {
    if (!group) return;
    // Cells directly in a table are no row of it; directly in a row group they make one.
    const int groupDisplay = group->GetEffectiveDisplay();
    const bool isTable = groupDisplay == RichCode::DisplayTable || groupDisplay == RichCode::DisplayInlineTable;
    std::vector<CExtRichContentItem*> pending;
    // Turns the waiting run of direct cells into one row, with the group standing in as its row
    // element. Cells, a row, then more cells thus give three rows, with the group listed twice.
    auto flushPending = [&] {
        if (pending.empty()) return;
        rows.push_back(group);
        ++counts.cy;
        counts.cx = std::max(counts.cx, static_cast<int>(pending.size()));
        if (sources) sources->push_back(CExtRichTableLayout::RowSource{group, pending});
        pending.clear();
    };
    for (CExtRichContentItem* child : group->m_listChildren) {
        const int display = child->GetEffectiveDisplay();
        if (display == RichCode::DisplayTableRow) {
            // The run before this row must be closed first, or it would land after the row and the
            // index already recorded for its spans would be wrong.
            flushPending();
            rows.push_back(child);
            ++counts.cy;
            CExtRichTableLayout::RowSource source{child, {}};
            int number = 0;
            for (CExtRichContentItem* cell : child->m_listChildren) {
                if (cell->GetEffectiveDisplay() != RichCode::DisplayTableCell) continue;
                // The row was counted just above, so its index is counts.cy - 1. A row element
                // without cells still counts as a row.
                RecordSpan(cell, number++, counts.cy - 1, positions, spans, cells);
                if (sources) source.cells.push_back(cell);
            }
            // This is the largest number of cells in a row, without regard to spans. Build works
            // out the real column count itself.
            counts.cx = std::max(counts.cx, number);
            if (sources) sources->push_back(std::move(source));
        } else if (display == RichCode::DisplayTableCell && !isTable) {
            // The pending row is appended when the run of direct cells ends: its index is the
            // next row's.
            RecordSpan(child, static_cast<int>(pending.size()), counts.cy, positions, spans, cells);
            pending.push_back(child);
        }
    }
    flushPending();
}

// Header groups, body groups, the table's own rows, then footer groups.
void WalkTable(CExtRichContentItem* table, RichSize& counts, std::vector<RichPoint>& positions,
               std::vector<RichSize>& spans, std::vector<CExtRichContentItem*>& cells,
               std::vector<CExtRichContentItem*>& rows, std::vector<CExtRichTableLayout::RowSource>* sources) {
    // Every call scans all children for one display kind, so a footer group that stands first in
    // the source still comes last, while groups of one kind keep their source order.
    auto groups = [&](int display) {
        for (CExtRichContentItem* child : table->m_listChildren)
            if (child->GetEffectiveDisplay() == display)
                WalkRowGroup(child, counts, positions, spans, cells, rows, sources);
    };
    groups(RichCode::DisplayTableHeaderGroup);
    groups(RichCode::DisplayTableRowGroup);
    // Passing the table itself picks up only its direct rows; the row groups among its children
    // are neither rows nor cells and are skipped, so no row is collected twice.
    WalkRowGroup(table, counts, positions, spans, cells, rows, sources);
    groups(RichCode::DisplayTableFooterGroup);
}

}  // namespace

// Adds to the lists and counts it is given. Row numbers go on from counts.cy, so several groups
// can be collected in turn, but the counts must start at zero for the first.
void CExtRichTableLayout::CollectRowGroup(CExtRichContentItem* group, RichSize& counts,
                                          std::vector<RichPoint>& positions, std::vector<RichSize>& spans,
                                          std::vector<CExtRichContentItem*>& cells,
                                          std::vector<CExtRichContentItem*>& rows) {
    WalkRowGroup(group, counts, positions, spans, cells, rows, nullptr);
}

void CExtRichTableLayout::CollectRows(CExtRichContentItem* table, RichSize& counts, std::vector<RichPoint>& positions,
                                      std::vector<RichSize>& spans, std::vector<CExtRichContentItem*>& cells,
                                      std::vector<CExtRichContentItem*>& rows) {
    if (table) WalkTable(table, counts, positions, spans, cells, rows, nullptr);
}

std::vector<CExtRichTableLayout::RowSource> CExtRichTableLayout::CollectRowSources(CExtRichContentItem* table) {
    std::vector<RowSource> sources;
    if (!table) return sources;
    RichSize counts;
    std::vector<RichPoint> positions;
    std::vector<RichSize> spans;
    std::vector<CExtRichContentItem*> cells, rows;
    // The span lists and counts are by-products that the walk has to fill; only the row sources
    // are returned.
    WalkTable(table, counts, positions, spans, cells, rows, &sources);
    return sources;
}

// ---- span grid ----

int CExtRichTableLayout::SpanIndex(int column, int row) const {
    const int columns = GetColumnCount(), rows = GetSize();
    if (column < 0 || row < 0 || column >= columns || row >= rows) return -1;
    // Slots are stored row by row: column 2 of row 1 in a grid five columns wide is index 1 * 5 +
    // 2 = 7. The product is formed in 64 bits so that it cannot wrap before it is checked against
    // the array size.
    const long long index = static_cast<long long>(row) * columns + column;
    return index < m_arrSpans.GetSize() ? static_cast<int>(index) : -1;
}

// Needs the rows that Init makes, since the size is read from them. Every slot starts as 1 by 1,
// the mark of a cell without spans.
void CExtRichTableLayout::AllocateSpanGrid() {
    m_arrSpans.RemoveAll();
    const int columns = GetColumnCount(), rows = GetSize();
    if (columns == 0 || rows == 0) return;
    m_arrSpans.SetSize(columns * rows);
    for (int i = 0; i < m_arrSpans.GetSize(); ++i) m_arrSpans[i] = RichSize{1, 1};
}

RichSize CExtRichTableLayout::GetSpan(int column, int row) const {
    const int index = SpanIndex(column, row);
    return index < 0 ? RichSize{1, 1} : m_arrSpans[index];
}

void CExtRichTableLayout::SetSpan(int column, int row, RichSize span) {
    const int index = SpanIndex(column, row);
    if (index < 0) return;
    // Both parts are kept at 1 or more, because a zero or negative part marks a covered slot.
    m_arrSpans[index] = RichSize{std::max(span.cx, 1), std::max(span.cy, 1)};
}

// Stores the way back to the cell that covers this slot. For a 2 by 2 cell at column 2, row 0,
// slot (3, 0) gets {-1, 0}, slot (2, 1) gets {0, -1} and slot (3, 1) gets {-1, -1}. Adding the
// pair to the slot's own position gives the origin, which must lie above or to the left, or the
// slot would not read as covered.
void CExtRichTableLayout::SetCovered(int column, int row, RichPoint origin) {
    const int index = SpanIndex(column, row);
    if (index >= 0) m_arrSpans[index] = RichSize{origin.x - column, origin.y - row};
}

// Returns 0 for a cell without spans, 1 for the origin of a spanning cell and -1 for a covered
// slot. A position outside the grid reads as 0, since GetSpan answers 1 by 1 there.
int CExtRichTableLayout::GetSpanKind(int column, int row) const {
    const RichSize span = GetSpan(column, row);
    if (span.cx == 1 && span.cy == 1) return 0;
    if (span.cx <= 0 || span.cy <= 0) return -1;
    return 1;
}

// Measures the block from column c0 to c1 and row r0 to r1, ends included. With column widths 10,
// 20 and 30, the range 1 to 9 is cut to 1 to 2, so left is 10 and right is 10 + 20 + 30 = 60. A
// reversed range returns the rectangle as it was constructed.
RichRect CExtRichTableLayout::GetRangeRect(int c0, int r0, int c1, int r1, bool preferred) const {
    const int columns = GetColumnCount(), rows = GetSize();
    RichRect rc;
    // An empty grid has no slot to measure: cut to the last column and row, the range would
    // start at index -1.
    if (columns == 0 || rows == 0) return rc;
    c0 = std::min(c0, columns - 1);
    c1 = std::min(c1, columns - 1);
    r0 = std::min(r0, rows - 1);
    r1 = std::min(r1, rows - 1);
    if (c1 < c0 || r1 < r0) return rc;
    // Checked access: an index before the grid raises the array's index error.
    const CExtArray<long>& widths = preferred ? m_arrColPrefWidths : m_arrColMinWidths;
    auto width = [&](int c) { return RichSaturate(static_cast<long long>(widths[c])); };
    auto height = [&](int r) {
        const CExtRichTableRow* row = GetAt(r);
        // A missing row counts as height 0, so the rows below it keep their place.
        return row ? (preferred ? row->m_nRowHeight : row->m_nRowMinHeight) : 0;
    };
    for (int c = 0; c < c0; ++c) rc.left = RichAdd(rc.left, width(c));
    rc.right = rc.left;
    for (int c = c0; c <= c1; ++c) rc.right = RichAdd(rc.right, width(c));
    for (int r = 0; r < r0; ++r) rc.top = RichAdd(rc.top, height(r));
    rc.bottom = rc.top;
    for (int r = r0; r <= r1; ++r) rc.bottom = RichAdd(rc.bottom, height(r));
    return rc;
}

// ---- building from a table item ----

void CExtRichTableLayout::Build(CExtRichContentItem* table) {
    // The old grid goes first, so a null table or one without rows leaves an empty grid.
    Clear();
    const std::vector<RowSource> sources = CollectRowSources(table);
    const int rows = static_cast<int>(sources.size());
    if (rows == 0) return;

    // First pass: place every cell to learn the column count. `taken[r]` marks the slots of row
    // r already held by a cell or by a row span from above.
    struct Placed {
        CExtRichContentItem* cell;
        int column, row, colspan, rowspan;
    };
    std::vector<std::vector<bool>> taken(rows);
    std::vector<Placed> placed;
    int columns = 0;
    // The row vectors grow only as far as needed, so a column past the end of one is free.
    auto isTaken = [&](int r, int c) { return c < static_cast<int>(taken[r].size()) && taken[r][c]; };
    auto take = [&](int r, int c) {
        if (c >= static_cast<int>(taken[r].size())) taken[r].resize(c + 1, false);
        taken[r][c] = true;
    };
    for (int r = 0; r < rows; ++r) {
        int c = 0;
        // Each cell takes the first free slot from the left. If A spans two rows, followed by B in
        // row 0 and C and D in row 1, A holds column 0 of both rows, so C moves to column 1 and D
        // to column 2, and the grid is three columns wide.
        for (CExtRichContentItem* cell : sources[r].cells) {
            while (isTaken(r, c)) ++c;
            const CExtRichStyleDescription& style = cell->ReadStyle();
            // Spans past the last row end there; a column span stops at a slot held by a row
            // span from above, so cells never overlap.
            const int rowspan = std::min(CellSpan(style.m_nRowSpan), rows - r);
            const int wanted = std::min(CellSpan(style.m_nColSpan), kMaxColSpan);
            // Starts at 1, as slot c is known to be free, and widens while the next slot is free.
            // A cell at column 1 that wants 3 columns while column 3 is held from above ends with
            // 2.
            int colspan = 1;
            while (colspan < wanted && !isTaken(r, c + colspan)) ++colspan;
            for (int rr = r; rr < r + rowspan; ++rr)
                for (int cc = c; cc < c + colspan; ++cc) take(rr, cc);
            placed.push_back(Placed{cell, c, r, colspan, rowspan});
            c += colspan;
        }
        columns = std::max(columns, static_cast<int>(taken[r].size()));
    }
    for (const auto& row : taken) columns = std::max(columns, static_cast<int>(row.size()));

    // The cells could not be stored while they were placed, because the column count is known only
    // now. AllocateSpanGrid must follow Init, and both must come before the spans are written.
    Init(columns, rows);
    AllocateSpanGrid();
    for (const Placed& p : placed) {
        // Only the origin slot receives the cell; the other slots of a span get just the offset
        // back to it.
        ElementAt(p.row)->SetAt(p.column, p.cell);
        // The cell is told the spans it really got, after cutting, which may be smaller than those
        // in its style.
        p.cell->SetCellSpans(p.colspan, p.rowspan);
        if (p.colspan == 1 && p.rowspan == 1) continue;
        SetSpan(p.column, p.row, RichSize{p.colspan, p.rowspan});
        for (int r = p.row; r < p.row + p.rowspan; ++r)
            for (int c = p.column; c < p.column + p.colspan; ++c)
                if (r != p.row || c != p.column) SetCovered(c, r, RichPoint{p.column, p.row});
    }
}
