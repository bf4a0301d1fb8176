#pragma once
// The checks an imported value passes before anything is stored: its kind and length as the entry
// windows check them, characters that have no place in a listing (NUL and the other control
// characters; a memo keeps its tabs and line breaks), and the files a picture column names, which
// must lie in the imported file's folder (or below it) and be pictures, or a video for the video
// column, by their content.

#include "exchange/exchange_columns.h"

#include <QString>
#include <functional>

namespace exchange {

// A column as messages name it: "[건물명]".
QString bracket(const ExchangeColumn &c);
// What is wrong with one value by the column's kind and limit; empty when nothing is.
QString valueFault(const ExchangeColumn &c, const QString &value);
// A date as spreadsheet programs keep it (days since 1899-12-30) in yyyy-MM-dd; other texts as
// they are.
QString dateText(const QString &text);
// Whether a column of the subject's table is a memo (which keeps tabs and line breaks).
bool isMemo(Subject subject, const QString &column);

// The first control character of `value` that it may not hold, as "U+0000"; empty when none. `memo`
// lets tab, line feed and carriage return through.
QString controlCharacter(QStringView value, bool memo);

// A value as messages quote it: at most a few dozen characters, control characters shown as "?".
QString shownValue(const QString &value);

enum class AttachmentKind { Picture, Video };

struct AttachmentCheck {
    QString file;  // the file found, when accepted
    QString fault; // why not (Korean, without the column), empty when accepted
};

// Whether the picture (or video) `named` in a file that lies in `folder` may be taken. A relative
// name is found from `folder`; either way the file (links followed) must lie in `folder` or below.
// `pictureLoads`, when given, decodes a picture in full (the program's image plugins); without it
// the picture's content must at least begin as a picture format does.
AttachmentCheck checkAttachment(const QString &named, const QString &folder, AttachmentKind kind,
                                const std::function<bool(const QString &file)> &pictureLoads);

} // namespace exchange
