#pragma once

#include <QString>

#include "net/JsonWriter.h"

namespace plat::net {

// JSON text read into a JsonValue: object keys in the order they were
// written, and numbers kept as the text they came in, so an id of twenty
// digits or a "2.5" reads back character for character (a double would
// round both). A key written twice keeps its first place and its last value.
// Text that is not one JSON value throws plat::Error.
JsonValue parseJson(const QString& text);

}  // namespace plat::net
