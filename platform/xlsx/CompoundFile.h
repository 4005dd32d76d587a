#pragma once

#include <QByteArray>
#include <QString>

namespace plat::xlsx {

// An OLE2 compound file (version 3, 512-byte sectors) holding one stream in
// its root storage: the container of the old binary office formats.
QByteArray compoundFile(const QString& streamName, QByteArray stream);

}  // namespace plat::xlsx
