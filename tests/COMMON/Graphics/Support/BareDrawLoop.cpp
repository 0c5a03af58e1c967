#include "tests/COMMON/Graphics/Support/BareDrawLoop.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/ViewMatrices.h"
#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"
#include "COMMON/Platform/Gpu/OpenGl/GlVertexArray.h"

#include <SDL_video.h>

namespace
{
constexpr int WIDTH = cBallField::PICTURE_SIZE.m_Width, HEIGHT = cBallField::PICTURE_SIZE.m_Height;

constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Place;
uniform mat4 u_World;
uniform mat4 u_Projection;
uniform vec3 u_Light;
out float v_Light;
out vec2 v_Place;
void main()
{
    gl_Position = u_Projection * (u_World * vec4(a_Position, 1.0));
    v_Light = max(-dot(normalize(mat3(u_World) * a_Normal), u_Light), 0.0);
    v_Place = a_Place;
})";

constexpr const char* FRAGMENT_SHADER = R"(
uniform sampler2D u_Texture0;
in float v_Light;
in vec2 v_Place;
out vec4 o_Color;
void main()
{
    o_Color = texture(u_Texture0, v_Place) * v_Light;
})";

template <class T> void Upload(GLenum target, const std::vector<T>& contents)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, contents.size() * sizeof(T), contents.data(), GL_STATIC_DRAW);
}
} // namespace

cBallField::cBallField() : m_Projection(Mat4x4Perspective(0.6f, 4.0f / 3, 1, 1000))
{
    constexpr int SLICES = 25, STACKS = 10, COLUMNS = 40, ROWS = 25;

    for (int stack = 0; stack <= STACKS; ++stack)
        for (int slice = 0; slice <= SLICES; ++slice)
        {
            const float u = static_cast<float>(slice) / SLICES, v = static_cast<float>(stack) / STACKS;
            const tVec3<float> normal{Sin(v * Pi) * Cos(u * TwoPi), Cos(v * Pi), Sin(v * Pi) * Sin(u * TwoPi)};
            const int corner = static_cast<int>(m_Vertices.size());
            m_Vertices.push_back({normal, normal, u, v});
            if (stack < STACKS && slice < SLICES)
                for (const int step : {0, SLICES + 1, 1, 1, SLICES + 1, SLICES + 2})
                    m_Indices.push_back(corner + step);
        }

    for (int i = 0; i < TEXTURE_EDGE * TEXTURE_EDGE; ++i)
        m_Texels.emplace_back(255, i % TEXTURE_EDGE * 4, i / TEXTURE_EDGE * 4, 200);
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        m_Worlds.push_back(mat4x4::FromTranslation({(i % COLUMNS - 19.5f) * 2, (i / COLUMNS - 12) * 2.4f, 100}));
}

cBareDrawLoop::cCurrent::cCurrent() : m_Window(SDL_GL_GetCurrentWindow()), m_Context(SDL_GL_GetCurrentContext()) {}

void cBareDrawLoop::cCurrent::Restore() const
{
    if (m_Context)
        SDL_GL_MakeCurrent(m_Window, m_Context);
}

cBareDrawLoop::cBareDrawLoop()
    : m_Window({.m_Title = "Bare", .m_Size = cBallField::PICTURE_SIZE, .m_Hidden = true}), m_Context(m_Window)
{
    // This places pixels as the engine does: upside down, and with their centres on whole numbers.
    const mat4x4 toPixels{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 2, 0}, {1.0f / WIDTH, 1.0f / HEIGHT, -1, 1}};

    const GLuint program = LinkProgram(VERTEX_SHADER, FRAGMENT_SHADER);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_Projection"), 1, false,
                       Concatenate(m_Field.m_Projection, toPixels).m[0]);
    glUniform3fv(glGetUniformLocation(program, "u_Light"), 1, &cBallField::LIGHT_DIRECTION.x);
    m_WorldLocation = glGetUniformLocation(program, "u_World");

    UploadField();
    CreateTarget();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    m_Former.Restore();
}

void cBareDrawLoop::UploadField()
{
    GLuint vertexArray = 0, texture = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    Upload(GL_ARRAY_BUFFER, m_Field.m_Vertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, m_Field.m_Indices);
    for (const GLuint attribute : {0, 1, 2})
    {
        glVertexAttribPointer(attribute, attribute < 2 ? 3 : 2, GL_FLOAT, false, sizeof(cBallField::cVertex),
                              BufferOffset(attribute * sizeof(tVec3<float>)));
        glEnableVertexAttribArray(attribute);
    }

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cBallField::TEXTURE_EDGE, cBallField::TEXTURE_EDGE, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, m_Field.m_Texels.data());
}

void cBareDrawLoop::CreateTarget()
{
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    for (const auto& [attachment, format] :
         {std::pair{GL_COLOR_ATTACHMENT0, GL_RGBA8}, {GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24}})
    {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, WIDTH, HEIGHT);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }
    glViewport(0, 0, WIDTH, HEIGHT);
}

void cBareDrawLoop::DrawFrame()
{
    const cCurrent former;
    m_Own.Restore();

    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const mat4x4& world : m_Field.m_Worlds)
    {
        glUniformMatrix4fv(m_WorldLocation, 1, false, world.m[0]);
        glDrawElements(GL_TRIANGLES, m_Field.m_Indices.size(), GL_UNSIGNED_SHORT, nullptr);
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, WIDTH, HEIGHT, 0, HEIGHT, WIDTH, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_Context.SwapBuffers();
    glFinish();
    former.Restore();
}

cPicture cBareDrawLoop::TakePicture()
{
    const cCurrent former;
    m_Own.Restore();
    cPicture picture{WIDTH, HEIGHT, std::vector<argb>(WIDTH * HEIGHT)};
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_BGRA, GL_UNSIGNED_BYTE, picture.m_Pixels.data());
    former.Restore();
    return picture;
}
