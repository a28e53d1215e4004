// The page header of report documents: three parts (left, centre, right), kept in the
// settings (accessibility/reportDocumentHeader).
#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>

struct ReportDocumentHeaderPart
{
    bool enabled = false;
    bool usePicture = false;
    QString pictureName; // file name of a header logo
    QString text;        // may hold several lines separated by "\n"

    bool operator==(const ReportDocumentHeaderPart& other) const;
    bool operator!=(const ReportDocumentHeaderPart& other) const { return !(*this == other); }
};

struct ReportDocumentHeaderInfo
{
    ReportDocumentHeaderPart left;
    ReportDocumentHeaderPart centre;
    ReportDocumentHeaderPart right;

    // 0 left, 1 centre, 2 right.
    ReportDocumentHeaderPart& part(int index);
    const ReportDocumentHeaderPart& part(int index) const;

    bool operator==(const ReportDocumentHeaderInfo& other) const;
    bool operator!=(const ReportDocumentHeaderInfo& other) const { return !(*this == other); }
};

// Stream form: left, centre, right, each enabled, usePicture (one byte each), pictureName, text.
QDataStream& operator<<(QDataStream& out, const ReportDocumentHeaderInfo& info);
QDataStream& operator>>(QDataStream& in, ReportDocumentHeaderInfo& info);

Q_DECLARE_METATYPE(ReportDocumentHeaderInfo)
