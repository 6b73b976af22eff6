// The bytes a memory archive holds: what a storing archive wrote, for comparing with the
// framework archive's and for loading back; the largest side a bitmap is made with; and
// quote-list storing on its own.
#pragma once

#include "toolkit/richcontent/rich_doc_objects.h"

#include <cstdint>
#include <vector>

struct CExtRichDocMemoryArchiveProbe {
    static const std::vector<std::uint8_t>& Bytes(const CExtRichDocMemoryArchive& archive) { return archive.m_bytes; }
};

struct RichBitmapProbe {
    static constexpr int kMaxSide = RichBitmap::kMaxSide;
};

namespace richdocprobe {
// Stores or loads a list of quote pairs; a load replaces the list only when the whole list was read.
void SerializeQuotes(CExtRichDocArchive& archive, CExtRichStyleDescription::QuoteList& quotes);
}  // namespace richdocprobe
