// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace Tarvik {

namespace {

constexpr qint64 kTextUnitTextCap = 1 << 20;

// Draws nothing: the text item draws the text.
class TextUnitAreaEntity : public RectAreaEntity
{
public:
    void paint(QPainter* painter) override { (void)painter; }
};

} // namespace

TextUnitItem::TextUnitItem(int widthUnits, int heightUnits, int option, QGraphicsItem* parent)
    : ReportCellItemWithLinkedPic(widthUnits, heightUnits, option, nullptr, new TextUnitAreaEntity, parent)
{
    m_textItem = new QGraphicsTextItem(this);
    m_textItem->setPos(0, 0);
    QFont font = defaultReportFont();
    font.setPixelSize(m_textSize);
    m_textItem->setFont(font);
    updateText();
}

int TextUnitItem::type() const
{
    return Type;
}

bool TextUnitItem::isTypeOf(int type) const
{
    return type == TextUnitItemTypeId || ReportCellItemWithLinkedPic::isTypeOf(type);
}

int TextUnitItem::cellKind() const
{
    return 15;
}

int TextUnitItem::latestCellKind() const
{
    return 37;
}

std::string TextUnitItem::typeName() const
{
    return "textUnitCell";
}

QDataStream& TextUnitItem::serialize(QDataStream& stream)
{
    writeUnitBlock(stream, this);
    stream << m_text;
    return stream;
}

QDataStream& TextUnitItem::deserialize(QDataStream& stream)
{
    QString text;
    if (readUnitBlock(stream, this) && readBoundedString(stream, &text, kTextUnitTextCap))
        setText(text);
    return stream;
}

void TextUnitItem::update(RadiometricCellItem* subject)
{
    (void)subject;
}

QString TextUnitItem::text() const
{
    return m_textItem ? m_text : QString();
}

void TextUnitItem::setText(const QString& text)
{
    if (!m_textItem)
        return;
    m_text = text;
    updateText();
}

void TextUnitItem::updateText()
{
    if (!m_textItem)
        return;
    m_textItem->setTextWidth(rectInParent().width());
    m_textItem->setPlainText(m_text);
    fitHeightToText();
}

void TextUnitItem::fitHeightToText()
{
    if (!m_textItem)
        return;
    const double height = m_textItem->boundingRect().height();
    QRectF r = rectInParent();
    if (std::abs(height - r.height()) > 1e-8) {
        r.setHeight(height);
        setRectInParent(r, true);
    }
}

int TextUnitItem::textSize() const
{
    return m_textSize;
}

void TextUnitItem::setTextSize(int size)
{
    m_textSize = size;
    if (!m_textItem)
        return;
    QFont font = m_textItem->font();
    font.setPixelSize(std::max(1, size));
    m_textItem->setFont(font);
    updateText();
}

void TextUnitItem::setAlignment(int code)
{
    if (!m_textItem)
        return;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (code == 1)
        alignment = Qt::AlignLeft | Qt::AlignAbsolute;
    else if (code == 2)
        alignment = Qt::AlignRight | Qt::AlignAbsolute;
    else if (code == 4)
        alignment = Qt::AlignHCenter;
    QTextOption option = m_textItem->document()->defaultTextOption();
    option.setAlignment(alignment);
    m_textItem->document()->setDefaultTextOption(option);
}

int TextUnitItem::alignment() const
{
    if (!m_textItem)
        return 0;
    const Qt::Alignment horizontal =
        m_textItem->document()->defaultTextOption().alignment() & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    if (horizontal == Qt::AlignLeft)
        return 1;
    if (horizontal == Qt::AlignRight)
        return 2;
    if (horizontal == Qt::AlignHCenter)
        return 4;
    return 0;
}

QGraphicsTextItem* TextUnitItem::textItem() const
{
    return m_textItem;
}

// ---- RadiometricNameItem ----

RadiometricNameItem::RadiometricNameItem(int widthUnits, int option, QGraphicsItem* owner)
    : TextUnitItem(widthUnits, 1, option, owner)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, false);
    setAcceptedMouseButtons(Qt::NoButton);
    if (QGraphicsTextItem* item = textItem()) {
        QFont font = defaultReportFont();
        font.setPixelSize(32);
        item->setFont(font);
    }
    setAlignment(4);
}

int RadiometricNameItem::type() const
{
    return Type;
}

bool RadiometricNameItem::isTypeOf(int type) const
{
    return type == RadiometricNameItemTypeId || TextUnitItem::isTypeOf(type);
}

void RadiometricNameItem::setName(const QString& name)
{
    m_name = name;
    setText(name);
}

QString RadiometricNameItem::name() const
{
    return m_name;
}

} // namespace Tarvik
