// Tables: "table", "tr" and "td" laid out as grids. The measuring pass builds each table's grid
// with the needed width of every column and height of every row; the drawing pass takes it back
// by counting tables, stretches the columns to the width available and paints.
#include <algorithm>

#include "controls/html/markup_renderer.h"
#include "controls/html/markup_scanner.h"

namespace html {

namespace {

// Width (or height) of n columns (rows) of the given total size with spacing s between and
// around them and one pixel between neighbours. A grid without columns takes no room: with no
// spacing the sum would be negative.
long long GridExtent(std::size_t n, long long total, int s) {
  // Without this a table with no rows or cells would have a negative extent when s is 0: 0 + 0 -
  // 1.
  if (n == 0) return 0;
  // Three columns totalling 100 with s = 2 give 100 + 4 * 2 + 2 = 110. RenderTableRow steps by s +
  // 1 per column and per row, so the two formulas must change together.
  return total + (static_cast<long long>(n) + 1) * s + (static_cast<long long>(n) - 1);
}

// Adds up v[from, to) in 64 bits, so large widths cannot overflow the sum. Indices past the end of
// v are left out rather than read.
long long Sum(const std::vector<int>& v, std::size_t from, std::size_t to) {
  long long total = 0;
  for (std::size_t i = from; i < to && i < v.size(); ++i) total += v[i];
  return total;
}

// The first tag of a table, row or cell text: its attribute text.
std::wstring OwnAttributes(const std::wstring& text, std::size_t& after) {
  std::wstring run, tag, name, attributes;
  after = 0;
  // Moves after past the tag it reads. RenderTableCell starts the cell's content there, while the
  // other callers need only the attributes.
  NextRunAndTag(text, after, run, tag);
  SplitTag(tag, name, attributes);
  return attributes;
}

// Turns a bgeffect value into the number given to PaintBackground: the index in kKinds, so
// "vgradient" gives 2, or -1 for "transparent", which the callers take as no fill. Other text is
// read as a number. The order of the names is therefore part of their meaning.
int BackgroundKind(const std::wstring& value, int current, const LengthUnits& units) {
  static const wchar_t* const kKinds[] = {L"solid",      L"hgradient",  L"vgradient", L"hcgradient",
                                          L"vcgradient", L"3hgradient", L"3vgradient", L"noise",
                                          L"diagshade",  L"hshade",     L"vshade",    L"hbump",
                                          L"vbump",      L"softbump",   L"hardbump",  L"metal"};
  if (value == L"transparent") return -1;
  for (int i = 0; i < 16; ++i)
    if (value == kKinds[i]) return i;
  return ParseLength(current, value, false, units);
}

// Column widths and row heights from the measured cells, narrow spans first.
void ResolveSpans(TableLayout& layout) {
  const std::size_t rows = layout.rowHeights.size(), columns = layout.columnWidths.size();
  // The top left slot of a cell and its span in one direction. Each cell goes into both lists,
  // since its width and its height are settled separately.
  struct Slot {
    std::size_t r, c;
    int span;
  };
  std::vector<Slot> byColumns, byRows;
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < columns; ++c) {
      const CellRecord& cell = layout.cells[r][c];
      // Slots covered by another cell hold -1 and stay out, so a spanning cell is counted once,
      // from its own slot.
      if (cell.colSpan >= 1) byColumns.push_back({r, c, cell.colSpan});
      if (cell.rowSpan >= 1) byRows.push_back({r, c, cell.rowSpan});
    }
  // Narrow spans first, each span in grid order.
  auto bySpan = [](const Slot& a, const Slot& b) { return a.span < b.span; };
  // A spanning cell adds only what its columns still lack, so the single columns must have their
  // widths first. The other way round, a wide cell would enlarge columns that a later narrow cell
  // was going to widen anyway.
  std::stable_sort(byColumns.begin(), byColumns.end(), bySpan);
  std::stable_sort(byRows.begin(), byRows.end(), bySpan);

  for (const Slot& s : byColumns) {
    const CellRecord& cell = layout.cells[s.r][s.c];
    const std::size_t span = std::min<std::size_t>(s.span, columns - s.c);
    if (span == 1) {
      layout.columnWidths[s.c] = std::max(layout.columnWidths[s.c], cell.neededWidth);
      if (cell.fixedWidth) layout.fixedColumns[s.c] = 1;
      continue;
    }
    // A spanning cell with a width of its own fixes every column it covers, so RenderTable will
    // not stretch any of them when drawing.
    if (cell.fixedWidth)
      for (std::size_t k = 0; k < span; ++k) layout.fixedColumns[s.c + k] = 1;
    const long long sum = Sum(layout.columnWidths, s.c, s.c + span);
    if (sum < cell.neededWidth) {
      // The shortfall is shared evenly and the last column takes the remainder. Three columns of
      // 10 under a cell needing 41 lack 11: each gets 3 and the last 2 more, giving 13, 13 and 15.
      const long long shortfall = cell.neededWidth - sum;
      for (std::size_t k = 0; k < span; ++k)
        layout.columnWidths[s.c + k] = Saturate(layout.columnWidths[s.c + k] + shortfall / static_cast<long long>(span));
      layout.columnWidths[s.c + span - 1] =
          Saturate(layout.columnWidths[s.c + span - 1] + shortfall % static_cast<long long>(span));
    }
  }
  for (const Slot& s : byRows) {
    const CellRecord& cell = layout.cells[s.r][s.c];
    const std::size_t span = std::min<std::size_t>(s.span, rows - s.r);
    if (span == 1) {
      layout.rowHeights[s.r] = std::max(layout.rowHeights[s.r], cell.neededHeight);
      continue;
    }
    const long long sum = Sum(layout.rowHeights, s.r, s.r + span);
    if (sum < cell.neededHeight) {
      const long long shortfall = cell.neededHeight - sum;
      for (std::size_t k = 0; k < span; ++k)
        layout.rowHeights[s.r + k] = Saturate(layout.rowHeights[s.r + k] + shortfall / static_cast<long long>(span));
      // For heights the remainder goes to the first row, not the last. Two rows of 10 under a cell
      // needing 25 lack 5: each gets 2 and the first 1 more, giving 13 and 12.
      layout.rowHeights[s.r] = Saturate(layout.rowHeights[s.r] + shortfall % static_cast<long long>(span));
    }
  }
}

}  // namespace

// Applies the attributes in their written order on top of style, so a field that is not named
// keeps what it had. cellpadding lands in margin and cellspacing in padding; RenderTableCell and
// RenderTableRow read them from there. tableMode admits these two and background, and decides
// below how wide a frame may be. The spans start at 1 on every call.
void MarkupRenderer::ParseTableAttributes(const std::wstring& attributes, TextStyle& style, bool tableMode,
                                          int& colSpan, int& rowSpan) {
  colSpan = rowSpan = 1;
  const LengthUnits units = Units();
  const bool colours = m_colours.enabled;
  // Keyword attributes borrow the style sheet's grammar; only the one field is taken over.
  auto declared = [&](const std::wstring& property, const std::wstring& value) {
    TextStyle scratch = style;
    ApplyProperty(property, value, scratch, m_colours, units);
    return scratch;
  };
  std::wstring name, value;
  std::size_t pos = 0;
  while (NextAttribute(attributes, pos, name, value)) {
    if (tableMode && name == L"cellpadding") {
      style.margin = ParseLength(style.margin, value, false, units);
    } else if (tableMode && name == L"cellspacing") {
      style.padding = ParseLength(style.padding, value, false, units);
    } else if (tableMode && name == L"background") {
      style.backgroundImage = value;
    } else if (name == L"rowspan") {
      rowSpan = ParseLength(rowSpan, value, false, units);
    } else if (name == L"colspan") {
      colSpan = ParseLength(colSpan, value, false, units);
    } else if (name == L"border") {
      style.borderWidth = ParseLength(style.borderWidth, value, false, units);
      // Width and style are kept in step: a zero width removes the frame, and a width without a
      // style gets style 1. The borderstyle branch does the reverse and supplies a width of 1.
      if (style.borderWidth == 0) style.borderStyle = 0;
      else if (style.borderStyle == 0) style.borderStyle = 1;
    } else if (name == L"borderstyle") {
      style.borderStyle = declared(L"border-style", value).borderStyle;
      if (style.borderStyle != 0 && style.borderWidth == 0) style.borderWidth = 1;
    } else if (name == L"bordercolor") {
      style.borderLight = style.borderDark = colours ? ParseColour(style.borderLight, value, m_colours) : m_colours.disabled;
    } else if (name == L"bordercolorlight") {
      style.borderLight = colours ? ParseColour(style.borderLight, value, m_colours) : m_colours.disabled;
    } else if (name == L"bordercolordark") {
      style.borderDark = colours ? ParseColour(style.borderDark, value, m_colours) : m_colours.disabled;
    } else if (name == L"bgcolor") {
      // With colours disabled the background attributes change nothing, while the border
      // attributes switch to the one disabled colour.
      if (colours) {
        style.backgroundColour = ParseColour(style.backgroundColour, value, m_colours);
        // A colour alone means a solid fill, but an effect already chosen stays. So bgcolor and
        // bgeffect may come in either order.
        if (style.backgroundKind < 0) style.backgroundKind = 0;
      }
    } else if (name == L"bgmidcolor") {
      if (colours) style.backgroundMid = ParseColour(style.backgroundMid, value, m_colours);
    } else if (name == L"bgendcolor") {
      if (colours) style.backgroundEnd = ParseColour(style.backgroundEnd, value, m_colours);
    } else if (name == L"bgeffect") {
      if (colours) style.backgroundKind = BackgroundKind(value, style.backgroundKind, units);
    } else if (name == L"align") {
      style.hAlign = declared(L"text-align", value).hAlign;
    } else if (name == L"valign") {
      style.vAlign = declared(L"vertical-align", value).vAlign;
    } else if (name == L"width") {
      style.width = ParseLength(style.width, value, false, units);
    } else if (name == L"height") {
      style.height = ParseLength(style.height, value, false, units);
    }
  }
  // Runs after all attributes, so the pair is either both zero or both set, whatever their order
  // was. With border=3, a table in style 1 keeps 3, while a cell, or a table in another style,
  // ends with 1.
  if (style.borderStyle == 0 || style.borderWidth == 0) {
    style.borderStyle = style.borderWidth = 0;
  } else if (style.borderStyle != 1 || !tableMode) {
    // Only tables have solid frames wider than one pixel.
    style.borderWidth = 1;
  }
}

// Saves the current style and lays the rule for this name over it. The font is not applied here:
// the callers first add the tag's own attributes to m_style and then call ApplyFont themselves.
// Each call needs a CloseLevel with the same name.
void MarkupRenderer::OpenLevel(const wchar_t* name) {
  PushOrPopStyle(true, name);
  ApplyStyleRule(name, m_style);
}

void MarkupRenderer::CloseLevel(const wchar_t* name) {
  // Restored only when the level is the innermost open style, as a closing tag is.
  if (PushOrPopStyle(false, name)) ApplyFont();
}

// Rows and cells are found as the rendering finds them (nested tables skipped), so the grid
// has a slot for every cell the rendering meets.
void MarkupRenderer::MeasureTableGrid(const std::wstring& table, int& columns, int& rows) {
  long long widest = 0;
  long long rowCount = 0;
  std::size_t pos = 0;
  while (pos < table.size()) {
    const std::size_t tr = FindTag(L"tr", table, pos);
    if (tr >= table.size()) break;
    const std::size_t end = FindRowEnd(table, tr);
    ++rowCount;
    const std::wstring row = table.substr(tr, end - tr);
    long long spans = 0;
    std::size_t cell = 0;
    // Position of the next closing row tag. It is searched again only once the walk has passed it,
    // which saves a scan of the row for every cell.
    std::size_t rowClose = FindTag(L"/tr", row, 0);
    while (cell < row.size()) {
      const std::size_t td = FindTag(L"td", row, cell);
      if (rowClose < cell) rowClose = FindTag(L"/tr", row, cell);
      if (td >= row.size() || td >= rowClose) break;
      const std::size_t cellEnd = FindCellEnd(row, td);
      std::size_t after = 0;
      TextStyle scratch = m_style;
      int colSpan = 1, rowSpan = 1;
      // Only the spans are wanted here. The style goes into a scratch copy, so counting the grid
      // leaves m_style as it was.
      ParseTableAttributes(OwnAttributes(row.substr(td, cellEnd - td), after), scratch, true, colSpan, rowSpan);
      // A span of 0 or less counts as one column, and the upper limit keeps a single cell from
      // dominating the sum.
      spans += std::clamp(colSpan, 1, static_cast<int>(kMaxTableSlots));
      cell = cellEnd;
    }
    widest = std::max(widest, spans);
    if (end >= table.size()) break;
    // RenderTable steps from row to row in the same way. If the two loops differed, row r of the
    // grid would no longer be the r-th row rendered.
    pos = end + 5;
  }
  // The grids of one text share a budget of slots: a hostile span or a flood of rows clips the
  // grid (cells outside it are ignored) instead of allocating without bound.
  const long long budget = std::max(kMaxTableSlots - m_tableSlots, 0LL);
  rowCount = std::min(rowCount, budget);
  // Rows are clipped first and the columns share what remains. With 1000 slots free, 300 rows get
  // at most 3 columns each, which uses 900 slots.
  if (rowCount > 0) widest = std::min(widest, budget / rowCount);
  // Rows without a single cell make no grid, and RenderTable then skips its row loop.
  if (widest == 0) rowCount = 0;
  m_tableSlots += widest * rowCount;
  columns = static_cast<int>(widest);
  rows = static_cast<int>(rowCount);
}

// Runs in both passes. Each call takes the next table number, so the drawing pass finds the right
// grid only if it meets the tables, nested ones included, in the same order as the measuring pass.
// Returns the table's size: the needed one when measuring, the painted one when drawing.
Size MarkupRenderer::RenderTable(const std::wstring& table, const Rect& rect) {
  const int index = ++m_tableCounter;
  Size size;
  if (m_measuring) {
    int columns = 0, rows = 0;
    MeasureTableGrid(table, columns, rows);
    TableLayout fresh;
    fresh.cells.assign(rows, std::vector<CellRecord>(columns));
    fresh.columnWidths.assign(columns, 0);
    fresh.rowHeights.assign(rows, 0);
    fresh.fixedColumns.assign(columns, 0);
    if (m_tables.size() <= static_cast<std::size_t>(index)) m_tables.resize(index + 1);
    m_tables[index] = std::move(fresh);
  }
  // A table the measuring pass did not meet draws as one without rows.
  TableLayout layout;
  // The grid is moved out while its rows are rendered, because a nested table comes back into this
  // method and may resize m_tables, which would leave a reference into it dangling. It is put back
  // at the end for the next use.
  if (index >= 0 && static_cast<std::size_t>(index) < m_tables.size()) layout = std::move(m_tables[index]);
  const std::size_t columns = layout.columnWidths.size(), rows = layout.rowHeights.size();

  OpenLevel(L"table");
  std::size_t after = 0;
  int colSpan = 1, rowSpan = 1;
  ParseTableAttributes(OwnAttributes(table, after), m_style, true, colSpan, rowSpan);
  ApplyFont();

  const bool doubleFrame = m_style.borderStyle == 6;
  // Both sides of the frame together. The double frame takes 6, matching the inset of 3 per side
  // used for inner; otherwise a border of 2 gives 4.
  const int frame = doubleFrame ? 6 : SatMul(2, m_style.borderWidth);
  Rect tableRect;
  Rect inner;
  if (!m_measuring) {
    const int s = m_style.padding;
    long long width = GridExtent(columns, Sum(layout.columnWidths, 0, columns), s) + frame;
    const long long height = GridExtent(rows, Sum(layout.rowHeights, 0, rows), s) + frame;
    const long long available = static_cast<long long>(rect.right) - rect.left;
    int left = rect.left;
    // Columns are only ever stretched. A table that needs more than the available width keeps its
    // measured widths.
    if (width < available) {
      long long spare = available - width;
      long long open = std::count(layout.fixedColumns.begin(), layout.fixedColumns.end(), 0);
      for (std::size_t c = 0; c < columns && open > 0; ++c) {
        if (layout.fixedColumns[c]) continue;
        // Dividing what is left by the columns still open hands out every pixel: 10 spare over
        // three columns gives 3, then 7 / 2 = 3, then 4.
        const long long share = spare / open--;
        layout.columnWidths[c] = Saturate(layout.columnWidths[c] + share);
        spare -= share;
        width += share;
      }
      // Still narrower only when there was no open column to stretch, so alignment matters just
      // for tables whose columns are all fixed.
      if (width < available) {
        if (m_style.hAlign == kAlignCenter) left = Saturate(rect.left + (available - width) / 2);
        else if (m_style.hAlign == kAlignRight) left = Saturate(rect.right - width);
      }
    }
    tableRect = Rect{left, rect.top, Saturate(left + width), Saturate(rect.top + height)};
    if (m_style.backgroundKind >= 0) {
      m_surface->PaintBackground(tableRect, m_style.backgroundKind, m_style.backgroundColour, m_style.backgroundMid,
                                 m_style.backgroundEnd);
    } else if (m_colours.enabled && m_style.backgroundImage.size() > 5) {
      m_surface->PaintTableBackgroundImage(tableRect, m_style.backgroundImage);
    }
    if (m_style.borderWidth > 0 && m_style.borderStyle != 0) {
      const bool c = m_colours.enabled;
      m_surface->PaintFrame(tableRect, c ? m_style.borderLight : m_colours.disabled,
                            c ? m_style.borderDark : m_colours.disabled, m_style.borderStyle, m_style.borderWidth);
    }
    const int inset = doubleFrame ? 3 : m_style.borderWidth;
    inner = Rect{SatAdd(tableRect.left, inset), SatAdd(tableRect.top, inset), SatSub(tableRect.right, inset),
                 SatSub(tableRect.bottom, inset)};
  }

  if (columns > 0 && rows > 0) {
    std::size_t pos = 0;
    for (std::size_t r = 0; r < rows && pos < table.size(); ++r) {
      const std::size_t tr = FindTag(L"tr", table, pos);
      if (tr >= table.size()) break;
      const std::size_t end = FindRowEnd(table, tr);
      RenderTableRow(table.substr(tr, end - tr), inner, layout, static_cast<int>(r));
      pos = end >= table.size() ? table.size() : end + 5;
    }
  }

  if (m_measuring) {
    // Needs the records of all rows, since a row span reaches into rows measured later. The widths
    // and heights do not exist before this call.
    ResolveSpans(layout);
    const int s = m_style.padding;
    size.cx = Saturate(GridExtent(columns, Sum(layout.columnWidths, 0, columns), s) + frame);
    size.cy = Saturate(GridExtent(rows, Sum(layout.rowHeights, 0, rows), s) + frame);
  } else {
    size.cx = SatSub(tableRect.right, tableRect.left);
    size.cy = SatSub(tableRect.bottom, tableRect.top);
  }
  if (index >= 0 && static_cast<std::size_t>(index) < m_tables.size()) m_tables[index] = std::move(layout);
  CloseLevel(L"table");
  return size;
}

// Walks the cells as MeasureTableGrid does and assigns each to the next free slot of row r. When
// measuring it also settles the spans in the grid; when drawing it works out each cell's rectangle
// from them.
void MarkupRenderer::RenderTableRow(const std::wstring& row, const Rect& inner, TableLayout& layout, int r) {
  OpenLevel(L"tr");
  std::size_t after = 0;
  int colSpan = 1, rowSpan = 1;
  ParseTableAttributes(OwnAttributes(row, after), m_style, false, colSpan, rowSpan);
  ApplyFont();

  const std::size_t columns = layout.columnWidths.size(), rows = layout.rowHeights.size();
  std::size_t c = 0;
  std::size_t pos = 0;
  std::size_t rowClose = FindTag(L"/tr", row, 0);
  while (r >= 0 && static_cast<std::size_t>(r) < rows && pos < row.size()) {
    const std::size_t td = FindTag(L"td", row, pos);
    if (rowClose < pos) rowClose = FindTag(L"/tr", row, pos);
    if (td >= row.size() || td >= rowClose) break;
    const std::size_t end = FindCellEnd(row, td);
    std::vector<CellRecord>& slots = layout.cells[r];
    while (c < columns && slots[c].colSpan == -1) ++c;
    // Cells beyond the grid's last column are ignored.
    if (c >= columns) break;
    // Cells dropped by the check above are dropped in both passes, as the grid is the same. Tables
    // nested in them are never numbered, so the table counter stays in step.
    CellRecord& record = slots[c];
    Rect cellRect;
    if (!m_measuring) {
      const long long s = m_style.padding;
      const std::size_t spanC = std::clamp<std::size_t>(std::max(record.colSpan, 1), 1, columns - c);
      const std::size_t spanR = std::clamp<std::size_t>(std::max(record.rowSpan, 1), 1, rows - r);
      // Each column to the left takes its width plus s + 1. With s = 2 and widths 20 and 30, the
      // second cell starts at 2 + 3 + 20 = 25 from the inner edge.
      const long long left = inner.left + s + static_cast<long long>(c) * (s + 1) + Sum(layout.columnWidths, 0, c);
      const long long top = inner.top + s + static_cast<long long>(r) * (s + 1) + Sum(layout.rowHeights, 0, r);
      // A spanning cell also covers the gaps between the columns it joins, s + 1 for each.
      const long long right =
          left + Sum(layout.columnWidths, c, c + spanC) + static_cast<long long>(spanC - 1) * (s + 1);
      const long long bottom = top + Sum(layout.rowHeights, r, r + spanR) + static_cast<long long>(spanR - 1) * (s + 1);
      cellRect = Rect{Saturate(left), Saturate(top), Saturate(right), Saturate(bottom)};
    }
    RenderTableCell(record, row.substr(td, end - td), cellRect);
    if (m_measuring) {
      // Spans reaching past the grid are clipped to it; the slots a cell covers are marked.
      record.colSpan = static_cast<int>(std::clamp<long long>(record.colSpan, 1, static_cast<long long>(columns - c)));
      record.rowSpan = static_cast<int>(std::clamp<long long>(record.rowSpan, 1, static_cast<long long>(rows - r)));
      for (int dr = 0; dr < record.rowSpan; ++dr)
        for (int dc = 0; dc < record.colSpan; ++dc) {
          if (dr == 0 && dc == 0) continue;
          CellRecord& covered = layout.cells[r + dr][c + dc];
          covered.colSpan = covered.rowSpan = -1;
        }
    }
    c += static_cast<std::size_t>(std::max(record.colSpan, 1));
    if (end >= row.size()) break;
    pos = end;
  }
  CloseLevel(L"tr");
}

// Measures or draws one cell. Its content is a stack of text runs and nested tables, each placed
// below the one before. The measuring pass fills in the record; the drawing pass reads
// contentHeight back from it for the vertical alignment.
void MarkupRenderer::RenderTableCell(CellRecord& record, const std::wstring& cell, const Rect& rect) {
  if (m_measuring) record.contentWidth = record.contentHeight = 0;
  OpenLevel(L"td");
  std::size_t pos = 0;
  const std::wstring attributes = OwnAttributes(cell, pos);
  // A width or height must not pass down from the table or the row, or a table's width would
  // become the minimum of each of its cells. Only the cell's own attributes count.
  m_style.width = m_style.height = 0;
  int colSpan = 1, rowSpan = 1;
  ParseTableAttributes(attributes, m_style, false, colSpan, rowSpan);
  const int width = m_style.width, height = m_style.height;
  const int inset = SatAdd(m_style.borderWidth, m_style.margin);

  Rect content;
  if (m_measuring) {
    record.colSpan = std::max(colSpan, 1);
    record.rowSpan = std::max(rowSpan, 1);
    record.contentWidth = width;
    record.contentHeight = 0;
    record.fixedWidth = width > 0 ? 1 : 0;
    content = Rect{rect.left, rect.top, SatAdd(rect.left, width), rect.top};
  } else {
    if (m_style.backgroundKind >= 0)
      m_surface->PaintBackground(rect, m_style.backgroundKind, m_style.backgroundColour, m_style.backgroundMid,
                                 m_style.backgroundEnd);
    if (m_style.borderStyle != 0) {
      const bool c = m_colours.enabled;
      m_surface->PaintFrame(rect, c ? m_style.borderLight : m_colours.disabled,
                            c ? m_style.borderDark : m_colours.disabled, m_style.borderStyle, 1);
    }
    content = Rect{SatAdd(rect.left, inset), SatAdd(rect.top, inset), SatSub(rect.right, inset),
                   SatSub(rect.bottom, inset)};
    // Uses the height found by the measuring pass. For content 20 high in a space from 10 to 50,
    // middle starts at 10 + (50 - 20 - 10) / 2 = 20 and bottom at 30.
    if (m_style.vAlign == kVAlignMiddle)
      content.top = SatAdd(content.top, SatSub(SatSub(content.bottom, record.contentHeight), content.top) / 2);
    else if (m_style.vAlign == kVAlignBottom)
      content.top = SatSub(content.bottom, record.contentHeight);
  }

  // Parts are stacked, so the cell needs the widest part and the sum of the heights. content.top
  // moves down in both passes, so the next part starts below this one.
  auto account = [&](const Size& part) {
    if (m_measuring) {
      record.contentWidth = std::max(record.contentWidth, part.cx);
      record.contentHeight = SatAdd(record.contentHeight, part.cy);
    }
    content.top = SatAdd(content.top, part.cy);
  };
  while (pos < cell.size()) {
    const std::size_t table = FindTag(L"table", cell, pos);
    const std::size_t close = FindTag(L"/td", cell, pos);
    const std::size_t stop = std::min(table, close);
    if (stop > pos) account(RenderFlow(cell.substr(pos, stop - pos), content));
    // The cell's own closing tag came first, or no tag is left. A nested table is stepped over as
    // a whole, so its /td tags cannot end this cell.
    if (table >= close || table >= cell.size()) break;
    const std::size_t end = FindTableEnd(cell, table);
    if (m_tableDepth < kMaxTableDepth) {
      ++m_tableDepth;
      account(RenderTable(cell.substr(table, end - table), content));
      --m_tableDepth;
    } else {
      // Too deep: the nested table's text flows as it is (its table tags are unknown there).
      account(RenderFlow(cell.substr(table, end - table), content));
    }
    pos = end;
  }

  if (m_measuring) {
    // A declared width is a minimum, not a limit, and does not include border and padding. With
    // width=50, content of 80 and an inset of 3, the cell needs 80 + 6 = 86.
    record.neededWidth = Saturate(static_cast<long long>(std::max(width, record.contentWidth)) + 2LL * inset);
    record.neededHeight = Saturate(static_cast<long long>(std::max(height, record.contentHeight)) + 2LL * inset);
  }
  CloseLevel(L"td");
}

}  // namespace html
