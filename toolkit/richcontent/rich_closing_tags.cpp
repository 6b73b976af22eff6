/*
 * Lists closing tags as numbers instead of items: Add gives each distinct name an index and
 * appends it as a tagged word, and Make turns a word back into an end-tag item when the list asks
 * for it. The indices point into m_names, so the names may be cleared only once the list holds no
 * words.
 */
#include "toolkit/richcontent/rich_closing_tags.h"

#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"

CExtRichClosingTags::CExtRichClosingTags(CExtRichContentLayout& doc) : m_doc(doc) {
    m_doc.m_listItems.SetResolver(&CExtRichClosingTags::Make, this);
}

bool CExtRichClosingTags::CanAdd(std::u16string_view name) const {
    return m_names.size() < kMaxNames || (m_last < m_names.size() && m_names[m_last].view() == name) ||
           m_index.count(std::u16string(name)) != 0;
}

void CExtRichClosingTags::Add(std::u16string_view name) {
    std::uint32_t index = m_last;
    if (index >= m_names.size() || m_names[index].view() != name) {
        const auto found = m_index.find(std::u16string(name));
        if (found != m_index.end()) {
            index = found->second;
        } else {
            index = static_cast<std::uint32_t>(m_names.size());
            m_names.emplace_back(name);
            m_index.emplace(std::u16string(name), index);
        }
        m_last = index;
    }
    // Index 3 becomes 7, and Make's shift gives 3 again; the low bit is set here and clear in an
    // aligned item pointer.
    m_doc.m_listItems.AddTailWord((static_cast<std::uintptr_t>(index) << 1) | 1);
}

void CExtRichClosingTags::Clear() {
    m_names.clear();
    m_index.clear();
    m_last = 0;
}

CExtRichContentItem* CExtRichClosingTags::Make(void* self, std::uintptr_t word) {
    auto& tags = *static_cast<CExtRichClosingTags*>(self);
    CExtRichContentLayout* doc = &tags.m_doc;
    auto* item = new (doc) CExtRichContentItem(doc, kRichItemElement, nullptr, nullptr, nullptr);
    item->m_strName = tags.m_names[word >> 1];
    item->m_nTagFlags |= kRichTagEnd;
    return item;
}
