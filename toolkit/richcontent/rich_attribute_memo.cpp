#include "toolkit/richcontent/rich_attribute_memo.h"

#include "toolkit/richcontent/rich_item.h"

std::shared_ptr<const CExtRichAttributeMemo::Pairs> CExtRichAttributeMemo::Split(const RichItemString& text) {
    if (m_last < m_entries.size() && m_entries[m_last].text == text) return m_entries[m_last].pairs;
    const auto known = m_index.find(text.view());
    if (known != m_index.end()) {
        m_last = known->second;
        return m_entries[m_last].pairs;
    }
    if (m_entries.size() == kEntries) {
        m_index.clear();
        m_entries.clear();
    }
    if (m_entries.capacity() < kEntries) m_entries.reserve(kEntries);
    auto pairs = std::make_shared<Pairs>();
    RichSplitAttributeText(text, [&](const RichString& name, const RichString& value) { pairs->emplace_back(name, value); });
    m_entries.push_back(Entry{text, std::move(pairs)});
    m_last = m_entries.size() - 1;
    m_index.emplace(m_entries.back().text.view(), m_last);
    return m_entries.back().pairs;
}
