/*
 * Runs pdftotext on a PDF and returns its laid-out text, and tests whether one rectangle lies
 * within another, allowing a slack of 0.01 on every edge.
 */
#include "support/sheet_checks.h"

#include <QProcess>

QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QChar(1), QLatin1Char(' ')); // NanumGothic's blanks
    return text;
}

bool inside(const QRectF &outer, const QRectF &inner)
{
    const qreal e = 0.01;
    return inner.left() >= outer.left() - e && inner.top() >= outer.top() - e && inner.right() <= outer.right() + e &&
           inner.bottom() <= outer.bottom() + e;
}
