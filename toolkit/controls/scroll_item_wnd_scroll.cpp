// The item-scrolling window's scrolling: the bars' ranges per strategy (the virtual thumb at the
// start, the middle or the end), scroll codes, scrolling by items, and the range check that lets
// a derived class refuse a change.
#include <algorithm>
#include <climits>

#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_item_wnd.h"

namespace {

// A scroll code becomes a target position in HandleScrollCode, and the difference goes to
// ScrollByOffset, which clamps it, has CheckItemScrollRange approve it and only then moves the
// content and the bars. The check compares with m_stateLast, the state last accepted, and asks the
// derived class when a number differs. UpdateScrollBars sets ranges and pages from the content and
// page sizes and ends in the same check. SetItemScrollPosition writes the bars first and puts them
// back if the position is refused.
constexpr int kVirtualMiddle = 0x3FFFFFFF;
// This equals kVirtualMax, so the control moves it back to the last position its page allows: with
// a page of 10, to nMax - 9.
constexpr int kVirtualEnd = 0x7FFFFFFE;
// The virtual range's maximum: one below the largest int, because the system control checks
// the page against nMax - nMin + 1 in signed arithmetic, which overflows at the largest int
// (the page then turns negative and the thumb lands anywhere).
constexpr int kVirtualMax = INT_MAX - 1;

// Sums are made in 64 bits and held at the ends of int, so INT_MAX plus a step stays INT_MAX
// instead of overflowing.
int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

void CExtScrollItemWnd::UpdateScrollBars() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  UpdateDepth depth(*this);
  // The nested call near the end passes this test as well, and a call that is not entered leaves
  // the bars alone.
  if (!depth.entered) return;
  CSize client, thickness;
  bool insideClient = true;
  if (!MeasureForBars(client, thickness, insideClient)) return;
  if (Strategy(true) == ISM_ITEM || Strategy(false) == ISM_ITEM) {
    const CRect items = GetVisibleItemRange();
    // From here on client holds a count of items in an item direction and pixels in the others.
    if (Strategy(true) == ISM_ITEM) client.cx = items.Width();
    if (Strategy(false) == ISM_ITEM) client.cy = items.Height();
  }
  // Taken before anything is enabled or disabled, for the comparison at the end.
  const bool horizontalBefore = IsScrollBarAvailable(true), verticalBefore = IsScrollBarAvailable(false);
  bool needs[2] = {false, false};
  CSize range;
  CPoint move;
  ComputeScrollBarNeeds(client.cx, client.cy, needs, range, move, insideClient);
  if (move != GetScrollPosition()) ScrollToPosition(move.x, move.y);

  auto direction = [&](bool horizontal) {
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    CSize content = GetContentSize();
    const CSize page = GetPageStepSize(1);
    // A negative content size is taken as the largest possible length.
    if (content.cx < 0) content.cx = INT_MAX;
    if (content.cy < 0) content.cy = INT_MAX;
    const int length = horizontal ? content.cx : content.cy;
    const int pageLength = horizontal ? page.cx : page.cy;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    switch (Strategy(horizontal)) {
      case ISM_NONE: EnableScrollBars(bar, false); break;
      case ISM_PIXEL: {
        const bool needed = needs[horizontal ? 0 : 1];
        EnableScrollBars(bar, needed);
        if (!needed) break;
        // With both bars up at the start, each range grows by the other bar's thickness. A length
        // of 500 and a thickness of 17 give nMax 516, and a page of 100 then gives a limit of 417.
        const int other = horizontalBefore && verticalBefore ? (horizontal ? thickness.cx : thickness.cy) : 0;
        info.nPage = static_cast<UINT>(std::max<long>(horizontal ? client.cx : client.cy, 0));
        info.nMax = Saturated(0LL + length - 1 + other);
        if (!SetBarScrollInfo(bar, info, true)) SetBarScrollRange(bar, 0, horizontal ? range.cx : range.cy, true);
        break;
      }
      case ISM_ITEM:
        // Content that fits on one page needs no bar. Ten items with a page of 4 give nMax 9 and a
        // limit of 6, so the last page shows items 6 to 9.
        if (pageLength < length) {
          EnableScrollBars(bar, true);
          info.nPage = static_cast<UINT>(std::max<int>(pageLength, 0));
          info.nMax = length - 1;
          // A bar that does not report the range back gets the older call, which carries no page.
          if (!SetBarScrollInfo(bar, info, true)) SetBarScrollRange(bar, 0, length, true);
        } else {
          EnableScrollBars(bar, false);
        }
        break;
      case ISM_VIRTUAL: {
        const bool begin = IsVirtualRangeAtBegin(horizontal), end = IsVirtualRangeAtEnd(horizontal);
        // A range at its beginning and its end at once is wholly in view.
        if (begin && end) {
          EnableScrollBars(bar, false);
          break;
        }
        EnableScrollBars(bar, true);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = kVirtualMax;
        info.nPage = static_cast<UINT>(std::max<int>(pageLength, 0));
        // The position is written on each update, so the thumb returns to the middle after a
        // scroll for as long as neither end is reached.
        info.nPos = begin ? 0 : end ? kVirtualEnd : kVirtualMiddle;
        if (!SetBarScrollInfo(bar, info, true)) SetBarScrollRange(bar, 0, length, true);
        break;
      }
      default: break;
    }
  };
  direction(true);
  direction(false);
  // A scroll by nothing still runs the range check, so a derived class hears of a new limit or
  // page though no position changed.
  ScrollByOffset(0, 0, false);
  CRect view;
  LayoutScrollBars(view, true, nullptr);
  const bool horizontalAfter = IsScrollBarAvailable(true), verticalAfter = IsScrollBarAvailable(false);
  // A bar that came or went changes the room for the items, so everything is measured again. The
  // nested call also sees to the frame, hence the return.
  if (horizontalAfter != horizontalBefore || verticalAfter != verticalBefore) {
    UpdateScrollBars();
    return;
  }
  // The window's own bars repaint with its frame.
  const bool ownBar = (horizontalAfter && ServingControl(SB_HORZ) == nullptr) ||
                      (verticalAfter && ServingControl(SB_VERT) == nullptr);
  // A wParam of 1 asks for the whole frame to be repainted.
  if (ownBar) SendMessage(WM_NCPAINT, 1, 0);
}

bool CExtScrollItemWnd::HandleScrollCode(UINT code, int pos, bool doScroll) {
  const CPoint old = GetScrollPosition();
  bool refused = false;
  auto target = [&](BYTE action, bool horizontal, int current) -> int {
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    const bool isVirtual = Strategy(horizontal) == ISM_VIRTUAL;
    auto part = [&](const CSize& s) { return horizontal ? s.cx : s.cy; };
    switch (action) {
      // Steps back are cut at 0 here, so position 3 less a step of 5 gives 0. Steps forward are
      // left for ScrollByOffset to cut at the limit.
      case SB_LINEUP: return Saturated(std::max<long long>(0, 0LL + current - part(GetLineStepSize(-1))));
      case SB_LINEDOWN: return Saturated(0LL + current + part(GetLineStepSize(1)));
      case SB_PAGEUP: return Saturated(std::max<long long>(0, 0LL + current - part(GetPageStepSize(-1))));
      case SB_PAGEDOWN: {
        long long start = current;
        if (!isVirtual) {
          // While the user presses the bar's page area, pages count from where the bar shows.
          auto* skinned = DYNAMIC_DOWNCAST(CExtScrollBar, ServingControl(bar));
          if (skinned != nullptr && skinned->GetCaptureWindow() == skinned->m_hWnd)
            start = GetBarScrollPos(bar, true);
        }
        return Saturated(start + part(GetPageStepSize(1)));
      }
      case SB_THUMBTRACK:
        if (!ScrollsWhileTracking(horizontal)) {
          // This cancels the whole call, the other direction included.
          refused = true;
          return current;
        }
        // A scroll message carries only 16 bits of position, while the bar's own tracking position
        // has the full range.
        return (m_nSwFlags2 & SWF2_SCROLL_INFO) ? GetBarScrollPos(bar, true) : pos;
      case SB_THUMBPOSITION: {
        const int given = (m_nSwFlags2 & SWF2_SCROLL_INFO) ? GetBarScrollPos(bar, true) : pos;
        // A virtual bar's thumb only tells "start" from "elsewhere" once released.
        if (isVirtual) return given == 0 ? 0 : INT_MAX;
        return given;
      }
      case SB_TOP: return 0;
      // ScrollByOffset cuts this to the bar's limit.
      case SB_BOTTOM: return INT_MAX;
      default: return current;
    }
  };
  // The low byte is the horizontal action and the high byte the vertical one. Zero is SB_LINEUP,
  // so a direction that should stay put needs a value that names no action, such as 0xFF.
  const int x = target(LOBYTE(code), true, old.x);
  const int y = target(HIBYTE(code), false, old.y);
  if (refused) return false;
  const bool scrolled = ScrollByOffset(Saturated(0LL + x - old.x), Saturated(0LL + y - old.y), doScroll);
  if (scrolled && doScroll && (m_nSwFlags & SWF_UPDATE_ON_SCROLL)) UpdateContent();
  return scrolled;
}

bool CExtScrollItemWnd::ScrollByOffset(int dx, int dy, bool doScroll) {
  const bool horizontal = IsScrollBarAvailable(true), vertical = IsScrollBarAvailable(false);
  const CPoint old = GetScrollPosition();
  const int limitH = GetBarScrollLimit(SB_HORZ), limitV = GetBarScrollLimit(SB_VERT);
  auto cut = [](long long value, int limit) { return static_cast<int>(std::clamp<long long>(value, 0, std::max(limit, 0))); };
  // A direction without an available bar keeps its position whatever the offset.
  const int x = horizontal ? cut(0LL + old.x + dx, limitH) : old.x;
  const int y = vertical ? cut(0LL + old.y + dy, limitV) : old.y;
  CSize page = GetPageStepSize(1);
  // A limit of 0 counts as the beginning and not as the end.
  if (!CheckItemScrollRange(x, old.x, limitH, page.cx, y, old.y, limitV, page.cy, x == 0, limitH >= 1 && x == limitH,
                            y == 0, limitV >= 1 && y == limitV))
    return false;
  // The new state is already accepted and stored here, also when doScroll is false and nothing
  // moves.
  if ((x == old.x && y == old.y) || !doScroll) return true;
  // Pixel directions move by pixels, item directions by items of the item size.
  const CSize item = GetItemSize();
  // Content moves against the position: going from 5 to 8 with columns 20 wide gives -60, three
  // columns to the left.
  const long long moveX = (0LL + old.x - x) * (Strategy(true) == ISM_PIXEL ? 1 : item.cx);
  const long long moveY = (0LL + old.y - y) * (Strategy(false) == ISM_PIXEL ? 1 : item.cy);
  ScrollContent(Saturated(moveX), Saturated(moveY), nullptr, nullptr);
  if (x != old.x) SetBarScrollPos(SB_HORZ, x, true);
  if (y != old.y) SetBarScrollPos(SB_VERT, y, true);
  return true;
}

bool CExtScrollItemWnd::CheckItemScrollRange(int posH, int /*prevPosH*/, int limitH, int pageH, int posV,
                                             int /*prevPosV*/, int limitV, int pageV, bool beginH, bool endH,
                                             bool beginV, bool endV) {
  // A partly visible last row counts as on the page.
  if (Strategy(false) >= ISM_ITEM && posV < limitV && IsScrollBarAvailable(false) && pageV < INT_MAX) ++pageV;
  const ScrollState_t next(posH, limitH, pageH, posV, limitV, pageV, beginH, endH, beginV, endV);
  // The default comparison covers the six numbers and not the flags, so a difference in the flags
  // alone is not reported.
  if (next.IsEqual(m_stateLast)) return true;
  // A copy keeps this value steady for the handler, even if the handler itself scrolls and
  // m_stateLast is replaced.
  const ScrollState_t last = m_stateLast;
  if (!OnItemScrollRangeChanged(next, last)) return false;
  m_stateLast = next;
  return true;
}

bool CExtScrollItemWnd::OnItemScrollRangeChanged(const ScrollState_t& /*next*/, const ScrollState_t& /*last*/) {
  return true;
}

bool CExtScrollItemWnd::SetItemScrollPosition(int x, int y, bool apply) {
  const CPoint pos = GetScrollPosition();
  const ScrollState_t accepted = m_stateLast;
  auto one = [&](bool horizontal, int wanted, int& value, int& limit) {
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    value = 0;
    limit = 0;
    // Without apply, a direction whose bar is unavailable counts as position 0 with limit 0. With
    // apply it is still read and set.
    if (!apply && !IsScrollBarAvailable(horizontal)) return;
    limit = std::max(GetBarScrollLimit(bar), 0);
    const int current = horizontal ? pos.x : pos.y;
    // With a limit of 40, a wanted 55 gives 40, and -1 with a current 12 gives 12.
    value = std::clamp(wanted >= 0 ? wanted : current, 0, limit);
    if (apply && value != current) SetBarScrollPos(bar, value, false);
  };
  int nx = 0, limitH = 0, ny = 0, limitV = 0;
  one(true, x, nx, limitH);
  one(false, y, ny, limitV);
  CSize page = GetPageStepSize(1);
  page.cx = std::max<int>(page.cx, 0);
  page.cy = std::max<int>(page.cy, 0);
  // Emptying the state first lets the derived class be asked even about the position it accepted
  // last. Its handler then sees an empty previous state.
  m_stateLast.Empty();
  const bool agreed = CheckItemScrollRange(nx, pos.x, limitH, page.cx, ny, pos.y, limitV, page.cy, nx == 0,
                                           limitH > 0 && nx == limitH, ny == 0, limitV > 0 && ny == limitV);
  if (!agreed) {
    // A refused position leaves the bars and the accepted state as they were.
    if (apply) {
      if (GetBarScrollPos(SB_HORZ, false) != pos.x) SetBarScrollPos(SB_HORZ, pos.x, false);
      if (GetBarScrollPos(SB_VERT, false) != pos.y) SetBarScrollPos(SB_VERT, pos.y, false);
    }
    m_stateLast = accepted;
  }
  // This runs after a refusal too, when the old positions are back in the bars.
  if (apply) {
    UpdateScrollBars();
    RefreshAfterResize();
  }
  return agreed;
}
