/*
 * Keeps each alias's parameter list as one newline-joined text under "aliases/<alias in lower
 * case>" in an INI file in the user's generic configuration folder. Every function opens its own
 * QSettings on that file, so what one writes and syncs, the next one reads. setParams counts a
 * write as done only after reading it back, and unreadableMessage tells a missing or empty file
 * apart from one that exists but cannot be read.
 */
#include "data/alias_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace aliases {

QString configFile()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("domora/aliases.ini"));
}

static QString keyOf(const QString &alias)
{
    // Lower-casing makes "Domora" and "domora" one entry.
    return QStringLiteral("aliases/%1").arg(alias.toLower());
}

bool exists(const QString &alias)
{
    QSettings s(configFile(), QSettings::IniFormat);
    return s.contains(keyOf(alias));
}

QStringList params(const QString &alias)
{
    QSettings s(configFile(), QSettings::IniFormat);
    // An alias that is not stored yields a list of one empty line rather than an empty list, so
    // pathOf() finds no PATH.
    return s.value(keyOf(alias)).toString().split(QLatin1Char('\n'));
}

bool setParams(const QString &alias, const QStringList &list)
{
    // The configuration folder must exist before QSettings can create the file; when it cannot be
    // made, nothing is written.
    if (!QDir().mkpath(QFileInfo(configFile()).absolutePath()))
        return false;
    const QString value = list.join(QLatin1Char('\n'));
    {
        QSettings s(configFile(), QSettings::IniFormat);
        // One text with a line per parameter: a folder may hold commas, which the INI list form would split.
        s.setValue(keyOf(alias), value);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    // Read back from the file: a write that did not reach it must not count as done.
    QSettings check(configFile(), QSettings::IniFormat);
    return check.status() == QSettings::NoError && check.value(keyOf(alias)).toString() == value;
}

QString writeFailedMessage()
{
    return QStringLiteral("데이터 폴더 설정을 저장하지 못했습니다. 설정 파일에 쓸 수 없습니다 : %1")
        .arg(QDir::toNativeSeparators(configFile()));
}

QString unreadableMessage()
{
    const QFileInfo info(configFile());
    if (!info.exists())
        return QString();
    QSettings s(configFile(), QSettings::IniFormat);
    const bool readable = info.isReadable() && s.status() == QSettings::NoError;
    // A readable file holding the default alias, or a file of zero bytes, counts as fine.
    if (readable && (s.contains(keyOf(kAlias)) || info.size() == 0))
        return QString();
    return QStringLiteral("데이터 폴더 설정 파일을 읽을 수 없습니다 : %1\n"
                          "설정 파일이 손상되었을 수 있습니다. 사용하시던 데이터 폴더를 골라 주십시오.")
        .arg(QDir::toNativeSeparators(configFile()));
}

void remove(const QString &alias)
{
    QSettings s(configFile(), QSettings::IniFormat);
    s.remove(keyOf(alias));
    s.sync();
}

QString pathOf(const QString &alias)
{
    for (const QString &line : params(alias)) {
        const int eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips a line that begins with "="; the name is matched without case or
        // surrounding spaces, but the value is returned untrimmed: "path = C:/d" gives " C:/d".
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

bool setPath(const QString &alias, const QString &folder)
{
    // Replaces the whole list with the single line "PATH=" + folder.
    return setParams(alias, {QStringLiteral("PATH=") + folder});
}

} // namespace aliases
