#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;

// Font > Custom Text Size...: one size, 1 to 99 points, for every character of the script.
class frmTextSize final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmTextSize)

public:
    explicit frmTextSize(Dialogs &dialogs, QWidget *parent = nullptr);

    // The size entered, rounded to a whole point (halves to even); 0 until OK accepts one.
    int TextSize() const { return m_textSize; }

    QLineEdit *txtTextSize = nullptr;

private:
    void accept() override;

    Dialogs &m_dialogs;
    int m_textSize = 0;
};
