/*
 * Finds the executable's folder and a folder Korva may write to, preferring the executable's
 * folder.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString WritableProgramFolder()
{
    const QString programFolder = ProgramFolder();
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Created with its parents so the first write there can succeed.
    QDir().mkpath(dataFolder);
    return dataFolder;
}
