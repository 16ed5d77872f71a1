#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IniFile;

// What a controller profile (.ctp, an INI file written on Windows or here) holds for the action
// map: a stroke per action under the section "Action", and "MultiKeySensitivity" 1 to 3. A profile
// is taken for what it can give: a key that is missing or holds no stroke keeps its action as it
// is, and each such key is named in `problems`.
struct ControllerProfile
{
    QStringList strokes;            // per action in the order asked for; empty: keep the action's own
    std::optional<int> sensitivity; // empty when missing or outside 1 to 3
    QStringList problems;           // one line per key that could not be taken
};

// isStroke tells a stroke string of the action map from anything else.
ControllerProfile ReadControllerProfile(const IniFile &profile, const QStringList &actions,
                                        const std::function<bool(const QString &)> &isStroke);
