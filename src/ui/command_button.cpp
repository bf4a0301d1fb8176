/*
 * Makes a named push button with auto-default off and a 28-pixel minimum height, for window
 * commands.
 */
#include "ui/command_button.h"

#include <QPushButton>

namespace buttons {

QPushButton *command(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumHeight(28);
    return b;
}

} // namespace buttons
