// What the page tests share: the program's cell kinds with the editor's property model, the
// English texts, pages of real cells (a picture, text units of their own texts and sizes, a
// text bound to the picture, a logo) and the description of every cell of a page that a read
// must give back.
#pragma once

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>

namespace PageTest {

using namespace Tarvik;

// The program's kinds and the editor's property model (text cells read their XML through it)
// for the scope of a test; the English texts too.
class PageKinds
{
public:
    PageKinds()
    {
        registerReportCells();
        ReportCellHooks::registerPropertyModel([this] { return &model; });
        englishLoaded = translator.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    ~PageKinds()
    {
        QCoreApplication::removeTranslator(&translator);
        ReportCellHooks::unregisterPropertyModel();
    }
    PageKinds(const PageKinds&) = delete;
    PageKinds& operator=(const PageKinds&) = delete;

    CustomCellPropertyModel model;
    QTranslator translator;
    bool englishLoaded = false;
};

inline TextUnitItem* textCell(int widthUnits, const QString& text, int alignment, int size)
{
    auto* cell = new TextUnitItem(widthUnits, 3, 1);
    cell->setText(text);
    cell->setAlignment(alignment);
    cell->setTextSize(size);
    cell->updateText();
    return cell;
}

// A page whose lines differ: line 0 a chief picture without palette bar and a text beside it,
// line 1 empty, line 2 a right-aligned text, a picture cell showing the picture and a logo,
// line 3 a centred text of the largest size.
inline void fillMixedPage(ContentPageItemObj& page)
{
    auto* picture = new RadiometricCellItem(30, 20);
    page.lineAt(0)->insertCell(picture);
    picture->setPaletteVisible(false);
    page.setChiefCell(picture);
    page.lineAt(0)->insertCell(textCell(20, QStringLiteral("Beside the picture"), 1, 42));
    page.lineAt(2)->insertCell(textCell(30, QStringLiteral("Right"), 2, 85));
    auto* linked = new PictureUnitItem(16, 10);
    page.lineAt(2)->insertCell(linked);
    linked->setLinkedCell(picture);
    page.lineAt(2)->insertCell(new LogoItem(12, 6));
    page.lineAt(3)->insertCell(textCell(64, QStringLiteral("Closing words"), 4, 148));
}

// The family of a cell: stored forms may bring a cell back as the newer kind of its family.
inline QString familyOf(const ReportCellItem* cell)
{
    if (graphicsItemCast<TextUnitItem>(cell))
        return QStringLiteral("text");
    if (graphicsItemCast<RadiometricCellItem>(cell))
        return QStringLiteral("picture");
    if (graphicsItemCast<PictureUnitItem>(cell))
        return QStringLiteral("pictureUnit");
    if (graphicsItemCast<LogoItem>(cell))
        return QStringLiteral("logo");
    return QString::number(cell->type());
}

// Every cell as "family@line:index WxH", with what the kinds keep: a text's text, alignment
// and size; the line and index of a linked cell's picture; a picture's chief flag and
// palette bar.
inline QStringList describePage(const ReportPageItemObj& page)
{
    QStringList cells;
    for (int i = 0; i < page.lineCount(); ++i) {
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            QString text = QStringLiteral("%1@%2:%3 %4x%5")
                               .arg(familyOf(cell))
                               .arg(cellLineNum(cell))
                               .arg(cellOrdinalNum(cell))
                               .arg(cell->unitSize().width())
                               .arg(cell->unitSize().height());
            if (auto* unit = graphicsItemCast<TextUnitItem>(cell))
                text += QStringLiteral(" '%1' a%2 s%3").arg(unit->text()).arg(unit->alignment()).arg(unit->textSize());
            if (auto* withPicture = dynamic_cast<ReportCellItemWithLinkedPic*>(cell)) {
                const RadiometricCellItem* linked = withPicture->linkedCell();
                text += QStringLiteral(" link %1:%2")
                            .arg(linked ? cellLineNum(linked) : -1)
                            .arg(linked ? cellOrdinalNum(linked) : -1);
            }
            if (auto* picture = graphicsItemCast<RadiometricCellItem>(cell))
                text += QStringLiteral(" chief %1 bar %2").arg(picture->isChief()).arg(picture->isPaletteVisible());
            cells << text;
        }
    }
    return cells;
}

inline std::string joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Where CALIDREX_WRITE_SEEDS names a source tree, the bytes join the harness's seeds; false
// when they cannot be written there.
inline bool writeHarnessSeed(const char* harness, const char* name, const QByteArray& bytes)
{
    const QByteArray root = qgetenv("CALIDREX_WRITE_SEEDS");
    if (root.isEmpty())
        return true;
    QFile file(QString::fromUtf8(root) + QStringLiteral("/fuzz/%1/seeds/%2").arg(QLatin1String(harness), QLatin1String(name)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The page as template XML (a ".art" file's content); empty when it cannot be written.
inline QByteArray pageXmlBytes(ContentPageItemObj& page)
{
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    if (!page.toXml(doc.get(), &package))
        return QByteArray();
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &bytes, &size);
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

// Template XML read into the page as the ".art" reader reads its content.
inline bool readPageXml(ContentPageItemObj& page, const QByteArray& bytes)
{
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(bytes, kReportContentXmlCap));
    ReportTemplatePackage package;
    return doc && page.fromXml(xmlDocGetRootElement(doc.get()), &package);
}

} // namespace PageTest
