#pragma once

#include "game/GUI/EffectEditor/EENode.h"

class cVellocEditField;
class cVellocKeyFramer;
class cVellocListBox;

namespace Effect
{
class cVarItem;
} // namespace Effect

/// One parameter of a sub-effect, a row of the parameter panel. Chosen, it keeps its folder's rows listed and fills
/// the value panel with the editor of its kind: a line of text for numbers, vectors and texts, a list of choices for
/// flags, choices, files and lists, the key framer for a track. What the developer confirms there is written into the
/// parameter at once, and the running copies of the effect start again with it; a track follows the key framer
/// through every change, a drag included.
class cEffectEditorScreen::cEEVarItem final : public cEENode
{
public:
    cEEVarItem(cEffectEditorScreen& screen, const CString& name, Effect::cVarItem& parameter,
               cBaseSubEffect& subEffect);

    cEENode* Select(int row) override;
    cEENode* Show() override;
    /// Empties and hides the value panel, and the folder's list.
    void Hide() override;
    cEENode* Leave() override;
    /// Takes the edit from the value panel's control into the parameter.
    void Apply() override;
    int GetRowCount() const override { return m_Parent ? m_Parent->GetRowCount() : 0; }

    Effect::cVarItem& GetParameter() const { return m_Parameter; }

    /// The text that the line editor shows for a number, vector or text; empty for other kinds.
    static CString FormatValue(const Effect::cVarItem& parameter);

private:
    void ShowText();
    void ShowList();
    void FillList() const;
    void ApplyText();
    void ApplyList();
    void ChooseFiles();

    // The key framer's side, in EEVarKeys.cpp.
    void ShowKeys();
    void ApplyKeys();

    cVellocEditField* Field() const;
    cVellocListBox* List() const;
    cVellocKeyFramer* KeyFramer() const;
    void SetTitle(std::string_view title) const;

    cEffectEditorScreen& m_EditorScreen;
    Effect::cVarItem& m_Parameter;
    cBaseSubEffect& m_SubEffect;
};
