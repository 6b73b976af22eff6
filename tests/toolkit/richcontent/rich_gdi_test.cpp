// The GDI side of font descriptions: the font made matches its description, the font of a device
// context is read as the system allows, the device-context guards restore what they changed.
#include "toolkit/richcontent/rich_gdi.h"
#include "emf_font_records.h"
#include "toolkit/richcontent/rich_item_probe.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_probe.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

CExtRichFontDescription Font(const char16_t* face, int height, int weight = 400) {
    CExtRichFontDescription f;
    f.SetFaceName(face);
    f.m_lf.lfHeight = height;
    f.m_lf.lfWeight = weight;
    return f;
}

LOGFONTW Read(HFONT font) {
    LOGFONTW lf{};
    EXPECT_EQ(::GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    return lf;
}

DWORD GdiObjects() { return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS); }

class MemoryDc {
public:
    MemoryDc() : m_dc(::CreateCompatibleDC(nullptr)) {}
    ~MemoryDc() { ::DeleteDC(m_dc); }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

TEST(RichGdiFont, CreatedFontMatchesTheDescription) {
    CExtRichFontDescription f = Font(u"Tahoma", -17, 700);
    f.m_lf.lfItalic = 1;
    struct Case {
        int angle;
        bool underline;
        int escapement;
        int underlined;
    } cases[] = {{0, false, 0, 0}, {0, true, 0, 1}, {90, false, 2700, 0}, {270, false, 900, 0}, {180, true, 1800, 1}};
    for (const Case& c : cases) {
        HFONT font = static_cast<HFONT>(f.CreateFont(c.angle, c.underline));
        ASSERT_NE(font, nullptr);
        const LOGFONTW lf = Read(font);
        EXPECT_EQ(lf.lfHeight, -17);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfItalic, 1);
        EXPECT_EQ(lf.lfEscapement, c.escapement) << c.angle;
        EXPECT_EQ(lf.lfUnderline, c.underlined) << c.angle;
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
        ::DeleteObject(font);
    }
    EXPECT_EQ(CExtRichFontDescription().CreateFont(0, false), nullptr);  // no face name, no font
}

TEST(RichGdiFont, ReadsFontsAndDeviceContexts) {
    HFONT font = static_cast<HFONT>(Font(u"Tahoma", -21).CreateFont(0, true));
    CExtRichFontDescription read;
    read.FromHFont(font);
    EXPECT_EQ(read.m_lf.lfHeight, -21);
    EXPECT_EQ(read.m_lf.lfUnderline, 1);
    EXPECT_EQ(read.m_lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(RichString(read.m_lf.lfFaceName), u"Tahoma");

    MemoryDc dc;
    HGDIOBJ old = ::SelectObject(dc, font);
    EXPECT_EQ(GetDCFont(dc), font);
    CExtRichFontDescription fromDc;
    fromDc.FromDC(static_cast<RichDcHandle>(static_cast<HDC>(dc)));
    EXPECT_EQ(fromDc.Compare(read), 0);
    EXPECT_EQ(RichPlatform().DcFont(static_cast<HDC>(dc)).lfHeight, -21);
    ::SelectObject(dc, old);
    ::DeleteObject(font);

    EXPECT_EQ(GetDCFont(nullptr), ::GetStockObject(DEFAULT_GUI_FONT));
    CExtRichFontDescription gui, none;
    gui.FromDefaultGuiFont();
    none.FromDC(static_cast<RichDcHandle>(nullptr));
    EXPECT_EQ(gui.Compare(none), 0);
    EXPECT_FALSE(RichString(gui.m_lf.lfFaceName).empty());

    // No font object: the description is emptied, not filled from the GUI font.
    CExtRichFontDescription cleared = gui;
    cleared.FromFont(nullptr);
    EXPECT_TRUE(RichString(cleared.m_lf.lfFaceName).empty());
    EXPECT_EQ(cleared.m_lf.lfHeight, 0);
    EXPECT_EQ(cleared.m_lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(cleared.CreateFont(0, false), nullptr);
}

// On Windows 2000 or later the font is asked of the device context; on older systems the stock
// font is selected in and the context's own font back out, two selections a recording context
// keeps. Either way the answer is the context's font.
TEST(RichGdiFont, DcFontIsReadAsTheSystemAllows) {
    using namespace extpaint;
    struct Case {
        const char* system;
        std::uint16_t flags;
        int selections;
    } cases[] = {
        {"Windows 2000", OsIsNT | OsIsWin2000 | OsNTAbove3 | OsNT5OrLater, 0},
        {"Windows 7", OsIsNT | OsNTAbove3 | OsNT5OrLater | OsLaterThan2000 | OsNT6OrLater | OsIsWin7, 0},
        {"Windows NT 4", OsIsNT | OsIsNT4 | OsNTAbove3, 2},
        {"Windows 98", OsIs9x | OsIsWin98 | Os9xLaterThan95, 2},
    };
    auto& facts = g_PaintManagerHolder.m_facts;
    const auto saved = facts.osFlags;
    HFONT font = static_cast<HFONT>(Font(u"Tahoma", -19).CreateFont(0, false));
    for (const Case& c : cases) {
        facts.osFlags = c.flags;
        HDC recording = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(recording, nullptr);
        ::SelectObject(recording, font);
        EXPECT_EQ(GetDCFont(recording), font) << c.system;
        EXPECT_EQ(::GetCurrentObject(recording, OBJ_FONT), font) << c.system;
        HENHMETAFILE metafile = ::CloseEnhMetaFile(recording);
        EXPECT_EQ(richtest::ReadFontRecords(metafile).selections, 1 + c.selections) << c.system;
        ::DeleteEnhMetaFile(metafile);
    }
    facts.osFlags = saved;
    ::DeleteObject(font);
}

// The guard makes the run's font, selects it, and at its end selects the context's font back and
// deletes the one it made.
TEST(RichGdiGuard, TextGuardAppliesTheStyleAndRestoresEverything) {
    MemoryDc dc;
    ::SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SetBkColor(dc, RGB(4, 5, 6));
    HGDIOBJ fontBefore = ::GetCurrentObject(dc, OBJ_FONT);
    const DWORD before = GdiObjects();

    CExtRichStyleDescription d;
    d.m_font = Font(u"Tahoma", -30);
    d.m_clrText = RGB(200, 0, 0);
    d.m_nBackgroundColorMode = 1;
    d.m_clrBackground = RGB(0, 0, 200);
    {
        RichTextDcGuard guard(dc, d, 0, false);
        EXPECT_NE(::GetCurrentObject(dc, OBJ_FONT), fontBefore);
        EXPECT_EQ(guard.Metrics().tmHeight >= 30, true);
        EXPECT_EQ(::GetTextColor(dc), RGB(200, 0, 0));
        EXPECT_EQ(::GetBkColor(dc), RGB(0, 0, 200));
        EXPECT_EQ(::GetBkMode(dc), OPAQUE);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), fontBefore);
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(::GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GdiObjects(), before);

    d.m_nBackgroundColorMode = 0;  // no background colour: transparent
    {
        RichTextDcGuard guard(dc, d, 0, false);
        EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    }
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
}

TEST(RichGdiGuard, RelativePositionMovesTheViewportAndBack) {
    MemoryDc dc;
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    CExtRichContentItem* root = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemRoot, nullptr);
    root->m_rcItem = RichRect{10, 20, 210, 120};
    CExtRichContentItem* e = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemElement, root);
    e->GetStyle().m_nPosition = RichCode::PositionRelative;
    CExtRichStyleDescription& d = e->GetStyle();
    d.m_rcPosition.left = 5;
    d.m_rcPositionPercent.top = 50;  // half the parent's height, from its top
    {
        RichRelativePositionGuard guard(dc, e, d);
        POINT origin{};
        ::GetViewportOrgEx(dc, &origin);
        EXPECT_EQ(origin.x, 5);
        EXPECT_EQ(origin.y, 70);
    }
    POINT origin{};
    ::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);

    e->GetStyle().m_nPosition = RichCode::PositionStatic;  // only relative elements move
    RichRelativePositionGuard still(dc, e, d);
    ::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
}

TEST(RichGdiPlatform, MeasuresWithTheSelectedFont) {
    MemoryDc dc;
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    HFONT font = static_cast<HFONT>(Font(u"Tahoma", -20).CreateFont(0, false));
    HGDIOBJ old = ::SelectObject(dc, font);
    const RichSize one = doc.MeasureText(static_cast<HDC>(dc), u"W", -1);
    const RichSize two = doc.MeasureText(static_cast<HDC>(dc), u"WW", 2);
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_GE(one.cy, 20);
    EXPECT_EQ(doc.MeasureText(static_cast<HDC>(dc), u"", -1), RichSize{});
    EXPECT_EQ(doc.MeasureText(nullptr, u"W", 1), RichSize{});
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    EXPECT_EQ(RichPlatform().DpiX(), 96);
    EXPECT_EQ(RichPlatform().SysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOWTEXT));
}

// The metrics of a font made from a record, read in a context of their own.
TEXTMETRICW MetricsOf(const LOGFONTW& lf) {
    MemoryDc dc;
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    return tm;
}

// Measuring selects a font made from the run's record and reads its metrics; when it ends the
// context's own font is back and the font made is gone. A record without a face name makes no
// font: the context's own font is measured.
TEST(RichGdiPlatform, MeasuringMakesEachFontForTheCallAndDeletesIt) {
    MemoryDc dc;
    HFONT own = ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ before = ::SelectObject(dc, own);
    LOGFONTW ownRecord{};
    ::GetObjectW(own, sizeof ownRecord, &ownRecord);
    struct Case {
        const char16_t* face;
        int height;
        int weight;
    } cases[] = {{u"Tahoma", -23, 400}, {u"Tahoma", -37, 700}, {u"Arial", -19, 400}, {u"", -41, 400}};
    for (const Case& c : cases) {
        const std::string what = "face \"" + std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)) +
                                 "\" at " + std::to_string(c.height);
        const RichLogFont record = Font(c.face, c.height, c.weight).LogFontFor(0, false);
        const DWORD objects = GdiObjects();
        RichTextMetrics metrics;
        void* previous = RichPlatform().SelectFont(static_cast<HDC>(dc), record, metrics);
        const TEXTMETRICW expected = MetricsOf(c.face[0] ? RichToLogFont(record) : ownRecord);
        EXPECT_EQ(metrics.height, expected.tmHeight) << what;
        EXPECT_EQ(metrics.ascent, expected.tmAscent) << what;
        EXPECT_EQ(metrics.externalLeading, expected.tmExternalLeading) << what;
        if (c.face[0]) {
            HGDIOBJ selected = ::GetCurrentObject(dc, OBJ_FONT);
            EXPECT_NE(selected, own) << what;
            EXPECT_EQ(Read(static_cast<HFONT>(selected)).lfHeight, c.height) << what;
        } else {
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), own) << what;
        }
        RichPlatform().RestoreFont(static_cast<HDC>(dc), previous);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), own) << what;
        EXPECT_EQ(GdiObjects(), objects) << what;
    }

    // A whole layout (runs, and an inside list marker in its own font) keeps no font either, and
    // each run measures as its font does.
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    ASSERT_TRUE(doc.ParseHtml(u"<p><span style='font-family:Tahoma;font-size:27px'>tall words</span> "
                              u"<b style='font-family:Arial;font-size:17px'>bold ones</b></p>"
                              u"<ol style='list-style-position:inside;font-family:Tahoma;font-size:31px'>"
                              u"<li>item</li></ol>",
                              true));
    const DWORD objects = GdiObjects();
    doc.Layout(static_cast<HDC>(dc), RichRect{0, 0, 600, 400});
    EXPECT_EQ(GdiObjects(), objects);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), own);
    int runs = 0;
    for (CExtRichContentItem* item = doc.GetRoot(); item; item = item->GetNextItem()) {
        if (item->m_nKind != kRichItemText || item->GetText().empty()) continue;
        ++runs;
        const TEXTMETRICW expected = MetricsOf(RichToLogFont(item->ReadStyle().m_font.LogFontFor(0, false)));
        EXPECT_EQ(item->m_nContentHeight, expected.tmHeight);
        EXPECT_EQ(item->m_nAscent, expected.tmAscent);
    }
    EXPECT_EQ(runs, 5);

    // Laid out again in a recording context: every font selected into it is deleted by the end.
    HDC recording = ::CreateEnhMetaFileW(dc, nullptr, nullptr, nullptr);
    ASSERT_NE(recording, nullptr);
    doc.GetRoot()->InvalidateStyle(true, true, false);
    doc.Layout(recording, RichRect{0, 0, 600, 400});
    HENHMETAFILE metafile = ::CloseEnhMetaFile(recording);
    const richtest::EmfFontRecords records = richtest::ReadFontRecords(metafile);
    ::DeleteEnhMetaFile(metafile);
    EXPECT_GE(records.made, 3);  // one for each font of the runs
    EXPECT_EQ(records.deleted, records.made);
    ::SelectObject(dc, before);
    ::DeleteObject(own);
}

// The CSS system font names take the face of the paint manager's normal font, which a theme or
// an imposed face may set apart from the system's menu font.
TEST(RichGdiPlatform, SystemFontNamesTakeThePaintManagersNormalFace) {
    CFont& normal = g_PaintManagerHolder->m_FontNormal;
    LOGFONTW saved{};
    ASSERT_NE(::GetObjectW(normal.GetSafeHandle(), sizeof saved, &saved), 0);
    LOGFONTW lf = saved;
    ::lstrcpynW(lf.lfFaceName, L"Courier New", LF_FACESIZE);
    normal.DeleteObject();
    ASSERT_TRUE(normal.CreateFontIndirect(&lf));

    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    doc.ParseHtml(u"<p>x</p>", false);
    CExtRichContentItem* item = doc.GetRoot();
    for (const char16_t* name : {u"caption", u"icon", u"menu", u"message-box", u"small-caption", u"status-bar"}) {
        CExtRichStyleRule rule;
        rule.Reset();
        EXPECT_TRUE(item->ParseFontFamily(rule, name));
        EXPECT_TRUE(rule.m_strFontFamily == u"Courier New") << std::string(rule.m_strFontFamily.begin(), rule.m_strFontFamily.end());
    }

    normal.DeleteObject();
    ASSERT_TRUE(normal.CreateFontIndirect(&saved));
}

// Lengths in physical units take the resolution the paint-manager holder has at the moment of the
// conversion: the horizontal one for horizontal lengths, the vertical one otherwise.
TEST(RichGdiPlatform, PhysicalLengthsFollowTheHoldersResolution) {
    auto& facts = g_PaintManagerHolder.m_facts;
    const auto savedX = facts.dpiX, savedY = facts.dpiY;
    struct Length {
        const char16_t* text;
        int perInch;  // how many of the length make an inch
    } lengths[] = {{u"1in", 1}, {u"0.5in", 2}, {u"2.54cm", 1}, {u"25.4mm", 1}, {u"12pt", 6}, {u"1pc", 6}};
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    const CExtRichStyleDescription parent;
    for (const auto [dpiX, dpiY] : {std::pair{144, 120}, std::pair{120, 192}, std::pair{96, 96}}) {
        facts.dpiX = dpiX;
        facts.dpiY = dpiY;
        for (const Length& l : lengths) {
            const std::string what = std::string(l.text, l.text + std::char_traits<char16_t>::length(l.text)) +
                                     " at " + std::to_string(dpiX) + "x" + std::to_string(dpiY);
            EXPECT_EQ(doc.ParseLength(l.text, true, parent, -1, nullptr, nullptr, nullptr, false), dpiX / l.perInch)
                << what;
            EXPECT_EQ(doc.ParseLength(l.text, false, parent, -1, nullptr, nullptr, nullptr, false), dpiY / l.perInch)
                << what;
        }
    }
    facts.dpiX = savedX;
    facts.dpiY = savedY;
}

// A plain "size" attribute is in points of the screen itself: the screen's own resolution, not
// the one the paint-manager holder was given, while a CSS physical length follows the holder.
TEST(RichGdiPlatform, SizeAttributeFollowsTheScreenNotTheHolder) {
    HDC screenDc = ::GetDC(nullptr);
    ASSERT_NE(screenDc, nullptr);
    const int screen = std::abs(::GetDeviceCaps(screenDc, LOGPIXELSY));
    ::ReleaseDC(nullptr, screenDc);
    ASSERT_GT(screen, 0);
    EXPECT_EQ(RichPlatform().ScreenDpiY(), screen);

    auto& facts = g_PaintManagerHolder.m_facts;
    const auto savedY = facts.dpiY;
    const CExtRichStyleDescription parent;
    for (const int holder : {screen * 3 / 2, screen * 2, screen / 2}) {
        facts.dpiY = holder;
        ASSERT_NE(RichPlatform().DpiY(), screen);
        for (const int n : {1, 2, 3, 7, 12}) {
            const std::string what = "size=" + std::to_string(n) + " with the holder at " + std::to_string(holder);
            const std::string digits = std::to_string(n);
            const RichString html = u"<font size=" + RichString(digits.begin(), digits.end()) + u">x</font>";
            CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
            ASSERT_TRUE(doc.ParseHtml(html.c_str(), true));
            doc.ComputeStyles(nullptr, true, true);
            const CExtRichContentItem* font = doc.GetRoot()->m_listChildren.GetHead();
            const CExtRichStyleRule* rule = font ? CExtRichContentItemProbe::RulePtr(font) : nullptr;
            ASSERT_TRUE(rule) << what;
            EXPECT_EQ(rule->m_nFontSize, ::MulDiv(::MulDiv(n, screen, 72), 7, 3)) << what;
        }
        EXPECT_EQ(CExtRichContentLayout(nullptr, kRichTextDetect, 0)
                      .ParseLength(u"1in", false, parent, -1, nullptr, nullptr, nullptr, false),
                  holder);
    }
    facts.dpiY = savedY;
}

}  // namespace
