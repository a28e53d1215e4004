// Pages generated from a template for three different pictures and exported as ODF text and
// PDF without any page or cell ever shown or selected: every page's judgment criteria, its
// temperature difference with the colour of its level, its picture number and its bound texts
// are those of its own picture, and a page made from the template without a picture shows no
// picture's values. The template was saved in tool mode from a page of another picture (whose
// file name the device table filled in by itself) and is used in a normal start.
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialparsefactory.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "tests/app/ui/ExportReport/generation/generation_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/scene_picture.h"
#include "tests/support/odf/odf_check.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Tarvik;
using PostedWaits::waitFor;

constexpr int kW = 160;
constexpr int kH = 120;

void setToolMode(bool tool)
{
    auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
    if (server && server->context())
        server->context()->mode = tool ? 1 : 0;
}

// One picture of the basket: a gradient with a hot and a cold one-pixel spot, point rules on
// both, the difference of their maxima, and gears and humidity of its own.
struct Picture
{
    const char* file;
    double hot, cold;
    int gears[3];
    int humidity;
    int level; // of the difference hot - cold among the gears
};

const Picture kPictures[] = {
    {"north.jpg", 60.0, 25.0, {10, 20, 30}, 40, 3},
    {"east.jpg", 42.0, 30.0, {5, 15, 25}, 55, 1},
    {"south.jpg", 75.0, 25.0, {20, 40, 60}, 70, 2},
};

QByteArray pictureBytes(const Picture& p, double emissivity = 1.0)
{
    OndraScene::Scene scene;
    scene.gradients.push_back({0, 0, kW - 1, kH - 1, 15.0, 35.0});
    scene.rects.push_back({40, 30, 40, 30, p.hot});
    scene.rects.push_back({120, 90, 120, 90, p.cold});
    ScenePicture::Extras extras;
    extras.rules = {ScenePicture::pointRule(1, "P1", 40, 30), ScenePicture::pointRule(2, "P2", 120, 90)};
    extras.differences = {ScenePicture::maximaDifference(1, "Dt1", 1, 2)};
    extras.gears.lowAlarmTemperature = p.gears[0] * 8192;
    extras.gears.middleAlarmTemperature = p.gears[1] * 8192;
    extras.gears.highAlarmTemperature = p.gears[2] * 8192;
    extras.humidity = uint8_t(p.humidity);
    extras.emissivity = emissivity;
    return ScenePicture::pictureBytes(scene, kW, kH, extras);
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString pdfPageText(const QString& path, int page)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess process;
    process.start(tool, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                         QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The colour of the text run that shows exactly `shown` in the ODF content (its automatic
// style's fo:color); invalid when no run shows it.
QColor odfColourOf(const QDomDocument& content, const QString& shown, int occurrence)
{
    std::map<QString, QString> colours;
    for (const QDomElement& style : OdfCheck::elements(content, QStringLiteral("style:style"))) {
        for (const QDomElement& text : OdfCheck::elements(style, QStringLiteral("style:text-properties"))) {
            const QString colour = OdfCheck::attribute(text, QStringLiteral("fo:color"));
            if (!colour.isEmpty())
                colours[OdfCheck::attribute(style, QStringLiteral("style:name"))] = colour;
        }
    }
    int seen = 0;
    for (const QString& kind : {QStringLiteral("text:span"), QStringLiteral("text:p")}) {
        for (const QDomElement& run : OdfCheck::elements(content, kind)) {
            if (run.text().trimmed() != shown.trimmed())
                continue;
            if (seen++ != occurrence)
                continue;
            const auto found = colours.find(OdfCheck::attribute(run, QStringLiteral("text:style-name")));
            return found == colours.end() ? QColor() : QColor(found->second);
        }
    }
    return QColor();
}

// The texts every page must show of its own picture.
QStringList ownTexts(const Picture& p, const QString& difference)
{
    const auto g = [&](int i) { return QStringLiteral("%1.0").arg(p.gears[i]); };
    return {QString::fromLatin1(p.file),
            QStringLiteral("<%1").arg(g(0)),
            QStringLiteral("%1 - %2").arg(g(0), g(1)),
            QStringLiteral("%1 - %2").arg(g(1), g(2)),
            QStringLiteral(">%1").arg(g(2)),
            difference,
            QStringLiteral("Emissivity: 1.00"),
            QStringLiteral("Humidity: %1%").arg(p.humidity)};
}

} // namespace

TEST(OwnPictureExport, EveryGeneratedPageShowsItsOwnPicturesValuesInOdfAndPdf)
{
    PageTest::PageKinds kinds;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // The template, saved in tool mode from a page showing another picture (emissivity 0.95,
    // the program's default gears).
    const QString motor = dir.filePath(QStringLiteral("motor.jpg"));
    const Picture motorPicture{"motor.jpg", 50.0, 20.0, {0, 0, 0}, 65, 0};
    ASSERT_TRUE(write(motor, pictureBytes(motorPicture, 0.95)));
    const QString art = dir.filePath(QStringLiteral("conditions.art"));
    {
        setToolMode(true);
        ContentPageItemObj page(false);
        auto* chief = new RadiometricCellItem(30, 20);
        page.lineAt(0)->insertCell(chief);
        page.setChiefCell(chief);
        MaterialParseFactory factory;
        chief->setTakedMaterial(factory.createMaterial(motor.toStdString(), {}));
        ASSERT_TRUE(waitFor([&] { return chief->ensureAnalysed(); }));
        auto* device = new DeviceInfoItemV2(32);
        page.lineAt(1)->insertCell(device);
        device->setLinkedCell(chief);
        auto* criteria = new TempDiffTableItemV2(64, 1);
        page.lineAt(2)->insertCell(criteria);
        criteria->setLinkedCell(chief);
        auto* results = new TempResTableItem(32);
        page.lineAt(3)->insertCell(results);
        results->setLinkedCell(chief);
        results->attachTempDiffTable();
        int line = 4;
        for (int index : {2, 10}) {
            auto* bound = new TextUnitItem(32, 1, 1);
            page.lineAt(line++)->insertCell(bound);
            bound->setRelevancyPropertyType(TextUnitPictureProperty);
            bound->setRadioPropertyIndex(index);
            bound->setLinkedCell(chief);
            bound->refreshRadiometricProperty();
        }
        ReportTemplateV2 saved;
        ASSERT_TRUE(saved.save(&page, art.toStdString()));
        // The editor's property tree holds the values of the picture worked on last.
        kinds.model.setMaterialProperties(chief);
        setToolMode(false);
    }

    // The basket, in a normal start.
    std::vector<std::unique_ptr<MaterialGroup>> groups;
    ::TakedCollection collection{1, "basket"};
    ClientReportGenerateParam param;
    param.collection = &collection;
    std::unique_ptr<ReportTemplate> conditions(ReportTemplate::createBySuffix(art.toStdString()));
    ASSERT_NE(conditions, nullptr);
    param.contentTemplates.insert(1, conditions.get());
    for (const Picture& p : kPictures) {
        const QString path = dir.filePath(QLatin1String(p.file));
        ASSERT_TRUE(write(path, pictureBytes(p)));
        groups.push_back(std::make_unique<MaterialGroup>(std::vector<unsigned>(), std::vector<std::string>{path.toStdString()}, 1));
        groups.back()->setMaterialUrls({ReportMaterialUrl(0, path)});
        param.groups.push_back(groups.back().get());
    }
    ClientReportGenerator generator;
    std::vector<std::unique_ptr<EntryItem>> entries;
    bool finished = false;
    QObject::connect(&generator, &ClientReportGenerator::signalGeneratePage, [&](EntryItem* entry) {
        if (entry)
            entries.emplace_back(entry);
    });
    QObject::connect(&generator, &ClientReportGenerator::signalGenerateReportFinished, [&] { finished = true; });
    ASSERT_TRUE(generator.startGenerate(param));
    ASSERT_TRUE(waitFor([&] { return finished; }));
    QList<ReportPageItemObj*> pages;
    for (const auto& entry : entries)
        if (entry->type() == ContentPageEntryTypeId)
            pages << static_cast<ReportPageItemObj*>(entry->contentItem()->toGraphicsObject());
    ASSERT_EQ(pages.size(), 3);
    // A page made from the template on which no picture is placed, first in the document.
    ContentPageItemObj empty(false);
    conditions->beginRead();
    ASSERT_TRUE(conditions->readContentPage(&empty));
    conditions->endRead();
    pages.prepend(&empty);

    // The differences as the pictures' own raw counts give them.
    QStringList differences;
    for (const Picture& p : kPictures) {
        const std::vector<uint16_t> raw = ScenePicture::rawCounts(
            [&] {
                OndraScene::Scene scene;
                scene.gradients.push_back({0, 0, kW - 1, kH - 1, 15.0, 35.0});
                scene.rects.push_back({40, 30, 40, 30, p.hot});
                scene.rects.push_back({120, 90, 120, 90, p.cold});
                return scene;
            }(),
            kW, kH);
        const double difference =
            ScenePicture::celsiusOfRaw(raw[30 * kW + 40]) - ScenePicture::celsiusOfRaw(raw[90 * kW + 120]);
        differences << QStringLiteral("%1").arg(difference, 0, 'f', 1);
    }

    for (const QString& name : {QStringLiteral("pages.odt"), QStringLiteral("pages.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        ReportGenerator exporter;
        bool ended = false, success = false;
        QObject::connect(&exporter, &ReportGenerator::signalEndGenerateReport, [&](bool ok, const QString&) {
            ended = true;
            success = ok;
        });
        exporter.exportDocument(path, pages);
        ASSERT_TRUE(waitFor([&] { return ended; }));
        ASSERT_TRUE(success);
        QStringList pageTexts;
        QDomDocument content;
        if (name.endsWith(QLatin1String(".odt"))) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            content = OdfCheck::content(file.readAll());
            const QString text = content.documentElement().text().simplified();
            // The pages in order: the one without a picture up to the first picture's name,
            // then each from its picture's name to the next one's.
            pageTexts << text.left(text.indexOf(QLatin1String(kPictures[0].file)));
            int from = 0;
            for (size_t i = 0; i < std::size(kPictures); ++i) {
                const int start = text.indexOf(QLatin1String(kPictures[i].file), from);
                ASSERT_GE(start, 0) << kPictures[i].file << " is not in the document:\n" << text.toStdString();
                if (i > 0)
                    pageTexts.last() = text.mid(from, start - from);
                pageTexts << text.mid(start);
                from = start;
            }
        } else {
            for (int page = 1; page <= 4; ++page)
                pageTexts << pdfPageText(path, page);
            if (pageTexts.last().isEmpty())
                continue; // no pdftotext here
        }
        {
            SCOPED_TRACE("the page without a picture");
            const QString& text = pageTexts.first();
            for (const char* own : {"Emissivity:", "Humidity:"})
                EXPECT_TRUE(text.contains(QLatin1String(own))) << "no \"" << own << "\" on the page:\n" << text.toStdString();
            for (const char* other : {"motor.jpg", "0.95", "65%", "Emissivity :"})
                EXPECT_FALSE(text.contains(QLatin1String(other)))
                    << "another picture's \"" << other << "\" on the page:\n" << text.toStdString();
        }
        for (size_t i = 0; i < std::size(kPictures); ++i) {
            SCOPED_TRACE(kPictures[i].file);
            const QString& text = pageTexts[int(i) + 1];
            for (const QString& own : ownTexts(kPictures[i], differences[int(i)]))
                EXPECT_TRUE(text.contains(own)) << "no \"" << own.toStdString() << "\" on the page:\n" << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("motor.jpg"))) << "the template's picture on the page:\n"
                                                                    << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("0.95"))) << "the template's emissivity on the page:\n"
                                                               << text.toStdString();
            if (!content.isNull()) {
                const QString shown = differences[int(i)] + QStringLiteral("\u00b0C");
                EXPECT_EQ(odfColourOf(content, shown, 0), judgmentLevelColor(kPictures[i].level))
                    << "the difference " << shown.toStdString() << " is not in its level's colour";
            }
        }
    }
}
