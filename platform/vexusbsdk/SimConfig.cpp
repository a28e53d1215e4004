// Devices declared in a JSON document, for manual runs of the program:
//
//   {"devices": [
//     {"family": "fpga", "serial": "FP0001"},
//     {"family": "standard", "serial": "ST0001", "width": 640, "height": 512, "fps": 30,
//      "compression": 1, "emissivity": 95, "distance": 150, "range": 2,
//      "scene": {"ambient": 25, "humidity": 45, "rangeIndex": 0, "freeze": false,
//                "hotSpot": {"cx": 100, "cy": 80, "radius": 12, "vx": 1, "vy": 0, "celsius": 80}}}]}
//
// Every value is checked; one bad value rejects the whole document (no device is added).
#include "platform/vexusbsdk/SimInternal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace VexSim {

namespace {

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

    bool device(const QJsonObject& o, SimDevice& d)
    {
        const QString family = o.value("family").toString();
        std::string serial;
        if (!text(o, "serial", 47, serial))
            return false;
        if (serial.empty()) {
            reason = "a device needs a \"serial\"";
            return false;
        }
        if (family == "fpga") {
            d = fpgaDevice(serial);
        } else if (family == "standard") {
            uint32_t w = 640, h = 512, fps = 30;
            if (!integer(o, "width", 16, 4096, w) || !integer(o, "height", 16, 4096, h) || !integer(o, "fps", 1, 200, fps))
                return false;
            d = standardDevice(serial, w, h, fps);
        } else {
            reason = "\"family\" must be \"fpga\" or \"standard\"";
            return false;
        }
        if (!integer(o, "compression", 0, 1, d.compression) || !integer(o, "emissivity", 1, 100, d.emissivity100)
            || !integer(o, "distance", 0, 100000, d.distance100) || !integer(o, "range", 0, 255, d.range)
            || !text(o, "text1", 31, d.entryText1) || !text(o, "text2", 31, d.entryText2)
            || !text(o, "product", 127, d.product))
            return false;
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
                OndraScene::HotSpot spot{double(d.rawWidth) / 2, double(d.rawHeight) / 2, 10, 1, 0, 80};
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

int loadConfig(const std::string& json, std::string* reason)
{
    Reader r;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    std::vector<SimDevice> devices;
    bool ok = false;
    if (error.error != QJsonParseError::NoError) {
        r.reason = "not JSON: " + error.errorString().toStdString();
    } else if (!doc.isObject() || !doc.object().value("devices").isArray()) {
        r.reason = "the document needs a \"devices\" array";
    } else {
        const QJsonArray list = doc.object().value("devices").toArray();
        ok = list.size() <= 16;
        if (!ok)
            r.reason = "more than 16 devices";
        for (int i = 0; ok && i < list.size(); ++i) {
            SimDevice d;
            ok = list.at(i).isObject() && r.device(list.at(i).toObject(), d);
            if (!list.at(i).isObject())
                r.reason = "device " + std::to_string(i) + " is not an object";
            else if (!ok)
                r.reason = "device " + std::to_string(i) + ": " + r.reason;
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
