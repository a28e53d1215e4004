// Demonstration drivers of the container engine: each takes one file path, exercises the
// engine end to end on files and writes its outputs beside the input. Nothing in the
// program calls them; the engine_demo tool runs them from the command line through
// offline_demo_run, which also says how the run went.
//
// Output names: the input path without the extension of its file name, then a suffix
// (a file name without "." gives no derived outputs). Names longer than 255 bytes are
// refused. Every output is written to a temporary file in the same folder and renamed over
// the target only after a complete, checked write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/offline_pic.h"
#include "engine/offline_video.h"

void pic_type_test_demo(const char* path);
void pic_decompose_demo(const char* path);
void pic_generate_demo(const char* path);
void pic_write_demo(const char* path);
void pic_generate_online_demo(const char* path);
void aic_pic_decompose_demo(const char* path);
void aic_pic_generate_demo(const char* path);
void video_decompose_demo(const char* path);
void video_generate_demo(const char* path);

// ---- Running a driver by name ----------------------------------------------------------------

// How a driver run went: status 0 when every step it takes succeeded (meaning then says
// what it found, or "done"); otherwise the status of the failing step, the engine's own
// status or one of the codes below, and what failed. Steps that the driver does not stop at
// (the video generator's frame writes and fix-ups) report their first failure at the end.
struct OfflineDemoResult {
    int32_t status = 0;
    std::string meaning;
};
constexpr int32_t OFFLINE_DEMO_INPUT_ERR = -1;       // the input file cannot be opened or read
constexpr int32_t OFFLINE_DEMO_OUTPUT_ERR = -2;      // an output file cannot be written
constexpr int32_t OFFLINE_DEMO_UNKNOWN_DRIVER = -3;  // no driver of that name
constexpr int32_t OFFLINE_DEMO_ERR = -4;             // a step failed without a status of its own

// The drivers' names, in the order the tool lists them.
std::vector<std::string> offline_demo_drivers();
// Runs the named driver on `path` (a null path does nothing and succeeds).
OfflineDemoResult offline_demo_run(const char* driver, const char* path);

// ---- Helpers shared by the drivers (and their tests) ---------------------------------------

// The derived output name, or "" when the file name has no extension or the name would not
// fit the 256-byte name buffer with its terminator.
std::string offline_demo_output_name(const char* path, const char* suffix);

// What video_decompose_demo reads: the video information and the decoded load information.
// 0, or the status of the failing step (18 open, the reader's status, 20 load information
// not inside the file, 17 allocation or read failure, or the decoder's status).
int32_t offline_demo_read_video(const char* path, OFFLINE_VIDEO_INFO* info, FRAME_LOAD_INFO* load);
