// The program's style sheet on the application while a widget test draws, and the sheet
// before it afterwards (also when the test stops early).
#pragma once

#include "core/startup/startup.h"

#include <QApplication>
#include <QString>

struct ProgramSheetScope
{
    ProgramSheetScope() : previous(qApp->styleSheet()) { qApp->setStyleSheet(programStyleSheet()); }
    ~ProgramSheetScope() { qApp->setStyleSheet(previous); }
    ProgramSheetScope(const ProgramSheetScope&) = delete;
    ProgramSheetScope& operator=(const ProgramSheetScope&) = delete;
    QString previous;
};
