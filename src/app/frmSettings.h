#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;

// File > Settings: the default font of Open As White Text.
class frmSettings final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSettings)

public:
    frmSettings(Dialogs &dialogs, const QString &fontName, int fontSize, QWidget *parent = nullptr);

    // True until OK closes the dialog.
    bool Canceled() const { return m_canceled; }
    QString FontName() const;
    // The size field read as a number, rounded to a whole point.
    int FontSize() const;

private:
    void changeFont();
    void accept() override;

    Dialogs &m_dialogs;
    bool m_canceled = true;
    QLineEdit *m_txtFontName = nullptr;
    QLineEdit *m_txtFontSize = nullptr;
};
