/*
 * Lets an outside program read and operate the user interface through a local socket.
 * startFromEnvironment() opens the socket when the environment names it and carries a long enough
 * token. From then on a Channel takes one JSON request per line, checks its token, and either
 * answers at once or resolves the widget path with findWidget() and passes the widget to run().
 * Clicks, typing and other changes are posted to the event loop and done after the reply has been
 * written, so they hold their widget in a QPointer and test it again when they run.
 */
#include "app/control/testautomation.h"

#include "app/control/usbdevicemanager.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDeadlineTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

namespace TestAutomation {

namespace {

// The text a widget shows of itself (plain text, no mnemonics), empty when it shows none.
QString shownText(const QWidget* widget)
{
    QString text;
    // The first cast that succeeds decides, and derived classes succeed too: a QCheckBox is read
    // as a button, a QSpinBox as a spin box. A widget of a kind not listed here answers an empty
    // text, which visibleTexts() leaves out.
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
        // An AutoText label may hold either kind of text, so its content decides whether tags are
        // taken out: "<b>On</b>" is read as "On", while a PlainText label keeps the tags it really
        // shows.
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
        // A doubled ampersand is drawn as one and a single one marks the mnemonic. The pair is
        // parked as \x01 while the single ones are removed: "Save && &Close" turns into "Save \x01
        // Close" and then "Save & Close". Removing them straight away would lose the visible one
        // too.
        text.replace(QLatin1String("&&"), QLatin1String("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    } else if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        text = edit->text();
    } else if (auto* box = qobject_cast<const QComboBox*>(widget)) {
        text = box->currentText();
    } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        text = spin->text();
    } else if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        text = group->title();
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        text = plain->toPlainText();
    } else if (auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        text = rich->toPlainText();
    } else if (auto* ring = qobject_cast<const BrixControl::CRoundProgressBar*>(widget)) {
        // The percentage the ring draws in its middle.
        text = QStringLiteral("%1%").arg(ring->percentage());
    }
    return text;
}

// An unnamed widget goes by its class name. Since a plain path part is compared with object names,
// such a name taken from a reported path needs a leading ~ before findWidget() can find the widget
// by it.
QString widgetName(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Climbs through the parents and stops at the first window. A dialog that has a parent therefore
// starts a path of its own: its button reads "dialog/button", without the main window in front.
QString pathOf(const QWidget* widget)
{
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        parts.prepend(widgetName(w));
    return parts.join(QLatin1Char('/'));
}

// The first character of the part selects what is compared: = the shown text, ~ the class or one
// of its bases, ? the tool tip, anything else the object name. "=OK" matches a button showing OK,
// "~QDialog" every kind of QDialog. Texts are compared whole and with their case.
bool matches(const QWidget* widget, const QString& part)
{
    if (part.startsWith(QLatin1Char('=')))
        return shownText(widget) == part.mid(1);
    if (part.startsWith(QLatin1Char('~')))
        return widget->inherits(part.mid(1).toLatin1().constData());
    if (part.startsWith(QLatin1Char('?')))
        return widget->toolTip() == part.mid(1);
    return widget->objectName() == part;
}

// The descendant of from that matches part, a visible one before a hidden one.
QWidget* findBelow(QWidget* from, const QString& part)
{
    QWidget* hidden = nullptr;
    // findChildren() goes down through all levels, so a path may leave out the containers between
    // two parts: "main/=OK" finds the button however deeply it is nested. Of several visible
    // matches the first one found is taken.
    const QList<QWidget*> children = from->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (!matches(child, part))
            continue;
        if (child->isVisible())
            return child;
        if (!hidden)
            hidden = child;
    }
    return hidden;
}

// Resolves a path from a top-level window downwards. Each part settles on one widget and the next
// part is searched below that one only; an earlier choice is not revisited when a later part
// fails. On failure the result is null and *error holds the reason, so callers pass in an empty
// string. Because the path is cut at each slash, a shown text that contains one cannot be used as
// a part.
QWidget* findWidget(const QString& path, QString* error)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        *error = QStringLiteral("empty widget path");
        return nullptr;
    }
    QWidget* current = nullptr;
    const QString& top = parts.first();
    // These two names stand for whatever window has the role at this moment, so a caller can reach
    // a dialog without knowing its name. If there is none, current stays null, the loop over the
    // remaining parts is skipped and the message at the end is used.
    if (top == QLatin1String("@modal")) {
        current = QApplication::activeModalWidget();
    } else if (top == QLatin1String("@active")) {
        current = QApplication::activeWindow();
    } else {
        // A hidden match is only the fallback, kept in case no visible window matches; it lets the
        // reading commands look at a window that is not shown.
        QWidget* hidden = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!matches(window, top))
                continue;
            if (window->isVisible()) {
                current = window;
                break;
            }
            if (!hidden)
                hidden = window;
        }
        if (!current)
            current = hidden;
    }
    for (int i = 1; current && i < parts.size(); ++i) {
        QWidget* next = findBelow(current, parts.at(i));
        if (!next) {
            *error = QStringLiteral("no widget \"%1\" below %2").arg(parts.at(i), pathOf(current));
            return nullptr;
        }
        current = next;
    }
    if (!current && error->isEmpty())
        *error = QStringLiteral("no window \"%1\"").arg(top);
    return current;
}

// Every text a user can see on the widget and its visible descendants.
QJsonArray visibleTexts(QWidget* root)
{
    QJsonArray texts;
    const auto add = [&texts](const QWidget* widget, const QString& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.append(QJsonObject{{QStringLiteral("path"), pathOf(widget)},
                                     {QStringLiteral("what"), what},
                                     {QStringLiteral("text"), text}});
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    // isVisibleTo(root) asks whether the widget would show if root did, so the texts of a window
    // that is itself hidden can still be read. root is taken without that test.
    for (QWidget* widget : widgets) {
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        if (widget->isWindow())
            add(widget, QStringLiteral("title"), widget->windowTitle());
        add(widget, QStringLiteral("text"), shownText(widget));
        add(widget, QStringLiteral("tooltip"), widget->toolTip());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(widget, QStringLiteral("placeholder"), edit->placeholderText());
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            // The entries are read from the box and not from its popup, so they are reported while
            // the list is closed as well.
            for (int i = 0; i < box->count(); ++i)
                add(widget, QStringLiteral("item"), box->itemText(i));
        }
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    add(widget, QStringLiteral("tab"), bar->tabText(i));
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // A header draws what the model's headerData() answers, so the texts are asked for
            // there. Without a model the count is 0 and the loop does nothing.
            QAbstractItemModel* model = header->model();
            const int count = model ? (header->orientation() == Qt::Horizontal ? model->columnCount()
                                                                               : model->rowCount())
                                    : 0;
            for (int i = 0; i < count; ++i)
                if (!header->isSectionHidden(i))
                    add(widget, QStringLiteral("header"),
                        model->headerData(i, header->orientation(), Qt::DisplayRole).toString());
        }
    }
    return texts;
}

QJsonArray visibleTree(QWidget* root)
{
    // The list is flat, with root first; the nesting can be seen from the paths. Disabled widgets
    // are included and marked, so a caller can tell beforehand that run() would refuse to click
    // them.
    QJsonArray tree;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        tree.append(QJsonObject{{QStringLiteral("path"), pathOf(widget)},
                                {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
                                {QStringLiteral("text"), shownText(widget)},
                                {QStringLiteral("enabled"), widget->isEnabled()}});
    }
    return tree;
}

// The picture a cell shows, drawn at 16 x 16 as a PNG in base64; empty when it shows none.
QString decorationOf(const QVariant& decoration)
{
    QImage image;
    // A missing decoration or one of another type, such as a colour, leaves the image null, which
    // gives the empty string below.
    switch (decoration.userType()) {
    case QMetaType::QIcon:
        image = decoration.value<QIcon>().pixmap(64, 64).toImage();
        break;
    case QMetaType::QPixmap:
        image = decoration.value<QPixmap>().toImage();
        break;
    case QMetaType::QImage:
        image = decoration.value<QImage>();
        break;
    default:
        break;
    }
    if (image.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The aspect ratio is ignored, so each picture ends up with the same size: one of 64 x 32 is
    // stretched to 16 x 16 as well. Two cells can then be compared by their strings alone.
    image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Every row of every visible item view below root (root included), in the order the views
// are found.
QJsonArray visibleItems(QWidget* root)
{
    QJsonArray items;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        // A header shows the sections of its view, not rows of its own.
        if (!view || qobject_cast<QHeaderView*>(view) || !view->model())
            continue;
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        QAbstractItemModel* model = view->model();
        // Rows are counted below the view's root index and read from column 0. Rows scrolled out
        // of sight are included; the child rows of a tree are not visited.
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            items.append(QJsonObject{{QStringLiteral("view"), pathOf(view)},
                                     {QStringLiteral("row"), row},
                                     {QStringLiteral("text"), index.data(Qt::DisplayRole).toString()},
                                     {QStringLiteral("picture"), decorationOf(index.data(Qt::DecorationRole))}});
        }
    }
    return items;
}

// The largest visible pixmap item of a scene: the picture a graphics view shows.
QGraphicsPixmapItem* shownPicture(const QGraphicsScene* scene)
{
    QGraphicsPixmapItem* picture = nullptr;
    // items() lists the topmost item first and only a strictly larger area replaces the choice, so
    // of two pixmaps of the same size the upper one is kept. The result is null for a scene
    // without a visible pixmap item.
    for (QGraphicsItem* item : scene->items()) {
        auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(item);
        if (pixmap && pixmap->isVisible()
            && (!picture || pixmap->pixmap().width() * pixmap->pixmap().height()
                                > picture->pixmap().width() * picture->pixmap().height()))
            picture = pixmap;
    }
    return picture;
}

// What the picture of a view shows over it: the feature points, the maximum and minimum
// markers, the rule items, their labels and the result boxes, each with its anchor (the point
// it marks) and its box in the picture's own pixels (of: its width; the shown pixmap's width
// when 0) and its anchor in the viewport.
QJsonArray sceneItems(QGraphicsView* view, int of)
{
    QJsonArray items;
    QGraphicsPixmapItem* picture = shownPicture(view->scene());
    // The width is the divisor of the scale below, so an empty pixmap has to end the method here.
    if (!picture || picture->pixmap().width() <= 0)
        return items;
    // Converts pixels of the shown pixmap into pixels of the picture it was made from. For a
    // picture 320 wide shown as a pixmap 1280 wide, the scale is 0.25 and the point 640 of the
    // pixmap is reported as 160.
    const double scale = of > 0 ? double(of) / picture->pixmap().width() : 1.0;
    const auto inPicture = [&](const QPointF& scene) { return picture->mapFromScene(scene) * scale; };
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible() || item == picture)
            continue;
        QString kind;
        QString text;
        if (auto* triangle = dynamic_cast<Tarvik::TriangleItem*>(item)) {
            kind = triangle->kind() == 0 ? QStringLiteral("maximum") : QStringLiteral("minimum");
        } else if (auto* feature = dynamic_cast<Tarvik::FeaturePointItem*>(item)) {
            // An index outside the table is brought to its nearest end: -1 reads as pictureMinimum
            // and 7 as pictureCentre.
            static const char* const names[] = {"pictureMinimum", "pictureMaximum", "pictureCentre"};
            kind = QLatin1String(names[std::clamp(feature->index(), 0, 2)]);
        } else if (auto* rule = dynamic_cast<Tarvik::MeasureItem*>(item)) {
            kind = QStringLiteral("rule");
            text = QString::number(rule->ruleId());
        } else if (auto* label = dynamic_cast<Tarvik::TextItem*>(item)) {
            // A label of a rule or marker, or the read-out that follows the pointer.
            kind = label->parentItem() ? QStringLiteral("label") : QStringLiteral("hoverText");
            text = label->text();
        } else if (auto* box = dynamic_cast<QGraphicsTextItem*>(item)) {
            kind = QStringLiteral("textBox");
            text = box->toPlainText();
        } else {
            // Items of other kinds have no place in this list; graphicsItems() reports those by
            // their class.
            continue;
        }
        const QPointF anchor = item->mapToScene(QPointF(0, 0));
        const QPointF at = inPicture(anchor);
        const QRectF box = item->sceneBoundingRect();
        const QPointF topLeft = inPicture(box.topLeft());
        const QPointF bottomRight = inPicture(box.bottomRight());
        // Unlike x and y, this point does not depend on "of": it is in viewport pixels under the
        // present scroll position and zoom, the coordinates that a "mouse" request without "scene"
        // or "picture" takes.
        const QPoint shown = view->mapFromScene(anchor);
        items.append(QJsonObject{{QStringLiteral("kind"), kind},
                                 {QStringLiteral("text"), text},
                                 {QStringLiteral("x"), at.x()},
                                 {QStringLiteral("y"), at.y()},
                                 {QStringLiteral("left"), topLeft.x()},
                                 {QStringLiteral("top"), topLeft.y()},
                                 {QStringLiteral("right"), bottomRight.x()},
                                 {QStringLiteral("bottom"), bottomRight.y()},
                                 {QStringLiteral("viewX"), shown.x()},
                                 {QStringLiteral("viewY"), shown.y()}});
    }
    return items;
}

// The class of a scene item as its source names it ("Tarvik::CustomTextItem").
QString itemClass(const QGraphicsItem* item)
{
    // typeid on the dereferenced item gives its real class and not QGraphicsItem, because the
    // class is polymorphic. The name comes in the mangled form of the C++ ABI.
    const char* mangled = typeid(*item).name();
    int status = 0;
    // With no buffer passed in, the readable name is allocated with malloc(), so it has to be
    // released with free() and not with delete. On failure the pointer is null, which free()
    // accepts, and the mangled name is answered instead.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    return name;
}

// Every visible item of the view's scene that the viewport shows: its class, its text (text
// items), and its rectangle in the viewport's pixels, cut to the viewport.
QJsonArray graphicsItems(QGraphicsView* view)
{
    QJsonArray items;
    const QRect viewport = view->viewport()->rect();
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        // mapFromScene() gives a polygon, since a view may be rotated; its bounding box is cut to
        // the viewport. An item scrolled out completely leaves an empty rectangle and is dropped.
        const QRect shown = view->mapFromScene(item->sceneBoundingRect()).boundingRect().intersected(viewport);
        if (shown.isEmpty())
            continue;
        QString text;
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = simple->text();
        items.append(QJsonObject{{QStringLiteral("class"), itemClass(item)},
                                 {QStringLiteral("text"), text},
                                 {QStringLiteral("x"), shown.x()},
                                 {QStringLiteral("y"), shown.y()},
                                 {QStringLiteral("width"), shown.width()},
                                 {QStringLiteral("height"), shown.height()}});
    }
    return items;
}

// Answers a property as text, so that "get" can send it and "wait" can compare it. A few names are
// answered here before Qt's properties are asked, among them shownText, windowRect and
// visibleRect. A name the widget does not have gives an empty text and no error.
QString propertyText(QWidget* widget, const QString& name)
{
    if (name == QLatin1String("shownText"))
        return shownText(widget);
    if (name == QLatin1String("visible"))
        return widget->isVisible() ? QStringLiteral("true") : QStringLiteral("false");
    // Where the widget is drawn within its window, and the part of it that is not cut off
    // by the widgets around it: "x y width height".
    const auto rectText = [](const QRect& r) {
        return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (name == QLatin1String("windowRect"))
        return rectText(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
    if (name == QLatin1String("visibleRect")) {
        // visibleRegion() is in the widget's own coordinates and is moved to those of the window.
        // A widget of 100 x 30 at (50, 80) whose top ten rows are covered by its surroundings
        // reads "50 90 100 20", while its windowRect stays "50 80 100 30". If nothing shows, the
        // answer is "0 0 0 0", without the offset.
        const QRect shown = widget->visibleRegion().boundingRect();
        return rectText(shown.isEmpty() ? QRect() : shown.translated(widget->mapTo(widget->window(), QPoint(0, 0))));
    }
    const QVariant value = widget->property(name.toLatin1().constData());
    if (value.type() == QVariant::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // QVariant has no text form for rectangles and sizes and would answer an empty string, so
    // their numbers are written out: a size of 640 by 480 reads "640 480".
    if (value.type() == QVariant::Rect)
        return rectText(value.toRect());
    if (value.type() == QVariant::Size)
        return QStringLiteral("%1 %2").arg(value.toSize().width()).arg(value.toSize().height());
    return value.toString();
}

// The widget that takes mouse input for the path's widget (a scroll area's viewport).
QWidget* mouseTarget(QWidget* widget)
{
    // Scroll areas, item views and graphics views among them, handle the mouse on a child widget,
    // the viewport, which has its own origin inside the frame and beside the headers.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        return area->viewport();
    return widget;
}

// Delivers the event before it returns: sendEvent() runs the handlers right here, and one of them
// may delete the widget or run a dialog. Callers that send several events therefore hold the
// widget in a QPointer and test it in between. The global position is computed from the local one;
// the real pointer does not move.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Looks first at actions that are children of the widget or of something below it, then at those
// merely added to it, which may belong to another object. The text has to be given as it was set,
// mnemonic included: "&Open", not "Open".
QObject* findAction(QWidget* widget, const QString& name)
{
    for (QAction* action : widget->findChildren<QAction*>())
        if (action->objectName() == name || action->text() == name)
            return action;
    for (QAction* action : widget->actions())
        if (action->objectName() == name || action->text() == name)
            return action;
    return nullptr;
}

// Equal bytes, compared in a time that does not tell how many of the first ones match.
bool sameToken(const QByteArray& given, const QByteArray& expected)
{
    if (given.size() != expected.size())
        return false;
    // Collects every differing bit and clears none: equal bytes add 0, while 'a' (0x61) against
    // 'c' (0x63) adds 0x02, which stays to the end whatever follows. Lengths are compared before
    // this, so both arrays can be indexed alike.
    unsigned char difference = 0;
    for (int i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ expected.at(i));
    return difference == 0;
}

// The server and its clients, living in the thread that created the channel. A request is one line
// with a JSON object holding "token", "cmd" and the fields of the command; the reply is one line
// with "ok" and either the results or "error". Replies carry no reference to their request, and
// the reply to a "wait" can come after those to later requests, so a client that sends several at
// once has to tell them apart by content.
class Channel : public QObject
{
public:
    Channel(QObject* parent, const QByteArray& token) : QObject(parent), m_token(token) {}

    bool listen(const QString& name)
    {
        // On Unix a socket file left by a program that crashed would make listen() fail, so the
        // name is freed first. The access option takes effect only when set before listen(); it
        // restricts the socket to the user running the program.
        QLocalServer::removeServer(name);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server.listen(name))
            return false;
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            // Takes all clients that are waiting, until the server answers null. The sockets are
            // children of the server; deleteLater() frees each one when its client leaves, which
            // also clears the QPointer a running "wait" holds on it.
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return true;
    }

private:
    void readFrom(QLocalSocket* socket)
    {
        // An incomplete line stays in the socket until readyRead brings the rest, and several
        // lines that arrive together are handled in turn. Once the client has disconnected, lines
        // still buffered are not carried out, so a client should wait for its reply before it
        // closes.
        while (socket->state() == QLocalSocket::ConnectedState && socket->canReadLine()) {
            const QByteArray line = socket->readLine();
            QJsonParseError parseError;
            const QJsonDocument request = QJsonDocument::fromJson(line, &parseError);
            // A line that is not a JSON object yields an undefined token here and is refused just
            // like one with a wrong token. The token is asked for on every line, not once per
            // connection.
            const QJsonValue token = request.isObject() ? request.object().value(QStringLiteral("token")) : QJsonValue();
            if (!token.isString() || !sameToken(token.toString().toUtf8(), m_token)) {
                refuse(socket);
                return;
            }
            handle(socket, request.object());
        }
    }

    // A request without the channel's token: answered with a refusal, nothing of it done, and
    // the connection closed (what else it sent is dropped unread).
    static void refuse(QLocalSocket* socket)
    {
        qWarning().noquote() << "[FAIL] automation channel: a request without the token, connection closed";
        // Cuts the socket off from readFrom() first; otherwise bytes that arrive while the
        // connection closes would be taken as further requests.
        disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
        answer(socket, failure(QStringLiteral("refused: the request does not carry the channel's token")));
        // Closes only after the pending bytes have been written, so the refusal still reaches the
        // client.
        socket->disconnectFromServer();
    }

    static void answer(QLocalSocket* socket, const QJsonObject& reply)
    {
        // Compact JSON contains no raw line break, as one inside a string is written as an escape,
        // so the line break added here marks the end of the reply.
        socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        socket->flush();
    }

    static QJsonObject failure(const QString& error)
    {
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
    }

    static QJsonObject success(QJsonObject reply = {})
    {
        reply.insert(QStringLiteral("ok"), true);
        return reply;
    }

    void handle(QLocalSocket* socket, const QJsonObject& request)
    {
        // Commands that need no widget are answered first; whatever remains must have a path. A
        // misspelt command without a path is therefore reported as "empty widget path", and the
        // message about the unknown command comes only when run() gets a visible, enabled widget.
        const QString command = request.value(QStringLiteral("cmd")).toString();
        // startWait() sends its reply later, from a timer, so nothing is answered here.
        if (command == QLatin1String("wait")) {
            startWait(socket, request);
            return;
        }
        if (command == QLatin1String("pid")) {
            answer(socket, success({{QStringLiteral("pid"), QCoreApplication::applicationPid()}}));
            return;
        }
        if (command == QLatin1String("display")) {
            // The X server the program draws on, for tools that drive its real pointer.
            answer(socket, success({{QStringLiteral("display"), QString::fromLocal8Bit(qgetenv("DISPLAY"))},
                                    {QStringLiteral("xauthority"), QString::fromLocal8Bit(qgetenv("XAUTHORITY"))}}));
            return;
        }
        if (command == QLatin1String("notes")) {
            // The notes shown so far, also those that closed by themselves already.
            QJsonArray notes;
            // The calls are available because startFromEnvironment() switches their recording on.
            // Rich texts are reduced to plain ones, as shownText() does for labels.
            for (const BrixControl::Testing::MessageCall& note : BrixControl::Testing::messageCalls()) {
                const QString text = Qt::mightBeRichText(note.text)
                                         ? QTextDocumentFragment::fromHtml(note.text).toPlainText()
                                         : note.text;
                notes.append(QJsonObject{{QStringLiteral("state"), note.state}, {QStringLiteral("text"), text}});
            }
            answer(socket, success({{QStringLiteral("notes"), notes}}));
            return;
        }
        if (command == QLatin1String("pace")) {
            answer(socket, pace(request));
            return;
        }
        if (command == QLatin1String("camera")) {
            answer(socket, camera(request));
            return;
        }
        if (command == QLatin1String("quit")) {
            answer(socket, success());
            // Posted, so that the reply is written and this handler has returned before the event
            // loop is told to end.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        QString error;
        QWidget* widget = findWidget(request.value(QStringLiteral("path")).toString(), &error);
        if (!widget) {
            answer(socket, failure(error));
            return;
        }
        answer(socket, run(command, widget, request));
    }

    static QJsonObject pace(const QJsonObject& request)
    {
        const QString what = request.value(QStringLiteral("what")).toString();
        // -1 marks a value that is missing, no number or not whole, so that 2.5 is refused in the
        // same way as -3.
        const int ms = request.value(QStringLiteral("ms")).toInt(-1);
        if (what != QLatin1String("videoExport"))
            return failure(QStringLiteral("pace: nothing called \"%1\" can be paced (known: videoExport)").arg(what));
        if (ms < 0)
            return failure(QStringLiteral("pace: \"ms\" must be a whole number of 0 or more"));
        // Stays an empty function for 0 milliseconds; for 200 it becomes one that answers 200 ms
        // whenever it is called.
        Tarvik::VideoAnalyzWidgetMag::ExportFramePause pause;
        if (ms > 0)
            pause = [ms] { return std::chrono::milliseconds(ms); };
        Tarvik::VideoAnalyzWidgetMag::setExportFramePauseForTests(std::move(pause));
        return success();
    }

    // The plug notifier's widget of the device manager (hidden, without a parent).
    static Tarvik::DevicePluggingWidget* pluggingWidget()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* plug = qobject_cast<Tarvik::DevicePluggingWidget*>(widget))
                return plug;
        return nullptr;
    }

    // A simulated camera pulled out or plugged in again: the simulator drops the camera (or
    // takes it back as it was), and the device manager hears of it as from the plug notifier,
    // posted: the answer goes out first (the window may answer with a modal dialog).
    QJsonObject camera(const QJsonObject& request)
    {
        const QString action = request.value(QStringLiteral("action")).toString();
        const QString serial = request.value(QStringLiteral("serial")).toString();
        // Looked up for each request, since the device manager may be created or destroyed in
        // between. A "quiet" unplugging needs the widget as well, although it emits no signal,
        // because the test comes before the action is read.
        const QPointer<Tarvik::DevicePluggingWidget> plug = pluggingWidget();
        if (!plug)
            return failure(QStringLiteral("camera: the program has no plug notifier (no USB device manager)"));
        if (action == QLatin1String("unplug")) {
            for (const int32_t number : VexSim::deviceNumbers()) {
                // The list holds numbers only, so each device is fetched to compare its serial
                // number; one that no longer exists under its number is passed over.
                const std::optional<VexSim::SimDevice> device = VexSim::device(number);
                if (!device || QString::fromStdString(device->serial) != serial)
                    continue;
                // The copy is taken before the simulator forgets the camera; "plug" adds the
                // device again from this copy, so it returns as it was when it was pulled out.
                m_pulledCameras[serial] = *device;
                VexSim::removeDevice(number);
                // "quiet": nothing tells the program (a machine without udev).
                if (request.value(QStringLiteral("quiet")).toBool())
                    return success();
                QTimer::singleShot(0, this, [plug, serial] {
                    if (plug)
                        emit plug->signalDevicePullingOut(serial);
                });
                return success();
            }
            return failure(QStringLiteral("camera: no simulated camera has the serial number \"%1\"").arg(serial));
        }
        if (action == QLatin1String("plug")) {
            // Only a camera pulled out through this channel can be plugged in. Its entry is erased
            // after the copy has been handed back, so a second "plug" for the same serial number
            // fails until the camera is pulled out again.
            const auto pulled = m_pulledCameras.find(serial);
            if (pulled == m_pulledCameras.end())
                return failure(QStringLiteral("camera: no camera with the serial number \"%1\" was pulled out").arg(serial));
            VexSim::addDevice(pulled->second);
            m_pulledCameras.erase(pulled);
            QTimer::singleShot(0, this, [plug] {
                if (plug)
                    emit plug->signalDeviceInsert();
            });
            return success();
        }
        return failure(QStringLiteral("camera: the action is \"unplug\" or \"plug\", not \"%1\"").arg(action));
    }

    // Actions that may open a modal dialog are posted: the answer goes out first, and the
    // channel keeps serving while the dialog's own loop runs.
    QJsonObject run(const QString& command, QWidget* widget, const QJsonObject& request)
    {
        // Carries out the commands that work on a widget. Those that only read come first and also
        // answer for a hidden or disabled widget; those that act like a user follow the visibility
        // test further down. A new command has to go on the proper side of that test.
        if (command == QLatin1String("tree"))
            return success({{QStringLiteral("widgets"), visibleTree(widget)}});
        if (command == QLatin1String("texts"))
            return success({{QStringLiteral("texts"), visibleTexts(widget)}});
        if (command == QLatin1String("get")) {
            return success({{QStringLiteral("value"),
                             propertyText(widget, request.value(QStringLiteral("property")).toString())}});
        }
        if (command == QLatin1String("where")) {
            // Where the widget, or a cell of a view, stands on the screen.
            QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            // With "row" the answer is the rectangle of a cell; a missing "column" counts as 0.
            // visualRect() is relative to the viewport, so the viewport maps it to the screen. The
            // view is not scrolled for this, unlike for a click, so a cell out of sight gives a
            // position outside the view.
            if (request.contains(QStringLiteral("row"))) {
                auto* view = qobject_cast<QAbstractItemView*>(widget);
                const QModelIndex index = view && view->model()
                                              ? view->model()->index(request.value(QStringLiteral("row")).toInt(),
                                                                     request.value(QStringLiteral("column")).toInt(),
                                                                     view->rootIndex())
                                              : QModelIndex();
                if (!index.isValid())
                    return failure(pathOf(widget) + QStringLiteral(" has no such cell"));
                const QRect cell = view->visualRect(index);
                rect = QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
            }
            return success({{QStringLiteral("x"), rect.x()},
                            {QStringLiteral("y"), rect.y()},
                            {QStringLiteral("width"), rect.width()},
                            {QStringLiteral("height"), rect.height()}});
        }
        if (command == QLatin1String("grab")) {
            // The whole window is drawn unless "whole" is false. grab() paints the widget itself
            // instead of copying the screen, so other windows lying over it do not appear in the
            // picture.
            QWidget* window = request.value(QStringLiteral("whole")).toBool(true) ? widget->window() : widget;
            const QString file = request.value(QStringLiteral("file")).toString();
            if (!window->grab().save(file, "PNG"))
                return failure(QStringLiteral("cannot write ") + file);
            return success();
        }
        // Handled before the visibility test, so cells can be read while their view is hidden.
        if (command == QLatin1String("cell") || command == QLatin1String("rows"))
            return readModel(command, widget, request);
        if (command == QLatin1String("sceneTexts")) {
            auto* view = qobject_cast<QGraphicsView*>(widget);
            if (!view || !view->scene())
                return failure(pathOf(widget) + QStringLiteral(" is no graphics view with a scene"));
            QJsonArray texts;
            for (QGraphicsItem* item : view->scene()->items()) {
                if (!item->isVisible())
                    continue;
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                    texts.append(text->toPlainText());
                else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                    texts.append(simple->text());
            }
            return success({{QStringLiteral("texts"), texts}});
        }
        if (command == QLatin1String("items"))
            return success({{QStringLiteral("items"), visibleItems(widget)}});
        if (command == QLatin1String("graphics")) {
            auto* view = qobject_cast<QGraphicsView*>(widget);
            if (!view || !view->scene())
                return failure(pathOf(widget) + QStringLiteral(" is no graphics view with a scene"));
            return success({{QStringLiteral("items"), graphicsItems(view)}});
        }
        if (command == QLatin1String("sceneItems")) {
            auto* view = qobject_cast<QGraphicsView*>(widget);
            if (!view || !view->scene())
                return failure(pathOf(widget) + QStringLiteral(" is no graphics view with a scene"));
            return success({{QStringLiteral("items"), sceneItems(view, request.value(QStringLiteral("of")).toInt())}});
        }
        // From here on a command acts as a user would, which needs a widget that shows and is
        // enabled. The state is that of the moment of the request; the posted actions test only
        // whether the widget still exists.
        if (!widget->isVisible() || !widget->isEnabled())
            return failure(QStringLiteral("%1 is %2").arg(pathOf(widget), widget->isVisible() ? QStringLiteral("disabled")
                                                                                              : QStringLiteral("hidden")));
        QPointer<QWidget> target(widget);
        if (command == QLatin1String("click")) {
            // Without "row" or "action" the click goes to the middle of the widget itself; the
            // branches below replace the point, and for a cell also the receiver.
            QPointer<QWidget> receiver(target);
            QPoint centre = target->rect().center();
            // A cell is clicked where it stands when the click is sent (a view may lay its
            // items out again before that).
            QPointer<QAbstractItemView> cellView;
            QPersistentModelIndex cell;
            if (request.contains(QStringLiteral("row"))) {
                auto* view = qobject_cast<QAbstractItemView*>(widget);
                const QModelIndex index = view && view->model()
                                              ? view->model()->index(request.value(QStringLiteral("row")).toInt(),
                                                                     request.value(QStringLiteral("column")).toInt(),
                                                                     view->rootIndex())
                                              : QModelIndex();
                if (!index.isValid())
                    return failure(pathOf(widget) + QStringLiteral(" has no such cell to click"));
                // Brings the cell into the viewport first, as visualRect() of a cell scrolled away
                // would lie outside it and the click would miss.
                view->scrollTo(index);
                receiver = view->viewport();
                centre = view->visualRect(index).center();
                // The persistent index follows its row when others are inserted or removed before
                // the click is delivered, so the point is computed anew for the same cell.
                cellView = view;
                cell = index;
            } else if (request.contains(QStringLiteral("action"))) {
                // An entry of an open menu, clicked where the menu draws it.
                auto* menu = qobject_cast<QMenu*>(widget);
                const QString name = request.value(QStringLiteral("action")).toString();
                QAction* entry = nullptr;
                // A widget that is no menu offers an empty list and ends in the message below.
                // Hidden entries are passed over; if several visible ones share the name, the last
                // one is clicked.
                for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                    if (action->isVisible() && (action->objectName() == name || action->text() == name))
                        entry = action;
                if (!entry)
                    return failure(QStringLiteral("%1 shows no entry %2").arg(pathOf(widget), name));
                if (!entry->isEnabled())
                    return failure(QStringLiteral("the entry %1 of %2 is disabled").arg(name, pathOf(widget)));
                centre = menu->actionGeometry(entry).center();
            }
            // "double": the press and release of a double click follow (a row opened as a
            // user opens it).
            const bool twice = request.value(QStringLiteral("double")).toBool();
            // Sends the sequence Qt delivers for real clicks: press and release, then for a double
            // click a second press as MouseButtonDblClick and its release. The receiver is tested
            // before each event, because the handler of the one before may have closed and deleted
            // it. If a handler runs a modal dialog, the remaining events follow after that dialog
            // has ended.
            QTimer::singleShot(0, this, [receiver, centre, twice, cellView, cell]() mutable {
                if (!receiver)
                    return;
                if (cellView && cell.isValid())
                    centre = cellView->visualRect(cell).center();
                sendMouse(receiver, QEvent::MouseButtonPress, centre, Qt::LeftButton);
                if (receiver)
                    sendMouse(receiver, QEvent::MouseButtonRelease, centre, Qt::LeftButton);
                if (twice && receiver)
                    sendMouse(receiver, QEvent::MouseButtonDblClick, centre, Qt::LeftButton);
                if (twice && receiver)
                    sendMouse(receiver, QEvent::MouseButtonRelease, centre, Qt::LeftButton);
            });
            return success();
        }
        if (command == QLatin1String("mouse"))
            return mouse(target, request);
        if (command == QLatin1String("type")) {
            const QString text = request.value(QStringLiteral("text")).toString();
            const QString key = request.value(QStringLiteral("key")).toString();
            const bool clear = request.value(QStringLiteral("clear")).toBool();
            // The steps have a fixed order: focus, selection, text, key. A request with "clear",
            // the text "12" and the key "Return" thus replaces the content by 12 and then confirms
            // it.
            QTimer::singleShot(0, this, [target, text, key, clear] {
                if (!target)
                    return;
                target->setFocus(Qt::OtherFocusReason);
                // Ctrl+A only selects what is there; the content goes when the text or key that
                // follows replaces or deletes the selection.
                if (clear) {
                    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
                    QApplication::sendEvent(target, &all);
                }
                for (const QChar c : text) {
                    // The key code is 0 and the character travels as the event's text, which is
                    // what Qt's input fields insert. A handler that looks for key codes needs the
                    // "key" field instead.
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(target, &press);
                }
                if (!key.isEmpty() && target) {
                    // Takes a name as QKeySequence reads it and splits its first combination into
                    // key and modifiers: "Ctrl+S" becomes Key_S with ControlModifier. Further
                    // combinations of a sequence such as "Ctrl+K, Ctrl+C" are not sent.
                    const QKeySequence sequence(key);
                    if (!sequence.isEmpty()) {
                        QKeyEvent press(QEvent::KeyPress, sequence[0] & ~Qt::KeyboardModifierMask,
                                        Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
                        QApplication::sendEvent(target, &press);
                    }
                }
            });
            return success();
        }
        if (command == QLatin1String("set")) {
            const QByteArray name = request.value(QStringLiteral("property")).toString().toLatin1();
            const QVariant value = request.value(QStringLiteral("value")).toVariant();
            // An unknown name has the index -1, for which Qt returns an invalid property that is
            // not writable, so missing and read-only properties are refused alike. Dynamic
            // properties are unknown to the meta object and are refused too.
            if (!widget->metaObject()->property(widget->metaObject()->indexOfProperty(name.constData())).isWritable())
                return failure(QStringLiteral("%1 has no writable property %2").arg(pathOf(widget), QLatin1String(name)));
            // The reply has gone out by the time the value is set, so "ok" tells that the property
            // can be written and not that it accepted the value; a "get" afterwards shows the
            // result.
            QTimer::singleShot(0, this, [target, name, value] {
                if (target)
                    target->setProperty(name.constData(), value);
            });
            return success();
        }
        if (command == QLatin1String("trigger")) {
            // findAction() answers only QAction objects or null, which is what the static_cast in
            // the posted call relies on. The QPointer covers an action deleted before the call
            // runs.
            QPointer<QObject> action(findAction(widget, request.value(QStringLiteral("action")).toString()));
            if (!action)
                return failure(QStringLiteral("%1 has no action %2")
                                   .arg(pathOf(widget), request.value(QStringLiteral("action")).toString()));
            QTimer::singleShot(0, this, [action] {
                if (action)
                    static_cast<QAction*>(action.data())->trigger();
            });
            return success();
        }
        return failure(QStringLiteral("unknown command \"%1\"").arg(command));
    }

    QJsonObject readModel(const QString& command, QWidget* widget, const QJsonObject& request)
    {
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        QAbstractItemModel* model = view ? view->model() : nullptr;
        if (!model)
            return failure(pathOf(widget) + QStringLiteral(" is no item view with a model"));
        // Answers the counts at the model's top level, the same level at which "cell" looks up its
        // row and column.
        if (command == QLatin1String("rows"))
            return success({{QStringLiteral("rows"), model->rowCount()}, {QStringLiteral("columns"), model->columnCount()}});
        const QModelIndex index = model->index(request.value(QStringLiteral("row")).toInt(),
                                               request.value(QStringLiteral("column")).toInt());
        // The model gives an invalid index for a row or column out of range; the message names the
        // present size, so a caller can see whether the rows have yet to be loaded.
        if (!index.isValid())
            return failure(QStringLiteral("%1 has no cell (%2, %3); it has %4 rows and %5 columns")
                               .arg(pathOf(widget))
                               .arg(request.value(QStringLiteral("row")).toInt())
                               .arg(request.value(QStringLiteral("column")).toInt())
                               .arg(model->rowCount())
                               .arg(model->columnCount()));
        return success({{QStringLiteral("value"), model->data(index, Qt::DisplayRole).toString()}});
    }

    // The point of the request in the receiver's coordinates, with the view's present
    // transform: a view that fits its picture again between the request and the event's
    // delivery still gets the event on the picture's pixel. The picture's own pixels ("of":
    // its width) are scaled to the shown pixmap, which may be an enlargement.
    static bool mapPoint(QWidget* target, const QJsonObject& request, QPointF& at, QJsonObject* reply, QString* error)
    {
        // Without "scene" and "picture" the point already is in the receiver's coordinates. Since
        // mouse() sends to the viewport of a scroll area, it counts from the corner of that
        // viewport, not from the frame.
        at = QPointF(request.value(QStringLiteral("x")).toDouble(), request.value(QStringLiteral("y")).toDouble());
        const bool onScene = request.value(QStringLiteral("scene")).toBool();
        const bool onPicture = request.value(QStringLiteral("picture")).toBool();
        if (!onScene && !onPicture)
            return true;
        auto* view = qobject_cast<QGraphicsView*>(target);
        if (!view || !view->scene()) {
            *error = pathOf(target) + QStringLiteral(" is no graphics view with a scene");
            return false;
        }
        if (onPicture) {
            // The picture is the largest pixmap item shown; the point is in its pixels.
            QGraphicsPixmapItem* picture = shownPicture(view->scene());
            if (!picture) {
                *error = pathOf(target) + QStringLiteral(" shows no picture");
                return false;
            }
            // The size goes into the reply when the request is checked; for the second mapping at
            // delivery the reply has been sent and the pointer is null.
            if (reply) {
                reply->insert(QStringLiteral("pictureWidth"), picture->pixmap().width());
                reply->insert(QStringLiteral("pictureHeight"), picture->pixmap().height());
            }
            const int of = request.value(QStringLiteral("of")).toInt();
            // Half a pixel is added before scaling, so the point falls in the middle of the block
            // that one picture pixel covers. With "of" 100 and a pixmap 400 wide, x = 10 becomes
            // 10.5 * 4 = 42, inside the block from 40 to 44; without the shift it would be 40, on
            // the edge. With no "of" the point is taken in pixmap pixels as it stands.
            if (of > 0)
                at = (at + QPointF(0.5, 0.5)) * (double(picture->pixmap().width()) / of);
            at = picture->mapToScene(at);
        }
        // Both kinds of point are scene coordinates by now. The view turns them into viewport
        // pixels and rounds to whole ones.
        at = view->mapFromScene(at);
        return true;
    }

    // Maps the point twice: once now, to refuse a request that cannot be mapped and to report the
    // position, and once more when the event is delivered. The reply therefore tells where the
    // point was at the time of the request. target is the widget of the path and is needed for the
    // mapping; receiver is the widget that gets the event.
    QJsonObject mouse(QPointer<QWidget> target, const QJsonObject& request)
    {
        QWidget* receiver = mouseTarget(target);
        QPointF at;
        QJsonObject reply;
        QString error;
        if (!mapPoint(target, request, at, &reply, &error))
            return failure(error);
        const QString kind = request.value(QStringLiteral("kind")).toString();
        // None stands for "click", which is not one event but a press and a release; it passes the
        // last condition of the chain without a type of its own.
        QEvent::Type type = QEvent::None;
        if (kind == QLatin1String("press"))
            type = QEvent::MouseButtonPress;
        else if (kind == QLatin1String("release"))
            type = QEvent::MouseButtonRelease;
        else if (kind == QLatin1String("move"))
            type = QEvent::MouseMove;
        else if (kind == QLatin1String("double"))
            type = QEvent::MouseButtonDblClick;
        else if (kind == QLatin1String("context"))
            type = QEvent::ContextMenu;
        else if (kind == QLatin1String("tooltip"))
            type = QEvent::ToolTip;
        else if (kind != QLatin1String("click"))
            return failure(QStringLiteral("unknown mouse kind \"%1\"").arg(kind));
        // Any value other than "right", a missing one included, means the left button.
        const Qt::MouseButton button =
            request.value(QStringLiteral("button")).toString() == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton;
        const bool held = request.value(QStringLiteral("held")).toBool();
        QPointer<QWidget> to(receiver);
        const QPoint requested = at.toPoint();
        QTimer::singleShot(0, this, [target, to, request, type, requested, button, held] {
            if (!to || !target)
                return;
            QPointF now;
            QString ignored;
            // If the point can no longer be mapped, for instance because the scene or picture is
            // gone, the position found at the time of the request is used.
            const QPoint point = mapPoint(target, request, now, nullptr, &ignored) ? now.toPoint() : requested;
            if (type == QEvent::None) {
                sendMouse(to, QEvent::MouseButtonPress, point, button);
                if (to)
                    sendMouse(to, QEvent::MouseButtonRelease, point, button);
                return;
            }
            if (type == QEvent::ToolTip) {
                // What the window system's resting pointer asks for where it rests (a window
                // without the focus gets no tool-tip timer of its own).
                const QPoint global = QCursor::pos();
                QHelpEvent event(QEvent::ToolTip, to->mapFromGlobal(global), global);
                QApplication::sendEvent(to, &event);
                return;
            }
            if (type == QEvent::ContextMenu) {
                // The menu a right click asks for (its own loop may run in the handler).
                QContextMenuEvent event(QContextMenuEvent::Mouse, point, to->mapToGlobal(point));
                QApplication::sendEvent(to, &event);
                return;
            }
            if (type == QEvent::MouseMove && held) {
                QMouseEvent event(type, point, to->mapToGlobal(point), Qt::NoButton, button, Qt::NoModifier);
                QApplication::sendEvent(to, &event);
                return;
            }
            sendMouse(to, type, point, button);
        });
        reply.insert(QStringLiteral("x"), requested.x());
        reply.insert(QStringLiteral("y"), requested.y());
        return success(reply);
    }

    // Polled, so that the channel answers other requests while one waits.
    void startWait(QLocalSocket* socket, const QJsonObject& request)
    {
        // Starts a poll every 50 ms and returns. The first check comes after one interval, so even
        // a condition that holds already is answered with that delay. A timeout of -1 never
        // expires, and one of 0 still allows a single check.
        const int timeout = request.value(QStringLiteral("timeoutMs")).toInt(30000);
        auto deadline = std::make_shared<QDeadlineTimer>(timeout);
        auto* timer = new QTimer(this);
        QPointer<QLocalSocket> client(socket);
        const auto check = [this, timer, client, request, deadline, timeout] {
            QString error;
            // The path is resolved anew at each check, so a wait may begin before its window
            // exists and survives the window being replaced. A path that finds nothing is no
            // failure yet; its message is used when the time has run out.
            QWidget* widget = findWidget(request.value(QStringLiteral("path")).toString(), &error);
            QString value;
            bool holds = false;
            if (widget) {
                // Without a "property" the visibility is read, as "true" or "false". The first
                // condition present counts, in the order equals, contains, differs; with none the
                // widget has to be visible. The value compared with must be a JSON string, because
                // toString() gives an empty text for a number or a boolean. A widget that is not
                // found fulfils no condition, not even "differs".
                value = propertyText(widget, request.value(QStringLiteral("property")).toString(QStringLiteral("visible")));
                if (request.contains(QStringLiteral("equals")))
                    holds = value == request.value(QStringLiteral("equals")).toString();
                else if (request.contains(QStringLiteral("contains")))
                    holds = value.contains(request.value(QStringLiteral("contains")).toString());
                else if (request.contains(QStringLiteral("differs")))
                    holds = value != request.value(QStringLiteral("differs")).toString();
                else
                    holds = widget->isVisible();
            }
            // The socket was deleted after its client left, so there is nobody to answer and the
            // poll ends.
            if (!client) {
                timer->deleteLater();
                return;
            }
            // The condition is tested before the deadline, so one that becomes true just in time
            // for the last check still counts as success.
            if (holds) {
                answer(client, success({{QStringLiteral("value"), value}}));
            } else if (deadline->hasExpired()) {
                answer(client, failure(QStringLiteral("waited %1 ms; %2")
                                           .arg(timeout)
                                           .arg(widget ? QStringLiteral("last value \"%1\"").arg(value) : error)));
            } else {
                return;
            }
            timer->stop();
            // Deleted later and not at once, because this code runs inside the timer's own timeout
            // signal.
            timer->deleteLater();
        };
        connect(timer, &QTimer::timeout, this, check);
        timer->start(50);
    }

    QLocalServer m_server;
    // Fixed for the life of the channel and compared with the UTF-8 form of the token in each
    // request.
    const QByteArray m_token;
    // The simulated cameras pulled out, by serial number, until they are plugged in again.
    std::map<QString, VexSim::SimDevice> m_pulledCameras;
};

} // namespace

// Answers true only when the channel is listening. Without a socket name the program simply runs
// without it and nothing is logged; a short token or a name that cannot be used is logged as a
// warning and leaves the channel closed.
bool startFromEnvironment(QObject* parent)
{
    const QString name = qEnvironmentVariable(socketVariable);
    if (name.isEmpty())
        return false;
    const QByteArray token = qgetenv(tokenVariable);
    // The length is counted in bytes, and a token of exactly the minimum length is accepted. An
    // unset variable gives length 0 and ends here.
    if (token.size() < minimumTokenLength) {
        qWarning().noquote() << "[FAIL] automation channel: no token of at least" << minimumTokenLength
                             << "characters in" << tokenVariable << "; the channel stays closed";
        return false;
    }
    // The channel belongs to parent and is destroyed with it, which also closes the server and its
    // connections. It is deleted here only when listening fails.
    auto* channel = new Channel(parent, token);
    if (!channel->listen(name)) {
        qWarning().noquote() << "[FAIL] automation channel: cannot listen on" << name;
        delete channel;
        return false;
    }
    // The channel reports the notes shown; the program answers its own dialogs.
    BrixControl::Testing::recordLogs(true);
    qInfo().noquote() << "automation channel listening on" << name;
    return true;
}

} // namespace TestAutomation
