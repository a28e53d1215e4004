// A frameless window shaped like the main frame's title: a 40-pixel "MainTitle" frame with the
// logo, a tab bar, the minimise and maximise buttons and a separator line, configured with a
// frameless helper the way the main frame uses it.
#pragma once

#include "app/ui/mainframe/framelesshelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>

class FramelessFixture : public QWidget
{
public:
    explicit FramelessFixture(Qt::WindowFlags flags = Qt::FramelessWindowHint) : QWidget(nullptr, flags)
    {
        setObjectName(QStringLiteral("FramelessFixture"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);

        title = new QFrame(this);
        title->setObjectName(QStringLiteral("MainTitle"));
        title->setFixedHeight(40);
        auto* row = new QHBoxLayout(title);
        row->setContentsMargins(8, 0, 8, 0);
        row->setSpacing(6);
        logo = new QLabel(title);
        logo->setObjectName(QStringLiteral("pLogoLabel"));
        logo->setFixedSize(24, 24);
        tabs = new QTabBar(title);
        tabs->setObjectName(QStringLiteral("pModuleTabBar"));
        tabs->addTab(QStringLiteral("Files"));
        tabs->addTab(QStringLiteral("Report"));
        minButton = new QPushButton(title);
        minButton->setObjectName(QStringLiteral("pMinWinBtn"));
        minButton->setFixedSize(30, 30);
        maxButton = new QPushButton(title);
        maxButton->setObjectName(QStringLiteral("pMaxWinBtn"));
        maxButton->setFixedSize(30, 30);
        separator = new QFrame(title);
        separator->setObjectName(QStringLiteral("pTitleSeparator"));
        separator->setFrameShape(QFrame::VLine);
        separator->setFixedSize(6, 24);
        row->addWidget(logo);
        row->addWidget(tabs);
        row->addStretch(1);
        row->addWidget(minButton);
        row->addWidget(maxButton);
        row->addWidget(separator);
        outer->addWidget(title);
        auto* body = new QWidget(this);
        body->setObjectName(QStringLiteral("Body"));
        outer->addWidget(body, 1);

        helper = new FramelessHelper(this);
        helper->setResizeMargins(QMargins(3, 3, 3, 3));
        helper->setMaximizedMargins(QMargins(3, 3, 3, 3));
        helper->setTitleBar(title);
        helper->addCaptionWidget(logo);
        connect(maxButton, &QPushButton::clicked, helper, &FramelessHelper::onMaximizeActionTriggered);
        connect(minButton, &QPushButton::clicked, helper, &FramelessHelper::onMinimizeActionTriggered);
        setGeometry(100, 100, 500, 300);
    }

    // A point on the free surface of the title frame (between the tab bar and the buttons).
    QPoint freeTitlePoint() const { return title->mapTo(this, QPoint(minButton->x() - 12, 20)); }

    QFrame* title = nullptr;
    QLabel* logo = nullptr;
    QTabBar* tabs = nullptr;
    QPushButton* minButton = nullptr;
    QPushButton* maxButton = nullptr;
    QFrame* separator = nullptr;
    FramelessHelper* helper = nullptr;
};
