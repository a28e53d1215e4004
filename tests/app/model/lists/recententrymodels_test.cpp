// The recent-entry models and the example-picture model with its delegate.
#include "app/model/examplepicinfolistmodel.h"
#include "app/model/recententrymodels.h"
#include "tests/app/model/lists/fatal_model_tester.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

using Tarvik::ExamplePicInfoDelegate;
using Tarvik::ExamplePicInfoListModel;
using Tarvik::InstrumentSearchModel;
using Tarvik::RecordPathModel;

namespace {

QStringList rows(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// The model's row signals, in order, as "removed r" / "inserted r" / "current r".
struct EventLog
{
    QStringList events;

    explicit EventLog(Tarvik::RecentEntryModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [this](const QModelIndex&, int first, int last) {
            events << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, [this](const QModelIndex&, int first, int last) {
            events << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &Tarvik::RecentEntryModel::signalCurIndexChanged,
                         [this](int row) { events << QStringLiteral("current %1").arg(row); });
    }
};

} // namespace

TEST(RecentEntryModelsTest, RecordingKeepsTheThreeNewestEntries)
{
    struct Row {
        const char* name;
        QStringList typed;   // a, b, c, d in the separator style of the row
        QStringList shown;   // rows after recording all four
        QString again;       // an entry recorded again
        QString sameAsGiven; // the same entry in another spelling
    };
    const Row table[] = {
        {"windows paths",
         {"C:\\a", "C:\\b", "C:\\c", "C:\\d"},
         {"C:/d", "C:/c", "C:/b"},
         "C:/b",
         "C:\\b"},
        {"linux paths",
         {"/home/u/a", "/home/u/b", "/home/u/c", "/home/u/d"},
         {"/home/u/d", "/home/u/c", "/home/u/b"},
         "/home/u/b",
         "/home/u\\b"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        RecordPathModel model;
        ListFixtures::FatalModelTester tester(&model);
        EventLog log(model);
        for (int i = 0; i < 3; ++i)
            model.onUpdateRecordPath(row.typed[i]);
        log.events.clear();
        model.onUpdateRecordPath(row.typed[3]);
        EXPECT_EQ(log.events, QStringList({"removed 2-2", "inserted 0-0", "current 0"}));
        EXPECT_EQ(rows(model), row.shown);

        log.events.clear();
        model.onUpdateRecordPath(row.again);
        EXPECT_EQ(log.events, QStringList({"current 2"}));
        EXPECT_EQ(rows(model), row.shown);
        log.events.clear();
        model.onUpdateRecordPath(row.sameAsGiven);
        EXPECT_EQ(log.events, QStringList({"current 2"}));
        log.events.clear();
        model.onUpdateRecordPath(QString());
        EXPECT_TRUE(log.events.isEmpty());
        EXPECT_EQ(model.rowCount(), 3);
    }
}

TEST(RecentEntryModelsTest, InstrumentEntriesCanBeDropped)
{
    InstrumentSearchModel model;
    ListFixtures::FatalModelTester tester(&model);
    EventLog log(model);
    model.onUpdateRecordLoadData(QStringLiteral("T1"));
    model.onUpdateRecordLoadData(QStringLiteral("T2\\x"));
    model.onUpdateRecordLoadData(QStringLiteral("T3"));
    EXPECT_EQ(rows(model), QStringList({"T3", "T2/x", "T1"}));

    log.events.clear();
    model.onRemoveLoadData(QStringLiteral("T3"));
    EXPECT_EQ(log.events, QStringList({"removed 0-0"}));
    EXPECT_EQ(rows(model), QStringList({"T2/x", "T1"}));
    // Compared as given: the backslash spelling is not the stored entry.
    log.events.clear();
    model.onRemoveLoadData(QStringLiteral("T2\\x"));
    model.onRemoveLoadData(QStringLiteral("unknown"));
    EXPECT_TRUE(log.events.isEmpty());
    model.onRemoveLoadData(QStringLiteral("T1"));
    EXPECT_EQ(rows(model), QStringList({"T2/x"}));
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
}

TEST(ExamplePicInfoListModelTest, NamesPicturesAndKeepsLaterRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString readable = dir.filePath(QStringLiteral("b.jpg"));
    ASSERT_TRUE(picture.save(readable, "JPEG"));

    ExamplePicInfoListModel model;
    model.setPicturePaths({QStringLiteral("D:\\pics\\a.jpg"), readable, dir.filePath(QStringLiteral("c.jpg"))});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data(0).toString(), QStringLiteral("a.jpg"));
    EXPECT_TRUE(model.index(0, 0).data(1).value<QImage>().isNull());
    EXPECT_EQ(model.index(1, 0).data(1).value<QImage>().size(), QSize(64, 48));
    EXPECT_FALSE(model.index(1, 0).data(Qt::ToolTipRole).isValid());

    model.setPicturePaths({QStringLiteral("/x/first.jpg")});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data(0).toString(), QStringLiteral("first.jpg"));
    EXPECT_EQ(model.index(2, 0).data(0).toString(), QStringLiteral("c.jpg"));

    ExamplePicInfoDelegate delegate;
    QStyleOptionViewItem option;
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(75, 70));
    QImage canvas(75, 70, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        option.rect = QRect(0, 0, 75, 70);
        delegate.paint(&painter, option, QModelIndex());
    }
    QImage empty(75, 70, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    EXPECT_EQ(canvas, empty);
    {
        QPainter painter(&canvas);
        delegate.paint(&painter, option, model.index(1, 0));
    }
    // The picture fills the tile above the 24-pixel name band.
    const QColor inside = canvas.pixelColor(37, 20);
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
    EXPECT_EQ(canvas.pixelColor(1, 50).alpha(), 0);
}
