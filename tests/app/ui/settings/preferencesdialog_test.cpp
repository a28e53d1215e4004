// The preferences dialog over a temporary settings store: unit entries and their codes,
// confirm and cancel through the bottom buttons, the two folder checks, the report template
// choice with a report editor present, and a library that holds materials.
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/settings/preferencesdialog.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/settings/settings_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QRect>
#include <QTemporaryDir>

#include <unistd.h>

#include <vector>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Runs the preferences dialog against a temporary store. The combo boxes and fields only hold
// choices; onConfirmBtnClicked() stores and announces them, and checkManagePath() both tests and
// stores the two folders. A dialog takes its values from the store when it is built, so each test
// writes the store first. Where exec() is used, an answerer plays the user: it edits the fields,
// clicks a bottom button and returns the dialog's result.
class PreferencesTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without its temporary folder.
        ASSERT_TRUE(m_dir.isValid());
        m_library = folder("library");
        m_captures = folder("captures");
        // Both stored folders exist and are empty, so a confirm is not stopped by the folder
        // checks unless a test changes something.
        LocationsSetting().setManagePath(m_library);
        UserDataRecord().setCapPicturePath(m_captures);
    }
    void TearDown() override
    {
        // Runs before m_dir is destroyed, which could not clear folders that are still locked.
        for (const QString& path : m_locked)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsTest::TearDown();
    }
    QString folder(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    QString lockedFolder(const QString& name, QFile::Permissions permissions)
    {
        const QString path = folder(name);
        QFile::setPermissions(path, permissions);
        // Recorded so that TearDown can give the owner's rights back.
        m_locked << path;
        return path;
    }
    // The permission bits do not hold the superuser back: folders locked by mode are only
    // refused for other users.
    static bool lockedFoldersRefused() { return geteuid() != 0; }
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
    QString m_library;
    QString m_captures;
    QStringList m_locked;
};

} // namespace

TEST_F(PreferencesTest, UnitEntriesAndTheirCodes)
{
    struct Case
    {
        const char* name;
        int tempEntry;
        int storedTemp;
    };
    // Position and code differ for the first two entries: entry 0 is Kelvin with code 1, entry 1
    // is Celsius with code 0. Only Fahrenheit has 2 for both, so writing the index instead of the
    // code would fail the first two cases.
    const Case cases[] = {{"Kelvin is entry 0", 0, 1}, {"Celsius is entry 1", 1, 0}, {"Fahrenheit is entry 2", 2, 2}};
    for (const Case& c : cases) {
        // The starting unit must differ from the expected one, or the check would pass without
        // anything being stored. The Fahrenheit case therefore starts from Celsius.
        InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
        if (c.storedTemp == 2)
            InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        PreferencesDialog dialog;
        EXPECT_EQ(dialog.tempUnitCombo()->count(), 3);
        dialog.tempUnitCombo()->setCurrentIndex(c.tempEntry);
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(int(InternationalSetting().tempUnit()), c.storedTemp) << c.name;
    }
    // A stored distance code outside the entries selects none; confirm writes no distance.
    store(QStringLiteral("international/LengthUnit"), 2);
    // Built after the store was changed, because the dialog selects its entries from the stored
    // codes.
    PreferencesDialog dialog;
    EXPECT_EQ(dialog.distUnitCombo()->currentIndex(), -1);
    QSignalSpy distance(&dialog, &PreferencesDialog::signalDistUnitChanged);
    dialog.onConfirmBtnClicked();
    EXPECT_EQ(distance.count(), 0);
    EXPECT_EQ(stored(QStringLiteral("international/LengthUnit")).toInt(), 2);
}

TEST_F(PreferencesTest, ConfirmAnnouncesEachChangeOnce)
{
    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    InternationalSetting().setAreaUnit(InternationalSetting::SquareMetre);
    PreferencesDialog dialog;
    QSignalSpy temp(&dialog, &PreferencesDialog::signalTempUnitChanged);
    QSignalSpy area(&dialog, &PreferencesDialog::signalAreaUnitChanged);
    int unitSeenByReceiver = -1;
    // Reads the store during delivery, so the 2 expected below proves that the unit is stored
    // before it is announced.
    QObject::connect(&dialog, &PreferencesDialog::signalTempUnitChanged, &dialog,
                     [&] { unitSeenByReceiver = int(InternationalSetting().tempUnit()); });
    dialog.tempUnitCombo()->setCurrentIndex(2); // Fahrenheit
    dialog.areaUnitCombo()->setCurrentIndex(2);
    EXPECT_EQ(int(InternationalSetting().tempUnit()), 0); // nothing stored by the combos
    dialog.onConfirmBtnClicked();
    ASSERT_EQ(temp.count(), 1);
    EXPECT_EQ(temp[0][0].value<InternationalSetting::TempUnitEnum>(), InternationalSetting::Celsius);
    EXPECT_EQ(temp[0][1].value<InternationalSetting::TempUnitEnum>(), InternationalSetting::Fahrenheit);
    EXPECT_EQ(unitSeenByReceiver, 2);
    ASSERT_EQ(area.count(), 1);
    EXPECT_EQ(int(InternationalSetting().areaUnit()), 2);
    // The second confirm finds choices and store equal, so the counts stay at 1.
    dialog.onConfirmBtnClicked();
    EXPECT_EQ(temp.count(), 1);
    EXPECT_EQ(area.count(), 1);
}

TEST_F(PreferencesTest, BottomButtonsConfirmAndCancel)
{
    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    {
        PreferencesDialog dialog;
        // Installed before exec(), which would otherwise wait for a user. The click on the button
        // ends the dialog and sets the result that is passed on here.
        T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall&) {
            dialog.tempUnitCombo()->setCurrentIndex(0); // Kelvin
            dialog.GetConfirmBtn()->click();
            return dialog.result();
        });
        // 1 is QDialog::Accepted; the 0 expected in the next block is QDialog::Rejected.
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_EQ(int(InternationalSetting().tempUnit()), 1);
    }
    {
        // A new dialog, which starts from the Kelvin stored by the block above.
        PreferencesDialog dialog;
        T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall&) {
            dialog.tempUnitCombo()->setCurrentIndex(2);
            // A folder that would not pass the check: cancel has to leave without testing it.
            dialog.managePathEdit()->setText(QStringLiteral("/elsewhere"));
            dialog.GetCancelBtn()->click();
            return dialog.result();
        });
        EXPECT_EQ(dialog.exec(), 0);
        // Cancel also puts the fields back, so reading the dialog object afterwards shows the
        // stored values and not the dropped ones.
        EXPECT_EQ(dialog.tempUnitCombo()->currentIndex(), 0); // the saved Kelvin again
        EXPECT_EQ(dialog.managePathEdit()->text(), m_library);
        EXPECT_EQ(int(InternationalSetting().tempUnit()), 1);
    }
}

TEST_F(PreferencesTest, LibraryFolderCheck)
{
    const QString fresh = folder("fresh");
    const QString a = folder("a");
    // Makes a nested folder, so that the path with a doubled slash names something that exists on
    // disk.
    folder("a/b");
    const QString withFile = folder("withfile");
    touch(withFile + "/x.jpg");
    const QString noRead = lockedFolder("noread", QFile::WriteOwner | QFile::ExeOwner);
    const QString noWrite = lockedFolder("nowrite", QFile::ReadOwner | QFile::ExeOwner);
    struct Case
    {
        QString text;
        QString message; // empty: passes
    };
    // The path text itself is tested too. The file system would accept a doubled slash, but the
    // check refuses it as a missing folder, while a single slash at the end is allowed.
    const Case cases[] = {
        {"", "Enter a folder."},
        {m_dir.filePath("missing"), "The folder does not exist."},
        {a + "//b", "The folder does not exist."},
        {"/" + a, "The folder does not exist."},
        {noRead, "The folder cannot be read."},
        {noWrite, "The folder cannot be written."},
        {withFile, "The new material library folder must be empty."},
        {m_library + "/", ""}, // the current folder: no further test
        {fresh + "/", ""},
    };
    for (const Case& c : cases) {
        // The superuser can read and write these folders despite their mode, so the expected
        // refusals would not come.
        if ((c.text == noRead || c.text == noWrite) && !lockedFoldersRefused())
            continue;
        // A check that passes stores its folder, so the library is put back before each case.
        LocationsSetting().setManagePath(m_library);
        PreferencesDialog dialog;
        T::clearLogs();
        dialog.managePathEdit()->setText(c.text);
        EXPECT_EQ(dialog.checkManagePath(), c.message.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(dialog.lastCheckMessage(), c.message) << c.text.toStdString();
        if (!c.message.isEmpty()) {
            // Stops the test unless there is exactly one tip, since the lines below read the first
            // element.
            ASSERT_EQ(T::toolTipCalls().size(), 1u) << c.text.toStdString();
            EXPECT_EQ(T::toolTipCalls()[0].text, c.message);
            // At the field (the tip itself is placed a little below the given corner).
            const QRect field(dialog.managePathEdit()->mapToGlobal(QPoint(0, 0)), dialog.managePathEdit()->size());
            EXPECT_TRUE(field.contains(T::toolTipCalls()[0].point)) << c.text.toStdString();
            EXPECT_EQ(LocationsSetting().managePath(), m_library);
        }
    }
    // Both folders empty: the new folder is stored and announced, without its separator.
    LocationsSetting().setManagePath(m_library);
    PreferencesDialog dialog;
    QSignalSpy moved(&dialog, &PreferencesDialog::signalMagmtPathChaged);
    // The trailing slash is typed on purpose: the stored and the announced path both have to come
    // without it.
    dialog.managePathEdit()->setText(a + "/b/");
    ASSERT_TRUE(dialog.checkManagePath());
    EXPECT_EQ(LocationsSetting().managePath(), a + "/b");
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toString(), a + "/b");
    // The old folder stays available after the new one is stored, for a receiver that needs to
    // know both.
    EXPECT_EQ(dialog.previousManagePath(), m_library);
}

// A current library that holds materials is not "moved": the check fails, nothing is stored
// and the dialog stays open.
TEST_F(PreferencesTest, ALibraryHoldingMaterialsIsNotMovedHere)
{
    // The file has to be in the current library, not in the new folder: the new one is empty and
    // would pass by itself.
    touch(m_library + "/picture.jpg");
    const QString fresh = folder("fresh");
    PreferencesDialog dialog;
    QSignalSpy moved(&dialog, &PreferencesDialog::signalMagmtPathChaged);
    T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall&) {
        dialog.managePathEdit()->setText(fresh);
        // The failing check keeps the dialog open, so the cancel click below is what ends it.
        dialog.GetConfirmBtn()->click();
        EXPECT_EQ(dialog.result(), 0); // not accepted
        dialog.GetCancelBtn()->click();
        return dialog.result();
    });
    EXPECT_EQ(dialog.exec(), 0);
    // A result of 0 would also follow from cancel alone; the message shows that the confirm really
    // was refused by the check.
    EXPECT_EQ(dialog.lastCheckMessage(), QStringLiteral("The current material library holds materials. Move it on the Paths page of the settings."));
    EXPECT_EQ(LocationsSetting().managePath(), m_library);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(PreferencesTest, CaptureFolderCheck)
{
    const QString readOnly = lockedFolder("readonly", QFile::ReadOwner | QFile::ExeOwner);
    const QString other = folder("other");
    struct Refused
    {
        QString text;
        QString message;
    };
    // A vector, because the second case is added only where folder modes have an effect.
    std::vector<Refused> refused{{m_dir.filePath("missing"), "The folder does not exist."}};
    if (lockedFoldersRefused())
        refused.push_back({readOnly, "The folder cannot be written."});
    for (const Refused& r : refused) {
        PreferencesDialog dialog;
        EXPECT_TRUE(dialog.capPicPathEdit()->isReadOnly());
        // Read-only blocks typing by the user, not setText() from code.
        dialog.capPicPathEdit()->setText(r.text);
        // The same call covers the capture folder as well. The library field is left unchanged and
        // passes, so the message belongs to the capture folder.
        EXPECT_FALSE(dialog.checkManagePath());
        EXPECT_EQ(dialog.lastCheckMessage(), r.message);
        EXPECT_EQ(UserDataRecord().capPicturePath(), m_captures);
    }
    {
        PreferencesDialog dialog;
        dialog.capPicPathEdit()->setText(other + "/");
        EXPECT_TRUE(dialog.checkManagePath());
        // The capture folder keeps its trailing slash, unlike the library folder, which is stored
        // without it.
        EXPECT_EQ(UserDataRecord().capPicturePath(), other + "/"); // as typed
    }
}

TEST_F(PreferencesTest, TemplateChoice)
{
    ReportTemplateInfo eachTime;
    eachTime.notRemembered = true;
    AccessibilitySetting().setReportTemplate(eachTime);
    {
        PreferencesDialog dialog;
        EXPECT_EQ(dialog.size(), QSize(500, 524));
        EXPECT_TRUE(dialog.eachTimeButton()->isChecked());
        // isHidden() tells whether a widget was hidden explicitly. isVisible() would be false for
        // all of them, as the dialog is not shown here.
        EXPECT_TRUE(dialog.changeDefaultButton()->isHidden());
        EXPECT_TRUE(dialog.defaultSettingsLabel()->isHidden());
        dialog.useDefaultButton()->setChecked(true);
        // Showing the default part adds 48: a newly built dialog is 524 or 572 high, and after a
        // switch of the choice it is 484 or 532.
        EXPECT_EQ(dialog.height(), 532);
        EXPECT_FALSE(dialog.changeDefaultButton()->isHidden());

        // With a report editor, confirm writes the choice into its template record.
        EditorMainFrame frame;
        auto* reportTab = new ExportReportTabWindow;
        reportTab->initModule();
        // The tab has to be in the frame before the lookup below can find its report editor.
        frame.addModuleTab(reportTab, QStringLiteral("EXPORT_REPORT"), QIcon());
        ExportReportWidget* editor = frame.findExportReportWidget();
        ASSERT_NE(editor, nullptr);
        // Declared after the frame and so destroyed before it, which is why the editor's pointer
        // to it is cleared at the end of the block.
        ReportTemplateMgr manager;
        editor->setTemplateMgr(&manager);
        // Starts with the opposite of the dialog's choice, so that the false below can only come
        // from the confirm.
        manager.setCurrentTemplateInfo(eachTime);
        dialog.onConfirmBtnClicked();
        EXPECT_FALSE(manager.currentTemplateInfo().notRemembered);
        dialog.eachTimeButton()->setChecked(true);
        EXPECT_EQ(dialog.height(), 484);
        // Confirms the other direction as well, so the record follows the choice both ways.
        dialog.onConfirmBtnClicked();
        EXPECT_TRUE(manager.currentTemplateInfo().notRemembered);
        editor->setTemplateMgr(nullptr);
    }
    // A default template record counts as remembered, so the new dialog opens with the default
    // choice and the taller layout.
    AccessibilitySetting().setReportTemplate(ReportTemplateInfo());
    PreferencesDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(500, 572));
    EXPECT_TRUE(dialog.useDefaultButton()->isChecked());
}
