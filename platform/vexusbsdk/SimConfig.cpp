// Devices declared in a JSON document, for manual runs of the program:
//
//   {"devices": [
//     {"family": "fpga", "serial": "FP0001"},
//     {"family": "standard", "serial": "ST0001", "width": 640, "height": 512, "fps": 30,
//      "compression": 1, "emissivity": 95, "distance": 150, "range": 2,
//      "scene": {"ambient": 25, "humidity": 45, "rangeIndex": 0, "freeze": false,
//                "hotSpot": {"cx": 100, "cy": 80, "radius": 12, "vx": 1, "vy": 0, "celsius": 80}}}]}
//
// A scene without "rangeIndex" gives the frames the range the camera is in ("range"). Every
// value is checked; one bad value rejects the whole document (no device is added). The
// document is read by our own strict reader (a name twice in one object is refused): Qt's
// parser keeps the earlier value of a repeated name allocated for ever when that value is an
// object or an array, so every such document leaked.
#include "platform/vexusbsdk/SimInternal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace VexSim {

namespace {

// RFC 8259 JSON into Qt's values, built through their own insert and append; nesting is
// limited to kMaxDepth.
class JsonReader
{
public:
    // Keeps a reference to the text, not a copy: the string must outlive the reader. A reader
    // serves one document, since position and reason are not reset.
    explicit JsonReader(const std::string& text) : m_text(text) {}

    // The comma runs skipBlanks() before the end test, so blanks after the last value are accepted
    // and anything else is refused. On failure the reason gets the byte offset where reading
    // stopped, which can lie just past the offending character.
    bool document(QJsonValue& out, std::string& reason)
    {
        const bool ok = value(out, 0) && (skipBlanks(), m_at == m_text.size() || fail("text after the document"));
        if (!ok)
            reason = m_reason + " at byte " + std::to_string(m_at);
        return ok;
    }

private:
    static constexpr int kMaxDepth = 32;

    // Returns false so that callers can write "return fail(...)". The first reason is kept,
    // because it is the one nearest to the cause.
    bool fail(const char* why)
    {
        if (m_reason.empty())
            m_reason = why;
        return false;
    }
    void skipBlanks()
    {
        while (m_at < m_text.size()
               && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    // Skips blanks and consumes c if it comes next. A miss is not an error by itself: the caller
    // decides whether c was optional, as a comma is, or required.
    bool take(char c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool word(const char* w)
    {
        // compare() stops at the end of the text, so a cut-off "tru" simply differs. In "truex"
        // the word is accepted and the x is refused by whoever reads next.
        const std::size_t n = std::char_traits<char>::length(w);
        if (m_text.compare(m_at, n, w) != 0)
            return fail("not a JSON value");
        m_at += n;
        return true;
    }

    // Reads one value of any kind, chosen by its first character, and leaves m_at just behind it.
    // depth is the number of objects and arrays already open around it; object() and array() call
    // back here with one more.
    bool value(QJsonValue& out, int depth)
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return fail("the document ends early");
        const char c = m_text[m_at];
        if (c == '{' || c == '[') {
            // Bounds the recursion, and so the stack, whatever the input. The outermost container
            // is met at depth 0, so 32 nested levels pass and the 33rd is refused.
            if (depth >= kMaxDepth)
                return fail("nested too deeply");
            return c == '{' ? object(out, depth + 1) : array(out, depth + 1);
        }
        if (c == '"') {
            QString text;
            if (!string(text))
                return false;
            out = text;
            return true;
        }
        if (c == 't' || c == 'f' || c == 'n') {
            const char* w = c == 't' ? "true" : c == 'f' ? "false" : "null";
            if (!word(w))
                return false;
            out = c == 'n' ? QJsonValue() : QJsonValue(c == 't');
            return true;
        }
        // Every other character ends up here, so a stray letter or a ']' after a trailing comma is
        // reported by number() as not being a JSON value.
        return number(out);
    }

    bool object(QJsonValue& out, int depth)
    {
        ++m_at; // '{'
        QJsonObject o;
        if (!take('}')) {
            // After a comma the loop insists on another name, so {"a": 1,} fails at the closing
            // brace. The empty object is handled by the test before the loop.
            do {
                skipBlanks();
                QString key;
                if (m_at >= m_text.size() || m_text[m_at] != '"')
                    return fail("a name in quotes expected");
                if (!string(key))
                    return false;
                // Checked before the value is read, so a repeated name is refused without parsing
                // its second value and insert() never replaces an entry.
                if (o.contains(key))
                    return fail("a name given twice in one object");
                if (!take(':'))
                    return fail("':' expected");
                QJsonValue v;
                if (!value(v, depth))
                    return false;
                o.insert(key, v);
            } while (take(','));
            if (!take('}'))
                return fail("',' or '}' expected");
        }
        out = o;
        return true;
    }

    bool array(QJsonValue& out, int depth)
    {
        ++m_at; // '['
        QJsonArray a;
        if (!take(']')) {
            do {
                QJsonValue v;
                if (!value(v, depth))
                    return false;
                a.append(v);
            } while (take(','));
            if (!take(']'))
                return fail("',' or ']' expected");
        }
        out = a;
        return true;
    }

    bool hex4(uint32_t& unit)
    {
        // m_at never passes the end of the text, so the subtraction cannot wrap. The check lets
        // the loop below read four characters without testing for the end.
        if (m_text.size() - m_at < 4)
            return fail("a short \\u escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_at++];
            const int digit = h >= '0' && h <= '9' ? h - '0'
                : h >= 'a' && h <= 'f'             ? h - 'a' + 10
                : h >= 'A' && h <= 'F'             ? h - 'A' + 10
                                                   : -1;
            if (digit < 0)
                return fail("a bad \\u escape");
            // Builds the number from the left: for "00e9" unit goes 0, 0, 14, then 14 * 16 + 9 =
            // 233, which is 0xE9.
            unit = unit * 16 + uint32_t(digit);
        }
        return true;
    }

    // The text between quotes: escapes decoded, UTF-8 checked, no control characters.
    bool string(QString& out)
    {
        ++m_at; // '"'
        std::string bytes;
        for (;;) {
            if (m_at >= m_text.size())
                return fail("a text without its closing quote");
            // Unsigned, so that bytes of 0x80 and above are not taken for negative numbers and
            // refused as control characters below.
            const unsigned char c = static_cast<unsigned char>(m_text[m_at++]);
            if (c == '"')
                break;
            if (c < 0x20)
                return fail("a control character in a text");
            if (c != '\\') {
                // Bytes of multi-byte UTF-8 characters are copied one by one here; whether they
                // form valid sequences is settled once, after the closing quote.
                bytes.push_back(char(c));
                continue;
            }
            if (m_at >= m_text.size())
                return fail("a text without its closing quote");
            const char e = m_text[m_at++];
            switch (e) {
            case '"': bytes.push_back('"'); break;
            case '\\': bytes.push_back('\\'); break;
            case '/': bytes.push_back('/'); break;
            case 'b': bytes.push_back('\b'); break;
            case 'f': bytes.push_back('\f'); break;
            case 'n': bytes.push_back('\n'); break;
            case 'r': bytes.push_back('\r'); break;
            case 't': bytes.push_back('\t'); break;
            case 'u': {
                uint32_t code = 0;
                if (!hex4(code))
                    return false;
                // A low surrogate has meaning only behind a high one, and that pair is consumed
                // together below, so one met here stands alone.
                if (code >= 0xDC00 && code <= 0xDFFF)
                    return fail("a lone low surrogate");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    uint32_t low = 0;
                    if (m_text.compare(m_at, 2, "\\u") != 0)
                        return fail("a lone high surrogate");
                    m_at += 2;
                    if (!hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail("a lone high surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(bytes, code);
                break;
            }
            default:
                return fail("an unknown escape");
            }
        }
        const QByteArray utf8 = QByteArray::fromStdString(bytes);
        out = QString::fromUtf8(utf8);
        // fromUtf8() does not fail on malformed bytes but puts replacement characters in their
        // place, so converting back gives different bytes. That difference is the validity test.
        if (out.toUtf8() != utf8)
            return fail("a text that is not UTF-8");
        return true;
    }

    // Writes one code point in one to four bytes: the lead byte tells the length, each further
    // byte holds six bits. 0xE9 takes the second branch and becomes C3 A9. Surrogates must not be
    // passed in; string() has already joined or refused them.
    static void appendUtf8(std::string& bytes, uint32_t code)
    {
        if (code < 0x80) {
            bytes.push_back(char(code));
        } else if (code < 0x800) {
            bytes.push_back(char(0xC0 | (code >> 6)));
            bytes.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.push_back(char(0xE0 | (code >> 12)));
            bytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(char(0x80 | (code & 0x3F)));
        } else {
            bytes.push_back(char(0xF0 | (code >> 18)));
            bytes.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            bytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, read in the C locale.
    bool number(QJsonValue& out)
    {
        const std::size_t start = m_at;
        auto digits = [this] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        // A leading zero ends the whole part. In "012" the number read is 0, and the caller then
        // finds a 1 where a comma or a closing bracket should be and refuses the document.
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else if (digits() == 0)
            return fail("not a JSON value");
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0)
                return fail("a number without digits after its point");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                return fail("a number without digits in its exponent");
        }
        // Out of range gives infinity, which every range check refuses.
        out = QByteArray::fromStdString(m_text.substr(start, m_at - start)).toDouble();
        return true;
    }

    const std::string& m_text;
    std::size_t m_at = 0;
    std::string m_reason;
};

// Copies checked values from Qt's objects into a device. A missing key is not an error: the target
// keeps what it held, so the caller's start value is the default. When a method returns false,
// reason holds the message.
struct Reader
{
    std::string reason;

    bool number(const QJsonObject& o, const char* key, double lo, double hi, double& out)
    {
        if (!o.contains(key))
            return true;
        const QJsonValue v = o.value(key);
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < lo || v.toDouble() > hi) {
            reason = std::string("\"") + key + "\" must be a number in " + std::to_string(lo) + " .. " + std::to_string(hi);
            return false;
        }
        out = v.toDouble();
        return true;
    }

    // Goes through number() with the present value of out as the default, so a missing key writes
    // the same value back. The limits must fit T, since the conversion at the end does not check:
    // 0 .. 255 for a byte, for example.
    template <typename T>
    bool integer(const QJsonObject& o, const char* key, double lo, double hi, T& out)
    {
        double v = double(out);
        if (!number(o, key, lo, hi, v))
            return false;
        if (v != std::floor(v)) {
            reason = std::string("\"") + key + "\" must be a whole number";
            return false;
        }
        out = T(v);
        return true;
    }

    bool text(const QJsonObject& o, const char* key, size_t max, std::string& out)
    {
        if (!o.contains(key))
            return true;
        const QJsonValue v = o.value(key);
        const QByteArray utf8 = v.toString().toUtf8();
        if (!v.isString() || size_t(utf8.size()) > max || utf8.contains('\0')) {
            reason = std::string("\"") + key + "\" must be a text of at most " + std::to_string(max) + " bytes";
            return false;
        }
        out = utf8.toStdString();
        return true;
    }

    // Fills d from one entry of "devices". The family's complete default device is assigned first
    // and single keys are laid over it; the other way round the assignment would wipe them. On
    // false d may be half filled, so the caller must discard the batch.
    bool device(const QJsonObject& o, SimDevice& d)
    {
        const QString family = o.value("family").toString();
        std::string serial;
        if (!text(o, "serial", 47, serial))
            return false;
        // Covers a missing key as well as an empty text, since text() leaves serial untouched when
        // the key is absent.
        if (serial.empty()) {
            reason = "a device needs a \"serial\"";
            return false;
        }
        if (family == "fpga") {
            d = fpgaDevice(serial);
        } else if (family == "standard") {
            // Size and rate are read before the device is made because standardDevice() derives
            // the unpacked size and the capability tables from them. For an FPGA camera these
            // three keys are not looked at.
            uint32_t w = 640, h = 512, fps = 30;
            if (!integer(o, "width", 16, 4096, w) || !integer(o, "height", 16, 4096, h) || !integer(o, "fps", 1, 200, fps))
                return false;
            d = standardDevice(serial, w, h, fps);
        } else {
            reason = "\"family\" must be \"fpga\" or \"standard\"";
            return false;
        }
        // The chain stops at the first bad value, so reason names that key. Keys that are absent
        // keep the defaults of the family.
        if (!integer(o, "compression", 0, 1, d.compression) || !integer(o, "emissivity", 1, 100, d.emissivity100)
            || !integer(o, "distance", 0, 100000, d.distance100) || !integer(o, "range", 0, 255, d.range)
            || !text(o, "text1", 31, d.entryText1) || !text(o, "text2", 31, d.entryText2)
            || !text(o, "product", 127, d.product))
            return false;
        // Can be tested only now, when both the family's defaults and the "compression" key have
        // been applied.
        if (d.fpga && d.compression) {
            reason = "an FPGA camera sends no compressed frames";
            return false;
        }
        if (o.contains("scene")) {
            if (!o.value("scene").isObject()) {
                reason = "\"scene\" must be an object";
                return false;
            }
            const QJsonObject sc = o.value("scene").toObject();
            double freeze = d.scene.freeze ? 1 : 0;
            if (!number(sc, "ambient", -40, 100, d.scene.ambient) || !number(sc, "humidity", 0, 100, d.scene.humidity)
                || !integer(sc, "rangeIndex", 0, 15, d.scene.rangeIndex) || !number(sc, "freeze", 0, 1, freeze))
                return false;
            d.scene.freeze = freeze != 0;
            if (sc.contains("hotSpot")) {
                if (!sc.value("hotSpot").isObject()) {
                    reason = "\"hotSpot\" must be an object";
                    return false;
                }
                const QJsonObject h = sc.value("hotSpot").toObject();
                // An empty "hotSpot" object is enough to get a spot: it starts in the middle of
                // the raw picture, at 320, 256 for 640 x 512, and each key given replaces one
                // value.
                OndraScene::HotSpot spot{double(d.rawWidth) / 2, double(d.rawHeight) / 2, 10, 1, 0, 80};
                // The centre may lie outside the picture, so a spot can start off one edge and
                // drift in. Speeds are in pixels per frame and may be negative.
                if (!number(h, "cx", -4096, 4096, spot.cx) || !number(h, "cy", -4096, 4096, spot.cy)
                    || !number(h, "radius", 0, 4096, spot.radius) || !number(h, "vx", -64, 64, spot.vx)
                    || !number(h, "vy", -64, 64, spot.vy) || !number(h, "celsius", -20, 150, spot.celsius))
                    return false;
                d.scene.hotSpot = spot;
            }
        }
        return true;
    }
};

} // namespace

// Parses and checks the whole document before anything is added: devices collects the finished
// ones and reaches addDevices() only if every entry passed. A refusal is logged, copied to reason
// when that is not null, and returns 0.
int loadConfig(const std::string& json, std::string* reason)
{
    Reader r;
    QJsonValue doc;
    std::string syntax;
    std::vector<SimDevice> devices;
    bool ok = false;
    if (!JsonReader(json).document(doc, syntax)) {
        r.reason = "not JSON: " + syntax;
    } else if (!doc.isObject() || !doc.toObject().value("devices").isArray()) {
        r.reason = "the document needs a \"devices\" array";
    } else {
        const QJsonArray list = doc.toObject().value("devices").toArray();
        ok = list.size() <= 16;
        if (!ok)
            r.reason = "more than 16 devices";
        // ok in the condition ends the loop at the first bad entry, so the reason is not
        // overwritten by a later one. Entries are numbered from 0 in the messages.
        for (int i = 0; ok && i < list.size(); ++i) {
            SimDevice d;
            ok = list.at(i).isObject() && r.device(list.at(i).toObject(), d);
            if (!list.at(i).isObject())
                r.reason = "device " + std::to_string(i) + " is not an object";
            else if (!ok)
                r.reason = "device " + std::to_string(i) + ": " + r.reason;
            // A device that failed is pushed too; this does no harm because the whole list is
            // dropped when ok is false.
            devices.push_back(std::move(d));
        }
    }
    if (!ok) {
        simLog("configuration refused: " + r.reason);
        if (reason)
            *reason = r.reason;
        return 0;
    }
    return addDevices(std::move(devices));
}

// Reads the file and leaves the rest to loadConfig(), so both report in the same way. Failures
// before that point are logged and returned here.
int loadConfigFile(const std::string& path, std::string* reason)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        const std::string why = "cannot open " + path;
        simLog("configuration refused: " + why);
        if (reason)
            *reason = why;
        return 0;
    }
    // Tested before reading, so that a huge file named by mistake is not loaded into memory.
    // Exactly 1048576 bytes still pass.
    if (file.size() > (1 << 20)) {
        const std::string why = "file larger than 1 MiB";
        simLog("configuration refused: " + why);
        if (reason)
            *reason = why;
        return 0;
    }
    return loadConfig(file.readAll().toStdString(), reason);
}

} // namespace VexSim
