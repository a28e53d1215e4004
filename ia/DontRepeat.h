// The repeat guard of the ISP stage: remembers, per setting name, the last value sent, so an
// unchanged value is not sent again. Flags per name: always-send, refreshable,
// triggers-refresh and refresh-pending. A changed value of a triggers-refresh name marks every
// refreshable name pending, so it is sent again on its next set even when unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace OndraSDK {

class IDontRepeat {
public:
    struct Flags {
        bool alwaysSend = false;
        bool refreshable = false;
        bool triggersRefresh = false;
        bool refreshPending = false;
    };

    virtual ~IDontRepeat();

    // Sends value for key unless the name's remembered value makes it unnecessary; true when
    // nothing had to be sent or the send was accepted.
    bool set(int32_t key, const std::string& name, int32_t value);
    void setFlags(const std::string& name, const Flags& flags);
    const std::map<std::string, Flags>& flags() const { return m_flags; }

protected:
    // Sends one setting; true when accepted.
    virtual bool apply(int32_t key, int32_t value) = 0;

private:
    bool send(int32_t key, const std::string& name, int32_t value);

    std::map<std::string, int32_t> m_values;
    std::map<std::string, Flags> m_flags;
};

// Sends through IFR_ISP_SetConfig (kind 1, {key, value}); false without handle.
class IsporaDontRepeat : public IDontRepeat {
public:
    explicit IsporaDontRepeat(void* handle = nullptr) : m_handle(handle) {}
    ~IsporaDontRepeat() override;
    void setHandle(void* handle) { m_handle = handle; }

protected:
    bool apply(int32_t key, int32_t value) override;

private:
    void* m_handle;
};

} // namespace OndraSDK
