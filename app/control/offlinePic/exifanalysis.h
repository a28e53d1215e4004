// The EXIF block of a JPEG: camera, exposure, lens and position values from the first image
// directory (IFD0), the Exif and the GPS sub-directories. Every offset, count and size read
// from the data is checked against the buffer in 64-bit arithmetic before use.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

class JPEGExcpetion : public std::exception
{
public:
    explicit JPEGExcpetion(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

class ExifAnalysis
{
public:
    // Result codes of the parse operations.
    enum Result { Success = 0, NotJpeg = 1, NoExif = 2, UnknownByteOrder = 3, CorruptData = 4 };

    // One 12-byte directory entry and its decoded values (one container by format).
    struct DirectoryEntry
    {
        uint16_t tag = 0;
        uint16_t format = 0;
        uint32_t count = 0;
        uint32_t valueField = 0;
        std::vector<uint8_t> bytes;                             // 1 BYTE
        std::string text;                                       // 2 ASCII
        std::vector<uint16_t> shorts;                           // 3 SHORT
        std::vector<uint32_t> longs;                            // 4 LONG
        std::vector<std::pair<uint32_t, uint32_t>> rationals;   // 5 RATIONAL
        bool hasValue() const;
        double rational(size_t index) const; // 0 for a zero denominator or a missing value
    };

    struct GeoParts
    {
        double degrees = 0;
        double minutes = 0;
        double seconds = 0;
        char direction = '?';
    };

    ExifAnalysis();
    void clear();
    int parseBuffer(const uint8_t* data, uint32_t length);
    int parseString(const std::string& data);
    int parseExifBlock(const uint8_t* data, uint32_t length);
    // Reads the file (at most 512 MiB) and answers its DateTimeOriginal.
    bool parseFile(std::string& dateTimeOriginal, const std::string& path);
    // Width and height through libjpeg (every scanline is read); throws JPEGExcpetion when
    // libjpeg reports an error.
    static bool readJpegSize(int32_t size[2], const std::string& path);

    static constexpr uint64_t kMaxFileBytes = 512ull << 20;

    bool intelByteOrder;
    std::string ImageDescription, Make, Model;
    uint16_t Orientation, BitsPerSample;
    std::string Software, DateTime, DateTimeOriginal, DateTimeDigitized, SubSecTimeOriginal, Copyright;
    double ExposureTime, FNumber;
    uint16_t ExposureProgram, ISOSpeedRatings;
    double ShutterSpeedValue, ExposureBiasValue, SubjectDistance, FocalLength;
    uint16_t FocalLengthIn35mmFilm;
    bool Flash;
    uint16_t flashReturn, flashMode;
    uint16_t MeteringMode;
    uint32_t ImageWidth, ImageHeight;
    struct
    {
        double latitude, longitude, altitude;
        uint8_t GPSAltitudeRef;
        double GPSDOP;
        GeoParts latitudeParts, longitudeParts;
    } gps;
    struct
    {
        double minFNumber, maxFNumber, minFocalLength, maxFocalLength;
        double FocalPlaneXResolution, FocalPlaneYResolution;
        uint16_t FocalPlaneResolutionUnit;
        std::string LensMake, LensModel;
    } lens;

private:
    uint16_t read16(const uint8_t* p) const;
    uint32_t read32(const uint8_t* p) const;
    // Decodes the entry at position pos of d (len bytes); the entry's tag becomes 0xFF when
    // its format is unknown or its values lie outside the data.
    DirectoryEntry readEntry(const uint8_t* d, uint64_t len, uint64_t pos) const;
    // Reads the rational at TIFF offset (position offset + 6); false when it lies outside.
    bool readRational(const uint8_t* d, uint64_t len, uint64_t offset, double* value) const;
};
