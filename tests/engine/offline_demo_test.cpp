// Demonstration drivers: their output files, names and failure behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/demo/offline_demo.h"
#include "engine/offline_aic.h"
#include "platform/filestream/filestream.h"
#include "tests/engine/offline_pic_test_util.h"
#include "tests/fixtures/v1_picture_builder.h"

using v1fix::Bytes;

namespace {

// Runs the demonstration drivers on pictures written to a fresh temporary directory and judges
// them by the files they leave there, byte for byte, and by the status they report. Each test
// writes an input, calls a driver, reads the outputs back and often counts the files, which also
// catches stray ones. The filestream control is shared state: it logs the file calls and makes a
// chosen one fail, so the fixture resets it before and after each test. The last test starts the
// command line tool as a process of its own.
class OfflineDemo : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer. If it
    // fails, dir_ stays empty and the test body is skipped.
    void SetUp() override
    {
        filestream::resetControl();
        std::string templ = ::testing::TempDir() + "/offline_demo_XXXXXX";
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    // The reset drops a failure that was armed but not reached, which would otherwise hit the next
    // test. This also runs after a failed SetUp; opendir and rmdir then simply fail on the empty
    // path.
    void TearDown() override
    {
        filestream::resetControl();
        removeTree(dir_);
    }
    // Works depth first, because rmdir removes only empty directories.
    static void removeTree(const std::string& path)
    {
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                // Following these two entries would recurse without end or climb out of the test
                // directory.
                if (name == "." || name == "..")
                    continue;
                const std::string child = path + "/" + name;
                struct stat st;
                if (::stat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    removeTree(child);
                else
                    std::remove(child.c_str());
            }
            ::closedir(d);
        }
        ::rmdir(path.c_str());
    }
    // Leaves out names that start with a dot, which also drops the directory's own two entries. A
    // subdirectory counts as one name and is not entered, and a path that cannot be opened gives
    // an empty set.
    std::set<std::string> files(const std::string& path) const
    {
        std::set<std::string> names;
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] != '.')
                    names.insert(e->d_name);
            ::closedir(d);
        }
        return names;
    }
    // A missing file reads as empty, so comparing with a non-empty slice also proves that the file
    // exists.
    static Bytes read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Uses a standard stream and not filestream, so preparing an input adds nothing to the call
    // log and uses up no armed failure.
    static void write(const std::string& path, const Bytes& b)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    // Copies the n bytes from at on. The range is not checked, so at + n must not exceed the size
    // of b.
    static Bytes slice(const Bytes& b, size_t at, size_t n) { return Bytes(b.begin() + long(at), b.begin() + long(at + n)); }

    std::string dir_;
};

// Adds a 33-byte MBIC section to the extension, so that the picture yields both the fusion file,
// from MBFC, and the isp file.
v1fix::PictureSpec pictureWithBothFiles()
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    std::vector<v1fix::Section>& ext = v1fix::findSection(spec, "HMIE")->children;
    // The new section becomes the fourth child; begin() + 3 requires that HMIE already has at
    // least three.
    ext.insert(ext.begin() + 3, v1fix::fixedSection(8, 19, "MBIC", 0, v1fix::pattern(33, 17)));
    return spec;
}

// Compares each output with the byte range of the picture it was taken from. Raw data and remarks
// start 44 bytes into their block or section, the calibration, fusion and isp files 28 bytes in.
TEST_F(OfflineDemo, DecomposeWritesEachPart)
{
    const v1fix::BuiltPicture pic = v1fix::build(pictureWithBothFiles());
    const std::string input = dir_ + "/picture.jpg";
    write(input, pic.bytes);
    pic_decompose_demo(input.c_str());
    const Bytes& b = pic.bytes;
    const std::string stem = dir_ + "/picture";
    EXPECT_EQ(read(stem + "_raw.txt"), slice(b, pic.rawBlockOffset + 44, 192));
    EXPECT_EQ(read(stem + "_thm.jpeg"), slice(b, 0, pic.thermalLength));
    EXPECT_EQ(read(stem + "_vis.jpeg"), slice(b, pic.visibleOffset, pic.visibleLength));
    EXPECT_EQ(read(stem + "_textRemark.txt"), slice(b, pic.section.at("IRET") + 44, 20));
    EXPECT_EQ(read(stem + "_videoRemark.pcm"), slice(b, pic.section.at("IRUA") + 44, 20));
    EXPECT_EQ(read(stem + "_calibration.txt"), slice(b, pic.section.at("HIAC") + 28, 12));
    EXPECT_EQ(read(stem + "_fusion.bin"), slice(b, pic.section.at("MBFC") + 28, 24));
    EXPECT_EQ(read(stem + "_isp.bin"), slice(b, pic.section.at("MBIC") + 28, 33));
    // Eight parts plus the input picture itself.
    EXPECT_EQ(files(dir_).size(), 9u);

    // Without a visible JPEG the text remark is still written.
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    spec.visibleJpeg.clear();
    const std::string other = dir_ + "/novis.jpg";
    write(other, v1fix::build(spec).bytes);
    pic_decompose_demo(other.c_str());
    EXPECT_EQ(read(dir_ + "/novis_textRemark.txt").size(), 20u);
    EXPECT_EQ(files(dir_).count("novis_vis.jpeg"), 0u);
}

// Produces the expected picture through the library directly, then requires both drivers to write
// the same bytes.
TEST_F(OfflineDemo, GenerateAndWriteReproduceThePicture)
{
    const Bytes in = v1fix::build(v1fix::fullPictureSpec()).bytes;
    const std::string input = dir_ + "/pic.jpeg";
    write(input, in);
    auto rec = offline_test::newRecord();
    ASSERT_EQ(offline_test::decompose(in, rec.get()), 0);
    uint32_t size = 0;
    ASSERT_EQ(Offline_Pic_Get_Size(rec.get(), &size), 0);
    // The buffer is larger than the reported size; the length that comes back decides how much of
    // it counts.
    Bytes expected(size + (size & 3) + 10000);
    int32_t length = int32_t(expected.size());
    ASSERT_EQ(Offline_Pic_Generate_V2(rec.get(), expected.data(), &length), 0);
    expected.resize(size_t(length));

    pic_generate_demo(input.c_str());
    EXPECT_EQ(read(dir_ + "/pic_generate.jpeg"), expected);
    // Both drivers write to the same name. Without this removal the next check could pass on the
    // file of the first one.
    std::remove((dir_ + "/pic_generate.jpeg").c_str());
    pic_write_demo(input.c_str());
    EXPECT_EQ(read(dir_ + "/pic_generate.jpeg"), expected);  // diagnosis 0 where there is none
    pic_type_test_demo(input.c_str());
    // The input and one generated picture: the type test adds no file.
    EXPECT_EQ(files(dir_).size(), 2u);
}

// This driver takes no input, so the expected values are constants of the driver, found again by
// decoding its output.
TEST_F(OfflineDemo, OnlinePictureHoldsTheTestConstants)
{
    const std::string out = dir_ + "/online.jpg";
    pic_generate_online_demo(out.c_str());
    const Bytes b = read(out);
    ASSERT_FALSE(b.empty());
    auto rec = offline_test::newRecord();
    ASSERT_EQ(offline_test::decompose(b, rec.get()), 0);
    EXPECT_EQ(rec->ifr_raw_pack_header.w, 2u);
    EXPECT_EQ(rec->ifr_raw_pack_header.h, 3u);
    ASSERT_EQ(rec->rawData.raw_data_len, 20u);
    for (uint32_t i = 0; i < 20; ++i)
        EXPECT_EQ(rec->rawData.data[i], 0xA5);
    EXPECT_EQ(rec->temp_cfg.humidity_temp, 13.0f);
    ASSERT_EQ(rec->rule_cnt[OFFLINE_RULE_POINT], 1u);
    // The rule is copied into Bytes because the fixture's readers work on that type. The two
    // values after the float are 16-bit with the low byte first: 55 is stored as 0x37, 0x00.
    const Bytes rule(rec->rules[0][0].bytes, rec->rules[0][0].bytes + 92);
    EXPECT_EQ(v1fix::getF32(rule, 40), 9.9f);
    EXPECT_EQ(rule[52] | (rule[53] << 8), 55);
    EXPECT_EQ(rule[54] | (rule[55] << 8), 66);
    // The remark is built from pointer and length and not read up to a terminator. Its 20 bytes
    // end inside the last word.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec->text_remark_info.text_file_data),
                          rec->text_remark_info.text_file_length),
              "This is a text remar");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec->calibration_file[0].calibration_file_address),
                          rec->calibration_file[0].calibration_file_length),
              "calibration ");
    EXPECT_EQ(rec->device_info[0], 'U');
    EXPECT_EQ(rec->device_info[64], 'V');
    EXPECT_EQ(rec->palette_info[0], 12);
}

// Makes a video from the online picture, reads it back, and then uses the log of file calls to
// show that the driver, which returns nothing to check, takes the same path.
TEST_F(OfflineDemo, VideoFromThePictureAndBack)
{
    const std::string pic = dir_ + "/online.jpg";
    pic_generate_online_demo(pic.c_str());
    video_generate_demo(pic.c_str());
    const std::string video = dir_ + "/online_offline_video.rv";
    OFFLINE_VIDEO_INFO info{};
    auto load = offline_test::newRecord();
    ASSERT_EQ(offline_demo_read_video(video.c_str(), &info, load.get()), 0);
    EXPECT_EQ(info.frame_general_info.general_info.frame_total, 8000u);
    EXPECT_EQ(info.frame_general_info.general_info.total_time, 1600u);
    EXPECT_EQ(info.one_raw_data_length, 212u);
    // The file is 120 bytes of information, 8000 frames of 212 bytes and the extension: 120 +
    // 1,696,000 plus extend_info_length.
    EXPECT_EQ(read(video).size(), 120u + 8000u * 212u + info.extend_info_length);
    EXPECT_EQ(load->has_temp_info_flag, 1);
    EXPECT_EQ(load->has_rawData_flag, 0);
    EXPECT_EQ(files(dir_).size(), 2u);  // no temporary file left

    // The driver itself goes the whole way: the same file calls as the reading above, none
    // failed, ending with the close after the load information block was read.
    auto kinds = [] {
        std::vector<std::pair<filestream::Call, bool>> calls;
        for (const filestream::LoggedCall& c : filestream::callLog())
            calls.emplace_back(c.kind, c.failed);
        return calls;
    };
    // Clears the log, so that it holds this one reading and none of the calls made while
    // generating.
    filestream::resetControl();
    ASSERT_EQ(offline_demo_read_video(video.c_str(), &info, load.get()), 0);
    const auto reading = kinds();
    filestream::resetControl();
    video_decompose_demo(video.c_str());
    const auto driver = kinds();
    EXPECT_EQ(driver, reading);
    // Must hold before the entry at size() - 2 is used.
    ASSERT_GE(driver.size(), 3u);
    EXPECT_EQ(driver.front(), std::make_pair(filestream::Call::Open, false));
    EXPECT_EQ(driver[driver.size() - 2], std::make_pair(filestream::Call::Read, false));
    EXPECT_EQ(driver.back(), std::make_pair(filestream::Call::Close, false));
    // A failing block read (the last read) still closes the video.
    const auto read0 = std::make_pair(filestream::Call::Read, false);
    filestream::resetControl();
    // In the good run no read failed, so the number of successful reads is also the position of
    // the last one. The failure therefore hits the block read and leaves the earlier ones alone.
    filestream::failNthCall(filestream::Call::Read, int(std::count(reading.begin(), reading.end(), read0)));
    video_decompose_demo(video.c_str());
    const auto failed = kinds();
    // The sizes match because only the close follows the last read, and it still has to happen.
    ASSERT_EQ(failed.size(), reading.size());
    EXPECT_EQ(failed[failed.size() - 2], std::make_pair(filestream::Call::Read, true));
    EXPECT_EQ(failed.back(), std::make_pair(filestream::Call::Close, false));

    // A truncated load information block is not allocated or read.
    Bytes cut = read(video);
    // The extension ends the file, so removing 10 bytes shortens that block and leaves the frames
    // whole.
    cut.resize(cut.size() - 10);
    write(video, cut);
    EXPECT_EQ(offline_demo_read_video(video.c_str(), &info, load.get()), 20);
}

// The acoustic picture has other lengths than the standard one, 11 bytes of text and 30 of audio,
// and an additional output: the 12 bytes that follow the 108 of head and cfg in JDRA.
TEST_F(OfflineDemo, AcousticDriversRoundTrip)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
    const std::string input = dir_ + "/aic.jpg";
    write(input, pic.bytes);
    aic_pic_decompose_demo(input.c_str());
    const std::string stem = dir_ + "/aic";
    EXPECT_EQ(read(stem + "_raw.txt"), slice(pic.bytes, pic.rawBlockOffset + 44, 192));
    EXPECT_EQ(read(stem + "_thm.jpeg"), slice(pic.bytes, 0, pic.thermalLength));
    EXPECT_EQ(read(stem + "_vis.jpeg"), slice(pic.bytes, pic.visibleOffset, pic.visibleLength));
    EXPECT_EQ(read(stem + "_textRemark.txt"), slice(pic.bytes, pic.section.at("IRET") + 44, 11));
    EXPECT_EQ(read(stem + "_videoRemark.pcm"), slice(pic.bytes, pic.section.at("IRUA") + 44, 30));
    EXPECT_EQ(read(stem + "_acc.jpeg"), slice(pic.bytes, pic.section.at("JDRA") + 108, 12));
    aic_pic_generate_demo(input.c_str());
    EXPECT_EQ(read(stem + "_aic_generate.jpeg"), pic.bytes);
}

// An output name needs an extension to replace; without one, a driver must not write at all.
TEST_F(OfflineDemo, PathsWithoutExtensionCreateNothing)
{
    const Bytes in = v1fix::build(v1fix::fullPictureSpec()).bytes;
    // The directory has a dot in its name and the file has none. A search for the last dot in the
    // whole path would cut at the directory and put files such as pictures_raw.txt into dir_,
    // which is why both directories are checked.
    ASSERT_EQ(::mkdir((dir_ + "/pictures.d").c_str(), 0700), 0);
    const std::string noDot = dir_ + "/pictures.d/picture";
    write(noDot, in);
    for (auto driver : {pic_decompose_demo, pic_generate_demo, pic_write_demo, aic_pic_generate_demo,
                        video_generate_demo, video_decompose_demo, pic_type_test_demo})
        driver(noDot.c_str());
    EXPECT_EQ(files(dir_ + "/pictures.d"), std::set<std::string>{"picture"});
    EXPECT_EQ(files(dir_), std::set<std::string>{"pictures.d"});
    for (auto driver : {pic_decompose_demo, pic_generate_demo, video_generate_demo, pic_generate_online_demo})
        driver(nullptr);
    pic_decompose_demo((dir_ + "/missing.jpg").c_str());
    EXPECT_EQ(files(dir_).size(), 1u);
}

// The suffix replaces the part from the last dot of the file name, and an empty result means that
// no name can be made.
TEST_F(OfflineDemo, OutputNames)
{
    EXPECT_EQ(offline_demo_output_name("/a/b.c/pic.jpg", "_raw.txt"), "/a/b.c/pic_raw.txt");
    EXPECT_EQ(offline_demo_output_name("/a/b.c/pic", "_raw.txt"), "");
    EXPECT_EQ(offline_demo_output_name("pic.x.jpg", "_s"), "pic.x_s");
    const std::string suffix = "_raw.txt";  // 8 characters
    // The limit applies to the result, not the input: 246 characters plus the 8 of the suffix give
    // 254 and pass, while 247 plus 8 give 255 and are refused.
    const std::string fits(255 - suffix.size() - 1, 'a');
    EXPECT_EQ(offline_demo_output_name((fits + ".jpg").c_str(), suffix.c_str()).size(), 254u);
    const std::string tooLong(255 - suffix.size(), 'a');
    EXPECT_EQ(offline_demo_output_name((tooLong + ".jpg").c_str(), suffix.c_str()), "");
    EXPECT_EQ(offline_demo_output_name(nullptr, "_x"), "");
}

// An output that cannot be completed must leave the earlier file untouched, whichever of the
// write, the flush or the close fails.
TEST_F(OfflineDemo, FailedWriteKeepsTheOldOutput)
{
    const Bytes in = v1fix::build(v1fix::fullPictureSpec()).bytes;
    const std::string input = dir_ + "/pic.jpg";
    write(input, in);
    // Three bytes that no picture could equal, so a replaced or partly written output shows at
    // once.
    const Bytes old = {1, 2, 3};
    write(dir_ + "/pic_generate.jpeg", old);
    // The input is read first (its close is the first close call), then the output written.
    const std::pair<filestream::Call, int> failures[] = {
        {filestream::Call::Write, 1}, {filestream::Call::Flush, 1}, {filestream::Call::Close, 2}};
    for (const auto& [kind, nth] : failures) {
        // Removes the previous failure and starts the count of calls again, which the position in
        // the table relies on.
        filestream::resetControl();
        filestream::failNthCall(kind, nth);
        pic_generate_demo(input.c_str());
        EXPECT_EQ(read(dir_ + "/pic_generate.jpeg"), old);
        EXPECT_EQ(files(dir_).size(), 2u);  // no temporary file left
    }
    // With no failure armed the same call replaces the old file, so the earlier runs were stopped
    // by the failures alone.
    filestream::resetControl();
    pic_generate_demo(input.c_str());
    EXPECT_EQ(read(dir_ + "/pic_generate.jpeg").size(), in.size());
}

// What each run came to: the status of the failing step and its meaning, 0 on success.
TEST_F(OfflineDemo, RunsReportTheirStatus)
{
    const std::string picture = dir_ + "/pic.jpg";
    write(picture, v1fix::build(v1fix::fullPictureSpec()).bytes);
    const std::string notPicture = dir_ + "/text.jpg";
    write(notPicture, Bytes{'h', 'e', 'l', 'l', 'o'});
    const std::string missing = dir_ + "/missing.jpg";
    struct Row {
        const char* driver;
        std::string path;
        int32_t status;
        const char* meaningPart;
    };
    // For the type test, a file that is no picture is a valid answer and gives status 0. The same
    // file fails in pic_decompose_demo, where the meaning names the step that refused it. For an
    // input that cannot be read, the meaning has to contain the file's name.
    const Row rows[] = {
        {"pic_type_test_demo", picture, 0, "radiometric picture"},
        {"pic_type_test_demo", notPicture, 0, "not a radiometric picture"},
        {"pic_decompose_demo", picture, 0, "done"},
        {"pic_generate_demo", picture, 0, "done"},
        {"pic_decompose_demo", missing, OFFLINE_DEMO_INPUT_ERR, "missing.jpg"},
        {"video_generate_demo", missing, OFFLINE_DEMO_INPUT_ERR, "missing.jpg"},
        {"pic_decompose_demo", notPicture, OFFLINE_PIC_THM_VIS_RAW_ERR, "Offline_Pic_Decompose_V2"},
        {"video_decompose_demo", picture, OFFLINE_VIDEO_GENERAL_INFO_MAGIC_ERR, "video information"},
        {"no_such_demo", picture, OFFLINE_DEMO_UNKNOWN_DRIVER, "no_such_demo"},
    };
    for (const Row& row : rows) {
        const OfflineDemoResult r = offline_demo_run(row.driver, row.path.c_str());
        EXPECT_EQ(r.status, row.status) << row.driver << " " << row.path << ": " << r.meaning;
        EXPECT_NE(r.meaning.find(row.meaningPart), std::string::npos) << row.driver << ": " << r.meaning;
    }

    // A failed output write is a failure of the run, and the old output stays.
    filestream::failNthCall(filestream::Call::Write, 1);
    // The input is good and only the write fails, so the status must be the one for outputs and
    // the meaning must name the output file.
    const OfflineDemoResult failedWrite = offline_demo_run("pic_generate_demo", picture.c_str());
    EXPECT_EQ(failedWrite.status, OFFLINE_DEMO_OUTPUT_ERR);
    EXPECT_NE(failedWrite.meaning.find("pic_generate.jpeg"), std::string::npos) << failedWrite.meaning;
    // Has to be changed together with the list of drivers.
    EXPECT_EQ(offline_demo_drivers().size(), 9u);
}

// The engine_demo tool: usage on --help, the driver's status on standard output, exit code 1
// when the driver failed and 2 for a wrong command line.
TEST_F(OfflineDemo, ToolPrintsTheStatusAndFailsWithTheDriver)
{
    const std::string picture = dir_ + "/pic.jpg";
    write(picture, v1fix::build(v1fix::fullPictureSpec()).bytes);
    struct Row {
        std::string args;
        int exitCode;
        const char* stdoutPart;
    };
    // The paths are in single quotes because the command goes through a shell, which would split a
    // temporary directory with a space in its name.
    const Row rows[] = {
        {"--help", 0, "usage: engine_demo DRIVER PATH"},
        {"pic_decompose_demo /nonexistent", 1, "pic_decompose_demo: status -1: cannot open or read /nonexistent"},
        {"pic_decompose_demo '" + picture + "'", 0, "pic_decompose_demo: status 0: done"},
        {"pic_type_test_demo '" + picture + "'", 0, "status 0: radiometric picture"},
        {"no_such_demo '" + picture + "'", 2, ""},
        {"", 2, ""},
    };
    for (const Row& row : rows) {
        // Standard error is dropped, so the text compared below is standard output alone.
        const std::string command = std::string(CALIDREX_BIN_DIR) + "/engine_demo " + row.args + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char chunk[512];
        size_t n;
        // Reads to the end before pclose, so the tool cannot block on a full pipe while the test
        // waits for it.
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            out.append(chunk, n);
        const int status = ::pclose(pipe);
        // The exit code has a meaning only after a normal exit; a process ended by a signal has
        // none.
        ASSERT_TRUE(WIFEXITED(status)) << row.args;
        EXPECT_EQ(WEXITSTATUS(status), row.exitCode) << row.args << "\n" << out;
        EXPECT_NE(out.find(row.stdoutPart), std::string::npos) << row.args << "\n" << out;
        // For a wrong command line, standard output must stay empty, so that a caller reading it
        // does not take a usage message for a status.
        if (row.exitCode == 2)
            EXPECT_EQ(out, "") << row.args;
    }
}

} // namespace
