// State streaming between global holders and the holder's own archive format.
#include <algorithm>
#include <vector>

#include "toolkit/paint/paint_manager.h"

CExtPmSynchronizeSink::CExtPmSynchronizeSink() : m_ownerThreadId(::GetCurrentThreadId()) {}

CExtPmSynchronizeSink::~CExtPmSynchronizeSink() = default;

// Matches by IsSameSink rather than by address, and returns -1 when there is no match.
int CExtPmSynchronizeSink::FindSyncedSink(CExtPmSynchronizeSink* sink) const {
  for (std::size_t i = 0; i < m_syncedSinks.size(); ++i)
    if (m_syncedSinks[i]->IsSameSink(sink)) return static_cast<int>(i);
  return -1;
}

// The list holds plain pointers and owns none of them, so a sink must be taken out before it is
// destroyed. Adding a sink twice keeps one entry but still pushes the state if asked. Removing
// null clears the whole list.
bool CExtPmSynchronizeSink::DoSetSyncedSink(CExtPmSynchronizeSink* sink, bool add, bool pushNow) {
  if (add) {
    if (sink == nullptr || sink->IsSameSink(this) || sink->OwnerThreadId() != OwnerThreadId()) return false;
    if (FindSyncedSink(sink) < 0) m_syncedSinks.push_back(sink);
    if (pushNow) {
      if (IStream* stream = SaveStateToStream(nullptr)) {
        sink->LoadStateFromStream(stream);
        stream->Release();
      }
    }
    return true;
  }
  if (sink == nullptr) {
    m_syncedSinks.clear();
    return true;
  }
  const int at = FindSyncedSink(sink);
  if (at < 0) return false;
  m_syncedSinks.erase(m_syncedSinks.begin() + at);
  return true;
}

void CExtPmSynchronizeSink::BroadcastState(HGLOBAL memory) {
  IStream* stream = SaveStateToStream(memory);
  if (stream == nullptr) return;
  // Walks a copy, because a sink's load can add or remove links and so invalidate iterators into
  // m_syncedSinks.
  const std::vector<CExtPmSynchronizeSink*> sinks = m_syncedSinks;
  for (CExtPmSynchronizeSink* sink : sinks) {
    // A sink taken out while an earlier one loads may be gone already.
    if (std::find(m_syncedSinks.begin(), m_syncedSinks.end(), sink) == m_syncedSinks.end()) continue;
    sink->LoadStateFromStream(stream);
    LARGE_INTEGER zero{};
    // Loading reads the shared stream to its end, so without this rewind the next sink would find
    // no data.
    if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) break;
  }
  stream->Release();
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::SetSyncedSink(CExtPmSynchronizeSink* sink, bool add, bool pushNow) {
  return DoSetSyncedSink(sink, add, pushNow);
}

// Returns a stream set to its start, whose one reference the caller must release, or null on
// failure. The stream frees its memory block only when it allocated one itself; a block passed in
// remains the caller's.
IStream* CExtPmSynchronizeSink::WriteStateStream(HGLOBAL memory, CRuntimeClass* stateClass,
                                                const std::function<void(CArchive&)>& serialize) {
  IStream* stream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(memory, memory == nullptr, &stream)) || stream == nullptr) return nullptr;
  try {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, 4096);
      ar.WriteClass(stateClass);
      serialize(ar);
      // Flushes the archive's buffer into the file; otherwise the length taken below could miss
      // the last bytes.
      ar.Close();
    }
    const UINT size = static_cast<UINT>(file.GetLength());
    // Detach hands over the file's malloc block, which is freed before the checks so that a throw
    // there cannot leak it.
    BYTE* bytes = file.Detach();
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes, size, &written);
    free(bytes);
    LARGE_INTEGER zero{};
    if (FAILED(hr) || written != size || FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr)))
      AfxThrowArchiveException(CArchiveException::genericException);
    return stream;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
    // A state that fails in any other way is dropped the same way: no stream.
  }
  stream->Release();
  return nullptr;
}

// Starts at the current position and returns whatever was read before the end or a failed read.
std::vector<BYTE> CExtPmSynchronizeSink::ReadRestOfStream(IStream* stream) {
  std::vector<BYTE> data;
  BYTE chunk[4096];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(chunk, sizeof chunk, &got)) || got == 0) break;
    data.insert(data.end(), chunk, chunk + got);
  }
  return data;
}

IStream* CExtPaintManager::CExtPaintManagerAutoPtr::SaveStateToStream(HGLOBAL memory) {
  CExtPaintManager* manager = CurrentManager();
  if (manager == nullptr) return nullptr;
  // The class record goes first because LoadStateFromStream must know the class before it can
  // create the manager that reads the state.
  return WriteStateStream(memory, manager->GetRuntimeClass(),
                          [manager](CArchive& ar) { manager->SerializeSynchronizedState(ar); });
}

namespace {

// Reads a class record and makes sure it names a creatable paint manager before creating
// anything: an archive must not make the program build objects of arbitrary classes.
CExtPaintManager* CreateManagerFromArchive(CArchive& ar) {
  CExtPaintManager* manager = extpaint::CreatePaintManagerOfClass(ar.ReadClass());
  if (manager == nullptr) AfxThrowArchiveException(CArchiveException::badClass);
  return manager;
}

}  // namespace

void CExtPaintManager::CExtPaintManagerAutoPtr::LoadStateFromStream(IStream* stream) {
  // The flag ends cycles. With A and B linked both ways, A's load broadcasts to B, B's load
  // broadcasts back to A, and A returns here.
  if (stream == nullptr || m_loadingState) return;
  m_loadingState = true;
  CExtPaintManager* manager = nullptr;
  try {
    std::vector<BYTE> data = ReadRestOfStream(stream);
    // The file works directly on data's buffer, so data is declared first and outlives both the
    // file and the archive.
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load, 4096);
    manager = CreateManagerFromArchive(ar);
    manager->SerializeSynchronizedState(ar);
    CExtPaintManager* handed = manager;
    // Cleared before the hand-over, so that an exception from ReplaceManager or the broadcast
    // cannot make the delete below free a manager already given away.
    manager = nullptr;
    ReplaceManager(handed);
    BroadcastState(nullptr);
  } catch (CException* e) {
    e->Delete();
  }
  delete manager;
  m_loadingState = false;
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::SerializeManager(CArchive& ar, bool rethrow) {
  CExtPaintManager* manager = nullptr;
  try {
    if (ar.IsStoring()) {
      CExtPaintManager* current = CurrentManager();
      if (current == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
      // Five zero DWORDs, 20 bytes, lead the archive. The loading branch skips the same number, so
      // the two counts must change together or the class record is misread.
      for (int i = 0; i < 5; ++i) ar << static_cast<DWORD>(0);
      ar.WriteClass(current->GetRuntimeClass());
      current->SerializeThemeState(ar, rethrow);
    } else {
      DWORD skip = 0;
      for (int i = 0; i < 5; ++i) ar >> skip;
      manager = CreateManagerFromArchive(ar);
      manager->SerializeThemeState(ar, rethrow);
      CExtPaintManager* handed = manager;
      manager = nullptr;
      ReplaceManager(handed);
    }
  } catch (CException* e) {
    // Frees a loaded manager that was not yet handed over; when storing, the pointer is null. With
    // rethrow the exception passes to the caller undeleted, otherwise it ends here as false.
    delete manager;
    if (rethrow) throw;
    e->Delete();
    return false;
  }
  return true;
}
