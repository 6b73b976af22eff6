/*
 * Builds and gives back the storage behind an item's text. Assign writes up to seven characters
 * into the string itself and puts a longer text into a counted heap block, which copies share and
 * Release frees with the last of them. RichTextShare keeps one long text in each hash slot and
 * hands out copies of it, so equal texts can end up on one block.
 */
#include "toolkit/richcontent/rich_item_string.h"

#include <cstring>
#include <functional>
#include <limits>
#include <new>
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
    void* memory = ::operator new(offsetof(Block, text) + (text.size() + 1) * sizeof(char16_t));
    auto* block = new (memory) Block{{1}, {}};
    std::memcpy(block->text, text.data(), text.size() * sizeof(char16_t));
    block->text[text.size()] = 0;
    Free();
    m_heap = Heap{block->text, static_cast<std::uint32_t>(text.size()), 0, kOnHeap};
}

void RichItemString::Release(const char16_t* text) noexcept {
    Block* block = BlockOf(text);
    // The release half publishes this thread's last use of the block; the acquire half lets the
    // final holder see the others' before it frees.
    if (block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
}

std::size_t RichTextShare::SlotOf(std::u16string_view text) { return std::hash<std::u16string_view>{}(text) % kSlots; }

RichItemString RichTextShare::Share(std::u16string_view text) {
    if (text.size() <= RichItemString::kInPlace) return RichItemString(text);
    RichItemString& slot = m_slots[SlotOf(text)];
    // A different text simply takes over the slot; copies handed out earlier keep the old block
    // through their own count.
    if (slot != text) slot = RichItemString(text);
    return slot;
}

const RichItemString* RichTextShare::Find(std::u16string_view text) const {
    if (text.size() <= RichItemString::kInPlace) return nullptr;
    const RichItemString& slot = m_slots[SlotOf(text)];
    return slot == text ? &slot : nullptr;
}
