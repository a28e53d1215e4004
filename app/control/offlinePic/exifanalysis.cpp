/*
 * Extracts camera settings, dates, lens data and GPS position from the Exif block of a JPEG, and
 * separately measures a JPEG with libjpeg. parseFile and parseString hand their bytes to
 * parseBuffer, which finds the block; parseExifBlock then walks its directories and stores the
 * entries in the object's fields. The byte order is shared state set from the block's header, so
 * read16 and read32 depend on that step having come first. Offsets in the block count from the
 * TIFF header, six bytes after the "Exif" mark, hence the recurring + 6. readJpegSize uses none of
 * this state.
 */
#include "app/control/offlinePic/exifanalysis.h"

#include <QDebug>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include <jpeglib.h>

namespace {

// Texts read from picture files end before the first NUL or the first byte of 0x80 or above.
std::string cleanText(const uint8_t* bytes, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count && bytes[i] != 0 && bytes[i] < 0x80; ++i)
        text.push_back(static_cast<char>(bytes[i]));
    return text;
}

// Bytes per element of a TIFF field format; a rational (5) is two 32-bit numbers, so 8. The result
// 0 marks a format readEntry cannot decode and must be tested before dividing by it.
uint64_t elementSize(uint16_t format)
{
    switch (format) {
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 4;
    case 5:
        return 8;
    default:
        return 0;
    }
}

// Stores value() in the field that `fields` names for the tag, when the entry has the
// field's format (`present`); true when the tag is in the table.
template <typename T, typename Value>
bool storeByTag(uint16_t tag, bool present, std::initializer_list<std::pair<uint16_t, T*>> fields, Value value)
{
    for (const auto& field : fields) {
        if (field.first == tag) {
            // value() runs only when the format fits, so a callback may read shorts[0] without its
            // own check. A known tag in the wrong format still returns true, which ends the search
            // and leaves the field as it was.
            if (present)
                *field.second = value();
            return true;
        }
    }
    return false;
}

} // namespace

bool ExifAnalysis::DirectoryEntry::hasValue() const
{
    // False for an entry with count 0 as well as for one whose format was accepted but not
    // decoded.
    return !bytes.empty() || !text.empty() || !shorts.empty() || !longs.empty() || !rationals.empty();
}

double ExifAnalysis::DirectoryEntry::rational(size_t index) const
{
    // A missing element and a zero denominator both read as 0.0, so the caller cannot tell them
    // from a real zero. The pair 1/200 gives 0.005.
    if (index >= rationals.size() || rationals[index].second == 0)
        return 0.0;
    return static_cast<double>(rationals[index].first) / static_cast<double>(rationals[index].second);
}

ExifAnalysis::ExifAnalysis()
{
    clear();
}

void ExifAnalysis::clear()
{
    intelByteOrder = false;
    ImageDescription.clear();
    Make.clear();
    Model.clear();
    Orientation = BitsPerSample = 0;
    Software.clear();
    DateTime.clear();
    DateTimeOriginal.clear();
    DateTimeDigitized.clear();
    SubSecTimeOriginal.clear();
    Copyright.clear();
    ExposureTime = FNumber = 0;
    ExposureProgram = ISOSpeedRatings = 0;
    ShutterSpeedValue = ExposureBiasValue = SubjectDistance = FocalLength = 0;
    FocalLengthIn35mmFilm = 0;
    Flash = false;
    flashReturn = flashMode = 0;
    MeteringMode = 0;
    ImageWidth = ImageHeight = 0;
    gps.latitude = gps.longitude = gps.altitude = 0;
    gps.GPSAltitudeRef = 0;
    gps.GPSDOP = 0;
    gps.latitudeParts = GeoParts();
    gps.longitudeParts = GeoParts();
    lens.minFNumber = lens.maxFNumber = lens.minFocalLength = lens.maxFocalLength = 0;
    lens.FocalPlaneXResolution = lens.FocalPlaneYResolution = 0;
    lens.FocalPlaneResolutionUnit = 0;
    lens.LensMake.clear();
    lens.LensModel.clear();
}

uint16_t ExifAnalysis::read16(const uint8_t* p) const
{
    // The bytes 12 34 (hex) read as 0x3412 in Intel order and as 0x1234 in the other.
    return intelByteOrder ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t ExifAnalysis::read32(const uint8_t* p) const
{
    // Each byte is widened to 32 unsigned bits before shifting; as a plain int, a top byte of 0x80
    // or more would be shifted into the sign bit.
    if (intelByteOrder)
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
               (static_cast<uint32_t>(p[3]) << 24);
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) |
           static_cast<uint32_t>(p[3]);
}

// Decodes one 12-byte directory entry: tag, format, element count and a 4-byte field that holds
// either the values or their offset. Just the container matching the format is filled.
ExifAnalysis::DirectoryEntry ExifAnalysis::readEntry(const uint8_t* d, uint64_t len, uint64_t pos) const
{
    DirectoryEntry entry;
    const uint8_t* raw = d + pos; // the caller checked pos + 12 <= len
    entry.tag = read16(raw);
    entry.format = read16(raw + 2);
    entry.count = read32(raw + 4);
    entry.valueField = read32(raw + 8);
    if (entry.format == 7 || entry.format == 9 || entry.format == 10)
        return entry; // accepted, not decoded
    const uint64_t size = elementSize(entry.format);
    if (size == 0) {
        // 0xFF matches none of the tags the callers look for, so an undecodable entry is passed
        // over while the rest of the directory is still read.
        entry.tag = 0xFF;
        return entry;
    }
    const uint64_t count = entry.count;
    const uint8_t* values = nullptr;
    // Values of up to 4 bytes sit in the entry itself: two shorts fit, while a single rational
    // needs 8 bytes and is stored elsewhere.
    if (count * size <= 4) { // count < 2^32, size <= 8: no wrap in 64 bits
        values = raw + 8;
    } else {
        const uint64_t start = 6 + static_cast<uint64_t>(entry.valueField);
        // Testing start first keeps the subtraction from wrapping, and dividing avoids a large
        // product. With len 100 and offset 70, start is 76 and 24 bytes remain: three rationals
        // fit, a fourth is refused.
        if (start > len || count > (len - start) / size) {
            entry.tag = 0xFF;
            return entry;
        }
        values = d + start;
    }
    switch (entry.format) {
    case 1:
        entry.bytes.assign(values, values + count);
        break;
    case 2: {
        size_t n = static_cast<size_t>(count);
        // The count includes the closing NUL. Testing n first keeps an empty text from reading
        // before the values.
        if (n > 0 && values[n - 1] == 0)
            --n;
        entry.text = cleanText(values, n);
        break;
    }
    case 3:
        for (uint64_t i = 0; i < count; ++i)
            entry.shorts.push_back(read16(values + 2 * i));
        break;
    case 4:
        for (uint64_t i = 0; i < count; ++i)
            entry.longs.push_back(read32(values + 4 * i));
        break;
    case 5:
        for (uint64_t i = 0; i < count; ++i)
            entry.rationals.emplace_back(read32(values + 8 * i), read32(values + 8 * i + 4));
        break;
    default:
        break;
    }
    return entry;
}

// Used for GPS values, whose entries are read raw. If the 8 bytes do not fit, it returns false and
// leaves *value alone; a zero denominator counts as read and gives 0.0.
bool ExifAnalysis::readRational(const uint8_t* d, uint64_t len, uint64_t offset, double* value) const
{
    const uint64_t start = 6 + offset;
    if (start > len || len - start < 8)
        return false;
    const uint32_t numerator = read32(d + start);
    const uint32_t denominator = read32(d + start + 4);
    *value = denominator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator);
    return true;
}

int ExifAnalysis::parseBuffer(const uint8_t* data, uint32_t length)
{
    // A JPEG starts with FF D8. Up to the call of clear(), a NotJpeg result leaves the fields of
    // an earlier parse in place.
    if (!data || length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return NotJpeg;
    uint64_t n = length;
    // Drops whatever follows the last end marker FF D9: three padding bytes lower n by 3. Without
    // such a marker n sinks to 2 and the data is refused.
    while (n > 2 && !(data[n - 2] == 0xFF && data[n - 1] == 0xD9))
        --n;
    if (n <= 2)
        return NotJpeg;
    clear();
    uint64_t i = 0;
    // Stops at the first FF E1 pair, the APP1 marker that carries Exif. If there is none, i ends
    // at n - 1 and the next test reports NoExif.
    while (i + 1 < n && !(data[i] == 0xFF && data[i + 1] == 0xE1))
        ++i;
    if (i + 4 > n)
        return NoExif;
    // JPEG segment lengths are big-endian whatever order the Exif block uses, so read16 is not
    // used here. The length counts its own two bytes: 16 is those plus the 6-byte mark and the
    // 8-byte TIFF header.
    const uint64_t segment = (static_cast<uint64_t>(data[i + 2]) << 8) | data[i + 3];
    if (i + 2 + segment > n || segment < 16)
        return CorruptData;
    return parseExifBlock(data + i + 4, static_cast<uint32_t>(n - i - 4));
}

int ExifAnalysis::parseString(const std::string& data)
{
    // parseBuffer takes a 32-bit length; without this test the cast would silently shorten a
    // larger string.
    if (data.size() > UINT32_MAX)
        return NotJpeg;
    return parseBuffer(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size()));
}

int ExifAnalysis::parseExifBlock(const uint8_t* d, uint32_t length)
{
    const uint64_t len = length;
    // The mark contains NULs, so it is compared as memory rather than as a string.
    if (!d || len < 6 || std::memcmp(d, "Exif\0\0", 6) != 0)
        return NoExif;
    if (len < 14)
        return CorruptData;
    // Must precede the first read16: the 42 checked next comes out right only in the correct byte
    // order.
    if (d[6] == 'I' && d[7] == 'I')
        intelByteOrder = true;
    else if (d[6] == 'M' && d[7] == 'M')
        intelByteOrder = false;
    else
        return UnknownByteOrder;
    if (read16(d + 8) != 42)
        return CorruptData;

    // IFD0.
    const uint64_t p = static_cast<uint64_t>(read32(d + 10)) + 6;
    // The usual offset 8 puts the directory at 14, right after the mark and the TIFF header.
    if (p >= len || p + 2 > len)
        return CorruptData;
    const uint64_t c = read16(d + p);
    // A directory takes 2 bytes for the count, 12 per entry and 4 for the link to the next one, so
    // 10 entries need 126 bytes. Passing this test also meets readEntry's demand for 12 readable
    // bytes.
    if (p + 12 * c + 6 > len)
        return CorruptData;
    uint64_t exifPosition = 0;
    uint64_t gpsPosition = 0;
    bool haveExif = false;
    bool haveGps = false;
    for (uint64_t k = 0; k < c; ++k) {
        const DirectoryEntry entry = readEntry(d, len, p + 2 + 12 * k);
        const bool ascii = entry.format == 2;
        const bool firstShort = entry.format == 3 && !entry.shorts.empty();
        if (storeByTag<std::string>(entry.tag, ascii,
                {{270, &ImageDescription}, {271, &Make}, {272, &Model}, {305, &Software},
                    {306, &DateTime}, {33432, &Copyright}},
                [&] { return entry.text; })
            || storeByTag<uint16_t>(entry.tag, firstShort,
                {{274, &Orientation}, {258, &BitsPerSample}},
                [&] { return entry.shorts[0]; }))
            continue;
        switch (entry.tag) {
        case 34665:
            // Only remembered here; the sub-directory is read after this loop, wherever its
            // pointer stands among the entries. The field is an offset, to which the 6 bytes of
            // the mark are added.
            exifPosition = static_cast<uint64_t>(entry.valueField) + 6;
            haveExif = true;
            break;
        case 34853:
            gpsPosition = static_cast<uint64_t>(entry.valueField) + 6;
            haveGps = true;
            break;
        default:
            break;
        }
    }

    // Exif sub-directory.
    if (haveExif && exifPosition + 4 <= len) {
        const uint64_t e = exifPosition;
        const uint64_t c2 = read16(d + e);
        // A sub-directory position beyond the data is skipped and parsing goes on, but a count
        // that does not fit ends it. Fields already filled from IFD0 keep their values then.
        if (e + 12 * c2 + 6 > len)
            return CorruptData;
        for (uint64_t k = 0; k < c2; ++k) {
            const DirectoryEntry entry = readEntry(d, len, e + 2 + 12 * k);
            const bool rational = entry.format == 5 && !entry.rationals.empty();
            const bool firstShort = entry.format == 3 && !entry.shorts.empty();
            const bool ascii = entry.format == 2;
            if (storeByTag<std::string>(entry.tag, ascii,
                    {{36867, &DateTimeOriginal}, {36868, &DateTimeDigitized},
                        {37521, &SubSecTimeOriginal}, {42035, &lens.LensMake},
                        {42036, &lens.LensModel}},
                    [&] { return entry.text; })
                || storeByTag<uint16_t>(entry.tag, firstShort,
                    {{34850, &ExposureProgram}, {34855, &ISOSpeedRatings},
                        {37383, &MeteringMode}, {41989, &FocalLengthIn35mmFilm},
                        {41488, &lens.FocalPlaneResolutionUnit}},
                    [&] { return entry.shorts[0]; })
                || storeByTag<double>(entry.tag, rational,
                    {{33434, &ExposureTime}, {33437, &FNumber}, {37377, &ShutterSpeedValue},
                        {37380, &ExposureBiasValue}, {37382, &SubjectDistance},
                        {37386, &FocalLength}, {41486, &lens.FocalPlaneXResolution},
                        {41487, &lens.FocalPlaneYResolution}},
                    [&] { return entry.rational(0); }))
                continue;
            switch (entry.tag) {
            case 42034:
                if (rational) {
                    // The four values come in this fixed order, focal lengths before F-numbers. A
                    // shorter list fills the leading targets and leaves the others at 0.
                    double* targets[] = {&lens.minFocalLength, &lens.maxFocalLength, &lens.minFNumber, &lens.maxFNumber};
                    for (size_t i = 0; i < 4 && i < entry.rationals.size(); ++i)
                        *targets[i] = entry.rational(i);
                }
                break;
            case 37385:
                if (firstShort) {
                    // Bit 0 says whether the flash fired, bits 1-2 hold the return state and bits
                    // 3-4 the mode. The value 25 (binary 11001) gives fired, return 0 and mode 3.
                    const uint16_t flash = entry.shorts[0];
                    Flash = (flash & 1) != 0;
                    flashReturn = (flash >> 1) & 3;
                    flashMode = (flash >> 3) & 3;
                }
                break;
            case 40962:
            // Writers may store the picture size as long or short, so these two tags cannot go
            // through the single-format tables above.
            case 40963: {
                uint32_t value = 0;
                bool found = false;
                if (entry.format == 4 && !entry.longs.empty()) {
                    value = entry.longs[0];
                    found = true;
                } else if (firstShort) {
                    value = entry.shorts[0];
                    found = true;
                }
                if (found)
                    (entry.tag == 40962 ? ImageWidth : ImageHeight) = value;
                break;
            }
            default:
                break;
            }
        }
    }

    // GPS sub-directory: raw entries; the signs are applied once all are read, so the
    // reference and the value may come in either order.
    if (haveGps && gpsPosition + 4 <= len) {
        const uint64_t g = gpsPosition;
        const uint64_t c3 = read16(d + g);
        if (g + 12 * c3 + 6 > len)
            return CorruptData;
        bool haveLatitude = false, haveLongitude = false, haveAltitude = false;
        for (uint64_t k = 0; k < c3; ++k) {
            // Read without readEntry, which leaves format 10 undecoded, while the GPS values below
            // accept it beside format 5.
            const uint8_t* raw = d + g + 2 + 12 * k;
            const uint16_t tag = read16(raw);
            const uint16_t format = read16(raw + 2);
            const uint32_t count = read32(raw + 4);
            const uint64_t valueField = read32(raw + 8);
            const bool rationalFormat = format == 5 || format == 10;
            switch (tag) {
            case 1:
                // The letter sits in the first byte of the entry's value field. A missing one
                // becomes '?', which the sign rule below treats as positive.
                gps.latitudeParts.direction = raw[8] ? static_cast<char>(raw[8]) : '?';
                break;
            case 3:
                gps.longitudeParts.direction = raw[8] ? static_cast<char>(raw[8]) : '?';
                break;
            case 2:
            case 4:
                if (rationalFormat && count == 3) {
                    GeoParts& parts = tag == 2 ? gps.latitudeParts : gps.longitudeParts;
                    // Working copies: the stored parts change only when degrees, minutes and
                    // seconds, 8 bytes apart, could all be read.
                    double degrees = parts.degrees, minutes = parts.minutes, seconds = parts.seconds;
                    if (readRational(d, len, valueField, &degrees) && readRational(d, len, valueField + 8, &minutes) &&
                        readRational(d, len, valueField + 16, &seconds)) {
                        parts.degrees = degrees;
                        parts.minutes = minutes;
                        parts.seconds = seconds;
                        (tag == 2 ? haveLatitude : haveLongitude) = true;
                    }
                }
                break;
            case 5:
                gps.GPSAltitudeRef = raw[8];
                break;
            case 6:
                if (rationalFormat && readRational(d, len, valueField, &gps.altitude))
                    haveAltitude = true;
                break;
            case 11:
                if (rationalFormat)
                    readRational(d, len, valueField, &gps.GPSDOP);
                break;
            default:
                break;
            }
        }
        // 48 degrees, 30 minutes and 36 seconds give 48 + 0.5 + 0.01 = 48.51; with the letter S
        // the latitude becomes -48.51.
        auto angle = [](const GeoParts& parts) { return parts.degrees + parts.minutes / 60.0 + parts.seconds / 3600.0; };
        if (haveLatitude)
            gps.latitude = angle(gps.latitudeParts) * (gps.latitudeParts.direction == 'S' ? -1.0 : 1.0);
        if (haveLongitude)
            gps.longitude = angle(gps.longitudeParts) * (gps.longitudeParts.direction == 'W' ? -1.0 : 1.0);
        // Reference 1 means below sea level. The test for a positive value leaves an altitude of 0
        // without a minus sign.
        if (haveAltitude && gps.GPSAltitudeRef == 1 && gps.altitude > 0)
            gps.altitude = -gps.altitude;
    }
    return Success;
}

// The output string is written only on success. It may then be empty, since a valid Exif block
// need not contain the original date.
bool ExifAnalysis::parseFile(std::string& dateTimeOriginal, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::perror("fopen fail");
        return false;
    }
    if (fseeko(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return false;
    }
    const off_t end = ftello(file);
    if (end < 0) {
        qDebug() << "ftell error!!!";
        std::fclose(file);
        return false;
    }
    // Refused before anything is allocated; lengths stay 64-bit.
    if (static_cast<uint64_t>(end) > kMaxFileBytes) {
        std::fclose(file);
        return false;
    }
    std::vector<uint8_t> buffer(static_cast<size_t>(end));
    std::rewind(file);
    // An empty file skips fread, as the buffer's pointer may be null; parseBuffer then refuses the
    // length 0.
    const size_t got = buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    if (got != buffer.size())
        return false;
    // The cast relies on kMaxFileBytes fitting in 32 bits; a higher limit would need a wider
    // length in parseBuffer.
    if (parseBuffer(buffer.data(), static_cast<uint32_t>(buffer.size())) != Success)
        return false;
    dateTimeOriginal = DateTimeOriginal;
    return true;
}

namespace {

struct JumpingErrorManager
{
    // Must stay the first member: jumpingErrorExit receives a pointer to it and casts that to the
    // whole structure.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's exit routine: the message is written to the debug stream and control
// returns to the reader through longjmp (an exception must not cross libjpeg's C frames).
void jumpingErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JumpingErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    qDebug().noquote() << "app\\control\\offlinePic\\ExifAnalysis\\ExifAnalysis" << ":" << 291 << "error: "
                       << errors->message;
    // libjpeg does not expect its exit routine to return. The jump lands in the setjmp branch of
    // decodeJpegSize, whose frame is still active.
    std::longjmp(errors->jump, 1);
}

// The libjpeg part of readJpegSize, with plain C state only (setjmp); 1 read, 0 the file
// could not be opened, -1 libjpeg reported an error (everything released).
int decodeJpegSize(const char* path, int32_t size[2])
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::perror("fopen fail");
        return 0;
    }
    jpeg_decompress_struct decompressor;
    JumpingErrorManager errors;
    // Installed before the decompressor is created, because creation can already report an error,
    // and setjmp must have filled the jump buffer by then.
    decompressor.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpingErrorExit;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&decompressor); // frees the image pool too
        std::fclose(file);
        return -1;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_stdio_src(&decompressor, file);
    jpeg_read_header(&decompressor, TRUE);
    // Filled straight after the header, so both values are set even when decoding fails later and
    // -1 is returned.
    size[0] = static_cast<int32_t>(decompressor.image_width);
    size[1] = static_cast<int32_t>(decompressor.image_height);
    decompressor.scale_num = 1;
    decompressor.scale_denom = 1;
    jpeg_start_decompress(&decompressor);
    // Samples per row: 640 pixels of 3 components need 1920.
    const JDIMENSION rowBytes = decompressor.output_width * static_cast<JDIMENSION>(decompressor.output_components);
    // The row belongs to libjpeg's image pool and goes with the decompressor, so neither exit
    // frees it separately.
    JSAMPARRAY row = (*decompressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE, rowBytes, 1);
    // libjpeg treats finishing before the last row as an error, so the rows are read although
    // their pixels are not used.
    while (decompressor.output_scanline < decompressor.output_height)
        jpeg_read_scanlines(&decompressor, row, 1);
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    std::fclose(file);
    return 1;
}

} // namespace

bool ExifAnalysis::readJpegSize(int32_t size[2], const std::string& path)
{
    const int result = decodeJpegSize(path.c_str(), size);
    // Thrown here, after decodeJpegSize has released everything and no libjpeg frame is on the
    // stack. False is thus left for a file that could not be opened.
    if (result < 0)
        throw JPEGExcpetion("Error occured in ExifAnalysis because of libJepg.");
    return result == 1;
}
