/*
 * Builds an appendix page with evenly spaced lines and a default text in the first of them. The
 * lines own their cells, so the text pointer kept here is a mere shortcut that ends with the
 * lines.
 */
#include "app/ui/ExportReport/document/appendixpageitemobj.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <QGraphicsLinearLayout>

// The page pictures live in this static library's resources.
static void initAppendixPageResources()
{
    Q_INIT_RESOURCE(reportpages);
}

namespace Tarvik {

const char* const kAppendixPageThumbnail = ":/Editor/ExportReportWidget/Images/ExportReportWidget/AppendixPageItemObj.png";

AppendixPageItemObj::AppendixPageItemObj() : ReportPageItemObj(nullptr), ISubject<AppendixPageItemObj>(this)
{
    // Relies on the base class having installed a linear layout; the cast does not check it.
    auto* lines = static_cast<QGraphicsLinearLayout*>(layout());
    lines->setContentsMargins(200, 200, 200, 200);
    lines->setSpacing(16);
    for (int i = 0; i < 16; ++i)
        appendLine();
    m_text = new TextUnitItem(64, 3, 1, nullptr);
    if (m_text->textItem()) {
        m_text->setText(tr("TheAppendixavnZVCTDtc"));
        m_text->updateText();
    }
    lineAt(0)->insertCell(m_text);
}

AppendixPageItemObj::~AppendixPageItemObj()
{
    // Cleared first because deleteLines destroys the cell it points to.
    m_text = nullptr;
    deleteLines();
}

int AppendixPageItemObj::type() const
{
    return Type;
}

QString AppendixPageItemObj::pageTitle()
{
    return tr("TheAppendixOnPageClDleEvaGt");
}

TextUnitItem* AppendixPageItemObj::appendixText() const
{
    return m_text;
}

QPixmap AppendixPageItemObj::thumbnailPixmap()
{
    initAppendixPageResources();
    if (!scene())
        return QPixmap(QString::fromLatin1(kAppendixPageThumbnail));
    return renderToPixmap();
}

} // namespace Tarvik
