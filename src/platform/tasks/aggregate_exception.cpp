/*
 * Gathers several exceptions into one whose message names each of them, and can unfold nested
 * aggregates or print them in full.
 */
#include "platform/tasks/aggregate_exception.h"

#include <utility>

#include "platform/tasks/task_failures.h"

namespace pev::tasks {
namespace {

constexpr const char* kDefaultMessage = "One or more errors occurred.";

// An exception_ptr can be read only by rethrowing it. The pointer must not be null, which the
// constructor sees to.
std::string MessageOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Goes depth first, so order is kept: A, (B, (C)), D becomes A, B, C, D.
void FlattenInto(const std::vector<std::exception_ptr>& in, std::vector<std::exception_ptr>& out) {
    for (const auto& e : in) {
        try {
            std::rethrow_exception(e);
        } catch (const AggregateException& agg) {
            FlattenInto(agg.InnerExceptions(), out);
        } catch (...) {
            out.push_back(e);
        }
    }
}

}  // namespace

AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException(kDefaultMessage, std::move(inner)) {}

AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : inner_(std::move(inner)), what_(std::move(message)) {
    // Null entries go first, because rethrowing a null pointer is undefined. Two errors "a" and
    // "b" then give "One or more errors occurred. (a) (b)".
    std::erase(inner_, nullptr);
    // Like the standard library's aggregate, the summary names each inner message.
    for (const auto& e : inner_) what_ += " (" + MessageOf(e) + ")";
}

std::exception_ptr AggregateException::InnerException() const {
    return inner_.empty() ? nullptr : inner_.front();
}

AggregateException AggregateException::Flatten() const {
    std::vector<std::exception_ptr> flat;
    FlattenInto(inner_, flat);
    // The result gets the default message: what_ already holds the inner messages, and reusing it
    // would repeat them.
    return AggregateException(flat);
}

std::string AggregateException::ToString() const {
    std::string out = "pev::tasks::AggregateException: " + what_;
    for (std::size_t i = 0; i < inner_.size(); ++i) {
        out +=
            "\n ---> (Inner Exception #" + std::to_string(i) + ") " + ExceptionToString(inner_[i]);
    }
    return out;
}

}  // namespace pev::tasks
