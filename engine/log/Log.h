// The application log: the one report channel. One installable handler writes lines (to stderr by
// default); any number of subscribers receive every line with its stack trace and kind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

class Log {
public:
    using Handler = std::function<void(LogType, std::string_view message)>;
    using Subscriber = std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;

    // Writing ------------------------------------------------------------------------------------
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(std::string_view message) { Write(LogType::Exception, message); }
    static void Assert(std::string_view message) { Write(LogType::Assert, message); }
    static void Write(LogType type, std::string_view message);

    // Routing ------------------------------------------------------------------------------------
    // Replaces the line writer; an empty handler restores the default (stderr).
    static void SetHandler(Handler handler);
    // Returns an id for Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);
    static void ResetForTests();  // default handler, no subscribers

    static std::string CaptureStackTrace(int skipFrames = 1);
    static const char* TypeName(LogType type);
};

// Our own bugs: a failed condition logs an assert line with its message (handled like any log line).
#define ENGINE_ASSERT(cond)                                                                         \
    do {                                                                                            \
        if (!(cond)) ::engine::Log::Assert(std::string("assertion failed: ") + #cond + " at " +   \
                                           __FILE__ + ":" + std::to_string(__LINE__));              \
    } while (0)

}  // namespace engine
