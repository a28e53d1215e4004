// Generator of ia/BuiltinTables.cpp: the image library's 29 built-in palette tables and its
// built-in fusion parameter archive, written as constant arrays. The output is checked in;
// run this only when a table changes:
//
//   g++ -std=c++17 -O1 -I. tools/ia_builtin_tables.cpp -lz -o /tmp/ia_builtin_tables
//   /tmp/ia_builtin_tables > ia/BuiltinTables.cpp
//
// Palettes are piecewise-linear ramps through a few key colours. Each entry is one YUYV
// macro-pixel with two equal luma bytes: the bytes Y, Cb, Y, Cr in memory order (BT.601).
// Key colours are given either as (Y, Cb, Cr) or as RGB, converted to video-range YCbCr.
#include "tools/ia_zip_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kMiddle = -1.0; // key position: index length / 2

struct Key {
    double pos; // 0..1 of the table, or kMiddle
    double y, cb, cr;
};

Key yuv(double pos, int y, int cb, int cr) { return {pos, double(y), double(cb), double(cr)}; }

Key rgb(double pos, int r, int g, int b)
{
    const double y = 16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0;
    const double cb = 128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
    const double cr = 128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
    return {pos, std::round(y), std::round(cb), std::round(cr)};
}

int clampByte(double v)
{
    const long r = std::lround(v);
    return r < 0 ? 0 : (r > 255 ? 255 : int(r));
}

uint32_t entry(int y, int cb, int cr)
{
    return uint32_t(y) | (uint32_t(cb) << 8) | (uint32_t(y) << 16) | (uint32_t(cr) << 24);
}

std::vector<uint32_t> ramp(int length, std::vector<Key> keys)
{
    std::vector<double> at;
    for (const Key& k : keys)
        at.push_back(k.pos == kMiddle ? double(length / 2) : std::round(k.pos * (length - 1)));
    std::vector<uint32_t> out(length);
    for (int i = 0; i < length; ++i) {
        size_t b = 1;
        while (b + 1 < keys.size() && at[b] < i)
            ++b;
        const size_t a = b - 1;
        const double span = at[b] - at[a];
        const double t = span > 0 ? (i - at[a]) / span : 0.0;
        auto mix = [&](double Key::*c) { return clampByte(keys[a].*c + (keys[b].*c - keys[a].*c) * t); };
        out[i] = entry(mix(&Key::y), mix(&Key::cb), mix(&Key::cr));
    }
    return out;
}

struct Table {
    const char* name;
    std::vector<uint32_t> entries;
};

std::vector<Table> palettes()
{
    const Key videoBlack = yuv(0, 16, 128, 128);
    const Key videoWhite = yuv(1, 235, 128, 128);
    const Key tempEnd = yuv(1, 46, 199, 119);
    return {
        {"WhiteHot", ramp(256, {yuv(0, 0, 128, 128), yuv(1, 255, 128, 128)})},
        {"IceFire", ramp(256, {yuv(0, 41, 110, 240), rgb(0.2, 255, 140, 0), rgb(0.38, 255, 225, 150),
                               yuv(kMiddle, 132, 128, 128), rgb(0.65, 120, 200, 230), rgb(0.82, 40, 110, 230),
                               yuv(1, 82, 240, 92)})},
        {"Rainbow", ramp(256, {rgb(0, 20, 0, 80), rgb(0.15, 0, 0, 255), rgb(0.35, 0, 255, 255), rgb(0.5, 0, 255, 0),
                               rgb(0.65, 255, 255, 0), rgb(0.85, 255, 0, 0), rgb(1, 255, 200, 200)})},
        {"BlackHot", ramp(256, {yuv(0, 235, 128, 128), yuv(kMiddle, 125, 128, 128), yuv(1, 16, 128, 128)})},
        {"RedHot", ramp(256, {videoBlack, rgb(0.75, 200, 200, 200), rgb(0.87, 255, 120, 40), rgb(1, 255, 20, 0)})},
        {"GreenHot", ramp(256, {videoBlack, rgb(0.75, 200, 200, 200), rgb(0.87, 120, 255, 80), rgb(1, 20, 255, 0)})},
        {"Mix1", ramp(256, {videoBlack, rgb(0.2, 60, 0, 120), rgb(0.4, 0, 120, 200), rgb(0.6, 0, 200, 80),
                            rgb(0.8, 240, 220, 0), videoWhite})},
        {"Mix2", ramp(256, {rgb(0, 10, 10, 60), rgb(0.3, 120, 0, 140), rgb(0.55, 230, 60, 60), rgb(0.8, 255, 180, 0),
                            rgb(1, 255, 255, 210)})},
        {"Color1", ramp(256, {videoBlack, rgb(0.25, 0, 0, 200), rgb(0.5, 200, 0, 200), rgb(0.75, 255, 128, 0),
                              rgb(1, 255, 255, 0)})},
        {"Color2", ramp(256, {rgb(0, 0, 40, 0), rgb(0.3, 0, 160, 160), rgb(0.6, 255, 255, 255), rgb(0.8, 255, 160, 0),
                              rgb(1, 200, 0, 0)})},
        {"DarkBrown", ramp(256, {videoBlack, rgb(0.5, 110, 60, 20), rgb(1, 250, 220, 170)})},
        {"DarkBlue", ramp(256, {videoBlack, rgb(0.5, 20, 60, 140), rgb(1, 200, 230, 255)})},
        {"IronRed1", ramp(256, {videoBlack, rgb(0.25, 60, 0, 120), rgb(0.5, 200, 30, 60), rgb(0.75, 250, 140, 0),
                                rgb(1, 255, 255, 230)})},
        {"Rain", ramp(256, {rgb(0, 0, 0, 60), rgb(0.3, 0, 100, 255), rgb(0.5, 0, 220, 220), rgb(0.7, 120, 255, 120),
                            videoWhite})},
        {"BlueRed", ramp(256, {yuv(0, 16, 117, 196), rgb(0.25, 210, 20, 40), yuv(kMiddle, 203, 76, 85),
                               rgb(0.75, 0, 160, 200), yuv(1, 40, 196, 105)})},
        {"Building", ramp(256, {rgb(0, 30, 0, 60), rgb(0.33, 0, 90, 200), rgb(0.66, 250, 210, 0), videoWhite})},
        {"Default", ramp(256, {videoBlack, rgb(0.25, 40, 0, 110), yuv(kMiddle, 107, 202, 102), rgb(0.75, 240, 100, 0),
                               yuv(1, 234, 128, 125)})},
        {"LowAlarm", ramp(256, {rgb(0, 0, 0, 180), rgb(0.1, 40, 40, 90), yuv(0.11, 40, 128, 128), videoWhite})},
        {"HighAlarm", ramp(256, {videoBlack, yuv(0.89, 211, 128, 128), rgb(0.9, 220, 80, 60), rgb(1, 255, 0, 0)})},
        {"IntervalAlarm", ramp(256, {videoBlack, yuv(0.45, 115, 128, 128), rgb(0.5, 0, 200, 0), yuv(0.55, 136, 128, 128),
                                     videoWhite})},
        {"InsulationAlarm1", ramp(256, {yuv(0, 55, 169, 160), yuv(kMiddle, 89, 182, 171), yuv(1, 126, 197, 182)})},
        {"InsulationAlarm2", ramp(256, {yuv(0, 50, 102, 136), yuv(kMiddle, 85, 77, 145), yuv(1, 126, 47, 155)})},
        {"Humidity", ramp(256, {rgb(0, 120, 60, 0), rgb(0.5, 230, 230, 230), rgb(1, 0, 80, 255)})},
        {"BaseTemp1221", ramp(1221, {videoBlack, rgb(0.25, 80, 0, 120), yuv(kMiddle, 113, 191, 65),
                                     rgb(0.75, 0, 80, 200), tempEnd})},
        {"BaseTemp571", ramp(571, {videoBlack, rgb(0.25, 80, 0, 120), yuv(0.5, 113, 191, 65), rgb(0.75, 0, 80, 200),
                                   tempEnd})},
        {"FireTemp1221", ramp(1221, {videoBlack, rgb(0.3, 150, 0, 0), rgb(0.6, 255, 160, 0), rgb(0.85, 255, 255, 200),
                                     tempEnd})},
        {"FireTemp571", ramp(571, {videoBlack, rgb(0.3, 150, 0, 0), rgb(0.6, 255, 160, 0), rgb(0.85, 255, 255, 200),
                                   tempEnd})},
        {"RescueTemp271", ramp(271, {yuv(0, 17, 129, 128), yuv(0.5, 169, 128, 128), rgb(0.8, 255, 100, 0),
                                     yuv(1, 47, 199, 118)})},
        {"RescueTemp171", ramp(171, {yuv(0, 17, 129, 128), yuv(kMiddle, 169, 128, 128), yuv(1, 47, 199, 118)})},
    };
}

// VisfuseParam.dat: a 248-byte header and a 4084-byte body, little-endian.
std::vector<uint8_t> fusionParameterFile()
{
    std::vector<uint8_t> f(4332, 0);
    auto put16 = [&](size_t at, int v) {
        f[at] = uint8_t(v);
        f[at + 1] = uint8_t(unsigned(v) >> 8);
    };
    auto put32 = [&](size_t at, int v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, int(unsigned(v) >> 16));
    };
    f[0] = 1;        // version
    put16(4, 640);   // reference width
    put16(6, 512);   // reference height
    f[248] = 64;     // detail gain in percent
    for (int y = 0; y < 256; ++y) {
        const int weight = y < 16 ? 0 : (y >= 64 ? 1024 : (y - 16) * 1024 / 48);
        put32(268 + 4 * y, weight);  // visible-luma weight x1024
        put32(1292 + 4 * y, 1024);   // flat weight
        const int limited = y - 128 < -48 ? -48 : (y - 128 > 48 ? 48 : y - 128);
        put16(2420 + 2 * y, limited); // detail limiter
    }
    const int binomial[5] = {1, 4, 6, 4, 1};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int k = r * 5 + c;
            const int low = binomial[r] * binomial[c];
            put16(2316 + 2 * k, low);                         // low-pass, sum 256
            put16(2368 + 2 * k, low - (k == 12 ? 256 : 0));   // high-pass, sum 0
        }
    }
    return f;
}

std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& in)
{
    z_stream s;
    std::memset(&s, 0, sizeof s);
    if (deflateInit2(&s, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::vector<uint8_t> out(deflateBound(&s, uLong(in.size())));
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return rc == Z_STREAM_END ? out : std::vector<uint8_t>();
}

void printBytes(const std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        std::printf("%s0x%02X,%s", i % 16 == 0 ? "    " : "", bytes[i], i % 16 == 15 || i + 1 == bytes.size() ? "\n" : " ");
}

} // namespace

int main()
{
    const std::vector<Table> tables = palettes();
    const std::vector<uint8_t> file = fusionParameterFile();
    iazip::Entry entry;
    entry.name = "VisfuseParam.dat";
    entry.method = 8;
    entry.stored = deflateRaw(file);
    entry.crc = iazip::crc32(file.data(), file.size());
    entry.uncompressedSize = uint32_t(file.size());
    if (entry.stored.empty()) {
        std::fprintf(stderr, "deflate failed\n");
        return 1;
    }
    const std::vector<uint8_t> archive = iazip::writeZip({entry});

    std::printf("// Generated by tools/ia_builtin_tables.cpp; do not edit by hand.\n");
    std::printf("#include \"ia/BuiltinTables.h\"\n\nnamespace OndraSDK {\nnamespace builtin {\nnamespace {\n\n");
    size_t total = 0;
    for (const Table& t : tables) {
        std::printf("const uint32_t k%s[%zu] = {\n", t.name, t.entries.size());
        for (size_t i = 0; i < t.entries.size(); ++i)
            std::printf("%s0x%08X,%s", i % 8 == 0 ? "    " : "", t.entries[i],
                        i % 8 == 7 || i + 1 == t.entries.size() ? "\n" : " ");
        std::printf("};\n\n");
        total += t.entries.size() * 4;
    }
    std::printf("} // namespace\n\n// %zu tables, %zu bytes.\nconst PaletteTable kPaletteTables[PaletteTableCount] = {\n",
                tables.size(), total);
    for (const Table& t : tables)
        std::printf("    {k%s, %zu},\n", t.name, t.entries.size());
    std::printf("};\n\nconst uint8_t kFusionArchive[] = {\n");
    printBytes(archive);
    std::printf("};\n\nconst size_t kFusionArchiveSize = sizeof(kFusionArchive);\n\n");
    std::printf("} // namespace builtin\n} // namespace OndraSDK\n");
    return 0;
}
