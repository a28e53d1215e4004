// The two-handle temperature range slider of the status bar: a dark track, a grey marker
// band (where the picture's temperatures lie), a blue span between the two handles, a value
// label over each handle and, on hover or double click, a value tip with an editor over
// each handle. Positions run from 0 to 100000; values are display-unit temperatures kept
// with one decimal. Changes reach the owner in degrees Celsius, at most one at once and one
// 200 ms later per burst. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"

#include <QColor>
#include <QFrame>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace BrixControl {
class CDoubleSpinBox;
}

namespace Tarvik {

class DoubleSliderRuler;

// Registers the pictures of the status bar, the tool bar and the zoom control once.
void ensureAnalysisBarResources();

// A float-to-int conversion that refuses what does not fit: a value that is not finite or
// lies outside the int range gives no value (rounded like qRound otherwise).
std::optional<int> checkedRound(double value);

// One handle of the ruler (which 1 left, 2 right). While the left button is held after a
// press it filters the application's mouse moves; the drag ends on the release and also on
// a lost grab, a deactivation, a move without the button, hiding or destruction.
class SliderHandle : public QWidget
{
    Q_OBJECT
public:
    SliderHandle(int which, DoubleSliderRuler* ruler);
    ~SliderHandle() override;

    int which() const { return m_which; }
    // Cursor minus press point (the last cursor position the drag saw).
    QPoint pressOffset() const { return m_cursor - m_pressPoint; }
    int startPosition() const { return m_startPosition; }
    bool isDragging() const { return m_dragging; }
    bool isHoverPicture() const { return m_current.cacheKey() == m_hover.cacheKey(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sliderMove(int witch);
    void sliderMoveEnd();
    void sliderDoubleClickTips(int witch);
    void signalShowTips(int witch);
    void signalHideTips(int witch);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endDrag();

    int m_which;
    DoubleSliderRuler* m_ruler;
    QPoint m_pressPoint;
    QPoint m_cursor;
    int m_startPosition = 0;
    bool m_dragging = false;
    QPixmap m_current;
    QPixmap m_normal;
    QPixmap m_hover;
};

// The value tip over a handle: a small frameless window with an editor and an auto button.
class SliderTip : public QFrame
{
    Q_OBJECT
public:
    SliderTip(int which, DoubleSliderRuler* ruler);

    int which() const { return m_which; }
    void setSuffix(const QString& suffix);
    void setValue(double value);
    void setRange(double low, double high);
    void setAutoButtonVisible(bool visible);
    bool isAutoButtonVisible() const;
    void uncheckAuto();
    bool isAutoChecked() const;
    // 1: activates the window, focuses the editor and selects its text; other values
    // activate it and clear the focus.
    void focusEditor(int mode);
    void setArrowOffset(int offset) { m_arrowOffset = offset; }
    int arrowOffset() const { return m_arrowOffset; }
    double lastCommittedValue() const { return m_lastValue; }
    BrixControl::CDoubleSpinBox* spinBox() const { return m_spinBox; }
    QPushButton* autoButton() const { return m_autoBtn; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void tabSwitch(QString tabName);
    void valueChanged(int witch, double value);
    void signalAutoModeChanged(bool bAuto);

public slots:
    void onSpinboxValueChanged(double value);
    void onAutoModeChanged(bool bAuto);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restoreLastValue();

    int m_which;
    int m_decimals = 1;
    int m_arrowOffset = 0;
    QGridLayout* m_grid = nullptr;
    BrixControl::CDoubleSpinBox* m_spinBox = nullptr;
    QSpacerItem* m_spacer = nullptr;
    QPushButton* m_autoBtn = nullptr;
    QString m_suffix;
    double m_lastValue = 0;
};

// The blue span between the handles: dragging it moves both limits.
class SpaceHover : public QWidget
{
    Q_OBJECT
public:
    SpaceHover(const QColor& colour, DoubleSliderRuler* ruler);
    ~SpaceHover() override;

    QPoint pressOffset() const { return m_cursor - m_pressPoint; }
    QPair<int, int> startPositions() const { return m_startPositions; }
    bool isDragging() const { return m_dragging; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalSpacerMoved();
    void signalShowTips(int witch);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endDrag(bool overSelf);

    QColor m_colour;
    DoubleSliderRuler* m_ruler;
    QPoint m_pressPoint;
    QPoint m_cursor;
    QPair<int, int> m_startPositions;
    bool m_dragging = false;
};

class DoubleSliderRuler : public QWidget
{
    Q_OBJECT
public:
    explicit DoubleSliderRuler(QWidget* parent = nullptr, const QString& unitSuffix = QString());
    ~DoubleSliderRuler() override;

    void setSpan(double low, double high);
    void setUnitSuffix(const QString& suffix);
    void setMarkerRange(double low, double high);
    void setValues(double left, double right);
    void setValuesSilently(double left, double right);
    QPair<double, double> currentValues() const;
    double valueAt(int position) const;
    // The position of a value snapped to the kept decimals; none when it maps to no int.
    std::optional<int> positionOf(double value) const;
    void enableAutoSwitch();
    bool isAutoSwitchEnabled() const { return m_autoSwitch == 1; }
    void setAutoButtonsVisible(bool visible);
    bool isLeftAutoChecked() const;
    bool isRightAutoChecked() const;
    void releaseLeftAuto();
    void releaseRightAuto();
    void relayout();

    // Positions (algorithm of the position changes); public for the owner's tests.
    void setPositions(int p1, int p2);
    int leftPosition() const { return m_leftPos; }
    int rightPosition() const { return m_rightPos; }
    int markerLeft() const { return m_markerLeft; }
    int markerRight() const { return m_markerRight; }
    QString unitSuffix() const { return m_suffix; }
    double slope() const { return m_dbslope; }
    double intercept() const { return m_dbIntercept; }

    // Read access for tests and the gallery.
    QRect trackRect() const { return m_trackRect; }
    QRect markerRect() const { return m_markerRect; }
    QRect spanRect() const { return m_spanRect; }
    SliderHandle* leftHandle() const { return m_leftHandle; }
    SliderHandle* rightHandle() const { return m_rightHandle; }
    QLabel* leftLabel() const { return m_leftLabel; }
    QLabel* rightLabel() const { return m_rightLabel; }
    SliderTip* leftTip() const { return m_leftTip; }
    SliderTip* rightTip() const { return m_rightTip; }
    SpaceHover* spanOverlay() const { return m_spanOverlay; }
    int relayoutCount() const { return m_relayoutCount; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalSliderValueChanged(double leftSliderValue, double rightSliderValue);
    void signalAgcMannulMode(Tarvik::AgcMode enumAgcMode);
    void signalManualValueSrcMode(mint32 iWhichLimit, mint32 iValueSrc);

private slots:
    void onSpacerMoved();
    void onSliderMoved(int witch);
    void onSliderMoveEnd();
    void onShowTips(int witch);
    void onHideTips(int witch);
    void onDoubleClickTips(int witch);
    void onSliderTipValueChanged(int witch, double value);
    void onTipTabSwitch(QString objName);
    void onValueChangedTimeout();
    void onAutoModeChanged(bool bAutoModeEnable);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double scale() const;
    double value(int position) const;
    int deadBand() const;
    int constrainLeft(int p, std::optional<int> other = std::nullopt) const;
    int constrainRight(int p, std::optional<int> other = std::nullopt) const;
    void commitPositions(int p1, int p2);
    bool isSignificantMove(int newLeft, int newRight) const;
    void computeRects();
    void placeChildren();
    QRect handleRect(int p) const;
    void placeLabel(int which);
    void placeTip(int which);
    // Hides a tip whose zone the cursor has left; true when it did.
    bool checkZone(int which, const QPoint& global);
    void showTipWithEditor(int which);

    int m_minPos = 0;
    int m_maxPos = 100000;
    int m_markerLeft = 25000;
    int m_markerRight = 75000;
    int m_leftPos = 25000;
    int m_rightPos = 75000;
    QString m_suffix;
    int m_iDecimalsReservedNumb = 1;
    QGridLayout* m_form = nullptr;
    double m_dbIntercept = 0;
    double m_dbslope = 0;
    int m_gap = 5;
    QColor m_trackColour{QStringLiteral("#2C333B")};
    QColor m_markerColour{QStringLiteral("#4B5562")};
    QColor m_spanColour{QStringLiteral("#2196F3")};
    QRect m_trackRect;
    QRect m_markerRect;
    QRect m_spanRect;
    SpaceHover* m_spanOverlay = nullptr;
    SliderHandle* m_leftHandle = nullptr;
    SliderHandle* m_rightHandle = nullptr;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
    SliderTip* m_leftTip = nullptr;
    SliderTip* m_rightTip = nullptr;
    QRect m_leftZone;
    QRect m_rightZone;
    bool m_leftZoneArmed = false;
    bool m_rightZoneArmed = false;
    bool m_bothTipsShown = false;
    bool suppressEmit = false;
    QVector<QPair<double, double>> pendingValues;
    QTimer m_valueTimer;
    int m_autoSwitch = 0;
    int m_relayoutCount = 0;
};

} // namespace Tarvik
