/*
 * Starts programs, finds their windows, feeds them input and copies their pixels. Most waits poll
 * while pumping this thread's messages, so windows the test itself owns keep responding. Input
 * goes two ways: messages posted to a given window, and SendInput events that enter the system's
 * queue and land on whatever is at that point of the screen. The captures share one routine that
 * owns the GDI objects and hands back plain pixels, which the comparing and counting functions
 * read without GDI.
 */
#include "gui_harness.h"

#include <cstdio>
#include <cstdlib>

namespace gui {

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH] = L"";
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    size_t slash = s.find_last_of(L"\\/");
    // The folder comes without a trailing separator, so callers add their own. A path with no
    // separator gives the current folder.
    return slash == std::wstring::npos ? L"." : s.substr(0, slash);
}

Process::~Process() {
    Kill();
}

bool Process::Start(const std::wstring& exe, const std::wstring& args, const std::wstring& workFolder) {
    // Ends and closes an earlier child first, so one object never holds more than one process
    // handle.
    Kill();
    const std::wstring home = ExeFolder();
    const std::wstring folder = workFolder.empty() ? home : workFolder;
    // A colon in second place or a leading backslash counts as absolute. Any other name is looked
    // up beside the test program, even when the work folder is elsewhere.
    std::wstring full = (exe.size() > 1 && (exe[1] == L':' || exe[0] == L'\\')) ? exe : home + L"\\" + exe;
    // The quotes keep a path with spaces in one piece; args are appended as they are, so the
    // caller quotes those that need it.
    std::wstring cmd = L"\"" + full + L"\"";
    if (!args.empty()) cmd += L" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // Wine's loader has been seen to refuse a start once, in a few milliseconds, under load; the
    // reason goes to the test's output and the start is tried again, a few times at most.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) Sleep(300);
        // CreateProcessW may write into its command line, so it gets the string's own buffer and
        // not a constant.
        started = CreateProcessW(full.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                                 &pi) != 0;
        if (!started) {
            // Read before anything is printed, since the output calls may change the last error.
            const DWORD error = GetLastError();
            fwprintf(stderr, L"CreateProcess \"%ls\" in \"%ls\" failed: error %lu\n", full.c_str(), folder.c_str(),
                     error);
        }
    }
    if (!started) return false;
    CloseHandle(pi.hThread);
    // The open handle also keeps the process id from being reused, so Id() still names this child
    // after it has ended.
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    return true;
}

bool Process::WaitExit(DWORD timeoutMs, DWORD* code) {
    if (!process_) return false;
    // This wait pumps no messages. The handle stays open afterwards, so the exit code can be asked
    // for again until Kill() or the next Start().
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return false;
    DWORD c = 0;
    GetExitCodeProcess(process_, &c);
    if (code) *code = c;
    return true;
}

void Process::Kill() {
    if (!process_) return;
    // A zero wait only asks whether the child has already ended. Otherwise it is terminated with
    // exit code 99, and because termination finishes later, up to 5 seconds are given for it.
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
    // Cleared so that the destructor, or a second Kill(), finds nothing left to close.
    process_ = nullptr;
    pid_ = 0;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t buf[1024] = L"";
    // Text beyond 1023 characters is cut off. For another process's window this yields the
    // caption, not the contents of a control such as an edit field.
    int n = GetWindowTextW(hwnd, buf, 1024);
    return std::wstring(buf, n > 0 ? n : 0);
}

std::wstring ClassName(HWND hwnd) {
    wchar_t buf[256] = L"";
    int n = GetClassNameW(hwnd, buf, 256);
    return std::wstring(buf, n > 0 ? n : 0);
}

namespace {

struct FindState {
    const wchar_t* cls;
    const wchar_t* caption;
    DWORD pid;
    HWND found;
};

// Returning TRUE goes on to the next window; FALSE ends the enumeration with the match stored in
// found.
BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM lp) {
    auto* st = reinterpret_cast<FindState*>(lp);
    if (!IsWindowVisible(hwnd)) return TRUE;
    if (st->pid) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner != st->pid) return TRUE;
    }
    if (st->cls && ClassName(hwnd) != st->cls) return TRUE;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test: "Notes" accepts "Notes - a.txt" but not "My Notes".
    if (st->caption && WindowText(hwnd).rfind(st->caption, 0) != 0) return TRUE;
    st->found = hwnd;
    return FALSE;
}

}  // namespace

void Pump(DWORD ms) {
    // The tick count wraps, so the time left is taken as a signed difference: from 0xFFFFFFF0 plus
    // 100 the end is 84, and at tick 20 there are still 64 ms to go.
    DWORD end = GetTickCount() + ms;
    // The body runs before the time is checked, so even Pump(0) handles the waiting messages once.
    do {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(10);
    } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // The condition is tested before the time and before any pumping: one that already holds
    // returns true at once, even with a zero time-out.
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(5);
    }
    return true;
}

HWND WaitForWindow(const wchar_t* className, const wchar_t* captionPrefix, DWORD pid, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        // Each round starts with a fresh state. The search comes before the time check, so a zero
        // time-out still looks once.
        FindState st{className, captionPrefix, pid, nullptr};
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&st));
        if (st.found) return st.found;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Pump(50);
    }
}

HWND FindDescendant(HWND parent, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    // EnumChildWindows walks all levels below parent. The lambda must capture nothing to serve as
    // a callback, so the id and the result travel through the LPARAM.
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(child) != s->id) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForChild(HWND parent, int id, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        // GetDlgItem sees direct children only; for a control nested deeper use FindDescendant.
        if (HWND h = GetDlgItem(parent, id)) return h;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Pump(50);
    }
}

void Pause(DWORD ms) {
    Pump(ms < kInputPauseMs ? kInputPauseMs : ms);
}

void PostKey(HWND hwnd, UINT vk) {
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and the scan code sits from bit 16; the release also sets
    // bit 30 (was down) and bit 31 (going up). For scan code 0x1E that makes 0x001E0001 and
    // 0xC01E0001. Posted keys do not change the keyboard state, so a held modifier needs
    // SendKeyInput.
    PostMessageW(hwnd, WM_KEYDOWN, vk, 1 | (scan << 16));
    Pause();
    PostMessageW(hwnd, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
    Pause();
}

void TypeText(HWND hwnd, const std::wstring& text) {
    for (wchar_t c : text) {
        PostMessageW(hwnd, WM_CHAR, c, 1);
        Pause();
    }
    // Posted messages of one thread are handled in order: a new text limit posted after the
    // characters shows once they are all handled. The limit is put back afterwards.
    const LRESULT limit = SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0);
    if (limit <= 0) return;  // not an edit
    // The marker must differ from the current limit, or the wait below would end before the
    // characters are handled.
    const LRESULT marker = limit == 12345 ? 12346 : 12345;
    PostMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(marker), 0);
    const DWORD start = GetTickCount();
    while (SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0) != marker && GetTickCount() - start < 10000) Pump(10);
    SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
}

void ClickAt(HWND hwnd, int x, int y) {
    LPARAM pos = MAKELPARAM(x, y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, pos);
    Pause();
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, pos);
    Pause();
    // The flags name the buttons still down after the event, so the release carries none.
    PostMessageW(hwnd, WM_LBUTTONUP, 0, pos);
    Pause();
}

namespace {

// Every event carries the point again, so a pointer that strayed during the rest or the hold still
// clicks where it should.
void ClickOnScreen(POINT screen, DWORD downFlag, DWORD upFlag, DWORD restMs, DWORD holdMs) {
    ::SetCursorPos(screen.x, screen.y);
    Pump(restMs);
    SendScreenMouse(downFlag, screen);
    Pump(holdMs);
    SendScreenMouse(upFlag, screen);
}

}  // namespace

void LeftClickOnScreen(POINT screen, DWORD restMs) {
    ClickOnScreen(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, restMs, 40);
}

void RightClickOnScreen(POINT screen, DWORD restMs) {
    ClickOnScreen(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, restMs, 60);
}

void SendScreenMouse(DWORD flags, POINT screen) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    // Without the virtual desktop flag, absolute coordinates span the primary screen, whose size
    // these two metrics give.
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    // Absolute coordinates map 0..65535 onto the screen; aim at the pixel's centre.
    input.mi.dx = static_cast<LONG>((screen.x * 65536LL + 32768) / w);
    // The 64-bit factor keeps the product from overflowing. On a 1920 pixel wide screen x = 960
    // becomes 32785, which maps back to 960.498 and so to pixel 960.
    input.mi.dy = static_cast<LONG>((screen.y * 65536LL + 32768) / h);
    SendInput(1, &input, sizeof(INPUT));
}

void SendKeyInput(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // A press lasts until a second call releases the key; until then it counts as held for
    // whatever window has the focus.
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(INPUT));
}

bool MoveXPointer(POINT screen, DWORD timeoutMs) {
    std::wstring cmd = L"xdotool mousemove " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // Z: is the drive Wine maps to the Unix root. The program is named by its path here, and the
    // command line repeats its name as the first argument.
    if (!CreateProcessW(L"Z:\\usr\\bin\\xdotool", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        fwprintf(stderr, L"xdotool did not start: error %lu\n", GetLastError());
        return false;
    }
    // A Unix process gives no handle to wait on: the pointer's arrival shows that it ran.
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    return PumpUntil([&] {
        POINT at = {};
        return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
    }, timeoutMs);
}

namespace {

struct DragScript {
    POINT from, to;
    int steps;
    DWORD pauseMs;
};

void SendMouse(DWORD flags, POINT screen, DWORD pauseMs) {
    SendScreenMouse(flags, screen);
    // The worker has no windows to serve, so it sleeps instead of pumping.
    Sleep(pauseMs);
}

DWORD WINAPI RunDrag(LPVOID param) {
    // The thread owns the script from here on: it copies it and frees the original before the
    // first event.
    DragScript script = *static_cast<DragScript*>(param);
    delete static_cast<DragScript*>(param);
    SendMouse(0, script.from, script.pauseMs);
    SendMouse(MOUSEEVENTF_LEFTDOWN, script.from, script.pauseMs);
    // Multiplying before dividing makes the last step land exactly on the target: 0 to 100 in 8
    // steps gives 12, 25, 37, 50, 62, 75, 87, 100, whereas adding 100 / 8 each time would stop at
    // 96.
    for (int i = 1; i <= script.steps; ++i) {
        POINT p = {script.from.x + (script.to.x - script.from.x) * i / script.steps,
                   script.from.y + (script.to.y - script.from.y) * i / script.steps};
        SendMouse(0, p, script.pauseMs);
    }
    SendMouse(MOUSEEVENTF_LEFTUP, script.to, script.pauseMs);
    return 0;
}

}  // namespace

HANDLE StartMouseDrag(POINT fromScreen, POINT toScreen, int steps, DWORD pauseMs) {
    // At least one step, because RunDrag divides by the number of steps.
    auto* script = new DragScript{fromScreen, toScreen, steps < 1 ? 1 : steps, pauseMs};
    HANDLE thread = CreateThread(nullptr, 0, &RunDrag, script, 0, nullptr);
    // With no thread to take the script over, it is freed here, and the caller gets null.
    if (thread == nullptr) delete script;
    return thread;
}

namespace {

// A w x h 32-bit top-down image that blit() fills through a memory device context holding it;
// empty when the size is empty or blit() fails.
Image CaptureInto(int w, int h, const std::function<BOOL(HDC mem)>& blit) {
    Image image;
    if (w <= 0 || h <= 0) return image;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // The bitmap owns the memory behind bits, so the pixels must be copied out before it is
    // deleted.
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (dib && mem) {
        HGDIOBJ old = SelectObject(mem, dib);
        if (blit(mem)) {
            // GDI may batch its drawing; the flush makes sure it has reached the memory that is
            // read next.
            GdiFlush();
            image.width = w;
            image.height = h;
            const auto* p = static_cast<const std::uint32_t*>(bits);
            // Rows of 32-bit pixels have no padding, so the image is one run of w * h values.
            image.pixels.assign(p, p + static_cast<size_t>(w) * h);
        }
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    if (mem) DeleteDC(mem);
    return image;
}

}  // namespace

Image CaptureScreenRect(const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    return CaptureInto(w, h, [&](HDC mem) {
        HDC screen = GetDC(nullptr);
        const BOOL ok = BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        return ok;
    });
}

Image CaptureWindow(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return Image{};
    const int w = r.right - r.left, h = r.bottom - r.top;
    return CaptureInto(w, h, [&](HDC mem) {
        // A device context cannot cross processes, so another process's window is read off the
        // screen (no compositor here: what is on screen is what the window drew). Our own windows
        // are copied from their window DC: PrintWindow under Wine leaves out the frame and the
        // children.
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == GetCurrentProcessId()) {
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
            // The window DC has its origin at the corner of the frame, so copying from (0, 0)
            // takes in the caption and borders.
            HDC src = GetWindowDC(hwnd);
            const BOOL ok = src && BitBlt(mem, 0, 0, w, h, src, 0, 0, SRCCOPY);
            if (src) ReleaseDC(hwnd, src);
            return ok;
        }
        // Raised, and shown if hidden, so that no other window covers the pixels to be read. It is
        // not moved or resized, so the rectangle read earlier still holds.
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        // Gives the other process time to paint, and lets this thread's own windows repaint too.
        Pump(100);
        HDC src = GetDC(nullptr);
        const BOOL ok = BitBlt(mem, 0, 0, w, h, src, r.left, r.top, SRCCOPY);
        ReleaseDC(nullptr, src);
        return ok;
    });
}

std::wstring SaveCapture(const Image& image, const std::wstring& name) {
    std::wstring dir = ExeFolder() + L"\\captures";
    CreateDirectoryW(dir.c_str(), nullptr);
    // CreateDirectoryW makes one level at a time, so gallery\xp\main needs gallery first and then
    // gallery\xp. Folders that already exist make it fail harmlessly; a real failure shows when
    // the file is written.
    for (size_t slash = name.find_first_of(L"\\/"); slash != std::wstring::npos;
         slash = name.find_first_of(L"\\/", slash + 1))
        CreateDirectoryW((dir + L"\\" + name.substr(0, slash)).c_str(), nullptr);
    std::wstring path = dir + L"\\" + name + L".png";
    return SavePng(image, path) ? path : std::wstring();
}

int CountDifferentPixels(const Image& a, const Image& b, RECT region, int tolerance) {
    int right = region.right, bottom = region.bottom;
    if (right > a.width) right = a.width;
    if (right > b.width) right = b.width;
    if (bottom > a.height) bottom = a.height;
    if (bottom > b.height) bottom = b.height;
    int count = 0;
    for (int y = region.top < 0 ? 0 : region.top; y < bottom; ++y) {
        for (int x = region.left < 0 ? 0 : region.left; x < right; ++x) {
            std::uint32_t p = a.At(x, y), q = b.At(x, y);
            // Blue, green and red are compared one by one and the top byte is left out. With
            // tolerance 4, channels 100 and 104 are equal and 105 differs. The break counts a
            // pixel once however many channels differ.
            for (int shift = 0; shift < 24; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (std::abs(d) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

int CountColours(const Image& image, RECT region) {
    std::vector<std::uint32_t> seen;
    for (int y = region.top < 0 ? 0 : region.top; y < region.bottom && y < image.height; ++y) {
        for (int x = region.left < 0 ? 0 : region.left; x < region.right && x < image.width; ++x) {
            std::uint32_t p = image.At(x, y) & 0xFFFFFF;
            bool known = false;
            for (std::uint32_t s : seen) {
                if (s == p) {
                    known = true;
                    break;
                }
            }
            if (!known) {
                seen.push_back(p);
                // Stops at 1001 colours, which therefore means "more than 1000"; this bounds the
                // linear search through the colours seen.
                if (seen.size() > 1000) return static_cast<int>(seen.size());
            }
        }
    }
    return static_cast<int>(seen.size());
}

}  // namespace gui
