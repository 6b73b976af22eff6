// The rich content engine on the range explorer's largest pages, without the benchmark library,
// so that the same figures can be taken natively and under Wine: one first read in a fresh
// process (parse, then style and layout at 600 pixels), as the page view shows a page the first
// time, with the time to the first layout and the process's peak memory. Under Windows the
// layout measures with a memory DC and the system's fonts; natively with
// the stand-in platform (as richlayout_bench). Run each case in its own process, a few times, and
// take the smallest figure:
//   richlayout_speed all_classes|half_combos|all_combos|all_pictures [reads]
// (all_pictures: every combo of "random" with "Cards as pictures", four card images a combo)
// With a count of reads the page is read that many times in the one process, as the program
// reads its pages again (the explorer on every change of sort or options): each read is printed,
// with the page faults it took (first writes to memory the process had not used yet) and the
// memory the block cache keeps after it.
//   richlayout_speed all_classes --save page.html
// writes the page's text (UTF-8) instead, so that another HTML reader can be timed on it (see
// bench/compare_libxml2.sh).
#include "bench/explorer_page.h"
#include "core/handbase.h"
#include "toolkit/richcontent/rich_block_cache.h"
#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

double Milliseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The process's page faults so far.
long long PageFaults() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return counters.PageFaultCount;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
#endif
}

// The processor time the process has used so far, in ms (user and system): on a loaded machine
// it varies much less than the time on the clock.
double CpuMs() {
#if defined(_WIN32)
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

// The process's resident set now, in MB (the working set under Windows).
double ResidentMb() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return static_cast<double>(counters.WorkingSetSize) / 1048576.0;
#else
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
#endif
}

// The process's largest resident set so far, in MB (the peak working set under Windows).
double PeakMb() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const char* name = argc > 1 ? argv[1] : "all_classes";
    const wchar_t* range = L"****";
    bool hands = false, pictures = false;
    int limit = -1;
    if (std::strcmp(name, "half_combos") == 0) {
        range = L"random", hands = true, limit = 135362;
    } else if (std::strcmp(name, "all_combos") == 0) {
        range = L"random", hands = true;
    } else if (std::strcmp(name, "all_pictures") == 0) {
        range = L"random", hands = true, pictures = true;
    } else if (std::strcmp(name, "all_classes") != 0) {
        std::fprintf(stderr, "usage: richlayout_speed all_classes|half_combos|all_combos|all_pictures [reads | --save file]\n");
        return 2;
    }
    const char* save = argc > 3 && std::strcmp(argv[2], "--save") == 0 ? argv[3] : nullptr;
    const int reads = argc > 2 && !save ? std::atoi(argv[2]) : 1;
    if (reads < 1 || reads > 100) {
        std::fprintf(stderr, "reads: 1 to 100\n");
        return 2;
    }
    COmahaBase base;
    if (!base.LoadTables(std::filesystem::path(OV_DATA_DIR)).Loaded()) {
        std::fprintf(stderr, "cannot load the table files from %s\n", OV_DATA_DIR);
        return 1;
    }
    const RichString page = ExplorerPage(base, range, hands, pictures, limit);
    if (save) {
        FILE* out = std::fopen(save, "wb");
        const std::string text = rich::ToUtf8(page);
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
            std::fprintf(stderr, "cannot write %s\n", save);
            return 1;
        }
        return 0;
    }
#if defined(_WIN32)
    HDC dc = ::CreateCompatibleDC(nullptr);
    RichDcHandle handle = dc;
#else
    static int standIn;
    RichDcHandle handle = &standIn;
#endif
    // Wine does not count page faults: then they are not printed.
    const bool faultsCounted = PageFaults() > 0;
    for (int read = 1; read <= reads; ++read) {
        auto* doc = new CExtRichContentLayout(nullptr, kRichTextDetect, 0);
        const double startMb = ResidentMb();  // the page's text and the tables
        long long faults = PageFaults();
        double cpu = CpuMs();
        auto start = std::chrono::steady_clock::now();
        doc->ParseHtml(page.c_str(), true);
        const double parseMs = Milliseconds(start);
        const double parseCpuMs = CpuMs() - cpu;
        const long long parseFaults = PageFaults() - faults;
        faults = PageFaults();
        cpu = CpuMs();
        start = std::chrono::steady_clock::now();
        doc->Layout(handle, RichRect{0, 0, 600, 400});
        const double layoutMs = Milliseconds(start);
        const double layoutCpuMs = CpuMs() - cpu;
        const long long layoutFaults = PageFaults() - faults;
        const std::size_t items = doc->m_listItems.GetCount();
        const double peakMb = PeakMb();  // the page's text and the tables included
        // The document laid out, beside what was resident before the read: the engine's own share
        // (the peak may be the page's making, natively with four-byte wide characters).
        const double laidOutMb = ResidentMb();
        start = std::chrono::steady_clock::now();
        delete doc;
        const double freeMs = Milliseconds(start);
        char parseNote[32] = "", layoutNote[32] = "";
        if (faultsCounted) {
            std::snprintf(parseNote, sizeof parseNote, " (%lld faults)", parseFaults);
            std::snprintf(layoutNote, sizeof layoutNote, " (%lld faults)", layoutFaults);
        }
        if (reads > 1) std::printf("read %d: ", read);
        std::printf("%s: %zu kchars, %zu items, parse %.0f ms%s, layout %.0f ms%s, first layout after %.0f ms "
                    "(processor %.0f + %.0f ms), peak %.0f MB (%.0f MB before the read, %.0f MB laid out), free %.0f ms, "
                    "%.0f MB kept for the next\n",
                    name, page.size() / 1000, items, parseMs, parseNote, layoutMs, layoutNote, parseMs + layoutMs,
                    parseCpuMs, layoutCpuMs, peakMb, startMb, laidOutMb, freeMs, RichBlockCache::CachedBytes() / 1048576.0);
        std::fflush(stdout);
    }
#if defined(_WIN32)
    ::DeleteDC(dc);
#endif
    return 0;
}
