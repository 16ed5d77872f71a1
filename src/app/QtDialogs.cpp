/*
 * Implements the Dialogs interface with Qt message boxes and standard dialogs. Each dialog opens
 * over owner(): the active modal widget if there is one, else the parent, held in a QPointer so
 * that a destroyed parent reads as null. Button labels and the no-printer message come from the
 * localized string table. The file dialog remembers the last accepted path across calls, and the
 * pipe-separated filter form is rewritten into Qt's ";;" form by QtFileFilter.
 */
#include "QtDialogs.h"

#include "StringTable.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Ids handed to LoadLocalizedString for the save box's buttons and the no-printer message.
enum : int
{
    StringCancel = 85,
    StringSave = 1002,
    StringDontSave = 1003,
    StringNoPrinter = 1007,
};

QMessageBox::Icon messageBoxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the four enumerators.
    return QMessageBox::NoIcon;
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent)
    : m_parent(parent)
{
}

void QtDialogs::setParent(QWidget *parent)
{
    m_parent = parent;
}

QWidget *QtDialogs::owner() const
{
    // A box raised while another dialog is open is stacked over that dialog.
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : m_parent.data();
}

void QtDialogs::showTitledMessage(const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(messageBoxIcon(icon), title, text, QMessageBox::Ok, owner());
    box.exec();
}

bool QtDialogs::askYesNo(const QString &text, Icon icon, bool noIsDefault)
{
    QMessageBox box(messageBoxIcon(icon), kApplicationTitle, text, QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(noIsDefault ? QMessageBox::No : QMessageBox::Yes);
    // Escape, and closing the box, answer No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askOkCancel(const QString &text, Icon icon)
{
    QMessageBox box(messageBoxIcon(icon), kApplicationTitle, text, QMessageBox::Ok | QMessageBox::Cancel, owner());
    box.setDefaultButton(QMessageBox::Ok);
    // Anything but Ok, closing the box included, returns false.
    return box.exec() == QMessageBox::Ok;
}

Dialogs::SaveChoice QtDialogs::askSaveChanges(const QString &text)
{
    // The box starts without buttons so that all three take localized labels; their roles decide
    // the layout.
    QMessageBox box(QMessageBox::Warning, kApplicationTitle, text, QMessageBox::NoButton, owner());
    QPushButton *save = box.addButton(LoadLocalizedString(StringSave), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(LoadLocalizedString(StringDontSave), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(LoadLocalizedString(StringCancel), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    // Escape clicks the cancel button, and any click other than save or discard also counts as
    // Cancel.
    return box.clickedButton() == discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

bool QtDialogs::choosePrinter(QPrinter &printer)
{
    // With no printer installed the user gets the message and false, and the print dialog never
    // opens.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        showMessage(LoadLocalizedString(StringNoPrinter), Icon::Exclamation);
        return false;
    }
    QPrintDialog dialog(&printer, owner());
    // These options take away selection, page-range, current-page and print-to-file, so only the
    // whole document goes to a printer.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QFont> QtDialogs::chooseFont(const QFont &initial)
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, initial, owner());
    // A cancelled dialog yields nullopt, not the initial font.
    return accepted ? std::optional<QFont>(font) : std::nullopt;
}

namespace {

// A push button showing a colour; a click opens the colour dialog.
class ColorButton final : public QPushButton
{
public:
    explicit ColorButton(const QColor &color)
        : m_color(color)
    {
        setMinimumWidth(64);
        showColor();
        connect(this, &QPushButton::clicked, this, [this] {
            // QColorDialog returns an invalid colour on cancel, so cancelling keeps the old
            // colour.
            const QColor chosen = QColorDialog::getColor(m_color, this);
            if (chosen.isValid()) {
                m_color = chosen;
                showColor();
            }
        });
    }
    QColor color() const { return m_color; }

private:
    void showColor()
    {
        QPixmap swatch(40, 14);
        swatch.fill(m_color);
        setIcon(QIcon(swatch));
        setIconSize(swatch.size());
    }
    QColor m_color;
};

} // namespace

std::optional<Dialogs::FontChoice> QtDialogs::chooseFontAndColor(const FontChoice &initial)
{
    // Qt's font dialog has no colour; it is embedded here beside a colour button.
    QDialog dialog(owner());
    dialog.setWindowTitle(QFontDialog::tr("Select Font"));
    // Created without a parent, the font dialog is reparented by the layout and dies with the
    // stack dialog; Qt::Widget, NoButtons and the non-native dialog let it sit inside as a plain
    // child with the outer Ok and Cancel.
    auto *fonts = new QFontDialog(initial.font);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // An invalid initial colour, meaning none set, starts the button at black.
    auto *color = new ColorButton(initial.color.isValid() ? initial.color : QColor(Qt::black));
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QColorDialog::tr("Color")));
    colorRow->addWidget(color);
    colorRow->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The children are read while the dialog is still in scope, before they are destroyed with it.
    return FontChoice{fonts->currentFont(), color->color()};
}

std::optional<QColor> QtDialogs::chooseColor(const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, owner());
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

QString QtFileFilter(QStringView filter)
{
    // Example: "Text|*.txt|All|*.txt;*.rtf" becomes "Text (*.txt);;All (*.txt *.rtf)"; a trailing
    // description without its pattern is dropped by the i + 1 bound.
    const QList<QStringView> parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + u" ("_s + parts[i + 1].toString().replace(u';', u' ') + u')');
    return filters.join(u";;"_s);
}

std::optional<QString> QtDialogs::chooseFile(const FileRequest &request)
{
    const bool saving = request.mode == FileRequest::Mode::Save;
    QFileDialog dialog(owner(), request.title);
    dialog.setNameFilter(QtFileFilter(request.filter));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only an existing file; saving accepts any name.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The one remembered path serves both open and save requests.
    if (!m_lastChosenFile.isEmpty())
        dialog.selectFile(m_lastChosenFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The remembered path changes only when a file was accepted.
    m_lastChosenFile = dialog.selectedFiles().constFirst();
    return m_lastChosenFile;
}
