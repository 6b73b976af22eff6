// The closing tags a document lists without an item of their own until one is asked for. The HTML
// reader keeps every closing tag in the document's list, and a long listing has as many of them
// as elements (a million "font" end tags on the largest explorer page): a closing tag that closed
// what it names holds nothing but its name, so it is listed as a word naming it, and the item is
// made when the list hands that entry out (see RichPtrArray's words). The item made then is the one
// the reader would have made: an element of that name with the end-tag flag, nothing else set.
#pragma once

#include "toolkit/richcontent/rich_item_string.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CExtRichContentItem;
class CExtRichContentLayout;

class CExtRichClosingTags {
public:
    // Sets itself as the resolver of the document's list.
    explicit CExtRichClosingTags(CExtRichContentLayout& doc);
    CExtRichClosingTags(const CExtRichClosingTags&) = delete;
    CExtRichClosingTags& operator=(const CExtRichClosingTags&) = delete;

    // Whether a closing tag of that name can be listed as a word: false past kMaxNames distinct
    // names (a page of many names), where the caller appends an item instead.
    bool CanAdd(std::u16string_view name) const;
    // Appends a closing tag of that name to the document's list as a word (CanAdd first).
    void Add(std::u16string_view name);
    // Forgets the names: the list holds no word any more.
    void Clear();

    // More distinct names than this are listed as items.
    static constexpr std::size_t kMaxNames = 4096;

private:
    static CExtRichContentItem* Make(void* self, std::uintptr_t word);

    CExtRichContentLayout& m_doc;
    std::vector<RichItemString> m_names;
    std::unordered_map<std::u16string, std::uint32_t> m_index;
    std::uint32_t m_last = 0;  // the name added last: most closing tags repeat it
};
