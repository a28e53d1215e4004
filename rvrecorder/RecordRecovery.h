// The recovery of unfinished recordings is part of the recorder's interface (the program runs
// it on the folders it shows): see include/RecordingRecovery.h.
#pragma once

#include "rvrecorder/include/RecordingRecovery.h"
#include "rvrecorder/include/RecorderRecords.h"
