// The dialog in which the user picks the colour of normal rules and the alarm colour from a
// fixed palette of twelve colours. It stores nothing: the caller reads both colours after a
// confirmed run. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QColor>

class QGridLayout;
class QVBoxLayout;

namespace BrixControl {
class CComboBox;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class SelecColorDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    SelecColorDialog();

    // Always opaque.
    QColor ruleColor() const;
    QColor alarmColor() const;
    // Select the palette entry with the colour's RGB (alpha ignored); no match keeps the
    // current entry.
    void setRuleColor(const QColor& color);
    void setAlarmColor(const QColor& color);

    BrixControl::CComboBox* ruleColorBox() const { return m_pColorCombox; }
    BrixControl::CComboBox* alarmColorBox() const { return m_pAlarmColorCombox; }

public slots:
    void onConfirm();

private:
    void setupForm(QWidget* form);
    void initUi();

    QVBoxLayout* m_verticalLayout = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    BrixControl::CLabel* m_label2 = nullptr;
    BrixControl::CComboBox* m_pColorCombox = nullptr;
    BrixControl::CLabel* m_label3 = nullptr;
    BrixControl::CComboBox* m_pAlarmColorCombox = nullptr;
};

} // namespace Tarvik
