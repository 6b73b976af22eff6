// The Office 2007 and 2010 skins: themes drawn from skin pictures, built on the Office 2003
// theme. The two _Impl classes carry what every skin shares and are never created themselves.
// Skin pictures, metrics and colours, and the drawing that uses them, belong to the skins' own
// code; every skin falls back to its base theme's look while the face is monochrome.
#pragma once

#include "toolkit/paint/pm_office2003.h"

class CExtPaintManagerOffice2007_Impl : public CExtPaintManagerOffice2003 {
  DECLARE_DYNAMIC(CExtPaintManagerOffice2007_Impl)

 public:
  CExtPaintManagerOffice2007_Impl();
  ~CExtPaintManagerOffice2007_Impl() override;

  bool IsThemedDrawingOn() override;
  // Buttons and scroll bars fade between states, spin buttons a little faster.
  const CExtAnimationParameters* LookupAnimationParameters(int kind, CObject* object, CExtAnimationClient* client,
                                                           LPARAM value = 0) override;
  COLORREF GetThemeAccentColor() override;
  double GetThemeBlendFactor() override;
  bool GetSchemeColors(COLORREF* base, COLORREF* accent) override;

  // ---- Popup menus ----
  bool IsMenuCombinedWithOwner(CObject* object) override;

 protected:
  // Set by each skin: the tint and opacity change of disabled command icons, and its two
  // scheme colours (kColorNone: none).
  COLORREF m_skinAccentColor = kColorNone;
  double m_skinBlendFactor = -0.5;
  COLORREF m_skinSchemeBase = kColorNone;
  COLORREF m_skinSchemeAccent = kColorNone;
};

class CExtPaintManagerOffice2007_R1 : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R1)

 public:
  CExtPaintManagerOffice2007_R1();
  ~CExtPaintManagerOffice2007_R1() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R1; }
};

class CExtPaintManagerOffice2007_R2_LunaBlue : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue)

 public:
  CExtPaintManagerOffice2007_R2_LunaBlue();
  ~CExtPaintManagerOffice2007_R2_LunaBlue() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R2LunaBlue; }
};

class CExtPaintManagerOffice2007_R2_Obsidian : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian)

 public:
  CExtPaintManagerOffice2007_R2_Obsidian();
  ~CExtPaintManagerOffice2007_R2_Obsidian() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R2Obsidian; }
};

class CExtPaintManagerOffice2007_R2_Silver : public CExtPaintManagerOffice2007_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Silver)

 public:
  CExtPaintManagerOffice2007_R2_Silver();
  ~CExtPaintManagerOffice2007_R2_Silver() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R2Silver; }
};

class CExtPaintManagerOffice2007_R3_LunaBlue : public CExtPaintManagerOffice2007_R2_LunaBlue {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue)

 public:
  CExtPaintManagerOffice2007_R3_LunaBlue();
  ~CExtPaintManagerOffice2007_R3_LunaBlue() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R3LunaBlue; }
};

class CExtPaintManagerOffice2007_R3_Obsidian : public CExtPaintManagerOffice2007_R2_Obsidian {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian)

 public:
  CExtPaintManagerOffice2007_R3_Obsidian();
  ~CExtPaintManagerOffice2007_R3_Obsidian() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R3Obsidian; }
};

class CExtPaintManagerOffice2007_R3_Silver : public CExtPaintManagerOffice2007_R2_Silver {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Silver)

 public:
  CExtPaintManagerOffice2007_R3_Silver();
  ~CExtPaintManagerOffice2007_R3_Silver() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2007R3Silver; }
};

// The plain-named Office 2007 skins are their R3 bases under another name.
class CExtPaintManagerOffice2007_Blue : public CExtPaintManagerOffice2007_R3_LunaBlue {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_Blue)

 public:
  CExtPaintManagerOffice2007_Blue();
  ~CExtPaintManagerOffice2007_Blue() override;
};

class CExtPaintManagerOffice2007_Black : public CExtPaintManagerOffice2007_R3_Obsidian {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_Black)

 public:
  CExtPaintManagerOffice2007_Black();
  ~CExtPaintManagerOffice2007_Black() override;
};

class CExtPaintManagerOffice2007_Silver : public CExtPaintManagerOffice2007_R3_Silver {
  DECLARE_SERIAL(CExtPaintManagerOffice2007_Silver)

 public:
  CExtPaintManagerOffice2007_Silver();
  ~CExtPaintManagerOffice2007_Silver() override;
};

class CExtPaintManagerOffice2010_Impl : public CExtPaintManagerOffice2007_Impl {
  DECLARE_DYNAMIC(CExtPaintManagerOffice2010_Impl)

 public:
  CExtPaintManagerOffice2010_Impl();
  ~CExtPaintManagerOffice2010_Impl() override;
};

class CExtPaintManagerOffice2010_R1 : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R1)

 public:
  CExtPaintManagerOffice2010_R1();
  ~CExtPaintManagerOffice2010_R1() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R1; }
};

class CExtPaintManagerOffice2010_R2_Blue : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Blue)

 public:
  CExtPaintManagerOffice2010_R2_Blue();
  ~CExtPaintManagerOffice2010_R2_Blue() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R2Blue; }
};

class CExtPaintManagerOffice2010_R2_Silver : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Silver)

 public:
  CExtPaintManagerOffice2010_R2_Silver();
  ~CExtPaintManagerOffice2010_R2_Silver() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R2Silver; }
};

class CExtPaintManagerOffice2010_R2_Black : public CExtPaintManagerOffice2010_Impl {
  DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Black)

 public:
  CExtPaintManagerOffice2010_R2_Black();
  ~CExtPaintManagerOffice2010_R2_Black() override;
  int GetThemeKindCode() const override { return ThemeKindOffice2010R2Black; }
};
