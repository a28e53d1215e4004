/*
 * Shows a palette strip with the temperatures of its ends, a tick scale and two draggable handles
 * that choose the part of the range the palette covers. Temperatures arrive in Celsius and are
 * kept as integers of 1/8192 degree in the display unit; updateTempRange() stores them,
 * applyAgcMode() settles the ends and what is visible, and layoutSliders() turns values into
 * pixels. Drags and values from the tips change the stored limits, run layoutSliders() again and
 * then emit the new range. A limit equal to kUnset means that there is no range, and clearRange()
 * puts the bar in that state.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PaletteTickScale.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorLabel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/SliderLabel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/SliderTipWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ToolTipWidget.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

namespace {

const char kManualIcon[] = ":/Editor/Slider/Images/Slider/manual.svg";
const char kAutoIcon[] = ":/Editor/Slider/Images/Slider/auto.svg";
const char kBuiltInStrip[] = ":/Editor/ColorMode/Images/ColorCode/bairen.png";

// Read from the settings at each call, while m_upper, m_lower and the bar ends keep the unit that
// was valid when updateTempRange() stored them. After a change of unit the range has to be set
// again before it is converted back to Celsius.
int displayUnit()
{
    return InternationalSetting().tempUnit();
}

double toDisplay(double celsius, int unit)
{
    return convertTemperature(celsius, InternationalSetting::Celsius, unit);
}

double toCelsius(double shown, int unit)
{
    return convertTemperature(shown, unit, InternationalSetting::Celsius);
}

// Times 8192, truncated toward zero. A value from a damaged record saturates at 2^30
// (131072 degrees), so the one-degree steps of the handles never overflow.
int rangeValue(double shown)
{
    constexpr double kLimit = 1 << 30;
    const double scaled = std::trunc(shown * 8192.0);
    // The negated comparison is true for NaN as well, which would make the cast below undefined.
    // In the normal case 36.6 gives 299827.2 and is stored as 299827.
    if (!(scaled < kLimit))
        return static_cast<int>(kLimit);
    if (scaled <= -kLimit)
        return static_cast<int>(-kLimit);
    return static_cast<int>(scaled);
}

// The value as the end label shows it: one decimal, through the default locale.
float roundedShown(double shown)
{
    const QLocale locale;
    return locale.toFloat(locale.toString(std::floor(10.0 * shown + 0.5) / 10.0, 'f', 1));
}

// The context must equal the one in the QT_TRANSLATE_NOOP calls around the keys, otherwise the
// lookup finds nothing and returns the key itself.
QString tr2(const char* key)
{
    return QCoreApplication::translate("Tarvik::PseudoColorBarWidget", key);
}

} // namespace

PseudoColorBarWidget::PseudoColorBarWidget(QWidget* parent) : QWidget(parent)
{
    ensureAnalysisWidgetResources();
    buildForm();
    m_upperHandle = new SliderLabel(this);
    m_upperHandle->setObjectName(QStringLiteral("upperSlider"));
    m_upperHandle->setFixedSize(24, 12);
    m_lowerHandle = new SliderLabel(this);
    m_lowerHandle->setObjectName(QStringLiteral("lowerSlider"));
    m_lowerHandle->setFixedSize(24, 12);
    m_upperTip = new SliderTipWidget(this);
    m_upperTip->setObjectName(QStringLiteral("upperTip"));
    m_upperTip->setFixedSize(60, 26);
    m_lowerTip = new SliderTipWidget(this);
    m_lowerTip->setObjectName(QStringLiteral("lowerTip"));
    m_lowerTip->setFixedSize(60, 26);
    // Has no parent, which makes it a window of its own that can lie outside the bar; the
    // destructor must therefore delete it.
    m_readout = new ToolTipWidget;
    for (QWidget* w : {static_cast<QWidget*>(m_upperHandle), static_cast<QWidget*>(m_lowerHandle),
                       static_cast<QWidget*>(m_upperTip), static_cast<QWidget*>(m_lowerTip)})
        w->hide();
    setObjectName(QStringLiteral("PseudoColorBarWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);

    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("reversePseudoColorAction"));
    setReverseAction(action);

    connect(m_reverseButton, &QPushButton::clicked, this, &PseudoColorBarWidget::onReversePseudoColorBtnClicked);
    connect(m_upperHandle, &SliderLabel::signalPosChanged, this, &PseudoColorBarWidget::onUpSliderPosChange);
    connect(m_lowerHandle, &SliderLabel::signalPosChanged, this, &PseudoColorBarWidget::onDownSliderPosChange);
    connect(m_strip, &PseudoColorLabel::signalMovePosY, this, &PseudoColorBarWidget::onMoveSliderPos);
    connect(m_upButton, &QPushButton::clicked, this, &PseudoColorBarWidget::onToolButtonUpClicked);
    connect(m_downButton, &QPushButton::clicked, this, &PseudoColorBarWidget::onToolButtonDownClicked);
    connect(m_upperHandle, &SliderLabel::signalMouseEnter, m_upperTip, &SliderTipWidget::onSetEditFouse);
    connect(m_lowerHandle, &SliderLabel::signalMouseEnter, m_lowerTip, &SliderTipWidget::onSetEditFouse);
    // Connected after buildForm() has filled the box: adding the first entry selects it, which
    // would otherwise count as a mode change by the user.
    connect(m_modeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PseudoColorBarWidget::onModeBoxChanged);
    connect(m_upperTip, &SliderTipWidget::signalImportEnd, this, &PseudoColorBarWidget::onUpTipValueChanged);
    connect(m_lowerTip, &SliderTipWidget::signalImportEnd, this, &PseudoColorBarWidget::onDownTipValueChanged);
}

PseudoColorBarWidget::~PseudoColorBarWidget()
{
    delete m_readout;
}

void PseudoColorBarWidget::buildForm()
{
    qRegisterMetaType<Tarvik::AgcMode>("Tarvik::AgcMode");
    resize(103, 663);
    setWindowTitle(QCoreApplication::translate("PseudoColorBarWidget", "PseudoColorBarWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);

    m_modeBox = new BrixControl::CBaseComboBox(this);
    m_modeBox->setObjectName(QStringLiteral("comboBox"));
    // The item data are the mode numbers that isManual(), agcMode() and setAgcMode() work with, so
    // neither the translated texts nor the order of the rows matters to them.
    m_modeBox->addItem(tr2(QT_TRANSLATE_NOOP("Tarvik::PseudoColorBarWidget", "Manual")), 2);
    m_modeBox->addItem(tr2(QT_TRANSLATE_NOOP("Tarvik::PseudoColorBarWidget", "Auto")), 1);
    layout->addWidget(m_modeBox);

    auto* reverseRow = new QHBoxLayout;
    reverseRow->setSpacing(6);
    m_reverseButton = new QPushButton(this);
    m_reverseButton->setObjectName(QStringLiteral("reversePseudoColorBtn"));
    m_reverseButton->setFixedSize(32, 32);
    // The library's push buttons have a minimum width: this one is a square icon button.
    m_reverseButton->setStyleSheet(QStringLiteral("QPushButton#reversePseudoColorBtn { min-width: 0; padding: 0; }"
                                                  "QPushButton#reversePseudoColorBtn:checked { background: #078DF5; }"));
    m_reverseButton->setCheckable(true);
    m_reverseButton->setChecked(false);
    m_reverseButton->setIcon(QIcon(QStringLiteral(":/Editor/Slider/Images/Slider/reverse.svg")));
    m_reverseButton->setIconSize(QSize(20, 20));
    m_reverseButton->setToolTip(tr2(QT_TRANSLATE_NOOP("Tarvik::PseudoColorBarWidget", "ReversePseudoColorButton")));
    reverseRow->addWidget(m_reverseButton);
    reverseRow->addStretch();
    layout->addLayout(reverseRow);

    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(0);
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Plain);
    m_line->setFixedHeight(1);
    m_line->setMinimumWidth(100);
    lineRow->addWidget(m_line);
    layout->addLayout(lineRow);

    auto makeModeButton = [this](const char* name) {
        auto* button = new BrixControl::CIconPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(20, 20);
        button->setText(QStringLiteral("..."));
        button->setCheckable(true);
        button->setChecked(false);
        setModeButtonIcon(button, true);
        button->hide();
        return button;
    };
    auto makeEndLabel = [this](const char* name) {
        auto* label = new QLabel(QStringLiteral("0.0"), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    auto* upRow = new QHBoxLayout;
    upRow->setSpacing(0);
    upRow->setContentsMargins(0, 0, 0, 7);
    m_upButton = makeModeButton("toolButtonUp");
    m_maxLabel = makeEndLabel("m_pMaxTempLabel");
    upRow->addWidget(m_upButton);
    upRow->addWidget(m_maxLabel);
    layout->addLayout(upRow);

    auto* stripRow = new QHBoxLayout;
    stripRow->setSpacing(0);
    stripRow->setContentsMargins(10, 0, 6, 0);
    stripRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_strip = new PseudoColorLabel(this);
    m_strip->setObjectName(QStringLiteral("m_pPseudoColorLabel"));
    m_strip->setFixedWidth(14);
    m_strip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_strip->setAcceptDrops(true);
    m_strip->setMouseTracking(true);
    m_strip->installEventFilter(this);
    stripRow->addWidget(m_strip);
    layout->addLayout(stripRow, 1);

    auto* downRow = new QHBoxLayout;
    downRow->setSpacing(6);
    downRow->setContentsMargins(0, 5, 0, 0);
    m_downButton = makeModeButton("toolButtonDown");
    m_minLabel = makeEndLabel("m_pMinTempLabel");
    downRow->addWidget(m_downButton);
    downRow->addWidget(m_minLabel);
    layout->addLayout(downRow);
}

void PseudoColorBarWidget::setModeButtonIcon(BrixControl::CIconPushButton* button, bool handleVisible)
{
    const QString icon = QString::fromLatin1(handleVisible ? kManualIcon : kAutoIcon);
    button->setToolTip(handleVisible ? tr2(QT_TRANSLATE_NOOP("Tarvik::PseudoColorBarWidget", "Manual"))
                                     : tr2(QT_TRANSLATE_NOOP("Tarvik::PseudoColorBarWidget", "Auto")));
    button->setNormalIcon(icon);
    button->setHoverIcon(icon);
    button->setCheckedNormalIcon(icon);
    button->setCheckedHoverIcon(icon);
    button->setIconSize(button->size());
}

// Keeps the end in two forms: m_upperEnd in Celsius for the readout's interpolation, and
// m_upperShown in the display unit, rounded to a tenth, as the start of the tick scale. It does
// not touch m_barTop or the handles.
void PseudoColorBarWidget::setMaxTemp(float celsius)
{
    const int unit = displayUnit();
    m_maxLabel->setText(temperatureValueText(celsius, 0, unit) + temperatureUnitSymbol(unit));
    m_upperEnd = celsius;
    m_upperShown = roundedShown(toDisplay(celsius, unit));
    update();
}

void PseudoColorBarWidget::setMinTemp(float celsius)
{
    const int unit = displayUnit();
    m_minLabel->setText(temperatureValueText(celsius, 0, unit) + temperatureUnitSymbol(unit));
    m_lowerEnd = celsius;
    m_lowerShown = roundedShown(toDisplay(celsius, unit));
    update();
}

void PseudoColorBarWidget::updateTempRange(double rangeMax, double rangeMin, double agcHigh, double agcLow)
{
    // A range that is not finite (a damaged record) clears the bar. A range of no width is an
    // ordinary scene (a wall, a camera that just started): it is shown as it is.
    if (!std::isfinite(rangeMax) || !std::isfinite(rangeMin) || !std::isfinite(agcHigh) || !std::isfinite(agcLow)) {
        clearRange();
        return;
    }
    const int unit = displayUnit();
    m_barTop = rangeValue(toDisplay(rangeMax, unit));
    m_barBottom = rangeValue(toDisplay(rangeMin, unit));
    m_upper = rangeValue(toDisplay(agcHigh, unit));
    m_lower = rangeValue(toDisplay(agcLow, unit));
    applyAgcMode();
}

void PseudoColorBarWidget::setAgcMode(int mode)
{
    const int index = m_modeBox->findData(mode);
    {
        // Blocked so that a mode set by the program does not run onModeBoxChanged(), which would
        // emit signalChangeAGCMode and mark the change as the user's. A mode that is not in the
        // box leaves the selection as it was, but the bar is still laid out.
        const QSignalBlocker blocker(m_modeBox);
        if (index >= 0)
            m_modeBox->setCurrentIndex(index);
    }
    applyAgcMode();
}

int PseudoColorBarWidget::agcMode() const
{
    if (m_modeBox->currentIndex() < 0)
        return 0;
    return m_modeBox->currentData().toInt() & 0xFF;
}

bool PseudoColorBarWidget::isManual() const
{
    return m_modeBox->currentIndex() >= 0 && m_modeBox->currentData().toInt() == 2;
}

void PseudoColorBarWidget::updateUnitsPerPixel()
{
    // QRect::bottom() is top + height - 1, so the + 1 yields the full height. A bar from 20 to 40
    // degrees on a 512-pixel strip gives 163840 / 512 = 320 units per pixel. With no height the
    // old ratio stays.
    const int height = m_strip->geometry().bottom() - m_strip->geometry().top() + 1;
    if (height != 0)
        m_unitsPerPixel = (static_cast<double>(m_barTop) - m_barBottom) / height;
}

void PseudoColorBarWidget::applyAgcMode()
{
    if (m_upper == kUnset || m_lower == kUnset || m_barTop == kUnset || m_barBottom == kUnset) {
        clearRange();
        return;
    }
    // The selected limits may lie outside the given range, so the bar is widened to hold them;
    // otherwise a handle would be placed beyond the strip.
    m_barTop = qMax(m_barTop, m_upper);
    m_barBottom = qMin(m_barBottom, m_lower);
    const int unit = displayUnit();
    if (isManual()) {
        // A checked button means that the handle of its end is hidden. Reading it here keeps that
        // choice when new temperatures arrive.
        const bool upperShown = !m_upButton->isChecked();
        const bool lowerShown = !m_downButton->isChecked();
        m_upperHandle->setVisible(upperShown);
        m_upperTip->setVisible(upperShown);
        m_lowerHandle->setVisible(lowerShown);
        m_lowerTip->setVisible(lowerShown);
        m_upButton->setVisible(m_manualButtonsAllowed);
        m_downButton->setVisible(m_manualButtonsAllowed);
        setMaxTemp(static_cast<float>(toCelsius(m_barTop / 8192.0, unit)));
        setMinTemp(static_cast<float>(toCelsius(m_barBottom / 8192.0, unit)));
    } else {
        m_upperHandle->hide();
        m_upperTip->hide();
        m_lowerHandle->hide();
        m_lowerTip->hide();
        // In automatic mode the strip spans just the selected limits. This overwrites the wider
        // range, which comes back with the next updateTempRange().
        m_barBottom = m_lower;
        m_barTop = m_upper;
        setMaxTemp(static_cast<float>(toCelsius(m_upper / 8192.0, unit)));
        setMinTemp(static_cast<float>(toCelsius(m_lower / 8192.0, unit)));
        m_upButton->hide();
        m_downButton->hide();
    }
    // The ratio depends on the ends settled above, and layoutSliders() divides by it, so this
    // order matters.
    updateUnitsPerPixel();
    layoutSliders();
}

void PseudoColorBarWidget::layoutSliders()
{
    if (m_upper == kUnset || m_lower == kUnset) {
        clearRange();
        return;
    }
    m_upperTip->setValue(m_upper / 8192.0);
    m_lowerTip->setValue(m_lower / 8192.0);
    const QRect strip = m_strip->geometry();
    // Also keeps the divisions below away from zero. This method does not show the handles again;
    // applyAgcMode() does, in manual mode.
    if (m_unitsPerPixel < 0.001) {
        // A bar of (nearly) no width, a uniform scene: its temperature at both ends over the
        // whole palette. There is no range to drag the handles over.
        m_upperHandle->hide();
        m_upperTip->hide();
        m_lowerHandle->hide();
        m_lowerTip->hide();
        m_strip->setRangeRect(QRect(QPoint(0, 0), QPoint(strip.right() - strip.left(), strip.bottom() - strip.top())));
        return;
    }
    // A handle is 12 pixels high, and this offset puts its middle at the value. With the strip at
    // rows 100 to 611 and 320 units per pixel over 20 to 40 degrees, base is 606; a limit of 35
    // lies 122880 / 320 = 384 above it at 222, and one of 25 lies 128 above it at 478.
    const int base = strip.bottom() - 5;
    const int upperY = base - static_cast<int>((static_cast<double>(m_upper) - m_barBottom) / m_unitsPerPixel);
    const int lowerY = base - static_cast<int>((static_cast<double>(m_lower) - m_barBottom) / m_unitsPerPixel);
    m_upperHandle->move(strip.left(), upperY);
    m_lowerHandle->move(strip.left(), lowerY);
    m_upperTip->move(1, upperY - 7);
    m_lowerTip->move(1, lowerY - 7);
    // Undoes the handle offset and changes to the strip's own coordinates: 222 and 478 from the
    // example become rows 128 and 383. With the limits at the ends of the bar the result is 0 to
    // 511, the whole strip.
    m_strip->setRangeRect(QRect(QPoint(0, upperY - strip.top() + 6), QPoint(strip.right() - strip.left(), lowerY - strip.top() + 5)));
    // Pixels for one degree, so that the move limits keep the handles about a degree apart: (478 -
    // 222) / 10 gives 25. Limits that coincide give 0 instead of a division by zero.
    const double degrees = (static_cast<double>(m_upper) - m_lower) / 8192.0;
    const int perDegree = degrees > 0 ? static_cast<int>((lowerY - upperY) / degrees) : 0;
    m_upperHandle->setMoveLimits(QRect(QPoint(strip.left(), strip.top() - 7), QPoint(strip.left(), lowerY - perDegree)));
    m_lowerHandle->setMoveLimits(QRect(QPoint(strip.left(), upperY + perDegree), QPoint(strip.left(), strip.bottom() - 5)));
    if (m_upperHandle->y() > strip.bottom() - strip.top() + 1) {
        m_upperTip->raise();
        m_upperHandle->raise();
    } else {
        m_lowerHandle->raise();
        m_lowerTip->raise();
    }
}

void PseudoColorBarWidget::clearRange()
{
    // Equal ends give a span of 0, for which paletteTickMarks() returns no marks, so the scale
    // disappears too. The labels show 0 degrees Celsius in the display unit.
    setMinTemp(0);
    setMaxTemp(0);
    m_upperHandle->hide();
    m_upperTip->hide();
    m_lowerHandle->hide();
    m_lowerTip->hide();
    m_upper = m_lower = m_barTop = m_barBottom = kUnset;
    m_strip->setRangeRect(QRect(QPoint(0, 0), QPoint(-1, -1)));
}

void PseudoColorBarWidget::emitRangeChange()
{
    // Lower limit first, then upper, both in Celsius. The values come from the tips, so
    // layoutSliders() must have run since the limits changed.
    const int unit = displayUnit();
    emit signalAGCValueChange(toCelsius(m_lowerTip->value(), unit), toCelsius(m_upperTip->value(), unit));
}

void PseudoColorBarWidget::onUpSliderPosChange(int nMoveY)
{
    if (nMoveY == 0 || m_upper == kUnset)
        return;
    // Rows grow downwards, so a positive move lowers the value: 10 pixels at 320 units each take
    // off 3200, about 0.39 degrees.
    int value = static_cast<int>(m_upper - nMoveY * m_unitsPerPixel);
    value = qMax(value, m_lower + 8192);
    // Applied after the one-degree gap, so the end of the bar wins when both cannot hold. A value
    // less than one pixel from the end then snaps to it, since whole-pixel moves might never meet
    // it exactly.
    value = qMin(value, m_barTop);
    if (m_barTop - value < m_unitsPerPixel)
        value = m_barTop;
    m_upper = value;
    layoutSliders();
    emitRangeChange();
}

void PseudoColorBarWidget::onDownSliderPosChange(int nMoveY)
{
    if (nMoveY == 0 || m_lower == kUnset)
        return;
    int value = static_cast<int>(m_lower - nMoveY * m_unitsPerPixel);
    value = qMin(value, m_upper - 8192);
    value = qMax(value, m_barBottom);
    if (value - m_barBottom < m_unitsPerPixel)
        value = m_barBottom;
    m_lower = value;
    layoutSliders();
    emitRangeChange();
}

void PseudoColorBarWidget::onMoveSliderPos(int dy)
{
    if (!isManual() || m_upper == kUnset)
        return;
    const int change = static_cast<int>(-dy * m_unitsPerPixel);
    if (dy < 0) {
        // Both limits move by the same amount, so the width of the range stays. With a top of 40
        // and limits of 38 and 30, an upward move worth 5 degrees would reach 43; it is cut to 2
        // and gives 40 and 32. The sum is formed in 64 bits so that it cannot overflow.
        if (static_cast<long long>(m_upper) + change > m_barTop) {
            m_lower += m_barTop - m_upper;
            m_upper = m_barTop;
        } else {
            m_upper += change;
            m_lower += change;
        }
    } else {
        if (static_cast<long long>(m_lower) + change < m_barBottom) {
            const int oldLower = m_lower;
            m_lower = m_barBottom;
            m_upper += m_barBottom - oldLower;
        } else {
            m_upper += change;
            m_lower += change;
        }
    }
    layoutSliders();
    emitRangeChange();
}

void PseudoColorBarWidget::onUpTipValueChanged(double dbValue)
{
    int value = rangeValue(dbValue);
    // A value above the bar's top is cut to the top; otherwise it is raised to at least one degree
    // above the lower limit, so with a lower limit of 30 an entry of 20 becomes 31.
    if (value > m_barTop)
        value = m_barTop;
    else
        value = qMax(value, m_lower + 8192);
    m_upper = value;
    layoutSliders();
    emitRangeChange();
}

void PseudoColorBarWidget::onDownTipValueChanged(double dbValue)
{
    int value = rangeValue(dbValue);
    if (value > m_upper - 8192)
        value = m_upper - 8192;
    else
        value = qMax(value, m_barBottom);
    m_lower = value;
    layoutSliders();
    emitRangeChange();
}

void PseudoColorBarWidget::onModeBoxChanged(int index)
{
    // An index of -1 has no data and gives mode 0, which counts as not manual. The handles are not
    // touched here; they follow when applyAgcMode() runs next.
    const int mode = m_modeBox->itemData(index).toInt();
    emit signalChangeAGCMode(static_cast<AgcMode>(mode));
    const bool manual = mode == 2;
    m_upButton->setVisible(manual && m_manualButtonsAllowed);
    m_downButton->setVisible(manual && m_manualButtonsAllowed);
    agcModeChangedByUser = true;
}

void PseudoColorBarWidget::setManualButtonsVisible(bool visible)
{
    m_upButton->setVisible(visible);
    m_downButton->setVisible(visible);
    m_manualButtonsAllowed = visible;
}

void PseudoColorBarWidget::followModeButton(BrixControl::CIconPushButton* button, QWidget* handle, QWidget* tip)
{
    const bool visible = !button->isChecked();
    handle->setVisible(visible);
    tip->setVisible(visible);
    setModeButtonIcon(button, visible);
    // isHidden() tells whether the handle itself was hidden; unlike !isVisible() it does not
    // report a handle as hidden just because the bar is not on the screen. Both ends are sent each
    // time.
    emit signalAGCUpDownMode(m_upperHandle->isHidden(), m_lowerHandle->isHidden());
}

void PseudoColorBarWidget::onToolButtonUpClicked()
{
    followModeButton(m_upButton, m_upperHandle, m_upperTip);
}

void PseudoColorBarWidget::onToolButtonDownClicked()
{
    followModeButton(m_downButton, m_lowerHandle, m_lowerTip);
}

void PseudoColorBarWidget::onReversePseudoColorBtnClicked(bool bChecked)
{
    m_reversed = bChecked;
    // Brings the button and the action into the same state. setChecked() emits neither clicked nor
    // triggered, so this cannot come back here.
    setReverseChecked(m_reversed);
    emit signalReversePseudoColor(m_reversed);
}

void PseudoColorBarWidget::onReversePCTriggered(bool checked)
{
    onReversePseudoColorBtnClicked(checked);
}

void PseudoColorBarWidget::setReverseChecked(bool checked)
{
    m_reverseButton->setChecked(checked);
    if (m_reverseAction && m_reverseAction->isChecked() != checked)
        m_reverseAction->setChecked(checked);
}

void PseudoColorBarWidget::setImageAlgorithm(int algorithm)
{
    if (algorithm == m_imageAlgorithm)
        return;
    m_imageAlgorithm = algorithm;
    update();
}

void PseudoColorBarWidget::setReverseState(int paletteCode, int reversed)
{
    // Takes over a given state without emitting signalReversePseudoColor. Only the value 1 counts
    // as reversed, and palette codes from 128 up disable the button.
    const QSignalBlocker blocker(m_reverseButton);
    m_reverseButton->setEnabled(paletteCode < 128);
    m_reversed = reversed == 1;
    setReverseChecked(m_reversed);
}

void PseudoColorBarWidget::setReverseAction(QAction* action)
{
    // The old action must stop driving the bar, or both would reverse the palette. A null action
    // is allowed and leaves only the button.
    if (m_reverseAction)
        disconnect(m_reverseAction, &QAction::triggered, this, &PseudoColorBarWidget::onReversePCTriggered);
    m_reverseAction = action;
    if (!action)
        return;
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, &PseudoColorBarWidget::onReversePCTriggered);
}

QAction* PseudoColorBarWidget::reverseAction() const
{
    return m_reverseAction.data();
}

void PseudoColorBarWidget::setReverseEnabled(bool enabled)
{
    m_reverseButton->setEnabled(enabled);
}

bool PseudoColorBarWidget::isEditingTip() const
{
    return m_upperTip->hasEditFocus() || m_lowerTip->hasEditFocus();
}

float PseudoColorBarWidget::upperValue() const
{
    // In the display unit, not in Celsius; meaningful only while a range is set.
    return m_upper / 8192.0f;
}

float PseudoColorBarWidget::lowerValue() const
{
    return m_lower / 8192.0f;
}

QString PseudoColorBarWidget::maxTempText() const
{
    return m_maxLabel->text();
}

QString PseudoColorBarWidget::minTempText() const
{
    return m_minLabel->text();
}

QPixmap PseudoColorBarWidget::colorBarPixmap() const
{
    return m_strip->pixmap(Qt::ReturnByValue);
}

void PseudoColorBarWidget::setScaleHidden(bool hidden)
{
    m_scaleHidden = hidden;
    update();
}

void PseudoColorBarWidget::setStripPicture(const QPixmap& pixmap)
{
    m_strip->setScaledContents(true);
    m_strip->setFullPixmap(pixmap);
    if (!pixmap.isNull())
        m_strip->rescale();
    m_strip->update();
}

void PseudoColorBarWidget::setPseudoColorMode(const ::PseudoColorMode& mode)
{
    QPixmap picture;
    // Mode 39 goes straight to the built-in strip. For the others the picture in the temporary
    // folder is tried first; if it is missing or unreadable the pixmap stays null and the built-in
    // one is loaded.
    if (static_cast<int>(mode) != 39)
        picture.load(LocationsSetting::tempDir() + QStringLiteral("colorBar.png"));
    if (picture.isNull())
        picture.load(QString::fromLatin1(kBuiltInStrip));
    setStripPicture(picture);
}

void PseudoColorBarWidget::setColorBarPixmap(const QPixmap& pixmap)
{
    setStripPicture(pixmap);
}

void PseudoColorBarWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The strip's height may have changed, so the ratio must be renewed before the handles are
    // placed with it.
    updateUnitsPerPixel();
    layoutSliders();
}

void PseudoColorBarWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_scaleHidden)
        return;
    const QList<TickMark> marks = paletteTickMarks(m_upperShown, m_lowerShown, m_strip->height(), m_strip->pos());
    if (marks.isEmpty())
        return;
    QPainter painter(this);
    const QColor colour(255, 255, 255, 115);
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    for (const TickMark& mark : marks) {
        if (mark.kind == TickMark::SmallEllipse || mark.kind == TickMark::LargeEllipse)
            painter.drawEllipse(mark.rect);
        else
            painter.drawRect(mark.rect);
        if (!mark.label.isEmpty())
            painter.drawText(mark.labelRect, Qt::AlignCenter, mark.label);
    }
}

void PseudoColorBarWidget::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls()) {
        event->ignore();
        return;
    }
    for (const QUrl& url : data->urls()) {
        // The text after the last dot, in lower case: "scan.01.JPG" gives "jpg". One file with a
        // suffix outside m_suffixes refuses the whole drag.
        const QString suffix = url.fileName().split(QLatin1Char('.')).last().toLower();
        if (!m_suffixes.contains(suffix)) {
            event->ignore();
            return;
        }
    }
    event->acceptProposedAction();
}

void PseudoColorBarWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void PseudoColorBarWidget::dropEvent(QDropEvent* event)
{
    QList<QUrl> urls = event->mimeData()->urls();
    emit signalFilesBeDragedInPSCBar(urls);
    event->acceptProposedAction();
}

void PseudoColorBarWidget::showReadout(const QPoint& local, const QPoint& global)
{
    const int unit = displayUnit();
    const int height = m_strip->height();
    // Linear between the ends, with row 0 at the upper one: for 40 and 20 degrees on 512 rows, row
    // 128 gives 40 - 20 / 512 * 128 = 35. The height must not be 0, which eventFilter() checks.
    const double celsius = m_upperEnd - (static_cast<double>(m_upperEnd) - m_lowerEnd) / height * local.y();
    const QString text =
        QString::number(toDisplay(celsius, unit), 'f', 1) + temperatureUnitSymbol(unit);
    m_readout->setColorAndText(m_strip->colorAt(local), text);
    m_readout->show();
    // Left of the strip and centred on the cursor's height, in global coordinates because the
    // readout is a window of its own.
    m_readout->move(m_strip->mapToGlobal(QPoint(0, 0)).x() - m_readout->width(), global.y() - m_readout->height() / 2);
}

bool PseudoColorBarWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip) {
        if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int y = mouse->pos().y();
            if (y >= 0 && y <= m_strip->height() && m_strip->height() > 0)
                showReadout(mouse->pos(), mouse->globalPos());
            else
                m_readout->hide();
        } else if (event->type() == QEvent::Leave) {
            m_readout->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
