#include "skin_module.h"

#include <string>

#include "framework/afxwin.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/foundation/resource_manager_probe.h"

namespace skintest {

SkinModule::SkinModule() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dll(path);
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"skin_test_module.dll";
  m_module = ::LoadLibraryW(dll.c_str());
  if (m_module == nullptr) return;
  // The manager's module list serves its language-aware lookups; the plain ones ask the
  // framework's resource module first, then the program.
  CExtResourceManagerProbe::AddModule(g_ResourceManagerHolder.operator->(), m_module, true);
  m_previous = AfxGetResourceHandle();
  AfxSetResourceHandle(m_module);
}

SkinModule::~SkinModule() {
  if (m_module == nullptr) return;
  AfxSetResourceHandle(m_previous);
  CExtResourceManagerProbe::RemoveModule(g_ResourceManagerHolder.operator->(), m_module);
  ::FreeLibrary(m_module);
}

}  // namespace skintest
