// The small forms of the material library: where the library folder lives, its basic
// information, how pictures are imported, renaming the library folder and the batch-rename
// form of materials. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QPair>
#include <QString>
#include <QWidget>

class QStackedWidget;

namespace BrixControl {
class CLabel;
class CLineEdit;
class CPathFrame;
class CPushButton;
class CRadioButton;
} // namespace BrixControl

namespace Tarvik {

// The folder of a new library: proposed under the pictures folder, refused when it holds
// files, made when missing.
class CreateMaterialLibDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit CreateMaterialLibDlg(QWidget* parent = nullptr);
    ~CreateMaterialLibDlg() override;

    // The chosen folder with "/" separators.
    QString libraryPath() const;
    BrixControl::CPathFrame* pathFrame() const { return m_pathEdit; }

public slots:
    void accept() override;
    void onNameEditTextChanged(const QString& text);

private:
    bool checkPath();

    BrixControl::CPathFrame* m_pathEdit = nullptr;
};

// The library's creation and modification time, capacity and number of materials.
class MaterialLibInfoDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit MaterialLibInfoDlg(QWidget* parent = nullptr);

    void setInfo(const QString& createTime, const QString& modifyTime, const QString& capacity,
                 const QString& currentNumber);
};

// How pictures come into the library: copied, moved or indexed where they lie.
class LeadModeDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit LeadModeDlg(QWidget* parent = nullptr);

    int pictureLeadMode() const { return m_picLeadMode; }
    int videoLeadMode() const { return m_vidLeadMode; }

public slots:
    void onConfirmBtnClicked();
    void onCancelBtnClicked();
    void onNextStepClicked();
    void onBackStepClicked();
    void onSelPicLeadMode();
    void onSelVidLeadMode();

private:
    QWidget* makePage(const char* name, bool pictures);

    int m_picLeadMode = 0;
    int m_vidLeadMode = 0;
    QStackedWidget* m_pages = nullptr;
    BrixControl::CRadioButton* m_picCopyBtn = nullptr;
    BrixControl::CRadioButton* m_picCutBtn = nullptr;
    BrixControl::CRadioButton* m_picIndexBtn = nullptr;
    BrixControl::CRadioButton* m_vidCopyBtn = nullptr;
    BrixControl::CPushButton* m_backBtn = nullptr;
    BrixControl::CPushButton* m_confirmBtn = nullptr;
    BrixControl::CPushButton* m_nextBtn = nullptr;
    BrixControl::CPushButton* m_cancelBtn = nullptr;
};

// Renames the library folder beside where it lies.
class AllCollectionRename : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit AllCollectionRename(const QString& currentName, QWidget* parent = nullptr);

signals:
    void signalAllCollectionRenamed(QString newPath);

public slots:
    void onClearInput();
    void accept() override;

private:
    void refuse(const QString& text);

    QString m_currentName;
    BrixControl::CLineEdit* m_nameEdit = nullptr;
};

// The form of a batch rename: a name prefix and a starting suffix.
class RenameDialog : public QWidget
{
    Q_OBJECT
public:
    explicit RenameDialog(QWidget* parent = nullptr);

    // (prefix, starting suffix) as typed.
    QPair<QString, QString> renameRule() const;

private:
    BrixControl::CLineEdit* m_factoryEdit = nullptr;
    BrixControl::CLineEdit* m_numEdit = nullptr;
};

// The window's dialog around the batch-rename form (480 x 252).
BrixControl::CSpecialDialogWithBottom* makeRenameMaterialsDialog(RenameDialog* form, QWidget* parent = nullptr);

} // namespace Tarvik
