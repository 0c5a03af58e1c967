#pragma once

#include "COMMON/Datatypes/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace Network
{
class cSocket;

/// The socket error of an address and port that another socket holds already.
constexpr int32_t SOCKET_ERROR_ADDRESS_IN_USE = 10048;

/// A failure of the network layer.
class cNetworkException : public cException
{
public:
    cNetworkException(std::string_view description, int32_t code, const cSocket* socket);

    /// A socket error code; 0 for a failure of another kind.
    int32_t GetCode() const { return m_Code; }

    /// The socket concerned, if any. It may be gone by now, so this is only good for comparing.
    const cSocket* GetSocket() const { return m_Socket; }

protected:
    /// A failure without code or text.
    cNetworkException() = default;

private:
    int32_t m_Code = 0;
    const cSocket* m_Socket = nullptr;
};

/// An interface could not start.
class cNetworkError : public cNetworkException
{
public:
    explicit cNetworkError(const cNetworkException& cause) : cNetworkException(cause) {}
};

/// A wait ran out.
class cTimeOut : public cNetworkException
{
public:
    cTimeOut() = default;
};

[[noreturn]] void ReportError(std::string_view description, int32_t code = 0, const cSocket* socket = nullptr);

/// Throws an error that is described by the name of its code.
[[noreturn]] void ReportSocketError(int32_t code, const cSocket* socket = nullptr);

/// A socket error in the system's words and by its name, as "Address already in use, WSAEADDRINUSE"; only the
/// name where the system has no words for it.
std::string DescribeSocketError(int32_t code);

/// Throws a failure of the socket layer again, as the socket error that stands for it.
[[noreturn]] void ReportLastSocketError(const std::system_error& error, const cSocket* socket = nullptr);
} // namespace Network
