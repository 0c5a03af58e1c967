#include "COMMON/Factory/Factory.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/GUI/Transfer/TransferScreen.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"

#include <algorithm>
#include <numbers>
#include <random>

// The room of the transfer screen: its lights, a model for each carried group and hero, laid out by their number,
// the tests of what lies under the mouse, the squads' turn and the check marks.

namespace
{
constexpr const char* FACE_MODELS[] = {"gfx/characters/Man6.bmod", "gfx/characters/Woman1.bmod",
                                       "gfx/characters/Morvith1.bmod", "gfx/characters/Quellan1.bmod"};
constexpr const char* CHARACTER_FOLDER = "gfx/characters/";
constexpr int CHECK_MARK_TILE = 128;
constexpr float SQUAD_TILT_DEGREES = -30;
constexpr float SQUAD_TURN_DEGREES = 0.5f;
constexpr float SQUAD_SIZE = 120;
constexpr float HERO_TURN_RADIANS = 0.2f;
constexpr float ROOM_DEPTH = -100; ///< The y of every model: the eye stands at -400 and looks along y.
constexpr tVec2<float> CHECK_MARK_OFFSET{15, -10};
constexpr argb CHECK_MARK_COLOUR = 0xFFFFFFFF;

/// A column of squads: the first index that it holds, where it stands across and how its rows step down.
struct sSquadColumn
{
    int m_First;
    float m_X;
    float m_Top;
    float m_Step;
};

/// The squads' layout for a number of squads up to m_Most: its columns, the last first found, and the divisor of
/// their scale.
struct sSquadLayout
{
    int m_Most;
    float m_Divisor;
    std::array<sSquadColumn, 3> m_Columns;
    int m_ColumnCount;
};

constexpr sSquadLayout SQUAD_LAYOUTS[] = {
    {8, 4, {{{0, -102, 90, 22}}}, 1},
    {16, 7.5f, {{{0, -118, 90, 22}, {8, -86, 90, 22}}}, 2},
    {24, 8.5f, {{{0, -118, 93, 14}, {12, -86, 93, 14}}}, 2},
    {30, 10, {{{0, -123, 93, 17}, {10, -102, 93, 17}, {20, -82, 93, 17}}}, 3},
};
constexpr float UNPLACED_SQUAD_DIVISOR = 5;

/// The turn of a squad model, only for looks, from the program's own generator and never from the simulation's
/// channels: it may differ from one machine to the next.
float CosmeticTurnDegrees()
{
    static std::minstd_rand generator{std::random_device{}()};
    return static_cast<float>(generator() % 1000) / 100.0f * 40.0f;
}
} // namespace

std::optional<tVec3<float>> cTransferScreen::SquadPosition(int i, int n)
{
    for (const sSquadLayout& layout : SQUAD_LAYOUTS)
    {
        if (n > layout.m_Most)
            continue;
        for (int column = layout.m_ColumnCount - 1; column >= 0; --column)
        {
            const sSquadColumn& place = layout.m_Columns[static_cast<size_t>(column)];
            if (i >= place.m_First)
                return tVec3<float>{place.m_X, ROOM_DEPTH,
                                    place.m_Top - place.m_Step * static_cast<float>(i - place.m_First)};
        }
    }
    return std::nullopt;
}

float cTransferScreen::SquadScaleDivisor(int n)
{
    for (const sSquadLayout& layout : SQUAD_LAYOUTS)
        if (n <= layout.m_Most)
            return layout.m_Divisor;
    return UNPLACED_SQUAD_DIVISOR;
}

tVec3<float> cTransferScreen::HeroPosition(int j, int m)
{
    if (m <= 8)
        return {j < 4 ? 86.0f : 118.0f, ROOM_DEPTH, 80.0f - 44.0f * static_cast<float>(j % 4)};
    // Columns of eight; past sixteen a third one follows further right, by the same step.
    const int column = j / 8;
    return {86.0f + 32.0f * static_cast<float>(column), ROOM_DEPTH, 85.0f - 22.0f * static_cast<float>(j % 8)};
}

float cTransferScreen::HeroScale(int m)
{
    return m <= 8 ? 12.0f : 5.0f;
}

int cTransferScreen::SquadHitHalfWidth(int n)
{
    if (n <= 8)
        return 50;
    if (n <= 16)
        return 25;
    if (n <= 24)
        return 20;
    return 15;
}

int cTransferScreen::HeroHitHalfSize(int m)
{
    return m <= 8 ? 40 : 25;
}

CString cTransferScreen::FaceModel(int faceType)
{
    const bool known = faceType >= 0 && faceType < static_cast<int>(std::size(FACE_MODELS));
    return FACE_MODELS[known ? faceType : 0];
}

bool cTransferScreen::IsBareModelName(const CString& head)
{
    const std::string_view name = head.View();
    return !name.empty() && name.front() != '.' && std::ranges::none_of(name, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':';
    });
}

void cTransferScreen::SetUpLights()
{
    try
    {
        m_CheckMark = cImage3dServer::Get().GetImage(CHECK_MARK, CHECK_MARK_TILE, CHECK_MARK_TILE);
    }
    catch (const std::exception&)
    {
        NoteMissingInterfaceFile(CHECK_MARK);
    }
    if (!m_Screen)
        return;
    cScene* scene = m_Screen->m_Scene.get();
    if (m_Screen->m_Sun)
        m_Screen->m_Sun->SetDirection({1, 0, 0});
    m_FirstLight = std::make_unique<cDirectionalLight>("1transferlite11");
    m_FirstLight->SetDiffuse({0.6f, 0.7f, 1.0f, 1.0f});
    m_FirstLight->SetSpecular({0.5f, 0.5f, 0.5f, 0.5f});
    m_FirstLight->SetDirection(tVec3<float>{1, 1, 0}.Normalized());
    m_FirstLight->SetScene(scene);
    m_SecondLight = std::make_unique<cDirectionalLight>("2transferlite22");
    m_SecondLight->SetDiffuse({1, 1, 1, 1});
    m_SecondLight->SetSpecular({1, 1, 1, 1});
    m_SecondLight->SetDirection(tVec3<float>{1, 0, 1}.Normalized());
    m_SecondLight->SetScene(scene);
}

std::unique_ptr<cModel> cTransferScreen::LoadModel(const CString& fileName, const CString& owner) const
{
    try
    {
        std::unique_ptr<cModel> model = cBMODLoader::Load<cDynamicModel>(fileName);
        model->SetScene(m_Screen->m_Scene.get());
        return model;
    }
    catch (const std::exception& error)
    {
        // The name may come from a save: the entry stands without its model rather than end the program.
        WarningLog.Write("The transfer screen shows %s without a model: %s", owner, error.what());
        return nullptr;
    }
}

std::unique_ptr<cModel> cTransferScreen::LoadSquadModel(const cGameDataHolder::cGroupHolder& record) const
{
    // The type's own definition names the model: the record's type name is never opened as a file by itself.
    CString fileName;
    try
    {
        fileName = GetBaseByName<cBaseSpaceEntity>(record.GetShipTypeName()).m_Model;
    }
    catch (const std::exception& error)
    {
        WarningLog.Write("The transfer screen shows %s without a model: %s", record.m_Title, error.what());
        return nullptr;
    }
    std::unique_ptr<cModel> model = LoadModel(fileName, record.m_Title);
    if (model)
        cGuiHelper::HideLowPolyNodes(*model);
    return model;
}

std::unique_ptr<cModel> cTransferScreen::LoadHeroModel(const cGameDataHolder::cHeroHolder& record) const
{
    CString fileName = FaceModel(record.m_FaceType);
    if (!record.m_Head.IsEmpty())
    {
        if (IsBareModelName(record.m_Head))
            fileName = CHARACTER_FOLDER + record.m_Head;
        else
            WarningLog.Write("The head '%s' of %s is no bare model name: its face's model stands instead",
                             record.m_Head, record.m_Name);
    }
    return LoadModel(fileName, record.m_Name);
}

void cTransferScreen::BuildRoom()
{
    TearDownRoom();
    if (!m_Screen)
        return;
    cGameDataHolder& holder = cGameDataHolder::Get();
    const int n = static_cast<int>(holder.m_CarriedGroups.size());
    for (int i = 0; i < n; ++i)
    {
        cGameDataHolder::cGroupHolder& record = *holder.m_CarriedGroups[static_cast<size_t>(i)];
        std::unique_ptr<cModel> model = LoadSquadModel(record);
        if (model)
        {
            model->ApplyRequestedBoundsRefresh();
            const float r = std::max(model->GetHullSphere().radius, 1.0f);
            const float size = Atan(r / 200) / (std::numbers::pi_v<float> / 4) * 0.8f + 0.2f;
            const float scale = size * SQUAD_SIZE / r * 0.9f / SquadScaleDivisor(n);
            cGuiHelper::RotateModel(*model, {1, 0, 0}, SQUAD_TILT_DEGREES);
            cGuiHelper::RotateModel(*model, {0, 0, 1}, CosmeticTurnDegrees());
            if (const std::optional<tVec3<float>> position = SquadPosition(i, n))
                model->SetPosition(*position);
            model->SetScale({scale, scale, scale});
        }
        m_Squads.push_back({std::move(model), &record});
    }

    std::vector<cGameDataHolder::cHeroHolder*> heroes;
    for (const std::unique_ptr<cGameDataHolder::cHeroHolder>& record : holder.m_CarriedHeroes)
        if (!record->m_MainHero)
            heroes.push_back(record.get());
    const int m = static_cast<int>(heroes.size());
    for (int j = 0; j < m; ++j)
    {
        std::unique_ptr<cModel> model = LoadHeroModel(*heroes[static_cast<size_t>(j)]);
        if (model)
        {
            model->SetPosition(HeroPosition(j, m));
            model->SetRotation(QuatFromAxAng(Vec3UnitZ, HERO_TURN_RADIANS));
            const float scale = HeroScale(m);
            model->SetScale({scale, scale, scale});
        }
        m_Heroes.push_back({std::move(model), heroes[static_cast<size_t>(j)]});
    }
}

void cTransferScreen::TearDownRoom()
{
    m_Squads.clear();
    m_Heroes.clear();
    m_HoveredSquad = m_HoveredHero = -1;
}

bool cTransferScreen::IsSquadHit(const cSquadEntry& entry) const
{
    if (!entry.m_Model || !m_Screen || !m_Screen->m_Scene)
        return false;
    const int halfWidth = SquadHitHalfWidth(static_cast<int>(m_Squads.size()));
    return cGuiHelper::IsMouseInNodeRect(*m_Screen->m_Scene, *entry.m_Model, halfWidth,
                                         static_cast<int>(static_cast<float>(halfWidth) / 2.5f));
}

bool cTransferScreen::IsHeroHit(const cHeroEntry& entry) const
{
    if (!entry.m_Model || !m_Screen || !m_Screen->m_Scene)
        return false;
    return cGuiHelper::IsMouseNearNode(*m_Screen->m_Scene, *entry.m_Model,
                                       HeroHitHalfSize(static_cast<int>(m_Heroes.size())));
}

int cTransferScreen::FindSquadUnderMouse() const
{
    for (size_t i = 0; i < m_Squads.size(); ++i)
        if (IsSquadHit(m_Squads[i]))
            return static_cast<int>(i);
    return -1;
}

int cTransferScreen::FindHeroUnderMouse() const
{
    for (size_t j = 0; j < m_Heroes.size(); ++j)
        if (IsHeroHit(m_Heroes[j]))
            return static_cast<int>(j);
    return -1;
}

void cTransferScreen::RefreshHover()
{
    // The last hit in list order is shown, and a hero's over a squad's.
    m_HoveredSquad = m_HoveredHero = -1;
    for (size_t i = 0; i < m_Squads.size(); ++i)
    {
        if (IsSquadHit(m_Squads[i]))
        {
            m_HoveredSquad = static_cast<int>(i);
            m_HoverIsSquad = true;
        }
        if (m_Squads[i].m_Model)
            cGuiHelper::RotateModel(*m_Squads[i].m_Model, {0, 0, 1}, SQUAD_TURN_DEGREES);
    }
    for (size_t j = 0; j < m_Heroes.size(); ++j)
        if (IsHeroHit(m_Heroes[j]))
        {
            m_HoveredHero = static_cast<int>(j);
            m_HoverIsSquad = false;
        }
}

void cTransferScreen::DrawCheckMarks() const
{
    if (!m_CheckMark || !m_Screen || !m_Screen->m_Scene)
        return;
    const auto draw = [this](cModel* model) {
        if (!model)
            return;
        const tVec4 point = model->ProjectToScreen(*m_Screen->m_Scene);
        m_CheckMark->Draw(point.x + CHECK_MARK_OFFSET.x, point.y + CHECK_MARK_OFFSET.y, CHECK_MARK_COLOUR);
    };
    for (const cSquadEntry& entry : m_Squads)
        if (entry.m_Record->m_Selected)
            draw(entry.m_Model.get());
    for (const cHeroEntry& entry : m_Heroes)
        if (entry.m_Record->m_Selected)
            draw(entry.m_Model.get());
}
