// The cover page of a report: a logo, the report's title and the cover table, one a line,
// centred on the sheet. It writes itself into the report document as one block a line, below
// a spacer that keeps the block in the middle of the page. It is not stored in templates.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QString>

namespace Tarvik {

class CoverPageItemObj : public ReportPageItemObj, public ISubject<CoverPageItemObj>
{
    Q_OBJECT
public:
    // The number of the page base.
    enum { Type = 66080 };

    // Margins of 200, lines 16 apart between two equal stretches: a 25 x 12 logo, a 64 x 3
    // text with the default title, the cover table; every cell centred.
    CoverPageItemObj();
    ~CoverPageItemObj() override;

    int type() const override;
    // The page drawn from its scene at 2100 x 2970; the cover picture outside a scene.
    QPixmap thumbnailPixmap() override;
    QString pageTitle() override;
    // Page kind 1: a spacer line of half the sheet's free height, then per line its first
    // cell (a logo, a text or the cover table; any other kind leaves its line empty).
    bool writeToDocument(ReportWriter* writer) override;

    // The text of the first text cell of the last line that has one; empty without.
    QString titleText() const;
};

// The picture of a cover page that is in no scene.
extern const char* const kCoverPageThumbnail;

} // namespace Tarvik
