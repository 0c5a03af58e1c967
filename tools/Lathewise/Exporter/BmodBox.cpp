#include "tools/Lathewise/Exporter/BmodBox.h"

#include <initializer_list>

void cBmodBox::Include(const Point3& point)
{
    m_Minimum = m_Valid ? Vec3Minimum(m_Minimum, point) : point;
    m_Maximum = m_Valid ? Vec3Maximum(m_Maximum, point) : point;
    m_Valid = true;
}

void cBmodBox::Include(const cBmodBox& box, const mat4x4& transform)
{
    for (const float x : {box.m_Minimum.x, box.m_Maximum.x})
        for (const float y : {box.m_Minimum.y, box.m_Maximum.y})
            for (const float z : {box.m_Minimum.z, box.m_Maximum.z})
                Include(transform.TransformPoint({x, y, z}));
}
