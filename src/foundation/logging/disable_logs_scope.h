#pragma once

namespace pev {

// Mutes the engine log for the length of a scope. Only one scope is active at a time: a
// Create while one is active returns an invalid scope that changes nothing, so only the
// outermost of nested scopes switches logging back on. The destructor disposes.
// Main thread only.
class DisableLogsScope {
  public:
    // An invalid scope when one is active already; otherwise the log is switched off.
    [[nodiscard]] static DisableLogsScope Create();

    DisableLogsScope() = default;
    DisableLogsScope(DisableLogsScope&& other) noexcept;
    DisableLogsScope& operator=(DisableLogsScope&& other) noexcept;
    DisableLogsScope(const DisableLogsScope&) = delete;
    DisableLogsScope& operator=(const DisableLogsScope&) = delete;
    ~DisableLogsScope() { Dispose(); }

    // A valid scope becomes invalid, clears the active mark and switches the log on again;
    // an invalid one does nothing.
    void Dispose();
    bool IsValid() const { return _isValid; }
    static bool IsActive() { return _isActive; }

  private:
    explicit DisableLogsScope(bool isValid) : _isValid(isValid) {}

    bool _isValid = false;
    static inline bool _isActive = false;
};

}  // namespace pev
