// The alignment row of the configuration panels: three exclusive icon buttons for left,
// centre and right. The setter shows a value without emitting; each click emits the
// button's alignment flags, also on the button already checked. GUI thread only.
#pragma once

#include <QWidget>

#include <memory>

class QButtonGroup;

namespace Tarvik {

class Ui_AlignSettingWidget;

class AlignSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AlignSettingWidget(QWidget* parent = nullptr);
    ~AlignSettingWidget() override;

    // 1 checks left, 4 centre, 2 right; any other value (combined flags too) checks none.
    void setAlignment(int alignment);
    QButtonGroup* buttonGroup() const;

signals:
    void signalAlignmentChanged(int alignment);

private slots:
    void onAlignmentButtonClicked(int id);

private:
    std::unique_ptr<Ui_AlignSettingWidget> ui;
    QButtonGroup* m_buttonGroup = nullptr;
};

} // namespace Tarvik
