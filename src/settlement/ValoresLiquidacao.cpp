/*
 * Works out the net of a receipt and checks, before a settlement is written, that its titles or
 * cheques still have enough open. Both public checks feed one shared routine, which sums the gross
 * per key, hands the keys to the database function it was given and compares each sum with the
 * open value returned. The first shortfall shows an error and throws, so a normal return means
 * every sum fitted.
 */
#include "settlement/ValoresLiquidacao.h"

#include <QStringList>
#include <map>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace settlement {

namespace {

// Gross per key, so two rows of one title are checked against one open value.
std::map<qint64, plat::Currency> brutoPorChave(const std::vector<BaixaDocumento>& baixas) {
    // Rows of 60.00 and 50.00 for key 7 become one sum of 110.00, which an open value of 100.00
    // then refuses.
    std::map<qint64, plat::Currency> soma;
    for (const BaixaDocumento& b : baixas)
        soma[b.chave] += b.bruto;
    return soma;
}

// Builds the text of a PostgreSQL array in ascending key order, as the map iterates: keys 12 and 7
// give {7,12}.
QString arrayDeChaves(const std::map<qint64, plat::Currency>& soma) {
    QStringList chaves;
    for (const auto& [chave, bruto] : soma)
        chaves << QString::number(chave);
    return QLatin1Char('{') + chaves.join(QLatin1Char(',')) + QLatin1Char('}');
}

// funcao returns, per key, the document's number and what is open of it.
void travaDocumentos(plat::Database& db, const std::vector<BaixaDocumento>& baixas,
                     const QString& funcao, const QString& documento) {
    const std::map<qint64, plat::Currency> soma = brutoPorChave(baixas);
    if (soma.empty())
        return;
    plat::Query q(db.databaseName());
    // A function name cannot be a bound parameter, so it goes into the text; the keys are bound.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2330*/ * FROM %1(CAST(:CHAVES AS numeric[]))").arg(funcao));
    q.paramByName(QStringLiteral("CHAVES")).setAsString(arrayDeChaves(soma));
    q.open();
    std::map<qint64, std::pair<QString, plat::Currency>> aberto;
    for (q.first(); !q.eof(); q.next())
        aberto[q.field(0).asInteger()] = {q.field(1).asString(), q.field(2).asCurrency()};
    q.close();
    for (const auto& [chave, bruto] : soma) {
        const auto it = aberto.find(chave);
        // A key the function did not return has an empty number and nothing open, so a positive
        // gross is refused.
        const QString numero = it == aberto.end() ? QString() : it->second.first;
        const plat::Currency disponivel = it == aberto.end() ? plat::Currency() : it->second.second;
        // Equality passes, so a document can be settled in full.
        if (bruto > disponivel) {
            plat::messageDlg(MensagemValorAberto(documento, numero, chave, disponivel, bruto),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
    }
}

}  // namespace

plat::Currency ValorLiquido(const ValoresBaixa& v) {
    return v.bruto + v.acrescimo1 + v.acrescimo2 - v.desconto1 - v.desconto2;
}

QString MensagemValorAberto(const QString& documento, const QString& numero, qint64 chave,
                            plat::Currency aberto, plat::Currency bruto) {
    const QString formato = QStringLiteral("###,###,##0.00");
    // One arg call fills all five places in a single pass, so a percent sign inside a number is
    // not expanded again.
    return QStringLiteral(
               "O %1 %2 (chave %3) tem %4 em aberto, menos que os %5 desta "
               "liquidação.\nOutro usuário pode tê-lo liquidado: pesquise novamente.")
        .arg(documento, numero, QString::number(chave), plat::fmt::formatFloat(formato, aberto),
             plat::fmt::formatFloat(formato, bruto));
}

void TravaTitulos(plat::Database& db, const std::vector<BaixaDocumento>& baixas) {
    travaDocumentos(db, baixas, QStringLiteral("TALDA_FIN.TRAVA_TITULOS"),
                    QStringLiteral("título"));
}

void TravaCheques(plat::Database& db, const std::vector<BaixaDocumento>& baixas) {
    travaDocumentos(db, baixas, QStringLiteral("TALDA_FIN.TRAVA_CHEQUES"),
                    QStringLiteral("cheque"));
}

}  // namespace settlement
