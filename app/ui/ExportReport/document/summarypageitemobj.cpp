/*
 * Builds a two-line page whole in its constructor, a title cell above a table cell, and forwards
 * the row calls to that table. The thumbnail is drawn from the scene the page sits in, with a
 * bundled picture as the fallback. A free function copies a material's file name and shoot time
 * into a table entry.
 */
#include "app/ui/ExportReport/document/summarypageitemobj.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QPainter>

// The page's picture lives in this static library's resources.
static void initSummaryPageResources()
{
    Q_INIT_RESOURCE(summarypage);
}

namespace Tarvik {

const char* const kSummaryPageThumbnail = ":/Editor/ExportReportWidget/Images/ExportReportWidget/SummaryPageItemObj.png";

SummaryPageItemObj::SummaryPageItemObj() : ReportPageItemObj(nullptr), ISubject<SummaryPageItemObj>(this)
{
    if (auto* lines = static_cast<QGraphicsLinearLayout*>(layout())) {
        lines->setContentsMargins(200, 200, 200, 200);
        lines->setSpacing(16);
    }
    appendLine();
    titleItem = new TextUnitItem(64, 3, 1, nullptr);
    if (titleItem->textItem()) {
        // A virtual call made during construction resolves to this class's own pageTitle, even
        // when a derived page is being built.
        titleItem->setText(pageTitle());
        titleItem->updateText();
    }
    // The line must have been appended first, since lineAt gives null for an index without a line;
    // the table below depends on its own appendLine in the same way.
    lineAt(0)->insertCell(titleItem);
    appendLine();
    summaryItem = new SummaryItem;
    if (ConfigUI* panel = summaryItem->configUI())
        panel->page = this;
    lineAt(1)->insertCell(summaryItem);
}

SummaryPageItemObj::~SummaryPageItemObj() = default;

int SummaryPageItemObj::type() const
{
    return Type;
}

QString SummaryPageItemObj::pageTitle()
{
    return tr("SummaryPageYqpmBgbduR");
}

QPixmap SummaryPageItemObj::thumbnailPixmap()
{
    initSummaryPageResources();
    QGraphicsScene* pageScene = scene();
    if (!pageScene)
        return QPixmap(QString::fromLatin1(kSummaryPageThumbnail));
    QPixmap pixmap(2100, 2970);
    // A pixmap that could not be allocated is null, and the bundled picture is returned instead.
    if (pixmap.isNull())
        return QPixmap(QString::fromLatin1(kSummaryPageThumbnail));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // Source and target rectangles are equal, so the scene is drawn at scale 1, and only what lies
    // between its origin and (2100, 2970) shows up.
    pageScene->render(&painter, QRectF(0, 0, 2100, 2970), QRectF(0, 0, 2100, 2970), Qt::KeepAspectRatio);
    // Painting must end before the pixmap is handed out, as the painter still holds it until then.
    painter.end();
    return pixmap;
}

void SummaryPageItemObj::setRowsFromPictureCells(const QList<RadiometricCellItem*>& cells)
{
    summaryItem->setRowsFromPictureCells(cells);
}

void SummaryPageItemObj::setSummaryRows(const QList<SummaryEntry*>& entries, bool queued)
{
    summaryItem->setSummaryRows(entries, queued);
}

void SummaryPageItemObj::fitRowCount(const QList<SummaryEntry*>& entries)
{
    summaryItem->fitRowCount(entries);
}

void materialEntryFromTakedMaterial(SummaryEntry* entry, const TakedMaterial* material)
{
    if (!entry || !material)
        return;
    entry->fileText = QString::fromStdString(material->getFileInfo().strFileName);
    entry->shootTime = material->getDeviceParams().llShootTime;
}

} // namespace Tarvik
