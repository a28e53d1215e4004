// The player's types that travel through queued connections and posted reports of the video
// and live camera windows, declared once for every file that uses them.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"

#include <QMetaType>

#include <memory>

Q_DECLARE_METATYPE(OndraSDK::State)
Q_DECLARE_METATYPE(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack>)
