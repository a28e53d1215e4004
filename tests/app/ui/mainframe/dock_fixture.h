// Shared helpers of the tab window and dock header tests.
#pragma once

#include <QCoreApplication>

// Runs the event loop for a few turns.
inline void processTurns(int count = 6)
{
    for (int i = 0; i < count; ++i)
        QCoreApplication::processEvents();
}
