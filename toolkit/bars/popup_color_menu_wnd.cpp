// The colour menu's data and geometry: the stock colour tables, the entries, the grid and its
// two buttons, their hit test, keyboard navigation through the grid and the notifications.
#include "toolkit/bars/popup_color_menu_wnd.h"

#include <algorithm>

#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_manager.h"

IMPLEMENT_DYNCREATE(CExtPopupColorMenuWnd, CExtPopupMenuWnd)

const UINT CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged =
    ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged");
// The three strings must stay different: equal strings register as the same message number, and a
// receiver could not tell a preview from a final choice.
const UINT CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally =
    ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally");
const UINT CExtPopupColorMenuWnd::g_nMsgNotifyCustColor =
    ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyCustColor");

using Entry = CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY;

// With the default eight columns this fills five rows. The ids do not follow the position: 30325
// stands at index 15 and 30317 at index 23, so an id cannot be derived from an index.
const Entry CExtPopupColorMenuWnd::g_colors[40] = {
    {30302, RGB(0, 0, 0), L"Black"},
    {30303, RGB(165, 42, 0), L"Brown"},
    {30304, RGB(0, 64, 64), L"Dark Olive Green"},
    {30305, RGB(0, 85, 0), L"Dark Green"},
    {30306, RGB(0, 0, 94), L"Dark Teal"},
    {30307, RGB(0, 0, 139), L"Dark blue"},
    {30308, RGB(75, 0, 130), L"Indigo"},
    {30309, RGB(40, 40, 40), L"Dark grey"},
    {30310, RGB(139, 0, 0), L"Dark red"},
    {30311, RGB(255, 104, 32), L"Orange"},
    {30312, RGB(139, 139, 0), L"Dark yellow"},
    {30313, RGB(0, 147, 0), L"Green"},
    {30314, RGB(56, 142, 142), L"Teal"},
    {30315, RGB(0, 0, 255), L"Blue"},
    {30316, RGB(123, 123, 192), L"Blue-grey"},
    {30325, RGB(102, 102, 102), L"Grey - 50"},
    {30318, RGB(255, 0, 0), L"Red"},
    {30319, RGB(255, 173, 91), L"Light orange"},
    {30320, RGB(50, 205, 50), L"Lime"},
    {30321, RGB(60, 179, 113), L"Sea green"},
    {30322, RGB(127, 255, 212), L"Aqua"},
    {30323, RGB(125, 158, 192), L"Light blue"},
    {30324, RGB(128, 0, 128), L"Violet"},
    {30317, RGB(127, 127, 127), L"Grey - 40"},
    {30326, RGB(255, 192, 203), L"Pink"},
    {30327, RGB(255, 215, 0), L"Gold"},
    {30328, RGB(255, 255, 0), L"Yellow"},
    {30329, RGB(0, 255, 0), L"Bright green"},
    {30330, RGB(64, 224, 208), L"Turquoise"},
    {30331, RGB(192, 255, 255), L"Skyblue"},
    {30332, RGB(72, 0, 72), L"Plum"},
    {30333, RGB(192, 192, 192), L"Light grey"},
    {30334, RGB(255, 228, 225), L"Rose"},
    {30335, RGB(210, 180, 140), L"Tan"},
    {30336, RGB(255, 255, 224), L"Light yellow"},
    {30337, RGB(152, 251, 152), L"Pale green "},
    {30338, RGB(175, 238, 238), L"Pale turquoise"},
    {30339, RGB(104, 131, 139), L"Pale blue"},
    {30340, RGB(230, 230, 250), L"Lavender"},
    {30341, RGB(255, 255, 255), L"White"},
};

// Each row repeats one of g_colors with the same id, value and name, so a change to a shared
// colour has to be made in both tables.
const Entry CExtPopupColorMenuWnd::g_colors16[16] = {
    {30302, RGB(0, 0, 0), L"Black"},          {30325, RGB(102, 102, 102), L"Grey - 50"},
    {30310, RGB(139, 0, 0), L"Dark red"},     {30312, RGB(139, 139, 0), L"Dark yellow"},
    {30313, RGB(0, 147, 0), L"Green"},        {30308, RGB(75, 0, 130), L"Indigo"},
    {30307, RGB(0, 0, 139), L"Dark blue"},    {30306, RGB(0, 0, 94), L"Dark Teal"},
    {30341, RGB(255, 255, 255), L"White"},    {30333, RGB(192, 192, 192), L"Light grey"},
    {30318, RGB(255, 0, 0), L"Red"},          {30328, RGB(255, 255, 0), L"Yellow"},
    {30329, RGB(0, 255, 0), L"Bright green"}, {30331, RGB(192, 255, 255), L"Skyblue"},
    {30315, RGB(0, 0, 255), L"Blue"},         {30334, RGB(255, 228, 225), L"Rose"},
};

namespace {
constexpr UINT kStringCustomColor = 30010;
constexpr UINT kStringDefaultColor = 30011;
}  // namespace

CString Entry::LocalizedName() const {
  if (m_nNameId != 0) {
    CString text;
    if (g_ResourceManagerHolder->LoadStringById(text, m_nNameId, nullptr, nullptr) && !text.IsEmpty()) return text;
  }
  return m_sName;
}

CExtPopupColorMenuWnd::CExtPopupColorMenuWnd()
    : m_sBtnTextColorDefault(extpopup::LoadStringOr(kStringDefaultColor, L"Default Color")),
      m_sBtnTextColorCustom(extpopup::LoadStringOr(kStringCustomColor, L"Custom Color ...")) {
  CallRemoveAllEntries();
  CallSetColumns(8);
  // Heap copies, because RemoveAllEntries deletes whatever the array holds; an element of the
  // static table must not be added itself.
  for (const Entry& entry : g_colors) AddEntry(new Entry(entry));
}

// In a destructor the virtual call reaches this class's version, so an override in a derived menu
// does not run here.
CExtPopupColorMenuWnd::~CExtPopupColorMenuWnd() { RemoveAllEntries(); }

// ---- Entries ----

void CExtPopupColorMenuWnd::AddEntry(COLORREF_TABLE_ENTRY* entry) {
  // The menu owns the entry from here on. The same pointer added twice would be deleted twice.
  if (entry != nullptr) m_colors.Add(entry);
}

void CExtPopupColorMenuWnd::RemoveAllEntries() {
  for (INT_PTR i = 0; i < m_colors.GetSize(); ++i) delete m_colors[i];
  m_colors.RemoveAll();
}

// The negative button codes also give null here, so a hot index can be passed without a check. The
// entry stays the menu's own.
Entry* CExtPopupColorMenuWnd::EntryAt(int index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  return m_colors[index];
}

COLORREF CExtPopupColorMenuWnd::EntryColor(int index) const {
  const Entry* entry = EntryAt(index);
  // 0 is also black, so a caller that must tell a missing entry from a black one has to check the
  // index itself.
  return entry != nullptr ? entry->m_clr : 0;
}

CString CExtPopupColorMenuWnd::ColorName(int index) const {
  const Entry* entry = EntryAt(index);
  return entry != nullptr ? entry->LocalizedName() : CString();
}

// With duplicate colours the first cell wins. The default m_clrInitial, kNoColor, equals no stock
// colour, so CreateWindowAndShow then marks nothing.
int CExtPopupColorMenuWnd::IndexOfColor(COLORREF color) const {
  for (int i = 0; i < EntryCount(); ++i)
    if (m_colors[i]->m_clr == color) return i;
  return -1;
}

// ---- The grid ----

SIZE CExtPopupColorMenuWnd::GridSize() const {
  const int count = EntryCount();
  const int columns = std::max(1, GetColumns());
  // Rounds up: 40 entries in 8 columns give 47 / 8 = 5 rows, 41 give 6, and none give 0. The lower
  // bound of 1 column matters because GetColumns can be overridden.
  const int rows = (count + columns - 1) / columns;
  return SIZE{rows == 1 ? count : columns, rows};
}

POINT CExtPopupColorMenuWnd::CellPosition(int index) const {
  const int columns = std::max(1, GetColumns());
  return POINT{index % columns, index / columns};
}

int CExtPopupColorMenuWnd::NavigateIndex(int current, UINT virtualKey) const {
  const int n = EntryCount();
  if (n == 0) return -1;
  // The button codes and -1 all lead to the first cell, and no path returns a button code, so the
  // arrows never reach the two buttons.
  if (current < 0 || current >= n) return 0;
  const int c = std::max(1, GetColumns());
  // The examples below use 20 entries in 8 columns: full is 2, m is 4, and the last row, row 2,
  // holds cells 16 to 19.
  const int full = n / c, m = n % c;
  const int rows = full + (m > 0 ? 1 : 0);
  const int w = rows > 1 ? c : n;
  const int g = current / c, h = current % c;
  const int last = rows - 1;
  // The width of row g: a partial last row holds only m cells.
  const int rowWidth = (g == last && m > 0) ? m : w;
  switch (virtualKey) {
    case VK_UP:
      if (rows == 1) return current;
      // Up from cell 2 wraps to 18 in the last row. Cell 5 has nothing below it there, so it goes
      // to 13, one row higher.
      if (g == 0) return h + c * ((m == 0 || h < m) ? last : last - 1);
      return h + w * (g - 1);
    case VK_DOWN: {
      if (rows == 1) return current;
      int row = g + 1;
      // Down from 13 would land past the short last row, so it wraps to 5; from 18 it wraps to 2.
      if (row > last || (row == last && m > 0 && h >= m)) row = 0;
      return h + c * row;
    }
    case VK_RIGHT:
      if (w == 1) return current;
      // In the short last row the wrap uses rowWidth: Right from 19 goes to 16, and Left from 16
      // to 19.
      return g * c + (h < rowWidth - 1 ? h + 1 : 0);
    case VK_LEFT:
      if (w == 1) return current;
      return g * c + (h > 0 ? h - 1 : rowWidth - 1);
    default:
      return h + w * g;
  }
}

// Reads the height from m_rcDefaultButton, so that rectangle must be laid out before cells or the
// custom button are placed. The 6 is 3 pixels above and 3 below the button. CalcMenuSize adds the
// same sum to the height; the two must change together.
int CExtPopupColorMenuWnd::DefaultButtonShift() {
  if (!ShowsDefaultButton()) return 0;
  CExtPaintManager* pm = extpopup::CurrentManager();
  return (pm != nullptr ? pm->GetMenuSeparatorHeight() : 0) + (m_rcDefaultButton.bottom - m_rcDefaultButton.top) + 6;
}

RECT CExtPopupColorMenuWnd::CellRect(int index) {
  RECT B{};
  GetBorderInsets(&B);
  const SIZE cell = GetCellSize(), gap = GetCellGap();
  const POINT at = CellPosition(index);
  // Each cell has a gap on both sides, so the default step is 16 + 4 = 20. Cell 10 in 8 columns is
  // column 2, row 1: 42 right of the left border and 22 below the top one, before the shifts.
  const int left = B.left + gap.cx + (cell.cx + 2 * gap.cx) * at.x;
  const int top = B.top + gap.cy + (cell.cy + 2 * gap.cy) * at.y;
  RECT rc{left, top, left + cell.cx, top + cell.cy};
  // The caption is part of the top border already: it does not move the grid again.
  ::OffsetRect(&rc, m_rcMenuArea.left + m_nLeftBandWidth,
               m_rcMenuArea.top + DefaultButtonShift() + (HasTearOffStrip() ? GetTearOffStripHeight() : 0));
  return rc;
}

int CExtPopupColorMenuWnd::HitTestColor(POINT client) {
  for (int i = 0; i < EntryCount(); ++i) {
    const RECT rc = CellRect(i);
    if (::PtInRect(&rc, client)) return i;
  }
  if (ShowsDefaultButton() && ::PtInRect(&m_rcDefaultButton, client)) return kHitDefaultButton;
  if (ShowsCustomButton() && ::PtInRect(&m_rcCustomButton, client)) return kHitCustomButton;
  return -1;
}

int CExtPopupColorMenuWnd::HitTest(POINT, bool* inEdit, bool* inArrow) {
  if (inEdit != nullptr) *inEdit = false;
  if (inArrow != nullptr) *inArrow = false;
  return -1;
}

// ---- Size and the two buttons ----

namespace {

SIZE MeasureButtonText(CExtPaintManager* pm, const CString& caption) {
  CString text = caption;
  // The mnemonic marker must not count towards the width.
  text.Remove(L'&');
  return extpopup::MeasureText(static_cast<HFONT>(pm->m_FontNormal.GetSafeHandle()), text, DT_SINGLELINE);
}

}  // namespace

void CExtPopupColorMenuWnd::CalcMenuSize(SIZE* out) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  RECT B{};
  GetBorderInsets(&B);
  const int S = ShadowSize();
  const SIZE cell = GetCellSize(), gap = GetCellGap(), grid = GridSize();
  const int separator = pm != nullptr ? pm->GetMenuSeparatorHeight() : 0;
  int width = (cell.cx + 2 * gap.cx) * grid.cx + B.left + B.right + S;
  int height = (cell.cy + 2 * gap.cy) * grid.cy + B.top + B.bottom + S;
  const int minimum = pm != nullptr ? pm->ScaleByDpi(22, 1) : 22;
  int defaultHeight = 0, customHeight = 0;
  int defaultWidth = width;
  if (ShowsDefaultButton()) {
    const SIZE text = pm != nullptr ? MeasureButtonText(pm, m_sBtnTextColorDefault) : SIZE{};
    defaultHeight = std::max<int>(text.cy, minimum);
    height += separator + 6 + defaultHeight;
    width = std::max<int>(width, text.cx + 6);
    // Taken before the custom button can widen the menu, so a longer custom text does not stretch
    // the default button.
    defaultWidth = width;
  }
  if (ShowsCustomButton()) {
    const SIZE text = pm != nullptr ? MeasureButtonText(pm, m_sBtnTextColorCustom) : SIZE{};
    customHeight = std::max<int>(text.cy, minimum);
    height += separator + 7 + customHeight;
    width = std::max<int>(width, text.cx + 6);
  }
  LayoutColorButtons(defaultWidth, defaultHeight, width, customHeight);
  // Added only after the layout: CreateWindowAndShow shifts the buttons right by the band, and a
  // width that included it would push them over the right border.
  width += m_nLeftBandWidth;
  *out = SIZE{width, height};
}

void CExtPopupColorMenuWnd::LayoutColorButtons(int defaultWidth, int defaultHeight, int customWidth, int customHeight) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  RECT B{}, frame{};
  GetBorderInsets(&B);
  // The frame alone, without the caption: the caption must not push the custom button down twice.
  if (pm != nullptr) pm->MeasurePopupMenuBorders(&frame, this, 0);
  const int S = ShadowSize();
  const int strip = HasTearOffStrip() ? GetTearOffStripHeight() : 0;
  const SIZE cell = GetCellSize(), gap = GetCellGap(), grid = GridSize();
  // Client coordinates come at creation, when the menu area is placed (CreateWindowAndShow).
  ::SetRectEmpty(&m_rcDefaultButton);
  ::SetRectEmpty(&m_rcCustomButton);
  if (ShowsDefaultButton()) {
    m_rcDefaultButton = RECT{B.left + 3, B.top + 3, defaultWidth - B.right - S - 3, B.top + 3};
    m_rcDefaultButton.bottom += defaultHeight;
    ::OffsetRect(&m_rcDefaultButton, 0, strip);
  }
  if (ShowsCustomButton()) {
    m_rcCustomButton = RECT{B.left + 3, B.top + 3, customWidth - B.right - S - 3, B.top + 3};
    m_rcCustomButton.bottom += customHeight;
    // Five rows of 20 with a gap of 2 give 102 plus the frame's top. DefaultButtonShift is added
    // next and needs the default button's height set above.
    const int below = (cell.cy + 2 * gap.cy) * grid.cy + frame.top + gap.cy;
    ::OffsetRect(&m_rcCustomButton, 0, DefaultButtonShift() + below + strip);
  }
}

// ---- Notifications ----

COLORREF CExtPopupColorMenuWnd::HotColor() const {
  if (m_nHotIndex == kHitDefaultButton) return m_clrDefault;
  // The custom button's code would end here too, but NotifyColor handles that button before it
  // asks for a colour.
  if (m_nHotIndex < 0) return m_clrInitial;
  return EntryColor(m_nHotIndex);
}

void CExtPopupColorMenuWnd::NotifyColor(bool final) {
  if (m_nNotifying & 0x01) return;
  m_nNotifying |= 0x01;
  HWND target = NotificationWindow();
  auto post = [&](UINT message, WPARAM wParam) { ::PostMessageW(target, message, wParam, m_lParamCookie); };
  if (m_nHotIndex == kHitCustomButton) {
    if (final && m_pClrResult != nullptr) *m_pClrResult = kResultCustom;
    // HoverAt sends no preview for this button and the arrows cannot reach it, so this message
    // goes out only on a choice.
    post(g_nMsgNotifyCustColor, 0);
  } else {
    const COLORREF color = HotColor();
    // Stored before the post, so the receiver finds it in place. For the default button this is
    // m_clrDefault, while EndWithChoice puts kResultDefault in the chosen-id variable.
    if (final && m_pClrResult != nullptr) *m_pClrResult = color;
    post(final ? g_nMsgNotifyColorChangedFinally : g_nMsgNotifyColorChanged, color);
  }
  // Cleared on every path: a menu whose window went meanwhile must still be able to notify.
  m_nNotifying &= static_cast<BYTE>(~0x01);
}
