/*
 * Checks ArrangePage, which splits a page of 1024 × 768 pixels at 15 twips per pixel between the
 * editor, a cue marker and a small-window preview. A data table runs each mix of cue marker, small
 * window and mirroring, and compares the editor's left edge and width and the three optional
 * rectangles with each row's values. A second test drives the small-window size from 1 to 100 and
 * checks only where the editor starts and how wide it is.
 */
#include "PageLayout.h"

#include <QTest>

// A 1024 × 768 primary monitor at 15 twips per pixel, a 48-pixel cue marker.
constexpr int kWidth = 1024 * 15;
constexpr int kHeight = 768 * 15;
constexpr int kCue = 48 * 15;

using MaybeRect = std::optional<QRect>;
// Registers std::optional<QRect> so it can be a QTest data column; an empty value means that
// rectangle is not placed.
Q_DECLARE_METATYPE(MaybeRect)

class PageLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void arrangePage_data()
    {
        QTest::addColumn<bool>("cue");
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("editorLeft");
        QTest::addColumn<int>("editorWidth");
        QTest::addColumn<MaybeRect>("cueNormal");
        QTest::addColumn<MaybeRect>("cueMirror");
        QTest::addColumn<MaybeRect>("preview");
        const MaybeRect none;
        QTest::addRow("plain page") << false << false << false << 0 << 15360 << none << none << none;
        QTest::addRow("cue marker") << true << false << false << 720 << 14640 << MaybeRect({0, 0, kCue, kCue}) << none
                                    << none;
        // The preview is 3660 wide, the cue sits 60 twips after it at 3720, and the editor starts
        // after the cue: 3720 + 720 = 4440, leaving 15360 − 4440 = 10920.
        QTest::addRow("small window and cue")
            << true << true << false << 4440 << 10920 << MaybeRect({3720, 0, kCue, kCue}) << none
            << MaybeRect({0, 0, 3660, 2745});
        // 3840 is 50 % of half the width, 7680, and 2880 keeps the screen's 768:1024 shape; the
        // editor starts 60 twips past the preview.
        QTest::addRow("small window alone")
            << false << true << false << 3900 << 11460 << none << none << MaybeRect({0, 0, 3840, 2880});
        // Mirroring moves the cue to the right edge, 15360 − 720 = 14640, so the editor starts at
        // 0.
        QTest::addRow("mirrored with cue")
            << true << false << true << 0 << 14640 << none << MaybeRect({14640, 0, kCue, kCue}) << none;
        QTest::addRow("mirrored with small window and cue")
            << true << true << true << 3720 << 10920 << none << MaybeRect({14640, 0, kCue, kCue})
            << MaybeRect({0, 0, 3660, 2745});
        QTest::addRow("mirrored plain") << false << false << true << 0 << 15360 << none << none << none;
    }
    void arrangePage()
    {
        QFETCH(bool, cue);
        QFETCH(bool, small);
        QFETCH(bool, mirrored);
        const PageLayout page = ArrangePage({kWidth, kHeight, kCue, cue, small, 50, mirrored});
        QTEST(page.editorLeft, "editorLeft");
        QTEST(page.editorWidth, "editorWidth");
        QTEST(page.cueNormal, "cueNormal");
        QTEST(page.cueMirror, "cueMirror");
        QTEST(page.smallWindowPreview, "preview");
    }

    void arrangePage_smallWindowSizeScalesThePreview()
    {
        const PageLayout smallest = ArrangePage({kWidth, kHeight, kCue, false, true, 1, false});
        QCOMPARE(smallest.editorLeft, 137); // 1 % of 7680, rounded, plus the gap
        const PageLayout largest = ArrangePage({kWidth, kHeight, kCue, false, true, 100, false});
        // The whole half width, 7680, plus the same 60-twip gap.
        QCOMPARE(largest.editorLeft, 7740);
        QCOMPARE(largest.editorWidth, kWidth - 7740);
    }
};

QTEST_APPLESS_MAIN(PageLayoutTest)
#include "tst_pagelayout.moc"
