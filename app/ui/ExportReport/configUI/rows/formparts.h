// What the panel rows' forms are built from: the form's name and first size, its layouts
// without margins, and named children.
#pragma once

#include <QLayout>
#include <QSize>
#include <QString>
#include <QWidget>

namespace Tarvik {
namespace FormParts {

// Names the form (when it has no name yet) and gives it its first size.
inline void startForm(QWidget* form, const char* name, const QSize& size)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(name));
    form->resize(size);
}

// A layout of the kind, named, with the spacing and no margins: on the widget, or free (to be
// added to another layout) for a null widget.
template <class Layout>
Layout* layout(QWidget* on, const char* name, int spacing)
{
    auto* made = on ? new Layout(on) : new Layout();
    made->setObjectName(QString::fromLatin1(name));
    made->setSpacing(spacing);
    made->setContentsMargins(0, 0, 0, 0);
    return made;
}

// A child widget of the kind with the object name.
template <class Widget>
Widget* child(QWidget* form, const char* name)
{
    auto* made = new Widget(form);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace FormParts
} // namespace Tarvik
