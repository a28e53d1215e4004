// The frame picture whose parameter sections form the additional-information block written
// with recorded and saved videos: the stream's description, with the rules, environment,
// gain block and palette that the given query answers.
#pragma once

#include "rimage/OndraRImageV1.h"
#include "rvplayModule/include/StreamRecords.h"
#include "rvrecorder/include/AddiInfoQuery.h"

namespace OndraSDK {

// Fills a fresh picture: device information (a lens factor of 0 takes the lens scale of the
// stream's measurement parameters), rules, temperature parameters (the stream's measurement
// part with the answered environment, the rest zero), ISP settings with the answered gain
// block, palette, zero fusion settings, the raw format (the picture's width and height, no
// samples), empty features and the stream's capabilities.
void fillAddInfoPicture(OndraRImageV1& picture, const StreamDataInfo& info, OndraRVR::AddiInfoQuery& answers);

} // namespace OndraSDK
