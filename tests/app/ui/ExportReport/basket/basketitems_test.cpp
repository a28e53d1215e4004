// The basket's rows, tiles and list: thumbnail keys and names of a row, the release of its
// cached thumbnails, the fitting of pictures into a tile, the painting of a tile (thumbnails
// decoded on the worker pool, never while painting), the delete box with its question, the
// drag data and drag picture, and the rules for files dropped from outside.
#include "tests/app/ui/ExportReport/basket/basket_fixture.h"

#include "app/model/reportModel/boundedpicture.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/basket/reportmateitemdelegate.h"
#include "app/ui/ExportReport/basket/reportmatelistview.h"
#include "core/app/tserver.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QUrl>
#include <QtEndian>

#include <memory>

using namespace Tarvik;
using namespace BasketTest;
namespace T = BrixControl::Testing;

namespace {

// Rows are painted straight through the delegate into an image, without a view, so the tests can
// check single pixels at fixed tile coordinates.
class BasketItems : public BasketStage
{
protected:
    // A model row for these pictures (display text the key).
    ReportMateItem* addRow(QStandardItemModel& model, const QStringList& paths, int key = 1)
    {
        // The model takes ownership in appendRow. The returned pointer is only for looking at the
        // row and is dangling once the row is removed or the model is gone.
        auto* item = new ReportMateItem;
        QVector<ReportMaterialUrl> urls;
        for (const QString& path : paths)
            urls.append(ReportMaterialUrl(0, path, 4));
        item->setMaterialUrls(urls);
        item->setFilePaths(paths);
        item->setName(QStringLiteral("Row %1").arg(key), true);
        item->setSoleKey(key);
        item->setData(QString::number(key), Qt::DisplayRole);
        model.appendRow(item);
        return item;
    }
    static QImage paintTile(ReportMateItemDelegate& delegate, const QModelIndex& index, QStyle::State state)
    {
        // The image is exactly as large as option.rect, so tile coordinates and image coordinates
        // are the same. It starts black because drawnIn takes every other colour as something
        // painted.
        QImage tile(177, 139, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::black);
        QPainter painter(&tile);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 177, 139);
        option.state = state;
        delegate.paint(&painter, option, index);
        return tile;
    }
    // Whether any pixel of the rectangle differs from black.
    static bool drawnIn(const QImage& image, const QRect& rect)
    {
        // The mask drops the alpha byte, so opaque black counts as not drawn. Both bounds are
        // inclusive, as QRect::bottom() and right() name the last row and column: a 16 pixel
        // square at y 104 is read from 104 to 119.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                    return true;
        return false;
    }
};

TEST_F(BasketItems, KeysNamesAndRelease)
{
    const QString a = file(QStringLiteral("a.b.jpg")), b = file(QStringLiteral("b.jpg")), c = file(QStringLiteral("c.jpg"));
    ASSERT_TRUE(writePlainJpeg(a, 1) && writePlainJpeg(b, 2) && writePlainJpeg(c, 3));
    struct Case
    {
        QStringList paths;
        int keys;
    };
    // Keys are distinct: the same path given twice yields one key, and a row without pictures
    // yields none.
    const Case cases[] = {{{a, b, c}, 3}, {{a, a}, 1}, {{}, 0}};
    for (const Case& k : cases) {
        ReportMateItem item;
        item.setFilePaths(k.paths);
        ASSERT_EQ(item.thumbnailKeys().size(), k.keys) << k.paths.join(',').toStdString();
        for (const ImageCacheKey& key : item.thumbnailKeys()) {
            EXPECT_EQ(key.id(), 0);
            EXPECT_EQ(key.owner(), 1u);
            EXPECT_EQ(key.kind(), 0);
        }
    }

    // Without a group name the name follows the first reference's file name.
    ReportMateItem named;
    // Two references, so that the name is seen to come from the first. Only the last suffix is
    // cut: a.b.jpg becomes a.b, not a.
    named.setMaterialUrls({ReportMaterialUrl(0, a, 4), ReportMaterialUrl(0, b, 4)});
    named.setName(QString(), false);
    EXPECT_EQ(named.name(), QStringLiteral("a.b"));
    EXPECT_EQ(named.toolTip(), QStringLiteral("a.b"));
    named.setName(QStringLiteral("Site"), true);
    EXPECT_EQ(named.name(), QStringLiteral("Site"));
    // Renaming the row leaves its references alone. Each text holds the reference's number and
    // path; the third constructor argument, 4, does not show up in it.
    EXPECT_EQ(named.materialUrlTexts(),
              (QStringList{QStringLiteral("mrc?0<%1>").arg(a), QStringLiteral("mrc?0<%1>").arg(b)}));

    // Releasing: a key already dropped from the cache (pushed out, or never decoded) has
    // nothing to clear and is no failure; the rest go.
    PixmapCache* cache = TServer::pixmapCache();
    {
        auto item = std::make_unique<ReportMateItem>();
        item->setFilePaths({a, b, c});
        // The keys are copied before the release so that the cache can be asked about them
        // afterwards. Inserting small pixmaps by hand fills the cache without any decoding.
        const QList<ImageCacheKey> keys = item->thumbnailKeys();
        for (const ImageCacheKey& key : keys)
            ASSERT_TRUE(cache->insert(key, QPixmap(4, 4)));
        // Takes the middle key away behind the item's back. The release must pass over this gap
        // and still reach the key after it, which the check on keys[2] proves.
        ASSERT_TRUE(cache->remove(keys[1]));
        // Created only now, so that the counts cover the release and not the preparation.
        WarningLog log;
        item->releaseThumbnails();
        EXPECT_EQ(log.count(QStringLiteral("Clear Cache Failed.")), 0);
        EXPECT_EQ(log.count(QStringLiteral("ReportMateItem")), 0);
        EXPECT_FALSE(cache->contains(keys[0]));
        EXPECT_FALSE(cache->contains(keys[2]));
    }
}

TEST_F(BasketItems, FittingIntoTheTile)
{
    struct Case
    {
        QSize picture;
        QSize fitted;
        int left; // from the tile's left edge
        bool outline;
    };
    // The room for a picture is 122 x 92 with its left edge at 34. 600 x 800 is bound by the
    // height: 600 * 92 / 800 = 69 wide, and half of the spare 53 pixels, rounded down to 26, moves
    // it to 60. 1000 x 500 is bound by the width: 500 * 122 / 1000 = 61 high. 640 x 480 fills the
    // room, and only there is no outline expected.
    const Case cases[] = {
        {{600, 800}, {69, 92}, 60, true},
        {{640, 480}, {122, 92}, 34, false},
        {{1000, 500}, {122, 61}, 34, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportMateItemDelegate::fittedSize(c.picture), c.fitted) << c.picture.width();
        // Painted: a picture of that size in a one-picture row.
        const QString path = file(QStringLiteral("fit-%1.jpg").arg(c.picture.width()));
        ASSERT_TRUE(writeTwoColourJpeg(path, c.picture));
        QStandardItemModel model;
        ReportMateItem* item = addRow(model, {path});
        item->setName(QString(), true);
        ReportMateItemDelegate delegate;
        // This first paint only queues the decode, so its image is dropped. The thumbnail can be
        // checked in the second paint, after the wait.
        paintTile(delegate, model.index(0, 0), QStyle::State_None);
        ASSERT_TRUE(PostedWaits::waitFor([&] { return item->pendingDecodes() == 0; }));
        const QImage tile = paintTile(delegate, model.index(0, 0), QStyle::State_None);
        // A row to sample at, not the picture's edge: 6 + 92 / 2 = 52 for the first case and 6 +
        // 61 / 2 = 36 for the third.
        const int top = 6 + c.fitted.height() / 2;
        // Both samples lie one pixel inside the picture's side edges, columns 61 and 127 for a
        // picture covering 60 to 128. A wrong position or width would therefore show, as would
        // swapped halves.
        EXPECT_TRUE(near(tile.pixel(c.left + 1, top), kLeftColour)) << c.picture.width();
        EXPECT_TRUE(near(tile.pixel(c.left + c.fitted.width() - 2, top), kRightColour)) << c.picture.width();
        // Holds for the narrow picture only, where the strip covers columns 36 to 58 and so leaves
        // out column 59, right beside the picture.
        if (c.left > 34)
            EXPECT_FALSE(drawnIn(tile, QRect(36, 10, c.left - 37, 80))) << "left of the picture";
        // The outline's top edge (y + 5) lies above the picture.
        EXPECT_EQ(drawnIn(tile, QRect(80, 5, 1, 1)), c.outline)
            << c.picture.width();
    }
}

TEST_F(BasketItems, PaintingDecodesOnTheWorkersOnly)
{
    const QString one = file(QStringLiteral("one.jpg")), two = file(QStringLiteral("two.jpg"));
    ASSERT_TRUE(writeTwoColourJpeg(one, {640, 480}) && writeTwoColourJpeg(two, {640, 480}));
    QStandardItemModel model;
    ReportMateItem* single = addRow(model, {one}, 1);
    // This file is never written, which makes the row the missing one.
    ReportMateItem* missing = addRow(model, {file(QStringLiteral("gone.jpg"))}, 2);
    ReportMateItem* pair = addRow(model, {one, two}, 3);
    // The names are emptied because drawnIn would count name text as drawn pixels too.
    single->setName(QString(), true);
    missing->setName(QString(), true);
    pair->setName(QString(), true);
    ReportMateItemDelegate delegate;
    const QRect area(34, 6, 122, 92);

    // One picture: only the frame at first; the thumbnail once its decode has arrived.
    QImage tile = paintTile(delegate, model.index(0, 0), QStyle::State_Selected);
    EXPECT_EQ(single->pendingDecodes(), 1);
    EXPECT_TRUE(near(tile.pixel(27, 60), QColor(45, 122, 255), 30)) << "the frame is drawn";
    EXPECT_FALSE(near(tile.pixel(50, 50), kLeftColour)) << "no picture yet";
    // Painted again before any wait: a decode still under way must not be queued a second time,
    // however often the view repaints.
    paintTile(delegate, model.index(0, 0), QStyle::State_None);
    EXPECT_EQ(single->pendingDecodes(), 1) << "queued once";
    ASSERT_TRUE(PostedWaits::waitFor([&] { return single->pendingDecodes() == 0; }));
    tile = paintTile(delegate, model.index(0, 0), QStyle::State_None);
    EXPECT_TRUE(near(tile.pixel(50, 50), kLeftColour));
    EXPECT_TRUE(near(tile.pixel(150, 50), kRightColour));

    // A missing file: the offline picture at once, nothing queued.
    tile = paintTile(delegate, model.index(1, 0), QStyle::State_None);
    // Read right after the paint, without a wait, so the picture found in the area cannot have
    // come from a worker.
    EXPECT_EQ(missing->pendingDecodes(), 0);
    EXPECT_TRUE(drawnIn(tile, area));

    // Two pictures: no picture, also once both are cached.
    paintTile(delegate, model.index(2, 0), QStyle::State_None);
    // The wait matters: without it the empty area could simply mean that the thumbnails had not
    // arrived yet. The check then leaves out a rim of one pixel, where a frame may lie.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return pair->pendingDecodes() == 0; }));
    tile = paintTile(delegate, model.index(2, 0), QStyle::State_None);
    EXPECT_EQ(pair->thumbnails().size(), 2);
    EXPECT_FALSE(drawnIn(tile, area.adjusted(1, 1, -1, -1)));

    // The delete box only while the pointer is over the row.
    const QRect box = ReportMateItemDelegate::deleteBoxRect(QRect(0, 0, 177, 139)).adjusted(4, 4, -4, -4);
    EXPECT_FALSE(drawnIn(paintTile(delegate, model.index(2, 0), QStyle::State_None), box));
    EXPECT_TRUE(drawnIn(paintTile(delegate, model.index(2, 0), QStyle::State_MouseOver), box));

    // The colour tag beside the name, on every paint; a repaint draws the same tile.
    const QRect tagArea(36, 104, 16, 16);
    EXPECT_FALSE(drawnIn(paintTile(delegate, model.index(2, 0), QStyle::State_None), tagArea));
    pair->setTagIconPath(colorTagIconPath(ColorTag_Red));
    const QImage tagged = paintTile(delegate, model.index(2, 0), QStyle::State_None);
    EXPECT_TRUE(drawnIn(tagged, tagArea));
    // QImage compares pixel by pixel, so anything that built up or went missing from one paint to
    // the next would fail here.
    EXPECT_EQ(paintTile(delegate, model.index(2, 0), QStyle::State_None), tagged);
    const QImage single1 = paintTile(delegate, model.index(0, 0), QStyle::State_None);
    EXPECT_TRUE(near(single1.pixel(50, 50), kLeftColour));
    EXPECT_EQ(paintTile(delegate, model.index(0, 0), QStyle::State_None), single1);
}

TEST_F(BasketItems, NamesWiderThanTheTileAreElidedInTheMiddle)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    QString wide = QStringLiteral("A"), fits = QStringLiteral("B");
    // The names are grown by measured width, so the test does not depend on the font installed.
    // The first stops at the last width not above 150, well past the 102 pixels a name may take;
    // the second stops within one letter of 102 and must come back unchanged.
    while (metrics.horizontalAdvance(wide + QLatin1Char('w')) <= 150)
        wide += QLatin1Char('w');
    while (metrics.horizontalAdvance(fits + QLatin1Char('i')) <= 102)
        fits += QLatin1Char('i');
    ASSERT_GT(metrics.horizontalAdvance(wide), 140);
    // The Z marks the end of the name. With A still first and Z still last, the cut can only have
    // been made in between.
    const QString shown = ReportMateItemDelegate::shownName(metrics, wide + QStringLiteral("Z"));
    EXPECT_NE(shown, wide + QStringLiteral("Z"));
    EXPECT_TRUE(shown.startsWith(QLatin1Char('A')) && shown.endsWith(QLatin1Char('Z'))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), 102);
    EXPECT_EQ(ReportMateItemDelegate::shownName(metrics, fits), fits);
}

TEST_F(BasketItems, TheDeleteBoxAsksFirst)
{
    // Makes a question that no scoped answerer expects a test failure. The answerer is shared by
    // the process, which is why the test clears it at its end.
    T::installStrictAnswerer([](const std::string& what) { ADD_FAILURE() << what; });
    QStandardItemModel model;
    addRow(model, {}, 7);
    ReportMateItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 177, 139);
    QList<int> removed;
    // Starts at -1, a value rowCount() cannot give, so a signal that never came is told apart from
    // one sent after the row was gone.
    int rowsWhenSignalled = -1;
    QObject::connect(&delegate, &ReportMateItemDelegate::signalRemoveMaterialGroupToCollection, [&](int key) {
        removed << key;
        rowsWhenSignalled = model.rowCount();
    });
    const QPoint inBox = ReportMateItemDelegate::deleteBoxRect(option.rect).center();
    QMouseEvent press(QEvent::MouseButtonPress, inBox, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    {
        // Refusing must leave everything as it was: one question asked, the row still there and no
        // signal sent.
        T::ScopedModalAnswerer no(T::reject());
        T::clearModalCalls();
        delegate.editorEvent(&press, &model, option, model.index(0, 0));
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].model, 3);
        EXPECT_EQ(T::modalCalls()[0].size, 1);
        EXPECT_EQ(model.rowCount(), 1);
        EXPECT_TRUE(removed.isEmpty());
    }
    {
        // A press outside the box asks nothing.
        T::ScopedModalAnswerer yes(T::clickConfirm());
        T::clearModalCalls();
        // The answerer would confirm here, so a question asked by mistake would also delete the
        // row. The count is checked before the real press, as that one adds a call of its own.
        QMouseEvent elsewhere(QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        delegate.editorEvent(&elsewhere, &model, option, model.index(0, 0));
        EXPECT_TRUE(T::modalCalls().empty());
        delegate.editorEvent(&press, &model, option, model.index(0, 0));
    }
    EXPECT_EQ(model.rowCount(), 0);
    // The signal carries the row's sole key, 7, and not its row number, 0.
    EXPECT_EQ(removed, QList<int>{7});
    EXPECT_EQ(rowsWhenSignalled, 0) << "the row goes first";
    T::clearModalAnswerer();
}

// The payload as the page list reads it, built by hand: big-endian counts and lengths and
// UTF-16BE strings.
QByteArray handPayload(const QList<QStringList>& rows)
{
    // Written byte by byte rather than with the program's own writer, so the test pins the format
    // itself. One row holding the text "ab" gives 16 bytes: row count 1, text count 1, length 4,
    // then 00 61 00 62.
    QByteArray bytes;
    auto put32 = [&bytes](quint32 value) {
        char raw[4];
        qToBigEndian(value, raw);
        bytes.append(raw, 4);
    };
    put32(quint32(rows.size()));
    for (const QStringList& row : rows) {
        put32(quint32(row.size()));
        for (const QString& text : row) {
            // The length is in bytes, two for each UTF-16 unit, and not in characters.
            put32(quint32(text.size() * 2));
            for (QChar ch : text) {
                bytes.append(char(ch.unicode() >> 8));
                bytes.append(char(ch.unicode() & 0xFF));
            }
        }
    }
    return bytes;
}

TEST_F(BasketItems, DragDataAndPicture)
{
    QStandardItemModel model;
    ReportMateListView view;
    view.setModel(&model);
    // selectAll() further down needs a mode that allows several rows.
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view.dragPixmap(nullptr).isNull(), true);

    const QString outside = file(QStringLiteral("outside.jpg"));
    ASSERT_TRUE(writeTwoColourJpeg(outside, {640, 480}));
    auto* item = new ReportMateItem;
    // References and file paths differ on purpose: the drag data must list both references in
    // order, while the picture can only come from the one file path.
    item->setMaterialUrls({ReportMaterialUrl(12, QStringLiteral("/library/l.jpg"), 2), ReportMaterialUrl(0, outside, 4)});
    item->setFilePaths({outside});
    item->setData(QStringLiteral("1"), Qt::DisplayRole);
    model.appendRow(item);
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
    // The caller owns the returned data, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(view.mimeDataForSelection());
    ASSERT_TRUE(data);
    // Exactly one format: no file list travels along, so rows dropped back on the list cannot pass
    // for files from outside.
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("application/x-xerolin-report-mate-bask")});
    EXPECT_EQ(data->data(QStringLiteral("application/x-xerolin-report-mate-bask")),
              handPayload({{QStringLiteral("mrc?12</library/l.jpg>"), QStringLiteral("mrc?0<%1>").arg(outside)}}));

    // One row: the fitted thumbnail alone, decoded for the drag.
    QImage picture = view.dragPixmap(&model).toImage();
    EXPECT_EQ(picture.size(), QSize(122, 92));
    EXPECT_TRUE(near(picture.pixel(20, 46), kLeftColour));
    EXPECT_TRUE(near(picture.pixel(100, 46), kRightColour));

    // Eight rows: six stacked thumbnails and the count badge.
    for (int key = 2; key <= 8; ++key) {
        auto* more = new ReportMateItem;
        more->setFilePaths({outside});
        more->setData(QString::number(key), Qt::DisplayRole);
        model.appendRow(more);
    }
    view.selectAll();
    picture = view.dragPixmap(&model).toImage();
    // Each of the five further thumbnails is shifted by 5 pixels: 122 + 25 = 147 and 92 + 25 =
    // 117. The seventh and eighth rows do not enlarge the picture.
    ASSERT_EQ(picture.size(), QSize(147, 117));
    EXPECT_TRUE(near(picture.pixel(146 - 3, 116 - 3), kRightColour)) << "the first row lies at the bottom right";
    // The stack runs from the top left to the bottom right. In row 2 only the sixth thumbnail is
    // present, and it ends at column 121, which leaves column 146 transparent.
    EXPECT_EQ(qAlpha(picture.pixel(146, 2)), 0) << "no thumbnail reaches the top right";
    EXPECT_TRUE(near(picture.pixel(2, 2), kLeftColour)) << "the sixth lies 25 pixels up and left";
    int badge = 0;
    // Row 46 is half way down the sixth thumbnail, and columns 40 to 81 lie around its middle, 61.
    // The tolerance of 12 keeps the blue right half out, whose green value is 76 below the
    // badge's. A minimum is asked for instead of an exact number because the count's digits
    // interrupt the badge colour.
    for (int x = 40; x < 82; ++x)
        badge += near(picture.pixel(x, 46), QColor(0x00, 0x74, 0xCC), 12) ? 1 : 0;
    EXPECT_GT(badge, 4) << "the badge";
    int white = 0;
    for (int x = 50; x < 72; ++x)
        white += near(picture.pixel(x, 46), Qt::white, 40) ? 1 : 0;
    EXPECT_GT(white, 0) << "its count";
}

TEST_F(BasketItems, HugePictureHeadersAreNeverDecoded)
{
    // 350 groups, each a file whose header claims 20000 x 20000 pixels without any data.
    const QString first = file(QStringLiteral("huge-0.jpg"));
    // Decoded at 4 bytes a pixel, one such picture would take 1.6 GB, so the decision has to be
    // made from the header alone.
    ASSERT_TRUE(writeJpegHeaderOnly(first, 20000, 20000));
    QStandardItemModel model;
    QList<ReportMateItem*> items;
    for (int i = 0; i < 350; ++i) {
        const QString path = file(QStringLiteral("huge-%1.jpg").arg(i));
        // The first file is the source itself; copying it would fail, as QFile::copy does not
        // overwrite an existing file.
        ASSERT_TRUE(i == 0 || QFile::copy(first, path));
        items << addRow(model, {path}, i + 1);
    }
    PixmapCache* cache = TServer::pixmapCache();
    // The cache and the read counter are shared with the tests that ran before, so only the
    // difference from these values means anything.
    const int cached = cache->count();
    const int reads = boundedPictureReads();
    ReportMateItemDelegate delegate;
    for (int row = 0; row < 350; ++row)
        paintTile(delegate, model.index(row, 0), QStyle::State_None);
    // All rows are painted first and waited for together, so up to 350 requests can be pending at
    // once.
    ASSERT_TRUE(PostedWaits::waitFor([&] {
        for (ReportMateItem* item : items)
            if (item->pendingDecodes() > 0)
                return false;
        return true;
    }));
    EXPECT_EQ(boundedPictureReads(), reads) << "no picture was read";
    EXPECT_EQ(cache->count(), cached) << "nothing decoded into the cache";
    for (ReportMateItem* item : items) {
        // A picture that cannot be shown keeps its place in the list as a null pixmap. Asking for
        // the thumbnails comes before the last check on purpose: it must not queue another decode.
        const QList<QPixmap> thumbnails = item->thumbnails();
        ASSERT_EQ(thumbnails.size(), 1);
        EXPECT_TRUE(thumbnails.first().isNull());
        EXPECT_EQ(item->pendingDecodes(), 0) << "an unreadable picture is not asked for again";
    }
    // Neither does the drag picture decode them.
    ReportMateListView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.selectAll();
    // The size follows from the number of rows alone, so 350 rows without a single thumbnail
    // measure the same as the eight readable ones above.
    EXPECT_EQ(view.dragPixmap(&model).size(), QSize(147, 117));
    EXPECT_EQ(boundedPictureReads(), reads);
    EXPECT_EQ(cache->count(), cached);
}

TEST_F(BasketItems, FilesDroppedFromOutside)
{
    struct Case
    {
        QStringList names;
        bool accepted;
    };
    // Names alone decide, as none of these files exists. Case is ignored, one wrong suffix refuses
    // the whole drop, a bare "jpg" has no suffix, and in x.y.jpg the last one counts. An empty
    // file list is accepted, whereas data with text only, below, is refused.
    const Case cases[] = {
        {{QStringLiteral("a.JPG"), QStringLiteral("b.jpeg")}, true},
        {{QStringLiteral("a.jpg"), QStringLiteral("c.png")}, false},
        {{QStringLiteral("jpg")}, false},
        {{QStringLiteral("x.y.jpg")}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& name : c.names)
            urls << QUrl::fromLocalFile(file(name));
        data.setUrls(urls);
        EXPECT_EQ(ReportMateListView::acceptsDrop(&data), c.accepted) << c.names.join(',').toStdString();
    }
    QMimeData none;
    none.setText(QStringLiteral("a.jpg"));
    EXPECT_FALSE(ReportMateListView::acceptsDrop(&none));

    // The toolkit hands a drop only to the target of a running drag: the handler is called.
    struct DropView : ReportMateListView
    {
        using ReportMateListView::dropEvent;
    } view;
    // The paths must arrive in the order they were dropped: b before a, unsorted.
    std::vector<std::string> dropped;
    int drops = 0;
    QObject::connect(&view, &ReportMateListView::signalDropAddMaterial, [&](std::vector<std::string> paths) {
        dropped = paths;
        ++drops;
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file(QStringLiteral("b.jpg"))), QUrl::fromLocalFile(file(QStringLiteral("a.jpg")))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    view.dropEvent(&drop);
    ASSERT_EQ(drops, 1);
    EXPECT_EQ(dropped, (std::vector<std::string>{file(QStringLiteral("b.jpg")).toStdString(),
                                                 file(QStringLiteral("a.jpg")).toStdString()}));
    // Rows dragged back onto the list carry no files: nothing.
    QMimeData rows;
    // Data in the list's own format, here with a row count of zero. The drop counter must stay at
    // 1 from the drop before.
    rows.setData(QStringLiteral("application/x-xerolin-report-mate-bask"), QByteArray(4, 0));
    QDropEvent back(QPointF(10, 10), Qt::CopyAction, &rows, Qt::LeftButton, Qt::NoModifier);
    view.dropEvent(&back);
    EXPECT_EQ(drops, 1);
}

} // namespace
