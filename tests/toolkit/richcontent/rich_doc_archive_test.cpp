// Document objects and quote lists through the framework's archive: the same bytes as the
// engine's memory archive, the framework's class records, images in the toolkit bitmap's archive
// form, and the framework's archive exception for what cannot be loaded.
#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/richcontent/rich_doc_framework_archive.h"
#include "toolkit/richcontent/rich_doc_objects_probe.h"
#include "toolkit/richcontent/rich_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stores document objects, counts and quote lists through the framework's archive into byte
// vectors, then loads them back or compares them with the bytes of the engine's memory archive.
// StoreWith and LoadWith wrap an archive over a memory file and leave the content to the caller's
// function; LoadObject and LoadFailure build on LoadWith for whole objects and for the cause of a
// refused load. Changed, truncated or over-nested bytes must end in the framework's archive
// exception. The last test checks instead that the default style sheet comes from the program's
// resources.
std::vector<BYTE> StoreWith(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        // The archive buffers what it is given; closing it flushes the rest into the file, so the
        // length taken below is complete.
        ar.Close();
    }
    const auto size = static_cast<std::size_t>(file.GetLength());
    std::vector<BYTE> bytes(size);
    // Storing leaves the file position at the end, and a read from there would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(size));
    return bytes;
}

// The bytes are taken by value because the memory file reads straight from the vector's buffer,
// which has to outlive both file and archive. An exception raised by the load function passes
// through to the caller.
void LoadWith(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& load) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()), 0);
    CArchive ar(&file, CArchive::load);
    load(ar);
}

std::unique_ptr<CExtRichDocObjectBase> LoadObject(std::vector<BYTE> bytes) {
    CExtRichDocObjectBase* object = nullptr;
    // When loading, the call creates the object and sets the pointer; the caller then owns it
    // through the returned unique_ptr.
    LoadWith(std::move(bytes), [&](CArchive& ar) { SerializeDocObject(ar, object); });
    return std::unique_ptr<CExtRichDocObjectBase>(object);
}

// The cause of the framework's archive exception a load raises; -1 when it raises none.
int LoadFailure(std::vector<BYTE> bytes) {
    try {
        LoadObject(std::move(bytes));
    } catch (CArchiveException* e) {
        // The cause is copied first, since Delete frees the exception object. Framework exceptions
        // are thrown as pointers and the catcher has to release them this way.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// A serializable framework class that is not a document object.
class CNotADocObject : public CObject {
    DECLARE_SERIAL(CNotADocObject)
};
// Registers the class with the framework under its name, so a load finds a valid class record and
// has to refuse it for not being a document object.
IMPLEMENT_SERIAL(CNotADocObject, CObject, 1)

std::unique_ptr<CExtRichDocObjectContainer> SampleTree() {
    auto root = std::make_unique<CExtRichDocObjectContainer>(u"root");
    auto* image = new CExtRichDocObjectImage(u"dot.png");
    image->GetBitmap().Create(3, 2);
    image->GetBitmap().SetPixel(0, 0, 0xFF0000FFu);
    // The opposite corner from the first pixel, with alpha 0x80, so swapped rows or columns or a
    // lost alpha channel would show after loading.
    image->GetBitmap().SetPixel(2, 1, 0x80FF8000u);
    root->Add(image, false);
    auto* keeper = new CExtRichDocObjectLayoutKeeper(u"sheet.css");
    keeper->Parse(u"p { color: red }", kRichTextCss, 0, 0, true);
    root->Add(keeper, false);
    // Never given a bitmap, to cover an image whose pixels are empty.
    root->Add(new CExtRichDocObjectImage(u"blank.png"), false);
    return root;
}

TEST(RichDocFrameworkArchive, WritesWhatTheMemoryArchiveWritesAndLoadsItBack) {
    std::unique_ptr<CExtRichDocObjectContainer> tree = SampleTree();
    // A plain pointer variable, as the same call fills it in when loading; tree keeps the
    // ownership.
    CExtRichDocObjectBase* object = tree.get();
    const std::vector<BYTE> framework = StoreWith([&](CArchive& ar) { SerializeDocObject(ar, object); });
    CExtRichDocMemoryArchive memory;
    SerializeDocObject(memory, object);
    // Byte equality is what lets data stored by either archive be read by the other.
    EXPECT_EQ(framework, CExtRichDocMemoryArchiveProbe::Bytes(memory));

    // Both byte vectors are loaded even if the comparison above failed, as that check does not end
    // the test.
    for (const std::vector<BYTE>& bytes : {framework, CExtRichDocMemoryArchiveProbe::Bytes(memory)}) {
        std::unique_ptr<CExtRichDocObjectBase> loaded = LoadObject(bytes);
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(loaded->IsContainer());
        EXPECT_EQ(loaded->GetCount(), 3u);
        auto* image = dynamic_cast<CExtRichDocObjectImage*>(loaded->Find(u"dot.png"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetBitmap().GetPixelSize(), (RichSize{3, 2}));
        EXPECT_EQ(image->GetBitmap().GetPixel(0, 0), 0xFF0000FFu);
        EXPECT_EQ(image->GetBitmap().GetPixel(2, 1), 0x80FF8000u);
        auto* blank = dynamic_cast<CExtRichDocObjectImage*>(loaded->Find(u"blank.png"));
        ASSERT_NE(blank, nullptr);
        // An image without pixels has to come back empty, not as a failed load or a bitmap of some
        // default size.
        EXPECT_TRUE(blank->GetBitmap().IsEmpty());
        auto* keeper = dynamic_cast<CExtRichDocObjectLayoutKeeper*>(loaded->Find(u"sheet.css"));
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(keeper->GetLayout().m_nDocKind, kRichTextCss);
        // The keeper must come back with a parsed layout, not just with its name and document
        // kind.
        EXPECT_FALSE(keeper->GetLayout().IsEmpty());
    }
}

// The class record the document archive stores for a class name, as the framework reads it back;
// null when the document archive refuses the name (with the framework's bad-class exception).
CRuntimeClass* StoredClassRecord(const char* name) {
    try {
        const std::vector<BYTE> bytes =
            StoreWith([&](CArchive& ar) { CExtRichDocFrameworkArchive(ar).WriteClass(name); });
        CRuntimeClass* record = nullptr;
        // The framework's own reader resolves the stored name to a registered class record. Those
        // records are static, so the pointer stays valid after the archive is gone.
        LoadWith(bytes, [&](CArchive& ar) { record = ar.ReadClass(); });
        return record;
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badClass) << name;
        e->Delete();
        return nullptr;
    }
}

TEST(RichDocFrameworkArchive, ClassesAreTheFrameworksRecords) {
    CRuntimeClass* base = StoredClassRecord("CExtRichDocObjectBase");
    ASSERT_NE(base, nullptr);
    // Comparing pointers shows that the name leads to one registered record, not to an equal copy.
    EXPECT_EQ(CRuntimeClass::FromName("CExtRichDocObjectBase"), base);
    EXPECT_TRUE(base->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    // The versionable flag is part of the stored schema check, so the flag and the number 1 both
    // belong to the format.
    EXPECT_EQ(base->m_wSchema, VERSIONABLE_SCHEMA | 1);
    for (const char* name : {"CExtRichDocObjectContainer", "CExtRichDocObjectContainerGlobal", "CExtRichDocObjectImage",
                             "CExtRichDocObjectLayoutKeeper"}) {
        SCOPED_TRACE(name);
        CRuntimeClass* record = StoredClassRecord(name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(CRuntimeClass::FromName(name), record);
        EXPECT_TRUE(record->IsDerivedFrom(base));
    }
    EXPECT_TRUE(StoredClassRecord("CExtRichDocObjectContainerGlobal")
                    ->IsDerivedFrom(StoredClassRecord("CExtRichDocObjectContainer")));
    // A class the framework knows that is not a document object.
    EXPECT_EQ(StoredClassRecord("CNotADocObject"), nullptr);

    // The framework reads the record as its own: a class record stored by the framework loads.
    CExtRichDocObjectImage image(u"x.png");
    const std::vector<BYTE> bytes = StoreWith([&](CArchive& ar) {
        // Writes by hand the two parts that LoadObject expects: the framework's class record, then
        // the body from the object's own Serialize.
        ar.WriteClass(CRuntimeClass::FromName("CExtRichDocObjectImage"));
        CExtRichDocFrameworkArchive archive(ar);
        image.Serialize(archive);
    });
    std::unique_ptr<CExtRichDocObjectBase> loaded = LoadObject(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsImage());
    EXPECT_EQ(loaded->GetName(), u"x.png");
}

TEST(RichDocFrameworkArchive, ImagesAreInTheToolkitBitmapsForm) {
    CExtRichDocObjectImage image(u"pic.png");
    image.GetBitmap().Create(2, 2);
    image.GetBitmap().SetPixel(1, 0, 0xC0204060u);
    // Stored by the image, read by the toolkit bitmap.
    const std::vector<BYTE> stored = StoreWith([&](CArchive& ar) {
        CExtRichDocFrameworkArchive archive(ar);
        image.Serialize(archive);
    });
    CExtBitmap bitmap;
    LoadWith(stored, [&](CArchive& ar) {
        CString name;
        // Starts at -1 so that the 0 expected below must have come from the stored bytes.
        LONG flag = -1;
        // The order of the stored form: name, a 32-bit flag, then the bitmap. Reading in another
        // order would leave the archive misplaced for the bitmap.
        ar >> name >> flag;
        EXPECT_EQ(name, L"pic.png");
        EXPECT_EQ(flag, 0);
        bitmap.Serialize(ar);
    });
    ASSERT_FALSE(bitmap.IsBlank());
    EXPECT_EQ(bitmap.GetPixelSize(), CSize(2, 2));
    BYTE alpha = 0;
    // The image packs a pixel as alpha, red, green, blue: 0xC0204060 is alpha 0xC0 over RGB(0x20,
    // 0x40, 0x60), which the toolkit bitmap returns separately.
    EXPECT_EQ(bitmap.ReadPixelColor(1, 0, &alpha), RGB(0x20, 0x40, 0x60));
    EXPECT_EQ(alpha, 0xC0);

    // Stored by the toolkit bitmap, read by the image.
    CExtBitmap solid;
    ASSERT_TRUE(solid.CreateSolid(RGB(10, 20, 30), SIZE{4, 3}, 0x7F, false));
    const std::vector<BYTE> fromBitmap = StoreWith([&](CArchive& ar) {
        // The toolkit bitmap stores only itself, so the name and flag that an image reads first
        // are written by hand.
        ar << CString(L"solid.png") << LONG{0};
        solid.Serialize(ar);
    });
    // Begins with an empty name, so the name checked below comes from the archive.
    CExtRichDocObjectImage loaded{RichString()};
    LoadWith(fromBitmap, [&](CArchive& ar) {
        CExtRichDocFrameworkArchive archive(ar);
        loaded.Serialize(archive);
    });
    EXPECT_EQ(loaded.GetName(), u"solid.png");
    EXPECT_EQ(loaded.GetBitmap().GetPixelSize(), (RichSize{4, 3}));
    // The last pixel of the 4 by 3 bitmap: alpha 0x7F, then 10, 20, 30 as 0x0A, 0x14, 0x1E.
    EXPECT_EQ(loaded.GetBitmap().GetPixel(3, 2), 0x7F0A141Eu);
}

TEST(RichDocFrameworkArchive, WhatCannotBeLoadedRaisesTheFrameworksArchiveException) {
    CExtRichDocObjectBase* object = SampleTree().release();
    std::unique_ptr<CExtRichDocObjectBase> owner(object);
    const std::vector<BYTE> good = StoreWith([&](CArchive& ar) { SerializeDocObject(ar, object); });
    // The control: intact bytes load without an exception, so the truncated copies below fail
    // because of the cut.
    EXPECT_EQ(LoadFailure(good), -1);
    // A serializable class of the framework that is not a document object.
    const std::vector<BYTE> other = StoreWith([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CNotADocObject));
        // The name and flag follow as in a document object's body, leaving the class as the reason
        // for refusal.
        ar << CString(L"x") << LONG{0};
    });
    EXPECT_EQ(LoadFailure(other), CArchiveException::badClass);
    // Truncated anywhere.
    for (std::size_t cut : {std::size_t{0}, std::size_t{7}, good.size() / 3, good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(cut);
        // Any cause will do, since it may depend on where the cut falls; -1 would mean that the
        // shortened bytes loaded without an exception.
        EXPECT_GE(LoadFailure(std::vector<BYTE>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))), 0);
    }
    // Containers nested without end.
    const std::vector<BYTE> deep = StoreWith([](CArchive& ar) {
        CExtRichDocFrameworkArchive archive(ar);
        // Each turn writes the start of one more container inside the previous one, so a loader
        // that recursed freely would go 200 levels deep.
        for (int i = 0; i < 200; ++i) {
            archive.WriteClass("CExtRichDocObjectContainer");
            archive.WriteString(u"c");
            archive.WriteInt32(1);
            archive.WriteInt32(1);
        }
    });
    EXPECT_EQ(LoadFailure(deep), CArchiveException::genericException);
}

// Counts in every width and quote lists: the framework archive writes the memory archive's bytes,
// reads them back, and raises its archive exception for a list cut short.
TEST(RichDocFrameworkArchive, CountsAndQuoteListsAreTheFrameworksForm) {
    // The values sit at the edges of the framework's encoding: 0xFFFE is the last to fit in two
    // bytes, 0xFFFF is itself the marker for a wider count and so needs the four-byte form, and
    // 0xFFFFFFFF does the same for the eight-byte form.
    for (std::uint64_t count : {std::uint64_t{0}, std::uint64_t{0xFFFE}, std::uint64_t{0xFFFF},
                                std::uint64_t{0x12345678}, std::uint64_t{0xFFFFFFFF}, std::uint64_t{0x123456789A}}) {
        SCOPED_TRACE(count);
        const std::vector<BYTE> framework =
            StoreWith([&](CArchive& ar) { CExtRichDocFrameworkArchive(ar).WriteCount(count); });
        CExtRichDocMemoryArchive memory;
        memory.WriteCount(count);
        EXPECT_EQ(framework, CExtRichDocMemoryArchiveProbe::Bytes(memory));
        DWORD_PTR read = 0;
        LoadWith(framework, [&](CArchive& ar) { read = ar.ReadCount(); });  // the framework's own reader
        EXPECT_EQ(read, count);
        LoadWith(framework, [&](CArchive& ar) { EXPECT_EQ(CExtRichDocFrameworkArchive(ar).ReadCount(), count); });
    }

    // Covers quote marks outside ASCII, a pair with equal ends, and an empty opening mark, which
    // must stay a pair and not be dropped.
    CExtRichStyleDescription::QuoteList quotes{{u"\u201C", u"\u201D"}, {u"'", u"'"}, {u"", u">"}};
    const std::vector<BYTE> stored = StoreWith([&](CArchive& ar) {
        CExtRichDocFrameworkArchive archive(ar);
        richdocprobe::SerializeQuotes(archive, quotes);
    });
    CExtRichDocMemoryArchive memory;
    richdocprobe::SerializeQuotes(memory, quotes);
    EXPECT_EQ(stored, CExtRichDocMemoryArchiveProbe::Bytes(memory));
    CExtRichStyleDescription::QuoteList loaded;
    LoadWith(stored, [&](CArchive& ar) {
        // The same function stores and loads, following the direction of the archive it is given.
        CExtRichDocFrameworkArchive archive(ar);
        richdocprobe::SerializeQuotes(archive, loaded);
    });
    EXPECT_EQ(loaded, quotes);

    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}, stored.size() / 2, stored.size() - 1}) {
        SCOPED_TRACE(cut);
        // Differs from every stored pair, so even a partly loaded list would be noticed.
        const CExtRichStyleDescription::QuoteList kept{{u"<", u">"}};
        CExtRichStyleDescription::QuoteList target = kept;
        int cause = -1;
        try {
            LoadWith(std::vector<BYTE>(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut)),
                     [&](CArchive& ar) {
                         CExtRichDocFrameworkArchive archive(ar);
                         richdocprobe::SerializeQuotes(archive, target);
                     });
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_GE(cause, 0);
        // A failed load leaves the target as it was: the list is replaced as a whole or not at
        // all.
        EXPECT_EQ(target, kept);
    }
}

TEST(RichDefaultStyleSheet, IsTheProgramsCssResourceReadThroughTheResourceManager) {
    CExtResourceManager::CExtResourceMemoryBuffer buffer;
    ASSERT_TRUE(g_ResourceManagerHolder->LoadResourceBuffer(buffer, L"CSS", MAKEINTRESOURCEW(30810), nullptr, nullptr));
    // Built from pointer and size, as resource data need not end with a null.
    const std::string bytes(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetSize());
    const RichString expected(bytes.begin(), bytes.end());  // ASCII text
    EXPECT_NE(bytes.find("display: table"), std::string::npos);
    EXPECT_EQ(RichLoadTextResource(u"CSS", 30810), expected);
    EXPECT_TRUE(RichLoadTextResource(u"CSS", 30811).empty());  // a missing one reads as empty

    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    // Even a layout made without text reaches the default sheet through its global container,
    // under this reserved name.
    auto* keeper = dynamic_cast<CExtRichDocObjectLayoutKeeper*>(doc.GetGlobalContainer()->Find(u"$-default-css-$"));
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetText(), expected);
    EXPECT_EQ(keeper->GetLayout().m_nDocKind, kRichTextCss);
    // Finding the td rules shows that the sheet was parsed into rule holders, not just kept as
    // text.
    EXPECT_NE(keeper->GetLayout().FindRuleHolder(u"td"), nullptr);
}

}  // namespace
