// The filter conditions of the library view, as the filter panel hands them to every section.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <string>

namespace Tarvik {

struct FilterStateData
{
    bool enabled = false;
    QDateTime startTime;     // null: no lower bound
    QDateTime endTime;       // null: no upper bound
    QString name;            // contained in the name, case-insensitive; empty: any
    int colorTag = 0;        // 0 any, else the exact colour tag
    int annotationFlag = 0;  // 0 any, else the remark state (1 with annotationText)
    QString annotationText;  // with annotationFlag 1: contained in the text remark
    QString instrumentModel; // contained in the instrument text, case-insensitive
    std::string assetNumber; // contained in the asset number, case-sensitive
};

bool operator==(const FilterStateData& a, const FilterStateData& b);

// Registers FilterStateData for queued signals (once).
void registerFilterStateData();

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::FilterStateData)
