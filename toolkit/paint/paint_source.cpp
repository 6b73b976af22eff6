/*
 * Matches an object's run-time class chain by name and finds its query interface, with neutral
 * answers as the fallback.
 */
#include "toolkit/paint/paint_source.h"

#include <cstring>

namespace extpaint {

bool IsSourceKindOf(const CObject* object, const char* className) {
  if (object == nullptr || className == nullptr) return false;
  for (const CRuntimeClass* rc = object->GetRuntimeClass(); rc != nullptr; rc = rc->GetBaseClass())
    if (rc->m_lpszClassName != nullptr && std::strcmp(rc->m_lpszClassName, className) == 0) return true;
  return false;
}

CExtPaintSourceQuery& QueryOf(CObject* object) {
  static CExtPaintSourceQuery neutral;
  // A null object also makes dynamic_cast give null, so it needs no check.
  if (auto* query = dynamic_cast<CExtPaintSourceQuery*>(object)) return *query;
  return neutral;
}

}  // namespace extpaint
