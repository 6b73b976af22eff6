/*
 * Keeps the data of one command and answers questions about it: state bits, texts, icon and how
 * often it is used. The profile holds what its items share, namely the usage total, the
 * rarely-used threshold and the icons, so an item without a profile reports 0 percent and finds no
 * icon. State flows in through UpdateFromCmdUI, where a CExtCmdItemUI writes the handler's answers
 * back into the item. Commands flow out through DeliverCommand, which counts the use before it
 * passes the message to Windows. Those counts in turn decide IsRarelyUsed.
 */
#include "toolkit/foundation/cmd_item.h"

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_profile.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

// Both ends belong to the range.
bool InRange(UINT id, UINT first, UINT last) { return id >= first && id <= last; }
bool IsSystemMenuId(UINT id) { return InRange(id, 0xF000, 0xF1EF); }
bool IsWindowListId(UINT id) { return InRange(id, 0xFF00, 0xFF09); }
// The framework's own commands: recent files, OLE verbs, system menu, window list.
bool IsFrameworkId(UINT id) {
  return InRange(id, 0xE110, 0xE11F) || InRange(id, 0xE210, 0xE21F) || IsSystemMenuId(id) || IsWindowListId(id);
}

}  // namespace

// Narrower than IsFrameworkId: 0xE110 is a framework id, and so basic, but it is not reserved and
// still goes through the update handlers.
bool IsReservedCommandId(UINT id) { return IsSystemMenuId(id) || IsWindowListId(id); }

CExtCmdItem::CExtCmdItem(UINT id) : m_nCommandId(id) {}

// The id given here is only a placeholder that AssignFrom overwrites. During construction the
// virtual call runs this class's AssignFrom, so a derived class must copy its own fields itself.
CExtCmdItem::CExtCmdItem(const CExtCmdItem& other) : m_nCommandId(static_cast<UINT>(-1)) { AssignFrom(other); }

CExtCmdItem::~CExtCmdItem() = default;

// Copies the profile pointer, the usage count and the tag too, so the copy refers to the same
// profile as its source. A field added to the class must be added here, because the copy
// constructor relies on this list.
void CExtCmdItem::AssignFrom(const CExtCmdItem& other) {
  if (&other == this) return;
  m_pProfile = other.m_pProfile;
  m_nCommandId = other.m_nCommandId;
  m_dwState = other.m_dwState;
  m_dwExtraState = other.m_dwExtraState;
  m_nIconIndex = other.m_nIconIndex;
  m_strMenuText = other.m_strMenuText;
  m_strToolBarText = other.m_strToolBarText;
  m_strToolTipText = other.m_strToolTipText;
  m_strStatusTipText = other.m_strStatusTipText;
  m_strAcceleratorText = other.m_strAcceleratorText;
  m_nUsageCount = other.m_nUsageCount;
  m_dwTag = other.m_dwTag;
}

// The other item wins wherever it has something to give. Id, profile, state bits and usage stay as
// they are.
void CExtCmdItem::MergeFrom(const CExtCmdItem& other) {
  if (other.m_nIconIndex >= 0) m_nIconIndex = other.m_nIconIndex;
  if (!other.m_strMenuText.IsEmpty()) m_strMenuText = other.m_strMenuText;
  if (!other.m_strToolBarText.IsEmpty()) m_strToolBarText = other.m_strToolBarText;
  if (!other.m_strToolTipText.IsEmpty()) m_strToolTipText = other.m_strToolTipText;
  if (!other.m_strStatusTipText.IsEmpty()) m_strStatusTipText = other.m_strStatusTipText;
  if (!other.m_strAcceleratorText.IsEmpty()) m_strAcceleratorText = other.m_strAcceleratorText;
}

// IncrementUsage adds one at a time, so testing at 0xFFFFFFFE catches the total before it can wrap
// to 0. Halving the total together with the counts keeps the shares nearly the same, but each
// count rounds down: 3 becomes 1, and 1 becomes 0.
void CExtCmdItem::NormalizeUsage() {
  if (m_pProfile == nullptr || m_pProfile->m_nTotalUsage < 0xFFFFFFFEu) return;
  m_pProfile->m_nTotalUsage >>= 1;
  for (const auto* pair = m_pProfile->m_mapCommands.PGetFirstAssoc(); pair != nullptr;
       pair = m_pProfile->m_mapCommands.PGetNextAssoc(pair)) {
    pair->value->m_nUsageCount >>= 1;
  }
}

void CExtCmdItem::ClearTipTexts() {
  m_strToolTipText.Empty();
  m_strStatusTipText.Empty();
}

bool CExtCmdItem::LoadTipTexts() {
  // Clearing first means that a failed load leaves both tips empty, not holding old texts.
  ClearTipTexts();
  if (m_nCommandId == 0 || static_cast<INT>(m_nCommandId) < 0) return false;
  CString text;
  if (!g_ResourceManagerHolder->LoadStringById(text, m_nCommandId, nullptr, nullptr)) return false;
  text.Replace(L'\t', L' ');
  text.Remove(L'\r');
  // Trimming comes before the search for a line feed, so a text such as "Save\n" has none left and
  // becomes a status tip alone.
  text.Trim();
  if (text.IsEmpty()) return false;
  // The last line feed splits the text: "Open a file\nOpen" gives the status tip "Open a file" and
  // the tooltip "Open". Earlier line feeds stay within the status tip.
  const int lineFeed = text.ReverseFind(L'\n');
  if (lineFeed >= 0) {
    m_strToolTipText = text.Mid(lineFeed + 1);
    m_strToolTipText.Trim();
    m_strStatusTipText = text.Left(lineFeed);
    m_strStatusTipText.Trim();
  } else {
    m_strStatusTipText = text;
  }
  return true;
}

// The reverse priority of MergeFrom: what this item already has wins.
void CExtCmdItem::FillEmptyFrom(const CExtCmdItem& other) {
  if (m_nIconIndex < 0) m_nIconIndex = other.m_nIconIndex;
  if (m_strMenuText.IsEmpty()) m_strMenuText = other.m_strMenuText;
  if (m_strToolTipText.IsEmpty()) m_strToolTipText = other.m_strToolTipText;
  if (m_strStatusTipText.IsEmpty()) m_strStatusTipText = other.m_strStatusTipText;
  if (m_strAcceleratorText.IsEmpty()) m_strAcceleratorText = other.m_strAcceleratorText;
}

void CExtCmdItem::SetBasic(bool on) { PutStateBit(kBasic, on); }
// Framework ids are basic whatever the bit says, so SetBasic(false) doesn't change the answer for
// them.
bool CExtCmdItem::IsBasic() const { return IsFrameworkId(m_nCommandId) || (m_dwState & kBasic) != 0; }

// Percentages are cut to whole numbers: 3 uses out of 200 give 1, which is rare under a threshold
// of 2. While the profile's total is 0, an item that isn't basic is rare under any threshold above
// 0. Without a profile both sides are 0 and nothing is rare.
bool CExtCmdItem::IsRarelyUsed() const {
  if (IsBasic()) return false;
  return GetUsagePercent() < GetRarelyUsedPercent();
}

void CExtCmdItem::SetForcedRarelyUsed(bool on) { PutStateBit(kForcedRarelyUsed, on); }
bool CExtCmdItem::IsForcedRarelyUsed() const {
  return !IsFrameworkId(m_nCommandId) && (m_dwState & kForcedRarelyUsed) != 0;
}

// The bit is stored inverted, so a new item with state 0 is enabled.
void CExtCmdItem::Enable(bool on) { PutStateBit(kDisabled, !on); }
bool CExtCmdItem::IsEnabled() const { return (m_dwState & kDisabled) == 0; }

// Check, radio and indeterminate exclude one another. Each of the three setters clears all three
// bits first, so SetCheck(false) also removes a radio mark.
void CExtCmdItem::SetCheck(bool on) {
  m_dwState &= ~(kChecked | kRadio | kIndeterminate);
  if (on) m_dwState |= kChecked;
}
bool CExtCmdItem::IsChecked() const { return (m_dwState & kChecked) != 0; }

void CExtCmdItem::SetRadio(bool on) {
  m_dwState &= ~(kChecked | kRadio | kIndeterminate);
  if (on) m_dwState |= kRadio;
}
bool CExtCmdItem::IsRadio() const { return (m_dwState & kRadio) != 0; }

void CExtCmdItem::SetIndeterminate(bool on) {
  m_dwState &= ~(kChecked | kRadio | kIndeterminate);
  if (on) m_dwState |= kIndeterminate;
}
bool CExtCmdItem::IsIndeterminate() const { return (m_dwState & kIndeterminate) != 0; }

void CExtCmdItem::SetMenuBarPlaceholder(bool on) { PutStateBit(kMenuBarPlaceholder, on); }
bool CExtCmdItem::IsMenuBarPlaceholder() const { return (m_dwState & kMenuBarPlaceholder) != 0; }

void CExtCmdItem::SetExtraFlag1(bool on) { m_dwExtraState = (m_dwExtraState & ~1u) | (on ? 1u : 0u); }
bool CExtCmdItem::IsExtraFlag1() const { return (m_dwExtraState & 1u) != 0; }

bool CExtCmdItem::UpdateFromCmdUI(CCmdTarget* target, UINT index) {
  CExtCmdItemUI ui(this, 0);
  ui.m_nIndex = index;
  // Reserved ids skip the handlers, since DoUpdate with TRUE would disable them if no handler
  // answered.
  if (IsReservedCommandId(m_nCommandId)) {
    ui.Enable(TRUE);
    return true;
  }
  return ui.DoUpdate(target, TRUE) != FALSE;
}

bool CExtCmdItem::DeliverToOwner(CWnd* window, bool send) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return false;
  CWnd* target = window->GetOwner();  // the owner, else the parent
  return DeliverCommand(target != nullptr ? target->GetSafeHwnd() : nullptr, send);
}

bool CExtCmdItem::DeliverToWindow(CWnd* window, bool send) {
  return DeliverCommand(window != nullptr ? window->GetSafeHwnd() : nullptr, send);
}

bool CExtCmdItem::DeliverCommand(HWND target, bool send) {
  // Returning before the count keeps a command without a target window out of the usage figures.
  if (target == nullptr) return false;
  // Counting comes before delivery because a sent message runs its handler at once. After the
  // send, no member of this item is touched.
  IncrementUsage();
  UINT message = WM_COMMAND;
  LPARAM lParam = 0;
  if (IsSystemMenuId(m_nCommandId)) {
    message = WM_SYSCOMMAND;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // WM_SYSCOMMAND carries the cursor's screen position in lParam, x in the low word and y in the
    // high word.
    lParam = MAKELPARAM(cursor.x, cursor.y);
  }
  // A send reports whether the window procedure returned a nonzero result; a post only reports
  // that the message was queued.
  if (send) return ::SendMessageW(target, message, m_nCommandId, lParam) != 0;
  return ::PostMessageW(target, message, m_nCommandId, lParam) != FALSE;
}

UINT CExtCmdItem::GetUsageCount() const { return m_nUsageCount; }

UINT CExtCmdItem::GetUsagePercent() const {
  const UINT total = GetProfileTotalUsage();
  if (total == 0) return 0;
  // Wide enough that a count above 42,949,672 still gives its true share.
  return static_cast<UINT>(static_cast<unsigned long long>(m_nUsageCount) * 100u / total);
}

void CExtCmdItem::IncrementUsage() {
  // Uncounted commands leave the total alone too, so they don't shrink the shares of the others.
  if (IsBasic() || IsForcedRarelyUsed()) return;
  ++m_nUsageCount;
  if (m_pProfile != nullptr) ++m_pProfile->m_nTotalUsage;
  NormalizeUsage();
}

void CExtCmdItem::ResetUsage() {
  if (!IsBasic() && !IsForcedRarelyUsed()) m_nUsageCount = 0;
}

UINT CExtCmdItem::GetProfileTotalUsage() const { return m_pProfile != nullptr ? m_pProfile->m_nTotalUsage : 0; }

UINT CExtCmdItem::GetRarelyUsedPercent() const {
  return m_pProfile != nullptr ? m_pProfile->m_nRarelyUsedPercent : 0;
}

// The threshold belongs to the profile, so setting it through one item changes it for all items of
// that profile. Values above 100 become 100.
void CExtCmdItem::SetRarelyUsedPercent(UINT percent) {
  if (m_pProfile != nullptr) m_pProfile->m_nRarelyUsedPercent = percent > 100 ? 100 : percent;
}

// The lookup goes by command id; m_nIconIndex plays no part in it.
CExtCmdIcon* CExtCmdItem::FindIcon() const {
  return m_pProfile != nullptr ? m_pProfile->FindCommandIcon(m_nCommandId) : nullptr;
}

void CExtCmdItem::OnPaintManagerChanged() {
  if (CExtCmdIcon* icon = FindIcon()) icon->OnPaintManagerChanged();
}

void CExtCmdItem::OnSysColorChange(CExtPaintManager* manager) {
  if (CExtCmdIcon* icon = FindIcon()) icon->BuildDisabledImage(manager);
}

void CExtCmdItem::OnSettingChange(CExtPaintManager* manager, UINT flags, LPCTSTR section) {
  if (CExtCmdIcon* icon = FindIcon()) icon->OnSettingChange(manager, flags, section);
}

void CExtCmdItem::OnDisplayChange(CExtPaintManager* manager, INT depth, INT cx, INT cy) {
  if (CExtCmdIcon* icon = FindIcon()) icon->OnDisplayChange(manager, static_cast<UINT>(depth), cx, cy);
}

void CExtCmdItem::OnThemeChanged(CExtPaintManager* manager, WPARAM wParam, LPARAM lParam) {
  if (CExtCmdIcon* icon = FindIcon()) icon->OnThemeChanged(manager, wParam, lParam);
}

// Fills the caller's string and returns that same string, with the text chosen by the virtual
// GetDisplayText.
CString& CExtCmdItem::QueryDisplayText(CString& text) const {
  text = GetDisplayText();
  return text;
}

CString CExtCmdItem::GetDisplayText() const {
  if (!m_strMenuText.IsEmpty()) return m_strMenuText;
  if (!m_strToolTipText.IsEmpty()) return m_strToolTipText;
  if (!m_strToolBarText.IsEmpty()) return m_strToolBarText;
  return CString();
}

CString CExtCmdItem::GetStatusTipText() const { return m_strStatusTipText; }

bool CExtCmdItem::IsUsageArchivable() const {
  return !IsBasic() && !IsForcedRarelyUsed() && !IsMenuBarPlaceholder() && !IsSystemMenuId(m_nCommandId) &&
         m_nUsageCount != 0;
}

// A null item gives id 0, and the overrides below then leave item state alone.
CExtCmdItemUI::CExtCmdItemUI(CExtCmdItem* item, UINT indexMax) : m_pCmd(item) {
  m_nID = item != nullptr ? item->m_nCommandId : 0;
  m_nIndexMax = indexMax;
  m_pOther = nullptr;
}

void CExtCmdItemUI::Enable(BOOL bOn) {
  // Tells DoUpdate that the enable state has been decided; otherwise it would set the state itself
  // after the handler returns.
  m_bEnableChanged = TRUE;
  if (m_pCmd != nullptr) m_pCmd->Enable(bOn != FALSE);
}

// 0 clears the mark and 1 checks it; other values, such as the usual 2, mean indeterminate.
void CExtCmdItemUI::SetCheck(int nCheck) {
  if (m_pCmd == nullptr) return;
  if (nCheck == 0 || nCheck == 1)
    m_pCmd->SetCheck(nCheck == 1);
  else
    m_pCmd->SetIndeterminate(true);
}

void CExtCmdItemUI::SetRadio(BOOL bOn) {
  if (m_pCmd != nullptr) m_pCmd->SetRadio(bOn != FALSE);
}

void CExtCmdItemUI::SetText(LPCTSTR lpszText) {
  // Only the menu text changes, and a null text empties it.
  if (m_pCmd != nullptr) m_pCmd->m_strMenuText = lpszText != nullptr ? lpszText : L"";
}
