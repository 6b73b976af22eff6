/*
 * Reads a toolbar resource as an array of 16-bit words: Load finds and locks the bytes, and Parse
 * checks them and copies the button size and ids into the object.
 */
#include "framework/toolbar_resource.h"

#include "framework/fwstate.h"

BOOL CToolBarResource::Parse(const void* lpData, DWORD cbData) {
  m_cxButton = m_cyButton = 0;
  m_ids.clear();
  const auto* words = static_cast<const WORD*>(lpData);
  const DWORD available = cbData / sizeof(WORD);
  if (words == nullptr || available < 4) return FALSE;
  const DWORD count = words[3];
  // At least 4 words are present here, so the subtraction cannot wrap; a count of 5 needs 9 words,
  // or 18 bytes.
  if (available - 4 < count) return FALSE;
  m_cxButton = words[1];
  m_cyButton = words[2];
  m_ids.assign(words + 4, words + 4 + count);
  return TRUE;
}

BOOL CToolBarResource::Load(LPCTSTR lpszResourceName, HINSTANCE hInst) {
  m_cxButton = m_cyButton = 0;
  m_ids.clear();
  if (hInst == nullptr) hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
  HRSRC info = ::FindResourceW(hInst, lpszResourceName, RT_TOOLBAR);
  if (info == nullptr) return FALSE;
  HGLOBAL handle = ::LoadResource(hInst, info);
  const void* data = handle != nullptr ? ::LockResource(handle) : nullptr;
  if (data == nullptr) return FALSE;
  return Parse(data, ::SizeofResource(hInst, info));
}
