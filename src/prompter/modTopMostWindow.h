#pragma once

class QWidget;

// Puts a top-level window into the band of windows that stay above all others (on = true) or takes
// it out again, without moving, resizing, hiding or re-creating it.
void SetTopMost(QWidget *window, bool on);
