// The summary page of a report: a title line and a table of the report's pictures (file,
// date, time, remark), made complete at construction and never stored in templates. Its
// page-list entries observe it; its table's panel asks it, through a signal, to be filled
// again. GUI thread only.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QList>

namespace Tarvik {

class RadiometricCellItem;
class TakedMaterial;
class SummaryItem;
class TextUnitItem;
struct SummaryEntry;

class SummaryPageItemObj : public ReportPageItemObj, public ISubject<SummaryPageItemObj>
{
    Q_OBJECT
public:
    // The number report lines have: the summary panel tells its page by it.
    enum { Type = 66081 };

    // Margins of 200, lines 16 apart: the title cell in the first line, the table in the second.
    SummaryPageItemObj();
    ~SummaryPageItemObj() override;

    int type() const override;
    // The page drawn from its scene at 2100 x 2970; the page's picture outside a scene.
    QPixmap thumbnailPixmap() override;
    QString pageTitle() override;

    void setRowsFromPictureCells(const QList<RadiometricCellItem*>& cells);
    void setSummaryRows(const QList<SummaryEntry*>& entries, bool queued);
    void fitRowCount(const QList<SummaryEntry*>& entries);

    SummaryItem* summaryItem = nullptr;
    TextUnitItem* titleItem = nullptr;

signals:
    void signalUpdateSummaryItem();
};

// The entry of a taken material: its file name and shoot time; nothing for a null argument.
void materialEntryFromTakedMaterial(SummaryEntry* entry, const TakedMaterial* material);

// The picture of a summary page that is in no scene.
extern const char* const kSummaryPageThumbnail;

} // namespace Tarvik
