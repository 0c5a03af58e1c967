#pragma once

#include "game/Effects/EffectSlot.h"

#include <string_view>

class cIASection;

/// Stands for "no effect" wherever a slot's index is asked for.
constexpr int NO_EFFECT_SLOT = -1;

/// The effect slots of an entity type: those of its file's `Effects` sections, then those that its code adds.
class cBaseEffectServer
{
public:
    cBaseEffectServer() = default;

    /// From the type's own section. It loads no effect file.
    explicit cBaseEffectServer(const cIASection& typeSection);

    /// Loads the effect file at once, and returns the index of the new slot; NO_EFFECT_SLOT for an empty file name.
    int AddEffectSlot(const CString& key, const CString& effectFile, bool preload);

    /// The first slot of exactly that key, or NO_EFFECT_SLOT.
    int FindSlot(std::string_view key) const;

    tArray<cEffectSlot> m_slots;
    tArray<CString> m_startNames; ///< The keys of the slots that start with the entity.

private:
    void ReadSlot(const cIASection& entry);
};
