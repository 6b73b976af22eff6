// The memory of a document's items: slots of one size cut from large blocks, so that a page of
// millions of items makes a few hundred allocations instead of millions (the system heap on
// Windows is much slower per allocation than a bump of a pointer). A freed slot is kept for the
// next item; the blocks go back when the last item goes (the large ones to the block cache, for
// the next document). The document lets go of its arena when it is destroyed; an item that
// outlives it keeps the arena until that item goes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class CExtRichItemArena {
public:
    // Slots of `slotSize` bytes (rounded up to a multiple of 8), past the first few hundred in
    // blocks of `largeBlockBytes` from the block cache. Two arenas of one document take blocks of
    // different sizes, so that each takes back, in order, the blocks it released at the read
    // before (the cache serves a block only to its own size).
    explicit CExtRichItemArena(std::size_t slotSize, std::size_t largeBlockBytes = kLargeBlockBytes);
    static constexpr std::size_t kLargeBlockBytes = 1024 * 1024;
    CExtRichItemArena(const CExtRichItemArena&) = delete;
    CExtRichItemArena& operator=(const CExtRichItemArena&) = delete;

    void* Allocate();
    // Takes a slot back; with no slot left in use the blocks are released (and the arena itself
    // once its owner has let go of it).
    void Free(void* slot);
    // The owner's release: the arena is destroyed now, or with its last slot.
    void Detach();

    std::size_t SlotSize() const { return m_slotSize; }

    // Memory for one object of `bytes` behind a header naming where it came from: a slot of
    // `arena` (which must hold `bytes` and the header), or the heap for a null arena. Only
    // FreeWithHeader gives it back, whichever the source, so the two sources are never mixed up.
    static constexpr std::size_t kHeaderBytes = sizeof(void*);
    static void* AllocateWithHeader(CExtRichItemArena* arena, std::size_t bytes);
    static void FreeWithHeader(void* memory);

private:
    friend struct CExtRichItemArenaProbe;

    ~CExtRichItemArena();
    void Release();
    std::size_t LargeBlockBytes() const;

    struct FreeSlot {
        FreeSlot* next;
    };
    std::size_t m_slotSize;
    std::size_t m_largeBlockBytes;
    std::vector<std::pair<char*, std::size_t>> m_blocks;  // start, bytes
    char* m_next = nullptr;  // the unused rest of the newest block
    char* m_end = nullptr;
    FreeSlot* m_free = nullptr;
    std::size_t m_live = 0;
    std::size_t m_blockSlots;  // slots of the next small block: doubles
    bool m_detached = false;
};
