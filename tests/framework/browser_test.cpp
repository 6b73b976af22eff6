// The web-browser control as hosted by a dialog: navigation to resources and
// files with its completion events, pages written into its document through
// a stream, and the text it shows.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/afxwin.h"
#include "framework/htmltext.h"
#include "framework/image.h"
#include "framework/webbrowser.h"
#include "framework/webdocument.h"
#include "gui_harness.h"
#include "test_util.h"
#include "ui_resources.h"
#include "ui_test_util.h"

namespace {

class CBrowserTestApp : public CWinApp {
 public:
  CBrowserTestApp() : CWinApp(L"Browser Test") {}
  BOOL InitApplication() override { return TRUE; }
};
CBrowserTestApp theApp;

// Constructed at namespace scope, so control containment is switched on before any test creates
// the dialog that hosts the browser. Being declared after theApp in the same file, it is also
// initialised after it.
struct ContainerReady {
  ContainerReady() { AfxEnableControlContainer(); }
} g_containerReady;

std::wstring ModulePath() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// Hosts the control and records the events it fires. The tests act on m_browser, pump messages and
// then read the counters and addresses gathered here.
class CBrowserDialog : public CDialog {
 public:
  CBrowserDialog() : CDialog(IDD_BROWSER) {}
  CWebBrowser2 m_browser;
  std::vector<CString> m_completed;  // DocumentComplete addresses
  int m_navigated = 0;
  bool m_closeOnNavigate = false;
  // Overwritten at every DocumentComplete, so it tells only about the latest one.
  bool m_sawDispatch = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_BROWSER, m_browser); }
  void OnNavigateComplete(LPDISPATCH, VARIANT*) {
    ++m_navigated;
    // Destroys the dialog, and the browser window with it, while the control is still inside its
    // own event call. The count is raised first, and the C++ object outlives its window because
    // the fixture owns it, so the test can still read the members afterwards.
    if (m_closeOnNavigate) DestroyWindow();
  }
  void OnDocumentComplete(LPDISPATCH pDisp, VARIANT* URL) {
    m_sawDispatch = pDisp != nullptr;
    // An address that is missing or not a string is stored as "?". The vector still grows, which
    // ends the wait in NavigateAndWait, while a comparison with the expected address fails.
    m_completed.push_back(URL && URL->vt == VT_BSTR ? CString(URL->bstrVal) : CString(L"?"));
  }
  DECLARE_EVENTSINK_MAP()
};

// Routes events by control ID and dispatch ID. The VTS_ lists must match the handlers' parameters,
// here an LPDISPATCH and a VARIANT*, because the event's arguments are unpacked according to them.
BEGIN_EVENTSINK_MAP(CBrowserDialog, CDialog)
  ON_EVENT(CBrowserDialog, IDC_BROWSER, DISPID_NAVIGATECOMPLETE2, &CBrowserDialog::OnNavigateComplete,
           VTS_DISPATCH VTS_PVARIANT)
  ON_EVENT(CBrowserDialog, IDC_BROWSER, DISPID_DOCUMENTCOMPLETE, &CBrowserDialog::OnDocumentComplete,
           VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

class Browser : public testing::Test {
 protected:
  void SetUp() override {
    // The tests use m_browser straight after this call, so creating the dialog must also run the
    // data exchange that binds the member to the template's control.
    ASSERT_TRUE(dialog.Create(IDD_BROWSER, CWnd::GetDesktopWindow()));
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // A test may already have closed the dialog, which leaves m_hWnd null; destroying is then
    // skipped.
    if (dialog.m_hWnd) dialog.DestroyWindow();
  }
  bool NavigateAndWait(const std::wstring& url) {
    // The count is taken before Navigate, so a completion is noticed whether it arrives during the
    // call or later while messages are pumped. The result is false if no new completion comes
    // before PumpUntil gives up.
    size_t before = dialog.m_completed.size();
    dialog.m_browser.Navigate(url.c_str());
    return fwtest::PumpUntil([&] { return dialog.m_completed.size() > before; });
  }
  CString ShownText() {
    CString text;
    // Child window 1 of the control is its text view. Reading that window's text checks what is
    // displayed, apart from the markup that GetDocumentHtml returns.
    dialog.m_browser.GetDlgItem(1)->GetWindowText(text);
    return text;
  }
  CBrowserDialog dialog;
};

// The way programs write a page: the document's stream interface.
HRESULT LoadIntoDocument(CWebBrowser2& browser, const void* data, SIZE_T bytes) {
  // The caller owns the reference GetDocument returns, hence the Release at the end. Without a
  // document there is nothing to write into, and E_POINTER is returned.
  LPDISPATCH document = browser.GetDocument();
  if (document == nullptr) return E_POINTER;
  IPersistStreamInit* persist = nullptr;
  HRESULT hr = document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
  if (SUCCEEDED(hr)) {
    // A stream over global memory needs a movable block, which has to be locked to get an address
    // for the copy.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    memcpy(::GlobalLock(memory), data, bytes);
    ::GlobalUnlock(memory);
    // TRUE below hands the block to the stream, which frees it on its last Release. That is why no
    // GlobalFree follows.
    IStream* stream = nullptr;
    ::CreateStreamOnHGlobal(memory, TRUE, &stream);
    // GlobalAlloc may round a block up, and the new stream takes the block's size as its own.
    // Setting the exact size keeps padding bytes from being read as part of the page.
    ULARGE_INTEGER size;
    size.QuadPart = bytes;
    stream->SetSize(size);
    hr = persist->InitNew();
    // Load runs only after InitNew has succeeded, so hr carries the first failure back to the
    // caller.
    if (SUCCEEDED(hr)) hr = persist->Load(stream);
    stream->Release();
    persist->Release();
  }
  document->Release();
  return hr;
}

TEST_F(Browser, APageOfTheProgramsResourcesLoadsAndCompletes) {
  std::wstring url = L"res://" + ModulePath() + L"/102";
  // Creating the control loads nothing by itself; the state leaves UNINITIALIZED only through the
  // navigation below.
  EXPECT_EQ(dialog.m_browser.GetReadyState(), READYSTATE_UNINITIALIZED);
  ASSERT_TRUE(NavigateAndWait(url));
  EXPECT_EQ(dialog.m_navigated, 1);
  ASSERT_EQ(dialog.m_completed.size(), 1u);
  EXPECT_EQ(dialog.m_completed[0], CString(url.c_str()));
  EXPECT_TRUE(dialog.m_sawDispatch);
  EXPECT_EQ(dialog.m_browser.GetReadyState(), READYSTATE_COMPLETE);
  EXPECT_EQ(dialog.m_browser.GetLocationURL(), CString(url.c_str()));
  // The document keeps its markup, while the text view holds plain text with CRLF between lines,
  // so both are checked.
  EXPECT_NE(dialog.m_browser.GetDocumentHtml().Find(L"<h1>Placeholder</h1>"), -1);
  EXPECT_EQ(ShownText(), L"Placeholder\r\nFish & chips <3");
  // The type may be named too.
  ASSERT_TRUE(NavigateAndWait(L"res://" + ModulePath() + L"/23/#102"));
  EXPECT_EQ(ShownText(), L"Placeholder\r\nFish & chips <3");
}

// A page of many times the stream's read size reads whole, from where the stream stands.
TEST_F(Browser, ALongStreamReadsWholeFromItsPosition) {
  // Navigating to the blank page first gives the control a document whose stream interface can be
  // asked for.
  ASSERT_TRUE(NavigateAndWait(L"about:blank"));
  std::wstring page = L"<html><body><p>";
  // Each item has 10 fixed characters plus its number. The 20,000 numbers add 88,890 digits,
  // making 288,890 characters or about 578 KB of wide text.
  for (int i = 0; i < 20000; ++i) page += L"AsKsQhJh" + std::to_wstring(i) + L", ";
  page += L"end</p></body></html>";
  const std::wstring skipped = L"SKIP";
  const std::wstring bytes = skipped + page;
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() * sizeof(wchar_t));
  memcpy(::GlobalLock(memory), bytes.data(), bytes.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  IStream* stream = nullptr;
  ASSERT_EQ(::CreateStreamOnHGlobal(memory, TRUE, &stream), S_OK);
  LARGE_INTEGER past;
  // Moves past "SKIP", 4 characters of 2 bytes, so to byte 8. A loader that rewound the stream
  // would put that word in front of the page and fail the comparison below.
  past.QuadPart = static_cast<LONGLONG>(skipped.size() * sizeof(wchar_t));
  stream->Seek(past, STREAM_SEEK_SET, nullptr);
  LPDISPATCH document = dialog.m_browser.GetDocument();
  ASSERT_NE(document, nullptr);
  IPersistStreamInit* persist = nullptr;
  ASSERT_EQ(document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)), S_OK);
  // Unlike LoadIntoDocument, this calls Load without InitNew, on the document the navigation left.
  EXPECT_EQ(persist->Load(stream), S_OK);
  persist->Release();
  document->Release();
  stream->Release();
  EXPECT_EQ(std::wstring(dialog.m_browser.GetDocumentHtml().GetString()), page);
}

TEST_F(Browser, AWrittenPageReplacesTheShownOne) {
  ASSERT_TRUE(NavigateAndWait(L"about:blank"));
  EXPECT_EQ(ShownText(), L"");
  std::wstring page = L"<html><body><table><tr><td>UTG</td><td>52.10%</td></tr>"
                      L"<tr><td>BB</td><td>47.90%</td></tr></table></body></html>";
  ASSERT_EQ(LoadIntoDocument(dialog.m_browser, page.data(), page.size() * sizeof(wchar_t)), S_OK);
  // Cells of a row are parted by a tab and rows by CRLF, so a table stays readable as plain text.
  EXPECT_EQ(ShownText(), L"UTG\t52.10%\r\nBB\t47.90%");
  EXPECT_EQ(dialog.m_browser.GetDocumentHtml(), CString(page.c_str()));
  // Bytes in the 8-bit code page, as a file holds them.
  const char bytes[] = "<p>Temperature: 20\xB0</p>";
  // The size leaves out the literal's closing zero. 0xB0 is a UTF-8 continuation byte with no lead
  // byte before it, so the text cannot be UTF-8 and the code page turns it into the degree sign.
  ASSERT_EQ(LoadIntoDocument(dialog.m_browser, bytes, sizeof bytes - 1), S_OK);
  EXPECT_EQ(ShownText(), L"Temperature: 20\u00B0");
  EXPECT_EQ(dialog.m_completed.size(), 1u);  // writing is not navigating
}

// A stream of known size is read whole whatever it holds: wide text with or without its mark,
// UTF-8 and 8-bit bytes of even length, a zero inside; the document holds what the bytes decode to.
TEST_F(Browser, EveryKindOfStreamHoldsWhatItsBytesDecodeTo) {
  ASSERT_TRUE(NavigateAndWait(L"about:blank"));
  auto wide = [](const std::wstring& text, bool mark) {
    const std::size_t start = mark ? 2 : 0, size = text.size() * sizeof(wchar_t);
    // Filling with 0xFF already sets the first byte of the little-endian mark FF FE, so only v[1]
    // needs changing. Without a mark, start is 0 and the copy overwrites the whole fill.
    std::vector<unsigned char> v(start + size, 0xFF);
    if (mark) v[1] = 0xFE;
    std::memcpy(v.data() + start, text.data(), size);
    return v;
  };
  // Both byte lists hold 10 bytes. An even count could also be wide text, so length alone cannot
  // decide how to read them.
  const std::vector<unsigned char> streams[] = {
      wide(L"<p>wide é</p>", false),
      wide(L"<p>marked</p>", true),
      wide(std::wstring(L"<p>cut") + L'\0' + L"after</p>", false),
      {'<', 'p', '>', 0xC3, 0xA9, 'x', '<', '/', 'p', '>'},  // UTF-8, even length
      {'<', 'p', '>', '2', '0', 0xB0, '<', '/', 'p', '>'},   // 8-bit, even length
  };
  for (const auto& bytes : streams) {
    // The expected text comes from the decoder itself, so this loop checks that loading passes on
    // the right bytes. Whether they are decoded correctly is checked with literal results in
    // BytesAreDecodedByTheirMarksAndContents.
    const std::wstring expected = fw::detail::DecodePageBytes(bytes);
    ASSERT_EQ(LoadIntoDocument(dialog.m_browser, bytes.data(), bytes.size()), S_OK);
    EXPECT_EQ(std::wstring(dialog.m_browser.GetDocumentHtml().GetString()), expected);
  }
  // The third stream has a zero after "cut". Decoding stops there, although the loader was given
  // the bytes behind it too.
  EXPECT_EQ(fw::detail::DecodePageBytes(streams[2]), L"<p>cut");
}

// A stream that hands out a few bytes per read, as a pipe does, and may keep its size to itself.
class TrickleStream : public IStream {
 public:
  // The inner stream is borrowed: no reference is taken or given back here, so the caller must
  // keep it alive while this object is in use and release it afterwards.
  TrickleStream(IStream* inner, bool tellsSize) : m_inner(inner), m_tellsSize(tellsSize) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  // The counts are constant because the test keeps this object on the stack; a Release that
  // deleted it would be wrong.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* read) override {
    // Seven is odd, so a read of wide text ends in the middle of a character: 3 whole characters
    // and one byte of the fourth. The loader must join the pieces and must not take a short read
    // for the end.
    return m_inner->Read(pv, std::min<ULONG>(cb, 7), read);
  }
  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* w) override { return m_inner->Write(pv, cb, w); }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER d, DWORD o, ULARGE_INTEGER* n) override { return m_inner->Seek(d, o, n); }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* s, DWORD f) override {
    // Refusing Stat makes the loader find the end by reading or seeking, both of which are still
    // forwarded.
    return m_tellsSize ? m_inner->Stat(s, f) : E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
 private:
  IStream* m_inner;
  bool m_tellsSize;
};

TEST_F(Browser, AStreamOfShortReadsReadsWhole) {
  ASSERT_TRUE(NavigateAndWait(L"about:blank"));
  std::wstring page = L"<html><body><p>";
  // Gives nearly 41,000 characters, so the wide form takes more than 11,000 reads of 7 bytes.
  for (int i = 0; i < 3000; ++i) page += L"AsKsQhJh" + std::to_wstring(i) + L", ";
  page += L"end</p></body></html>";
  // Copying character by character is a valid conversion only because the page is plain ASCII.
  std::string narrow(page.begin(), page.end());
  // Runs four cases: size told or hidden, each with wide and with 8-bit text. All must end in the
  // same page.
  for (bool tellsSize : {true, false})
    for (bool wideText : {true, false}) {
      const void* data = wideText ? static_cast<const void*>(page.data()) : narrow.data();
      const SIZE_T size = wideText ? page.size() * sizeof(wchar_t) : narrow.size();
      HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
      memcpy(::GlobalLock(memory), data, size);
      ::GlobalUnlock(memory);
      IStream* inner = nullptr;
      ASSERT_EQ(::CreateStreamOnHGlobal(memory, TRUE, &inner), S_OK);
      TrickleStream stream(inner, tellsSize);
      LPDISPATCH document = dialog.m_browser.GetDocument();
      IPersistStreamInit* persist = nullptr;
      ASSERT_EQ(document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)), S_OK);
      EXPECT_EQ(persist->Load(&stream), S_OK);
      persist->Release();
      document->Release();
      // Released only after Load has finished with the wrapper; this last reference also frees the
      // memory block.
      inner->Release();
      // The two flags print as digits on failure, so "10" means a told size with 8-bit text.
      EXPECT_EQ(std::wstring(dialog.m_browser.GetDocumentHtml().GetString()), page) << tellsSize << wideText;
    }
}

TEST_F(Browser, APageThatCannotLoadStillCompletesWithANotice) {
  // No such resource exists, yet the wait must succeed: a failed load still fires
  // DocumentComplete, and a notice takes the page's place.
  ASSERT_TRUE(NavigateAndWait(L"res://" + ModulePath() + L"/4242"));
  EXPECT_NE(ShownText().Find(L"cannot be shown"), -1);
  // The .invalid domain is reserved and never resolves, so the outcome does not depend on the
  // network.
  ASSERT_TRUE(NavigateAndWait(L"http://example.invalid/page.html"));
  EXPECT_NE(ShownText().Find(L"example.invalid"), -1);
}

TEST_F(Browser, FilesLoadByPathAndByAddress) {
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"fw_browser_page.html";
  {
    // The enclosing block destroys the CFile, and so closes the file, before the browser opens it.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // Starts with the UTF-8 mark, which must not show up in the text. Inside <pre> the double
    // blank is kept, and the line feed is shown as CRLF.
    const char text[] = "\xEF\xBB\xBF<pre>a  b\nc</pre>";
    file.Write(text, sizeof text - 1);
  }
  ASSERT_TRUE(NavigateAndWait(path));
  EXPECT_EQ(ShownText(), L"a  b\r\nc");
  std::wstring address = L"file:///" + path;
  for (wchar_t& c : address)
    if (c == L'\\') c = L'/';
  ASSERT_TRUE(NavigateAndWait(address));
  EXPECT_EQ(ShownText(), L"a  b\r\nc");
  ::DeleteFileW(path.c_str());
}

TEST_F(Browser, AHandlerMayCloseTheDialogOnTheFirstEvent) {
  dialog.m_closeOnNavigate = true;
  // Copied now because the dialog's own m_hWnd no longer holds the handle once the window is gone.
  HWND hWnd = dialog.m_hWnd;
  dialog.m_browser.Navigate(L"about:blank");
  EXPECT_TRUE(fwtest::PumpUntil([&] { return !::IsWindow(hWnd); }));
  // Pumps a little longer so that an event still queued for the destroyed control would show up in
  // the checks below.
  fwtest::Pump(50);
  EXPECT_EQ(dialog.m_navigated, 1);
  EXPECT_TRUE(dialog.m_completed.empty());
}

TEST_F(Browser, OnlyTheLatestNavigationCompletes) {
  dialog.m_browser.Navigate(L"about:blank");
  dialog.m_browser.Navigate((L"res://" + ModulePath() + L"/102").c_str());
  // Pumps for a fixed time instead of waiting for the first completion, since stopping there could
  // miss a second one from the superseded navigation.
  fwtest::Pump(100);
  ASSERT_EQ(dialog.m_completed.size(), 1u);
  EXPECT_NE(dialog.m_completed[0].Find(L"102"), -1);
}

TEST_F(Browser, ShowsThePageTextReadOnly) {
  dialog.SetWindowPos(nullptr, 40, 40, 420, 300, SWP_NOZORDER);
  ASSERT_TRUE(NavigateAndWait(L"res://" + ModulePath() + L"/102"));
  std::wstring page = L"<html><body><h2>Result</h2><table><tr><td>Seat</td><td>Equity</td></tr>"
                      L"<tr><td>UTG:&nbsp;AAKK</td><td>61.40%</td></tr><tr><td>BB:&nbsp;random</td>"
                      L"<td>38.60%</td></tr></table><p>Simulated 250,000 deals.</p></body></html>";
  LoadIntoDocument(dialog.m_browser, page.data(), page.size() * sizeof(wchar_t));
  CWnd* view = dialog.m_browser.GetDlgItem(1);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetStyle() & ES_READONLY);
  // The dialog lays the control out; the text view fills the control.
  CRect client;
  dialog.GetClientRect(&client);
  dialog.m_browser.MoveWindow(&client);
  CRect viewRect;
  // Window rectangles are in screen coordinates and the client rectangle is not, so only their
  // sizes are compared.
  view->GetWindowRect(&viewRect);
  EXPECT_EQ(viewRect.Size(), client.Size());
  dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  gui::Image shot = gui::CaptureWindow(dialog.m_hWnd);
  ASSERT_FALSE(shot.Empty());
  gui::SaveCapture(shot, L"fw_browser");
  // Text on a white page.
  RECT page_area = {20, 60, shot.width - 20, shot.height - 20};
  // An area left blank would show a single colour; a count above two needs text drawn on it.
  EXPECT_GT(gui::CountColours(shot, page_area), 2);
}

TEST(PageText, ReadsAsTheReaderSeesIt) {
  struct Case {
    const wchar_t* html;
    const wchar_t* text;
  };
  // Blank runs collapse to one, but &nbsp; and <pre> text are kept. An unknown entity stays as
  // written, an image is replaced by its alt text or by nothing, empty paragraphs add no lines,
  // and an unclosed tag is dropped.
  const Case cases[] = {
      {L"<b>bold</b>   and\n\n plain", L"bold and plain"},
      {L"a<br>b<br/>c", L"a\r\nb\r\nc"},
      {L"<p>one</p><p>two</p>", L"one\r\ntwo"},
      {L"x&nbsp;&nbsp;y &amp; &lt;z&gt; &#65;&#x42; &unknown;", L"x  y & <z> AB &unknown;"},
      {L"<head><title>T</title><style>p{}</style></head><script>var a='<p>';</script>shown", L"shown"},
      {L"be<!-- hidden <p> -->fore", L"before"},
      {L"<img src=\"res://x/card_as.png\" alt=\"As\"> <img src=a.png>", L"As"},
      {L"<ul><li>one<li>two</ul>", L"- one\r\n- two"},
      {L"<pre>  keep\n  lines</pre>after", L"  keep\r\n  lines\r\nafter"},
      {L"<p></p><p></p><p></p>end", L"end"},
      {L"unclosed <b", L"unclosed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.html).GetString());
    EXPECT_EQ(fw::detail::HtmlToText(c.html), std::wstring(c.text));
  }
}

TEST(PageText, LongLinesAreBrokenAtTheirLastBlank) {
  using fw::detail::BreakLongLines;
  // At width 6, "abc def" is one too long, so its blank becomes the line end, while "abc de" just
  // fits. A word with no blank is cut at the width, existing line ends start the count afresh, and
  // width 0 turns breaking off.
  struct Case {
    const wchar_t* text;
    std::size_t width;
    const wchar_t* broken;
  } cases[] = {
      {L"", 4, L""},
      {L"abc de", 6, L"abc de"},
      {L"abc def", 6, L"abc\r\ndef"},
      {L"ab cd ef gh", 5, L"ab cd\r\nef gh"},
      {L"abcdefgh", 3, L"abc\r\ndef\r\ngh"},
      {L"abc\r\ndefg hi", 4, L"abc\r\ndefg\r\nhi"},
      {L"a b", 0, L"a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    EXPECT_EQ(BreakLongLines(c.text, c.width), std::wstring(c.broken));
  }
  // A listing of many items on one line: every line within the width, nothing lost but the
  // blanks that became line ends.
  std::wstring listing;
  for (int i = 0; i < 20000; ++i) listing += L"AKQJds, ";
  const std::wstring broken = BreakLongLines(listing, 400);
  std::size_t start = 0, longest = 0, ends = 0;
  for (std::size_t at = broken.find(L"\r\n"); at != std::wstring::npos; at = broken.find(L"\r\n", start)) {
    longest = std::max(longest, at - start);
    start = at + 2;
    ++ends;
  }
  EXPECT_LE(longest, 400u);
  // A break at a blank swaps one character for two, so the text grows by exactly one per line end.
  // Losing a character or cutting inside an item would upset the sum.
  EXPECT_EQ(broken.size(), listing.size() + ends);
}

TEST(PageText, BytesAreDecodedByTheirMarksAndContents) {
  using fw::detail::DecodePageBytes;
  auto bytes = [](std::initializer_list<int> b) {
    std::vector<unsigned char> v;
    for (int x : b) v.push_back(static_cast<unsigned char>(x));
    return v;
  };
  // FF FE marks little-endian and FE FF big-endian text; the next case has no mark and is known as
  // wide by its zero high bytes.
  EXPECT_EQ(DecodePageBytes(bytes({0xFF, 0xFE, 'h', 0, 'i', 0})), L"hi");
  EXPECT_EQ(DecodePageBytes(bytes({0xFE, 0xFF, 0, 'h', 0, 'i'})), L"hi");
  EXPECT_EQ(DecodePageBytes(bytes({'<', 0, 'p', 0, '>', 0, 0xE9, 0})), L"<p>\u00E9");
  EXPECT_EQ(DecodePageBytes(bytes({0xEF, 0xBB, 0xBF, 0xC3, 0xA9})), L"\u00E9");
  EXPECT_EQ(DecodePageBytes(bytes({'a', 0xC3, 0xA9})), L"a\u00E9");  // valid UTF-8
  EXPECT_EQ(DecodePageBytes(bytes({'a', 'b', 0, 'c'})), L"ab");      // a zero ends the text
  EXPECT_EQ(DecodePageBytes(bytes({})), L"");
}

TEST(BrowserControl, WorksWhenCreatedByTheProgram) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              nullptr));
  CWebBrowser2 browser;
  ASSERT_TRUE(browser.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 160), &parent, 7));
  // Writes the page without any navigation before it, and the text is expected at once, with no
  // messages pumped.
  browser.WriteDocument(L"<p>direct</p>");
  EXPECT_EQ(browser.GetDocumentText(), L"direct");
  CString shown;
  browser.GetDlgItem(1)->GetWindowText(shown);
  EXPECT_EQ(shown, L"direct");
  // Destroying the parent window takes the browser's child window with it while both C++ objects
  // still exist.
  parent.DestroyWindow();
}

}  // namespace
