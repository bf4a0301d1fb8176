#pragma once
// How long a stored text may be, one limit per column for every way in: the windows hold typing to
// it, the spreadsheet import and the stores refuse what exceeds it. Limits are counted in code page
// 949 bytes (see cp949.h); the user reads them in characters ("최대 한글 15자 또는 영문 30자").

#include <QString>

namespace limits {

// The input limit of a listing column by the control's name, matched exactly (the data module's
// ApplyMaxLength keeps to the exact name); 0 when the name has none.
int inputLimit(const QString &name);

// The most a column keeps, in bytes: for a listing the limit its inputs hold it to, where they hold it
// to one, else the column's width; 0 for numbers, memos and names the table lacks. Matched without
// regard to case ("add_village_nme" is `Add_village_nme`).
int maxBytes(const QString &table, const QString &column);

// What an input of the column takes, in bytes: maxBytes(), and for a listing's number and amount
// columns the length their inputs hold a typed number to; 0 for none.
int typedBytes(const QString &table, const QString &column);

// "최대 한글 15자 또는 영문 30자" for 30 bytes.
QString describe(int bytes);

// What is wrong with `value` for a limit of `bytes` ("[이름]이(가) 너무 깁니다 (… 최대 한글 15자 또는
// 영문 30자)."), or an empty text when it fits or there is no limit. `caption` names the input.
QString tooLong(const QString &caption, const QString &value, int bytes);

} // namespace limits
