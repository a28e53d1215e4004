#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceaudiobackend.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace Tarvik {

namespace {

// The module beside the program first; then by name, which the dynamic linker looks up along
// this program's run path (a test program finds the build's library folder that way).
VoiceAudioBackend* loadBackend()
{
    const QByteArray besideProgram
        = QFile::encodeName(QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral(CALIDREX_VOICE_AUDIO_MODULE)));
    void* module = nullptr;
    // The reason a module that is there failed to load (a library it needs is missing, say)
    // is the one to report, not that the second look found nothing.
    QString reason;
    if (QFile::exists(QFile::decodeName(besideProgram))) {
        module = ::dlopen(besideProgram.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            reason = QString::fromLocal8Bit(::dlerror());
    }
    if (!module) {
        module = ::dlopen(CALIDREX_VOICE_AUDIO_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module && reason.isEmpty())
            reason = QString::fromLocal8Bit(::dlerror());
    }
    if (!module) {
        qWarning().noquote() << "[FAIL]"
                             << "voice notes cannot be played:" << reason;
        return nullptr;
    }
    using Entry = VoiceAudioBackend* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(module, CALIDREX_VOICE_AUDIO_ENTRY));
    VoiceAudioBackend* backend = entry ? entry() : nullptr;
    if (!backend)
        qWarning().noquote() << "[FAIL]"
                             << "voice notes cannot be played: the module has no back-end";
    // The module stays loaded: the objects it made may outlive any one popup.
    return backend;
}

} // namespace

VoiceAudioBackend* voiceAudioBackend()
{
    static VoiceAudioBackend* const backend = loadBackend();
    return backend;
}

} // namespace Tarvik
