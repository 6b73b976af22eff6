#include "app/browser_document.h"

#include <ocidl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app_utils.h"

namespace {

// A stream that reads the caller's bytes where they are: a page of hundreds of MB is not copied
// for the document to read it once. A document that keeps the stream after its Load gets a copy
// of its own then (TakeCopyIfKept), so the stream never outlives the caller's bytes.
class CBytesStream final : public IStream {
 public:
  CBytesStream(const void* data, size_t size) : m_data(static_cast<const BYTE*>(data)), m_size(size) {}

  void TakeCopyIfKept() {
    if (m_refs <= 1 || !m_own.empty() || !m_size) return;
    m_own.assign(m_data, m_data + m_size);
    m_data = m_own.data();
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IStream) || IsEqualIID(riid, IID_ISequentialStream)) {
      *ppv = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
  STDMETHODIMP_(ULONG) Release() override {
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
  }
  STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    const size_t n = std::min<size_t>(cb, m_size - m_pos);
    if (n) std::memcpy(pv, m_data + m_pos, n);
    m_pos += n;
    if (pcbRead) *pcbRead = static_cast<ULONG>(n);
    return n < cb ? S_FALSE : S_OK;
  }
  STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
  STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    LONGLONG base = 0;
    if (origin == STREAM_SEEK_CUR) base = static_cast<LONGLONG>(m_pos);
    else if (origin == STREAM_SEEK_END) base = static_cast<LONGLONG>(m_size);
    else if (origin != STREAM_SEEK_SET) return STG_E_INVALIDFUNCTION;
    const LONGLONG to = base + move.QuadPart;
    if (to < 0) return STG_E_INVALIDFUNCTION;
    m_pos = std::min<size_t>(static_cast<size_t>(to), m_size);
    if (newPosition) newPosition->QuadPart = m_pos;
    return S_OK;
  }
  STDMETHODIMP SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
  STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP Commit(DWORD) override { return S_OK; }
  STDMETHODIMP Revert() override { return S_OK; }
  STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHODIMP Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = m_size;
    stat->grfMode = STGM_READ;
    return S_OK;
  }
  STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

 private:
  ~CBytesStream() = default;
  const BYTE* m_data;
  size_t m_size;
  size_t m_pos = 0;
  std::vector<BYTE> m_own;
  LONG m_refs = 1;
};

HRESULT LoadFromMemory(IUnknown* document, const void* data, size_t size) {
  if (!document || (!data && size)) return E_POINTER;
  auto* stream = new CBytesStream(data, size);
  const HRESULT hr = LoadBrowserDocument(document, stream);
  stream->TakeCopyIfKept();
  stream->Release();
  return hr;
}

// The browser's document, or null before its first page.
IDispatch* BrowserDocument(CWebBrowser2* browser) {
  if (!browser || !::IsWindow(browser->GetSafeHwnd())) return nullptr;
  return browser->GetDocument();
}

}  // namespace

HRESULT LoadBrowserDocument(IUnknown* document, IStream* stream) {
  if (!document || !stream) return E_POINTER;
  IPersistStreamInit* persist = nullptr;
  HRESULT hr = document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
  if (FAILED(hr) || !persist) return FAILED(hr) ? hr : E_NOINTERFACE;
  hr = persist->InitNew();
  if (SUCCEEDED(hr)) hr = persist->Load(stream);
  persist->Release();
  return hr;
}

HRESULT LoadBrowserDocumentFromText(int count, IUnknown* document, const wchar_t* text) {
  if (count < 0) count = 0;
  return LoadFromMemory(document, text, static_cast<size_t>(count) * sizeof(wchar_t));
}

HRESULT LoadBrowserDocumentFromBytes(int count, IUnknown* document, const BYTE* bytes) {
  if (count < 0) count = 0;
  return LoadFromMemory(document, bytes, static_cast<size_t>(count));
}

void ReleaseInterface(IUnknown* object) {
  if (object) object->Release();
}

void WriteHtmlToDocument(IDispatch* document, const CString& html) {
  if (!document) return;
  // A long plain page goes to the stream as it is: a copy of it is as large as the page.
  if (FirstNonAscii(html) == html.GetLength()) {
    LoadBrowserDocumentFromText(html.GetLength(), document, html.GetString());
    return;
  }
  CString escaped = html;
  EscapeNonAsciiForHtml(escaped);
  LoadBrowserDocumentFromText(escaped.GetLength(), document, escaped.GetString());
}

void WriteBytesHtmlToDocument(IDispatch* document, int count, const BYTE* bytes) {
  if (!document || !bytes) return;
  LoadBrowserDocumentFromBytes(count, document, bytes);
}

void WriteHtmlToBrowser(CWebBrowser2* browser, const CString& html) {
  IDispatch* document = BrowserDocument(browser);
  WriteHtmlToDocument(document, html);
  ReleaseInterface(document);
}

void WriteBytesHtmlToBrowser(CWebBrowser2* browser, int count, const BYTE* bytes) {
  if (!bytes) return;
  IDispatch* document = BrowserDocument(browser);
  WriteBytesHtmlToDocument(document, count, bytes);
  ReleaseInterface(document);
}

bool WaitForBrowserDocument(HWND window, const int& loaded, DWORD timeoutMs) {
  const ULONGLONG start = ::GetTickCount64();
  // The window first: `loaded` may belong to an object that went with it.
  while (::IsWindow(window)) {
    if (loaded) return true;
    const ULONGLONG passed = ::GetTickCount64() - start;
    if (passed >= timeoutMs) return false;
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Nothing pending: sleep until a message arrives or the rest of the time has passed.
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeoutMs - passed), QS_ALLINPUT);
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The program is ending: leave the quit for the outer loop.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return false;
}
