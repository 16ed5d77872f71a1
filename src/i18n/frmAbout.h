#pragma once

#include <QDialog>

// The About box: the product name, its version and the interface language.
class frmAbout final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAbout)

public:
    frmAbout(const QString &version, const QString &languageName, QWidget *parent = nullptr);
};
