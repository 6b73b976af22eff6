// The menu bar's document buttons of a maximized MDI child: adding and removing them as the
// active child changes, the layout record of the right button's caption parts, and the right
// button kept at the far end of the bar.
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/bar_mdi_doc_button.h"
#include "toolkit/bars/bar_mdi_right_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"

namespace {

// Keeps two extra buttons on the bar while an MDI child is maximized: the document button at index
// 0 and the right button at the end, or just before the content expand button. SyncMdiButtons
// compares the active child with the buttons present and inserts or removes them.
// GetMdiRightButtonLayout then measures the caption parts the right button needs, and
// AlignMdiRightButton pushes the placed button to the far end. No index is stored; both buttons
// are found by their position and class.
bool IsRightButton(const CExtBarButton* button) {
  return button != nullptr && button->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton));
}

}  // namespace

// SyncMdiButtons inserts the document button at index 0, so no other place is searched.
bool CExtMenuControlBar::HasMdiDocButton() const { return CExtBarMdiDocButton::IsDocumentButton(GetButton(0)); }

// With 6 buttons and the content expand button at 5, the right button is looked for at 4. Anywhere
// else it is not found, and the result is -1.
int CExtMenuControlBar::FindMdiRightButtonIndex() const {
  const int count = GetButtonsCount();
  if (count > 0 && IsRightButton(GetButton(count - 1))) return count - 1;
  if (count >= 2 && IsContentExpandButton(count - 1) && IsRightButton(GetButton(count - 2))) return count - 2;
  return -1;
}

// With relayout set, the method requests the layout itself and returns false even after a change.
// Without it, the result tells the caller whether buttons were added or removed. A bar that uses
// no document buttons returns true.
bool CExtMenuControlBar::SyncMdiButtons(bool relayout) {
  if (!UsesMdiDocumentButtons()) {
    if (relayout && m_hWnd != nullptr) RequestFrameRecalcLayout();
    return true;
  }
  if (GetDraggedBar() != nullptr) return false;
  BOOL maximized = FALSE;
  const HWND child = GetActiveMdiChild(&maximized);
  if (GetButtonsCount() == 0 && child == nullptr) return false;
  bool changed = false;
  auto* doc = HasMdiDocButton() ? static_cast<CExtBarMdiDocButton*>(GetButton(0)) : nullptr;
  const int rightIndex = FindMdiRightButtonIndex();
  auto* right = rightIndex >= 0 ? static_cast<CExtBarMdiRightButton*>(GetButton(rightIndex)) : nullptr;
  if (child != nullptr && maximized) {
    // One command serves both buttons. It is made when first needed and its id is kept for later
    // children.
    if (m_mdiCmdId == 0) {
      // The command stays basic but is no title placeholder, so title rebuilds keep it.
      LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(m_hWnd);
      CExtCmdItem* item = profile != nullptr ? g_CommandManagerHolder->NewCommand(profile, 0) : nullptr;
      if (item == nullptr) return false;
      item->SetBasic(true);
      item->SetMenuBarPlaceholder(false);
      m_mdiCmdId = item->m_nCommandId;
    }
    if (right == nullptr) {
      right = new CExtBarMdiRightButton(this, m_mdiCmdId);
      // A refused button still belongs to this method and has to be deleted here.
      if (!InsertButtonObject(-1, right, false)) {
        delete right;
        return false;
      }
      changed = true;
    }
    // FALSE asks for the window's current system menu without resetting it. A child without one
    // gets the right button but no document button.
    HMENU systemMenu = ::GetSystemMenu(child, FALSE);
    if (doc == nullptr && systemMenu != nullptr && ::IsMenu(systemMenu)) {
      doc = new CExtBarMdiDocButton(this, m_mdiCmdId);
      doc->m_classicBehaviour = m_classicDocumentButton;
      doc->SetMenu(systemMenu, false, false);
      if (!InsertButtonObject(0, doc, false)) {
        delete doc;
        return false;
      }
      changed = true;
    }
  } else {
    if (right != nullptr) {
      RemoveButton(FindButtonIndex(right), false);
      right = nullptr;
      changed = true;
    }
    if (doc != nullptr) {
      RemoveButton(0, false);
      doc = nullptr;
      changed = true;
    }
  }
  // Done even if no button changed: when one maximized child replaces another, the buttons stay
  // and only their child differs.
  if (doc != nullptr) doc->SetMdiChild(child);
  if (right != nullptr) right->SetMdiChild(child);
  if (relayout) {
    if (m_hWnd != nullptr) RequestFrameRecalcLayout();
    return false;
  }
  return changed;
}

// Flags are only added, so the caller must pass a record whose flags start clear. If the button
// has no live window the method returns early, and kValid stays unset.
void CExtMenuControlBar::GetMdiRightButtonLayout(MdiRightButtonLayout_t& layout, CExtBarMdiRightButton* button,
                                                 bool horizontal) {
  CWnd* window = button != nullptr ? button->GetCmdTargetWindow() : nullptr;
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return;
  layout.m_window = window;
  layout.m_bar = this;
  const HWND child = window->GetSafeHwnd();
  if (HMENU systemMenu = ::GetSystemMenu(child, FALSE)) {
    // The state is -1 when the menu has no close item, which must not be read as a set of flags.
    const UINT state = ::GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED))) layout.m_flags |= layout.kClose;
  }
  const LONG style = ::GetWindowLongW(child, GWL_STYLE);
  if (style & WS_MAXIMIZEBOX) layout.m_flags |= layout.kMaximizeBox;
  if (style & WS_MINIMIZEBOX) layout.m_flags |= layout.kMinimizeBox;
  if ((style & WS_MAXIMIZEBOX) && (::GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTEXTHELP))
    layout.m_flags |= layout.kHelp;
  // Along the bar: 2 pixels before the first part, each part and 2 pixels after it.
  const int part = horizontal ? layout.m_partWidth : layout.m_partHeight;
  int along = 2;
  // A minimize box reserves two parts. With parts of 16 pixels that is 2 + 18 + 18 = 38, and a
  // close part makes it 56. A maximize box alone gives 20, or 38 with close.
  if (layout.Has(layout.kMinimizeBox)) along = 2 * part + 6;
  else if (layout.Has(layout.kMaximizeBox)) along += part + 2;
  if (layout.Has(layout.kHelp)) along += part + 2;
  if (layout.Has(layout.kClose)) along += part + 2;
  if (horizontal) {
    layout.m_totalWidth = along;
    layout.m_totalHeight = layout.m_partHeight + 2;
  } else {
    layout.m_totalWidth = layout.m_partWidth + 2;
    layout.m_totalHeight = along;
  }
  layout.m_flags |= layout.kValid;
}

// Works on rectangles that are already laid out, so it has to run after the layout. The button is
// only moved towards the end, never back.
void CExtMenuControlBar::AlignMdiRightButton() {
  if (IsFloating()) return;
  const int index = FindMdiRightButtonIndex();
  CExtBarButton* right = index >= 0 ? GetButton(index) : nullptr;
  if (right == nullptr || !right->IsVisible() || (right->GetStyle() & TBBS_HIDDEN)) return;
  CExtBarButton* chevron = index + 1 < GetButtonsCount() ? GetButton(index + 1) : nullptr;
  // A hidden chevron takes no room and is treated as absent.
  if (chevron != nullptr && (!chevron->IsVisible() || (chevron->GetStyle() & TBBS_HIDDEN))) chevron = nullptr;
  const bool horizontal = !IsDockedVertically();
  CRect client;
  GetClientRect(&client);
  CRect rect(right->GetRect());
  const int chevronExtent =
      chevron == nullptr ? 0 : (horizontal ? CRect(chevron->GetRect()).Width() : CRect(chevron->GetRect()).Height());
  // One pixel inside the client area, or one pixel before the chevron that follows it.
  const int end = (horizontal ? client.right : client.bottom) - 1 - (chevron != nullptr ? chevronExtent + 1 : 0);
  // With a client width of 400 and a chevron 12 wide, end is 400 - 1 - 13 = 386. A button ending
  // at 350 moves by 36.
  const int shift = end - (horizontal ? rect.right : rect.bottom);
  if (shift <= 0) return;
  rect.OffsetRect(horizontal ? shift : 0, horizontal ? 0 : shift);
  right->SetRect(rect);
  // The chevron follows one pixel behind the button. In the example it runs from 387 to 399, one
  // pixel inside the client area.
  if (chevron != nullptr) {
    CRect moved(chevron->GetRect());
    if (horizontal) moved.OffsetRect(rect.right + 1 - moved.left, 0);
    else moved.OffsetRect(0, rect.bottom + 1 - moved.top);
    chevron->SetRect(moved);
  }
}
