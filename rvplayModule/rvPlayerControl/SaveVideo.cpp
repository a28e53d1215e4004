// Saving the player's current additional-information block into a video file in place:
// the old block and its length are read and kept first, so a failing write puts them back
// and the file never holds a block whose length does not match it.
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"

#include "engine/offline_video.h"
#include "rvplayModule/dataConfig/ZelRVAddInfoDataConfig.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace OndraSDK {

using namespace OndraRVP::PlayerError;

namespace {

// This bounds both the bytes that may be zeroed behind the new block and the buffer allocated for
// them. A file with a longer tail is refused before anything in it is changed.
constexpr uint64_t kMaxZeroTail = 104857600;   // 100 MiB
const char* const kSaveFail = "[FAIL]FileRVPlayControl::saveFileRV: ";

// A countdown, with 0 meaning off. Set to 2, the first write lowers it to 1 and succeeds, the
// second lowers it to 0 and fails, and later writes work again, so the restoring writes after a
// planned failure go through.
std::atomic<int> g_failingWrite{0};

bool seekTo(FILE* f, uint64_t offset) { return fseeko(f, off_t(offset), SEEK_SET) == 0; }

// A write followed by flush and sync; the test control can make the n-th one fail.
bool writeSynced(FILE* f, const void* data, size_t n)
{
    const int planned = g_failingWrite.load();
    if (planned > 0 && g_failingWrite.fetch_sub(1) == 1)
        return false;
    // The order matters: fwrite fills the stream's buffer, fflush hands it to the kernel and fsync
    // asks for it to reach the device. Because each write is synced before the next starts, the
    // block is on its way to storage before its length is.
    return std::fwrite(data, 1, n, f) == n && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
}

bool readAt(FILE* f, uint64_t offset, void* data, size_t n)
{
    // A short read counts as a failure, so a caller does not work with a partly filled buffer.
    return seekTo(f, offset) && std::fread(data, 1, n, f) == n;
}

void failSave(const std::string& text)
{
    OndraRVP::setLastError(SaveStepFailed);
    streamLog("[FAIL]", text, ".\n");
}

} // namespace

void FileRVPlayControl::failNthSaveWriteForTests(int n) { g_failingWrite.store(n); }

bool FileRVPlayControl::saveFileRV(const std::string& path)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (!parser) {
        streamLog(kSaveFail, "streamParsePtr = nullptr\n");
        return false;
    }
    const StreamDataInfo* info = parser->streamDataInfo();
    const int32_t state = e.playerState.load();
    if (info == nullptr || state < StateNone || state > StateFinished) {
        streamLog(kSaveFail, "m_unipEntityPtr->playerState = ", state, " false\n");
        return false;
    }
    // Up to StateOpened the builder gets no configuration and works from the stream information
    // alone; in later states the player's current settings go in as well.
    ZelRVAddInfoDataConfig builder(state <= StateOpened ? nullptr : m_pDataConfigPtr, *info);
    auto* io = dynamic_cast<ZelFileIO*>(e.streamIOPtr.get());
    if (io == nullptr) {
        streamLog(kSaveFail, "pZelFileIO = nullptr\n");
        return false;
    }
    StreamDataInfo fresh;
    if (!io->fetchStreamDataInfo(&fresh)) {
        streamLog(kSaveFail, "pZelFileIO->fetchStreamDataInfo false\n");
        return false;
    }
    // The size must match exactly, since the bytes are copied over the whole structure below.
    if (fresh.videoInfoValid != 1 || fresh.videoInfo.size() != sizeof(OFFLINE_VIDEO_INFO)) {
        streamLog(kSaveFail, "uType = ", fresh.videoInfoValid, "bufferSize = ", fresh.videoInfo.size(), "\n");
        return false;
    }
    OFFLINE_VIDEO_INFO video;
    std::memcpy(&video, fresh.videoInfo.data(), sizeof video);
    const uint64_t blockOffset = video.extend_info_offset;
    // The block's length is stored 16 bytes after the first raw data offset. Widening before the
    // addition keeps the sum from wrapping in a narrower type.
    const uint64_t lengthOffset = uint64_t(video.first_raw_data_offset) + 16;
    // The player's own input is closed before the file is opened for writing. It stays closed on
    // success and on failure alike, while the earlier returns leave it open.
    io->close();

    // Mode rb+ keeps the existing contents, which saving in place depends on.
    FILE* f = std::fopen(path.c_str(), "rb+");
    if (f == nullptr)
        f = std::fopen(path.c_str(), "wb+");
    if (f == nullptr) {
        OndraRVP::setLastError(FileReaderCheck);
        streamLog("[FAIL]", "openFile failed：file name = ", path, ".\n");
        return false;
    }
    struct Closer {
        FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};

    SharedBlock block;
    builder.getAddiInfo(block);
    // The length field has four bytes, so a block that does not fit 32 bits is refused here
    // instead of being cut.
    if (block.isEmpty() || block.length > UINT32_MAX) {
        failSave("return a null pointer in struAddInfoBin");
        return false;
    }
    const uint64_t blockEnd = blockOffset + block.length;
    if (fseeko(f, 0, SEEK_END) != 0) {
        failSave(streamText("openFile seek extend_info_offset failed：file name = ", path, " SEEK_END"));
        return false;
    }
    const uint64_t size = uint64_t(ftello(f));
    // The comparison guards the unsigned subtraction. With a block of 300 bytes at 1000 and a file
    // of 1500, blockEnd is 1300 and tail is 200; with a file of 1200 the tail is 0.
    const uint64_t tail = size > blockEnd ? size - blockEnd : 0;
    if (tail > kMaxZeroTail) {
        failSave(streamText("openFile failed：file name = ", path, " iDefi = ", tail));
        return false;
    }
    // What stands there now, to be put back when the new block or its length cannot be
    // written.
    std::vector<uint8_t> oldBlock;
    uint8_t oldLength[4] = {0, 0, 0, 0};
    const bool hadLength = size >= lengthOffset + 4 && readAt(f, lengthOffset, oldLength, 4);
    if (size > blockOffset) {
        // Only bytes that the new block will cover and that exist are kept: in a file of 1200 with
        // a block of 300 at 1000 that is 200 bytes. If they cannot be read, the list is emptied
        // and restore skips them.
        oldBlock.resize(size_t(std::min<uint64_t>(size - blockOffset, block.length)));
        if (!readAt(f, blockOffset, oldBlock.data(), oldBlock.size()))
            oldBlock.clear();
    }
    auto restore = [&] {
        if (!oldBlock.empty() && seekTo(f, blockOffset))
            writeSynced(f, oldBlock.data(), oldBlock.size());
        if (hadLength && seekTo(f, lengthOffset))
            writeSynced(f, oldLength, 4);
    };

    // The seek is also needed because C requires a repositioning between reading and writing on
    // the same update stream.
    if (!seekTo(f, blockOffset)) {
        failSave(streamText("openFile seek extend_info_offset failed：file name = ", path, " ", blockOffset));
        return false;
    }
    if (!writeSynced(f, block.bytes(), size_t(block.length))) {
        failSave(streamText("fwrite struAddInfoBin failed：file name = ", path, " ", block.length));
        restore();
        return false;
    }
    if (!seekTo(f, lengthOffset)) {
        failSave(streamText("openFile seek extend_info_offset failed：file name = ", path, " ", lengthOffset));
        restore();
        return false;
    }
    const uint32_t length = uint32_t(block.length);
    // Little-endian by explicit shifts, whatever the host's byte order: 0x00012345 becomes 45 23
    // 01 00.
    const uint8_t lengthBytes[4] = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    if (!writeSynced(f, lengthBytes, 4)) {
        failSave(streamText("fwrite unRawDataOffset failed：file name = ", path, " 4"));
        restore();
        return false;
    }
    // Whatever followed the new block, such as the rest of a longer old one, is overwritten with
    // zeros. The block and its length already agree at this point, so a failure here returns false
    // without restoring.
    if (tail > 0) {
        if (!seekTo(f, blockEnd)) {
            failSave(streamText("openFile seek extend_info_offset failed：file name = ", path, " ", blockEnd));
            return false;
        }
        const std::vector<uint8_t> zeros(size_t(tail), 0);
        if (!writeSynced(f, zeros.data(), zeros.size())) {
            failSave(streamText("fwrite zero failed：file name = ", path, " ", tail));
            return false;
        }
    }
    return true;
}

} // namespace OndraSDK
