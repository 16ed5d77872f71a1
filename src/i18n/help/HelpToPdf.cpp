// Builds the PDF help of one language from its HTML page at build time:
//   korva_help_pdf <page.html> <page.pdf>
// The page's images are found beside it; a right-to-left page (dir="rtl") is laid out so.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kPixelsPerInch = 96;

// Makes every picture at most `width` wide, keeping its proportions: Qt's paging of a picture wider
// than the page does not end.
void FitPictures(QTextDocument &document, qreal width)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextImageFormat picture = fragment.fragment().charFormat().toImageFormat();
            if (!picture.isValid() || picture.width() <= width)
                continue;
            picture.setHeight(picture.height() * width / picture.width());
            picture.setWidth(width);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
}

// Lays every paragraph, list and table of a right-to-left page out from the right: Qt's HTML reader
// takes the direction of single paragraphs only.
void LayOutRightToLeft(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLayoutDirection(Qt::RightToLeft);
        if (!(format.alignment() & (Qt::AlignHCenter | Qt::AlignJustify)))
            format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    QList<QTextFrame *> frames{document.rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeLast();
        QTextFrameFormat format = frame->frameFormat();
        format.setLayoutDirection(Qt::RightToLeft);
        frame->setFrameFormat(format);
        frames.append(frame->childFrames());
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: korva_help_pdf <page.html> <page.pdf>\n", stderr);
        return 2;
    }
    QFile page(arguments[1]);
    if (!page.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korva_help_pdf: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const QString html = QString::fromUtf8(page.readAll());

    // Every picture must be there: a missing one is a fault of the help, and Qt's layout of a
    // sized picture it cannot load does not end.
    const QDir folder = QFileInfo(page).absoluteDir();
    const QRegularExpression picture(u"<img[^>]*\\ssrc=\"([^\"]+)\""_s);
    for (const QRegularExpressionMatch &match : picture.globalMatch(html)) {
        if (QImage(folder.filePath(match.captured(1))).isNull()) {
            std::fprintf(stderr, "korva_help_pdf: %s: picture not found: %s\n", qPrintable(arguments[1]),
                         qPrintable(match.captured(1)));
            return 1;
        }
    }

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(folder.absolutePath() + u'/'));
    document.setHtml(html);
    if (html.contains(u"dir=\"rtl\""_s))
        LayOutRightToLeft(document);

    QPdfWriter pdf(arguments[2]);
    pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator(u"Korva"_s);
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                             QPageLayout::Millimeter);
    pdf.setPageLayout(layout);
    // The page laid out as a screen shows it (96 pixels an inch), the pictures no wider than it.
    const QSizeF pageSize = layout.paintRect(QPageLayout::Inch).size() * kPixelsPerInch;
    document.setPageSize(pageSize);
    FitPictures(document, pageSize.width() - 2 * document.documentMargin());
    document.print(&pdf);
    if (!QFileInfo(arguments[2]).size()) {
        std::fprintf(stderr, "korva_help_pdf: nothing written to %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
