// picturemotion <shot.png> --content: how many pixels differ from the top-left pixel's colour.
// picturemotion <before.png> <after.png>: how far the picture moved up between two screenshots
// (the vertical shift with the best match), printed as a number of rows.
// picturemotion <before.png> <after.png> --mirror: the best-match difference of "after" flipped
// left to right, then of "after" as it is (mean grey levels); a mirrored picture gives a small
// first and a large second number.
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Mean absolute difference of the rows both pictures share when `after` is `before` moved up by dy.
double differenceAt(const QImage &before, const QImage &after, int dy)
{
    const int rows = before.height() - dy;
    if (rows < before.height() / 2)
        return std::numeric_limits<double>::max();
    double sum = 0;
    for (int y = 0; y < rows; y += 2) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y + dy));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < before.width(); x += 4)
            sum += std::abs(qGray(a[x]) - qGray(b[x]));
    }
    return sum / (rows / 2.0 * before.width() / 4.0);
}

struct Match
{
    int shift = 0; // rows `after` moved up from `before`; negative: down
    double difference = std::numeric_limits<double>::max();
};

Match bestMatch(const QImage &before, const QImage &after)
{
    Match best;
    for (int dy = -before.height() / 2; dy < before.height() / 2; ++dy) {
        const double difference = dy >= 0 ? differenceAt(before, after, dy) : differenceAt(after, before, -dy);
        if (difference < best.difference)
            best = {dy, difference};
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[2], "--content") == 0) {
        const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
        if (shot.isNull())
            return 2;
        const QRgb background = shot.pixel(0, 0);
        long long differing = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
            differing += std::count_if(row, row + shot.width(), [background](QRgb p) { return p != background; });
        }
        std::printf("%lld\n", differing);
        return 0;
    }
    if (argc < 3)
        return 2;
    const QImage before = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (before.isNull() || before.size() != after.size())
        return 2;
    if (argc > 3 && std::strcmp(argv[3], "--mirror") == 0) {
        const Match flipped = bestMatch(before, after.mirrored(true, false));
        const Match unflipped = bestMatch(before, after);
        std::printf("%.2f %.2f\n", flipped.difference, unflipped.difference);
        return 0;
    }
    std::printf("%d\n", bestMatch(before, after).shift);
    return 0;
}
