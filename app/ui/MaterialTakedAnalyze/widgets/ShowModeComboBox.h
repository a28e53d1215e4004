// The show-mode selector of the picture tool bar: a read-only line edit with the current
// mode's name and a drop button that opens the tile popup below it.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"

#include <QPointer>
#include <QWidget>

namespace BrixControl {
class CLineEdit;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

class DropDownPopup;
class ShowModeSelectWidget;

class ShowModeComboBox : public QWidget
{
    Q_OBJECT
public:
    // The popup becomes a child of the given parent (a tool window without frame).
    explicit ShowModeComboBox(QWidget* parent = nullptr);
    ~ShowModeComboBox() override;

    // Selects the mode's tile, shows its option row and its name; emits nothing.
    void setShowMode(int mode);
    int showMode() const;
    void setModeEnabled(int mode, bool enabled);
    void setMixAlpha(int value);

    ShowModeSelectWidget* popup() const { return m_popup; }
    DropDownPopup* dropDown() const { return m_dropDown; }

signals:
    void signalShowModeChanged(mint32 iShowMode);
    void signalOpticalComponentSetting(mint32 iOpcComp);
    void signalFuseAlignOpend();
    void signalPipDlgShow();

private slots:
    void onToolBtnClicked();
    void onShowModeSelect(mint32 iShowMode, QString strModeText);

private:
    BrixControl::CLineEdit* m_lineEdit = nullptr;
    BrixControl::CToolButton* m_dropButton = nullptr;
    QPointer<ShowModeSelectWidget> m_popup;
    DropDownPopup* m_dropDown = nullptr;
};

} // namespace Tarvik
