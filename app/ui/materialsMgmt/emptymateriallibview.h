// The page the library window shows in place of its material views when there is nothing to
// show: an upload picture and two hints. A left click asks for an import; JPEG pictures
// dropped on it are handed on for import.
#pragma once

#include <QStringList>
#include <QWidget>

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class EmptyMaterialLibView : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyMaterialLibView(QWidget* parent = nullptr);

    // Whether a drag may be dropped: it carries URLs, every one a local file whose name has a dot and ends
    // in ".jpg" or ".jpeg" (any case).
    static bool acceptsUrls(const QList<QUrl>& urls);

signals:
    void signalLeadBtnClicked();
    void signalDragMaterialsEnded(QStringList materialList);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initUi();

    BrixControl::CLabel* m_defaultPicLabel = nullptr;
    BrixControl::CLabel* m_tipsToleadLabel = nullptr;
    BrixControl::CLabel* m_hintLabel = nullptr;
};

} // namespace Tarvik
