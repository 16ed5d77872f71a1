#pragma once

#include <QDialog>

class QListWidget;

// The language choice: the languages whose help page is installed in the program folder, none
// chosen at first. OK takes the chosen one (and does nothing while none is); Cancel or closing
// leaves Canceled set. The dialog shows in English whatever the language, like a language list.
class frmLanguage final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmLanguage)

public:
    frmLanguage(const QString &programFolder, QWidget *parent = nullptr);

    bool Canceled() const { return m_canceled; }
    // The key of the chosen language ("GERMAN").
    QString SelectedLang() const { return m_selectedLang; }

    QListWidget *lstLang = nullptr;

private:
    void accept() override;

    bool m_canceled = true;
    QString m_selectedLang;
};
