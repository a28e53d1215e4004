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

// One chief picture listed by the summary page: its file name and the material kind.
struct SummaryItemInfo
{
    QString fileName;
    int materialKind = 1;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::TakedMateAnlyzRes)
