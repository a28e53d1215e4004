/*
 * Lets the user type a folder path or pick one with the button, and shows paths with the
 * platform's separators.
 */
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QToolButton>

namespace Tarvik {

PathSelectLineEdit::PathSelectLineEdit(QWidget* parent) : BrixControl::CFancyLineEdit(parent)
{
    setPlaceholderText(QCoreApplication::translate("Tarvik::PathSelectLineEdit", "Save the pathName"));
    SetButtonPixmap(1, QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_folder.svg")).pixmap(24, 24));
    SetButtonVisible(1, true);
    button(1)->setIconSize(QSize(24, 24));
    connect(this, &BrixControl::CFancyLineEdit::SignalRightButtonClicked, this, &PathSelectLineEdit::onSelectPath);
}

// The text as it stands, typed or chosen; nothing here checks that the folder exists.
QString PathSelectLineEdit::path() const
{
    return text();
}

void PathSelectLineEdit::setPath(const QString& path)
{
    setText(QDir::toNativeSeparators(path));
}

void PathSelectLineEdit::onSelectPath()
{
    const QString chosen = BrixControl::chooseExistingFolder(
        this, QCoreApplication::translate("Tarvik::PathSelectLineEdit", "OpenFolder"), text());
    if (chosen.isEmpty())
        return;
    // On Windows "C:/data" becomes "C:\data\", while "C:/" becomes "C:\" and gets no second
    // separator.
    QString shown = QDir::toNativeSeparators(chosen);
    // The root already ends with its separator.
    if (!shown.endsWith(QDir::separator()))
        shown += QDir::separator();
    setText(shown);
}

} // namespace Tarvik
