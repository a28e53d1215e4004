// A temperature difference in the result table over the picture is named, measured or not:
// the saved picture's table and the page's overlay label the row with the difference's own
// name while its result (not measured yet) carries none.
#include "tests/app/control/analysis/control/control_fixtures.h"
#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextDocument>

#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

// The overlay table as the user reads it, one line per row.
QString tableText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Two shown differences, one measured (its result names it) and one not (an empty result).
void addDifferences(IRTakedMaterial& picture)
{
    ArithmeticRuleInfo info;
    info.byEnabled = 1;
    info.byFlag = 1;
    info.iFirstRuleId = 0;
    info.iSecondRuleId = 100;
    info.fSecondConst = 20.0f;
    info.strName = "D1";
    auto* measured = new ArithmeticRule(7, 1, info);
    ArithmeticRuleResult named;
    named.strName = "D1";
    named.setDifference(12.5f);
    measured->setResult(named);
    ASSERT_TRUE(picture.addArithmeticRule(measured));
    info.strName = "D2";
    ASSERT_TRUE(picture.addArithmeticRule(new ArithmeticRule(8, 1, info)));
}

} // namespace

TEST(DifferenceRowNames, EveryShownDifferenceIsNamedInTheTable)
{
    struct Case
    {
        const char* path;
        std::function<QString(controltest::OfflineFixture&)> table;
    };
    const Case cases[] = {
        {"saved picture",
         [](controltest::OfflineFixture& picture) {
             SuperpositionSetting s;
             s.enable = s.ruleName = s.ruleRes = true;
             MaterialImagePainter painter(s, nullptr);
             painter.setTakedMaterial(&picture);
             DiagramScene scene;
             scene.setImage(painter.analysedImage());
             addRuleItemsToScene(&scene, &picture);
             painter.applyRuleTexts(&scene);
             return scene.foregroundHtml();
         }},
        {"page overlay",
         [](controltest::OfflineFixture& picture) {
             DiagramScene scene;
             scene.setImage(QImage(64, 48, QImage::Format_RGB32));
             addRuleItemsToScene(&scene, &picture);
             addRuleInfoTableToScene(&scene, &picture);
             return scene.foregroundHtml();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        controltest::OfflineFixture picture;
        picture.setTextShowPos(2);
        addDifferences(picture);
        const QString text = tableText(c.table(picture));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("D1\\s*12\\.5")))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("D2\\s*\\S")))) << text.toStdString();
        // Every value follows a name (a table cell reads as a line of its own).
        const QRegularExpression value(QStringLiteral("^[~<>?]?\\s*-?[0-9.]+$"));
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.replaceInStrings(QRegularExpression(QStringLiteral("^\\s+|\\s+$")), QString());
        lines.removeAll(QString());
        for (int i = 0; i < lines.size(); ++i)
            if (value.match(lines[i]).hasMatch())
                EXPECT_TRUE(i > 0 && !value.match(lines[i - 1]).hasMatch() && !lines[i - 1].isEmpty())
                    << "an unlabelled value \"" << lines[i].toStdString() << "\" in\n" << text.toStdString();
    }
}
