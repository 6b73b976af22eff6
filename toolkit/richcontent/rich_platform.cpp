/*
 * Holds two process-wide overrides, a platform and a text resource reader, each null until set.
 * Lookups go to the override first, then to the build's own; setters hand back the old pointer, so
 * a caller can restore it.
 */
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_platform_probe.h"

namespace {
CExtRichPlatform* g_installed = nullptr;
}

CExtRichPlatform& RichPlatform() { return g_installed ? *g_installed : RichDefaultPlatform(); }

CExtRichPlatform* RichSetPlatform(CExtRichPlatform* platform) {
    CExtRichPlatform* previous = g_installed;
    g_installed = platform;
    return previous;
}

namespace {
RichTextResourceReader g_textResourceReader = nullptr;
}

RichString RichLoadTextResource(const char16_t* type, int id) {
    RichString text;
    const RichTextResourceReader reader = g_textResourceReader ? g_textResourceReader : &RichBuildTextResource;
    // A reader that fails may leave partial text behind, so it is cleared.
    if (!reader(type, id, text)) text.clear();
    return text;
}

RichTextResourceReader RichSetTextResourceReader(RichTextResourceReader reader) {
    const RichTextResourceReader previous = g_textResourceReader;
    g_textResourceReader = reader;
    return previous;
}
