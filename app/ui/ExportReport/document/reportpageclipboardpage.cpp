// The page's copy, cut and paste of report cells through the system clipboard.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/mainframe/mainframeaccess.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace Tarvik {

namespace {


// Pictures above this size are not opened from a pasted path.
const qint64 kPastedPictureCap = 256 * 1024 * 1024;

// A pasted path names a picture the program opens: an existing regular file with a ".jpg" or
// ".jpeg" suffix of at most 256 MiB. The path comes from the clipboard, that is from anywhere.
bool isOpenablePicturePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return false;
    return info.exists() && info.isFile() && !info.isSymLink() && info.size() <= kPastedPictureCap;
}

// Gives a pasted radiometric picture a material for the path it read, named as the report
// collection's group of that path names it. Without a material the cell keeps its reference.
void bindPastedPicture(RadiometricCellItem* cell)
{
    const QString path = cell->materialPath();
    if (!isOpenablePicturePath(path))
        return;
    MaterialTakedManager* registry = findTakedManager();
    std::unique_ptr<MaterialTakedManager> ownRegistry;
    if (!registry) {
        ownRegistry.reset(new MaterialTakedManager);
        registry = ownRegistry.get();
    }
    const std::vector<TakedMaterial*> made = registry->createTakedMaterialsParallel({path.toStdString()});
    TakedMaterial* material = made.empty() ? nullptr : made.front();
    if (!material)
        return;
    CollectionManager* collections = findCollectionManager();
    TakedCollection* report = collections ? collections->getReportCollection() : nullptr;
    if (report) {
        for (const auto& entry : report->materialGroups()) {
            MaterialGroup* group = entry.second;
            if (!group)
                continue;
            const std::vector<std::string> paths = group->getFilePaths();
            const std::vector<ReportMaterialUrl> urls = group->getMaterialUrls();
            if (paths.empty() || QString::fromStdString(paths.front()) != path || urls.empty())
                continue;
            TakedMaterialFileInfo info = material->getFileInfo();
            info.iLibraryId = urls.front().getLibraryId();
            info.strFileName = urls.front().fileName().toStdString();
            material->setFileInfo(info);
            material->setModified();
            break;
        }
    }
    cell->setTakedMaterial(material);
}

std::function<void()>& editActionsRefresher()
{
    static std::function<void()> refresher;
    return refresher;
}

// Lets the editor enable paste (and follow the selection) after a copy or a cut.
void refreshEditActions()
{
    if (const std::function<void()>& refresher = editActionsRefresher()) {
        refresher();
        return;
    }
    if (auto* editor = qobject_cast<ExportReportWidget*>(mainFrameExportReportWidget()))
        editor->updateEditActions();
}

} // namespace

void ReportPageItemObj::setEditActionsRefresher(const std::function<void()>& refresher)
{
    editActionsRefresher() = refresher;
}

void ReportPageItemObj::copySelectedCells()
{
    writeCellsToClipboard(selectedCellsInOrder());
    refreshEditActions();
}

void ReportPageItemObj::cutSelectedCells()
{
    const QList<ReportCellItem*> cells = selectedCellsInOrder();
    writeCellsToClipboard(cells);
    removeCells(cells);
    refreshEditActions();
}

void ReportPageItemObj::pasteCells()
{
    ClipboardCells cells;
    readClipboardCells(cells, false);
    placePastedCells(cells);
}

void ReportPageItemObj::pasteCellContents()
{
    ClipboardCells cells;
    readClipboardCells(cells, true);
    placePastedCells(cells);
}

void ReportPageItemObj::pastePosition(int* lineIndex, int* position)
{
    const QList<ReportCellItem*> selected = selectedCellsInOrder();
    if (!selected.isEmpty()) {
        ReportCellItem* last = selected.last();
        *lineIndex = last->lineNum();
        *position = last->ordinalNum() + 1;
        if (last->type() == PromptItemTypeId) {
            *position = last->ordinalNum();
            if (auto* reportScene = qobject_cast<ReportScene*>(scene()))
                reportScene->deletePromptItem();
        }
        return;
    }
    *lineIndex = 0;
    for (int i = lineCount() - 1; i >= 1; --i) {
        if (!lineAt(i)->cellsOfType(-1).isEmpty()) {
            *lineIndex = i;
            break;
        }
    }
    *position = -1;
}

bool ReportPageItemObj::noticeSecondTempDiffTable()
{
    if (cellsOfType(TempDiffTableItemTypeId).isEmpty() && cellsOfType(TempDiffTableItemV2TypeId).isEmpty())
        return false;
    if (!notice) {
        auto* message = new BrixControl::CNomalMessage;
        notice = message;
        // Closing destroys the notice; the next refusal makes a new one.
        connect(message, &BrixControl::CNomalMessage::nomalMessageClose, this, [this, message] {
            if (notice == message)
                notice = nullptr;
            message->deleteLater();
        });
        // The page owns it until then: a page that goes first takes its open notice along.
        connect(this, &QObject::destroyed, message, [message] { delete message; });
    }
    auto* message = qobject_cast<BrixControl::CNomalMessage*>(notice.data());
    if (!message) {
        qWarning("pNomalMessage is null.");
        return true;
    }
    message->setCloseEable(true);
    message->setMsgText(tr("VMuwaWiwaddPQmaWH"));
    message->setState(BrixControl::CNomalMessage::Warning);
    // Centred over the report editor's window, 64 below its top.
    QWidget* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("Tarvik::ExportReportWidget") && widget->isVisible()) {
            editor = widget->window();
            break;
        }
    }
    if (editor) {
        const QRect frame = editor->frameGeometry();
        message->customMove(QPoint(frame.left() + (frame.width() - message->width()) / 2, frame.top() + 64));
        message->show();
    }
    return true;
}

void ReportPageItemObj::placePastedCells(ClipboardCells& pasted)
{
    auto* content = type() == ContentPageItemObj::Type ? static_cast<ContentPageItemObj*>(this) : nullptr;
    RadiometricCellItem* chief = content ? content->chiefCell() : nullptr;
    // Each pasted cell goes right after the one pasted before it, which is then the only
    // selected cell; the first goes where the selection (or the page's last filled line)
    // says. Without a report scene there is no selection: every cell goes after the last
    // filled line's cells.
    const bool bySelection = qobject_cast<ReportScene*>(scene()) != nullptr;
    ReportCellItem* previous = nullptr;
    // Every line is laid out once, after the cells are placed and read.
    LineLayoutBatch batch;
    // Every cell is taken out of the map as it is handled; what is left at the end is destroyed.
    auto rows = pasted.rows;
    pasted.rows.clear();
    bool refused = false;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        for (int i = 0; i < row->size(); ++i) {
            ReportCellItem* cell = (*row)[i].first;
            xmlNodePtr element = (*row)[i].second;
            (*row)[i].first = nullptr;
            if (refused) {
                delete cell;
                continue;
            }
            // Both forms of the temperature-difference table count: a page holds one.
            const bool tempDiff = cell->type() == TempDiffTableItemTypeId || cell->type() == TempDiffTableItemV2TypeId;
            if (tempDiff && noticeSecondTempDiffTable()) {
                delete cell;
                continue;
            }
            int lineIndex = 0;
            int position = -1;
            if (bySelection && previous && previous->isSelected()) {
                lineIndex = previous->lineNum();
                position = previous->ordinalNum() + 1;
            } else {
                pastePosition(&lineIndex, &position);
            }
            if (!canInsertCell(cell, position, lineIndex) || !insertCell(cell, position, lineIndex)) {
                delete cell;
                refused = true;
                continue;
            }
            if (ConfigUI* panel = cell->configUI())
                panel->page = this;
            ReportTemplatePackage package;
            cell->readXml(element, &package);
            if (content && cell->cellKind() == 3)
                bindPastedPicture(static_cast<RadiometricCellItem*>(cell));
            if (auto* reportScene = qobject_cast<ReportScene*>(scene()))
                reportScene->deletePromptItem();
            // Only the cell just placed stays selected: the whole page is cleared once, then
            // only the cell placed before it.
            const auto deselect = [](ReportCellItem* other) {
                other->setSelected(false);
                for (QGraphicsItem* child : other->childItems())
                    child->setSelected(false);
            };
            if (previous == nullptr)
                forEachCell(deselect);
            else
                deselect(previous);
            cell->setSelected(true);
            cell->setFocus(Qt::OtherFocusReason);
            previous = cell;
        }
    }
    if (content) {
        if (chief && radiometricCells().contains(chief)) {
            content->setChiefCell(chief);
        } else {
            const QList<RadiometricCellItem*> pictures = radiometricCells();
            if (!pictures.isEmpty())
                content->setChiefCell(pictures.first());
        }
    }
}

} // namespace Tarvik
