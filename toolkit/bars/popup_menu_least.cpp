// The operations that tracking and input give their full form: here a shown menu is not tracked
// yet, so each answers as a menu that nobody tracks does.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"

bool CExtPopupMenuWnd::TrackAt(UINT, int, int, const RECT*, UINT, TrackedAreaCallback, UINT* chosenId, bool) {
  // Not shown: the caller keeps the object.
  if (chosenId != nullptr) *chosenId = 0;
  return false;
}

void CExtPopupMenuWnd::DeselectCurrentItem(bool, bool hideTip, bool) {
  if (CheckedIndex(m_nCurIndex)) m_items[m_nCurIndex].PutDisplayBit(MENUITEMDATA::kDisplaySelected, false);
  m_nCurIndex = -1;
  if (hideTip) HideOwnTip();
}

void CExtPopupMenuWnd::SetPendingItem(int index, bool* opened) {
  m_nPendingIndex = index;
  if (opened != nullptr) *opened = false;
}

void CExtPopupMenuWnd::SelectItem(int index, bool, bool, bool, bool) {
  if (IsDone()) return;
  DeselectCurrentItem(false, false, false);
  if (!CheckedIndex(index)) return;
  m_nCurIndex = index;
  m_items[index].PutDisplayBit(MENUITEMDATA::kDisplaySelected, true);
}

bool CExtPopupMenuWnd::OnTrackMouseWheel(WPARAM, LPARAM, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackMouseMove(UINT, int, int, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackMouseClick(UINT, int, int, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackKeyDown(UINT, UINT, UINT, bool&) { return false; }

int CExtPopupMenuWnd::FindNextFocusItem(int) { return -1; }

void CExtPopupMenuWnd::ExecuteItem(MENUITEMDATA& item) {
  if (CExtPopupMenuWnd* root = RootOfChain()) root->m_nCommandChosen |= 0x01;
  EndTracking(item.m_nCmdId, item.m_hWndTarget);
}

void CExtPopupMenuWnd::EndTracking(UINT, HWND) {
  // Nothing is tracked: nothing to close or deliver.
}

// Searches after startIndex (from the first item for -1), then from the top when wrapping.
int CExtPopupMenuWnd::FindItemByMnemonic(WCHAR character, int startIndex, bool wrap, bool displayedOnly) {
  if (character == 0) return -1;
  character = extpopup::UpperChar(character);
  const int count = ItemCount();
  const int first = startIndex < 0 ? 0 : startIndex + 1;
  auto matches = [&](int i) {
    const MENUITEMDATA& item = m_items[i];
    if (displayedOnly && !item.IsVisible()) return false;
    return item.HasMnemonic() && item.MnemonicChar() == character;
  };
  for (int i = first; i < count; ++i)
    if (matches(i)) return i;
  if (wrap)
    for (int i = 0; i < first && i < count; ++i)
      if (matches(i)) return i;
  return -1;
}
