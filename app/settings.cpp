/*
 * Points the application's profile name at an ini path in the application-data folder and reads
 * strings through the application object.
 */
#include "app/settings.h"

#include "app/app_utils.h"

ProfileNameSwap* RedirectProfileToAppData() {
  auto* swap = new ProfileNameSwap;
  CWinApp* app = AfxGetApp();
  swap->m_previousName = app ? app->m_pszProfileName : nullptr;
  CString folder = GetAppDataFolder();
  if (!folder.IsEmpty()) swap->m_iniPath = folder + L"\\" + kSettingsFileName;
  // The application borrows m_iniPath's buffer, so the record must outlive every use of this name.
  if (app) app->m_pszProfileName = swap->m_iniPath.GetString();
  return swap;
}

CString ReadProfileString(LPCTSTR section, LPCTSTR key) {
  CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(section, key, nullptr) : CString();
}
