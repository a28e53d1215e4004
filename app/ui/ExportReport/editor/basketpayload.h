// The material basket's drag payload (MIME type "application/x-xerolin-report-mate-bask"):
// the bytes of a QVector<QStringList> as a big-endian data stream writes them: a 32-bit row
// count, then per row a 32-bit string count, then per string a 32-bit byte length
// (0xFFFFFFFF: a null string) and that many bytes of big-endian UTF-16. Each string is the
// text form of one material reference.
//
// Any program can put this format into a drag, so decode reads by hand: counts are checked
// against the bytes left before anything is reserved, a string's length must be even and
// within the payload, at most 350 references in all and a payload of at most 8 MiB.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

namespace Tarvik {

namespace BasketPayload {

extern const char* const kMimeType;
constexpr int kMaximumReferences = 350;
constexpr int64_t kMaximumBytes = 8 * 1024 * 1024;

QByteArray encode(const QVector<QStringList>& groups);
// Nothing for a payload that is truncated, too large, holds too many references or a string
// of an odd byte length.
std::optional<QVector<QStringList>> decode(const QByteArray& payload);

} // namespace BasketPayload

} // namespace Tarvik
