/*
 * Builds the three-way question for a row changed elsewhere and maps the dialog reply: Yes
 * overwrites and No reloads.
 */
#include "ui/changed_elsewhere.h"

#include "ui/seams.h"

namespace changedelsewhere {

QString question(const QString &what)
{
    return QStringLiteral("다른 자리에서 이 %1을 수정했습니다 (이 창을 연 뒤에).\n\n"
                          "예: 지금 입력한 내용으로 덮어씁니다.\n"
                          "아니요: 저장된 내용을 다시 불러옵니다 (입력한 내용은 버립니다).\n"
                          "취소: 저장하지 않고 창으로 돌아갑니다.")
        .arg(what);
}

Choice ask(const QString &what)
{
    switch (seams::dialogs().askYesNoCancel(question(what))) {
    case Dialogs::Reply::Yes:
        return Choice::Overwrite;
    case Dialogs::Reply::No:
        return Choice::Reload;
    case Dialogs::Reply::Cancel:
        break;
    }
    // Cancel, and any reply the switch does not name, keeps the window unchanged.
    return Choice::Stay;
}

} // namespace changedelsewhere
