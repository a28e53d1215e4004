// The XML vocabulary of report cells: small helpers over libxml2 nodes (texts in UTF-8) that
// cells, lines, pages and templates share, and the one parser of report XML that comes from
// outside (templates, the clipboard).
#pragma once

#include <QString>

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace Tarvik {

// Every child node named name (byte comparison, nodes of every type: text nodes are named
// "text"), in document order; empty for a null node.
std::vector<xmlNodePtr> findXmlChildren(xmlNodePtr node, const char* name);
// The first element child named name; null for a null node or when there is none.
xmlNodePtr findXmlChildElement(xmlNodePtr node, const char* name);
// True exactly for "true".
bool xmlTextToBool(const std::string& text);
bool xmlTextToBool(const QString& text);
// A new element with one text child holding text (written as it is).
xmlNodePtr newXmlTextElement(const char* name, const std::string& text);
xmlNodePtr newXmlTextElement(const char* name, const QString& text);
// True when both are not null and the child was appended; the child is not freed otherwise.
bool addXmlChild(xmlNodePtr parent, xmlNodePtr child);
// Appends the child, freeing it when it cannot be appended; false then.
bool appendXmlChild(xmlNodePtr parent, xmlNodePtr child);
// Sets node as the root (a previous root is freed); false for a null document or node, and
// when setting fails over a previous root (node is then freed).
bool setXmlRootElement(xmlDocPtr doc, xmlNodePtr node);

// In place, in this order: & < > " ' become &amp; &lt; &gt; &quot; &apos;.
void escapeXmlText(std::string& text);
// One pass from left to right: each of the five entities becomes its character once, so
// "&amp;lt;" gives "&lt;".
void unescapeXmlText(std::string& text);
// Appends <name> holding the escaped text to the parent (libxml2 escapes it again when it
// writes); null when it cannot be made.
xmlNodePtr newEscapedTextChild(xmlNodePtr parent, const char* name, const std::string& text);
xmlNodePtr newEscapedTextChild(xmlNodePtr parent, const char* name, const QString& text);

// The text content of a node (empty for null), and of its first element child of the name.
std::string xmlNodeText(xmlNodePtr node);
std::string xmlChildText(xmlNodePtr node, const char* name);
// The first element child of the name read as a number: base 10 int (-1 when the element is
// missing) or real (0 when missing); 0 for text that is not a number.
int xmlChildInt(xmlNodePtr node, const char* name);
double xmlChildReal(xmlNodePtr node, const char* name);
// Decimal text of an int; a real in the C format "%f" whatever the locale.
std::string xmlIntText(int value);
std::string xmlRealText(double value);

// Caps of parseReportXml's callers.
constexpr qint64 kReportContentXmlCap = 16 * 1024 * 1024;
constexpr qint64 kReportClipboardXmlCap = 16 * 1024 * 1024;
constexpr qint64 kReportManifestXmlCap = 1024 * 1024;

// Parses report XML from outside: no network, no entity substitution, no DTD loading, no
// size lifting; a document with a DOCTYPE and input above maxBytes are refused (null).
// Namespace warnings do not fail. The caller frees the document with xmlFreeDoc.
xmlDocPtr parseReportXml(const QByteArray& bytes, qint64 maxBytes);

// Frees a document when it goes out of scope.
struct XmlDocDeleter
{
    void operator()(xmlDoc* doc) const;
};

} // namespace Tarvik
