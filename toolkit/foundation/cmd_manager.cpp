/*
 * Keeps the named command profiles and records which profile each window uses. The profile map
 * owns the profiles; the window map only points at them, so a profile may be deleted only when no
 * window entry refers to it. Calls that name a profile look it up and pass the work on, and they
 * fail or do nothing when the name is unknown. System changes reach the icons from the global
 * holder through its relay methods, then the manager, then each profile. A profile must exist
 * before a window can be bound to it, which EnsureProfile does in one call.
 */
#include "toolkit/foundation/cmd_manager.h"

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {

const wchar_t kDefaultProfile[] = L"default";

LPCTSTR NameOrDefault(LPCTSTR name) { return name != nullptr ? name : kDefaultProfile; }

using ProfileMap = CMap<CString, LPCTSTR, CExtCmdProfile*, CExtCmdProfile*>;

// A null name means the default profile, but an empty name is looked up as it stands. Returns null
// when there is no such profile.
CExtCmdProfile* FindProfile(const ProfileMap& profiles, LPCTSTR profileName) {
  CExtCmdProfile* profile = nullptr;
  return profiles.Lookup(NameOrDefault(profileName), profile) ? profile : nullptr;
}

}  // namespace

// The default profile is created at once, so calls with a null name have a profile to work on from
// the start.
CExtCmdManager::CExtCmdManager() { EnsureProfile(kDefaultProfile, nullptr, nullptr); }

CExtCmdManager::~CExtCmdManager() {
  // Walks the profile map, where each profile stands under one name, and not the window map, where
  // the same profile may appear for several windows and would be deleted twice.
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair))
    delete pair->value;
  m_mapProfiles.RemoveAll();
  m_mapWindowProfiles.RemoveAll();
}

void CExtCmdManager::ClearProfileCommands(LPCTSTR profileName) {
  if (CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName)) profile->ClearCommands();
}

// This walk and the four below go by profile, not by window, so a profile shared by several
// windows is told once and one without a window is told too.
void CExtCmdManager::OnPaintManagerChangedAllProfiles() {
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair))
    pair->value->OnPaintManagerChangedAll();
}

void CExtCmdManager::OnSysColorChangeAllProfiles(CExtPaintManager* manager) {
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair))
    pair->value->OnSysColorChangeAll(manager);
}

void CExtCmdManager::OnSettingChangeAllProfiles(CExtPaintManager* manager, UINT flags, LPCTSTR section) {
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair))
    pair->value->OnSettingChangeAll(manager, flags, section);
}

void CExtCmdManager::OnDisplayChangeAllProfiles(CExtPaintManager* manager, INT depth, INT cx, INT cy) {
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair))
    pair->value->OnDisplayChangeAll(manager, depth, cx, cy);
}

void CExtCmdManager::OnThemeChangedAllProfiles(CExtPaintManager* manager, WPARAM wParam, LPARAM lParam) {
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair))
    pair->value->OnThemeChangedAll(manager, wParam, lParam);
}

// Makes sure the profile exists and, when a window is given, binds the window to it. An adopted
// profile is taken over, and later deleted by the manager, only when the name is new; if the name
// is already known, adopt is not used and stays with the caller.
bool CExtCmdManager::EnsureProfile(LPCTSTR profileName, HWND window, CExtCmdProfile* adopt) {
  // Here an empty name also means the default. Settling the name first lets the lookup, the new
  // entry and BindWindow all use the same one.
  if (profileName == nullptr || *profileName == L'\0') profileName = kDefaultProfile;
  CExtCmdProfile* existing = nullptr;
  if (!m_mapProfiles.Lookup(profileName, existing)) {
    CExtCmdProfile* profile = adopt != nullptr ? adopt : new CExtCmdProfile(profileName);
    profile->m_strName = profileName;  // the name it is found by is the name it reports
    m_mapProfiles.SetAt(profileName, profile);
  }
  return window != nullptr ? BindWindow(profileName, window) : true;
}

// The first binding wins: a window that is already bound keeps its profile, and the call still
// returns true. To move a window to another profile, call UnbindWindow first.
bool CExtCmdManager::BindWindow(LPCTSTR profileName, HWND window) {
  if (window == nullptr) return false;
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  if (profile == nullptr) return false;
  CExtCmdProfile* bound = nullptr;
  if (!m_mapWindowProfiles.Lookup(window, bound)) m_mapWindowProfiles.SetAt(window, profile);
  return true;
}

// Returns true whenever the window was bound, whether or not its profile goes too; profileDropped
// tells the two cases apart. With two windows on one profile, unbinding the first keeps the
// profile, and unbinding the second deletes it if dropOrphanProfile is set.
bool CExtCmdManager::UnbindWindow(HWND window, bool dropOrphanProfile, bool* profileDropped) {
  // Set before the early returns, so the caller reads a definite value on each path.
  if (profileDropped != nullptr) *profileDropped = false;
  if (window == nullptr) return false;
  CExtCmdProfile* profile = nullptr;
  if (!m_mapWindowProfiles.Lookup(window, profile)) return false;
  // The window's own entry must go before the search below, or it would be found as a remaining
  // user and the profile would never be dropped.
  m_mapWindowProfiles.RemoveKey(window);
  if (!dropOrphanProfile) return true;
  for (auto* pair = m_mapWindowProfiles.PGetFirstAssoc(); pair != nullptr;
       pair = m_mapWindowProfiles.PGetNextAssoc(pair)) {
    if (pair->value == profile) return true;  // another window still uses it
  }
  for (auto* pair = m_mapProfiles.PGetFirstAssoc(); pair != nullptr; pair = m_mapProfiles.PGetNextAssoc(pair)) {
    if (pair->value == profile) {
      // The key is copied because RemoveKey destroys the pair that holds it. The loop stops right
      // after, since its current pair is gone.
      const CString key = pair->key;
      m_mapProfiles.RemoveKey(key);
      break;
    }
  }
  // By now neither map refers to the profile, so no later lookup can return the deleted object.
  delete profile;
  if (profileDropped != nullptr) *profileDropped = true;
  return true;
}

// Climbs from the window through its parents until one is bound, so a child control finds the
// profile of the frame around it. Returns null when the top is reached without a match. The
// returned text belongs to the profile, so it must not be used after the profile is dropped or
// renamed.
LPCTSTR CExtCmdManager::LookupWindowProfileName(HWND window) const {
  while (window != nullptr) {
    CExtCmdProfile* profile = nullptr;
    if (m_mapWindowProfiles.Lookup(window, profile)) return profile->m_strName.GetString();
    HWND parent = ::GetParent(window);
    if (parent == nullptr) return nullptr;
    // A control inside a bar belongs to the bar's frame, also while the bar floats in its own
    // small frame.
    if (auto* bar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(parent))) {
      // Dock bars are climbed through like ordinary windows. For another control bar the search
      // jumps straight to the dock site, provided that has a window; otherwise it goes on from the
      // bar itself.
      if (!bar->IsDockBar() && bar->m_pDockSite != nullptr && bar->m_pDockSite->GetSafeHwnd() != nullptr)
        parent = bar->m_pDockSite->GetSafeHwnd();
    }
    // The jump target is itself looked up in the next round, so a binding on the frame is found
    // there.
    window = parent;
  }
  return nullptr;
}

bool CExtCmdManager::PutCommandInProfile(LPCTSTR profileName, const CExtCmdItem& item, bool replace, bool* added) {
  // Cleared before the lookup, so an unknown profile also reports that nothing was added.
  if (added != nullptr) *added = false;
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr && profile->PutCommand(item, replace, added);
}

bool CExtCmdManager::DropCommand(LPCTSTR profileName, UINT id, bool* removed) {
  // Cleared first for the same reason as in PutCommandInProfile.
  if (removed != nullptr) *removed = false;
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr && profile->DropCommand(id, removed);
}

void CExtCmdManager::DropCommandsByFlags(LPCTSTR profileName, DWORD stateMask, DWORD extraMask, bool allState,
                                         bool allExtra) {
  if (CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName))
    profile->DropCommandsByFlags(stateMask, extraMask, allState, allExtra);
}

CExtCmdItem* CExtCmdManager::NewCommand(LPCTSTR profileName, UINT id) {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr ? profile->NewCommand(id) : nullptr;
}

// Null means either an unknown profile or no such command; the caller can't tell which from the
// result.
CExtCmdItem* CExtCmdManager::FindCommand(LPCTSTR profileName, UINT id) const {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr ? profile->FindCommand(id) : nullptr;
}

bool CExtCmdManager::SetCommandIcon(LPCTSTR profileName, UINT id, const CExtCmdIcon* icon) {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  if (profile == nullptr) return false;
  // A blank icon is passed on as null, so the profile treats it just like a call without an icon.
  if (icon != nullptr && icon->IsBlank()) icon = nullptr;
  return profile->SetCommandIcon(id, const_cast<CExtCmdIcon*>(icon), false);
}

CExtCmdIcon* CExtCmdManager::FindCommandIcon(LPCTSTR profileName, UINT id) const {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr ? profile->FindCommandIcon(id) : nullptr;
}

bool CExtCmdManager::ImportMenuHandle(LPCTSTR profileName, HMENU menu, bool replace, bool recurse, bool loadTips) {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr && profile->ImportMenuHandle(menu, replace, recurse, loadTips);
}

bool CExtCmdManager::ImportMenuResource(LPCTSTR profileName, UINT menuId, bool replace, bool loadTips) {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr && profile->ImportMenuResource(menuId, replace, loadTips);
}

// With an unknown profile this returns false and leaves ids and count as the caller set them, so
// the caller should initialise both.
bool CExtCmdManager::ImportToolbarResource(LPCTSTR profileName, UINT toolbarId, UINT** ids, INT* count,
                                           bool replace, bool loadTips, COLORREF transparent) {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr && profile->ImportToolbarResource(toolbarId, ids, count, replace, loadTips, transparent);
}

bool CExtCmdManager::MarkBasicCommands(LPCTSTR profileName, const UINT* ids, bool on) {
  CExtCmdProfile* profile = FindProfile(m_mapProfiles, profileName);
  return profile != nullptr && profile->MarkBasicCommands(ids, on);
}

// Creating the manager also creates its default profile, so the holder is ready for use once
// constructed.
CExtCmdManager::CExtCmdManagerAutoPtr::CExtCmdManagerAutoPtr() : m_pManager(new CExtCmdManager) {}

CExtCmdManager::CExtCmdManagerAutoPtr::~CExtCmdManagerAutoPtr() {
  delete m_pManager;
  // The relay methods test this pointer, so it must be null once the manager is deleted.
  m_pManager = nullptr;
}

// The paint-manager holder may install its manager before this holder is constructed or
// after it is destroyed (static order across files); the manager pointer is null then.
void CExtCmdManager::CExtCmdManagerAutoPtr::RelayPaintManagerChanged() {
  if (m_pManager != nullptr) m_pManager->OnPaintManagerChangedAllProfiles();
}

// Several windows can receive the same system message. Only one that the paint-manager holder
// accepts as notifier sets off the walk over the profiles, and the three relays below use the same
// test. RelayPaintManagerChanged gets no window and so has no such test.
void CExtCmdManager::CExtCmdManagerAutoPtr::RelaySysColorChange(CExtPaintManager* manager, CWnd* window) {
  if (m_pManager != nullptr && g_PaintManagerHolder.IsDesignatedNotifier(window))
    m_pManager->OnSysColorChangeAllProfiles(manager);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::RelaySettingChange(CExtPaintManager* manager, CWnd* window, UINT flags,
                                                              LPCTSTR section) {
  if (m_pManager != nullptr && g_PaintManagerHolder.IsDesignatedNotifier(window))
    m_pManager->OnSettingChangeAllProfiles(manager, flags, section);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::RelayDisplayChange(CExtPaintManager* manager, CWnd* window, INT depth,
                                                              INT cx, INT cy) {
  if (m_pManager != nullptr && g_PaintManagerHolder.IsDesignatedNotifier(window))
    m_pManager->OnDisplayChangeAllProfiles(manager, depth, cx, cy);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::RelayThemeChanged(CExtPaintManager* manager, CWnd* window, WPARAM wParam,
                                                             LPARAM lParam) {
  if (m_pManager != nullptr && g_PaintManagerHolder.IsDesignatedNotifier(window))
    m_pManager->OnThemeChangedAllProfiles(manager, wParam, lParam);
}

// The one shared instance. Being a static object, it starts with a null manager pointer even
// before its constructor runs, which the relay methods depend on.
CExtCmdManager::CExtCmdManagerAutoPtr g_CommandManagerHolder;
