#include "tools/Quillmere/Tracks/KeyFrameList.h"

#include "COMMON/Datatypes/Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
const cKeyFrameType& RequireType(uint32_t tag)
{
    if (const cKeyFrameType* type = FindKeyFrameType(tag))
        return *type;
    throw cException(CStringFormat("No type of key has the tag %08X", tag));
}
} // namespace

cKeyFrameList::cKeyFrameList(uint32_t tag, int valueCount) : m_Blank(RequireType(tag), valueCount) {}

cKeyFrame& cKeyFrameList::Insert(double time)
{
    cKeyFrame& key = *m_Keys.insert(FirstNotBefore(time), m_Blank);
    key.m_fTime = time;
    return key;
}

void cKeyFrameList::Remove(const cKeyFrame& key)
{
    m_Keys.remove_if([&](const cKeyFrame& other) { return &other == &key; });
}

void cKeyFrameList::SetTime(cKeyFrame& key, double time)
{
    key.m_fTime = time;
    m_Keys.sort([](const cKeyFrame& left, const cKeyFrame& right) { return left.m_fTime < right.m_fTime; });
}

cKeyFrame* cKeyFrameList::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? &*std::next(m_Keys.begin(), index) : nullptr;
}

cKeyFrame* cKeyFrameList::FindNearest(double time)
{
    const auto distance = [&](const cKeyFrame& key) { return std::abs(key.m_fTime - time); };
    return m_Keys.empty() ? nullptr : &*std::ranges::min_element(m_Keys, {}, distance);
}

cKeyFrame* cKeyFrameList::FindLastBefore(double time)
{
    const auto next = FirstNotBefore(time);
    return next == m_Keys.begin() ? nullptr : &*std::prev(next);
}

cKeyFrame* cKeyFrameList::FindFirstAfter(double time)
{
    const auto found = std::ranges::find_if(m_Keys, [&](const cKeyFrame& key) { return key.m_fTime > time; });
    return found == m_Keys.end() ? nullptr : &*found;
}

std::list<cKeyFrame>::iterator cKeyFrameList::FirstNotBefore(double time)
{
    return std::ranges::find_if(m_Keys, [&](const cKeyFrame& key) { return key.m_fTime >= time; });
}
