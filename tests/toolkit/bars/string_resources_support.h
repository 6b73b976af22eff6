// A resource manager for tests that answers chosen string ids as missing or with a given text (an
// empty one included), and every other id as the default manager does; installed for a scope.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/foundation/resource_manager.h"

namespace string_test {

// An id mapped to nullopt is missing; an id mapped to a text loads as that text.
using Strings = std::map<UINT, std::optional<std::wstring>>;

class StringResources : public CExtResourceManager {
 public:
  explicit StringResources(Strings strings) : m_strings(std::move(strings)) {}
  bool LoadStringById(CString& text, UINT id, WORD* language, HINSTANCE* module) override {
    const auto found = m_strings.find(id);
    if (found == m_strings.end()) return CExtResourceManager::LoadStringById(text, id, language, module);
    text.Empty();
    if (!found->second) return false;
    text = found->second->c_str();
    return true;
  }

 private:
  Strings m_strings;
};

// The strings answer while it lives; the default manager is back afterwards.
class ScopedStrings {
 public:
  explicit ScopedStrings(Strings strings) {
    g_ResourceManagerHolder.InstallResourceManager(new StringResources(std::move(strings)));
  }
  ~ScopedStrings() { g_ResourceManagerHolder.InstallResourceManager(nullptr); }
  ScopedStrings(const ScopedStrings&) = delete;
  ScopedStrings& operator=(const ScopedStrings&) = delete;
};

}  // namespace string_test
