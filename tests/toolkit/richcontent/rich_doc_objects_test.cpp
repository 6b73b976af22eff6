// Document objects: lookup, replacement and lifetime in containers, images found (or not) by
// documents and items, storing and loading, and list-marker numbers.
#include "tests/toolkit/richcontent/rich_test_support.h"
#include "toolkit/foundation/bmp_stream.h"
#include "toolkit/foundation/bmp_stream_probe.h"
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_doc_objects_probe.h"
#include "toolkit/richcontent/rich_item_probe.h"
#include "toolkit/richcontent/rich_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using richtest::DocumentBuilder;
using richtest::Utf8;

namespace {

// An object that counts its destructions.
class CountedObject : public CExtRichDocObjectBase {
public:
    // The counter is held by reference and the destructor writes to it, so the int must outlive
    // every container that may still own the object.
    CountedObject(const RichString& name, int& deaths) : CExtRichDocObjectBase(name), m_deaths(deaths) {}
    ~CountedObject() override { ++m_deaths; }

private:
    int& m_deaths;
};

// Names pass through one normalisation whether they come from a constructor, Find or Remove: outer
// spaces, quotes and dots go and letters become lower case. The dot inside "Logo.PNG" stays, so
// the result is "logo.png".
TEST(RichDocObjects, NamesAreNormalisedForEveryOperation) {
    CExtRichDocObjectContainer c(u"box");
    auto* image = new CExtRichDocObjectImage(u"  'Logo.PNG'. ");
    EXPECT_EQ(Utf8(image->GetName()), "logo.png");
    ASSERT_TRUE(c.Add(image, false));
    EXPECT_EQ(c.Find(u"LOGO.png"), image);
    EXPECT_EQ(c.Find(u"\"logo.png\""), image);
    // A name made only of stripped characters normalises to nothing, and an empty name matches no
    // object in Find here or in Remove below.
    EXPECT_EQ(c.Find(u" . "), nullptr);
    EXPECT_FALSE(c.Remove(u"'.'"));
    // Removing also deletes the object, so image must not be used after this line.
    EXPECT_TRUE(c.Remove(u"Logo.png."));
    EXPECT_EQ(c.GetCount(), 0u);
    // Plain objects hold nothing and refuse additions (deleting what they were given).
    int deaths = 0;
    CExtRichDocObjectBase plain(u"x");
    // Add takes ownership even when it refuses, which is why the new object can be passed inline
    // without a pointer kept for freeing it.
    EXPECT_FALSE(plain.Add(new CountedObject(u"y", deaths), false));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(plain.Find(u"y"), nullptr);
    // The position starts out non-null on purpose: GetNext has to clear it as well as answer null,
    // or a loop that runs while the position is set would not end.
    RichPosition pos = &plain;
    EXPECT_EQ(plain.GetNext(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
}

TEST(RichDocObjects, ReplacementAndLifetime) {
    int deaths = 0;
    {
        // The container lives in an inner block so that its destructor has run before the last
        // count is checked, while deaths stays alive outside it.
        CExtRichDocObjectContainer c{RichString()};
        auto* first = new CountedObject(u"a", deaths);
        EXPECT_TRUE(c.Add(first, false));
        // "A" normalises to "a" and so collides with the held object. Without the replace flag the
        // newcomer is the one that is deleted.
        EXPECT_FALSE(c.Add(new CountedObject(u"A", deaths), false));  // refused and deleted
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(c.Find(u"a"), first);
        // The object it already holds: refused, neither deleted nor held twice.
        for (bool replace : {false, true}) {
            // Adding the held object again has to be recognised by its address. Treated as an
            // ordinary name clash, it would be deleted as the refused newcomer or as the replaced
            // entry, and the container would keep a dead pointer.
            EXPECT_FALSE(c.Add(first, replace)) << replace;
            EXPECT_EQ(deaths, 1) << replace;
            EXPECT_EQ(c.Find(u"a"), first) << replace;
            EXPECT_EQ(c.GetCount(), 1u) << replace;
        }
        auto* second = new CountedObject(u"a", deaths);
        // From here on first points to a deleted object, so later checks compare with second only.
        EXPECT_TRUE(c.Add(second, true));  // the first goes
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(c.Find(u"a"), second);
        // ".." normalises to an empty name, which is refused even with the replace flag, and the
        // object is deleted: the third death. The null on the next line is refused too and adds
        // nothing to the count.
        EXPECT_FALSE(c.Add(new CountedObject(u"..", deaths), true));  // empty name
        EXPECT_FALSE(c.Add(nullptr, true));
        EXPECT_EQ(deaths, 3);
        c.Add(new CountedObject(u"b", deaths), false);
        c.Add(new CountedObject(u"c", deaths), false);
        // Walk in map order.
        std::string names;
        // GetNext returns the object at the position and moves the position on, so the loop needs
        // no step expression. It ends when the position becomes null.
        for (RichPosition pos = c.GetStartPosition(); pos;) names += Utf8(c.GetNext(pos)->GetName());
        EXPECT_EQ(names, "abc");
        EXPECT_TRUE(c.Remove(u"b"));
        EXPECT_EQ(deaths, 4);
    }
    // Six objects were made in the block. Four had died by the removal of "b", and the container's
    // destructor deletes the remaining two, the second "a" and "c".
    EXPECT_EQ(deaths, 6);  // the container deletes what it holds
}

TEST(RichDocObjects, DocumentsFindImagesLocallyThenGlobally) {
    DocumentBuilder d;
    auto* global = new CExtRichDocObjectImage(u"shared.png");
    // The bitmap needs a size, because an image without pixels is answered as null, as "empty.png"
    // shows below. The sizes 4x3 and 2x2 also tell the global image from the local one.
    global->GetBitmap().Create(4, 3);
    // The global container is shared by all documents in the process, so an object added here
    // outlives this document until the test removes it.
    ASSERT_TRUE(d.doc.GetGlobalContainer()->Add(global, true));
    EXPECT_EQ(d.doc.FindImage(u"Shared.png"), &global->GetBitmap());

    auto* local = new CExtRichDocObjectImage(u"shared.png");
    local->GetBitmap().Create(2, 2);
    d.doc.GetLocalContainer()->Add(local, false);
    EXPECT_EQ(d.doc.FindImage(u"shared.png"), &local->GetBitmap());  // the local one shadows

    // Missing images, empty ones and objects of another class answer null.
    d.doc.GetLocalContainer()->Add(new CExtRichDocObjectImage(u"empty.png"), false);
    // A layout keeper is a valid object under a findable name, but it has no bitmap. FindImage
    // must check the kind of object as well as the name.
    d.doc.GetLocalContainer()->Add(new CExtRichDocObjectLayoutKeeper(u"sheet.css"), false);
    EXPECT_EQ(d.doc.FindImage(u"missing.png"), nullptr);
    EXPECT_EQ(d.doc.FindImage(u"empty.png"), nullptr);
    EXPECT_EQ(d.doc.FindImage(u"sheet.css"), nullptr);

    // Items find the image of their src attribute.
    CExtRichContentItem* img = d.Element(d.root, u"img");
    EXPECT_EQ(img->GetImage(), nullptr);  // no src
    CExtRichContentItemProbe::AddAttribute(img, u"src", u"nowhere.png");
    EXPECT_EQ(img->GetImage(), nullptr);
    CExtRichContentItem* found = d.Element(d.root, u"img");
    // The attribute name and its value both differ in case from what is looked up, and the item
    // must still reach "shared.png".
    CExtRichContentItemProbe::AddAttribute(found, u"SRC", u"Shared.PNG");
    ASSERT_NE(found->GetImage(), nullptr);
    // 2x2 is the size of the local image, so items follow the same local-before-global order as
    // the document.
    EXPECT_EQ(found->GetImage()->GetPixelSize(), (RichSize{2, 2}));

    // Measuring: a found image gives its size; a missing one leaves the declared size alone.
    EXPECT_TRUE(CExtRichContentItemProbe::MeasureImage(found));
    EXPECT_EQ(found->m_nContentWidth, 2);
    EXPECT_EQ(found->m_nMinContentHeight, 2);
    EXPECT_EQ(found->m_nAscent, 2);
    // These stand for declared sizes. The item's src names no image, so MeasureImage answers false
    // and must leave 40 and 30 untouched.
    img->m_nContentWidth = 40;
    img->m_nContentHeight = 30;
    EXPECT_FALSE(CExtRichContentItemProbe::MeasureImage(img));
    EXPECT_EQ(img->m_nContentWidth, 40);
    EXPECT_EQ(img->m_nContentHeight, 30);
    // The shared container must be left as it was found, or the image would be visible to later
    // tests. This deletes the image, so global is dangling afterwards.
    EXPECT_TRUE(d.doc.GetGlobalContainer()->Remove(u"shared.png"));
}

// What the installed resource reader answers, and what it was asked.
struct ResourceAnswer {
    // The first two fields are set by the test and the last three are filled in by the reader.
    // Their order matters, because the test initialises the struct by position.
    bool found = false;
    RichString text;
    RichString type;
    int id = 0;
    int calls = 0;
};
// The reader is installed as a plain function pointer with no context argument, so its answer and
// its record have to live at namespace scope.
ResourceAnswer g_answer;

// Records the request and then copies the prepared text out even when it reports failure. That
// lets the test check that the caller goes by the return value and not by what was left in text.
bool AnswerResource(const char16_t* type, int id, RichString& text) {
    ++g_answer.calls;
    g_answer.type = type;
    g_answer.id = id;
    text = g_answer.text;
    return g_answer.found;
}

TEST(RichDocObjects, TheGlobalContainerStartsWithTheProgramsDefaultStyleSheet) {
    struct Case {
        const char* what;
        bool found;
        const char16_t* text;
        bool sheet;
    } cases[] = {
        {"missing", false, u"p { color: red }", false},  // what a failed read left is not taken
        {"empty", true, u"", false},
        {"sheet", true, u"p { color: red } b { font-weight: bold }", true},
    };
    for (const Case& c : cases) {
        // Assigning the whole struct also puts calls back to 0, so the check for one call holds
        // for each case by itself.
        g_answer = ResourceAnswer{c.found, c.text, {}, 0, 0};
        const RichTextResourceReader previous = RichSetTextResourceReader(&AnswerResource);
        // The resource is read while the container is constructed, so the test reader is needed
        // for this line only. It is put back before the checks, and an ASSERT that leaves the test
        // early cannot leave it installed.
        CExtRichDocObjectContainerGlobal global{RichString()};
        RichSetTextResourceReader(previous);
        EXPECT_EQ(g_answer.calls, 1) << c.what;
        EXPECT_EQ(Utf8(g_answer.type), "CSS") << c.what;
        EXPECT_EQ(g_answer.id, 30810) << c.what;
        EXPECT_EQ(Utf8(global.GetName()), "") << c.what;  // as made by class name
        // The keeper is present even when the resource is missing or empty. Code that looks it up
        // gets an empty style sheet in those cases, not null.
        ASSERT_EQ(global.GetCount(), 1u) << c.what;
        CExtRichDocObjectBase* object = global.Find(u"$-default-css-$");
        // The cast below is unchecked and relies on this test of the object's kind.
        ASSERT_TRUE(object && object->IsLayoutKeeper()) << c.what;
        auto* keeper = static_cast<CExtRichDocObjectLayoutKeeper*>(object);
        EXPECT_EQ(keeper->GetLayout().m_nDocKind, kRichTextCss) << c.what;
        EXPECT_EQ(Utf8(keeper->GetText()), c.sheet ? Utf8(c.text) : "") << c.what;
        EXPECT_EQ(keeper->GetLayout().IsEmpty(), !c.sheet) << c.what;
        // FindRuleHolder finds a rule only if the text was really parsed. In the "missing" case
        // the reader left a valid rule for p, and it must not show up here.
        EXPECT_EQ(keeper->GetLayout().FindRuleHolder(u"p") != nullptr, c.sheet) << c.what;
    }
}

TEST(RichDocObjects, NativeBuildsCarryTheDefaultStyleSheet) {
    // The copy the stand-in carries, and nothing else.
    const RichString css = RichLoadTextResource(u"CSS", 30810);
    EXPECT_NE(Utf8(css).find("display: block"), std::string::npos);
    // Both the type and the number have to match: the right type with the next number and the
    // right number with another type each give an empty text.
    EXPECT_TRUE(RichLoadTextResource(u"CSS", 30811).empty());
    EXPECT_TRUE(RichLoadTextResource(u"HTML", 30810).empty());
    // The process-wide container, one for every document and named, holds it parsed.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0), other(nullptr, kRichTextHtml, 0);
    ASSERT_EQ(doc.GetGlobalContainer(), other.GetGlobalContainer());
    EXPECT_EQ(Utf8(doc.GetGlobalContainer()->GetName()), "$-object-container-global-$");
    // A static_cast keeps null as null, so the check on the next line still catches a failed
    // lookup.
    auto* keeper = static_cast<CExtRichDocObjectLayoutKeeper*>(doc.GetGlobalContainer()->Find(u"$-default-css-$"));
    ASSERT_NE(keeper, nullptr);
    // The keeper holds the source text unchanged beside the parsed layout.
    EXPECT_EQ(keeper->GetText(), css);
    EXPECT_NE(keeper->GetLayout().FindRuleHolder(u"table"), nullptr);
}

TEST(RichDocObjects, AllStyleSheetsAttachGlobalOnesThenLocalOnesThenSelf) {
    DocumentBuilder d;
    d.Element(d.root, u"p");
    CExtRichDocObjectContainer* global = d.doc.GetGlobalContainer();
    auto* defaults = static_cast<CExtRichDocObjectLayoutKeeper*>(global->Find(u"$-default-css-$"));
    ASSERT_NE(defaults, nullptr);
    // Builds a parsed keeper and returns it as a bare pointer. Each one is handed to a container
    // straight away, which then owns it.
    auto keeper = [](const char16_t* name, const char16_t* text, int kind) {
        auto* k = new CExtRichDocObjectLayoutKeeper(name);
        k->Parse(text, kind, 0, 0, true);
        return k;
    };
    // The expected lists count on the container's walk reaching "$-default-css-$" before this
    // name.
    auto* shared = keeper(u"zz-shared.css", u"p { color: red }", kRichTextCss);
    // An ASSERT is needed here because a refused object is deleted, and the lines below would then
    // read the layout of a dead keeper.
    ASSERT_TRUE(global->Add(shared, false));
    auto* own = keeper(u"a.css", u"b { color: blue }", kRichTextCss);
    CExtRichDocObjectContainer* local = d.doc.GetLocalContainer();
    local->Add(own, false);
    // Neither an empty sheet, nor a document of another kind, nor an image is a style sheet.
    local->Add(keeper(u"b.css", u"", kRichTextCss), false);
    local->Add(keeper(u"c.html", u"<p>x</p>", kRichTextHtml), false);
    local->Add(new CExtRichDocObjectImage(u"d.png"), false);

    // The attached sheets are the layouts inside the keepers themselves, not copies, so the cases
    // can compare addresses.
    CExtRichContentLayout* sheetDefaults = &defaults->GetLayout();
    CExtRichContentLayout* sheetShared = &shared->GetLayout();
    CExtRichContentLayout* sheetOwn = &own->GetLayout();
    struct Case {
        bool local, global, self;
        std::vector<CExtRichContentLayout*> expected;
    } cases[] = {
        {true, true, true, {sheetDefaults, sheetShared, sheetOwn, &d.doc}},
        {true, false, false, {sheetOwn}},
        {false, true, false, {sheetDefaults, sheetShared}},
        {false, false, true, {&d.doc}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        // The list is emptied first so that a case sees only the sheets its own flags attach.
        d.doc.m_listStyleSheets.RemoveAll();
        d.doc.AttachAllStyleSheets(c.local, c.global, c.self);
        std::vector<CExtRichContentLayout*> attached;
        for (CExtRichContentLayout* sheet : d.doc.m_listStyleSheets) attached.push_back(sheet);
        EXPECT_EQ(attached, c.expected) << c.local << c.global << c.self;
    }
    // The list holds plain pointers to layouts owned by the keepers, so it is emptied before the
    // next line deletes the shared one.
    d.doc.m_listStyleSheets.RemoveAll();
    EXPECT_TRUE(global->Remove(u"zz-shared.css"));
}

// A refused Create leaves the bitmap empty, and pixel access outside the bounds has no effect:
// writes are dropped and reads give 0.
TEST(RichDocObjects, BitmapsRefuseBadSizes) {
    RichBitmap b;
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_FALSE(b.Create(0, 5));
    EXPECT_FALSE(b.Create(-1, -1));
    EXPECT_FALSE(b.Create(RichBitmapProbe::kMaxSide + 1, 1));
    EXPECT_TRUE(b.IsEmpty());
    ASSERT_TRUE(b.Create(3, 2));
    // (2, 1) is the last pixel of a 3x2 bitmap, so x = 3 on the next line is the first column past
    // the edge.
    b.SetPixel(2, 1, 0xFF112233u);
    b.SetPixel(3, 1, 1);  // outside: ignored
    EXPECT_EQ(b.GetPixel(2, 1), 0xFF112233u);
    EXPECT_EQ(b.GetPixel(-1, 0), 0u);
}

// Stores through SerializeDocObject, which writes the class record ahead of the object's own data.
// Calling Serialize on the object, as some tests do, leaves that record out. The bytes are
// returned as a copy because the archive ends with the function.
std::vector<std::uint8_t> Store(CExtRichDocObjectBase* object) {
    CExtRichDocMemoryArchive out;
    SerializeDocObject(out, object);
    return CExtRichDocMemoryArchiveProbe::Bytes(out);
}

TEST(RichDocObjects, ContainersStoreAndLoadTheirObjects) {
    CExtRichDocObjectContainer root(u"root");
    auto* image = new CExtRichDocObjectImage(u"dot.png");
    image->GetBitmap().Create(2, 1);
    image->GetBitmap().SetPixel(1, 0, 0x80FF0000u);
    // Any value other than 255 will do: it shows that the loaded image has the default alpha and
    // not the one set here.
    image->SetAlpha(7);
    root.Add(image, false);
    auto* nested = new CExtRichDocObjectContainer(u"inner");
    nested->Add(new CExtRichDocObjectLayoutKeeper(u"empty.css"), false);
    auto* sheet = new CExtRichDocObjectLayoutKeeper(u"sheet.css");
    sheet->Parse(u"p { color: red }", kRichTextCss, 0, 0, true);
    nested->Add(sheet, false);
    root.Add(nested, false);

    // An archive built from bytes loads, while a default-constructed one stores. The same
    // SerializeDocObject call serves both directions.
    CExtRichDocMemoryArchive in(Store(&root));
    CExtRichDocObjectBase* loaded = nullptr;
    SerializeDocObject(in, loaded);
    // Loading creates the object and leaves the caller to own it. The unique_ptr takes it before
    // any ASSERT can return.
    std::unique_ptr<CExtRichDocObjectBase> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsContainer());
    EXPECT_EQ(Utf8(loaded->GetName()), "root");
    EXPECT_EQ(loaded->GetCount(), 2u);
    auto* back = dynamic_cast<CExtRichDocObjectImage*>(loaded->Find(u"dot.png"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBitmap().GetPixelSize(), (RichSize{2, 1}));
    EXPECT_EQ(back->GetBitmap().GetPixel(1, 0), 0x80FF0000u);
    EXPECT_EQ(back->GetAlpha(), 255);  // the alpha is not stored
    CExtRichDocObjectBase* inner = loaded->Find(u"inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->Find(u"empty.css") && inner->Find(u"empty.css")->IsLayoutKeeper());
    // A style sheet comes back parsed, and keeps its text for storing again.
    auto* sheetBack = dynamic_cast<CExtRichDocObjectLayoutKeeper*>(inner->Find(u"sheet.css"));
    ASSERT_NE(sheetBack, nullptr);
    EXPECT_EQ(Utf8(sheetBack->GetText()), "p { color: red }");
    EXPECT_EQ(sheetBack->GetLayout().m_nDocKind, kRichTextCss);
    EXPECT_FALSE(sheetBack->GetLayout().IsEmpty());
    // Comparing the stored bytes covers the name, the class and the text at once, so a second
    // storing must lose nothing.
    EXPECT_EQ(Store(sheetBack), Store(sheet));
}

// A loaded object keeps its name as it was stored; the container it joins still finds it by
// the normalised name, and storing it again writes the same name.
TEST(RichDocObjects, LoadingKeepsTheStoredNames) {
    // The archive is written by hand because the constructor would normalise the names, and only
    // loading can produce an object whose name is still in its raw form.
    CExtRichDocMemoryArchive stored;
    stored.WriteClass("CExtRichDocObjectContainer");
    stored.WriteString(u"Box");
    // The first number is the flag that says objects follow, the second is how many there are. An
    // empty container writes a zero flag and no count.
    stored.WriteInt32(1);
    stored.WriteInt32(1);
    stored.WriteClass("CExtRichDocObjectImage");
    stored.WriteString(u" 'Logo.PNG'. ");
    // This is the four-byte zero that also follows an empty container's name. The image's own
    // blank flag comes after it.
    stored.WriteInt32(0);
    stored.WriteInt32(1);  // a blank bitmap
    const std::vector<std::uint8_t> bytes = CExtRichDocMemoryArchiveProbe::Bytes(stored);
    CExtRichDocMemoryArchive in(bytes);
    CExtRichDocObjectBase* loaded = nullptr;
    SerializeDocObject(in, loaded);
    std::unique_ptr<CExtRichDocObjectBase> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Utf8(loaded->GetName()), "Box");
    CExtRichDocObjectBase* image = loaded->Find(u"LOGO.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Utf8(image->GetName()), " 'Logo.PNG'. ");
    // Equal bytes mean that neither "Box" nor the quoted image name was normalised on the way in
    // or out.
    EXPECT_EQ(Store(loaded), bytes);
}

// Storing needs an object: none raises the archive's failure and writes nothing.
TEST(RichDocObjects, StoringNoObjectRaisesTheArchiveFailure) {
    CExtRichDocMemoryArchive out;
    CExtRichDocObjectBase* none = nullptr;
    EXPECT_THROW(SerializeDocObject(out, none), RichDocArchiveError);
    // The null check must come before the class record is written, or the archive would already
    // hold some bytes.
    EXPECT_TRUE(CExtRichDocMemoryArchiveProbe::Bytes(out).empty());
}

TEST(RichDocObjects, AnEmptyContainerStoresItsNameAndFlagZeroOnly) {
    CExtRichDocObjectContainer empty(u"ab");
    CExtRichDocMemoryArchive out;
    // Called directly, Serialize writes no class record, so the 11 bytes are the object's own:
    // kind 2, the count 2 in two bytes, two 16-bit units, then a four-byte zero flag.
    empty.Serialize(out);
    // The framework's string (wide kind, 16-bit count, the units), then the flag.
    const std::vector<std::uint8_t> expected = {2, 2, 0, 'a', 0, 'b', 0, 0, 0, 0, 0};
    EXPECT_EQ(CExtRichDocMemoryArchiveProbe::Bytes(out), expected);
}

// Counts matches by searching again from one byte after the start of the last one, so overlapping
// matches count too. The step is safe because the loop condition has already ruled out the end.
std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
    std::size_t n = 0;
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), part.begin(), part.end())) != bytes.end(); ++at) ++n;
    return n;
}
// Class names are stored with one byte per character, unlike object names, so their characters can
// be searched for as they are.
std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    return Occurrences(bytes, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Each class is recorded once (tag, schema 1, name) and referred to by its index after that.
TEST(RichDocObjects, ClassRecordsAreStoredOnceThenReferred) {
    CExtRichDocObjectContainer root(u"root");
    root.Add(new CExtRichDocObjectImage(u"a.png"), false);
    root.Add(new CExtRichDocObjectImage(u"b.png"), false);
    const std::vector<std::uint8_t> bytes = Store(&root);
    // All-ones tag, schema 1, then 26 as a 16-bit number, the length of
    // "CExtRichDocObjectContainer".
    const std::vector<std::uint8_t> head = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 26, 0};
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_EQ(Occurrences(bytes, "CExtRichDocObjectContainer"), 1u);
    // Two images are stored but the class name appears once, so the second one must use a
    // reference.
    EXPECT_EQ(Occurrences(bytes, "CExtRichDocObjectImage"), 1u);
    // The second image refers to the image class by its index (the container's record is 1).
    const std::vector<std::uint8_t> reference = {2, 0, 0, 0x80};
    // The four bytes are 0x80000002 in little-endian order: class index 2 with the top bit set to
    // mark a reference.
    EXPECT_EQ(Occurrences(bytes, reference), 1u);
}

// An image is stored as the toolkit bitmap stores itself: a blank flag, then a BMP stream; one
// of another depth loads into the 32-bit pixels.
TEST(RichDocObjects, ImagesTakeTheBitmapForm) {
    CExtRichDocObjectImage image(u"i.png");
    image.GetBitmap().Create(3, 2);
    image.GetBitmap().SetPixel(2, 1, 0x40123456u);
    CExtRichDocMemoryArchive out;
    image.Serialize(out);
    const std::vector<std::uint8_t>& bytes = CExtRichDocMemoryArchiveProbe::Bytes(out);
    // For "i.png" this is 1 + 2 + 10 + 4 = 17, the offset of the blank flag. That flag takes four
    // bytes, so the BMP stream starts at offset 21.
    const std::size_t form = 1 + 2 + 2 * 5 + 4;  // name (kind, count, units), flag
    ASSERT_GT(bytes.size(), form + 6);
    EXPECT_EQ(bytes[form], 0);  // not blank
    EXPECT_EQ(bytes[form + 4], 'B');
    EXPECT_EQ(bytes[form + 5], 'M');

    // A 24-bit stream written by the bitmap writer itself.
    DibPtr block = DibAllocate(2, 1, 24, kDibMasks24, 0);
    // The colour members run blue, green, red, alpha, so 0x30, 0x20, 0x10 comes back below as
    // 0xFF102030.
    DibWritePixel(*block, 1, 0, DibColor{0x30, 0x20, 0x10, 0xFF}, true, true, true, true);
    BmpVectorSink sink;
    ASSERT_TRUE(WriteBmpStream(*block, sink, false));
    std::vector<std::uint8_t>& written = BmpVectorSinkProbe::Bytes(sink);
    CExtRichDocMemoryArchive stored;
    // The parts follow the image's stored form without a class record, because the object is
    // loaded by its own Serialize: name, zero flag, zero for not blank, then the BMP stream.
    stored.WriteString(u"j.png");
    stored.WriteInt32(0);
    stored.WriteInt32(0);
    stored.WriteBytes(written.data(), written.size());
    CExtRichDocObjectImage loaded{RichString()};
    CExtRichDocMemoryArchive in(CExtRichDocMemoryArchiveProbe::Bytes(stored));
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetBitmap().GetPixelSize(), (RichSize{2, 1}));
    // 24-bit pixels carry no alpha, so the loaded pixel is fully opaque.
    EXPECT_EQ(loaded.GetBitmap().GetPixel(1, 0), 0xFF102030u);
}

TEST(RichDocObjects, LoadingRefusesBadArchives) {
    CExtRichDocObjectContainer root(u"root");
    root.Add(new CExtRichDocObjectImage(u"i.png"), false);
    const std::vector<std::uint8_t> good = Store(&root);

    auto load = [](std::vector<std::uint8_t> bytes) {
        CExtRichDocMemoryArchive in(std::move(bytes));
        CExtRichDocObjectBase* object = nullptr;
        SerializeDocObject(in, object);
        // Reached only when nothing was thrown. EXPECT_THROW then reports the failure, and the
        // loaded object is not leaked.
        delete object;
    };
    // Every truncation fails cleanly.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(load(std::vector<std::uint8_t>(good.begin(), good.begin() + n)), RichDocArchiveError) << n;
    // An unknown class, and an object without a class record.
    CExtRichDocMemoryArchive bad;
    bad.WriteClass("CWhatever");
    bad.WriteString(u"x");
    EXPECT_THROW(load(CExtRichDocMemoryArchiveProbe::Bytes(bad)), RichDocArchiveError);
    CExtRichDocMemoryArchive classless;
    // A plain zero stands where the class tag or a class reference is expected.
    classless.WriteInt32(0);
    EXPECT_THROW(load(CExtRichDocMemoryArchiveProbe::Bytes(classless)), RichDocArchiveError);
    // A string that claims more characters than are left.
    std::vector<std::uint8_t> longName = good;
    // The class record takes 10 + 26 = 36 bytes, so the container's name starts at offset 36 with
    // its kind byte, followed by the 16-bit count.
    const std::size_t nameAt = 10 + std::string("CExtRichDocObjectContainer").size();
    ASSERT_EQ(longName[nameAt], 2);  // the wide kind of the container's name
    // Changes the low byte of the count from 4 to 0xF0, so the name "root" now claims 240 units.
    longName[nameAt + 1] = 0xF0;
    EXPECT_THROW(load(longName), RichDocArchiveError);
    // A picture of a huge size.
    DibPtr block = DibAllocate(1, 1, 32, kDibMasks32, 0);
    BmpVectorSink sink;
    ASSERT_TRUE(WriteBmpStream(*block, sink, false));
    std::vector<std::uint8_t>& written = BmpVectorSinkProbe::Bytes(sink);
    for (std::size_t at : {std::size_t{18}, std::size_t{22}}) {  // width, height
        // With the low byte 0 and the top byte 0x40, the width of 1 becomes 0x40000000, more than
        // a billion pixels. The loader must refuse such a size instead of trying to allocate it.
        written[at] = 0;
        written[at + 3] = 0x40;
    }
    CExtRichDocMemoryArchive huge;
    huge.WriteClass("CExtRichDocObjectImage");
    huge.WriteString(u"big");
    huge.WriteInt32(0);
    huge.WriteInt32(0);
    huge.WriteBytes(written.data(), written.size());
    EXPECT_THROW(load(CExtRichDocMemoryArchiveProbe::Bytes(huge)), RichDocArchiveError);
    // Containers nested without end.
    CExtRichDocMemoryArchive deep;
    // Each level announces one child, and the next level written is that child. Loading therefore
    // goes one step deeper per round and has to end in the archive's own failure.
    for (int i = 0; i < 1000; ++i) {
        deep.WriteClass("CExtRichDocObjectContainer");
        deep.WriteString(u"c" + rich::FromAscii(std::to_string(i).c_str()));
        deep.WriteInt32(1);
        deep.WriteInt32(1);
    }
    EXPECT_THROW(load(CExtRichDocMemoryArchiveProbe::Bytes(deep)), RichDocArchiveError);
}

// Takes the list by value because SerializeQuotes also loads and so needs a list it may change.
std::vector<std::uint8_t> StoreQuotes(CExtRichStyleDescription::QuoteList quotes) {
    CExtRichDocMemoryArchive out;
    richdocprobe::SerializeQuotes(out, quotes);
    return CExtRichDocMemoryArchiveProbe::Bytes(out);
}

// Quote lists as a framework list of pairs: the count, then the open and close string of each.
TEST(RichDocObjects, QuoteListsStoreAndLoad) {
    using Q = CExtRichStyleDescription::QuoteList;
    struct Case {
        const char* what;
        Q quotes;
        std::vector<std::uint8_t> head;  // the first bytes stored
    } cases[] = {
        {"none", Q{}, {0, 0}},
        {"one", Q{{u"\u201C", u"\u201D"}}, {1, 0, 2, 1, 0, 0x1C, 0x20, 2, 1, 0, 0x1D, 0x20}},
        {"three, one with an empty open string", Q{{u"\"", u"\""}, {u"'", u"'"}, {u"", u"\u00BB"}},
         {3, 0, 2, 1, 0, '"', 0, 2, 1, 0, '"', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = StoreQuotes(c.quotes);
        ASSERT_GE(bytes.size(), c.head.size());
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), bytes.begin()));
        // Loading adds the pairs after those the list held.
        Q loaded{{u"old", u"old"}};
        CExtRichDocMemoryArchive in(bytes);
        richdocprobe::SerializeQuotes(in, loaded);
        Q expected{{u"old", u"old"}};
        // The pair already in the list must stay first, with the loaded pairs after it in stored
        // order.
        expected.insert(expected.end(), c.quotes.begin(), c.quotes.end());
        EXPECT_EQ(loaded, expected);
        std::uint8_t extra = 0;
        // ReadBytes answers how many bytes it got, so 0 shows that loading stopped exactly at the
        // end of the data.
        EXPECT_EQ(in.ReadBytes(&extra, 1), 0u);  // every stored byte read
    }
}

TEST(RichDocObjects, QuoteListsRefuseShortAndDamagedArchives) {
    using Q = CExtRichStyleDescription::QuoteList;
    // One pair is held beforehand so that a partly finished load would show, either as an added
    // pair or as a lost one.
    const Q kept{{u"<", u">"}};
    auto load = [&](std::vector<std::uint8_t> bytes) {
        Q quotes = kept;
        CExtRichDocMemoryArchive in(std::move(bytes));
        // The load may fail after some pairs were read correctly, so those pairs must not reach
        // the caller's list until the whole list has been read.
        EXPECT_THROW(richdocprobe::SerializeQuotes(in, quotes), RichDocArchiveError);
        EXPECT_EQ(quotes, kept);  // a refused load leaves the list as it was
    };
    const std::vector<std::uint8_t> good = StoreQuotes(Q{{u"\"", u"\""}, {u"'", u"'"}, {u"", u"\u00BB"}});
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        load(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    }
    struct Case {
        const char* what;
        // In the first case a count of 2 is followed by a single pair of empty strings. In the
        // second, all ones in the 16-bit and then the 32-bit count lead on to a 64-bit one, which
        // must not be used to reserve memory.
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"more pairs than stored", {2, 0, 2, 0, 0, 2, 0, 0}},
        {"a 64-bit count far beyond the data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 2, 0, 0}},
        {"a bad string kind", {1, 0, 7, 0, 0, 2, 0, 0}},
        {"a string longer than the data", {1, 0, 2, 0x10, 0, 'a', 0, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.bytes);
    }
}

// Letters count without a zero digit: 28 = 1 * 26 + 2 gives "ab", 702 = 26 * 26 + 26 gives "zz",
// and 703 starts three letters. Roman numerals run from 1 to 4000. Disc, none and -1 have no text
// even with the fallback, while the types 12 and -2 fall back to the plain number.
TEST(RichListNumbers, MarkerTextsPerType) {
    struct Case {
        int type, number;
        bool fallback;
        const char* text;
    } cases[] = {
        {RichCode::ListDecimal, 42, false, "42"},
        {RichCode::ListDecimalLeadingZero, 7, false, "07"},
        {RichCode::ListDecimalLeadingZero, 123, false, "123"},
        {RichCode::ListLowerAlpha, 28, false, "ab"},
        {RichCode::ListUpperLatin, 26, false, "Z"},
        {RichCode::ListUpperAlpha, 27, false, "AA"},
        {RichCode::ListLowerLatin, 702, false, "zz"},
        {RichCode::ListUpperAlpha, 703, false, "AAA"},
        {RichCode::ListLowerAlpha, 0, true, "0"},
        {RichCode::ListLowerAlpha, -3, false, ""},
        {RichCode::ListUpperRoman, 1994, false, "MCMXCIV"},
        {RichCode::ListLowerRoman, 4000, false, "mmmm"},
        {RichCode::ListLowerRoman, 49, false, "xlix"},
        {RichCode::ListUpperRoman, 4001, true, "4001"},
        {RichCode::ListUpperRoman, 4001, false, ""},
        {RichCode::ListUpperRoman, 0, true, "0"},
        {RichCode::ListDisc, 5, true, ""},
        {RichCode::ListNone, 5, true, ""},
        {-1, 5, true, ""},
        {12, 5, true, "5"},
        {12, 5, false, ""},
        {-2, 5, true, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(FormatListNumber(c.type, c.number, c.fallback)), c.text) << c.type << "/" << c.number;
    EXPECT_EQ(Utf8(FormatAlphabetic(0, u"xy", true)), "0");
    // The last letter comes from (5 - 1) % 2 = 0, which is x, and (5 - 1) / 2 = 2 is left, which
    // is y.
    EXPECT_EQ(Utf8(FormatAlphabetic(5, u"xy", false)), "yx");  // x, y, xx, xy, yx
    EXPECT_EQ(Utf8(FormatAlphabetic(5, u"", false)), "");
    // 3888 has the longest numeral below 4000, fifteen letters.
    EXPECT_EQ(Utf8(FormatRoman(3888, true, false)), "MMMDCCCLXXXVIII");
    EXPECT_EQ(Utf8(FormatRoman(14, false, false)), "xiv");
}

// The pieces keep their own fallback: a number they cannot write is "%d" of it only when asked.
TEST(RichListNumbers, LettersAndRomanPiecesOnTheirOwn) {
    struct Case {
        const char* what;
        // The texts are computed while the table is built, so functions with different arguments
        // can share one loop.
        RichString text;
        const char* expected;
    } cases[] = {
        {"upper letters", FormatLetters(28, true, false), "AB"},
        {"lower letters", FormatLetters(703, false, false), "aaa"},
        {"letters of 0 with the fallback", FormatLetters(0, true, true), "0"},
        {"letters of -4 with the fallback", FormatLetters(-4, false, true), "-4"},
        {"letters of 0 without it", FormatLetters(0, true, false), ""},
        {"roman beyond 4000 with the fallback", FormatRoman(4001, false, true), "4001"},
        {"roman of -1 without it", FormatRoman(-1, true, false), ""},
        {"roman of 1", FormatRoman(1, true, true), "I"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8(c.text), c.expected) << c.what;
}

}  // namespace
