// Compressed form of a hand set: a header byte of 1, then tokens that each
// stand for whole plain bytes: a literal byte (neither 0x00 nor 0xFF), or
// 0x00 / 0xFF followed by a 16-bit little-endian count of such bytes.

#include "core/bitarray.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The largest count that fits two bytes; a longer run takes several tokens.
constexpr int kMaxRun = 65535;
constexpr std::uint8_t kHeader = 1;

bool IsRunToken(std::uint8_t b)
{
    return b == 0x00 || b == 0xFF;
}

int ReadCount(const std::uint8_t* at)
{
    // Low byte first: 0x2C 0x01 is 44 + 256 = 300.
    return at[0] | (at[1] << 8);
}

void WriteCount(std::uint8_t* at, int count)
{
    at[0] = static_cast<std::uint8_t>(count & 0xFF);
    at[1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
}

void AppendRun(std::vector<std::uint8_t>& out, std::uint8_t kind, long long count)
{
    // A run of 70000 becomes tokens of 65535 and 4465. A count of 0 adds nothing, which RleSetBit
    // relies on when there is no gap to fill.
    while (count > 0) {
        const int part = static_cast<int>(count > kMaxRun ? kMaxRun : count);
        out.push_back(kind);
        out.push_back(static_cast<std::uint8_t>(part & 0xFF));
        out.push_back(static_cast<std::uint8_t>(part >> 8));
        count -= part;
    }
}

// Run-length encoding of plain bytes and back, as the compressed form stores them.
std::vector<std::uint8_t> RunLengthEncode(const std::uint8_t* plain, int length)
{
    // Plain 05 00 00 00 FF becomes 01, 05, 00 03 00, FF 01 00. Even a single 0x00 or 0xFF takes a
    // full three-byte token, since the value alone marks a run.
    std::vector<std::uint8_t> out{kHeader};
    int i = 0;
    while (i < length) {
        const std::uint8_t b = plain[i];
        if (!IsRunToken(b)) {
            out.push_back(b);
            ++i;
            continue;
        }
        int j = i;
        while (j < length && plain[j] == b)
            ++j;
        AppendRun(out, b, j - i);
        i = j;
    }
    return out;
}

std::vector<std::uint8_t> RunLengthDecode(const std::uint8_t* encoded, int length)
{
    std::vector<std::uint8_t> plain;
    int at = 1;  // past the header
    while (at < length) {
        const std::uint8_t b = encoded[at];
        if (!IsRunToken(b)) {
            plain.push_back(b);
            ++at;
            continue;
        }
        if (at + 2 >= length)
            break;  // a cut-off token stands for nothing
        plain.insert(plain.end(), static_cast<std::size_t>(ReadCount(encoded + at + 1)), b);
        at += 3;
    }
    return plain;
}

}  // namespace

std::vector<std::uint8_t> CBitArray::PlainBytes() const
{
    // A compressed set of length 0, without even the header, decodes to no bytes.
    if (m_runLength)
        return RunLengthDecode(m_data, m_length);
    return std::vector<std::uint8_t>(m_data, m_data + m_length);
}

void CBitArray::RleInsert(int offset, const std::uint8_t* bytes, int count)
{
    // Taken first, because Resize changes m_length. Resize may also move the buffer, so bytes must
    // not point into it.
    const int tail = m_length - offset;
    Resize(m_length + count);
    std::memmove(m_data + offset + count, m_data + offset, static_cast<std::size_t>(tail));
    std::memcpy(m_data + offset, bytes, static_cast<std::size_t>(count));
}

void CBitArray::RleErase(int offset, int count)
{
    // The two ranges can overlap, hence memmove. The capacity stays; RleSetBit trims it at its
    // end.
    std::memmove(m_data + offset, m_data + offset + count,
                 static_cast<std::size_t>(m_length - offset - count));
    m_length -= count;
}

// Walks the tokens, counting in covered the plain bytes they stand for, until one holds byte k.
// That token is then edited in place: a literal gains the bit, a run of ones already has it, and a
// run of zeros is split around a new literal. If the tokens end before k, the byte is appended.
// Returns whether the set changed.
bool CBitArray::RleSetBit(int bit)
{
    const long long k = bit / 8;
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit % 8));
    long long covered = 0;  // plain bytes before the token at `at`
    int at = 1;
    int previous = -1;
    bool changed = false;
    bool done = false;
    while (!done && at < m_length) {
        const std::uint8_t token = m_data[at];
        if (!IsRunToken(token)) {
            if (covered == k) {
                done = true;
                if (token & mask)
                    break;
                changed = true;
                m_data[at] = static_cast<std::uint8_t>(token | mask);
                if (m_data[at] != 0xFF)
                    break;
                // A full literal must become (part of) a run of ones.
                const bool prevHasRoom = previous >= 0 && m_data[previous] == 0xFF &&
                                         ReadCount(m_data + previous + 1) < kMaxRun;
                const int next = at + 1;
                const bool nextHasRoom = next + 2 < m_length && m_data[next] == 0xFF &&
                                         ReadCount(m_data + next + 1) < kMaxRun;
                // The run before is preferred, then the run after; a run already at 65535 cannot
                // take another byte. The literal itself is erased, as the run's raised count now
                // stands for it.
                if (prevHasRoom) {
                    WriteCount(m_data + previous + 1, ReadCount(m_data + previous + 1) + 1);
                    RleErase(at, 1);
                } else if (nextHasRoom) {
                    WriteCount(m_data + next + 1, ReadCount(m_data + next + 1) + 1);
                    RleErase(at, 1);
                } else {
                    // No neighbour can take the byte, so 0xFF stays where it is and gets the count
                    // 1, which makes it a run token.
                    const std::uint8_t one[2] = {1, 0};
                    RleInsert(at + 1, one, 2);
                }
                break;
            }
            previous = at;
            ++covered;
            ++at;
            continue;
        }
        if (at + 2 >= m_length)
            break;  // a cut-off token: treat as the end and append after it
        const int count = ReadCount(m_data + at + 1);
        if (k < covered + count) {
            done = true;
            if (token == 0xFF)
                break;
            changed = true;
            // The zero run is this one byte: its token becomes the literal and the two count bytes
            // go. mask has a single bit set, so it cannot be mistaken for a run token.
            if (count <= 1) {
                m_data[at] = mask;
                RleErase(at + 1, 2);
            } else if (k == covered + count - 1) {
                WriteCount(m_data + at + 1, count - 1);
                RleInsert(at + 3, &mask, 1);
            } else if (k > covered) {
                // In the middle, one run becomes run, literal, run. For 10 zero bytes with k the
                // fifth, the counts are 4 and 5, and with the literal they still cover 10.
                WriteCount(m_data + at + 1, static_cast<int>(k - covered));
                std::uint8_t split[4] = {mask, 0x00, 0, 0};
                WriteCount(split + 2, static_cast<int>(covered + count - 1 - k));
                RleInsert(at + 3, split, 4);
            } else {
                WriteCount(m_data + at + 1, count - 1);
                // First byte of the run: the literal goes in front and the run is one shorter.
                RleInsert(at, &mask, 1);
            }
            break;
        }
        previous = at;
        covered += count;
        at += 3;
    }
    if (!done) {
        // An empty compressed set has no header yet; it must be there before the first token.
        if (m_length == 0) {
            Resize(1);
            m_data[0] = kHeader;
        }
        // Cut-off bytes at the end (never written by this code) are dropped.
        m_length = at < m_length ? at : m_length;
        std::vector<std::uint8_t> tail;
        // The zero bytes between the last token and k become a run. Bit 25 in an empty set is byte
        // 3 with mask 0x02, stored as 01, 00 03 00, 02.
        AppendRun(tail, 0x00, k - covered);
        tail.push_back(mask);
        RleInsert(m_length, tail.data(), static_cast<int>(tail.size()));
        changed = true;
    }
    // Gives back what RleErase left over. If realloc fails the old, larger buffer remains valid
    // and is kept.
    if (m_capacity != m_length && m_length > 0) {
        auto* exact = static_cast<std::uint8_t*>(std::realloc(m_data, static_cast<std::size_t>(m_length)));
        if (exact) {
            m_data = exact;
            m_capacity = m_length;
        }
    }
    return changed;
}

int CBitArray::RleTestBit(int bit) const
{
    // The same walk as in RleSetBit, without edits. Tokens that end before byte k, or a cut-off
    // one, mean that the bit is not set.
    const long long k = bit / 8;
    long long covered = 0;
    int at = 1;
    while (at < m_length) {
        const std::uint8_t token = m_data[at];
        if (!IsRunToken(token)) {
            if (covered == k)
                return (token >> (bit % 8)) & 1;
            ++covered;
            ++at;
            continue;
        }
        if (at + 2 >= m_length)
            return 0;
        const int count = ReadCount(m_data + at + 1);
        if (k < covered + count)
            return token == 0xFF ? 1 : 0;
        covered += count;
        at += 3;
    }
    return 0;
}

// Rare in practice: expand, clear, and encode again.
void CBitArray::RleClearBit(int bit)
{
    // A bit that is set proves that the decoded bytes reach past bit / 8, so the index below is in
    // range.
    if (!RleTestBit(bit))
        return;
    std::vector<std::uint8_t> plain = RunLengthDecode(m_data, m_length);
    plain[static_cast<std::size_t>(bit / 8)] &= static_cast<std::uint8_t>(~(1u << (bit % 8)));
    // Trailing zeros are dropped so that they do not end up as a useless run. If no bit is left,
    // the encoding is the header alone.
    while (!plain.empty() && plain.back() == 0)
        plain.pop_back();
    const std::vector<std::uint8_t> encoded = RunLengthEncode(plain.data(), static_cast<int>(plain.size()));
    // Also resets the cached count, which ClearBit leaves to this method in the compressed form.
    AssignExact(static_cast<int>(encoded.size()), encoded.data());
}
