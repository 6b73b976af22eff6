/*
 * Swaps the MFC resource handle for the program's instance during a scope; nested scopes must end
 * in reverse order.
 */
#include "toolkit/docking/local_resource_helper.h"

bool CExtLocalResourceHelper::g_bUseCurrentResourceHandle = false;

CExtLocalResourceHelper::CExtLocalResourceHelper() : m_hInstSaved(AfxGetResourceHandle()) {
  if (!g_bUseCurrentResourceHandle) AfxSetResourceHandle(AfxGetInstanceHandle());
}

CExtLocalResourceHelper::~CExtLocalResourceHelper() { Restore(); }

void CExtLocalResourceHelper::Restore() {
  // Without this test a second call would set the null handle left by the first.
  if (m_bRestored) return;
  AfxSetResourceHandle(m_hInstSaved);
  m_bRestored = true;
  m_hInstSaved = nullptr;
}
