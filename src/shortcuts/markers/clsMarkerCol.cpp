/*
 * Markers live behind unique pointers, so each keeps its address while others are added or erased;
 * every lookup takes a 1-based position and checks it against count.
 */
#include "clsMarkerCol.h"

clsMarker &clsMarkerCol::Add()
{
    return *m_markers.emplace_back(std::make_unique<clsMarker>());
}

clsMarker *clsMarkerCol::Item(int index)
{
    return index >= 1 && index <= count() ? m_markers[std::size_t(index - 1)].get() : nullptr;
}

const clsMarker *clsMarkerCol::Item(int index) const
{
    return index >= 1 && index <= count() ? m_markers[std::size_t(index - 1)].get() : nullptr;
}

void clsMarkerCol::Remove(int index)
{
    if (index >= 1 && index <= count())
        m_markers.erase(m_markers.begin() + (index - 1));
}
