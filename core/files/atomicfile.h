// A file the program replaces is written to a temporary file in the target's folder and
// renamed over the target only after a complete, checked write (QSaveFile). A failure
// leaves the old file intact and is reported.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class AtomicFile
{
public:
    explicit AtomicFile(const QString& target);
    ~AtomicFile(); // without commit the temporary file is removed and the target untouched

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    // Writes all bytes; false (and nothing will be committed) when the write fails.
    bool write(const QByteArray& bytes);
    bool write(const char* data, qint64 size);
    // Renames the temporary file over the target; false when any write or the rename failed.
    bool commit();
    void cancel();
    QString errorString() const;

    // Test control: the n-th write (or commit) of any AtomicFile from now fails (1 = the
    // next), as on a full disk (errorString says so); the n-th open fails as in a folder
    // that cannot be written (nothing is created; errorString says permission denied); 0
    // clears it.
    struct TestControl
    {
        static void failNthWrite(int n);
        static void failNthCommit(int n);
        static void failNthOpen(int n);
        static void reset();
    };

private:
    QSaveFile m_file;
    bool m_failed = false;
    int m_injectedError = 0; // the errno a planned failure stands for
    QString m_writeError;    // the reason a write failed, read before it was cancelled
};
