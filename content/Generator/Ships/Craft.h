#pragma once

#include "content/Generator/Output.h"
#include "content/Generator/Ships/Skin.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

/// A ship or a structure being put together: x is forward and z is up. It names and numbers the nodes that the game
/// binds equipment to, as docs/starter-content.md describes.
class cCraft
{
public:
    /// The length of the animation "Idle".
    static constexpr float IDLE_SECONDS = 60;

    cCraft(std::string name, int textureSize);

    /// Adds to the node "Body".
    cCraft& operator+=(const cSolid& solid);

    void AddStripe(const cStripe& stripe) { m_Stripes.push_back(stripe); }

    /// An engine whose nozzle opens backwards at that place. This and the next three come in pairs if y is not 0.
    void AddDrives(const Point3& nozzle, float radius, float length);

    /// `size` is the radius of its base.
    void AddTurrets(const Point3& base, float size, int barrelCount);

    /// A gun that is fixed to the hull.
    void AddGuns(const Point3& muzzle, float length);

    void AddBeacons(const Point3& place, float size);

    /// A part that turns about an axis through its origin, that many times during the animation.
    void AddRotor(const std::string& name, const cSolid& solid, const Point3& place, const Point3& axis, int turns);

    /// Writes the texture and gives the nodes, to which more may be added. The animation's tracks go into `motions`.
    cSceneBuilder Assemble(const cOutput& output, std::vector<cMotionDesc>& motions) const;

    /// Writes the texture and gfx/spaceentity/ship/<name>.bmod.
    void Write(const cOutput& output) const;

private:
    struct cPart
    {
        cNodeDesc m_Node;
        cSolid m_Solid;
    };

    int AddPart(cNodeDesc node, cSolid solid = {});
    void AddFlare(const char* file, int parent, const Point3& place, float size);
    Point3 GetPlace(int part) const;

    std::string m_Name;
    int m_TextureSize;
    std::vector<cPart> m_Parts; ///< In the order of the nodes; the first is the body.
    std::vector<cStripe> m_Stripes;
    std::vector<cMotionDesc> m_Motions;
    int m_DriveCount = 0;
    int m_WeaponCount = 0;
    int m_FlareCount = 0;
};
