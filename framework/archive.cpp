/*
 * Turns values, strings, classes and objects into bytes on a CFile and back through one buffer.
 * When storing, the buffer's size is the data waiting to be written; when loading, m_readPos and
 * m_readEnd bound the bytes not yet consumed. Classes and objects share one running index, held in
 * m_storeMap or m_loadArray, so loading must number them in the order they were stored.
 * WriteObject emits a class record and then the object's data through Serialize, and ReadObject
 * mirrors it. Flush or Close must come before the caller uses the file directly.
 */
#include "framework/archive.h"

#include <cstring>

namespace {

constexpr DWORD kNullTag = 0;
constexpr DWORD kNewClassTag = 0xFFFFFFFF;
constexpr DWORD kClassTagFlag = 0x80000000;
// Keeps an index with the class flag below the new-class tag: 0x80000000 | 0x7FFFFFFE is
// 0xFFFFFFFE, one less than kNewClassTag.
constexpr DWORD kMaxIndex = 0x7FFFFFFE;
constexpr BYTE kNarrowString = 1;
constexpr BYTE kWideString = 2;
constexpr UINT kMaxClassName = 256;
// Strings are read in pieces, so a corrupt count fails at the end of the data
// instead of allocating its full size up front.
constexpr std::size_t kStringChunk = 1 << 16;

}  // namespace

// Storing only reserves the space, because size() counts pending bytes and capacity() is the
// limit. Loading needs the full size at once, as FillBuffer reads size() bytes.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*) : m_pFile(pFile), m_nMode(nMode) {
  if (pFile == nullptr) AfxThrowInvalidArgException();
  if (nBufSize < 128) nBufSize = 128;
  m_buffer.reserve(static_cast<std::size_t>(nBufSize));
  if (IsLoading()) m_buffer.resize(static_cast<std::size_t>(nBufSize));
}

CArchive::~CArchive() {
  if (m_closed) return;
  // With this flag, pending output is dropped and read-ahead is not given back to the file.
  if ((m_nMode & bNoFlushOnDelete) != 0) {
    Abort();
    return;
  }
  try {
    Close();
  } catch (CException* e) {
    // A destructor cannot raise: the error is lost, as with Abort.
    e->Delete();
  }
}

// Throws and does not return; callers rely on this and go on as if the checked condition holds.
void CArchive::Fail(int cause) const {
  AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

// The schema can be fetched once per object: a second call gets -1.
UINT CArchive::GetObjectSchema() {
  UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}

// Called only when all buffered bytes are consumed. m_readEnd at 0 afterwards means the end of the
// file.
void CArchive::FillBuffer() {
  m_readPos = 0;
  m_readEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

// Returns fewer bytes than asked at the end of the data instead of failing; ReadExact turns that
// into an error. With a 128-byte buffer holding 100 unread bytes, a request for 300 copies those
// 100, then reads the other 200 straight from the file.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!IsLoading()) Fail(CArchiveException::writeOnly);
  if (m_closed) Fail(CArchiveException::genericException);
  if (nMax == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    if (m_readPos >= m_readEnd) {
      // Large reads go straight to the file.
      if (nMax - done >= m_buffer.size()) {
        UINT n = m_pFile->Read(out + done, nMax - done);
        done += n;
        break;
      }
      FillBuffer();
      if (m_readEnd == 0) break;
    }
    std::size_t n = std::min<std::size_t>(m_readEnd - m_readPos, nMax - done);
    std::memcpy(out + done, m_buffer.data() + m_readPos, n);
    m_readPos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::ReadExact(void* p, UINT n) {
  if (Read(p, n) != n) Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (!IsStoring()) Fail(CArchiveException::readOnly);
  if (m_closed) Fail(CArchiveException::genericException);
  if (nMax == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  // Flushing before the limit is passed keeps the vector from growing, so capacity() remains the
  // buffer size. A block that would fill the buffer by itself is written directly, after the
  // flush, so the byte order is kept.
  if (m_buffer.size() + nMax > m_buffer.capacity()) {
    Flush();
    if (nMax >= m_buffer.capacity()) {
      m_pFile->Write(in, nMax);
      return;
    }
  }
  m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::Flush() {
  if (m_closed) return;
  if (IsStoring()) {
    if (!m_buffer.empty()) {
      // The bytes leave m_buffer before the write. If the write throws, they are not written a
      // second time when the destructor calls Close, and the swapped-in vector already has the
      // same reserve.
      std::vector<BYTE> pending;
      pending.reserve(m_buffer.capacity());
      pending.swap(m_buffer);
      m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
    }
  } else if (m_readPos < m_readEnd) {
    // Give back what was read ahead, so the file is positioned right after
    // the data this archive consumed.
    LONGLONG unread = static_cast<LONGLONG>(m_readEnd - m_readPos);
    // With 128 bytes read ahead and 100 consumed, this seeks back 28. A failed seek is ignored,
    // since the data already read is still good.
    try {
      m_pFile->Seek(-unread, CFile::current);
    } catch (CException* e) {
      e->Delete();
    }
    m_readPos = m_readEnd = 0;
  }
}

void CArchive::Close() {
  if (m_closed) return;
  Flush();
  m_closed = true;  // the file stays open: it belongs to the caller
}

void CArchive::Abort() {
  m_buffer.clear();
  m_readPos = m_readEnd = 0;
  m_closed = true;
}

// Small counts take two bytes, and the largest value of each width announces the next one. So 5 is
// the WORD 5, while 70000 is 0xFFFF followed by a DWORD, and 65535 itself also needs the DWORD
// form.
void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (dwCount < 0xFFFFFFFF) {
    *this << static_cast<DWORD>(dwCount);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d != 0xFFFFFFFF) return d;
  ULONGLONG q;
  *this >> q;
  return static_cast<DWORD_PTR>(q);
}

// The kind byte lets either string class read the value back and convert it. The count is in
// characters, not bytes, and no terminator is stored.
void CArchive::WriteStringValue(const wchar_t* p, std::size_t n) {
  *this << kWideString;
  WriteCount(n);
  for (std::size_t done = 0; done < n;) {
    std::size_t chunk = std::min(n - done, kStringChunk);
    Write(p + done, static_cast<UINT>(chunk * sizeof(wchar_t)));
    done += chunk;
  }
}

void CArchive::WriteStringValue(const char* p, std::size_t n) {
  *this << kNarrowString;
  WriteCount(n);
  for (std::size_t done = 0; done < n;) {
    std::size_t chunk = std::min(n - done, kStringChunk);
    Write(p + done, static_cast<UINT>(chunk));
    done += chunk;
  }
}

namespace {

// A count of 100000 is read as 65536 units and then 34464; the string grows only after the piece
// before has arrived.
template <typename C>
std::basic_string<C> ReadUnits(CArchive& ar, std::size_t n) {
  std::basic_string<C> s;
  for (std::size_t done = 0; done < n;) {
    std::size_t chunk = std::min(n - done, kStringChunk);
    s.resize(done + chunk);
    UINT bytes = static_cast<UINT>(chunk * sizeof(C));
    if (ar.Read(s.data() + done, bytes) != bytes) AfxThrowArchiveException(CArchiveException::endOfFile);
    done += chunk;
  }
  return s;
}

}  // namespace

void CArchive::ReadStringValue(CString& s) {
  BYTE kind;
  *this >> kind;
  std::size_t n = ReadCount();
  if (kind == kWideString) {
    s = CString(ReadUnits<wchar_t>(*this, n));
  } else if (kind == kNarrowString) {
    // The length is passed along, so the conversion does not depend on finding a terminator.
    std::string a = ReadUnits<char>(*this, n);
    s = CString(fw::ToWide(a.c_str(), static_cast<int>(a.size())));
  } else {
    Fail(CArchiveException::badIndex);
  }
}

void CArchive::ReadStringValue(CStringA& s) {
  BYTE kind;
  *this >> kind;
  std::size_t n = ReadCount();
  if (kind == kNarrowString) {
    s = CStringA(ReadUnits<char>(*this, n));
  } else if (kind == kWideString) {
    std::wstring w = ReadUnits<wchar_t>(*this, n);
    s = CStringA(fw::ToNarrow(w.c_str(), static_cast<int>(w.size())));
  } else {
    Fail(CArchiveException::badIndex);
  }
}

// Writes neither a count nor a terminator. ReadString finds the end by a newline, so the caller
// has to include one in the text.
void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) return;
  Write(lpsz, static_cast<UINT>(std::wcslen(lpsz) * sizeof(wchar_t)));
}

// Drops the newline and one carriage return before it. An empty line still returns TRUE; FALSE
// means the data ended before any character was read.
BOOL CArchive::ReadString(CString& rString) {
  std::wstring line;
  bool any = false;
  wchar_t ch;
  while (Read(&ch, sizeof ch) == sizeof ch) {
    any = true;
    if (ch == L'\n') break;
    line.push_back(ch);
  }
  if (!line.empty() && line.back() == L'\r') line.pop_back();
  rString = CString(line);
  return any;
}

// Unlike the CString form this keeps the newline, and nMax includes the terminator. Reading
// "abc\n" with nMax 3 gives "ab", and the next call gives "c\n".
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) return nullptr;
  UINT n = 0;
  bool any = false;
  wchar_t ch;
  while (n + 1 < nMax && Read(&ch, sizeof ch) == sizeof ch) {
    any = true;
    lpsz[n++] = ch;
    if (ch == L'\n') break;
  }
  lpsz[n] = 0;
  return any ? lpsz : nullptr;
}

// Numbers an object without writing or reading anything, so later references to it can be stored
// as an index. Both directions must call it at the same point in the sequence.
void CArchive::MapObject(const CObject* pOb) {
  if (IsStoring()) {
    if (pOb && m_storeMap.find(pOb) == m_storeMap.end()) m_storeMap[pOb] = m_nextIndex++;
  } else {
    RegisterLoaded(const_cast<CObject*>(pOb), false);
  }
}

void CArchive::RegisterLoaded(void* p, bool isClass) {
  if (m_loadArray.size() >= kMaxIndex) Fail(CArchiveException::badIndex);
  m_loadArray.push_back(Loaded{p, isClass});
}

// A class is written in full once, with schema, name length and name; later uses are its index
// with the class flag. If the first object of a class gives the class index 1 and the object index
// 2, a second such object starts with tag 0x80000001 and takes index 3.
void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (pClassRef == nullptr) AfxThrowInvalidArgException();
  if (pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
  auto it = m_storeMap.find(pClassRef);
  if (it != m_storeMap.end()) {
    *this << static_cast<DWORD>(kClassTagFlag | it->second);
    return;
  }
  if (m_nextIndex > kMaxIndex) Fail(CArchiveException::badIndex);
  m_storeMap[pClassRef] = m_nextIndex++;
  *this << kNewClassTag << static_cast<DWORD>(pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
  std::size_t len = std::strlen(pClassRef->m_lpszClassName);
  WriteCount(len);
  Write(pClassRef->m_lpszClassName, static_cast<UINT>(len));
}

// Returns null when the tag is a null or an object reference; the caller tells these apart through
// pObTag.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  DWORD tag;
  *this >> tag;
  if (pObTag) *pObTag = tag;
  CRuntimeClass* pClass = nullptr;
  UINT schema = 0;
  if (tag == kNewClassTag) {
    DWORD storedSchema;
    *this >> storedSchema;
    std::size_t len = ReadCount();
    if (len == 0 || len > kMaxClassName) Fail(CArchiveException::badClass);
    std::string name(len, '\0');
    ReadExact(name.data(), static_cast<UINT>(len));
    pClass = CRuntimeClass::FromName(name.c_str());
    if (pClass == nullptr) Fail(CArchiveException::badClass);
    UINT current = pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
    // A differing schema is accepted only for a versionable class, whose Serialize can then ask
    // GetObjectSchema which layout to read.
    if (storedSchema != current && (pClass->m_wSchema & VERSIONABLE_SCHEMA) == 0) Fail(CArchiveException::badSchema);
    schema = storedSchema;
    m_loadedSchemas[pClass] = schema;
    RegisterLoaded(pClass, true);
  } else if (tag & kClassTagFlag) {
    DWORD index = tag & ~kClassTagFlag;
    // Indexes start at 1, so index 1 is slot 0. The isClass test keeps an object pointer from
    // being used as a class.
    if (index == 0 || index > m_loadArray.size() || !m_loadArray[index - 1].isClass) Fail(CArchiveException::badIndex);
    pClass = static_cast<CRuntimeClass*>(m_loadArray[index - 1].p);
    // A back reference carries no schema, so the one from the class's full record is reused.
    schema = m_loadedSchemas[pClass];
  } else {
    // A null or object reference: no class follows.
    return nullptr;
  }
  if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested)) Fail(CArchiveException::badClass);
  if (pSchema) *pSchema = schema;
  return pClass;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring()) {
    WriteClass(pClassRef);
  } else {
    DWORD tag = 0;
    UINT schema = 0;
    if (ReadClass(pClassRef, &schema, &tag) == nullptr) Fail(CArchiveException::badClass);
    // Left for the caller to fetch with GetObjectSchema.
    m_nObjectSchema = schema;
  }
}

void CArchive::WriteObject(const CObject* pOb) {
  if (pOb == nullptr) {
    *this << kNullTag;
    return;
  }
  auto it = m_storeMap.find(pOb);
  if (it != m_storeMap.end()) {
    *this << static_cast<DWORD>(it->second);
    return;
  }
  const CRuntimeClass* pClass = pOb->GetRuntimeClass();
  if (pClass->m_wSchema == 0xFFFF || pClass->m_pfnCreateObject == nullptr) AfxThrowNotSupportedException();
  WriteClass(pClass);
  if (m_nextIndex > kMaxIndex) Fail(CArchiveException::badIndex);
  // Numbered after its class and before Serialize. If A holds B and B points back to A, the inner
  // reference is written as A's index instead of recursing forever.
  m_storeMap[pOb] = m_nextIndex++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT schema = 0;
  DWORD tag = 0;
  CRuntimeClass* pClass = ReadClass(pClassRefRequested, &schema, &tag);
  if (pClass == nullptr) {
    if (tag == kNullTag) return nullptr;
    DWORD index = tag;
    // Index 0 cannot arrive here, because it equals kNullTag and has already returned.
    if (index > m_loadArray.size() || m_loadArray[index - 1].isClass) Fail(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(m_loadArray[index - 1].p);
    if (pClassRefRequested && pOb && !pOb->IsKindOf(pClassRefRequested)) Fail(CArchiveException::badClass);
    return pOb;
  }
  // A class record may name a class the framework cannot make (a record that only names and
  // versions a class): no object of it can be read.
  if (pClass->m_pfnCreateObject == nullptr) Fail(CArchiveException::badClass);
  CObject* pOb = pClass->CreateObject();
  if (pOb == nullptr) AfxThrowMemoryException();
  std::size_t slot = m_loadArray.size();
  // Registered before Serialize, matching WriteObject, so a cycle resolves to this object even
  // though it is only partly read.
  RegisterLoaded(pOb, false);
  // Nested ReadObject calls set their own schema; saving and restoring keeps the outer object's
  // value intact.
  UINT savedSchema = m_nObjectSchema;
  m_nObjectSchema = schema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The half-read object is dropped; references to it become null.
    m_loadArray[slot].p = nullptr;
    delete pOb;
    m_nObjectSchema = savedSchema;
    throw;
  }
  m_nObjectSchema = savedSchema;
  return pOb;
}

void CRuntimeClass::Store(CArchive& ar) const { ar.WriteClass(this); }

// No class is requested, so any class known by name is accepted, and the result is null if the
// next tag is not a class record.
CRuntimeClass* AFXAPI CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) { return ar.ReadClass(nullptr, pwSchemaNum); }
