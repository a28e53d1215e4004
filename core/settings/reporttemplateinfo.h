// The user's choice of report templates, as the template choosers return it and the
// settings keep it (accessibility/reportTemplate).
#pragma once

#include <QDataStream>
#include <QMap>
#include <QMetaType>
#include <QString>

struct ReportTemplateInfo
{
    // Cover entry as the chooser shows it (a cover template's name, "Default" or "None").
    QString coverName;
    // Template kind (1, 2, 3: pages with one, two, three heat maps) -> content template name.
    QMap<int, QString> contentTemplates;
    bool withSummary = false;
    bool withAppendix = false;
    bool notRemembered = false;
    bool reserved = false;

    bool operator==(const ReportTemplateInfo& other) const;
    bool operator!=(const ReportTemplateInfo& other) const { return !(*this == other); }
};

// Stream form: coverName, contentTemplates (count, then the pairs from the greatest key
// down), then the four flags in field order, one byte each.
QDataStream& operator<<(QDataStream& out, const ReportTemplateInfo& info);
QDataStream& operator>>(QDataStream& in, ReportTemplateInfo& info);

Q_DECLARE_METATYPE(ReportTemplateInfo)
