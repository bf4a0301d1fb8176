#pragma once
// Where a listing's pictures and video are kept: <data folder>/img/img<Id_seq>_<slot><.ext>, the
// extension as the source file has it. Stored paths follow the data folder when it moves.

#include <QString>

namespace attachments {
// The folder whose "img" holds the files of the data at `dataPath`: the data folder itself, or for a
// server database (an address) the shared folder the office named in its settings (for the database
// in use), else a folder of this desk set aside for that database. Every function below takes either.
QString filesFolderOf(const QString &dataPath);
// A server database's name on this desk ("host_port_database"): its files and its back-ups lie in
// folders of that name, so that two databases, or a database and a data folder, never share one.
QString serverFolderName(const QString &address);
// The folder "image" of the office's logos: beside the data folder (or this desk's folder of a server
// database), or inside the office's shared folder.
QString imageFolderOf(const QString &dataPath);
// The kept file of slot k (1-3 pictures, 4 the video) of listing `idSeq` for a source file.
QString keptPath(const QString &dataPath, qint64 idSeq, int slot, const QString &sourceFile);
// A stored path re-rooted onto the current data folder: a file kept in an "img" folder (written with
// "\" or "/") is looked for in the current data folder's img folder. Any other path stays as it is.
QString reroot(const QString &stored, const QString &dataPath);
// The file a stored path names, as it is found now: the re-rooted path when that file exists;
// otherwise (pictures copied from another computer) a file of the same name in the data folder's
// image folder or one of its sub-folders, letters compared without case. Empty when there is none.
QString locate(const QString &stored, const QString &dataPath);
// Copies `source` to `kept` (replacing what is there); true when `kept` then holds the file.
// Creates the img folder when it is missing.
bool keep(const QString &source, const QString &kept);
} // namespace attachments
