/*
 * Turns a byte buffer into numbered registry values and back, reaching storage only through the
 * ArchiveSink and ArchiveSource interfaces. WriteArchive stores the size, then the lines, feeding
 * each to a checksum whose text is stored after them; ReadArchive takes the size, rebuilds the
 * lines in the same order through the same checksum and compares the texts. Both sides share the
 * name helpers and the checksum, so a change to either makes archives already stored unreadable.
 * The library version, kept in a process-wide variable under a mutex, is only written as a
 * description.
 */
#include "toolkit/foundation/registry_archive_format.h"

#include <cstdio>
#include <mutex>

// Bytes go to the four lanes in turn, and m_nPosition carries over between calls, so the result
// does not depend on how the data is cut into pieces. After the bytes 41 00 00 00 42
// (hexadecimal), lane 0 is 0x41 * 16 + 0x42 = 0x452.
void CExtIntegrityCheckSum::Update(const void* bytes, std::size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t lane = m_lanes[m_nPosition];
    lane = (lane << 4) + p[i];
    const std::uint32_t high = lane & 0xF0000000u;
    // Folds the top four bits into bits 4 to 7 and clears them, so the next shift loses nothing.
    // Lane 0x01234567 with byte 0x08 becomes 0x12345678; high is 0x10000000, and the lane ends as
    // 0x02345668.
    if (high != 0) lane = lane ^ (high >> 24) ^ high;
    m_lanes[m_nPosition] = lane;
    m_nPosition = (m_nPosition + 1) & 3;
  }
}

std::wstring CExtIntegrityCheckSum::GetText() const {
  std::wstring text;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t lane = m_lanes[i];
    wchar_t group[16];
    // The archive compares this text character by character, so the upper case and the single
    // blanks are part of the stored format. Lane 0x02345668 gives "02 34 56 68".
    std::swprintf(group, 16, L"%02X %02X %02X %02X", static_cast<unsigned>((lane >> 24) & 0xFF),
                  static_cast<unsigned>((lane >> 16) & 0xFF), static_cast<unsigned>((lane >> 8) & 0xFF),
                  static_cast<unsigned>(lane & 0xFF));
    if (i != 0) text += L' ';
    text += group;
  }
  return text;
}

namespace {
std::mutex g_versionLock;
std::uint32_t g_libraryVersion = 0;
}  // namespace

// Zero marks the version as not yet set; the first call fills it in under the lock. The short form
// is a constant of its own, equal to the upper half of the full version, and has to be changed
// along with it.
std::uint32_t GetLibraryVersion(bool shortForm) {
  std::uint32_t version = 0;
  {
    std::lock_guard<std::mutex> guard(g_versionLock);
    if (g_libraryVersion == 0) g_libraryVersion = 0x02090100u;
    version = g_libraryVersion;
  }
  return shortForm ? 0x0209u : version;
}

std::wstring FormatLibraryVersion(wchar_t separator) {
  const std::uint32_t v = GetLibraryVersion(false);
  wchar_t text[64];
  std::swprintf(text, 64, L"%d%lc%d%lc%d%lc%d", static_cast<int>((v >> 24) & 0xFF), static_cast<wint_t>(separator),
                static_cast<int>((v >> 16) & 0xFF), static_cast<wint_t>(separator), static_cast<int>((v >> 8) & 0xFF),
                static_cast<wint_t>(separator), static_cast<int>(v & 0xFF));
  return text;
}

namespace regarchive {

namespace {

std::wstring Numbered(const wchar_t* prefix, std::uint32_t number) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%ls0x%08X", prefix, static_cast<unsigned>(number));
  return text;
}

// A text of the archive's own (ASCII) as the registry stores it: UTF-16LE with its terminator.
std::vector<std::uint8_t> StringBytes(const std::wstring& text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (wchar_t c : text) {
    const auto unit = static_cast<std::uint16_t>(c);
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

bool WriteString(ArchiveSink& sink, const wchar_t* name, const std::wstring& text) {
  const std::vector<std::uint8_t> bytes = StringBytes(text);
  return sink.WriteValue(nullptr, name, kTypeString, bytes.data(), bytes.size());
}

// Lays the bytes out lowest first whatever the host's byte order, which is how ReadArchive puts
// data_size together again.
bool WriteDword(ArchiveSink& sink, const wchar_t* name, std::uint32_t value) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return sink.WriteValue(nullptr, name, kTypeDword, bytes, sizeof bytes);
}

// "block_0x%08lX" of the block that holds the line, and "data_0x%08lX" of the line itself.
std::wstring BlockKeyName(std::uint32_t line) { return Numbered(L"block_", line >> kBlockShift); }
std::wstring LineValueName(std::uint32_t line) { return Numbered(L"data_", line); }

}  // namespace

std::wstring BuildRegistryKeyPath(const wchar_t* part1, const wchar_t* part2, const wchar_t* profile,
                                  const wchar_t* last) {
  auto text = [](const wchar_t* p) { return std::wstring(p != nullptr ? p : L""); };
  std::wstring path = L"Software\\" + text(part1) + L"\\" + text(part2) + L"\\VuroRIZ\\Profiles\\" + text(profile) +
                      L"\\" + text(last);
  // Runs over the finished path, so the fixed parts pass through it too. Backslashes are kept,
  // which means that one inside a part adds a key level.
  for (wchar_t& c : path) {
    if (c == L'\r' || c == L'\t' || c == L'\n' || c == L'?' || c == L'*') c = L'_';
  }
  return path;
}

bool WriteArchive(ArchiveSink& sink, const std::uint8_t* data, std::size_t size) {
  if (!WriteDword(sink, L"data_size", static_cast<std::uint32_t>(size))) return false;
  CExtIntegrityCheckSum sum;
  std::uint32_t line = 0;
  for (std::size_t offset = 0; offset < size; offset += kLineSize, ++line) {
    const std::size_t piece = size - offset < kLineSize ? size - offset : kLineSize;
    if (!sink.WriteValue(BlockKeyName(line).c_str(), LineValueName(line).c_str(), kTypeBinary, data + offset, piece))
      return false;
    sum.Update(data + offset, piece);
  }
  wchar_t generator[64];
  std::swprintf(generator, 64, L"VuroRIZ registry archiver rev. %d", 0);
  // The && chain stops at the first value that fails. ReadArchive looks at none of these values
  // except data_integrity, so recording another line or block size here does not make it read
  // archives of that layout.
  return WriteString(sink, L"data_integrity", sum.GetText()) && WriteString(sink, L"data_generator", generator) &&
         WriteString(sink, L"library_version", L"VuroRIZ v. " + FormatLibraryVersionDotted()) &&
         WriteDword(sink, L"data_line_size", kLineSize) && WriteDword(sink, L"data_block_size", 1u << kBlockShift) &&
         WriteDword(sink, L"data_fmt_rev", kFormatRevision);
}

ReadResult ReadArchive(ArchiveSource& source, std::vector<std::uint8_t>* data) {
  data->clear();
  std::uint32_t type = 0;
  std::vector<std::uint8_t> value;
  if (!source.ReadValue(nullptr, L"data_size", 4, &type, &value) || type != kTypeDword || value.size() != 4)
    return ReadResult::kNoSize;
  const std::uint32_t size = static_cast<std::uint32_t>(value[0]) | (static_cast<std::uint32_t>(value[1]) << 8) |
                             (static_cast<std::uint32_t>(value[2]) << 16) |
                             (static_cast<std::uint32_t>(value[3]) << 24);

  // No integrity text is asked for here, so an empty archive stands even without one.
  if (size == 0) return ReadResult::kOk;

  CExtIntegrityCheckSum sum;
  std::uint32_t consumed = 0;
  // The data grows line by line instead of being reserved from the stored size, so an overstated
  // size ends with kMissingLine at the first absent line.
  for (std::uint32_t line = 0; consumed < size; ++line) {
    const std::uint32_t expected = size - consumed < kLineSize ? size - consumed : kLineSize;
    if (!source.ReadValue(BlockKeyName(line).c_str(), LineValueName(line).c_str(), expected, &type, &value))
      return ReadResult::kMissingLine;
    if (type != kTypeBinary) return ReadResult::kBadLine;
    // A shorter line still counts for its whole share; zeros fill it, and the integrity text,
    // computed over exactly the bytes handed on, decides whether the archive stands.
    value.resize(expected, 0);
    sum.Update(value.data(), value.size());
    data->insert(data->end(), value.begin(), value.end());
    consumed += expected;
  }

  const std::wstring expectedText = sum.GetText();
  // The limit is the 47 characters and a terminator at two bytes each, 96 bytes; a longer stored
  // text is refused without being compared.
  if (!source.ReadValue(nullptr, L"data_integrity", (expectedText.size() + 1) * 2, &type, &value))
    return ReadResult::kBadIntegrity;
  if (type != kTypeString && type != kTypeExpandString && type != kTypeLink && type != kTypeMultiString)
    return ReadResult::kBadIntegrity;
  std::wstring stored;
  // Joins two bytes to a character, low byte first, and stops at a terminator or at the end of the
  // value, so a text stored without its terminator still matches. An odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
    const auto unit = static_cast<wchar_t>(value[i] | (value[i + 1] << 8));
    if (unit == 0) break;
    stored += unit;
  }
  return stored == expectedText ? ReadResult::kOk : ReadResult::kBadIntegrity;
}

}  // namespace regarchive
