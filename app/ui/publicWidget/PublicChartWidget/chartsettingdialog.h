// The histogram's settings dialog: number of groups (1..200) and bar colour.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

namespace BrixControl {
class CBaseComboBox;
class CLabel;
class CLineEdit;
} // namespace BrixControl

namespace Tarvik {

class ChartSettingDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // Valid group counts of the histogram.
    static constexpr int MinGroupCount = 1;
    static constexpr int MaxGroupCount = 200;

    explicit ChartSettingDialog(QWidget* parent = nullptr);

    // The number edit's text as a base-10 integer, 0 when empty.
    int number() const;
    void setNumber(int number);
    // The 0xRRGGBB of the current colour entry.
    int color() const;
    // Selects the first entry with this colour; an unknown colour keeps the selection.
    void setColor(int rgb);

private slots:
    // Accepts when the number is a valid group count; otherwise stays open and says why.
    void onConfirm();
    void onCancel();

private:
    BrixControl::CLabel* m_pLabel = nullptr;
    BrixControl::CLineEdit* m_pNumber = nullptr;
    BrixControl::CLabel* m_pLabel2 = nullptr;
    BrixControl::CBaseComboBox* m_pColorCombox = nullptr;
};

} // namespace Tarvik
