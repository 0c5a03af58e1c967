#include "COMMON/Network/NetworkException.h"

#include <algorithm>
#include <cerrno>

namespace Network
{
namespace
{
struct cSocketError
{
    int32_t m_Code;
    const char* m_Name;
    int m_SystemError = 0; ///< The errno value that it stands for, if there is one.
};

constexpr cSocketError SOCKET_ERRORS[] = {
    {10004, "WSAEINTR", EINTR},
    {10009, "WSAEBADF", EBADF},
    {10013, "WSAEACCES", EACCES},
    {10014, "WSAEFAULT", EFAULT},
    {10022, "WSAEINVAL", EINVAL},
    {10024, "WSAEMFILE", EMFILE},
    {10035, "WSAEWOULDBLOCK", EWOULDBLOCK},
    {10036, "WSAEINPROGRESS", EINPROGRESS},
    {10037, "WSAEALREADY", EALREADY},
    {10038, "WSAENOTSOCK", ENOTSOCK},
    {10039, "WSAEDESTADDRREQ", EDESTADDRREQ},
    {10040, "WSAEMSGSIZE", EMSGSIZE},
    {10041, "WSAEPROTOTYPE", EPROTOTYPE},
    {10042, "WSAENOPROTOOPT", ENOPROTOOPT},
    {10043, "WSAEPROTONOSUPPORT", EPROTONOSUPPORT},
    {10044, "WSAESOCKTNOSUPPORT", ESOCKTNOSUPPORT},
    {10045, "WSAEOPNOTSUPP", EOPNOTSUPP},
    {10046, "WSAEPFNOSUPPORT", EPFNOSUPPORT},
    {10047, "WSAEAFNOSUPPORT", EAFNOSUPPORT},
    {10048, "WSAEADDRINUSE", EADDRINUSE},
    {10049, "WSAEADDRNOTAVAIL", EADDRNOTAVAIL},
    {10050, "WSAENETDOWN", ENETDOWN},
    {10051, "WSAENETUNREACH", ENETUNREACH},
    {10052, "WSAENETRESET", ENETRESET},
    {10053, "WSAECONNABORTED", ECONNABORTED},
    {10054, "WSAECONNRESET", ECONNRESET},
    {10055, "WSAENOBUFS", ENOBUFS},
    {10056, "WSAEISCONN", EISCONN},
    {10057, "WSAENOTCONN", ENOTCONN},
    {10058, "WSAESHUTDOWN", ESHUTDOWN},
    {10059, "WSAETOOMANYREFS", ETOOMANYREFS},
    {10060, "WSAETIMEDOUT", ETIMEDOUT},
    {10061, "WSAECONNREFUSED", ECONNREFUSED},
    {10062, "WSAELOOP", ELOOP},
    {10063, "WSAENAMETOOLONG", ENAMETOOLONG},
    {10064, "WSAEHOSTDOWN", EHOSTDOWN},
    {10065, "WSAEHOSTUNREACH", EHOSTUNREACH},
    {10066, "WSAENOTEMPTY", ENOTEMPTY},
    {10067, "WSAEPROCLIM"},
    {10068, "WSAEUSERS", EUSERS},
    {10069, "WSAEDQUOT", EDQUOT},
    {10070, "WSAESTALE", ESTALE},
    {10071, "WSAEREMOTE", EREMOTE},
    {10091, "WSASYSNOTREADY"},
    {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALISED"},
    {10101, "WSAEDISCON"},
    {10102, "WSAENOMORE"},
    {10103, "WSAECANCELLED"},
    {10104, "WSAEINVALIDPROCTABLE"},
    {10105, "WSAEINVALIDPROVIDER"},
    {10106, "WSAEPROVIDERFAILEDINIT"},
    {10107, "WSASYSCALLFAILURE"},
    {10108, "WSASERVICE_NOT_FOUND"},
    {10109, "WSATYPE_NOT_FOUND"},
    {10110, "WSA_E_NO_MORE"},
    {10111, "WSA_E_CANCELLED"},
    {10112, "WSAEREFUSED"},
    {11001, "WSAHOST_NOT_FOUND"},
    {11002, "WSATRY_AGAIN"},
    {11003, "WSANO_RECOVERY"},
    {6, "WSA_INVALID_HANDLE"},
    {87, "WSA_INVALID_PARAMETER"},
    {8, "WSA_NOT_ENOUGH_MEMORY", ENOMEM},
};
} // namespace

cNetworkException::cNetworkException(std::string_view description, int32_t code, const cSocket* socket)
    : cException(CStringFormat("The following error occured: %s", description)), m_Code(code), m_Socket(socket)
{
}

void ReportError(std::string_view description, int32_t code, const cSocket* socket)
{
    throw cNetworkException(description, code, socket);
}

void ReportSocketError(int32_t code, const cSocket* socket)
{
    const auto* known = std::ranges::find(SOCKET_ERRORS, code, &cSocketError::m_Code);
    ReportError(known != std::end(SOCKET_ERRORS) ? known->m_Name : "Unknown error!!!", code, socket);
}

std::string DescribeSocketError(int32_t code)
{
    const auto* known = std::ranges::find(SOCKET_ERRORS, code, &cSocketError::m_Code);
    if (known == std::end(SOCKET_ERRORS))
        return "Unknown error!!!";
    if (known->m_SystemError == 0)
        return known->m_Name;
    return std::system_category().message(known->m_SystemError) + ", " + known->m_Name;
}

void ReportLastSocketError(const std::system_error& error, const cSocket* socket)
{
    const auto* known = std::ranges::find(SOCKET_ERRORS, error.code().value(), &cSocketError::m_SystemError);
    ReportSocketError(known != std::end(SOCKET_ERRORS) ? known->m_Code : 0, socket);
}
} // namespace Network
