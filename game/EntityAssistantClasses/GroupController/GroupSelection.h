#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/System/Root.h"

class cEntity;
class cGroup;

/// A stored set of groups: one of the star map's ten numbered sets. It never holds a destroyed group, since it
/// subscribes to each group's destroyed event and drops the group when that fires.
class cGroupSelection : public cRoot
{
    DECLARE_KIND(cGroupSelection, cRoot);

    cGroupSelection() = default;

    /// Leaves no subscription behind.
    ~cGroupSelection() override;

    cGroupSelection(const cGroupSelection&) = delete;
    cGroupSelection& operator=(const cGroupSelection&) = delete;

    /// Appends the group; one that the set holds already is not added twice.
    void Add(cGroup* group);

    /// The last group takes the freed place. Nothing happens for a group that the set lacks.
    void Remove(cGroup* group);

    /// Keeps the storage.
    void Clear();

    void OnGroupDestroyed(cEntity* group);

    tArray<cGroup*> m_Groups; ///< Read it; change it only through the operations above.

private:
    void Unsubscribe(cGroup& group);
};
