// Helpers of the rich content tests: hand-built documents and readable texts.
#pragma once

#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_layout_probe.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_platform_probe.h"
#include "toolkit/richcontent/rich_text.h"

#include <string>

namespace richtest {

// A platform that answers as the build's own; a test overrides what it watches and installs it
// with RichSetPlatform.
class ForwardingPlatform : public CExtRichPlatform {
public:
    CExtRichPlatform& base = RichDefaultPlatform();
    int DpiX() const override { return base.DpiX(); }
    int DpiY() const override { return base.DpiY(); }
    int ScreenDpiY() const override { return base.ScreenDpiY(); }
    RichColor SysColor(int index) const override { return base.SysColor(index); }
    int ScrollBarHeight() const override { return base.ScrollBarHeight(); }
    int ScrollBarWidth() const override { return base.ScrollBarWidth(); }
    RichSize MeasureText(RichDcHandle dc, const char16_t* text, int length) const override {
        return base.MeasureText(dc, text, length);
    }
    RichLogFont DcFont(RichDcHandle dc) const override { return base.DcFont(dc); }
    RichString NormalFontFace() const override { return base.NormalFontFace(); }
    void* SelectFont(RichDcHandle dc, const RichLogFont& font, RichTextMetrics& metrics) const override {
        return base.SelectFont(dc, font, metrics);
    }
    void RestoreFont(RichDcHandle dc, void* previous) const override { base.RestoreFont(dc, previous); }
};

inline std::string Utf8(const RichString& text) { return rich::ToUtf8(text); }

// A document with a root; Element/Text add items owned by the document.
class DocumentBuilder {
public:
    CExtRichContentLayout doc{nullptr, kRichTextDetect, 0};
    CExtRichContentItem* root = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemRoot, nullptr);

    CExtRichContentItem* Element(CExtRichContentItem* parent, const char16_t* name) {
        CExtRichContentItem* e = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemElement, parent);
        e->m_strName = name;
        return e;
    }
    CExtRichContentItem* Text(CExtRichContentItem* parent, const char16_t* text) {
        CExtRichContentItem* t = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemText, parent);
        t->m_strName = text;
        return t;
    }
    CExtRichContentItem* Space(CExtRichContentItem* parent) {
        CExtRichContentItem* t = CExtRichContentLayoutProbe::CreateItem(doc, kRichItemWhiteSpace, parent);
        t->m_strName = u" ";
        return t;
    }
};

// Fuzz input as text: bytes to UTF-16, where pairs of high bytes make characters beyond
// Latin-1 (surrogates included).
inline RichString WidenFuzzBytes(const std::string& bytes) {
    RichString out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0xF0 && i + 1 < bytes.size())
            out.push_back(static_cast<char16_t>((c << 8) | static_cast<unsigned char>(bytes[++i])));
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace richtest
