/*
 * Validates an entry window's inputs before a save. firstFailure first walks the window's checks
 * in order and reports the first required input found empty. It then reports the first number
 * input that exists and whose text will not convert, with a message naming its caption. The caller
 * supplies the texts, which inputs exist and, optionally, which checks apply.
 */
#include "catalogue/entry_checks.h"

namespace entrychecks {

static bool isZeroOrEmpty(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    // With zeroIsEmpty, "0", "0.0" or " 0 " count as empty, while text that is not a number counts
    // as filled.
    const double v = t.toDouble(&ok);
    return ok && v == 0;
}

bool takesNumber(const QString &kind, const QString &text)
{
    QString t = text.trimmed();
    // Thousands separators are dropped first, so "1,200" passes. An amount must be a whole number,
    // so "12.5" fails it, while area and number take decimals.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return true;
    bool ok = false;
    if (kind == QLatin1String("amount"))
        t.toLongLong(&ok);
    else
        t.toDouble(&ok);
    return ok;
}

QString numberMessage(const QString &kind, const QString &caption)
{
    const QString name = QString(caption).simplified();
    return kind == QLatin1String("amount")
               ? QStringLiteral("[%1]은(는) 소수점 없는 숫자(만원 단위)로 입력하셔야 합니다. ").arg(name)
               : QStringLiteral("[%1]은(는) 숫자로 입력하셔야 합니다. ").arg(name);
}

std::optional<Failure> firstFailure(const EntryWindowSpec &spec, const std::function<QString(const QString &)> &textOf,
                                    const std::function<bool(const QString &)> &hasInput,
                                    const std::function<bool(const QString &)> &asked)
{
    for (const CheckSpec &check : spec.checks) {
        if (asked && !asked(check.column))
            continue;
        const QString text = textOf(check.column);
        const bool empty = check.zeroIsEmpty ? isZeroOrEmpty(text) : text.trimmed().isEmpty();
        if (empty)
            return Failure{check.column, check.message, check.focus};
    }
    // Numbers that would not convert are refused here, naming the input, before anything is written.
    for (const InputSpec &in : spec.inputs) {
        const bool number = in.kind == QLatin1String("amount") || in.kind == QLatin1String("area") ||
                            in.kind == QLatin1String("number");
        if (!number || !hasInput(in.column))
            continue;
        if (!takesNumber(in.kind, textOf(in.column)))
            return Failure{in.column, numberMessage(in.kind, in.caption), true};
    }
    return std::nullopt;
}

} // namespace entrychecks
