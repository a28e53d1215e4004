// The diagnostic temperature record of a streaming camera: while recording, every sampled
// frame of the live material model (the frame flag) appends one CSV row with the
// whole-picture maximum, minimum and centre temperatures and five raw camera values of the
// frame's parameter block (see uvctemprecordrow.h). Files are named by the local start time,
// "yyyyMMddhhmmss.csv", or "yyyyMMddhhmmss(n).csv" with the first free n = 0, 1, ... when
// that exists, in the application's public data folder + "tempRecord/". Numbers are written
// in the C locale; lines end with a line feed. GUI thread only.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace Tarvik {
class UvcTakedMaterialModel;
}

namespace DebugAndTest {

class UVCTempReordHelper : public QObject
{
    Q_OBJECT
public:
    // Listens to the model's changes and creates the record folder when it is missing.
    explicit UVCTempReordHelper(Tarvik::UvcTakedMaterialModel* liveModel);
    ~UVCTempReordHelper() override;

    // Starts a new record file (a file still open is closed first) and writes its header;
    // an open failure is logged with "[FAIL]" and leaves recording off.
    void startRecord();
    // Closes the file; recording off, row number 0.
    void stopRecord();

    bool isRecording() const { return m_recording; }
    int32_t rowNumber() const { return m_rowNumber; }
    QString folder() const { return m_folder; }
    QString filePath() const { return m_file.fileName(); }

    // The clock of the file names (null: the current local time).
    static void setClockForTests(std::function<QDateTime()> clock);

public slots:
    void onDataChanged(const QObject* pSender = nullptr);

private:
    QString freeFilePath() const;

    QFile m_file;
    bool m_recording = false;
    int32_t m_rowNumber = 0;
    QString m_folder;
    Tarvik::UvcTakedMaterialModel* m_liveModel = nullptr;
};

} // namespace DebugAndTest
