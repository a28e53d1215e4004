// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/document/contentpageitemobj.h"

#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"

#include <QGraphicsScene>
#include <QPainter>

namespace Tarvik {

namespace {

constexpr int kInitialLines = 16;
constexpr qint64 kStyleNameCap = 256;

} // namespace

ContentPageItemObj::ContentPageItemObj(QGraphicsItem* parent) : ReportPageItemObj(parent)
{
    for (int i = 0; i < kInitialLines; ++i)
        appendLine();
}

int ContentPageItemObj::type() const
{
    return Type;
}

bool ContentPageItemObj::toXml(xmlDocPtr doc, ReportTemplatePackage* package)
{
    if (!doc || !package)
        return false;
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Page");
    if (!root)
        return false;
    appendXmlChild(root, newXmlTextElement("type", std::string("content")));
    xmlNodePtr style = xmlNewNode(nullptr, BAD_CAST "Style");
    xmlNodePtr font = xmlNewNode(nullptr, BAD_CAST "Font");
    if (font) {
        appendXmlChild(font, newXmlTextElement("bold", std::string("true")));
        appendXmlChild(font, newXmlTextElement("family", std::string("MicroSoft YaHei")));
    }
    if (style)
        appendXmlChild(style, font);
    else
        xmlFreeNode(font);
    appendXmlChild(root, style);
    if (!writePageRowsXml(this, root, package)) {
        xmlFreeNode(root);
        return false;
    }
    return setXmlRootElement(doc, root);
}

bool ContentPageItemObj::fromXml(xmlNodePtr root, ReportTemplatePackage* package)
{
    return readPageRowsXml(this, root, package, kInitialLines);
}

bool ContentPageItemObj::readFromStream(QDataStream& stream)
{
    prepareReportStream(stream);
    qint32 head = 0;
    stream >> head;
    if (stream.status() != QDataStream::Ok || !readBoundedString(stream, nullptr, kStyleNameCap)) {
        qWarning(" pageIn stream error");
        return false;
    }
    return readPageBody(stream, this);
}

bool ContentPageItemObj::writeToStream(QDataStream& stream)
{
    prepareReportStream(stream);
    stream << QStringLiteral("alignLeft");
    writePageBody(stream, this);
    return stream.status() == QDataStream::Ok;
}

QPixmap ContentPageItemObj::thumbnailPixmap()
{
    QGraphicsScene* shown = scene();
    const QRectF area = sceneBoundingRect();
    if (!shown || area.isEmpty())
        return QPixmap();
    QPixmap pixmap(area.size().toSize());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    shown->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return pixmap;
}

} // namespace Tarvik
