#pragma once

#include <string>

namespace pev {

// Reads the build's source-control revision from the text resource "commit-hash", for the
// test users' label and the contact-us report. The build writes the resource into its own
// tree; an installed game may ship it among its assets instead.
class CommitHashLoader {
  public:
    static constexpr const char* kResourceName = "commit-hash";
    static constexpr const char* kMissingError = "Failed to find commit hash.";

    // Looks in the build's generated resources, then in the engine's assets.
    CommitHashLoader();
    // Looks in `resourceFolder`, then in the engine's assets.
    explicit CommitHashLoader(const std::string& resourceFolder);

    const std::string& CommitHash() const { return _commitHash; }

    // Where this build wrote its generated resources; empty when it wrote none.
    static std::string GeneratedResourceFolder();

  private:
    void Load(const std::string& resourceFolder);

    std::string _commitHash;
};

}  // namespace pev
