#include "tests/game/Entities/Support/EntityStage.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/GameLogic/ProductClasses.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"

namespace Testing
{
int SubscriptionsOf(const cEntity& entity, const cRoot* target)
{
    int count = 0;
    for (const std::unique_ptr<cEvent>& event : entity.GetEvents().GetEvents())
        count += !event->m_Removed && event->m_CallBack->m_Target == target ? 1 : 0;
    return count;
}

const std::string SPACE_KEYS = "Selectable = 1\nObstacle = 0\nMaxHP = 100\nXPAmount = 5\nAttackable = 1\n"
                               "Class = \"Cruiser\"\n";

const std::string MOBILE_KEYS = SPACE_KEYS + "Invention = \"none\"\nSpeed = 100\nSpeedAcceleration = 50\n"
                                             "RotateSpeed = 2\nRollSpeed = 1\n";

cEntityStage::cEntityStage()
{
    RegisterGameProductClasses();
    AnimTimerServer().Reset();
    GameTimerServer().Reset();
}

cEntityStage::~cEntityStage() = default;

void cEntityStage::WriteType(const std::string& name, const std::string& keys)
{
    WriteFile("game_inf/bases/" + name + ".inf", "[" + name + "]\n{\n" + keys + "}\n");
}

tProductPtr<cTestMobile> cEntityStage::CreateMobile(const std::string& typeName, const tVec3<float>& size)
{
    tProductPtr<cTestMobile> entity(new cTestMobile);
    entity->AssignNewID();
    entity->InitFromBase(GetBaseByName(typeName.c_str()));
    entity->SetModel(LoadBoxModel(size));
    entity->FinishCreation();
    return entity;
}

tProductPtr<cSpaceEntity> cEntityStage::CreateSpaceEntity(const std::string& typeName, bool withModel)
{
    tProductPtr<cSpaceEntity> entity(new cSpaceEntity);
    entity->AssignNewID();
    entity->InitFromBase(GetBaseByName(typeName.c_str()));
    if (withModel)
        entity->SetModel(LoadBoxModel());
    entity->FinishCreation();
    return entity;
}

void cEntityStage::Step(std::chrono::milliseconds step)
{
    m_Clock.Advance(step);
    AnimTimerServer().Refresh();
    GameTimerServer().Refresh();
}

void cEntityStage::Advance(double seconds, std::chrono::milliseconds step)
{
    const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    for (auto passed = std::chrono::milliseconds(0); passed < total; passed += step)
        Step(step);
}
} // namespace Testing
