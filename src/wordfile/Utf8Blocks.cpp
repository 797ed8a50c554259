#include "Utf8Blocks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LEXIPROBE_SIMD_RUNS 1
#endif

namespace {

// The runs of ASCII and two-byte characters at the start of `data`, decoded
// to `out`: how many bytes they take. The letters of Cyrillic, Greek,
// Armenian, Hebrew, Arabic and Latin with accents take two bytes, so a list
// in those scripts is mostly such a run. It stops before anything else,
// which the caller decodes and checks one character at a time.
qsizetype decodeShortRunScalar(const unsigned char* data, qsizetype size,
                               qsizetype /*readable*/, unsigned char stop, char16_t*& out)
{
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            if (lead == stop)
                break;
            *out++ = lead;
            ++i;
            continue;
        }
        if (i + 1 == size)
            break;
        const unsigned char next = data[i + 1];
        if (lead < 0xC2 || lead > 0xDF || !isContinuation(next))
            break;
        *out++ = char16_t(((lead & 0x1F) << 6) | (next & 0x3F));
        i += 2;
    }
    return i;
}

#ifdef LEXIPROBE_SIMD_RUNS

// What a block of `length` bytes (1 to 32) holds, read from masks of its
// bytes, one bit a byte: those from 0x80 up, those from 0xC0 up, and the
// leads of two-byte characters (C2 to DF), all within the block. `bytes` is
// how many of them are decoded: all, or all but a last lead whose second
// byte starts the next block; none where the block holds anything else (a
// lead of three or four bytes, an overlong lead, a continuation byte that
// does not follow a lead, a lead cut off where the text ends). `keep` marks
// the bytes that start a character.
struct BlockPlan {
    std::uint32_t keep = 0;
    int bytes = 0;
};
inline BlockPlan planBlock(std::uint32_t high, std::uint32_t fromC0, std::uint32_t lead,
                           std::uint32_t inBlock, int length, bool textEnds)
{
    // Every byte from C0 up a two-byte lead, and every continuation byte
    // right after a lead and only there. Whether the last byte is a lead is
    // as likely as not in a block of two-byte letters, so it is worked in
    // without a branch.
    const std::uint32_t continuation = high & ~fromC0;
    if (fromC0 != lead || continuation != ((lead << 1) & inBlock))
        return {};
    const std::uint32_t leadLast = (lead >> (length - 1)) & 1;
    if (leadLast & std::uint32_t(textEnds))
        return {};
    return {~continuation & (inBlock >> leadLast), length - int(leadLast)};
}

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

__attribute__((target("ssse3"))) inline __m128i laneShuffle(unsigned keep)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(laneGather.shuffle[keep].data()));
}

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
__attribute__((target("ssse3"))) inline void gatherLanes(__m128i units, unsigned keepLanes,
                                                         char16_t*& out)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(units, laneShuffle(keepLanes)));
    out += laneGather.count[keepLanes];
}

// The bytes' masks of a block for `planBlock`. A lead is found as a signed
// byte: C2 to DF, less 0x42, are the bytes below -98.
__attribute__((target("ssse3"))) inline BlockPlan planSsse3(__m128i bytes, int length,
                                                            bool textEnds, std::uint32_t high)
{
    const std::uint32_t inBlock = (1u << length) - 1;
    const auto fromC0 = std::uint32_t(_mm_movemask_epi8(_mm_add_epi8(bytes, bytes))) & high;
    const auto lead = std::uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(
                          _mm_set1_epi8(-98), _mm_sub_epi8(bytes, _mm_set1_epi8(0x42))))) &
                      inBlock;
    return planBlock(high, fromC0, lead, inBlock, length, textEnds);
}

// The same, sixteen bytes at a time: a block of only ASCII and whole two-byte
// characters is checked with a few masks and decoded in eight 16-bit lanes
// per half, and the lanes that start a character are gathered to the front.
// A block ending in a lead byte whose text goes on leaves it for the next
// block, so every block starts at a character. The `stop` byte, where it
// comes first, ends the text inside its block. A block reads seventeen
// bytes, one past itself for the second byte of a last lead: most words are
// shorter than that, so the `readable` bytes after the text are read too
// (and left out by the masks). Where fewer bytes are left, it stops; the
// caller copies them into a block of their own. So the loop calls nothing,
// and its constants stay in registers.
__attribute__((target("ssse3"))) qsizetype decodeShortRunSsse3(const unsigned char* data,
                                                                qsizetype size,
                                                                qsizetype readable,
                                                                unsigned char stop,
                                                                char16_t*& output)
{
    // A copy the processor keeps in a register: stores through it could
    // alias `output` itself, which would then be read back after each one.
    char16_t* out = output;
    const __m128i zero = _mm_setzero_si128();
    const __m128i stops = _mm_set1_epi8(char(stop));
    qsizetype i = 0;
    while (i < size) {
        const qsizetype left = size - i;
        int length = int(std::min<qsizetype>(left, 16));
        if (left + readable < 17)
            break; // for `decodeShortRuns` to copy
        const unsigned char* block = data + i;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        bool textEnds = left == length;
        if (const auto stopAt = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, stops))) &
                                ((1u << length) - 1)) {
            length = std::countr_zero(stopAt);
            textEnds = true;
        }
        const auto high = std::uint32_t(_mm_movemask_epi8(bytes)) & ((1u << length) - 1);
        if (high == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            out += length;
            i += length;
            if (textEnds)
                break;
            continue;
        }
        const BlockPlan plan = planSsse3(bytes, length, textEnds, high);
        if (plan.bytes == 0)
            break;
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1));
        gatherLanes(twoByteLanes(_mm_unpacklo_epi8(bytes, zero), _mm_unpacklo_epi8(next, zero)),
                    plan.keep & 0xFF, out);
        gatherLanes(twoByteLanes(_mm_unpackhi_epi8(bytes, zero), _mm_unpackhi_epi8(next, zero)),
                    plan.keep >> 8, out);
        i += plan.bytes;
        if (textEnds)
            break;
    }
    output = out;
    return i;
}

// Sixteen characters, one a lane, as `twoByteLanes` decodes eight.
__attribute__((target("avx2"))) inline __m256i twoByteLanes16(__m256i first, __m256i second)
{
    const __m256i pair =
        _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(first, _mm256_set1_epi16(0x1F)), 6),
                        _mm256_and_si256(second, _mm256_set1_epi16(0x3F)));
    const __m256i isAscii = _mm256_cmpgt_epi16(_mm256_set1_epi16(0x80), first);
    return _mm256_blendv_epi8(pair, first, isAscii);
}

// The lanes of `units` set in `keepLanes` (sixteen bits), written in order to
// `out`, eight lanes at a time as `gatherLanes` writes them.
__attribute__((target("avx2"))) inline void gatherLanes16(__m256i units, unsigned keepLanes,
                                                          char16_t*& out)
{
    const unsigned low = keepLanes & 0xFF;
    const unsigned high = keepLanes >> 8;
    const __m256i gathered = _mm256_shuffle_epi8(
        units, _mm256_inserti128_si256(_mm256_castsi128_si256(laneShuffle(low)),
                                       laneShuffle(high), 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(gathered));
    out += laneGather.count[low];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_extracti128_si256(gathered, 1));
    out += laneGather.count[high];
}

// The same as `decodeShortRunSsse3`, thirty-two bytes at a time: most words
// and many phrases take one block. `Letters` decodes a block's letters, and
// is the one part that differs between processors; it is inlined here when
// this is inlined into a function built for its instructions.
template <class Letters>
__attribute__((target("avx2,bmi,bmi2"), always_inline)) inline qsizetype
decodeBlocks32(const unsigned char* data, qsizetype size, qsizetype readable, unsigned char stop,
               char16_t*& output)
{
    char16_t* out = output; // in a register, as above
    const __m256i stops = _mm256_set1_epi8(char(stop));
    qsizetype i = 0;
    while (i < size) {
        const qsizetype left = size - i;
        int length = int(std::min<qsizetype>(left, 32));
        if (left + readable < 33)
            break; // for `decodeShortRuns` to copy
        const unsigned char* block = data + i;
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        bool textEnds = left == length;
        if (const std::uint32_t stopAt =
                std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, stops))) &
                _bzhi_u32(~0u, unsigned(length))) {
            length = int(_tzcnt_u32(stopAt));
            textEnds = true;
        }
        const std::uint32_t inBlock = _bzhi_u32(~0u, unsigned(length));
        const auto high = std::uint32_t(_mm256_movemask_epi8(bytes)) & inBlock;
        const __m128i firstHalf = _mm256_castsi256_si128(bytes);
        const __m128i secondHalf = _mm256_extracti128_si256(bytes, 1);
        if (high == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu8_epi16(firstHalf));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                                _mm256_cvtepu8_epi16(secondHalf));
            out += length;
            i += length;
            if (textEnds)
                break;
            continue;
        }
        const auto fromC0 =
            std::uint32_t(_mm256_movemask_epi8(_mm256_add_epi8(bytes, bytes))) & high;
        const auto lead = std::uint32_t(_mm256_movemask_epi8(_mm256_cmpgt_epi8(
                              _mm256_set1_epi8(-98), _mm256_sub_epi8(bytes, _mm256_set1_epi8(0x42))))) &
                          inBlock;
        const BlockPlan plan = planBlock(high, fromC0, lead, inBlock, length, textEnds);
        if (plan.bytes == 0)
            break;
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1));
        out = Letters::decode(firstHalf, secondHalf, next, high, plan.keep, out);
        i += plan.bytes;
        if (textEnds)
            break;
    }
    output = out;
    return i;
}

// The letters of a block of thirty-two bytes, as `decodeShortRunSsse3`
// decodes them: in 16-bit lanes, gathered by table.
struct GatheredLetters {
    __attribute__((target("avx2"))) static char16_t* decode(__m128i firstHalf, __m128i secondHalf,
                                                            __m256i next, std::uint32_t /*high*/,
                                                            std::uint32_t keep, char16_t* out)
    {
        gatherLanes16(twoByteLanes16(_mm256_cvtepu8_epi16(firstHalf),
                                     _mm256_cvtepu8_epi16(_mm256_castsi256_si128(next))),
                      keep & 0xFFFF, out);
        gatherLanes16(twoByteLanes16(_mm256_cvtepu8_epi16(secondHalf),
                                     _mm256_cvtepu8_epi16(_mm256_extracti128_si256(next, 1))),
                      keep >> 16, out);
        return out;
    }
};

__attribute__((target("avx2,bmi,bmi2"))) qsizetype decodeShortRunAvx2(const unsigned char* data,
                                                                       qsizetype size,
                                                                       qsizetype readable,
                                                                       unsigned char stop,
                                                                       char16_t*& output)
{
    return decodeBlocks32<GatheredLetters>(data, size, readable, stop, output);
}

// GCC 12 warns inside its own AVX-512 headers, whose intrinsics start from an
// undefined register, that it may be used uninitialized; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Sixteen characters, one a 32-bit lane, with AVX-512: the byte of each lane
// in `first` and the byte after it in `second`, decoded as ASCII (the lanes
// set in `ascii`) or as the lead of two bytes; the lanes set in `keep`
// (those that start a character) are packed to the front and stored at
// `out` as sixteen units whatever their count. Packing in the register takes
// no table, which is what makes these blocks cheaper than those above.
__attribute__((target("avx512f,avx512bw,avx512vl,popcnt"))) inline char16_t*
compressLanes(__m512i first, __m512i second, __mmask16 ascii, __mmask16 keep, char16_t* out)
{
    const __m512i pair =
        _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(first, _mm512_set1_epi32(0x1F)), 6),
                        _mm512_and_si512(second, _mm512_set1_epi32(0x3F)));
    const __m512i units = _mm512_mask_blend_epi32(ascii, pair, first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm512_cvtepi32_epi16(_mm512_maskz_compress_epi32(keep, units)));
    return out + std::popcount(unsigned(keep));
}

// The letters of a block of thirty-two bytes, packed by AVX-512.
struct PackedLetters {
    __attribute__((target("avx512f,avx512bw,avx512vl,popcnt"))) static char16_t*
    decode(__m128i firstHalf, __m128i secondHalf, __m256i next, std::uint32_t high,
           std::uint32_t keep, char16_t* out)
    {
        out = compressLanes(_mm512_cvtepu8_epi32(firstHalf),
                            _mm512_cvtepu8_epi32(_mm256_castsi256_si128(next)),
                            __mmask16(~high & 0xFFFF), __mmask16(keep & 0xFFFF), out);
        return compressLanes(_mm512_cvtepu8_epi32(secondHalf),
                             _mm512_cvtepu8_epi32(_mm256_extracti128_si256(next, 1)),
                             __mmask16(~high >> 16), __mmask16(keep >> 16), out);
    }
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

__attribute__((target("avx512f,avx512bw,avx512vl,avx2,bmi,bmi2,popcnt"))) qsizetype
decodeShortRunAvx512(const unsigned char* data, qsizetype size, qsizetype readable,
                     unsigned char stop, char16_t*& output)
{
    return decodeBlocks32<PackedLetters>(data, size, readable, stop, output);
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

using DecodeRuns = qsizetype (*)(const unsigned char*, qsizetype, qsizetype, unsigned char,
                                 char16_t*&);
using EncodeRuns = qsizetype (*)(const char16_t*, qsizetype, char*&);

qsizetype encodeNoRuns(const char16_t*, qsizetype, char*&)
{
    return 0;
}

// The converters in use, chosen at the first call: each text calls them, so
// they are read as plain pointers rather than asked for each time.
qsizetype decodeFirstRuns(const unsigned char* data, qsizetype size, qsizetype readable,
                          unsigned char stop, char16_t*& out);
qsizetype encodeFirstRuns(const char16_t* text, qsizetype size, char*& out);
std::atomic<DecodeRuns> decodeRuns{&decodeFirstRuns};
std::atomic<EncodeRuns> encodeRuns{&encodeFirstRuns};

qsizetype decodeFirstRuns(const unsigned char* data, qsizetype size, qsizetype readable,
                          unsigned char stop, char16_t*& out)
{
    useUtf8Blocks(widestUtf8Blocks());
    return decodeRuns.load(std::memory_order_relaxed)(data, size, readable, stop, out);
}

qsizetype encodeFirstRuns(const char16_t* text, qsizetype size, char*& out)
{
    useUtf8Blocks(widestUtf8Blocks());
    return encodeRuns.load(std::memory_order_relaxed)(text, size, out);
}

} // namespace

qsizetype decodeShortRuns(const unsigned char* data, qsizetype size, qsizetype readable,
                          unsigned char stop, char16_t*& out)
{
    const DecodeRuns decode = decodeRuns.load(std::memory_order_relaxed);
    qsizetype i = decode(data, size, readable, stop, out);
    // Blocks stop where they would read past the readable bytes: the last
    // bytes (at most a block's worth) are copied into a block padded with
    // zeros, which may be read to its end. Only the last text of a buffer,
    // or a text decoded on its own, comes here.
    constexpr qsizetype widest = 32;
    const qsizetype left = size - i;
    if (left > 0 && left + readable <= widest && data[i] != stop) {
        std::array<unsigned char, 2 * widest> padded{};
        std::memcpy(padded.data(), data + i, size_t(left));
        i += decode(padded.data(), left, qsizetype(padded.size()) - left, stop, out);
    }
    return i;
}

qsizetype encodeShortRuns(const char16_t* text, qsizetype size, char*& out)
{
    return encodeRuns.load(std::memory_order_relaxed)(text, size, out);
}

Utf8Blocks widestUtf8Blocks()
{
#ifdef LEXIPROBE_SIMD_RUNS
    static const Utf8Blocks widest = [] {
        __builtin_cpu_init();
        if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("bmi2"))
            return __builtin_cpu_supports("ssse3") ? Utf8Blocks::Ssse3 : Utf8Blocks::None;
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vl"))
            return Utf8Blocks::Avx512;
        return Utf8Blocks::Avx2;
    }();
    return widest;
#else
    return Utf8Blocks::None;
#endif
}

void useUtf8Blocks(Utf8Blocks blocks)
{
    blocks = std::min(blocks, widestUtf8Blocks());
    DecodeRuns decode = &decodeShortRunScalar;
    EncodeRuns encode = &encodeNoRuns;
#ifdef LEXIPROBE_SIMD_RUNS
    if (blocks >= Utf8Blocks::Ssse3) {
        decode = blocks == Utf8Blocks::Avx512 ? &decodeShortRunAvx512
                 : blocks == Utf8Blocks::Avx2 ? &decodeShortRunAvx2
                                              : &decodeShortRunSsse3;
        encode = &encodeShortRunSsse3;
    }
#endif
    decodeRuns.store(decode, std::memory_order_relaxed);
    encodeRuns.store(encode, std::memory_order_relaxed);
}
