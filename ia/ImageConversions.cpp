/*
 * Converts pictures between 8-bit grey, RGB24, 32-bit colour, NV16, NV61 and JPEG, and colours
 * grey or temperature values through a palette. Each picture conversion first has its input
 * checked by usable, returns a picture already in the target format as it is, and answers an empty
 * Image when there is no route or a step fails. RGB24 and NV16 are the hubs: the 32-bit and JPEG
 * results are built from toRGB, the NV61 result from toNV16. The lookup tables are built once and
 * then only read, so the one changeable shared state is the flag that makes JPEG encoding fail.
 */
#include "ia/ImageConversions.h"

#include "ia/JpegDecoding.h"
#include "ia/UninitialisedBlock.h"
#include "platform/tintalert/tintalert.h"

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace OndraSDK {

namespace {

// These numbers are the values of Image::format, so they must stay in step with whatever fills
// that field.
enum Format : int32_t { Grey = 1, Rgb24 = 2, Rgb32 = 3, Nv16 = 4, Nv61 = 5, Jpeg = 6 };

// Read once per encodeRgb call; atomic, so it may be switched from another thread than the one
// that encodes.
std::atomic<bool> gFailJpegDestination{false};

// Pixel count of a picture with usable sizes; 0 when a size is <= 0 or the count would not
// fit the byte counts of any format.
uint64_t pixelsOf(const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return 0;
    // Widened before multiplying: 50000 x 50000 is 2500000000, which would overflow a 32-bit int.
    const uint64_t n = uint64_t(image.width) * uint64_t(image.height);
    // The division by 8 leaves headroom for the largest product formed later, 4 * n for 32-bit
    // colour, both in uint64_t and in size_t.
    return n <= (UINT64_MAX / 8) && n <= uint64_t(SIZE_MAX / 8) ? n : 0;
}

// NV16 and NV61 hold one Y byte and one chroma byte per pixel, hence 2. JPEG and unknown formats
// give 0, which means no fixed size.
uint64_t bytesPerPixel(int32_t format)
{
    switch (format) {
    case Grey: return 1;
    case Rgb24: return 3;
    case Rgb32: return 4;
    case Nv16:
    case Nv61: return 2;
    default: return 0;
    }
}

// The first rule of all: a buffer, sizes above 0, and (except for JPEG) as many bytes as the
// format needs.
bool usable(const Image& image)
{
    const uint64_t n = pixelsOf(image);
    if (!image.data.data || image.data.length == 0 || n == 0)
        return false;
    // Compressed data has no length that follows from the sizes, so whether the content is good
    // only shows when it is decoded.
    if (image.format == Jpeg)
        return true;
    // The test for 0 is needed: with an unknown format per * n is 0, and a block of any length
    // would pass the comparison.
    const uint64_t per = bytesPerPixel(image.format);
    return per != 0 && image.data.length >= per * n;
}

// Makes a picture with the sizes of another one. The block's bytes are not initialised, so the
// caller must write all of them before handing the picture out.
Image made(int32_t format, const Image& like, int32_t bits, uint64_t bytes)
{
    Image out;
    out.format = format;
    out.width = like.width;
    out.height = like.height;
    out.bitsPerPixel = bits;
    out.data = uninitialisedBlock(bytes);
    return out;
}

uint8_t clampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Chroma terms of the integer NV16 formula: dR by Cr, dB by Cb, dG by both.
struct ChromaTables {
    // The terms run from -176 to 174 for red, -222 to 220 for blue and -132 to 134 for green.
    // Added to a luma of 0..255 they stay within -222..475, well inside the span ClampTable
    // covers.
    int16_t red[256];
    int16_t blue[256];
    int16_t green[256][256]; // [Cb][Cr]
    ChromaTables()
    {
        for (int c = 0; c < 256; ++c) {
            // The division truncates toward zero: Cr 127 gives -1375 / 1000 = -1, not -2. The
            // SSSE3 path reproduces this rounding.
            red[c] = int16_t(1375 * (c - 128) / 1000);
            blue[c] = int16_t(1734375 * (c - 128) / 1000000);
        }
        // Both products are summed before the one division. Truncating them separately could give
        // a different last digit.
        for (int cb = 0; cb < 256; ++cb)
            for (int cr = 0; cr < 256; ++cr)
                green[cb][cr] = int16_t((-343750 * (cb - 128) - 703125 * (cr - 128)) / 1000000);
    }
};

const ChromaTables& chromaTables()
{
    // Built by the first caller; the language makes this initialisation thread-safe, and later
    // calls only read.
    static const ChromaTables tables;
    return tables;
}

// Byte clamp of -512..767 by lookup.
struct ClampTable {
    uint8_t values[1280];
    ClampTable()
    {
        for (int i = 0; i < 1280; ++i)
            values[i] = clampByte(i - 512);
    }
    // There is no bounds check, so v must lie in -512..767. For example -222 reads entry 290,
    // which is 0, and 475 reads entry 987, which is 255.
    uint8_t operator()(int v) const { return values[v + 512]; }
};

const ClampTable& clampTable()
{
    static const ClampTable table;
    return table;
}

inline void pixelNv16(int y, int dR, int dG, int dB, const ClampTable& clamp, uint8_t* rgb)
{
    rgb[0] = clamp(y + dR);
    rgb[1] = clamp(y + dG);
    rgb[2] = clamp(y + dB);
}

// Here the whole sum is truncated, not the chroma term alone, so results can differ by one from
// the NV16 formula. With y 100 and Cr 127 the red is 98.625, cut to 98, while the table gives 100
// - 1 = 99.
inline void pixelNv61(int y, int cb, int cr, uint8_t* rgb)
{
    rgb[0] = clampByte(static_cast<int>(y + 1.375 * (cr - 128)));
    rgb[1] = clampByte(static_cast<int>(y - 0.34375 * (cb - 128) - 0.703125 * (cr - 128)));
    rgb[2] = clampByte(static_cast<int>(y + 1.734375 * (cb - 128)));
}

// One row of NV16 (integer formula) to RGB24, from pixel x0 (even) on.
void nv16RowToRgbScalar(const uint8_t* __restrict luma, const uint8_t* __restrict chroma, int x0, int w,
                        uint8_t* __restrict out)
{
    const ChromaTables& t = chromaTables();
    const ClampTable& clamp = clampTable();
    int x = x0;
    // Two neighbouring pixels share one Cb and Cr. x must be even, or chroma[x] would be a Cr
    // byte.
    for (; x + 1 < w; x += 2) {
        const int cb = chroma[x], cr = chroma[x + 1];
        const int dR = t.red[cr], dG = t.green[cb][cr], dB = t.blue[cb];
        pixelNv16(luma[x], dR, dG, dB, clamp, out + x * 3);
        pixelNv16(luma[x + 1], dR, dG, dB, clamp, out + x * 3 + 3);
    }
    if (x < w) { // odd last pixel: its own Cb, the Cr of the pair to its left
        // The row pointer is that of the whole row even when x0 is above 0, so chroma[x - 1] still
        // reaches the pair before the tail. A picture one pixel wide has no pair, and 128 stands
        // for no red-green shift.
        const int cb = chroma[x], cr = x == 0 ? 128 : chroma[x - 1];
        pixelNv16(luma[x], t.red[cr], t.green[cb][cr], t.blue[cb], clamp, out + x * 3);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Lets only the marked functions use SSSE3 instructions while the rest is built for the baseline
// processor. They may therefore run only after haveSsse3 said yes.
#define IA_SSSE3 __attribute__((target("ssse3")))

// The integer formula's constants are exact binary fractions: 1.375 = 11/8,
// 1.734375 = 111/64, 0.34375 = 22/64 and 0.703125 = 45/64, so each chroma term is a 16-bit
// product divided by 8 or 64 with truncation toward zero, as the tables hold it.
IA_SSSE3 inline __m128i truncatedShift3(__m128i v)
{
    // An arithmetic shift rounds down, so negative values first get 7 added. For Cr - 128 = -1 the
    // product is -11: -11 >> 3 would be -2, but (-11 + 7) >> 3 is -1, as in the table.
    return _mm_srai_epi16(_mm_add_epi16(v, _mm_and_si128(_mm_srai_epi16(v, 15), _mm_set1_epi16(7))), 3);
}
IA_SSSE3 inline __m128i truncatedShift6(__m128i v)
{
    // The same correction for a division by 64: -111 + 63 = -48, shifted by 6 gives -1, where the
    // bare shift would give -2.
    return _mm_srai_epi16(_mm_add_epi16(v, _mm_and_si128(_mm_srai_epi16(v, 15), _mm_set1_epi16(63))), 6);
}

// Byte shuffles interleaving 16 R, 16 G and 16 B bytes into 48 bytes of RGB24: mask [k][c]
// picks channel c's bytes of output block k (0x80 elsewhere).
struct InterleaveMasks {
    // The alignment is required by the aligned loads that fetch the masks.
    alignas(16) uint8_t mask[3][3][16];
    InterleaveMasks()
    {
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 16; ++i)
                for (int c = 0; c < 3; ++c) {
                    const int byte = 16 * k + i;
                    // Output byte 16 (k 1, i 0) has 16 % 3 = 1 and 16 / 3 = 5, so it takes the
                    // green of pixel 5. An index with the high bit set makes the shuffle write 0,
                    // which lets the three channels be merged with OR.
                    mask[k][c][i] = byte % 3 == c ? uint8_t(byte / 3) : uint8_t(0x80);
                }
    }
};

IA_SSSE3 void nv16RowToRgbSsse3(const uint8_t* __restrict luma, const uint8_t* __restrict chroma, int w,
                                uint8_t* __restrict out)
{
    static const InterleaveMasks masks;
    __m128i m[3][3];
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            m[k][c] = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.mask[k][c]));
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i bias = _mm_set1_epi16(128);
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + x));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chroma + x));
        // In each little-endian 16-bit lane the low byte is Cb and the high byte Cr, so a mask and
        // a shift separate them.
        const __m128i cb = _mm_sub_epi16(_mm_and_si128(c, low), bias); // the 8 pairs' Cb - 128
        const __m128i cr = _mm_sub_epi16(_mm_srli_epi16(c, 8), bias);  // and Cr - 128
        const __m128i dR = truncatedShift3(_mm_mullo_epi16(cr, _mm_set1_epi16(11)));
        const __m128i dB = truncatedShift6(_mm_mullo_epi16(cb, _mm_set1_epi16(111)));
        // The largest sum is 128 * (22 + 45) = 8576 and the largest blue product 128 * 111 =
        // 14208, so no 16-bit lane overflows.
        const __m128i dG = truncatedShift6(
            _mm_add_epi16(_mm_mullo_epi16(cb, _mm_set1_epi16(-22)), _mm_mullo_epi16(cr, _mm_set1_epi16(-45))));
        const __m128i yLo = _mm_unpacklo_epi8(y, zero), yHi = _mm_unpackhi_epi8(y, zero);
        // Each pair's term serves both its pixels; the byte packing clamps to 0..255.
        auto channel = [&](__m128i d) {
            return _mm_packus_epi16(_mm_add_epi16(yLo, _mm_unpacklo_epi16(d, d)),
                                    _mm_add_epi16(yHi, _mm_unpackhi_epi16(d, d)));
        };
        const __m128i rgb[3] = {channel(dR), channel(dG), channel(dB)};
        for (int k = 0; k < 3; ++k) {
            const __m128i block = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(rgb[0], m[k][0]),
                                                            _mm_shuffle_epi8(rgb[1], m[k][1])),
                                               _mm_shuffle_epi8(rgb[2], m[k][2]));
            // Three stores of 16 bytes fill exactly the 48 bytes of these 16 pixels, so the last
            // block does not write past the end of the row.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x + 16 * k), block);
        }
    }
    // The remaining 0 to 15 pixels go through the scalar code. x is a multiple of 16 here, which
    // meets its demand for an even start.
    nv16RowToRgbScalar(luma, chroma, x, w, out);
}

bool haveSsse3()
{
    // The processor is asked once and the answer is kept, since this is called for every row.
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#endif

// One row of NV16 (integer formula) to RGB24: 16 pixels at a time where the processor can.
void nv16RowToRgb(const uint8_t* __restrict luma, const uint8_t* __restrict chroma, int w, uint8_t* __restrict out)
{
#if defined(__x86_64__) || defined(__i386__)
    // Both paths give the same bytes, so the result does not depend on the processor.
    if (haveSsse3()) {
        nv16RowToRgbSsse3(luma, chroma, w, out);
        return;
    }
#endif
    nv16RowToRgbScalar(luma, chroma, 0, w, out);
}

// One row of NV61 (floating-point formula) to RGB24.
void nv61RowToRgb(const uint8_t* luma, const uint8_t* chroma, int w, uint8_t* out)
{
    int x = 0;
    for (; x + 1 < w; x += 2) {
        // NV61 stores Cr first, the reverse of NV16.
        const int cr = chroma[x], cb = chroma[x + 1];
        pixelNv61(luma[x], cb, cr, out + x * 3);
        pixelNv61(luma[x + 1], cb, cr, out + x * 3 + 3);
    }
    // The lone last byte is taken as Cb although Cr comes first in the pairs, which fits
    // swapChroma leaving it in place. In a row of 3 the last pixel uses chroma[2] as Cb and
    // chroma[0] as Cr.
    if (x < w) // odd last pixel: its own Cb, the Cr of the pair to its left
        pixelNv61(luma[x], chroma[x], x == 0 ? 128 : chroma[x - 2], out + x * 3);
}

// NV16 or NV61 of w x h pixels to RGB24.
void yuv422ToRgb(const uint8_t* src, int w, int h, bool nv16, uint8_t* dst)
{
    const uint64_t n = uint64_t(w) * uint64_t(h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* luma = src + uint64_t(y) * w;
        // The chroma plane starts after the n luma bytes and has rows of w bytes too, also for an
        // odd w. The offsets are formed in 64 bits so that large pictures do not overflow an int.
        const uint8_t* chroma = src + n + uint64_t(y) * w;
        uint8_t* out = dst + uint64_t(y) * w * 3;
        if (nv16)
            nv16RowToRgb(luma, chroma, w, out);
        else
            nv61RowToRgb(luma, chroma, w, out);
    }
}

void rgbToNv16(const uint8_t* src, int w, int h, uint8_t* dst)
{
    const uint64_t n = uint64_t(w) * uint64_t(h);
    // The weights add up to 1000, so white gives exactly 255 and no clamp is needed.
    auto luma = [](int r, int g, int b) { return uint8_t((299 * r + 587 * g + 114 * b) / 1000); };
    // 1280000 is the chroma centre 128 times 10000. The sum stays within 5000..2555000, so the
    // quotient is 0..255 without a clamp; pure red gives 849815 / 10000 = 84.
    auto cb = [](int r, int g, int b) { return uint8_t((5000 * b - 3313 * g - 1687 * r + 1280000) / 10000); };
    auto cr = [](int r, int g, int b) { return uint8_t((5000 * r - 4187 * g - 813 * b + 1280000) / 10000); };
    for (int y = 0; y < h; ++y) {
        const uint8_t* __restrict in = src + uint64_t(y) * w * 3;
        uint8_t* __restrict yRow = dst + uint64_t(y) * w;
        uint8_t* __restrict cRow = dst + n + uint64_t(y) * w;
        int x = 0;
        for (; x + 1 < w; x += 2) {
            const uint8_t* p = in + x * 3;
            yRow[x] = luma(p[0], p[1], p[2]);
            yRow[x + 1] = luma(p[3], p[4], p[5]);
            cRow[x] = cb(p[0], p[1], p[2]); // each chroma byte from its own pixel
            cRow[x + 1] = cr(p[3], p[4], p[5]);
        }
        // An odd last pixel has room for one chroma byte only. It stores its Cb, and its Cr is
        // lost; the readers above borrow one from the left.
        if (x < w) {
            const uint8_t* p = in + x * 3;
            yRow[x] = luma(p[0], p[1], p[2]);
            cRow[x] = cb(p[0], p[1], p[2]);
        }
    }
}

// NV16 <-> NV61: the Y plane copied, the two chroma bytes of every pair swapped; the lone byte
// of an odd last pixel stays.
Image swapChroma(const Image& in, int32_t format)
{
    // Nothing is checked here: the input must already have passed usable as NV16 or NV61, so that
    // 2 * n bytes can be read. The swap is its own inverse and serves both directions.
    const uint64_t n = pixelsOf(in);
    Image out = made(format, in, 16, 2 * n);
    const uint8_t* src = in.data.bytes();
    uint8_t* dst = out.data.bytes();
    std::memcpy(dst, src, size_t(n));
    const int w = in.width;
    for (int y = 0; y < in.height; ++y) {
        const uint8_t* c = src + n + uint64_t(y) * w;
        uint8_t* o = dst + n + uint64_t(y) * w;
        int x = 0;
        for (; x + 1 < w; x += 2) {
            o[x] = c[x + 1];
            o[x + 1] = c[x];
        }
        if (x < w)
            o[x] = c[x];
    }
    return out;
}

Image decodeJpeg(const Image& in)
{
    const uint64_t n = pixelsOf(in);
    Image out = made(Nv16, in, 16, 2 * n);
    // The output block is sized from the sizes in the Image record, and those sizes are handed to
    // the decoder along with the data. On failure the partly written picture is dropped.
    if (!decodeJpegToNV16(out.data.bytes(), 2 * n, in.data.bytes(), in.data.length, in.width, in.height))
        return Image();
    return out;
}

// --- JPEG encoding ------------------------------------------------------------------------

struct JumpingErrors {
    // Must stay the first member: libjpeg only knows the address of pub, and jumpBack casts that
    // address back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf back;
};

// libjpeg requires that its error handler does not return, and the default one ends the process.
// Jumping to the setjmp in encodeRgb turns the error into an empty picture.
void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(cinfo->err)->back, 1);
}

// Together with noOutput this keeps libjpeg's warnings and messages off the standard error stream.
void silence(j_common_ptr, int) {}
void noOutput(j_common_ptr) {}

// The failing destination of the test hook.
void failingInit(j_compress_ptr cinfo) { ERREXIT(cinfo, JERR_FILE_WRITE); }
boolean failingEmpty(j_compress_ptr cinfo)
{
    ERREXIT(cinfo, JERR_FILE_WRITE);
    // Not reached, as ERREXIT leaves through jumpBack; it only satisfies the return type.
    return FALSE;
}
void failingTerm(j_compress_ptr) {}

struct EncodeState {
    jpeg_compress_struct c;
    JumpingErrors errors;
    jpeg_destination_mgr failing;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

Image encodeRgb(const Image& rgb)
{
    // On the heap so that nothing the jump back needs lives in a register.
    std::unique_ptr<EncodeState> s(new EncodeState());
    // jpeg_std_error fills in the whole handler table, so the three replacements must come after
    // it.
    s->c.err = jpeg_std_error(&s->errors.pub);
    s->errors.pub.error_exit = jumpBack;
    s->errors.pub.emit_message = silence;
    s->errors.pub.output_message = noOutput;
    // Returns 0 when armed and non-zero when jumpBack lands here. It has to precede
    // jpeg_create_compress, because that call can already raise an error.
    if (setjmp(s->errors.back) != 0) {
        jpeg_destroy_compress(&s->c);
        std::free(s->buffer);
        return Image();
    }
    jpeg_create_compress(&s->c);
    // With the hook on, the failing destination raises its error as soon as jpeg_start_compress
    // initialises it, which exercises the same error path as a real failure.
    if (gFailJpegDestination.load()) {
        s->failing.init_destination = failingInit;
        s->failing.empty_output_buffer = failingEmpty;
        s->failing.term_destination = failingTerm;
        s->c.dest = &s->failing;
    } else {
        jpeg_mem_dest(&s->c, &s->buffer, &s->size);
    }
    // Sizes beyond libjpeg's own limit, such as a width of 70000, are not refused here;
    // jpeg_start_compress raises an error for them and the result is an empty Image.
    s->c.image_width = JDIMENSION(rgb.width);
    s->c.image_height = JDIMENSION(rgb.height);
    s->c.input_components = 3;
    s->c.in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set before. It also resets the quality, so
    // jpeg_set_quality must come after.
    jpeg_set_defaults(&s->c);
    jpeg_set_quality(&s->c, 90, TRUE);
    jpeg_start_compress(&s->c, TRUE);
    const uint8_t* start = rgb.data.bytes();
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (s->c.next_scanline < s->c.image_height) {
        // The cast is needed because libjpeg takes rows as non-const pointers; the encoder only
        // reads them.
        JSAMPROW row = const_cast<JSAMPROW>(start + uint64_t(s->c.next_scanline) * uint64_t(rgb.width) * 3);
        jpeg_write_scanlines(&s->c, &row, 1);
    }
    jpeg_finish_compress(&s->c);
    // Created only after jpeg_finish_compress: a longjmp out of the encoding calls would skip its
    // destructor. The final buffer address and size are also only set by that call.
    Image out;
    out.format = Jpeg;
    out.width = rgb.width;
    out.height = rgb.height;
    out.bitsPerPixel = 0;
    out.data.assign(s->buffer, s->size);
    std::free(s->buffer);
    s->buffer = nullptr;
    jpeg_destroy_compress(&s->c);
    return out;
}

} // namespace

Image to8bit(const Image& image)
{
    if (!usable(image))
        return Image();
    const uint64_t n = pixelsOf(image);
    switch (image.format) {
    case Grey: return image;
    case Rgb24: {
        Image out = made(Grey, image, 8, n);
        const uint8_t* src = image.data.bytes();
        uint8_t* dst = out.data.bytes();
        // A plain mean, not the weighted luma of rgbToNv16: pure red becomes 85 here, but 76 as
        // the Y of an NV16 picture.
        for (uint64_t i = 0; i < n; ++i)
            dst[i] = uint8_t((src[3 * i] + src[3 * i + 1] + src[3 * i + 2]) / 3);
        return out;
    }
    case Nv16:
    case Nv61: {
        Image out = made(Grey, image, 8, n);
        // The Y plane comes first and already is the grey picture, so the first n bytes suffice
        // for both chroma orders.
        std::memcpy(out.data.bytes(), image.data.bytes(), size_t(n));
        return out;
    }
    case Jpeg: {
        const Image nv16 = decodeJpeg(image);
        // A failed decode gives an empty block, whose length 0 is below n, as n is at least 1
        // here.
        if (nv16.data.length < n)
            return Image();
        Image out = made(Grey, image, 8, n);
        std::memcpy(out.data.bytes(), nv16.data.bytes(), size_t(n));
        return out;
    }
    // Reached by 32-bit colour, which passes usable but has no way to grey.
    default: return Image();
    }
}

Image toRGB(const Image& image)
{
    if (!usable(image))
        return Image();
    const uint64_t n = pixelsOf(image);
    switch (image.format) {
    case Grey: {
        Image out = made(Rgb24, image, 24, 3 * n);
        const uint8_t* src = image.data.bytes();
        uint8_t* dst = out.data.bytes();
        for (uint64_t i = 0; i < n; ++i)
            dst[3 * i] = dst[3 * i + 1] = dst[3 * i + 2] = src[i];
        return out;
    }
    case Rgb24: return image;
    case Nv16:
    case Nv61: {
        Image out = made(Rgb24, image, 24, 3 * n);
        yuv422ToRgb(image.data.bytes(), image.width, image.height, image.format == Nv16, out.data.bytes());
        return out;
    }
    case Jpeg: {
        // Decoded rows go straight to RGB: the same pixels as through an NV16 picture.
        Image out = made(Rgb24, image, 24, 3 * n);
        // nv16RowToRgb is passed in as the row converter, so JPEG and NV16 input share one colour
        // formula.
        if (!decodeJpegToRgb(out.data.bytes(), 3 * n, image.data.bytes(), image.data.length, nv16RowToRgb,
                             image.width, image.height))
            return Image();
        return out;
    }
    // 32-bit colour cannot be turned back to RGB24, so toJPEG refuses it as well.
    default: return Image();
    }
}

Image toRGB32(const Image& image)
{
    if (!usable(image))
        return Image();
    if (image.format == Rgb32)
        return image;
    const Image rgb = toRGB(image);
    if (rgb.data.isEmpty())
        return Image();
    const uint64_t n = pixelsOf(rgb);
    Image out = made(Rgb32, image, 32, 4 * n);
    const uint8_t* src = rgb.data.bytes();
    uint8_t* dst = out.data.bytes();
    for (uint64_t i = 0; i < n; ++i) {
        // The byte order is blue, green, red, then an opaque 255: RGB 1, 2, 3 becomes 3, 2, 1,
        // 255.
        dst[4 * i] = src[3 * i + 2];
        dst[4 * i + 1] = src[3 * i + 1];
        dst[4 * i + 2] = src[3 * i];
        dst[4 * i + 3] = 255;
    }
    return out;
}

Image toNV16(const Image& image)
{
    if (!usable(image))
        return Image();
    switch (image.format) {
    case Rgb24: {
        Image out = made(Nv16, image, 16, 2 * pixelsOf(image));
        rgbToNv16(image.data.bytes(), image.width, image.height, out.data.bytes());
        return out;
    }
    case Nv16: return image;
    case Nv61: return swapChroma(image, Nv16);
    case Jpeg: return decodeJpeg(image);
    // Grey and 32-bit colour end here, and therefore give an empty result from toNV61 too.
    default: return Image();
    }
}

Image toNV61(const Image& image)
{
    if (!usable(image))
        return Image();
    // Must be tested before toNV16, or an NV61 picture would be copied and swapped twice to arrive
    // where it began.
    if (image.format == Nv61)
        return image;
    const Image nv16 = toNV16(image);
    if (nv16.data.isEmpty())
        return Image();
    return swapChroma(nv16, Nv61);
}

Image toJPEG(const Image& image)
{
    if (!usable(image))
        return Image();
    // JPEG input is returned without decoding it, so damaged data is not noticed here.
    if (image.format == Jpeg)
        return image;
    const Image rgb = toRGB(image);
    if (rgb.data.isEmpty())
        return Image();
    return encodeRgb(rgb);
}

bool grayToRGB(std::vector<uint32_t>& out, const std::vector<uint8_t>& values, const PseudoColorMap& map)
{
    // At least 256 entries are demanded so that each possible byte value has a colour. On these
    // refusals out is left untouched, whereas a failure of the library call leaves it already
    // resized.
    if (values.empty() || values.size() > UINT32_MAX || map.mode() != ImageProcessModeInfo::GrayMode ||
        map.isEmpty() || map.count(0) < 256)
        return false;
    const PseudoColorMap palette = map.copy();
    // The library call takes 32-bit values, so the bytes are widened first.
    std::vector<int32_t> wide(values.begin(), values.end());
    out.resize(values.size());
    return CE_PC_8bitToRGB(0, wide.data(), uint32_t(wide.size()), palette.get(), out.data()) == 0;
}

bool tempToRGB(std::vector<uint32_t>& out, const std::vector<int32_t>& values, const PseudoColorMap& map)
{
    if (values.empty() || values.size() > UINT32_MAX || map.mode() != ImageProcessModeInfo::TemperatureMode ||
        map.isEmpty() || map.count(0) == 0)
        return false;
    const PseudoColorMap palette = map.copy();
    // Held in 64 bits so that the comparison with the 32-bit values works for large counts too.
    const int64_t last = int64_t(palette.count(0)) - 1;
    std::vector<int32_t> indices(values.size());
    // Values outside the palette take its end colours: with 1000 entries, -5, 500 and 1200 become
    // indices 0, 500 and 999.
    for (size_t i = 0; i < values.size(); ++i)
        indices[i] = int32_t(values[i] < 0 ? 0 : (values[i] > last ? last : values[i]));
    out.resize(values.size());
    return CE_PC_8bitToRGB(1, indices.data(), uint32_t(indices.size()), palette.get(), out.data()) == 0;
}

mVersion OndraIA::version() { return mVersion{1, 0, 0, 24, 9, 26}; }

int OndraIA::lastError() { return 0; }

namespace detail {
// Stays in force for all threads until called with false. It affects only pictures that toJPEG
// really has to encode.
void setJpegDestinationFailure(bool fail) { gFailJpegDestination.store(fail); }
} // namespace detail

} // namespace OndraSDK
