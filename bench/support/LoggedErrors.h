// Benches run the game's code on its own log: an error line there means the measured run went
// wrong, so each is printed as it comes and counted, and a bench that saw one fails.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/log/Log.h"

namespace bench {

// Installs the handler; the count it returns grows with every error or exception logged.
inline const int& CountLoggedErrors() {
    static int errors = 0;
    engine::Log::SetHandler([](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Error || type == engine::LogType::Exception) {
            ++errors;
            std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
        }
    });
    return errors;
}

}  // namespace bench
