/*
 * Samples the live model into a CSV file: the model's change signal runs onDataChanged, which
 * writes a row only while a recording is on and the frame flag is set. The recording flag is
 * raised only after the file has opened, so rows do not go to a file that failed to open. Write
 * failures are logged and do not end the recording.
 */
#include "app/ui/uvcAnalyze/uvctempreordhelper.h"

#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/uvcAnalyze/uvctemprecordrow.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <cstring>
#include <vector>

namespace DebugAndTest {

namespace {

std::function<QDateTime()>& recordClockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime recordStartTime()
{
    return recordClockOverride() ? recordClockOverride()() : QDateTime::currentDateTime();
}

} // namespace

void UVCTempReordHelper::setClockForTests(std::function<QDateTime()> clock)
{
    recordClockOverride() = std::move(clock);
}

UVCTempReordHelper::UVCTempReordHelper(Tarvik::UvcTakedMaterialModel* liveModel) : m_liveModel(liveModel)
{
    if (m_liveModel)
        connect(m_liveModel, qOverload<const QObject*>(&Tarvik::MainTakedMaterialModel::signalModelDataChanged), this,
                &UVCTempReordHelper::onDataChanged);
    m_folder = LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("tempRecord/");
    // mkdir creates one level only, so the parent data folder must already exist; a failure is
    // logged and the object stays usable, but startRecord then cannot open a file there.
    QDir folder(m_folder);
    if (!folder.exists() && !QDir().mkdir(m_folder))
        qWarning().noquote() << "[FAIL] temperature record folder not created:" << m_folder;
}

UVCTempReordHelper::~UVCTempReordHelper()
{
    stopRecord();
}

QString UVCTempReordHelper::freeFilePath() const
{
    // The time is read once, so all candidates share one stamp: stamp.csv, then stamp(0).csv, then
    // stamp(1).csv.
    const QString stamp = recordStartTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QDir folder(m_folder);
    QString path = folder.filePath(stamp + QStringLiteral(".csv"));
    for (int n = 0; QFile::exists(path); ++n)
        path = folder.filePath(stamp + QStringLiteral("(%1)").arg(n) + QStringLiteral(".csv"));
    return path;
}

void UVCTempReordHelper::startRecord()
{
    // Closing comes first because the name of a QFile must not be changed while it is open.
    stopRecord();
    m_file.setFileName(freeFilePath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning().noquote() << "[FAIL] temperature record not opened:" << m_file.fileName() << m_file.errorString();
        return;
    }
    m_recording = true;
    m_rowNumber = 0;
    const qint64 length = qint64(std::strlen(kTempRecordHeader));
    if (m_file.write(kTempRecordHeader, length) != length)
        qWarning().noquote() << "[FAIL] temperature record header not written:" << m_file.errorString();
}

void UVCTempReordHelper::stopRecord()
{
    // Callable in any state: with no open file only the flag and the row number are reset, so the
    // destructor can call it unconditionally.
    if (m_file.isOpen()) {
        if (!m_file.flush())
            qWarning().noquote() << "[FAIL] temperature record not written:" << m_file.errorString();
        m_file.close();
    }
    m_recording = false;
    m_rowNumber = 0;
}

void UVCTempReordHelper::onDataChanged(const QObject*)
{
    if (!m_liveModel || !m_recording || !m_liveModel->frameFlag())
        return;
    const Tarvik::RuleResult global = m_liveModel->getRuleResult(0);
    std::vector<uint8_t> block;
    const bool hasBlock = m_liveModel->getRawParamBytes(block);
    Tarvik::USBDevice* device = m_liveModel->currentDevice();
    if (m_liveModel->getTakedMaterial() && hasBlock && device) {
        InternationalSetting international;
        std::string line;
        if (composeTempRecordRow(line, m_rowNumber, global.fMaxTemp, global.fMinTemp, global.fCenterTemp, block,
                                 device->resolutions()[0].width, int(international.tempUnit()))) {
            if (m_file.write(line.data(), qint64(line.size())) != qint64(line.size()))
                qWarning().noquote() << "[FAIL] temperature record row not written:" << m_file.errorString();
        }
    }
    // Counted even when no row was composed or written, so a gap in the No. column marks a sampled
    // frame without a row. The first frame is number 0.
    ++m_rowNumber;
}

} // namespace DebugAndTest
