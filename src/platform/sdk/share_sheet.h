#pragma once

#include <string>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// What the platform share sheet is handed (the room photo's share): a send action with a text and a
// file, the file's content address from the app's file provider, its type, read permission for the
// receiving app, and the chooser's title.
struct ShareRequest {
    std::string text;
    std::string filePath;
    std::string contentUri;
    std::string mimeType = "image/png";
    bool grantRead = true;
    std::string chooserTitle = "Share via";

    // The file's address from the app's file provider: "content://" + the application id +
    // ".provider/" + the file's name.
    static std::string ContentUriFor(const std::string& filePath);
    // A request for this text and file with the defaults above.
    static ShareRequest ForFile(std::string text, std::string filePath);
};

// The platform share sheet. While it is open the app has no focus; it comes back when the
// player returns. Main thread only.
class IShareSheet : public ServiceSlot<IShareSheet> {
  public:
    virtual ~IShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace pev::sdk
