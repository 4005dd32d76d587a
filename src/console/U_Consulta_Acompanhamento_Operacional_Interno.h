#pragma once

#include <QString>
#include <memory>

#include "core/Value.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/GridView.h"

// What the units of the collection follow-up console share.
namespace console::acompanhamento {

inline const QString kMoeda = QStringLiteral("###,###,##0.00");
inline const QString kResumo = QStringLiteral(",0.00");

inline std::unique_ptr<plat::Query> consulta(const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(texto);
    return q;
}

// The whole number a code edit holds.
inline qint64 inteiro(const plat::CurrencyEdit* e) {
    return e->value().raw() / plat::Currency::kScale;
}

// A read-only column of the comment and action grids.
inline plat::GridViewColumn colunaGrade(const char* campo, const char* titulo, int largura,
                                        bool visivel = true,
                                        plat::ColumnKind tipo = plat::ColumnKind::Text) {
    plat::GridViewColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.visible = visivel;
    c.readOnly = true;
    c.kind = tipo;
    return c;
}

// A key of the row as a number: 0 when empty or unreadable.
inline qint64 chaveDaLinha(const plat::Value& v) {
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? n : 0;
}

using frame::LiberaJanela;

}  // namespace console::acompanhamento
