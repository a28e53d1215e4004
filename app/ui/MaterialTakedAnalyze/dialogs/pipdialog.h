// The picture-in-picture dialog: the visible picture matched to the thermal one, with the
// thermal window of the picture-in-picture mode on it, which the user drags, resizes, nudges
// pixel by pixel with the move buttons or the arrow keys, or puts back where the file had it.
// It works on a copy of the material and writes nothing back: its opener reads pipRect after
// an accepted run. Without a matched visible picture or a display picture there is no
// window: then Confirm, the move buttons and the default link are disabled, the arrow keys do
// nothing and hasWindow() is false. GUI thread only (the analyses run in the constructor).
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QImage>
#include <QRect>
#include <QRectF>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace BrixControl {
class CLinkButton;
} // namespace BrixControl

namespace Tarvik {

class ScaleLabel;
class TakedMaterial;

class PIPDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    PIPDialog(TakedMaterial* material, QWidget* parent = nullptr);
    ~PIPDialog() override;

    // The window in display-picture pixels: (x sx, y sy, width sx, height sy) of its geometry
    // in the picture label; a null rectangle without a window.
    QRectF pipRect() const;
    // Whether a window exists, so that pipRect means anything.
    bool hasWindow() const { return m_window != nullptr; }
    ScaleLabel* window() const { return m_window; }
    QLabel* pictureLabel() const { return m_pictureLabel; }
    double scaleX() const { return m_sx; }
    double scaleY() const { return m_sy; }
    QRectF defaultRect() const { return m_defaultRect; }

    // The picture label's geometry in the form for a picture of that size, fitted into the
    // 640 x 480 box at (20, 20) with the picture's aspect ratio.
    static QRect fittedLabelGeometry(const QSize& picture);
    // The picture-in-picture rectangle as the material stores it: the four words width,
    // height, left, top (the order the analysers read) to a rectangle and back, each value
    // truncated towards zero.
    static QRect rectOfStoredWords(const std::array<int32_t, 4>& words);
    static std::array<int32_t, 4> storedWordsOfRect(const QRectF& rect);

public slots:
    void onUpdateImg();
    void onDefaultBtnClicked();
    void onTopBtnClicked();
    void onBottomBtnClicked();
    void onLeftBtnClicked();
    void onRightBtnClicked();
    void onConfirmBtnClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void initDialog();
    void initConnections();
    // Moves the window one label pixel unless it touches that edge.
    void moveWindow(int dx, int dy);
    void enableWindowControls(bool enabled);

    TakedMaterial* m_material = nullptr;
    ScaleLabel* m_window = nullptr;
    QRectF m_defaultRect;
    QImage m_visibleImage;
    QImage m_displayImage;
    double m_sx = 1.0;
    double m_sy = 1.0;

    QLabel* m_pictureLabel = nullptr;
    QPushButton* m_topButton = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_rightButton = nullptr;
    QPushButton* m_bottomButton = nullptr;
    BrixControl::CLinkButton* m_defaultButton = nullptr;
};

} // namespace Tarvik
