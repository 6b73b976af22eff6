// Document objects over the framework's archive (Windows): values, strings and raw bytes go to
// the CArchive, and classes as its class records, registered with the framework under the
// document-object class names (versionable schema 1, derived from CObject). Failures raise the
// framework's archive exception; a class that is not a document object gives the bad-class cause.
#pragma once

#include "framework/afx.h"
#include "toolkit/richcontent/rich_doc_objects.h"

class CExtRichDocFrameworkArchive : public CExtRichDocArchive {
public:
    explicit CExtRichDocFrameworkArchive(CArchive& ar) : m_ar(ar) {}

    bool IsLoading() const override { return m_ar.IsLoading() != FALSE; }
    void WriteInt32(std::int32_t value) override;
    std::int32_t ReadInt32() override;
    void WriteCount(std::uint64_t count) override;
    std::uint64_t ReadCount() override;
    void WriteString(const RichString& text) override;
    RichString ReadString() override;
    void WriteClass(const char* name) override;
    std::string ReadClass() override;
    void WriteBytes(const void* data, std::size_t count) override;
    std::size_t ReadBytes(void* buffer, std::size_t count) override;
    [[noreturn]] void Fail(Fault fault, const char* what) override;

private:
    CArchive& m_ar;
};

// Loads (a new object of the stored class, owned by the caller) or stores one document object
// with its class record.
void SerializeDocObject(CArchive& ar, CExtRichDocObjectBase*& object);
