// Checks of a written OpenDocument text package, independent of the writers: the stored
// "mimetype" first; a manifest that lists every part once, with its media type, and nothing
// else; content.xml and styles.xml well-formed with namespaces and of version 1.2; every
// picture the XML names present and every picture a PNG; every style name resolved as ODF
// allows; every entry's CRC; and xmllint (no network) as a second opinion where installed.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

namespace OdfCheck {

// One line per fault; empty for a sound package.
QStringList faults(const QByteArray& package);
// The same for a package file.
QStringList checkPackage(const QString& path);

// A part of the package, empty when it is missing.
QByteArray part(const QByteArray& package, const QString& name);

// content.xml parsed with namespaces.
QDomDocument content(const QByteArray& package);

// The elements below `root` with this namespace-qualified name ("text:p"), in document order.
QList<QDomElement> elements(const QDomNode& root, const QString& qualifiedName);

// An attribute by its qualified name ("table:style-name"); empty when absent.
QString attribute(const QDomElement& element, const QString& qualifiedName);

// The names (with prefix) of the element children of an element, in order.
QStringList childNames(const QDomElement& element);

} // namespace OdfCheck
