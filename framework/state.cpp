/*
 * Keeps one module state for the whole program and a separate block of data for each thread, made
 * when the thread first asks for it. Handle-to-object maps follow the same split: the permanent
 * ones are shared and guarded by one lock, the temporary ones belong to a thread and need none.
 * FreeThreadState has to run on the thread whose data it frees. The Afx functions below read and
 * set the module state, with the instance handle as fallback for resources.
 */
#include <unordered_map>
#include <vector>

#include "framework/auxdata.h"
#include "framework/fwinternal.h"
#include "framework/fwstate.h"
#include "framework/runtime.h"
#include "framework/wnd.h"

namespace fw::detail {

// A function-local static is built on the first call, so initializers of other globals can already
// use it.
ModuleState& GetModuleState() {
  static ModuleState state;
  return state;
}

namespace {

struct TempEntry {
  CObject* object;
  ReleaseTemporary release;
};

struct ThreadData {
  ThreadState state;
  std::unordered_map<void*, TempEntry> temps[static_cast<int>(HandleKind::Count)];
};

thread_local ThreadData* t_data = nullptr;

ThreadData& Data() {
  if (t_data == nullptr) t_data = new ThreadData;
  return *t_data;
}

struct PermanentMaps {
  SRWLOCK lock = SRWLOCK_INIT;
  std::unordered_map<void*, CObject*> maps[static_cast<int>(HandleKind::Count)];
};

PermanentMaps& Permanent() {
  static PermanentMaps maps;
  return maps;
}

}  // namespace

ThreadState& GetThreadState() { return Data().state; }

// The tooltip goes first, while the thread's maps still exist for messages sent during its
// destruction. Its pointer is cleared beforehand, so that code running then finds no
// half-destroyed window.
void FreeThreadState() {
  if (t_data == nullptr) return;
  if (CWnd* tip = t_data->state.pToolTip) {
    t_data->state.pToolTip = nullptr;
    if (tip->m_hWnd != nullptr) tip->DestroyWindow();
    delete tip;
  }
  DeleteAllTemporaries();
  delete t_data;
  t_data = nullptr;
}

// A handle that is already registered is remapped to the new object.
void PermanentAdd(HandleKind kind, void* handle, CObject* object) {
  if (handle == nullptr) return;
  PermanentMaps& p = Permanent();
  AcquireSRWLockExclusive(&p.lock);
  p.maps[static_cast<int>(kind)][handle] = object;
  ReleaseSRWLockExclusive(&p.lock);
}

// The object must match too: if a handle was registered for A and later for B, removing A leaves
// B's entry alone.
void PermanentRemove(HandleKind kind, void* handle, CObject* object) {
  if (handle == nullptr) return;
  PermanentMaps& p = Permanent();
  AcquireSRWLockExclusive(&p.lock);
  auto& map = p.maps[static_cast<int>(kind)];
  auto it = map.find(handle);
  if (it != map.end() && it->second == object) map.erase(it);
  ReleaseSRWLockExclusive(&p.lock);
}

// The lock covers only the lookup; keeping the returned object alive is up to the caller.
CObject* PermanentLookup(HandleKind kind, void* handle) {
  if (handle == nullptr) return nullptr;
  PermanentMaps& p = Permanent();
  AcquireSRWLockShared(&p.lock);
  auto& map = p.maps[static_cast<int>(kind)];
  auto it = map.find(handle);
  CObject* found = it == map.end() ? nullptr : it->second;
  ReleaseSRWLockShared(&p.lock);
  return found;
}

CObject* TemporaryLookup(HandleKind kind, void* handle) {
  if (handle == nullptr) return nullptr;
  auto& map = Data().temps[static_cast<int>(kind)];
  auto it = map.find(handle);
  return it == map.end() ? nullptr : it->second.object;
}

// Overwriting an existing entry does not call release for the old object.
void TemporaryAdd(HandleKind kind, void* handle, CObject* object, ReleaseTemporary release) {
  Data().temps[static_cast<int>(kind)][handle] = TempEntry{object, release};
}

void DeleteTemporaries(HandleKind kind) {
  if (t_data == nullptr) return;
  // Move the map out first: releasing a wrapper must not see a half-cleared map.
  std::unordered_map<void*, TempEntry> old;
  // Wrappers added while the old ones are released land in the emptied live map and stay there
  // until the next call.
  old.swap(t_data->temps[static_cast<int>(kind)]);
  for (auto& entry : old) entry.second.release(entry.second.object);
}

void DeleteAllTemporaries() {
  for (int k = 0; k < static_cast<int>(HandleKind::Count); ++k) DeleteTemporaries(static_cast<HandleKind>(k));
}

}  // namespace fw::detail

using fw::detail::GetModuleState;

HINSTANCE AFXAPI AfxGetInstanceHandle() {
  auto& m = GetModuleState();
  if (m.hInstance == nullptr) m.hInstance = ::GetModuleHandleW(nullptr);
  return m.hInstance;
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance) { GetModuleState().hInstance = hInstance; }

HINSTANCE AFXAPI AfxGetResourceHandle() {
  auto& m = GetModuleState();
  return m.hResource ? m.hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { GetModuleState().hResource = hInstResource; }

// When neither module has the resource, the resource handle is returned rather than null.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType) {
  HINSTANCE hRes = AfxGetResourceHandle();
  if (::FindResourceW(hRes, lpszName, lpszType) != nullptr) return hRes;
  HINSTANCE hInst = AfxGetInstanceHandle();
  if (hInst != hRes && ::FindResourceW(hInst, lpszName, lpszType) != nullptr) return hInst;
  return hRes;
}

CWinApp* AFXAPI AfxGetApp() { return GetModuleState().pApp; }

// The program's one module state stands for every module's.
AFX_MODULE_STATE* AFXAPI AfxGetModuleState() {
  return reinterpret_cast<AFX_MODULE_STATE*>(&GetModuleState());
}

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() { return AfxGetModuleState(); }

// The argument is ignored; only the resource handle is saved, and the destructor puts it back.
AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE*) : m_hSavedResource(GetModuleState().hResource) {}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE() { GetModuleState().hResource = m_hSavedResource; }

AUX_DATA afxData;

void AUX_DATA::UpdateSysMetrics() {
  cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
  cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;
}
