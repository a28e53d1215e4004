// The report editor's document header store: the current header record (kept in the
// settings, accessibility/reportDocumentHeader) and the library of header logos, the PNG and
// JPEG files of the logo folder ("HeaderLogo" in the application's public data folder),
// shown as a model of icons. The document writer reads the same files by the same names, so
// a logo name is always a bare file name of that folder.
//
// The logos of the folder are read on the delayed-task thread, which only reads and scales
// images; the pixmaps and the model's rows are made on the GUI thread, in a posted function
// that does nothing once the store is gone. Everything else is GUI thread only.
#pragma once

#include "core/settings/reportdocumentheaderinfo.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QStandardItemModel;

namespace Tarvik {

class DocumentHeaderInfoMgr : public QObject
{
    Q_OBJECT
public:
    // Size of a logo's icon in the model.
    static constexpr int kIconWidth = 108;
    static constexpr int kIconHeight = 25;
    // A stored logo picture is reduced to at most this size.
    static constexpr int kPictureWidth = 300;
    static constexpr int kPictureHeight = 200;
    // Bounds of a logo file taken from outside: its bytes and its picture's size.
    static constexpr qint64 kMaxFileBytes = qint64(32) * 1024 * 1024;
    static constexpr int kMaxSide = 16384;
    // Roles of a row: the logo name and the stored picture (QPixmap).
    static constexpr int kNameRole = Qt::UserRole;
    static constexpr int kPictureRole = Qt::UserRole + 1;

    // Creates the logo folder with the default logo when it is missing, queues the loading
    // of every logo in it and reads the record from the settings.
    explicit DocumentHeaderInfoMgr(QObject* parent = nullptr);
    ~DocumentHeaderInfoMgr() override;

    ReportDocumentHeaderInfo documentHeaderInfo() const;
    // Replaces the record and writes it to the settings at once.
    void setDocumentHeaderInfo(const ReportDocumentHeaderInfo& info);

    QStandardItemModel* logoModel() const { return m_logoModel; }
    // The picture of the first row with exactly that name; null when there is none.
    QPixmap logoPixmap(const QString& name) const;

    // Copies the picture file into the logo folder (under a new name when the name is taken)
    // and loads it; false when the file is missing, too large or the copy fails.
    bool addLogo(const QString& path);
    // Reads one logo file and posts its row (inserted at row 0).
    void loadLogo(const QString& path, const QString& name);

    // "HeaderLogo" in the application's public data folder, with a trailing '/'.
    static QString logoFolder();
    // The logo files of the folder (no links), by name with letter case ignored.
    static QStringList logoFileNames(const QString& folder);
    // A bare file name: not empty, no '/' or '\', not "." or "..".
    static bool isLogoName(const QString& name);
    // The record with every logo name that is not a bare file name emptied.
    static ReportDocumentHeaderInfo withSafeLogoNames(ReportDocumentHeaderInfo info);
    // Whether a file from outside is within the bounds: a regular file of at most
    // kMaxFileBytes whose picture, when its format is known, tells its size in its header
    // and is at most kMaxSide square.
    static bool isAcceptableLogoFile(const QString& path, QString* error = nullptr);

private:
    // Any thread: reads, reduces and scales the file's images, then posts the row to the
    // GUI thread for the guarded store.
    static void readAndPost(const QPointer<DocumentHeaderInfoMgr>& store, const QString& path, const QString& name);
    // GUI thread: makes the pixmaps and inserts the row at row 0.
    void insertLogoRow(const QImage& picture, const QImage& icon, const QString& name);
    void saveDocumentHeaderInfo();

    QStandardItemModel* m_logoModel = nullptr;
    ReportDocumentHeaderInfo m_info;
};

} // namespace Tarvik
