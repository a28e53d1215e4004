// The advanced edit dialog of a radiometric picture: brightness, contrast, sharpening and the
// digital noise reduction with its level. It only edits its value record; the picture page
// fills it, previews and applies the values.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QPointer>

#include <cstdint>

class QPushButton;

namespace BrixControl {
class CBaseComboBox;
class CLinkButton;
class CLineEdit;
class CSlider;
} // namespace BrixControl

namespace Tarvik {

struct AdvancedEditParam
{
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t sharpening = 0;
    uint8_t dnrMode = 0;
    int32_t dnrParam1 = 0;
    int32_t dnrParam2 = 0;
    int32_t noiseReductionLevel = 0;
};

class AdvancedEditDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    AdvancedEditDialog();
    ~AdvancedEditDialog() override;

    // Stores the record and shows it (sliders clamp to 0..100 and write back).
    void setAdvancedEditParam(const AdvancedEditParam& param);
    // The record; it follows every slider move and finished box edit at once.
    AdvancedEditParam advancedEditParam() const { return m_param; }
    void updateControls();
    // Custom bottom button 0; its caller connects the preview.
    QPushButton* previewButton() const;
    BrixControl::CLinkButton* defaultButton() const { return m_defaultButton; }

private slots:
    void onBrightnessSliderChanged();
    void onContrastSliderChanged();
    void onSharpeningSliderChanged();
    void onNoiseReductionLevelSliderChanged();
    void onDigitalNoiseReductionSelected(int index);
    void onBrightnessEditFinished();
    void onContrastFinished();
    void onSharpeningFinished();
    void onNoiseReductionLevelFinished();
    void onDefaultConfigClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row
    {
        BrixControl::CSlider* slider = nullptr;
        BrixControl::CLineEdit* box = nullptr;
        int32_t AdvancedEditParam::*field = nullptr;
    };
    void buildForm();
    void sliderMoved(const Row& row);
    void boxFinished(const Row& row);
    const Row* rowOfBox(const QObject* box) const;

    AdvancedEditParam m_param;
    Row m_brightness;
    Row m_contrast;
    Row m_sharpening;
    Row m_level;
    BrixControl::CBaseComboBox* m_dnrCombo = nullptr;
    BrixControl::CLinkButton* m_defaultButton = nullptr;
    QPointer<QObject> m_lastPressed;
};

} // namespace Tarvik
