#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <memory>

namespace Os
{
class cLinkServer;
}

/// Lets a second start of the game hand its command line to the program that is running already.
/// Nothing is ever reported: a text that cannot be handed over is lost.
class cDDEOptionsLink : public tSingleton<cDDEOptionsLink>
{
public:
    enum class eMode
    {
        Server, ///< The running program.
        Client, ///< The second one.
    };

    /// Longer texts are cut.
    static constexpr size_t MAX_PARAM_LENGTH = 511;

    /// Replaces the program's link, which lasts until Destroy or the program's end.
    static void Create(eMode mode);

    /// Null if there is none.
    static cDDEOptionsLink* Get() { return GetIfExists(); }

    explicit cDDEOptionsLink(eMode mode);
    ~cDDEOptionsLink();

    /// For the server. Texts are taken only between these two.
    void StartServer();
    void StopServer();

    /// For the server: the latest text that was handed over, once; otherwise an empty one.
    CString GetParam();

    /// For the client. It does not wait for the text to be fetched.
    void SendParam(std::string_view text) const;

private:
    friend tSingleton;
    cDDEOptionsLink();

    void Poll();

    eMode m_Mode = eMode::Server;
    std::unique_ptr<Os::cLinkServer> m_Server;
    CString m_Param;
};
