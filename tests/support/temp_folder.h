#pragma once

#include <string>

namespace pev::test {

// A fresh folder under the system temp dir, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// A temp data folder installed as the app's persistent data path (and preferences store)
// for the life of the scope; the previous settings come back afterwards.
class TempDataFolder : public TempFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();

  private:
    std::string previous_;
};

}  // namespace pev::test
