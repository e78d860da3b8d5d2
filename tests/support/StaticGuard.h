// Restores a static (or any variable) when the test's scope ends, however the test ends:
//
//     test::StaticGuard font(Font::regularPath, "/nonexistent/NoSuchFont.ttf");
//     test::StaticGuard ocean(content::GameSceneSettings::ocean, true);
#pragma once

#include <utility>

namespace engine::test {

template <class T>
class StaticGuard {
public:
    explicit StaticGuard(T& variable) : _variable(variable), _saved(variable) {}
    template <class U>
    StaticGuard(T& variable, U&& value) : StaticGuard(variable) {
        _variable = std::forward<U>(value);
    }
    ~StaticGuard() { _variable = std::move(_saved); }
    StaticGuard(const StaticGuard&) = delete;
    StaticGuard& operator=(const StaticGuard&) = delete;

private:
    T& _variable;
    T _saved;
};

}  // namespace engine::test
