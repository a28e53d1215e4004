// A module tab window for tests of the main frame and what it holds: a placeholder label as
// area, quit and leave answers the test sets, and a log of the calls the frame makes on it.
// It stands for any module, so that a test of the frame does not depend on what a real
// module does when it is shown, hidden, left or closed.
#pragma once

#include "app/ui/mainframe/tabwindow.h"

#include <QLabel>
#include <QString>
#include <QStringList>

class ModuleTabDouble : public Tarvik::TabWindow
{
public:
    explicit ModuleTabDouble(const QString& placeholder, QWidget* parent = nullptr)
        : Tarvik::TabWindow(parent), m_placeholder(placeholder)
    {
    }

    bool initModule() override
    {
        log(QStringLiteral("initModule"));
        if (!areaWidget()) {
            auto* label = new QLabel(m_placeholder);
            label->setObjectName(QStringLiteral("ModuleTabDoublePlaceholder"));
            label->setAlignment(Qt::AlignCenter);
            setAreaWidget(label, PlainArea);
        }
        return true;
    }
    bool canQuit() override
    {
        log(QStringLiteral("canQuit"));
        return m_quitAnswer;
    }
    bool canLeave() override
    {
        log(QStringLiteral("canLeave"));
        return m_leaveAnswer;
    }
    void onTabShow() override { log(QStringLiteral("onTabShow")); }
    void onTabHide() override { log(QStringLiteral("onTabHide")); }

    void setQuitAnswer(bool answer) { m_quitAnswer = answer; }
    void setLeaveAnswer(bool answer) { m_leaveAnswer = answer; }
    // "initModule", "canQuit", "canLeave", "onTabShow" and "onTabHide" in the order made.
    QStringList calls() const { return m_calls; }
    // Also writes each call as "<placeholder> <call>" to the log several doubles share (for
    // the order of calls across modules); null: none.
    void setSharedLog(QStringList* shared) { m_shared = shared; }

private:
    void log(const QString& call)
    {
        m_calls << call;
        if (m_shared)
            *m_shared << m_placeholder + QLatin1Char(' ') + call;
    }

    QString m_placeholder;
    bool m_quitAnswer = true;
    bool m_leaveAnswer = true;
    QStringList m_calls;
    QStringList* m_shared = nullptr;
};
