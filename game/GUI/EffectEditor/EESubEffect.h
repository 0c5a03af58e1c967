#pragma once

#include "game/GUI/EffectEditor/EEListNode.h"

namespace Effect
{
class cVarItem;
class cVarSection;
} // namespace Effect

/// One sub-effect of an effect. Chosen, it keeps its effect's rows listed and opens its parameters in the parameter
/// panel: a folder named after its kind that holds "Param" and "Anim", at the place where the panel was left.
class cEffectEditorScreen::cEESubEffect final : public cEENode
{
public:
    cEESubEffect(cEffectEditorScreen& screen, const CString& name, cBaseSubEffect& subEffect);

    /// Also the name under which the sub-effect is saved.
    void SetName(const CString& name) override;
    void AppendTo(cIASection& section) override;
    void Save() override;
    cEENode* Select(int row) override;
    cEENode* Show() override;
    void Hide() override;
    /// Its effect's, which stay listed.
    int GetRowCount() const override { return m_Parent ? m_Parent->GetRowCount() : 0; }

    cBaseSubEffect& GetSubEffect() const { return m_SubEffect; }
    cEENode& GetPanelRoot() const { return *m_PanelRoot; }

private:
    void FillParamContainer(cEEContainer& folder, const Effect::cVarSection& section);

    cEffectEditorScreen& m_EditorScreen;
    tRef<cEENode> m_PanelRoot;
    cEENode* m_PanelNode; ///< Where the panel was left, in the tree below m_PanelRoot.
    cBaseSubEffect& m_SubEffect;
};
