// Minimal stand-in until the full implementation lands
// The common part of the module tab windows that are not built yet: a placeholder label as
// area, quit and leave answers that tests set, and a log of the calls made on the module.
#pragma once

#include "app/ui/mainframe/tabwindow.h"

#include <QStringList>

namespace Tarvik {

class StandinTabWindow : public TabWindow
{
    Q_OBJECT
public:
    // The placeholder names the module.
    StandinTabWindow(const QString& placeholder, QWidget* parent = nullptr);
    ~StandinTabWindow() override;

    bool initModule() override;
    bool canQuit() override;
    bool canLeave() override;

    void setQuitAnswer(bool answer) { m_quitAnswer = answer; }
    void setLeaveAnswer(bool answer) { m_leaveAnswer = answer; }
    // "initModule", "canQuit", "canLeave", "onTabShow", "onTabHide" and what the modules add.
    QStringList calls() const { return m_calls; }
    void logCall(const QString& call) { m_calls << call; }

public slots:
    void onTabShow() override;
    void onTabHide() override;

private:
    QString m_placeholder;
    bool m_quitAnswer = true;
    bool m_leaveAnswer = true;
    bool m_initialised = false;
    QStringList m_calls;
};

} // namespace Tarvik
