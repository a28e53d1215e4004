// The stream readers of the records the settings store keeps as user-typed values
// (ReportTemplateInfo, ReportDocumentHeaderInfo). The first byte picks the stream version
// (odd: the settings store's Qt 4.0 form); the rest is the stream. A record that reads
// without error must write and read back equal.
#include "core/settings/reportdocumentheaderinfo.h"
#include "core/settings/reporttemplateinfo.h"

#include <QByteArray>
#include <QDataStream>

#include <cstdint>
#include <cstdlib>

namespace {

template <class Record>
void readAndRoundTrip(const QByteArray& bytes, int version)
{
    QDataStream in(bytes);
    in.setVersion(version);
    Record record;
    in >> record;
    if (in.status() != QDataStream::Ok)
        return;
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(version);
        out << record;
        if (out.status() != QDataStream::Ok)
            std::abort();
    }
    QDataStream again(written);
    again.setVersion(version);
    Record reread;
    again >> reread;
    if (again.status() != QDataStream::Ok || !(reread == record))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (64u << 20))
        return 0;
    const int version = (data[0] & 1) ? QDataStream::Qt_4_0 : QDataStream::Qt_5_15;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    readAndRoundTrip<ReportTemplateInfo>(bytes, version);
    readAndRoundTrip<ReportDocumentHeaderInfo>(bytes, version);
    return 0;
}
