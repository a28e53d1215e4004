// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/document/contentpageitemobj.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"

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

ContentPageItemObj::~ContentPageItemObj()
{
    deleteLines();
    for (auto& entry : m_materials)
        delete entry.second;
    m_materials.clear();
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

TakedMaterial* ContentPageItemObj::takedMaterialOf(const QString& path) const
{
    const auto found = m_materials.find(path);
    return found == m_materials.end() ? nullptr : found->second;
}

void ContentPageItemObj::setPictureMaterial(const QString& path, TakedMaterial* material)
{
    const auto found = m_materials.find(path);
    TakedMaterial* previous = found == m_materials.end() ? nullptr : found->second;
    if (previous == material)
        return;
    if (found != m_materials.end())
        m_materials.erase(found);
    delete previous;
    if (material && !path.isEmpty())
        m_materials[path] = material;
}

void ContentPageItemObj::setChiefCell(RadiometricCellItem* cell)
{
    for (RadiometricCellItem* picture : radiometricCells())
        picture->setChiefFlags(false);
    if (cell) {
        cell->setChiefFlags(true);
        m_chiefPicturePath = cell->materialPath();
    } else {
        m_chiefPicturePath.clear();
    }
    emit chiefCellChanged();
}

QString ContentPageItemObj::chiefPicturePath() const
{
    return m_chiefPicturePath;
}

void ContentPageItemObj::setChiefPicturePath(const QString& path)
{
    m_chiefPicturePath = path;
}

void ContentPageItemObj::linkElectricNotesToPictures()
{
    const QList<RadiometricCellItem*> pictures = radiometricCells();
    for (int i = 0; i < lineCount(); ++i) {
        if (ReportLineItemObj* line = lineAt(i)) {
            for (ReportCellItem* cell : line->cellsOfType(-1)) {
                if (auto* note = graphicsItemCast<NoteElectricItem>(cell))
                    note->resolveRelatedPictures(pictures);
            }
        }
    }
}

TempDiffTableItem* ContentPageItemObj::firstTempDiffTable() const
{
    for (const int kind : {int(TempDiffTableItem::Type), int(TempDiffTableItemV2::Type)}) {
        for (int i = 0; i < lineCount(); ++i) {
            ReportLineItemObj* line = lineAt(i);
            const QList<ReportCellItem*> tables = line ? line->cellsOfType(kind) : QList<ReportCellItem*>();
            if (!tables.isEmpty())
                return static_cast<TempDiffTableItem*>(tables.first());
        }
    }
    return nullptr;
}

} // namespace Tarvik
