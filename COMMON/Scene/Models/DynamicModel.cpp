#include "COMMON/Scene/Models/DynamicModel.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

#include <cmath>

std::unique_ptr<c3dRoot> cBaseDynamicModel::CreateInstance() const
{
    return std::make_unique<cDynamicModel>();
}

void cDynamicModel::CreateKindBase(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseDynamicModel>(name));
}

std::span<const cPaletteBone> cDynamicModel::GetBonePalette()
{
    if (m_BonePalette.IsEmpty())
        BuildBonePalette();
    return m_BonePalette;
}

void cDynamicModel::BuildBonePalette()
{
    const cBaseDynamicModel* base = KindCast<cBaseDynamicModel>(GetBase());
    if (!base || base->m_BoneMatrices.IsEmpty())
        return;

    // Nodes that others have hung below the model have the indices of other files.
    m_NodesByIndex.RemoveAll();
    for (c3dNode* node : GetNodes())
    {
        if (node->GetManager() == this)
            node->CollectNodesByIndex(m_NodesByIndex);
    }

    for (const cBoneMatrix& bone : base->m_BoneMatrices)
    {
        const auto index = static_cast<int>(bone.m_BoneIndex);
        m_BonePalette.Add({bone, m_NodesByIndex.IsValidIndex(index) ? m_NodesByIndex[index] : nullptr});
    }
}

void cDynamicModel::OnInnerNodeChanged()
{
    m_BonePalette.RemoveAll();
    cModel::OnInnerNodeChanged();
}

bool cDynamicModel::SetKeyedValue(uint32_t key, float first, float second)
{
    if (second == 0)
        return m_KeyedValues.RemoveIf([&](const cKeyedValue& value) { return value.m_Key == key; }) > 0;

    const cKeyedValue value{key, first, second};
    const auto known = std::ranges::find(m_KeyedValues, key, &cKeyedValue::m_Key);
    if (known != m_KeyedValues.end())
        return std::exchange(*known, value) != value;
    m_KeyedValues.Add(value);
    return true;
}

void cDynamicModel::WriteState(cByteWriter& writer) const
{
    cModel::WriteState(writer);
    writer.Write<uint32_t>(m_KeyedValues.GetCount());
    writer.WriteArray(m_KeyedValues);
}

void cDynamicModel::ReadState(cByteReader& reader)
{
    cModel::ReadState(reader);
    for (const cKeyedValue& value : reader.ReadArray<cKeyedValue>(reader.Read<uint32_t>()))
    {
        if (!std::isfinite(value.m_First) || !std::isfinite(value.m_Second))
            reader.Fail("A model's saved keyed value is not a number");
        SetKeyedValue(value.m_Key, value.m_First, value.m_Second);
    }
}
