// The report editor: export of the document and of page templates.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/files/filehelpers.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QStandardPaths>

#include <memory>

namespace Tarvik {

namespace {

// Free bytes a template export needs on the chosen file's drive.
constexpr quint32 kTemplateMinFreeBytes = 2097152;

} // namespace

// False when there is no template manager as well as when the manager's own rename returns false;
// a caller cannot tell the two apart.
bool ExportReportWidget::renameTemplate(const QString& oldName, const QString& newName, int kind)
{
    return m_pTemplateMgr && m_pTemplateMgr->renameTemplate(oldName, newName, kind);
}

// The page must not be null: it is used unchecked, and the callers in this file test it first.
void ExportReportWidget::clearPageMarks(ReportPageItemObj* page)
{
    if (m_pScene)
        m_pScene->deletePromptItem();
    // Two levels are visited, the page's cells and their direct children. Items nested deeper, and
    // the page item itself, keep their selection state.
    for (QGraphicsItem* cell : page->childItems()) {
        cell->setSelected(false);
        for (QGraphicsItem* child : cell->childItems())
            child->setSelected(false);
    }
}

// In normal mode the document is exported at once. In batch mode this only stores the path and
// starts the generation; onGenerateClientReportFinished calls exportDocument when the pages are
// in.
void ExportReportWidget::onExportDocument()
{
    EntryContainer* container = entryContainer();
    ExportDocumentDialog dialog(container, this);
    dialog.setObjectName(QStringLiteral("ExportDocumentDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString target = dialog.exportFilePath();
    // The suffix is the text after the last dot, in lower case: "Report.PDF" passes, while
    // "report.pdf.txt" and a name without a dot are refused.
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("odt")) {
        showModalTip(this, editorText("InvalidFormatKVIDANEx"), editorText("FileFormatNotSupported"), 2, 0);
        return;
    }
    if (!container)
        return;
    // Stored in a member because a batch run needs it long after the dialog is gone. The absolute
    // form keeps a later change of the working directory from moving the target. It has to be set
    // before either branch below.
    m_strExportFilePath = QFileInfo(target).absoluteFilePath();
    if (m_eMode == 1) {
        // Batch processing: a fresh report from every group of the basket; the document is
        // written when that generation ends.
        clearReport();
        // Without a basket, or with an empty one, the list stays empty; generateFromMaterialGroups
        // then returns false and no generation starts.
        QVector<QVector<ReportMaterialUrl>> groups;
        if (pReportMateBasketWidget) {
            for (const QVariant& group : pReportMateBasketWidget->materialGroups())
                groups.append(group.value<QVector<ReportMaterialUrl>>());
        }
        generateFromMaterialGroups(groups, true);
        return;
    }
    exportDocument();
}

// Precondition: m_strExportFilePath holds the target. Both ways in, the export command and the end
// of a batch generation, rely on onExportDocument having set it.
void ExportReportWidget::exportDocument()
{
    EntryContainer* container = entryContainer();
    const QList<EntryItem*> entries = container ? container->entryItems() : QList<EntryItem*>();
    if (entries.isEmpty())
        return;
    // No prompt and no selection marks reach the document.
    if (ReportPageItemObj* page = currentPage())
        clearPageMarks(page);
    QList<ReportPageItemObj*> pages;
    // The cast gives null for an entry whose content is no report page. The slot is kept, so the
    // list has the order and length of the entries and agrees with the progress total set below.
    for (EntryItem* entry : entries)
        pages.append(dynamic_cast<ReportPageItemObj*>(entry->contentItem()));

    // Has to come before the first use of m_pProgressWidget, which is dereferenced without a check
    // from here on.
    progressOverlay();
    m_pProgressWidget->resetProgress();
    m_pProgressWidget->setTotal(entries.size());
    m_pProgressWidget->setMessageText(editorText("GenerateTheDocumentBtpqqgKTQw"));
    m_pProgressWidget->setCancelVisible(true);
    m_pProgressWidget->showOverParent();

    if (m_pHeaderInfoMgr)
        m_pReportGenerator->setHeaderInfo(m_pHeaderInfoMgr->documentHeaderInfo());
    m_pReportGenerator->setBatchMode(m_eMode == 1);
    m_pReportGenerator->exportDocument(m_strExportFilePath, pages);
}

// A page that failed is a step too, since the result flag is ignored; otherwise the count would
// stop short of the total.
void ExportReportWidget::onGenerateOnePageFinished(bool bIsSuccessed)
{
    Q_UNUSED(bIsSuccessed);
    if (!m_pProgressWidget)
        return;
    // With a total of 3 the calls set 1, 2 and 3; the third meets done >= total and switches the
    // overlay to busy.
    const int done = m_pProgressWidget->done() + 1;
    const int total = m_pProgressWidget->total();
    m_pProgressWidget->setDone(done);
    m_pProgressWidget->updateProgress();
    if (done >= total) {
        // The pages are in; the file is written now.
        m_pProgressWidget->setMessageText(editorText("PagegenerationMsg"));
        m_pProgressWidget->showBusy();
    }
}

void ExportReportWidget::onGenerateReportFinished(bool bIsSuccessed, QString filePath)
{
    // The overlay is finished before the messages below, so neither a tip nor the success dialog
    // opens while it still offers Cancel.
    if (m_pProgressWidget) {
        m_pProgressWidget->setCancelVisible(false);
        m_pProgressWidget->finish();
    }
    // Done ahead of the result checks, so the current content page gets its pictures loaded and
    // analysed after a cancelled or failed export as well.
    if (auto* content = dynamic_cast<ContentPageItemObj*>(currentPage())) {
        content->loadPictureMaterials();
        content->analyzePictureMaterials();
    }
    // Tested before the file: a cancelled run may have left no file, and would otherwise be
    // reported as a failure.
    if (m_pReportGenerator && m_pReportGenerator->wasCancelled()) {
        showMessage(0, editorText("ExportCancelledMsg"));
        return;
    }
    // Only a file that is there counts as written.
    if (!bIsSuccessed || filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
        showModalTip(this, editorText("ExportingFailed"), QString(), 2, 0);
        return;
    }
    showExportSucceeded(filePath);
}

void ExportReportWidget::showExportSucceeded(const QString& filePath)
{
    // The unique_ptr owns the dialog, so it goes when this method returns and does not wait for
    // its parent to be destroyed.
    const std::unique_ptr<BrixControl::CModalTipDialog> dialog(createExportSucceededDialog(filePath, this));
    dialog->exec();
}

void ExportReportWidget::onExportTemplate()
{
    const QString filter = editorText("TemplateFiles") + QStringLiteral(" (*.art)");
    UserDataRecord record;
    QString folder = record.exportTemplatePath();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The suggested name is the translated template name, an underscore and the current day as
    // eight digits, year first.
    const QString start = folder + QDir::separator() + editorText("SelfTemplateName") + QLatin1Char('_')
                          + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString path = BrixControl::chooseSaveFile(this, editorText("ExportTemplate"), start, filter);
    // An empty path means that no file was chosen; the remembered folder then stays as it was.
    if (path.isEmpty())
        return;
    // Backslashes become slashes first, because the folder is cut off at the last slash:
    // "C:\out\a.art" is remembered as "C:/out". This happens before the page is checked, so the
    // folder is kept even when the export fails below.
    const QString chosen = QDir::fromNativeSeparators(path);
    record.setExportTemplatePath(chosen.left(chosen.lastIndexOf(QLatin1Char('/'))));

    ReportPageItemObj* page = currentPage();
    // The null test comes first, as type() is called on the page. Covers, summaries and other page
    // kinds cannot be exported as templates.
    if (!page || page->type() != ContentPageItemObj::Type) {
        showMessage(2, editorText("ExportFailure"));
        showModalTip(this, editorText("ExportingFailed"), QString(), 1, 0);
        return;
    }
    clearPageMarks(page);
    // The limit is 2 MiB (2 * 1024 * 1024 bytes), tested before anything is written.
    if (!hasEnoughDiskSpace(chosen, kTemplateMinFreeBytes)) {
        showModalTip(this, editorText("ExportingFailed"), editorText("InsufficientDiskSpacevbnDqtcm"), 1, 0);
        return;
    }
    // The template replaces an existing file only once it is completely written.
    if (!ReportTemplateMgr::exportTemplate(chosen, page)) {
        showModalTip(this, editorText("ExportingFailed"), editorText("Failed to write tempMsg"), 1, 0);
        return;
    }
    showExportSucceeded(chosen);
}

void ExportReportWidget::onSavaAsTemplate()
{
    ReportPageItemObj* page = currentPage();
    if (!page)
        return;
    // Must precede renderToPixmap below, or the prompt and the selection marks could end up in the
    // thumbnail.
    clearPageMarks(page);
    SaveAsTemplateDialog dialog(SaveAsTemplateDialog::SaveMode);
    dialog.setObjectName(QStringLiteral("SaveAsTemplateDialog"));
    if (m_pTemplateMgr)
        dialog.setTemplateMgr(m_pTemplateMgr);
    dialog.setThumbnail(page->renderToPixmap());
    // The pair is ordered: mode first, kind second.
    dialog.setQuantityHint(qMakePair(int(m_singleTemplate.singleTemplateMode), int(m_singleTemplate.singleTemplateKind)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A save that did not happen is told as such.
    const bool saved = m_pTemplateMgr && m_pTemplateMgr->saveAsTemplate(dialog.templateName(), page, dialog.picNumType());
    // A missing template manager also leaves saved false, so that case gets the failure message
    // too.
    if (saved)
        showMessage(0, editorText("TemplateSavedSuccessfully"));
    else
        showMessage(2, editorText("TemplateSaveFailedMsg"));
}

void ExportReportWidget::onReplaceTemplate()
{
    SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
    dialog.setObjectName(QStringLiteral("ReplaceTemplateDialog"));
    if (m_pTemplateMgr)
        dialog.setTemplateMgr(m_pTemplateMgr);
    dialog.setQuantityHint(qMakePair(int(m_singleTemplate.singleTemplateMode), int(m_singleTemplate.singleTemplateKind)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    int kind = 0;
    QModelIndex index;
    // Both arguments are filled in by the dialog; an index that stays invalid ends the method
    // below.
    dialog.selectedTemplates(kind, index);
    QStandardItemModel* model = m_pTemplateMgr ? m_pTemplateMgr->templateModel(kind) : nullptr;
    if (!model || !index.isValid())
        return;
    // Only the row and column of the dialog's index are used, to build an index of this kind's
    // model. A position outside that model gives no item, and then nothing is replaced.
    if (QStandardItem* item = model->itemFromIndex(model->index(index.row(), index.column())))
        onReportTemplateSelected(item, kind);
}

} // namespace Tarvik
