// The generated test skin module: loaded from the test program's folder and registered with
// the resource manager (and made the framework's resource module) for as long as a SkinModule
// lives.
#pragma once

#include <windows.h>

namespace skintest {

class SkinModule {
 public:
  SkinModule();
  ~SkinModule();
  SkinModule(const SkinModule&) = delete;
  SkinModule& operator=(const SkinModule&) = delete;
  bool Loaded() const { return m_module != nullptr; }

 private:
  HINSTANCE m_module = nullptr;
  HINSTANCE m_previous = nullptr;
};

}  // namespace skintest
