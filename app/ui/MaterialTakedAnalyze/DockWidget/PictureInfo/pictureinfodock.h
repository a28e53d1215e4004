// The dock of the picture analysis page that tells what the current picture is: a preview of
// its visible picture with its colour tag and file name, and a column of rows (remark, kind,
// shooting time, resolutions, camera range, altitude, position, direction, lens, maker,
// magnification, device texts and file dates). A row without a value hides itself. Two
// header buttons open the text remark editor and the voice note popup.
//
// The dock reads the page's material model only: an edited remark leaves as
// signalTextRemarkChanged. Refreshes are coalesced per dock and run on the GUI thread as
// free-time tasks. GUI thread only.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/model/chartModel/slotcombine.h"
#include "core/settings/basesetting.h"

#include <QPair>
#include <QString>

#include <array>

class QFontMetrics;
class QGridLayout;
class QLabel;
class QPushButton;

namespace BrixControl {
class CIconPushButton;
class CScrollArea;
} // namespace BrixControl

namespace Tarvik {

class MainTakedMaterialModel;
class RemarkFieldTextEdit;
class VoiceRemark;

class PictureInfoDock : public SlotCombineWidget
{
    Q_OBJECT
public:
    // The information rows, top to bottom.
    enum Row {
        RemarkRow,
        KindRow,
        ShootTimeRow,
        RawResolutionRow,
        NormalResolutionRow,
        ThermalResolutionRow,
        SuperResolutionRow,
        VisibleResolutionRow,
        TempRangeRow,
        AltitudeRow,
        PositionRow,
        DirectionRow,
        LensRow,
        ManufacturerRow,
        MagnificationRow,
        ExtraInfoRow,
        DeviceModelRow,
        SerialNumberRow,
        AssetNumberRow,
        CreatedRow,
        ModifiedRow,
        RowCount
    };

    explicit PictureInfoDock(QWidget* parent = nullptr);
    ~PictureInfoDock() override;

    // A null model is ignored; the first refresh comes with the model's next change.
    void setMainTakedMaterialModel(MainTakedMaterialModel* model);
    void doSlot() override;

    QLabel* titleLabel(Row row) const { return m_rows[row].title; }
    QLabel* valueLabel(Row row) const { return m_rows[row].value; }
    RemarkFieldTextEdit* remarkEditor() const { return m_remarkEditor; }
    VoiceRemark* voiceRemark() const { return m_voiceRemark; }
    // Refreshes run since construction.
    int refreshCount() const { return m_refreshes; }

    // The remark wrapped to the width (tabs as four spaces, lines broken at spaces, inside a
    // word only when it alone is wider, at least one character per line) and its line count.
    QPair<QString, int> formatTextRemark(const QString& text, const QFontMetrics& metrics, int width) const;
    // Rebuilds every row from the model at once (requests run it later, coalesced).
    void refreshInformation();

signals:
    void signalTextRemarkChanged(QString text);

public slots:
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onUpdateDistUnit(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current);
    void onResetWidget();
    void onSetEnabled(bool bEnable);
    void onDataChanged(const QObject* pSender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onTextRemarkToolButton();
    void onEditTextRemarkFinish(QString text);
    void onVoiceRemarkToolButton();

private:
    struct RowLabels
    {
        QLabel* title = nullptr;
        QLabel* value = nullptr;
    };

    void setupForm();
    void requestRefresh();
    void updateTextRemarkRow();
    void updateMaterialTypeAndDates();
    void applyCapabilityVisibility(const MaterialCapability& capability);
    void fitHeaderToWidth();
    void showPlaceholderPicture();
    QPixmap previewPicture() const;
    void showPicture(const QPixmap& pixmap);
    void showRow(Row row, bool shown, const QString& value = QString());
    void setRowVisible(Row row, bool visible);
    bool isChanging() const;

    std::array<RowLabels, RowCount> m_rows{};
    QWidget* m_header = nullptr;
    QWidget* m_informationWidget = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QPushButton* m_colorTagButton = nullptr;
    QLabel* m_nameLabel = nullptr;
    BrixControl::CIconPushButton* m_textButton = nullptr;
    BrixControl::CIconPushButton* m_voiceButton = nullptr;
    BrixControl::CScrollArea* m_scrollArea = nullptr;
    RemarkFieldTextEdit* m_remarkEditor = nullptr;
    VoiceRemark* m_voiceRemark = nullptr;
    MainTakedMaterialModel* m_model = nullptr;
    int m_refreshes = 0;
};

} // namespace Tarvik
