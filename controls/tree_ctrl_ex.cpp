/*
 * Builds a tree of ranges from text lines and paints chosen items in colours of their own. Filling
 * runs from the section text through SplitProfileSection and ParsePredefinedRangeLine to
 * FillFromSection, which inserts an item per parsed line, hangs a heap record on it and stores its
 * colour in m_itemStyles. OnPaint later looks the visible items up in that map and draws their
 * text again over the control's own painting. The destructor does not release the heap records, so
 * FreeItemData has to run while the items still exist.
 */
#include "controls/tree_ctrl_ex.h"

#include "controls/app_services.h"
#include "controls/predefined_ranges.h"

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeCtrlEx, CTreeCtrl)
  ON_WM_PAINT()
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CTreeCtrlEx::OnSelChanged)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

// 10 is the map's allocation block and 17 its number of hash buckets, which has to be set while
// the map is still empty.
CTreeCtrlEx::CTreeCtrlEx() : m_itemStyles(10) { m_itemStyles.InitHashTable(17); }

CTreeCtrlEx::~CTreeCtrlEx() = default;

void CTreeCtrlEx::SetItemColor(HTREEITEM item, COLORREF colour) {
  ItemStyle style;
  // Without an entry the lookup fails and style keeps its defaults; with one, the item's font
  // survives the change of colour.
  m_itemStyles.Lookup(item, style);
  style.colour = colour;
  m_itemStyles.SetAt(item, style);
}

HTREEITEM CTreeCtrlEx::NextInPreOrder(HTREEITEM item) const {
  if (HTREEITEM child = GetChildItem(item)) return child;
  // Starts at item itself, so its own sibling comes before those of its ancestors. Running out of
  // ancestors means that item was the last of the tree.
  for (HTREEITEM at = item; at != nullptr; at = GetParentItem(at))
    if (HTREEITEM sibling = GetNextSiblingItem(at)) return sibling;
  return nullptr;
}

std::vector<CString> CTreeCtrlEx::SplitProfileSection(const CString& section) {
  std::vector<CString> lines;
  const int length = section.GetLength();
  int start = 0;
  while (start < length) {
    // The NULs are part of the string, so the walk goes by GetLength. Lines "a", "b", "" and "c"
    // give a and b only; a last line without its NUL still counts.
    int end = start;
    while (end < length && section[end] != L'\0') ++end;
    if (end == start) break;  // an empty line ends the section
    lines.push_back(section.Mid(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool CTreeCtrlEx::ParsePredefinedRangeLine(const CString& text, PredefinedRangeLine& parsed) {
  parsed = PredefinedRangeLine();
  CString line = text;
  line.TrimRight();
  if (line.IsEmpty()) return false;

  // The marker is cut off with everything behind it, so it has to follow the closing brace. With
  // nothing after the degree sign c is 0 and imageLetter becomes -97, which counts as no letter.
  const int marker = line.Find(L'\u00B0');
  if (marker >= 0) {
    const wchar_t c = marker + 1 < line.GetLength() ? line[marker + 1] : L'\0';
    if (c >= L'0' && c <= L'9')
      parsed.colourFlag = c - L'0';
    else
      parsed.imageLetter = static_cast<int>(c) - static_cast<int>(L'a');
    line = line.Left(marker);
  }

  int dots = 0;
  while (dots < line.GetLength() && line[dots] == L'.') ++dots;
  parsed.depth = dots;
  line = line.Mid(dots);

  const int brace = line.Find(L'{');
  // For "..Late {AA,KK}" the dots are gone by now and the brace is at 5: the name is the first 4
  // characters, "Late", and the range "AA,KK". A missing closing brace is accepted.
  if (brace >= 0) {
    parsed.hasBrace = true;
    CString range = line.Mid(brace);
    range.TrimLeft();
    if (!range.IsEmpty() && range[0] == L'{') range = range.Mid(1);
    range.TrimRight();
    if (!range.IsEmpty() && range[range.GetLength() - 1] == L'}') range = range.Left(range.GetLength() - 1);
    parsed.range = range;
    // The separator right before the brace is not part of the name.
    parsed.name = line.Left(brace > 0 ? brace - 1 : 0);
    parsed.name.Trim();
  } else {
    parsed.name = line;
  }
  // Empty braces leave the range empty, so such an item is bold and yet not selectable unless it
  // is named "none".
  parsed.selectable = !parsed.range.IsEmpty() || parsed.name.CompareNoCase(L"none") == 0;
  return true;
}

int CTreeCtrlEx::CountAncestors(HTREEITEM item) const {
  int count = 0;
  for (HTREEITEM parent = GetParentItem(item); parent != nullptr; parent = GetParentItem(parent)) ++count;
  return count;
}

void CTreeCtrlEx::FreeItemData(HTREEITEM start) {
  // The walk does not stop at start's subtree. The items keep the old pointer value, so their data
  // must not be read or freed again afterwards.
  for (HTREEITEM item = start; item != nullptr; item = NextInPreOrder(item)) {
    delete reinterpret_cast<PredefinedRangeData*>(GetItemData(item));
  }
}

void CTreeCtrlEx::FillPredefinedRanges() {
  CString section;
  AppServices* app = GetAppServices();
  ReadPredefinedRanges(section, app ? app->m_profileSwap : nullptr);
  FillFromSection(section);
}

void CTreeCtrlEx::FillFromSection(const CString& section) {
  HTREEITEM last = nullptr;
  HTREEITEM first = nullptr;
  for (const CString& line : SplitProfileSection(section)) {
    PredefinedRangeLine parsed;
    if (!ParsePredefinedRangeLine(line, parsed)) continue;

    HTREEITEM parent = TVI_ROOT;
    // The parent is found from the item inserted last, so the order of the lines matters. The
    // first item goes to the root whatever its dots say.
    if (last != nullptr) {
      const int depth = CountAncestors(last);
      if (parsed.depth > depth) {
        parent = last;  // one level deeper, however many dots
      } else {
        // Climbs one level for a sibling and one more for each dot fewer. With last at depth 2 and
        // one dot, up goes from depth 1 to depth 0, and the new item lands at depth 1.
        HTREEITEM up = GetParentItem(last);
        for (int i = parsed.depth; i < depth && up != nullptr; ++i) up = GetParentItem(up);
        parent = up != nullptr ? up : TVI_ROOT;
      }
    }

    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(parsed.name.GetString());
    insert.item.iImage = 0;
    insert.item.iSelectedImage = 0;
    HTREEITEM item = InsertItem(&insert);
    auto* data = new PredefinedRangeData;
    data->range = parsed.range;
    data->selectable = parsed.selectable ? 1 : 0;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(data));
    SetItemState(item, parsed.hasBrace ? TVIS_BOLD : 0, TVIS_BOLD);
    SetItemColor(item, parsed.colourFlag >= 1 ? kRed : kBlack);
    // Letter 'a' gives picture 2, 'b' picture 3; without a letter it is picture 0.
    const int image = parsed.imageLetter >= 0 ? parsed.imageLetter + 2 : 0;
    SetItemImage(item, image, image);
    if (first == nullptr) first = item;
    last = item;
  }

  // Leaves are ranges: picture 1 for every item without children after the first root item.
  if (HTREEITEM root = GetRootItem()) {
    // Runs after all insertions, since only then is it known which items have children. A leaf
    // loses the picture its letter chose.
    for (HTREEITEM item = NextInPreOrder(root); item != nullptr; item = NextInPreOrder(item))
      if (GetChildItem(item) == nullptr) SetItemImage(item, 1, 1);
  }
  // Selecting comes last, so that the change notification it raises meets items whose data and
  // pictures are complete.
  Select(first, TVGN_CARET);
}

// The message is posted, not sent, so the owner handles it after this notification has returned.
void CTreeCtrlEx::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  if (pNMHDR->idFrom != kPredefinedTreeId) return;
  CWnd* owner = GetOwner();
  const HWND target = owner ? owner->GetSafeHwnd() : nullptr;
  // The application's main window holds the tree while no dialog borrows it.
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  if (main != nullptr && target == main->GetSafeHwnd()) return;
  ::PostMessageW(target, kTreeSelectionChangedMsg, 0, 0);
}

void CTreeCtrlEx::OnRButtonDown(UINT, CPoint) {
  // Swallowed: no selection change and no context menu.
}

void CTreeCtrlEx::OnPaint() {
  CPaintDC dc(this);
  CRect clip;
  dc.GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);

  CDC memory;
  CBitmap bitmap;
  // Without an off-screen surface the control paints straight to the window, and the items' own
  // colours are left out.
  if (!memory.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    return;
  }
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  // The bitmap has the size of the client area, so both surfaces share coordinates; only the part
  // to be copied at the end gets drawn.
  memory.IntersectClipRect(&clip);
  // The control paints itself into the memory surface.
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.m_hDC), 0);

  // Then the items with a style of their own get their text again in their colour.
  const HFONT controlFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  const bool focused = ::GetFocus() == m_hWnd;
  // The count covers fully visible items; one more takes in an item cut off at the bottom edge.
  const UINT visible = GetVisibleCount() + 1;
  HTREEITEM item = GetFirstVisibleItem();
  for (UINT i = 0; i < visible && item != nullptr; ++i, item = GetNextVisibleItem(item)) {
    const UINT state = GetItemState(item, TVIS_SELECTED | TVIS_DROPHILITED | TVIS_BOLD);
    // With the focus here, selected and drop-target items keep the highlight the control drew.
    // Without it they are redrawn like the others.
    if ((state & (TVIS_SELECTED | TVIS_DROPHILITED)) && focused) continue;
    ItemStyle style;
    if (!m_itemStyles.Lookup(item, style)) continue;
    LOGFONTW lf = style.font;
    // An empty face name means no font of its own, so the control's font is the base; bold is then
    // added to match the item's state.
    if (lf.lfFaceName[0] == L'\0') ::GetObjectW(controlFont, sizeof(lf), &lf);
    if (state & TVIS_BOLD) lf.lfWeight = FW_BOLD;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = memory.SelectObject(&font);
    memory.SetTextColor(style.colour == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_WINDOWTEXT) : style.colour);
    memory.SetBkColor(::GetSysColor(COLOR_WINDOW));
    CRect text;
    GetItemRect(item, &text, TRUE);
    memory.TextOut(text.left + 2, text.top + 1, GetItemText(item));
    // The font is destroyed at the end of this pass and must not be selected in a device context
    // then.
    memory.SelectObject(oldFont);
  }

  dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
  memory.SelectObject(oldBitmap);
}
