/*
 * Loads, checks and writes the two starting-hand tables and turns a percentile range into a hand
 * selection. Loading reads each file whole, decodes it into its own array, then links classes to
 * hands through the ranges in the class records and compares the tables. A table that fails is
 * reset to empty records rather than left half filled. SelectPercentile depends on those ranges:
 * it flags classes by ranking position, then sets the selection bit of every hand in their ranges.
 */
#include "core/handbase.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <vector>

namespace {

// Fills bytes and gives Loaded only when the file has exactly the expected size; the content is
// judged later by the table readers.
TableFileReport ReadWholeFile(const std::filesystem::path& path, std::size_t expected,
                              std::vector<std::uint8_t>& bytes)
{
    TableFileReport report;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        report.status = TableFileStatus::Missing;
        return report;
    }
    // One byte more than needed tells a long file from a fitting one.
    bytes.assign(expected + 1, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short file sets only the end and fail bits, so it passes here and is caught by the size
    // check.
    if (in.bad()) {
        report.status = TableFileStatus::Unreadable;
        return report;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // With 100 bytes expected, 101 are requested: a file of 5000 bytes yields 101 and one of 60
    // yields 60, and both differ from 100.
    if (bytes.size() != expected) {
        report.status = TableFileStatus::WrongSize;
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        // The buffer stops one byte past the expected size, so the message needs the size from the
        // file system; the count read is the fallback.
        report.size = error ? bytes.size() : static_cast<std::size_t>(size);
        return report;
    }
    report.status = TableFileStatus::Loaded;
    return report;
}

bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write error may show only now; the result must be
    // tested after it.
    out.close();
    return !out.fail();
}

// Converts character by character without decoding, which is right for plain ASCII text only.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring Quoted(const char* name)
{
    return L"\"" + Widen(name) + L"\"";
}

std::wstring FileProblem(const char* name, const TableFileReport& report, std::size_t expected)
{
    const std::wstring file = L"The table file " + Quoted(name);
    switch (report.status) {
    case TableFileStatus::Unreadable:
        return file + L" could not be read.";
    case TableFileStatus::WrongSize:
        return file + L" has " + std::to_wstring(report.size) + L" bytes instead of " +
               std::to_wstring(expected) + L"; it is damaged or does not belong to this program.";
    case TableFileStatus::BadRecord:
        return file + L" is damaged: record " + std::to_wstring(report.record) + L": " +
               Widen(report.reason) + L".";
    case TableFileStatus::NoMemory:
        return L"There is not enough memory for the table of " + Quoted(name) + L".";
    // Loaded and Missing end here with an empty text, which Message leaves out.
    default:
        return {};
    }
}

}  // namespace

bool TableLoadResult::Loaded() const
{
    return classFile.status == TableFileStatus::Loaded && handFile.status == TableFileStatus::Loaded &&
           agreement.status == TableFileStatus::Loaded;
}

// Joins the problems of both files and their disagreement, one per line. The closing advice is
// added only when there is a problem, so files that are merely missing give an empty text.
std::wstring TableLoadResult::Message() const
{
    std::wstring text;
    auto add = [&text](const std::wstring& line) {
        if (line.empty())
            return;
        if (!text.empty())
            text += L"\n";
        text += line;
    };
    add(FileProblem(kClassFileName, classFile, kClassFileSize));
    add(FileProblem(kHandFileName, handFile, kHandFileSize));
    if (agreement.status == TableFileStatus::Mismatch)
        add(L"The table files " + Quoted(kClassFileName) + L" and " + Quoted(kHandFileName) +
            L" do not belong together: " + Widen(agreement.reason) + L".");
    if (!text.empty())
        text += L"\nThe starting-hand tables are incomplete; reinstall the program to repair them.";
    return text;
}

COmahaBase::~COmahaBase() = default;

// The array must be allocated. Setting the count to 0 along with the records keeps callers that
// loop up to m_classCount away from the blank slots.
void COmahaBase::ResetClassTable()
{
    std::fill(m_classes.get(), m_classes.get() + kClassCount, HandClassRecord{});
    m_classCount = 0;
}

void COmahaBase::ResetHandTable()
{
    std::fill(m_hands.get(), m_hands.get() + kHandCount, HandRecord{});
}

TableLoadResult COmahaBase::LoadTables()
{
    return LoadTables(std::filesystem::path(kClassFileName), std::filesystem::path(kHandFileName));
}

TableLoadResult COmahaBase::LoadTables(const std::filesystem::path& folder)
{
    return LoadTables(folder / kClassFileName, folder / kHandFileName);
}

TableLoadResult COmahaBase::LoadTables(const std::filesystem::path& classFile,
                                       const std::filesystem::path& handFile)
{
    TableLoadResult result;
    std::vector<std::uint8_t> bytes;

    // Zeroed before anything can fail; it becomes kClassCount only after the class file has been
    // read and decoded.
    m_classCount = 0;
    // The nothrow form gives null when memory is short, which becomes a NoMemory report instead of
    // an exception. A table from an earlier load is released here.
    m_classes.reset(new (std::nothrow) HandClassRecord[kClassCount]);
    if (!m_classes) {
        result.classFile.status = TableFileStatus::NoMemory;
    } else {
        result.classFile = ReadWholeFile(classFile, kClassFileSize, bytes);
        // Decoding runs only on bytes of the right size, and its report replaces the one from
        // reading, so one status covers both stages.
        if (result.classFile.status == TableFileStatus::Loaded)
            result.classFile = ReadClassTable(bytes, m_classes.get());
        if (result.classFile.status == TableFileStatus::Loaded)
            m_classCount = kClassCount;
        else
            ResetClassTable();
    }

    m_hands.reset(new (std::nothrow) HandRecord[kHandCount]());
    if (!m_hands) {
        result.handFile.status = TableFileStatus::NoMemory;
    } else {
        result.handFile = ReadWholeFile(handFile, kHandFileSize, bytes);
        if (result.handFile.status == TableFileStatus::Loaded)
            result.handFile = ReadHandTable(bytes, m_hands.get());
        // Drops any records decoded before a fault was found, so the table is either complete or
        // blank.
        if (result.handFile.status != TableFileStatus::Loaded)
            ResetHandTable();
    }

    // Ranges are computed even when a file failed, because both arrays then still have their full
    // length; only the comparison needs two loaded files.
    if (m_classes && m_hands) {
        ComputeHandRanges(m_classes.get(), m_hands.get());
        if (result.classFile.status == TableFileStatus::Loaded &&
            result.handFile.status == TableFileStatus::Loaded) {
            result.agreement = CheckTablesAgree(m_classes.get(), m_hands.get());
            // On a mismatch both file reports stay Loaded; the agreement report alone makes
            // Loaded() false.
            if (result.agreement.status != TableFileStatus::Loaded) {
                // Neither table can be trusted when they disagree.
                ResetClassTable();
                ResetHandTable();
                // Resetting the class records cleared their hand ranges, so they are computed
                // again for the blank tables.
                ComputeHandRanges(m_classes.get(), m_hands.get());
            }
        }
    }
    return result;
}

// Encodes both tables in memory before opening either file, so a value refused in the second table
// cannot leave a new class file beside an old hand file.
TableWriteResult COmahaBase::WriteTables(const std::filesystem::path& classFile,
                                         const std::filesystem::path& handFile) const
{
    TableWriteResult result;
    // Missing tables are reported with refused left false, since that flag stands for a value the
    // format cannot carry.
    if (!m_classes || !m_hands) {
        result.message = L"The starting-hand tables are not loaded.";
        return result;
    }
    std::vector<std::uint8_t> classBytes, handBytes;
    TableFileReport failure;
    if (!EncodeClassTable(m_classes.get(), m_classCount, classBytes, &failure)) {
        result.refused = true;
        result.message = L"Class " + std::to_wstring(failure.record) + L" cannot be written: " +
                         Widen(failure.reason) + L".";
        return result;
    }
    if (!EncodeHandTable(m_hands.get(), kHandCount, handBytes, &failure)) {
        result.refused = true;
        result.message = L"Hand " + std::to_wstring(failure.record) + L" cannot be written: " +
                         Widen(failure.reason) + L".";
        return result;
    }
    // A file that cannot be created does not keep the other from being written.
    const bool classWritten = WriteWholeFile(classFile, classBytes);
    const bool handWritten = WriteWholeFile(handFile, handBytes);
    if (!classWritten)
        result.message = L"The file " + classFile.filename().wstring() + L" could not be written.";
    if (!handWritten) {
        if (!result.message.empty())
            result.message += L"\n";
        result.message += L"The file " + handFile.filename().wstring() + L" could not be written.";
    }
    result.ok = classWritten && handWritten;
    return result;
}

void COmahaBase::SelectPercentile(double lowPercent, double highPercent, int order)
{
    if (lowPercent < 0 || lowPercent > 100 || highPercent < 0 || highPercent > 100 || order < 0 || order > 9)
        return;
    // Orders 1 to 9 map to rows 0 to 8; order 0 has a row of its own.
    const int row = order == 0 ? kOutsideRankingRow : order - 1;
    const int column = m_rangeSettings.useHiLo ? kStatPosHiLo : kStatPos;

    // The flags are replaced but the selection is only added to: after two calls it holds the
    // hands of both, while the flags show the second alone.
    std::fill(std::begin(m_classFlags.m_flags), std::end(m_classFlags.m_flags), 0);
    if (!m_classes)
        return;
    // Percentages become positions: with 16432 classes, 10 to 20 percent gives 1643.2 to 3286.4,
    // so whole positions 1644 to 3286 match.
    const double lo = lowPercent * kClassCount / 100;
    const double hi = highPercent * kClassCount / 100;
    // Equal or reversed bounds select nothing, and the negated test also stops NaN, which passes
    // the checks above. The flags are already cleared by then.
    if (!(hi > lo))
        return;
    for (int k = 0; k < kClassCount; ++k) {
        const double position = m_classes[k].stats[column][row];
        // Both ends are inclusive, so a position exactly on a bound, such as 4108 at 25 percent of
        // 16432, belongs to the ranges on either side.
        if (lo <= position && position <= hi)
            m_classFlags.m_flags[k] = 1;
    }
    for (int k = 0; k < kClassCount; ++k) {
        if (!m_classFlags.m_flags[k])
            continue;
        // endHand is one past the last hand. The bit number is the index in the hand table, so the
        // ranges must match that table's current order.
        for (int i = m_classes[k].firstHand; i < m_classes[k].endHand; ++i)
            m_selection.SetBit(i);
    }
}
