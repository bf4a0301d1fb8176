#pragma once
// A window's command button: named for the tests and the accessibility tools, and never pressed by
// Enter in an input (Enter moves on between inputs).

#include <QString>

class QPushButton;
class QWidget;

namespace buttons {
QPushButton *command(const QString &caption, const QString &name, QWidget *parent);
} // namespace buttons
