/*
 * Draws the registered program windows one after another, saves each as a PNG and checks it for
 * untranslated keys, cut-off texts or buttons and an empty picture. Registrations fill a shared
 * list, usually before main runs; runGallery() sorts it, installs the translator, then calls each
 * factory with one common GalleryContext. A window is shown, left to settle, grabbed, checked and
 * destroyed before the next is built. Failures are gathered on the way and end up in report.txt,
 * index.html and the return value.
 */
#include "tests/screens/gallery.h"

#include "platform/brixcontrol/brixcontrol.h"
#include "tests/fixtures/jpeg_fixtures.h"
#include "tests/fixtures/rimage_standard_fixture.h"
#include "tests/fixtures/rimage_v1_fixture.h"
#include "tests/fixtures/v1_picture_builder.h"
#include "tests/fixtures/video_fixture.h"
#include "tests/screens/translations_keys.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace Screens {

// ---------------------------------------------------------------------------------------
// Context

GalleryContext::GalleryContext() : m_home(std::make_unique<QTemporaryDir>())
{
    // The -H layout: the home folder holds the program's data folders.
    for (const char* folder : {"log", "temp", "Material", "Report"})
        QDir(m_home->path()).mkpath(QLatin1String(folder));
}

// Deletes the home folder with everything in it, as QTemporaryDir does by default. Paths handed
// out by the context are valid only as long as it lives.
GalleryContext::~GalleryContext() = default;

// Ends with a slash, so a folder name can be appended directly.
QString GalleryContext::homePath() const
{
    return m_home->path() + QLatin1Char('/');
}

// Runs `make` only if the file is not there yet. The name alone decides, so different contents
// need different names, and a screen that changes the file changes it for the screens after it. A
// failed write is printed and the path is returned all the same.
QString GalleryContext::writeFixture(const QString& name, const std::function<std::vector<uint8_t>()>& make)
{
    const QString path = QDir(m_home->path()).filePath(QStringLiteral("Material/") + name);
    if (!QFile::exists(path)) {
        const std::vector<uint8_t> bytes = make();
        // The file appears under its name only at commit(). A write that fails halfway therefore
        // leaves nothing that exists() would take for a finished fixture on the next call.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !file.commit())
            std::fprintf(stderr, "screens: cannot write fixture %s\n", qPrintable(path));
    }
    return path;
}

QString GalleryContext::radiometricV1Picture()
{
    return writeFixture(QStringLiteral("IR_20260102_030405.jpg"),
                        [] { return v1fix::build(rimage_fixtures::rimageFullV1Spec()).bytes; });
}

QString GalleryContext::standardPicture()
{
    return writeFixture(QStringLiteral("STD_20260102_030405.jpg"), [] {
        rimage_fixtures::StandardPictureFields fields;
        fields.width = 64;
        fields.height = 48;
        fields.dateTime = "20260102030405";
        fields.matrix.assign(64 * 48, 0.0f);
        for (size_t i = 0; i < fields.matrix.size(); ++i)
            fields.matrix[i] = 20.0f + static_cast<float>(i % 64) * 0.5f;
        jpegfix::EncodeOptions options;
        return rimage_fixtures::rimageStandardPicture(jpegfix::encode(options), fields);
    });
}

// The encoder's output as it is, without the fields that standardPicture() adds to the same kind
// of picture.
QString GalleryContext::plainJpeg()
{
    return writeFixture(QStringLiteral("PLAIN_20260102_030405.jpg"), [] {
        jpegfix::EncodeOptions options;
        return jpegfix::encode(options);
    });
}

QString GalleryContext::video()
{
    return writeFixture(QStringLiteral("VID_20260102_030405.rv"), [] { return videofix::videoFile({}); });
}

// A fixed time, the same as in the fixtures' names, so that a screen using it looks the same on
// every run.
QDateTime GalleryContext::now() const
{
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
}

// ---------------------------------------------------------------------------------------
// Set-up steps

namespace {

// Steps that setUpStep() noted as not done. runGallery() empties the list before it calls a
// factory and copies it right after, so only steps noted during that call are reported, under that
// screen's title.
QStringList& failedSetUpSteps()
{
    static QStringList steps;
    return steps;
}

} // namespace

// Passes `done` through, so a factory can use the call as a condition and decide itself whether to
// go on.
bool setUpStep(bool done, const QString& what)
{
    if (!done)
        failedSetUpSteps() << what;
    return done;
}

// ---------------------------------------------------------------------------------------
// Registry

namespace {

// Created on first use: other files register their screens while their static variables are
// initialised, and a plain global here might not be constructed yet at that time.
std::vector<ScreenEntry>& entries()
{
    static std::vector<ScreenEntry> list;
    return list;
}

// Whether entries() is in the order of drawing (a registration puts it out of order).
bool& entriesOrdered()
{
    // True at the start, as an empty list needs no sorting.
    static bool ordered = true;
    return ordered;
}

// Keeps the bare file name, without its folders, so the sorting does not depend on where the
// sources lie on the machine.
void addEntry(const QString& name, const QString& state, ScreenFactory factory, bool selfTest, const char* file)
{
    entries().push_back({name, state, std::move(factory), selfTest, QFileInfo(QString::fromUtf8(file)).fileName()});
    entriesOrdered() = false;
}

} // namespace

// Puts a panel on a coloured host window, for panels that are not windows themselves. The host
// becomes the panel's parent and deletes it, so the caller deals only with the returned widget.
QWidget* onGround(QWidget* panel, const QColor& ground)
{
    auto* host = new QWidget;
    host->setObjectName(panel->objectName().isEmpty() ? QStringLiteral("GroundHost")
                                                      : panel->objectName() + QStringLiteral("Ground"));
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, ground);
    host->setPalette(palette);
    host->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Read before the panel goes into the layout, which decides its geometry from then on. The
    // attribute says whether a size was ever set; size() alone would also return Qt's default for
    // a panel that has none.
    const bool sized = panel->testAttribute(Qt::WA_Resized);
    const QSize size = panel->size();
    panel->setParent(host);
    layout->addWidget(panel);
    // A panel without a size of its own takes its size hint, as a window does.
    if (sized)
        host->resize(size);
    return host;
}

// The constant result lets a call initialise a static variable, which is how a file can register
// its screens without being called from elsewhere.
bool registerScreen(const QString& name, const QString& state, ScreenFactory factory, const char* file)
{
    addEntry(name, state, std::move(factory), false, file);
    return true;
}

// Such a screen is drawn only in a run with RunOptions::selfTest set, and that run draws no
// others.
bool registerSelfTestScreen(const QString& name, const QString& state, ScreenFactory factory, const char* file)
{
    addEntry(name, state, std::move(factory), true, file);
    return true;
}

// Sorts only if something was registered since the last call. A later registration may move the
// entries, so none may happen while the returned list is being walked.
const std::vector<ScreenEntry>& registeredScreens()
{
    // The files' own registrations run in the order the linker put them in, which batching
    // changes; the order of the files' names is the same in every build.
    if (!entriesOrdered()) {
        // The comparison sees file names only; the stable sort keeps the screens of one file in
        // the order in which they were registered.
        std::stable_sort(entries().begin(), entries().end(),
                         [](const ScreenEntry& a, const ScreenEntry& b) { return a.file < b.file; });
        entriesOrdered() = true;
    }
    return entries();
}

// ---------------------------------------------------------------------------------------
// Checks

bool isRawKey(const QString& text, const KeyRules& rules)
{
    // Decides in two steps whether a text is a key that was shown in place of its translation:
    // first by the list of keys known to lack an English text, then by the look of the text.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Catches keys of any form, including those that look like ordinary words and would not pass
    // the style check below.
    if (rules.keysWithoutEnglish.count(trimmed))
        return true;
    // The key style: one word, an underscore and a random suffix of letters and digits.
    static const QRegularExpression keyStyle(QStringLiteral("^[A-Za-z][A-Za-z0-9]*_([A-Za-z0-9]{4,})$"));
    const QRegularExpressionMatch match = keyStyle.match(trimmed);
    if (!match.hasMatch())
        return false;
    // The suffix needs both a digit and a letter. Save_x7Kq2 counts as a key; file_name does not,
    // having no digit, nor does IR_2026, having no letter after the underscore. A name like
    // IR_20260102_030405 fails earlier, as the suffix may not contain an underscore.
    const QString suffix = match.captured(1);
    return suffix.contains(QRegularExpression(QStringLiteral("[0-9]"))) &&
           suffix.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// Names the widget in a finding, from its window down, for example
// SettingsDialog/QWidget/okButton. A widget without an object name appears with its class name.
// The walk ends at the nearest window, even if that has a parent.
QString objectPath(const QWidget* widget)
{
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return parts.join(QLatin1Char('/'));
}

namespace {

// The text as the user sees it. Left in, the tags would make the measured width too large and keep
// a key from being recognised. For AutoText the choice is made with Qt::mightBeRichText.
QString plainText(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// "Save && E&xit" becomes "Save & Exit". The doubled signs are parked as \x01 first, because
// removing the single ones would otherwise take them too.
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The text's width is that of its longest line, as lines are drawn below each other. An empty text
// gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a label or button leaves its text, or -1 when the widget takes care of long texts
// itself (wrapping, eliding) or shows no text.
int textRoom(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap() || qobject_cast<BrixControl::CLabel*>(label) ||
            !label->pixmap(Qt::ReturnByValue).isNull())
            return -1;
        // The margin lies on both sides, the indent on one. A negative indent means that none was
        // set and counts as 0.
        return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || text.isEmpty())
        return -1;
    bool textBesideIcon = true;
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return -1;
        // The text under the icon has the button's whole width.
        textBesideIcon = tool->toolButtonStyle() != Qt::ToolButtonTextUnderIcon;
    }
    // The text area the style (with the style sheet's padding) gives the button.
    QStyleOptionButton option;
    // Takes over the button's rectangle, state and font, from which the style works out its areas.
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Check boxes and radio buttons have their own contents area, which leaves out the indicator.
    // Other buttons, tool buttons included, are measured as push buttons.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    int room = button->style()->subElementRect(element, &option, button).width();
    // The contents area of a push button is shared by icon and text, so the icon and a 4 px gap
    // are taken off: 80 px with a 16 px icon leave 60 for the text.
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull() && textBesideIcon)
        room -= button->iconSize().width() + 4;
    return room;
}

// The part of a widget (its own coordinates) that its parents up to the window leave shown:
// a button that falls off the edge of its tool bar or window cannot be reached. Content of a
// scroll area is scrolled into view as the user needs it and counts as shown.
QRect reachableRect(const QWidget* widget, const QWidget* window)
{
    // Starts with the whole widget and is cut down by one ancestor at a time.
    QRect shown(QPoint(0, 0), widget->size());
    QPoint offset(0, 0); // the widget's origin in the current ancestor's coordinates
    for (const QWidget* child = widget; child && child != window; child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        // A window is not clipped by its parent, so the walk ends there.
        if (!parent || child->isWindow())
            break;
        offset += child->pos();
        // A branch under a widget of no size, or a stack's page other than its current one,
        // is not drawn at all.
        const auto* stack = qobject_cast<const QStackedWidget*>(parent);
        // Returns the full rectangle, so that checkWindow() reports nothing for a button that is
        // not drawn in this state.
        if (parent->width() <= 0 || parent->height() <= 0 || (stack && stack->currentWidget() != child))
            return QRect(QPoint(0, 0), widget->size());
        // Looks for the scroll area itself or its viewport. Cuts made by parents inside the
        // scrolled content were applied before this point and still count.
        if (qobject_cast<const QAbstractScrollArea*>(parent) || (parent->parentWidget() &&
                                                                 qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())
                                                                 && parent->objectName() == QLatin1String("qt_scrollarea_viewport")))
            return shown;
        // The parent's area in the widget's own coordinates. A 40 px wide button at x = 80 in a
        // 100 px wide tool bar gives an offset of 80; the parent then spans -80 to 19 and 20 px of
        // the button are left.
        shown &= QRect(-offset, parent->size());
    }
    return shown;
}

// Turns a text that looks like a key into a finding with the widget's path. It holds references to
// checkWindow()'s rules and list, so it must not outlive that call.
struct Collector
{
    const KeyRules& rules;
    std::vector<Finding>& findings;

    void text(QWidget* widget, const QString& shown, const char* what)
    {
        if (isRawKey(shown, rules))
            findings.push_back({Finding::RawKey, objectPath(widget),
                                QStringLiteral("%1 shows the key \"%2\"").arg(QLatin1String(what), shown.trimmed())});
    }
};

} // namespace

// Expects the window to be shown and laid out, since the widths and positions are read from the
// live widgets; the picture serves only for the check for a single colour. One widget may yield
// several findings.
std::vector<Finding> checkWindow(QWidget* window, const QImage& picture, const KeyRules& rules)
{
    std::vector<Finding> findings;
    Collector collect{rules, findings};
    collect.text(window, window->windowTitle(), "window title");
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Skips what is hidden within the window, such as the pages of a stack that are not
        // current. The window itself is checked in any case.
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        collect.text(widget, widget->toolTip(), "tool tip");
        // Filled for labels and buttons only. It stays empty for the other kinds, whose texts are
        // checked for keys but not for their width.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            shown = plainText(label->text(), label->textFormat());
            collect.text(widget, shown, "label");
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // The mnemonic sign is not drawn as part of the text, so it must count neither for the
            // key check nor for the width.
            shown = withoutMnemonic(button->text());
            collect.text(widget, shown, "button");
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            collect.text(widget, edit->placeholderText(), "placeholder");
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                collect.text(widget, withoutMnemonic(tabs->tabText(i)), "tab");
                collect.text(widget, tabs->tabToolTip(i), "tab tool tip");
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            if (QAbstractItemModel* model = header->model()) {
                for (int i = 0; i < header->count(); ++i)
                    collect.text(widget, model->headerData(i, header->orientation()).toString(), "header section");
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                collect.text(widget, combo->itemText(i), "combo item");
        }
        const int room = textRoom(widget, shown);
        if (room >= 0 && !shown.isEmpty()) {
            const int needed = widestLine(widget->fontMetrics(), shown);
            // One pixel over is tolerated: with room for 100 px, a text of 101 passes and one of
            // 102 is reported.
            if (needed > room + 1)
                findings.push_back({Finding::Clipped, objectPath(widget),
                                    QStringLiteral("\"%1\" needs %2 px, has %3 px").arg(shown).arg(needed).arg(room)});
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A button of a picture only, squeezed by its layout to less than half its picture
            // (a picture a little larger than its button is drawn smaller).
            if (shown.isEmpty() && !button->icon().isNull() &&
                (2 * button->width() < button->iconSize().width() || 2 * button->height() < button->iconSize().height()))
                findings.push_back({Finding::Clipped, objectPath(widget),
                                    QStringLiteral("the button is squeezed to %1 x %2 px, its picture is %3 x %4")
                                        .arg(button->width())
                                        .arg(button->height())
                                        .arg(button->iconSize().width())
                                        .arg(button->iconSize().height())});
            // A button falling off an edge: its width cut by more than its frame's few pixels,
            // or less than half of its height shown (a few rows of a button taller than its row
            // are only its padding).
            const QRect reachable = reachableRect(button, window);
            // For a 40 x 24 px button, fewer than 38 px of width or fewer than 12 px of height are
            // reported.
            if (reachable.width() < button->width() - 2 || reachable.height() < button->height() / 2)
                findings.push_back({Finding::Clipped, objectPath(widget),
                                    QStringLiteral("the button is cut off: %1 of its %2 x %3 px are shown")
                                        .arg(reachable.isEmpty() ? QStringLiteral("none")
                                                                 : QStringLiteral("%1 x %2").arg(reachable.width()).arg(reachable.height()))
                                        .arg(button->width())
                                        .arg(button->height())});
        }
    }
    // A null picture has no pixel to compare with; it skips the scan and is reported below as
    // empty.
    bool oneColour = !picture.isNull();
    if (oneColour) {
        // In this format a pixel is one QRgb, so the rows can be read directly instead of through
        // a call per pixel.
        const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height() && oneColour; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] != first) {
                    // Ends both loops at the first different pixel: the break leaves the row, the
                    // flag in the outer condition leaves the picture. Only a picture of one colour
                    // is read to its end.
                    oneColour = false;
                    break;
                }
            }
        }
    }
    if (picture.isNull() || oneColour)
        findings.push_back({Finding::Empty, QString(), QStringLiteral("the picture has only one colour")});
    return findings;
}

// ---------------------------------------------------------------------------------------
// Runner

namespace {

// Looks at the timers of the window, of all objects below it and of the application object.
// Without an event dispatcher there can be no timers, so nothing is pending.
bool shortTimerPending(QWidget* window)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    QList<QObject*> objects = window->findChildren<QObject*>();
    objects << window << qApp;
    for (QObject* object : objects) {
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(object)) {
            // Short timers stand for work that is about to finish, such as zero timers used to put
            // a step off. Longer ones, like a periodic refresh, would keep settle() busy until its
            // limit and do not change the first picture.
            if (timer.interval < 50)
                return true;
        }
    }
    return false;
}

// Processes events until no timer shorter than 50 ms is pending, at most one second.
void settle(QWidget* window)
{
    QElapsedTimer clock;
    clock.start();
    // The clock bounds the loop for windows with a short timer that never stops, such as a running
    // animation.
    for (int round = 0; clock.elapsed() < 1000; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Goes through the events at least three times, rounds 0 to 2, even without a timer:
        // handling one event can post the next, as showing a window leads to layout and then to
        // painting.
        if (round >= 2 && !shortTimerPending(window))
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// What index.html needs to know of one window, kept after the window itself is destroyed. `file`
// is relative to the output folder, so the folder can be moved as a whole.
struct Drawn
{
    QString file;
    QString name;
    QString state;
    QSize size;
    QStringList warnings;
    QStringList failures;
};

// An existing file is replaced only when all bytes were written and commit() succeeds; otherwise
// the old one stays and the result is false.
bool writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

// One section per window, in the order of drawing. Names and findings are escaped, because texts
// taken from widgets may contain < or & and would otherwise be read as markup.
QString indexHtml(const std::vector<Drawn>& drawn)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen gallery</title>\n"
        "<style>body{font-family:sans-serif;background:#f3f4f6;margin:16px}"
        "section{background:#fff;margin:0 0 16px;padding:12px;border:1px solid #ddd;display:flex;gap:16px}"
        "h2{font-size:15px;margin:0 0 6px}img{border:1px solid #ccc;max-width:100%}"
        ".warn{color:#a15c00}.fail{color:#b00020;font-weight:bold}ul{margin:4px 0;padding-left:18px}</style>"
        "</head><body>\n<h1>Screen gallery</h1>\n");
    for (const Drawn& d : drawn) {
        html += QStringLiteral("<section><div><img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\"></div><div>")
                    .arg(htmlEscaped(d.file), htmlEscaped(d.name + QLatin1Char(' ') + d.state))
                    .arg(d.size.width())
                    .arg(d.size.height());
        html += QStringLiteral("<h2>%1 &mdash; %2</h2><div>%3 &times; %4</div>")
                    .arg(htmlEscaped(d.name), htmlEscaped(d.state))
                    .arg(d.size.width())
                    .arg(d.size.height());
        if (!d.failures.isEmpty() || !d.warnings.isEmpty()) {
            html += QStringLiteral("<ul>");
            for (const QString& f : d.failures)
                html += QStringLiteral("<li class=\"fail\">%1</li>").arg(htmlEscaped(f));
            for (const QString& w : d.warnings)
                html += QStringLiteral("<li class=\"warn\">%1</li>").arg(htmlEscaped(w));
            html += QStringLiteral("</ul>");
        }
        html += QStringLiteral("</div></section>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

} // namespace

// Returns the number of failures, 0 when all went well, and copies their texts to `failures` if
// that is given. A failure with one screen does not stop the run; the remaining screens are still
// drawn.
int runGallery(const RunOptions& options, QStringList* failures)
{
    QStringList failed;
    // Prints at once as well as collecting, so the messages so far are visible even if a later
    // window ends the program.
    const auto fail = [&](const QString& text) {
        failed << text;
        std::fprintf(stderr, "FAIL %s\n", qPrintable(text));
    };
    // The only failure that ends the run early: without the folder neither pictures nor reports
    // could be written.
    if (!QDir().mkpath(options.outputDir)) {
        fail(QStringLiteral("cannot create %1").arg(options.outputDir));
        if (failures)
            *failures = failed;
        return failed.size();
    }

    // English texts from the translation source, and the keys that lack one.
    std::vector<TsMessage> ts;
    QString error;
    // A file that cannot be read counts as a failure but does not stop the run.
    if (!options.tsFile.isEmpty() && !readTs(options.tsFile, ts, &error))
        fail(error);
    const auto english = englishTexts(ts);
    KeyRules rules;
    QSet<QString> programContexts;
    for (const TsMessage& m : ts)
        programContexts.insert(m.context);
    // Compares the keys used in the sources with the English texts. Context and key must both
    // match for a key to count as translated, while `rules` stores the key alone, since a text on
    // the screen does not tell its context.
    if (!options.lupdate.isEmpty()) {
        std::vector<TsMessage> keys;
        if (!collectSourceKeys(options.lupdate, options.sourceFolders, keys, &error))
            fail(error);
        for (const TsMessage& key : keys) {
            // Adds the contexts found in the sources too, so the translator also knows those that
            // have no entry in the translation file.
            programContexts.insert(key.context);
            if (!english.count({key.context, key.source}))
                rules.keysWithoutEnglish.insert(key.source);
        }
    }
    auto* translator = new TsTranslator(english, programContexts);
    QCoreApplication::installTranslator(translator);

    // Called with the translator already installed and before any window is built, so texts
    // fetched in it go through the translator.
    if (options.textsLoaded)
        options.textsLoaded();

    // Shared by all screens of the run, so each fixture is written once, by the first screen that
    // asks for it.
    GalleryContext context;
    std::vector<Drawn> drawn;
    QString report;
    const QDir out(options.outputDir);
    for (const ScreenEntry& entry : registeredScreens()) {
        if (entry.selfTest != options.selfTest)
            continue;
        // A part of the name is enough, with upper and lower case told apart; the state is not
        // looked at.
        if (!options.only.isEmpty() && !entry.name.contains(options.only))
            continue;
        const QString title = entry.name + QLatin1Char('-') + entry.state;
        // Drops keys looked up since the last window was checked, for example while it closed, so
        // they are not blamed on this one.
        translator->takeMissedKeys();
        failedSetUpSteps().clear();
        QWidget* window = entry.factory(context);
        const QStringList failedSteps = failedSetUpSteps();
        for (const QString& step : failedSteps)
            fail(QStringLiteral("%1: set-up did not happen: %2").arg(title, step));
        if (!window) {
            fail(QStringLiteral("%1: the window could not be built").arg(title));
            continue;
        }
        // Done before show(), because a change of modality has no effect on a window that is
        // already visible.
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->setModal(false);
        window->setWindowModality(Qt::NonModal);
        // Other windows take their own size when shown, as in the program.
        if (qobject_cast<QMainWindow*>(window))
            window->resize(1366, 768);
        window->show();
        // The picture must not be taken earlier: layouts and steps put off by short timers would
        // still be unfinished, and the checks would measure widgets at a passing size.
        settle(window);
        const QPixmap grabbed = window->grab();
        const QImage picture = grabbed.toImage();
        Drawn d;
        d.name = entry.name;
        d.state = entry.state;
        // Name and state together must be unique among the screens, or the later picture replaces
        // the earlier one.
        d.file = title + QStringLiteral(".png");
        d.size = picture.size();
        if (!picture.save(out.filePath(d.file), "PNG"))
            fail(QStringLiteral("%1: cannot write %2").arg(title, out.filePath(d.file)));
        for (const Finding& finding : checkWindow(window, picture, rules)) {
            // Every registered state is a main state of its window: a text cut off there fails
            // as a raw key does.
            const QString where = finding.path.isEmpty() ? QString() : finding.path + QStringLiteral(": ");
            const QString what = finding.kind == Finding::RawKey    ? QStringLiteral("raw key")
                                 : finding.kind == Finding::Clipped ? QStringLiteral("clipped text")
                                                                    : QStringLiteral("empty window");
            // Stored without the title, which index.html and the report add themselves, and passed
            // to fail() with it, where lines of different screens are mixed.
            d.failures << QStringLiteral("%1: %2%3").arg(what, where, finding.detail);
            fail(QStringLiteral("%1: %2: %3%4").arg(title, what, where, finding.detail));
        }
        // Keys of texts that were shown only for a moment (tips, progress) while the window
        // was built and drawn.
        for (const QString& key : translator->takeMissedKeys()) {
            const QString what = QStringLiteral("raw key: looked up without English text: %1").arg(key);
            d.failures << what;
            fail(QStringLiteral("%1: %2").arg(title, what));
        }
        for (const QString& line : d.failures)
            report += QStringLiteral("%1: FAIL %2\n").arg(title, line);
        for (const QString& line : d.warnings)
            report += QStringLiteral("%1: warning: %2\n").arg(title, line);
        window->close();
        // Still valid after close(): a window set to delete itself on closing does so through a
        // deferred event, which this direct delete makes void.
        delete window;
        // Carries out deletions requested with deleteLater(), which processing events outside a
        // running event loop would leave waiting. Leftover objects could otherwise reach into the
        // next window's turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drawn.push_back(d);
    }
    // The file is never empty, so a run without findings can be told from one that wrote nothing.
    if (report.isEmpty())
        report = QStringLiteral("No warnings.\n");
    // A failure from here on can no longer appear in the report itself; it shows on stderr, in
    // `failures` and in the count.
    if (!writeText(out.filePath(QStringLiteral("report.txt")), report))
        fail(QStringLiteral("cannot write report.txt"));
    if (!writeText(out.filePath(QStringLiteral("index.html")), indexHtml(drawn)))
        fail(QStringLiteral("cannot write index.html"));
    // Comes after the last window is destroyed, so none of them is asked to translate itself
    // again.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    if (failures)
        *failures = failed;
    return failed.size();
}

} // namespace Screens
