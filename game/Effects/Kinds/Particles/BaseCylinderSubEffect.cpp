#include "game/Effects/Kinds/Particles/BaseCylinderSubEffect.h"

cBaseCylinderSubEffect::cBaseCylinderSubEffect()
{
    m_anim.MoveBefore("MinHeigth", "MinRadius");
    m_anim.MoveBefore("MaxHeigth", "MinRadius");
    m_anim.MoveBefore("MinTwist", "MinSize");
    m_anim.MoveBefore("MaxTwist", "MinSize");
}

cCylinderFrameValues cBaseCylinderSubEffect::SampleFrame(float t) const
{
    return {cBaseEmitterSubEffect::SampleFrame(t),
            m_MinHeigth.Sample(t),
            m_MaxHeigth.Sample(t),
            SampleAngle(m_MinTwist, t),
            SampleAngle(m_MaxTwist, t),
            m_Twist.Get() == TWIST_RADIUS};
}
