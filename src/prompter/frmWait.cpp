/*
 * Builds the small progress window of a line capture: a centred message, a progress bar without
 * text, and a label, stacked in a bordered frame. The capture code updates the bar and the label
 * through the header's accessors. The constructor sizes the window once and centres it over its
 * owner's window, or over the primary screen's free area when there is no owner or the owner is
 * hidden.
 */
#include "frmWait.h"

#include "TranslateForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 320;

} // namespace

frmWait::frmWait(QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(u"frmWait"_s);
    setWindowTitle(u"153"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a title bar the frame is what sets the window apart from the editor behind it.
    setFrameStyle(QFrame::Box | QFrame::Plain);

    auto *message = new QLabel(u"153"_s);
    message->setObjectName(u"lblMessage"_s);
    message->setAlignment(Qt::AlignCenter);
    m_pbWait = new QProgressBar;
    m_pbWait->setObjectName(u"pbWait"_s);
    m_pbWait->setTextVisible(false);
    m_lblWait = new QLabel;
    m_lblWait->setObjectName(u"lblWait"_s);
    m_lblWait->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(message);
    layout->addWidget(m_pbWait);
    layout->addWidget(m_lblWait);

    SetFormFontForLocale(this);
    TranslateForm(this);

    // The label stays empty until the capture starts; its row must not collapse meanwhile.
    m_lblWait->setMinimumHeight(m_lblWait->fontMetrics().height());
    setFixedWidth(kWidth);
    // With the width fixed, adjustSize settles the height from the layout, so rect() below is the
    // final size before centring.
    adjustSize();
    const QWidget *owner = parent ? parent->window() : nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    // A hidden owner's geometry may not be where it will show, so the screen is used instead; with
    // no screen either, area stays an empty rectangle.
    if (!owner || !owner->isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    QRect frame = rect();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
