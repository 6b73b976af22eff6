/*
 * Moves a byte stream between a CFile and a registry key, leaving the archive's layout to the
 * regarchive functions. Saving clears the old key, loads the whole stream into memory and hands it
 * to WriteArchive, which stores each value through RegistrySink; loading runs ReadArchive over
 * RegistrySource and then writes the bytes to the stream. Both adapters only borrow the archive
 * key's handle, so the CExtRegistry that owns it has to outlive them. The profile functions at the
 * end build the key path and pass everything else through.
 */
#include "toolkit/foundation/registry_archive.h"

#include <vector>

// The key held so far is closed first, even when the new open then fails. On failure m_hKey goes
// back to null, so GetKey and Close see no stale handle.
bool CExtRegistry::Open(HKEY root, LPCWSTR path, REGSAM access) {
  Close();
  if (::RegOpenKeyExW(root, path, 0, access, &m_hKey) == ERROR_SUCCESS) return true;
  m_hKey = nullptr;
  return false;
}

bool CExtRegistry::Create(HKEY root, LPCWSTR path, REGSAM access) {
  Close();
  if (::RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &m_hKey, nullptr) ==
      ERROR_SUCCESS)
    return true;
  m_hKey = nullptr;
  return false;
}

void CExtRegistry::Close() {
  if (m_hKey != nullptr) ::RegCloseKey(m_hKey);
  m_hKey = nullptr;
}

bool CExtRegistry::WriteString(LPCWSTR name, LPCWSTR text) {
  if (m_hKey == nullptr) return false;
  if (text == nullptr) text = L"";
  const DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
  return ::RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
}

bool CExtRegistry::WriteDword(LPCWSTR name, DWORD value) {
  if (m_hKey == nullptr) return false;
  return ::RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

// *value is written only on success, so a caller's default survives a missing value, another type
// or a wrong size.
bool CExtRegistry::ReadDword(LPCWSTR name, DWORD* value) {
  if (m_hKey == nullptr || value == nullptr) return false;
  DWORD type = 0, read = 0, size = sizeof read;
  if (::RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof read)
    return false;
  *value = read;
  return true;
}

bool RegistryReadString(HKEY root, LPCWSTR subkey, LPCWSTR name, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return false;
  CExtRegistry opened;
  HKEY key = root;
  if (subkey != nullptr) {
    if (!opened.Open(root, subkey, KEY_READ)) return false;
    key = opened.GetKey();
  }
  DWORD type = 0, size = capacity * sizeof(wchar_t);
  if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
    return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_LINK && type != REG_MULTI_SZ) return false;
  // A stored text need not carry its terminator: end it within the buffer.
  const DWORD chars = size / sizeof(wchar_t);
  // With capacity 8, six stored bytes give chars 3 and the terminator goes to buffer[3]; sixteen
  // stored bytes give chars 8, which lies outside the buffer, so the last slot, buffer[7], is
  // overwritten instead.
  buffer[chars < capacity ? chars : capacity - 1] = L'\0';
  return true;
}

bool RegistryDeleteSubkeys(HKEY key) {
  DWORD count = 0, longest = 0;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
    return false;
  if (count == 0) return true;
  // The reported longest length leaves out the terminator, hence the extra character.
  std::vector<wchar_t> name(longest + 1);
  // Counts down because deleting a subkey renumbers those after it: with three subkeys the indexes
  // 2, 1, 0 each still name an untouched one, while counting up would skip some.
  for (DWORD index = count; index-- > 0;) {
    // Set anew each round, since RegEnumKeyExW replaces it with the length of the name it found.
    DWORD length = longest + 1;
    if (::RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      return false;
    {
      // RegDeleteKeyW refuses a key that still has subkeys, so the child is emptied first. The
      // inner scope closes the child's handle before the delete; while a handle is open, a key is
      // only marked for deletion.
      CExtRegistry child;
      if (!child.Open(key, name.data(), KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE)) return false;
      if (!RegistryDeleteSubkeys(child.GetKey())) return false;
    }
    if (::RegDeleteKeyW(key, name.data()) != ERROR_SUCCESS) return false;
  }
  return true;
}

namespace {

// With the flag set the exception leaves from here, so false reaches only callers that asked for
// no exception.
bool Fail(bool throwOnFailure) {
  if (throwOnFailure) AfxThrowUserException();
  return false;
}

class RegistrySink : public regarchive::ArchiveSink {
 public:
  explicit RegistrySink(HKEY key) : m_key(key) {}
  bool WriteValue(const wchar_t* subkey, const wchar_t* name, std::uint32_t type, const void* data,
                  std::size_t size) override {
    CExtRegistry block;
    HKEY target = m_key;
    if (subkey != nullptr) {
      // Create opens a block key that already exists, so all lines of a block land in the same
      // key; the handle is closed again after each value.
      if (!block.Create(m_key, subkey, KEY_ALL_ACCESS)) return false;
      target = block.GetKey();
    }
    return ::RegSetValueExW(target, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
  }

 private:
  HKEY m_key;
};

class RegistrySource : public regarchive::ArchiveSource {
 public:
  explicit RegistrySource(HKEY key) : m_key(key) {}
  bool ReadValue(const wchar_t* subkey, const wchar_t* name, std::size_t maxBytes, std::uint32_t* type,
                 std::vector<std::uint8_t>* bytes) override {
    CExtRegistry block;
    HKEY source = m_key;
    if (subkey != nullptr) {
      if (!block.Open(m_key, subkey, KEY_READ)) return false;
      source = block.GetKey();
    }
    // Only as many bytes as the caller takes: a longer value is refused, not cut.
    bytes->assign(maxBytes > 0 ? maxBytes : 1, 0);
    DWORD kind = 0, size = static_cast<DWORD>(maxBytes);
    // The buffer holds at least one byte even for maxBytes 0, because a null data pointer would
    // turn this call into a mere size query that succeeds. A value longer than maxBytes fails here
    // with ERROR_MORE_DATA.
    const LONG result = ::RegQueryValueExW(source, name, nullptr, &kind, bytes->data(), &size);
    if (result != ERROR_SUCCESS || size > maxBytes) return false;
    bytes->resize(size);
    *type = kind;
    return true;
  }

 private:
  HKEY m_key;
};

}  // namespace

bool RegistryWriteStream(CFile& stream, LPCWSTR path, HKEY root, bool throwOnFailure) {
  if (path == nullptr) return Fail(throwOnFailure);
  {
    // What an earlier save left (perhaps half-written) goes first.
    CExtRegistry old;
    if (old.Open(root, path, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE)) {
      const bool emptied = RegistryDeleteSubkeys(old.GetKey());
      old.Close();
      if (emptied) ::RegDeleteKeyW(root, path);
    }
  }
  stream.SeekToBegin();
  const ULONGLONG length = stream.GetLength();
  std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
  // An empty stream skips the read and is stored as a data_size of 0 without lines; a read that
  // delivers fewer bytes than the length counts as a failure.
  if (!data.empty() && stream.Read(data.data(), static_cast<UINT>(data.size())) != data.size())
    return Fail(throwOnFailure);
  CExtRegistry key;
  if (!key.Create(root, path, KEY_ALL_ACCESS)) return false;
  RegistrySink sink(key.GetKey());
  if (!regarchive::WriteArchive(sink, data.data(), data.size())) return Fail(throwOnFailure);
  return true;
}

bool RegistryReadStream(CFile& stream, LPCWSTR path, HKEY root, bool throwOnFailure) {
  if (path == nullptr) return Fail(throwOnFailure);
  CExtRegistry key;
  if (!key.Open(root, path, KEY_READ)) return Fail(throwOnFailure);
  RegistrySource source(key.GetKey());
  std::vector<std::uint8_t> data;
  const bool ok = regarchive::ReadArchive(source, &data) == regarchive::ReadResult::kOk;
  // The lines read reach the stream also when a later check refuses the archive.
  if (!data.empty()) stream.Write(data.data(), static_cast<UINT>(data.size()));
  if (!ok) return Fail(throwOnFailure);
  if (!data.empty()) stream.SeekToBegin();
  return true;
}

CString BuildCommandManagerKeyPath(LPCWSTR part1, LPCWSTR part2, LPCWSTR profile) {
  return CString(regarchive::BuildRegistryKeyPath(part1, part2, profile, L"CommandManager").c_str());
}

bool SaveStreamToProfileKey(LPCWSTR part1, LPCWSTR part2, LPCWSTR profile, CFile& stream, HKEY root,
                            bool throwOnFailure) {
  const CString path = BuildCommandManagerKeyPath(part1, part2, profile);
  return RegistryWriteStream(stream, path, root, throwOnFailure);
}

bool LoadStreamFromProfileKey(LPCWSTR part1, LPCWSTR part2, LPCWSTR profile, CFile& stream, HKEY root,
                              bool throwOnFailure) {
  const CString path = BuildCommandManagerKeyPath(part1, part2, profile);
  return RegistryReadStream(stream, path, root, throwOnFailure);
}
