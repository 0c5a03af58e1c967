#include "COMMON/Platform/Gpu/OpenGl/GlMarkerTester.h"

#include "COMMON/Platform/Gpu/MarkerQuery.h"
#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"
#include "COMMON/Platform/Gpu/OpenGl/RasterState.h"

namespace
{
constexpr int MARKERS_PER_ROW = 256;

constexpr const char* DECLARATIONS = R"(
layout(location = 0) in vec2 a_Pixel;
layout(location = 1) in vec4 a_Color;
uniform sampler2D u_Texture0;
uniform vec2 u_TargetSize;
uniform vec3 u_Tolerance;
flat out vec4 v_Color;

ivec2 Slot() { return ivec2(gl_VertexID % MARKERS_PER_ROW, gl_VertexID / MARKERS_PER_ROW); }
vec4 At(vec2 pixel) { return vec4((pixel + 0.5) / u_TargetSize * 2.0 - 1.0, 0.0, 1.0); }
)";

constexpr const char* GATHER = R"(
void main()
{
    ivec2 pixel = max(ivec2(a_Pixel), 0);
    int lastColumn = textureSize(u_Texture0, 0).x - 1;
    ivec2 neighbour = ivec2(pixel.x < lastColumn ? pixel.x + 1 : max(pixel.x - 1, 0), pixel.y);
    vec3 difference = abs(texelFetch(u_Texture0, pixel, 0).rgb - a_Color.rgb) * 255.0;
    bool found = a_Pixel.x >= 0.0 && all(lessThan(difference, u_Tolerance + 0.5));
    v_Color = vec4(texelFetch(u_Texture0, neighbour, 0).rgb, found ? 1.0 : 0.0);
    gl_Position = At(vec2(Slot()));
})";

constexpr const char* ERASE = R"(
void main()
{
    v_Color = texelFetch(u_Texture0, Slot(), 0);
    gl_Position = At(v_Color.a > 0.5 ? a_Pixel : vec2(-8.0));
})";

constexpr const char* PAINT = "flat in vec4 v_Color;\nout vec4 o_Color;\nvoid main() { o_Color = v_Color; }";

GLuint LinkMarkerProgram(const char* vertexMain)
{
    return LinkProgram("#define MARKERS_PER_ROW " + std::to_string(MARKERS_PER_ROW) + DECLARATIONS + vertexMain, PAINT);
}
} // namespace

void cGlMarkerTester::Start(const cGlTarget& picture, std::span<const cScreenVertex> markers, argb tolerance,
                            GLuint verdictBuffer, cGlVertexArray& vertexArray)
{
    if (m_PointBuffer == 0)
    {
        m_GatherProgram = LinkMarkerProgram(GATHER);
        m_EraseProgram = LinkMarkerProgram(ERASE);
        glGenBuffers(1, &m_PointBuffer);
    }

    const int rows = (static_cast<int>(markers.size()) + MARKERS_PER_ROW - 1) / MARKERS_PER_ROW;
    if (!m_Gathered || m_Gathered->Size().m_Height < rows)
        m_Gathered.emplace(cPixelSize{MARKERS_PER_ROW, rows}, eDepthStore::None);
    UploadPoints(picture, markers, vertexArray);

    glUseProgram(m_GatherProgram);
    glUniform3f(glGetUniformLocation(m_GatherProgram, "u_Tolerance"), tolerance.Red(), tolerance.Green(),
                tolerance.Blue());
    DrawPoints(m_GatherProgram, picture, *m_Gathered);

    glBindBuffer(GL_PIXEL_PACK_BUFFER, verdictBuffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, rows * MARKERS_PER_ROW * sizeof(argb), nullptr, GL_STREAM_READ);
    glReadPixels(0, 0, MARKERS_PER_ROW, rows, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);

    DrawPoints(m_EraseProgram, *m_Gathered, picture);
}

void cGlMarkerTester::Finish(GLuint verdictBuffer, std::span<uint8_t> found)
{
    m_Verdicts.assign(found.size(), {});
    glBindBuffer(GL_COPY_READ_BUFFER, verdictBuffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, m_Verdicts.size() * sizeof(argb), m_Verdicts.data());
    for (size_t i = 0; i < found.size(); ++i)
        found[i] = m_Verdicts[i].Alpha() != 0;
}

void cGlMarkerTester::UploadPoints(const cGlTarget& picture, std::span<const cScreenVertex> markers,
                                   cGlVertexArray& vertexArray)
{
    constexpr cMarkerPixel OUTSIDE{-1, -1};

    m_Points.clear();
    for (const cScreenVertex& marker : markers)
    {
        const cMarkerPixel pixel =
            PixelOfMarker(marker.x, marker.y, picture.Size().m_Width, picture.Size().m_Height).value_or(OUTSIDE);
        m_Points.push_back({static_cast<float>(pixel.m_X), static_cast<float>(pixel.m_Y), marker.color});
    }

    glBindBuffer(GL_COPY_WRITE_BUFFER, m_PointBuffer);
    glBufferData(GL_COPY_WRITE_BUFFER, m_Points.size() * sizeof(cPoint), m_Points.data(), GL_STREAM_DRAW);
    vertexArray.Point({{{m_PointBuffer, sizeof(cPoint), 0, eVertexType::Float2},
                        {m_PointBuffer, sizeof(cPoint), 2 * sizeof(float), eVertexType::Color}}},
                      0);
}

void cGlMarkerTester::DrawPoints(GLuint program, const cGlTarget& from, const cGlTarget& to) const
{
    to.Bind();
    from.BindAsTexture(0);
    cRasterState(to.Rect()).Apply(nullptr);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "u_TargetSize"), to.Size().m_Width, to.Size().m_Height);
    glDrawArrays(GL_POINTS, 0, m_Points.size());
}
