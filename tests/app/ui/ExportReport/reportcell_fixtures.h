// Test cells of the report and their registration: a cell kind that stores its unit block and
// a label in both forms, with a panel, a settable kind, ratio and type name, and an optional
// link to another cell of the page. The cell is header-only (the page harnesses of fuzz/ use
// it too).
#pragma once

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QMessageLogContext>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ReportCellTest {

class TestPanel : public Tarvik::ConfigUI
{
public:
    explicit TestPanel(Tarvik::ReportCellItem* cell) : Tarvik::ConfigUI(cell) {}
    void setupUi(QWidget* container) override { (void)container; }
};

// Paints nothing but its rectangle, so a shown cell is visible.
class TestContentEntity : public Tarvik::RectAreaEntity
{
public:
    void paint(QPainter* painter) override
    {
        painter->setPen(QColor(120, 120, 120));
        painter->setBrush(QColor(230, 236, 244));
        painter->drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

class TestCell : public Tarvik::ReportCellItem
{
public:
    TestCell(int kind, int widthUnits, int heightUnits, const char* name = "testCell", double ratio = 0.0)
        : Tarvik::ReportCellItem(widthUnits, heightUnits, 1 | 2 | 4, nullptr, new TestContentEntity, nullptr),
          m_kind(kind), m_name(name), m_ratio(ratio)
    {
        setConfigUI(new TestPanel(this));
    }

    int cellKind() const override { return m_kind; }
    double aspectRatio() const override { return m_ratio; }
    std::string typeName() const override { return m_name; }

    bool writeXml(xmlNodePtr parent, Tarvik::ReportTemplatePackage* package) override
    {
        return Tarvik::writeCellElement(this, parent, package);
    }
    bool readXml(xmlNodePtr cell, Tarvik::ReportTemplatePackage* package) override
    {
        return Tarvik::readCellElement(this, cell, package);
    }
    xmlNodePtr propertyXml(Tarvik::ReportTemplatePackage* package) override
    {
        xmlNodePtr property = Tarvik::ReportCellItem::propertyXml(package);
        Tarvik::newEscapedTextChild(property, "label", label);
        return property;
    }
    bool readPropertyXml(xmlNodePtr property, Tarvik::ReportTemplatePackage* package) override
    {
        Tarvik::ReportCellItem::readPropertyXml(property, package);
        std::string text = Tarvik::xmlChildText(property, "label");
        Tarvik::unescapeXmlText(text);
        label = QString::fromStdString(text);
        return true;
    }
    // The address of the linked cell, when there is one.
    xmlNodePtr linkCellXml(Tarvik::ReportTemplatePackage* package) override
    {
        xmlNodePtr link = Tarvik::ReportCellItem::linkCellXml(package);
        if (linked) {
            Tarvik::appendXmlChild(link, Tarvik::newXmlTextElement("lineNum", Tarvik::xmlIntText(linked->lineNum())));
            Tarvik::appendXmlChild(link,
                                   Tarvik::newXmlTextElement("ordinalNum", Tarvik::xmlIntText(linked->ordinalNum())));
        }
        return link;
    }
    bool readLinkCellXml(xmlNodePtr link) override
    {
        linked = nullptr;
        const int line = Tarvik::xmlChildInt(link, "lineNum");
        const int index = Tarvik::xmlChildInt(link, "ordinalNum");
        if (auto* page = dynamic_cast<Tarvik::ReportPageItemObj*>(pageItem()))
            linked = page->cellAt(line, index);
        return true;
    }
    QDataStream& serialize(QDataStream& stream) override
    {
        Tarvik::writeUnitBlock(stream, this);
        stream << label;
        return stream;
    }
    QDataStream& deserialize(QDataStream& stream) override
    {
        if (Tarvik::readUnitBlock(stream, this))
            Tarvik::readBoundedString(stream, &label, 4096);
        return stream;
    }

    QString label;
    Tarvik::ReportCellItem* linked = nullptr;

    // Made public for the tests.
    using Tarvik::ReportCellItem::applyLayoutGeometry;
    using Tarvik::ReportCellItem::keepAspectRatioOnNodeMove;

private:
    int m_kind;
    std::string m_name;
    double m_ratio;
};

// Registers test kinds for the scope of a test and takes them back.
class ScopedKinds
{
public:
    ScopedKinds() = default;
    ~ScopedKinds()
    {
        for (int kind : m_kinds)
            Tarvik::unregisterReportCellKind(kind);
    }
    ScopedKinds(const ScopedKinds&) = delete;
    ScopedKinds& operator=(const ScopedKinds&) = delete;

    // A kind whose cells are TestCells of that width and height named by name.
    bool add(int kind, int widthUnits, int heightUnits, const char* name)
    {
        m_kinds.push_back(kind);
        return Tarvik::registerReportCellKind(
            kind, [=] { return new TestCell(kind, widthUnits, heightUnits, name); });
    }

private:
    std::vector<int> m_kinds;
};

// Records the warnings the program logs while it lives.
class WarningLog
{
public:
    WarningLog();
    ~WarningLog();
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    QStringList messages() const;

private:
    QtMessageHandler m_previous;
};

// The cells of every line of the page as "kind@line:index" texts.
QStringList describeCells(const Tarvik::ReportPageItemObj* page);

} // namespace ReportCellTest
