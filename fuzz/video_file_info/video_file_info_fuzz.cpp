// A radiometric video file from the input: its general information and the camera values
// of the first frame's information block.
#include "app/control/material/materialfiles.h"
#include "fuzz/fuzz_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir(fuzzfolder::folderTemplate(QStringLiteral("video_file_info")));
    const QString path = dir.filePath(QStringLiteral("input.rv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        if (size)
            file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    VideoFileInfo info;
    Tarvik::readVideoFileInfo(info, path.toStdString());
    return 0;
}
