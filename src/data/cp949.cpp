/*
 * Counts and cuts texts in code page 949 bytes: each UTF-16 unit below 0x80 counts one byte, and
 * any other unit counts two.
 */
#include "data/cp949.h"

namespace cp949 {

int length(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QString truncated(const QString &text, int bytes)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        n += text.at(i).unicode() < 0x80 ? 1 : 2;
        if (n > bytes)
            return text.left(i);
    }
    return text;
}

} // namespace cp949
