#include "game/GUI/EffectEditor/EECreateSubEffect.h"

#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/EffectSystem.h"
#include "game/GUI/EffectEditor/EESubEffect.h"

#include <exception>

cEffectEditorScreen::cEECreateSubEffect::cEECreateSubEffect(cEffectEditorScreen& screen)
    : cEEListNode(screen, KindCast<cVellocText>(screen.Control("SESText")),
                  KindCast<cVellocListBox>(screen.Control("SESListBox")), NAME)
{
    cEECreateSubEffect::Rebuild();
}

cEffectEditorScreen::cEECreateSubEffect::~cEECreateSubEffect() = default;

void cEffectEditorScreen::cEECreateSubEffect::Rebuild()
{
    RemoveAllChildren();
    m_AddedEntries.clear();
    m_SavedSelection = -1;
    m_SavedScroll = 0;
    AddChild(MakeRef<cEEBack>(cEEBack::CANCEL_NAME));
    try
    {
        m_Library = &GetEffectDefinition(LIBRARY_FILE);
    }
    catch (const std::exception&)
    {
        m_Library = nullptr;
        return;
    }
    for (const auto& subEffect : m_Library->m_subEffectDefs)
        AddChild(MakeRef<cEESubEffect>(m_EditorScreen, subEffect->m_name, *subEffect));
}

void cEffectEditorScreen::cEECreateSubEffect::AddEntry(std::unique_ptr<cBaseSubEffect> subEffect)
{
    AddChild(MakeRef<cEESubEffect>(m_EditorScreen, subEffect->m_name, *subEffect));
    m_AddedEntries.push_back(std::move(subEffect));
}

void cEffectEditorScreen::cEECreateSubEffect::Save()
{
    cInfAnalyzer file;
    for (const tRef<cEENode>& child : m_Children)
        child->AppendTo(file.GetRootSection());
    file.SaveAs(LIBRARY_FILE);
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEECreateSubEffect::Show()
{
    cEffectEditorScreen& screen = m_EditorScreen;
    cEEListNode::Show();
    if (screen.m_CurrentItem)
    {
        screen.m_CurrentItem->Hide();
        screen.m_CurrentItem = nullptr;
    }
    // An entry of the library shows the list again while the library is the effect edited.
    if (!screen.m_CreateMode || screen.m_CurrentEffect != m_Library)
        m_TargetEffect = screen.m_CurrentEffect;
    screen.m_CreateMode = true;
    screen.m_CurrentEffect = m_Library;
    screen.m_CurrentSubEffect = nullptr;
    return this;
}

void cEffectEditorScreen::cEECreateSubEffect::Hide()
{
    cEffectEditorScreen& screen = m_EditorScreen;
    SaveListPosition();
    screen.m_CreateMode = false;
    screen.m_CurrentEffect = m_TargetEffect;
    screen.m_CurrentSubEffect = nullptr;
    cEEListNode::Hide();
}
