/*
 * Gives web pages their browser-like look by layering a second built-in style sheet over the
 * engine's default one. The sheet's text is parsed once into the global container under a fixed
 * name, and later page layouts find it there and only attach it.
 */
#include "toolkit/richcontent/rich_page_layout.h"

#include "toolkit/richcontent/rich_doc_objects.h"

namespace {

// Blocks keep a browser's margins; in a page two blocks that follow each other share the
// larger of their margins (the layout's lines see to that).
constexpr char16_t kRichPageCss[] =
    u"h1, h2, h3, h4, h5, h6 { font-weight: bold }\n"
    u"h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em }\n"
    u"h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em }\n"
    u"h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em }\n"
    u"h4 { margin-top: 1.33em; margin-bottom: 1.33em }\n"
    u"h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em }\n"
    u"h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em }\n"
    u"p, ul, ol, dl, blockquote, pre { margin-top: 1em; margin-bottom: 1em }\n"
    u"ul, ol { padding-left: 40px }\n"
    u"blockquote { margin-left: 40px; margin-right: 40px }\n"
    u"a { color: #0000EE; text-decoration: underline }\n"
    u"th { text-align: center }\n"
    u"table { border-spacing: 2px }\n"
    u"pre, code, tt, kbd, samp { font-family: Courier New }\n"
    u"nobr { white-space: nowrap }\n";

}  // namespace

// The flag is set after the base constructor has run, so code in that constructor cannot rely on
// it.
CExtRichPageLayout::CExtRichPageLayout() : CExtRichContentLayout(nullptr, kRichTextDetect, 0) {
    m_bPageDocument = true;
}

// The base call comes first so that the page rules are attached after the engine's own defaults.
void CExtRichPageLayout::AttachDefaultStyleSheet() {
    CExtRichContentLayout::AttachDefaultStyleSheet();
    CExtRichDocObjectContainer* global = GetGlobalContainer();
    if (!global->Find(kRichPageCssName)) {
        auto* keeper = new CExtRichDocObjectLayoutKeeper(kRichPageCssName);
        keeper->Parse(kRichPageCss, kRichTextCss, 0, 0, true);
        global->Add(keeper, true);
    }
    // Stays outside the lookup because a new layout must attach the sheet even when an earlier one
    // has already parsed it.
    AttachStyleSheet(kRichPageCssName, true, false);
}
