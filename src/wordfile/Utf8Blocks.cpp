#include "Utf8Blocks.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LEXIPROBE_SSSE3_RUNS 1
#endif

namespace {

// The runs of ASCII and two-byte characters at the start of `data`, decoded
// to `out`: how many bytes they take. The letters of Cyrillic, Greek,
// Armenian, Hebrew, Arabic and Latin with accents take two bytes, so a list
// in those scripts is mostly such a run. It stops before anything else,
// which the caller decodes and checks one character at a time.
qsizetype decodeShortRunScalar(const unsigned char* data, qsizetype size, char16_t*& out)
{
    qsizetype i = 0;
    while (i + 1 < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        const unsigned char next = data[i + 1];
        if (lead < 0xC2 || lead > 0xDF || !isContinuation(next))
            break;
        *out++ = char16_t(((lead & 0x1F) << 6) | (next & 0x3F));
        i += 2;
    }
    return i;
}

#ifdef LEXIPROBE_SSSE3_RUNS

// For each set of kept lanes among eight 16-bit lanes, the byte shuffle that
// moves them to the front in order, and how many there are.
struct LaneGather {
    alignas(16) std::array<std::array<std::uint8_t, 16>, 256> shuffle{};
    std::array<std::uint8_t, 256> count{};
};
constexpr LaneGather makeLaneGather()
{
    LaneGather gather;
    for (unsigned keep = 0; keep < 256; ++keep) {
        int to = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (keep & (1u << lane)) {
                gather.shuffle[keep][to++] = std::uint8_t(2 * lane);
                gather.shuffle[keep][to++] = std::uint8_t(2 * lane + 1);
            }
        }
        while (to < 16)
            gather.shuffle[keep][to++] = 0x80;
        gather.count[keep] = std::uint8_t(std::popcount(keep));
    }
    return gather;
}
constexpr LaneGather laneGather = makeLaneGather();

// Eight characters, one a lane: the byte of each lane in `first` and the
// byte after it in `second`, decoded as ASCII or as the lead of two bytes.
__attribute__((target("ssse3"))) inline __m128i twoByteLanes(__m128i first, __m128i second)
{
    const __m128i pair = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(first, _mm_set1_epi16(0x1F)), 6),
                                      _mm_and_si128(second, _mm_set1_epi16(0x3F)));
    const __m128i isAscii = _mm_cmplt_epi16(first, _mm_set1_epi16(0x80));
    return _mm_or_si128(_mm_and_si128(isAscii, first), _mm_andnot_si128(isAscii, pair));
}

// The lanes of `units` set in `keepLanes`, written in order to `out`. Eight
// units are stored whatever the count; the caller leaves room for them.
__attribute__((target("ssse3"))) inline void gatherLanes(__m128i units, int keepLanes,
                                                         char16_t*& out)
{
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(laneGather.shuffle[keepLanes].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(units, shuffle));
    out += laneGather.count[keepLanes];
}

// The same, sixteen bytes at a time: a block of only ASCII and whole two-byte
// characters is checked with a few masks and decoded in eight 16-bit lanes
// per half, and the lanes that start a character are gathered to the front.
// A block ending in a lead byte whose text goes on leaves it for the next
// block, so every block starts at a character. A block reads seventeen
// bytes, one past itself for the second byte of a last lead: most words are
// shorter than that, so the `readable` bytes after the text are read too
// (and left out by the masks), and only near their end are the last bytes
// copied into a block of their own. `out` must have room for sixteen units
// past the decoded text.
__attribute__((target("ssse3"))) qsizetype decodeShortRunSsse3(const unsigned char* data,
                                                                qsizetype size,
                                                                qsizetype readable,
                                                                char16_t*& output)
{
    // A copy the processor keeps in a register: stores through it could
    // alias `output` itself, which would then be read back after each one.
    char16_t* out = output;
    const __m128i zero = _mm_setzero_si128();
    alignas(16) std::array<unsigned char, 32> padded;
    qsizetype i = 0;
    while (i < size) {
        const qsizetype left = size - i;
        const int length = int(std::min<qsizetype>(left, 16));
        const unsigned char* block = data + i;
        if (left + readable < 17) {
            padded.fill(0);
            std::memcpy(padded.data(), block, size_t(length));
            block = padded.data();
        }
        const int inBlock = (1 << length) - 1;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const int high = _mm_movemask_epi8(bytes) & inBlock;
        if (high == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            out += length;
            i += length;
            continue;
        }
        const auto atLeast = [&bytes, inBlock](unsigned char floor) {
            const __m128i raised = _mm_max_epu8(bytes, _mm_set1_epi8(char(floor)));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(raised, bytes)) & inBlock;
        };
        const int lead = atLeast(0xC2);
        const int notContinuation = atLeast(0xC0);
        const int continuation = high & ~notContinuation;
        // Only leads of two bytes (C0 and C1 would be overlong), and every
        // continuation byte right after a lead and only there.
        if (atLeast(0xE0) != 0 || notContinuation != lead ||
            continuation != ((lead << 1) & inBlock))
            break;
        // A lead at the end of the block: its second byte starts the next
        // block, or is missing when the text ends there.
        const bool leadLast = (lead >> (length - 1)) & 1;
        if (leadLast && left == length)
            break;
        const int keep = ~continuation & (leadLast ? inBlock >> 1 : inBlock);

        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1));
        gatherLanes(twoByteLanes(_mm_unpacklo_epi8(bytes, zero), _mm_unpacklo_epi8(next, zero)),
                    keep & 0xFF, out);
        gatherLanes(twoByteLanes(_mm_unpackhi_epi8(bytes, zero), _mm_unpackhi_epi8(next, zero)),
                    keep >> 8, out);
        i += leadLast ? length - 1 : length;
    }
    output = out;
    return i;
}

// For each set of ASCII lanes among eight 16-bit lanes that each hold a
// character as [first byte, second byte], the shuffle that keeps the first
// byte of every lane and the second of the lanes that are not ASCII, in
// order, and how many bytes that is.
struct ByteGather {
    alignas(16) std::array<std::array<std::uint8_t, 16>, 256> shuffle{};
    std::array<std::uint8_t, 256> count{};
};
constexpr ByteGather makeByteGather()
{
    ByteGather gather;
    for (unsigned asciiLanes = 0; asciiLanes < 256; ++asciiLanes) {
        int to = 0;
        for (int lane = 0; lane < 8; ++lane) {
            gather.shuffle[asciiLanes][to++] = std::uint8_t(2 * lane);
            if (!(asciiLanes & (1u << lane)))
                gather.shuffle[asciiLanes][to++] = std::uint8_t(2 * lane + 1);
        }
        gather.count[asciiLanes] = std::uint8_t(to);
        while (to < 16)
            gather.shuffle[asciiLanes][to++] = 0x80;
    }
    return gather;
}
constexpr ByteGather byteGather = makeByteGather();

// Encodes the runs of characters below U+0800 (ASCII and the two-byte
// letters) at the start of `text`, eight at a time, to `out`: how many
// units they take. Sixteen bytes are stored per block whatever the count;
// the caller leaves room for them. A last block of fewer than eight units
// is copied aside, padded with zeros.
__attribute__((target("ssse3"))) qsizetype encodeShortRunSsse3(const char16_t* text,
                                                                qsizetype size, char*& output)
{
    char* out = output; // in a register, as above
    alignas(16) std::array<char16_t, 8> padded;
    qsizetype i = 0;
    while (i < size) {
        const char16_t* block = text + i;
        int length = 8;
        if (size - i < 8) {
            length = int(size - i);
            padded.fill(0);
            std::memcpy(padded.data(), block, size_t(length) * sizeof(char16_t));
            block = padded.data();
        }
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i zero = _mm_setzero_si128();
        const __m128i isAscii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(-0x80)), zero);
        const int asciiLanes = _mm_movemask_epi8(_mm_packs_epi16(isAscii, zero)) & 0xFF;
        if (asciiLanes == 0xFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, zero));
            out += length;
            i += length;
            continue;
        }
        const __m128i below800 =
            _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(-0x800)), zero);
        if (_mm_movemask_epi8(below800) != 0xFFFF)
            break;
        const __m128i lead = _mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0));
        const __m128i continuation = _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)),
                                                  _mm_set1_epi16(0x80));
        const __m128i first = _mm_or_si128(_mm_and_si128(isAscii, units),
                                           _mm_andnot_si128(isAscii, lead));
        const __m128i pairs = _mm_or_si128(first, _mm_slli_epi16(continuation, 8));
        const __m128i shuffle = _mm_load_si128(
            reinterpret_cast<const __m128i*>(byteGather.shuffle[asciiLanes].data()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pairs, shuffle));
        // The zeros that pad a block are ASCII: they add no second bytes.
        out += length + std::popcount(unsigned(~asciiLanes & 0xFF));
        i += length;
    }
    output = out;
    return i;
}

#endif

// Whether the blocks above can run here (all but the oldest x86-64
// processors), asked once.
bool usesSsse3()
{
#ifdef LEXIPROBE_SSSE3_RUNS
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3;
#else
    return false;
#endif
}

} // namespace

qsizetype decodeShortRuns(const unsigned char* data, qsizetype size, qsizetype readable,
                          char16_t*& out)
{
#ifdef LEXIPROBE_SSSE3_RUNS
    if (usesSsse3())
        return decodeShortRunSsse3(data, size, readable, out);
#endif
    Q_UNUSED(readable);
    return decodeShortRunScalar(data, size, out);
}

qsizetype encodeShortRuns(const char16_t* text, qsizetype size, char*& out)
{
#ifdef LEXIPROBE_SSSE3_RUNS
    if (usesSsse3())
        return encodeShortRunSsse3(text, size, out);
#endif
    Q_UNUSED(text);
    Q_UNUSED(size);
    Q_UNUSED(out);
    return 0;
}


