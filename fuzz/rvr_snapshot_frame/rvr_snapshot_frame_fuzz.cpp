// A camera frame from the input: the first 132 bytes are its payload head, the rest its raw
// bytes. The frame's values are filled into a picture record and a snapshot picture is
// generated into memory; a picture that is generated must read back.
#include "engine/offline_pic.h"
#include "engine/offline_video.h"
#include "rvrecorder/SnapshotInfo.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Answers each query with fixed values, so the frame is the only thing that varies between inputs.
// The getters return by value, which keeps the one shared instance unchanged from run to run.
class Query : public OndraRVR::AddiInfoQuery
{
public:
    Query()
    {
        OndraSDK::MeasureRuleItem global;
        global.type = 1;
        global.emissivity = 62259;
        rules.rules.push_back(global);
        OndraSDK::MeasureRuleItem point;
        point.type = 2;
        point.id = 1;
        point.name = "P1";
        point.points.push_back({3, 2});
        rules.rules.push_back(point);
        const uint8_t calibration[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        init.calibrationData.assign(calibration, sizeof calibration);
    }
    OndraSDK::MeasureRuleInfo getMeasureRuleInfo() override { return rules; }
    OndraSDK::MeasureModelParameters getEnvironmentParam() override { return {}; }
    OndraSDK::TempInitParameters getTempInitParam() override { return init; }
    OndraSDK::AGCParameters getAGCParam() override { return {}; }
    OndraSDK::ImagePaletteParameters getPaletteParam() override { return {}; }
    OndraSDK::DeviceInfo getDeviceParam() override { return {}; }
    int32_t getMeasureParamMode() override { return 2; }
    // Reports that there is no additional block and leaves the argument untouched.
    bool getAddiInfo(OndraSDK::SharedBlock&) override { return false; }

    OndraSDK::MeasureRuleInfo rules;
    OndraSDK::TempInitParameters init;
};

const uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46, 0x01, 0x02, 0x03, 0xFF, 0xD9};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The header loader is given no length, so this check has to come before it. An input of
    // exactly the header length goes on with an empty, non-null data vector.
    if (size < OFFLINE_VIDEO_PAYLOAD_HEADER_LEN)
        return 0;
    // Built once, by the first input that is long enough, and reused by later ones.
    static Query query;
    OndraRVR::STREAM_FRAME_INFO frame;
    frame.header = std::make_shared<OndraRVR::RVFRAME_PAYLOAD_HEADER>();
    Offline_Video_Load_Payload_Header(data, frame.header.get());
    frame.data = std::make_shared<std::vector<uint8_t>>(data + OFFLINE_VIDEO_PAYLOAD_HEADER_LEN, data + size);

    // The empty parentheses value-initialise the record, so a plain struct starts as zeros and a
    // zero found below means that no default was filled in.
    const std::unique_ptr<OFFLINE_PIC_INFO_V2> info(new OFFLINE_PIC_INFO_V2());
    OndraRVR::fillFrameInfo(*info, query, frame);
    if (info->temp_cfg.enviro_temp == 0 || info->temp_cfg.humidity_temp == 0)
        std::abort();  // the defaults replace every zero

    std::vector<uint8_t> picture;
    // Refusing a frame is a valid outcome. This call gets the query and the frame, not the record
    // filled above, which serves only the check on the defaults.
    if (!OndraRVR::buildSnapshotPicture(query, frame, kJpeg, int32_t(sizeof kJpeg), picture))
        return 0;
    const std::unique_ptr<FRAME_LOAD_INFO> back(new FRAME_LOAD_INFO());
    // The length is looked at only after decomposing has returned 0. It must match the bytes
    // behind the header: a 232-byte input with a 132-byte header has to give 100.
    if (Offline_Pic_Decompose_V2(picture.data(), int32_t(picture.size()), back.get()) != 0
        || back->rawData.raw_data_len != frame.data->size())
        std::abort();
    return 0;
}
