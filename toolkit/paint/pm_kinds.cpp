/*
 * Turns a class name or an MFC class record into a new paint manager, and refuses any class that
 * is not one. A name is compared first with a fixed table of the toolkit's themes and then looked
 * up among the classes registered with MFC. Both routes end in the same creation function, which
 * checks the class before building and the object after. Nothing made here is kept, so a non-null
 * result belongs to the caller.
 */
#include "toolkit/paint/pm_kinds.h"
#include "toolkit/paint/pm_kinds_probe.h"

#include <cstring>

#include "toolkit/paint/pm_themes.h"

namespace {

// Every theme class of the toolkit. Naming them here also links them into every program that
// can create managers by name, so that archives naming them can be read.
CRuntimeClass* const* ThemeClasses(int& count) {
  static CRuntimeClass* const classes[] = {
      RUNTIME_CLASS(CExtPaintManager),
      RUNTIME_CLASS(CExtPaintManagerXP),
      RUNTIME_CLASS(CExtPaintManagerOffice2003),
      RUNTIME_CLASS(CExtPaintManagerOffice2003NoThemes),
      RUNTIME_CLASS(CExtPaintManagerStudio2005),
      RUNTIME_CLASS(CExtPaintManagerStudio2008),
      RUNTIME_CLASS(CExtPaintManagerStudio2010),
      RUNTIME_CLASS(CExtPaintManagerNativeXP),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_Impl),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R1),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_LunaBlue),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Obsidian),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Silver),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_LunaBlue),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Obsidian),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Silver),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_Blue),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_Black),
      RUNTIME_CLASS(CExtPaintManagerOffice2007_Silver),
      RUNTIME_CLASS(CExtPaintManagerOffice2010_Impl),
      RUNTIME_CLASS(CExtPaintManagerOffice2010_R1),
      RUNTIME_CLASS(CExtPaintManagerOffice2010_R2_Blue),
      RUNTIME_CLASS(CExtPaintManagerOffice2010_R2_Silver),
      RUNTIME_CLASS(CExtPaintManagerOffice2010_R2_Black),
  };
  count = static_cast<int>(sizeof classes / sizeof classes[0]);
  return classes;
}

}  // namespace

namespace extpaint {

CExtPaintManager* CreatePaintManagerOfClass(const CRuntimeClass* rc) {
  // The class is tested before CreateObject, so no constructor of an unrelated class runs. A class
  // without a create function, such as one declared only DYNAMIC, is refused as well.
  if (rc == nullptr || rc->m_pfnCreateObject == nullptr || !rc->IsDerivedFrom(RUNTIME_CLASS(CExtPaintManager)))
    return nullptr;
  CObject* object = rc->CreateObject();
  if (object == nullptr) return nullptr;
  if (!object->IsKindOf(RUNTIME_CLASS(CExtPaintManager))) {
    delete object;
    return nullptr;
  }
  return static_cast<CExtPaintManager*>(object);
}

// A new manager of the class of that name (the toolkit's themes, then any registered class).
static CExtPaintManager* CreatePaintManagerByName(const char* className) {
  if (className == nullptr) return nullptr;
  int count = 0;
  CRuntimeClass* const* classes = ThemeClasses(count);
  // Names must match exactly, case included. A match ends the search even if creation fails;
  // FromName is not tried afterwards.
  for (int i = 0; i < count; ++i)
    if (std::strcmp(classes[i]->m_lpszClassName, className) == 0) return CreatePaintManagerOfClass(classes[i]);
  // FromName gives null for an unknown name, which the creation function turns into a null result.
  return CreatePaintManagerOfClass(CRuntimeClass::FromName(className));
}

}  // namespace extpaint

CExtPaintManager* pmkindsprobe::CreatePaintManagerByName(const char* className) {
  return extpaint::CreatePaintManagerByName(className);
}
