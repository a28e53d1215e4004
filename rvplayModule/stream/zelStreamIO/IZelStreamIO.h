// The byte source of a player: it opens a stream, hands its bytes block by block to one
// data callback, reports its events to one event callback and describes the stream.
#pragma once

#include "rvplayModule/include/StreamRecords.h"

#include <cstdint>
#include <functional>

namespace OndraSDK {

// (file position of the block, bytes, count) -> whether the receiver took the block.
using StreamDataCallBack = std::function<bool(int64_t, const uint8_t*, int64_t)>;
using StreamEventCallBack = std::function<void(int)>;

// Event codes of a stream input.
namespace StreamIOEvent {
constexpr int Opened = 0;
constexpr int Closed = 3;
constexpr int ReachedEnd = 5;
} // namespace StreamIOEvent

class IZelStreamIO
{
public:
    virtual ~IZelStreamIO();
    virtual void setIOEventCallBack(StreamEventCallBack callBack) = 0;
    virtual bool open(const StreamOpenParam& param) = 0;
    virtual bool isOpen() = 0;
    virtual bool isRandomAccess() = 0;
    virtual void setUserId(int32_t userId) = 0;
    virtual bool close() = 0;
    virtual bool read(int64_t size) = 0;
    virtual bool seek(int64_t position) = 0;
    virtual int64_t tell() = 0;
    virtual bool isEnd() = 0;
    virtual int64_t size() = 0;
    virtual bool fetchStreamDataInfo(StreamDataInfo* info) = 0;
    virtual StreamDataInfo* streamDataInfo() = 0;

    // The receiver of the blocks; a parser installs its own when it is bound.
    void setDataCallBack(StreamDataCallBack callBack) { m_dataCallBack = std::move(callBack); }

protected:
    StreamDataCallBack m_dataCallBack;
};

} // namespace OndraSDK
