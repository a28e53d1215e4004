// The library window when the library cannot store a change (its folder takes no journal, the
// commit fails): a colour tag, a new name and a new collection leave file, row and view as they
// were, and the window says what was not saved and why. The faults come from the SQL layer's
// test control, so the tests run for root as well.
#include "tests/app/ui/materialsMgmt/materialsmgmt_ops_fixture.h"

#include "app/control/library/material/material.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/ui/materialsMgmt/colortagoperate.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "core/files/atomicfile.h"
#include "platform/sqlink/sqlink.h"
#include "tests/fixtures/file_faults.h"

#include <QAbstractButton>
#include <QStandardItemModel>

using namespace MgmtWindowFixture;

namespace {

using Sqlink::TestControl::FileFault;

class LibraryWritesTest : public OperationsTest
{
protected:
    void TearDown() override
    {
        Sqlink::TestControl::reset();
        AtomicFile::TestControl::reset();
        OperationsTest::TearDown();
    }
    // The library's folder takes no journal from now on (an open connection included).
    static void refuseJournal(bool on)
    {
        Sqlink::TestControl::setFileFault(FileFault::RefuseJournal, on, "CollectionDatabase.db");
    }
    // The row of the material in the window's list (invalid when it shows none).
    QModelIndex rowOf(int id) const
    {
        MaterialInfoListModel* model = m_window->materialModel();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            if (index.data(MaterialIdRole).toInt() == id)
                return index;
        }
        return QModelIndex();
    }
    static int fileTag(const QString& path)
    {
        MaterialSql record;
        readMaterialFileInfo(record, path.toStdString());
        return record.color;
    }
    // The tag chosen in the tool bar's tag strip (its buttons emit this).
    void chooseTag(MaterialsMgmt* w, ColorTag tag)
    {
        emit w->mgmtToolBar()->colorTagOperate()->signalColorTagClicked(tag);
        ASSERT_TRUE(drainPosts());
    }
};

TEST_F(LibraryWritesTest, AColourTagTheLibraryRefusesChangesNoFileNoRowAndIsTold)
{
    const QString first = libraryFile(QStringLiteral("first.jpg")), second = libraryFile(QStringLiteral("second.jpg"));
    for (const QString& path : {first, second})
        ASSERT_TRUE(writePicture(path, true));
    storeMaterial(1, first, 1, 2, ColorTag_None);
    storeMaterial(2, second, 1, 2, ColorTag_None);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    unsigned opened = 0;
    ASSERT_TRUE(workingSet()->addMaterialById(opened, 2));
    const QByteArray firstBytes = FileFaults::bytesOf(first), secondBytes = FileFaults::bytesOf(second);

    checkMaterials({1, 2});
    refuseJournal(true);
    chooseTag(w, ColorTag_Red);
    refuseJournal(false);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(m_manager->getMaterial(id)->getColorTag(), ColorTag_None);
        EXPECT_EQ(column(id, "color"), QStringLiteral("1"));
        const QModelIndex row = rowOf(id);
        EXPECT_EQ(row.data(ColorTagRole).toInt(), ColorTag_None) << "the view shows what is stored";
    }
    EXPECT_EQ(FileFaults::bytesOf(first), firstBytes);
    EXPECT_EQ(FileFaults::bytesOf(second), secondBytes);
    EXPECT_EQ(m_registry->getTakedMaterial(opened)->getColorTagName(), "NONE");
    Message told = takeMessage();
    EXPECT_EQ(told.kind, 2);
    // Two pictures: the sentence counts them.
    EXPECT_TRUE(told.text.startsWith(QLatin1String("The colour tags of "))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QLatin1String(" were not saved: "))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QLatin1String("first.jpg")) && told.text.contains(QLatin1String("second.jpg")))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QLatin1String("unable to open database file"))) << told.text.toStdString();

    // A picture file that cannot be rewritten: its row goes back, it keeps its tag; the other
    // picture takes the tag everywhere.
    AtomicFile::TestControl::failNthWrite(1);
    chooseTag(w, ColorTag_Blue);
    AtomicFile::TestControl::reset();
    int blue = 0;
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        const int tag = m_manager->getMaterial(id)->getColorTag();
        EXPECT_EQ(column(id, "color"), QString::number(tag));
        EXPECT_EQ(fileTag(id == 1 ? first : second), tag);
        blue += tag == ColorTag_Blue ? 1 : 0;
    }
    EXPECT_EQ(blue, 1);
    told = takeMessage();
    EXPECT_EQ(told.kind, 2);
    EXPECT_TRUE(told.text.startsWith(QLatin1String("The colour tag of "))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QLatin1String(" was not saved: "))) << told.text.toStdString();
    EXPECT_TRUE(told.text.endsWith(QLatin1String("The picture keeps its tag."))) << told.text.toStdString();

    // With the library writable again the tag is stored in file, row and view.
    chooseTag(w, ColorTag_Green);
    for (int id : {1, 2}) {
        EXPECT_EQ(m_manager->getMaterial(id)->getColorTag(), ColorTag_Green);
        EXPECT_EQ(column(id, "color"), QString::number(ColorTag_Green));
        EXPECT_EQ(fileTag(id == 1 ? first : second), ColorTag_Green);
    }
    EXPECT_EQ(m_registry->getTakedMaterial(opened)->getColorTagName(), "Green");
    EXPECT_NE(takeMessage().kind, 2);
}

TEST_F(LibraryWritesTest, ANameTheLibraryRefusesIsNotShownAndIsTold)
{
    const QString path = libraryFile(QStringLiteral("motor.jpg"));
    ASSERT_TRUE(writePicture(path, true));
    storeMaterial(1, path, 1, 2, ColorTag_None);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    const QModelIndex row = rowOf(1);
    ASSERT_TRUE(row.isValid());
    T::clearModalCalls();
    {
        T::ScopedModalAnswerer answerer(T::clickConfirm());
        Sqlink::TestControl::failCall(Sqlink::TestControl::Operation::Exec, 1, "UPDATE materials SET file_name");
        // What the name editor commits.
        w->materialModel()->setData(row, QStringLiteral("bearing"), Qt::EditRole);
        ASSERT_TRUE(drainPosts());
    }
    QStringList texts;
    for (const T::ModalCall& call : T::modalCalls())
        texts << call.text;
    EXPECT_EQ(m_manager->getMaterial(1)->getFileName(), "motor.jpg");
    EXPECT_EQ(column(1, "file_name"), QStringLiteral("motor.jpg"));
    EXPECT_EQ(rowOf(1).data(Qt::DisplayRole).toString(), QStringLiteral("motor.jpg"));
    EXPECT_TRUE(m_manager->containsName("motor.jpg"));
    EXPECT_FALSE(m_manager->containsName("bearing.jpg"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith(QLatin1String("The new name "))) << texts.first().toStdString();
    EXPECT_TRUE(texts.first().contains(QLatin1String("bearing.jpg"))) << texts.first().toStdString();
    EXPECT_TRUE(texts.first().contains(QLatin1String("planned failure"))) << texts.first().toStdString();

    // Stored, the new name is shown and kept.
    T::clearModalCalls();
    {
        T::ScopedModalAnswerer answerer(T::clickConfirm());
        w->materialModel()->setData(rowOf(1), QStringLiteral("bearing"), Qt::EditRole);
        ASSERT_TRUE(drainPosts());
    }
    EXPECT_TRUE(T::modalCalls().empty());
    EXPECT_EQ(column(1, "file_name"), QStringLiteral("bearing.jpg"));
    EXPECT_EQ(m_manager->getMaterial(1)->getFileName(), "bearing.jpg");
}

TEST_F(LibraryWritesTest, ACollectionTheLibraryRefusesDoesNotAppearAndIsTold)
{
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    MgmtTabPreview* list = w->collectionsList();
    auto* add = list->findChild<QAbstractButton*>(QStringLiteral("AddButton"));
    ASSERT_NE(add, nullptr);
    const int rowsBefore = list->collectionModel()->rowCount();
    refuseJournal(true);
    add->click();
    ASSERT_TRUE(drainPosts());
    refuseJournal(false);
    EXPECT_EQ(list->collectionModel()->rowCount(), rowsBefore);
    EXPECT_TRUE(m_collections->getCustomCollectionNames().empty());
    EXPECT_EQ(LibraryFixture::sqliteTool(LibraryFixture::databasePath(), QStringLiteral("SELECT count(*) FROM collections"))
                  .trimmed(),
              QStringLiteral("0"));
    const Message told = takeMessage();
    EXPECT_EQ(told.kind, 2);
    EXPECT_TRUE(told.text.startsWith(QLatin1String("The collection "))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QLatin1String("unable to open database file"))) << told.text.toStdString();

    // Writable again: the collection is made, listed and stored.
    add->click();
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(list->collectionModel()->rowCount(), rowsBefore + 1);
    EXPECT_EQ(m_collections->getCustomCollectionNames().size(), 1u);
    EXPECT_NE(takeMessage().kind, 2);
}

} // namespace
