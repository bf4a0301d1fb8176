#pragma once
// The office's own choices as the program offers them: key, caption, kind of value, default and
// range. The registrant window shows them on its page "환경"; the code that uses a choice reads it
// with its default from here.

#include <QList>
#include <QString>

struct OfficeOptionSpec {
    enum class Type { Number, Flag, Text, Folder };
    QString key, caption, note;
    Type type = Type::Text;
    QString defaultValue;
    int min = 0, max = 0; // for numbers
};

namespace catalogue {
const QList<OfficeOptionSpec> &officeOptions();
const OfficeOptionSpec *officeOption(const QString &key);
QString officeOptionsLoadError();

// The office's value of a choice, its default when the office never set it (or set it out of range).
QString optionText(const QString &key);
int optionNumber(const QString &key);
bool optionFlag(const QString &key);
} // namespace catalogue
