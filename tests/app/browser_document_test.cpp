// Writing pages into a browser's document: a recording document shows what arrives, the
// program's web-browser control shows the page it then holds.
#include <gtest/gtest.h>

#include <ocidl.h>

#include <algorithm>
#include <string>

#include "app/browser_document.h"
#include "app/browser_document_probe.h"

namespace {

// A document that records what it is loaded with; optionally without stream loading.
class RecordingDocument : public IDispatch, public IPersistStreamInit {
 public:
  // When false, QueryInterface refuses IPersistStreamInit while IDispatch still works, which
  // stands for a document that cannot be loaded from a stream.
  bool loadable = true;
  bool keepsStream = false;  // reads the stream only after its Load, as a document loading later would
  IStream* kept = nullptr;
  int initNewCalls = 0;
  HRESULT initNewAnswer = S_OK;
  std::string loaded;
  // Starts at 1 for the test's own hold on the object, so a count back at 1 after a call proves
  // that each AddRef was matched by a Release.
  LONG refs = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // Both bases derive from IUnknown, so IUnknown is answered through the IDispatch base: the
    // pointer stays unambiguous and the same for each query.
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else if (loadable && iid == IID_IPersistStreamInit) {
      *out = static_cast<IPersistStreamInit*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  // Only counts and never deletes, because the tests keep the document on the stack.
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override {
    // The extra reference keeps the stream alive after Load returns; the test that sets
    // keepsStream has to release it.
    if (keepsStream) {
      kept = stream;
      kept->AddRef();
      return S_OK;
    }
    ReadAll(stream);
    return S_OK;
  }
  // Appends to loaded in pieces of up to 4096 bytes, from the stream's current position. A short
  // read still counts as success, so the end is recognised by a read of zero bytes.
  void ReadAll(IStream* stream) {
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) loaded.append(buffer, read);
  }
  HRESULT STDMETHODCALLTYPE Save(IStream*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
  // The call is counted before the answer is chosen, and a failing answer leaves loaded untouched.
  HRESULT STDMETHODCALLTYPE InitNew() override {
    ++initNewCalls;
    if (FAILED(initNewAnswer)) return initNewAnswer;
    loaded.clear();
    return S_OK;
  }
};

// The bytes as they lie in memory, two per wchar_t on Windows, with neither byte order mark nor
// terminator: L"<p" gives 4 bytes.
std::string Utf16Bytes(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

TEST(BrowserDocument, TextArrivesEscapedAndWithoutTerminator) {
  RecordingDocument document;
  browserprobe::WriteHtmlToDocument(&document, L"<p>10\x00b0 \x20ac</p>");
  EXPECT_EQ(document.initNewCalls, 1);
  // U+00B0 is 176 and U+20AC is 8364 in decimal. The string comparison includes the length, so a
  // terminator sent along would show as two extra zero bytes.
  EXPECT_EQ(document.loaded, Utf16Bytes(L"<p>10&#176; &#8364;</p>"));
  EXPECT_EQ(document.refs, 1) << "every interface released";
}

TEST(BrowserDocument, BytesArriveAsTheyAre) {
  RecordingDocument document;
  const BYTE page[] = {'<', 'b', '>', 0xB0, '<', '/', 'b', '>'};
  // 0xB0 must stay a single byte: escaping or widening it would change the 8 bytes compared below.
  browserprobe::WriteBytesHtmlToDocument(&document, sizeof page, page);
  EXPECT_EQ(document.loaded, std::string(reinterpret_cast<const char*>(page), sizeof page));
  EXPECT_EQ(document.refs, 1);
}

// A document that keeps the stream past its Load reads the page later all the same, after the
// writer has reused its text.
TEST(BrowserDocument, AKeptStreamStillReadsThePageAfterTheWriterLetGo) {
  RecordingDocument document;
  document.keepsStream = true;
  // 10007 characters make 20014 bytes, so ReadAll needs several rounds of its 4096-byte buffer.
  const std::wstring expected = L"<p>" + std::wstring(10000, L'x') + L"</p>";
  CString page(expected.c_str());
  browserprobe::WriteHtmlToDocument(&document, page);
  // Overwritten where it lies, so a stream still pointing at it reads the new text for sure.
  const int length = page.GetLength();
  std::fill_n(page.GetBuffer(), length, L'#');
  page.ReleaseBuffer(length);
  ASSERT_NE(document.kept, nullptr);
  // Load left the stream unread, but its position is not taken for granted: the page is read from
  // the first byte.
  LARGE_INTEGER start = {};
  document.kept->Seek(start, STREAM_SEEK_SET, nullptr);
  document.ReadAll(document.kept);
  // Zero means the kept reference was the last one, so the writer had let go of its own. The
  // stream is gone after this, hence the reading comes first.
  EXPECT_EQ(document.kept->Release(), 0u);
  EXPECT_EQ(document.loaded, Utf16Bytes(expected));
}

TEST(BrowserDocument, AnEmptyPageLoadsAnEmptyStream) {
  RecordingDocument document;
  // Old content makes the check meaningful: an empty stream appends nothing, so only InitNew can
  // have cleared it.
  document.loaded = "old";
  browserprobe::WriteHtmlToDocument(&document, L"");
  EXPECT_EQ(document.initNewCalls, 1);
  EXPECT_TRUE(document.loaded.empty());
}

// The document gets the page even when it refuses to start afresh, and the load's answer is
// the one returned.
TEST(BrowserDocument, TheStreamIsLoadedWhateverInitNewAnswers) {
  RecordingDocument document;
  document.initNewAnswer = E_FAIL;
  // The count is in characters, not bytes: 2 here, arriving as 4 bytes.
  EXPECT_EQ(LoadBrowserDocumentFromText(2, static_cast<IDispatch*>(&document), L"<p"), S_OK);
  EXPECT_EQ(document.initNewCalls, 1);
  EXPECT_EQ(document.loaded, Utf16Bytes(L"<p"));
  EXPECT_EQ(document.refs, 1);
}

// A negative count is no page: the load fails and the document keeps what it held.
TEST(BrowserDocument, ANegativeCountLoadsNothing) {
  const struct {
    const char* name;
    // Lambdas without captures convert to plain function pointers, which lets one table hold both
    // loaders with their different parameters.
    HRESULT (*load)(IDispatch*);
  } cases[] = {
      {"text", [](IDispatch* d) { return LoadBrowserDocumentFromText(-1, d, L"x"); }},
      {"bytes", [](IDispatch* d) { return LoadBrowserDocumentFromBytes(-3, d, reinterpret_cast<const BYTE*>("x")); }},
  };
  for (const auto& c : cases) {
    RecordingDocument document;
    document.loaded = "old";
    EXPECT_TRUE(FAILED(c.load(&document))) << c.name;
    EXPECT_EQ(document.initNewCalls, 0) << c.name;
    EXPECT_EQ(document.loaded, "old") << c.name;
    EXPECT_EQ(document.refs, 1) << c.name;
  }
}

TEST(BrowserDocument, NothingHappensWithoutALoadableDocument) {
  RecordingDocument fixed;
  fixed.loadable = false;
  browserprobe::WriteHtmlToDocument(&fixed, L"<p>x</p>");
  EXPECT_EQ(fixed.initNewCalls, 0);
  EXPECT_EQ(fixed.refs, 1);
  // QueryInterface's refusal comes back to the caller as the result.
  EXPECT_EQ(LoadBrowserDocumentFromText(1, static_cast<IDispatch*>(&fixed), L"x"), E_NOINTERFACE);
  EXPECT_EQ(LoadBrowserDocument(nullptr, nullptr), E_POINTER);

  // These calls return nothing to check; the test passes when they come back without a crash,
  // given a null document, null bytes, a null browser and a browser object on which Create was
  // never called.
  browserprobe::WriteHtmlToDocument(nullptr, L"<p>x</p>");
  browserprobe::WriteBytesHtmlToDocument(&fixed, 1, nullptr);
  WriteHtmlToBrowser(nullptr, L"<p>x</p>");
  CWebBrowser2 notCreated;
  WriteHtmlToBrowser(&notCreated, L"<p>x</p>");
}

TEST(BrowserDocument, TheBrowserControlShowsTheWrittenPage) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  CWebBrowser2 browser;
  ASSERT_TRUE(browser.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1369));
  // The blank page gives the control a document to write into.
  browser.Navigate(L"about:blank");

  WriteHtmlToBrowser(&browser, L"<html><body><p>Seat 1: 55\x00b0</p></body></html>");
  // The reference is expected as written, not turned into the degree sign, so this compares the
  // page's source.
  EXPECT_STREQ(browser.GetDocumentHtml(), L"<html><body><p>Seat 1: 55&#176;</p></body></html>");
  EXPECT_GE(browser.GetDocumentText().Find(L"Seat 1: 55"), 0);

  const char bytes[] = "<p>bytes page</p>";
  // The size leaves out the literal's terminator, giving 17 bytes. The exact match below also
  // shows that this page replaces the earlier one instead of following it.
  WriteBytesHtmlToBrowser(&browser, static_cast<int>(sizeof bytes - 1), reinterpret_cast<const BYTE*>(bytes));
  EXPECT_STREQ(browser.GetDocumentHtml(), L"<p>bytes page</p>");
  // Takes the child control's window down while both window objects still exist.
  parent.DestroyWindow();
}

}  // namespace
