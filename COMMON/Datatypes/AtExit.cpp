#include "COMMON/Datatypes/AtExit.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace
{
using cDestroyFunction = void (*)();

/// A bare chain needs no destructor, so it is still there while static objects are destroyed.
struct cNode
{
    cDestroyFunction m_Destroy;
    cNode* m_Earlier;
};

constinit std::mutex listMutex;
constinit cNode* lastNode = nullptr;

cDestroyFunction TakeLast()
{
    const std::scoped_lock lock(listMutex);
    if (!lastNode)
        return nullptr;
    const cDestroyFunction destroy = lastNode->m_Destroy;
    delete std::exchange(lastNode, lastNode->m_Earlier);
    return destroy;
}
} // namespace

void AtExitInstall()
{
    [[maybe_unused]] static const int installed = std::atexit(AtExitRun);
}

void AtExitRegister(void (*destroy)())
{
    AtExitInstall();
    const std::scoped_lock lock(listMutex);
    // A function that is listed already moves to the end, so that state which is made and taken down again and
    // again, such as a singleton, is listed once.
    for (cNode** link = &lastNode; *link; link = &(*link)->m_Earlier)
    {
        if ((*link)->m_Destroy == destroy)
        {
            delete std::exchange(*link, (*link)->m_Earlier);
            break;
        }
    }
    lastNode = new cNode{destroy, lastNode};
}

void AtExitRun()
{
    try
    {
        while (const cDestroyFunction destroy = TakeLast())
            destroy();
    }
    catch (...)
    {
        while (TakeLast())
            continue;
    }
}
