/*
 * Keeps a hash map from tag name, attribute text and UI states to a pooled style rule. Hash and
 * equality accept string views, so a lookup copies no strings. Add takes a reference for a stored
 * rule and Clear gives it back. OnlyPlainAttributes tells whether a rule depends on such a key
 * alone.
 */
#include "toolkit/richcontent/rich_rule_memo.h"

#include "toolkit/richcontent/rich_rule_pool.h"

#include <functional>

std::size_t CExtRichRuleMemo::Hash::operator()(const View& k) const noexcept {
    const std::size_t a = std::hash<std::u16string_view>{}(k.name), b = std::hash<std::u16string_view>{}(k.text);
    return (a * 0x9e3779b97f4a7c15ULL) ^ b ^ (static_cast<std::size_t>(k.states) << 17);
}

CExtRichRuleMemo::Look CExtRichRuleMemo::Find(std::u16string_view name, std::u16string_view text,
                                              std::uint32_t states) const {
    auto it = m_entries.find(View{name, text, states});
    // A miss gives known = false, while a key stored with a null rule gives known = true and no
    // rule.
    if (it == m_entries.end()) return Look{};
    return Look{true, it->second};
}

void CExtRichRuleMemo::Add(std::u16string_view name, std::u16string_view text, std::uint32_t states,
                           const CExtRichStyleRule* rule) {
    // The caller needs its own reference to the rule, since Clear may drop the memo's.
    if (m_entries.size() >= kMaxEntries) Clear();
    auto [it, added] = m_entries.emplace(Key{RichString(name), RichString(text), states}, rule);
    // A key already present keeps its old rule and takes no further reference.
    if (added && rule) CExtRichRulePool::Retain(rule);
}

void CExtRichRuleMemo::Clear() {
    for (auto& [key, rule] : m_entries)
        if (rule) CExtRichRulePool::Release(rule);
    m_entries.clear();
}

bool CExtRichRuleMemo::OnlyPlainAttributes(const CExtRichAttributeMemo::Pairs& pairs) {
    // Handlers of lengths read the parent's font (em), those of "class", "id", "name" and the UI
    // ids register the item: attributes with those are collected every time.
    static constexpr std::u16string_view kPlain[] = {u"color", u"face",   u"size",    u"bgcolor", u"align",
                                                     u"valign", u"noshade", u"colspan", u"rowspan"};
    for (const auto& [name, value] : pairs) {
        bool plain = false;
        for (std::u16string_view p : kPlain) plain = plain || name == p;
        if (!plain) return false;
    }
    return true;
}
