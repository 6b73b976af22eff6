/*
 * Finds an optional resource DLL in a folder, judges it from its raw bytes and, when it passes,
 * maps it as data so that its resources can stand in for the program's own. FindResourceLibrary
 * runs the check before it loads anything and hands back path and module. UseResourceLibrary then
 * stores both in file-wide globals and switches the framework's resource handle.
 * ResourceLibraryPath answers from those globals, and the probe's release function undoes the
 * switch.
 */
#include "app/resource_library.h"
#include "app/resource_library_probe.h"

#include <algorithm>
#include <vector>

namespace {

// Set together with g_libraryPath by UseResourceLibrary and cleared together on release; null
// means that no library is in use.
HMODULE g_library = nullptr;
CString g_libraryPath;

void Trace(const CString& text) { ::OutputDebugStringW(text + L"\n"); }

// The whole file, at most 64 MB (a resource library is far smaller).
bool ReadFileBytes(const CString& path, std::vector<BYTE>& bytes) {
  HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  // An empty file fails here. The upper limit is 67108864 bytes, which also keeps the cast to
  // DWORD for ReadFile free of loss.
  bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= (64 << 20);
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // A short read counts as a failure, so the checks never see a partly filled buffer.
    ok = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
  }
  ::CloseHandle(file);
  return ok;
}

// Compares by subtraction because offset + sizeof(T) could wrap. With 100 bytes and offset 98, a
// DWORD needs 4 but 2 are left, so the read is refused. The copy avoids any alignment demand on
// offset.
template <typename T>
bool ReadAt(const std::vector<BYTE>& bytes, size_t offset, T& value) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

}  // namespace

// Why a file is not a resource-only module, or empty when it is one.
static CString CheckResourceOnlyModule(const CString& path) {
  std::vector<BYTE> bytes;
  if (!ReadFileBytes(path, bytes)) return L"the file cannot be read";
  IMAGE_DOS_HEADER dos;
  // e_lfanew is signed; a negative value would turn into a huge offset in the cast below.
  if (!ReadAt(bytes, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0)
    return L"not a module file";
  const size_t nt = static_cast<size_t>(dos.e_lfanew);
  DWORD signature = 0;
  IMAGE_FILE_HEADER file;
  WORD magic = 0;
  // The signature takes 4 bytes and the file header 20, so with e_lfanew 0x80 the file header is
  // at 0x84 and the optional header's magic at 0x98.
  if (!ReadAt(bytes, nt, signature) || signature != IMAGE_NT_SIGNATURE || !ReadAt(bytes, nt + 4, file) ||
      !ReadAt(bytes, nt + 4 + sizeof file, magic))
    return L"not a module file";
  if (!(file.Characteristics & IMAGE_FILE_DLL)) return L"not a library";

  // The data directories of either optional header form.
  const size_t optional = nt + 4 + sizeof file;
  // Starts at a value that is refused, so only a header actually read can clear it.
  DWORD entryPoint = 1;
  IMAGE_DATA_DIRECTORY directories[IMAGE_NUMBEROF_DIRECTORY_ENTRIES] = {};
  DWORD directoryCount = 0;
  // The file's own magic picks the 32- or 64-bit layout; the bitness of the running program plays
  // no part.
  if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    IMAGE_OPTIONAL_HEADER64 header;
    if (file.SizeOfOptionalHeader < sizeof header || !ReadAt(bytes, optional, header)) return L"not a module file";
    entryPoint = header.AddressOfEntryPoint;
    directoryCount = header.NumberOfRvaAndSizes;
    memcpy(directories, header.DataDirectory, sizeof directories);
  } else if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    IMAGE_OPTIONAL_HEADER32 header;
    if (file.SizeOfOptionalHeader < sizeof header || !ReadAt(bytes, optional, header)) return L"not a module file";
    entryPoint = header.AddressOfEntryPoint;
    directoryCount = header.NumberOfRvaAndSizes;
    memcpy(directories, header.DataDirectory, sizeof directories);
  } else {
    return L"not a module file";
  }
  // The count comes from the file and may exceed the array that present() indexes.
  if (directoryCount > IMAGE_NUMBEROF_DIRECTORY_ENTRIES) directoryCount = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
  auto present = [&](int index) {
    return static_cast<DWORD>(index) < directoryCount && directories[index].VirtualAddress != 0 &&
           directories[index].Size != 0;
  };
  if (entryPoint != 0) return L"the library has an entry point";

  // An import table holding only its terminating entry names no library.
  const size_t sections = optional + file.SizeOfOptionalHeader;
  // Turns an address in the loaded image into a position in the file. For a section at 0x2000
  // whose data starts at 0x600, address 0x2010 gives 0x610. False when no section covers the
  // address.
  auto fileOffset = [&](DWORD rva, size_t& offset) {
    for (WORD i = 0; i < file.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section;
      if (!ReadAt(bytes, sections + i * sizeof section, section)) return false;
      // Either size can be the larger one: raw data is padded to the file alignment, while the
      // virtual size may include zero fill.
      const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
      if (rva >= section.VirtualAddress && rva - section.VirtualAddress < size) {
        offset = static_cast<size_t>(section.PointerToRawData) + (rva - section.VirtualAddress);
        return true;
      }
    }
    return false;
  };
  if (present(IMAGE_DIRECTORY_ENTRY_IMPORT)) {
    size_t offset = 0;
    IMAGE_IMPORT_DESCRIPTOR first;
    if (!fileOffset(directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress, offset) || !ReadAt(bytes, offset, first))
      return L"not a module file";
    // The table ends at a zeroed descriptor, so looking at the first one is enough to tell whether
    // anything is imported.
    if (first.Name != 0 || first.FirstThunk != 0) return L"the library imports functions";
  }
  if (present(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT)) return L"the library imports functions";
  if (present(IMAGE_DIRECTORY_ENTRY_TLS)) return L"the library has thread callbacks";
  if (present(IMAGE_DIRECTORY_ENTRY_COM_DESCRIPTOR)) return L"the library holds managed code";
  if (!present(IMAGE_DIRECTORY_ENTRY_RESOURCE)) return L"the library holds no resources";
  return CString();
}

ResourceLibrary FindResourceLibrary(const CString& folder) {
  ResourceLibrary result;
  Trace(L"OmahaVantorn: try to find resource-dll ...");
  CString pattern = folder;
  // An empty folder gets no backslash, which leaves a pattern relative to the current directory.
  if (!pattern.IsEmpty() && pattern[pattern.GetLength() - 1] != L'\\') pattern += L'\\';
  pattern += L"OmahaVantorn*.dll";

  WIN32_FIND_DATAW found = {};
  HANDLE search = ::FindFirstFileW(pattern, &found);
  // Folders that happen to match are no candidates.
  while (search != INVALID_HANDLE_VALUE && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // The invalid value both ends the loop and leads into the branch for nothing found, so the
    // handle has to be closed here.
    if (!::FindNextFileW(search, &found)) {
      ::FindClose(search);
      search = INVALID_HANDLE_VALUE;
    }
  }
  if (search == INVALID_HANDLE_VALUE) {
    Trace(L"OmahaVantorn: no resource-dll found, using internal resources.");
    return result;
  }
  ::FindClose(search);

  // The search returns a bare file name, so the folder part is cut from the pattern. Without a
  // backslash ReverseFind gives -1 and the prefix is empty. The path is set before the check so
  // that a refused file can still be named.
  result.path = pattern.Left(pattern.ReverseFind(L'\\') + 1) + found.cFileName;
  CString line;
  line.Format(L"OmahaVantorn: found [%s].", result.path.GetString());
  Trace(line);
  line.Format(L"OmahaVantorn: try to load resource-dll [%s] ...", result.path.GetString());
  Trace(line);

  const CString refusal = CheckResourceOnlyModule(result.path);
  if (!refusal.IsEmpty()) {
    Trace(L"OmahaVantorn: FAILED!");
    line.Format(L"OmahaVantorn: not a resource-only library (%s), using internal resources.", refusal.GetString());
    Trace(line);
    return result;
  }
  // With these flags Windows maps the file for its resources, without running an entry point or
  // resolving imports.
  result.module = ::LoadLibraryExW(result.path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!result.module) {
    // Read before the next Trace, since a later system call may overwrite it.
    const DWORD error = ::GetLastError();
    Trace(L"OmahaVantorn: FAILED!");
    line.Format(L"GetLastError () return %0ld", static_cast<long>(error));
    Trace(line);
    return result;
  }
  Trace(L"OmahaVantorn: success.");
  return result;
}

void UseResourceLibrary(const ResourceLibrary& library) {
  // Passing on a search without a loaded module changes nothing, so callers need not test for it.
  if (!library.module) return;
  g_library = library.module;
  g_libraryPath = library.path;
  AfxSetResourceHandle(library.module);
}

CString ResourceLibraryPath(HINSTANCE handle) {
  // The first test keeps a null handle from matching while no library is in use.
  return g_library && handle == g_library ? g_libraryPath : CString();
}

namespace resourceprobe {

CString CheckResourceOnlyModule(const CString& path) {
  // The leading :: selects the file's static function; without it this function would call itself.
  return ::CheckResourceOnlyModule(path);
}

void ReleaseResourceLibrary() {
  if (!g_library) return;
  // Goes back to the program's own module before the library is freed, so the framework is not
  // left with a dead handle. A handle that someone else has set since then stays.
  if (AfxGetResourceHandle() == g_library) AfxSetResourceHandle(AfxGetInstanceHandle());
  ::FreeLibrary(g_library);
  g_library = nullptr;
  g_libraryPath.Empty();
}

}  // namespace resourceprobe
