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

    // Checks (through the macros below) ----------------------------------------------------------
    // Whether a failed ENGINE_ASSERT stops the process after logging. On by default in debug builds;
    // the test runner turns it on; a release game logs the assert line (the error popup shows it).
    static void SetStopOnAssert(bool stop);
    static bool StopOnAssert();
    static void AssertFailed(const char* condition, const char* file, int line);
    static void PreconditionFailed(std::string_view context, const char* condition, const char* file, int line);
    static void IndexOutOfRange(std::string_view context, const char* indexExpression, long long index, long long count,
                                const char* file, int line);
    static const char* TypeName(LogType type);
};

// Checks -----------------------------------------------------------------------------------------
//
// Preconditions of public entry points (a caller's mistake the program survives): on failure they
// log an error naming the file, the line, the failed condition and what was being done, then return
// the stated value from the enclosing function (nothing for a void function):
//
//     Transform* Transform::GetChild(int index) const {
//         ENGINE_REQUIRE_INDEX(index, childCount(), "GetChild on '" + gameObject()->name + "'", nullptr);
//     ENGINE_REQUIRE(width > 0 && height > 0, "Sprite::Create", nullptr);
//     ENGINE_REQUIRE(clip, "AudioSource::PlayOneShot");                  // void: plain return
//
// The context is only built when the check fails. ENGINE_ASSERT is for our own invariants: a failure
// is a bug, logged as an assert line and then, in debug builds and under the tests, stops the process
// (see Log::SetStopOnAssert) instead of carrying on with a broken state.
#define ENGINE_REQUIRE(cond, context, ...)                                         \
    do {                                                                           \
        if (!(cond)) [[unlikely]] {                                                \
            ::engine::Log::PreconditionFailed(context, #cond, __FILE__, __LINE__); \
            return __VA_ARGS__;                                                    \
        }                                                                          \
    } while (0)

// `index` must lie in [0, count): the error line names both numbers.
#define ENGINE_REQUIRE_INDEX(index, count, context, ...)                                                     \
    do {                                                                                                     \
        const long long engineIndex_ = static_cast<long long>(index);                                        \
        const long long engineCount_ = static_cast<long long>(count);                                        \
        if (engineIndex_ < 0 || engineIndex_ >= engineCount_) [[unlikely]] {                                 \
            ::engine::Log::IndexOutOfRange(context, #index, engineIndex_, engineCount_, __FILE__, __LINE__); \
            return __VA_ARGS__;                                                                              \
        }                                                                                                    \
    } while (0)

#define ENGINE_ASSERT(cond)                                         \
    do {                                                            \
        if (!(cond)) [[unlikely]]                                   \
            ::engine::Log::AssertFailed(#cond, __FILE__, __LINE__); \
    } while (0)

}  // namespace engine
