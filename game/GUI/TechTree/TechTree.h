#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Nomfc/CString.h"
#include "game/Effects/Drawing/EffectBillboard.h"
#include "game/Effects/Drawing/EffectScreenLine.h"

#include <memory>
#include <vector>

class cEmpire;
class cIASection;
class cIAItem;
class cInvention;
class cVellocToolTip;

/// Where and how a tree is drawn in one frame: the window's rectangle on the 800 x 600 virtual screen, the squeeze
/// of the tree's unfolding, the turn of the diagram and the clock.
struct cTechTreeView
{
    float X = 0;
    float Y = 0;
    float W = 0;
    float H = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    float Rotation = 0; ///< Degrees added to every node's angle.
    cVellocToolTip* ToolTip = nullptr;
    float Time = 0; ///< Seconds.
    float Dt = 0;   ///< Seconds since the previous frame, never negative.
    cEffectScreenLine* EdgeDefault = nullptr;
    cEffectScreenLine* EdgeSelect = nullptr;
    cEffectScreenLine* EdgeResearch = nullptr;

    tVec2<float> GetCentre() const { return {X + W / 2, Y + H / 2}; }
    /// The fade of the tree, min(ScaleX, ScaleY).
    float GetFade() const;
    /// A radius as it breathes: it swings by up to one percent, orbits of other radii out of step.
    float Breathe(float radius) const;
};

/// Reads `Icon = texture, material` into a quad: the material's first pass with the texture on its first stage, or
/// the built-in pass without texture when the material has no pass. A missing file is fatal.
std::unique_ptr<cEffectBillboard> LoadTechTreeIcon(const cIAItem& item);
void LoadTechTreeEdge(const cIAItem& item, cEffectScreenLine& edge);

/// A colour item of four numbers, red, green, blue and alpha; any other count is an error that names the file, the
/// section and the key.
argb ReadTechTreeColor(const cIAItem& item, const cIASection& section);

/// One orbit of a tree's diagram.
class cTechTreeCircle
{
public:
    explicit cTechTreeCircle(const cIASection& section);
    void Draw(const cTechTreeView& view) const;

    argb Color = ArgbWhite;
    float Radius = 0;
};

/// A free-standing label of a tree: icons and a text, which neither turn nor breathe.
class cTechTreeInfo
{
public:
    explicit cTechTreeInfo(const cIASection& section);
    void Draw(const cTechTreeView& view);

    tVec2<float> GetIconCentre(const cTechTreeView& view) const;
    tVec2<float> GetTextPos(const cTechTreeView& view) const;

    std::vector<std::unique_ptr<cEffectBillboard>> Icons;
    tVec2<float> IconPos;
    tVec2<float> IconSize;
    argb IconColor = ArgbWhite;
    CString Text; ///< The section's name, through the text markup.
    tVec2<float> TextPos;
    argb TextColor = ArgbWhite;
};

/// An invention of a tree, on its orbit, with the inventions that build on it.
class cTechTreeNode
{
public:
    explicit cTechTreeNode(const cIASection& section);

    tVec2<float> GetScreenPos(const cTechTreeView& view) const;

    /// The local player's invention of InventionID, bound once per local empire; none while there is none.
    cInvention* GetInvention();
    /// Drops the binding of this node and of every node below it.
    void ForgetInvention();

    /// The hover of this node and those below it, from the mouse on the previous frame's icons: 1 on the node under
    /// the mouse, 2 on its parent, and so on; 0 elsewhere. Returns 0 or Hover + 1.
    int UpdateHover();
    bool IsMouseOverIcon() const;
    void ClearHover();

    /// Draws the node and, first, the inventions below it with the edges to them.
    void Draw(const cTechTreeView& view, bool parentShownInFull);

    CString Name;
    std::vector<std::unique_ptr<cTechTreeNode>> Children;
    std::vector<std::unique_ptr<cEffectBillboard>> Icons;
    tVec2<float> IconSize;
    argb IconColor = ArgbWhite;
    float Angle = 0;
    float Radius = 0;
    CString InventionID;
    const cEmpire* BoundEmpire = nullptr;
    cInvention* Invention = nullptr;
    cInvention* BaseRequirement = nullptr;
    int32_t Hover = 0;
    float Highlight = 0;

private:
    bool IsDrawn();
    void DrawEdge(const cTechTreeView& view, tVec2<float> from, cTechTreeNode& child) const;
    void ShowToolTip(const cTechTreeView& view) const;
};

/// The diagram of one research category.
class cTechTree
{
public:
    explicit cTechTree(const cIASection& section);

    /// Steps the unfolding or folding and draws the tree; a tree that is fully folded draws nothing.
    void Draw(const cTechTreeView& view, bool opening);
    void ForgetInventions();

    CString Name;
    std::vector<std::unique_ptr<cTechTreeCircle>> Circles;
    std::vector<std::unique_ptr<cTechTreeInfo>> Infos;
    std::vector<std::unique_ptr<cTechTreeNode>> Nodes;
    float ScaleX = 1;
    float Openness = 0; ///< 0 folded, 1 open.
};
