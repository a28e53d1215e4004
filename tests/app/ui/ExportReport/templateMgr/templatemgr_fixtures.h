// Template files and folders for the template manager tests: ".art" packages written with
// the package writer (a content entry, a thumbnail of its own pattern, and the built-in mark
// when asked), ".dat" pairs, a temporary data root with the program's default templates, and
// waits for the rows the manager adds from the event loop.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QStandardItemModel;

namespace Tarvik {
class ReportTemplateMgr;
}

namespace TemplateMgrTest {

// A thumbnail whose pixels depend on the seed (no two seeds give the same picture).
QImage thumbnailOf(int seed, int width = 60, int height = 84);
// An ".art" package with a content entry and the seed's thumbnail; builtIn adds the listed
// "system.xml" entry that marks a shipped template.
bool writeArt(const QString& path, int seed, bool builtIn = false);
// A ".dat" stream of an empty page and, when withThumbnail, the seed's thumbnail as ".png" beside it.
bool writeDat(const QString& path, int seed, bool withThumbnail = true);
// An ".art" package whose content entry holds the bytes; with declaredSize >= 0 its zip
// headers declare that size for the entry instead of the written one.
bool writeArtWithContent(const QString& path, const QByteArray& content, int seed, qint64 declaredSize = -1);
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray fileBytes(const QString& path);
// The file names of a folder (files only, sorted).
QStringList filesOf(const QString& folder);

// A temporary data root and program folder for one test: the settings' template choice is
// cleared, the neutral switch is left as built; the defaults of an edition are written on
// request. Everything is put back when it goes.
class TemplateHome
{
public:
    TemplateHome();
    ~TemplateHome();
    bool ok() const { return m_ok; }
    QString root() const { return m_root.path() + QLatin1Char('/'); }
    QString appDir() const { return m_app.path() + QLatin1Char('/'); }
    // The shipped defaults of an edition ("Standard" or "Neutral"): kind 1 "LargeCommon" and
    // "WithBackground", kind 2 "DoubleRadiometric", kind 3 "Electricity"; the seeds start at
    // 100 (Standard) or 200 (Neutral).
    bool writeDefaults(const QString& edition);

private:
    QTemporaryDir m_root;
    QTemporaryDir m_app;
    bool m_ok = false;
};

// The template folder of a kind.
QString kindFolder(int kind);
// The names (TemplateNameRole) of a model's rows, in row order.
QStringList rowNames(const QStandardItemModel* model);
// Waits until the model holds the number of rows.
bool waitForRows(const QStandardItemModel* model, int rows);
// Waits until every loading task posted so far has handed its row to the GUI thread.
bool drainLoads();

} // namespace TemplateMgrTest
