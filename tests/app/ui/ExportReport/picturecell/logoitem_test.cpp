// The logo cell: the shared logo and its stored file, loading a logo (also from files that are
// no picture, too large or no regular file), deleting it, restoring the default one, and the
// logo in a template.
#include "app/ui/ExportReport/reportCell/logoitem.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportscene.h"

#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/paths/locationssetting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>

using namespace Tarvik;

namespace {

// The left half is the flat given colour and the right half changes from pixel to pixel, so a test
// can name an exact colour on the left. With width 400, x = 10 is below 200 and carries `colour`,
// while x = 300 gets red 300 % 256 = 44.
QByteArray pngBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? colour : qRgb(x % 256, y % 256, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bit-by-bit CRC-32 as PNG chunks use it: start with all ones, feed each byte from its lowest bit,
// return the complement. `0u - (crc & 1u)` is all ones when the lowest bit is set and zero
// otherwise, so the polynomial is applied without a branch.
uint32_t crc32Of(const char* data, int size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        // The cast keeps a byte such as 0x89 from being sign-extended where char is signed, which
        // would also flip the upper 24 bits of the checksum.
        crc ^= uint8_t(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header (with a correct checksum) declares width x height.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // Starts from a valid 4 x 4 file and patches its header in place. After the 8 signature bytes
    // come the chunk length at 8, the type at 12, the width at 16 and the height at 20, both
    // big-endian: 100000 is written as 00 01 86 A0.
    QByteArray bytes = pngBytes(4, 4, qRgb(1, 2, 3));
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char((width >> (24 - 8 * i)) & 0xFF);
        bytes[20 + i] = char((height >> (24 - 8 * i)) & 0xFF);
    }
    // Must follow the patching above. The checksum covers the 4 type bytes and 13 data bytes, 17
    // from offset 12, and is stored right behind them at 29. With a stale checksum the file could
    // be refused as corrupt, and its declared size would not be what is tested.
    const uint32_t crc = crc32Of(bytes.constData() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of
// contents means something only once the expected bytes are known not to be empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A data folder of its own, the shared logo forgotten, a stand-in editor that refreshes the
// registered cells as the report editor does.
class LogoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder is redirected before any logo call, so that the stored logo lands in this
        // test's temporary folder.
        LocationsSetting::setPublicUsersDir(m_dir.path() + QStringLiteral("/"));
        LogoItem::clearSharedLogo();
        // The callback holds `this`, so it must not outlive the fixture; TearDown unregisters it.
        ReportCellHooks::registerRefreshLogoItems([this] {
            ++refreshes;
            for (LogoItem* cell : cells) {
                // The cached pixmap is dropped before the refit, so that the entity does not go on
                // painting the old logo. An entity of another type is skipped and the cell is
                // still refitted.
                if (auto* entity = dynamic_cast<PixmapWithCacheEntity*>(cell->contentEntity()))
                    entity->dropCachedPixmap();
                cell->refit();
            }
        });
    }
    void TearDown() override
    {
        // The hook goes first: cells local to the test body are already destroyed here, and
        // `cells` still holds their addresses.
        ReportCellHooks::unregisterRefreshLogoItems();
        LogoItem::clearSharedLogo();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    // Not owned. A test lists its cells here before the load or delete that should refresh them; a
    // cell left out is not reached by the callback.
    std::vector<LogoItem*> cells;
    int refreshes = 0;
};

TEST_F(LogoTest, AChosenLogoIsStoredAndEveryCellFitsToIt)
{
    LogoItem first(20, 10);
    cells = {&first};
    const QString chosen = writeFile(QStringLiteral("wide.png"), pngBytes(400, 100, qRgb(200, 10, 10)));
    first.loadLogo(chosen);
    EXPECT_TRUE(LogoItem::logoReplaced());
    EXPECT_EQ(LogoItem::currentLogoPath(), LogoItem::storedLogoPath());
    EXPECT_TRUE(LogoItem::storedLogoPath().endsWith(QStringLiteral("/Logo/Logo.png")));
    EXPECT_TRUE(LogoItem::logoFileExists());
    EXPECT_TRUE(LogoItem::isCustomLogo());
    EXPECT_EQ(refreshes, 1);
    EXPECT_DOUBLE_EQ(first.aspectRatio(), 4.0);
    // The stored file holds the chosen picture.
    const QImage stored(LogoItem::storedLogoPath());
    EXPECT_EQ(stored.size(), QSize(400, 100));
    // Column 10 lies in the flat left half, and PNG is lossless, so the colour must match exactly.
    EXPECT_EQ(stored.pixel(10, 50), qRgb(200, 10, 10));

    // 12 x 10 units (312 x 100 px) fitted to the 4:1 logo.
    LogoItem second(12, 10);
    // The width is the limit: 312 / 4 = 78 fits into the 100 px of height, whereas keeping the
    // full height would need 400 px of width.
    EXPECT_EQ(second.rectInParent().size(), QSizeF(312, 78));
    EXPECT_EQ(second.pixmap().size(), QSize(400, 100));

    // The current file once more: nothing happens.
    const QByteArray before = fileBytes(LogoItem::storedLogoPath());
    first.loadLogo(LogoItem::currentLogoPath());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(fileBytes(LogoItem::storedLogoPath()), before);
}

TEST_F(LogoTest, AFileThatIsNoPictureOrNoRegularFileChangesNothing)
{
    LogoItem cell(20, 10);
    cells = {&cell};
    // A good logo comes first, so that there are stored bytes, a path, a pixmap and a refresh
    // count that each bad file could disturb.
    cell.loadLogo(writeFile(QStringLiteral("first.png"), pngBytes(300, 100, qRgb(0, 200, 0))));
    const QByteArray stored = fileBytes(LogoItem::storedLogoPath());
    ASSERT_FALSE(stored.isEmpty());
    const QString path = LogoItem::currentLogoPath();
    const int refreshed = refreshes;

    const QString fifo = m_dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // The corrupt file begins with the real PNG signature, so looking at the first bytes is not
    // enough to refuse it; the picture has to fail to decode.
    const QString bad[] = {
        writeFile(QStringLiteral("corrupt.png"), QByteArray::fromHex("89504e470d0a1a0a") + QByteArray("no picture here")),
        writeFile(QStringLiteral("empty.png"), QByteArray()),
        m_dir.path(),   // a folder
        fifo,           // would block a reader: refused before it is opened
        m_dir.filePath(QStringLiteral("missing.png")),
    };
    for (const QString& file : bad) {
        cell.loadLogo(file);
        EXPECT_EQ(fileBytes(LogoItem::storedLogoPath()), stored) << file.toStdString();
        EXPECT_EQ(LogoItem::currentLogoPath(), path) << file.toStdString();
        EXPECT_EQ(cell.pixmap().size(), QSize(300, 100)) << file.toStdString();
        EXPECT_EQ(refreshes, refreshed) << file.toStdString();
    }
}

TEST_F(LogoTest, AfterDeletingTheLogoCellsShowTheDefaultPictureAndSaveNoImage)
{
    LogoItem cell(20, 10);
    cells = {&cell};
    cell.loadLogo(writeFile(QStringLiteral("logo.png"), pngBytes(200, 100, qRgb(0, 0, 200))));
    ASSERT_TRUE(QFile::exists(LogoItem::storedLogoPath()));
    cell.deleteLogo();
    EXPECT_FALSE(QFile::exists(LogoItem::storedLogoPath()));
    EXPECT_FALSE(LogoItem::logoFileExists());
    EXPECT_TRUE(cell.pixmap().isNull());
    EXPECT_EQ(cell.aspectRatio(), 0.0);

    // Painted: the grey background behind the entity's default picture.
    const QRectF area = cell.contentEntity()->rect();
    QImage shown(area.size().toSize(), QImage::Format_RGB32);
    // Black differs from the expected grey, so the pixel checked below can only have been set by
    // the painting.
    shown.fill(Qt::black);
    {
        QPainter painter(&shown);
        // Moves the entity's top left corner to pixel 0,0 of the image, wherever its rectangle
        // lies in the cell.
        painter.translate(-area.topLeft());
        cell.contentEntity()->paint(&painter);
    }
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(QStringLiteral("#E6E6E6")));

    ReportTemplatePackage clipboard;
    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    ASSERT_TRUE(cell.writeXml(row, &clipboard));
    xmlNodePtr property = findXmlChildElement(findXmlChildElement(row, "Cell"), "property");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(findXmlChildElement(property, "img"), nullptr);
    // The row belongs to no document, so it is freed by hand, together with the cell nodes written
    // below it.
    xmlFreeNode(row);
}

TEST_F(LogoTest, RestoringTheDefaultRemovesTheStoredLogo)
{
    LogoItem cell(20, 10);
    cells = {&cell};
    cell.loadLogo(writeFile(QStringLiteral("logo.png"), pngBytes(200, 100, qRgb(0, 0, 200))));
    ASSERT_TRUE(QFile::exists(LogoItem::storedLogoPath()));
    cell.restoreDefaultLogo();
    EXPECT_FALSE(QFile::exists(LogoItem::storedLogoPath()));
    EXPECT_EQ(LogoItem::currentLogoPath(), LogoItem::defaultLogoPath());
    EXPECT_FALSE(LogoItem::isCustomLogo());
    // The next start (the shared state forgotten) takes the default path again.
    LogoItem::clearSharedLogo();
    LogoItem next(20, 10);
    EXPECT_EQ(LogoItem::currentLogoPath(), LogoItem::defaultLogoPath());
}

TEST_F(LogoTest, ATemplatesLogoIsReadUnlessTheUserChoseOneOrItsHeaderIsTooLarge)
{
    const QString packagePath = m_dir.filePath(QStringLiteral("logo.art"));
    std::string goodId;
    std::string hugeId;
    {
        // The writer has its own scope and is closed before the same path is opened for reading.
        ReportTemplatePackage out;
        out.setPath(packagePath.toStdString());
        ASSERT_TRUE(out.openWriter());
        const QByteArray good = pngBytes(300, 100, qRgb(10, 120, 10));
        // A file of few bytes that declares 10,000,000,000 pixels, about 40 GB at four bytes each.
        const QByteArray huge = pngDeclaring(100000, 100000);
        goodId = out.addPictureEntry(std::vector<char>(good.begin(), good.end())).id;
        hugeId = out.addPictureEntry(std::vector<char>(huge.begin(), huge.end())).id;
        out.writeManifest();
        ASSERT_TRUE(out.closeWriter());
    }
    ReportTemplatePackage in;
    ASSERT_TRUE(in.open(packagePath.toStdString()));
    // Builds a property element with one img child that names the package entry. The caller owns
    // the node and frees it.
    const auto propertyWith = [](const std::string& id) {
        xmlNodePtr property = xmlNewNode(nullptr, BAD_CAST "property");
        xmlNodePtr img = xmlNewNode(nullptr, BAD_CAST "img");
        xmlNewProp(img, BAD_CAST "id", BAD_CAST id.c_str());
        appendXmlChild(property, img);
        return property;
    };

    LogoItem cell(20, 10);
    cells = {&cell};
    xmlNodePtr huge = propertyWith(hugeId);
    const QPixmap before = cell.pixmap();
    // The oversized picture is passed over, yet reading the property still succeeds. The equal
    // cache key shows that the pixmap itself was kept, not merely one of the same size.
    EXPECT_TRUE(cell.readPropertyXml(huge, &in));
    EXPECT_EQ(cell.pixmap().cacheKey(), before.cacheKey());
    xmlNodePtr good = propertyWith(goodId);
    EXPECT_TRUE(cell.readPropertyXml(good, &in));
    EXPECT_EQ(cell.pixmap().size(), QSize(300, 100));
    EXPECT_FALSE(LogoItem::logoReplaced());
    // The template's logo is shown, not stored.
    EXPECT_FALSE(QFile::exists(LogoItem::storedLogoPath()));

    // The user's logo wins over a template's in the same run.
    cell.loadLogo(writeFile(QStringLiteral("mine.png"), pngBytes(200, 100, qRgb(0, 0, 200))));
    EXPECT_TRUE(cell.readPropertyXml(good, &in));
    EXPECT_EQ(cell.pixmap().size(), QSize(200, 100));
    xmlFreeNode(huge);
    xmlFreeNode(good);
}

TEST_F(LogoTest, TheBinaryRecordCarriesTheUnitsAndATruncatedOneChangesNothing)
{
    QByteArray bytes;
    {
        LogoItem written(20, 10);
        written.setMaximumUnitSize(40, 20);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::BigEndian);
        written.serialize(out);
    }
    LogoItem read(20, 10);
    // One byte short, so the record ends inside its last value. The cell must keep the 64 x 255 it
    // had, with nothing applied from the part that could be read.
    QDataStream truncated(bytes.left(bytes.size() - 1));
    truncated.setByteOrder(QDataStream::BigEndian);
    read.deserialize(truncated);
    EXPECT_EQ(read.maximumUnitSize(), QSize(64, 255));
    QDataStream whole(bytes);
    whole.setByteOrder(QDataStream::BigEndian);
    read.deserialize(whole);
    // Only the width of the 40 x 20 set before writing comes back; the height reads 255.
    EXPECT_EQ(read.maximumUnitSize(), QSize(40, 255));
    EXPECT_EQ(read.cellKind(), 9);
    EXPECT_EQ(read.type(), 65801);
    EXPECT_EQ(read.typeName(), "logoCell");
}

} // namespace

namespace {

TEST_F(LogoTest, ARecordLargerThanACellMaySpanKeepsTheLogosRatioAndReadsBackIntoTheSameUnits)
{
    // A 21:8 logo and a record far larger than the 100000 units a cell spans either way, of
    // that ratio, for a logo cell on a page.
    LogoItem loader(20, 10);
    loader.loadLogo(writeFile(QStringLiteral("logo.png"), pngBytes(210, 80, qRgb(20, 200, 30))));
    ASSERT_DOUBLE_EQ(loader.aspectRatio(), 2.625);
    ReportScene scene;
    ReportPageItemObj page;
    while (page.lineCount() < 2)
        page.appendLine();
    scene.setCurrentPage(&page);
    auto* first = new LogoItem(20, 10);
    auto* second = new LogoItem(20, 10);
    page.lineAt(0)->insertCell(first);
    page.lineAt(1)->insertCell(second);
    cells = {first, second};
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        prepareReportStream(out);
        // The rectangle has the logo's ratio, 2.625, but at 26 x 10 px a unit it would span about
        // 101 million by 100 million units.
        out << QSize(-1, 255) << QSize(6, 6) << QRectF(0, 0, 2.625e9, 1e9);
    }
    QDataStream in(record);
    prepareReportStream(in);
    first->deserialize(in);
    const QSize units = first->unitSize();
    EXPECT_LE(units.width(), 100000);
    EXPECT_LE(units.height(), 100000);
    // Cutting each side to 100000 on its own would give 2600000 / 1000000 = 2.6 and fail. Both
    // sides have to shrink together, to about 100000 x 99048 units; the tolerance leaves room for
    // rounding to whole units.
    EXPECT_NEAR(units.width() * double(kCellUnitWidth) / (units.height() * kCellUnitHeight), 2.625, 0.001)
        << units.width() << "x" << units.height();

    // Its own record gives the same units again.
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        prepareReportStream(out);
        first->serialize(out);
    }
    QDataStream again(written);
    prepareReportStream(again);
    second->deserialize(again);
    // Exact equality: reading a record that is already within the limit must not shrink or round
    // the units again.
    EXPECT_EQ(second->unitSize(), units);
    // The page is declared after the scene and so destroyed before it; the scene has to let go of
    // it first.
    scene.setCurrentPage(nullptr);
}

TEST_F(LogoTest, TheFactoryMakesPictureAndLogoCellsByKind)
{
    registerReportCells();
    // In both rows the type is the kind plus 65792: 3 gives 65795 and 9 gives 65801.
    const struct
    {
        int kind;
        int type;
        const char* name;
    } rows[] = {{3, 65795, "radiometricCell"}, {9, 65801, "logoCell"}};
    for (const auto& row : rows) {
        EXPECT_TRUE(isReportCellKindRegistered(row.kind)) << row.kind;
        // The cell is in no line or page, so the test owns it and deletes it at the end of each
        // pass.
        std::unique_ptr<ReportCellItem> cell(createFreeReportCell(row.kind));
        ASSERT_NE(cell, nullptr) << row.kind;
        EXPECT_EQ(cell->type(), row.type);
        EXPECT_EQ(cell->cellKind(), row.kind);
        EXPECT_EQ(cell->typeName(), row.name);
        EXPECT_EQ(cellKindFromTypeName(std::string(row.name)), row.kind);
        EXPECT_NE(cell->configUI(), nullptr);
    }
}

} // namespace
