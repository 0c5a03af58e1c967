#include "game/GameLogic/ProductClasses.h"

#include "COMMON/Factory/Factory.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Core/ControllableEntity.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Core/MobileEntity.h"
#include "game/Entities/Core/OwnedEntity.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Projectiles/LaserEntity.h"
#include "game/Entities/Projectiles/MissileEntity.h"
#include "game/Entities/Projectiles/ShootEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Fields/BlackHole.h"
#include "game/Entities/Space/Fields/MicroAsteroids.h"
#include "game/Entities/Space/Fields/Nebulae.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Fields/Sun.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Objects/Comet.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Civilian.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Drone.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/Entities/Special/Infector.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/Entities/Special/Mine.h"
#include "game/Entities/Special/ResBase.h"
#include "game/Entities/Special/SMC.h"
#include "game/Entities/Special/SSProbe.h"
#include "game/Entities/Special/SpaceMonster.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/World.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/EMPPod.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/SurfacePod.h"
#include "game/Pods/Weapon/WeaponPod.h"

void RegisterGameProductClasses()
{
    // The order is free: a class registers its ancestors first.
    RegisterProductClasses<cEntity, cCameraEntity, cEmpire, cOwnedEntity, cPlanetType, cRace>();
    RegisterProductClasses<cSolarSystem, cHero, cInvention, cSpaceEntity, cBackgroundSphere, cControllableEntity>();
    RegisterProductClasses<cSatelliteEntity, cJumpNode, cPlanet, cSpaceObject, cMineableAsteroid, cWreckage>();
    RegisterProductClasses<cMicroAsteroids, cComet, cGroup, cMobileEntity, cDrone, cShip>();
    RegisterProductClasses<cTrader, cCivilian, cDiplomat, cResBase, cDevProbe, cSSProbe>();
    RegisterProductClasses<cEMPProbe, cKamikaze, cSpaceMonster, cSpy, cSMC, cInfector>();
    RegisterProductClasses<cMine, cBulletEntity, cShootEntity, cLaserEntity, cMissileEntity, cStrategicEntity, cNebulae,
                           cBlackHole, cSun>();
    RegisterProductClasses<cProduction, cHeroSkill, cDroneController, cProductionItem, cModifierPair,
                           cNeededInventions>();
    RegisterProductClasses<cGroupController, cPod, cBodyPod, cDrivePod, cShieldPod, cSurfacePod>();
    RegisterProductClasses<cWeaponPod, cECMPod, cSatelliteControllerPod, cEMPPod, cInventionPod, cAIEmpire>();
    RegisterProductClasses<cAIFleet, cAIGroup, cAIPlanet, cWorld>();
}
