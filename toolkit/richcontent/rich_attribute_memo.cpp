#include "toolkit/richcontent/rich_attribute_memo.h"

#include "toolkit/richcontent/rich_item.h"

std::shared_ptr<const CExtRichAttributeMemo::Pairs> CExtRichAttributeMemo::Split(const RichItemString& text) {
    for (const Entry& entry : m_entries)
        if (entry.pairs && (entry.text.data() == text.data() || entry.text == text)) return entry.pairs;
    auto pairs = std::make_shared<Pairs>();
    RichSplitAttributeText(text, [&](const RichString& name, const RichString& value) { pairs->emplace_back(name, value); });
    Entry& entry = m_entries[m_next];
    m_next = (m_next + 1) % kEntries;
    entry.text = text;
    entry.pairs = std::move(pairs);
    return entry.pairs;
}
