#pragma once
// The checks an entry window runs before it saves a listing, on the texts of its inputs: the
// catalogue's required inputs in order, then every number input that would not convert. The first
// failure wins. Windows read the texts from their controls; imports from the rows of a file.

#include "catalogue/entry_catalogue.h"

#include <QString>
#include <functional>
#include <optional>

namespace entrychecks {

struct Failure {
    QString column;
    QString message; // the window's own sentence
    bool focus = false;
};

// `textOf` gives an input's text by column; `hasInput` says whether the window shows that input;
// `asked`, when given, says whether a column's required check applies (a spreadsheet without the
// column leaves it empty).
std::optional<Failure> firstFailure(const EntryWindowSpec &spec, const std::function<QString(const QString &)> &textOf,
                                    const std::function<bool(const QString &)> &hasInput,
                                    const std::function<bool(const QString &)> &asked = {});

// Whether an input of kind "amount" (whole 만원), "area" or "number" takes `text`: blanks around it
// and thousands separators are allowed, an empty text stands for 0.
bool takesNumber(const QString &kind, const QString &text);
// The sentence that refuses a number input's text, by its caption.
QString numberMessage(const QString &kind, const QString &caption);

} // namespace entrychecks
