#pragma once

#include "KorvaError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A text file of INI layout (session state files, controller profiles) held in memory: sections
// in square brackets, each followed by "key=value" lines. Changing a value keeps every other line
// of the file as it stands, in its order; names of sections and keys match without regard to case.
// Files are read as UTF-8 when they are valid UTF-8, else as Windows-1252, and written as UTF-8.
class IniFile final
{
public:
    // At most this many characters of a value are read.
    static constexpr qsizetype kMaxValueLength = 254;

    IniFile() = default;
    explicit IniFile(QByteArrayView content);

    // The file's content; a file that does not exist is empty, a failed read is the failure.
    static std::optional<KorvaError> Load(const QString &path, IniFile &ini);

    // The value after the key's "=", without blanks at either end and without one enclosing pair
    // of single or double quotation marks, at most kMaxValueLength characters; empty when the
    // section or the key is missing.
    QString Value(QStringView section, QStringView key) const;
    // Replaces the key's value, or adds the key after the last line of its section, or the section
    // with the key at the end of the file. A value is one line: a line break ends it.
    void SetValue(QStringView section, QStringView key, QStringView value);

    bool HasSection(QStringView section) const;
    // How many sections have a name that starts with prefix (case ignored).
    qsizetype CountSectionsStartingWith(QStringView prefix) const;

    QByteArray ToUtf8() const;
    // Writes the whole file at once: on failure the file on disk is left as it was.
    std::optional<KorvaError> Save(const QString &path) const;

private:
    struct Section
    {
        QString name;      // empty for the lines before the first section
        QStringList lines; // the header line first, except in the lines before the first section
    };

    const Section *findSection(QStringView name) const;
    static qsizetype findKeyLine(const Section &section, QStringView key);

    QList<Section> m_sections{Section{}};
    QHash<QString, qsizetype> m_sectionIndex; // by the case-folded name; the first of duplicates
    QString m_lineEnd = QStringLiteral("\r\n");
};

// The INI functions of the classic interface, each a whole read or a whole write of the file.
QString ReadINI(const QString &fileName, QStringView section, QStringView key);
std::optional<KorvaError> WriteINI(const QString &fileName, QStringView section, QStringView key, QStringView value);

// A number as an INI file holds it: "." as decimal point whatever the locale, a fraction only
// when there is one, no exponent and no grouping.
QString IniNumber(double value);
