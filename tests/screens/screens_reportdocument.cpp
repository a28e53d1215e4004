// A content page of the report as the editor shows it (scale 0.4419): three lines of pictures
// 1300 high, so that a page-break mark runs between the second and the third, under a document
// header of three texts.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <QDir>
#include <QGraphicsLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <memory>

using namespace Tarvik;

namespace {

// A switchboard photograph of its own hue, as a file of the gallery's home.
QString photoFile(Screens::GalleryContext& context, int index)
{
    QImage photo(420, 1300, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient wall(0, 0, 0, photo.height());
    wall.setColorAt(0, QColor::fromHsv(200 + 30 * index, 40, 220));
    wall.setColorAt(1, QColor::fromHsv(200 + 30 * index, 90, 120));
    painter.fillRect(photo.rect(), wall);
    for (int i = 0; i < 5; ++i)
        painter.fillRect(QRect(60, 120 + i * 220, 300, 150), QColor(70 + 20 * index, 84, 96));
    painter.end();
    const QString path =
        QDir(context.homePath()).filePath(QStringLiteral("Switchboard_%1.png").arg(index + 1));
    photo.save(path, "PNG");
    return path;
}

QWidget* marksAndHeaderView(Screens::GalleryContext& context)
{
    ReportPageItemObj::HeaderSource source;
    source.headerInfo = [] {
        ReportDocumentHeaderInfo info;
        const QString texts[3] = {QStringLiteral("Calidrex Inspection Ltd."),
                                  QStringLiteral("Substation North"),
                                  QStringLiteral("Inspected on 14 Dec 2026")};
        for (int i = 0; i < 3; ++i) {
            info.part(i).enabled = true;
            info.part(i).text = texts[i];
        }
        return info;
    };
    ReportPageItemObj::setHeaderSource(source);
    auto page = std::make_unique<ContentPageItemObj>();
    for (int line = 0; line < 3; ++line) {
        auto* cell = new PictureUnitItemV2(16, 130);
        page->lineAt(line)->insertCell(cell);
        cell->setPictureType(PictureUnitItem::CommonPicture);
        cell->setPicture(photoFile(context, line), QString());
        cell->setCaptionVisible(false);
    }
    page->layout()->activate();
    page->resize(2100, page->effectiveSizeHint(Qt::PreferredSize).height());
    auto* view = new Screens::ReportPageView(std::move(page));
    view->setTransform(QTransform::fromScale(0.4419, 0.4419));
    view->resize(940, 1520);
    // The header source is the shown editor's: it goes with the last such view.
    static int shown = 0;
    ++shown;
    QObject::connect(view, &QObject::destroyed, [] {
        if (--shown == 0)
            ReportPageItemObj::setHeaderSource({});
    });
    return view;
}

const bool reportdocumentRegistered = [] {
    Screens::registerScreen("ReportPageItemObj", "marks-and-header",
                            [](Screens::GalleryContext& context) { return marksAndHeaderView(context); });
    return true;
}();

} // namespace
