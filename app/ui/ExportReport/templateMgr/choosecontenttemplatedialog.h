// The two small dialogs behind the template chooser's "Modify" buttons: the content templates
// of the three kinds side by side (or of one kind, in the single-kind layout), reported as a
// kind -> name map, and the cover choices.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QMap>
#include <QString>

class QFrame;

namespace BrixControl {
class CLabel;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class ReportTemplateMgr;
class SingleTemplateWidget;

// The bottom row of both dialogs: a spacer, confirm and cancel.
struct TemplateDialogButtons
{
    TemplateDialogButtons(QWidget* form, class QBoxLayout* column);
    BrixControl::CPushButton* confirmBtn = nullptr;
    BrixControl::CPushButton* cancelBtn = nullptr;
};

class ChooseContentTemplateDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    ChooseContentTemplateDialog();

    void setTemplateMgr(ReportTemplateMgr* manager);
    void initSingleTemplateView();
    void setSingleTemplateMode(int mode) { m_singleTemplateMode = mode; }
    void setSingleTemplateKind(int kind) { m_singleTemplateKind = kind; }
    int currentPicNumType() const { return m_currentPicNumType; }
    // The list of a kind (1, 2, 3).
    SingleTemplateWidget* list(int nPicNumType) const;
    QFrame* frame(int nPicNumType) const;

signals:
    void signalTemplateSelectedChanged(QMap<int, QString>& templateMap);

public slots:
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void onItemSelected(int nPicNumType);

private:
    QFrame* m_frames[3] = {nullptr, nullptr, nullptr};
    BrixControl::CLabel* m_labels[3] = {nullptr, nullptr, nullptr};
    SingleTemplateWidget* m_lists[3] = {nullptr, nullptr, nullptr};
    BrixControl::CPushButton* m_confirmBtn = nullptr;
    BrixControl::CPushButton* m_cancelBtn = nullptr;
    int m_currentPicNumType = 1;
    int m_singleTemplateMode = 1;
    int m_singleTemplateKind = 1;
};

class ChooseCoverTemplateDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    ChooseCoverTemplateDialog();

    // Shows the manager's cover choices with the entry of that text selected.
    void setTemplateMgr(ReportTemplateMgr* manager, const QString& coverName);
    // The selected entry's text; name unchanged without one.
    void selectedTemplateName(QString& name) const;
    SingleTemplateWidget* coverList() const { return m_coverListview; }
    int currentPicNumType() const { return m_currentPicNumType; }

signals:
    void signalTemplateSelectedChanged(QMap<int, QString>& templateMap);

public slots:
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void onItemSelected(int nPicNumType);

private:
    BrixControl::CLabel* m_labelOne = nullptr;
    SingleTemplateWidget* m_coverListview = nullptr;
    BrixControl::CPushButton* m_confirmBtn = nullptr;
    BrixControl::CPushButton* m_cancelBtn = nullptr;
    int m_currentPicNumType = 1;
};

} // namespace Tarvik
