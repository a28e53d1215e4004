/*
 * Compares page header records and moves them to and from a data stream. Both stream operators
 * walk the parts through part(), so the index order there fixes the layout of stored data. Reading
 * fills a local record first, so the target never holds a half-read header.
 */
#include "core/settings/reportdocumentheaderinfo.h"

#include "core/settings/checkedstreamtext.h"

bool ReportDocumentHeaderPart::operator==(const ReportDocumentHeaderPart& other) const
{
    return enabled == other.enabled && usePicture == other.usePicture &&
           pictureName == other.pictureName && text == other.text;
}

ReportDocumentHeaderPart& ReportDocumentHeaderInfo::part(int index)
{
    // An index outside 0 to 2 is clamped, not rejected: -1 gives left and 7 gives right.
    return index <= 0 ? left : index == 1 ? centre : right;
}

const ReportDocumentHeaderPart& ReportDocumentHeaderInfo::part(int index) const
{
    return index <= 0 ? left : index == 1 ? centre : right;
}

bool ReportDocumentHeaderInfo::operator==(const ReportDocumentHeaderInfo& other) const
{
    return left == other.left && centre == other.centre && right == other.right;
}

QDataStream& operator<<(QDataStream& out, const ReportDocumentHeaderInfo& info)
{
    for (int i = 0; i < 3; ++i) {
        const ReportDocumentHeaderPart& part = info.part(i);
        out << part.enabled << part.usePicture << part.pictureName << part.text;
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, ReportDocumentHeaderInfo& info)
{
    ReportDocumentHeaderInfo read;
    for (int i = 0; i < 3; ++i) {
        ReportDocumentHeaderPart& part = read.part(i);
        in >> part.enabled >> part.usePicture;
        SettingsStream::readText(in, part.pictureName);
        SettingsStream::readText(in, part.text);
    }
    // A cut or damaged stream leaves the target as an empty record.
    info = in.status() == QDataStream::Ok ? read : ReportDocumentHeaderInfo();
    // The stream keeps its error status, which lets a caller tell a failed read from a header that
    // was stored empty.
    return in;
}
