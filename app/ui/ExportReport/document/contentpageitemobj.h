// Minimal stand-in until the full implementation lands
// The content page: 16 lines at first, read and written as XML ("Page" with its rows) and as
// the stream body of a template. GUI thread only.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"

namespace Tarvik {

class ContentPageItemObj : public ReportPageItemObj
{
    Q_OBJECT
public:
    enum { Type = 66082 };

    explicit ContentPageItemObj(QGraphicsItem* parent = nullptr);

    int type() const override;

    // The page as the root "Page" element of the document; false for null arguments.
    bool toXml(xmlDocPtr doc, ReportTemplatePackage* package) override;
    // Reads the rows of a "Page" element: the first 16 rows into the existing lines.
    bool fromXml(xmlNodePtr root, ReportTemplatePackage* package) override;
    // A qint32 (skipped), the style name, then the body.
    bool readFromStream(QDataStream& stream) override;
    // The style name "alignLeft", then the body.
    bool writeToStream(QDataStream& stream) override;
    // The page drawn as it shows in its scene; null outside one.
    QPixmap thumbnailPixmap() override;
};

} // namespace Tarvik
