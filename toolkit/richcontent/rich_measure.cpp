// The measuring pass: white space of runs normalised (and split at preserved line feeds), run
// extents in their fonts, images, inline blocks and tables, and every element's content and
// minimum content sizes with its insets. A run's processed text is its second text (GetText());
// its name keeps the text as read.
#include "toolkit/richcontent/rich_cell_sizes.h"
#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_support.h"
#include "toolkit/richcontent/rich_measure_cache.h"
#include "toolkit/richcontent/rich_table_pass.h"

#include <algorithm>

RichInsets RichBoxInsets(const CExtRichStyleDescription& s, bool withMargins) {
    RichInsets in;
    in.left = RichSide(s.m_rcCellPadding.left) + RichSide(s.m_rcBorderWidth.left) + RichSide(s.m_rcPadding.left);
    in.top = RichSide(s.m_rcCellPadding.top) + RichSide(s.m_rcBorderWidth.top) + RichSide(s.m_rcPadding.top);
    in.right = RichSide(s.m_rcCellPadding.right) + RichSide(s.m_rcBorderWidth.right) + RichSide(s.m_rcPadding.right);
    in.bottom =
        RichSide(s.m_rcCellPadding.bottom) + RichSide(s.m_rcBorderWidth.bottom) + RichSide(s.m_rcPadding.bottom);
    if (withMargins) {
        in.left += RichSide(s.m_rcMargin.left);
        in.top += RichSide(s.m_rcMargin.top);
        in.right += RichSide(s.m_rcMargin.right);
        in.bottom += RichSide(s.m_rcMargin.bottom);
    }
    return in;
}

bool RichIsOutOfFlow(CExtRichContentItem* item) {
    const int position = item->GetEffectivePosition();
    return position == RichCode::PositionAbsolute || position == RichCode::PositionFixed;
}

namespace {

bool Collapses(int whiteSpace) {
    return whiteSpace == RichCode::WhiteSpaceNormal || whiteSpace == RichCode::WhiteSpaceNoWrap ||
           whiteSpace == RichCode::WhiteSpacePreLine;
}

bool IsFloating(CExtRichContentItem* item) {
    if (item->m_nKind != kRichItemElement) return false;
    const int f = item->ReadStyle().m_nFloat;
    return f == RichCode::FloatLeft || f == RichCode::FloatRight;
}

void ReplaceAll(RichString& text, char16_t what, const RichString& with) {
    RichString out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == what)
            out += with;
        else
            out += c;
    }
    text.swap(out);
}

// Inserts `item` right after `after` among the parent's children; `at` is the position of
// `after` in the parent's list and becomes the new item's.
void InsertSiblingAfter(CExtRichContentItem* after, CExtRichContentItem* item, RichPosition& at) {
    CExtRichContentItem* parent = after->m_pParent;
    item->m_pParent = parent;
    if (parent) {
        at = parent->m_listChildren.InsertAfter(at, item);
    } else {
        item->m_pPrev = after;
        item->m_pNext = after->m_pNext;
        if (after->m_pNext) after->m_pNext->m_pPrev = item;
        after->m_pNext = item;
    }
    if (CExtRichContentLayout* doc = after->m_pLayout) doc->m_listItems.AddTail(item);
}

}  // namespace

// White space of a run, once: collapsed in the collapsing modes, tabs widened in the preserving
// ones, and a preserved text split at its line feeds into runs and "br" elements. `at` is the
// run's position among its parent's children when the caller knows it (null: looked up once).
static void ProcessWhiteSpace(CExtRichContentItem* run, RichDcHandle dc, RichPosition at) {
    const CExtRichStyleDescription& style = run->ReadStyle();
    const int mode = style.m_nWhiteSpace;
    RichString text(run->GetText().view());
    if (Collapses(mode)) {
        text.erase(std::remove(text.begin(), text.end(), u'\r'), text.end());
        std::replace(text.begin(), text.end(), u'\t', u' ');
        if (mode != RichCode::WhiteSpacePreLine) std::replace(text.begin(), text.end(), u'\n', u' ');
        rich::FoldSpaces(text);
    } else if (mode == RichCode::WhiteSpacePre || mode == RichCode::WhiteSpacePreWrap) {
        ReplaceAll(text, u'\t', run->m_pLayout ? run->m_pLayout->m_strTabText : RichString(u"    "));
    }
    const bool split = mode == RichCode::WhiteSpacePre || mode == RichCode::WhiteSpacePreLine ||
                       mode == RichCode::WhiteSpacePreWrap;
    const std::size_t feed = split ? text.find(u'\n') : RichString::npos;
    if (feed == RichString::npos) {
        run->SetText(text);
        return;
    }
    run->SetText(std::u16string_view(text).substr(0, feed));
    if (feed == 0) run->m_nKind = kRichItemText;
    CExtRichContentLayout* doc = run->m_pLayout;
    CExtRichContentItem* last = run;
    if (!at && run->m_pParent) at = run->m_pParent->m_listChildren.Find(run);
    std::size_t next = feed;
    while (next < text.size()) {
        CExtRichContentItem* item = nullptr;
        if (text[next] == u'\n') {
            item = new (doc) CExtRichContentItem(doc, kRichItemElement, nullptr, nullptr, nullptr);
            item->m_strName = u"br";
            item->SetText(item->m_strName);
            item->m_nTagFlags |= kRichTagLineBreak;
            ++next;
        } else {
            const std::size_t end = std::min(text.find(u'\n', next), text.size());
            item = new (doc) CExtRichContentItem(doc, kRichItemWhiteSpace, nullptr, nullptr, nullptr);
            item->m_strName = std::u16string_view(text).substr(next, end - next);
            item->SetText(item->m_strName);
            item->m_nPassFlags |= kRichWhiteSpaceDone;
            next = end;
        }
        item->m_pPrev = item->m_pNext = nullptr;
        InsertSiblingAfter(last, item, at);
        if (item->m_nKind == kRichItemElement) item->RefreshStyle(dc, style, true, false);
        last = item;
    }
}

static void MeasureRun(CExtRichContentItem* run, RichDcHandle dc) {
    CExtRichContentLayout* doc = run->m_pLayout;
    const RichItemString& runText = run->GetText();
    if (runText.empty() || !doc) return;
    const CExtRichStyleDescription& style = run->ReadStyle();
    const bool collapsed = run->m_nKind == kRichItemWhiteSpace && Collapses(style.m_nWhiteSpace);
    const std::u16string_view text = collapsed ? std::u16string_view(u" ") : runText.view();
    const bool underline = (run->m_nReaderFlags & kRichRunMnemonic) != 0;
    const RichLogFont font = style.m_font.LogFontFor(doc->m_nAngle, underline);
    CExtRichMeasureCache::MeasureMap& known = doc->GetMeasureCache().ForFont(dc, font);
    auto found = known.find(text);
    if (found == known.end()) {
        RichFontScope scope(dc, style, doc->m_nAngle, underline);
        CExtRichMeasureCache::CMeasure measure;
        measure.metrics = scope.Metrics();
        measure.width = doc->MeasureText(dc, text.data(), static_cast<int>(text.size())).cx;
        found = known.emplace(RichString(text), measure).first;
    }
    const CExtRichMeasureCache::CMeasure& measure = found->second;
    run->m_nContentHeight = measure.metrics.height;
    run->m_nAscent = RichShortLength(measure.metrics.ascent);
    run->m_nLineGap = RichShortLength(measure.metrics.externalLeading);
    int width = 0;
    if (collapsed) {
        width = style.m_nWordSpacing != kRichUnsetPixels ? style.m_nWordSpacing : measure.width;
    } else {
        const int length = static_cast<int>(runText.size());
        width = measure.width;
        if (run->m_nKind == kRichItemText && style.m_nLetterSpacing != kRichUnsetPixels) {
            const bool spaceNext = run->m_pNext && run->m_pNext->m_nKind == kRichItemWhiteSpace;
            width = RichSaturate(width + static_cast<long long>(style.m_nLetterSpacing) * (length - (spaceNext ? 1 : 0)));
        }
    }
    run->m_nContentWidth = run->m_nMinContentWidth = width;
    run->m_nMinContentHeight = run->m_nContentHeight;
}

namespace {

// A measuring call in progress: the outermost one of a document starts its pass of cell sizes.
class MeasureScope {
public:
    explicit MeasureScope(CExtRichContentLayout* doc) : m_sizes(doc ? &doc->GetCellSizes() : nullptr) {
        if (m_sizes) m_sizes->EnterMeasure();
    }
    MeasureScope(const MeasureScope&) = delete;
    MeasureScope& operator=(const MeasureScope&) = delete;
    ~MeasureScope() {
        if (m_sizes) m_sizes->LeaveMeasure();
    }

private:
    CExtRichCellSizes* m_sizes;
};

}  // namespace

void CExtRichContentItem::MeasureContent(RichDcHandle dc, const RichRect& available) {
    // Each pass of the whole document measures afresh (the device context may have changed).
    if (IsRoot() && m_pLayout) m_pLayout->GetMeasureCache().Clear();
    if (m_nKind > kRichItemElement || !IsDisplayed(false)) return;
    const MeasureScope scope(m_pLayout);
    if (m_pLayout) m_pLayout->InvalidatePaintIndex();
    // A run whose white space was processed keeps what that left, even nothing (a line feed
    // made into a break): filled again from the text as read, it showed at the next layout.
    if (GetText().empty() && !(m_nPassFlags & kRichWhiteSpaceDone)) SetText(m_strName);
    m_nContentWidth = m_nContentHeight = m_nMinContentWidth = m_nMinContentHeight = 0;

    // A table's cells are measured alone in the unbounded rectangle (rich_table_pass.cpp): its
    // subtree is measured so here, once, and the table pass takes those measures.
    const int ownDisplay = IsElementOrRoot() ? GetEffectiveDisplay() : RichCode::DisplayNone;
    const bool table = ownDisplay == RichCode::DisplayTable || ownDisplay == RichCode::DisplayInlineTable;
    const RichRect& childAvailable = table ? kRichUnboundedRect : available;
    int largestFloat = 0;
    for (RichPosition pos = m_listChildren.GetHeadPosition(); pos;) {
        if (m_pLayout && !m_pLayout->KeepWorking()) break;
        const RichPosition here = pos;
        CExtRichContentItem* child = m_listChildren.GetAt(here);
        // A white-space child is processed here, where its position is known: the siblings it
        // makes go in after it without a search.
        if (child->m_nKind == kRichItemWhiteSpace && !(child->m_nPassFlags & kRichWhiteSpaceDone) &&
            child->IsDisplayed(false)) {
            if (child->GetText().empty()) child->SetText(child->m_strName);
            child->m_nPassFlags |= kRichWhiteSpaceDone;
            ProcessWhiteSpace(child, dc, child->m_pParent == this ? here : nullptr);
        }
        child->MeasureContent(dc, childAvailable);
        pos = here;
        m_listChildren.GetNext(pos);  // after the siblings the child may have inserted
        if (child->m_nKind > kRichItemElement || !child->IsDisplayed(false)) continue;
        if (IsFloating(child)) {
            largestFloat = std::max(largestFloat, child->m_nContentWidth);
            continue;
        }
        if (child->GetEffectiveDisplay() == RichCode::DisplayUiDock) continue;
        const bool inlineLevel = child->IsInlineLevel();
        m_nMinContentWidth = std::max(m_nMinContentWidth, inlineLevel ? child->m_nMinContentWidth : child->m_nContentWidth);
        m_nMinContentHeight =
            std::max(m_nMinContentHeight, inlineLevel ? child->m_nMinContentHeight : child->m_nContentHeight);
    }

    if (m_nKind == kRichItemText || m_nKind == kRichItemWhiteSpace) {
        if (m_nKind == kRichItemWhiteSpace && !(m_nPassFlags & kRichWhiteSpaceDone)) {
            m_nPassFlags |= kRichWhiteSpaceDone;
            ProcessWhiteSpace(this, dc, nullptr);
        }
        m_nAscent = m_nLineGap = 0;
        MeasureRun(this, dc);
        if (const int hint = GetMinWidthHint(); hint >= 0) {
            m_nContentWidth = std::max(m_nContentWidth, hint);
            m_nMinContentWidth = std::max(m_nMinContentWidth, hint);
        }
        if (m_nMinHeightHint >= 0) {
            m_nContentHeight = std::max<int>(m_nContentHeight, m_nMinHeightHint);
            m_nMinContentHeight = std::max<int>(m_nMinContentHeight, m_nMinHeightHint);
        }
        return;
    }

    const int display = GetEffectiveDisplay();
    // A container's words may run on across the tags of its inline elements; the widest single
    // run alone would let a table column shrink below them.
    if (IsElementOrRoot() && !IsInlineLevel() && display != RichCode::DisplayTable &&
        display != RichCode::DisplayInlineTable)
        m_nMinContentWidth = std::max(m_nMinContentWidth, RichWidestWordGroup(this));

    const CExtRichStyleDescription& style = ReadStyle();
    const bool outOfFlow = RichIsOutOfFlow(this);
    const RichInsets insets = RichBoxInsets(style, !outOfFlow);
    const bool image = RichIsTag(this, "img");
    if (image) {
        MeasureImage();
    } else if (display == RichCode::DisplayTable || display == RichCode::DisplayInlineTable) {
        RichMeasureTable(this, dc);
    } else if (display == RichCode::DisplayInlineBlock) {
        int width = 0, height = 0;
        for (CExtRichContentItem* child : m_listChildren) {
            if (child->m_nKind > kRichItemElement || !child->IsDisplayed(false) || IsFloating(child)) continue;
            if (child->m_nKind == kRichItemElement) {
                const int d = child->GetEffectiveDisplay();
                if (RichIsOutOfFlow(child) || d == RichCode::DisplayUiDock) continue;
                if (!child->IsBlockLevel() && d != RichCode::DisplayInlineBlock && d != RichCode::DisplayInlineTable)
                    continue;
            }
            width = RichAdd(width, child->m_nContentWidth);
            height = std::max(height, child->m_nContentHeight);
        }
        // The room is the available width less padding, borders and margins; cell padding is
        // added to the box afterwards.
        const int cellPadding = RichSide(style.m_rcCellPadding.left) + RichSide(style.m_rcCellPadding.right);
        width = std::min(width, RichSub(available.Width(), insets.Horizontal() - cellPadding));
        m_nContentWidth = width;
        m_nContentHeight = height;
    }

    // A break's own height (the drawing path gives line breaks their font height).
    if (m_nMinHeightHint >= 0) {
        m_nContentHeight = std::max<int>(m_nContentHeight, m_nMinHeightHint);
        m_nMinContentHeight = std::max<int>(m_nMinContentHeight, m_nMinHeightHint);
    }

    if (style.m_nWidth >= 0) {
        m_nContentWidth = style.m_nWidth;
        if (image) m_nMinContentWidth = style.m_nWidth;
    }
    if (style.m_nHeight >= 0) {
        if (display == RichCode::DisplayTable || display == RichCode::DisplayInlineTable) {
            m_nContentHeight = std::max(m_nContentHeight, style.m_nHeight);
            m_nMinContentHeight = std::max(m_nMinContentHeight, style.m_nHeight);
        } else {
            m_nContentHeight = m_nMinContentHeight = style.m_nHeight;
            if (image) m_nAscent = RichShortLength(style.m_nHeight);
        }
    }
    m_nContentWidth = std::max(m_nContentWidth, largestFloat);
    m_nContentWidth = RichAdd(m_nContentWidth, insets.Horizontal());
    m_nContentHeight = RichAdd(m_nContentHeight, insets.Vertical());
    if (m_pLayout && m_pLayout->m_nAngle == 0) {
        if (style.m_nScrollBarH == 2) m_nContentHeight = RichAdd(m_nContentHeight, GetScrollBarHeight());
        if (style.m_nScrollBarV == 2) m_nContentWidth = RichAdd(m_nContentWidth, GetScrollBarWidth());
    }
    if (m_nKind == kRichItemElement) {
        if (style.m_nMaxHeight >= 0) m_nContentHeight = std::min(m_nContentHeight, style.m_nMaxHeight);
        if (style.m_nMaxWidth >= 0) m_nContentWidth = std::min(m_nContentWidth, style.m_nMaxWidth);
        if (style.m_nMinHeight >= 0) m_nContentHeight = std::max(m_nContentHeight, style.m_nMinHeight);
        if (style.m_nMinWidth >= 0) m_nContentWidth = std::max(m_nContentWidth, style.m_nMinWidth);
        if (style.m_nMarkerMinWidth != 0) m_nContentWidth = std::max(m_nContentWidth, style.m_nMarkerMinWidth);
    }
    if (style.m_nWidth >= 0) {
        m_nMinContentWidth = std::max(m_nMinContentWidth, style.m_nWidth);
        m_nContentWidth = std::max(m_nContentWidth, style.m_nWidth);
    }
    if (style.m_nHeight >= 0) {
        m_nMinContentHeight = std::max(m_nMinContentHeight, style.m_nHeight);
        m_nContentHeight = std::max(m_nContentHeight, style.m_nHeight);
    }
}
