// The picture view of the live camera preview: an InfraredDiagram for a picture replaced
// many times a second whose size the camera fixes. Instead of the wheel zoom it has four
// scale modes (1: 100 %, 2: 200 %, 3: 400 %, 4: fit), keeps the scene rectangle a square of
// the picture's longer side so that quarter turns stay inside it, shows scroll bars only
// when the scaled picture does not fit, and never drags by hand. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"

#include <QImage>
#include <QRect>

namespace Tarvik {

class uvcInfraredDiagram : public InfraredDiagram
{
    Q_OBJECT
public:
    enum ScaleMode { Scale100 = 1, Scale200 = 2, Scale400 = 3, ScaleFit = 4 };

    explicit uvcInfraredDiagram(QWidget* parent = nullptr);

    int scaleMode() const { return m_scaleMode; }
    // Applies the mode's transform (another value resets it and is kept as it is), gives
    // the items the pen width of the new scale and updates the scroll bars.
    void setScaleMode(int mode);
    // Rotates the picture about its visible centre, then fits it (mode 4) or centres on it.
    void setRotation(float angle);
    // Hands the picture to the scene; an empty picture shows the view's placeholder.
    void setImage(const QImage& image);
    // Prepares a stream of that size: the square scene rectangle and a dark picture.
    void setBlankPicture(int width, int height);

    // The square, centred scene rectangle of a picture.
    static QRect squareSceneRect(int width, int height);
    static constexpr QRgb kBlankColor = 0x1A2026;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The base class zooms on wheel events of the viewport: the live view passes them on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyImage(const QImage& image);
    // Fits the picture item (mode 4) or centres the view on it (modes 1 to 3).
    void placePicture();
    void updateScrollBars();

    int m_scaleMode = ScaleFit;
};

} // namespace Tarvik
