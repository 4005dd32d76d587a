#pragma once

#include <QString>
#include <memory>

#include "core/Currency.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"

// What the units of the title receipt share: the search criteria, the amount
// format, the reading of empty fields and the accounts a receipt may credit.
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

// A switch of the system's configuration: on when it is 1.
inline bool configuracaoLigada(const char* coluna) {
    const plat::Value v = frame::ConfigValue(QLatin1String(coluna));
    return !v.isNull() && v.toInt() == 1;
}

// The accounts a receipt of settlement type :TIPO may credit; when the system
// works by local company, only those of company :EMPRESA and its branches.
inline QString condicaoContaRecebimento() {
    QString c = QStringLiteral(
        "   AND PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1\n");
    if (configuracaoLigada("utiliza_empresa_local"))
        c += QStringLiteral(
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
            "        (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F "
            "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n");
    return c;
}

}  // namespace settlement::recebimento_interno
