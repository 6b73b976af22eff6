// The Studio 2005, 2008 and 2010 themes, built on the Office 2003 theme. Their colour maps,
// pictures and drawing overrides belong to the Studio themes' own code.
#pragma once

#include "toolkit/paint/pm_office2003.h"

class CExtPaintManagerStudio2005 : public CExtPaintManagerOffice2003 {
  DECLARE_SERIAL(CExtPaintManagerStudio2005)

 public:
  CExtPaintManagerStudio2005();
  ~CExtPaintManagerStudio2005() override;
  int GetThemeKindCode() const override { return ThemeKindStudio2005; }
};

class CExtPaintManagerStudio2008 : public CExtPaintManagerStudio2005 {
  DECLARE_SERIAL(CExtPaintManagerStudio2008)

 public:
  CExtPaintManagerStudio2008();
  ~CExtPaintManagerStudio2008() override;
  int GetThemeKindCode() const override { return ThemeKindStudio2008; }

  // ---- Popup menus ----
  int GetMenuItemMinHeight() override { return 28; }
  bool IsMenuCombinedWithOwner(CObject* /*object*/) override { return false; }
};

class CExtPaintManagerStudio2010 : public CExtPaintManagerStudio2005 {
  DECLARE_SERIAL(CExtPaintManagerStudio2010)

 public:
  CExtPaintManagerStudio2010();
  ~CExtPaintManagerStudio2010() override;
  int GetThemeKindCode() const override { return ThemeKindStudio2010; }
};
