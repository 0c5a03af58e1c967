#include "COMMON/Velloc/VellocEvents.h"

namespace
{
struct cButtonEvents
{
    cVellocUserInput::eKind m_Kind;
    eVellocEvent m_Any, m_Left, m_Right, m_Middle;
};

constexpr cButtonEvents BUTTON_EVENTS[] = {
    {cVellocUserInput::ButtonHeld, EventButtonHeld, EventLeftHeld, EventRightHeld, EventMiddleHeld},
    {cVellocUserInput::ButtonPressed, EventButtonPressed, EventLeftPressed, EventRightPressed, EventMiddlePressed},
    {cVellocUserInput::ButtonReleased, EventButtonReleased, EventLeftReleased, EventRightReleased,
     EventMiddleReleased}};
} // namespace

void ReplaceHandler(cEventHolder& holder, std::unique_ptr<cEvent> event)
{
    event->m_Param = cEvent::ANY_PARAM;
    holder.Set(std::move(event));
}

void FireButtonEvents(cEventHolder& holder, const cVellocUserInput& input)
{
    for (const cButtonEvents& events : BUTTON_EVENTS)
    {
        if (events.m_Kind != input.Kind || !holder.Fire(events.m_Any))
            continue;

        if (input.Button == cVellocUserInput::ButtonLeft)
            holder.Fire(events.m_Left);
        else if (input.Button == cVellocUserInput::ButtonRight)
            holder.Fire(events.m_Right);
        else if (input.Button == cVellocUserInput::ButtonMiddle)
            holder.Fire(events.m_Middle);
    }
}
