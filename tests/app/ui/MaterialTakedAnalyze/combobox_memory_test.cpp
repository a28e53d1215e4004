// The check list and the remembering combo box with its memory file.
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxSortHelper.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxWithCheckBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxWithMemory.h"
#include "app/ui/MaterialTakedAnalyze/widgets/QLineEditForComboBox.h"
#include "core/files/atomicfile.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QCursor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace Tarvik;

// These tests cover a combo box whose rows carry check marks and one that orders its rows by use
// and keeps them in a file. The remembering box loads its file when constructed and saves it when
// destroyed, so inner blocks mark the points where a save happens and a later box or a raw read
// sees the result. The fixture points the configuration folder at a temporary one, where the tests
// also plant damaged files and compare bytes. Row order, use counts and the pinned mark all travel
// through that file.
class CheckList : public AnalysisWidgetTest {};

TEST_F(CheckList, ItemsToggleAndThePopupStaysOpenInsideTheViewArea)
{
    QWidget window;
    window.resize(400, 400);
    auto* box = new ComboBoxWithCheckBox(&window);
    box->setGeometry(10, 10, 200, 30);
    box->addItems({{QStringLiteral("Max"), 1, true}, {QStringLiteral("Min"), 2, false}});
    // Here the check comes before the data, while the braced entries above give the data first.
    box->addItem(QStringLiteral("Avg"), false, 3);
    window.show();
    EXPECT_EQ(box->item(0)->toolTip(), QStringLiteral("Max"));
    // 1 is Qt::PartiallyChecked and Qt::Checked is 2; only the latter is reported as checked.
    box->setItemData(1, 1, Qt::CheckStateRole);
    QList<ComboBoxCheckItem> items = box->items();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[1].checked); // check state 1 is not checked
    EXPECT_EQ(items[2].data.toInt(), 3);

    // Row 2 is toggled on by the signal and off again by the direct slot call, whereas
    // setItemChecked sets the state it is given.
    emit box->activated(2);
    EXPECT_TRUE(box->items()[2].checked);
    box->onSelectActivated(2);
    EXPECT_FALSE(box->items()[2].checked);
    box->setItemChecked(2, true);
    EXPECT_TRUE(box->items()[2].checked);

    box->showPopup();
    QListView* view = box->listView();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->width(), 280);
    // hidePopup looks at the cursor. Five pixels below the box lies inside the list, so the call
    // is ignored; 40 pixels past the height of the list lies outside, and the same call closes it.
    QCursor::setPos(box->mapToGlobal(QPoint(5, box->height() + 5)));
    box->hidePopup();
    EXPECT_TRUE(view->isVisible());
    QCursor::setPos(box->mapToGlobal(QPoint(5, box->height() + view->height() + 40)));
    box->hidePopup();
    EXPECT_FALSE(view->isVisible());

    // A mouse release on the view toggles the row under it and goes no further.
    box->showPopup();
    // visualRect answers in viewport coordinates, but the release is sent to the view itself, so
    // the point has to be mapped.
    const QPoint onRow1 = view->viewport()->mapTo(view, view->visualRect(view->model()->index(1, 0)).center());
    const bool before = box->items()[1].checked;
    QTest::mouseRelease(view, Qt::LeftButton, {}, onRow1);
    EXPECT_NE(box->items()[1].checked, before);

    // The line edit face opens the list through its press signal.
    box->hidePopup();
    // With the cursor far away the list really closes, so finding it visible at the end proves
    // that the press on the face opened it.
    QCursor::setPos(QPoint(2000, 2000));
    box->hidePopup();
    QLineEditForComboBox face;
    QObject::connect(&face, &QLineEditForComboBox::signalMoursePressed, box, &ComboBoxWithCheckBox::onMoursePressEdit);
    face.setText(QStringLiteral("abc"));
    face.setCursorPosition(0);
    face.show();
    // In a plain line edit a press near the right edge would put the cursor after abc, at 3. It
    // must stay at 0.
    QTest::mousePress(&face, Qt::LeftButton, {}, QPoint(face.width() - 2, 5));
    EXPECT_EQ(face.cursorPosition(), 0);
    EXPECT_TRUE(view->isVisible());
}

class MemoryCombo : public AnalysisWidgetTest
{
protected:
    // Works out the path on its own, so the tests also pin the naming rule: a changed hash or
    // encoding would make existing memories unfindable.
    QString memoryPath(const QString& name) const
    {
        return configPath() + QLatin1Char('/') +
               QString::fromLatin1(QCryptographicHash::hash(name.toLatin1(), QCryptographicHash::Md5).toHex());
    }
    static void choose(ComboBoxWithMemory& box, const QString& text)
    {
        // The row is looked up on each call because choosing an entry can move it. A failed
        // assertion here leaves only this helper, not the calling test.
        const int row = box.findText(text);
        ASSERT_GE(row, 0);
        box.setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which QComboBox keeps for user choices, so the
        // signal that counts a use is sent by hand.
        emit box.activated(row);
    }
    static QStringList texts(const QComboBox& box)
    {
        QStringList all;
        for (int i = 0; i < box.count(); ++i)
            all << box.itemText(i);
        return all;
    }
    // A missing file and an empty one both give an empty array, so callers that need a real save
    // check for that first.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MemoryCombo, EntriesComeBackOrderedByUseWithThePinnedOneFirst)
{
    // The accented letters make the encoding matter: each is one byte in Latin-1 but two in UTF-8,
    // which would give another hash.
    const QString name = QStringLiteral("Pr\u00e9f\u00e9rences");
    {
        ComboBoxWithMemory box(nullptr, name);
        EXPECT_EQ(box.count(), 0);
        box.addItem(QStringLiteral("a"), 1, 0);
        box.addItem(QStringLiteral("b"), 2, 0);
        box.addItem(QStringLiteral("pinned"), 9, 1);
        box.addItem(QStringLiteral("c"), 3, 0);
        // After these choices b has 2 uses, c has 1 and a has 0. The pinned entry leads whatever
        // the others reach, and choosing it leaves its special count unchanged.
        choose(box, QStringLiteral("b"));
        choose(box, QStringLiteral("c"));
        choose(box, QStringLiteral("b"));
        choose(box, QStringLiteral("pinned"));
        EXPECT_EQ(texts(box), (QStringList{QStringLiteral("pinned"), QStringLiteral("b"), QStringLiteral("c"),
                                           QStringLiteral("a")}));
    }
    {
        // An entry without a count is never counted.
        ComboBoxWithMemory other(nullptr, QStringLiteral("other"));
        // Appending to the model directly bypasses addItem, so the row has no count at all, which
        // is different from a count of 0.
        other.itemModel()->appendRow(new QStandardItem(QStringLiteral("plain")));
        choose(other, QStringLiteral("plain"));
        choose(other, QStringLiteral("plain"));
        EXPECT_FALSE(other.itemData(0, ComboBoxWithMemory::kCountRole).isValid());
    }
    // The file is named by the MD5 of the name's Latin-1 bytes.
    ASSERT_TRUE(QFile::exists(memoryPath(name)));
    EXPECT_EQ(ComboBoxSortHelper::memoryFileName(name).size(), 32);
    ComboBoxWithMemory again(nullptr, name);
    const QStringList order = texts(again);
    EXPECT_EQ(order, (QStringList{QStringLiteral("pinned"), QStringLiteral("b"), QStringLiteral("c"),
                                  QStringLiteral("a")}));
    EXPECT_EQ(again.itemData(1, ComboBoxWithMemory::kCountRole).toInt(), 2);
    EXPECT_EQ(again.itemData(0, ComboBoxWithMemory::kCountRole).toInt(), ComboBoxWithMemory::kPinnedCount);
}

TEST_F(MemoryCombo, MissingEmptyAndDamagedFilesLoadAtMostTheGoodEntries)
{
    QByteArray good;
    {
        QDataStream stream(&good, QIODevice::WriteOnly);
        // An entry is three variants in a row: text, value and count. They come back as the item's
        // text, its Qt::UserRole data and its count role.
        stream << QVariant(QStringLiteral("kept")) << QVariant(4) << QVariant(3);
    }
    QByteArray picture;
    {
        QDataStream stream(&picture, QIODevice::WriteOnly);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        // This triple is well formed as a stream, yet a value of this type must not become an
        // entry.
        stream << QVariant(QStringLiteral("picture")) << QVariant(image) << QVariant(1);
    }
    QByteArray hugeString;
    {
        QDataStream stream(&hugeString, QIODevice::WriteOnly);
        // Builds a string variant by hand: type, null flag, then a length with no characters
        // behind it. The reader must cope with a length the data cannot fill.
        stream << quint32(QMetaType::QString) << quint8(0) << quint32(0x7FFFFFFF);
    }
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int entries;
    };
    // Damage after a good triple keeps that triple, but the size limit applies to the whole file:
    // padding of kMaxFileSize bytes plus the triple exceeds it, and even the good entry is
    // dropped.
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"three bytes", QByteArray("\x00\x00\x00", 3), 0},
        {"one good triple then garbage", good + QByteArray(64, '\xff'), 1},
        {"one good triple then a cut triple", good + good.left(good.size() - 2), 1},
        {"a string length of 0x7FFFFFFF", good + hugeString, 1},
        {"a picture as a value", good + picture, 1},
        {"above 1 MiB", good + QByteArray(ComboBoxSortHelper::kMaxFileSize, '\0'), 0},
    };
    const QString name = QStringLiteral("damaged");
    {
        ComboBoxWithMemory missing(nullptr, QStringLiteral("never saved"));
        EXPECT_EQ(missing.count(), 0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block closes the file, so all bytes are written before the loader opens it.
            QFile file(memoryPath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        ComboBoxSortHelper helper;
        helper.setSortRole(ComboBoxWithMemory::kCountRole);
        const QList<QStandardItem*> items = helper.loadItems(name);
        EXPECT_EQ(items.size(), c.entries);
        if (!items.isEmpty()) {
            EXPECT_EQ(items[0]->text(), QStringLiteral("kept"));
            EXPECT_EQ(items[0]->data(Qt::UserRole).toInt(), 4);
            EXPECT_EQ(items[0]->data(ComboBoxWithMemory::kCountRole).toInt(), 3);
        }
        // The loaded items belong to no model, so the caller has to delete them.
        qDeleteAll(items);
    }
}

TEST_F(MemoryCombo, AFailedSaveKeepsThePreviousFile)
{
    const QString name = QStringLiteral("atomic");
    {
        ComboBoxWithMemory box(nullptr, name);
        box.addItem(QStringLiteral("x"), 1, 0);
        box.addItem(QStringLiteral("y"), 2, 0);
    }
    const QByteArray before = readAll(memoryPath(name));
    ASSERT_FALSE(before.isEmpty());
    {
        ComboBoxWithMemory box(nullptr, name);
        choose(box, QStringLiteral("y"));
        // Set after loading and just before the block ends, so the write that fails is the one
        // made by the box's destructor.
        AtomicFile::TestControl::failNthWrite(1);
    }
    // Must come after that destructor has run and before the next box saves.
    AtomicFile::TestControl::reset();
    EXPECT_EQ(readAll(memoryPath(name)), before);
    {
        ComboBoxWithMemory box(nullptr, name);
        choose(box, QStringLiteral("y"));
    }
    // The retry counts the use of y again, from 0 to 1, and this time the changed bytes reach the
    // file.
    EXPECT_NE(readAll(memoryPath(name)), before);
}

TEST_F(MemoryCombo, TheFuzzSeedsAreRealSaves)
{
    // fuzz/combo_memory_load/seeds/saved.bin is what this save writes.
    const QString name = QStringLiteral("seed");
    {
        ComboBoxWithMemory box(nullptr, name);
        box.addItem(QStringLiteral("Iron"), 3, 0);
        box.addItem(QStringLiteral("Rainbow"), 5, 0);
        box.addItem(QStringLiteral("White hot"), 0, 1);
        choose(box, QStringLiteral("Rainbow"));
    }
    const QByteArray saved = readAll(memoryPath(name));
    const QString seed = QStringLiteral(CALIDREX_SOURCE_DIR "/fuzz/combo_memory_load/seeds/saved.bin");
    // With this variable set, the seed is rewritten from the current save before the comparison;
    // otherwise a change in format, order or counts makes the test fail.
    if (qEnvironmentVariableIsSet("CALIDREX_WRITE_SEEDS")) {
        QFile out(seed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(saved);
    }
    EXPECT_EQ(readAll(seed), saved);
    QBuffer buffer;
    buffer.setData(saved);
    buffer.open(QIODevice::ReadOnly);
    // Reads the same bytes from memory, showing that the reader needs only an open device and not
    // a file name.
    const QList<QStandardItem*> items = ComboBoxSortHelper::readItems(&buffer, ComboBoxWithMemory::kCountRole);
    EXPECT_EQ(items.size(), 3);
    qDeleteAll(items);
}
