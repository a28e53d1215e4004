// Minimal stand-in until the full implementation lands
// Test control of the stand-in managers: the order in which they are destroyed (and what
// tests add to it), so that shut-down order can be checked.
#pragma once

#include <QString>
#include <QStringList>

namespace StandinTrace {
void record(const QString& event);
QStringList events();
void clear();
} // namespace StandinTrace
