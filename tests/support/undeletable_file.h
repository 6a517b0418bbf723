#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "platform/base/file_system.h"

namespace pev::test {

// Makes a path impossible to delete or move for the life of the scope: a file (its folder
// read-only for an ordinary user, the immutable flag for root, who may delete in read-only
// folders), or a whole folder, in which nothing can then be created, moved or deleted.
class UndeletableFile {
  public:
    enum class Scope { File, Folder };

    explicit UndeletableFile(std::string path, Scope scope = Scope::File)
        : folder_(scope == Scope::Folder ? path : Path::GetDirectoryName(path)),
          target_(scope == Scope::Folder ? folder_ : std::move(path)) {
        if (::geteuid() != 0) {
            active_ = ::chmod(folder_.c_str(), 0555) == 0;
            return;
        }
        immutable_ = active_ = SetImmutable(true);
    }
    ~UndeletableFile() {
        if (!active_) return;
        if (immutable_)
            SetImmutable(false);
        else
            ::chmod(folder_.c_str(), 0755);
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;
    bool Active() const { return active_; }

  private:
    bool SetImmutable(bool on) const {
        const int fd = ::open(target_.c_str(), O_RDONLY);
        int flags = 0;
        bool done = false;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
        return done;
    }

    std::string folder_;
    std::string target_;
    bool active_ = false;
    bool immutable_ = false;
};

}  // namespace pev::test
