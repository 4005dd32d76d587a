#pragma once

#include <libpq-fe.h>

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "core/Value.h"
#include "db/FieldType.h"
#include "db/PgResult.h"

namespace plat {

class ParamList;

// The field type class of a result column.
FieldType fieldTypeOf(Oid type, int typmod);
// Decodes one cell of a text-format result.
Value decodeCell(FieldType type, const char* text, int length);
std::optional<QDateTime> parseIsoDateTime(const char* text, int length);
QByteArray decodeBytea(const char* text, int length);

// Wire form of the parameters. Text goes untyped so the server infers the
// column's type (textAsText types it as text instead, for the few places the
// server cannot infer); an empty text goes as NULL; numbers, dates and bytes
// go typed.
BoundParams bindParams(const ParamList& params, bool textAsText = false);

}  // namespace plat
