// The stream input of radiometric video files (".rv", ".hrv"). Every file operation is one
// call under the file's mutex, so the pipeline's reads, seeks and queries from pool threads
// and the control's close and open never interleave inside a call. The data callback runs
// on the reading thread after the file's mutex is released.
#pragma once

#include "rvplayModule/stream/zelStreamIO/IZelStreamIO.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/FILEHelper.h"

#include <string>
#include <vector>

namespace OndraSDK {

class ZelFileIO : public IZelStreamIO
{
public:
    ZelFileIO();
    ~ZelFileIO() override;

    void setIOEventCallBack(StreamEventCallBack callBack) override;
    // Opens the parameter's path; event 0 on success.
    bool open(const StreamOpenParam& param) override;
    bool isOpen() override;
    bool isRandomAccess() override { return true; }
    void setUserId(int32_t) override {}
    // Closes an open file; event 3. Always true.
    bool close() override;
    // Reads `size` bytes (0: as many as the member read buffer holds) from the current
    // position and hands them to the data callback. A block refused with last error 0xA064
    // is read again by the next call. Event 5 when the read leaves the file at its end.
    bool read(int64_t size) override;
    bool seek(int64_t position) override;
    int64_t tell() override;
    bool isEnd() override;
    int64_t size() override;
    // Describes the open file from its heads: the basic information and the container's
    // 144-byte video information.
    bool fetchStreamDataInfo(StreamDataInfo* info) override;
    StreamDataInfo* streamDataInfo() override { return nullptr; }

    bool openFile(const std::string& path);
    // Whether the file decomposes and carries an additional-information block.
    static bool checkFileIsPlay(const std::string& path);

    // The buffer that read(0) fills; empty at first, its owner sizes it (resizing leaves the
    // bytes uninitialised until the read). Not to be resized while a read(0) runs.
    ByteBlock& readBuffer() { return m_readBuffer; }

private:
    void sendEvent(int event);

    FILETSPtr m_file;
    ByteBlock m_readBuffer;
    StreamEventCallBack m_eventCallBack;
};

} // namespace OndraSDK
