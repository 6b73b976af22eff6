/*
 * Passes the engine's archive operations on to a CArchive, so that the document objects' Serialize
 * methods need not know which kind of archive they use. Class names connect the two sides: storing
 * looks up the record for a name, and loading turns the record found back into a name, from which
 * the engine makes the object. The records are registered during static initialisation, before an
 * archive can ask for them. The adapter keeps no state of its own.
 */
#include "toolkit/richcontent/rich_doc_framework_archive.h"

#include <cstring>

#include "toolkit/foundation/ext_bitmap.h"

namespace {

// The framework's class records of the document-object classes. The engine's classes are
// portable and make their objects themselves: the records name, version and relate them in
// archives (no framework creation function).
CRuntimeClass* BaseRecord();
// The records refer to their base through these functions, which are defined only after the
// records they return.
CRuntimeClass* ContainerRecord();

// With the versionable flag the framework accepts a stored schema other than 1 instead of raising
// its bad-schema exception.
constexpr UINT kSchema = VERSIONABLE_SCHEMA | 1;
CRuntimeClass g_base = {"CExtRichDocObjectBase", static_cast<int>(sizeof(CExtRichDocObjectBase)), kSchema, nullptr,
                        &CObject::GetThisClass, nullptr};
CRuntimeClass g_container = {"CExtRichDocObjectContainer", static_cast<int>(sizeof(CExtRichDocObjectContainer)),
                             kSchema, nullptr, &BaseRecord, nullptr};
// Its base is the container's record, so the framework reaches the document objects' base in two
// steps when it checks the derivation.
CRuntimeClass g_global = {"CExtRichDocObjectContainerGlobal",
                          static_cast<int>(sizeof(CExtRichDocObjectContainerGlobal)), kSchema, nullptr,
                          &ContainerRecord, nullptr};
CRuntimeClass g_image = {"CExtRichDocObjectImage", static_cast<int>(sizeof(CExtRichDocObjectImage)), kSchema,
                         nullptr, &BaseRecord, nullptr};
CRuntimeClass g_keeper = {"CExtRichDocObjectLayoutKeeper", static_cast<int>(sizeof(CExtRichDocObjectLayoutKeeper)),
                          kSchema, nullptr, &BaseRecord, nullptr};
CRuntimeClass* BaseRecord() { return &g_base; }
CRuntimeClass* ContainerRecord() { return &g_container; }

// A class missing from this list cannot be stored, as WriteClass finds no record for its name.
CRuntimeClass* const kRecords[] = {&g_base, &g_container, &g_global, &g_image, &g_keeper};
// Constructing these entries registers the records; the framework needs that to find a class by
// the name read from an archive.
const AFX_CLASSINIT g_registered[] = {AFX_CLASSINIT(&g_base), AFX_CLASSINIT(&g_container), AFX_CLASSINIT(&g_global),
                                      AFX_CLASSINIT(&g_image), AFX_CLASSINIT(&g_keeper)};

// The framework's class record of a document-object class (null for another name).
CRuntimeClass* RichDocObjectClass(const char* name) {
    for (CRuntimeClass* record : kRecords)
        if (std::strcmp(record->m_lpszClassName, name) == 0) return record;
    return nullptr;
}

}  // namespace

void CExtRichDocFrameworkArchive::WriteInt32(std::int32_t value) { m_ar << static_cast<LONG>(value); }

std::int32_t CExtRichDocFrameworkArchive::ReadInt32() {
    LONG value = 0;
    m_ar >> value;
    return value;
}

void CExtRichDocFrameworkArchive::WriteCount(std::uint64_t count) { m_ar.WriteCount(static_cast<DWORD_PTR>(count)); }

std::uint64_t CExtRichDocFrameworkArchive::ReadCount() { return m_ar.ReadCount(); }

// On Windows wchar_t has 16 bits like char16_t, so the text is passed on without conversion.
void CExtRichDocFrameworkArchive::WriteString(const RichString& text) {
    m_ar.WriteStringValue(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

RichString CExtRichDocFrameworkArchive::ReadString() {
    CString text;
    m_ar >> text;
    // The length is taken from the CString, so a null character inside the text does not cut it
    // short.
    return RichString(reinterpret_cast<const char16_t*>(text.GetString()), static_cast<std::size_t>(text.GetLength()));
}

void CExtRichDocFrameworkArchive::WriteClass(const char* name) {
    CRuntimeClass* record = RichDocObjectClass(name);
    if (record == nullptr) Fail(Fault::BadClass, "not a document object class");
    m_ar.WriteClass(record);
}

std::string CExtRichDocFrameworkArchive::ReadClass() {
    // The framework refuses a class that does not derive from the document objects' base.
    CRuntimeClass* record = m_ar.ReadClass(&g_base);
    if (record == nullptr) Fail(Fault::BadClass, "no class record");
    return record->m_lpszClassName;
}

void CExtRichDocFrameworkArchive::WriteBytes(const void* data, std::size_t count) {
    WriteArchiveBytes(m_ar, data, count);
}

std::size_t CExtRichDocFrameworkArchive::ReadBytes(void* buffer, std::size_t count) {
    return ReadArchiveBytes(m_ar, buffer, count);
}

// The framework's exception carries a cause code, so the message text is dropped here.
void CExtRichDocFrameworkArchive::Fail(Fault fault, const char*) {
    AfxThrowArchiveException(fault == Fault::BadClass ? CArchiveException::badClass
                                                      : CArchiveException::genericException);
}

void SerializeDocObject(CArchive& ar, CExtRichDocObjectBase*& object) {
    CExtRichDocFrameworkArchive archive(ar);
    // The classes already recorded are remembered by the CArchive, so several calls on the same
    // one can share class records although each makes a new adapter.
    SerializeDocObject(archive, object);
}
