// Named document objects: the containers that hold them (one per document, one for the process)
// and the layout keeper, which owns a parsed document such as a style sheet. Names are
// normalised: lower case, trimmed of blanks, quotes and full stops.
#pragma once

#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_types.h"

#include "toolkit/richcontent/rich_ptr_list.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class CExtRichDocArchive;
class CExtRichDocObjectBase;

// The pixels of an image object: 32-bit BGRA rows, top row first. Empty until created.
class RichBitmap {
public:
    bool IsEmpty() const { return m_size.cx <= 0 || m_size.cy <= 0; }
    RichSize GetPixelSize() const { return m_size; }
    // False (and empty) for a size that is not positive or larger than kMaxSide on a side.
    bool Create(int cx, int cy);
    void Empty();
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t bgra);

private:
    friend struct RichBitmapProbe;  // rich_doc_objects_probe.h

    static constexpr int kMaxSide = 16384;

    RichSize m_size;
    std::vector<std::uint32_t> m_pixels;
};

class CExtRichDocObjectBase {
public:
    explicit CExtRichDocObjectBase(const RichString& name);
    CExtRichDocObjectBase(const CExtRichDocObjectBase&) = delete;
    CExtRichDocObjectBase& operator=(const CExtRichDocObjectBase&) = delete;

    // The class name an archive records ("CExtRichDocObjectImage", ...).
    virtual const char* GetArchiveClassName() const { return "CExtRichDocObjectBase"; }
    virtual ~CExtRichDocObjectBase() = default;
    // Loads or stores the name and, for a container, its objects (each with its class).
    virtual void Serialize(CExtRichDocArchive& archive);
    virtual const RichString& GetName() const { return m_strName; }
    virtual bool IsContainer() const { return false; }
    virtual bool IsImage() const { return false; }
    virtual bool IsLayoutKeeper() const { return false; }
    // Container operations; a plain object holds nothing.
    virtual std::size_t GetCount() const { return 0; }
    virtual CExtRichDocObjectBase* Find(const RichString& /*name*/) const { return nullptr; }
    // Takes the object whatever the answer (a refused object is deleted).
    virtual bool Add(CExtRichDocObjectBase* object, bool /*replace*/) {
        delete object;
        return false;
    }
    virtual bool Remove(const RichString& /*name*/) { return false; }
    virtual void RemoveAll() {}
    // Map-order walk: a position, then GetNext until the position is null.
    virtual RichPosition GetStartPosition() const { return nullptr; }
    virtual CExtRichDocObjectBase* GetNext(RichPosition& position) const {
        position = nullptr;
        return nullptr;
    }

protected:
    // Lower case, then trimmed of blanks, quotes and full stops at both ends.
    static RichString NormalizeName(const RichString& name);

private:
    RichString m_strName;
};

class CExtRichDocObjectContainer : public CExtRichDocObjectBase {
public:
    explicit CExtRichDocObjectContainer(const RichString& name) : CExtRichDocObjectBase(name) {}

    const char* GetArchiveClassName() const override { return "CExtRichDocObjectContainer"; }
    bool IsContainer() const override { return true; }
    std::size_t GetCount() const override { return m_mapObjects.size(); }
    CExtRichDocObjectBase* Find(const RichString& name) const override;
    // Takes the object. Without `replace` an object of the same name makes the answer false and
    // the new object is deleted; an empty name is refused (the object deleted too). The object
    // this container already holds under its name is refused and left as it is held.
    bool Add(CExtRichDocObjectBase* object, bool replace) override;
    bool Remove(const RichString& name) override;
    void RemoveAll() override { m_mapObjects.clear(); }
    RichPosition GetStartPosition() const override;
    CExtRichDocObjectBase* GetNext(RichPosition& position) const override;

private:
    using ObjectMap = std::map<RichString, std::unique_ptr<CExtRichDocObjectBase>>;
    ObjectMap m_mapObjects;
};

// The process-wide container's own class. It is made holding the default style sheet, parsed
// from the program's "CSS" resource IDR_RICH_DEFAULT_CSS (an empty sheet when that is missing).
// Made by class name (loading an archive) it has no name until its stored one is read.
class CExtRichDocObjectContainerGlobal : public CExtRichDocObjectContainer {
public:
    explicit CExtRichDocObjectContainerGlobal(const RichString& name);
    const char* GetArchiveClassName() const override { return "CExtRichDocObjectContainerGlobal"; }
};

// A named image (img sources, background and list images).
class CExtRichDocObjectImage : public CExtRichDocObjectBase {
public:
    explicit CExtRichDocObjectImage(const RichString& name) : CExtRichDocObjectBase(name) {}

    const char* GetArchiveClassName() const override { return "CExtRichDocObjectImage"; }
    bool IsImage() const override { return true; }
    // The name, then the bitmap (size and pixels); the alpha is not stored.
    void Serialize(CExtRichDocArchive& archive) override;
    RichBitmap& GetBitmap() { return *m_pBitmap; }
    const RichBitmap& GetBitmap() const { return *m_pBitmap; }
    std::uint8_t GetAlpha() const { return m_nAlpha; }
    void SetAlpha(std::uint8_t alpha) { m_nAlpha = alpha; }

private:
    std::unique_ptr<RichBitmap> m_pBitmap = std::make_unique<RichBitmap>();
    std::uint8_t m_nAlpha = 255;
};

class CExtRichDocObjectLayoutKeeper : public CExtRichDocObjectBase {
public:
    explicit CExtRichDocObjectLayoutKeeper(const RichString& name)
        : CExtRichDocObjectBase(name), m_layout(nullptr, kRichTextHtml, 0) {}

    const char* GetArchiveClassName() const override { return "CExtRichDocObjectLayoutKeeper"; }
    bool IsLayoutKeeper() const override { return true; }
    // The base's fields, then the source text and the document kind; loading parses the text.
    void Serialize(CExtRichDocArchive& archive) override;
    const RichString& GetText() const { return m_strText; }
    // Clears the document and parses the text of the kind (an empty text only sets the kind).
    bool Parse(const RichString& text, int kind, unsigned dtFlags, unsigned extraFlags, bool clear);
    CExtRichContentLayout& GetLayout() { return m_layout; }

private:
    RichString m_strText;
    CExtRichContentLayout m_layout;
};

// What document objects are stored to and loaded from, in the framework archive's forms: 32-bit
// little-endian values, its strings and its class records; images take the toolkit bitmap's
// archive form (a blank flag, then a BMP stream) through the raw bytes. Every failure ends in
// Fail, which raises the archive's own exception.
class RichDocArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CExtRichDocArchive {
public:
    enum class Fault { Malformed, BadClass };

    virtual ~CExtRichDocArchive() = default;
    virtual bool IsLoading() const = 0;
    virtual void WriteInt32(std::int32_t value) = 0;
    virtual std::int32_t ReadInt32() = 0;
    // The framework's element counts: 16 bits, widened to 32 and then 64 bits as needed.
    virtual void WriteCount(std::uint64_t count) = 0;
    virtual std::uint64_t ReadCount() = 0;
    virtual void WriteString(const RichString& text) = 0;
    virtual RichString ReadString() = 0;
    // The class record of a document-object class: in full the first time, by reference after.
    virtual void WriteClass(const char* name) = 0;
    // The name of the class recorded (any class the archive knows; the caller checks that it is a
    // document object).
    virtual std::string ReadClass() = 0;
    virtual void WriteBytes(const void* data, std::size_t count) = 0;
    // Fewer bytes than asked only at the end of the data.
    virtual std::size_t ReadBytes(void* buffer, std::size_t count) = 0;
    [[noreturn]] virtual void Fail(Fault fault, const char* what) = 0;
};

// An archive in memory with the framework archive's layout (so that natively built code reads and
// writes what the program does). Failures throw RichDocArchiveError; reading trusts no length.
class CExtRichDocMemoryArchive : public CExtRichDocArchive {
public:
    // A storing archive.
    CExtRichDocMemoryArchive() = default;
    // A loading archive over stored bytes.
    explicit CExtRichDocMemoryArchive(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)), m_bLoading(true) {}

    bool IsLoading() const override { return m_bLoading; }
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
    friend struct CExtRichDocMemoryArchiveProbe;

    std::uint8_t ReadByte();
    std::size_t Left() const { return m_bytes.size() - m_nRead; }

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_nRead = 0;
    bool m_bLoading = false;
    // Class records by index (from 1): the names stored or read so far.
    std::vector<std::string> m_classes;
};

// Loads (object set to a new object of the stored class, the caller owns it) or stores one
// object with its class.
void SerializeDocObject(CExtRichDocArchive& archive, CExtRichDocObjectBase*& object);

// List markers: the marker text of a list-style-type for a number.
RichString FormatListNumber(int type, int number, bool fallback);
// Its pieces: bijective numbering over an alphabet (1 is its first letter, one past its last
// letter is two letters), latin letters, and roman numbers from 1 to 4000. A number they cannot
// write gives "%d" of it with the fallback, else an empty text.
RichString FormatAlphabetic(int number, const RichString& letters, bool fallback);
RichString FormatLetters(int number, bool upper, bool fallback);
RichString FormatRoman(int number, bool upper, bool fallback);
