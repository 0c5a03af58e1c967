#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/EffectEditor/EECreateSubEffect.h"
#include "game/GUI/EffectEditor/EEEffect.h"
#include "game/GUI/EffectEditor/EESubEffect.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <exception>
#include <optional>

// The browse tree, and the running copies of the effects that it leads to.

namespace
{
constexpr float FOCUS_MOVE_SPEED = 60.0f;
constexpr float FOCUS_ZOOM_SPEED = 50.0f;

/// The type's table of effect slots, or null when the prototype names no type of the kind that its folder holds.
cBaseEffectServer* ReadPrototype(const CString& directory, const CString& fileName, bool bullet)
{
    try
    {
        const cInfAnalyzer file(directory + StringRemoveExtension(fileName.Str()) + ".inf", {.m_ThrowErrors = true});
        const auto& sections = file.GetRootSection().GetSections();
        if (sections.begin() == sections.end())
            return nullptr;
        const CString type = (*sections.begin()).GetString("Base");
        if (type.IsEmpty())
            return nullptr;
        if (bullet)
            return GetBaseByName<cBaseBulletEntity>(type).m_Effects.get();
        return GetBaseByName<cBaseSpaceEntity>(type).m_EffectDefinitions.get();
    }
    catch (const cFileException& error)
    {
        // A type reads the effect files of its keyed slots as it is read, so one file that is missing or damaged
        // takes the whole type out of the list: say which.
        cEffectEditorScreen::Confirm(CStringFormat("Not listed: %s, for %s", fileName, error.GetFileName()));
        return nullptr;
    }
    catch (const std::exception&)
    {
        cEffectEditorScreen::Confirm(CStringFormat("Not listed: %s, which cannot be read", fileName));
        return nullptr;
    }
}

/// Where the copy stands: at its first anchor, else at the node it is attached to.
std::optional<tVec3<float>> WhereItRuns(const cEffect& effect)
{
    if (effect.GetPositionCount() > 0)
        return effect.GetPositionAt(0);
    return effect.GetAttachPosition();
}
} // namespace

void cEffectEditorScreen::BuildBrowser()
{
    if (m_RootNode)
        return;
    ResetPanels();
    m_TimeScale = true;
    m_CreateMode = false;
    auto* caption = KindCast<cVellocText>(Control("SESText"));
    auto* list = KindCast<cVellocListBox>(Control("SESListBox"));
    m_RootNode = MakeRef<cEEContainer>(*this, caption, list, "Choose");
    m_CurrentNode = m_RootNode.Get();
    m_CurrentItem = nullptr;
    m_CurrentEffect = nullptr;
    m_CurrentSubEffect = nullptr;
    m_Playing = false;
    m_Repeat = false;
    m_PlayTime = 0;
    m_CreateNode = MakeRef<cEECreateSubEffect>(*this);

    const tRef<cEENode> byFile = MakeRef<cEEContainer>(*this, caption, list, "ByFile");
    const tRef<cEENode> byOwner = MakeRef<cEEContainer>(*this, caption, list, "ByOwner");
    const tRef<cEENode> spaceEntities = MakeRef<cEEContainer>(*this, caption, list, "SpaceEntities");
    const tRef<cEENode> bullets = MakeRef<cEEContainer>(*this, caption, list, "Bullets");
    for (const tRef<cEENode>& folder : {byFile, byOwner, spaceEntities, bullets})
        folder->AddChild(MakeRef<cEEBack>());
    byOwner->AddChild(spaceEntities);
    byOwner->AddChild(bullets);
    m_RootNode->AddChild(byOwner);
    m_RootNode->AddChild(byFile);

    std::vector<cBaseEffect*> definitions;
    AddPrototypeDirectory(*spaceEntities, definitions, PROTOTYPE_DIRECTORY, false);
    AddPrototypeDirectory(*spaceEntities, definitions, SATELLITE_DIRECTORY, false);
    AddPrototypeDirectory(*bullets, definitions, BULLET_DIRECTORY, true);
    for (cBaseEffect* effect : definitions)
        PlaceByFile(*byFile, *effect);
    spaceEntities->SortChildren();
    bullets->SortChildren();
    byFile->SortChildren();
    m_RootNode->Show();
    UpdatePanels();
}

void cEffectEditorScreen::AddPrototypeDirectory(cEENode& container, std::vector<cBaseEffect*>& definitions,
                                                const CString& directory, bool bullets)
{
    for (const cFileFinder::cEntry& entry : cFileFinder(directory, "*.inf"))
    {
        if (entry.m_IsDirectory)
            continue;
        cBaseEffectServer* server = ReadPrototype(directory, entry.m_Name, bullets);
        if (!server)
            continue;
        container.AddChild(MakeRef<cEEEffectServer>(*this, StringRemoveExtension(entry.m_Name.Str()), *server));
        for (const cEffectSlot& slot : server->m_slots)
        {
            cBaseEffect* effect = slot.m_definition;
            const auto sameName = [&](const cBaseEffect* known) { return known->m_fileName == effect->m_fileName; };
            if (effect && std::ranges::none_of(definitions, sameName))
                definitions.push_back(effect);
        }
    }
}

void cEffectEditorScreen::PlaceByFile(cEENode& byFile, cBaseEffect& effect)
{
    const CString& name = effect.m_fileName;
    cEENode* parent = &byFile;
    for (int k = 1;; ++k)
    {
        CString component = GetPathComponent(name, k);
        component.MakeUpper();
        // A name without a file component would never end the walk.
        if (component.IsEmpty() || component.Find(".INF") >= 0)
            break;
        cEENode* folder = parent->FindChild(component);
        if (!folder)
        {
            const tRef<cEENode> made =
                MakeRef<cEEContainer>(*this, KindCast<cVellocText>(Control("SESText")),
                                      KindCast<cVellocListBox>(Control("SESListBox")), component);
            made->AddChild(MakeRef<cEEBack>());
            parent->AddChild(made);
            folder = made.Get();
        }
        parent = folder;
    }
    const tRef<cEEEffect> node = GetEffectNode(effect);
    node->SetName(GetEffectTitle(name));
    parent->AddChild(node);
}

tRef<cEffectEditorScreen::cEEEffect> cEffectEditorScreen::GetEffectNode(cBaseEffect& effect)
{
    tRef<cEEEffect>& node = m_EffectNodes[effect.m_fileName];
    if (!node)
        node = MakeRef<cEEEffect>(*this, CString(), effect);
    return node;
}

void cEffectEditorScreen::ReleaseEffectNodes()
{
    m_EffectNodes.clear();
}

CString cEffectEditorScreen::GetEffectTitle(const CString& path)
{
    std::string_view name = path.Str();
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const size_t backSlash = name.rfind('\\'); backSlash != std::string_view::npos)
        name.remove_prefix(backSlash + 1);
    return StringRemoveExtension(name);
}

CString cEffectEditorScreen::GetPathComponent(const CString& path, int n)
{
    const std::string& text = path.Str();
    const auto nextSeparator = [&](size_t from) {
        const size_t backSlash = text.find('\\', from);
        return backSlash != std::string::npos ? backSlash : text.find('/', from);
    };
    size_t start = 0;
    for (int i = 0; i < n; ++i)
    {
        const size_t separator = nextSeparator(start);
        if (separator == std::string::npos)
            return {};
        start = separator + 1;
    }
    const size_t end = nextSeparator(start);
    return CString(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

void cEffectEditorScreen::FocusCameraOnEffect() const
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    cCameraEntity* camera = system ? system->GetCameraEntity() : nullptr;
    if (!m_CurrentEffect || !camera)
        return;
    const tVec3<float> from = camera->m_Pos;
    std::optional<tVec3<float>> best;
    float bestDistance = 0;
    const auto consider = [&](cEffectServer* server, bool bullet) {
        if (!server)
            return;
        for (int slot = 0; slot < server->GetBase().m_slots.GetCount(); ++slot)
        {
            cEffect* effect = server->GetEffect(slot);
            if (!effect || &effect->GetDefinition() != m_CurrentEffect)
                continue;
            if (bullet ? effect->IsStopped() : !effect->IsPlaying())
                continue;
            const std::optional<tVec3<float>> at = WhereItRuns(*effect);
            if (!at)
                continue;
            const float distance = (*at - from).Length();
            if (!best || distance < bestDistance)
            {
                best = at;
                bestDistance = distance;
            }
        }
    };
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        consider(entity.GetEffects(), false);
    for (cBulletEntity& bullet : AllProducts<cBulletEntity>())
        consider(bullet.GetEffects(), true);
    if (!best)
        return;
    camera->SetPosTarget(*best, FOCUS_MOVE_SPEED);
    if (bestDistance > FOCUS_DISTANCE)
        camera->SetDistanceTarget(FOCUS_DISTANCE, FOCUS_ZOOM_SPEED);
}

void cEffectEditorScreen::ResetPanels() const
{
    for (size_t i = 0; i < CONTROLS.size(); ++i)
        if (CONTROLS[i].m_Role == SHOWN_FOR_ITEM && m_Controls[i])
            m_Controls[i]->Hide();
    SetText("APPText", {});
    SetText("KFText", {});
    if (auto* list = KindCast<cVellocListBox>(Control("APPListBox")))
        list->Clear();
    if (auto* list = KindCast<cVellocListBox>(Control("KFListBox")))
        list->Clear();
    for (const char* field :
         {"KFKeyTimeEditField", "KFKeyValueEditField", "KFMinValueEditField", "KFMaxValueEditField", "KFEditField"})
        if (auto* edit = KindCast<cVellocEditField>(Control(field)))
            edit->SetText({});
}
