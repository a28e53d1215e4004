// The collections panel over a library database opened from the built template, the real
// material and collection managers, the strict modal answerer and the popup hook: unique
// names, adding and deleting collections, choosing, menus, and the counts kept in step.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/collectiondelegates.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Texts of their own for the keys the tests read, installed over the program's English texts.
class PanelTexts : public QTranslator
{
public:
    // A null QString tells Qt to ask the next installed translator, so only the three keys listed
    // here are replaced and every other text still comes from whatever was installed before. The
    // placeholder %1 stays in the returned text and is filled by the code that asked for it.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "Tarvik::MgmtTabPreview")
            return QString();
        const QByteArray key(source);
        if (key == "TheMaterialSetHasReaxGkXzePV")
            return QStringLiteral("At most %1 collections");
        if (key == "AllingredientsName")
            return QStringLiteral("All materials");
        if (key == "FoundersName")
            return QStringLiteral("New collection");
        return QString();
    }
    // The base class reports itself empty while no translation file is loaded, and
    // installTranslator() then returns false and sends no language change. These texts come from
    // code and no file is ever loaded, so the answer has to be given here.
    bool isEmpty() const override { return false; }
};

// Global because a Qt message handler is a plain function without a context argument. SetUp()
// clears the list, so a test sees only the warnings raised after its own set-up.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Keeps the text of warnings for the tests and passes messages of every type on to the handler
// that was active before, so the normal test output loses nothing. The null check covers a message
// that arrives before SetUp() has stored that handler.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    if (g_previous)
        g_previous(type, context, message);
}

// The database is opened and filled in SetUp(), but the collection manager and the panel start
// only in makePanel(). A test can therefore store collections or change the library path first and
// see how the panel comes up with them. What SetUp() and makePanel() build is taken down in the
// opposite direction in TearDown().
class MgmtTabPreviewTest : public ListFixtures::MaterialListTest
{
protected:
    void SetUp() override
    {
        ListFixtures::MaterialListTest::SetUp();
        m_organisation = QCoreApplication::organizationName();
        // An organisation name for each test, such as "PanelUniqueNames", keeps settings that
        // QSettings files under that name apart between tests. The old name is put back in
        // TearDown().
        QCoreApplication::setOrganizationName(
            QStringLiteral("Panel") + QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Qt asks the translator installed last first, so these texts win over those already
        // installed.
        QCoreApplication::installTranslator(&m_texts);
        ASSERT_TRUE(m_root.isValid());
        LibraryFixture::usePublicRoot(m_root.path());
        // The library folder lies inside the temporary directory and goes away with it. A test
        // that needs another folder has to change this setting before makePanel().
        LocationsSetting().setManagePath(m_root.path() + QStringLiteral("/lib"));
        Sqlink::TestControl::reset();
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
        // Six materials known to the material manager; totals such as "6/10240" in the tests rest
        // on this number. Id 99 in the rows below is deliberately outside the series.
        addSeries(6);
        // Their rows (and one of a material the manager does not know), so that the stored
        // memberships survive the load's clean-up of memberships without a row.
        LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                   QStringLiteral("INSERT INTO materials (rowid, file_name) VALUES (1, 'm01.jpg'), "
                                                  "(2, 'm02.jpg'), (3, 'm03.jpg'), (4, 'm04.jpg'), (5, 'm05.jpg'), "
                                                  "(6, 'm06.jpg'), (99, 'gone.jpg')"),
                                   false);
        T::clearLogs();
        g_warnings.clear();
        // Installed as the last step, after the list was cleared, so warnings from preparing the
        // database are not counted.
        g_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override
    {
        // The handler goes back first, so warnings raised while the objects are taken apart are no
        // longer collected. Then the panel goes before the collection manager it displays, and the
        // database goes after both.
        qInstallMessageHandler(g_previous);
        m_panel.reset();
        delete m_collections;
        // A test may already have deleted the manager and set the pointer to null; deleting null
        // does nothing, so both ways end here correctly.
        m_collections = nullptr;
        m_database.reset();
        Sqlink::TestControl::reset();
        QCoreApplication::removeTranslator(&m_texts);
        QCoreApplication::setOrganizationName(m_organisation);
        ListFixtures::MaterialListTest::TearDown();
    }
    // Collections stored before the managers start, with their members (ids of the series).
    void storeCollection(const std::string& name, const std::vector<int>& members)
    {
        // The id goes in as 0 and is used right after as the key for the memberships, so
        // addCollection() has to write the new id into it. An empty member list stores the
        // collection alone.
        int id = 0;
        ASSERT_TRUE(m_database->addCollection(id, name));
        if (!members.empty())
            ASSERT_TRUE(m_database->addCollectionMaterials(id, members));
    }
    // To be called once in a test, after its storeCollection() calls. The manager is initialised
    // and its posted work delivered before the panel is built, so initPreview() finds the
    // collections loaded.
    MgmtTabPreview* makePanel()
    {
        m_collections = new CollectionManager();
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(m_collections->init());
        EXPECT_TRUE(ListFixtures::drainPosts());
        m_panel = std::make_unique<MgmtTabPreview>();
        m_panel->initPreview();
        m_panel->resize(289, 500);
        // The window is really shown and waited for, since the tests ask for row rectangles, send
        // clicks and open editors, which all need a finished layout.
        m_panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        return m_panel.get();
    }
    // Reads one column from top to bottom in the model's present order, so a comparison with the
    // result checks the sorting as well. Column 0 holds the name with the count, 1 the bare name,
    // 2 the count alone and 3 a date and time.
    QStringList rows(int column = 0) const
    {
        QStringList out;
        QStandardItemModel* model = m_panel->collectionModel();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, column).data().toString();
        return out;
    }
    // Asks the material itself in how many collections it lies, independent of the rows in the
    // panel. That lets a test check that both sides stay in step.
    int collectionCount(int id) const { return MgmtTabPreview::materialCollectionCount(m_manager->getMaterial(id)); }

    PanelTexts m_texts;
    QString m_organisation;
    QTemporaryDir m_root;
    std::unique_ptr<FileMgmtDatabase> m_database;
    // Owned by the fixture through a plain pointer. A test that deletes the manager early must
    // also set this to null, because TearDown() deletes it again.
    CollectionManager* m_collections = nullptr;
    std::unique_ptr<MgmtTabPreview> m_panel;
};

TEST_F(MgmtTabPreviewTest, FormAndFilledList)
{
    // Roof is stored before Pumps, yet Pumps is expected in the first row: the order comes from
    // sorting by the bare name and not from the order of creation.
    storeCollection("Roof", {1, 2});
    storeCollection("Pumps", {2});
    MgmtTabPreview* panel = makePanel();
    for (const char* name : {"frame", "collectwidget", "Iconlabel", "collectionsLabel", "AddButton", "AllButton", "listView"})
        EXPECT_NE(panel->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    QStandardItemModel* model = panel->collectionModel();
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->sortRole(), collectionNameRole());
    EXPECT_EQ(panel->allButton()->text(), QStringLiteral("All materials (6/10240)"));
    EXPECT_FALSE(panel->allButton()->isChecked());
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Pumps (1/350)"), QStringLiteral("Roof (2/350)")}));
    EXPECT_EQ(rows(2), (QStringList{QStringLiteral("1/350"), QStringLiteral("2/350")}));
    EXPECT_EQ(model->index(1, 0).data(collectionNameRole()).toString(), QStringLiteral("Roof"));
    EXPECT_EQ(model->index(1, 0).data(collectionCountRole()).toInt(), 2);
    EXPECT_EQ(model->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Roof"));
    EXPECT_EQ(model->index(1, 3).data().toString().size(), 19); // yyyy-MM-dd hh:mm:ss
    // Material 1 lies in Roof only, material 2 in both collections and material 3 in neither,
    // which gives 1, 2 and 0.
    EXPECT_EQ(collectionCount(1), 1);
    EXPECT_EQ(collectionCount(2), 2);
    EXPECT_EQ(collectionCount(3), 0);
}

// The list is at least as wide as its longest entry needs, so the panel at its least width
// shows every name and count whole ("Example pictures (6/35…" at the program's least window
// size); a new, longer collection widens it.
TEST_F(MgmtTabPreviewTest, TheListIsAsWideAsItsLongestEntry)
{
    storeCollection("Example pictures", {1, 2, 3, 4, 5, 6});
    MgmtTabPreview* panel = makePanel();
    auto* list = panel->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    // The row's text as the list's delegate fits it into the room the row has.
    const auto check = [&](const QString& longest) {
        // The least width is asked for anew at each check, so the second call works with whatever
        // width the added collection now demands. The events are then processed so that the list
        // has its new geometry before it is measured.
        panel->resize(panel->minimumSizeHint().width(), 500);
        QApplication::processEvents();
        const QModelIndexList found = panel->collectionModel()->match(
            panel->collectionModel()->index(0, 0), Qt::DisplayRole, longest, 1, Qt::MatchContains);
        // The search stops at the first hit, so this guards against a missing row, whose index
        // could not be read below.
        ASSERT_EQ(found.size(), 1) << longest.toStdString();
        const QModelIndex row = found.front();
        QStyleOptionViewItem option;
        // initFrom() also fills in the rectangle, with that of the viewport, so the row's own
        // rectangle has to be set after it.
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualRect(row);
        option.decorationSize = list->iconSize();
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = row.data().toString();
        option.icon = row.data(Qt::DecorationRole).value<QIcon>();
        if (!option.icon.isNull())
            option.features |= QStyleOptionViewItem::HasDecoration;
        option.font = list->font();
        option.fontMetrics = list->fontMetrics();
        // visualRect() gives an empty rectangle for a row that is not laid out, and a comparison
        // of fitted texts would then say nothing about the width.
        ASSERT_FALSE(option.rect.isEmpty());
        // The fitted text equals the full one only if nothing had to be shortened, so one
        // comparison covers the name and the count behind it.
        EXPECT_EQ(CollectionDelegate::fittedText(option.text, option).toStdString(), longest.toStdString())
            << "at the panel's least width " << panel->width() << " px";
    };
    check(QStringLiteral("Example pictures (6/350)"));
    ASSERT_TRUE(panel->addCollection(QStringLiteral("Substation North, transformers")));
    check(QStringLiteral("Substation North, transformers (0/350)"));
}

// A membership of a deleted material hides neither its collection nor the later ones.
TEST_F(MgmtTabPreviewTest, UnknownMemberSkippedWithWarning)
{
    // Material 99 has a row in the database but is not in the series the manager was given. The
    // membership therefore survives loading and is met only when the panel connects materials with
    // collections.
    storeCollection("A", {1, 99});
    storeCollection("B", {2});
    makePanel();
    // The title counts stored memberships, so A shows 2 although only material 1 can be found. B
    // comes after the bad entry and must still be listed with its own member counted.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("A (2/350)"), QStringLiteral("B (1/350)")}));
    EXPECT_EQ(collectionCount(1), 1);
    EXPECT_EQ(collectionCount(2), 1);
    // Exactly one warning, with the material's id before the collection's name: "99 A".
    EXPECT_TRUE(g_warnings.filter(QStringLiteral("unknown material id in collection 99 A")).size() == 1)
        << g_warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MgmtTabPreviewTest, EmptyLibraryFolderShowsTheBareTitle)
{
    storeCollection("A", {1});
    // SetUp() has already set a valid folder, so it is emptied here, before the panel is built.
    // The stored collection A must not appear, and the title goes without its count.
    LocationsSetting().setManagePath(QString());
    MgmtTabPreview* panel = makePanel();
    EXPECT_EQ(panel->allButton()->text(), QStringLiteral("All materials"));
    EXPECT_EQ(panel->collectionModel()->rowCount(), 0);
}

TEST_F(MgmtTabPreviewTest, UniqueNames)
{
    storeCollection("B", {});
    // Makes C_02 to C_09; together with the plain C below, the next free number is the first one
    // with two digits of its own.
    for (int i = 2; i <= 9; ++i)
        storeCollection("C_0" + std::to_string(i), {});
    storeCollection("C", {});
    storeCollection("D", {});
    storeCollection("D_02", {});
    MgmtTabPreview* panel = makePanel();
    const struct
    {
        const char* base;
        const char* expected;
    } cases[] = {{"A", "A"}, {"D", "D_03"}, {"C", "C_10"}, {"B", "B_02"}};
    // A free name comes back unchanged. A taken one gets the first free number from 2 upwards,
    // padded to two digits: B gives B_02, D with D_02 taken gives D_03, and C with everything up
    // to C_09 taken gives C_10, not C_010.
    for (const auto& c : cases)
        EXPECT_EQ(panel->uniqueCollectionName(QLatin1String(c.base)), QLatin1String(c.expected)) << c.base;
    // The panel outlives the manager here, and without a manager it has nothing to compare names
    // with. It must answer with an empty name instead of handing back the base name as free.
    delete m_collections;
    m_collections = nullptr;
    EXPECT_EQ(panel->uniqueCollectionName(QStringLiteral("A")), QString());
}

TEST_F(MgmtTabPreviewTest, AddingCollections)
{
    MgmtTabPreview* panel = makePanel();
    // Checked beforehand so that the test can see the new collection take the choice away from the
    // button.
    panel->allButton()->setChecked(true);
    QStringList events;
    QObject::connect(panel, &MgmtTabPreview::signalCusCollectionEmpty, [&](bool empty) {
        // The row count is taken at the moment of the signal. The expected "empty 0 rows 0" means
        // the flag was false and the signal came before the new row was in the model, so a
        // receiver cannot rely on finding the row.
        events << QStringLiteral("empty %1 rows %2").arg(empty).arg(panel->collectionModel()->rowCount());
    });
    ASSERT_TRUE(panel->addCollection(QStringLiteral("Trip")));
    EXPECT_EQ(events, QStringList{QStringLiteral("empty 0 rows 0")});
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Trip (0/350)")});
    EXPECT_EQ(panel->listView()->currentIndex().row(), 0);
    EXPECT_FALSE(panel->allButton()->isChecked());
    ASSERT_NE(panel->currentCollection(), nullptr);
    EXPECT_EQ(panel->currentCollectionName(), "Trip");
    // Its insert and remove signals are followed.
    ASSERT_TRUE(m_collections->addMaterialsToCustomCollection({3, 4}, "Trip"));
    // The row and the materials' counts are read only after the posted events have been delivered.
    // Without this the comparison could still see the old "0/350".
    ASSERT_TRUE(ListFixtures::drainPosts());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Trip (2/350)")});
    EXPECT_EQ(panel->collectionModel()->index(0, 0).data(collectionCountRole()).toInt(), 2);
    EXPECT_EQ(collectionCount(3), 1);
    // No collection is named: the material is taken out by its id. Material 4 stays a member, so
    // the row falls from 2 to 1 and only material 3 goes back to 0.
    ASSERT_TRUE(m_collections->removeMaterialsFromCustomCollections({3}));
    ASSERT_TRUE(ListFixtures::drainPosts());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Trip (1/350)")});
    EXPECT_EQ(rows(2), QStringList{QStringLiteral("1/350")});
    EXPECT_EQ(collectionCount(3), 0);
    EXPECT_EQ(collectionCount(4), 1);

    // A creation the manager refuses leaves no row.
    ASSERT_TRUE(m_collections->removeCustomCollection("Trip"));
    // Taken out by hand so that the refused creation starts from an empty list, and a row count of
    // 0 afterwards proves that nothing was added.
    panel->collectionModel()->removeRow(0);
    Sqlink::TestControl::failCall(Sqlink::TestControl::Operation::Exec, 1, "INSERT INTO collections");
    EXPECT_FALSE(panel->addCollection(QStringLiteral("Other")));
    EXPECT_EQ(panel->collectionModel()->rowCount(), 0);
    // The button was unchecked when "Trip" was added, so with no collection left to be current it
    // must be the chosen entry again.
    EXPECT_TRUE(panel->allButton()->isChecked());
}

TEST_F(MgmtTabPreviewTest, TheThirtyThirdCollectionIsRefused)
{
    // Fills the list exactly to its limit, S0 to S31, so the next addition is the first one over
    // it.
    for (int i = 0; i < MgmtTabPreview::kMaxCustomCollections; ++i)
        storeCollection("S" + std::to_string(i), {});
    MgmtTabPreview* panel = makePanel();
    // Has to exist before the call: the refusal opens a modal dialog, which would otherwise wait
    // for a user.
    T::ScopedModalAnswerer answerer(T::accept());
    EXPECT_FALSE(panel->addCollection(QStringLiteral("One more")));
    const std::vector<T::ModalCall> calls = T::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].model, 1);
    EXPECT_EQ(calls[0].text, QStringLiteral("At most 32 collections"));
    EXPECT_EQ(panel->collectionModel()->rowCount(), MgmtTabPreview::kMaxCustomCollections);
}

TEST_F(MgmtTabPreviewTest, NewCollectionOpensTheEditor)
{
    MgmtTabPreview* panel = makePanel();
    QStringList events;
    QObject::connect(panel, &MgmtTabPreview::signalAddCollection, [&] { events << QStringLiteral("add"); });
    QObject::connect(panel, &MgmtTabPreview::signalPreviewCollection, [&] { events << QStringLiteral("preview"); });
    panel->newCollection();
    // The second call comes while the first name editor is still open, so it also shows that an
    // unfinished edit does not get in the way of another new collection. Each call must report
    // "add" before "preview".
    panel->newCollection();
    EXPECT_EQ(events, (QStringList{QStringLiteral("add"), QStringLiteral("preview"), QStringLiteral("add"),
                                   QStringLiteral("preview")}));
    // The first editor, closed by the second, committed its name and sorted the list.
    EXPECT_EQ(rows(1).join(QLatin1Char('|')).toStdString(), "New collection|New collection_02");
    EXPECT_EQ(panel->listView()->currentIndex().row(), 0);
    // Item views make their editors children of the viewport, so the search starts there and not
    // at the list.
    EXPECT_NE(panel->listView()->viewport()->findChild<QLineEdit*>(), nullptr); // the name editor
}

TEST_F(MgmtTabPreviewTest, DeletingCollections)
{
    storeCollection("Empty", {});
    storeCollection("Full", {1});
    MgmtTabPreview* panel = makePanel();
    QStringList events;
    QObject::connect(panel, &MgmtTabPreview::signalPreviewCollection, [&] { events << QStringLiteral("preview"); });
    QObject::connect(panel, &MgmtTabPreview::signalCusCollectionEmpty,
                     [&](bool empty) { events << QStringLiteral("empty %1").arg(empty); });
    QString shownText;
    // Builds the handler that answers one dialog. The result is captured by value because the
    // parameter is gone when the outer lambda returns, while the shown text is captured by
    // reference so that the test can read it after the dialog has closed.
    auto answer = [&](int result) {
        return [&shownText, result](QDialog* dialog, const T::ModalCall&) {
            shownText.clear();
            // Collects the text of every label, so the checks do not depend on which label carries
            // the question.
            for (auto* label : dialog->findChildren<QLabel*>())
                shownText += label->text();
            EXPECT_NE(qobject_cast<CheckBoxDialogWithButton*>(dialog), nullptr);
            EXPECT_EQ(dialog->parent(), nullptr);
            return result;
        };
    };
    // Declined: nothing.
    panel->listView()->setCurrentIndex(panel->collectionModel()->index(1, 0));
    {
        // The answerer lives only for this block, so each deletion below gets its own answer. Row
        // 1 is Full, as the list is sorted by name.
        T::ScopedModalAnswerer answerer(answer(QDialog::Rejected));
        panel->deleteCollection(panel->currentCollection());
    }
    EXPECT_TRUE(shownText.contains(QStringLiteral("Delete this collection? The materials it holds stay in the library.")));
    EXPECT_EQ(panel->collectionModel()->rowCount(), 2);
    EXPECT_TRUE(events.isEmpty());
    // Accepted, with materials.
    {
        T::ScopedModalAnswerer answerer(answer(QDialog::Accepted));
        panel->deleteCollection(panel->currentCollection());
    }
    EXPECT_EQ(rows(1), QStringList{QStringLiteral("Empty")});
    EXPECT_EQ(m_collections->getCollection(5, "Full"), nullptr);
    // One collection is left, so there is a new preview but no signal about the list being empty.
    EXPECT_EQ(events, QStringList{QStringLiteral("preview")});
    // Accepted on the last one.
    events.clear();
    panel->listView()->setCurrentIndex(panel->collectionModel()->index(0, 0));
    {
        T::ScopedModalAnswerer answerer(answer(QDialog::Accepted));
        panel->deleteCollection(panel->currentCollection());
    }
    // The empty collection is asked about as well. Only the question is checked here; the sentence
    // about materials that stay is checked above with Full.
    EXPECT_TRUE(shownText.contains(QStringLiteral("Delete this collection?")));
    EXPECT_EQ(panel->collectionModel()->rowCount(), 0);
    EXPECT_TRUE(panel->allButton()->isChecked());
    // With the last collection gone, the empty signal, now true and written as 1, must come before
    // the preview signal.
    EXPECT_EQ(events, (QStringList{QStringLiteral("empty 1"), QStringLiteral("preview")}));
}

TEST_F(MgmtTabPreviewTest, ChoosingAndMenus)
{
    storeCollection("A", {1});
    storeCollection("B", {});
    MgmtTabPreview* panel = makePanel();
    QMenu customMenu;
    customMenu.addAction(QStringLiteral("x"));
    QMenu allMenu;
    allMenu.addAction(QStringLiteral("y"));
    panel->setCustomMenu(&customMenu);
    panel->setAllMenu(&allMenu);
    QStringList events;
    QObject::connect(panel, &MgmtTabPreview::signalSystemButtonClicked, [&] { events << QStringLiteral("system"); });
    QObject::connect(panel, &MgmtTabPreview::signalCustomBtnClicked, [&] { events << QStringLiteral("custom"); });
    QObject::connect(panel, &MgmtTabPreview::signalPreviewCollection, [&] { events << QStringLiteral("preview"); });

    // A click on an entry; then on the unchecked and on the checked all-materials button.
    QListView* list = panel->listView();
    // A list receives its mouse events through the viewport, and visualRect() is given in the
    // viewport's coordinates, so the two fit together. Row 1 is B.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(panel->collectionModel()->index(1, 0)).center());
    EXPECT_EQ(events, QStringList{QStringLiteral("custom")});
    EXPECT_EQ(panel->currentCollectionName(), "B");
    QTest::mouseClick(panel->allButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->allButton()->isChecked());
    EXPECT_EQ(panel->currentCollectionName(), "All materials");
    // A click on a checkable button would normally uncheck it. Here it has to stay checked, as
    // something must remain chosen, and it must not report the same choice again.
    QTest::mouseClick(panel->allButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->allButton()->isChecked());
    EXPECT_EQ(events, (QStringList{QStringLiteral("custom"), QStringLiteral("system")}));

    // Return previews and is consumed; keypad Enter does not preview.
    events.clear();
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(events, QStringList{QStringLiteral("preview")});

    // A right click on an entry makes it current and opens the collection menu; empty space
    // opens nothing.
    events.clear();
    // The hook has to be in place before the signal is emitted. It notes which menu was opened and
    // returns null, as QMenu::exec() does when nothing is chosen.
    T::expectPopup([&](QMenu* shown) -> QAction* {
        events << (shown == &customMenu ? QStringLiteral("custom menu") : QStringLiteral("other menu"));
        return nullptr;
    });
    // The signal is emitted directly, so no mouse press has made the entry current beforehand. The
    // panel must do that itself, and before the menu opens, because the menu's actions work on the
    // current collection.
    emit list->customContextMenuRequested(list->visualRect(panel->collectionModel()->index(0, 0)).center());
    EXPECT_EQ(events, (QStringList{QStringLiteral("custom"), QStringLiteral("custom menu")}));
    EXPECT_FALSE(panel->allButton()->isChecked());
    EXPECT_EQ(panel->currentCollectionName(), "A");
    events.clear();
    panel->setCustomMenu(nullptr); // a wrongly opened menu would otherwise wait for a click
    // A point three pixels above the lower edge, far below the two short rows of a panel 500
    // pixels high.
    emit list->customContextMenuRequested(QPoint(5, list->viewport()->height() - 3));
    EXPECT_TRUE(events.isEmpty());

    // A right click on the all-materials button checks it and opens its menu.
    T::expectPopup([&](QMenu* shown) -> QAction* {
        events << (shown == &allMenu ? QStringLiteral("all menu") : QStringLiteral("other menu"));
        return nullptr;
    });
    emit panel->allButton()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(events, (QStringList{QStringLiteral("system"), QStringLiteral("all menu")}));
    EXPECT_TRUE(panel->allButton()->isChecked());
    // Choosing all materials must also clear the selection in the list, or two entries would look
    // chosen at once.
    EXPECT_FALSE(list->selectionModel()->hasSelection());
}

TEST_F(MgmtTabPreviewTest, AllMaterialsTitleFollowsItsCollection)
{
    MgmtTabPreview* panel = makePanel();
    // The new title replaces only the name part: the button keeps its count behind it, while the
    // tool tip carries the bare title.
    panel->setAllCollectionTitle(QStringLiteral("Library"));
    EXPECT_EQ(panel->allButton()->text(), QStringLiteral("Library (6/10240)"));
    EXPECT_EQ(panel->allButton()->toolTip(), QStringLiteral("Library"));
    Collection* all = m_collections->getAllCollection();
    ASSERT_TRUE(all->removeMaterials({6}));
    // The button follows the change through posted events, so they are delivered before the count
    // is expected to go from 6 to 5.
    ASSERT_TRUE(ListFixtures::drainPosts());
    EXPECT_EQ(panel->allButton()->text(), QStringLiteral("Library (5/10240)"));
    panel->allButton()->setChecked(true);
    // While the button is checked, the current name is the title set above, without the count.
    EXPECT_EQ(panel->currentCollectionName(), "Library");
}

} // namespace
