/*
 * Flattens an item tree into a list of text runs and answers questions about text positions from
 * it. Build sends a Walker down the tree, which holds back the separator owed until the next run
 * arrives and then fixes that run's start from the run before. Locate searches the runs by start
 * and serves TextBetween and WordAround; RunsAcross searches by rows and serves PositionAt. Runs
 * copy their items' rectangles and point to the items, so Build has to follow the layout and the
 * items must outlive the queries.
 */
#include "toolkit/richcontent/rich_text_index.h"

#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_support.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char16_t kLineEnd[] = u"\r\n";

bool Collapses(int whiteSpace) {
    return whiteSpace != RichCode::WhiteSpacePre && whiteSpace != RichCode::WhiteSpacePreWrap;
}

// What the walk owes the next run: the strongest separator asked for since the last one.
struct Pending {
    // The levels stand in order of strength, since Raise keeps the larger: a blank followed by a
    // block edge comes out as Line.
    enum Level { None, Space, Tab, Line };
    Level level = None;
    int breaks = 0;  // "br" elements: each is a line end of its own
    void Raise(Level l) { level = std::max(level, l); }
};

// Walks the tree depth first and appends to the caller's vector. m_pending gathers what is asked
// for between two runs and is cleared when a run takes it, so a separator after the last run is
// lost.
class Walker {
public:
    // `first`: stops at the first run.
    explicit Walker(std::vector<CExtRichTextIndex::Run>& runs, bool first = false) : m_runs(runs), m_first(first) {}

    void Visit(CExtRichContentItem* item) {
        for (RichPosition pos = item->m_listChildren.GetHeadPosition(); pos;) {
            // Tested before each child, so that the calls further up the recursion stop too once
            // the first run is in.
            if (m_first && !m_runs.empty()) return;
            CExtRichContentItem* child = item->m_listChildren.GetNext(pos);
            switch (child->m_nKind) {
            case kRichItemText: AddRun(child); break;
            case kRichItemWhiteSpace:
                // Collapsed white space is no run: it asks for one blank, however many such items
                // follow each other. Preserved white space is text of its own.
                if (Collapses(child->ReadStyle().m_nWhiteSpace)) m_pending.Raise(Pending::Space);
                else AddRun(child);
                break;
            case kRichItemElement: VisitElement(child); break;
            default: break;
            }
        }
    }

private:
    void VisitElement(CExtRichContentItem* element) {
        if (element->m_nPassFlags & kRichListMarker) return;
        if (!element->IsDisplayed(false)) return;
        if (element->GetTagName() == u"br") {
            // Two "br" between "a" and "b" give two line ends; a "br" ahead of the first run gives
            // none.
            if (!m_runs.empty()) ++m_pending.breaks;
            return;
        }
        switch (element->GetEffectiveDisplay()) {
        case RichCode::DisplayInline:
        case RichCode::DisplayInlineBlock:
            Visit(element);
            return;
        case RichCode::DisplayTableCell:
            // The first cell of a row asks for no tab, the later ones do.
            if (m_cellInRow) m_pending.Raise(Pending::Tab);
            m_cellInRow = true;
            Visit(element);
            return;
        case RichCode::DisplayTableRow: {
            Block();
            // Kept and put back, so that the rows of a table nested in a cell do not make the
            // outer row forget that it has had a cell.
            const bool outer = m_cellInRow;
            m_cellInRow = false;
            Visit(element);
            m_cellInRow = outer;
            Block();
            return;
        }
        default:
            // Two neighbouring blocks raise the same level twice, which still makes one line end.
            Block();
            Visit(element);
            Block();
            return;
        }
    }

    void Block() {
        if (!m_runs.empty()) m_pending.Raise(Pending::Line);
    }

    void AddRun(CExtRichContentItem* item) {
        // Generated and empty runs return before m_pending is cleared, so the separator owed
        // passes on to the next run that is kept.
        if (item->m_nPassFlags & (kRichGeneratedBefore | kRichGeneratedAfter)) return;
        const RichItemString& text = CExtRichTextIndex::RunText(item);
        if (text.empty()) return;
        CExtRichTextIndex::Run run;
        run.m_pItem = item;
        run.m_rc = item->m_rcItem;
        run.m_nLength = static_cast<int>(text.size());
        if (!m_runs.empty()) {
            // A block edge adds nothing to breaks: one "br" and an edge make one line end, two
            // "br" and an edge make two.
            const int lines = std::max(m_pending.breaks, m_pending.level == Pending::Line ? 1 : 0);
            run.m_nLineEnds = lines;
            if (lines == 0 && m_pending.level == Pending::Tab) run.m_chSeparator = u'\t';
            if (lines == 0 && m_pending.level == Pending::Space) run.m_chSeparator = u' ';
            const CExtRichTextIndex::Run& last = m_runs.back();
            // A separator counts as one position however many line ends it has: after "Hello" at
            // 0, a run in the next block starts at 6, and a run with nothing between starts at 5.
            run.m_nStart = last.m_nStart + last.m_nLength + (lines > 0 || run.m_chSeparator ? 1 : 0);
        }
        m_pending = Pending{};
        m_runs.push_back(std::move(run));
    }

    std::vector<CExtRichTextIndex::Run>& m_runs;
    Pending m_pending;
    bool m_cellInRow = false;
    bool m_first = false;
};

}  // namespace

// The processed text: the measuring pass fills it from the text as read, so after a layout an
// empty one is a run that shows nothing (a line feed made into a break).
const RichItemString& CExtRichTextIndex::RunText(const CExtRichContentItem* item) { return item->GetText(); }

// A line end is written as two characters though the whole separator is one position, so copied
// text can be longer than the distance between its positions.
void CExtRichTextIndex::Run::AppendSeparator(RichString& out) const {
    for (int i = 0; i < m_nLineEnds; ++i) out += kLineEnd;
    if (m_nLineEnds == 0 && m_chSeparator) out += m_chSeparator;
}

void CExtRichTextIndex::Build(CExtRichContentItem* root) {
    Clear();
    if (root) Walker(m_runs).Visit(root);
    const std::size_t n = m_runs.size();
    // Neither array falls from one run to the next, as the binary searches in RunsAcross need:
    // bottoms 20, 35, 20 become 20, 35, 35.
    m_maxBottom.resize(n);
    m_minTop.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_maxBottom[i] = i ? std::max(m_maxBottom[i - 1], m_runs[i].m_rc.bottom) : m_runs[i].m_rc.bottom;
    // Filled from the end: tops 10, 0, 30 become 0, 0, 30.
    for (std::size_t i = n; i-- > 0;)
        m_minTop[i] = i + 1 < n ? std::min(m_minTop[i + 1], m_runs[i].m_rc.top) : m_runs[i].m_rc.top;
}

void CExtRichTextIndex::RunsAcross(int top, int bottom, std::size_t& from, std::size_t& to) const {
    // Before `from` every run ends at or above `top`; from `to` on every run starts at or below `bottom`.
    from = static_cast<std::size_t>(std::upper_bound(m_maxBottom.begin(), m_maxBottom.end(), top) -
                                    m_maxBottom.begin());
    to = static_cast<std::size_t>(std::lower_bound(m_minTop.begin(), m_minTop.end(), bottom) - m_minTop.begin());
    // Rows 5 .. 5 asked of a single run at rows 5 .. 5 give from 1 and to 0; this makes the range
    // empty instead of reversed.
    to = std::max(from, to);
}

bool CExtRichTextIndex::HasRun(CExtRichContentItem* root) {
    std::vector<Run> first;
    if (root) Walker(first, true).Visit(root);
    return !first.empty();
}

long CExtRichTextIndex::Length() const {
    // Separators after the last run are not stored, so the end of that run is the end of the text.
    return m_runs.empty() ? 0 : m_runs.back().m_nStart + m_runs.back().m_nLength;
}

bool CExtRichTextIndex::Locate(long position, std::size_t& run, int& offset) const {
    if (m_runs.empty()) return false;
    // Finds the first run starting after the position and steps back one. With "Hello" at 0 and
    // the next run at 6, position 5 gives run 0, offset 5, and position 6 gives run 1, offset 0.
    // Positions outside the text are clamped to its ends.
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                  [](long p, const Run& r) { return p < r.m_nStart; });
    run = after == m_runs.begin() ? 0 : static_cast<std::size_t>(after - m_runs.begin()) - 1;
    const Run& r = m_runs[run];
    offset = static_cast<int>(std::clamp<long>(position - r.m_nStart, 0, r.m_nLength));
    return true;
}

int CExtRichTextIndex::OffsetX(RichDcHandle dc, const Run& run, int offset) {
    if (offset <= 0) return 0;
    if (offset >= run.m_nLength) return run.m_rc.Width();
    CExtRichContentLayout* doc = run.m_pItem->m_pLayout;
    if (!doc) return 0;
    RichFontScope font(dc, run.m_pItem->ReadStyle(), doc->m_nAngle, false);
    return std::min(run.m_rc.Width(), doc->MeasureText(dc, RunText(run.m_pItem).c_str(), offset).cx);
}

long CExtRichTextIndex::PositionAt(RichDcHandle dc, RichPoint pt) const {
    const Run* best = nullptr;
    long bestDy = LONG_MAX, bestDx = LONG_MAX;
    // The runs of a band around the point, wider until it holds the closest line: every run at
    // most `reach` rows off lies in the band, so a run found that close is the closest there is.
    for (long long reach = 1;; reach *= 2) {
        // Reckoned in long long and cut to the int range, as the reach may outgrow it; the extra
        // row below is there because a bottom is exclusive.
        const int top = static_cast<int>(std::max<long long>(INT_MIN, pt.y - reach));
        const int bottom = static_cast<int>(std::min<long long>(INT_MAX, pt.y + reach + 1));
        std::size_t from = 0, to = 0;
        RunsAcross(top, bottom, from, to);
        best = nullptr;
        bestDy = bestDx = LONG_MAX;
        for (std::size_t i = from; i < to; ++i) {
            const Run& run = m_runs[i];
            const RichRect& r = run.m_rc;
            if (r.right <= r.left && r.bottom <= r.top) continue;  // not laid out
            // A point on the row of r.bottom is already outside, hence the 1 added: bottom 20 and
            // point 20 are one row apart.
            const long dy = pt.y < r.top ? r.top - pt.y : pt.y >= r.bottom ? pt.y - r.bottom + 1 : 0;
            if (dy > bestDy) continue;
            const long dx = pt.x < r.left ? r.left - pt.x : pt.x >= r.right ? pt.x - r.right + 1 : 0;
            // Farther lines were skipped above, so the column distance decides between equal rows;
            // on a full tie the earlier run stays.
            if (dy < bestDy || dx < bestDx) {
                best = &run;
                bestDy = dy;
                bestDx = dx;
            }
        }
        if ((best && bestDy <= reach) || (from == 0 && to == m_runs.size()) || reach > INT_MAX) break;
    }
    if (!best) return -1;
    const RichRect& r = best->m_rc;
    if (pt.x <= r.left) return best->m_nStart;
    if (pt.x >= r.right) return best->m_nStart + best->m_nLength;
    // The boundary nearest to the point: past a character's middle is after it.
    CExtRichContentLayout* doc = best->m_pItem->m_pLayout;
    if (!doc) return best->m_nStart;
    RichFontScope font(dc, best->m_pItem->ReadStyle(), doc->m_nAngle, false);
    const RichItemString& text = RunText(best->m_pItem);
    int previous = 0;
    for (int i = 1; i <= best->m_nLength; ++i) {
        const int x = r.left + doc->MeasureText(dc, text.c_str(), i).cx;
        // With boundaries at 110 and 120, a point at 114 goes to the first and one at 115, the
        // middle, to the second.
        if (pt.x < x) return best->m_nStart + (pt.x - (r.left + previous) < x - pt.x ? i - 1 : i);
        previous = x - r.left;
    }
    return best->m_nStart + best->m_nLength;
}

RichString CExtRichTextIndex::TextBetween(long from, long to) const {
    RichString out;
    if (from > to) std::swap(from, to);
    std::size_t first = 0;
    int offset = 0;
    if (from == to || !Locate(from, first, offset)) return out;
    for (std::size_t i = first; i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        // A separator is written when the range goes on into the run after it: with "Hello" at 0
        // and "World" at 6, the range 5 .. 7 gives the separator and "W".
        if (run.m_nStart >= to) break;
        if (i > first && from < run.m_nStart) run.AppendSeparator(out);
        const long begin = std::max(from, run.m_nStart), end = std::min(to, run.m_nStart + run.m_nLength);
        if (end > begin) out.append(RunText(run.m_pItem), static_cast<std::size_t>(begin - run.m_nStart),
                                    static_cast<std::size_t>(end - begin));
    }
    return out;
}

void CExtRichTextIndex::WordAround(long position, long& from, long& to) const {
    std::size_t run = 0;
    int offset = 0;
    if (!Locate(position, run, offset)) {
        from = to = position;
        return;
    }
    // The run is taken whole as the word; no blanks are looked for inside it.
    from = m_runs[run].m_nStart;
    to = from + m_runs[run].m_nLength;
}
