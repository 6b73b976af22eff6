// The global resource-manager holder and the state it exchanges with the other global holders.
#include <vector>

#include "toolkit/foundation/resource_manager.h"

namespace {

// The paint manager builds its user-interface font with the face the resource manager imposes.
LPCWSTR ImposedFontFace();

}  // namespace

CExtResourceManager::CExtResourceManagerAutoPtr g_ResourceManagerHolder;

namespace {

LPCWSTR ImposedFontFace() { return g_ResourceManagerHolder->GetFontFaceName(); }

}  // namespace

CExtResourceManager::CExtResourceManagerAutoPtr::CExtResourceManagerAutoPtr() {
  // The manager's font is deleted with the holder at exit: the framework's handle maps must be
  // built before (and so destroyed after) this object.
  {
    CFont probe;
    probe.CreateStockObject(DEFAULT_GUI_FONT);
  }
  g_pfnPaintManagerFontFace = &ImposedFontFace;
}

CExtResourceManager::CExtResourceManagerAutoPtr::~CExtResourceManagerAutoPtr() {
  if (g_pfnPaintManagerFontFace == &ImposedFontFace && this == &g_ResourceManagerHolder)
    g_pfnPaintManagerFontFace = nullptr;
  delete m_pManager;
  m_pManager = nullptr;
}

CExtResourceManager* CExtResourceManager::CExtResourceManagerAutoPtr::operator->() {
  if (m_pManager == nullptr) m_pManager = static_cast<CExtResourceManager*>(CreateDefaultResourceManager());
  return m_pManager;
}

void CExtResourceManager::CExtResourceManagerAutoPtr::InstallResourceManager(CExtResourceManager* manager) {
  if (manager != nullptr && manager == m_pManager) return;
  delete m_pManager;
  m_pManager = manager != nullptr ? manager : static_cast<CExtResourceManager*>(CreateDefaultResourceManager());
}

bool CExtResourceManager::CExtResourceManagerAutoPtr::SetSyncedSink(CExtPmSynchronizeSink* sink, bool add,
                                                                    bool pushNow) {
  return DoSetSyncedSink(sink, add, pushNow);
}

IStream* CExtResourceManager::CExtResourceManagerAutoPtr::SaveStateToStream(HGLOBAL memory) {
  CExtResourceManager* manager = m_pManager;
  if (manager == nullptr) return nullptr;
  return WriteStateStream(memory, manager->GetRuntimeClass(), [manager](CArchive& ar) { manager->SerializeState(ar); });
}

void CExtResourceManager::CExtResourceManagerAutoPtr::LoadStateFromStream(IStream* stream) {
  if (stream == nullptr || m_loadingState) return;
  m_loadingState = true;
  CObject* object = nullptr;
  try {
    std::vector<BYTE> data = ReadRestOfStream(stream);
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load, 4096);
    CRuntimeClass* rc = ar.ReadClass();
    if (rc != nullptr) object = rc->CreateObject();
    // Another holder's state (a paint manager's, say) makes an object that is deleted again.
    if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CExtResourceManager))) {
      auto* manager = static_cast<CExtResourceManager*>(object);
      manager->SerializeState(ar);
      object = nullptr;
      InstallResourceManager(manager);
      BroadcastState(nullptr);
    }
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
    // A state that fails in any other way is dropped too; the loading flag must still be cleared.
  }
  delete object;
  m_loadingState = false;
}
