/*
 * Gives the name-value pairs of an attribute text, splitting it only when no stored entry matches.
 * Lookups go from cheapest to dearest: the last entry, the text's shared block, then its
 * characters. A miss splits the text and stores the result.
 */
#include "toolkit/richcontent/rich_attribute_memo.h"

#include "toolkit/richcontent/rich_item.h"

std::shared_ptr<const CExtRichAttributeMemo::Pairs> CExtRichAttributeMemo::Split(const RichItemString& text) {
    const bool shared = text.size() > RichItemString::kInPlace;
    if (m_last < m_entries.size()) {
        const RichItemString& last = m_entries[m_last].text;
        // A long text at another address is not compared here; the lookups below settle it.
        if (last.data() == text.data() || (!shared && last == text)) return m_entries[m_last].pairs;
    }
    if (shared) {
        const auto block = m_byBlock.find(text.data());
        if (block != m_byBlock.end()) {
            m_last = block->second;
            return m_entries[m_last].pairs;
        }
    }
    const auto known = m_index.find(text.view());
    if (known != m_index.end()) {
        // An equal text in another block is not keyed by its block: the memo does not hold that
        // block, which may come to hold another text.
        m_last = known->second;
        return m_entries[m_last].pairs;
    }
    if (m_entries.size() == kEntries) {
        // The index keys are views of the entries' characters, so the index goes first. Callers
        // still holding pairs keep them through the shared pointer.
        m_index.clear();
        m_byBlock.clear();
        m_entries.clear();
    }
    if (m_entries.capacity() < kEntries) m_entries.reserve(kEntries);
    auto pairs = std::make_shared<Pairs>();
    RichSplitAttributeText(text, [&](const RichString& name, const RichString& value) { pairs->emplace_back(name, value); });
    m_entries.push_back(Entry{text, std::move(pairs)});
    m_last = m_entries.size() - 1;
    m_index.emplace(m_entries.back().text.view(), m_last);
    if (shared) m_byBlock.emplace(m_entries.back().text.data(), m_last);
    return m_entries.back().pairs;
}
