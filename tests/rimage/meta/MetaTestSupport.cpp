/*
 * Builds JPEGs with libjpeg, adds Exif blocks made with libexif, and takes the results apart again
 * with a walker that calls no JPEG library. A test usually goes from makeJpeg or jpegWithExif
 * through the metadata layer and saveJpeg to walkJpeg or markersOf, so writer and checker share no
 * code. Buffers handed over by the C libraries are copied into Bytes and released at once with
 * free. The last functions run the external exiftool through a shell and filter what it prints.
 */
#include "MetaTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <jpeglib.h>
#include <libexif/exif-data.h>

namespace meta_test {

void FreeDeleter::operator()(void* p) const { std::free(p); }

// Takes the length from the string, so embedded zero bytes survive, but no terminator is added;
// callers that need one count it in the string.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes makeJpeg(int width, int height, bool jfif, const std::vector<Marker>& markers)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Starting from a null buffer, libjpeg allocates the output itself and may move it while it
    // grows, so `out` is read only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    // Must follow jpeg_set_defaults, which sets this flag itself, and precede jpeg_start_compress,
    // which already writes the header.
    cinfo.write_JFIF_header = jfif ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts extra markers only between the start of compression and the first scanline.
    // A payload may hold at most 65,533 bytes.
    for (const Marker& m : markers)
        jpeg_write_marker(&cinfo, m.marker, m.payload.data(), unsigned(m.payload.size()));
    std::vector<uint8_t> row(size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            // The divisor falls back to 1 for a one-pixel width, avoiding a division by zero. With
            // width 16, x = 1 gives 255 / 15 = 17 and x = 15 gives 255.
            row[size_t(x) * 3] = uint8_t((x * 255) / (width > 1 ? width - 1 : 1));
            row[size_t(x) * 3 + 1] = uint8_t((y * 255) / (height > 1 ? height - 1 : 1));
            row[size_t(x) * 3 + 2] = uint8_t((x * y) & 0xFF);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Both output pointers may be null. Segments found before a failure stay in the list, and empty
// input counts as consistent.
bool walkJpeg(const Bytes& d, std::vector<WalkedSegment>* segments, std::string* why)
{
    size_t o = 0;
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    while (o < d.size()) {
        if (o + 2 > d.size() || d[o] != 0xFF)
            return fail("no marker at " + std::to_string(o));
        const int marker = d[o + 1];
        o += 2;
        // SOI and EOI stand alone, with no length field to read.
        if (marker == 0xD8 || marker == 0xD9) {
            if (segments)
                segments->push_back({marker, {}});
            continue;
        }
        if (o + 2 > d.size())
            return fail("length field cut at " + std::to_string(o));
        // The big-endian length counts its own two bytes: 00 05 means three payload bytes. A value
        // below 2 would turn the payload range around.
        const size_t len = (size_t(d[o]) << 8) | d[o + 1];
        if (len < 2 || o + len > d.size())
            return fail("length field " + std::to_string(len) + " beyond the data at " + std::to_string(o));
        if (segments)
            segments->push_back({marker, Bytes(d.begin() + long(o) + 2, d.begin() + long(o + len))});
        o += len;
        if (marker == 0xDA) {
            // Jumps to the last two bytes when they start with FF, so the next round reads them as
            // a marker. In 1,000 bytes ending in FF D9 that is offset 998. Segments between
            // several scans are not reported.
            size_t end = d.size();
            if (end - o >= 2 && d[end - 2] == 0xFF)
                end -= 2;
            o = end; // scan data
        }
    }
    return true;
}

std::vector<int> markersOf(const Bytes& jpeg)
{
    // The walker's verdict is dropped, so a broken JPEG yields the markers up to the break.
    std::vector<WalkedSegment> segs;
    walkJpeg(jpeg, &segs, nullptr);
    std::vector<int> markers;
    for (const auto& s : segs)
        markers.push_back(s.marker);
    return markers;
}

JpegData* loadJpeg(const Bytes& bytes)
{
    JpegData* data = jpeg_data_new();
    jpeg_data_load_data(data, bytes.data(), bytes.size());
    return data;
}

int saveJpeg(JpegData* data, Bytes* out, bool plain)
{
    unsigned char* buffer = nullptr;
    uint32_t length = 0;
    const int rc = plain ? jpeg_data_save_plain(data, &buffer, &length) : jpeg_data_save_data(data, &buffer, &length);
    out->assign(buffer, buffer + length);
    std::free(buffer);
    return rc;
}

Bytes exifPayload()
{
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* e = exif_entry_new();
    // The entry joins its directory before it is initialized because libexif takes the byte order
    // from the parent. The directory keeps its own reference, so ours is released afterwards.
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], e);
    exif_entry_initialize(e, EXIF_TAG_X_RESOLUTION);
    exif_entry_unref(e);
    Bytes payload = savedBytes(exif_data_save_data, exif);
    exif_data_unref(exif);
    return payload;
}

Bytes ifrfPayload(IfrfData* ifrf)
{
    return savedBytes(ifrf_data_save_data, ifrf);
}

Bytes segmentBytes(int marker, const Bytes& payload)
{
    Bytes b = {0xFF, uint8_t(marker), uint8_t((payload.size() + 2) >> 8), uint8_t(payload.size() + 2)};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// Nothing compares the data size with format and components, so a test can build an entry that
// contradicts itself.
void addExifEntry(ExifData* exif, ExifIfd ifd, uint16_t tag, ExifFormat format, uint32_t components, const Bytes& data)
{
    ExifEntry* e = exif_entry_new();
    e->tag = ExifTag(tag);
    exif_content_add_entry(exif->ifd[ifd], e);
    e->format = format;
    e->components = components;
    e->size = unsigned(data.size());
    // libexif's default memory functions release this with free, hence calloc. An empty value
    // still gets one byte.
    e->data = static_cast<unsigned char*>(std::calloc(1, data.size() ? data.size() : 1));
    std::memcpy(e->data, data.data(), data.size());
    exif_entry_unref(e);
}

Bytes jpegWithExif(ExifData* exif)
{
    return makeJpeg(16, 16, true, {{0xE1, savedBytes(exif_data_save_data, exif)}});
}

std::string runCommand(const std::string& cmd)
{
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return out;
    char line[512];
    while (fgets(line, sizeof line, p))
        out += line;
    pclose(p);
    return out;
}

bool haveExiftool() { return std::system("command -v exiftool > /dev/null 2>&1") == 0; }

// Output that cannot be obtained looks like no complaints, so callers ask haveExiftool first. The
// path is put in single quotes and must contain none.
std::vector<std::string> exiftoolComplaints(const std::string& path, bool makerNoteOfTestBytes)
{
    std::vector<std::string> complaints;
    std::istringstream lines(runCommand("exiftool -validate -warning -error -a -G1 -s '" + path + "'"));
    for (std::string l; std::getline(lines, l);) {
        // Skips the "[group]" prefix and the padding to reach the tag name. The summary has to be
        // dropped here, before its word "Warning" is matched below.
        const std::string::size_type name = l.find_first_not_of(' ', l.find(']') == std::string::npos ? 0 : l.find(']') + 1);
        if (name != std::string::npos && l.compare(name, 8, "Validate") == 0)
            continue;
        if (l.find("Error") != std::string::npos) {
            complaints.push_back(l);
            continue;
        }
        if (l.find("Warning") == std::string::npos)
            continue;
        const bool expected = l.find("[minor] Unknown APP1 'Iref' segment") != std::string::npos
                              || l.find("[minor] Unknown APP2 'Iref' segment") != std::string::npos
                              || (l.find("Missing required JPEG") != std::string::npos && l.find(" tag ") != std::string::npos)
                              || (makerNoteOfTestBytes && l.find("[minor] Unrecognized MakerNotes") != std::string::npos);
        if (!expected)
            complaints.push_back(l);
    }
    return complaints;
}

} // namespace meta_test
