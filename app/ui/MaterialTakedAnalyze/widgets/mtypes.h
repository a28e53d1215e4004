// The 32-bit integer names that the signals of the picture tools declare.
#pragma once

#include <QtGlobal>

using mint32 = qint32;
using muint32 = quint32;
