/*
 * Runs a unit of work on the shared database connection, either as its own transaction or as a
 * savepoint inside one already open. juntaSe makes the choice: abre, inicia, confirma and desfaz
 * ask it each time, so the answer must not change in the middle of an action. executa runs the
 * steps in order for one callback, while abreTela and its two endings spread them over a screen's
 * life. The free functions apply or drop a dataset's cached changes and never commit.
 */
#include "settlement/TransacaoLiquidacao.h"

#include <libpq-fe.h>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/forms/C_DetailGrid2.h"
#include "settlement/U_Recebimento_Titulo.h"

namespace settlement {

// Shared by all objects, so an action held by another object also joins an open screen's work.
int TransacaoLiquidacao::telasAbertas_ = 0;

TransacaoLiquidacao::~TransacaoLiquidacao() {
    soltaTela();
}

plat::Database& TransacaoLiquidacao::banco() const {
    return frame::db();
}

bool TransacaoLiquidacao::devolucao() const {
    return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao;
}

bool TransacaoLiquidacao::juntaSe() const {
    return devolucao() || telasAbertas_ > 0;
}

// Savepoints are taken on the connection itself: the database layer wraps
// each statement of its own in a savepoint it releases at once.
void TransacaoLiquidacao::comando(const QString& texto) const {
    PGresult* r = PQexec(banco().handle(), texto.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // Copied before PQclear, which frees the result and its message.
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    if (!ok)
        throw plat::DbError(erro, texto);
}

void TransacaoLiquidacao::abre() {
    pontoSalvo_ = false;
    if (juntaSe() && banco().inTransaction()) {
        comando(QStringLiteral("SAVEPOINT %1").arg(QLatin1String(ponto_)));
        pontoSalvo_ = true;
    }
}

void TransacaoLiquidacao::inicia() {
    if (!juntaSe() && !banco().inTransaction())
        banco().startTransaction();
}

void TransacaoLiquidacao::confirma() {
    if (!juntaSe() && banco().inTransaction())
        banco().commit();
}

void TransacaoLiquidacao::desfaz() {
    plat::Database& db = banco();
    if (!db.inTransaction())
        return;
    if (pontoSalvo_)
        comando(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(QLatin1String(ponto_)));
    else if (!juntaSe())
        db.rollback();
}

void TransacaoLiquidacao::encerra() {
    // When the transaction has already ended, its savepoints went with it and a RELEASE would
    // fail.
    if (pontoSalvo_ && banco().inTransaction())
        comando(QStringLiteral("RELEASE SAVEPOINT %1").arg(QLatin1String(ponto_)));
    pontoSalvo_ = false;
}

void TransacaoLiquidacao::executa(const std::function<void()>& acao) {
    abre();
    inicia();
    try {
        acao();
        confirma();
    } catch (...) {
        desfaz();
        // ROLLBACK TO leaves the savepoint itself in place, so it still has to be released.
        encerra();
        throw;
    }
    encerra();
}

void TransacaoLiquidacao::abreTela() {
    if (tela_)
        return;
    if (devolucao())
        abre();
    else if (!banco().inTransaction())
        banco().startTransaction();
    tela_ = true;
    ++telasAbertas_;
    forms::TF_DetailGrid2::holdCommits(true);
}

void TransacaoLiquidacao::soltaTela() {
    if (!tela_)
        return;
    tela_ = false;
    --telasAbertas_;
    forms::TF_DetailGrid2::holdCommits(false);
}

// Once the screen lets go, its own work is an action that ends here.
void TransacaoLiquidacao::confirmaTela() {
    if (!tela_)
        return;
    // Must come before confirma: while this screen is counted, juntaSe is true and nothing would
    // be committed.
    soltaTela();
    confirma();
    encerra();
}

void TransacaoLiquidacao::desfazTela() {
    if (!tela_)
        return;
    soltaTela();
    desfaz();
    encerra();
}

void AplicaNaTransacao(plat::DataSet& dados, const std::function<void()>& mudanca) {
    try {
        mudanca();
        dados.applyUpdates();
    } catch (...) {
        dados.cancelUpdates();
        throw;
    }
    // Outside the try: the cached changes are dropped from the cache once the database has taken
    // them.
    dados.commitUpdates();
}

void ExcluiNaTransacao(plat::DataSet& dados) {
    AplicaNaTransacao(dados, [&dados] { dados.remove(); });
}

void DescartaLista(plat::DataSet& lista) {
    if (!lista.active())
        return;
    if (lista.editing())
        lista.cancel();
    lista.cancelUpdates();
    lista.close();
}

}  // namespace settlement
