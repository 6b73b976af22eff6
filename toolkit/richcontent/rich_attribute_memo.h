// The attribute texts a long page repeats, split once. A listing's elements keep their plain
// attributes as text (kRichAttributesPending), and the style pass gives each attribute of that
// text to its handler: on a page of a million "font" elements alternating among four colours,
// splitting each text again was a fifth of the layout's work. The memo keeps the last few texts
// with their name-value pairs; a text is known by its shared block or, short or not, by its
// characters.
#pragma once

#include "toolkit/richcontent/rich_item_string.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CExtRichAttributeMemo {
public:
    using Pairs = std::vector<std::pair<RichString, RichString>>;

    // The pairs RichSplitAttributeText gives for `text` (names lower-cased, in order; those
    // before an "=" without a name when there is one). The caller may hold them while it gives
    // them to handlers that split other texts.
    std::shared_ptr<const Pairs> Split(const RichItemString& text);

private:
    static constexpr std::size_t kEntries = 8;
    struct Entry {
        RichItemString text;  // shares a long text's block, so the block stays while it is known
        std::shared_ptr<const Pairs> pairs;
    };
    Entry m_entries[kEntries];
    std::size_t m_next = 0;  // the entry the next new text replaces
};
