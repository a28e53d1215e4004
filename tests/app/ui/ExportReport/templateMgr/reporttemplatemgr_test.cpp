// The report template manager: start-up (folders, defaults, old folders, loading order and
// built-in rows), the stored choice, import, removal, renaming, saving and exporting, and
// loading on the delayed-task thread.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/app/ui/ExportReport/templateMgr/templatemgr_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QMenu>
#include <QMutex>
#include <QStandardItemModel>

#include <sys/stat.h>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

using namespace Tarvik;
using namespace TemplateMgrTest;

namespace {

// The messages logged while it lives.
class LogCatcher
{
public:
    // qInstallMessageHandler() returns the handler that was active before. It is kept so that
    // handle() can pass messages on and the destructor can put it back. Catchers must not be
    // nested, since they share the one static slot: an inner one would store handle() itself as
    // its predecessor.
    LogCatcher() { s_previous = qInstallMessageHandler(&LogCatcher::handle); }
    ~LogCatcher() { qInstallMessageHandler(s_previous); }
    // Hands out a copy made under the lock, because the delayed-task thread may log while the test
    // reads. The list is static and is emptied by clear() alone, so messages stay from one catcher
    // to the next.
    static QStringList messages()
    {
        QMutexLocker lock(&s_mutex);
        return s_messages;
    }
    static void clear()
    {
        QMutexLocker lock(&s_mutex);
        s_messages.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            // The inner block ends the lock before the earlier handler is called, so no foreign
            // code runs while the mutex is held.
            QMutexLocker lock(&s_mutex);
            s_messages << text;
        }
        if (s_previous)
            s_previous(type, context, text);
    }
    // Qt takes a plain function pointer without a context argument, so the handler and all it
    // needs have to be static.
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_messages;
};

// The actions of a kind's submenu as "text|data|tool tip".
QStringList actionsOf(ReportTemplateMgr& manager, int kind)
{
    // A kind without a submenu gives an empty list, the same as a submenu without actions.
    QStringList texts;
    if (QMenu* menu = manager.templateSubMenu(kind))
        for (QAction* action : menu->actions())
            texts << action->text() + QLatin1Char('|') + action->data().toString() + QLatin1Char('|') + action->toolTip();
    return texts;
}

QImage iconImage(const QStandardItem* item, const QSize& size)
{
    // Both sides of a comparison have to be in one pixel format, since the same picture in two
    // formats need not compare equal. The size asked for should be the size of the expected image.
    return item->icon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
}

QStandardItem* rowNamed(ReportTemplateMgr& manager, int kind, const QString& name)
{
    // Compares the name role and not the text, because a built-in row shows a translated text. An
    // unknown kind has no model; the loop tests that first and the result is null.
    QStandardItemModel* model = manager.templateModel(kind);
    for (int row = 0; model && row < model->rowCount(); ++row)
        if (model->item(row, 0)->data(TemplateNameRole).toString() == name)
            return model->item(row, 0);
    return nullptr;
}

// A page of a scene with two test cells on two lines.
struct ShownPage
{
    ShownPage()
    {
        // The kind has to be registered before the first createReportCell(), which is asked for
        // kind 24. The casts below rely on that kind producing TestCell objects.
        EXPECT_TRUE(kinds.add(24, 20, 5, "deviceInfoCell"));
        scene.addItem(&page);
        createReportCell(page.lineAt(0), 24);
        // last() is the cell that the line above has just added to this line of the page.
        static_cast<ReportCellTest::TestCell*>(page.lineAt(0)->cellsOfType(-1).last())->label = QStringLiteral("first");
        createReportCell(page.lineAt(1), 24);
        static_cast<ReportCellTest::TestCell*>(page.lineAt(1)->cellsOfType(-1).last())->label = QStringLiteral("second");
        // Applies the layout at once instead of waiting for the event loop, so that the width
        // tested next is the real one.
        page.layout()->activate();
        // The thumbnail is drawn at the page's width.
        if (page.geometry().width() < 1)
            page.resize(595, 842);
    }
    // addItem() made the scene the owner of a page that is a member here. removeItem() takes it
    // back, so the scene can never delete it.
    ~ShownPage() { scene.removeItem(&page); }
    // Members are destroyed in reverse order: the page with its cells, then the scene, and the
    // registered kinds last. Keep this order, so that no cell outlives its kind.
    ReportCellTest::ScopedKinds kinds;
    ReportScene scene;
    ContentPageItemObj page;
};

QStringList labelsOf(const ContentPageItemObj& page)
{
    // Puts the line number before each label, as in "0:first", so a cell that lands on another
    // line changes the list. Lines without cells leave no trace in it.
    QStringList labels;
    for (int i = 0; i < page.lineCount(); ++i)
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1))
            labels << QStringLiteral("%1:%2").arg(i).arg(static_cast<ReportCellTest::TestCell*>(cell)->label);
    return labels;
}

} // namespace

// Start-up: folders made and filled from the edition's defaults, rows only from the event
// loop in listing order (kind 1 first), built-in rows translated and fixed.
TEST(ReportTemplateMgrTest, StartUpFillsFoldersAndLoadsInListingOrder)
{
    // Both sets of defaults are written in each round, so a manager that picked the wrong edition
    // would still find files; only their contents give it away.
    for (const bool neutral : {false, true}) {
        SCOPED_TRACE(neutral ? "Neutral" : "Standard");
        TemplateHome home;
        ASSERT_TRUE(home.ok());
        ASSERT_TRUE(home.writeDefaults(QStringLiteral("Standard")));
        ASSERT_TRUE(home.writeDefaults(QStringLiteral("Neutral")));
        // Must come before the manager is made, since its constructor already copies the edition's
        // defaults into the folders.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(neutral);
        // A user template in kind 1 whose name sorts between the defaults (case ignored), a
        // changed default that the shipped one replaces, and a cover left over.
        ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("mine.art"), 7));
        // These bytes are no template. If the constructor left them in place, the byte comparison,
        // the row and the thumbnail checked below would all fail.
        ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("LargeCommon.art"), "changed by the user"));
        ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("stray.png"), "not loaded"));

        // One list for all three models, because the order between kinds is tested as well as the
        // order within each. It is declared before the manager so that it outlives the models
        // whose signals write to it.
        std::vector<std::pair<int, QString>> arrivals;
        auto manager = std::make_unique<ReportTemplateMgr>();
        for (int kind : {1, 2, 3}) {
            ASSERT_NE(manager->templateModel(kind), nullptr);
            EXPECT_EQ(manager->templateModel(kind)->rowCount(), 0); // nothing inside the constructor
            QObject::connect(manager->templateModel(kind), &QAbstractItemModel::rowsInserted,
                             [&arrivals, &manager, kind](const QModelIndex&, int first, int) {
                                 // Reads the name while the insertion is being reported, so an
                                 // item has to carry its name before it enters the model. Only the
                                 // first row of a signal is recorded; rows inserted in a batch
                                 // would show up as missing arrivals.
                                 arrivals.emplace_back(
                                     kind, manager->templateModel(kind)->item(first)->data(TemplateNameRole).toString());
                             });
        }
        EXPECT_EQ(manager->templateModel(4), nullptr);
        EXPECT_EQ(manager->templateModel(0), nullptr);
        const QString edition = neutral ? QStringLiteral("Neutral") : QStringLiteral("Standard");
        // The two editions draw their pictures from different seeds. LargeCommon has seed + 1,
        // which is 101 for Standard and 201 for Neutral, so its thumbnail tells which edition was
        // copied.
        const int seed = neutral ? 200 : 100;
        // Checked before the event loop has run: copying the defaults is part of the constructor,
        // whereas the rows come later.
        EXPECT_EQ(fileBytes(kindFolder(1) + QStringLiteral("LargeCommon.art")),
                  fileBytes(home.appDir() + QStringLiteral("DefaultReportTemplate/") + edition + QStringLiteral("/LargeCommon.art")));
        EXPECT_EQ(filesOf(kindFolder(2)), QStringList{QStringLiteral("DoubleRadiometric.art")});

        // Kind 3 loads last, so its row marks the end of the expected arrivals. Draining
        // afterwards lets a surplus row, for instance one for stray.png, arrive before the lists
        // are compared.
        ASSERT_TRUE(waitForRows(manager->templateModel(3), 1));
        ASSERT_TRUE(drainLoads());
        // Within kind 1 the order ignores case: l, m, w. A case-sensitive order would put "mine"
        // after "WithBackground", as capitals sort before small letters.
        const std::vector<std::pair<int, QString>> expected = {
            {1, QStringLiteral("LargeCommon")}, {1, QStringLiteral("mine")},       {1, QStringLiteral("WithBackground")},
            {2, QStringLiteral("DoubleRadiometric")}, {3, QStringLiteral("Electricity")}};
        EXPECT_EQ(arrivals, expected);
        EXPECT_EQ(rowNames(manager->templateModel(1)), (QStringList{"LargeCommon", "mine", "WithBackground"}));

        // The built-in row: translated text, not editable, its thumbnail; its action carries
        // the translated text.
        QStandardItem* large = rowNamed(*manager, 1, QStringLiteral("LargeCommon"));
        ASSERT_NE(large, nullptr);
        const QString shown = ReportTemplateMgr::templateTypeNames(QStringLiteral("LargeCommon"));
        // Guards the checks that follow: if the translation returned the name unchanged, they
        // could not tell a translated row from an untranslated one.
        EXPECT_NE(shown, QStringLiteral("LargeCommon"));
        EXPECT_EQ(large->text(), shown);
        EXPECT_FALSE(large->isEditable());
        EXPECT_EQ(large->data(TemplateTypeRole).toInt(), 1);
        EXPECT_EQ(iconImage(large, QSize(60, 84)), thumbnailOf(seed + 1));
        QStandardItem* mine = rowNamed(*manager, 1, QStringLiteral("mine"));
        ASSERT_NE(mine, nullptr);
        EXPECT_TRUE(mine->isEditable());
        EXPECT_EQ(mine->text(), QStringLiteral("mine"));
        EXPECT_EQ(iconImage(mine, QSize(60, 84)), thumbnailOf(7));
        const QString background = ReportTemplateMgr::templateTypeNames(QStringLiteral("WithBackground"));
        EXPECT_EQ(actionsOf(*manager, 1), (QStringList{QStringLiteral("%1|%1|%1").arg(shown), QStringLiteral("mine|mine|mine"),
                                                       QStringLiteral("%1|%1|%1").arg(background)}));
        // Names are looked up per kind, so a template of kind 3 is not found under kind 1, and an
        // empty name finds nothing.
        EXPECT_NE(manager->findTemplate(QStringLiteral("Electricity"), 3), nullptr);
        EXPECT_EQ(manager->findTemplate(QStringLiteral("Electricity"), 1), nullptr);
        EXPECT_EQ(manager->findTemplate(QString(), 1), nullptr);
        EXPECT_EQ(manager->templateMenu()->objectName(), QStringLiteral("SwitchTemplate"));
        EXPECT_EQ(manager->templateSubMenu(2)->objectName(), QStringLiteral("SwitchTemplateSub2"));

        // The cover choices, the default picture of the edition.
        QStandardItemModel* covers = manager->coverModel();
        ASSERT_EQ(covers->rowCount(), 2);
        EXPECT_EQ(covers->item(0)->data(TemplateNameRole).toString(), ReportTemplateMgr::tr("Default"));
        EXPECT_EQ(covers->item(1)->text(), ReportTemplateMgr::tr("None"));
        EXPECT_EQ(covers->item(0)->sizeHint(), QSize(56, 94));
        EXPECT_FALSE(covers->item(1)->isEditable());
        const QImage cover(neutral ? QStringLiteral(":/Editor/Default/Images/Default/neutralCoverDefault.png")
                                   : QStringLiteral(":/Editor/Default/Images/Default/coverDefault.png"));
        ASSERT_FALSE(cover.isNull());
        // The icon is asked for at the picture's own size, so no scaling changes pixels and the
        // images can be compared exactly.
        EXPECT_EQ(iconImage(covers->item(0), cover.size()), cover.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(ReportTemplateMgrTest, OldFoldersMoveUnlessTheNewOneExists)
{
    TemplateHome home;
    ASSERT_TRUE(home.writeDefaults(QStringLiteral("Standard")));
    const QString data = LocationsSetting::publicDataDir(QCoreApplication::applicationName());
    // The folder name is matched letter for letter, unusual spelling included. Changing it here
    // would leave the manager nothing to move.
    ASSERT_TRUE(writeArt(data + QStringLiteral("ReportTempaltes_2/old two.art"), 21));
    ASSERT_TRUE(writeArt(data + QStringLiteral("ReportTempaltes_3/old three.art"), 31));
    // With this file the new folder of kind 3 exists before start-up. The old one then stays where
    // it is, and "old three" gives no row.
    ASSERT_TRUE(writeArt(kindFolder(3) + QStringLiteral("new three.art"), 32));

    ReportTemplateMgr manager;
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("ReportTempaltes_2")));
    EXPECT_TRUE(QFileInfo::exists(kindFolder(2) + QStringLiteral("old two.art")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("ReportTempaltes_3/old three.art")));
    ASSERT_TRUE(waitForRows(manager.templateModel(2), 2));
    ASSERT_TRUE(waitForRows(manager.templateModel(3), 2));
    // The moved folder is still filled with the defaults, so kind 2 ends with two rows: the
    // shipped template and the one that was moved.
    EXPECT_EQ(rowNames(manager.templateModel(2)), (QStringList{"DoubleRadiometric", "old two"}));
    EXPECT_EQ(rowNames(manager.templateModel(3)), (QStringList{"Electricity", "new three"}));
}

TEST(ReportTemplateMgrTest, MissingDefaultsAreLoggedAndStartUpGoesOn)
{
    TemplateHome home;
    ASSERT_TRUE(writeArt(kindFolder(2) + QStringLiteral("kept.art"), 5));
    // Kind 3 gets a defaults folder without files while kinds 1 and 2 get none. That makes two
    // messages about a missing folder and one about an empty one.
    ASSERT_TRUE(QDir().mkpath(home.appDir() + QStringLiteral("DefaultReportTemplate/Standard_3")));
    LogCatcher log;
    ReportTemplateMgr manager;
    // count() compares whole strings, so the text here must equal the logged message exactly,
    // spelling included.
    EXPECT_EQ(log.messages().count(QStringLiteral("DefaultReportTemplate folder dose not exist!!")), 2);
    EXPECT_EQ(log.messages().count(QStringLiteral("DefaultReportTemplate folder is empty!")), 1);
    EXPECT_TRUE(QFileInfo(kindFolder(1)).isDir());
    EXPECT_TRUE(QFileInfo(kindFolder(3)).isDir());
    // A kind without defaults still loads what its own folder holds.
    ASSERT_TRUE(waitForRows(manager.templateModel(2), 1));
    EXPECT_EQ(manager.templateModel(1)->rowCount(), 0);
}

// Only regular files load: a FIFO named like a template is never opened (the loading task
// would block on it), a sub-folder and other suffixes give no row; a ".dat" without its
// ".png" loads without picture.
TEST(ReportTemplateMgrTest, OnlyTemplateFilesLoad)
{
    TemplateHome home;
    // The name has the right suffix, so only a check of the file type keeps this folder out.
    ASSERT_TRUE(QDir().mkpath(kindFolder(1) + QStringLiteral("folder.art")));
    ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("notes.txt"), "x"));
    // The suffix is matched with its case, so ".ART" gives no row. The import test refuses such a
    // file for the same suffix.
    ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("upper.ART"), "x"));
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here. One such
    // open would hold up every load queued behind it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(kindFolder(1) + QStringLiteral("pipe.art")).constData(), 0600), 0);
    ASSERT_TRUE(writeDat(kindFolder(1) + QStringLiteral("old.dat"), 3, false));
    ASSERT_TRUE(writeDat(kindFolder(1) + QStringLiteral("paired.dat"), 4, true));
    ReportTemplateMgr manager;
    // Waits for all loads and not for a number of rows: a wait for two rows could end before a
    // third, unwanted one arrived.
    ASSERT_TRUE(drainLoads());
    EXPECT_EQ(rowNames(manager.templateModel(1)), (QStringList{"old", "paired"}));
    EXPECT_TRUE(manager.templateModel(1)->item(0)->icon().isNull());
    EXPECT_EQ(iconImage(manager.templateModel(1)->item(1), QSize(60, 84)), thumbnailOf(4));
}

TEST(ReportTemplateMgrTest, ChoiceIsReadAtStartAndStoredWhenTheManagerGoes)
{
    TemplateHome home;
    ReportTemplateInfo chosen;
    {
        ReportTemplateMgr manager;
        const ReportTemplateInfo start = manager.currentTemplateInfo();
        EXPECT_EQ(start.coverName, QStringLiteral("Default"));
        EXPECT_EQ(start.contentTemplates, (QMap<int, QString>{{1, QStringLiteral("DoubleRadioAndCommon")}}));
        EXPECT_TRUE(start.withSummary && start.withAppendix && start.notRemembered && start.reserved);
        chosen.coverName = QStringLiteral("None");
        chosen.contentTemplates = {{1, QStringLiteral("a")}, {3, QStringLiteral("c")}};
        chosen.withSummary = true;
        // The flag does not keep the choice from being stored: the comparison after the block
        // expects the whole structure back with it set.
        chosen.notRemembered = true;
        // Changes only the manager's own copy. The settings are written by its destructor, which
        // is why the manager lives in an inner block.
        manager.setCurrentTemplateInfo(chosen);
        EXPECT_EQ(manager.currentTemplateInfo(), chosen);
        // Stored only when the manager goes.
        EXPECT_NE(AccessibilitySetting().reportTemplate(), chosen);
    }
    EXPECT_EQ(AccessibilitySetting().reportTemplate(), chosen);
    ReportTemplateMgr again;
    EXPECT_EQ(again.currentTemplateInfo(), chosen);
}

// Import: the file is copied into the kind's folder and its row arrives after the existing
// rows, from the event loop; refused imports leave the folder as it was.
TEST(ReportTemplateMgrTest, ImportCopiesAndLoadsOrRefusesAndLeavesNoCopy)
{
    TemplateHome home;
    QTemporaryDir outside;
    const QString source = outside.path() + QLatin1Char('/');
    ASSERT_TRUE(writeArt(source + QStringLiteral("imported.art"), 41));
    ASSERT_TRUE(writeDat(source + QStringLiteral("pair.dat"), 42, true));
    ASSERT_TRUE(writeDat(source + QStringLiteral("lonely.dat"), 43, false));
    ASSERT_TRUE(writeArt(source + QStringLiteral("x.ART"), 44));
    // Begins like a package and then breaks off, so looking at the first bytes alone would accept
    // it. The length is given explicitly, and the plain text is appended to those four bytes.
    ASSERT_TRUE(writeBytes(source + QStringLiteral("corrupt.art"), QByteArray("PK\x03\x04", 4) + " not a package"));
    ASSERT_TRUE(writeBytes(source + QStringLiteral("corrupt2.dat"), "ab"));
    // With a picture beside it, corrupt2.dat can be refused only for its content and not for a
    // missing partner, which is what the "lonely" case covers.
    ASSERT_TRUE(writeBytes(source + QStringLiteral("corrupt2.png"), "cd"));
    ASSERT_TRUE(writeArt(source + QStringLiteral("LargeCommon.art"), 45));
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("existing.art"), 40));
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("LargeCommon.art"), 46, true));
    // Has another seed than the existing.art in the folder (47 against 40), so overwriting that
    // file would change its bytes and be noticed.
    ASSERT_TRUE(writeArt(source + QStringLiteral("existing.art"), 47));

    ReportTemplateMgr manager;
    ASSERT_TRUE(waitForRows(manager.templateModel(1), 2));

    // The cases run in this order on one manager and build on each other: "imported.art" succeeds
    // first and is refused the second time because its copy is then in the folder.
    const struct {
        QString file;
        bool imported;
        QStringList added; // files the folder gains
    } cases[] = {
        {QStringLiteral("imported.art"), true, {"imported.art"}},
        {QStringLiteral("pair.dat"), true, {"pair.dat", "pair.png"}},
        {QStringLiteral("lonely.dat"), false, {}},
        {QStringLiteral("imported.art"), false, {}}, // the same file again
        {QStringLiteral("x.ART"), false, {}},
        {QString(), false, {}},
        {QStringLiteral("corrupt.art"), false, {}},
        {QStringLiteral("corrupt2.dat"), false, {}},
        {QStringLiteral("LargeCommon.art"), false, {}}, // a shipped name
        {QStringLiteral("existing.art"), false, {}},
        {QStringLiteral("missing.art"), false, {}},
    };
    // Imported rows go to the end and are not sorted in, so the expected list starts with the
    // loaded rows and only grows by appending.
    QStringList expectedRows = rowNames(manager.templateModel(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QStringList before = filesOf(kindFolder(1));
        const QByteArray existingBefore = fileBytes(kindFolder(1) + QStringLiteral("existing.art"));
        const int rows = manager.templateModel(1)->rowCount();
        EXPECT_EQ(manager.importTemplate(c.file.isEmpty() ? QString() : source + c.file, 1), c.imported);
        // A successful import has copied the files by now, but its row still waits for the event
        // loop.
        EXPECT_EQ(manager.templateModel(1)->rowCount(), rows); // never inside the call
        QStringList after = before + c.added;
        // filesOf() lists names in case-sensitive order, which is also what a plain sort() gives,
        // so the two lists can be compared directly.
        after.sort();
        EXPECT_EQ(filesOf(kindFolder(1)), after);
        EXPECT_EQ(fileBytes(kindFolder(1) + QStringLiteral("existing.art")), existingBefore);
        for (const QString& added : c.added)
            EXPECT_EQ(fileBytes(kindFolder(1) + added), fileBytes(source + added));
        if (c.imported)
            expectedRows << QFileInfo(c.file).completeBaseName();
        ASSERT_TRUE(waitForRows(manager.templateModel(1), expectedRows.size()));
        EXPECT_EQ(rowNames(manager.templateModel(1)), expectedRows);
    }
    // A ".dat" takes its thumbnail from the ".png" beside it, so the right picture here shows that
    // the copied pair belongs together.
    EXPECT_EQ(iconImage(rowNamed(manager, 1, QStringLiteral("pair")), QSize(60, 84)), thumbnailOf(42));
    EXPECT_EQ(actionsOf(manager, 1).last(), QStringLiteral("pair|pair|pair"));
    // A kind the manager does not keep.
    EXPECT_FALSE(manager.importTemplate(source + QStringLiteral("imported.art"), 4));
}

TEST(ReportTemplateMgrTest, RemoveTakesFilesRowActionAndTemplate)
{
    TemplateHome home;
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("a.art"), 1));
    ASSERT_TRUE(writeDat(kindFolder(1) + QStringLiteral("b.dat"), 2, true));
    // The last argument marks the file as built in. Its row sorts to index 2, behind "a" and "b",
    // and that is the row the removal below must refuse.
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("shipped.art"), 3, true));
    ReportTemplateMgr manager;
    QStandardItemModel* model = manager.templateModel(1);
    ASSERT_TRUE(waitForRows(model, 3));

    EXPECT_FALSE(manager.removeTemplate(QModelIndex(), 1));
    EXPECT_FALSE(manager.removeTemplate(model->index(0, 0), 4));
    EXPECT_FALSE(manager.removeTemplate(model->index(0, 0), 2)); // an index of another kind's model
    EXPECT_FALSE(manager.removeTemplate(model->index(2, 0), 1)); // built in
    EXPECT_EQ(model->rowCount(), 3);

    EXPECT_TRUE(manager.removeTemplate(model->index(1, 0), 1));
    EXPECT_EQ(rowNames(model), (QStringList{"a", "shipped"}));
    // Removing the ".dat" template has taken "b.png" along with "b.dat"; the files of the other
    // rows are untouched.
    EXPECT_EQ(filesOf(kindFolder(1)), (QStringList{"a.art", "shipped.art"}));
    EXPECT_EQ(manager.findTemplate(QStringLiteral("b"), 1), nullptr);
    EXPECT_EQ(actionsOf(manager, 1).size(), 2);
    EXPECT_FALSE(actionsOf(manager, 1).join(',').contains(QStringLiteral("b|b|b")));

    // A row removed by someone else takes its template and action along.
    model->removeRow(0);
    // The manager follows the model's own row removal and drops template and action with it. The
    // file stays, as the last check shows: deleting from disk is the work of removeTemplate()
    // alone.
    EXPECT_EQ(manager.findTemplate(QStringLiteral("a"), 1), nullptr);
    EXPECT_EQ(actionsOf(manager, 1).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(kindFolder(1) + QStringLiteral("a.art")));
}

// Rename: the files first; hash and menu only after that worked.
TEST(ReportTemplateMgrTest, RenameChangesFilesHashAndMenuOnlyWhenTheDiskAgrees)
{
    TemplateHome home;
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("art one.art"), 1));
    ASSERT_TRUE(writeDat(kindFolder(1) + QStringLiteral("pair.dat"), 2, true));
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("LargeCommon.art"), 3, true));
    ReportTemplateMgr manager;
    ASSERT_TRUE(waitForRows(manager.templateModel(1), 3));
    // Kept to show that a rename moves the file as it is and does not write the template anew.
    const QByteArray artBytes = fileBytes(kindFolder(1) + QStringLiteral("art one.art"));

    // Refused: taken names (a row's name, a shipped file), the same name, bad names, built-in.
    for (const QString& name : {QStringLiteral("pair"), QStringLiteral("LargeCommon"), QStringLiteral("art one"),
                                QStringLiteral("a/b"), QString(), QString(65, QLatin1Char('x'))})
        EXPECT_FALSE(manager.renameTemplate(QStringLiteral("art one"), name, 1)) << name.toStdString();
    // A built-in template keeps its name even if the new one is free, and a name without a
    // template cannot be renamed.
    EXPECT_FALSE(manager.renameTemplate(QStringLiteral("LargeCommon"), QStringLiteral("mine"), 1));
    EXPECT_FALSE(manager.renameTemplate(QStringLiteral("unknown"), QStringLiteral("mine"), 1));
    EXPECT_EQ(filesOf(kindFolder(1)), (QStringList{"LargeCommon.art", "art one.art", "pair.dat", "pair.png"}));

    ASSERT_TRUE(manager.renameTemplate(QStringLiteral("art one"), QStringLiteral("renamed (2)"), 1));
    EXPECT_EQ(fileBytes(kindFolder(1) + QStringLiteral("renamed (2).art")), artBytes);
    EXPECT_FALSE(QFileInfo::exists(kindFolder(1) + QStringLiteral("art one.art")));
    EXPECT_EQ(manager.findTemplate(QStringLiteral("art one"), 1), nullptr);
    ASSERT_NE(manager.findTemplate(QStringLiteral("renamed (2)"), 1), nullptr);
    // The key in the hash and the name inside the template must change together; a lookup by the
    // new name that returned the old name() would leave them disagreeing.
    EXPECT_EQ(manager.findTemplate(QStringLiteral("renamed (2)"), 1)->name(), "renamed (2)");
    EXPECT_TRUE(actionsOf(manager, 1).contains(QStringLiteral("renamed (2)|renamed (2)|renamed (2)")));

    // A ".dat" whose ".png" cannot follow (a file of the new name is in its way): the pair keeps
    // its old name, so does everything else.
    ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("blocked.png"), "in the way"));
    EXPECT_FALSE(manager.renameTemplate(QStringLiteral("pair"), QStringLiteral("blocked"), 1));
    EXPECT_EQ(filesOf(kindFolder(1)), (QStringList{"LargeCommon.art", "blocked.png", "pair.dat", "pair.png", "renamed (2).art"}));
    EXPECT_EQ(fileBytes(kindFolder(1) + QStringLiteral("blocked.png")), QByteArray("in the way"));
    EXPECT_NE(manager.findTemplate(QStringLiteral("pair"), 1), nullptr);
    EXPECT_EQ(manager.findTemplate(QStringLiteral("blocked"), 1), nullptr);
    EXPECT_TRUE(actionsOf(manager, 1).contains(QStringLiteral("pair|pair|pair")));

    // A read-only folder: nothing renamed anywhere.
    ASSERT_TRUE(WriteLock::lock(kindFolder(1)));
    EXPECT_FALSE(manager.renameTemplate(QStringLiteral("pair"), QStringLiteral("other"), 1));
    WriteLock::unlock(kindFolder(1));
    EXPECT_TRUE(QFileInfo::exists(kindFolder(1) + QStringLiteral("pair.dat")));
    EXPECT_NE(manager.findTemplate(QStringLiteral("pair"), 1), nullptr);
    EXPECT_EQ(manager.findTemplate(QStringLiteral("other"), 1), nullptr);
    EXPECT_TRUE(actionsOf(manager, 1).contains(QStringLiteral("pair|pair|pair")));
}

// Save: the page goes to "<folder>/<name>.art" and reads back with the same cells; the row has
// the saved size and an action. Refused names change nothing.
TEST(ReportTemplateMgrTest, SaveWritesAPackageThatReadsBack)
{
    TemplateHome home;
    ASSERT_TRUE(writeArt(kindFolder(2) + QStringLiteral("LargeCommon.art"), 3, true));
    ReportTemplateMgr manager;
    ASSERT_TRUE(waitForRows(manager.templateModel(2), 1));
    ShownPage shown;
    // Each of these four calls breaks one condition: the name is taken by a built-in row, the name
    // would lead out of the folder, there is no page, or the kind is unknown. The file list
    // afterwards shows that nothing was written.
    EXPECT_FALSE(manager.saveAsTemplate(QStringLiteral("LargeCommon"), &shown.page, 2));
    EXPECT_FALSE(manager.saveAsTemplate(QStringLiteral("../escape"), &shown.page, 2));
    EXPECT_FALSE(manager.saveAsTemplate(QStringLiteral("ok"), nullptr, 2));
    EXPECT_FALSE(manager.saveAsTemplate(QStringLiteral("ok"), &shown.page, 7));
    EXPECT_EQ(filesOf(kindFolder(2)), QStringList{QStringLiteral("LargeCommon.art")});

    ASSERT_TRUE(manager.saveAsTemplate(QStringLiteral("saved page"), &shown.page, 2));
    QStandardItemModel* model = manager.templateModel(2);
    // No wait is needed: unlike an import, saving adds the row inside the call.
    ASSERT_EQ(model->rowCount(), 2);
    QStandardItem* item = model->item(1);
    EXPECT_EQ(item->text(), QStringLiteral("saved page"));
    EXPECT_EQ(item->sizeHint(), QSize(56, 94));
    EXPECT_EQ(item->data(TemplateTypeRole).toInt(), 2);
    EXPECT_TRUE(item->isEditable());
    EXPECT_FALSE(item->icon().isNull());
    EXPECT_EQ(actionsOf(manager, 2).last(), QStringLiteral("saved page|saved page|saved page"));

    // Reads through a new template object that is made from the file and owned here, so the result
    // comes from disk and not from anything the manager holds.
    std::unique_ptr<ReportTemplate> back(ReportTemplate::createBySuffix((kindFolder(2) + QStringLiteral("saved page.art")).toStdString()));
    ASSERT_NE(back, nullptr);
    // Reading creates the cells again, so their kind must still be registered; "shown" stays alive
    // for that.
    ContentPageItemObj read;
    back->beginRead();
    ASSERT_TRUE(back->readContentPage(&read));
    back->endRead();
    EXPECT_EQ(labelsOf(read), labelsOf(shown.page));
    // Compared with fixed text as well, because two empty lists would also be equal.
    EXPECT_EQ(labelsOf(read), (QStringList{"0:first", "1:second"}));
    // Saving the same name again is refused (the row exists).
    EXPECT_FALSE(manager.saveAsTemplate(QStringLiteral("saved page"), &shown.page, 2));
}

// Export over an existing file whose write fails: the old bytes stay and no temporary file is
// left; a complete export replaces it.
TEST(ReportTemplateMgrTest, ExportKeepsTheOldFileWhenTheWriteFails)
{
    TemplateHome home;
    QTemporaryDir out;
    const QString path = out.path() + QStringLiteral("/exported.art");
    ASSERT_TRUE(writeBytes(path, "the old export"));
    ShownPage shown;
    ReportTemplatePackage::Testing::failWrite(2);
    EXPECT_FALSE(ReportTemplateMgr::exportTemplate(path, &shown.page));
    // The switch is static and outlives the call. It has to be off again before the last export,
    // which is expected to succeed.
    ReportTemplatePackage::Testing::failWrite(0);
    EXPECT_EQ(fileBytes(path), QByteArray("the old export"));
    EXPECT_EQ(filesOf(out.path()), QStringList{QStringLiteral("exported.art")});
    // Refused targets: an empty path and suffixes other than ".art". The final file list also
    // proves that none of these calls left a file behind.
    EXPECT_FALSE(ReportTemplateMgr::exportTemplate(QString(), &shown.page));
    EXPECT_FALSE(ReportTemplateMgr::exportTemplate(out.path() + QStringLiteral("/x.dat"), &shown.page));
    EXPECT_FALSE(ReportTemplateMgr::exportTemplate(out.path() + QStringLiteral("/x.zip"), &shown.page));
    ASSERT_TRUE(ReportTemplateMgr::exportTemplate(path, &shown.page));
    EXPECT_TRUE(fileBytes(path).startsWith("PK"));
    EXPECT_EQ(filesOf(out.path()), QStringList{QStringLiteral("exported.art")});
}

// A menu action brings its row; an action whose row went emits nothing.
TEST(ReportTemplateMgrTest, MenuActionsSelectTheirRow)
{
    TemplateHome home;
    ASSERT_TRUE(writeArt(kindFolder(3) + QStringLiteral("three.art"), 1));
    ASSERT_TRUE(writeArt(kindFolder(3) + QStringLiteral("gone.art"), 2));
    ReportTemplateMgr manager;
    ASSERT_TRUE(waitForRows(manager.templateModel(3), 2));
    // Holds plain pointers to items that the model owns. Once row 0 is removed, its entry may no
    // longer be dereferenced, so only the number of entries is checked from there on.
    std::vector<std::pair<QStandardItem*, int>> spy;
    QObject::connect(&manager, &ReportTemplateMgr::signalReportTemplateSelected,
                     [&spy](QStandardItem* item, int kind) { spy.emplace_back(item, kind); });
    QList<QAction*> actions = manager.templateSubMenu(3)->actions();
    ASSERT_EQ(actions.size(), 2);
    // Rows are sorted by name, so "gone" is row 0 and "three" is row 1, whatever order the files
    // were written in. Action 1 must bring item 1.
    actions.at(1)->trigger();
    ASSERT_EQ(spy.size(), 1u);
    EXPECT_EQ(spy.at(0).first, manager.templateModel(3)->item(1));
    EXPECT_EQ(spy.at(0).second, 3);
    // An action kept by someone after its row went emits nothing.
    QAction kept(QStringLiteral("gone"), nullptr);
    // The row is found by the action's data and not by the action object: this one never was in
    // the menu and still selects "gone" while its row exists.
    kept.setData(QStringLiteral("gone"));
    manager.onTemplateActionThreeTriggered(&kept);
    ASSERT_EQ(spy.size(), 2u);
    EXPECT_EQ(spy.at(1).first, manager.templateModel(3)->item(0));
    manager.templateModel(3)->removeRow(0);
    EXPECT_EQ(manager.templateSubMenu(3)->actions().size(), 1);
    manager.onTemplateActionThreeTriggered(&kept);
    EXPECT_EQ(spy.size(), 2u);
}

// Holds the delayed-task thread in a task until it is opened (at the latest when it goes).
class DelayedThreadGate
{
public:
    DelayedThreadGate()
    {
        // The task gets its own share of the flag and of the future and never touches the gate,
        // because it may still be running or queued when the gate is gone.
        auto held = m_held;
        std::shared_future<void> opened = m_open.get_future().share();
        postDelayedTask([held, opened] {
            held->store(true);
            opened.wait();
        });
    }
    ~DelayedThreadGate() { open(); }
    // True once the thread is inside the task, which also means that everything queued earlier has
    // finished. False if that does not happen in time.
    bool waitHeld() { return PostedWaits::waitFor([held = m_held] { return held->load(); }); }
    void open()
    {
        // open() is reached by the test and again by the destructor. A second set_value() would
        // throw, and an exception leaving a destructor ends the program. The flag is plain because
        // only the owner's thread uses it.
        if (!m_opened) {
            m_opened = true;
            m_open.set_value();
        }
    }

private:
    std::shared_ptr<std::atomic<bool>> m_held = std::make_shared<std::atomic<bool>>(false);
    std::promise<void> m_open;
    bool m_opened = false;
};

// Many templates load on the delayed-task thread without a pixmap made there; a manager
// destroyed while tasks are queued leaves nothing behind and reads none of its files.
TEST(ReportTemplateMgrTest, LoadsOffTheGuiThreadAndSurvivesAnEarlyEnd)
{
    TemplateHome home;
    // File i goes to kind 1 + i % 3, ten files for each kind. The number is padded to two digits
    // so that name order equals number order: "t03" comes before "t12".
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(writeArt(kindFolder(1 + i % 3) + QStringLiteral("t%1.art").arg(i, 2, 10, QLatin1Char('0')), i));
    LogCatcher log;
    {
        ReportTemplateMgr manager;
        for (int kind : {1, 2, 3})
            ASSERT_TRUE(waitForRows(manager.templateModel(kind), 10));
        // Recovers the seed from the position: row r of kind k holds file r * 3 + k - 1. Row 4 of
        // kind 2, for example, is file 13, and 1 + 13 % 3 is 2 again.
        for (int kind : {1, 2, 3})
            for (int row = 0; row < 10; ++row)
                EXPECT_EQ(iconImage(manager.templateModel(kind)->item(row), QSize(60, 84)), thumbnailOf(row * 3 + kind - 1));
    }
    // Qt logs a warning that mentions pixmaps when one is made outside the GUI thread, so a load
    // that did this would show up among the messages.
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QStringLiteral("pixmap"), Qt::CaseInsensitive)) << message.toStdString();
    // Gone before its tasks ran: they read nothing, and the steps that follow do nothing (and
    // free their templates). The manager made after it, queued behind, reads its 30 files once.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        DelayedThreadGate gate;
        ASSERT_TRUE(gate.waitHeld());
        // Read while the thread is held in the gate's task: earlier loads are finished and no new
        // one can start, so the number stands still.
        const int before = ReportTemplateMgr::Testing::reads();
        auto gone = std::make_unique<ReportTemplateMgr>();
        // The manager goes while the gate still holds the thread, so all it has queued is certain
        // to run after its end.
        gone.reset();
        ReportTemplateMgr kept;
        gate.open();
        for (int kind : {1, 2, 3})
            ASSERT_TRUE(waitForRows(kept.templateModel(kind), 10));
        // Collects stragglers before counting; a late read for the destroyed manager would
        // otherwise be missed.
        ASSERT_TRUE(drainLoads());
        // Ten files in each of three kinds, read once for "kept". If the tasks of the destroyed
        // manager read their files too, the difference would rise to as much as 60.
        EXPECT_EQ(ReportTemplateMgr::Testing::reads() - before, 30);
    }
}
