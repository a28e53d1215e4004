// Paints one taken material into the picture that saved, exported and captured files carry:
// the analysed display picture with the material's rule items, the rule texts (bare markers,
// values beside the markers or a corner table) and the superposition overlay (watermark with
// the shooting time, palette bar, box of ambient temperature, emissivity and distance).
// For a radiometric picture the result is encoded as a JPEG and handed to the material as its
// edited thermal picture, so the material's own save writes it. A painter lives for one
// command on the GUI thread.
#pragma once

#include "core/settings/userrecord.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QVector>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <utility>

namespace Tarvik {

class DiagramScene;
class TakedMaterial;
class TakedMaterialAnalyzControl;

class MaterialImagePainter : public QObject
{
    Q_OBJECT
public:
    // Switches from the user record.
    MaterialImagePainter();
    MaterialImagePainter(const SuperpositionSetting& switches, QObject* parent);
    ~MaterialImagePainter() override;

    // Binds the material; the first material with a size fixes the output size.
    void setTakedMaterial(TakedMaterial* material);
    void setFusionAnalysis(bool fusion);
    // False without a material, and when the encoding of a radiometric result fails (the
    // material then keeps its edited picture as it was).
    bool renderSuperposedImage();
    const QImage& superposedImage() const { return m_result; }
    const QImage& analysedImage();
    const QImage& visiblePicture();

    QSize outputSize() const { return m_outputSize; }
    // The rule texts of the bound material on a scene holding its picture and rule items.
    void applyRuleTexts(DiagramScene* scene);

    // Size classes by the longer output side.
    int tableFontPixelSize() const;
    int iconSize() const;
    QSize watermarkSize() const;
    QFont overlayFont() const;
    QFontMetricsF overlayFontMetrics() const;
    QRectF watermarkRect() const;
    QRectF paletteBarRect() const;
    QRectF parameterBoxRect() const;

    QString shootTimeText() const;
    std::pair<QString, QString> paletteRangeTexts() const;
    QString emissivityText() const;
    QString ambientTemperatureText() const;
    QString distanceText() const;
    QPixmap paletteBarPixmap() const;

    // Test control: the next JPEG encoding of any painter fails.
    struct TestControl
    {
        static void failNextEncoding();
        static void reset();
    };

private:
    void analyse();
    void renderScene();
    void paintWatermark();
    void paintPaletteBar();
    void paintParameters();
    bool isRadiometric() const;
    int margin() const;
    // The size the overlay boxes are placed in: the result picture's, or, while the scene is
    // set up, the output size it will be rendered at.
    QSize canvasSize() const;
    // Where the watermark with its date, the palette bar and the parameter box will be
    // painted, in the coordinates of a scene showing a picture of the size (the value table
    // keeps clear of them).
    QVector<QRectF> paintedAreas(const QSize& scenePicture) const;

    QImage m_result;
    QImage m_analysed;
    QImage m_visible;
    TakedMaterial* m_material = nullptr;
    double m_rotation = 0.0;
    bool m_fusionAnalysis = false;
    SuperpositionSetting m_switches;
    QSize m_outputSize{0, 0};
    QSize m_canvas; // set while the scene is prepared
    TakedMaterialAnalyzControl* m_control = nullptr;
};

} // namespace Tarvik
