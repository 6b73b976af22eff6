// The rich content engine's text resources come through the toolkit's resource manager. The
// toolkit's link options ask for g_bRichTextResourceReader, so every program that links the
// toolkit gets this file, and with it the reader, although nothing calls into it.
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/richcontent/rich_platform.h"

#include <string>

namespace {

bool ReadThroughResourceManager(const char16_t* type, int id, RichString& text) {
    text.clear();
    CExtResourceManager::CExtResourceMemoryBuffer buffer;
    if (!g_ResourceManagerHolder->LoadResourceBuffer(buffer, reinterpret_cast<LPCWSTR>(type), MAKEINTRESOURCEW(id), nullptr, nullptr))
        return false;
    if (buffer.IsEmpty()) return true;
    // The bytes made a zero-terminated string, then read in the thread's ANSI code page.
    const std::string bytes(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetSize());
    const int length = ::MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.c_str(), -1, nullptr, 0);
    if (length <= 1) return true;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.c_str(), -1, wide.data(), length);
    text.assign(reinterpret_cast<const char16_t*>(wide.c_str()), static_cast<std::size_t>(length - 1));
    return true;
}

}  // namespace

extern "C" {
bool g_bRichTextResourceReader = (RichSetTextResourceReader(&ReadThroughResourceManager), true);
}
