// The bar shown above an offline picture whose camera diagnosis differs from the program's:
// both levels side by side and a choice of the level to keep.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace BrixControl {
class CComboBox;
}

namespace Tarvik {

class TakedMaterial;

class ReDiagnoseMismatchedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ReDiagnoseMismatchedWidget(QWidget* parent = nullptr);

    // Preselects the camera's level and shows both levels; nothing for null.
    void setTakedMaterial(TakedMaterial* material);
    BrixControl::CComboBox* resultComboBox() const { return m_cmbBoxResult; }

signals:
    void signalDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT result);

public slots:
    void onOkBtnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_pDiagnosisResultLabel = nullptr;
    QLabel* m_pDiagnosisResultClientLabel = nullptr;
    BrixControl::CComboBox* m_cmbBoxResult = nullptr;
    QPushButton* m_btnOK = nullptr;
};

} // namespace Tarvik
