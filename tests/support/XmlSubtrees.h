#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

// Each element of that local name, copied whole into a document of its own
// that declares every namespace its ancestors declared. With schemaFiles
// (namespace → file), each import element points at its namespace's file.
QStringList subtrees(const QString& xml, const QString& localName,
                     const QMap<QString, QString>& schemaFiles = {});

}  // namespace testsupport
