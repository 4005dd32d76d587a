/*
 * Builds and runs the screen that edits the sales agent row of the registry entity now open, along
 * with the agent's commission shares, sales regions and preference lists. The constructor sets up
 * the queries, then the widgets bound to them, and opens the agent row; FormShow opens the
 * dependent queries by agent code and applies the read-only and visibility rules. Saving goes
 * through GravaRepresentante, which codes the row, copies the party's identity and hands over to
 * papel_, while qryRepresentanteBeforePost refuses inconsistent data. Refusals call
 * frame::aborta(), and the code after them relies on that call not returning.
 */
#include "roles/U_Entidade2_Representante.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <utility>

#include "db/Database.h"
#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/RepresentanteComum.h"
#include "roles/U_CriterioPagamentoComissao.h"
#include "roles/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "ui/Dialogs.h"

namespace roles {

// Points at the screen last made by CriaTelaRepresentante, or is null. FormDestroy and the
// destructor reset it when it still points at the screen going away, so closing an older screen
// leaves a newer one's pointer alone.
TF_Entidade2_Representante* F_Entidade2_Representante = nullptr;

namespace {

// The columns the agent row writes, in the order of its statements.
const QStringList kColunasAgente = {"ID_ENTIDADE",
                                    "CODIGO_REPRESENTANTE",
                                    "RAZAO_SOCIAL",
                                    "NOME_FANTASIA",
                                    "ENDERECO",
                                    "NUMERO",
                                    "BAIRRO",
                                    "CIDADE",
                                    "CEP",
                                    "UF",
                                    "E_MAIL",
                                    "FONE",
                                    "FAX",
                                    "CAIXA_POSTAL",
                                    "TIPO_PESSOA",
                                    "CGC_CPF",
                                    "INSCRICAO_ESTADUAL_RG",
                                    "FONE_CELULAR",
                                    "COMISSAO",
                                    "PERCENTUAL_FATURAMENTO",
                                    "PERCENTUAL_RECEBIMENTO",
                                    "COMISSAO_AVISTA",
                                    "COMISSAO_OUTROS",
                                    "ID_TIPO_COMISSAO",
                                    "ID_TIPO_COMISSAO_EQUIPE",
                                    "RECEBE_COMISSAO_EQUIPE",
                                    "BASE_COMISSAO_SUPERVISOR",
                                    "ID_TIPO_FECHAMENTO_COMISSAO",
                                    "DATA_ALTERACAO_TIPO_COMISSAO",
                                    "USUARIO_ALTERA_TIPO_COMISSAO",
                                    "TIPO_AGENTE",
                                    "CODIGO_GERENTE",
                                    "CODIGO_FUNCIONARIO",
                                    "VENDA_BALCAO",
                                    "VENDA_TELEFONE",
                                    "VENDA_VISITA",
                                    "VENDA_PADRAO",
                                    "DESCONTO_CONCEDIDO",
                                    "DESCONTO_PROMOCIONAL",
                                    "DESCONTO_ESPECIAL",
                                    "PERCENTUAL_LIMITE_PEDIDO",
                                    "PARTICIPA_CAMPANHA_VENDA",
                                    "BLOQUEIO_AUTOMATICO",
                                    "VERIFICA_LIMITE_CREDITO",
                                    "ABATIMENTO_AUTOMATICO_TIT",
                                    "ACESSAR_COBRANCA",
                                    "CODIGO_CONTA_CONTABIL",
                                    "CODIGO_OBJETO_CUSTO",
                                    "SENHA_POCKET"};

// Runs the query again with the parameters it already holds. CriterioClick needs this because
// PERCENTUAL_TOTAL is computed by the server and does not follow local edits.
void reabreAgente(plat::Query& q) {
    q.close();
    q.open();
}

// Rebinds the agent code before running the query again. An agent not yet saved has code 0 or null
// on its row, so a query opened earlier may hold the wrong code once gravaAntes has saved the
// agent. For Q_Setor the open also reloads the regions, through its afterOpen handler.
void reabreCom(plat::Query& q, qint64 codigo) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO")).setValue(plat::Value(codigo));
    q.open();
}

}  // namespace

// The form gets no owner, and the global is moved to it without releasing the screen it pointed at
// before.
plat::Form* CriaTelaRepresentante() {
    F_Entidade2_Representante = plat::Form::create<TF_Entidade2_Representante>(nullptr);
    return F_Entidade2_Representante;
}

// The registry receives the factory and not a form, so no query is built or opened until the
// factory is called.
void RegistraTelaRepresentante() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Representante"),
                                   &CriaTelaRepresentante);
}

// The order matters: the SQL must be set before qryRepresentante is opened, and the page controls
// must exist before their active pages are chosen. The agent row is the one opened here, by the id
// of the entity now open; the queries keyed by agent code wait for FormShow.
TF_Entidade2_Representante::TF_Entidade2_Representante(QWidget* owner) : TF_TelaPapel(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Representante"));
    setCaption(QStringLiteral("Agente"));
    montaConsultas();
    montaSatelites();
    montaTela();
    qryRepresentante.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    qryRepresentante.open();
    PageControl1->setActivePage(tsComissoes);
    PageControl2->setActivePage(tsCategoriaPedido);
    // Unowned, so a read-only showing of this screen leaves its controls be.
    regiao_ = plat::Form::create<TF_Entidade2_Representante_Detalhe_Regiao>(nullptr, this);
}

// Repeats the clean-up of FormDestroy, so the result is the same whether or not that event ran
// first. Both steps do nothing the second time.
TF_Entidade2_Representante::~TF_Entidade2_Representante() {
    if (F_Entidade2_Representante == this)
        F_Entidade2_Representante = nullptr;
    liberaRegiao();
}

// Releases the region detail screen made in the constructor. That screen has no owner, so this
// call is what ends its life.
void TF_Entidade2_Representante::liberaRegiao() {
    // The global goes first, so nothing can reach the detail screen through it once the release
    // has begun. It is left alone when it points at another agent screen's detail.
    if (F_Entidade2_Representante_Detalhe_Regiao == regiao_)
        F_Entidade2_Representante_Detalhe_Regiao = nullptr;
    // The member is set to null before release() runs, which is what makes a second call from the
    // destructor harmless.
    if (regiao_)
        std::exchange(regiao_, nullptr)->release();
}

// ---------------------------------------------------------------- datasets

void TF_Entidade2_Representante::montaConsultas() {
    qryRepresentante.setName(QStringLiteral("qryRepresentante"));
    // One column list feeds the SELECT, the INSERT and the UPDATE, so a name added to
    // kColunasAgente is read and written together. COMISSAO, for example, becomes R.COMISSAO when
    // read, :COMISSAO in the INSERT and COMISSAO = :COMISSAO in the UPDATE.
    QStringList lidas;
    for (const QString& c : kColunasAgente) {
        // This column is left out here because the SELECT adds it separately with a default of
        // 'C'. Reading it twice would give the result two columns of the same name.
        if (c != QLatin1String("BASE_COMISSAO_SUPERVISOR"))
            lidas << QStringLiteral("R.") + c;
    }
    // The left joins keep the agent row when a commission type, account or cost object is blank.
    // The columns they bring are outside kColunasAgente, so handlers can change a description on
    // the row for display without it reaching the INSERT or UPDATE.
    qryRepresentante.sql().setText(
        QStringLiteral(
            "SELECT %1,\n"
            "       COALESCE(R.BASE_COMISSAO_SUPERVISOR, 'C') AS BASE_COMISSAO_SUPERVISOR,\n"
            "       TC.DESCRICAO AS DESCRICAO_TIPO_COMISSAO,\n"
            "       TE.DESCRICAO AS DESCRICAO_TIPO_COMISSAO_EQUIPE, TE.COMPOSICAO,\n"
            "       TF.DESCRICAO AS DESC_TIPO_FECHAMENTO_COMISSAO,\n"
            "       CC.CONTA AS NUMERO_CONTA, CC.DESCRICAO AS DESCRICAO_CONTA,\n"
            "       OC.DESCRICAO AS DESCRICAO_OBJ_CUSTO\n"
            "  FROM TALDA_FIN.REPRESENTANTE R\n"
            "  LEFT JOIN TALDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
            "  LEFT JOIN TALDA_FIN.TIPO_COMISSAO TE\n"
            "    ON TE.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO_EQUIPE\n"
            "  LEFT JOIN TALDA_FIN.TIPO_FECHAMENTO_COMISSAO TF\n"
            "    ON TF.ID_TIPO_FECHAMENTO_COMISSAO = R.ID_TIPO_FECHAMENTO_COMISSAO\n"
            "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC\n"
            "    ON CC.CODIGO_CONTA_CONTABIL = R.CODIGO_CONTA_CONTABIL\n"
            "  LEFT JOIN TALDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = "
            "R.CODIGO_OBJETO_CUSTO\n"
            " WHERE R.ID_ENTIDADE = :ID_ENTIDADE")
            .arg(lidas.join(QStringLiteral(", "))));
    QStringList pares;
    for (const QString& c : kColunasAgente)
        pares << c + QStringLiteral(" = :") + c;
    // The colon written before %2 serves the first name and the ", :" separator serves the others:
    // columns A and B would give VALUES (:A, :B).
    usqlRepresentante.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.REPRESENTANTE (%1)\nVALUES (:%2)")
            .arg(kColunasAgente.join(QStringLiteral(", ")),
                 kColunasAgente.join(QStringLiteral(", :"))));
    // ID_ENTIDADE is itself among the columns being set, so the WHERE clause finds the row by its
    // value as it was read, under the OLD_ prefix.
    usqlRepresentante.modifySql().setText(
        QStringLiteral(
            "UPDATE TALDA_FIN.REPRESENTANTE\n   SET %1\n WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE")
            .arg(pares.join(QStringLiteral(",\n       "))));
    usqlRepresentante.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryRepresentante.setCachedUpdates(true);
    // The SELECT joins several tables, so changed rows go back through these three statements,
    // which touch REPRESENTANTE alone.
    qryRepresentante.setUpdateObject(&usqlRepresentante);
    qryRepresentante.afterInsert = [this](plat::DataSet&) { qryRepresentanteAfterInsert(); };
    qryRepresentante.beforePost = [this](plat::DataSet&) { qryRepresentanteBeforePost(); };

    Q_Tipo_Comissao.setName(QStringLiteral("Q_Tipo_Comissao"));
    Q_Tipo_Comissao.sql().setText(QStringLiteral(
        "SELECT * FROM TALDA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = CAST(:ID AS numeric)"));
    // Keeps the variable commission bands in step with the commission type. With no type row there
    // is no id to read, so 0 is bound instead and the bands are still reopened, which removes
    // those of the type shown before.
    Q_Tipo_Comissao.afterScroll = [this](plat::DataSet&) {
        Q_Comissao_Variavel.close();
        Q_Comissao_Variavel.paramByName(QStringLiteral("ID"))
            .setValue(Q_Tipo_Comissao.isEmpty()
                          ? plat::Value(0)
                          : Campo(Q_Tipo_Comissao, "ID_TIPO_COMISSAO").value());
        Q_Comissao_Variavel.open();
    };
    // The same handler is copied to afterOpen, so loading another type refreshes its bands without
    // waiting for the cursor to move. It must be assigned after afterScroll, since the copy takes
    // what is there at that moment.
    Q_Tipo_Comissao.afterOpen = Q_Tipo_Comissao.afterScroll;
    Q_Comissao_Variavel.setName(QStringLiteral("Q_Comissao_Variavel"));
    Q_Comissao_Variavel.sql().setText(
        QStringLiteral("SELECT TIPO, DESCRICAO, FAIXA_INICIAL, FAIXA_FINAL, PREMIO\n"
                       "  FROM TALDA_FIN.TIPO_COMISSAO_VARIAVEL\n"
                       " WHERE ID_TIPO_COMISSAO = CAST(:ID AS numeric)\n"
                       " ORDER BY FAIXA_INICIAL, ID_TIPO_COMISSAO_VARIAVEL"));

    Q_Bloqueio.setName(QStringLiteral("Q_Bloqueio"));
    // 'B' is shown as "Bloqueado" and everything else, a null included, as "Desbloqueado", because
    // the CASE falls to its ELSE. The history id breaks ties between entries with the same date.
    Q_Bloqueio.sql().setText(
        QStringLiteral("SELECT DATA, MOTIVO, CASE WHEN TIPO = 'B' THEN 'Bloqueado' ELSE "
                       "'Desbloqueado' END AS TIPO,\n"
                       "       USUARIO\n"
                       "  FROM TALDA_FIN.HIST_BLOQUEIO_REPRESENTANTE\n"
                       " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
                       " ORDER BY DATA, ID_HISTORICO_BLOQUEIO"));
}

void TF_Entidade2_Representante::montaSatelites() {
    Q_PagamentoComissao.setName(QStringLiteral("Q_PagamentoComissao"));
    // PERCENTUAL_TOTAL repeats on each row the sum of its company's shares. If company 1 has
    // shares of 60 and 40 and company 2 has one of 70, the rows carry 100, 100 and 70;
    // confereTotais reads these totals when the screen closes. The inner joins hide a share whose
    // title kind, agent, party or company is absent.
    Q_PagamentoComissao.sql().setText(QStringLiteral(
        "SELECT P.ID_CRITERIO_PAGAMENTO_COMISSAO, P.CODIGO_REPRESENTANTE, P.CODIGO_EMPRESA,\n"
        "       P.SEQUENCIAL_ESPECIE_TITULO, P.PERCENTUAL_PAGAMENTO, P.ID_ENTIDADE,\n"
        "       ET.CODIGO_ESPECIE, ET.DESCRICAO, E.CODIGO_ENTIDADE, E.NOME,\n"
        "       EM.RAZAO_SOCIAL AS EMPRESA,\n"
        "       SUM(P.PERCENTUAL_PAGAMENTO) OVER (PARTITION BY P.CODIGO_REPRESENTANTE,\n"
        "                                                  P.CODIGO_EMPRESA) AS PERCENTUAL_TOTAL\n"
        "  FROM TALDA_FIN.CRITERIO_PAGAMENTO_COMISSAO P\n"
        "  JOIN TALDA_FIN.ESPECIE_TITULO ET\n"
        "    ON ET.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "  JOIN TALDA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY P.CODIGO_EMPRESA, E.NOME"));
    const QString colunasCriterio = QStringLiteral(
        "ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA,\n"
        "  SEQUENCIAL_ESPECIE_TITULO, PERCENTUAL_PAGAMENTO, ID_ENTIDADE");
    Upd_PagamentoComissao.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.CRITERIO_PAGAMENTO_COMISSAO (%1)\n"
                       "VALUES (:ID_CRITERIO_PAGAMENTO_COMISSAO, :CODIGO_REPRESENTANTE,\n"
                       "  :CODIGO_EMPRESA, :SEQUENCIAL_ESPECIE_TITULO, :PERCENTUAL_PAGAMENTO,\n"
                       "  :ID_ENTIDADE)")
            .arg(colunasCriterio));
    Upd_PagamentoComissao.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CRITERIO_PAGAMENTO_COMISSAO\n"
        "   SET ID_CRITERIO_PAGAMENTO_COMISSAO = :ID_CRITERIO_PAGAMENTO_COMISSAO,\n"
        "       CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
        "       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,\n"
        "       PERCENTUAL_PAGAMENTO = :PERCENTUAL_PAGAMENTO, ID_ENTIDADE = :ID_ENTIDADE\n"
        " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO"));
    Upd_PagamentoComissao.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.CRITERIO_PAGAMENTO_COMISSAO\n"
        " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO"));
    Q_PagamentoComissao.setCachedUpdates(true);
    Q_PagamentoComissao.setUpdateObject(&Upd_PagamentoComissao);
    Q_PagamentoComissao.afterOpen = [](plat::DataSet& q) {
        Campo(q, "PERCENTUAL_PAGAMENTO").setDisplayFormat(QStringLiteral(",#,##,0.00"));
        Campo(q, "PERCENTUAL_TOTAL").setDisplayFormat(QStringLiteral(",#,##,0.00"));
    };
    // The party receiving a share is paid as a supplier.
    Q_PagamentoComissao.beforePost = [](plat::DataSet& q) {
        // The lookup gives null when no supplier row has this party's id, and the post is then
        // refused before the share is stored.
        if (representante::consultaValor(
                QStringLiteral("SELECT 1 FROM TALDA_MAT.FORNECEDOR\n"
                               " WHERE ID_ENTIDADE = CAST(:ID AS numeric)"),
                {{"ID", Campo(q, "ID_ENTIDADE").value()}})
                .isNull()) {
            frame::informa(QStringLiteral("Entidade não cadastrada como Fornecedor!"));
            frame::aborta();
        }
    };
    // Gives a new share its key and its agent. The agent code is read at this moment, so
    // CriterioClick saves the agent first; otherwise a new agent's share could be tied to no valid
    // code.
    Q_PagamentoComissao.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_CRITERIO_PAGAMENTO_COMISSAO")
            .setValue(plat::Value(frame::NextSequenceValue(
                QStringLiteral("TALDA_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
    };

    Q_Setor.setName(QStringLiteral("Q_Setor"));
    // Lists the sectors in which the agent has regions, once for each different pair of number and
    // name. It is the master of Q_Regiao_Venda, so a sector shows up only through a region row of
    // the agent numbered above 0.
    Q_Setor.sql().setText(
        QStringLiteral("SELECT DISTINCT V.SEQUENCIAL_SETOR_VENDA, V.NOME_SETOR\n"
                       "  FROM TALDA_VEN.V_REGIAO_REPRESENTANTE V\n"
                       " WHERE V.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
                       "   AND V.SEQUENCIAL_REGIAO_REPRESENTANT > 0\n"
                       " ORDER BY V.NOME_SETOR"));
    // Moving to another sector, or opening the list, reloads the regions below it.
    Q_Setor.afterScroll = [this](plat::DataSet&) { abreRegioes(); };
    Q_Setor.afterOpen = Q_Setor.afterScroll;
    Q_Regiao_Venda.setName(QStringLiteral("Q_Regiao_Venda"));
    // IS NOT DISTINCT FROM treats two nulls as equal, so regions without a sector can be listed
    // under a sector row whose number is null. With a plain = they would match nothing.
    Q_Regiao_Venda.sql().setText(QStringLiteral(
        "SELECT V.SEQUENCIAL_REGIAO_REPRESENTANT, V.SEQUENCIAL_REGIAO_VENDA,\n"
        "       V.CODIGO_REPRESENTANTE, V.SEQUENCIAL_SETOR_VENDA, V.NOME_SETOR, V.NOME_REGIAO\n"
        "  FROM TALDA_VEN.V_REGIAO_REPRESENTANTE V\n"
        " WHERE V.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        "   AND V.SEQUENCIAL_SETOR_VENDA IS NOT DISTINCT FROM CAST(:SETOR AS numeric)\n"
        " ORDER BY V.NOME_REGIAO"));
    // These statements write to the view V_REGIAO_REPRESENTANTE, so they depend on the database
    // accepting inserts, updates and deletes on it. The sector and the names read by the query are
    // not written.
    UPD_Regiao_Venda.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT,\n"
        "  SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE)\n"
        "VALUES (:SEQUENCIAL_REGIAO_REPRESENTANT, :SEQUENCIAL_REGIAO_VENDA, "
        ":CODIGO_REPRESENTANTE)"));
    UPD_Regiao_Venda.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.V_REGIAO_REPRESENTANTE\n"
        "   SET SEQUENCIAL_REGIAO_REPRESENTANT = :SEQUENCIAL_REGIAO_REPRESENTANT,\n"
        "       SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,\n"
        "       CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
        " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT"));
    UPD_Regiao_Venda.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.V_REGIAO_REPRESENTANTE\n"
        " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT"));
    Q_Regiao_Venda.setCachedUpdates(true);
    Q_Regiao_Venda.setUpdateObject(&UPD_Regiao_Venda);
    // Draws the key from the same sequence as btnAdicionarTodasClick, so rows added singly and in
    // bulk cannot be given the same number by it.
    Q_Regiao_Venda.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "SEQUENCIAL_REGIAO_REPRESENTANT")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_REGIAO_REPRESENTANTE"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
    };
    Q_Regiao_Venda.beforePost = [](plat::DataSet& q) {
        // Looks for another row of the same agent and region. The row's own key is excluded, so
        // posting an existing row again unchanged does not count as a duplicate of itself.
        const plat::Value existe = representante::consultaValor(
            QStringLiteral("SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE\n"
                           " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
                           "   AND SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric)\n"
                           "   AND SEQUENCIAL_REGIAO_REPRESENTANT <> CAST(:CHAVE AS numeric)"),
            {{"CODIGO", Campo(q, "CODIGO_REPRESENTANTE").value()},
             {"REGIAO", Campo(q, "SEQUENCIAL_REGIAO_VENDA").value()},
             {"CHAVE", Campo(q, "SEQUENCIAL_REGIAO_REPRESENTANT").value()}});
        if (!existe.isNull()) {
            frame::informa(QStringLiteral("Região de venda já cadastrada!"));
            frame::aborta();
        }
    };
}

// ---------------------------------------------------------------- screen

void TF_Entidade2_Representante::montaTela() {
    resize(800, 600);
    auto* nome = new plat::DBText(QStringLiteral("lblEntidade"), body());
    nome->setDataField(&EntidadeAberta().dsEntidade, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(nome);
    bodyLayout()->addWidget(nome);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    // Shared by both page controls. The legends go through fromUtf8 because they hold accented
    // letters, while the object names are plain Latin text.
    const auto pagina = [](plat::PageControl* pc, const char* n, const char* legenda) {
        return pc->addPage(QString::fromLatin1(n), QString::fromUtf8(legenda));
    };
    tsComissoes = pagina(PageControl1, "tsComissoes", "Comissões");
    tsClientes = pagina(PageControl1, "tsClientes", "Clientes");
    tsHistoricoBloqueio = pagina(PageControl1, "tsHistoricoBloqueio", "Histórico Bloqueio");
    tsPreferencias = pagina(PageControl1, "tsPreferencias", "Preferências");
    tsEquipeVendas = pagina(PageControl1, "tsEquipeVendas", "Equipe Vendas");
    tsSuplente = pagina(PageControl1, "tsSuplente", "Suplente");
    bodyLayout()->addWidget(PageControl1, 1);
    montaComissoes(tsComissoes);
    // The helper objects receive this screen and build their controls inside the page passed to
    // them, so the page has to exist first.
    clientes = std::make_unique<TRepresentanteClientes>(*this, tsClientes);
    auto* bloqueio = new QVBoxLayout(tsHistoricoBloqueio);
    grdBloqueio =
        representante::grade("grdBloqueio", &DS_Bloqueio,
                             {{QStringLiteral("DATA"), QStringLiteral("Data"), 130},
                              {QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 300},
                              {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 100},
                              {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100}},
                             tsHistoricoBloqueio);
    bloqueio->addWidget(grdBloqueio);
    auto* pref = new QVBoxLayout(tsPreferencias);
    // The general preferences get a widget of their own, so that PageControl2 can sit under them
    // in the same tab and take the remaining height.
    auto* paginaPreferencias = new QWidget(tsPreferencias);
    pref->addWidget(paginaPreferencias);
    preferencias = std::make_unique<TRepresentantePreferencias>(*this, paginaPreferencias);
    PageControl2 = new plat::PageControl(QStringLiteral("PageControl2"), tsPreferencias);
    pref->addWidget(PageControl2, 1);
    tsCategoriaPedido = pagina(PageControl2, "tsCategoriaPedido", "Categoria Pedido");
    tsLinhas = pagina(PageControl2, "tsLinhas", "Linhas");
    tsTabelasPreco = pagina(PageControl2, "tsTabelasPreco", "Tabelas de Preço");
    tsCondicoesPagamento = pagina(PageControl2, "tsCondicoesPagamento", "Condições de Pagamento");
    tsRegioesVenda = pagina(PageControl2, "tsRegioesVenda", "Regiões de Venda");
    tsEspeciePagamento = pagina(PageControl2, "tsEspeciePagamento", "Espécie Pagamento");
    tsCotas = pagina(PageControl2, "tsCotas", "Cotas");
    montaRegioes(tsRegioesVenda);
    // The order of the pages in this array is not the order of the tabs: it starts with tsLinhas,
    // while the first tab is tsCategoriaPedido. The array length is fixed by kListas, so a page
    // too few would compile and leave a null pointer at the end.
    listas = std::make_unique<TRepresentanteListas>(
        *this, std::array<QWidget*, TRepresentanteListas::kListas>{
                   tsLinhas, tsEspeciePagamento, tsCategoriaPedido, tsTabelasPreco,
                   tsCondicoesPagamento, tsCotas});
    // Created after montaComissoes has already wired btnGerente to it. That works because the
    // handler reads the member when the button is clicked, not when it is connected.
    equipe = std::make_unique<TRepresentanteEquipe>(*this);
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    // While the row is being edited, entering the page control checks the commission type again
    // and reloads its composition. The editing test skips this for a row that is only being
    // browsed.
    PageControl1->onEnter = [this](QWidget&) {
        if (qryRepresentante.editing())
            edtTipoComissaoExit();
    };
}

// Builds the commission tab from top to bottom: the type, closing and manager fields, the change
// log, the agent type, the team commission box, two flags and the inner tabs. The searches are
// wired last, when the edits and buttons they use exist.
void TF_Entidade2_Representante::montaComissoes(QWidget* pagina) {
    plat::DataSource* ds = &dsRepresentante;
    auto* coluna = new QVBoxLayout(pagina);
    auto* grid = new QGridLayout;
    coluna->addLayout(grid);
    // The four small builders capture locals by reference, so they may be used during this method
    // but must not be stored in an event handler.
    const auto edita = [&](const char* n, const char* campo, QWidget* pai) {
        auto* e = new plat::DBEdit(QString::fromLatin1(n), pai);
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    const auto texto = [&](const char* n, const char* campo, QWidget* pai) {
        auto* t = new plat::DBText(QString::fromLatin1(n), pai);
        t->setDataField(ds, QString::fromLatin1(campo));
        Destaca(t);
        return t;
    };
    // The columns hold 1 and 0, which other methods compare as numbers; RECEBE_COMISSAO_EQUIPE,
    // for instance, counts as on when it equals 1.
    const auto marca = [&](const char* n, const char* legenda, const char* campo, QWidget* pai) {
        auto* c = new plat::DBCheckBox(QString::fromLatin1(n), QString::fromUtf8(legenda), pai);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(ds, QString::fromLatin1(campo));
        return c;
    };
    // Puts the label in column 0 and the widgets in the columns after it, so an edit, its button
    // and its description land in columns 1, 2 and 3 and line up between rows.
    const auto linha = [&](int l, const char* rotulo, std::initializer_list<QWidget*> ws) {
        grid->addWidget(new plat::Label(QString(), QString::fromUtf8(rotulo), pagina), l, 0);
        int c = 1;
        for (QWidget* w : ws)
            grid->addWidget(w, l, c++);
    };
    edtTipoComissao = edita("edtTipoComissao", "ID_TIPO_COMISSAO", pagina);
    btnTipoComissao = representante::botao("btnTipoComissao", "...", pagina);
    linha(0, "Tipo Comissão",
          {edtTipoComissao, btnTipoComissao,
           texto("txtTipoComissao", "DESCRICAO_TIPO_COMISSAO", pagina)});
    edtTipoFechamento = edita("edtTipoFechamento", "ID_TIPO_FECHAMENTO_COMISSAO", pagina);
    btnTipoFechamento = representante::botao("btnTipoFechamento", "...", pagina);
    linha(1, "Tipo Fechamento Comissão",
          {edtTipoFechamento, btnTipoFechamento,
           texto("txtTipoFechamento", "DESC_TIPO_FECHAMENTO_COMISSAO", pagina)});
    edtGerente = edita("edtGerente", "CODIGO_GERENTE", pagina);
    btnGerente = representante::botao("btnGerente", "...", pagina);
    // A plain label with no data field: its text is the manager's name, which edtGerenteExit looks
    // up and FormShow fills the first time.
    lblNomeGerente = new plat::Label(QStringLiteral("lblNomeGerente"), QString(), pagina);
    Destaca(lblNomeGerente);
    linha(2, "Gerente", {edtGerente, btnGerente, lblNomeGerente});
    LigaPesquisa(
        edtGerente, btnGerente, [this] { equipe->btnGerenteClick(); },
        [this] { edtGerenteExit(); });
    auto* log = new plat::GroupBox(QStringLiteral("gbLogTipoComissao"),
                                   QStringLiteral("Log Tipo Comissão"), pagina);
    auto* logLinha = new QHBoxLayout(log);
    logLinha->addWidget(new plat::Label(QString(), QStringLiteral("Data Alteração"), log));
    logLinha->addWidget(texto("txtDataAlteracao", "DATA_ALTERACAO_TIPO_COMISSAO", log));
    logLinha->addWidget(new plat::Label(QString(), QStringLiteral("Usuário Alteração"), log));
    logLinha->addWidget(texto("txtUsuarioAlteracao", "USUARIO_ALTERA_TIPO_COMISSAO", log));
    coluna->addWidget(log);

    dbrgTipoAgente = new plat::DBRadioGroup(QStringLiteral("dbrgTipoAgente"),
                                            QStringLiteral("Tipo do Agente"), pagina);
    dbrgTipoAgente->setItems(
        {"Gerente", "Supervisor", "Vendedor", "Representante", "Filial", "Suplente", "Promotor",
         "Demonstrador", "Operador de Telemarketing", "Atendente"},
        5);
    // Matched to the captions by position, so both lists must change together. Index 3 is
    // "Representante" and stores R; FormShow selects that index when the agent has no row yet. G
    // and S are the two values that open the team commission box.
    dbrgTipoAgente->values = {"G", "S", "V", "R", "D", "P", "T", "M", "O", "A"};
    dbrgTipoAgente->setDataField(ds, QStringLiteral("TIPO_AGENTE"));
    dbrgTipoAgente->onChange = [this](QWidget&) { dbrgTipoAgenteChange(); };
    coluna->addWidget(dbrgTipoAgente);

    gbComissaoEquipe = new plat::GroupBox(QStringLiteral("gbComissaoEquipe"),
                                          QStringLiteral("Comissão por Equipe"), pagina);
    // From this line on, the name equipe means this layout and hides the member of the same name.
    // The manager search above was written before it and still reaches the member.
    auto* equipe = new QHBoxLayout(gbComissaoEquipe);
    cbRecebeComissaoEquipe = marca("cbRecebeComissaoEquipe", "Recebe Comissão por Equipe",
                                   "RECEBE_COMISSAO_EQUIPE", gbComissaoEquipe);
    // Ticking the box enables the team fields. Clearing it disables them and, if the row is being
    // edited, also empties the team commission type.
    cbRecebeComissaoEquipe->onClick = [this](QWidget&) {
        HabilitaComissaoEquipe(cbRecebeComissaoEquipe->checked() ? 1 : 0);
    };
    edtTipoComissaoEquipe =
        edita("edtTipoComissaoEquipe", "ID_TIPO_COMISSAO_EQUIPE", gbComissaoEquipe);
    btnTipoComissaoEquipe = representante::botao("btnTipoComissaoEquipe", "...", gbComissaoEquipe);
    rgBaseCalculo = new plat::DBRadioGroup(QStringLiteral("rgBaseCalculo"),
                                           QStringLiteral("Base para o Cálculo"), gbComissaoEquipe);
    rgBaseCalculo->setItems({"Valor Comissão Equipe", "Valor Liquidação Equipe"}, 1);
    // C is also the value the SELECT supplies for a null column and the one given to a new agent,
    // so the first option is the default in both cases.
    rgBaseCalculo->values = {"C", "L"};
    rgBaseCalculo->setDataField(ds, QStringLiteral("BASE_COMISSAO_SUPERVISOR"));
    PnlBaseCalculo = new plat::Panel(QStringLiteral("PnlBaseCalculo"), gbComissaoEquipe);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbRecebeComissaoEquipe, edtTipoComissaoEquipe, btnTipoComissaoEquipe,
             texto("txtTipoComissaoEquipe", "DESCRICAO_TIPO_COMISSAO_EQUIPE", gbComissaoEquipe),
             rgBaseCalculo, PnlBaseCalculo})
        equipe->addWidget(w);
    coluna->addWidget(gbComissaoEquipe);
    auto* flags = new QHBoxLayout;
    cbBloqueioAutomatico = marca("cbBloqueioAutomatico", "Bloqueio automático para os Clientes",
                                 "BLOQUEIO_AUTOMATICO", pagina);
    cbVerificaLimiteCredito = marca("cbVerificaLimiteCredito", "Verifica Limite de Crédito",
                                    "VERIFICA_LIMITE_CREDITO", pagina);
    flags->addWidget(cbBloqueioAutomatico);
    flags->addWidget(cbVerificaLimiteCredito);
    coluna->addLayout(flags);

    PageControl3 = new plat::PageControl(QStringLiteral("PageControl3"), pagina);
    tsComposicao =
        PageControl3->addPage(QStringLiteral("tsComposicao"), QStringLiteral("Composição"));
    tsComissaoVariavel = PageControl3->addPage(QStringLiteral("tsComissaoVariavel"),
                                               QStringLiteral("Critério para Comissão Variável"));
    tsCriterioPagamento = PageControl3->addPage(QStringLiteral("tsCriterioPagamento"),
                                                QStringLiteral("Critério para Pagamento Comissão"));
    coluna->addWidget(PageControl3, 1);
    auto* comp = new QGridLayout(tsComposicao);
    int l = 0;
    for (const auto& [campo, legenda] : std::initializer_list<std::pair<const char*, const char*>>{
             {"COMISSAO_FIXA", "Fixa"},
             {"COMISSAO_VARIAVEL", "Variável"},
             {"FATURAMENTO", "Faturamento"},
             {"LIQUIDACAO", "Liquidação"}}) {
        comp->addWidget(new plat::Label(QString(), QString::fromUtf8(legenda), tsComposicao), l, 0);
        auto* t = new plat::DBText(QString::fromLatin1(campo), tsComposicao);
        t->setDataField(&DS_Tipo_Comissao, QString::fromLatin1(campo));
        // The row number moves on only here, after the label and its value have both been placed
        // on row l.
        comp->addWidget(t, l++, 1);
    }
    auto* variavel = new QVBoxLayout(tsComissaoVariavel);
    variavel->addWidget(
        representante::grade("grdComissaoVariavel", &DS_Comissao_Variavel,
                             {{QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                              {QStringLiteral("FAIXA_INICIAL"), QStringLiteral("De %"), 70},
                              {QStringLiteral("FAIXA_FINAL"), QStringLiteral("Até %"), 70},
                              {QStringLiteral("PREMIO"), QStringLiteral("Prêmio %"), 70}},
                             tsComissaoVariavel));
    auto* criterio = new QVBoxLayout(tsCriterioPagamento);
    btnAdicionaCriterio =
        representante::botao("btnAdicionaCriterio", "Adiciona", tsCriterioPagamento);
    btnModificaCriterio =
        representante::botao("btnModificaCriterio", "Modifica", tsCriterioPagamento);
    btnExcluiCriterio = representante::botao("btnExcluiCriterio", "Exclui", tsCriterioPagamento);
    txtPercentualTotal =
        new plat::DBText(QStringLiteral("txtPercentualTotal"), tsCriterioPagamento);
    txtPercentualTotal->setDataField(&DS_PagamentoComissao, QStringLiteral("PERCENTUAL_TOTAL"));
    auto* total =
        new plat::Label(QString(), QStringLiteral("Percentual Total"), tsCriterioPagamento);
    representante::barra(criterio, {btnAdicionaCriterio, btnModificaCriterio, btnExcluiCriterio,
                                    total, txtPercentualTotal});
    grdPagamentoComissao = representante::grade(
        "grdPagamentoComissao", &DS_PagamentoComissao,
        {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
         {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Código Espécie"), 90},
         {QStringLiteral("PERCENTUAL_PAGAMENTO"), QStringLiteral("% Pagamento"), 90},
         {QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Código Entidade"), 90},
         {QStringLiteral("NOME"), QStringLiteral("Razão Social"), 250}},
        tsCriterioPagamento);
    criterio->addWidget(grdPagamentoComissao, 1);
    // One handler serves the three buttons and tells them apart by the button pointer it is given.
    for (plat::SpeedButton* b : {btnAdicionaCriterio, btnModificaCriterio, btnExcluiCriterio})
        b->onClick = [this, b](QWidget&) { CriterioClick(b); };
    // A double click asks for the same edit as the Modifica button, even when that button is
    // disabled; CriterioClick checks for this.
    grdPagamentoComissao->onDblClick = [this](QWidget&) { CriterioClick(btnModificaCriterio); };

    // Shared search set-up for the lookups below. It captures only the screen pointer, so the
    // click handlers can keep their own copies of it after this method has returned. The saida
    // function given here is the same one used on leaving the field, so picked and typed codes get
    // the same treatment.
    const auto pesquisa = [this](plat::DBEdit* e, const QString& sql, const char* campo,
                                 std::function<void()> saida) {
        frame::PesquisaCampo c;
        c.edit = e;
        c.sql = sql;
        c.dialogo = frame::PesquisaDialogo::Global2;
        c.campo = QString::fromLatin1(campo);
        c.saida = saida;
        frame::Pesquisa(qryRepresentante, c);
    };
    LigaPesquisa(
        edtTipoComissao, btnTipoComissao,
        [=, this] {
            pesquisa(edtTipoComissao,
                     QStringLiteral("SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\"\n"
                                    "  FROM TALDA_FIN.TIPO_COMISSAO"),
                     "ID_TIPO_COMISSAO", [this] { edtTipoComissaoExit(); });
        },
        [this] { edtTipoComissaoExit(); });
    // Keeps the closing type description in step with its code: a blank code blanks the
    // description. Outside edit state it leaves at once, since setting the field would change a
    // row that is not open for editing.
    const auto fechamentoSaida = [this] {
        if (!qryRepresentante.editing())
            return;
        const plat::Value id = Campo(qryRepresentante, "ID_TIPO_FECHAMENTO_COMISSAO").value();
        Campo(qryRepresentante, "DESC_TIPO_FECHAMENTO_COMISSAO")
            .setValue(id.isNull() ? plat::Value()
                                  : frame::LookupValue(
                                        QStringLiteral("TALDA_FIN.TIPO_FECHAMENTO_COMISSAO"),
                                        QStringLiteral("DESCRICAO"),
                                        QStringLiteral("ID_TIPO_FECHAMENTO_COMISSAO"), {}, id));
    };
    LigaPesquisa(
        edtTipoFechamento, btnTipoFechamento,
        [=, this] {
            pesquisa(edtTipoFechamento,
                     QStringLiteral("SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\",\n"
                                    "       DESCRICAO \"Descrição\"\n"
                                    "  FROM TALDA_FIN.TIPO_FECHAMENTO_COMISSAO"),
                     "ID_TIPO_FECHAMENTO_COMISSAO", fechamentoSaida);
        },
        fechamentoSaida);
    // The search lists types of every calculation method and shows which one each uses. Only those
    // with COMPOSICAO 'S', shown as "Padrão", pass the check in qryRepresentanteBeforePost.
    LigaPesquisa(
        edtTipoComissaoEquipe, btnTipoComissaoEquipe,
        [=, this] {
            pesquisa(
                edtTipoComissaoEquipe,
                QStringLiteral(
                    "SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\",\n"
                    "       CASE COMPOSICAO WHEN 'S' THEN 'Padrão' WHEN 'O' THEN 'Sobre Preço'\n"
                    "            WHEN 'R' THEN 'Repasse' ELSE 'Margem' END \"Método Apuração\"\n"
                    "  FROM TALDA_FIN.TIPO_COMISSAO"),
                "ID_TIPO_COMISSAO_EQUIPE", [this] { edtTipoComissaoEquipeExit(); });
        },
        [this] { edtTipoComissaoEquipeExit(); });
}

// Builds the region tab as two grids side by side, sectors on the left and the regions of the
// selected sector on the right. The link between them lies in the events of Q_Setor, not in the
// grids.
void TF_Entidade2_Representante::montaRegioes(QWidget* pagina) {
    auto* coluna = new QVBoxLayout(pagina);
    btnAdicionaRegiao = representante::botao("btnAdicionaRegiao", "Adiciona", pagina);
    btnExcluiRegiao = representante::botao("btnExcluiRegiao", "Exclui", pagina);
    btnAdicionarTodas = representante::botao("btnAdicionarTodas", "Adicionar Todas", pagina);
    representante::barra(coluna, {btnAdicionaRegiao, btnExcluiRegiao, btnAdicionarTodas});
    auto* grades = new QHBoxLayout;
    grdSetor = representante::grade(
        "grdSetor", &DS_Setor,
        {{QStringLiteral("SEQUENCIAL_SETOR_VENDA"), QStringLiteral("Setor"), 60},
         {QStringLiteral("NOME_SETOR"), QStringLiteral("Descrição"), 200}},
        pagina);
    grdRegiao = representante::grade(
        "grdRegiao", &DS_Regiao_Venda,
        {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("Região"), 60},
         {QStringLiteral("NOME_REGIAO"), QStringLiteral("Descrição"), 200}},
        pagina);
    grades->addWidget(grdSetor);
    grades->addWidget(grdRegiao);
    coluna->addLayout(grades, 1);
    btnAdicionaRegiao->onClick = [this](QWidget&) { btnAdicionaRegiaoClick(); };
    btnExcluiRegiao->onClick = [this](QWidget&) { btnExcluiRegiaoClick(); };
    btnAdicionarTodas->onClick = [this](QWidget&) { btnAdicionarTodasClick(); };
}

// ---------------------------------------------------------------- the row

qint64 TF_Entidade2_Representante::codigoRepresentante() const {
    // The cast allows a const method to use the query; the row is only read here.
    auto& q = const_cast<plat::Query&>(qryRepresentante);
    // Gives 0 when the query is closed or has no row. The editing test lets through the first
    // insert into an empty result, where the row being typed may already have its code.
    if (!q.active() || (q.isEmpty() && !q.editing()))
        return 0;
    return representante::numero(q, "CODIGO_REPRESENTANTE");
}

// Fills a new agent's row before the user sees it. Flags and percentages start at 0 instead of
// null, the two credit flags start on, and the order limit starts at 20. TIPO_PESSOA is a starting
// value, replaced by the party's own when copiaIdentidade runs on saving.
void TF_Entidade2_Representante::qryRepresentanteAfterInsert() {
    plat::DataSet& q = qryRepresentante;
    for (const char* c :
         {"COMISSAO_AVISTA", "COMISSAO", "COMISSAO_OUTROS", "PERCENTUAL_FATURAMENTO",
          "PERCENTUAL_RECEBIMENTO", "VENDA_BALCAO", "VENDA_TELEFONE", "VENDA_VISITA",
          "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL",
          "RECEBE_COMISSAO_EQUIPE", "ABATIMENTO_AUTOMATICO_TIT", "ACESSAR_COBRANCA",
          "PARTICIPA_CAMPANHA_VENDA"})
        Campo(q, c).setValue(0);
    for (const char* c : {"BLOQUEIO_AUTOMATICO", "VERIFICA_LIMITE_CREDITO"})
        Campo(q, c).setValue(1);
    Campo(q, "TIPO_PESSOA").setValue(QStringLiteral("F"));
    Campo(q, "TIPO_AGENTE").setValue(QStringLiteral("R"));
    Campo(q, "VENDA_PADRAO").setValue(QStringLiteral("BA"));
    Campo(q, "PERCENTUAL_LIMITE_PEDIDO").setValue(20);
    Campo(q, "BASE_COMISSAO_SUPERVISOR").setValue(QStringLiteral("C"));
}

// Checks and completes the row as one step of posting, so the values it sets go out in the same
// write. Any refusal stops the post.
void TF_Entidade2_Representante::qryRepresentanteBeforePost() {
    plat::DataSet& q = qryRepresentante;
    const QString tipo = representante::texto(q, "TIPO_AGENTE");
    const bool equipeVisivel = tipo == QLatin1String("G") || tipo == QLatin1String("S");
    const auto recusa = [](const QString& msg) {
        frame::aviso(msg);
        frame::aborta();
    };
    // Splits agents by type. A manager or supervisor who receives team commission needs a team
    // type with COMPOSICAO 'S'. For the other agent types the flag and the type are reset
    // silently, since their box is hidden.
    if (equipeVisivel && representante::numero(q, "RECEBE_COMISSAO_EQUIPE") == 1) {
        if (Campo(q, "ID_TIPO_COMISSAO_EQUIPE").isNull())
            recusa(QStringLiteral(
                "É necessário informar o Tipo de Comissão referente a Comissão por Equipe!"));
        const plat::Value composicao = frame::LookupValue(
            QStringLiteral("TALDA_FIN.TIPO_COMISSAO"), QStringLiteral("COMPOSICAO"),
            QStringLiteral("ID_TIPO_COMISSAO"), {}, Campo(q, "ID_TIPO_COMISSAO_EQUIPE").value());
        if (composicao.toString() != QLatin1String("S"))
            recusa(
                QStringLiteral("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração "
                               "Padrão! Informe "
                               "outro Tipo Comissão que seja do Tipo Método Apuração Padrão."));
    } else if (!equipeVisivel) {
        Campo(q, "RECEBE_COMISSAO_EQUIPE").setValue(0);
        Campo(q, "ID_TIPO_COMISSAO_EQUIPE").clear();
    }
    // After the branches above, this can be true only for a G or S agent with the flag off.
    // Supervisor, flag 0, team type 7: both branches are skipped and the post is refused here.
    // Agent type R with flag 1 and type 7 has already been reset to 0 and null, so it passes.
    if (!Campo(q, "ID_TIPO_COMISSAO_EQUIPE").isNull() &&
        representante::numero(q, "RECEBE_COMISSAO_EQUIPE") != 1)
        recusa(QStringLiteral(
            "É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o "
            "\"Tipo Comissão\" for informado!"));
    // The type is looked up in the table when posting, because edtGerenteExit shows a name but
    // refuses nothing. A blank manager is accepted.
    if (!Campo(q, "CODIGO_GERENTE").isNull()) {
        const plat::Value tipoGerente = frame::LookupValue(
            QStringLiteral("TALDA_FIN.REPRESENTANTE"), QStringLiteral("TIPO_AGENTE"),
            QStringLiteral("CODIGO_REPRESENTANTE"), {}, Campo(q, "CODIGO_GERENTE").value());
        const QString t = tipoGerente.toString();
        if (t != QLatin1String("S") && t != QLatin1String("G"))
            recusa(QStringLiteral(
                "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""));
    }
    confereConta();
    const plat::Value tipoComissao = Campo(q, "ID_TIPO_COMISSAO").value();
    // Compares with the type that FormShow kept when the screen was shown, and records the
    // server's time and the user when it differs. Going from type 3 to 5 is recorded; going to 5
    // and back to 3 before posting is not. A new agent starts from null, so its first type is
    // recorded too.
    if (tipoComissao.toString() != tipoComissaoAnterior.toString()) {
        Campo(q, "DATA_ALTERACAO_TIPO_COMISSAO").setValue(plat::Value(frame::ServerNow()));
        Campo(q, "USUARIO_ALTERA_TIPO_COMISSAO").setValue(frame::CurrentDbUser());
    }
}

// Turns the account number on the screen into the account key that is stored. The number is not a
// written column, so without this step a change to it would be lost; a blank number clears the
// key.
void TF_Entidade2_Representante::confereConta() {
    plat::DataSet& q = qryRepresentante;
    if (Campo(q, "NUMERO_CONTA").isNull()) {
        Campo(q, "CODIGO_CONTA_CONTABIL").clear();
        return;
    }
    plat::Query conta;
    // The same number may exist in several companies. The CASE puts the current company's account
    // first, then the lowest company code: with matches in companies 1, 2 and 5, company 5 gets
    // its own, while company 9 gets that of company 1.
    conta.sql().setText(QStringLiteral(
        "SELECT CODIGO_CONTA_CONTABIL, ATIVA,\n"
        "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) AS POSSUI_FILHOS\n"
        "  FROM TALDA_FIS.CONTA_CONTABIL\n"
        " WHERE CONTA = CAST(:CONTA AS numeric)\n"
        " ORDER BY CASE WHEN CODIGO_EMPRESA = CAST(:EMPRESA AS numeric) THEN 0 ELSE 1 END,\n"
        "          CODIGO_EMPRESA\n"
        " LIMIT 1"));
    conta.paramByName(QStringLiteral("CONTA")).setValue(Campo(q, "NUMERO_CONTA").value());
    conta.paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    conta.open();
    // The focus goes to the account field only if it can take it, since that field may be on a
    // hidden tab or disabled.
    const auto recusa = [this](const QString& msg, bool foca) {
        frame::erro(msg);
        plat::DBEdit* edit = preferencias->edtContaContabil;
        if (foca && edit->isVisible() && edit->isEnabled())
            edit->setFocus();
        frame::aborta();
    };
    if (conta.isEmpty())
        recusa(QStringLiteral("Conta Contábil não cadastrada!"), true);
    if (representante::numero(conta, "ATIVA") == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!"), true);
    // An account with others below it is refused, so agents are tied to accounts of the last
    // level.
    if (representante::numero(conta, "POSSUI_FILHOS") > 0)
        recusa(QStringLiteral("A conta contábil não é do último nível !"), false);
    Campo(q, "CODIGO_CONTA_CONTABIL").setValue(Campo(conta, "CODIGO_CONTA_CONTABIL").value());
}

// A new agent takes its party's code; when another agent holds it, the next
// free code of the agents' sequence, so its satellites never share a key.
void TF_Entidade2_Representante::defineCodigo() {
    // A stored agent keeps its code, and so does an insert that was given one by an earlier
    // attempt to save. The dependent rows refer to the agent by it.
    if (qryRepresentante.state() != plat::DataSet::State::Insert ||
        !Campo(qryRepresentante, "CODIGO_REPRESENTANTE").isNull())
        return;
    const auto ocupado = [](const plat::Value& codigo) {
        return !representante::consultaValor(
                    QStringLiteral("SELECT 1 FROM TALDA_FIN.REPRESENTANTE\n"
                                   " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)"),
                    {{"CODIGO", codigo}})
                    .isNull();
    };
    plat::Value codigo = Campo(EntidadeAberta().qryEntidade, "CODIGO_ENTIDADE").value();
    // A loop is needed because codes also come from parties, so a number drawn from the sequence
    // may be in use already. If party code 120 is held and the sequence gives 57 and then 58, with
    // 57 held too, the agent gets 58.
    while (ocupado(codigo))
        codigo =
            plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_REPRESENTANTE")));
    Campo(qryRepresentante, "CODIGO_REPRESENTANTE").setValue(codigo);
}

// The agent row holds its own copy of the party's name, documents, address and phones, refreshed
// at each save through GravaRepresentante. Changes made directly to these columns are therefore
// overwritten by the party's data.
void TF_Entidade2_Representante::copiaIdentidade() {
    registry::TEntidade e;
    EntidadeAberta().PegaDadosEntidade(e);
    plat::DataSet& q = qryRepresentante;
    // Fields can be set only in edit or insert state. A row being browsed is put into edit here,
    // so saving also refreshes the copy when the user has changed nothing on this screen.
    if (!q.editing())
        q.edit();
    Campo(q, "ID_ENTIDADE").setValue(e.ID);
    const std::initializer_list<std::pair<const char*, const QString*>> copia = {
        {"TIPO_PESSOA", &e.TipoPessoa},
        {"CGC_CPF", &e.CGC},
        {"INSCRICAO_ESTADUAL_RG", &e.IE},
        {"RAZAO_SOCIAL", &e.Nome},
        {"NOME_FANTASIA", &e.Fantasia},
        {"CEP", &e.CEP},
        {"ENDERECO", &e.Endereco},
        {"NUMERO", &e.Numero},
        {"BAIRRO", &e.Bairro},
        {"CIDADE", &e.Cidade},
        {"UF", &e.UF},
        {"CAIXA_POSTAL", &e.CaixaPostal},
        {"E_MAIL", &e.EMail},
        {"FONE", &e.Fone},
        {"FAX", &e.FAX},
        {"FONE_CELULAR", &e.Celular}};
    // An empty text is stored as null, so a value removed from the party is cleared on the agent
    // as well.
    for (const auto& [campo, valor] : copia)
        Campo(q, campo).setValue(valor->isEmpty() ? plat::Value() : plat::Value(*valor));
}

// The code comes first, because defineCodigo acts only on a row in insert state, and it must be in
// place when papel_ saves. The result decides whether B_GravaClick closes the form; the other
// callers ignore it and rely on a failed save raising.
bool TF_Entidade2_Representante::GravaRepresentante() {
    defineCodigo();
    copiaIdentidade();
    return papel_.Grava();
}

// Makes sure the agent is stored before dependent rows are written. With no row it appends one,
// which fills in the defaults, and saves it; a row being edited is saved; a row only being browsed
// is left as it is. With voltaEdicao true the row goes back into edit state afterwards.
void TF_Entidade2_Representante::gravaAntes(bool voltaEdicao) {
    if (qryRepresentante.isEmpty() && !qryRepresentante.editing())
        qryRepresentante.append();
    if (qryRepresentante.editing())
        GravaRepresentante();
    if (voltaEdicao)
        qryRepresentante.edit();
}

// ---------------------------------------------------------------- commissions

void TF_Entidade2_Representante::HabilitaComissaoEquipe(int flag) {
    // Three conditions must hold: the flag is on, the screen is not read-only and the entity is
    // active. A flag of 1 on a read-only screen leaves the fields grey but keeps their data.
    const bool liga = flag == 1 && !somenteLeitura_ && TelaPapel::EntidadeAtiva();
    edtTipoComissaoEquipe->setEnabled(liga);
    edtTipoComissaoEquipe->setColor(liga ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
    btnTipoComissaoEquipe->setEnabled(liga);
    rgBaseCalculo->setEnabled(liga);
    // The type is emptied only when the flag itself is 0 and the row is already being edited, so
    // just showing an agent does not change it. The clearing also keeps the post from being
    // refused for having a type without the flag.
    if (flag == 0 && qryRepresentante.editing() &&
        !Campo(qryRepresentante, "ID_TIPO_COMISSAO_EQUIPE").isNull()) {
        Campo(qryRepresentante, "ID_TIPO_COMISSAO_EQUIPE").clear();
        Campo(qryRepresentante, "DESCRICAO_TIPO_COMISSAO_EQUIPE").clear();
    }
}

// Managers and supervisors get the team commission box. For other types the box is hidden, but
// only if nothing in it is in use; otherwise the old type is put back.
void TF_Entidade2_Representante::dbrgTipoAgenteChange() {
    const QString tipo = representante::texto(qryRepresentante, "TIPO_AGENTE");
    if (tipo == QLatin1String("G") || tipo == QLatin1String("S")) {
        gbComissaoEquipe->setVisible(true);
        PnlBaseCalculo->setVisible(
            frame::ConfigValue(QStringLiteral("UTILIZA_COMISSAO_VARIAVEL")).toInt() == 0);
        return;
    }
    // Restores the type the row had when it was read, or R when there was none, as on a new agent.
    // This happens before aborta(), which ends the method.
    const auto volta = [this](const QString& msg) {
        frame::aviso(msg);
        plat::Field& f = Campo(qryRepresentante, "TIPO_AGENTE");
        const plat::Value antigo = f.oldValue();
        f.setValue(antigo.isNull() ? plat::Value(QStringLiteral("R")) : antigo);
        frame::aborta();
    };
    if (cbRecebeComissaoEquipe->checked())
        volta(
            QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe "
                           "Comissão por Equipe\" estiver marcado. !"));
    // The flag may be off while a team type is still on the row, so the type is tested separately.
    if (representante::numero(qryRepresentante, "ID_TIPO_COMISSAO_EQUIPE") != 0)
        volta(
            QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo "
                           "Comissão\" do grupo \"Recebe Comissão por Equipe\" for informado. !"));
    gbComissaoEquipe->setVisible(false);
}

// Loads the type shown on the composition tab. A null id matches no row, and the query's events
// then reload the bands with id 0.
void TF_Entidade2_Representante::abreTipoComissao() {
    Q_Tipo_Comissao.close();
    Q_Tipo_Comissao.paramByName(QStringLiteral("ID"))
        .setValue(qryRepresentante.active() ? Campo(qryRepresentante, "ID_TIPO_COMISSAO").value()
                                            : plat::Value());
    Q_Tipo_Comissao.open();
}

// Accepts the commission type typed or picked: an unknown code is refused, and a known one gets
// its description and brings in its composition and bands. The description is set before the
// reload, which reads the id from the same row.
void TF_Entidade2_Representante::edtTipoComissaoExit() {
    if (!qryRepresentante.editing())
        return;
    const plat::Value id = Campo(qryRepresentante, "ID_TIPO_COMISSAO").value();
    if (id.isNull())
        return;
    const plat::Value descricao =
        frame::LookupValue(QStringLiteral("TALDA_FIN.TIPO_COMISSAO"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("ID_TIPO_COMISSAO"), {}, id);
    if (descricao.isNull()) {
        frame::erro(QStringLiteral("Tipo de Comissão não Cadastrado !"));
        frame::aborta();
    }
    Campo(qryRepresentante, "DESCRICAO_TIPO_COMISSAO").setValue(descricao);
    abreTipoComissao();
}

// Reads the description and the method in one query, because both are copied to the row. The
// copied COMPOSICAO is not what the post relies on; qryRepresentanteBeforePost looks it up again
// by id.
void TF_Entidade2_Representante::edtTipoComissaoEquipeExit() {
    if (!qryRepresentante.editing())
        return;
    const plat::Value id = Campo(qryRepresentante, "ID_TIPO_COMISSAO_EQUIPE").value();
    if (id.isNull()) {
        Campo(qryRepresentante, "DESCRICAO_TIPO_COMISSAO_EQUIPE").clear();
        return;
    }
    plat::Query t;
    t.sql().setText(
        QStringLiteral("SELECT DESCRICAO, COMPOSICAO FROM TALDA_FIN.TIPO_COMISSAO\n"
                       " WHERE ID_TIPO_COMISSAO = CAST(:ID AS numeric)"));
    t.paramByName(QStringLiteral("ID")).setValue(id);
    t.open();
    if (t.isEmpty()) {
        frame::erro(QStringLiteral("Tipo de Comissão não Cadastrado !"));
        frame::aborta();
    }
    Campo(qryRepresentante, "DESCRICAO_TIPO_COMISSAO_EQUIPE")
        .setValue(Campo(t, "DESCRICAO").value());
    Campo(qryRepresentante, "COMPOSICAO").setValue(Campo(t, "COMPOSICAO").value());
}

// Changes a label and no field, so it needs no edit state, and FormShow can call it for a row
// being browsed. The lookup is limited to agent types S and G, the same ones the post accepts as
// managers.
void TF_Entidade2_Representante::edtGerenteExit() {
    const plat::Value codigo = qryRepresentante.active() && !qryRepresentante.isEmpty()
                                   ? Campo(qryRepresentante, "CODIGO_GERENTE").value()
                                   : plat::Value();
    lblNomeGerente->setCaption(
        codigo.isNull() ? QString()
                        : frame::LookupValue(QStringLiteral("TALDA_FIN.REPRESENTANTE"),
                                             QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_REPRESENTANTE"),
                                             QStringLiteral("TIPO_AGENTE IN ('S', 'G')"), codigo)
                              .toString());
}

// Choosing wholesale or retail is written and committed at once.
void TF_Entidade2_Representante::CriterioClick(plat::SpeedButton* sender) {
    // The double click on the grid calls this method directly, so a disabled Modifica button has
    // to be respected here.
    if (!sender->isEnabled())
        return;
    // The shares are tied to the agent's code, so a new agent must be saved first. The query is
    // then reopened with that code, as it may have been opened before the code existed.
    gravaAntes();
    reabreCom(Q_PagamentoComissao, codigoRepresentante());
    frame::LiberaJanela libera(
        plat::Form::create<TF_CriterioPagamentoComissao>(nullptr, &DS_PagamentoComissao));
    auto* editor = static_cast<TF_CriterioPagamentoComissao*>(libera.form);
    try {
        if (sender == btnAdicionaCriterio)
            editor->NovoRegistro(Q_PagamentoComissao);
        else if (sender == btnModificaCriterio && !Q_PagamentoComissao.isEmpty())
            editor->AlteraRegistro(Q_PagamentoComissao);
        else if (sender == btnExcluiCriterio && !Q_PagamentoComissao.isEmpty())
            editor->ExcluiRegistro(Q_PagamentoComissao, true, 0);
    } catch (...) {
        // The query is reloaded on the failing path as well, so the grid goes back to what is
        // stored and does not keep a half-finished share. The exception then continues to the
        // caller.
        reabreAgente(Q_PagamentoComissao);
        throw;
    }
    reabreAgente(Q_PagamentoComissao);
}

// ---------------------------------------------------------------- regions

void TF_Entidade2_Representante::abreRegioes() {
    Q_Regiao_Venda.close();
    Q_Regiao_Venda.paramByName(QStringLiteral("CODIGO"))
        .setValue(plat::Value(codigoRepresentante()));
    // With no sector row, -1 is bound instead of null, because the query treats null as a value to
    // match and would list regions that have no sector.
    Q_Regiao_Venda.paramByName(QStringLiteral("SETOR"))
        .setValue(Q_Setor.active() && !Q_Setor.isEmpty()
                      ? Campo(Q_Setor, "SEQUENCIAL_SETOR_VENDA").value()
                      : plat::Value(-1));
    Q_Regiao_Venda.open();
}

void TF_Entidade2_Representante::btnAdicionaRegiaoClick() {
    gravaAntes();
    Q_Regiao_Venda.paramByName(QStringLiteral("CODIGO"))
        .setValue(plat::Value(codigoRepresentante()));
    if (!Q_Regiao_Venda.active())
        abreRegioes();
    // The detail screen built in the constructor is used again for each new region. The sectors
    // are reloaded afterwards, as the new region may belong to a sector not yet in the list.
    regiao_->NovoRegistro(Q_Regiao_Venda);
    reabreCom(Q_Setor, codigoRepresentante());
}

// The agent is saved before the question is asked, so answering no keeps the region but does not
// undo that save.
void TF_Entidade2_Representante::btnExcluiRegiaoClick() {
    gravaAntes();
    if (Q_Regiao_Venda.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The query works with cached updates, so the removal has to be followed by GravaPendentes to
    // be written.
    Q_Regiao_Venda.remove();
    frame::GravaPendentes(Q_Regiao_Venda);
    // Once set, confereParametros no longer asks for a region on closing. FormShow clears it, so
    // it covers one showing of the screen.
    Excluiu_Regiao_Representante = true;
}

void TF_Entidade2_Representante::btnAdicionarTodasClick() {
    gravaAntes();
    if (plat::messageDlg(QStringLiteral("Confirma a inclusão de todas as regiões de venda?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // Writes straight to the database and so bypasses the beforePost check of Q_Regiao_Venda; NOT
    // EXISTS keeps out duplicates in its place. With 5 regions in total and 2 already held, 3 rows
    // are added, and a second run adds none.
    plat::Query bloco;
    bloco.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT,\n"
        "  SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE)\n"
        "SELECT NEXTVAL('TALDA_FIN.SQ_REGIAO_REPRESENTANTE'), RV.SEQUENCIAL_REGIAO_VENDA,\n"
        "       CAST(:CODIGO AS numeric)\n"
        "  FROM TALDA_FIN.REGIAO_VENDA RV\n"
        " WHERE NOT EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE RR\n"
        "                    WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
        "                      AND RR.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric))"));
    bloco.paramByName(QStringLiteral("CODIGO")).setValue(plat::Value(codigoRepresentante()));
    bloco.execSql();
    reabreCom(Q_Setor, codigoRepresentante());
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Representante::abreSatelites() {
    // Opens the data that hangs on the agent's code, read once here. Q_Regiao_Venda is not in the
    // loop because opening Q_Setor loads it, and the payment shares are opened by FormShow.
    const plat::Value codigo(codigoRepresentante());
    clientes->MostraClientes(true);
    preferencias->Abre();
    for (plat::Query* q : {&Q_Bloqueio, &Q_Setor}) {
        q->close();
        q->paramByName(QStringLiteral("CODIGO")).setValue(codigo);
        q->open();
    }
    // Quotas are kept only by companies of the "OUTR" business line.
    listas->Abre(frame::RamoAtividadeEmpresa(frame::CurrentCompany().toInt()) ==
                 QLatin1String("OUTR"));
    equipe->Abre();
    abreTipoComissao();
}

// The read-only state is taken from a button at the very start, because later steps of this method
// set the state of the client buttons themselves.
void TF_Entidade2_Representante::FormShow() {
    // A caller that disabled the screen before showing it wants it read-only.
    somenteLeitura_ = !clientes->btnSelecionarTodos->isEnabled();
    TF_DetailGrid2::FormShow();
    abreSatelites();
    const QString ramo = frame::RamoAtividadeEmpresa(frame::CurrentCompany().toInt());
    // The team tab belongs to companies of the "AGRI" line and the quota tab to those of "OUTR",
    // so no company sees both.
    tsEquipeVendas->setTabVisible(ramo == QLatin1String("AGRI"));
    tsCotas->setTabVisible(ramo == QLatin1String("OUTR"));
    PageControl2->setActivePage(tsCategoriaPedido);
    Excluiu_Regiao_Representante = false;
    if (qryRepresentante.isEmpty() && !qryRepresentante.editing()) {
        dbrgTipoAgente->setItemIndex(3);
        preferencias->rgVendaPadrao->setItemIndex(0);
    }
    // The order limit group is for users whose employee record allows it. With no record for the
    // session user the lookup gives null, which does not count as 1, and the group stays hidden.
    const plat::Value vePercentual = representante::consultaValor(
        QStringLiteral("SELECT VISUALIZA_PERC_LIMITE_PEDIDO FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE TRIM(USERNAME) = TRIM(SESSION_USER) LIMIT 1"),
        {});
    const bool vePerc = vePercentual.toInt() == 1;
    preferencias->gbAcrescimoMaximo->setVisible(vePerc);
    // The accounting group widens from 325 to 749 to fill the space left when its neighbour is
    // hidden.
    preferencias->gbContabilidade->setFixedWidth(vePerc ? 325 : 749);
    edtGerenteExit();
    PageControl3->setActivePage(tsComposicao);
    reabreCom(Q_PagamentoComissao, codigoRepresentante());
    // Kept as the starting point for the change record in qryRepresentanteBeforePost. It must be
    // read before the user can edit the type.
    tipoComissaoAnterior = qryRepresentante.isEmpty()
                               ? plat::Value()
                               : Campo(qryRepresentante, "ID_TIPO_COMISSAO").value();
    clientes->LegendaDocumento();
    // The general mode is applied first and the finer rules for numbering, team commission and
    // client buttons after it, so that they have the last word on their controls.
    papel_.AplicaModoEntidade(somenteLeitura_);
    preferencias->AplicaNumeracao();
    const QString tipo = qryRepresentante.isEmpty()
                             ? QStringLiteral("R")
                             : representante::texto(qryRepresentante, "TIPO_AGENTE");
    gbComissaoEquipe->setVisible(tipo == QLatin1String("G") || tipo == QLatin1String("S"));
    HabilitaComissaoEquipe(
        qryRepresentante.isEmpty()
            ? 0
            : int(representante::numero(qryRepresentante, "RECEBE_COMISSAO_EQUIPE")));
    clientes->AplicaBotoes();
}

// Re-enables the screen after a change of tab, but leaves it alone when it is read-only or the
// entity is inactive.
void TF_Entidade2_Representante::PageControl1Change() {
    if (somenteLeitura_ || !TelaPapel::EntidadeAtiva())
        return;
    // This call enables controls without regard to their own rules, so the three calls after it
    // must follow to switch off again what should be off.
    frame::SetControlsEnabled(this, true);
    HabilitaComissaoEquipe(
        qryRepresentante.isEmpty()
            ? 0
            : int(representante::numero(qryRepresentante, "RECEBE_COMISSAO_EQUIPE")));
    preferencias->AplicaNumeracao();
    clientes->AplicaBotoes();
}

// Tells whether the user may change this agent; HabilitaComissaoEquipe applies the same two
// conditions.
bool TF_Entidade2_Representante::escreve() const {
    return !somenteLeitura_ && TelaPapel::EntidadeAtiva();
}

// Lets the screen close only if the shares of each company add up to 100. An agent with no shares
// passes. On failure the cursor stays on the first row whose total is wrong.
bool TF_Entidade2_Representante::confereTotais() {
    plat::DataSet& q = Q_PagamentoComissao;
    if (!q.active() || q.isEmpty())
        return true;
    q.first();
    while (!q.eof()) {
        const double total = Campo(q, "PERCENTUAL_TOTAL").asFloat();
        // The margin of 1e-9 absorbs the rounding of floating point numbers but not a real gap:
        // 33.33 + 33.33 + 33.34 passes, while three shares of 33.33 give 99.99 and are refused as
        // too low.
        if (total > 100.0 + 1e-9 || total < 100.0 - 1e-9) {
            frame::informa(
                total > 100.0
                    ? QStringLiteral("O Percentual Pagamento não pode ser maior que 100%")
                    : QStringLiteral("O Percentual Pagamento não pode ser menor que 100%"));
            return false;
        }
        q.next();
    }
    return true;
}

// The company may require a region and a grouping of every agent; both are
// looked up by the agent's own code.
bool TF_Entidade2_Representante::confereParametros() {
    plat::Query p;
    p.sql().setText(QStringLiteral(
        "SELECT COALESCE(REGIAO_VENDA_AGENTE, 0) AS REGIAO, COALESCE(AGRUPAMENTO_AGENTE, 0) AS "
        "AGRUPAMENTO\n"
        "  FROM TALDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)"));
    p.paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    p.open();
    // A company with no parameter row requires nothing.
    if (p.isEmpty())
        return true;
    const plat::Value codigo(codigoRepresentante());
    // Only regions numbered above 0 count, the same limit Q_Setor uses, so what satisfies this
    // check is also what the region tab lists.
    if (representante::numero(p, "REGIAO") == 1 && !Excluiu_Regiao_Representante &&
        representante::consultaValor(
            QStringLiteral("SELECT 1 FROM TALDA_VEN.V_REGIAO_REPRESENTANTE\n"
                           " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
                           "   AND SEQUENCIAL_REGIAO_REPRESENTANT > 0 LIMIT 1"),
            {{"CODIGO", codigo}})
            .isNull()) {
        plat::showMessage(
            QStringLiteral("É necessário o Agente possuir um Setor/Região de Venda!!!"));
        return false;
    }
    if (representante::numero(p, "AGRUPAMENTO") == 1 &&
        representante::consultaValor(
            QStringLiteral("SELECT 1 FROM TALDA_VEN.AGRUPAMENTO_AGENTE\n"
                           " WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)"),
            {{"CODIGO", codigo}})
            .isNull()) {
        plat::showMessage(
            QStringLiteral("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!"));
        return false;
    }
    return true;
}

// The form closes with mrOk only when the save reports success; otherwise it stays open with the
// data still in it.
void TF_Entidade2_Representante::B_GravaClick() {
    if (!B_Grava->isEnabled())
        return;
    ExecutaOnExit();
    if (GravaRepresentante())
        setModalResult(plat::mrOk);
}

// Asks about saving only if the row is being edited and the save button is enabled. Yes saves and
// goes on to the checks, No goes on without saving, and any other answer keeps the screen open.
void TF_Entidade2_Representante::FormCloseQuery(bool& canClose) {
    // Read once at the start, so the question and the last check use the same state even if saving
    // changes the button.
    const bool gravaAtivo = B_Grava->isEnabled();
    if (qryRepresentante.editing() && gravaAtivo) {
        switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"),
                                 QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                                 plat::Btn::YesNoCancel)) {
            case plat::mrYes:
                ExecutaOnExit();
                GravaRepresentante();  // a failed save raises and the screen stays
                break;
            case plat::mrNo:
                break;
            default:
                canClose = false;
                return;
        }
    }
    // Shares are edited apart from the agent row, so their totals are checked after a No as well.
    // The company's requirements are checked only when saving was possible, which spares a user
    // who could not fix them.
    canClose = confereTotais() && (!gravaAtivo || confereParametros());
}

void TF_Entidade2_Representante::FormClose(plat::CloseAction&) {}

// Does the same clean-up as the destructor, but at the form's destroy event, so the global and the
// detail screen are gone even if the object itself lives a little longer.
void TF_Entidade2_Representante::FormDestroy() {
    if (F_Entidade2_Representante == this)
        F_Entidade2_Representante = nullptr;
    liberaRegiao();
}

}  // namespace roles
