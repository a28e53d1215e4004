// Records that the report editor's signals carry: the analysis result of a taken material and
// the summary page's record of one chief picture.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

namespace Tarvik {

// The result of analysing one taken material.
struct TakedMateAnlyzRes
{
    bool rulesValid = false;
    // Rule id -> the rule's result values.
    QMap<int, QVector<double>> ruleResults;
    bool imageValid = false;
    QByteArray buffer;
};

// One chief picture listed by the summary page: its file name, the material kind and the
// time the picture was taken (seconds since 1970, UTC; 0 when unknown).
struct SummaryItemInfo
{
    QString fileName;
    int materialKind = 1;
    qint64 shootTime = 0;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::TakedMateAnlyzRes)
