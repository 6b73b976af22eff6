// The document's own list of the items it owns: the pointer list's operations over an array of
// pointers cut in chunks, one word an item instead of a list node of three (a large page lists
// millions). Positions are indices: they stay valid while items are added at the tail and
// removed, but not across AddHead into a full front or a compaction (both are noted below).
//
// An entry may also be a word of the owner's with its low bit set (AddTailWord), standing for an
// item the owner makes only when the entry is first read: every read that hands the entry out
// asks the resolver for the item once, and the item takes the word's place. Entries that are
// many and rarely read (a page's closing tags) cost their word until then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using RichPosition = void*;

template <class T>
class RichPtrArray {
public:
    RichPtrArray() = default;
    RichPtrArray(const RichPtrArray&) = delete;
    RichPtrArray& operator=(const RichPtrArray&) = delete;

    // Makes the item a word stands for (see above).
    using Resolver = T* (*)(void* context, std::uintptr_t word);
    void SetResolver(Resolver resolve, void* context) {
        m_resolve = resolve;
        m_context = context;
    }
    static bool IsWord(const T* entry) { return (reinterpret_cast<std::uintptr_t>(entry) & 1) != 0; }
    static std::uintptr_t Word(const T* entry) { return reinterpret_cast<std::uintptr_t>(entry); }
    // Appends a word (its low bit set) for the resolver to make into an item when read.
    RichPosition AddTailWord(std::uintptr_t word) { return AddTail(reinterpret_cast<T*>(word | 1)); }

    bool IsEmpty() const { return m_live == 0; }
    std::size_t GetCount() const { return m_live; }
    T* GetHead() const { return m_live ? At(m_first) : nullptr; }
    T* GetTail() const { return m_live ? At(m_end - 1) : nullptr; }
    RichPosition GetHeadPosition() const { return m_live ? Position(m_first) : nullptr; }

    RichPosition AddTail(T* data) {
        if (m_end == Capacity()) m_chunks.push_back(std::make_unique<T*[]>(kChunk));
        Slot(m_end) = data;
        ++m_live;
        return Position(m_end++);
    }
    // At the head: into the room a removed head left, else by moving every entry one place (the
    // positions held then are no longer valid; readers add the root first, or nearly so).
    RichPosition AddHead(T* data) {
        if (!m_live) return AddTail(data);
        if (m_first == 0) {
            AddTail(nullptr);
            --m_live;
            for (std::size_t i = m_end - 1; i > 0; --i) Slot(i) = Slot(i - 1);
            ++m_first;
        }
        Slot(--m_first) = data;
        ++m_live;
        return Position(m_first);
    }

    T* RemoveHead() {
        if (!m_live) return nullptr;
        T* data = At(m_first);
        RemoveAt(Position(m_first));
        return data;
    }
    // Removes the head entry as it stands: an item, or a word not made into one (IsWord).
    T* RemoveHeadEntry() {
        if (!m_live) return nullptr;
        T* data = Slot(m_first);
        RemoveAt(Position(m_first));
        return data;
    }
    // The entries as they stand, for the owner's own walks that need no item for a word: the
    // tail, and the entry at `pos` (moving `pos` as GetNext does).
    T* GetTailEntry() const { return m_live ? Slot(m_end - 1) : nullptr; }
    T* GetNextEntry(RichPosition& pos) const {
        std::size_t i = Index(pos);
        T* data = Slot(i);
        while (++i < m_end && !Slot(i)) {
        }
        pos = i < m_end ? Position(i) : nullptr;
        return data;
    }
    // Removes the entry holding `data` (searched from the tail: the items removed while a
    // document lives are the style pass's generated runs, made late); false when none does.
    // Many removed entries are squeezed out, which moves the later ones' positions.
    bool Remove(const T* data) {
        if (!data) return false;
        for (std::size_t i = m_end; i > m_first; --i)
            if (Slot(i - 1) == data) {
                RemoveAt(Position(i - 1));
                ++m_holes;
                if (m_holes > 1024 && m_holes > m_live) Compact();
                return true;
            }
        return false;
    }
    void RemoveAll() {
        m_chunks.clear();
        m_first = m_end = m_live = m_holes = 0;
    }

    RichPosition Find(const T* data, RichPosition after = nullptr) const {
        for (std::size_t i = after ? Index(after) + 1 : m_first; i < m_end; ++i)
            if (Slot(i) == data && data) return Position(i);
        return nullptr;
    }
    // Answers the entry at `pos` and moves `pos` to the next one, null past the end.
    T* GetNext(RichPosition& pos) const {
        const std::size_t i = Index(pos);
        GetNextEntry(pos);
        return At(i);
    }

    class Iterator {
    public:
        Iterator(const RichPtrArray* array, std::size_t i) : m_array(array), m_i(i) {}
        T* operator*() const { return m_array->At(m_i); }
        Iterator& operator++() {
            while (++m_i < m_array->m_end && !m_array->Slot(m_i)) {
            }
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_i != o.m_i; }

    private:
        const RichPtrArray* m_array;
        std::size_t m_i;
    };
    Iterator begin() const { return Iterator(this, m_live ? m_first : m_end); }
    Iterator end() const { return Iterator(this, m_end); }

private:
    friend struct RichPtrArrayProbe;  // rich_ptr_array_probe.h
    void RemoveAt(RichPosition pos) {
        if (!pos) return;
        const std::size_t index = Index(pos);
        Slot(index) = nullptr;
        --m_live;
        // The ends always hold an item: positions past them are skipped at once.
        while (m_first < m_end && !Slot(m_first)) ++m_first;
        while (m_end > m_first && !Slot(m_end - 1)) --m_end;
        if (!m_live) RemoveAll();
    }
    static constexpr std::size_t kChunkBits = 13;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;  // 64 KB of pointers

    std::size_t Capacity() const { return m_chunks.size() * kChunk; }
    T*& Slot(std::size_t i) const { return m_chunks[i >> kChunkBits][i & (kChunk - 1)]; }
    T* At(std::size_t i) const {
        T*& slot = Slot(i);
        if (IsWord(slot) && m_resolve) slot = m_resolve(m_context, Word(slot));
        return slot;
    }
    static RichPosition Position(std::size_t i) { return reinterpret_cast<RichPosition>(i + 1); }
    static std::size_t Index(RichPosition pos) { return reinterpret_cast<std::uintptr_t>(pos) - 1; }

    void Compact() {
        std::size_t to = 0;
        for (std::size_t i = m_first; i < m_end; ++i)
            if (T* data = Slot(i)) Slot(to++) = data;
        m_first = 0;
        m_end = to;
        m_holes = 0;
        m_chunks.resize((m_end + kChunk - 1) / kChunk);
    }

    std::vector<std::unique_ptr<T*[]>> m_chunks;
    std::size_t m_first = 0;  // the first entry in use (the entries before it were removed)
    std::size_t m_end = 0;    // one past the last entry in use
    std::size_t m_live = 0;   // entries in use
    std::size_t m_holes = 0;  // entries removed by Remove since the last compaction
    Resolver m_resolve = nullptr;
    void* m_context = nullptr;
};
