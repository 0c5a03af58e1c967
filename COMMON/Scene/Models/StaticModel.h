#pragma once

#include "COMMON/Scene/Models/Model.h"

/// A model of scenery that stays where it is. It differs from a mobile one only in its kind.
class cStaticModel : public cModel
{
    DECLARE_KIND(cStaticModel, cModel);

    cStaticModel() = default;

    /// With an empty definition of its own.
    explicit cStaticModel(const CString& name) { cStaticModel::CreateKindBase(name); }

    void CreateKindBase(const CString& name) override;
    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cStaticModel>(); }
};

class cBaseStaticModel final : public cBaseModel
{
    DECLARE_KIND(cBaseStaticModel, cBaseModel);

    explicit cBaseStaticModel(CString name) : cBaseModel(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override { return std::make_unique<cStaticModel>(); }
};
