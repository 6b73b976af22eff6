// The item-scrolling window: its scroll-state record, class and creation, item styles, and the
// sizes, steps and bar needs each direction's strategy gives.
#include "toolkit/controls/scroll_item_wnd.h"

#include <algorithm>
#include <climits>

#include "toolkit/controls/scroll_bar.h"

IMPLEMENT_DYNCREATE(CExtScrollItemWnd, CExtScrollWnd)

int CExtScrollItemWnd::g_nPixelLineStep = 3;

// ---- The scroll-state record ----

CExtScrollItemWnd::ScrollState_t::ScrollState_t(int posH, int limitH, int pageH, int posV, int limitV, int pageV,
                                                bool beginH, bool endH, bool beginV, bool endV)
    : m_nPosH(posH), m_nLimitH(limitH), m_nPageH(pageH), m_nPosV(posV), m_nLimitV(limitV), m_nPageV(pageV) {
  // The four end markers share one byte, one bit each, which lets Assign and IsEqual treat them
  // together.
  m_nFlags = static_cast<BYTE>((beginH ? AT_BEGIN_H : 0) | (endH ? AT_END_H : 0) | (beginV ? AT_BEGIN_V : 0) |
                               (endV ? AT_END_V : 0));
}

// Copies one direction or both, and leaves the other untouched. Since the flags byte is shared,
// only the bits of the copied direction are replaced: a horizontal copy keeps AT_BEGIN_V and
// AT_END_V as they were.
void CExtScrollItemWnd::ScrollState_t::Assign(const ScrollState_t& other, bool horizontal, bool vertical) {
  if (horizontal) {
    m_nPosH = other.m_nPosH;
    m_nLimitH = other.m_nLimitH;
    m_nPageH = other.m_nPageH;
    m_nFlags = static_cast<BYTE>((m_nFlags & ~(AT_BEGIN_H | AT_END_H)) | (other.m_nFlags & (AT_BEGIN_H | AT_END_H)));
  }
  if (vertical) {
    m_nPosV = other.m_nPosV;
    m_nLimitV = other.m_nLimitV;
    m_nPageV = other.m_nPageV;
    m_nFlags = static_cast<BYTE>((m_nFlags & ~(AT_BEGIN_V | AT_END_V)) | (other.m_nFlags & (AT_BEGIN_V | AT_END_V)));
  }
}

// Resets the chosen directions by assigning them from a default-constructed record.
void CExtScrollItemWnd::ScrollState_t::Empty(bool horizontal, bool vertical) {
  ScrollState_t none;
  Assign(none, horizontal, vertical);
}

// Compares only what the mask names, so a mask of zero gives true. CMP_FLAGS compares the whole
// byte, and a difference in either direction's end markers counts.
bool CExtScrollItemWnd::ScrollState_t::IsEqual(const ScrollState_t& other, UINT members) const {
  if ((members & CMP_POS_H) && m_nPosH != other.m_nPosH) return false;
  if ((members & CMP_LIMIT_H) && m_nLimitH != other.m_nLimitH) return false;
  if ((members & CMP_PAGE_H) && m_nPageH != other.m_nPageH) return false;
  if ((members & CMP_POS_V) && m_nPosV != other.m_nPosV) return false;
  if ((members & CMP_LIMIT_V) && m_nLimitV != other.m_nLimitV) return false;
  if ((members & CMP_PAGE_V) && m_nPageV != other.m_nPageV) return false;
  if ((members & CMP_FLAGS) && m_nFlags != other.m_nFlags) return false;
  return true;
}

// ---- Class, creation and styles ----

CExtScrollItemWnd::CExtScrollItemWnd() { RegisterItemWindowClass(); }

bool CExtScrollItemWnd::RegisterItemWindowClass() {
  static bool registered = false;
  // Only success is remembered: after a failure the next call tries again.
  if (!registered) registered = extcontrols::RegisterToolkitWindowClass(kClassName);
  return registered;
}

DWORD CExtScrollItemWnd::GetItemScrollStyle() const { return m_dwItemStyle; }
DWORD CExtScrollItemWnd::GetItemScrollStyleEx() const { return m_dwItemStyleEx; }

DWORD CExtScrollItemWnd::ModifyItemScrollStyle(DWORD add, DWORD remove, bool update) {
  return ModifyStyleBits(m_dwItemStyle, add, remove, update);
}

DWORD CExtScrollItemWnd::ModifyItemScrollStyleEx(DWORD add, DWORD remove, bool update) {
  return ModifyStyleBits(m_dwItemStyleEx, add, remove, update);
}

DWORD CExtScrollItemWnd::ModifyStyleBits(DWORD& style, DWORD add, DWORD remove, bool update) {
  const DWORD previous = style;
  if (add == 0 && remove == 0) return previous;
  // Removal comes before adding, so a bit named in both ends up set: 0x6 with remove 0x2 and add
  // 0x3 gives 0x7. The previous value is returned so that the caller can restore it.
  style = (style & ~remove) | add;
  // Styles may be changed before the window exists; the new bits are then simply stored and used
  // when the window is initialized.
  if (update && m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
    UpdateScrollBars();
    RefreshAfterResize();
  }
  return previous;
}

bool CExtScrollItemWnd::CreateItemWindow(CWnd* parent, const RECT& rect, UINT id, DWORD itemStyle,
                                         DWORD windowStyle) {
  if (!RegisterItemWindowClass()) return false;
  // The flag must be set before CreateEx, because MFC calls PreSubclassWindow during creation.
  // That method then leaves the initialization to this one, which runs it once the window is
  // complete. The item style is stored early for the same reason.
  m_nItemWndFlags |= IWF_CREATED;
  m_dwItemStyle = itemStyle;
  if (!CWnd::CreateEx(0, kClassName, L"", windowStyle, rect, parent, id)) return false;
  if (!InitializeItemWindow()) AfxThrowMemoryException();
  return true;
}

bool CExtScrollItemWnd::InitializeItemWindow() {
  UpdateScrollBars();
  RefreshAfterResize();
  return true;
}

BOOL CExtScrollItemWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!RegisterItemWindowClass() || !CExtScrollWnd::PreCreateWindow(cs)) return FALSE;
  cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  cs.lpszClass = kClassName;
  return TRUE;
}

void CExtScrollItemWnd::PreSubclassWindow() {
  CExtScrollWnd::PreSubclassWindow();
  // Past this test the window was not made by CreateItemWindow, for example one from a dialog
  // template, so it must be initialized here.
  if (m_nItemWndFlags & IWF_CREATED) return;
  // Lets a template carry the item style in the low word of the window style. A style of
  // 0x50010003 gives the item style 0x0003 and leaves 0x50010000 on the window, so the bits do not
  // keep a second meaning there.
  if (m_nItemWndFlags & IWF_TAKE_STYLE_WORD) {
    const DWORD style = GetStyle();
    m_dwItemStyle = style & 0xFFFF;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style & 0xFFFF0000));
  }
  if (!InitializeItemWindow()) AfxThrowMemoryException();
}

// ---- Sizes and steps by strategy ----

CSize CExtScrollItemWnd::GetContentSize() {
  return CSize(Strategy(true) == ISM_VIRTUAL ? INT_MAX : 0, Strategy(false) == ISM_VIRTUAL ? INT_MAX : 0);
}

// Steps are in the direction's own unit: pixels for ISM_PIXEL, whole items for ISM_ITEM and
// ISM_VIRTUAL.
CSize CExtScrollItemWnd::GetLineStepSize(int /*direction*/) {
  auto one = [&](bool horizontal) {
    switch (Strategy(horizontal)) {
      case ISM_PIXEL: return g_nPixelLineStep;
      case ISM_ITEM:
      case ISM_VIRTUAL: return 1;
      default: return 0;
    }
  };
  return CSize(one(true), one(false));
}

CSize CExtScrollItemWnd::GetPageStepSize(int direction) {
  const CRect view = m_hWnd != nullptr ? GetViewRect() : CRect(0, 0, 0, 0);
  // The comparison relies on ISM_ITEM and ISM_VIRTUAL being ordered after the other strategies.
  // Items per page are asked for only if at least one direction counts in items.
  const CSize perPage = (Strategy(true) >= ISM_ITEM || Strategy(false) >= ISM_ITEM) ? GetItemsPerPage(direction)
                                                                                     : CSize(0, 0);
  auto one = [&](bool horizontal) -> int {
    switch (Strategy(horizontal)) {
      case ISM_PIXEL: return std::max(0, horizontal ? view.Width() : view.Height());
      case ISM_ITEM:
      case ISM_VIRTUAL: return horizontal ? perPage.cx : perPage.cy;
      default: return 0;
    }
  };
  return CSize(one(true), one(false));
}

bool CExtScrollItemWnd::HidesDisabledScrollBar(bool horizontal) {
  // The style bit asks for a disabled bar to stay visible, so hiding is the answer when the bit is
  // absent.
  return (m_dwItemStyle & (horizontal ? IS_DISABLE_NOT_HIDE_H : IS_DISABLE_NOT_HIDE_V)) == 0;
}

bool CExtScrollItemWnd::ScrollsWhileTracking(bool horizontal) {
  // The style bit is tested first and overrules the strategy.
  if (m_dwItemStyle & (horizontal ? IS_NO_TRACK_SCROLL_H : IS_NO_TRACK_SCROLL_V)) return false;
  if (Strategy(horizontal) != ISM_VIRTUAL) return true;
  // A virtual range scrolls while tracking only through a skinned bar, which stops its thumb.
  return DYNAMIC_DOWNCAST(CExtScrollBar, ServingControl(horizontal ? SB_HORZ : SB_VERT)) != nullptr;
}

CSize CExtScrollItemWnd::GetItemSize() { return CSize(0, 0); }

CSize CExtScrollItemWnd::GetItemsPerPage(int /*direction*/) {
  const CRect view = m_hWnd != nullptr ? GetViewRect() : CRect(0, 0, 0, 0);
  const CSize item = GetItemSize();
  auto one = [](int length, int size) {
    // An item size of zero means no items are defined, and it must not reach the division. Only
    // whole items count, with a minimum of one: a length of 95 with items of 20 gives 4, and a
    // length of 10 still gives 1.
    if (size == 0) return 0;
    const int n = std::max(length, 0) / size;
    return n == 0 ? 1 : n;
  };
  return CSize(one(view.Width(), item.cx), one(view.Height(), item.cy));
}

// A direction that is not virtual reports being at both ends, a virtual one at neither. By default
// a virtual range therefore has no end in either direction until a derived class overrides these
// two.
bool CExtScrollItemWnd::IsVirtualRangeAtBegin(bool horizontal) { return Strategy(horizontal) != ISM_VIRTUAL; }
bool CExtScrollItemWnd::IsVirtualRangeAtEnd(bool horizontal) { return Strategy(horizontal) != ISM_VIRTUAL; }
CRect CExtScrollItemWnd::GetItemRangeOrigin() { return CRect(0, 0, 0, 0); }

// Works out the first and last visible index per direction, with columns in left and right and
// rows in top and bottom. The sums use long long because a virtual content size of INT_MAX plus a
// position would overflow an int.
CRect CExtScrollItemWnd::GetVisibleItemRange() {
  const CRect origin = GetItemRangeOrigin();
  const CSize content = GetContentSize();
  const CSize perPage = GetItemsPerPage(1);
  const CPoint pos = GetScrollPosition();
  auto one = [&](bool horizontal, LONG& first, LONG& last) {
    const DWORD strategy = Strategy(horizontal);
    long long shown = horizontal ? content.cx : content.cy;
    // For ISM_ITEM with 100 items, 10 per page and position 5, the range is 5 to 15. At position
    // 95 the end would be 105 and is cut to 99, the last index. With no items, both ends equal the
    // position.
    if (strategy != ISM_NONE) shown = std::min<long long>(shown, horizontal ? perPage.cx : perPage.cy);
    const long long start = horizontal ? pos.x : pos.y;
    long long end = start + shown;
    if (strategy == ISM_PIXEL || strategy == ISM_ITEM)
      end = std::max(start, std::min(end, static_cast<long long>(horizontal ? content.cx : content.cy) - 1));
    // A virtual position is not an item index, so it is cancelled out: position 500 with 10 per
    // page gives 0 to 10. The range then starts at the item origin, which a derived class
    // supplies.
    long long shift = strategy == ISM_VIRTUAL ? -start : 0;
    shift += horizontal ? origin.left : origin.top;
    first = static_cast<LONG>(std::clamp<long long>(start + shift, INT_MIN, INT_MAX));
    last = static_cast<LONG>(std::clamp<long long>(end + shift, INT_MIN, INT_MAX));
  };
  CRect range;
  one(true, range.left, range.right);
  one(false, range.top, range.bottom);
  return range;
}

// Decides which bars are needed for a client area of cx by cy, how far each direction can scroll,
// and where the position should move. In the two-element array, index 0 is horizontal and index 1
// is vertical.
void CExtScrollItemWnd::ComputeScrollBarNeeds(int cx, int cy, bool needs[2], CSize& range, CPoint& move,
                                              bool insideClient) {
  const CSize t = GetScrollBarThickness();
  const CSize c = GetContentSize();
  const CPoint p = GetScrollPosition();
  const bool pixelH = Strategy(true) == ISM_PIXEL, pixelV = Strategy(false) == ISM_PIXEL;
  // A negative range means the content is smaller than the area. The difference is taken in long
  // long and clamped, so extreme sizes cannot wrap around.
  range = CSize(static_cast<int>(std::clamp<long long>(0LL + c.cx - cx, INT_MIN, INT_MAX)),
                static_cast<int>(std::clamp<long long>(0LL + c.cy - cy, INT_MIN, INT_MAX)));
  move = p;
  needs[0] = range.cx > 0;
  if (!needs[0]) move.x = 0;
  else if (insideClient && pixelV && IsScrollBarAvailable(true)) range.cy += t.cy;
  needs[1] = range.cy > 0;
  if (needs[1]) {
    // The vertical bar can make the horizontal one necessary. With content of 200 by 150, an area
    // of 200 by 100 and bars 16 thick, the range starts as (0, 50). The vertical bar raises the
    // width range to 16, which calls for the horizontal bar, and that raises the height range to
    // 66. The height was not extended earlier, because the horizontal bar was not needed then.
    if (insideClient && pixelH && IsScrollBarAvailable(false)) range.cx += t.cx;
    if (!needs[0] && range.cx >= 1) {
      needs[0] = true;
      if (pixelV) range.cy += t.cy;
    }
  } else {
    move.y = 0;
  }
  // Keeps the position within the new range, for example after the window has grown.
  if (range.cx > 0) move.x = std::min<int>(move.x, range.cx);
  if (range.cy > 0) move.y = std::min<int>(move.y, range.cy);
  // A second test against the page size can withdraw a need found above: content shorter than one
  // page gets no bar, and its position returns to zero.
  if (needs[0] || needs[1]) {
    CSize page = GetPageStepSize(1);
    const CRect view = GetViewRect();
    if (pixelH) page.cx = std::max<int>(page.cx, view.Width() + (IsScrollBarAvailable(true) ? t.cx : 0));
    if (pixelV) page.cy = std::max<int>(page.cy, view.Height() + (IsScrollBarAvailable(false) ? t.cy : 0));
    if (c.cx < page.cx) {
      needs[0] = false;
      move.x = 0;
    }
    if (c.cy < page.cy) {
      needs[1] = false;
      move.y = 0;
    }
  }
  if (Strategy(true) == ISM_NONE) needs[0] = false;
  if (Strategy(false) == ISM_NONE) needs[1] = false;
  // Directions that count in items get their original position back, which undoes the limits and
  // resets applied above. Only pixel positions are corrected here.
  if (Strategy(true) >= ISM_ITEM) move.x = p.x;
  if (Strategy(false) >= ISM_ITEM) move.y = p.y;
}

// ---- Colours, brushes, font, focus ----

bool CExtScrollItemWnd::HasFocusWithin() {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
  HWND focus = ::GetFocus();
  // Focus in a nested child counts too, since IsChild accepts descendants at any depth.
  return focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

COLORREF CExtScrollItemWnd::GetItemSysColor(int index) {
  // Theme colours need both the style bit and a paint manager; otherwise the system colour is
  // used.
  if (m_dwItemStyleEx & ISX_THEME_COLORS) {
    if (CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager()) return pm->LookupColor(index, this, 0);
  }
  return ::GetSysColor(index);
}

COLORREF CExtScrollItemWnd::GetShadowColor() { return GetItemSysColor(COLOR_BTNSHADOW); }
COLORREF CExtScrollItemWnd::GetWindowColor() { return GetItemSysColor(COLOR_WINDOW); }

HBRUSH CExtScrollItemWnd::GetItemBrush(int kind) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  if (pm == nullptr) return nullptr;
  // The paint manager keeps its mixed brushes in pairs: the theme's first, the system's second.
  int pair = 5;
  switch (kind) {
    case 1: pair = 0; break;
    case 2: pair = 1; break;
    case -1: pair = 2; break;
    case -2: pair = 3; break;
    case -3: pair = 4; break;
    default: break;
  }
  // Kind -1 selects pair 2, which is index 4 with theme colours and 5 without. A kind not listed
  // uses pair 5, so index 10 or 11. The paint manager owns the brush, so callers must not delete
  // it.
  const int index = pair * 2 + ((m_dwItemStyleEx & ISX_THEME_COLORS) ? 0 : 1);
  return static_cast<HBRUSH>(pm->m_brushHelper[index].GetSafeHandle());
}

HFONT CExtScrollItemWnd::GetItemFont() {
  if (m_hWnd != nullptr) {
    // A window that was given no font answers null, and the paint manager's normal font is used
    // instead. In both cases the caller does not own the handle and must not delete it.
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))) return font;
  }
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  return pm != nullptr ? static_cast<HFONT>(pm->m_FontNormal.GetSafeHandle()) : nullptr;
}

void CExtScrollItemWnd::DrawItemFocusRect(CDC& dc, const RECT& rect) {
  // DrawFocusRect inverts pixels using the current text and background colours, so fixed white and
  // black give the same pattern whatever the caller had selected. Drawing the same rectangle again
  // removes it. The caller's colours are put back afterwards.
  const COLORREF text = dc.SetTextColor(RGB(255, 255, 255));
  const COLORREF back = dc.SetBkColor(RGB(0, 0, 0));
  dc.DrawFocusRect(&rect);
  dc.SetTextColor(text);
  dc.SetBkColor(back);
}
