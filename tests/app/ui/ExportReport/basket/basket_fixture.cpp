/*
 * Supplies the basket tests with the process-wide collection manager and registry and with
 * generated picture files. The writers report failure through their return value, so that a test
 * can assert on it. Between tests the shared working set has to be emptied, because the manager
 * outlives each stage; the temporary folder belongs to one stage only.
 */
#include "tests/app/ui/ExportReport/basket/basket_fixture.h"

#include "core/app/tserver.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QBuffer>
#include <QPainter>


namespace BasketTest {

using MaterialFixtures::writeBytes;

CollectionManager* applicationCollections()
{
    return ReportEditorTest::ensureApplicationCollections();
}

Tarvik::MaterialTakedManager* applicationRegistry()
{
    // Called for its effect alone, so that the registry exists before the lookup. The empty name
    // matches any object name, and the result is null if no direct child has the type.
    ReportEditorTest::ensureApplicationCollections();
    return QCoreApplication::instance()->findChild<Tarvik::MaterialTakedManager*>(QString(), Qt::FindDirectChildrenOnly);
}

bool writeTwoColourJpeg(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kLeftColour);
    QPainter painter(&image);
    // The right half takes the odd column: a width of 5 gives 2 columns left and 3 right.
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), kRightColour);
    painter.end();
    return image.save(path, "JPG", 95);
}

bool writeRadiometricV1(const QString& path)
{
    return writeBytes(path, MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture()));
}

bool writeRadiometricStandard(const QString& path)
{
    return writeBytes(path, MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture()));
}

bool writePlainJpeg(const QString& path, int seed)
{
    return writeBytes(path, MaterialFixtures::jpegBytes(64, 48, seed));
}

bool writeJpegHeaderOnly(const QString& path, int width, int height)
{
    // A small JPEG whose frame header is rewritten to the size, cut after its scan header.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    {
        // The scope closes the buffer before its bytes are edited.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "JPG"))
            return false;
    }
    int sos = -1;
    for (int i = 0; i + 8 < bytes.size(); ++i) {
        const uchar marker = uchar(bytes[i + 1]);
        if (uchar(bytes[i]) != 0xFF)
            continue;
        if (marker == 0xC0 || marker == 0xC2) {
            // Sizes are stored high byte first: 20000 is 0x4E20, so 0x4E and then 0x20.
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xFF);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xFF);
        } else if (marker == 0xDA) {
            sos = i;
            break;
        }
    }
    if (sos < 0)
        return false;
    // The segment length counts its own two bytes but not the two marker bytes, hence sos + 2 +
    // length.
    const int length = (uchar(bytes[sos + 2]) << 8) | uchar(bytes[sos + 3]);
    bytes.truncate(sos + 2 + length);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

bool near(QRgb pixel, const QColor& colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

void BasketStage::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_NE(applicationCollections(), nullptr);
    ASSERT_NE(Tarvik::TServer::pixmapCache(), nullptr);
}

void BasketStage::TearDown()
{
    if (TakedCollection* set = workingSet())
        set->clearMaterials();
    EXPECT_TRUE(PostedWaits::drainPosts());
}

} // namespace BasketTest
