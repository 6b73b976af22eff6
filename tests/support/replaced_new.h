// Routes every global allocation of a test program through the program's own pair, so that a test
// can watch blocks being freed. Include it in one file of the program, which defines TestAllocate
// and TestRelease.
#pragma once

#include <cstddef>

void* TestAllocate(std::size_t size);
void TestRelease(void* p) noexcept;

void* operator new(std::size_t size) { return TestAllocate(size); }
void* operator new[](std::size_t size) { return TestAllocate(size); }
void operator delete(void* p) noexcept { TestRelease(p); }
void operator delete[](void* p) noexcept { TestRelease(p); }
void operator delete(void* p, std::size_t) noexcept { TestRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { TestRelease(p); }
