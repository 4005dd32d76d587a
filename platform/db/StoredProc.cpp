#include "db/StoredProc.h"

#include <algorithm>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/PgConvert.h"
#include "db/Query.h"

namespace plat {

StoredProc::StoredProc(QString databaseName) : databaseName_(std::move(databaseName)) {}

Database& StoredProc::database() const {
    return Database::byName(databaseName_);
}

void StoredProc::setStoredProcName(const QString& name) {
    name_ = name;
    prepared_ = false;
    args_.clear();
    params_.clear();
}

void StoredProc::prepare() {
    if (prepared_)
        return;
    QStringList parts = name_.trimmed().toLower().split(QLatin1Char('.'));
    if (parts.size() == 3)
        parts.removeFirst();  // SCHEMA.PKG.NAME -> pkg.name
    const QString routine = parts.last();
    const QString schema = parts.size() > 1 ? parts.first() : QString();

    Query q(databaseName_);
    q.sql().add("select n.nspname, p.proname, p.prokind, p.pronargs,");
    q.sql().add("       coalesce(array_to_string(p.proargnames, ',', ''), '') as names,");
    q.sql().add("       coalesce(array_to_string(p.proargmodes, ','), '') as modes,");
    q.sql().add("       (select string_agg(format_type(t.oid, null), ',' order by k.ord)");
    q.sql().add(
        "          from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) with ordinality "
        "k(oid, ord)");
    q.sql().add("          join pg_type t on t.oid = k.oid) as types,");
    q.sql().add("       format_type(p.prorettype, null) as result_type");
    q.sql().add("  from pg_proc p join pg_namespace n on n.oid = p.pronamespace");
    q.sql().add(" where p.proname = :routine");
    q.sql().add(
        "   and (n.nspname = :schema or (:schema is null and n.nspname = "
        "any(current_schemas(false))))");
    q.sql().add(" order by p.oid");
    q.paramByName("routine").setAsString(routine);
    q.paramByName("schema").setAsString(schema);
    q.open();
    if (q.isEmpty())
        throw Error(QStringLiteral("Stored procedure '%1' not found").arg(name_));

    qualified_ = QStringLiteral("\"%1\".\"%2\"")
                     .arg(q.fieldByName("nspname").asString(), q.fieldByName("proname").asString());
    isFunction_ = q.fieldByName("prokind").asString() != QLatin1String("p");
    const QStringList names = q.fieldByName("names").asString().split(QLatin1Char(','));
    const QStringList modes =
        q.fieldByName("modes").asString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList types =
        q.fieldByName("types").asString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    args_.clear();
    params_.clear();
    for (int i = 0; i < types.size(); ++i) {
        const QString mode = i < modes.size() ? modes[i] : QStringLiteral("i");
        if (mode == QLatin1String("t") || mode == QLatin1String("v"))
            continue;
        Arg a;
        a.name =
            i < names.size() && !names[i].isEmpty() ? names[i] : QStringLiteral("P%1").arg(i + 1);
        a.type = types[i];
        a.kind = mode == QLatin1String("o")   ? ParamKind::Output
                 : mode == QLatin1String("b") ? ParamKind::InputOutput
                                              : ParamKind::Input;
        params_.add(a.name).setKind(a.kind);
        args_.push_back(a);
    }
    const QString resultType = q.fieldByName("result_type").asString();
    if (isFunction_ && resultType != QLatin1String("void") &&
        resultType != QLatin1String("record")) {
        params_.add(QStringLiteral("Result")).setKind(ParamKind::Result);
    }
    prepared_ = true;
}

ParamList& StoredProc::params() {
    prepare();
    return params_;
}

void StoredProc::execProc() {
    prepare();
    // The call names each argument's declared type, so overloads resolve as declared.
    QStringList callArgs;
    Query call(databaseName_);
    for (const Arg& a : args_) {
        if (a.kind == ParamKind::Output) {
            if (!isFunction_)
                callArgs << QStringLiteral("CAST(NULL AS %1)").arg(a.type);
            continue;
        }
        callArgs << QStringLiteral("CAST(:%1 AS %2)").arg(a.name, a.type);
    }
    const QString text =
        QStringLiteral("%1 %2(%3)")
            .arg(isFunction_ ? QStringLiteral("select * from") : QStringLiteral("call"), qualified_,
                 callArgs.join(QStringLiteral(", ")));
    call.sql().setText(text);
    for (const Arg& a : args_) {
        if (a.kind == ParamKind::Output)
            continue;
        const Param& from = params_.byName(a.name);
        Param& to = call.paramByName(a.name);
        to.setDataType(from.dataType());
        to.setValue(from.value());
    }
    const bool returnsRow =
        isFunction_ || std::any_of(args_.begin(), args_.end(),
                                   [](const Arg& a) { return a.kind != ParamKind::Input; });
    if (!returnsRow) {
        call.execSql();
        return;
    }
    call.open();
    if (call.isEmpty())
        return;
    for (int i = 0; i < params_.count(); ++i) {
        Param& p = params_[i];
        if (p.kind() == ParamKind::Input)
            continue;
        Field* f = call.findField(p.name());
        if (!f && p.kind() == ParamKind::Result && call.fieldCount() == 1)
            f = &call.field(0);
        if (f)
            p.setValue(f->value());
    }
}

}  // namespace plat
