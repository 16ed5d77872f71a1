#pragma once

#include <QString>

// One cue point as the prompter reads it: the key that jumps to it, its name and preview, and
// where it was made (the 1-based display line and character index).
class clsMarker final
{
public:
    QString CharShortCut() const { return m_charShortCut; }
    void SetCharShortCut(const QString &key) { m_charShortCut = key; }
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    QString Preview() const { return m_preview; }
    void SetPreview(const QString &preview) { m_preview = preview; }
    qint32 SelIndex() const { return m_selIndex; }
    void SetSelIndex(qint32 index) { m_selIndex = index; }
    qint32 LinePosition() const { return m_linePosition; }
    void SetLinePosition(qint32 line) { m_linePosition = line; }

private:
    QString m_charShortCut;
    QString m_name;
    QString m_preview;
    qint32 m_selIndex = 0;
    qint32 m_linePosition = 0;
};
