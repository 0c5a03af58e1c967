#include "game/Entities/Core/SavedSubscription.h"

#include "game/Entities/Core/Entity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Reflection/Events/EventHolder.h"

#include <optional>

namespace
{
// The event identifier, the target, an empty name and the kind.
constexpr size_t SMALLEST_RECORD = 13;

std::optional<cSavedSubscription::eKind> KindOf(const cEvent::cCallBack& callBack)
{
    // The kinds are tried in this order, so that a class that is two of them is saved as the first.
    if (callBack.IsKindOf<cEvent::cCallBackRoot>())
        return cSavedSubscription::KIND_ROOT;
    if (callBack.IsKindOf<cEvent::cCallBackDWord>())
        return cSavedSubscription::KIND_DWORD;
    if (callBack.IsKindOf<cEvent::cCallBackVoid>())
        return cSavedSubscription::KIND_VOID;
    if (callBack.IsKindOf<cEvent::cCallBackObject>())
        return cSavedSubscription::KIND_OBJECT;
    if (callBack.IsKindOf<cEvent::cCallBackUserInput>())
        return cSavedSubscription::KIND_USER_INPUT;
    return std::nullopt;
}

std::optional<cSavedSubscription> Describe(const cEvent& event)
{
    const cEvent::cCallBack* callBack = event.m_CallBack.get();
    if (event.m_Removed || !callBack)
        return std::nullopt;
    const auto* target = KindCast<cProduct>(callBack->m_Target);
    const std::optional<cSavedSubscription::eKind> kind = KindOf(*callBack);
    if (!target || !kind)
        return std::nullopt;

    cSavedSubscription saved{.m_EventID = event.m_ID,
                             .m_TargetID = target->GetID(),
                             .m_CallbackName = target->GetCallbackName(callBack->GetFunction()),
                             .m_Kind = *kind};
    // A handler that its product's member table does not name cannot be bound again; its subscriber renews it
    // itself after a load, as a planet's satellite pod does with its satellite.
    if (saved.m_CallbackName.IsEmpty())
        return std::nullopt;
    if (*kind == cSavedSubscription::KIND_DWORD)
        saved.m_Argument = static_cast<const cEvent::cCallBackDWord*>(callBack)->m_Arg;
    if (*kind == cSavedSubscription::KIND_ROOT)
    {
        const cRoot* argument = static_cast<const cEvent::cCallBackRoot*>(callBack)->m_Arg;
        const auto* product = KindCast<cProduct>(argument);
        if (argument && !product)
            return std::nullopt;
        saved.m_Argument = product ? product->GetID() : NO_ENTITY_ID;
    }
    return saved;
}

std::unique_ptr<cEvent::cCallBack> MakeCallBack(cSavedSubscription::eKind kind, cProduct* target,
                                                cEventFunction function, int32_t argument)
{
    switch (kind)
    {
    case cSavedSubscription::KIND_VOID:
        return std::make_unique<cEvent::cCallBackVoid>(target, function);
    case cSavedSubscription::KIND_DWORD:
        return std::make_unique<cEvent::cCallBackDWord>(target, function, argument);
    case cSavedSubscription::KIND_ROOT:
        return std::make_unique<cEvent::cCallBackRoot>(target, function, cProductHolder::Get().Search(argument));
    case cSavedSubscription::KIND_OBJECT:
        return std::make_unique<cEvent::cCallBackObject>(target, function);
    case cSavedSubscription::KIND_USER_INPUT:
        return std::make_unique<cEvent::cCallBackUserInput>(target, function);
    }
    return nullptr;
}
} // namespace

void cSavedSubscription::SaveAll(const cEventHolder& events, cByteWriter& writer)
{
    std::vector<cSavedSubscription> saved;
    for (const std::unique_ptr<cEvent>& event : events.GetEvents())
        if (std::optional<cSavedSubscription> record = Describe(*event))
            saved.push_back(std::move(*record));

    writer.Write<int32_t>(static_cast<int32_t>(saved.size()));
    for (const cSavedSubscription& record : saved)
    {
        writer.Write<int32_t>(record.m_EventID);
        writer.Write<int32_t>(record.m_TargetID);
        writer.WriteZString(record.m_CallbackName);
        writer.Write<int32_t>(record.m_Kind);
        if (record.m_Kind == KIND_DWORD || record.m_Kind == KIND_ROOT)
            writer.Write<int32_t>(record.m_Argument);
    }
}

std::vector<cSavedSubscription> cSavedSubscription::LoadAll(cByteReader& reader)
{
    const uint32_t count = reader.ReadCount(SMALLEST_RECORD);
    std::vector<cSavedSubscription> loaded;
    for (uint32_t i = 0; i < count; ++i)
    {
        cSavedSubscription record;
        record.m_EventID = reader.Read<int32_t>();
        record.m_TargetID = reader.Read<int32_t>();
        record.m_CallbackName = reader.ReadZString();
        const int32_t kind = reader.Read<int32_t>();
        if (kind < KIND_VOID || kind > KIND_USER_INPUT)
            reader.Fail(CStringFormat("An event subscription is of the unknown kind %d", kind));
        record.m_Kind = static_cast<eKind>(kind);
        if (record.m_Kind == KIND_DWORD || record.m_Kind == KIND_ROOT)
            record.m_Argument = reader.Read<int32_t>();
        if (!record.m_CallbackName.IsEmpty())
            loaded.push_back(std::move(record));
    }
    return loaded;
}

std::unique_ptr<cEvent> cSavedSubscription::Resolve() const
{
    cProduct* target = cProductHolder::Get().Search(m_TargetID);
    if (!target)
        return nullptr;
    const cEventFunction function = target->GetCallbackByName(m_CallbackName);
    if (!function)
        return nullptr;
    auto event = std::make_unique<cEvent>(m_EventID, MakeCallBack(m_Kind, target, function, m_Argument));
    event->m_Param = cEvent::ANY_PARAM;
    return event;
}
