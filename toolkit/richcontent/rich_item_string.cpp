#include "toolkit/richcontent/rich_item_string.h"

#include <cstring>
#include <limits>
#include <stdexcept>

void RichItemString::Assign(View text) {
    // The new form is made before the old is freed: the text may be this string's own.
    if (text.size() <= kInPlace) {
        InPlace fresh{};
        if (!text.empty()) std::memcpy(fresh.text, text.data(), text.size() * sizeof(char16_t));
        fresh.gap = static_cast<char16_t>(kInPlace - text.size());
        Free();
        m_inPlace = fresh;
        return;
    }
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("RichItemString");
    auto* block = new char16_t[text.size() + 1];
    std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
    block[text.size()] = 0;
    Free();
    m_heap = Heap{block, static_cast<std::uint32_t>(text.size()), 0, kOnHeap};
}
