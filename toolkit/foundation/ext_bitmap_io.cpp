// BMP streams over framework archives, the loaders (archive, file, memory, resource) and the
// archive form of the bitmap.
#include <algorithm>
#include <memory>

#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

// Reads and writes the bitmap as a BMP stream over a framework archive. Two small adapters let the
// stream reader and writer work on a CArchive without owning it. The loaders converge on
// LoadFromArchive: memory is wrapped in a file, a file in an archive, and a resource in both.
// Failures surface as false or as an exception, depending on throwOnFailure. Serialize puts a flag
// word before the stream, so a blank bitmap can be stored too.
class ArchiveSource : public BmpSource {
 public:
  explicit ArchiveSource(CArchive& ar) : m_ar(ar) {}
  std::size_t Read(void* buffer, std::size_t count) override { return ReadArchiveBytes(m_ar, buffer, count); }

 private:
  CArchive& m_ar;
};

class ArchiveSink : public BmpSink {
 public:
  explicit ArchiveSink(CArchive& ar) : m_ar(ar) {}
  void Write(const void* data, std::size_t count) override { WriteArchiveBytes(m_ar, data, count); }

 private:
  CArchive& m_ar;
};

// Framework exceptions are freed through their own Delete, which knows whether the object was
// allocated on the heap.
void DeleteException(CException* e) {
  if (e) e->Delete();
}

}  // namespace

// The archive reads and writes in UINT portions.
std::size_t ReadArchiveBytes(CArchive& ar, void* buffer, std::size_t count) {
  std::size_t done = 0;
  auto* p = static_cast<BYTE*>(buffer);
  while (done < count) {
    // Portions are capped at 1 << 30 bytes so that the count fits a UINT; 3 GB would take three
    // rounds.
    const UINT chunk = static_cast<UINT>(std::min<std::size_t>(count - done, 1u << 30));
    const UINT got = ar.Read(p + done, chunk);
    done += got;
    // A short portion means the data has run out. The caller learns it from a total below count,
    // not from an exception.
    if (got < chunk) break;
  }
  return done;
}

void WriteArchiveBytes(CArchive& ar, const void* data, std::size_t count) {
  auto* p = static_cast<const BYTE*>(data);
  while (count > 0) {
    const UINT chunk = static_cast<UINT>(std::min<std::size_t>(count, 1u << 30));
    ar.Write(p, chunk);
    p += chunk;
    count -= chunk;
  }
}

// The caller takes ownership of the returned block; the callers here wrap it in a DibPtr at once.
DibBlock* ReadBmpStream(CArchive& ar, bool throwOnFailure, bool noFileHeader) {
  ArchiveSource source(ar);
  BmpReadOptions options;
  options.noFileHeader = noFileHeader;
  BmpReadResult result;
  try {
    result = ReadBmpStream(source, options);
  } catch (CException* e) {
    // The reader has released what it built.
    if (throwOnFailure) throw;
    DeleteException(e);
    return nullptr;
  }
  // The reader reports bad data by a null block and an error code, which becomes an exception
  // here: a user exception for lack of memory, endOfFile for a truncated stream and badSchema for
  // anything else.
  if (!result.block && throwOnFailure) {
    if (result.error == BmpError::NoMemory) AfxThrowUserException();
    AfxThrowArchiveException(result.error == BmpError::Truncated ? CArchiveException::endOfFile
                                                                  : CArchiveException::badSchema);
  }
  return result.block.release();
}

bool WriteBmpStream(const DibBlock* block, CArchive& ar, bool throwOnFailure, bool rle8) {
  if (!block) {
    if (throwOnFailure) AfxThrowUserException();
    return false;
  }
  ArchiveSink sink(ar);
  try {
    // Falling through means the writer returned false without an exception, so one is raised below
    // if the caller asked for it.
    if (WriteBmpStream(*block, sink, rle8)) return true;
  } catch (CException* e) {
    if (throwOnFailure) throw;
    DeleteException(e);
    return false;
  }
  if (throwOnFailure) AfxThrowUserException();
  return false;
}

bool CExtBitmap::LoadFromArchive(CArchive& ar, bool promote, bool throwOnFailure, bool noFileHeader) {
  Empty();
  DibPtr block(ReadBmpStream(ar, throwOnFailure, noFileHeader));
  if (!block) return false;
  SetDib(std::move(block));
  OnContentLoaded();
  // With promote set, the result is that of the promotion, not of the reading.
  return promote ? PromoteTo32Bpp(throwOnFailure) : true;
}

bool CExtBitmap::LoadFromFile(CFile* file, bool promote, bool throwOnFailure, bool noFileHeader) {
  Empty();
  if (!file) return Fail(throwOnFailure);
  try {
    CArchive ar(file, CArchive::load, 4096);
    return LoadFromArchive(ar, promote, throwOnFailure, noFileHeader);
  } catch (CException* e) {
    // An exception may arrive after a block was installed, so the bitmap is emptied before the
    // error goes on.
    Empty();
    if (throwOnFailure) throw;
    DeleteException(e);
    return false;
  }
}

bool CExtBitmap::LoadFromMemory(const BYTE* data, UINT size, bool promote, bool throwOnFailure, bool noFileHeader) {
  Empty();
  if (!data) return Fail(throwOnFailure);
  // Not copied: the memory file reads the caller's buffer and never grows it.
  CMemFile file(const_cast<BYTE*>(data), size, 0);
  return LoadFromFile(&file, promote, throwOnFailure, noFileHeader);
}

HRSRC ExtBitmapFindResource(HINSTANCE* module, LPCTSTR name, LPCTSTR type) {
  // A given module is the only one searched. Otherwise the resource manager looks for the owner,
  // which is written back to *module only when the resource was found.
  if (*module) return ::FindResourceW(*module, name, type);
  HRSRC found = nullptr;
  HINSTANCE owner = g_ResourceManagerHolder->FindResourceModule(type, name, nullptr, &found);
  if (!owner || !found) return nullptr;
  *module = owner;
  return found;
}

bool CExtBitmap::LoadFromResource(LPCTSTR name, LPCTSTR type, HINSTANCE module, bool promote, bool throwOnFailure) {
  Empty();
  // The resource manager names the module; the system picks the resource in it.
  if (!module) module = g_ResourceManagerHolder->FindResourceModule(type, name, nullptr, nullptr);
  HRSRC resource = module ? ::FindResourceW(module, name, type) : nullptr;
  if (!resource) return Fail(throwOnFailure);
  return LoadFromResourceHandle(module, resource, promote, throwOnFailure);
}

bool CExtBitmap::LoadFromResourceHandle(HINSTANCE module, HRSRC resource, bool promote, bool throwOnFailure) {
  Empty();
  if (!resource) return Fail(throwOnFailure);
  HGLOBAL handle = ::LoadResource(module, resource);
  const DWORD size = ::SizeofResource(module, resource);
  BYTE* data = handle ? static_cast<BYTE*>(::LockResource(handle)) : nullptr;
  // A resource of zero length counts as a failure, like one that cannot be locked.
  if (!data || size == 0) return Fail(throwOnFailure);
  bool ok = false;
  try {
    // Bitmap resources hold a packed DIB: no file header. Attached without a growth step: an
    // attached memory file that may grow starts empty and would read nothing.
    CMemFile file(data, size, 0);
    CArchive ar(&file, CArchive::load, 4096);
    ok = LoadFromArchive(ar, promote, throwOnFailure, true);
  } catch (CException* e) {
    Empty();
    ::FreeResource(handle);
    if (throwOnFailure) throw;
    DeleteException(e);
    return false;
  }
  ::FreeResource(handle);
  return ok;
}

void CExtBitmap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Storing changes the bitmap itself: its colours are made straight before writing and stay so
    // afterwards.
    if (IsPremultiplied()) {
      Premultiply(false);
      MarkPremultiplied(false);
    }
    const DWORD blank = IsBlank() ? 1 : 0;
    ar << blank;
    // Failures throw here, since Serialize has no return value to report them with.
    if (!blank) ::WriteBmpStream(m_pDib, ar, true, true);
    return;
  }
  Empty();
  DWORD word = 0;
  ar >> word;
  // Bit 0 marks a blank bitmap, and no stream follows it. The other bits are ignored.
  if (word & 1) return;
  // A bad stream throws here, so SetDib is reached only with a block, and the bitmap stays empty
  // as the exception leaves.
  DibPtr block(ReadBmpStream(ar, true, false));
  SetDib(std::move(block));
  OnContentChanged();
}
