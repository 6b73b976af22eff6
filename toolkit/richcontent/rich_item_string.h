// The text an item carries (its name, second text and value): half the size of the library's
// string, since a large page has millions of items and three texts in each. Up to seven
// characters are held in place, which covers nearly every tag name, attribute, colour and word
// of a listing; a longer text takes an exact block, shared by the copies made of it (a copy
// costs a count, as with the shared-buffer strings the engine was written for; the count is
// atomic since documents may live on other threads). The text is kept zero-terminated. It reads
// as a string view and converts to our string type, so the readers keep their code.
#pragma once

#include "toolkit/richcontent/rich_types.h"

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <string_view>

class RichItemString {
public:
    using size_type = std::size_t;
    using View = std::u16string_view;
    static constexpr size_type npos = RichString::npos;
    static constexpr size_type kInPlace = 7;

    RichItemString() noexcept { m_inPlace.gap = kInPlace; }
    RichItemString(View text) { m_inPlace.gap = kInPlace; Assign(text); }
    RichItemString(const RichString& text) : RichItemString(View(text)) {}
    RichItemString(const char16_t* text) : RichItemString(View(text)) {}
    RichItemString(const RichItemString& other) noexcept : m_heap(other.m_heap) { Share(); }
    RichItemString(RichItemString&& other) noexcept : m_heap(other.m_heap) { other.Reset(); }
    ~RichItemString() { Free(); }

    RichItemString& operator=(const RichItemString& other) noexcept {
        if (this != &other) {
            Free();
            m_heap = other.m_heap;
            Share();
        }
        return *this;
    }
    RichItemString& operator=(RichItemString&& other) noexcept {
        if (this != &other) {
            Free();
            m_heap = other.m_heap;
            other.Reset();
        }
        return *this;
    }
    RichItemString& operator=(View text) { Assign(text); return *this; }
    RichItemString& operator=(const RichString& text) { Assign(text); return *this; }
    RichItemString& operator=(const char16_t* text) { Assign(View(text)); return *this; }

    bool empty() const noexcept { return size() == 0; }
    size_type size() const noexcept { return OnHeap() ? m_heap.size : kInPlace - m_inPlace.gap; }
    const char16_t* data() const noexcept { return OnHeap() ? m_heap.text : m_inPlace.text; }
    const char16_t* c_str() const noexcept { return data(); }
    const char16_t* begin() const noexcept { return data(); }
    const char16_t* end() const noexcept { return data() + size(); }
    char16_t operator[](size_type i) const noexcept { return data()[i]; }
    View view() const noexcept { return View(data(), size()); }
    operator View() const noexcept { return view(); }
    RichString str() const { return RichString(view()); }
    operator RichString() const { return str(); }

    size_type find(View text, size_type from = 0) const noexcept { return view().find(text, from); }
    size_type find(char16_t c, size_type from = 0) const noexcept { return view().find(c, from); }
    void clear() noexcept { Free(); Reset(); }
    // Only shortens (the readers cut a name at its end).
    void resize(size_type count) { if (count < size()) Assign(view().substr(0, count)); }

    friend bool operator==(const RichItemString& a, const RichItemString& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const RichItemString& a, View b) noexcept { return a.view() == b; }
    friend bool operator==(const RichItemString& a, const char16_t* b) noexcept { return a.view() == View(b); }
    friend bool operator==(const RichItemString& a, const RichString& b) noexcept { return a.view() == View(b); }

private:
    void Assign(View text);
    // The shared block: its count, then the characters.
    struct Block {
        std::atomic<std::uint32_t> refs;
        char16_t text[1];
    };
    static Block* BlockOf(const char16_t* text) noexcept {
        return reinterpret_cast<Block*>(const_cast<char*>(reinterpret_cast<const char*>(text)) - offsetof(Block, text));
    }
    void Share() noexcept {
        if (OnHeap()) BlockOf(m_heap.text)->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Free() noexcept {
        if (OnHeap()) Release(m_heap.text);
    }
    static void Release(const char16_t* text) noexcept;
    void Reset() noexcept {
        m_heap = Heap{};
        m_inPlace.gap = kInPlace;
    }
    bool OnHeap() const noexcept { return m_inPlace.gap == kOnHeap; }

    // The last character slot tells the form: the characters left unused in place (so that it is
    // the terminating zero when all seven are used), or kOnHeap.
    static constexpr char16_t kOnHeap = 0xFFFF;
    struct InPlace {
        char16_t text[kInPlace];
        char16_t gap;
    };
    struct Heap {
        char16_t* text;
        std::uint32_t size;
        char16_t unused;
        char16_t gap;
    };
    union {
        InPlace m_inPlace;
        Heap m_heap;
    };
};
static_assert(sizeof(RichItemString) == 16);

// The texts of a reading that items repeat (a listing's attribute texts): an equal text given
// shortly before gives a copy of the same block. A few slots by hash, so that a page alternating
// among a handful of texts shares them all.
class RichTextShare {
public:
    RichItemString Share(std::u16string_view text);
    // The kept copy of an equal text given before, or null (a short text is never kept).
    const RichItemString* Find(std::u16string_view text) const;

private:
    static constexpr std::size_t kSlots = 64;
    static std::size_t SlotOf(std::u16string_view text);
    RichItemString m_slots[kSlots];
};
