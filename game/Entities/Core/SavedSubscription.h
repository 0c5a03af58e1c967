#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class cByteReader;
class cByteWriter;
class cEvent;
class cEventHolder;

/// A subscription to an entity as a saved game holds it: the subscriber and a kind-2 argument by their identifiers,
/// the handler by the name under which the subscriber's class registered it. The subscriptions of a product to an
/// entity are part of the game state; those of other subscribers, and those whose handler has no name, are lost.
struct cSavedSubscription
{
    /// The callback's kind, as the record codes it.
    enum eKind : int32_t
    {
        KIND_VOID = 0,
        KIND_DWORD = 1,
        KIND_ROOT = 2,
        KIND_OBJECT = 3,
        KIND_USER_INPUT = 4
    };

    /// A count, then one record for each event that is not removed, whose subscriber is a product that names the
    /// handler in its member table and whose argument, if it has one of object kind, is a product or null.
    static void SaveAll(const cEventHolder& events, cByteWriter& writer);

    /// Records without a callback name are read and dropped. A record of an unknown kind fails the reader.
    static std::vector<cSavedSubscription> LoadAll(cByteReader& reader);

    /// Null if the subscriber is gone or its class has no callback of that name. A kind-2 argument that is gone
    /// becomes null. Whether the subscriber knows of it is asked later (cEntity::ConfirmLoadedSubscriptions).
    std::unique_ptr<cEvent> Resolve() const;

    int32_t m_EventID = 0;
    int32_t m_TargetID = -1;
    CString m_CallbackName;
    eKind m_Kind = KIND_VOID;
    int32_t m_Argument = 0; ///< The value of kind 1; the identifier of kind 2, -1 for none.
};
