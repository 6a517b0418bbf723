#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"

namespace pev::engine {

// The in-game debug console: while its object is active it lists the log lines (the newest
// `capacity`), and it can be opened over the game to read them.
class DebugConsole : public Behaviour {
  public:
    struct Line {
        std::string message;
        LogType type;
    };

    int capacity = 500;

    void Show() { isOpen_ = true; }
    void Hide() { isOpen_ = false; }
    bool IsOpen() const { return isOpen_; }
    const std::deque<Line>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  protected:
    void OnEnable() override;
    void OnDisable() override { listening_.Reset(); }

  private:
    void Append(const std::string& message, LogType type);

    std::deque<Line> lines_;
    bool isOpen_ = false;
    Subscription listening_;
};

}  // namespace pev::engine
