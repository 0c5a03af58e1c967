#include "COMMON/Platform/Gpu/OpenGl/GlVertexArray.h"

#include <utility>

namespace
{
void PointAttribute(GLuint attribute, const cAttributeSource& source)
{
    constexpr GLenum TYPES[] = {GL_FLOAT,         GL_FLOAT,         GL_FLOAT, GL_FLOAT,
                                GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_SHORT};
    if (source.m_Buffer == 0)
        return glDisableVertexAttribArray(attribute);

    const bool isColor = source.m_Type == eVertexType::Color;
    glBindBuffer(GL_ARRAY_BUFFER, source.m_Buffer);
    glVertexAttribPointer(attribute, isColor ? GL_BGRA : ComponentCount(source.m_Type),
                          TYPES[static_cast<size_t>(source.m_Type)], isColor, source.m_Stride,
                          BufferOffset(source.m_Offset));
    glEnableVertexAttribArray(attribute);
}
} // namespace

cGlVertexArray::cGlVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    glBindVertexArray(name);
}

void cGlVertexArray::Point(const cAttributeSources& sources, GLuint indexBuffer)
{
    for (GLuint attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        if (m_Sources[attribute] != sources[attribute])
            PointAttribute(attribute, m_Sources[attribute] = sources[attribute]);

    if (indexBuffer != 0 && std::exchange(m_IndexBuffer, indexBuffer) != indexBuffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

void cGlVertexArray::Clear()
{
    Point({}, 0);
    m_IndexBuffer = 0;
}
