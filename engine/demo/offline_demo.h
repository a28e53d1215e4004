// Demonstration drivers of the container engine: each takes one file path, exercises the
// engine end to end on files and writes its outputs beside the input. Nothing in the
// program calls them; the engine_demo tool runs them from the command line.
//
// Output names: the input path without the extension of its file name, then a suffix
// (a file name without "." gives no derived outputs). Names longer than 255 bytes are
// refused. Every output is written to a temporary file in the same folder and renamed over
// the target only after a complete, checked write.
#pragma once

#include <cstdint>
#include <string>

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

// ---- Helpers shared by the drivers (and their tests) ---------------------------------------

// The derived output name, or "" when the file name has no extension or the name would not
// fit the 256-byte name buffer with its terminator.
std::string offline_demo_output_name(const char* path, const char* suffix);

// What video_decompose_demo reads: the video information and the decoded load information.
// 0, or the status of the failing step (18 open, the reader's status, 20 load information
// not inside the file, 17 allocation or read failure, or the decoder's status).
int32_t offline_demo_read_video(const char* path, OFFLINE_VIDEO_INFO* info, FRAME_LOAD_INFO* load);
