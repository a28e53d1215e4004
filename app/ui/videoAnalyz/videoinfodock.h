// The content of the video-information dock: the open video's file name and a grid of title
// and value rows read from the stream information the video model keeps (shooting time,
// resolution, temperature range, position, altitude, direction, optical zoom, frame rate,
// frame count, duration, device model, serial number). A row without a value is hidden.
// Texts that come from the file are shown as plain text.
#pragma once

#include "app/model/chartModel/slotcombine.h"
#include "core/settings/basesetting.h"

#include <QPointer>

#include <array>
#include <cstdint>

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class ParamSettingModel;
class VideoTakedMaterialModel;

class VideoInfoDock : public SlotCombineWidget
{
    Q_OBJECT
public:
    enum Row { ShootTime, ThermalRes, TempRange, Gps, Altitude, Direction, OpticalZoom, Fps, FrameCount, TotalTime,
               DeviceModel, SerialNo, RowCount };

    explicit VideoInfoDock(QWidget* parent = nullptr);
    ~VideoInfoDock() override;

    void doSlot() override {}
    void setMainTakedMaterialModel(VideoTakedMaterialModel* model);
    // The manager's name for the same binding.
    void setMaterialModel(VideoTakedMaterialModel* model) { setMainTakedMaterialModel(model); }
    void setParamSettingModel(ParamSettingModel* model);
    // "Unknown" as file name, every value emptied.
    void clear();
    void updateTempRangeText();
    // The compass text of a heading in degrees.
    static QString directionText(float heading);

    BrixControl::CLabel* fileNameLabel() const { return m_fileName; }
    BrixControl::CLabel* titleLabel(Row row) const { return m_titles[row]; }
    BrixControl::CLabel* valueLabel(Row row) const { return m_values[row]; }

public slots:
    void onVideoPrepared();
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous = InternationalSetting::Celsius,
                          InternationalSetting::TempUnitEnum current = InternationalSetting::Celsius);
    void onDataChanged(const QObject*) {}

private:
    void setupForm();
    void showRow(Row row, const QString& value);
    void hideRow(Row row);
    QString tempRangeText() const;

    QPointer<VideoTakedMaterialModel> m_model;
    BrixControl::CLabel* m_fileName = nullptr;
    std::array<BrixControl::CLabel*, RowCount> m_titles{};
    std::array<BrixControl::CLabel*, RowCount> m_values{};
    uint8_t m_rangeFlag = 0;
    int32_t m_rangeLow = 0;
    int32_t m_rangeHigh = 0;
};

} // namespace Tarvik
