/*
 * Fills and drives three tabs of the title detail form, each a grid bound through a data source to
 * a query with cached updates. criaConsultasNotas sets the SQL and the dataset events, and
 * criaAbasNotas then builds the grids on the data sources made there; the queries may be opened
 * only after both have run, because their open handlers touch the grid, buttons and menu items.
 * Instructions and comments are edited in separate forms that receive the query, while
 * observations are typed into their grid. The title row and its CHAVE link the three lists, and
 * the flag modoConsulta_ stops every change made from the buttons. When the instruction editor
 * commits, AtualizaTituloReceber reloads the title row.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

// The "Instruções", "Observações" and "Comentários" tabs.

namespace receivables {

namespace {

// The two lateral subqueries each return at most one row, the latest 'V' entry and the latest 'A'
// entry, so an instruction with several approvals still appears once, and one with none keeps
// empty columns. Inside them the sort uses P.DATA, the real date, and not the formatted text also
// called DATA: as text, the 2nd of a month would sort before the 31st of the month before.
// OBSERVACAO_MOSTRAR is a cut of 250 characters for the grid; OBSERVACAO carries the full text.
const char* const kSqlInstrucoesDoTitulo = R"SQL(SELECT /*PRG #4050*/
       IT.DATA,
       IT.DATA_CRIACAO,
       IT.CODIGO_INSTRUCAO_COBRANCA,
       IT.USUARIO,
       IT.COMPLEMENTO,
       IT.SEQUENCIAL_INSTRUCAO_RECEBER,
       IT.SEQUENCIAL_TITULO_RECEBER,
       IT.SITUACAO_APROVACAO,
       IT.ID_BOLETIM_OCORRENCIA_DEV,
       IT.OBSERVACAO,
       IT.USUARIO_CRIACAO USERNAME,
       SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,
       IC.DESCRICAO,
       IC.NECESSITA_APROVACAO,
       IC.CAMPO_MODIFICACAO,
       R.NUMERO_REMESSA,
       R.DATA DATA_REMESSA,
       RT.SEQUENCIAL_RETORNO,
       RT.DATA DATA_RETORNO,
       V.USUARIO USUARIO_VISTO,
       V.DATA DATA_VISTO,
       A.USUARIO USUARIO_APROVACAO,
       A.DATA DATA_APROVACAO
  FROM TALDA_FIN.INSTRUCAO_TITULO IT
  JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
  LEFT JOIN TALDA_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA
  LEFT JOIN TALDA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO
  LEFT JOIN LATERAL (SELECT P.USUARIO, TO_CHAR(P.DATA, 'DD/MM/YYYY HH24:MI:SS') DATA
                       FROM TALDA_FIN.TITULO_PAGAR_APROVACAO P
                      WHERE P.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER
                        AND P.TIPO = 'V'
                      ORDER BY P.DATA DESC
                      LIMIT 1) V ON TRUE
  LEFT JOIN LATERAL (SELECT P.USUARIO, TO_CHAR(P.DATA, 'DD/MM/YYYY HH24:MI:SS') DATA
                       FROM TALDA_FIN.TITULO_PAGAR_APROVACAO P
                      WHERE P.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER
                        AND P.TIPO = 'A'
                      ORDER BY P.DATA DESC
                      LIMIT 1) A ON TRUE
 WHERE IT.SEQUENCIAL_TITULO_RECEBER = :sequencial
 ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER)SQL";

// Only columns of INSTRUCAO_TITULO are written. Joined or computed fields of the query, such as
// USERNAME, DESCRICAO and OBSERVACAO_MOSTRAR, exist for display, so a value put into them in a
// handler reaches the grid but not the database.
const char* const kSqlInstrucaoInclui = R"SQL(INSERT INTO TALDA_FIN.INSTRUCAO_TITULO
       (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO,
        COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)
VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO,
        :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO))SQL";

// Modifying an instruction writes OBSERVACAO and nothing else. A changed code, date or complement
// in the cached row does not reach the table through this statement.
const char* const kSqlInstrucaoAltera =
    "UPDATE TALDA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO "
    "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER";

const char* const kSqlInstrucaoExclui =
    "DELETE FROM TALDA_FIN.INSTRUCAO_TITULO "
    "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER";

// AtualizaTituloReceber copies this result into the title record by field name, so each alias has
// to match the name of the field it refreshes. The left joins keep the title in the result when it
// has no bank, account or collection kind. The same parameter is used twice, once as the argument
// of the database function and once as the filter.
const char* const kSqlTituloRelido = R"SQL(SELECT /*PRG #4050*/
       TR.*,
       B.NOME NOME_BANCO,
       CC.NUMERO_CONTA,
       CC.NOME NOME_CONTA_CORRENTE,
       BC.NOME NOME_BANCO_CORRESPONDENTE,
       CCC.NUMERO_CONTA NUMERO_CONTA_CORRES,
       CCC.NOME NOME_CONTA_CORRES,
       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(CAST(:sequencial AS NUMERIC)) VALOR_ATUALIZADO
  FROM TALDA_FIN.TITULO_RECEBER TR
  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO
  LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TALDA_FIN.BANCO BC ON BC.CODIGO_BANCO = TR.BANCO_CORRESPONDENTE
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE
 WHERE TR.SEQUENCIAL_TITULO_RECEBER = :sequencial)SQL";

// The table has four generic text columns; the aliases give them the names used by the grid
// columns, by the parameters of the insert and update statements, and by the handlers. Renaming an
// alias means changing all of these together.
const char* const kSqlObservacoesDoTitulo = R"SQL(SELECT /*PRG #4050*/
       O.ID_TITULO_RECEBER_OBSERVACAO,
       O.SEQUENCIAL_TITULO_RECEBER,
       O.OBSERVACAO1 DIA,
       O.OBSERVACAO2 N_NOTA,
       O.OBSERVACAO3 SERIE,
       O.OBSERVACAO4 VALOR
  FROM TALDA_FIN.TITULO_RECEBER_OBSERVACAO O
 WHERE O.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
 ORDER BY O.ID_TITULO_RECEBER_OBSERVACAO)SQL";

// Newest comment first; the key breaks ties between comments with the same DATA_OCORRENCIA, so
// their order is stable.
const char* const kSqlComentariosDoTitulo = R"SQL(SELECT C.DATA_OCORRENCIA,
       C.DATA_PROX_OCORRENCIA,
       C.COMENTARIO,
       C.USUARIO,
       C.ID_COMENTARIO_TITULO_RECEBER,
       C.SEQUENCIAL_TITULO_RECEBER,
       C.ID_OCORRENCIA_TITULO_RECEBER,
       C.SEQUENCIAL_CHEQUE_PRE
  FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
 WHERE C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER
 ORDER BY C.DATA_OCORRENCIA DESC, C.ID_COMENTARIO_TITULO_RECEBER DESC)SQL";

// The company's parameter row comes back even when the session user is not listed in
// PARAMETROS_USUARIO_COBRANCA; U.USUARIO is then null. A single read therefore gives both the
// company's two flags and whether this user is listed.
const char* const kSqlParametroVendaComentario =
    R"SQL(SELECT V.BO_PERMITE_USUARIO_EXCLUIR, V.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO
  FROM TALDA_VEN.PARAMETROS V
  LEFT JOIN TALDA_VEN.PARAMETROS_USUARIO_COBRANCA U
    ON U.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND U.USUARIO = SESSION_USER
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

const char* const kMsgDevolucaoFinanceira =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
    "(Devolução Financeira) para efetuar a manutenção da instrução.";

// Shows the message, then leaves through aborta. The callers have no return after it: they count
// on control not coming back, so that a refused post or delete stops there.
[[noreturn]] void notasErro(const QString& texto) {
    frame::erro(texto);
    frame::aborta();
}

// False for a null widget. isHidden is used rather than isVisible because in Qt a child of a
// window not yet on screen is not visible, though it may not be hidden itself. Besides guarding
// setFocus, the answer decides in instrucaoAntesGravar whether the complement is mandatory.
bool notasPodeFocar(QWidget* w) {
    return w && w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

// Q_Instrucao and Q_Observacao already exist when this runs and are only configured; Q_Comentario
// and QParametroVenda are created here. Nothing is opened, so the handlers may refer to widgets
// that criaAbasNotas creates later.
void TF_Titulo_Receber_Novo_Detalhe::criaConsultasNotas() {
    Q_Instrucao->sql().setText(QString::fromUtf8(kSqlInstrucoesDoTitulo));
    Upd_Instrucao = std::make_unique<plat::UpdateSql>();
    Upd_Instrucao->insertSql().setText(QString::fromUtf8(kSqlInstrucaoInclui));
    Upd_Instrucao->modifySql().setText(QString::fromUtf8(kSqlInstrucaoAltera));
    Upd_Instrucao->deleteSql().setText(QString::fromUtf8(kSqlInstrucaoExclui));
    // Posted rows wait in the query's cache, and the three statements of the update object write
    // them. The select joins several tables, so what may be written is spelled out in those
    // statements instead of following from the select.
    Q_Instrucao->setCachedUpdates(true);
    Q_Instrucao->setUpdateObject(Upd_Instrucao.get());
    DSQ_Instrucao_Titulo = std::make_unique<plat::DataSource>(Q_Instrucao.get());
    // The key is taken again at each open, so reopening the query follows the title's current row.
    // With no active title the parameter keeps its earlier value.
    Q_Instrucao->beforeOpen = [this](plat::DataSet&) {
        if (titulo().active())
            Q_Instrucao->paramByName(QStringLiteral("sequencial")).setValue(campo("CHAVE").value());
    };
    // The approval setting is read again at each open and before the buttons are refreshed,
    // because Q_InstrucaoAfterScroll bases its decision on aprovacaoPagamento_. In the other order
    // the first row would be judged by the previous value.
    Q_Instrucao->afterOpen = [this](plat::DataSet& d) {
        aprovacaoPagamento_ =
            int(frame::ConfigValue(QStringLiteral("APROVACAO_PAGAMENTO")).toInt());
        d.fieldByName(QStringLiteral("DATA")).setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
        Q_InstrucaoAfterScroll();
    };
    Q_Instrucao->afterScroll = [this](plat::DataSet&) { Q_InstrucaoAfterScroll(); };
    Q_Instrucao->afterInsert = [this](plat::DataSet& d) { instrucaoDepoisIncluir(d); };
    Q_Instrucao->beforePost = [this](plat::DataSet& d) { instrucaoAntesGravar(d); };
    // The two currency texts show only for a title whose CODIGO_INDICE is filled and differs from
    // the configured national currency. If the setting were 1, an index of 1 or null would hide
    // them and an index of 2 would show them.
    Q_Instrucao->afterPost = [this](plat::DataSet&) {
        const plat::Field& indice = campo("CODIGO_INDICE");
        const bool outraMoeda =
            !indice.isNull() &&
            indice.asInteger() != frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL")).toInt();
        DBTextMoeda1->setVisible(outraMoeda);
        DBTextMoeda2->setVisible(outraMoeda);
        Q_InstrucaoAfterScroll();
    };
    Q_Instrucao->afterCancel = [this](plat::DataSet&) { Q_InstrucaoAfterScroll(); };
    Q_Instrucao->beforeDelete = [this](plat::DataSet& d) { instrucaoAntesExcluir(d); };

    Q_Observacao->sql().setText(QString::fromUtf8(kSqlObservacoesDoTitulo));
    Upd_Observacao = std::make_unique<plat::UpdateSql>();
    Upd_Observacao->insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
        "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) "
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, "
        ":VALOR)"));
    Upd_Observacao->modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = "
        ":SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = "
        ":SERIE, OBSERVACAO4 = :VALOR WHERE ID_TITULO_RECEBER_OBSERVACAO = "
        ":OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao->deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.TITULO_RECEBER_OBSERVACAO WHERE "
                       "ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao->setCachedUpdates(true);
    Q_Observacao->setUpdateObject(Upd_Observacao.get());
    DS_Observacao = std::make_unique<plat::DataSource>(Q_Observacao.get());
    // DBGrid3 comes from criaAbasNotas, so this query must not be opened before that method has
    // run. Setting read-only at each open also makes a later change of modoConsulta_ take effect.
    Q_Observacao->afterOpen = [this](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
        // Typed straight into the grid, except while only viewing.
        DBGrid3->setReadOnly(modoConsulta_);
    };
    Q_Observacao->afterInsert = [this](plat::DataSet& d) { observacaoDepoisIncluir(d); };
    Q_Observacao->afterPost = [this](plat::DataSet& d) { observacaoDepoisGravar(d); };

    Q_Comentario = detalhe_interno::consulta(QStringLiteral("Q_Comentario"),
                                             QString::fromUtf8(kSqlComentariosDoTitulo));
    Upd_Comentario = std::make_unique<plat::UpdateSql>();
    Upd_Comentario->insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER (DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, "
        "COMENTARIO, USUARIO, ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
        "ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) VALUES (:DATA_OCORRENCIA, "
        ":DATA_PROX_OCORRENCIA, :COMENTARIO, :USUARIO, :ID_COMENTARIO_TITULO_RECEBER, "
        ":SEQUENCIAL_TITULO_RECEBER, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)"));
    Upd_Comentario->modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA, "
        "DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, COMENTARIO = :COMENTARIO, USUARIO = "
        ":USUARIO, ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER, "
        "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER = "
        ":ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE WHERE "
        "ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Upd_Comentario->deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER WHERE "
                       "ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Q_Comentario->setCachedUpdates(true);
    Q_Comentario->setUpdateObject(Upd_Comentario.get());
    Ds_Comentario = std::make_unique<plat::DataSource>(Q_Comentario.get());
    Q_Comentario->afterInsert = [this](plat::DataSet& d) { comentarioDepoisIncluir(d); };
    // Changing and deleting need a current comment, so both buttons are off while the query is
    // closed or empty.
    Q_Comentario->afterScroll = [this](plat::DataSet& d) {
        const bool linha = d.active() && !d.isEmpty();
        habilita(b_Mod_Comentario, linha);
        habilita(b_Del_comentario, linha);
    };
    // The same handler runs on open, so a title without comments leaves both buttons disabled
    // instead of in the state the previous title gave them.
    Q_Comentario->afterOpen = Q_Comentario->afterScroll;
    QParametroVenda = detalhe_interno::consulta(QStringLiteral("QParametroVenda"),
                                                QString::fromUtf8(kSqlParametroVendaComentario));
}

// Needs the three tab sheets and the data sources from criaConsultasNotas; called earlier, the
// grids would be bound to null data sources.
void TF_Titulo_Receber_Novo_Detalhe::criaAbasNotas() {
    // Adds a column of buttons to the right of a tab's grid and returns them in the order of the
    // list. The callers assign the members by position, 0 for add, 1 for modify and 2 for delete,
    // so reordering a list without its assignments would swap the handlers.
    auto botoesAo = [](QWidget* aba, QLayout* layout,
                       std::initializer_list<std::pair<const char*, const char*>> nomes) {
        auto* coluna = new QVBoxLayout();
        std::vector<plat::SpeedButton*> criados;
        for (const auto& [nome, texto] : nomes) {
            auto* b =
                new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), aba);
            coluna->addWidget(b);
            criados.push_back(b);
        }
        coluna->addStretch(1);
        // The cast is unchecked and holds because each of the three calls passes a QHBoxLayout. A
        // tab with another kind of layout would need a different way to add the column.
        static_cast<QHBoxLayout*>(layout)->addLayout(coluna);
        return criados;
    };

    // "Instruções"
    auto* instrucoes = new QHBoxLayout(TabSheet5);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), TabSheet5);
    DBGrid2->setColumns({
        plat::GridColumn(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), QStringLiteral("Chave"),
                         60),
        plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 110),
        plat::GridColumn(QStringLiteral("USERNAME"), QStringLiteral("Usuário")),
        plat::GridColumn(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QStringLiteral("Instrução"),
                         60),
        plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 180),
        plat::GridColumn(QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento")),
        plat::GridColumn(QStringLiteral("OBSERVACAO_MOSTRAR"), QStringLiteral("Observação"), 200),
        plat::GridColumn(QStringLiteral("NUMERO_REMESSA"), QStringLiteral("Remessa")),
        plat::GridColumn(QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("Retorno")),
        plat::GridColumn(QStringLiteral("DATA_REMESSA"), QStringLiteral("Data Remessa")),
        plat::GridColumn(QStringLiteral("DATA_RETORNO"), QStringLiteral("Data Retorno")),
        plat::GridColumn(QStringLiteral("USUARIO_VISTO"), QStringLiteral("Usuário Visto")),
        plat::GridColumn(QStringLiteral("DATA_VISTO"), QStringLiteral("Data Visto"), 120),
        plat::GridColumn(QStringLiteral("USUARIO_APROVACAO"), QStringLiteral("Usuário Aprovação")),
        plat::GridColumn(QStringLiteral("DATA_APROVACAO"), QStringLiteral("Data Aprovação"), 120),
        plat::GridColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação"), 120),
    });
    DBGrid2->setDataSource(DSQ_Instrucao_Titulo.get());
    DBGrid2->setReadOnly(true);
    DBGrid2->setToolTip(QStringLiteral("Duplo clique para mostrar a observação"));
    instrucoes->addWidget(DBGrid2, 1);
    PopupMenuInstrucao = new plat::PopupMenu(QStringLiteral("PopupMenuInstrucao"), DBGrid2);
    // The menu entries click the buttons, so menu and button share one handler with its checks.
    // The lambdas read the button members when an entry is chosen, which is why they can be
    // written here, before those members are assigned further down.
    Adiciona2 =
        PopupMenuInstrucao->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"),
                                    QStringLiteral("Ins"), [this] { b_add_instrucao->click(); });
    Exclui2 = PopupMenuInstrucao->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                          QStringLiteral("Ctrl+Del"),
                                          [this] { b_del_instrucao->click(); });
    plat::attachPopup(DBGrid2, PopupMenuInstrucao);
    const auto bi = botoesAo(TabSheet5, instrucoes,
                             {{"b_add_instrucao", "Adiciona"},
                              {"b_mod_Instrucao", "Modifica"},
                              {"b_del_instrucao", "Exclui"}});
    b_add_instrucao = bi[0];
    b_mod_Instrucao = bi[1];
    b_del_instrucao = bi[2];
    b_add_instrucao->onClick = [this](QWidget&) { b_add_instrucaoClick(); };
    b_mod_Instrucao->onClick = [this](QWidget&) { b_mod_InstrucaoClick(); };
    b_del_instrucao->onClick = [this](QWidget&) { b_del_instrucaoClick(); };
    DBGrid2->onDblClick = [this](QWidget&) { DBGrid2DblClick(); };
    DBGrid2->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };

    // "Observações"
    auto* observacoes = new QHBoxLayout(TabSheet3);
    DBGrid3 = new plat::DBGrid(QStringLiteral("DBGrid3"), TabSheet3);
    DBGrid3->setColumns({plat::GridColumn(QStringLiteral("DIA"), QStringLiteral("Dia")),
                         plat::GridColumn(QStringLiteral("N_NOTA"), QStringLiteral("Nota Nº")),
                         plat::GridColumn(QStringLiteral("SERIE"), QStringLiteral("Série")),
                         plat::GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100)});
    // Unlike the other two grids, this one gets no fixed read-only state here: its rows are typed
    // in place, and the query's afterOpen sets the state from modoConsulta_.
    DBGrid3->setDataSource(DS_Observacao.get());
    observacoes->addWidget(DBGrid3, 1);
    const auto bo = botoesAo(TabSheet3, observacoes,
                             {{"b_add_pagar", "Adiciona"},
                              {"b_modifica_pagar", "Modifica"},
                              {"b_exclui_pagar", "Exclui"}});
    b_add_pagar = bo[0];
    b_modifica_pagar = bo[1];
    b_exclui_pagar = bo[2];
    b_add_pagar->onClick = [this](QWidget&) { b_add_pagarClick(); };
    b_modifica_pagar->onClick = [this](QWidget&) { b_modifica_pagarClick(); };
    b_exclui_pagar->onClick = [this](QWidget&) { b_exclui_pagarClick(); };
    DBGrid3->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };

    // "Comentários"
    auto* comentarios = new QHBoxLayout(TabSheet6);
    DBGrid4 = new plat::DBGrid(QStringLiteral("DBGrid4"), TabSheet6);
    DBGrid4->setColumns(
        {plat::GridColumn(QStringLiteral("DATA_OCORRENCIA"), QStringLiteral("Data"), 120),
         plat::GridColumn(QStringLiteral("COMENTARIO"), QStringLiteral("Comentário"), 400),
         plat::GridColumn(QStringLiteral("DATA_PROX_OCORRENCIA"),
                          QStringLiteral("Próx. Acompanhamento"), 120),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"))});
    DBGrid4->setDataSource(Ds_Comentario.get());
    DBGrid4->setReadOnly(true);
    DBGrid4->setToolTip(QStringLiteral("Duplo clique para visualizar o comentário"));
    comentarios->addWidget(DBGrid4, 1);
    const auto bc = botoesAo(TabSheet6, comentarios,
                             {{"b_add_adiciona", "Adiciona"},
                              {"b_Mod_Comentario", "Modifica"},
                              {"b_Del_comentario", "Exclui"}});
    b_add_adiciona = bc[0];
    b_Mod_Comentario = bc[1];
    b_Del_comentario = bc[2];
    b_Mod_Comentario->setHint(
        QStringLiteral("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    b_Del_comentario->setHint(QStringLiteral(
        "A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    b_add_adiciona->onClick = [this](QWidget&) { b_add_adicionaClick(); };
    b_Mod_Comentario->onClick = [this](QWidget&) { b_Mod_ComentarioClick(); };
    b_Del_comentario->onClick = [this](QWidget&) { b_Del_comentarioClick(); };
    DBGrid4->onDblClick = [this](QWidget&) { DBGrid4DblClick(); };
}

// ---- instructions

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll() {
    // Runs after scrolling, opening, posting and cancelling, so the buttons follow the current
    // row. A row still being inserted counts as no row, which keeps modify and delete off until it
    // is posted.
    plat::Query& q = *Q_Instrucao;
    const bool linha = q.active() && !q.isEmpty() && q.state() != plat::DataSet::State::Insert;
    // A remittance number or a return key marks the instruction as already exchanged with the
    // bank. It can then no longer be deleted, but this alone does not block changing it.
    const bool enviada = linha && (!q.fieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).isNull() ||
                                   !q.fieldByName(QStringLiteral("NUMERO_REMESSA")).isNull());
    const bool exclui = linha && !enviada;
    habilita(b_del_instrucao, exclui);
    Exclui2->setEnabled(exclui && !modoConsulta_);
    bool modifica = linha;
    // With approval switched on, a row is locked only if its kind requires approval and it already
    // has situation 'A'. So NECESSITA_APROVACAO 1 with 'A' gives false, 1 with any other situation
    // gives true, and 0 with 'A' gives true. With the setting at 0 any existing row may be
    // changed.
    if (linha && aprovacaoPagamento_ != 0) {
        modifica =
            q.fieldByName(QStringLiteral("NECESSITA_APROVACAO")).asInteger() != 1 ||
            q.fieldByName(QStringLiteral("SITUACAO_APROVACAO")).asString() != QLatin1String("A");
    }
    habilita(b_mod_Instrucao, modifica);
    // Adding does not depend on the current row, so it is touched here only to switch it off while
    // consulting; this method does not switch it on again.
    if (modoConsulta_) {
        habilita(b_add_instrucao, false);
        Adiciona2->setEnabled(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::instrucaoDepoisIncluir(plat::DataSet& q) {
    q.fieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("talda_fin.sq_instrucao_titulo")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE").value());
    q.fieldByName(QStringLiteral("USUARIO")).setAsInteger(frame::CodigoUsuarioAtual());
    q.fieldByName(QStringLiteral("USERNAME")).setAsString(frame::CurrentDbUser());
    // The server time is read once so that DATA and DATA_CRIACAO start out equal. DATA_CRIACAO
    // matters later: instrucaoAntesExcluir compares it to find the last instruction created.
    const QDateTime agora = frame::ServerNow();
    q.fieldByName(QStringLiteral("DATA")).setAsDateTime(agora);
    q.fieldByName(QStringLiteral("DATA_CRIACAO")).setAsDateTime(agora);
}

// Checks an instruction before it is posted, whether new or changed. Each failed check shows its
// message and leaves by an exception, so the post does not take place and the user can correct the
// row. The code is checked first because the lookup that follows depends on it.
void TF_Titulo_Receber_Novo_Detalhe::instrucaoAntesGravar(plat::DataSet& q) {
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* editor = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const plat::Field& codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    if (codigo.isNull()) {
        plat::messageDlg(QStringLiteral("É necessário informar uma instrução de cobrança! Por "
                                        "Favor verifique! ."),
                         plat::MsgType::Error, plat::Btn::Ok);
        if (editor && notasPodeFocar(editor->DBEdit1))
            editor->DBEdit1->setFocus();
        throw plat::SilentAbort();
    }
    // One read fetches what the next three checks need: whether the code exists (no row means it
    // does not), whether the database function allows it to this user, and which title field it
    // modifies.
    auto tipo = detalhe_interno::abreCom(
        QStringLiteral("SELECT CAMPO_MODIFICACAO, DESCRICAO, "
                       "PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) "
                       "PERMISSAO_USUARIO FROM TALDA_FIN.INSTRUCAO_COBRANCA "
                       "WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"),
        [&](plat::Query& c) { c.paramByName(QStringLiteral("CODIGO")).setValue(codigo.value()); });
    if (tipo->isEmpty())
        notasErro(QStringLiteral("A instrução de cobrança informada não é válida."));
    if (tipo->fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                             tipo->fieldByName(QStringLiteral("DESCRICAO")).asString() +
                             QStringLiteral("\".  Por favor, verifique"),
                         plat::MsgType::Information, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    // Kinds marked 'I' are refused here even if the user has permission; the message directs the
    // user to the program meant for them.
    if (tipo->fieldByName(QStringLiteral("CAMPO_MODIFICACAO")).asString() == QLatin1String("I")) {
        plat::messageBox(
            QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá "
                           "ser cadastrada a partir do programa específico para inclusão de "
                           "instruções -> \"Cadastro de Instruções\""),
            QStringLiteral(".:: Atenção ::."), plat::MsgType::Information, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    // The select computes this field, so without the copy the grid would go on showing the old
    // text until the query is reopened. Until then it holds the whole observation, not just the
    // first 250 characters.
    q.fieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))
        .setValue(q.fieldByName(QStringLiteral("OBSERVACAO")).value());
    if (!q.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).isNull())
        notasErro(QString::fromUtf8(kMsgDevolucaoFinanceira));
    // The complement is mandatory exactly when the editor lets the user type one: with DBEdit2
    // disabled, hidden or missing, an empty complement passes. The rule thus depends on the state
    // in which the editor has put its field.
    if (editor && notasPodeFocar(editor->DBEdit2) &&
        q.fieldByName(QStringLiteral("COMPLEMENTO")).isNull()) {
        notasErro(
            QStringLiteral("É necessário preencher o complemento para esta instrução! Por "
                           "Favor verifique! ."));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::instrucaoAntesExcluir(plat::DataSet& q) {
    const plat::Value codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    const plat::Value atualiza = frame::LookupValue(
        QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("ATUALIZA_TITULO"),
        QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo);
    // Instructions that update the title must be undone in reverse order. With two of them created
    // at 10:00 and 11:00, the maximum is 11:00, so deleting the first is refused until the second
    // is gone. Instructions of kinds without ATUALIZA_TITULO are left out of the comparison and
    // can be deleted in any order.
    if (atualiza.toInt() == 1) {
        auto ultima = detalhe_interno::abreCom(
            QStringLiteral("SELECT MAX(IT.DATA_CRIACAO) DATA_CRIACAO "
                           "FROM TALDA_FIN.INSTRUCAO_TITULO IT "
                           "JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC "
                           "ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA "
                           "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL "
                           "AND IC.ATUALIZA_TITULO = 1"),
            [&](plat::Query& c) {
                c.paramByName(QStringLiteral("SEQUENCIAL"))
                    .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
            });
        // An aggregate without GROUP BY returns one row even if nothing matches, so field 0 can be
        // read without an empty check. Null then means the table holds no such instruction, and
        // the order check is skipped.
        const plat::Field& data = ultima->field(0);
        if (!data.isNull() &&
            data.asDateTime() != q.fieldByName(QStringLiteral("DATA_CRIACAO")).asDateTime()) {
            notasErro(QStringLiteral(
                "Exclusão Não Permitida! As instruções que estão configuradas para atualizar "
                "dados do titulo devem ser excluídas de acordo com a ordem de criação das "
                "mesmas, a última criada deverá ser a primeira a ser excluída."));
        }
    }
    if (!q.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).isNull())
        notasErro(QString::fromUtf8(kMsgDevolucaoFinanceira));
}

// Adding or changing an instruction saves the title first (adding: only
// with unsaved changes, and never inside a goods return) and keeps it in edit.
void TF_Titulo_Receber_Novo_Detalhe::preparaEdicaoInstrucao(bool sempreGrava) {
    plat::Query& t = titulo();
    if (t.active() && t.editing()) {
        if (sempreGrava || (!modoDevolucao() && frame::IsDataSetModified(&t)))
            Grava();
        // Saving can take the title out of edit state, so it is put back before the instruction
        // editor is used.
        if (!t.editing())
            t.edit();
    }
    // Set before each use of the editor, even when the title was not being edited, so that a
    // commit there reloads the title. The flag passed in is ignored.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick() {
    if (modoConsulta_ || !titulo().active())
        return;
    preparaEdicaoInstrucao(false);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(*Q_Instrucao);
    // Tested after the editor call because a commit there reloads VALOR_ATUALIZADO through
    // AtualizaTituloReceber; testing earlier would look at the amount before the new instruction.
    // The flag is only ever set here, not cleared.
    if (campo("VALOR_ATUALIZADO").asCurrency() == plat::Currency())
        gerou_abatimento_integral = 1;
    // Worked out again because the new instruction may be of kind 'L' or 'T': the company/location
    // and discount fields are enabled only while PossuiInstrucaoCampo finds none. Deleting repeats
    // both calls, since it may remove the instruction that blocked them.
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    if (!titulo().editing())
        titulo().edit();
}

// HabilitaEmpresaLocal and HabilitaDesconto are not called again here, unlike after adding or
// deleting: a modification writes only OBSERVACAO, so the instruction codes stored for the title
// stay the same.
void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick() {
    if (modoConsulta_ || !titulo().active() || !Q_Instrucao->active() || Q_Instrucao->isEmpty())
        return;
    preparaEdicaoInstrucao(true);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(*Q_Instrucao);
    if (!titulo().editing())
        titulo().edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick() {
    plat::Query& q = *Q_Instrucao;
    if (modoConsulta_ || !titulo().active() || !q.active() || q.isEmpty())
        return;
    // Reads the employee's general right to delete and the permission for this instruction kind
    // together. A user registered as an employee more than once is judged by the first row only:
    // with entries in companies 1 and 3, the one in company 1 decides.
    auto direitos = detalhe_interno::abreCom(
        QStringLiteral("SELECT F.PERMITE_EXCLUIR_INSTRUCOES, "
                       "PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CAST(:CODIGO AS NUMERIC)) "
                       "PERMISSAO_USUARIO FROM TALDA_RH.FUNCIONARIO F "
                       "WHERE F.USERNAME = TRIM(SESSION_USER) "
                       "ORDER BY F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO LIMIT 1"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("CODIGO"))
                .setValue(q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value());
        });
    // A session user without an employee record is treated like one without the right. The test
    // comes first in the condition so that no field is read from an empty result.
    const bool semFuncionario = direitos->isEmpty();
    if (semFuncionario ||
        direitos->fieldByName(QStringLiteral("PERMITE_EXCLUIR_INSTRUCOES")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    if (direitos->fieldByName(QStringLiteral("PERMISSAO_USUARIO")).asInteger() == 0) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança.  Por "
                                            "favor, verifique!"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    // The callback is set directly instead of through preparaEdicaoInstrucao, so deleting does not
    // save the title beforehand. The beforeDelete handler, instrucaoAntesExcluir, can still refuse
    // the row after the rights checks above have passed.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(q);
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    if (!titulo().editing())
        titulo().edit();
}

// Shows the whole observation, of which the grid has at most 250 characters after a load. It works
// while consulting too, as the memo is read-only, and does nothing when there is no text.
void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick() {
    plat::Query& q = *Q_Instrucao;
    if (!q.active() || q.isEmpty() ||
        q.fieldByName(QStringLiteral("OBSERVACAO")).asString().isEmpty()) {
        return;
    }
    auto* dialogo = plat::Form::create<TF_Titulo_Receber_Novo_Observacao_Instrucao>(
        nullptr, DSQ_Instrucao_Titulo.get());
    // The dialog has to be released on both paths, so an exception from showModal is caught only
    // to release it and is then passed on.
    try {
        dialogo->DBMemo1->setReadOnly(true);
        dialogo->showModal();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
}

// Puts what the database now holds for the title into the list's record: an
// instruction's database logic may have changed it. The record carries no
// pending change afterwards, so nothing old is written back, and the title
// row is not written from here.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty())
        return;
    auto q = detalhe_interno::abreCom(QString::fromUtf8(kSqlTituloRelido), [&](plat::Query& c) {
        plat::Param& p = c.paramByName(QStringLiteral("sequencial"));
        p.setDataType(plat::FieldType::Float);
        p.setValue(campo("CHAVE").value());
    });
    // The record stays as it is if the title is not found, or if it is still being inserted, when
    // its typed values have no stored row to be replaced by.
    if (!q->isEmpty() && t.state() != plat::DataSet::State::Insert) {
        std::vector<std::pair<QString, plat::Value>> valores;
        valores.reserve(size_t(q->fieldCount()));
        for (int i = 0; i < q->fieldCount(); ++i)
            valores.emplace_back(q->field(i).fieldName(), q->field(i).value());
        t.replaceCurrentRow(valores);
    }
    // The title is left in edit state in every case that gets this far, including when no values
    // were replaced, so the user can go on changing it.
    if (!t.editing())
        t.edit();
}

// ---- observations

void TF_Titulo_Receber_Novo_Detalhe::observacaoDepoisIncluir(plat::DataSet& q) {
    // Both keys are filled as soon as the row is created, before the user types. The title's CHAVE
    // must therefore be known by then.
    q.fieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("talda_fin.sq_titulo_receber_observacao")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE").value());
}

// A row needs a day and a value: without either it goes again.
void TF_Titulo_Receber_Novo_Detalhe::observacaoDepoisGravar(plat::DataSet& q) {
    // Runs after each post, so clearing the day or value of an existing row removes that row too.
    // Only null counts as missing: a VALOR of 0 keeps the row.
    if (q.fieldByName(QStringLiteral("DIA")).isNull() ||
        q.fieldByName(QStringLiteral("VALOR")).isNull()) {
        q.remove();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick() {
    if (modoConsulta_ || !titulo().active() || !Q_Observacao->active())
        return;
    plat::Query& t = titulo();
    // A new title is saved first so that the observation refers to a stored row. Inside a goods
    // return it is not saved from here, and the observation is added to the title as it stands.
    if (t.state() == plat::DataSet::State::Insert) {
        if (!modoDevolucao())
            Grava();
        if (!t.editing())
            t.edit();
    }
    Q_Observacao->append();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick() {
    if (modoConsulta_ || !Q_Observacao->active())
        return;
    Q_Observacao->edit();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick() {
    plat::Query& q = *Q_Observacao;
    if (modoConsulta_ || !q.active() || q.isEmpty())
        return;
    // Adding and modifying only leave the row in edit in the grid, but a delete is sent to the
    // database at once: remove acts on the cached rows, and applyUpdates runs the delete
    // statement.
    q.remove();
    q.applyUpdates();
    // Inside a goods return the change waits for the return's own transaction.
    if (!modoDevolucao())
        q.commitUpdates();
}

// ---- comments

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    plat::Query& c = *Q_Comentario;
    // Closed before the title is checked, so that without an active title the tab goes empty
    // instead of keeping the comments of the previous one.
    c.close();
    if (!titulo().active())
        return;
    plat::Param& p = c.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    p.setDataType(plat::FieldType::Float);
    p.setValue(campo("CHAVE").value());
    c.open();
}

void TF_Titulo_Receber_Novo_Detalhe::comentarioDepoisIncluir(plat::DataSet& q) {
    q.fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
    // Comments are stamped from plat::Clock, whereas instructions use frame::ServerNow. The list
    // is sorted by this field, so it also decides where the comment appears after the next open.
    q.fieldByName(QStringLiteral("DATA_OCORRENCIA")).setAsDateTime(plat::Clock::now());
    q.fieldByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(campo("CHAVE").value());
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick() {
    if (modoConsulta_ || !titulo().active())
        return;
    // The comments may not have been loaded yet. The form adds its row to this query, so it is
    // opened first.
    if (!Q_Comentario->active())
        AbreComentarios();
    F_Acompanhamento_Titulo_Receber->NovoRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (modoConsulta_ || !c.active() || c.isEmpty())
        return;
    F_Acompanhamento_Titulo_Receber->AlteraComentario(c);
}

// Combines the parameters of the title's company with the current comment row; the rule itself
// lives in TF_ComentarioCobranca.
bool TF_Titulo_Receber_Novo_Detalhe::podeExcluirComentario() {
    return forms::TF_ComentarioCobranca::PodeExcluirComentario(
        *QParametroVenda, campo("CODIGO_EMPRESA").value(), *Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Del_comentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (modoConsulta_ || !c.active() || c.isEmpty())
        return;
    // The permission is not tested here but handed over with the row, so the form is called even
    // when the answer is no and deals with the refusal.
    F_Acompanhamento_Titulo_Receber->ExcluiComentario(c, podeExcluirComentario());
}

// A double click reads the comment: changes it where "Modifica" may, shows it
// otherwise while consulting.
void TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick() {
    plat::Query& c = *Q_Comentario;
    if (!c.active() || c.isEmpty())
        return;
    // Goes through the button instead of calling the editor, so the double click runs the same
    // handler as "Modifica".
    if (!modoConsulta_) {
        b_Mod_Comentario->click();
        return;
    }
    TF_Acompanhamento_Titulo_Receber* editor = F_Acompanhamento_Titulo_Receber;
    // Locked before the form is shown, so that the comment can be read but neither its text nor
    // the next follow-up changed.
    editor->DBRichEdit1->setReadOnly(true);
    editor->cbProxAcompanhamento->setEnabled(false);
    try {
        editor->ConsultaRegistro(c);
    } catch (...) {
        if (c.editing())
            c.cancel();
        throw;
    }
    // The query may come back from the form in edit state. Cancelling here, and in the catch block
    // above, makes sure that viewing a comment leaves no pending change behind.
    if (c.editing())
        c.cancel();
}

}  // namespace receivables
