/*
 * Wraps the libxml2 tree for the report: finding children, building and attaching elements,
 * turning text into values, and parsing a whole document. New elements start detached and belong
 * to the caller until they are attached; from then on the tree frees them. Lookups look at direct
 * children only and return pointers into the tree, which stay valid no longer than the document.
 */
#include "app/ui/ExportReport/reportCell/reportcellxml.h"

#include <QByteArray>

#include <libxml/parser.h>

#include <cstring>

namespace Tarvik {

namespace {

const xmlChar* xmlName(const char* name)
{
    return reinterpret_cast<const xmlChar*>(name);
}

bool sameName(const xmlChar* a, const char* b)
{
    return a && b && std::strcmp(reinterpret_cast<const char*>(a), b) == 0;
}

} // namespace

// Compares names without checking the node type, unlike findXmlChildElement. libxml2 names its
// text nodes "text", so a search for that name returns them as well.
std::vector<xmlNodePtr> findXmlChildren(xmlNodePtr node, const char* name)
{
    std::vector<xmlNodePtr> found;
    if (!node || !name)
        return found;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (sameName(child->name, name))
            found.push_back(child);
    }
    return found;
}

xmlNodePtr findXmlChildElement(xmlNodePtr node, const char* name)
{
    if (!node || !name)
        return nullptr;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && sameName(child->name, name))
            return child;
    }
    return nullptr;
}

// The match is exact and case-sensitive: "True", "1" and " true" all give false.
bool xmlTextToBool(const std::string& text)
{
    return text == "true";
}

bool xmlTextToBool(const QString& text)
{
    return text == QLatin1String("true");
}

xmlNodePtr newXmlTextElement(const char* name, const std::string& text)
{
    xmlNodePtr element = xmlNewNode(nullptr, xmlName(name));
    if (!element)
        return nullptr;
    // The text is stored raw and libxml2 escapes it on saving, so callers pass it unescaped.
    xmlNodePtr textNode = xmlNewTextLen(reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
    if (!textNode || !xmlAddChild(element, textNode)) {
        // A text node that could not be attached still has no owner, so both nodes are freed here;
        // xmlFreeNode accepts null.
        xmlFreeNode(textNode);
        xmlFreeNode(element);
        return nullptr;
    }
    return element;
}

xmlNodePtr newXmlTextElement(const char* name, const QString& text)
{
    return newXmlTextElement(name, text.toUtf8().toStdString());
}

// On failure the child stays with the caller. After success a text node must not be used through
// the old pointer, since libxml2 may merge it into a neighbouring text node and free it.
bool addXmlChild(xmlNodePtr parent, xmlNodePtr child)
{
    if (!parent || !child)
        return false;
    return xmlAddChild(parent, child) != nullptr;
}

// The caller gives up the child either way: it joins the tree or is freed, also when the parent is
// null.
bool appendXmlChild(xmlNodePtr parent, xmlNodePtr child)
{
    if (addXmlChild(parent, child))
        return true;
    xmlFreeNode(child);
    return false;
}

bool setXmlRootElement(xmlDocPtr doc, xmlNodePtr node)
{
    if (!doc || !node)
        return false;
    const bool hadRoot = xmlDocGetRootElement(doc) != nullptr;
    // A null answer can mean that there was no earlier root or that the call failed, so the root
    // is looked up again below. A replaced root is detached from the document and has to be freed
    // here.
    xmlNodePtr previous = xmlDocSetRootElement(doc, node);
    if (previous) {
        xmlFreeNode(previous);
        return true;
    }
    if (xmlDocGetRootElement(doc) == node)
        return true;
    if (hadRoot)
        xmlFreeNode(node);
    return false;
}

void escapeXmlText(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input never escapes its own output: "<" becomes "&lt;", not "&amp;lt;".
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    text.swap(out);
}

void unescapeXmlText(std::string& text)
{
    static const struct {
        const char* entity;
        char c;
    } entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    // Moving past each replaced entity undoes exactly one level: "&amp;lt;" becomes "&lt;" and
    // stays so. Anything else after an ampersand, such as "&#10;" or a lone "&" at the end, is
    // copied unchanged.
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& e : entities) {
                const std::size_t n = std::strlen(e.entity);
                if (text.compare(i, n, e.entity) == 0) {
                    out += e.c;
                    i += n;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    text.swap(out);
}

xmlNodePtr newEscapedTextChild(xmlNodePtr parent, const char* name, const std::string& text)
{
    if (!parent || !name)
        return nullptr;
    std::string escaped = text;
    escapeXmlText(escaped);
    // xmlNewTextChild takes its content as raw text, so the node holds the escaped form: "a<b" is
    // kept as "a&lt;b". Reading it back takes xmlNodeText and then unescapeXmlText.
    return xmlNewTextChild(parent, nullptr, xmlName(name), reinterpret_cast<const xmlChar*>(escaped.c_str()));
}

xmlNodePtr newEscapedTextChild(xmlNodePtr parent, const char* name, const QString& text)
{
    return newEscapedTextChild(parent, name, text.toUtf8().toStdString());
}

std::string xmlNodeText(xmlNodePtr node)
{
    if (!node)
        return std::string();
    // The content includes the text of nested elements and comes as an allocated copy, which must
    // be released with xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    if (!content)
        return std::string();
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

std::string xmlChildText(xmlNodePtr node, const char* name)
{
    return xmlNodeText(findXmlChildElement(node, name));
}

int xmlChildInt(xmlNodePtr node, const char* name)
{
    xmlNodePtr child = findXmlChildElement(node, name);
    // Only a missing element gives -1. Text that is not a whole number gives 0, so "12" reads as
    // 12 and "abc" as 0.
    if (!child)
        return -1;
    return QString::fromStdString(xmlNodeText(child)).toInt(nullptr, 10);
}

double xmlChildReal(xmlNodePtr node, const char* name)
{
    xmlNodePtr child = findXmlChildElement(node, name);
    // A missing element and unreadable text both give 0, so a caller that must tell them apart has
    // to look for the element itself.
    if (!child)
        return 0;
    return QString::fromStdString(xmlNodeText(child)).toDouble();
}

std::string xmlIntText(int value)
{
    return std::to_string(value);
}

// Fixed notation keeps six decimals: 0.5 becomes "0.500000", and 0.0000004 becomes "0.000000" and
// reads back as 0.
std::string xmlRealText(double value)
{
    // QByteArray::number formats in the C locale, unlike printf under LC_NUMERIC.
    return QByteArray::number(value, 'f', 6).toStdString();
}

xmlDocPtr parseReportXml(const QByteArray& bytes, qint64 maxBytes)
{
    // The size is checked before the parser sees the bytes; exactly maxBytes still passes, and a
    // negative limit refuses everything.
    if (bytes.isEmpty() || maxBytes < 0 || static_cast<qint64>(bytes.size()) > maxBytes)
        return nullptr;
    // The whole DOCTYPE is refused, internal subset or not: no entity declarations at all.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), bytes.size(), "report.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return nullptr;
    // Each refusal from here on frees the document, because the caller owns it only when it is
    // returned.
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    for (xmlNodePtr node = doc->children; node; node = node->next) {
        if (node->type == XML_DTD_NODE || node->type == XML_DOCUMENT_TYPE_NODE) {
            xmlFreeDoc(doc);
            return nullptr;
        }
    }
    if (!xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

// Freeing the document releases its whole tree, so node pointers taken from it end here too.
void XmlDocDeleter::operator()(xmlDoc* doc) const
{
    if (doc)
        xmlFreeDoc(doc);
}

} // namespace Tarvik
