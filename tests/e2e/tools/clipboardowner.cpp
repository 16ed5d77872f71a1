// Owns the X clipboard (and the selection that a middle click pastes) for the end-to-end tests:
// "clipboardowner html <text>" offers the text as HTML, "clipboardowner image" a picture only.
// Prints "ready" once it owns them and keeps them until it is ended.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QMimeData *offered(const QStringList &arguments)
{
    auto *data = new QMimeData;
    if (arguments.value(1) == u"html")
        data->setHtml(u"<p>"_s + arguments.value(2).toHtmlEscaped() + u"</p>"_s);
    else if (arguments.value(1) == u"image")
        data->setImageData(QImage(32, 32, QImage::Format_RGB32));
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.value(1) != u"html" && arguments.value(1) != u"image") {
        std::fputs("usage: clipboardowner html <text> | image\n", stderr);
        return 2;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(offered(arguments), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setMimeData(offered(arguments), QClipboard::Selection);
    std::puts("ready");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
