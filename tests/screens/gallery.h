// The screen gallery: every window, dialog and panel of the program drawn in its main states
// to pictures, with checks for raw translation keys, clipped texts and empty pictures.
//
// Each area registers its windows from a file tests/screens/screens_<area>.cpp (the files
// are compiled in batches: the registration is named after the area, and a file-local
// helper takes a name no other file of the gallery uses):
//
//   namespace {
//   const bool <area>Registered = [] {
//       Screens::registerScreen("CWarningDlg", "default", [](Screens::GalleryContext& context) {
//           auto* dialog = new BrixControl::CWarningDlg(nullptr, 1);
//           ...
//           return dialog;
//       });
//       return true;
//   }();
//   } // namespace
//
// The factory returns a new top-level widget (the gallery shows, grabs, closes and deletes
// it); a modal dialog is shown non-modally, a main window at 1366 x 768, any other window at
// its own size.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QWidget;

namespace Screens {

// What a window may use to fill itself with stable contents.
class GalleryContext
{
public:
    GalleryContext();
    ~GalleryContext();

    // A temporary home folder laid out like the one given with -H.
    QString homePath() const;
    // Fixture files made by the test builders, written into the home folder on first use.
    QString radiometricV1Picture();
    QString standardPicture();
    QString plainJpeg();
    QString video();
    // The fake clock: 2026-01-02 03:04:05 local time.
    QDateTime now() const;

private:
    QString writeFixture(const QString& name, const std::function<std::vector<uint8_t>()>& make);

    std::unique_ptr<QTemporaryDir> m_home;
};

using ScreenFactory = std::function<QWidget*(GalleryContext&)>;

struct ScreenEntry
{
    QString name;
    QString state;
    ScreenFactory factory;
    bool selfTest = false; // only with --selftest (entries that prove the checks)
    QString file;          // the file that registered it (the order of drawing)
};

// Registers a window state; answers true (for static registration). The states are drawn in
// the order of the files that register them, and in each file in the order it registers them,
// however the files are batched and linked: some states show what the ones before left behind
// (a library, the materials of the report), so every build draws them alike.
bool registerScreen(const QString& name, const QString& state, ScreenFactory factory,
                    const char* file = __builtin_FILE());

// A panel drawn alone on the ground the program's window gives it there: a host window that
// the panel fills, painted in that colour as a plain window background. The gallery never
// styles a widget with a sheet of its own: every widget is drawn as the program's sheet and
// code draw it. The host is as large as the panel (or takes its size hint when the panel has
// no size); answers the host.
QWidget* onGround(QWidget* panel, const QColor& ground = QColor(0x20, 0x25, 0x2D));
// The main window at the size the program opens with on a 1366 x 768 screen (its work area).
inline QSize firstWindowSize()
{
    return QSize(1366, 768);
}
// A tab window at that size, below the main window's title bar.
inline QSize firstTabWindowSize()
{
    return firstWindowSize() - QSize(0, 40);
}
// An entry of the gallery's own tests, drawn only with --selftest.
bool registerSelfTestScreen(const QString& name, const QString& state, ScreenFactory factory,
                            const char* file = __builtin_FILE());
// Every registered state, in the order of drawing.
const std::vector<ScreenEntry>& registeredScreens();

// What the checks of one grabbed window found.
struct Finding
{
    enum Kind { RawKey, Clipped, Empty };
    Kind kind;
    QString path;   // object-name path of the widget ("" for the whole picture)
    QString detail; // the key, the clipped text, ...
};

// The translation keys (source texts) that have no English text.
struct KeyRules
{
    std::set<QString> keysWithoutEnglish;
};

// Whether a text looks like a raw key: the key style with an underscore and a random suffix,
// or a key of the sources without English text.
bool isRawKey(const QString& text, const KeyRules& rules);
// Object-name path of a widget inside its window ("Window/Child/Label"); unnamed widgets
// appear by class name.
QString objectPath(const QWidget* widget);
// Checks every visible text of the widget tree (labels, buttons, placeholders, tabs,
// header sections, combo items, window title, tool tips) and the picture.
std::vector<Finding> checkWindow(QWidget* window, const QImage& picture, const KeyRules& rules);

struct RunOptions
{
    QString outputDir;
    QString tsFile;      // the English texts
    QString lupdate;     // empty: no key list from the sources
    QStringList sourceFolders;
    bool selfTest = false;
    QString only;        // draw only entries whose name contains this
    // Called once the English texts are installed (the program hands the widget library
    // its texts there).
    std::function<void()> textsLoaded;
};

// A step of building a window that did not happen (a wait that ran out, named by what): the
// entry being built fails with it. Returns done, for waits inside conditions.
bool setUpStep(bool done, const QString& what);

// Draws every entry, writes the pictures, report.txt and index.html; answers the number of
// failures (raw keys, also of texts shown only for a moment, clipped texts, empty pictures,
// windows that could not be drawn or whose set-up did not happen).
int runGallery(const RunOptions& options, QStringList* failures);

} // namespace Screens
