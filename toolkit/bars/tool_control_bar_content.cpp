// The bar's content: loading a toolbar resource, setting, inserting and removing buttons. The
// chevron, when the bar has one, always stays the last button.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_manager.h"

// If the profile lookup or the import fails, the bar keeps its present buttons. The id array is
// released here once SetButtons has made buttons from it.
bool CExtToolControlBar::LoadToolBar(UINT resourceId, COLORREF transparent) {
  LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(m_hWnd);
  if (profile == nullptr) return false;
  UINT* ids = nullptr;
  INT count = 0;
  if (!g_CommandManagerHolder->ImportToolbarResource(profile, resourceId, &ids, &count, false, true, transparent)) return false;
  const bool result = SetButtons(ids, count);
  delete[] ids;
  return result;
}

CExtBarContentExpandButton* CExtToolControlBar::CreateContentExpandButton() {
  // A panel has no chevron: SetButtons then adds none and m_pContentExpandButton stays null.
  if (m_barFlags & kBarPanelMode) return nullptr;
  return new CExtBarContentExpandButton(this);
}

CExtBarButton* CExtToolControlBar::CreateButton(UINT cmdId, DWORD style) {
  return new CExtBarButton(this, cmdId, style);
}

bool CExtToolControlBar::InsertButton(int index, UINT cmdId, bool recalc) {
  CExtBarButton* button = nullptr;
  try {
    button = CreateButton(cmdId, 0);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  if (button == nullptr) return false;
  if (InsertButtonObject(index, button, recalc)) return true;
  // A refused button was not taken over by the bar, so it still has to be freed here.
  delete button;
  return false;
}

// The bar owns the button only after true is returned; on false it stays with the caller. A button
// already in the bar is refused, a negative index appends, and one past the count fails. With five
// buttons, the chevron being the last, index -1 becomes 5 and then 4.
bool CExtToolControlBar::InsertButtonObject(int index, CExtBarButton* button, bool recalc) {
  if (button == nullptr || FindButtonIndex(button) >= 0) return false;
  const int count = GetButtonsCount();
  if (index < 0) index = count;
  if (index > count) return false;
  // New buttons go in front of the chevron.
  if (index == count && m_pContentExpandButton != nullptr && count > 0 && IsContentExpandButton(count - 1))
    index = count - 1;
  try {
    m_buttons.InsertAt(index, button);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  if (button->OwnerBar() != this) button->SetOwnerBar(this);
  button->SetAnimationSite(this);
  if (recalc && m_hWnd != nullptr) RequestFrameRecalcLayout();
  return true;
}

bool CExtToolControlBar::RemoveButton(int index, bool recalc) {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr || IsContentExpandButton(index)) return false;
  m_buttons.RemoveAt(index);
  for (int i = button->ChildCount() - 1; i >= 0; --i) {
    // Looked up afresh for each child because earlier removals shift positions. The nested calls
    // ask for no layout, so the frame gets one request at the end.
    const int childIndex = FindButtonIndex(button->ChildAt(i));
    if (childIndex >= 0) RemoveButton(childIndex, false);
  }
  button->RemoveChildren(0, -1, false);
  RemoveAnimationClient(button, false);
  if (g_pTrackedButton == button) g_pTrackedButton = nullptr;
  delete button;
  // These are positions in the array, which the removal has shifted, so they are dropped rather
  // than adjusted.
  m_nMenuOpenIndex = m_nCapturedIndex = m_nHoverIndex = -1;
  if (recalc && m_hWnd != nullptr) RequestFrameRecalcLayout();
  return true;
}

void CExtToolControlBar::RemoveAllButtons() {
  for (INT_PTR i = 0; i < GetAnimationClientCount(true, true); ++i)
    if (CExtAnimationClient* client = GetAnimationClientAt(i)) StopAnimationTimer(client);
  if (m_nMenuOpenIndex >= 0) {
    CloseAllButtonMenus();
    CExtPopupMenuWnd::DismissTrackedMenus();
  }
  // The chevron's list points at buttons about to be deleted, so it is emptied while both still
  // exist.
  if (m_pContentExpandButton != nullptr) m_pContentExpandButton->ClearHidden();
  CArray<CExtBarButton*, CExtBarButton*> former;
  // The bar is emptied before the first delete, so nothing reached during destruction can find a
  // dead button through m_buttons.
  former.Copy(m_buttons);
  for (INT_PTR i = 0; i < former.GetSize(); ++i) RemoveAnimationClient(former[i], false);
  m_buttons.RemoveAll();
  for (INT_PTR i = 0; i < former.GetSize(); ++i) {
    if (g_pTrackedButton == former[i]) g_pTrackedButton = nullptr;
    // Children are removed with their parents; they are not owned by the parent.
    former[i]->RemoveChildren(0, -1, false);
    delete former[i];
  }
  // Just the pointer is cleared: the chevron sat in the array and was deleted with the rest.
  m_pContentExpandButton = nullptr;
  m_nMenuOpenIndex = m_nCapturedIndex = m_nHoverIndex = -1;
}

// Replaces the whole content. Null ids or a count of zero leave the bar empty, without a chevron,
// and count as success.
bool CExtToolControlBar::SetButtons(const UINT* ids, int count) {
  RemoveAllButtons();
  if (ids == nullptr || count <= 0) return true;
  try {
    for (int i = 0; i < count; ++i) {
      CExtBarButton* button = CreateButton(ids[i], 0);
      if (button == nullptr) continue;
      // Reversed insertion turns ids 1, 2, 3 into 3, 2, 1. The chevron is added after the loop, so
      // it ends up last either way.
      if (InsertsButtonsReversed()) m_buttons.InsertAt(0, button);
      else m_buttons.Add(button);
      button->SetAnimationSite(this);
    }
    if (CExtBarContentExpandButton* chevron = CreateContentExpandButton()) {
      m_pContentExpandButton = chevron;
      m_buttons.Add(chevron);
      chevron->SetAnimationSite(this);
    }
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

