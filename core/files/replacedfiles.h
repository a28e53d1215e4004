// A file the program saved over itself holds new bytes under its old path: whoever keeps
// something made from those bytes (the library's Local files thumbnails) hears of it here.
#pragma once

#include <QObject>
#include <QString>

class ReplacedFiles : public QObject
{
    Q_OBJECT
public:
    // The one announcer of the process.
    static ReplacedFiles* instance();
    // Tells that a save of the path succeeded; from any thread (receivers on the GUI thread
    // hear it through their own event loop).
    static void announce(const QString& path);

signals:
    void replaced(const QString& path);

private:
    ReplacedFiles() = default;
};
