/*
 * Asks for a report's format, name and folder and lets the dialog close only with a target that
 * can be written. Construction builds the widgets in setupUi and then fills them in init from the
 * user record, or from defaults where nothing is remembered. Confirming runs accept, which leaves
 * the decision to checkAndAccept; a failed check shows a tip or message and keeps the dialog open
 * with the entries intact. The folder field shows native separators, while paths used in code and
 * stored in the record have forward slashes. After acceptance the caller reads exportFilePath and
 * formatId.
 */
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"

#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/exportfieldchecks.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

// Q_INIT_RESOURCE must be used outside any namespace. The folder icon lives with the chart panel.
static void initExportDocumentDialogResources()
{
    Q_INIT_RESOURCE(publicchart);
}

namespace Tarvik {

namespace {

// The lookup context is fixed by this string and not by the class, so the translation entries must
// stay under exactly this name. A key without a translation comes back as it is.
QString exportDocText(const char* key)
{
    return QCoreApplication::translate("ExportDocumentDialog", key);
}

BrixControl::CLabel* exportDocFormLabel(const char* objectName, const QString& text, QWidget* parent)
{
    auto* label = new BrixControl::CLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    label->setSizePolicy(policy);
    label->setMaximumWidth(120);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The characters of the bracketed class, its escapes resolved: what the name field refuses.
QString exportDocForbiddenCharacters()
{
    // Derives the list from the expression so that the field's validator and the title check in
    // defaultDocName cannot drift apart.
    const QString& expression = ExportDocumentDialog::forbiddenExpression();
    QString characters;
    for (int i = 1; i + 1 < expression.size(); ++i) {
        // A backslash is skipped and the character after it taken, so the escaped pair yields one
        // backslash. The bound i + 2 keeps an escape from reaching the closing bracket. The
        // thirteen characters of the expression give ten: the slash, the backslash and : * ? " | <
        // > %.
        if (expression.at(i) == QLatin1Char('\\') && i + 2 < expression.size())
            ++i;
        characters += expression.at(i);
    }
    return characters;
}

} // namespace

BrixControl::CModalTipDialog* createExportSucceededDialog(const QString& filePath, QWidget* parent)
{
    // These texts are looked up under the report editor's context, not under the one exportDocText
    // uses.
    const auto text = [](const char* key) { return QCoreApplication::translate("ExportReportWidget", key); };
    auto* dialog = new BrixControl::CModalTipDialog(parent);
    dialog->setObjectName(QStringLiteral("ExportSucceededDialog"));
    dialog->SetCloseBtnVisible(true);
    dialog->setDialogSize(1);
    dialog->setDialogModel(0);
    dialog->SetTitle(text("Succeeded"));
    dialog->setContentTitle(text("Succeeded"));
    dialog->setContentText(text("ExportSuccessful"));
    dialog->SetCancelBtnVisible(false);
    dialog->SetConfirmBtnVisible(true);
    dialog->SetConfirmBtnText(text("Confirm"));
    QPushButton* openFolder = dialog->NewCustomBtn();
    openFolder->setObjectName(QStringLiteral("OpenFolder"));
    openFolder->setText(text("OpenFolder"));
    // The path is captured by value, since the click comes long after the caller's reference may
    // have ended. With the dialog as context object the connection ends together with it.
    QObject::connect(openFolder, &QPushButton::clicked, dialog, [dialog, filePath] {
        showInExplorer(filePath);
        dialog->accept();
    });
    return dialog;
}

const QString& ExportDocumentDialog::forbiddenExpression()
{
    static const QString expression = QStringLiteral("[/\\\\:*?\"|<>%]");
    return expression;
}

ExportDocumentDialog::ExportDocumentDialog(EntryContainer* pages, QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent), m_pages(pages)
{
    // Registers the icon resource before init loads the folder picture from it. setupUi must
    // likewise precede init, which writes into the fields it creates.
    initExportDocumentDialogResources();
    setupUi();
    init();
    connect(m_pFilePathLineEdit, &BrixControl::CFancyLineEdit::SignalRightButtonClicked, this,
            &ExportDocumentDialog::onExportPathSelected);
}

ExportDocumentDialog::~ExportDocumentDialog() = default;

void ExportDocumentDialog::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("ExportDocumentDialog"));
    form->resize(475, 146);
    form->setWindowTitle(exportDocText("ExportDocumentDialog"));
    m_gridLayout = new QGridLayout(form);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    // Just the left and right margins are replaced; top and bottom keep the values the layout
    // already had.
    const QMargins defaults = m_gridLayout->contentsMargins();
    m_gridLayout->setContentsMargins(43, defaults.top(), 63, defaults.bottom());

    m_label = exportDocFormLabel("label", exportDocText("Report FormatName"), form);
    m_gridLayout->addWidget(m_label, 0, 0);
    m_pFormatComboBox = new BrixControl::CBaseComboBox(form);
    m_pFormatComboBox->setObjectName(QStringLiteral("pFormatComboBox"));
    m_pFormatComboBox->setMinimumHeight(32);
    m_pFormatComboBox->setMaximumWidth(240);
    m_gridLayout->addWidget(m_pFormatComboBox, 0, 1);

    m_label2 = exportDocFormLabel("label_2", exportDocText("TheFileName"), form);
    m_gridLayout->addWidget(m_label2, 1, 0);
    m_pDocNameLineEdit = new BrixControl::CLineEdit(form);
    m_pDocNameLineEdit->setObjectName(QStringLiteral("pDocNameLineEdit"));
    m_pDocNameLineEdit->setMinimumHeight(32);
    m_pDocNameLineEdit->setMaximumWidth(240);
    m_gridLayout->addWidget(m_pDocNameLineEdit, 1, 1);

    m_label3 = exportDocFormLabel("label_3", exportDocText("LocationSLYKJQ8Q"), form);
    m_gridLayout->addWidget(m_label3, 2, 0);
    m_pFilePathLineEdit = new BrixControl::CFixedContentLineEdit(form);
    m_pFilePathLineEdit->setObjectName(QStringLiteral("pFilePathLineEdit"));
    m_pFilePathLineEdit->setMinimumHeight(32);
    m_pFilePathLineEdit->setMaximumWidth(240);
    m_gridLayout->addWidget(m_pFilePathLineEdit, 2, 1);
}

void ExportDocumentDialog::init()
{
    setFixedSize(480, 258);
    SetTitle(exportDocText("ExportDocumentQcZErtiIMt"));
    SetConfirmBtnText(exportDocText("Confirm"));
    SetCancelBtnText(exportDocText("UndoMerge"));

    // Both text arguments of an entry are the same: its text and its tool tip.
    const QString odt = exportDocText("CElLgftGZHfZCkKcPt").arg(QStringLiteral("*.odt"), 0, QLatin1Char(' '));
    const QString pdf = exportDocText("PDF") + exportDocText("AHbBcAzq").arg(QStringLiteral("*.pdf"), 0, QLatin1Char(' '));
    // An entry carries three things besides its text: the format id as user data, the tool tip,
    // and the suffix that exportFilePath appends. A new format needs all of them, with the item
    // index matching the order of the addItem calls.
    m_pFormatComboBox->addItem(odt, int(OdtFormat));
    m_pFormatComboBox->setItemData(0, odt, Qt::ToolTipRole);
    m_pFormatComboBox->setItemData(0, QStringLiteral(".odt"), kSuffixRole);
    m_pFormatComboBox->addItem(pdf, int(PdfFormat));
    m_pFormatComboBox->setItemData(1, pdf, Qt::ToolTipRole);
    m_pFormatComboBox->setItemData(1, QStringLiteral(".pdf"), kSuffixRole);
    UserDataRecord record;
    // Searches by format id and not by position, so reordering the entries does not break a
    // remembered choice. An id that matches no entry gives -1 and leaves the selection as it is.
    const int remembered = m_pFormatComboBox->findData(record.reportFormat(), Qt::UserRole);
    if (remembered >= 0)
        m_pFormatComboBox->setCurrentIndex(remembered);

    m_pDocNameLineEdit->setValidator(new BrixControl::CRegExpValidator(kMaxNameLength, exportDocForbiddenCharacters(), this));
    m_pDocNameLineEdit->setText(defaultDocName());
    showHead(m_pDocNameLineEdit);

    m_pFilePathLineEdit->setPlaceholder(exportDocText("Instruct PathsName"));
    QString folder = record.exportReportPath();
    // Only the default folder is created here, with all its levels. A remembered folder is shown
    // even if it has disappeared since; checkAndAccept deals with that on confirming.
    if (folder.isEmpty()) {
        folder = LocationsSetting::exportedReportDir();
        QDir().mkpath(folder);
    }
    m_pFilePathLineEdit->setText(QDir::toNativeSeparators(folder));
    showHead(m_pFilePathLineEdit);
    m_pFilePathLineEdit->setToolTip(m_pFilePathLineEdit->text());
    m_pFilePathLineEdit->SetButtonPixmap(1, QIcon(QString::fromLatin1(kExportFolderIcon)).pixmap(24, 24));
    m_pFilePathLineEdit->SetButtonVisible(1, true);
}

// Proposes the cover's title followed by an underscore and today's date as yyyyMMdd. A translated
// standard name takes the title's place when there is no page list, no cover, or a title with a
// forbidden character: "Hall 1/2" holds a slash and is therefore not used.
QString ExportDocumentDialog::defaultDocName() const
{
    const QString date = QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString fallback = exportDocText("Thermo-imaging reporName") + date;
    if (!m_pages)
        return fallback;
    const QList<EntryItem*> covers = m_pages->entryItemsOfType(CoverEntryTypeId);
    if (covers.isEmpty())
        return fallback;
    const auto* cover = dynamic_cast<CoverPageItemObj*>(covers.first()->contentItem());
    if (!cover)
        return fallback;
    const QString title = cover->titleText();
    if (title.contains(QRegularExpression(forbiddenExpression())))
        return fallback;
    return title + date;
}

int ExportDocumentDialog::contentPageCount() const
{
    // Counts content pages alone; cover, summary and appendix do not weigh on the PDF limit. A
    // page list that is null or already destroyed counts as 0.
    return m_pages ? m_pages->entryItemsOfType(ContentPageEntryTypeId).size() : 0;
}

QString ExportDocumentDialog::exportFilePath() const
{
    // The folder D:\Reports, the name Boiler and the PDF entry give D:/Reports/Boiler.pdf on
    // Windows. The suffix comes from the selected entry, so the result changes with the format.
    return QDir::fromNativeSeparators(m_pFilePathLineEdit->text()) + QLatin1Char('/') + m_pDocNameLineEdit->text()
           + m_pFormatComboBox->currentData(kSuffixRole).toString();
}

int ExportDocumentDialog::formatId() const
{
    return m_pFormatComboBox->currentData(Qt::UserRole).toInt();
}

void ExportDocumentDialog::accept()
{
    // Overridden so that a confirmation reaching accept has to pass the checks first; the base
    // class closes the dialog.
    if (checkAndAccept())
        BrixControl::CBaseDialogWithBottom::accept();
}

void ExportDocumentDialog::onExportPathSelected()
{
    QString start = QDir::fromNativeSeparators(m_pFilePathLineEdit->text());
    // With an empty field the chooser starts in the default folder, which is created first so that
    // it has an existing place to open.
    if (start.isEmpty()) {
        start = LocationsSetting::exportedReportDir();
        QDir().mkpath(start);
    }
    const QString chosen = BrixControl::chooseExistingFolder(this, exportDocText("ChooseThePathrvTIdySvPfnjVtV"), start);
    // An empty result means that no folder was chosen; the field then keeps its text.
    if (!chosen.isEmpty()) {
        m_pFilePathLineEdit->setText(QDir::toNativeSeparators(chosen));
        showHead(m_pFilePathLineEdit);
        m_pFilePathLineEdit->setToolTip(m_pFilePathLineEdit->text());
    }
}

void ExportDocumentDialog::showHead(QLineEdit* field)
{
    // A text longer than its field shows from its start (the drive and the first folders, the
    // name's first letters), not scrolled to its end.
    field->setCursorPosition(0);
}

void ExportDocumentDialog::showFieldTip(QWidget* field, const QString& text)
{
    // The field may be destroyed during the 300 ms, so a guarded pointer is tested before use. The
    // dialog as context object drops the call if the dialog itself is gone.
    QPointer<QWidget> target(field);
    QTimer::singleShot(300, this, [target, text]() {
        if (target)
            BrixControl::CToolTip::showText(target->mapToGlobal(QPoint(0, 0)), text, target);
    });
}

void ExportDocumentDialog::tellFileIsOpen()
{
    // The message lives on the stack and exec blocks until it is closed, after which the user is
    // back in the export dialog.
    BrixControl::CModalTipDialog message(this);
    message.setObjectName(QStringLiteral("ExportDocumentFileOpenMessage"));
    message.setDialogSize(0);
    message.setDialogModel(2);
    message.SetTitle(exportDocText("Caution"));
    message.setContentText(exportDocText("TheFileIsOpenedPleaseCloseItAndTryAgain"));
    message.SetConfirmBtnVisible(true);
    message.SetCancelBtnVisible(false);
    message.SetConfirmBtnText(exportDocText("Confirm"));
    message.SetCancelBtnText(exportDocText("UndoMerge"));
    message.exec();
}

bool ExportDocumentDialog::checkAndAccept()
{
    // The limit is inclusive: 256 content pages pass and 257 are refused. The other format has no
    // page limit.
    if (formatId() == PdfFormat && contentPageCount() > kPdfPageLimit) {
        BrixControl::CModalTipDialog::ShowMessageInfo(exportDocText("PDF Only Support 256Msg"), 1, this);
        return false;
    }
    const QString name = m_pDocNameLineEdit->text();
    if (name.isEmpty()) {
        showFieldTip(m_pDocNameLineEdit, exportDocText("CannotBeEmpty"));
        return false;
    }
    // Checked in forward-slash form, the form also stored at the end. A folder made by the next
    // step stays on disk even if a later check refuses the export.
    const QString folder = QDir::fromNativeSeparators(m_pFilePathLineEdit->text());
    if (folder.isEmpty()) {
        showFieldTip(m_pFilePathLineEdit, exportDocText("CannotBeEmpty"));
        return false;
    }
    // One missing level is made; deeper missing paths are refused.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        showFieldTip(m_pFilePathLineEdit, exportDocText("KUIRSmftAqGiqiBO"));
        return false;
    }
    // Writable (a file can be made there) and with room; a folder gone meanwhile is missing.
    const ExportFieldChecks::FolderFault fault = ExportFieldChecks::folderFault(folder, kMinFreeBytes);
    if (fault != ExportFieldChecks::FolderFault::None) {
        // Faults without a common text give a null key; the general folder text then stands in, so
        // the tip is never built from a null pointer.
        const char* key = ExportFieldChecks::commonFolderFaultKey(fault);
        showFieldTip(m_pFilePathLineEdit, exportDocText(key ? key : "KUIRSmftAqGiqiBO"));
        return false;
    }
    const QString target = exportFilePath();
    // The question and the trial opening concern an existing target only. Declining the question
    // returns to the dialog without touching the file.
    if (QFileInfo::exists(target)) {
        if (!ExportFieldChecks::askOverwrite(this, QStringLiteral("ExportDocumentOverwriteQuestion"),
                                             BrixControl::CModalTipDialog::ModelCaution, "ExportDocumentDialog"))
            return false;
        // Opened without truncation and closed at once: the old bytes stay until the
        // export's complete write replaces them.
        QFile file(target);
        // ExistingOnly keeps the trial from creating a file should the target vanish after the
        // question. Any failure to open, a lock by another program or a write protection, ends in
        // the same message.
        if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            tellFileIsOpen();
            return false;
        }
        file.close();
    }
    // Reached only with all checks passed, so a refused or cancelled dialog leaves the remembered
    // name, format and folder unchanged. init reads the format and folder back next time.
    UserDataRecord record;
    record.setReportName(name);
    record.setReportFormat(formatId());
    record.setExportReportPath(folder);
    return true;
}

} // namespace Tarvik
