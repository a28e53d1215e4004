/*
 * Runs a bar with a mode button group, a two-handled temperature slider, a range switch and two
 * device texts. The constructor builds the widgets; initAgcControls then fills the groups,
 * connects the signals and hides the controls. Material model changes go through onDataChanged to
 * applyAgcMode and refresh, while mode clicks also pass through applyAgcMode but are announced
 * with signalChangeAGCMode as well. updateAgcRange works out the span and markers in Celsius and
 * fits the values to the span in the display unit, with m_relevanceCheckPending and
 * m_limitClampNoted carrying state from one run to the next.
 */
#include "app/ui/MaterialTakedAnalyze/statusbar.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSpacerItem>

#include <cmath>

namespace Tarvik {

namespace {

const char* const kAimNormal = ":/Editor/Button/Images/Button/common_aim_nor.svg";
const char* const kAimChecked = ":/Editor/Button/Images/Button/common_aim_sel.svg";
const char* const kCamNormal = ":/Editor/Button/Images/Button/common_cam_nor.svg";
const char* const kCamChecked = ":/Editor/Button/Images/Button/common_cam_sel.svg";

QString trBar(const char* key)
{
    // The translation context is the bare "StatusBar"; tr() would look under the class name with
    // its namespace and miss these entries.
    return QCoreApplication::translate("StatusBar", key);
}

bool isNeutralIdentity()
{
    return BrandkitSpace::Brandkit::isNeutral();
}

int tempUnitSetting()
{
    return InternationalSetting().tempUnit();
}

// A temperature of the display unit in degrees Celsius.
double toCelsius(double value)
{
    return convertTemperature(value, tempUnitSetting(), InternationalSetting::Celsius);
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    ensureAnalysisBarResources();
    // A queued connection can carry an AgcMode argument only when the type is registered under the
    // name used in the signal.
    qRegisterMetaType<Tarvik::AgcMode>("Tarvik::AgcMode");
    setupUi();
}

StatusBar::~StatusBar() = default;

void StatusBar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StatusBar"));
    resize(1052, 48);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumSize(0, 48);
    // 16777215 is Qt's "no limit" for a widget side, so the width is free while the height stays
    // pinned at 48.
    setMaximumSize(16777215, 48);
    setWindowTitle(trBar("StatusBar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    m_agcModeButton = new BrixControl::CRadioGroup(this);
    m_agcModeButton->setObjectName(QStringLiteral("agcModeButton"));
    m_agcModeButton->setMinimumSize(48, 48);
    m_layout->addWidget(m_agcModeButton);

    m_slider = new DoubleSliderRuler(this, QString());
    m_slider->setObjectName(QStringLiteral("MuanalAGCWidget"));
    QSizePolicy sliderPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    sliderPolicy.setHorizontalStretch(2);
    m_slider->setSizePolicy(sliderPolicy);
    m_slider->setMinimumSize(0, 48);
    m_slider->setMaximumSize(16777215, 16777215);
    m_layout->addWidget(m_slider);

    m_switchButton = new BrixControl::CRadioIconGroup(this);
    m_switchButton->setObjectName(QStringLiteral("switchButton"));
    m_switchButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_switchButton->setFixedSize(48, 24);
    m_layout->addWidget(m_switchButton);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setMinimumSize(1, 0);
    m_line->setMaximumSize(1, 16777215);
    m_line->setFrameShape(QFrame::StyledPanel);
    m_line->setFrameShadow(QFrame::Raised);
    m_layout->addWidget(m_line);

    m_layout->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_deviceModelLabel = new QLabel(this);
    m_deviceModelLabel->setObjectName(QStringLiteral("DeviceModelLabel"));
    m_deviceModelLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_deviceModelLabel->setLayoutDirection(Qt::LeftToRight);
    m_deviceModelLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Model texts come from picture files: never rich text.
    m_deviceModelLabel->setTextFormat(Qt::PlainText);
    m_layout->addWidget(m_deviceModelLabel);

    m_hintLabel = new HintLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("Hintlabel"));
    m_hintLabel->setFixedSize(24, 24);
    m_layout->addWidget(m_hintLabel);
}

// Checks a range button from code. Signals are held back because buttonClicked leads to
// onSwitchButtonClicked, which writes the setting and clears the pending check. The earlier
// blocking state is put back, so a caller that already blocks the group stays blocked.
void StatusBar::checkSwitchItem(int id)
{
    const bool blocked = m_switchButton->blockSignals(true);
    m_switchButton->setCheckedItem(id);
    m_switchButton->blockSignals(blocked);
}

// Call once, after the constructor has built the widgets: a second call would add the buttons and
// connect the signals again. Listeners of signalChangeAGCModeToolBar should be connected before
// it, since it announces the automatic mode near its end.
void StatusBar::initAgcControls()
{
    // The order of adding fixes the ids 0, 1 and 2, which applyAgcMode and onAgcModeButtonClicked
    // rely on. "Smart" must therefore stay in the group although it has no width.
    m_agcModeButton->addItem(trBar("Auto"));
    m_agcModeButton->addItem(trBar("Smart"));
    m_agcModeButton->addItem(trBar("ManualAyhfpvkl"));
    m_agcModeButton->setButtonSize(QSize(20, 18));
    // "Smart" never shows (after the button size, which would widen it again).
    if (QAbstractButton* smart = m_agcModeButton->getLocalButtonGroup()->button(1)) {
        smart->setMinimumWidth(0);
        smart->setMaximumWidth(0);
    }

    const QString aim = QString::fromLatin1(kAimNormal);
    const QString cam = QString::fromLatin1(kCamNormal);
    m_switchButton->addButton(aim, aim, aim, QString::fromLatin1(kAimChecked), aim);
    m_switchButton->addButton(cam, cam, cam, QString::fromLatin1(kCamChecked), cam);
    m_switchButton->setButtonSize(QSize(24, 24));
    checkSwitchItem(1);
    m_switchButton->installEventFilter(this);
    // The tooltip events arrive at the buttons themselves, so eventFilter has to watch each button
    // and not just the group.
    for (int id : {0, 1}) {
        if (QAbstractButton* button = m_switchButton->getLocalButtonGroup()->button(id))
            button->installEventFilter(this);
    }

    setDeviceTexts(qMakePair(QString(), QString()));
    connect(m_agcModeButton, &BrixControl::CRadioGroup::buttonClicked, this, &StatusBar::onAgcModeButtonClicked);
    connect(m_switchButton, &BrixControl::CRadioGroup::buttonClicked, this, &StatusBar::onSwitchButtonClicked);
    connect(m_slider, &DoubleSliderRuler::signalAgcMannulMode, this, &StatusBar::onAgcModeChanged);
    connect(m_slider, &DoubleSliderRuler::signalManualValueSrcMode, this, &StatusBar::signalManualValueSrcChanged);

    setAttribute(Qt::WA_StyledBackground);
    checkSwitchItem(1);
    // The user's choice on the measurement-unit page is kept; only a missing key is set.
    if (!QSettings().contains(QStringLiteral("international/tempRangeRelev")))
        InternationalSetting().setTempRangeRelev(InternationalSetting::TargetHighLowTemp);

    resetAgcModeToAuto();
    m_hintLabel->hide();
    m_deviceModelLabel->hide();
    m_agcModeButton->hide();
    m_slider->hide();
    m_switchButton->hide();
}

// Puts the buttons on automatic without a click being reported, then tells the tool bar itself,
// because the blocked group cannot.
void StatusBar::resetAgcModeToAuto()
{
    const bool blocked = m_agcModeButton->blockSignals(true);
    m_agcModeButton->setCheckedItem(0);
    m_agcModeButton->blockSignals(blocked);
    emit signalChangeAGCModeToolBar(AgcAuto);
}

void StatusBar::setMainTakedMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    // Setting the same model again would otherwise connect it twice and run onDataChanged twice
    // for each change.
    disconnect(model, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            &StatusBar::onDataChanged);
}

void StatusBar::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    // The previous model is cut off before the pointer is replaced, so its later signals no longer
    // reach the bar. Setting the same model again leaves a single connection.
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    connect(model, &ParamSettingModel::signalModelInited, this, &StatusBar::onParamSettingModelInited);
}

// The pair holds the serial number first and the model second. The label shows just the model; the
// hint gets both.
void StatusBar::setDeviceTexts(const QPair<QString, QString>& texts)
{
    m_deviceModelLabel->setText(texts.second);
    m_hintLabel->setDeviceInfo(texts);
}

void StatusBar::refresh()
{
    QString model;
    QString serial;
    if (m_materialModel) {
        model = m_materialModel->getDeviceModel();
        serial = m_materialModel->getSerialNumber();
    }
    // A long serial number is cut to its last nine bytes in the local encoding: "AB0123456789"
    // becomes "123456789". Without a material model both texts are empty, which clears what was
    // shown before.
    const QByteArray serialBytes = serial.toLocal8Bit();
    if (serialBytes.size() > 9)
        serial = QString::fromLocal8Bit(serialBytes.right(9));
    setDeviceTexts(qMakePair(serial, model));
}

void StatusBar::showInfoLabelsUnlessNeutral()
{
    const bool show = !isNeutralIdentity();
    m_hintLabel->setVisible(show);
    m_deviceModelLabel->setVisible(show);
}

// Brings buttons, slider and tool bar to a mode. It sends signalChangeAGCModeToolBar but not
// signalChangeAGCMode, which the two handlers for user actions send themselves, so a mode read
// from a model is not reported back as a user's choice.
void StatusBar::applyAgcMode(int mode)
{
    // Stands before the comparison with the current mode, so hidden labels can come back even when
    // the mode has not changed.
    if (m_slider->isHidden() || m_switchButton->isHidden() || m_hintLabel->isHidden() ||
        m_deviceModelLabel->isHidden() || m_agcModeButton->isHidden())
        showInfoLabelsUnlessNeutral();
    if (mode == m_currentAgcMode)
        return;
    m_currentAgcMode = mode;
    const bool blocked = m_agcModeButton->blockSignals(true);
    // A mode that is neither manual nor smart is shown and announced as automatic.
    AgcMode announced = AgcAuto;
    if (mode == AgcManual) {
        m_agcModeButton->setCheckedItem(2);
        m_slider->setAutoButtonsVisible(true);
        announced = AgcManual;
    } else if (mode == AgcSmart) {
        m_agcModeButton->setCheckedItem(1);
        m_slider->setAutoButtonsVisible(false);
        announced = AgcSmart;
    } else {
        m_agcModeButton->setCheckedItem(0);
        m_slider->setAutoButtonsVisible(false);
    }
    m_agcModeButton->blockSignals(blocked);
    emit signalChangeAGCModeToolBar(announced);
}

// Sends signalChangeAGCMode even when the clicked mode is already the current one, unlike
// onAgcModeChanged, which stops there.
void StatusBar::onAgcModeButtonClicked(int index)
{
    const AgcMode mode = index == 1 ? AgcSmart : (index == 2 ? AgcManual : AgcAuto);
    applyAgcMode(mode);
    emit signalChangeAGCMode(mode);
    refresh();
}

void StatusBar::onAgcModeChanged(AgcMode enumAgcMode)
{
    if (enumAgcMode == m_currentAgcMode)
        return;
    applyAgcMode(enumAgcMode);
    emit signalChangeAGCMode(enumAgcMode);
}

void StatusBar::onSwitchButtonClicked(int index)
{
    InternationalSetting().setTempRangeRelev(index == 0 ? InternationalSetting::CameraTempRange
                                                        : InternationalSetting::TargetHighLowTemp);
    // The user has chosen a range, so the pending check is dropped; otherwise updateAgcRange could
    // switch a choice of the target range straight back to the camera range. Clearing the clamp
    // note lets the next correction of the values be announced again.
    m_relevanceCheckPending = false;
    m_limitClampNoted = false;
    refresh();
}

// Takes over a change of the material model, unless the bar or its slider caused it, which would
// feed the bar's own change back to it. With no material open it just hides the labels.
void StatusBar::onDataChanged(const QObject* pSender)
{
    // The super-resolution notifier is asked by its class: the analysis library is not
    // linked into the pages' widgets.
    if (pSender == this || pSender == m_slider || (pSender && pSender->inherits("Tarvik::AisrSignalSender")))
        return;
    if (!m_materialModel || !m_materialModel->getInterface()) {
        hideInfoLabels();
        return;
    }
    if (!m_materialModel->getRefreshView())
        return;
    const uint32_t kind = m_materialModel->getChangeType();
    // Kind 2 arms the one-time range check in updateAgcRange and allows a new clamp announcement.
    if (kind == 2) {
        m_relevanceCheckPending = true;
        m_limitClampNoted = false;
    } else if (kind == 7 && m_paramModel && m_paramModel->getAgcMode() == AgcManual && m_slider->isAutoSwitchEnabled()) {
        if (!m_slider->isLeftAutoChecked() && !m_slider->isRightAutoChecked())
            return;
    }
    const int mode = m_materialModel->getInterface() ? m_materialModel->getAgcMode() : AgcAuto;
    applyAgcMode(mode);
    const int type = m_materialModel->materialType();
    m_agcModeButton->setEnabled(type == 2 || type == 3);
    refresh();
}

void StatusBar::onParamSettingModelInited()
{
    if (!m_materialModel || !m_materialModel->getInterface()) {
        hideInfoLabels();
        return;
    }
    showInfoLabelsUnlessNeutral();
    if (m_paramModel)
        applyParamModel();
}

void StatusBar::applyParamModel()
{
    m_slider->hide();
    m_switchButton->hide();
    m_hintLabel->hide();
    m_deviceModelLabel->hide();
    refresh();
    // applyAgcMode finds the controls hidden above and brings the labels back, even if the mode is
    // the current one. For mode 0 it is not called and they stay hidden.
    if (m_paramModel && m_paramModel->getAgcMode() != 0)
        applyAgcMode(m_paramModel->getAgcMode());
}

void StatusBar::hideAgcArea()
{
    m_slider->hide();
    m_switchButton->hide();
    m_hintLabel->hide();
    m_deviceModelLabel->hide();
}

void StatusBar::hideInfoLabels()
{
    m_hintLabel->hide();
    m_deviceModelLabel->hide();
}

void StatusBar::setInfoLabelsHidden(bool hidden)
{
    // A neutral brand keeps the labels hidden even when the caller asks to show them.
    const bool show = !hidden && !isNeutralIdentity();
    m_hintLabel->setVisible(show);
    m_deviceModelLabel->setVisible(show);
}

void StatusBar::onUpdateTempUnit(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum)
{
    refresh();
}

void StatusBar::onUpdateTempRangeRelv(InternationalSetting::TempRangeRelevanceEnum,
                                      InternationalSetting::TempRangeRelevanceEnum)
{
    refresh();
}

void StatusBar::onTempRangeChanged(mint32)
{
    refresh();
}

void StatusBar::onSetEnabled(bool bEnable)
{
    m_slider->setEnabled(bEnable);
}

void StatusBar::onManualValueSrcMode()
{
}

// Shows the tooltip of the button under the mouse. The event is not consumed, so the button still
// handles it afterwards.
bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        QButtonGroup* group = m_switchButton->getLocalButtonGroup();
        if (watched == group->button(0))
            BrixControl::CToolTip::showText(QPoint(0, 0), trBar("CameraTemperatureRanXwElspcM"), group->button(0));
        else if (watched == group->button(1))
            BrixControl::CToolTip::showText(QPoint(0, 0), trBar("TargetHighAndLowTempVMXAkkZx"), group->button(1));
    }
    return QWidget::eventFilter(watched, event);
}

// Converts Celsius for the slider. Celsius, or a unit other than Kelvin and Fahrenheit, passes
// through unchanged. For those two the value is first cut towards zero to a multiple of 1/8192, so
// 0.0001 becomes 0. The factors are deliberately distinct from the textbook ones in effect: 25
// gives about 298.1499 in Kelvin and 100 gives about 211.993 in Fahrenheit. A value that is not
// finite, or overflows when scaled, skips the cut.
double StatusBar::toDisplayUnit(double celsius) const
{
    const int unit = tempUnitSetting();
    if (unit != InternationalSetting::Kelvin && unit != InternationalSetting::Fahrenheit)
        return celsius;
    const double scaled = celsius * 8192.0;
    const float quantised =
        std::isfinite(scaled) ? static_cast<float>(std::trunc(scaled) / 8192.0) : static_cast<float>(celsius);
    if (unit == InternationalSetting::Kelvin)
        return static_cast<double>(quantised + 273.1499f);
    return static_cast<double>(quantised * 1.7999268f + 32.0f);
}

// Sets the slider in order: unit, span, markers, values. It reads the picture's extremes from the
// global rule result and may itself switch the range setting, hide the controls or send corrected
// values.
void StatusBar::updateAgcRange()
{
    if (!m_materialModel)
        return;
    InternationalSetting settings;
    m_slider->setUnitSuffix(temperatureUnitSymbol(settings.tempUnit()));

    const RuleResult global = m_materialModel->getGlobalRuleResult();
    const float minimum = global.fMinTemp;
    const float maximum = global.fMaxTemp;
    TemperaturePair camera;
    TemperaturePair agc;
    if (m_materialModel->getInterface()) {
        camera = m_materialModel->getCameraTempRange();
        agc = m_materialModel->getTempRange();
    }
    const bool autoSwitch = m_slider->isAutoSwitchEnabled();
    if (autoSwitch) {
        // A side with its automatic box ticked follows the picture's extreme instead of the stored
        // value.
        if (m_slider->isLeftAutoChecked())
            agc.low = minimum;
        if (m_slider->isRightAutoChecked())
            agc.high = maximum;
    }

    const int relevance = settings.tempRangeRelev();
    float spanLeft = 0.0f;
    float spanRight = 0.0f;
    if (relevance == 0) {
        spanLeft = camera.low;
        spanRight = camera.high;
    } else if (relevance == 1 && !autoSwitch) {
        const float diff = maximum - minimum;
        // Half the spread is added on both sides: a picture from 20 to 40 gives a span from 10 to
        // 50.
        spanLeft = minimum - diff / 2;
        spanRight = maximum + diff / 2;
    } else if (relevance == 1) {
        const float diff = maximum - minimum;
        // The step is about a tenth of the spread, rounded up to whole degrees. For a picture from
        // 20 to 47 with both sides automatic, the spread 27 gives step 3 and extent 27. The left
        // end is -7, raised to the multiple -6, and the right end is 74, raised to 75.
        float step = std::trunc(std::ceil(diff / 10.0f));
        // A uniform picture has no spread: a step below 1 would divide by zero.
        if (!(step >= 1.0f))
            step = 1.0f;
        const float extent = std::trunc(std::ceil(diff / step) * step);
        spanLeft = std::ceil((agc.low - extent) / step) * step;
        spanRight = std::ceil((extent + agc.high) / step) * step;
    } else {
        return;
    }
    if (std::isnan(spanLeft) || std::isnan(spanRight)) {
        if (relevance == 0) {
            qDebug().nospace() << "04 AGC_ERROR: imageTempRangePair = " << camera.low
                               << ", imageTempRangePair.second = " << camera.high;
        } else {
            qDebug().nospace() << "04 AGC_ERROR: struThermResult.minTemp = " << minimum
                               << ", struThermResult.minTemp = " << minimum;
            if (autoSwitch)
                qDebug().nospace() << "04 AGC_ERROR: agcValuePair.first = " << agc.low
                                   << ", agcValuePair.second = " << agc.high;
        }
        qDebug().nospace() << "04 AGC_ERROR: spanRangePair = " << spanLeft << ", spanRangePair.second = " << spanRight;
    }
    m_slider->setSpan(toDisplayUnit(spanLeft), toDisplayUnit(spanRight));

    // The markers are the part of the picture's range inside the span. With a span from -20 to
    // 150, a picture from 20 to 200 is marked from 20 to 150.
    float markLow = spanLeft - minimum > 0.001f ? spanLeft : minimum;
    float markHigh = spanRight - maximum > 0.001f ? maximum : spanRight;
    if (autoSwitch) {
        // A picture wholly outside the span would give crossed markers, so both move to the nearer
        // end.
        if (spanLeft > maximum)
            markLow = markHigh = spanLeft;
        if (minimum > spanRight)
            markLow = markHigh = spanRight;
    }
    m_slider->setMarkerRange(toDisplayUnit(markLow), toDisplayUnit(markHigh));

    double vl = toDisplayUnit(agc.low);
    double vr = toDisplayUnit(agc.high);
    const double sl = toDisplayUnit(spanLeft);
    const double sr = toDisplayUnit(spanRight);
    // Runs once after a change of kind 2. If a value sticks out of the target span by more than
    // 0.1 display degrees, such as 5 for a span starting at 10, the setting moves to the camera
    // range. It returns before the values are clamped or sent, so they are not cut to a span that
    // no longer applies.
    if (relevance == 1 && m_relevanceCheckPending) {
        m_relevanceCheckPending = false;
        if (sl - vl > 0.1 || vr - sr > 0.1) {
            settings.setTempRangeRelev(InternationalSetting::CameraTempRange);
            checkSwitchItem(0);
            refresh();
            return;
        }
    }
    m_relevanceCheckPending = false;
    bool changed = false;
    // A value beyond the span is pulled to its end, with 0.1 of tolerance for rounding. Just the
    // first such correction marks the values as changed; later ones move the slider without
    // another signal until a change of kind 2 or a click on the range switch clears the note.
    if (vl - sl < -0.1) {
        vl = sl;
        if (!m_limitClampNoted) {
            m_limitClampNoted = true;
            changed = true;
        }
    }
    if (vr - sr > 0.1) {
        vr = sr;
        if (!m_limitClampNoted) {
            m_limitClampNoted = true;
            changed = true;
        }
    }
    // Values that meet within 0.01 or cross leave no usable range; when both states are also
    // nonzero, the controls are hidden and nothing is sent.
    if ((vl - vr > 0.01 || std::fabs(vl - vr) < 0.01) && global.iMaxState != 0 && global.iMinState != 0) {
        m_slider->hide();
        m_switchButton->hide();
        m_agcModeButton->hide();
        return;
    }
    // Values that still cross are replaced by the whole span: 45 and 30 in a span from 10 to 50
    // become 10 and 50.
    if (static_cast<float>(vl - vr) > 0.01f) {
        vl = sl;
        vr = sr;
        changed = true;
    }
    // The slider is set silently so that it does not report this as a user's change. A remaining
    // crossing of up to 0.01 leaves its old values in place.
    if (vl <= vr)
        m_slider->setValuesSilently(vl, vr);
    // Listeners get Celsius whatever unit is displayed, and hear only of values corrected here.
    if (changed)
        emit signalAgcValueChanged(toCelsius(vl), toCelsius(vr));
}

} // namespace Tarvik
