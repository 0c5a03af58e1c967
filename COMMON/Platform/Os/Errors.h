#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

namespace Os
{
/// Throws errno as a std::system_error whose message begins with what the call was about.
[[noreturn]] inline void ThrowLastError(std::string_view subject)
{
    const int code = errno;
    throw std::system_error(code, std::generic_category(), std::string(subject));
}

/// Repeats a system call for as long as signals interrupt it.
template <typename Call> auto RetryIfInterrupted(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}
} // namespace Os
