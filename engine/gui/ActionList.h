// An ordered list of actions run by a UI control (a button's click, a slider's value change).
// Listeners can be added, all removed, or the whole list replaced by assigning a new one:
//     button->onClick = ActionList<>();  button->onClick.AddListener(...);
// Invoke runs a copy of the list, so a listener may change the list it is in.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class ActionList {
public:
    using Action = std::function<void(Args...)>;

    void AddListener(Action action) {
        if (action) _actions.push_back(std::move(action));
    }
    void RemoveAllListeners() { _actions.clear(); }
    int Count() const { return int(_actions.size()); }

    void Invoke(Args... args) const {
        if (_actions.empty()) return;
        std::vector<Action> running = _actions;  // listeners may edit the list
        for (auto& a : running) a(args...);
    }

private:
    std::vector<Action> _actions;
};

}  // namespace engine
