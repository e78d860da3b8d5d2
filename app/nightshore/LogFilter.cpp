/*
 * Chooses the engine log's handler: the default writer, or a filter that tags each line with its
 * type.
 */
#include "app/nightshore/LogFilter.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace nightshore {

void InstallRunLog(bool verbose) {
    using engine::Log;
    if (verbose) {
        Log::SetHandler(nullptr);  // the default writer: every line
        return;
    }
    // A string_view need not end in a null, so the message's length bounds the print.
    Log::SetHandler([](engine::LogType type, std::string_view message) {
        if (type != engine::LogType::Log)
            std::fprintf(stderr, "[%s] %.*s\n", Log::TypeName(type), int(message.size()), message.data());
    });
}

}  // namespace nightshore
