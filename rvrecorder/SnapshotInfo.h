// The snapshot picture: one engine picture record filled from the query's answers and from
// the frame, and turned into the bytes of a radiometric picture.
#pragma once

#include "engine/offline_pic.h"
#include "rvrecorder/include/AddiInfoQuery.h"
#include "rvrecorder/include/RecorderRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OndraRVR {

// Marker of the camera's environment record inside a frame's raw bytes, and its length.
constexpr uint32_t kEnvironmentMarker = 0xAABBCCDD;
constexpr uint32_t kEnvironmentRecordLen = 40;
// The picture buffer is never smaller than this.
constexpr uint32_t kSnapshotMinBuffer = 2u << 20;

// The file's palette code of a palette type (13 for every type without one of its own).
uint8_t snapshotPaletteCode(uint32_t paletteType);

// The longest prefix of `text` that fits `field` bytes and does not end inside a UTF-8
// character.
std::string cutUtf8(const std::string& text, size_t field);

// Everything the query supplies: temperature settings, range, rules, AGC, palette, device,
// calibration and extended information. `info` is zeroed by the caller.
void fillPictureInfo(OFFLINE_PIC_INFO_V2& info, AddiInfoQuery& query);
// What the frame supplies: the capture time, and the environment values from the camera's
// environment record where the query gave none; then the defaults 25 degrees, 60 per cent
// and the environment temperature as reflected temperature.
void fillFrameInfo(OFFLINE_PIC_INFO_V2& info, AddiInfoQuery& query, const STREAM_FRAME_INFO& frame);

// True for a frame that a snapshot can store: a header with a width, at least three lines
// (the picture and the camera's two extra lines) and at least width x height x 2 raw bytes.
bool snapshotFrameUsable(const STREAM_FRAME_INFO& frame);

// Builds the picture bytes of a snapshot into `out`. False (and `out` empty) for a frame
// that is not usable or a picture the generator refuses.
bool buildSnapshotPicture(AddiInfoQuery& query, const STREAM_FRAME_INFO& frame, const uint8_t* thermalJpeg,
                          int32_t thermalJpegLength, std::vector<uint8_t>& out);

} // namespace OndraRVR
