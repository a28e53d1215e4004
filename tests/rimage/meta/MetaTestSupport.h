// Test support for the metadata layer: JPEGs made with libjpeg at test time, an
// independent segment walker that checks every length field, and buffer helpers.
#pragma once

#include "rimage/meta/jpeg_data.h"

#include <libexif/exif-data.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace meta_test {

using Bytes = std::vector<uint8_t>;

struct Marker
{
    int marker;   // 0xE0..0xEF
    Bytes payload;
};

// A w x h colour JPEG from libjpeg; `jfif` controls the APP0 JFIF segment; `markers` are
// written right after the SOI/APP0 in the given order.
Bytes makeJpeg(int width, int height, bool jfif = true, const std::vector<Marker>& markers = {});

Bytes text(const std::string& s);
Bytes concat(std::initializer_list<Bytes> parts);

// One segment as found by the independent walker.
struct WalkedSegment
{
    int marker;
    Bytes payload;
};

// Walks a JPEG independently of the library: fill bytes not allowed, every length field
// must fit; everything after the SOS header up to a final FF D9 is scan data. Returns
// false (and a reason) on the first inconsistency.
bool walkJpeg(const Bytes& jpeg, std::vector<WalkedSegment>* segments, std::string* why);
std::vector<int> markersOf(const Bytes& jpeg);

// Loads bytes into a new JpegData (caller unrefs).
JpegData* loadJpeg(const Bytes& bytes);
// Saves; returns the status and fills `out`.
int saveJpeg(JpegData* data, Bytes* out, bool plain = false);

// The bytes a library save function writes into a buffer it allocates (freed here).
template <typename Object, typename Length, typename Result>
Bytes savedBytes(Result (*save)(Object*, unsigned char**, Length*), Object* object)
{
    unsigned char* buf = nullptr;
    Length size = 0;
    save(object, &buf, &size);
    Bytes out(buf, buf + size);
    std::free(buf);
    return out;
}

// Payload builders.
Bytes exifPayload();                       // "Exif\0\0" + a small TIFF block from libexif
Bytes ifrfPayload(IfrfData* ifrf);         // serialised container
Bytes segmentBytes(int marker, const Bytes& payload);

// Adds an entry with a copy of `data` to one directory of a libexif block.
void addExifEntry(ExifData* exif, ExifIfd ifd, uint16_t tag, ExifFormat format, uint32_t components, const Bytes& data);
// A JPEG carrying the libexif block in its APP1.
Bytes jpegWithExif(ExifData* exif);

// Runs `exiftool -validate -warning -error -a -G1 -s` on a saved file and returns every
// line that reports an error or a warning other than the ones our files always cause:
// the unknown "Iref" APP1/APP2 segments, "Missing required JPEG ... tag ..." and, when
// `makerNoteOfTestBytes`, the maker note whose bytes follow no maker's format. The
// "Validate" summary line only counts the warnings and is not one itself.
std::vector<std::string> exiftoolComplaints(const std::string& path, bool makerNoteOfTestBytes = false);
// True when exiftool can be run.
bool haveExiftool();
// Output of a shell command (stdout and stderr).
std::string runCommand(const std::string& cmd);

struct FreeDeleter { void operator()(void* p) const; };
using HeapBytes = std::unique_ptr<unsigned char, FreeDeleter>;

} // namespace meta_test
