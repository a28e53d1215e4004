/*
 * Passes settings on only when they need sending, by remembering the last value under each name.
 * The set method decides, send records the value and calls apply, and the derived class hands it
 * to the ISP. Flags can force a send or make one setting cause others to be sent again.
 */
#include "ia/DontRepeat.h"

#include "platform/ispora/ispora.h"

namespace OndraSDK {

IDontRepeat::~IDontRepeat() = default;

void IDontRepeat::setFlags(const std::string& name, const Flags& flags) { m_flags[name] = flags; }

bool IDontRepeat::send(int32_t key, const std::string& name, int32_t value)
{
    m_values[name] = value; // remembered even when the send is refused
    return apply(key, value);
}

bool IDontRepeat::set(int32_t key, const std::string& name, int32_t value)
{
    const auto remembered = m_values.find(name);
    if (remembered == m_values.end())
        return send(key, name, value);
    const int32_t last = remembered->second;
    const auto flagged = m_flags.find(name);
    if (flagged == m_flags.end())
        return value == last ? true : send(key, name, value);
    Flags& flags = flagged->second;
    // A pending refresh is used up by one send, which happens even for an unchanged value and
    // triggers no further refresh.
    if (flags.refreshPending) {
        flags.refreshPending = false;
        return send(key, name, value);
    }
    if (!flags.alwaysSend && value == last)
        return true;
    if (flags.triggersRefresh) {
        // Nothing is sent here: each refreshable name with a remembered value, possibly this one
        // too, is only marked for its own next set call.
        for (const auto& entry : m_values) {
            Flags& other = m_flags[entry.first];
            if (other.refreshable)
                other.refreshPending = true;
        }
    }
    return send(key, name, value);
}

IsporaDontRepeat::~IsporaDontRepeat() = default;

bool IsporaDontRepeat::apply(int32_t key, int32_t value)
{
    if (m_handle == nullptr)
        return false;
    IFR_ISP_CONFIG_PAIR pair{key, value};
    return IFR_ISP_SetConfig(m_handle, 1, &pair, sizeof pair) == 0;
}

} // namespace OndraSDK
