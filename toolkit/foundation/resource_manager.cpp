/*
 * Finds toolkit resources and turns them into strings, menus, accelerator tables, bitmaps or plain
 * byte copies, and runs the system's locale formatting along a chain of languages. The ById and
 * ByName calls add the manager's language and 0x0409 and pass on to a WithFallback call, which
 * tries one language after the other through a ForLanguage call. Bitmaps take the finding path,
 * which yields a module and a resource handle; strings, menus and accelerators in language-aware
 * mode take the copying path, which fills a memory buffer. Mode, language and module list are read
 * afresh on each call, so a change affects later loads but not objects already delivered. Just the
 * imposed font is cached, and changing its face name drops it.
 */
#include "toolkit/foundation/resource_manager.h"

#include "toolkit/foundation/ext_bitmap.h"

#include <algorithm>

#include "toolkit/foundation/resource_formats.h"

FW_IMPLEMENT_RUNTIMECLASS(CExtResourceManager, CObject, VERSIONABLE_SCHEMA | 1,
                          &CExtResourceManager::CreateDefaultResourceManager)
CArchive& operator>>(CArchive& ar, CExtResourceManager*& pOb) {
  // ReadObject is given the expected run-time class, and that check is what allows the static_cast
  // down from CObject.
  pOb = static_cast<CExtResourceManager*>(ar.ReadObject(RUNTIME_CLASS(CExtResourceManager)));
  return ar;
}

namespace {

constexpr WORD kUserDefaultLocale = 0x0400;
constexpr WORD kSystemDefaultLocale = 0x0800;

// The module the framework's own loaders would take a resource from: the resource module,
// else the program. Null when neither holds it.
HINSTANCE FrameworkModuleHolding(LPCWSTR type, LPCWSTR name) {
  // AfxFindResourceHandle hands back the default resource module when its search finds nothing, so
  // a non-null handle proves nothing. The second lookup is the real test. Note the argument order:
  // name before type here, type before name in FindResourceExW.
  HINSTANCE module = AfxFindResourceHandle(name, type);
  return module != nullptr && ::FindResourceW(module, name, type) != nullptr ? module : nullptr;
}

// The framework's resource module when it holds the resource in exactly this language.
HINSTANCE FrameworkModuleHolding(LPCWSTR type, LPCWSTR name, WORD language, HRSRC* resource) {
  // Just the current resource module is asked; the program and extension modules are not searched
  // as in the overload above. On failure *resource keeps its value, so callers set it to null
  // first.
  HINSTANCE module = AfxGetResourceHandle();
  if (module == nullptr) return nullptr;
  HRSRC found = ::FindResourceExW(module, type, name, language);
  if (found == nullptr) return nullptr;
  if (resource) *resource = found;
  return module;
}

// A resource's bytes in its module (no language: the system's choice).
struct ResourceBytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};
ResourceBytes ResourceIn(HINSTANCE module, LPCWSTR type, LPCWSTR name) {
  // The pointer refers to the module's own mapped data: it must not be freed and is valid while
  // the module stays loaded. A null module or a missing resource gives null data and size 0, so
  // callers need to test data alone.
  ResourceBytes bytes;
  HRSRC info = module != nullptr ? ::FindResourceW(module, name, type) : nullptr;
  HGLOBAL handle = info != nullptr ? ::LoadResource(module, info) : nullptr;
  if (handle == nullptr) return bytes;
  bytes.data = static_cast<const std::uint8_t*>(::LockResource(handle));
  bytes.size = bytes.data != nullptr ? ::SizeofResource(module, info) : 0;
  return bytes;
}

// Gives null for an empty list, which callers treat as a missing table. Otherwise the new table
// belongs to whoever receives it.
HACCEL MakeAcceleratorTable(const std::vector<extres::AccelEntry>& entries) {
  if (entries.empty()) return nullptr;
  std::vector<ACCEL> table;
  for (const extres::AccelEntry& e : entries) table.push_back(ACCEL{e.flags, e.key, e.command});
  return ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

// T is deduced from both arguments, so a call that passes nullptr has to name the type, as in
// SetOut<HRSRC>(out, nullptr). A null out pointer means the caller does not want that value.
template <typename T>
void SetOut(T* out, T value) {
  if (out) *out = value;
}

// True for the language ids written right to left.
bool IsRightToLeftLanguage(WORD language) {
  // Whole ids are compared, sublanguage included: 0x0420 and 0x0820 both match, but a bare primary
  // id such as 0x0001 does not. A new regional variant needs its own entry.
  static constexpr WORD kRtl[] = {0x0401, 0x040D, 0x0420, 0x0429, 0x0446, 0x0459, 0x0460, 0x0801,
                                  0x0820, 0x0860, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001,
                                  0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001};
  return std::find(std::begin(kRtl), std::end(kRtl), language) != std::end(kRtl);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Module entries and memory buffers

bool CExtResourceManager::CExtResourceMemoryBuffer::Allocate(DWORD size, bool zero) {
  // The old data goes first, so every failure leaves the buffer empty rather than holding stale
  // bytes. The size is set after the allocation has succeeded, which keeps a null pointer and size
  // 0 together.
  Free();
  if (size == 0) return false;
  m_pData = static_cast<BYTE*>(zero ? calloc(size, 1) : malloc(size));
  if (m_pData == nullptr) return false;
  m_size = size;
  return true;
}

// Resetting both fields makes a repeated call harmless, which matters because Allocate,
// LoadFromModule and the destructor all call this.
void CExtResourceManager::CExtResourceMemoryBuffer::Free() {
  free(m_pData);
  m_pData = nullptr;
  m_size = 0;
}

bool CExtResourceManager::CExtResourceMemoryBuffer::LoadFromModule(HINSTANCE module, LPCWSTR type, LPCWSTR name,
                                                                   WORD language) {
  Free();
  if (module == nullptr) return false;
  HRSRC info = ::FindResourceExW(module, type, name, language);
  if (info == nullptr) return false;
  const DWORD size = ::SizeofResource(module, info);
  // Allocate refuses size 0, so an empty resource has to be accepted before that call or it would
  // be reported as missing.
  if (size == 0) return true;
  HGLOBAL handle = ::LoadResource(module, info);
  const void* data = handle != nullptr ? ::LockResource(handle) : nullptr;
  if (data == nullptr || !Allocate(size, false)) return false;
  // The bytes are copied, so the buffer stays usable even if the module is unloaded later.
  memcpy(m_pData, data, size);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Mode, direction, language, state

CExtResourceManager::~CExtResourceManager() {
  // The entries are owned, the modules are not: deleting an RscInstEntry does not unload its
  // m_hInstance.
  for (RscInstEntry* entry : m_arrModules) delete entry;
  m_arrModules.clear();
  m_font.DeleteObject();
}

// Mode and language are the whole saved state; the module list, the imposed face name and the
// right-to-left override are not stored.
void CExtResourceManager::SerializeState(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_bLanguageAware & 1);
    ar << static_cast<DWORD>(m_wLanguage);
    ar << static_cast<DWORD>(0);
  } else {
    DWORD flags = 0, language = 0, reserved = 0;
    // The third value is read and dropped so that the archive ends up behind all 12 bytes, level
    // with what storing wrote.
    ar >> flags >> language >> reserved;
    // Bits above those in use are ignored on loading: flags 3 give 1, and a language value of
    // 0x00010407 gives 0x0407.
    m_bLanguageAware = static_cast<BYTE>(flags & 1);
    m_wLanguage = LOWORD(language);
  }
}

void CExtResourceManager::SetLanguageAware(bool aware) {
  m_bLanguageAware = static_cast<BYTE>(aware ? (m_bLanguageAware | 1) : (m_bLanguageAware & ~1));
}

int CExtResourceManager::SetRightToLeftOverride(int value) {
  const int old = m_nRightToLeft;
  m_nRightToLeft = value;
  return old;
}

bool CExtResourceManager::IsRightToLeft() {
  // -1 means automatic; 0 forces left to right and any other value forces right to left. In
  // automatic plain mode the user's system language decides, not m_wLanguage, which plain lookups
  // do not use either.
  if (m_nRightToLeft != -1) return m_nRightToLeft != 0;
  return IsRightToLeftLanguage(IsLanguageAware() ? m_wLanguage : ::GetUserDefaultLangID());
}

// ---------------------------------------------------------------------------------------------
// Locale calls

std::vector<LCID> CExtResourceManager::LocaleChain() const {
  // With language 0x0407 in language-aware mode the chain is 0x0407, 0x0409, 0x0400, 0x0800, 0; in
  // plain mode it is 0x0400, 0x0800, 0. SORT_DEFAULT is 0, so each LCID equals its language id. If
  // the language is already 0x0409 it appears twice, which costs one repeated try after a failure.
  std::vector<LCID> chain;
  if (IsLanguageAware()) {
    chain.push_back(MAKELCID(m_wLanguage, SORT_DEFAULT));
    chain.push_back(MAKELCID(kFallbackLanguage, SORT_DEFAULT));
  }
  chain.push_back(MAKELCID(kUserDefaultLocale, SORT_DEFAULT));
  chain.push_back(MAKELCID(kSystemDefaultLocale, SORT_DEFAULT));
  // This 0 is not a mere end mark: RunLocaleChain passes it to the system as the last locale to
  // try.
  chain.push_back(0);
  return chain;
}

// Tries the call with each locale until one returns nonzero, since 0 is how these system calls
// report failure. A too small output buffer also gives 0, so it runs through the whole chain
// before 0 is returned.
template <typename Call>
int CExtResourceManager::RunLocaleChain(Call call) const {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  int result = 0;
  for (LCID lcid : LocaleChain()) {
    result = call(lcid);
    if (result != 0) break;
  }
  return result;
}

// Capacity 0 asks the system for the needed length. That answer is nonzero and ends the chain as
// text would, so a size query and the call that follows it normally stop at the same locale. The
// four Format calls below work alike.
int CExtResourceManager::GetLocaleInfoText(LCTYPE type, LPWSTR data, int capacity) {
  return RunLocaleChain([&](LCID lcid) { return ::GetLocaleInfoW(lcid, type, data, capacity); });
}

int CExtResourceManager::FormatTime(DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int capacity) {
  return RunLocaleChain([&](LCID lcid) { return ::GetTimeFormatW(lcid, flags, time, format, out, capacity); });
}

int CExtResourceManager::FormatDate(DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int capacity) {
  return RunLocaleChain([&](LCID lcid) { return ::GetDateFormatW(lcid, flags, date, format, out, capacity); });
}

// With a null format the separators and digits come from whichever locale answers, so the result
// can change with the manager's mode and language.
int CExtResourceManager::FormatNumber(DWORD flags, LPCWSTR value, const NUMBERFMTW* format, LPWSTR out,
                                      int capacity) {
  return RunLocaleChain([&](LCID lcid) { return ::GetNumberFormatW(lcid, flags, value, format, out, capacity); });
}

int CExtResourceManager::FormatCurrency(DWORD flags, LPCWSTR value, const CURRENCYFMTW* format, LPWSTR out,
                                        int capacity) {
  return RunLocaleChain([&](LCID lcid) { return ::GetCurrencyFormatW(lcid, flags, value, format, out, capacity); });
}

// ---------------------------------------------------------------------------------------------
// The module list (searched first in language-aware mode)

bool CExtResourceManager::LoadBufferFromModules(CExtResourceMemoryBuffer& buffer, LPCWSTR type, LPCWSTR name,
                                                WORD language, WORD* outLanguage, HINSTANCE* outModule) {
  // List order is priority: the first module that has the resource in this language wins. The
  // outputs are written on success alone. If the list has no usable entry the buffer is not
  // touched at all, so the caller has to clear it when its own search fails.
  for (RscInstEntry* entry : m_arrModules) {
    if (entry == nullptr || entry->m_hInstance == nullptr) continue;
    if (!buffer.LoadFromModule(entry->m_hInstance, type, name, language)) continue;
    SetOut(outLanguage, language);
    SetOut(outModule, entry->m_hInstance);
    return true;
  }
  return false;
}

// The counterpart of LoadBufferFromModules that copies nothing. Leaving the outputs alone on
// failure lets FindResourceForLanguage keep the defaults it has already set.
HINSTANCE CExtResourceManager::FindResourceInModules(LPCWSTR type, LPCWSTR name, WORD language, WORD* outLanguage,
                                                     HRSRC* outResource) {
  for (RscInstEntry* entry : m_arrModules) {
    if (entry == nullptr || entry->m_hInstance == nullptr) continue;
    HRSRC found = ::FindResourceExW(entry->m_hInstance, type, name, language);
    if (found == nullptr) continue;
    SetOut(outLanguage, language);
    SetOut(outResource, found);
    return entry->m_hInstance;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The imposed font

LPCWSTR CExtResourceManager::GetFontFaceName() const {
  // Null, not an empty string, stands for no imposed font. The pointer leads into
  // m_strFontFaceName, so it must not be kept across a change of name.
  return m_strFontFaceName.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strFontFaceName);
}

void CExtResourceManager::SetFontFaceName(LPCWSTR name) {
  if (name == nullptr || *name == 0) {
    m_strFontFaceName.Empty();
    m_font.DeleteObject();
    return;
  }
  // Setting the same name again keeps the cached font, so a handle already sent to windows stays
  // valid.
  if (m_strFontFaceName == name) return;
  m_strFontFaceName = name;
  // The cached font was built for the old name; dropping it makes the next GetFont create one for
  // the new name.
  m_font.DeleteObject();
}

// Creates the font on first use and then returns the cached handle. m_font keeps ownership:
// callers must not delete the handle, which lasts until the face name changes or the manager is
// destroyed.
HFONT CExtResourceManager::GetFont() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (m_strFontFaceName.IsEmpty()) return nullptr;
  if (m_font.GetSafeHandle() != nullptr) return static_cast<HFONT>(m_font.GetSafeHandle());
  // The face name and its terminator must fit the font description.
  if (m_strFontFaceName.GetLength() >= LF_FACESIZE) return nullptr;
  // The description starts as a copy of the paint manager's normal font, so height, weight and the
  // other attributes match it and just the face differs. Without that font there is nothing to
  // copy and the result is null.
  LOGFONTW lf{};
  CFont& normal = g_PaintManagerHolder->m_FontNormal;
  if (normal.GetSafeHandle() == nullptr || ::GetObjectW(normal.GetSafeHandle(), sizeof lf, &lf) == 0) return nullptr;
  ::lstrcpynW(lf.lfFaceName, m_strFontFaceName, LF_FACESIZE);
  if (!m_font.CreateFontIndirect(&lf)) return nullptr;
  return static_cast<HFONT>(m_font.GetSafeHandle());
}

// The depth counts levels below the window: 0 reaches the window alone, 1 adds its direct
// children, 2 their children as well. Nothing is sent when no font is imposed, so windows then
// keep the font they have.
void CExtResourceManager::ApplyFontToWindow(HWND hWnd, int depth, bool redraw) {
  if (hWnd == nullptr || !::IsWindow(hWnd)) return;
  HFONT font = GetFont();
  if (font == nullptr) return;
  ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
  if (depth <= 0) return;
  for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    ApplyFontToWindow(child, depth - 1, redraw);
}

// ---------------------------------------------------------------------------------------------
// Finding resources

HINSTANCE CExtResourceManager::FindResourceForLanguage(LPCWSTR type, LPCWSTR name, WORD language, WORD* outLanguage,
                                                       HRSRC* outResource) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The outputs get their not-found values before any search, so a failed call never leaves a
  // caller's old values in them. In plain mode the language stays 0x0409 whichever variant the
  // system picks, because FindResourceW does not report one.
  SetOut(outLanguage, kFallbackLanguage);
  SetOut<HRSRC>(outResource, nullptr);
  if (!IsLanguageAware()) {
    HINSTANCE module = FrameworkModuleHolding(type, name);
    // The helper returns just the module, so the lookup is repeated to obtain the handle. The
    // language argument plays no part in plain mode.
    if (module != nullptr) SetOut(outResource, ::FindResourceW(module, name, type));
    return module;
  }
  // The manager's own modules come before the framework's resource module, so they can override
  // its resources in the same language.
  if (HINSTANCE module = FindResourceInModules(type, name, language, outLanguage, outResource)) return module;
  HRSRC found = nullptr;
  HINSTANCE module = FrameworkModuleHolding(type, name, language, &found);
  if (module == nullptr) return nullptr;
  SetOut(outLanguage, language);
  SetOut(outResource, found);
  return module;
}

// Language outranks module. For 0x0407 and 0x0409 the order is own modules in 0x0407, resource
// module in 0x0407, own modules in 0x0409, resource module in 0x0409. A 0x0407 resource in the
// resource module therefore beats a 0x0409 one in an own module.
HINSTANCE CExtResourceManager::FindResourceWithFallback(LPCWSTR type, LPCWSTR name, WORD language1, WORD language2,
                                                        WORD* outLanguage, HRSRC* outResource) {
  if (!IsLanguageAware()) return FindResourceForLanguage(type, name, language1, outLanguage, outResource);
  HINSTANCE module = FindResourceForLanguage(type, name, language1, outLanguage, outResource);
  // Equal languages would repeat the same failed search, so the second pass is skipped.
  if (module == nullptr && language2 != language1)
    module = FindResourceForLanguage(type, name, language2, outLanguage, outResource);
  return module;
}

HINSTANCE CExtResourceManager::FindResourceModule(LPCWSTR type, LPCWSTR name, WORD* outLanguage, HRSRC* outResource) {
  if (IsLanguageAware())
    return FindResourceWithFallback(type, name, m_wLanguage, kFallbackLanguage, outLanguage, outResource);
  return FindResourceForLanguage(type, name, kFallbackLanguage, outLanguage, outResource);
}

// ---------------------------------------------------------------------------------------------
// Copying resources

bool CExtResourceManager::LoadBufferForLanguage(CExtResourceMemoryBuffer& buffer, LPCWSTR type, LPCWSTR name,
                                                WORD language, WORD* outLanguage, HINSTANCE* outModule) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // As in FindResourceForLanguage, the outputs start at their not-found values; the plain branch
  // then replaces the module.
  SetOut(outLanguage, kFallbackLanguage);
  SetOut<HINSTANCE>(outModule, nullptr);
  if (!IsLanguageAware()) {
    // Reported as the framework's resource module, found or not, as for strings.
    SetOut(outModule, AfxGetResourceHandle());
    HINSTANCE module = FrameworkModuleHolding(type, name);
    if (module == nullptr) {
      // No load was attempted on this path, so the buffer has to be emptied here or it would keep
      // the bytes of an earlier resource.
      buffer.Free();
      return false;
    }
    // The language parameter is not used in plain mode; the copy asks for 0x0400, the user's
    // default.
    return buffer.LoadFromModule(module, type, name, kUserDefaultLocale);
  }
  // A resource of size 0 counts as found: the search ends with true and an empty buffer, and
  // neither the resource module nor the fallback language is tried.
  if (LoadBufferFromModules(buffer, type, name, language, outLanguage, outModule)) return true;
  HRSRC found = nullptr;
  HINSTANCE module = FrameworkModuleHolding(type, name, language, &found);
  if (module == nullptr || !buffer.LoadFromModule(module, type, name, language)) {
    // Covers the case where the module list was empty and nothing so far has cleared the buffer.
    buffer.Free();
    return false;
  }
  SetOut(outLanguage, language);
  SetOut(outModule, module);
  return true;
}

bool CExtResourceManager::LoadBufferWithFallback(CExtResourceMemoryBuffer& buffer, LPCWSTR type, LPCWSTR name,
                                                 WORD language1, WORD language2, WORD* outLanguage,
                                                 HINSTANCE* outModule) {
  if (!IsLanguageAware())
    return LoadBufferForLanguage(buffer, type, name, kUserDefaultLocale, outLanguage, outModule);
  if (LoadBufferForLanguage(buffer, type, name, language1, outLanguage, outModule)) return true;
  // When both languages fail, the outputs hold the not-found values set by the last
  // LoadBufferForLanguage call.
  return language2 != language1 && LoadBufferForLanguage(buffer, type, name, language2, outLanguage, outModule);
}

bool CExtResourceManager::LoadResourceBuffer(CExtResourceMemoryBuffer& buffer, LPCWSTR type, LPCWSTR name,
                                             WORD* outLanguage, HINSTANCE* outModule) {
  if (IsLanguageAware())
    return LoadBufferWithFallback(buffer, type, name, m_wLanguage, kFallbackLanguage, outLanguage, outModule);
  return LoadBufferForLanguage(buffer, type, name, kUserDefaultLocale, outLanguage, outModule);
}

// ---------------------------------------------------------------------------------------------
// Strings, menus, accelerators, bitmaps

bool CExtResourceManager::LoadStringWithFallback(CString& text, UINT id, WORD language1, WORD language2,
                                                 WORD* outLanguage, HINSTANCE* outModule) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Emptied first, so each failing return leaves no old text behind.
  text.Empty();
  if (!IsLanguageAware()) {
    // Where the framework's loader would look, read within the block's size; an empty string
    // counts as missing, as it does for the framework.
    SetOut(outLanguage, kFallbackLanguage);
    // String resources are stored in blocks of 16, numbered from 1: id 100 lies in block 100 / 16
    // + 1 = 7, as entry 100 % 16 = 4.
    LPCWSTR block = MAKEINTRESOURCEW(extres::StringBlockOf(id));
    HINSTANCE module = FrameworkModuleHolding(RT_STRING, block);
    SetOut(outModule, AfxGetResourceHandle());
    // A null module gives null data here, so the one test below covers a missing block, a damaged
    // one and an empty string.
    const ResourceBytes bytes = ResourceIn(module, RT_STRING, block);
    std::u16string found;
    if (bytes.data == nullptr || !extres::ReadStringTableEntry(bytes.data, bytes.size, id, &found) || found.empty())
      return false;
    // The length is passed explicitly because strings in a block carry a count and no terminator.
    text = CString(reinterpret_cast<const wchar_t*>(found.data()), static_cast<int>(found.size()));
    return true;
  }
  CExtResourceMemoryBuffer buffer;
  LPCWSTR block = MAKEINTRESOURCEW(extres::StringBlockOf(id));
  // The fallback works on whole blocks, not on single strings: once the block exists in language1,
  // language2 is not consulted, even if this string is empty there.
  if (!LoadBufferWithFallback(buffer, RT_STRING, block, language1, language2, outLanguage, outModule)) return false;
  std::u16string found;
  // A block cut short is damaged: the string is not there, and no module or language delivered it.
  if (!extres::ReadStringTableEntry(buffer.GetBuffer(), buffer.GetSize(), id, &found)) {
    // LoadBufferWithFallback has already reported the module and language of the block, so both
    // must be taken back.
    SetOut(outLanguage, kFallbackLanguage);
    SetOut<HINSTANCE>(outModule, nullptr);
    return false;
  }
  // An empty entry still returns true in language-aware mode, with text left empty; plain mode
  // returns false for it.
  if (!found.empty())
    text = CString(reinterpret_cast<const wchar_t*>(found.data()), static_cast<int>(found.size()));
  return true;
}

bool CExtResourceManager::LoadStringById(CString& text, UINT id, WORD* outLanguage, HINSTANCE* outModule) {
  return LoadStringWithFallback(text, id, m_wLanguage, kFallbackLanguage, outLanguage, outModule);
}

bool CExtResourceManager::LoadMenuWithFallback(CMenu& menu, LPCWSTR name, WORD language1, WORD language2,
                                               WORD* outLanguage, HINSTANCE* outModule) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Attach would replace the handle without destroying the menu behind it, so the old menu goes
  // first. A failed load therefore leaves the object without a menu.
  if (menu.GetSafeHmenu() != nullptr) menu.DestroyMenu();
  HMENU created = nullptr;
  if (IsLanguageAware()) {
    CExtResourceMemoryBuffer buffer;
    if (!LoadBufferWithFallback(buffer, RT_MENU, name, language1, language2, outLanguage, outModule)) return false;
    // The system trusts the template: a damaged one must not reach it.
    if (extres::IsSoundMenuTemplate(buffer.GetBuffer(), buffer.GetSize()))
      created = ::LoadMenuIndirectW(buffer.GetBuffer());
  } else {
    SetOut(outLanguage, kFallbackLanguage);
    HINSTANCE module = FrameworkModuleHolding(RT_MENU, name);
    // Unlike strings, menus report the module that really holds the resource, or null.
    SetOut(outModule, module);
    const ResourceBytes bytes = ResourceIn(module, RT_MENU, name);
    if (bytes.data != nullptr && extres::IsSoundMenuTemplate(bytes.data, bytes.size))
      created = ::LoadMenuIndirectW(bytes.data);
  }
  // Both modes meet here: a missing or unsound template and a refusal by the system end alike,
  // with the outputs reset.
  if (created == nullptr) {
    SetOut(outLanguage, kFallbackLanguage);
    SetOut<HINSTANCE>(outModule, nullptr);
    return false;
  }
  // From here on the CMenu owns the menu and destroys it.
  menu.Attach(created);
  return true;
}

bool CExtResourceManager::LoadMenuById(CMenu& menu, UINT id, WORD* outLanguage, HINSTANCE* outModule) {
  // MAKEINTRESOURCEW keeps the low 16 bits, so an id must fit them: 0x10064 would look up 0x0064.
  return LoadMenuByName(menu, MAKEINTRESOURCEW(id), outLanguage, outModule);
}

bool CExtResourceManager::LoadMenuByName(CMenu& menu, LPCWSTR name, WORD* outLanguage, HINSTANCE* outModule) {
  return LoadMenuWithFallback(menu, name, m_wLanguage, kFallbackLanguage, outLanguage, outModule);
}

// The caller owns the returned table and has to destroy it, in both modes, because it is built
// from the entries read rather than loaded by the system.
HACCEL CExtResourceManager::LoadAcceleratorsWithFallback(LPCWSTR name, WORD language1, WORD language2,
                                                         WORD* outLanguage, HINSTANCE* outModule) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  HACCEL table = nullptr;
  if (IsLanguageAware()) {
    CExtResourceMemoryBuffer buffer;
    // The outputs already hold the not-found values here, so returning directly is enough.
    if (!LoadBufferWithFallback(buffer, RT_ACCELERATOR, name, language1, language2, outLanguage, outModule))
      return nullptr;
    table = MakeAcceleratorTable(extres::ReadAcceleratorTable(buffer.GetBuffer(), buffer.GetSize()));
  } else {
    // The system's loader reads to the entry marked last: a table without that mark is read
    // here within its size instead.
    SetOut(outLanguage, kFallbackLanguage);
    HINSTANCE module = FrameworkModuleHolding(RT_ACCELERATOR, name);
    SetOut(outModule, module);
    const ResourceBytes bytes = ResourceIn(module, RT_ACCELERATOR, name);
    table = MakeAcceleratorTable(extres::ReadAcceleratorTable(bytes.data, bytes.size));
  }
  // A resource that was found but yields no table counts as not found, so the module and language
  // noted above are withdrawn.
  if (table == nullptr) {
    SetOut(outLanguage, kFallbackLanguage);
    SetOut<HINSTANCE>(outModule, nullptr);
  }
  return table;
}

HACCEL CExtResourceManager::LoadAcceleratorsByName(LPCWSTR name, WORD* outLanguage, HINSTANCE* outModule) {
  return LoadAcceleratorsWithFallback(name, m_wLanguage, kFallbackLanguage, outLanguage, outModule);
}

HACCEL CExtResourceManager::LoadAcceleratorsById(UINT id, WORD* outLanguage, HINSTANCE* outModule) {
  return LoadAcceleratorsByName(MAKEINTRESOURCEW(id), outLanguage, outModule);
}

bool CExtResourceManager::LoadBitmapWithFallback(CExtBitmap& bitmap, LPCWSTR name, WORD language1, WORD language2,
                                                 WORD* outLanguage, HINSTANCE* outModule) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Emptying first makes the IsBlank test below meaningful: an old picture would otherwise pass
  // for a successful load.
  bitmap.Empty();
  HRSRC resource = nullptr;
  // The module comes back as the return value and outModule is not passed on; it is written once
  // the picture is known to have loaded.
  HINSTANCE module = FindResourceWithFallback(RT_BITMAP, name, language1, language2, outLanguage, &resource);
  // Loading by handle keeps the language variant that the search chose; a new lookup by name could
  // pick another.
  if (module != nullptr && resource != nullptr) bitmap.LoadFromResourceHandle(module, resource, true, false);
  // One test covers both a resource that was not found and one that could not be read into a
  // picture.
  if (bitmap.IsBlank()) {
    // A resource that holds no picture delivers nothing.
    SetOut(outLanguage, kFallbackLanguage);
    SetOut<HINSTANCE>(outModule, nullptr);
    return false;
  }
  SetOut(outModule, module);
  return true;
}

bool CExtResourceManager::LoadBitmapByName(CExtBitmap& bitmap, LPCWSTR name, WORD* outLanguage,
                                           HINSTANCE* outModule) {
  return LoadBitmapWithFallback(bitmap, name, m_wLanguage, kFallbackLanguage, outLanguage, outModule);
}

bool CExtResourceManager::LoadBitmapById(CExtBitmap& bitmap, UINT id, WORD* outLanguage, HINSTANCE* outModule) {
  // The id travels as a name, so the 16-bit limit noted at LoadMenuById holds here and for
  // LoadAcceleratorsById too.
  return LoadBitmapByName(bitmap, MAKEINTRESOURCEW(id), outLanguage, outModule);
}
