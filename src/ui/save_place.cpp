/*
 * Chooses where files the user saves are offered to go, builds a file name from the parts that
 * describe the file, and runs the save dialog there, adding the suffix when the user typed none.
 */
#include "ui/save_place.h"

#include "ui/seams.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace saveplace {

QString folder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location is used only when it exists as a folder; otherwise the home folder is
    // used.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString fileName(const QStringList &parts, const QString &suffix)
{
    // A whole run becomes a single "_", so "a  *b" becomes "a_b" rather than "a___b".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f\\s]+"));
    QStringList kept;
    for (const QString &part : parts) {
        QString clean = part.trimmed();
        clean.replace(unsafe, QStringLiteral("_"));
        // A name made only of dots would name the folder itself or its parent.
        while (clean.startsWith(QLatin1Char('.')))
            clean.remove(0, 1);
        // A part that was empty or made only of unsafe characters is dropped: {"A", " ", "?", "B"}
        // with ".pdf" gives "A_B.pdf". If every part is dropped, the result is the suffix alone.
        if (!clean.isEmpty() && clean != QLatin1String("_"))
            kept << clean;
    }
    return kept.join(QLatin1Char('_')) + suffix;
}

QString choose(const QString &filter, const QString &suggested, const QString &suffix)
{
    QString path = seams::dialogs().chooseSaveFile(filter, QDir(folder()).filePath(suggested));
    // The suffix is added only when the chosen name has none; a name typed with a different suffix
    // keeps it.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

} // namespace saveplace
