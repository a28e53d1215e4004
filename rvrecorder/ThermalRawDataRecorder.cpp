/*
 * Passes recorder calls on to one controller, which the object creates in its constructor and
 * deletes in its destructor; the last error bypasses it and comes from the library's own function.
 */
#include "rvrecorder/include/ThermalRawDataRecorder.h"

#include "rvrecorder/LastError.h"
#include "rvrecorder/RecordControler.h"

namespace OndraRVR {

CThermalRawDataRecorder::CThermalRawDataRecorder() : m_controler(new CRecordControler)
{
}

CThermalRawDataRecorder::~CThermalRawDataRecorder()
{
    delete m_controler;
}

void CThermalRawDataRecorder::init()
{
    m_controler->init();
}

// Does nothing: a running recording goes on, and the controller is freed only by the destructor.
void CThermalRawDataRecorder::unInit()
{
}

void CThermalRawDataRecorder::setAddiInfoQuery(std::shared_ptr<AddiInfoQuery> query)
{
    m_controler->setAddiInfoQuery(std::move(query));
}

void CThermalRawDataRecorder::start(RawRecordParam request)
{
    m_controler->start(request);
}

void CThermalRawDataRecorder::stop()
{
    m_controler->stop();
}

void CThermalRawDataRecorder::inputData(STREAM_FRAME_INFO frame)
{
    m_controler->inputData(frame);
}

bool CThermalRawDataRecorder::snapshot(RawSnapshotParam request)
{
    return m_controler->snapshot(request);
}

bool CThermalRawDataRecorder::isRecording()
{
    return m_controler->isRecording();
}

std::string CThermalRawDataRecorder::getVideoRecordingPath() const
{
    return m_controler->getVideoRecordingPath();
}

int CThermalRawDataRecorder::lastError()
{
    // The namespace has to be spelled out, since a bare lastError() would find this member first
    // and call itself without end.
    return OndraRVR::lastError();
}

} // namespace OndraRVR
