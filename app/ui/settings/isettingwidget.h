// The base of every settings page: a content area for the page's own controls and a Save bar
// whose button is enabled while the page's item holds unsaved edits.
#pragma once

#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"

#include <QPointer>
#include <QWidget>

class QFrame;

namespace BrixControl {
class CPrimaryButton;
}

namespace Tarvik {

class ISettingItem;

class ISettingWidget : public QWidget
{
    Q_OBJECT
public:
    // Built without parent, Save disabled.
    explicit ISettingWidget(ISettingItem* item);
    ~ISettingWidget() override;

    ISettingItem* settingItem() const { return m_item; }
    // "pSettingAreaFrame": the concrete page builds its form inside.
    QFrame* settingArea() const { return m_pSettingAreaFrame; }
    void setSaveBarVisible(bool visible);
    BrixControl::CPrimaryButton* saveButton() const { return m_pSaveBtn; }

    // The progress overlay of a library move, on the page's top-level window. A second
    // showUpdateProgress while one shows reuses it.
    void showUpdateProgress(int total);
    void setUpdateProgress(int completed);
    void finishUpdateProgress();
    ProgressWidget* updateProgressOverlay() const { return m_progress; }

public slots:
    // Shows the item's values in the controls; false when the page has no item.
    virtual bool loadValues() = 0;
    // Checks the values before a save; base: true.
    virtual bool validate();

private slots:
    void onSettingBeTempChanged();
    void onSettingBeAbandoned();
    void onSaveSettingChanged();

private:
    ISettingItem* m_item = nullptr;
    QFrame* m_pSettingAreaFrame = nullptr;
    QFrame* m_pControlFrame = nullptr;
    BrixControl::CPrimaryButton* m_pSaveBtn = nullptr;
    QPointer<ProgressWidget> m_progress;
};

// The result message after a library move: the page's window dimmed while the modal tip
// (success or error, compact) runs.
void showSettingResult(QWidget* page, bool success, const QString& text);

} // namespace Tarvik
