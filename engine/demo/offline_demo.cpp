/*
 * Runs named drivers that exercise the engine's picture and video calls on one file and put most
 * results in new files beside it. offline_demo_run finds the driver in a table and calls it; a
 * picture driver typically loads the whole file, decomposes it into a record, then writes parts of
 * it or generates a new picture from it. Decomposed records point into the loaded buffer, so that
 * buffer has to outlive every use of the record. Outcomes travel as a status with a text, and
 * output files appear under their final name only once complete.
 */
#include "engine/demo/offline_demo.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/offline_aic.h"
#include "engine/offline_bytes.h"
#include "platform/filestream/filestream.h"

namespace fs = filestream;

namespace {

// Bounds the names made by offline_demo_output_name, terminator included; longer names are refused
// rather than cut.
constexpr size_t kNameBuffer = 256;

using Result = OfflineDemoResult;

Result ok(const char* meaning = "done")
{
    return {OFFLINE_PIC_OK, meaning};
}

// A caller may arrive here with a status that reads as success; it is replaced by
// OFFLINE_DEMO_ERR, so a failure can never be mistaken for success.
Result failed(int32_t status, const std::string& meaning)
{
    return {status == OFFLINE_PIC_OK ? OFFLINE_DEMO_ERR : status, meaning};
}

Result unreadable(const char* path)
{
    return {OFFLINE_DEMO_INPUT_ERR, std::string("cannot open or read ") + (path ? path : "(no path)")};
}

void report(const char* text)
{
    OFFLINE_LOG(OFFLINE_LOG_INFO, text);
}

// Reads the whole file into a buffer of its size + `spare` zero bytes; false when it cannot
// be opened, sized or read.
bool readWhole(const char* path, size_t spare, std::vector<uint8_t>* bytes, int32_t* length)
{
    // The local flag below hides the ok() function for the rest of this function.
    if (!path)
        return false;
    FILE* f = fs::open(path, "rb");
    if (!f)
        return false;
    bool ok = fs::seek(f, 0, SEEK_END) == 0;
    const int64_t size = ok ? fs::tell(f) : -1;
    // An empty file counts as unreadable. The upper limit keeps size + spare within int32_t,
    // because callers hand both the length and, in runWrite, the whole buffer size to the engine
    // as int32_t. With a spare of 1 the largest accepted file has 0x7FFFFFFE bytes.
    ok = ok && size > 0 && size <= 0x7FFFFFFF - int64_t(spare) && fs::seek(f, 0, SEEK_SET) == 0;
    if (ok) {
        try {
            bytes->assign(static_cast<size_t>(size) + spare, 0);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // A short read is a failure too, and the length is stored only on success, so the caller's
    // value stays untouched otherwise.
    ok = ok && fs::read(bytes->data(), 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
    fs::close(f);
    if (ok)
        *length = static_cast<int32_t>(size);
    return ok;
}

// Writes `n` bytes to `target` through a temporary file in the same folder, renamed over the
// target only after the write, flush and close succeeded.
bool writeOutput(const std::string& target, const uint8_t* bytes, size_t n)
{
    if (target.empty())
        return false;
    // The process id keeps two processes writing the same target from sharing a temporary file.
    // Staying in the target's folder keeps the rename within one file system, where it can replace
    // the target in one step.
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    FILE* f = fs::open(temp.c_str(), "wb");
    if (!f)
        return false;
    // With n == 0 the write is skipped, so `bytes` may be null and an empty file results.
    bool ok = n == 0 || fs::write(bytes, 1, n, f) == n;
    // The call stands left of && here and in the next line so that it runs even after an earlier
    // failure; the other way round, a failed write would leave the file open.
    ok = fs::flush(f) == 0 && ok;
    ok = fs::close(f) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

// One derived output; a failure ends the driver. A name that cannot be formed skips the
// output.
Result writePart(const char* path, const char* suffix, const uint8_t* bytes, uint64_t n)
{
    const std::string name = offline_demo_output_name(path, suffix);
    if (name.empty() || writeOutput(name, bytes, static_cast<size_t>(n)))
        return ok();
    return {OFFLINE_DEMO_OUTPUT_ERR, "cannot write " + name};
}

// One candidate output file. The bytes are borrowed, usually from the buffer a record points into,
// so a Part is good only while that buffer lives.
struct Part {
    bool present;
    const char* suffix;
    const uint8_t* bytes;
    uint64_t n;
};

// Writes the present parts in order; the first failed write ends the driver.
template <size_t N>
Result writeParts(const char* path, const Part (&parts)[N])
{
    // Files written before a failure stay on disk; nothing is rolled back.
    for (const Part& part : parts) {
        if (!part.present)
            continue;
        Result r = writePart(path, part.suffix, part.bytes, part.n);
        if (r.status != OFFLINE_PIC_OK)
            return r;
    }
    return ok();
}

// The parts both picture kinds carry under the same names: the visible JPEG and the two
// remarks.
template <typename Record>
Part visiblePart(const Record& r)
{
    // A negative length makes the part absent, so the huge number its cast to uint64_t would give
    // is never used as a size.
    return {r.has_visible_JPEG_flag && r.visible_JPEG.length > 0, "_vis.jpeg", r.visible_JPEG.data,
            static_cast<uint64_t>(r.visible_JPEG.length)};
}

template <typename Record>
Part textRemarkPart(const Record& r)
{
    const OFFLINE_TEXT_REMARK_INFO& t = r.text_remark_info;
    return {r.has_text_remark_flag && t.text_file_length > 0, "_textRemark.txt", t.text_file_data,
            t.text_file_length};
}

template <typename Record>
Part audioRemarkPart(const Record& r)
{
    const OFFLINE_AUDIO_REMARK_INFO& a = r.audio_remark_info;
    return {r.has_audio_remark_flag && a.audio_file_length > 0, "_videoRemark.pcm", a.audio_file_data,
            a.audio_file_length};
}

// Returns one of two string literals, so the pointer stays valid after the call. The answer is
// only information: readDecomposed ignores it and leaves the refusal of a foreign file to the
// decompose call.
const char* identify(const uint8_t* data, int32_t length)
{
    const char* kind = Offline_Pic_Identification(data, length) ? "radiometric picture" : "not a radiometric picture";
    report(kind);
    return kind;
}

// Reads the picture at `path`, reports its kind and decomposes it into `rec`, which then
// points into `buffer`.
template <typename Record>
Result readDecomposed(const char* path, int32_t (*decompose)(const uint8_t*, int32_t, Record*), const char* name,
                      std::vector<uint8_t>* buffer, int32_t* length, Record* rec)
{
    // The one spare byte leaves a zero after the file's contents; it is not counted in `length`.
    if (!readWhole(path, 1, buffer, length))
        return unreadable(path);
    identify(buffer->data(), *length);
    const int32_t st = decompose(buffer->data(), *length, rec);
    if (st != OFFLINE_PIC_OK)
        return failed(st, std::string(name) + " refused the picture");
    return ok();
}

// The additional information both picture kinds answer: text remark, audio remark and
// device information, asked in that order; the first failure ends the driver.
Result readCommonAdditionalInfo(const uint8_t* d, int32_t length)
{
    OFFLINE_TEXT_REMARK_INFO text{};
    OFFLINE_AUDIO_REMARK_INFO audio{};
    uint8_t device[OFFLINE_DEVICE_INFO_LEN] = {};
    // Each row pairs a request type with the object that receives the answer. Since `out` is a
    // void pointer, the compiler cannot check the pairing, so a new row needs care. The answers
    // are dropped on return; only the status reaches the caller.
    const struct {
        int32_t type;
        void* out;
        const char* what;
    } parts[] = {
        {OFFLINE_ADD_INFO_TEXT_REMARK, &text, "the text remark"},
        {OFFLINE_ADD_INFO_AUDIO_REMARK, &audio, "the audio remark"},
        {OFFLINE_ADD_INFO_DEVICE_INFO, device, "the device information"},
    };
    for (const auto& part : parts) {
        const int32_t st = Offline_Pic_Get_Additional_Info(d, length, part.type, part.out);
        if (st != OFFLINE_PIC_OK)
            return failed(st, std::string("Offline_Pic_Get_Additional_Info cannot read ") + part.what);
    }
    return ok();
}

// The engine calls of one picture kind that generateDemo makes.
template <typename Record>
struct GenerateCalls {
    int32_t (*decompose)(const uint8_t*, int32_t, Record*);
    const char* decomposeName;
    int32_t (*getSize)(const Record*, uint32_t*);
    const char* getSizeName;
    int32_t (*generate)(const Record*, uint8_t*, int32_t*);
    const char* generateName;
};

// Decompose, size, generate into size + (size AND 3) + spare bytes and write the result.
template <typename Record>
Result generateDemo(const char* path, const GenerateCalls<Record>& calls, void (*prepare)(Record&), uint64_t spare,
                    const char* suffix)
{
    // Has to stay alive until the generate call has returned, because the record points into it.
    std::vector<uint8_t> buffer;
    int32_t length = 0;
    auto rec = std::make_unique<Record>();
    Result r = readDecomposed(path, calls.decompose, calls.decomposeName, &buffer, &length, rec.get());
    if (r.status != OFFLINE_PIC_OK)
        return r;
    // Comes before the size request, so that the size reported already covers what `prepare`
    // switched on. It may be null when the record is to be used as read.
    if (prepare)
        prepare(*rec);
    uint32_t size = 0;
    int32_t st = calls.getSize(rec.get(), &size);
    if (st != OFFLINE_PIC_OK)
        return failed(st, std::string(calls.getSizeName) + " failed");
    // The sum is made in 64 bits so that a size near the 32-bit limit does not wrap. For size 1001
    // and spare 10000 it is 1001 + 1 + 10000 = 11002 bytes.
    std::vector<uint8_t> out(uint64_t{size} + (size & 3) + spare, 0);
    // Goes into the call as the capacity of `out` and is read afterwards as the number of bytes
    // produced. If that is not positive, the driver still succeeds but writes no file.
    int32_t written = static_cast<int32_t>(out.size());
    st = calls.generate(rec.get(), out.data(), &written);
    if (st != OFFLINE_PIC_OK)
        return failed(st, std::string(calls.generateName) + " failed");
    if (written > 0)
        return writePart(path, suffix, out.data(), static_cast<uint64_t>(written));
    return ok();
}

const GenerateCalls<FRAME_LOAD_INFO> kPictureCalls = {
    Offline_Pic_Decompose_V2, "Offline_Pic_Decompose_V2", Offline_Pic_Get_Size, "Offline_Pic_Get_Size",
    Offline_Pic_Generate_V2,  "Offline_Pic_Generate_V2"};
const GenerateCalls<AIC_FRAME_LOAD_INFO> kAcousticCalls = {
    Offline_Aic_Pic_Decompose, "Offline_Aic_Pic_Decompose", Offline_Aic_Pic_Get_Size, "Offline_Aic_Pic_Get_Size",
    Offline_Aic_Pic_Generate,  "Offline_Aic_Pic_Generate"};

// Succeeds for any readable file; whether it is a radiometric picture is told by the meaning, not
// by the status.
Result runTypeTest(const char* path)
{
    std::vector<uint8_t> buffer;
    int32_t length = 0;
    if (!readWhole(path, 1, &buffer, &length))
        return unreadable(path);
    return ok(identify(buffer.data(), length));
}

Result runDecompose(const char* path)
{
    std::vector<uint8_t> buffer;
    int32_t length = 0;
    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    Result r = readDecomposed(path, Offline_Pic_Decompose_V2, "Offline_Pic_Decompose_V2", &buffer, &length, rec.get());
    if (r.status != OFFLINE_PIC_OK)
        return r;
    const uint8_t* d = buffer.data();
    for (uint32_t i = 0; i < rec->rule_cnt[OFFLINE_RULE_POLYGON]; ++i)
        report("polygon rule");
    r = readCommonAdditionalInfo(d, length);
    if (r.status != OFFLINE_PIC_OK)
        return r;
    // Asked here and not in readCommonAdditionalInfo, because that function also serves the
    // acoustic driver.
    OFFLINE_TEMP_CFG cfg{};
    const int32_t st = Offline_Pic_Get_Additional_Info(d, length, OFFLINE_ADD_INFO_TEMP_CFG, &cfg);
    if (st != OFFLINE_PIC_OK)
        return failed(st, "Offline_Pic_Get_Additional_Info cannot read the temperature configuration");
    float values[4] = {};
    // The slot is type - 1, so the types in this range must lie within 1 to 4 for `values` to hold
    // them. The status is dropped: a refused request does not end the driver.
    for (int32_t type = RAW_ADDDATA_ENVIRTEMP; type <= RAW_ADDDATA_LENTEMP; ++type)
        (void)Offline_Pic_Get_Raw_Adddata(d, length, type, &values[type - 1]);

    const OFFLINE_EXTEND_INFO& ext = rec->offline_extend_info;
    // The order of the rows is the order of writing. Each row tests its flag and its length, so
    // empty sections leave no file, and of the calibration files only the first is written.
    const Part parts[] = {
        {rec->has_rawData_flag && rec->rawData.raw_data_len != 0, "_raw.txt", rec->rawData.data,
         rec->rawData.raw_data_len},
        {rec->has_thermal_JPEG_flag && rec->thermal_JPEG.length > 0, "_thm.jpeg", rec->thermal_JPEG.data,
         static_cast<uint64_t>(rec->thermal_JPEG.length)},
        visiblePart(*rec),
        textRemarkPart(*rec),
        audioRemarkPart(*rec),
        {rec->has_calibration_info_flag && rec->calibration_file[0].calibration_file_length != 0, "_calibration.txt",
         rec->calibration_file[0].calibration_file_address, rec->calibration_file[0].calibration_file_length},
        {ext.has_client_fusion_bin_flag && ext.st_client_fusion_bin_param.length != 0, "_fusion.bin",
         ext.st_client_fusion_bin_param.data, ext.st_client_fusion_bin_param.length},
        {ext.has_client_isp_bin_flag && ext.st_client_isp_bin_param.length != 0, "_isp.bin",
         ext.st_client_isp_bin_param.data, ext.st_client_isp_bin_param.length},
    };
    return writeParts(path, parts);
}

Result runGenerate(const char* path)
{
    // No prepare step, so the record goes back into the generator as it was decomposed, with 10000
    // bytes of room beyond the size reported.
    return generateDemo<FRAME_LOAD_INFO>(path, kPictureCalls, nullptr, 10000, "_generate.jpeg");
}

Result runWrite(const char* path)
{
    std::vector<uint8_t> buffer;
    int32_t length = 0;
    constexpr size_t kSpare = 1048576;  // room for the regenerated picture, zero-filled
    if (!readWhole(path, kSpare, &buffer, &length))
        return unreadable(path);
    identify(buffer.data(), length);
    // The picture is rewritten in place. The capacity passed in is the file length plus the spare,
    // for example 200000 + 1048576 = 1248576, and on return the same variable is taken as the
    // length to write out.
    int32_t capacity = static_cast<int32_t>(buffer.size());
    const int32_t diagnosis = 0;
    const int32_t st = Offline_Pic_Write_info(buffer.data(), &capacity, 0, &diagnosis);
    if (st != OFFLINE_PIC_OK)
        return failed(st, "Offline_Pic_Write_info failed");
    return writePart(path, "_generate.jpeg", buffer.data(), static_cast<uint64_t>(capacity));
}

// Reads no input: the record is filled from constants, and `path` is the output file itself rather
// than a name to derive one from.
Result runGenerateOnline(const char* path)
{
    static const uint8_t kJpeg[10] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0xFF, 0xD9};
    static const char kAudio[] = "This is a audio remark test file.";
    static const char kText[] = "This is a text remark test file.";
    static const char kCalibration[] = "calibration file.";
    // The record keeps a pointer to this stack array, so the generate call must happen before the
    // function returns. Its size of 20 is repeated in rawTotLen, totalLen and the rawData length,
    // which have to change together.
    uint8_t raw[20];
    std::memset(raw, 0xA5, sizeof raw);

    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    rec->has_thermal_JPEG_flag = 1;
    rec->thermal_JPEG = {10, kJpeg};
    rec->has_visible_JPEG_flag = 1;
    rec->visible_JPEG = {10, kJpeg};
    rec->has_rawData_flag = 1;
    OFFLINE_IFR_RAW_PACK_HEADER& head = rec->ifr_raw_pack_header;
    head.headerSize = 40;
    head.w = 2;
    head.h = 3;
    head.rawTotLen = 20;
    head.tmDataLen = 0;
    head.totalLen = 20;
    rec->rawData = {20, raw};
    rec->has_temp_info_flag = 1;
    rec->temp_cfg.humidity_temp = 13.0f;  // the float at byte 20
    rec->rule_cnt[OFFLINE_RULE_POINT] = 1;
    // The rule is a plain byte block filled through offsets. The point count has to match the
    // points stored: here one point, whose two 16-bit values 55 and 66 lie two bytes apart.
    uint8_t* rule = rec->rules[OFFLINE_RULE_POINT][0].bytes;
    rule[OFFLINE_RULE_ENABLED] = 1;
    rule[OFFLINE_RULE_REGION_TYPE] = 0;
    offline_st_f32(rule + OFFLINE_RULE_DISTANCE, 9.9f);
    offline_st_u32(rule + OFFLINE_RULE_POINT_COUNT, 1);
    offline_st_u16(rule + OFFLINE_RULE_POINTS, 55);
    offline_st_u16(rule + OFFLINE_RULE_POINTS + 2, 66);
    rec->agc_param.tempagcMode = 1;
    rec->palette_info[0] = 12;
    rec->has_device_info_flag = 1;
    rec->device_info[0] = 'U';
    rec->device_info[64] = 'V';
    rec->has_fusion_info_flag = 1;
    rec->has_audio_remark_flag = 1;
    // The lengths are deliberately independent of the strings and must not exceed them: 20 bytes
    // give "This is a audio rema" here and "This is a text remar" below, and 12 bytes of the
    // calibration text end after its first space.
    rec->audio_remark_info.audio_file_length = 20;
    rec->audio_remark_info.audio_file_data = reinterpret_cast<const uint8_t*>(kAudio);
    rec->has_text_remark_flag = 1;
    rec->text_remark_info.text_file_length = 20;
    rec->text_remark_info.text_file_data = reinterpret_cast<const uint8_t*>(kText);
    rec->has_calibration_info_flag = 1;
    rec->calibration_file_cnt = 1;
    rec->calibration_file[0] = {12, reinterpret_cast<const uint8_t*>(kCalibration)};

    std::vector<uint8_t> out(666666, 0);
    int32_t written = static_cast<int32_t>(out.size());
    const int32_t st = Offline_Pic_Generate_V2(rec.get(), out.data(), &written);
    // Writing comes before the status check, so a failed write is reported ahead of a failed
    // generation.
    if (written > 0 && !writeOutput(path, out.data(), static_cast<size_t>(written)))
        return {OFFLINE_DEMO_OUTPUT_ERR, std::string("cannot write ") + path};
    if (st != OFFLINE_PIC_OK)
        return failed(st, "Offline_Pic_Generate_V2 failed");
    return ok();
}

Result runAcousticDecompose(const char* path)
{
    std::vector<uint8_t> buffer;
    int32_t length = 0;
    auto rec = std::make_unique<AIC_FRAME_LOAD_INFO>();
    Result r = readDecomposed(path, Offline_Aic_Pic_Decompose, "Offline_Aic_Pic_Decompose", &buffer, &length, rec.get());
    if (r.status == OFFLINE_PIC_OK)
        r = readCommonAdditionalInfo(buffer.data(), length);
    if (r.status != OFFLINE_PIC_OK)
        return r;
    const bool jpeg = rec->has_aic_JPEG_flag && rec->aic_JPEG.length > 0;
    // has_raw_data_flag selects the kind, 1 for raw data and 2 for PCM, so at most one of the
    // first two files is written. The last part depends on the JPEG being present but not on its
    // own length; a length of zero would create an empty file.
    const Part parts[] = {
        {rec->has_raw_data_flag == 1 && rec->rawData.raw_data_len != 0, "_raw.txt", rec->rawData.data,
         rec->rawData.raw_data_len},
        {rec->has_raw_data_flag == 2 && rec->pcm_data.pcm_data_len != 0, "_pcm.txt", rec->pcm_data.data,
         rec->pcm_data.pcm_data_len},
        {jpeg, "_thm.jpeg", rec->aic_JPEG.data, static_cast<uint64_t>(rec->aic_JPEG.length)},
        visiblePart(*rec),
        textRemarkPart(*rec),
        audioRemarkPart(*rec),
        {rec->has_acc_alg_cfg_flag && jpeg, "_acc.jpeg", rec->acc_alg_cfg.acc_data, rec->acc_alg_cfg.acc_data_length},
    };
    return writeParts(path, parts);
}

Result runAcousticGenerate(const char* path)
{
    // The three sections are written from the record's bodies (zeros where the source
    // picture lacked them).
    auto prepare = [](AIC_FRAME_LOAD_INFO& rec) {
        rec.has_fusion_info_flag = 1;
        rec.has_pic_aic_image_cfg_flag = 1;
        rec.has_pic_aic_detect_result_flag = 1;
    };
    // The template argument is spelled out because Record cannot be deduced from a lambda; with it
    // given, the captureless lambda converts to the function pointer. Spare 0 leaves only the size
    // and its remainder by 4 as room.
    return generateDemo<AIC_FRAME_LOAD_INFO>(path, kAcousticCalls, prepare, 0, "_aic_generate.jpeg");
}

// Writes no file: both structures are dropped on return, and only the outcome is reported.
Result runVideoDecompose(const char* path)
{
    OFFLINE_VIDEO_INFO info{};
    auto load = std::make_unique<FRAME_LOAD_INFO>();
    const int32_t st = offline_demo_read_video(path, &info, load.get());
    if (st != OFFLINE_PIC_OK)
        return failed(st, "the video information or its load information cannot be read");
    report("video information and load information read");
    return ok("video information and load information read");
}

// The first failure of the frame writes and fix-ups (which do not stop the driver).
void keepFirst(Result& first, int32_t st, const char* meaning)
{
    // The engine call is evaluated as an argument before this test, so it runs even when an
    // earlier failure is already held.
    if (st != OFFLINE_PIC_OK && first.status == OFFLINE_PIC_OK)
        first = failed(st, meaning);
}

Result runVideoGenerate(const char* path)
{
    std::vector<uint8_t> buffer;
    int32_t length = 0;
    if (!readWhole(path, 1, &buffer, &length))
        return unreadable(path);
    // The decompose status is dropped, so a refused picture does not end the driver; the frames
    // are then built from whatever the record holds.
    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    (void)Offline_Pic_Decompose_V2(buffer.data(), length, rec.get());
    FILE* video = nullptr;
    const std::string name = offline_demo_output_name(path, "_offline_video.rv");
    if (name.empty())
        return ok("no output name (the path has no extension or is too long)");
    // The video is built under a temporary name and renamed when complete.
    const std::string temp = name + ".tmp" + std::to_string(::getpid());
    Result result = ok();
    keepFirst(result, Offline_Video_Generate_Construction(temp.c_str(), &video),
              "Offline_Video_Generate_Construction cannot create the video");

    RVFRAME_HEADER frame{};
    RVFRAME_PAYLOAD_HEADER payload{};
    payload.HeaderLen = 132;
    payload.FormatCode = 5;
    payload.FormatFlag = 1;
    payload.DataType = 2;
    payload.FrameWidth = rec->ifr_raw_pack_header.w;
    // The frame is declared two rows taller than the height in the picture's raw header: a height
    // of 512 gives 514.
    payload.FrameHeight = rec->ifr_raw_pack_header.h + 2;
    payload.RawDataLen = rec->ifr_raw_pack_header.rawTotLen;
    payload.FrameRate = 5;
    for (uint32_t i = 0; i < 8000; ++i) {
        frame.frame_index = i;
        // Integer division: 1000 / 5 gives steps of 200, so frame 7999 is stamped 1599800, equal
        // to StdStamp. Another rate would change this stamp but not StdStamp, whose 200 is a
        // literal.
        frame.time_stamp = (1000 / payload.FrameRate) * i;
        payload.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
        payload.stRTDataInfo.FrmNum = i;
        payload.stRTDataInfo.StdStamp = 200 * i;
        // A mismatch is only reported, once per frame; the frame is still passed on with both
        // lengths as they are.
        if (rec->rawData.raw_data_len != payload.RawDataLen)
            report("raw data length differs from the payload's");
        keepFirst(result,
                  Offline_Video_Generate_One_Raw_Frame(&frame, &payload, rec->rawData.data, rec->rawData.raw_data_len,
                                                       video),
                  "Offline_Video_Generate_One_Raw_Frame failed");
    }
    // Cleared only after the frames are made, so that the load information generated next marks
    // the two JPEGs and the raw data as absent.
    rec->has_thermal_JPEG_flag = 0;
    rec->has_visible_JPEG_flag = 0;
    rec->has_rawData_flag = 0;
    // The 8000 repeats the bound of the frame loop and has to follow it.
    const GENERAL_INFO_EX_PARAM param{8000, 640, 480};
    // Elements of a braced list are evaluated from left to right, so the three calls run in this
    // order, and a failing one does not stop those after it.
    const int32_t fixups[] = {Offline_Video_Generate_Load_Info(rec.get(), video),
                              Offline_Video_Update_General_Info_Ex(&param, video),
                              Offline_Video_Update_Frame_Header(video)};
    for (int32_t st : fixups) {
        if (st != OFFLINE_PIC_OK)
            report("video fix-up failed");
        keepFirst(result, st, "the video's load information, general information or frame headers cannot be written");
    }
    // `video` is still null if the construction set no handle. Ending it comes before the rename,
    // so the final name never appears while the video is unfinished.
    if (video)
        keepFirst(result, Offline_Video_Generate_Deconstruction(&video), "Offline_Video_Generate_Deconstruction failed");
    if (result.status == OFFLINE_PIC_OK && std::rename(temp.c_str(), name.c_str()) != 0)
        result = {OFFLINE_DEMO_OUTPUT_ERR, "cannot write " + name};
    // Also covers a failed rename. If the temporary file was never created, the removal simply
    // fails and is ignored.
    if (result.status != OFFLINE_PIC_OK)
        std::remove(temp.c_str());
    return result;
}

// The name is the lookup key and must equal the name of the matching function made by
// OFFLINE_DEMO_DRIVER, which passes its own name as text.
struct Driver {
    const char* name;
    Result (*run)(const char*);
};

const Driver kDrivers[] = {
    {"pic_type_test_demo", runTypeTest},
    {"pic_decompose_demo", runDecompose},
    {"pic_generate_demo", runGenerate},
    {"pic_write_demo", runWrite},
    {"pic_generate_online_demo", runGenerateOnline},
    {"aic_pic_decompose_demo", runAcousticDecompose},
    {"aic_pic_generate_demo", runAcousticGenerate},
    {"video_decompose_demo", runVideoDecompose},
    {"video_generate_demo", runVideoGenerate},
};

} // namespace

std::vector<std::string> offline_demo_drivers()
{
    std::vector<std::string> names;
    for (const Driver& d : kDrivers)
        names.emplace_back(d.name);
    return names;
}

OfflineDemoResult offline_demo_run(const char* driver, const char* path)
{
    for (const Driver& d : kDrivers) {
        if (driver && std::strcmp(driver, d.name) == 0) {
            // Tested after the name, so an unknown driver is reported even without a path. The
            // drivers rely on this check: runGenerateOnline, for one, builds strings from `path`
            // without testing it.
            if (!path)
                return ok("no path given: nothing done");
            return d.run(path);
        }
    }
    return {OFFLINE_DEMO_UNKNOWN_DRIVER, std::string("no driver named ") + (driver ? driver : "(none)")};
}

std::string offline_demo_output_name(const char* path, const char* suffix)
{
    if (!path || !suffix)
        return {};
    const std::string p(path);
    const size_t slash = p.find_last_of('/');
    const size_t dot = p.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/file" has its dot at 2 and its slash
    // at 4, so it has no extension and yields an empty name.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    const size_t suffixLen = std::strlen(suffix);
    // The stem must leave room for the suffix and the terminator in the name buffer.
    if (suffixLen >= kNameBuffer - 1 || dot >= kNameBuffer - 1 - suffixLen)
        return {};
    // The extension is replaced together with its dot: "/a/b.jpg" and "_raw.txt" give
    // "/a/b_raw.txt". For that 8-character suffix the last dot position accepted is 246, which
    // makes a name of 254 characters.
    return p.substr(0, dot) + suffix;
}

// After the construction succeeds, every step runs only while `st` is still good and nothing
// returns early, so the deconstruction at the end is reached on each path.
int32_t offline_demo_read_video(const char* path, OFFLINE_VIDEO_INFO* info, FRAME_LOAD_INFO* load)
{
    FILE* f = nullptr;
    int32_t st = Offline_Video_Decompose_Construction(path, &f);
    if (st != OFFLINE_PIC_OK)
        return st;
    st = Offline_Video_Decompose_Video_Info(f, info);
    // Stays -1 if the seek fails, which the check below treats as a file too short.
    int64_t fileSize = -1;
    if (st == OFFLINE_PIC_OK && fs::seek(f, 0, SEEK_END) == 0)
        fileSize = fs::tell(f);
    std::vector<uint8_t> block;
    if (st == OFFLINE_PIC_OK) {
        // The block is allocated only when the file really holds it.
        if (fileSize < 0 || !Offline_Video_LoadInfo_Fits(static_cast<uint64_t>(fileSize), *info))
            st = OFFLINE_VIDEO_READ_FILE_ERR;
    }
    if (st == OFFLINE_PIC_OK) {
        try {
            // The length is widened before the 1 is added; the extra byte is a zero behind the
            // block and is not counted in the length passed on.
            block.assign(size_t{info->extend_info_length} + 1, 0);
        } catch (const std::bad_alloc&) {
            st = OFFLINE_VIDEO_ERR;
        }
    }
    // The size check above moved the file position to the end, so the seek to the block is needed
    // before reading. A short read counts as a failure.
    if (st == OFFLINE_PIC_OK
        && (fs::seek(f, static_cast<int64_t>(info->extend_info_offset), SEEK_SET) != 0
            || fs::read(block.data(), 1, info->extend_info_length, f) != info->extend_info_length))
        st = OFFLINE_VIDEO_ERR;
    if (st == OFFLINE_PIC_OK)
        st = Offline_Video_Decompose_LoadInfo(block.data(), info->extend_info_length, load);
    Offline_Video_Decompose_Deconstruction(&f);
    return st;
}

// The drivers themselves: each runs its part of the table above and drops the result.
#define OFFLINE_DEMO_DRIVER(name)                  \
    void name(const char* path)                    \
    {                                              \
        (void)offline_demo_run(#name, path);       \
    }

// The name becomes both the function and, through #, the lookup text; an entry missing from
// kDrivers would still compile but run nothing.
OFFLINE_DEMO_DRIVER(pic_type_test_demo)
OFFLINE_DEMO_DRIVER(pic_decompose_demo)
OFFLINE_DEMO_DRIVER(pic_generate_demo)
OFFLINE_DEMO_DRIVER(pic_write_demo)
OFFLINE_DEMO_DRIVER(pic_generate_online_demo)
OFFLINE_DEMO_DRIVER(aic_pic_decompose_demo)
OFFLINE_DEMO_DRIVER(aic_pic_generate_demo)
OFFLINE_DEMO_DRIVER(video_decompose_demo)
OFFLINE_DEMO_DRIVER(video_generate_demo)
