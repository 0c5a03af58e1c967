#include "game/Effects/BaseEffectServer.h"

#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

namespace
{
using eAnchorKind = cEffectSlotAnchor::eKind;

cEffectSlotAnchor ReadNamedAnchor(eAnchorKind kind, const cIAItem& item)
{
    return {kind, item.GetString(0), {item.GetFloat(1), item.GetFloat(2), item.GetFloat(3)}};
}

void ReadPreset(const cIAItem& item, cEffectSlot& slot)
{
    const CString& key = item.GetName();
    if (key == "SubObject")
        slot.m_subObject = item.GetString();
    else if (key == "Value")
        slot.m_values.Add(item.GetFloat());
    else if (key == "Vector")
        slot.m_vectors.Add(InfItemToVec3(item));
    else if (key == "Color")
        slot.m_colors.Add(InfItemToArgb(item));
    else if (key == "String")
        slot.m_strings.Add(item.GetString());
    else if (key == "PosInObjectSpace")
        slot.m_anchors.Add(ReadNamedAnchor(eAnchorKind::Node, item));
    else if (key == "PosInModelSpace")
        slot.m_anchors.Add({eAnchorKind::Model, {}, InfItemToVec3(item)});
    else if (key == "PosInWorldSpace")
        slot.m_anchors.Add({eAnchorKind::World, {}, InfItemToVec3(item)});
    else if (key == "PosInEntitySpace")
        slot.m_anchors.Add(ReadNamedAnchor(eAnchorKind::Entity, item));
}

cEffectSlot MakeSlot(const CString& key, const CString& effectFile, bool preload)
{
    cEffectSlot slot;
    slot.m_key = key;
    slot.m_effectFile = effectFile;
    slot.m_preload = preload;
    return slot;
}
} // namespace

cBaseEffectServer::cBaseEffectServer(const cIASection& typeSection)
{
    for (const cIASection& child : typeSection.GetSections())
    {
        for (const cIAItem& item : child.GetItems())
        {
            if (item.GetName() == "Play")
                m_startNames.Add(item.GetString());
        }

        if (child.GetName() != "Effects")
            continue;
        for (const cIASection& entry : child.GetSections())
            ReadSlot(entry);
    }
}

int cBaseEffectServer::AddEffectSlot(const CString& key, const CString& effectFile, bool preload)
{
    if (effectFile.IsEmpty())
        return NO_EFFECT_SLOT;

    cEffectSlot slot = MakeSlot(key, effectFile, preload);
    slot.GetDefinition();
    m_slots.Add(std::move(slot));
    return m_slots.GetCount() - 1;
}

int cBaseEffectServer::FindSlot(std::string_view key) const
{
    const auto found = std::ranges::find(m_slots, key, [](const cEffectSlot& slot) { return slot.m_key.View(); });
    return found == m_slots.end() ? NO_EFFECT_SLOT : static_cast<int>(found - m_slots.begin());
}

void cBaseEffectServer::ReadSlot(const cIASection& entry)
{
    const cIAItem* effect = entry.GetItem("Effect");
    if (!effect || effect->GetString(0).IsEmpty())
        return;

    cEffectSlot& slot = m_slots.Add(MakeSlot(entry.GetName(), effect->GetString(0), effect->GetBool(1)));
    for (const cIAItem& item : entry.GetItems())
        ReadPreset(item, slot);
}
