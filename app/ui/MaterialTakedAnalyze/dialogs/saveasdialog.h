// The choice of the picture kind for saving under another name: the first option (checked
// at start) or the second. No command of the page opens it.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

namespace BrixControl {
class CRadioButton;
}

namespace Tarvik {

class SaveAsDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit SaveAsDialog(QWidget* parent = nullptr);
    ~SaveAsDialog() override;

    bool isFirstOptionChecked() const;

private:
    BrixControl::CRadioButton* m_first = nullptr;
    BrixControl::CRadioButton* m_second = nullptr;
};

} // namespace Tarvik
