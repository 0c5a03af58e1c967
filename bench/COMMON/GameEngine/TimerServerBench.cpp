#include "COMMON/GameEngine/TimerServer.h"
#include "bench/Support/Figure.h"

namespace
{
struct cJob : cRoot
{
    void Run() {}
};

/// A server with a standing population, in which more targets come and go.
class cCrowdedServer
{
public:
    explicit cCrowdedServer(size_t population) : m_Standing(population)
    {
        for (cJob& job : m_Standing)
            Add(job);
    }

    void AddAndRemoveVisitors()
    {
        for (cJob& job : m_Visitors)
        {
            Add(job);
            m_Server.RemoveAll(&job);
        }
    }

private:
    void Add(cJob& job) { m_Server.Add(MakeCallback<&cJob::Run>(&job), m_Added++ % TIMER_CHANNEL_COUNT); }

    std::vector<cJob> m_Standing;
    std::vector<cJob> m_Visitors{20'000};
    cTimerServer m_Server{TIMER_KIND_GAME};
    int m_Added = 0;
};
} // namespace

FIGURE(TimerRegistrationScales, "Timer Add and RemoveAll among 100,000 callbacks and among 1,000: time ratio",
       AtMost(3))
{
    cCrowdedServer large(100'000);
    cCrowdedServer small(1'000);
    return TimeRatio([&] { large.AddAndRemoveVisitors(); }, [&] { small.AddAndRemoveVisitors(); });
}
