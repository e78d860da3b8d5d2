/*
 * Sends each log line to one handler and then to the subscribers, and formats the reports of
 * failed checks. The check functions build their text and go through Write like ordinary messages,
 * so they reach the same receivers. All of it shares one LogState, which has no lock of its own.
 */
#include "engine/log/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    Log::Handler handler;
#ifdef NDEBUG
    bool stopOnAssert = false;
#else
    bool stopOnAssert = true;
#endif
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    int nextId = 1;
    bool writing = false;  // a subscriber that logs must not recurse forever
};
// Built on first use, so logging already works while other static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}
void DefaultHandler(LogType type, std::string_view message) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", Log::TypeName(type), int(message.size()), message.data());
}
}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogType type, std::string_view message) {
    LogState& s = State();
    if (s.handler) s.handler(type, message);
    else DefaultHandler(type, message);
    // A line logged from inside a subscriber still reaches the handler above but goes to no
    // subscriber.
    if (s.writing || s.subscribers.empty()) return;
    s.writing = true;
    std::string text(message);
    // Plain information lines carry an empty trace, which spares them the cost of capturing one.
    // The 2 skips CaptureStackTrace and Write themselves.
    std::string trace = (type == LogType::Log) ? std::string() : CaptureStackTrace(2);
    auto subscribers = s.subscribers;  // a subscriber may unsubscribe while being called
    for (auto& [id, fn] : subscribers) fn(text, trace, type);
    s.writing = false;
}

void Log::SetStopOnAssert(bool stop) { State().stopOnAssert = stop; }
bool Log::StopOnAssert() { return State().stopOnAssert; }

namespace {
// "engine/scene/Ref.h:33" rather than the build machine's absolute path.
std::string_view SourcePath(const char* file) {
    // The view points into `file`, which must outlive it; __FILE__ literals do. A path outside the
    // root is returned whole.
    std::string_view path(file), root(NIGHTSHORE_SOURCE_DIR "/");
    if (path.starts_with(root)) path.remove_prefix(root.size());
    return path;
}
std::string Where(const char* file, int line) { return std::string(SourcePath(file)) + ":" + std::to_string(line); }
}  // namespace

void Log::AssertFailed(const char* condition, const char* file, int line) {
    Assert(std::string("assertion failed: ") + condition + " at " + Where(file, line));
    if (State().stopOnAssert) {
        // abort() need not flush open streams, so without this the last log lines could be lost.
        std::fflush(nullptr);
        std::abort();
    }
}

void Log::PreconditionFailed(std::string_view context, const char* condition, const char* file, int line) {
    Error(std::string(context) + ": requires " + condition + " (" + Where(file, line) + ")");
}

void Log::IndexOutOfRange(std::string_view context, const char* indexExpression, long long index, long long count,
                          const char* file, int line) {
    // Index 5 of 3 passed as `i` reads "context: i 5 is out of range [0, 3) (file:line)".
    Error(std::string(context) + ": " + indexExpression + " " + std::to_string(index) + " is out of range [0, " +
          std::to_string(count) + ") (" + Where(file, line) + ")");
}

void Log::SetHandler(Handler handler) { State().handler = std::move(handler); }

int Log::Subscribe(Subscriber subscriber) {
    LogState& s = State();
    s.subscribers.emplace_back(s.nextId, std::move(subscriber));
    // Ids only count up, and ResetForTests does not restart them, so an old id cannot remove a
    // newer subscriber.
    return s.nextId++;
}

void Log::Unsubscribe(int id) {
    auto& subs = State().subscribers;
    std::erase_if(subs, [id](const auto& p) { return p.first == id; });
}

void Log::ResetForTests() {
    State().handler = nullptr;
    State().subscribers.clear();
}

// Returns one line per frame, innermost first, looking at no more than 32 frames. If the symbols
// cannot be allocated the result is empty.
std::string Log::CaptureStackTrace(int skipFrames) {
    void* frames[32];
    int n = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    for (int i = skipFrames; i < n && symbols; ++i) {
        std::string line = symbols[i];
        // "binary(mangled+0x12) [0x...]": demangle the name where we can.
        auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
        // In "app(_ZN3Foo3BarEv+0x12)" the bracket is at 3 and the plus at 17, so the 13
        // characters between them demangle to "Foo::Bar()", which replaces the whole line. A frame
        // with no name, like "app(+0x12)", stays raw.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            if (status == 0 && demangled) line = demangled;
            std::free(demangled);
        }
        out += line;
        out += '\n';
    }
    // backtrace_symbols returns a single block, so the strings in it must not be freed one by one.
    std::free(symbols);
    return out;
}

}  // namespace engine
