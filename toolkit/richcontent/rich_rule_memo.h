// The rules one style pass collected for elements whose attributes wait in their text
// (kRichAttributesPending): a listing's million "font" elements carry one of a few attribute
// texts, and each collection (the style sheets' rules for the tag, the attribute handlers, the
// pool's hash and comparison) was nearly half the layout's work. Such an element's rule depends
// on its tag name, its attribute text and its UI states alone when every attribute it names has
// a handler that reads only its own value and the tag name; the memo answers those by the pooled
// rule the first of them collected. It lives for one style pass, while the style sheets stay as
// they are, and holds a reference to each rule it names.
#pragma once

#include "toolkit/richcontent/rich_attribute_memo.h"
#include "toolkit/richcontent/rich_style.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

class CExtRichRuleMemo {
public:
    CExtRichRuleMemo() = default;
    CExtRichRuleMemo(const CExtRichRuleMemo&) = delete;
    CExtRichRuleMemo& operator=(const CExtRichRuleMemo&) = delete;
    ~CExtRichRuleMemo() { Clear(); }

    struct Look {
        bool known = false;                       // the key was met before in this pass
        const CExtRichStyleRule* rule = nullptr;  // its pooled rule (null: not one to remember)
    };
    Look Find(std::u16string_view name, std::u16string_view text, std::uint32_t states) const;
    // Remembers the pooled rule collected for the key (null: the key's rule depends on more, and
    // is collected every time).
    void Add(std::u16string_view name, std::u16string_view text, std::uint32_t states,
             const CExtRichStyleRule* rule);
    void Clear();
    std::size_t GetCount() const { return m_entries.size(); }

    // Whether every attribute of the pairs has a handler that reads only its value and the tag
    // name (no parent style, no registration on the item).
    static bool OnlyPlainAttributes(const CExtRichAttributeMemo::Pairs& pairs);

private:
    friend struct CExtRichRuleMemoProbe;  // rich_rule_memo_probe.h

    // Past this many keys (a page of many distinct attribute texts) the memo starts again.
    static constexpr std::size_t kMaxEntries = 4096;

    struct Key {
        RichString name, text;
        std::uint32_t states;
    };
    struct View {
        std::u16string_view name, text;
        std::uint32_t states;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const View& k) const noexcept;
        std::size_t operator()(const Key& k) const noexcept { return (*this)(View{k.name, k.text, k.states}); }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept {
            const View& x = Of(a);
            const View& y = Of(b);
            return x.states == y.states && x.name == y.name && x.text == y.text;
        }

    private:
        static View Of(const Key& k) { return View{k.name, k.text, k.states}; }
        static const View& Of(const View& k) { return k; }
    };
    std::unordered_map<Key, const CExtRichStyleRule*, Hash, Equal> m_entries;
};
