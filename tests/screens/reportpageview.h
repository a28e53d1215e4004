// The report editor's view of one page for the gallery: a report scene showing the page at
// half size on the editor's grey, without scroll bars. The view owns the page, which goes
// before the scene.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportscene.h"

#include <QGraphicsView>
#include <QPainter>

#include <memory>

namespace Screens {

class ReportPageView : public QGraphicsView
{
public:
    explicit ReportPageView(std::unique_ptr<Tarvik::ReportPageItemObj> page) : m_page(std::move(page))
    {
        setObjectName(QStringLiteral("ReportPageView"));
        m_scene = new Tarvik::ReportScene(this);
        m_scene->setView(this);
        m_scene->setBackgroundBrush(QColor(232, 235, 240));
        m_scene->setCurrentPage(m_page.get());
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setRenderHint(QPainter::Antialiasing, true);
        setRenderHint(QPainter::TextAntialiasing, true);
        setTransform(QTransform::fromScale(0.5, 0.5));
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ~ReportPageView() override { m_scene->setCurrentPage(nullptr); }

    Tarvik::ReportPageItemObj* page() const { return m_page.get(); }
    Tarvik::ReportScene* reportScene() const { return m_scene; }

private:
    std::unique_ptr<Tarvik::ReportPageItemObj> m_page;
    Tarvik::ReportScene* m_scene = nullptr;
};

} // namespace Screens
