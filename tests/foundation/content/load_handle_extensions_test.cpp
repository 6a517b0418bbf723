/*
 * Checks what is logged for a load handle in six states. Invalid and failed handles must give
 * exactly one error that starts with the caller's label, while successful and still running ones
 * must give nothing. The handles are built directly from operations, with no content system
 * involved.
 */
#include "foundation/content/load_handle_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/content/async_operation.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

using content::AsyncOperation;

// Finish takes over the outcome and WaitForCompletion brings the operation to its end on the spot,
// so the case table can be filled without running frames.
std::shared_ptr<AsyncOperation> Finished(AsyncOperation::Outcome outcome) {
    auto op = AsyncOperation::Create("test", net::MainContextPost());
    op->Finish(std::move(outcome));
    op->WaitForCompletion();
    return op;
}

TEST(LoadHandleExtensionsTest, EachOutcomeIsLoggedUnderTheLabel) {
    test::TestApp app;
    struct Case {
        const char* title;
        content::AsyncOperationHandle<int> handle;
        const char* expected;  // empty: nothing is logged
    };
    auto released =
        content::AsyncOperationHandle<int>(Finished(AsyncOperation::Outcome::Success(5)));
    // Released before the table copies it, so the handle stored in the case is no longer valid
    // either.
    released.Release();
    const Case cases[] = {
        {"default handle", {}, "Load(x) | The content handle is not valid."},
        {"released handle", released, "Load(x) | The content handle is not valid."},
        {"failure with exception",
         content::AsyncOperationHandle<int>(Finished(AsyncOperation::Outcome::Failure(
             std::make_exception_ptr(std::runtime_error("host unreachable"))))),
         "Load(x) | The content operation raised an exception: host unreachable"},
        // The content system gives every failure an exception, naming the operation.
        {"failure the system explained",
         content::AsyncOperationHandle<int>(Finished(AsyncOperation::Outcome::Failure(nullptr))),
         "Load(x) | The content operation raised an exception: test failed."},
        {"success",
         content::AsyncOperationHandle<int>(Finished(AsyncOperation::Outcome::Success(5))), ""},
        {"still running",
         content::AsyncOperationHandle<int>(
             AsyncOperation::Create("running", net::MainContextPost())),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new capture for each case keeps the entries apart, so exactly one can be demanded
        // below.
        test::LogCapture log;
        LoadHandleExtensions::LogIfException(c.handle, "Load(x)");
        // The expected text is a plain character pointer, so it is turned into a string to test
        // its content.
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(log.Entries().empty());
        } else {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
            EXPECT_EQ(log.Entries()[0].message, c.expected);
        }
    }
}

}  // namespace
}  // namespace pev
