// The report editor's export dialog: its form and defaults (remembered format and folder, the
// cover's title as name, the name field's refused characters) and the checks made before it
// closes, each refusal at its field 300 ms later, with nothing stored and no file left behind.
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"

#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/write_lock.h"

#include <QLineEdit>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

QString dialogText(const char* key)
{
    return QCoreApplication::translate("ExportDocumentDialog", key);
}

QString today()
{
    return QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// A page-list entry that only carries the content-page type (the dialog counts those).
class CountedContentEntry : public EntryItem
{
public:
    CountedContentEntry() : EntryItem(QSizeF(10, 10), nullptr) {}
    int type() const override { return ContentPageEntryTypeId; }
};

// The folder's file names, hidden ones included.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class ExportDocumentDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(m_out.isValid());
        LocationsSetting::setPublicUsersDir(m_root.path());
        Os::TestControl::setFreeBytes(ExportDocumentDialog::kMinFreeBytes);
        m_scene.addItem(m_pages);
        // The user record outlives a test: nothing remembered at the start.
        UserDataRecord record;
        record.setExportReportPath(QString());
        record.setReportFormat(0);
        record.setReportName(QString());
    }
    void TearDown() override
    {
        Os::TestControl::clearFreeBytes();
        BrixControl::CToolTip::hideTipImmediately();
        LocationsSetting::setPublicUsersDir(QString());
    }
    void addContentEntries(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(m_pages->appendEntryItem(new CountedContentEntry));
    }
    void addCover(const QString& title)
    {
        auto* cover = new CoverPageItemObj;
        const QList<ReportCellItem*> texts = cover->cellsOfType(TextUnitItem::Type);
        ASSERT_EQ(texts.size(), 1);
        static_cast<TextUnitItem*>(texts.front())->setText(title);
        ASSERT_TRUE(m_pages->insertEntryItem(0, new CoverEntryItem(cover)));
    }
    std::unique_ptr<ExportDocumentDialog> shownDialog()
    {
        auto dialog = std::make_unique<ExportDocumentDialog>(m_pages);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    QTemporaryDir m_root;
    QTemporaryDir m_out;
    QGraphicsScene m_scene;
    EntryContainer* m_pages = new EntryContainer;
};

TEST_F(ExportDocumentDialogTest, TheFormStartsWithTheRememberedFormatNameAndFolder)
{
    {
        const auto dialog = shownDialog();
        EXPECT_EQ(dialog->size(), QSize(480, 258));
        EXPECT_EQ(dialog->GetSetUpUiWidget()->objectName(), QStringLiteral("ExportDocumentDialog"));
        EXPECT_EQ(dialog->formatComboBox()->objectName(), QStringLiteral("pFormatComboBox"));
        EXPECT_EQ(dialog->docNameLineEdit()->objectName(), QStringLiteral("pDocNameLineEdit"));
        EXPECT_EQ(dialog->filePathLineEdit()->objectName(), QStringLiteral("pFilePathLineEdit"));
        ASSERT_EQ(dialog->formatComboBox()->count(), 2);
        EXPECT_EQ(dialog->formatComboBox()->itemData(0, Qt::UserRole).toInt(), 1);
        EXPECT_EQ(dialog->formatComboBox()->itemData(1, Qt::UserRole).toInt(), 2);
        EXPECT_EQ(dialog->formatComboBox()->itemData(0, ExportDocumentDialog::kSuffixRole).toString(), QStringLiteral(".odt"));
        EXPECT_EQ(dialog->formatComboBox()->itemData(1, ExportDocumentDialog::kSuffixRole).toString(), QStringLiteral(".pdf"));
        // Never remembered: ODT; no cover: the translated name; the application's folder, made.
        EXPECT_EQ(dialog->formatId(), 1);
        EXPECT_EQ(dialog->docNameLineEdit()->text(), dialogText("Thermo-imaging reporName") + today());
        const QString exported = LocationsSetting::exportedReportDir();
        EXPECT_TRUE(QFileInfo(exported).isDir());
        EXPECT_EQ(QDir::fromNativeSeparators(dialog->filePathLineEdit()->text()), exported);
        EXPECT_TRUE(dialog->filePathLineEdit()->button(1)->isVisible());
        EXPECT_EQ(dialog->GetConfirmBtn()->text(), dialogText("Confirm"));
        EXPECT_EQ(dialog->GetCancelBtn()->text(), dialogText("UndoMerge"));
    }
    UserDataRecord().setReportFormat(2);
    UserDataRecord().setExportReportPath(m_out.path());
    const auto dialog = shownDialog();
    EXPECT_EQ(dialog->formatId(), 2);
    EXPECT_EQ(dialog->filePathLineEdit()->text(), QDir::toNativeSeparators(m_out.path()));
    EXPECT_EQ(dialog->exportFilePath(),
              m_out.path() + QLatin1Char('/') + dialogText("Thermo-imaging reporName") + today() + QStringLiteral(".pdf"));
}

TEST_F(ExportDocumentDialogTest, TheCoverTitleNamesTheDocumentUnlessItHoldsAForbiddenCharacter)
{
    struct Row
    {
        QString title;
        QString name;
    };
    const QString fallback = dialogText("Thermo-imaging reporName") + today();
    for (const Row& row : {Row{QStringLiteral("T"), QStringLiteral("T") + today()}, Row{QStringLiteral("A/B"), fallback},
                           Row{QStringLiteral("50%"), fallback}, Row{QStringLiteral("a[1]"), QStringLiteral("a[1]") + today()}}) {
        SCOPED_TRACE(row.title.toStdString());
        m_pages->removeAllEntryItems();
        addCover(row.title);
        ExportDocumentDialog dialog(m_pages);
        EXPECT_EQ(dialog.docNameLineEdit()->text(), row.name);
    }
}

TEST_F(ExportDocumentDialogTest, ForbiddenCharactersAndA65thCharacterCannotBeTyped)
{
    const auto dialog = shownDialog();
    auto* edit = dialog->docNameLineEdit();
    for (const QChar c : QStringLiteral("/\\:*?\"|<>%")) {
        SCOPED_TRACE(QString(c).toStdString());
        edit->setText(QStringLiteral("ab"));
        edit->setFocus();
        QTest::keyClicks(edit, QString(c));
        EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    }
    edit->setText(QString());
    QTest::keyClicks(edit, QString(65, QLatin1Char('x')) + QStringLiteral("[]"));
    EXPECT_EQ(edit->text(), QString(64, QLatin1Char('x')));
    edit->setText(QString());
    QTest::keyClicks(edit, QStringLiteral("r[1]"));
    EXPECT_EQ(edit->text(), QStringLiteral("r[1]"));
}

TEST_F(ExportDocumentDialogTest, EachRefusalKeepsTheDialogOpenWithItsTipAndStoresNothing)
{
    const QString locked = m_out.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const bool lockedOk = WriteLock::lock(locked);
    struct Unlock
    {
        QString path;
        ~Unlock() { WriteLock::unlock(path); }
    } unlock{locked};
    ASSERT_TRUE(lockedOk) << "the folder could not be locked";

    enum Field { Name, Folder, Pdf };
    struct Row
    {
        const char* label;
        int contentPages;
        int format;
        QString name;
        QString folder;
        quint64 freeBytes;
        const char* tip; // null: accepted
        Field field;
    };
    const QString ok = m_out.path();
    const quint64 enough = ExportDocumentDialog::kMinFreeBytes;
    const Row rows[] = {
        {"PDF with 257 pages", 257, 2, QStringLiteral("r"), ok, enough, "PDF Only Support 256Msg", Pdf},
        {"PDF with 256 pages", 256, 2, QStringLiteral("r"), ok, enough, nullptr, Name},
        {"ODT with 400 pages", 400, 1, QStringLiteral("r"), ok, enough, nullptr, Name},
        {"empty name", 0, 1, QString(), ok, enough, "CannotBeEmpty", Name},
        {"empty folder", 0, 1, QStringLiteral("r"), QString(), enough, "CannotBeEmpty", Folder},
        {"two missing levels", 0, 1, QStringLiteral("r"), m_out.filePath(QStringLiteral("a/b")), enough, "KUIRSmftAqGiqiBO",
         Folder},
        {"one missing level", 0, 1, QStringLiteral("r"), m_out.filePath(QStringLiteral("c")), enough, nullptr, Folder},
        {"read-only folder", 0, 1, QStringLiteral("r"), locked, enough, "DirectoryWritesWithovNBIbbtM", Folder},
        {"one byte short", 0, 1, QStringLiteral("r"), ok, enough - 1, "InsufficientDiskSpacevbnDqtcm", Folder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        m_pages->removeAllEntryItems();
        addContentEntries(row.contentPages);
        UserDataRecord().setReportName(QString());
        UserDataRecord().setReportFormat(row.format);
        UserDataRecord().setExportReportPath(QStringLiteral("/nowhere"));
        const auto dialog = shownDialog();
        dialog->docNameLineEdit()->setText(row.name);
        dialog->filePathLineEdit()->setText(row.folder);
        Os::TestControl::setFreeBytes(row.freeBytes);
        const QStringList before = namesIn(ok);
        Testing::clearLogs();
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer(Testing::accept());
            QTest::mouseClick(dialog->GetConfirmBtn(), Qt::LeftButton);
        }
        EXPECT_EQ(namesIn(ok), before);
        if (!row.tip) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_TRUE(Testing::modalCalls().empty());
            EXPECT_EQ(UserDataRecord().reportName(), row.name);
            EXPECT_EQ(UserDataRecord().reportFormat(), row.format);
            EXPECT_EQ(UserDataRecord().exportReportPath(), row.folder);
            EXPECT_TRUE(QFileInfo(row.folder).isDir());
            continue;
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(UserDataRecord().reportName().isEmpty());
        EXPECT_EQ(UserDataRecord().exportReportPath(), QStringLiteral("/nowhere"));
        if (row.field == Pdf) {
            const auto calls = Testing::modalCalls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls.front().kind, Testing::ModalKind::Information);
            EXPECT_EQ(calls.front().text, dialogText(row.tip));
            EXPECT_TRUE(Testing::toolTipCalls().empty());
            continue;
        }
        EXPECT_TRUE(Testing::modalCalls().empty());
        // The tip comes later, at the field's corner.
        EXPECT_TRUE(Testing::toolTipCalls().empty());
        ASSERT_TRUE(PostedWaits::waitFor([] { return !Testing::toolTipCalls().empty(); }));
        const Testing::ToolTipCall tip = Testing::toolTipCalls().back();
        EXPECT_EQ(tip.text, dialogText(row.tip));
        QWidget* field = row.field == Name ? static_cast<QWidget*>(dialog->docNameLineEdit())
                                           : static_cast<QWidget*>(dialog->filePathLineEdit());
        EXPECT_EQ(tip.point, field->mapToGlobal(QPoint(0, 0)) + QPoint(2, 16));
    }
}

TEST_F(ExportDocumentDialogTest, AnExistingTargetIsAskedAboutAndNeitherCreatedNorTruncated)
{
    const QString existing = m_out.filePath(QStringLiteral("old.odt"));
    const QString lockedFile = m_out.filePath(QStringLiteral("locked.odt"));
    for (const QString& path : {existing, lockedFile}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old bytes");
    }
    const bool lockedOk = WriteLock::lock(lockedFile);
    struct Unlock
    {
        QString path;
        ~Unlock() { WriteLock::unlock(path); }
    } unlock{lockedFile};
    ASSERT_TRUE(lockedOk);

    struct Row
    {
        const char* label;
        QString name;
        bool confirm;
        int calls;
        bool accepted;
    };
    const Row rows[] = {
        {"declined", QStringLiteral("old"), false, 1, false},
        {"confirmed", QStringLiteral("old"), true, 1, true},
        {"confirmed but read-only", QStringLiteral("locked"), true, 2, false},
        {"new", QStringLiteral("new"), true, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        UserDataRecord().setReportName(QString());
        const auto dialog = shownDialog();
        dialog->docNameLineEdit()->setText(row.name);
        dialog->filePathLineEdit()->setText(m_out.path());
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer(row.confirm ? Testing::accept() : Testing::reject());
            QTest::mouseClick(dialog->GetConfirmBtn(), Qt::LeftButton);
        }
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(int(calls.size()), row.calls);
        if (row.calls > 0) {
            EXPECT_EQ(calls[0].title, dialogText("Caution"));
            EXPECT_EQ(calls[0].text, dialogText("TheFileAlreadyExistselsWvfIh"));
            EXPECT_EQ(calls[0].size, 0);
            EXPECT_EQ(calls[0].model, 2);
            EXPECT_EQ(calls[0].buttons, (QStringList{dialogText("Confirm"), dialogText("UndoMerge")}));
        }
        if (row.calls > 1) {
            EXPECT_EQ(calls[1].text, dialogText("TheFileIsOpenedPleaseCloseItAndTryAgain"));
            EXPECT_EQ(calls[1].model, 2);
            EXPECT_EQ(calls[1].buttons, QStringList{dialogText("Confirm")});
        }
        EXPECT_EQ(dialog->result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(UserDataRecord().reportName(), row.accepted ? row.name : QString());
        // The dialog writes nothing: old targets keep their bytes, a new one is not made.
        EXPECT_EQ(namesIn(m_out.path()), (QStringList{QStringLiteral("locked.odt"), QStringLiteral("old.odt")}));
        for (const QString& path : {existing, lockedFile}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("old bytes"));
        }
    }
}

TEST_F(ExportDocumentDialogTest, TheFolderButtonWritesTheChosenFolderAndACancelKeepsTheField)
{
    UserDataRecord().setExportReportPath(m_out.path());
    const auto dialog = shownDialog();
    const QString chosen = m_out.filePath(QStringLiteral("chosen"));
    for (const QString& answer : {QString(), chosen}) {
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog*, const Testing::ModalCall& call) {
                if (call.kind != Testing::ModalKind::FolderChooser)
                    return 0;
                Testing::setAnswerText(answer);
                return answer.isEmpty() ? 0 : 1;
            });
            emit dialog->filePathLineEdit()->SignalRightButtonClicked();
        }
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().kind, Testing::ModalKind::FolderChooser);
        EXPECT_EQ(calls.front().title, dialogText("ChooseThePathrvTIdySvPfnjVtV"));
        EXPECT_EQ(calls.front().text, m_out.path());
        EXPECT_EQ(dialog->filePathLineEdit()->text(), QDir::toNativeSeparators(answer.isEmpty() ? m_out.path() : chosen));
    }
}

} // namespace

// A long name and a deep folder start in their fields from their first character: the drive
// and the first folders, the name's first letters are drawn where the field's text begins.
TEST_F(ExportDocumentDialogTest, LongNamesAndFoldersShowTheirHeads)
{
    const QString deep = m_out.path() + QStringLiteral("/inspections/north hall/second floor/feeders/2026/march");
    ASSERT_TRUE(QDir().mkpath(deep));
    UserDataRecord().setExportReportPath(deep);
    addCover(QStringLiteral("Switch cabinets of the north hall second floor feeders"));
    const auto dialog = shownDialog();
    for (QLineEdit* field : {static_cast<QLineEdit*>(dialog->docNameLineEdit()),
                             static_cast<QLineEdit*>(dialog->filePathLineEdit())}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QString text = field->text();
        ASSERT_GT(field->fontMetrics().horizontalAdvance(text), field->width()) << "the text fits its field";
        // Where the text's first character is drawn: the cursor's place less the text before it.
        const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()
            - field->fontMetrics().horizontalAdvance(text.left(field->cursorPosition()));
        const QRect area = field->contentsRect().marginsRemoved(field->textMargins());
        EXPECT_GE(start, area.left()) << "the text's head is cut: it starts at " << start << ", the field at "
                                      << area.left();
    }
    EXPECT_EQ(dialog->filePathLineEdit()->toolTip(), QDir::toNativeSeparators(deep));
}
