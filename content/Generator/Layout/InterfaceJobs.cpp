#include "content/Generator/Jobs.h"

#include "content/Generator/Layout/Layout.h"
#include "content/Generator/Output.h"

#include <span>

std::vector<cJob> InterfaceJobs(const std::string& layoutFolder)
{
    // Read here, before the jobs run side by side; they share only what no one changes.
    const auto layout = std::make_shared<const cLayout>(layoutFolder);
    const auto description = std::make_shared<const std::string>(layout->Describe().Str());

    std::vector<cJob> jobs;
    for (const cModelPlan& model : layout->GetModels())
        jobs.push_back({"interface/" + model.m_File,
                        [layout, &model](const cOutput& output) { MakeInterfaceModel(output, model); }});
    for (const cLookOrder& picture : layout->GetPictures())
        jobs.push_back({"interface/" + picture.m_File, [layout, &picture](const cOutput& output) {
                            output.Write(
                                StoredLookFile(picture.m_File, picture.m_Look, picture.m_Width, picture.m_Height),
                                DrawLook(picture).Premultiplied());
                        }});
    jobs.push_back({"interface/description", [description](const cOutput& output) {
                        output.Write("inf/velloc/velloc.in2", std::as_bytes(std::span(*description)));
                    }});
    return jobs;
}
