// The choice of what a picture export writes: the thermal picture as shown (with its overlay),
// the visible picture, or both, under a base name in a folder. The dialog checks the name, the
// folder, its write permission, its free space and files that would be overwritten before it
// closes. Paths keep "/" as separator.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

class QLabel;

namespace BrixControl {
class CComboBox;
class CLineEdit;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class ExportPicDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // The folder field starts at the stored export folder, which is created when missing.
    explicit ExportPicDialog(QWidget* parent = nullptr);
    ~ExportPicDialog() override;

    // The kinds of export: with a visible picture thermal and visible, thermal only and
    // visible only; without one thermal only, with the visible row hidden.
    void setHasVisible(bool hasVisible);
    void setName(const QString& name);
    bool isThermalIncluded() const;
    bool isVisibleIncluded() const;
    QString folder() const;
    QString thermalPath() const;
    QString visiblePath() const;
    // Runs the confirm check: true when the dialog may close. A refusal focuses the field
    // and shows why beside it.
    bool checkInput();

    // Parts (tests and the gallery).
    BrixControl::CComboBox* kindList() const { return m_kinds; }
    BrixControl::CLineEdit* nameEdit() const { return m_name; }
    BrixControl::CLineEdit* folderEdit() const { return m_folder; }
    QLabel* alertLabel() const { return m_alert; }
    QLabel* visiblePreview() const { return m_visiblePreview; }
    QLabel* thermalPreview() const { return m_thermalPreview; }

    static constexpr int kMaxFolderLength = 226;
    static constexpr quint32 kMinFreeBytes = 10000000;

public slots:
    void onPicTypeSelected(int position);
    void onSelectSavedPath();
    void onPicNameChanged(const QString& text);
    void onConfirmButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse(QWidget* field, const QString& tip, bool alert);
    void setFolder(const QString& folder);
    QString joined(const QLabel* preview) const;

    BrixControl::CComboBox* m_kinds = nullptr;
    BrixControl::CLineEdit* m_name = nullptr;
    QLabel* m_alert = nullptr;
    BrixControl::CLabel* m_visibleCaption = nullptr;
    QLabel* m_visiblePreview = nullptr;
    BrixControl::CLabel* m_thermalCaption = nullptr;
    QLabel* m_thermalPreview = nullptr;
    BrixControl::CLineEdit* m_folder = nullptr;
    QPushButton* m_folderButton = nullptr;
};

} // namespace Tarvik
