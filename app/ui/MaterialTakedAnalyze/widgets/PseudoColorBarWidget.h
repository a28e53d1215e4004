// The vertical palette bar beside the picture of the picture, video and live windows: the
// palette strip with the temperatures of its ends and a tick scale, in manual AGC mode two
// handles with editable value tips that set the display range, the AGC mode box, the
// reverse toggle, the temperature and colour readout under the cursor, and dropped JPEG
// files handed on. It computes nothing of the picture: its owner feeds it ranges and
// pictures.
//
// Range values are display-unit temperatures times 8192, truncated (saturating at 2^30; the
// largest int means unset); the signals carry Celsius. The display unit is read from the settings
// each time.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "core/palette/palette.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <climits>

class QAction;
class QFrame;
class QLabel;
class QPushButton;

namespace BrixControl {
class CBaseComboBox;
class CIconPushButton;
} // namespace BrixControl

namespace Tarvik {

class PseudoColorLabel;
class SliderLabel;
class SliderTipWidget;
class ToolTipWidget;

class PseudoColorBarWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kUnset = INT_MAX;

    explicit PseudoColorBarWidget(QWidget* parent = nullptr);
    ~PseudoColorBarWidget() override;

    void setMaxTemp(float celsius);
    void setMinTemp(float celsius);
    void updateTempRange(double rangeMax, double rangeMin, double agcHigh, double agcLow);
    void setAgcMode(int mode);
    int agcMode() const;
    void applyAgcMode();
    void layoutSliders();
    void clearRange();
    void setPseudoColorMode(const ::PseudoColorMode& mode);
    void setColorBarPixmap(const QPixmap& pixmap);
    void setReverseState(int paletteCode, int reversed);
    void setReverseChecked(bool checked);
    bool isReversed() const { return m_reversed; }
    // The file suffixes (lower case) a drop on the bar may carry; pictures by default.
    void setDropSuffixes(const QStringList& suffixes) { m_suffixes = suffixes; }
    // The image algorithm of the shown picture (its processing record's byte); the bar is
    // repainted when it changes.
    void setImageAlgorithm(int algorithm);
    int imageAlgorithm() const { return m_imageAlgorithm; }
    bool isEditingTip() const;

    void setManualButtonsVisible(bool visible);
    float upperValue() const;
    float lowerValue() const;
    void clearAgcModeChanged() { agcModeChangedByUser = false; }
    QString maxTempText() const;
    QString minTempText() const;
    QPixmap colorBarPixmap() const;
    void setReverseAction(QAction* action);
    void setScaleHidden(bool hidden);
    void setReverseEnabled(bool enabled);

    // Set whenever the user picks an item in the mode box.
    bool agcModeChangedByUser = false;

    // Read access for the owner's tests and the gallery.
    int barTop() const { return m_barTop; }
    int barBottom() const { return m_barBottom; }
    int upperRangeValue() const { return m_upper; }
    int lowerRangeValue() const { return m_lower; }
    double unitsPerPixel() const { return m_unitsPerPixel; }
    float upperEndShown() const { return m_upperShown; }
    float lowerEndShown() const { return m_lowerShown; }
    PseudoColorLabel* strip() const { return m_strip; }
    SliderLabel* upperHandle() const { return m_upperHandle; }
    SliderLabel* lowerHandle() const { return m_lowerHandle; }
    SliderTipWidget* upperTip() const { return m_upperTip; }
    SliderTipWidget* lowerTip() const { return m_lowerTip; }
    ToolTipWidget* readout() const { return m_readout; }
    QAction* reverseAction() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalFilesBeDragedInPSCBar(QList<QUrl>& lstFiles);
    void signalReversePseudoColor(bool bReverse);
    void signalChangeAGCMode(Tarvik::AgcMode agcmode);
    void signalAGCValueChange(double dbBottomValue, double dbTopValue);
    void signalAGCUpDownMode(bool bUpAuto, bool bDownAuto);

public slots:
    void onReversePseudoColorBtnClicked(bool bChecked);
    void onReversePCTriggered(bool);
    void onUpSliderPosChange(int nMoveY);
    void onDownSliderPosChange(int nMoveY);
    void onMoveSliderPos(int);
    void onToolButtonUpClicked();
    void onToolButtonDownClicked();
    void onUpTipValueChanged(double dbValue);
    void onDownTipValueChanged(double dbValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildForm();
    void onModeBoxChanged(int index);
    void updateUnitsPerPixel();
    void emitRangeChange();
    void setModeButtonIcon(BrixControl::CIconPushButton* button, bool handleVisible);
    // A mode button shows or hides its handle and tip and reports both handles' states.
    void followModeButton(BrixControl::CIconPushButton* button, QWidget* handle, QWidget* tip);
    void setStripPicture(const QPixmap& pixmap);
    void showReadout(const QPoint& local, const QPoint& global);
    bool isManual() const;

    float m_upperEnd = 0;
    float m_lowerEnd = 0;
    float m_upperShown = 0;
    float m_lowerShown = 0;
    QStringList m_suffixes{QStringLiteral("jpeg"), QStringLiteral("jpg")};
    bool m_scaleHidden = false;
    bool m_reversed = false;
    QPointer<QAction> m_reverseAction;
    int m_upper = kUnset;
    int m_lower = kUnset;
    int m_barTop = kUnset;
    int m_barBottom = kUnset;
    double m_unitsPerPixel = 0;
    bool m_manualButtonsAllowed = false;
    int m_imageAlgorithm = 0;

    BrixControl::CBaseComboBox* m_modeBox = nullptr;
    QPushButton* m_reverseButton = nullptr;
    QFrame* m_line = nullptr;
    BrixControl::CIconPushButton* m_upButton = nullptr;
    QLabel* m_maxLabel = nullptr;
    PseudoColorLabel* m_strip = nullptr;
    BrixControl::CIconPushButton* m_downButton = nullptr;
    QLabel* m_minLabel = nullptr;
    SliderLabel* m_upperHandle = nullptr;
    SliderLabel* m_lowerHandle = nullptr;
    SliderTipWidget* m_upperTip = nullptr;
    SliderTipWidget* m_lowerTip = nullptr;
    ToolTipWidget* m_readout = nullptr;
};

} // namespace Tarvik
