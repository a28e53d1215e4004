// The voice note popup: the WAV file it writes, decoding through the engine driver, when it
// converts, its own temporary files, playback on a fake sink, the shown length and the hover
// band of the library's popup.
#include "tests/app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfo_fixture.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceaudio/qtpcmformat.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <QApplication>
#include <QAudioOutput>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimerEvent>
#include <QtEndian>

#include <memory>

using namespace Tarvik;
using namespace PictureInfoFixtures;

namespace {

// Reads four bytes at a byte offset as a little-endian number on a host of either byte order; the
// offset need not be aligned, but at + 4 must not pass the end of the array, which is not checked
// here.
quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}
quint16 le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

// Wraps raw note bytes the way a recording hands them over; the other fields keep their defaults.
AudioRemarkInfo record(const std::vector<uint8_t>& note)
{
    AudioRemarkInfo info;
    info.data = note;
    return info;
}

QPushButton* playButton(VoiceRemark& popup)
{
    return popup.findChild<QPushButton*>(QStringLiteral("VoiceRemarkToolButton"));
}
// In this popup the object named TextRemarkEdit is a QLineEdit that shows the time. The lookup
// result is dereferenced at once, so renaming the widget crashes the tests instead of failing
// them.
QString timeText(VoiceRemark& popup)
{
    return popup.findChild<QLineEdit*>(QStringLiteral("TextRemarkEdit"))->text();
}

} // namespace

class VoiceRemarkTest : public FakeSinkTest
{
};

TEST_F(VoiceRemarkTest, WavHeaderAndSizesForEveryLength)
{
    // An empty note, an odd length that must not gain a padding byte, and one full second (32000
    // samples of 2 bytes).
    for (const int length : {0, 1, 64000}) {
        QBuffer wav;
        ASSERT_TRUE(wav.open(QIODevice::ReadWrite));
        ASSERT_TRUE(VoiceRemark::writeWavHeader(wav, 32000, 1));
        // The sizes are patched before a single sample is written, which shows that they come from
        // the argument and not from the current size of the device.
        ASSERT_TRUE(VoiceRemark::patchWavSizes(wav, quint32(length)));
        const QByteArray pcm(length, char(0x5A));
        // The header calls may leave the write position anywhere, so the samples are placed
        // explicitly behind the 44 header bytes.
        wav.seek(44);
        wav.write(pcm);
        const QByteArray bytes = wav.data();
        ASSERT_EQ(bytes.size(), length + 44) << length;
        EXPECT_EQ(bytes.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 + length, so 64036 for the
        // 64000-byte note.
        EXPECT_EQ(le32(bytes, 4), quint32(36 + length));
        EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(le32(bytes, 16), 16u);
        EXPECT_EQ(le16(bytes, 20), 1u);
        EXPECT_EQ(le16(bytes, 22), 1u);
        EXPECT_EQ(le32(bytes, 24), 32000u);
        // Bytes per second are rate x channels x 2, here 32000 x 1 x 2; the block size of 2 below
        // is the same product without the rate.
        EXPECT_EQ(le32(bytes, 28), 64000u);
        EXPECT_EQ(le16(bytes, 32), 2u);
        EXPECT_EQ(le16(bytes, 34), 16u);
        EXPECT_EQ(bytes.mid(36, 4), QByteArray("data"));
        EXPECT_EQ(le32(bytes, 40), quint32(length));
        EXPECT_EQ(bytes.mid(44), pcm);
    }
}

// The header takes the note's own rate and channel count (32 kHz mono: exactly the fixed
// format; 16 kHz mono: 16000 and 32000 bytes per second), the samples follow byte 44.
TEST_F(VoiceRemarkTest, ConvertedNoteKeepsItsFormat)
{
    struct Row {
        int samplingIndex;
        quint32 rate, bytesPerSecond;
    };
    // Sampling indexes as in an ADTS header: 5 stands for 32000 Hz and 8 for 16000 Hz. One channel
    // of 16-bit samples doubles the rate into the bytes per second.
    for (const Row& row : {Row{5, 32000, 64000}, Row{8, 16000, 32000}}) {
        VoiceRemark popup(VoiceRemarkSource_Record);
        const auto note = voiceNote(10 + unsigned(row.samplingIndex), row.samplingIndex);
        ASSERT_TRUE(popup.convertVoiceToWav(note));
        const QByteArray wav = readAll(popup.wavPath());
        // The expected samples are decoded separately from the same note, so sizes and content are
        // compared without hard-coded lengths. An empty result would let the comparisons pass for
        // nothing, hence the fatal check.
        const QByteArray pcm = decodedBytes(note);
        ASSERT_FALSE(pcm.isEmpty());
        ASSERT_EQ(wav.size(), pcm.size() + 44);
        EXPECT_EQ(le32(wav, 4), quint32(36 + pcm.size()));
        EXPECT_EQ(le32(wav, 40), quint32(pcm.size()));
        EXPECT_EQ(le16(wav, 22), 1u);
        EXPECT_EQ(le32(wav, 24), row.rate);
        EXPECT_EQ(le32(wav, 28), row.bytesPerSecond);
        EXPECT_EQ(le16(wav, 32), 2u);
        EXPECT_EQ(wav.mid(44), pcm);
        // The popup has to report the note's format as well as write it into the file, since
        // playback opens its output with these values.
        EXPECT_EQ(popup.sampleRate(), int(row.rate));
        EXPECT_EQ(popup.channelCount(), 1);
    }
}

// Works on the popup's own folder: decodeAacFile() takes temp.aac from it and writes temp.pcm next
// to it. It returns 1 on success, -97 when the output cannot be opened and otherwise the decoder's
// own negative code.
TEST_F(VoiceRemarkTest, DecodeResults)
{
    const auto note = voiceNote(20, 5, 8);
    const auto frames = aacfx::walkAdts(note);
    ASSERT_EQ(frames.size(), 8u);
    // Cuts in the middle of the last of the 8 frames. The 7 whole frames must still be decoded and
    // the half one adds nothing, so the call succeeds with a shorter result.
    std::vector<uint8_t> truncated(note.begin(), note.begin() + long(frames.back().offset + frames.back().length / 2));
    std::vector<uint8_t> garbage(6000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t(0xFF - (i * 7) % 3); // sync-like bytes that never form a frame
    struct Row {
        const char* name;
        std::vector<uint8_t> aac;
        bool pcmIsFolder;
        int result;
        // Each frame gives 1024 mono samples of 2 bytes, 2048 bytes: 16384 for the whole note and
        // 14336 for the truncated one.
        int pcmBytes; // -1: not checked
    };
    const Row rows[] = {
        {"unopenable output", note, true, -97, -1},
        {"valid note", note, false, 1, 8 * 2048},
        {"truncated note", truncated, false, 1, 7 * 2048},
    };
    for (const Row& row : rows) {
        VoiceRemark popup(VoiceRemarkSource_Record);
        const QDir folder(popup.tempFolder());
        ASSERT_TRUE(writeAll(folder.filePath(QStringLiteral("temp.aac")), toBytes(row.aac)));
        if (row.pcmIsFolder) {
            // A folder already bearing the output's name makes opening that file for writing fail,
            // whatever rights the test runs with.
            ASSERT_TRUE(folder.mkdir(QStringLiteral("temp.pcm")));
        }
        EXPECT_EQ(popup.decodeAacFile(), row.result) << row.name;
        if (row.pcmBytes >= 0) {
            EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("temp.pcm"))).size(), row.pcmBytes) << row.name;
        }
    }
    // Garbage: the decoder's own failure code, and the driver ends.
    VoiceRemark popup(VoiceRemarkSource_Record);
    ASSERT_TRUE(writeAll(QDir(popup.tempFolder()).filePath(QStringLiteral("temp.aac")), toBytes(garbage)));
    std::vector<int16_t> pcm;
    // Decoding the same bytes directly supplies the expected code, so the test does not depend on
    // a particular number. It must differ from -97, or a decoder failure could not be told from an
    // output that did not open.
    const int expected = aacDecodeBufferToPcm(garbage.data(), garbage.size(), pcm);
    ASSERT_LT(expected, 0);
    ASSERT_NE(expected, -97);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(popup.decodeAacFile(), expected);
    // A generous bound: it is there to catch a driver that keeps looping over input it cannot
    // consume, not to measure speed.
    EXPECT_LT(clock.elapsed(), 5000);
}

// Source 2: the same file twice converts once; empty bytes write nothing.
TEST_F(VoiceRemarkTest, RecordConvertsOnlyForAnotherFile)
{
    VoiceRemark popup(VoiceRemarkSource_Record);
    popup.setAudioRemarkInfo(record(voiceNote(30)), "/pictures/a.jpg");
    popup.show();
    popup.hide();
    EXPECT_EQ(popup.conversionCount(), 1);
    // The same path with freshly built info: the popup has to recognise the file by its path, as
    // the bytes arrive in a new object.
    popup.setAudioRemarkInfo(record(voiceNote(30)), "/pictures/a.jpg");
    popup.show();
    // Playing uses the file that is already converted, so neither click may raise the count.
    playButton(popup)->click();
    playButton(popup)->click();
    popup.hide();
    EXPECT_EQ(popup.conversionCount(), 1);
    popup.setAudioRemarkInfo(record(voiceNote(31)), "/pictures/b.jpg");
    popup.show();
    popup.hide();
    EXPECT_EQ(popup.conversionCount(), 2);

    // A separate popup, so its count and its folder hold nothing from the conversions above.
    VoiceRemark empty(VoiceRemarkSource_Record);
    empty.setAudioRemarkInfo(AudioRemarkInfo(), "/pictures/c.jpg");
    empty.show();
    empty.hide();
    EXPECT_EQ(empty.conversionCount(), 0);
    EXPECT_TRUE(QDir(empty.tempFolder()).entryList(QDir::Files).isEmpty());
}

// Source 0: an offline picture of the working set, converted once while material and file
// stay, again for another material.
TEST_F(VoiceRemarkTest, WorkingSetNoteConvertsOncePerMaterial)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The manager is looked up by object name among the children of the application and must
    // already exist there; the registry further down is found the same way.
    auto* collections = qApp->findChild<CollectionManager*>(QStringLiteral("CollectionManager"));
    ASSERT_NE(collections, nullptr);
    TakedCollection* work = collections->getWorkCollection();
    ASSERT_NE(work, nullptr);
    unsigned ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto picture = MaterialFixtures::v1Picture();
        OndraSDK::ImageFeatureInfo feature = picture->imageFeatureInfo();
        // Each picture carries a different note, so the samples checked at the end show which
        // material was converted last.
        const auto note = voiceNote(40 + unsigned(i));
        feature.voiceData.assign(note.data(), note.size());
        picture->setImageFeatureInfo(feature);
        const QString path = dir.filePath(QStringLiteral("offline%1.jpg").arg(i));
        // The picture goes through a real file, so its note is read back from the saved JPEG and
        // not from the object built here.
        ASSERT_TRUE(writeAll(path, toBytes(MaterialFixtures::savedPicture(*picture))));
        // Fills ids[i] with the id under which the material is registered; the popup and the
        // clean-up below both go by it.
        ASSERT_TRUE(work->addMaterialByPath(ids[i], path.toStdString()));
    }
    VoiceRemark popup(VoiceRemarkSource_WorkCollection);
    popup.setMaterialId(int(ids[0]));
    popup.show();
    popup.hide();
    // Showing again and clicking play for the unchanged material must reuse the first conversion.
    popup.show();
    playButton(popup)->click();
    playButton(popup)->click();
    popup.hide();
    EXPECT_EQ(popup.conversionCount(), 1);
    popup.setMaterialId(int(ids[1]));
    popup.show();
    popup.hide();
    EXPECT_EQ(popup.conversionCount(), 2);
    auto* registry = qApp->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
    AudioRemarkInfo stored;
    // The cast is unchecked and relies on the id belonging to an infrared picture, which is what
    // the loop above added. The note is taken from the material itself, so the WAV is compared
    // with what is stored there.
    static_cast<IRTakedMaterial*>(registry->getTakedMaterial(ids[1]))->getAudioRemarkInfo(stored);
    EXPECT_EQ(readAll(popup.wavPath()).mid(44), decodedBytes(stored.data));
    // The collection and the registry belong to the application and outlive this test, so both ids
    // are taken out of the collection first and then out of the registry.
    work->removeTakedIds({ids[0], ids[1]});
    registry->removeTakedMaterial(ids[0]);
    registry->removeTakedMaterial(ids[1]);
}

// Each popup plays its own note even after another popup converted; a corrupt note leaves
// no playable file behind and play stays idle.
TEST_F(VoiceRemarkTest, PopupsKeepTheirOwnFiles)
{
    const auto first = voiceNote(50);
    const auto second = voiceNote(51);
    VoiceRemark a(VoiceRemarkSource_Record), b(VoiceRemarkSource_Record);
    // Separate folders are what keeps the two popups apart, as both use the same file names inside
    // them.
    EXPECT_NE(a.tempFolder(), b.tempFolder());
    a.setAudioRemarkInfo(record(first), "/pictures/first.jpg");
    b.setAudioRemarkInfo(record(second), "/pictures/second.jpg");
    a.show();
    b.show();
    // Clicked only after both popups have converted: with a shared file the first one would now
    // play the second note.
    playButton(a)->click();
    ASSERT_NE(FakeSink::last(), nullptr);
    EXPECT_EQ(FakeSink::last()->samples, decodedBytes(first));
    playButton(b)->click();
    EXPECT_EQ(FakeSink::last()->samples, decodedBytes(second));
    // Guards the two comparisons above, which would prove nothing if both notes decoded to the
    // same samples.
    EXPECT_NE(decodedBytes(first), decodedBytes(second));

    // The repeated byte 0x11 never forms the 0xFFF sync word, so there is no frame to decode.
    std::vector<uint8_t> corrupt(600, 0x11);
    // show() does nothing on a visible widget, so the popup is hidden first to make the next show
    // count as a new one.
    a.hide();
    a.setAudioRemarkInfo(record(corrupt), "/pictures/corrupt.jpg");
    a.show();
    EXPECT_FALSE(QFileInfo::exists(a.wavPath()));
    // The number of sinks before the click: an unchanged number afterwards shows that no output
    // was even made.
    const size_t sinks = FakeSink::sinks().size();
    playButton(a)->click();
    EXPECT_FALSE(playButton(a)->isChecked());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(FakeSink::sinks().size(), sinks);

    const QString folder = a.tempFolder();
    // Held by pointer so that the popup can be destroyed in the middle of the test and its folder
    // looked for afterwards.
    auto gone = std::make_unique<VoiceRemark>(VoiceRemarkSource_Record);
    gone->convertVoiceToWav(first);
    EXPECT_TRUE(QFileInfo::exists(gone->wavPath()));
    const QString goneFolder = gone->tempFolder();
    gone.reset();
    EXPECT_FALSE(QFileInfo::exists(goneFolder)) << "removed with the popup";
    EXPECT_TRUE(QFileInfo::exists(folder));
}

TEST_F(VoiceRemarkTest, PlaybackCountsAndStops)
{
    VoiceRemark popup(VoiceRemarkSource_Record);
    popup.setAudioRemarkInfo(record(voiceNote(60)), "/pictures/play.jpg");
    popup.show();
    playButton(popup)->click();
    ASSERT_TRUE(popup.isPlaying());
    EXPECT_TRUE(playButton(popup)->isChecked());
    EXPECT_EQ(timeText(popup), QStringLiteral("00:00"));
    FakeSink* sink = FakeSink::last();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->format.sampleRate, 32000);
    EXPECT_EQ(sink->format.channels, 1);
    for (int second = 1; second <= 3; ++second) {
        // A hand-made timer event with the popup's own timer id advances the clock by one second,
        // so the test does not wait for real time.
        QTimerEvent tick(popup.playTimerId());
        QApplication::sendEvent(&popup, &tick);
        EXPECT_EQ(timeText(popup), QStringLiteral("00:0%1").arg(second));
    }
    // The end of the note.
    sink->finish();
    EXPECT_FALSE(popup.isPlaying());
    EXPECT_FALSE(playButton(popup)->isChecked());
    EXPECT_EQ(timeText(popup), QStringLiteral("00:00"));
    // At least one stop, since stopping more than once at the end of a note is allowed.
    EXPECT_GE(sink->stops, 1);
    // The list holds guarded pointers that turn null when a sink is destroyed. From here on the
    // local sink pointer is dangling until it is fetched again below.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return FakeSink::sinks().back().isNull(); })); // released after the signal

    // Hiding while playing stops it.
    playButton(popup)->click();
    ASSERT_TRUE(popup.isPlaying());
    // A second playback uses a new sink, so the stop count checked below starts afresh.
    sink = FakeSink::last();
    popup.hide();
    EXPECT_FALSE(popup.isPlaying());
    EXPECT_FALSE(playButton(popup)->isChecked());
    EXPECT_GE(sink->stops, 1);

    // Without a playable file nothing plays.
    VoiceRemark silent(VoiceRemarkSource_Record);
    silent.show();
    playButton(silent)->click();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_FALSE(playButton(silent)->isChecked());
    EXPECT_EQ(timeText(silent), QStringLiteral("00:00"));
}

TEST_F(VoiceRemarkTest, ShownLength)
{
    VoiceRemark popup(VoiceRemarkSource_Record);
    // Milliseconds in, minutes and whole seconds out: 12400 gives 12 seconds, and 75000 gives 60 +
    // 15, shown as 01:15.
    popup.onAudioDurationChanged(12400);
    EXPECT_EQ(timeText(popup), QStringLiteral("00:12"));
    popup.onAudioDurationChanged(75000);
    EXPECT_EQ(timeText(popup), QStringLiteral("01:15"));
}

// The multimedia back-end is loaded with the first note shown, not with the page: a popup
// makes its media player only when it shows a note.
TEST_F(VoiceRemarkTest, MediaPlayerMadeWhenANoteIsFirstShown)
{
    VoiceRemark popup(VoiceRemarkSource_Record);
    EXPECT_TRUE(popup.findChildren<QMediaPlayer*>().isEmpty());
    // Showing without a note must not make the player either; the show and hide alone are not the
    // trigger.
    popup.show();
    popup.hide();
    EXPECT_TRUE(popup.findChildren<QMediaPlayer*>().isEmpty());
    popup.setAudioRemarkInfo(record(voiceNote(70, 5, 94)), "/pictures/three.jpg");
    popup.show();
    EXPECT_EQ(popup.findChildren<QMediaPlayer*>().size(), 1);
    popup.hide();
    popup.show();
    // Still one player after the second show: it is kept and reused, not made again each time.
    EXPECT_EQ(popup.findChildren<QMediaPlayer*>().size(), 1);
    popup.hide();
}

// The sound module loads; its output (Qt's, a child of the popup) ends the note only when every
// sample was played, and plays the popup's format: 16-bit signed little-endian PCM at the
// note's rate and channel count. The length probe is Qt's media player.
TEST_F(VoiceRemarkTest, SoundModuleMakesQtsOutputAndProbe)
{
    VoiceAudioBackend* backend = voiceAudioBackend();
    ASSERT_NE(backend, nullptr) << "the sound module did not load";
    EXPECT_EQ(voiceAudioBackend(), backend) << "loaded once";
    QObject parent;
    // Mono and stereo at three rates, so a fixed rate or channel count in the conversion would be
    // noticed.
    for (const auto& [rate, channels] :
        { std::pair<int, int> { 32000, 1 }, { 44100, 2 }, { 8000, 1 } }) {
        VoicePcmFormat format;
        format.sampleRate = rate;
        format.channels = channels;
        int idles = 0;
        // The cast yields null unless the backend really made Qt's output. The callback captures a
        // counter of this iteration, which is why the output is deleted before the iteration ends
        // and not left to the parent.
        auto* output = qobject_cast<QAudioOutput*>(backend->makeOutput(
            format, [&idles] { ++idles; }, &parent));
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->parent(), &parent);
        // The output reports its format only with a sound device: the format it is made with.
        const QAudioFormat made = qtPcmFormat(format);
        EXPECT_EQ(made.sampleRate(), rate);
        EXPECT_EQ(made.channelCount(), channels);
        EXPECT_EQ(made.sampleSize(), 16);
        EXPECT_EQ(made.sampleType(), QAudioFormat::SignedInt);
        EXPECT_EQ(made.byteOrder(), QAudioFormat::LittleEndian);
        EXPECT_EQ(made.codec(), QStringLiteral("audio/pcm"));
        // Only the end of the samples counts as the end of the note.
        emit output->stateChanged(QAudio::ActiveState);
        emit output->stateChanged(QAudio::StoppedState);
        EXPECT_EQ(idles, 0);
        emit output->stateChanged(QAudio::IdleState);
        EXPECT_EQ(idles, 1);
        delete output;
    }
    // Starts at -1, a length no probe would report, so an unconnected callback is visible.
    qint64 reported = -1;
    auto* probe = qobject_cast<QMediaPlayer*>(
        backend->makeLengthProbe([&reported](qint64 ms) { reported = ms; }, &parent));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->parent(), &parent);
    emit probe->durationChanged(4321);
    EXPECT_EQ(reported, 4321);
    // The file need not exist, because only the address handed to the player is compared.
    backend->setProbeFile(probe, QStringLiteral("/pictures/none.wav"));
    EXPECT_EQ(
        probe->media().request().url(), QUrl::fromLocalFile(QStringLiteral("/pictures/none.wav")));
    // An empty path takes the file away from the player again and leaves it with null media.
    backend->setProbeFile(probe, QString());
    EXPECT_TRUE(probe->media().isNull());
}

// The media backend reads the length of the converted file (skipped without one).
TEST_F(VoiceRemarkTest, LengthOfAConvertedNoteFromTheMediaBackend)
{
    {
        // The trial player lives in its own block and is gone before the popup makes one.
        QMediaPlayer probe;
        if (probe.availability() != QMultimedia::Available)
            GTEST_SKIP() << "no media backend";
    }
    VoiceRemark popup(VoiceRemarkSource_Record);
    // 94 frames of 1024 samples at 32 kHz: 3.008 s.
    popup.setAudioRemarkInfo(record(voiceNote(70, 5, 94)), "/pictures/three.jpg");
    popup.show();
    // The length arrives asynchronously from the backend, so the event loop runs for up to 20
    // seconds until 3.008 s shows as 00:03.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return timeText(popup) == QStringLiteral("00:03"); }, 20000))
        << timeText(popup).toStdString();
    popup.hide();
}

// The library's popup follows the cursor: it stays inside c + (-10, -30) .. c + (70, 32)
// of its corner c and stops and hides beyond.
TEST_F(VoiceRemarkTest, LibraryPopupHoverBand)
{
    struct Row {
        QPoint offset;
        bool shown;
    };
    // The band includes its borders: (-10, -30) and (70, 32) still show the popup, while one pixel
    // further on each of the four sides hides it.
    const Row rows[] = {
        {{0, 0}, true},    {{-10, -30}, true}, {{70, 32}, true},  {{30, 10}, true},
        {{-11, 0}, false}, {{0, -31}, false},  {{71, 0}, false},  {{0, 33}, false},
    };
    for (const Row& row : rows) {
        VoiceRemark popup(VoiceRemarkSource_Library);
        // Replaces the popup's window flags before it is shown, since changing them later would
        // hide the window. Without a frame, geometry() and the visible corner coincide.
        popup.setWindowFlags(Qt::FramelessWindowHint);
        popup.setGeometry(200, 200, 142, 32);
        popup.show();
        // Read back after showing, because the window system may have placed the window elsewhere
        // than requested.
        const QPoint corner = popup.geometry().topLeft();
        const QPoint global = corner + row.offset;
        QMouseEvent move(QEvent::MouseMove, popup.mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&popup, &move);
        EXPECT_EQ(popup.isVisible(), row.shown) << row.offset.x() << "," << row.offset.y();
    }
    // Other sources ignore the cursor.
    VoiceRemark record(VoiceRemarkSource_Record);
    record.setGeometry(200, 200, 142, 32);
    record.show();
    // A cursor position at (900, 900) is far outside the band around (200, 200), so a library
    // popup would hide here.
    QMouseEvent far(QEvent::MouseMove, QPoint(500, 500), QPoint(900, 900), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&record, &far);
    EXPECT_TRUE(record.isVisible());
}
