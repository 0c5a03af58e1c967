#include "COMMON/Network/NetLog.h"
#include "COMMON/Platform/Os/Clock.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace Network;
using testing::ElementsAre;

TEST(NetLog, AFloodOfOneKindCostsOneLineAnIntervalAndIsCounted)
{
    cManualClock clock(1h);
    const cLogCapture capture(ServerLog);
    cNetLog log(ServerLog);

    for (int datagram = 0; datagram < 50; ++datagram)
        log.WriteLimited("Refused a datagram", "Refused a datagram from %s", PeerToText({LOOPBACK_HOST, 5000}));
    log.WriteLimited("Refused a join", "Refused a join from %s", "127.0.0.2:7");
    log.Write("Client %d joined", 3);
    EXPECT_EQ(log.GetHeldBack("Refused a datagram"), 49);

    clock.Advance(999ms);
    log.Flush();
    EXPECT_EQ(capture.GetLines().size(), 3u) << "the interval is not over";

    clock.Advance(2ms);
    log.Flush();
    log.Flush();
    EXPECT_TRUE(log.WriteLimited("Refused a join", "Refused a join from %s", "127.0.0.3:8"));
    EXPECT_FALSE(log.WriteLimited("Refused a datagram", "Refused a datagram from %s", "127.0.0.4:9"));
    clock.Advance(1001ms);
    EXPECT_TRUE(log.WriteLimited("Refused a datagram", "Refused a datagram from %s", "127.0.0.5:10"));

    EXPECT_THAT(capture.GetLines(),
                ElementsAre("Refused a datagram from 127.0.0.1:5000", "Refused a join from 127.0.0.2:7",
                            "Client 3 joined", "Refused a datagram: 49 more since the last line",
                            "Refused a join from 127.0.0.3:8",
                            "Refused a datagram from 127.0.0.5:10 (1 more like it since the last)"));
}
