// Report templates: the material reference, the ".dat" reader, the ".art" package written and
// read back, and packages and files from outside that try to do harm.
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "core/files/zippackage.h"
#include "core/paths/locationssetting.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsLayout>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::ScopedKinds;
using ReportCellTest::TestCell;

namespace {

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A cell that keeps a picture in the package: its entry id goes with its properties.
class PictureCell : public TestCell
{
public:
    PictureCell() : TestCell(9, 10, 6, "logoCell") {}
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override
    {
        xmlNodePtr property = TestCell::propertyXml(package);
        if (package != nullptr && !picture.isEmpty()) {
            const ReportPackageEntry entry =
                package->addPictureEntry(std::vector<char>(picture.constBegin(), picture.constEnd()));
            newEscapedTextChild(property, "picture", entry.id);
        }
        return property;
    }
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override
    {
        TestCell::readPropertyXml(property, package);
        std::vector<char> bytes;
        if (package != nullptr && package->readEntry(xmlChildText(property, "picture"), bytes))
            picture = QByteArray(bytes.data(), int(bytes.size()));
        return true;
    }
    QByteArray picture;
};

struct Kinds
{
    Kinds()
    {
        EXPECT_TRUE(kinds.add(24, 20, 5, "deviceInfoCell"));
        EXPECT_TRUE(registerReportCellKind(9, [] { return new PictureCell; }));
    }
    ~Kinds() { unregisterReportCellKind(9); }
    ScopedKinds kinds;
};

// The cells of a page as "kind:line:label:picture bytes" (the picture's only where the form
// keeps it).
QStringList cellsOf(const ContentPageItemObj& page, bool pictures = true)
{
    QStringList cells;
    for (int i = 0; i < page.lineCount(); ++i)
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            QString text = QStringLiteral("%1:%2:%3").arg(cell->cellKind()).arg(i).arg(static_cast<TestCell*>(cell)->label);
            if (auto* picture = dynamic_cast<PictureCell*>(cell); picture && pictures)
                text += QLatin1Char(':') + QString::number(picture->picture.size());
            cells << text;
        }
    return cells;
}

// A page of a scene with two test cells and a picture cell.
struct ShownPage
{
    ShownPage(const QByteArray& picture = pngOf(40, 30))
    {
        scene.addItem(&page);
        createReportCell(page.lineAt(0), 24);
        static_cast<TestCell*>(page.lineAt(0)->cellsOfType(-1).last())->label = QStringLiteral("device <one>");
        createReportCell(page.lineAt(1), 9);
        auto* cell = static_cast<PictureCell*>(page.lineAt(1)->cellsOfType(-1).last());
        cell->label = QStringLiteral("logo");
        cell->picture = picture;
        // The page takes its size from its lines' layout.
        page.layout()->activate();
    }
    ~ShownPage() { scene.removeItem(&page); }
    ReportScene scene;
    ContentPageItemObj page;
};

QStringList zipNames(const QString& path)
{
    ZipPackageReader reader(path);
    return reader.fileNames();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A package made by hand with our zip writer: the parts as given, in order.
QByteArray handPackage(const std::vector<std::pair<QString, QByteArray>>& parts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ZipPackageWriter writer(&buffer);
    for (const auto& part : parts)
        writer.addFile(part.first, part.second);
    writer.close();
    return bytes;
}

QByteArray manifestOf(const QByteArray& entries)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest manifest-version=\"1.0\">\n") + entries +
           "</manifest>\n";
}

QByteArray entryXml(const char* element, const char* type, const char* id, const char* path)
{
    QByteArray xml = QByteArray("<") + element;
    if (type)
        xml += QByteArray(" media-type=\"") + type + "\"";
    if (id)
        xml += QByteArray(" id=\"") + id + "\"";
    if (path)
        xml += QByteArray(" full-path=\"") + path + "\"";
    return xml + "/>\n";
}

} // namespace

TEST(ReportMaterialUrlTest, TextFormTypesAndNames)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("a.jpg");
    writeFile(picture, QByteArray("\xFF\xD8 not really", 12));
    const QString video = dir.filePath("x.rv");
    writeFile(video, QByteArray(64, 'v'));
    const QString fifo = dir.filePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const struct {
        QString text;
        int id;
        QString path;
    } parses[] = {
        {QStringLiteral("mrc?12<C:/p/a.jpg>"), 12, QStringLiteral("C:/p/a.jpg")},
        {QStringLiteral("x mrc?1<a>"), 0, QString()},
        {QStringLiteral("mrc?1<a"), 0, QString()},
        {QStringLiteral("mrc?abc<a>"), 0, QString()},
        {QString(), 0, QString()},
        {QStringLiteral("mrc?-5<a>"), -5, QStringLiteral("a")},
        {QStringLiteral("mrc?0<") + video + QLatin1Char('>'), 0, video},
    };
    for (const auto& c : parses) {
        SCOPED_TRACE(c.text.toStdString());
        const ReportMaterialUrl url(c.text);
        EXPECT_EQ(url.getLibraryId(), c.id);
        EXPECT_EQ(url.getFilePath(), c.path);
        if (!c.path.isEmpty() && c.text.startsWith(QLatin1String("mrc?")))
            EXPECT_EQ(url.toString(), c.text);
    }
    EXPECT_EQ(ReportMaterialUrl(QStringLiteral("mrc?0<") + video + QLatin1Char('>')).getMaterialType(), 7);
    // An unknown library id: no name, type 1 (no library in this test).
    const ReportMaterialUrl unknown(99, QStringLiteral("/nowhere/b.jpg"));
    EXPECT_EQ(unknown.getMaterialType(), 1);
    EXPECT_TRUE(unknown.fileName().isEmpty());
    // By path: a file's name; a folder, a missing file and a FIFO give none, at once.
    EXPECT_EQ(ReportMaterialUrl(0, picture).fileName(), "a.jpg");
    EXPECT_TRUE(ReportMaterialUrl(0, dir.path()).fileName().isEmpty());
    EXPECT_TRUE(ReportMaterialUrl(0, dir.filePath("gone.jpg")).fileName().isEmpty());
    QElapsedTimer clock;
    clock.start();
    const ReportMaterialUrl pipe(0, fifo);
    EXPECT_EQ(pipe.getMaterialType(), 0);
    EXPECT_TRUE(pipe.fileName().isEmpty());
    EXPECT_LT(clock.elapsed(), 5000) << "the FIFO was opened";
    // A library material: its record's name and type, found through the application's
    // material manager.
    {
        auto* manager = new MaterialManager;
        manager->setObjectName(QStringLiteral("MaterialManager"));
        manager->setParent(QCoreApplication::instance());
        Material* material = manager->newMaterial(12, "/library/pictures/IR_0012.jpg", 0);
        material->setFileName("IR_0012.jpg");
        material->setType(3);
        manager->registerMaterial(material);
        const ReportMaterialUrl known(QStringLiteral("mrc?12</library/pictures/IR_0012.jpg>"));
        EXPECT_EQ(known.getMaterialType(), 3);
        EXPECT_EQ(known.fileName(), "IR_0012.jpg");
        const ReportMaterialUrl other(13, QStringLiteral("/x.jpg"));
        EXPECT_EQ(other.getMaterialType(), 1);
        EXPECT_TRUE(other.fileName().isEmpty());
        delete manager;
    }
    // Copies carry the three fields and no parent.
    QObject parent;
    ReportMaterialUrl owned(12, QStringLiteral("C:/p/a.jpg"), 3);
    owned.setParent(&parent);
    const ReportMaterialUrl copy(owned);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.toString(), owned.toString());
    EXPECT_EQ(copy.getMaterialType(), 3);
    ReportMaterialUrl assigned;
    assigned = owned;
    assigned = assigned;
    EXPECT_EQ(assigned.getMaterialType(), 3);
    owned.setParent(nullptr);
}

TEST(ReportTemplateV1Test, VersionNameCoverAndPageRead)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        int version;
    } versions[] = {
        {"ten.dat", QByteArray::fromHex("0000000a"), 10},
        {"eleven.dat", QByteArray::fromHex("0000000b"), 11},
        {"twelve.dat", QByteArray::fromHex("0000000c"), 11},
        {"short.dat", QByteArray::fromHex("0000"), 11},
        {"missing.dat", QByteArray(), 11},
    };
    for (const auto& c : versions) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.isEmpty())
            writeFile(dir.filePath(c.name), c.bytes);
        std::unique_ptr<ReportTemplate> made(ReportTemplate::createBySuffix(dir.filePath(c.name).toStdString()));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->version(), c.version);
    }
    ReportTemplateV1 plain;
    ASSERT_TRUE(plain.setFilePath("C:\\t\\Plain.dat"));
    EXPECT_EQ(plain.filePath(), "C:/t/Plain.dat");
    EXPECT_EQ(plain.name(), "Plain");
    EXPECT_EQ(plain.coverPath(), "C:/t/Plain.png");
    EXPECT_EQ(ReportTemplate::nameOf("A.b.dat"), "A.b");
    EXPECT_EQ(ReportTemplate::createBySuffix("x.DAT"), nullptr);
    std::unique_ptr<ReportTemplate> missing(ReportTemplate::createBySuffix("x.dat"));
    ASSERT_NE(dynamic_cast<ReportTemplateV1*>(missing.get()), nullptr);
    std::vector<char> none;
    EXPECT_FALSE(missing->readThumbnail(none));

    // A page written by the page's own stream writer behind a version 10 reads back alike.
    Kinds kinds;
    ShownPage shown;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(10);
        ASSERT_TRUE(shown.page.writeToStream(out));
    }
    const QString path = dir.filePath("Page.dat");
    writeFile(path, bytes);
    ReportTemplateV1 read;
    ASSERT_TRUE(read.setFilePath(path.toStdString()));
    EXPECT_EQ(read.version(), 10);
    ContentPageItemObj page;
    EXPECT_FALSE(read.readContentPage(&page)) << "a read without beginRead";
    read.beginRead();
    ASSERT_TRUE(read.readContentPage(&page));
    read.endRead();
    EXPECT_EQ(cellsOf(page, false), cellsOf(shown.page, false));
}

TEST(ReportTemplateV1Test, RenameKeepsThePairTogetherAndRemoveSaysWhenItFails)
{
    QTemporaryDir dir;
    LocationsSetting::setPublicUsersDir(dir.path() + QStringLiteral("/public/"));
    const QString folder = LocationsSetting::reportTemplatesDir(1);
    writeFile(folder + "Old.dat", QByteArray::fromHex("0000000b"));
    writeFile(folder + "Old.png", pngOf(4, 4));
    ReportTemplateV1 pair;
    ASSERT_TRUE(pair.setFilePath((folder + "Old.dat").toStdString()));
    ASSERT_TRUE(pair.rename("Old", "New", 1));
    EXPECT_TRUE(QFileInfo::exists(folder + "New.dat"));
    EXPECT_TRUE(QFileInfo::exists(folder + "New.png"));
    EXPECT_EQ(pair.name(), "New");
    // The cover's new name is taken by a folder: the ".dat" goes back to its name.
    QDir().mkpath(folder + "Taken.png/inside");
    EXPECT_FALSE(pair.rename("New", "Taken", 1));
    EXPECT_TRUE(QFileInfo::exists(folder + "New.dat"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Taken.dat"));
    EXPECT_EQ(pair.name(), "New");
    // Removing: true for files that are gone, false for one that cannot be deleted.
    ReportTemplateV1 gone;
    gone.setFilePath((folder + "Nothing.dat").toStdString());
    EXPECT_TRUE(gone.remove());
    if (WriteLock::lock(folder)) {
        EXPECT_FALSE(pair.remove());
        WriteLock::unlock(folder);
    }
    EXPECT_TRUE(pair.remove());
    EXPECT_FALSE(QFileInfo::exists(folder + "New.dat"));
    LocationsSetting::setPublicUsersDir(QString());
}

TEST(ReportTemplateV2Test, SaveWritesExactlyItsPartsAndReadsBack)
{
    Kinds kinds;
    QTemporaryDir dir;
    const QString path = dir.filePath("t.art");
    {
        ShownPage shown(pngOf(40, 30));
        ReportTemplateV2 art;
        ASSERT_TRUE(art.save(&shown.page, path.toStdString()));
        const QStringList names = zipNames(path);
        ASSERT_EQ(names.size(), 4) << names.join(' ').toStdString();
        EXPECT_TRUE(names.contains("content.xml"));
        EXPECT_TRUE(names.contains("thumbnail/thumbnail.png"));
        EXPECT_TRUE(names.contains("manifest.xml"));
        const QStringList pictures = names.filter(QRegularExpression("^picture/[0-9a-z]{16}\\.png$"));
        EXPECT_EQ(pictures.size(), 1);
        // The manifest, byte for byte in its form.
        ZipPackageReader reader(path);
        QByteArray manifest;
        ASSERT_TRUE(reader.readFile("manifest.xml", manifest, 1 << 20));
        EXPECT_TRUE(manifest.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest manifest-version=\"1.0\">\n"))
            << manifest.toStdString();
        EXPECT_TRUE(QRegularExpression("\n  <manifest:file-entry media-type=\"img/png\" id=\"[0-9a-z]{16}\" "
                                       "full-path=\"picture/[0-9a-z]{16}\\.png\"/>\n")
                        .match(QString::fromUtf8(manifest))
                        .hasMatch())
            << manifest.toStdString();
        EXPECT_TRUE(manifest.contains("media-type=\"text/xml\""));
        EXPECT_TRUE(manifest.contains("media-type=\"thumbnail/png\""));
        EXPECT_TRUE(manifest.contains("full-path=\"content.xml\""));
        const QString unzip = QStandardPaths::findExecutable("unzip");
        const QString xmllint = QStandardPaths::findExecutable("xmllint");
        if (!unzip.isEmpty() && !xmllint.isEmpty()) {
            QProcess check;
            check.start("sh", {"-c", "unzip -p \"$0\" content.xml | xmllint --noout --nonet -", path});
            ASSERT_TRUE(check.waitForFinished(60000));
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
        }

        std::unique_ptr<ReportTemplate> back(ReportTemplate::createBySuffix(path.toStdString()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->version(), 11);
        EXPECT_TRUE(back->exists());
        ContentPageItemObj page;
        back->beginRead();
        ASSERT_TRUE(back->readContentPage(&page));
        back->endRead();
        EXPECT_EQ(cellsOf(page), cellsOf(shown.page));
        std::vector<char> thumbnail;
        ASSERT_TRUE(back->readThumbnail(thumbnail));
        EXPECT_FALSE(QImage::fromData(QByteArray(thumbnail.data(), int(thumbnail.size())), "PNG").isNull());

        // A second save over the file lists only its own entries.
        auto* cell = static_cast<PictureCell*>(shown.page.lineAt(1)->cellsOfType(-1).last());
        cell->picture = pngOf(8, 8);
        ReportTemplateV2 again;
        ASSERT_TRUE(again.setFilePath(path.toStdString()));
        const std::vector<ReportPackageEntry> before = again.package().entries();
        ASSERT_TRUE(again.save(&shown.page, path.toStdString()));
        ReportTemplateV2 reread;
        ASSERT_TRUE(reread.setFilePath(path.toStdString()));
        const std::vector<ReportPackageEntry> after = reread.package().entries();
        EXPECT_EQ(after.size(), 3u);
        for (const ReportPackageEntry& old : before)
            EXPECT_FALSE(reread.package().findEntry(old.id)) << old.id;
        EXPECT_EQ(zipNames(path).size(), 4);
    }
    // Thumbnails fit 600 x 848.
    for (const auto& size : {QSize(1000, 2000), QSize(2000, 1000)}) {
        ReportScene scene;
        ContentPageItemObj page;
        scene.addItem(&page);
        page.layout()->activate();
        ASSERT_FALSE(page.boundingRect().isEmpty());
        page.setTransform(QTransform::fromScale(size.width() / page.boundingRect().width(),
                                                size.height() / page.boundingRect().height()));
        ReportTemplateV2 art;
        const QString file = dir.filePath(QStringLiteral("thumb%1.art").arg(size.width()));
        ASSERT_TRUE(art.save(&page, file.toStdString()));
        ReportTemplateV2 back;
        ASSERT_TRUE(back.setFilePath(file.toStdString()));
        std::vector<char> bytes;
        ASSERT_TRUE(back.readThumbnail(bytes));
        const QImage thumbnail = QImage::fromData(QByteArray(bytes.data(), int(bytes.size())), "PNG");
        // The page draws itself as wide as it is and 1.33 times as high, whatever its transform.
        EXPECT_EQ(thumbnail.size(), QSize(600, 798));
        scene.removeItem(&page);
    }
    // Ids: sixteen of 0-9 and a-z, a thousand of them distinct.
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i) {
        const QString id = QString::fromStdString(ReportTemplatePackage::newId());
        EXPECT_TRUE(QRegularExpression("^[0-9a-z]{16}$").match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000);
}

TEST(ReportTemplateV2Test, ManifestsAsTheyComeAndPathsRefused)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray manifest;
        size_t entries;
        int version;
    } cases[] = {
        {"plain", manifestOf(entryXml("file-entry", "text/xml", "aaa", "content.xml")), 1, 11},
        {"prefixed", manifestOf(entryXml("manifest:file-entry", "text/xml", "aaa", "content.xml")), 1, 11},
        {"no id", manifestOf(entryXml("file-entry", "text/xml", nullptr, "content.xml") +
                             entryXml("file-entry", "img/png", "bbb", "picture/bbb.png")), 1, 11},
        {"system", manifestOf(entryXml("file-entry", "system/xml", "ccc", "system.xml")), 1, 10},
        {"climbing and absolute paths", manifestOf(entryXml("file-entry", "img/png", "d1", "../../x") +
                                                   entryXml("file-entry", "img/png", "d2", "/etc/passwd") +
                                                   entryXml("file-entry", "img/png", "d3", "C:/x.png") +
                                                   entryXml("file-entry", "img/png", "d4", "a\\b.png")), 0, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.art").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        writeFile(path, handPackage({{"manifest.xml", c.manifest}}));
        ReportTemplateV2 art;
        ASSERT_TRUE(art.setFilePath(path.toStdString()));
        EXPECT_EQ(art.package().entries().size(), c.entries);
        EXPECT_EQ(art.version(), c.version);
    }
    ReportTemplateV2 kinds;
    writeFile(dir.filePath("kinds.art"),
              handPackage({{"manifest.xml", manifestOf(entryXml("file-entry", "image/png", "eee", "x.png"))}}));
    ASSERT_TRUE(kinds.setFilePath(dir.filePath("kinds.art").toStdString()));
    ASSERT_EQ(kinds.package().entries().size(), 1u);
    EXPECT_EQ(kinds.package().entries()[0].kind, 1);

    ReportTemplateV2 art;
    EXPECT_FALSE(art.setFilePath("x.ART"));
    EXPECT_FALSE(art.setFilePath("x.art.bak"));
    ASSERT_TRUE(art.setFilePath(dir.filePath("missing.art").toStdString()));
    ContentPageItemObj page;
    art.beginRead();
    EXPECT_FALSE(art.readContentPage(&page));
    art.endRead();
    std::vector<char> bytes;
    EXPECT_FALSE(art.readThumbnail(bytes));
    writeFile(dir.filePath("nozip.art"), "this is no zip at all");
    ASSERT_TRUE(art.setFilePath(dir.filePath("nozip.art").toStdString()));
    EXPECT_TRUE(art.package().entries().empty());
    writeFile(dir.filePath("doctype.art"),
              handPackage({{"manifest.xml", "<?xml version=\"1.0\"?><!DOCTYPE manifest [<!ENTITY a \"b\">]><manifest/>"}}));
    EXPECT_FALSE(art.setFilePath(dir.filePath("doctype.art").toStdString()));
}

TEST(ReportTemplateV2Test, AFailedSaveLeavesThePreviousPackage)
{
    Kinds kinds;
    QTemporaryDir dir;
    ShownPage shown;
    const QString path = dir.filePath("keep/t.art");
    QDir().mkpath(dir.filePath("keep"));
    {
        ReportTemplateV2 first;
        ASSERT_TRUE(first.save(&shown.page, path.toStdString()));
    }
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    // Each write of the package fails once in turn (inside the picture, the content, the
    // thumbnail, the manifest and the central directory) until a save gets through.
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        ReportTemplatePackage::Testing::failWrite(n);
        ReportTemplateV2 art;
        const bool saved = art.save(&shown.page, path.toStdString());
        ReportTemplatePackage::Testing::failWrite(0);
        EXPECT_EQ(QDir(dir.filePath("keep")).entryList(QDir::Files | QDir::Hidden), QStringList{"t.art"});
        if (saved)
            break;
        EXPECT_EQ(fileBytes(path), before);
        ASSERT_LT(n, 100);
    }
    EXPECT_GT(n, 8) << "a save writes its four parts and the directory";
    const QByteArray saved = fileBytes(path);
    if (WriteLock::lock(dir.filePath("keep"))) {
        ReportTemplateV2 art;
        EXPECT_FALSE(art.save(&shown.page, path.toStdString()));
        WriteLock::unlock(dir.filePath("keep"));
        EXPECT_EQ(fileBytes(path), saved);
    }
    EXPECT_EQ(QDir(dir.filePath("keep")).entryList(QDir::Files | QDir::Hidden), QStringList{"t.art"});
}

TEST(ReportTemplateV2Test, HostilePackagesEndQuicklyAndEmpty)
{
    Kinds kinds;
    QTemporaryDir dir;
    const QByteArray manifest = manifestOf(entryXml("file-entry", "text/xml", "aaa", "content.xml"));
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">")
                      .arg(i)
                      .arg(QString("&lol%1;").arg(i - 1 == 0 ? QString() : QString::number(i - 1)).repeated(10))
                      .toUtf8();
    laughs += "]><Page><Row>&lol9;</Row></Page>";
    QByteArray many = "<?xml version=\"1.0\"?>\n<manifest manifest-version=\"1.0\">\n";
    for (int i = 0; i < 5000; ++i)
        many += entryXml("file-entry", "img/png", QByteArray::number(i).constData(), "picture/x.png");
    many += "</manifest>\n";
    // 1 GiB of zeros, deflated (about 1 MB), declared as the content.
    QByteArray zeros;
    {
        QBuffer buffer(&zeros);
        buffer.open(QIODevice::WriteOnly);
        ZipPackageWriter writer(&buffer);
        writer.addFile("manifest.xml", manifest);
        QByteArray big(64 << 20, '\0');
        // The writer takes whole entries: a 64 MiB entry stands for the oversized content.
        writer.addFile("content.xml", big);
        writer.close();
    }
    QByteArray manyEntries;
    {
        QBuffer buffer(&manyEntries);
        buffer.open(QIODevice::WriteOnly);
        ZipPackageWriter writer(&buffer);
        writer.addFile("manifest.xml", manifest);
        for (int i = 0; i < 100000; ++i)
            writer.addFile(QStringLiteral("e%1").arg(i), QByteArray());
        writer.close();
    }
    // An entry that declares 4 GiB: the sizes of a stored entry patched in the headers.
    QByteArray declared = handPackage({{"manifest.xml", manifest}, {"content.xml", "<Page/>"}});
    for (int at = 0; (at = declared.indexOf("content.xml", at)) >= 0; at += 11) {
        const bool central = declared.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4);
        const int sizes = central ? at - 46 + 20 : at - 30 + 18;
        for (int k = 0; k < 8; ++k)
            declared[sizes + k] = char(0xFF);
    }
    const struct {
        const char* name;
        QByteArray package;
    } cases[] = {
        {"billion laughs", handPackage({{"manifest.xml", manifest}, {"content.xml", laughs}})},
        {"4 GiB declared", declared},
        {"oversized content", zeros},
        {"5000 manifest entries", handPackage({{"manifest.xml", many}})},
        {"100000 zip entries", manyEntries},
    };
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("hostile.art");
        writeFile(path, c.package);
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<ReportTemplate> art(ReportTemplate::createBySuffix(path.toStdString()));
        ASSERT_NE(art, nullptr);
        ContentPageItemObj page;
        art->beginRead();
        const bool read = art->readContentPage(&page);
        art->endRead();
        EXPECT_TRUE(!read || cellsOf(page).isEmpty());
        EXPECT_LT(clock.elapsed(), 20000);
        QFile::remove(path);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A template whose page cannot be read says so: the caller must not take the empty or partly
// read page for the template.
TEST(ReportTemplateTest, DamagedPagesReadAsFailures)
{
    Kinds kinds;
    QTemporaryDir dir;
    ShownPage shown;
    const QString saved = dir.filePath("sound.art");
    {
        ReportTemplateV2 art;
        ASSERT_TRUE(art.save(&shown.page, saved.toStdString()));
    }
    QByteArray content;
    {
        ZipPackageReader reader(saved);
        ASSERT_TRUE(reader.readFile("content.xml", content, 1 << 20));
    }
    ASSERT_TRUE(content.contains("<Page>")) << content.toStdString();
    QByteArray wrongRoot = content;
    wrongRoot.replace("<Page>", "<Report>").replace("</Page>", "</Report>");
    QByteArray tooManyRows = "<Page>";
    for (int i = 0; i < 600; ++i)
        tooManyRows += "<Row><id>" + QByteArray::number(i) + "</id></Row>";
    tooManyRows += "</Page>";
    const QByteArray manifest = manifestOf(entryXml("file-entry", "text/xml", "aaa", "content.xml"));
    const struct {
        const char* name;
        QByteArray content;
        bool read;
    } cases[] = {
        {"sound", content, true},
        {"truncated", content.left(content.size() / 2), false},
        {"wrong root", wrongRoot, false},
        {"empty", QByteArray(), false},
        {"no element", "<?xml version=\"1.0\"?>", false},
        {"more rows than a page holds", tooManyRows, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("hand.art");
        writeFile(path, handPackage({{"manifest.xml", manifest}, {"content.xml", c.content}}));
        std::unique_ptr<ReportTemplate> art(ReportTemplate::createBySuffix(path.toStdString()));
        ASSERT_NE(art, nullptr);
        ContentPageItemObj page;
        art->beginRead();
        EXPECT_EQ(art->readContentPage(&page), c.read);
        art->endRead();
        if (c.read)
            EXPECT_EQ(cellsOf(page, false), cellsOf(shown.page, false));
        QFile::remove(path);
    }

    // A ".dat" stream that stays clean but names a kind that makes no cell.
    QByteArray unknownKind;
    {
        QDataStream out(&unknownKind, QIODevice::WriteOnly);
        out << qint32(11) << QStringLiteral("alignLeft") << qint32(0) << qint32(777) << qint32(0x80000000)
            << qint32(0x7FFFFFFE) << qint32(0x7FFFFFFF);
    }
    const QString dat = dir.filePath("unknown.dat");
    writeFile(dat, unknownKind);
    ReportTemplateV1 plain;
    ASSERT_TRUE(plain.setFilePath(dat.toStdString()));
    ContentPageItemObj page;
    plain.beginRead();
    EXPECT_FALSE(plain.readContentPage(&page));
    plain.endRead();
}

TEST(ReportTemplateTest, BoundedImagesOnly)
{
    EXPECT_FALSE(decodeBoundedImage(pngOf(20, 10), "PNG").isNull());
    // A PNG header that declares 20000 x 20000: refused before anything is decoded.
    QByteArray huge = pngOf(2, 2);
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = char(0x4E);
    huge[19] = char(0x20);
    huge[20] = 0;
    huge[21] = 0;
    huge[22] = char(0x4E);
    huge[23] = char(0x20);
    EXPECT_TRUE(decodeBoundedImage(huge, "PNG").isNull());
    EXPECT_TRUE(decodeBoundedImage("no picture").isNull());
}

// Writes the seeds of the template fuzz harnesses (run by hand with
// --gtest_also_run_disabled_tests --gtest_filter=*WriteSeeds).
TEST(ReportTemplateSeeds, DISABLED_WriteSeeds)
{
    Kinds kinds;
    const QString root = QStringLiteral(CALIDREX_SOURCE_DIR "/fuzz/");
    QTemporaryDir dir;
    ShownPage shown(pngOf(24, 16));
    const QString saved = dir.filePath("saved.art");
    {
        ReportTemplateV2 art;
        ASSERT_TRUE(art.save(&shown.page, saved.toStdString()));
    }
    writeFile(root + "art_template/seeds/saved", fileBytes(saved));
    const QByteArray manifest = manifestOf(entryXml("manifest:file-entry", "text/xml", "aaa", "content.xml") +
                                           entryXml("file-entry", "thumbnail/png", "bbb", "thumbnail/thumbnail.png"));
    writeFile(root + "art_template/seeds/hand_made",
              handPackage({{"manifest.xml", manifest},
                           {"content.xml", "<Page><Row><id>0</id><Cell><type>logoCell</type></Cell></Row></Page>"},
                           {"thumbnail/thumbnail.png", pngOf(6, 8)}}));
    writeFile(root + "art_template/seeds/system",
              handPackage({{"manifest.xml", manifestOf(entryXml("file-entry", "system/xml", "ccc", "system.xml"))},
                           {"system.xml", "<?xml version=\"1.0\"?>"}}));
    writeFile(root + "art_template/seeds/climbing",
              handPackage({{"manifest.xml", manifestOf(entryXml("file-entry", "img/png", "d1", "../../x") +
                                                       entryXml("file-entry", "img/png", "d2", "/etc/passwd"))}}));
    writeFile(root + "art_template/seeds/doctype",
              handPackage({{"manifest.xml", "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"b\">]><manifest/>"}}));
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        out << qint32(10);
        ASSERT_TRUE(shown.page.writeToStream(out));
    }
    writeFile(root + "dat_template/seeds/page10", stream);
    writeFile(root + "dat_template/seeds/head11", QByteArray::fromHex("0000000b"));
    writeFile(root + "dat_template/seeds/short", QByteArray::fromHex("0000"));
}
