// The SDK's C functions over the simulated device set, its streams and its test control.
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "platform/vexusbsdk/SimInternal.h"

#include <QDebug>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace VexRec;

namespace VexSim {

namespace {

// One callback stream and the thread that feeds it. USB_StartStreamCallback fills it, runChannel
// delivers frames from it, and stopChannel ends it. The mutex guards stop, finished, delivered and
// target, and every change to them that a waiter depends on is followed by a notify on wake. The
// thread holds its own shared_ptr, so the channel outlives its removal from the maps until the
// last callback has returned.
struct Channel
{
    int32_t id = -1;
    int32_t user = -1;
    int32_t device = 0;
    // The callback, user pointer, pace and start time are set before the thread starts and do not
    // change afterwards, so runChannel reads them without the mutex.
    USB_StreamCallback callback = nullptr;
    void* userPointer = nullptr;
    Pace pace = Pace::RealTime;
    int64_t startMsecs = 0;
    std::shared_ptr<Channel> predecessor;   // a retired channel whose callbacks end first

    std::mutex mutex;
    std::condition_variable wake;
    // Stop is a request and finished is the thread's answer: a channel can be stopped while its
    // last callback is still running. Finished without stop means that the device was removed.
    bool stop = false;
    bool finished = false;
    // Goes up after a callback has returned, not when it starts, so a waiter that sees the count
    // knows the receiver is done with that frame.
    uint64_t delivered = 0;
    uint64_t target = 0;                    // step mode: callbacks asked for so far
    std::thread::id threadId;
    std::thread thread;
};

// A planned failure, counted down by faultHits. With countdown 3 and times 2, the first two calls
// pass, the third and fourth fail, and the entry is then erased. With countdown 0 the entry is
// never used up and times plays no part.
struct Fault
{
    unsigned error = 0;
    int countdown = 1;   // 0: every call
    int times = 1;       // calls that fail from the nth on
};

// Everything the simulator shares between threads, guarded by its one mutex. The state mutex and a
// channel's mutex are never held together, and no channel is joined while the state mutex is held,
// because stream threads take it for each frame. The maps users, userChannel and channels have to
// be changed together: a user has at most one running channel, and its userChannel entry names a
// key that exists in channels.
struct State
{
    std::mutex mutex;
    int32_t initCount = 0;
    std::map<int32_t, SimDevice> devices;
    int32_t nextDevice = 1;
    std::map<int32_t, int32_t> users;       // user id -> device number
    int32_t nextUser = 0;
    std::map<int32_t, std::shared_ptr<Channel>> channels;   // running channels by id
    std::map<int32_t, int32_t> userChannel;                  // user -> its current channel
    int32_t nextChannel = 0;
    Pace pace = Pace::RealTime;
    std::map<std::string, Fault> faults;
    std::set<unsigned> zeroBlocks;
    std::vector<uint8_t> stateScript;
    bool repeatLast = false;
    size_t scriptPos = 0;
    std::map<unsigned, uint32_t> reportedLengths;
    std::vector<CallRecord> log;
};

State& state()
{
    static State* s = new State;   // lives for the process: stream threads may outlast statics
    return *s;
}

// Each thread has its own last error, so a failure in a stream callback does not show in
// USB_GetLastError on another thread.
thread_local unsigned t_error = 0;

// Answers true (and the error) when a planned fault hits this call; the caller holds the lock.
bool faultHits(State& s, const std::string& key, unsigned& error)
{
    const auto f = s.faults.find(key);
    if (f == s.faults.end())
        return false;
    // This case comes before the decrement, because a countdown of 0 would otherwise turn negative
    // and never hit.
    if (f->second.countdown == 0) {
        error = f->second.error;
        return true;
    }
    if (--f->second.countdown == 0) {
        error = f->second.error;
        // Setting the countdown back to 1 makes the very next call hit too, so the failures follow
        // one another without a gap.
        if (--f->second.times > 0)
            f->second.countdown = 1;
        else
            s.faults.erase(f);
        return true;
    }
    return false;
}

std::mutex g_hookMutex;
std::shared_ptr<const std::function<void(const std::string&)>> g_hook;

// Each SDK function except USB_GetLastError calls this before it takes the state mutex, so a hook
// may itself use the control functions that lock the state.
void runHook(const char* function)
{
    std::shared_ptr<const std::function<void(const std::string&)>> hook;
    {
        // The lock covers just the copy of the pointer. The copy keeps the function alive if
        // setCallHook replaces it while it runs, and a hook can call setCallHook without blocking
        // itself.
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        (*hook)(function);
}

// The caller holds the state mutex. The calling thread's id is stamped here, which lets a test
// tell calls made from a stream callback from its own.
void record(State& s, CallRecord rec)
{
    rec.thread = std::this_thread::get_id();
    // Bounds the log: at 200000 entries the oldest 100000 go in one step, so the costly shift
    // happens once per 100000 calls. callLog and callCount see just what is left.
    if (s.log.size() >= 200000)
        s.log.erase(s.log.begin(), s.log.begin() + 100000);
    s.log.push_back(std::move(rec));
}

// Ends a failed call: sets the thread's error, completes the log entry and hands back the value to
// return. Functions whose valid answers include 0, such as a device count or a user id, pass -1 as
// the answer.
int fail(State& s, CallRecord& rec, unsigned error, int answer = 0)
{
    t_error = error;
    rec.result = answer;
    rec.error = error;
    record(s, rec);
    return answer;
}

// A successful call clears the calling thread's SDK error.
int succeed(State& s, CallRecord& rec, int answer = 1)
{
    t_error = 0;
    rec.result = answer;
    record(s, rec);
    return answer;
}

// The checks every call starts with: a planned fault of the function (or of `command`), the
// init count and, when asked, the user.
unsigned entryError(State& s, const CallRecord& rec, bool needsUser, unsigned command = 0)
{
    // Faults are tested before the init count and the user, so a planned fault also hits, and is
    // used up by, a call that would have failed anyway. The function's own fault comes first; when
    // it hits, the countdown of the command's fault does not move.
    unsigned error = 0;
    if (faultHits(s, rec.function, error) || (command != 0 && faultHits(s, std::to_string(command), error)))
        return error;
    if (s.initCount <= 0)
        return Err::NotInitialised;
    if (needsUser && !s.users.count(rec.user))
        return Err::UnknownUser;
    return 0;
}

// Stops a channel: no callback runs after this returns, unless it is called from the
// channel's own callback (then the running callback is its last).
void stopChannel(const std::shared_ptr<Channel>& ch)
{
    {
        // The flag is set under the mutex so that it cannot fall between the thread's test of its
        // condition and its going to sleep, which would lose the wake-up.
        std::lock_guard<std::mutex> lock(ch->mutex);
        ch->stop = true;
    }
    ch->wake.notify_all();
    // The caller must not hold the state mutex: the stream thread may be waiting for it in
    // snapshotDevice, or its callback may be inside an SDK call, and the join would then never
    // end.
    if (ch->thread.joinable()) {
        // A thread cannot join itself. When detached, it returns from the callback, sees stop at
        // the top of its loop, marks itself finished and exits.
        if (ch->threadId == std::this_thread::get_id())
            ch->thread.detach();
        else
            ch->thread.join();
    }
}

// Copies the device under the lock so that rendering and the callback can work without it. Answers
// false, leaving out untouched, when the number is not in the set.
bool snapshotDevice(int32_t number, SimDevice& out)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto d = s.devices.find(number);
    if (d == s.devices.end())
        return false;
    out = d->second;
    return true;
}

// Body of a stream thread: wait until a frame is due, copy the device, build the payload, call
// back, count. It ends on stop or when the device is gone, and sets finished on both ways out,
// which a successor channel and pushFrames rely on.
void runChannel(std::shared_ptr<Channel> ch)
{
    // When a callback restarts its own stream, the old thread is still inside that callback.
    // Waiting for it to finish keeps the two channels' callbacks from overlapping.
    if (ch->predecessor) {
        std::unique_lock<std::mutex> lock(ch->predecessor->mutex);
        ch->predecessor->wake.wait(lock, [&] { return ch->predecessor->finished; });
    }
    // Drops the retired channel, so repeated restarts do not build up a chain of old ones.
    ch->predecessor.reset();
    FrameCache cache;
    SimDevice device;
    uint32_t frame = 0;
    const auto begin = std::chrono::steady_clock::now();
    // The device is read after each wait, so a change reaches the next frame; the pace
    // follows the rate of the frame before.
    uint32_t fps = 25;
    if (snapshotDevice(ch->device, device) && device.frameRate)
        fps = device.frameRate;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(ch->mutex);
            if (ch->pace == Pace::Step) {
                // Each pushFrames call raises target, and the thread runs until delivered has
                // caught up, then sleeps again.
                ch->wake.wait(lock, [&] { return ch->stop || ch->delivered < ch->target; });
            } else {
                // The due time counts from the start of the stream and not from the last frame, so
                // time spent in callbacks does not add up to drift: at 25 frames per second frame
                // 50 is due 2 seconds after begin. The 64-bit product matters, since frame *
                // 1000000 would pass 32 bits after frame 4294.
                const auto due = begin + std::chrono::microseconds(uint64_t(frame) * 1000000 / fps);
                ch->wake.wait_until(lock, due, [&] { return ch->stop; });
            }
            if (ch->stop)
                break;
        }
        // No device any more: the loop ends as it does for a stop, and waiters are told through
        // finished.
        if (!snapshotDevice(ch->device, device))
            break;
        fps = device.frameRate ? device.frameRate : 25;
        // Scripted frames come first, and the frame index runs on across the change: with three
        // scripted frames the renderer starts at index 3.
        const std::vector<uint8_t> buffer = frame < device.scriptedFrames.size()
            ? device.scriptedFrames[frame]
            : renderFrameCached(device, frame, ch->startMsecs, cache);
        uint8_t rec[FrameRecord::Size] = {};
        wr32(rec, FrameRecord::Stamp, frameStamp(frame, device.frameRate));
        // The record points into buffer, which lives for this pass of the loop, so a receiver that
        // wants the payload later has to copy it during the callback.
        wrPtr(rec, FrameRecord::Data, buffer.data());
        wr32(rec, FrameRecord::Length, uint32_t(buffer.size()));
        {
            // Rendering can take a while, so stop is tested again to spare a receiver a frame that
            // was asked to end in the meantime.
            std::lock_guard<std::mutex> lock(ch->mutex);
            if (ch->stop)
                break;
        }
        // No lock is held here, so the callback may stop or restart its own stream, or log out,
        // through the SDK functions.
        ch->callback(rec, ch->userPointer);
        ++frame;
        {
            std::lock_guard<std::mutex> lock(ch->mutex);
            ++ch->delivered;
        }
        ch->wake.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(ch->mutex);
        ch->finished = true;
    }
    ch->wake.notify_all();
}

// Empties both channel maps and hands over the channels. The caller holds the state mutex and
// calls stopChannel on each after releasing it.
std::vector<std::shared_ptr<Channel>> takeAllChannels(State& s)
{
    std::vector<std::shared_ptr<Channel>> all;
    for (auto& c : s.channels)
        all.push_back(c.second);
    s.channels.clear();
    s.userChannel.clear();
    return all;
}

// Builds the log entry of a get or set call from the caller's descriptors, before anything is
// checked or written, so refused calls are logged with their arguments too.
CallRecord describeConfig(const char* function, int user, unsigned command, const void* in80, const void* out)
{
    CallRecord rec;
    rec.function = function;
    rec.user = user;
    rec.command = command;
    if (in80) {
        const uint8_t* in = static_cast<const uint8_t*>(in80);
        const uint8_t* cond = static_cast<const uint8_t*>(rdPtr(in, InDesc::Cond));
        rec.conditionLength = rd32(in, InDesc::CondLen);
        rec.hasCondition = cond != nullptr;
        // The length is logged as given, but bytes are copied only up to a limit, here 64: a
        // condition of 100 bytes shows its length and no content. The input and output blocks have
        // the same rule at 1 MiB.
        if (cond && rec.conditionLength > 0 && rec.conditionLength <= 64)
            rec.condition.assign(cond, cond + rec.conditionLength);
        const uint8_t* input = static_cast<const uint8_t*>(rdPtr(in, InDesc::Input));
        rec.inputLength = rd32(in, InDesc::InputLen);
        rec.hasInput = input != nullptr;
        if (input && rec.inputLength > 0 && rec.inputLength <= (1u << 20))
            rec.input.assign(input, input + rec.inputLength);
    }
    if (out) {
        const uint8_t* o = static_cast<const uint8_t*>(out);
        const uint8_t* block = static_cast<const uint8_t*>(rdPtr(o, OutDesc::Output));
        rec.hasOutput = block != nullptr;
        rec.outputLength = rd32(o, OutDesc::OutputLen);
        if (block && rec.outputLength > 0 && rec.outputLength <= (1u << 20))
            rec.outputAtCall.assign(block, block + rec.outputLength);
    }
    return rec;
}

// Divides the commands between the two config functions: USB_GetDeviceConfig refuses what this
// accepts, and USB_SetDeviceConfig refuses the rest.
bool isSetCommand(unsigned command)
{
    return command == Cmd::StreamParam || command == Cmd::Config3007 || readBackOf(command) != 0;
}

// Copies a device file into a caller's buffer record (2054, 2066) and reports its length.
void answerFile(State& s, unsigned command, const std::vector<uint8_t>& file, uint8_t* rec, size_t lengthAt,
                size_t bufferAt)
{
    // One field serves both ways: the caller puts its buffer capacity there, and the file length
    // replaces it below. It has to be read before it is overwritten.
    const uint32_t capacity = rd32(rec, lengthAt);
    uint8_t* buffer = static_cast<uint8_t*>(rdPtr(rec, bufferAt));
    // The full file size is reported even when less fits: a 1500-byte file and a capacity of 1000
    // give 1000 copied bytes and a length of 1500. A null buffer copies nothing and so just asks
    // for the size.
    uint32_t reported = uint32_t(file.size());
    if (s.zeroBlocks.count(command)) {
        reported = 0;
    } else if (buffer && !file.empty()) {
        std::memcpy(buffer, file.data(), std::min<size_t>(file.size(), capacity));
    }
    // A forced length is applied last and wins over both the real size and the zero of a zeroed
    // command. The bytes copied stay the same.
    const auto forced = s.reportedLengths.find(command);
    if (forced != s.reportedLengths.end())
        reported = forced->second;
    wr32(rec, lengthAt, reported);
}

} // namespace

void simLog(const std::string& text)
{
    qWarning().noquote() << QString::fromStdString("VexSim: " + text);
}

// Returns the state to its starting values, with user, channel and device numbers counting from
// the beginning again. The call hook and the threads' last errors are not part of State and stay
// as they are.
void reset()
{
    State& s = state();
    std::vector<std::shared_ptr<Channel>> channels;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        channels = takeAllChannels(s);
    }
    // Streams end before the rest is cleared, and between the two locks, because their threads
    // need the state mutex to reach their end.
    for (auto& ch : channels)
        stopChannel(ch);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initCount = 0;
    s.devices.clear();
    s.nextDevice = 1;
    s.users.clear();
    s.nextUser = 0;
    s.nextChannel = 0;
    s.pace = Pace::RealTime;
    s.faults.clear();
    s.zeroBlocks.clear();
    s.stateScript.clear();
    s.repeatLast = false;
    s.scriptPos = 0;
    s.reportedLengths.clear();
    s.log.clear();
}

// Answers the number the device really got: the one asked for when it is positive and free,
// otherwise the next number.
int32_t addDevice(SimDevice device)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (device.deviceNumber <= 0 || s.devices.count(device.deviceNumber))
        device.deviceNumber = s.nextDevice;
    // Keeps nextDevice above every number in the map, so the fallback is free: after a device asks
    // for number 5, nextDevice is 6 and the next unnumbered device gets 6.
    s.nextDevice = std::max(s.nextDevice, device.deviceNumber) + 1;
    const int32_t number = device.deviceNumber;
    s.devices.emplace(number, std::move(device));
    return number;
}

int addDevices(std::vector<SimDevice> devices)
{
    int n = 0;
    for (auto& d : devices) {
        // addDevice locks for each device, and the mutex is not recursive, so no lock may be held
        // around this loop.
        addDevice(std::move(d));
        ++n;
    }
    return n;
}

// The change runs on the stored device under the state mutex, so a reader never sees it half done.
// It must not call functions that lock the state, such as device() or addDevice(), as that would
// block forever.
bool update(int32_t deviceNumber, const std::function<void(SimDevice&)>& change)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto d = s.devices.find(deviceNumber);
    if (d == s.devices.end())
        return false;
    change(d->second);
    return true;
}

std::optional<SimDevice> device(int32_t deviceNumber)
{
    SimDevice d;
    if (!snapshotDevice(deviceNumber, d))
        return std::nullopt;
    return d;
}

// Users logged in to the device stay logged in. Their config calls then fail with UnknownUser, and
// a running stream ends at its next frame.
bool removeDevice(int32_t deviceNumber)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.devices.erase(deviceNumber) > 0;
}

std::vector<int32_t> deviceNumbers()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<int32_t> numbers;
    for (const auto& entry : s.devices)
        numbers.push_back(entry.first);
    return numbers;
}

size_t deviceCount()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.devices.size();
}

// Applies to streams started from now on; a running channel keeps the pace it copied at its start.
void setPace(Pace pace)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.pace = pace;
}

namespace {

// The shared_ptr keeps the channel alive for the caller after the state mutex is released, even if
// the stream is stopped in the meantime.
std::shared_ptr<Channel> channelOf(int32_t user)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto id = s.userChannel.find(user);
    if (id == s.userChannel.end())
        return nullptr;
    const auto ch = s.channels.find(id->second);
    return ch == s.channels.end() ? nullptr : ch->second;
}

} // namespace

// Asks for n more frames and waits until their callbacks have returned. False means no channel, or
// one that ended first. It must not be called from the channel's own callback, since the count it
// waits for goes up after that callback returns.
bool pushFrames(int32_t user, uint32_t n)
{
    const std::shared_ptr<Channel> ch = channelOf(user);
    if (!ch)
        return false;
    std::unique_lock<std::mutex> lock(ch->mutex);
    // Counts from whichever is further on. With 10 delivered and a target of 0, as under real-time
    // pace, a push of 5 waits for 15; in step mode a second push made while one is pending adds to
    // it.
    ch->target = std::max(ch->target, ch->delivered) + n;
    const uint64_t goal = ch->target;
    ch->wake.notify_all();
    ch->wake.wait(lock, [&] { return ch->delivered >= goal || ch->stop || ch->finished; });
    return ch->delivered >= goal;
}

// Counts the user's current channel alone, so it starts at 0 again after a restart and answers 0
// once the stream is stopped.
uint64_t deliveredFrames(int32_t user)
{
    const std::shared_ptr<Channel> ch = channelOf(user);
    if (!ch)
        return 0;
    std::lock_guard<std::mutex> lock(ch->mutex);
    return ch->delivered;
}

bool channelRunning(int32_t user)
{
    const std::shared_ptr<Channel> ch = channelOf(user);
    if (!ch)
        return false;
    std::lock_guard<std::mutex> lock(ch->mutex);
    return !ch->stop && !ch->finished;
}

// The key is a function name or a command number in decimal. A new plan replaces the one under the
// same key, and an nth of 0 or less makes every call fail until reset or another plan.
void failCall(const std::string& functionOrCommand, unsigned sdkError, int nth, int times)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.faults[functionOrCommand] = Fault{sdkError, std::max(nth, 0), std::max(times, 1)};
}

void setCallHook(std::function<void(const std::string& function)> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    // An empty function becomes a null pointer, which runHook takes as no hook.
    g_hook = hook ? std::make_shared<const std::function<void(const std::string&)>>(std::move(hook)) : nullptr;
}

void failCommand(unsigned command, unsigned sdkError, int nth)
{
    failCall(std::to_string(command), sdkError, nth);
}

// Holds until reset. A device's raw record for the same command is answered first and is not
// zeroed.
void zeroBlock(unsigned command)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.zeroBlocks.insert(command);
}

// Replaces the script and starts it from the beginning. All users draw from this one script.
void scriptCommandState(std::vector<uint8_t> states, bool repeatLast)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stateScript = std::move(states);
    s.repeatLast = repeatLast;
    s.scriptPos = 0;
}

// Has an effect on the two file commands answered through answerFile, whose records carry a length
// field.
void reportLength(unsigned command, uint32_t length)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reportedLengths[command] = length;
}

std::vector<CallRecord> callLog()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.log;
}

void clearCallLog()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.clear();
}

// Command 0 counts the function's calls whatever their command. Failed calls count as well, since
// they are logged too.
size_t callCount(const std::string& function, unsigned command)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t n = 0;
    for (const CallRecord& r : s.log)
        if (r.function == function && (command == 0 || r.command == command))
            ++n;
    return n;
}

int32_t initCount()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.initCount;
}

} // namespace VexSim

using namespace VexSim;

extern "C" {

int USB_Init(void)
{
    runHook("USB_Init");
    State& s = state();
    bool load = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        CallRecord rec;
        rec.function = "USB_Init";
        unsigned error = 0;
        if (faultHits(s, rec.function, error))
            return fail(s, rec, error);
        ++s.initCount;
        rec.value = s.initCount;
        // The configuration is read on the first init and only when there are no devices, so
        // devices that a test added beforehand are not mixed with those of the file. USB_Cleanup
        // keeps the devices, so a later init does not load them twice.
        load = s.initCount == 1 && s.devices.empty();
        succeed(s, rec);
    }
    // Loading happens after the lock is released, because addDevices takes the state mutex itself.
    // If nothing loads, a line is logged and the init still succeeds.
    if (load) {
        const QByteArray path = qgetenv("VEXSIM_CONFIG");
        if (!path.isEmpty()) {
            std::string reason;
            if (loadConfigFile(path.toStdString(), &reason) == 0)
                simLog("no devices from " + path.toStdString() + ": " + reason);
        }
    }
    return 1;
}

int USB_Cleanup(void)
{
    runHook("USB_Cleanup");
    State& s = state();
    std::vector<std::shared_ptr<Channel>> channels;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        CallRecord rec;
        rec.function = "USB_Cleanup";
        if (const unsigned error = entryError(s, rec, false))
            return fail(s, rec, error);
        --s.initCount;
        rec.value = s.initCount;
        // Calls nest: after two inits the first cleanup just lowers the count, and the second ends
        // the streams and logs out all users. entryError refuses a call at 0, so the count does
        // not turn negative.
        if (s.initCount == 0) {
            channels = takeAllChannels(s);
            s.users.clear();
        }
        succeed(s, rec);
    }
    for (auto& ch : channels)
        stopChannel(ch);
    return 1;
}

int USB_SetLogToFile(int level, const char* folder, int autoDelete)
{
    runHook("USB_SetLogToFile");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec;
    rec.function = "USB_SetLogToFile";
    rec.value = level;
    rec.text = folder ? folder : "";
    unsigned error = 0;
    // The planned fault is tested directly and not through entryError, so this function also works
    // before USB_Init.
    if (faultHits(s, rec.function, error))
        return fail(s, rec, error);
    if (!folder)
        return fail(s, rec, Err::BadArgument);
    return succeed(s, rec);
}

unsigned USB_GetLastError(void)
{
    return t_error;
}

int USB_SetSDKLocalCfg(int type, void* record152)
{
    runHook("USB_SetSDKLocalCfg");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec;
    rec.function = "USB_SetSDKLocalCfg";
    rec.value = type;
    if (const unsigned error = entryError(s, rec, false))
        return fail(s, rec, error);
    if (type != 1 || !record152)
        return fail(s, rec, Err::BadArgument);
    rec.input.assign(static_cast<uint8_t*>(record152), static_cast<uint8_t*>(record152) + LocalCfg::Size);
    return succeed(s, rec);
}

int USB_GetDeviceCountEx(void* u16zero)
{
    runHook("USB_GetDeviceCountEx");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec;
    rec.function = "USB_GetDeviceCountEx";
    if (const unsigned error = entryError(s, rec, false))
        return fail(s, rec, error, -1);
    if (!u16zero)
        return fail(s, rec, Err::BadArgument, -1);
    rec.value = int32_t(s.devices.size());
    return succeed(s, rec, rec.value);
}

int USB_EnumDevices(int count, void* entries648)
{
    runHook("USB_EnumDevices");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec;
    rec.function = "USB_EnumDevices";
    rec.value = count;
    if (const unsigned error = entryError(s, rec, false))
        return fail(s, rec, error);
    if (count < 0 || (count > 0 && !entries648))
        return fail(s, rec, Err::BadArgument);
    uint8_t* out = static_cast<uint8_t*>(entries648);
    int i = 0;
    // Fills at most count entries in ascending device number. With count 4 and two devices, the
    // last two entries are left untouched, and the answer is 1, not the number filled.
    for (const auto& d : s.devices) {
        if (i >= count)
            break;
        uint8_t* e = out + size_t(i) * DeviceEntry::Size;
        std::memset(e, 0, DeviceEntry::Size);
        wr32(e, DeviceEntry::Number, uint32_t(d.second.deviceNumber));
        wr32(e, DeviceEntry::Vid, d.second.vid);
        wr32(e, DeviceEntry::Pid, d.second.pid);
        wrText(e, DeviceEntry::Text1, DeviceEntry::TextLen, d.second.entryText1);
        wrText(e, DeviceEntry::Text2, DeviceEntry::TextLen, d.second.entryText2);
        wrText(e, DeviceEntry::Serial, DeviceEntry::SerialLen, d.second.serial);
        // A raw entry replaces the whole record, including the fields just written. A shorter one
        // is padded with zeros and a longer one is cut to the entry size.
        if (!d.second.rawEntry.empty()) {
            std::memset(e, 0, DeviceEntry::Size);
            std::memcpy(e, d.second.rawEntry.data(), std::min<size_t>(d.second.rawEntry.size(), DeviceEntry::Size));
        }
        ++i;
    }
    return succeed(s, rec);
}

int USB_Login(void* login372, void* result356)
{
    runHook("USB_Login");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec;
    rec.function = "USB_Login";
    if (const unsigned error = entryError(s, rec, false))
        return fail(s, rec, error, -1);
    if (!login372 || !result356)
        return fail(s, rec, Err::BadArgument, -1);
    const uint8_t* login = static_cast<const uint8_t*>(login372);
    rec.outputAtCall.assign(login, login + Login::Size);
    if (rd32(login, Login::SizeField) != Login::Size)
        return fail(s, rec, Err::BadArgument, -1);
    const std::string serial = rdText(login, Login::Serial, Login::SerialLen);
    const int32_t number = int32_t(rd32(login, Login::Number));
    rec.text = serial;
    for (const auto& d : s.devices) {
        // A serial in the login record decides alone, and the device number counts only when the
        // serial is empty. If two devices share a serial, the one with the lower number is taken.
        if (serial.empty() ? d.first == number : d.second.serial == serial) {
            // Ids start at 0, which is why failure is -1, and are not given out again before
            // reset, so an old id does not come to mean a new login.
            const int32_t user = s.nextUser++;
            s.users[user] = d.first;
            rec.value = user;
            return succeed(s, rec, user);
        }
    }
    return fail(s, rec, Err::BadArgument, -1);
}

int USB_Logout(int user)
{
    runHook("USB_Logout");
    State& s = state();
    std::shared_ptr<Channel> channel;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        CallRecord rec;
        rec.function = "USB_Logout";
        rec.user = user;
        if (const unsigned error = entryError(s, rec, true))
            return fail(s, rec, error);
        s.users.erase(user);
        const auto id = s.userChannel.find(user);
        // The channel leaves both maps under the lock, so no other call can find it, and is
        // stopped once the lock is released.
        if (id != s.userChannel.end()) {
            channel = s.channels[id->second];
            s.channels.erase(id->second);
            s.userChannel.erase(id);
        }
        succeed(s, rec);
    }
    if (channel)
        stopChannel(channel);
    return 1;
}

int USB_GetDeviceConfig(int user, unsigned command, void* in80, void* out)
{
    runHook("USB_GetDeviceConfig");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec = describeConfig("USB_GetDeviceConfig", user, command, in80, out);
    if (const unsigned error = entryError(s, rec, true, command))
        return fail(s, rec, error);
    // entryError has already found this user, and the lock has been held since, so the iterator is
    // valid.
    const auto u = s.users.find(user);
    if (!in80 || !out)
        return fail(s, rec, Err::BadArgument);
    if (blockSize(command) == 0 || isSetCommand(command))
        return fail(s, rec, Err::Unsupported);
    const auto dev = s.devices.find(u->second);
    if (dev == s.devices.end())
        return fail(s, rec, Err::UnknownUser);
    const SimDevice& d = dev->second;
    uint8_t* block = static_cast<uint8_t*>(rdPtr(static_cast<uint8_t*>(out), OutDesc::Output));
    const uint32_t length = rd32(static_cast<uint8_t*>(out), OutDesc::OutputLen);
    if (!block)
        return fail(s, rec, Err::BadArgument);
    const auto raw = d.rawRecords.find(command);
    // Raw bytes take the place of the structured answer, cut or zero-padded to the room the caller
    // gave. The two file commands are left out because their block holds the caller's own buffer
    // pointer and capacity, which this would overwrite.
    if (raw != d.rawRecords.end() && command != Cmd::CalibrationFile && command != Cmd::IspBinFile) {
        const size_t room = command == Cmd::VideoCap
            ? (length == VideoCap::kListLength ? VideoCap::BufferSize : length)
            : std::min<size_t>(length, blockSize(command));
        std::memset(block, 0, room);
        if (!raw->second.empty())
            std::memcpy(block, raw->second.data(), std::min(room, raw->second.size()));
        return succeed(s, rec);
    }
    if (command == Cmd::VideoCap) {
        // A length equal to kListLength stands for the full list; another length is divided into
        // whole entries. Room for two entries and a device with five modes gives the first two.
        const size_t entries = length == VideoCap::kListLength ? VideoCap::MaxEntries : length / VideoCap::EntrySize;
        const size_t n = std::min(entries, d.videoCaps.size());
        if (s.zeroBlocks.count(command))
            return succeed(s, rec);
        for (size_t i = 0; i < n; ++i) {
            uint8_t* e = block + i * VideoCap::EntrySize;
            std::memset(e, 0, VideoCap::EntrySize);
            wr32(e, VideoCap::Width, d.videoCaps[i].first);
            wr32(e, VideoCap::Height, d.videoCaps[i].second);
        }
        return succeed(s, rec);
    }
    if (length < blockSize(command))
        return fail(s, rec, Err::BadArgument);
    if (command == Cmd::CalibrationFile) {
        answerFile(s, command, d.calibrationFile, block, CalFile::Length, CalFile::Buffer);
        return succeed(s, rec);
    }
    if (command == Cmd::IspBinFile) {
        answerFile(s, command, d.ispArchive, block, IspFile::Length, IspFile::Buffer);
        return succeed(s, rec);
    }
    std::vector<uint8_t> bytes = recordOf(d, command);
    // Zeroing comes first, so a zeroed capability block has no size in its leading field either.
    // Otherwise the two capability records get their own size there.
    if (s.zeroBlocks.count(command))
        std::fill(bytes.begin(), bytes.end(), 0);
    else if (command == Cmd::VideoCodeCaps || command == Cmd::StreamParamCaps)
        wr32(bytes.data(), 0, blockSize(command));
    std::memcpy(block, bytes.data(), blockSize(command));
    return succeed(s, rec);
}

int USB_SetDeviceConfig(int user, unsigned command, void* in80, void* out)
{
    runHook("USB_SetDeviceConfig");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec = describeConfig("USB_SetDeviceConfig", user, command, in80, out);
    if (const unsigned error = entryError(s, rec, true, command))
        return fail(s, rec, error);
    const auto u = s.users.find(user);
    if (!in80)
        return fail(s, rec, Err::BadArgument);
    if (!isSetCommand(command))
        return fail(s, rec, Err::Unsupported);
    const uint8_t* input = static_cast<const uint8_t*>(rdPtr(static_cast<uint8_t*>(in80), InDesc::Input));
    const uint32_t length = rd32(static_cast<uint8_t*>(in80), InDesc::InputLen);
    // The input may be longer than the block but not shorter, and applySet gets the full length.
    // The out descriptor may be null here, as it is just logged.
    if (!input || length < blockSize(command))
        return fail(s, rec, Err::BadArgument);
    const auto dev = s.devices.find(u->second);
    if (dev == s.devices.end())
        return fail(s, rec, Err::UnknownUser);
    // Written under the state mutex into the stored device, so a later get and the next frame of a
    // running stream see the whole change.
    applySet(dev->second, command, input, length);
    return succeed(s, rec);
}

int USB_GetCommandState(int user, void* state8)
{
    runHook("USB_GetCommandState");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    CallRecord rec;
    rec.function = "USB_GetCommandState";
    rec.user = user;
    if (const unsigned error = entryError(s, rec, true))
        return fail(s, rec, error);
    if (!state8 || rd32(static_cast<uint8_t*>(state8), CommandState::SizeField) != CommandState::Size)
        return fail(s, rec, Err::BadArgument);
    uint8_t answer = 0;
    // States {1, 2} answer 1, 2, 0, 0 and so on; with repeatLast they answer 1, 2, 2, 2, because
    // the position stays on the last entry. An empty script answers 0.
    if (s.scriptPos < s.stateScript.size()) {
        answer = s.stateScript[s.scriptPos];
        if (!(s.repeatLast && s.scriptPos + 1 == s.stateScript.size()))
            ++s.scriptPos;
    }
    static_cast<uint8_t*>(state8)[CommandState::State] = answer;
    rec.value = answer;
    return succeed(s, rec);
}

int USB_StartStreamCallback(int user, void* params152)
{
    runHook("USB_StartStreamCallback");
    State& s = state();
    std::shared_ptr<Channel> previous;
    std::shared_ptr<Channel> ch = std::make_shared<Channel>();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        CallRecord rec;
        rec.function = "USB_StartStreamCallback";
        rec.user = user;
        if (const unsigned error = entryError(s, rec, false))
            return fail(s, rec, error, -1);
        const auto u = s.users.find(user);
        if (u == s.users.end())
            return fail(s, rec, Err::UnknownUser, -1);
        const uint8_t* p = static_cast<const uint8_t*>(params152);
        if (!p || rd32(p, StreamParams::SizeField) != StreamParams::Size || !rdPtr(p, StreamParams::Callback))
            return fail(s, rec, Err::BadArgument, -1);
        ch->id = s.nextChannel++;
        ch->user = user;
        ch->device = u->second;
        ch->callback = reinterpret_cast<USB_StreamCallback>(rdPtr(p, StreamParams::Callback));
        ch->userPointer = rdPtr(p, StreamParams::User);
        ch->pace = s.pace;
        // The start time feeds the renderer. In step mode it comes from stepStartMsecs() and not
        // from the system clock.
        ch->startMsecs = s.pace == Pace::Step ? stepStartMsecs()
                                              : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::system_clock::now().time_since_epoch()).count();
        // A user has one channel, so a new start retires the old one. It is taken out of the map
        // here and stopped below without the lock.
        const auto old = s.userChannel.find(user);
        if (old != s.userChannel.end()) {
            previous = s.channels[old->second];
            s.channels.erase(old->second);
        }
        ch->predecessor = previous;
        // The thread exists before anyone can find the channel (its first step waits for
        // this lock).
        ch->thread = std::thread(runChannel, ch);
        // Set while the state mutex is still held. The new thread has to pass snapshotDevice
        // before its first callback, so stopChannel can rely on this id when called from that
        // callback.
        ch->threadId = ch->thread.get_id();
        s.channels[ch->id] = ch;
        s.userChannel[user] = ch->id;
        rec.value = ch->id;
        succeed(s, rec, ch->id);
    }
    // The new thread is already waiting for the old one to finish. Called from the old channel's
    // callback, this detaches instead of joining, and the new stream begins once that callback
    // returns.
    if (previous)
        stopChannel(previous);
    return ch->id;
}

int USB_StopChannel(int user, int channel)
{
    runHook("USB_StopChannel");
    State& s = state();
    std::shared_ptr<Channel> ch;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        CallRecord rec;
        rec.function = "USB_StopChannel";
        rec.user = user;
        rec.value = channel;
        if (const unsigned error = entryError(s, rec, true))
            return fail(s, rec, error);
        const auto found = s.channels.find(channel);
        // Another user's channel is refused like one that does not exist, and so is a second stop
        // of the same channel.
        if (found == s.channels.end() || found->second->user != user)
            return fail(s, rec, Err::ChannelNotOpen);
        ch = found->second;
        s.channels.erase(found);
        // The user's entry can be dropped without comparing ids, because a user's single running
        // channel is the one just found.
        s.userChannel.erase(user);
        succeed(s, rec);
    }
    stopChannel(ch);
    return 1;
}

} // extern "C"
