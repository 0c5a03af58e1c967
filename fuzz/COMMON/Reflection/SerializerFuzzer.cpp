#include "COMMON/Reflection/Serializer/ObjectSerializer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Reflection/Support/SampleObjects.h"

namespace
{
std::string Write(cObject& object)
{
    cObjectSerializer serializer;
    cInfAnalyzer file;
    serializer.WriteObject({serializer, file.GetRootSection(), true}, &object, "Top");
    return file.ToText().Str();
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    const tRef<Sample::cRig> nested = MakeRef<Sample::cRig>();
    nested->m_Child = Sample::cRig::MakeFilled();
    return {Write(*Sample::cRig::MakeFilled()), Write(*nested)};
}

void Fuzz(std::string_view input)
{
    Sample::cRig::StaticClass();
    cObjectSerializer serializer;
    cInfAnalyzer file = cInfAnalyzer::FromText(input, "input", cInfLoadOptions::ForTool());

    for (cIASection& section : file.GetRootSection().GetSections())
    {
        const tRef<cObject> object = serializer.ReadSection({serializer, section, false}, nullptr);
        if (!object)
            continue;
        Write(*object->Clone({}));
        if (const auto* rig = dynamic_cast<Sample::cRig*>(object.Get()))
        {
            rig->m_Glow.GetValue(rig->m_Speed);
            rig->m_Frame.GetValue(rig->m_Speed);
            rig->m_Path.GetValue(rig->m_Speed);
        }
    }
}
