// Storing and loading document objects and quote lists: the memory archive and each class's
// Serialize. Loading trusts nothing: lengths are checked against what is left, classes that are
// not document objects and nesting deeper than kMaxDepth are refused through the archive's Fail.
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_doc_objects_probe.h"

#include "toolkit/foundation/bmp_stream.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The outermost SerializeDocObject call counts as depth 1, so 64 nested objects pass and the 65th
// is refused before it is read or written.
constexpr int kMaxDepth = 64;
// The count is kept per thread, not per archive, because nested calls meet only through the
// virtual Serialize methods, which carry no depth. Threads that load at the same time do not add
// to each other's count.
thread_local int g_depth = 0;

struct DepthGuard {
    explicit DepthGuard(CExtRichDocArchive& archive) {
        if (++g_depth > kMaxDepth) {
            // A constructor that throws gets no destructor call, so the step up has to be taken
            // back here. Otherwise the thread would start every later load or store one level too
            // deep.
            --g_depth;
            archive.Fail(CExtRichDocArchive::Fault::Malformed, "document objects nested too deeply");
        }
    }
    ~DepthGuard() { --g_depth; }
    // A copy would count down a second time for a single step up.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The caller owns the new object, which starts with an empty name and gets its stored one from
// Serialize. An unknown name gives null. A new document-object class needs a line here, or its
// archives can be written but not loaded.
CExtRichDocObjectBase* CreateByClassName(const std::string& name) {
    if (name == "CExtRichDocObjectBase") return new CExtRichDocObjectBase(RichString());
    if (name == "CExtRichDocObjectContainer") return new CExtRichDocObjectContainer(RichString());
    if (name == "CExtRichDocObjectContainerGlobal") return new CExtRichDocObjectContainerGlobal(RichString());
    if (name == "CExtRichDocObjectImage") return new CExtRichDocObjectImage(RichString());
    if (name == "CExtRichDocObjectLayoutKeeper") return new CExtRichDocObjectLayoutKeeper(RichString());
    return nullptr;
}

// The framework archive's tags and string kinds.
constexpr std::uint32_t kNewClassTag = 0xFFFFFFFF;
// Marks a reference to a class already recorded; the other 31 bits hold its index, counted from 1.
// The second class stored is referred to as 0x80000002. The new-class tag has this bit set too, so
// it must be tested first.
constexpr std::uint32_t kClassTagFlag = 0x80000000;
constexpr std::uint8_t kNarrowString = 1;
constexpr std::uint8_t kWideString = 2;
constexpr std::size_t kMaxClassName = 256;
// The schema of every document-object class (versionable).
constexpr std::uint32_t kDocObjectSchema = 1;

// The bitmap's BMP stream over the archive's raw bytes.
class ArchiveBmpSource : public BmpSource {
public:
    // The adapter only refers to the archive, so it must not outlive it. Reading moves the
    // archive's own position on, and whatever follows the bitmap is read from there.
    explicit ArchiveBmpSource(CExtRichDocArchive& archive) : m_archive(archive) {}
    std::size_t Read(void* buffer, std::size_t count) override { return m_archive.ReadBytes(buffer, count); }

private:
    CExtRichDocArchive& m_archive;
};

class ArchiveBmpSink : public BmpSink {
public:
    explicit ArchiveBmpSink(CExtRichDocArchive& archive) : m_archive(archive) {}
    void Write(const void* data, std::size_t count) override { m_archive.WriteBytes(data, count); }

private:
    CExtRichDocArchive& m_archive;
};

}  // namespace

// ---- memory archive ----

void CExtRichDocMemoryArchive::Fail(Fault, const char* what) { throw RichDocArchiveError(what); }

// Writes the lowest byte first whatever the machine's own byte order: 1 becomes 01 00 00 00. The
// unsigned copy keeps the shifts free of sign bits.
void CExtRichDocMemoryArchive::WriteInt32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint8_t CExtRichDocMemoryArchive::ReadByte() {
    // Single values, counts and strings all come through here, so a cut-off archive ends in Fail
    // at the first missing byte and nothing past the vector is read.
    if (m_nRead >= m_bytes.size()) Fail(Fault::Malformed, "archive ends early");
    return m_bytes[m_nRead++];
}

std::int32_t CExtRichDocMemoryArchive::ReadInt32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(ReadByte()) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// No length goes with the bytes; the reader has to know it from a count written before or from the
// data's own format.
void CExtRichDocMemoryArchive::WriteBytes(const void* data, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

// Unlike ReadByte this does not fail at the end of the data but returns a smaller number, possibly
// 0. A caller that needs every byte must check the length first, as ReadClass does, or look at the
// result.
std::size_t CExtRichDocMemoryArchive::ReadBytes(void* buffer, std::size_t count) {
    const std::size_t n = std::min(count, Left());
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nRead), n, static_cast<std::uint8_t*>(buffer));
    m_nRead += n;
    return n;
}

// Counts: a 16-bit value, else 0xFFFF and a 32-bit value, else also 0xFFFFFFFF and a 64-bit one.
void CExtRichDocMemoryArchive::WriteCount(std::uint64_t count) {
    auto put = [this](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The largest value of each width is the marker for the next one and so cannot stand for
    // itself. 65534 is stored as FE FF, while 65535 takes six bytes: FF FF, then FF FF 00 00.
    if (count < 0xFFFF) return put(count, 2);
    put(0xFFFF, 2);
    if (count < 0xFFFFFFFF) return put(count, 4);
    put(0xFFFFFFFF, 4);
    put(count, 8);
}

// Mirrors WriteCount. The result can be any 64-bit number, so callers must bound it before they
// set memory aside.
std::uint64_t CExtRichDocMemoryArchive::ReadCount() {
    auto get = [this](int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(ReadByte()) << (8 * i);
        return v;
    };
    const std::uint64_t w = get(2);
    if (w != 0xFFFF) return w;
    const std::uint64_t d = get(4);
    if (d != 0xFFFFFFFF) return d;
    return get(8);
}

void CExtRichDocMemoryArchive::WriteString(const RichString& text) {
    m_bytes.push_back(kWideString);
    // The count is in 16-bit units, not bytes: the text "ab" is stored as 02, 02 00, 61 00, 62 00.
    WriteCount(text.size());
    for (char16_t c : text) {
        m_bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
}

RichString CExtRichDocMemoryArchive::ReadString() {
    const std::uint8_t kind = ReadByte();
    if (kind != kWideString && kind != kNarrowString) Fail(Fault::Malformed, "bad string kind");
    const std::uint64_t length = ReadCount();
    const std::size_t unit = kind == kWideString ? 2 : 1;
    // Dividing what is left, instead of multiplying the length, cannot overflow for a huge length.
    // With 5 bytes left, a wide string may have at most 2 units. The test stands before the text
    // is allocated.
    if (length > Left() / unit) Fail(Fault::Malformed, "bad string length");
    RichString text(static_cast<std::size_t>(length), u'\0');
    for (char16_t& c : text) {
        const std::uint8_t low = ReadByte();
        // The low byte was read in a statement of its own, which fixes the order of the two reads.
        // A narrow byte becomes the unit of the same number, with no code page applied.
        c = kind == kWideString ? static_cast<char16_t>(low | (ReadByte() << 8)) : static_cast<char16_t>(low);
    }
    return text;
}

void CExtRichDocMemoryArchive::WriteClass(const char* name) {
    const std::string text(name);
    for (std::size_t i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i] != text) continue;
        // The position in the list plus one is the index. ReadClass appends names in the order
        // they are met, so both sides number the classes alike.
        WriteInt32(static_cast<std::int32_t>(kClassTagFlag | static_cast<std::uint32_t>(i + 1)));
        return;
    }
    m_classes.push_back(text);
    WriteInt32(static_cast<std::int32_t>(kNewClassTag));
    WriteInt32(static_cast<std::int32_t>(kDocObjectSchema));
    WriteCount(text.size());
    WriteBytes(text.data(), text.size());
}

std::string CExtRichDocMemoryArchive::ReadClass() {
    const auto tag = static_cast<std::uint32_t>(ReadInt32());
    if (tag == kNewClassTag) {
        ReadInt32();  // the schema: every document-object class reads every schema
        const std::uint64_t length = ReadCount();
        // These checks come before the name is allocated, and they guarantee that the ReadBytes
        // call below fills it completely, which is why its result is not looked at.
        if (length == 0 || length > kMaxClassName || length > Left()) Fail(Fault::BadClass, "bad class name");
        std::string name(static_cast<std::size_t>(length), '\0');
        ReadBytes(name.data(), name.size());
        m_classes.push_back(name);
        return name;
    }
    if (!(tag & kClassTagFlag)) Fail(Fault::BadClass, "no class record");
    const std::uint32_t index = tag & ~kClassTagFlag;
    // Index 0 is not used, and a record can only refer back to a class that came earlier in the
    // same archive.
    if (index == 0 || index > m_classes.size()) Fail(Fault::Malformed, "class record never stored");
    return m_classes[index - 1];
}

// ---- quotes ----

// The count, then each pair's open and close string. A load adds the pairs only when the whole
// list was read.
static void SerializeQuotes(CExtRichDocArchive& archive, CExtRichStyleDescription::QuoteList& quotes) {
    if (!archive.IsLoading()) {
        archive.WriteCount(quotes.size());
        for (const CExtRichStyleDescription::CQuoutes& pair : quotes) {
            archive.WriteString(pair.m_strOpen);
            archive.WriteString(pair.m_strClose);
        }
        return;
    }
    // No room is set aside for the count read: each pair takes bytes, so a count beyond the data
    // ends in the archive's failure at the first missing string.
    const std::uint64_t count = archive.ReadCount();
    CExtRichStyleDescription::QuoteList loaded;
    for (std::uint64_t i = 0; i < count; ++i) {
        CExtRichStyleDescription::CQuoutes pair;
        pair.m_strOpen = archive.ReadString();
        pair.m_strClose = archive.ReadString();
        loaded.push_back(std::move(pair));
    }
    // As a framework list loads: the pairs go after those the list holds, and only once all are read.
    quotes.insert(quotes.end(), std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
}

// ---- objects ----

void SerializeDocObject(CExtRichDocArchive& archive, CExtRichDocObjectBase*& object) {
    // Stands first so that every nested object is counted, both ways: a container's Serialize
    // calls this function again for each of its children.
    DepthGuard depth(archive);
    if (!archive.IsLoading()) {
        if (!object) archive.Fail(CExtRichDocArchive::Fault::Malformed, "no object to store");
        // The class goes ahead of the object's fields because loading must know which object to
        // make before it can read them.
        archive.WriteClass(object->GetArchiveClassName());
        object->Serialize(archive);
        return;
    }
    // The caller's pointer is null until the load has fully succeeded. If Serialize throws, the
    // unique_ptr deletes the half-read object, and ownership passes on only with the release at
    // the end.
    object = nullptr;
    std::unique_ptr<CExtRichDocObjectBase> made(CreateByClassName(archive.ReadClass()));
    if (!made) archive.Fail(CExtRichDocArchive::Fault::BadClass, "not a document object class");
    made->Serialize(archive);
    object = made.release();
}

// Stores the name, a flag whose lowest bit says that objects follow, and then their count and the
// objects. Derived classes call this first and put their own fields after it, in the same order
// both ways.
void CExtRichDocObjectBase::Serialize(CExtRichDocArchive& archive) {
    if (archive.IsLoading()) {
        // A global container made by class name already holds the default style sheet. If it
        // stayed, Add without replacing would refuse a stored sheet of the same name.
        RemoveAll();
        m_strName = archive.ReadString();
        const std::int32_t flag = archive.ReadInt32();
        if (!(flag & 1)) return;
        const std::int32_t count = archive.ReadInt32();
        if (count < 0) archive.Fail(CExtRichDocArchive::Fault::Malformed, "bad object count");
        // Objects are read even when this one is no container: the base's Add then deletes them,
        // but the archive still stands at the right place for the next field. Of two objects with
        // the same name the first is kept.
        for (std::int32_t i = 0; i < count; ++i) {
            CExtRichDocObjectBase* object = nullptr;
            SerializeDocObject(archive, object);
            Add(object, false);  // a refused object is deleted
        }
        return;
    }
    archive.WriteString(m_strName);
    // An empty container is stored like a plain object, with flag 0 and no count.
    const bool objects = IsContainer() && GetCount() > 0;
    archive.WriteInt32(objects ? 1 : 0);
    if (!objects) return;
    archive.WriteInt32(static_cast<std::int32_t>(GetCount()));
    for (RichPosition pos = GetStartPosition(); pos;) {
        CExtRichDocObjectBase* object = GetNext(pos);
        SerializeDocObject(archive, object);
    }
}

// The bitmap as the toolkit bitmap stores itself: a 32-bit flag (1: blank), then, for a picture,
// a BMP stream with file header (32 bits per pixel, rows bottom-up, alpha in the fourth byte).
void CExtRichDocObjectImage::Serialize(CExtRichDocArchive& archive) {
    CExtRichDocObjectBase::Serialize(archive);
    RichBitmap& bitmap = GetBitmap();
    if (!archive.IsLoading()) {
        const RichSize size = bitmap.GetPixelSize();
        DibPtr block = bitmap.IsEmpty() ? nullptr : DibAllocate(size.cx, size.cy, 32, kDibMasks32, 0);
        // The flag is taken from the block, so 0 is written only when a BMP stream really follows.
        archive.WriteInt32(block ? 0 : 1);
        if (!block) return;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const std::uint32_t p = bitmap.GetPixel(x, y);
                const DibColor c{static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                                 static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
                DibWritePixel(*block, x, y, c, true, true, true, true);
            }
        ArchiveBmpSink sink(archive);
        WriteBmpStream(*block, sink, true);
        return;
    }
    // Emptied before the flag is read, so a blank record, or one that fails in the stream, leaves
    // no earlier picture behind.
    bitmap.Empty();
    if (archive.ReadInt32() & 1) return;
    ArchiveBmpSource source(archive);
    BmpReadResult read = ReadBmpStream(source, {});
    if (!read.block) archive.Fail(CExtRichDocArchive::Fault::Malformed, BmpErrorText(read.error));
    // BMP pixels of 8 bits or fewer are indexes into a colour table, so such images are turned
    // into 32-bit ones before the copy.
    DibPtr block = read.block->Depth() < 15 ? ConvertDibTo32Bpp(*read.block) : std::move(read.block);
    // Create takes sides from 1 to 16384, so a readable BMP that is 16385 pixels wide still fails
    // here.
    if (!block || !bitmap.Create(block->Width(), block->Height()))
        archive.Fail(CExtRichDocArchive::Fault::Malformed, "bad image size");
    for (int y = 0; y < block->Height(); ++y)
        for (int x = 0; x < block->Width(); ++x) {
            DibColor c{};
            DibReadPixel(*block, x, y, &c);
            // Blue goes into the lowest byte and alpha into the highest: red 255 with alpha 128
            // and no green or blue gives 0x80FF0000. Storing splits the value the same way.
            bitmap.SetPixel(x, y, static_cast<std::uint32_t>(c.blue) | static_cast<std::uint32_t>(c.green) << 8 |
                                      static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.alpha) << 24);
        }
}

void CExtRichDocObjectLayoutKeeper::Serialize(CExtRichDocArchive& archive) {
    if (archive.IsLoading()) {
        // The old document and text go first, so a load that fails part way does not leave them
        // under a new name.
        m_layout.Clear(true);
        m_strText.clear();
        CExtRichDocObjectBase::Serialize(archive);
        m_strText = archive.ReadString();
        const std::int32_t kind = archive.ReadInt32();
        // The archive holds the source text and not the parsed document, which is rebuilt here
        // with both flag arguments 0. Flags given to an earlier Parse are not stored.
        m_layout.Parse(m_strText.c_str(), kind, 0, 0, true);
        return;
    }
    CExtRichDocObjectBase::Serialize(archive);
    archive.WriteString(m_strText);
    // The kind is kept only in the layout. Parse sets it there even for an empty text, so an empty
    // style sheet is still stored as a style sheet.
    archive.WriteInt32(m_layout.m_nDocKind);
}

// The leading :: picks the static function above, not this one, which has the same name and
// parameters.
void richdocprobe::SerializeQuotes(CExtRichDocArchive& archive, CExtRichStyleDescription::QuoteList& quotes) {
    ::SerializeQuotes(archive, quotes);
}
