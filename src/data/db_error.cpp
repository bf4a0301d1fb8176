#include "data/db_error.h"

#include "data/database.h"

#include <QDir>
#include <QSqlError>

DbError::DbError(const QString &message, const QString &detail, Kind kind)
    : std::runtime_error((detail.isEmpty() ? message : message + QStringLiteral("\n") + detail).toStdString()),
      m_message(message), m_detail(detail), m_kind(kind)
{
}

QString DbError::text() const
{
    return m_detail.isEmpty() ? m_message : m_message + QStringLiteral("\n\n[자세한 내용] ") + m_detail;
}

DbError DbError::fromEngine(const QSqlError &error)
{
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString folder = database::shownAddress(database::folder());
    // A search text longer or more involved than the engine's matching takes.
    if (detail.contains(QLatin1String("pattern too complex"), Qt::CaseInsensitive))
        return DbError(QStringLiteral("찾을 글이 너무 길어 찾을 수 없습니다. 더 짧게 입력한 뒤 다시 찾으십시오."),
                       detail);
    switch (database::classify(error)) {
    case Kind::Busy:
        return DbError(
            QStringLiteral("저장하지 못했습니다. 다른 프로그램이 자료를 쓰고 있습니다. 잠시 후 다시 시도하십시오."),
            detail, Kind::Busy);
    case Kind::ReadOnly:
        return DbError(QStringLiteral("데이터 폴더가 읽기 전용이어서 저장할 수 없습니다 : %1").arg(folder), detail,
                       Kind::ReadOnly);
    case Kind::Damaged:
        return DbError(database::damageMessage(), detail, Kind::Damaged);
    case Kind::DiskFull:
        return DbError(QStringLiteral("디스크에 빈 공간이 없어 저장하지 못했습니다. 공간을 비운 뒤 다시 시도하십시오."),
                       detail, Kind::DiskFull);
    case Kind::Missing:
        if (database::isServer())
            return DbError(QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다 : %1\n네트워크와 서버를 확인한 뒤 "
                                          "다시 시도하십시오.")
                               .arg(folder),
                           detail, Kind::Missing);
        return DbError(QStringLiteral("데이터 폴더의 자료 파일을 열 수 없습니다 : %1").arg(folder), detail,
                       Kind::Missing);
    case Kind::General:
        break;
    }
    return DbError(QStringLiteral("자료를 처리하지 못했습니다."), detail);
}
