// The attribute texts a long page repeats, split once. A listing's elements keep their plain
// attributes as text (kRichAttributesPending), and the style pass gives each attribute of that
// text to its handler: on a page of a million "font" elements alternating among four colours,
// splitting each text again was a fifth of the layout's work. The memo keeps the texts it met
// (up to a few hundred, then it starts again) with their name-value pairs, found by their
// characters.
#pragma once

#include "toolkit/richcontent/rich_item_string.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

class CExtRichAttributeMemo {
public:
    using Pairs = std::vector<std::pair<RichString, RichString>>;

    // The pairs RichSplitAttributeText gives for `text` (names lower-cased, in order; those
    // before an "=" without a name when there is one). The caller may hold them while it gives
    // them to handlers that split other texts.
    std::shared_ptr<const Pairs> Split(const RichItemString& text);

private:
    // A listing of card pictures repeats 52 image addresses, each asked for several names.
    static constexpr std::size_t kEntries = 256;
    struct Entry {
        RichItemString text;  // shares a long text's block, so the block stays while it is known
        std::shared_ptr<const Pairs> pairs;
    };
    std::vector<Entry> m_entries;  // never moved: the index's keys are views of their texts
    std::unordered_map<RichItemString::View, std::size_t> m_index;
    // Longer texts by their shared block (kept alive by the entry, so never another text's):
    // a listing's equal texts share one, found without hashing the characters.
    std::unordered_map<const char16_t*, std::size_t> m_byBlock;
    std::size_t m_last = 0;  // the entry found last: a listing asks one text several times
};
