#pragma once
// Byte limits of code page 949 text on inputs (see data/cp949.h for the counting).

#include "data/cp949.h"

#include <QString>

class QWidget;

namespace cp949 {
// Limits a line edit, an editable combo box or a date/amount edit to `bytes` bytes; 0 removes the limit.
void applyByteLimit(QWidget *input, int bytes);
int byteLimit(const QWidget *input);
} // namespace cp949
