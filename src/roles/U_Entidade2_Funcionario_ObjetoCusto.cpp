/*
 * Fills a grid with the active cost objects, each with a tick, and turns tick changes into single
 * inserts or deletes of the employee's links. A posted tick reaches aposTick through the query's
 * afterPost; the screen saves the person first, then grava writes and commits the link and puts
 * the stored state into the line. The bulk buttons go through Marcar, which calls grava just for
 * the lines that must change. Both paths hold gravando_ while they work, so a post made meanwhile
 * doesn't start a second write.
 */
#include "roles/U_Entidade2_Funcionario_ObjetoCusto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/DbError.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"

namespace roles {

namespace {

// The tree's indentation: four blanks a level, the whole cut to what the
// column shows.
const char* const kListaObjetosCusto =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM TALDA_GER.OBJETO_CUSTO_FUNCIONARIO X\n"
    "                          WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "                            AND X.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric))\n"
    "            THEN 1 ELSE 0 END AS PERMITIDO,\n"
    "       O.CODIGO_OBJETO_CUSTO, O.CLASSIFICACAO,\n"
    "       CAST(SUBSTR(REPEAT(' ', CAST(4 * PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(O.CLASSIFICACAO)\n"
    "                                    AS integer)) || O.DESCRICAO, 1, 120)\n"
    "            AS varchar(120)) AS DESCRICAO\n"
    "  FROM TALDA_GER.OBJETO_CUSTO O\n"
    " WHERE O.ATIVO = 1\n"
    " ORDER BY O.CLASSIFICACAO, O.CODIGO_OBJETO_CUSTO";

// Runs one insert or delete of a link. Both parameters are set by name, so a statement passed here
// must contain :CODIGO_FUNCIONARIO and :CODIGO_OBJETO_CUSTO, in either order.
void executaLigacaoObjeto(const char* sql, const plat::Value& funcionario,
                          const plat::Value& objeto) {
    plat::Query q;
    q.sql().setText(QString::fromUtf8(sql));
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(funcionario);
    q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(objeto);
    q.execSql();
}

// Each link ends the party's transaction with it, as every save of the
// employee row does.
void comitaLigacaoObjeto() {
    // With no open transaction there is nothing to confirm, so the commit is left out.
    if (frame::db().inTransaction())
        EntidadeAberta().ConfirmaTransacaoEntidade();
}

}  // namespace

ObjetosCustoFuncionario::ObjetosCustoFuncionario(TF_Entidade2_Funcionario& tela,
                                                 plat::TabSheet* aba)
    : tela_(tela) {
    qryFuncObjCusto.setName(QStringLiteral("qryFuncObjCusto"));
    qryFuncObjCusto.sql().setText(QString::fromUtf8(kListaObjetosCusto));
    // The ticks are written by their own statements; the list only shows them.
    qryFuncObjCusto.setCachedUpdates(true);
    // Posting a line is what sends its link to the database; the post itself stays in the query's
    // cache.
    qryFuncObjCusto.afterPost = [this](plat::DataSet&) { aposTick(); };
    auto* coluna = new QVBoxLayout(aba);
    auto* botoes = new QHBoxLayout;
    sbSelecionarTodos = new plat::SpeedButton(QStringLiteral("sbSelecionarTodos"),
                                              QStringLiteral("Selecionar Todos"), aba);
    sbDesmarcarTodos = new plat::SpeedButton(QStringLiteral("sbDesmarcarTodos"),
                                             QStringLiteral("Desmarcar Todos"), aba);
    sbInverterSelecao = new plat::SpeedButton(QStringLiteral("sbInverterSelecao"),
                                              QStringLiteral("Inverter Seleção"), aba);
    sbSelecionarTodos->onClick = [this](QWidget&) { Marcar(Marca::Todos); };
    sbDesmarcarTodos->onClick = [this](QWidget&) { Marcar(Marca::Nenhum); };
    sbInverterSelecao->onClick = [this](QWidget&) { Marcar(Marca::Inverte); };
    for (auto* b : {sbSelecionarTodos, sbDesmarcarTodos, sbInverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    coluna->addLayout(botoes);
    grdObjetoCusto = new plat::DBGrid(QStringLiteral("grdObjetoCusto"), aba);
    plat::GridColumn tick(QStringLiteral("PERMITIDO"), QStringLiteral(" "), 30);
    tick.checkBox = true;
    plat::GridColumn codigo(QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Código"), 70);
    plat::GridColumn classe(QStringLiteral("CLASSIFICACAO"), QStringLiteral("Classificação"), 110);
    plat::GridColumn descricao(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420);
    // The flags must be set before setColumns, because the braced list below takes copies of the
    // four columns. The tick alone stays editable.
    for (auto* c : {&codigo, &classe, &descricao})
        c->readOnly = true;
    grdObjetoCusto->setColumns({tick, codigo, classe, descricao});
    grdObjetoCusto->setDataSource(&dsFuncObjCusto);
    coluna->addWidget(grdObjetoCusto, 1);
}

// The employee is a query parameter, so another employee means closing, setting and reopening.
// With a null code the EXISTS comparison matches no link, and the objects are all listed unticked.
void ObjetosCustoFuncionario::Abre(const plat::Value& codigoFuncionario) {
    qryFuncObjCusto.close();
    qryFuncObjCusto.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigoFuncionario);
    qryFuncObjCusto.open();
}

void ObjetosCustoFuncionario::SomenteLeitura(bool somente) {
    // Index 0 is the tick, the first column given to setColumns in the constructor; a change of
    // that order would lock a different column.
    grdObjetoCusto->columns()[0].readOnly = somente;
    grdObjetoCusto->setColumns(grdObjetoCusto->columns());
}

void ObjetosCustoFuncionario::IncluiObjetoCustoFuncionario(const plat::Value& funcionario,
                                                           const plat::Value& objeto) {
    try {
        executaLigacaoObjeto(
            "INSERT INTO TALDA_GER.OBJETO_CUSTO_FUNCIONARIO\n"
            "  (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO)\n"
            "VALUES (NEXTVAL('TALDA_GER.SQ_OBJETO_FUNCIONARIO'),\n"
            "        CAST(:CODIGO_OBJETO_CUSTO AS numeric), CAST(:CODIGO_FUNCIONARIO AS numeric))",
            funcionario, objeto);
    } catch (const plat::Error& e) {
        // This prefix is for failures of the insert. The commit below is outside the try, so its
        // errors pass on with their own text.
        throw plat::Error(QStringLiteral("Erro ao incluir Objeto de Custo !\n") + e.message());
    }
    comitaLigacaoObjeto();
}

void ObjetosCustoFuncionario::ExcluiObjetoCustoFuncionario(const plat::Value& funcionario,
                                                           const plat::Value& objeto) {
    // A link that doesn't exist is no error here: the DELETE then removes zero rows and the commit
    // still follows.
    executaLigacaoObjeto(
        "DELETE FROM TALDA_GER.OBJETO_CUSTO_FUNCIONARIO\n"
        " WHERE CODIGO_OBJETO_CUSTO = CAST(:CODIGO_OBJETO_CUSTO AS numeric)\n"
        "   AND CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)",
        funcionario, objeto);
    comitaLigacaoObjeto();
}

// What the database holds for the current line, for a tick whose write
// failed: the line shows the truth again at once.
int ObjetosCustoFuncionario::permitidoGuardado() {
    plat::Query q;
    q.sql().setText(
        QString::fromUtf8("SELECT COUNT(*) FROM TALDA_GER.OBJETO_CUSTO_FUNCIONARIO\n"
                          " WHERE CODIGO_OBJETO_CUSTO = CAST(:CODIGO_OBJETO_CUSTO AS numeric)\n"
                          "   AND CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
        .setValue(Campo(qryFuncObjCusto, "CODIGO_OBJETO_CUSTO").value());
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(tela_.CodigoFuncionario());
    q.open();
    // Two stored rows for the same pair still give 1, since the count just decides between ticked
    // and unticked.
    return q.field(0).asInteger() > 0 ? 1 : 0;
}

// The line shows `permitido` as stored, with nothing pending in the list.
void ObjetosCustoFuncionario::grava(const plat::Value& funcionario, int permitido) {
    const plat::Value objeto = Campo(qryFuncObjCusto, "CODIGO_OBJETO_CUSTO").value();
    try {
        if (permitido == 1)
            IncluiObjetoCustoFuncionario(funcionario, objeto);
        else
            ExcluiObjetoCustoFuncionario(funcionario, objeto);
    } catch (...) {
        // The pending tick is settled first, then the line takes what a new count finds: after a
        // failed insert with no link stored, 1 goes back to 0. The bare throw passes the original
        // error on to the caller.
        qryFuncObjCusto.commitUpdates();
        qryFuncObjCusto.replaceCurrentRow(
            {{QStringLiteral("PERMITIDO"), plat::Value(permitidoGuardado())}});
        throw;
    }
    qryFuncObjCusto.commitUpdates();
    qryFuncObjCusto.replaceCurrentRow({{QStringLiteral("PERMITIDO"), plat::Value(permitido)}});
}

// Handles one tick posted in the grid. The person is saved before the link, so the employee code
// is read after GravaPessoa returns, and a failed save leaves the link table untouched.
void ObjetosCustoFuncionario::aposTick() {
    if (gravando_)
        return;
    gravando_ = true;
    // The destructor lowers the flag on each way out, exceptions included. Left true, it would
    // make later ticks return at the test above without being written.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{gravando_};
    const int permitido = Campo(qryFuncObjCusto, "PERMITIDO").asInteger() == 1 ? 1 : 0;
    try {
        tela_.GravaPessoa();
    } catch (...) {
        qryFuncObjCusto.commitUpdates();
        // No link has been written at this point, so the former state is the opposite of the tick:
        // a line just set to 1 returns to 0, and one just cleared returns to 1.
        qryFuncObjCusto.replaceCurrentRow(
            {{QStringLiteral("PERMITIDO"), plat::Value(1 - permitido)}});
        throw;
    }
    grava(tela_.CodigoFuncionario(), permitido);
}

void ObjetosCustoFuncionario::Marcar(Marca marca) {
    plat::DataSet& q = qryFuncObjCusto;
    if (!q.active())
        return;
    // The loop below counts fetched lines, so the whole list must be loaded first; otherwise the
    // lines not yet fetched would be left out.
    q.fetchAll();
    const plat::Value funcionario = tela_.CodigoFuncionario();
    gravando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{gravando_};
    for (int linha = 0; linha < q.fetchedCount(); ++linha) {
        q.gotoBookmark(q.bookmarkAt(linha));
        const int atual = Campo(q, "PERMITIDO").asInteger() == 1 ? 1 : 0;
        const int alvo = marca == Marca::Todos ? 1 : marca == Marca::Nenhum ? 0 : 1 - atual;
        if (alvo != atual)
            grava(funcionario, alvo);
    }
}

}  // namespace roles
