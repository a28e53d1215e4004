// What the report generation tests share: pictures whose thermal JPEG has a chosen size,
// picture files on disk (V1 pictures and a plain JPEG, made by the picture library), content
// pages whose chief picture shows such a file, signal recorders and a guard that collects
// the warnings the toolkit prints about pixmaps.
#pragma once

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <string>
#include <vector>

namespace GenerationTest {

using namespace Tarvik;

// The picture tests' material under the path, its thermal JPEG w x h (a gradient).
inline TakedMaterial* pictureSized(const std::string& path, int width, int height)
{
    TakedMaterial* material = PictureCellTest::newPicture(path, false);
    QImage jpeg(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            jpeg.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    jpeg.save(&buffer, "JPG", 95);
    PictureInfo thermal;
    thermal.iPictureType = 3;
    thermal.wWidth = uint16_t(width);
    thermal.wHeight = uint16_t(height);
    thermal.byBitsPerPixel = 24;
    thermal.vecData.assign(bytes.begin(), bytes.end());
    material->setThermalJpegData(thermal);
    return material;
}

using MaterialFixtures::writeBytes;

// A V1 picture file at the path.
inline bool writeV1Picture(const QString& path)
{
    return writeBytes(path, MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture()));
}

// A plain JPEG file at the path.
inline bool writePlainJpeg(const QString& path, int seed = 3)
{
    return writeBytes(path, MaterialFixtures::jpegBytes(64, 48, seed));
}

// A content page whose chief picture shows the file (opened now) and, in line 1, a text.
inline ContentPageItemObj* pageShowing(const QString& path, const QString& text)
{
    auto* page = new ContentPageItemObj(false);
    auto* cell = new RadiometricCellItem(30, 20);
    page->lineAt(0)->insertCell(cell);
    TakedMaterial* material = PictureCellTest::newPicture(path.toStdString(), false);
    cell->setTakedMaterial(material);
    page->setChiefCell(cell);
    if (!text.isEmpty()) {
        auto* words = new TextUnitItem(64, 3, 1);
        words->setText(text);
        words->updateText();
        page->lineAt(1)->insertCell(words);
    }
    return page;
}

// Collects the toolkit's messages that speak of pixmaps while it lives.
class PixmapWarnings
{
public:
    PixmapWarnings() { previous = qInstallMessageHandler(&PixmapWarnings::handle); }
    ~PixmapWarnings() { qInstallMessageHandler(previous); }
    PixmapWarnings(const PixmapWarnings&) = delete;
    PixmapWarnings& operator=(const PixmapWarnings&) = delete;

    static QStringList taken()
    {
        QMutexLocker lock(&mutex());
        return messages();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && text.contains(QLatin1String("pixmap"), Qt::CaseInsensitive)) {
            QMutexLocker lock(&mutex());
            messages() << text;
        }
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    QtMessageHandler previous = nullptr;
};

} // namespace GenerationTest
