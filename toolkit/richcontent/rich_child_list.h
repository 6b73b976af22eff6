// An item's child list made of the children's own sibling links (T::m_pPrev, T::m_pNext): a
// position is the child itself, so that a child costs its parent no node of its own (a long
// listing's millions of runs each had one of three words). The interface is the pointer list's:
// a position stays valid while other children are added or removed, iteration advances the
// position before the caller uses the child, and a child can be removed at its position.
//
// The list sets the links of every child it adds or removes, so that the document-order walk
// and the list agree: a child leaves with both links null. A child is in one list at a time.
// The list never owns its children, and its destructor leaves them alone (the document frees
// items in its own order, children before or after their parent).
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/richcontent/rich_ptr_list.h"

template <class T>
class RichChildList {
public:
    RichChildList() = default;
    RichChildList(const RichChildList&) = delete;
    RichChildList& operator=(const RichChildList&) = delete;

    bool IsEmpty() const { return m_head == nullptr; }
    // Counts the children: the list keeps no count, which would cost every item of a page a word.
    std::size_t GetCount() const {
        std::size_t count = 0;
        for (const T* child = m_head; child; child = child->m_pNext) ++count;
        return count;
    }
    T* GetHead() const { return m_head; }
    T* GetTail() const { return m_tail; }
    RichPosition GetHeadPosition() const { return m_head; }
    RichPosition GetTailPosition() const { return m_tail; }

    RichPosition AddTail(T* child) { return Link(child, m_tail, nullptr); }
    RichPosition AddHead(T* child) { return Link(child, nullptr, m_head); }
    // Inserts after the child at `pos` (at the tail for a null position).
    RichPosition InsertAfter(RichPosition pos, T* child) {
        T* at = static_cast<T*>(pos);
        return at ? Link(child, at, at->m_pNext) : AddTail(child);
    }

    // Unlinks every child (each is left with null links).
    void RemoveAll() {
        while (m_head) RemoveAt(m_head);
    }
    // Removes `child` when it is in this list; false when it is not.
    bool Remove(const T* child) {
        RichPosition pos = Find(child);
        if (!pos) return false;
        RemoveAt(pos);
        return true;
    }

    // The child's own position when it is in this list after `after` (anywhere without one).
    RichPosition Find(const T* child, RichPosition after = nullptr) const {
        if (!Contains(child)) return nullptr;
        if (after) {
            for (const T* c = static_cast<const T*>(after)->m_pNext; c; c = c->m_pNext)
                if (c == child) return const_cast<T*>(child);
            return nullptr;
        }
        return const_cast<T*>(child);
    }
    T* GetAt(RichPosition pos) const { return static_cast<T*>(pos); }
    // Answers the child at `pos` and moves `pos` to the next (previous) one, null past the end.
    T* GetNext(RichPosition& pos) const {
        T* child = static_cast<T*>(pos);
        pos = child->m_pNext;
        return child;
    }
    T* GetPrev(RichPosition& pos) const {
        T* child = static_cast<T*>(pos);
        pos = child->m_pPrev;
        return child;
    }

    // Range-for over the children (do not remove the current child while iterating this way).
    class Iterator {
    public:
        explicit Iterator(T* child) : m_child(child) {}
        T* operator*() const { return m_child; }
        Iterator& operator++() {
            m_child = m_child->m_pNext;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_child != o.m_child; }

    private:
        T* m_child;
    };
    Iterator begin() const { return Iterator(m_head); }
    Iterator end() const { return Iterator(nullptr); }

private:
    friend struct RichChildListProbe;  // rich_child_list_probe.h
    void RemoveAt(RichPosition pos) {
        T* child = static_cast<T*>(pos);
        if (!child) return;
        (child->m_pPrev ? child->m_pPrev->m_pNext : m_head) = child->m_pNext;
        (child->m_pNext ? child->m_pNext->m_pPrev : m_tail) = child->m_pPrev;
        child->m_pPrev = child->m_pNext = nullptr;
    }
    // The ends answer at once; a child inside is followed back to its first sibling, as a child
    // of another list has links too.
    bool Contains(const T* child) const {
        if (!child || !m_head) return false;
        if (child == m_head || child == m_tail) return true;
        if (!child->m_pPrev) return false;
        const T* first = child;
        while (first->m_pPrev) first = first->m_pPrev;
        return first == m_head;
    }
    RichPosition Link(T* child, T* prev, T* next) {
        child->m_pPrev = prev;
        child->m_pNext = next;
        (prev ? prev->m_pNext : m_head) = child;
        (next ? next->m_pPrev : m_tail) = child;
        return child;
    }

    T* m_head = nullptr;
    T* m_tail = nullptr;
};
