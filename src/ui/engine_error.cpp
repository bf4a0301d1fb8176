/*
 * Reports a data error that ended a command. Any error other than a missing link on a server
 * database is only shown. A missing link starts a loop that offers to reconnect, tries, and puts
 * each new failure into the next question until the user declines or the reconnect works.
 */
#include "ui/engine_error.h"

#include "data/database.h"
#include "data/db_error.h"
#include "data/server_link.h"
#include "ui/seams.h"

namespace engineerror {

void show(const DbError &error)
{
    if (error.kind() != DbError::Kind::Missing || !database::isServer()) {
        seams::dialogs().inform(error.text());
        return;
    }
    // last holds the latest failure, so each question shows why the most recent attempt failed,
    // with its detail only when there is one.
    DbError last = error;
    for (;;) {
        if (!seams::dialogs().ask(
                last.message() +
                QStringLiteral("\n\n지금 서버에 다시 연결하시겠습니까? 열린 창에 입력한 내용은 "
                               "그대로 남아 있습니다.") +
                (last.detail().isEmpty() ? QString() : QStringLiteral("\n\n[자세한 내용] ") + last.detail())))
            return;
        try {
            database::reconnect();
        } catch (const DbError &again) {
            last = again;
            continue;
        }
        seams::dialogs().inform(
            QStringLiteral("데이터베이스 서버에 다시 연결했습니다. 하시던 일(저장 등)을 한 번 더 해 주십시오."));
        return;
    }
}

} // namespace engineerror
