// The report editor's "go to page" dialog: the range of page numbers and a number field that
// takes only the numbers 1 to the page count (written without leading zeros; any digits from
// 1000 pages on). GUI thread only; built for one modal run.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QString>

class QValidator;

namespace BrixControl {
class CLabel;
class CFixedContentLineEdit;
}

namespace Tarvik {

class ChoosePageIndexDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    ChoosePageIndexDialog();

    // The prompt with the range and the field's pattern for n pages.
    void setPageCount(int nPageCount);
    void setPageIndex(int nPageIndex);
    // The typed number; 0 when the field is empty or holds no number.
    int pageIndex() const;

    // The field's pattern for n pages (classic regular-expression syntax).
    static QString pagePattern(int nPageCount);

    BrixControl::CLabel* pageIndexLabel() const { return m_pageIndexLabel; }
    BrixControl::CFixedContentLineEdit* pageIndexEdit() const { return m_pageIndexEdit; }

private:
    void setupUi();

    BrixControl::CLabel* m_pageIndexLabel = nullptr;
    BrixControl::CFixedContentLineEdit* m_pageIndexEdit = nullptr;
    QValidator* m_validator = nullptr;
};

} // namespace Tarvik
