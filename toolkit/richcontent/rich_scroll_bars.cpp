// Element scroll bars: their modes, geometry, the scroll offset kept within the range, wheel
// scrolling, scrolling into view and painting through the installed painter.
#include "toolkit/richcontent/rich_geometry.h"
#include "toolkit/richcontent/rich_hit_test.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_scroll_box.h"

#include "toolkit/paint/scrollbar_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// An item without a layout counts as not rotated. Rotated items get mode 1 on both axes, which
// also keeps wheel scrolling and ScrollIntoView from moving them.
bool IsRotated(const CExtRichContentItem* item) { return item->m_pLayout && item->m_pLayout->m_nAngle != 0; }

constexpr unsigned kSifAll = 0x17;
constexpr int kDefaultMinThumb = 9;

CExtRichScrollBarPainter g_defaultPainter;
// Not owned: whoever installs a painter must keep it alive until another one, or null for the
// default, is set.
CExtRichScrollBarPainter* g_painter = nullptr;

// The installed painter, else the default one.
CExtRichScrollBarPainter& RichScrollBarPainter() { return g_painter ? *g_painter : g_defaultPainter; }

extpaint::SbRect ToSb(const RichRect& r) { return extpaint::SbRect{r.left, r.top, r.right, r.bottom}; }
RichRect FromSb(const extpaint::SbRect& r) { return RichRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

// ---- painter ----

bool CExtRichScrollBarPainter::MeasureScrollBar(bool, int&, int&) { return false; }
// The base painter draws nothing and reports no measures, so until a painter is installed the bars
// still take up space and scroll but stay invisible.
void CExtRichScrollBarPainter::DrawScrollBar(RichDcHandle, const RichScrollBarData&) {}
void CExtRichScrollBarPainter::FillCorner(RichDcHandle, const RichRect&) {}

// Returns the raw previous pointer, null when the default was in use, so passing it back restores
// the former state exactly.
CExtRichScrollBarPainter* RichSetScrollBarPainter(CExtRichScrollBarPainter* painter) {
    CExtRichScrollBarPainter* previous = g_painter;
    g_painter = painter;
    return previous;
}

// ---- bar record ----

int RichScrollBarData::HitTest(RichPoint pt) const {
    if (RichIsRectEmpty(m_rcBar)) return PartNone;
    const std::pair<const RichRect*, int> parts[] = {{&m_rcButtonUp, PartLineUp},
                                                     {&m_rcButtonDown, PartLineDown},
                                                     {&m_rcThumb, PartThumb},
                                                     {&m_rcPageUp, PartPageUp},
                                                     {&m_rcPageDown, PartPageDown}};
    // The first part containing the point wins, in the order of the array; a point on the bar
    // outside all of them gives PartNone.
    for (const auto& [rect, part] : parts)
        if (!RichIsRectEmpty(*rect) && rect->Contains(pt.x, pt.y)) return part;
    return PartNone;
}

// ---- boxes ----

RichScrollBox::RichScrollBox(CExtRichContentItem* item, const RichRect& outer) {
    const CExtRichStyleDescription& style = item->ReadStyle();
    // The boxes are peeled from outside in: cell padding, then margin, then border. Margins count
    // only for relative and static positions; for other positions the margin box ends at the cell
    // padding.
    m_rcMarginInner = RichDeflateRect(outer, style.m_rcCellPadding);
    const int position = item->GetEffectivePosition();
    if (position == RichCode::PositionRelative || position == RichCode::PositionStatic)
        m_rcMarginInner = RichDeflateRect(m_rcMarginInner, style.m_rcMargin);
    m_rcBorderInner = RichDeflateRect(m_rcMarginInner, style.m_rcBorderWidth);
    // Leaves before any bar is set up, with the margin and border boxes already valid.
    if (IsRotated(item)) return;
    m_bShowH = item->GetScrollBarModeH() == 2;
    m_bShowV = item->GetScrollBarModeV() == 2;
    // Both thicknesses must be known before the rectangles below, because each bar is shortened by
    // the other's thickness. With an inner box of 0,0,100,80 and two bars of 16, the horizontal
    // bar is 0,64,84,80, the vertical one 84,0,100,64 and the corner 84,64,100,80.
    m_nBarHeight = m_bShowH ? item->GetScrollBarHeight() : 0;
    m_nBarWidth = m_bShowV ? item->GetScrollBarWidth() : 0;
    const RichRect& a = m_rcBorderInner;
    if (m_bShowH) m_rcBarH = RichRect{a.left, a.bottom - m_nBarHeight, a.right - m_nBarWidth, a.bottom};
    if (m_bShowV) m_rcBarV = RichRect{a.right - m_nBarWidth, a.top, a.right, a.bottom - m_nBarHeight};
    if (m_bShowH && m_bShowV) m_rcCorner = RichRect{a.right - m_nBarWidth, a.bottom - m_nBarHeight, a.right, a.bottom};
}

RichRect RichScrollBox::Content() const {
    // A hidden bar has thickness 0 and takes nothing away. In the example of the constructor the
    // content is 0,0,84,64.
    RichRect r = m_rcBorderInner;
    r.bottom -= m_nBarHeight;
    r.right -= m_nBarWidth;
    return r;
}

// ---- modes and offsets ----

int CExtRichContentItem::GetScrollBarModeH() {
    // Mode 2 is the one that shows a bar, 1 shows none. Overflow scroll gives 2 only while there
    // is something to scroll; otherwise a non-zero mode from the style applies, except under
    // overflow auto, which ends at 1.
    if (IsRotated(this) || !IsElementOrRoot()) return 1;
    const CExtRichStyleDescription& style = ReadStyle();
    if (style.m_nOverflow == RichCode::OverflowScroll && GetScrollRange().cx > 0) return 2;
    if (style.m_nOverflow != RichCode::OverflowAuto && style.m_nScrollBarH != 0) return style.m_nScrollBarH;
    return 1;
}

int CExtRichContentItem::GetScrollBarModeV() {
    if (IsRotated(this) || !IsElementOrRoot()) return 1;
    const CExtRichStyleDescription& style = ReadStyle();
    if (style.m_nOverflow == RichCode::OverflowScroll && GetScrollRange().cy > 0) return 2;
    if (style.m_nOverflow != RichCode::OverflowAuto && style.m_nScrollBarV != 0) return style.m_nScrollBarV;
    return 1;
}

void CExtRichContentItem::SetScrollPos(int x, int y, RichWindowHandle host) {
    // The offset is stored as given, without a range check, so callers cut it first. An unchanged
    // offset causes no repaint, and a null host stores the new one without repainting.
    if (GetScrollOffset() == RichPoint{x, y}) return;
    SetScrollOffset(RichPoint{x, y});
    if (host) RichPlatform().InvalidateWindow(host);
}

// ---- geometry ----

void CExtRichContentItem::LayoutScrollBar(bool horizontal, const RichRect& rect, RichScrollBarData& data,
                                          bool clamp) {
    // The record is left untouched for a rotated item, so the caller's initial values remain.
    if (IsRotated(this)) return;
    const RichSize ranges = GetScrollRange();
    const RichPoint offset = GetScrollOffset();
    const int range = horizontal ? ranges.cx : ranges.cy;
    const int visible = std::max(horizontal ? rect.Width() : rect.Height(), 0);
    const int position = horizontal ? offset.x : offset.y;
    data.m_bHorzBar = horizontal;
    data.m_rcBar = rect;
    data.m_bEnabled = range > 0;
    RichScrollInfo& info = data.m_scrollInfo;
    info.m_nMask = kSifAll;
    info.m_nMin = 0;
    // The sum is made in 64 bits and capped at INT_MAX - 1, so a huge range cannot overflow. With
    // 100 visible and a range of 50 the maximum is 150 and the page 100.
    info.m_nMax = static_cast<int>(std::min<long long>(static_cast<long long>(visible) + range, INT_MAX - 1));
    info.m_nPage = static_cast<unsigned>(visible);
    info.m_nPos = info.m_nTrackPos = position;
    // Holds when the range is zero: 100 visible gives maximum 100 and page 100, and the maximum
    // becomes 101 so that the page no longer fills the whole span. Positive positions move along
    // by one. The test against 0x7ffffffe leaves a capped maximum alone.
    if (static_cast<long long>(info.m_nMax) - info.m_nMin == info.m_nPage && info.m_nMax < 0x7ffffffe) {
        ++info.m_nMax;
        if (info.m_nPos > 0) ++info.m_nPos;
        if (info.m_nTrackPos > 0) ++info.m_nTrackPos;
    }

    int button = 0, minThumb = 0;
    // A painter that answers false leaves the measures to the platform's arrow length and the
    // default minimum thumb.
    if (!RichScrollBarPainter().MeasureScrollBar(horizontal, button, minThumb)) {
        button = RichPlatform().ScrollBarArrowLength(horizontal);
        minThumb = kDefaultMinThumb;
    }
    // The shared layout drops a disabled bar's thumb; an element's bar without range keeps it,
    // sized by its page like any other, and only an enabled bar's thumb has a minimum length.
    extpaint::SbLayoutInput in;
    in.horizontal = horizontal;
    in.enabled = true;
    in.bar = ToSb(rect);
    in.info = extpaint::SbInfo{info.m_nMin, info.m_nMax, info.m_nPage, info.m_nPos, info.m_nTrackPos};
    in.buttonLength = button;
    in.minThumb = data.m_bEnabled ? minThumb : 0;
    const extpaint::SbLayout out = extpaint::LayoutScrollBar(in);
    data.m_rcButtonUp = FromSb(out.lineUp);
    data.m_rcButtonDown = FromSb(out.lineDown);
    data.m_rcThumb = FromSb(out.thumb);
    data.m_rcPageUp = FromSb(out.pageUp);
    data.m_rcPageDown = FromSb(out.pageDown);
    data.m_rcTrack = FromSb(out.track);
    // Clamping also writes the cut offset back to the item, so a caller that merely needs the
    // geometry passes false.
    if (clamp) ClampScrollPos(data);
}

void CExtRichContentItem::ClampScrollPos(RichScrollBarData& data) {
    // Without a range there is no limit to cut to, and the item's offset stays as it is.
    if (!data.m_bEnabled) return;
    RichScrollInfo& info = data.m_scrollInfo;
    // With maximum 150, page 100 and minimum 0 the limit is 51, the last position whose page, 51
    // to 150, still fits when both ends are counted.
    const int limit = info.m_nMax - static_cast<int>(info.m_nPage) - info.m_nMin + 1;
    // Cut into [minimum, limit]: an offset below the start is as out of range as one past the end.
    auto cut = [&](int value) { return std::max(info.m_nMin, std::min(value, limit)); };
    info.m_nPos = cut(info.m_nPos);
    info.m_nTrackPos = cut(info.m_nTrackPos);
    // Just the axis of this bar is cut; the other axis is written back with its old value.
    RichPoint offset = GetScrollOffset();
    (data.m_bHorzBar ? offset.x : offset.y) = cut(data.m_bHorzBar ? offset.x : offset.y);
    SetScrollOffset(offset);
}

// ---- wheel and scrolling into view ----

bool CExtRichContentItem::OnMouseWheel(RichEventArg a, RichEventArg b, RichEventArg c, RichEventArg d,
                                       RichEventArg e, RichEventArg f) {
    // The layout gets the event first, and the item scrolls itself only when that call answers
    // false.
    if (m_pLayout && m_pLayout->OnMouseWheel(this, a, b, c, d, e, f)) return true;
    // Not handled by a listener: the item scrolls itself. The low word of b is the signed delta.
    const int delta = static_cast<std::int16_t>(static_cast<std::uint16_t>(b & 0xFFFF));
    const RichPoint point{static_cast<int>(c), static_cast<int>(d)};
    const RichWindowHandle host = reinterpret_cast<RichWindowHandle>(f);
    const int modeH = GetScrollBarModeH(), modeV = GetScrollBarModeV();
    bool horizontal;
    const RichSize range = GetScrollRange();
    // Vertical scrolling takes precedence when both axes could move. The range is tested besides
    // the mode, because a style can force mode 2 with nothing to scroll.
    if (modeV == 2 && range.cy > 0) horizontal = false;
    else if (modeH == 2 && range.cx > 0) horizontal = true;
    else return false;
    const RichScrollBox box(this, GetScreenRect());
    RichScrollBarData data;
    // The range is above zero here, so the position in the record is the item's offset itself,
    // without the shift made for a zero range.
    LayoutScrollBar(horizontal, horizontal ? box.m_rcBarH : box.m_rcBarV, data, false);
    data.HitTestAndRemember(point);
    const int step = IsScrollable();
    const RichScrollInfo& info = data.m_scrollInfo;
    const long long upper = static_cast<long long>(info.m_nMax) - info.m_nPage + 1;
    // Worked out in 64 bits, as the product of step and delta could leave the int range before the
    // cut below.
    long long next = static_cast<long long>(info.m_nPos) - static_cast<long long>(step) * delta + step;
    next = std::max<long long>(std::min(next, upper), info.m_nMin);
    // At the end of the range nothing moves and the event is reported as not handled.
    if (next == info.m_nPos) return false;
    const int value = static_cast<int>(next);
    const RichPoint offset = GetScrollOffset();
    SetScrollPos(horizontal ? value : offset.x, horizontal ? offset.y : value, host);
    return true;
}

void CExtRichContentItem::ScrollIntoView(RichRect rect, bool horizontal, bool vertical, bool alignEnd,
                                         bool alignBottom, bool always) {
    const int modeH = GetScrollBarModeH(), modeV = GetScrollBarModeV();
    // An item that shows no bar cannot scroll by itself, so the request goes up unchanged until an
    // ancestor with a bar takes it, or ends at the root.
    if (modeH != 2 && modeV != 2) {
        if (m_pParent) m_pParent->ScrollIntoView(rect, horizontal, vertical, alignEnd, alignBottom, always);
        return;
    }
    const RichRect view = RichScrollBox(this, GetScreenRect()).Content();
    // Moves [lo, hi) into [viewLo, viewHi): answers the shift (positive towards the end).
    auto fit = [](int lo, int hi, int viewLo, int viewHi, bool toEnd) {
        // The two orders differ only for a rectangle longer than the view, where the later
        // correction wins. For 50 to 250 in a view of 100 to 200, toEnd gives a shift of 50 and
        // lines up the starts; otherwise the shift is -50 and the ends line up.
        int shift = 0;
        if (toEnd) {
            if (hi > viewHi) shift -= hi - viewHi;
            if (lo + shift < viewLo) shift += viewLo - (lo + shift);
        } else {
            if (lo < viewLo) shift += viewLo - lo;
            if (hi + shift > viewHi) shift -= hi + shift - viewHi;
        }
        return shift;
    };
    int dx = 0, dy = 0;
    if (horizontal && modeH == 2) {
        dx = fit(rect.left, rect.right, view.left, view.right, alignEnd);
        // Content moves against the offset: a rectangle 30 past the view's end gives a shift of
        // -30 and an offset larger by 30. The offset is changed directly, with no repaint
        // requested here.
        ScrollOffset().x -= dx;
    }
    if (vertical && modeV == 2) {
        dy = fit(rect.top, rect.bottom, view.top, view.bottom, alignBottom);
        ScrollOffset().y -= dy;
    }
    // Ancestors must see the rectangle where it lies after this item's scrolling, not where it was
    // before.
    rect = RichOffsetRect(rect, dx, dy);
    // Once this item has moved, its ancestors are asked only when always is set; if nothing moved,
    // the request goes on in either case.
    if ((dx == 0 && dy == 0) || always)
        if (m_pParent) m_pParent->ScrollIntoView(rect, horizontal, vertical, alignEnd, alignBottom, always);
}

void CExtRichContentItem::ScrollParentsToShow(bool horizontal, bool vertical, bool alignEnd, bool alignBottom,
                                              bool always) {
    // Starts at the parent, so the item's own offset stays unchanged and its whole screen
    // rectangle is the thing to show.
    if ((horizontal || vertical) && m_pParent)
        m_pParent->ScrollIntoView(GetScreenRect(), horizontal, vertical, alignEnd, alignBottom, always);
}

// ---- painting ----

void CExtRichContentItem::PaintScrollBar(RichDcHandle dc, bool horizontal, const RichRect& rect) {
    RichScrollBarData data;
    // Painting clamps, so an offset left out of range, for example after the content shrank, is
    // corrected in the item at the next paint.
    LayoutScrollBar(horizontal, rect, data, true);
    // Hot and pressed states are filled in for an enabled bar alone; a bar without range is drawn
    // with the record's initial values.
    if (data.m_bEnabled) {
        data.m_nHotPart = GetScrollBarHotPart();
        const std::uint8_t flags = GetScrollBarFlags();
        data.m_bPressed = (flags & 0x01) && !(flags & 0x04);
    }
    RichScrollBarPainter().DrawScrollBar(dc, data);
}

void CExtRichContentItem::PaintScrollBarCorner(RichDcHandle dc, const RichRect& rect) {
    if (!RichIsRectEmpty(rect)) RichScrollBarPainter().FillCorner(dc, rect);
}

void CExtRichContentItem::PaintScrollBars(RichDcHandle dc, const RichRect& /*clip*/, RichEventArg /*extra*/,
                                          CExtRichContentItem* /*target*/) {
    if (IsRotated(this)) return;
    // One box supplies all three rectangles, so bars and corner meet without overlap; the corner
    // is filled only when both bars show.
    const RichScrollBox box(this, GetScreenRect());
    if (box.m_bShowH) PaintScrollBar(dc, true, box.m_rcBarH);
    if (box.m_bShowV) PaintScrollBar(dc, false, box.m_rcBarV);
    if (box.m_bShowH && box.m_bShowV) PaintScrollBarCorner(dc, box.m_rcCorner);
}
