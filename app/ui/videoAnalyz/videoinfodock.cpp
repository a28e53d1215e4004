/*
 * Lays out twelve pairs of title and value labels once, in the constructor, and refills them when
 * the parameter model signals that it was initialised. The row number ties the parts together: one
 * index picks the table entry, the grid line and the two label pointers. A video model has to be
 * bound before that signal arrives, or onVideoPrepared returns without touching a label. The raw
 * temperature range is kept in members, so a change of unit can rewrite that row without reading
 * the stream information again.
 */
#include "app/ui/videoAnalyz/videoinfodock.h"

#include "app/model/paramsettingmodel.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QDateTime>
#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

namespace {

// Object names of a row's two labels and the translation key of its title. The key is merely
// marked in the table and goes through tr() in setupForm, which lets the table be constexpr.
struct RowForm
{
    const char* title;
    const char* titleKey;
    const char* value;
};

// The order must match the Row enum, because setupForm uses one index for this table and for the
// label arrays. A new enumerator without an entry here would leave null names in the last element.
constexpr RowForm kRows[VideoInfoDock::RowCount] = {
    {"pShootTimeTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "ShootingTimemNWeGOCiNp"), "pShootTimeValueLabel"},
    {"pThermalResTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "IR ResolutionName"), "pThermalResValueLabel"},
    {"pTempRangeTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "Steaming the temperaName"),
     "pTempRangeValueLabel"},
    {"pGpsTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "LatitudeAndLongitude"), "pGpsValueLabel"},
    {"pAltitudeTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "AtAnAltitudeOfRvGUZsUzNc"), "pAltitudeValueLabel"},
    {"pDirectionTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "Direction"), "pDirectionValueLabel"},
    {"pOpticalZoomTitileLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "MagnificationOfLensName"),
     "pOpticalZoomValueLabel"},
    {"pFpsTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "The frame rateName"), "pFpsValueLabel"},
    {"pFrameCountTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "Total frame countName"), "pFrameCountValueLabel"},
    {"pTotalTimeTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "For a long timeName"), "pTotalTimeValueLabel"},
    {"pDeviceModeTitlelLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "InstrumentModelgIjAkWrhgo"),
     "pDeviceModeValuelLabel"},
    {"pDeviceSerialNoTitleLabel", QT_TRANSLATE_NOOP("Tarvik::VideoInfoDock", "TheSerialNumberuFqfkekG"),
     "pDeviceSerialNoValueLabel"},
};

// The parent owns the label. Its height is pinned to one text line of 16 pixels; the position row
// is the one that onVideoPrepared later doubles.
BrixControl::CLabel* rowLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumHeight(16);
    label->setMaximumHeight(16);
    // Texts from the file must not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// "hh:mm:ss" of a count of seconds; hours are counted, not wrapped after a day.
QString durationText(int64_t seconds)
{
    // rightJustified pads but does not cut, so large hour counts keep all their digits: 3725 s
    // gives 01:02:05 and 360000 s gives 100:00:00.
    const auto two = [](int64_t v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}

} // namespace

VideoInfoDock::VideoInfoDock(QWidget* parent) : SlotCombineWidget(parent)
{
    // A plain QWidget subclass does not paint the background of its style sheet unless this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    // The first selector of the style sheet matches this name; the second matches the contents
    // widget, which setupForm names.
    setObjectName(QStringLiteral("VideoInfoDock"));
    // The dark ground of the analysis pages, on which the light labels read.
    setStyleSheet(QStringLiteral("#VideoInfoDock, #scrollAreaWidgetContents_4 { background: #2B2D31; }"));
    setupForm();
}

VideoInfoDock::~VideoInfoDock() = default;

void VideoInfoDock::setupForm()
{
    resize(304, 332);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_8"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new BrixControl::CScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent, since the scroll area takes ownership in setWidget below.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_4"));
    contents->setGeometry(0, 0, 302, 330);
    auto* contentsLayout = new QGridLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("gridLayout_4"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(6);
    auto* frame = new QFrame(contents);
    frame->setObjectName(QStringLiteral("frame_2"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout"));
    frameLayout->setSpacing(14);
    frameLayout->setContentsMargins(11, 11, 11, 11);
    m_fileName = rowLabel(frame, "pFileNameLabel", tr("Test"));
    frameLayout->addWidget(m_fileName);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    for (int row = 0; row < RowCount; ++row) {
        m_titles[row] = rowLabel(frame, kRows[row].title, tr(kRows[row].titleKey));
        m_values[row] = rowLabel(frame, kRows[row].value, row == DeviceModel ? QString() : tr("Test"));
        grid->addWidget(m_titles[row], row, 0);
        grid->addWidget(m_values[row], row, 1);
    }
    // The stretching spacer sits in the line after the last row and takes the spare height, so the
    // remaining rows stay together at the top when others are hidden.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), RowCount, 0);
    grid->setColumnStretch(1, 1);
    frameLayout->addLayout(grid);
    column->addWidget(frame);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    contentsLayout->addLayout(column, 0, 0);
    // Qt needs the layout to be in place before the widget is handed over; with a layout added
    // later the contents would not become visible.
    scroll->setWidget(contents);
    scroll->setScrollBarAlwaysShow(true);
    outer->addWidget(scroll, 0, 0);
}

// A null model is ignored and the earlier binding stays. Binding does not fill the form; that
// waits for the parameter model's signal. The pointer is a QPointer and turns null when the model
// is destroyed.
void VideoInfoDock::setMainTakedMaterialModel(VideoTakedMaterialModel* model)
{
    if (!model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
}

// The unique connection keeps a second call with the same model from filling the form twice per
// signal.
void VideoInfoDock::setParamSettingModel(ParamSettingModel* model)
{
    if (model)
        connect(model, &ParamSettingModel::signalModelInited, this, &VideoInfoDock::onVideoPrepared,
                Qt::UniqueConnection);
}

void VideoInfoDock::showRow(Row row, const QString& value)
{
    m_values[row]->setText(value);
    m_titles[row]->show();
    m_values[row]->show();
}

// The old text stays in the hidden label, so whoever shows the row again must set a new value, as
// showRow does.
void VideoInfoDock::hideRow(Row row)
{
    m_titles[row]->hide();
    m_values[row]->hide();
}

// Leaves the visibility of the rows and the stored temperature range as they are.
void VideoInfoDock::clear()
{
    m_fileName->setText(tr("Unknown"));
    for (BrixControl::CLabel* value : m_values)
        value->clear();
}

// The range is held in 1/512 degree: -10240 and 76800 are -20 and 150 before conversion. The
// no-break space keeps the unit on the line of its number.
QString VideoInfoDock::tempRangeText() const
{
    const int unit = InternationalSetting().tempUnit();
    const double low = convertTemperature(m_rangeLow / 512.0, 0, unit);
    const double high = convertTemperature(m_rangeHigh / 512.0, 0, unit);
    return QStringLiteral("%1~%2\u00A0%3").arg(formatNumber(low, 1), formatNumber(high, 1), temperatureUnitSymbol(unit));
}

void VideoInfoDock::onVideoPrepared()
{
    if (!m_model)
        return;
    const OndraSDK::StreamDataInfo info = *m_model->streamInfo();
    const OndraSDK::StreamBasicInfo& basic = info.basicInfo;
    const auto& device = info.deviceInfo;

    const QString path = m_model->filePath();
    // Without a slash lastIndexOf gives -1 and mid starts at 0, so a bare name is kept whole;
    // "/videos/a.mp4" is cut at 8 and gives "a.mp4".
    m_fileName->setText(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));

    // A video without a shooting time holds 0 (or the "no time" marker): no row, never the
    // start of 1970.
    const bool timed = device.shootTime > 0 && device.shootTime != kNoTimeValue;
    // The stored seconds count as UTC and are shown in the local time zone of the computer.
    const QDateTime shot = QDateTime::fromSecsSinceEpoch(device.shootTime, Qt::UTC).toLocalTime();
    if (timed && shot.isValid())
        showRow(ShootTime, shot.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    else
        hideRow(ShootTime);

    if (basic.width != 0 && basic.height != 0)
        showRow(ThermalRes, resolutionText(basic.width, basic.height));
    else
        hideRow(ThermalRes);

    // One end may be 0, so the row is hidden only when both are: 0 and 76800 still show as a range
    // from 0 to 150 degrees Celsius.
    if (device.rangeLow != 0 || device.rangeHigh != 0) {
        m_rangeFlag = device.rangeIndex;
        m_rangeLow = device.rangeLow;
        m_rangeHigh = device.rangeHigh;
        showRow(TempRange, tempRangeText());
    } else {
        hideRow(TempRange);
    }

    BrixControl::CLabel* gps = m_values[Gps];
    bool gpsShown = false;
    // Coordinates are in 1/65536 degree, so 7602176 is 116 degrees. Both have to be present and at
    // least 0.0001 degree from zero: a raw 6 (0.00009) is dropped, a raw 7 (0.00011) passes.
    if (device.longitude != 0 && device.latitude != 0) {
        const float longitude = float(device.longitude / 65536.0);
        const float latitude = float(device.latitude / 65536.0);
        const QString lonText = longitudeText(longitude);
        const QString latText = latitudeText(latitude);
        if (std::fabs(longitude) >= 0.0001f && std::fabs(latitude) >= 0.0001f && !lonText.isEmpty() &&
            !latText.isEmpty() && !std::isnan(longitude) && !std::isnan(latitude)) {
            // Longitude and latitude take a line each, hence twice the usual 16 pixels.
            gps->setFixedHeight(32);
            showRow(Gps, lonText + QLatin1Char('\n') + latText);
            gpsShown = true;
        } else {
            gps->setFixedHeight(16);
            gps->clear();
        }
    }
    if (!gpsShown)
        hideRow(Gps);

    if (device.altitude != 0) {
        const int unit = InternationalSetting().lengthUnit();
        // The stored value is metres in 1/65536: 6553600 is 100 m, or about 328.084 feet.
        double altitude = device.altitude / 65536.0;
        if (unit == InternationalSetting::Foot)
            altitude /= 0.3048;
        else if (unit == InternationalSetting::Millimetre)
            altitude *= 1000.0;
        showRow(Altitude, formatNumber(altitude, 4) + QChar(0x00A0) + lengthUnitSymbol(unit));
    } else {
        hideRow(Altitude);
    }

    // A heading of -1 (raw -512) marks a missing direction. 0 is a real heading and is shown,
    // unlike the zeros of the other rows.
    const float heading = float(device.direction / 512.0);
    if (std::fabs(heading + 1.0f) < 0.0001f || BrandkitSpace::Brandkit::isNeutral())
        hideRow(Direction);
    else
        showRow(Direction, directionText(heading));

    // The lens factor (1/512), as the camera set-up stores it and the picture information
    // shows it; the optics ratio beside it is a calibration value of the camera.
    if (device.digitalZoom != 0)
        showRow(OpticalZoom, formatNumber(device.digitalZoom / 512.0, 2));
    else
        hideRow(OpticalZoom);

    if (basic.frameRate != 0)
        showRow(Fps, QString::number(basic.frameRate) + tr("frameName"));
    else
        hideRow(Fps);

    if (basic.frameTotal != 0)
        showRow(FrameCount, QString::number(basic.frameTotal));
    else
        hideRow(FrameCount);

    if (basic.totalTime != 0)
        showRow(TotalTime, durationText(basic.totalTime));
    else
        hideRow(TotalTime);

    // The row always shows; a recording without a model says so with a dash, not a blank.
    m_titles[DeviceModel]->show();
    m_values[DeviceModel]->show();
    m_values[DeviceModel]->setText(device.model.empty() ? QStringLiteral("-") : QString::fromStdString(device.model));

    if (!device.serialNumber.empty())
        showRow(SerialNo, QString::fromStdString(device.serialNumber));
    else
        hideRow(SerialNo);
}

// Both arguments are ignored: the text takes the unit from the settings, which must hold the new
// one before this slot runs.
void VideoInfoDock::onUpdateTempUnit(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum)
{
    updateTempRangeText();
}

// Sets the text without showing the row, so a range hidden for want of values stays hidden.
void VideoInfoDock::updateTempRangeText()
{
    if (m_model && !m_model->isEmpty())
        m_values[TempRange]->setText(tempRangeText());
}

QString VideoInfoDock::directionText(float heading)
{
    // In the library's and the analysis window's words.
    return compassDirectionText(heading);
}

} // namespace Tarvik
