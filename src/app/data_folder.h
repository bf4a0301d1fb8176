#pragma once
// Creating a data folder: every table, the "img" folder inside it, the "image" folder beside it, one
// registrant row, the address pick lists the program ships, and the alias pointed at it; optionally
// filled with demonstration data.

#include <QString>

namespace datafolder {
// Where a new office's data lives when nothing else was chosen.
QString defaultFolder();
// What a new folder holds besides its tables and its registrant row: the address pick lists the
// program ships (what an office starts with), those and demonstration data, or nothing more (a
// small fixture whose address rows a test writes itself).
enum class Contents { Standard, Demo, TablesOnly };
// `folder` may be a server address (postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME): the tables and
// the registrant row are made in that database. Throws DbError when the folder cannot be created or
// already holds a database (or the server cannot be reached, or its database holds tables).
void create(const QString &folder, Contents contents);
inline void create(const QString &folder, bool demo)
{
    create(folder, demo ? Contents::Demo : Contents::Standard);
}
// Moves an office onto a database server: every table of the data folder `folder` into the empty
// server database `address` (all or nothing, the rows of every table counted on both sides), the
// pictures of its img folder into the server's files folder of this desk, and the alias pointed at
// the server. Returns one line per table ("mamul_table 1234"). Throws DbError.
QStringList moveToServer(const QString &folder, const QString &address);
// The refusal of something given as a server address that is none.
QString notAnAddressMessage(const QString &given);
// Points this desk at a server database another desk made, once it opens with every table the
// windows need. Throws DbError (the alias stays as it was) when it does not.
void useServer(const QString &address);
// Lets the user choose where the data is, a folder or a database server ("데이터베이스 서버": its
// address from a window of its own; an empty server database takes the folder in use or starts
// new), and points the alias at it; false when cancelled or when it could not be done (said to the
// user).
bool changeDataPath();
} // namespace datafolder
