#include "numbers.h"

#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Walks the text, skipping blanks wherever they stand, as a reader of typed numbers should.
class NumberScanner
{
public:
    explicit NumberScanner(QStringView text)
        : m_text(text)
    {
    }

    // Blanks at the cursor are skipped here, so every read ignores them. Past the end it returns a
    // null QChar, which matches no digit, sign or mark.
    QChar peek()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    void take() { ++m_pos; }
    qsizetype position() const { return m_pos; }
    void rewind(qsizetype pos) { m_pos = pos; }

    // Appends the run of ASCII digits at the cursor; returns how many there were.
    int takeDigits(QByteArray &out)
    {
        int count = 0;
        for (QChar c = peek(); c >= u'0' && c <= u'9'; c = peek()) {
            out.append(char(c.unicode()));
            take();
            ++count;
        }
        return count;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

double ReadNumber(QStringView text)
{
    NumberScanner scanner(text);
    QByteArray literal;
    if (scanner.peek() == u'-' || scanner.peek() == u'+') {
        literal.append(char(scanner.peek().unicode()));
        scanner.take();
    }
    int digits = scanner.takeDigits(literal);
    if (scanner.peek() == u'.') {
        literal.append('.');
        scanner.take();
        digits += scanner.takeDigits(literal);
    }
    // With no digits before or after the point there is no number, so "-", "." and "e5" all read
    // 0.
    if (digits == 0)
        return 0.0;

    const QChar exponentMark = scanner.peek().toUpper();
    // Example: " - 3 e 2" becomes "-3e2" and reads -300. D is written to the literal as e, so
    // "1D3" reads 1000.
    if (exponentMark == u'E' || exponentMark == u'D') {
        const qsizetype markPos = scanner.position();
        QByteArray exponent("e");
        scanner.take();
        if (scanner.peek() == u'-' || scanner.peek() == u'+') {
            exponent.append(char(scanner.peek().unicode()));
            scanner.take();
        }
        if (scanner.takeDigits(exponent) > 0)
            literal += exponent;
        else
            scanner.rewind(markPos);
    }
    bool ok = false;
    const double value = literal.toDouble(&ok);
    return ok ? value : 0.0;
}

int RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping first keeps the cast below in range. Examples: 2.5 gives 2, 3.5 gives 4 and -0.5
    // gives 0.
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    if (value >= highest)
        return std::numeric_limits<int>::max();
    // nearbyint follows the default rounding mode, which is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

int ReadInteger(QStringView text)
{
    return RoundHalfEven(ReadNumber(text));
}
