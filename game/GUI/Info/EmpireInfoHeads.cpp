#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/World.h"

#include <vector>

// The row of leader heads: which empires it shows, their faces and logos, the choice of the shown empire by a press
// on its head, and the relation buttons with their switches.

namespace
{
constexpr const char* HEAD_SOUND = "EMPIREINFO_HEAD";
constexpr float HEAD_SOUND_VOLUME = 100;
constexpr float HEAD_SPACING = 56;
constexpr float HEAD_DEPTH = -105;
constexpr float HEAD_SCALE = 0.5f;
constexpr float LOGO_RISE = -24;
constexpr float LOGO_SCALE = 0.3f;
constexpr float LOGO_TURN_DEGREES = 2;
constexpr int HEAD_PRESS_HALF_SIZE = 50;
/// Refreshes after a proposal until the relation buttons fold away.
constexpr int FOLD_AFTER_PRESS = 100;
/// How far above the middle of its head a name begins, on the 800 x 600 screen: clear of the head's ring, and of the
/// logo turning below it.
constexpr float NAME_ABOVE_HEAD = 58;

/// The face track's percentage by race (rows 1 to 3) and by the player's relation towards the empire: alliance,
/// neutrality, war.
constexpr float FACE_PERCENTS[3][3] = {{0, 20, 30}, {70, 80, 90}, {40, 50, 60}};

/// The switch tracks in the order that they are set, and which relation lights each.
struct sSwitch
{
    const char* m_Track;
    int m_Relation;
};
constexpr sSwitch SWITCHES[] = {
    {"semleges_kapcs", RELATION_NEUTRAL}, {"haboru_kapcs", RELATION_ALLIANCE}, {"beke_kapcs", RELATION_WAR}};

bool IsListed(const cEmpire& empire, const cEmpire& own)
{
    const bool knows = empire.IsKnownRealEmpire() || empire.GetRelation(own) == RELATION_ALLIANCE;
    return knows && empire.IsRealEmpire() && empire.m_SeenOnEmpireInfoScreen;
}
} // namespace

CString cEmpireInfoScreen::HeadNameControl(int index)
{
    return CStringFormat("HeadName%d", index + 1);
}

float cEmpireInfoScreen::GetFacePercent(int raceID, int relation)
{
    const int race = raceID >= 1 && raceID <= 3 ? raceID - 1 : 0;
    const int column = std::clamp(RELATION_ALLIANCE - relation, 0, 2);
    return FACE_PERCENTS[race][column];
}

void cEmpireInfoScreen::UpdateHeads()
{
    cEmpire* own = cWorld::GetIfExists() ? cWorld::Get().GetOwnEmpire() : nullptr;
    std::vector<cEmpire*> listed;
    if (own)
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (listed.size() < HEAD_COUNT && IsListed(empire, *own))
                listed.push_back(&empire);
    m_HeadCount = static_cast<int>(listed.size());

    // A press shorter than a refresh's period counts as much as a held one.
    const bool pressed = cGuiHelper::TakeLeftPress(m_SeenLeftPresses);
    m_Logos.HideAll();
    for (int i = 0; i < HEAD_COUNT; ++i)
    {
        cModel* head = m_HeadModels[static_cast<size_t>(i)].get();
        if (!head)
            continue;
        if (i < m_HeadCount)
            PlaceHead(i, *listed[static_cast<size_t>(i)], own, pressed);
        else
        {
            head->SetHidden(true);
            ShowControl(HeadNameControl(i).Str(), false);
        }
    }

    if (!pressed)
        m_bHeadSoundPlayed = false;
    if (m_bPressCounting && ++m_PressFrames == FOLD_AFTER_PRESS)
    {
        if (cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_BUTTONS))
            StartTrack(m_Screen->GetModel(), TRACK_BUTTONS, cInterfaceTrack::BACKWARD, 1);
        m_bPressCounting = false;
    }
    const cEmpire* shown = GetShownEmpire();
    ShowRelationButtons(cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_BUTTONS) && shown != own);
    ShowRelationText(own);
}

void cEmpireInfoScreen::PlaceHead(int index, cEmpire& empire, const cEmpire* own, bool pressed)
{
    cModel& head = *m_HeadModels[static_cast<size_t>(index)];
    const size_t place = static_cast<size_t>(index);
    head.SetHidden(false);

    if (cModel* logo = m_Logos.Get(empire, index))
    {
        if (empire.GetID() == m_ShownEmpireID)
            cGuiHelper::RotateModel(*logo, {0, 0, 1}, LOGO_TURN_DEGREES);
        else
            logo->SetRotation({0, 0, 1, 0});
        logo->SetPosition(head.GetPosition() + tVec3<float>{0, 0, LOGO_RISE});
        logo->SetScale({LOGO_SCALE, LOGO_SCALE, LOGO_SCALE});
        logo->SetHidden(!cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_HEAD_IN + index));
    }

    const float x = (static_cast<float>(index) - static_cast<float>(m_HeadCount) / 2) * HEAD_SPACING + HEAD_SPACING / 2;
    cGuiHelper::Get().SetModelState(head, {x, 0, HEAD_DEPTH}, {HEAD_SCALE, HEAD_SCALE, HEAD_SCALE}, false, -6666);
    const int relation = own ? own->GetRelation(empire) : RELATION_NEUTRAL;
    cGuiHelper::SetTrackPercent(head, m_Tracks[TRACK_HEAD_FACE + place].m_Name,
                                GetFacePercent(empire.m_RaceID, relation));
    PlaceHeadName(index, empire, head);

    if (pressed && m_Screen->m_Scene && cGuiHelper::IsMouseNearNode(*m_Screen->m_Scene, head, HEAD_PRESS_HALF_SIZE))
    {
        if (m_ShownEmpireID != empire.GetID())
            m_RefusedRelation = -1;
        m_ShownEmpireID = empire.GetID();
        if (!m_bHeadSoundPlayed)
        {
            m_bHeadSoundPlayed = true;
            if (cSoundServer* sounds = cSoundServer::GetIfExists())
                sounds->PlayEffect(HEAD_SOUND, HEAD_SOUND_VOLUME);
        }
        if (&empire == own)
            StartTrack(m_Screen->GetModel(), TRACK_BUTTONS, cInterfaceTrack::BACKWARD | cInterfaceTrack::KEEP_TIME, 1);
        else if (!cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_BUTTONS))
        {
            StartTrack(m_Screen->GetModel(), TRACK_BUTTONS, cInterfaceTrack::FORWARD, 1);
            m_PressFrames = 0;
            m_bButtonsReady = false;
        }
    }
    if (cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_BUTTONS) && !m_bButtonsReady)
    {
        m_Screen->RebuildHitAreas();
        m_bButtonsReady = true;
    }
    SetRelationSwitches(own);
}

void cEmpireInfoScreen::PlaceHeadName(int index, const cEmpire& empire, cModel& head)
{
    const CString name = HeadNameControl(index);
    auto* label = m_Screen->FindControl<cVellocText>(name.Str());
    if (!label)
        return;
    // Like the logo, the name stands only by a head that has finished sliding in.
    const bool shown = m_Screen->m_Scene && cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_HEAD_IN + index);
    if (shown)
    {
        const tVec4 middle = head.ProjectToScreen(*m_Screen->m_Scene);
        const float width = label->GetArea().GetRect().width;
        label->GetArea().SetPosition(middle.x - width / 2, middle.y - NAME_ABOVE_HEAD);
        // A player's name may be longer than two heads stand apart: it is cut short before it meets the next one.
        cText& printer = cText::Get();
        printer.SelectFont(label->GetFont().Str());
        const CString fitted(CutToWidth(empire.m_Name.Str(), width, printer));
        if (label->GetText() != fitted)
            label->SetText(fitted);
    }
    ShowControl(name.Str(), shown);
}

void cEmpireInfoScreen::SetRelationSwitches(const cEmpire* own)
{
    cModel* model = m_Screen->GetModel();
    if (!model)
        return;
    const cEmpire* shown = GetShownEmpire();
    if (!shown || !own || shown == own)
    {
        for (const sSwitch& light : SWITCHES)
            cGuiHelper::SetTrackPercent(*model, light.m_Track, 0);
        return;
    }
    const int relation = IsDiplomacyAllowed() ? own->GetWantedRelation(*shown) : own->GetRelation(*shown);
    if (relation < RELATION_WAR || relation > RELATION_ALLIANCE)
        return;
    for (const sSwitch& light : SWITCHES)
        cGuiHelper::SetTrackPercent(*model, light.m_Track, light.m_Relation == relation ? 100.0f : 0.0f);
}

void cEmpireInfoScreen::ShowRelationButtons(bool shown)
{
    for (const char* name : {"HaboruGomb", "BekeGomb", "SemlegesGomb"})
        ShowControl(name, shown);
}
