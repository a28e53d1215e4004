// The appendix page closing a report: 16 lines, the first holding one whole-width text cell
// with the default appendix text for the user to edit. It is written like any page and is
// not stored in templates. GUI thread only.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QString>

namespace Tarvik {

class TextUnitItem;

class AppendixPageItemObj : public ReportPageItemObj, public ISubject<AppendixPageItemObj>
{
    Q_OBJECT
public:
    enum { Type = 66083 };

    // Margins of 200, 16 lines 16 apart; line 0 holds a 64 x 3 text cell.
    AppendixPageItemObj();
    ~AppendixPageItemObj() override;

    int type() const override;
    // The page drawn from its scene at the size of its geometry; the appendix picture
    // outside a scene.
    QPixmap thumbnailPixmap() override;
    // Also the name of the appendix in the page list.
    QString pageTitle() override;

    // The text cell of line 0 (owned by its line).
    TextUnitItem* appendixText() const;

private:
    TextUnitItem* m_text = nullptr;
};

// The picture of an appendix page that is in no scene.
extern const char* const kAppendixPageThumbnail;

} // namespace Tarvik
