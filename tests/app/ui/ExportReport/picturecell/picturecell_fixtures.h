// Materials of the picture-cell tests: a standard picture (kind 2) over a gradient with hot
// and cold blocks, named by a path, optionally analysed in place, and a page that holds it.
#pragma once

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <QBuffer>
#include <QImage>

#include <memory>
#include <string>

namespace PictureCellTest {

using namespace Tarvik;

constexpr int kMatrixWidth = 40;
constexpr int kMatrixHeight = 30;

// A kind-2 picture under the path, with the global rule; analysed when asked.
inline TakedMaterial* newPicture(const std::string& path, bool analysed)
{
    auto material = analysistest::hotMaterial(analysistest::matrixOf(kMatrixWidth, kMatrixHeight, [](int x, int y) {
        return analysistest::gradientWithBlocks(x, y, kMatrixWidth, kMatrixHeight);
    }));
    TakedMaterialFileInfo info = material->getFileInfo();
    info.strFilePath = path;
    const std::size_t slash = path.find_last_of('/');
    info.strFileName = slash == std::string::npos ? path : path.substr(slash + 1);
    info.iFileType = MaterialKind_StandardPicture;
    material->setFileInfo(info);
    // The thermal JPEG a camera stores beside the matrix: a gradient of its own.
    QImage jpeg(kMatrixWidth, kMatrixHeight, QImage::Format_RGB888);
    for (int y = 0; y < kMatrixHeight; ++y) {
        for (int x = 0; x < kMatrixWidth; ++x)
            jpeg.setPixelColor(x, y, QColor(x * 6, y * 8, 120));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    jpeg.save(&buffer, "JPG", 95);
    PictureInfo thermal;
    thermal.iPictureType = 3;
    thermal.wWidth = kMatrixWidth;
    thermal.wHeight = kMatrixHeight;
    thermal.byBitsPerPixel = 24;
    thermal.vecData.assign(bytes.begin(), bytes.end());
    material->setThermalJpegData(thermal);
    if (analysed) {
        TakedMaterialAnalyzControl control(2);
        control.tempAnalyze(material.get());
        control.imgAnalyze(material.get(), false);
    }
    return material.release();
}

// A content page with one picture cell in its first line.
struct PageWithPicture
{
    explicit PageWithPicture(int widthUnits = 30, int heightUnits = 20)
    {
        cell = new RadiometricCellItem(widthUnits, heightUnits);
        page->lineAt(0)->insertCell(cell);
    }
    std::unique_ptr<ContentPageItemObj> page = std::make_unique<ContentPageItemObj>();
    RadiometricCellItem* cell = nullptr;
};

} // namespace PictureCellTest
