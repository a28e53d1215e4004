// Small helpers on files, folders, plane geometry and paths.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Any of the owner, user, group or others permission bits grants reading (writing).
bool isFileReadable(const QString& path);
bool isFileWritable(const QString& path);
bool dirExists(const QString& path);
// No files and no folders apart from "." and ".."; hidden entries do not count.
bool isDirEmpty(const QString& path);
// At least 10 MiB free on the volume of the path.
bool hasMinimumFreeSpace(const QString& path);
constexpr quint32 kMinimumFreeSpace = 10485760;
// Copies through a temporary file beside the target, renamed over it only after a complete
// copy. False: missing source, existing target without overwrite, or a failed copy (the old
// target is then unchanged). True without copying when the target is the source.
bool copyFileTo(const QString& source, const QString& target, bool overwrite);
// True only when the file existed and is gone; a failed removal is logged.
bool removeFileIfExists(const QString& path);

bool isPointOnSegment(double x, double y, double x1, double y1, double x2, double y2);
// The point of the segment's line nearest to (px, py); the segment's point when it has no
// length.
QPointF footOfPerpendicular(double x1, double y1, double x2, double y2, double px, double py);
double pointDistance(double x1, double y1, double x2, double y2);
// Pixels at 96 per inch as points at 72 per inch: 100 -> "75pt".
QString pixelsToPointText(double pixels);

// ---- paths, disk space and files beside the executable ----

bool isPathWritable(const QString& path);
// The free bytes of the folder part of the path reach bytes; false for an empty path or a
// failed query.
bool hasEnoughDiskSpace(const QString& path, quint32 bytes);
// Linux has no short names and allows long paths: the path unchanged.
QString shortPathName(const QString& path);
std::string shortPathNameStd(const std::string& path);
// Shows the folder, or the file selected in its folder, in the file manager.
void showInExplorer(const QString& path);
// A path that no file occupies: "a.rv" -> "a(1).rv", "x(12).jpg" -> "x(13).jpg" ... ; empty
// for an empty path or a missing folder; a free path unchanged.
QString uniqueFilePath(const QString& path);

// The super-resolution model of a kind (0 snapshot, 1 real-time) from the application
// folder, loaded once and shared; empty (tried again next time) when missing or unreadable.
std::shared_ptr<std::vector<uint8_t>> loadSuperResolutionModel(int kind);
const char* superResolutionModelFileName(int kind);
// The bytes of the first file read through it, for the whole process (later paths are
// ignored); empty with *size 0 on failure.
std::shared_ptr<char> readFileOnce(const QString& path, int* size);
// Entry 0 of the fusion parameter archive "VisfuseParam.bin" beside the executable.
QByteArray readVisfuseParams();
QByteArray readVisfuseParamsFrom(const QString& archivePath);
// Appends rows of "%.2f," values (C locale) and "\r\n"; false when the file cannot be
// opened or a write or the close fails.
bool appendMatrixCsv(const float* values, int columns, int rows, std::string path);

// Tagged values of the camera records.
struct TaggedValue
{
    int16_t tag = 0;
    uint8_t type = 0;
    union {
        struct
        {
            uint16_t a;
            uint16_t b;
            uint8_t c;
            uint8_t d;
        } mixed;            // type 1
        uint8_t raw8[8];    // type 2
        uint8_t raw4[4];    // type 3
        uint16_t pair[2];   // type 4
    } value = {};
};
struct TaggedValueList
{
    uint8_t lead = 0;
    uint8_t count = 0;
    TaggedValue entries[130];
};
struct TaggedValueBlock
{
    uint32_t head = 0;
    TaggedValue lists[3][130];
};
// Copies the tag, the type and only the value bytes the type uses.
void copyTaggedValue(TaggedValue& destination, const TaggedValue& source);
// The lead byte, the count and the first count entries (at most the array's size).
void copyTaggedValueList(TaggedValueList& destination, const TaggedValueList& source);
// The 390 entries; the head stays.
void copyTaggedValueBlock(TaggedValueBlock& destination, const TaggedValueBlock& source);
