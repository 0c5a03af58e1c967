#include "COMMON/Reflection/Events/EventHolder.h"

/// Lives on the stack of a Fire, where it outlasts a holder that is destroyed meanwhile.
struct cEventHolder::cFiring
{
    explicit cFiring(cEventHolder& holder)
        : m_Holder(&holder), m_Outer(std::exchange(holder.m_Firing, this)), m_Round(++holder.m_Rounds)
    {
    }

    ~cFiring()
    {
        if (!m_Holder)
            return;
        m_Holder->m_Firing = m_Outer;
        m_Holder->Purge();
    }

    cEventHolder* m_Holder; ///< Null once the holder is gone.
    cFiring* m_Outer;
    uint64_t m_Round;
};

cEventHolder::~cEventHolder()
{
    for (cFiring* firing = m_Firing; firing; firing = firing->m_Outer)
        firing->m_Holder = nullptr;
}

cEvent& cEventHolder::Add(std::unique_ptr<cEvent> event)
{
    // A firing passes over what is added meanwhile; anything else is due at the next one.
    event->m_AddedInRound = IsFiring() ? m_Rounds : 0;
    return *m_Events.emplace_back(std::move(event));
}

cEvent& cEventHolder::Set(std::unique_ptr<cEvent> event)
{
    Remove(event->m_ID);
    return Add(std::move(event));
}

void cEventHolder::Remove(int id)
{
    RemoveIf([id](const cEvent& event) { return event.m_ID == id; });
}

void cEventHolder::RemoveTarget(const cRoot* target)
{
    RemoveIf([target](const cEvent& event) { return event.m_CallBack->m_Target == target; });
}

void cEventHolder::RemoveAll()
{
    RemoveIf([](const cEvent&) { return true; });
}

bool cEventHolder::Fire(int id, int param, cObject* argument)
{
    cFiring firing(*this);

    // By index, because handlers append.
    for (size_t i = 0; firing.m_Holder && i < m_Events.size(); ++i)
    {
        const cEvent& event = *m_Events[i];
        if (!event.IsDue(id, param, firing.m_Round))
            continue;
        if (auto* takesObject = KindCast<cEvent::cCallBackObject>(event.m_CallBack.get()))
            takesObject->Invoke(argument);
        else
            event.m_CallBack->Invoke();
    }
    return firing.m_Holder != nullptr;
}

void cEventHolder::Purge()
{
    if (IsFiring())
        return;
    std::erase_if(m_Events, [](const std::unique_ptr<cEvent>& event) { return event->m_Removed; });
}
