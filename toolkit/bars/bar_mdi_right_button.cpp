// The MDI right button: its size and parts from the menu bar's layout record, the parts drawn
// as caption buttons, a release on a part sent to the child as its system command, a tip per
// part, and the child's window commands in the chevron's menu.
#include "toolkit/bars/bar_mdi_right_button.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_push_button.h"

// Runs a maximized MDI child's caption commands from a single bar button divided into parts. The
// menu bar fills a layout record with flags and totals, and CalcPartRects turns the flags into
// rectangles inside the button. Painting, clicks, tips and help each build a fresh record through
// QueryLayout, so they agree on where a part lies and no part positions are stored between calls.
// The button's rectangle must therefore be set before any of them can find a part. A release maps
// the point to a part, then to a system command for the child.
IMPLEMENT_DYNCREATE(CExtBarMdiRightButton, CExtBarMdiDocButton)

namespace {
// The owner bar as a menu bar; null for another bar.
CExtMenuControlBar* MenuBarOf(CExtToolControlBar* bar) {
  return bar != nullptr && bar->IsMenuBar() ? static_cast<CExtMenuControlBar*>(bar) : nullptr;
}
}  // namespace

// ---- the layout record ----

CExtMenuControlBar::MdiRightButtonLayout_t::MdiRightButtonLayout_t() {
  // After Windows 2000 the parts are square, from the larger small-caption metric and never under
  // 16: a metric of 15 gives 16, raised to 18, less 2. Earlier systems use the normal caption
  // button size, less 2 each way.
  if (g_PaintManagerHolder.HasOs(extpaint::OsLaterThan2000)) {
    int size = std::max(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE)) + 1;
    size = std::max(size, 18);
    m_partWidth = m_partHeight = size - 2;
  } else {
    m_partWidth = ::GetSystemMetrics(SM_CXSIZE) - 2;
    m_partHeight = ::GetSystemMetrics(SM_CYSIZE) - 2;
  }
}

void CExtMenuControlBar::MdiRightButtonLayout_t::CalcPartRects(const RECT& button, bool horizontal) {
  // Absent parts must stay empty, because PartAt and Paint take an empty rectangle to mean that
  // the part does not exist.
  for (RECT& part : m_parts) part = RECT{};
  if (::IsRectEmpty(&button)) return;
  // Holds the parts in the order they are placed, which differs from their index order. A minimize
  // box brings both minimize and restore; the maximize-only part appears just when there is no
  // minimize box.
  int order[kPartCount];
  int count = 0;
  if (Has(kHelp)) order[count++] = kPartHelp;
  if (Has(kMinimizeBox)) {
    order[count++] = kPartMinimize;
    order[count++] = kPartRestore;
  } else if (Has(kMaximizeBox)) {
    order[count++] = kPartMaximizeOnly;
  }
  if (Has(kClose)) order[count++] = kPartClose;
  CRect part;
  if (horizontal) {
    // Centred across the bar: a 22 pixel high button with 16 pixel parts leaves 3 pixels above
    // them.
    const int top = button.top + ((button.bottom - button.top) - m_partHeight) / 2;
    part.SetRect(button.left + 2, top, button.left + 2 + m_partWidth, top + m_partHeight);
  } else {
    const int left = button.left + ((button.right - button.left) - m_partWidth) / 2;
    part.SetRect(left, button.top + 2, left + m_partWidth, button.top + 2 + m_partWidth);
  }
  // Parts follow each other with a 2 pixel gap. With the button's left at 100, width 16 and the
  // minimize and close flags, minimize spans 102 to 118, restore 120 to 136 and close 138 to 154.
  for (int i = 0; i < count; ++i) {
    m_parts[order[i]] = part;
    if (horizontal) part.OffsetRect(m_partWidth + 2, 0);
    else part.OffsetRect(0, m_partHeight + 2);
  }
}

// A point in a gap or in the margin around the parts gives -1. PtInRect leaves out the right and
// bottom edges.
int CExtMenuControlBar::MdiRightButtonLayout_t::PartAt(POINT point) const {
  for (int part = 0; part < kPartCount; ++part)
    if (!::IsRectEmpty(&m_parts[part]) && ::PtInRect(&m_parts[part], point)) return part;
  return -1;
}

UINT CExtMenuControlBar::MdiRightButtonLayout_t::PartCommand(int part) {
  switch (part) {
    case kPartClose: return SC_CLOSE;
    case kPartMaximizeOnly: return SC_MAXIMIZE;
    case kPartRestore: return SC_RESTORE;
    case kPartMinimize: return SC_MINIMIZE;
    case kPartHelp: return SC_CONTEXTHELP;
    default: return 0;
  }
}

// ---- the button ----

using Layout = CExtMenuControlBar::MdiRightButtonLayout_t;

CExtBarMdiRightButton::CExtBarMdiRightButton(CExtToolControlBar* bar, UINT cmdId, DWORD style)
    : CExtBarMdiDocButton(bar, cmdId, style) {}

// The record starts out invalid, so without a menu bar to fill it the result stays invalid and its
// parts stay empty. Callers test IsValid or rely on PartAt finding nothing.
Layout CExtBarMdiRightButton::QueryLayout(bool horizontal) {
  Layout layout;
  if (CExtMenuControlBar* bar = MenuBarOf(m_ownerBar)) bar->GetMdiRightButtonLayout(layout, this, horizontal);
  if (layout.IsValid()) layout.CalcPartRects(m_rect, horizontal);
  return layout;
}

UINT CExtBarMdiRightButton::PartTipId(int part) {
  switch (part) {
    case Layout::kPartHelp: return kTipHelp;
    case Layout::kPartRestore: return kTipRestore;
    case Layout::kPartMinimize: return kTipMinimize;
    case Layout::kPartMaximizeOnly: return kTipMaximize;
    case Layout::kPartClose: return kTipClose;
    default: return 0;
  }
}

SIZE CExtBarMdiRightButton::CalculateLayout(CDC& /*dc*/, SIZE proposed, bool horizontal) {
  if (!IsVisible() || (m_style & TBBS_HIDDEN)) {
    m_layoutSize = SIZE{0, 0};
    return m_layoutSize;
  }
  // Only the totals are needed here, so the record is taken straight from the menu bar without
  // placing parts; the button's rectangle may not be set yet.
  Layout layout;
  if (CExtMenuControlBar* bar = MenuBarOf(m_ownerBar)) bar->GetMdiRightButtonLayout(layout, this, horizontal);
  if (!layout.IsValid()) return SIZE{1, 1};
  CSize size(layout.m_totalWidth, layout.m_totalHeight);
  // The button fills the bar's thickness: a total height of 20 with 22 proposed becomes 22. Its
  // length along the bar stays the record's total.
  if (horizontal) size.cy = std::max<int>(size.cy, proposed.cy);
  else size.cx = std::max<int>(size.cx, proposed.cx);
  m_layoutSize = size;
  return m_layoutSize;
}

void CExtBarMdiRightButton::Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) {
  if (m_ownerBar == nullptr || m_ownerBar->GetSafeHwnd() == nullptr || !IsPaintable(dc)) return;
  if (DrawAnimationFrame(dc)) return;
  if (paintParents) PaintParentChain(dc);
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  const bool horizontal = IsHorizontalLayout();
  const Layout layout = QueryLayout(horizontal);
  if (pm != nullptr && layout.IsValid()) {
    // The hover and pressed states belong to the whole button, so the cursor's present position
    // decides which single part shows them.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_ownerBar->ScreenToClient(&cursor);
    const bool enabled = !IsDisabled();
    for (int part = 0; part < Layout::kPartCount; ++part) {
      const RECT& rect = layout.m_parts[part];
      if (::IsRectEmpty(&rect)) continue;
      const bool inPart = ::PtInRect(&rect, cursor) != FALSE;
      const bool hover = IsHover() && inPart;
      const bool pushed = IsPressed() && inPart;
      // The last argument is false only for an enabled part under the cursor while the button is
      // hovered or pressed.
      CExtPaintManager::PushButtonPaintRequest request(this, horizontal, rect, L"", nullptr, true, hover, pushed, false,
                                                       enabled, true, false, false, 9, nullptr, false,
                                                       Layout::PartCommand(part), !(enabled && (hover || pushed)));
      request.m_checked = (m_style & TBBS_CHECKED) ? 1 : 0;
      pm->DrawMdiChildButton(dc, request);
    }
  }
  if (paintChildren) PaintChildren(dc, childFlag);
}

void CExtBarMdiRightButton::OnClick(CPoint point, bool down) {
  CExtToolControlBar* bar = m_ownerBar;
  // The bar's hook sees both press and release and may consume them. Beyond that only a release
  // outside customization mode acts.
  if (bar == nullptr || bar->OnButtonClickHook(this, point, down) || bar->IsInCustomizationMode() || down) return;
  const Layout layout = QueryLayout(IsHorizontalLayout());
  // The part is taken from where the button is released; where it was pressed does not matter. A
  // release between parts does nothing.
  const int part = layout.IsValid() ? layout.PartAt(point) : -1;
  if (part < 0) return;
  const UINT command = Layout::PartCommand(part);
  const HWND child = GetMdiChild();
  if (child == nullptr) return;
  if (command == SC_RESTORE || command == SC_MINIMIZE) {
    // The buttons go before the child changes state, so the bar never shows them stale.
    SetVisible(false);
    // The document button, if there is one, is the bar's first. The class test keeps an ordinary
    // command button in that place from being hidden.
    CExtBarButton* first = bar->GetButton(0);
    if (CExtBarMdiDocButton::IsDocumentButton(first) && first->IsVisible())
      first->SetVisible(false);
  }
  // The maximize-only part has the MDI client, the child's parent, restore the child instead of
  // sending it SC_MAXIMIZE. It returns early, so this path makes no DeferRebuild call.
  if (command == SC_MAXIMIZE) {
    ::PostMessageW(::GetParent(child), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    return;
  }
  POINT screen = point;
  bar->ClientToScreen(&screen);
  // Called before the send, because SendMessageW returns only after the child has processed the
  // command.
  if (CExtMenuControlBar* menuBar = MenuBarOf(m_ownerBar)) menuBar->DeferRebuild();
  ::SendMessageW(child, WM_SYSCOMMAND, command, MAKELPARAM(screen.x, screen.y));
}

// Replaces the inherited handler without calling it, so a double click on a part does not close
// the child; only the bar's hook can handle it.
bool CExtBarMdiRightButton::OnDblClick(CPoint point) {
  return m_ownerBar != nullptr && m_ownerBar->OnButtonDblClickHook(this, point);
}

INT_PTR CExtBarMdiRightButton::OnToolHitTest(CPoint point, TOOLINFO* info) {
  const Layout layout = QueryLayout(IsHorizontalLayout());
  if (!layout.IsValid()) return -1;
  const int part = layout.PartAt(point);
  // PartAt's -1 becomes tip id 0 here, so a point outside the parts shows no tip.
  const UINT id = PartTipId(part);
  if (id == 0) return -1;
  // A caller that passes no record wants just the id.
  if (info == nullptr) return static_cast<INT_PTR>(id);
  CString text;
  // A missing string leaves the text empty; the hit is still reported with the part's rectangle.
  if (!g_ResourceManagerHolder->LoadStringById(text, id, nullptr, nullptr)) text.Empty();
  FillToolInfo(info, layout.m_parts[part], id, m_ownerBar != nullptr ? m_ownerBar->GetSafeHwnd() : nullptr, text);
  return static_cast<INT_PTR>(id);
}

// Help uses the tip ids, so a part has the same id in both.
INT_PTR CExtBarMdiRightButton::OnHelpHitTest(CPoint point) {
  const Layout layout = QueryLayout(IsHorizontalLayout());
  const UINT id = layout.IsValid() ? PartTipId(layout.PartAt(point)) : 0;
  return id != 0 ? static_cast<INT_PTR>(id) : -1;
}

bool CExtBarMdiRightButton::PutToPopupMenu(CExtPopupMenuWnd* menu) {
  if (menu == nullptr) return false;
  const Layout layout = QueryLayout(IsHorizontalLayout());
  if (!layout.IsValid()) return false;
  const int count = menu->ItemCount();
  // A separator goes in only between entries: not at the top of an empty menu, nor after one that
  // is already there, such as the document button's.
  if (count > 0 && menu->ItemCommandId(count - 1) != CExtPopupMenuWnd::MENUITEMDATA::kSeparatorId)
    menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSeparatorId, -1, nullptr, nullptr, nullptr);
  const HWND child = layout.m_window != nullptr ? layout.m_window->GetSafeHwnd() : nullptr;
  // The entries carry system command ids and are given the child's window, not the bar's.
  auto add = [&](UINT command) { menu->InsertEntryWithHicon(command, -1, nullptr, nullptr, child); };
  if (layout.Has(Layout::kHelp)) add(SC_CONTEXTHELP);
  if (layout.Has(Layout::kMinimizeBox)) {
    add(SC_MINIMIZE);
    add(SC_RESTORE);
  }
  if (layout.Has(Layout::kMaximizeBox)) add(layout.Has(Layout::kMinimizeBox) ? SC_MAXIMIZE : SC_RESTORE);
  if (layout.Has(Layout::kClose)) add(SC_CLOSE);
  return true;
}
