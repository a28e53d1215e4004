/*
 * Turns a picture's stored voice note into a WAV file and plays it under a checkable button with a
 * mm:ss field. Showing the popup and pressing play both pass through prepareVoice, which fetches
 * the bytes for the popup's source and converts them only when the note is marked as changed.
 * Playback comes after that step, because decoding sets the sample rate and channel count the
 * output is made with. A nonzero timer id means "playing", and stopPlayback leads back to idle
 * from the button, the end of the sound and hiding. The length probe and the timer share the time
 * field: one writes the note's length, the other the elapsed seconds.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinforesources.h"
#include "core/paths/locationssetting.h"
#include "engine/aac/aac_file_decoder.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRect>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cstring>
#include <limits>

namespace Tarvik {

namespace {

// 12 bytes of RIFF and WAVE marks, 24 of the format chunk and 8 of the data chunk's head. Writing
// and playback both rely on the samples starting at this offset.
constexpr int kWavHeaderBytes = 44;
constexpr int kDefaultSampleRate = 32000;
constexpr int kDefaultChannels = 1;

// The sound module's audio output behind the popup's interface.
class ModuleVoiceAudioOutput : public VoiceAudioOutput
{
public:
    // The module's output is a child of this object and goes with it; its idle report is passed on
    // as finished().
    ModuleVoiceAudioOutput(
        VoiceAudioBackend* backend, const VoicePcmFormat& format, QObject* parent)
        : VoiceAudioOutput(parent)
        , m_backend(backend)
        , m_output(backend->makeOutput(
              format, [this] { emit finished(); }, this))
    {
    }
    void start(QIODevice* device) override { m_backend->start(m_output, device); }
    void stop() override { m_backend->stop(m_output); }

private:
    VoiceAudioBackend* m_backend;
    QObject* m_output;
};

VoiceAudioOutputFactory& outputFactory()
{
    // One factory for all popups, built on first use and returned by reference so that
    // setAudioOutputFactory can assign to it.
    static VoiceAudioOutputFactory factory;
    return factory;
}

// Null when there is neither a factory nor the sound module.
VoiceAudioOutput* makeOutput(const VoicePcmFormat& format, QObject* parent)
{
    // A factory that is set wins, so the output then does not need the sound module; the length
    // probe still asks for it.
    if (outputFactory())
        return outputFactory()(format, parent);
    VoiceAudioBackend* backend = voiceAudioBackend();
    return backend ? new ModuleVoiceAudioOutput(backend, format, parent) : nullptr;
}

// Stores the lowest byte first whatever the machine's byte order: 32000 is 0x7D00, so four bytes
// become 00 7D 00 00.
void putLe(char* at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

template <class T>
T* applicationChild(const char* name)
{
    // Looks only at the application object's direct children, by type and object name. Null
    // without an application or a match, so callers must check.
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

VoiceRemark::VoiceRemark(int source, QWidget* parent) : QWidget(parent), m_source(source)
{
    ensurePictureInfoResources();
    resize(142, 32);
    // The panel sits at the popup's top left corner: the layout holds it but is not
    // installed on the popup.
    m_layout = new QVBoxLayout;
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(6);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("widget"));
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_panel->setMaximumSize(142, 32);
    m_panelLayout = new QHBoxLayout(m_panel);
    m_panelLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_panelLayout->setSpacing(6);
    m_panelLayout->setContentsMargins(8, 3, 8, 5);
    m_playButton = new BrixControl::CToolPushButton(m_panel);
    m_playButton->setObjectName(QStringLiteral("VoiceRemarkToolButton"));
    QIcon icon;
    const QString iconPath = QStringLiteral(":/Editor/Button/Images/Button/common_audio.svg");
    icon.addFile(iconPath, QSize(24, 24), QIcon::Normal);
    icon.addFile(iconPath, QSize(24, 24), QIcon::Selected);
    m_playButton->setIcon(icon);
    m_playButton->setIconSize(QSize(24, 24));
    m_playButton->setFixedSize(24, 24);
    m_playButton->setCheckable(true);
    m_panelLayout->addWidget(m_playButton);
    m_timeField = new QLineEdit(m_panel);
    m_timeField->setObjectName(QStringLiteral("TextRemarkEdit"));
    m_timeField->setFixedSize(58, 20);
    m_timeField->setReadOnly(true);
    m_timeField->setText(QStringLiteral("00:00"));
    m_panelLayout->addWidget(m_timeField);
    m_layout->addWidget(m_panel);
    m_panel->adjustSize();

    // Without tracking, move events come only while a mouse button is held, and mouseMoveEvent
    // could not hide the popup when the pointer wanders off.
    setMouseTracking(true);
    connect(m_playButton, &QPushButton::clicked, this, &VoiceRemark::onPlayBtnClicked);

    // The parent folder must exist first, since QTemporaryDir does not create missing parents. If
    // the folder cannot be made, tempFolder() is empty and conversions fail.
    QDir().mkpath(LocationsSetting::tempDir());
    m_tempDir = std::make_unique<QTemporaryDir>(QDir(LocationsSetting::tempDir()).filePath(QStringLiteral("voice-XXXXXX")));
}

VoiceRemark::~VoiceRemark()
{
    if (m_lengthProbe) {
        // Before the widget's children go: the probe reports to this popup.
        voiceAudioBackend()->setProbeFile(m_lengthProbe, QString());
        delete m_lengthProbe;
        m_lengthProbe = nullptr;
    }
    // Disconnected before stopping, so that a finished() raised by the stop cannot reach a popup
    // that is being destroyed.
    if (m_output) {
        m_output->disconnect(this);
        m_output->stop();
        delete m_output;
        m_output = nullptr;
    }
    // Closed after the output that reads it is gone and before m_tempDir, destroyed after this
    // body, removes the folder.
    m_wavFile.close();
    delete m_layout; // not installed: owned here
}

void VoiceRemark::setMaterialId(int id)
{
    // The outgoing id is kept for noteSource to compare with: going from 5 to 7 leaves 5 here, and
    // the difference marks the note for conversion.
    m_previousMaterialId = m_materialId;
    m_materialId = id;
}

void VoiceRemark::setAudioRemarkInfo(const AudioRemarkInfo& info, const std::string& path)
{
    m_info = info;
    // The outgoing path becomes the one prepareVoice compares with. The comparison is by path and
    // not by the bytes of the record.
    m_lastConvertedPath = m_filePath;
    m_filePath = QFileInfo(QString::fromStdString(path)).filePath();
}

QString VoiceRemark::tempFolder() const
{
    // An empty string stands for "no folder" and is passed on by filePathOf and wavPath, so a file
    // name is never resolved against the working directory.
    return m_tempDir && m_tempDir->isValid() ? m_tempDir->path() : QString();
}

QString VoiceRemark::filePathOf(const char* name) const
{
    const QString folder = tempFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(name));
}

QString VoiceRemark::wavPath() const
{
    return filePathOf("temp.wav");
}

void VoiceRemark::setAudioOutputFactory(VoiceAudioOutputFactory factory)
{
    outputFactory() = std::move(factory);
}

// ---- finding and converting the note ----

void VoiceRemark::noteSource(const QString& path, int id)
{
    // A change of either the path or the id is enough. The flag is only ever raised here;
    // prepareVoice lowers it.
    if (path != m_lastConvertedPath || id != m_previousMaterialId) {
        m_lastConvertedPath = path;
        m_previousMaterialId = id;
        m_needsConversion = true;
    }
}

std::vector<uint8_t> VoiceRemark::loadFromWorkCollection()
{
    auto* registry = applicationChild<MaterialTakedManager>("MaterialTakedManager");
    auto* collections = applicationChild<CollectionManager>("CollectionManager");
    // Negative ids are refused before the cast to unsigned below, where -1 would become
    // 4294967295.
    if (!registry || !collections || m_materialId < 0)
        return {};
    TakedCollection* work = collections->getWorkCollection();
    if (!work || !work->containsTakedId(unsigned(m_materialId)))
        return {};
    const TakedMaterialEntry entry = registry->getTakedMaterialEntry(takeid(m_materialId));
    // The cast gives null for a null pointer as well as for another type of material, so one test
    // covers both.
    auto* material = dynamic_cast<IRTakedMaterial*>(entry.material);
    if (entry.kind != MaterialKind_OfflinePicture || !material)
        return {};
    noteSource(QFileInfo(QString::fromStdString(material->getFileInfo().strFilePath)).filePath(), m_materialId);
    AudioRemarkInfo info;
    material->getAudioRemarkInfo(info);
    return info.data;
}

std::vector<uint8_t> VoiceRemark::loadFromLibrary()
{
    auto* manager = applicationChild<MaterialManager>("MaterialManager");
    Material* material = manager ? manager->getMaterial(m_materialId) : nullptr;
    if (!material)
        return {};
    noteSource(QFileInfo(QString::fromStdString(material->getFilePath())).filePath(), m_materialId);
    return material->getVoiceRemark().data;
}

void VoiceRemark::prepareVoice()
{
    std::vector<uint8_t> bytes;
    switch (m_source) {
    case VoiceRemarkSource_WorkCollection:
        bytes = loadFromWorkCollection();
        break;
    case VoiceRemarkSource_Library:
        bytes = loadFromLibrary();
        break;
    default:
        if (m_filePath != m_lastConvertedPath) {
            m_lastConvertedPath = m_filePath;
            m_needsConversion = true;
        }
        bytes = m_info.data;
        break;
    }
    if (!m_needsConversion)
        return;
    // Lowered whatever the result, so a note that fails to convert is not tried again at each show
    // or click until its source changes.
    m_needsConversion = false;
    convertVoiceToWav(bytes);
}

bool VoiceRemark::writeWavHeader(QIODevice& device, int sampleRate, int channels)
{
    char header[kWavHeaderBytes] = {};
    // A block is one 2-byte sample per channel. Mono at 32000 Hz gives blocks of 2 bytes and 64000
    // bytes per second; stereo gives 4 and 128000.
    const quint32 blockAlign = quint32(channels) * 2;
    memcpy(header, "RIFF", 4);
    memcpy(header + 8, "WAVE", 4);
    memcpy(header + 12, "fmt ", 4);
    // 16 is the length of the format chunk's body, and the 1 after it marks uncompressed PCM. The
    // 16 at offset 34 is the bits per sample.
    putLe(header + 16, 16, 4);
    putLe(header + 20, 1, 2);
    putLe(header + 22, quint32(channels), 2);
    putLe(header + 24, quint32(sampleRate), 4);
    putLe(header + 28, quint32(sampleRate) * blockAlign, 4);
    putLe(header + 32, blockAlign, 2);
    putLe(header + 34, 16, 2);
    memcpy(header + 36, "data", 4);
    return device.seek(0) && device.write(header, kWavHeaderBytes) == kWavHeaderBytes;
}

bool VoiceRemark::patchWavSizes(QIODevice& device, quint32 dataBytes)
{
    char riff[4];
    char data[4];
    // The RIFF size counts what follows its own field, which is the 44 header bytes less 8, plus
    // the samples. For 1000 bytes of samples it is 1036, and the data size at offset 40 is 1000.
    putLe(riff, 36 + dataBytes, 4);
    putLe(data, dataBytes, 4);
    return device.seek(4) && device.write(riff, 4) == 4 && device.seek(40) && device.write(data, 4) == 4;
}

int VoiceRemark::decodeAacFile()
{
    const QByteArray aac = QFile::encodeName(filePathOf("temp.aac"));
    const QByteArray pcm = QFile::encodeName(filePathOf("temp.pcm"));
    AacStreamFormat format;
    const int result = aacDecodeFileToPcm(aac.constData(), pcm.constData(), &format);
    // Rate and channels change only on success, so after a failure they still describe the last
    // note that decoded. A zero or negative value from the stream falls back to the default.
    if (result >= 1) {
        m_sampleRate = format.sampleRate > 0 ? format.sampleRate : kDefaultSampleRate;
        m_channels = format.channels > 0 ? format.channels : kDefaultChannels;
        return 1;
    }
    switch (result) {
    case AAC_DRIVER_ERR_ARGUMENT:
    case AAC_DRIVER_ERR_OPEN_INPUT:
    case AAC_DRIVER_ERR_OPEN_OUTPUT:
        return -97;
    case AAC_DRIVER_ERR_MEMORY:
        return -99;
    default:
        return result; // 0 (no frame), a read or write failure, or the decoder's status
    }
}

bool VoiceRemark::convertVoiceToWav(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    // Counted before any file is written, so failed attempts count too; an empty note does not.
    ++m_conversions;
    const QString wavName = filePathOf("temp.wav");
    bool ok = !wavName.isEmpty();
    if (ok) {
        QFile aac(filePathOf("temp.aac"));
        ok = aac.open(QIODevice::WriteOnly | QIODevice::Truncate)
             && aac.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
        aac.close();
        // Buffered bytes may reach the disk only on closing, so the error state is read after
        // close().
        ok = ok && aac.error() == QFileDevice::NoError;
    }
    ok = ok && decodeAacFile() == 1;
    if (ok) {
        QFile pcm(filePathOf("temp.pcm"));
        // QSaveFile writes to a temporary file that takes the final name only on commit(), so a
        // half-written WAV never appears as "temp.wav".
        QSaveFile wav(wavName);
        const qint64 length = pcm.open(QIODevice::ReadOnly) ? pcm.size() : -1;
        // The RIFF size is a 32-bit field holding the length plus 36, so 4294967259 bytes is the
        // longest note that fits. A length of -1 means the PCM file did not open.
        ok = length >= 0 && length <= qint64(std::numeric_limits<quint32>::max()) - 36
             && wav.open(QIODevice::WriteOnly) && writeWavHeader(wav, m_sampleRate, m_channels)
             && patchWavSizes(wav, quint32(length)) && wav.seek(kWavHeaderBytes);
        char buffer[16384];
        qint64 copied = 0;
        // 20000 bytes are copied as 16384 and then 3616. A read that yields nothing before the
        // full length counts as a failure, which also keeps the loop from running forever.
        while (ok && copied < length) {
            const qint64 n = pcm.read(buffer, sizeof(buffer));
            ok = n > 0 && wav.write(buffer, n) == n;
            copied += qMax<qint64>(n, 0);
        }
        ok = ok && wav.commit();
        if (!ok)
            wav.cancelWriting();
    }
    if (!ok)
        QFile::remove(wavName); // a failed note plays nothing, not the previous one
    return ok;
}

// ---- playback ----

void VoiceRemark::showTime()
{
    m_timeField->setText(m_shownTime.toString(QStringLiteral("mm:ss")));
}

void VoiceRemark::onPlayBtnClicked()
{
    // The click has already toggled the checkable button, so unchecked here means that the user
    // ended the playback.
    if (!m_playButton->isChecked()) {
        stopPlayback();
        return;
    }
    prepareVoice();
    // Started before startPlayback because stopPlayback resets the time and the button only while
    // a timer id is set, and a missing sound module relies on that reset.
    if (m_timerId == 0)
        m_timerId = startTimer(1000, Qt::CoarseTimer);
    m_shownTime = QTime(0, 0, 0, 0);
    showTime();
    startPlayback();
}

void VoiceRemark::startPlayback()
{
    // QFile needs to be closed before it gets a name, and reopening picks up a newly converted
    // file.
    m_wavFile.close();
    m_wavFile.setFileName(wavPath());
    // The output takes raw samples, so the header must be skipped or it would be heard as noise.
    // On failure the timer, time and button all return to idle.
    if (wavPath().isEmpty() || !m_wavFile.open(QIODevice::ReadOnly) || !m_wavFile.seek(kWavHeaderBytes)) {
        m_wavFile.close();
        if (m_timerId != 0)
            killTimer(m_timerId);
        m_timerId = 0;
        m_shownTime = QTime(0, 0, 0, 0);
        showTime();
        m_playButton->setChecked(false);
        return;
    }
    VoicePcmFormat format;
    format.sampleRate = m_sampleRate;
    format.channels = m_channels;
    if (m_output) {
        // Cut off first, so that a late finished() from the old output cannot stop the new
        // playback.
        m_output->disconnect(this);
        m_output->stop();
        m_output->deleteLater();
    }
    m_output = makeOutput(format, this);
    if (!m_output) {
        // No sound module: nothing plays (the reason is in the log).
        m_wavFile.close();
        stopPlayback();
        return;
    }
    // Connected before the start so that the end of a very short note is not missed.
    connect(m_output, &VoiceAudioOutput::finished, this, &VoiceRemark::onOutputFinished);
    m_output->start(&m_wavFile);
}

void VoiceRemark::timerEvent(QTimerEvent* event)
{
    // Timers other than the playback one are left to the base class. With no playback running the
    // id is 0 and nothing is counted.
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QWidget::timerEvent(event);
        return;
    }
    m_shownTime = m_shownTime.addSecs(1);
    showTime();
}

void VoiceRemark::onOutputFinished()
{
    stopPlayback();
}

void VoiceRemark::stopPlayback()
{
    // Guarded by the timer, so hiding an idle popup leaves the time field alone, including a
    // length the probe has put there.
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
        m_shownTime = QTime(0, 0, 0, 0);
        showTime();
        m_playButton->setChecked(false);
    }
    if (m_output) {
        // The output may be the sender of the signal being handled: deleted later.
        VoiceAudioOutput* output = m_output;
        // Cleared before the stop, so a nested call would find no output left to handle.
        m_output = nullptr;
        output->disconnect(this);
        output->stop();
        output->deleteLater();
        m_wavFile.close();
    }
}

// ---- showing, hiding, duration, hover ----

void VoiceRemark::showEvent(QShowEvent* event)
{
    // Comes before the probe gets its file, so that the length is read from the WAV of the current
    // note.
    prepareVoice();
    const QString wav = wavPath();
    // Without a WAV file an existing probe lets go of its last one, but no probe is made and the
    // sound module is not loaded just for that.
    if (!wav.isEmpty() && QFileInfo::exists(wav)) {
        if (QObject* probe = lengthProbe())
            voiceAudioBackend()->setProbeFile(probe, wav);
    } else if (m_lengthProbe) {
        voiceAudioBackend()->setProbeFile(m_lengthProbe, QString());
    }
    QWidget::showEvent(event);
}

QObject* VoiceRemark::lengthProbe()
{
    if (!m_lengthProbe) {
        if (VoiceAudioBackend* backend = voiceAudioBackend())
            m_lengthProbe
                = backend->makeLengthProbe([this](qint64 ms) { onAudioDurationChanged(ms); }, this);
    }
    return m_lengthProbe;
}

void VoiceRemark::onAudioDurationChanged(qint64 duration)
{
    // Whole seconds, rounded down: 61999 ms shows as 01:01. Negative durations count as zero.
    m_shownTime = QTime(0, 0, 0, 0).addSecs(int(qMax<qint64>(duration, 0) / 1000));
    showTime();
}

void VoiceRemark::hideEvent(QHideEvent* event)
{
    if (m_lengthProbe)
        voiceAudioBackend()->setProbeFile(m_lengthProbe, QString());
    stopPlayback();
    QWidget::hideEvent(event);
}

void VoiceRemark::mouseMoveEvent(QMouseEvent* event)
{
    // Only popups of library materials follow the pointer; the other sources leave hiding to their
    // owner.
    if (m_source != VoiceRemarkSource_Library) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint corner = geometry().topLeft();
    // The band reaches beyond the popup's top and left. With the popup at (100, 100) it spans x 90
    // to 170 and y 70 to 132, both ends included. It is compared with a global position, so the
    // popup's geometry has to be in screen coordinates, as for a top-level window.
    const QRect band(corner + QPoint(-10, -30), corner + QPoint(70, 32));
    if (band.contains(event->globalPos())) {
        show();
    } else {
        stopPlayback();
        hide();
    }
}

} // namespace Tarvik
