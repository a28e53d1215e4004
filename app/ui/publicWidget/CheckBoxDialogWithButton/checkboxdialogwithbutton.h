// The program's general question dialog: an icon of a kind, a message, an optional check box
// with its own text, and the Confirm and Cancel buttons of the base dialog. Callers fill it,
// run exec once and read isCheckBoxChecked where they showed the check row.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

namespace BrixControl {
class CCheckBox;
class CFieldTextEdit;
class CIconTextPushButton;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class CheckBoxDialogWithButton : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    enum IconType { Success = 0, Error = 1, Notice = 2, Question = 3, Info = 4 };

    explicit CheckBoxDialogWithButton(QWidget* parent = nullptr);

    // The kind's picture; any other value shows the question picture.
    void setIconType(int type);
    // Shows or hides the check row with the trimmed text; the check state stays as it is. Call
    // before setTipText: the dialog's size depends on it.
    void setCheckBoxText(bool show, const QString& text);
    void clearCheckBox();
    // Shows the trimmed message and fixes the dialog's size by its length.
    void setTipText(const QString& text);
    bool isCheckBoxChecked() const;

    // The resource path of an icon kind.
    static QString iconPath(int type);

private:
    void setupUi();

    bool m_showCheckBox = false;
    QWidget* m_titleRow = nullptr;
    BrixControl::CLabel* m_titleLabel = nullptr;
    BrixControl::CIconTextPushButton* m_titleBtn = nullptr;
    BrixControl::CLabel* m_pixmapLabel = nullptr;
    BrixControl::CLabel* m_pixmapMsg = nullptr;
    BrixControl::CFieldTextEdit* m_pixmapLongMsg = nullptr;
    QWidget* m_checkboxWidget = nullptr;
    BrixControl::CCheckBox* m_checkBoxState = nullptr;
    BrixControl::CLabel* m_checkBoxMsg = nullptr;
};

} // namespace Tarvik
