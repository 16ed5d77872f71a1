#pragma once

#include "clsMarker.h"

#include <memory>
#include <vector>

// The markers the prompter jumps by, in shortcut order, numbered from 1, and the current one
// for Next and Previous Shortcut (0: none yet).
class clsMarkerCol final
{
    Q_DISABLE_COPY_MOVE(clsMarkerCol)

public:
    clsMarkerCol() = default;

    // Appends an empty marker and returns it; it stays at its address until it is removed.
    clsMarker &Add();
    // The marker at a 1-based position; null outside 1..count.
    clsMarker *Item(int index);
    const clsMarker *Item(int index) const;
    int count() const { return int(m_markers.size()); }
    // Removes the marker at a 1-based position (nothing outside 1..count); later ones move up.
    void Remove(int index);

    qint32 CurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(qint32 index) { m_currentIndex = index; }

private:
    std::vector<std::unique_ptr<clsMarker>> m_markers;
    qint32 m_currentIndex = 0;
};
