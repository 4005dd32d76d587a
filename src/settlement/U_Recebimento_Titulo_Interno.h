#pragma once

#include <QString>
#include <memory>

#include "core/Currency.h"
#include "db/Query.h"

// What the units of the title receipt share: the search criteria, the amount
// format and the reading of empty fields.
namespace settlement::recebimento_interno {

// "&Critério", in list order.
enum Criterio {
    kChave = 0,
    kNumero = 1,
    kCliente = 2,
    kPeriodo = 3,
    kBarras = 4,
    kRepresentante = 5
};

inline const QString kFormatoValorRecebimento = QStringLiteral("##,###,##0.00");

inline std::unique_ptr<plat::Query> consultaNomeada(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

inline plat::Currency moeda(const plat::Field& f) {
    return f.isNull() ? plat::Currency() : f.asCurrency();
}

inline qint64 inteiro(const plat::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

}  // namespace settlement::recebimento_interno
