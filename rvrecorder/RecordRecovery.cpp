/*
 * Turns recordings left behind as ".part" files into finished ones, working through one folder at
 * a time. For each such file the side file written earlier by writeRecordingInfo supplies the
 * picture size and the additional information; without it the recording is left as it is. The
 * frames are then walked from the front, the file is cut after the last complete one, the closing
 * data is added, and the result gets its final name. A file lock separates a recording still being
 * written from an abandoned one, and the part name stays until everything else has succeeded.
 */
#include "rvrecorder/RecordRecovery.h"

#include "platform/filestream/filestream.h"
#include "rvrecorder/OfflineStorage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace OndraRVR {

namespace {

constexpr char kInfoMagic[4] = {'R', 'V', 'R', 'I'};
// Magic, width and height at 4 bytes each: offsets 0, 4 and 8, so the additional information
// begins at 12.
constexpr uint64_t kInfoHead = 12;

QString fromLocal(const std::string& text)
{
    return QString::fromUtf8(text.c_str());
}

// Copies in the machine's own byte order, as get32 does, and needs `at` + 4 bytes to exist
// already. The two must change together.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

uint32_t get32(const QByteArray& b, int at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

struct Info
{
    uint32_t width = 0;
    uint32_t height = 0;
    QByteArray addInfo;
};

// Fails unless at least one byte follows the head: a 12-byte file is refused, a 13-byte file gives
// one byte of additional information. The size is checked before reading, so an oversized file is
// never loaded.
bool readInfo(const std::string& infoPath, Info& info)
{
    QFile file(fromLocal(infoPath));
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(OFFLINE_VIDEO_LOAD_INFO_MAX) + qint64(kInfoHead))
        return false;
    const QByteArray bytes = file.readAll();
    if (uint64_t(bytes.size()) <= kInfoHead || std::memcmp(bytes.constData(), kInfoMagic, 4) != 0)
        return false;
    info.width = get32(bytes, 4);
    info.height = get32(bytes, 8);
    info.addInfo = bytes.mid(int(kInfoHead));
    return true;
}

// The final name of an unfinished file: without ".part", or a free "_recovered" name.
std::string freeFinalPath(const std::string& partPath)
{
    // The path must end in the part suffix, which the name filters of recoverUnfinishedRecordings
    // ensure; they also guarantee the dot searched for below.
    const std::string path = partPath.substr(0, partPath.size() - std::strlen(kPartSuffix));
    if (!QFileInfo::exists(fromLocal(path)))
        return path;
    const size_t dot = path.rfind('.');
    const std::string base = path.substr(0, dot);
    const std::string extension = path.substr(dot);
    // With "a.hrv" taken, the tries are "a_recovered.hrv", "a_recovered_2.hrv" and so on. A name
    // whose own part file exists is passed over too, since that recording may still need it. An
    // empty result means no name was free.
    for (int n = 1; n < 100000; ++n) {
        const std::string name = base + "_recovered" + (n == 1 ? std::string() : "_" + std::to_string(n)) + extension;
        if (!QFileInfo::exists(fromLocal(name)) && !QFileInfo::exists(fromLocal(name + kPartSuffix)))
            return name;
    }
    return std::string();
}

// Busy files are skipped without a result; Failed ones are reported unless the file has vanished.
enum class Outcome { Recovered, Busy, Failed };

// The data length of a frame as its payload head gives it: the stream length when the frame
// carries one (a compressed frame always does), else the raw data length.
uint64_t frameDataLength(const RVFRAME_PAYLOAD_HEADER& payload)
{
    // A frame with DataFlag set but StreamLen 0 yields 0, which ends the walk in finishInPlace.
    return payload.StreamLen != 0 || payload.DataFlag != 0 ? payload.StreamLen : payload.RawDataLen;
}

// Cuts the file after its last complete frame and finishes it in place. Frames are walked
// by their own heads (a compressed camera's frames differ in size): each must carry both
// magics and the next frame number, and its data must lie inside the file.
Outcome finishInPlace(const std::string& partPath, const Info& info, uint32_t& frames, uint32_t& frameRate,
                      const char*& reason)
{
    FILE* file = filestream::open(partPath.c_str(), "rb+");
    if (!file) {
        reason = "not opened";
        return Outcome::Failed;
    }
    // A recorder that still writes the file holds this lock.
    if (::flock(fileno(file), LOCK_EX | LOCK_NB) != 0) {
        filestream::close(file);
        return Outcome::Busy;
    }
    // Closing the file also gives up the lock, so every exit after locking has to close it.
    const auto fail = [&](const char* why) {
        reason = why;
        filestream::close(file);
        return Outcome::Failed;
    };
    if (filestream::seek(file, 0, SEEK_END) != 0)
        return fail("size unknown");
    const int64_t size = filestream::tell(file);
    OFFLINE_VIDEO_INFO video{};
    if (size <= 0 || Offline_Video_Decompose_Video_Info(file, &video) != OFFLINE_PIC_OK)
        return fail("no complete first frame");
    // Always the end of the last accepted frame, and so the later cut position. If the third frame
    // is half written, the walk ends with count 2 and `at` on the start of that third frame.
    uint64_t at = OFFLINE_VIDEO_FIRST_FRAME;
    uint32_t count = 0;
    uint32_t rate = 0;
    std::vector<uint8_t> heads(OFFLINE_VIDEO_FRAME_HEADS_LEN);
    while (at + OFFLINE_VIDEO_FRAME_HEADS_LEN <= uint64_t(size) && count < std::numeric_limits<uint32_t>::max()) {
        FRAME_ONE_RAW_INFO one{};
        const uint32_t length = OFFLINE_VIDEO_FRAME_HEADS_LEN;
        // A short read, a bad head or a number out of sequence ends the walk without failing it:
        // the frames before it are kept. Numbering starts at 0, so `count` is the number expected
        // next.
        if (filestream::seek(file, int64_t(at), SEEK_SET) != 0
            || filestream::read(heads.data(), 1, heads.size(), file) != heads.size()
            || Offline_Video_Decompose_One_Raw_Frame(heads.data(), &length, &one) != OFFLINE_PIC_OK
            || one.frame_header.frame_index != count)
            break;
        if (count == 0)
            rate = one.payload_header.FrameRate;
        const uint64_t data = frameDataLength(one.payload_header);
        if (data == 0 || at + OFFLINE_VIDEO_FRAME_HEADS_LEN + data > uint64_t(size))
            break;
        ++count;
        at += OFFLINE_VIDEO_FRAME_HEADS_LEN + data;
    }
    if (count == 0)
        return fail("no complete frame");
    if (rate == 0)
        return fail("no frame rate");
    // The stream is flushed first because ftruncate works on the descriptor beneath its buffer.
    if (filestream::flush(file) != 0 || ::ftruncate(fileno(file), off_t(at)) != 0)
        return fail("not cut");
    if (filestream::seek(file, 0, SEEK_END) != 0
        || filestream::write(info.addInfo.constData(), 1, size_t(info.addInfo.size()), file)
            != size_t(info.addInfo.size())
        || filestream::flush(file) != 0)
        return fail("additional information not written");
    // `at` is where the additional information starts, which holds only because the file was cut
    // there before the append.
    if (Offline_Video_Update_One_Frame_Header_Ex(at, uint32_t(info.addInfo.size()), file) != OFFLINE_PIC_OK)
        return fail("additional information not registered");
    const GENERAL_INFO_EX_PARAM general{count, info.width, info.height};
    if (Offline_Video_Update_General_Info_Ex(&general, file) != OFFLINE_PIC_OK)
        return fail("general information not written");
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // recovery.
    if (filestream::close(file) != 0) {
        reason = "not closed";
        return Outcome::Failed;
    }
    frames = count;
    frameRate = rate;
    return Outcome::Recovered;
}

// Whether a recorder holds the file's lock (it writes the file).
bool heldByARecorder(const std::string& partPath)
{
    // Reading access is enough for the lock, and closing releases it if this test obtained it. A
    // file that can't be opened counts as not held.
    FILE* file = filestream::open(partPath.c_str(), "rb");
    if (!file)
        return false;
    const bool held = ::flock(fileno(file), LOCK_EX | LOCK_NB) != 0;
    filestream::close(file);
    return held;
}

} // namespace

bool writeRecordingInfo(const std::string& infoPath, uint32_t width, uint32_t height,
                        const std::vector<uint8_t>& addInfo)
{
    std::vector<uint8_t> bytes(kInfoHead);
    std::memcpy(bytes.data(), kInfoMagic, 4);
    put32(bytes, 4, width);
    put32(bytes, 8, height);
    bytes.insert(bytes.end(), addInfo.begin(), addInfo.end());
    // QSaveFile puts the file in place only on commit, so a crash midway leaves no half-written
    // side file under this name.
    QSaveFile file(fromLocal(infoPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = qint64(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Results come in file name order and include failures.
std::vector<RecoveredRecording> recoverUnfinishedRecordings(const std::string& folder)
{
    std::vector<RecoveredRecording> results;
    const QDir dir(fromLocal(folder));
    const QStringList names =
        dir.entryList({QStringLiteral("*.hrv.part"), QStringLiteral("*.rv.part")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        RecoveredRecording r;
        r.partPath = dir.filePath(name).toUtf8().toStdString();
        const std::string infoPath = r.partPath + kInfoSuffix;
        const char* reason = "";
        Info info;
        Outcome outcome = Outcome::Failed;
        if (!readInfo(infoPath, info)) {
            reason = "no additional information";
            // A recorder that has only just made its file holds it already.
            if (heldByARecorder(r.partPath))
                outcome = Outcome::Busy;
        } else
            outcome = finishInPlace(r.partPath, info, r.frames, r.frameRate, reason);
        // Busy, or gone meanwhile (another recovery of the folder finished it first).
        if (outcome == Outcome::Busy || (outcome == Outcome::Failed && !QFileInfo::exists(fromLocal(r.partPath))))
            continue;
        if (outcome == Outcome::Recovered) {
            // Reached only after finishInPlace has closed the file. If renaming fails, the entry
            // still carries its frame count and rate, but isn't marked recovered.
            const std::string path = freeFinalPath(r.partPath);
            if (!path.empty() && std::rename(r.partPath.c_str(), path.c_str()) == 0) {
                r.path = path;
                r.recovered = true;
                // Removed only after the rename: until then a later call would need it to try the
                // part file again.
                std::remove(infoPath.c_str());
                qDebug().noquote().nospace() << "[INFO]" << "Record Recovered: " << "file name = " << fromLocal(path)
                                             << " ;frameCount = " << r.frames << ".\n";
            } else {
                // Also covers the case where no free name was found.
                reason = "not renamed";
            }
        }
        if (!r.recovered)
            qDebug().noquote().nospace() << "[FAIL]recoverUnfinishedRecordings: " << reason
                                         << "：file name = " << fromLocal(r.partPath) << ", the file is kept.\n";
        results.push_back(r);
    }
    return results;
}

} // namespace OndraRVR
