#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The action map: which stroke (a key with modifiers, a click, a wheel turn, or two of these in
// quick succession) triggers each of the seven prompting actions. Strokes are plain text:
//
//   full stroke   = mode, ExtractSeparator, single strokes joined by MultiKeySeparator
//   mode          = "KEYBOARD" or "MOUSE"
//   single stroke = the held modifiers ("Shift", "Ctrl", "Alt" in that order) and the key or mouse
//                   label, joined by ShiftSeparator
//
// Key codes are Windows virtual-key codes on every platform (KeyTranslation.h makes them from
// Qt's events). The map lives in the settings store's "ActionAssignment" section.
//
// A stroke that is empty or not of the form above (an imported controller profile may leave one
// behind) matches nothing and shows as empty text.

// The two stroke modes.
inline const QString kKeyboardStrokeMode = QStringLiteral("KEYBOARD");
inline const QString kMouseStrokeMode = QStringLiteral("MOUSE");
// The action that enters and leaves scroll mode: the one stroke the main window listens for.
inline const QString kEnterLeaveScroll = QStringLiteral("EnterLeaveScroll");

class clsActionAssignment final
{
public:
    clsActionAssignment();
    Q_DISABLE_COPY_MOVE(clsActionAssignment)

    QString ExtractSeparator() const { return m_extractSeparator; }
    QString MultiKeySeparator() const { return m_multiKeySeparator; }
    QString ShiftSeparator() const { return m_shiftSeparator; }

    // The seven actions in their fixed order, with parallel lists of default strokes, current
    // strokes and the captions of the assignment dialog.
    QStringList CommandNames() const { return m_commandNames; }
    QStringList CommandLabels() const { return m_commandLabels; }
    QStringList DefaultAssignments() const { return m_defaultAssignments; }
    QStringList Assignments() const { return m_assignments; }

    // The key-name table: 110 parallel rows of code and label.
    QList<qint16> KeyCodes() const { return m_keyCodes; }
    QStringList KeyLabels() const { return m_keyLabels; }

    // The multiple-key sensitivity table: value, label and window length.
    QList<qint16> SensitivityValues() const { return m_sensitivityValues; }
    QStringList SensitivityLabels() const { return m_sensitivityLabels; }
    QList<qint16> SensitivityMiliseconds() const { return m_sensitivityMiliseconds; }

    qint16 ActionAssignmentMultipleKeySensitivityCurrentValue() const { return m_sensitivityCurrentValue; }
    void SetActionAssignmentMultipleKeySensitivityCurrentValue(qint16 value) { m_sensitivityCurrentValue = value; }
    qint16 ActionAssignmentMultipleKeySensitivityDefaultCurrentValue() const { return m_sensitivityDefaultValue; }

    // One key or click: shift is the modifier mask (1 Shift, 2 Ctrl, 4 Alt); for "MOUSE" a
    // non-zero delta is a wheel turn, else button 1 (left) or 2 (right). "" when there is no label.
    QString ConstructSingleStroke(const QString &strokeMode, int keyCode, int button, qint32 delta, int shift) const;
    // Joins single strokes into a full stroke; a repeated key counts once and a wheel stroke
    // never combines. Empty entries are left out. "" when nothing is left.
    QString ConstructFullStroke(const QString &strokeMode, const QStringList &strokes) const;
    bool IsKeyboardStroke(const QString &stroke) const;
    // Display text: "Shift-Ctrl-A", "A+B", "Ctrl-Left DoubleClick".
    QString GetFriendlyStroke(const QString &stroke) const;
    // True when singleStroke is one of the strokes of a two-stroke assignment.
    bool IsStrokeExistInMultiKey(const QString &singleStroke) const;
    // The first action whose stroke matches, regardless of the order of modifiers and of single
    // strokes; limited to onlyDetectCommands unless that is empty. "" when none matches.
    QString GetCommandFromStroke(const QString &stroke, const QStringList &onlyDetectCommands) const;
    // The actions a finished stroke carries out, in order: the action of the stroke itself, or,
    // for two single strokes that together are assigned to nothing, the action of each in turn
    // (typing a letter and pressing Escape at once must not lose the Escape).
    QStringList GetCommandsFromStroke(const QString &stroke, const QStringList &onlyDetectCommands) const;
    // True when the key (for "KEYBOARD") or button (for "MOUSE") with these modifiers, on its
    // own, is bound to one of commands (to any action when commands is empty).
    bool IsStrokeTaken(const QString &strokeMode, int keyCode, int button, int shift,
                       const QStringList &commands) const;

    void LoadMapCommandAssignment();
    void SaveMapCommandAssignment() const;

    QString GetMapAssigment(const QString &command) const;
    QString GetMapDefaultAssigment(const QString &command) const;
    void SetMapAssignment(const QString &command, const QString &assignment);

    QString GetMapMultipleKeySensitivityLabel(int value) const;
    int GetMapMultipleKeySensitivityMilisecond(int value) const;
    // The multiple-key window of the current sensitivity.
    int CurrentMultipleKeyMilisecond() const
    {
        return GetMapMultipleKeySensitivityMilisecond(m_sensitivityCurrentValue);
    }
    void SetMapMultipleKeySensitivityValue(int value);

    QString GetMapLabel(int key) const;
    int GetMapKey(const QString &label) const;

    // A stroke taken apart into its mode and single strokes, each single stroke as its parts
    // (modifiers, then the label). valid is false for malformed text, which matches nothing.
    struct ParsedStroke
    {
        bool valid = false;
        QString mode;
        QStringList singles;
        QList<QStringList> parts;
    };

private:
    void InitializeTables();
    void SetAssignmentAt(qsizetype index, const QString &assignment);
    // The indexes of the commands whose strokes the given one matches, in table order.
    const QList<qsizetype> &matchingCommands(const QString &stroke) const;

    QString m_extractSeparator;
    QString m_multiKeySeparator;
    QString m_shiftSeparator;

    QStringList m_commandNames;
    QStringList m_commandLabels;
    QStringList m_defaultAssignments;
    QStringList m_assignments;
    QList<ParsedStroke> m_parsedAssignments;                    // m_assignments taken apart once, for fast lookups
    mutable QHash<QString, QList<qsizetype>> m_matchesOfStroke; // strokes already looked up

    QList<qint16> m_keyCodes;
    QStringList m_keyLabels;

    QList<qint16> m_sensitivityValues;
    QStringList m_sensitivityLabels;
    QList<qint16> m_sensitivityMiliseconds;
    qint16 m_sensitivityCurrentValue = 2;
    qint16 m_sensitivityDefaultValue = 2;

    bool m_tablesInitialized = false;
};
