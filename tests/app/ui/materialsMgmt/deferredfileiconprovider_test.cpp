// The local file tree's icon provider: the style's file and folder icons, looked up when
// drawn; icons made on the file model's gatherer thread are drawn alike on the GUI thread.
#include "app/ui/materialsMgmt/deferredfileiconprovider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <thread>
#include <vector>

using Tarvik::DeferredFileIconProvider;

namespace {

// Has the icon draw itself straight onto a transparent square of the given side, which gives
// images that compare exactly.
QImage painted(const QIcon& icon, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, side, side));
    return image;
}

// A real folder and a real file on disk, because QFileInfo asks the file system which of the two a
// path is. The temporary folder and its contents go away with this object, so it must outlive
// every lookup of its paths.
struct Folder
{
    QTemporaryDir dir;
    QString sub, file;
    Folder()
    {
        sub = dir.filePath(QStringLiteral("inner"));
        file = dir.filePath(QStringLiteral("picture.jpg"));
        QDir().mkpath(sub);
        // The file is closed when this local goes out of scope, before a test looks at it.
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("x");
    }
};

TEST(DeferredFileIconProvider, DrawsTheStylesIconsForFoldersFilesAndKinds)
{
    Folder folder;
    ASSERT_TRUE(folder.dir.isValid());
    // Qt's own provider is the reference that the deferred icons have to match.
    const QFileIconProvider plain;
    const DeferredFileIconProvider* deferred = DeferredFileIconProvider::shared();
    ASSERT_NE(painted(plain.icon(QFileInfo(folder.sub)), 16),
        painted(plain.icon(QFileInfo(folder.file)), 16))
        << "the style draws folders and files alike: the comparisons below would show nothing";
    for (const QString& path : { folder.sub, folder.file, folder.dir.path() }) {
        const QIcon icon = deferred->icon(QFileInfo(path));
        EXPECT_FALSE(icon.isNull()) << path.toStdString();
        // An icon that always scaled one picture could match at 16 and still differ at 32.
        for (int side : { 16, 32 })
            EXPECT_EQ(painted(icon, side), painted(plain.icon(QFileInfo(path)), side))
                << path.toStdString() << side;
        // pixmap() takes another way through an icon's engine than paint() does, so it is compared
        // on its own.
        EXPECT_EQ(icon.pixmap(16).toImage(), plain.icon(QFileInfo(path)).pixmap(16).toImage())
            << path.toStdString();
    }
    for (auto kind : { QFileIconProvider::Computer, QFileIconProvider::Folder,
             QFileIconProvider::File, QFileIconProvider::Drive }) {
        EXPECT_EQ(painted(deferred->icon(kind), 16), painted(plain.icon(kind), 16)) << kind;
        EXPECT_EQ(deferred->icon(kind).availableSizes(), plain.icon(kind).availableSizes()) << kind;
    }
}

TEST(DeferredFileIconProvider, IconsMadeOnAnotherThreadAreDrawnOnTheGuiThread)
{
    // As the file model's gatherer asks for them: made there, drawn here.
    Folder folder;
    std::vector<QIcon> icons;
    // The thread only creates the icons. Nothing is painted there, as pixmaps belong to the GUI
    // thread.
    std::thread gatherer([&] {
        for (const QString& path : { folder.sub, folder.file })
            icons.push_back(DeferredFileIconProvider::shared()->icon(QFileInfo(path)));
    });
    // The vector has no lock: the thread writes it and this test reads it only after the join.
    gatherer.join();
    // Stops the test here if an icon is missing, before the indexing below would run past the end.
    ASSERT_EQ(icons.size(), 2u);
    const QFileIconProvider plain;
    EXPECT_EQ(painted(icons[0], 16), painted(plain.icon(QFileInfo(folder.sub)), 16));
    EXPECT_EQ(painted(icons[1], 16), painted(plain.icon(QFileInfo(folder.file)), 16));
}

} // namespace
