#include "tests/game/Effects/Support/DrawnQuads.h"

namespace Testing
{
std::vector<cDrawnQuad> DrawQuads(cEffectStage& stage)
{
    std::vector<cDrawnQuad> quads;
    for (const cRecordedDraw& draw : stage.DrawFrame())
    {
        if (!draw.m_FromMemory || draw.m_Stride != sizeof(cTexturedVertex))
            continue;

        // A quad's triangles are its corners 0, 1, 3 and 1, 2, 3.
        const auto vertices = draw.Vertices<cTexturedVertex>();
        for (size_t first = 0; first < draw.m_Corners.size(); first += 6)
        {
            const auto corner = [&](size_t place) { return vertices.at(draw.m_Corners.at(first + place)); };
            quads.push_back({{corner(0), corner(3), corner(4), corner(5)}});
        }
    }
    return quads;
}

std::string Constant(std::initializer_list<std::string> tracks)
{
    std::string lines;
    for (const std::string& track : tracks)
    {
        const size_t valueStart = track.find('=') + 1;
        for (const char* time : {" 0,", " 1,"})
            lines += track.substr(0, valueStart) + time + track.substr(valueStart) + "\n";
    }
    return lines;
}
} // namespace Testing
