#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

// The integer square root QTextDocument::adjustSize() takes its widths with.
extern Q_CORE_EXPORT unsigned int qt_int_sqrt(unsigned int n);

namespace Tarvik {

namespace {

// Runs the move with geometry notifications off, so it does not re-enter the item's change
// handling; the flag is restored afterwards.
template <class Fn>
void moveSilently(QGraphicsItem* item, Fn move)
{
    const bool sends = item->flags() & QGraphicsItem::ItemSendsGeometryChanges;
    item->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    move();
    item->setFlag(QGraphicsItem::ItemSendsGeometryChanges, sends);
}

} // namespace

// ---- TextItem ----

QColor TextItem::labelBackground(const QColor& text)
{
    // The dark band keeps light and coloured texts readable over any picture; a dark text (a
    // rule drawn in black or navy) gets a light band instead, or it vanishes on a dark picture.
    const double luminance = 0.2126 * text.redF() + 0.7152 * text.greenF() + 0.0722 * text.blueF();
    return luminance < 0.35 ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 127);
}

TextItem::TextItem(MeasureItem* parentRule)
    : QGraphicsItem(parentRule)
    , m_colorProvider([parentRule] { return parentRule->penColor(); })
{
    setCacheMode(DeviceCoordinateCache);
}

TextItem::TextItem(FeaturePointItem* parentPoint)
    : QGraphicsItem(parentPoint)
    , m_colorProvider([parentPoint] { return parentPoint->penColor(); })
{
}

TextItem::TextItem(const QColor& color, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_colorProvider([color] { return color; })
{
    setCacheMode(DeviceCoordinateCache);
}

void TextItem::setText(const QString& text, int alignment)
{
    setFlag(ItemIgnoresTransformations, true);
    if (m_superposed)
        setFlag(ItemIgnoresTransformations, false);
    if (!text.isEmpty())
        setFlag(ItemSendsGeometryChanges, true);
    const bool same = text == m_text && alignment == m_alignment;
    m_text = text;
    m_alignment = alignment;
    relayout(same);
}

QString TextItem::text() const
{
    return m_text;
}

int TextItem::alignment() const
{
    return m_alignment;
}

int TextItem::measureFlags() const
{
    if (m_alignment & Qt::AlignVCenter)
        return Qt::AlignVCenter | Qt::AlignLeft;
    return (m_alignment ^ (Qt::AlignTop | Qt::AlignBottom)) | Qt::AlignLeft;
}

void TextItem::relayout(bool sameText)
{
    QRectF rect(0, 0, 0, 0);
    if (!m_text.isEmpty()) {
        const QFontMetrics metrics(labelFont());
        rect = QRectF(metrics.boundingRect(QRect(0, 0, 0, 0), measureFlags(), m_text)).normalized();
        const double m = m_margin;
        if (m_alignment & Qt::AlignBottom)
            rect.moveTopLeft(QPointF(m, m));
        else if (m_alignment & Qt::AlignVCenter)
            rect.moveTopLeft(QPointF(m, -rect.height() / 2));
        else
            rect.moveTopLeft(QPointF(m, m - rect.height()));
    }
    // The same text in the same box is not drawn again (a label set on every refresh of a
    // live picture keeps its cached drawing); it is still kept inside the picture. A new
    // text is drawn again even in a box of the same size: a geometry change alone leaves a
    // cached drawing as it was (a marker's "40.0" stayed on screen after it read "44.0").
    if (!sameText || rect != m_textRect) {
        prepareGeometryChange();
        m_textRect = rect;
        update();
    }
    if (!m_text.isEmpty())
        keepLabelInsidePicture(this);
}

QFont TextItem::labelFont() const
{
    QFont font = QApplication::font();
    // A picture rendered for a file gives its labels the size of its overlay.
    if (const auto* diagram = qobject_cast<const DiagramScene*>(scene()); diagram && diagram->labelPixelSize() > 0) {
        font.setPixelSize(diagram->labelPixelSize());
        return font;
    }
    if (font.pointSize() == -1)
        font.setPointSize(14);
    else
        font.setPointSize(int(font.pointSize() / 0.618));
    return font;
}

QRectF TextItem::textRect() const
{
    return m_textRect;
}

double TextItem::margin() const
{
    return m_margin;
}

void TextItem::setMargin(double margin)
{
    m_margin = margin;
}

bool TextItem::background() const
{
    return m_background;
}

void TextItem::setBackground(bool background)
{
    m_background = background;
    update();
}

bool TextItem::superposed() const
{
    return m_superposed;
}

void TextItem::setSuperposed(bool superposed)
{
    m_superposed = superposed;
    if (superposed)
        setFlag(ItemIgnoresTransformations, false);
    else if (!m_text.isEmpty())
        setFlag(ItemIgnoresTransformations, true);
}

void TextItem::setBackgroundRadius(double radius)
{
    m_backgroundRadius = radius;
}

QColor TextItem::color() const
{
    return m_colorProvider ? m_colorProvider() : QColor();
}

void TextItem::setColorProvider(std::function<QColor()> provider)
{
    m_colorProvider = std::move(provider);
    update();
}

QRectF TextItem::boundingRect() const
{
    const int grow = int(m_margin);
    return m_textRect.adjusted(-grow, -grow, grow, grow);
}

QPainterPath TextItem::shape() const
{
    return QPainterPath();
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (m_text.isEmpty() || !m_colorProvider)
        return;
    painter->save();
    const QColor text = m_colorProvider();
    if (m_background) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(labelBackground(text));
        painter->drawRoundedRect(boundingRect(), m_backgroundRadius, m_backgroundRadius);
    }
    QPen pen = painter->pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(text);
    painter->setPen(pen);
    painter->setFont(labelFont());
    painter->drawText(m_textRect, measureFlags(), m_text);
    painter->restore();
}

int TextItem::type() const
{
    return Type;
}

QVariant TextItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange)
        return value;
    return QGraphicsItem::itemChange(change, value);
}

void keepLabelInsidePicture(TextItem* label)
{
    if (!label)
        return;
    auto* scene = qobject_cast<DiagramScene*>(label->scene());
    if (!scene || scene->views().isEmpty() || !scene->pictureItem())
        return;
    QGraphicsItem* parent = label->parentItem();
    if (!parent || !parent->parentItem())
        return;
    const QRectF bounds = label->boundingRect();
    if (bounds.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0)
        return;

    // The label's box on screen, in scene units: its size follows the view's zoom.
    const QPointF origin = label->scenePos();
    const QRectF s(origin, bounds.size());
    const QGraphicsView* view = scene->views().first();
    const QSizeF v = view->mapToScene(QRect(int(s.x()), int(s.y()), int(s.width()), int(s.height())))
                         .boundingRect()
                         .size();
    const double dy = v.height() * bounds.y() / bounds.height();
    const double dx = v.width() * bounds.x() / bounds.width();
    const QRectF box(s.x() + dx, s.y() + dy, v.width(), v.height());
    const QRectF picture = scene->pictureItem()->sceneBoundingRect();

    double x = s.x();
    bool xChanged = true;
    if (box.right() > picture.right())
        x = picture.right() - dx - v.width();
    else if (box.left() < picture.left())
        x = picture.left() - dx;
    else
        xChanged = false;
    if (xChanged) {
        const double mapped = parent->mapRectFromScene(QRectF(x, s.y(), v.width(), v.height())).x();
        moveSilently(label, [label, mapped] { label->setX(mapped); });
    }

    const QPointF moved = label->scenePos();
    double y = moved.y();
    bool yChanged = true;
    if (box.bottom() > picture.bottom())
        y = picture.bottom() - dy - v.height();
    else if (box.top() < picture.top())
        y = picture.top() - dy;
    else
        yChanged = false;
    if (yChanged) {
        const double mapped = parent->mapRectFromScene(QRectF(moved.x(), y, v.width(), v.height())).y();
        moveSilently(label, [label, mapped] { label->setY(mapped); });
    }
    // Pushed back at the picture's edge, a point's label may now cover its marker.
    if (xChanged || yChanged) {
        if (auto* rule = dynamic_cast<MeasureItem*>(parent))
            moveSilently(label, [rule, label] { rule->keepLabelOffMarker(label); });
    }
}

namespace {
// The item data key of the point a marker marks, in its parent's coordinates.
constexpr int kMarkedPointKey = 0x4D50;
} // namespace

void keepMarkerInsidePicture(QGraphicsItem* marker, const QVariant& point)
{
    if (!marker)
        return;
    if (point.isValid())
        marker->setData(kMarkedPointKey, point.toPointF());
    const QVariant marked = marker->data(kMarkedPointKey);
    if (marked.isValid())
        marker->setPos(marked.toPointF());
    auto* scene = qobject_cast<DiagramScene*>(marker->scene());
    QGraphicsItem* parent = marker->parentItem();
    const QRectF bounds = marker->boundingRect();
    if (!scene || !scene->pictureItem() || !parent || bounds.isEmpty())
        return;
    // On the screen through the view. A rendering of the scene (a saved picture) is cut at the
    // picture's edges anyway, and its markers are drawn at the size of its labels: there a
    // marker stays on its pixel, so that markers of neighbouring points never merge.
    const QGraphicsView* view = scene->views().isEmpty() ? nullptr : scene->views().first();
    if (!view)
        return;
    const auto drawing = [view](const QGraphicsItem* item) {
        return item->deviceTransform(view->viewportTransform());
    };
    const QRectF drawn = drawing(marker).mapRect(bounds);
    const QRectF picture = drawing(scene->pictureItem()).mapRect(scene->pictureItem()->boundingRect());
    const auto shift = [](double low, double high, double from, double to) {
        if (high - low > to - from)
            return 0.0;
        return low < from ? from - low : high > to ? to - high : 0.0;
    };
    const QPointF by(shift(drawn.left(), drawn.right(), picture.left(), picture.right()),
                     shift(drawn.top(), drawn.bottom(), picture.top(), picture.bottom()));
    if (by.isNull())
        return;
    bool invertible = false;
    const QTransform toParent = drawing(parent);
    const QTransform back = toParent.inverted(&invertible);
    if (invertible)
        marker->setPos(back.map(toParent.map(marker->pos()) + by));
}

// ---- TriangleItem ----

TriangleItem::TriangleItem(int kind, QGraphicsItem* parent)
    : TriangleItem(kind,
                   kind == 0 ? static_cast<ShapeEntity*>(new PositiveTriangleEntity)
                             : static_cast<ShapeEntity*>(new InvertedTriangleEntity),
                   parent)
{
}

TriangleItem::TriangleItem(int kind, ShapeEntity* entity, QGraphicsItem* parent)
    : GraphicsItem(entity, parent)
    , m_kind(kind)
{
}

int TriangleItem::kind() const
{
    return m_kind;
}

int TriangleItem::type() const
{
    return Type;
}

bool TriangleItem::isTypeOf(int type) const
{
    return type == TriangleItemTypeId || GraphicsItem::isTypeOf(type);
}

// ---- FeaturePointItem ----

namespace {

QColor featurePointColor(int index)
{
    switch (index) {
    case 0:
        return GraphicsColors::blue();
    case 1:
        return GraphicsColors::red();
    case 2:
        return GraphicsColors::grey();
    default:
        return QColor();
    }
}

} // namespace

FeaturePointItem::FeaturePointItem(int index, QGraphicsItem* parent)
    : GraphicsItem(new PointEntity(1), parent)
    , m_index(index)
{
    setPenColor(featurePointColor(index));
    m_label = new TextItem(this);
    m_label->setPos(labelPosition());
}

int FeaturePointItem::index() const
{
    return m_index;
}

TextItem* FeaturePointItem::label() const
{
    return m_label;
}

QPointF FeaturePointItem::labelPosition() const
{
    return QPointF(shape().boundingRect().right() + 0.618, 0);
}

void FeaturePointItem::setPoint(const QPointF& position, const QString& text)
{
    if (position.y() < 0)
        return;
    m_label->setText(text, Qt::AlignVCenter);
    keepMarkerInsidePicture(this, position);
}

void FeaturePointItem::replaceLabel()
{
    keepMarkerInsidePicture(this);
    m_label->setPos(labelPosition());
    keepLabelInsidePicture(m_label);
}

bool FeaturePointItem::isReportCellMarker() const
{
    return m_reportCellMarker;
}

void FeaturePointItem::setReportCellMarker(bool marker)
{
    m_reportCellMarker = marker;
    update();
}

int FeaturePointItem::type() const
{
    return Type;
}

bool FeaturePointItem::isTypeOf(int type) const
{
    return type == PointItemTypeId || GraphicsItem::isTypeOf(type);
}

// ---- ForegroundTextItem ----

ForegroundTextItem::ForegroundTextItem(QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
    , m_backgroundBrush(QColor(0, 0, 0, 127))
{
    setFlag(ItemIgnoresTransformations, true);
    setAcceptHoverEvents(false);
}

namespace {

// True when no line of the laid-out document is broken or overflows for want of width: every
// line but a block's last ends at a line separator, and no line is wider than its room. Such
// a layout is the one any greater width gives.
bool laidOutWithoutWrapping(const QTextDocument* text)
{
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            return false;
        const QString blockText = block.text();
        for (int i = 0, n = layout->lineCount(); i < n; ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.naturalTextWidth() > line.width())
                return false;
            const int end = line.textStart() + line.textLength();
            if (i + 1 < n
                && (end <= 0 || end > blockText.size()
                    || blockText.at(end - 1) != QChar::LineSeparator))
                return false;
        }
    }
    return true;
}

// The HTML split into the texts between its tags and the tags: text, tag, text, ..., text.
// False for mark-up this does not follow (a comment, a declaration, a tag left open).
bool splitHtml(const QString& html, QVector<QStringRef>& pieces)
{
    pieces.clear();
    int at = 0;
    for (;;) {
        const int open = html.indexOf(QLatin1Char('<'), at);
        pieces.append(html.midRef(at, (open < 0 ? html.size() : open) - at));
        if (open < 0)
            return true;
        if (open + 1 < html.size() && html.at(open + 1) == QLatin1Char('!'))
            return false;
        QChar quote;
        int close = open + 1;
        for (; close < html.size(); ++close) {
            const QChar c = html.at(close);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        if (close >= html.size())
            return false;
        pieces.append(html.midRef(open, close + 1 - open));
        at = close + 1;
    }
}

bool isTag(const QStringRef& tag, QLatin1String name)
{
    if (!tag.startsWith(name, Qt::CaseInsensitive) || tag.size() <= name.size())
        return false;
    const QChar next = tag.at(name.size());
    return next == QLatin1Char('>') || next == QLatin1Char('/') || next.isSpace();
}

int columnSpan(const QStringRef& tag)
{
    const int at = tag.indexOf(QLatin1String("colspan"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 1;
    int i = at + 7;
    while (i < tag.size()
        && (tag.at(i) == QLatin1Char('=') || tag.at(i) == QLatin1Char('"') || tag.at(i).isSpace()))
        ++i;
    int span = 0;
    while (i < tag.size() && tag.at(i).isDigit())
        span = span * 10 + tag.at(i++).digitValue();
    return qMax(1, span);
}

// A cell's text as the HTML reader makes it: the entities this knows decoded and runs of
// white space made one space. False for any other entity.
bool cellText(const QStringRef& html, QString& text)
{
    text.clear();
    text.reserve(html.size());
    bool space = false;
    for (int i = 0; i < html.size(); ++i) {
        QChar c = html.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r')) {
            space = true;
            continue;
        }
        if (space)
            text += QLatin1Char(' ');
        space = false;
        if (c == QLatin1Char('&')) {
            const int end = html.indexOf(QLatin1Char(';'), i);
            if (end < 0)
                return false;
            const QStringRef name = html.mid(i + 1, end - i - 1);
            if (name == QLatin1String("lt"))
                c = QLatin1Char('<');
            else if (name == QLatin1String("gt"))
                c = QLatin1Char('>');
            else if (name == QLatin1String("amp"))
                c = QLatin1Char('&');
            else if (name == QLatin1String("quot"))
                c = QLatin1Char('"');
            else if (name == QLatin1String("deg"))
                c = QChar(0x00B0);
            else
                return false;
            i = end;
        }
        text += c;
    }
    if (space)
        text += QLatin1Char(' ');
    return true;
}

// The cell text with its leading and trailing space dropped as `trim` says (bit 0 the
// leading, bit 1 the trailing one).
QString trimmedAs(QString text, int trim)
{
    if ((trim & 2) && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if ((trim & 1) && text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

} // namespace

void ForegroundTextItem::setHtmlText(const QString& html)
{
    QTextDocument* text = document();
    const int widest = QFontMetrics(text->defaultFont()).horizontalAdvance(QLatin1Char('x')) * 80;
    // The text this item was given last, when nothing has changed the document since.
    const bool known = !m_html.isNull() && text == m_htmlDocument && textWidth() == m_htmlWidth
        && text->defaultFont() == m_htmlFont;
    const QString last = known ? m_html : QString();
    m_html = QString();
    const QScopedValueRollback<bool> setting(m_settingHtml, true);
    if (!last.isNull() && (html == last || setCellTexts(last, html, widest))) {
        rememberHtml(html);
        return;
    }
    setWholeHtml(html, widest);
    rememberHtml(html);
}

void ForegroundTextItem::rememberHtml(const QString& html)
{
    QTextDocument* text = document();
    if (text != m_htmlDocument) {
        // Any change but this item's own makes the text unknown.
        if (m_htmlDocument)
            disconnect(m_htmlDocument, &QTextDocument::contentsChange, this, nullptr);
        m_htmlDocument = text;
        connect(text, &QTextDocument::contentsChange, this, [this] {
            if (!m_settingHtml)
                m_html = QString();
        });
    }
    m_html = html;
    m_htmlWidth = textWidth();
    m_htmlFont = text->defaultFont();
}

bool ForegroundTextItem::setCellTexts(const QString& last, const QString& html, int widest)
{
    // A live value table changes only the texts of some cells: those go into the table as
    // it stands instead of reading the whole HTML again. Every tag must be the same, every
    // changed text a table cell's whole content, and the cell as the HTML reader made it
    // from the last text: one run of one format whose text is the cell's.
    QVector<QStringRef> before;
    QVector<QStringRef> after;
    if (!splitHtml(last, before) || !splitHtml(html, after) || before.size() != after.size()
        || before.at(0) != after.at(0))
        return false;
    struct Change
    {
        int row;
        int column;
        QStringRef was;
        QStringRef now;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    int tables = 0;
    int row = -1;
    int column = 0;
    for (int i = 1; i < before.size(); i += 2) {
        const QStringRef& tag = before.at(i);
        if (tag != after.at(i))
            return false;
        if (isTag(tag, QLatin1String("<table")) && ++tables > 1)
            return false;
        if (isTag(tag, QLatin1String("<tr"))) {
            ++row;
            column = 0;
        }
        const bool cell = isTag(tag, QLatin1String("<td")) || isTag(tag, QLatin1String("<th"));
        if (before.at(i + 1) != after.at(i + 1)) {
            if (!cell || row < 0 || i + 2 >= before.size()
                || !before.at(i + 2).startsWith(QLatin1String("</t"), Qt::CaseInsensitive))
                return false;
            changes.push_back(
                { row, column, before.at(i + 1), after.at(i + 1), QString(), QTextCharFormat() });
        }
        if (cell)
            column += columnSpan(tag);
    }
    QTextDocument* text = document();
    const QList<QTextFrame*> frames = text->rootFrame()->childFrames();
    QTextTable* table = frames.size() == 1 ? qobject_cast<QTextTable*>(frames.first()) : nullptr;
    if (!table)
        return false;
    QString was;
    QString now;
    for (Change& change : changes) {
        const QTextTableCell cell = table->cellAt(change.row, change.column);
        if (!cell.isValid() || cell.row() != change.row || cell.column() != change.column)
            return false;
        const QTextBlock block = cell.firstCursorPosition().block();
        if (block != cell.lastCursorPosition().block() || block.begin().atEnd())
            return false;
        const QTextFragment run = block.begin().fragment();
        if (!(++block.begin()).atEnd() || run.text() != block.text())
            return false;
        // The new text is taken as the old one was: the same spaces at its ends, dropped
        // or kept as the cell shows them.
        if (!cellText(change.was, was) || !cellText(change.now, now)
            || was.startsWith(QLatin1Char(' ')) != now.startsWith(QLatin1Char(' '))
            || was.endsWith(QLatin1Char(' ')) != now.endsWith(QLatin1Char(' ')))
            return false;
        int trim = 0;
        while (trim < 4 && trimmedAs(was, trim) != block.text())
            ++trim;
        if (trim == 4)
            return false;
        change.text = trimmedAs(now, trim);
        if (change.text.isEmpty())
            return false;
        change.format = run.charFormat();
    }
    const bool undo = text->isUndoRedoEnabled();
    text->setUndoRedoEnabled(false);
    QTextCursor cursor(text);
    cursor.beginEditBlock();
    for (const Change& change : changes) {
        const QTextTableCell cell = table->cellAt(change.row, change.column);
        cursor.setPosition(cell.firstPosition());
        cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        cursor.insertText(change.text, change.format);
    }
    cursor.endEditBlock();
    text->setUndoRedoEnabled(undo);
    // The table stays at its width when the sizing would keep it; else it is read again and
    // sized from the start (the last width is known not to hold).
    if (!endsAtItsWidth(widest))
        setWholeHtml(html, widest, false);
    return true;
}

void ForegroundTextItem::setWholeHtml(const QString& html, int widest, bool atLastWidth)
{
    // The width adjustSize() finds, taken in as few layouts as it can be: every width given
    // to the document lays the whole text out again, and a value table of many rules is
    // laid out in the time of a camera frame. The old text goes first (else it is laid out
    // once more at the first width).
    QTextDocument* text = document();
    const qreal previous = textWidth();
    setPlainText(QString());
    // A live table keeps its width while its values change: the new text comes in at the
    // width the last one ended at, and stays there when adjustSize() would end there too.
    if (atLastWidth && previous > 0 && previous <= widest) {
        setTextWidth(previous);
        setHtml(html);
        if (endsAtItsWidth(widest))
            return;
        setPlainText(QString());
    }
    setTextWidth(widest);
    setHtml(html);
    const auto layOutAt = [this](qreal width) {
        if (width != textWidth())
            setTextWidth(width);
    };
    QSizeF size = text->documentLayout()->documentSize();
    if (size.width() != 0) {
        int width = int(qt_int_sqrt(uint(5 * size.height() * size.width() / 3)));
        layOutAt(qMin(width, widest));
        size = text->documentLayout()->documentSize();
        if (width * 3 < 5 * size.height()) {
            width = int(qt_int_sqrt(uint(2 * size.height() * size.width())));
            layOutAt(qMin(width, widest));
        }
    }
    setTextWidth(text->idealWidth() + 4);
}

bool ForegroundTextItem::endsAtItsWidth(int widest)
{
    // Nothing wraps at this width, so nothing wraps at the widest one or at any width between:
    // adjustSize() lays the text out as it is here at every width it tries that is not
    // narrower than this one (the same lines, the same height), and its widths follow from
    // that height and the widest width alone. When none of them is narrower, it ends at the
    // ideal width found here, and the text stays when that ends at this width.
    QTextDocument* text = document();
    const qreal width = textWidth();
    if (!laidOutWithoutWrapping(text))
        return false;
    const qreal height = text->documentLayout()->documentSize().height();
    const int first = qMin(int(qt_int_sqrt(uint(5 * height * widest / 3))), widest);
    if (first < width)
        return false;
    if (first * 3 < 5 * height && qMin(int(qt_int_sqrt(uint(2 * height * widest))), widest) < width)
        return false;
    const qreal ideal = text->idealWidth() + 4;
    if (ideal == width)
        return true;
    if (ideal > width)
        return false;
    setTextWidth(ideal);
    return true;
}

void ForegroundTextItem::setBackgroundColor(const QColor& color)
{
    m_backgroundBrush = QBrush(color);
    update();
}

void ForegroundTextItem::setBackgroundBrush(const QBrush& brush)
{
    m_backgroundBrush = brush;
    update();
}

QBrush ForegroundTextItem::backgroundBrush() const
{
    return m_backgroundBrush;
}

void ForegroundTextItem::setBackgroundRect(const QRectF& rect)
{
    m_backgroundRect = rect;
    update();
}

QRectF ForegroundTextItem::backgroundRect() const
{
    return m_backgroundRect;
}

void ForegroundTextItem::setRadiusX(double radius)
{
    m_radiusX = radius;
}

void ForegroundTextItem::setRadiusY(double radius)
{
    m_radiusY = radius;
}

double ForegroundTextItem::radiusX() const
{
    return m_radiusX;
}

double ForegroundTextItem::radiusY() const
{
    return m_radiusY;
}

void ForegroundTextItem::setRightMargin(int margin)
{
    m_rightMargin = margin;
    update();
}

void ForegroundTextItem::setBottomMargin(int margin)
{
    m_bottomMargin = margin;
    update();
}

void ForegroundTextItem::clearRightMargin()
{
    m_rightMargin = -1;
}

void ForegroundTextItem::clearBottomMargin()
{
    m_bottomMargin = -1;
}

int ForegroundTextItem::rightMargin() const
{
    return m_rightMargin;
}

int ForegroundTextItem::bottomMargin() const
{
    return m_bottomMargin;
}

QPainterPath ForegroundTextItem::shape() const
{
    return QPainterPath();
}

void ForegroundTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QRectF background = (m_backgroundRect.width() > 0 && m_backgroundRect.height() > 0)
                                  ? m_backgroundRect
                                  : boundingRect();
    painter->save();
    painter->setBrush(m_backgroundBrush);
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(background, m_radiusX, m_radiusY);
    painter->restore();

    // Pinned to the parent's edges: the box's pixel size converted into the parent's units.
    QGraphicsItem* parent = parentItem();
    if ((m_rightMargin >= 0 || m_bottomMargin >= 0) && parent && scene() && !scene()->views().isEmpty()) {
        const QRectF r = parent->boundingRect();
        // Exact viewport units: an integer polygon would round the ratio below.
        const QRectF q = scene()->views().first()->viewportTransform().map(parent->mapToScene(r)).boundingRect();
        QPointF target = pos();
        if (m_rightMargin >= 0 && q.width() > 0)
            target.setX(r.width() - background.width() * r.width() / q.width() - m_rightMargin);
        if (m_bottomMargin >= 0 && q.height() > 0)
            target.setY(r.height() - background.height() * r.height() / q.height() - m_bottomMargin);
        if (!qFuzzyCompare(target.x() + 1, pos().x() + 1) || !qFuzzyCompare(target.y() + 1, pos().y() + 1))
            setPos(target);
    }
    // The text is drawn where it can be seen: a value table of many rules reaches far below
    // the view, and a cached item is told it is exposed whole. Only pixel devices (the view,
    // its cache, a grab) have their size: a recording or a vector file has none to go by.
    QStyleOptionGraphicsItem visible(*option);
    bool invertible = false;
    const QTransform toItem = painter->combinedTransform().inverted(&invertible);
    const QPaintDevice* device = painter->device();
    const int kind = device ? device->devType() : 0;
    if (invertible
        && (kind == QInternal::Image || kind == QInternal::Pixmap || kind == QInternal::Widget)) {
        const qreal ratio = qMax(qreal(1), device->devicePixelRatioF());
        QRectF area
            = toItem.mapRect(QRectF(0, 0, device->width() / ratio, device->height() / ratio));
        if (painter->hasClipping())
            area &= painter->clipBoundingRect();
        visible.exposedRect &= area.adjusted(-1, -1, 1, 1);
        if (visible.exposedRect.isEmpty())
            return;
    }
    QGraphicsTextItem::paint(painter, &visible, widget);
}

int ForegroundTextItem::type() const
{
    return Type;
}

// ---- PolyLineItem ----

PolyLineItem::PolyLineItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
}

QPen PolyLineItem::pen() const
{
    return m_pen;
}

void PolyLineItem::setPen(const QPen& pen)
{
    prepareGeometryChange();
    m_pen = pen;
}

QPolygonF PolyLineItem::points() const
{
    return m_points.translated(pos());
}

void PolyLineItem::setPoints(const QPolygonF& points)
{
    prepareGeometryChange();
    m_points = points.translated(-pos());
}

QRectF PolyLineItem::boundingRect() const
{
    const int w = m_pen.width();
    return m_points.boundingRect().adjusted(-w, -w, w, w);
}

QPainterPath PolyLineItem::shape() const
{
    return QPainterPath();
}

void PolyLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setPen(m_pen);
    painter->drawPolyline(m_points);
}

int PolyLineItem::type() const
{
    return Type;
}

} // namespace Tarvik
