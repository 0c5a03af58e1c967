#include "content/Generator/Ships/Craft.h"

#include "content/Generator/Meshes/Motions.h"
#include "content/Generator/Ships/Fittings.h"

namespace
{
constexpr int BODY = 0;

std::vector<Point3> BothSides(const Point3& place)
{
    if (place.y == 0)
        return {place};
    return {place, {place.x, -place.y, place.z}};
}

cPrimitiveDesc Triangulate(const cSolid& solid, const cSkin& skin, size_t firstFace, int material)
{
    cPrimitiveDesc mesh{.m_TextureCoords = {{}}, .m_Material = material};
    for (size_t number = firstFace; const cFace& face : solid.GetFaces())
    {
        const auto first = static_cast<uint32_t>(mesh.m_Positions.size());
        for (uint32_t corner = 0; corner < face.m_Corners.size(); ++corner)
        {
            mesh.m_Positions.push_back(face.m_Corners[corner]);
            mesh.m_Normals.push_back(face.m_Normals.empty() ? face.GetNormal() : face.m_Normals[corner]);
            mesh.m_TextureCoords[0].push_back(skin.GetTextureCoords(number, corner));
            if (corner >= 2)
                mesh.m_Indices.insert(mesh.m_Indices.end(), {first, first + corner - 1, first + corner});
        }
        ++number;
    }
    return mesh;
}
} // namespace

cCraft::cCraft(std::string name, int textureSize) : m_Name(std::move(name)), m_TextureSize(textureSize)
{
    AddPart({.m_Name = "Body"});
    AddPart({.m_Name = "Shield"});
}

cCraft& cCraft::operator+=(const cSolid& solid)
{
    m_Parts[BODY].m_Solid += solid;
    return *this;
}

void cCraft::AddDrives(const Point3& nozzle, float radius, float length)
{
    for (const Point3& place : BothSides(nozzle))
    {
        *this += Fittings::Engine(radius, length).Moved(place);
        const int drive =
            AddPart({.m_Name = "Drive" + std::to_string(++m_DriveCount), .m_Parent = BODY, .m_Position = place});
        AddFlare("drive.flr", drive, {-radius * 0.3f, 0, 0}, radius * 0.6f);
    }
}

void cCraft::AddTurrets(const Point3& base, float size, int barrelCount)
{
    constexpr float BARREL_SPACING = 0.42f, BARREL_LENGTH = 2.3f;
    constexpr Point3 PIVOT = {0.35f, 0, 0.5f};

    for (const Point3& place : BothSides(base))
    {
        const std::string number = std::to_string(++m_WeaponCount);
        *this += Fittings::TurretRing().Scaled(size).Moved(place);
        const int turret = AddPart({.m_Name = "Turret" + number, .m_Parent = BODY, .m_Position = place},
                                   Fittings::TurretHouse().Scaled(size));
        const int barrel = AddPart({.m_Name = "Barrel" + number, .m_Parent = turret, .m_Position = PIVOT * size});
        for (int i = 0; i < barrelCount; ++i)
        {
            const float y = static_cast<float>(barrelCount - 1 - 2 * i) / 2 * BARREL_SPACING;
            const Point3 muzzle = Point3(BARREL_LENGTH, y, 0) * size;
            m_Parts[barrel].m_Solid += Fittings::Gun(muzzle.x).Moved(muzzle);
            AddPart(
                {.m_Name = "Muzzle" + number + static_cast<char>('a' + i), .m_Parent = barrel, .m_Position = muzzle});
        }
    }
}

void cCraft::AddGuns(const Point3& muzzle, float length)
{
    const std::string name = "Muzzle" + std::to_string(++m_WeaponCount);
    for (char letter = 'a'; const Point3& place : BothSides(muzzle))
    {
        *this += Fittings::Gun(length).Moved(place);
        AddPart({.m_Name = name + letter++, .m_Parent = BODY, .m_Position = place});
    }
}

void cCraft::AddBeacons(const Point3& place, float size)
{
    for (const Point3& side : BothSides(place))
        AddFlare("beacon.flr", BODY, side, size);
}

void cCraft::AddRotor(const std::string& name, const cSolid& solid, const Point3& place, const Point3& axis, int turns)
{
    const int rotor = AddPart({.m_Name = name, .m_Parent = BODY, .m_Position = place}, solid);
    m_Motions.push_back(Motions::Spin(rotor, axis, turns, IDLE_SECONDS));
}

int cCraft::AddPart(cNodeDesc node, cSolid solid)
{
    m_Parts.push_back({std::move(node), std::move(solid)});
    return static_cast<int>(m_Parts.size()) - 1;
}

void cCraft::AddFlare(const char* file, int parent, const Point3& place, float size)
{
    AddPart({.m_Name = "FLARE_" + std::to_string(++m_FlareCount) + " '" + file + "'",
             .m_Parent = parent,
             .m_Position = place,
             .m_FlareSize = size});
}

Point3 cCraft::GetPlace(int part) const
{
    return part == NO_SCENE_PART ? Vec3Zero : m_Parts[part].m_Node.m_Position + GetPlace(m_Parts[part].m_Node.m_Parent);
}

cSceneBuilder cCraft::Assemble(const cOutput& output, std::vector<cMotionDesc>& motions) const
{
    cSolid whole;
    for (int part = 0; part < std::ssize(m_Parts); ++part)
        whole += m_Parts[part].m_Solid.Moved(GetPlace(part));
    const cSkin skin(whole, m_TextureSize);
    const std::string texture = "hull_" + m_Name + ".dds";
    output.Write("gfx/textures/" + texture, skin.Paint(m_Stripes));

    cSceneBuilder scene;
    const int material = scene.AddMaterial({.m_Name = "Hull 'bigship_gef3+.mat'", .m_BaseTexture = {texture}});
    size_t firstFace = 0;
    for (const auto& [description, solid] : m_Parts)
    {
        cNodeDesc node = description;
        if (!solid.GetFaces().empty())
            node.m_Mesh = scene.AddMesh({Triangulate(solid, skin, firstFace, material)});
        scene.AddNode(node);
        firstFace += solid.GetFaces().size();
    }
    motions.insert(motions.end(), m_Motions.begin(), m_Motions.end());
    return scene;
}

void cCraft::Write(const cOutput& output) const
{
    std::vector<cMotionDesc> motions;
    cSceneBuilder scene = Assemble(output, motions);
    if (!motions.empty())
        scene.AddAnimation("Idle", motions);
    output.Write("gfx/spaceentity/ship/" + m_Name + ".bmod", scene);
}
