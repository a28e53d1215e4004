// The logo tile: a logo scaled into the 95 x 95 tile and drawn centred, the shade only over a
// logo, delete keeping the path and bringing the upload button back, the upload requests, and
// chosen files beyond the logo bounds refused before anything is decoded.
#include "app/model/reportModel/boundedpicture.h"
#include "app/ui/ExportReport/configUI/logo/logowidget.h"
#include "tests/app/ui/ExportReport/templateMgr/templatemgr_fixtures.h"
#include "tests/fixtures/jpeg_fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using namespace Tarvik;

// A picture of the size in one colour.
QPixmap plain(int width, int height, QColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

TEST(LogoTile, ScalesTheLogoIntoTheTileAndDrawsItCentred)
{
    struct Case
    {
        QSize logo;
        QSize scaled;
        QPoint at;
    };
    const Case cases[] = {{{200, 100}, {95, 47}, {0, 24}}, {{100, 200}, {47, 95}, {24, 0}}, {{95, 95}, {95, 95}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo.width());
        LogoWidget tile;
        EXPECT_EQ(tile.size(), QSize(95, 95));
        tile.setLogoPixmap(plain(c.logo.width(), c.logo.height(), QColor(250, 0, 0)));
        EXPECT_EQ(tile.logoPixmap().size(), c.scaled);
        EXPECT_EQ(tile.logoPosition(), c.at);
        EXPECT_EQ(tile.size(), QSize(95, 95));
        EXPECT_TRUE(tile.uploadButton()->isHidden());
        EXPECT_TRUE(tile.logoLabel()->isHidden());
        // Drawn: red inside the logo's rectangle, the tile's background outside it.
        QImage image(95, 95, QImage::Format_ARGB32);
        image.fill(Qt::white);
        tile.render(&image);
        const QRect drawn(c.at, c.scaled);
        EXPECT_EQ(image.pixelColor(drawn.center()), QColor(250, 0, 0));
        EXPECT_EQ(image.pixelColor(drawn.topLeft()), QColor(250, 0, 0));
        EXPECT_EQ(image.pixelColor(drawn.bottomRight()), QColor(250, 0, 0));
        if (drawn.top() > 0)
            EXPECT_EQ(image.pixelColor(drawn.left(), drawn.top() - 1), QColor(0x2E, 0x31, 0x36));
        if (drawn.left() > 0)
            EXPECT_EQ(image.pixelColor(drawn.left() - 1, drawn.top()), QColor(0x2E, 0x31, 0x36));
    }
}

TEST(LogoTile, TheShadeCoversOnlyALogoAndDeleteBringsTheUploadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(plain(120, 60, QColor(0, 0, 240)).save(path));

    LogoWidget tile;
    tile.show();
    QSignalSpy uploads(&tile, &LogoWidget::signalUpload);
    QSignalSpy deletes(&tile, &LogoWidget::signalDelete);
    // Without a logo the hover shows no shade; the upload button asks for a logo.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&tile, &enter);
    EXPECT_FALSE(tile.shadeFrame()->isVisible());
    tile.uploadButton()->click();
    EXPECT_EQ(uploads.count(), 1);

    // A path that yields no picture leaves the tile without logo.
    tile.setLogoPath(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(tile.logoPixmap().isNull());
    EXPECT_TRUE(tile.uploadButton()->isVisible());

    tile.setLogoPath(path);
    EXPECT_EQ(tile.logoPixmap().size(), QSize(95, 47));
    QApplication::sendEvent(&tile, &enter);
    EXPECT_TRUE(tile.shadeFrame()->isVisible());
    EXPECT_EQ(tile.shadeFrame()->geometry(), QRect(0, 0, 95, 95));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    EXPECT_FALSE(tile.shadeFrame()->isVisible());

    // Re-upload on the shade: one request.
    QApplication::sendEvent(&tile, &enter);
    tile.shadeFrame()->uploadButton()->click();
    EXPECT_EQ(uploads.count(), 2);

    // Delete: the path stays, the tile is empty and 95 x 95 again.
    tile.shadeFrame()->deleteButton()->click();
    EXPECT_EQ(deletes.count(), 1);
    EXPECT_EQ(tile.logoPath(), path);
    EXPECT_TRUE(tile.logoPixmap().isNull());
    EXPECT_FALSE(tile.shadeFrame()->isVisible());
    EXPECT_TRUE(tile.uploadButton()->isVisible());
    EXPECT_EQ(tile.size(), QSize(95, 95));
    EXPECT_EQ(tile.shadeFrame()->objectName(), QStringLiteral("m_pLogoShadeFrame"));
}

// Bytes of a small JPEG whose frame header claims that size; its scan stays, so a reader that
// trusts the header decodes a picture of that size.
QByteArray jpegClaiming(int width, int height)
{
    jpegfix::EncodeOptions options;
    options.width = 16;
    options.height = 16;
    jpegfix::Bytes bytes = jpegfix::encode(options);
    jpegfix::putBe16(bytes, jpegfix::sofField(bytes, 1), uint32_t(height));
    jpegfix::putBe16(bytes, jpegfix::sofField(bytes, 3), uint32_t(width));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

TEST(LogoTile, AChosenFileBeyondTheBoundsIsRefusedWithoutDecoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(plain(40, 20, QColor(0, 200, 0)).save(good));
    const QByteArray png = TemplateMgrTest::fileBytes(good);
    ASSERT_FALSE(png.isEmpty());
    struct Case
    {
        const char* name;
        QByteArray bytes;
        qint64 size;
    };
    const jpegfix::Bytes whole = jpegfix::encode(jpegfix::EncodeOptions());
    const jpegfix::Bytes noScan = jpegfix::cutBeforeSos(whole, 0);
    const Case cases[] = {
        {"a header claiming 20000 x 20000", jpegClaiming(20000, 20000), -1},
        {"a width of 16385", jpegClaiming(16385, 16), -1},
        // A good picture followed by zeros up to one byte over 32 MiB (a sparse file).
        {"more than 32 MiB", png, qint64(32) * 1024 * 1024 + 1},
        {"a JPEG whose size cannot be read", QByteArray(reinterpret_cast<const char*>(noScan.data()), int(noScan.size())), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("refused"));
        QFile::remove(path);
        ASSERT_TRUE(TemplateMgrTest::writeBytes(path, c.bytes));
        if (c.size >= 0)
            ASSERT_TRUE(QFile::resize(path, c.size));
        LogoWidget tile;
        tile.setLogoPath(good);
        ASSERT_FALSE(tile.logoPixmap().isNull());
        const int reads = boundedPictureReads();
        tile.setLogoPath(path);
        EXPECT_EQ(boundedPictureReads(), reads) << "nothing was decoded";
        EXPECT_EQ(tile.logoPath(), path);
        EXPECT_TRUE(tile.logoPixmap().isNull());
        EXPECT_FALSE(tile.uploadButton()->isHidden());
        // Drawn: the empty tile, no trace of the previous logo.
        QImage image(95, 95, QImage::Format_ARGB32);
        image.fill(Qt::white);
        tile.render(&image);
        EXPECT_NE(image.pixelColor(47, 47), QColor(0, 200, 0));
    }
    // Within the bounds the picture is read once and shown.
    LogoWidget tile;
    const int reads = boundedPictureReads();
    tile.setLogoPath(good);
    EXPECT_EQ(boundedPictureReads(), reads + 1);
    EXPECT_EQ(tile.logoPixmap().size(), QSize(95, 47));
}

} // namespace
