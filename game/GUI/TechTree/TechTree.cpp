#include "game/GUI/TechTree/TechTree.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
const cEmpire* LocalEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}

/// The first two numbers of an item; a missing one reads as 0.
tVec2<float> ReadPair(const cIAItem& item)
{
    return {item.HasValue(0) ? item.GetFloat(0) : 0.0F, item.HasValue(1) ? item.GetFloat(1) : 0.0F};
}

float ReadNumber(const cIAItem& item)
{
    return item.HasValue(0) ? item.GetFloat(0) : 0.0F;
}

void ApplyIcon(const cIAItem& item, cEffectScreenQuad& shape)
{
    cMaterial material;
    material.Load(item.GetString(1));
    if (material.GetPassCount() == 0)
        return;
    tRef<cTexture> texture;
    {
        const cDataPlaceScope place(ItemPlace(item));
        texture = cGfxApi::GetTexture(item.GetString(0));
    }
    if (!texture)
        throw cException("The texture " + item.GetString(0) + " of " + item.GetSourceName() + " cannot be found.");
    texture->ConvertFormat(ePixelFormat::A8R8G8B8);
    texture->CreateDeviceTextureDefault();
    shape.SetMaterial(material);
    shape.SetTexture(texture.Get());
}
} // namespace

float cTechTreeView::GetFade() const
{
    return std::min(ScaleX, ScaleY);
}

float cTechTreeView::Breathe(float radius) const
{
    return radius + std::cos(radius / 50 + Time);
}

std::unique_ptr<cEffectBillboard> LoadTechTreeIcon(const cIAItem& item)
{
    auto icon = std::make_unique<cEffectBillboard>();
    ApplyIcon(item, *icon);
    return icon;
}

void LoadTechTreeEdge(const cIAItem& item, cEffectScreenLine& edge)
{
    ApplyIcon(item, edge);
}

argb ReadTechTreeColor(const cIAItem& item, const cIASection& section)
{
    if (item.GetValueCount() != 4)
        throw cException(CStringFormat("Not enough color parameters in Inf File! %s, section %s, key %s",
                                       section.GetFileName().Str(), section.GetName().Str(), item.GetName().Str()));
    // The defined conversion: a number beyond the integers of a modder's file is the nearest of them, not undefined.
    const auto channel = [&](int index) { return FloatToInt(item.GetFloat(index)); };
    return {channel(3), channel(0), channel(1), channel(2)};
}

// Orbits.

cTechTreeCircle::cTechTreeCircle(const cIASection& section)
{
    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetName() == "Radius")
            Radius = ReadNumber(item);
        else if (item.GetName() == "Color")
            Color = ReadTechTreeColor(item, section);
    }
}

// Labels.

cTechTreeInfo::cTechTreeInfo(const cIASection& section) : Text(section.GetName())
{
    for (const cIAItem& item : section.GetItems())
    {
        const CString& key = item.GetName();
        if (key == "Icon")
            Icons.push_back(LoadTechTreeIcon(item));
        else if (key == "IconPos")
            IconPos = ReadPair(item);
        else if (key == "IconSize")
            IconSize = ReadPair(item);
        else if (key == "IconColor")
            IconColor = ReadTechTreeColor(item, section);
        else if (key == "TextPos")
            TextPos = ReadPair(item);
        else if (key == "TextColor")
            TextColor = ReadTechTreeColor(item, section);
    }
}

tVec2<float> cTechTreeInfo::GetIconCentre(const cTechTreeView& view) const
{
    return view.GetCentre() +
           tVec2<float>{IconPos.x * 0.005F * view.ScaleX * view.W, IconPos.y * 0.005F * view.ScaleY * view.H};
}

tVec2<float> cTechTreeInfo::GetTextPos(const cTechTreeView& view) const
{
    return view.GetCentre() +
           tVec2<float>{TextPos.x * 0.005F * view.ScaleX * view.W, TextPos.y * 0.005F * view.ScaleY * view.H};
}

// Nodes.

cTechTreeNode::cTechTreeNode(const cIASection& section) : Name(section.GetName())
{
    for (const cIAItem& item : section.GetItems())
    {
        const CString& key = item.GetName();
        if (key == "Icon")
            Icons.push_back(LoadTechTreeIcon(item));
        else if (key == "IconSize")
            IconSize = ReadPair(item);
        else if (key == "IconColor")
            IconColor = ReadTechTreeColor(item, section);
        else if (key == "Angle")
            Angle = ReadNumber(item);
        else if (key == "Radius")
            Radius = ReadNumber(item);
        else if (key == "InventionID")
            InventionID = item.GetString(0);
    }
    for (const cIASection& child : section.GetSections())
        Children.push_back(std::make_unique<cTechTreeNode>(child));
}

tVec2<float> cTechTreeNode::GetScreenPos(const cTechTreeView& view) const
{
    const float angle = (Angle + view.Rotation) * std::numbers::pi_v<float> / 180;
    const float reach = view.Breathe(Radius) / 2;
    const tVec2<float> centre = view.GetCentre();
    return {centre.x + view.ScaleX * view.W * reach * std::cos(angle) / 100,
            centre.y + view.ScaleY * view.H * reach * std::sin(angle) / 100};
}

cInvention* cTechTreeNode::GetInvention()
{
    const cEmpire* local = LocalEmpire();
    if (Invention && BoundEmpire == local)
        return Invention;
    BoundEmpire = local;
    Invention = local && !InventionID.IsEmpty() ? local->FindInventionOfEmpire(InventionID) : nullptr;
    if (!Invention)
        return nullptr;
    BaseRequirement =
        Invention->m_BaseReqName.IsEmpty() ? nullptr : local->FindInventionOfEmpire(Invention->m_BaseReqName);
    return Invention;
}

void cTechTreeNode::ForgetInvention()
{
    BoundEmpire = nullptr;
    Invention = nullptr;
    for (const std::unique_ptr<cTechTreeNode>& child : Children)
        child->ForgetInvention();
}

// Trees.

cTechTree::cTechTree(const cIASection& section) : Name(section.GetName())
{
    for (const cIASection& part : section.GetSections())
    {
        if (part.GetName() == "Orbit")
        {
            for (const cIASection& circle : part.GetSections())
                if (circle.GetName() == "Circle")
                    Circles.push_back(std::make_unique<cTechTreeCircle>(circle));
        }
        else if (part.GetName() == "Info")
        {
            for (const cIASection& info : part.GetSections())
                Infos.push_back(std::make_unique<cTechTreeInfo>(info));
        }
        else if (part.GetName() == "Node")
        {
            for (const cIASection& node : part.GetSections())
                Nodes.push_back(std::make_unique<cTechTreeNode>(node));
        }
    }
}

void cTechTree::ForgetInventions()
{
    for (const std::unique_ptr<cTechTreeNode>& node : Nodes)
        node->ForgetInvention();
}
