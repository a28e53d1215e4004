// The library's small dialogs: the library folder check and creation, the information
// dialog, the import-mode choice stored through the Import setting item, renaming the library
// folder, and the batch-rename form.
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/settings/importsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// The text of the newest logged tool tip. An empty log gives a null string, so a row that expects
// a tip then fails in its comparison and back() is not called on an empty container. The log
// outlives a single dialog, so callers clear it before the dialog runs.
QString lastTip()
{
    const auto calls = T::toolTipCalls();
    return calls.empty() ? QString() : calls.back().text;
}

// The file is closed by its destructor on return, so the caller finds it on disk. False means that
// the file could not be opened or that the byte was not taken; callers assert on it, because their
// rows depend on the file being there.
bool writeOneByte(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Each row runs a new dialog on folders prepared beforehand: the path is put in, Confirm is
// pressed by the answerer, and then either the tip or the folder on disk is checked.
TEST(CreateMaterialLibDlgTest, PathCheckAndCreation)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path();
    QDir().mkpath(base + QStringLiteral("/empty"));
    QDir().mkpath(base + QStringLiteral("/hidden"));
    // The folder holds just a file whose name starts with a dot. Its row expects the dialog to
    // accept the folder, so such an entry does not make a folder count as full.
    ASSERT_TRUE(writeOneByte(base + QStringLiteral("/hidden/.hidden")));
    QDir().mkpath(base + QStringLiteral("/full"));
    ASSERT_TRUE(writeOneByte(base + QStringLiteral("/full/a.jpg")));
    QDir().mkpath(base + QStringLiteral("/locked"));
    // Locked so that root cannot create the library in it either.
    const bool lockedWorks = WriteLock::lock(base + QStringLiteral("/locked"));

    struct Case
    {
        QString typed;
        int result;
        const char* tip; // the expected last tool tip, or null
        // Compared in accepted rows alone; refused rows leave it empty.
        QString handedBack;
    };
    // In the first row neither T nor Lib exists: both levels get created, and the typed "/T/Lib/"
    // comes back as "/T/Lib". The doubled slash, the relative name and the bare root are refused
    // for their form, the last three rows for what is on disk.
    const Case cases[] = {
        {base + QStringLiteral("/T/Lib/"), 1, nullptr, base + QStringLiteral("/T/Lib")},
        {base + QStringLiteral("//Lib"), 0, "The path is invalid.", QString()},
        {QStringLiteral("Lib"), 0, "The path is invalid.", QString()},
        {QStringLiteral("/"), 0, "The path is invalid.", QString()},
        {base + QStringLiteral("/empty"), 1, nullptr, base + QStringLiteral("/empty")},
        {base + QStringLiteral("/hidden"), 1, nullptr, base + QStringLiteral("/hidden")},
        {base + QStringLiteral("/full"), 0, "The folder of a new material library must be empty.", QString()},
        {base + QStringLiteral("/locked/Lib"), 0, "The library folder cannot be created here.", QString()},
        // A file where a folder of the path must be: no one, root included, makes it.
        {base + QStringLiteral("/full/a.jpg/Lib"), 0, "The library folder cannot be created here.", QString()},
    };
    for (const Case& c : cases) {
        // Where the lock has no effect on the current user, the folder would be created and the
        // expected refusal could not occur, so this one row is skipped.
        if (c.typed.contains(QStringLiteral("/locked")) && !lockedWorks)
            continue; // the file in the way stands for it
        SCOPED_TRACE(c.typed.toStdString());
        CreateMaterialLibDlg dialog;
        dialog.pathFrame()->SetDirectory(c.typed);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // Both logs are emptied for each row, so that the newest tip and the newest modal call
        // read below belong to this dialog and not to an earlier row.
        T::clearLogs();
        T::clearModalCalls();
        // Has to be in place before exec(), which runs its own event loop until the dialog is
        // closed.
        T::ScopedModalAnswerer answerer(T::clickConfirm());
        EXPECT_EQ(dialog.exec(), c.result);
        if (c.tip) {
            EXPECT_EQ(lastTip().toStdString(), c.tip);
            // After a refusal the dialog has not accepted itself: the harness notes the answer as
            // refused, exec() returns 0 and accepted() was not emitted.
            EXPECT_EQ(T::modalCalls().back().answer, QStringLiteral("refused"));
            EXPECT_EQ(accepted.count(), 0);
        } else {
            EXPECT_EQ(dialog.libraryPath(), c.handedBack);
            EXPECT_TRUE(QFileInfo(c.handedBack).isDir());
            EXPECT_EQ(accepted.count(), 1);
        }
    }
    // Unlocked before root goes out of scope, because QTemporaryDir then deletes the whole tree
    // and has to be able to write in it.
    WriteLock::unlock(base + QStringLiteral("/locked"));
    // The file that served as a full folder's content and as a false path component is still a
    // file after the refusals.
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/full/a.jpg")).isFile());
}

TEST(CreateMaterialLibDlgTest, InitialPathAndConfirmState)
{
    CreateMaterialLibDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(529, 300));
    // The proposal is a folder named after the application inside the user's pictures folder. The
    // dialog is not confirmed here, so this test creates nothing there.
    EXPECT_EQ(dialog.libraryPath(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                                        QLatin1Char('/') + QCoreApplication::applicationName());
    QLineEdit* edit = dialog.pathFrame()->GetPathSelEdit();
    edit->clear();
    EXPECT_FALSE(dialog.GetConfirmBtn()->isEnabled());
    // Confirm depends only on whether the edit holds text. A relative name such as "x" enables it
    // although the path check would refuse it, since that check runs when the button is pressed.
    edit->setText(QStringLiteral("x"));
    EXPECT_TRUE(dialog.GetConfirmBtn()->isEnabled());
}

TEST(MaterialLibInfoDlgTest, ShowsTheFourTexts)
{
    MaterialLibInfoDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(332, 202));
    // Captions show their keys' texts and values start empty, whatever the form's property says.
    const std::pair<const char*, const char*> captions[] = {{"CreateTimeLabel", "CreationTimedniEGhIl"},
                                                            {"ModifyTimeLabel", "ModifyTheTimeHkkjmLmZH"},
                                                            {"LibLimitLabel", "TheGalleryCapacityhmJCzWpyVN"},
                                                            {"CurNumLabel", "TheCurrentNumberOfaLVMKxPpyT"}};
    for (const auto& entry : captions) {
        auto* caption = dialog.findChild<BrixControl::CLabel*>(QLatin1String(entry.first));
        ASSERT_NE(caption, nullptr) << entry.first;
        // The expected text goes through the same translation context as the dialog, so the
        // comparison does not depend on which language is loaded.
        EXPECT_EQ(caption->text(), QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", entry.second));
        // The property keeps the form's "Label" while the visible text differs, so the property
        // cannot be read to learn what a caption shows.
        EXPECT_EQ(caption->property("strText").toString(), QStringLiteral("Label"));
    }
    for (const char* value : {"CreateTime", "ModifyTime", "LibLimit", "CurNum"})
        EXPECT_TRUE(dialog.findChild<BrixControl::CLabel*>(QLatin1String(value))->text().isEmpty()) << value;
    // The arguments are shown as given, in the order created, modified, limit, current number. The
    // caller formats the dates and adds the unit to the counts.
    dialog.setInfo(QStringLiteral("2024/01/02 03:04:05"), QStringLiteral("2024/02/03 04:05:06"),
                   QStringLiteral("10240 pcs"), QStringLiteral("12 pcs"));
    const std::pair<const char*, const char*> shown[] = {{"CreateTime", "2024/01/02 03:04:05"},
                                                         {"ModifyTime", "2024/02/03 04:05:06"},
                                                         {"LibLimit", "10240 pcs"},
                                                         {"CurNum", "12 pcs"}};
    for (const auto& entry : shown)
        EXPECT_EQ(dialog.findChild<BrixControl::CLabel*>(QLatin1String(entry.first))->text().toStdString(),
                  entry.second);
}

// Supplies a setting manager with an import item. The dialogs can use it as long as it is a child
// of the application object, which is why the last block of the test detaches it to make it
// unavailable.
class LeadModeDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = std::make_unique<SettingManager>(nullptr);
        m_manager->setObjectName(QStringLiteral("SettingManager"));
        m_manager->setParent(applicationPointer());
        m_item = new ImportSettingItem(m_manager.get());
        m_manager->insertSettingItem(m_item);
    }
    void TearDown() override
    {
        // With a parent set, both the application object and the unique_ptr would own the manager.
        // Detaching it leaves the unique_ptr as the sole owner before the reset.
        m_manager->setParent(nullptr);
        m_manager.reset();
    }

    std::unique_ptr<SettingManager> m_manager;
    // Not deleted by the fixture; valid only between SetUp and TearDown.
    ImportSettingItem* m_item = nullptr;
};

// The blocks build on each other through the stored values: the first stores 1 for pictures, the
// second 3, and the third and fourth rely on that 3. Reordering them changes what they prove.
TEST_F(LeadModeDlgTest, ChoiceIsStoredThroughTheImportItem)
{
    {
        LeadModeDlg dialog;
        EXPECT_EQ(dialog.pictureLeadMode(), 1);
        // isVisibleTo() tells whether the button would show together with the dialog. The dialog
        // is not shown yet, so isVisible() would be false for each button, hidden on purpose or
        // not.
        EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("backBtn"))->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("nextBtn"))->isVisibleTo(&dialog));
        // Runs while exec() is active and returns the dialog's own result, so the 1 expected below
        // comes from the dialog accepting the click and not from the harness.
        T::ScopedModalAnswerer answerer([](QDialog* shown, const T::ModalCall&) {
            shown->findChild<QPushButton*>(QStringLiteral("confirmBtn"))->click();
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_EQ(m_item->storedPictureLeadMode(), 1);
        EXPECT_EQ(m_item->storedVideoLeadMode(), 1);
    }
    {
        LeadModeDlg dialog;
        dialog.findChild<QRadioButton*>(QStringLiteral("vidIndexBtn"))->setChecked(true);
        T::ScopedModalAnswerer answerer([](QDialog* shown, const T::ModalCall&) {
            shown->findChild<QRadioButton*>(QStringLiteral("picIndexBtn"))->click();
            shown->findChild<QPushButton*>(QStringLiteral("confirmBtn"))->click();
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_EQ(m_item->storedPictureLeadMode(), 3);
        EXPECT_EQ(m_item->storedVideoLeadMode(), 1);
    }
    {
        // Equal values: no pending change is announced, the save still runs.
        QSignalSpy changed(m_item, &ISettingItem::signalSettingBeTempChanged);
        // The picture mode stored by the block before is 3, the value picIndexBtn stands for, so
        // confirming changes nothing. The spy is created before the dialog and therefore also
        // covers its construction.
        LeadModeDlg dialog;
        dialog.findChild<QRadioButton*>(QStringLiteral("picIndexBtn"))->setChecked(true);
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        LeadModeDlg dialog;
        dialog.findChild<QRadioButton*>(QStringLiteral("picCutBtn"))->setChecked(true);
        // A rejected dialog drops its choice: picCutBtn was checked, yet the stored picture mode
        // stays 3.
        T::ScopedModalAnswerer answerer(T::reject());
        EXPECT_EQ(dialog.exec(), 0);
        EXPECT_EQ(m_item->storedPictureLeadMode(), 3);
    }
    {
        // Without the setting manager the dialog stays open.
        m_manager->setParent(nullptr);
        LeadModeDlg dialog;
        // A new QDialog already has the result 0, the same as Rejected. Starting from -1 makes it
        // visible that the confirm handler set no result at all.
        dialog.setResult(-1);
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(dialog.result(), -1);
        m_manager->setParent(applicationPointer());
    }
}

TEST(AllCollectionRenameTest, RenamesTheLibraryFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString parent = root.path() + QStringLiteral("/D");
    const QString library = parent + QStringLiteral("/Lib");
    LocationsSetting locations;
    // The rows overwrite the stored library folder, so the value found at the start is kept and
    // put back after the last row.
    const QString savedPath = locations.managePath();
    struct Case
    {
        const char* what;
        QString stored;   // the stored library folder
        QString typed;    // empty: clear button
        int result;
        const char* tip;
        // Kept apart from result, because the unchanged name is confirmed with 1 although nothing
        // is renamed and no signal is sent.
        bool renamed;
        bool parentLocked = false; // nothing can be renamed in the library's parent folder
    };
    const Case cases[] = {
        {"plain rename", library, QStringLiteral("Shots"), 1, nullptr, true},
        {"parent folder locked", library, QStringLiteral("Shots"), 0, "Renaming failed.", false, true},
        // A name longer than the file system takes fails the rename for root as well.
        {"name too long for the file system", library, QString(300, QLatin1Char('S')), 0, "Renaming failed.",
         false},
        {"stored with a trailing slash", library + QLatin1Char('/'), QStringLiteral("Shots"), 1, nullptr, true},
        {"sibling folder", library, QStringLiteral("Taken"), 0, "The name already exists.", false},
        {"sibling file", library, QStringLiteral("file.txt"), 0, "The name already exists.", false},
        {"cleared", library, QString(), 0, "The name cannot be empty.", false},
        {"unchanged", library, QStringLiteral("Lib"), 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful row leaves Shots in place of Lib. Without a rebuild the next row would find
        // no library, and its new name would already be taken.
        QDir(parent).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(library));
        ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/Taken")));
        ASSERT_TRUE(writeOneByte(parent + QStringLiteral("/file.txt")));
        // The dialog is given only the name "Lib"; the folder to rename comes from this stored
        // path, so it is set before the dialog is built.
        ASSERT_TRUE(locations.setManagePath(c.stored));
        if (c.parentLocked && !WriteLock::lock(parent)) {
            // Where this user passes the lock, the name too long stands for it.
            WriteLock::unlock(parent);
            continue;
        }
        AllCollectionRename dialog(QStringLiteral("Lib"));
        QSignalSpy renamed(&dialog, &AllCollectionRename::signalAllCollectionRenamed);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("NameEdit"));
        // The empty row goes through the clear button, which checks that the button empties the
        // name as well as that an empty name is refused.
        if (c.typed.isEmpty())
            dialog.findChild<QPushButton*>(QStringLiteral("ClearBtn"))->click();
        else
            edit->setText(c.typed);
        T::clearLogs();
        T::ScopedModalAnswerer answerer(T::clickConfirm());
        EXPECT_EQ(dialog.exec(), c.result);
        if (c.tip)
            EXPECT_EQ(lastTip().toStdString(), c.tip);
        if (c.renamed) {
            ASSERT_EQ(renamed.count(), 1);
            // The signal carries the full new path. With ".../D/Lib/" stored and "Shots" typed it
            // is ".../D/Shots", so the trailing slash neither doubles nor puts the new folder
            // inside the old one.
            EXPECT_EQ(renamed[0][0].toString(), parent + QStringLiteral("/Shots"));
            EXPECT_TRUE(QFileInfo(parent + QStringLiteral("/Shots")).isDir());
            EXPECT_FALSE(QFileInfo::exists(library));
        } else {
            // Covers the refused names, the failed renames and the unchanged name alike: no
            // signal, and the library is still where it was.
            EXPECT_EQ(renamed.count(), 0);
            EXPECT_TRUE(QFileInfo(library).isDir());
            EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("/Shots")));
        }
        // Unlocked within the row, since the next one starts by deleting and rebuilding this
        // folder.
        if (c.parentLocked)
            WriteLock::unlock(parent);
    }
    locations.setManagePath(savedPath);
}

TEST(RenameDialogTest, RuleAsTyped)
{
    auto* form = new RenameDialog;
    EXPECT_EQ(form->renameRule(), qMakePair(QString(), QString()));
    form->findChild<QLineEdit*>(QStringLiteral("FactoryLineEdit"))->setText(QStringLiteral("F"));
    form->findChild<QLineEdit*>(QStringLiteral("NumLineEdit"))->setText(QStringLiteral("007"));
    // The number stays text: "007" keeps its zeros, which a conversion to an integer would lose.
    EXPECT_EQ(form->renameRule(), qMakePair(QStringLiteral("F"), QStringLiteral("007")));
    // The form is handed to the function that builds the dialog, and the test itself deletes only
    // the dialog.
    std::unique_ptr<BrixControl::CSpecialDialogWithBottom> dialog(makeRenameMaterialsDialog(form));
    EXPECT_EQ(dialog->size(), QSize(480, 252));
}

} // namespace
