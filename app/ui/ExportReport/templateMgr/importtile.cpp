/*
 * Keeps the entry without text that stands for an import in a kind's model, and runs the import
 * behind it. placeImportTile compares the model with the state wanted and, if they differ, clears
 * the tiles through removeImportTile and inserts a new one. importTemplateFile asks for a path,
 * refuses names already in use and leaves copying and reading to the manager, whose unreadable
 * flag chooses the reason shown in the tip.
 */
#include "app/ui/ExportReport/templateMgr/importtile.h"

#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace Tarvik {

namespace {

// A chooser filter: the text with the pattern in its place, or after it in parentheses.
QString filterText(const QString& text, const QString& pattern)
{
    return text.contains(QLatin1String("%1")) ? text.arg(pattern) : text + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

} // namespace

void removeImportTile(QStandardItemModel* model, int count)
{
    if (model == nullptr)
        return;
    // The row number stays put after a removal, because the next row has moved into its place;
    // stepping on would skip it.
    for (int row = 0; row < model->rowCount() && count > 0;) {
        QStandardItem* item = model->item(row, 0);
        if (item != nullptr && item->text().isEmpty()) {
            model->removeRow(row);
            --count;
        } else {
            ++row;
        }
    }
}

void placeImportTile(QStandardItemModel* model, const QString& toolTip)
{
    if (model == nullptr)
        return;
    int tiles = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        if (QStandardItem* item = model->item(row, 0); item == nullptr || item->text().isEmpty())
            ++tiles;
    // Tiles do not count towards the limit: 15 templates and one tile make 16 - 1 = 15, so the
    // tile stays, while a sixteenth template makes 17 - 1 = 16 and it goes.
    const bool wanted = model->rowCount() - tiles < kMaxTemplatesPerKind;
    const bool tileFirst = model->rowCount() > 0 && model->item(0, 0) && model->item(0, 0)->text().isEmpty();
    // The insertion below emits rowsInserted, and a view that calls back from there must find
    // nothing left to do, or the calls would not end.
    if (wanted ? (tiles == 1 && tileFirst) : tiles == 0)
        return;
    removeImportTile(model, tiles);
    if (!wanted)
        return;
    auto* tile = new QStandardItem;
    tile->setToolTip(toolTip);
    model->insertRow(0, tile);
}

bool importTemplateFile(QWidget* parent, ReportTemplateMgr* manager, int nPicNumType, const ImportTexts& texts)
{
    UserDataRecord record;
    QString start = record.importTemplatePath();
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QString filter = filterText(texts.newFilter, QStringLiteral("*.art"));
    if (!texts.oldFilter.isEmpty())
        filter += QStringLiteral(";;") + filterText(texts.oldFilter, QStringLiteral("*.dat"));
    const QString path = BrixControl::chooseOpenFile(parent, texts.caption, start, filter);
    if (path.isEmpty())
        return false;
    // Remembered before the import is tried, so a refused file still sets where the next chooser
    // starts.
    record.setImportTemplatePath(path);
    QStandardItemModel* model = manager ? manager->templateModel(nPicNumType) : nullptr;
    if (model == nullptr)
        return false;
    const QString baseName = QFileInfo(path).baseName();
    const QString name = QString::fromStdString(ReportTemplate::nameOf(ReportTemplate::slashed(path.toStdString())));
    // Two names are checked: for "a.b.art" the base name is "a", compared with the texts the rows
    // show, while isNameTaken looks at stored names and files.
    bool duplicate = !model->findItems(baseName, Qt::MatchExactly, 0).isEmpty() ||
                     manager->isNameTaken(name, nPicNumType);
    bool unreadable = false;
    if (!duplicate && manager->importTemplate(path, nPicNumType, &unreadable))
        return true;
    BrixControl::CModalTipDialog tip(parent);
    tip.SetCloseBtnVisible(true);
    tip.setDialogSize(0);
    tip.setDialogModel(1);
    tip.setContentTitle(texts.failure);
    // A copy that failed leaves both flags false, and the tip then carries its title without a
    // reason.
    tip.setContentText(duplicate ? texts.duplicate : unreadable ? texts.unreadable : QString());
    tip.exec();
    return false;
}

bool askConfirmation(QWidget* parent, const QString& text, int size)
{
    BrixControl::CModalTipDialog ask(parent);
    ask.setDialogSize(size);
    ask.setDialogModel(4);
    ask.SetConfirmBtnVisible(true);
    ask.SetCancelBtnVisible(true);
    ask.setContentText(text);
    return ask.exec() == QDialog::Accepted;
}

void addConfirmCancel(QWidget* parent, QHBoxLayout* row, BrixControl::CPushButton** confirm,
                      BrixControl::CPushButton** cancel)
{
    row->addStretch();
    *confirm = new BrixControl::CPushButton(parent);
    (*confirm)->setObjectName(QStringLiteral("confirmBtn"));
    (*confirm)->setFixedSize(96, 32);
    *cancel = new BrixControl::CPushButton(parent);
    (*cancel)->setObjectName(QStringLiteral("cancelBtn"));
    (*cancel)->setFixedSize(96, 32);
    row->addWidget(*confirm);
    row->addWidget(*cancel);
}

} // namespace Tarvik
