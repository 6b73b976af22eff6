/*
 * Points the framework's profile name back at m_previousName; a null app is ignored.
 */
#include "controls/profile_name_swap.h"

void ProfileNameSwap::Restore(CWinApp* app) {
  if (app) app->m_pszProfileName = m_previousName;
}
