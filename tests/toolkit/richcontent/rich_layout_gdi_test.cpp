// The layout pass measured with real GDI fonts: runs are as wide as the system measures their
// text in their own font, lines break where those widths say and advance by the font's height
// and external leading; the device context gets its own font back.
#include "tests/toolkit/richcontent/rich_layout_test_support.h"
#include "toolkit/richcontent/rich_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class FontDc {
public:
    explicit FontDc(int weight = FW_NORMAL) : m_dc(::CreateCompatibleDC(nullptr)) {
        LOGFONTW lf{};
        lf.lfHeight = -13;
        lf.lfWeight = weight;
        lf.lfCharSet = DEFAULT_CHARSET;
        wcscpy_s(lf.lfFaceName, L"Tahoma");
        m_font = ::CreateFontIndirectW(&lf);
        m_old = ::SelectObject(m_dc, m_font);
    }
    ~FontDc() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_font);
        ::DeleteDC(m_dc);
    }
    HDC Get() const { return m_dc; }
    int Width(const wchar_t* text) const {
        SIZE size{};
        ::GetTextExtentPoint32W(m_dc, text, static_cast<int>(wcslen(text)), &size);
        return size.cx;
    }
    TEXTMETRICW Metrics() const {
        TEXTMETRICW tm{};
        ::GetTextMetricsW(m_dc, &tm);
        return tm;
    }
    HFONT Font() const { return m_font; }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

std::vector<RichRect> LayOut(HDC dc, const wchar_t* body, int width, CExtRichContentLayout& doc,
                             const char16_t* id) {
    const RichString html = RichString(richtest::kLayoutCss) + reinterpret_cast<const char16_t*>(body);
    doc.ParseHtml(html.c_str(), true);
    doc.Layout(dc, RichRect{0, 0, width, 1000});
    std::vector<RichRect> out;
    richtest::LaidOutPage::Collect(doc.FindById(id), out);
    return out;
}

TEST(RichLayoutGdi, LinesBreakWhereTheFontsWidthsSay) {
    FontDc dc;
    const int aaa = dc.Width(L"aaa"), space = dc.Width(L" "), two = dc.Width(L"aaa bbb");
    ASSERT_GT(aaa, 0);
    const TEXTMETRICW tm = dc.Metrics();
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    // Room for two words and the space after them, not for the third word.
    const std::vector<RichRect> words = LayOut(dc.Get(), L"<p id=p>aaa bbb ccc</p>", two + space + 2, doc, u"p");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].left, 0);
    EXPECT_EQ(words[0].Width(), aaa);
    EXPECT_EQ(words[0].Height(), tm.tmHeight);
    EXPECT_EQ(words[1].left, aaa + space);
    EXPECT_EQ(words[1].top, 0);
    EXPECT_EQ(words[2].left, 0);
    EXPECT_EQ(words[2].top, tm.tmHeight + tm.tmExternalLeading);
    // The device context keeps its own font.
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), dc.Font());
}

TEST(RichLayoutGdi, BoldRunsAreMeasuredInTheirOwnFont) {
    FontDc dc;
    FontDc bold(FW_BOLD);
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    const std::vector<RichRect> words =
        LayOut(dc.Get(), L"<p id=p>wide <span style='font-weight:bold'>WWWWWWWW</span></p>", 400, doc, u"p");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].Width(), dc.Width(L"wide"));
    EXPECT_EQ(words[1].Width(), bold.Width(L"WWWWWWWW"));
    EXPECT_GT(bold.Width(L"WWWWWWWW"), dc.Width(L"WWWWWWWW"));
}

// A no-wrap element placed as one piece of its line stands on the line's baseline: the words
// beside it are not moved down by its descent.
TEST(RichLayoutGdi, ANoWrapPieceSharesTheBaselineOfItsLine) {
    FontDc dc;
    const TEXTMETRICW tm = dc.Metrics();
    ASSERT_GT(tm.tmDescent, 0);
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    const std::vector<RichRect> words =
        LayOut(dc.Get(), L"<p id=p>ab <span style='white-space:nowrap'>cd gh</span> ef</p>", 400, doc, u"p");
    ASSERT_GE(words.size(), 3u);
    for (const RichRect& word : words) EXPECT_EQ(word.top, 0);
}

// The device context a document is laid out on gives its text the default colour, as it gives
// the default font: a later paint on a context of another colour keeps it.
TEST(RichLayoutGdi, TextKeepsTheColourOfTheContextItWasLaidOutOn) {
    FontDc dc;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 120;
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP surface = ::CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(surface, nullptr);
    HGDIOBJ oldBitmap = ::SelectObject(dc.Get(), surface);
    const RECT all{0, 0, 120, 30};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc.Get(), TRANSPARENT);

    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    ::SetTextColor(dc.Get(), RGB(255, 0, 0));
    LayOut(dc.Get(), L"<p id=p>WWWW</p>", 120, doc, u"p");
    ::SetTextColor(dc.Get(), RGB(0, 0, 0));
    doc.Paint(dc.Get(), RichRect{0, 0, 120, 30}, RichPoint{});
    ::GdiFlush();

    int red = 0, dark = 0;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < 120 * 30; ++i) {
        const int r = (pixel[i] >> 16) & 0xFF, g = (pixel[i] >> 8) & 0xFF, b = pixel[i] & 0xFF;
        if (r > 200 && g < 100 && b < 100) ++red;
        if (r < 100 && g < 100 && b < 100) ++dark;
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(dark, 0);
    ::SelectObject(dc.Get(), oldBitmap);
    ::DeleteObject(surface);
}

}  // namespace

// The words of a line, across tags and source line feeds, start where the system's own extent of
// the line's text up to them ends: the spaces between them are neither lost nor doubled.
TEST(RichLayoutGdi, WordsStartWhereTheLinesOwnExtentSays) {
    FontDc dc;
    CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
    LayOut(dc.Get(),
           L"<p id=p style='font-family: Arial; font-size: 9pt'>The  most\ncommon <a href=x>item</a> is\n"
           L"a hand   pattern</p>",
           2000, doc, u"p");
    LOGFONTW lf{};
    lf.lfHeight = -12;  // 9 points at 96 pixels an inch
    wcscpy_s(lf.lfFaceName, L"Arial");
    HFONT arial = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(dc.Get(), arial);
    const std::wstring line = L"The most common item is a hand pattern";
    std::vector<std::pair<std::wstring, int>> words;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(L' ', at), line.size());
        SIZE prefix{};
        ::GetTextExtentPoint32W(dc.Get(), line.c_str(), static_cast<int>(at), &prefix);
        words.emplace_back(line.substr(at, end - at), static_cast<int>(prefix.cx));
        at = end + 1;
    }
    ::SelectObject(dc.Get(), old);
    ::DeleteObject(arial);
    std::vector<std::pair<std::wstring, int>> laid;
    std::function<void(const CExtRichContentItem*)> walk = [&](const CExtRichContentItem* item) {
        for (const CExtRichContentItem* child : item->m_listChildren) {
            if (child->m_nKind == kRichItemText)
                laid.emplace_back(std::wstring(child->GetText().begin(), child->GetText().end()),
                                  child->m_rcItem.left);
            walk(child);
        }
    };
    const CExtRichContentItem* paragraph = doc.FindById(u"p");
    ASSERT_NE(paragraph, nullptr);
    walk(paragraph);
    EXPECT_EQ(laid, words);
}
