#include "controls/profile_name_swap.h"

void ProfileNameSwap::Restore(CWinApp* app) {
  if (m_restored) return;
  m_restored = true;
  if (app && app->m_pszProfileName == m_iniPath.GetString()) app->m_pszProfileName = m_previousName;
}
