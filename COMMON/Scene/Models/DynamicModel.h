#pragma once

#include "COMMON/Scene/Models/Model.h"

/// A bone that skinned vertices can name, by its place in the model's list.
struct cBoneMatrix
{
    uint32_t m_BoneIndex = 0; ///< The node index of the bone.
    mat4x4 m_Offset;          ///< From the space in which the meshes were bound to that of the bone.
};

struct cPaletteBone : cBoneMatrix
{
    c3dNode* m_Node = nullptr; ///< Null if the model has none of that index.
};

class cBaseDynamicModel final : public cBaseModel
{
    DECLARE_KIND(cBaseDynamicModel, cBaseModel);

    explicit cBaseDynamicModel(CString name) : cBaseModel(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override;

    tArray<cBoneMatrix> m_BoneMatrices;
};

/// The usual kind of model, and the only one whose skinned meshes follow their bones.
class cDynamicModel final : public cModel
{
    DECLARE_KIND(cDynamicModel, cModel);

    /// Saved with the model's state, and otherwise the owner's affair.
    struct cKeyedValue
    {
        uint32_t m_Key;
        float m_First;
        float m_Second;

        bool operator==(const cKeyedValue&) const = default;
    };

    cDynamicModel() = default;

    /// With an empty definition of its own. The caller adds materials and elements.
    explicit cDynamicModel(const CString& name) { CreateKindBase(name); }

    void CreateKindBase(const CString& name) override;

    /// The copy has no keyed values.
    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cDynamicModel>(); }

    /// The definition's bones with this model's nodes. Good until a node inside changes.
    std::span<const cPaletteBone> GetBonePalette();

    /// A second value of 0 removes the key. True if anything changed.
    bool SetKeyedValue(uint32_t key, float first, float second);
    const tArray<cKeyedValue>& GetKeyedValues() const { return m_KeyedValues; }

    /// The keyed values follow the rest. Those that are read join the present ones.
    void WriteState(cByteWriter& writer) const override;
    void ReadState(cByteReader& reader) override;

private:
    void OnInnerNodeChanged() override;
    void BuildBonePalette();

    tArray<cPaletteBone> m_BonePalette; ///< Emptied by every change inside, for that may be the loss of a bone.
    tArray<c3dNode*> m_NodesByIndex;    ///< Kept between builds of the palette for its storage.
    tArray<cKeyedValue> m_KeyedValues;
};
