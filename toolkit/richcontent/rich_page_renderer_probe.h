// The text index a page engine reads its selection and text from, run by run, as the engine
// holds it for its current layout.
#pragma once

#include "toolkit/richcontent/rich_page_renderer.h"

struct CExtRichPageRendererProbe {
    static const CExtRichTextIndex& TextIndex(CExtRichPageRenderer& engine) { return engine.Index(); }
};
