#include "game/Effects/BaseEffect.h"

#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/EffectSystem.h"

namespace
{
constexpr const char* DURATION_KEY = "Duration";
constexpr const char* DURATION_DIFF_KEY = "DurationDiff";

/// Unlike a lookup, this minds the case, and takes the last of several.
float ReadLastNumber(const cIASection& section, std::string_view key)
{
    float number = 0;
    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetName() == key)
            number = item.GetFloat();
    }
    return number;
}
} // namespace

cBaseEffect::cBaseEffect(const CString& fileName) : m_fileName(fileName)
{
    Load();
}

cBaseEffect::~cBaseEffect() = default;

void cBaseEffect::Load(const cInfLoadOptions& options)
{
    const cInfAnalyzer file(m_fileName, options);
    const cDataPlaceScope place(file.GetFileName());
    const cIASection& root = file.GetRootSection();
    // An infinite duration would keep every effect of the file alive for good.
    RequireFiniteNumbers(root, "the effect");

    tArray<std::unique_ptr<cBaseSubEffect>> subEffects;
    for (const cIASection& section : root.GetSections())
    {
        auto subEffect = CreateSubEffectByType(section);
        if (subEffect && subEffects.GetCount() == MAX_SUB_EFFECTS)
            throw cFileException(m_fileName,
                                 CStringFormat("An effect may have at most %i sub-effects", MAX_SUB_EFFECTS));
        if (subEffect)
            subEffects.Add(std::move(subEffect));
    }

    m_subEffectDefs = std::move(subEffects);
    m_duration = ReadLastNumber(root, DURATION_KEY);
    m_durationDiff = ReadLastNumber(root, DURATION_DIFF_KEY);
}

void cBaseEffect::Save() const
{
    cInfAnalyzer file;
    cIASection& root = file.GetRootSection();
    root.AddItem(DURATION_KEY, m_duration);
    root.AddItem(DURATION_DIFF_KEY, m_durationDiff);
    for (const auto& subEffect : m_subEffectDefs)
        subEffect->WriteParameters(root.AddSection(subEffect->m_name));
    file.SaveAs(m_fileName);
}

void cBaseEffect::LoadResources()
{
    // The textures and models that the file names are looked for only now.
    const cDataPlaceScope place(m_fileName);
    for (const auto& subEffect : m_subEffectDefs)
        subEffect->LoadResources();
}

void cBaseEffect::RemoveSubEffect(const cBaseSubEffect* subEffect)
{
    const auto found = std::ranges::find(m_subEffectDefs, subEffect, &std::unique_ptr<cBaseSubEffect>::get);
    if (found != m_subEffectDefs.end())
        m_subEffectDefs.RemoveAt(static_cast<int>(found - m_subEffectDefs.begin()), false);
}
